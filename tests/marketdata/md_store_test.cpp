// The store's market-data hookups: the subscription books, the enhanced
// fronts, the Dorvane depth quotes and K-lines, and the Hong Kong connect
// completion against a local market-data service.
#include "md_support.h"

#include "dorvane_test_server.h"

#include "account/UserEMdApi.h"
#include "account/UserXMdApi.h"
#include "marketdata/DorvaneMDApi.h"
#include "marketdata/DorvaneMDStruct.h"
#include "marketdata/DorvaneWire.h"
#include "marketdata/HKClosedMarketProcess.h"

#include <QPointer>

#include <cmath>

using namespace LOZ_SC_Space;
using namespace DORVANEMDAPI;
using namespace DORVANEMDAPI::DorvaneWire;

namespace {

// Counts what reaches the platform.
class RecordingXMd : public UserXMdApi
{
public:
    explicit RecordingXMd(UserData *owner) : UserXMdApi(owner) {}
    QStringList calls;
    // What the recorded calls answer. It stays 0 in these tests, so any other code a store method
    // returns was decided by the store and not by the platform.
    int result = 0;
    // Writes a call as operation, colon and key: "sub", "600100" and '1' become "sub:600100_1".
    // The list keeps the order of calls, so tests can compare the whole sequence.
    int rec(const char *op, const QString &id, char ex)
    {
        calls.append(QString::fromLatin1(op) + QLatin1Char(':') + id + QLatin1Char('_') + QLatin1Char(ex));
        return result;
    }
    void init() override {}
    KplXUserMDSpi *createSpi() override { return nullptr; }
    void release() override {}
    int reqGetConnectionInfo() override { return 0; }
    int reqUserLogin(QString, QString) override { return 0; }
    int reqUserLogout(QString) override { return 0; }
    int subscribeMarketData(QString id, char ex) override { return rec("sub", id, ex); }
    int unsubscribeMarketData(QString id, char ex) override { return rec("unsub", id, ex); }
    int subscribeSimplifyMarketData(QString id, char ex) override { return rec("subSimp", id, ex); }
    int unsubscribeSimplifyMarketData(QString id, char ex) override { return rec("unsubSimp", id, ex); }
    int subscribeMarketDataPH(QString id, char ex) override { return rec("subPH", id, ex); }
    int subscribeSPMarketData(QString id, char ex) override { return rec("subSP", id, ex); }
    int unsubscribeSPMarketData(QString id, char ex) override { return rec("unsubSP", id, ex); }
    int reqInquiryMarketDataMirror(QString id, char ex) override { return rec("mirror", id, ex); }
    int subscribeIOPV(QString id, char ex) override { return rec("subIOPV", id, ex); }
    int unsubscribeIOPV(QString id, char ex) override { return rec("unsubIOPV", id, ex); }
};

class RecordingEMd : public UserEMdApi
{
public:
    RecordingEMd(UserData *owner, int exchange) : UserEMdApi(owner, exchange) {}
    QStringList calls;
    void init() override {}
    KplXUserEMdSpi *createSpi() override { return nullptr; }
    void release() override {}
    int subscribeMarketData(QString id) override
    {
        calls.append(QStringLiteral("sub:") + id);
        return 0;
    }
    int unsubscribeMarketData(QString id) override
    {
        calls.append(QStringLiteral("unsub:") + id);
        return 0;
    }
};

class BooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Replaces the platform client before the first request, so each call the store passes on
        // lands in the recorder.
        store.setXMdApi(xmd);
        // The same code under both exchanges, which is what makes the store treat 00700 as a Hong
        // Kong connect security in the tests below.
        store.hkConnectKeys = {QStringLiteral("00700_1"), QStringLiteral("00700_2")};
    }
    // Runs before the members are destroyed, so the store is taken down with the closing flag
    // lowered, whatever the test did with it.
    void TearDown() override { log.wm()->setReadyToQuit(false); }

    // Declared first so that it outlives the store. The recorder below is built with the address
    // of store and therefore has to follow it.
    mdtest::LogCapture log;
    mdtest::Store store;
    RecordingXMd *xmd = new RecordingXMd(&store);   // the store deletes it
};

} // namespace

