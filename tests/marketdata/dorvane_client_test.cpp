// The client against a local service: bytes on the wire, the request queue,
// hold-back, heartbeat, reconnect and faults sent by the service.
#include "dorvane_test_server.h"

#include "marketdata/DorvaneMDApi.h"
#include "marketdata/DorvaneWire.h"
#include "marketdata/MyDorvaneMDSpi.h"
#include "marketdata/fields.pb.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>

using namespace DORVANEMDAPI;
using namespace DORVANEMDAPI::DorvaneWire;
using LOZ_SC_Space::MyDorvaneMDSpi;

namespace {

// One callback of the client reduced to plain values. Parts that a callback does not carry keep
// their defaults, so a disconnect has request id 0.
struct Event
{
    std::string kind;
    uint requestId = 0;
    int errorId = 0;
    bool last = false;
    bool hasRecord = false;
    int count = 0;
    std::string instrument;
};

// Fills what the callbacks have in common; count and instrument are copied by the slots while the
// record still exists.
Event event(const char *kind, uint requestId = 0, int errorId = 0, bool last = false, bool hasRecord = false)
{
    Event e;
    e.kind = kind;
    e.requestId = requestId;
    e.errorId = errorId;
    e.last = last;
    e.hasRecord = hasRecord;
    return e;
}

// The record is zeroed first, so the copied code is terminated and unused fields are 0. The code
// must fit into InstrumentID, terminator included.
DorvaneSpecificInstrumentField instrument(const char *code, char exchange)
{
    DorvaneSpecificInstrumentField f;
    std::memset(&f, 0, sizeof f);
    std::strcpy(f.InstrumentID, code);
    f.ExchangeID = exchange;
    return f;
}

// Exchange, K-line type and start time are fixed, so two queries for one code differ just by
// count; the hold-back test overwrites exchange and type afterwards.
DorvaneReqQryKDataByCountField byCount(const char *code, int count)
{
    DorvaneReqQryKDataByCountField f;
    std::memset(&f, 0, sizeof f);
    std::strcpy(f.InstrumentID, code);
    f.ExchangeID = '1';
    f.KType = '3';
    f.FromTime = 4102329600000LL;
    f.Count = count;
    return f;
}

DorvaneReqQryTimeLineField timeline(const char *code)
{
    DorvaneReqQryTimeLineField f;
    std::memset(&f, 0, sizeof f);
    std::strcpy(f.InstrumentID, code);
    f.ExchangeID = '2';
    return f;
}

// Collects the client's debug lines while it lives (from any thread). Lines
// are kept only while it lives, so none outlives it to be read by another
// test or freed at exit apart from the thread that wrote it.
class DebugLines
{
public:
    // The list is emptied and collecting switched on before the handler is installed, so the first
    // line written is already kept. The state is static, so one object may live at a time; a
    // second would overwrite the saved handler.
    DebugLines()
    {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_lines.clear();
            s_active = true;
        }
        QLoggingCategory::setFilterRules(QStringLiteral("lan.dorvane.debug=true"));
        s_previous = qInstallMessageHandler(&DebugLines::handler);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QStringLiteral("lan.dorvane.debug=false"));
        // A worker may still be inside the handler: it appends no more.
        std::lock_guard<std::mutex> lock(s_mutex);
        s_active = false;
        s_lines.clear();
    }
    // The lines written so far that come from the api object's own thread.
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // Lines of other threads are not returned but are cleared with the rest, so the next call
        // starts from an empty list.
        std::vector<std::string> out;
        for (const auto &l : s_lines)
            if (l.first == QThread::currentThread())
                out.push_back(l.second.toStdString());
        s_lines.clear();
        return out;
    }

private:
    // Static because Qt takes a plain function pointer, which is also why the data it uses is
    // static. Messages of other categories are swallowed while it is installed, not passed on to
    // the previous handler.
    static void handler(QtMsgType, const QMessageLogContext &ctx, const QString &msg)
    {
        if (qstrcmp(ctx.category, "lan.dorvane") != 0)
            return;
        std::lock_guard<std::mutex> lock(s_mutex);
        if (s_active)
            s_lines.append({QThread::currentThread(), msg});
    }
    // A standard mutex, not Qt's: the race checker sees its ordering.
    static inline std::mutex s_mutex;
    static inline bool s_active = false;
    static inline QList<QPair<QThread *, QString>> s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Joins a local service and the client under test. A test adjusts timings and the server's
