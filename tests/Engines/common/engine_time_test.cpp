// Engine time is the exchange's: in a zone west of UTC with daylight saving
// and in UTC alike, a Shanghai instant is its Shanghai time of day and date
// to the engines' helpers, and every engine library reads the one program
// clock that the terminal and the simulated broker read.

#include "EngineTestSupport.h"
#include "EngineTicks.h"
#include "MyGoScheduler.h"
#include "TestSupport.h"

#include <lanos/ProgramClock.h>

#include <QString>
#include <QStringList>

#include <dlfcn.h>

namespace {

using lanos::shanghai::unixSeconds;

constexpr int64_t kTicks = lanengine::kTicksPerSecond;

TEST(EngineTime, AShanghaiInstantReadsAsShanghaiTimeInEveryZone)
{
    struct Case
    {
        const char *name;
        int64_t instant;   // engine ticks
        const char *timeOfDay;
        const char *millis;
        int year, month, day;
    };
    const Case cases[] = {
        {"opening, New York in winter time", unixSeconds(2024, 1, 9, 9, 30, 0) * kTicks, "09:30:00", "09:30:00.000", 2024, 1, 9},
        {"opening, New York in summer time", unixSeconds(2024, 7, 9, 9, 30, 0) * kTicks, "09:30:00", "09:30:00.000", 2024, 7, 9},
        {"the day New York moves its clocks", unixSeconds(2024, 3, 10, 14, 59, 59) * kTicks + 5000000, "14:59:59",
         "14:59:59.500", 2024, 3, 10},
        {"Shanghai midnight, still yesterday in UTC", unixSeconds(2024, 1, 9, 0, 0, 0) * kTicks, "00:00:00",
         "00:00:00.000", 2024, 1, 9},
        {"the last millisecond of a year", unixSeconds(2023, 12, 31, 23, 59, 59) * kTicks + 9990000, "23:59:59",
         "23:59:59.999", 2023, 12, 31},
        {"a leap day", unixSeconds(2024, 2, 29, 13, 0, 0) * kTicks, "13:00:00", "13:00:00.000", 2024, 2, 29},
    };
    for (const char *zone : {"America/New_York", "UTC"}) {
        const lantest::ScopedZone inZone(zone);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(zone) + ": " + c.name);
            EXPECT_EQ(lanengine::formatTime(c.instant), c.timeOfDay);
            char millis[13];
            lanengine::formatTimeOfDayMillis(c.instant, millis);
            EXPECT_STREQ(millis, c.millis);
            const lanos::shanghai::WallTime w = lanengine::shanghaiTime(c.instant);
            EXPECT_EQ(w.year, c.year);
            EXPECT_EQ(w.month, c.month);
            EXPECT_EQ(w.day, c.day);
            // The same Shanghai day at other times of day, in the engines'
            // two ways of asking.
            EXPECT_EQ(lanengine::todayAt(c.instant, 9, 30, 0), unixSeconds(c.year, c.month, c.day, 9, 30, 0) * kTicks);
            EXPECT_EQ(lanengine::todayAt(c.instant, 0, 0, 0), unixSeconds(c.year, c.month, c.day, 0, 0, 0) * kTicks);
            int64_t parsed = 0;
            ASSERT_TRUE(MYLATTICEENGINEORDAPI::ParseTimeOfDay("14:57:00", c.instant, parsed));
            EXPECT_EQ(parsed, unixSeconds(c.year, c.month, c.day, 14, 57, 0) * kTicks);
        }
    }
}

int64_t g_replacedNs = 0;
int64_t replacedClock()
{
    return g_replacedNs;
}

// One clock for the process: replacing it moves the engines' default clock,
// and every engine library and the simulated broker find the clock in the
// same shared object as the terminal does, however they were loaded.
TEST(EngineTime, EveryEngineLibraryReadsTheOneProgramClock)
{
    g_replacedNs = unixSeconds(2024, 1, 9, 9, 30, 0) * 1000000000LL;
    lanos_clock_replace(&replacedClock);
    EXPECT_EQ(lanengine::systemTicks(), unixSeconds(2024, 1, 9, 9, 30, 0) * kTicks);
    lanos_clock_replace(nullptr);
    EXPECT_NE(lanengine::systemTicks(), unixSeconds(2024, 1, 9, 9, 30, 0) * kTicks);

    const QStringList libraries = QString::fromUtf8(LAN_ENGINE_LIBRARIES).split(QLatin1Char(','));
    ASSERT_EQ(libraries.size(), 8);   // seven engines and the simulated broker
    for (const QString &path : libraries) {
        SCOPED_TRACE(path.toStdString());
        void *lib = dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        EXPECT_EQ(dlsym(lib, "lanos_clock_now_ns"), reinterpret_cast<void *>(&lanos_clock_now_ns));
        dlclose(lib);
    }
}

} // namespace
