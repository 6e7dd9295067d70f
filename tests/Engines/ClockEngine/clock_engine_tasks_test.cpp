// The scheduled-order engine's interface and task lifecycle: ids, language,
// the empty record, start, pause, stop, delete, modify, a new trading day.

#include "clock_engine_fixture.h"

namespace clocktest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(ClockEngineTest, IdsCountFromOneAndSurviveANewTradingDay)
{
    EXPECT_EQ(api->GetNextMainTaskID(), 1);
    EXPECT_EQ(api->GetNextMainTaskID(), 2);
    // Main and sub-task ids have separate counters: two main ids are taken by now, yet the first
    // sub-task id is still 1.
    EXPECT_EQ(api->GetNextSubTaskID(), 1);
    api->OnTDDataCleared(true);
    api->Init();   // a new manager does not reset them either
    EXPECT_EQ(api->GetNextMainTaskID(), 3);
    EXPECT_EQ(api->GetNextSubTaskID(), 2);
}

TEST_F(ClockEngineTest, LanguageOutsideChineseAndEnglishIsChinese)
{
    // Moving to 1 first proves that the 0 after SetLanguage(7) is a fallback and not just the
    // value left from the start.
    api->SetLanguage(1);
    EXPECT_EQ(api->GetLanguage(), 1);
    api->SetLanguage(7);
    EXPECT_EQ(api->GetLanguage(), 0);
}

TEST_F(ClockEngineTest, UnknownMainTaskIsTheEmptyRecord)
{
    const SchedOrdTaskField t = api->GetOneMainTask(42);
    // An unknown id gives no error, only this record, so callers must check for -1 before using
    // the rest.
    EXPECT_EQ(t.MainTaskID, -1);
    EXPECT_TRUE(t.TaskName.empty());
    // This is the zero character, not '0', so it equals none of the state codes a real task
    // carries.
    EXPECT_EQ(t.MainTaskState, 0);
    EXPECT_EQ(t.TriggerState, 0);
    EXPECT_EQ(t.EarliestSetTime, 0);
    // With no sub-tasks there is nothing to differ, so both flags read 1.
    EXPECT_EQ(t.IsSameSetTime, 1);
    EXPECT_EQ(t.IsSameReservedTime, 1);
    EXPECT_EQ(t.CommonDirection, 0);
    EXPECT_TRUE(t.SubTasks.empty());
}

TEST_F(ClockEngineTest, WithoutInitTheTaskOperationsDoNothing)
{
    FakeScheduleCaller other;
    // The clock is passed in as a function reading the fixture's now, so moving now moves the
    // engine's time without any waiting.
    ClockEngineApiImpl idle([this] { return now; });
    idle.Init();   // no callback object: no manager
    // Registering after Init() does not create the manager belatedly. A caller must register first
    // and then call Init(), or every task operation below stays a no-op.
    idle.RegisterSpi(&other);
    SchedOrdTaskField t;
    t.MainTaskID = 1;
    idle.AddMainTask({t});
    EXPECT_FALSE(idle.StartMainTasks({1}));
    EXPECT_TRUE(idle.GetVecMainTask().empty());
    EXPECT_EQ(idle.GetOneMainTask(1).MainTaskID, -1);
    EXPECT_FALSE(idle.ModifySubTask(SchedOrdSubTaskField()));
    EXPECT_FALSE(idle.ConfirmOrderInsert(nullptr));
    idle.CheckTimeTrigger();
    idle.OnTDDataCleared(true);
    EXPECT_TRUE(other.events.empty());
}

TEST_F(ClockEngineTest, WriteLogPassesTheTextUnread)
{
    // Used as a format string, this text would make %s read and %n write through arguments that
    // were never passed.
    api->WriteLog("50%s done %n");
    ASSERT_EQ(caller.texts.size(), 1u);
    EXPECT_EQ(caller.texts[0], "50%s done %n");
}

TEST_F(ClockEngineTest, AddKeepsTheTaskAsGivenAndNotifies)
{
    const int id = addTask({subTask(at(9, 30, 0)), subTask(at(9, 31, 0))});
    EXPECT_EQ(caller.events, Strings{"added 1"});
    const SchedOrdTaskField t = api->GetOneMainTask(id);
    EXPECT_EQ(t.MainTaskState, '1');
    EXPECT_EQ(t.SubTasks.size(), 2u);
    // This field comes back as it was given and is not derived from the sub-tasks; ModifySubTask
    // leaves it alone too.
    EXPECT_EQ(t.LatestReservedTime, 77);
    EXPECT_EQ(api->GetVecAllSubTask().size(), 2u);
    // Adding alone sends nothing; a task must be started before its set times count.
    EXPECT_TRUE(caller.orders.empty());
}

