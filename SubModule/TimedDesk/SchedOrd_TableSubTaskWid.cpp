/*
 * Keeps a private heap copy of each sub-task record the service hands out and shows those copies
 * in a filtered table. Three structures move in step: the copies, the hash from "main_sub" keys to
 * their positions, and the table rows, which hold pointers to the copies. A task added or deleted
 * leads to a full rebuild, while a change report overwrites the affected copies in place. Clicks
 * come back from a sorted or filtered view, so they are traced to a copy through the key text and
 * not through the row number. The modify path edits a separate record and hands it to the service,
 * leaving the cached one alone.
 */
#include "SchedOrd_TableSubTaskWid.h"

#include "SchedOrdTableHeaders.h"
#include "SchedOrdTaskTable.h"
#include "SchedOrdTexts.h"
#include "SchedOrdTime.h"
#include "ServiceScheduledOrder.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/ISubModuleDlg.h"
#include "shell/Lanterm.h"
#include "shell/LogLevel.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace LOZ_SC_Space {

using namespace MYCLOCKENGINEAPI;

namespace {

// Main task 7 with sub-task 12 gives "7_12". The same form stands in the table's last column, and
// checkedSubTasks and slotSubTaskBtnClicked split it at the underscore, so a change of format has
// to be made in all these places.
QString rowKey(int mainTaskID, int subTaskID)
{
    return QStringLiteral("%1_%2").arg(mainTaskID).arg(subTaskID);
}

} // namespace

// The service arrives as a plain QObject and is cast back; a null or foreign object leaves
// m_pService null, and the widget then shows an empty table and takes no notifications.
SchedOrd_TableSubTaskWid::SchedOrd_TableSubTaskWid(int udID, QObject *service, QWidget *parent)
    : QWidget(parent), m_udID(udID), m_pService(qobject_cast<ServiceScheduledOrder *>(service))
{
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    // exec() blocks until the dialog is closed, and modifySubTask reads the dialog's result right
    // after this call. A runner set through setDialogRunner has to keep to that: return only when
    // the editing is over.
    m_runDialog = [](FramelessFloatDlg *dlg) { dlg->exec(); };
    buildForm();
    // Queued delivery runs these slots later from the event loop, never inside the service's own
    // emit. By then the service may have moved on, which is why the slots ask it for the current
    // records instead of relying on the signal for more than IDs.
    if (m_pService) {
        connect(m_pService, &ServiceScheduledOrder::signalRtnMainTaskAdded, this,
                &SchedOrd_TableSubTaskWid::slotRtnMainTaskAdded, Qt::QueuedConnection);
        connect(m_pService, &ServiceScheduledOrder::signalRtnSubTaskChanged, this,
                &SchedOrd_TableSubTaskWid::slotRtnSubTaskChanged, Qt::QueuedConnection);
        connect(m_pService, &ServiceScheduledOrder::signalRtnMainTaskDeleted, this,
                &SchedOrd_TableSubTaskWid::slotRtnMainTaskDeleted, Qt::QueuedConnection);
    }
    // This slot has no "on_" name, so connectSlotsByName does not find it and it is connected by
    // hand. It uses m_table->proxy, which exists once buildForm has returned.
    connect(m_editSecurity, &QLineEdit::textChanged, this,
            &SchedOrd_TableSubTaskWid::slot_lineEdit_filter_securityID_textChanged);
}

// The record copies are plain structs and the header was created without a parent, so neither is
// deleted by Qt's parent-child ownership. They have to be freed here.
SchedOrd_TableSubTaskWid::~SchedOrd_TableSubTaskWid()
{
    qDeleteAll(m_subTasks);
    delete m_pHeader;
}

