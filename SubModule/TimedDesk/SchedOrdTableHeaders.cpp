/*
 * Defines the columns of the scheduled order tables (main tasks, sub-tasks, orders and trades) and
 * turns a record into cell contents. A row arrives as std::any, rowRecord gets the typed record
 * from it, and a null record or account gives an empty result. The column id ties addColumn to the
 * two switches that produce the shown text and the raw value, so a new data column needs its id in
 * all three places. The hidden column supplies per-row values such as keys. Stock and credit
 * variants share this code and differ only in their table id.
 */
#include "SchedOrdTableHeaders.h"

#include "SchedOrdTime.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"

#include "ClockEngineApi.h"

#include <cstring>

namespace LOZ_SC_Space {

using namespace MYCLOCKENGINEAPI;

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Callers pass sizeof of the record's char array; for a pointer member that would give the
// pointer's size instead.
QString text(const char *field, size_t size)
{
    return Util::char2QStr(field, size);
}

// Codes are characters, not numbers, and an unknown one gives empty text. They differ from the
// sub-task codes: '3' is paused here but triggered there, so the two functions cannot stand in for
// each other.
QString mainStateText(char s)
{
    switch (s) {
    case '1': return QStringLiteral("未启动");
    case '2': return QStringLiteral("运行中");
    case '3': return QStringLiteral("暂停");
    case '4': return QStringLiteral("全部触发");
    case '5': return QStringLiteral("停止");
    default: return QString();
    }
}

// Sums up a whole task: '2' means that only part of its sub-tasks have fired. Column 7 of the main
// task table adds the count to this text.
QString mainTriggerText(char s)
{
    switch (s) {
    case '1': return QStringLiteral("未触发");
    case '2': return QStringLiteral("部分触发");
    case '3': return QStringLiteral("全部触发");
    default: return QString();
    }
}

// The completed state '4' has no counterpart among the main task codes; paused is '5' and stopped
// '6' here, against '3' and '5' there.
QString subStateText(char s)
{
    switch (s) {
    case '1': return QStringLiteral("未启动");
    case '2': return QStringLiteral("运行中");
    case '3': return QStringLiteral("已触发");
    case '4': return QStringLiteral("已完成");
    case '5': return QStringLiteral("暂停");
    case '6': return QStringLiteral("停止");
    default: return QString();
    }
}

// '1' is the one code for not triggered; '2' to '6' tell what became of a sub-task that has
// triggered, failure included. The fired count of the main task relies on this split.
QString subTriggerText(char s)
{
    switch (s) {
    case '1': return QStringLiteral("未触发");
    case '2': return QStringLiteral("已触发(失败)");
    case '3': return QStringLiteral("已触发(等待发送)");
    case '4': return QStringLiteral("已触发(已发送)");
    case '5': return QStringLiteral("已触发(废单)");
    case '6': return QStringLiteral("已触发(全成交)");
    default: return QString();
    }
}

// Dereferences ud without a check, so the getters test it for null before they call this.
ApiType kindOf(UserData *ud)
{
    return ud->getApiType();
}

} // namespace

// ---------------------------------------------------------------- main tasks

TableHeaderSchedOrdMainTask::TableHeaderSchedOrdMainTask() : TableHeader(TableHeaderId_SchedOrdMainTask, nullptr)
{
    // The first argument is the id the getters switch on, not a position; ids 5 and 9 have no
    // column.
    addColumn(1, QStringLiteral("母任务号"), 70, kRight, true);
    addColumn(2, QStringLiteral("母任务名称"), 120, kRight, true);
    addColumn(3, QStringLiteral("买卖方向"), 70, kCentre, true);
    addColumn(4, QStringLiteral("设定时间"), 80, kRight, true);
    addColumn(6, QStringLiteral("母任务状态"), 75, kRight, true);
    addColumn(7, QStringLiteral("触发状态"), 100, kRight, true);
    addColumn(8, QStringLiteral("创建时间"), 75, kRight, true);
    addColumn(10, QStringLiteral("操作"), 75, kRight, true);
}

TableHeaderSchedOrdMainTask::~TableHeaderSchedOrdMainTask() = default;

