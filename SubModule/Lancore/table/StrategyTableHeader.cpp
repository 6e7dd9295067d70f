/*
 * Defines the columns of the strategy, compound-condition and task tables and computes the value
 * of each cell. A ColumnSpec list gives the ids and layout of a table, and a matching function
 * switches on the same ids to read one record. Its display flag chooses between the text to show
 * and a raw value for sorting and filtering, so both come from one place. The order and trade
 * tables also have a key function that picks an identifying value by role. Makers for all the
 * headers are registered during static initialisation, and the stock and credit variants share
 * their lists and functions.
 */
#include "table/StrategyTableHeader.h"

#include "account/StrategyRecords.h"
#include "account/UserData.h"
#include "common/StrategyTextTable.h"
#include "common/TableHeaderIds.h"
#include "shell/TableColumnRegistry.h"
#include "table/TableCellValue.h"

#include "ComboEngineApi.h"
#include "MyStrategyBaseApi.h"

namespace LOZ_SC_Space {

using namespace cell;
using MYCOMBOENGINEAPI::CompCondOrderField;
using MYCOMBOENGINEAPI::CompCondTradeField;
using MYSTRATEGYBASEAPI::MyStrategyField;

namespace {

// The first number is the column id that stgyOrder() switches on, and the listing order is
// separate from it: id 12 stands third. Moving an entry is harmless to the values, but changing an
// id makes the column show another field.
const ColumnSpec kStgyOrder[] = {
    {0, "算法", 60, kRight, true},        {1, "策略号", 60, kRight, true},      {12, "本地发送", 100, kRight, true},
    {2, "证券代码", 100, kLeft, true},    {3, "证券名称", 100, kRight, true},   {4, "买卖方向", 80, kCentre, true},
    {5, "报单类型", 150, kRight, true},   {10, "委托状态", 100, kRight, true},  {6, "委托价格", 100, kRight, true},
    {7, "委托数量", 100, kRight, true},   {8, "成交数量", 100, kRight, true},   {9, "成交均价", 100, kRight, true},
    {11, "详细信息", 180, kRight, true},  {13, "请求号", 100, kRight, true},    {14, "原请求号", 100, kRight, true},
    {15, "委托订单号", 160, kRight, true},
};

// Ids are local to one table: 5 is the price here but the order type in kStgyOrder. They must
// match the cases of stgyTrade().
const ColumnSpec kStgyTrade[] = {
    {0, "算法", 60, kRight, true},       {1, "策略号", 60, kRight, true},     {7, "成交时间", 100, kRight, true},
    {2, "证券代码", 100, kLeft, true},   {3, "证券名称", 100, kRight, true},  {4, "买卖方向", 80, kCentre, true},
    {5, "成交价格", 100, kRight, true},  {6, "成交数量", 100, kRight, true},  {8, "成交编号", 120, kRight, true},
    {9, "委托订单号", 160, kRight, true},
};

// Close to kStgyOrder, but without ids 0 and 14, and the order number is id 13 here, not 15. The
// ids belong to compCondOrder().
const ColumnSpec kCompCondOrder[] = {
    {1, "任务号", 60, kRight, true},      {12, "本地发送", 100, kRight, true},  {2, "证券代码", 100, kLeft, true},
    {3, "证券名称", 100, kRight, true},   {4, "买卖方向", 80, kCentre, true},   {5, "报单类型", 100, kRight, true},
    {10, "委托状态", 100, kRight, true},  {6, "委托价格", 100, kRight, true},   {7, "委托数量", 100, kRight, true},
    {8, "成交数量", 100, kRight, true},   {9, "成交均价", 100, kRight, true},   {11, "详细信息", 150, kRight, true},
    {13, "委托订单号", 150, kRight, true},
};

// Read by compCondTrade(). It has no id 0, and id 1 is the task number, shown with a leading "#".
const ColumnSpec kCompCondTrade[] = {
    {1, "任务号", 60, kRight, true},     {7, "成交时间", 100, kRight, true},  {2, "证券代码", 100, kLeft, true},
    {3, "证券名称", 100, kRight, true},  {4, "买卖方向", 80, kCentre, true},  {5, "成交价格", 100, kRight, true},
    {6, "成交数量", 100, kRight, true},  {8, "成交编号", 120, kRight, true},  {9, "委托订单号", 150, kRight, true},
};

// Read by strategyTask(). Id 13 is the one column here that starts hidden.
const ColumnSpec kStrategyTask[] = {
    {0, "策略号", 60, kLeft, true},       {1, "算法", 60, kCentre, true},       {2, "证券代码", 100, kLeft, true},
    {3, "证券名称", 120, kLeft, true},    {4, "买卖方向", 80, kCentre, true},   {5, "执行状态", 100, kCentre, true},
    {6, "总任务量", 100, kRight, true},   {7, "成交数量", 100, kRight, true},   {8, "剩余数量", 100, kRight, true},
    {9, "完成比例", 100, kRight, true},   {10, "成交均价", 100, kRight, true},  {11, "当前轮次", 100, kRight, true},
    {12, "行情时间戳", 100, kRight, true}, {13, "详细信息", 150, kRight, false},
};

// The constant exists to run this lambda when the statics are initialised; its value carries no
// information. The column lists stand above it in the same source, so they are ready by then. Each
// maker returns a new header on every call.
[[maybe_unused]] const bool kStrategyTableHeaderRegistered = [] {
    TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_StrategyExecution,
                                                    [] { return new StrategyTaskTableHeader(); });
    // The strategy and compound-condition panes build their own copies.
    TableColumnRegistry::registerTableHeaderMaker(TableHeaderId_StrategyStockOrder,
                                                  [] { return new StockStgyOrderTableHeader(); });
    TableColumnRegistry::registerTableHeaderMaker(TableHeaderId_StrategyCreditOrder,
                                                  [] { return new CreditStgyOrderTableHeader(); });
    TableColumnRegistry::registerTableHeaderMaker(TableHeaderId_StrategyStockTrade,
                                                  [] { return new StockStgyTradeTableHeader(); });
    TableColumnRegistry::registerTableHeaderMaker(TableHeaderId_StrategyCreditTrade,
                                                  [] { return new CreditStgyTradeTableHeader(); });
    TableColumnRegistry::registerTableHeaderMaker(TableHeaderId_CompCondStockOrder,
                                                  [] { return new StockCompCondOrderTableHeader(); });
    TableColumnRegistry::registerTableHeaderMaker(TableHeaderId_CompCondCreditOrder,
                                                  [] { return new CreditCompCondOrderTableHeader(); });
    TableColumnRegistry::registerTableHeaderMaker(TableHeaderId_CompCondStockTrade,
                                                  [] { return new StockCompCondTradeTableHeader(); });
    TableColumnRegistry::registerTableHeaderMaker(TableHeaderId_CompCondCreditTrade,
                                                  [] { return new CreditCompCondTradeTableHeader(); });
    return true;
}();

// The columns every order and trade table shows alike: the security, its
// name, the direction and, for orders, the order type.
QVariant securityCell(int id, UserData *ud, const char *securityID, char exchange, char direction, bool display)
{
    // Callers must pass a non-null account, since it is dereferenced unchecked; they return early
    // or blank the cell without one. Ids 2 and 3 give the same value for display and for sorting.
    switch (id) {
    case 2: return QVariant(ud->GetDisplaySecurityID(Util::char2QStr(securityID), exchange));
    case 3: return QVariant(ud->vTranslate2SecurityName(Util::GetSecurityKey(securityID, exchange)));
    // Both the raw direction and its text are handed over, so that the display flag can choose
    // between them.
    case 4: return code(direction, Util::ParseDirection(ud->getApiType(), direction), display);
    default: return QVariant();
    }
}

QVariant orderType(UserData *ud, char priceType, char timeCondition, char volumeCondition)
{
    // The type follows from all three fields together, not from the price type alone. There is no
    // display flag, so these columns sort and filter by the shown text.
    return QVariant(
        Util::ParseExchangeOrderPriceType(ud->getApiType(), priceType, timeCondition, volumeCondition, false));
}

// Traded amount over traded volume; "-" and 0 before the first trade.
QVariant averagePrice(double amount, int volume, bool display)
{
    // This also keeps the division below from running with a zero volume.
    if (volume < 1)
        return display ? QVariant(QStringLiteral("-")) : QVariant(0);
    // The amount is a double, so the division keeps its fraction: 1050.0 over 100 gives 10.5,
    // passed on with 3 digits.
    return fixed(amount / volume, 3, display);
}

QVariant taskNumber(int taskID, bool display)
{
    // Task 12 shows as "#12" but sorts as the number 12, so that "#9" comes before it.
    return display ? QVariant(QLatin1Char('#') + QString::number(taskID)) : QVariant(taskID);
}

int priceDigits(UserData *ud, const char *securityID, char exchange)
{
    // The fallback of 3 digits matters to stgyOrder(), which formats the limit price before it has
    // checked for an account.
    return ud ? ud->vTranslate2Digits(Util::GetSecurityKey(securityID, exchange)) : 3;
}

// ---------------------------------------------------------------- TWAP and POV orders and trades

QVariant stgyOrder(int id, const StrategyOrderField *r, UserData *ud, bool display)
{
    // Two switches split the columns by what they need. This one reads the record alone, so these
    // cells stay filled when there is no account.
    switch (id) {
    case 0:
        // The display branch casts the stored number to the enum for its text; sorting keeps the
        // number.
        return display ? QVariant(Util::ParseStrategyType(StrategyType(r->StrategyType))) : QVariant(r->StrategyType);
    case 1: return integer(r->StrategyID, display);
    case 12: return localShownUtf8Sorted(r->LocalSendTime, display);
    case 6: return fixed(r->LimitPrice, priceDigits(ud, r->SecurityID, r->ExchangeID), display);
    case 7: return integer(r->VolumeTotalOriginal, display);
    case 8: return integer(r->VolumeTraded, display);
    case 9: return averagePrice(r->TradeAmount, r->VolumeTraded, display);
    case 11: return local(r->StatusMsg, display);
    case 13: return integer(r->RequestID, display);
    // A non-zero IInfo wins, otherwise the order's own request number stands in: IInfo 0 with
    // RequestID 57 gives 57, IInfo 41 gives 41.
    case 14: return integer(r->IInfo != 0 ? r->IInfo : r->RequestID, display);
    case 15: return localShownUtf8Sorted(r->OrderSysID, display);
    // Ids not answered yet go on to the second switch. Without an account they come out blank,
    // except that the raw direction is still returned for sorting and filtering.
    default: break;
    }
    // The columns below need the account.
    if (!ud)
        return id == 4 && !display ? QVariant(int(r->Direction)) : none(display);
    switch (id) {
    case 2:
    case 3:
    case 4: return securityCell(id, ud, r->SecurityID, r->ExchangeID, r->Direction, display);
    case 5: return orderType(ud, r->OrderPriceType, r->TimeCondition, r->VolumeCondition);
    // The shown text follows LocalState: 1 selects the order status, anything else the local
    // state. The sort value looks at OrderStatus first: '5' gives 53 whatever the local state is.
    // With OrderStatus 0, LocalState 3 gives 55, the code of '7', and other local states give 0.
    case 10:
        if (display)
            return r->LocalState == 1 ? Util::ParseOrderStatus(ud->getApiType(), r->OrderStatus)
                                      : Util::ParseLocalOrderStatus(r->LocalState);
        // A counter rejection sorts and filters as an exchange rejection.
        return r->OrderStatus != 0 ? int(r->OrderStatus) : r->LocalState == 3 ? int('7') : 0;
    default: return none(display);
    }
}

QVariant stgyOrderKey(const StrategyOrderField &r, int role)
{
    // The display role yields the order number as text, while any other role yields the local
    // order id. Code that looks rows up by key has to ask with the role whose value it holds.
    return role == Qt::DisplayRole ? utf8(r.OrderSysID, true) : QVariant(r.LocalOrderID);
}

QVariant stgyTrade(int id, const StrategyTradeField *r, UserData *ud, bool display)
{
    // Every column is blank without an account, unlike in stgyOrder(), so the cases below may use
    // it unchecked.
    if (!ud)
        return none(display);
    switch (id) {
    case 0:
        return display ? QVariant(Util::ParseStrategyType(StrategyType(r->StrategyType))) : QVariant(r->StrategyType);
    case 1: return integer(r->StrategyID, display);
    case 7: return localShownUtf8Sorted(r->TradeTime, display);
    case 2:
    case 3:
    case 4: return securityCell(id, ud, r->SecurityID, r->ExchangeID, r->Direction, display);
    // Trade prices are passed with 3 digits for every security; the limit price of an order asks
    // priceDigits() instead.
    case 5: return fixed(r->Price, 3, display);
    case 6: return integer(r->Volume, display);
    case 8: return localShownUtf8Sorted(r->TradeID, display);
    case 9: return localShownUtf8Sorted(r->OrderSysID, display);
    default: return none(display);
    }
}

QVariant stgyTradeKey(const StrategyTradeField &r, int role)
{
    // There is no key for the display role, so an invalid QVariant is returned; other roles get
    // the trade time.
    return role == Qt::DisplayRole ? QVariant() : utf8(r.TradeTime, true);
}

// ---------------------------------------------------------------- compound-condition orders and trades

QString sendStateText(char state)
{
    // Serves the orders whose status cell shows how sending went and not the order status.
    return Util::Str2QStr(TableHeader::ParseCompCondSendState(state));
}

QVariant compCondOrder(int id, const CompCondOrderField *r, UserData *ud, bool display)
{
    // This check comes before every column, so even those that need only the record are blank
    // without an account.
    if (!ud)
        return none(display);
    switch (id) {
    case 1: return taskNumber(r->MainTaskID, display);
    case 12: return localShownUtf8Sorted(r->LocalSendTime, display);
    case 2:
    case 3:
    case 4: return securityCell(id, ud, r->SecurityID, r->ExchangeID, r->Direction, display);
    case 5: return orderType(ud, r->OrderPriceType, r->TimeCondition, r->VolumeCondition);
    // Sorting uses OrderStatus alone, while the text may come from the send state. An order with
    // status '0' and send state 'C' shows the send state's text but sorts as 48. The test against
    // 0 below means the null character, an unset status, not the digit '0'.
    case 10:
        if (!display)
            return int(r->OrderStatus);
        // A local failure or a counter rejection outranks the status.
        if (r->OrderStatus == 0 || r->LocalSendState == 'B' || r->LocalSendState == 'C')
            return sendStateText(r->LocalSendState);
        // Reached only with a status set and a send state other than 'B' and 'C'.
        return Util::ParseOrderStatus(ud->getApiType(), r->OrderStatus);
    case 6: return fixed(r->LimitPrice, priceDigits(ud, r->SecurityID, r->ExchangeID), display);
    case 7: return integer(r->VolumeTotalOriginal, display);
    case 8: return integer(r->VolumeTraded, display);
    // Turnover plays the part here that TradeAmount plays in stgyOrder().
    case 9: return averagePrice(r->Turnover, r->VolumeTraded, display);
    case 11: return local(r->StatusMsg, display);
    case 13: return localShownUtf8Sorted(r->OrderSysID, display);
    default: return none(display);
    }
}

QVariant compCondOrderKey(const CompCondOrderField &r, int role)
{
    // Roles other than display are keyed by IInfo here, where stgyOrderKey() uses LocalOrderID.
    return role == Qt::DisplayRole ? utf8(r.OrderSysID, true) : QVariant(r.IInfo);
}

QVariant compCondTrade(int id, const CompCondTradeField *r, UserData *ud, bool display)
{
    // As in stgyTrade(), the early return lets securityCell() rely on a non-null account.
    if (!ud)
        return none(display);
    switch (id) {
    case 1: return taskNumber(r->MainTaskID, display);
    case 7: return localShownUtf8Sorted(r->TradeTime, display);
    case 2:
    case 3:
    case 4: return securityCell(id, ud, r->SecurityID, r->ExchangeID, r->Direction, display);
    case 5: return fixed(r->Price, 3, display);
    case 6: return integer(r->Volume, display);
    case 8: return localShownUtf8Sorted(r->TradeID, display);
    case 9: return localShownUtf8Sorted(r->OrderSysID, display);
    default: return none(display);
    }
}

QVariant compCondTradeKey(const CompCondTradeField &r, int role)
{
    // The display key joins the trade number with the order number, so it depends on both; other
    // roles get the trade time, as in stgyTradeKey().
    return role == Qt::DisplayRole ? QVariant(Util::GetTradeKey(r.TradeID, r.OrderSysID)) : utf8(r.TradeTime, true);
}

// ---------------------------------------------------------------- TWAP and POV tasks

// The strategy text table's key of a task status; 0 for none.
int statusTextKey(int status)
{
    // The keys don't follow the status order (-5 gives 25, -4 gives 24, -3 gives 26), so a formula
    // can't replace the cases. A new status needs its own case, or its cell stays empty.
    switch (status) {
    case -5: return 25;
    case -4: return 24;
    case -3: return 26;
    case -2: return 27;
    case -1: return 28;
    case 0: return 20;
    case 1: return 21;
    default: return 0;
    }
}

QVariant strategyTask(int id, const MyStrategyField *r, UserData *ud, bool display)
{
    // The account is optional here: only the name and the direction text use it, and each checks
    // for itself. The record must not be null; both callers test it first.
    switch (id) {
    case 0: return integer(r->StrategyID, display);
    case 1:
        if (!display)
            return r->StrategyType;
        // Types other than 1 and 2 show "-" but still sort by their number.
        return r->StrategyType == 1 ? QStringLiteral("TWAP") : r->StrategyType == 2 ? QStringLiteral("POV")
                                                                                   : QStringLiteral("-");
    case 2: return utf8(r->SecurityCode, display);
    case 3:
        // strnlen() stops at the size of the array, so a key that fills it without a terminating
        // zero is not read past its end. The record already holds the joined key, so
        // Util::GetSecurityKey() isn't needed.
        return ud ? QVariant(ud->vTranslate2SecurityName(QString::fromUtf8(
                        r->SecurityKey, int(strnlen(r->SecurityKey, sizeof r->SecurityKey)))))
                  : QVariant(QString());
    case 4:
        // Without an account the text is empty, but the raw direction is still passed on.
        return code(r->Direction, ud ? Util::ParseDirection(ud->getApiType(), r->Direction) : QString(), display);
    case 5: {
        if (!display)
            return r->Status;
        // Key 0 means no text is known for the status, and the cell is then empty. The language
        // comes from the record, so tasks in one table may differ in it.
        const int key = statusTextKey(r->Status);
        return key ? Util::Str2QStr(getStrategyText(key, r->Language)) : QString();
    }
    case 6: return integer(qlonglong(r->TotalVolume), display);
    case 7: return integer(qlonglong(r->TradedVolume), display);
    case 8:
        return display ? QVariant(QString::number(r->TotalVolume - r->TradedVolume))
                       : QVariant(qlonglong(r->ReservedVolume));
    case 9:
        // A task without volume has no completion to show.
        if (r->TotalVolume == 0)
            return display ? QVariant(QStringLiteral("-")) : QVariant(0);
        // With 350 of 1200 traded, the text is "29.2%" and the sort value about 29.1667. Tasks
        // that show the same rounded percentage therefore still sort by their exact progress. Both
        // volumes are cast to double first, as an integer division would give 0 until the task is
        // complete.
        return display ? QVariant(QString::number(double(r->TradedVolume) / double(r->TotalVolume) * 100, 'f', 1)
                                  + QLatin1Char('%'))
                       : QVariant(double(r->TradedVolume) / double(r->TotalVolume) * 100);
    case 10:
        // The record carries its average ready-made, so averagePrice() isn't used, but the cell
        // follows the same rule before the first trade.
        if (r->TradedVolume < 1)
            return display ? QVariant(QStringLiteral("-")) : QVariant(0);
        return fixed(r->AvgTradePrice, 3, display);
    case 11:
        // Rounds count from 0 in the record and from 1 on screen: 0 shows as "1". A negative round
        // shows nothing, and -1 sorts as 0, ahead of the first round.
        if (!display)
            return r->CurrentRound + 1;
        return r->CurrentRound < 0 ? QString() : QString::number(r->CurrentRound + 1);
    case 12: return utf8(r->MarketDataTime, display);
    case 13: return display ? QVariant(QStringLiteral("-")) : QVariant(r->Status);
    default: return none(display);
    }
}

} // namespace

