// The compound-condition engine's callback: the security key within its
// buffer, copies of quotes, figures fetched on the GUI thread at a bounded
// pace, indicator subscriptions handed to the indicator service, task
// notifications from other threads, and the posted messages.

#include "../marketdata/dorvane_test_server.h"
#include "../marketdata/md_support.h"

#include "marketdata/DorvaneWire.h"
#include "marketdata/fields.pb.h"
#include "account/UserDataManager.h"
#include "marketdata/LZVAApi.h"
#include "strategy/CompCondEvents.h"
#include "strategy/CompCondSpi.h"
#include "strategy/IndexCalcManager.h"
#include "strategy/ServiceCompCondKplStock.h"

#include <QSignalSpy>

#include <cstring>
#include <thread>

using namespace LOZ_SC_Space;
using namespace MYCOMBOENGINEAPI;

namespace {

using mdtest::gFakeVa;
using mdtest::makeFakeVa;

// Opens the inherited pIndexManager to the tests, so that a case can install an indicator manager
// of its own before it drives the callback.
class SpiStore : public mdtest::Store
{
public:
    void setIndexManager(IndexCalcManager *m) { pIndexManager = m; }
};

// Each case gets a new store, built by the account manager through a registered maker, and a
// callback that is given the account number rather than the store pointer. The cases play the
// engine: they call the callback directly, now and then from a second thread, and read the effect
// from the store, the fake service or a signal spy.
class CompCondCallbacks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The vendor factory is a free function that cannot reach the fixture, so the fake is
        // published through a global before the factory is installed. Both must be in place before
        // initLZVAApi() asks for an interface.
        gFakeVa = &fakeVa;
        LZVAApi::setVendorFactory(&makeFakeVa);
        // Makes createUserData() build an SpiStore for stock accounts; the static_cast below is
        // valid just because this maker was registered first.
        UserDataManager::registerStoreMaker(ApiType_Stock, [] { return new SpiStore; });
        store = static_cast<SpiStore *>(
            UserDataManager::instance()->getUserData(UserDataManager::instance()->createUserData(ApiType_Stock)));
        store->setNode("va", QStringLiteral("127.0.0.1:6001"));
        store->initLZVAApi();
        // The flag is read under the fake's mutex because initialisation does not run in step with
        // this thread. If the wait fails, the test body is skipped but TearDown still runs, and
        // deleting a null spi does no harm.
        ASSERT_TRUE(lantest::waitFor([&] {
            std::lock_guard<std::mutex> lock(fakeVa.mutex);
            return fakeVa.inited;
        }));
        spi = new CompCondSpi(store->getUserDataID());
    }
    void TearDown() override
    {
        // The callback goes first, while its account still exists. The factory is reset last, so
        // that no later test is handed this fixture's fake.
        delete spi;
        UserDataManager::deleteInstance();
        LZVAApi::setVendorFactory(nullptr);
    }
    // Equity-structure queries the store made (queued or sent).
    int equityQueries() { return store->equityRequests().size(); }

    mdtest::LogCapture log;
    mdtest::FakeVaApi fakeVa;
    SpiStore *store = nullptr;
    CompCondSpi *spi = nullptr;
};

TEST_F(CompCondCallbacks, TheSecurityKeyFitsItsBuffer)
{
    char id[] = "600000";
    char out[16];
    // The filler makes a missing terminator or a stray write visible in the comparisons below.
    std::memset(out, 'x', sizeof out);
    spi->CompCondGetSecurityKey(id, '1', 16, out);
    EXPECT_STREQ(out, "600000_1");
    // The size counts the terminator: "600000_1" needs 9 bytes, so a size of 5 leaves room for
    // four characters and the closing zero.
    spi->CompCondGetSecurityKey(id, '1', 5, out);
    EXPECT_STREQ(out, "6000");
    std::memset(out, 'x', sizeof out);
    spi->CompCondGetSecurityKey(id, '1', 0, out);
    EXPECT_EQ(out[0], 'x') << "no room, nothing written";
}