TEST_F(ClockEngineTest, StartRunsTheTaskAndLogsItsStatus)
{
    const int id = addTask({subTask(at(9, 30, 0)), subTask(at(9, 31, 0))});
    caller.clear();
    // The unknown id 99 is skipped and the call still returns true because id 1 was found. With 99
    // alone, at the end of this test, it returns false.
    EXPECT_TRUE(api->StartMainTasks({id, 99}));
    const SchedOrdTaskField t = api->GetOneMainTask(id);
    EXPECT_EQ(t.MainTaskState, '2');
    EXPECT_EQ(t.SubTasks[0].SubTaskState, '2');
    EXPECT_EQ(t.SubTasks[1].SubTaskState, '2');
    // Once inside the start, once more after it.
    EXPECT_EQ(caller.events, (Strings{"changed 1", "sub 1: 1 2", "changed 1", "sub 1: 1 2"}));
    // The counter is fired sub-tasks over all sub-tasks, so 0/2 here. The user log carries the
    // same text with the clock time in front.
    EXPECT_EQ(caller.fileLogUtf8(), Strings{"[#1] 启动主任务。主任务状态:运行中，触发状态:未触发(0/2)"});
    EXPECT_EQ(caller.userLogUtf8(), Strings{"09:00:00[#1] 启动主任务。主任务状态:运行中，触发状态:未触发(0/2)"});
    EXPECT_FALSE(api->StartMainTasks({99}));
}

TEST_F(ClockEngineTest, StartingATaskWhoseSubTasksAllFiredOnlyNotifies)
{
    const int id = addTask({subTask(at(9, 30, 0))});
    api->StartMainTasks({id});
    now = at(9, 30, 0);
    api->CheckTimeTrigger();
    ASSERT_EQ(api->GetOneMainTask(id).TriggerState, '3');
    caller.clear();
    // True means the task was found, not that anything was set running. A real start notifies
    // twice, this one once, and the state stays '4', so a finished task cannot send its orders
    // again.
    EXPECT_TRUE(api->StartMainTasks({id}));
    EXPECT_EQ(caller.events, (Strings{"changed 1", "sub 1: 1"}));
    EXPECT_TRUE(caller.fileLog.empty());
    EXPECT_EQ(api->GetOneMainTask(id).MainTaskState, '4');
}

TEST_F(ClockEngineTest, PauseThenStartAgain)
{
    const int id = addTask({subTask(at(9, 30, 0))});
    caller.clear();
    // The task was never started, so a pause also works on a waiting task and takes it from '1' to
    // '3'.
    api->PauseMainTasks({id});
    EXPECT_EQ(api->GetOneMainTask(id).MainTaskState, '3');
    EXPECT_EQ(engineSub(id).SubTaskState, '5');
    EXPECT_EQ(caller.events, (Strings{"changed 1", "sub 1: 1"}));
    EXPECT_EQ(caller.fileLogUtf8(), Strings{"[#1] 状态改变。主任务状态:暂停，触发状态:未触发(0/1), 子任务状态:暂停"});
    // Starting is also how a paused task resumes: the sub-task goes from '5' to '2', the same
    // state a first start gives.
    api->StartMainTasks({id});
    EXPECT_EQ(api->GetOneMainTask(id).MainTaskState, '2');
    EXPECT_EQ(engineSub(id).SubTaskState, '2');
}

TEST_F(ClockEngineTest, StopKeepsFiredSubTasksAndFinishedTasksIgnoreIt)
{
    // At 9:30 only the first sub-task is due, so the stop meets one that has fired and one that is
    // still waiting.
    const int id = addTask({subTask(at(9, 30, 0)), subTask(at(10, 0, 0))});
    api->StartMainTasks({id});
    now = at(9, 30, 0);
    api->CheckTimeTrigger();
    api->StopMainTasks({id});
    SchedOrdTaskField t = api->GetOneMainTask(id);
    EXPECT_EQ(t.MainTaskState, '5');
    // Only the waiting sub-task becomes '6'. Overwriting the fired one would lose its '3', and the
    // restart below could then send its order a second time.
    EXPECT_EQ(t.SubTasks[0].SubTaskState, '3');
    EXPECT_EQ(t.SubTasks[1].SubTaskState, '6');
    caller.clear();
    // Neither call sends an event or changes the state once the task is stopped; only a start
    // brings it back.
    api->PauseMainTasks({id});
    api->StopMainTasks({id});
    EXPECT_TRUE(caller.events.empty());
    EXPECT_EQ(api->GetOneMainTask(id).MainTaskState, '5');
    // Started again, only the sub-task that never fired runs.
    api->StartMainTasks({id});
    t = api->GetOneMainTask(id);
    EXPECT_EQ(t.SubTasks[0].SubTaskState, '3');
    EXPECT_EQ(t.SubTasks[1].SubTaskState, '2');
}

