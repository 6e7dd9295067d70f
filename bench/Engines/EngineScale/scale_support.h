#pragma once
// What every engine case shares: the time stamps, the signal an engine's
// callback raises on its own thread, the bare hand-off each case is measured
// beside, and the figures printed as counters.

#include <lanos/Library.h>
#include <lanos/ProgramClock.h>
#include <lanos/ShanghaiTime.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

namespace scale {

inline int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The engines place orders only in the exchanges' sessions, by the program's
// clock. A case that needs them moves that clock to 10:00 Shanghai time
// today, as the start setting does (it runs on at real speed), so the run
// plans and trades in the morning session at any hour of the machine.
inline void startClockInSession()
{
    using namespace lanos::shanghai;
    const int64_t realNs = lanos_clock_machine_ns() - lanos_clock_shift_ns();
    const int64_t day = floorDiv(floorDiv(realNs, 1000000000) + kOffsetSeconds, kSecondsPerDay);
    const int64_t tenOClock = day * kSecondsPerDay + 10 * 3600 - kOffsetSeconds;
    lanos_clock_set_shift_ns(tenOClock * 1000000000 - realNs);
}

// Now by the program's clock, in engine time (100 ns since 1970 UTC).
inline int64_t engineTicksNow()
{
    return lanos::shanghai::floorDiv(lanos_clock_now_ns(), 100);
}

// CPU time of the whole process, every thread of it.
inline int64_t processCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Raised by a callback on whatever thread it runs: the time it was raised
// and how often. The measuring thread sleeps until the count it expects.
class Signal
{
public:
    void raise()
    {
        const int64_t t = nowNs();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stamp = t;
            ++m_count;
        }
        m_cv.notify_all();
    }
    uint64_t count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }
    // The stamp of the raise that reached `count`; aborts the run when it
    // never comes (an engine that lost the event is no measurement).
    int64_t waitFor(uint64_t count, const char *what)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_cv.wait_for(lock, std::chrono::seconds(20), [&] { return m_count >= count; })) {
            std::fprintf(stderr, "engine scale: no %s within 20 s\n", what);
            std::abort();
        }
        return m_stamp;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    uint64_t m_count = 0;
    int64_t m_stamp = 0;
};

// Before each timed sample, the engine's and the hand-off's alike: every
// thread involved is asleep, none still warm from the work before.
inline void rest()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The least any engine can do: a second thread woken by a mutex and a
// condition variable, raising the signal as an engine's callback would.
class BareHandOff
{
public:
    BareHandOff()
        : m_thread([this] { run(); })
    {
    }
    ~BareHandOff()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }
    // One hand-off; the latency from the call to the raise.
    int64_t once()
    {
        const uint64_t expect = m_done.count() + 1;
        const int64_t t0 = nowNs();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(t0);
        }
        m_cv.notify_one();
        return m_done.waitFor(expect, "hand-off") - t0;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_cv.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            m_queue.pop_front();
            lock.unlock();
            m_done.raise();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<int64_t> m_queue;
    bool m_stop = false;
    Signal m_done;
    std::thread m_thread;
};

// Latencies in nanoseconds.
class Samples
{
public:
    void add(int64_t ns) { m_values.push_back(ns); }
    size_t size() const { return m_values.size(); }
    double percentileUs(double p)
    {
        if (m_values.empty())
            return 0;
        std::sort(m_values.begin(), m_values.end());
        const size_t i = std::min(m_values.size() - 1, size_t(p * double(m_values.size() - 1) + 0.5));
        return double(m_values[i]) / 1000.0;
    }

private:
    std::vector<int64_t> m_values;
};

// Engine latencies beside the hand-off's, as counters: medians, 99th
// percentiles and their ratios; the names start with `tag`.
inline void reportLatency(benchmark::State &state, const std::string &tag, Samples &engine, Samples &bare)
{
    const double med = engine.percentileUs(0.5);
    const double p99 = engine.percentileUs(0.99);
    const double bareMed = bare.percentileUs(0.5);
    const double bareP99 = bare.percentileUs(0.99);
    state.counters[tag + "order_med_us"] = med;
    state.counters[tag + "order_p99_us"] = p99;
    state.counters[tag + "bare_med_us"] = bareMed;
    state.counters[tag + "bare_p99_us"] = bareP99;
    state.counters[tag + "ratio_med"] = bareMed > 0 ? med / bareMed : 0;
    state.counters[tag + "ratio_p99"] = bareP99 > 0 ? p99 / bareP99 : 0;
}

// Event-to-order latencies taken two ways in each round, each beside a
// hand-off taken the same way: cold, every thread asleep for a millisecond
// first (an event after a quiet spell); warm, right after work of the same
// kind (events in a stream): the engine's event follows its own last work
// as the hand-off follows its own, so neither has slept longer than the
// other. An engine touches more memory than the bare hand-off, and a thread
// woken after a quiet spell finds it out of its caches, so the cold ratio is
// the higher one.
class ColdAndWarm
{
public:
    // trigger(i) times one event of task i to its order; rearm(i) makes
    // task i ready for the next and waits until the engine is quiet.
    template <class Trigger, class Rearm>
    void sample(BareHandOff &bare, int i, Trigger &&trigger, Rearm &&rearm)
    {
        rest();
        m_bareCold.add(bare.once());
        rest();
        m_cold.add(trigger(i));
        rearm(i);
        m_warm.add(trigger(i));
        rearm(i);
        bare.once();
        m_bareWarm.add(bare.once());
    }
    void report(benchmark::State &state)
    {
        reportLatency(state, "", m_cold, m_bareCold);
        reportLatency(state, "warm_", m_warm, m_bareWarm);
    }

private:
    Samples m_cold, m_bareCold, m_warm, m_bareWarm;
};

// CPU of the whole process per event, the engine's beside the hand-off's,
// taken by turns in one loop.
class CpuPerEvent
{
public:
    template <class Event>
    void sample(BareHandOff &bare, Event &&event)
    {
        const int64_t c0 = processCpuNs();
        event();
        const int64_t c1 = processCpuNs();
        bare.once();
        m_engine += c1 - c0;
        m_bare += processCpuNs() - c1;
        ++m_events;
    }
    void report(benchmark::State &state)
    {
        const double engine = double(m_engine) / double(std::max<int64_t>(m_events, 1)) / 1000.0;
        const double bare = double(m_bare) / double(std::max<int64_t>(m_events, 1)) / 1000.0;
        state.counters["cpu_us"] = engine;
        state.counters["bare_cpu_us"] = bare;
        state.counters["cpu_ratio"] = bare > 0 ? engine / bare : 0;
    }

private:
    int64_t m_engine = 0;
    int64_t m_bare = 0;
    int64_t m_events = 0;
};

// An engine library by its absolute path; its entry point or a stop.
template <class Fn>
Fn entryPoint(lanos::Library &library, const char *symbol)
{
    auto fn = reinterpret_cast<Fn>(library.resolve(symbol));
    if (!fn) {
        std::fprintf(stderr, "engine scale: %s: %s\n", library.fileName().c_str(), library.errorString().c_str());
        std::abort();
    }
    return fn;
}

// "600000_1", "600001_1", ...: one security per task.
inline std::string securityId(int i)
{
    return std::to_string(600000 + i);
}

} // namespace scale
