// The engine's tasks: statuses through the monitoring window, the order a
// firing asks for, order feedback, pause, delete with cancels, indicator
// subscriptions and the displayed values; and one run on its own thread.

#include "EngineTestSupport.h"
#include "fake_combo_spi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace combotest;
using combo::Engine;
using enginetest::gbk;

namespace {

// Drives an engine with a settable clock and a fake SPI that holds the quotes and records what the
// engine asks for. Without Init there is no worker thread: runOnce does the pending work on the
// test's own thread, so results can be read right after it. The last two tests call Init and have
// to synchronise instead.
class ComboEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        now = shanghaiTicks(2026, 6, 15, 10, 0, 0);
        engine = new Engine;
        engine->setClock([this] { return now.load(); });
        engine->RegisterSpi(&spi);
        spi.setSecurity("600000_1");
        // Starts below the 10.50 threshold, so starting a task does not fire it by itself.
        spi.setQuote("600000_1", 10.00);
    }
    void TearDown() override
    {
        // Released here, while spi still exists, as the engine was given a pointer to it. A test
        // that releases the engine itself must set the pointer to null.
        if (engine)
            engine->Release();
    }

    int64_t at(int h, int m, int s = 0) const { return shanghaiTicks(2026, 6, 15, h, m, s); }
    CombCondTaskField one(int id) { return engine->GetOneMainTask(id); }
    void quote(double last, const char *key = "600000_1")
    {
        // The new price must be in the fake first: the notification carries only the key, and the
        // engine fetches the quote through the SPI.
        spi.setQuote(key, last);
        engine->OnRtnMarketData(key);
        engine->runOnce();
    }
    // A task on 600000 that fires when the last price rises above 10.50.
    void addSimple(int id = 1, int64_t start = 0, int64_t end = 0)
    {
        // A zero start or end stands for 09:30 or 15:00.
        engine->AddMainTasks({task(id, {lastPrice('A', 10.50)}, "1", {"600000_1"}, start ? start : at(9, 30),
                                   end ? end : at(15, 0))});
    }

    // Atomic because a running worker may read the clock from its own thread.
    std::atomic<int64_t> now{0};
    FakeSpi spi;
    Engine *engine = nullptr;
};

TEST_F(ComboEngineTest, ATaskMonitorsFiresAndAsksForItsOrder)
{
    EXPECT_EQ(engine->GetVecMainTask().size(), 0u);
    addSimple();
    EXPECT_EQ(spi.added, (std::vector<int>{1}));
    EXPECT_EQ(one(1).TaskStatus, '1');
    engine->StartMainTasks({1});
    EXPECT_EQ(one(1).TaskStatus, '3') << "nothing to load: monitoring at once";
    EXPECT_EQ(one(1).SubTasks[0].SubTaskStatus, '3');

    quote(10.40);
    EXPECT_TRUE(spi.orders().empty());
    quote(10.60);
    const auto orders = spi.orders();
    ASSERT_EQ(orders.size(), 1u);
    const CompCondOrderField &o = *orders[0];
    EXPECT_STREQ(o.SecurityID, "600000");
    EXPECT_EQ(o.ExchangeID, '1');
    EXPECT_EQ(o.Direction, '0');
    EXPECT_DOUBLE_EQ(o.LimitPrice, 10.61) << "ask 1";
    EXPECT_EQ(o.VolumeTotalOriginal, 200);
    EXPECT_EQ(o.OrderPriceType, '2');
    EXPECT_EQ(o.TimeCondition, '3');
    EXPECT_EQ(o.VolumeCondition, '1');
    EXPECT_STREQ(o.LocalSendTime, "10:00:00");
    EXPECT_STREQ(o.SInfo, "CC1_11");
    EXPECT_EQ(o.MainTaskID, 1);
    EXPECT_EQ(o.SubTaskID, 11);
    EXPECT_DOUBLE_EQ(o.LastPrice, 10.60);
    EXPECT_EQ(o.LocalSendState, '0');

    CombCondTaskField t = one(1);
    // Firing moves the sub task to '4' while its order is open; the report of the full 200 traded,
    // further down, takes it to '5'.
    EXPECT_EQ(t.TaskStatus, '5');
    EXPECT_EQ(t.TriggerStatus, '3');
    EXPECT_EQ(t.SubTasks[0].SubTaskStatus, '4');
    EXPECT_EQ(t.SubTasks[0].SubTriggerStatus, '2');
    EXPECT_EQ(t.SubTasks[0].TriggerTime, now.load());

    // The terminal sends it and reports it traded.
    orders[0]->LocalSendState = 'A';
    // The test writes into the order object the engine handed out. OnRtnCCOrder passes just the
    // two ids and the engine reads the new state from that object, so the fields must be set
    // before the call.
    orders[0]->FrontID = 1;
    orders[0]->SessionID = 2;
    orders[0]->OrderRef = 3;
    engine->OnRtnCCOrder(1, 11);
    EXPECT_EQ(one(1).SubTasks[0].InsertVolume, 200);
    orders[0]->OrderStatus = '4';
    orders[0]->VolumeTraded = 200;
    engine->OnRtnCCOrder(1, 11);
    t = one(1);
    EXPECT_EQ(t.SubTasks[0].TradedVolume, 200);
    EXPECT_EQ(t.SubTasks[0].SubTriggerStatus, '4');
    EXPECT_EQ(t.SubTasks[0].SubTaskStatus, '5');

    // 10.70 also meets the condition, so a second order would show up here if the sub task were
    // still watched.
    quote(10.70);
    EXPECT_EQ(spi.orders().size(), 1u) << "a fired sub task asks once";
    const auto lines = spi.logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(), gbk("[#1] 任务启动")), lines.end());
}

