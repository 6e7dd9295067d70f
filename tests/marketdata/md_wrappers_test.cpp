// The level-1 and enhanced wrappers: exact arguments against recording
// libraries, and subscription and pushes through the simulated libraries,
// delivered on the GUI thread.
#include "md_support.h"

#include "marketdata/KplXUserEMdApi.h"
#include "marketdata/KplXUserMDApi.h"

#include "KplSimControl.h"
#include "MdVaControl.h"

#include <QThread>

using namespace LOZ_SC_Space;
using namespace MIRULEV1API;
using VAEMDAPI::VaEMdApi;
using VAEMDAPI::VaEnhancedMarketDataField;

namespace {

// ---------------------------------------------------------------- recording level-1 library

struct Lev1Call
{
    // Not explicit, so a braced list such as {"Init"} becomes a record. The defaults mark what a
    // call does not carry: request id -1, no text, a zero character, count 0. The password comes
    // last because only the login passes one.
    Lev1Call(std::string op, int requestId = -1, std::string text = std::string(), char extra = 0, int count = 0,
             std::string password = std::string())
        : op(std::move(op)), requestId(requestId), text(std::move(text)), extra(extra), count(count),
          password(std::move(password))
    {
    }
    std::string op;
    int requestId;
    std::string text;   // user id, security id or front
    char extra;         // login mode or exchange
    int count;
    std::string password;
};

// Takes no lock, unlike FakeVaApi, so the calls and the checks on them must stay on one thread.
class FakeLev1 : public CMIRUMkplXMdApi
{
public:
    std::vector<Lev1Call> calls;
    // Returned by every request that goes through add(). Set it to -1 to drive the failure paths;
    // registration and Init are recorded but return nothing.
    int result = 0;
    bool released = false;
    CMIRUMkplXMdSpi *spi = nullptr;

    // Sets a flag and deletes nothing: the object is a member of the fixture and is read after the
    // wrapper has released it.
    void Release() override { released = true; }
    void Init(const char *) override { calls.push_back({"Init"}); }
    const char *GetTradingDay() override { return ""; }
    void RegisterFront(const char *f) override { calls.push_back({"RegisterFront", -1, f}); }
    void RegisterSpi(CMIRUMkplXMdSpi *s) override
    {
        spi = s;
        calls.push_back({"RegisterSpi"});
    }
    int ReqGetConnectionInfo(int id) override { return add({"ConnectionInfo", id}); }
    int ReqUserLogin(CMIRUMkplReqUserLoginField *r, int id) override
    {
        // User id and password are copied into strings here, so the checks do not depend on how
        // long the wrapper keeps its request record.
        return add({"Login", id, r->UserID, r->LoginMode, 0, r->Password});
    }
    int ReqUserLogout(CMIRUMkplUserLogoutField *r, int id) override { return add({"Logout", id, r->UserID}); }
    // Shared by all list calls: the first id, the exchange and the count are kept, which is enough
    // as the wrapper methods tested here take one code each. n must be at least 1.
    int list(const char *op, char *ids[], int n, char ex) { return add({op, -1, ids[0], ex, n}); }
    int SubscribeMarketData(char *ids[], int n, char ex) override { return list("Sub", ids, n, ex); }
    int UnSubscribeMarketData(char *ids[], int n, char ex) override { return list("Unsub", ids, n, ex); }
    int SubscribePHMarketData(char *ids[], int n, char ex) override { return list("SubPH", ids, n, ex); }
    int UnSubscribePHMarketData(char *ids[], int n, char ex) override { return list("UnsubPH", ids, n, ex); }
    int SubscribeSimplifyMarketData(char *ids[], int n, char ex) override { return list("SubSimp", ids, n, ex); }
    int UnSubscribeSimplifyMarketData(char *ids[], int n, char ex) override { return list("UnsubSimp", ids, n, ex); }
    int SubscribeIOPV(char *ids[], int n, char ex) override { return list("SubIOPV", ids, n, ex); }
    int UnSubscribeIOPV(char *ids[], int n, char ex) override { return list("UnsubIOPV", ids, n, ex); }
    int ReqInquiryMarketDataMirror(CMIRUMkplInquiryMarketDataField *r, int id) override
    {
        return add({"Mirror", id, r->SecurityID, r->ExchangeID});
    }
    int SubscribeSPMarketData(char *ids[], int n, char ex) override { return list("SubSP", ids, n, ex); }
    int UnSubscribeSPMarketData(char *ids[], int n, char ex) override { return list("UnsubSP", ids, n, ex); }

private:
    int add(const Lev1Call &c)
    {
        calls.push_back(c);
        return result;
    }
};

// The factory takes no arguments and cannot see the fixture, so SetUp() leaves the address of the
// fixture's library here.
FakeLev1 *gFakeLev1 = nullptr;
CMIRUMkplXMdApi *makeFakeLev1() { return gFakeLev1; }

class Level1WrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer is set before the factory is installed, so a wrapper created from then on
        // gets this test's library.
        gFakeLev1 = &fake;
        KplXUserMDApi::setVendorFactory(&makeFakeLev1);
        // Longer than the front buffer on purpose, so that the first test can see where the
        // address is cut.
        store.setNode("md", QString(250, QLatin1Char('a')));
    }
    void TearDown() override
    {
        // Both settings outlive the wrapper, so they are put back here: the factory is not left
        // pointing at this fixture's library, and a test that stopped halfway does not leave the
        // closing state on.
        KplXUserMDApi::setVendorFactory(nullptr);
        log.wm()->setReadyToQuit(false);
    }

    // Declared first, so it is built before the store and destroyed after it; the fresh
    // WindowManager is in place for the whole life of the other members.
    mdtest::LogCapture log;
    FakeLev1 fake;
    mdtest::Store store;
};

} // namespace

