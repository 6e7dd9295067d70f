/*
 * Shows the trigger tasks of one account in a checkable table and passes the user's start, pause,
 * delete and modify requests to ServiceTriggerOrder. Rows are held as shared records in m_rows,
 * m_rowIndex maps a task ID to its position there, and the model gets raw pointers in the same
 * order, so the three have to change together. Service signals arrive queued and append, repaint
 * or rebuild rows. User actions take the task ID from the hidden last column, which keeps them
 * correct under any sorting. The constructor must build the form, then the view, then the columns,
 * before it loads rows.
 */
#include "TrigOrd_TableTaskWid.h"

#include "ServiceTriggerOrder.h"
#include "TrigOrdParamDialog.h"
#include "TrigOrdTableHeaders.h"
#include "TrigOrd_ConditionWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/DeskPanelSupport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Text is empty and an icon path is given, so these are icon buttons; paramButtons does the
// reverse, with a caption and no icon.
QVector<TO_TableBtnInfo> switchButtons()
{
    return {{TO_TableBtnStart, QString(), QStringLiteral(":/image/stgy_play.png"), QSize(20, 20)},
            {TO_TableBtnPause, QString(), QStringLiteral(":/image/stgy_pause.png"), QSize(20, 20)}};
}

QVector<TO_TableBtnInfo> paramButtons()
{
    return {{TO_TableBtnViewParam, QStringLiteral("点击查看"), QString(), QSize(0, 0)}};
}

QVector<TO_TableBtnInfo> actionButtons()
{
    return {{TO_TableBtnModify, QString(), QStringLiteral(":/image/stgy_edit.png"), QSize(20, 20)},
            {TO_TableBtnDelete, QString(), QStringLiteral(":/image/stgy_delete.png"), QSize(20, 20)}};
}

// The new widget takes ownership of the layout passed in. Callers add children through
// w->layout(), so the layout has to be installed here before anything is added.
QWidget *boxWidget(QWidget *parent, const char *name, QBoxLayout *layout, const char *layoutName, int spacing,
                   QMargins margins)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setLayout(layout);
    layout->setObjectName(QString::fromLatin1(layoutName));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return w;
}

// The parent must already have a layout, as boxWidget gives it, because the button is added to it
// without a check. Captions are UTF-8 Chinese text while object names are plain ASCII, hence the
// two conversions.
QPushButton *toolButton(QWidget *parent, const char *text, const char *name)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(70, 23);
    parent->layout()->addWidget(b);
    return b;
}

std::vector<int> toStd(const QVector<int> &ids)
{
    return std::vector<int>(ids.cbegin(), ids.cend());
}

// Either status is enough: a task with MonitorStatus '4' counts as running whatever its
// ExecStatus. MonitorStatus '3' is not covered, and modifyTask tests for it separately.
bool isRunning(const TrigOrdTaskField &t)
{
    return t.MonitorStatus == '4' || t.ExecStatus == '2';
}

} // namespace

TrigOrd_TableTaskWid::TrigOrd_TableTaskWid(int accountId, ServiceTriggerOrder *service, QWidget *parent)
    : QWidget(parent), m_accountId(accountId), m_service(service)
{
    m_pUserData = UserDataManager::instance()->getUserData(accountId);
    buildForm();
    initTableView();
    initTableColumns();
    // The first load comes before the connections. The slots are queued, so they run later from
    // the event loop and must cope with a task that was already loaded or has gone since the
    // signal was sent.
    reloadAllTasks();
    if (m_service) {
        connect(m_service, &ServiceTriggerOrder::signalRtnTOTaskAdded, this, &TrigOrd_TableTaskWid::slotRtnTaskAdded,
                Qt::QueuedConnection);
        connect(m_service, &ServiceTriggerOrder::signalRtnTOTaskChanged, this,
                &TrigOrd_TableTaskWid::slotRtnTaskChanged, Qt::QueuedConnection);
        connect(m_service, &ServiceTriggerOrder::signalRtnTOTaskDeleted, this,
                &TrigOrd_TableTaskWid::slotRtnTaskDeleted, Qt::QueuedConnection);
    }
}

