// Task states and events, the trading day, the automatic start and stop,
// and the manager's caches.

#include "lattice_engine_fixture.h"

#include "TestSupport.h"

#include <algorithm>
#include <future>

namespace latticetest {
namespace {

constexpr int64_t kDay = int64_t(86400) * 10000000;

class LatticeStatesTest : public LatticeEngineTest {
protected:
    // A task that starts and stops itself at 09:30:00 and 14:55:00.
    static GridOrdTaskField autoTask(int id)
    {
        GridOrdTaskField t = gridTask(id);
        t.IsAutoStartStop = 1;
        std::strcpy(t.StartTime, "09:30:00");
        std::strcpy(t.EndTime, "14:55:00");
        return t;
    }

    // Holds the task's worker in a job until release() is called.
    void holdWorker(int taskId)
    {
        auto gate = std::make_shared<std::promise<void>>();
        auto started = std::make_shared<std::promise<void>>();
        std::future<void> running = started->get_future();
        m_gate = gate;
        auto opened = gate->get_future().share();
        manager().PostTaskJob(taskId, [opened, started] {
            started->set_value();
            opened.wait();
        });
        running.wait();
    }
    void release()
    {
        m_gate->set_value();
        idle();
    }
    size_t traced(const std::string &text)
    {
        std::lock_guard<std::mutex> lock(caller.mutex);
        return size_t(std::count_if(caller.traces.begin(), caller.traces.end(),
                                    [&](const std::string &t) { return t.find(text) != std::string::npos; }));
    }

    // Task 1 starting and stopping on its own from 09:30:00 to 14:55:00,
    // added at the given time.
    GridOrdTaskField addAutoTask(int64_t addedAt)
    {
        now = addedAt;
        GridOrdTaskField t = autoTask(1);
        api->AddTask({t});
        return t;
    }