// behaviour first, calls start(), then waits for packets on the server's side or events on the
// client's.
class DorvaneClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("lan.dorvane.debug=false"));
        ASSERT_TRUE(server.listen());
        // Reconnecting is quick, while the heartbeat and the request limit are long enough to stay
        // out of a test that does not shorten them. Changes must come before start(), which hands
        // the values to the client.
        timings.reconnectMs = 50;
        timings.heartbeatMs = 60000;
        timings.requestTimeoutMs = 30000;
    }

    void TearDown() override
    {
        // Released first, so that the client adds nothing more to the queue that is emptied next.
        api.Release();
        // Deliver what is still queued so that every copy is freed by its slot.
        QCoreApplication::processEvents();
        QLoggingCategory::setFilterRules(QString());
    }

    // Starts the client the way its owners do: log in on every connect.
    void start()
    {
        auto *spi = new MyDorvaneMDSpi;
        // ctx as context brings the slots to the test's own thread, so events and counters need no
        // lock. They change only while the test runs events, for instance inside waitFor.
        QObject::connect(spi, &MyDorvaneMDSpi::signalOnConnected, &ctx, [this] {
            ++connects;
            DorvaneReqUserLoginField login;
            std::memset(&login, 0, sizeof login);
            // Login ids count up from 1, and 0 is recorded when the client accepts the request.
            // The tests give their own requests larger ids where the two could be confused.
            loginResults.push_back(api.ReqUserLogin(&login, nextId++));
        });
        QObject::connect(spi, &MyDorvaneMDSpi::signalOnDisconnected, &ctx, [this] {
            ++disconnects;
            events.push_back(event("disconnect"));
        });
        QObject::connect(spi, &MyDorvaneMDSpi::signalOnRspUserLogin, &ctx, [this](int err, QString, uint id) {
            events.push_back(event("login", id, err));
        });
        QObject::connect(spi, &MyDorvaneMDSpi::signalOnRspSubscribeMarketData, &ctx,
                         [this](DorvaneSpecificInstrumentField *p, int err, QString, uint id) {
                             Event e = event("sub", id, err);
                             e.hasRecord = p != nullptr;
                             // The exchange character is appended to the code, so 600000 on
                             // exchange '1' reads 6000001.
                             if (p)
                                 e.instrument = p->InstrumentID + std::string(1, p->ExchangeID);
                             events.push_back(e);
                             // The slot owns the record. This one is flat and a plain delete will
                             // do; K-line and timeline answers hold further records and go through
                             // freeDorvaneRecord.
                             delete p;
                         });
        QObject::connect(spi, &MyDorvaneMDSpi::signalOnRspQryKData, &ctx,
                         [this](DorvaneRspQryKDataField *p, int err, QString, uint id, bool last) {
                             Event e = event("kdata", id, err, last, p != nullptr);
                             if (p) {
                                 e.count = p->FieldCount;
                                 e.instrument = p->InstrumentID;
                                 // The days are copied out here because the bars are freed with
                                 // the record at the end of the slot.
                                 for (int i = 0; i < p->FieldCount; ++i)
                                     bars.push_back(p->Fields[i]->tradingDay);
                             }
                             events.push_back(e);
                             LOZ_SC_Space::freeDorvaneRecord(p);
                         });
        QObject::connect(spi, &MyDorvaneMDSpi::signalOnRspQryTimeLine, &ctx,
                         [this](DorvaneRspQryTimeLineField *p, int err, QString, uint id, bool last) {
                             Event e = event("timeline", id, err, last, p != nullptr);
                             if (p)
                                 e.count = p->FieldCount;
                             events.push_back(e);
                             LOZ_SC_Space::freeDorvaneRecord(p);
                         });
        QObject::connect(spi, &MyDorvaneMDSpi::signalOnRtnDepthMarket, &ctx, [this](DorvaneDepthMarketField *p) {
            Event e = event("depth");
            e.hasRecord = p != nullptr;
            if (p)
                e.instrument = p->SecurityID;
            events.push_back(e);
            delete p;
        });
        // Address, timings, clock and receiver are all set before Init(), which starts the worker.
        api.SetServerAddress(QStringLiteral("127.0.0.1"), server.port());
        api.SetTimings(timings);
        // The client reads its time from clockNow, so a hold-back of many seconds passes by adding
        // to a number instead of waiting.
        api.SetClock([this] { return clockNow; });
        api.RegisterSpi(spi);
        api.Init();
    }

    int countOf(const std::string &kind) const
    {
        int n = 0;
        for (const Event &e : events)
            n += e.kind == kind ? 1 : 0;
        return n;
    }

    // Satisfied by n or more packets. Heartbeats are counted apart by the server and do not add to
    // received().
    bool waitForReceived(int n, int ms = 5000)
    {
        return lantest::waitFor([&] { return server.received().size() >= n; }, ms);
    }

    // Nothing more arrives within a short while.
    bool staysAt(int n)
    {
        // The condition is never true, so this is a pause of 150 ms during which events are still
        // delivered; a packet too many would arrive in it.
        lantest::waitFor([] { return false; }, 150);
        return server.received().size() == n;
    }

    // Members are destroyed in reverse order, so the client goes before ctx and the server it
    // talks to.
    dorvanetest::Server server;
    DorvaneTimings timings;
    QObject ctx;
    DorvaneMDApi api;
    std::vector<Event> events;
    std::vector<std::string> bars;
    std::vector<int> loginResults;
    int connects = 0;
    int disconnects = 0;
    uint nextId = 1;
    int64_t clockNow = 1767225600;
};

} // namespace