// Members such as m_rows are destroyed before QWidget deletes its child objects, so the model
// would briefly outlive the records it points at. Emptying it first closes that gap.
TrigOrd_TableTaskWid::~TrigOrd_TableTaskWid()
{
    // The model holds raw pointers into the rows.
    m_model->setDataSource({});
}

void TrigOrd_TableTaskWid::buildForm()
{
    setObjectName(QStringLiteral("TrigOrd_TableTaskWid"));
    resize(928, 300);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 2);
    QWidget *outline = boxWidget(this, "widget_TrigOrd_TableTask_outline", new QVBoxLayout, "verticalLayout", 6, {});
    outer->addWidget(outline);
    QWidget *task = boxWidget(outline, "widget_trigord_task", new QVBoxLayout, "verticalLayout_2", 0, {});
    outline->layout()->addWidget(task);

    QWidget *toolbox =
        boxWidget(task, "widget_trigord_task_toolbox", new QHBoxLayout, "horizontalLayout_2", 7, {0, 3, 0, 3});
    toolbox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    task->layout()->addWidget(toolbox);
    QWidget *left = boxWidget(toolbox, "widget_trigord_task_toolbox_left", new QHBoxLayout, "horizontalLayout_3", 6, {});
    toolbox->layout()->addWidget(left);
    QPushButton *start = toolButton(left, "启 动", "pushButton_trigord_task_start");
    QPushButton *pause = toolButton(left, "暂 停", "pushButton_trigord_task_pause");
    QPushButton *del = toolButton(left, "删 除", "pushButton_trigord_task_delete");
    QWidget *right = boxWidget(toolbox, "widget_trigord_task_toolbox_right", new QHBoxLayout, "horizontalLayout", 6, {});
    toolbox->layout()->addWidget(right);
    right->layout()->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QPushButton *refresh = toolButton(right, "刷 新", "pushButton_trigord_task_refresh");

    // initTableView puts the table into this area, so the form has to be built before it runs.
    m_tableArea = boxWidget(task, "widget_trigord_task_table", new QVBoxLayout, "verticalLayout_trigord_tasktable", 0, {});
    m_tableArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    task->layout()->addWidget(m_tableArea);

    connect(start, &QPushButton::clicked, this, &TrigOrd_TableTaskWid::on_pushButton_trigord_task_start_clicked);
    connect(pause, &QPushButton::clicked, this, &TrigOrd_TableTaskWid::on_pushButton_trigord_task_pause_clicked);
    connect(del, &QPushButton::clicked, this, &TrigOrd_TableTaskWid::on_pushButton_trigord_task_delete_clicked);
    connect(refresh, &QPushButton::clicked, this, &TrigOrd_TableTaskWid::on_pushButton_trigord_task_refresh_clicked);
}

