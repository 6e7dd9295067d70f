// End to end on the simulated broker: a stock account logs in, a trigger
// task created through the service watches a security sealed at its upper
// limit, fires once when the sealed volume falls below its threshold, and
// the engine's slices sell into the seal and fill.

#include "../account/stock/stock_test_support.h"

#include "ServiceTriggerOrderKpl.h"

#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "account/stock/StockRecords.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "table/MyStandardTableModel.h"

#include "KplSimControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace LOZ_SC_Space;
using namespace MYHUBENGINEAPI;

namespace {

constexpr int kTimeoutMs = 60000;

class TrigOrdSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(
            QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // Orders trade in continuous trading, whatever the hour the test runs at.
        kplsim::Control::setClockAt(10, 0);
        ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.00));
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

    stocktest::AppEnv env;
    ServiceTriggerOrder *service = nullptr;
};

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
    TrigOrdConditionParamField c;
    c.IsMonitorWindow = false;
    c.ConditionType = 1;
    c.IsByVolume = true;
    c.Threshold = 5000;
    SingleOrderParamField t;
    t.SecurityID = QStringLiteral("600000");
    t.ExchangeID = '1';
    t.Direction = '1';
    t.PriceGear = 7;
    t.FloatType = 1;
    t.Volume = 1000;
    QString message;
    ASSERT_TRUE(service->checkConditionParam(c, message)) << message.toStdString();
    ASSERT_TRUE(service->createTask(&t, c, service->currentExecParam, message)) << message.toStdString();
    const auto task = service->getTask(1);
    ASSERT_EQ(task->MonitorStatus, '4');
    ASSERT_TRUE(lantest::waitFor([&] { return ud->vGetLev1MarketDataMap().contains(QStringLiteral("600000_1")); },
                                 kTimeoutMs));

    // The seal shrinks step by step; nothing fires above the threshold.
    for (int64_t sealed : {900000, 800000, 700000}) {
        ASSERT_TRUE(kplsim::Control::setSealedLimitUp("600000", '1', sealed));
        lantest::waitFor([] { return false; }, 200);
    }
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
    ASSERT_TRUE(kplsim::Control::setSealedLimitUp("600000", '1', 100000));
    ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.20));
    lantest::waitFor([] { return false; }, 300);
    EXPECT_EQ(service->logLines().filter(QStringLiteral("条件触发,")).size(), 1);
    EXPECT_EQ(service->orders().size(), 1);
    ASSERT_TRUE(lantest::waitFor([&] {
        return service->getModelOrder()->rowCount() == 1 && service->getModelTrade()->rowCount() >= 1;
    }));
}

} // namespace