TEST_F(BooksTest, ReferenceCountedLevel1Subscriptions)
{
    // The first holder triggers the platform call and gets its result, 0. The second gets -997
    // because nothing needs to be sent, yet it is counted: the book shows 2 and the recorder one
    // call. The two overloads lead to the same key.
    EXPECT_EQ(store.ReqSubLev1(QStringLiteral("600100"), '1'), 0);
    EXPECT_EQ(store.ReqSubLev1(QStringLiteral("600100_1")), -997);
    EXPECT_EQ(xmd->calls, QStringList{QStringLiteral("sub:600100_1")});
    EXPECT_EQ(store.lev1Book().value(QStringLiteral("600100_1")), 2);

    // Mirrors the way up: going from 2 to 1 holders sends nothing and answers -997, and the last
    // holder leaving sends the unsubscription and answers 0.
    EXPECT_EQ(store.ReqUnsubLev1(QStringLiteral("600100_1")), -997);
    EXPECT_EQ(store.ReqUnsubLev1(QStringLiteral("600100_1")), 0);
    EXPECT_EQ(xmd->calls.last(), QStringLiteral("unsub:600100_1"));
    EXPECT_FALSE(store.lev1Subscribed().contains(QStringLiteral("600100_1")));

    // What nobody holds is refused here and never reaches the platform.
    xmd->calls.clear();
    // Here -997 comes from a key without any holder. Callers cannot tell it from the answer given
    // when other holders remain; in both cases no request was sent.
    EXPECT_EQ(store.ReqUnsubLev1(QStringLiteral("600036_1")), -997);
    EXPECT_EQ(store.ReqUnsubLev1IOPV(QStringLiteral("510300_1")), -997);
    EXPECT_EQ(store.ReqUnsubEMD(QStringLiteral("600036_1")), -997);
    EXPECT_TRUE(xmd->calls.isEmpty());

    // While closing the reference is still counted.
    log.wm()->setReadyToQuit(true);
    // The answer -999 means not sent, but the count still goes to 1, so a caller that gets it does
    // hold a reference in the book.
    EXPECT_EQ(store.ReqSubLev1(QStringLiteral("600519_1")), -999);
    log.wm()->setReadyToQuit(false);
    EXPECT_EQ(store.lev1Book().value(QStringLiteral("600519_1")), 1);
    EXPECT_TRUE(xmd->calls.isEmpty());
}

TEST_F(BooksTest, HongKongConnectSecuritiesShareTheirShenzhenStream)
{
    // The request for the '1' key goes out under the '2' key, so the later request for '2' finds
    // the stream in place and gets -997.
    EXPECT_EQ(store.ReqSubLev1(QStringLiteral("00700_1")), 0);
    EXPECT_EQ(store.ReqSubLev1(QStringLiteral("00700_2")), -997);
    EXPECT_EQ(xmd->calls, QStringList{QStringLiteral("sub:00700_2")});
    // The shared key counts both holders. The second book remembers separately that one of them
    // asked for the '1' key.
    EXPECT_EQ(store.lev1Book().value(QStringLiteral("00700_2")), 2);
    EXPECT_EQ(store.lev1HKBook().value(QStringLiteral("00700_1")), 1);

    xmd->calls.clear();
    // The simplified stream has counts of its own: the first request answers 0 and is sent,
    // although the full stream of the same key is already held twice. On the way down the '1' key
    // leaves first and sends nothing, since '2' still holds the stream.
    EXPECT_EQ(store.ReqSubLev1Pos(QStringLiteral("00700_1")), 0);
    EXPECT_EQ(store.ReqSubLev1Pos(QStringLiteral("00700_2")), -997);
    EXPECT_EQ(store.ReqUnsubLev1Pos(QStringLiteral("00700_1")), -997);
    EXPECT_EQ(store.ReqUnsubLev1Pos(QStringLiteral("00700_2")), 0);
    EXPECT_EQ(xmd->calls, (QStringList{QStringLiteral("subSimp:00700_2"), QStringLiteral("unsubSimp:00700_2")}));
}

