// The trigger task table and the task monitor on a service with the built
// engines: the toolbar and row buttons, the questions they ask, the marks
// across reloads, the monitor's tabs, the position click and the log replay.

#include "trigord_fixture.h"

#include "TrigOrd_TableTaskWid.h"
#include "TrigOrd_TaskMonitorWid.h"

#include "shell/PositionClickedEvent.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/OperationLogWid.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>

using namespace trigordtest;

namespace {

// Builds the task table over a running service that already holds three tasks, then checks how the
// table and the task monitor react to clicks, sorting and service changes. Questions and notices
// do not open boxes: they land in seam.confirms and seam.infos, and seam.confirmAnswer decides the
// reply, so a test sets the answer before it clicks. Clicks change the service's tasks at once,
// while the rows follow through queued events, so a test that adds or deletes tasks must deliver
// those events before it reads the rows.
class TrigOrdTables : public TrigOrdTest
{
protected:
    void SetUp() override
    {
        TrigOrdTest::SetUp();
        start();
        for (int i = 0; i < 3; ++i)
            create();
        // The tasks exist before the table does, so the constructor fills the first three rows and
        // no posted event has to be delivered for them.
        table = std::make_unique<TrigOrd_TableTaskWid>(store->getUserDataID(), service, nullptr);
    }
    void TearDown() override
    {
        // The table was given the service pointer, so it must go before the base class takes its
        // own objects down.
        table.reset();
        TrigOrdTest::TearDown();
    }
    // The proxy row showing a task.
    int rowOf(int taskID) const
    {
        MySFProxyModel *p = table->proxy();
        // The task ID sits under Qt::UserRole in the last column. The row found holds only until
        // the next sort or reload, so callers look it up again for each use; -1 means no row shows
        // the task.
        for (int r = 0; r < p->rowCount(); ++r)
            if (p->index(r, p->columnCount() - 1).data(Qt::UserRole).toInt() == taskID)
                return r;
        return -1;
    }
    void tick(int taskID)
    {
        // A failed ASSERT returns from this helper only; the calling test runs on with the box
        // unticked.
        ASSERT_GE(rowOf(taskID), 0);
        table->proxy()->setData(table->proxy()->index(rowOf(taskID), 0), Qt::Checked, Qt::CheckStateRole);
    }
    void click(int taskID, TO_TableBtnType kind)
    {
        // The slot is called directly with a proxy index, so the row is the one on screen, not the
        // one in the source model.
        table->slotTaskBtnClicked(table->proxy()->index(rowOf(taskID), 1), kind);
    }
    QVector<int> ticked() const { return table->getCheckedTaskIDs(); }
    int headerState() const
    {
        // An unset header value turns into 0, which is the same as Qt::Unchecked.
        return table->proxy()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
    }

    std::unique_ptr<TrigOrd_TableTaskWid> table;
};

TEST_F(TrigOrdTables, TheTableListsTasksByIdWithTheDefaultColumnsAndFollowsTheService)
{
    ASSERT_EQ(table->proxy()->rowCount(), 3);
    QStringList titles;
    // Column 0 holds the box and the last column the hidden task ID, so both are left out. The 14
    // titles below therefore also fix the column count at 16.
    for (int c = 1; c < table->proxy()->columnCount() - 1; ++c)
        titles << table->proxy()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QString::fromUtf8("任务 证券代码 证券名称 买卖方向 开关 触发状态 执行状态 完成进度 成交/目标数量 成交金额 "
                                        "创建时间 触发时间 参数 操作")
                          .split(QLatin1Char(' ')));
    EXPECT_TRUE(table->view()->isColumnHidden(table->proxy()->columnCount() - 1));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(table->proxy()->index(r, 1).data().toString(), QStringLiteral("#%1").arg(r + 1));
    // With the box in column 0, index 6 is the sixth title, the trigger state.
    EXPECT_EQ(table->proxy()->index(0, 6).data().toString(), QStringLiteral("等待监控时段"));

    // Additions and changes arrive queued.
    create();
    EXPECT_EQ(table->proxy()->rowCount(), 3);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(table->proxy()->rowCount(), 4);
    // IDs count up from 1, so the task just created is number 4.
    service->pauseTasks({4});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(table->proxy()->index(rowOf(4), 6).data().toString(), QStringLiteral("暂停"));
}