    std::shared_ptr<std::promise<void>> m_gate;
};

TEST_F(LatticeStatesTest, AnAddedTaskWaitsForItsStart)
{
    GridOrdTaskField t = gridTask(1);
    t.Status = '2';   // as stored; the engine has not started it
    api->AddTask({t});
    tick(10.50);
    EXPECT_TRUE(unsent().empty());
    EXPECT_EQ(caller.quoteCalls, 0);   // no task started on the key yet
    EXPECT_TRUE(api->StartTasks({1}));
    idle();
    EXPECT_EQ(caller.count("subscribe 600000_1"), 1u);
    EXPECT_TRUE(unsent().empty());   // the quote came before the start
    tick(10.50);
    EXPECT_EQ(unsent().size(), 1u);
    EXPECT_EQ(caller.userLogUtf8().front(), "[#1] 600000_1 任务启动。");
    const std::vector<std::string> file = caller.fileLogUtf8();
    ASSERT_GE(file.size(), 3u);
    EXPECT_EQ(file[1].rfind("[#1] 600000_1 Param,0,0,00:00:00,00:00:00,0,1,10.000,10.000,0.100,0.100,0.000", 0), 0u)
        << file[1];
    EXPECT_EQ(file[2].rfind("[#1] 600000_1 Rts,2,20240109,", 0), 0u) << file[2];
}

TEST_F(LatticeStatesTest, OnlyTheLastOfQuickCommandsRuns)
{
    api->AddTask({gridTask(1)});
    holdWorker(1);
    api->StartTasks({1});
    api->PauseTasks({1});
    api->StartTasks({1});
    release();
    EXPECT_EQ(caller.logged("任务启动。"), 1u);
    EXPECT_EQ(caller.logged("任务暂停。"), 0u);
    EXPECT_EQ(task(1).Status, '2');
}

TEST_F(LatticeStatesTest, AStopOfAStoppedTaskIsWrittenAgain)
{
    api->AddTask({gridTask(1)});
    api->StopTasks({1});
    idle();
    api->StopTasks({1});
    idle();
    EXPECT_EQ(caller.logged("[#1] 600000_1 任务停止。"), 2u);
    EXPECT_EQ(task(1).Status, '4');
    EXPECT_NE(task(1).StopTicks, 0);
}

TEST_F(LatticeStatesTest, APauseKeepsTheGridAndAStopComputesItAgain)
{
    GridOrdTaskField t = gridTask(1);
    t.AmplitudeType = 2;
    t.RiseAmplitude = 5;
    t.FallAmplitude = 5;
    startTask(t);
    EXPECT_NEAR(task(1).RiseGap, 0.50, 1e-12);
    tick(10.50);
    fillAll();
    ASSERT_EQ(task(1).RealTimeBasePrice, 10.50);
    api->PauseTasks({1});
    idle();
    api->StartTasks({1});
    idle();
    EXPECT_NEAR(task(1).RiseGap, 0.50, 1e-12);
    api->StopTasks({1});
    idle();
    api->StartTasks({1});
    idle();
    EXPECT_NEAR(task(1).RiseGap, 0.53, 1e-12);   // 5% of 10.50 on the tick grid
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.50);
}

TEST_F(LatticeStatesTest, AQuoteJobFindingItsTaskPausedDoesNothing)
{
    startTask(gridTask(1));
    holdWorker(1);
    caller.quotes[kKey] = quote(10.10);
    api->OnRtnMarketData(kKey);   // queued behind the held job
    api->PauseTasks({1});         // an event: runs first
    release();
    EXPECT_TRUE(unsent().empty());
    EXPECT_EQ(traced("LastPrice=10.100000"), 0u);
}

TEST_F(LatticeStatesTest, ANewTradingDayRestartsTheDayAndPauses)
{
    startTask(gridTask(1));
    tick(9.90);
    const std::string key = sendPushed().at(0);
    trade(key, 100);
    idle();
    EXPECT_EQ(task(1).TodayBuyTimes, 1);

    api->OnTDDataCleared(false, "20240110");   // reloaded, same day: nothing
    api->OnTDDataCleared(true, "");            // no day given: nothing
    idle();
    EXPECT_EQ(task(1).Status, '2');
    EXPECT_EQ(task(1).TodayBuyTimes, 1);

    api->OnTDDataCleared(true, " 20240110");
    idle();
    const GridOrdTaskField t = task(1);
    EXPECT_EQ(t.Status, '3');
    EXPECT_EQ(t.TradingDays, 1);
    EXPECT_EQ(t.UpdateDate, 20240110);
    EXPECT_EQ(t.TodayBuyTimes, 0);
    EXPECT_EQ(t.BuyCount, 0);
    EXPECT_EQ(t.TodayBuyTradeVolume, 0);
    EXPECT_EQ(t.TotalBuyTimes, 1);
    EXPECT_EQ(t.TotalBuyTradeVolume, 100);
    // Yesterday's orders are forgotten: their reports change nothing, and a
    // start waits for prices again.
    report(key, '4', 100);
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.00);
    api->StartTasks({1});
    idle();
    tick(9.90);
    EXPECT_EQ(unsent().size(), 1u);
}

TEST_F(LatticeStatesTest, AStartAfterANewDayFetchesTheSecurityAgain)
{
    api->AddTask({gridTask(1), gridTask(2)});
    api->OnTDDataCleared(true, "20240110");
    idle();
    const int before = caller.securityCalls;
    EXPECT_TRUE(api->StartTasks({1}));
    idle();
    EXPECT_EQ(caller.securityCalls, before + 1);
    EXPECT_EQ(task(1).Status, '2');
    EXPECT_EQ(caller.logged("获取证券信息失败"), 0u);

    // A security the account does not know stops the task with the reason.
    caller.securities.clear();
    api->OnTDDataCleared(true, "20240111");
    idle();
    EXPECT_TRUE(api->StartTasks({2}));
    idle();
    EXPECT_EQ(task(2).Status, '4');
    EXPECT_EQ(caller.logged("[#2] 任务启动失败，自动停止。错误原因：获取证券信息失败"), 1u);
}

