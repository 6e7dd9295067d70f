#pragma once
// The program's clock (and so the simulated counter's) running on from a
// Shanghai time of day of the counter's trading day, for tests whose engines
// pace or start their work by it.
#include "KplSimControl.h"
#include "KplSimTrader.h"

#include <chrono>

namespace lantest {

inline void runSimClockFrom(int hour, int minute)
{
    kplsim::Control::setClockAt(hour, minute);
    const int64_t from = kplsim::shanghaiEpochMs();
    const auto since = std::chrono::steady_clock::now();
    kplsim::Control::setClock([from, since] {
        return from + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
    });
}

} // namespace lantest
