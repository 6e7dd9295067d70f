#include "KplSimSession.h"

#include "KplSimCoreImpl.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace kplsim {

namespace {
long long monoMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
constexpr int kReconnectMs = 1000;

// Set on a session thread whose own callback stopped the session: the
// thread leaves its loop without touching the (released) session again.
thread_local bool tl_stoppedFromInside = false;

} // namespace

// Threads of library objects released from their own callback. A thread
// cannot join itself; another one joins it later, at the latest when the
// broker core goes away, so none is left touching the core after that. The
// core keeps them, so they are joined before anything the core uses goes.
void reapThread(std::thread t)
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::mutex> g(d.reapMutex);
    d.reaped.push_back(std::move(t));
}

void joinReapedThreads()
{
    Core::instance().impl().joinReaped();
}

void Core::Impl::joinReaped()
{
    std::vector<std::thread> done;
    {
        std::lock_guard<std::mutex> g(reapMutex);
        const std::thread::id self = std::this_thread::get_id();
        for (auto it = reaped.begin(); it != reaped.end();) {
            if (it->get_id() != self) {   // never ourselves: kept for another thread
                done.push_back(std::move(*it));
                it = reaped.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (std::thread& t : done)
        if (t.joinable())
            t.join();
}

Directive takeDirective()
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::mutex> g(d.cm);
    Directive r{d.refuseNext, d.delayNextMs};
    d.refuseNext = 0;
    d.delayNextMs = 0;
    return r;
}

void logRequest(const RequestRecord& r)
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::mutex> g(d.cm);
    if (d.requests.size() < 100000)
        d.requests.push_back(r);
}

Session::Session(std::string library, FrontKind kind)
    : m_library(std::move(library)), m_kind(kind)
{
}

Session::~Session()
{
    stop();
}

void Session::setFront(const std::string& address)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_front = address;
}

void Session::setUser(const std::string& userId)
{
    std::lock_guard<std::mutex> g(m_mutex);
    m_user = userId;
}

void Session::start()
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_running)
            return;
        m_running = true;
        m_stop = false;
    }
    Core::instance().addFrontListener(this);
    m_thread = std::thread([this] { run(); });
    m_threadId = m_thread.get_id();
    post([this] { tryConnect(); });
}

void Session::stop()
{
    // Unregister first, so no front notice arrives while we wind down.
    Core::instance().removeFrontListener(this);
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_running)
            return;
        m_stop = true;
    }
    m_cv.notify_all();
    if (m_thread.joinable()) {
        if (std::this_thread::get_id() == m_thread.get_id()) {
            // Stopped from one of our own callbacks: the thread cannot join
            // itself; it ends when the callback returns and is joined later.
            tl_stoppedFromInside = true;
            reapThread(std::move(m_thread));
        } else {
            m_thread.join();
        }
    }
    joinReapedThreads();
    std::lock_guard<std::mutex> g(m_mutex);
    m_tasks.clear();
    m_running = false;
    m_connected = false;
}

void Session::stopThen(std::function<void()> finalizer)
{
    if (!onSessionThread()) {
        stop();
        finalizer();
        return;
    }
    Core::instance().removeFrontListener(this);
    std::lock_guard<std::mutex> g(m_mutex);
    m_stop = true;
    m_finalizer = std::move(finalizer);
}

bool Session::connected() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_connected;
}

bool Session::onSessionThread() const
{
    return std::this_thread::get_id() == m_threadId;
}

int Session::admit(const char* name, int requestId, int badRecord, const QString& why)
{
    RequestRecord rec;
    rec.library = m_library;
    rec.name = name;
    rec.requestId = requestId;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        rec.userId = m_user;
    }
    int result = 0;
    const Directive dv = takeDirective();
    if (dv.refuse < 0) {
        result = dv.refuse;
        rec.errorText = QStringLiteral("请求被模拟柜台拒绝").toStdString();
    } else if (badRecord) {
        result = badRecord;
        rec.errorText = why.toStdString();
    } else if (!connected()) {
        result = -1;
        rec.errorText = QStringLiteral("未连接交易前置").toStdString();
    }
    if (result == 0 && dv.delayMs > 0) {
        std::lock_guard<std::mutex> g(m_mutex);
        m_pendingDelay = dv.delayMs;
    }
    rec.result = result;
    logRequest(rec);
    return result;
}

void Session::post(std::function<void()> fn)
{
    int delay = 0;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        delay = m_pendingDelay;
        m_pendingDelay = 0;
    }
    postAfter(delay, std::move(fn));
}

void Session::postAfter(int delayMs, std::function<void()> fn)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (!m_running || m_stop)
            return;
        Task t{monoMs() + std::max(0, delayMs), m_seq++, m_epoch, std::move(fn)};
        // Keep the queue ordered by due time, FIFO among equals.
        auto it = std::upper_bound(m_tasks.begin(), m_tasks.end(), t, [](const Task& a, const Task& b) {
            return a.due < b.due || (a.due == b.due && a.seq < b.seq);
        });
        m_tasks.insert(it, std::move(t));
        // Under the lock: a callback may release the session as soon as the
        // task runs, and the condition must not be gone while we notify it.
        m_cv.notify_all();
    }
}

void Session::run()
{
    std::unique_lock<std::mutex> lk(m_mutex);
    while (!m_stop) {
        if (m_tasks.empty()) {
            m_cv.wait(lk);
            continue;
        }
        const long long now = monoMs();
        if (m_tasks.front().due > now) {
            m_cv.wait_for(lk, std::chrono::milliseconds(m_tasks.front().due - now));
            continue;
        }
        std::function<void()> fn = std::move(m_tasks.front().fn);
        const bool stale = m_tasks.front().epoch != m_epoch;
        m_tasks.pop_front();
        if (stale)
            continue;   // an answer of a connection that is gone
        lk.unlock();
        fn();
        if (tl_stoppedFromInside)
            return;   // the session may be gone: touch nothing
        lk.lock();
        if (m_finalizer) {
            // Released from the task that just ran: let go of the session,
            // then the finalizer may delete it.
            std::function<void()> finalizer = std::move(m_finalizer);
            m_finalizer = nullptr;
            m_tasks.clear();
            m_running = false;
            m_connected = false;
            reapThread(std::move(m_thread));
            lk.unlock();
            finalizer();
            return;
        }
    }
}

void Session::tryConnect()
{
    std::string front;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (m_connected)
            return;
        front = m_front;
    }
    Core& core = Core::instance();
    if (!core.frontExists(front, m_kind))
        return;   // no such front: never connects
    if (!core.frontUp(front)) {
        postAfter(kReconnectMs, [this] { tryConnect(); });
        return;
    }
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_connected = true;
    }
    if (onConnected)
        onConnected();
}

void Session::onFrontState(const std::string& address, bool up)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        if (address != m_front)
            return;
    }
    if (up) {
        postAfter(0, [this] { tryConnect(); });
        return;
    }
    postAfter(0, [this] {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            if (!m_connected)
                return;
            m_connected = false;
            m_user.clear();
            ++m_epoch;
        }
        if (onDisconnected)
            onDisconnected(kReasonFrontDropped);
        postAfter(kReconnectMs, [this] { tryConnect(); });
    });
}

} // namespace kplsim
