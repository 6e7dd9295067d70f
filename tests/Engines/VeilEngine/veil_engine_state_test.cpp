// The task state machine: every command from every state, the main task's
// counts and derived state, commands that overtake each other, and the start
// checks.

#include "veil_engine_fixture.h"

namespace veiltest {
namespace {

class VeilEngineStateTest : public VeilEngineTest {
protected:
    // A new sub task brought into the state.
    int inState(char state)
    {
        const int id = addOne();
        switch (state) {
        case '1': break;
        case '2': start(id); break;
        case '3': api->PauseSubTasks({id}); break;
        case '4': api->StopSubTasks({id}); break;
        case '5': task(id)->Complete(); break;
        }
        api->waitIdle();
        EXPECT_EQ(sub(id).State, state);
        return id;
    }

    void timed(int id, const char *startTime, const char *stopTime)
    {
        IcebergParamField p = sub(id).Param;
        p.IsTimed = 1;
        std::strcpy(p.AutoStartTime, startTime);
        std::strcpy(p.AutoStopTime, stopTime);
        api->ModifySubTaskParam(id, p);
    }
};

TEST_F(VeilEngineStateTest, EveryCommandFromEveryState)
{
    enum Command { StartOk, StartEarly, StartRefused, Pause, ForcedPause, Stop, Complete };
    struct Row {
        char from;
        char to[7];   // by command
    };
    const Row rows[] = {
        {'1', {'2', '1', '3', '3', '3', '4', '5'}},
        {'2', {'2', '1', '3', '3', '3', '4', '5'}},
        {'3', {'2', '1', '3', '3', '3', '4', '5'}},
        {'4', {'2', '1', '3', '3', '3', '4', '5'}},
        {'5', {'5', '5', '5', '5', '3', '4', '5'}},
    };
    for (const Row &row : rows) {
        for (int command = StartOk; command <= Complete; ++command) {
            SCOPED_TRACE(std::string("from ") + row.from + ", command " + std::to_string(command));
            const int id = inState(row.from);
            switch (command) {
            case StartOk: api->StartSubTasks({id}); break;
            case StartEarly: timed(id, "10:30:00", "15:00:00"), api->StartSubTasks({id}); break;
            case StartRefused: timed(id, "09:30:00", "09:45:00"), api->StartSubTasks({id}); break;
            case Pause: api->PauseSubTasks({id}); break;
            case ForcedPause: task(id)->Pause(true); break;
            case Stop: api->StopSubTasks({id}); break;
            case Complete: task(id)->Complete(); break;
            }
            api->waitIdle();
            const char expected = row.to[command];
            EXPECT_EQ(sub(id).State, expected);

            const IcebergMainTaskField m = mainOf(id);
            EXPECT_EQ(m.SubTaskCount, 1);
            EXPECT_EQ(m.InitialCount, expected == '1' ? 1 : 0);
            EXPECT_EQ(m.RunningCount, expected == '2' ? 1 : 0);
            EXPECT_EQ(m.PausedCount, expected == '3' ? 1 : 0);
            EXPECT_EQ(m.StoppedCount, expected == '4' ? 1 : 0);
            EXPECT_EQ(m.CompletedCount, expected == '5' ? 1 : 0);
            // A main task never shows stopped.
            EXPECT_EQ(m.State, expected == '4' ? '3' : expected);
        }
    }
}

TEST_F(VeilEngineStateTest, ANewerCommandReplacesAWaitingOneAndTheCountsFollowIt)
{
    const int id = addOne();
    std::promise<void> release = holdWorker(id);
    api->StartSubTasks({id});
    api->PauseSubTasks({id});
    // Counted from what the commands aim at, not from the state that has
    // not changed yet.
    IcebergMainTaskField m = mainOf(id);
    EXPECT_EQ(m.InitialCount, 0);
    EXPECT_EQ(m.RunningCount, 0);
    EXPECT_EQ(m.PausedCount, 1);
    EXPECT_EQ(m.State, '3');
    release.set_value();
    api->waitIdle();

    EXPECT_EQ(sub(id).State, '3');
    const auto log = caller.fileLogUtf8();
    EXPECT_TRUE(hasLine(log, " 任务暂停。"));
    EXPECT_FALSE(hasLine(log, " 任务启动。"));
    EXPECT_EQ(caller.orderCount(), 0u);

    // Stop then start from paused, both before the worker runs: running.
    release = holdWorker(id);
    api->StopSubTasks({id});
    api->StartSubTasks({id});
    m = mainOf(id);
    EXPECT_EQ(m.StoppedCount + m.PausedCount + m.InitialCount, 0);
    EXPECT_EQ(m.RunningCount, 1);
    release.set_value();
    api->waitIdle();
    EXPECT_EQ(sub(id).State, '2');
    EXPECT_EQ(caller.orderCount(), 1u);
}

TEST_F(VeilEngineStateTest, AMainTaskFollowsItsSubTasks)
{
    IcebergSubTaskField a = subTask();
    IcebergSubTaskField b = subTask();
    const int mainID = addMain({a, b});
    start(a.SubTaskID);
    api->StopSubTasks({b.SubTaskID});
    api->waitIdle();
    EXPECT_EQ(api->GetOneMainTask(mainID).State, '2');
    caller.clear();
    api->PauseSubTasks({a.SubTaskID});
    api->waitIdle();
    EXPECT_EQ(api->GetOneMainTask(mainID).State, '3');
    EXPECT_EQ(caller.count("main changed " + std::to_string(mainID)), 1);
    task(a.SubTaskID)->Complete();
    task(b.SubTaskID)->Complete();
    api->waitIdle();
    const IcebergMainTaskField m = api->GetOneMainTask(mainID);
    EXPECT_EQ(m.State, '5');
    EXPECT_EQ(m.CompletedCount, 2);

    // Main task commands reach every sub task.
    caller.clear();
    EXPECT_TRUE(api->StopMainTasks({mainID}));
    api->waitIdle();
    EXPECT_EQ(sub(a.SubTaskID).State, '4');
    EXPECT_EQ(sub(b.SubTaskID).State, '4');
    EXPECT_TRUE(api->StartMainTasks({mainID}));
    api->waitIdle();
    EXPECT_EQ(api->GetOneMainTask(mainID).RunningCount, 2);
    EXPECT_EQ(caller.count("subscribe 600000_1"), 2);
}

TEST_F(VeilEngineStateTest, EntryLinesStateTimesAndNotifications)
{
    const int id = addOne();
    now = at(9, 31, 2);
    start(id);
    const std::string head = "[#" + std::to_string(id) + "] 600000_1";
    EXPECT_EQ(caller.userLogUtf8().at(0), "09:31:02" + head + " 任务启动。");
    const auto log = caller.fileLogUtf8();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], head + " 任务启动。");
    EXPECT_EQ(log[1].rfind(head + " Param,0,1000,", 0), 0u);
    EXPECT_EQ(log[2].rfind(head + " Rts,2,09:00:00,09:31:02,", 0), 0u);
    EXPECT_STREQ(sub(id).StartTime, "09:31:02");
    EXPECT_GE(caller.count("sub changed " + std::to_string(id)), 1);

