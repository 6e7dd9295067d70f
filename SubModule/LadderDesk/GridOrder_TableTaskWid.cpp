/*
 * Shows an account's grid tasks in a checkable, sortable table and passes the start, pause and
 * stop buttons on to the service. The widget keeps its own heap copy of each task; the model holds
 * raw pointers to those copies and the view reads them through a sorting proxy. A full refresh
 * replaces all copies, while task and market data signals patch single rows in place. Row numbers
 * in m_rows and m_keyRows are model rows, whereas clicks and check boxes go through proxy rows, so
 * the two must not be mixed. The last, hidden column carries the task ID that links a proxy row
 * back to its task.
 */
#include "GridOrder_TableTaskWid.h"

#include "GridTextFields.h"

#include "GridTableHeaders.h"
#include "GridTableStack.h"
#include "GridTaskDetailText.h"
#include "ServiceGridOrder.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/LayoutSubWin.h"
#include "shell/Lanterm.h"
#include "shell/WindowManager.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/DeskPanelSupport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <any>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

// The order of the calls matters: initForm creates the region the view is placed in, initTable the
// models that initColumns sets up, and refreshAllTasks needs both models ready. The service is
// connected last, after the first fill.
GridOrder_TableTaskWid::GridOrder_TableTaskWid(int accountId, ServiceGridOrder *service, QWidget *parent)
    : QWidget(parent), m_accountId(accountId), m_service(service)
{
    m_userData = UserDataManager::instance()->getUserData(accountId);
    initForm();
    initTable();
    initColumns();
    refreshAllTasks();
    if (m_service) {
        connect(m_service, &ServiceGridOrder::signalRtnLev1MarketData, this,
                &GridOrder_TableTaskWid::slot_RtnLev1MarketData);
        // Queued, so the slot runs from the event loop and never inside the service's emit. It
        // therefore gets just the ID and reads the task's state when it runs, which may be newer
        // than at the emit.
        connect(m_service, &ServiceGridOrder::signalRtnTaskChanged, this, &GridOrder_TableTaskWid::slotRtnTaskChanged,
                Qt::QueuedConnection);
    }
}

GridOrder_TableTaskWid::~GridOrder_TableTaskWid()
{
    qDebug() << "~GridOrder_TableTaskWid()";
    // The view goes with the widget; the model must not show freed rows meanwhile.
    if (m_model)
        m_model->setDataSource({});
    clearRows();
    // The rows and m_columns have no Qt parent, so they are deleted by hand. The model, proxy and
    // delegate are created with this widget as parent and outlive this body.
    delete m_columns;
}

// Frees the rows the model may still point to, so the model's data source has to be emptied or
// replaced first.
void GridOrder_TableTaskWid::clearRows()
{
    m_keyRows.clear();
    for (GridOrdTaskField *r : m_rows)
        delete r;
    m_rows.clear();
}

