/*
 * Lets the user edit a working copy of the grid tasks and sends the differences to the grid
 * service later. m_copies holds the working list, and row n of the table is always meant to be
 * m_copies[n]; m_currentRow names the row open in the editor. Edits, additions and deletions
 * change only m_copies and put the task's id into m_changed. Save, close and export then call
 * commitChanges, which compares m_copies with the service's tasks and adds, modifies or deletes
 * there. Import is the exception: it replaces the service's tasks directly and reloads the copies.
 */
#include "GridOrder_SettingWid.h"

#include "GridTextFields.h"

#include "GridOrderWid.h"
#include "GridOrder_ParamWid.h"
#include "ServiceGridOrder.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/Lanterm.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

namespace {

// Stands for no task; it is handed to the editor together with the id -1.
GridOrdTaskField blankTask()
{
    GridOrdTaskField t;
    return t;
}

} // namespace

// The order matters: buildForm creates m_view and m_content, initTableModel needs the view, and
// the editor goes into the layout of m_content. The tasks are loaded last, when the model that
// refreshTable fills exists.
GridOrder_SettingWid::GridOrder_SettingWid(int accountId, int, QWidget *parent)
    : ISubModuleDlg(parent), m_accountId(accountId)
{
    m_userData = UserDataManager::instance()->getUserData(accountId);
    m_apiType = m_userData ? int(m_userData->getApiType()) : 0;
    // m_service stays unset without user data, and qobject_cast yields null for a service of
    // another class, so each later use has to allow for having no service.
    if (m_userData)
        m_service = qobject_cast<ServiceGridOrder *>(m_userData->GetServiceStgy(kGridServiceNumber));
    buildForm();
    initTableModel();
    m_editor = new GridOrder_ParamWid(accountId, m_content);
    m_content->layout()->addWidget(m_editor);
    connect(m_editor, &GridOrder_ParamWid::signal_CurParamChanged, this, &GridOrder_SettingWid::slot_CurParamChanged);
    loadTasks();
    refreshTable();
}

GridOrder_SettingWid::~GridOrder_SettingWid()
{
    qDebug() << "~GridOrder_SettingWid()";
}

