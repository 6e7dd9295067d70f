// Order placement of a running TWAP strategy, stepped by hand on a fake
// clock: the plan, due times with the midday break, volumes with the
// carried-over offset, splits, prices, auto-cancel and the additional run.

#include "pace_fixture.h"

using namespace pacetest;

namespace {

// Reduces the placed orders to their times, so that a whole plan is compared as one list and a
// failure prints the full sequence instead of one wrong entry.
std::vector<std::string> timesOf(const std::vector<PaceTest::Placed> &placed)
{
    std::vector<std::string> out;
    for (const auto &p : placed)
        out.push_back(p.time);
    return out;
}

// Each case starts a task, steps the clock past the end of its slice and compares the times at
// which orders went out. The gap is the trading time left, from the later of slice start and task
// start, divided by the number of orders (total over volume per order); the last case fixes the
// gap instead.
TEST_F(PaceTest, OrdersFallDueEvenlyAndSkipTheMiddayBreak)
{
    struct Case
    {
        const char *name;
        SliceSpec slice;
        int64_t startAt;
        int stepSeconds;
        std::vector<std::string> times;
    };
    const Case cases[] = {
        {"ten orders in ten minutes",
         {at(10, 0, 0), at(10, 10, 0), 1000},
         at(10, 0, 0),
         10,
         {"10:00:00", "10:01:00", "10:02:00", "10:03:00", "10:04:00", "10:05:00", "10:06:00", "10:07:00", "10:08:00",
          "10:09:00"}},
        {"across the break",
         {at(11, 0, 0), at(14, 0, 0), 900},
         at(11, 0, 0),
         10,
         {"11:00:00", "11:10:00", "11:20:00", "13:00:00", "13:10:00", "13:20:00", "13:30:00", "13:40:00",
          "13:50:00"}},
        {"started in the break",
         {at(12, 0, 0), at(14, 0, 0), 600},
         at(12, 0, 0),
         10,
         {"13:00:00", "13:10:00", "13:20:00", "13:30:00", "13:40:00", "13:50:00"}},
        {"started inside the slice",
         {at(10, 0, 0), at(11, 0, 0), 1000},
         at(10, 15, 0),
         10,
         {"10:15:00", "10:19:30", "10:24:00", "10:28:30", "10:33:00", "10:37:30", "10:42:00", "10:46:30",
          "10:51:00", "10:55:30"}},
        {"every 30 seconds",
         {at(10, 0, 0), at(10, 3, 0), 600, 100, 1, 0, 10, 1, 30},
         at(10, 0, 0),
         10,
         {"10:00:00", "10:00:30", "10:01:00", "10:01:30", "10:02:00", "10:02:30"}},
    };
    int id = 0;
    for (const Case &c : cases) {
        // The trace is needed because the cases share one test body: without it a failure would
        // not tell which plan it came from.
        SCOPED_TRACE(c.name);
        spi.clear();
        clock.set(c.startAt);
        // A new id per case gives it a task of its own on the shared engine; the finished task of
        // the case before stays as it is.
        auto s = addTask(++id, {c.slice});
        runByHand(s);
        // The 30 seconds past the end give the task ticks in which to notice that its slice is
        // over. The step must divide the expected due times, since an order can only go out on a
        // tick: 270 seconds is still a multiple of 10.
        const auto placed = stepUntil(s, c.slice.end + 30 * lanengine::kTicksPerSecond, c.stepSeconds);
        EXPECT_EQ(timesOf(placed), c.times);
        EXPECT_EQ(engine->GetStrategyStatus(id), -2);
        EXPECT_EQ(s->CurSlice(), -1);
        EXPECT_TRUE(spi.hasLog(",当前时间片1结束,剩余偏移量0")) << "no slice to switch to";
    }
}

TEST_F(PaceTest, TheTaskLogTellsOfTheMiddayBreak)
{
    // Counts matching log lines, because hasLog cannot tell a message written once from one
    // repeated on each tick. The comparison is a bool and adds 0 or 1.
    const auto count = [&](const std::string &text) {
        int n = 0;
        for (const std::string &l : spi.logs())
            n += l.find(text) != std::string::npos;
        return n;
    };
    // Started in the break for 20 minutes of trading: it says once that it
    // waits for the afternoon session, and trades from 13:00.
    clock.set(at(12, 0, 0));
    // With a fixed gap of 60 seconds the ten orders run from 13:00:00 to 13:09:00, so they all fit
    // into the window after the break.
    auto s = addTask(1, {{at(12, 0, 0), at(13, 20, 1), 1000, 100, 1, 0, 10, 1, 60}});
    runByHand(s);
    EXPECT_TRUE(stepUntil(s, at(12, 59, 59), 10).empty());
    const std::string wait = "[TWAP策略1]SH600000,午间休市,等待13:00:00开市后报单";
    EXPECT_EQ(count(wait), 1);
    const auto placed = stepUntil(s, at(13, 25, 0), 10);
    ASSERT_EQ(placed.size(), 10u);
    EXPECT_EQ(placed.front().time, "13:00:00");
    EXPECT_EQ(count(wait), 1);
    EXPECT_EQ(engine->GetStrategyStatus(1), -2);

    // Orders held back by the price bounds into the break, and the window
    // ends within it: it has no session time left at 11:30, so it ends
    // then, saying why in the log and in a box that shows the whole text.
    spi.clear();
    clock.set(at(11, 20, 0));
    auto t = addTask(2, {{at(11, 0, 0), at(12, 0, 0), 1000, 100, 1, 0, 10, 1, 60}});
    auto slices = engine->GetStrategySlices(2);
    // Slices are changed on a copy and handed back with SetSlices; this happens before the task is
    // started, so the start already sees the bound.
    slices[0].UpperPrice = 10.50;
    engine->SetSlices(2, slices);
    runByHand(t);
    // Five orders, at 11:20 to 11:24, go out while the quote is still inside the bound. Stopping
    // one second before 11:25 leaves the sixth for the new quote.
    EXPECT_EQ(stepUntil(t, at(11, 24, 59), 10).size(), 5u);
    // A last price of 10.80 is above the upper bound of 10.50, so the remaining orders are held
    // back until the break begins.
    spi.setQuote("600000_1", quoteOf("600000", '1', 10.80, 10.79, 10.81, 11.00, 9.00));
    EXPECT_TRUE(stepUntil(t, at(12, 0, 30), 10).empty());
    // Stepping was asked to go on to 12:00:30, so a clock that stands at 11:30:00 shows that the
    // task ended at the start of the break and not at the end of its slice.
    EXPECT_EQ(clock.now(), at(11, 30, 0));
    const std::string end = "[TWAP策略2]SH600000,午间休市,委托时段内已无交易时间(09:30-11:30,13:00-15:00),"
                            "余下数量不报单,策略结束";
    EXPECT_EQ(count(end), 1);
    EXPECT_EQ(count("[TWAP策略2]SH600000,午间休市,等待13:00:00开市后报单"), 0) << "no wait it cannot keep";
    EXPECT_EQ(spi.boxes(), (std::vector<std::string>{end}));
    EXPECT_EQ(engine->GetStrategyStatus(2), -2);
}

TEST_F(PaceTest, APlanStartedBeforeItsSliceWaitsForTheSliceStart)
{
    clock.set(at(9, 50, 0));
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    runByHand(s);
    // The base for the due times is the slice start and not the time of the start call; otherwise
    // the first order would go out ten minutes early, at 9:50.
    EXPECT_EQ(s->NextOrderBase(), at(10, 0, 0));
    EXPECT_EQ(s->CurSlice(), 0);
    EXPECT_TRUE(stepUntil(s, at(9, 59, 59), 10).empty());
}

TEST_F(PaceTest, SlicesSwitchInTurnAndTheLastOneFinishes)
{
    // Each slice plans 200 / 100 = 2 orders in 60 seconds, 30 seconds apart. The four minutes
    // between the slices must stay without orders.
    auto s = addTask(1, {{at(10, 0, 0), at(10, 1, 0), 200}, {at(10, 5, 0), at(10, 6, 0), 200}});
    runByHand(s);
    const auto placed = stepUntil(s, at(10, 7, 0), 5);
    EXPECT_EQ(timesOf(placed), (std::vector<std::string>{"10:00:00", "10:00:30", "10:05:00", "10:05:30"}));
    // The callback carries the zero-based index of the slice switched to, while the log texts
    // below count slices from 1. The end of the last slice brings no further callback.
    EXPECT_EQ(spi.sliceChanges(), (std::vector<int>{1}));
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000,当前时间片1结束,准备切换至时间片2剩余偏移量0"));
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000,当前时间片2结束,剩余偏移量0"));
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000第0次停止:时间片结束，策略结束时间10:06:00"));
    EXPECT_EQ(engine->GetStrategyStatus(1), -2);
}

TEST_F(PaceTest, TheLastOrderTakesTheRemainderAndTheOffsetGoesOutInWholeLots)
{
    // 1050 in orders of 100 makes ten steps, not eleven: the odd 50 is added to the tenth, which
    // becomes 150, instead of going out as an order below the minimum.
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1050}});
    runByHand(s);
    auto placed = stepUntil(s, at(10, 9, 30), 30);
    ASSERT_EQ(placed.size(), 10u);
    EXPECT_EQ(placed.front().volume, 100);
    EXPECT_EQ(placed.back().volume, 150);

    engine->SetStrategyStatus(1, -3);
    clock.set(at(10, 0, 0));
    auto t = addTask(2, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    runByHand(t);
    // 250 owed on top of the regular 100: the two whole lots are added, giving 300, and the 50
    // that do not fill a lot stay in the offset.
    t->SetOffsetNumber(250);
    int volume = 0;
    ASSERT_TRUE(t->NextOrderVolume(volume));
    EXPECT_EQ(volume, 300);
    EXPECT_EQ(t->OffsetNumber(), 50);
    // NextOrderVolume itself takes from the offset what it hands out, so a second call stands for
    // the next step and not for a repeat of the first.
    ASSERT_TRUE(t->NextOrderVolume(volume));
    EXPECT_EQ(volume, 100) << "50 is below the minimum volume";
    EXPECT_EQ(t->OffsetNumber(), 50);
}