    now = at(9, 40, 0);
    api->StopSubTasks({id});
    api->waitIdle();
    EXPECT_STREQ(sub(id).EndTime, "09:40:00");
    EXPECT_TRUE(hasLine(caller.fileLogUtf8(), head + " 任务停止。"));
    task(id)->Complete();
    api->waitIdle();
    EXPECT_TRUE(hasLine(caller.fileLogUtf8(), head + " 任务已完成自动停止。"));

    // A completed task pauses only by force.
    caller.clear();
    api->PauseSubTasks({id});
    api->waitIdle();
    EXPECT_EQ(sub(id).State, '5');
    EXPECT_TRUE(caller.fileLog().empty());
    task(id)->Pause(true);
    api->waitIdle();
    EXPECT_EQ(sub(id).State, '3');
    EXPECT_TRUE(hasLine(caller.fileLogUtf8(), head + " 任务暂停。"));
}

TEST_F(VeilEngineStateTest, TimedStartChecks)
{
    struct Case {
        int64_t at;
        int isTimed;
        char state;
        const char *remark;
        const char *line;
    };
    const Case cases[] = {
        {at(9, 0, 0), 1, '1', "等待自动启动时间", "] 任务切换为初始状态（等待自动启动时间09:30:00)"},
        {at(15, 0, 1), 1, '3', "超过自动停止时间", "] 任务启动失败，自动停止。错误原因：当前时间15:00:01超过自动停止时间15:00:00"},
        {at(15, 0, 0), 1, '2', "", "任务启动。"},
        {at(9, 30, 0), 1, '2', "", "任务启动。"},
        {at(23, 0, 0), 0, '2', "", "任务启动。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        now = at(8, 0, 0);
        const int id = addOne();
        IcebergParamField p = sub(id).Param;
        p.IsTimed = char(c.isTimed);
        std::strcpy(p.AutoStartTime, "09:30:00");
        std::strcpy(p.AutoStopTime, "15:00:00");
        api->ModifySubTaskParam(id, p);
        caller.clear();
        now = c.at;
        start(id);
        EXPECT_EQ(sub(id).State, c.state);
        EXPECT_EQ(remark(id), c.remark);
        EXPECT_TRUE(hasLine(caller.userLogUtf8(), c.line));
    }
}

TEST_F(VeilEngineStateTest, WaitingForTheStartTimeCancelsLiveOrders)
{
    const int id = addOne();
    start(id);
    const std::string key = sendLast();
    timed(id, "10:35:00", "15:00:00");
    caller.clear();
    start(id);
    EXPECT_EQ(sub(id).State, '1');
    EXPECT_TRUE(hasLine(caller.fileLogUtf8(), "任务进入初始状态，等待启动时间10:35:00"));
    ASSERT_EQ(caller.cancelCount(), 1u);
    EXPECT_EQ(caller.cancel(0).OrderRef, sent.at(key).OrderRef);

    // Quotes do nothing while it waits.
    const size_t orders = caller.orderCount();
    report(key, '6', 0);
    quote();
    EXPECT_EQ(caller.orderCount(), orders);
}

TEST_F(VeilEngineStateTest, StartRefusals)
{
    // Completed: only the refusal line; the remark stays.
    const int done = inState('5');
    caller.clear();
    start(done);
    EXPECT_EQ(sub(done).State, '5');
    EXPECT_EQ(caller.userLogUtf8().size(), 1u);
    EXPECT_TRUE(hasLine(caller.userLogUtf8(), "[#" + std::to_string(done) + "] 任务启动失败。错误原因：任务已完成"));

    // No security data, even after asking again: paused with the reason.
    caller.securities["600999_1"] = mainBoard();
    const int unknown = addOne('0', 1000, params(), "600999_1");
    caller.securities.erase("600999_1");
    api->OnTDDataCleared(true);   // empties the cache
    api->waitIdle();
    start(unknown);
    EXPECT_EQ(sub(unknown).State, '3');
    EXPECT_EQ(remark(unknown), "获取证券信息失败");
    EXPECT_TRUE(hasLine(caller.fileLogUtf8(), "] 任务启动失败，自动停止。错误原因：获取证券信息失败"));

    // Known to the caller again: the start fetches it and runs.
    caller.securities["600999_1"] = mainBoard();
    caller.setQuote("600999_1", book("600999_1"));
    start(unknown);
    EXPECT_EQ(sub(unknown).State, '2');
    EXPECT_EQ(remark(unknown), "");
}

TEST_F(VeilEngineStateTest, EventsReachOnlyRunningTasks)
{
    const int id = addOne();
    timed(id, "10:30:00", "15:00:00");
    start(id);
    ASSERT_EQ(sub(id).State, '1');
    const int reads = caller.quoteReads();
    quote();
    task(id)->OnInsertTimer();
    task(id)->OnCancelTimer();
    api->waitIdle();
    EXPECT_EQ(caller.quoteReads(), reads);
    EXPECT_EQ(caller.orderCount(), 0u);
}

} // namespace
} // namespace veiltest
