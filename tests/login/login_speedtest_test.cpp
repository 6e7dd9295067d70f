/*
 * Checks the speed test service against sockets on the local machine. A request takes the next id
 * even when it is refused, drops the invalid texts and emits one result per valid address, the
 * last one marked finished. Measurements run in the background and end in no fixed order, so the
 * tests wait for a number of results and drain the thread pool where a surplus would matter. The
 * final test runs a single measurement directly and checks the counter it shares with its manager.
 */
#include "login/MySpeedTest.h"

#include "TestSupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using LOZ_SC_Space::MySpeedTest;
using LOZ_SC_Space::MySpeedTestManager;

namespace {

// One emitted result with the signal's arguments in their order; the recorder fills it by
// position, so the fields must keep this order.
struct Result
{
    QString addr;
    int latency;
    bool finished;
    int reqID;
};

// Collects every result the service emits.
struct Recorder
{
    explicit Recorder(MySpeedTestManager &m)
    {
        // The connection captures this, so a Recorder must stay at its address and outlive the
        // results sent to it.
        QObject::connect(&m, &MySpeedTestManager::signal_RspSpeedTestResult,
                         [this](QString addr, int latency, bool finished, int reqID) {
                             results.append({addr, latency, finished, reqID});
                         });
    }
    // Keeps the order of arrival, so the last element is the request's last result; the checks of
    // the finished flag rely on that.
    QVector<Result> forRequest(int reqID) const
    {
        QVector<Result> out;
        for (const Result &r : results)
            if (r.reqID == reqID)
                out.append(r);
        return out;
    }
    QVector<Result> results;
};

// A local listener, and a port that has none.
struct Servers
{
    Servers()
    {
        // Port 0 lets the system pick a free port, so tests do not depend on a fixed one.
        EXPECT_TRUE(open.listen(QHostAddress::LocalHost, 0));
        // A second listener takes a free port, notes its number and closes again, so a connect
        // there finds nobody. The first listener is already open, so the two ports differ.
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
        probe.close();
    }
    QString openAddr(const QString &prefix = QString()) const
    {
        return prefix + QStringLiteral("127.0.0.1:%1").arg(open.serverPort());
    }
    QString closedAddr() const { return QStringLiteral("127.0.0.1:%1").arg(closedPort); }

    QTcpServer open;
    quint16 closedPort = 0;
};

// Waits for the tasks before running the events, so that what a task posted to this thread is
// already queued. The other way round a late result could be missed.
void drainPool()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

} // namespace

TEST(SpeedTest, AddressValidity)
{
    MySpeedTestManager m(nullptr);
    struct Case
    {
        const char *addr;
        bool valid;
        const char *host;
        int port;
    };
    // The port is range-checked, 65535 passing and 70000 not, and exactly four groups are needed.
    // Texts are not trimmed, so a blank at either end makes them invalid.
    const Case cases[] = {
        {"tcp://10.0.0.1:80", true, "10.0.0.1", 80},
        {"TCP://10.0.0.1:80", true, "10.0.0.1", 80},
        {"udp://10.0.0.1:80", true, "10.0.0.1", 80},
        {"Udp://10.0.0.1:80", true, "10.0.0.1", 80},
        {"10.0.0.1:80", true, "10.0.0.1", 80},
        {"10.0.0.1:0", true, "10.0.0.1", 0},
        {"10.0.0.1:65535", true, "10.0.0.1", 65535},
        {"999.1.1.1:80", true, "999.1.1.1", 80}, // no range check of the groups
        {"localhost:80", false, nullptr, 0},
        {"10.0.0:80", false, nullptr, 0},
        {"10.0.0.1", false, nullptr, 0},
        {"10.0.0.1:70000", false, nullptr, 0},
        {"10.0.0.1:", false, nullptr, 0},
        {"http://10.0.0.1:80", false, nullptr, 0},
        {"10.0.0.1.5:80", false, nullptr, 0},
        {" 10.0.0.1:80", false, nullptr, 0},
        {"10.0.0.1:80 ", false, nullptr, 0},
        {"", false, nullptr, 0},
    };
    for (const Case &c : cases) {
        QString host;
        // Starts at 1 so that the address with port 0 shows that the value was really written.
        quint16 port = 1;
        EXPECT_EQ(m.parseAddress(QString::fromLatin1(c.addr), &host, &port), c.valid) << c.addr;
        if (c.valid) {
            EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.addr;
            EXPECT_EQ(port, c.port) << c.addr;
        }
    }
}

