// The basic split engine's order batch and order flow: the records it
// pushes, send results, reports with fills, cancels and rejections, until
// the task finishes.

#include "slice_engine_fixture.h"

namespace slicetest {
namespace {

using Volumes = std::vector<int32_t>;

// Fixed split of 2500 by 1000 gives 1000, 1000 and a last order of 500. The whole 2500 counts as
// on order as soon as StartTask returns, before a send result has arrived.
TEST_F(SliceEngineTest, BatchRecordsCarryTheTaskAndTheTriggerQuote)
{
    BasicSplitParamField p = param(2, 2500, 1000);
    p.FloatValue = 2;   // ticks
    const int id = addTask(p, 'i');
    trigger.Volume = 777;
    ASSERT_TRUE(api->StartTask(id, &trigger));
    EXPECT_EQ(task(id).TaskStatus, BasicSplitRunning);
    ASSERT_EQ(volumesOf(caller.orders), (Volumes{1000, 1000, 500}));
    EXPECT_EQ(task(id).VolumeOnOrder, 2500);
    int orderNo = 0;
    for (const BasicSplitOrderField *o : caller.orders) {
        EXPECT_EQ(o->TaskID, id);
        EXPECT_EQ(o->TaskNo, id);
        // The same field seen at its fixed offsets, as the caller reads it.
        const char *raw = reinterpret_cast<const char *>(o);
        // The caller reads these records by byte position, so TaskID must stay at 0, TaskNo at 64
        // and OrderTag at 31. Moving a member in the struct breaks such a reader even though the
        // named checks would still pass.
        EXPECT_EQ(*reinterpret_cast<const int32_t *>(raw + 0), id);
        EXPECT_EQ(*reinterpret_cast<const int32_t *>(raw + 64), id);
        EXPECT_EQ(o->ExchangeID, '1');
        EXPECT_STREQ(o->SecurityID, "600000");
        EXPECT_EQ(o->Direction, 'i');
        // Two ticks of 0.01 on top of the last price 10.00.
        EXPECT_DOUBLE_EQ(o->LimitPrice, 10.02);
        EXPECT_EQ(o->OrderPriceType, '2');
        EXPECT_EQ(o->TimeCondition, '3');
        EXPECT_EQ(o->VolumeCondition, '1');
        EXPECT_STREQ(o->OrderTag, "LObs");
        EXPECT_STREQ(raw + 31, "LObs");
        EXPECT_EQ(o->OrderNo, ++orderNo);
        EXPECT_STREQ(o->InsertTimeText, "10:15:30");
        // The quote passed to StartTask is copied into the record, so the 777 set above must show
        // up here.
        EXPECT_EQ(o->MarketData.Volume, 777);
        EXPECT_EQ(o->SendState, '0');
        // A numeric zero, unlike SendState, which starts as the character '0'.
        EXPECT_EQ(o->OrderStatus, 0);
        EXPECT_EQ(o->FrontID, 0);
    }
    // The batch itself writes no log line.
    EXPECT_TRUE(caller.fileLog.empty());
    EXPECT_EQ(caller.reservedCalls, 0);
}

TEST_F(SliceEngineTest, MarketBatchUsesTheMarketCodesAndMaximum)
{
    // Split mode 1 with offset 0 takes the full maximum per order. Price type 3 selects the market
    // maximum of 500 instead of the limit maximum of 1000, so 1200 becomes 500, 500 and 200.
    BasicSplitParamField p = param(1, 1200, 0, 0);
    p.PriceType = 3;
    const int id = addTask(p, '1');
    ASSERT_TRUE(api->StartTask(id, &trigger));
    ASSERT_EQ(volumesOf(caller.orders), (Volumes{500, 500, 200}));
    EXPECT_EQ(caller.orders[0]->OrderPriceType, '5');
    EXPECT_EQ(caller.orders[0]->TimeCondition, '1');
    // A market sell carries the lower limit price, here 9.00.
    EXPECT_DOUBLE_EQ(caller.orders[0]->LimitPrice, 9.00);
}

// The order number is counted by the engine and not by the task, so the first order of the second
// task gets 2. Results are still matched by task id and order number together.
TEST_F(SliceEngineTest, OrderNumbersCountAcrossTasks)
{
    const int a = addTask(param(0, 100));
    const int b = addTask(param(0, 100));
    ASSERT_TRUE(api->StartTask(a, &trigger));
    ASSERT_TRUE(api->StartTask(b, &trigger));
    ASSERT_EQ(caller.orders.size(), 2u);
    EXPECT_EQ(caller.orders[0]->OrderNo, 1);
    EXPECT_EQ(caller.orders[1]->OrderNo, 2);
    // A send result under the other task's id reaches nothing.
    BasicSplitOrderSentField sent{};
    sent.SendState = 'B';
    // Order 1 belongs to task a. Looked up under b it must be ignored, otherwise the failure code
    // 'B' would take 100 off one of the two tasks.
    api->OnOrderSent(b, 1, &sent);
    EXPECT_EQ(task(a).VolumeOnOrder, 100);
    EXPECT_EQ(task(b).VolumeOnOrder, 100);
}

TEST_F(SliceEngineTest, LocalSendFailureGivesTheQuantityBack)
{
    // Three orders of 100. The failed send returns its 100 at once, leaving 200 on order, and the
    // first result stands when a second one comes in.
    const int id = addTask(param(2, 300, 100));
    ASSERT_TRUE(api->StartTask(id, &trigger));
    send(caller.orders[0], 'B');
    send(caller.orders[0], 'A');   // a second result for the same order: ignored
    EXPECT_EQ(task(id).VolumeOnOrder, 200);
    EXPECT_EQ(caller.orders[0]->SendState, 'B');
    caller.orders.clear();
    // Starting a running task again is allowed and fills the gap: 300 total less 0 traded less 200
    // on order leaves one order of 100.
    ASSERT_TRUE(api->StartTask(id, &trigger));
    EXPECT_EQ(volumesOf(caller.orders), (Volumes{100}));
    EXPECT_EQ(task(id).VolumeOnOrder, 300);
}

TEST_F(SliceEngineTest, ReportsMoveTradedAndOnOrderQuantities)
{
    const int id = addTask(param(0, 1000));
    ASSERT_TRUE(api->StartTask(id, &trigger));
    BasicSplitOrderField *o = caller.orders[0];
    const std::string key = send(o);
    // The key joins front 1, session 2 and order number 1. Later reports find the order by this
    // text.
    EXPECT_EQ(key, "1_2_1");
    EXPECT_EQ(o->FrontID, 1);
    EXPECT_EQ(o->SendState, 'A');

    // An exchange order number that fills its field without a terminator.
    BasicSplitOrderRtnField rtn{};
    rtn.VolumeTraded = 300;
    rtn.TradeAmount = 3000;
    rtn.OrderStatus = '3';
    // Every byte is set to '9', so the engine has to bound its copy by the field size and add the
    // terminator itself.
    std::memset(rtn.OrderSysID, '9', sizeof rtn.OrderSysID);
    api->OnRtnOrder(id, key, &rtn);
    EXPECT_EQ(task(id).TradedVolume, 300);
    // On order is the order's volume less what was traded and cancelled: 1000 - 300 = 700.
    EXPECT_EQ(task(id).VolumeOnOrder, 700);
    EXPECT_DOUBLE_EQ(task(id).TradedAmount, 3000);
    EXPECT_STREQ(o->OrderSysID, "99999999999999999999");

    // Reports carry running totals for the order, so the task moves by the difference from the
    // previous report. Traded goes from 300 to 500, on order becomes 1000 - 500 - 200 = 300, and
    // the amount is 5010, not 3000 + 5010.
    report(id, key, '3', 500, 200, 5010, "other");
    EXPECT_EQ(task(id).TradedVolume, 500);
    EXPECT_EQ(task(id).VolumeOnOrder, 300);
    EXPECT_DOUBLE_EQ(task(id).TradedAmount, 5010);
    EXPECT_STREQ(o->OrderSysID, "99999999999999999999");   // the first number stays
    EXPECT_EQ(o->VolumeTraded, 500);
    EXPECT_EQ(o->VolumeCancelled, 200);

    report(id, key, '5', 500, 500, 5010);
    EXPECT_EQ(task(id).VolumeOnOrder, 0);
    // The order has ended but the task has 500 of 1000 traded, so it keeps running and waits for
    // another start.
    EXPECT_EQ(task(id).TaskStatus, BasicSplitRunning);
    report(id, key, '5', 500, 500, 5010);   // repeated after the end
    // An ended order takes no further reports, so its quantity can't be released twice and push
    // this below zero.
    EXPECT_EQ(task(id).VolumeOnOrder, 0);

    report(id, "9_9_9", '4', 1000, 0, 10000);   // not an order of this task
    EXPECT_EQ(task(id).TradedVolume, 500);
}

// An order can die in three ways, and each must free its full quantity. If one did not, the next
// start would count the dead order as still working and the task could not reach its total.
TEST_F(SliceEngineTest, RejectedOrderReleasesItsQuantity)
{
    enum class Rejection { ByExchange, InCounterAnswer, CancelledWithoutQuantity };
    struct Case {
        const char *name;
        Rejection how;
    };
    const Case cases[] = {
        {"rejected by the exchange", Rejection::ByExchange},
        {"refused in the counter's answer", Rejection::InCounterAnswer},
        {"ended by the counter with nothing cancelled", Rejection::CancelledWithoutQuantity},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        caller.orders.clear();
        const int id = addTask(param(2, 200, 100));
        ASSERT_TRUE(api->StartTask(id, &trigger));
        // The second order is filled first, so the checks after the switch show that the rejection
        // touches the other order's 100 and leaves the traded quantity alone.
        report(id, send(caller.orders[1]), '4', 100, 0, 1000);
        switch (c.how) {
        case Rejection::ByExchange:
            report(id, send(caller.orders[0]), '7', 0);
            break;
        case Rejection::InCounterAnswer:
            send(caller.orders[0], 'C');
            break;
        case Rejection::CancelledWithoutQuantity:
            // Status '6' arrives with a cancelled quantity of 0, so the release has to follow from
            // the final status and not from the reported numbers.
            report(id, send(caller.orders[0]), '6', 0);
            break;
        }
        EXPECT_EQ(task(id).VolumeOnOrder, 0);
        EXPECT_EQ(task(id).TradedVolume, 100);
        // Re-placed by the next start, and then the task can finish.
        caller.orders.clear();
        ASSERT_TRUE(api->StartTask(id, &trigger));
        // 200 total less 100 traded less 0 on order.
        EXPECT_EQ(volumesOf(caller.orders), (Volumes{100}));
        report(id, send(caller.orders[0]), '4', 100, 0, 1000);
        EXPECT_EQ(task(id).TaskStatus, BasicSplitFinished);
        api->DeleteTask(id);
    }
}

// Follows one task of 1000 through two batches, with quantities and amounts checked after each
// stage. The second batch depends on the first being accounted for exactly.
TEST_F(SliceEngineTest, FillsCancelsAndRejectionsUntilTheTaskFinishes)
{
    // 1000 in four orders of 250.
    const int id = addTask(param(2, 1000, 250));
    ASSERT_TRUE(api->StartTask(id, &trigger));
    ASSERT_EQ(volumesOf(caller.orders), (Volumes{250, 250, 250, 250}));
    std::vector<std::string> keys;
    for (BasicSplitOrderField *o : caller.orders)
        keys.push_back(send(o));

    report(id, keys[0], '4', 250, 0, 2500);          // filled
    report(id, keys[1], '3', 100, 0, 1000);          // part filled, still working
    report(id, keys[2], '7', 0);                     // rejected by the exchange
    report(id, keys[3], '3', 50, 0, 500);
    EXPECT_EQ(task(id).TradedVolume, 400);
    EXPECT_EQ(task(id).VolumeOnOrder, 350);          // 150 + 200

    // Stopped: only the two working orders are cancelled.
    api->StopTask(id);
    ASSERT_EQ(caller.cancels.size(), 2u);
    // A cancel refers to its order by the order number the engine gave it. The filled and the
    // rejected order, numbers 0 and 2 in the list, get no cancel.
    EXPECT_EQ(caller.cancels[0].OrderRef, caller.orders[1]->OrderNo);
    EXPECT_EQ(caller.cancels[1].OrderRef, caller.orders[3]->OrderNo);
    report(id, keys[1], '5', 100, 150, 1000);
    report(id, keys[3], '5', 80, 170, 800);          // 30 more traded before the cancel
    // 250 + 100 + 80. The cancel report of the last order raises its fill from 50 to 80, so fills
    // that race with a cancel are still counted.
    EXPECT_EQ(task(id).TradedVolume, 430);
    EXPECT_EQ(task(id).VolumeOnOrder, 0);
    EXPECT_DOUBLE_EQ(task(id).TradedAmount, 4300);

    // Started again: the 570 left go out as 250, 250, 70.
    caller.orders.clear();
    // The price is worked out anew from the quote given to each start, so the second batch goes
    // out at 10.10 and not at the first batch's price.
    trigger.LastPrice = 10.10;
    ASSERT_TRUE(api->StartTask(id, &trigger));
    ASSERT_EQ(volumesOf(caller.orders), (Volumes{250, 250, 70}));
    EXPECT_DOUBLE_EQ(caller.orders[0]->LimitPrice, 10.10);
    keys.clear();
    for (BasicSplitOrderField *o : caller.orders)
        keys.push_back(send(o));
    report(id, keys[0], '4', 250, 0, 2525);
    report(id, keys[1], '4', 250, 0, 2525);
    // 430 + 250 + 250 = 930, still short of 1000. The 70 in the next report completes it.
    EXPECT_EQ(task(id).TaskStatus, BasicSplitRunning);
    report(id, keys[2], '4', 70, 0, 707);
    EXPECT_EQ(task(id).TaskStatus, BasicSplitFinished);
    EXPECT_EQ(task(id).TradedVolume, 1000);
    EXPECT_EQ(task(id).VolumeOnOrder, 0);
    EXPECT_DOUBLE_EQ(task(id).TradedAmount, 4300 + 2525 + 2525 + 707);

    // Finished: a stop cancels nothing and keeps the status.
    api->StopTask(id);
    // Still the two cancels of the earlier stop.
    EXPECT_EQ(caller.cancels.size(), 2u);
    EXPECT_EQ(task(id).TaskStatus, BasicSplitFinished);
}

} // namespace
} // namespace slicetest
