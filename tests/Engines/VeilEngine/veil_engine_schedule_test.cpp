// Timed events: the schedule itself, the automatic start and stop of timed
// tasks, and gate events that come due late.

#include "veil_engine_fixture.h"

#include "TestSupport.h"

#include <algorithm>

namespace veiltest {
namespace {

TEST(VeilEngineSchedule, CollectsDueEventsInTimeOrder)
{
    MyVeilSchedule s;
    s.AddEvent(1, MyVeilSchedule::InsertTimer, at(10, 0, 5));
    s.AddEvent(2, MyVeilSchedule::CancelTimer, at(10, 0, 3));
    s.AddEvent(3, MyVeilSchedule::AutoStart, at(10, 0, 4));
    s.AddEvent(4, MyVeilSchedule::AutoStop, at(10, 0, 9));
    s.CancelEvent(3, MyVeilSchedule::AutoStart);
    EXPECT_FALSE(s.HasEvent(3, MyVeilSchedule::AutoStart));

    EXPECT_TRUE(s.CollectDue(at(10, 0, 2)).empty());
    auto due = s.CollectDue(at(10, 0, 5));
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].subTaskID, 2);
    EXPECT_EQ(due[1].subTaskID, 1);
    EXPECT_FALSE(due[0].late || due[1].late);
    EXPECT_FALSE(s.HasEvent(1, MyVeilSchedule::InsertTimer));
    // Collected events are gone.
    EXPECT_TRUE(s.CollectDue(at(10, 0, 5)).empty());

    // An automatic event more than 5 s late comes back marked; a gate event
    // however late does not.
    s.AddEvent(5, MyVeilSchedule::InsertTimer, at(10, 0, 0));
    due = s.CollectDue(at(10, 1, 0));
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].subTaskID, 5);
    EXPECT_FALSE(due[0].late);
    EXPECT_EQ(due[1].subTaskID, 4);
    EXPECT_TRUE(due[1].late);

    // An older event coming due does not cancel a newer one of the same
    // sub task and kind.
    s.AddEvent(6, MyVeilSchedule::InsertTimer, at(11, 0, 0));
    s.AddEvent(6, MyVeilSchedule::InsertTimer, at(11, 0, 9));
    EXPECT_EQ(s.CollectDue(at(11, 0, 1)).size(), 1u);
    EXPECT_TRUE(s.HasEvent(6, MyVeilSchedule::InsertTimer));
    EXPECT_EQ(s.CollectDue(at(11, 0, 9)).size(), 1u);

    s.AddEvent(7, MyVeilSchedule::AutoStart, at(12, 0, 0));
    s.Reset();
    EXPECT_FALSE(s.HasEvent(7, MyVeilSchedule::AutoStart));
    EXPECT_TRUE(s.CollectDue(at(13, 0, 0)).empty());
}

class VeilEngineAutoTest : public VeilEngineTest {
protected:
    // A timed sub task of id 7, added at 09:00.
    int timedTask(const char *startTime = "09:30:00", const char *stopTime = "15:00:00")
    {
        while (api->GetNextSubTaskID() < 6) {
        }
        now = at(9, 0, 0);
        IcebergParamField p = params();
        p.IsTimed = 1;
        std::strcpy(p.AutoStartTime, startTime);
        std::strcpy(p.AutoStopTime, stopTime);
        const int id = addOne('0', 1000, p);
        EXPECT_EQ(id, 7);
        return id;
    }
};

TEST_F(VeilEngineAutoTest, StartsAtItsStartTime)
{
    const int id = timedTask();
    tick(at(9, 29, 59));
    EXPECT_EQ(sub(id).State, '1');
    caller.clear();
    tick(at(9, 30, 4));
    EXPECT_EQ(sub(id).State, '2');
    EXPECT_EQ(caller.userLogUtf8().at(0), "09:30:04[#7] 600000_1 到达自动启动时间(09:30:00)");
    EXPECT_EQ(caller.count("subscribe 600000_1"), 1);
    EXPECT_EQ(caller.orderCount(), 1u);
}

