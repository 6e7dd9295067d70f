// End to end on the simulated broker: a stock account logs in, binds the
// compound-condition engine, creates a task through the service, the
// simulated quote moves through its condition, the task's order reaches
// the counter and fills, and the order and trade show in the task tables;
// and across a same-day restart, a new task passes over the number the
// day's order of the earlier run carries.

#include "../account/stock/stock_test_support.h"

#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "strategy/ServiceCompCond.h"
#include "table/MyStandardTableModel.h"

#include "KplSimControl.h"
#include "SimClock.h"
#include "SimLogin.h"
#include "compcond_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

using namespace LOZ_SC_Space;
using namespace MYCOMBOENGINEAPI;

namespace {

constexpr int kTimeoutMs = 60000;

class CompCondSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startCounter(10, 0));
        const QString folder = env.tmp.path() + QStringLiteral("/data/api/compcond");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_COMBO_ENGINE_FILE), folder + QStringLiteral("/libComboEngine.so")));
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UserDataManager::deleteInstance();
    }

    // A counter started afresh: it takes the day back from its journal at
    // the next login.
    void startCounter(int hour, int minute)
    {
        lantest::startSimCounter(hour, minute, "600036", '1', 50.00);
    }

    // The stock account logged in with its level-1 quotes and the engine bound.
    ServiceCompCond *logIn(KplStockUserData **store)
    {
        const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
        auto *ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
        *store = ud;
        if (!ud)
            return nullptr;
        const QString failure = lantest::logInOnSimulatedBroker(ud, lantest::stockDemoLogin(true));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        if (!failure.isEmpty())
            return nullptr;
        ud->initCompCondApi();
        ServiceCompCond *service = ud->getCompCondService();
        return service && service->engine() ? service : nullptr;
    }

    stocktest::AppEnv env;
};

// The tags of the account's orders of the day, as the counter reports them.
QStringList dayOrderTags(UserData *ud)
{
    QStringList tags;
    for (const StockOrderField &o : *static_cast<const StockOrderMap *>(ud->vGetOrderMap()))
        if (o.orderRecord)
            tags << QString::fromLatin1(o.orderRecord->SInfo, int(qstrnlen(o.orderRecord->SInfo, sizeof o.orderRecord->SInfo)));
    tags.sort();
    return tags;
}

QString orderTag(const CombCondTaskField &t)
{
    return QStringLiteral("CC%1_%2").arg(t.MainTaskID).arg(t.SubTasks.at(0).SubTaskID);
}

TEST_F(CompCondSim, ATaskTriggersOnMovingQuotesAndItsOrderFills)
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
    bool loginSent = false;
    bool ready = false;
    bool failed = false;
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
    bool mdLoggedIn = false;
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

    ud->initCompCondApi();
    ServiceCompCond *service = ud->getCompCondService();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(service->engine(), nullptr);

    // Buy 100 shares at the ask when the last price rises above 50.50.
    const CombCondTaskField task = compcondtest::lastAbove(service->getNextMainTaskID(), service->getNextSubTaskID(),
                                                           "600036_1", 50.50, 100, CCPT_Ask1);
    service->AddMainTasks({task});
    ASSERT_TRUE(service->StartMainTasks({task.MainTaskID}));
    auto status = [&] { return service->getOneMainTask(task.MainTaskID); };
    EXPECT_EQ(status().TaskStatus, '3');

    // The quote reaches the engine below the level: nothing happens.
    ASSERT_TRUE(lantest::waitFor([&] { return ud->vGetLev1MarketDataMap().contains(QStringLiteral("600036_1")); },
                                 kTimeoutMs));
    lantest::waitFor([] { return false; }, 300);
    EXPECT_TRUE(service->orders().isEmpty());

    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 51.00));
    ASSERT_TRUE(lantest::waitFor([&] { return !service->trades().isEmpty(); }, kTimeoutMs));
    ASSERT_EQ(service->orders().size(), 1);
    const CompCondOrderField *o = service->orders()[0];
    EXPECT_EQ(o->LocalSendState, 'A');
    ASSERT_TRUE(lantest::waitFor([&] { return o->OrderStatus == '4'; }, kTimeoutMs));
    EXPECT_EQ(o->VolumeTraded, 100);
    EXPECT_EQ(service->trades()[0]->MainTaskID, task.MainTaskID);
    EXPECT_EQ(service->trades()[0]->Volume, 100);

    const CombCondTaskField done = status();
    EXPECT_EQ(done.TaskStatus, '5');
    EXPECT_EQ(done.TriggerStatus, '3');
    EXPECT_EQ(done.SubTasks[0].SubTriggerStatus, '4');
    EXPECT_EQ(done.SubTasks[0].SubTaskStatus, '5');
    EXPECT_EQ(done.SubTasks[0].TradedVolume, 100);

    // The tables show the order and its trade.
    ASSERT_TRUE(lantest::waitFor([&] {
        return ud->getTableModelCompCondOrder()->rowCount() == 1 && ud->getTableModelCompCondTrade()->rowCount() == 1;
    }));
}