TEST_F(ComboEngineTest, TheWindowMovesTheTaskThroughWaitingMonitoringAndStopped)
{
    addSimple(1, at(10, 30), at(11, 0));
    engine->StartMainTasks({1});
    EXPECT_EQ(one(1).TaskStatus, '2');
    quote(10.60);
    EXPECT_TRUE(spi.orders().empty()) << "no firing before the window";
    // Takes the price back under 10.50, or the task would fire as soon as the window opens.
    quote(10.40);
    // The start belongs to the window: at exactly 10:30:00 the next run already monitors.
    now = at(10, 30);
    engine->runOnce();
    EXPECT_EQ(one(1).TaskStatus, '3');
    // One second past the end; runOnce notices the time without a new quote.
    now = at(11, 0, 1);
    engine->runOnce();
    EXPECT_EQ(one(1).TaskStatus, '6');
    EXPECT_EQ(one(1).SubTasks[0].SubTaskStatus, '7');
    quote(10.70);
    EXPECT_TRUE(spi.orders().empty());
}

TEST_F(ComboEngineTest, PausedTasksDoNotFireAndRestartFresh)
{
    CombCondConditionField up;
    up.ItemKind = 'U';
    up.Target = 'a';
    up.Period = 'A';
    up.Compare = '1';
    up.Value1 = 10.5;
    up.Unit1 = 'A';
    engine->AddMainTasks({task(1, {up}, "1", {"600000_1"}, at(9, 30), at(15, 0))});
    engine->StartMainTasks({1});
    quote(10.40);
    engine->PauseMainTasks({1});
    EXPECT_EQ(one(1).TaskStatus, '4');
    EXPECT_EQ(one(1).SubTasks[0].SubTaskStatus, '6');
    quote(10.60);
    EXPECT_TRUE(spi.orders().empty());
    engine->StartMainTasks({1});
    EXPECT_EQ(one(1).TaskStatus, '3');
    // If the 10.40 from before the pause were still remembered, 10.70 would be a crossing and
    // fire. It takes the 10.40 and 10.55 below to make a new one.
    quote(10.70);
    EXPECT_TRUE(spi.orders().empty()) << "the crossing memory started afresh";
    quote(10.40);
    quote(10.55);
    EXPECT_EQ(spi.orders().size(), 1u);
}

