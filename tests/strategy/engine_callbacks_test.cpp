// The TWAP and POV engines' callbacks: answers from the account store, copies
// for the engine threads, and requests posted to the store.

#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "shell/WindowManager.h"
#include "strategy/StrategyEvents.h"
#include "strategy/TwapPovSpi.h"

#include "TestSupport.h"
#include "TestUserData.h"
#include "../shell/windowmanager_fixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <thread>

using namespace LOZ_SC_Space;

namespace {

// Both callbacks are built with an account number and find the store through the account manager,
// so the fixture enters its store there by hand. That keeps ownership with the fixture: the entry
// has to be removed again before the store is deleted.
class Callbacks : public lantest::WindowManagerTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because it provides wm, which the next line uses.
        WindowManagerTest::SetUp();
        wm->initSpdLogStrategy();
        store = new lantest::TestUserData(ApiType_Stock);
        UserDataManager::instance()->mpUserData.insert(store->getUserDataID(), store);
        twap = new TwapSpi(store->getUserDataID());
        pov = new PovSpi(store->getUserDataID());
    }
    void TearDown() override
    {
        // Taken down in reverse: the callbacks, then the manager's entry, then the store, so that
        // nothing can look up an account that is already gone.
        delete twap;
        delete pov;
        UserDataManager::instance()->mpUserData.remove(store->getUserDataID());
        delete store;
        // Puts the program clock back, since the lunch-break case replaces it and the setting
        // would outlive the fixture.
        LanClock::setNowFunction(nullptr);
        WindowManagerTest::TearDown();
    }

    lantest::TestUserData *store = nullptr;
    TwapSpi *twap = nullptr;
    PovSpi *pov = nullptr;
};

TEST_F(Callbacks, LunchBreakBoundariesCountAsOutside)
{
    // Both ends are exclusive: at 11:30:00 and at 13:00:00 sharp trading still counts as open, one
    // second inside either end it does not.
    const struct
    {
        const char *time;
        bool notLunch;
    } cases[] = {{"11:29:59", true}, {"11:30:00", true}, {"11:30:01", false}, {"12:59:59", false},
                 {"13:00:00", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        const QTime t = QTime::fromString(QString::fromLatin1(c.time), QStringLiteral("hh:mm:ss"));
        // The time is captured by value because the clock function stays installed after this turn
        // of the loop, when t no longer exists.
        LanClock::setNowFunction([t] { return lantest::shanghaiTime(QDate(2026, 4, 13), t); });
        EXPECT_EQ(twap->TwapIsNotLunchBreak(), c.notLunch);
        EXPECT_EQ(pov->PovIsNotLunchBreak(), c.notLunch);
    }
}

TEST_F(Callbacks, SecurityKeyIsCutToTheBuffer)
{
    char out[16];
    std::memset(out, 'x', sizeof(out));
    twap->TwapGetSecurityKey("600000", '1', 16, out);
    EXPECT_STREQ(out, "600000_1");
    // Four characters and the terminator fill the five bytes.
    twap->TwapGetSecurityKey("600000", '1', 5, out);
    EXPECT_STREQ(out, "6000");
    std::memset(out, 'x', sizeof(out));
    twap->TwapGetSecurityKey("600000", '1', 0, out);
    // The size is signed. Taken as an unsigned length, -3 would be a huge buffer, so it has to be
    // refused just like 0.
    twap->TwapGetSecurityKey("600000", '1', -3, out);
    EXPECT_EQ(out[0], 'x') << "nothing written into a buffer of size 0 or less";
}

TEST_F(Callbacks, OrderKeysOfThisSession)
{
    // The key is made of the front, the session and the order reference; the first two are unknown
    // until the login is answered, so the result is empty.
    EXPECT_EQ(twap->TwapGetFSOKey(17), std::string()) << "no login answer yet";
    store->hasLoginAnswer = true;
    store->frontID = 3;
    store->sessionID = 12345;
    // Front 3, session 12345 and reference 17, joined by underscores. The second engine builds its
    // key from the same session.
    EXPECT_EQ(twap->TwapGetFSOKey(17), "3_12345_17");
    EXPECT_EQ(pov->PovGetFSOKey(18), "3_12345_18");

    twap->TwapSaveOrderSysID("OS1", "3_12345_17", 4);
    // A second save under the same system number replaces the first, so key and strategy number
    // both come from the later call.
    twap->TwapSaveOrderSysID("OS1", "3_12345_19", 5);
    ASSERT_TRUE(store->getOrderKey().contains(QStringLiteral("OS1")));
    EXPECT_EQ(store->getOrderKey().value(QStringLiteral("OS1")).key, "3_12345_19");
    EXPECT_EQ(store->getOrderKey().value(QStringLiteral("OS1")).stgyID, 5);

    EXPECT_EQ(twap->TwapGetNextOrderRef(), 1);
    // The callback took 1 from the store's counter, so the store goes on with 2. Separate counters
    // would hand out the same reference twice within a session.
    EXPECT_EQ(store->GetNextOrderRef(), 2) << "one counter with the store";
    EXPECT_EQ(twap->TwapGetEnvironmentType(), 1);
    EXPECT_TRUE(twap->TwapIsAppRunning());
    WindowManager::instance()->setReadyToQuit(true);
    EXPECT_FALSE(twap->TwapIsAppRunning());
    // The flag lives in the shared window manager, so the case sets it back itself.
    WindowManager::instance()->setReadyToQuit(false);
}

TEST_F(Callbacks, EnginesGetCopiesOfTheQuotesThatStayTheirs)
{
    EXPECT_EQ(twap->TwapGetMarketData("600000_1"), nullptr);
    auto *stored = new MIRULEV1API::CMIRUMkplMarketDataField{};
    stored->LastPrice = 10.5;
    {
        // The lock lives in a block of its own, so it is released before the callback reads the
        // same table.
        UserData::StoreWriteLock lock(store, StoreLock::Quotes);
        store->vGetLev1MarketDataMap().insert(QStringLiteral("600000_1"), stored);
    }
    MIRULEV1API::CMIRUMkplMarketDataField *copy = twap->TwapGetMarketData("600000_1");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, stored);
    EXPECT_DOUBLE_EQ(copy->LastPrice, 10.5);
    {
        UserData::StoreWriteLock lock(store, StoreLock::Quotes);
        stored->LastPrice = 10.6;
    }
    // The engine works on the values of its last call; an update shows up when it asks again.
    EXPECT_DOUBLE_EQ(copy->LastPrice, 10.5) << "the store's update does not reach the copy in use";
    // The address stays the same and the contents are overwritten. An engine that needs the old
    // figures after its next call has to save them itself.
    EXPECT_EQ(twap->TwapGetMarketData("600000_1"), copy) << "the next call refreshes the same copy";
    EXPECT_DOUBLE_EQ(copy->LastPrice, 10.6);
}

