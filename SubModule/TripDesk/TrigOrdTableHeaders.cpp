/*
 * Turns task, order and trade records into table cells. Each header class registers its columns in
 * its constructor and passes later queries to one cell function, which picks the field by column
 * id. That function serves two roles through its display flag: formatted text for the screen, or
 * the raw value for the user role. A column id therefore has to agree between the column table and
 * the switch, while the position in the table is free. Hidden values give a row an identity or
 * extra data independent of the visible columns.
 */
#include "TrigOrdTableHeaders.h"

#include "account/UserData.h"
#include "common/Util.h"

namespace LOZ_SC_Space {

using namespace MYHUBENGINEAPI;

namespace {

// Short names for the alignments, to keep the column tables below readable.
constexpr Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment C = Qt::AlignCenter;

// One entry of a static column table. The id is what the cell functions switch on.
struct Column
{
    int id;
    // UTF-8 bytes, converted with fromUtf8 when the column is added.
    const char *title;
    int width;
    Qt::Alignment align;
};

// N is deduced from the array, so the conversion is always given the field's real size. A plain
// char pointer does not compile here, which prevents a wrong length.
template <size_t N>
QString text(const char (&field)[N])
{
    return Util::char2QStr(field, N);
}

// Traded share of the target, in percent; 0 without a target.
double progress(const TrigOrdTaskField &t)
{
    // The cast comes before the division, since integer division would give 0 for every partial
    // fill: 300 of 400 yields 75.0. Testing for less than 1 also covers a negative target.
    return t.Volume < 1 ? 0.0 : double(t.TradeVolume) / t.Volume * 100.0;
}

// Unlike the order and trade versions, this accepts a null ud: the security name and the direction
// text are then empty, and all other columns still work. Unknown ids give an invalid QVariant.
QVariant taskCell(int id, const TrigOrdTaskField &t, UserData *ud, bool display)
{
    switch (id) {
    case 1: return display ? QVariant(QStringLiteral("#%1").arg(t.TaskID)) : QVariant(t.TaskID);
    case 2: return text(t.SecurityID);
    case 3: return ud ? ud->Translate2SecurityName(text(t.SecurityID), t.ExchangeID) : QString();
    case 4:
        return display ? QVariant(ud ? Util::ParseDirection(ud->getApiType(), t.Direction) : QString())
                       : QVariant(int(t.Direction));
    case 6:
        return display ? QVariant(MyTableHeaderTrigOrdTask::monitorStatusText(t.MonitorStatus))
                       : QVariant(int(t.MonitorStatus));
    case 7:
        return display ? QVariant(MyTableHeaderTrigOrdTask::execStatusText(t.ExecStatus))
                       : QVariant(int(t.ExecStatus));
    case 8:
        return display ? QVariant(QString::number(progress(t), 'f', 1) + QLatin1Char('%')) : QVariant(progress(t));
    // The raw value is the progress percentage and not one of the two counts, so 300/400 is
    // represented by 75.0, the same number that column 8 gives.
    case 9:
        return display ? QVariant(QStringLiteral("%1/%2").arg(t.TradeVolume).arg(t.Volume)) : QVariant(progress(t));
    case 10: return display ? QVariant(QString::number(t.TradeAmount, 'f', 2)) : QVariant(t.TradeAmount);
    case 11: return text(t.CreateTime);
    case 12: return text(t.TriggerTime);
    // These columns take nothing from the record, so their cells have no text.
    case 5:
    case 14:
    case 15: return display ? QVariant(QString()) : QVariant();
    default: return QVariant();
    }
}

// Picks between two state fields. With OrderStatus still 0 only the sending state is known, so
// that is shown. Once OrderStatus is set it wins, except when sending failed or the order was
// rejected, where the send text is kept. ud is dereferenced, so it must not be null.
QString orderStatusText(const MultiAlgoOrderField &o, UserData *ud)
{
    if (o.OrderStatus != 0) {
        if (o.SendStatus == MASS_SendFailed || o.SendStatus == MASS_Rejected)
            return MyTableHeaderTrigOrdOrder::sendStatusText(o.SendStatus);
        return Util::ParseOrderStatus(ud->getApiType(), o.OrderStatus);
    }
    return MyTableHeaderTrigOrdOrder::sendStatusText(o.SendStatus);
}

// Uses ud without checking it; both callers test it first and return an empty value when it is
// null.
QVariant orderCell(int id, const MultiAlgoOrderField &o, UserData *ud, bool display)
{
    const QString key = Util::GetSecurityKey(o.SecurityID, o.ExchangeID);
    switch (id) {
    case 13: return text(o.LocalTime);
    case 3: return ud->GetDisplaySecurityID(text(o.SecurityID), o.ExchangeID);
    case 4: return ud->vTranslate2SecurityName(key);
    case 5:
        return display ? QVariant(Util::ParseDirection(ud->getApiType(), o.Direction)) : QVariant(int(o.Direction));
    case 6:
        return Util::ParseExchangeOrderPriceType(ud->getApiType(), o.ExchPriceType, o.ExchCondition1,
                                                 o.ExchCondition2, ud->vIsHKConnectSecurity(key));
    // The raw value is OrderStatus alone, although the text may come from SendStatus. Two orders
    // with different texts can therefore share one raw value.
    case 11: return display ? QVariant(orderStatusText(o, ud)) : QVariant(int(o.OrderStatus));
    // The number of decimals follows the security, whereas the average price below and the trade
    // price use a fixed three.
    case 7:
        return display ? QVariant(QString::number(o.Price, 'f', ud->vTranslate2Digits(key))) : QVariant(o.Price);
    case 8: return display ? QVariant(QString::number(o.Volume)) : QVariant(o.Volume);
    case 9: return display ? QVariant(QString::number(o.TradeVolume)) : QVariant(o.TradeVolume);
    // The average is amount divided by volume, so an order without fills has to leave early to
    // avoid dividing by zero. It shows "-" and counts as 0.0. An amount of 5025 over 500 shows
    // 10.050.
    case 10:
        if (o.TradeVolume < 1)
            return display ? QVariant(QStringLiteral("-")) : QVariant(0.0);
        return display ? QVariant(QString::number(o.TradeAmount / o.TradeVolume, 'f', 3))
                       : QVariant(o.TradeAmount / o.TradeVolume);
    case 12: return text(o.StatusMsg);
    case 1: return display ? QVariant(QStringLiteral("#%1").arg(o.MainTaskID)) : QVariant(o.MainTaskID);
    case 14: return text(o.OrderSysID);
    default: return QVariant();
    }
}

// Same contract as orderCell: ud must not be null, and an unknown id gives an invalid QVariant.
QVariant tradeCell(int id, const MultiAlgoTradeField &t, UserData *ud, bool display)
{
    switch (id) {
    case 8: return text(t.TradeTime);
    case 3: return ud->GetDisplaySecurityID(text(t.SecurityID), t.ExchangeID);
    case 4: return ud->vTranslate2SecurityName(Util::GetSecurityKey(t.SecurityID, t.ExchangeID));
    case 5:
        return display ? QVariant(Util::ParseDirection(ud->getApiType(), t.Direction)) : QVariant(int(t.Direction));
    case 6: return display ? QVariant(QString::number(t.Price, 'f', 3)) : QVariant(t.Price);
    case 7: return display ? QVariant(QString::number(t.Volume)) : QVariant(t.Volume);
    case 1: return display ? QVariant(QStringLiteral("#%1").arg(t.MainTaskID)) : QVariant(t.MainTaskID);
    case 9: return text(t.TradeID);
    case 10: return text(t.OrderSysID);
    default: return QVariant();
    }
}

} // namespace

// ---------------------------------------------------------------- tasks

MyTableHeaderTrigOrdTask::MyTableHeaderTrigOrdTask() : TableHeader(QString::fromLatin1(TableID))
{
    // Columns are added in this order, while the ids tie each one to its case in taskCell. Ids
    // need not be contiguous: 13 is not used here.
    static const Column columns[] = {
        {1, "任务", 40, R},        {2, "证券代码", 60, R},  {3, "证券名称", 80, R},       {4, "买卖方向", 60, C},
        {5, "开关", 60, R},        {6, "触发状态", 85, R},  {7, "执行状态", 75, R},       {8, "完成进度", 75, R},
        {9, "成交/目标数量", 110, R}, {10, "成交金额", 100, R}, {11, "创建时间", 75, R}, {12, "触发时间", 75, R},
        {14, "参数", 75, R},       {15, "操作", 60, R}};
    for (const Column &c : columns)
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.align, true);
}