QString TableHeaderSchedOrdMainTask::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    const SchedOrdTaskField *t = rowRecord<SchedOrdTaskField>(row);
    // The account is required even for columns that do not use it, so without one the whole row is
    // blank.
    if (!t || !ud)
        return QString();
    switch (id) {
    case 1: return QStringLiteral("#") + QString::number(t->MainTaskID);
    case 2: return Util::Str2QStr(t->TaskName);
    // The test is for a zero byte, which marks a task of mixed directions; the character '0' (48)
    // goes on to ParseDirection.
    case 3: return t->CommonDirection == 0 ? QStringLiteral("多方向") : Util::ParseDirection(kindOf(ud), t->CommonDirection);
    // When the sub-tasks' times differ, the earliest is shown with 起 after it, as in 09:30:00起.
    case 4: return schedtime::timeOfDay(t->EarliestSetTime) + (t->IsSameSetTime == 0 ? QStringLiteral("起") : QString());
    case 6: return mainStateText(t->MainTaskState);
    case 7: {
        // Counts the sub-tasks whose code is not '1', so failed ones are included. With 2 of 5
        // fired and trigger state '2' the cell reads 部分触发(2/5).
        int fired = 0;
        for (const SchedOrdSubTaskField &s : t->SubTasks)
            if (s.SubTriggerState != '1')
                ++fired;
        return mainTriggerText(t->TriggerState) + QStringLiteral("(%1/%2)").arg(fired).arg(t->SubTasks.size());
    }
    case 8: return schedtime::timeOfDay(t->CreateTime);
    // The 操作 column, id 10, ends here and so has no text.
    default: return QString();
    }
}

QVariant TableHeaderSchedOrdMainTask::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    const SchedOrdTaskField *t = rowRecord<SchedOrdTaskField>(row);
    if (!t || !ud)
        return QVariant();
    switch (id) {
    // The bare number without the # of the shown text: as numbers 9 comes before 10, as text it
    // would come after.
    case 1: return t->MainTaskID;
    // char may be signed, so the step through uchar keeps the code within 0 to 255; '1' becomes
    // 49.
    case 3: return uint(uchar(t->CommonDirection));
    case 6: return uint(uchar(t->MainTaskState));
    case 7: return uint(uchar(t->TriggerState));
    // These columns have no separate raw form and reuse the shown text.
    case 2:
    case 4:
    case 8: return getColumnValueDisplayRole(id, row, ud);
    default: return QVariant();
    }
}

QVariant TableHeaderSchedOrdMainTask::getHiddenColumnValue(int role, std::any row, UserData *ud)
{
    const SchedOrdTaskField *t = rowRecord<SchedOrdTaskField>(row);
    if (!t || !ud)
        return QVariant();
    // Both roles give the same number here, unlike in the sub-task table.
    if (role == Qt::DisplayRole || role == Qt::UserRole)
        return t->MainTaskID;
    return QVariant();
}

// ---------------------------------------------------------------- sub-tasks

TableHeaderSchedOrdSubTask::TableHeaderSchedOrdSubTask() : TableHeader(TableHeaderId_SchedOrdSubTask, nullptr)
{
    // Ids 6 and 15 have no column. Ids 14 and 16 have one but no case in either getter, so their
    // text is empty and their raw value invalid.
    addColumn(1, QStringLiteral("母任务号"), 60, kRight, true);
    addColumn(2, QStringLiteral("证券代码"), 75, kRight, true);
    addColumn(3, QStringLiteral("证券名称"), 75, kRight, true);
    addColumn(4, QStringLiteral("买卖方向"), 60, kCentre, true);
    addColumn(5, QStringLiteral("设定时间"), 75, kRight, true);
    addColumn(7, QStringLiteral("子任务状态"), 75, kRight, true);
    addColumn(8, QStringLiteral("触发状态"), 120, kRight, true);
    addColumn(9, QStringLiteral("目标数量"), 75, kRight, true);
    addColumn(10, QStringLiteral("报单数量"), 75, kRight, true);
    addColumn(11, QStringLiteral("成交数量"), 75, kRight, true);
    addColumn(12, QStringLiteral("触发时间"), 95, kRight, true);
    addColumn(13, QStringLiteral("详细错误信息"), 120, kRight, true);
    addColumn(14, QStringLiteral("报单参数"), 75, kRight, true);
    addColumn(16, QStringLiteral("操作"), 75, kRight, true);
}

TableHeaderSchedOrdSubTask::~TableHeaderSchedOrdSubTask() = default;