// ---------------------------------------------------------------- classes

LAN_DEFINE_COLUMN_SET(StockStgyOrderTableHeader, TableHeaderId_StrategyStockOrder, kStgyOrder, StrategyOrderField,
                   stgyOrder, stgyOrderKey)
LAN_DEFINE_COLUMN_SET(CreditStgyOrderTableHeader, TableHeaderId_StrategyCreditOrder, kStgyOrder, StrategyOrderField,
                   stgyOrder, stgyOrderKey)
LAN_DEFINE_COLUMN_SET(StockStgyTradeTableHeader, TableHeaderId_StrategyStockTrade, kStgyTrade, StrategyTradeField,
                   stgyTrade, stgyTradeKey)
LAN_DEFINE_COLUMN_SET(CreditStgyTradeTableHeader, TableHeaderId_StrategyCreditTrade, kStgyTrade, StrategyTradeField,
                   stgyTrade, stgyTradeKey)
LAN_DEFINE_COLUMN_SET(StockCompCondOrderTableHeader, TableHeaderId_CompCondStockOrder, kCompCondOrder,
                   CompCondOrderField, compCondOrder, compCondOrderKey)
LAN_DEFINE_COLUMN_SET(CreditCompCondOrderTableHeader, TableHeaderId_CompCondCreditOrder, kCompCondOrder,
                   CompCondOrderField, compCondOrder, compCondOrderKey)
