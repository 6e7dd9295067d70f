/*
 * Turns the engine's task, order and trade records into the cells of the grid tables. Each
 * constructor registers columns under an id, and that id, not the position, selects the case in
 * the getters. The display getter builds the text of a cell, while the user role getter gives the
 * raw number behind it or falls back to the same text. The hidden getter ignores the column and
 * the account and returns values that identify or date the row. Rows arrive as std::any and are
 * unpacked with rowRecord; a null record gives an empty result everywhere, and the two column
 * getters ask for an account as well.
 */
#include "GridTableHeaders.h"

#include "GridTextFields.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"

#include "LatticeEngineOrdApi.h"

#include <QDebug>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// N is deduced from the array, so the field's full width goes along as the limit and cannot get
// out of step with the record. It binds to an array only, not to a char pointer.
template <size_t N>
QString localText(const char (&f)[N])
{
    return Util::char2QStr(f, N);
}

// Only a positive number needs help, since QString::number writes the minus itself: 300 gives
// "+300", -200 gives "-200" and 0 stays "0".
QString signedText(int v)
{
    return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v);
}

// The state is a digit character, so '2' and not the number 2 means running. A character outside
// '1' to '4', including NUL, leaves the cell blank.
QString taskStateText(char s)
{
    switch (s) {
    case '1': return QStringLiteral("等待定时");
    case '2': return QStringLiteral("运行中");
    case '3': return QStringLiteral("暂停");
    case '4': return QStringLiteral("停止");
    default: return QString();
    }
}

// The number of decimals comes from the security: with 3 digits 1.5 is shown as 1.500. The account
// is dereferenced here, so callers check it first.
QString price(double v, UserData *ud, const QString &key)
{
    return QString::number(v, 'f', ud->vTranslate2Digits(key));
}

} // namespace

// ---------------------------------------------------------------- tasks

TableHeaderGridOrdTask::TableHeaderGridOrdTask() : TableHeader(TableHeaderId_GridOrdTask, nullptr)
{
    // The first argument is the id the getters switch on. Ids and order differ: id 10 is added
    // sixth, before 9 and 8. Columns can be moved here freely, but a changed id must change in
    // both getters, and id 5 also in MySFProxyModelGO::processListCols, which looks for the task
    // state under it.
    addColumn(1, tr("策略号"), 50, kRight, true);
    addColumn(2, tr("证券代码"), 75, kRight, true);
    addColumn(3, tr("名称"), 75, kRight, true);
    addColumn(4, tr("触发方式"), 70, kRight, true);
    addColumn(5, tr("任务状态"), 75, kRight, true);
    addColumn(10, tr("实时基准价"), 75, kRight, true);
    addColumn(9, tr("今买卖笔数"), 80, kRight, true);
    addColumn(8, tr("总买卖笔数"), 80, kRight, true);
    addColumn(12, tr("净买委托"), 75, kRight, true);
    addColumn(13, tr("净买成交"), 75, kRight, true);
    addColumn(14, tr("委托成交差"), 75, kRight, true);
    addColumn(15, tr("最新价"), 75, kRight, true);
}

TableHeaderGridOrdTask::~TableHeaderGridOrdTask()
{
    qDebug() << "~TableHeaderGridOrdTask()";
}

