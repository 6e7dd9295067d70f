// Dividend adjustment of the indicator worker's series: forward-adjusted
// series apply every dividend dated after a bar's day (none dated after the
// newest bar), backward-adjusted series every dividend dated on or before it.

#include "index_test_support.h"

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;
using namespace indextest;

namespace {

using indextest::kKey;

// Both amounts are per share held: cash 0.5 moves a price by 0.5, ratio 1 is one new share for
// each old one and so halves or doubles it.
struct Dividend
{
    const char *date;
    double cash;
    double ratio;
};

// Feeds one day series with its dividends into the worker and reads the closes back. Adjustment
// '1' is the forward series and '2' the backward one; both are fed by a single answer, as they
// share security and period.
class Adjust : public ::testing::Test
{
protected:
    void SetUp() override { p.slot_StartIndexProcess(); }

    // Day bars closing at the given prices on the given days; the quote is
    // on the newest day. Forward and backward MA(1) subscriptions.
    void run(const std::vector<std::pair<const char *, double>> &days, const std::vector<Dividend> &dividends)
    {
        p.slot_SubscribeIndex(sub(kKey, '3', '1', 'A', 1));
        p.slot_SubscribeIndex(sub(kKey, '3', '2', 'A', 1));
        QVector<HistoryDividendField> vec;
        for (const Dividend &d : dividends) {
            HistoryDividendField f;
            f.securityKey = kKey;
            f.date = QString::fromLatin1(d.date);
            f.cashAmount = d.cash;
            f.shareRatio = d.ratio;
            vec.append(f);
        }
        // Dividends and the quote arrive before the bars. The answer has to carry the number of a
        // request the worker has made, so it comes last and takes that number from the host's
        // newest entry.
        p.slot_RspHistoryDividendDataFinished(kKey, vec);
        const QString newest = QString::fromLatin1(days.back().first);
        p.slot_RtnSimplifiedMarketData(quote(kKey, newest, QStringLiteral("10:00:00"), days.back().second));
        std::vector<Bar> bars;
        for (const auto &d : days)
            bars.push_back({QString::fromLatin1(d.first) + QStringLiteral("_00:00:00"), d.second, d.second, d.second});
        p.slot_DorvaneMdApi_OnRspQryKData(answer("600000", '1', '3', bars), 0, QString(),
                                          uint(host.requests.back().id), true);
    }
    // Gives -1 when there is no such bar, so a missing bar fails a comparison instead of crashing
    // the test.
    double close(char adjust, const char *day)
    {
        // value() returns an empty map or a null pointer for an unknown key and, unlike
        // operator[], adds nothing. The levels are security, period, adjustment and bar time.
        const IndexBar *b = p.bars().value(kKey).value('3').value(adjust).value(QString::fromLatin1(day) + QStringLiteral("_00:00:00"));
        return b ? b->close : -1;
    }

