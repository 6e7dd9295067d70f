// The technical indicator service: subscriptions and quotes it hands to its
// worker, the dividend queries in flight, the result relay, its K-line
// requests, and K-lines loaded again from the market-data service after a
// reconnection and after a trading-day change.

#include "../marketdata/dorvane_test_server.h"
#include "../marketdata/md_support.h"
#include "index_test_support.h"

#include "account/UserDataManager.h"
#include "marketdata/DorvaneMDApi.h"
#include "marketdata/DorvaneWire.h"
#include "marketdata/fields.pb.h"
#include "marketdata/LZVAApi.h"
#include "strategy/IndexCalcManager.h"
#include "strategy/IndexProcess.h"

#include <QSignalSpy>

#include <climits>
#include <cstring>

using namespace LOZ_SC_Space;

namespace {

using mdtest::gFakeVa;
using mdtest::makeFakeVa;

using indextest::sub;

// Runs the manager against a local K-line server, a fake value-added API and a store registered
// for the stock account type. Each test makes the manager itself, since some must prepare the
// server, the store or the quotes before it starts.
class IndexService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gFakeVa = &fakeVa;
        LZVAApi::setVendorFactory(&makeFakeVa);
        DORVANEMDAPI::DorvaneTimings t;
        t.reconnectMs = 50;
        // The timings are static, so they must be in place before makeManager() and are put back
        // in TearDown(). The short reconnect delay lets a dropped session return well within the
        // tests' waits.
        IndexCalcManager::setClientTimings(t);
        // The server has to listen first, as its port is passed to the store below.
        ASSERT_TRUE(server.listen());
        UserDataManager::registerStoreMaker(ApiType_Stock, [] { return new mdtest::Store; });
        // The cast holds because the maker registered just above builds an mdtest::Store.
        store = static_cast<mdtest::Store *>(
            UserDataManager::instance()->getUserData(UserDataManager::instance()->createUserData(ApiType_Stock)));
        store->setDorvaneAddress(QStringLiteral("127.0.0.1"), server.port());
        store->tradingDay = QStringLiteral("20260615");
        MySecurityInfo info;
        info.securityID = QStringLiteral("600000");
        info.exchangeID = '1';
        info.priceTick = 0.01;
        static_cast<lantest::TestUserData *>(store)->securities.insert(QStringLiteral("600000_1"), info);
    }
    void TearDown() override
    {
        // The manager goes first, while the store it was given by ID still exists; the statics are
        // then reset so that these settings do not carry over to the next test. Deleting a null
        // manager has no effect if a test ended before making one.
        delete manager;
        UserDataManager::deleteInstance();
        LZVAApi::setVendorFactory(nullptr);
        IndexCalcManager::setClientTimings(DORVANEMDAPI::DorvaneTimings());
    }
    void makeManager() { manager = new IndexCalcManager(store->getUserDataID(), nullptr); }
    // Puts a level-1 record into the store. It tells nobody: the manager picks the record up
    // during SubscribeIndex() or when slot_RtnLev1MarketData() is called. Zeroing first gives the
    // unset fields a defined value.
    void level1(const char *id, const char *time, double last)
    {
        auto *q = new MIRULEV1API::CMIRUMkplMarketDataField;
        std::memset(q, 0, sizeof *q);
        std::strcpy(q->SecurityID, id);
        q->ExchangeID = '1';
        std::strcpy(q->TradingDay, "20260615");
        std::strcpy(q->UpdateTime, time);
        q->LastPrice = last;
        q->HighestPrice = last + 0.1;
        q->LowestPrice = last - 0.1;
        q->TradingPhase = '2';
        const QString key = QString::fromLatin1(id) + QStringLiteral("_1");
        // The map holds bare pointers, so the old record is freed before its entry is overwritten;
        // value() gives null for a new key, and deleting null does nothing.
        delete store->vGetLev1MarketDataMap().value(key);
        store->vGetLev1MarketDataMap().insert(key, q);
    }

    mdtest::LogCapture log;
    mdtest::FakeVaApi fakeVa;
    dorvanetest::Server server;
    mdtest::Store *store = nullptr;
    IndexCalcManager *manager = nullptr;
};