void GridOrder_SettingWid::buildForm()
{
    setWindowTitle(QStringLiteral("GridOrder_SettingWid"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 8);
    grid->setSpacing(0);
    auto *stack = new QVBoxLayout;
    stack->setSpacing(8);
    grid->addLayout(stack, 0, 0);
    auto *upper = new QHBoxLayout;
    upper->setSpacing(8);
    stack->addLayout(upper, 1);
    auto *listPane = new QWidget(this);
    listPane->setFixedWidth(222);
    auto *listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(10, 0, 0, 0);
    titleRow->addWidget(new QLabel(tr("任务列表"), listPane));
    titleRow->addStretch();
    listLayout->addLayout(titleRow);
    m_view = new QTableView(listPane);
    m_view->setObjectName(QStringLiteral("tableView_GOsetting_list"));
    listLayout->addWidget(m_view);
    upper->addWidget(listPane);
    // The pane needs its layout here already, because the constructor adds the editor through
    // m_content->layout().
    m_content = new QWidget(this);
    auto *contentLayout = new QHBoxLayout(m_content);
    contentLayout->setObjectName(QStringLiteral("horizontalLayout_gosetting_content"));
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    upper->addWidget(m_content, 1);
    auto *bar = new QHBoxLayout;
    // Each call appends its button to the bar, so the order of the calls is the order on screen.
    // The stretch added between export and save pushes the last two to the right edge.
    auto button = [&](const char *name, const QString &text, int width) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(width, 23);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    connect(button("pushButton_GOsetting_addone", tr("新 增"), 50), &QPushButton::clicked, this,
            &GridOrder_SettingWid::on_pushButton_GOsetting_addone_clicked);
    connect(button("pushButton_GOsetting_deleteone", tr("删 除"), 50), &QPushButton::clicked, this,
            &GridOrder_SettingWid::on_pushButton_GOsetting_deleteone_clicked);
    connect(button("pushButton_GOsetting_deleteall", tr("清 空"), 50), &QPushButton::clicked, this,
            &GridOrder_SettingWid::on_pushButton_GOsetting_deleteall_clicked);
    connect(button("pushButton_GOsetting_import", tr("导 入"), 50), &QPushButton::clicked, this,
            &GridOrder_SettingWid::on_pushButton_GOsetting_import_clicked);
    connect(button("pushButton_GOsetting_export", tr("导 出"), 50), &QPushButton::clicked, this,
            &GridOrder_SettingWid::on_pushButton_GOsetting_export_clicked);
    bar->addStretch();
    connect(button("pushButton_GOsetting_save", tr("保 存"), 60), &QPushButton::clicked, this,
            &GridOrder_SettingWid::on_pushButton_GOsetting_save_clicked);
    connect(button("pushButton_GOsetting_close", tr("关 闭"), 60), &QPushButton::clicked, this,
            &GridOrder_SettingWid::on_pushButton_GOsetting_close_clicked);
    stack->addLayout(bar);
}

void GridOrder_SettingWid::initTableModel()
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({tr("任务号"), tr("证券信息")});
    QHeaderView *h = m_view->horizontalHeader();
    h->setObjectName(QStringLiteral("GOsetting_list_hHeader"));
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setFixedHeight(25);
    h->setMinimumSectionSize(30);
    h->setStretchLastSection(false);
    h->setHighlightSections(false);
    // The model must be set before the per-column resize modes, as the header has no sections 0
    // and 1 until then.
    m_view->setModel(m_model);
    h->setSectionResizeMode(0, QHeaderView::Interactive);
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    m_view->setColumnWidth(0, 40);
    DeskPanel::keepColumnWidths(m_view, QStringLiteral("THGridOrdSettingTasks"), m_userData);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(25);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting would reorder the model's rows but not m_copies, and a row number would then pick
    // the wrong task.
    m_view->setSortingEnabled(false);
    // Without focus the arrow keys cannot move the current row, which matters because the editor
    // follows the clicked signal and a key press does not emit it.
    m_view->setFocusPolicy(Qt::NoFocus);
    connect(m_view, &QTableView::clicked, this, &GridOrder_SettingWid::slot_tableView_GOsetting_list_clicked);
}

// Replaces the working list with the service's tasks, dropping whatever was not committed. The
// table still shows the old rows until refreshTable runs.
void GridOrder_SettingWid::loadTasks()
{
    m_copies = m_service ? m_service->getVecTask() : std::vector<GridOrdTaskField>();
}

QString GridOrder_SettingWid::taskLine(const GridOrdTaskField &t) const
{
    const QString name = m_userData ? m_userData->vTranslate2SecurityName(gridtext::read(t.SecurityKey)) : QString();
    // The two-argument arg() fills %2 and %3 in one pass, so a percent sign inside the label is
    // not taken for a placeholder. Task 7 gives "[#7] label name".
    return QStringLiteral("[#%1] %2 %3").arg(t.TaskID).arg(Util::char2QStr(t.SecurityLabel, sizeof t.SecurityLabel), name);
}

void GridOrder_SettingWid::refreshTable()
{
    // Removing the rows keeps the header labels, which clear() would drop. The view's selection
    // goes with the rows, and m_currentRow is not touched, so callers set both afterwards where
    // needed.
    m_model->removeRows(0, m_model->rowCount());
    for (const GridOrdTaskField &t : m_copies) {
        auto *id = new QStandardItem(QString::number(t.TaskID));
        id->setTextAlignment(Qt::AlignCenter);
        const QString name = m_userData ? m_userData->vTranslate2SecurityName(gridtext::read(t.SecurityKey)) : QString();
        auto *security = new QStandardItem(Util::char2QStr(t.SecurityLabel, sizeof t.SecurityLabel) + QLatin1Char(' ') + name);
        security->setTextAlignment(Qt::AlignCenter);
        m_model->appendRow({id, security});
    }
}

