// The decisions of a running task: when a child order goes out, the count
// limits, completion, and when a live order is cancelled.

#include "veil_engine_fixture.h"

namespace veiltest {
namespace {

// Adds two helpers to the engine fixture: one shapes the quote the caller will answer with, the
// other brings a task to the point where its next decision can be observed.
class VeilEngineDecisionTest : public VeilEngineTest {
protected:
    // Each call starts again from book(), so nothing carries over from an earlier setBook(). A
    // zero ask1 or bid2 keeps the value from book(), while bid1 and phase are always written, even
    // when zero. The tests follow it with quote(), start(), report() or advance() to get a
    // decision on the new prices.
    void setBook(double bid1, double ask1 = 0, char phase = '2', double bid2 = 0)
    {
        IcebergMarketDataField q = book();
        q.BidPrice1 = bid1;
        if (ask1 > 0)
            q.AskPrice1 = ask1;
        if (bid2 > 0)
            q.BidPrice2 = bid2;
        q.TradingPhase = phase;
        caller.setQuote("600000_1", q);
    }

    // A running task with one live child order, both gates open again.
    std::string liveOrder(int id)
    {
        const size_t before = caller.orderCount();
        start(id);
        // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function
        // that returns a string. On a miss the helper carries on with whatever order came last.
        EXPECT_EQ(caller.orderCount(), before + 1);
        const std::string key = sendLast();
        advance(3);
        return key;
    }
};

TEST_F(VeilEngineDecisionTest, OrdersOnlyInContinuousTrading)
{
    const int id = addOne();
    // Neither starting the task nor a fresh quote may place an order in these phases. The same
    // task is started again on each pass, and the count stays at zero throughout.
    for (char phase : {'1', '3'}) {
        setBook(9.99, 0, phase);
        start(id);
        quote();
        EXPECT_EQ(caller.orderCount(), 0u) << phase;
    }
    setBook(9.99, 0, 0);   // no phase given
    quote();
    ASSERT_EQ(caller.orderCount(), 1u);
    const IcebergOrderField o = caller.order(0);
    EXPECT_DOUBLE_EQ(o.LimitPrice, 9.99);
    EXPECT_EQ(o.VolumeTotalOriginal, 100);
    EXPECT_EQ(o.Direction, '0');
    EXPECT_EQ(o.RequestID, 1);
    EXPECT_STREQ(o.StrategyTag, "LOIb");
    EXPECT_STREQ(o.SecurityID, "600000");
    EXPECT_EQ(o.ExchangeID, '1');
    EXPECT_EQ(o.SubTaskID, id);
    EXPECT_EQ(o.SubTaskID2, id);
    EXPECT_EQ(o.MainTaskID, sub(id).MainTaskID);
    EXPECT_EQ(o.OrderPriceType, '2');
    EXPECT_EQ(o.TimeCondition, '3');
    EXPECT_EQ(o.VolumeCondition, '1');
    // The order is inspected as handed over, before sendLast() reports any send result, so the
    // send state is still '0' and there is no order status.
    EXPECT_EQ(o.SendState, '0');
    EXPECT_EQ(o.OrderStatus, 0);
    EXPECT_DOUBLE_EQ(o.AskPrice1, 10.01);
    EXPECT_DOUBLE_EQ(o.LastPrice, 10.00);
    EXPECT_EQ(o.UpdateCount1, 7);
    EXPECT_STREQ(o.InsertTime, "10:00:00");
}

// sendLast() is deliberately not called, so the order never gets a send result and keeps counting
// as pending. Mode 1 is set because it can have two orders out at once, unlike mode 0.
TEST_F(VeilEngineDecisionTest, AnUnansweredOrderHoldsTheNextBack)
{
    IcebergParamField p = params();
    p.IcebergMode = 1;
    const int id = addOne('0', 1000, p);
    start(id);
    for (int i = 0; i < 3; ++i)
        quote();
    EXPECT_EQ(caller.orderCount(), 1u);
    EXPECT_EQ(task(id)->PendingOrderCount(), 1u);
}

TEST_F(VeilEngineDecisionTest, OneLiveOrderInModeZero)
{
    const int id = addOne();
    const std::string key = liveOrder(id);
    // Status '3' keeps the order live even with 100 of 100 traded, so mode 0 has no room for
    // another. Only the final '4' frees the place, and the next order then goes out on the report
    // itself, without a new quote.
    report(key, '3', 100);   // all traded but not yet final
    quote();
    EXPECT_EQ(caller.orderCount(), 1u);
    report(key, '4', 100);
    EXPECT_EQ(caller.orderCount(), 2u);
}

TEST_F(VeilEngineDecisionTest, ASecondOrderOnceTheLiveOneTradedItsShare)
{
    IcebergParamField p = params(1000, 1000);
    p.IcebergMode = 1;
    p.PartialTradeRatio = 50;
    const int id = addOne('0', 1500, p);
    const std::string key = liveOrder(id);
    ASSERT_EQ(caller.order(0).VolumeTotalOriginal, 1000);
    // 499 of 1000 is 49.9 percent, just under the ratio of 50; 500 meets it exactly, and meeting
    // it is enough. The second order is 1500 - 1000 = 500 shares, not the 1000 still untraded,
    // because the live order might yet fill completely.
    report(key, '3', 499);
    EXPECT_EQ(caller.orderCount(), 1u);
    report(key, '3', 500);
    ASSERT_EQ(caller.orderCount(), 2u);
    // What is left besides the whole live order.
    EXPECT_EQ(caller.order(1).VolumeTotalOriginal, 500);
}

TEST_F(VeilEngineDecisionTest, ASecondOrderNeverGoesOutMoreAggressively)
{
    struct Case {
        double bid;
        size_t orders;
        double price;
    };
    // The live buy rests at 9.99. A bid of 10.00 would make the second buy more aggressive, so
    // none goes out; an equal 9.99 or a lower 9.98 is allowed. The orders column includes the live
    // order itself.
    const Case cases[] = {{10.00, 1, 0}, {9.99, 2, 9.99}, {9.98, 2, 9.98}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bid);
        IcebergParamField p = params();
        p.IcebergMode = 1;
        const int id = addOne('0', 1000, p);
        setBook(9.99);
        const size_t before = caller.orderCount();
        const std::string key = liveOrder(id);
        // The new bid must be in place before the report, since the report is what triggers the
        // decision on a second order.
        setBook(c.bid);
        report(key, '3', 60);   // the live order has traded its share
        ASSERT_EQ(caller.orderCount() - before, c.orders);
        if (c.orders == 2) {
            EXPECT_DOUBLE_EQ(caller.lastOrder().LimitPrice, c.price);
        }
        // The caller's order list is shared by all cases, so a task left running could add orders
        // to the next case's count.
        api->StopSubTasks({id});
        api->waitIdle();
    }
}

TEST_F(VeilEngineDecisionTest, TheRejectLimitPausesTheTask)
{
    IcebergParamField p = params();
    p.MaxRejectCount = 3;
    const int id = addOne('0', 1000, p);
    start(id);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(caller.orderCount(), size_t(n));
        // Status '6' with send state 'C' counts as a reject and leaves the cancel count alone.
        report(sendLast(), '6', 0, 'C', "counter says no");
        EXPECT_EQ(sub(id).RejectCount, n);
        EXPECT_EQ(sub(id).CancelCount, 0);
        EXPECT_EQ(sub(id).State, n < 3 ? '2' : '3');
        // Time has to pass before the next order goes out. After the third reject this same step
        // shows that the paused task sends nothing more, as the final count of 3 confirms.
        advance(3);
    }
    EXPECT_EQ(remark(id), "废单次数超过最大限制");
    EXPECT_TRUE(hasLine(caller.userLogUtf8(), "[#" + std::to_string(id) + "] 600000_1废单次数3超过上限3"));
    EXPECT_EQ(caller.orderCount(), 3u);
    EXPECT_TRUE(caller.messageBoxes().empty());
}

