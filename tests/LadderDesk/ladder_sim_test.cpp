// End to end on the simulated broker: the stock demo account logs in with
// its quotes, opens the grid panel, runs a grid task that buys on two
// falling levels and sells when the price comes back, and the task table
// and the monitor show its orders and trades; a custom base outside the
// day's limits starts neither by the user nor by the engine at its time.
#include "ladder_sim_fixture.h"

#include "GridOrderWid.h"
#include "GridOrder_MonitorWid.h"
#include "GridOrder_TableTaskWid.h"
#include "GridTableStack.h"
#include "ServiceGridOrder.h"

#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "shell/ISubModuleWid.h"
#include "table/MyStandardTableModel.h"
#include "table/OperationLogWid.h"

#include "KplSimControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;
using namespace MYLATTICEENGINEORDAPI;

namespace {

using namespace laddertest;

// The grid panel of the account, its task table built, and the day's limits
// of 000001.
std::unique_ptr<GridOrderWidKplStock> openPanelWithLimits(int id, double *lower, double *upper)
{
    // Each failure is recorded here and ends in a null pointer, so the caller's ASSERT_NE stops
    // the test before the panel is used. The caller must have logged in first, since id names that
    // account.
    auto panel = std::make_unique<GridOrderWidKplStock>(id, int(Subwin_Type::GridOrder), nullptr);
    if (!panel->service()) {
        ADD_FAILURE() << "no grid service";
        return nullptr;
    }
    // The table is not taken as ready when this returns, so the next step polls for it. The limits
    // are read once, after the table exists, because || skips that call when the wait has failed.
    panel->initContent();
    if (!lantest::waitFor([&] { return panel->taskTable() != nullptr; }, kTimeoutMs)
        || !panel->service()->dayPriceLimits(QStringLiteral("000001_2"), lower, upper)) {
        ADD_FAILURE() << "no task table or no limits of 000001";
        return nullptr;
    }
    return panel;
}

// The refusal of a base of 50.00 for a task of 000001.
QString refusalOf50(int taskId, double lower, double upper)
{
    // The first arg fills %1 with the task number and the two-string arg fills %2 and %3 together.
    // Limits carry two decimals, so 40.7 appears as 40.70. The 50.00 is fixed text, so a task
    // compared with this message must have exactly that base.
    return QStringLiteral("网格单任务 [#%1] SZ000001 自定义初始基准价50.00不在当日涨跌停价范围%2~%3之内\n"
                          "请修改参数后再启动")
        .arg(taskId)
        .arg(QString::number(lower, 'f', 2), QString::number(upper, 'f', 2));
}

// Walks one task through its whole life: start, two buys, one sell, stop. After each quote the
// test waits for the trade, and after each buy also for the moved base, because engine, broker and
// tables report asynchronously.
TEST_F(LadderSim, AGridTaskBuysOnFallingLevelsAndSellsWhenThePriceComesBack)
{
    KplStockUserData *ud = logIn();
    ASSERT_NE(ud, nullptr);

    // The panel creates the account's service; a second panel reuses it.
    auto panel = std::make_unique<GridOrderWidKplStock>(id, int(Subwin_Type::GridOrder), nullptr);
    ServiceGridOrder *service = panel->service();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(service->engine(), nullptr);
    EXPECT_EQ(ud->GetServiceStgy(kGridServiceNumber), service);
    {
        // The second panel dies at the end of this block while the first lives on. The service is
        // used through the old pointer afterwards, so closing one panel must not take it away.
        GridOrderWidKplStock second(id, int(Subwin_Type::GridOrder), nullptr);
        EXPECT_EQ(second.service(), service);
    }
    panel->initContent();
    ASSERT_TRUE(lantest::waitFor([&] { return panel->taskTable() && panel->monitor(); }, kTimeoutMs));
    EXPECT_EQ(panel->monitor()->tabs()->currentIndex(), 0);
    ASSERT_NE(panel->monitor()->orderPanel(), nullptr);
    ASSERT_NE(panel->monitor()->tradePanel(), nullptr);

    GridOrdTaskField task;
    const int taskId = service->getNextTaskID();
    // The defaults fill the whole struct, so they come before the grid settings, which would
    // otherwise be overwritten. The status starts at '4', the value the task also returns to once
    // stopped.
    service->initDefaultTask(&task, taskId, QStringLiteral("000001_2"));
    ASSERT_EQ(task.TaskID, taskId);
    EXPECT_STREQ(task.SecurityLabel, "SZ000001");
    EXPECT_EQ(task.Status, '4');
    EXPECT_EQ(task.BuyVolumePerGrid, 100);
    gridAround37(task);
    service->AddTasks({task});
    panel->taskTable()->refreshAllTasks();
    ASSERT_EQ(panel->taskTable()->rows().size(), 1u);

    // The start button is pressed after the row is checked, and the checked list must hold exactly
    // this task.
    panel->taskTable()->on_pushButton_gotask_checkall_clicked();
    EXPECT_EQ(panel->taskTable()->getCheckedTaskIDs(), QList<int>{taskId});
    panel->taskTable()->on_pushButton_gotask_start_clicked();
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '2'; }, kTimeoutMs));
    // The view hears of every change of the row, not only its model.
    QSignalSpy shownChanges(panel->taskTable()->proxy(), &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(service->subscribedKeys().contains(QStringLiteral("000001_2")));
    // A refused close also reports one message to the seam. Since the list has not been cleared,
    // its size of 1 also shows that starting the task raised no message.
    EXPECT_FALSE(panel->judgeCanClose());
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, QStringLiteral("有网格单任务仍处在运行中，本窗口无法关闭。请先停止所有运行中任务"));
    // A price above zero shows that quotes reach the service, so the falls below are sent to a
    // working subscription.
    ASSERT_TRUE(lantest::waitFor([&] { return service->getLatestPrice(QStringLiteral("000001_2")) > 0; }, kTimeoutMs));

    // Counts the service's trades on one side: '0' for buys and '1' for sells. It reads the rows
    // anew on each call, so it can be polled.
    auto tradesOf = [&](char direction) {
        int n = 0;
        for (const GridOrdTradeField *t : service->tradeRows())
            n += t->Direction == direction ? 1 : 0;
        return n;
    };
    // The first buy level is 37.00 - 0.20 = 36.80, and 36.78 passes it without reaching a second
    // step at 36.60.
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.78));
    ASSERT_TRUE(lantest::waitFor([&] { return tradesOf('0') == 1; }, kTimeoutMs));
    // The next quote must wait for the lowered base. Measured from 37.00, a price of 36.58 would
    // be 0.42 down, more than two steps, instead of the next single step.
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).RealTimeBasePrice < 36.9; }, kTimeoutMs));
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.58));
    ASSERT_TRUE(lantest::waitFor([&] { return tradesOf('0') == 2; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).RealTimeBasePrice < 36.7; }, kTimeoutMs));
    // The base is now below 36.70. From a base of 36.60 the sell level is 36.80, and from 36.58 it
    // is 36.78, so 36.82 passes either one and gives one sale.
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.82));
    ASSERT_TRUE(lantest::waitFor([&] { return tradesOf('1') == 1; }, kTimeoutMs));

    // Two buys of 100 and one sale of 100 must show as volumes 200 and 100 and as times 2 and 1.
    const GridOrdTaskField done = service->getOneTask(taskId);
    EXPECT_EQ(done.TotalBuyTradeVolume, 200);
    EXPECT_EQ(done.TotalSellTradeVolume, 100);
    EXPECT_EQ(done.TotalBuyTimes, 2);
    EXPECT_EQ(done.TotalSellTimes, 1);
    ASSERT_EQ(service->orderRows().size(), 3);
    for (const GridOrdOrderField *o : service->orderRows()) {
        EXPECT_EQ(o->TaskID, taskId);
        EXPECT_EQ(o->LocalStatus, 'A');
        // The order's final status may come after its trade, so it is awaited while the local
        // status is checked at once.
        ASSERT_TRUE(lantest::waitFor([&] { return o->OrderStatus == '4'; }, kTimeoutMs));
    }
    // Every order and trade is in the monitor's tables, the task row follows.
    ASSERT_TRUE(lantest::waitFor([&] {
        return service->getModelOrder()->rowCount() == 3 && service->getModelTrade()->rowCount() == 3;
    }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return panel->taskTable()->rows()[0]->TotalSellTimes == 1; }, kTimeoutMs));
    EXPECT_GT(shownChanges.count(), 0);
    // Column 8 joins the two counters as buys/sells, here 2/1. The wait above on the row's sell
    // counter comes first, or the cell could still show an older state.
    const QModelIndex totals = panel->taskTable()->model()->index(0, 8);
    EXPECT_EQ(panel->taskTable()->model()->data(totals).toString(), QStringLiteral("2/1"));
    EXPECT_FALSE(service->logLines().isEmpty());
    ASSERT_TRUE(lantest::waitFor([&] { return panel->monitor()->logPanel()->getModel()->rowCount() > 0; }, kTimeoutMs));

    // Once the status is back at '4' the panel may close, the counterpart of the refusal while the
    // task was running.
    service->StopTasks({taskId});
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '4'; }, kTimeoutMs));
    EXPECT_TRUE(panel->judgeCanClose());
}


