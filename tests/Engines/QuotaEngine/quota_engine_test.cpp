// The POV engine on a fake clock and a recording callback: participation in
// a scripted volume series, the per-order bounds, feedback that gives volume
// back, statuses, the additional run, the task file and its worker thread.

#include "TaskEngineFakes.h"
#include "TestSupport.h"

#include "PovStrategy.h"
#include "QuotaEngineApiImpl.h"

#include <dlfcn.h>

#include <iterator>
#include <random>

using namespace enginetest;
using MYQUOTAENGINEAPI::PovSliceField;
using MYQUOTAENGINEAPI::QuotaEngineApiImpl;

namespace {

// The slices of the tests are written as positional lists of these fields, so their order is part
// of every call: {start, end, 5000, 50.0, 300, 1, 1, 5} means half of the market's volume, at most
// 300 an order, price type 1, depth 1 and an order each 5 s. A field inserted in the middle would
// shift those values without an error wherever the types still convert; a new one belongs at the
// end, with a default.
struct PovSpec
{
    int64_t start;
    int64_t end;
    int64_t volume;
    // In percent: at 10.0 a market that trades 4000 more lets the task place 400.
    double ratio = 10.0;
    // 0 sets no largest order, and the start checks do not take it for a largest order that is too
    // small.
    int maxSingle = 0;
    int priceType = 1;
    int depth = 1;
    int interval = 1;
    // Type 1 goes with cancelSeconds and withdraws an order that grows older than that; the
    // restore test passes 0 to have leftover orders withdrawn at the start.
    int cancelType = 2;
    int cancelSeconds = 0;
};

// Fields that PovSpec lacks, such as the price bounds, the protect price and the additional run's
// AddVolumePerOrder, stay zero from the value initialisation. A test that needs one reads the
// slices back with GetStrategySlices, changes them and hands them in again through SetSlices.
PovSliceField povSlice(const PovSpec &p)
{
    PovSliceField s{};
    s.StartTime = p.start;
    s.EndTime = p.end;
    s.SliceVolume = p.volume;
    s.SweepRatio = p.ratio;
    s.MaxSingleVolume = p.maxSingle;
    s.PriceType = p.priceType;
    s.Depth = p.depth;
    s.OrderInterval = p.interval;
    s.CancelType = p.cancelType;
    s.CancelSeconds = p.cancelSeconds;
    s.Direction = '0';
    return s;
}

// Each test gets a new engine at 10:00:00 with one security and a market volume of 1000000. The
// engine is built without its own worker, so market volume turns into orders when the test calls
// StepAll. The order of calls is therefore exact: set the clock and the quote, step, then read
// what the callback recorded.
class QuotaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.set(at(10, 0, 0));
        engine = new QuotaEngineApiImpl(clock.function(), /*ownWorker=*/false);
        engine->RegisterSpi(&spi);
        engine->SetLanguage(0);
        engine->SetApiType(1);
        engine->Init();
        // Security data and quotes are kept under the same key, "600000_1", which OnRtnMarketData
        // also takes. Both are in place before a task is added, because a start checks volumes
        // against the security's smallest order.
        spi.setSecInfo("600000_1", shareInfo());
        setMarket(1000000);
    }
    // The engine holds a pointer to spi, so it is released here, before the fixture's members are
    // destroyed. A test that replaces the engine must leave a live one in the pointer.
    void TearDown() override { engine->Release(); }

    // The volume is the market's cumulative total, not an increase: a step from 1000000 to 1010000
    // is 10000 traded. The book around the last price is fixed, with 3000 at the first ask, one
    // cent up, and 5000 at the second, two cents up. Tests that sweep the book or expect a limit
    // of 10.01, 10.02 or 9.99 depend on these numbers.
    void setMarket(int64_t volume, double last = 10.00)
    {
        Quote q = quoteOf("600000", '1', last, last - 0.01, last + 0.01, 11.00, 9.00, volume);
        q.AskPrice2 = last + 0.02;
        q.AskVolume1 = 3000;
        q.AskVolume2 = 5000;
        spi.setQuote("600000_1", q);
    }
    // The direction goes to the task by its own call; the slices carry '0' from povSlice whatever
    // is passed here.
    void addTask(int id, const std::vector<PovSpec> &slices, char direction = '0')
    {
        engine->AddStrategy(id, "SH600000", "");
        engine->SetStrategyDirection(id, direction);
        std::vector<PovSliceField> records;
        for (const PovSpec &p : slices)
            records.push_back(povSlice(p));
        engine->SetSlices(id, records);
    }
    // Sums what was ordered, whether or not it traded or was cancelled later, over all tasks since
    // the last spi.clear(). A test with several tasks must clear the callback, or stop the other
    // tasks, before it reads this as the figure of one task.
    int64_t placedVolume() const
    {
        int64_t total = 0;
        for (const auto &o : spi.orders())
            total += o.Volume;
        return total;
    }
    // The order's return and, when traded, its trade.
    void answer(int id, size_t orderIndex, int ref, char status, int traded)
    {
        const auto o = spi.orders().at(orderIndex);
        // The order's reference is made known first, with the slice and start count it was placed
        // under, so that the return and the trade below find an order of this run.
        engine->OnOrderSent(id, "1_7_" + std::to_string(ref), o.SliceIndex, o.StartCount);
        // Statuses '5' and '6' end the order, so what did not trade is reported as cancelled: 1000
        // ordered with 400 traded gives 600. With other statuses the cancelled volume is 0 and the
        // rest counts as still working.
        auto r = orderReturn(ref, status, o.Volume, traded, status == '6' || status == '5' ? o.Volume - traded : 0,
                             o.LimitPrice);
        lanengine::putText(r.SInfo, std::to_string(id));
        engine->OnRtnOrderStock(id, &r);
        // The return above already carries the traded volume, and the trade repeats it. The engine
        // has to count the two once, which the total of 5000 in the market share test confirms.
        if (traded > 0) {
            auto t = tradeOf(ref, o.LimitPrice, traded);
            engine->OnRtnTradeStock(id, &t);
        }
    }

    enginetest::ManualClock clock;
    FakePovSpi spi;
    QuotaEngineApiImpl *engine = nullptr;
};

TEST(QuotaEngineLibrary, ExportsItsFactoryAndVersionByPlainNames)
{
    expectStandaloneLibrary(LAN_QUOTA_ENGINE_FILE);
    // RTLD_NOW resolves the library's functions at load time, so an unresolved one fails here with
    // a text from dlerror instead of at a later call. RTLD_LOCAL keeps its symbols from serving
    // libraries loaded afterwards.
    void *lib = dlopen(LAN_QUOTA_ENGINE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    // dlsym returns an untyped address, and nothing checks the signature written in the cast. It
    // has to be changed together with the exported function.
    auto create =
        reinterpret_cast<MYQUOTAENGINEAPI::QuotaEngineApi *(*)()>(dlsym(lib, MYQUOTAENGINEAPI::kCreatePovApiSymbol));
    auto version = reinterpret_cast<const char *(*)()>(dlsym(lib, MYQUOTAENGINEAPI::kGetApiVersionSymbol));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), "PovApi_v1.0.0_20240601");
    MYQUOTAENGINEAPI::QuotaEngineApi *api = create();
    FakePovSpi spi;
    api->RegisterSpi(&spi);
    api->Init();
    EXPECT_EQ(api->GetNextStrategyID(), 1);
    api->Release();
}