void GridOrder_TableTaskWid::initForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *title = new QWidget(this);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(10, 0, 0, 0);
    titleRow->addWidget(new QLabel(tr("网格单任务 （双击查看任务执行明细）"), title));
    titleRow->addStretch();
    outer->addWidget(title);
    m_tableRegion = new QWidget(this);
    auto *tableLayout = new QVBoxLayout(m_tableRegion);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    // Placeholder in the table's region; initTable hides it when it adds the view to the same
    // layout.
    m_blank = new QLabel(m_tableRegion);
    m_blank->setObjectName(QStringLiteral("label_gotask_blank1"));
    tableLayout->addWidget(m_blank);
    outer->addWidget(m_tableRegion, 1);
    auto *tools = new QWidget(this);
    auto *toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(0, 4, 0, 0);
    toolRow->setSpacing(6);
    auto button = [&](const char *name, const QString &text, int width) {
        auto *b = new QPushButton(text, tools);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(width, 23);
        b->setFocusPolicy(Qt::NoFocus);
        toolRow->addWidget(b);
        return b;
    };
    QPushButton *checkAll = button("pushButton_gotask_checkall", tr("全选"), 50);
    QPushButton *inverse = button("pushButton_gotask_checkinverse", tr("反选"), 50);
    toolRow->addStretch();
    QPushButton *start = button("pushButton_gotask_start", tr("启动"), 70);
    QPushButton *pause = button("pushButton_gotask_pause", tr("暂停"), 70);
    QPushButton *stop = button("pushButton_gotask_stop", tr("停止"), 70);
    QPushButton *setting = button("pushButton_gotask_paramSetting", tr("参数设置"), 70);
    QPushButton *log = button("pushButton_gotask_openlogfile", tr("查看日志"), 70);
    // Paused tasks are resumed by a start; the pause button stays out of sight.
    pause->hide();
    outer->addWidget(tools);
    connect(checkAll, &QPushButton::clicked, this, &GridOrder_TableTaskWid::on_pushButton_gotask_checkall_clicked);
    connect(inverse, &QPushButton::clicked, this, &GridOrder_TableTaskWid::on_pushButton_gotask_checkinverse_clicked);
    connect(start, &QPushButton::clicked, this, &GridOrder_TableTaskWid::on_pushButton_gotask_start_clicked);
    connect(pause, &QPushButton::clicked, this, &GridOrder_TableTaskWid::on_pushButton_gotask_pause_clicked);
    connect(stop, &QPushButton::clicked, this, &GridOrder_TableTaskWid::on_pushButton_gotask_stop_clicked);
    connect(setting, &QPushButton::clicked, this, &GridOrder_TableTaskWid::on_pushButton_gotask_paramSetting_clicked);
    connect(log, &QPushButton::clicked, this, &GridOrder_TableTaskWid::on_pushButton_gotask_openlogfile_clicked);
}

