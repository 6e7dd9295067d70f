#include "CC_TableSubTaskWid.h"

#include "CCConditionVocabulary.h"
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

namespace {
QPushButton *toolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setFixedSize(70, 23);
    return b;
}

QHBoxLayout *hbox(QWidget *w, int spacing, int l, int t, int r, int b)
{
    auto *layout = new QHBoxLayout(w);
    layout->setSpacing(spacing);
    layout->setContentsMargins(l, t, r, b);
    return layout;
}
} // namespace

CC_TableSubTaskWid::CC_TableSubTaskWid(int id, ServiceCompCond *svc, QWidget *parent)
    : QWidget(parent), udID(id), service(svc)
{
    userData = UserDataManager::instance()->getUserData(udID);
    buildForm();
    // initWidget
    toolButtons->hide();
    stack.build(this, THCompCondSubTask, udID, new MySFProxyModelCCSubTask(THCompCondSubTask, this),
                new TableHeaderCCSubTask, QStringLiteral("SubTask"));
    connect(stack.header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &CC_TableSubTaskWid::slotHeaderCheckStateChanged);
    connect(stack.delegate, &MyItemDelegateCC::signalBtnClicked, this, &CC_TableSubTaskWid::slotSubTaskBtnClicked);
    connect(stack.delegate, &MyItemDelegateCC::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &CC_TableSubTaskWid::slotTableCheckStateChanged);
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
    stack.model->setDataSource({});
    qDeleteAll(subTasks);
    delete stack.columns;
}

void CC_TableSubTaskWid::buildForm()
{
    setObjectName(QStringLiteral("CC_TableSubTaskWid"));
    setWindowTitle(tr("CC_TableSubTaskWid"));
    resize(928, 300);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_CCmonitor_TableSubTask_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *box = new QWidget(outline);
    box->setObjectName(QStringLiteral("widget_ccmonitor_subtask"));
    outlineLayout->addWidget(box);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setSpacing(2);
    boxLayout->setContentsMargins(0, 0, 0, 0);

    auto *toolbox = new QWidget(box);
    toolbox->setObjectName(QStringLiteral("widget_ccmonitor_subtask_toolbox"));
    toolbox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *toolLayout = hbox(toolbox, 15, 3, 3, 0, 3);
    auto *filters = new QWidget(toolbox);
    filters->setObjectName(QStringLiteral("widget_ccmonitor_subtask_toolbox_filter"));
    auto *filterLayout = hbox(filters, 10, 0, 0, 0, 0);
    auto *byTask = new QWidget(filters);
    byTask->setObjectName(QStringLiteral("widget_ccmonitor_subtask_filter_maintaskname"));
    auto *byTaskLayout = hbox(byTask, 3, 0, 0, 0, 0);
    auto *taskLabel = new QLabel(tr("任务名称"), byTask);
    taskLabel->setObjectName(QStringLiteral("label_ccmonitor_subtask_filter_maintaskname"));
    byTaskLayout->addWidget(taskLabel);
    comboMainTask = new QComboBox(byTask);
    comboMainTask->setObjectName(QStringLiteral("comboBox_subtask_maintaskname"));
    comboMainTask->setFixedWidth(160);
    byTaskLayout->addWidget(comboMainTask);
    filterLayout->addWidget(byTask);
    auto *bySecurity = new QWidget(filters);
    bySecurity->setObjectName(QStringLiteral("widget_ccmonitor_subtask_filter_securityID"));
    auto *bySecurityLayout = hbox(bySecurity, 3, 0, 0, 0, 0);
    auto *securityLabel = new QLabel(tr("证券代码"), bySecurity);
    securityLabel->setObjectName(QStringLiteral("label_ccmonitor_subtask_filter_securityID"));
    bySecurityLayout->addWidget(securityLabel);
    editSecurity = new QLineEdit(bySecurity);
    editSecurity->setObjectName(QStringLiteral("lineEdit_ccmonitor_subtask_filter_securityID"));
    editSecurity->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    editSecurity->setFixedWidth(80);
    bySecurityLayout->addWidget(editSecurity);
    filterLayout->addWidget(bySecurity);
    toolLayout->addWidget(filters);

    toolButtons = new QWidget(toolbox);
    toolButtons->setObjectName(QStringLiteral("widget_ccmonitor_subtask_toolbox_btns"));
    auto *buttonsLayout = hbox(toolButtons, 6, 0, 0, 0, 0);
    buttonsLayout->addWidget(toolButton(toolButtons, "pushButton_ccmonitor_subtask_start", tr("启 动")));
    buttonsLayout->addWidget(toolButton(toolButtons, "pushButton_ccmonitor_subtask_pause", tr("暂 停")));
    buttonsLayout->addWidget(toolButton(toolButtons, "pushButton_ccmonitor_subtask_delete", tr("删 除")));
    toolLayout->addWidget(toolButtons);
    auto *right = new QWidget(toolbox);
    right->setObjectName(QStringLiteral("widget_ccmonitor_subtask_toolbox_right"));
    auto *rightLayout = hbox(right, 6, 0, 0, 0, 0);
    rightLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rightLayout->addWidget(toolButton(right, "pushButton_ccmonitor_subtask_refresh", tr("刷 新")));
    toolLayout->addWidget(right);
    boxLayout->addWidget(toolbox);

    tableHolder = new QWidget(box);
    tableHolder->setObjectName(QStringLiteral("widget_ccmonitor_subtask_table"));
    tableHolder->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    auto *tableLayout = new QVBoxLayout(tableHolder);
    tableLayout->setObjectName(QStringLiteral("verticalLayout_tablesubtask"));
    tableLayout->setSpacing(0);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    auto *blank = new QLabel(QStringLiteral("TableMainTask"), tableHolder);
    blank->setObjectName(QStringLiteral("label_subtask_blank"));
    tableLayout->addWidget(blank);
    boxLayout->addWidget(tableHolder);
    QMetaObject::connectSlotsByName(this);
    blank->hide();
}

