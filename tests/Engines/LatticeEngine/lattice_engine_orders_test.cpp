// A task's orders: the records it pushes, the send results, reports and
// trades it follows, its cancels, and the settlement of a batch that moves
// the base price.

#include "lattice_engine_fixture.h"

namespace latticetest {
namespace {

class LatticeOrdersTest : public LatticeEngineTest {
protected:
    // A running task 1 that split a three-line rise into three sells.
    void threeSells()
    {
        GridOrdTaskField t = gridTask(1);
        t.VolumeType = 2;
        startTask(t);
        tick(10.30);
        ASSERT_EQ(unsent().size(), 3u);
    }
};

TEST_F(LatticeOrdersTest, ABatchIsPushedWhole)
{
    threeSells();
    const std::vector<GridOrdOrderField *> batch = unsent();
    for (size_t i = 0; i < batch.size(); ++i) {
        const GridOrdOrderField &o = *batch[i];
        EXPECT_EQ(o.LocalOrderNo, int(i) + 1);
        EXPECT_EQ(o.TaskID, 1);
        EXPECT_EQ(o.StrategyID, 1);
        EXPECT_EQ(o.ExchangeID, '1');
        EXPECT_STREQ(o.SecurityID, "600000");
        EXPECT_EQ(o.Direction, '1');
        EXPECT_EQ(o.LimitPrice, 10.30);
        EXPECT_EQ(o.Volume, 100);
        EXPECT_EQ(o.OrderPriceType, '2');
        EXPECT_EQ(o.TimeCondition, '3');
        EXPECT_EQ(o.VolumeCondition, '1');
        EXPECT_STREQ(o.OrderTag, "LOGrid");
        EXPECT_EQ(o.QuoteLastPrice, 10.30);
        EXPECT_STREQ(o.InsertTime, "09:30:00");
        EXPECT_EQ(o.LocalStatus, '0');
    }
    // Nothing is settled before the last send result.
    GridOrdOrderField *first = batch[0];
    first->FrontID = 1, first->SessionID = 7, first->OrderRef = 1, first->LocalStatus = 'A';
    api->OnOrderSent(1, 1);
    ++handled;
    orderRef = 1;
    idle();
    EXPECT_EQ(task(1).SellCount, 1);
    EXPECT_EQ(task(1).TotalSellOrderVolume, 100);
    tick(10.40);   // the batch is open: no new batch
    EXPECT_EQ(unsent().size(), 2u);
    sendPushed();
    const GridOrdTaskField t = task(1);
    EXPECT_EQ(t.SellCount, 3);
    EXPECT_EQ(t.TodaySellTimes, 3);
    EXPECT_EQ(t.TotalSellOrderVolume, 300);
    EXPECT_EQ(t.TodaySellOrderVolume, 300);
    EXPECT_EQ(t.BuyCount, 0);
}

TEST_F(LatticeOrdersTest, AMarketOrderCarriesTheMarketCodes)
{
    GridOrdTaskField t = gridTask(1);
    t.PriceType = 1;
    startTask(t);
    tick(9.90);
    ASSERT_EQ(unsent().size(), 1u);
    EXPECT_EQ(unsent()[0]->OrderPriceType, '5');
    EXPECT_EQ(unsent()[0]->TimeCondition, '1');
    EXPECT_EQ(unsent()[0]->VolumeCondition, '1');
    EXPECT_EQ(unsent()[0]->Direction, '0');
}

TEST_F(LatticeOrdersTest, ABatchThatCouldNotBeSentLeavesEverythingAsItWas)
{
    startTask(gridTask(1));
    tick(10.10);
    sendPushed('B');
    const GridOrdTaskField t = task(1);
    EXPECT_EQ(t.SellCount, 0);
    EXPECT_EQ(t.TotalSellTimes, 0);
    EXPECT_EQ(t.TotalSellOrderVolume, 0);
    EXPECT_EQ(t.RealTimeBasePrice, 10.00);
    // Back to waiting for a price: the next quote makes a new batch.
    tick(10.11);
    EXPECT_EQ(unsent().size(), 1u);
    EXPECT_EQ(unsent()[0]->LocalOrderNo, 2);
}

TEST_F(LatticeOrdersTest, SendResultsAndReportsForOthersAreIgnored)
{
    startTask(gridTask(1));
    tick(10.10);
    GridOrdOrderField *o = unsent()[0];
    o->FrontID = 1, o->SessionID = 7, o->OrderRef = 5, o->LocalStatus = 'A';
    api->OnOrderSent(2, 1);    // another task's id
    api->OnOrderSent(1, 99);   // no such order
    idle();
    EXPECT_EQ(task(1).SellCount, 0);
    api->OnOrderSent(1, 1);
    ++handled;
    api->OnOrderSent(1, 1);    // reported twice
    idle();
    EXPECT_EQ(task(1).SellCount, 1);

    // A report for a key the task never sent stores nothing and settles nothing.
    GridOrdOrderField stranger{};
    stranger.TaskID = 1;
    stranger.OrderStatus = '4';
    api->OnRtnOrder(1, "1_7_99", &stranger);
    idle();
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.00);
    tick(10.20);
    EXPECT_TRUE(unsent().empty());   // still waiting for the batch
}

TEST_F(LatticeOrdersTest, ATradeCountsOnceADay)
{
    startTask(gridTask(1));
    tick(9.90);
    const std::string key = sendPushed().at(0);
    trade(key, 60, "T1");
    trade(key, 60, "T1");   // the same trade again
    trade(key, 40, "T2");
    idle();
    GridOrdTaskField t = task(1);
    EXPECT_EQ(t.TotalBuyTradeVolume, 100);
    EXPECT_EQ(t.TodayBuyTradeVolume, 100);
    EXPECT_NEAR(t.TotalBuyTradeAmount, 990.0, 1e-9);
    // The same trade id of another order counts.
    GridOrdTradeField other{};
    other.TaskID = 1;
    other.Direction = '1';
    other.TradePrice = 10;
    other.TradeVolume = 10;
    std::strcpy(other.TradeID, "T1");
    std::strcpy(other.OrderSysID, "S999");
    api->OnRtnTrade(1, &other);
    EXPECT_EQ(task(1).TotalSellTradeVolume, 10);
    // A trade given for another task is not this task's.
    api->OnRtnTrade(2, &other);
    // After a new trading day the same trade would count again.
    api->OnTDDataCleared(true, "20240110");
    idle();
    api->OnRtnTrade(1, &other);
    t = task(1);
    EXPECT_EQ(t.TotalSellTradeVolume, 20);
    EXPECT_EQ(t.TodaySellTradeVolume, 10);
}

TEST_F(LatticeOrdersTest, ThreeSplitOrdersMoveTheBaseOnce)
{
    threeSells();
    const std::vector<std::string> keys = sendPushed();
    ASSERT_EQ(keys.size(), 3u);
    trade(keys[0], 100);
    report(keys[0], '4', 100);
    report(keys[1], '3', 50);   // part traded, still working
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.00);
    report(keys[1], '5', 50);
    report(keys[2], '6');       // cancelled
    const GridOrdTaskField t = task(1);
    EXPECT_EQ(t.RealTimeBasePrice, 10.30);
    EXPECT_EQ(t.Status, '2');
    EXPECT_EQ(caller.logged("[#1] 600000_1 更新实时基准价：10.00 -> 10.30"), 1u);
    tick(10.40);   // waiting for prices again: a new batch
    ASSERT_EQ(unsent().size(), 1u);
    EXPECT_EQ(unsent()[0]->LimitPrice, 10.40);
}