TEST_F(IndexService, SubscriptionsAreCheckedAndFollowedByTheQuote)
{
    makeManager();
    QSignalSpy subs(manager, &IndexCalcManager::signal_SubscribeIndex);
    QSignalSpy quotes(manager, &IndexCalcManager::signal_RtnSimplifiedMarketData);
    const QString key = QStringLiteral("600000_1");
    EXPECT_EQ(manager->SubscribeIndex(QString(), {sub(key, '3', '0', 'A', 5)}), -999);
    EXPECT_EQ(subs.count(), 0);

    level1("600000", "10:00:00", 10.5);
    // Two of the six entries pass: 60_1 is too short, 600000 has no exchange, one has no period
    // and D is no indicator. Refused entries are dropped one by one and the call still returns 0.
    EXPECT_EQ(manager->SubscribeIndex(key, {sub(key, '3', '0', 'A', 5), sub(QStringLiteral("60_1"), '3', '0', 'A', 5),
                                            sub(QStringLiteral("600000"), '3', '0', 'A', 5),
                                            sub(key, '\0', '0', 'A', 5), sub(key, '3', '0', 'D', 5),
                                            sub(QStringLiteral("600_1"), '3', '0', 'B', 12, 26, 9)}),
              0);
    ASSERT_EQ(subs.count(), 2);
    EXPECT_EQ(subs[1][0].value<IndexSubField>().securityKey, QStringLiteral("600_1"));
    // One quote for the security named in the call, not one per subscription.
    ASSERT_EQ(quotes.count(), 1);
    const SimplifiedMarketDataField q = quotes[0][0].value<SimplifiedMarketDataField>();
    EXPECT_EQ(q.securityKey, key);
    EXPECT_EQ(q.tradingDay, QStringLiteral("20260615"));
    EXPECT_EQ(q.updateTime, QStringLiteral("10:00:00"));
    EXPECT_DOUBLE_EQ(q.lastPrice, 10.5);

    EXPECT_EQ(manager->UnsubscribeIndex(QString(), {}), -999);
    EXPECT_EQ(manager->SubscribeIndex(QStringLiteral("600001_1"), {sub(QStringLiteral("600001_1"), '3', '0', 'A', 5)}), 0);
    EXPECT_EQ(quotes.count(), 1) << "no level-1 record of that security";

    EXPECT_EQ(manager->GetPriceDecimals(key), 2);
    // 688999_1 was not entered in SetUp(), so this is the answer for an unknown security; 600000_1
    // gets 2 from its tick of 0.01.
    EXPECT_EQ(manager->GetPriceDecimals(QStringLiteral("688999_1")), 3);
    manager->setRequestCounter(INT_MAX);
    EXPECT_EQ(manager->NextRequestID(), 1);
    EXPECT_EQ(manager->NextRequestID(), 2);
}