    // Declared before the worker, which keeps its address: members are built in this order and
    // destroyed in the reverse one.
    FakeHost host;
    IndexProcess p{&host, nullptr};
};

TEST_F(Adjust, OneCashDividend)
{
    run({{"20260601", 10}, {"20260602", 10.2}, {"20260603", 10.4}, {"20260604", 9.9}, {"20260605", 10},
         {"20260608", 10.1}, {"20260609", 10.3}},
        {{"20260604", 0.5, 0}});
    // Forward: the days before the ex-date lose the cash; backward: the days
    // from it on gain it.
    const char *days[] = {"20260601", "20260602", "20260603", "20260604", "20260605", "20260608", "20260609"};
    const double raw[] = {10, 10.2, 10.4, 9.9, 10, 10.1, 10.3};
    for (int i = 0; i < 7; ++i) {
        // The ex-date is the fourth bar, index 3. The bar before it goes from 10.4 to 9.9 in the
        // forward series, while the ex-date's own 9.9 becomes 10.4 in the backward one; each
        // series leaves the other side as traded.
        EXPECT_DOUBLE_EQ(close('1', days[i]), i < 3 ? raw[i] - 0.5 : raw[i]) << days[i];
        EXPECT_DOUBLE_EQ(close('2', days[i]), i < 3 ? raw[i] : raw[i] + 0.5) << days[i];
    }
    // A dividend in cash alone leaves the first factor at 1.0 and puts the cash amount in the
    // second.
    EXPECT_EQ(p.adjustFactors()[kKey], (QVector<double>{1.0, 0.5}));
}

TEST_F(Adjust, ASharePerShareHalvesOrDoubles)
{
    run({{"20260601", 20}, {"20260602", 20}, {"20260603", 10}, {"20260604", 10}}, {{"20260603", 0, 1}});
    // One new share per share divides the earlier 20 by 2 going forward and multiplies the later
    // 10 by 2 going backward, so the drop disappears from both series, at 10 and at 20.
    EXPECT_DOUBLE_EQ(close('1', "20260602"), 10);
    EXPECT_DOUBLE_EQ(close('1', "20260603"), 10);
    EXPECT_DOUBLE_EQ(close('2', "20260602"), 20);
    EXPECT_DOUBLE_EQ(close('2', "20260603"), 20);
}

TEST_F(Adjust, ADividendOnADayWithoutABar)
{
    // Bars on days 4 and 6, dividend on day 5.
    run({{"20260602", 10}, {"20260604", 10}, {"20260606", 9}}, {{"20260605", 1, 0}});
    // No bar carries the ex-date, so the days have to be compared by order and not by equality.
    // The bar before it gives 10 - 1 = 9; going backward, the bar after it gives 9 + 1 = 10.
    EXPECT_DOUBLE_EQ(close('1', "20260604"), 9) << "the day before the ex-date is adjusted";
    EXPECT_DOUBLE_EQ(close('1', "20260602"), 9);
    EXPECT_DOUBLE_EQ(close('1', "20260606"), 9);
    EXPECT_DOUBLE_EQ(close('2', "20260604"), 10);
    EXPECT_DOUBLE_EQ(close('2', "20260606"), 10);
}

TEST_F(Adjust, TwoDividendsBetweenTwoBars)
{
    // Bars on days 0, 1 and 5; dividends on days 2 and 3.
    run({{"20260531", 12}, {"20260601", 12}, {"20260605", 10}}, {{"20260602", 1, 0}, {"20260603", 0.5, 0}});
    // Both dividends fall into the same gap and add up: 12 - 1 - 0.5 = 10.5 forward, and 10 + 1 +
    // 0.5 = 11.5 backward for the bar behind them.
    EXPECT_DOUBLE_EQ(close('1', "20260601"), 10.5) << "both dividends";
    EXPECT_DOUBLE_EQ(close('1', "20260531"), 10.5);
    EXPECT_DOUBLE_EQ(close('1', "20260605"), 10);
    EXPECT_DOUBLE_EQ(close('2', "20260605"), 11.5);
    EXPECT_DOUBLE_EQ(close('2', "20260601"), 12);
}

TEST_F(Adjust, ADividendAfterTheNewestBarIsNotYetInEffect)
{
    // Applied too early, the dividend would turn the forward closes into 9 and 10; both series
    // have to stay equal to the traded prices until a bar reaches the ex-date.
    run({{"20260601", 10}, {"20260602", 11}}, {{"20260610", 1, 0}});
    EXPECT_DOUBLE_EQ(close('1', "20260601"), 10);
    EXPECT_DOUBLE_EQ(close('1', "20260602"), 11);
    EXPECT_DOUBLE_EQ(close('2', "20260601"), 10);
    EXPECT_DOUBLE_EQ(close('2', "20260602"), 11);
}

TEST_F(Adjust, RoundingAndUnadjustedWeekLines)
{
    EXPECT_DOUBLE_EQ(IndexProcess::RoundPrice(9.8765, 2), 9.88);
    EXPECT_DOUBLE_EQ(IndexProcess::RoundPrice(9.8765, 3), 9.877);
    p.slot_SubscribeIndex(sub(kKey, '4', '1', 'A', 1));
    // The ex-date lies between the two week bars, so a day series would show 12 - 1 = 11 for the
    // first of them.
    p.slot_RspHistoryDividendDataFinished(kKey, {HistoryDividendField{kKey, QStringLiteral("20260603"), 1, 0}});
    p.slot_RtnSimplifiedMarketData(quote(kKey, QStringLiteral("20260605"), QStringLiteral("10:00:00"), 10));
    p.slot_DorvaneMdApi_OnRspQryKData(
        answer("600000", '1', '4', {{"20260529_15:00:00", 12, 12, 12}, {"20260605_15:00:00", 10, 10, 10}}), 0,
        QString(), uint(host.requests.back().id), true);
    // The series as traded is kept under '0' although '1' was the one subscribed.
    const auto raw = p.bars().value(kKey).value('4').value('0');
    const auto fwd = p.bars().value(kKey).value('4').value('1');
    ASSERT_EQ(fwd.keys(), raw.keys());
    EXPECT_DOUBLE_EQ(fwd.first()->close, 12) << "week lines stay as traded";
}

TEST_F(Adjust, ADividendComingIntoEffectWithNewBarsAdjustsTheOlderOnes)
{
    p.slot_SubscribeIndex(sub(kKey, '0', '1', 'A', 1));
    p.slot_RspHistoryDividendDataFinished(kKey, {HistoryDividendField{kKey, QStringLiteral("20260615"), 0.5, 0}});
    // This quote falls into the last bar of the answer below, so it opens no new one and the
    // ex-date stays in the future.
    p.slot_RtnSimplifiedMarketData(quote(kKey, QStringLiteral("20260612"), QStringLiteral("15:00:10"), 10));
    p.slot_DorvaneMdApi_OnRspQryKData(
        answer("600000", '1', '0', {{"20260612_14:59:00", 10, 10, 10}, {"20260612_15:00:00", 10, 10, 10}}), 0,
        QString(), uint(host.requests.back().id), true);
    // Fetched anew on each call: a map copied before the next quote would lack the bar that quote
    // opens.
    auto fwd = [&] { return p.bars().value(kKey).value('0').value('1'); };
    EXPECT_DOUBLE_EQ(fwd().first()->close, 10) << "ex-date still ahead";
    // The ex-date's first quote opens its bars: the day before is adjusted.
    p.slot_RtnSimplifiedMarketData(quote(kKey, QStringLiteral("20260615"), QStringLiteral("09:30:20"), 9.6));
    // The ex-date's first bar makes the dividend count, and bars already in the series are worked
    // over: 10 - 0.5 = 9.5. The new bar keeps its traded 9.6.
    EXPECT_DOUBLE_EQ(fwd().value("20260612_14:59:00")->close, 9.5);
    EXPECT_DOUBLE_EQ(fwd().value("20260612_15:00:00")->close, 9.5);
    EXPECT_DOUBLE_EQ(fwd().value("20260615_09:30:00")->close, 9.6);
}

} // namespace
