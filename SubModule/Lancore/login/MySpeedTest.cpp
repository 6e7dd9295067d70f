#include "login/MySpeedTest.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QRegularExpressionMatch>
#include <QTcpSocket>
#include <QThreadPool>
#include <QVector>

#include <algorithm>
#include <climits>
#include <memory>

namespace LOZ_SC_Space {

MySpeedTest::MySpeedTest(int reqID, int tID, const QString &host, quint16 port, QObject *parent,
                         std::shared_ptr<SpeedTestRuns> runs)
    : QObject(parent), m_reqID(reqID), m_tID(tID), m_host(host), m_port(port), m_runs(std::move(runs))
{
    // The object lives on the thread that made it; the pool thread that runs
    // it must not delete it, so it goes back to its own thread when done.
    setAutoDelete(false);
}

void MySpeedTest::run()
{
    // The host is connected to as an address: a text that is not one (a
    // group above 255) must fail at once rather than start a name lookup.
    const QHostAddress address(m_host);
    auto socket = std::make_unique<QTcpSocket>();
    QElapsedTimer timer;
    qint64 best = kUnreachable;
    const auto cancelled = [this] { return m_runs && m_runs->cancelled.load(); };
    for (int i = 0; i < kAttempts && !cancelled(); ++i) {
        timer.invalidate();
        timer.start();
        socket->connectToHost(address, m_port, QIODevice::ReadWrite);
        if (socket->waitForConnected(kConnectWaitMs)) {
            best = std::min(best, timer.elapsed());
            socket->disconnectFromHost();
        }
        // A connect still pending would be completed by the next attempt's
        // wait and measured from that attempt's start: drop it.
        socket->abort();
    }
    socket.reset();
    if (!cancelled())
        emit testCompleted(m_reqID, m_tID, static_cast<int>(std::max<qint64>(best, 1)));
    // Nothing of this object is read after deleteLater; the count falls last,
    // as the manager may go as soon as it sees that.
    const std::shared_ptr<SpeedTestRuns> runs = m_runs;
    deleteLater();
    if (runs) {
        std::lock_guard<std::mutex> lock(runs->mutex);
        if (--runs->running == 0)
            runs->done.notify_all();
    }
}

MySpeedTestManager::MySpeedTestManager(QObject *parent)
    : QObject(parent),
      m_addrPattern(QStringLiteral("^(?:(tcp|udp)://)?([0-9.]+):(\\d+)$"),
                    QRegularExpression::CaseInsensitiveOption)
{
}

MySpeedTestManager::~MySpeedTestManager()
{
    m_runs->cancelled = true;
    std::unique_lock<std::mutex> lock(m_runs->mutex);
    m_runs->done.wait(lock, [this] { return m_runs->running == 0; });
}

int MySpeedTestManager::nextId(int last)
{
    return (last <= 0 || last == INT_MAX) ? 1 : last + 1;
}

bool MySpeedTestManager::parseAddress(const QString &addr, QString *host, quint16 *port) const
{
    const QRegularExpressionMatch m = m_addrPattern.match(addr);
    if (!m.hasMatch())
        return false;
    static const QRegularExpression fourGroups(QStringLiteral("^\\d+(\\.\\d+){3}$"));
    const QString h = m.captured(2);
    if (!fourGroups.match(h).hasMatch())
        return false;
    bool ok = false;
    const int p = m.captured(3).toInt(&ok, 10);
    if (!ok || p < 0 || p > 65535)
        return false;
    if (host)
        *host = h;
    if (port)
        *port = static_cast<quint16>(p);
    return true;
}

bool MySpeedTestManager::ReqSpeedTest(QStringList addrs, int &nReqID)
{
    m_lastReqID = nextId(m_lastReqID);
    nReqID = m_lastReqID;

    QVector<MySpeedTest *> tests;
    for (const QString &addr : qAsConst(addrs)) {
        QString host;
        quint16 port = 0;
        if (!parseAddress(addr, &host, &port))
            continue;
        m_lastTestID = nextId(m_lastTestID);
        SpeedTestReqInfo &info = m_requests[nReqID];
        info.reqID = nReqID;
        info.finished = 0;
        info.addresses.insert(m_lastTestID, addr);
        auto *test = new MySpeedTest(nReqID, m_lastTestID, host, port, nullptr, m_runs);
        connect(test, &MySpeedTest::testCompleted, this, &MySpeedTestManager::slot_SpeedTestSingleResult,
                Qt::QueuedConnection);
        tests.append(test);
    }
    if (tests.isEmpty())
        return false;
    // Only now, with the request's entry complete, may results arrive.
    {
        std::lock_guard<std::mutex> lock(m_runs->mutex);
        m_runs->running += tests.size();
    }
    for (MySpeedTest *test : qAsConst(tests))
        QThreadPool::globalInstance()->start(test, 0);
    return true;
}

void MySpeedTestManager::slot_SpeedTestSingleResult(int nReqID, int tID, int latency)
{
    auto req = m_requests.find(nReqID);
    if (req == m_requests.end())
        return;
    const auto test = req->addresses.constFind(tID);
    if (test == req->addresses.constEnd())
        return;
    const QString addr = test.value();
    ++req->finished;
    const bool finished = req->finished >= req->addresses.size();
    if (finished)
        m_requests.erase(req);
    emit signal_RspSpeedTestResult(addr, latency, finished, nReqID);
}

} // namespace LOZ_SC_Space
