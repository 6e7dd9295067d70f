// End to end on the simulated broker: a stock account logs in, a trigger
// task created through the service watches a security sealed at its upper
// limit, fires once when the sealed volume falls below its threshold, and
// the engine's slices sell into the seal and fill; and across a same-day
// restart, a new task passes over the number the day's order of the
// earlier run carries.

#include "../account/stock/stock_test_support.h"

#include "ServiceTriggerOrderKpl.h"

#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "account/stock/StockRecords.h"
#include "common/HandOff.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "strategy/MDTriggerConditionManager.h"
#include "table/MyStandardTableModel.h"

#include "KplSimControl.h"
#include "SimClock.h"
#include "SimLogin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <cmath>
#include <memory>

using namespace LOZ_SC_Space;
using namespace MYHUBENGINEAPI;

namespace {

constexpr int kTimeoutMs = 60000;

class TrigOrdSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startCounter(10, 0));
        for (auto [folder, file] : {std::pair{"/data/api/multialgo", LAN_HUB_ENGINE_FILE},
                                    std::pair{"/data/api/basicsplit", LAN_SLICE_ENGINE_FILE}}) {
            const QString dir = env.tmp.path() + QLatin1String(folder);
            ASSERT_TRUE(QDir().mkpath(dir));
            ASSERT_TRUE(QFile::copy(QLatin1String(file), dir + QLatin1Char('/') + QFileInfo(QLatin1String(file)).fileName()));
        }
    }
    void TearDown() override
    {
        // The account store owns the service and frees it with the account.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UserDataManager::deleteInstance();
    }

    // A counter started afresh: it takes the day back from its journal at
    // the next login.
    void startCounter(int hour, int minute)
    {
        lantest::startSimCounter(hour, minute, "600000", '1', 9.00);
    }

    // The stock account logged in with its level-1 quotes; its service.
    ServiceTriggerOrder *logIn(KplStockUserData **store)
    {
        const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
        auto *ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
        *store = ud;
        if (!ud)
            return nullptr;
        const QString failure = lantest::logInOnSimulatedBroker(ud, lantest::stockDemoLogin(true));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        MySecurityInfo info;
        if (!failure.isEmpty() || !lantest::waitFor([&] { return ud->vGetMySecurityInfo(QStringLiteral("600000_1"), info); },
                                                    kTimeoutMs))
            return nullptr;
        ServiceTriggerOrder *s = ServiceTriggerOrder::ofAccount(id);
        return s && s->engine() ? s : nullptr;
    }

    // The condition: the seal of 600000 below 5000 lots.
    static TrigOrdConditionParamField sealBelow5000()
    {
        TrigOrdConditionParamField c;
        c.IsMonitorWindow = false;
        c.ConditionType = 1;
        c.IsByVolume = true;
        c.Threshold = 5000;
        return c;
    }

    // The order: sell 1000 of 600000 at bid 1.
    static SingleOrderParamField sell1000AtBid1()
    {
        SingleOrderParamField t;
        t.SecurityID = QStringLiteral("600000");
        t.ExchangeID = '1';
        t.Direction = '1';
        t.PriceGear = 7;
        t.FloatType = 1;
        t.Volume = 1000;
        return t;
    }

    // Seals 600000 at `sealed` shares and returns once the account's trigger
    // conditions have judged that quote: the condition manager has taken
    // every subscription sent so far and connected its feed (a call queued
    // behind them returns), the quote has passed its receiver on the feed
    // (a receiver connected after it sees it), and the manager has judged
    // it (a call queued behind it returns). The next market state then
    // reaches a condition that saw this one.
    static bool sealSeenByTheCondition(KplStockUserData *ud, int64_t sealed)
    {
        MDTriggerConditionManager *manager = ud->getMDTrigCondManager();
        if (!manager)
            return false;
        // A queued call marked as handed over, waited for through an atomic:
        // a blocking call's hand-back is one a thread checker cannot follow.
        const auto behind = [manager] {
            auto done = std::make_shared<std::atomic<bool>>(false);
            queueCall(manager, [done] { *done = true; });
            return lantest::waitFor([&] { return done->load(); }, kTimeoutMs);
        };
        if (!behind())
            return false;
        // The receiver runs on the feed's thread, where Qt's ordering of a
        // new connection is one the thread checker cannot see: it reads its
        // captures only once armed, after the connection is made.
        static std::atomic<bool> armed{false};
        armed = false;
        auto seen = std::make_shared<std::atomic<bool>>(false);
        const QMetaObject::Connection c = QObject::connect(
            ud, &UserData::signal_RtnCompleteMarketDataLev1, ud,
            [seen, sealed](const std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> &md) {
                if (!armed.load(std::memory_order_acquire))
                    return;
                if (md && qstrcmp(md->SecurityID, "600000") == 0 && md->BidVolume1 == sealed
                    && std::fabs(md->BidPrice1 - md->UpperLimitPrice) < 1e-6)
                    *seen = true;
            },
            Qt::DirectConnection);
        armed.store(true, std::memory_order_release);
        const bool set = kplsim::Control::setSealedLimitUp("600000", '1', sealed);
        const bool arrived = set && lantest::waitFor([&] { return seen->load(); }, kTimeoutMs);
        QObject::disconnect(c);
        return arrived && behind();
    }

    // A task selling 1000 of 600000 at bid 1 once its seal is below 5000
    // lots, created and fired: the seal shrinks through the threshold and
    // the slice fills. The task's number.
    int sellIntoTheSeal(KplStockUserData *ud)
    {
        TrigOrdConditionParamField c = sealBelow5000();
        SingleOrderParamField t = sell1000AtBid1();
        QString message;
        EXPECT_TRUE(service->createTask(&t, c, service->currentExecParam, message)) << message.toStdString();
        if (service->tasks().isEmpty())
            return -1;
        const int id = service->tasks().lastKey();
        const auto task = service->getTask(id);
        EXPECT_TRUE(lantest::waitFor([&] { return ud->vGetLev1MarketDataMap().contains(QStringLiteral("600000_1")); },
                                     kTimeoutMs));
        EXPECT_TRUE(sealSeenByTheCondition(ud, 900000));
        EXPECT_TRUE(kplsim::Control::setSealedLimitUp("600000", '1', 400000));
        EXPECT_TRUE(lantest::waitFor([&] { return task->ExecStatus == '5'; }, kTimeoutMs)) << id;
        EXPECT_EQ(task->TradeVolume, 1000);
        return id;
    }

    stocktest::AppEnv env;
    ServiceTriggerOrder *service = nullptr;
};