TEST_F(LatticeOrdersTest, ABatchEndingWithoutATradeKeepsTheBase)
{
    startTask(gridTask(1));
    tick(10.10);
    const std::string key = sendPushed().at(0);
    report(key, '6');
    const GridOrdTaskField t = task(1);
    EXPECT_EQ(t.RealTimeBasePrice, 10.00);
    EXPECT_EQ(t.PendingBasePrice, 10.10);
    tick(10.10);
    EXPECT_EQ(unsent().size(), 1u);
}

TEST_F(LatticeOrdersTest, ACounterRefusalSettlesLikeACancel)
{
    startTask(gridTask(1));
    tick(10.10);
    const std::string key = sendPushed().at(0);
    report(key, '6', 0, 'C');
    EXPECT_EQ(task(1).Status, '2');
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.00);
    tick(10.10);
    EXPECT_EQ(unsent().size(), 1u);
}

TEST_F(LatticeOrdersTest, ARejectedOrderPausesAndTheRestartStartsClean)
{
    startTask(gridTask(1));
    tick(10.10);
    std::string key = sendPushed().at(0);
    caller.clear();
    report(key, '7');
    EXPECT_EQ(task(1).Status, '3');
    EXPECT_EQ(caller.logged("[#1] 任务暂停。错误原因：600000_1 报单状态为废单被交易所拒绝"), 1u);
    ASSERT_EQ(caller.messages.size(), 1u);
    EXPECT_EQ(utf8(caller.messages[0]), "[#1] 任务暂停。错误原因：600000_1 报单状态为废单被交易所拒绝");

    // Started again, the rejected order is no part of the next batch: a
    // trade of the new batch moves the base price.
    api->StartTasks({1});
    idle();
    tick(10.10);
    key = sendPushed().at(0);
    trade(key, 100);
    report(key, '4', 100);
    EXPECT_EQ(task(1).Status, '2');
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.10);

    // A second rejection logs again after the restart and shows its box.
    tick(10.20);
    key = sendPushed().at(0);
    report(key, '7');
    EXPECT_EQ(caller.messages.size(), 2u);
    EXPECT_EQ(caller.logged("报单状态为废单被交易所拒绝"), 2u);
}