void TrigOrd_TableTaskWid::initTableView()
{
    m_header = std::make_unique<MyTableHeaderTrigOrdTask>();
    DeskPanel::initOwnColumns(m_header.get(), m_pUserData);
    m_view = new MyTableViewTO(this);
    m_view->setObjectName(QStringLiteral("tableview_TO_monitorTask"));
    m_hHeader = new MyHeaderViewWithCheckbox(Qt::Horizontal, m_view);
    m_hHeader->setObjectName(QStringLiteral("hHeader_TO_monitorTask"));
    m_hHeader->setFixedHeight(23);
    m_hHeader->setHighlightSections(false);
    m_hHeader->setSectionsClickable(true);
    m_hHeader->setSortIndicatorShown(true);
    m_view->setHorizontalHeader(m_hHeader);
    QHeaderView *vHeader = m_view->verticalHeader();
    vHeader->setObjectName(QStringLiteral("vHeader_TO_monitorTask"));
    vHeader->setSectionResizeMode(QHeaderView::Fixed);
    vHeader->setDefaultSectionSize(23);
    vHeader->setMinimumWidth(20);
    m_model = new MyTableModelTO(QString::fromLatin1(MyTableHeaderTrigOrdTask::TableID), m_accountId, this);
    m_model->setIsCheckboxEnabled(true);
    m_proxy = new MySFProxyModelTrigOrdTask(QString::fromLatin1(MyTableHeaderTrigOrdTask::TableID), this);
    m_proxy->setIsCheckboxEnabled(true);
    m_delegate = new MyItemDelegateTO(this);
    // Rows are chosen by their check boxes alone, so focus, selection and editing are switched
    // off. Mouse tracking makes the view receive move events with no button pressed.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setMouseTracking(true);
    m_view->setSortingEnabled(true);
    connect(m_hHeader, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &TrigOrd_TableTaskWid::slotHeaderCheckStateChanged);
    connect(m_delegate, &MyItemDelegateTO::signalBtnClicked, this, &TrigOrd_TableTaskWid::slotTaskBtnClicked);
    connect(m_delegate, &MyItemDelegateTO::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &TrigOrd_TableTaskWid::slotTableCheckStateChanged);
    m_tableArea->layout()->addWidget(m_view);
}

// Lays the view out as the check box in column 0, the shown columns from 1 on, and one hidden
// column at the end that carries the task ID. With 3 shown columns there are 5 titles, the shown
// ones sit at 1 to 3 and the hidden one is column 4.
void TrigOrd_TableTaskWid::initTableColumns()
{
    m_columns = m_header->getShowColumns();
    QStringList titles{QString()};
    // 0x84 is Qt::AlignCenter as a number. This list runs parallel to titles, so each title added
    // needs one alignment.
    QList<int> alignments{0x84};
    for (const ColProperty *c : qAsConst(m_columns)) {
        titles << c->name;
        alignments << int(c->alignment);
    }
    titles << QStringLiteral("hiddenColumnm");
    alignments << 0x84;
    m_model->setHorizontalHeaderList(titles);
    m_model->setHeader(m_header.get(), m_columns);
    m_model->setAlignment(alignments);
    m_proxy->setListColProperty(m_columns);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(Qt::UserRole);
    m_proxy->resetModel();
    // The header has no sections until the model is set, so the resize modes, widths and hidden
    // flags below must come after this.
    m_view->setModel(m_proxy);
    m_view->setItemDelegate(m_delegate);

    // Button positions depend on which columns are shown, so old ones are dropped before new ones
    // are registered. View and delegate get the same column and button list and have to stay in
    // step.
    m_view->clearBtnColumns();
    m_delegate->clearBtnColumns();
    m_delegate->setCheckBoxColumn(0);
    for (int k = 0; k < m_columns.size(); ++k) {
        const int column = k + 1;
        QVector<TO_TableBtnInfo> buttons;
        // The cases match the column's id, not its position: if the column with id 5 is second in
        // the list, k is 1 and its buttons go into view column 2.
        switch (m_columns[k]->id) {
        case 4: m_delegate->setDirectionColumn(column); break;
        case 5: buttons = switchButtons(); break;
        case 14: buttons = paramButtons(); break;
        case 15: buttons = actionButtons(); break;
        default: break;
        }
        if (!buttons.isEmpty()) {
            m_view->setBtnColumn(column, buttons);
            m_delegate->setBtnColumn(column, buttons);
        }
    }
    m_hHeader->setMinimumSectionSize(23);
    m_hHeader->setSectionResizeMode(0, QHeaderView::Fixed);
    m_view->setColumnWidth(0, 23);
    const int last = m_columns.size() + 1;
    for (int i = 0; i <= last; ++i)
        m_view->setColumnHidden(i, false);
    for (int i = 1; i <= m_columns.size(); ++i)
        m_view->setColumnWidth(i, m_columns[i - 1]->width);
    DeskPanel::keepOwnColumnWidths(m_view, m_header.get(), m_pUserData, 1);
    m_view->setColumnHidden(last, true);
    // The starting order is by the hidden last column, ascending, until the user sorts by another
    // one.
    m_view->sortByColumn(last, Qt::AscendingOrder);
}

