#include "SchedOrd_TableMainTaskWid.h"

#include "SchedOrdTableHeaders.h"
#include "SchedOrdTaskTable.h"
#include "ServiceScheduledOrder.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/Lanterm.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

using namespace MYCLOCKENGINEAPI;

namespace {

QPushButton *toolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(50, 23);
    b->setMaximumSize(50, 23);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

} // namespace

SchedOrd_TableMainTaskWid::SchedOrd_TableMainTaskWid(int udID, ServiceScheduledOrder *service, QWidget *parent)
    : QWidget(parent), m_udID(udID), m_pService(service)
{
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    buildForm();
    refreshTable();
    if (m_pService) {
        connect(m_pService, &ServiceScheduledOrder::signalRtnMainTaskAdded, this,
                &SchedOrd_TableMainTaskWid::slotRtnMainTaskAdded, Qt::QueuedConnection);
        connect(m_pService, &ServiceScheduledOrder::signalRtnMainTaskChanged, this,
                &SchedOrd_TableMainTaskWid::slotRtnMainTaskChanged, Qt::QueuedConnection);
        connect(m_pService, &ServiceScheduledOrder::signalRtnSubTaskChanged, this,
                &SchedOrd_TableMainTaskWid::slotRtnSubTaskChanged, Qt::QueuedConnection);
        connect(m_pService, &ServiceScheduledOrder::signalRtnMainTaskDeleted, this,
                &SchedOrd_TableMainTaskWid::slotRtnMainTaskDeleted, Qt::QueuedConnection);
    }
}

SchedOrd_TableMainTaskWid::~SchedOrd_TableMainTaskWid()
{
    clearCache();
    delete m_pHeader;
}

void SchedOrd_TableMainTaskWid::buildForm()
{
    setObjectName(QStringLiteral("SchedOrd_TableMainTaskWid"));
    resize(928, 300);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 2);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_schedord_TableMainTask_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(outline);
    content->setObjectName(QStringLiteral("widget_schedord_maintask"));
    outlineLayout->addWidget(content);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);

    auto *toolbox = new QWidget(content);
    toolbox->setObjectName(QStringLiteral("widget_schedord_maintask_toolbox"));
    toolbox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *toolLayout = new QHBoxLayout(toolbox);
    toolLayout->setSpacing(7);
    toolLayout->setContentsMargins(0, 0, 0, 3);
    auto *left = new QWidget(toolbox);
    left->setObjectName(QStringLiteral("widget_schedord_maintask_toolbox_left"));
    auto *leftLayout = new QHBoxLayout(left);
    leftLayout->setSpacing(6);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(toolButton(left, "pushButton_schedord_maintask_start", tr("启 动")));
    leftLayout->addWidget(toolButton(left, "pushButton_schedord_maintask_pause", tr("暂 停")));
    leftLayout->addWidget(toolButton(left, "pushButton_schedord_maintask_delete", tr("删 除")));
    leftLayout->addWidget(toolButton(left, "pushButton_schedord_maintask_import", tr("导 入")));
    auto *right = new QWidget(toolbox);
    right->setObjectName(QStringLiteral("widget_schedord_maintask_toolbox_right"));
    auto *rightLayout = new QHBoxLayout(right);
    rightLayout->setSpacing(6);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rightLayout->addWidget(toolButton(right, "pushButton_schedord_maintask_setting", tr("设 置")));
    rightLayout->addWidget(toolButton(right, "pushButton_schedord_maintask_refresh", tr("刷 新")));
    toolLayout->addWidget(left);
    toolLayout->addWidget(right);
    contentLayout->addWidget(toolbox);

    auto *area = new QWidget(content);
    area->setObjectName(QStringLiteral("widget_schedord_maintask_table"));
    area->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setObjectName(QStringLiteral("verticalLayout_tablemaintask"));
    areaLayout->setSpacing(0);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(area);
    QMetaObject::connectSlotsByName(this);

    m_pHeader = new TableHeaderSchedOrdMainTask();
    DeskPanel::initOwnColumns(m_pHeader, UserDataManager::instance()->getUserData(m_udID));
    m_table = new SchedOrdTaskTable(m_udID, TableHeaderId_SchedOrdMainTask, QStringLiteral("MainTask"),
                                    new MySFProxyModelSOMainTask(TableHeaderId_SchedOrdMainTask, this), this,
                                    areaLayout);
    connect(m_table->delegate, &MyItemDelegateSO::signalBtnClicked, this,
            &SchedOrd_TableMainTaskWid::slotMainTaskBtnClicked);
    SchedOrdColumnButtons buttons;
    buttons.directionColumnId = 3;
    buttons.buttons.insert(10, {TableBtnInfo{TableBtnType::Delete, tr("删除"), QString(), QSize(0, 0)}});
    m_table->applyColumns(m_pHeader, buttons);
    DeskPanel::keepOwnColumnWidths(m_table->view, m_pHeader, UserDataManager::instance()->getUserData(m_udID), 1);
}

void SchedOrd_TableMainTaskWid::clearCache()
{
    qDeleteAll(m_tasks);
    m_tasks.clear();
}

