/*
 * Shows the iceberg main tasks and sub tasks in two tick-box tables whose buttons start, pause,
 * edit and delete them. Each table owns heap copies of the service's records in m_tasks, gives the
 * model pointers to them, and maps a task ID to its position in m_index; that position must equal
 * the row in the source model. User actions go out as calls to ServiceIceberg, and results come
 * back through its queued signals, which refresh the copies. The shared base builds the view,
 * model and proxy and turns table rows into task IDs. Editing pauses the task first, then runs a
 * modal parameter dialog.
 */
#include "IB_TaskTables.h"

#include "IB_ParamSettingWid.h"
#include "IcebergTableHeaders.h"
#include "ServiceIceberg.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/Lanterm.h"
#include "shell/LayoutSubWin.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/TableHeader.h"
#include "table/DeskPanelSupport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace LOZ_SC_Space {

using namespace MYVEILENGINEAPI;

namespace {

const QString kRunningQuestion = QStringLiteral("有任务处于运行状态，\n是否确认立即停止并删除任务？");
const QString kDeleteQuestion = QStringLiteral("是否确认删除任务？\n ");

// Each entry gives the button type that the click signal reports, a text, an icon path and an icon
// size. Icon buttons leave the text empty, and the text button below leaves the icon empty.
QVector<TableBtnInfo> switchButtons()
{
    return {{TableBtn_Start, QString(), QStringLiteral(":/image/stgy_play.png"), QSize(20, 20)},
            {TableBtn_Pause, QString(), QStringLiteral(":/image/stgy_pause.png"), QSize(20, 20)}};
}

QVector<TableBtnInfo> paramButtons()
{
    return {{TableBtn_Text, QStringLiteral("点击查看"), QString(), QSize(0, 0)}};
}

QVector<TableBtnInfo> actionButtons()
{
    return {{TableBtn_Edit, QString(), QStringLiteral(":/image/stgy_edit.png"), QSize(20, 20)},
            {TableBtn_Delete, QString(), QStringLiteral(":/image/stgy_delete.png"), QSize(20, 20)}};
}

QPushButton *toolButton(QWidget *parent, const QString &text, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(70, 23);
    return b;
}

void showTooltip(const QString &text)
{
    // The tip shows its text as written.
    WindowManager::instance()->popupTooltip(text, QSize(250, 180));
}

} // namespace

// Blocks until the dialog is closed. Does nothing when panel is null or its top-level window is
// not a Lanterm with a layout. prepare runs synchronously before exec, so it may capture the
// caller's locals by reference; it is skipped when the dialog's content is not an
// IB_ParamSettingWid, though the dialog still opens.
void runIcebergParamDialog(QWidget *panel, int accountId, const std::function<void(IB_ParamSettingWid *)> &prepare)
{
    auto *mainWindow = qobject_cast<Lanterm *>(panel ? panel->window() : nullptr);
    if (!mainWindow || !mainWindow->getLayout())
        return;
    // exec runs a nested event loop in which the main window can be destroyed. The guarded pointer
    // turns null then, and the reactivation after the dialog is skipped.
    QPointer<Lanterm> guard(mainWindow);
    mainWindow->getLayout()->deactivateAll();
    auto *dlg = new FramelessFloatDlg(accountId, Subwin_Type::IcebergParamSetting, Qt::Dialog | Qt::FramelessWindowHint,
                                      mainWindow);
    // The dialog deletes itself on closing, so dlg and content must not be touched after exec
    // returns.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    auto *content = dynamic_cast<IB_ParamSettingWid *>(dlg->getSubWid());
    if (content) {
        content->setCallerWid(panel);
        prepare(content);
    }
    mainWindow->addModalDlg(dlg);
    dlg->exec();
    // Undoes the deactivateAll above, unless the window is gone or the application is already
    // quitting.
    if (guard && WindowManager::exists() && !WindowManager::instance()->getReadyToQuit())
        guard->getLayout()->reactivateOne();
}

// ---------------------------------------------------------------- shared table

IB_TaskTableBase::IB_TaskTableBase(int accountId, ServiceIceberg *service, QWidget *parent)
    : QWidget(parent), m_accountId(accountId), m_service(service)
{
    m_pUserData = UserDataManager::instance()->getUserData(accountId);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QHBoxLayout();
    layout->addLayout(m_toolbar);
}

IB_TaskTableBase::~IB_TaskTableBase() = default;

