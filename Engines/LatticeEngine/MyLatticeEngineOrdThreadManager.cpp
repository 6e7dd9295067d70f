/*
 * Runs posted jobs on a fixed set of workers and counts each job from posting until it has run or
 * been dropped. A post picks the worker by task id, fills one of its inboxes under that worker's
 * mutex and wakes it. Run takes work out under the same mutex, executes it unlocked and reports
 * the number done to JobDone, which releases WaitIdle at zero. Init has to come before Start and
 * before any post, and Stop is final.
 */
#include "MyLatticeEngineOrdThreadManager.h"

#include <system_error>

namespace MYLATTICEENGINEORDAPI {

MyLatticeEngineOrdThreadWorker::MyLatticeEngineOrdThreadWorker(int index, MyLatticeEngineOrdThreadManager &pool)
    : m_index(index), m_pool(pool)
{
}

void MyLatticeEngineOrdThreadWorker::Run()
{
    std::vector<GridJob> events;
    for (;;) {
        GridJob job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The condition is tested under the mutex that posts and Stop also take, so a wake-up
            // cannot fall between the test and the sleep.
            m_wake.wait(lock, [this] { return m_stop || !m_events.empty() || !m_jobs.empty(); });
            if (m_stop)
                return;
            // All events move out, but only one job, so a stop event posted during a long queue
            // waits for at most the job in progress.
            for (auto &e : m_events)
                events.push_back(std::move(e.second));
            m_events.clear();
            if (!m_jobs.empty()) {
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
        }
        // No pool lock is held while jobs run: a job may post to any worker.
        int64_t ran = 0;
        for (GridJob &e : events) {
            e();
            // Clearing the function releases whatever it captured before the job is counted as
            // done, so nothing is still held by it when WaitIdle returns.
            e = nullptr;
            ++ran;
        }
        events.clear();
        if (job) {
            job();
            job = nullptr;
            ++ran;
        }
        m_pool.JobDone(ran);
    }
}

MyLatticeEngineOrdThreadManager::~MyLatticeEngineOrdThreadManager()
{
    Stop();
}

void MyLatticeEngineOrdThreadManager::Init()
{
    m_workers.clear();
    for (int i = 0; i < kWorkerCount; ++i)
        m_workers.push_back(std::make_unique<MyLatticeEngineOrdThreadWorker>(i, *this));
}

void MyLatticeEngineOrdThreadManager::Start()
{
    // Does nothing before Init or while threads are already running.
    if (m_workers.size() != size_t(kWorkerCount) || !m_threads.empty())
        return;
    try {
        for (auto &w : m_workers) {
            MyLatticeEngineOrdThreadWorker *worker = w.get();
            m_threads.emplace_back([worker] { worker->Run(); });
        }
    } catch (const std::system_error &) {
        Stop();
        throw;
    }
}

void MyLatticeEngineOrdThreadManager::Stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    for (auto &w : m_workers) {
        std::lock_guard<std::mutex> lock(w->m_mutex);
        // Set under the worker's mutex, so a post either gets in before it and is dropped below,
        // or sees the flag and returns.
        w->m_stop = true;
        w->m_wake.notify_one();
    }
    for (std::thread &t : m_threads) {
        if (t.joinable())
            t.join();
    }
    m_threads.clear();
    // Dropped jobs let go of their tasks here, on the stopping thread and
    // without a worker lock held.
    for (auto &w : m_workers) {
        std::unordered_map<int, GridJob> events;
        std::deque<GridJob> jobs;
        {
            std::lock_guard<std::mutex> lock(w->m_mutex);
            events.swap(w->m_events);
            jobs.swap(w->m_jobs);
        }
        // Dropped jobs are subtracted as well; otherwise the count would never reach zero and
        // WaitIdle would block forever.
        const int64_t dropped = int64_t(events.size() + jobs.size());
        events.clear();
        jobs.clear();
        JobDone(dropped);
    }
}

MyLatticeEngineOrdThreadWorker *MyLatticeEngineOrdThreadManager::WorkerOf(int taskId)
{
    // Task 7 goes to worker 3 (7 % 4). Id 0 gives -1 and thus null, as does any id before Init.
    const int index = WorkerIndex(taskId);
    if (index < 0 || size_t(index) >= m_workers.size())
        return nullptr;
    return m_workers[size_t(index)].get();
}

void MyLatticeEngineOrdThreadManager::PostTaskEvent(int taskId, GridJob job)
{
    MyLatticeEngineOrdThreadWorker *w = WorkerOf(taskId);
    if (!w || !job)
        return;
    GridJob replaced;
    {
        std::lock_guard<std::mutex> lock(w->m_mutex);
        if (w->m_stop)
            return;
        GridJob &slot = w->m_events[taskId];
        replaced = std::move(slot);
        slot = std::move(job);
        // A slot counts once however often it is replaced: a start followed by a pause before the
        // worker gets there leaves one job in flight, the pause.
        if (!replaced)
            m_inFlight.fetch_add(1);
    }
    // Woken after the lock is let go, so the worker does not wake only to
    // wait for it.
    w->m_wake.notify_one();
    // The replaced event is destroyed unrun, outside the worker's lock: it
    // may hold the last reference to its task.
}

void MyLatticeEngineOrdThreadManager::PostTaskJob(int taskId, GridJob job)
{
    MyLatticeEngineOrdThreadWorker *w = WorkerOf(taskId);
    if (!w || !job)
        return;
    {
        std::lock_guard<std::mutex> lock(w->m_mutex);
        if (w->m_stop)
            return;
        // Counted before the worker can see the job. A job that posts another raises the count
        // before its own is subtracted, so the count cannot touch zero in between.
        m_inFlight.fetch_add(1);
        w->m_jobs.push_back(std::move(job));
    }
    w->m_wake.notify_one();
}

void MyLatticeEngineOrdThreadManager::JobDone(int64_t count)
{
    if (count <= 0)
        return;
    // fetch_sub returns the former value, so equality means zero was reached: 3 in flight and 3
    // done. The mutex is taken so that the notification cannot slip in between a waiter's test and
    // its sleep.
    if (m_inFlight.fetch_sub(count) == count) {
        std::lock_guard<std::mutex> lock(m_idleMutex);
        m_idle.notify_all();
    }
}

void MyLatticeEngineOrdThreadManager::WaitIdle()
{
    std::unique_lock<std::mutex> lock(m_idleMutex);
    m_idle.wait(lock, [this] { return m_inFlight.load() == 0; });
}

} // namespace MYLATTICEENGINEORDAPI