TEST_F(PaceTest, AnOrderAboveTheLargestVolumeIsSplit)
{
    spi.setSecInfo("600000_1", shareInfo(1000));
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 5000, 500}});
    runByHand(s);
    // The step's own 500 and the 2000 owed make 2500. With at most 1000 per order this has to go
    // out as 1000, 1000 and 500 within a single tick.
    s->SetOffsetNumber(2000);
    s->OrderTick();
    const auto orders = spi.orders();
    // An ASSERT, since the loop below indexes three elements and would read past the end of a
    // shorter list.
    ASSERT_EQ(orders.size(), 3u);
    const int volumes[] = {1000, 1000, 500};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(orders[i].Volume, volumes[i]);
        EXPECT_DOUBLE_EQ(orders[i].LimitPrice, 10.01);
        EXPECT_STREQ(orders[i].StrategyTag, "1");
        EXPECT_EQ(orders[i].SliceIndex, 0);
        EXPECT_EQ(orders[i].StrategyType, 1);
        EXPECT_EQ(orders[i].PriceType, 1);
        EXPECT_EQ(orders[i].Direction, '0');
        EXPECT_STREQ(orders[i].MarketSnapshot.SecurityID, "600000");
    }
    // The three parts count as one step of the plan. Counting them separately would use up later
    // steps and leave their volume unplaced.
    EXPECT_EQ(engine->GetStrategySlices(1)[0].NextOrderNo, 2);
}