// Asking for the next id also uses it up, which is why the expected numbers rise even where
// nothing was added: 1, then 8 after task 7, then 9 although task 3 lies below the counter, then
// 10 after the refused add.
TEST_F(QuotaTest, NextIdIsAboveEveryTaskAdded)
{
    // A task added with its own id (a quick task, a restored one) raises the
    // counter, so the next new task never takes an id already in use.
    EXPECT_EQ(engine->GetNextStrategyID(), 1);
    engine->AddStrategy(7, "SH600000", "");
    EXPECT_EQ(engine->GetNextStrategyID(), 8);
    engine->AddStrategy(3, "SH600000", "");
    EXPECT_EQ(engine->GetNextStrategyID(), 9);
    engine->AddStrategy(7, "SZ000001", "");   // taken: refused, and changes nothing
    EXPECT_EQ(engine->GetNextStrategyID(), 10);
    EXPECT_EQ(engine->GetVecStrategy().size(), 2u);
}

TEST_F(QuotaTest, EachSliceFollowsItsShareOfTheMarketVolume)
{
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 5000}});
    // The clock still stands at 10:00:00 and the market at 1000000. The first row below steps with
    // these same values, and that step fixes the volume from which the share is counted.
    engine->StartStrategy(1);
    ASSERT_EQ(engine->GetStrategyStatus(1), 1);
    // seconds after 10:00:00, the market's cumulative volume, what the task
    // has placed in all (10% of the volume since it began, whole lots, at
    // most the slice's 5000)
    const struct
    {
        int second;
        int64_t market;
        int64_t placed;
    } series[] = {
        {0, 1000000, 0},  {10, 1004000, 400},  {20, 1010000, 1000}, {30, 1010050, 1000},
        {40, 1030000, 3000}, {50, 1200000, 5000}, {60, 1900000, 5000},
    };
    // At +30 s the share of 10050 is 1005, which is 1000 in whole lots and already placed, so no
    // order goes out. At +50 s the share of 200000 would be 20000; the slice's 5000 caps it, and
    // with 3000 placed the order is for 2000. At +60 s the slice is full and the rising market
    // changes nothing.
    for (const auto &step : series) {
        clock.set(at(10, 0, step.second));
        setMarket(step.market);
        engine->StepAll();
        EXPECT_EQ(placedVolume(), step.placed) << "at +" << step.second << " s";
    }
    const auto orders = spi.orders();
    // An assertion that ends the test, because the lines below index the orders and the expected
    // volumes together.
    ASSERT_EQ(orders.size(), 4u);
    const int volumes[] = {400, 600, 2000, 2000};
    for (size_t i = 0; i < orders.size(); ++i) {
        EXPECT_EQ(orders[i].Volume, volumes[i]);
        EXPECT_EQ(orders[i].StrategyType, 2);
        EXPECT_EQ(orders[i].SliceIndex, 0);
        EXPECT_EQ(orders[i].StartCount, 1);
        EXPECT_STREQ(orders[i].StrategyTag, "1P~1") << "the task, its kind and its first fresh run";
        EXPECT_EQ(orders[i].Direction, '0');
    }
    EXPECT_DOUBLE_EQ(orders[0].LimitPrice, 10.01);   // ask 1
    EXPECT_EQ(orders[2].Volume, 2000) << "capped by nothing: the price crosses only ask 1, 3000 shown";
    // Fills reach the task; all traded finishes it.
    for (size_t i = 0; i < orders.size(); ++i)
        answer(1, i, int(i) + 1, '4', orders[i].Volume);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 5000);
    EXPECT_EQ(engine->GetStrategyStatus(1), -2);
    EXPECT_NEAR(engine->GetOneStrategy(1).AvgTradePrice, 10.01, 1e-9);
    EXPECT_EQ(engine->GetStrategySlices(1)[0].TradedVolume, 5000);
}