TEST_F(IndexService, ADividendQueryIsInFlightOnceAndAFailedAnswerFreesTheSecurity)
{
    store->setNode("va", QStringLiteral("127.0.0.1:6001"));
    store->initLZVAApi();
    ASSERT_TRUE(lantest::waitFor([&] {
        std::lock_guard<std::mutex> lock(fakeVa.mutex);
        return fakeVa.inited;
    }));
    makeManager();
    QSignalSpy histories(manager, &IndexCalcManager::signal_RspHistoryDividendDataFinished);
    manager->slot_ReqQryDividendInfo(QStringLiteral("600000"), '1');
    ASSERT_EQ(manager->dividendRequests().size(), 1);
    const int first = manager->dividendRequests().firstKey();
    manager->slot_ReqQryDividendInfo(QStringLiteral("600000"), '1');
    EXPECT_EQ(manager->dividendRequests().size(), 1) << "one query in flight per security";

    // Error 5 with the query's own ID. The check follows without waiting, so the slot has to run
    // inside the emit.
    emit store->signal_LZVA_OnRspInquiryDividendDataFinished(5, first);
    EXPECT_TRUE(manager->dividendRequests().isEmpty()) << "a failed answer frees the security";
    EXPECT_EQ(histories.count(), 0);

    manager->slot_ReqQryDividendInfo(QStringLiteral("600000"), '1');
    ASSERT_EQ(manager->dividendRequests().size(), 1);
    const int second = manager->dividendRequests().firstKey();
    // Inserted newest first, so the order checked below cannot come from insertion.
    for (const char *date : {"20250601", "20240601"}) {
        auto *d = new LZVALUEADDPROAPI::CLZVDDividendDataField{};
        std::strcpy(d->SecurityID, "600000");
        d->ExchangeID = '1';
        std::strcpy(d->ExDividendDate, date);
        d->CashPerShare = 0.3;
        d->ShareRatio = 0.1;
        store->getDividendData()[QStringLiteral("600000_1")].insert(QString::fromLatin1(date), d);
    }
    emit store->signal_LZVA_OnRspInquiryDividendDataFinished(0, second);
    ASSERT_EQ(histories.count(), 1);
    const auto vec = histories[0][1].value<QVector<HistoryDividendField>>();
    ASSERT_EQ(vec.size(), 2);
    EXPECT_EQ(vec[0].date, QStringLiteral("20240601")) << "oldest first";
    EXPECT_DOUBLE_EQ(vec[1].shareRatio, 0.1);

    // A connection change of the value-added service ends what was in flight.
    manager->slot_ReqQryDividendInfo(QStringLiteral("600000"), '1');
    // No query follows this, so 42 shows that the connection change did not reset the counter.
    manager->setRequestCounter(41);
    emit store->signal_LZVAConnectionState(true, 0);
    EXPECT_TRUE(manager->dividendRequests().isEmpty());
    EXPECT_EQ(manager->NextRequestID(), 42) << "the market-data request counter is its own";
}

TEST_F(IndexService, ResultsAreRelayedAsRecordsOfTheEmission)
{
    makeManager();
    IndexMACDField seen;
    int pubID = 0;
    bool last = false;
    // The signal passes a pointer, so the record is copied inside the handler; the direct
    // connection makes that happen before slot_RtnIndexMACD() returns and the checks run.
    QObject::connect(manager, &IndexCalcManager::signal_RtnIndexMACD, manager,
                     [&](IndexMACDField *f, int id, bool isLast) {
                         seen = *f;
                         pubID = id;
                         last = isLast;
                     },
                     Qt::DirectConnection);
    IndexMACDField f;
    f.securityKey = QStringLiteral("600000_1");
    f.periodType = '3';
    f.param1 = 12;
    f.dif = 0.5;
    f.prevMacd = -0.1;
    manager->slot_RtnIndexMACD(f, 77, true);
    EXPECT_EQ(pubID, 77);
    EXPECT_TRUE(last);
    EXPECT_EQ(seen.securityKey, f.securityKey);
    EXPECT_DOUBLE_EQ(seen.dif, 0.5);
    EXPECT_DOUBLE_EQ(seen.prevMacd, -0.1);
    // Never set in f, so the default must come through the relay unchanged.
    EXPECT_EQ(seen.param2, INT_MIN);
}

TEST_F(IndexService, KLineRequestsSplitTheirKey)
{
    makeManager();
    const QDateTime end(QDate(2099, 12, 31), QTime(17, 0));
    // A key without an exchange and one with a short code are refused without a send, so a single
    // request reaches the server.
    EXPECT_EQ(manager->ReqQryKDataByCount(QStringLiteral("000001"), '3', end, -5, 1), -999);
    EXPECT_EQ(manager->ReqQryKDataByCount(QStringLiteral("001_2"), '3', end, -5, 2), -999);
    ASSERT_TRUE(lantest::waitFor([&] { return server.hasClient(); }));
    EXPECT_EQ(manager->ReqQryKDataByCount(QStringLiteral("000001_2"), '3', end, -5, 3), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return server.countOf(DORVANEMDAPI::DorvaneWire::TidReqQryKDataByCount) == 1; }));
    // The server's list can hold other transactions of the session, hence the filter. Exchange '2'
    // becomes the suffix .SZ, and the negative count travels unchanged.
    for (const dorvanetest::Received &r : server.received()) {
        if (r.transactionId != DORVANEMDAPI::DorvaneWire::TidReqQryKDataByCount)
            continue;
        com::ternwick::ftd::fields::ZavuReqQryKdataByCountField msg;
        ASSERT_TRUE(msg.ParseFromString(r.body));
        EXPECT_EQ(msg.instrumentid(), "000001.SZ");
        EXPECT_EQ(msg.count(), -5);
    }
}