TEST_F(LatticeOrdersTest, AStopCancelsOnlyWorkingOrders)
{
    threeSells();
    const std::vector<std::string> keys = sendPushed();
    report(keys[0], '4', 100);
    report(keys[1], '3', 40);
    report(keys[2], '6');
    api->StopTasks({1});
    idle();
    ASSERT_EQ(caller.cancels.size(), 1u);
    const GridOrdOrderActionField &c = *caller.cancels[0];
    EXPECT_EQ(c.TaskID, 1);
    EXPECT_EQ(c.OrderRef, desk.at(keys[1]).OrderRef);
    EXPECT_EQ(c.FrontID, 1);
    EXPECT_EQ(c.SessionID, 7);
    EXPECT_STREQ(c.OrderSysID, desk.at(keys[1]).OrderSysID);
    EXPECT_EQ(c.LimitPrice, 10.30);
    EXPECT_EQ(c.Direction, '1');
    EXPECT_EQ(c.OrderStatus, '3');
    const GridOrdTaskField t = task(1);
    EXPECT_EQ(t.Status, '4');
    EXPECT_EQ(t.RiseGap, 0);
    EXPECT_EQ(t.PendingBasePrice, 0);
    EXPECT_EQ(t.RealTimeBasePrice, 10.00);   // the base survives a stop
}

TEST_F(LatticeOrdersTest, APushedRecordOutlivesItsDeletedTask)
{
    startTask(gridTask(1));
    tick(10.10);
    GridOrdOrderField *pushed = unsent().at(0);
    api->DeleteTasks({1});
    idle();
    EXPECT_EQ(caller.count("deleted"), 1u);
    EXPECT_EQ(task(1).TaskID, -1);
    // The desk still handles the event: the record is valid until reported.
    EXPECT_EQ(manager().PushesAwaitingSend(), 1u);
    pushed->LocalStatus = 'A';
    pushed->OrderRef = 3;
    EXPECT_EQ(pushed->LocalOrderNo, 1);
    api->OnOrderSent(pushed->TaskID, pushed->LocalOrderNo);
    ++handled;
    EXPECT_EQ(manager().PushesAwaitingSend(), 0u);
}

TEST_F(LatticeOrdersTest, AStartWithAnOpenBatchWaitsForThatBatch)
{
    startTask(gridTask(1));
    tick(10.10);
    // Paused while the send is still awaited, then started again.
    api->PauseTasks({1});
    idle();
    api->StartTasks({1});
    idle();
    tick(10.25);   // no second batch while the first is open
    EXPECT_EQ(unsent().size(), 1u);
    GridOrdOrderField *pushed = unsent().at(0);
    EXPECT_EQ(pushed->LocalOrderNo, 1);   // still valid
    const std::string key = sendPushed().at(0);

    // Paused again while the order works; it trades meanwhile.
    api->PauseTasks({1});
    idle();
    trade(key, 100);
    report(key, '4', 100);
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.00);   // not settled while paused
    api->StartTasks({1});
    idle();
    // The start settles the traded batch before it looks at prices.
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.10);
    tick(10.20);
    EXPECT_EQ(unsent().size(), 1u);
    EXPECT_EQ(unsent().at(0)->LimitPrice, 10.20);
}

TEST_F(LatticeOrdersTest, AnOrderOfAStoppedBatchSentLaterIsCancelled)
{
    startTask(gridTask(1));
    tick(10.10);
    api->StopTasks({1});
    idle();
    EXPECT_TRUE(caller.cancels.empty());
    api->StartTasks({1});
    idle();
    tick(10.10);   // a new batch; the old push is still the desk's to handle
    ASSERT_EQ(unsent().size(), 2u);
    const std::vector<std::string> keys = sendPushed();
    ASSERT_EQ(caller.cancels.size(), 1u);
    EXPECT_EQ(caller.cancels[0]->OrderRef, desk.at(keys[0]).OrderRef);
    // Only the new batch settles the task.
    trade(keys[1], 100);
    report(keys[1], '4', 100);
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.10);
    EXPECT_EQ(task(1).SellCount, 2);
}

} // namespace
} // namespace latticetest
