#pragma once
// The grid engine's four workers. A task always runs on worker task id
// modulo 4, so its work is serialised while different tasks run in
// parallel. Each worker has two inboxes: a slot per task for the start,
// pause and stop events, where a newer event replaces one not yet run, and a
// first-in first-out queue for everything else. Every pass of a worker runs
// all pending events first, then one queued job.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace MYLATTICEENGINEORDAPI {

using GridJob = std::function<void()>;

class MyLatticeEngineOrdThreadManager;

class MyLatticeEngineOrdThreadWorker {
public:
    MyLatticeEngineOrdThreadWorker(int index, MyLatticeEngineOrdThreadManager &pool);

    int Index() const { return m_index; }
    // The worker loop; returns once a stop is requested.
    void Run();

private:
    friend class MyLatticeEngineOrdThreadManager;

    const int m_index;
    MyLatticeEngineOrdThreadManager &m_pool;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    std::unordered_map<int, GridJob> m_events;   // by task id
    std::deque<GridJob> m_jobs;
    bool m_stop = false;
};

class MyLatticeEngineOrdThreadManager {
public:
    static constexpr int kWorkerCount = 4;

    MyLatticeEngineOrdThreadManager() = default;
    ~MyLatticeEngineOrdThreadManager();
    MyLatticeEngineOrdThreadManager(const MyLatticeEngineOrdThreadManager &) = delete;
    MyLatticeEngineOrdThreadManager &operator=(const MyLatticeEngineOrdThreadManager &) = delete;

    // Creates the four workers.
    void Init();
    // Starts one thread per worker; throws std::system_error when a thread
    // cannot be created (the threads already started are stopped again).
    void Start();
    // Asks every worker to stop and joins the threads, from the calling
    // thread; the jobs not yet run are destroyed without running. Never
    // call it from a worker. Posting afterwards does nothing.
    void Stop();

    // A start, pause or stop event of the task; replaces one not yet run.
    void PostTaskEvent(int taskId, GridJob job);
    // Any other job of the task, after those posted before it.
    void PostTaskJob(int taskId, GridJob job);

    // The worker a task runs on, -1 for an id that is not positive.
    static int WorkerIndex(int taskId) { return taskId > 0 ? taskId % kWorkerCount : -1; }

    // Blocks until every posted job has run or been dropped, jobs posted by
    // running jobs included. For tests and for shutting down in order.
    void WaitIdle();

private:
    friend class MyLatticeEngineOrdThreadWorker;

    MyLatticeEngineOrdThreadWorker *WorkerOf(int taskId);
    void JobDone(int64_t count = 1);

    std::vector<std::unique_ptr<MyLatticeEngineOrdThreadWorker>> m_workers;
    std::vector<std::thread> m_threads;
    bool m_stopped = false;

    // Jobs posted and not yet run or dropped.
    std::atomic<int64_t> m_inFlight{0};
    std::mutex m_idleMutex;
    std::condition_variable m_idle;
};

} // namespace MYLATTICEENGINEORDAPI
