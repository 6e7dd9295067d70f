// The compound-condition panel of the stock account on the simulated
// broker: its parts, the refusals, the basket page with its security list,
// and a single-security task that fires on a moving quote and fills.
#include "rules_desk_support.h"

#include "CC_ConditionSettingWid.h"
#include "CC_MyExpressionEdit.h"
#include "CC_SecurityListWid.h"
#include "CC_TableMainTaskWid.h"
#include "CC_TableSubTaskWid.h"
#include "CC_TaskMonitorWid.h"
#include "CompoundConditionWid.h"

#include "CCConditionVocabulary.h"
#include "ShanghaiClock.h"
#include "common/Util.h"
#include "shell/SubwinType.h"
#include "strategy/ServiceStrategyBase.h"
#include "shell/ISubModuleWidBasketOrderInsert.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "table/MyTableViewDragDrop.h"
#include "table/PriceBox.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>

#include <memory>

using namespace LOZ_SC_Space;
using namespace rulestest;

namespace {

// Each test gets a fresh panel over the stock account's engine, drives its widgets or hands it
// parameter records, and reads the result back from service and lastInfo(). Tasks live in the
// service, so TearDown deletes them there as well as destroying the panel.
class RulesPanel : public DeskTest
{
protected:
    std::unique_ptr<CompoundConditionWid> panel;

    void SetUp() override
    {
        DeskTest::SetUp();
        // A failed ASSERT inside DeskTest::SetUp() leaves only that function. Without this check
        // the code below would go on to use sim.stock after a setup that did not finish.
        if (HasFatalFailure())
            return;
        panel = std::make_unique<CompoundConditionWidKplStock>(sim.stock->getUserDataID(), 31, &host);
        panel->resize(1039, 581);
        panel->show();
        panel->initContent();
        // Readiness is polled, not assumed when initContent() returns. The tests touch the
        // catalogue and the ticket at once, so none may start earlier; a timeout here is fatal and
        // skips the test body.
        ASSERT_TRUE(lantest::waitFor([&] { return panel->isReady(); }));
    }
    void TearDown() override
    {
        std::vector<int> ids;
        for (const CombCondTaskField &t : service->getVecMainTask())
            ids.push_back(t.MainTaskID);
        if (!ids.empty())
            service->DeleteMainTasks(ids);
        panel.reset();
        settle();
    }