TEST_F(QuotaTest, OrdersStayWithinTheirBounds)
{
    // At most 300 an order, one order a 5 s interval.
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 5000, 50.0, 300, 1, 1, 5}});
    // The step at 10:00:00 takes 1000000 as the start of the count. After the jump to 1100000 the
    // share of 50000 is far above the slice's 5000, so the largest order and the interval alone
    // decide what goes out. A third order would be due at +11 s, after the loop has ended.
    engine->StartStrategy(1);
    engine->StepAll();
    setMarket(1100000);
    for (int s = 1; s <= 10; ++s) {
        clock.set(at(10, 0, s));
        engine->StepAll();
    }
    std::vector<int> volumes;
    for (const auto &o : spi.orders())
        volumes.push_back(o.Volume);
    EXPECT_EQ(volumes, (std::vector<int>{300, 300})) << "orders at +1 s and +6 s";

    // A market order sweeps to the slice's depth: the second ask, no more
    // than the first two levels show.
    addTask(2, {{at(10, 0, 0), at(10, 30, 0), 50000, 50.0, 0, 3, 2, 1}});
    clock.set(at(10, 1, 0));
    // The market goes back to 1000000 so that task 2 starts its count there. Task 1, which counts
    // from 1000000 too, is owed nothing at this step, and so both tasks have an order due in the
    // next one.
    setMarket(1000000);
    engine->StartStrategy(2);
    engine->StepAll();
    setMarket(1100000);
    clock.advanceSeconds(1);
    spi.clear();
    engine->StepAll();
    ASSERT_EQ(spi.orders().size(), 2u) << "task 1 and task 2";
    // The index relies on StepAll taking task 1 before task 2; the id is checked first for that
    // reason.
    const auto sweep = spi.orders()[1];
    EXPECT_EQ(sweep.StrategyID, 2);
    EXPECT_EQ(sweep.PriceType, 3);
    EXPECT_DOUBLE_EQ(sweep.LimitPrice, 10.02);
    // 3000 at 10.01 and 5000 at 10.02 make 8000. The share, half of 100000, would allow 50000, so
    // the shown depth is the bound that holds here.
    EXPECT_EQ(sweep.Volume, 8000);

    // No order while the last price is outside the slice's bounds.
    std::vector<PovSliceField> slices = engine->GetStrategySlices(2);
    slices[0].LowerPrice = 10.50;
    // The slices of a running task are replaced in place, and the next step already follows the
    // new lower bound of 10.50 against a last price of 10.00.
    engine->SetSlices(2, slices);
    spi.clear();
    setMarket(1300000);
    clock.advanceSeconds(1);
    engine->StepAll();
    clock.advanceSeconds(1);
    engine->StepAll();
    // Task 1 is still running and may order in these steps, so the check looks at task 2's orders
    // instead of expecting none at all.
    for (const auto &o : spi.orders())
        EXPECT_NE(o.StrategyID, 2);
    // Two steps met the price bound, but the reason is logged once. A line for each step would
    // flood the log while the price stays outside.
    int lines = 0;
    for (const std::string &l : spi.logs())
        lines += l.find("[POV策略2]SH600000,行情最新价10.000低于下限价格10.500,不报单") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(QuotaTest, VolumeThatDidNotTradeIsPlacedAgain)
{
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 5000, 10.0, 0, 1, 1, 1, 1, 10}});
    engine->StartStrategy(1);
    engine->StepAll();
    // 10000 more in the market gives a share of 1000, and one order takes it all. From here on the
    // market stands still, so every later order in this test comes from volume that was given
    // back.
    setMarket(1010000);
    clock.set(at(10, 0, 1));
    engine->StepAll();
    ASSERT_EQ(spi.orderCount(), 1u);
    answer(1, 0, 1, '2', 0);   // working at the exchange
    clock.set(at(10, 0, 2));
    engine->StepAll();
    EXPECT_EQ(spi.orderCount(), 1u) << "a working order counts";
    // Older than the cancel time: cancelled once; its end gives the volume back.
    clock.set(at(10, 0, 12));
    engine->StepAll();
    // The second step at the same time finds the order still open, with its cancel already asked
    // for, and must not ask again.
    engine->StepAll();
    ASSERT_EQ(spi.cancelRequests().size(), 1u);
    EXPECT_EQ(spi.cancelRequests()[0].OrderRef, 1);
    EXPECT_EQ(spi.cancelRequests()[0].StrategyType, 2);
    // The cancel return comes before the trade of 400. The next order is for 600, the share of
    // 1000 less what traded, so the trade that follows the return must not change the volume given
    // back.
    auto cancelled = orderReturn(1, '5', 1000, 400, 600);
    engine->OnRtnOrderStock(1, &cancelled);
    auto fill = tradeOf(1, 10.01, 400);
    engine->OnRtnTradeStock(1, &fill);
    clock.set(at(10, 0, 13));
    engine->StepAll();
    ASSERT_EQ(spi.orderCount(), 2u);
    EXPECT_EQ(spi.orders()[1].Volume, 600);

    // A counter refusal and an order the terminal could not send give theirs back too.
    engine->OnOrderSent(1, "1_7_2", 0, 1);
    // Reference 2 stands for the second order, of 600. Its refusal returns those 600, and the step
    // at +14 s places them as the third order.
    engine->OnRspOrderInsert(1, 2, 600, 31, "no");
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000,报单失败柜台拒绝(#31,no)"));
    clock.set(at(10, 0, 14));
    engine->StepAll();
    ASSERT_EQ(spi.orderCount(), 3u);
    // The arguments are task, slice, start count and volume. This is the path for an order that
    // got no reference: the third order's 600 come back and go out as the fourth.
    engine->AddOffsetNumber(1, 0, 1, 600);
    clock.set(at(10, 0, 15));
    engine->StepAll();
    ASSERT_EQ(spi.orderCount(), 4u);
    EXPECT_EQ(spi.orders()[3].Volume, 600);
    EXPECT_EQ(spi.savedSysIDs().front(), "SYS1|1_7_1|1");
}

TEST_F(QuotaTest, StatusesCancelAndAnExchangeRejectionPauses)
{
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 5000, 10.0, 0, 1, 1, 1, 1, 30}});
    engine->StartStrategy(1);
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000第1次启动！"));
    engine->StepAll();
    setMarket(1010000);
    clock.set(at(10, 0, 1));
    engine->StepAll();
    answer(1, 0, 1, '2', 0);
    engine->SetStrategyStatus(1, -4);
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000第1次暂停:暂停"));
    // A pause withdraws working orders as well as stopping new ones.
    EXPECT_EQ(spi.sentCancelRefs(), (std::vector<int>{1}));
    // The first call stops the paused task. The second finds it stopped and leaves a log line
    // saying so.
    engine->SetStrategyStatus(1, -3);
    engine->SetStrategyStatus(1, -3);
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000已经停止！"));

    // An order that turns up working after the stop is withdrawn.
    engine->OnOrderSent(1, "1_7_9", 0, 1);
    auto late = orderReturn(9, '2', 300, 0);
    engine->OnRtnOrderStock(1, &late);
    ASSERT_FALSE(spi.cancelRequests().empty());
    EXPECT_EQ(spi.cancelRequests().back().OrderRef, 9);

    addTask(2, {{at(10, 0, 0), at(10, 30, 0), 5000}});
    engine->StartStrategy(2);
    engine->StepAll();
    setMarket(1020000);
    clock.set(at(10, 0, 2));
    // Drops task 1's orders and boxes, so that index 0 in the answer below is task 2's order.
    spi.clear();
    engine->StepAll();
    ASSERT_EQ(spi.orderCount(), 1u);
    // Status '7' is the exchange's rejection. It pauses the task with -5, a status apart from the
    // -4 of a pause by hand, and tells the user in a box.
    answer(2, 0, 5, '7', 0);
    EXPECT_EQ(engine->GetStrategyStatus(2), -5);
    EXPECT_EQ(spi.boxes().back(), "[POV策略2]SH600000, 自动暂停：报单被交易所拒绝");
    // Task 1 is at -3 and task 2 at -5, and the answer is still true. Do not read it as "some task
    // has status 1".
    EXPECT_TRUE(engine->IsAnyStrategyActive());
}

TEST_F(QuotaTest, SlicesEndInTurnAndTheLastOneFinishesTheTask)
{
    addTask(1, {{at(10, 0, 0), at(10, 1, 0), 5000, 10.0, 0, 1, 1, 1, 1, 30},
                {at(10, 2, 0), at(10, 3, 0), 5000}});
    engine->StartStrategy(1);
    engine->StepAll();
    setMarket(1010000);
    clock.set(at(10, 0, 5));
    engine->StepAll();
    answer(1, 0, 1, '2', 0);
    // One second past the first slice's end and before the second's start. The step ends slice 1
    // although no other slice is open yet, and CurrentRound moves on. Indexes in the callback and
    // the record count from 0, while the log counts slices from 1.
    clock.set(at(10, 1, 1));
    engine->StepAll();
    EXPECT_EQ(spi.sliceChanges(), (std::vector<int>{1}));
    ASSERT_EQ(spi.cancelRequests().size(), 1u) << "the ended slice's working order is withdrawn";
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000,时间片1结束,成交0/5000"));
    EXPECT_EQ(engine->GetOneStrategy(1).CurrentRound, 1);
    // The second slice counts the market from its own start.
    clock.set(at(10, 2, 0));
    // This step sees 1010000 and makes it the second slice's starting volume. The 5000 traded
    // after it give 500; counted from the task's own start, the 15000 would have given 1500.
    engine->StepAll();
    setMarket(1015000);
    clock.set(at(10, 2, 10));
    engine->StepAll();
    EXPECT_EQ(spi.orders().back().SliceIndex, 1);
    EXPECT_EQ(spi.orders().back().Volume, 500);
    clock.set(at(10, 3, 1));
    engine->StepAll();
    EXPECT_EQ(engine->GetStrategyStatus(1), -2);
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000第1次停止:时间片结束，策略结束时间10:03:00"));
}

