#pragma once
// What the scheduled order desk tests share: one fake clock for the desk and
// its engine, the engine built in the test with that clock, and a recording
// message-box seam.

#include "ServiceScheduledOrder.h"

#include "ClockEngineApiImpl.h"

#include "TestSupport.h"
#include "common/LanClock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace timedtest {

// The desk and the engine read this clock; it moves only when told.
class FakeClock
{
public:
    explicit FakeClock(QTime start = QTime(10, 0, 0)) : now(lantest::shanghaiTime(lantest::shanghaiToday(), start))
    {
        LOZ_SC_Space::LanClock::setNowFunction([this] { return now; });
        LOZ_SC_Space::ServiceScheduledOrder::setEngineFactory([] {
            return new MYCLOCKENGINEAPI::ClockEngineApiImpl(
                [] { return LOZ_SC_Space::LanClock::now().toMSecsSinceEpoch() * 10000; });
        });
    }
    ~FakeClock()
    {
        LOZ_SC_Space::ServiceScheduledOrder::setEngineFactory(nullptr);
        LOZ_SC_Space::LanClock::setNowFunction(nullptr);
    }
    void set(QTime t) { now = lantest::shanghaiTime(lantest::shanghaiToday(), t); }
    void advanceMs(qint64 ms) { now = now.addMSecs(ms); }

    QDateTime now;
};

// Ticks of a Shanghai time of day today.
inline int64_t ticksAt(QTime t)
{
    return lantest::shanghaiTime(lantest::shanghaiToday(), t).toSecsSinceEpoch() * 10000000LL;
}

} // namespace timedtest