void TrigOrd_TableTaskWid::reloadAllTasks()
{
    // The old records are parked here until the function returns, because the model still points
    // at them until setDataSource replaces its list.
    std::vector<std::shared_ptr<TrigOrdTaskField>> old;
    old.swap(m_rows);
    m_rowIndex.clear();
    QList<std::any> rows;
    if (m_service)
        for (const std::shared_ptr<TrigOrdTaskField> &t : m_service->tasks()) {
            if (!t)
                continue;
            // The position is taken before the push, so it equals the index the record is about to
            // get. Null records are skipped in all three containers, which keeps the positions
            // equal.
            m_rowIndex.insert(t->TaskID, int(m_rows.size()));
            m_rows.push_back(t);
            rows.append(std::any(t.get()));
        }
    // Marks are kept by row position: after a reload they would sit on
    // other tasks, so every reload starts with none (header box included).
    m_model->clearAllCheckState();
    m_model->setDataSource(rows);
    m_model->resetDataSource();
    m_proxy->resetModel();
}

// Returns null for an unknown ID or a position outside m_rows. The shared pointer comes back by
// value, so the caller keeps the record alive even if a reload drops the row.
std::shared_ptr<TrigOrdTaskField> TrigOrd_TableTaskWid::rowTask(int taskID) const
{
    const auto it = m_rowIndex.constFind(taskID);
    if (it == m_rowIndex.constEnd() || it.value() < 0 || it.value() >= int(m_rows.size()))
        return nullptr;
    return m_rows[size_t(it.value())];
}

void TrigOrd_TableTaskWid::slotRtnTaskAdded(int taskID)
{
    if (!m_service)
        return;
    const std::shared_ptr<TrigOrdTaskField> task = m_service->getTask(taskID);
    // A reload between the signal and this queued call may already have picked the task up; the
    // index check keeps it from getting a second row.
    if (!task || task->TaskID < 0 || m_rowIndex.contains(task->TaskID))
        return;
    // The new row goes to the end: with 3 rows held, the task is indexed at 3 and then pushed
    // there. The model is given just this one record.
    m_rowIndex.insert(taskID, int(m_rows.size()));
    m_rows.push_back(task);
    m_model->setInsertedDataSource(QList<std::any>{std::any(task.get())});
}

void TrigOrd_TableTaskWid::slotRtnTaskChanged(int taskID)
{
    if (!m_service)
        return;
    const std::shared_ptr<TrigOrdTaskField> task = m_service->getTask(taskID);
    const auto it = m_rowIndex.constFind(taskID);
    if (!task || it == m_rowIndex.constEnd() || it.value() < 0 || it.value() >= m_model->rowCount()
        || it.value() >= int(m_rows.size()))
        return;
    // The model row points at the old record; a replaced record would leave
    // it dangling, so the row follows the service's current one.
    if (m_rows[size_t(it.value())] != task) {
        reloadAllTasks();
        return;
    }
    // The shared record already holds the new values, so no data is copied; announcing the whole
    // row as changed is enough for the views to read it again.
    emit m_model->dataChanged(m_model->index(it.value(), 0),
                              m_model->index(it.value(), m_model->columnCount() - 1));
}

// Removing a row shifts the positions of those after it, so the index is rebuilt as a whole. This
// also drops the user's check marks.
void TrigOrd_TableTaskWid::slotRtnTaskDeleted()
{
    reloadAllTasks();
}

