// MA, MACD and KDJ of the indicator worker against the hand-computed table
// of fixtures/indicators.csv (made by fixtures/indicators.py): after a load
// and after each bar quotes open; and the batch publication.

#include "index_test_support.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <climits>

using namespace LOZ_SC_Space;
using namespace indextest;

namespace {

using indextest::kKey;
using indextest::kDay;

struct Row
{
    QString time;
    double close, high, low;
    double ma5;
    double dif, dea, macd, prevMacd;
    double rsv, k, d, j, prevK, prevD;
    bool hasValues;
};

// Reads the fixture by column position. The first line is skipped as the header, and a line with
// fewer than 15 columns, such as the empty piece split() leaves after a final newline, is dropped.
// If the file does not open, the result is empty and the caller's size check stops the test.
QVector<Row> table()
{
    QVector<Row> rows;
    QFile f(lantest::fixturePath(QStringLiteral("strategy"), QStringLiteral("indicators.csv")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> c = lines[i].split(',');
        if (c.size() < 15)
            continue;
        Row r;
        r.time = QString::fromLatin1(c[0]);
        r.close = c[1].toDouble();
        r.high = c[2].toDouble();
        r.low = c[3].toDouble();
        r.hasValues = !c[4].isEmpty();
        // The order here must follow columns 4 to 14 of the file, because the loop pairs them by
        // position alone: k = 0 fills ma5 from c[4] and k = 10 fills prevD from c[14]. An empty
        // cell converts to 0.
        double *v[] = {&r.ma5, &r.dif, &r.dea, &r.macd, &r.prevMacd, &r.rsv, &r.k, &r.d, &r.j, &r.prevK, &r.prevD};
        for (int k = 0; k < 11; ++k)
            *v[k] = c[4 + k].toDouble();
        rows.append(r);
    }
    return rows;
}

// Demands exactly one MA, one MACD and one KDJ record, so the caller has to clear older results
// before the step it wants to check. The counts are fatal because element 0 is read after them.
void expectRow(const Results &res, const Row &row, const char *when)
{
    ASSERT_EQ(res.ma.size(), 1) << when;
    ASSERT_EQ(res.macd.size(), 1) << when;
    ASSERT_EQ(res.kdj.size(), 1) << when;
    const double eps = 1e-9;
    EXPECT_NEAR(res.ma[0].ma, row.ma5, eps) << when;
    EXPECT_NEAR(res.ma[0].close, row.close, eps) << when;
    EXPECT_NEAR(res.macd[0].dif, row.dif, eps) << when;
    EXPECT_NEAR(res.macd[0].dea, row.dea, eps) << when;
    EXPECT_NEAR(res.macd[0].macd, row.macd, eps) << when;
    EXPECT_NEAR(res.macd[0].prevMacd, row.prevMacd, eps) << when;
    EXPECT_NEAR(res.kdj[0].rsv, row.rsv, eps) << when;
    EXPECT_NEAR(res.kdj[0].k, row.k, eps) << when;
    EXPECT_NEAR(res.kdj[0].d, row.d, eps) << when;
    EXPECT_NEAR(res.kdj[0].j, row.j, eps) << when;
    EXPECT_NEAR(res.kdj[0].prevK, row.prevK, eps) << when;
    EXPECT_NEAR(res.kdj[0].prevD, row.prevD, eps) << when;
    EXPECT_EQ(res.ma[0].barTime, kDay + QLatin1Char('_') + row.time) << when;
}

TEST(IndexCalc, ValuesFollowTheHandComputedTableAfterTheLoadAndEachNewBar)
{
    const QVector<Row> rows = table();
    ASSERT_EQ(rows.size(), 60);
    FakeHost host;
    IndexProcess p(&host, nullptr);
    p.slot_StartIndexProcess();
    Results res(p);
    // All three share one security, period and adjustment, so a single series feeds them and its
    // answer can publish them as one batch.
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'A', 5));
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'B', 4, 8, 3));
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'C', 5, 3, 3));
    ASSERT_FALSE(host.requests.empty());
    // MA(5) needs 5 bars and KDJ(5) needs 5 x 5 = 25, both within the 40 of the MACD, so the
    // newest request must still be for 40.
    const Request load = host.requests.back();
    EXPECT_EQ(load.count, -40) << "the largest need: 5 x 8 bars for the MACD";

    // The forming bar's quote, then the answer of 50 bars.
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("10:19:30"), rows[49].close));
    std::vector<Bar> bars;
    for (int i = 0; i < 50; ++i)
        bars.push_back({kDay + QLatin1Char('_') + rows[i].time, rows[i].close, rows[i].high, rows[i].low});
    p.slot_DorvaneMdApi_OnRspQryKData(answer("600000", '1', '0', bars), 0, QString(), uint(load.id), true);
    expectRow(res, rows[49], "after the load");
    EXPECT_EQ(res.lasts, (QVector<bool>{false, false, true})) << "one batch, last on the KDJ";
    EXPECT_EQ(res.ids[0], res.ids[2]);
    EXPECT_EQ(res.ma[0].quoteTime, QStringLiteral("20260615_10:19:30"));
    EXPECT_EQ(res.ma[0].param1, 5);
    EXPECT_EQ(res.macd[0].param2, 8);
    EXPECT_EQ(res.kdj[0].indicator, 'C');

    // Each later minute is opened by a quote at its price.
    for (int i = 50; i < 60; ++i) {
        // No further answer is delivered in this loop: the quote alone ends the old bar, opens the
        // new one and moves the three indicators on. The first six characters keep hour and
        // minute, so 10:20:00 becomes a quote at 10:20:10.
        res.clear();
        p.slot_RtnSimplifiedMarketData(
            quote(kKey, kDay, rows[i].time.left(6) + QStringLiteral("10"), rows[i].close));
        expectRow(res, rows[i], qPrintable(rows[i].time));
    }
}

