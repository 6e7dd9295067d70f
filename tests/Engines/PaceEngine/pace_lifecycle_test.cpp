// A TWAP strategy's statuses with their log lines and counters, its
// threads, the cancel-all of a status change, the order feedback that
// replenishes, pauses and finishes, and a start/stop/delete stress run.

#include "pace_fixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

using namespace pacetest;

namespace {

// Follows strategies through start, pause, stop and deletion and watches what reaches the
// recording callback. Tests of planning and order feedback mark a strategy as running by hand, so
// nothing happens between their steps. Tests that call StartStrategy get real threads and wait for
// their effects with a time limit, while the fake clock decides which orders are due. Feedback
// counts only for an order announced through OnOrderSent, which is why that call comes before
// returns, trades and refusals. The last tests hold a callback during release and run starts,
// stops and deletions against each other.
TEST_F(PaceTest, StatusLinesCountStartsPausesAndStops)
{
    addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    engine->SetStrategyStatus(1, -3);
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000第0次停止:手动停止")) << "a stop before any start shows 0";

    addTask(2, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    engine->StartStrategy(2);
    EXPECT_EQ(engine->GetStrategyStatus(2), 1);
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000;策略初始化参数成功！"));
    ASSERT_TRUE(waitFor([&] { return spi.hasLog("[TWAP策略2]SH600000第1次启动！"); }));
    engine->StartStrategy(2);
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000正在运行！"));
    engine->SetStrategyStatus(2, -4);
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000第1次暂停:暂停"));
    engine->StartStrategy(2);
    ASSERT_TRUE(waitFor([&] { return spi.hasLog("[TWAP策略2]SH600000第2次启动！"); }));
    engine->SetStrategyStatus(2, -5);
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000第2次自动暂停:自动暂停"));
    engine->SetStrategyStatus(2, -4);
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000已经暂停！"));
    EXPECT_EQ(engine->GetStrategyStatus(2), -5);
    engine->SetStrategyStatus(2, -3);
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000第1次停止:手动停止"));
    engine->SetStrategyStatus(2, -3);
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000已经停止！"));
    EXPECT_STREQ(engine->GetOneStrategy(2).StatusTime, "10:00:00");
    // The cancel thread's summary follows the end of the run.
    ASSERT_TRUE(waitFor([&] { return spi.hasLog("[TWAP策略2]SH600000,总报单量"); }));
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000,时间片1,计划开始时间10:00:00,计划结束时间10:10:00,片内总量1000,每笔100"));
}

TEST_F(PaceTest, StartRefusals)
{
    engine->AddStrategy(1, "SH600000", "");
    engine->StartStrategy(1);
    EXPECT_EQ(spi.boxes().back(), "[TWAP策略1]SH600000,没有设置时间片，不可启动！");
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000,没有设置时间片,不可启动"));
    EXPECT_EQ(engine->GetStrategyStatus(1), 0);
    // In English too the task takes the security's place.
    engine->SetLanguage(1);
    // Nothing about the task changed, so the same refusal comes again, now in the other language.
    engine->StartStrategy(1);
    EXPECT_EQ(spi.boxes().back(), "[TWAP策略1]SH600000 has no time slice set, cannot start!");
    engine->SetLanguage(0);

    addTask(2, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    // With this off a start is refused and the status stays 0. It has to be turned on again below,
    // or the following starts would be refused for this reason and not for the one they test.
    spi.setAppRunning(false);
    engine->StartStrategy(2);
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000,父窗口指针为空，不可启动策略！"));
    EXPECT_EQ(engine->GetStrategyStatus(2), 0);
    spi.setAppRunning(true);

    // A slice that ended yesterday at 09:40 is today's 09:40: past.
    addTask(3, {{at(9, 30, 0) - 86400 * lanengine::kTicksPerSecond,
                 at(9, 40, 0) - 86400 * lanengine::kTicksPerSecond, 1000}});
    EXPECT_TRUE(engine->IsStrategyEndTimePassed(3));
    engine->StartStrategy(3);
    EXPECT_EQ(engine->GetStrategyStatus(3), -2);
    EXPECT_TRUE(spi.hasLog("[TWAP策略3]SH600000第0次停止:时间片结束，策略结束时间09:40:00"));
    addTask(4, {{at(13, 0, 0) - 86400 * lanengine::kTicksPerSecond,
                 at(14, 30, 0) - 86400 * lanengine::kTicksPerSecond, 1000}});
    EXPECT_FALSE(engine->IsStrategyEndTimePassed(4)) << "today's 14:30 lies ahead";

    // The additional run of a task with nothing left finishes at once.
    auto s = addTask(5, {{at(10, 0, 0), at(10, 10, 0), 50}});
    // Must be set before the start. The task's total of 50 is less than one order of 100, so the
    // additional run has nothing to place and ends with status -2 straight away.
    engine->SetStrategyAdditional(5, true);
    engine->StartStrategy(5);
    EXPECT_EQ(engine->GetStrategyStatus(5), -2);
    EXPECT_TRUE(spi.hasLog("[TWAP策略5]SH600000第0次停止:执行完成")) << "nothing is left of its total";
    EXPECT_EQ(engine->GetOneStrategy(5).IsAdditional, 1);
}

TEST_F(PaceTest, AStartCancelsOpenOrdersExceptAfterAnAutomaticPause)
{
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    // Run by hand up to the first StartStrategy, so the cancels recorded until then come from the
    // status changes themselves and not from a cancel thread.
    runByHand(s);
    openOrder(1, 11, 0, 0, 100, 10.0);
    engine->SetStrategyStatus(1, -5);
    EXPECT_TRUE(spi.sentCancelRefs().empty()) << "an automatic pause keeps the orders";
    engine->StartStrategy(1);
    EXPECT_TRUE(spi.sentCancelRefs().empty()) << "and so does the start after it";
    engine->SetStrategyStatus(1, -4);
    EXPECT_EQ(spi.sentCancelRefs(), (std::vector<int>{11}));
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]撤单,SH600000,10.000,发送撤单成功,11,SYS11"));
    engine->StartStrategy(1);
    // The order never received a final return, so it still counts as open after the first cancel,
    // and the start after a manual pause sends a second one for it.
    EXPECT_EQ(spi.sentCancelRefs(), (std::vector<int>{11, 11}));
    engine->SetStrategyStatus(1, -3);
}

TEST_F(PaceTest, CancelAllSkipsManualSlicesAndGoesOn)
{
    // The sixth value is the cancel type: 2 for the first slice, 0 for the second. With one open
    // order in each, the cancel list shows which slice was passed over.
    auto s = addTask(1, {{at(10, 0, 0), at(10, 5, 0), 500, 100, 1, 2},
                         {at(10, 5, 0), at(10, 10, 0), 500, 100, 1, 0}});
    runByHand(s);
    openOrder(1, 21, 0, 0, 100, 10.0);
    openOrder(1, 22, 1, 0, 100, 10.0);
    // Some volume is owed and cancels are set to fail, so the stop has to show that it clears the
    // owed volume even when the counter refuses a cancel.
    s->SetOffsetNumber(300);
    spi.setCancelResult(-1);
    engine->SetStrategyStatus(1, -3);
    EXPECT_EQ(spi.sentCancelRefs(), (std::vector<int>{22}));
    EXPECT_EQ(s->OffsetNumber(), 0);
    // A refused cancel reaches the panel too.
    bool posted = false;
    // Searched as a substring because posted lines begin with their time.
    for (const std::string &l : spi.postedLogs())
        posted |= l.find("[TWAP策略1]撤单,SH600000,10.000,发送撤单失败,22,SYS22") != std::string::npos;
    EXPECT_TRUE(posted);
}

TEST_F(PaceTest, AResumeAfterAnAutomaticPausePlansOnlyWhatNoOpenOrderHolds)
{
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    runByHand(s);
    openOrder(1, 31, 0, 0, 400, 10.0);
    engine->SetStrategyStatus(1, -5);
    // Called directly to look at the plan without starting threads. The open order may still trade
    // its 400, so only 1000 - 400 = 600 is planned; planning all 1000 could buy too much.
    ASSERT_TRUE(s->InitParams());
    EXPECT_EQ(engine->GetStrategySlices(1)[0].VolumeToPlace, 600);

    auto t = addTask(2, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    runByHand(t);
    openOrder(2, 32, 0, 0, 400, 10.0);
    engine->SetStrategyStatus(2, -4);   // cancels them: the whole rest is planned again
    ASSERT_TRUE(t->InitParams());
    EXPECT_EQ(engine->GetStrategySlices(2)[0].VolumeToPlace, 1000);
}

// ---------------------------------------------------------------- order feedback

TEST_F(PaceTest, FinalOrderReturnsReplenishOweOrPause)
{
    struct Case
    {
        const char *name;
        char status;
        int total, traded, cancelled;
        int cancelType;
        // The run the order was sent in. A strategy run by hand is at run 0, so an order of run 5
        // does not belong to it and its cancelled volume is neither sent again nor owed.
        int64_t run;
        int maxPerOrder;
        std::vector<int> resent;
        // Volume still owed after the return, because it was too small to send as an order or
        // because the order was rejected.
        int64_t offset;
        int finalStatus;
        const char *log;
    };
    // What was cancelled goes out again in whole hundreds and the remainder is owed: 650 gives an
    // order of 600 and 50 owed. A rejection sends nothing and owes the untraded part. 500 of 500
    // pauses the task, but 150 - 100 = 50 is below the minimum and does not. With at most 1000 per
    // order, 2500 is split into 1000, 1000 and 500.
    const Case cases[] = {
        {"cancelled, 700 again", '6', 1000, 300, 700, 0, 0, 1000000, {700}, 0, 1, ""},
        {"odd lot owed", '6', 1000, 350, 650, 0, 0, 1000000, {600}, 50, 1, ""},
        {"partly traded rest cancelled", '5', 1000, 0, 650, 0, 0, 1000000, {600}, 50, 1, ""},
        {"cancel without replenishing", '6', 1000, 300, 700, 1, 0, 1000000, {}, 0, 1, ",已撤单不补单,KEY1_7_1,时间片1"},
        {"rejected by the exchange", '7', 500, 0, 0, 0, 0, 1000000, {}, 500, -5, ", 自动暂停：报单被交易所拒绝"},
        {"rejected below the minimum", '7', 150, 100, 0, 0, 0, 1000000, {}, 50, 1, ""},
        {"an earlier run's order", '6', 1000, 300, 700, 0, 5, 1000000, {}, 0, 1, ""},
        {"split at the largest volume", '6', 3000, 500, 2500, 0, 0, 1000, {1000, 1000, 500}, 0, 1, ""},
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        spi.clear();
        spi.setSecInfo("600000_1", shareInfo(c.maxPerOrder));
        auto s = addTask(++id, {{at(10, 0, 0), at(10, 10, 0), 10000, 100, 1, c.cancelType}});
        runByHand(s);
        // Ties the order to its slice and run. Without it the return would belong to no known
        // order, and nothing would be replenished.
        engine->OnOrderSent(id, "1_7_1", 0, c.run);
        auto o = orderReturn(1, c.status, c.total, c.traded, c.cancelled);
        engine->OnRtnOrderStock(id, &o);
        std::vector<int> resent;
        for (const auto &order : spi.orders()) {
            resent.push_back(order.Volume);
            EXPECT_EQ(order.IInfo, 901) << "a re-sent order carries the first order's request id";
            // The ask price of the fixture's quote, since these slices use price type 1 and buy.
            EXPECT_DOUBLE_EQ(order.LimitPrice, 10.01);
        }
        EXPECT_EQ(resent, c.resent);
        EXPECT_EQ(s->OffsetNumber(), c.offset);
        EXPECT_EQ(engine->GetStrategyStatus(id), c.finalStatus);
        if (*c.log) {
            EXPECT_TRUE(spi.hasLog(c.log));
        }
        if (c.finalStatus == -5) {
            EXPECT_EQ(spi.boxes().back(), "[TWAP策略" + std::to_string(id) + "]SH600000, 自动暂停：报单被交易所拒绝");
        }
        // The platform repeats a final return: it is counted once.
        engine->OnRtnOrderStock(id, &o);
        // Sizes and owed volume must be the same as before the repeated return; counting it twice
        // would buy the cancelled volume twice.
        EXPECT_EQ(spi.orders().size(), c.resent.size());
        EXPECT_EQ(s->OffsetNumber(), c.offset);
        EXPECT_EQ(spi.savedSysIDs().back(), "SYS1|1_7_1|" + std::to_string(id));
        engine->SetStrategyStatus(id, -3);
    }
}

TEST_F(PaceTest, TradesCountAndFinishTheTaskNearlyTraded)
{
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 10000}});
    runByHand(s);
    openOrder(1, 1, 0, 0, 9950, 10.0);
    // The average is weighted by volume: (10.30 * 100 + 10.00 * 200) / 300 = 10.10. A plain mean
    // of the two prices would be 10.15.
    auto first = tradeOf(1, 10.30, 100);
    auto second = tradeOf(1, 10.00, 200);
    engine->OnRtnTradeStock(1, &first);
    engine->OnRtnTradeStock(1, &second);
    EXPECT_NEAR(engine->GetOneStrategy(1).AvgTradePrice, 10.10, 1e-9);
    EXPECT_EQ(engine->GetStrategySlices(1)[0].TradedVolume, 300);
    auto unknown = tradeOf(99, 10.00, 500);
    engine->OnRtnTradeStock(1, &unknown);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 300) << "a trade of an order never seen is ignored";
    // Brings the traded volume to 300 + 9650 = 9950 of 10000. The missing 50 is less than an order
    // of 100, so the task finishes instead of waiting for a rest it cannot place.
    auto rest = tradeOf(1, 10.00, 9650);
    engine->OnRtnTradeStock(1, &rest);
    EXPECT_EQ(engine->GetStrategyStatus(1), -2);
}

