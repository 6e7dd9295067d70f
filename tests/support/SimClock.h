#pragma once
// The program's clock (and so the simulated counter's) running on from a
// Shanghai time of day of the counter's trading day, for tests whose engines
// pace or start their work by it; the counter started afresh at one.
#include "KplSimControl.h"
#include "KplSimTrader.h"

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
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

// The program's clock held at a Shanghai wall time that the test moves on by
// hand (past midnight, say), as time passing would: the counter and the
// store notice the move only when they next read the clock. It outlives the
// test, as replaced clocks do.
class HandClock
{
public:
    static void startAt(QDate day, int hour, int minute)
    {
        moveTo(day, hour, minute);
        kplsim::Control::setClock([] { return int64_t(ms().load()); });
    }
    static void moveTo(QDate day, int hour, int minute)
    {
        // Ms of the Shanghai wall clock read as UTC, as the counter's clock is.
        ms() = QDateTime(day, QTime(hour, minute), Qt::UTC).toMSecsSinceEpoch();
    }

private:
    static std::atomic<qint64> &ms()
    {
        static std::atomic<qint64> value{0};
        return value;
    }
};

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
