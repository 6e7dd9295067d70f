// The market-data trigger condition manager: subscription checks, the
// condition kinds, dispatch on its own thread and the firing signal.

#include "account/UserDataManager.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/MDTriggerCondition.h"
#include "strategy/MDTriggerConditionManager.h"

#include "TestSupport.h"
#include "TestUserData.h"
#include "../shell/windowmanager_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstring>

using namespace LOZ_SC_Space;

namespace {

// Fires on a level-1 quote whose last price reaches ParamD[0].
class FakeCondition : public MDTriggerCondition
{
public:
    // Both counters are static because the manager creates the conditions and the tests hold no
    // pointer to them; they add up over the live instances. They are atomic because the manager's
    // thread raises them while the test thread reads them.
    static std::atomic<int> resets;
    static std::atomic<int> offers;

    FakeCondition(UserData *ud, MDTriggerConditionManager *m, std::shared_ptr<ReqSubMDTrigCondField> f)
        : MDTriggerCondition(ud, m, std::move(f))
    {
        m_useMergedMD = 0; // fed by level-1 and enhanced records
    }
    void Reset() override { ++resets; }
    bool OnRtnMarketDataLev2(std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField>, QString &) override
    {
        return false;
    }
    bool OnRtnMarketDataLev1(std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> md, QString &text) override
    {
        // Counted before the threshold is looked at, so a quote that is too low to fire still
        // shows that the condition is being fed.
        ++offers;
        if (md->LastPrice < m_pSubscription->ParamD[0])
            return false;
        // Only the last price is filled in; the other fields keep their zero initialisation. The
        // text set below is what the tests later look for in the general log.
        m_pTriggerMD = std::make_shared<MYSTRATEGYBASEAPI::MyMarketDataField>();
        m_pTriggerMD->LastPrice = md->LastPrice;
        text = QStringLiteral("fired");
        return true;
    }
    bool OnRtnMergedMarketData(std::shared_ptr<MergedMarketDataField>, QString &) override { return false; }
};
std::atomic<int> FakeCondition::resets{0};
std::atomic<int> FakeCondition::offers{0};

// Runs the store's trigger manager with FakeCondition as kind 1 and a real general log in the
// fixture's temporary directory. Tests subscribe through the store, send quotes by emitting its
// signal, and wait for the firings that come back.
class Trigger : public lantest::WindowManagerTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because wm is used on the next line.
        WindowManagerTest::SetUp();
        wm->initSpdLogGeneral();
        MDTriggerConditionManager::registerConditionKind(
            1, [](UserData *ud, MDTriggerConditionManager *m, std::shared_ptr<ReqSubMDTrigCondField> f) {
                return new FakeCondition(ud, m, std::move(f));
            });
        store = new lantest::TestUserData(ApiType_Stock);
        MySecurityInfo info;
        info.securityID = QStringLiteral("600000");
        info.exchangeID = '1';
        // 600000 passes the price limit check with this value, while 510300 gets 0 below and is
        // refused for having no limits.
        info.furtherInteger = 1; // daily price limits
        store->securities.insert(QStringLiteral("600000_1"), info);
        info.securityID = QStringLiteral("510300");
        info.furtherInteger = 0;
        store->securities.insert(QStringLiteral("510300_1"), info);
        // The counters outlive a fixture. Left over from an earlier test, they would satisfy a
        // wait such as offers >= 2 before any quote had been sent.
        FakeCondition::resets = 0;
        FakeCondition::offers = 0;
    }
    void TearDown() override
    {
        // The store goes before the base fixture is torn down, the reverse of the order in SetUp.
        delete store;
        WindowManagerTest::TearDown();
    }
    std::shared_ptr<ReqSubMDTrigCondField> request(const char *id, int type, double threshold, bool once)
    {
        auto r = std::make_shared<ReqSubMDTrigCondField>();
        *r = ReqSubMDTrigCondField{};
        // memcpy brings no terminator along. The record was cleared above and at most size - 1
        // bytes are copied, so the id stays terminated.
        std::memcpy(r->SecurityID, id, std::min(std::strlen(id), sizeof(r->SecurityID) - 1));
        r->ExchangeID = '1';
        r->ConditionType = type;
        r->IsOnce = once ? 1 : 0;
        r->TimeStart = 0;
        // Times are written as HHMMSSmmm, so 0 to 235959999 covers the day up to 23:59:59.999 and
        // the window does not hold back a quote in these tests.
        r->TimeEnd = 235959999;
        r->ParamD[0] = threshold;
        return r;
    }
    void quote(double last)
    {
        auto md = std::make_shared<MIRULEV1API::CMIRUMkplMarketDataField>();
        *md = MIRULEV1API::CMIRUMkplMarketDataField{};
        std::strcpy(md->SecurityID, "600000");
        md->ExchangeID = '1';
        md->LastPrice = last;
        handOffRelease(store);   // as the merger hands its quotes over
        emit store->signal_RtnCompleteMarketDataLev1(md);
    }
    // Reads the log file anew on each call, so a line count taken earlier can be compared with a
    // later one.
    QStringList log() const { return lantest::decodedLogLines(lantest::generalLogPath(tmp.path())); }

    lantest::TestUserData *store = nullptr;
};