TEST_F(PaceTest, CounterRefusalsAndUnsentOrdersAreOwed)
{
    auto s = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    runByHand(s);
    // Order 77 has not been announced yet, so its refusal changes nothing. The same call after
    // OnOrderSent adds its 300 to the owed volume.
    engine->OnRspOrderInsert(1, 77, 300, 12, "no");
    EXPECT_EQ(s->OffsetNumber(), 0) << "not an order of this strategy";
    engine->OnOrderSent(1, "1_7_77", 0, 0);
    engine->OnRspOrderInsert(1, 77, 300, 12, lanengine::utf8ToGbk("资金不足").c_str());
    EXPECT_EQ(s->OffsetNumber(), 300);
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000,报单失败柜台拒绝(#12,资金不足)"));
    engine->AddOffsetNumber(1, 0, 0, 200);
    EXPECT_EQ(s->OffsetNumber(), 500);
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000,增加偏移量200,m_offsetNumber=500"));
}

// ---------------------------------------------------------------- threads

TEST_F(PaceTest, AStartedStrategyPlacesItsOrdersOnItsOwnThread)
{
    addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    engine->StartStrategy(1);
    ASSERT_TRUE(waitFor([&] { return spi.orderCount() >= 1; }));
    // 1000 in orders of 100 over ten minutes makes one order a minute, so the second falls due at
    // 10:01. The clock moves only after the first order was seen, which keeps the two apart.
    clock.set(at(10, 1, 0));
    ASSERT_TRUE(waitFor([&] { return spi.orderCount() >= 2; }));
    const auto orders = spi.orders();
    EXPECT_EQ(orders[0].StartCount, 1);
    EXPECT_EQ(orders[0].Volume, 100);
    // Two orders of 100 were sent and no return or trade has come for either.
    EXPECT_EQ(engine->GetOneStrategy(1).PendingVolume, 200);
    EXPECT_STREQ(engine->GetOneStrategy(1).MarketDataTime, "10:00:00");
    // Deleting a running strategy ends its threads before it goes.
    engine->DeleteStrategy(1);
    EXPECT_FALSE(engine->IsStrategyExist(1));
}

TEST_F(PaceTest, StartsOfOneTaskFromSeveralThreadsRunItOnce)
{
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 100000}});
    const auto s = engine->find(1);
    for (int round = 1; round <= 20; ++round) {
        // Each caller counts itself in and spins until all four are there, so the starts arrive as
        // close together as possible and a race between checking and setting the status has a
        // chance to show.
        std::atomic<int> ready{0};
        std::vector<std::thread> callers;
        for (int i = 0; i < 4; ++i)
            callers.emplace_back([&] {
                ++ready;
                while (ready.load() < 4)
                    std::this_thread::yield();
                engine->StartStrategy(1);
            });
        for (std::thread &t : callers)
            t.join();
        ASSERT_EQ(engine->GetStrategyStatus(1), 1);
        // One start per round; the other callers found it running.
        ASSERT_EQ(s->StartCount(), round);
        // Odd rounds pause and even rounds stop, so later starts are tried from both states. The
        // start count goes on through either, which is why it can be compared with the round.
        engine->SetStrategyStatus(1, round % 2 ? -4 : -3);
    }
}