TEST_F(LatticeStatesTest, AutomaticStartAndStopOnTime)
{
    now = at(9, 0, 0);
    GridOrdTaskField t = autoTask(1);
    api->AddTask({t});
    now = at(9, 29, 59, 500);
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(task(1).Status, '4');
    now = at(9, 30, 0, 700);
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(task(1).Status, '2');
    EXPECT_EQ(caller.logged("[#1] 600000_1 到达自动启动时间(09:30:00)"), 1u);
    EXPECT_EQ(caller.count("subscribe 600000_1"), 1u);
    now = at(9, 30, 1, 700);
    api->CheckAutoStartStop();   // fired once
    now = at(14, 55, 4);
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(task(1).Status, '4');
    EXPECT_EQ(caller.logged("[#1] 600000_1 到达自动停止时间(14:55:00)"), 1u);
    EXPECT_EQ(caller.logged("到达自动启动时间"), 1u);
}

// The automatic start is Shanghai's 09:30 on a machine in New York too.
TEST_F(LatticeStatesTest, TheAutomaticStartIsShanghaisInAnyZone)
{
    const lantest::ScopedZone newYork("America/New_York");
    addAutoTask(at(9, 0, 0));
    now = at(9, 29, 59);
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(task(1).Status, '4') << "waits before the session";
    now = at(9, 30, 1);
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(task(1).Status, '2') << "works in it";
}

TEST_F(LatticeStatesTest, AStartTimeLongPastWaitsForTheNextDay)
{
    now = at(9, 31, 0);
    GridOrdTaskField t = autoTask(1);
    api->AddTask({t});
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(task(1).Status, '4');
    // The user sees why it did not start.
    const std::vector<std::string> shown = caller.userLogUtf8();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "[#1] 600000_1 已错过自动启动时间(09:30:00),不再自动启动"), 1);

    // Changing only the end time schedules both again; the start is still
    // long past.
    std::strcpy(t.EndTime, "15:00:00");
    api->ModifyTask({t});
    now = at(9, 31, 1);
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(task(1).Status, '4');
    EXPECT_EQ(caller.logged("到达自动启动时间"), 0u);

    now = at(9, 0, 0) + kDay;
    api->OnTDDataCleared(true, "20240110");
    now = at(9, 30, 2) + kDay;
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(task(1).Status, '2');
}

TEST_F(LatticeStatesTest, ALateStopStillStops)
{
    // The check was held up for a minute at the end time: the task stops all
    // the same and says how late.
    now = at(9, 0, 0);
    GridOrdTaskField t = autoTask(1);
    api->AddTask({t});
    now = at(9, 30, 0);
    api->CheckAutoStartStop();
    idle();
    ASSERT_EQ(task(1).Status, '2');
    now = at(14, 56, 0);
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(task(1).Status, '4');
    EXPECT_EQ(caller.logged("[#1] 600000_1 到达自动停止时间(14:55:00),延迟60秒执行"), 1u);
    const std::vector<std::string> shown = caller.userLogUtf8();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "[#1] 600000_1 到达自动停止时间(14:55:00),延迟60秒执行"), 1);
}

TEST_F(LatticeStatesTest, DeletedOrSwitchedOffTasksDoNotFire)
{
    now = at(9, 0, 0);
    GridOrdTaskField t1 = autoTask(1);
    GridOrdTaskField t2 = t1;
    t2.TaskID = 2;
    GridOrdTaskField t3 = t1;
    t3.TaskID = 3;
    std::strcpy(t3.StartTime, "9:3O:00");   // no time: no event
    api->AddTask({t1, t2, t3});
    api->DeleteTasks({1});
    t2.IsAutoStartStop = 0;
    api->ModifyTask({t2});
    now = at(9, 30, 1);
    api->CheckAutoStartStop();
    idle();
    EXPECT_EQ(caller.logged("到达自动启动时间"), 0u);
    EXPECT_EQ(task(2).Status, '4');
    EXPECT_EQ(task(3).Status, '4');
    EXPECT_EQ(traced("~MyLatticeEngineOrd() stgyID = 1"), 1u);
}

TEST_F(LatticeStatesTest, QuotesAreCachedForPausedTasksWithoutDispatch)
{
    startTask(gridTask(1));
    api->PauseTasks({1});
    idle();
    tick(10.20);
    MyGridOrdMarketData cached;
    ASSERT_TRUE(manager().GetMarketData(kKey, cached));
    EXPECT_EQ(cached.LastPrice, 10.20);
    EXPECT_EQ(traced("LastPrice=10.200000"), 0u);
    EXPECT_TRUE(unsent().empty());
    api->OnRtnMarketData("60000");   // too short for a key
}