TEST_F(ClockEngineTest, DeleteStopsARunningTaskFirstAndReportsOnce)
{
    const int running = addTask({subTask(at(9, 30, 0))});
    const int idle = addTask({subTask(at(9, 30, 0))});
    api->StartMainTasks({running});
    caller.clear();
    // The list mixes a running task, one never started and an unknown id. The two known tasks each
    // log a stop, and 99 is passed over.
    api->DeleteMainTasks({running, idle, 99});
    EXPECT_EQ(caller.fileLogUtf8(),
              (Strings{"[#1] 状态改变。主任务状态:停止，触发状态:未触发(0/1), 子任务状态:停止",
                       "[#2] 状态改变。主任务状态:停止，触发状态:未触发(0/1), 子任务状态:停止"}));
    EXPECT_EQ(caller.events.back(), "deleted");
    // One event covers the whole call, however many ids were passed.
    EXPECT_EQ(std::count(caller.events.begin(), caller.events.end(), "deleted"), 1);
    EXPECT_TRUE(api->GetVecMainTask().empty());
    caller.clear();
    // The event comes even when nothing matched, so it marks the end of the call and does not
    // prove that a task was removed.
    api->DeleteMainTasks({5});
    EXPECT_EQ(caller.events, Strings{"deleted"});
}

TEST_F(ClockEngineTest, NewTradingDayDeletesEveryTaskAndRestartsTheOrderSequence)
{
    const int first = addTask({subTask(at(9, 30, 0))});
    api->StartMainTasks({first});
    now = at(9, 30, 0);
    api->CheckTimeTrigger();
    ASSERT_EQ(caller.orders.size(), 1u);
    EXPECT_EQ(caller.orders[0]->OrderSeq, 1);

    caller.clear();
    // With false the call does nothing: no event, and the task stays. The true below is what
    // clears the day.
    api->OnTDDataCleared(false);
    EXPECT_TRUE(caller.events.empty());
    EXPECT_EQ(api->GetVecMainTask().size(), 1u);

    // Kept for the last check, where a higher count proves that the security was asked for again.
    const int securityCalls = caller.securityCalls;
    for (SchedOrdOrderField *o : caller.orders)
        api->ReleaseOrder(o);
    api->OnTDDataCleared(true);
    EXPECT_TRUE(api->GetVecMainTask().empty());
    EXPECT_EQ(caller.events.back(), "deleted");

    const int next = addTask({subTask(at(9, 45, 0))});
    // Task ids run on over the day change, while OrderSeq starts again at 1 below.
    EXPECT_EQ(next, first + 1);
    api->StartMainTasks({next});
    now = at(9, 45, 0);
    api->CheckTimeTrigger();
    ASSERT_EQ(caller.orders.size(), 2u);
    // Released records stay in the caller's list, so the new day's first order is its second
    // entry.
    EXPECT_EQ(caller.orders[1]->OrderSeq, 1);
    EXPECT_GT(caller.securityCalls, securityCalls);   // the cache went with the day
}

TEST_F(ClockEngineTest, SecurityRefreshDropsWhatTheCallerNoLongerKnows)
{
    const int id = addTask({subTask(at(9, 30, 0)), subTask(at(9, 31, 0))});
    api->StartMainTasks({id});
    now = at(9, 30, 0);
    api->CheckTimeTrigger();
    const int cached = caller.securityCalls;
    api->OnUpdateAllSecurity();
    // Both sub-tasks share one security key, so the refresh asks the caller once and not twice.
    EXPECT_EQ(caller.securityCalls, cached + 1);
    caller.securities.clear();
    api->OnUpdateAllSecurity();   // answered false: the key leaves the cache
    now = at(9, 31, 0);
    // The second sub-task uses the same security that let the first one fire at 9:30. It is
    // refused now because neither the cache nor the caller knows the key any more.
    api->CheckTimeTrigger();
    EXPECT_EQ(utf8(engineSub(id, 1).ErrorText), "无证券信息");
}

TEST_F(ClockEngineTest, SecurityAnsweredWithoutExchangeIsUnknown)
{
    // The caller still finds the record, but an exchange of 0 makes the engine treat the answer as
    // no security at all.
    caller.securities["600000_1"].ExchangeID = 0;
    const int id = addTask({subTask(at(9, 30, 0))});
    api->StartMainTasks({id});
    now = at(9, 30, 0);
    api->CheckTimeTrigger();
    EXPECT_TRUE(caller.orders.empty());
    EXPECT_EQ(utf8(engineSub(id).ErrorText), "无证券信息");
}