void GridOrder_SettingWid::info(const QString &text, const QString &detail)
{
    WindowManager::instance()->popupMsgBoxInfo(text, this, detail);
}

// setCurrentIndex does not emit clicked, so the slot is called by hand to load the task into the
// editor.
void GridOrder_SettingWid::selectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    m_view->setCurrentIndex(index);
    slot_tableView_GOsetting_list_clicked(index);
}

// Opens the task of the given row in the editor. An invalid index clears the editor without asking
// about edits, which the delete methods use once the edited task may be gone from the list.
void GridOrder_SettingWid::slot_tableView_GOsetting_list_clicked(QModelIndex index)
{
    if (!index.isValid()) {
        m_currentRow = -1;
        m_editor->setCurTask(-1, blankTask());
        return;
    }
    // A click on the open row must not ask about edits or reload the task over them.
    if (index.row() == m_currentRow)
        return;
    const int id = m_model->index(index.row(), 0).data().toInt();
    // m_currentRow still names the old row during this check, so a change the editor reports
    // meanwhile lands in the right copy. Had it moved first, the id test in slot_CurParamChanged
    // would fail and the edit would be lost.
    if (!m_editor->checkCurParamModified()) {
        // The mouse press has already moved the view's current row, so a refused change puts it
        // back. With no earlier row, m_currentRow is -1 and there is nothing to restore.
        if (m_currentRow >= 0 && m_currentRow < m_model->rowCount()) {
            const QSignalBlocker block(m_view);
            m_view->setCurrentIndex(m_model->index(m_currentRow, 0));
        }
        return;
    }
    m_currentRow = index.row();
    if (m_currentRow < int(m_copies.size()))
        m_editor->setCurTask(id, m_copies[size_t(m_currentRow)]);
}

// Takes the editor's task over into the working list and marks it for the next commit; the service
// is not called here.
void GridOrder_SettingWid::slot_CurParamChanged()
{
    if (m_currentRow < 0 || m_currentRow >= int(m_copies.size()))
        return;
    GridOrdTaskField &copy = m_copies[size_t(m_currentRow)];
    // The row number alone is not enough: the ids must agree, or one task's values would overwrite
    // another's.
    if (copy.TaskID != m_editor->curTask().TaskID)
        return;
    copy = m_editor->curTask();
    m_changed.insert(copy.TaskID);
}

void GridOrder_SettingWid::on_pushButton_GOsetting_addone_clicked()
{
    if (!m_editor->checkCurParamModified())
        return;
    // More would not come back from the task file at the next start.
    if (int(m_copies.size()) >= ServiceGridOrder::kMaxTaskFileTasks) {
        info(tr("网格任务已达%1个的上限，无法再添加任务。").arg(ServiceGridOrder::kMaxTaskFileTasks));
        return;
    }
    // Climbs from this dialog's window to the window that owns it, or stays with its own window if
    // it has no parent. Unless that is a Lanterm, no add dialog opens.
    auto *mainWindow = qobject_cast<Lanterm *>(window()->parentWidget() ? window()->parentWidget()->window() : window());
    if (!mainWindow)
        return;
    auto *dlg = new FramelessFloatDlg(m_accountId, Subwin_Type::GridOrderAddTask, Qt::Dialog | Qt::FramelessWindowHint,
                                      mainWindow);
    // The caller has to be set before exec(), which returns only once the dialog is closed.
    if (dlg->getSubWid())
        dlg->getSubWid()->setCallerWid(this);
    mainWindow->addModalDlg(dlg);
    dlg->exec();
}