TEST_F(Level1WrapperTest, InitRegistersInOrderAndRequestsCarryTheirFields)
{
    KplXUserMDApi api(&store);
    // This refused login must not reach the library either: the first recorded call checked below
    // is "RegisterSpi", not "Login".
    EXPECT_EQ(api.reqUserLogin(QStringLiteral("u"), QStringLiteral("p")), -999);   // before init
    // Raised by hand so that the check after init() can show that init() clears it.
    store.setIsChangeMDAddress(true);
    api.init();
    ASSERT_GE(fake.calls.size(), 3u);
    EXPECT_EQ(fake.calls[0].op, "RegisterSpi");
    EXPECT_EQ(fake.spi, static_cast<CMIRUMkplXMdSpi *>(api.getSpi()));
    EXPECT_EQ(fake.calls[1].op, "RegisterFront");
    EXPECT_EQ(fake.calls[1].text, std::string(199, 'a'));   // cut to the buffer
    EXPECT_EQ(fake.calls[2].op, "Init");
    EXPECT_FALSE(store.getIsChangeMDAddress());
    // Dropping the start-up calls lets the next checks count from zero.
    fake.calls.clear();

    // The login has to take the next number of the store's request counter: with 7 before it, the
    // library must see 8.
    const int before = store.GetCurReqID();
    EXPECT_EQ(api.reqUserLogin(QString(25, QLatin1Char('u')), QStringLiteral("secret")), 0);
    ASSERT_EQ(fake.calls.size(), 1u);
    // 25 characters go in and 20 arrive, so an overlong user id is cut, not refused.
    EXPECT_EQ(fake.calls[0].text, std::string(20, 'u'));
    EXPECT_EQ(fake.calls[0].extra, '0');
    EXPECT_EQ(fake.calls[0].password, "");   // the level-1 login carries none
    EXPECT_EQ(fake.calls[0].requestId, before + 1);

    EXPECT_EQ(api.reqInquiryMarketDataMirror(QString(35, QLatin1Char('9')), '2'), 0);
    // Same rule for the security code: 35 characters in, 30 out.
    EXPECT_EQ(fake.calls.back().text, std::string(30, '9'));
    EXPECT_EQ(fake.calls.back().extra, '2');

    // Pairs a wrapper method with the library operation it must end in, which catches a method
    // wired to its neighbour's call.
    struct Case
    {
        std::function<int()> call;
        const char *op;
    };
    const Case cases[] = {
        {[&] { return api.subscribeMarketData(QStringLiteral("600100"), '1'); }, "Sub"},
        {[&] { return api.unsubscribeMarketData(QStringLiteral("600100"), '1'); }, "Unsub"},
        {[&] { return api.subscribeSimplifyMarketData(QStringLiteral("600100"), '1'); }, "SubSimp"},
        {[&] { return api.unsubscribeSimplifyMarketData(QStringLiteral("600100"), '1'); }, "UnsubSimp"},
        {[&] { return api.subscribeMarketDataPH(QStringLiteral("600100"), '1'); }, "SubPH"},
        {[&] { return api.subscribeSPMarketData(QStringLiteral("600100"), '1'); }, "SubSP"},
        {[&] { return api.unsubscribeSPMarketData(QStringLiteral("600100"), '1'); }, "UnsubSP"},
        {[&] { return api.subscribeIOPV(QStringLiteral("600100"), '1'); }, "SubIOPV"},
        {[&] { return api.unsubscribeIOPV(QStringLiteral("600100"), '1'); }, "UnsubIOPV"},
    };
    // Each row must return the library's 0 and leave its own record last in the list. The single
    // code travels as a list of one, hence the count 1. The operation name is printed with a
    // failure to tell the rows apart.
    for (const Case &c : cases) {
        EXPECT_EQ(c.call(), 0) << c.op;
        EXPECT_EQ(fake.calls.back().op, c.op);
        EXPECT_EQ(fake.calls.back().text, "600100") << c.op;
        EXPECT_EQ(fake.calls.back().count, 1) << c.op;
        EXPECT_EQ(fake.calls.back().extra, '1') << c.op;
    }
}