// The program ends after a task's order filled, the counter starts afresh
// and takes its day back from the journal, and the account logs in again:
// the engine counts from 1 again, but the new task takes the next number
// the day's orders leave free, and each order keeps its own task's number.
TEST_F(CompCondSim, AfterARestartANewTaskPassesOverTheNumberTheDaysOrderCarries)
{
    KplStockUserData *ud = nullptr;
    ServiceCompCond *service = logIn(&ud);
    ASSERT_NE(service, nullptr);
    const CombCondTaskField before = compcondtest::lastAbove(service->getNextMainTaskID(), service->getNextSubTaskID(),
                                                             "600036_1", 50.50, 100, CCPT_Ask1);
    ASSERT_EQ(before.MainTaskID, 1);
    service->AddMainTasks({before});
    ASSERT_TRUE(service->StartMainTasks({before.MainTaskID}));
    ASSERT_TRUE(lantest::waitFor([&] { return ud->vGetLev1MarketDataMap().contains(QStringLiteral("600036_1")); },
                                 kTimeoutMs));
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 51.00));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneMainTask(before.MainTaskID).TaskStatus == '5'; },
                                 kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return dayOrderTags(ud) == QStringList{orderTag(before)}; }, kTimeoutMs))
        << dayOrderTags(ud).join(QLatin1Char(' ')).toStdString();

    // The program ends; the counter starts afresh.
    UserDataManager::instance()->deleteUserData(ud->getUserDataID());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NO_FATAL_FAILURE(startCounter(10, 5));
    service = logIn(&ud);
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->getVecMainTask().empty());
    ASSERT_TRUE(lantest::waitFor([&] { return dayOrderTags(ud) == QStringList{orderTag(before)}; }, kTimeoutMs))
        << "the day's order comes back with its task's number: " << dayOrderTags(ud).join(QLatin1Char(' ')).toStdString();

    const CombCondTaskField after = compcondtest::lastAbove(service->getNextMainTaskID(), service->getNextSubTaskID(),
                                                            "600036_1", 50.50, 100, CCPT_Ask1);
    EXPECT_EQ(after.MainTaskID, 2);
    service->AddMainTasks({after});
    ASSERT_TRUE(service->StartMainTasks({after.MainTaskID}));
    ASSERT_EQ(service->getOneMainTask(after.MainTaskID).MainTaskID, after.MainTaskID);
    ASSERT_TRUE(lantest::waitFor([&] { return ud->vGetLev1MarketDataMap().contains(QStringLiteral("600036_1")); },
                                 kTimeoutMs));
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 51.00));
    ASSERT_TRUE(lantest::waitFor([&] { return !service->trades().isEmpty(); }, kTimeoutMs));
    EXPECT_EQ(service->trades()[0]->MainTaskID, after.MainTaskID);
    ASSERT_EQ(service->orders().size(), 1) << "the earlier run's order is not the new task's";
    EXPECT_EQ(service->orders()[0]->MainTaskID, after.MainTaskID);
    QStringList both{orderTag(before), orderTag(after)};
    both.sort();
    ASSERT_TRUE(lantest::waitFor([&] { return dayOrderTags(ud) == both; }, kTimeoutMs))
        << dayOrderTags(ud).join(QLatin1Char(' ')).toStdString();
}

} // namespace