// The tag text and number of each of the account's orders of the day, as
// the counter reports them.
QStringList dayOrderTags(UserData *ud)
{
    QStringList tags;
    for (const StockOrderField &o : *static_cast<const StockOrderMap *>(ud->vGetOrderMap()))
        if (const auto &r = o.orderRecord)
            tags << QStringLiteral("%1 %2")
                        .arg(QString::fromLatin1(r->SInfo, int(qstrnlen(r->SInfo, sizeof r->SInfo))))
                        .arg(r->IInfo);
    tags.sort();
    return tags;
}

TEST_F(TrigOrdSim, ASealedSecurityFiresOnceAndTheSlicesFillAgainstTheSeal)
{
    const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
    auto *ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
    ASSERT_NE(ud, nullptr);
    NodeLineInfoField td;
    td.Address = QStringLiteral("tcp://127.0.0.1:17001");
    td.NodeID = QStringLiteral("1001");
    td.AddressAccount = 2;
    CurrentLoginInfoField login;
    login.UserID = QStringLiteral("100001");
    login.TDNodeLines = {td};
    login.MDNodeLine.Address = QStringLiteral("tcp://127.0.0.1:17501");
    login.MDNodeLine.NodeID = QStringLiteral("5001");
    ud->UpdateAllNodeInfo(login, td);
    ud->setLoginUserID(QStringLiteral("100001"));
    ud->setLoginPW(QStringLiteral("111111"));
    bool loginSent = false, ready = false, failed = false, mdLoggedIn = false;
    QObject::connect(ud, &UserData::signal_RspGetConnectionInfoFinished, ud, [&] {
        if (!loginSent) {
            loginSent = true;
            ud->reqTDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
        }
    });
    QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud,
                     [&](bool success, QString text, int) {
                         failed = failed || !success;
                         if (success && text == QLatin1String("OK")) {
                             ready = true;
                             ud->startTimerOrderTrade();
                         }
                     });
    QObject::connect(ud, &UserData::signal_MDConnectionState, ud, [&](bool connected, int) {
        if (connected)
            ud->reqMDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
    });
    QObject::connect(ud, &UserData::signal_RspMDUserLogin, ud, [&](bool ok, int, QString) { mdLoggedIn = ok; });
    ud->startInitProcess();
    ud->initTDApi();
    ud->initXMdApi();
    ASSERT_TRUE(lantest::waitFor([&] { return (ready && mdLoggedIn) || failed; }, kTimeoutMs));
    ASSERT_FALSE(failed);

    MySecurityInfo info;
    ASSERT_TRUE(lantest::waitFor([&] { return ud->vGetMySecurityInfo(QStringLiteral("600000_1"), info); }, kTimeoutMs));
    service = ServiceTriggerOrder::ofAccount(id);
    ASSERT_NE(qobject_cast<ServiceTriggerOrderKplStock *>(service), nullptr);
    EXPECT_EQ(ud->GetServiceStgy(ServiceTriggerOrder::ServiceKind), service);
    EXPECT_EQ(ServiceTriggerOrder::ofAccount(id), service) << "one service per account";
    ASSERT_NE(service->engine(), nullptr);

    // Sell 1000 of the 3000 shares held at bid 1 once the seal is below 5000 lots.
    TrigOrdConditionParamField c = sealBelow5000();
    SingleOrderParamField t = sell1000AtBid1();
    QString message;
    ASSERT_TRUE(service->checkConditionParam(c, message)) << message.toStdString();
    ASSERT_TRUE(service->createTask(&t, c, service->currentExecParam, message)) << message.toStdString();
    const auto task = service->getTask(1);
    ASSERT_EQ(task->MonitorStatus, '4');
    ASSERT_TRUE(lantest::waitFor([&] { return ud->vGetLev1MarketDataMap().contains(QStringLiteral("600000_1")); },
                                 kTimeoutMs));

    // The seal shrinks step by step; nothing fires above the threshold.
    for (int64_t sealed : {900000, 800000, 700000})
        ASSERT_TRUE(sealSeenByTheCondition(ud, sealed)) << sealed;
    QCoreApplication::processEvents();   // a firing would be queued to the service by now
    EXPECT_EQ(task->MonitorStatus, '4');
    EXPECT_TRUE(service->orders().isEmpty());
    ASSERT_TRUE(kplsim::Control::setSealedLimitUp("600000", '1', 400000));
    ASSERT_TRUE(lantest::waitFor([&] { return task->MonitorStatus == '5'; }, kTimeoutMs));

    // The slice sells at the limit into the seal and fills.
    ASSERT_TRUE(lantest::waitFor([&] { return task->ExecStatus == '5'; }, kTimeoutMs));
    EXPECT_EQ(task->TradeVolume, 1000);
    ASSERT_EQ(service->orders().size(), 1);
    EXPECT_EQ(service->orders()[0]->SendStatus, 'A');
    EXPECT_EQ(service->orders()[0]->Volume, 1000);
    ASSERT_FALSE(service->trades().isEmpty());
    EXPECT_NEAR(service->trades()[0]->Price, 9.37, 1e-9);

    // Further shrinking or a reopening does not fire it again.
    ASSERT_TRUE(sealSeenByTheCondition(ud, 100000));
    ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.20));
    lantest::waitFor([] { return false; }, 300);
    EXPECT_EQ(service->logLines().filter(QStringLiteral("条件触发,")).size(), 1);
    EXPECT_EQ(service->orders().size(), 1);
    ASSERT_TRUE(lantest::waitFor([&] {
        return service->getModelOrder()->rowCount() == 1 && service->getModelTrade()->rowCount() >= 1;
    }));
}