    // Builds the record by hand, so a test can pass values without filling in the ticket. Times
    // are milliseconds since midnight: 09:30 gives 34200000 and 14:57 gives 53820000.
    SingleOrderParamField single(const QString &code, QTime start = QTime(9, 30), QTime end = QTime(14, 57))
    {
        SingleOrderParamField p;
        p.SecurityID = code;
        p.ExchangeID = '1';
        p.Direction = '0';
        p.PriceGear = 6;
        p.FloatType = 1;
        p.Volume = 1000;
        p.StartTime = start.msecsSinceStartOfDay();
        p.EndTime = end.msecsSinceStartOfDay();
        return p;
    }
    // Clicks the button in the last cell of the row, which must itself be a QPushButton because
    // the cast is used unchecked. The row's values have to be set before this call.
    void addCondition(int row = 0)
    {
        QTableWidget *catalogue = panel->conditionEditor()->catalogue();
        qobject_cast<QPushButton *>(catalogue->cellWidget(row, catalogue->columnCount() - 1))->click();
    }
    int taskCount() const { return int(service->getVecMainTask().size()); }
    // The ticket on one security, volume 100, monitored all day.
    void fillTicket(const char *key)
    {
        // The key is the code and the exchange joined by an underscore, as in 600036_1. The fields
        // are found by object name, so renaming one in the form breaks this helper.
        ISubModuleWidSingleOrderInsert *ticket = panel->singleInput();
        ticket->setSecurityKeyText(QString::fromLatin1(key));
        ticket->findChild<PriceBox *>(QStringLiteral("spinBox_singleOI_VolumeOriginal"))->setValue(100);
        ticket->findChild<QTimeEdit *>(QStringLiteral("timeEdit_singleOI_StartTime"))->setTime(QTime(0, 0));
        ticket->findChild<QTimeEdit *>(QStringLiteral("timeEdit_singleOI_EndTime"))->setTime(QTime(23, 59));
    }
    QDoubleSpinBox *valueOfRow(int row) const
    {
        return panel->conditionEditor()->catalogue()->cellWidget(row, 3)->findChild<QDoubleSpinBox *>();
    }
};

TEST_F(RulesPanel, PartsAreBuiltAndTheMonitorShowsItsFirstTab)
{
    EXPECT_NE(panel->singleInput(), nullptr);
    EXPECT_NE(panel->basketInput(), nullptr);
    ASSERT_NE(panel->taskMonitor(), nullptr);
    EXPECT_EQ(panel->taskMonitor()->tabs()->currentIndex(), 0);
    EXPECT_EQ(panel->taskMonitor()->tabs()->tabText(1), QStringLiteral("任务委托"));
    // isHidden() reads the label's own flag, so a label on a tab that is not in front does not
    // pass just because its page is out of sight.
    for (const char *blank : {"label_ccmonitor_order_blank", "label_ccmonitor_trade_blank",
                              "label_ccmonitor_position_blank"})
        EXPECT_TRUE(panel->taskMonitor()->findChild<QLabel *>(QString::fromLatin1(blank))->isHidden()) << blank;
    EXPECT_EQ(panel->inputPages()->currentIndex(), 0);
    EXPECT_TRUE(panel->securityList()->isHidden());
    panel->modeButtons()->button(1)->click();
    EXPECT_EQ(panel->inputPages()->currentIndex(), 1);
    EXPECT_FALSE(panel->securityList()->isHidden());
    panel->modeButtons()->button(0)->click();
    EXPECT_TRUE(panel->securityList()->isHidden());
    EXPECT_TRUE(panel->judgeCanClose());
}

TEST_F(RulesPanel, RefusalsCreateNothing)
{
    // A valid condition goes in first, so the first two refusals can come only from the code and
    // the time window, not from an empty expression.
    addCondition();
    const int before = taskCount();
    panel->createSingleTask(single(QStringLiteral("6000")));
    EXPECT_EQ(lastInfo(), QStringLiteral("证券代码(6000)异常，请检查。\n"));
    // Start and end are equal, the boundary case: a window of zero length is refused with the
    // message for a start that is too late.
    panel->createSingleTask(single(QStringLiteral("600001"), QTime(10, 0), QTime(10, 0)));
    EXPECT_EQ(lastInfo(), QStringLiteral("监控的起始时间（10:00:00）不能晚于结束时间（10:00:00），请重新输入\n"));
    panel->conditionEditor()->expressionEdit()->clear();
    panel->createSingleTask(single(QStringLiteral("600001")));
    EXPECT_EQ(lastInfo(), QStringLiteral("条件运算表达式有误，请重新输入。\n[错误] 表达式为空"));
    EXPECT_EQ(taskCount(), before);
    EXPECT_EQ(panel->settingExecutionTabs()->currentIndex(), 0);
}

TEST_F(RulesPanel, SingleTaskRecordAndPausedStart)
{
    // This must be off before the task is created: the task then stays in status '4', paused,
    // instead of starting to monitor.
    sim.wm->CC_isAutoStart = false;
    addCondition();
    // Conditions are numbered from 1 in the order they are added, not by catalogue row. Rows 0 and
    // 2 therefore give the expression 1,2 and not 1,3, with the comma meaning "and".
    addCondition(2);
    panel->createSingleTask(single(QStringLiteral("600001")));
    const std::vector<CombCondTaskField> tasks = service->getVecMainTask();
    ASSERT_EQ(tasks.size(), 1u);
    const CombCondTaskField &t = tasks[0];
    EXPECT_EQ(Util::Str2QStr(t.TaskName), QStringLiteral("600001_华海科技"));
    EXPECT_EQ(t.TaskStatus, '4');
    EXPECT_EQ(t.ConditionSet.Expression, "1,2");
    // Time points count in units of 100 nanoseconds, so 10000000 of them make a second. From 09:30
    // to 14:57 is 5 hours 27 minutes, or 19620 seconds.
    EXPECT_EQ((t.ConditionSet.MonitorEndTime - t.ConditionSet.MonitorStartTime) / 10000000, 19620);
    EXPECT_EQ(t.PriceType, int(MYCOMBOENGINEAPI::CCPT_Ask1));
    ASSERT_EQ(t.SubTasks.size(), 1u);
    EXPECT_EQ(t.SubTasks[0].TargetVolume, 1000);
    EXPECT_EQ(t.SubTasks[0].PriceType, int(MYCOMBOENGINEAPI::CCPT_Ask1));
    EXPECT_EQ(t.SubTasks[0].SecurityKey, "600001_1");
    EXPECT_EQ(CCFormatTime(t.SubTasks[0].TriggerTime), "00:00:00");
    EXPECT_EQ(panel->settingExecutionTabs()->currentIndex(), 1);
    EXPECT_TRUE(panel->judgeCanClose());
    // Paused, it holds nothing up, but quitting names it: it will not come back.
    EXPECT_FALSE(panel->detectStgyRunning());
    EXPECT_EQ(service->unrestoredTasks(),
              QStringList{QStringLiteral("#%1 600001_华海科技(暂停)").arg(t.MainTaskID)});
}

TEST_F(RulesPanel, BasketListSummaryDragAndRefusal)
{
    // The name carries markup to check that it stays literal text. The amounts 10000 and 25000
    // make up the 35000.00 in the tip.
    addBasket(901, QStringLiteral("篮<b>A</b>"),
              {{"600001", '1', 10000, 300, 1}, {"600008", '1', 25000, 500, 3}});
    panel->modeButtons()->button(1)->click();
    CC_SecurityListWid *list = panel->securityList();
    BasketOrderParamField p;
    p.direction = 1;
    p.basketID = 901;
    p.basketName = QStringLiteral("篮<b>A</b>");
    p.buyDirection = '0';
    p.sellDirection = '1';
    p.buyPriceType = 6;
    p.distributionMode = 2;
    p.distributionParam = 1;
    p.monitorStartTime = QTime(9, 30).msecsSinceStartOfDay();
    p.monitorEndTime = QTime(14, 57).msecsSinceStartOfDay();
    list->setBasketOrderParam(p);
    EXPECT_EQ(list->basketLabel()->text(), QStringLiteral("所选篮子：篮<b>A</b>"));
    EXPECT_EQ(list->basketLabel()->textFormat(), Qt::PlainText);
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->item(0, 4)->text(), QStringLiteral("买入"));
    auto *tips = panel->basketInput()->findChild<QLabel *>(QStringLiteral("label_basketOI_tips"));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->text(), QStringLiteral("标的数量:2  预计金额:35000.00元"));
    EXPECT_EQ(list->headerCheckState(), int(Qt::Checked));

    // Dragging the first row below the second moves its record with it.
    QStandardItemModel *model = list->model();
    // takeRow(0) runs first and leaves one row, so inserting at 1 appends. The signal below gives
    // the target as 2, the position counted while the dragged row was still in place.
    model->insertRow(1, model->takeRow(0));
    emit list->view()->signalRowMoved(0, 2);
    EXPECT_EQ(list->rowRecords()[0].SecurityID, QStringLiteral("600008"));
    // The list hands out heap objects in row order, and the caller owns them; qDeleteAll below
    // frees them.
    QList<BasketSecurityField *> checked = list->getCheckedSecurities();
    ASSERT_EQ(checked.size(), 2);
    EXPECT_EQ(checked[0]->SecurityID, QStringLiteral("600008"));
    EXPECT_EQ(checked[0]->OrderAmount, 25000);
    qDeleteAll(checked);
    // An edit of the moved row's quantity reaches its own record.
    model->item(0, 7)->setText(QStringLiteral("1234"));
    // The slot rounds down to whole hundreds, 1234 to 1200, and updates both the cell and the
    // record. Row 1 staying at 0 shows that the edit missed the record that used to be first.
    list->slot_securitylist_ValueChanged(model->index(0, 7));
    EXPECT_EQ(model->item(0, 7)->text(), QStringLiteral("1200"));
    EXPECT_EQ(list->rowRecords()[0].OrderVolume, 1200);
    EXPECT_EQ(list->rowRecords()[1].OrderVolume, 0);

    // Unticking one row: partly checked; both: none, and no task.
    model->item(0, 0)->setCheckState(Qt::Unchecked);
    list->slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged();
    EXPECT_EQ(list->headerCheckState(), int(Qt::PartiallyChecked));
    EXPECT_EQ(tips->text(), QStringLiteral("标的数量:1  预计金额:10000.00元"));
    list->slot_securitylist_HeaderMouseReleaseCheckStateChanged(false);
    EXPECT_EQ(list->headerCheckState(), int(Qt::Unchecked));
    addCondition();
    const int before = taskCount();
    panel->createBasketTask(p);
    EXPECT_EQ(lastInfo(), QStringLiteral("请至少勾选一只证券"));
    EXPECT_EQ(taskCount(), before);

    // Quantities per security: a task with one sub task per ticked row.
    p.distributionMode = 6;
    p.distributionParam = 550;
    // Setting the parameters again lists the basket afresh: both rows are ticked and the dragged
    // order is gone, so both sub tasks exist and 600001 comes first. The parameter 550 becomes
    // 500, rounded down to whole hundreds.
    list->setBasketOrderParam(p);
    panel->createBasketTask(p);
    const std::vector<CombCondTaskField> tasks = service->getVecMainTask();
    ASSERT_EQ(int(tasks.size()), before + 1);
    const CombCondTaskField &t = tasks.back();
    EXPECT_EQ(Util::Str2QStr(t.TaskName), QStringLiteral("篮<b>A</b>"));
    ASSERT_EQ(t.SubTasks.size(), 2u);
    EXPECT_EQ(t.SubTasks[0].SecurityID, "600001");
    EXPECT_EQ(t.SubTasks[1].SecurityID, "600008");
    EXPECT_EQ(t.SubTasks[0].TargetVolume, 500);
    EXPECT_NE(t.SubTasks[0].SubTaskID, t.SubTasks[1].SubTaskID);
    EXPECT_EQ(t.Direction, '0');
}