QString TableHeaderGridOrdTask::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    const GridOrdTaskField *t = rowRecord<GridOrdTaskField>(row);
    if (!t || !ud)
        return QString();
    const QString key = gridtext::read(t->SecurityKey);
    // Net figures are bought minus sold. With 1000 and 400 ordered and 500 and 400 traded, the
    // nets are 600 and 100, and column 14 shows the 500 still open as "+500".
    const int netOrder = t->TotalBuyOrderVolume - t->TotalSellOrderVolume;
    const int netTrade = t->TotalBuyTradeVolume - t->TotalSellTradeVolume;
    switch (id) {
    case 1: return QStringLiteral("#%1").arg(t->TaskID);
    case 2: return ud->GetDisplaySecurityID(localText(t->SecurityID), t->ExchangeID);
    case 3: return ud->vTranslate2SecurityName(key);
    // A trigger type other than 0 or 1 leaves the cell blank instead of showing a wrong name.
    case 4: return t->TriggerType == 0 ? QStringLiteral("到价触发") : t->TriggerType == 1 ? QStringLiteral("预先挂单") : QString();
    case 5: return taskStateText(t->Status);
    case 10: return price(t->RealTimeBasePrice, ud, key);
    case 9: return QStringLiteral("%1/%2").arg(t->TodayBuyTimes).arg(t->TodaySellTimes);
    case 8: return QStringLiteral("%1/%2").arg(t->TotalBuyTimes).arg(t->TotalSellTimes);
    case 12: return signedText(netOrder);
    case 13: return signedText(netTrade);
    case 14: return signedText(netOrder - netTrade);
    // A price within a millionth of zero is shown as "-", so a task without a last price does not
    // seem to trade at 0.00.
    case 15: return std::fabs(t->LastPrice) < 0.000001 ? QStringLiteral("-") : price(t->LastPrice, ud, key);
    default: return QString();
    }
}

// Gives numbers where the display text would compare wrongly: as text "#10" comes before "#9", as
// task ids 9 comes first.
QVariant TableHeaderGridOrdTask::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    const GridOrdTaskField *t = rowRecord<GridOrdTaskField>(row);
    if (!t || !ud)
        return QVariant();
    const int netOrder = t->TotalBuyOrderVolume - t->TotalSellOrderVolume;
    const int netTrade = t->TotalBuyTradeVolume - t->TotalSellTradeVolume;
    switch (id) {
    case 1: return t->TaskID;
    case 2:
    // Code and name have no number behind them, so both roles share one text.
    case 3: return getColumnValueDisplayRole(id, row, ud);
    case 4: return t->TriggerType;
    // The cast through uchar keeps the code from being negative, and uint makes the variant hold a
    // number: '2' becomes 50. MySFProxyModelGO::filterAcceptsRow compares this value with the
    // characters '1' to '4', so it must stay a character code.
    case 5: return uint(uchar(t->Status));
    case 10: return t->RealTimeBasePrice;
    // The cell shows two counts, but one number has to stand for it: 3/2 counts as 5.
    case 9: return int(t->TodayBuyTimes) + int(t->TodaySellTimes);
    case 8: return int(t->TotalBuyTimes) + int(t->TotalSellTimes);
    case 12: return netOrder;
    case 13: return netTrade;
    case 14: return netOrder - netTrade;
    case 15: return t->LastPrice < 0.000001 ? QVariant(0) : QVariant(t->LastPrice);
    default: return QVariant();
    }
}

// Both roles give the task id, which leads from a table row back to its task. Other roles get an
// invalid variant.
QVariant TableHeaderGridOrdTask::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const GridOrdTaskField *t = rowRecord<GridOrdTaskField>(row);
    if (!t || (role != Qt::DisplayRole && role != Qt::UserRole))
        return QVariant();
    return t->TaskID;
}

// ---------------------------------------------------------------- orders