TEST_F(BooksTest, EnhancedBookAndEachFrontRestoresOnlyItsOwnExchange)
{
    auto *sh = new RecordingEMd(&store, '1');
    auto *sz = new RecordingEMd(&store, '2');
    // The fronts the store came with are deleted here and replaced directly afterwards, with no
    // store call in between that could still reach them.
    for (auto *old : store.getEMdApis())
        delete old;
    store.setEMdApi('1', sh);
    store.setEMdApi('2', sz);

    EXPECT_EQ(store.ReqSubEMD(QStringLiteral("600100_1")), 0);
    EXPECT_EQ(store.ReqSubEMD(QStringLiteral("000100_2")), 0);
    EXPECT_EQ(store.ReqSubEMD(QStringLiteral("830799_4")), -998);   // no Beijing front, still counted
    // The failed request leaves its reference in the book, which separates what is wanted,
    // emdBook, from what is in place at a front, emdSubscribed.
    EXPECT_EQ(store.emdBook().value(QStringLiteral("830799_4")), 1);

    store.slot_EMd_OnFrontConnected('1');
    // The first entry is the original request and the second the restoration on connect. The other
    // front keeps its single entry, because its own connection did not change.
    EXPECT_EQ(sh->calls, (QStringList{QStringLiteral("sub:600100"), QStringLiteral("sub:600100")}));
    EXPECT_EQ(sz->calls, QStringList{QStringLiteral("sub:000100")});
    EXPECT_TRUE(store.emdSubscribed().contains(QStringLiteral("000100_2")));
    EXPECT_EQ(store.ReqSubEMD(QStringLiteral("000100_2")), -997);   // still in place at its front

    store.slot_EMd_OnFrontDisconnected('2', 4097);
    // The disconnect takes the keys of exchange '2' out of the set of subscriptions in place and
    // leaves those of '1' alone.
    EXPECT_FALSE(store.emdSubscribed().contains(QStringLiteral("000100_2")));
    EXPECT_TRUE(store.emdSubscribed().contains(QStringLiteral("600100_1")));
}

TEST_F(BooksTest, FundsFlowReportsAMissingClient)
{
    store.setNode("va", QString());
    // The store always has its client; without its library object the
    // client refuses and the store says so.
    EXPECT_EQ(store.SubscribeFundsFlowMarketData(QStringLiteral("600100"), '1'), -999);
    // Both directions give the same -999, so neither passes a success on when the client has
    // refused.
    EXPECT_EQ(store.UnSubscribeFundsFlowMarketData(QStringLiteral("600100"), '1'), -999);
}

// ---------------------------------------------------------------- 5-day average and depth quotes

TEST(StoreDorvane, FiveDayAverageSkipsTodayAndUsesTheFiveLatestDays)
{
    mdtest::LogCapture log;
    mdtest::Store store;
    // The day that the average has to leave out, because its volume is still growing.
    store.tradingDay = QStringLiteral("20261216");
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, double>> days;
        double expected;
    };
    // The expected value is the sum of the days used, divided by their number times 240. Without
    // the 16th the first case is 2500 / 1200, about 2.08. Two days give 1440 / 480 = 3, so the
    // divisor follows the days at hand and is not fixed at five. The 1e9 entries would swamp the
    // result if a sixth or seventh day got in, and no usable day gives 0.
    const Case cases[] = {
        {"six days with today", {{"20261209", 100}, {"20261210", 240}, {"20261211", 480}, {"20261214", 720},
                                 {"20261215", 960}, {"20261216", 99999}}, (240 + 480 + 720 + 960 + 100) / (5.0 * 240)},
        {"seven older days", {{"20261201", 1e9}, {"20261202", 1e9}, {"20261209", 240}, {"20261210", 240},
                              {"20261211", 240}, {"20261214", 240}, {"20261215", 240}}, 1.0},
        {"only today", {{"20261216", 5000}}, 0.0},
        {"two days", {{"20261214", 480}, {"20261215", 960}}, 1440 / (2.0 * 240)},
    };
    unsigned int id = 1;
    for (const Case &c : cases) {
        const QString key = QStringLiteral("600100_1");
        // The cases share one key, so days left from the case before would otherwise be averaged
        // in.
        store.dailyVolume().clear();
        for (const auto &d : c.days)
            store.dailyVolume()[key].insert(QString::fromLatin1(d.first), d.second);
        // The store learns from this table which key a request number belongs to. The entry must
        // exist before average is called, and it is used up by it, hence a new number for each
        // case.
        store.pendingKData().insert(id, key);
        store.average(id);
        EXPECT_DOUBLE_EQ(store.getQrrHistoryAvrVolume().value(key), c.expected) << c.name;
        EXPECT_FALSE(store.pendingKData().contains(id)) << c.name;
        ++id;
    }
    // A key of 5 characters or fewer gets 0.
    store.pendingKData().insert(id, QStringLiteral("12_1"));
    store.average(id);
    // The default of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(store.getQrrHistoryAvrVolume().value(QStringLiteral("12_1"), -1), 0.0);
}