TEST_F(QuotaTest, TheAdditionalRunPlacesTheRemainderInItsOwnSteps)
{
    // The window ended at 09:40 and the clock reads 10:00. An ordinary run would have no time
    // left, while the additional run starts all the same. The market volume does not move in this
    // test either, so the orders cannot come from the market share.
    addTask(1, {{at(9, 30, 0), at(9, 40, 0), 2500}});
    auto slices = engine->GetStrategySlices(1);
    slices[0].AddVolumePerOrder = 1000;
    slices[0].AddPriceType = 2;
    engine->SetSlices(1, slices);
    engine->SetStrategyAdditional(1, true);
    engine->StartStrategy(1);
    ASSERT_EQ(engine->GetStrategyStatus(1), 1);
    for (int s = 0; s <= 20; ++s) {
        clock.set(at(10, 0, s));
        engine->StepAll();
    }
    std::vector<int> volumes;
    for (const auto &o : spi.orders()) {
        volumes.push_back(o.Volume);
        EXPECT_EQ(o.PriceType, 2);
        // Price type 2 gives the last price less one cent, the other side from the 10.01 that type
        // 1 pays. It comes from AddPriceType; the slice's own PriceType is still 1.
        EXPECT_DOUBLE_EQ(o.LimitPrice, 9.99);
    }
    EXPECT_EQ(volumes, (std::vector<int>{1000, 1000, 500})) << "every 5 s, never more than the task holds";

    engine->AddStrategy(2, "SH600000", "");
    // povSlice leaves AddVolumePerOrder at 0, and without a volume for each order the additional
    // run cannot proceed. The start is refused and the status stays 0.
    engine->SetSlices(2, {povSlice({at(9, 30, 0), at(9, 40, 0), 2500})});
    engine->SetStrategyAdditional(2, true);
    engine->StartStrategy(2);
    EXPECT_EQ(engine->GetStrategyStatus(2), 0);
    EXPECT_EQ(spi.boxes().back(), "[POV策略2]SH600000,一键撤补每笔数量(0)无效，要求大于0");
}

// A slice whose total is below the security's smallest order could never
// place one: the start is refused naming the task, the slice, its total and
// the smallest order (the box as the posted line reads, so that two tasks
// of one security are told apart), and nothing is ordered; at the smallest
// order it runs.
TEST_F(QuotaTest, ASliceTotalBelowTheSmallestOrderIsRefusedAtStart)
{
    MYPACEENGINEAPI::MyTwapSecInfo info = shareInfo();
    // Market orders have a smallest volume of their own. With 200 here and a lot of 100, a total
    // of 150 is refused under price type 3 for being below 200, while a total of 100 under price
    // type 1 starts.
    info.MinMarketOrderVolume = 200;
    spi.setSecInfo("600000_1", info);
    struct Case
    {
        const char *what;
        std::vector<PovSpec> slices;
        const char *refusal;   // none: it starts
    };
    const Case cases[] = {
        {"below the lot", {{at(10, 0, 0), at(10, 10, 0), 5000}, {at(10, 10, 1), at(10, 30, 0), 50}},
         "时间片2委托总量50小于最小单笔数量100"},
        {"at the market below its smallest order", {{at(10, 0, 0), at(10, 30, 0), 150, 10.0, 0, 3}},
         "时间片1委托总量150小于最小单笔数量200"},
        {"at the lot", {{at(10, 0, 0), at(10, 30, 0), 100}}, nullptr},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        addTask(++id, c.slices);
        // The callback is not cleared between cases, so a new box is recognised by the count
        // before the start.
        const size_t boxes = spi.boxes().size();
        engine->StartStrategy(id);
        if (!c.refusal) {
            EXPECT_EQ(engine->GetStrategyStatus(id), 1);
            EXPECT_EQ(spi.boxes().size(), boxes);
            continue;
        }
        EXPECT_EQ(engine->GetStrategyStatus(id), 0);
        ASSERT_EQ(spi.boxes().size(), boxes + 1);
        const std::string told = "[POV策略" + std::to_string(id) + "]SH600000," + c.refusal + ",不可启动";
        EXPECT_EQ(spi.boxes().back(), told);
        // The posted line is the box's text behind the time of the fake clock, which stays at
        // 10:00:00 throughout the loop. The plain log is searched for the text, since its line may
        // hold more around it.
        EXPECT_EQ(spi.postedLogs().back(), "10:00:00" + told);
        EXPECT_NE(spi.logs().back().find(told), std::string::npos) << spi.logs().back();
    }
    setMarket(1100000);
    clock.advanceSeconds(1);
    engine->StepAll();
    for (const auto &o : spi.orders())
        EXPECT_EQ(o.StrategyID, 3);
}

// A largest order below the security's smallest order could never place
// one: the start is refused naming the slice and both volumes, in the
// additional run by the last slice's market order too; at the smallest
// order itself the task runs.
TEST_F(QuotaTest, ALargestOrderBelowTheSmallestIsRefusedAtStart)
{
    MYPACEENGINEAPI::MyTwapSecInfo info = shareInfo();
    info.MinMarketOrderVolume = 200;
    spi.setSecInfo("600000_1", info);
    // Slice 1 has a largest order of 0, no limit, and passes the check; slice 2's 50 is below the
    // lot of 100. One bad slice refuses the whole task, even though it would not be reached until
    // 10:10.
    addTask(1, {{at(10, 0, 0), at(10, 10, 0), 5000, 50.0, 0}, {at(10, 10, 0), at(10, 30, 0), 5000, 50.0, 50}});
    engine->StartStrategy(1);
    EXPECT_EQ(engine->GetStrategyStatus(1), 0);
    ASSERT_FALSE(spi.boxes().empty());
    EXPECT_EQ(spi.boxes().back(), "[POV策略1]SH600000,时间片2单笔最大50小于最小单笔数量100,不可启动");
    ASSERT_FALSE(spi.logs().empty());
    EXPECT_NE(spi.logs().back().find("[POV策略1]SH600000,时间片2单笔最大50小于最小单笔数量100,不可启动"),
              std::string::npos)
        << spi.logs().back();
    setMarket(1100000);
    clock.advanceSeconds(1);
    engine->StepAll();
    EXPECT_TRUE(spi.orders().empty());

    // The additional run: a largest order of 100 is below a market order's 200.
    addTask(2, {{at(10, 0, 0), at(10, 30, 0), 2500, 10.0, 100}});
    auto slices = engine->GetStrategySlices(2);
    slices[0].AddVolumePerOrder = 1000;
    // The slice itself orders at price type 1, for which a largest order of 100 would do. The
    // additional run sends market orders by this field, so the check has to use the 200 that
    // applies to them.
    slices[0].AddPriceType = 3;
    engine->SetSlices(2, slices);
    engine->SetStrategyAdditional(2, true);
    engine->StartStrategy(2);
    EXPECT_EQ(engine->GetStrategyStatus(2), 0);
    EXPECT_EQ(spi.boxes().back(), "[POV策略2]SH600000,时间片1单笔最大100小于最小单笔数量200,不可启动");

    // At the smallest order it starts and orders.
    addTask(3, {{at(10, 0, 0), at(10, 30, 0), 5000, 50.0, 100}});
    engine->StartStrategy(3);
    EXPECT_EQ(engine->GetStrategyStatus(3), 1);
    engine->StepAll();   // the slice's first quote: its count starts
    setMarket(1200000);
    clock.advanceSeconds(1);
    engine->StepAll();
    ASSERT_EQ(spi.orders().size(), 1u);
    EXPECT_EQ(spi.orders()[0].StrategyID, 3);
    // The share, half of 100000, is cut to the slice's 5000 and then to the largest order of 100.
    EXPECT_EQ(spi.orders()[0].Volume, 100);
}