// A step that fails to get a price is still used up: its volume moves to the offset, to be added
// to a later order, and the plan keeps its times.
TEST_F(PaceTest, AStepThatCannotBePricedOwesItsVolume)
{
    // Type 12 takes its price from OrderPrice, which is left at zero here, so no step can be
    // priced.
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000, 100, 12}});   // limit price 0
    runByHand(s);
    s->OrderTick();
    clock.set(at(10, 1, 0));
    s->OrderTick();
    EXPECT_EQ(spi.orderCount(), 0u);
    // Two steps of 100 were due, at 10:00 and 10:01. Both are owed, and the step number has moved
    // from 1 to 3.
    EXPECT_EQ(s->OffsetNumber(), 200);
    EXPECT_EQ(engine->GetStrategySlices(1)[0].NextOrderNo, 3);
    int zeroLines = 0;
    for (const std::string &l : spi.logs())
        zeroLines += l.find(",限价单报单价格为零不报单,0.000") != std::string::npos;
    EXPECT_EQ(zeroLines, 1) << "an equal refusal is logged once";
}

// InitParams is called directly, because these plans must be turned down before anything runs. A
// refusal returns false, opens a message box and writes a log line; the two texts can differ, so
// both are compared.
TEST_F(PaceTest, StartChecksRefuseImpossiblePlans)
{
    struct Case
    {
        const char *name;
        SliceSpec slice;
        int maxPerOrder;
        const char *box;
        const char *log;
    };
    const Case cases[] = {
        {"total below the minimum", {at(10, 0, 0), at(10, 10, 0), 50, 50}, 1000000,
         ",时间片1\n总量50设置错误", ",时间片总量设置错误,不可启动,50"},
        {"per order above the largest", {at(10, 0, 0), at(10, 10, 0), 5000, 2000}, 1000,
         ",时间片1\n每笔量2000设置错误", ",时间片每笔委托数量(2000)错误,不可启动,"},
        {"more than five a second", {at(9, 50, 0), at(10, 6, 40), 600000, 100}, 1000000,
         ",时间片1\n每秒下单数超过5笔\n请重新设置参数!", ",时间片下单频率超过5笔每秒,100,600000,0.167"},
        {"interval below three seconds", {at(10, 0, 0), at(10, 10, 0), 1000, 100, 1, 0, 10, 1, 2}, 1000000,
         ",时间间隔值无效，要求大于等于3秒", ",时间间隔值无效，要求大于等于3秒"},
        {"calculation refused", {at(10, 0, 0), at(10, 10, 0), 1000, 0}, 1000000, ",每笔数量值无效",
         ",每笔数量值无效"},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        spi.clear();
        // The largest volume per order comes from the security info, so it has to be set before
        // InitParams checks the plan against it.
        spi.setSecInfo("600000_1", shareInfo(c.maxPerOrder));
        auto s = addTask(++id, {c.slice});
        EXPECT_FALSE(s->InitParams());
        // Calling back() on an empty list is undefined, so the test stops here if no box was
        // shown.
        ASSERT_FALSE(spi.boxes().empty());
        // Each box names its task, as the log line does.
        const std::string task = std::string("[TWAP策略") + std::to_string(id) + "]SH600000";
        EXPECT_EQ(spi.boxes().back(), task + c.box);
        EXPECT_TRUE(spi.hasLog(task + c.log));
    }
    // The same five-a-second plan is fine for a slice later in the day.
    spi.setSecInfo("600000_1", shareInfo());
    // Again 6000 orders in 1000 seconds; only the start differs, so the refusal above depends on
    // the time of day and not on the rate alone.
    auto later = addTask(++id, {{at(13, 0, 0), at(13, 16, 40), 600000, 100}});
    EXPECT_TRUE(later->InitParams());
    auto three = addTask(++id, {{at(10, 0, 0), at(10, 10, 0), 1000, 100, 1, 0, 10, 1, 3}});
    EXPECT_TRUE(three->InitParams());
}