TEST_F(Trigger, SubscriptionsAreCheckedAndNumbered)
{
    EXPECT_EQ(store->ReqSubMDTriggerCondition(request("600000", 1, 10, true)), 0);
    auto second = request("600000", 1, 10, true);
    EXPECT_EQ(store->ReqSubMDTriggerCondition(second), 0);
    // An identical request is not merged with the first but gets a registration of its own. The
    // number is written back into the caller's record and counts from 1 for this store.
    EXPECT_EQ(second->RegisterID, 2);

    const int linesBefore = log().size();
    EXPECT_EQ(store->ReqSubMDTriggerCondition(request("6000", 1, 10, true)), -997) << "a key of 6 characters";
    EXPECT_EQ(store->ReqSubMDTriggerCondition(nullptr), -997);
    EXPECT_EQ(log().size(), linesBefore) << "short keys are refused silently";

    EXPECT_EQ(store->ReqSubMDTriggerCondition(request("510300", 1, 10, true)), -997);
    EXPECT_TRUE(log().contains(QStringLiteral("[订阅行情条件] 该证券无涨跌停限制不适用于本行情条件, 封单量卖出, 510300_1")));
    // 600001 was not put into store->securities, so the lookup fails although the key has the
    // right length.
    EXPECT_EQ(store->ReqSubMDTriggerCondition(request("600001", 1, 10, true)), -997);
    EXPECT_TRUE(log().contains(QStringLiteral("[订阅行情条件] 获取证券信息失败, 封单量卖出, 600001_1")));
    // A kind without a condition would be accepted and never fire.
    EXPECT_EQ(store->ReqSubMDTriggerCondition(request("600000", 2, 10, true)), -997);
    EXPECT_TRUE(log().contains(QStringLiteral("[订阅行情条件] 不支持的行情条件类型(2), 600000_1")));
}

