// What the caller reports back: send results, order returns with fills,
// cancels and rejections, trades, and the new trading day.

#include "veil_engine_fixture.h"

namespace veiltest {
namespace {

class VeilEngineFeedbackTest : public VeilEngineTest {
protected:
    void setBid(double bid1, double ask1)
    {
        IcebergMarketDataField q = book();
        q.BidPrice1 = bid1;
        q.AskPrice1 = ask1;
        caller.setQuote("600000_1", q);
    }
};

TEST_F(VeilEngineFeedbackTest, ASentOrderHoldsBackOrdersAndCancelsForTheirIntervals)
{
    IcebergParamField p = params();
    p.InsertInterval = 3;
    p.CancelInterval = 5;
    const int id = addOne('0', 1000, p);
    start(id);
    const std::string key = sendLast();
    EXPECT_EQ(task(id)->LiveOrderCount(), 1u);
    EXPECT_EQ(task(id)->PendingOrderCount(), 0u);
    EXPECT_EQ(task(id)->bInsertGate.load(), 0);
    EXPECT_EQ(task(id)->bCancelGate.load(), 0);

    // The market moves away; nothing happens until the intervals are over.
    setBid(10.05, 10.06);
    report(key, '3', 40);
    quote();
    advance(2);
    EXPECT_EQ(caller.orderCount(), 1u);
    EXPECT_EQ(caller.cancelCount(), 0u);
    advance(1);   // 10:00:03: the insert gate opens, the order is still live
    EXPECT_EQ(task(id)->bInsertGate.load(), 1);
    quote();
    EXPECT_EQ(caller.cancelCount(), 0u);
    advance(2);   // 10:00:05: the cancel gate opens and the quote is judged at once
    EXPECT_EQ(caller.cancelCount(), 1u);
    report(key, '5', 40);
    ASSERT_EQ(caller.orderCount(), 2u);
    EXPECT_DOUBLE_EQ(caller.lastOrder().LimitPrice, 10.05);
}

TEST_F(VeilEngineFeedbackTest, AFailedSendFreesTheOrderAndKeepsTheGatesOpen)
{
    const int id = addOne();
    start(id);
    caller.clear();
    sendLast('B', "\xd4\xa4\xb9\xc0\xbf\xc9\xd3\xc3\xd7\xca\xbd\xf0\xb2\xbb\xd7\xe3");   // 预估可用资金不足 in GBK
    EXPECT_EQ(task(id)->PendingOrderCount(), 0u);
    EXPECT_EQ(task(id)->LiveOrderCount(), 0u);
    EXPECT_EQ(remark(id), "预估可用资金不足");
    EXPECT_EQ(caller.count("sub changed " + std::to_string(id)), 1);
    EXPECT_TRUE(caller.fileLog().empty());
    const IcebergSubTaskField s = sub(id);
    EXPECT_EQ(s.RejectCount + s.CancelCount, 0);
    quote();
    EXPECT_EQ(caller.orderCount(), 2u);
    // A sent order clears the remark again.
    sendLast();
    EXPECT_EQ(remark(id), "");
    // An answer for an order that is not waiting changes nothing.
    IcebergOrderField stray = caller.lastOrder();
    stray.RequestID = 999;
    api->OnOrderSent(id, stray);
    api->OnOrderSent(id + 100, stray);
    EXPECT_EQ(task(id)->LiveOrderCount(), 1u);
}

TEST_F(VeilEngineFeedbackTest, FillsCancelsAndRejections)
{
    struct Step {
        char status;
        char sendState;
        int traded;
        int orderTraded, finished, cancels, rejects;
        bool finalLine;
    };
    const int id = addOne();
    start(id);
    const std::string key = sendLast();
    const Step steps[] = {
        {'3', 'A', 30, 30, 0, 0, 0, false},
        {'3', 'A', 20, 30, 0, 0, 0, false},   // out of order: nothing is taken back
        {'3', 'A', 60, 60, 0, 0, 0, false},
        {'5', 'A', 60, 60, 60, 1, 0, true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.traded);
        report(key, s.status, s.traded, s.sendState);
        const IcebergSubTaskField r = sub(id);
        EXPECT_EQ(r.OrderTradedVolume, s.orderTraded);
        EXPECT_EQ(r.FinishedTradedVolume, s.finished);
        EXPECT_EQ(r.CancelCount, s.cancels);
        EXPECT_EQ(r.RejectCount, s.rejects);
    }
    EXPECT_EQ(task(id)->LiveOrderCount(), 0u);
    EXPECT_TRUE(hasLine(caller.fileLogUtf8(), "[#" + std::to_string(id) +
                                                  "] 600000_1 最终态, order:60/100, task:60/1000, Cancel:1, Fail:0, "
                                                  "los:A, os:5, fso:1_2_1"));

    // A counter rejection counts as rejected, not cancelled, and does not
    // pause by itself; a fully traded order counts as neither.
    advance(3);
    report(sendLast(), '6', 0, 'C', "no");
    EXPECT_EQ(sub(id).RejectCount, 1);
    EXPECT_EQ(sub(id).CancelCount, 1);
    EXPECT_EQ(sub(id).State, '2');
    EXPECT_EQ(remark(id), "no");
    advance(3);
    report(sendLast(), '4', 100);
    EXPECT_EQ(sub(id).RejectCount, 1);
    EXPECT_EQ(sub(id).CancelCount, 1);
    EXPECT_EQ(sub(id).OrderTradedVolume, 160);
    EXPECT_EQ(sub(id).FinishedTradedVolume, 160);
    EXPECT_TRUE(caller.messageBoxes().empty());
}

TEST_F(VeilEngineFeedbackTest, AnExchangeRejectionPausesTheTask)
{
    const int id = addOne();
    start(id);
    report(sendLast(), '7', 0, 'A', "bad price");
    const IcebergSubTaskField r = sub(id);
    EXPECT_EQ(r.RejectCount, 1);
    EXPECT_EQ(r.State, '3');
    EXPECT_EQ(remark(id), "被交易所拒绝");
    const std::string line = "[#" + std::to_string(id) + "] 600000_1 自动暂停：报单被交易所拒绝";
    EXPECT_EQ(caller.messageBoxes(), std::vector<std::string>{line});
    EXPECT_TRUE(hasLine(caller.userLogUtf8(), line));

    // Started again and rejected again: the line stays under its code, the
    // message box and the pause do not.
    start(id);
    task(id)->nLastLogCode = 28;
    report(sendLast(), '7', 0);
    EXPECT_EQ(caller.messageBoxes().size(), 2u);
    EXPECT_EQ(sub(id).State, '3');
}

TEST_F(VeilEngineFeedbackTest, ARepeatedFinalReturnCountsOnce)
{
    // With a limit of two cancels and two rejects, repeats of one order's end
    // must not reach either limit and pause the task.
    IcebergParamField p = params();
    p.MaxCancelCount = 2;
    p.MaxRejectCount = 2;
    const int id = addOne('0', 1000, p);
    start(id);
    const std::string cancelled = sendLast();
    for (int i = 0; i < 3; ++i)
        report(cancelled, '6', 0);
    advance(3);
    const std::string refused = sendLast();
    report(refused, '6', 0, 'C', "no");
    report(refused, '6', 0, 'C', "no");
    IcebergSubTaskField r = sub(id);
    EXPECT_EQ(r.CancelCount, 1);
    EXPECT_EQ(r.RejectCount, 1);
    EXPECT_EQ(r.State, '2');
    EXPECT_EQ(countLines(caller.fileLogUtf8(), "最终态"), 2);

    // A repeat of an exchange rejection that arrives after the user started
    // the task again neither counts nor pauses it.
    const int other = addOne();
    start(other);
    const std::string rejected = sendLast();
    report(rejected, '7', 0);
    ASSERT_EQ(sub(other).State, '3');
    start(other);
    report(rejected, '7', 0);
    EXPECT_EQ(sub(other).RejectCount, 1);
    EXPECT_EQ(sub(other).State, '2');
    EXPECT_EQ(caller.messageBoxes().size(), 1u);
}

TEST_F(VeilEngineFeedbackTest, APartialFillNotifiesThroughItsTrade)
{
    const int id = addOne();
    const int mainID = sub(id).MainTaskID;
    start(id);
    const std::string key = sendLast();
    caller.clear();
    report(key, '3', 40);
    EXPECT_EQ(sub(id).OrderTradedVolume, 40);
    EXPECT_EQ(caller.count("sub changed " + std::to_string(id)), 0);

    trade(key, "T1", 40, 9.99);
    trade(key, "T1", 40, 9.99);   // the same trade again
    EXPECT_EQ(caller.count("sub changed " + std::to_string(id)), 1);
    EXPECT_EQ(caller.count("main changed " + std::to_string(mainID)), 1);
    EXPECT_EQ(sub(id).TradeVolume, 40);
    EXPECT_NEAR(sub(id).TradeAmount, 399.6, 1e-9);
    EXPECT_EQ(api->GetOneMainTask(mainID).TradeVolume, 40);
    EXPECT_NEAR(api->GetOneMainTask(mainID).TradeAmount, 399.6, 1e-9);
    trade(key, "T2", 10, 10.0);
    EXPECT_EQ(sub(id).TradeVolume, 50);
    // Trades do not complete a task; order returns do.
    EXPECT_EQ(sub(id).OrderTradedVolume, 40);

    // A return for an order the task does not hold changes nothing.
    IcebergOrderField other = sent.at(key);
    other.VolumeTraded = 100;
    other.OrderStatus = '4';
    api->OnRtnOrder(id, "9_9_9", other);
    api->waitIdle();
    EXPECT_EQ(sub(id).OrderTradedVolume, 40);
}

TEST_F(VeilEngineFeedbackTest, AnOrderSentAfterThePauseIsCancelledAtOnce)
{
    const int id = addOne();
    start(id);
    api->PauseSubTasks({id});
    api->waitIdle();
    EXPECT_EQ(caller.cancelCount(), 0u);
    const std::string key = sendLast();
    ASSERT_EQ(caller.cancelCount(), 1u);
    EXPECT_EQ(caller.cancel(0).OrderRef, sent.at(key).OrderRef);
}

TEST_F(VeilEngineFeedbackTest, ANewTradingDay)
{
    const int done = addOne('0', 100);
    start(done);
    report(sendLast(), '4', 100);
    ASSERT_EQ(sub(done).State, '5');

    IcebergParamField p = params();
    p.IsTimed = 1;
    std::strcpy(p.AutoStartTime, "09:30:00");
    std::strcpy(p.AutoStopTime, "15:00:00");
    const int running = addOne('0', 1000, p);
    start(running);
    const std::string live = sendLast();
    report(live, '5', 30);
    advance(3);
    const std::string key = sendLast();
    trade(key, "T9", 10, 10.0);
    const int stopped = addOne();
    api->StopSubTasks({stopped});
    const int initial = addOne();
    api->waitIdle();
    ASSERT_EQ(sub(running).CancelCount, 1);

    api->OnTDDataCleared(false);
    api->waitIdle();
    EXPECT_EQ(sub(running).State, '2');
    EXPECT_EQ(sub(running).CancelCount, 1);

    now = at(8, 40, 0);
    api->OnTDDataCleared(true);
    api->waitIdle();
    EXPECT_EQ(sub(done).State, '5');
    for (int id : {running, stopped, initial})
        EXPECT_EQ(sub(id).State, '3') << id;
    const IcebergSubTaskField r = sub(running);
    EXPECT_EQ(r.CancelCount, 0);
    EXPECT_EQ(r.RejectCount, 0);
    EXPECT_STREQ(r.StartTime, "");
    EXPECT_EQ(r.OrderTradedVolume, 30);
    EXPECT_EQ(r.TradeVolume, 10);
    EXPECT_EQ(task(running)->LiveOrderCount(), 0u);
    // Yesterday's orders are forgotten: their returns change nothing.
    report(key, '4', 100);
    EXPECT_EQ(sub(running).OrderTradedVolume, 30);
    // The automatic start and stop are set again for today; the security
    // data is asked for again.
    EXPECT_TRUE(api->manager()->schedule().HasEvent(running, MyVeilSchedule::AutoStart));
    EXPECT_TRUE(api->manager()->schedule().HasEvent(running, MyVeilSchedule::AutoStop));
    EXPECT_FALSE(api->manager()->schedule().HasEvent(running, MyVeilSchedule::InsertTimer));
    MyIcebergSecInfo info;
    EXPECT_FALSE(api->manager()->GetSecurityInfo("600000_1", info));
    tick(at(9, 30, 1));
    EXPECT_EQ(sub(running).State, '3');   // it has traded: not started again by itself
    EXPECT_TRUE(hasLine(caller.userLogUtf8(), "到达自动启动时间(09:30:00),当前任务已经成交过,不再自动启动"));
}

} // namespace
} // namespace veiltest