TEST(StoreDorvane, DepthQuotesCompleteOnlyRequestedHongKongCodesAndNeverOverwrite)
{
    mdtest::LogCapture log;
    dorvanetest::Server server;
    ASSERT_TRUE(server.listen());
    mdtest::Store store;
    store.setDorvaneAddress(QStringLiteral("127.0.0.1"), server.port());
    // An entry that is already there under the '2' key. Its name serves as a marker: it must still
    // read "kept" after the quote has completed the '1' key.
    MIRUSTOCKAPI::CMIRUMkplSecurityField existing{};
    std::strcpy(existing.SecurityName, "kept");
    store.securities().insert(QStringLiteral("00700_2"), existing);

    // Builds a quote on the heap, which the slot takes over. Fields not set are 0 thanks to the
    // braces.
    auto depth = [](const char *id, char exchange, double price) {
        auto *d = new DorvaneDepthMarketField{};
        std::strcpy(d->SecurityID, id);
        d->ExchangeID = exchange;
        std::strcpy(d->SecurityName, "\xCC\xDA\xD1\xB6");   // GBK 腾讯
        std::strcpy(d->TradingDay, "20261216");
        d->LastPrice = price;
        return d;
    };
    // Never requested: nothing is written.
    store.slot_DorvaneMdApi_OnRtnDepthMarket(depth("00700", '3', 380.2));
    // Still just the preset entry. The price and the code were fine, so the missing request is
    // what kept the quote out.
    EXPECT_EQ(store.securities().size(), 1);

    // The address was set before this call, because the client connects with what the store holds
    // at that moment. The requests below wait until the login has reached the server.
    store.initDorvaneMdApi();
    ASSERT_TRUE(lantest::waitFor([&] { return server.countOf(TidReqUserLogin) == 1; }));
    EXPECT_EQ(store.DorvaneMdReqSubscribeMarketData(QStringLiteral("00700_3")), 0);
    // Two malformed keys: one has no underscore, the other a code of four characters where five
    // are needed. Both are refused with -999.
    EXPECT_EQ(store.DorvaneMdReqSubscribeMarketData(QStringLiteral("nokey")), -999);
    EXPECT_EQ(store.DorvaneMdReqSubscribeMarketData(QStringLiteral("0070_3")), -999);
    // The code has been requested by now, so the price alone is the reason for dropping these:
    // zero, not a number, and 1e12 as far too large.
    for (double bad : {0.0, std::nan(""), 1e12})
        store.slot_DorvaneMdApi_OnRtnDepthMarket(depth("00700", '3', bad));
    store.slot_DorvaneMdApi_OnRtnDepthMarket(depth("0070", '3', 1.0));
    EXPECT_EQ(store.securities().size(), 1);

    store.slot_DorvaneMdApi_OnRtnDepthMarket(depth("00700", '3', 380.2));
    // The quote arrived for "00700_3" and fills the missing '1' key. The '2' key exists, so the
    // total grows by one and not by two.
    ASSERT_EQ(store.securities().size(), 2);
    const auto &sh = store.securities()[QStringLiteral("00700_1")];
    EXPECT_EQ(sh.ExchangeID, '1');
    EXPECT_EQ(sh.MarketID, '9');
    EXPECT_STREQ(sh.SecurityID, "00700");
    // The name bytes are copied as they came, still in GBK, and serve as both the full and the
    // short name.
    EXPECT_STREQ(sh.SecurityName, "\xCC\xDA\xD1\xB6");
    EXPECT_STREQ(sh.ShortSecurityName, "\xCC\xDA\xD1\xB6");
    // Fields are reused here: SecurityClass carries the trading day of the quote and PreClosePrice
    // its last price. Code that reads these entries depends on that.
    EXPECT_STREQ(sh.SecurityClass, "20261216");
    EXPECT_DOUBLE_EQ(sh.PreClosePrice, 380.2);
    EXPECT_STREQ(store.securities()[QStringLiteral("00700_2")].SecurityName, "kept");

    // The client and its socket thread go with the store.
    QPointer<QObject> adapter = store.dorvaneAdapter();
    ASSERT_FALSE(adapter.isNull());
}