void TrigOrd_TableTaskWid::slotHeaderCheckStateChanged(bool isChecked)
{
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        m_proxy->setData(m_proxy->index(r, 0), isChecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Derives the header box from the rows: 2 checked and 1 unchecked give a partial mark, all checked
// a full one, and an empty table an unchecked one. The loop stops once both kinds have been seen,
// since further rows cannot change the result.
void TrigOrd_TableTaskWid::slotTableCheckStateChanged()
{
    int checked = 0;
    int unchecked = 0;
    for (int r = 0; r < m_proxy->rowCount() && !(checked > 0 && unchecked > 0); ++r) {
        if (m_proxy->index(r, 0).data(Qt::CheckStateRole).toBool())
            ++checked;
        else
            ++unchecked;
    }
    const int state = checked > 0 && unchecked > 0 ? Qt::PartiallyChecked
                      : checked > 0                ? Qt::Checked
                                                   : Qt::Unchecked;
    m_proxy->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}

// Reads marks and IDs through the proxy, so the result follows the displayed order. Empty means
// nothing is marked, and the button slots then show a hint and do not call the service.
QVector<int> TrigOrd_TableTaskWid::getCheckedTaskIDs() const
{
    QVector<int> ids;
    const int last = m_proxy->columnCount() - 1;
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        if (m_proxy->index(r, 0).data(Qt::CheckStateRole).toBool())
            ids.append(m_proxy->index(r, last).data(Qt::DisplayRole).toInt());
    return ids;
}

void TrigOrd_TableTaskWid::on_pushButton_trigord_task_start_clicked()
{
    const QVector<int> ids = getCheckedTaskIDs();
    if (ids.isEmpty())
        WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("请先勾选至少一个任务后，再点击启动按钮"), this);
    else if (m_service)
        m_service->startTasks(toStd(ids));
}

void TrigOrd_TableTaskWid::on_pushButton_trigord_task_pause_clicked()
{
    const QVector<int> ids = getCheckedTaskIDs();
    if (ids.isEmpty())
        WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("请先勾选至少一个任务后，再点击暂停按钮"), this);
    else if (m_service)
        m_service->pauseTasks(toStd(ids));
}

void TrigOrd_TableTaskWid::on_pushButton_trigord_task_delete_clicked()
{
    const QVector<int> ids = getCheckedTaskIDs();
    if (ids.isEmpty())
        WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("请先勾选至少一个任务后，再点击删除按钮"), this);
    else
        deleteTasks(ids);
}

void TrigOrd_TableTaskWid::on_pushButton_trigord_task_refresh_clicked()
{
    reloadAllTasks();
}

void TrigOrd_TableTaskWid::deleteTasks(const QVector<int> &ids)
{
    bool running = false;
    // Only the wording of the question depends on this scan; one running task among the chosen
    // ones is enough for the stronger text. The null test comes first so that an empty entry is
    // never dereferenced.
    for (const std::shared_ptr<TrigOrdTaskField> &t : m_rows)
        running |= t && ids.contains(t->TaskID) && isRunning(*t);
    const QString question = running ? QStringLiteral("有任务处于运行状态，\n是否确认立即停止并删除任务？")
                                     : QStringLiteral("是否确认删除任务？\n ");
    if (WindowManager::instance()->popupMsgBoxConfirm(QStringLiteral("删除任务"), question, this) && m_service)
        m_service->deleteTasks(toStd(ids));
}