TEST_F(VeilEngineDecisionTest, BothLimitsReached)
{
    const int id = addOne();
    // Build up one cancel and one reject: '5' after 30 traded counts as a cancel, then '6' with
    // send state 'C' on the following order counts as a reject.
    report(liveOrder(id), '5', 30);
    advance(3);
    report(sendLast(), '6', 0, 'C');
    IcebergParamField p = sub(id).Param;
    // Limits are lowered to the counts already reached, so 1 against 1 is enough to stop the task.
    // Clearing the caller afterwards leaves only what start() logs.
    p.MaxCancelCount = 1;
    p.MaxRejectCount = 1;
    api->ModifySubTaskParam(id, p);
    caller.clear();
    start(id);
    EXPECT_EQ(sub(id).State, '3');
    // Both limits write a log line, but the task has a single remark, and the cancel limit's text
    // is the one that remains.
    EXPECT_EQ(remark(id), "撤单次数超过最大限制");
    const auto log = caller.fileLogUtf8();
    EXPECT_TRUE(hasLine(log, "600000_1废单次数1超过上限1"));
    EXPECT_TRUE(hasLine(log, "600000_1撤单次数1超过上限1"));

    // On a completed task the limit writes its remark and changes nothing else.
    task(id)->Complete();
    api->waitIdle();
    // The judgement still reports that a limit is reached, yet the state must stay '5' and not
    // fall back to paused.
    EXPECT_TRUE(task(id)->JudgeCountLimits());
    api->waitIdle();
    EXPECT_EQ(sub(id).State, '5');
}

