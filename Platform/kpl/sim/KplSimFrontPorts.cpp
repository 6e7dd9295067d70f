/*
 * Keeps one listening TCP socket for each distinct loopback address of a front that is up, and a
 * single thread that accepts connections on them and closes them. sync() works out the wanted set
 * and changes the map under the mutex, then wakes the thread through a pipe and waits until it has
 * taken the change in. Sockets leave the map by way of the retired list, because the thread may be
 * inside poll() on them without holding the mutex.
 */
#include "KplSimFrontPorts.h"

#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kplsim {

namespace {

bool parse(const std::string& hostPort, sockaddr_in* out)
{
    const size_t colon = hostPort.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string host = hostPort.substr(0, colon);
    const std::string port = hostPort.substr(colon + 1);
    // Checked before strtol, which would also take a sign or leading spaces. "123456" fails here
    // by its length, "70000" only at the range check below.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long p = std::strtol(port.c_str(), nullptr, 10);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    if (p < 1 || p > 65535 || ::inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1)
        return false;
    a.sin_port = htons(uint16_t(p));
    if (out)
        *out = a;
    return true;
}

int listenOn(const std::string& hostPort)
{
    sockaddr_in a{};
    if (!parse(hostPort, &a))
        return -1;
    // Non-blocking, so that the accept loop in run() ends once no connection is pending instead of
    // holding up the other ports.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string FrontPorts::loopbackPort(const std::string& address)
{
    std::string hostPort = address;
    if (hostPort.compare(0, 6, "tcp://") == 0)
        hostPort = hostPort.substr(6);
    sockaddr_in a{};
    if (!parse(hostPort, &a) || (ntohl(a.sin_addr.s_addr) >> 24) != 127)
        return std::string();
    return hostPort;
}

FrontPorts::FrontPorts()
{
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("simulated fronts: no wake-up pipe (%s); their ports stay closed", std::strerror(errno));
        m_wake[0] = m_wake[1] = -1;
        // The thread is never started, and sync() takes an unjoinable thread as its sign to do
        // nothing.
        return;
    }
    m_thread = std::thread([this] { run(); });
}

FrontPorts::~FrontPorts()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_stop = true;
        for (const auto& kv : m_listening)
            m_retired.push_back(kv.second);
        m_listening.clear();
    }
    if (m_wake[1] >= 0) {
        const char c = 0;
        (void)!::write(m_wake[1], &c, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    for (int fd : m_retired)
        ::close(fd);
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

void FrontPorts::sync(const std::vector<FrontInfo>& fronts)
{
    std::set<std::string> wanted;
    for (const FrontInfo& f : fronts) {
        const std::string port = loopbackPort(f.address);
        if (f.up && !port.empty())
            wanted.insert(port);
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_thread.joinable())
        return;
    bool changed = false;
    for (auto it = m_listening.begin(); it != m_listening.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        m_retired.push_back(it->second);
        it = m_listening.erase(it);
        changed = true;
    }
    // A port that could not be opened is not recorded, so the next sync() tries it again.
    for (const std::string& port : wanted) {
        if (m_listening.count(port))
            continue;
        const int fd = listenOn(port);
        if (fd >= 0) {
            m_listening[port] = fd;
            changed = true;
        }
    }
    if (changed)
        wakeAndWait(lock);
}

void FrontPorts::wakeAndWait(std::unique_lock<std::mutex>& lock)
{
    // Each change takes a number: if this one is 5, the wait ends when the thread has stored 5 or
    // more in m_seen.
    const uint64_t asked = ++m_asked;
    const char c = 0;
    (void)!::write(m_wake[1], &c, 1);
    m_cv.wait(lock, [&] { return m_seen >= asked || m_stop; });
}

void FrontPorts::run()
{
    std::vector<pollfd> fds;
    for (;;) {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            // Sockets of dropped fronts are closed here, where nothing polls them.
            for (int fd : m_retired)
                ::close(fd);
            m_retired.clear();
            // Set after the closes and under the same mutex, so a waiter that sees its number
            // knows the retired sockets are closed.
            m_seen = m_asked;
            if (m_stop)
                return;
            // Polling works on this copy, without the mutex. The pipe takes index 0, and the
            // fronts' sockets follow from 1.
            fds.assign(1, pollfd{m_wake[0], POLLIN, 0});
            for (const auto& kv : m_listening)
                fds.push_back(pollfd{kv.second, POLLIN, 0});
        }
        m_cv.notify_all();
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno != EINTR)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));   // out of memory: try again
            continue;
        }
        if (fds[0].revents) {
            char buf[64];
            // Emptied completely, since a byte left in the pipe would make the next poll() return
            // at once.
            while (::read(m_wake[0], buf, sizeof buf) > 0) {
            }
        }
        // A measurement only needs the connection made: it is closed at once.
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            for (int c; (c = ::accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
                ::close(c);
        }
    }
}

} // namespace kplsim
