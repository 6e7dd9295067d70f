/*
 * Shows the sub tasks of all main tasks in one table, filtered by main task and by security code,
 * with pop-ups for a row's order parameters and live values. As in the main task table, a vector
 * owns copies of the service's records and the model points at them. A second index,
 * subTaskRowByKey, maps "mainID_subID" to the row and must be rebuilt whenever the vector is.
 * Added and deleted tasks cause a full reload of rows and combo box, while a sub task change
 * rewrites just the rows it names. Both filters act on the proxy alone, so they never touch the
 * records or the row index.
 */
#include "CC_TableSubTaskWid.h"

#include "CCConditionVocabulary.h"
#include "CCFormParts.h"
#include "CCTableHeaders.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceCompCond.h"
#include "table/MyHeaderViewWithCheckbox.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace LOZ_SC_Space {

// The filter widgets are filled before their signals are connected, so the set-up does not trigger
// the filter slots. updateMainTaskComboBox needs the proxy, which is why it comes after
// stack.build.
CC_TableSubTaskWid::CC_TableSubTaskWid(int id, ServiceCompCond *svc, QWidget *parent)
    : QWidget(parent), udID(id), service(svc)
{
    userData = UserDataManager::instance()->getUserData(udID);
    buildForm();
    // initWidget
    toolButtons->hide();
    stack.build(this, THCompCondSubTask, udID, new MySFProxyModelCCSubTask(THCompCondSubTask, this),
                new TableHeaderCCSubTask, QStringLiteral("SubTask"));
    stack.connectTo(this, &CC_TableSubTaskWid::slotSubTaskBtnClicked);
    tableHolder->layout()->addWidget(stack.view);
    QMap<int, QVector<TableBtnInfo>> buttons;
    buttons.insert(11, {TableBtnInfo{TableBtnViewParam, tr("点击查看"), QString(), QSize(0, 0)}});
    buttons.insert(12, {TableBtnInfo{TableBtnViewMarket, tr("点击查看"), QString(), QSize(0, 0)}});
    stack.applyColumns(4, buttons);
    reloadSubTasks();
    editSecurity->clear();
    updateMainTaskComboBox();
    connect(comboMainTask, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CC_TableSubTaskWid::slot_comboBox_filter_maintaskID_currentIndexChanged);
    comboMainTask->setView(new QListView(comboMainTask));
    comboMainTask->installEventFilter(this);

    if (service) {
        connect(service, &ServiceCompCond::signalRtnMainTaskAdded, this, &CC_TableSubTaskWid::slotRtnMainTaskAdded,
                Qt::QueuedConnection);
        connect(service, &ServiceCompCond::signalRtnSubTaskChanged, this, &CC_TableSubTaskWid::slotRtnSubTaskChanged,
                Qt::QueuedConnection);
        connect(service, &ServiceCompCond::signalRtnMainTaskDeleted, this,
                &CC_TableSubTaskWid::slotRtnMainTaskDeleted, Qt::QueuedConnection);
    }
    connect(editSecurity, &QLineEdit::textChanged, this, &CC_TableSubTaskWid::slot_lineEdit_filter_securityID_textChanged);
}

CC_TableSubTaskWid::~CC_TableSubTaskWid()
{
    // The model holds pointers into subTasks, so it is emptied before the records are deleted. The
    // column set has no parent and is freed by hand.
    stack.model->setDataSource({});
    qDeleteAll(subTasks);
    delete stack.columns;
}