TEST(IndexCalc, MovingAverageStepsAndKdjScaling)
{
    FakeHost host;
    IndexProcess p(&host, nullptr);
    p.slot_StartIndexProcess();
    Results res(p);
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'A', 5));
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'C', 1, 3, 3));
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:34:30"), 14));
    std::vector<Bar> bars;
    for (int i = 0; i < 5; ++i)
        bars.push_back({kDay + QStringLiteral("_09:3%1:00").arg(i), 10.0 + i, 10.0 + i, 10.0 + i});
    // The bars arrive in a packet that is not the last, and an empty last packet ends the answer.
    // The single MA record below shows that the two together publish once.
    p.slot_DorvaneMdApi_OnRspQryKData(answer("600000", '1', '0', bars), 0, QString(),
                                      uint(host.requests.front().id), false);
    p.slot_DorvaneMdApi_OnRspQryKData(answer("600000", '1', '0', {}), 0, QString(),
                                      uint(host.requests.front().id), true);
    ASSERT_EQ(res.ma.size(), 1);
    // (10 + 11 + 12 + 13 + 14) / 5 = 12; the quote at 14 falls into the 09:34 bar and agrees with
    // its close.
    EXPECT_DOUBLE_EQ(res.ma[0].ma, 12);
    EXPECT_DOUBLE_EQ(res.ma[0].close, 14);
    EXPECT_DOUBLE_EQ(res.kdj[0].rsv, 100) << "a window whose high and low are equal";

    res.clear();
    // Still minute 09:34, so 15 replaces the 14 of the newest bar: (10 + 11 + 12 + 13 + 15) / 5 =
    // 12.2.
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:34:50"), 15));
    EXPECT_NEAR(res.ma[0].ma, 12.2, 1e-12);
    res.clear();
    // Minute 09:35 opens a bar: the 10 leaves the window and the 15 stays as a final close, giving
    // (11 + 12 + 13 + 15 + 16) / 5 = 13.4.
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:35:10"), 16));
    EXPECT_NEAR(res.ma[0].ma, 13.4, 1e-12);

    res.clear();
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:35:20"), 10.0049));
    const IndexKDJState state = p.kdjStates().value(kKey).value('0').first();
    // 10.0049 x 1000 = 10004.9 is cut to 10004, while the bar's high remains the 16 it opened
    // with.
    EXPECT_EQ(state.lows.last(), 10004) << "price x 1000, truncated";
    EXPECT_EQ(state.highs.last(), 16000);

    // The same price again: the KDJ state keeps its quote time, and the
    // batch is published again.
    const QString before = state.quoteTime;
    res.clear();
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:35:40"), 10.0049));
    ASSERT_EQ(res.kdj.size(), 1);
    EXPECT_EQ(res.kdj[0].quoteTime, before);
}