TEST_F(PaceTest, ADeletedTaskNeverStartsAgain)
{
    addTask(1, {{at(10, 0, 0), at(10, 30, 0), 100000}});
    engine->StartStrategy(1);
    ASSERT_TRUE(waitFor([&] { return spi.orderCount() >= 1; }));
    // A caller that looked the task up before the delete starts it after.
    const auto held = engine->find(1);
    engine->DeleteStrategy(1);
    const size_t placed = spi.orderCount();
    // A paused strategy would normally resume on a start. Here the deletion must win: the start
    // count stays at 1.
    held->SetStatus(-4);
    held->Start();
    EXPECT_EQ(held->StartCount(), 1);
    clock.set(at(10, 5, 0));
    // Five minutes of fake time make further orders due, and this real pause gives a thread that
    // was wrongly started time to place one.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(spi.orderCount(), placed);
}

// The fake callback, counting every call, whose lunch-break question (asked
// by the cancel threads) can be held.
class HeldSpi final : public MYPACEENGINEAPI::PaceEngineSpi
{
public:
    FakeTwapSpi inner;
    // Atomic because the strategies' threads and the test's own thread call in at the same time.
    // Each method counts before it forwards, so a call that is still blocked is already included.
    std::atomic<int> calls{0};
    // Guards hold and held. The one condition variable serves both directions: it tells the test
    // that a thread has arrived, and tells the threads that they may go on.
    std::mutex gate;
    std::condition_variable changed;
    bool hold = false;
    int held = 0;