TEST_F(DorvaneClientTest, LoginAndSubscriptionPacketsOnTheWire)
{
    start();
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1; }));
    EXPECT_EQ(loginResults, std::vector<int>{0});
    DorvaneSpecificInstrumentField sub = instrument("600000", '1');
    // The four bytes of this id all differ, so the packet shows their order: 01 02 03 04, the
    // highest first.
    EXPECT_EQ(api.SubscribeMarketData(&sub, 0x01020304), 0);
    ASSERT_TRUE(waitForReceived(2));

    const QByteArray login = server.received()[0].raw;
    // The bytes 00 1a are 26, the length of what follows the first four bytes: 30 in all. The 00
    // 04 further on is the length of the content behind the request id, and 00 00 00 01 is that
    // id.
    EXPECT_EQ(login.toHex(' ').toStdString(),
              "04 00 00 1a 01 00 0e 4c 00 00 00 00 30 00 00 00 00 00 00 01 00 04 00 00 00 01 10 02 00 00");
    const QByteArray s = server.received()[1].raw;
    // The same sum again: 00 25 is 37, and 4 more give 41. The content length 00 0f is 15, made of
    // the field head 24 41 00 0b and the 11 bytes it announces.
    ASSERT_EQ(s.size(), 41);
    EXPECT_EQ(s.left(30).toHex(' ').toStdString(),
              "04 00 00 25 01 00 0e 4c 00 00 00 00 44 01 00 00 00 00 00 01 00 0f 01 02 03 04 24 41 00 0b");
    // The 11 bytes are two that are skipped here and the nine characters of the code. Exchange '1'
    // goes out as .SH and comes back as '1' in the answer.
    EXPECT_EQ(s.mid(32).toStdString(), "600000.SH");
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("sub") == 1; }));
    EXPECT_EQ(events.back().instrument, "6000001");
}