TEST_F(VeilEngineDecisionTest, CompletionOfASmallRemainder)
{
    struct Case {
        char direction;
        bool completeAllTraded;
        int available;
        char state;
    };
    // Each task wants 150 and trades 100, leaving 50, less than one child order. With the setting
    // off, a buy completes, and so does a sell with 300 available; a sell with exactly the last 50
    // available stays running. With the setting on, the untraded 50 keeps both sides running.
    const Case cases[] = {
        {'0', false, 0, '5'},
        {'1', false, 300, '5'},
        {'1', false, 50, '2'},
        {'0', true, 0, '2'},
        {'1', true, 300, '2'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.direction) + (c.completeAllTraded ? " all" : " part") +
                     std::to_string(c.available));
        api->SetCompleteAllTraded(c.completeAllTraded);
        const int id = addOne(c.direction, 150);
        // The sell cases need enough shares for the first order to go out. The case's own figure
        // is set only afterwards, but before the report that makes the engine judge completion.
        caller.setAvailable("600000_1", 1000);
        const std::string key = liveOrder(id);
        caller.setAvailable("600000_1", c.available);
        report(key, '4', 100);
        EXPECT_EQ(sub(id).State, c.state);
        api->StopSubTasks({id});
        api->waitIdle();
    }
}

TEST_F(VeilEngineDecisionTest, TheCompleteAllTradedSettingRejudgesCompletedTasks)
{
    api->SetCompleteAllTraded(false);
    const int id = addOne('0', 150);
    report(liveOrder(id), '4', 100);
    ASSERT_EQ(sub(id).State, '5');
    // Turning the setting on takes the completed task, with 100 of 150 traded, to paused and not
    // back to running, so no order goes out unasked. Turning it off completes it again.
    api->SetCompleteAllTraded(true);
    api->waitIdle();
    EXPECT_EQ(sub(id).State, '3');
    api->SetCompleteAllTraded(false);
    api->waitIdle();
    EXPECT_EQ(sub(id).State, '5');
}

TEST_F(VeilEngineDecisionTest, NeverCompleteWithALiveOrder)
{
    const int id = addOne('0', 100);
    const std::string key = liveOrder(id);
    // The traded volume already equals the task's total, but the order is not final, so the task
    // must wait for '4' before it completes.
    report(key, '3', 100);
    EXPECT_EQ(sub(id).OrderTradedVolume, 100);
    EXPECT_EQ(sub(id).State, '2');
    report(key, '4', 100);
    EXPECT_EQ(sub(id).State, '5');
}

