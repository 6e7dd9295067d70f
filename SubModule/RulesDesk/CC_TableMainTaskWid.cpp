/*
 * Shows the main tasks in a table and keeps its rows in step with ServiceCompCond. The constructor
 * lays out the form, builds the table stack inside it, loads the tasks and then subscribes to the
 * service's notices. Those notices carry ids at most, so the slots go back to the service for the
 * record itself. The mainTasks vector owns the records while the table model holds plain pointers
 * to them, so both must change together and in the same order: a vector index is also the source
 * model row. In the other direction, ticked rows and row buttons are turned into task ids, and
 * these are what the service receives.
 */
#include "CC_TableMainTaskWid.h"

#include "CCConditionVocabulary.h"
#include "CCFormParts.h"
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

// The order matters: buildForm creates tableHolder and its layout, which the view is added to, and
// the stack must have its model and columns before reloadMainTasks hands it rows.
CC_TableMainTaskWid::CC_TableMainTaskWid(int id, ServiceCompCond *svc, QWidget *parent)
    : QWidget(parent), udID(id), service(svc)
{
    buildForm();
    stack.build(this, THCompCondMainTask, udID, new MySFProxyModelCCMainTask(THCompCondMainTask, this),
                new TableHeaderCCMainTask, QStringLiteral("MainTask"));
    stack.connectTo(this, &CC_TableMainTaskWid::slotMainTaskBtnClicked);
    tableHolder->layout()->addWidget(stack.view);
    QMap<int, QVector<TableBtnInfo>> buttons;
    // The two button types set here are the ones slotMainTaskBtnClicked branches on; a further
    // button needs a branch there too.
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
    // The column set was created without a parent, so Qt does not free it with the widget as it
    // does the proxy.
    delete stack.columns;
}

void CC_TableMainTaskWid::buildForm()
{
    setObjectName(QStringLiteral("CC_TableMainTaskWid"));
    setWindowTitle(tr("CC_TableMainTaskWid"));
    resize(928, 300);
    QVBoxLayout *outer = ccVBox(this, "verticalLayout_3", 0, 1, 1, 1, 2);
    QWidget *outline = ccPart(this, "widget_TableMainTask_outline", outer);
    QWidget *box = ccPart(outline, "widget_maintask", ccVBox(outline, "verticalLayout", 6, 0, 0, 0, 0));
    QVBoxLayout *boxLayout = ccVBox(box, "verticalLayout_2", 0, 0, 0, 0, 0);

    QWidget *title = ccPart(box, "widget_maintask_title", boxLayout);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHBoxLayout *titleLayout = ccHBox(title, "horizontalLayout_4", 0, 0, 0, 0, 0);
    auto *titleLabel = new QLabel(tr("组合条件任务监控"), title);
    titleLabel->setObjectName(QStringLiteral("label_maintask_title"));
    titleLayout->addWidget(titleLabel);
    titleLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    QWidget *toolbox = ccPart(box, "widget_maintask_toolbox", boxLayout);
    toolbox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHBoxLayout *toolLayout = ccHBox(toolbox, "horizontalLayout_2", 7, 0, 3, 0, 3);
    QWidget *left = ccPart(toolbox, "widget_maintask_toolbox_left", toolLayout);
    QHBoxLayout *leftLayout = ccHBox(left, "horizontalLayout_3", 6, 0, 0, 0, 0);
    leftLayout->addWidget(ccToolButton(left, "pushButton_maintask_start", tr("启 动")));
    leftLayout->addWidget(ccToolButton(left, "pushButton_maintask_pause", tr("暂 停")));
    QPushButton *stop = ccToolButton(left, "pushButton_maintask_stop", tr("停 止"));
    leftLayout->addWidget(stop);
    leftLayout->addWidget(ccToolButton(left, "pushButton_maintask_delete", tr("删 除")));
    QPushButton *openLog = ccToolButton(left, "pushButton_maintask_openlogfile", tr("查看日志"));
    leftLayout->addWidget(openLog);
    QWidget *right = ccPart(toolbox, "widget_maintask_toolbox_right", toolLayout);
    QHBoxLayout *rightLayout = ccHBox(right, "horizontalLayout", 6, 0, 0, 0, 0);
    rightLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rightLayout->addWidget(ccToolButton(right, "pushButton_maintask_refresh", tr("刷 新")));

    tableHolder = ccPart(box, "widget_maintask_table", boxLayout);
    tableHolder->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    QLabel *blank = ccPlaceholder(tableHolder, ccVBox(tableHolder, "verticalLayout_tablemaintask", 0, 0, 0, 0, 0),
                                  "label_maintask_blank", QStringLiteral("TableMainTask"));
    // Connects on_<objectName>_clicked slots to the buttons, so it has to run after the buttons
    // exist and carry their names. Renaming a button or its slot breaks the link without a compile
    // error.
    QMetaObject::connectSlotsByName(this);
    // Stop and open-log have no slot in this class, so both buttons are hidden. The blank label is
    // hidden as well, leaving the holder's layout to the table view.
    openLog->hide();
    stop->hide();
    blank->hide();
}

