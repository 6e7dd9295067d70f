#pragma once
// The engine's four workers. Every job of one sub task goes to the worker of
// its id modulo four, so a sub task's work never runs on two threads at once.
// A state job waits in a slot keyed by the sub task, where a newer one
// replaces it, and runs before the ordinary jobs that wait in the worker's
// queue; a worker takes one ordinary job per pass.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

namespace MYVEILENGINEAPI {

class MyVeilEngineThreadManager {
public:
    using Job = std::function<void()>;
    static constexpr int kWorkerCount = 4;

    // With a seed the workers' random generators are seeded seed, seed + 1,
    // ...; without, from the system's random source.
    explicit MyVeilEngineThreadManager(std::optional<uint32_t> seed = std::nullopt);
    ~MyVeilEngineThreadManager();
    MyVeilEngineThreadManager(const MyVeilEngineThreadManager &) = delete;
    MyVeilEngineThreadManager &operator=(const MyVeilEngineThreadManager &) = delete;

    // Starts the four threads; throws std::system_error when one cannot be
    // made (the ones made are stopped again).
    void start();
    // No job starts any more: the jobs a worker has taken finish, the threads
    // are joined, and the jobs still waiting are dropped. Posting afterwards
    // drops the job.
    void stop();

    void PostKeyed(int subTaskID, Job job);
    void PostQueued(int subTaskID, Job job);

    // Blocks until no job waits or runs.
    void waitIdle();

    static int workerOf(int subTaskID);
    // The generator of the sub task's worker; touch it only from a job of
    // that sub task.
    std::mt19937 &random(int subTaskID) { return m_workers[workerOf(subTaskID)].random; }

private:
    struct Worker {
        std::mutex mutex;
        std::condition_variable wake;
        std::unordered_map<int, Job> keyed;
        std::deque<Job> queue;
        bool stopping = false;
        std::thread thread;
        std::mt19937 random;
    };

    void post(int subTaskID, Job job, bool keyed);
    void run(Worker &worker);
    void done(int count);

    std::array<Worker, kWorkerCount> m_workers;
    std::mutex m_idleMutex;
    std::condition_variable m_idle;
    int m_outstanding = 0;   // posted and not yet finished or dropped
};

} // namespace MYVEILENGINEAPI