// Covers the start by hand: a base of 50.00 is refused with one message and leaves no order, then
// the same task starts with its base corrected.
TEST_F(LadderSim, ACustomBaseOutsideTheDaysLimitsDoesNotStart)
{
    ASSERT_NE(logIn(), nullptr);
    double lower = 0, upper = 0;
    auto panel = openPanelWithLimits(id, &lower, &upper);
    ASSERT_NE(panel, nullptr);
    ServiceGridOrder *service = panel->service();
    // The second half starts the task at 37.00, so that price has to lie strictly inside the day's
    // limits.
    ASSERT_LT(lower, 37.00);
    ASSERT_GT(upper, 37.00);

    // A base of 50.00 with the market at 37.00: started, it would buy at once.
    GridOrdTaskField task;
    const int taskId = service->getNextTaskID();
    service->initDefaultTask(&task, taskId, QStringLiteral("000001_2"));
    task.BasePriceType = 1;
    task.CustomBasePrice = 50.00;
    service->AddTasks({task});
    panel->taskTable()->refreshAllTasks();
    panel->taskTable()->on_pushButton_gotask_checkall_clicked();
    // Emptying the list first makes the count of one below belong to this click alone.
    seam.infos.clear();
    panel->taskTable()->on_pushButton_gotask_start_clicked();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, refusalOf50(taskId, lower, upper));
    // The condition is never true, so this simply keeps waiting for 1.5 seconds. A start or an
    // order that slipped through late would show in the two checks that follow.
    lantest::waitFor([] { return false; }, 1500);
    EXPECT_EQ(service->getOneTask(taskId).Status, '4');
    EXPECT_TRUE(service->orderRows().isEmpty());

    // Within the limits it starts.
    task = service->getOneTask(taskId);
    task.CustomBasePrice = 37.00;
    // The task is read back before the edit, so apart from the base it keeps what the service
    // holds, including the number that identifies it.
    service->ModifyTask({task});
    panel->taskTable()->refreshAllTasks();
    panel->taskTable()->on_pushButton_gotask_checkall_clicked();
    seam.infos.clear();
    panel->taskTable()->on_pushButton_gotask_start_clicked();
    EXPECT_TRUE(seam.infos.isEmpty());
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '2'; }, kTimeoutMs));
    service->StopTasks({taskId});
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '4'; }, kTimeoutMs));
}