TEST_F(ComboEngineTest, DeletingATaskCancelsItsWorkingOrders)
{
    addSimple(1);
    addSimple(2);
    engine->StartMainTasks({1, 2});
    quote(10.60);
    auto orders = spi.orders();
    ASSERT_EQ(orders.size(), 2u);
    // The first is sent and working; the second not yet reported.
    orders[0]->LocalSendState = 'A';
    orders[0]->FrontID = 7;
    orders[0]->SessionID = 8;
    orders[0]->OrderRef = 9;
    orders[0]->OrderStatus = '3';
    std::strcpy(orders[0]->OrderSysID, "SYS1");
    engine->OnRtnCCOrder(orders[0]->MainTaskID, orders[0]->SubTaskID);

    const int first = orders[0]->MainTaskID;
    const int second = orders[1]->MainTaskID;
    engine->DeleteMainTasks({first, second});
    // One callback for the whole call, though two tasks go.
    EXPECT_EQ(spi.deleted, 1);
    EXPECT_TRUE(engine->GetVecMainTask().empty());
    auto cancels = spi.cancels();
    // The second order has no send report yet, so only the first is cancelled now.
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0]->FrontID, 7);
    EXPECT_EQ(cancels[0]->SessionID, 8);
    EXPECT_EQ(cancels[0]->OrderRef, 9);
    EXPECT_STREQ(cancels[0]->OrderSysID, "SYS1");

    // The second went out after all: it is cancelled once reported.
    orders[1]->LocalSendState = 'A';
    orders[1]->OrderRef = 10;
    // The task is gone, but the engine still knows its open order and answers the late report with
    // a cancel.
    engine->OnRtnCCOrder(orders[1]->MainTaskID, orders[1]->SubTaskID);
    cancels = spi.cancels();
    ASSERT_EQ(cancels.size(), 2u);
    EXPECT_EQ(cancels[1]->OrderRef, 10);
    engine->OnRtnCCOrder(orders[1]->MainTaskID, orders[1]->SubTaskID);
    EXPECT_EQ(spi.cancels().size(), 2u) << "once";
}

TEST_F(ComboEngineTest, OrderPricesVolumesAndRefusals)
{
    struct Case
    {
        int priceType;
        char floatUnit;
        double floatValue;
        int volume;
        double amount;
        double expectPrice;
        int expectOrders;
        int expectVolume;   // of the first order
    };
    // With last 10.60 the ask is 10.61 and the bid 10.59. For an amount, 5000 / 10.61 = 471 rounds
    // down to 400; a volume of 2500 becomes 1000, 1000 and 500. The amounts 1063 and 2126 are
    // exact multiples of 10.63 * 100, where a quotient that comes out slightly under the whole lot
    // must not lose it.
    const Case cases[] = {
        {CCPT_Last, '0', 2, 200, 0, 10.62, 1, 200},      // two ticks up
        {CCPT_Bid1, '1', -1, 200, 0, 10.48, 1, 200},     // 10.59 less 1 % is 10.4841
        {CCPT_UpperLimit, '0', 5, 200, 0, 11.00, 1, 200}, // kept inside the limits
        {CCPT_Ask1, '0', 0, 0, 5000, 10.61, 1, 400},     // amount over price in whole units
        {CCPT_Ask1, '0', 0, 2500, 0, 10.61, 3, 1000},    // split at the largest order
        {CCPT_Ask1, '0', 0, 0, 500, 0, 0, 0},            // under one unit: no order
        {CCPT_Last, '0', 3, 0, 1063, 10.63, 1, 100},     // pays for one lot exactly
        {CCPT_Last, '0', 3, 0, 2126, 10.63, 1, 200},
        {CCPT_Last, '0', 3, 0, 1062.99, 0, 0, 0},        // a fen short of it
        {CCPT_Custom, '0', 0, 200, 0, 0, 0, 0},          // no limit price given
    };
    // Price step 0.01, 100 shares a lot and at most 1000 an order, in place of the values from
    // SetUp.
    spi.setSecurity("600000_1", 0.01, 100, 1000);
    int id = 0;
    for (const Case &c : cases) {
        ++id;
        CombCondTaskField t = task(id, {lastPrice('A', 10.50)}, "1", {"600000_1"}, at(9, 30), at(15, 0), c.volume);
        t.SubTasks[0].PriceType = c.priceType;
        t.SubTasks[0].PriceFloatUnit = c.floatUnit;
        t.SubTasks[0].PriceFloatValue = c.floatValue;
        t.SubTasks[0].OrderAmount = c.amount;
        engine->AddMainTasks({t});
        // The fake keeps the orders of earlier cases, so each case counts from here.
        const size_t before = spi.orders().size();
        engine->StartMainTasks({id});
        // After the first case the fake still holds 10.60; 10.40 replaces it before runOnce looks
        // at the new task.
        quote(10.40);
        quote(10.60);
        const auto orders = spi.orders();
        ASSERT_EQ(orders.size() - before, size_t(c.expectOrders)) << "case " << id;
        if (c.expectOrders > 0) {
            EXPECT_NEAR(orders[before]->LimitPrice, c.expectPrice, 1e-9) << "case " << id;
            EXPECT_EQ(orders[before]->VolumeTotalOriginal, c.expectVolume) << "case " << id;
        } else {
            // A firing that yields no order is finished at once, as no feedback will come to close
            // it.
            EXPECT_EQ(one(id).SubTasks[0].SubTriggerStatus, '3') << "case " << id;
            EXPECT_EQ(one(id).SubTasks[0].SubTaskStatus, '5') << "case " << id;
        }
        engine->DeleteMainTasks({id});
    }
}