// ------------------------------------------------------------- modify

TEST_F(ClockEngineTest, ModifyBeforeFiringTakesTheParametersOnly)
{
    const int id = addTask({subTask(at(9, 30, 0)), subTask(at(9, 30, 0))});
    api->StartMainTasks({id});
    caller.clear();

    SchedOrdSubTaskField changed = engineSub(id, 1);
    // The clock stands at 9:00, so the new time is still ahead and the change itself fires
    // nothing.
    changed.SetTime = at(9, 15, 0);
    changed.Direction = '1';
    changed.TargetVolume = 300;
    changed.PriceType = 2;
    changed.FloatUnit = '1';
    changed.FloatValue = -0.5;
    changed.NoSellAtLimitUp = 1;
    // Stale or made-up states and texts stay the engine's.
    changed.SubTaskState = '6';
    changed.SubTriggerState = '1';
    changed.ErrorText = "x";
    // A sub-task keeps its security for life: the other key is ignored without refusing the rest
    // of the change.
    changed.SecurityKey = "000001_2";
    EXPECT_TRUE(api->ModifySubTask(changed));

    const SchedOrdTaskField t = api->GetOneMainTask(id);
    const SchedOrdSubTaskField &s = t.SubTasks[1];
    EXPECT_EQ(s.SetTime, at(9, 15, 0));
    EXPECT_EQ(s.Direction, '1');
    EXPECT_EQ(s.TargetVolume, 300);
    EXPECT_EQ(s.PriceType, 2);
    EXPECT_EQ(s.FloatUnit, '1');
    EXPECT_DOUBLE_EQ(s.FloatValue, -0.5);
    EXPECT_EQ(s.NoSellAtLimitUp, 1);
    EXPECT_EQ(s.SubTaskState, '2');
    EXPECT_TRUE(s.ErrorText.empty());
    EXPECT_EQ(s.SecurityKey, "600000_1");
    // The task's summary fields are worked out again from all its sub-tasks. Set times of 9:30 and
    // 9:15 give 9:15 as the earliest and 0 for the same-time flag, and a buy next to a sell leaves
    // no common direction.
    EXPECT_EQ(t.EarliestSetTime, at(9, 15, 0));
    EXPECT_EQ(t.IsSameSetTime, 0);
    EXPECT_EQ(t.CommonDirection, 0);
    EXPECT_EQ(t.LatestReservedTime, 77);
    EXPECT_EQ(caller.events, (Strings{"changed 1", "sub 1: 1 2"}));
    // Unlike a start, pause or stop, a change of parameters writes no status line.
    EXPECT_TRUE(caller.fileLog.empty());
}

TEST_F(ClockEngineTest, ModifyRefusesASubTaskThatHasFired)
{
    const int id = addTask({subTask(at(9, 30, 0))});
    api->StartMainTasks({id});
    // The caller's copy was read before the sub-task fired.
    SchedOrdSubTaskField stale = engineSub(id);
    now = at(9, 30, 0);
    api->CheckTimeTrigger();
    ASSERT_EQ(caller.orders.size(), 1u);

    stale.SetTime = at(9, 45, 0);
    stale.TargetVolume = 500;
    caller.clear();
    // The copy still says the sub-task is waiting, so the refusal has to rest on the engine's own
    // state, which is '3' by now.
    EXPECT_FALSE(api->ModifySubTask(stale));
    EXPECT_TRUE(caller.events.empty());
    const SchedOrdSubTaskField s = engineSub(id);
    EXPECT_EQ(s.SubTriggerState, '3');
    EXPECT_EQ(s.TargetVolume, 100);

    // No second order for it, however long the timer runs.
    now = at(9, 46, 0);
    // Had the change been taken, 9:45 would have armed the sub-task again and this check at 9:46
    // would have sent a second order.
    api->CheckTimeTrigger();
    EXPECT_EQ(caller.orders.size(), 1u);
}

TEST_F(ClockEngineTest, ModifyOfAnUnknownSubTaskIsRefused)
{
    const int id = addTask({subTask(at(9, 30, 0))});
    SchedOrdSubTaskField s = engineSub(id);
    // The lookup needs both ids to match: first a wrong sub-task id under a known task, then a
    // known sub-task id under a wrong task.
    s.SubTaskID = 99;
    EXPECT_FALSE(api->ModifySubTask(s));
    s = engineSub(id);
    s.MainTaskID = 99;
    EXPECT_FALSE(api->ModifySubTask(s));
}

} // namespace
} // namespace clocktest