TEST_F(DorvaneClientTest, OneRequestInFlightInIssueOrder)
{
    // With automatic answers off the test decides when a request is finished, so it can look at
    // the queue in between.
    server.autoAnswer = false;
    start();
    ASSERT_TRUE(waitForReceived(1));
    // Issued before the login answer: kept behind the login, not dropped.
    DorvaneSpecificInstrumentField sub = instrument("600000", '1');
    // 0 says that the request was accepted into the queue, not that it was sent: the server still
    // has just the login.
    EXPECT_EQ(api.SubscribeMarketData(&sub, 10), 0);
    DorvaneReqQryKDataByCountField kq = byCount("600000", -5);
    EXPECT_EQ(api.ReqQryKDataByCount(&kq, 11), 0);
    DorvaneReqQryTimeLineField tq = timeline("000001");
    EXPECT_EQ(api.ReqQryTimeLine(&tq, 12), 0);
    EXPECT_TRUE(staysAt(1));

    // The login's answer releases one request, id 10; 11 and 12 go on waiting.
    server.answer(server.received()[0]);
    ASSERT_TRUE(waitForReceived(2));
    EXPECT_EQ(server.received()[1].requestId, 10u);
    EXPECT_TRUE(staysAt(2));

    // An answer to another id and a depth push leave the head where it is,
    // and the head is not written again.
    server.send(dorvanetest::instrumentAnswer(TidRspSubscribe, 99, "600001.SH"));
    server.send(dorvanetest::depthPush("00001.HK", "长和", 40.5));
    // The answer to id 99 is still reported, so one sub event is here before request 10 has its
    // own answer. It just does not move the queue.
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("depth") == 1 && countOf("sub") == 1; }));
    EXPECT_TRUE(staysAt(2));

    server.answer(server.received()[1]);
    ASSERT_TRUE(waitForReceived(3));
    EXPECT_EQ(server.received()[2].transactionId, uint32_t(TidReqQryKDataByCount));

    // A K-line answer in three packets: the next request waits for the last.
    const char chains[] = {'F', 'C', 'L'};
    // The three letters mark the packet's place in the answer: F and C are reported with last
    // false, and L with last true.
    for (int i = 0; i < 3; ++i) {
        server.send(dorvanetest::kdataAnswer(11, "600000.SH", 12, {{"2026010" + std::to_string(i + 1), i, 1.0}},
                                             chains[i]));
        // After the first two packets the server must still have three requests; the third packet
        // releases the timeline query at once, so the count is not checked then.
        if (i < 2) {
            ASSERT_TRUE(lantest::waitFor([&] { return countOf("kdata") == i + 1; }));
            EXPECT_EQ(server.received().size(), 3);
        }
    }
    ASSERT_TRUE(waitForReceived(4));
    EXPECT_EQ(server.received()[3].requestId, 12u);
    std::vector<bool> lasts;
    for (const Event &e : events)
        if (e.kind == "kdata")
            lasts.push_back(e.last);
    EXPECT_EQ(lasts, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(bars, (std::vector<std::string>{"20260101", "20260102", "20260103"}));

    server.answer(server.received()[3]);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("timeline") == 1; }));
    EXPECT_EQ(events.back().count, 3);
    EXPECT_TRUE(events.back().last);
    // No reconnection took place along the way, which could have hidden a mistake in the queue.
    for (int i = 0; i < server.received().size(); ++i)
        EXPECT_EQ(server.received()[i].connection, 1);
}

TEST_F(DorvaneClientTest, RefusedLoginFailsWhatWaitsBehindItWithItsError)
{
    server.autoAnswer = false;
    start();
    ASSERT_TRUE(waitForReceived(1));
    DorvaneSpecificInstrumentField sub = instrument("000001", '2');
    EXPECT_EQ(api.SubscribeMarketData(&sub, 20), 0);
    DorvaneReqQryKDataByCountField kq = byCount("000001", -3);
    EXPECT_EQ(api.ReqQryKDataByCount(&kq, 21), 0);
    EXPECT_TRUE(staysAt(1));
    // Error 13 must turn up in the login and in both waiting requests, neither of which was
    // written.
    server.send(dorvanetest::loginAnswer(server.received()[0].requestId, 13, "refused"));
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1 && countOf("sub") == 1 && countOf("kdata") == 1; }));
    // The login's answer first, then each waiting request ends once with
    // the login's error; nothing goes to a service that refused the session.
    std::vector<std::string> order;
    for (const Event &e : events) {
        order.push_back(e.kind + std::to_string(e.requestId));
        EXPECT_EQ(e.errorId, 13) << e.kind;
        EXPECT_FALSE(e.hasRecord) << e.kind;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"login1", "sub20", "kdata21"}));
    // A query that fails is also marked last, so a caller that gathers packets knows it has ended.
    EXPECT_TRUE(events.back().last);
    EXPECT_TRUE(staysAt(1));
}

