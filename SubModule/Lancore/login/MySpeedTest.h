#pragma once
// TCP latency of the server front addresses: each address is measured on the
// global thread pool and its result handed back to the service's thread.
#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QRunnable>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace LOZ_SC_Space {

// The measurements of one manager: the manager stops them and waits for
// them before it goes, so none is left running when the program ends.
struct SpeedTestRuns
{
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;   // started on the pool and not yet ended
};

// One measurement of one address; run and then deleted by the pool.
class MySpeedTest : public QObject, public QRunnable
{
    Q_OBJECT
public:
    MySpeedTest(int reqID, int tID, const QString &host, quint16 port, QObject *parent = nullptr,
                std::shared_ptr<SpeedTestRuns> runs = nullptr);

    void run() override;

    // Attempts per measurement and the wait for each, in milliseconds.
    static constexpr int kAttempts = 4;
    static constexpr int kConnectWaitMs = 250;
    // Latency reported when no attempt connected.
    static constexpr int kUnreachable = 999;

signals:
    void testCompleted(int reqID, int tID, int latency);

private:
    int m_reqID;
    int m_tID;
    QString m_host;
    quint16 m_port;
    std::shared_ptr<SpeedTestRuns> m_runs;
};

struct SpeedTestReqInfo
{
    int reqID = 0;
    QMap<int, QString> addresses; // test id -> address text as the caller gave it
    int finished = 0;
};

class MySpeedTestManager : public QObject
{
    Q_OBJECT
public:
    explicit MySpeedTestManager(QObject *parent);
    // Stops the measurements still running and waits for them (at most one
    // connect attempt each).
    ~MySpeedTestManager() override;

    // Starts one measurement per valid address under a new request id,
    // which is written to nReqID in every case. False when no address was
    // valid (nothing is measured then).
    bool ReqSpeedTest(QStringList addrs, int &nReqID);

    // Host and port of an address text ("[tcp://|udp://]a.b.c.d:port");
    // false when the text is not a valid address.
    bool parseAddress(const QString &addr, QString *host, quint16 *port) const;

    // The id after `last`: ids stay positive, INT_MAX is followed by 1.
    static int nextId(int last);

signals:
    void signal_RspSpeedTestResult(QString addr, int latency, bool bFinished, int nReqID);

public slots:
    void slot_SpeedTestSingleResult(int nReqID, int tID, int latency);

private:
    int m_lastReqID = 0;
    int m_lastTestID = 0;
    QMap<int, SpeedTestReqInfo> m_requests;
    QRegularExpression m_addrPattern;
    std::shared_ptr<SpeedTestRuns> m_runs = std::make_shared<SpeedTestRuns>();
};

} // namespace LOZ_SC_Space
