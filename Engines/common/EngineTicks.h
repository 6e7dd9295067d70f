#pragma once
// Engine time: signed 100-ns ticks since 1970-01-01 00:00 UTC, read from one
// replaceable clock so that tests can drive the engines with a fake one.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>

namespace lanengine {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
using TickClock = std::function<int64_t()>;

constexpr int64_t kTicksPerSecond = 10000000;

inline int64_t systemTicks()
{
    // The system clock counts nanoseconds here; engine time is 100 ns.
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Local broken-down time of an engine time.
inline std::tm localTime(int64_t ticks)
{
    int64_t seconds = ticks / kTicksPerSecond;
    if (ticks % kTicksPerSecond < 0)
        --seconds;   // floor, so times before 1970 keep their time of day
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// "hh:mm:ss" in local time.
inline void formatTimeOfDay(int64_t ticks, char (&out)[9])
{
    const std::tm tm = localTime(ticks);
    std::strftime(out, sizeof out, "%H:%M:%S", &tm);
}

// "hh:mm:ss.mmm" in local time.
inline void formatTimeOfDayMillis(int64_t ticks, char (&out)[13])
{
    char seconds[9];
    formatTimeOfDay(ticks, seconds);
    const int64_t rest = ((ticks % kTicksPerSecond) + kTicksPerSecond) % kTicksPerSecond;
    std::snprintf(out, sizeof out, "%.8s.%03u", seconds, static_cast<unsigned>(rest / 10000) % 1000u);
}

} // namespace lanengine