TEST_F(DorvaneClientTest, LateAnswerOfATimedOutRequestIsDropped)
{
    timings.requestTimeoutMs = 200;
    server.autoAnswer = false;
    start();
    ASSERT_TRUE(waitForReceived(1));
    server.answer(server.received()[0]);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1; }));
    DorvaneSpecificInstrumentField a = instrument("600000", '1');
    ASSERT_EQ(api.SubscribeMarketData(&a, 70), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("sub") == 1; }));
    EXPECT_EQ(events.back().errorId, DorvaneErrorTimeout);
    {
        DebugLines lines;
        // Received packet 0 is the login and packet 1 is request 70, which has already ended with
        // the time-out; this is its real answer, too late.
        server.answer(server.received()[1]);
        // A later request still gets its own answer; the late one is dropped.
        DorvaneSpecificInstrumentField b = instrument("600036", '1');
        ASSERT_EQ(api.SubscribeMarketData(&b, 71), 0);
        ASSERT_TRUE(waitForReceived(3));
        server.answer(server.received()[2]);
        ASSERT_TRUE(lantest::waitFor([&] { return countOf("sub") == 2; }));
        // Gives a wrongly reported late answer time to appear before the events are counted.
        lantest::waitFor([] { return false; }, 100);
    }
    std::vector<std::pair<uint, int>> subs;
    for (const Event &e : events)
        if (e.kind == "sub")
            subs.emplace_back(e.requestId, e.errorId);
    // Each request ends exactly once: 70 with the time-out and 71 with success.
    EXPECT_EQ(subs, (std::vector<std::pair<uint, int>>{{70, DorvaneErrorTimeout}, {71, 0}}));
}

TEST_F(DorvaneClientTest, RequestMadeWhileDownGoesOutAfterTheNextLoginOrTimesOut)
{
    timings.requestTimeoutMs = 400;
    start();
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1; }));
    // The client keeps the address it got in start(), so the service has to come back on the same
    // port.
    const quint16 port = server.port();
    // Listening stops before the connection is dropped; the other way round the client could be
    // back within its 50 ms.
    server.stopListening();
    server.dropClient();
    ASSERT_TRUE(lantest::waitFor([&] { return disconnects == 1; }));

    // Waits for the session; with no service in time it ends with the time-out.
    DorvaneSpecificInstrumentField lost = instrument("600000", '1');
    // Accepted although there is no connection. The limit of 400 ms runs while the request waits,
    // so it ends without having been written.
    EXPECT_EQ(api.SubscribeMarketData(&lost, 80), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("sub") == 1; }, 3000));
    EXPECT_EQ(events.back().requestId, 80u);
    EXPECT_EQ(events.back().errorId, DorvaneErrorTimeout);

    // Made while down, sent after the reconnection's login, never before it.
    DorvaneSpecificInstrumentField waiting = instrument("600036", '1');
    EXPECT_EQ(api.SubscribeMarketData(&waiting, 81), 0);
    ASSERT_TRUE(server.listen(port));
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("sub") == 2; }, 3000));
    const Event sub = events.back();
    EXPECT_EQ(sub.requestId, 81u);
    EXPECT_EQ(sub.errorId, 0);
    EXPECT_TRUE(sub.hasRecord);
    // The last two packets are compared: the new login and, right behind it, request 81, both
    // after the drop. The lost request 80 is not among them.
    const int n = server.received().size();
    ASSERT_GE(n, 2);
    EXPECT_EQ(server.received()[n - 2].transactionId, uint32_t(TidReqUserLogin));
    EXPECT_EQ(server.received()[n - 1].requestId, 81u);
    EXPECT_EQ(server.received()[n - 1].connection, 2);
}