    void letGo()
    {
        std::lock_guard<std::mutex> lock(gate);
        hold = false;
        changed.notify_all();
    }

    bool TwapIsAppRunning() override { return ++calls, inner.TwapIsAppRunning(); }
    int TwapGetNextOrderRef() override { return ++calls, inner.TwapGetNextOrderRef(); }
    int TwapReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *c) override
    {
        return ++calls, inner.TwapReqCreditOrderAction(c);
    }
    int TwapReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *c) override
    {
        return ++calls, inner.TwapReqStockOrderAction(c);
    }
    Quote *TwapGetMarketData(std::string key) override { return ++calls, inner.TwapGetMarketData(key); }
    void TwapGetSecurityKey(const char *id, char exchange, int size, char *out) override
    {
        ++calls;
        inner.TwapGetSecurityKey(id, exchange, size, out);
    }
    int TwapGetEnvironmentType() override { return ++calls, 0; }
    bool TwapGetSecurityInfo(const std::string &key, MYPACEENGINEAPI::MyTwapSecInfo *info) override
    {
        return ++calls, inner.TwapGetSecurityInfo(key, info);
    }
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> TwapGetPriceTickMap(char m, char t, char k) override
    {
        return ++calls, inner.TwapGetPriceTickMap(m, t, k);
    }
    std::string TwapGetFSOKey(int orderRef) override { return ++calls, inner.TwapGetFSOKey(orderRef); }
    void TwapSaveOrderSysID(std::string sysID, std::string key, int id) override
    {
        ++calls;
        inner.TwapSaveOrderSysID(sysID, key, id);
    }
    bool TwapIsNotLunchBreak() override
    {
        ++calls;
        std::unique_lock<std::mutex> lock(gate);
        if (hold) {
            // Counts arrivals and is never lowered, so the test can wait for it to rise above zero
            // without missing a thread.
            ++held;
            changed.notify_all();
            changed.wait(lock, [this] { return !hold; });
        }
        return true;
    }
    void RspText(const char *text) override { ++calls, inner.RspText(text); }
    void RspLogInsert(const char *text) override { ++calls, inner.RspLogInsert(text); }
    void RspMessageBox(const char *text) override { ++calls, inner.RspMessageBox(text); }
    void RspPostMessage(int type, void *data) override { ++calls, inner.RspPostMessage(type, data); }
};