// Each case gives a price type, an optional own price, a float and a quote. The expected result is
// either a price, after float and limits, or a refusal. Float mode 0 counts in ticks and mode 1 in
// percent.
TEST_F(PaceTest, OrderPricesByTypeFloatAndLimits)
{
    struct Case
    {
        const char *name;
        int priceType;
        double orderPrice;
        int floatMode;
        double floatValue;
        Quote quote;
        bool ok;
        double price;
    };
    const Quote normal = quoteOf("600000", '1', 10.00, 9.99, 10.01, 11.00, 9.00);
    const Case cases[] = {
        {"last", 0, 0, 0, 0, normal, true, 10.00},
        {"bid 1 with two ticks", 2, 0, 0, 2, normal, true, 10.01},
        {"ask 1 half a percent", 1, 0, 1, 0.5, normal, true, 10.06},
        {"limit price never floats", 12, 12.34, 0, 5, quoteOf("600000", '1', 12.00, 11.99, 12.01, 13.2, 10.8), true,
         12.34},
        {"market buy without price: upper limit", 3, 0, 0, 0, normal, true, 11.00},
        {"market with protective price", 3, 10.50, 0, 5, normal, true, 10.50},
        {"float over the upper limit", 1, 0, 0, 200, normal, true, 11.00},
        {"last only, type 0", 0, 0, 0, 0, quoteOf("600000", '1', 10.00, 0, 0, 11.00, 9.00), true, 10.00},
        {"no last, ask 1", 1, 0, 0, 0, quoteOf("600000", '1', 0, 0, 10.01, 11.00, 9.00), true, 10.01},
        {"no last, type 0", 0, 0, 0, 0, quoteOf("600000", '1', 0, 0, 10.01, 11.00, 9.00), false, 0},
        {"bid 2 absent", 5, 0, 0, 0, normal, false, 0},
        {"no quote yet", 0, 0, 0, 0, Quote{}, false, 0},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SliceSpec spec{at(10, 0, 0), at(10, 10, 0), 1000, 100, c.priceType};
        // A task remembers its last good price between calls, so each case gets its own task and
        // cannot be helped by the quote of an earlier one.
        auto s = addTask(++id, {spec});
        auto slices = engine->GetStrategySlices(id);
        slices[0].OrderPrice = c.orderPrice;
        slices[0].FloatMode = c.floatMode;
        slices[0].FloatValue = c.floatValue;
        engine->SetSlices(id, slices);
        runByHand(s);
        double price = 0;
        EXPECT_EQ(s->CalcOrderPrice(c.quote, &price), c.ok);
        // The price is compared only on success; after a refusal the output value carries no
        // meaning.
        if (c.ok) {
            EXPECT_NEAR(price, c.price, 1e-9);
        }
    }
    EXPECT_TRUE(spi.hasLog(",拟委托价格12.010大于涨停价11.000,使用涨停价报单"));
    EXPECT_TRUE(spi.hasLog(",暂无行情数据,等待中"));
}

