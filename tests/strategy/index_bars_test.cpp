// Live bar building of the indicator worker: the session grids, the bar a
// quote time belongs to, the distance to the newest bar, and the bars
// quotes open across the lunch break, a halted day and a new day.

#include "index_test_support.h"

#include <gtest/gtest.h>

#include <climits>

using namespace LOZ_SC_Space;
using namespace indextest;

namespace {

using indextest::kKey;

// Bar times are slot starts held in a table for each period, and a slot's index is what distances
// between bars are computed from. The case checks the tables first and then the slot that a time
// of day falls into.
TEST(IndexBars, SessionGridsAndTheBarOfAQuoteTime)
{
    FakeHost host;
    IndexProcess p(&host, nullptr);
    // Called before the tables are read, as in the other cases: starting the worker is part of the
    // setup they rely on.
    p.slot_StartIndexProcess();
    const auto &grids = p.barSlots();
    // 120 minutes from 09:30 to 11:29, 120 from 13:00 to 14:59, and 15:00 as a slot of its own.
    // The lunch break takes no index, so 119 is followed by 120.
    EXPECT_EQ(grids['0'].size(), 241);
    EXPECT_EQ(grids['0'].value(QStringLiteral("11:29:00")), 119);
    EXPECT_EQ(grids['0'].value(QStringLiteral("13:00:00")), 120);
    EXPECT_EQ(grids['0'].value(QStringLiteral("15:00:00")), 240);
    // 240 minutes in steps of five; unlike the minute table, this one has no slot for 15:00.
    EXPECT_EQ(grids['1'].size(), 48);
    EXPECT_EQ(grids['1'].value(QStringLiteral("13:00:00")), 24);
    EXPECT_EQ(grids['2'].keys(), (QStringList{"09:30:00", "10:30:00", "13:00:00", "14:00:00"}));

    struct Case
    {
        const char *time;
        char period;
        const char *start;
    };
    // A time is cut down to the start of its slot. The lunch break falls to the last morning slot
    // and the time after the close to the last slot of the day; before the open, and for day
    // periods, the result is midnight. An unknown period gives an empty string.
    const Case cases[] = {
        {"09:29:59", '0', "00:00:00"}, {"10:15:42", '0', "10:15:00"}, {"11:45:00", '0', "11:29:00"},
        {"13:00:30", '0', "13:00:00"}, {"15:00:00", '0', "15:00:00"}, {"15:10:00", '0', "15:00:00"},
        {"09:35:00", '1', "09:35:00"}, {"09:37:59", '1', "09:35:00"}, {"09:39:59", '1', "09:35:00"},
        {"09:40:00", '1', "09:40:00"}, {"12:00:00", '1', "11:25:00"}, {"14:58:00", '1', "14:55:00"},
        {"15:10:00", '1', "14:55:00"}, {"11:10:00", '2', "10:30:00"}, {"12:30:00", '2', "10:30:00"},
        {"13:59:59", '2', "13:00:00"}, {"14:59:00", '2', "14:00:00"}, {"10:00:00", '3', "00:00:00"},
        {"10:00:00", '5', "00:00:00"}, {"10:00:00", '9', ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IndexProcess::GetTimeStartPoint(QString::fromLatin1(c.time), c.period), QString::fromLatin1(c.start))
            << c.time << " " << c.period;
}

TEST(IndexBars, DistancesFromTheNewestBar)
{
    FakeHost host;
    IndexProcess p(&host, nullptr);
    p.slot_StartIndexProcess();
    struct Case
    {
        char period;
        const char *quote;
        const char *bar;
        int distance;
    };
    // The distance is the difference of the slot indexes: 10:17 is slot 47 and 10:15 slot 45,
    // hence 2. Across days it is the new day's index plus one, so 10:00, slot 30, gives 31 however
    // early the last day broke off. INT_MIN means that no distance exists, whereas a small
    // negative number is a real one, for a bar ahead of the quote on the same day.
    const Case cases[] = {
        {'0', "20260615_10:15:42", "20260615_10:15:00", 0},
        {'0', "20260615_10:17:05", "20260615_10:15:00", 2},
        {'0', "20260615_13:00:30", "20260615_11:29:00", 1},
        {'0', "20260616_09:31:10", "20260615_15:00:00", 2},   // a new day: its grids from the first
        {'0', "20260616_10:00:00", "20260615_09:45:00", 31},  // yesterday halted at 09:45
        {'0', "20260615_10:00:00", "20260615_10:05:00", -5},
        {'0', "20260615_10:00:00", "20260616_09:30:00", INT_MIN},
        {'0', "20260615_10:00:00", "20260615_10:00:30", INT_MIN},  // not a slot start
        {'0', "20260615_09:29:59", "20260615_09:30:00", INT_MIN},
        {'0', "20260615_15:30:01", "20260615_15:00:00", INT_MIN},
        {'3', "20260615_10:00:00", "20260615_00:00:00", 0},
        {'3', "20260615_10:00:00", "20260612_00:00:00", INT_MIN},
    };
    for (const Case &c : cases)
        EXPECT_EQ(p.GetBarDistance(c.period, QString::fromLatin1(c.quote), QString::fromLatin1(c.bar)), c.distance)
            << c.quote << " " << c.bar;
}

// Each case loads a short series as traded and then sends quotes. The distance to the newest bar
// decides what a quote does: 0 updates that bar, a positive number opens as many new ones, and
// INT_MIN leaves the series alone.
class LiveBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.slot_StartIndexProcess();
        // The clock for retries stands still, so no request is repeated because time has passed.
        p.setRetryClock([] { return qint64(0); });
    }
    // Loads a series of one period whose bars are (key, close).
    void load(char period, const std::vector<std::pair<QString, double>> &bars, const SimplifiedMarketDataField &q,
              int needed = 1)
    {
        p.slot_SubscribeIndex(sub(kKey, period, '0', 'A', needed));
        // The quote comes before the bars, so the worker has to hold it and apply it once the
        // answer is in.
        p.slot_RtnSimplifiedMarketData(q);
        std::vector<Bar> b;
        // High and low lie 0.1 away from the close, which tells loaded bars from the flat ones the
        // worker fills in.
        for (const auto &bar : bars)
            b.push_back({bar.first, bar.second, bar.second + 0.1, bar.second - 0.1});
        const Request r = host.requests.back();
        p.slot_DorvaneMdApi_OnRspQryKData(answer("600000", '1', period, b), 0, QString(), uint(r.id), true);
    }
    QMap<QString, IndexBar *> raw(char period) { return p.bars().value(kKey).value(period).value('0'); }
    // The keys begin with the day and go on with the time, all at fixed width, so the map's text
    // order is also the order in time.
    QStringList keys(char period) { return raw(period).keys(); }