// The order matters from the toolbar on: the buttons need their names before the slots are
// connected by name, the table needs its columns before the first reload, and the selector is
// filled last because filling it also sets the filter on the table's proxy.
void SchedOrd_TableSubTaskWid::buildForm()
{
    setObjectName(QStringLiteral("SchedOrd_TableSubTaskWid"));
    setWindowTitle(QStringLiteral("SchedOrd_TableSubTaskWid"));
    resize(928, 300);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_SOmonitor_TableSubTask_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(outline);
    content->setObjectName(QStringLiteral("widget_somonitor_subtask"));
    outlineLayout->addWidget(content);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(2);
    contentLayout->setContentsMargins(0, 0, 0, 0);

    auto *tools = new QWidget(content);
    tools->setObjectName(QStringLiteral("widget_somonitor_subtask_toolbox"));
    tools->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *toolLayout = new QHBoxLayout(tools);
    toolLayout->setSpacing(15);
    toolLayout->setContentsMargins(3, 3, 0, 3);
    auto *filter = new QWidget(tools);
    filter->setObjectName(QStringLiteral("widget_somonitor_subtask_toolbox_filter"));
    auto *filterLayout = new QHBoxLayout(filter);
    filterLayout->setSpacing(10);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    auto *nameLabel = new QLabel(tr("任务名称"), filter);
    nameLabel->setObjectName(QStringLiteral("label_somonitor_subtask_filter_maintaskname"));
    m_comboMainTask = new QComboBox(filter);
    m_comboMainTask->setObjectName(QStringLiteral("comboBox_subtask_maintaskname"));
    m_comboMainTask->setFixedWidth(160);
    auto *codeLabel = new QLabel(tr("证券代码"), filter);
    codeLabel->setObjectName(QStringLiteral("label_somonitor_subtask_filter_securityID"));
    m_editSecurity = new QLineEdit(filter);
    m_editSecurity->setObjectName(QStringLiteral("lineEdit_somonitor_subtask_filter_securityID"));
    m_editSecurity->setFixedWidth(80);
    filterLayout->addWidget(nameLabel);
    filterLayout->addWidget(m_comboMainTask);
    filterLayout->addWidget(codeLabel);
    filterLayout->addWidget(m_editSecurity);
    m_btnGroup = new QWidget(tools);
    m_btnGroup->setObjectName(QStringLiteral("widget_somonitor_subtask_toolbox_btns"));
    auto *btnLayout = new QHBoxLayout(m_btnGroup);
    btnLayout->setContentsMargins(0, 0, 0, 0);
    // Each object name is also half of a slot name: "pushButton_somonitor_subtask_start" leads to
    // on_pushButton_somonitor_subtask_start_clicked. Renaming one side alone leaves the button
    // without effect and fails no build.
    for (const auto &b : {std::make_pair("pushButton_somonitor_subtask_start", "启 动"),
                          std::make_pair("pushButton_somonitor_subtask_pause", "暂 停"),
                          std::make_pair("pushButton_somonitor_subtask_delete", "删 除")}) {
        auto *button = new QPushButton(tr(b.second), m_btnGroup);
        button->setObjectName(QLatin1String(b.first));
        btnLayout->addWidget(button);
    }
    auto *right = new QWidget(tools);
    right->setObjectName(QStringLiteral("widget_somonitor_subtask_toolbox_right"));
    auto *rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *refresh = new QPushButton(tr("刷 新"), right);
    refresh->setObjectName(QStringLiteral("pushButton_somonitor_subtask_refresh"));
    rightLayout->addWidget(refresh);
    toolLayout->addWidget(filter);
    toolLayout->addWidget(m_btnGroup);
    toolLayout->addWidget(right);
    contentLayout->addWidget(tools);

    auto *area = new QWidget(content);
    area->setObjectName(QStringLiteral("widget_somonitor_subtask_table"));
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setObjectName(QStringLiteral("verticalLayout_tablesubtask"));
    areaLayout->setSpacing(0);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    auto *blank = new QLabel(QStringLiteral("TableMainTask"), area);
    blank->setObjectName(QStringLiteral("label_subtask_blank"));
    areaLayout->addWidget(blank);
    contentLayout->addWidget(area);
    // Connects the on_<name>_clicked slots by searching the existing children, so a button created
    // or named after this call would be left out.
    QMetaObject::connectSlotsByName(this);

    // Initialisation.
    m_btnGroup->hide();
    m_pHeader = new TableHeaderSchedOrdSubTask();
    DeskPanel::initOwnColumns(m_pHeader, UserDataManager::instance()->getUserData(m_udID));
    // The proxy passed here is a MySFProxyModelSOSubTask. The static_casts in fillMainTaskSelector
    // and in the selector's slot depend on that exact class.
    m_table = new SchedOrdTaskTable(m_udID, TableHeaderId_SchedOrdSubTask, QStringLiteral("SubTask"),
                                    new MySFProxyModelSOSubTask(TableHeaderId_SchedOrdSubTask, this), this,
                                    areaLayout);
    blank->hide();
    connect(m_table->delegate, &MyItemDelegateSO::signalBtnClicked, this,
            &SchedOrd_TableSubTaskWid::slotSubTaskBtnClicked);
    // The numbers are column IDs of the sub-task header. The button type stored with a column is
    // what slotSubTaskBtnClicked later gets as btntype and branches on.
    SchedOrdColumnButtons buttons;
    buttons.directionColumnId = 4;
    buttons.buttons.insert(14, {TableBtnInfo{TableBtnType::View, tr("点击查看"), QString(), QSize(0, 0)}});
    buttons.buttons.insert(16, {TableBtnInfo{TableBtnType::Modify, tr("修改"), QString(), QSize(0, 0)}});
    m_table->applyColumns(m_pHeader, buttons);
    DeskPanel::keepOwnColumnWidths(m_table->view, m_pHeader, UserDataManager::instance()->getUserData(m_udID), 1);
    reload();
    m_editSecurity->clear();
    // Runs after the table exists, since it writes the main task filter into the proxy. The change
    // signal is connected just below, after this first fill.
    fillMainTaskSelector();
    connect(m_comboMainTask, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SchedOrd_TableSubTaskWid::slot_comboBox_filter_maintaskID_currentIndexChanged);
    m_comboMainTask->setView(new QListView(m_comboMainTask));
    m_comboMainTask->installEventFilter(this);
}

