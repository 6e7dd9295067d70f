// The simulated market-data service: K-lines of every period made up from
// the simulated broker's quote, as the terminal's client receives them.

#include "SimDorvaneService.h"

#include "marketdata/DorvaneMDApi.h"
#include "marketdata/MyDorvaneMDSpi.h"

#include "KplSimControl.h"
#include "KplSimCore.h"
#include "KplSimTrader.h"
#include "TestSupport.h"
#include "common/LanClock.h"

#include <lanos/ProgramClock.h>

#include <QDate>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace DORVANEMDAPI;

namespace {

struct Bar
{
    QString key;
    double close, high, low;
};

class SimMarketData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(
            QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00));
        ASSERT_TRUE(service.start(QHostAddress::LocalHost, 0));
        spi = new LOZ_SC_Space::MyDorvaneMDSpi;
        api.RegisterSpi(spi);
        api.SetServerAddress(QStringLiteral("127.0.0.1"), service.port());
        QObject::connect(spi, &LOZ_SC_Space::MyDorvaneMDSpi::signalOnConnected, &context, [this] {
            DorvaneReqUserLoginField login{};
            api.ReqUserLogin(&login, ++ids);
        });
        QObject::connect(spi, &LOZ_SC_Space::MyDorvaneMDSpi::signalOnRspUserLogin, &context,
                         [this](int error, QString, uint) { loggedIn = error == 0; });
        QObject::connect(spi, &LOZ_SC_Space::MyDorvaneMDSpi::signalOnRspQryKData, &context,
                         [this](DorvaneRspQryKDataField *p, int error, QString, uint, bool last) {
                             lastError = error;
                             for (int i = 0; p && i < p->FieldCount; ++i) {
                                 const DorvaneKDataField &b = *p->Fields[i];
                                 bars.push_back({QString::fromLatin1(b.tradingDay) + QLatin1Char('_')
                                                     + QString::fromLatin1(b.updateTime),
                                                 b.lastPrice, b.highestPrice, b.lowestPrice});
                             }
                             packets += 1;
                             done = done || last;
                             LOZ_SC_Space::freeDorvaneRecord(p);
                         });
        api.Init();
        ASSERT_TRUE(lantest::waitFor([&] { return loggedIn; }, 10000));
    }
    void TearDown() override
    {
        api.Release();
        service.stop();
    }
    std::vector<Bar> query(const char *id, char exchange, char period, int count)
    {
        bars.clear();
        packets = 0;
        done = false;
        DorvaneReqQryKDataByCountField req{};
        std::strcpy(req.InstrumentID, id);
        req.ExchangeID = exchange;
        req.KType = period;
        req.FromTime = QDateTime(QDate(2099, 12, 31), QTime(17, 0)).toMSecsSinceEpoch();
        req.Count = count;
        api.ClearHoldBack();
        EXPECT_EQ(api.ReqQryKDataByCount(&req, ++ids), 0);
        EXPECT_TRUE(lantest::waitFor([&] { return done; }, 10000));
        return bars;
    }

    QObject context;
    dorvanesim::SimDorvaneService service;
    DorvaneMDApi api;
    LOZ_SC_Space::MyDorvaneMDSpi *spi = nullptr;
    uint ids = 0;
    bool loggedIn = false;
    std::vector<Bar> bars;
    int packets = 0;
    int lastError = 0;
    bool done = false;
};

TEST_F(SimMarketData, DayLinesEndTodayAtTheLivePrice)
{
    const QString today = QString::fromStdString(kplsim::Core::instance().tradingDay());
    const std::vector<Bar> days = query("600036", '1', '3', -130);
    ASSERT_EQ(days.size(), 130u);
    EXPECT_EQ(days.back().key, today + QStringLiteral("_15:00:00"));
    EXPECT_DOUBLE_EQ(days.back().close, 50.00);
    for (size_t i = 0; i < days.size(); ++i) {
        EXPECT_GE(days[i].high, days[i].close) << qPrintable(days[i].key);
        EXPECT_LE(days[i].low, days[i].close) << qPrintable(days[i].key);
        EXPECT_GT(days[i].low, 0);
        const QDate d = QDate::fromString(days[i].key.left(8), QStringLiteral("yyyyMMdd"));
        EXPECT_LE(d.dayOfWeek(), 5) << "weekdays only";
        if (i > 0) {
            EXPECT_LT(days[i - 1].key, days[i].key);
        }
    }
    // The same history when asked again on the day.
    const std::vector<Bar> again = query("600036", '1', '3', -130);
    EXPECT_DOUBLE_EQ(again[10].close, days[10].close);

    const std::vector<Bar> weeks = query("600036", '1', '4', -20);
    ASSERT_EQ(weeks.size(), 20u);
    EXPECT_EQ(weeks.back().key.left(8), today) << "the current week is keyed by its newest day";
    const std::vector<Bar> months = query("600036", '1', '5', -3);
    EXPECT_EQ(months.size(), 3u);
}