TEST_F(TrigOrdTables, TheToolbarActsOnTheTickedTasksInViewOrder)
{
    // Nothing ticked: each button says so and nothing reaches the service.
    const struct {
        const char *button;
        const char *text;
    } empty[] = {{"pushButton_trigord_task_start", "请先勾选至少一个任务后，再点击启动按钮"},
                 {"pushButton_trigord_task_pause", "请先勾选至少一个任务后，再点击暂停按钮"},
                 {"pushButton_trigord_task_delete", "请先勾选至少一个任务后，再点击删除按钮"}};
    // Taken before the clicks, so a refused click that still wrote a log line would show up as a
    // difference.
    const int lines = service->logLines().size();
    for (const auto &c : empty) {
        // Cleared for each button, so the size check proves one notice per click and not a running
        // total.
        seam.infos.clear();
        auto *b = table->findChild<QPushButton *>(QLatin1String(c.button));
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_EQ(b->size(), QSize(70, 23));
        b->click();
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(seam.infos[0].text, QString::fromUtf8(c.text));
    }
    // With nothing ticked, the delete button stops at its notice and does not go on to ask for
    // confirmation.
    EXPECT_TRUE(seam.confirms.isEmpty());
    EXPECT_EQ(service->logLines().size(), lines);
    EXPECT_EQ(service->tasks().size(), 3);

    // Ticked as 3 then 1 but expected as 1, 3: the list follows the rows, not the order of
    // ticking.
    tick(3);
    tick(1);
    EXPECT_EQ(ticked(), (QVector<int>{1, 3}));
    // Sorting by the hidden ID column downwards puts the rows at 3, 2, 1, and the marks must move
    // with their tasks.
    table->view()->sortByColumn(table->proxy()->columnCount() - 1, Qt::DescendingOrder);
    EXPECT_EQ(ticked(), (QVector<int>{3, 1}));
    // The header box sums up the row boxes.
    table->slotTableCheckStateChanged();
    // Two of three rows are ticked here, hence the partial state.
    EXPECT_EQ(headerState(), Qt::PartiallyChecked);
    // Ticking the header also marks task 2, the one row still open, so the next summary is a full
    // check.
    table->slotHeaderCheckStateChanged(true);
    table->slotTableCheckStateChanged();
    EXPECT_EQ(ticked(), (QVector<int>{3, 2, 1}));
    EXPECT_EQ(headerState(), Qt::Checked);

    table->findChild<QPushButton *>(QStringLiteral("pushButton_trigord_task_pause"))->click();
    for (int id : {1, 2, 3})
        EXPECT_EQ(service->getTask(id)->MonitorStatus, '2');
    // The rows stand at 3, 2, 1, so task 1 is paused last and owns the final log line.
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("[#1] "))) << "ids reach the service in view order";
}

TEST_F(TrigOrdTables, ADeletionAsksByStateAndAReloadClearsEveryMark)
{
    // 10:00 lies inside the default window of 09:30 to 14:57, so a started task goes straight to
    // '4', monitoring, instead of '3', waiting.
    setClock(10, 0, 0);
    service->pauseTasks({1, 2, 3});
    service->startTasks({2});
    ASSERT_EQ(service->getTask(2)->MonitorStatus, '4');
    // getTask hands out the service's own task object, so this write sets the state without a
    // service call. The three tasks now stand at '2', '4' and '3'.
    service->getTask(3)->MonitorStatus = '3';   // waiting for its window

    const struct {
        int task;
        const char *question;
    } cases[] = {{1, "是否确认删除任务？\n "},
                 {3, "是否确认删除任务？\n "},
                 {2, "有任务处于运行状态，\n是否确认立即停止并删除任务？"}};
    // Refusing keeps all three tasks alive, so the cases can run one after another on the same
    // set.
    seam.confirmAnswer = QMessageBox::No;
    for (const auto &c : cases) {
        seam.confirms.clear();
        click(c.task, TO_TableBtnDelete);
        ASSERT_EQ(seam.confirms.size(), 1);
        EXPECT_EQ(seam.confirms[0], QString::fromUtf8(c.question)) << c.task;
    }
    EXPECT_EQ(service->tasks().size(), 3) << "refused: nothing deleted";

    // Task 2 is ticked at row 1; deleting task 1 moves task 3 up to row 1.
    tick(2);
    // Brings the header to the partial state first, so the Unchecked expected after the deletion
    // is a real change.
    table->slotTableCheckStateChanged();
    seam.confirmAnswer = QMessageBox::Yes;
    click(1, TO_TableBtnDelete);
    EXPECT_FALSE(service->getTask(1));
    // The service has already dropped the task; the table reloads only when the posted events are
    // delivered.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(table->proxy()->rowCount(), 2);
    EXPECT_TRUE(ticked().isEmpty()) << "no task inherits another's mark";
    EXPECT_EQ(headerState(), Qt::Unchecked);

    tick(3);
    table->findChild<QPushButton *>(QStringLiteral("pushButton_trigord_task_refresh"))->click();
    EXPECT_TRUE(ticked().isEmpty());
    tick(2);
    tick(3);
    seam.confirms.clear();
    table->findChild<QPushButton *>(QStringLiteral("pushButton_trigord_task_delete"))->click();
    // One question covers the whole batch. Task 2 is monitoring and task 3 is waiting, and the
    // running task decides the wording.
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_EQ(seam.confirms[0], QStringLiteral("有任务处于运行状态，\n是否确认立即停止并删除任务？"));
    EXPECT_TRUE(service->tasks().isEmpty());
}