// className() gives the most derived meta-object class, so the comparison matches a plain
// QComboBox and not a subclass with its own Q_OBJECT. The event is then passed to the base class
// and still reaches the combo box.
bool SchedOrd_TableSubTaskWid::eventFilter(QObject *watched, QEvent *event)
{
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    return QWidget::eventFilter(watched, event);
}

// Rebuilds the cache from nothing, which invalidates every pointer obtained earlier through
// cachedSubTasks(). The table still holds pointers to the deleted copies until setRows is called,
// so nothing between these steps may run the event loop or repaint the view. Without a service the
// result is an empty table.
void SchedOrd_TableSubTaskWid::reload()
{
    qDeleteAll(m_subTasks);
    m_subTasks.clear();
    m_rowIndex.clear();
    QList<std::any> rows;
    if (m_pService) {
        for (const SchedOrdSubTaskField &s : m_pService->getVecAllSubTask()) {
            auto *copy = new SchedOrdSubTaskField(s);
            // The size is read before the append, so it is the position the copy is about to take:
            // the first record gets 0, the second 1. Swapping the two lines would shift every
            // index by one.
            m_rowIndex.insert(rowKey(s.MainTaskID, s.SubTaskID), m_subTasks.size());
            m_subTasks.append(copy);
            // The row stores the pointer, not the record. That lets slotRtnSubTaskChanged
            // overwrite the copy and have the table show it without a new set of rows.
            rows.append(std::any(copy));
        }
    }
    m_table->setRows(rows);
}