void CC_TableSubTaskWid::buildForm()
{
    setObjectName(QStringLiteral("CC_TableSubTaskWid"));
    setWindowTitle(tr("CC_TableSubTaskWid"));
    resize(928, 300);
    QVBoxLayout *outer = ccVBox(this, "verticalLayout_3", 0, 1, 1, 1, 1);
    QWidget *outline = ccPart(this, "widget_CCmonitor_TableSubTask_outline", outer);
    QWidget *box = ccPart(outline, "widget_ccmonitor_subtask", ccVBox(outline, "verticalLayout", 6, 0, 0, 0, 0));
    QVBoxLayout *boxLayout = ccVBox(box, "verticalLayout_2", 2, 0, 0, 0, 0);

    QWidget *toolbox = ccPart(box, "widget_ccmonitor_subtask_toolbox", boxLayout);
    toolbox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHBoxLayout *toolLayout = ccHBox(toolbox, "horizontalLayout_5", 15, 3, 3, 0, 3);
    QWidget *filters = ccPart(toolbox, "widget_ccmonitor_subtask_toolbox_filter", toolLayout);
    QHBoxLayout *filterLayout = ccHBox(filters, "horizontalLayout_8", 10, 0, 0, 0, 0);
    QWidget *byTask = ccPart(filters, "widget_ccmonitor_subtask_filter_maintaskname", filterLayout);
    QHBoxLayout *byTaskLayout = ccHBox(byTask, "horizontalLayout", 3, 0, 0, 0, 0);
    ccPlaceholder(byTask, byTaskLayout, "label_ccmonitor_subtask_filter_maintaskname", tr("任务名称"));
    comboMainTask = new QComboBox(byTask);
    comboMainTask->setObjectName(QStringLiteral("comboBox_subtask_maintaskname"));
    comboMainTask->setFixedWidth(160);
    byTaskLayout->addWidget(comboMainTask);
    QWidget *bySecurity = ccPart(filters, "widget_ccmonitor_subtask_filter_securityID", filterLayout);
    QHBoxLayout *bySecurityLayout = ccHBox(bySecurity, "horizontalLayout_2", 3, 0, 0, 0, 0);
    ccPlaceholder(bySecurity, bySecurityLayout, "label_ccmonitor_subtask_filter_securityID", tr("证券代码"));
    editSecurity = new QLineEdit(bySecurity);
    editSecurity->setObjectName(QStringLiteral("lineEdit_ccmonitor_subtask_filter_securityID"));
    editSecurity->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    editSecurity->setFixedWidth(80);
    bySecurityLayout->addWidget(editSecurity);

    // Kept in a member because the constructor hides this group as a whole; the refresh button
    // sits in a separate part and stays visible.
    toolButtons = ccPart(toolbox, "widget_ccmonitor_subtask_toolbox_btns", toolLayout);
    QHBoxLayout *buttonsLayout = ccHBox(toolButtons, "horizontalLayout_6", 6, 0, 0, 0, 0);
    buttonsLayout->addWidget(ccToolButton(toolButtons, "pushButton_ccmonitor_subtask_start", tr("启 动")));
    buttonsLayout->addWidget(ccToolButton(toolButtons, "pushButton_ccmonitor_subtask_pause", tr("暂 停")));
    buttonsLayout->addWidget(ccToolButton(toolButtons, "pushButton_ccmonitor_subtask_delete", tr("删 除")));
    QWidget *right = ccPart(toolbox, "widget_ccmonitor_subtask_toolbox_right", toolLayout);
    QHBoxLayout *rightLayout = ccHBox(right, "horizontalLayout_7", 6, 0, 0, 0, 0);
    rightLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rightLayout->addWidget(ccToolButton(right, "pushButton_ccmonitor_subtask_refresh", tr("刷 新")));

    tableHolder = ccPart(box, "widget_ccmonitor_subtask_table", boxLayout);
    tableHolder->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    QLabel *blank = ccPlaceholder(tableHolder, ccVBox(tableHolder, "verticalLayout_tablesubtask", 0, 0, 0, 0, 0),
                                  "label_subtask_blank", QStringLiteral("TableMainTask"));
    // Links the on_..._clicked slots by object name, so it must follow the creation of the
    // buttons. The combo box and the line edit use slots with other names and are connected
    // explicitly in the constructor.
    QMetaObject::connectSlotsByName(this);
    blank->hide();
}

void CC_TableSubTaskWid::reloadSubTasks()
{
    // Old records outlive the swap until replaceRows has moved the model to the new ones; they are
    // deleted last.
    QVector<CombCondSubTaskField *> old;
    old.swap(subTasks);
    subTaskRowByKey.clear();
    QList<std::any> rows;
    if (service) {
        for (const CombCondSubTaskField &s : service->getVecAllSubTask()) {
            auto *copy = new CombCondSubTaskField(s);
            // The size is taken before the append, so it is the row this record is about to get.
            // If the first record is sub task 2 of main task 3, the entry is "3_2" with row 0.
            subTaskRowByKey.insert(QStringLiteral("%1_%2").arg(s.MainTaskID).arg(s.SubTaskID), subTasks.size());
            subTasks.append(copy);
            rows.append(copy);
        }
    }
    stack.replaceRows(rows);
    qDeleteAll(old);
}

void CC_TableSubTaskWid::updateMainTaskComboBox()
{
    // clear() and addItem() change the current index and would each run the filter slot with a
    // half-filled list. Signals are blocked for the rebuild, and the filter is set once at the
    // end.
    const QSignalBlocker blocker(comboMainTask);
    // The choice is remembered by task id, not by position, since positions shift when tasks come
    // and go. On the first call the box is empty and the choice starts as "all".
    const int remembered = comboMainTask->count() > 0 ? comboMainTask->currentData(Qt::UserRole).toInt() : allMainTaskID;
    comboMainTask->clear();
    comboMainTask->addItem(tr("全部"), allMainTaskID);
    if (service)
        for (const CombCondTaskField &t : service->getVecMainTask())
            comboMainTask->addItem(QStringLiteral("[#%1] ").arg(t.MainTaskID) + Util::Str2QStr(t.TaskName),
                                   t.MainTaskID);
    // If the remembered task has been deleted, findData gives -1 and the box falls back to entry
    // 0, the "all" entry, so the table does not stay filtered on a task that no longer exists.
    const int at = comboMainTask->findData(remembered, Qt::UserRole);
    comboMainTask->setCurrentIndex(at >= 0 ? at : 0);
    subProxy()->setFilterMainTaskID(comboMainTask->currentData(Qt::UserRole).toInt());
}