TEST_F(Callbacks, EngineThreadsReadQuotesWhileTheGuiThreadWritesThem)
{
    auto *stored = new MIRULEV1API::CMIRUMkplMarketDataField{};
    {
        UserData::StoreWriteLock lock(store, StoreLock::Quotes);
        store->vGetLev1MarketDataMap().insert(QStringLiteral("600000_1"), stored);
    }
    std::atomic<bool> stop{false};
    // Counts copies in which the two prices differ. The writer sets both to the same number under
    // one lock, so a copy made under that lock has them equal, while one made in between could
    // hold LastPrice 5 with BidPrice1 4.
    std::atomic<int> torn{0};
    std::thread engine([&] {
        while (!stop) {
            MIRULEV1API::CMIRUMkplMarketDataField *md = twap->TwapGetMarketData("600000_1");
            if (md && md->BidPrice1 != md->LastPrice)
                ++torn;
        }
    });
    for (int i = 0; i < 20000; ++i) {
        // The lock is taken anew for each step, which gives the reader a chance to get in between
        // two writes.
        UserData::StoreWriteLock lock(store, StoreLock::Quotes);
        stored->LastPrice = i;
        stored->BidPrice1 = i;
    }
    stop = true;
    // Joined before the count is read, and before TearDown deletes the callback that the thread is
    // using.
    engine.join();
    EXPECT_EQ(torn, 0);
}

TEST_F(Callbacks, SecurityInformationAndPriceTicks)
{
    MySecurityInfo info;
    info.securityID = QStringLiteral("600000");
    info.exchangeID = '1';
    info.marketCode = '1';
    info.productID = '1';
    info.securityType = '0';
    info.priceTick = 0.01;
    info.quantityDivisor = 100;
    // The first entry is reported as the smallest order volume, the second as the largest limit
    // order.
    info.volumeLimit[0] = 100;
    info.volumeLimit[1] = 1000000;
    info.isSHKCStock = true;
    const double limits[2] = {11.0, 9.0};
    // The price limits sit in the raw bytes as two doubles, the upper one first. memcpy stores
    // them without any demand on the alignment of the byte array.
    std::memcpy(info.rawBytes, limits, sizeof(limits));
    info.furtherInteger = 1;
    store->securities.insert(QStringLiteral("600000_1"), info);

    MYPACEENGINEAPI::MyTwapSecInfo sec{};
    EXPECT_FALSE(twap->TwapGetSecurityInfo("600001_1", &sec));
    ASSERT_TRUE(twap->TwapGetSecurityInfo("600000_1", &sec));
    EXPECT_STREQ(sec.SecurityID, "600000");
    EXPECT_EQ(sec.ExchangeID, '1');
    EXPECT_EQ(sec.VolumeUnit, 100);
    EXPECT_EQ(sec.MinOrderVolume, 100);
    EXPECT_EQ(sec.MaxLimitOrderVolume, 1000000);
    EXPECT_DOUBLE_EQ(sec.PriceTick, 0.01);
    EXPECT_DOUBLE_EQ(sec.UpperLimitPrice, 11.0);
    EXPECT_DOUBLE_EQ(sec.LowerLimitPrice, 9.0);
    EXPECT_EQ(sec.PriceLimitFlag, 1);
    // Derived from the tick: 0.01 needs two decimals.
    EXPECT_EQ(sec.PriceDigits, 2);
    EXPECT_EQ(sec.KindFlags[7], 1) << "STAR-board flag at its index";
    MYQUOTAENGINEAPI::MyPovSecInfo povSec{};
    ASSERT_TRUE(pov->PovGetSecurityInfo("600000_1", &povSec));
    EXPECT_STREQ(povSec.SecurityID, "600000");

    EXPECT_TRUE(twap->TwapGetPriceTickMap('9', '0', '1').empty());
    auto *band = new MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField{};
    band->PriceTick = 0.001;
    // The callback is given the untranslated type '0', but the table is keyed by the translated
    // one, so the test has to build its key with the same two helpers.
    const QString key = Util::GetPriceTickKey('9', Util::TransHKSecType2PTID('0'), '1');
    store->getHKPriceTick()[key].insert(1, band);
    const auto bands = twap->TwapGetPriceTickMap('9', '0', '1');
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_NE(bands.at(1), band) << "a copy, not the store's record";
    EXPECT_DOUBLE_EQ(bands.at(1)->PriceTick, 0.001);
}