TEST(SpeedTest, IdsArePositiveAndWrap)
{
    EXPECT_EQ(MySpeedTestManager::nextId(0), 1);
    EXPECT_EQ(MySpeedTestManager::nextId(1), 2);
    EXPECT_EQ(MySpeedTestManager::nextId(INT_MAX - 1), INT_MAX);
    // INT_MAX wraps to 1, not to 0 or a negative number; adding 1 to it would overflow a signed
    // int.
    EXPECT_EQ(MySpeedTestManager::nextId(INT_MAX), 1);
}

TEST(SpeedTest, EveryAddressFormIsMeasuredOverTcpAndKeepsItsText)
{
    Servers s;
    MySpeedTestManager m(nullptr);
    Recorder rec(m);
    const QStringList addrs = {s.openAddr(QStringLiteral("tcp://")), s.openAddr(QStringLiteral("TCP://")),
                               s.openAddr(QStringLiteral("udp://")), s.openAddr()};
    // The id is purely an output: the odd start value is overwritten with 1, the first id of a new
    // manager.
    int id = -5;
    ASSERT_TRUE(m.ReqSpeedTest(addrs, id));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(lantest::waitFor([&] { return rec.results.size() == 4; }, 20000));

    QStringList seen;
    for (const Result &r : rec.results) {
        seen << r.addr;
        EXPECT_EQ(r.reqID, 1);
        EXPECT_GE(r.latency, 1) << "a connect measured at 0 ms is reported as 1";
        EXPECT_LT(r.latency, MySpeedTest::kUnreachable);
    }
    // Both lists are sorted because the results come in any order. Comparing full texts proves
    // that a result carries the address as it was given, prefix and case included, not the parsed
    // host and port.
    std::sort(seen.begin(), seen.end());
    QStringList expected = addrs;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
    // Each measurement connects up to four times, the udp:// one included.
    lantest::waitFor([&] { return s.open.hasPendingConnections(); }, 1000);
    int connections = 0;
    while (QTcpSocket *c = s.open.nextPendingConnection()) {
        ++connections;
        delete c;
    }
    // Four measurements connect at least once each, hence the lower bound; further connections may
    // not have been accepted yet.
    EXPECT_GE(connections, 4);
}

