// The broker's data file is loaded when the broker's library is, before the
// program's main: its dates and times are calendar dates and clock times,
// checked without asking the zone (with TZ unset every such call reads the
// zone file again).
#include "trader_test_support.h"

#include <QDate>
#include <QJsonDocument>

#include <dlfcn.h>
#include <time.h>

#include <atomic>

namespace {

std::atomic<int> gZoneCalls{0};

template <class F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The C library's zone functions, counted: a program's own definitions come
// before the library's for every caller in the process, once exported (the
// build hides what it does not export, and the C library's declarations say
// nothing of it).
#pragma GCC visibility push(default)
extern "C" {
void tzset(void) __THROW
{
    ++gZoneCalls;
    static const auto real = next<void (*)()>("tzset");
    real();
}
time_t mktime(struct tm *t) __THROW
{
    ++gZoneCalls;
    static const auto real = next<time_t (*)(struct tm *)>("mktime");
    return real(t);
}
struct tm *localtime(const time_t *t) __THROW
{
    ++gZoneCalls;
    static const auto real = next<struct tm *(*)(const time_t *)>("localtime");
    return real(t);
}
struct tm *localtime_r(const time_t *t, struct tm *out) __THROW
{
    ++gZoneCalls;
    static const auto real = next<struct tm *(*)(const time_t *, struct tm *)>("localtime_r");
    return real(t, out);
}
}
#pragma GCC visibility pop

namespace {

using tradertest::withAt;

TEST(SimBrokerDates, TheDataFilesDatesAndTimesAreCheckedWithoutTheZone)
{
    // The count sees what a date read by a format asks of the zone.
    int before = gZoneCalls;
    ASSERT_TRUE(QDate::fromString(QStringLiteral("20270104"), QStringLiteral("yyyyMMdd")).isValid());
    ASSERT_GT(gZoneCalls - before, 0);

    // The shipped data, as the library's load reads it.
    const QString bin = qEnvironmentVariable("LAN_BIN_DIR", QStringLiteral(LAN_BIN_DIR));
    QString error;
    before = gZoneCalls;
    ASSERT_TRUE(kplsim::Control::useDataFile(bin + "/data/api/kpl/sim/broker.json", &error)) << error.toStdString();
    EXPECT_EQ(gZoneCalls - before, 0);

    QFile f(lantest::fixturePath("Platform/kpl", "trader_broker.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject good = QJsonDocument::fromJson(f.readAll()).object();
    const QString openTime = QStringLiteral("accounts/2/credit/debts/0/openTime");
    const QString badDay = QStringLiteral("tradingDay不是yyyyMMdd格式的日期");
    const QString badTime = QStringLiteral("用户920001的负债D00000001的openTime不是hh:mm:ss格式的时间");
    const struct {
        QString key, value, refusal;
    } cases[] = {
        {"tradingDay", "20280229", ""},
        {"tradingDay", "20270229", badDay},
        {"tradingDay", "20271301", badDay},
        {"tradingDay", "00010104", ""},
        {"tradingDay", "00000104", badDay},
        {"tradingDay", "2027010a", badDay},
        {"tradingDay", "+2027010", badDay},
        {"tradingDay", "2027-1-4", badDay},
        {openTime, "23:59:59", ""},
        {openTime, "24:00:00", badTime},
        {openTime, "09:60:00", badTime},
        {openTime, "09-30-00", badTime},
        {openTime, "9:30:00", badTime},
        {openTime, "09:30:0a", badTime},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("broker.json");
    for (const auto &c : cases) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QJsonDocument(withAt(good, c.key.split(QLatin1Char('/')), c.value).toObject()).toJson());
        out.close();
        before = gZoneCalls;
        const bool taken = kplsim::Control::useDataFile(path, &error);
        EXPECT_EQ(taken, c.refusal.isEmpty()) << c.value.toStdString() << ": " << error.toStdString();
        if (!taken) {
            EXPECT_TRUE(error.endsWith(c.refusal)) << error.toStdString();
        }
        EXPECT_EQ(gZoneCalls - before, 0) << c.value.toStdString();
    }
}

} // namespace