void GridOrder_TableTaskWid::initTable()
{
    m_columns = new TableHeaderGridOrdTask;
    DeskPanel::initOwnColumns(m_columns, UserDataManager::instance()->getUserData(m_accountId));
    m_view = new MyTableViewGO(m_tableRegion);
    m_view->setObjectName(QStringLiteral("mytableview_GridOrderTask"));
    m_header = new MyHeaderViewWithCheckbox(Qt::Horizontal, m_view);
    m_header->setObjectName(QStringLiteral("hHeaderGridOrderTask"));
    m_header->setFixedHeight(m_rowHeight);
    m_header->setHighlightSections(false);
    m_header->setSectionsClickable(true);
    m_header->setSortIndicatorShown(true);
    m_view->setHorizontalHeader(m_header);
    QHeaderView *v = m_view->verticalHeader();
    v->setObjectName(QStringLiteral("vHeaderGridOrderTask"));
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setDefaultSectionSize(m_rowHeight);
    v->setMinimumWidth(20);
    // Sorting happens in the proxy alone, so the model keeps the order of m_rows and a model row
    // can be used directly as an index into it.
    m_model = new MyTableModelGO(TableHeaderId_GridOrdTask, m_accountId, this);
    m_model->setIsCheckboxEnabled(true);
    m_proxy = new MySFProxyModelGO(TableHeaderId_GridOrdTask, this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setIsCheckboxEnabled(true);
    m_view->setModel(m_proxy);
    m_delegate = new MyItemDelegateGO(this);
    m_delegate->setCheckboxColumn(0);
    m_view->setItemDelegate(m_delegate);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Selection plays no part in the task buttons; they act on the ticked check boxes, so several
    // tasks can be handled although a single row is selectable.
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no edit triggers a double click opens no cell editor and is free for the detail popup.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setMouseTracking(true);
    m_view->setSortingEnabled(true);
    m_blank->hide();
    m_tableRegion->layout()->addWidget(m_view);
    connect(m_header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &GridOrder_TableTaskWid::slotHeaderCheckStateChanged);
    connect(m_delegate, &MyItemDelegate::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &GridOrder_TableTaskWid::slotTableCheckStateChanged);
    connect(m_view, &QTableView::doubleClicked, this, &GridOrder_TableTaskWid::slotTableViewDoubleClicked);
}

// Lays the columns out as check box, shown columns, hidden ID column. With three shown columns
// there are five in all: 0 is the check box, 1 to 3 are m_shown 0 to 2, and 4 is hidden.
void GridOrder_TableTaskWid::initColumns()
{
    m_shown = m_columns->getShowColumns();
    QStringList names{QString()};
    QList<int> aligns{int(Qt::AlignCenter)};
    // Stays -1 when the column with id 15 is not shown, which turns off the price updates in
    // slot_RtnLev1MarketData. If that column is at index 4 of m_shown, the value becomes 5,
    // because the check box column comes first.
    m_latestPriceColumn = -1;
    for (int i = 0; i < m_shown.size(); ++i) {
        names << m_shown.at(i)->name;
        aligns << int(m_shown.at(i)->alignment);
        if (m_shown.at(i)->id == 15)
            m_latestPriceColumn = i + 1;
    }
    names << QStringLiteral("hiddenColumnm");
    aligns << int(Qt::AlignCenter);
    m_model->setHorizontalHeaderList(names);
    m_model->setHeader(m_columns, m_shown);
    m_model->setAlignment(aligns);
    m_proxy->setListColProperty(m_shown);
    m_proxy->setSourceModel(m_model);
    // Sorting compares what the model returns for Qt::UserRole, not the displayed text.
    m_proxy->setSortRole(Qt::UserRole);
    m_proxy->resetModel();
    m_view->setModel(m_proxy);
    m_view->setItemDelegate(m_delegate);
    m_header->setMinimumSectionSize(m_rowHeight);
    const int count = m_proxy->columnCount();
    if (count > 0) {
        m_header->setSectionResizeMode(0, QHeaderView::Fixed);
        // As wide as a row is high, which makes the check box cell square.
        m_view->setColumnWidth(0, m_rowHeight);
    }
    for (int i = 0; i < m_shown.size() && i + 1 < count; ++i)
        m_view->setColumnWidth(i + 1, m_shown.at(i)->width);
    DeskPanel::keepOwnColumnWidths(m_view, m_columns, UserDataManager::instance()->getUserData(m_accountId), 1);
    for (int c = 0; c + 1 < count; ++c)
        m_view->setColumnHidden(c, false);
    if (count > 0) {
        // Hidden columns can still be read through the proxy, which is how the task ID is found
        // for a row. Sorting by it lists the tasks by ascending ID until the user picks another
        // column.
        m_view->setColumnHidden(count - 1, true);
        m_view->sortByColumn(count - 1, Qt::AscendingOrder);
    }
}

// Fills LastPrice from the service for status '1' or '2'; for another status, or without a
// service, the price is set to 0. Changes the row only, so the caller has to tell the model.
void GridOrder_TableTaskWid::updateRowLastPrice(GridOrdTaskField *row)
{
    if (!row)
        return;
    const QString key = gridtext::read(row->SecurityKey);
    row->LastPrice = (row->Status == '1' || row->Status == '2') && m_service ? m_service->getLatestPrice(key) : 0;
}

// Rebuilds all rows from the service's tasks. Without a service the list is empty and the table is
// cleared.
void GridOrder_TableTaskWid::refreshAllTasks()
{
    QList<std::any> data;
    std::vector<GridOrdTaskField *> old;
    // The old rows are kept aside rather than deleted here, because the model points to them until
    // setDataSource has handed it the new ones.
    old.swap(m_rows);
    m_keyRows.clear();
    const std::vector<GridOrdTaskField> tasks = m_service ? m_service->getVecTask() : std::vector<GridOrdTaskField>();
    for (const GridOrdTaskField &t : tasks) {
        auto *row = new GridOrdTaskField(t);
        updateRowLastPrice(row);
        m_rows.push_back(row);
        data.append(std::any(row));
        const QString key = gridtext::read(row->SecurityKey);
        // One security can have several tasks, so each key maps to a set of model rows. Tasks with
        // an empty key are left out and get no market data updates.
        if (!key.isEmpty())
            m_keyRows[key].insert(int(m_rows.size()) - 1);
    }
    m_model->setDataSource(data);
    m_proxy->resetModel();
    for (GridOrdTaskField *r : old)
        delete r;
    // Ticks do not survive a refresh: the header and every row start unchecked again, so no button
    // acts on a choice made before the rebuild.
    m_model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    slotHeaderCheckStateChanged(false);
}

// Reads both the tick and the ID through the proxy, so the pair belongs to the same row whatever
// the sort order. The IDs come back in the order shown.
QList<int> GridOrder_TableTaskWid::getCheckedTaskIDs() const
{
    QList<int> ids;
    const int last = m_proxy->columnCount() - 1;
    for (int r = 0; r < m_proxy->rowCount(); ++r) {
        if (m_proxy->data(m_proxy->index(r, 0), Qt::CheckStateRole).toBool())
            ids.append(m_proxy->data(m_proxy->index(r, last), Qt::DisplayRole).toInt());
    }
    return ids;
}

void GridOrder_TableTaskWid::slotHeaderCheckStateChanged(bool isChecked)
{
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        m_proxy->setData(m_proxy->index(r, 0), isChecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void GridOrder_TableTaskWid::slotTableCheckStateChanged()
{
    updateHeaderCheckState();
}

// Derives the header's box from the rows. The loop ends as soon as both kinds are seen: with rows
// ticked, unticked, ticked it stops after two and gives PartiallyChecked. An empty table gives
// Unchecked.
void GridOrder_TableTaskWid::updateHeaderCheckState()
{
    int checked = 0;
    int unchecked = 0;
    for (int r = 0; r < m_proxy->rowCount() && !(checked && unchecked); ++r) {
        if (m_proxy->data(m_proxy->index(r, 0), Qt::CheckStateRole).toInt() == Qt::Checked)
            ++checked;
        else
            ++unchecked;
    }
    const int state = checked && unchecked ? Qt::PartiallyChecked : checked ? Qt::Checked : Qt::Unchecked;
    // Sets the header state without calling slotHeaderCheckStateChanged, which would overwrite the
    // ticks of the rows.
    m_model->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}

void GridOrder_TableTaskWid::on_pushButton_gotask_checkall_clicked()
{
    m_model->setHeaderData(0, Qt::Horizontal, Qt::Checked, Qt::CheckStateRole);
    slotHeaderCheckStateChanged(true);
}

void GridOrder_TableTaskWid::on_pushButton_gotask_checkinverse_clicked()
{
    for (int r = 0; r < m_proxy->rowCount(); ++r) {
        const QModelIndex i = m_proxy->index(r, 0);
        const bool was = m_proxy->data(i, Qt::CheckStateRole).toInt() != Qt::Unchecked;
        m_proxy->setData(i, was ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    updateHeaderCheckState();
}

namespace {
// An empty selection gives an empty vector, and the three button handlers below still pass it to
// the service.
std::vector<int> toVector(const QList<int> &ids)
{
    return std::vector<int>(ids.begin(), ids.end());
}
} // namespace

void GridOrder_TableTaskWid::on_pushButton_gotask_start_clicked()
{
    if (m_service)
        m_service->StartTasks(toVector(getCheckedTaskIDs()));
}

void GridOrder_TableTaskWid::on_pushButton_gotask_pause_clicked()
{
    if (m_service)
        m_service->PauseTasks(toVector(getCheckedTaskIDs()));
}

void GridOrder_TableTaskWid::on_pushButton_gotask_stop_clicked()
{
    if (m_service)
        m_service->StopTasks(toVector(getCheckedTaskIDs()));
}

void GridOrder_TableTaskWid::on_pushButton_gotask_paramSetting_clicked()
{
    WindowManager *wm = WindowManager::instance();
    // The settings dialog is held back until the security information has been fetched completely
    // once. Without user data this check is skipped.
    if (m_userData && !m_userData->getIsAllSecInfoQryFinishedOnce()) {
        wm->popupMsgBoxInfo(tr("证券信息获取中，请稍后再尝试启动"), this, QString());
        return;
    }
    auto *mainWindow = qobject_cast<Lanterm *>(window());
    if (mainWindow && mainWindow->getLayout()) {
        // exec() runs its own event loop, in which this widget can be destroyed. The QPointer
        // turns null then, and no member may be touched after that.
        QPointer<GridOrder_TableTaskWid> self(this);
        LayoutSubWin *layout = mainWindow->getLayout();
        layout->deactivateAll();
        auto *dlg = new FramelessFloatDlg(m_accountId, Subwin_Type::GridOrderSetting,
                                          Qt::Dialog | Qt::FramelessWindowHint, mainWindow);
        mainWindow->addModalDlg(dlg);
        dlg->exec();
        // Tests self first, then whether the window manager still exists before asking it about
        // quitting. On a shutdown neither the layout nor the tasks are touched again.
        if (!self || !WindowManager::exists() || WindowManager::instance()->getReadyToQuit())
            return;
        layout->reactivateOne();
    }
    // The dialog may have added, changed or removed tasks, so the rows are rebuilt and the task
    // file is written, however the dialog was closed.
    refreshAllTasks();
    if (m_service)
        m_service->WriteTaskFile();
}

void GridOrder_TableTaskWid::on_pushButton_gotask_openlogfile_clicked()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/logs/GridOrd")));
}

// Overwrites the row in place, so the model's pointer stays valid and ticks and sorting need no
// rebuild. An ID without a row is ignored; new tasks appear with the next refreshAllTasks.
void GridOrder_TableTaskWid::slotRtnTaskChanged(int stgyID)
{
    qDebug().noquote() << QStringLiteral("slot_RtnTaskChanged(%1)").arg(stgyID);
    if (!m_service)
        return;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->TaskID != stgyID)
            continue;
        *m_rows[i] = m_service->getOneTask(stgyID);
        // Must follow the assignment, which has just replaced LastPrice with the value from the
        // service's task.
        updateRowLastPrice(m_rows[i]);
        const int row = int(i);
        emit m_model->dataChanged(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
        return;
    }
}

// Looks the rows up by key instead of scanning all tasks, and repaints just the price cell of
// each. Keys without a task end at the lookup.
void GridOrder_TableTaskWid::slot_RtnLev1MarketData(QString securityKey)
{
    const auto it = m_keyRows.constFind(securityKey);
    if (it == m_keyRows.constEnd() || m_latestPriceColumn < 0)
        return;
    for (int row : it.value()) {
        if (row < 0 || row >= int(m_rows.size()))
            continue;
        updateRowLastPrice(m_rows[size_t(row)]);
        // The index is made on m_model because m_keyRows holds model rows; the proxy maps the
        // change to its own row.
        const QModelIndex cell = m_model->index(row, m_latestPriceColumn);
        emit m_model->dataChanged(cell, cell);
    }
}

void GridOrder_TableTaskWid::slotTableViewDoubleClicked(QModelIndex index)
{
    if (!index.isValid() || !m_service)
        return;
    // The index comes from the view and so counts proxy rows. The ID is read from the hidden
    // column of that row, whichever column was clicked, and the task is then fetched afresh from
    // the service.
    const int last = m_proxy->columnCount() - 1;
    const int id = m_proxy->data(m_proxy->index(index.row(), last), Qt::DisplayRole).toInt();
    qDebug().noquote() << QStringLiteral("doubleclicked: (%1,%2), stgyID:%3").arg(index.row()).arg(index.column()).arg(id);
    const GridOrdTaskField task = m_service->getOneTask(id);
    WindowManager::instance()->popupMsgBoxInfo(
        gridTaskDetailText(task, m_userData ? int(m_userData->getApiType()) : 0), this, QString());
}

} // namespace LOZ_SC_Space