TEST_F(QuotaTest, TaskLinesOfTheTaskFile)
{
    const std::string header = "算法,策略号,策略名称,开始时间,结束时间,委托总量,单笔最大,价格类型,撤单类型,撤单时间(秒),"
                               "保护限价,盘口深度,扫盘比例(%),委托间隔(秒),价格下限,价格上限,买卖方向";
    int good = 0, bad = 0;
    std::string errors;
    // Converts the text to GBK, the encoding the import reads, and shares the counters and the
    // error text among the calls. The result tells whether the line was taken as a task line, not
    // whether it was accepted: the header gives false, and a refused line gives true with bad
    // raised.
    const auto line = [&](const std::string &text, int no) {
        return engine->ImportStrategyLine(no, lanengine::utf8ToGbk(text), &good, &bad, &errors);
    };
    EXPECT_FALSE(line(header, 0));
    EXPECT_TRUE(line("POV,4,SH600000,09:30:00,10:00:00,10000,500,3,1,30,10.500,2,12.50,5,9.000,11.000,1", 1));
    EXPECT_TRUE(line("POV,4,SH600000,10:00:01,10:30:00,5000,0,0,2,0,0.000,0,5.00,1,0.000,0.000,1", 2));
    EXPECT_EQ(good, 2);
    EXPECT_EQ(bad, 0);
    // Both lines carry id 4, so the second adds a slice to the existing task instead of making a
    // new one.
    const auto slices = engine->GetStrategySlices(4);
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].SliceVolume, 10000);
    EXPECT_EQ(slices[0].MaxSingleVolume, 500);
    EXPECT_EQ(slices[0].PriceType, 3);
    EXPECT_EQ(slices[0].CancelType, 1);
    EXPECT_EQ(slices[0].CancelSeconds, 30);
    EXPECT_DOUBLE_EQ(slices[0].ProtectPrice, 10.5);
    EXPECT_EQ(slices[0].Depth, 2);
    EXPECT_DOUBLE_EQ(slices[0].SweepRatio, 12.5);
    EXPECT_EQ(slices[0].OrderInterval, 5);
    EXPECT_DOUBLE_EQ(slices[0].LowerPrice, 9.0);
    EXPECT_DOUBLE_EQ(slices[0].UpperPrice, 11.0);
    EXPECT_EQ(engine->GetStrategyDirection(4), '1');
    // An import raises the id counter like AddStrategy does: after task 4 the next id is 5.
    EXPECT_EQ(engine->GetNextStrategyID(), 5);

    const std::string p = "[行#4导入失败] POV策略号[4]的";
    // Each row breaks one rule so that the message can name it. Some rules need two fields: a
    // largest order of 500 is wrong against a total of 100, and a cancel time of 2 is judged under
    // cancel type 1. Others need the stored task: the direction and the overlap are checked
    // against the two slices already imported. The 1e99999 is beyond the range of a double and
    // must come back as an invalid value.
    const struct
    {
        std::string line;
        std::string message;
    } refusals[] = {
        {"POV,4,SH600000,10:31:00,10:40:00,0,0,0,2,0,0,1,5,1,0,0,1", p + "委托总量(0)字段为无效值"},
        {"POV,4,SH600000,10:31:00,10:40:00,100,500,0,2,0,0,1,5,1,0,0,1", p + "单笔最大(500)字段为无效值"},
        {"POV,4,SH600000,10:31:00,10:40:00,100,0,12,2,0,0,1,5,1,0,0,1", p + "价格类型(12)字段为无效值"},
        {"POV,4,SH600000,10:31:00,10:40:00,100,0,0,1,2,0,1,5,1,0,0,1", p + "撤单时间(2)字段为无效值"},
        {"POV,4,SH600000,10:31:00,10:40:00,100,0,0,2,0,0,6,5,1,0,0,1", p + "盘口深度(6)字段为无效值"},
        {"POV,4,SH600000,10:31:00,10:40:00,100,0,0,2,0,0,1,0,1,0,0,1", p + "扫盘比例(0)字段为无效值"},
        {"POV,4,SH600000,10:31:00,10:40:00,100,0,0,2,0,0,1,5,1e99999,0,0,1", p + "委托间隔(1e99999)字段为无效值"},
        {"POV,4,SH600000,10:31:00,10:40:00,100,0,0,2,0,0,1,5,1,12,11,1", p + "价格下限不能超过价格上限"},
        {"POV,4,SH600000,10:31:00,10:40:00,100,0,0,2,0,0,1,5,1,0,0,0",
         p + "买卖方向(0)与现有(1)不一致。请检查是否存在不同行中的策略号相同，买卖方向不同"},
        {"POV,4,SH600000,10:00:00,10:40:00,100,0,0,2,0,0,1,5,1,0,0,1", p + "时间片与该策略其他时间片有重叠"},
        {"POV,4,SH600000,10:31:00,10:40:00,100", p + "该行字段数为6(格式要求为17列)"},
    };
    for (const auto &r : refusals) {
        // Emptied before each line so that the comparison sees this line's message alone.
        errors.clear();
        EXPECT_TRUE(line(r.line, 3));
        EXPECT_EQ(utf8(errors), r.message) << r.line;
    }
    EXPECT_EQ(bad, int(std::size(refusals)));
    // A refused line leaves the task as it was, even when its id belongs to a task already there.
    EXPECT_EQ(engine->GetStrategySlices(4).size(), 2u);
}