// Two-decimal prices whose product by 1000 falls just below the thousandth
// in double: each enters the KDJ windows at its exact thousandths, and a bar
// closing at the window's high has an RSV of exactly 100, at its low 0.
TEST(IndexCalc, KdjWindowsHoldExactThousandthsAndRsvStaysWithinItsBounds)
{
    // The prices and the whole thousandths that the windows must hold for them; 8.11 has to be
    // stored as 8110, not 8109.
    struct Case
    {
        double low, high;
        int lowScaled, highScaled;
    } cases[] = {
        {7.30, 8.11, 7300, 8110},
        {2.01, 2.03, 2010, 2030},
        {4.02, 4.06, 4020, 4060},
        {8.03, 8.19, 8030, 8190},
        {16.06, 16.13, 16060, 16130},
        {1.001, 1.005, 1001, 1005},   // three decimals: still exact
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.high);
        FakeHost host;
        IndexProcess p(&host, nullptr);
        p.slot_StartIndexProcess();
        Results res(p);
        p.slot_SubscribeIndex(sub(kKey, '0', '0', 'C', 3, 3, 3));
        // The quote comes before the answer and lies in 09:32, one minute past the loaded bars, so
        // it supplies the third bar of the window.
        p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:32:30"), c.high));
        // A bar down to the low, then a one-price bar at the high.
        std::vector<Bar> bars{{kDay + QStringLiteral("_09:30:00"), c.low, c.high, c.low},
                              {kDay + QStringLiteral("_09:31:00"), c.high, c.high, c.high}};
        p.slot_DorvaneMdApi_OnRspQryKData(answer("600000", '1', '0', bars), 0, QString(),
                                          uint(host.requests.front().id), true);
        ASSERT_EQ(res.kdj.size(), 1);
        const IndexKDJState state = p.kdjStates().value(kKey).value('0').first();
        EXPECT_EQ(state.lows.first(), c.lowScaled);
        EXPECT_EQ(state.highs.last(), c.highScaled);
        EXPECT_EQ(state.lows.size(), 3);
        EXPECT_DOUBLE_EQ(res.kdj[0].rsv, 100);

        res.clear();
        // The same bar now closes at the window's low, for example (7.30 - 7.30) / (8.11 - 7.30) =
        // 0. An inexact low would leave a small remainder here.
        p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:32:40"), c.low, c.high, c.low));
        ASSERT_EQ(res.kdj.size(), 1);
        EXPECT_DOUBLE_EQ(res.kdj[0].rsv, 0);
    }

    // A close with more decimals than the window holds above its truncated
    // high: RSV is held at 100.
    FakeHost host;
    IndexProcess p(&host, nullptr);
    p.slot_StartIndexProcess();
    Results res(p);
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'C', 2, 3, 3));
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:32:30"), 10.0049));
    // With a window of two, the low is the 9.8 of 09:31 and the high is the quote's 10.0049 stored
    // as 10004. Unbounded, RSV would be (10004.9 - 9800) / (10004 - 9800) x 100, about 100.44.
    std::vector<Bar> bars{{kDay + QStringLiteral("_09:30:00"), 9.5, 9.9, 9.5},
                          {kDay + QStringLiteral("_09:31:00"), 9.9, 9.9, 9.8}};
    p.slot_DorvaneMdApi_OnRspQryKData(answer("600000", '1', '0', bars), 0, QString(),
                                      uint(host.requests.front().id), true);
    res.clear();
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:32:40"), 10.0049));
    ASSERT_EQ(res.kdj.size(), 1);
    EXPECT_EQ(p.kdjStates().value(kKey).value('0').first().highs.last(), 10004);
    EXPECT_DOUBLE_EQ(res.kdj[0].rsv, 100);
}