    FakeHost host;
    IndexProcess p{&host, nullptr};
};

TEST_F(LiveBars, QuotesUpdateTheFormingBarAndOpenTheNextOnes)
{
    load('0', {{"20260615_10:14:00", 10.0}, {"20260615_10:15:00", 10.2}},
         quote(kKey, "20260615", "10:15:42", 10.3));
    // The bar was loaded with a close of 10.2; 10.3 comes from the quote that was waiting. A bar
    // touched by a quote is still open and no longer counts as the server's.
    EXPECT_EQ(raw('0').last()->close, 10.3);
    EXPECT_EQ(raw('0').last()->closed, 0);
    EXPECT_EQ(raw('0').last()->fromServer, 0);
    EXPECT_DOUBLE_EQ(raw('0').last()->high, 10.3);

    // Two slots ahead of the newest bar, so two bars are opened: 10:16, which had no quote, and
    // 10:17, which takes this price.
    p.slot_RtnSimplifiedMarketData(quote(kKey, "20260615", "10:17:05", 10.5));
    EXPECT_EQ(keys('0'), (QStringList{"20260615_10:14:00", "20260615_10:15:00", "20260615_10:16:00",
                                      "20260615_10:17:00"}));
    const IndexBar *b1015 = raw('0').value("20260615_10:15:00");
    const IndexBar *b1016 = raw('0').value("20260615_10:16:00");
    const IndexBar *b1017 = raw('0').value("20260615_10:17:00");
    // Opening a later bar closes the ones before it, including the one that was only filled in.
    EXPECT_EQ(b1015->closed, 1);
    EXPECT_EQ(b1016->closed, 1);
    EXPECT_DOUBLE_EQ(b1016->close, 10.3) << "flat at the last close";
    EXPECT_DOUBLE_EQ(b1016->high, 10.3);
    EXPECT_EQ(b1017->closed, 0);
    EXPECT_DOUBLE_EQ(b1017->close, 10.5);

    // Quotes outside the session change nothing.
    p.slot_RtnSimplifiedMarketData(quote(kKey, "20260615", "15:30:01", 9.0));
    // A quote after the session has no distance to the newest bar, so its 9.0 is dropped.
    EXPECT_DOUBLE_EQ(raw('0').last()->close, 10.5);
}

