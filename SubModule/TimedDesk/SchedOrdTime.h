#pragma once
// Engine time for the scheduled order desk: signed 100-ns ticks since
// 1970-01-01 00:00 UTC, read from the program's clock and shown in exchange
// (Shanghai) time.

#include "common/LanClock.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>

namespace LOZ_SC_Space {
namespace schedtime {

constexpr int64_t kTicksPerSecond = 10000000;

inline int64_t nowTicks()
{
    return LanClock::nowTicks();
}

// Ticks of a Shanghai time of day (whole seconds) on today's date.
inline int64_t todayTicks(const QTime &time)
{
    return LanClock::todayTicks(time);
}

inline QDateTime toShanghai(int64_t ticks)
{
    // Integer division toward zero, as the seconds of a C time value.
    return LanClock::shanghai(ticks / kTicksPerSecond * 1000);
}

// "hh:mm:ss" in Shanghai time.
inline QString timeOfDay(int64_t ticks)
{
    return LanClock::timeText(ticks);
}

// "hh:mm:ss.zzz" in Shanghai time.
inline QString timeOfDayMs(int64_t ticks)
{
    const int64_t ms = (ticks % kTicksPerSecond) / 10000;
    return timeOfDay(ticks) + QLatin1Char('.') + QStringLiteral("%1").arg(qint64(ms < 0 ? -ms : ms), 3, 10, QLatin1Char('0'));
}

} // namespace schedtime
} // namespace LOZ_SC_Space
