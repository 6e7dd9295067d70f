#pragma once
// Engine time: signed 100-ns ticks since 1970-01-01 00:00 UTC, read from the
// program's clock (one per process, which tests replace). Times of day and
// dates are the exchanges' (Shanghai, UTC+8 all year), never the machine's.

#include <lanos/ProgramClock.h>
#include <lanos/ShanghaiTime.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace lanengine {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
using TickClock = std::function<int64_t()>;

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerMs = 10000;

inline int64_t systemTicks()
{
    return lanos::shanghai::floorDiv(lanos_clock_now_ns(), 100);
}

// Whole seconds of an engine time, rounded towards the earlier second.
inline int64_t secondsOf(int64_t ticks)
{
    return lanos::shanghai::floorDiv(ticks, kTicksPerSecond);
}

// The Shanghai wall clock of an engine time.
inline lanos::shanghai::WallTime shanghaiTime(int64_t ticks)
{
    return lanos::shanghai::wallTime(secondsOf(ticks));
}

// "hh:mm:ss" in Shanghai time.
inline void formatTimeOfDay(int64_t ticks, char (&out)[9])
{
    const int s = lanos::shanghai::secondsOfDay(secondsOf(ticks));
    const int parts[3] = {s / 3600, s / 60 % 60, s % 60};
    for (int i = 0; i < 3; ++i) {
        out[i * 3] = char('0' + parts[i] / 10);
        out[i * 3 + 1] = char('0' + parts[i] % 10);
        out[i * 3 + 2] = i < 2 ? ':' : '\0';
    }
}

// "hh:mm:ss.mmm" in Shanghai time.
inline void formatTimeOfDayMillis(int64_t ticks, char (&out)[13])
{
    char seconds[9];
    formatTimeOfDay(ticks, seconds);
    const int64_t rest = ((ticks % kTicksPerSecond) + kTicksPerSecond) % kTicksPerSecond;
    std::snprintf(out, sizeof out, "%.8s.%03u", seconds, static_cast<unsigned>(rest / 10000) % 1000u);
}

// "hh:mm:ss" in Shanghai time, as a string.
inline std::string formatTime(int64_t ticks)
{
    char out[9];
    formatTimeOfDay(ticks, out);
    return out;
}

// The Shanghai date of now at the Shanghai time of day hh:mm:ss.
inline int64_t todayAt(int64_t now, int hour, int minute, int second)
{
    const int64_t midnight = lanos::shanghai::midnightOf(secondsOf(now));
    return (midnight + int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * kTicksPerSecond;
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

// The exchanges' continuous sessions, Shanghai seconds of the day:
// 09:30-11:30 and 13:00-15:00.
constexpr int kSessions[2][2] = {{9 * 3600 + 30 * 60, 11 * 3600 + 30 * 60}, {13 * 3600, 15 * 3600}};

inline bool inTradingSession(int64_t ticks)
{
    const int s = lanos::shanghai::secondsOfDay(secondsOf(ticks));
    for (const auto &session : kSessions)
        if (s >= session[0] && s < session[1])
            return true;
    return false;
}

// Whether an engine time falls in the midday break between the sessions.
inline bool inMiddayBreak(int64_t ticks)
{
    const int s = lanos::shanghai::secondsOfDay(secondsOf(ticks));
    return s >= kSessions[0][1] && s < kSessions[1][0];
}

// The start of the next session after an engine time on its Shanghai day
// (the time itself inside one); 0 when the day has none left.
inline int64_t nextSessionStart(int64_t ticks)
{
    const int s = lanos::shanghai::secondsOfDay(secondsOf(ticks));
    for (const auto &session : kSessions) {
        if (s < session[0])
            return todayAt(ticks, session[0] / 3600, session[0] / 60 % 60, 0);
        if (s < session[1])
            return ticks;
    }
    return 0;
}

// Where a plan beginning at a time before the morning session counts from:
// the session's start when its window reaches into it.
inline int64_t notBeforeOpen(int64_t ticks, int64_t end)
{
    const int64_t open = todayAt(ticks, kSessions[0][0] / 3600, kSessions[0][0] / 60 % 60, 0);
    return ticks < open && end > open ? open : ticks;
}

// Whether any session time lies between two engine times of one day.
inline bool sessionTimeBetween(int64_t from, int64_t to)
{
    const int64_t next = nextSessionStart(from);
    return next != 0 && next < to;
}

// The time between two engine times in whole milliseconds, truncated.
inline int64_t msBetween(int64_t from, int64_t to)
{
    return (to - from) / kTicksPerMs;
}

} // namespace lanengine
