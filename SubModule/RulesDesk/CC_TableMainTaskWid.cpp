#include "CC_TableMainTaskWid.h"

#include "CCConditionVocabulary.h"
#include "CCTableHeaders.h"

#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceCompCond.h"
#include "table/MyHeaderViewWithCheckbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <vector>

namespace LOZ_SC_Space {

namespace {
QPushButton *toolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setFixedSize(70, 23);
    return b;
}
} // namespace

CC_TableMainTaskWid::CC_TableMainTaskWid(int id, ServiceCompCond *svc, QWidget *parent)
    : QWidget(parent), udID(id), service(svc)
{
    buildForm();
    stack.build(this, THCompCondMainTask, udID, new MySFProxyModelCCMainTask(THCompCondMainTask, this),
                new TableHeaderCCMainTask, QStringLiteral("MainTask"));
    connect(stack.header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &CC_TableMainTaskWid::slotHeaderCheckStateChanged);
    connect(stack.delegate, &MyItemDelegateCC::signalBtnClicked, this, &CC_TableMainTaskWid::slotMainTaskBtnClicked);
    connect(stack.delegate, &MyItemDelegateCC::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &CC_TableMainTaskWid::slotTableCheckStateChanged);
    tableHolder->layout()->addWidget(stack.view);
    QMap<int, QVector<TableBtnInfo>> buttons;
    buttons.insert(8, {TableBtnInfo{TableBtnViewParam, tr("点击查看"), QString(), QSize(0, 0)}});
    buttons.insert(9, {TableBtnInfo{TableBtnDelete, tr("删除"), QString(), QSize(0, 0)}});
    stack.applyColumns(3, buttons);
    reloadMainTasks();
    connectServiceSignals();
}

CC_TableMainTaskWid::~CC_TableMainTaskWid()
{
    // The model reads these records: empty it first.
    stack.model->setDataSource({});
    qDeleteAll(mainTasks);
    delete stack.columns;
}

void CC_TableMainTaskWid::buildForm()
{
    setObjectName(QStringLiteral("CC_TableMainTaskWid"));
    setWindowTitle(tr("CC_TableMainTaskWid"));
    resize(928, 300);
    auto *outerLayout = new QVBoxLayout(this);
    outerLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(1, 1, 1, 2);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_TableMainTask_outline"));
    outerLayout->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *box = new QWidget(outline);
    box->setObjectName(QStringLiteral("widget_maintask"));
    outlineLayout->addWidget(box);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setSpacing(0);
    boxLayout->setContentsMargins(0, 0, 0, 0);

    auto *title = new QWidget(box);
    title->setObjectName(QStringLiteral("widget_maintask_title"));
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto *titleLabel = new QLabel(tr("组合条件任务监控"), title);
    titleLabel->setObjectName(QStringLiteral("label_maintask_title"));
    titleLayout->addWidget(titleLabel);
    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    boxLayout->addWidget(title);

    auto *toolbox = new QWidget(box);
    toolbox->setObjectName(QStringLiteral("widget_maintask_toolbox"));
    toolbox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *toolLayout = new QHBoxLayout(toolbox);
    toolLayout->setSpacing(7);
    toolLayout->setContentsMargins(0, 3, 0, 3);
    auto *left = new QWidget(toolbox);
    left->setObjectName(QStringLiteral("widget_maintask_toolbox_left"));
    auto *leftLayout = new QHBoxLayout(left);
    leftLayout->setSpacing(6);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(toolButton(left, "pushButton_maintask_start", tr("启 动")));
    leftLayout->addWidget(toolButton(left, "pushButton_maintask_pause", tr("暂 停")));
    auto *stop = toolButton(left, "pushButton_maintask_stop", tr("停 止"));
    leftLayout->addWidget(stop);
    leftLayout->addWidget(toolButton(left, "pushButton_maintask_delete", tr("删 除")));
    auto *openLog = toolButton(left, "pushButton_maintask_openlogfile", tr("查看日志"));
    leftLayout->addWidget(openLog);
    toolLayout->addWidget(left);
    auto *right = new QWidget(toolbox);
    right->setObjectName(QStringLiteral("widget_maintask_toolbox_right"));
    auto *rightLayout = new QHBoxLayout(right);
    rightLayout->setSpacing(6);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rightLayout->addWidget(toolButton(right, "pushButton_maintask_refresh", tr("刷 新")));
    toolLayout->addWidget(right);
    boxLayout->addWidget(toolbox);

    tableHolder = new QWidget(box);
    tableHolder->setObjectName(QStringLiteral("widget_maintask_table"));
    tableHolder->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    auto *tableLayout = new QVBoxLayout(tableHolder);
    tableLayout->setObjectName(QStringLiteral("verticalLayout_tablemaintask"));
    tableLayout->setSpacing(0);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    auto *blank = new QLabel(QStringLiteral("TableMainTask"), tableHolder);
    blank->setObjectName(QStringLiteral("label_maintask_blank"));
    tableLayout->addWidget(blank);
    boxLayout->addWidget(tableHolder);

    QMetaObject::connectSlotsByName(this);
    openLog->hide();
    stop->hide();
    blank->hide();
}

void CC_TableMainTaskWid::connectServiceSignals()
{
    if (!service)
        return;
    connect(service, &ServiceCompCond::signalRtnMainTaskAdded, this, &CC_TableMainTaskWid::slotRtnMainTaskAdded,
            Qt::QueuedConnection);
    connect(service, &ServiceCompCond::signalRtnMainTaskChanged, this, &CC_TableMainTaskWid::slotRtnMainTaskChanged,
            Qt::QueuedConnection);
    connect(service, &ServiceCompCond::signalRtnSubTaskChanged, this, &CC_TableMainTaskWid::slotRtnSubTaskChanged,
            Qt::QueuedConnection);
    connect(service, &ServiceCompCond::signalRtnMainTaskDeleted, this, &CC_TableMainTaskWid::slotRtnMainTaskDeleted,
            Qt::QueuedConnection);
}