TEST(IndexCalc, PublicationIdsWrapAndShortSeriesPublishNothing)
{
    FakeHost host;
    IndexProcess p(&host, nullptr);
    p.slot_StartIndexProcess();
    Results res(p);
    // At INT_MAX the next ID has to start again at 1, since adding one to it would overflow a
    // signed int.
    p.setPublicationCounter(INT_MAX);
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'A', 3));
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'A', 10));
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:32:30"), 3));
    std::vector<Bar> bars;
    for (int i = 0; i < 3; ++i)
        bars.push_back({kDay + QStringLiteral("_09:3%1:00").arg(i), 1.0 + i, 1.0 + i, 1.0 + i});
    p.slot_DorvaneMdApi_OnRspQryKData(answer("600000", '1', '0', bars), 0, QString(),
                                      uint(host.requests.back().id), true);
    ASSERT_EQ(res.ma.size(), 1) << "MA(10) over 3 bars waits";
    EXPECT_EQ(res.ma[0].param1, 3);
    EXPECT_EQ(res.ids[0], 1);
}

TEST(IndexCalc, RecordDefaultsAndKeys)
{
    // A result record marks unset parameters with INT_MIN, whereas a subscription starts them at
    // 0, which the keys below print for parameters that are not given.
    const IndexMAField ma;
    EXPECT_EQ(ma.param1, INT_MIN);
    EXPECT_EQ(ma.param3, INT_MIN);
    EXPECT_EQ(ma.ma, -999999.9999);
    EXPECT_EQ(ma.adjustType, '0');
    EXPECT_EQ(ma.periodType, '\0');
    const IndexSubField s;
    EXPECT_EQ(s.adjustType, '0');
    EXPECT_EQ(s.param1, 0);

    // A key is adjustment, indicator and the three parameters joined by underscores. The period
    // '3' is not part of it, so parsing a key cannot give the period back.
    EXPECT_EQ(IndexProcess::MakeIndexKey(sub(kKey, '3', '0', 'A', 5)), QStringLiteral("0_A_5_0_0"));
    EXPECT_EQ(IndexProcess::MakeIndexKey(sub(kKey, '3', '1', 'B', 12, 26, 9)), QStringLiteral("1_B_12_26_9"));
    const IndexSubField back = IndexProcess::ParseIndexKey(QStringLiteral("2_C_9_3_3"));
    EXPECT_EQ(back.adjustType, '2');
    EXPECT_EQ(back.indicator, 'C');
    EXPECT_EQ(back.param3, 3);
    EXPECT_EQ(back.periodType, '\0');
    // Four fields, a two-character adjustment and plain text are each refused as a whole and yield
    // a default record. A parameter that is not a number, tested last, becomes 0.
    for (const char *bad : {"0_A_5_0", "00_A_5_0_0", "x"}) {
        const IndexSubField d = IndexProcess::ParseIndexKey(QString::fromLatin1(bad));
        EXPECT_EQ(d.indicator, 0) << bad;
        EXPECT_EQ(d.adjustType, '0') << bad;
    }
    EXPECT_EQ(IndexProcess::ParseIndexKey(QStringLiteral("0_A_x_0_0")).param1, 0);
}

} // namespace