TEST_F(CompCondCallbacks, QuotesAndSecurityDataAreCopies)
{
    EXPECT_EQ(spi->CompCondGetMarketData("600000_1"), nullptr);
    auto *q = new MIRULEV1API::CMIRUMkplMarketDataField{};
    std::strcpy(q->SecurityID, "600000");
    q->LastPrice = 10.5;
    // The map entry is the pointer itself, and the test does not free it; it keeps q to compare
    // addresses with what the engine receives.
    store->vGetLev1MarketDataMap().insert(QStringLiteral("600000_1"), q);
    MIRULEV1API::CMIRUMkplMarketDataField *copy = spi->CompCondGetMarketData("600000_1");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, q);
    EXPECT_DOUBLE_EQ(copy->LastPrice, 10.5);

    MyCompCondSecInfo info;
    // A pattern other than zero shows two things: a failed lookup leaves the caller's structure
    // alone, and the later successful call really writes the fields checked after it.
    std::memset(&info, 0x5a, sizeof info);
    EXPECT_FALSE(spi->CompCondGetSecurityInfo("600000_1", &info));
    EXPECT_EQ(info.ExchangeID, 0x5a) << "untouched";
    MySecurityInfo s;
    s.securityID = QStringLiteral("600000");
    s.exchangeID = '1';
    s.priceTick = 0.01;
    s.quantityDivisor = 100;
    // The second entry of volumeLimit comes back as MaxLimitVolume, while quantityDivisor becomes
    // VolumeUnit and furtherInteger becomes PriceLimitFlag.
    s.volumeLimit[1] = 1000000;
    s.furtherInteger = 1;
    s.isSHKCStock = true;
    static_cast<lantest::TestUserData *>(store)->securities.insert(QStringLiteral("600000_1"), s);
    ASSERT_TRUE(spi->CompCondGetSecurityInfo("600000_1", &info));
    EXPECT_STREQ(info.SecurityID, "600000");
    EXPECT_EQ(info.VolumeUnit, 100);
    EXPECT_EQ(info.MaxLimitVolume, 1000000);
    EXPECT_EQ(info.PriceLimitFlag, 1);
    EXPECT_EQ(info.VolumeDivisor, 100) << "STAR board";
    EXPECT_EQ(info.KindFlags[7], 1);
}

TEST_F(CompCondCallbacks, UnknownFiguresAreFetchedOnTheGuiThreadAtABoundedPace)
{
    // An unknown figure is answered with 0 at once; the query it starts can help a later call but
    // not this one.
    EXPECT_EQ(spi->CompCondGetCirculationStock("600000_1"), 0);
    EXPECT_EQ(equityQueries(), 1);
    EXPECT_EQ(spi->CompCondGetCirculationStock("600000_1"), 0);
    EXPECT_EQ(equityQueries(), 1) << "not again at once";

    // From the engine's thread the query is handed to the GUI thread.
    std::thread([&] { spi->CompCondGetCirculationStock("600001_1"); }).join();
    // The thread has ended, yet the count stands still: the request waits in this thread's event
    // queue and is made when waitFor lets events run.
    EXPECT_EQ(equityQueries(), 1);
    ASSERT_TRUE(lantest::waitFor([&] { return equityQueries() == 2; }));

    auto *e = new LZVALUEADDPROAPI::CLZVDEquityStructureDataField{};
    std::strcpy(e->SecurityID, "600000");
    e->ExchangeID = '1';
    e->FloatShares = 250;
    // Answers the entry with the lowest request number. The answer also takes that entry out of
    // the table, so two outstanding queries become one.
    store->slot_LZVA_OnRspInquiryEquityStructureData(e, nullptr, store->equityRequests().firstKey(), true, true);
    // The callback scales the field by 10000: 250 in the answer is 2500000 for the engine.
    EXPECT_DOUBLE_EQ(spi->CompCondGetCirculationStock("600000_1"), 2500000);

    // Figures the engine names: only the unknown ones are asked for.
    spi->CompCondQryAdditionalData({{"600000_1", CCRTI_CirculationStock}, {"600002_1", 0},
                                    {"600003_1", CCRTI_CirculationStock}});
    // One query was still open, for 600001. Of the three named here, 600000 is already known and
    // 600002 carries no flag, so 600003 alone is added: 1 + 1 = 2.
    EXPECT_EQ(equityQueries(), 2) << "600003 only; the answered one left the table";
}