// Appends a task with default values for the given security and opens it in the editor. The key
// must contain an underscore and have at least 7 characters; otherwise nothing happens.
void GridOrder_SettingWid::addNewTask(QString securityKey)
{
    if (securityKey.isEmpty() || !securityKey.contains(QLatin1Char('_')) || securityKey.size() < 7 || !m_service)
        return;
    const int id = m_service->getNextTaskID();
    if (id <= 0)
        return;
    // Ids drawn here reach the engine only at the commit: skip those taken.
    int next = id;
    // With 5 as the service's next id and uncommitted copies 5 and 6, next goes from 5 to 6 to 7.
    for (const GridOrdTaskField &t : m_copies)
        next = std::max(next, t.TaskID + 1);
    GridOrdTaskField task;
    m_service->initDefaultTask(&task, next, securityKey);
    // A TaskID other than next is taken as a failure to set up the task, and nothing is added.
    if (task.TaskID != next)
        return;
    // Appending leaves the earlier row numbers valid, so m_currentRow still fits when selectRow
    // lets the editor ask about the task being left.
    m_copies.push_back(task);
    m_changed.insert(next);
    refreshTable();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->index(r, 0).data().toInt() == next) {
            selectRow(r);
            break;
        }
    }
}

void GridOrder_SettingWid::on_pushButton_GOsetting_deleteone_clicked()
{
    const int row = m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
    if (row < 0 || row >= int(m_copies.size())) {
        info(tr("请在左侧表格中选择一条任务后，再点击删除任务。"));
        return;
    }
    const GridOrdTaskField copy = m_copies[size_t(row)];
    // The status is asked of the service, as the copy may date from before the task was started.
    // The ids are compared first because a new task may exist only in this list.
    const GridOrdTaskField live = m_service ? m_service->getOneTask(copy.TaskID) : GridOrdTaskField();
    if (live.TaskID == copy.TaskID && live.Status == '2') {
        info(tr("当前任务正在运行状态中，无法删除该任务。"));
        return;
    }
    const QString name = m_userData ? m_userData->vTranslate2SecurityName(gridtext::read(copy.SecurityKey)) : QString();
    if (!WindowManager::instance()->popupMsgBoxConfirm(
            tr("删除任务"),
            tr("是否确认删除任务 [#%1] %2 %3？")
                .arg(copy.TaskID)
                .arg(Util::char2QStr(copy.SecurityLabel, sizeof copy.SecurityLabel), name),
            this))
        return;
    // The mark is needed although the copy goes away: with m_changed empty, commitChanges returns
    // at once and the service would keep the task.
    m_changed.insert(copy.TaskID);
    m_copies.erase(m_copies.begin() + row);
    refreshTable();
    m_view->setCurrentIndex(QModelIndex());
    // Resets m_currentRow to -1 before another row is picked. After deleting row 0 the next task
    // is row 0 as well, and the slot would otherwise take it for the row already open and leave
    // the deleted task in the editor.
    slot_tableView_GOsetting_list_clicked(QModelIndex());
    if (!m_copies.empty())
        selectRow(std::min(row, int(m_copies.size()) - 1));
}

// Empties the working list except for tasks the service reports as running. With copies 1, 2 and 3
// and task 2 running, 2 is kept and named in the message, while 1 and 3 are marked for deletion at
// the next commit.
void GridOrder_SettingWid::on_pushButton_GOsetting_deleteall_clicked()
{
    if (m_copies.empty())
        return;
    if (!WindowManager::instance()->popupMsgBoxConfirm(tr("清空任务"), tr("是否确认清空所有任务？"), this))
        return;
    QSet<int> running;
    if (m_service)
        for (const GridOrdTaskField &t : m_service->getVecTask())
            if (t.TaskID >= 0 && t.Status == '2')
                running.insert(t.TaskID);
    QString message;
    std::vector<GridOrdTaskField> kept;
    for (const GridOrdTaskField &t : m_copies) {
        if (running.contains(t.TaskID)) {
            kept.push_back(t);
            message += taskLine(t) + QLatin1Char('\n');
        } else {
            m_changed.insert(t.TaskID);
        }
    }
    m_copies = kept;
    refreshTable();
    m_view->setCurrentIndex(QModelIndex());
    // The remaining tasks have new row numbers, so the old m_currentRow must not survive.
    slot_tableView_GOsetting_list_clicked(QModelIndex());
    if (!message.isEmpty())
        WindowManager::instance()->popupMsgBoxInfo(this, tr("提示"), tr("以下任务处于运行状态，无法删除。"), message,
                                                   QMessageBox::Information);
}

