// The panel's commands: the task table, start / pause / stop, the task
// detail, quick creation and the one-click additional run.
#include "StrategyMainWid.h"

#include "AlgoDeskSupport.h"
#include "StrategySimplifiedParamWid.h"
#include "StrategyTaskDelegate.h"
#include "StrategyTexts.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "common/StrategyTextTable.h"
#include "common/Util.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/ISubModuleDlg.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/Lanterm.h"
#include "shell/LayoutSubWin.h"
#include "shell/WindowManager.h"
#include "strategy/TaskDay.h"
#include "strategy/TaskVolume.h"
#include "table/DeskPanelSupport.h"
#include "table/MyTableView.h"
#include "table/PriceBox.h"
#include "table/TableHeader.h"
#include "table/myTableModelInstances.h"

#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>
#include <limits>

namespace LOZ_SC_Space {

namespace {

// Shown by start, pause and stop when the table model is absent or has no rows, which is checked
// before looking for ticked ones.
const QString kNoTask = QStringLiteral("当前无策略，点击设置参数可新增策略");
// Shared by checkedForTrading and the parameter dialog command. Both refuse to go on until the
// security query has finished once.
const QString kSecLoading = QStringLiteral("证券信息获取中，请稍后再尝试启动");

// The text tables return std::string, while the panel's lines are built as QString, so their texts
// pass through here.
QString tr8(const std::string &s)
{
    return Util::Str2QStr(s);
}

} // namespace

// ---------------------------------------------------------------- the task table

void StrategyMainWid::initTaskTableHeader()
{
    // Builds the columns from the header's chosen list and records where the task number and type
    // columns landed. checkedTasks reads through those two recorded positions, so this has to run
    // again whenever the set or order of shown columns changes.
    if (!taskModel || !taskView)
        return;
    showColumns = taskHeader ? taskHeader->getShowColumns() : QList<ColProperty *>();
    taskModel->setHheader(taskHeader, showColumns);
    QStringList names;
    QList<int> aligns;
    for (ColProperty *c : qAsConst(showColumns)) {
        names << c->name;
        aligns << int(c->alignment);
    }
    // One extra column goes after the shown ones to carry the task number for sorting, so names
    // and aligns are one longer than showColumns. Its index is names.size() - 1, which equals
    // showColumns.size().
    names << QStringLiteral("StrategyID（隐藏,排序）");
    aligns << 132;
    taskModel->setHheaderName(names);
    taskModel->setAlignment(aligns);
    taskView->setModel(taskModel);
    // The delegate gets the same list as the model, so a column index means the same property in
    // both.
    taskDelegate->setColumns(showColumns);
    taskModel->refreshModel();
    // An earlier layout may have hidden an index that is now a real column. With 8 shown columns
    // index 8 was the hidden one; with 10 shown it must be visible again and index 10 hidden
    // instead.
    for (int i = 0; i < names.size() - 1; ++i)
        taskView->setColumnHidden(i, false);
    for (int i = 0; i < showColumns.size(); ++i) {
        taskView->setColumnWidth(i, showColumns.at(i)->width);
        // Columns are recognised by their property id, not by position, because the shown list
        // decides where they stand. Id 0 is the task number and id 1 the task type.
        if (showColumns.at(i)->id == 0)
            colStrategyID = i;
        if (showColumns.at(i)->id == 1)
            colStrategyType = i;
    }
    // A width the user drags is written into the ColProperty object itself, the same field the
    // loop above sets widths from. The range check drops the hidden sort column, whose index is
    // showColumns.size(), and the lambda looks at showColumns when it is called, not when it is
    // registered.
    DeskPanel::recordUserColumnWidths(taskView, [this](int column, int width) {
        if (column >= 0 && column < showColumns.size())
            showColumns.at(column)->width = width;
    });
    // The sort column stays in the model and only its display is switched off, so the view can
    // still order the rows by task number.
    taskView->setColumnHidden(names.size() - 1, true);
    taskView->sortByColumn(names.size() - 1, Qt::AscendingOrder);
}

// Rebuilds taskRows from the engines and resets the model with it. Row numbers held from before
// the call no longer identify the same tasks afterwards.
void StrategyMainWid::reloadTaskTable()
{
    // Once the program is ready to quit, neither the engines nor the model are touched here.
    if (WindowManager::instance()->getReadyToQuit())
        return;
    taskRows.clear();
    for (int algorithm : {1, 2}) {
        // typeFilter is a bit mask over the algorithm numbers. A filter of 3 keeps both, while 2
        // gives 2 & 1 == 0 for the first pass and lists only algorithm 2.
        if ((typeFilter & algorithm) == 0)
            continue;
        TaskEngine *e = engineOf(algorithm);
        // A task without any time slice is left out of the table, although the engine still holds
        // it.
        for (const TaskRow &t : e->GetVecStrategy())
            if (!e->GetStrategySlices(t.StrategyID).empty())
                taskRows.append(t);
    }
    // The stable sort groups rows by type and keeps the engine's own order among tasks of the same
    // type.
    std::stable_sort(taskRows.begin(), taskRows.end(),
                     [](const TaskRow &a, const TaskRow &b) { return a.StrategyType < b.StrategyType; });
    if (taskModel)
        taskModel->resetTableModel(taskRows);
}

void StrategyMainWid::updateAllTaskRows()
{
    // Passes the row index along, so updateTaskRow needs no search. This refreshes rows already
    // listed; a task added to or removed from an engine needs reloadTaskTable.
    for (int row = 0; row < taskRows.size(); ++row) {
        const int t = taskRows.at(row).StrategyType;
        updateTaskRow(t == 1 || t == 2 ? t : 0, QString::number(taskRows.at(row).StrategyID), row);
    }
}

// Refreshes one row from its engine. A negative row means the position is unknown and is searched
// for; a row of zero or more is taken as given, without checking that it holds this task, so it
// must come from the current taskRows.
void StrategyMainWid::updateTaskRow(int algorithm, const QString &strategyID, int row)
{
    const int id = strategyID.toInt();
    const int kind = algorithm == 1 || algorithm == 2 ? algorithm : 0;
    if (row < 0) {
        for (int i = 0; i < taskRows.size(); ++i) {
            const int t = taskRows.at(i).StrategyType;
            // Number and type must both match, because tasks of two engines share this list and
            // the number alone is not taken as unique. A type other than 1 or 2 counts as 0 on
            // both sides of the comparison.
            if (taskRows.at(i).StrategyID == id && (t == 1 || t == 2 ? t : 0) == kind) {
                row = i;
                break;
            }
        }
        if (row < 0)
            return;
    }
    // Covers an index that was valid before the list became shorter.
    if (row >= taskRows.size())
        return;
    // If the engine no longer knows the task, the row keeps its last copy and the model is still
    // updated with that.
    if (TaskEngine *e = engineOf(kind))
        if (e->IsStrategyExist(id))
            taskRows[row] = e->GetOneStrategy(id);
    if (taskModel)
        taskModel->updateRowData(row, taskRows[row]);
}

// Returns pairs of algorithm first and task number second; callers pass first to engineOf and
// second to the engine. Only rows in the model are looked at, so a ticked task that the type
// filter has since removed is not acted on.
QVector<QPair<int, int>> StrategyMainWid::checkedTasks() const
{
    QVector<QPair<int, int>> out;
    if (!taskModel)
        return out;
    for (int r = 0; r < taskModel->rowCount(); ++r) {
        // The tick box lives in column 0, whichever property is shown there.
        if (taskModel->index(r, 0).data(Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        // UserRole supplies the raw numbers, since the displayed text of a type column need not be
        // a number.
        out.append({taskModel->index(r, colStrategyType).data(Qt::UserRole).toInt(),
                    taskModel->index(r, colStrategyID).data(Qt::UserRole).toInt()});
    }
    return out;
}

void StrategyMainWid::on_pushButton_strategymain_checkall_clicked()
{
    if (!taskModel)
        return;
    for (int r = 0; r < taskModel->rowCount(); ++r)
        taskModel->setData(taskModel->index(r, 0), Qt::Checked, Qt::CheckStateRole);
}

void StrategyMainWid::on_pushButton_strategymain_checkinverse_clicked()
{
    if (!taskModel)
        return;
    // Each row is flipped on its own: with rows 1 and 3 of four ticked, rows 2 and 4 are ticked
    // afterwards.
    for (int r = 0; r < taskModel->rowCount(); ++r) {
        const QModelIndex i = taskModel->index(r, 0);
        taskModel->setData(i, i.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                           Qt::CheckStateRole);
    }
}

// The button id is used directly as the filter mask, so the ids in the button group must be 1, 2
// or their sum 3.
void StrategyMainWid::slot_btnGroupStrategyType_idClicked(int id)
{
    if (id == typeFilter)
        return;
    typeFilter = id;
    reloadTaskTable();
}

// Notes whether the press landed on the row that was already current. slot_tableviewTask_clicked
// runs later, when the clicked row is current in either case and the two situations can no longer
// be told apart.
void StrategyMainWid::slot_tableviewTask_mousePressed(int row, int)
{
    pressOnCurrentRow = false;
    if (!taskView)
        return;
    // A press outside the rows drops the selection at once, without waiting for a click.
    if (row < 0) {
        taskView->clearSelection();
        taskView->setCurrentIndex(QModelIndex());
    } else if (taskView->currentIndex().isValid() && taskView->currentIndex().row() == row) {
        pressOnCurrentRow = true;
    }
}

void StrategyMainWid::slot_tableviewTask_clicked(const QModelIndex &index)
{
    if (!taskView || !taskModel || !index.isValid() || index.row() >= taskModel->rowCount()
        || index.column() >= taskModel->columnCount())
        return;
    // A second click on the current row deselects it. The flag is reset on each press, so a click
    // on a different row leaves the new selection alone.
    if (pressOnCurrentRow) {
        taskView->clearSelection();
        taskView->setCurrentIndex(QModelIndex());
    }
}

void StrategyMainWid::slot_StartTask(QString) {}
void StrategyMainWid::slot_PauseTask(QString) {}
void StrategyMainWid::slot_ResumeTask(QString) {}
void StrategyMainWid::slot_StopTask(QString) {}

// ---------------------------------------------------------------- start, pause, stop

QVector<QPair<int, int>> StrategyMainWid::checkedForTrading(const QString &noCheckedText)
{
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return {};
    if (!userData || !userData->getIsAllSecInfoQryFinishedOnce()) {
        info(kSecLoading);
        return {};
    }
    if (!taskModel || taskModel->rowCount() == 0) {
        info(kNoTask);
        return {};
    }
    const auto checked = checkedTasks();
    if (checked.isEmpty())
        info(noCheckedText);
    return checked;
}

// Works in two passes: the first collects the tasks and subscribes their securities, the second
// starts them. Price subscriptions for the whole selection are thus requested before the first
// task starts.
void StrategyMainWid::on_pushButton_strategymain_start_clicked()
{
    WindowManager *wm = WindowManager::instance();
    const auto checked = checkedForTrading(QStringLiteral("请勾选策略号后，再点击启动"));
    if (checked.isEmpty())
        return;
    if (!wm->popupMsgBoxConfirm(QStringLiteral("启动策略"), QStringLiteral("确认启动选中的策略？"), this))
        return;
    QVector<TaskRow> kept;
    for (const auto &c : checked) {
        TaskEngine *e = engineOf(c.first);
        if (!e)
            continue;
        const TaskRow t = e->GetOneStrategy(c.second);
        // A row with number 0 stands for a task the engine does not have.
        if (t.StrategyID == 0)
            continue;
        kept.append(t);
        const QString key = Util::char2QStr(t.SecurityKey);
        const QStringList parts = key.split(QLatin1Char('_'));
        // The key must split into exactly two parts at the underscore, with a first part of at
        // least 5 characters or a second part of exactly one. A key such as 600000_1 meets both
        // and is subscribed; a key without an underscore is not.
        if (parts.size() == 2 && (parts.at(0).size() >= 5 || parts.at(1).size() == 1))
            subscribeSecurity(key);
    }
    int good = 0;
    int bad = 0;
    for (const TaskRow &t : qAsConst(kept)) {
        TaskEngine *e = engineOf(t.StrategyType);
        // The status is asked from the engine again, because the rows in kept are copies taken
        // during the first pass. A running task is skipped and enters neither count.
        if (!e || e->GetStrategyStatus(t.StrategyID) == 1)
            continue;
        // runAdditionalOrder leaves this flag set on a task, so a normal start has to clear it
        // before StartStrategy.
        e->SetStrategyAdditional(t.StrategyID, false);
        MySecurityInfo sec;
        sec.priceTick = 0.0001;
        if (!vGetSecurityInfo(Util::char2QStr(t.SecurityKey), sec))
            continue;
        e->SetStrategyPriceTick(t.StrategyID, sec.priceTick);
        e->StartStrategy(t.StrategyID);
        // Success is judged by the status the engine reports afterwards; 1 means the task is
        // running.
        if (e->GetStrategyStatus(t.StrategyID) == 1)
            ++good;
        else
            ++bad;
    }
    // The worker is needed only when at least one task really started.
    if (good > 0)
        startWorkerIfStopped();
    updateAllTaskRows();
    // A restart later in the day brings the tasks back as they are now.
    saveTaskFiles(true);
    // Message and tab change appear only on failure; a fully successful start is visible in the
    // refreshed table alone.
    if (bad > 0) {
        info(QStringLiteral("策略启动成功%1条，失败%2条。\n").arg(good).arg(bad)
             + QStringLiteral("启动失败明细请查看下方提示信息。"));
        tabs->setCurrentIndex(3);
    }
}

// Moves ticked running tasks from status 1 to -4. It does not pass through checkedForTrading, so
// pausing does not depend on the trade setting or on the security query. The result is false when
// nothing is ticked or the user declines, and true otherwise, even if none of the ticked tasks was
// running.
bool StrategyMainWid::pauseCheckedTasks(bool confirm)
{
    if (!taskModel || taskModel->rowCount() == 0) {
        info(kNoTask);
        return false;
    }
    const auto checked = checkedTasks();
    if (checked.isEmpty()) {
        info(QStringLiteral("请勾选策略号后，再点击暂停"));
        return false;
    }
    // The additional run passes false here because it has already asked its own question about
    // pausing.
    if (confirm
        && !WindowManager::instance()->popupMsgBoxConfirm(QStringLiteral("暂停策略"),
                                                          QStringLiteral("确认暂停选中的策略？"), this))
        return false;
    for (const auto &c : checked) {
        TaskEngine *e = engineOf(c.first);
        if (!e)
            continue;
        const TaskRow t = e->GetOneStrategy(c.second);
        if (t.StrategyID == 0 || t.Status != 1)
            continue;
        e->SetStrategyStatus(t.StrategyID, -4);
    }
    updateAllTaskRows();
    saveTaskFiles(true);
    return true;
}

void StrategyMainWid::on_pushButton_strategymain_pause_clicked()
{
    pauseCheckedTasks(true);
}

void StrategyMainWid::on_pushButton_strategymain_stop_clicked()
{
    if (!taskModel || taskModel->rowCount() == 0) {
        info(kNoTask);
        return;
    }
    const auto checked = checkedTasks();
    if (checked.isEmpty()) {
        info(QStringLiteral("请勾选策略号后，再点击停止"));
        return;
    }
    if (!WindowManager::instance()->popupMsgBoxConfirm(QStringLiteral("停止策略"), QStringLiteral("确认停止选中的策略？"),
                                                       this))
        return;
    for (const auto &c : checked) {
        TaskEngine *e = engineOf(c.first);
        if (!e)
            continue;
        const TaskRow t = e->GetOneStrategy(c.second);
        // Stopping accepts running tasks and those in status -4 or -5, so a paused task can be
        // stopped without being resumed. Tasks in other states keep their status.
        if (t.StrategyID == 0 || (t.Status != 1 && t.Status != -4 && t.Status != -5))
            continue;
        e->SetStrategyStatus(t.StrategyID, -3);
    }
    // Must follow the loop, since the new statuses decide whether any active task remains. Tasks
    // that were not ticked count too and keep the worker going.
    if (hasNoActiveTask())
        stopWorker = true;
    updateAllTaskRows();
    saveTaskFiles(true);
}

// ---------------------------------------------------------------- parameter dialog

void StrategyMainWid::on_pushButton_strategymain_paramSetting_clicked()
{
    if (!userData || !userData->getIsAllSecInfoQryFinishedOnce()) {
        info(kSecLoading);
        return;
    }
    auto *mainWindow = qobject_cast<Lanterm *>(window());
    if (mainWindow && mainWindow->getLayout()) {
        // The layout is deactivated before the modal dialog opens and reactivated once exec
        // returns, so the two calls belong together.
        mainWindow->getLayout()->deactivateAll();
        auto *dlg = new FramelessFloatDlg(udID, Subwin_Type::StrategySetting, Qt::Dialog | Qt::FramelessWindowHint,
                                          mainWindow);
        mainWindow->addModalDlg(dlg);
        dlg->exec();
        // exec runs its own event loop, so the program may have begun to quit while the dialog was
        // open. The layout is then left alone.
        if (WindowManager::instance()->getReadyToQuit())
            return;
        mainWindow->getLayout()->reactivateOne();
    }
    // Tasks may have changed while the dialog was open, so the list is rebuilt and not merely
    // refreshed row by row.
    reloadTaskTable();
}

// ---------------------------------------------------------------- task detail

QString StrategyMainWid::taskDetailText(int algorithm, int strategyID)
{
    TaskRow t{};
    std::vector<MYSTRATEGYBASEAPI::TaskSliceField> slices;
    if (TaskEngine *e = engineOf(algorithm)) {
        t = e->GetOneStrategy(strategyID);
        slices = e->GetStrategySlices(strategyID);
    }
    if (t.StrategyID < 1)
        return QString();
    MYSTRATEGYBASEAPI::TaskSliceField s{};
    // CurrentRound counts from 0, while the text prints it plus one. With three slices, round 2
    // selects the last and is shown as 3; a round outside 0 to 2 falls back to the first slice.
    // Without slices the zeroed s is printed.
    if (t.CurrentRound >= 0 && t.CurrentRound < int(slices.size()))
        s = slices[size_t(t.CurrentRound)];
    else if (!slices.empty())
        s = slices.front();
    const int lang = t.Language;
    static const QMap<int, int> statusKey{{0, 20}, {1, 21}, {-1, 28}, {-2, 27}, {-3, 26}, {-4, 24}, {-5, 25}};
    // A status missing from the map yields an empty text, so a new status value needs an entry
    // here as well as in the text table.
    const QString status = statusKey.contains(t.Status) ? tr8(getStrategyText(statusKey.value(t.Status), lang)) : QString();
    const bool twap = algorithm == 1;
    QStringList lines;
    lines << QStringLiteral("策略：") + Util::ParseStrategyType(toStrategyType(algorithm)) + QLatin1Char('#')
                 + QString::number(t.StrategyID) + QLatin1Char(' ') + Util::char2QStr(t.SecurityCode)
          << QStringLiteral("当前状态：") + status
          << QStringLiteral("委托方向：") + Util::ParseDirection(ApiType(apiType), t.Direction)
          << QStringLiteral("总任务量/完成量：%1/%2").arg(t.TotalVolume).arg(t.TradedVolume) << QString()
          << QStringLiteral("--- 当前时间片信息 ---") << QStringLiteral("当前轮次：%1").arg(t.CurrentRound + 1)
          << QStringLiteral("起止时间：") + sliceTimeToText(s.StartTime) + QStringLiteral(" - ") + sliceTimeToText(s.EndTime)
          << QStringLiteral("片内总量：%1").arg(s.SliceVolume);
    // The two algorithms use different slice fields, so each branch prints only its own set;
    // fields common to both are added outside the branches.
    if (twap)
        lines << QStringLiteral("执行模式：") + tr8(getIntervalModeText(s.ExecMode, 0))
              << QStringLiteral("单笔数量：%1").arg(s.VolumePerOrder)
              << QStringLiteral("报单间隔：%1秒").arg(s.OrderInterval);
    else
        lines << QStringLiteral("单笔最大：%1").arg(s.MaxSingleVolume);
    lines << QStringLiteral("片内完成量：%1").arg(s.TradedVolume)
          << QStringLiteral("价格类型：") + tr8(getPriceTypeText(s.PriceType, lang));
    if (twap) {
        lines << QStringLiteral("报单价格：") + QString::number(s.OrderPrice, 'f', 3)
              << QStringLiteral("报价浮动：") + QString::number(s.FloatValue, 'f', 3) + QLatin1Char(' ')
                     + tr8(getFloatUnitText(s.FloatMode, lang))
              << QStringLiteral("撤单类型：") + tr8(getCancelTypeText(s.CancelType, lang))
              << QStringLiteral("价格下限：") + QString::number(s.LowerPrice, 'f', 3)
              << QStringLiteral("价格上限：") + QString::number(s.UpperPrice, 'f', 3);
    } else {
        lines << QStringLiteral("保护限价：") + QString::number(s.OrderPrice, 'f', 3)
              << QStringLiteral("盘口深度：") + tr8(getOppoDepthText(s.Depth, lang))
              << QStringLiteral("扫单比例：") + QString::number(s.SweepRatio, 'f', 2) + QLatin1Char('%')
              << QStringLiteral("委托间隔：%1秒").arg(s.OrderInterval)
              << QStringLiteral("价格下限：") + QString::number(s.LowerPrice, 'f', 3)
              << QStringLiteral("价格上限：") + QString::number(s.UpperPrice, 'f', 3);
    }
    lines << QStringLiteral("撤单时间：%1秒").arg(s.CancelSeconds);
    return lines.join(QLatin1Char('\n'));
}

void StrategyMainWid::slot_tableviewTask_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid() || !taskModel)
        return;
    int idCol = -1;
    int typeCol = -1;
    // Looks the columns up in the current showColumns, so a header without the number or type
    // column simply gives no detail.
    for (int i = 0; i < showColumns.size(); ++i) {
        if (showColumns.at(i)->id == 0)
            idCol = i;
        if (showColumns.at(i)->id == 1)
            typeCol = i;
    }
    if (idCol < 0 || typeCol < 0)
        return;
    const int id = taskModel->index(index.row(), idCol).data(Qt::UserRole).toInt();
    const int algorithm = taskModel->index(index.row(), typeCol).data(Qt::UserRole).toInt();
    const QString text = taskDetailText(algorithm, id);
    if (!text.isEmpty())
        info(text);
}

// ---------------------------------------------------------------- quick creation

namespace {

// Translates the order ticket's price gear into the engine's own price type numbers. The two
// sequences differ, so a gear must never be stored in a slice directly. Gear 15 becomes 12 and
// gear 21 becomes 3, the two types for which the caller uses the custom price; an unlisted gear
// becomes 0, like gear 0.
int engineePriceType(int ticketGear)
{
    switch (ticketGear) {
    case 0: return 0;
    case 1: return 14;
    case 2: return 10;
    case 3: return 8;
    case 4: return 6;
    case 5: return 4;
    case 6: return 1;
    case 7: return 2;
    case 8: return 5;
    case 9: return 7;
    case 10: return 9;
    case 11: return 11;
    case 12: return 15;
    case 13: return 16;
    case 14: return 17;
    case 15: return 12;
    case 16: return 13;
    case 21: return 3;
    default: return 0;
    }
}

QString exchangeLetters(char exchange)
{
    return exchange == '1' ? QStringLiteral("SH") : exchange == '2' ? QStringLiteral("SZ")
                                                  : exchange == '4' ? QStringLiteral("BJ") : QString();
}

} // namespace

// Turns the ticket and the short parameter form into a task with one slice and starts it. Every
// check returns at the first refusal, and all of them come before the engine is used, so refused
// input leaves no task behind.
void StrategyMainWid::slot_SingleOrderInsertBtnClicked()
{
    // Quick creation starts a task at once, so it obeys the monitor-only setting.
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    std::unique_ptr<SingleOrderParamField> order = singleOrderInsert ? singleOrderInsert->getSingleOrderParam() : nullptr;
    if (!order) {
        info(QStringLiteral("报单输入区域字段获取失败\n"));
        return;
    }
    // At least 5 characters are required: 00700 passes, 6000 is refused.
    if (order->SecurityID.size() <= 4) {
        info(QStringLiteral("无效的证券代码(%1)，请重新输入\n").arg(order->SecurityID));
        return;
    }
    if (order->Volume <= 0) {
        info(QStringLiteral("无效的委托数量(%1)，请重新输入\n").arg(order->Volume));
        return;
    }
    // The price is a floating-point number, so it is compared with a tiny threshold and not with
    // zero. Only gear 15 is tested here.
    if (order->PriceGear == 15 && order->CustomPrice < 0.000001) {
        info(QStringLiteral("指定委托价格要求大于0，请重新输入\n"));
        return;
    }
    // A number a box could not take is refused as typed, never read as the
    // box's last value.
    const QString typed = simplifiedParam ? panelEntryRefusal(simplifiedParam) : QString();
    if (!typed.isEmpty()) {
        info(typed);
        return;
    }
    std::unique_ptr<SimplifiedStrategyParam> p = simplifiedParam ? simplifiedParam->getParam() : nullptr;
    if (!p) {
        info(QStringLiteral("算法参数区域字段获取失败\n"));
        return;
    }
    if (p->algorithm != 1 && p->algorithm != 2) {
        info(QStringLiteral("无效的算法类型(%1)，请重新输入\n").arg(p->algorithm));
        return;
    }
    if (p->durationMinutes < 1) {
        info(QStringLiteral("持续时长要求大于0，请重新输入\n"));
        return;
    }
    if (p->orderIntervalSec < 3) {
        info(QStringLiteral("报单间隔要求至少为3秒，请重新输入\n"));
        return;
    }
    if (p->cancelMode < 0) {
        info(QStringLiteral("无效的撤单类型(%1)，请重新输入\n").arg(p->cancelMode));
        return;
    }
    // Cancel mode 2 is exempt from the minimum interval; every other accepted mode needs at least
    // 3 seconds.
    if (p->cancelMode != 2 && p->cancelIntervalSec < 3) {
        info(QStringLiteral("撤单间隔要求至少为3秒，请重新输入\n"));
        return;
    }
    // Depth and ratio go into the slice only for algorithm 2, so they are checked only for it.
    if (p->algorithm == 2) {
        if (p->sweepDepth < 0) {
            info(QStringLiteral("无效的扫盘深度类型(%1)，请重新输入\n").arg(p->sweepDepth));
            return;
        }
        if (p->volRatio < 0.000001) {
            info(QStringLiteral("扫单数量比例要求大于0，请重新输入\n"));
            return;
        }
    }
    const QString key = Util::GetSecurityKey(order->SecurityID, order->ExchangeID);
    MySecurityInfo sec;
    sec.priceTick = 0.0001;
    // This also guarantees a valid userData for the calls further down.
    if (!userData || !userData->vGetMySecurityInfo(key, sec)) {
        info(QStringLiteral("获取证券信息失败(%1)\n").arg(key));
        return;
    }
    // The code is exchange letters, an H for a Connect security, then the number. Exchange '1'
    // with 600000 gives SH600000; a Connect security 00700 on the same exchange gives SHH00700. An
    // exchange without letters adds no prefix.
    const QString code = exchangeLetters(order->ExchangeID) + (userData->vIsHKConnectSecurity(key) ? QStringLiteral("H") : QString())
                         + order->SecurityID;
    TaskTimeWindowRequest req;
    req.minutes = p->durationMinutes;
    req.writeMessage = req.checkCrossDay = req.skipLunchBreak = true;
    const TaskTimeWindow window = calcTaskTimeWindow(req);
    // The window can fail to be computed, and its error text then goes to the user. The slice
    // times below rely on a valid start and end.
    if (!window.ok) {
        info(QStringLiteral("计算任务时间段失败:%1\n").arg(window.error));
        return;
    }
    // Value initialisation zeroes the fields, so whatever the branches below do not set stays 0.
    MYSTRATEGYBASEAPI::TaskSliceField s{};
    s.StartTime = todayTimeToTicks(window.start);
    s.EndTime = todayTimeToTicks(window.end);
    s.SliceVolume = order->Volume;
    s.VolumePerOrder = 0;
    s.OrderInterval = p->orderIntervalSec;
    s.ExecMode = 1;
    s.PriceType = engineePriceType(order->PriceGear);
    // A task that could never trade is not made.
    const int minimum =
        taskEngineSmallestOrder(p->algorithm, s.PriceType, sec.quantityDivisor, sec.volumeLimit[0], sec.volumeLimit[2]);
    if (order->Volume < minimum) {
        info(belowSmallestOrderText(order->Volume, minimum) + QStringLiteral("，请重新输入\n"));
        return;
    }
    if (p->algorithm == 1) {
        // Given only an interval the engine sends its lots that far apart
        // from the start and is done early; the TWAP spreads its orders over
        // the whole window instead, never closer than the interval.
        QuickTwapVolumeRule rule;
        rule.total = order->Volume;
        rule.tradingSeconds = taskTradingSeconds(window);
        rule.orderInterval = p->orderIntervalSec;
        rule.lot = sec.quantityDivisor;
        // Price type 3 takes its minimum from a different entry of volumeLimit than the other
        // types, in line with the two entries handed to taskEngineSmallestOrder above.
        rule.smallestOrder = s.PriceType == 3 ? sec.volumeLimit[2] : sec.volumeLimit[0];
        // The rule calculates in 64 bits and the slice field is filled from an int. A result of
        // 3000000000 is capped at 2147483647 and does not wrap.
        s.VolumePerOrder = int(std::min<int64_t>(quickTwapVolumePerOrder(rule), std::numeric_limits<int>::max()));
        s.ExecMode = 0;
    }
    s.CancelSeconds = p->cancelIntervalSec;
    // A slice carries either a fixed price or a float, never both. Types 12 and 3 take the custom
    // price; for the others OrderPrice stays 0 and the float values are filled in.
    if (s.PriceType == 12 || s.PriceType == 3) {
        s.OrderPrice = order->CustomPrice;
    } else {
        s.FloatMode = order->FloatType == 2 ? 1 : 0;
        s.FloatValue = order->FloatValue;
    }
    s.Direction = order->Direction;
    s.CancelType = p->cancelMode;
    s.NoSellAtLimitUp = p->noSellWhenUpperLimit ? 1 : 0;
    s.NoBuyAtLimitDown = p->noBuyWhenLowerLimit ? 1 : 0;
    if (p->algorithm == 2) {
        s.Depth = p->sweepDepth;
        s.SweepRatio = p->volRatio;
        s.MaxSingleVolume = 0;
    }
    TaskEngine *e = engineOf(p->algorithm);
    // The engine calls below share this number: the task is added first, then given direction,
    // slice, flag and price tick, and started last, when it is complete.
    const int id = takeTaskNumber(userData, e);
    // The pointer from c_str belongs to a temporary string and is valid only until this call
    // returns.
    e->AddStrategy(id, Util::QStr2str(code).c_str(), "");
    e->SetStrategyDirection(id, order->Direction);
    e->SetSlices(id, {s});
    e->SetStrategyAdditional(id, false);
    e->SetStrategyPriceTick(id, sec.priceTick);
    e->StartStrategy(id);
    // Listed either way: a task the engine would not start shows as it is,
    // and kept in the task file as every other.
    reloadTaskTable();
    saveTaskFiles(true);
    if (e->GetStrategyStatus(id) == 1)
        startWorkerIfStopped();
    else
        info(QStringLiteral("任务创建成功，但启动失败\n"));
}

// ---------------------------------------------------------------- the additional run

void StrategyMainWid::on_pushButton_strategymain_additionalOrder_clicked()
{
    WindowManager *wm = WindowManager::instance();
    const auto checked = checkedForTrading(QStringLiteral("请勾选策略号后，再点击一键撤补"));
    if (checked.isEmpty())
        return;
    // The first running task found is enough to ask once. On agreement pauseCheckedTasks handles
    // the whole selection, hence the break; on refusal the dialog does not open.
    for (const auto &c : checked) {
        TaskEngine *e = engineOf(c.first);
        if (!e || e->GetStrategyStatus(c.second) != 1)
            continue;
        if (!wm->popupMsgBoxConfirm(QStringLiteral("一键撤补"),
                                    QStringLiteral("包含正在运行中的策略，是否自动暂停？\n注：运行中的策略无法执行撤补"), this))
            return;
        pauseCheckedTasks(false);
        break;
    }
    auto *mainWindow = qobject_cast<Lanterm *>(window());
    if (!mainWindow || !mainWindow->getLayout())
        return;
    auto *dlg = new FramelessFloatDlg(udID, Subwin_Type::StrategyAdditionalOrder, Qt::Dialog | Qt::FramelessWindowHint,
                                      mainWindow);
    // The dialog's content receives this panel as its caller before exec, because exec does not
    // return until the dialog is closed.
    if (ISubModuleDlg *content = dlg->getSubWid())
        content->setCallerWid(this);
    mainWindow->addModalDlg(dlg);
    dlg->exec();
}

// Checks the values against each ticked task and stores them in its last slice; it starts nothing.
// When no task exists or none is ticked, the user is told directly and error stays empty, while
// failures on a particular task are returned in error. A false result can therefore come with an
// empty text.
bool StrategyMainWid::setAdditionalOrderParam(int priceType, int orderInterval, int cancelSeconds, int volumePerOrder,
                                              QString &error)
{
    error.clear();
    if (!taskModel || taskModel->rowCount() == 0) {
        info(QStringLiteral("当前不存在策略，请先添加策略任务"));
        return false;
    }
    const auto checked = checkedTasks();
    if (checked.isEmpty()) {
        info(QStringLiteral("请勾选策略号后，再点击一键撤补"));
        return false;
    }
    for (const auto &c : checked) {
        TaskEngine *e = engineOf(c.first);
        if (!e)
            continue;
        const TaskRow t = e->GetOneStrategy(c.second);
        std::vector<MYSTRATEGYBASEAPI::TaskSliceField> slices = e->GetStrategySlices(c.second);
        if (t.StrategyID == 0 || slices.empty())
            continue;
        const QString key = Util::char2QStr(t.SecurityKey);
        StgyVolumeLimits lim;
        if (!vGetVolumeLimits(key, lim)) {
            error = QStringLiteral("没有找到") + key + QStringLiteral("的证券信息");
            return false;
        }
        // The upper bound depends on the price type: type 3 is held to the market order limit, the
        // others to the limit order one.
        const int maximum = priceType == 3 ? lim.maxMarketVolume : lim.maxLimitVolume;
        const QString who = QStringLiteral("[策略%1] ").arg(t.StrategyID) + key + QLatin1Char('_')
                            + userData->vTranslate2SecurityName(key);
        // Only the untraded part may be ordered. With a total of 1000 and 700 traded, 300 remain,
        // so a single order of 400 is refused.
        const int64_t remaining = t.TotalVolume - t.TradedVolume;
        if (volumePerOrder < lim.minVolume) {
            error = who + QStringLiteral(",单笔数量%1不允许小于最小报单数量%2").arg(volumePerOrder).arg(lim.minVolume);
            return false;
        }
        if (volumePerOrder > remaining) {
            error = who + QStringLiteral(",单笔数量%1超过任务剩余数量%2").arg(volumePerOrder).arg(remaining);
            return false;
        }
        if (volumePerOrder > maximum) {
            error = who + QStringLiteral(",单笔数量%1超过最大单笔数量%2").arg(volumePerOrder).arg(maximum);
            return false;
        }
        // The values go into separate Add fields, so the slice's normal interval, price type and
        // volume are kept. The vector is a local copy, so the change reaches the engine only
        // through SetSlices.
        MYSTRATEGYBASEAPI::TaskSliceField &last = slices.back();
        last.AddOrderInterval = orderInterval;
        last.AddCancelSeconds = cancelSeconds;
        last.AddPriceType = priceType;
        last.AddVolumePerOrder = volumePerOrder;
        e->SetStrategyPriceTick(t.StrategyID, lim.priceTick);
        e->SetSlices(t.StrategyID, slices);
    }
    return true;
}

// Starts the ticked tasks with the additional flag set, using the values setAdditionalOrderParam
// stored, so that method has to succeed first.
void StrategyMainWid::runAdditionalOrder()
{
    if (!taskModel || taskModel->rowCount() == 0) {
        info(QStringLiteral("当前不存在策略，请先添加策略任务"));
        return;
    }
    const auto checked = checkedTasks();
    if (checked.isEmpty()) {
        info(QStringLiteral("请勾选策略号后，再点击一键撤补"));
        return;
    }
    // The whole selection is put in status -3 before the first restart, so no ticked task is left
    // paused or running from its normal run when the second loop begins.
    for (const auto &c : checked)
        if (TaskEngine *e = engineOf(c.first))
            e->SetStrategyStatus(c.second, -3);
    for (const auto &c : checked) {
        TaskEngine *e = engineOf(c.first);
        if (!e)
            continue;
        const TaskRow t = e->GetOneStrategy(c.second);
        if (t.Status == 1)
            continue;
        // Set before StartStrategy so that the flag is already in place when the task starts.
        // on_pushButton_strategymain_start_clicked clears it again for a normal run.
        e->SetStrategyAdditional(c.second, true);
        const QString key = Util::char2QStr(t.SecurityKey);
        StgyVolumeLimits lim;
        if (!vGetVolumeLimits(key, lim))
            continue;
        e->SetStrategyPriceTick(c.second, lim.priceTick);
        if (c.first == 1)
            subscribeSecurity(key);
        e->StartStrategy(c.second);
        // The worker is requested as soon as a task reports running, so one task that fails to
        // start does not hold back the others.
        if (e->GetStrategyStatus(c.second) == 1)
            startWorkerIfStopped();
    }
}

} // namespace LOZ_SC_Space
