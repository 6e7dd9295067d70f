#include "lanos/ProgramClock.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<int64_t (*)(void)> gSource{nullptr};
std::atomic<int64_t> gShiftNs{0};

int64_t realNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

extern "C" {

int64_t lanos_clock_machine_ns(void)
{
    return realNs() + gShiftNs.load(std::memory_order_relaxed);
}

int64_t lanos_clock_now_ns(void)
{
    if (int64_t (*source)(void) = gSource.load(std::memory_order_acquire))
        return source();
    return lanos_clock_machine_ns();
}

void lanos_clock_replace(int64_t (*source)(void))
{
    gSource.store(source, std::memory_order_release);
}

void lanos_clock_set_shift_ns(int64_t shift_ns)
{
    gShiftNs.store(shift_ns, std::memory_order_relaxed);
}

int64_t lanos_clock_shift_ns(void)
{
    return gShiftNs.load(std::memory_order_relaxed);
}

} // extern "C"