// The program ends after a task's order filled, the counter starts afresh
// and takes its day back from the journal, and the account logs in again:
// the service and its engine count from 1 again, but the new task takes the
// next number the day's orders leave free, and each order keeps its own
// task's number.
TEST_F(TrigOrdSim, AfterARestartANewTaskPassesOverTheNumberTheDaysOrderCarries)
{
    KplStockUserData *ud = nullptr;
    service = logIn(&ud);
    ASSERT_NE(service, nullptr);
    const int before = sellIntoTheSeal(ud);
    ASSERT_EQ(before, 1);
    EXPECT_EQ(service->getTask(before)->MainTaskID, 1);
    const QStringList first{QStringLiteral("LObs 1")};
    ASSERT_TRUE(lantest::waitFor([&] { return dayOrderTags(ud) == first; }, kTimeoutMs))
        << dayOrderTags(ud).join(QLatin1Char(',')).toStdString();

    // The program ends; the counter starts afresh.
    UserDataManager::instance()->deleteUserData(ud->getUserDataID());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NO_FATAL_FAILURE(startCounter(10, 5));
    service = logIn(&ud);
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->tasks().isEmpty());
    ASSERT_TRUE(lantest::waitFor([&] { return dayOrderTags(ud) == first; }, kTimeoutMs))
        << "the day's order comes back with its task's number: " << dayOrderTags(ud).join(QLatin1Char(',')).toStdString();

    const int after = sellIntoTheSeal(ud);
    ASSERT_GT(after, 0);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(service->getTask(after)->MainTaskID, 2);
    ASSERT_EQ(service->orders().size(), 1) << "the earlier run's order is not the new task's";
    EXPECT_EQ(service->orders()[0]->MainTaskID, 2);
    const QStringList both{QStringLiteral("LObs 1"), QStringLiteral("LObs 2")};
    ASSERT_TRUE(lantest::waitFor([&] { return dayOrderTags(ud) == both; }, kTimeoutMs))
        << dayOrderTags(ud).join(QLatin1Char(',')).toStdString();
}

} // namespace
