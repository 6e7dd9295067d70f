// Confirmation before sending and the returns after it: refreshed prices,
// send results, partial fills, rejections, and records the caller released.

#include "clock_engine_fixture.h"

namespace clocktest {
namespace {

using Strings = std::vector<std::string>;

// Every test here begins with fire(), which leaves one order outstanding, so what is recorded
// afterwards comes from the confirmation or return under test.
class ClockEngineOrderTest : public ClockEngineTest {
protected:
    // One running task whose sub-task has fired; its order record.
    SchedOrdOrderField *fire(int volume = 1000)
    {
        // The direction is '0', a buy, and the sub-task is the task's only one, so once it fires
        // the whole task counts as fired.
        mainID = runAtHalfPastNine(subTask(at(9, 30, 0), '0', volume));
        EXPECT_EQ(caller.orders.size(), 1u);
        // This drops the recorded events and logs but keeps the orders, since the next line still
        // reads orders.at(0).
        caller.clear();
        return caller.orders.at(0);
    }
    // Returns a copy taken at the time of the call, so call it again after each return to see the
    // new state. It needs fire() first, because mainID is 0 until then.
    SchedOrdSubTaskField sub() { return engineSub(mainID); }

    int mainID = 0;
};

TEST_F(ClockEngineOrderTest, ConfirmationRefreshesThePriceFromTheCurrentQuote)
{
    SchedOrdOrderField *o = fire();
    // The order was built at 10.00, so 10.37 can only come from a new quote lookup during
    // confirmation.
    caller.quotes["600000_1"].LastPrice = 10.37;
    caller.quotes["600000_1"].Volume = 123456;
    EXPECT_TRUE(api->ConfirmOrderInsert(o));
    EXPECT_DOUBLE_EQ(o->LimitPrice, 10.37);
    EXPECT_DOUBLE_EQ(o->MarketData.LastPrice, 10.37);
    EXPECT_EQ(o->MarketData.Volume, 123456);
    EXPECT_STREQ(o->ErrorText, "");
}

TEST_F(ClockEngineOrderTest, ConfirmationRefusals)
{
    SchedOrdOrderField *o = fire();
    EXPECT_FALSE(api->ConfirmOrderInsert(nullptr));

    caller.quotes.clear();
    EXPECT_FALSE(api->ConfirmOrderInsert(o));
    EXPECT_EQ(utf8(o->ErrorText), "无行情数据");

    caller.quotes["600000_1"] = quote();
    caller.securities.clear();
    // Security records are cached, so without this refresh the confirmation could still answer
    // from the copy taken at firing.
    api->OnUpdateAllSecurity();
    EXPECT_FALSE(api->ConfirmOrderInsert(o));
    EXPECT_EQ(utf8(o->ErrorText), "无证券信息");

    // A record the engine no longer keeps for the sub-task.
    api->ReleaseOrder(o);
    // The security is still missing here, yet the text names the missing order, so the record
    // lookup comes before the security check. Releasing only makes the engine forget the record;
    // its memory stays valid for reading ErrorText.
    EXPECT_FALSE(api->ConfirmOrderInsert(o));
    EXPECT_EQ(utf8(o->ErrorText), "未找到该subtaskID的委托");
}

TEST_F(ClockEngineOrderTest, ConfirmationForADeletedTaskLeavesTheRecordAlone)
{
    SchedOrdOrderField *o = fire();
    // The marker tells an untouched text apart from one that was cleared or replaced.
    std::strcpy(o->ErrorText, "kept");
    const double price = o->LimitPrice;
    api->DeleteMainTasks({mainID});
    EXPECT_FALSE(api->ConfirmOrderInsert(o));
    EXPECT_STREQ(o->ErrorText, "kept");
    EXPECT_DOUBLE_EQ(o->LimitPrice, price);
}

TEST_F(ClockEngineOrderTest, SentThenRejectedByTheExchange)
{
    SchedOrdOrderField *o = fire();
    reportSend(o, 'A');
    EXPECT_EQ(sub().SubTriggerState, '4');
    EXPECT_EQ(caller.events, Strings{"sub 1: 1"});
    EXPECT_TRUE(caller.userLog.empty());

    caller.clear();
    // The order status picks the prefix of the stored text: '7' gives the exchange prefix here,
    // '6' the counter prefix in the next test. Both end in trigger state '5'.
    reportOrder(o, '7', 0, enginetest::gbk("价格超出涨跌停").c_str());
    const SchedOrdSubTaskField s = sub();
    EXPECT_EQ(s.SubTriggerState, '5');
    EXPECT_EQ(utf8(s.ErrorText), "交易所拒绝:价格超出涨跌停");
    EXPECT_EQ(s.OrderVolume, 1000);
    EXPECT_EQ(caller.events, Strings{"sub 1: 1"});
    EXPECT_EQ(caller.userLogUtf8(), Strings{"09:30:00[#1] 委托回报。600000, 10.000, 1000, 价格超出涨跌停"});
    EXPECT_EQ(caller.fileLogUtf8(),
              Strings{"[#1] 委托回报。600000_1, 0, 10.000, 1000, 2_3_1, 0_0_0, 0, 0, 7, A, 价格超出涨跌停, "});
}

TEST_F(ClockEngineOrderTest, CounterRejection)
{
    SchedOrdOrderField *o = fire();
    reportSend(o, 'A');
    reportOrder(o, '6', 0, enginetest::gbk("资金不足").c_str(), 'C');
    const SchedOrdSubTaskField s = sub();
    EXPECT_EQ(s.SubTriggerState, '5');
    EXPECT_EQ(utf8(s.ErrorText), "柜台拒绝:资金不足");
    EXPECT_EQ(s.OrderVolume, s.TargetVolume);
}

TEST_F(ClockEngineOrderTest, LocalSendFailure)
{
    SchedOrdOrderField *o = fire();
    // Send state 'B' ends the sub-task at once, with no order return needed, and the text after
    // the prefix is the one reported with the send.
    reportSend(o, 'B', "-997");
    const SchedOrdSubTaskField s = sub();
    EXPECT_EQ(s.SubTriggerState, '5');
    EXPECT_EQ(utf8(s.ErrorText), "本地失败:-997");
    EXPECT_EQ(caller.userLogUtf8(), Strings{"09:30:00[#1] 委托回报。600000, 10.000, 1000, -997"});
}

TEST_F(ClockEngineOrderTest, PartialFillsUntilFullyTraded)
{
    SchedOrdOrderField *o = fire(1000);
    reportSend(o, 'A');
    struct Step {
        // Cumulative, not the size of one fill: reports of 300 and then 500 leave TradedVolume at
        // 500, not 800.
        int traded;
        char status;
        bool notifies;
        int tradedVolume;
        char trigger;
    };
    const Step steps[] = {
        {0, '2', true, 0, '4'},       // accepted: the ordered volume is known now
        {300, '3', true, 300, '4'},
        {500, '3', true, 500, '4'},
        {500, '3', false, 500, '4'},  // a repeated report changes nothing
        {1000, '4', true, 1000, '6'},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.traded);
        caller.clear();
        reportOrder(o, step.status, step.traded);
        EXPECT_EQ(caller.events, step.notifies ? Strings{"sub 1: 1"} : Strings{});
        const SchedOrdSubTaskField s = sub();
        EXPECT_EQ(s.TradedVolume, step.tradedVolume);
        EXPECT_EQ(s.SubTriggerState, step.trigger);
        EXPECT_EQ(s.OrderVolume, 1000);
    }
    EXPECT_EQ(sub().SubTaskState, '4');
    // Returns never recount the main task.
    EXPECT_EQ(api->GetOneMainTask(mainID).MainTaskState, '4');
}

TEST_F(ClockEngineOrderTest, ReturnsApplyToPausedAndStoppedTasks)
{
    SchedOrdOrderField *o = fire();
    api->StopMainTasks({mainID});
    reportSend(o, 'A');
    // An order already sent can still trade after its task is stopped, so dropping this return
    // would leave TradedVolume at 0.
    reportOrder(o, '3', 200);
    EXPECT_EQ(sub().TradedVolume, 200);
}

TEST_F(ClockEngineOrderTest, ReleasedOrForeignRecordsAreNeverRead)
{
    SchedOrdOrderField *o = fire();
    // A copy is not the record the engine handed over.
    SchedOrdOrderField copy = *o;
    // The copy carries the same ids, and 'B' would move the sub-task to '5' if it were read.
    // Staying at '3' shows that records are matched by address and not by id.
    copy.SendState = 'B';
    api->OnRtnOrder(&copy);
    EXPECT_EQ(sub().SubTriggerState, '3');

    // Released and freed: the engine forgets it, so a late return of a
    // record at the same address reaches nothing.
    api->ReleaseOrder(o);
    caller.orders.clear();
    delete o;
    auto *late = new SchedOrdOrderField();
    // Valid ids rule out an unknown task as the reason for the silence. The test holds whether or
    // not the allocator reuses the old address.
    late->MainTaskID = mainID;
    late->SubTaskID = 1;
    late->SendState = 'A';
    api->OnRtnOrder(late);
    delete late;
    EXPECT_EQ(sub().SubTriggerState, '3');
    EXPECT_TRUE(caller.events.empty());
    EXPECT_TRUE(caller.fileLog.empty());
    api->OnRtnOrder(nullptr);
}

TEST_F(ClockEngineOrderTest, ReturnForAnUnknownTaskDoesNothing)
{
    SchedOrdOrderField *o = fire();
    // The record itself is still known to the engine, so this gets past the address match and
    // fails on the task lookup.
    o->MainTaskID = 99;
    api->OnRtnOrder(o);
    o->MainTaskID = mainID;
    EXPECT_TRUE(caller.events.empty());
    EXPECT_TRUE(caller.fileLog.empty());
}

} // namespace
} // namespace clocktest