TEST_F(Level1WrapperTest, ClosingAndReleaseRefuseWithoutReachingTheLibrary)
{
    KplXUserMDApi api(&store);
    api.init();
    // Without this the calls made by init() would hide whether a refused request got through.
    fake.calls.clear();
    log.wm()->setReadyToQuit(true);
    EXPECT_EQ(api.subscribeMarketData(QStringLiteral("600100"), '1'), -999);
    EXPECT_EQ(api.reqGetConnectionInfo(), -999);
    EXPECT_TRUE(fake.calls.empty());
    // Taken back before release(), so the refusal after it can only come from the released state
    // and not from closing.
    log.wm()->setReadyToQuit(false);

    api.release();
    EXPECT_TRUE(fake.released);
    EXPECT_EQ(api.subscribeMarketData(QStringLiteral("600100"), '1'), -999);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(Level1WrapperTest, LogLinesFollowTheDetailedLogSetting)
{
    KplXUserMDApi api(&store);
    api.init();
    // Uses up the start-up line and whatever init() wrote, so the next lines() holds just the
    // three requests.
    log.lines();
    // With -1 each request can write two lines, one with the return value and one for the failure.
    fake.result = -1;
    api.reqUserLogin(QStringLiteral("s001"), QString());
    api.subscribeMarketData(QStringLiteral("600100"), '1');
    api.reqGetConnectionInfo();
    // Four lines from three requests: login and connection info write theirs in any case, while
    // the failed subscription between them leaves none as long as isLogDebugON is false.
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("请求MD账号登录:s001, ret:-1"), QStringLiteral("MD登录请求发送失败!"),
                                        QStringLiteral("xmd请求获取连接信息。ret:-1"),
                                        QStringLiteral("xmd请求获取连接信息失败!")}));
    log.wm()->isLogDebugON = true;
    api.subscribeMarketData(QStringLiteral("600100"), '1');
    log.wm()->isLogDebugON = false;
    // The same subscription now writes both its lines. Turning the setting off before reading
    // changes nothing, as the lines are already in the file.
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("订阅完整行情:600100, ret:-1"),
                                        QStringLiteral("订阅完整行情请求发送失败!")}));
}

