#pragma once
// The market-data service (Dorvane protocol) of the simulated platform: a
// TCP service on a loopback port that answers the terminal's login,
// subscriptions, K-line and time-line queries from the simulated broker's
// quotes, with a made-up history behind them (KLineBook.h). It runs on a
// thread of its own.

#include <QHostAddress>
#include <QString>

#include <memory>

class QThread;

namespace dorvanesim {

class SimDorvaneService
{
public:
    SimDorvaneService();
    ~SimDorvaneService();
    SimDorvaneService(const SimDorvaneService &) = delete;
    SimDorvaneService &operator=(const SimDorvaneService &) = delete;

    // Listens on the address; false (with the reason) when it cannot.
    bool start(const QHostAddress &address, quint16 port, QString *error = nullptr);
    void stop();
    quint16 port() const;
    // K-line answers carry at most this many bars to a packet.
    static constexpr int BarsPerPacket = 300;

private:
    class Worker;
    std::unique_ptr<Worker> worker;
    QThread *workerThread = nullptr;
};

} // namespace dorvanesim
