#include "common/LanClock.h"

#include <QTimeZone>

#include <mutex>

namespace LOZ_SC_Space {

namespace {
std::mutex gClockMutex;
std::function<QDateTime()> gNowFn;
} // namespace

QDateTime LanClock::now()
{
    std::function<QDateTime()> fn;
    {
        std::lock_guard<std::mutex> lock(gClockMutex);
        fn = gNowFn;
    }
    return fn ? fn() : QDateTime::currentDateTime();
}

QTime LanClock::currentTime()
{
    return now().time();
}

QDateTime LanClock::shanghaiNow()
{
    static const QTimeZone zone("Asia/Shanghai");
    return zone.isValid() ? now().toTimeZone(zone) : now().toOffsetFromUtc(8 * 3600);
}

QString LanClock::shanghaiTimeText()
{
    return shanghaiNow().time().toString(QStringLiteral("hh:mm:ss"));
}

void LanClock::setNowFunction(std::function<QDateTime()> fn)
{
    std::lock_guard<std::mutex> lock(gClockMutex);
    gNowFn = std::move(fn);
}

} // namespace LOZ_SC_Space
