#pragma once

#include "common/LancoreExport.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>

namespace LOZ_SC_Space {

// The one clock that decisions by time of day read. Tests replace it.
class LANCORE_EXPORT LanClock
{
public:
    // Current local date and time (the replaced clock's value when set).
    static QDateTime now();
    static QTime currentTime();
    // The same instant in Asia/Shanghai, the exchanges' time zone.
    static QDateTime shanghaiNow();
    // "hh:mm:ss" of shanghaiNow().
    static QString shanghaiTimeText();

    // Replaces the clock; an empty function restores the system clock.
    static void setNowFunction(std::function<QDateTime()> fn);
};

} // namespace LOZ_SC_Space