TEST(PaceRelease, ReturnsOnceNoCallIsUnderWayAndNoneComesAfter)
{
    // Built without the fixture, whose TearDown would release the engine as well, while here the
    // release is the step under test and happens on another thread.
    enginetest::ManualClock clock;
    clock.set(at(10, 0, 0));
    HeldSpi spi;
    spi.inner.setSecInfo("600000_1", shareInfo());
    spi.inner.setQuote("600000_1", quoteOf("600000", '1', 10.00, 9.99, 10.01, 11.00, 9.00));
    auto *engine = new PaceEngineApiImpl(clock.function());
    engine->RegisterSpi(&spi);
    engine->SetApiType(1);
    engine->Init();
    for (int id = 1; id <= 3; ++id) {
        engine->AddStrategy(id, "SH600000", "");
        engine->SetSlices(id, {sliceOf({at(10, 0, 0), at(11, 0, 0), 100000})});
        engine->SetStrategyPriceTick(id, 0.01);
    }
    {
        std::lock_guard<std::mutex> lock(spi.gate);
        // Set before any strategy starts; otherwise a cancel thread could pass the question before
        // the gate closes.
        spi.hold = true;
    }
    for (int id = 1; id <= 3; ++id)
        engine->StartStrategy(id);
    {
        std::unique_lock<std::mutex> lock(spi.gate);
        ASSERT_TRUE(spi.changed.wait_for(lock, std::chrono::seconds(20), [&] { return spi.held > 0; }));
    }
    // A cancel thread is inside a call: the release waits for it.
    std::atomic<bool> released{false};
    // Release blocks while a callback is held, so it needs its own thread; called from here it
    // would never reach letGo below.
    std::thread releasing([&] {
        engine->Release();
        released = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(released.load());
    spi.letGo();
    releasing.join();
    // The strategies' threads end afterwards, without a call.
    const int after = spi.calls.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(spi.calls.load(), after);
}

TEST_F(PaceTest, StartStopAndDeleteFromSeveralThreadsStayClean)
{
    constexpr int kTasks = 6;
    for (int id = 1; id <= kTasks; ++id)
        addTask(id, {{at(10, 0, 0), at(10, 30, 0), 100000}, {at(10, 30, 0), at(11, 0, 0), 100000}});
    std::atomic<bool> done{false};
    // The order worker's calls arrive from a thread of their own.
    std::thread worker([&] {
        int ref = 1000;
        while (!done.load()) {
            // Spreads the feedback over all the ids in turn, without asking whether the task
            // exists. Some calls may arrive between a deletion and the new task, so an unknown id
            // has to be tolerated.
            const int id = 1 + ref % kTasks;
            engine->OnOrderSent(id, "1_7_" + std::to_string(ref), 0, 1);
            engine->AddOffsetNumber(id, 0, 1, 100);
            ++ref;
            std::this_thread::yield();
        }
    });
    std::thread ticker([&] {
        while (!done.load()) {
            // A fake second passes for about each real millisecond, so orders fall due while the
            // statuses are changing.
            clock.advanceSeconds(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The fixed seed repeats the same ids and actions on every run; how the threads interleave
    // still varies.
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        const int id = 1 + int(rng() % kTasks);
        switch (rng() % 5) {
        case 0: engine->StartStrategy(id); break;
        case 1: engine->SetStrategyStatus(id, -4); break;
        case 2: engine->SetStrategyStatus(id, -3); break;
        case 3:
            // The id is used again at once, so late feedback meant for the old task can meet the
            // new one.
            engine->DeleteStrategy(id);
            addTask(id, {{at(10, 0, 0), at(11, 0, 0), 100000}});
            break;
        default: {
            auto o = orderReturn(1000 + round, '6', 100, 0, 100);
            engine->OnRtnOrderStock(id, &o);
            break;
        }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 20));
    }
    // Starts every task again so that DeleteAllStrategy has running threads to end, whatever state
    // the random rounds left behind.
    for (int id = 1; id <= kTasks; ++id)
        engine->StartStrategy(id);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    engine->DeleteAllStrategy();
    // Set after the deletion, so that feedback and clock keep running against it. Both threads
    // must be joined before the test ends because they use its local variables.
    done = true;
    worker.join();
    ticker.join();
    EXPECT_TRUE(engine->GetVecStrategy().empty());
    // Strategies left running go with the engine.
    addTask(1, {{at(10, 0, 0), at(11, 0, 0), 100000}});
    engine->StartStrategy(1);
}

} // namespace