// Day bars of 600000 ending on the quote's day, 12 of them.
std::vector<dorvanetest::KBar> dayBars()
{
    std::vector<dorvanetest::KBar> bars;
    // i = 0 gives 20260604 with close 10 and i = 11 gives 20260615 with close 21; weekends are not
    // left out.
    for (int i = 0; i < 12; ++i)
        bars.push_back({QDate(2026, 6, 15).addDays(i - 11).toString(QStringLiteral("yyyyMMdd")).toStdString(),
                        "00:00:00", 10.0 + i, 10.5 + i, 9.5 + i, 1000});
    return bars;
}

TEST_F(IndexService, KLinesAreLoadedAgainAfterAReconnectionAndADayChange)
{
    using DORVANEMDAPI::DorvaneWire::TidReqQryKDataByCount;
    server.setKLines("600000.SH", 12, dayBars());
    server.barsPerPacket = 5;
    // The server takes K-line requests but does not answer them, which keeps the first one in
    // flight until the connection is dropped.
    server.silentTransactions = {TidReqQryKDataByCount};
    level1("600000", "10:00:00", 21.0);
    makeManager();
    QList<IndexMAField> results;
    QObject::connect(manager, &IndexCalcManager::signal_RtnIndexMA, manager,
                     [&](IndexMAField *f, int, bool) { results.append(*f); }, Qt::DirectConnection);
    ASSERT_TRUE(lantest::waitFor([&] { return server.hasClient(); }));
    const QString key = QStringLiteral("600000_1");
    ASSERT_EQ(manager->SubscribeIndex(key, {sub(key, '3', '0', 'A', 5)}), 0);
    // Waiting here makes sure the request reached the first session; otherwise the later count of
    // 2 would not show a repeated request.
    ASSERT_TRUE(lantest::waitFor([&] { return server.countOf(TidReqQryKDataByCount) == 1; }));

    // The connection drops with the request unanswered; the next session
    // asks again and gets the bars.
    server.silentTransactions.clear();
    // The silence is lifted before the drop, or the request of the new session could go unanswered
    // too.
    server.dropClient();
    ASSERT_TRUE(lantest::waitFor([&] { return !results.isEmpty(); }, 10000));
    EXPECT_EQ(server.connections(), 2);
    EXPECT_EQ(server.countOf(TidReqQryKDataByCount), 2);
    // The newest bar (20260615, close 21) is updated by the quote; the MA
    // takes the last five closes 17..21.
    EXPECT_DOUBLE_EQ(results.last().ma, 19.0);
    EXPECT_EQ(results.last().barTime, QStringLiteral("20260615_00:00:00"));

    // A new trading day drops the series and loads them again.
    results.clear();
    // The same bars come back after the reload, so the average is 19 again.
    store->announceTDdatacleared(false);
    ASSERT_TRUE(lantest::waitFor([&] { return server.countOf(TidReqQryKDataByCount) == 3; }));
    // The worker refreshes with the next quote of the new day.
    level1("600000", "10:00:05", 21.0);
    // level1() only changes the store, so the manager has to be told.
    manager->slot_RtnLev1MarketData(key);
    ASSERT_TRUE(lantest::waitFor([&] { return !results.isEmpty(); }, 10000));
    EXPECT_DOUBLE_EQ(results.last().ma, 19.0);
}

} // namespace