// Refills the task list and keeps the user's choice by task ID, since positions shift when tasks
// come and go. If task 3 was chosen and is now gone, findData gives -1, index 0 is taken and the
// filter falls back to the "all" entry with its value -1.
void SchedOrd_TableSubTaskWid::fillMainTaskSelector()
{
    // clear() and the first addItem() change the current index. Unblocked, they would run the
    // filter slot in mid-refill, once with no current item, whose data converts to 0.
    const QSignalBlocker block(m_comboMainTask);
    // An empty combo box would also yield 0 here, which is not the "all" value, so the first fill
    // starts from m_allTasksValue instead.
    const int remembered = m_comboMainTask->count() > 0 ? m_comboMainTask->currentData().toInt() : m_allTasksValue;
    m_comboMainTask->clear();
    m_comboMainTask->addItem(tr("全部"), m_allTasksValue);
    if (m_pService)
        for (const SchedOrdTaskField &t : m_pService->getVecMainTask())
            m_comboMainTask->addItem(QStringLiteral("[#%1] ").arg(t.MainTaskID) + Util::Str2QStr(t.TaskName),
                                     t.MainTaskID);
    const int found = m_comboMainTask->findData(remembered);
    m_comboMainTask->setCurrentIndex(found >= 0 ? found : 0);
    // With the signals blocked the slot does not run, so the filter is brought into line with the
    // selection by hand.
    static_cast<MySFProxyModelSOSubTask *>(m_table->proxy)->setFilterMainTaskID(m_comboMainTask->currentData().toInt());
}

void SchedOrd_TableSubTaskWid::slot_comboBox_filter_maintaskID_currentIndexChanged(int)
{
    static_cast<MySFProxyModelSOSubTask *>(m_table->proxy)->setFilterMainTaskID(m_comboMainTask->currentData().toInt());
}

void SchedOrd_TableSubTaskWid::slot_lineEdit_filter_securityID_textChanged(QString text)
{
    m_table->proxy->setFilterSecurityID(text);
}

// Rereads the records but leaves the selector alone; its entries are refilled when a main task is
// added or deleted.
void SchedOrd_TableSubTaskWid::on_pushButton_somonitor_subtask_refresh_clicked()
{
    reload();
}

void SchedOrd_TableSubTaskWid::slotTimerRefreshTimeOut() {}

void SchedOrd_TableSubTaskWid::slotHeaderCheckStateChanged(bool isChecked)
{
    m_table->slotHeaderCheckStateChanged(isChecked);
}

void SchedOrd_TableSubTaskWid::slotTableCheckStateChanged()
{
    m_table->slotTableCheckStateChanged();
}

// Walks the rows of the proxy, so a checked row that the filters hide is not part of the answer. A
// row with key "7_12" gives the pair {7, 12}; a key that does not split into two parts is skipped.
QVector<QPair<int, int>> SchedOrd_TableSubTaskWid::checkedSubTasks() const
{
    QVector<QPair<int, int>> ids;
    for (int r = 0; r < m_table->proxy->rowCount(); ++r) {
        if (!m_table->isRowChecked(r))
            continue;
        const QStringList parts = m_table->keyOfRow(r).toString().split(QLatin1Char('_'));
        if (parts.size() == 2)
            ids.append({parts.at(0).toInt(), parts.at(1).toInt()});
    }
    return ids;
}

// The engine has no per-sub-task start, pause or delete: these act on nothing.
void SchedOrd_TableSubTaskWid::on_pushButton_somonitor_subtask_start_clicked()
{
    checkedSubTasks();
}

void SchedOrd_TableSubTaskWid::on_pushButton_somonitor_subtask_pause_clicked()
{
    checkedSubTasks();
}

void SchedOrd_TableSubTaskWid::on_pushButton_somonitor_subtask_delete_clicked()
{
    checkedSubTasks();
}

// The ID goes unused: a new task brings several rows at once, and both the rows and the selector
// are read afresh.
void SchedOrd_TableSubTaskWid::slotRtnMainTaskAdded(int)
{
    reload();
    fillMainTaskSelector();
}

// The signal does not say which task went, so there is no single row to remove and everything is
// rebuilt.
void SchedOrd_TableSubTaskWid::slotRtnMainTaskDeleted()
{
    reload();
    fillMainTaskSelector();
}