TEST_F(ComboEngineTest, IndicatorTasksPreprocessUntilTheirValuesArrive)
{
    CombCondConditionField ma;
    ma.ItemKind = 'M';
    ma.Target = 'F';
    ma.Period = 'H';
    ma.AdjustType = '1';
    ma.Compare = 'c';
    ma.CompareRef = 'B';   // MA5
    ma.IndexParam1 = 5;
    ma.Value1 = 0;
    ma.Unit1 = 'G';
    engine->AddMainTasks({task(1, {ma, lastPrice('A', 1)}, gbk("1且2"), {"600000_1"}, at(9, 30), at(15, 0))});
    engine->StartMainTasks({1});
    // Still '1' after the start: the average has no value yet, and monitoring waits for it.
    EXPECT_EQ(one(1).TaskStatus, '1');
    ASSERT_EQ(spi.subscribed.size(), 1u);
    EXPECT_EQ(spi.subscribed[0].first, "600000_1");
    EXPECT_EQ(spi.subscribed[0].second.Period, 'H');
    EXPECT_EQ(spi.subscribed[0].second.Indicator, 'A');
    EXPECT_EQ(spi.subscribed[0].second.Param1, 5);

    CompCondIndexMAField r{};
    std::strcpy(r.Head.SecurityKey, "600000_1");
    std::strcpy(r.Head.BarTime, "20260615_00:00:00");
    r.Head.Period = 'H';
    // The result must carry the fields of the subscription, as they tell which indicator the value
    // belongs to.
    r.Head.SubIndex = spi.subscribed[0].second;
    r.MA = 10.2;
    r.Close = 10.3;
    engine->OnRtnIndexMA(r, 1, true);
    engine->runOnce();
    EXPECT_EQ(one(1).TaskStatus, '3');
    // 10.1 is above 1 but below the average 10.2, so one half of the and fails; 10.3 meets both.
    quote(10.1);
    EXPECT_TRUE(spi.orders().empty());
    quote(10.3);
    EXPECT_EQ(spi.orders().size(), 1u);
    EXPECT_EQ(spi.unsubscribed.size(), 1u) << "a task that fired lets its indicators go";

    const auto shown = engine->GetDisplayRTValue(1, 11);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, gbk("条件1"));
    EXPECT_EQ(shown[0].second.rfind(gbk("满足"), 0), 0u);
    EXPECT_TRUE(engine->GetDisplayRTValue(1, 99).empty());
    EXPECT_TRUE(engine->GetDisplayRTValue(5, 11).empty());
}

TEST_F(ComboEngineTest, RefusedTasksAndIds)
{
    const int first = engine->GetNextMainTaskID();
    EXPECT_EQ(engine->GetNextMainTaskID(), first + 1);
    engine->AddMainTasks({task(1, {lastPrice('A', 1)}, gbk("1且2"), {"600000_1"}, 0, 0)});   // expression
    engine->AddMainTasks({task(2, {}, "1", {"600000_1"}, 0, 0)});                        // no condition
    CombCondConditionField unknown = lastPrice('A', 1);
    unknown.ItemKind = 'Z';
    engine->AddMainTasks({task(3, {unknown}, "1", {"600000_1"}, 0, 0)});
    engine->AddMainTasks({task(4, {lastPrice('A', 1)}, "1", {}, 0, 0)});                 // no security
    EXPECT_TRUE(engine->GetVecMainTask().empty());
    addSimple(5);
    addSimple(5);
    EXPECT_EQ(engine->GetVecMainTask().size(), 1u) << "an id once";
    EXPECT_GT(engine->GetNextMainTaskID(), 5) << "ids pass the ones given";
    // An unknown id returns an empty record: id and status are plain zero, not the character '0'.
    EXPECT_EQ(one(42).MainTaskID, 0);
    EXPECT_EQ(one(42).TaskStatus, 0);
}