TEST_F(Level1WrapperTest, CallbacksCopyWhatTheLibraryPassesAndDropEverythingWhileClosing)
{
    KplXUserMDSpi spi;
    // The callbacks below run on this thread, where a direct connection calls the lambdas at once;
    // that is why the test needs no waiting.
    QObject ctx;
    std::vector<std::tuple<bool, int, QString, bool>> logins;
    std::vector<std::pair<bool, int>> fronts;
    int quotes = 0;
    QObject::connect(&spi, qOverload<CMIRUMkplRspUserLoginField *, bool, int, QString>(&KplXUserMDSpi::signalRspMDUserLogin),
                     &ctx, [&](CMIRUMkplRspUserLoginField *f, bool ok, int err, QString msg) {
                         // The receiver owns the record it is sent and has to delete it. A failed
                         // login sends null, which delete accepts, so only the pointer test is
                         // kept for the checks.
                         logins.emplace_back(ok, err, msg, f != nullptr);
                         delete f;
                     });
    QObject::connect(&spi, &KplXUserMDSpi::signalFrontConn, &ctx, [&](bool c, int r) { fronts.emplace_back(c, r); });
    QObject::connect(&spi, &KplXUserMDSpi::signalOnRtnLev1MarketData, &ctx, [&](CMIRUMkplMarketDataField *f) {
        ++quotes;
        delete f;
    });

    CMIRUMkplRspUserLoginField rec{};
    CMIRUMkplRspInfoField ok{};
    CMIRUMkplRspInfoField bad{};
    bad.ErrorID = 3;
    std::strcpy(bad.ErrorMsg, "\xD3\xC3\xBB\xA7");   // GBK "用户"
    // A record with ErrorID 0 is the success case; the next call has no record but error 3, which
    // must be reported as a failure.
    spi.OnRspUserLogin(&rec, &ok, 1, true);
    spi.OnRspUserLogin(nullptr, &bad, 2, true);
    spi.OnRspUserLogin(nullptr, &ok, 3, true);   // no record, no error: nothing
    spi.OnFrontConnected();
    spi.OnFrontDisconnected(4097);
    CMIRUMkplMarketDataField q{};
    spi.OnRtnMarketData(&q);
    // A null quote must be dropped without a signal: of the three quote calls in this test only
    // the first may count.
    spi.OnRtnMarketData(nullptr);
    // From here both a quote and a disconnection are ignored. Reason 1 must show up neither in
    // fronts nor in the log.
    log.wm()->setReadyToQuit(true);
    spi.OnRtnMarketData(&q);
    spi.OnFrontDisconnected(1);
    log.wm()->setReadyToQuit(false);

    ASSERT_EQ(logins.size(), 2u);
    // On success the text is the adapter's own and the error is 0; on failure, checked next, the
    // library's GBK message arrives decoded along with its error number.
    EXPECT_EQ(logins[0], std::make_tuple(true, 0, QStringLiteral("行情登录成功"), true));
    EXPECT_EQ(logins[1], std::make_tuple(false, 3, QStringLiteral("用户"), false));
    // A connection has no reason of its own and is reported with -1.
    EXPECT_EQ(fronts, (std::vector<std::pair<bool, int>>{{true, -1}, {false, 4097}}));
    EXPECT_EQ(quotes, 1);
    // This is the first lines() call, so the start-up line is dropped. What remains shows that
    // logins and the connection write nothing here, and that the second disconnection was silent.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("行情服务已断开，nReason=4097")});
}

// ---------------------------------------------------------------- through the simulated libraries

namespace {

class SimulatedMarketDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so no test runs against
        // a simulator without its data. The message carries the loader's own error text.
        ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath(QStringLiteral("Platform/kpl"),
                                                                      QStringLiteral("mdva_broker.json")),
                                                 &error))
            << error.toStdString();
        kplmdva::MdVaControl::setReconnectInterval(50);
        kplmdva::MdVaControl::setPublishInterval(0);
        kplsim::Control::setQuoteInterval(0);
    }
    // Being a fixture member, it outlives the stores and wrappers that the tests create as locals.
    mdtest::LogCapture log;
};

} // namespace