TEST_F(DorvaneClientTest, RepeatedByCountQueryIsHeldBackOnlyOnceSent)
{
    DorvaneReqQryKDataByCountField q = byCount("600000", -6);
    EXPECT_EQ(api.ReqQryKDataByCount(&q, 1), -1); // no worker yet
    start();
    // A null query is refused with -1 as well, though the worker is running by now.
    EXPECT_EQ(api.ReqQryKDataByCount(nullptr, 1), -1);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1; }));
    // The refusals before the connection did not start a hold-back.
    EXPECT_EQ(api.ReqQryKDataByCount(&q, 2), 0);
    // The repeat is refused here and again 30 later, but accepted at 31, so the hold-back lasts
    // for a difference up to 30. A refusal does not restart it: counted from the one at 30, the
    // query at 31 would still be held back.
    EXPECT_EQ(api.ReqQryKDataByCount(&q, 3), -1);
    clockNow += 30;
    EXPECT_EQ(api.ReqQryKDataByCount(&q, 4), -1);
    clockNow += 1;
    EXPECT_EQ(api.ReqQryKDataByCount(&q, 5), 0);
    // Another count makes another query, so it passes without moving the clock.
    DorvaneReqQryKDataByCountField other = byCount("600000", -5);
    EXPECT_EQ(api.ReqQryKDataByCount(&other, 6), 0);
    // Three queries went out, ids 2, 5 and 6; the refused ones never reach the service.
    ASSERT_TRUE(lantest::waitFor([&] { return server.countOf(TidReqQryKDataByCount) == 3; }));
    EXPECT_TRUE(staysAt(server.received().size()));
    EXPECT_EQ(server.countOf(TidReqQryKDataByCount), 3);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("kdata") == 3; }));
}

TEST_F(DorvaneClientTest, HeldBackQueryWritesTheTimeAndItsKey)
{
    start();
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1; }));
    // The key joins code, exchange, type and count with underscores, and the count keeps its sign.
    struct Case { const char *code; char exchange; char ktype; int count; const char *key; };
    const Case cases[] = {
        {"600000", '1', '3', -5, "600000_1_3_-5"},
        {"00001", '3', '0', 120, "00001_3_0_120"},
        {"60%2", '2', '5', -1, "60%2_2_5_-1"}, // markers in the code are text
    };
    uint id = 100;
    for (const Case &c : cases) {
        DorvaneReqQryKDataByCountField q = byCount(c.code, c.count);
        q.ExchangeID = c.exchange;
        q.KType = c.ktype;
        ASSERT_EQ(api.ReqQryKDataByCount(&q, id++), 0) << c.key;
        // The refusal should report the 7 added here. The next case has another key, so it is
        // accepted although just 7 have passed since the one before.
        clockNow += 7;
        {
            // Opened after the accepted query, so the refused call alone can add lines. It refuses
            // on the calling thread, whose lines take() returns.
            DebugLines lines;
            EXPECT_EQ(api.ReqQryKDataByCount(&q, id++), -1) << c.key;
            EXPECT_EQ(lines.take(), (std::vector<std::string>{"timediff = 7", std::string("strContent = ") + c.key}));
        }
    }
}

TEST_F(DorvaneClientTest, HeadTimeOutCountsFromTheLatestPacketOfItsAnswer)
{
    timings.requestTimeoutMs = 500;
    server.autoAnswer = false;
    start();
    ASSERT_TRUE(waitForReceived(1));
    server.answer(server.received()[0]);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1; }));

    DorvaneReqQryKDataByCountField q = byCount("600000", -9);
    ASSERT_EQ(api.ReqQryKDataByCount(&q, 60), 0);
    ASSERT_TRUE(waitForReceived(2));
    // Three packets 300 ms apart: the whole answer takes longer than the
    // time-out, no gap does.
    const char chains[] = {'F', 'C', 'L'};
    // The packets leave at about 0, 300 and 600 ms. Counted from the sending of the query, the
    // limit of 500 would strike before the third; counted from the latest packet it never gets
    // beyond about 300.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            lantest::waitFor([] { return false; }, 300);
        server.send(dorvanetest::kdataAnswer(60, "600000.SH", 12, dorvanetest::makeBars(i + 1, 1), chains[i]));
        ASSERT_TRUE(lantest::waitFor([&] { return countOf("kdata") == i + 1; }));
    }
    std::vector<std::pair<int, bool>> got;
    for (const Event &e : events)
        if (e.kind == "kdata")
            got.emplace_back(e.errorId, e.last);
    EXPECT_EQ(got, (std::vector<std::pair<int, bool>>{{0, false}, {0, false}, {0, true}}));
}