TEST_F(CompCondCallbacks, TheFiveDayAverageIsAskedOfTheMarketDataService)
{
    dorvanetest::Server server;
    // Listening comes first, as port() is handed to the store right afterwards.
    ASSERT_TRUE(server.listen());
    store->setDorvaneAddress(QStringLiteral("127.0.0.1"), server.port());
    store->initDorvaneMdApi();
    // Without a connected client the request made by the next call would have no link to travel
    // on.
    ASSERT_TRUE(lantest::waitFor([&] { return server.hasClient(); }));
    EXPECT_EQ(spi->CompCondGetAverageTradedVolumePerMinuteLast5Days("600000_1"), 0);
    using DORVANEMDAPI::DorvaneWire::TidReqQryKDataByCount;
    ASSERT_TRUE(lantest::waitFor([&] { return server.countOf(TidReqQryKDataByCount) == 1; }));
    com::ternwick::ftd::fields::ZavuReqQryKdataByCountField msg;
    // The server may have received other messages too, so the body is picked by its transaction
    // id; the wait above has made sure that one matches.
    for (const auto &r : server.received())
        if (r.transactionId == TidReqQryKDataByCount)
            msg.ParseFromString(r.body);
    // The engine's key is rewritten for the service: the suffix _1 turns into .SH.
    EXPECT_EQ(msg.instrumentid(), "600000.SH");
    EXPECT_EQ(msg.count(), -6);
}

TEST_F(CompCondCallbacks, IndicatorSubscriptionsGoToTheIndicatorServiceInItsCodes)
{
    auto *manager = new IndexCalcManager(store->getUserDataID(), store);
    store->setIndexManager(manager);
    // A spy records from its construction on, so both are attached before the first subscription.
    // They watch the manager's signals, which spares the case a running service.
    QSignalSpy subs(manager, &IndexCalcManager::signal_SubscribeIndex);
    QSignalSpy unsubs(manager, &IndexCalcManager::signal_UnsubscribeIndex);
    auto make = [](char period, char adjust, char indicator, int p1, int p2, int p3) {
        CompCondSubIndexField f;
        f.Period = period;
        f.AdjustType = adjust;
        f.Indicator = indicator;
        f.Param1 = p1;
        f.Param2 = p2;
        f.Param3 = p3;
        return f;
    };
    std::map<std::string, CompCondSubIndexSet> request;
    // Six entries go in and three come out. Of the two 'H' entries with indicator 'B', the one
    // whose third parameter is 0 is dropped, while an 'A' entry with zero second and third
    // parameters passes.
    request["600000_1"] = {make('D', '1', 'A', 5, 0, 0), make('H', '2', 'B', 12, 26, 9),
                           make('H', '1', 'B', 12, 26, 0), make('B', '0', 'A', 5, 0, 0),
                           make('F', '9', 'C', 9, 3, 3), make('A', '0', 'A', 5, 0, 0)};
    // The 'E' entry of this second security yields no signal, which is why the loop below can
    // expect the first key every time.
    request["600001_1"] = {make('E', '1', 'A', 5, 0, 0)};
    spi->CompCondSubscribeIndex(request);
    ASSERT_EQ(subs.count(), 3);
    // Three signals with three different periods mean that no period was sent twice, so the map
    // loses none of them.
    QMap<char, IndexSubField> byPeriod;
    for (int i = 0; i < subs.count(); ++i) {
        const IndexSubField s = subs[i][0].value<IndexSubField>();
        EXPECT_EQ(s.securityKey, QStringLiteral("600000_1"));
        byPeriod.insert(s.periodType, s);
    }
    ASSERT_TRUE(byPeriod.contains('3'));
    EXPECT_EQ(byPeriod['3'].indicator, 'B');
    EXPECT_EQ(byPeriod['3'].adjustType, '2');
    EXPECT_EQ(byPeriod['3'].param3, 9);
    ASSERT_TRUE(byPeriod.contains('0'));
    EXPECT_EQ(byPeriod['0'].param2, 0) << "an MA keeps its unused parameters";
    ASSERT_TRUE(byPeriod.contains('2'));
    EXPECT_EQ(byPeriod['2'].adjustType, '1') << "an unknown adjustment is forward";
    // The same request must pass the same filter on the way out, or subscriptions would be left
    // behind or cancelled without having been made.
    spi->CompCondUnSubscribeIndex(request);
    EXPECT_EQ(unsubs.count(), 3);
}