TEST(StoreDorvane, TheDorvaneClientIsReleasedWithTheStore)
{
    mdtest::LogCapture log;
    dorvanetest::Server server;
    ASSERT_TRUE(server.listen());
    // Declared outside the block so that it can be looked at after the store is gone; a QPointer
    // turns null when its object is deleted.
    QPointer<QObject> adapter;
    {
        mdtest::Store store;
        store.setDorvaneAddress(QStringLiteral("127.0.0.1"), server.port());
        store.initDorvaneMdApi();
        adapter = store.dorvaneAdapter();
        // Waits for a real connection, so the store is destroyed with a live socket and not before
        // the client has got going.
        ASSERT_TRUE(lantest::waitFor([&] { return server.hasClient(); }));
    }
    // Checked without waiting: the store's destructor must have deleted the adapter by the time it
    // returns. The server hears of the closed connection later, hence the wait in the next check.
    EXPECT_TRUE(adapter.isNull());
    EXPECT_TRUE(lantest::waitFor([&] { return !server.hasClient(); }));
}

// ---------------------------------------------------------------- Hong Kong connect completion

TEST(HKClosedMarket, SubscribesEachMissingCodeOnceAndCompletesFromItsFirstQuote)
{
    mdtest::LogCapture log;
    dorvanetest::Server server;
    ASSERT_TRUE(server.listen());
    mdtest::Store store;
    store.setDorvaneAddress(QStringLiteral("127.0.0.1"), server.port());
    MIRUSTOCKAPI::CMIRUMkplSecurityField existing{};
    std::strcpy(existing.SecurityName, "kept");
    store.securities().insert(QStringLiteral("00700_2"), existing);
    // The process below is given just an id and finds the store through this table. The entry
    // points to a local object, so it has to be taken out again before the test ends.
    UserDataManager::instance()->mpUserData.insert(store.getUserDataID(), &store);

    {
        HKClosedMarketProcess process(store.getUserDataID(), nullptr);
        // Before the login nothing is sent nor remembered.
        process.subscribeSecurities({QStringLiteral("00700")});
        ASSERT_TRUE(lantest::waitFor([&] { return process.isLoggedIn(); }));
        // The request made before the login left no trace. Had it been remembered, the next one
        // for the same code would be ignored as a repeat.
        EXPECT_EQ(server.countOf(TidSubscribe), 0);

        // Covers a repeat within one list and, with the next call, a repeat across calls. Three
        // mentions of the code lead to one subscribe message, sent as "00700.HK".
        process.subscribeSecurities({QStringLiteral("00700"), QStringLiteral("00700")});
        process.subscribeSecurities({QStringLiteral("00700")});
        ASSERT_TRUE(lantest::waitFor([&] { return server.countOf(TidSubscribe) == 1; }));
        EXPECT_EQ(server.received().back().body.find("00700.HK") != std::string::npos, true);

        // A quote for a code never requested, and one with no usable price.
        server.send(dorvanetest::depthPush("00005.HK", "汇丰控股", 60.0));
        // Sent before the good price on purpose: a quote with price 0 must not use up the code,
        // which still has to be completed by the next one.
        server.send(dorvanetest::depthPush("00700.HK", "腾讯控股", 0.0));
        server.send(dorvanetest::depthPush("00700.HK", "腾讯控股", 380.2));
        ASSERT_TRUE(lantest::waitFor([&] { return store.securities().size() == 2; }));
        // Gives an unwanted entry, such as one for the code 00005, time to appear before the size
        // is checked again.
        lantest::waitFor([] { return false; }, 100);
        EXPECT_EQ(store.securities().size(), 2);
        const auto &sh = store.securities()[QStringLiteral("00700_1")];
        EXPECT_EQ(sh.MarketID, '9');
        EXPECT_DOUBLE_EQ(sh.PreClosePrice, 380.2);
        EXPECT_STREQ(store.securities()[QStringLiteral("00700_2")].SecurityName, "kept");

        // Five seconds after the subscribe answer the code is unsubscribed.
        ASSERT_TRUE(lantest::waitFor([&] { return server.countOf(TidUnSubscribe) == 1; }, 8000));

        // A trader connection change lets the code be asked for again.
        emit store.signal_TDConnectionState(false, 1);
        // An identical call was ignored above. It goes through now because the connection signal
        // has cleared the memory of codes already asked for, which brings the subscribe messages
        // to two.
        process.subscribeSecurities({QStringLiteral("00700")});
        ASSERT_TRUE(lantest::waitFor([&] { return server.countOf(TidSubscribe) == 2; }));
    }
    // The process ended with the block above, so nothing in this test looks the store up any more
    // when its entry goes.
    UserDataManager::instance()->mpUserData.remove(store.getUserDataID());
}