GridOrdOrderTableHeader::GridOrdOrderTableHeader(const QString &name) : TableHeader(name, nullptr)
{
    // Stock and credit orders share this column set, and only the name passed to the base differs.
    // As with the tasks, the ids do not follow the order: the send time has id 12 but is added
    // second.
    addColumn(1, QStringLiteral("策略号"), 60, kRight, true);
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

// Merges what this program knows of the send with what the account reports. An order with local
// state 'A' and order status 0 reads 本地已发送; as soon as a status is set, Util::ParseOrderStatus
// names it. An unknown local state with status 0 gives an empty cell.
QString GridOrdOrderTableHeader::orderStateText(int apiType, char orderStatus, char localStatus)
{
    QString send;
    switch (localStatus) {
    case '0': send = QStringLiteral("未发送"); break;
    case 'A': send = QStringLiteral("本地已发送"); break;
    case 'B': send = QStringLiteral("本地发送失败"); break;
    case 'C': send = QStringLiteral("废单(柜台拒绝)"); break;
    default: break;
    }
    // 'B' and 'C' win over a status that is set: ServiceGridOrder::slot_RspOrderInsert writes 'C'
    // together with status '6', and the cell still names the refusal by the counter.
    if (orderStatus == 0 || localStatus == 'B' || localStatus == 'C')
        return send;
    return Util::ParseOrderStatus(ApiType(apiType), orderStatus);
}

QString GridOrdOrderTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    const GridOrdOrderField *o = rowRecord<GridOrdOrderField>(row);
    if (!o || !ud)
        return QString();
    const QString code = gridtext::read(o->SecurityID);
    // The security key is built from code and exchange, because the lookups of name, digits and
    // Hong Kong Connect below go by key and not by code.
    const QString key = Util::GetSecurityKey(code, o->ExchangeID);
    const ApiType kind = ud->getApiType();
    switch (id) {
    case 1: return QStringLiteral("#%1").arg(o->TaskID);
    case 12: return gridtext::read(o->InsertTime);
    case 2: return ud->GetDisplaySecurityID(code, o->ExchangeID);
    case 3: return ud->vTranslate2SecurityName(key);
    case 4: return Util::ParseDirection(kind, o->Direction);
    case 5:
        // The order type shown depends on price type, time condition and volume condition
        // together, and on whether the security belongs to Hong Kong Connect.
        return Util::ParseExchangeOrderPriceType(kind, o->OrderPriceType, o->TimeCondition, o->VolumeCondition,
                                                 ud->vIsHKConnectSecurity(key));
    case 10: return orderStateText(kind, o->OrderStatus, o->LocalStatus);
    case 6: return price(o->LimitPrice, ud, key);
    case 7: return QString::number(o->Volume);
    case 8: return QString::number(o->VolumeTraded);
    // The average is turnover over traded volume, so 2000 over 100 gives 20.000. The test avoids a
    // division by zero and shows "-" while nothing has traded.
    case 9: return o->VolumeTraded < 1 ? QStringLiteral("-") : QString::number(o->Turnover / o->VolumeTraded, 'f', 3);
    case 11: return localText(o->StatusMsg);
    case 13: return localText(o->OrderSysID);
    default: return QString();
    }
}

QVariant GridOrdOrderTableHeader::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    const GridOrdOrderField *o = rowRecord<GridOrdOrderField>(row);
    if (!o || !ud)
        return QVariant();
    switch (id) {
    case 1: return o->TaskID;
    case 4: return uint(uchar(o->Direction));
    case 10: return uint(uchar(o->OrderStatus));
    case 6: return o->LimitPrice;
    case 7: return o->Volume;
    // A negative volume is raised to 0 before the cast, as -1 would turn into 4294967295.
    case 8: return uint(std::max(0, o->VolumeTraded));
    // An order without a trade counts as 0.0 here, where the display shows "-", so the column
    // stays numeric.
    case 9: return o->VolumeTraded < 1 ? 0.0 : o->Turnover / o->VolumeTraded;
    // The remaining columns, such as time, code, name and message, are text in both roles.
    default: return getColumnValueDisplayRole(id, row, ud);
    }
}

// The display role gives the order number of the account and the user role the engine's own
// LocalOrderNo. Neither depends on which columns are shown.
QVariant GridOrdOrderTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const GridOrdOrderField *o = rowRecord<GridOrdOrderField>(row);
    if (!o)
        return QVariant();
    if (role == Qt::DisplayRole)
        return localText(o->OrderSysID);
    if (role == Qt::UserRole)
        return o->LocalOrderNo;
    return QVariant();
}

