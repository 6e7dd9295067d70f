/*
 * Turns iceberg records into table cells. A constructor built from a ColumnSpec array registers a
 * table's columns, and for the order, trade, main task and sub task tables a value function
 * switches on the same column ids. The display and user role getters both go through that
 * function, with display true for the shown text and false for the raw value used in comparing and
 * filtering. Hidden values skip it and carry row identifiers and similar keys straight from the
 * record. The security list has columns here but no value function.
 */
#include "IcebergTableHeaders.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "table/TableCellValue.h"

#include "VeilEngineApi.h"

#include <cstring>

namespace LOZ_SC_Space {

using namespace cell;
using namespace MYVEILENGINEAPI;

namespace {

// The first number is the column id that orderValue switches on, not a position; columns are added
// in the order listed. Moving an entry is therefore harmless to the values, while a new id also
// needs a case in orderValue or its cells fall to the default.
const ColumnSpec kOrder[] = {
    {13, "本地时间", 100, kRight, true}, {3, "证券代码", 100, kLeft, true},   {4, "证券名称", 100, kRight, true},
    {5, "买卖方向", 80, kCentre, true},  {6, "报单类型", 100, kRight, true},  {11, "委托状态", 100, kRight, true},
    {7, "委托价格", 100, kRight, true},  {8, "委托数量", 100, kRight, true},  {9, "成交数量", 100, kRight, true},
    {10, "成交均价", 100, kRight, true}, {12, "详细信息", 150, kRight, true}, {1, "母任务", 60, kRight, true},
    {2, "子任务", 60, kRight, true},     {14, "委托订单号", 150, kRight, true},
};

// The ids belong to this table alone and are read by tradeValue: 8 is the trade time here but the
// order volume in kOrder.
const ColumnSpec kTrade[] = {
    {8, "成交时间", 100, kRight, true},  {3, "证券代码", 100, kLeft, true}, {4, "证券名称", 100, kRight, true},
    {5, "买卖方向", 80, kCentre, true},  {6, "成交价格", 100, kRight, true}, {7, "成交数量", 100, kRight, true},
    {1, "母任务号", 60, kRight, true},   {2, "子任务号", 60, kRight, true}, {9, "成交编号", 120, kRight, true},
    {10, "委托订单号", 150, kRight, true},
};

// Id 5 is also searched for by MySFProxyModelIBMainTask::processListCols, so renumbering it would
// switch off the state filter. Ids 4, 11 and 12 have no case in mainTaskValue and take its
// default.
const ColumnSpec kMainTask[] = {
    {1, "母任务号", 60, kRight, true},   {2, "任务名称", 120, kRight, true},     {3, "买卖方向", 60, kCentre, true},
    {4, "开关", 60, kRight, true},       {5, "任务状态", 75, kRight, true},      {6, "完成进度", 75, kRight, true},
    {7, "成交/目标数量", 110, kRight, true}, {8, "成交金额", 100, kRight, true}, {9, "创建时间", 75, kRight, true},
    {11, "参数", 75, kRight, true},      {12, "操作", 60, kRight, true},
};

// MySFProxyModelIBSubTask::processListCols looks up ids 1, 3 and 7 to filter by main task,
// security and state, so they must keep their meaning. Ids 6, 14 and 15 have no case in
// subTaskValue.
const ColumnSpec kSubTask[] = {
    {3, "证券代码", 75, kRight, true},   {4, "证券名称", 75, kRight, true},      {5, "买卖方向", 60, kCentre, true},
    {6, "开关", 60, kRight, true},       {7, "任务状态", 75, kRight, true},      {8, "完成进度", 75, kRight, true},
    {9, "成交/目标数量", 110, kRight, true}, {10, "撤单次数", 75, kRight, true}, {11, "废单次数", 75, kRight, true},
    {1, "母任务号", 60, kRight, true},   {2, "子任务号", 60, kRight, true},      {13, "详细信息", 130, kRight, true},
    {14, "参数", 75, kRight, true},      {15, "操作", 60, kRight, true},
};

const ColumnSpec kSecurityList[] = {
    {0, "", 30, kLeft, true},            {1, "序号", 30, kLeft, true},           {2, "证券代码", 75, kRight, true},
    {3, "证券名称", 75, kRight, true},   {4, "买卖方向", 75, kRight, true},      {5, "资金权重", 75, kRight, true},
    {6, "预估委托金额", 95, kRight, true}, {7, "待委托数量", 95, kRight, true},  {8, "限定价格", 75, kRight, true},
    {9, "持仓数量", 75, kRight, true},   {10, "可用数量", 75, kRight, true},     {11, "最新价", 75, kRight, true},
    {12, "市值", 90, kRight, true},
};

// Task 12 is shown as "#12" but returned raw as the int 12. Compared as text, "#10" would come
// before "#9", and the sub task proxy needs the plain number to match a main task.
QVariant taskNumber(int id, bool display)
{
    return display ? QVariant(QLatin1Char('#') + QString::number(id)) : QVariant(id);
}

QVariant progress(int traded, int target, bool display)
{
    // A target below 1 counts as 0 percent, which avoids dividing by zero. The casts keep the
    // fraction: 50 of 200 gives 25.0 and the text "25.0%", where an integer division would give 0.
    // The result is not capped, so 210 of 200 gives 105.0.
    const double p = target < 1 ? 0.0 : double(traded) / double(target) * 100;
    return display ? QVariant(QString::number(p, 'f', 1) + QLatin1Char('%')) : QVariant(p);
}

// The text for a direction character depends on the account's API type, so ud must not be null;
// displayOf and sortOf see to that.
QVariant direction(UserData *ud, char c, bool display)
{
    return code(c, Util::ParseDirection(ud->getApiType(), c), display);
}

// Callers pass sizeof of the record's field, which is the field's length only as long as the field
// is a char array and not a pointer.
QString securityKeyOf(const char *id, size_t size, char exchange)
{
    return Util::GetSecurityKey(Util::char2QStr(id, size), exchange);
}

// Gives the cell for one order column, as text or raw value. Neither r nor ud is checked here, so
// calls must come through displayOf or sortOf.
QVariant orderValue(int id, const IcebergOrderField *r, UserData *ud, bool display)
{
    // Built ahead of the switch because the name, price type and price digits cases all look the
    // security up by this key.
    const QString key = securityKeyOf(r->SecurityID, sizeof r->SecurityID, r->ExchangeID);
    switch (id) {
    case 13: return text(Util::fieldText(r->InsertTime), display);
    case 3: return text(ud->GetDisplaySecurityID(Util::fieldText(r->SecurityID), r->ExchangeID), display);
    case 4: return text(ud->vTranslate2SecurityName(key), display);
    case 5: return direction(ud, r->Direction, display);
    case 6:
        return text(Util::ParseExchangeOrderPriceType(ud->getApiType(), r->OrderPriceType, r->TimeCondition,
                                                      r->VolumeCondition, ud->vIsHKConnectSecurity(key)),
                    display);
    case 11: {
        // The raw value is the status number alone; the send state affects just the text.
        if (!display)
            return int(r->OrderStatus);
        // The order status is shown once it is nonzero, unless sending failed or the order was
        // rejected, in which case the send state wins. An order with status 0 and state
        // IcebergSendSent shows "本地已发送"; a rejected one shows the rejection text whatever its
        // status.
        if (r->OrderStatus != 0 && r->SendState != IcebergSendFailed && r->SendState != IcebergSendRejected)
            return Util::ParseOrderStatus(ud->getApiType(), r->OrderStatus);
        return icebergSendStateText(r->SendState);
    }
    // The number of decimals comes from the security, unlike the average price below, which uses
    // 3.
    case 7: return fixed(r->LimitPrice, ud->vTranslate2Digits(key), display);
    case 8: return integer(r->VolumeTotalOriginal, display);
    case 9: return integer(r->VolumeTraded, display);
    case 10:
        // With nothing traded there is no average, so the cell shows "-" and the raw value is 0.0,
        // and the division below is not reached with a zero volume.
        if (r->VolumeTraded < 1)
            return display ? QVariant(QStringLiteral("-")) : QVariant(0.0);
        // ReturnPrice is divided by the volume, so it is treated as a running total and not as a
        // price: a total of 2050 over 200 traded gives 10.25.
        return fixed(r->ReturnPrice / r->VolumeTraded, 3, display);
    case 12: return text(Util::fieldText(r->ErrorText), display);
    case 1: return taskNumber(r->MainTaskID, display);
    case 2: return taskNumber(r->SubTaskID, display);
    case 14: return text(Util::fieldText(r->OrderSysID), display);
    default: return none(display);
    }
}

// Follows the same contract as orderValue, but builds the security key just for the name column,
// the one case that needs it.
QVariant tradeValue(int id, const IcebergTradeField *r, UserData *ud, bool display)
{
    switch (id) {
    case 8: return text(Util::fieldText(r->TradeTime), display);
    case 3: return text(ud->GetDisplaySecurityID(Util::fieldText(r->SecurityID), r->ExchangeID), display);
    case 4:
        return text(ud->vTranslate2SecurityName(securityKeyOf(r->SecurityID, sizeof r->SecurityID, r->ExchangeID)),
                    display);
    case 5: return direction(ud, r->Direction, display);
    case 6: return fixed(r->Price, 3, display);
    case 7: return integer(r->Volume, display);
    case 1: return taskNumber(r->MainTaskID, display);
    case 2: return taskNumber(r->SubTaskID, display);
    case 9: return text(Util::fieldText(r->TradeID), display);
    case 10: return text(Util::fieldText(r->OrderSysID), display);
    default: return none(display);
    }
}

// Gives a main task cell from the record. The switch, parameter and operation columns have no
// record value and end in the default case.
QVariant mainTaskValue(int id, const IcebergMainTaskField *r, UserData *ud, bool display)
{
    switch (id) {
    case 1: return taskNumber(r->MainTaskID, display);
    case 2: return text(Util::fieldText(r->TaskName), display);
    case 3: return direction(ud, r->Direction, display);
    case 5: return code(r->State, icebergTaskStateText(r->State), display);
    case 6: return progress(r->TradeVolume, r->TotalVolume, display);
    case 7:
        // The text shows both numbers, such as "300/1000", while the raw value is the traded
        // volume alone. Comparing raw values thus ranks 300/1000 above 200/200; the progress
        // column is the one that compares by ratio.
        return display ? QVariant(QString::number(r->TradeVolume) + QLatin1Char('/') + QString::number(r->TotalVolume))
                       : QVariant(r->TradeVolume);
    case 8: return fixed(r->TradeAmount, 2, display);
    case 9: return text(Util::fieldText(r->CreateTime), display);
    default: return none(display);
    }
}

// Works like mainTaskValue with its own ids: the state is 7 here, not 5, and 5 is the direction.
QVariant subTaskValue(int id, const IcebergSubTaskField *r, UserData *ud, bool display)
{
    switch (id) {
    case 3: return text(ud->GetDisplaySecurityID(Util::fieldText(r->SecurityID), r->ExchangeID), display);
    // The record carries a ready SecurityKey, so none is put together from id and exchange as for
    // orders and trades.
    case 4: return text(ud->vTranslate2SecurityName(Util::fieldText(r->SecurityKey)), display);
    case 5: return direction(ud, r->Direction, display);
    case 7: return code(r->State, icebergTaskStateText(r->State), display);
    case 8: return progress(r->TradeVolume, r->TotalVolume, display);
    case 9:
        return display ? QVariant(QString::number(r->TradeVolume) + QLatin1Char('/') + QString::number(r->TotalVolume))
                       : QVariant(r->TradeVolume);
    case 10: return integer(r->CancelCount, display);
    case 11: return integer(r->RejectCount, display);
    case 1: return taskNumber(r->MainTaskID, display);
    case 2: return taskNumber(r->SubTaskID, display);
    case 13: return text(Util::fieldText(r->Remark), display);
    default: return none(display);
    }
}

// Looks up the row's record and asks the value function for display text. This check is what lets
// the value functions use r and ud without testing them; a row without a Record, or a null ud,
// gives an empty string.
template <class Record, class Value>
QString displayOf(const std::any &row, UserData *ud, int id, Value value)
{
    const Record *r = TableHeader::rowRecord<Record>(row);
    return r && ud ? value(id, r, ud, true).toString() : QString();
}

// The raw counterpart of displayOf: it passes false for display and keeps the QVariant's own type,
// so numbers compare as numbers. A missing record or account gives an invalid QVariant.
template <class Record, class Value>
QVariant sortOf(const std::any &row, UserData *ud, int id, Value value)
{
    const Record *r = TableHeader::rowRecord<Record>(row);
    return r && ud ? value(id, r, ud, false) : QVariant();
}

} // namespace

QString icebergTaskStateText(char state)
{
    switch (state) {
    case IcebergStateInitial: return QStringLiteral("初始状态");
    case IcebergStateRunning: return QStringLiteral("运行中");
    case IcebergStatePaused: return QStringLiteral("暂停");
    case IcebergStateStopped: return QStringLiteral("停止");
    case IcebergStateCompleted: return QStringLiteral("全部完成");
    default: return QString();
    }
}

// orderValue shows this text when there is no order status yet or when sending failed or was
// rejected.
QString icebergSendStateText(char state)
{
    switch (state) {
    case IcebergSendBuilt: return QStringLiteral("未发送");
    case IcebergSendSent: return QStringLiteral("本地已发送");
    case IcebergSendFailed: return QStringLiteral("本地发送失败");
    case IcebergSendRejected: return QStringLiteral("废单(柜台拒绝)");
    default: return QString();
    }
}

// Expands to a whole constructor, so its uses take no semicolon. TableId must be a string literal
// because QStringLiteral needs one at compile time, and the titles must be UTF-8 bytes for
// fromUtf8 to read them.
#define LAN_IB_COLUMNS(Class, TableId, Columns)                                                                \
    Class::Class() : TableHeader(QStringLiteral(TableId))                                                      \
    {                                                                                                          \
        for (const ColumnSpec &c : Columns)                                                                    \
            addColumn(c.id, QString::fromUtf8(c.title), c.width, c.alignment, c.shown);                       \
    }

// The proxies compare their table id with "THIcebergMainTask" and "THIcebergSubTask" before
// looking for columns, so a change to either string here has to be made there too.
LAN_IB_COLUMNS(MyTableHeaderIcebergOrder, "THIcebergOrder", kOrder)
LAN_IB_COLUMNS(MyTableHeaderIcebergTrade, "THIcebergTrade", kTrade)
LAN_IB_COLUMNS(TableHeaderIBMainTask, "THIcebergMainTask", kMainTask)
LAN_IB_COLUMNS(TableHeaderIBSubTask, "THIcebergSubTask", kSubTask)
LAN_IB_COLUMNS(TableHeaderIBSecurityList, "THIcebergSecurityList", kSecurityList)

QString MyTableHeaderIcebergOrder::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    return displayOf<IcebergOrderField>(row, ud, id, orderValue);
}
QVariant MyTableHeaderIcebergOrder::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    return sortOf<IcebergOrderField>(row, ud, id, orderValue);
}
// Gives values that belong to the row and not to a visible column: the OrderSysID for the display
// role and the OrderRef for the user role. Other roles, or a row without a record, give an invalid
// QVariant.
QVariant MyTableHeaderIcebergOrder::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const IcebergOrderField *r = rowRecord<IcebergOrderField>(row);
    if (!r)
        return QVariant();
    if (role == Qt::DisplayRole)
        return Util::fieldText(r->OrderSysID);
    return role == Qt::UserRole ? QVariant(r->OrderRef) : QVariant();
}