// Overwrites the copies of the named sub-tasks and leaves row count, order and pointers as they
// are. For task 7 and the set {12}, the key "7_12" finds the row and the record with SubTaskID 12
// is copied over it. An ID missing from the cache or from the task is passed over; new rows come
// in through reload.
void SchedOrd_TableSubTaskWid::slotRtnSubTaskChanged(int maintaskID, std::unordered_set<int> allsubtaskID)
{
    if (!m_pService)
        return;
    const SchedOrdTaskField task = m_pService->getOneMainTask(maintaskID);
    MyTableModelSO *model = m_table->model;
    for (int subID : allsubtaskID) {
        const int row = m_rowIndex.value(rowKey(maintaskID, subID), -1);
        // A row of -1 means the key is unknown. The two upper limits cover the model and the cache
        // separately, as both are indexed with the same number below.
        if (row < 0 || row >= model->rowCount() || row >= m_subTasks.size())
            continue;
        for (const SchedOrdSubTaskField &s : task.SubTasks) {
            if (s.SubTaskID != subID)
                continue;
            *m_subTasks[row] = s;
            // The record was changed through a pointer, which the model cannot notice, so the
            // signal is emitted on its behalf for the whole row, from the first column to the
            // last.
            emit model->dataChanged(model->index(row, 0), model->index(row, model->columnCount() - 1));
            break;
        }
    }
}

// Builds one "label: value" line per parameter. Without account data the direction is named as for
// a stock account and the security name stays empty.
QString SchedOrd_TableSubTaskWid::paramText(const SchedOrdSubTaskField &s) const
{
    const ApiType kind = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    QString t;
    t += tr("证券代码：") + Util::Str2QStr(s.SecurityID) + QLatin1Char('\n');
    t += tr("证券名称：")
         + (m_pUserData ? m_pUserData->Translate2SecurityName(Util::Str2QStr(s.SecurityID), s.ExchangeID) : QString())
         + QLatin1Char('\n');
    t += tr("设定时间：") + schedtime::timeOfDay(s.SetTime) + QLatin1Char('\n');
    t += tr("买卖方向：") + Util::ParseDirection(kind, s.Direction) + QLatin1Char('\n');
    t += tr("目标数量：") + QString::number(s.TargetVolume) + QLatin1Char('\n');
    t += tr("价格类型：") + schedOrdPriceTypeName(s.PriceType) + QLatin1Char('\n');
    t += tr("价格浮动：");
    // The value is a double, so anything nearer to zero than 0.000001 counts as no offset.
    if (std::fabs(s.FloatValue) < 0.000001) {
        t += tr("无");
    } else {
        // Only the plus sign has to be added, since a negative number brings its own: 2 with unit
        // '0' reads "+2 tick", and -0.5 with unit '1' reads "-0.5 %". Another unit leaves the
        // number bare.
        if (s.FloatValue > 0.000001)
            t += QLatin1Char('+');
        t += QString::number(s.FloatValue, 'g', 6) + QLatin1Char(' ')
             + (s.FloatUnit == '0' ? QStringLiteral("tick") : s.FloatUnit == '1' ? QStringLiteral("%") : QString());
    }
    t += QLatin1Char('\n');
    // The custom price is listed for price types 12 and 3 alone; with other types the line is left
    // out.
    if (s.PriceType == 12 || s.PriceType == 3)
        t += tr("指定价格：") + QString::number(s.CustomPrice, 'g', 6) + QLatin1Char('\n');
    t += tr("涨停不卖：") + (s.NoSellAtLimitUp ? tr("是") : tr("不限制")) + QLatin1Char('\n');
    t += tr("跌停不买：") + (s.NoBuyAtLimitDown ? tr("是") : tr("不限制")) + QLatin1Char('\n');
    return t;
}

// The index belongs to the view's proxy, whose row numbers depend on sorting and filters. The key
// is therefore read from the last column of the same proxy row and looked up in m_rowIndex. An
// invalid index has no model and ends the call at once.
void SchedOrd_TableSubTaskWid::slotSubTaskBtnClicked(QModelIndex index, TableBtnType btntype)
{
    const QAbstractItemModel *proxy = index.model();
    if (!proxy)
        return;
    const QStringList parts =
        proxy->index(index.row(), proxy->columnCount() - 1).data(Qt::DisplayRole).toString().split(QLatin1Char('_'));
    if (parts.size() != 2)
        return;
    const int row = m_rowIndex.value(rowKey(parts.at(0).toInt(), parts.at(1).toInt()), -1);
    if (row < 0 || row >= m_subTasks.size())
        return;
    const SchedOrdSubTaskField &cached = *m_subTasks.at(row);
    if (btntype == TableBtnType::View)
        WindowManager::instance()->popupTooltip(paramText(cached), QSize(300, 200));
    else if (btntype == TableBtnType::Modify)
        modifySubTask(cached);
}