// Takes ownership of both header and proxy. The four column numbers are ColProperty ids, not
// positions, so they still match when the user's own column set hides or moves columns. Must run
// once before any method that uses m_model, m_proxy or m_delegate.
void IB_TaskTableBase::initTable(TableHeader *header, MySFProxyModel *proxy, const QString &objectPrefix,
                                 int directionColumnId, int switchColumnId, int paramColumnId, int actionColumnId)
{
    m_header.reset(header);
    DeskPanel::initOwnColumns(m_header.get(), UserDataManager::instance()->getUserData(m_accountId));
    m_view = new MyTableViewIB(this);
    m_view->setObjectName(QStringLiteral("tableview_IB_") + objectPrefix);
    m_hHeader = new MyHeaderViewWithCheckbox(Qt::Horizontal, m_view);
    m_hHeader->setObjectName(QStringLiteral("hHeader_IB_") + objectPrefix);
    m_hHeader->setFixedHeight(23);
    m_hHeader->setSectionsClickable(true);
    m_hHeader->setSortIndicatorShown(true);
    m_hHeader->setHighlightSections(false);
    m_view->setHorizontalHeader(m_hHeader);
    m_view->verticalHeader()->setObjectName(QStringLiteral("vHeader_IB_") + objectPrefix);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(23);
    m_view->verticalHeader()->setMinimumWidth(20);
    m_model = new MyTableModelIB(m_header->getName(), m_accountId, this);
    m_model->setIsCheckboxEnabled(true);
    m_proxy = proxy;
    m_proxy->setParent(this);
    m_proxy->setIsCheckboxEnabled(true);
    m_delegate = new MyItemDelegateIB(this);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setMouseTracking(true);
    static_cast<QVBoxLayout *>(layout())->addWidget(m_view);

    // Model columns are laid out as tick box, then the configured columns, then one hidden column
    // for the task ID. With 10 shown columns the tick box is 0, the data sits in 1 to 10 and the
    // ID in 11. Titles and alignments need one entry for each of these, hence the extra first and
    // last items.
    m_columns = m_header->getShowColumns();
    QStringList titles{QString()};
    QList<int> alignments{132};
    for (ColProperty *c : m_columns) {
        titles << c->name;
        alignments << int(c->alignment);
    }
    titles << QStringLiteral("hiddenColumnm");
    alignments << 132;
    m_model->setHorizontalHeaderList(titles);
    m_model->setHeader(m_header.get(), m_columns);
    m_model->setAlignment(alignments);
    m_proxy->setListColProperty(m_columns);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(Qt::UserRole);
    m_proxy->resetModel();
    m_view->setModel(m_proxy);
    m_view->setItemDelegate(m_delegate);
    // View and delegate each keep their own list of column buttons, and both are given the same
    // one.
    m_view->clearColumnButtons();
    m_delegate->clearColumnButtons();
    m_delegate->setCheckColumn(0);
    for (int i = 0; i < m_columns.size(); ++i) {
        // Shifted by one for the tick box column: m_columns[0] is shown in model column 1.
        const int c = i + 1;
        const int id = m_columns[i]->id;
        QVector<TableBtnInfo> buttons;
        if (id == directionColumnId)
            m_delegate->setDirectionColumn(c);
        else if (id == switchColumnId)
            buttons = switchButtons();
        else if (id == paramColumnId)
            buttons = paramButtons();
        else if (id == actionColumnId)
            buttons = actionButtons();
        m_view->setColumnButtons(c, buttons);
        m_delegate->setColumnButtons(c, buttons);
    }
    m_hHeader->setMinimumSectionSize(23);
    m_hHeader->setSectionResizeMode(0, QHeaderView::Fixed);
    m_view->setColumnWidth(0, 23);
    for (int i = 0; i < m_columns.size(); ++i)
        m_view->setColumnWidth(i + 1, m_columns[i]->width);
    DeskPanel::keepOwnColumnWidths(m_view, m_header.get(), UserDataManager::instance()->getUserData(m_accountId), 1);
    m_view->setColumnHidden(m_columns.size() + 1, true);
    m_view->setSortingEnabled(true);
    // The starting order is ascending by the hidden last column, so rows begin sorted by task ID
    // until the user clicks a header.
    m_view->sortByColumn(m_columns.size() + 1, Qt::AscendingOrder);

    connect(m_hHeader, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &IB_TaskTableBase::slotHeaderCheckStateChanged);
    connect(m_delegate, &MyItemDelegateIB::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &IB_TaskTableBase::slotTableCheckStateChanged);
}