TEST_F(PaceTest, ASuspectQuoteIsPricedWithTheLastGoodPriceNearTheEndOrAfterThreeInARow)
{
    const Quote good = quoteOf("600000", '1', 10.02, 10.01, 10.03, 11.00, 9.00);
    const Quote suspect = quoteOf("600000", '1', 10.00, 0, 0, 11.00, 9.00);
    // Ten orders planned: far from the end, only the third suspect quote in a row passes.
    auto far = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    runByHand(far);
    double price = 0;
    ASSERT_TRUE(far->CalcOrderPrice(good, &price));   // 10.03, and the run of suspects starts again
    EXPECT_FALSE(far->CalcOrderPrice(suspect, &price));
    EXPECT_FALSE(far->CalcOrderPrice(suspect, &price));
    // The third in a row is accepted, but with the remembered 10.03 of the good quote and not with
    // the 10.00 that the suspect quote shows as its last price.
    EXPECT_TRUE(far->CalcOrderPrice(suspect, &price));
    EXPECT_DOUBLE_EQ(price, 10.03);
    EXPECT_TRUE(spi.hasLog(",行情数据有误,下一笔再报单,9.000,0.000,10.000,0.000,11.000"));
    EXPECT_TRUE(spi.hasLog(",最新行情有误,距离结束不到5笔或连续3次异常,采用上次合理价10.030报单;行情:9.000,0.000,"
                           "10.000,0.000,11.000;3,1"));
    // Six orders planned: five or fewer after the current one, the first suspect passes.
    auto near = addTask(2, {{at(10, 0, 0), at(10, 10, 0), 600}});
    runByHand(near);
    ASSERT_TRUE(near->CalcOrderPrice(good, &price));
    EXPECT_TRUE(near->CalcOrderPrice(suspect, &price));
    EXPECT_DOUBLE_EQ(price, 10.03);
}