// The digits are the values of TrigOrdMonitorStatus, so a new state there needs a text here.
// Anything else, including the initial 0, gives an empty string.
QString MyTableHeaderTrigOrdTask::monitorStatusText(char status)
{
    switch (status) {
    case '1': return QStringLiteral("初始");
    case '2': return QStringLiteral("暂停");
    case '3': return QStringLiteral("等待监控时段");
    case '4': return QStringLiteral("监控中");
    case '5': return QStringLiteral("已触发");
    default: return QString();
    }
}

// The digits differ in meaning from those of monitorStatusText: '2' is running here but paused
// there, so the two status fields must not be swapped. A task without an engine main task has 0
// and shows nothing.
QString MyTableHeaderTrigOrdTask::execStatusText(char status)
{
    switch (status) {
    case '1': return QStringLiteral("初始");
    case '2': return QStringLiteral("运行中");
    case '3': return QStringLiteral("暂停");
    case '4': return QStringLiteral("终止");
    case '5': return QStringLiteral("全部完成");
    default: return QString();
    }
}

// A row that yields no record gives an empty string, so taskCell can take its record by reference.
QString MyTableHeaderTrigOrdTask::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    const TrigOrdTaskField *t = rowRecord<TrigOrdTaskField>(row);
    return t ? taskCell(id, *t, userData, true).toString() : QString();
}