TEST_F(RulesPanel, ATaskCreatedInThePanelFiresAndFills)
{
    ASSERT_TRUE(stockQuotesReady());
    // 50.00 lies under the 50.50 threshold, so the condition is false when the task starts and the
    // fill can be traced to the later rise to 51.00.
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00));
    fillTicket("600036_1");
    // Last price above 50.50.
    QDoubleSpinBox *value = valueOfRow(0);
    ASSERT_NE(value, nullptr);
    // The box must be set before the add button is clicked, since the condition takes its value
    // then; the ASSERT below confirms it.
    value->setValue(50.5);
    addCondition();
    ASSERT_EQ(panel->conditionEditor()->getConditions()[0].Value1, 50.5);

    panel->slot_SingleOrderInsertBtnClicked();
    ASSERT_EQ(service->getVecMainTask().size(), 1u) << lastInfo().toStdString();
    const int id = service->getVecMainTask()[0].MainTaskID;
    EXPECT_EQ(panel->settingExecutionTabs()->currentIndex(), 1);
    CC_TableMainTaskWid *mainTable = panel->taskMonitor()->mainTable();
    ASSERT_TRUE(lantest::waitFor([&] { return mainTable->records().size() == 1; }));
    EXPECT_EQ(mainTable->table().proxy->rowCount(), 1) << mainTable->table().model->rowCount();
    EXPECT_EQ(mainTable->table().proxy->index(0, 1).data().toString(), QStringLiteral("#%1").arg(id));
    ASSERT_TRUE(lantest::waitFor([&] { return panel->taskMonitor()->subTable()->records().size() == 1; }));

    // Running: the panel cannot close, and quitting and logging out are held up.
    ASSERT_TRUE(lantest::waitFor([&] { return service->isExistsRunningTask(); }));
    EXPECT_TRUE(panel->detectStgyRunning());
    EXPECT_TRUE(ServiceStrategyBase::runningTaskKinds(service->m_udID).contains(Subwin_Type::CompoundCondition));
    EXPECT_TRUE(service->unrestoredTasks().isEmpty());
    // Messages from earlier steps are dropped, so lastInfo() can only report the refusal to close.
    sim.seam.infos.clear();
    EXPECT_FALSE(panel->judgeCanClose());
    EXPECT_EQ(lastInfo(), QStringLiteral("有任务仍处于监控中，本窗口无法关闭。请先停止所有运行中任务"));

    // 51.00 passes 50.50 and fires the condition. The trade and the status '5' are awaited
    // separately, each for up to a minute.
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 51.00));
    ASSERT_TRUE(lantest::waitFor([&] { return !service->trades().isEmpty(); }, 60000));
    EXPECT_EQ(service->trades()[0]->MainTaskID, id);
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneMainTask(id).TaskStatus == '5'; }, 60000));

    // The order and the trade reach the monitor's tabs.
    const auto rowsIn = [&](const char *page) {
        int rows = 0;
        for (QAbstractItemView *v : panel->taskMonitor()->findChild<QWidget *>(QString::fromLatin1(page))
                                        ->findChildren<QAbstractItemView *>())
            if (v->model())
                rows = std::max(rows, v->model()->rowCount());
        return rows;
    };
    ASSERT_TRUE(lantest::waitFor([&] { return rowsIn("tab_ccmonitor_order") > 0 && rowsIn("tab_ccmonitor_trade") > 0; },
                                 60000));
    ASSERT_TRUE(lantest::waitFor([&] { return mainTable->table().proxy->index(0, 4).data().toString() == QStringLiteral("全部触发"); }));
    EXPECT_TRUE(panel->judgeCanClose());
}

