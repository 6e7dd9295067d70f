#pragma once
// The one background thread of a market-data or value-added library object:
// connection handling, answers, pushes and timers all run here, so callbacks
// reach the caller's Spi on a thread the caller does not own.

#include "KplSimExport.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace kplmdva {

class KPLSIM_EXPORT LibLoop {
public:
    using Task = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    LibLoop() = default;
    ~LibLoop();
    LibLoop(const LibLoop &) = delete;
    LibLoop &operator=(const LibLoop &) = delete;

    void start();
    // Stops and joins; no task runs after it returns.
    void stop();
    // For a Release made inside a callback (on the loop thread itself, which
    // cannot join itself): stops the loop, and once the current task has
    // returned the thread lets go of the loop and runs finalizer, which may
    // delete the loop's owner; the thread is joined later by another one.
    // From any other thread: stop(), then finalizer.
    void stopThen(Task finalizer);

    bool post(Task task);
    // Runs after delayMs; returns a handle that cancel() accepts.
    uint64_t postDelayed(int delayMs, Task task);
    void cancel(uint64_t handle);

    bool isLoopThread() const { return std::this_thread::get_id() == threadId_; }
    bool running() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::multimap<Clock::time_point, std::pair<uint64_t, Task>> timed_;
    uint64_t nextHandle_ = 1;
    bool stopping_ = false;
    bool started_ = false;
    Task finalizer_;
    std::thread thread_;
    std::thread::id threadId_;
};

} // namespace kplmdva