TEST_F(TrigOrdTables, ModifyingRefusesFiredOrFinishedTasksAndPausesTheRest)
{
    setClock(10, 0, 0);
    service->pauseTasks({2});
    service->startTasks({2});
    auto fired = service->getTask(1);
    // Both states are set to '5', so the first notice shows that the fired check comes before the
    // finished check. Putting MonitorStatus back to '2' below lets the second one through.
    fired->MonitorStatus = '5';
    fired->ExecStatus = '5';
    seam.infos.clear();
    click(1, TO_TableBtnModify);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, QStringLiteral("当前任务已经触发过，不允许修改参数"));
    fired->MonitorStatus = '2';
    click(1, TO_TableBtnModify);
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_EQ(seam.infos[1].text, QStringLiteral("当前任务已经全部完成，不允许修改参数"));
    EXPECT_TRUE(seam.confirms.isEmpty());

    // A monitoring task: refusing leaves it running.
    const auto running = service->getTask(2);
    ASSERT_EQ(running->MonitorStatus, '4');
    seam.confirmAnswer = QMessageBox::No;
    click(2, TO_TableBtnModify);
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_EQ(seam.confirms[0], QStringLiteral("当前任务处于运行状态，\n是否确认立即暂停该任务并修改？"));
    EXPECT_EQ(running->MonitorStatus, '4');
    seam.confirmAnswer = QMessageBox::Yes;
    // Agreeing pauses the task before its parameters are edited, which moves it from '4' to '2'.
    click(2, TO_TableBtnModify);
    EXPECT_EQ(running->MonitorStatus, '2');

    // A paused task is asked nothing, yet the service is still asked to pause it.
    seam.confirms.clear();
    click(2, TO_TableBtnModify);
    EXPECT_TRUE(seam.confirms.isEmpty());
    EXPECT_EQ(log().last(), QStringLiteral("[#2] 任务暂停失败。错误原因：任务不处于运行状态"));

    // The dialog's answer for a task deleted meanwhile changes nothing.
    TrigOrdConditionParamField c = window("10:00:00", "11:00:00");
    // The slot is called as if the dialog had been accepted. Task 2 takes the new window, and
    // since running points to the service's own task the change shows there.
    table->slot_TOParamOK(2, c, MultiAlgoParamBasicSplitField());
    EXPECT_STREQ(running->ConditionParam.StartTime, "10:00:00");
    // No task 9 exists, so the call only has to return without touching anything.
    table->slot_TOParamOK(9, c, MultiAlgoParamBasicSplitField());
}

TEST_F(TrigOrdTables, RowButtonsStartAndPauseTheirOwnTaskWhateverTheSort)
{
    setClock(10, 0, 0);
    table->view()->sortByColumn(table->proxy()->columnCount() - 1, Qt::DescendingOrder);
    // Task 3 is now at proxy row 0, where task 1 stood before the sort. A slot that confused the
    // two orders would pause task 1, which is why task 1 is checked to be still at '3'.
    ASSERT_EQ(rowOf(3), 0);
    click(3, TO_TableBtnPause);
    EXPECT_EQ(service->getTask(3)->MonitorStatus, '2');
    EXPECT_EQ(service->getTask(1)->MonitorStatus, '3');
    click(3, TO_TableBtnStart);
    EXPECT_EQ(service->getTask(3)->MonitorStatus, '4');
    // An index outside the rows does nothing.
    table->slotTaskBtnClicked(QModelIndex(), TO_TableBtnDelete);
    EXPECT_TRUE(seam.confirms.isEmpty());
}