// The same quote, standing at its lower limit of 9.00, is refused and then accepted; between the
// two only the price-limit flag of the security changes. The refusal to buy also shows that 'i'
// counts as a buy under API type 2.
TEST_F(PaceTest, LimitUpAndDownRulesApplyOnlyWithPriceLimits)
{
    engine->SetApiType(2);
    const Quote limitDown = quoteOf("600000", '1', 9.00, 9.00, 9.01, 11.00, 9.00);
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}}, 'i');
    auto slices = engine->GetStrategySlices(1);
    slices[0].NoBuyAtLimitDown = 1;
    engine->SetSlices(1, slices);
    runByHand(s);
    double price = 0;
    EXPECT_FALSE(s->CalcOrderPrice(limitDown, &price));
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000,已启用跌停不买,不报单,9.000"));

    auto info = shareInfo();
    info.PriceLimitFlag = 0;
    spi.setSecInfo("600000_1", info);
    // InitParams runs again so that the task works with the changed security info. With the flag
    // at 0 the limit-down rule no longer applies and the order is priced at ask 1, 9.01.
    ASSERT_TRUE(s->InitParams());
    EXPECT_TRUE(s->CalcOrderPrice(limitDown, &price));
    EXPECT_DOUBLE_EQ(price, 9.01);
}

TEST_F(PaceTest, PriceFloats)
{
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    runByHand(s);
    EXPECT_NEAR(s->FloatPrice(1, 0.5, 10.00), 10.05, 1e-9);
    EXPECT_NEAR(s->FloatPrice(1, -0.5, 10.00), 9.95, 1e-9);
    EXPECT_NEAR(s->FloatPrice(0, 2, 10.00), 10.02, 1e-9);
    // Without a tick the percent float rounds to the security's decimals.
    s->SetPriceTick(0.0);
    // A third of a percent on 10.00 is 10.0333, rounded to two decimals. The tick of zero must not
    // be used as a divisor or a step here.
    EXPECT_NEAR(s->FloatPrice(1, 1.0 / 3.0, 10.00), 10.03, 1e-9);
    s->SetPriceTick(0.01);
    engine->SetApiType(2);
    EXPECT_NEAR(s->FloatPrice(0, 2, 10.00), 10.02, 1e-9);
    // Under API type 3 neither float mode moves the price. The type is a setting of the shared
    // engine, so it is put back to 1 before the next task is made.
    engine->SetApiType(3);
    EXPECT_NEAR(s->FloatPrice(0, 2, 10.00), 10.00, 1e-9);
    EXPECT_NEAR(s->FloatPrice(1, 0.5, 10.00), 10.00, 1e-9);
    engine->SetApiType(1);

    // A Hong Kong connect code steps through its tick bands.
    spi.setSecInfo("00001_2", shareInfo());
    auto hk = addTask(2, {{at(10, 0, 0), at(10, 10, 0), 1000}}, '0', "SZH00001");
    ASSERT_TRUE(hk->InitParams());
    MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField low{}, high{};
    low.PriceLower = 0.01;
    low.PriceUpper = 0.25;
    low.PriceTick = 0.001;
    high.PriceLower = 0.25;
    high.PriceUpper = 0.50;
    high.PriceTick = 0.005;
    // The two bands meet at 0.25: below it a step is 0.001, from it upwards 0.005. The tick is
    // looked up anew for each step, so one float can use both.
    spi.setBands({low, high});
    EXPECT_NEAR(hk->FloatPrice(0, 2, 0.248), 0.250, 1e-9);
    // 0.249 goes to 0.250 with the small tick, then to 0.255 and 0.260 with the large one. Three
    // steps of the starting band's tick would end at 0.252.
    EXPECT_NEAR(hk->FloatPrice(0, 3, 0.249), 0.260, 1e-9) << "the second step is the next band's";
    // On the shared edge the direction decides: a step down from 0.25 takes the lower band's
    // 0.001, while a step up takes 0.005.
    EXPECT_NEAR(hk->FloatPrice(0, -1, 0.25), 0.249, 1e-9);
    // The first step reaches 0.50, the upper end of the last band. No band gives a tick for going
    // higher, so the other two steps are dropped.
    EXPECT_NEAR(hk->FloatPrice(0, 3, 0.495), 0.5, 1e-9) << "stepping stops outside every band";
}

