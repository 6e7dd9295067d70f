#pragma once
// Time for the strategy engines. An engine reads "now" from one EngineClock
// it is given (the system clock unless a test hands it another), so every
// rule that depends on the time of day can be driven by a fake clock.
//
// Instants are 100-ns ticks since 1970-01-01 00:00:00 UTC, the unit of the
// slice records; times of day are local time (the process's TZ), as the
// rules compare them.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace lanengine {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerMs = 10000;

class EngineClock
{
public:
    virtual ~EngineClock() = default;
    virtual int64_t now() const = 0;
};

class SystemClock final : public EngineClock
{
public:
    int64_t now() const override
    {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    }
};

// A clock that only moves when told; safe to move from one thread while
// engine threads read it.
class ManualClock final : public EngineClock
{
public:
    explicit ManualClock(int64_t start = 0) : m_now(start) {}
    int64_t now() const override { return m_now.load(std::memory_order_acquire); }
    void set(int64_t ticks) { m_now.store(ticks, std::memory_order_release); }
    void advanceSeconds(int64_t seconds) { m_now.fetch_add(seconds * kTicksPerSecond, std::memory_order_acq_rel); }
    void advanceMs(int64_t ms) { m_now.fetch_add(ms * kTicksPerMs, std::memory_order_acq_rel); }

private:
    std::atomic<int64_t> m_now;
};

inline const EngineClock &systemClock()
{
    static const SystemClock clock;
    return clock;
}

// Whole seconds of an instant, rounded towards the earlier second.
inline std::time_t secondsOf(int64_t ticks)
{
    int64_t s = ticks / kTicksPerSecond;
    if (ticks % kTicksPerSecond < 0)
        --s;
    return std::time_t(s);
}

inline std::tm localTm(int64_t ticks)
{
    const std::time_t s = secondsOf(ticks);
    std::tm out{};
    localtime_r(&s, &out);
    return out;
}

// "%H:%M:%S" of the instant in local time.
inline std::string formatTime(int64_t ticks)
{
    const std::tm t = localTm(ticks);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

// The local calendar date of `now` at hh:mm:ss, with the daylight-saving
// flag as of `now`, as an instant.
inline int64_t todayAt(int64_t now, int hour, int minute, int second)
{
    std::tm t = localTm(now);
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return int64_t(std::mktime(&t)) * kTicksPerSecond;
}

// Reads "hh:mm:ss" (exactly eight characters, two digits each); false for
// anything else.
inline bool parseTimeText(const std::string &text, int &hour, int &minute, int &second)
{
    if (text.size() < 8 || text[2] != ':' || text[5] != ':')
        return false;
    const auto two = [&](size_t at, int &out) {
        if (text[at] < '0' || text[at] > '9' || text[at + 1] < '0' || text[at + 1] > '9')
            return false;
        out = (text[at] - '0') * 10 + (text[at + 1] - '0');
        return true;
    };
    return two(0, hour) && two(3, minute) && two(6, second);
}

// Difference of two instants in whole milliseconds, truncated.
inline int64_t msBetween(int64_t from, int64_t to)
{
    return (to - from) / kTicksPerMs;
}

} // namespace lanengine
