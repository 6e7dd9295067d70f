/*
 * Sets up the columns of the main-task, sub-task and security-list tables and turns task records
 * into cell values. Rows arrive as a std::any holding a pointer to the record. For the two task
 * tables the column id picks the field: the display role yields formatted text, the user role the
 * raw number or code where there is one, and a hidden column carries the row's ids. Code texts and
 * times come from the condition vocabulary, directions and security names from the account.
 */
#include "CCTableHeaders.h"

#include "CCConditionVocabulary.h"

#include "account/UserData.h"
#include "common/Util.h"

namespace LOZ_SC_Space {

const QString THCompCondMainTask = QStringLiteral("THCompCondMainTask");
const QString THCompCondSecurityList = QStringLiteral("THCompCondSecurityList");
const QString THCompCondSubTask = QStringLiteral("THCompCondSubTask");

namespace {
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

// Appends the number of touched sub tasks and the total to the status text: with five sub tasks,
// two of them still '1', a status of '2' reads "部分触发(3/5)". Any status but '1' counts as touched,
// a rejected order included, and a task without sub tasks shows "(0/0)".
QString CCTriggerSummary(const CombCondTaskField &task)
{
    const int n = int(task.SubTasks.size());
    int untouched = 0;
    for (const auto &s : task.SubTasks)
        untouched += s.SubTriggerStatus == '1';
    return CCTriggerStatusText(task.TriggerStatus) + QStringLiteral("(%1/%2)").arg(n - untouched).arg(n);
}

// ---------------------------------------------------------------- main tasks

TableHeaderCCMainTask::TableHeaderCCMainTask() : TableHeader(THCompCondMainTask, nullptr)
{
    // The first argument is the id that the value methods switch on, not a position, and the ids
    // here go from 6 to 8. Columns 8 and 9 have no case in those methods, which return an empty
    // value for them.
    addColumn(1, tr("任务号"), 50, kRight, true);
    addColumn(2, tr("任务名称"), 120, kRight, true);
    addColumn(3, tr("买卖方向"), 60, kCentre, true);
    addColumn(4, tr("任务状态"), 75, kRight, true);
    addColumn(5, tr("触发状态"), 100, kRight, true);
    addColumn(6, tr("创建时间"), 75, kRight, true);
    addColumn(8, tr("条件参数"), 75, kRight, true);
    addColumn(9, tr("操作"), 75, kRight, true);
}

QString TableHeaderCCMainTask::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    // The any must hold exactly a non-const CombCondTaskField pointer: another type, even a
    // pointer to const, makes any_cast throw std::bad_any_cast. Only a null pointer is caught by
    // the test below.
    const auto *t = std::any_cast<CombCondTaskField *>(row);
    if (!t)
        return QString();
    switch (id) {
    case 1: return QStringLiteral("#") + QString::number(t->MainTaskID);
    case 2: return Util::Str2QStr(t->TaskName);
    // The one column that needs the account, whose API type decides how the direction is read;
    // without an account just this cell stays empty.
    case 3: return userData ? Util::ParseDirection(userData->getApiType(), t->Direction) : QString();
    case 4: return CCTaskStatusText(t->TaskStatus);
    case 5: return CCTriggerSummary(*t);
    case 6: return QString::fromStdString(CCFormatTime(t->CreateTime));
    default: return QString();
    }
}

// Gives the values behind the cells: codes are widened to int so the variant holds a number and
// not a character. The name and the creation time have the same text as in the display role, and
// the account is not used.
QVariant TableHeaderCCMainTask::getColumnValueUserRole(int id, std::any row, UserData *)
{
    const auto *t = std::any_cast<CombCondTaskField *>(row);
    if (!t)
        return QVariant();
    switch (id) {
    case 1: return t->MainTaskID;
    case 2: return Util::Str2QStr(t->TaskName);
    case 3: return int(t->Direction);
    case 4: return int(t->TaskStatus);
    case 5: return int(t->TriggerStatus);
    case 6: return QString::fromStdString(CCFormatTime(t->CreateTime));
    default: return QVariant();
    }
}

// The task id, under both roles, ties a table row to its record.
QVariant TableHeaderCCMainTask::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const auto *t = std::any_cast<CombCondTaskField *>(row);
    if (!t || (role != Qt::DisplayRole && role != Qt::UserRole))
        return QVariant();
    return t->MainTaskID;
}

// ---------------------------------------------------------------- sub tasks