// The POV engine's first line is the header by the POV header's own names:
// a TWAP header or a damaged first task line is refused and named.
TEST_F(QuotaTest, TheFirstLineIsTheHeaderOnlyWhenItIsOne)
{
    const std::string header = "算法,策略号,策略名称,开始时间,结束时间,委托总量,单笔最大,价格类型,撤单类型,撤单时间(秒),"
                               "保护限价,盘口深度,扫盘比例(%),委托间隔(秒),价格下限,价格上限,买卖方向";
    // Further columns after the known header are accepted, also one with an unknown name. The TWAP
    // header starts with the same first column, so that column alone cannot decide; the names
    // after it must match too.
    const struct
    {
        std::string line;
        const char *named;   // none: the header
    } cases[] = {
        {header, nullptr},
        {header + ",状态日期,运行状态,启动次数,停止次数,暂停次数,执行轮次,新的一列", nullptr},
        {"算法,策略号,策略名称,开始时间,结束时间,片内总量,每笔数量", "算法"},
        {"POB,1,SH600000,09:30:00,10:00:00,10000,500,3,1,30,10.500,2,12.50,5,9.000,11.000,1", "POB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        int good = 0, bad = 0;
        std::string errors;
        // False means the line was taken as the header and skipped. The other lines give true,
        // count as bad, and are named by their first column.
        EXPECT_EQ(engine->ImportStrategyLine(0, lanengine::utf8ToGbk(c.line), &good, &bad, &errors), c.named != nullptr);
        EXPECT_EQ(bad, c.named ? 1 : 0);
        EXPECT_EQ(utf8(errors), c.named ? "[行#1导入失败] 第一列为" + std::string(c.named) + "(格式要求为\"POV\")"
                                        : std::string());
    }
}

// A task line's times are the exchange's on a machine in New York too: in
// the Shanghai session the task follows the market, before it the task waits.
TEST_F(QuotaTest, ImportedTimesAreShanghaisInAnyZone)
{
    // Holds the process in the other zone until the end of the test, so both the import and the
    // steps run under it.
    const lantest::ScopedZone newYork("America/New_York");
    int id = 20;
    for (const SessionCase &c : sessionCases()) {
        SCOPED_TRACE(c.name);
        spi.clear();
        clock.set(c.now);
        setMarket(1000000);
        ++id;
        int good = 0, bad = 0;
        std::string errors;
        engine->ImportStrategyLine(
            1, lanengine::utf8ToGbk("POV," + std::to_string(id) + ",SH600000,09:30:00,10:00:00,5000,0,0,2,0,0.000,1,10.00,1,0.000,0.000,0"),
            &good, &bad, &errors);
        ASSERT_EQ(good, 1) << utf8(errors);
        // "09:30:00" in the file must become the same tick value as the fixture's own 09:30. Read
        // in the local zone it would lie hours away, and the task would wait or end at the wrong
        // time.
        EXPECT_EQ(engine->GetStrategySlices(id)[0].StartTime, at(9, 30, 0));
        engine->StartStrategy(id);
        engine->StepAll();
        clock.advanceSeconds(10);
        setMarket(1100000);
        engine->StepAll();
        EXPECT_EQ(placedVolume() > 0, c.inSession);
        // Stopped so that this task places nothing in the next cases, where placedVolume would
        // count its orders too.
        engine->SetStrategyStatus(id, -3);
    }
}

// A day's order by its figures alone, at a price of 10. It carries no order record, so a later
// return cannot be matched to it; recorded() builds the kind that can.
MYSTRATEGYBASEAPI::MyTaskDayOrderField dayOrder(const char *time, int64_t traded, int64_t working = 0)
{
    MYSTRATEGYBASEAPI::MyTaskDayOrderField o{};
    lanengine::putText(o.InsertTime, time);
    o.TradedVolume = traded;
    o.TradedAmount = double(traded) * 10.0;
    o.WorkingVolume = working;
    return o;
}

TEST_F(QuotaTest, ARestoredTaskPlacesOnlyWhatItsDayLeft)
{
    clock.set(at(10, 5, 0));
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 5000}});
    // Of 5000, 2000 traded and 1000 still work, which leaves 2000. Since something is left, the
    // task comes back paused at -4, and the next start resumes the day's run instead of beginning
    // a new one.
    engine->RestoreStrategyDay(1, {dayOrder("10:01:00", 2000, 1000)});
    EXPECT_EQ(engine->GetStrategyStatus(1), -4);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 2000);
    EXPECT_EQ(engine->GetOneStrategy(1).PendingVolume, 1000);
    EXPECT_EQ(spi.orderCount(), 0u) << "a restore sends nothing";

    // The market trades far more than the task's share: the task places
    // what neither its trades nor its working orders hold, and no more.
    engine->StartStrategy(1);
    ASSERT_EQ(engine->GetStrategyStatus(1), 1);
    // Step 0 sets the starting volume. Each later step adds a share of 50000, so the remaining
    // total is what limits the orders.
    for (int step = 0; step <= 6; ++step) {
        clock.set(at(10, 5, 10 * step));
        setMarket(1000000 + 500000 * step);
        engine->StepAll();
    }
    EXPECT_EQ(placedVolume(), 2000);

    // Restored finished, a start is a fresh run of the whole total, as the
    // start of a finished task is without a restart.
    addTask(2, {{at(10, 0, 0), at(10, 30, 0), 5000}});
    // 4000 and 900 traded with 100 working hold the full 5000. Nothing is left to place, so the
    // task is finished at -2 although it has not traded everything yet.
    engine->RestoreStrategyDay(2, {dayOrder("10:01:00", 4000), dayOrder("10:02:00", 900, 100)});
    EXPECT_EQ(engine->GetStrategyStatus(2), -2);
    engine->StartStrategy(2);
    EXPECT_EQ(engine->GetStrategyStatus(2), 1);
    EXPECT_EQ(engine->GetOneStrategy(2).TradedVolume, 0);
    EXPECT_EQ(engine->GetOneStrategy(2).PendingVolume, 0);
    // Stopped before any step, so this fresh run adds nothing to the 2000 that the last check
    // expects.
    engine->SetStrategyStatus(2, -3);

    // A task that has run knows its own orders.
    addTask(3, {{at(10, 0, 0), at(10, 30, 0), 5000}});
    engine->StartStrategy(3);
    engine->SetStrategyStatus(3, -4);
    // The task has been started once, so the restore is ignored and its traded volume stays 0.
    // Taking the day here could count orders twice.
    engine->RestoreStrategyDay(3, {dayOrder("10:01:00", 3000)});
    EXPECT_EQ(engine->GetOneStrategy(3).TradedVolume, 0);
    EXPECT_EQ(placedVolume(), 2000);
}

// A day's order as the counter keeps it, its later returns told apart by it.
MYSTRATEGYBASEAPI::MyTaskDayOrderField recorded(const char *time, const MIRUSTOCKAPI::CMIRUMkplOrderField &o)
{
    MYSTRATEGYBASEAPI::MyTaskDayOrderField d = dayOrder(time, o.VolumeTraded);
    const char st = o.OrderStatus;
    // Statuses '4' to '7' leave nothing working. Otherwise the rest still counts against the
    // total: a '2' of 1000 with no trade holds 1000.
    if (st != '4' && st != '5' && st != '6' && st != '7')
        d.WorkingVolume = o.VolumeTotalOriginal - o.VolumeTraded - o.VolumeCanceled;
    d.Order = o;
    // Has to follow the assignment above, which would overwrite the time with the one in the
    // return.
    lanengine::putText(d.Order.InsertTime, time);
    return d;
}