void TrigOrd_TableTaskWid::slotTaskBtnClicked(QModelIndex index, TO_TableBtnType btntype)
{
    if (!index.isValid() || !m_service)
        return;
    // The index belongs to the model the view shows, so the sibling in its last column gives the
    // right ID whatever the sort order.
    const int id = index.sibling(index.row(), index.model()->columnCount() - 1).data(Qt::UserRole).toInt();
    // This local shared pointer keeps the record alive while the calls below use it by reference,
    // even if a message box is open and the row is reloaded meanwhile.
    const std::shared_ptr<TrigOrdTaskField> task = rowTask(id);
    if (!task)
        return;
    switch (btntype) {
    case TO_TableBtnModify: modifyTask(*task); break;
    case TO_TableBtnDelete: deleteTasks({id}); break;
    case TO_TableBtnViewParam: showParamPopup(*task); break;
    case TO_TableBtnStart: m_service->startTasks({id}); break;
    case TO_TableBtnPause: m_service->pauseTasks({id}); break;
    default: break;
    }
}

// Uses m_service without a check and relies on slotTaskBtnClicked having tested it; modifyTask
// does the same.
void TrigOrd_TableTaskWid::showParamPopup(const TrigOrdTaskField &task)
{
    const QString securityID = Util::char2QStr(task.SecurityID, sizeof task.SecurityID);
    const QString name = m_pUserData ? m_pUserData->Translate2SecurityName(securityID, task.ExchangeID) : QString();
    // The ID fills %1 first, then code and name go in together in one pass, so a percent sign in
    // the code is not taken for a placeholder. Task 7 on 600000 begins with [#7]600000_ and the
    // name.
    const QString text = tr("任务：[#%1]%2_%3\n\n").arg(task.TaskID).arg(securityID, name)
                         + m_service->getConditionDesc(task.ConditionParam) + QLatin1Char('\n')
                         + m_service->getExecParamDesc(task.ExecParam,
                                                       Util::char2QStr(task.SecurityKey, sizeof task.SecurityKey),
                                                       task.Direction, true);
    // The pop-up shows plain text, so names and codes cannot carry markup.
    WindowManager::instance()->popupTooltip(text, QSize(250, 180));
}

void TrigOrd_TableTaskWid::modifyTask(const TrigOrdTaskField &task)
{
    WindowManager *wm = WindowManager::instance();
    if (task.MonitorStatus == '5') {
        wm->popupMsgBoxInfo(QStringLiteral("当前任务已经触发过，不允许修改参数"), this);
        return;
    }
    if (task.ExecStatus == '5') {
        wm->popupMsgBoxInfo(QStringLiteral("当前任务已经全部完成，不允许修改参数"), this);
        return;
    }
    // Statuses that forbid editing were turned away above. What is left needs a confirmation only
    // while active, and declining returns before anything is paused.
    if ((task.MonitorStatus == '3' || isRunning(task))
        && !wm->popupMsgBoxConfirm(QStringLiteral("修改参数"),
                                   QStringLiteral("当前任务处于运行状态，\n是否确认立即暂停该任务并修改？"), this))
        return;
    // Sent for every task that gets this far, also one that was not active and so raised no
    // question. Nothing in this function starts the task again after the dialog.
    m_service->pauseTasks({task.TaskID});
    // The dialog works on a copy: the service may change the record while
    // it is open.
    const TrigOrdTaskField copy = task;
    // The lambda captures this pointer and the copy by reference, so it has to run before the
    // function returns.
    QPointer<TrigOrd_TableTaskWid> self(this);
    runTrigOrdParamDialog(this, m_accountId, [&](TrigOrd_ConditionWid *dlg) {
        dlg->setTaskParam(copy);
        connect(dlg, &TrigOrd_ConditionWid::signalTOParamOK, self, &TrigOrd_TableTaskWid::slot_TOParamOK);
    });
}

void TrigOrd_TableTaskWid::slot_TOParamOK(int id, TrigOrdConditionParamField cond, MYHUBENGINEAPI::MultiAlgoParamVariant exec)
{
    // The task may have been deleted while the dialog was open, so it is looked up again by ID
    // before the new parameters are passed on.
    if (m_service && m_service->getTask(id))
        m_service->modifyTask(id, cond, exec);
}

} // namespace LOZ_SC_Space