// The monitoring window typed in the ticket is Shanghai's on a machine in
// New York: at 08:00 Shanghai time the task waits, at 10:00 it monitors.
TEST_F(RulesPanel, TheMonitoringWindowIsShanghaisInAnyZone)
{
    ASSERT_TRUE(stockQuotesReady());
    const lantest::ScopedZone newYork("America/New_York");
    // 08:00 lies before the default window of 09:30 to 14:57, and 10:00 inside it. 10:00 in
    // Shanghai is 21:00 or 22:00 the evening before in New York, so a window read in the machine's
    // own zone would stay shut and the wait for '3' would fail.
    lantest::ShanghaiClock clock(QTime(8, 0));
    valueOfRow(0)->setValue(9999);   // never fires here
    addCondition();
    panel->createSingleTask(single(QStringLiteral("600036")));
    ASSERT_EQ(service->getVecMainTask().size(), 1u) << lastInfo().toStdString();
    const int id = service->getVecMainTask()[0].MainTaskID;
    EXPECT_TRUE(lantest::waitFor([&] { return service->getOneMainTask(id).TaskStatus == '2'; }))
        << "waits before the window: " << service->getOneMainTask(id).TaskStatus;
    clock.set(QTime(10, 0));
    EXPECT_TRUE(lantest::waitFor([&] { return service->getOneMainTask(id).TaskStatus == '3'; }))
        << "monitors in it: " << service->getOneMainTask(id).TaskStatus;
}

