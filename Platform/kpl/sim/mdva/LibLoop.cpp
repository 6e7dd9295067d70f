#include "LibLoop.h"

#include "KplSimSession.h"

namespace kplmdva {

LibLoop::~LibLoop()
{
    stop();
    if (thread_.joinable())
        thread_.join(); // left by a stop() made on the loop thread
}

void LibLoop::start()
{
    kplsim::joinReapedThreads();
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_)
        return;
    started_ = true;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    threadId_ = thread_.get_id();
}

void LibLoop::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!started_)
            return;
        stopping_ = true;
        timed_.clear();
    }
    cv_.notify_all();
    if (thread_.joinable() && !isLoopThread())
        thread_.join();
    kplsim::joinReapedThreads();
}

void LibLoop::stopThen(Task finalizer)
{
    if (!isLoopThread()) {
        stop();
        finalizer();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        timed_.clear();
        finalizer_ = std::move(finalizer);
    }
}

bool LibLoop::running() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return started_ && !stopping_;
}

bool LibLoop::post(Task task)
{
    return postDelayed(0, std::move(task)) != 0;
}

uint64_t LibLoop::postDelayed(int delayMs, Task task)
{
    uint64_t handle;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!started_ || stopping_)
            return 0;
        handle = nextHandle_++;
        timed_.emplace(Clock::now() + std::chrono::milliseconds(delayMs < 0 ? 0 : delayMs),
                       std::make_pair(handle, std::move(task)));
        // Under the lock: a callback may release the library as soon as the
        // task runs, and the condition must not be gone while we notify it.
        cv_.notify_all();
    }
    return handle;
}

void LibLoop::cancel(uint64_t handle)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = timed_.begin(); it != timed_.end(); ++it) {
        if (it->second.first == handle) {
            timed_.erase(it);
            return;
        }
    }
}

void LibLoop::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (timed_.empty()) {
            cv_.wait(lock);
            continue;
        }
        auto first = timed_.begin();
        // A copy: the entry may be gone when the wait ends.
        const Clock::time_point due = first->first;
        if (due > Clock::now()) {
            cv_.wait_until(lock, due);
            continue;
        }
        Task task = std::move(first->second.second);
        timed_.erase(first);
        lock.unlock();
        task();
        lock.lock();
        if (finalizer_) {
            Task finalizer = std::move(finalizer_);
            finalizer_ = nullptr;
            // The owner is deleted by the finalizer: nothing of this object
            // may be touched afterwards.
            kplsim::reapThread(std::move(thread_));
            lock.unlock();
            finalizer();
            return;
        }
    }
}

} // namespace kplmdva