TEST_F(QuotaTest, TheLaterReturnsOfItsDaysOrdersReachARestoredTask)
{
    clock.set(at(10, 5, 0));
    // Its orders are cancelled automatically, not by hand.
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 5000, 10.0, 0, 1, 1, 1, 0, 0}});
    // The first order has ended with 2000 traded and the second works with 1000, so a resumed run
    // may place 2000 until the second one ends.
    engine->RestoreStrategyDay(1, {recorded("10:01:00", orderReturn(1, '4', 2000, 2000)),
                                   recorded("10:02:00", orderReturn(2, '2', 1000, 0))});
    ASSERT_EQ(engine->GetStrategyStatus(1), -4);

    // A fill: its trade and its return, repeated, count once.
    auto trade = tradeOf(2, 10.0, 400);
    engine->OnRtnTradeStock(1, &trade);
    auto partly = orderReturn(2, '3', 1000, 400);
    engine->OnRtnOrderStock(1, &partly);
    engine->OnRtnOrderStock(1, &partly);
    // 2000 and 400 make 2400, and 600 of the second order still work. The repeated return leaves
    // both figures as they are.
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 2400);
    EXPECT_EQ(engine->GetOneStrategy(1).PendingVolume, 600);

    // Resumed, it withdraws what still works; the end of that order gives
    // its rest back, and the run places exactly what the total leaves.
    engine->StartStrategy(1);
    ASSERT_EQ(engine->GetStrategyStatus(1), 1);
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000第2次启动！")) << "the run count goes on from the day's run";
    EXPECT_EQ(spi.sentCancelRefs(), (std::vector<int>{2}));
    auto rest = orderReturn(2, '5', 1000, 400, 600);
    engine->OnRtnOrderStock(1, &rest);
    for (int step = 0; step <= 6; ++step) {
        clock.set(at(10, 5, 10 * step));
        setMarket(1000000 + 500000 * step);
        engine->StepAll();
    }
    // The 2000 left at the restore and the 600 given back by the cancelled order, which equals
    // 5000 less the 2400 traded.
    EXPECT_EQ(placedVolume(), 2600);
    engine->SetStrategyStatus(1, -3);
    // Starts and stops are counted apart: this run is the second start but ends in the first stop.
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000第1次停止:手动停止"));
}

TEST_F(QuotaTest, AFreshRunOfARestoredTaskCountsFromNothing)
{
    clock.set(at(10, 5, 0));
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 5000}});
    engine->RestoreStrategyDay(1, {recorded("10:01:00", orderReturn(1, '4', 2000, 2000))});
    // The stop is what makes the next start a fresh run. Started straight from the restored pause,
    // the task would keep the 2000 traded and place 3000.
    engine->SetStrategyStatus(1, -3);
    engine->StartStrategy(1);
    ASSERT_EQ(engine->GetStrategyStatus(1), 1);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 0);
    for (int step = 0; step <= 6; ++step) {
        clock.set(at(10, 5, 10 * step));
        setMarket(1000000 + 500000 * step);
        engine->StepAll();
    }
    EXPECT_EQ(placedVolume(), 5000) << "the whole total, as without a restart";
    engine->SetStrategyStatus(1, -3);
}

TEST_F(QuotaTest, NoOrderLeavesOutsideTheTradingSessions)
{
    const struct
    {
        const char *name;
        int64_t start;
        int64_t end;
        bool ends;             // the window has no session time left
        const char *waitsFor;  // else the session it waits for
    } cases[] = {
        {"after the close", at(15, 30, 0), at(15, 40, 0), true, nullptr},
        {"long after the close", at(16, 0, 0), at(16, 10, 0), true, nullptr},
        {"in the break, ending in it", at(11, 40, 0), at(12, 0, 0), true, nullptr},
        {"in the break, into the afternoon", at(11, 40, 0), at(13, 10, 0), false, "13:00:00"},
        {"before the open", at(9, 0, 0), at(9, 40, 0), false, "09:30:00"},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        spi.clear();
        ++id;
        clock.set(c.start);
        setMarket(1000000);
        addTask(id, {{c.start, c.end, 5000}});
        engine->StartStrategy(id);
        // The market volume rises at each step so that a share is due; without that, the absence
        // of orders would prove nothing about the sessions.
        for (int step = 1; step <= 6; ++step) {
            clock.set(c.start + 10 * step * lanengine::kTicksPerSecond);
            setMarket(1000000 + 500000 * step);
            engine->StepAll();
        }
        EXPECT_EQ(placedVolume(), 0);
        if (c.ends) {
            EXPECT_EQ(engine->GetStrategyStatus(id), -2);
            // Boxes are compared by count, which works because the callback is cleared at the top
            // of each case. The message must come once, not at each of the six steps.
            ASSERT_EQ(spi.boxes().size(), 1u);
            EXPECT_NE(spi.boxes()[0].find("委托时段内已无交易时间"), std::string::npos);
            continue;
        }
        EXPECT_EQ(engine->GetStrategyStatus(id), 1);
        EXPECT_TRUE(spi.hasLog("[POV策略" + std::to_string(id) + "]SH600000,非交易时段,等待" + c.waitsFor + "开市后报单"));
        // In the session it follows the market.
        int h = 0, m = 0, sec = 0;
        ASSERT_TRUE(lanengine::parseTimeText(c.waitsFor, h, m, sec));
        for (int step = 0; step <= 2; ++step) {
            clock.set(at(h, m, 10 * step));
            // Starts above the 4000000 reached while waiting, because a cumulative volume does not
            // fall. Step 0 lets the task begin its count in the session, and the following steps
            // give it a share.
            setMarket(5000000 + 500000 * step);
            engine->StepAll();
        }
        EXPECT_GT(placedVolume(), 0);
        engine->SetStrategyStatus(id, -3);
    }
}

TEST_F(QuotaTest, TheWorkerStepsOnQuotesAndStartStopDeleteStayClean)
{
    // Swaps the fixture's engine for one with its own worker thread; TearDown then releases this
    // one.
    engine->Release();
    engine = new QuotaEngineApiImpl(clock.function(), /*ownWorker=*/true);
    engine->RegisterSpi(&spi);
    engine->SetApiType(1);
    engine->Init();
    addTask(1, {{at(10, 0, 0), at(11, 0, 0), 100000}});
    engine->StartStrategy(1);
    // Waits until the worker has seen the first quote. If the volume moved before that, the count
    // could begin at 1010000 and the expected order of 1000 would not come.
    ASSERT_TRUE(waitFor([&] { return engine->GetOneStrategy(1).MarketDataTime[0] != 0; }));
    setMarket(1010000);
    clock.advanceSeconds(1);
    engine->OnRtnMarketData("600000_1");
    ASSERT_TRUE(waitFor([&] { return spi.orderCount() >= 1; }));
    EXPECT_EQ(spi.orders()[0].Volume, 1000);

    constexpr int kTasks = 5;
    for (int id = 2; id <= kTasks; ++id)
        addTask(id, {{at(10, 0, 0), at(11, 0, 0), 100000}});
    std::atomic<bool> done{false};
    // Sends quotes, order references and returned volume from a second thread while the main
    // thread starts, pauses, stops and deletes the same tasks. The ids run from 1 to 5 (reference
    // 100 gives 1, 104 gives 5), so some calls reach a task that has just been deleted, and the
    // engine has to bear that.
    std::thread feeder([&] {
        int64_t volume = 1010000;
        int ref = 100;
        while (!done.load()) {
            volume += 1000;
            setMarket(volume);
            clock.advanceSeconds(1);
            engine->OnRtnMarketData("600000_1");
            engine->OnOrderSent(1 + ref % kTasks, "1_7_" + std::to_string(ref), 0, 1);
            engine->AddOffsetNumber(1 + ref % kTasks, 0, 1, 100);
            ++ref;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The fixed seed repeats the same sequence of operations in each run; how the threads
    // interleave still varies.
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        const int id = 1 + int(rng() % kTasks);
        switch (rng() % 4) {
        case 0: engine->StartStrategy(id); break;
        case 1: engine->SetStrategyStatus(id, -4); break;
        case 2: engine->SetStrategyStatus(id, -3); break;
        default:
            engine->DeleteStrategy(id);
            // Added again at once, so that later rounds and the feeder find a task under this id
            // again.
            addTask(id, {{at(10, 0, 0), at(11, 0, 0), 100000}});
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 5));
    }
    // Deletes the tasks while the feeder is still calling in. The feeder is joined afterwards,
    // before the locals it captures by reference go out of scope.
    engine->DeleteAllStrategy();
    done = true;
    feeder.join();
    EXPECT_TRUE(engine->GetVecStrategy().empty());
}

} // namespace