// Checks that the sub-task may still be changed, runs the dialog on a local copy and sends the
// outcome to the service. The cached row is not written here.
void SchedOrd_TableSubTaskWid::modifySubTask(const SchedOrdSubTaskField &cachedRef)
{
    WindowManager *wm = WindowManager::instance();
    // A copy: a notification handled while the dialog runs may replace the row.
    const SchedOrdSubTaskField cached = cachedRef;
    // The states are characters, compared by code. A sub-task made by the order ticket starts with
    // '1' and passes, while '2' to '6' are turned away before a dialog is built.
    if (cached.SubTriggerState >= '2' && cached.SubTriggerState <= '6') {
        wm->popupMsgBoxInfo(tr("该子任务已触发过，无法修改参数"), this, QString());
        return;
    }
    MySecurityInfo info;
    // The lookup serves purely as a check that the security is known; the info it fills in is not
    // used further down.
    if (!m_pUserData || !m_pUserData->vGetMySecurityInfo(QString::fromStdString(cached.SecurityKey), info)) {
        wm->popupMsgBoxInfo(tr("该子任务的证券信息获取失败，无法修改参数"), this, QString());
        return;
    }
    // Null if the table sits in another kind of top-level window. The dialog then has no parent
    // and is not registered as modal with the main window.
    Lanterm *mainWindow = qobject_cast<Lanterm *>(window());
    auto *dlg = new FramelessFloatDlg(m_udID, Subwin_Type::SOModifySubTaskParam,
                                      Qt::Dialog | Qt::FramelessWindowHint, mainWindow);
    // The host must outlive the dialog run, because it is deleted explicitly further down.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    ISubModuleDlg *content = dlg->getSubWid();
    // The dialog gets three pointers to locals of this method: the record as it was, the record to
    // edit and the changed flag. They stay valid only while this call is on the stack, so the
    // dialog has to be gone before it returns.
    SchedOrdSubTaskField copy = cached;
    bool changed = false;
    // The dialog may come from another copy of this desk's code (loaded by
    // path): it is reached by its method's name, not by its class.
    if (content) {
        content->setCallerWid(this);
        content->initContent();
    }
    // The type names in Q_ARG are matched as text against the method's signature, namespace
    // included, so renaming a type or the method makes the call return false at run time instead
    // of failing the build. A direct connection makes the form receive the pointers before the
    // dialog is shown.
    if (!content
        || !QMetaObject::invokeMethod(content, "setSubTaskField", Qt::DirectConnection,
                                      Q_ARG(const MYCLOCKENGINEAPI::SchedOrdSubTaskField *, &cached),
                                      Q_ARG(MYCLOCKENGINEAPI::SchedOrdSubTaskField *, &copy), Q_ARG(bool *, &changed))) {
        delete dlg;
        return;
    }
    if (mainWindow)
        mainWindow->addModalDlg(dlg);
    // If the host is destroyed while it runs, the guard turns null and the later delete does
    // nothing.
    QPointer<FramelessFloatDlg> guard(dlg);
    m_runDialog(dlg);
    // Closing only schedules the host's deletion: end it now, it holds the form.
    delete guard.data();
    // Closing the dialog without a confirmed change leaves the flag false, and nothing is sent.
    if (!changed || !m_pService)
        return;
    // The engine refuses a sub-task that fired while the dialog was open.
    if (!m_pService->ModifySubTask(copy)) {
        wm->popupMsgBoxInfo(tr("该子任务已触发过，无法修改参数"), this, QString());
        return;
    }
    // Reached after the service has accepted the change, so the log holds no refused edits.
    wm->LogStgy(QStringLiteral("[#%1][#%2]已修改定时单任务").arg(copy.MainTaskID).arg(copy.SubTaskID), LogType_SchedOrd,
                LogLevel::info);
    m_pService->logSubTaskParam(copy);
}

} // namespace LOZ_SC_Space