void CC_TableMainTaskWid::connectServiceSignals()
{
    // A panel without a service stays usable but empty, and its slots check the pointer again
    // before each use.
    if (!service)
        return;
    // Queued delivery runs the slot later from this widget's event loop, even if the service emits
    // from another thread. By then the record may have moved on, which is why the slots fetch the
    // current one by id.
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
    // The old records are set aside rather than deleted at once, because the model still points at
    // them until replaceRows has given it the new pointers. Deleting them earlier would leave the
    // view reading freed memory on a repaint.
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

// Linear search by id. The pointer is owned by mainTasks and is valid until the next reload, so
// callers must not keep it; an unknown id gives null.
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

// Fills ids with the ticked tasks and returns true if there are some; otherwise it tells the user
// to tick a row and returns false. The button slots call it before testing the service, so the
// hint appears even without one.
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
    // Any ticked task whose status is not '4', '5' or '6' selects the wording that warns about
    // running tasks. With ticked statuses '5' and '3', the '3' is enough to switch the text for
    // the whole batch.
    for (const CombCondTaskField *t : mainTasks)
        if (ids.contains(t->MainTaskID) && t->TaskStatus != '4' && t->TaskStatus != '5' && t->TaskStatus != '6')
            running = true;
    const QString text = running ? tr("有任务处于监控运行状态，\n是否确认立即停止并批量删除任务？")
                                 : tr("是否确认批量删除任务？\n ");
    // Rows are not removed here: they go when the service's deleted notice, or a manual refresh,
    // reloads the table.
    if (WindowManager::instance()->popupMsgBoxConfirm(tr("删除任务"), text, this) && service)
        service->DeleteMainTasks(std::vector<int>(ids.begin(), ids.end()));
}

void CC_TableMainTaskWid::on_pushButton_maintask_refresh_clicked() { reloadMainTasks(); }

QString CC_TableMainTaskWid::conditionDetailText(const CombCondTaskField &task) const
{
    // Task 7 named "abc" becomes "#7_abc". The name is appended after arg() has run, so a "%1"
    // inside a name is shown as typed.
    const QString label = QStringLiteral("#%1_").arg(task.MainTaskID) + Util::Str2QStr(task.TaskName);
    return tr("任务名称：") + label + QLatin1Char('\n') + CCTaskConditionDetail(task);
}

void CC_TableMainTaskWid::slotMainTaskBtnClicked(QModelIndex index, TableBtnType btntype)
{
    // The clicked row is a proxy row, which sorting or filtering can shift away from the mainTasks
    // index. The id is therefore read from the key column through the proxy and looked up, instead
    // of indexing the vector by row.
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
        // Past the question only the id is used, not the task pointer, which a reload would have
        // freed.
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
    // A negative id in the returned record means there is no such task to show, for instance when
    // it is gone by the time the queued notice arrives.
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
    // The record is overwritten in place, so the pointer held by the model stays valid and only a
    // repaint of that row is needed. Row r can be used for the source model because vector and
    // model share one order.
    for (int r = 0; r < mainTasks.size(); ++r) {
        if (mainTasks[r]->MainTaskID != maintaskID)
            continue;
        *mainTasks[r] = record;
        const int last = stack.model->columnCount() - 1;
        emit stack.model->dataChanged(stack.model->index(r, 0), stack.model->index(r, last));
        return;
    }
}

// Sub task progress changes nothing in this table, so the notice is accepted and ignored.
void CC_TableMainTaskWid::slotRtnSubTaskChanged(int, std::unordered_set<int>) {}

// The notice does not say which task went, so the whole list is read again.
void CC_TableMainTaskWid::slotRtnMainTaskDeleted() { reloadMainTasks(); }

} // namespace LOZ_SC_Space