TableHeaderCCSubTask::TableHeaderCCSubTask() : TableHeader(THCompCondSubTask, nullptr)
{
    // As in the main-task table, these ids must match the cases below; 11 and 12 have none and
    // stay empty.
    addColumn(1, tr("任务号"), 60, kRight, true);
    addColumn(2, tr("证券代码"), 75, kRight, true);
    addColumn(3, tr("证券名称"), 75, kRight, true);
    addColumn(4, tr("买卖方向"), 60, kCentre, true);
    addColumn(5, tr("任务状态"), 75, kRight, true);
    addColumn(6, tr("触发状态"), 100, kRight, true);
    addColumn(7, tr("目标数量"), 75, kRight, true);
    addColumn(8, tr("报单数量"), 75, kRight, true);
    addColumn(9, tr("成交数量"), 75, kRight, true);
    addColumn(10, tr("触发时间"), 95, kRight, true);
    addColumn(11, tr("报单参数"), 75, kRight, true);
    addColumn(12, tr("实时行情"), 75, kRight, true);
}

QString TableHeaderCCSubTask::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    const auto *s = std::any_cast<CombCondSubTaskField *>(row);
    // Stricter than the main-task table: without an account every cell is empty, even those that
    // do not use it.
    if (!s || !userData)
        return QString();
    switch (id) {
    case 1: return QStringLiteral("#") + QString::number(s->MainTaskID);
    case 2: return userData->GetDisplaySecurityID(QString::fromStdString(s->SecurityID), s->ExchangeID);
    case 3: return userData->vTranslate2SecurityName(QString::fromStdString(s->SecurityKey));
    case 4: return Util::ParseDirection(userData->getApiType(), s->Direction);
    case 5: return CCSubTaskStatusText(s->SubTaskStatus);
    case 6: return CCSubTriggerStatusText(s->SubTriggerStatus);
    case 7: return QString::number(s->TargetVolume);
    case 8: return QString::number(s->InsertVolume);
    case 9: return QString::number(s->TradedVolume);
    case 10: return QString::fromStdString(CCFormatTime(s->TriggerTime));
    default: return QString();
    }
}

QVariant TableHeaderCCSubTask::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    const auto *s = std::any_cast<CombCondSubTaskField *>(row);
    if (!s || !userData)
        return QVariant();
    switch (id) {
    case 1: return s->MainTaskID;
    // Code and name have no raw form of their own here, so the user role returns the display text,
    // which also depends on the account.
    case 2:
    case 3: return getColumnValueDisplayRole(id, row, userData);
    case 4: return int(s->Direction);
    case 5: return int(s->SubTaskStatus);
    case 6: return int(s->SubTriggerStatus);
    case 7: return s->TargetVolume;
    case 8: return s->InsertVolume;
    case 9: return s->TradedVolume;
    case 10: return QString::fromStdString(CCFormatTime(s->TriggerTime));
    default: return QVariant();
    }
}

QVariant TableHeaderCCSubTask::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const auto *s = std::any_cast<CombCondSubTaskField *>(row);
    if (!s)
        return QVariant();
    // The display role identifies a single sub task, for example "12_3" for sub task 3 of task 12.
    // The user role gives only the main task's id, which all sub tasks of that task share.
    if (role == Qt::DisplayRole)
        return QStringLiteral("%1_%2").arg(s->MainTaskID).arg(s->SubTaskID);
    if (role == Qt::UserRole)
        return s->MainTaskID;
    return QVariant();
}

// ---------------------------------------------------------------- security list

TableHeaderCCSecurityList::TableHeaderCCSecurityList() : TableHeader(THCompCondSecurityList, nullptr)
{
    // Ids start at 0 here, with an untitled column ahead of the sequence number, while the two
    // task tables start at 1.
    addColumn(0, QString(), 30, kLeft, true);
    addColumn(1, tr("序号"), 30, kLeft, true);
    addColumn(2, tr("证券代码"), 75, kRight, true);
    addColumn(3, tr("证券名称"), 75, kRight, true);
    addColumn(4, tr("买卖方向"), 75, kRight, true);
    addColumn(5, tr("资金权重"), 75, kRight, true);
    addColumn(6, tr("预估委托金额"), 95, kRight, true);
    addColumn(7, tr("待委托数量"), 95, kRight, true);
    addColumn(8, tr("限定价格"), 75, kRight, true);
    addColumn(9, tr("持仓数量"), 75, kRight, true);
    addColumn(10, tr("可用数量"), 75, kRight, true);
    addColumn(11, tr("最新价"), 75, kRight, true);
    addColumn(12, tr("市值"), 90, kRight, true);
}

} // namespace LOZ_SC_Space