QString TableHeaderSchedOrdSubTask::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    const SchedOrdSubTaskField *s = rowRecord<SchedOrdSubTaskField>(row);
    if (!s || !ud)
        return QString();
    switch (id) {
    case 1: return QStringLiteral("#") + QString::number(s->MainTaskID);
    case 2: return ud->GetDisplaySecurityID(Util::Str2QStr(s->SecurityID), s->ExchangeID);
    // The sub-task record stores its security key; the order and trade tables build theirs from
    // security ID and exchange.
    case 3: return ud->vTranslate2SecurityName(QString::fromStdString(s->SecurityKey));
    case 4: return Util::ParseDirection(kindOf(ud), s->Direction);
    case 5: return schedtime::timeOfDay(s->SetTime);
    case 7: return subStateText(s->SubTaskState);
    case 8: return subTriggerText(s->SubTriggerState);
    case 9: return QString::number(s->TargetVolume);
    case 10: return QString::number(s->OrderVolume);
    case 11: return QString::number(s->TradedVolume);
    case 12: {
        const QString t = schedtime::timeOfDay(s->TriggeredTime);
        // A time that formats as 00:00:00 stands for no trigger yet and is shown as a dash.
        return t == QLatin1String("00:00:00") ? QStringLiteral("-") : t;
    }
    case 13: return Util::Str2QStr(s->ErrorText);
    default: return QString();
    }
}

QVariant TableHeaderSchedOrdSubTask::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    const SchedOrdSubTaskField *s = rowRecord<SchedOrdSubTaskField>(row);
    if (!s || !ud)
        return QVariant();
    switch (id) {
    case 1: return s->MainTaskID;
    case 4: return uint(uchar(s->Direction));
    case 7: return uint(uchar(s->SubTaskState));
    case 8: return uint(uchar(s->SubTriggerState));
    // Volumes stay numbers, since as text 1000 would come before 200.
    case 9: return s->TargetVolume;
    case 10: return s->OrderVolume;
    case 11: return s->TradedVolume;
    case 2:
    case 3:
    case 5:
    // Reuses the text, so a sub-task without a trigger time gives the dash here too.
    case 12:
    case 13: return getColumnValueDisplayRole(id, row, ud);
    default: return QVariant();
    }
}

QVariant TableHeaderSchedOrdSubTask::getHiddenColumnValue(int role, std::any row, UserData *ud)
{
    const SchedOrdSubTaskField *s = rowRecord<SchedOrdSubTaskField>(row);
    if (!s || !ud)
        return QVariant();
    // Joins both numbers, as a sub-task is named together with its main task: main task 12 and
    // sub-task 3 give 12_3. The user role gives 12 alone, which ties the row to its main task.
    if (role == Qt::DisplayRole)
        return QStringLiteral("%1_%2").arg(s->MainTaskID).arg(s->SubTaskID);
    if (role == Qt::UserRole)
        return s->MainTaskID;
    return QVariant();
}

// ---------------------------------------------------------------- orders

SchedOrdOrderTableHeader::SchedOrdOrderTableHeader(const QString &tableId) : TableHeader(tableId, nullptr)
{
    // Ids do not follow the order of the calls: 12 is added second and 10 before 6. The getters go
    // by id, so moving a call leaves them unaffected, while changing an id means changing their
    // cases as well.
    addColumn(1, QStringLiteral("任务号"), 60, kRight, true);
    addColumn(12, QStringLiteral("本地发送"), 100, kRight, true);
    addColumn(2, QStringLiteral("证券代码"), 100, kLeft, true);
    addColumn(3, QStringLiteral("证券名称"), 100, kRight, true);
    addColumn(4, QStringLiteral("买卖方向"), 80, kCentre, true);
    addColumn(5, QStringLiteral("报单类型"), 100, kRight, true);
    addColumn(10, QStringLiteral("委托状态"), 100, kRight, true);
    addColumn(6, QStringLiteral("委托价格"), 100, kRight, true);
    addColumn(7, QStringLiteral("委托数量"), 100, kRight, true);
    addColumn(8, QStringLiteral("成交数量"), 100, kRight, true);
    addColumn(9, QStringLiteral("成交均价"), 100, kRight, true);
    addColumn(11, QStringLiteral("详细信息"), 150, kRight, true);
    addColumn(13, QStringLiteral("委托订单号"), 150, kRight, true);
}

SchedOrdOrderTableHeader::~SchedOrdOrderTableHeader() = default;