QVariant MyTableHeaderTrigOrdTask::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    const TrigOrdTaskField *t = rowRecord<TrigOrdTaskField>(row);
    return t ? taskCell(id, *t, userData, false) : QVariant();
}

// Gives the task id for both roles, which identifies the row whatever columns are shown; other
// roles get an invalid value.
QVariant MyTableHeaderTrigOrdTask::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const TrigOrdTaskField *t = rowRecord<TrigOrdTaskField>(row);
    if (!t || (role != Qt::DisplayRole && role != Qt::UserRole))
        return QVariant();
    return t->TaskID;
}

// ---------------------------------------------------------------- orders

MyTableHeaderTrigOrdOrder::MyTableHeaderTrigOrdOrder() : TableHeader(QString::fromLatin1(TableID))
{
    // The ids are out of sequence because this array sets the display order and orderCell only
    // looks at the id.
    static const Column columns[] = {
        {13, "本地时间", 100, R}, {3, "证券代码", 100, L},  {4, "证券名称", 100, R},  {5, "买卖方向", 80, C},
        {6, "报单类型", 100, R},  {11, "委托状态", 100, R}, {7, "委托价格", 100, R},  {8, "委托数量", 100, R},
        {9, "成交数量", 100, R},  {10, "成交均价", 100, R}, {12, "详细信息", 150, R}, {1, "任务号", 60, R},
        {14, "委托订单号", 150, R}};
    for (const Column &c : columns)
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.align, true);
}

// Describes the local sending step, not the state of the order itself; orderStatusText decides
// which of the two the user sees.
QString MyTableHeaderTrigOrdOrder::sendStatusText(char status)
{
    switch (status) {
    case '0': return QStringLiteral("未发送");
    case 'A': return QStringLiteral("本地已发送");
    case 'B': return QStringLiteral("本地发送失败");
    case 'C': return QStringLiteral("废单(柜台拒绝)");
    default: return QString();
    }
}

QString MyTableHeaderTrigOrdOrder::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    const MultiAlgoOrderField *o = rowRecord<MultiAlgoOrderField>(row);
    return o && userData ? orderCell(id, *o, userData, true).toString() : QString();
}

QVariant MyTableHeaderTrigOrdOrder::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    const MultiAlgoOrderField *o = rowRecord<MultiAlgoOrderField>(row);
    return o && userData ? orderCell(id, *o, userData, false) : QVariant();
}

// The two roles carry different identifiers: the display role gives OrderSysID as text, the user
// role gives EngineOrderNo. Code reading a hidden value has to ask for the right one.
QVariant MyTableHeaderTrigOrdOrder::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const MultiAlgoOrderField *o = rowRecord<MultiAlgoOrderField>(row);
    if (!o)
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(o->OrderSysID);
    if (role == Qt::UserRole)
        return o->EngineOrderNo;
    return QVariant();
}

// ---------------------------------------------------------------- trades

MyTableHeaderTrigOrdTrade::MyTableHeaderTrigOrdTrade() : TableHeader(QString::fromLatin1(TableID))
{
    // These ids are matched in tradeCell and are unrelated to the order table's: 8 is the trade
    // time here but the order volume there.
    static const Column columns[] = {{8, "成交时间", 100, R}, {3, "证券代码", 100, L}, {4, "证券名称", 100, R},
                                     {5, "买卖方向", 80, C},  {6, "成交价格", 100, R}, {7, "成交数量", 100, R},
                                     {1, "母任务号", 60, R},  {9, "成交编号", 120, R}, {10, "委托订单号", 150, R}};
    for (const Column &c : columns)
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.align, true);
}

QString MyTableHeaderTrigOrdTrade::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    const MultiAlgoTradeField *t = rowRecord<MultiAlgoTradeField>(row);
    return t && userData ? tradeCell(id, *t, userData, true).toString() : QString();
}

QVariant MyTableHeaderTrigOrdTrade::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    const MultiAlgoTradeField *t = rowRecord<MultiAlgoTradeField>(row);
    return t && userData ? tradeCell(id, *t, userData, false) : QVariant();
}

// The display role gives a key made from TradeID and OrderSysID together, and the user role gives
// the trade time.
QVariant MyTableHeaderTrigOrdTrade::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const MultiAlgoTradeField *t = rowRecord<MultiAlgoTradeField>(row);
    if (!t)
        return QVariant();
    if (role == Qt::DisplayRole)
        return Util::GetTradeKey(t->TradeID, t->OrderSysID);
    if (role == Qt::UserRole)
        return text(t->TradeTime);
    return QVariant();
}

} // namespace LOZ_SC_Space