StockGridOrdOrderTableHeader::StockGridOrdOrderTableHeader() : GridOrdOrderTableHeader(TableHeaderId_GridOrdStockOrder) {}
CreditGridOrdOrderTableHeader::CreditGridOrdOrderTableHeader()
    : GridOrdOrderTableHeader(TableHeaderId_GridOrdCreditOrder)
{
}

// ---------------------------------------------------------------- trades

GridOrdTradeTableHeader::GridOrdTradeTableHeader(const QString &name) : TableHeader(name, nullptr)
{
    // Shared by the stock and credit trade tables. The trade time has id 7 but is added second, so
    // go by the id when matching a column with its case.
    addColumn(1, QStringLiteral("策略号"), 60, kRight, true);
    addColumn(7, QStringLiteral("成交时间"), 100, kRight, true);
    addColumn(2, QStringLiteral("证券代码"), 100, kLeft, true);
    addColumn(3, QStringLiteral("证券名称"), 100, kRight, true);
    addColumn(4, QStringLiteral("买卖方向"), 80, kCentre, true);
    addColumn(5, QStringLiteral("成交价格"), 100, kRight, true);
    addColumn(6, QStringLiteral("成交数量"), 100, kRight, true);
    addColumn(8, QStringLiteral("成交编号"), 120, kRight, true);
    addColumn(9, QStringLiteral("委托订单号"), 150, kRight, true);
}

QString GridOrdTradeTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *ud)
{
    const GridOrdTradeField *t = rowRecord<GridOrdTradeField>(row);
    if (!t || !ud)
        return QString();
    const QString code = gridtext::read(t->SecurityID);
    switch (id) {
    case 1: return QStringLiteral("#%1").arg(t->TaskID);
    case 7: return gridtext::read(t->TradeTime);
    case 2: return ud->GetDisplaySecurityID(code, t->ExchangeID);
    case 3: return ud->vTranslate2SecurityName(Util::GetSecurityKey(code, t->ExchangeID));
    case 4: return Util::ParseDirection(ud->getApiType(), t->Direction);
    // Trade prices always get three decimals, whereas an order's limit price follows the digits of
    // the security.
    case 5: return QString::number(t->TradePrice, 'f', 3);
    case 6: return QString::number(t->TradeVolume);
    case 8: return localText(t->TradeID);
    case 9: return localText(t->OrderSysID);
    default: return QString();
    }
}

QVariant GridOrdTradeTableHeader::getColumnValueUserRole(int id, std::any row, UserData *ud)
{
    const GridOrdTradeField *t = rowRecord<GridOrdTradeField>(row);
    if (!t || !ud)
        return QVariant();
    switch (id) {
    case 1: return t->TaskID;
    case 4: return uint(uchar(t->Direction));
    case 5: return t->TradePrice;
    case 6: return t->TradeVolume;
    // Time, code, name and the two numbers of trade and order have no numeric form here and use
    // the display text.
    default: return getColumnValueDisplayRole(id, row, ud);
    }
}

// The display role joins trade number and order number into the trade's key, and the user role
// gives the trade time.
QVariant GridOrdTradeTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const GridOrdTradeField *t = rowRecord<GridOrdTradeField>(row);
    if (!t)
        return QVariant();
    if (role == Qt::DisplayRole)
        return Util::GetTradeKey(t->TradeID, t->OrderSysID);
    if (role == Qt::UserRole)
        return gridtext::read(t->TradeTime);
    return QVariant();
}

StockGridOrdTradeTableHeader::StockGridOrdTradeTableHeader() : GridOrdTradeTableHeader(TableHeaderId_GridOrdStockTrade) {}
CreditGridOrdTradeTableHeader::CreditGridOrdTradeTableHeader()
    : GridOrdTradeTableHeader(TableHeaderId_GridOrdCreditTrade)
{
}

} // namespace LOZ_SC_Space