TEST_F(ComboEngineTest, AQuoteReachesOnlyTheMonitoringTasksOfItsSecurityInIdOrder)
{
    for (const char *key : {"600001_1", "600002_1"}) {
        spi.setSecurity(key);
        spi.setQuote(key, 10.00);
    }
    addSimple(7);
    addSimple(3);   // added later, fires first
    engine->AddMainTasks({task(4, {lastPrice('A', 10.50)}, "1", {"600001_1"}, at(9, 30), at(15, 0)),
                          task(5, {lastPrice('A', 10.50)}, "1", {"600002_1"}, at(9, 30), at(15, 0))});
    engine->StartMainTasks({7, 3, 4, 5});
    engine->PauseMainTasks({5});
    engine->runOnce();
    // Takes the recorded quote requests and leaves the list empty, so each call shows just what
    // came since the last. The lock guards the list against a request arriving meanwhile.
    const auto asked = [this] {
        std::lock_guard<std::mutex> lock(spi.m);
        std::vector<std::string> out;
        out.swap(spi.quoteAsks);
        return out;
    };
    asked();

    quote(10.60, "600002_1");
    quote(10.40, "600001_1");
    quote(10.60, "600000_1");
    // 600000_1 is asked for once though tasks 3 and 7 both watch it; task 4 looks at its quote,
    // but 10.40 does not fire it.
    EXPECT_EQ(asked(), (std::vector<std::string>{"600001_1", "600000_1"}))
        << "a paused task's security is not looked at";
    auto orders = spi.orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0]->MainTaskID, 3);
    EXPECT_EQ(orders[1]->MainTaskID, 7);

    // Fired, deleted and restarted tasks leave and join their security.
    quote(10.70, "600000_1");
    engine->DeleteMainTasks({4});
    quote(10.60, "600001_1");
    // Tasks 3 and 7 have fired and task 4 is deleted, so neither quote is fetched.
    EXPECT_TRUE(asked().empty());
    // The 10.60 stored while task 5 was paused is enough to fire it; no new notification is sent.
    engine->StartMainTasks({5});
    engine->runOnce();
    EXPECT_EQ(asked(), (std::vector<std::string>{"600002_1"})) << "a started task looks at its quote at once";
    ASSERT_EQ(spi.orders().size(), 3u);
    EXPECT_EQ(spi.orders()[2]->MainTaskID, 5);
}

TEST_F(ComboEngineTest, AQuoteHandedOverDuringAnEvaluationIsEvaluatedAfterIt)
{
    std::mutex gate;
    std::condition_variable changed;
    int asks = 0;
    bool letGo = false;
    // Holds the worker inside a quote request until letGo is set. Waiting releases gate, so the
    // test can read asks meanwhile. The hook must be in place before Init starts the worker.
    spi.onQuoteAsk = [&](const std::string &) {
        std::unique_lock<std::mutex> lock(gate);
        ++asks;
        changed.notify_all();
        changed.wait(lock, [&] { return letGo; });
    };
    addSimple(1);
    engine->StartMainTasks({1});
    engine->Init();
    {
        std::unique_lock<std::mutex> lock(gate);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return asks == 1; }));
    }
    // The worker is inside an evaluation: handing a quote over and reading
    // the tasks do not wait for it.
    engine->OnRtnMarketData("600000_1");
    // letGo is set only after this, so if either call waited for the running evaluation, the test
    // would hang here.
    EXPECT_EQ(engine->GetVecMainTask().size(), 1u);
    {
        std::unique_lock<std::mutex> lock(gate);
        letGo = true;
        changed.notify_all();
        // The second request shows that the quote handed over during the evaluation was kept.
        // letGo stays true, so this one passes straight through.
        EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return asks == 2; }));
    }
    // The worker ends before the gate it may still pass does.
    engine->Release();
    engine = nullptr;
}

TEST_F(ComboEngineTest, TheWorkerEvaluatesQuotesOnItsOwnThread)
{
    engine->setTickMilliseconds(5);
    engine->Init();
    addSimple(1);
    engine->StartMainTasks({1});
    // These prices run from 10.00 to 10.39, below 10.50, so no order may come from them; the loop
    // mixes quotes and task reads with the running worker.
    for (int i = 0; i < 50; ++i) {
        spi.setQuote("600000_1", 10.0 + 0.01 * (i % 40));
        engine->OnRtnMarketData("600000_1");
        (void)engine->GetVecMainTask();
    }
    spi.setQuote("600000_1", 10.8);
    engine->OnRtnMarketData("600000_1");
    // The worker fires at a time the test cannot know, so it polls, for about ten seconds at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (spi.orders().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(spi.orders().size(), 1u);
}

} // namespace