// The rows hold raw pointers to records owned by the derived table. The caller must keep the
// previous records alive until this returns, since the model refers to them until its source is
// replaced.
void IB_TaskTableBase::setRows(const QList<std::any> &rows)
{
    // Marks belong to rows; a reload must not leave them on other tasks.
    m_model->clearAllCheckState();
    m_model->setDataSource(rows);
    m_model->resetDataSource();
    m_proxy->resetModel();
}

// The new row has to end up last in the source model, because callers have just recorded the old
// m_tasks size as its position.
void IB_TaskTableBase::appendRow(const std::any &row)
{
    m_model->setInsertedDataSource(QList<std::any>{row});
}

// Takes a source model row, not a row as displayed after sorting. Reports the whole row, from the
// tick box to the hidden ID, as changed so that the proxy and view read it again; a row out of
// range is ignored.
void IB_TaskTableBase::rowChanged(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        emit m_model->dataChanged(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
}

// Works with an index of either the proxy or the source model, as it reads the last column through
// the index's own model. Returns -1 for an invalid index or missing data; the click slots then
// find no such ID in m_index and stop.
int IB_TaskTableBase::rowID(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    const QVariant v = index.sibling(index.row(), index.model()->columnCount() - 1).data(Qt::UserRole);
    return v.isValid() ? v.toInt() : -1;
}

// Walks the proxy, so the IDs come in displayed order and rows removed by a filter are left out
// even if they are ticked.
std::vector<int> IB_TaskTableBase::tickedIDs() const
{
    std::vector<int> ids;
    const int last = m_proxy->columnCount() - 1;
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        if (m_proxy->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ids.push_back(m_proxy->index(r, last).data(Qt::DisplayRole).toInt());
    return ids;
}

// Writes through the proxy, so just the rows that pass the current filter are changed and hidden
// rows keep their marks.
void IB_TaskTableBase::slotHeaderCheckStateChanged(bool isChecked)
{
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        m_proxy->setData(m_proxy->index(r, 0), isChecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Derives the header's tick box from the visible rows: 0 of 5 gives unchecked, 5 of 5 checked, 2
// of 5 partially checked. Testing for zero first makes an empty table unchecked, although there
// the ticked count also equals the row count.
void IB_TaskTableBase::slotTableCheckStateChanged()
{
    int ticked = 0;
    const int rows = m_proxy->rowCount();
    for (int r = 0; r < rows; ++r)
        if (m_proxy->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ++ticked;
    const int state = ticked == 0 ? Qt::Unchecked : ticked == rows ? Qt::Checked : Qt::PartiallyChecked;
    m_model->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}

bool IB_TaskTableBase::confirmDelete(bool anyRunning)
{
    return WindowManager::instance()->popupMsgBoxConfirm(QStringLiteral("删除任务"),
                                                         anyRunning ? kRunningQuestion : kDeleteQuestion, this);
}

// A task that is not running needs no question and yields true at once. For a running one the user
// must accept that it is paused; false means the edit is to be dropped.
bool IB_TaskTableBase::confirmEdit(bool running)
{
    return !running
           || WindowManager::instance()->popupMsgBoxConfirm(
               QStringLiteral("修改参数"), QStringLiteral("当前任务处于运行状态，\n是否确认立即暂停该任务并修改？"), this);
}

// ---------------------------------------------------------------- main tasks

IB_TableMainTaskWid::IB_TableMainTaskWid(int accountId, ServiceIceberg *service, QWidget *parent)
    : IB_TaskTableBase(accountId, service, parent)
{
    setObjectName(QStringLiteral("IB_TableMainTaskWid"));
    resize(928, 300);
    auto *start = toolButton(this, QStringLiteral("启 动"), "pushButton_ibmaintask_start");
    auto *pause = toolButton(this, QStringLiteral("暂 停"), "pushButton_ibmaintask_pause");
    auto *del = toolButton(this, QStringLiteral("删 除"), "pushButton_ibmaintask_delete");
    auto *refresh = toolButton(this, QStringLiteral("刷 新"), "pushButton_ibmaintask_refresh");
    m_toolbar->addWidget(start);
    m_toolbar->addWidget(pause);
    m_toolbar->addWidget(del);
    m_toolbar->addStretch();
    m_toolbar->addWidget(refresh);
    connect(start, &QPushButton::clicked, this, &IB_TableMainTaskWid::on_pushButton_ibmaintask_start_clicked);
    connect(pause, &QPushButton::clicked, this, &IB_TableMainTaskWid::on_pushButton_ibmaintask_pause_clicked);
    connect(del, &QPushButton::clicked, this, &IB_TableMainTaskWid::on_pushButton_ibmaintask_delete_clicked);
    connect(refresh, &QPushButton::clicked, this, &IB_TableMainTaskWid::on_pushButton_ibmaintask_refresh_clicked);

    // The numbers are the column ids of the direction, the start/pause buttons, the parameter text
    // and the edit/delete buttons, in the order initTable expects them.
    initTable(new TableHeaderIBMainTask(), new MySFProxyModelIBMainTask(QStringLiteral("THIcebergMainTask"), this),
              QStringLiteral("monitorMainTask"), 3, 4, 11, 12);
    connect(m_delegate, &MyItemDelegateIB::signalBtnClicked, this, &IB_TableMainTaskWid::slotMainTaskBtnClicked);
    // Needs the model that initTable has just built. Without a service the table simply stays
    // empty.
    load();
    if (m_service) {
        // Queued delivery runs the slots later from the event loop, when a task may already have
        // changed again or be gone. The signals therefore carry at most an ID, and the slots fetch
        // the current record from the service.
        connect(m_service, &ServiceIceberg::signalRtnMainTaskAdded, this, &IB_TableMainTaskWid::slotRtnMainTaskAdded,
                Qt::QueuedConnection);
        connect(m_service, &ServiceIceberg::signalRtnMainTaskChanged, this,
                &IB_TableMainTaskWid::slotRtnMainTaskChanged, Qt::QueuedConnection);
        connect(m_service, &ServiceIceberg::signalRtnMainTaskDeleted, this,
                &IB_TableMainTaskWid::slotRtnMainTaskDeleted, Qt::QueuedConnection);
    }
}

IB_TableMainTaskWid::~IB_TableMainTaskWid()
{
    // The model is a child of this widget and outlives this destructor body. Emptying its source
    // first keeps it from holding pointers to records deleted on the next line.
    m_model->setDataSource({});
    qDeleteAll(m_tasks);
}

// Rebuilds copies, index and model rows in one pass so that all three agree on positions. The old
// records are deleted last because the model still points at them until setRows has replaced its
// source. Ticks are lost on the way.
void IB_TableMainTaskWid::load()
{
    QList<IcebergMainTaskField *> old;
    old.swap(m_tasks);
    m_index.clear();
    QList<std::any> rows;
    if (m_service)
        for (const IcebergMainTaskField &t : m_service->getVecMainTask()) {
            auto *copy = new IcebergMainTaskField(t);
            m_index.insert(copy->MainTaskID, m_tasks.size());
            m_tasks.append(copy);
            rows.append(std::any(copy));
        }
    setRows(rows);
    qDeleteAll(old);
}

void IB_TableMainTaskWid::slotRtnMainTaskAdded(int maintaskID)
{
    if (!m_service)
        return;
    const IcebergMainTaskField t = m_service->getOneMainTask(maintaskID);
    // A negative ID means the service had no such task to give. The second test catches a task
    // that a load has picked up before its queued signal arrived, which would otherwise appear
    // twice.
    if (t.MainTaskID < 0 || m_index.contains(t.MainTaskID))
        return;
    auto *copy = new IcebergMainTaskField(t);
    m_index.insert(copy->MainTaskID, m_tasks.size());
    m_tasks.append(copy);
    appendRow(std::any(copy));
}

// Overwrites the existing copy in place instead of allocating a new one. The model keeps the same
// pointer, so the position, the sorting index and the row's tick remain valid and a repaint of the
// row is enough.
void IB_TableMainTaskWid::slotRtnMainTaskChanged(int maintaskID)
{
    if (!m_service)
        return;
    const auto it = m_index.constFind(maintaskID);
    if (it == m_index.constEnd())
        return;
    const IcebergMainTaskField t = m_service->getOneMainTask(maintaskID);
    if (t.MainTaskID < 0 || it.value() >= m_model->rowCount())
        return;
    *m_tasks[it.value()] = t;
    rowChanged(it.value());
}

// The signal names no task, and removing a row would shift the positions of all rows behind it, so
// everything is loaded again.
void IB_TableMainTaskWid::slotRtnMainTaskDeleted()
{
    load();
}

void IB_TableMainTaskWid::on_pushButton_ibmaintask_refresh_clicked()
{
    load();
}

namespace {

// Returns true when the caller should stop, after telling the user to tick at least one task.
bool refuseEmpty(const std::vector<int> &ids, QWidget *parent)
{
    if (!ids.empty())
        return false;
    WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("请先勾选至少一个任务后，再点击按钮"), parent);
    return true;
}

} // namespace

void IB_TableMainTaskWid::on_pushButton_ibmaintask_start_clicked()
{
    const std::vector<int> ids = tickedIDs();
    if (!refuseEmpty(ids, this) && m_service)
        m_service->StartMainTasks(ids);
}

void IB_TableMainTaskWid::on_pushButton_ibmaintask_pause_clicked()
{
    const std::vector<int> ids = tickedIDs();
    if (!refuseEmpty(ids, this) && m_service)
        m_service->PauseMainTasks(ids);
}

void IB_TableMainTaskWid::on_pushButton_ibmaintask_delete_clicked()
{
    const std::vector<int> ids = tickedIDs();
    if (!refuseEmpty(ids, this))
        deleteTasks(ids);
}

// One running task among several is enough to switch to the stronger question. The state comes
// from the local copies; an ID without a copy does not affect the question but is still passed to
// the service.
void IB_TableMainTaskWid::deleteTasks(const std::vector<int> &ids)
{
    bool running = false;
    for (int id : ids) {
        const auto it = m_index.constFind(id);
        running |= it != m_index.constEnd() && m_tasks[it.value()]->State == IcebergStateRunning;
    }
    if (confirmDelete(running) && m_service)
        m_service->DeleteMainTasks(ids);
}

void IB_TableMainTaskWid::slotMainTaskBtnClicked(QModelIndex index, TableBtnType btntype)
{
    const int id = rowID(index);
    const auto it = m_index.constFind(id);
    if (it == m_index.constEnd() || it.value() >= m_tasks.size() || !m_service)
        return;
    // Taken by value because the confirmation and parameter dialogs run event loops, during which
    // a queued reload can delete the record and shift positions. Nothing below uses the iterator
    // again.
    const IcebergMainTaskField task = *m_tasks[it.value()];
    switch (btntype) {
    case TableBtn_Edit: edit(task); break;
    case TableBtn_Delete: deleteTasks({id}); break;
    case TableBtn_Text:
        showTooltip(QStringLiteral("母任务名称：[#%1]%2\n\n").arg(task.MainTaskID).arg(Util::fieldText(task.TaskName))
                    + m_service->getParamText(QString(), task.Param));
        break;
    case TableBtn_Start: m_service->StartMainTasks({id}); break;
    case TableBtn_Pause: m_service->PauseMainTasks({id}); break;
    default: break;
    }
}

// The task is paused before the dialog opens, whether or not it was running, so its parameters are
// not edited during execution. Nothing here starts it again, not even when the dialog is
// cancelled.
void IB_TableMainTaskWid::edit(const IcebergMainTaskField &task)
{
    if (!confirmEdit(task.State == IcebergStateRunning))
        return;
    m_service->PauseMainTasks({task.MainTaskID});
    QPointer<IB_TableMainTaskWid> self(this);
    // The lambda runs inside the call, before the dialog is shown, so capturing task and self by
    // reference is valid. The dialog reports back through the signal, not through a return value.
    runIcebergParamDialog(this, m_accountId, [&](IB_ParamSettingWid *dlg) {
        dlg->loadMainTaskParam(task);
        connect(dlg, &IB_ParamSettingWid::signalIcebergParamOK, self, &IB_TableMainTaskWid::slot_IcebergParamOK);
    });
}

// Spreads the main task's new parameters over its sub tasks and then stores them on the main task
// itself. The ID is looked up afresh since the table may have been reloaded while the dialog was
// open.
void IB_TableMainTaskWid::slot_IcebergParamOK(int type, int id, IcebergParamField param)
{
    const auto it = m_index.constFind(id);
    if (type != IB_ParamSettingWid::MainTask || it == m_index.constEnd() || it.value() >= m_tasks.size() || !m_service)
        return;
    const IcebergParamField &old = m_tasks[it.value()]->Param;
    // Compared before any service call, while the local copy still holds the previous values. If
    // the lots go from 1-5 to 1-8, the order volumes of each sub task are computed again for its
    // own security; if they stay 1-5, a sub task with a minimum volume of 200 keeps its 200.
    const bool lotsChanged = old.MinLots != param.MinLots || old.MaxLots != param.MaxLots;
    for (const IcebergSubTaskField &sub : m_service->getVecSubTask(id)) {
        // Starts as a full copy of the new parameters, so all fields but the two order volumes are
        // the same for every sub task.
        IcebergParamField p = param;
        if (lotsChanged) {
            m_service->convertLotsToUnits(Util::fieldText(sub.SecurityKey), param.MinLots, param.MaxLots, p.MinOrderVolume,
                                          p.MaxOrderVolume);
        } else {
            p.MinOrderVolume = sub.Param.MinOrderVolume;
            p.MaxOrderVolume = sub.Param.MaxOrderVolume;
        }
        m_service->ModifySubTaskParam(sub.SubTaskID, p);
    }
    m_service->ModifyMainTaskParam(id, param);
}

// ---------------------------------------------------------------- sub tasks

IB_TableSubTaskWid::IB_TableSubTaskWid(int accountId, ServiceIceberg *service, QWidget *parent)
    : IB_TaskTableBase(accountId, service, parent)
{
    setObjectName(QStringLiteral("IB_TableSubTaskWid"));
    m_toolbar->addWidget(new QLabel(QStringLiteral("任务名称"), this));
    m_filterMainTask = new QComboBox(this);
    m_filterMainTask->setObjectName(QStringLiteral("comboBox_filter_maintaskID"));
    m_filterMainTask->setFixedWidth(160);
    m_filterMainTask->setView(new QListView(m_filterMainTask));
    m_filterMainTask->installEventFilter(this);
    m_toolbar->addWidget(m_filterMainTask);
    m_toolbar->addWidget(new QLabel(QStringLiteral("证券代码"), this));
    m_filterSecurity = new QLineEdit(this);
    m_filterSecurity->setObjectName(QStringLiteral("lineEdit_filter_securityID"));
    m_filterSecurity->setFixedWidth(80);
    m_toolbar->addWidget(m_filterSecurity);
    m_toolbar->addStretch();
    auto *refresh = toolButton(this, QStringLiteral("刷 新"), "pushButton_ibmonitor_subtask_refresh");
    m_toolbar->addWidget(refresh);
    connect(refresh, &QPushButton::clicked, this, &IB_TableSubTaskWid::on_pushButton_ibmonitor_subtask_refresh_clicked);

    initTable(new TableHeaderIBSubTask(), new MySFProxyModelIBSubTask(QStringLiteral("THIcebergSubTask"), this),
              QStringLiteral("monitorSubTask"), 5, 6, 14, 15);
    connect(m_delegate, &MyItemDelegateIB::signalBtnClicked, this, &IB_TableSubTaskWid::slotSubTaskBtnClicked);
    load();
    // Both filters get their starting state before their change signals are connected, so no
    // filter slot runs during construction.
    m_filterSecurity->clear();
    refillMainTaskFilter();
    connect(m_filterMainTask, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IB_TableSubTaskWid::slot_comboBox_filter_maintaskID_currentIndexChanged);
    if (m_service) {
        connect(m_service, &ServiceIceberg::signalRtnSubTaskAdded, this, &IB_TableSubTaskWid::slotRtnSubTaskAdded,
                Qt::QueuedConnection);
        connect(m_service, &ServiceIceberg::signalRtnSubTaskChanged, this, &IB_TableSubTaskWid::slotRtnSubTaskChanged,
                Qt::QueuedConnection);
        connect(m_service, &ServiceIceberg::signalRtnSubTaskDeleted, this, &IB_TableSubTaskWid::slotRtnSubTaskDeleted,
                Qt::QueuedConnection);
        // Main task changes matter here too: the filter box lists the main tasks by ID and name
        // and has to follow additions, renamings and deletions.
        connect(m_service, &ServiceIceberg::signalRtnMainTaskAdded, this, &IB_TableSubTaskWid::slotRtnMainTaskAdded,
                Qt::QueuedConnection);
        connect(m_service, &ServiceIceberg::signalRtnMainTaskChanged, this, &IB_TableSubTaskWid::slotRtnMainTaskChanged,
                Qt::QueuedConnection);
        connect(m_service, &ServiceIceberg::signalRtnMainTaskDeleted, this, &IB_TableSubTaskWid::slotRtnMainTaskDeleted,
                Qt::QueuedConnection);
    }
    connect(m_filterSecurity, &QLineEdit::textChanged, this, &IB_TableSubTaskWid::slot_lineEdit_filter_securityID_textChanged);
}

IB_TableSubTaskWid::~IB_TableSubTaskWid()
{
    // Same order as in the main task table: the model lets go of the records before they are
    // deleted.
    m_model->setDataSource({});
    qDeleteAll(m_tasks);
}

bool IB_TableSubTaskWid::eventFilter(QObject *watched, QEvent *event)
{
    // The cast also accepts subclasses of QComboBox, so the class name is compared as well to
    // style just the plain box. The event is passed on in every case and is not consumed here.
    if (auto *box = qobject_cast<QComboBox *>(watched))
        if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
            Util::setCustomComboBoxStyleSheet(event->type(), box);
    return QWidget::eventFilter(watched, event);
}

void IB_TableSubTaskWid::load()
{
    QList<IcebergSubTaskField *> old;
    old.swap(m_tasks);
    m_index.clear();
    QList<std::any> rows;
    if (m_service)
        for (const IcebergSubTaskField &t : m_service->getVecAllSubTask()) {
            auto *copy = new IcebergSubTaskField(t);
            m_index.insert(copy->SubTaskID, m_tasks.size());
            m_tasks.append(copy);
            rows.append(std::any(copy));
        }
    setRows(rows);
    qDeleteAll(old);
}

// Refills the box while keeping the user's choice, which is remembered by task ID since its
// position can change. An empty box, as on the first call, counts as -1, the value of the entry
// for all tasks.
void IB_TableSubTaskWid::refillMainTaskFilter()
{
    const QSignalBlocker block(m_filterMainTask);
    const int remembered = m_filterMainTask->count() > 0 ? m_filterMainTask->currentData(Qt::UserRole).toInt() : -1;
    m_filterMainTask->clear();
    m_filterMainTask->addItem(QStringLiteral("全部"), -1);
    if (m_service)
        for (const IcebergMainTaskField &t : m_service->getVecMainTask())
            m_filterMainTask->addItem(QStringLiteral("[#%1] ").arg(t.MainTaskID) + Util::fieldText(t.TaskName), t.MainTaskID);
    // If task 7 was chosen and still exists, its entry is selected again; if it has been deleted,
    // findData gives -1 and the choice falls back to entry 0, all tasks.
    const int at = m_filterMainTask->findData(remembered, Qt::UserRole);
    m_filterMainTask->setCurrentIndex(at >= 0 ? at : 0);
    // The blocked signals keep the index slot from running, so the proxy has to be told the
    // resulting filter directly. The cast holds because the constructor passes exactly this proxy
    // type to initTable.
    static_cast<MySFProxyModelIBSubTask *>(m_proxy)->setFilterMainTaskID(
        m_filterMainTask->currentData(Qt::UserRole).toInt());
}

void IB_TableSubTaskWid::on_pushButton_ibmonitor_subtask_refresh_clicked() { load(); }
void IB_TableSubTaskWid::slotRtnMainTaskAdded(int) { refillMainTaskFilter(); }
void IB_TableSubTaskWid::slotRtnMainTaskChanged(int) { refillMainTaskFilter(); }
void IB_TableSubTaskWid::slotRtnMainTaskDeleted() { refillMainTaskFilter(); }
void IB_TableSubTaskWid::slotRtnSubTaskDeleted() { load(); }

void IB_TableSubTaskWid::slot_comboBox_filter_maintaskID_currentIndexChanged(int index)
{
    static_cast<MySFProxyModelIBSubTask *>(m_proxy)->setFilterMainTaskID(
        m_filterMainTask->itemData(index, Qt::UserRole).toInt());
}

void IB_TableSubTaskWid::slot_lineEdit_filter_securityID_textChanged(QString text)
{
    m_proxy->setFilterSecurityID(text);
}

// Appends to m_tasks and to the model together, so the index stays equal to the source row. As
// with main tasks, an unknown or already loaded ID is skipped.
void IB_TableSubTaskWid::slotRtnSubTaskAdded(int subtaskID)
{
    if (!m_service)
        return;
    const IcebergSubTaskField t = m_service->getOneSubTask(subtaskID);
    if (t.SubTaskID < 0 || m_index.contains(t.SubTaskID))
        return;
    auto *copy = new IcebergSubTaskField(t);
    m_index.insert(copy->SubTaskID, m_tasks.size());
    m_tasks.append(copy);
    appendRow(std::any(copy));
}

// Updates the record behind the model's pointer, then announces the source row. An ID that is not
// in the table is ignored.
void IB_TableSubTaskWid::slotRtnSubTaskChanged(int subtaskID)
{
    if (!m_service)
        return;
    const auto it = m_index.constFind(subtaskID);
    if (it == m_index.constEnd())
        return;
    const IcebergSubTaskField t = m_service->getOneSubTask(subtaskID);
    if (t.SubTaskID < 0 || it.value() >= m_model->rowCount())
        return;
    *m_tasks[it.value()] = t;
    rowChanged(it.value());
}

void IB_TableSubTaskWid::slotSubTaskBtnClicked(QModelIndex index, TableBtnType btntype)
{
    const int id = rowID(index);
    const auto it = m_index.constFind(id);
    if (it == m_index.constEnd() || it.value() >= m_tasks.size() || !m_service)
        return;
    // A copy, for the same reason as in the main table: the dialogs below let queued signals run,
    // and a reload would free the original.
    const IcebergSubTaskField task = *m_tasks[it.value()];
    switch (btntype) {
    case TableBtn_Edit: {
        if (!confirmEdit(task.State == IcebergStateRunning))
            return;
        // Pausing comes after the user's consent and before the dialog, so declining leaves the
        // task untouched.
        m_service->PauseSubTasks({id});
        QPointer<IB_TableSubTaskWid> self(this);
        runIcebergParamDialog(this, m_accountId, [&](IB_ParamSettingWid *dlg) {
            dlg->loadSubTaskParam(task);
            connect(dlg, &IB_ParamSettingWid::signalIcebergParamOK, self, &IB_TableSubTaskWid::slot_IcebergParamOK);
        });
        break;
    }
    case TableBtn_Delete:
        if (confirmDelete(task.State == IcebergStateRunning))
            m_service->DeleteSubTasks({id});
        break;
    case TableBtn_Text: {
        // Without user data the tip falls back to the raw security ID and an empty name, so 600000
        // would give the heading text 600000_ with nothing behind the underscore.
        const QString code = m_pUserData ? m_pUserData->GetDisplaySecurityID(Util::fieldText(task.SecurityID), task.ExchangeID)
                                         : Util::fieldText(task.SecurityID);
        const QString name =
            m_pUserData ? m_pUserData->Translate2SecurityName(Util::fieldText(task.SecurityID), task.ExchangeID) : QString();
        showTooltip(QStringLiteral("子任务名称：%1_%2\n\n").arg(code, name)
                    + m_service->getParamText(Util::fieldText(task.SecurityKey), task.Param));
        break;
    }
    case TableBtn_Start: m_service->StartSubTasks({id}); break;
    case TableBtn_Pause: m_service->PauseSubTasks({id}); break;
    default: break;
    }
}

// Accepts the result of a sub task edit only, and only while the task is still in the table. The
// main task and its other sub tasks are not changed.
void IB_TableSubTaskWid::slot_IcebergParamOK(int type, int id, IcebergParamField param)
{
    const auto it = m_index.constFind(id);
    if (type != IB_ParamSettingWid::SubTask || it == m_index.constEnd() || it.value() >= m_tasks.size() || !m_service)
        return;
    const IcebergParamField &old = m_tasks[it.value()]->Param;
    const IcebergSubTaskField sub = m_service->getOneSubTask(id);
    IcebergParamField p = param;
    // New lot limits, say 1-5 changed to 1-8, are converted to order volumes for this security.
    // With unchanged lots the volumes that came from the dialog are kept, unlike the main task
    // edit, which takes them from the stored sub task.
    if (old.MinLots != param.MinLots || old.MaxLots != param.MaxLots)
        m_service->convertLotsToUnits(Util::fieldText(sub.SecurityKey), param.MinLots, param.MaxLots, p.MinOrderVolume,
                                      p.MaxOrderVolume);
    m_service->ModifySubTaskParam(id, p);
}

} // namespace LOZ_SC_Space
