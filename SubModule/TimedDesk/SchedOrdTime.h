#pragma once
// Engine time for the scheduled order desk: signed 100-ns ticks since
// 1970-01-01 00:00 UTC, read from the replaceable clock and shown in local
// time.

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
    return LanClock::now().toMSecsSinceEpoch() * 10000;
}

// Ticks of a time of day (whole seconds) on today's local date.
inline int64_t todayTicks(const QTime &time)
{
    const QTime t(time.hour(), time.minute(), time.second());
    return QDateTime(LanClock::now().date(), t).toSecsSinceEpoch() * kTicksPerSecond;
}

inline QDateTime toLocal(int64_t ticks)
{
    // Integer division toward zero, as the seconds of a C time value.
    return QDateTime::fromSecsSinceEpoch(ticks / kTicksPerSecond);
}

// "hh:mm:ss" in local time.
inline QString timeOfDay(int64_t ticks)
{
    return toLocal(ticks).toString(QStringLiteral("HH:mm:ss"));
}

// "hh:mm:ss.zzz" in local time.
inline QString timeOfDayMs(int64_t ticks)
{
    const int64_t ms = (ticks % kTicksPerSecond) / 10000;
    return timeOfDay(ticks) + QLatin1Char('.') + QStringLiteral("%1").arg(qint64(ms < 0 ? -ms : ms), 3, 10, QLatin1Char('0'));
}

} // namespace schedtime
} // namespace LOZ_SC_Space