// The start time is Shanghai's on a machine in New York too.
TEST_F(VeilEngineAutoTest, StartsAtItsShanghaiStartTimeInAnyZone)
{
    const lantest::ScopedZone newYork("America/New_York");
    const int id = timedTask();
    tick(at(9, 29, 59));
    EXPECT_EQ(sub(id).State, '1') << "waits before the session";
    tick(at(9, 30, 4));
    EXPECT_EQ(sub(id).State, '2') << "works in it";
}

TEST_F(VeilEngineAutoTest, DoesNotStartARunningOrTradedTask)
{
    const int id = timedTask("09:30:00", "15:00:00");
    now = at(9, 29, 0);
    // Started by hand before its time: waits.
    start(id);
    ASSERT_EQ(sub(id).State, '1');
    now = at(9, 29, 30);
    // ... then its start time is moved back, and it is started by hand.
    IcebergParamField p = sub(id).Param;
    std::strcpy(p.AutoStartTime, "09:29:00");
    api->ModifySubTaskParam(id, p);
    start(id);
    ASSERT_EQ(sub(id).State, '2');
    std::strcpy(p.AutoStartTime, "09:30:00");
    api->ModifySubTaskParam(id, p);
    caller.clear();
    tick(at(9, 30, 4));
    EXPECT_EQ(caller.userLogUtf8().at(0),
              "09:30:04[#7] 600000_1 到达自动启动时间(09:30:00),当前状态:运行中,不再重复启动");
    EXPECT_EQ(sub(id).State, '2');

    // Paused after trading: the next day's start leaves it paused.
    report(sendLast(), '4', 100);
    api->PauseSubTasks({id});
    api->waitIdle();
    now = at(8, 40, 0);
    api->OnTDDataCleared(true);
    api->waitIdle();
    caller.clear();
    tick(at(9, 30, 1));
    EXPECT_EQ(caller.userLogUtf8().at(0),
              "09:30:01[#7] 600000_1 到达自动启动时间(09:30:00),当前任务已经成交过,不再自动启动");
    EXPECT_EQ(sub(id).State, '3');
}

TEST_F(VeilEngineAutoTest, StopsAtItsStopTimeUnlessComplete)
{
    const int id = timedTask("09:30:00", "10:00:00");
    tick(at(9, 30, 0));
    ASSERT_EQ(sub(id).State, '2');
    sendLast();
    tick(at(10, 0, 2));
    EXPECT_EQ(sub(id).State, '3');
    EXPECT_TRUE(hasLine(caller.userLogUtf8(), "[#7] 600000_1 到达自动停止时间(10:00:00)"));
    EXPECT_EQ(caller.cancelCount(), 1u);

    // A complete task stays complete.
    const int done = addOne('0', 100);
    IcebergParamField p = sub(done).Param;
    p.IsTimed = 1;
    std::strcpy(p.AutoStartTime, "09:00:00");
    std::strcpy(p.AutoStopTime, "10:30:00");
    api->ModifySubTaskParam(done, p);
    now = at(10, 10, 0);
    start(done);
    report(sendLast(), '4', 100);
    ASSERT_EQ(sub(done).State, '5');
    caller.clear();
    tick(at(10, 30, 0));
    EXPECT_TRUE(hasLine(caller.userLogUtf8(), "到达自动停止时间(10:30:00)"));
    EXPECT_EQ(sub(done).State, '5');
}

TEST_F(VeilEngineAutoTest, AMissedStartIsLoggedNotCarriedOut)
{
    now = at(10, 0, 0);
    IcebergParamField p = params();
    p.IsTimed = 1;
    std::strcpy(p.AutoStartTime, "09:30:00");
    std::strcpy(p.AutoStopTime, "15:00:00");
    const int id = addOne('0', 1000, p);
    caller.clear();
    tick(at(10, 0, 0));
    EXPECT_EQ(sub(id).State, '1');
    EXPECT_EQ(caller.userLogUtf8(), std::vector<std::string>{"10:00:00[#" + std::to_string(id) +
                                                             "] 600000_1 已错过自动启动时间(09:30:00),不再自动启动"});
    tick(at(10, 0, 1));
    EXPECT_EQ(caller.userLogUtf8().size(), 1u);
}