QString MyTableHeaderIcebergTrade::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    return displayOf<IcebergTradeField>(row, ud, id, tradeValue);
}
QVariant MyTableHeaderIcebergTrade::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    return sortOf<IcebergTradeField>(row, ud, id, tradeValue);
}
QVariant MyTableHeaderIcebergTrade::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const IcebergTradeField *r = rowRecord<IcebergTradeField>(row);
    if (!r)
        return QVariant();
    // The key joins the trade id with the order's system id; the user role gives the trade time
    // instead.
    if (role == Qt::DisplayRole)
        return Util::GetTradeKey(r->TradeID, r->OrderSysID);
    return role == Qt::UserRole ? QVariant(Util::fieldText(r->TradeTime)) : QVariant();
}

QString TableHeaderIBMainTask::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    return displayOf<IcebergMainTaskField>(row, ud, id, mainTaskValue);
}
QVariant TableHeaderIBMainTask::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    return sortOf<IcebergMainTaskField>(row, ud, id, mainTaskValue);
}
QVariant TableHeaderIBMainTask::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const IcebergMainTaskField *r = rowRecord<IcebergMainTaskField>(row);
    // Both roles give the plain number without the "#" of the visible column. The null test comes
    // first, so r is not read when the row holds no record.
    return r && (role == Qt::DisplayRole || role == Qt::UserRole) ? QVariant(r->MainTaskID) : QVariant();
}

QString TableHeaderIBSubTask::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    return displayOf<IcebergSubTaskField>(row, ud, id, subTaskValue);
}
QVariant TableHeaderIBSubTask::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    return sortOf<IcebergSubTaskField>(row, ud, id, subTaskValue);
}
QVariant TableHeaderIBSubTask::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const IcebergSubTaskField *r = rowRecord<IcebergSubTaskField>(row);
    if (!r)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::UserRole)
        return r->SubTaskID;
    // The extra role past Qt::UserRole leads from a sub task row to its main task, since the two
    // usual roles are taken by the sub task's own number.
    return role == Qt::UserRole + 1 ? QVariant(r->MainTaskID) : QVariant();
}

} // namespace LOZ_SC_Space