TEST_F(SimMarketData, IntradayBarsStartOnTheSessionSlotsAndComeInPackets)
{
    const std::vector<Bar> minutes = query("600036", '1', '0', -700);
    ASSERT_EQ(minutes.size(), 700u);
    EXPECT_GE(packets, 3) << "at most " << dorvanesim::SimDorvaneService::BarsPerPacket << " bars a packet";
    for (const Bar &b : minutes) {
        const QString t = b.key.mid(9);
        EXPECT_TRUE((t >= QLatin1String("09:30:00") && t <= QLatin1String("11:29:00"))
                    || (t >= QLatin1String("13:00:00") && t <= QLatin1String("15:00:00")))
            << qPrintable(b.key);
        EXPECT_TRUE(t.endsWith(QLatin1String(":00")));
    }
    const std::vector<Bar> fives = query("600036", '1', '1', -48);
    for (const Bar &b : fives)
        EXPECT_EQ(b.key.mid(13, 1).toInt() % 5, 0) << qPrintable(b.key);
    const std::vector<Bar> hours = query("600036", '1', '2', -8);
    for (const Bar &b : hours)
        EXPECT_TRUE(QStringList({"09:30:00", "10:30:00", "13:00:00", "14:00:00"}).contains(b.key.mid(9)))
            << qPrintable(b.key);

    query("999999", '1', '3', -5);
    EXPECT_NE(lastError, 0) << "an unknown security";
    EXPECT_TRUE(bars.empty());
}

// The start setting moves the counter, its quotes and the K-lines with the
// terminal's clock: started at 10:15 Shanghai time on a machine in New York,
// the counter's day and clock, the quote's time and today's last one-minute
// bar all say so, and so does the engines' clock.
class SimMarketDataStarted : public SimMarketData
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LOZ_SC_Space::LanClock::startAt(QStringLiteral("2026-12-16 10:15:00")));
        SimMarketData::SetUp();
    }
    void TearDown() override
    {
        SimMarketData::TearDown();
        LOZ_SC_Space::LanClock::applyStartSetting();   // the real time again
    }
    const lantest::ScopedZone newYork{"America/New_York"};
};

TEST_F(SimMarketDataStarted, TheStartSettingMovesTheCounterQuotesAndKLinesTogether)
{
    EXPECT_EQ(kplsim::Core::instance().tradingDay(), "20261216");
    EXPECT_EQ(kplsim::nowTime().substr(0, 5), "10:15");
    EXPECT_EQ(LOZ_SC_Space::LanClock::now().toString(QStringLiteral("yyyyMMdd hh:mm")), QStringLiteral("20261216 10:15"));
    EXPECT_EQ(lanos_clock_now_ns() / 1000000000 / 60,
              lantest::shanghaiTime(QDate(2026, 12, 16), QTime(10, 15)).toSecsSinceEpoch() / 60);
    kplsim::Quote q;
    ASSERT_TRUE(kplsim::Core::instance().quote("600036", '1', &q));
    EXPECT_EQ(q.updateMs / 60000, 10 * 60 + 15);
    const std::vector<Bar> minutes = query("600036", '1', '0', -5);
    ASSERT_FALSE(minutes.empty());
    EXPECT_TRUE(minutes.back().key.startsWith(QStringLiteral("20261216_10:1"))) << qPrintable(minutes.back().key);
}

TEST(SimMarketDataClockSetting, OnlyShanghaiDatesAndTimesAreTaken)
{
    struct Case
    {
        const char *text;
        bool taken;
        const char *shanghai; // "yyyy-MM-dd hh:mm:ss" the clock then reads, today's date as "today"
    };
    const Case cases[] = {
        {"2026-12-16 10:15:00", true, "2026-12-16 10:15:00"},
        {"2026-12-16T13:05", true, "2026-12-16 13:05:00"},
        {" 9:31 ", true, "today 09:31:00"},
        {"14:59:30", true, "today 14:59:30"},
        {"25:00", false, ""},
        {"2026-02-30 10:00", false, ""},
        {"10.15", false, ""},
        {"tomorrow", false, ""},
        {"1990-01-01 00:00", true, "1990-01-01 00:00:00"},
        {"2200-12-31 23:59:59", true, "2200-12-31 23:59:59"},
        {"1989-12-31 23:59", false, ""},
        {"2201-01-01 00:00", false, ""},
        {"9999-12-31 10:00", false, ""},
        {"2262-04-12 10:00", false, ""},
        {"1000-01-01 10:00", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        LOZ_SC_Space::LanClock::applyStartSetting();
        EXPECT_EQ(LOZ_SC_Space::LanClock::startAt(QString::fromLatin1(c.text)), c.taken);
        const QString now = LOZ_SC_Space::LanClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (c.taken) {
            QString expected = QString::fromLatin1(c.shanghai);
            expected.replace(QStringLiteral("today"), lantest::shanghaiToday().toString(QStringLiteral("yyyy-MM-dd")));
            EXPECT_LE(std::llabs(QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                     .secsTo(QDateTime::fromString(expected, QStringLiteral("yyyy-MM-dd hh:mm:ss")))),
                      5)
                << now.toStdString();
        } else {
            EXPECT_LE(std::llabs(LOZ_SC_Space::LanClock::now().toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()),
                      5000)
                << "the clock untouched";
        }
    }
    for (const char *text : {"not a time", "9999-12-31 10:00"}) {
        qputenv(LOZ_SC_Space::LanClock::startVariable(), text);
        EXPECT_TRUE(LOZ_SC_Space::LanClock::applyStartSetting().contains(QStringLiteral("不是上海时间"))) << text;
    }
    qunsetenv(LOZ_SC_Space::LanClock::startVariable());
    EXPECT_TRUE(LOZ_SC_Space::LanClock::applyStartSetting().isEmpty());
    EXPECT_LE(std::llabs(LOZ_SC_Space::LanClock::now().toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()), 5000);
}

} // namespace
