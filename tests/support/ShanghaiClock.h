#pragma once
// The program's clock replaced for one test by a Shanghai time of day of
// today, which the test moves; the real clock again at the end of the scope.
// For tests that link the base library.
#include "TestSupport.h"

#include "common/LanClock.h"

#include <atomic>

namespace lantest {

class ShanghaiClock
{
public:
    explicit ShanghaiClock(const QTime &time)
    {
        set(time);
        LOZ_SC_Space::LanClock::setNowFunction([] { return QDateTime::fromMSecsSinceEpoch(msecs().load(), Qt::UTC); });
    }
    ~ShanghaiClock() { LOZ_SC_Space::LanClock::setNowFunction({}); }
    ShanghaiClock(const ShanghaiClock &) = delete;
    ShanghaiClock &operator=(const ShanghaiClock &) = delete;

    void set(const QTime &time) { msecs() = shanghaiTime(shanghaiToday(), time).toMSecsSinceEpoch(); }

private:
    // Engine threads read it while the test moves it.
    static std::atomic<qint64> &msecs()
    {
        static std::atomic<qint64> value{0};
        return value;
    }
};

} // namespace lantest