TEST_F(CompCondCallbacks, NotificationsCrossThreadsAndMessagesArePosted)
{
    QList<std::pair<int, int>> changed;
    // With store as the context object the lambda runs in the store's thread, so changed needs no
    // lock although the signal is raised in another thread.
    QObject::connect(spi, &CompCondSpi::signalRtnSubTaskChanged, store,
                     [&](int id, std::unordered_set<int> subs) { changed.append({id, int(subs.size())}); });
    std::thread([&] { spi->CompCondRtnSubTaskChanged(7, {1, 2}); }).join();
    ASSERT_TRUE(lantest::waitFor([&] { return !changed.isEmpty(); }));
    EXPECT_EQ(changed[0], std::make_pair(7, 2));

    auto *service = new ServiceCompCondKplStock(store->getUserDataID(), nullptr);
    // The store must know the service before anything is posted; without one, a payload is
    // dropped.
    store->setCompCondService(service);
    QList<OperationLogField> lines;
    QObject::connect(store, &UserData::signal_updateLogCompCond, store,
                     [&](OperationLogField f) { lines.append(f); });
    // 12345 is not the address of anything, so the type has to be checked before the payload is
    // touched.
    spi->RspPostMessage(5, 12345);   // an unknown type posts nothing
    // The heap string travels as a 64-bit integer and belongs to the callback from here on; the
    // test must not delete it.
    spi->RspPostMessage(CCMSG_Log, uint64_t(reinterpret_cast<uintptr_t>(new std::string("10:00:00[#1] start"))));
    std::thread([&] {
        spi->RspPostMessage(CCMSG_Log, uint64_t(reinterpret_cast<uintptr_t>(new std::string("10:00:01[#2] x"))));
    }).join();
    ASSERT_TRUE(lantest::waitFor([&] { return lines.size() == 2; }));
    // The first eight characters become the time and the rest the detail: "10:00:00[#1] start"
    // splits into "10:00:00" and "[#1] start".
    EXPECT_EQ(lines[0].time, QStringLiteral("10:00:00"));
    EXPECT_EQ(lines[0].type, QStringLiteral("组合条件"));
    EXPECT_EQ(lines[0].summary, QStringLiteral("任务"));
    EXPECT_EQ(lines[0].detail, QStringLiteral("[#1] start"));
    // The store lets go of the service before it is deleted, or the post below would reach a dead
    // object.
    store->setCompCondService(nullptr);
    delete service;
    // Without a service the payload is freed here.
    spi->RspPostMessage(CCMSG_Order, uint64_t(reinterpret_cast<uintptr_t>(new CompCondOrderField{})));
}

} // namespace