// Has no table of its own: each test builds its monitor itself and so decides what the log holds
// before one opens.
class TrigOrdMonitor : public TrigOrdTest
{
};

TEST_F(TrigOrdMonitor, TabsInOrderAndAMissingDeskLeavesAPlaceholder)
{
    start();
    // No order, trade or position desk in the program folder.
    TrigOrd_TaskMonitorWid monitor(store->getUserDataID(), service, nullptr);
    QTabWidget *tabs = monitor.tabs();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("持仓明细"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("任务委托"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("任务成交"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("提示信息"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The first three tabs depend on desks and show the label instead; the log tab at index 3 is
    // built by the monitor and is checked separately.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(tabs->widget(i)->findChild<QLabel *>(QStringLiteral("label_trigord_monitor_unavailable")), nullptr) << i;
    EXPECT_EQ(monitor.logPanel()->parentWidget(), tabs->widget(3));
    ASSERT_NE(monitor.taskTable(), nullptr);

    // A position click fills the panel's security; other events do nothing.
    QSignalSpy fill(service, &ServiceTriggerOrder::signalAutoFillSecurityKey);
    // The event must come from new, because postEvent takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(&monitor, new MyEventPositionClicked(QStringLiteral("600036_1")));
    // An event of another type, sent to prove that the count of one below comes from the position
    // click alone.
    QCoreApplication::postEvent(&monitor, new QEvent(QEvent::Type(50007)));
    QCoreApplication::sendPostedEvents(&monitor);
    ASSERT_EQ(fill.size(), 1);
    EXPECT_EQ(fill.at(0).at(0).toString(), QStringLiteral("600036_1"));
}

TEST_F(TrigOrdMonitor, EarlierLinesReachOnlyTheNewLogAndTheBufferIsCapped)
{
    start();
    service->writeLog(QStringLiteral("first"), true, false);
    service->writeLog(QStringLiteral("<b>second</b>"), true, false);
    // Tells the log to update before counting, so lines it has been given but not yet put in its
    // model are included.
    const auto shown = [](OperationLogWid *log) {
        log->updateTableLog();
        return log->getModel()->rowCount();
    };
    TrigOrd_TaskMonitorWid first(store->getUserDataID(), service, nullptr);
    EXPECT_EQ(shown(first.logPanel()), 2);
    TrigOrd_TaskMonitorWid second(store->getUserDataID(), service, nullptr);
    EXPECT_EQ(shown(second.logPanel()), 2);
    // Were the replay sent to every open log, this one would now hold 2 + 2 = 4 rows.
    EXPECT_EQ(shown(first.logPanel()), 2) << "an open log does not get the history again";
    QStringList texts;
    // Joins the cells of the whole row, so the test does not depend on which column holds the
    // text. The tags must come back as plain characters.
    for (int c = 0; c < second.logPanel()->getModel()->columnCount(); ++c)
        texts << second.logPanel()->getModel()->index(1, c).data().toString();
    EXPECT_TRUE(texts.contains(QStringLiteral("<b>second</b>"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("09:00:00")));

    // New lines reach both.
    service->writeLog(QStringLiteral("third"), true, false);
    EXPECT_EQ(shown(first.logPanel()), 3);
    EXPECT_EQ(shown(second.logPanel()), 3);

    // With the three lines above, at least eight more lines than the cap are written. The last
    // number is MaxLogLines + 4, so finding it at the end shows that the oldest lines are the ones
    // dropped.
    for (int i = 0; i < ServiceTriggerOrder::MaxLogLines + 5; ++i)
        service->writeLog(QString::number(i), true, false);
    EXPECT_EQ(service->logLines().size(), ServiceTriggerOrder::MaxLogLines);
    EXPECT_TRUE(service->logLines().last().endsWith(QString::number(ServiceTriggerOrder::MaxLogLines + 4)));
}

} // namespace