TEST(SpeedTest, MixedListFinishesOnItsLastResultOnly)
{
    Servers s;
    MySpeedTestManager m(nullptr);
    Recorder rec(m);
    // Valid, unreachable, a duplicate of the first and one invalid text.
    const QStringList addrs = {s.openAddr(), s.closedAddr(), QStringLiteral("10.0.0:80"), s.openAddr()};
    int id = 0;
    ASSERT_TRUE(m.ReqSpeedTest(addrs, id));
    ASSERT_TRUE(lantest::waitFor([&] { return rec.results.size() == 3; }, 20000));
    // Three results were enough for the wait; draining gives a wrong fourth one the chance to show
    // before the size is checked again.
    drainPool();
    ASSERT_EQ(rec.results.size(), 3) << "the invalid text gives no result";

    int finished = 0;
    int openResults = 0;
    for (int i = 0; i < rec.results.size(); ++i) {
        const Result &r = rec.results.at(i);
        EXPECT_EQ(r.reqID, id);
        EXPECT_EQ(r.finished, i == rec.results.size() - 1) << "only the last result is marked finished";
        finished += r.finished ? 1 : 0;
        // A refused connect is still a result, with the unreachable latency, and counts towards
        // the request's end.
        if (r.addr == s.closedAddr())
            EXPECT_EQ(r.latency, MySpeedTest::kUnreachable);
        else if (r.addr == s.openAddr()) {
            ++openResults;
            EXPECT_LT(r.latency, MySpeedTest::kUnreachable);
        }
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(openResults, 2) << "an address listed twice is measured twice";
}

TEST(SpeedTest, NoValidAddressConsumesTheIdAndEmitsNothing)
{
    Servers s;
    MySpeedTestManager m(nullptr);
    Recorder rec(m);
    int id = 0;
    // Refused requests use up ids too: the empty list takes 1, the two invalid texts take 2, and
    // the accepted request gets 3.
    EXPECT_FALSE(m.ReqSpeedTest({}, id));
    EXPECT_EQ(id, 1);
    EXPECT_FALSE(m.ReqSpeedTest({QStringLiteral("localhost:1"), QStringLiteral("10.0.0.1")}, id));
    EXPECT_EQ(id, 2);
    ASSERT_TRUE(m.ReqSpeedTest({s.openAddr()}, id));
    EXPECT_EQ(id, 3);
    ASSERT_TRUE(lantest::waitFor([&] { return !rec.results.isEmpty(); }, 20000));
    drainPool();
    ASSERT_EQ(rec.results.size(), 1);
    EXPECT_EQ(rec.results.at(0).reqID, 3);
}

// A user keeps the id of its latest request; results of an earlier request
// still arrive, carry their own id and are finished on their own.
TEST(SpeedTest, OverlappingRequestsCarryTheirOwnIdsAndFinishFlags)
{
    Servers s;
    MySpeedTestManager m(nullptr);
    Recorder rec(m);
    int first = 0;
    int second = 0;
    ASSERT_TRUE(m.ReqSpeedTest({s.openAddr(), s.closedAddr()}, first));
    // Started while the first may still run: 2 and 3 addresses make 5 results in mixed order. The
    // flag is judged within each id, so two results are finished.
    ASSERT_TRUE(m.ReqSpeedTest({s.openAddr(), s.openAddr(), s.closedAddr()}, second));
    ASSERT_NE(first, second);
    ASSERT_TRUE(lantest::waitFor([&] { return rec.results.size() == 5; }, 20000));
    drainPool();

    const QVector<Result> a = rec.forRequest(first);
    const QVector<Result> b = rec.forRequest(second);
    ASSERT_EQ(a.size(), 2);
    ASSERT_EQ(b.size(), 3);
    for (const QVector<Result> *req : {&a, &b}) {
        for (int i = 0; i < req->size(); ++i)
            EXPECT_EQ(req->at(i).finished, i == req->size() - 1);
    }
}

TEST(SpeedTest, ResultsOfUnknownRequestsOrTestsAreDropped)
{
    Servers s;
    MySpeedTestManager m(nullptr);
    Recorder rec(m);
    // No request 7 was ever made, so this must neither emit nor disturb the request that follows.
    m.slot_SpeedTestSingleResult(7, 1, 10);
    int id = 0;
    ASSERT_TRUE(m.ReqSpeedTest({s.openAddr()}, id));
    ASSERT_TRUE(lantest::waitFor([&] { return rec.results.size() == 1; }, 20000));
    // The request is complete: a late or foreign result changes nothing.
    m.slot_SpeedTestSingleResult(id, 1, 10);
    // Here the request id is known but the test number 99 is not.
    m.slot_SpeedTestSingleResult(id, 99, 10);
    drainPool();
    EXPECT_EQ(rec.results.size(), 1);
    EXPECT_TRUE(rec.results.at(0).finished);
}

TEST(SpeedTest, ServiceDestroyedWhileMeasuring)
{
    Servers s;
    auto *m = new MySpeedTestManager(nullptr);
    int id = 0;
    ASSERT_TRUE(m->ReqSpeedTest({s.openAddr(), s.closedAddr(), s.openAddr()}, id));
    delete m; // results still in flight are dropped
    // Runs whatever the workers posted after the deletion; the test passes if nothing reaches for
    // the deleted manager.
    drainPool();
    SUCCEED();
}

// A measurement its manager has stopped connects no more and reports
// nothing; either way it counts itself out, which the manager waits for.
TEST(SpeedTest, AStoppedMeasurementConnectsNoMoreAndCountsItselfOut)
{
    for (const bool stopped : {false, true}) {
        Servers s;
        auto runs = std::make_shared<LOZ_SC_Space::SpeedTestRuns>();
        // The flag and the count are set by hand before run(), as no manager is there to do it. In
        // both rounds the count must fall from 1 to 0.
        runs->cancelled = stopped;
        runs->running = 1;
        auto *test = new MySpeedTest(1, 2, QStringLiteral("127.0.0.1"), s.open.serverPort(), nullptr, runs);
        QPointer<MySpeedTest> alive(test);
        QSignalSpy completed(test, &MySpeedTest::testCompleted);
        // Called directly, so it works on this thread and the spy has its signal when it returns.
        test->run();
        EXPECT_EQ(completed.size(), stopped ? 0 : 1) << stopped;
        EXPECT_EQ(runs->running, 0) << stopped;
        // The stopped round can only wait for something not to happen, so it gets 100 ms; the
        // other may take up to 5000.
        EXPECT_EQ(s.open.waitForNewConnection(stopped ? 100 : 5000), !stopped) << stopped;
        // Deferred deletions are sent explicitly, because no event loop runs here to carry them
        // out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << "deleted on its own thread when done";
    }
}