void CC_TableSubTaskWid::slot_comboBox_filter_maintaskID_currentIndexChanged(int)
{
    // The filter takes the id stored with the entry, as the entry's index says nothing about the
    // task id.
    subProxy()->setFilterMainTaskID(comboMainTask->currentData(Qt::UserRole).toInt());
}

void CC_TableSubTaskWid::slot_lineEdit_filter_securityID_textChanged(QString text)
{
    subProxy()->setFilterSecurityID(text);
}

// Splits the row keys back into numbers: "3_2" gives the pair (3, 2). A key without exactly two
// parts is skipped.
QList<QPair<int, int>> CC_TableSubTaskWid::getCheckedSubTaskKeys() const
{
    QList<QPair<int, int>> keys;
    for (const QVariant &key : stack.checkedKeys()) {
        const QStringList parts = key.toString().split(QLatin1Char('_'));
        if (parts.size() == 2)
            keys.append({parts[0].toInt(), parts[1].toInt()});
    }
    return keys;
}

// Sub tasks have no operations of their own in the service; the buttons
// stay hidden.
void CC_TableSubTaskWid::on_pushButton_ccmonitor_subtask_start_clicked() { getCheckedSubTaskKeys(); }
void CC_TableSubTaskWid::on_pushButton_ccmonitor_subtask_pause_clicked() { getCheckedSubTaskKeys(); }
void CC_TableSubTaskWid::on_pushButton_ccmonitor_subtask_delete_clicked() { getCheckedSubTaskKeys(); }
// Reloads the rows and the row index; the combo box is rebuilt on the added and deleted notices
// instead.
void CC_TableSubTaskWid::on_pushButton_ccmonitor_subtask_refresh_clicked() { reloadSubTasks(); }
void CC_TableSubTaskWid::slotTimerRefreshTimeOut() {}

void CC_TableSubTaskWid::slotHeaderCheckStateChanged(bool isChecked) { stack.setAllChecked(isChecked); }
void CC_TableSubTaskWid::slotTableCheckStateChanged() { stack.updateHeaderCheckState(); }

QString CC_TableSubTaskWid::orderParamText(const CombCondSubTaskField &s) const
{
    const QString id = QString::fromStdString(s.SecurityID);
    // Without user data the direction is parsed with ApiType 0 and the security name below stays
    // empty.
    const ApiType kind = userData ? userData->getApiType() : ApiType(0);
    QString text = tr("证券代码：") + Util::Str2QStr(s.SecurityID) + QLatin1Char('\n');
    text += tr("证券名称：") + (userData ? userData->Translate2SecurityName(id, s.ExchangeID) : QString())
            + QLatin1Char('\n');
    text += tr("买卖方向：") + Util::ParseDirection(kind, s.Direction) + QLatin1Char('\n');
    text += tr("目标数量：") + QString::number(s.TargetVolume) + QLatin1Char('\n');
    text += tr("价格类型：") + Util::Str2QStr(CCParsePriceType(s.PriceType)) + QLatin1Char('\n');
    text += tr("价格浮动：");
    // An offset smaller than 1e-6 in size counts as zero, which avoids comparing a double for
    // equality. A positive offset gets an explicit plus, while a negative one brings its own sign:
    // 0.5 with unit '1' reads "+0.5 %", and -2 with unit '0' reads "-2 tick". For another unit the
    // number stands alone.
    if (std::abs(s.PriceFloatValue) < 1e-6) {
        text += tr("无");
    } else {
        if (s.PriceFloatValue > 1e-6)
            text += QLatin1Char('+');
        text += QString::number(s.PriceFloatValue, 'g', 6) + QLatin1Char(' ');
        if (s.PriceFloatUnit == '0')
            text += QStringLiteral("tick");
        else if (s.PriceFloatUnit == '1')
            text += QStringLiteral("%");
    }
    text += QLatin1Char('\n');
    text += tr("限定价格：") + QString::number(s.LimitPrice, 'g', 6) + QLatin1Char('\n');
    if (service) {
        // The parent task is fetched anew for its name and conditions. When the returned id is not
        // positive, this closing part is left out and the order parameters still show.
        const CombCondTaskField task = service->getOneMainTask(s.MainTaskID);
        if (task.MainTaskID > 0) {
            text += tr("\n任务名称：") + QStringLiteral("#%1_").arg(task.MainTaskID) + Util::Str2QStr(task.TaskName)
                    + QLatin1Char('\n');
            text += CCTaskConditionDetail(task);
        }
    }
    return text;
}