TEST_F(LiveBars, TheLunchBreakBelongsToTheLastMorningBar)
{
    load('0', {{"20260615_11:29:00", 10.0}}, quote(kKey, "20260615", "11:29:10", 10.0));
    // During the break the distance is 0, so the price goes into the 11:29 bar and no bar is
    // opened.
    p.slot_RtnSimplifiedMarketData(quote(kKey, "20260615", "11:45:00", 10.4));
    EXPECT_EQ(keys('0'), (QStringList{"20260615_11:29:00"}));
    EXPECT_DOUBLE_EQ(raw('0').last()->close, 10.4);
    // 13:00 is the very next slot, so the series goes on without any bars for the break.
    p.slot_RtnSimplifiedMarketData(quote(kKey, "20260615", "13:00:30", 10.6));
    EXPECT_EQ(keys('0'), (QStringList{"20260615_11:29:00", "20260615_13:00:00"}));
}

TEST_F(LiveBars, ANewDayDatesItsBarsWithItsOwnDay)
{
    // The previous day ended normally.
    load('0', {{"20260612_15:00:00", 10.0}}, quote(kKey, "20260612", "15:00:05", 10.0));
    p.slot_RtnSimplifiedMarketData(quote(kKey, "20260615", "09:31:10", 10.2));
    // The distance is 2: the missed 09:30 bar is filled in flat at the old close of 10.0, and
    // 09:31 takes the quote's 10.2. Both carry the quote's day, not that of the last bar.
    EXPECT_EQ(keys('0'), (QStringList{"20260612_15:00:00", "20260615_09:30:00", "20260615_09:31:00"}));
    EXPECT_DOUBLE_EQ(raw('0').value("20260615_09:30:00")->close, 10.0);
    EXPECT_DOUBLE_EQ(raw('0').value("20260615_09:31:00")->close, 10.2);
}

TEST_F(LiveBars, AHaltedDayDoesNotLendItsDateToTodaysBars)
{
    load('0', {{"20260612_09:45:00", 10.0}}, quote(kKey, "20260612", "09:45:30", 10.0));
    p.slot_RtnSimplifiedMarketData(quote(kKey, "20260615", "10:00:20", 10.2));
    const QStringList k = keys('0');
    // The loaded bar plus slots 0 to 30 of the new day, 09:30 to 10:00. The rest of the halted day
    // is not filled up.
    ASSERT_EQ(k.size(), 1 + 31);
    EXPECT_EQ(k[1], QStringLiteral("20260615_09:30:00"));
    EXPECT_EQ(k.last(), QStringLiteral("20260615_10:00:00"));
    // Starts at the second key, as the first is the loaded bar of the halted day.
    for (const QString &key : k.mid(1))
        EXPECT_TRUE(key.startsWith(QStringLiteral("20260615"))) << qPrintable(key);
    EXPECT_DOUBLE_EQ(raw('0').last()->close, 10.2);
}

TEST_F(LiveBars, DayBarsWidenOnTheirDayAndAreAskedForAgainOnAnother)
{
    load('3', {{"20260612_00:00:00", 10.0}, {"20260615_00:00:00", 10.2}},
         quote(kKey, "20260615", "10:00:00", 10.3, 10.9, 9.8));
    // The quote's own high and low, 10.9 and 9.8, widen the loaded bar, which reached from 10.1 to
    // 10.3.
    EXPECT_DOUBLE_EQ(raw('3').last()->high, 10.9);
    EXPECT_DOUBLE_EQ(raw('3').last()->low, 9.8);
    EXPECT_DOUBLE_EQ(raw('3').last()->close, 10.3);

    // Taken after loading, which has already made requests of its own, so the checks below count
    // from here.
    const size_t asked = host.requests.size();
    p.slot_RtnSimplifiedMarketData(quote(kKey, "20260616", "09:31:00", 10.5, 10.5, 10.5));
    EXPECT_DOUBLE_EQ(raw('3').last()->close, 10.3) << "a day bar is never opened from quotes";
    // On another day the day bar has no distance to the quote. The worker leaves the old bar as it
    // is and asks the server for the series again.
    ASSERT_EQ(host.requests.size(), asked + 1);
    EXPECT_EQ(host.requests.back().period, '3');
    // The request just made is still unanswered and the retry clock has not moved, so a further
    // quote of the same day must not send another one.
    p.slot_RtnSimplifiedMarketData(quote(kKey, "20260616", "09:31:05", 10.6, 10.6, 10.5));
    EXPECT_EQ(host.requests.size(), asked + 1) << "one request in flight at a time";
}

} // namespace