TEST_F(Trigger, FiringsArriveOnTheGuiThreadWithOneQuoteAndOnceConditionsGo)
{
    QThread *gui = QThread::currentThread();
    QList<std::pair<int, std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField>>> fired;
    // The queued connection with store as its context runs the lambda on the thread the store
    // lives in, here the GUI thread, and only when that thread handles events. The list therefore
    // fills while the test is inside waitFor and needs no lock.
    QObject::connect(store, &UserData::signal_MDConditionTriggered, store,
                     [&](const std::shared_ptr<ReqSubMDTrigCondField> &sub,
                         const std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField> &md) {
                         EXPECT_EQ(QThread::currentThread(), gui);
                         handOffAcquire(md.get());
                         fired.append({sub->RegisterID, md});
                     },
                     Qt::QueuedConnection);
    auto once = request("600000", 1, 10, true);
    auto always = request("600000", 1, 10, false);
    ASSERT_EQ(store->ReqSubMDTriggerCondition(once), 0);
    ASSERT_EQ(store->ReqSubMDTriggerCondition(always), 0);
    // Registration happens on the manager's thread; wait until both are fed.
    ASSERT_TRUE(lantest::waitFor([&] {
        // 5 is under the threshold of 10, so the wait can repeat the quote as often as it needs
        // without using up the once condition.
        quote(5);
        return FakeCondition::offers >= 2;
    }));
    quote(10.5);
    ASSERT_TRUE(lantest::waitFor([&] { return fired.size() == 2; }));
    // Firings of one quote arrive in the order of registration.
    EXPECT_EQ(fired[0].first, once->RegisterID);
    EXPECT_EQ(fired[1].first, always->RegisterID);
    EXPECT_EQ(fired[0].second, fired[1].second) << "one quote copy per dispatch";
    EXPECT_DOUBLE_EQ(fired[0].second->LastPrice, 10.5);
    EXPECT_TRUE(log().contains(QStringLiteral("fired")));

    fired.clear();
    quote(11);
    ASSERT_TRUE(lantest::waitFor([&] { return fired.size() == 1; }));
    EXPECT_EQ(fired[0].first, always->RegisterID) << "the once condition is gone";

    // A market-data connection change resets every live condition.
    emit store->signal_MDConnectionState(false, 1);
    // One reset, not two: only the lasting condition is still alive, as the once condition went
    // with its firing.
    EXPECT_TRUE(lantest::waitFor([&] { return FakeCondition::resets == 1; }));

    // With the last registration gone the quote feed is disconnected.
    auto unsub = std::make_shared<ReqUnsubMDTrigCondField>();
    // The registration number alone names the condition to drop.
    unsub->RegisterID = always->RegisterID;
    EXPECT_EQ(store->ReqUnsubMDTriggerCondition(unsub), 0);
    auto gone = std::make_shared<ReqUnsubMDTrigCondField>();
    gone->RegisterID = once->RegisterID;
    EXPECT_EQ(store->ReqUnsubMDTriggerCondition(gone), 0) << "an unknown id is still answered 0";
    // These pauses give the manager's thread time to take in the unsubscription and let pending
    // events run before the counter is sampled. Sampled too early, it could still rise from a
    // quote already under way and the comparison below would fail.
    QThread::msleep(50);
    lantest::waitFor([] { return false; }, 100);
    const int offered = FakeCondition::offers;
    quote(12);
    lantest::waitFor([] { return false; }, 100);
    EXPECT_EQ(FakeCondition::offers, offered);
    // The one firing left in the list is that of the quote at 11.
    EXPECT_EQ(fired.size(), 1);
}

// The manager's thread never reaches for the window manager, which belongs
// to the GUI thread: its lines are written there, and dropped once the
// window manager is gone (as at a program's or a test's end), instead of a
// new one being made on the manager's thread.
TEST_F(Trigger, AFiringLogsOnTheGuiThreadAndNeverRemakesTheWindowManager)
{
    QList<int> fired;
    QList<bool> loggedBefore;
    QObject::connect(store, &UserData::signal_MDConditionTriggered, store,
                     [&](const std::shared_ptr<ReqSubMDTrigCondField> &sub,
                         const std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField> &md) {
                         handOffAcquire(md.get());
                         // The log is looked at only while the window manager exists, so the
                         // second firing adds to fired but not to loggedBefore. That is why
                         // exactly one entry is expected further down.
                         if (WindowManager::exists())
                             loggedBefore.append(log().contains(QStringLiteral("fired")));
                         fired.append(sub->RegisterID);
                     },
                     Qt::QueuedConnection);
    // Not a once condition, since it has to fire a second time after the window manager is gone.
    ASSERT_EQ(store->ReqSubMDTriggerCondition(request("600000", 1, 10, false)), 0);
    ASSERT_TRUE(lantest::waitFor([&] {
        quote(5);
        return FakeCondition::offers >= 1;
    }));
    // The line is written before the firing arrives.
    quote(10.5);
    ASSERT_TRUE(lantest::waitFor([&] { return fired.size() == 1; }));
    EXPECT_EQ(loggedBefore, QList<bool>{true});

    WindowManager::deleteInstance();
    // The fixture's pointer would otherwise dangle when TearDown runs.
    wm = nullptr;
    quote(11);
    ASSERT_TRUE(lantest::waitFor([&] { return fired.size() == 2; }));
    EXPECT_FALSE(WindowManager::exists());
}

} // namespace