TEST_F(PaceTest, BoundsRefuseOnceUntilAPriceSucceeds)
{
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    auto slices = engine->GetStrategySlices(1);
    slices[0].LowerPrice = 10.00;
    engine->SetSlices(1, slices);
    runByHand(s);
    // This price lies 0.0000005 under the bound of 10.00 and still passes: the comparison has a
    // small tolerance, so that rounding in a price does not block orders.
    EXPECT_TRUE(s->IsPriceWithinBounds(quoteOf("600000", '1', 9.9999995, 9.99, 10.01, 11, 9)));
    const Quote low = quoteOf("600000", '1', 9.99, 9.98, 10.00, 11, 9);
    EXPECT_FALSE(s->IsPriceWithinBounds(low));
    // Called twice with the same quote: both calls refuse, yet the log gets one line. Without this
    // a held-back task would fill the log on each tick.
    EXPECT_FALSE(s->IsPriceWithinBounds(low));
    int lines = 0;
    for (const std::string &l : spi.logs())
        lines += l.find(",行情最新价9.990低于下限价格10.000,不报单") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// ---------------------------------------------------------------- auto-cancel

TEST_F(PaceTest, OldOrdersAreCancelledOnceUnlessTheySitAtTheWantedPrice)
{
    // Price type 3 is a market order and the last field is the cancel time of 10 seconds. Age
    // alone decides here: at 10:00:10 the order stays, at 10:00:11 it goes.
    auto market = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000, 100, 3, 0, 10}});
    runByHand(market);
    openOrder(1, 1, 0, 0, 100, 11.00);
    clock.set(at(10, 0, 10));
    market->AutoCancelTick();
    EXPECT_TRUE(spi.cancelRequests().empty()) << "exactly the cancel time is not older";
    clock.set(at(10, 0, 11));
    market->AutoCancelTick();
    // The order is still open at the second tick, because no return for the cancel has arrived.
    // The task has to remember its request, or it would send a new one each tick.
    market->AutoCancelTick();
    auto cancels = spi.cancelRequests();
    ASSERT_EQ(cancels.size(), 1u) << "a cancel is requested once";
    EXPECT_EQ(cancels[0].OrderRef, 1);
    EXPECT_STREQ(cancels[0].OrderSysID, "SYS1");
    EXPECT_STREQ(cancels[0].StrategyTag, "1");
    EXPECT_EQ(cancels[0].StrategyType, 1);

    spi.clear();
    clock.set(at(10, 0, 0));
    // Type 12 with the same cancel time of 10 seconds; the order is then left for five minutes, so
    // age cannot be what spares it.
    auto limit = addTask(2, {{at(10, 0, 0), at(10, 10, 0), 1000, 100, 12, 0, 10}});
    auto slices = engine->GetStrategySlices(2);
    slices[0].OrderPrice = 9.50;
    engine->SetSlices(2, slices);
    runByHand(limit);
    openOrder(2, 2, 0, 0, 100, 9.50);
    clock.set(at(10, 5, 0));
    limit->AutoCancelTick();
    EXPECT_TRUE(spi.cancelRequests().empty()) << "a limit-price order is never auto-cancelled";

    clock.set(at(10, 0, 0));
    auto ask = addTask(3, {{at(10, 0, 0), at(10, 10, 0), 1000, 100, 1, 0, 10}});
    runByHand(ask);
    openOrder(3, 3, 0, 0, 100, 10.01);   // at the wanted price (ask 1)
    openOrder(3, 4, 0, 0, 100, 10.00);
    clock.set(at(10, 1, 0));
    ask->AutoCancelTick();
    // Both orders are 60 seconds old, and the second one, at 10.00, is off the wanted 10.01. It is
    // spared only because the check stops at the first order that sits at the price.
    EXPECT_TRUE(spi.cancelRequests().empty()) << "the rest of the slice waits behind an order at the price";
    // The return reports the order at 10.01 as fully traded, 100 of 100. With it gone, the next
    // tick reaches order 4 and cancels it.
    auto done = orderReturn(3, '4', 100, 100, 0, 10.01);
    engine->OnRtnOrderStock(3, &done);
    ask->AutoCancelTick();
    cancels = spi.cancelRequests();
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].OrderRef, 4);

    spi.clear();
    clock.set(at(10, 0, 0));
    // Only the 2 in the sixth field differs from the market task at the top, whose order was
    // cancelled after 11 seconds; here the order outlives five minutes.
    auto manual = addTask(4, {{at(10, 0, 0), at(10, 10, 0), 1000, 100, 3, 2, 10}});
    runByHand(manual);
    openOrder(4, 5, 0, 0, 100, 11.00);
    clock.set(at(10, 5, 0));
    manual->AutoCancelTick();
    EXPECT_TRUE(spi.cancelRequests().empty()) << "a manual slice keeps its orders";
}

