// Whole iceberg tasks on the simulated broker: a stock account (one
// security, then a basket) and a credit account log in to their trader and
// level-1 fronts, the panel's service binds the built engine, the child
// orders go to the counter and fill, and the sub task table, the service's
// order and trade tables and the monitor show them.
#include "SimLogin.h"
#include "iceberg_fixture.h"

#include "IB_TaskMonitorWid.h"
#include "IB_TaskTables.h"
#include "IcebergWid.h"

#include "account/InitProcess.h"
#include "account/RecordMetaTypes.h"
#include "account/credit/KplCreditUserData.h"
#include "account/stock/KplStockUserData.h"
#include "shell/ISubModuleWidBasketOrderInsert.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/NodeLineInfoField.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceStrategyBase.h"
#include "table/OperationLogWid.h"

#include "KplSimControl.h"
#include "SimClock.h"

#include <QTabWidget>
#include <QStandardItemModel>

using namespace LOZ_SC_Space;
using namespace MYVEILENGINEAPI;

namespace {

constexpr int kTimeoutMs = 60000;

class IcebergSim : public lantest::WindowManagerTest
{
protected:
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"),
                                                 &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // Orders trade in continuous trading, whatever the hour the test runs
        // at. The program's clock runs on from 10:00: the engine paces its
        // child orders by it.
        lantest::runSimClockFrom(10, 0);
        ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00));
        ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 10.00));
        registerRecordMetaTypes();
        KplCreditUserData::registerStore();
        const QString engineDir = path(QStringLiteral("data/api/iceberg"));
        QDir().mkpath(engineDir);
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_VEIL_ENGINE_FILE), engineDir + QStringLiteral("/libVeilEngine.so")));
        const QString deskDir = path(QStringLiteral("data/submodule"));
        QDir().mkpath(deskDir);
        for (const char *desk : {"libWorkingDesk.so", "libFillsDesk.so", "libHoldingsDesk.so"})
            QFile::copy(QStringLiteral(LAN_DESK_DIR "/") + QLatin1String(desk), deskDir + QLatin1Char('/') + QLatin1String(desk));
    }
    void TearDown() override
    {
        for (UserData *ud : logged) {
            delete ud->GetServiceStgy(ServiceIceberg::ServiceNumber);
            ud->SetServiceStgy(ServiceIceberg::ServiceNumber, nullptr);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    UserData *logIn(ApiType kind, const char *user, const char *password, const char *front, const char *nodeID)
    {
        const int id = UserDataManager::instance()->createUserData(kind);
        UserData *ud = UserDataManager::instance()->getUserData(id);
        if (!ud)
            return nullptr;
        lantest::SimLogin login;
        login.user = QString::fromLatin1(user);
        login.password = QString::fromLatin1(password);
        login.trader.Address = QString::fromLatin1(front);
        login.trader.NodeID = QString::fromLatin1(nodeID);
        login.trader.AddressAccount = 2;
        login.trader.AddressType = kind;
        login.level1Address = QStringLiteral("tcp://127.0.0.1:17501");
        login.timeoutMs = kTimeoutMs;
        bool securities = false;
        QObject context;
        QObject::connect(ud, &UserData::signal_UpdateAllSecurity, &context, [&] { securities = true; });
        if (!lantest::logInOnSimulatedBroker(ud, login).isEmpty()
            || !lantest::waitFor([&] { return securities; }, kTimeoutMs))
            return nullptr;
        logged << ud;
        return ud;
    }

    static SingleOrderParamField buyTicket(int volume)
    {
        SingleOrderParamField ticket;
        ticket.SecurityID = QStringLiteral("600036");
        ticket.ExchangeID = '1';
        ticket.DisplayText = QStringLiteral("600036_招商银行");
        ticket.Direction = '0';
        ticket.Volume = volume;
        return ticket;
    }

    // Child orders of one lot at the ask (buys) or the bid (sells), one a second.
    static void fastParameters(ServiceIceberg *s)
    {
        IcebergParamField p;
        p.BuyPriceType = 1;
        p.SellPriceType = 2;
        p.MinLots = p.MaxLots = 1;
        p.InsertInterval = 1;
        p.CancelInterval = 1;
        s->setCurrentParam(p);
    }

    // The stock demo account's iceberg service with its engine and fast
    // parameters; null on a failure.
    ServiceIceberg *stockService(UserData *&ud)
    {
        ud = logIn(ApiType_Stock, "100001", "111111", "tcp://127.0.0.1:17001", "1001");
        ServiceIceberg *s = ud ? icebergServiceOf(ud->getUserDataID()) : nullptr;
        if (!s || !s->engine())
            return nullptr;
        fastParameters(s);
        return s;
    }

    static bool allComplete(ServiceIceberg *s, int mainTaskID)
    {
        const auto subs = s->getVecSubTask(mainTaskID);
        return !subs.empty() && std::all_of(subs.begin(), subs.end(), [](const IcebergSubTaskField &t) {
                   return t.State == IcebergStateCompleted;
               });
    }

    // The rows of the sub task table whose state column reads "全部完成"
    // and whose traded and target volumes agree.
    static int completeRows(IB_TableSubTaskWid *table)
    {
        int n = 0;
        MySFProxyModel *proxy = table->proxy();
        for (int r = 0; r < proxy->rowCount(); ++r) {
            QString state, volumes;
            for (int c = 1; c < proxy->columnCount() - 1; ++c) {
                const QString title = proxy->headerData(c, Qt::Horizontal).toString();
                if (title == QStringLiteral("任务状态"))
                    state = proxy->index(r, c).data().toString();
                if (title == QStringLiteral("成交/目标数量"))
                    volumes = proxy->index(r, c).data().toString();
            }
            const QStringList parts = volumes.split(QLatin1Char('/'));
            if (state == QStringLiteral("全部完成") && parts.size() == 2 && parts[0] == parts[1])
                ++n;
        }
        return n;
    }

    QList<UserData *> logged;
};

TEST_F(IcebergSim, StockTasksForASecurityAndABasketFill)
{
    UserData *ud = logIn(ApiType_Stock, "100001", "111111", "tcp://127.0.0.1:17001", "1001");
    ASSERT_NE(ud, nullptr);
    std::unique_ptr<ISubModuleWid> panel(createIcebergWid(ud->getUserDataID(), 38, nullptr));
    auto *wid = static_cast<IcebergWid *>(panel.get());
    ServiceIceberg *s = wid->service();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->engine(), nullptr);
    EXPECT_EQ(icebergServiceOf(ud->getUserDataID()), s);
    panel->initContent();
    ASSERT_TRUE(lantest::waitFor([&] { return wid->isBuilt(); }, kTimeoutMs));
    IB_TaskMonitorWid *monitor = wid->monitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->tabs()->tabText(0), QStringLiteral("任务明细"));
    EXPECT_EQ(monitor->tabs()->tabText(4), QStringLiteral("提示信息"));
    fastParameters(s);

    s->AddSingleTask(buyTicket(200));
    ASSERT_EQ(s->getVecMainTask().size(), 1u);
    const int single = s->getVecMainTask()[0].MainTaskID;
    EXPECT_TRUE(s->level1Keys().contains(QStringLiteral("600036_1")));
    ASSERT_TRUE(lantest::waitFor([&] { return allComplete(s, single); }, kTimeoutMs));
    EXPECT_FALSE(s->isExistsRunningTask());
    EXPECT_TRUE(panel->judgeCanClose());

    // Two child orders of one lot, both sent and fully traded.
    ASSERT_EQ(s->orders().size(), 2);
    for (const IcebergOrderField *o : s->orders()) {
        EXPECT_EQ(o->SendState, 'A');
        EXPECT_EQ(o->OrderStatus, '4') << "all traded";
        EXPECT_EQ(o->VolumeTotalOriginal, 100);
        EXPECT_EQ(o->VolumeTraded, 100);
        EXPECT_EQ(o->MainTaskID, single);
    }
    ASSERT_TRUE(lantest::waitFor([&] { return s->trades().size() == 2; }, kTimeoutMs));
    const IcebergMainTaskField main = s->getOneMainTask(single);
    EXPECT_EQ(main.TradeVolume, 200);
    EXPECT_EQ(main.State, IcebergStateCompleted);

    // A basket of two securities.
    BasketOrderParamField basket;
    basket.direction = 1;
    basket.buyDirection = '0';
    basket.basketName = QStringLiteral("银行");
    s->AddBasketTask(basket, {{QStringLiteral("600036_1"), 100}, {QStringLiteral("600000_1"), 200}});
    const int basketTask = s->getVecMainTask().back().MainTaskID;
    ASSERT_NE(basketTask, single);
    ASSERT_TRUE(lantest::waitFor([&] { return allComplete(s, basketTask); }, kTimeoutMs));
    EXPECT_EQ(s->getOneMainTask(basketTask).TradeVolume, 300);

    // The tables: three complete sub tasks, five orders and five trades, and
    // the engine's log lines in the monitor's message tab.
    ASSERT_TRUE(lantest::waitFor([&] { return completeRows(monitor->subTaskTable()) == 3; }, kTimeoutMs));
    EXPECT_EQ(monitor->mainTaskTable()->model()->rowCount(), 2);
    ASSERT_TRUE(lantest::waitFor(
        [&] { return s->getModelOrder()->rowCount() == 5 && s->getModelTrade()->rowCount() >= 5; }, kTimeoutMs));
    EXPECT_FALSE(s->logLines().isEmpty());
}