TEST_F(Callbacks, PostedMessagesBecomeTheStoresEvents)
{
    QSignalSpy slices(store, &UserData::signal_StrategyChangeSlice);
    QSignalSpy logs(store, &UserData::signal_updateLogStrategy);
    // Type 2 carries the number 17 in the pointer itself; there is no object behind it, and
    // nothing to free.
    twap->RspPostMessage(2, reinterpret_cast<void *>(intptr_t(17)));
    // Type 5 comes without a payload and raises neither of the two watched signals, as the counts
    // of one below show.
    twap->RspPostMessage(5, nullptr);
    // The string belongs to the callback from here on. Its leading time is split off as in the
    // other log lines, and the signal is tagged with the engine it came from.
    pov->RspPostMessage(1, new std::string("09:30:00pov line"));
    ASSERT_TRUE(lantest::waitFor([&] { return slices.size() == 1 && logs.size() == 1; }));
    EXPECT_EQ(slices[0][0].value<StrategyType>(), StrategyType::TWAP);
    EXPECT_EQ(slices[0][1].toInt(), 17);
    EXPECT_EQ(logs[0][0].value<StrategyType>(), StrategyType::POV);
    EXPECT_EQ(logs[0][1].value<OperationLogField>().summary, QStringLiteral("POV算法"));

    QSignalSpy boxes(store, &UserData::signal_StrategyPopupMessageBox);
    twap->RspMessageBox("\xB2\xE2\xCA\xD4"); // GBK 测试
    // Checked without a wait: the message box signal is raised within the call, unlike the posted
    // messages above.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0][0].toString(), QStringLiteral("测试"));
}

TEST_F(Callbacks, WithoutAnAccountNothingIsAnsweredAndPayloadsAreFreed)
{
    // No store is registered under this number. Numbers then come back as -1, order requests as
    // -99, and pointers, strings and maps as null or empty.
    TwapSpi orphan(987654);
    EXPECT_EQ(orphan.TwapGetNextOrderRef(), -1);
    EXPECT_EQ(orphan.TwapGetEnvironmentType(), -1);
    EXPECT_EQ(orphan.TwapReqStockOrderAction(nullptr), -99);
    EXPECT_EQ(orphan.TwapReqCreditOrderAction(nullptr), -99);
    EXPECT_EQ(orphan.TwapGetMarketData("600000_1"), nullptr);
    EXPECT_TRUE(orphan.TwapGetFSOKey(1).empty());
    EXPECT_TRUE(orphan.TwapGetPriceTickMap('9', '0', '1').empty());
    MYPACEENGINEAPI::MyTwapSecInfo sec{};
    EXPECT_FALSE(orphan.TwapGetSecurityInfo("600000_1", &sec));
    // Heap payloads nobody can receive are freed by the callback.
    orphan.RspPostMessage(3, new MYSTRATEGYBASEAPI::MyOrderInsertInfo{});
    // The type number is all that tells the callback what the untyped pointer refers to, so the
    // payload has to match it: an action for 4, an insert for 3, a string for 1.
    orphan.RspPostMessage(4, new MYSTRATEGYBASEAPI::MyOrderActionInfo{});
    orphan.RspPostMessage(1, new std::string("09:00:00x"));
    orphan.RspMessageBox("x");
    orphan.RspLogInsert("still logged");
}

TEST_F(Callbacks, EngineInterfacesAreReachableByName)
{
    EXPECT_EQ(twap->qt_metacast("LOZ_SC_Space::TwapSpi"), twap);
    // The interface is one of several bases and need not start at the object's own address, so the
    // expected pointer is cast to that base before the comparison.
    EXPECT_EQ(twap->qt_metacast("MYPACEENGINEAPI::PaceEngineSpi"),
              static_cast<MYPACEENGINEAPI::PaceEngineSpi *>(twap));
    EXPECT_EQ(pov->qt_metacast("MYQUOTAENGINEAPI::QuotaEngineSpi"),
              static_cast<MYQUOTAENGINEAPI::QuotaEngineSpi *>(pov));
}

} // namespace