namespace {

// Writes the tag in the form the engine puts on its own orders, with the run number after the '~'.
// The restore uses that number to tell the latest run's orders from earlier ones.
MYSTRATEGYBASEAPI::MyTaskDayOrderField ofRun(MYSTRATEGYBASEAPI::MyTaskDayOrderField d, int run)
{
    lanengine::putText(d.Order.SInfo, "1P~" + std::to_string(run));
    return d;
}

} // namespace

// With what its runs were at the end, a restored POV task comes back in
// that status with its latest run's figures and counts; an earlier run's
// orders are its own without counting in them.
TEST_F(QuotaTest, ATaskRestoredWithItsRunsComesBackAsItWas)
{
    clock.set(at(10, 5, 0));
    const struct
    {
        const char *name;
        // The status saved at the end and the one expected after the restore agree except for a
        // running task: 1 comes back as -4, so that nothing is ordered until someone starts it.
        int saved;
        int64_t lastTraded;
        int status;
    } cases[] = {
        {"stopped by hand", -3, 1500, -3},
        {"finished after a fresh run", -2, 5000, -2},
        {"auto-paused", -5, 1500, -5},
        {"running when the program ended", 1, 1500, -4},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        addTask(++id, {{at(10, 0, 0), at(10, 30, 0), 5000}});
        // Gives each task its own references (11 and 12, 21 and 22), since the orders of the four
        // tasks go through one engine.
        const int ref = 10 * id;
        MYSTRATEGYBASEAPI::MyTaskRunState state{};
        state.Status = c.saved;
        state.StartCount = 3;
        state.StopCount = 2;
        state.PauseCount = 2;
        state.RunNumber = 2;
        // Run 1 traded 4000 and run 2 up to 5000. Added together they would exceed the total of
        // 5000; the figures must show run 2 alone, the RunNumber in the state.
        engine->RestoreStrategyRun(id, state,
                                   {ofRun(recorded("10:01:00", orderReturn(ref + 1, '4', 4000, 4000)), 1),
                                    ofRun(recorded("10:02:00", orderReturn(ref + 2, '4', int(c.lastTraded),
                                                                           int(c.lastTraded))),
                                          2)});
        EXPECT_EQ(engine->GetStrategyStatus(id), c.status);
        EXPECT_EQ(engine->GetOneStrategy(id).TradedVolume, c.lastTraded);
        const auto runs = engine->GetStrategyRunState(id);
        EXPECT_EQ(runs.StartCount, 3);
        EXPECT_EQ(runs.RunNumber, 2);
    }
    EXPECT_EQ(spi.orderCount(), 0u) << "a restore sends nothing";

    // The stopped one's next start is its fourth and a fresh run whose
    // orders carry run 3; the total is placed whole.
    engine->StartStrategy(1);
    ASSERT_EQ(engine->GetStrategyStatus(1), 1);
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000第4次启动！"));
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 0);
    for (int step = 0; step <= 6; ++step) {
        clock.set(at(10, 5, 10 * step));
        setMarket(1000000 + 500000 * step);
        engine->StepAll();
    }
    // Neither the 4000 of run 1 nor the 1500 of run 2 reduces the fresh run. The other tasks were
    // not started, so the sum is task 1's alone.
    EXPECT_EQ(placedVolume(), 5000);
    ASSERT_GT(spi.orderCount(), 0u);
    EXPECT_STREQ(spi.orders().front().StrategyTag, "1P~3");
    engine->SetStrategyStatus(1, -3);
    EXPECT_TRUE(spi.hasLog("[POV策略1]SH600000第3次停止:手动停止"));
}

// Each end is told once with its reason: the total reached, the program's
// end for a running task; nothing ends a finished or stopped task again.
TEST_F(QuotaTest, EveryEndIsToldOnceWithItsReason)
{
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 300}});
    addTask(2, {{at(10, 0, 0), at(10, 30, 0), 5000}});
    addTask(3, {{at(10, 0, 0), at(10, 30, 0), 5000}});
    for (int id : {1, 2, 3})
        engine->StartStrategy(id);
    // Sets the starting volume for the three tasks. The next step then gives each a share of
    // 10000, which task 1's total cuts to 300.
    engine->StepAll();
    setMarket(1100000);
    clock.set(at(10, 0, 1));
    engine->StepAll();
    // Task 1's order fills its whole total.
    const auto orders = spi.orders();
    // The list's size stands for "not found", and the assertion after the loop stops the test
    // before that index is used.
    size_t first = orders.size();
    for (size_t i = 0; i < orders.size(); ++i)
        if (orders[i].StrategyID == 1)
            first = i;
    ASSERT_LT(first, orders.size());
    answer(1, first, 1, '0', orders[first].Volume);
    ASSERT_EQ(engine->GetStrategyStatus(1), -2);
    engine->SetStrategyStatus(3, -3);
    // The exit reaches tasks at three statuses. Task 2 is running and goes to -1 with its line;
    // the finished and the stopped task keep both their status and the reason already told.
    for (int id : {1, 2, 3})
        engine->StopStrategyAtExit(id);
    // A second exit call for the same task must add no second line.
    engine->StopStrategyAtExit(2);

    // Counts the matching lines, because a plain search would not notice a reason told twice.
    const auto count = [&](const std::string &text) {
        int n = 0;
        for (const std::string &l : spi.logs())
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("[POV策略1]SH600000第1次停止:执行完成"), 1);
    EXPECT_EQ(count("[POV策略2]SH600000第1次停止:程序退出"), 1);
    EXPECT_EQ(count("[POV策略3]SH600000第1次停止:手动停止"), 1);
    EXPECT_EQ(count("时间片结束"), 0);
    EXPECT_EQ(engine->GetStrategyStatus(2), -1);
    EXPECT_EQ(engine->GetStrategyStatus(3), -3);
}