void SchedOrd_TableMainTaskWid::refreshTable()
{
    clearCache();
    QList<std::any> rows;
    if (m_pService) {
        for (const SchedOrdTaskField &t : m_pService->getVecMainTask()) {
            auto *copy = new SchedOrdTaskField(t);
            m_tasks.append(copy);
            rows.append(std::any(copy));
        }
    }
    m_table->setRows(rows);
}

QVector<int> SchedOrd_TableMainTaskWid::getCheckedMainTaskIDs() const
{
    QVector<int> ids;
    for (int r = 0; r < m_table->proxy->rowCount(); ++r)
        if (m_table->isRowChecked(r))
            ids.append(m_table->keyOfRow(r).toInt());
    return ids;
}

void SchedOrd_TableMainTaskWid::slotRtnMainTaskAdded(int maintaskID)
{
    if (!m_pService)
        return;
    const SchedOrdTaskField t = m_pService->getOneMainTask(maintaskID);
    if (t.MainTaskID < 0)
        return;
    auto *copy = new SchedOrdTaskField(t);
    m_tasks.append(copy);
    m_table->model->setInsertedDataSource({std::any(copy)});
}

void SchedOrd_TableMainTaskWid::slotRtnMainTaskChanged(int maintaskID)
{
    if (!m_pService)
        return;
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks.at(i)->MainTaskID != maintaskID)
            continue;
        *m_tasks[i] = m_pService->getOneMainTask(maintaskID);
        MyTableModelSO *model = m_table->model;
        emit model->dataChanged(model->index(i, 0), model->index(i, model->columnCount() - 1));
        return;
    }
}

void SchedOrd_TableMainTaskWid::slotRtnSubTaskChanged(int, std::unordered_set<int>) {}

void SchedOrd_TableMainTaskWid::slotRtnMainTaskDeleted()
{
    refreshTable();
}

void SchedOrd_TableMainTaskWid::on_pushButton_schedord_maintask_refresh_clicked()
{
    refreshTable();
}

void SchedOrd_TableMainTaskWid::on_pushButton_schedord_maintask_start_clicked()
{
    const QVector<int> ids = getCheckedMainTaskIDs();
    // Monitor-only mode: nothing is started, the user is told why.
    if (!ids.isEmpty() && WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    if (m_pService)
        m_pService->StartMainTasks(std::vector<int>(ids.begin(), ids.end()));
}

void SchedOrd_TableMainTaskWid::on_pushButton_schedord_maintask_pause_clicked()
{
    const QVector<int> ids = getCheckedMainTaskIDs();
    if (m_pService)
        m_pService->PauseMainTasks(std::vector<int>(ids.begin(), ids.end()));
}

void SchedOrd_TableMainTaskWid::on_pushButton_schedord_maintask_delete_clicked()
{
    const QVector<int> ids = getCheckedMainTaskIDs();
    bool active = false;
    for (int id : ids)
        for (const SchedOrdTaskField *t : qAsConst(m_tasks))
            if (t->MainTaskID == id && t->MainTaskState != '3' && t->MainTaskState != '4' && t->MainTaskState != '5')
                active = true;
    const QString question = active ? tr("有任务处于监控运行状态，\n是否确认立即停止并批量删除任务？")
                                    : tr("是否确认批量删除任务？\n ");
    if (!WindowManager::instance()->popupMsgBoxConfirm(tr("删除任务"), question, this))
        return;
    if (m_pService)
        m_pService->DeleteMainTasks(std::vector<int>(ids.begin(), ids.end()));
}

void SchedOrd_TableMainTaskWid::on_pushButton_schedord_maintask_setting_clicked()
{
    if (Lanterm *main = WindowManager::instance()->getCurrentMainWindow())
        main->OpenSettingSystemPageSchedOrd();
}

void SchedOrd_TableMainTaskWid::slotMainTaskBtnClicked(QModelIndex index, TableBtnType btntype)
{
    if (btntype == TableBtnType::AddComponent) {
        qDebug() << "btnclicked: addcomponent";
        return;
    }
    const QAbstractItemModel *proxy = index.model();
    if (!proxy)
        return;
    const int id = proxy->index(index.row(), proxy->columnCount() - 1).data(Qt::DisplayRole).toInt();
    if (id < 0)
        return;
    const SchedOrdTaskField *task = nullptr;
    for (const SchedOrdTaskField *t : qAsConst(m_tasks))
        if (t->MainTaskID == id)
            task = t;
    if (!task || btntype != TableBtnType::Delete)
        return;
    const QString label = QStringLiteral("#%1_").arg(id) + Util::Str2QStr(task->TaskName);
    const QString question = task->MainTaskState == '2'
                                 ? tr("当前任务（") + label + tr("）处于运行状态，\n是否确认立即停止并删除该任务？")
                                 : tr("是否确认删除该任务（") + label + tr("）？\n ");
    if (!WindowManager::instance()->popupMsgBoxConfirm(tr("删除任务"), question, this))
        return;
    if (m_pService)
        m_pService->DeleteMainTasks({id});
}

} // namespace LOZ_SC_Space