TEST_F(VeilEngineDecisionTest, CancelDecisions)
{
    struct Case {
        const char *name;
        char direction;
        int priceType;    // of the task's side
        double bid, ask;  // quote when the order is placed: bid 1 and ask 1
        double bidAfter, askAfter, bid2After, lastAfter;
        bool cancelled;
    };
    // A buy is cancelled only if the bid has passed it and the task's new price is higher. In the
    // third case the bid moves to 10.02, but the task prices from bid 2, still 10.00, so a new
    // order would gain nothing. Sells mirror this downwards: resting at 10.05 with the ask at
    // 10.03. With the bid side empty, the last price of 10.02 still justifies a cancel, while a
    // task priced from bid 1 has no new price and keeps its order.
    const Case cases[] = {
        {"buy at the best bid stays", '0', 2, 10.00, 10.01, 10.00, 10.01, 0, 0, false},
        {"buy left behind is cancelled", '0', 2, 10.00, 10.01, 10.02, 10.03, 0, 0, true},
        {"buy left behind, new price not above", '0', 5, 10.00, 10.01, 10.02, 10.03, 10.00, 0, false},
        {"sell left behind is cancelled", '1', 1, 10.00, 10.05, 10.02, 10.03, 0, 0, true},
        {"sell at the best ask stays", '1', 1, 10.00, 10.05, 10.02, 10.05, 0, 0, false},
        {"no bid: the new price decides", '0', 0, 10.00, 10.01, 0.0, 10.03, 0, 10.02, true},
        {"no bid for a task that follows it", '0', 2, 10.00, 10.01, 0.0, 10.03, 0, 10.02, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IcebergParamField p = params();
        p.BuyPriceType = c.priceType;
        p.SellPriceType = c.priceType;
        caller.setAvailable("600000_1", 100000);
        IcebergMarketDataField q = book();
        q.BidPrice1 = c.bid, q.AskPrice1 = c.ask, q.LastPrice = c.bid;
        // A task priced from bid 2 would otherwise rest at book()'s second bid, and the comparison
        // would not start from 10.00.
        q.BidPrice2 = c.priceType == 5 ? c.bid : q.BidPrice2;
        caller.setQuote("600000_1", q);
        const int id = addOne(c.direction, 1000, p);
        const size_t cancels = caller.cancelCount();
        const std::string key = liveOrder(id);
        // Bid and ask are written even when zero, which is how a case empties the bid side; for
        // bid 2 and the last price, zero means unchanged.
        q.BidPrice1 = c.bidAfter, q.AskPrice1 = c.askAfter;
        if (c.bid2After > 0)
            q.BidPrice2 = c.bid2After;
        if (c.lastAfter > 0)
            q.LastPrice = c.lastAfter;
        caller.setQuote("600000_1", q);
        quote();
        ASSERT_EQ(caller.cancelCount() - cancels, c.cancelled ? 1u : 0u);
        if (c.cancelled) {
            const IcebergOrderActionField a = caller.cancel(caller.cancelCount() - 1);
            const IcebergOrderField &o = sent.at(key);
            EXPECT_EQ(a.OrderRef, o.OrderRef);
            EXPECT_EQ(a.FrontID, 1);
            EXPECT_EQ(a.SessionID, 2);
            EXPECT_DOUBLE_EQ(a.LimitPrice, o.LimitPrice);
            EXPECT_EQ(a.VolumeTotalOriginal, o.VolumeTotalOriginal);
            EXPECT_EQ(a.SubTaskID, id);
            EXPECT_EQ(a.Direction, c.direction);
            EXPECT_STREQ(a.SecurityID, "600000");
        }
        // End the order before stopping the task, so that no live order is left over when the next
        // case takes its cancel count.
        report(key, '6', 0);
        api->StopSubTasks({id});
        api->waitIdle();
    }
}

TEST_F(VeilEngineDecisionTest, APendingCancelIsNotAskedForAgainBeforeTheCancelInterval)
{
    IcebergParamField p = params();
    p.CancelInterval = 5;
    const int id = addOne('0', 1000, p);
    setBook(9.99);
    // liveOrder() is not used because it moves the clock by 3 seconds, and the interval here is
    // measured from the moment of sending.
    start(id);
    const std::string key = sendLast();

    // Within the cancel interval of sending, the market moving away cancels nothing.
    setBook(10.02, 10.03);
    advance(3);
    quote();
    EXPECT_EQ(caller.cancelCount(), 0u);
    advance(2);   // the cancel timer
    EXPECT_EQ(caller.cancelCount(), 1u);
    for (int i = 0; i < 5; ++i)
        quote();
    // The first cancel went out 5 seconds after sending. Four seconds later is still inside the
    // interval, so neither the five quotes nor this one repeats it; the fifth second allows the
    // second request.
    advance(4);
    quote();
    EXPECT_EQ(caller.cancelCount(), 1u);
    // Still live after the interval: asked for once more.
    advance(1);
    quote();
    EXPECT_EQ(caller.cancelCount(), 2u);

    // Pausing asks only for what is not already on its way.
    api->PauseSubTasks({id});
    api->waitIdle();
    EXPECT_EQ(caller.cancelCount(), 2u);
    report(key, '6', 0);
    // Two requests were made for one order, but the count goes by orders cancelled, not by
    // requests.
    EXPECT_EQ(sub(id).CancelCount, 1);
}

TEST_F(VeilEngineDecisionTest, NoCancelsOutsideContinuousTrading)
{
    const int id = addOne();
    setBook(9.99);
    liveOrder(id);
    // The bid has passed the resting buy at 9.99, which would call for a cancel in phase '2'. Both
    // triggers, a quote and the passing of time, are tried.
    setBook(10.02, 10.03, '1');
    quote();
    advance(3);
    EXPECT_EQ(caller.cancelCount(), 0u);
}

TEST_F(VeilEngineDecisionTest, PausingCancelsEveryLiveOrderAndCompletingNone)
{
    IcebergParamField p = params();
    p.IcebergMode = 1;
    const int id = addOne('0', 1000, p);
    const std::string first = liveOrder(id);
    // Half of the 100 traded lets the second order out. It must be answered by sendLast() as well,
    // so that pausing finds two live orders to cancel.
    report(first, '3', 50);
    ASSERT_EQ(caller.orderCount(), 2u);
    sendLast();
    api->PauseSubTasks({id});
    api->waitIdle();
    EXPECT_EQ(caller.cancelCount(), 2u);

    const int other = addOne('0', 100);
    const std::string key = liveOrder(other);
    const size_t cancels = caller.cancelCount();
    report(key, '4', 100);
    EXPECT_EQ(sub(other).State, '5');
    EXPECT_EQ(caller.cancelCount(), cancels);
}

TEST(VeilEngineOrders, CancellableStates)
{
    // Both values must allow it: the send state has to be 'A', and the status must not be one of
    // '4' to '7'. Status 0, which an order carries when handed over, still counts as cancellable.
    struct Case {
        char status, sendState;
        bool cancellable;
    };
    const Case cases[] = {
        {0, 'A', true}, {'#', 'A', true}, {'2', 'A', true}, {'3', 'A', true}, {'4', 'A', false},
        {'5', 'A', false}, {'6', 'A', false}, {'7', 'A', false}, {'2', 'B', false}, {'2', 'C', false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MyVeilEngine::IsOrderCancellable(c.status, c.sendState), c.cancellable)
            << c.status << " " << c.sendState;
}

TEST_F(VeilEngineDecisionTest, AQuoteThatCannotBeReadIsLoggedOnce)
{
    const int id = addOne();
    start(id);
    sendLast();
    caller.dropQuote("600000_1");
    caller.clear();
    quote();
    quote();
    const std::string line = "[#" + std::to_string(id) + "] OnEventMarketDataChanged获取行情失败";
    EXPECT_EQ(caller.fileLogUtf8(), std::vector<std::string>{line});
    EXPECT_TRUE(caller.userLogUtf8().empty());
    EXPECT_EQ(sub(id).State, '2');
    // After a line of another code it is written again.
    task(id)->WriteLogOnce(LogNoMoney, "other", false);
    quote();
    EXPECT_EQ(countLines(caller.fileLogUtf8(), "获取行情失败"), 2);
}

TEST_F(VeilEngineDecisionTest, QuotesAreFoldedWhileTheWorkerIsBusy)
{
    const int id = addOne();
    start(id);
    sendLast();
    advance(3);
    // Hold the worker, then let ten quotes arrive.
    std::promise<void> release = holdWorker(id);
    // Taken while the worker is held, so no read from an earlier quote can slip into the
    // difference.
    const int reads = caller.quoteReads();
    for (int i = 0; i < 10; ++i)
        api->OnRtnMarketData("600000_1");
    // The worker must be released before waitIdle(), which would otherwise wait for a worker that
    // cannot finish. The ten quotes then lead to a single read.
    release.set_value();
    api->waitIdle();
    EXPECT_EQ(caller.quoteReads() - reads, 1);
}

} // namespace
} // namespace veiltest
