#pragma once
// Engine time: signed 100-ns ticks since 1970-01-01 00:00 UTC, read from one
// replaceable clock so that tests can drive the engines with a fake one.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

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

constexpr int64_t kTicksPerMs = 10000;

// "hh:mm:ss" in local time, as a string.
inline std::string formatTime(int64_t ticks)
{
    char out[9];
    formatTimeOfDay(ticks, out);
    return out;
}

// The local calendar date of now at hh:mm:ss, with the daylight-saving flag
// as of now.
inline int64_t todayAt(int64_t now, int hour, int minute, int second)
{
    std::tm tm = localTime(now);
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return int64_t(std::mktime(&tm)) * kTicksPerSecond;
}

// Whole seconds of an engine time, rounded towards the earlier second.
inline int64_t secondsOf(int64_t ticks)
{
    int64_t seconds = ticks / kTicksPerSecond;
    if (ticks % kTicksPerSecond < 0)
        --seconds;
    return seconds;
}

// Reads "hh:mm:ss" (two digits each, ':' between); false for anything else.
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

// The time between two engine times in whole milliseconds, truncated.
inline int64_t msBetween(int64_t from, int64_t to)
{
    return (to - from) / kTicksPerMs;
}

} // namespace lanengine
