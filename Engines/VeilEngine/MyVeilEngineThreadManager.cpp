/*
 * Runs posted jobs on a fixed set of threads, each job on the thread its sub task id maps to. A
 * post stores the job under that worker's mutex, raises the shared outstanding count and wakes the
 * worker; the worker's loop takes jobs under the same mutex, runs them unlocked and lowers the
 * count through done(). waitIdle() sleeps until that count is zero. Where both locks are held, the
 * worker's mutex is taken before m_idleMutex.
 */
#include "MyVeilEngineThreadManager.h"

#include <cstdio>
#include <exception>

namespace MYVEILENGINEAPI {

MyVeilEngineThreadManager::MyVeilEngineThreadManager(std::optional<uint32_t> seed)
{
    std::random_device device;
    for (int i = 0; i < kWorkerCount; ++i)
        m_workers[i].random.seed(seed ? *seed + uint32_t(i) : device());
}

MyVeilEngineThreadManager::~MyVeilEngineThreadManager()
{
    // A std::thread destroyed while still joinable ends the process, so the join has to happen
    // here.
    stop();
}

void MyVeilEngineThreadManager::start()
{
    try {
        // Workers that already have a thread are skipped, so a second start() adds none.
        for (Worker &w : m_workers)
            if (!w.thread.joinable())
                w.thread = std::thread([this, &w] { run(w); });
    } catch (...) {
        stop();
        throw;
    }
}

void MyVeilEngineThreadManager::stop()
{
    // Every flag is set before the first join, so the workers wind down side by side. Setting it
    // under the mutex keeps a worker that is about to sleep from missing it.
    for (Worker &w : m_workers) {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.stopping = true;
    }
    for (Worker &w : m_workers) {
        w.wake.notify_all();
        if (w.thread.joinable())
            w.thread.join();
    }
    // Dropped outside the locks: a job may hold the last reference to its task.
    std::vector<Job> dropped;
    for (Worker &w : m_workers) {
        std::lock_guard<std::mutex> lock(w.mutex);
        for (auto &slot : w.keyed)
            dropped.push_back(std::move(slot.second));
        w.keyed.clear();
        for (Job &job : w.queue)
            dropped.push_back(std::move(job));
        w.queue.clear();
    }
    const int count = int(dropped.size());
    // The jobs and all they captured are destroyed before the count falls, so waitIdle() cannot
    // return while they still exist.
    dropped.clear();
    done(count);
}

int MyVeilEngineThreadManager::workerOf(int subTaskID)
{
    // The remainder takes the sign of the id: -5 % 4 is -1, which becomes worker 3.
    const int r = subTaskID % kWorkerCount;
    return r < 0 ? r + kWorkerCount : r;
}

void MyVeilEngineThreadManager::PostKeyed(int subTaskID, Job job)
{
    post(subTaskID, std::move(job), true);
}

void MyVeilEngineThreadManager::PostQueued(int subTaskID, Job job)
{
    post(subTaskID, std::move(job), false);
}

void MyVeilEngineThreadManager::post(int subTaskID, Job job, bool keyed)
{
    Worker &w = m_workers[workerOf(subTaskID)];
    // Declared outside the lock so that the replaced job's captures are destroyed after the mutex
    // is released.
    Job replaced;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.stopping)
            return;   // the job is dropped with this frame
        {
            // Counted before the worker can see the job; otherwise done() could run first and the
            // count would be off.
            std::lock_guard<std::mutex> idle(m_idleMutex);
            ++m_outstanding;
        }
        if (keyed) {
            Job &slot = w.keyed[subTaskID];
            replaced = std::move(slot);
            slot = std::move(job);
        } else {
            w.queue.push_back(std::move(job));
        }
    }
    w.wake.notify_one();
    if (replaced) {
        // The replaced job will never run, so its share of the count is given back here.
        replaced = nullptr;
        done(1);
    }
}

void MyVeilEngineThreadManager::run(Worker &w)
{
    std::vector<Job> keyed;
    for (;;) {
        Job queued;
        {
            std::unique_lock<std::mutex> lock(w.mutex);
            w.wake.wait(lock, [&w] { return w.stopping || !w.keyed.empty() || !w.queue.empty(); });
            // Checked before anything is taken: jobs still waiting stay in place for stop() to
            // drop and count.
            if (w.stopping)
                return;
            for (auto &slot : w.keyed)
                keyed.push_back(std::move(slot.second));
            w.keyed.clear();
            if (!w.queue.empty()) {
                queued = std::move(w.queue.front());
                w.queue.pop_front();
            }
        }
        const int count = int(keyed.size()) + (queued ? 1 : 0);
        for (Job &job : keyed) {
            try {
                job();
            } catch (const std::exception &e) {
                std::fprintf(stderr, "VeilEngine: a task job failed: %s\n", e.what());
            }
            // Frees the captures now, before done() reports the job as finished.
            job = nullptr;
        }
        keyed.clear();
        if (queued) {
            try {
                queued();
            } catch (const std::exception &e) {
                std::fprintf(stderr, "VeilEngine: a task job failed: %s\n", e.what());
            }
            queued = nullptr;
        }
        done(count);
    }
}

void MyVeilEngineThreadManager::done(int count)
{
    if (count == 0)
        return;
    std::lock_guard<std::mutex> lock(m_idleMutex);
    m_outstanding -= count;
    if (m_outstanding <= 0) {
        m_outstanding = 0;
        m_idle.notify_all();
    }
}

void MyVeilEngineThreadManager::waitIdle()
{
    std::unique_lock<std::mutex> lock(m_idleMutex);
    m_idle.wait(lock, [this] { return m_outstanding == 0; });
}

} // namespace MYVEILENGINEAPI