TEST_F(DorvaneClientTest, HeartbeatWhileConnectedAndReconnectWithACleanQueue)
{
    // Short enough for three beats to arrive within the wait below, while no request is pending.
    timings.heartbeatMs = 100;
    server.autoAnswer = false;
    start();
    ASSERT_TRUE(waitForReceived(1));
    server.answer(server.received()[0]);
    ASSERT_TRUE(lantest::waitFor([&] { return server.heartbeats() >= 3; }, 3000));

    // One request in flight and one queued when the connection drops.
    DorvaneSpecificInstrumentField a = instrument("600000", '1');
    DorvaneSpecificInstrumentField b = instrument("600036", '1');
    EXPECT_EQ(api.SubscribeMarketData(&a, 30), 0);
    EXPECT_EQ(api.SubscribeMarketData(&b, 31), 0);
    // The server has the login and request 30; request 31 waits behind it. The drop thus meets one
    // of each kind.
    ASSERT_TRUE(waitForReceived(2));
    server.dropClient();

    // Reconnected at once; the login goes out first and nothing of the old
    // connection follows it.
    ASSERT_TRUE(lantest::waitFor([&] { return server.connections() == 2 && server.received().size() == 3; }));
    EXPECT_EQ(disconnects, 1);
    // The disconnection is reported first; then both requests of the old
    // connection end with an error instead of silence.
    ASSERT_EQ(countOf("sub"), 2);
    std::vector<std::string> order;
    for (const Event &e : events) {
        if (e.kind == "sub") {
            EXPECT_EQ(e.errorId, DorvaneErrorDisconnected);
            EXPECT_FALSE(e.hasRecord);
        }
        if (e.kind == "sub" || e.kind == "disconnect")
            order.push_back(e.kind + std::to_string(e.requestId));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"disconnect0", "sub30", "sub31"}));
    EXPECT_EQ(server.received()[2].transactionId, uint32_t(TidReqUserLogin));
    EXPECT_EQ(server.received()[2].connection, 2);
    server.answer(server.received()[2]);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 2; }));
    // With the second login answered the queue would send whatever was left, so silence here
    // proves that 30 and 31 are gone.
    EXPECT_TRUE(staysAt(3));

    // While the service is away the client keeps trying.
    const quint16 port = server.port();
    server.stopListening();
    server.dropClient();
    ASSERT_TRUE(lantest::waitFor([&] { return disconnects == 2; }));
    // Covers several reconnect attempts and heartbeat intervals without a service.
    lantest::waitFor([] { return false; }, 300);
    const int beats = server.heartbeats();
    ASSERT_TRUE(server.listen(port));
    // The service sees the connection before the client's queued report of
    // it reaches this thread.
    ASSERT_TRUE(lantest::waitFor([&] { return server.connections() == 3 && connects == 3; }, 2000));
    // Beats that fell due while the service was away are not saved up and sent over the new
    // connection.
    EXPECT_EQ(server.heartbeats(), beats);
}

TEST_F(DorvaneClientTest, AnswersNearTheLargestPacketSizeArriveWhole)
{
    // Bars enough for a packet of about 60 KB; two of them back to back.
    int perPacket = 100;
    // Grows the answer by 50 bars at a time until it has at least 60 * 1024 = 61440 bytes. The
    // assertion after the loop makes sure that the last step did not pass the largest packet size.
    while (dorvanetest::kdataAnswer(1, "600000.SH", 12, dorvanetest::makeBars(perPacket + 1, perPacket), 'L')
               .size() < 60 * 1024)
        perPacket += 50;
    ASSERT_LE(dorvanetest::kdataAnswer(1, "600000.SH", 12, dorvanetest::makeBars(perPacket + 1, perPacket), 'L')
                  .size(),
              size_t(MaxPacketSize));
    // The server splits its answer by these two settings: two packets, F and L, with perPacket
    // bars each, hence 2 * perPacket bars in the end.
    server.barsPerPacket = perPacket;
    server.chains = "FL";
    start();
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1; }));
    DorvaneReqQryKDataByCountField q = byCount("600000", -3000);
    ASSERT_EQ(api.ReqQryKDataByCount(&q, 50), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("kdata") == 2; }));
    for (const Event &e : events) {
        if (e.kind == "kdata") {
            EXPECT_EQ(e.count, perPacket);
            EXPECT_EQ(e.instrument, "600000");
        }
    }
    EXPECT_EQ(int(bars.size()), 2 * perPacket);
    // A wrong packet border would have cost the connection, so none may have been lost.
    EXPECT_EQ(disconnects, 0);
    // The stream is still in step.
    DorvaneSpecificInstrumentField sub = instrument("600000", '1');
    EXPECT_EQ(api.SubscribeMarketData(&sub, 51), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("sub") == 1; }));
}

