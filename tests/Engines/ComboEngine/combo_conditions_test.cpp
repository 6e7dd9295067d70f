// The condition items against quotes, figures and indicator values.

#include "Conditions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace combo;
using MYCOMBOENGINEAPI::CombCondConditionField;
using MYCOMBOENGINEAPI::CompCondSubIndexField;

namespace {

// The numbers give round results: the average price 12.6 M / 1.2 M is 10.5, the change over the
// previous close 5 %, the amplitude (10.8 - 9.9) / 10.0 = 9 %. Several tests depend on them, so a
// change here shifts their thresholds.
MIRULEV1API::CMIRUMkplMarketDataField quote()
{
    MIRULEV1API::CMIRUMkplMarketDataField q;
    std::memset(&q, 0, sizeof q);
    std::strcpy(q.UpdateTime, "10:30:00");   // 60 trading minutes
    q.PreClosePrice = 10.0;
    q.LastPrice = 10.5;
    q.HighestPrice = 10.8;
    q.LowestPrice = 9.9;
    q.Volume = 1200000;                      // 12,000 hands
    q.Turnover = 12600000;                   // 1260 * 10,000
    q.AskPrice1 = 10.51;
    q.BidPrice1 = 10.49;
    q.BidPrice5 = 10.45;
    return q;
}

// Fills the common fields; CompareRef, AdjustType, the IndexParam values, Value2 and Unit2 are
// left to the tests whose rows need them.
CombCondConditionField item(char kind, char target, char compare, double value, char unit, char period = 'A')
{
    CombCondConditionField c;
    c.ItemKind = kind;
    c.Target = target;
    c.Compare = compare;
    c.Value1 = value;
    c.Unit1 = unit;
    c.Period = period;
    return c;
}

struct ConditionCase
{
    CombCondConditionField c;
    bool met;
};

TEST(ComboConditions, RealTimeRowsCompareTheQuoteInTheirUnits)
{
    const MIRULEV1API::CMIRUMkplMarketDataField q = quote();
    EvalInput in;
    in.quote = &q;
    in.figures.floatShares = 24000000;        // 1.2 M of 24 M: 5 %
    in.figures.avgVolumePerMinute = 10000;   // 20,000 per minute today: ratio 2
    // Thresholds sit close to the real figure or exactly on it, so a wrong unit or a strict
    // comparison in place of an inclusive one fails. The 12,000 hands, for example, are compared
    // with 1.1 in unit 'E' and with 11000 in unit 'D'.
    const ConditionCase cases[] = {
        {item('A', 'F', 'A', 10.4, 'A'), true},    // last 10.5 > 10.4
        {item('A', 'F', 'B', 10.4, 'A'), false},
        {item('A', 'E', 'C', 10.51, 'A'), true},   // ask 1 >= 10.51
        {item('A', 'K', 'D', 10.45, 'A'), true},   // bid 5 <= 10.45
        {item('A', 'G', 'A', 10.49, 'A'), false},  // bid 1 not > itself
        {item('C', 'L', 'A', 4.9, 'G'), true},     // change 5 %
        {item('C', 'L', 'B', -3, 'G'), false},
        {item('D', 'M', 'A', 1.1, 'E'), true},     // 1.2 of 10,000 hands
        {item('D', 'M', 'B', 11000, 'D'), false},  // 12,000 hands
        {item('E', 'N', 'C', 0.126, 'C'), true},   // 0.126 of 100 million
        {item('E', 'N', 'A', 1300, 'B'), false},   // 1260 of 10,000
        {item('G', 'P', 'A', 8.9, 'G'), true},     // amplitude 9 %
        {item('F', 'O', 'C', 5, 'G'), true},       // turnover rate 5 %
        {item('H', 'Q', 'A', 1.9, 'H'), true},     // volume ratio 2
        {item('H', 'Q', 'A', 2.1, 'H'), false},
    };
    for (const ConditionCase &c : cases) {
        // A fresh state for each row, so nothing remembered from one evaluation reaches the next.
        ConditionState s;
        const ConditionResult r = evaluateCondition(c.c, s, in);
        // Missing input gives met = false as well, so without this check the rows expected false
        // could pass for the wrong reason.
        EXPECT_TRUE(r.known) << c.c.ItemKind << c.c.Target;
        EXPECT_EQ(r.met, c.met) << c.c.ItemKind << c.c.Target << " " << c.c.Value1;
    }
}

TEST(ComboConditions, AveragePriceRowAndMissingData)
{
    MIRULEV1API::CMIRUMkplMarketDataField q = quote();   // average 12.6 M / 1.2 M = 10.5
    q.LastPrice = 10.71;                                   // 2 % above
    EvalInput in;
    in.quote = &q;
    ConditionState s;
    // 10.71 / 10.5 is 1.02, so the 2 % distance lies between the thresholds 1.9 and 2.1.
    EXPECT_TRUE(evaluateCondition(item('B', 'F', 'I', 1.9, 'G'), s, in).met);
    EXPECT_FALSE(evaluateCondition(item('B', 'F', 'I', 2.1, 'G'), s, in).met);
    EXPECT_FALSE(evaluateCondition(item('B', 'F', 'J', 1, 'G'), s, in).met);

    // No figures, no quote: not known, not met.
    EXPECT_FALSE(evaluateCondition(item('F', 'O', 'A', 1, 'G'), s, in).known);
    EXPECT_FALSE(evaluateCondition(item('H', 'Q', 'A', 1, 'H'), s, in).known);
    EvalInput none;
    const ConditionResult r = evaluateCondition(item('A', 'F', 'A', 1, 'A'), s, none);
    EXPECT_FALSE(r.known);
    EXPECT_FALSE(r.met);
}

TEST(ComboConditions, TradingMinutesLeaveTheLunchBreakOut)
{
    // Before the open the result is 1, not 0, so a volume can be divided by it.
    EXPECT_EQ(tradingMinutes("09:25:00"), 1);
    EXPECT_EQ(tradingMinutes("09:31:00"), 1);
    EXPECT_EQ(tradingMinutes("11:30:00"), 120);
    EXPECT_EQ(tradingMinutes("12:15:00"), 120);
    // 120 minutes of the morning plus 60 since 13:00; after the close the count stays at 240.
    EXPECT_EQ(tradingMinutes("14:00:00"), 180);
    EXPECT_EQ(tradingMinutes("15:10:00"), 240);
}

// Indicator values by indicator, for the lookups.
struct Values
{
    std::map<CompCondSubIndexField, IndexValue> map;
    // Static with an untyped context, so it can be passed as a plain function pointer beside the
    // Values object it reads. The result points into the map and stays valid until that entry is
    // erased; null means no value is there.
    static const IndexValue *find(const void *ctx, const CompCondSubIndexField &f)
    {
        const auto &m = static_cast<const Values *>(ctx)->map;
        auto it = m.find(f);
        return it == m.end() ? nullptr : &it->second;
    }
};

TEST(ComboConditions, IndicatorRowsNeedTheirSubscriptionsAndReadTheValues)
{
    CombCondConditionField m = item('M', 'F', 'c', 2, 'G', 'H');
    m.CompareRef = 'D';               // MA20
    m.AdjustType = '1';
    // Compares two averages: TargetDays gives the first, 5, and IndexParam1 the second, 10, so
    // this row needs two subscriptions.
    CombCondConditionField n = item('N', 'U', 'd', 0, 'G', 'I');
    n.TargetDays = 5;
    n.CompareRef = 'A';
    n.IndexParam1 = 10;
    n.AdjustType = '2';               // a week line stays unadjusted
    CombCondConditionField macd = item('O', 'V', 'f', 0, '0', 'B');
    macd.CompareRef = 'I';
    macd.IndexParam1 = 12;
    macd.IndexParam2 = 26;
    macd.IndexParam3 = 9;
    CombCondConditionField kdj = item('P', 'W', '0', 0, '0', 'C');
    kdj.CompareRef = 'J';
    kdj.IndexParam1 = 9;
    kdj.IndexParam2 = 3;
    kdj.IndexParam3 = 3;

    const auto mi = requiredIndexes(m);
    ASSERT_EQ(mi.size(), 1u);
    EXPECT_EQ(mi[0].Period, 'H');
    EXPECT_EQ(mi[0].AdjustType, '1');
    EXPECT_EQ(mi[0].Indicator, 'A');
    EXPECT_EQ(mi[0].Param1, 20);
    const auto ni = requiredIndexes(n);
    // The target's line comes first and the line it is compared with second; the values stored
    // further down rely on this order.
    ASSERT_EQ(ni.size(), 2u);
    EXPECT_EQ(ni[0].AdjustType, '0');
    EXPECT_EQ(ni[0].Param1, 5);
    EXPECT_EQ(ni[1].Param1, 10);
    EXPECT_EQ(requiredIndexes(macd)[0].Indicator, 'B');
    EXPECT_EQ(requiredIndexes(kdj)[0].Param3, 3);
    EXPECT_TRUE(requiredIndexes(item('A', 'F', 'A', 1, 'A')).empty());
    EXPECT_EQ(requiredFigures(item('F', 'O', 'A', 1, 'G')), MYCOMBOENGINEAPI::CCRTI_CirculationStock);
    EXPECT_EQ(requiredFigures(item('H', 'Q', 'A', 1, 'H')), MYCOMBOENGINEAPI::CCRTI_AvgVolumeLast5Days);

    Values v;
    const MIRULEV1API::CMIRUMkplMarketDataField q = quote();   // last 10.5
    EvalInput in;
    in.quote = &q;
    in.index = &Values::find;
    in.indexCtx = &v;
    ConditionState s;
    EXPECT_FALSE(evaluateCondition(m, s, in).known) << "no value yet";

    IndexValue ma20;
    ma20.valid = true;
    ma20.ma = 10.2;                   // 10.5 > 10.2 * 1.02 = 10.404
    // Values are stored under the keys from requiredIndexes, so a row is met only if
    // evaluateCondition looks them up under the very same fields.
    v.map[mi[0]] = ma20;
    EXPECT_TRUE(evaluateCondition(m, s, in).met);
    v.map[mi[0]].ma = 10.3;           // 10.506
    EXPECT_FALSE(evaluateCondition(m, s, in).met);

    IndexValue ma5, ma10;
    ma5.valid = ma10.valid = true;
    ma5.ma = 9.9;
    ma10.ma = 10.0;
    v.map[ni[0]] = ma5;
    v.map[ni[1]] = ma10;
    EXPECT_TRUE(evaluateCondition(n, s, in).met);     // MA5 below MA10

    IndexValue cross;
    cross.valid = true;
    // The histogram goes from -0.02 to 0.04, a cross upwards, with dif 0.1 and dea 0.08 both above
    // zero.
    cross.prevMacd = -0.02;
    cross.macd = 0.04;
    cross.dif = 0.1;
    cross.dea = 0.08;
    v.map[requiredIndexes(macd)[0]] = cross;
    EXPECT_TRUE(evaluateCondition(macd, s, in).met);  // golden cross above zero
    v.map[requiredIndexes(macd)[0]].dea = -0.01;
    EXPECT_FALSE(evaluateCondition(macd, s, in).met); // not above the axis
    // With 'e' the cross counts although dea is below zero. The value is still found, so Compare
    // is no part of the subscription.
    macd.Compare = 'e';
    EXPECT_TRUE(evaluateCondition(macd, s, in).met);

    IndexValue k;
    k.valid = true;
    // K falls from 60, above D at 55, to 50, below D at 52. 'J' asks for this downward cross; 'I'
    // is not met by it.
    k.prevK = 60;
    k.prevD = 55;
    k.k = 50;
    k.d = 52;
    v.map[requiredIndexes(kdj)[0]] = k;
    EXPECT_TRUE(evaluateCondition(kdj, s, in).met);   // dead cross
    kdj.CompareRef = 'I';
    EXPECT_FALSE(evaluateCondition(kdj, s, in).met);
}

// Feeds last prices to one price condition; the results in order.
std::vector<bool> run(CombCondConditionField c, std::vector<double> prices)
{
    // EvalInput points at this quote, so changing LastPrice in the loop is enough for the next
    // evaluation to see it.
    MIRULEV1API::CMIRUMkplMarketDataField q = quote();
    EvalInput in;
    in.quote = &q;
    // One state for the whole series: the crossing and the high or low are remembered in it from
    // price to price.
    ConditionState s;
    std::vector<bool> out;
    for (double p : prices) {
        q.LastPrice = p;
        out.push_back(evaluateCondition(c, s, in).met);
    }
    return out;
}

TEST(ComboConditions, PriceRowsFollowCrossingsAndTurns)
{
    CombCondConditionField up = item('U', 'a', '1', 10.5, 'A');
    EXPECT_EQ(run(up, {10.6, 10.7}), (std::vector<bool>{false, false})) << "no crossing from above";
    // Reaching 10.5 exactly already counts as the crossing; the row stays met at 10.6 and drops at
    // 10.4.
    EXPECT_EQ(run(up, {10.4, 10.5, 10.6, 10.4}), (std::vector<bool>{false, true, true, false}));
    up.Value1 = 5;
    up.Unit1 = 'G';                   // 5 % over the previous close 10.0
    EXPECT_EQ(run(up, {10.4, 10.51}), (std::vector<bool>{false, true}));

    CombCondConditionField down = item('V', 'b', '2', 10.0, 'A');
    EXPECT_EQ(run(down, {10.2, 9.9, 9.8}), (std::vector<bool>{false, true, true}));

    CombCondConditionField rebound = item('W', 'c', '2', 10.0, 'A');
    rebound.CompareRef = 'M';
    rebound.Value2 = 0.3;
    rebound.Unit2 = 'A';
    // The fall through 10.0 at 9.9 arms the row, and the low reaches 9.6. The rebound must be 0.3
    // from there: 9.8 is only 0.2 up, the second 9.9 is enough.
    EXPECT_EQ(run(rebound, {10.2, 9.9, 9.6, 9.8, 9.9}), (std::vector<bool>{false, false, false, false, true}));

    CombCondConditionField pullback = item('X', 'd', '1', 10.0, 'A');
    pullback.CompareRef = 'N';
    pullback.Value2 = 2;
    pullback.Unit2 = 'G';             // 2 % of the high
    // 10.1 crosses the level and the high becomes 10.5, so 2 % back is 10.5 * 0.98 = 10.29. 10.3
    // is still above that, 10.28 is below.
    EXPECT_EQ(run(pullback, {9.8, 10.1, 10.5, 10.3, 10.28}), (std::vector<bool>{false, false, false, false, true}));
}

} // namespace
