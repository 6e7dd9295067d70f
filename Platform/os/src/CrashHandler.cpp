#include "lanos/CrashHandler.h"

#include <atomic>
#include <cstdint>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lanos {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Fixed at installation: the handler may not allocate or look anything up.
char g_folder[PATH_MAX];
size_t g_folderLen = 0;
// Offset of local time from UTC at installation. The time-zone rules cannot
// be read safely inside the handler; the report name keeps this offset even
// if daylight saving changes while the program runs.
long g_utcOffset = 0;
std::atomic<bool> g_reporting{false};
// The handler runs here, so that a crash from a stack overflow is reported.
alignas(16) char g_altStack[64 * 1024];

// A fixed buffer the handler formats into; nothing past its end is written.
struct Line
{
    char data[256];
    size_t len = 0;

    Line &text(const char *s)
    {
        while (*s && len < sizeof(data))
            data[len++] = *s++;
        return *this;
    }
    Line &dec(long long v)
    {
        char tmp[24];
        int n = 0;
        unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        do {
            tmp[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u);
        if (v < 0)
            tmp[n++] = '-';
        while (n && len < sizeof(data))
            data[len++] = tmp[--n];
        return *this;
    }
    Line &hex(unsigned long long v)
    {
        char tmp[20];
        int n = 0;
        do {
            tmp[n++] = "0123456789abcdef"[v & 15];
            v >>= 4;
        } while (v);
        while (n && len < sizeof(data))
            data[len++] = tmp[--n];
        return *this;
    }
    Line &twoDigits(int v)
    {
        if (len + 2 <= sizeof(data)) {
            data[len++] = static_cast<char>('0' + v / 10 % 10);
            data[len++] = static_cast<char>('0' + v % 10);
        }
        return *this;
    }
};

void writeAll(int fd, const char *p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void writeLine(int fd, Line &line)
{
    line.text("\n");
    writeAll(fd, line.data, line.len);
}

struct Civil
{
    long long year;
    int month, day, hour, minute, second;
};

// Calendar date of a count of seconds since 1970-01-01 (proleptic Gregorian),
// by arithmetic only.
Civil civilFromSeconds(long long secs)
{
    long long days = secs / 86400;
    long long rem = secs % 86400;
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    Civil c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
    c.hour = static_cast<int>(rem / 3600);
    c.minute = static_cast<int>(rem / 60 % 60);
    c.second = static_cast<int>(rem % 60);
    return c;
}

void stampInto(Line &line, long long localSeconds)
{
    const Civil c = civilFromSeconds(localSeconds);
    line.dec(c.year).twoDigits(c.month).twoDigits(c.day).text("_");
    line.twoDigits(c.hour).twoDigits(c.minute).twoDigits(c.second);
}

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "?";
    }
}

// Creates the folder and its missing parents.
void makeFolder(char *path, size_t len)
{
    for (size_t i = 1; i <= len; ++i) {
        if (i == len || path[i] == '/') {
            const char keep = path[i];
            path[i] = '\0';
            ::mkdir(path, 0700);
            path[i] = keep;
        }
    }
}

// Lets the signal end the process as it would have without the handler.
void reraise(int sig)
{
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof(dfl));
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig); // pending until the handler returns
}

void writeReport(int fd, int sig, const siginfo_t *info, long long localSeconds)
{
    Line l;
    writeLine(fd, l.text("Lanterm crash report"));
    const Civil c = civilFromSeconds(localSeconds);
    l = Line();
    l.text("time: ").dec(c.year).text("-").twoDigits(c.month).text("-").twoDigits(c.day).text(" ");
    l.twoDigits(c.hour).text(":").twoDigits(c.minute).text(":").twoDigits(c.second);
    writeLine(fd, l);
    l = Line();
    writeLine(fd, l.text("signal: ").dec(sig).text(" ").text(signalName(sig)));
    l = Line();
    writeLine(fd, l.text("errCode: ").hex(static_cast<unsigned>(sig)));
    // A signal sent by a process carries its sender, not a fault address.
    const bool sent = info && info->si_code <= 0;
    l = Line();
    writeLine(fd, l.text("errAddr: ").hex(info && !sent ? reinterpret_cast<uintptr_t>(info->si_addr) : 0));
    l = Line();
    writeLine(fd, l.text("si_code: ").dec(info ? info->si_code : 0));
    if (sent) {
        l = Line();
        writeLine(fd, l.text("sender pid: ").dec(info->si_pid));
    }
    l = Line();
    writeLine(fd, l.text("pid: ").dec(::getpid()).text(" tid: ").dec(::syscall(SYS_gettid)));
    l = Line();
    writeLine(fd, l.text("backtrace:"));
    void *frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);
}

void crashHandler(int sig, siginfo_t *info, void *)
{
    const int savedErrno = errno;
    if (g_reporting.exchange(true)) {
        // Another thread is writing its report and will end the process;
        // give it time before this signal does.
        for (int i = 0; i < 300; ++i) {
            struct timespec ts = {0, 10 * 1000 * 1000};
            ::nanosleep(&ts, nullptr);
        }
        reraise(sig);
        return;
    }

    struct timespec now = {0, 0};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + g_utcOffset;

    char path[PATH_MAX + 32];
    std::memcpy(path, g_folder, g_folderLen + 1);
    makeFolder(path, g_folderLen);
    Line name;
    stampInto(name, local);
    name.text(".txt");
    path[g_folderLen] = '/';
    std::memcpy(path + g_folderLen + 1, name.data, name.len);
    path[g_folderLen + 1 + name.len] = '\0';

    Line notice;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600); // an older file of the same name keeps no wider mode
        writeReport(fd, sig, info, local);
        ::close(fd);
        notice.text("crash report written: ").text(path);
    } else {
        notice.text("crash report could not be written: ").text(path);
    }
    writeLine(STDERR_FILENO, notice);

    errno = savedErrno;
    reraise(sig);
}

} // namespace

std::string hexText(unsigned long long value)
{
    Line l;
    l.hex(value);
    return std::string(l.data, l.len);
}

std::string reportStamp(long long epochSeconds, long utcOffsetSeconds)
{
    Line l;
    stampInto(l, epochSeconds + utcOffsetSeconds);
    return std::string(l.data, l.len);
}

bool installCrashHandler(const std::string &folder)
{
    if (folder.empty() || folder[0] != '/' || folder.size() >= sizeof(g_folder))
        return false;
    std::memcpy(g_folder, folder.c_str(), folder.size() + 1);
    g_folderLen = folder.size();
    while (g_folderLen > 1 && g_folder[g_folderLen - 1] == '/')
        g_folder[--g_folderLen] = '\0';

    const time_t t = ::time(nullptr);
    struct tm tmLocal;
    if (::localtime_r(&t, &tmLocal))
        g_utcOffset = tmLocal.tm_gmtoff;

    // The first backtrace loads the unwinder, which allocates; do it now.
    void *warm[2];
    ::backtrace(warm, 2);

    stack_t ss;
    std::memset(&ss, 0, sizeof(ss));
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof(g_altStack);
    ::sigaltstack(&ss, nullptr);

    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_sigaction = crashHandler;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A second fault of any kind while the report is written ends the process.
    sigemptyset(&sa.sa_mask);
    for (int sig : kFatalSignals)
        sigaddset(&sa.sa_mask, sig);
    bool ok = true;
    for (int sig : kFatalSignals)
        ok = ::sigaction(sig, &sa, nullptr) == 0 && ok;
    return ok;
}

std::string executableDirectory()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return std::string();
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace lanos