TEST_F(DorvaneClientTest, FaultsSentByTheService)
{
    start();
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1; }));

    // Packets the client drops on their own, and a good push behind them.
    std::string bad;
    std::string wrongType = dorvanetest::depthPush("600000.SH", "x", 1);
    // The packets of this service start with 0x04, as in the login above; 0x07 makes the type
    // wrong but leaves the length right, so the packet can be skipped.
    wrongType[0] = 0x07;
    bad += wrongType;
    // Four zero bytes are a packet head with length 0 and nothing behind it.
    bad += std::string(4, '\0');
    std::string unknown;
    // Well formed, but with a transaction id the client does not know.
    appendPacket(unknown, 0x9999, 0, 'L', {{FidDepthMarketData, "zz"}});
    bad += unknown;
    std::string overrun = dorvanetest::depthPush("600001.SH", "y", 2);
    // Raises the high byte of the first field's length, so the field claims at least 0x7f00 =
    // 32512 bytes, far more than the packet holds.
    overrun[HeaderSize + 2] = char(0x7f);
    bad += overrun;
    // Everything goes out in one piece, so the client has to find the border of each bad packet to
    // reach the good push. That push alone is reported, as 600002 without its suffix.
    server.send(bad + dorvanetest::depthPush("600002.SH", "z", 3));
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("depth") == 1; }));
    EXPECT_EQ(events.back().instrument, "600002");
    EXPECT_EQ(disconnects, 0);

    // A packet of the service's type shorter than a header cannot be framed
    // past: the client reconnects and logs in again.
    server.send(std::string("\x04\x00\x00\x02\x00\x00", 6) + dorvanetest::depthPush("600003.SH", "w", 4));
    ASSERT_TRUE(lantest::waitFor([&] { return disconnects == 1 && countOf("login") == 2; }));
    // The push for 600003 came in the same piece behind the short packet and is lost with the old
    // connection.
    EXPECT_EQ(countOf("depth"), 1);
    EXPECT_EQ(server.connections(), 2);
}

TEST_F(DorvaneClientTest, UnansweredHeadTimesOutAndTheQueueMovesOn)
{
    timings.requestTimeoutMs = 200;
    server.autoAnswer = false;
    start();
    ASSERT_TRUE(waitForReceived(1));
    server.answer(server.received()[0]);
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("login") == 1; }));

    DorvaneSpecificInstrumentField a = instrument("600000", '1');
    DorvaneReqQryKDataByCountField q = byCount("600000", -6);
    EXPECT_EQ(api.SubscribeMarketData(&a, 40), 0);
    EXPECT_EQ(api.ReqQryKDataByCount(&q, 41), 0);
    // Only request 40 is out at this point; 41 follows once 40 has timed out.
    ASSERT_TRUE(waitForReceived(2));
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("sub") == 1; }));
    const Event sub = events.back();
    EXPECT_EQ(sub.requestId, 40u);
    EXPECT_EQ(sub.errorId, DorvaneErrorTimeout);
    EXPECT_FALSE(sub.hasRecord);
    ASSERT_TRUE(waitForReceived(3));
    EXPECT_EQ(server.received()[2].requestId, 41u);
    // Request 41 then runs into the limit as well, and ends as a failed query marked last.
    ASSERT_TRUE(lantest::waitFor([&] { return countOf("kdata") == 1; }));
    EXPECT_TRUE(events.back().last);
    EXPECT_EQ(events.back().errorId, DorvaneErrorTimeout);
    // Login, 40 and 41 were written once each: a request that times out is not repeated.
    EXPECT_EQ(server.received().size(), 3);
}

TEST(DorvaneClient, WithoutAWorkerNothingStarts)
{
    DorvaneMDApi api;
    // Neither an address nor a receiver is set, so Init() starts no worker. Requests are then
    // refused with -1, and Release() has to manage without one.
    api.Init();
    DorvaneSpecificInstrumentField sub = instrument("600000", '1');
    EXPECT_EQ(api.SubscribeMarketData(&sub, 1), -1);
    DorvaneReqUserLoginField login{};
    EXPECT_EQ(api.ReqUserLogin(&login, 2), -1);
    api.Release();
}