// Merges the local send state with the order's own status. The send state is shown while there is
// no status yet, and the failures 'B' and 'C' override any status. Status 0 with 'A' reads 本地已发送;
// a nonzero status with 'A' is left to ParseOrderStatus; a nonzero status with 'C' still reads
// 废单(柜台拒绝).
QString SchedOrdOrderTableHeader::orderStateText(int apiType, char orderStatus, char sendState)
{
    QString send;
    switch (sendState) {
    case '0': send = QStringLiteral("未发送"); break;
    case 'A': send = QStringLiteral("本地已发送"); break;
    case 'B': send = QStringLiteral("本地发送失败"); break;
    case 'C': send = QStringLiteral("废单(柜台拒绝)"); break;
    default: break;
    }
    // Status 0 is the zero byte; the character '0' counts as a real status. With status 0 and an
    // unknown send state the text is empty.
    if (orderStatus == 0 || sendState == 'B' || sendState == 'C')
        return send;
    return Util::ParseOrderStatus(ApiType(apiType), orderStatus);
}

QString SchedOrdOrderTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    const SchedOrdOrderField *o = rowRecord<SchedOrdOrderField>(row);
    if (!o || !ud)
        return QString();
    // Built ahead of the switch because both the security name and the price digits need it.
    const QString key = Util::GetSecurityKey(o->SecurityID, o->ExchangeID);
    switch (id) {
    case 1: return QStringLiteral("#") + QString::number(o->MainTaskID);
    case 12: return schedtime::timeOfDay(o->InsertTime);
    case 2: return ud->GetDisplaySecurityID(text(o->SecurityID, sizeof o->SecurityID), o->ExchangeID);
    case 3: return ud->vTranslate2SecurityName(key);
    case 4: return Util::ParseDirection(kindOf(ud), o->Direction);
    case 5:
        return Util::ParseExchangeOrderPriceType(kindOf(ud), o->OrderPriceType, o->TimeCondition, o->VolumeCondition,
                                                 false);
    case 10: return orderStateText(kindOf(ud), o->OrderStatus, o->SendState);
    // The decimals follow the security: 10.5 shows as 10.50 with 2 digits and as 10.500 with 3.
    case 6: return QString::number(o->LimitPrice, 'f', ud->vTranslate2Digits(key));
    case 7: return QString::number(o->Volume);
    case 8: return QString::number(o->VolumeTraded);
    // Amount divided by volume: 1050 for 100 traded gives 10.500. Testing the volume first avoids
    // a division by zero while nothing has traded.
    case 9: return o->VolumeTraded < 1 ? QStringLiteral("-") : QString::number(o->TradeAmount / o->VolumeTraded, 'f', 3);
    case 11: return text(o->ErrorText, sizeof o->ErrorText);
    case 13: return text(o->OrderSysID, sizeof o->OrderSysID);
    default: return QString();
    }
}

QVariant SchedOrdOrderTableHeader::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    const SchedOrdOrderField *o = rowRecord<SchedOrdOrderField>(row);
    if (!o || !ud)
        return QVariant();
    switch (id) {
    case 1: return o->MainTaskID;
    case 4: return uint(uchar(o->Direction));
    // Carries the order status alone; the send state enters only the shown text.
    case 10: return uint(uchar(o->OrderStatus));
    case 6: return o->LimitPrice;
    case 7: return o->Volume;
    case 8: return uint(o->VolumeTraded);
    // The same average without rounding, and 0.0 in place of the dash, so that the value is a
    // number in both cases.
    case 9: return o->VolumeTraded < 1 ? 0.0 : o->TradeAmount / o->VolumeTraded;
    case 12:
    case 2:
    case 3:
    case 5:
    case 11:
    case 13: return getColumnValueDisplayRole(id, row, ud);
    default: return QVariant();
    }
}

QVariant SchedOrdOrderTableHeader::getHiddenColumnValue(int role, std::any row, UserData *ud)
{
    const SchedOrdOrderField *o = rowRecord<SchedOrdOrderField>(row);
    if (!o || !ud)
        return QVariant();
    // The two roles give different identifiers of the order: OrderSysID as text for display,
    // OrderSeq for the user role.
    if (role == Qt::DisplayRole)
        return text(o->OrderSysID, sizeof o->OrderSysID);
    if (role == Qt::UserRole)
        return o->OrderSeq;
    return QVariant();
}

// ---------------------------------------------------------------- trades