// Covers the start by the engine's own clock, where no click is involved: the user still gets the
// refusal, the task ends stopped and no order goes out.
TEST_F(LadderSim, AnAutomaticStartWithACustomBaseOutsideTheDaysLimitsIsStoppedAndSendsNothing)
{
    KplStockUserData *ud = logIn();
    ASSERT_NE(ud, nullptr);
    double lower = 0, upper = 0;
    auto panel = openPanelWithLimits(id, &lower, &upper);
    ASSERT_NE(panel, nullptr);
    ServiceGridOrder *service = panel->service();

    // A run within the limits first: the engine stamps its log lines with
    // its own clock, which is what its start times are read in.
    GridOrdTaskField task;
    const int taskId = service->getNextTaskID();
    service->initDefaultTask(&task, taskId, QStringLiteral("000001_2"));
    task.BasePriceType = 1;
    task.CustomBasePrice = 37.00;
    service->AddTasks({task});
    service->StartTasks({taskId});
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '2'; }, kTimeoutMs));
    service->StopTasks({taskId});
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '4'; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return !service->logLines().isEmpty(); }, kTimeoutMs));
    // The first eight characters of the newest log line are its time. A line without one fails
    // here rather than giving a wrong offset.
    const QTime engineTime = QTime::fromString(service->logLines().last().left(8), QStringLiteral("hh:mm:ss"));
    ASSERT_TRUE(engineTime.isValid()) << service->logLines().last().toStdString();
    // The offset may be negative. If QTime reads 15:30:00 and the engine 10:00:05, it is -19795;
    // one second later, adding offset + 3 gives 10:00:09, three seconds ahead of the engine.
    const int offset = QTime::currentTime().secsTo(engineTime);

    // Then a base of 50.00 with the market at 37.00, started by the engine
    // in three seconds: it would buy at once.
    task = service->getOneTask(taskId);
    const QTime start = QTime::currentTime().addSecs(offset + 3);
    task.CustomBasePrice = 50.00;
    task.IsAutoStartStop = 1;
    // qstrncpy cuts to the field's size and ends the text with a zero. The end time lies an hour
    // later, far beyond the waits of this test.
    qstrncpy(task.StartTime, start.toString(QStringLiteral("hh:mm:ss")).toLatin1().constData(), sizeof task.StartTime);
    qstrncpy(task.EndTime, start.addSecs(3600).toString(QStringLiteral("hh:mm:ss")).toLatin1().constData(),
             sizeof task.EndTime);
    service->ModifyTask({task});
    // A reference to the account's own order map, so its size can be compared again at the end.
    // The count is taken before the start time arrives.
    const auto &orders = *static_cast<StockOrderMap *>(ud->vGetOrderMap());
    const int ordersBefore = orders.size();
    seam.infos.clear();

    ASSERT_TRUE(lantest::waitFor([&] { return !seam.infos.isEmpty(); }, kTimeoutMs));
    EXPECT_EQ(seam.infos[0].text, refusalOf50(taskId, lower, upper));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '4'; }, kTimeoutMs));
    const QStringList lines = service->logLines();
    // This log line shows that the engine really reached its start time, so the refusal came from
    // the automatic start.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString &l) { return l.contains(QStringLiteral("到达自动启动时间")); }));
    // Another 1.5 seconds of waiting, so that a repeated message or a late order would be caught.
    // Orders are checked twice, in the grid service's rows and in the account's map.
    lantest::waitFor([] { return false; }, 1500);
    EXPECT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(service->orderRows().isEmpty());
    EXPECT_EQ(orders.size(), ordersBefore);
}

} // namespace