void CC_TableSubTaskWid::reloadSubTasks()
{
    QVector<CombCondSubTaskField *> old;
    old.swap(subTasks);
    subTaskRowByKey.clear();
    QList<std::any> rows;
    if (service) {
        for (const CombCondSubTaskField &s : service->getVecAllSubTask()) {
            auto *copy = new CombCondSubTaskField(s);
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
    const QSignalBlocker blocker(comboMainTask);
    const int remembered = comboMainTask->count() > 0 ? comboMainTask->currentData(Qt::UserRole).toInt() : allMainTaskID;
    comboMainTask->clear();
    comboMainTask->addItem(tr("全部"), allMainTaskID);
    if (service)
        for (const CombCondTaskField &t : service->getVecMainTask())
            comboMainTask->addItem(QStringLiteral("[#%1] ").arg(t.MainTaskID) + Util::Str2QStr(t.TaskName),
                                   t.MainTaskID);
    const int at = comboMainTask->findData(remembered, Qt::UserRole);
    comboMainTask->setCurrentIndex(at >= 0 ? at : 0);
    subProxy()->setFilterMainTaskID(comboMainTask->currentData(Qt::UserRole).toInt());
}

void CC_TableSubTaskWid::slot_comboBox_filter_maintaskID_currentIndexChanged(int)
{
    subProxy()->setFilterMainTaskID(comboMainTask->currentData(Qt::UserRole).toInt());
}

void CC_TableSubTaskWid::slot_lineEdit_filter_securityID_textChanged(QString text)
{
    subProxy()->setFilterSecurityID(text);
}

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
void CC_TableSubTaskWid::on_pushButton_ccmonitor_subtask_refresh_clicked() { reloadSubTasks(); }
void CC_TableSubTaskWid::slotTimerRefreshTimeOut() {}

void CC_TableSubTaskWid::slotHeaderCheckStateChanged(bool isChecked) { stack.setAllChecked(isChecked); }
void CC_TableSubTaskWid::slotTableCheckStateChanged() { stack.updateHeaderCheckState(); }

QString CC_TableSubTaskWid::orderParamText(const CombCondSubTaskField &s) const
{
    const QString id = QString::fromStdString(s.SecurityID);
    const ApiType kind = userData ? userData->getApiType() : ApiType(0);
    QString text = tr("证券代码：") + Util::Str2QStr(s.SecurityID) + QLatin1Char('\n');
    text += tr("证券名称：") + (userData ? userData->Translate2SecurityName(id, s.ExchangeID) : QString())
            + QLatin1Char('\n');
    text += tr("买卖方向：") + Util::ParseDirection(kind, s.Direction) + QLatin1Char('\n');
    text += tr("目标数量：") + QString::number(s.TargetVolume) + QLatin1Char('\n');
    text += tr("价格类型：") + Util::Str2QStr(CCParsePriceType(s.PriceType)) + QLatin1Char('\n');
    text += tr("价格浮动：");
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
        const CombCondTaskField task = service->getOneMainTask(s.MainTaskID);
        if (task.MainTaskID > 0) {
            text += tr("\n任务名称：") + QStringLiteral("#%1_").arg(task.MainTaskID) + Util::Str2QStr(task.TaskName)
                    + QLatin1Char('\n');
            text += CCTaskConditionDetail(task);
        }
    }
    return text;
}

QString CC_TableSubTaskWid::liveValueText(const CombCondSubTaskField &s) const
{
    const QString id = QString::fromStdString(s.SecurityID);
    QString text = tr("证券：") + id + QLatin1Char(' ')
                   + (userData ? userData->Translate2SecurityName(id, s.ExchangeID) : QString());
    const QString key = Util::GetSecurityKey(id, s.ExchangeID);
    if (userData) {
        const double price = userData->vGetNewestPriceLev1(key);
        if (Util::JudgeEffectivePrice(price))
            text += tr("\n最新价：") + QString::number(price, 'g', 6);
        text += tr("\n更新时间：") + userData->vGetMDTimeText(key);
    }
    text += QStringLiteral("\n\n");
    if (service) {
        QStringList pairs;
        for (const auto &[name, value] : service->getDisplayRTValue(s.MainTaskID, s.SubTaskID))
            pairs << QLatin1Char('[') + Util::Str2QStr(name) + QStringLiteral("]\n") + Util::Str2QStr(value);
        text += pairs.join(QStringLiteral("\n\n"));
    }
    return text;
}

void CC_TableSubTaskWid::slotSubTaskBtnClicked(QModelIndex index, TableBtnType btntype)
{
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
    if (!sub)
        return;
    if (btntype == TableBtnViewParam)
        WindowManager::instance()->popupTooltip(orderParamText(*sub), QSize(300, 200));
    else if (btntype == TableBtnViewMarket)
        WindowManager::instance()->popupTooltip(liveValueText(*sub), QSize(250, 200));
}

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
    const CombCondTaskField task = service->getOneMainTask(maintaskID);
    const int last = stack.model->columnCount() - 1;
    for (const int s : allsubtaskID) {
        const int r = subTaskRowByKey.value(QStringLiteral("%1_%2").arg(maintaskID).arg(s), -1);
        if (r < 0 || r >= stack.model->rowCount() || r >= subTasks.size())
            continue;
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
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    return false;
}

} // namespace LOZ_SC_Space