TEST_F(IcebergSim, AChildOrderDecidedBeforeItsTaskWasDeletedIsNotSent)
{
    UserData *ud = nullptr;
    ServiceIceberg *s = stockService(ud);
    ASSERT_NE(s, nullptr);
    s->AddSingleTask(buyTicket(100));
    const int task = s->getVecMainTask()[0].MainTaskID;
    ASSERT_TRUE(lantest::waitFor([&] { return allComplete(s, task); }, kTimeoutMs));
    const IcebergSubTaskField sub = s->getVecSubTask(task).at(0);
    ASSERT_EQ(s->orders().size(), 1);
    const auto counterOrders = [] {
        int n = 0;
        for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
            n += r.name == "ReqOrderInsert" ? 1 : 0;
        return n;
    };
    const int sentBefore = counterOrders();
    ASSERT_GE(sentBefore, 1);

    // The user confirms "停止并删除" while a decision job still holds an
    // order of the task: it arrives after the engine let the task go.
    s->DeleteMainTasks({task});
    ASSERT_TRUE(lantest::waitFor([&] { return s->getVecMainTask().empty(); }, kTimeoutMs));
    auto *late = new IcebergOrderField(*s->orders().at(0));
    late->OrderRef = 0;
    late->SendState = 0;
    ASSERT_EQ(late->SubTaskID, sub.SubTaskID);
    QCoreApplication::postEvent(s, new MyEventIcebergPushOrder(late));
    QCoreApplication::sendPostedEvents(s);

    EXPECT_EQ(s->orders().size(), 1) << "nothing new is watched";
    lantest::waitFor([] { return false; }, 500);
    EXPECT_EQ(counterOrders(), sentBefore) << "nothing went to the counter";
}

