// The engine's interface: creation, initialisation, ids, the task registry
// and the callback threads.

#include "lattice_engine_fixture.h"

#include <cstdio>
#include <unistd.h>

namespace latticetest {
namespace {

TEST(LatticeApi, VersionAndAnEngineWithoutCallbackObject)
{
    EXPECT_STREQ(LatticeEngineOrdApi::GetApiVersion(), "GridOrdApi_v1.0.0_20240517");

    LatticeEngineOrdApi *api = LatticeEngineOrdApi::CreateGridOrderApi();
    api->Init();   // nothing registered: no engine behind it
    EXPECT_EQ(api->GetOneTask(1).TaskID, -1);
    EXPECT_TRUE(api->GetVecTask().empty());
    EXPECT_EQ(api->GetNextTaskID(), 0);
    api->AddTask({gridTask(1)});
    EXPECT_FALSE(api->StartTasks({1}));
    EXPECT_FALSE(api->StopTasks({1}));
    EXPECT_EQ(api->Reserved(), 0);

    EXPECT_EQ(api->SetLanguage(5), 0);
    EXPECT_EQ(api->GetLanguage(), 0);
    api->SetLanguage(1);
    EXPECT_EQ(api->GetLanguage(), 1);
    api->Release();
}

TEST(LatticeApi, WriteLogWritesItsTextUnchanged)
{
    FakeGridCaller caller;
    LatticeEngineOrdApi *api = LatticeEngineOrdApi::CreateGridOrderApi();
    api->RegisterSpi(&caller);
    // Standard output goes to a pipe for the call.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    api->WriteLog("100% %s %n done");
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(fds[1]);
    char out[64] = {};
    EXPECT_GT(read(fds[0], out, sizeof out - 1), 0);
    close(fds[0]);
    EXPECT_STREQ(out, "100% %s %n done");
    ASSERT_EQ(caller.traces.size(), 1u);
    EXPECT_EQ(caller.traces[0], "100% %s %n done");
    api->Release();
}

TEST_F(LatticeEngineTest, TaskIdsFollowTheLargestAdded)
{
    EXPECT_EQ(api->GetNextTaskID(), 1);
    api->AddTask({gridTask(5), gridTask(9)});
    EXPECT_EQ(api->GetNextTaskID(), 10);
    api->AddTask({gridTask(40)});
    EXPECT_EQ(api->GetNextTaskID(), 41);
    api->AddTask({gridTask(3)});   // a smaller id does not lower the counter
    EXPECT_EQ(api->GetNextTaskID(), 42);
}

TEST_F(LatticeEngineTest, OnlyNewPositiveIdsAreAdded)
{
    GridOrdTaskField changed = gridTask(5);
    changed.RiseAmplitude = 0.5;
    api->AddTask({gridTask(5)});
    caller.clear();
    // A known id, and ids that cannot be tasks (0, -1 is "no task", a
    // negative id has no worker).
    api->AddTask({changed, gridTask(0), gridTask(-1), gridTask(-6)});
    api->ModifyTask({gridTask(0), gridTask(-3)});
    EXPECT_EQ(caller.count("added 5"), 0u);
    EXPECT_EQ(caller.count("added 0"), 0u);
    EXPECT_EQ(caller.count("added -6"), 0u);
    EXPECT_EQ(task(5).RiseAmplitude, 0.10);
    ASSERT_EQ(api->GetVecTask().size(), 1u);
    EXPECT_EQ(task(-1).TaskID, -1);
    EXPECT_EQ(api->GetNextTaskID(), 6);
}

TEST_F(LatticeEngineTest, TasksComeBackAsCopiesInIdOrder)
{
    GridOrdTaskField custom = gridTask(8);
    custom.CustomBasePrice = 10.50;
    api->AddTask({custom, gridTask(2), gridTask(4)});
    EXPECT_EQ(caller.count("added 8"), 1u);
    const std::vector<GridOrdTaskField> all = api->GetVecTask();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].TaskID, 2);
    EXPECT_EQ(all[1].TaskID, 4);
    EXPECT_EQ(all[2].TaskID, 8);
    // A custom base price is the task's base price from the start.
    EXPECT_EQ(all[2].RealTimeBasePrice, 10.50);
    EXPECT_EQ(task(99).TaskID, -1);
    EXPECT_FALSE(api->StartTasks({99, 100}));
    EXPECT_TRUE(api->StartTasks({99, 2}));
}

TEST_F(LatticeEngineTest, ATaskThatComesBackKeepsTheBaseItMovedTo)
{
    // Read back from the task file of the day: the grid moved its base
    // from 10.50 to 10.30, and starting again from 10.50 would trade the
    // same level twice.
    GridOrdTaskField moved = gridTask(3);
    moved.CustomBasePrice = 10.50;
    moved.RealTimeBasePrice = 10.30;
    moved.TodayBuyTimes = 1;
    api->AddTask({moved});
    EXPECT_EQ(task(3).RealTimeBasePrice, 10.30);
    EXPECT_EQ(task(3).TodayBuyTimes, 1);
}

TEST_F(LatticeEngineTest, InitAgainStartsAnEmptyEngine)
{
    startTask(gridTask(3));
    api->Init();
    EXPECT_TRUE(api->GetVecTask().empty());
    EXPECT_EQ(api->GetNextTaskID(), 1);
    startTask(gridTask(3));
    EXPECT_EQ(task(3).Status, '2');
}

TEST_F(LatticeEngineTest, QueriesComeOnTheCallersThreadAndChangesFromWorkers)
{
    startTask(gridTask(1));
    tick(10.05);
    std::lock_guard<std::mutex> lock(caller.mutex);
    ASSERT_FALSE(caller.changeThreads.empty());
    for (std::thread::id id : caller.changeThreads)
        EXPECT_NE(id, std::this_thread::get_id());
    ASSERT_FALSE(caller.queryThreads.empty());
    for (std::thread::id id : caller.queryThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

} // namespace
} // namespace latticetest