// Brings the service in line with the working list, leaving running tasks alone. Say the service
// has 1 (running), 2 and 3, the copies are 1, 3 and 4, and 1 to 4 are marked: 4 is added, 3
// modified, 2 deleted, and 1 is only named in the message.
void GridOrder_SettingWid::commitChanges()
{
    if (m_changed.isEmpty() || !m_service)
        return;
    QSet<int> known;
    QSet<int> runningIds;
    // Starts as every service task that is not running; after the loop over the copies it holds
    // those missing from the working list, which are the ones to delete.
    QSet<int> idle;
    QString message;
    for (const GridOrdTaskField &t : m_service->getVecTask()) {
        known.insert(t.TaskID);
        if (t.Status == '2') {
            runningIds.insert(t.TaskID);
            if (m_changed.contains(t.TaskID))
                message += taskLine(t) + QLatin1Char('\n');
        } else {
            idle.insert(t.TaskID);
        }
    }
    std::vector<GridOrdTaskField> adds;
    std::vector<GridOrdTaskField> changes;
    for (const GridOrdTaskField &t : m_copies) {
        // Has to come before the continue: an unchanged copy must also leave the deletion set, or
        // its task would be deleted.
        idle.remove(t.TaskID);
        if (!m_changed.contains(t.TaskID) || runningIds.contains(t.TaskID))
            continue;
        if (known.contains(t.TaskID))
            changes.push_back(t);
        else
            adds.push_back(t);
    }
    m_changed.clear();
    if (!adds.empty())
        m_service->AddTasks(adds);
    if (!changes.empty())
        m_service->ModifyTask(changes);
    if (!idle.isEmpty()) {
        std::vector<int> ids(idle.begin(), idle.end());
        // A QSet has no defined order, so the ids are sorted to reach the service in ascending
        // order.
        std::sort(ids.begin(), ids.end());
        m_service->DeleteTasks(ids);
    }
    // The message box waits for the user and so comes after the service calls.
    if (!message.isEmpty())
        WindowManager::instance()->popupMsgBoxInfo(this, tr("提示"), tr("以下任务处于运行状态，无法进行参数设置。"),
                                                   message, QMessageBox::Information);
}

void GridOrder_SettingWid::on_pushButton_GOsetting_save_clicked()
{
    if (!m_view->currentIndex().isValid()) {
        info(tr("请在左侧表格中选择一条策略后，再点击保存策略。"));
        return;
    }
    // Runs before the commit so that the editor's values can reach m_copies through
    // slot_CurParamChanged. The result is not looked at, so tasks marked earlier are committed
    // either way.
    m_editor->saveCurParam();
    commitChanges();
}

// Answers whether the dialog may close, but is more than a query: when the editor agrees, pending
// additions, edits and deletions are committed even if save was never pressed.
bool GridOrder_SettingWid::judgeCanClose()
{
    if (!m_editor->checkCurParamModified())
        return false;
    commitChanges();
    return true;
}

void GridOrder_SettingWid::on_pushButton_GOsetting_close_clicked()
{
    if (judgeCanClose())
        emit signal_pushbutton_cancel();
}

