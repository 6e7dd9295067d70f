// The four workers: routing by task id, events before queued jobs, and
// ending with work pending, also for a whole engine under load.

#include "lattice_engine_fixture.h"

#include "MyLatticeEngineOrdThreadManager.h"

#include <chrono>
#include <future>
#include <set>

namespace latticetest {
namespace {

class LatticePoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pool.Init();
        pool.Start();
    }
    void TearDown() override { pool.Stop(); }

    // A job that blocks its worker until the returned promise is set; it
    // is running when hold returns.
    std::shared_ptr<std::promise<void>> hold(int taskId)
    {
        auto gate = std::make_shared<std::promise<void>>();
        auto started = std::make_shared<std::promise<void>>();
        std::future<void> running = started->get_future();
        auto opened = gate->get_future().share();
        pool.PostTaskJob(taskId, [opened, started] {
            started->set_value();
            opened.wait();
        });
        running.wait();
        return gate;
    }
    void note(const std::string &what)
    {
        std::lock_guard<std::mutex> lock(mutex);
        ran.push_back(what);
    }

    MyLatticeEngineOrdThreadManager pool;
    std::mutex mutex;
    std::vector<std::string> ran;
};

TEST_F(LatticePoolTest, ATaskAlwaysRunsOnWorkerIdModuloFour)
{
    std::mutex m;
    std::map<int, std::set<std::thread::id>> threads;
    for (int round = 0; round < 20; ++round) {
        for (int id : {1, 2, 4, 8}) {
            pool.PostTaskJob(id, [&, id] {
                std::lock_guard<std::mutex> lock(m);
                threads[id].insert(std::this_thread::get_id());
            });
        }
    }
    pool.WaitIdle();
    for (int id : {1, 2, 4, 8})
        ASSERT_EQ(threads[id].size(), 1u) << id;
    EXPECT_EQ(*threads[4].begin(), *threads[8].begin());
    const std::set<std::thread::id> distinct = {*threads[1].begin(), *threads[2].begin(), *threads[4].begin()};
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(MyLatticeEngineOrdThreadManager::WorkerIndex(8), 0);
    EXPECT_EQ(MyLatticeEngineOrdThreadManager::WorkerIndex(0), -1);
    EXPECT_EQ(MyLatticeEngineOrdThreadManager::WorkerIndex(-3), -1);
    pool.PostTaskJob(-3, [] { FAIL() << "no worker for a negative id"; });
    pool.WaitIdle();
}

TEST_F(LatticePoolTest, TasksOfOneWorkerTakeTurnsOthersRunMeanwhile)
{
    std::promise<void> oneRan;
    std::future<void> oneRanFuture = oneRan.get_future();
    std::atomic<bool> fourDone{false};
    bool fourSawOne = false;
    bool eightAfterFour = false;
    // Task 4 waits for task 1, which only another worker can run.
    pool.PostTaskJob(4, [&] {
        fourSawOne = oneRanFuture.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        fourDone = true;
    });
    pool.PostTaskJob(8, [&] { eightAfterFour = fourDone.load(); });
    pool.PostTaskJob(1, [&] { oneRan.set_value(); });
    pool.WaitIdle();
    EXPECT_TRUE(fourSawOne);
    EXPECT_TRUE(eightAfterFour);
}

TEST_F(LatticePoolTest, ALaterEventReplacesOneNotYetRun)
{
    auto gate = hold(3);
    pool.PostTaskEvent(3, [this] { note("start"); });
    pool.PostTaskEvent(3, [this] { note("pause"); });
    pool.PostTaskEvent(7, [this] { note("other task"); });   // same worker, own slot
    gate->set_value();
    pool.WaitIdle();
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"other task", "pause"}));
}

TEST_F(LatticePoolTest, AnEventOvertakesQueuedJobs)
{
    auto gate = hold(3);
    for (int i = 0; i < 100; ++i)
        pool.PostTaskJob(3, [this, i] { note("md " + std::to_string(i)); });
    pool.PostTaskEvent(3, [this] { note("stop"); });
    gate->set_value();
    pool.WaitIdle();
    ASSERT_EQ(ran.size(), 101u);
    EXPECT_EQ(ran[0], "stop");
    EXPECT_EQ(ran[1], "md 0");
    EXPECT_EQ(ran[100], "md 99");
}

TEST_F(LatticePoolTest, StoppingDropsPendingJobsAndTheirReferences)
{
    auto token = std::make_shared<int>(0);
    auto gate = hold(2);
    for (int i = 0; i < 10; ++i)
        pool.PostTaskJob(2, [token, this] { note("ran"); });
    pool.PostTaskEvent(6, [token, this] { note("ran"); });
    EXPECT_EQ(token.use_count(), 12);
    std::thread stopper([this] { pool.Stop(); });
    // Once the stop is requested, posting is refused at once.
    for (;;) {
        auto probe = std::make_shared<int>(0);
        pool.PostTaskJob(2, [probe] {});
        if (probe.use_count() == 1)
            break;
        std::this_thread::yield();
    }
    gate->set_value();
    stopper.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(token.use_count(), 1);
    pool.WaitIdle();   // nothing in flight after a stop
}

TEST(LatticeEngineLoad, ReleaseWithWorkPendingIsClean)
{
    for (int round = 0; round < 3; ++round) {
        GridBench b;
        std::vector<GridOrdTaskField> tasks;
        for (int id = 1; id <= 40; ++id) {
            GridOrdTaskField t = gridTask(id);
            t.VolumeType = id % 3;
            t.BuyDirection = id % 2 ? '0' : 'i';
            tasks.push_back(t);
        }
        b.api->AddTask(tasks);
        std::vector<int> ids;
        for (const GridOrdTaskField &t : tasks)
            ids.push_back(t.TaskID);
        b.api->StartTasks(ids);
        // Quotes swing across the lines; the desk answers some of the pushes
        // and trades some, while the workers are still busy.
        for (int i = 0; i < 200; ++i) {
            b.caller.quotes[kKey] = quote(i % 2 ? 10.25 : 9.75);
            b.api->OnRtnMarketData(kKey);
            if (i % 25 == 0) {
                for (GridOrdOrderField *p : b.unsent()) {
                    ++b.handled;
                    p->FrontID = 1, p->SessionID = 1, p->OrderRef = ++b.orderRef, p->LocalStatus = 'A';
                    GridOrdOrderField copy = *p;
                    b.api->OnOrderSent(p->TaskID, p->LocalOrderNo);
                    copy.OrderStatus = '4';
                    copy.VolumeTraded = copy.Volume;
                    b.api->OnRtnOrder(copy.TaskID, MyLatticeEngineOrd::FsoKey(1, 1, copy.OrderRef), &copy);
                }
            }
            if (i == 100)
                b.api->DeleteTasks({3, 7, 11});
            if (i == 150)
                b.api->StopTasks({4, 8});
        }
        if (round == 1)
            b.api->Init();   // replaced with work pending
        // The engine ends here with jobs queued and pushes unanswered.
    }
}

} // namespace
} // namespace latticetest