void CC_TableMainTaskWid::reloadMainTasks()
{
    QVector<CombCondTaskField *> old;
    old.swap(mainTasks);
    QList<std::any> rows;
    if (service) {
        for (const CombCondTaskField &t : service->getVecMainTask()) {
            auto *copy = new CombCondTaskField(t);
            mainTasks.append(copy);
            rows.append(copy);
        }
    }
    stack.replaceRows(rows);
    qDeleteAll(old);
}

CombCondTaskField *CC_TableMainTaskWid::findTask(int id) const
{
    for (CombCondTaskField *t : mainTasks)
        if (t->MainTaskID == id)
            return t;
    return nullptr;
}

QList<int> CC_TableMainTaskWid::getCheckedMainTaskIDs() const
{
    QList<int> ids;
    for (const QVariant &key : stack.checkedKeys())
        ids << key.toInt();
    return ids;
}

bool CC_TableMainTaskWid::checkedOrTell(QList<int> &ids)
{
    ids = getCheckedMainTaskIDs();
    if (!ids.isEmpty())
        return true;
    WindowManager::instance()->popupMsgBoxInfo(tr("请先勾选至少一个任务后，再点击按钮"), this, QString());
    return false;
}

void CC_TableMainTaskWid::on_pushButton_maintask_start_clicked()
{
    QList<int> ids;
    if (checkedOrTell(ids) && service)
        service->StartMainTasks(std::vector<int>(ids.begin(), ids.end()));
}

void CC_TableMainTaskWid::on_pushButton_maintask_pause_clicked()
{
    QList<int> ids;
    if (checkedOrTell(ids) && service)
        service->PauseMainTasks(std::vector<int>(ids.begin(), ids.end()));
}

void CC_TableMainTaskWid::on_pushButton_maintask_delete_clicked()
{
    QList<int> ids;
    if (!checkedOrTell(ids))
        return;
    bool running = false;
    for (const CombCondTaskField *t : mainTasks)
        if (ids.contains(t->MainTaskID) && t->TaskStatus != '4' && t->TaskStatus != '5' && t->TaskStatus != '6')
            running = true;
    const QString text = running ? tr("有任务处于监控运行状态，\n是否确认立即停止并批量删除任务？")
                                 : tr("是否确认批量删除任务？\n ");
    if (WindowManager::instance()->popupMsgBoxConfirm(tr("删除任务"), text, this) && service)
        service->DeleteMainTasks(std::vector<int>(ids.begin(), ids.end()));
}

void CC_TableMainTaskWid::on_pushButton_maintask_refresh_clicked() { reloadMainTasks(); }

QString CC_TableMainTaskWid::conditionDetailText(const CombCondTaskField &task) const
{
    const QString label = QStringLiteral("#%1_").arg(task.MainTaskID) + Util::Str2QStr(task.TaskName);
    return tr("任务名称：") + label + QLatin1Char('\n') + CCTaskConditionDetail(task);
}

void CC_TableMainTaskWid::slotMainTaskBtnClicked(QModelIndex index, TableBtnType btntype)
{
    const int id = stack.proxy->index(index.row(), stack.keyColumn()).data(Qt::DisplayRole).toInt();
    const CombCondTaskField *task = id >= 0 ? findTask(id) : nullptr;
    if (!task)
        return;
    const QString label = QStringLiteral("#%1_").arg(id) + Util::Str2QStr(task->TaskName);
    if (btntype == TableBtnViewParam) {
        WindowManager::instance()->popupTooltip(conditionDetailText(*task), QSize(280, 200));
    } else if (btntype == TableBtnDelete) {
        const QString text = task->TaskStatus == '3'
                                 ? tr("当前任务（") + label + tr("）处于监控运行状态，\n是否确认立即停止并删除该任务？")
                                 : tr("是否确认删除该任务（") + label + tr("）？\n ");
        if (WindowManager::instance()->popupMsgBoxConfirm(tr("删除任务"), text, this) && service)
            service->DeleteMainTasks({id});
    }
}

void CC_TableMainTaskWid::slotHeaderCheckStateChanged(bool isChecked) { stack.setAllChecked(isChecked); }

void CC_TableMainTaskWid::slotTableCheckStateChanged() { stack.updateHeaderCheckState(); }

void CC_TableMainTaskWid::slotRtnMainTaskAdded(int maintaskID)
{
    if (!service)
        return;
    const CombCondTaskField record = service->getOneMainTask(maintaskID);
    if (record.MainTaskID < 0)
        return;
    auto *copy = new CombCondTaskField(record);
    mainTasks.append(copy);
    stack.model->setInsertedDataSource({std::any(copy)});
}

void CC_TableMainTaskWid::slotRtnMainTaskChanged(int maintaskID)
{
    if (!service)
        return;
    const CombCondTaskField record = service->getOneMainTask(maintaskID);
    for (int r = 0; r < mainTasks.size(); ++r) {
        if (mainTasks[r]->MainTaskID != maintaskID)
            continue;
        *mainTasks[r] = record;
        const int last = stack.model->columnCount() - 1;
        emit stack.model->dataChanged(stack.model->index(r, 0), stack.model->index(r, last));
        return;
    }
}

void CC_TableMainTaskWid::slotRtnSubTaskChanged(int, std::unordered_set<int>) {}

void CC_TableMainTaskWid::slotRtnMainTaskDeleted() { reloadMainTasks(); }

} // namespace LOZ_SC_Space
