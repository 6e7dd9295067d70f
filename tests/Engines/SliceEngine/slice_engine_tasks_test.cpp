// The basic split engine's interface and task lifecycle: ids, adding,
// starts and their refusals, stop, delete, parameters, a new trading day,
// the security cache.

#include "slice_engine_fixture.h"

namespace slicetest {
namespace {

using Strings = std::vector<std::string>;

// The task manager is created by Init, and just when a callback is registered. Until then ids are
// 0 and adding or starting a task has no effect.
TEST_F(SliceEngineTest, TaskIdsNeedAManager)
{
    FakeSplitCaller other;
    SliceEngineApiImpl idle([this] { return now; });
    EXPECT_EQ(idle.GetNextTaskID(), 0);
    idle.Init();   // no callback object yet: still no manager
    EXPECT_EQ(idle.GetNextTaskID(), 0);
    BasicSplitTaskField t{};
    t.TaskID = 1;
    idle.AddTask(&t);
    EXPECT_FALSE(idle.IsTaskExist(1));
    EXPECT_FALSE(idle.StartTask(1, &trigger));
    idle.RegisterSpi(&other);
    idle.Init();
    // Ids start at 1, so the calls made without a manager used up no number and 0 stays free to
    // mean failure.
    EXPECT_EQ(idle.GetNextTaskID(), 1);
    EXPECT_EQ(idle.GetNextTaskID(), 2);
    EXPECT_EQ(idle.GetNextTaskID(), 3);
}

// The text holds format specifiers on purpose. It must reach the callback as it is and not be used
// as a format string.
TEST_F(SliceEngineTest, WriteLogPassesTheTextUnread)
{
    api->WriteLog("%s%n");
    EXPECT_EQ(caller.texts, Strings{"%s%n"});
}

// Progress belongs to the engine: whatever status, traded and on-order figures the caller fills in
// are reset, while the parameters and the Reserved member are kept.
TEST_F(SliceEngineTest, AddKeepsACopyWithFreshProgress)
{
    BasicSplitTaskField t{};
    t.TaskID = api->GetNextTaskID();
    std::strcpy(t.SecurityKey, "600000_1");
    t.Direction = '0';
    t.TaskStatus = 1;
    t.VolumeOnOrder = 500;
    t.TradedVolume = 300;
    t.Reserved = 42;
    t.TradedAmount = 3000;
    t.Param = param(2, 1000, 100);
    api->AddTask(&t);
    EXPECT_EQ(caller.added, std::vector<int>{1});
    EXPECT_TRUE(api->IsTaskExist(1));
    EXPECT_FALSE(api->IsTaskExist(2));
    const BasicSplitTaskField &kept = task(1);
    EXPECT_EQ(kept.TaskStatus, BasicSplitAdded);
    EXPECT_EQ(kept.VolumeOnOrder, 0);
    EXPECT_EQ(kept.TradedVolume, 0);
    EXPECT_EQ(kept.TradedAmount, 0);
    EXPECT_EQ(kept.Reserved, 42);
    EXPECT_EQ(kept.Param.SplitVolume, 100);
    // The security is asked for with the documented pre-fill.
    EXPECT_EQ(caller.securityAsks, Strings{"600000_1"});
    // The engine fills in defaults before it asks, and the callback overwrites what it knows.
    // Members that a callback leaves alone therefore keep these values.
    EXPECT_EQ(caller.lastPrefill.HasPriceLimit, 1);
    EXPECT_EQ(caller.lastPrefill.PriceDigits, 3);
    EXPECT_EQ(caller.lastPrefill.VolumeDivisor, -1);
    EXPECT_EQ(caller.lastPrefill.VolumeUnit, 0);
}

// A bad quote or missing security data stops the task, while a bad direction or an empty remainder
// refuses the start and leaves the status as it was. Both kinds log one line to the file and the
// same line, with the time in front, to the user.
TEST_F(SliceEngineTest, StartRefusals)
{
    struct Case {
        const char *name;
        char direction;
        int total;
        bool knownSecurity;
        bool validQuote;
        const char *line;
        int status;   // afterwards
    };
    const Case cases[] = {
        {"quote without exchange", '0', 1000, true, false, "任务启动失败，自动停止。错误原因：触发行情无效", BasicSplitStopped},
        {"unknown security", '0', 1000, false, true, "任务启动失败，自动停止。错误原因：获取证券信息失败", BasicSplitStopped},
        {"bad direction", '5', 1000, true, true, "任务启动失败。错误原因：委托方向无效(5)", BasicSplitAdded},
        {"nothing to place", '0', 0, true, true, "任务启动失败。错误原因：任务剩余未完成数量不足(0)", BasicSplitAdded},
        {"less than nothing to place", '0', -500, true, true, "任务启动失败。错误原因：任务剩余未完成数量不足(0)", BasicSplitAdded},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set up before addTask, because the engine asks for the security data when the task is
        // added.
        if (c.knownSecurity)
            caller.securities["600000_1"] = security();
        else
            caller.securities.clear();
        const int id = addTask(param(0, c.total), c.direction);
        MyMarketDataField q = quote();
        if (!c.validQuote)
            q.ExchangeID = 0;
        // Cleared after the add, so the comparison below sees nothing but what the start wrote.
        caller.fileLog.clear();
        caller.userLog.clear();
        EXPECT_FALSE(api->StartTask(id, &q));
        const std::string line = "[#" + std::to_string(id) + "] " + c.line;
        EXPECT_EQ(caller.fileLogUtf8(), Strings{line});
        EXPECT_EQ(caller.userLogUtf8(), Strings{"10:15:30" + line});
        EXPECT_EQ(task(id).TaskStatus, c.status);
        EXPECT_TRUE(caller.orders.empty());
    }
    EXPECT_FALSE(api->StartTask(99, &trigger));
    // An unknown id and a missing quote are refused as well.
    EXPECT_FALSE(api->StartTask(addTask(param(0, 100)), nullptr));
}

TEST_F(SliceEngineTest, FinishedTaskRefusesStartAndIgnoresStop)
{
    const int id = addTask(param(0, 100));
    ASSERT_TRUE(api->StartTask(id, &trigger));
    report(id, send(caller.orders[0]), '4', 100, 0, 1000);
    ASSERT_EQ(task(id).TaskStatus, BasicSplitFinished);
    caller.fileLog.clear();
    EXPECT_FALSE(api->StartTask(id, &trigger));
    EXPECT_EQ(caller.fileLogUtf8(), Strings{"[#1] 任务启动失败。错误原因：任务已完成"});
    api->StopTask(id);
    api->OnTDDataCleared(true);
    // Finished is final: a stop and a new trading day both leave it in place.
    EXPECT_EQ(task(id).TaskStatus, BasicSplitFinished);
}

// The batch is worked out before the task is changed, so a split that fails leaves the status at
// Added and nothing on order.
TEST_F(SliceEngineTest, FailedBatchRefusesTheStartAndKeepsTheStatus)
{
    const int id = addTask(param(2, 1000, 0));   // fixed quantity 0
    caller.fileLog.clear();
    EXPECT_FALSE(api->StartTask(id, &trigger));
    EXPECT_EQ(caller.fileLogUtf8(), Strings{"[#1] 任务启动失败。错误原因：参数中固定数量无效(0)"});
    EXPECT_EQ(task(id).TaskStatus, BasicSplitAdded);
    EXPECT_EQ(task(id).VolumeOnOrder, 0);

    BasicSplitParamField unknownMode = param(7, 1000);
    // Replaces the parameters of the existing task, and the next start uses them. Mode 7 splits
    // into no orders, which the start reports as a failure.
    api->SetTaskExtra(id, &unknownMode);
    caller.fileLog.clear();
    EXPECT_FALSE(api->StartTask(id, &trigger));
    EXPECT_EQ(caller.fileLogUtf8(), Strings{"[#1] 任务启动失败。错误原因：预计拆分笔数为0"});
}

// One order is working, one filled and one failed to send, so a stop has a single order to cancel.
TEST_F(SliceEngineTest, StopCancelsWorkingOrdersAndCanBeStartedAgain)
{
    const int id = addTask(param(2, 300, 100));
    ASSERT_TRUE(api->StartTask(id, &trigger));
    ASSERT_EQ(caller.orders.size(), 3u);
    const std::string working = send(caller.orders[0]);
    const std::string traded = send(caller.orders[1]);
    send(caller.orders[2], 'B');
    report(id, traded, '4', 100, 0, 1001, "SYS2");
    report(id, working, '2', 0, 0, 0, "SYS1");

    api->StopTask(id);
    EXPECT_EQ(task(id).TaskStatus, BasicSplitStopped);
    ASSERT_EQ(caller.cancels.size(), 1u);
    // The cancel repeats the order's own data together with the front, session and system number
    // learned from the send result and the report.
    const BasicSplitCancelField &c = caller.cancels[0];
    EXPECT_EQ(c.TaskID, id);
    EXPECT_EQ(c.ExchangeID, '1');
    EXPECT_STREQ(c.SecurityID, "600000");
    EXPECT_EQ(c.Direction, '0');
    EXPECT_DOUBLE_EQ(c.LimitPrice, 10.00);
    EXPECT_EQ(c.Volume, 100);
    EXPECT_EQ(c.OrderPriceType, '2');
    EXPECT_EQ(c.TimeCondition, '3');
    EXPECT_EQ(c.VolumeCondition, '1');
    EXPECT_EQ(c.FrontID, 1);
    EXPECT_EQ(c.SessionID, 2);
    EXPECT_EQ(c.OrderRef, caller.orders[0]->OrderNo);
    EXPECT_EQ(c.OrderStatus, '2');
    EXPECT_STREQ(c.OrderSysID, "SYS1");

    // Until the cancel is reported the order still counts as working.
    api->StopTask(id);
    // A repeated stop sends the cancel again, which gives a second chance if the first was lost.
    EXPECT_EQ(caller.cancels.size(), 2u);
    report(id, working, '6', 0, 100);
    api->StopTask(id);
    // The report ended the order, so the third stop finds nothing to cancel and the count stays at
    // 2.
    EXPECT_EQ(caller.cancels.size(), 2u);

    // Started again, it places what is neither traded nor on order.
    caller.orders.clear();
    ASSERT_TRUE(api->StartTask(id, &trigger));
    EXPECT_EQ(task(id).TaskStatus, BasicSplitRunning);
    // 300 less 100 traded less 0 on order leaves 200. The cancelled and the failed order are both
    // placed anew.
    EXPECT_EQ(volumesOf(caller.orders), (std::vector<int32_t>{100, 100}));
}

TEST_F(SliceEngineTest, DeleteCancelsAndUnregistersTheSecurity)
{
    const int id = addTask(param(0, 100));
    ASSERT_TRUE(api->StartTask(id, &trigger));
    send(caller.orders[0]);
    // The order records belong to the engine, so the pointers to them are dropped before the task
    // goes away.
    caller.orders.clear();
    api->DeleteTask(id);
    EXPECT_FALSE(api->IsTaskExist(id));
    EXPECT_EQ(caller.cancels.size(), 1u);

    caller.securityAsks.clear();
    api->OnUpdateAllSecurity();
    // No task uses the security any longer, so a refresh has nothing to ask for.
    EXPECT_TRUE(caller.securityAsks.empty());
    api->DeleteTask(id);   // unknown now: ignored
}

// Start works from the cached record. A change in the callback's data takes effect at
// OnUpdateAllSecurity, in both directions: a security that appears makes the start possible, and
// one that disappears makes it fail again.
TEST_F(SliceEngineTest, SecurityRefreshReplacesAndDropsCachedRecords)
{
    caller.securities.clear();
    const int id = addTask(param(0, 100));
    EXPECT_FALSE(api->StartTask(id, &trigger));   // unknown when added

    caller.securities["600000_1"] = security();
    api->OnUpdateAllSecurity();
    EXPECT_TRUE(api->StartTask(id, &trigger));

    caller.securities.clear();
    api->OnUpdateAllSecurity();
    caller.fileLog.clear();
    EXPECT_FALSE(api->StartTask(id, &trigger));
    EXPECT_EQ(caller.fileLogUtf8(), Strings{"[#1] 任务启动失败，自动停止。错误原因：获取证券信息失败"});
}

TEST_F(SliceEngineTest, SmallerTotalFinishesTheTaskAtTheNextFill)
{
    const int id = addTask(param(2, 1000, 500));
    ASSERT_TRUE(api->StartTask(id, &trigger));
    const std::string first = send(caller.orders[0]);
    send(caller.orders[1]);
    BasicSplitParamField smaller = param(2, 400, 500);
    api->SetTaskExtra(id, &smaller);
    EXPECT_EQ(task(id).Param.TotalVolume, 400);
    // Lowering the total does not end the task by itself; the status is looked at again when a
    // report comes in.
    EXPECT_EQ(task(id).TaskStatus, BasicSplitRunning);
    report(id, first, '3', 400, 0, 4000);
    // 400 traded reaches the new total of 400. The task finishes although 100 of the first order
    // and the 500 of the second are still out.
    EXPECT_EQ(task(id).TaskStatus, BasicSplitFinished);
}

// Orders don't outlive the trading day but the task and its fills do. The change of day stops the
// task, keeps the 50 traded and forgets the orders, so nothing stays on order.
TEST_F(SliceEngineTest, NewTradingDayStopsRunningTasksAndDropsTheirOrders)
{
    const int running = addTask(param(2, 300, 100));
    ASSERT_TRUE(api->StartTask(running, &trigger));
    const std::string key = send(caller.orders[0]);
    report(running, key, '3', 50, 0, 500);
    const BasicSplitOrderField *waiting = caller.orders[1];
    // Copied now, because the record is freed with the other orders at the change of day.
    const int waitingNo = waiting->OrderNo;

    api->OnTDDataCleared(false);
    // With false the call leaves the running task alone.
    EXPECT_EQ(task(running).TaskStatus, BasicSplitRunning);

    api->OnTDDataCleared(true);
    caller.orders.clear();   // freed by the engine
    EXPECT_EQ(task(running).TaskStatus, BasicSplitStopped);
    EXPECT_EQ(task(running).TradedVolume, 50);
    EXPECT_DOUBLE_EQ(task(running).TradedAmount, 500);
    EXPECT_EQ(task(running).VolumeOnOrder, 0);
    // Late results of yesterday's orders reach nothing.
    BasicSplitOrderSentField sent{};
    sent.SendState = 'A';
    api->OnOrderSent(running, waitingNo, &sent);
    report(running, key, '4', 100, 0, 1000);
    // The late report says 100 traded. Had it found its order, the task would show more than 50.
    EXPECT_EQ(task(running).TradedVolume, 50);
    api->StopTask(running);
    EXPECT_TRUE(caller.cancels.empty());

    // The task can go on today with what is left.
    ASSERT_TRUE(api->StartTask(running, &trigger));
    // 300 less 50 traded leaves 250, split by 100.
    EXPECT_EQ(volumesOf(caller.orders), (std::vector<int32_t>{100, 100, 50}));
}

} // namespace
} // namespace slicetest