TEST_F(LatticeStatesTest, AReconnectionDropsTheCachedQuotes)
{
    startTask(gridTask(1));
    api->PauseTasks({1});
    idle();
    caller.quotes[kKey] = quote(10.10);
    api->OnRtnMarketData(kKey);
    api->OnMDConnectionState("");
    MyGridOrdMarketData cached;
    EXPECT_FALSE(manager().GetMarketData(kKey, cached));
    // Started again, the task has nothing to evaluate until the next quote.
    api->StartTasks({1});
    idle();
    EXPECT_TRUE(unsent().empty());
    tick(10.10);
    EXPECT_EQ(unsent().size(), 1u);
}

TEST_F(LatticeStatesTest, PositionsAreRefreshedBySecurity)
{
    startTask(gridTask(1));
    caller.positions[kKey] = position(300, 500);
    api->OnUpdatePositionBySecurity("600000_1");      // no shareholder part: the key is "600000"
    MyGridOrdPosition cached{};
    ASSERT_TRUE(manager().GetPosition(kKey, cached));
    EXPECT_EQ(cached.AvailablePosition, 10000);
    api->OnUpdatePositionBySecurity("6000001");       // no "_": nothing
    ASSERT_TRUE(manager().GetPosition(kKey, cached));
    EXPECT_EQ(cached.AvailablePosition, 10000);
    api->OnUpdatePositionBySecurity("600000_1_A123456789");
    ASSERT_TRUE(manager().GetPosition(kKey, cached));
    EXPECT_EQ(cached.AvailablePosition, 300);
    caller.positions[kKey] = position(200);
    api->OnUpdatePosition();
    ASSERT_TRUE(manager().GetPosition(kKey, cached));
    EXPECT_EQ(cached.CurrentPosition, 200);
}

TEST_F(LatticeStatesTest, MoneyAndSecuritiesAreQueriedAgainOnRequest)
{
    startTask(gridTask(1));
    caller.money = 123.5;
    api->OnUpdateTradingAccount();
    double money = 0;
    ASSERT_TRUE(manager().GetAvailableMoney(money));
    EXPECT_EQ(money, 123.5);
    caller.securities[kKey].PriceTick = 0.05;
    api->OnUpdateAllSecurity();
    MyGridOrdSecInfo info{};
    ASSERT_TRUE(manager().GetSecurityInfo(kKey, info));
    EXPECT_EQ(info.PriceTick, 0.05);
    caller.securities.clear();
    api->OnUpdateAllSecurity();
    EXPECT_FALSE(manager().GetSecurityInfo(kKey, info));
}

TEST_F(LatticeStatesTest, AModifiedTaskComputesItsGridAgain)
{
    startTask(gridTask(1));
    tick(10.10);
    fillAll();
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.10);
    GridOrdTaskField changed = gridTask(1);
    changed.RiseAmplitude = 0.30;
    api->ModifyTask({changed});
    GridOrdTaskField t = task(1);
    EXPECT_EQ(t.Status, '2');
    EXPECT_EQ(t.TotalSellTimes, 1);
    EXPECT_EQ(t.RiseGap, 0);
    EXPECT_EQ(t.RealTimeBasePrice, 10.10);   // same custom price: the base stays
    tick(10.30);
    EXPECT_TRUE(unsent().empty());
    EXPECT_NEAR(task(1).RiseGap, 0.30, 1e-12);
    tick(10.40);
    EXPECT_EQ(unsent().size(), 1u);

    // A new custom price, or the latest price as base, resets the base.
    fillAll();
    changed.CustomBasePrice = 9.50;
    api->ModifyTask({changed});
    EXPECT_EQ(task(1).RealTimeBasePrice, 9.50);
    changed.BasePriceType = 0;
    api->ModifyTask({changed, gridTask(7)});   // an unknown id is added
    EXPECT_EQ(task(1).RealTimeBasePrice, 0);
    EXPECT_EQ(caller.count("added 7"), 1u);
}

} // namespace
} // namespace latticetest