TEST_F(SimulatedMarketDataTest, Level1LoginSubscriptionAndQuotesArriveOnTheGuiThread)
{
    mdtest::Store store;
    store.setNode("md", QStringLiteral("tcp://127.0.0.1:17101"));
    KplXUserMDApi api(&store);
    // Context of all connections below. It lives on the GUI thread, so signals raised on a library
    // thread are queued to it and the captured variables need no lock.
    QObject ctx;
    bool connected = false;
    bool loggedIn = false;
    std::vector<std::string> quoted;
    bool offThread = false;
    QObject::connect(api.getSpi(), &KplXUserMDSpi::signalFrontConn, &ctx, [&](bool c, int) { connected = c; });
    QObject::connect(api.getSpi(),
                     qOverload<CMIRUMkplRspUserLoginField *, bool, int, QString>(&KplXUserMDSpi::signalRspMDUserLogin),
                     &ctx, [&](CMIRUMkplRspUserLoginField *f, bool ok, int, QString) {
                         loggedIn = ok;
                         delete f;
                     });
    QObject::connect(api.getSpi(), &KplXUserMDSpi::signalOnRtnLev1MarketData, &ctx,
                     [&](CMIRUMkplMarketDataField *f) {
                         // Gathered with |= so that a single quote handled on another thread is
                         // remembered, however many correct ones follow.
                         offThread |= QThread::currentThread() != qApp->thread();
                         quoted.push_back(f->SecurityID);
                         delete f;
                     });
    // Called after the connections are made, so the first front signal cannot be missed. Each step
    // below then waits for the answer to the one before it.
    api.init();
    ASSERT_TRUE(lantest::waitFor([&] { return connected; }));
    // The wrapper does not pass the password on, as the test with the recording library shows, so
    // its text has no bearing on the result.
    EXPECT_EQ(api.reqUserLogin(QStringLiteral("s001"), QStringLiteral("ignored")), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return loggedIn; }));
    EXPECT_EQ(api.subscribeMarketData(QStringLiteral("600100"), '1'), 0);
    // Set after the subscription, so there is a price for 600100 to deliver; the first quote to
    // arrive must carry that code.
    kplsim::Control::setQuote("600100", '1', 12.50);
    ASSERT_TRUE(lantest::waitFor([&] { return !quoted.empty(); }));
    EXPECT_EQ(quoted.front(), "600100");
    EXPECT_FALSE(offThread);
}

TEST_F(SimulatedMarketDataTest, EnhancedWrappersConnectPerExchangeAndDeliverQuotes)
{
    mdtest::Store store;
    store.setNode("emdsh", QStringLiteral("tcp://127.0.0.1:17201"));
    store.setNode("emdsz", QStringLiteral("tcp://127.0.0.1:17202"));
    // The exchange is fixed when the wrapper is built, which is why its subscribe calls take only
    // a code.
    KplXUserEMdApi sh(&store, '1');
    KplXUserEMdApi sz(&store, '2');
    QObject ctx;
    QList<char> connected;
    std::vector<std::string> quoted;
    // Both wrappers feed the same two lists; the exchange character in each signal or record tells
    // them apart.
    for (KplXUserEMdApi *w : {&sh, &sz}) {
        QObject::connect(w->getSpi(), &KplXUserEMdSpi::signalOnFrontConnected, &ctx,
                         [&](char ex) { connected.append(ex); });
        QObject::connect(w->getSpi(), &KplXUserEMdSpi::signalOnRtnEnhancedMarketData, &ctx,
                         [&](VaEnhancedMarketDataField *f) {
                             // The exchange is a char and is appended as such: code "000100" on
                             // exchange '2' becomes "000100_2".
                             quoted.push_back(std::string(f->SecurityID) + "_" + f->ExchangeID);
                             delete f;
                         });
    }
    EXPECT_EQ(sh.subscribeMarketData(QStringLiteral("600100")), -999);   // before init
    sh.init();
    sz.init();
    ASSERT_TRUE(lantest::waitFor([&] { return connected.size() == 2; }));
    // The count alone would also be met by one wrapper connecting twice, so both exchanges are
    // looked for.
    EXPECT_TRUE(connected.contains('1') && connected.contains('2'));
    // Only the wrapper for '2' subscribes, so a first quote with any other code or exchange would
    // mean a mix-up between the two.
    EXPECT_EQ(sz.subscribeMarketData(QStringLiteral("000100")), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return !quoted.empty(); }));
    EXPECT_EQ(quoted.front(), "000100_2");

    // Closing: subscriptions are refused here too; release clears the object.
    log.wm()->setReadyToQuit(true);
    EXPECT_EQ(sz.subscribeMarketData(QStringLiteral("000100")), -999);
    // Closing is switched off again so that the last refusal is owed to release() alone.
    log.wm()->setReadyToQuit(false);
    sz.release();
    EXPECT_EQ(sz.unsubscribeMarketData(QStringLiteral("000100")), -999);
}