// ---------------------------------------------------------------- the additional run

TEST_F(PaceTest, TheAdditionalRunNeverPlacesMoreThanTheTaskHolds)
{
    // 300 untraded, 500 per order: one order of the 300, then nothing.
    auto s = addTask(1, {{at(9, 30, 0), at(9, 40, 0), 300}});
    auto slices = engine->GetStrategySlices(1);
    slices[0].AddVolumePerOrder = 500;
    slices[0].AddPriceType = 2;
    engine->SetSlices(1, slices);
    engine->SetStrategyAdditional(1, true);
    runByHand(s);
    s->OrderTick();
    // Four more ticks, each after the full wait of 5 seconds, so a second order would have had its
    // chance if the run did not keep to the 300.
    for (int i = 0; i < 4; ++i) {
        clock.advanceSeconds(5);
        s->OrderTick();
    }
    auto orders = spi.orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].Volume, 300);
    // AddPriceType takes the place of the slice's own type: type 2 is bid 1, 9.99, where the slice
    // itself would have used ask 1, 10.01.
    EXPECT_EQ(orders[0].PriceType, 2);
    EXPECT_DOUBLE_EQ(orders[0].LimitPrice, 9.99);

    // 2500 in orders of 1000 with at most 1000 per order, one every 5 s.
    spi.clear();
    spi.setSecInfo("600000_1", shareInfo(1000));
    clock.set(at(10, 0, 0));
    auto t = addTask(2, {{at(9, 30, 0), at(9, 40, 0), 2500}});
    slices = engine->GetStrategySlices(2);
    slices[0].AddVolumePerOrder = 1000;
    engine->SetSlices(2, slices);
    engine->SetStrategyAdditional(2, true);
    runByHand(t);
    t->OrderTick();
    clock.advanceSeconds(1);
    t->OrderTick();
    EXPECT_EQ(spi.orderCount(), 1u) << "the second order waits 5 s";
    // One second and four make 5 since the first order, which is just enough: the wait is over at
    // exactly 5 seconds. The last order takes the remaining 500.
    clock.advanceSeconds(4);
    t->OrderTick();
    clock.advanceSeconds(5);
    t->OrderTick();
    std::vector<int> volumes;
    for (const auto &o : spi.orders())
        volumes.push_back(o.Volume);
    EXPECT_EQ(volumes, (std::vector<int>{1000, 1000, 500}));
}

TEST_F(PaceTest, TheAdditionalRunRefusesNoVolumePerOrderAndLeavesWorkingOrdersAlone)
{
    // AddVolumePerOrder keeps its zero here, and the start is refused. A run with no volume per
    // order could never place what is left.
    auto s = addTask(1, {{at(9, 30, 0), at(9, 40, 0), 1000}});
    engine->SetStrategyAdditional(1, true);
    EXPECT_FALSE(s->InitParams());
    EXPECT_EQ(spi.boxes().back(), "[TWAP策略1]SH600000,一键撤补每笔数量(0)无效，要求大于0");

    // 200 still open on a manual slice: the run places only the other 800.
    auto t = addTask(2, {{at(9, 30, 0), at(9, 40, 0), 1000, 100, 1, 2}});
    // The order must be open before the task starts, because the start works out VolumeToPlace:
    // 1000 less the 200 still working is 800. Placing the full 1000 could trade 1200 in the end.
    openOrder(2, 1, 0, 0, 200, 10.00);
    auto slices = engine->GetStrategySlices(2);
    slices[0].AddVolumePerOrder = 1000;
    engine->SetSlices(2, slices);
    engine->SetStrategyAdditional(2, true);
    runByHand(t);
    EXPECT_EQ(engine->GetStrategySlices(2)[0].VolumeToPlace, 800);
    t->OrderTick();
    ASSERT_EQ(spi.orderCount(), 1u);
    // The allowed 1000 per order is cut to the 800 left to place.
    EXPECT_EQ(spi.orders()[0].Volume, 800);
}

} // namespace