LAN_DEFINE_COLUMN_SET(StockCompCondTradeTableHeader, TableHeaderId_CompCondStockTrade, kCompCondTrade,
                   CompCondTradeField, compCondTrade, compCondTradeKey)
LAN_DEFINE_COLUMN_SET(CreditCompCondTradeTableHeader, TableHeaderId_CompCondCreditTrade, kCompCondTrade,
                   CompCondTradeField, compCondTrade, compCondTradeKey)

StrategyTaskTableHeader::StrategyTaskTableHeader() : TableHeader(TableHeaderId_StrategyExecution)
{
    // Columns are added in listing order. The titles are UTF-8 literals, hence the explicit
    // conversion.
    for (const ColumnSpec &c : kStrategyTask)
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.alignment, c.shown);
}

QString StrategyTaskTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    const MyStrategyField *r = rowRecord<MyStrategyField>(row);
    // The null test covers a row that yields no record. toString() turns whatever type
    // strategyTask() returned into text, and an invalid QVariant into an empty string.
    return r ? strategyTask(id, r, userData, true).toString() : QString();
}

QVariant StrategyTaskTableHeader::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    const MyStrategyField *r = rowRecord<MyStrategyField>(row);
    // The value keeps its own type here, so that numbers compare as numbers; a row without a
    // record gives an invalid QVariant.
    return r ? strategyTask(id, r, userData, false) : QVariant();
}

} // namespace LOZ_SC_Space