void GridOrder_SettingWid::on_pushButton_GOsetting_export_clicked()
{
    if (m_view->currentIndex().isValid()) {
        // exportTo writes the service's tasks and not m_copies, so the open edits must be saved
        // and committed first. If the editor does not save, the other marked tasks are still
        // committed but no file is written.
        const bool saved = m_editor->saveCurParam();
        commitChanges();
        if (!saved)
            return;
    }
    const QString proposal = WindowManager::programDirectory() + QStringLiteral("/Grid_%1.csv")
                                                                     .arg(LanClock::currentDate().toString(QStringLiteral("yyyyMMdd")));
    const QString path =
        QFileDialog::getSaveFileName(this, tr("导出网格任务到文件"), proposal, QStringLiteral("CSV Files (*.csv)"));
    if (path.isEmpty())
        return;
    exportTo(path);
}

void GridOrder_SettingWid::exportTo(const QString &path)
{
    const std::vector<GridOrdTaskField> tasks = m_service ? m_service->getVecTask() : std::vector<GridOrdTaskField>();
    if (ServiceGridOrder::ExportTasksToCsv(tasks, path))
        info(tr("导出成功，文件已保存在%1").arg(QDir::toNativeSeparators(path)));
    else
        info(tr("导出失败，文件%1无法写入").arg(QDir::toNativeSeparators(path)));
}

void GridOrder_SettingWid::on_pushButton_GOsetting_import_clicked()
{
    if (m_service && m_service->isExistsRunningTask()) {
        info(tr("存在网格单任务正在运行中，无法导入策略。"));
        return;
    }
    if (m_service && !m_service->getVecTask().empty()
        && !WindowManager::instance()->popupMsgBoxConfirm(tr("从文件导入"), tr("导入后将清空所有现有任务，是否继续？"), this))
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("请选择需导入的网格任务csv文件"),
                                                      WindowManager::programDirectory(),
                                                      QStringLiteral("CSV Files(*.csv)"));
    importFrom(path);
}

void GridOrder_SettingWid::importFrom(const QString &path)
{
    if (!m_service)
        return;
    // Checked again although the button's slot did so, as a task may have started while the file
    // dialog was open.
    if (m_service->isExistsRunningTask()) {
        info(tr("存在网格单任务正在运行中，无法导入策略。"));
        return;
    }
    // A cancelled dialog picks nothing; what it picks the reader judges.
    if (path.isEmpty())
        return;
    // Read before the import, so that the deletion below names just the old tasks. If the file
    // cannot be imported, the method returns with these tasks untouched.
    const std::vector<GridOrdTaskField> before = m_service->getVecTask();
    std::vector<GridOrdTaskField> tasks;
    QString errors;
    int total = 0;
    int ok = 0;
    if (!m_service->ImportTasksFromCsv(&tasks, path, &errors, &total, &ok)) {
        info(errors);
        return;
    }
    // Failures are what remains of the total: 10 entries with 8 imported give 2 failed. The
    // reader's error text goes in as the detail of the box.
    const QString summary = tr("导入网格任务csv文件。成功%1条，失败%2条。").arg(ok).arg(total - ok);
    info(summary, errors);
    WindowManager::instance()->LogStgy(summary, LogType_GridOrd, LogLevel::info);
    std::vector<int> ids;
    for (const GridOrdTaskField &t : before)
        ids.push_back(t.TaskID);
    // The old tasks go before the new ones are added. The other way round, an imported task with
    // the id of an old one would be deleted with it.
    if (!ids.empty())
        m_service->DeleteTasks(ids);
    m_service->AddTasks(tasks);
    // Reads the list back from the service, so the table shows what it holds after the import.
    loadTasks();
    refreshTable();
    m_view->setCurrentIndex(QModelIndex());
    // The old row number would point into the new list, so the selection and the editor are
    // cleared too.
    m_currentRow = -1;
    m_editor->setCurTask(-1, blankTask());
}

} // namespace LOZ_SC_Space