// Builds a snapshot at the moment of the click; the text does not follow the market afterwards.
QString CC_TableSubTaskWid::liveValueText(const CombCondSubTaskField &s) const
{
    const QString id = QString::fromStdString(s.SecurityID);
    QString text = tr("证券：") + id + QLatin1Char(' ')
                   + (userData ? userData->Translate2SecurityName(id, s.ExchangeID) : QString());
    const QString key = Util::GetSecurityKey(id, s.ExchangeID);
    if (userData) {
        const double price = userData->vGetNewestPriceLev1(key);
        // The price line is dropped when the price is not an effective one, but the update time is
        // still shown, so the user can see how old the data is.
        if (Util::JudgeEffectivePrice(price))
            text += tr("\n最新价：") + QString::number(price, 'g', 6);
        text += tr("\n更新时间：") + userData->vGetMDTimeText(key);
    }
    text += QStringLiteral("\n\n");
    if (service) {
        QStringList pairs;
        // Each pair becomes "[name]" with its value on the next line, and pairs are separated by
        // an empty line.
        for (const auto &[name, value] : service->getDisplayRTValue(s.MainTaskID, s.SubTaskID))
            pairs << QLatin1Char('[') + Util::Str2QStr(name) + QStringLiteral("]\n") + Util::Str2QStr(value);
        text += pairs.join(QStringLiteral("\n\n"));
    }
    return text;
}

void CC_TableSubTaskWid::slotSubTaskBtnClicked(QModelIndex index, TableBtnType btntype)
{
    // The key is read through the proxy because the clicked row is a filtered or sorted position,
    // not an index into subTasks.
    const QStringList parts =
        stack.proxy->index(index.row(), stack.keyColumn()).data(Qt::DisplayRole).toString().split(QLatin1Char('_'));
    if (parts.size() != 2)
        return;
    const int mainID = parts[0].toInt();
    const int subID = parts[1].toInt();
    const CombCondSubTaskField *sub = nullptr;
    for (const CombCondSubTaskField *s : subTasks)
        if (s->MainTaskID == mainID && s->SubTaskID == subID) {
            sub = s;
            break;
        }
    // The row's record may be gone between painting and clicking; then no pop-up opens.
    if (!sub)
        return;
    if (btntype == TableBtnViewParam)
        WindowManager::instance()->popupTooltip(orderParamText(*sub), QSize(300, 200));
    else if (btntype == TableBtnViewMarket)
        WindowManager::instance()->popupTooltip(liveValueText(*sub), QSize(250, 200));
}

// A new main task can bring several sub tasks, so rows and index are rebuilt together. The combo
// box follows, to offer the new task while keeping the current choice.
void CC_TableSubTaskWid::slotRtnMainTaskAdded(int)
{
    reloadSubTasks();
    updateMainTaskComboBox();
}

void CC_TableSubTaskWid::slotRtnMainTaskDeleted()
{
    reloadSubTasks();
    updateMainTaskComboBox();
}

void CC_TableSubTaskWid::slotRtnSubTaskChanged(int maintaskID, std::unordered_set<int> allsubtaskID)
{
    if (!service)
        return;
    // One fetch returns the main task with its sub tasks, which serves every id in the set.
    const CombCondTaskField task = service->getOneMainTask(maintaskID);
    const int last = stack.model->columnCount() - 1;
    for (const int s : allsubtaskID) {
        // A sub task that has no row yet gives -1 and is skipped. The upper bounds guard against
        // the index, the model and the vector being out of step.
        const int r = subTaskRowByKey.value(QStringLiteral("%1_%2").arg(maintaskID).arg(s), -1);
        if (r < 0 || r >= stack.model->rowCount() || r >= subTasks.size())
            continue;
        // The fresh record is assigned into the existing object, so the model's pointer and the
        // row index both stay valid. An id that the fetched task does not contain leaves its row
        // as it was.
        for (const CombCondSubTaskField &fresh : task.SubTasks) {
            if (fresh.SubTaskID != s)
                continue;
            *subTasks[r] = fresh;
            emit stack.model->dataChanged(stack.model->index(r, 0), stack.model->index(r, last));
            break;
        }
    }
}

bool CC_TableSubTaskWid::eventFilter(QObject *watched, QEvent *event)
{
    // The exact class name is compared, so a subclass of QComboBox would not match. That check is
    // what makes the static_cast below valid.
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    // Returning false lets the combo box handle the event as usual; the filter just restyles it.
    return false;
}

} // namespace LOZ_SC_Space
