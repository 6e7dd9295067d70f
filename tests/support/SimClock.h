#pragma once
// The program's clock (and so the simulated counter's) running on from a
// Shanghai time of day of the counter's trading day, for tests whose engines
// pace or start their work by it; the counter started afresh at one.
#include "KplSimControl.h"
#include "KplSimTrader.h"

#include <QString>

#include <gtest/gtest.h>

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

// The simulated counter started afresh on the broker's default data, its
// clock at a Shanghai time of day, one security quoted: it takes the day
// back from its journal at the next login.
inline void startSimCounter(int hour, int minute, const char *code, char exchange, double price)
{
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    kplsim::Control::setClockAt(hour, minute);
    ASSERT_TRUE(kplsim::Control::setQuote(code, exchange, price));
}

} // namespace lantest
