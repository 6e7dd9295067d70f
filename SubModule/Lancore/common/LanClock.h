#pragma once

#include "common/LancoreExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <functional>

namespace LOZ_SC_Space {

// The program's clock, in exchange time: every date and time of day it gives
// is Shanghai's (UTC+8 all year), whatever the machine's zone. It is the one
// clock of the process: the engines and the simulated broker read the same
// one, so replacing it (tests) or starting it elsewhere moves them all.
class LANCORE_EXPORT LanClock
{
public:
    // Now, as a Shanghai date and time (the replaced clock's instant when set).
    static QDateTime now();
    static QTime currentTime();
    static QDate currentDate();
    // The same as now(); kept for the callers that say so.
    static QDateTime shanghaiNow();
    // "hh:mm:ss" of now().
    static QString shanghaiTimeText();

    // An instant as a Shanghai date and time.
    static QDateTime shanghai(qint64 msecsSinceEpoch);
    // Today's (Shanghai) date at a Shanghai time of day.
    static QDateTime todayAt(const QTime &time);

    // Engine time (100-ns ticks since 1970 UTC) of now, and of today's date
    // at a Shanghai time of day (whole seconds).
    static int64_t nowTicks();
    static int64_t todayTicks(const QTime &time);
    // The Shanghai time of day of engine time, in whole seconds, and as
    // "hh:mm:ss" (table cells: no date arithmetic of Qt's).
    static QTime timeOfTicks(int64_t ticks);
    static QString timeText(int64_t ticks);

    // Replaces the clock; an empty function restores the program's own.
    static void setNowFunction(std::function<QDateTime()> fn);

    // The start setting: the environment variable that starts the clock at a
    // Shanghai date and time ("yyyy-MM-dd hh:mm[:ss]", or "hh:mm[:ss]" for
    // today), after which it runs at real speed.
    static const char *startVariable(); // "LAN_CLOCK_START"
    // Starts the clock at the time the text names; false (and the clock
    // untouched) when the text is not such a time.
    static bool startAt(const QString &shanghaiText);
    // Applies the environment's start setting (none: the real time). Empty
    // when there is none; otherwise the line to log, saying what was done.
    static QString applyStartSetting();
};

} // namespace LOZ_SC_Space