TEST_F(VeilEngineAutoTest, ALateStopStillStops)
{
    // The timer was held up for a minute at the stop time: the task stops
    // all the same, cancels its order, says how late, and the order gate
    // that reopened during the stall places nothing more.
    const int id = timedTask("09:30:00", "10:00:00");
    tick(at(9, 30, 0));
    ASSERT_EQ(sub(id).State, '2');
    sendLast();
    ASSERT_EQ(caller.orderCount(), 1u);
    caller.clear();
    tick(at(10, 1, 0));
    EXPECT_EQ(sub(id).State, '3');
    EXPECT_EQ(caller.cancelCount(), 1u);
    EXPECT_EQ(caller.userLogUtf8().at(0), "10:01:00[#7] 600000_1 到达自动停止时间(10:00:00),延迟60秒执行");
    quote();
    EXPECT_EQ(caller.orderCount(), 1u);
}

TEST_F(VeilEngineAutoTest, AStartAndItsStopFoundInOneTickGoInTheirOrder)
{
    // A stall of four seconds over a start at 09:30:00 and a stop at
    // 09:30:03: both are carried out, in their order.
    const int id = timedTask("09:30:00", "09:30:03");
    tick(at(9, 30, 4));
    EXPECT_EQ(sub(id).State, '3');
    const std::vector<std::string> shown = caller.userLogUtf8();
    const auto started = std::find(shown.begin(), shown.end(), "09:30:04[#7] 600000_1 到达自动启动时间(09:30:00)");
    const auto stopped = std::find(shown.begin(), shown.end(), "09:30:04[#7] 600000_1 到达自动停止时间(09:30:03)");
    EXPECT_LT(started, stopped);
    EXPECT_NE(stopped, shown.end());
}

TEST_F(VeilEngineAutoTest, ChangingTheTimingReschedules)
{
    const int id = timedTask();
    MyVeilSchedule &s = api->manager()->schedule();
    IcebergParamField p = sub(id).Param;
    p.InsertInterval = 9;   // not part of the timing
    api->ModifySubTaskParam(id, p);
    tick(at(9, 30, 0));
    EXPECT_EQ(sub(id).State, '2');

    p = sub(id).Param;
    std::strcpy(p.AutoStopTime, "14:00:00");
    api->ModifySubTaskParam(id, p);
    EXPECT_TRUE(s.HasEvent(id, MyVeilSchedule::AutoStart));
    EXPECT_TRUE(s.HasEvent(id, MyVeilSchedule::AutoStop));
    p.IsTimed = 0;
    api->ModifySubTaskParam(id, p);
    EXPECT_FALSE(s.HasEvent(id, MyVeilSchedule::AutoStart));
    EXPECT_FALSE(s.HasEvent(id, MyVeilSchedule::AutoStop));
    tick(at(14, 0, 0));
    EXPECT_EQ(sub(id).State, '2');
}

TEST_F(VeilEngineAutoTest, LateGateEventsStillOpenTheGates)
{
    const int id = addOne();
    start(id);
    const std::string key = sendLast();
    report(key, '4', 100);
    EXPECT_EQ(caller.orderCount(), 1u);
    // The timer was held up for 20 s: the gates open all the same.
    tick(now.load() + 20 * 10000000LL);
    EXPECT_EQ(task(id)->bInsertGate.load(), 1);
    EXPECT_EQ(task(id)->bCancelGate.load(), 1);
    EXPECT_EQ(caller.orderCount(), 2u);
}

} // namespace
} // namespace veiltest