TEST_F(RulesPanel, AVolumeConditionFiresWhenTheMarketTrades)
{
    ASSERT_TRUE(stockQuotesReady());
    const QString key = QStringLiteral("600043_1");
    ASSERT_TRUE(kplsim::Control::setQuote("600043", '1', 20.00));
    sim.stock->ReqSubLev1(key);
    ASSERT_TRUE(lantest::waitFor([&] { return sim.stock->vGetLev1MarketDataMap().value(key, nullptr) != nullptr; }));
    // Volume counts shares, while the condition counts hands of 100. The threshold builds on the
    // volume already traded, so it holds whatever the day's total is by now.
    const double hands = double(sim.stock->vGetLev1MarketDataMap().value(key)->Volume) / 100.0;

    fillTicket("600043_1");
    // Row D: the day's volume above today's plus 1000 hands.
    QWidget *cell = panel->conditionEditor()->catalogue()->cellWidget(3, 3);
    cell->findChild<QPushButton *>()->click();   // 万手 -> 手
    valueOfRow(3)->setValue(hands + 1000);
    addCondition(3);
    ASSERT_EQ(panel->conditionEditor()->getConditions()[0].Unit1, 'D');
    panel->slot_SingleOrderInsertBtnClicked();
    ASSERT_EQ(service->getVecMainTask().size(), 1u) << lastInfo().toStdString();
    const int id = service->getVecMainTask()[0].MainTaskID;
    ASSERT_TRUE(lantest::waitFor([&] { return service->isExistsRunningTask(); }));

    // 50000 shares are 500 hands, short of the 1000 needed. The next 100000 bring the rise to 1500
    // hands, which passes the threshold.
    ASSERT_TRUE(kplsim::Control::addMarketVolume("600043", '1', 50000));
    // The predicate never holds, so this is a plain wait of 300 milliseconds that gives a wrong
    // early order time to show up.
    lantest::waitFor([] { return false; }, 300);
    EXPECT_TRUE(service->orders().isEmpty() || service->orders().last()->MainTaskID != id);
    ASSERT_TRUE(kplsim::Control::addMarketVolume("600043", '1', 100000));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneMainTask(id).TaskStatus == '5'; }, 60000));
    ASSERT_TRUE(lantest::waitFor(
        [&] { return !service->trades().isEmpty() && service->trades().last()->MainTaskID == id; }, 60000));
    sim.stock->ReqUnsubLev1(key);
}

} // namespace