TEST_F(IcebergSim, APausedTaskHoldsNothingUpButIsNamedAsOneThatWillNotComeBack)
{
    UserData *ud = nullptr;
    ServiceIceberg *s = stockService(ud);
    ASSERT_NE(s, nullptr);
    WindowManager *wm = WindowManager::instance();
    const bool autoStart = wm->Iceberg_isAutoStart;
    wm->Iceberg_isAutoStart = false;
    s->AddSingleTask(buyTicket(100));
    wm->Iceberg_isAutoStart = autoStart;
    ASSERT_EQ(s->getVecMainTask().size(), 1u);
    const IcebergMainTaskField task = s->getVecMainTask()[0];
    ASSERT_TRUE(lantest::waitFor([&] {
        const auto subs = s->getVecSubTask(task.MainTaskID);
        return !subs.empty() && subs[0].State == IcebergStatePaused;
    }, kTimeoutMs));
    EXPECT_FALSE(s->detectStgyRunning());
    EXPECT_EQ(ServiceStrategyBase::unrestoredTasksOf(ud->getUserDataID()).value(Subwin_Type::Iceberg),
              QStringList{QStringLiteral("#%1 %2(暂停)")
                              .arg(task.MainTaskID)
                              .arg(Util::char2QStr(task.TaskName, sizeof task.TaskName))});

    // Done, it is neither.
    ASSERT_TRUE(s->StartMainTasks({task.MainTaskID}));
    ASSERT_TRUE(lantest::waitFor([&] { return allComplete(s, task.MainTaskID); }, kTimeoutMs));
    EXPECT_FALSE(s->detectStgyRunning());
    EXPECT_TRUE(s->unrestoredTasks().isEmpty());
}

TEST_F(IcebergSim, CreditTaskFills)
{
    UserData *ud = logIn(ApiType_Credit, "200001", "333333", "tcp://127.0.0.1:17101", "2001");
    ASSERT_NE(ud, nullptr);
    ServiceIceberg *s = icebergServiceOf(ud->getUserDataID());
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->engine(), nullptr);
    EXPECT_NE(dynamic_cast<ServiceIcebergKplCredit *>(s), nullptr);
    fastParameters(s);
    IB_TableSubTaskWid table(ud->getUserDataID(), s, nullptr);

    s->AddSingleTask(buyTicket(200));
    const int id = s->getVecMainTask()[0].MainTaskID;
    ASSERT_TRUE(lantest::waitFor([&] { return allComplete(s, id); }, kTimeoutMs))
        << s->getVecSubTask(id)[0].State << " " << Util::char2QStr(s->getVecSubTask(id)[0].Remark).toStdString() << " "
        << s->logLines().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(s->orders().size(), 2);
    ASSERT_TRUE(lantest::waitFor([&] { return s->trades().size() == 2; }, kTimeoutMs));
    EXPECT_EQ(s->getOneMainTask(id).TradeVolume, 200);
    ASSERT_TRUE(lantest::waitFor([&] { return completeRows(&table) == 1; }, kTimeoutMs));

    // A monitor opened afterwards shows the day's engine lines.
    ASSERT_FALSE(s->logLines().isEmpty());
    IB_TaskMonitorWid monitor(ud->getUserDataID(), s, nullptr);
    OperationLogWid *log = monitor.logPanel();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->pendingCount() + log->getModel()->rowCount(), s->logLines().size());
    EXPECT_EQ(monitor.tabs()->currentIndex(), 0);
}

} // namespace