SchedOrdTradeTableHeader::SchedOrdTradeTableHeader(const QString &tableId) : TableHeader(tableId, nullptr)
{
    // As in the order table, ids and call order differ: the trade time, id 7, is added second.
    addColumn(1, QStringLiteral("任务号"), 60, kRight, true);
    addColumn(7, QStringLiteral("成交时间"), 100, kRight, true);
    addColumn(2, QStringLiteral("证券代码"), 100, kLeft, true);
    addColumn(3, QStringLiteral("证券名称"), 100, kRight, true);
    addColumn(4, QStringLiteral("买卖方向"), 80, kCentre, true);
    addColumn(5, QStringLiteral("成交价格"), 100, kRight, true);
    addColumn(6, QStringLiteral("成交数量"), 100, kRight, true);
    addColumn(8, QStringLiteral("成交编号"), 120, kRight, true);
    addColumn(9, QStringLiteral("委托订单号"), 150, kRight, true);
}

SchedOrdTradeTableHeader::~SchedOrdTradeTableHeader() = default;

QString SchedOrdTradeTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    const SchedOrdTradeField *t = rowRecord<SchedOrdTradeField>(row);
    if (!t || !ud)
        return QString();
    switch (id) {
    case 1: return QStringLiteral("#") + QString::number(t->MainTaskID);
    // The trade time is already text in the record, so it does not pass through
    // schedtime::timeOfDay as the order's InsertTime does.
    case 7: return text(t->TradeTime, sizeof t->TradeTime);
    case 2: return ud->GetDisplaySecurityID(text(t->SecurityID, sizeof t->SecurityID), t->ExchangeID);
    case 3: return ud->vTranslate2SecurityName(Util::GetSecurityKey(t->SecurityID, t->ExchangeID));
    case 4: return Util::ParseDirection(kindOf(ud), t->Direction);
    // Fixed at 3 decimals for every security, whereas the order table's limit price takes the
    // security's own digits.
    case 5: return QString::number(t->TradePrice, 'f', 3);
    case 6: return QString::number(t->TradeVolume);
    case 8: return text(t->TradeID, sizeof t->TradeID);
    case 9: return text(t->OrderSysID, sizeof t->OrderSysID);
    default: return QString();
    }
}

QVariant SchedOrdTradeTableHeader::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    const SchedOrdTradeField *t = rowRecord<SchedOrdTradeField>(row);
    if (!t || !ud)
        return QVariant();
    switch (id) {
    case 1: return t->MainTaskID;
    case 4: return uint(uchar(t->Direction));
    // Unrounded, unlike the shown text.
    case 5: return t->TradePrice;
    case 6: return t->TradeVolume;
    case 7:
    case 2:
    case 3:
    case 8:
    case 9: return getColumnValueDisplayRole(id, row, ud);
    default: return QVariant();
    }
}

QVariant SchedOrdTradeTableHeader::getHiddenColumnValue(int role, std::any row, UserData *ud)
{
    const SchedOrdTradeField *t = rowRecord<SchedOrdTradeField>(row);
    if (!t || !ud)
        return QVariant();
    // The key is made from trade number and order number together. The user role gives the trade
    // time, not another identifier.
    if (role == Qt::DisplayRole)
        return Util::GetTradeKey(t->TradeID, t->OrderSysID);
    if (role == Qt::UserRole)
        return text(t->TradeTime, sizeof t->TradeTime);
    return QVariant();
}

// This class and those below only bind a table id. A change to columns or texts in the shared base
// class reaches both account kinds.
StockSchedOrdOrderTableHeader::StockSchedOrdOrderTableHeader() : SchedOrdOrderTableHeader(TableHeaderId_SchedOrdStockOrder) {}
StockSchedOrdOrderTableHeader::~StockSchedOrdOrderTableHeader() = default;
CreditSchedOrdOrderTableHeader::CreditSchedOrdOrderTableHeader() : SchedOrdOrderTableHeader(TableHeaderId_SchedOrdCreditOrder) {}
CreditSchedOrdOrderTableHeader::~CreditSchedOrdOrderTableHeader() = default;
StockSchedOrdTradeTableHeader::StockSchedOrdTradeTableHeader() : SchedOrdTradeTableHeader(TableHeaderId_SchedOrdStockTrade) {}
StockSchedOrdTradeTableHeader::~StockSchedOrdTradeTableHeader() = default;
CreditSchedOrdTradeTableHeader::CreditSchedOrdTradeTableHeader() : SchedOrdTradeTableHeader(TableHeaderId_SchedOrdCreditTrade) {}
CreditSchedOrdTradeTableHeader::~CreditSchedOrdTradeTableHeader() = default;

} // namespace LOZ_SC_Space
