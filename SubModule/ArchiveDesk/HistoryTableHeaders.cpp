/*
 * Turns one record of the history service into the cells of a table, for thirteen pairs of record
 * type and column set. A row arrives as a std::any holding a pointer to the record; recordOf
 * unwraps it, the set's cell function picks the field by column id, and small helpers format it.
 * Each cell function serves two getters: with display true it gives the text to show, with display
 * false the raw user value. The column tables and the switches are tied together by the ids alone,
 * so both must be changed together. Records are read through borrowed pointers and never freed
 * here, and nothing is cached between calls.
 */
#include "HistoryTableHeaders.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "table/TableCellValue.h"

#include "LZValueAddProApi.h"


#include <cstring>

using namespace LZVALUEADDPROAPI;

namespace LOZ_SC_Space {

namespace {

using cell::ColumnSpec;
using cell::kCentre;
using cell::kRight;

// Every text of the service's records is in the platform's 8-bit code page
// (GBK), cut at the field's end when the terminating zero is missing.
template <size_t N>
QString text(const char (&field)[N])
{
    // The array comes in by reference so that its size N reaches the reader as the bound. A plain
    // char pointer would not match this template, so every helper that passes a field on keeps it
    // an array reference as well.
    return Util::fieldText(field);
}

// A text cell has no display flag: shown text and user value are the same string.
QVariant textCell(const QString &s) { return QVariant(s); }

// The number of decimals is chosen by the caller: the cell functions below ask for 3 on prices and
// on the position cost, and 2 on other money amounts.
QVariant fixedCell(double v, int decimals, bool display) { return cell::fixed(v, decimals, display); }

QVariant intCell(int v, bool display) { return cell::integer(v, display); }

// Pairs a one-character service code with its readable text. The caller works out the text before
// the call, so it is computed for the user value too.
QVariant codeCell(char c, const QString &shown, bool display) { return cell::code(c, shown, display); }

// Display code: the code, with the Hong Kong connect suffix of its exchange.
template <size_t N>
QString displayCode(UserData *ud, const char (&security)[N], char exchange)
{
    // Without account data the bare code is given, so the cell still identifies the security.
    return ud ? ud->GetDisplaySecurityID(text(security), exchange) : text(security);
}

// Name for an exchange given as a one-character code. With no account data the cell reads "-",
// unlike nameByText, which gives an empty string.
template <size_t N>
QString nameByCode(UserData *ud, const char (&security)[N], char exchange)
{
    return ud ? ud->Translate2SecurityName(text(security), exchange) : QStringLiteral("-");
}

// Name from an exchange text ("SH", "SZ", "BJ" in any case); other texts
// give no name without asking the store.
template <size_t N, size_t M>
QString nameByText(UserData *ud, const char (&security)[N], const char (&exchange)[M])
{
    // Upper-casing first makes "sz" and "SZ" both end as code '2'. The result is the same kind of
    // one-character code that the ExchangeID fields hand to the store in nameByCode.
    const QString ex = text(exchange).toUpper();
    char code = 0;
    if (ex == QLatin1String("SH"))
        code = '1';
    else if (ex == QLatin1String("SZ"))
        code = '2';
    else if (ex == QLatin1String("BJ"))
        code = '4';
    // code is still 0 when none of the three texts matched; leaving here keeps the store from
    // being asked with an exchange it was never given.
    if (!code || !ud)
        return QString();
    // N and M are deduced separately, since the security and exchange fields may differ in length.
    return ud->Translate2SecurityName(text(security), code);
}

// This and the next three helpers choose between the credit and the stock parser. The flag has to
// follow the account kind because the same character can mean different things in each:
// colourClass counts '6' as a sell for stock accounts but not for credit ones.
QString direction(bool credit, char c)
{
    return credit ? Util::parseLZCreditDirection(c) : Util::parseLZStockDirection(c);
}
QString orderStatus(bool credit, char c)
{
    return credit ? Util::parseLZCreditOrderStatus(c) : Util::parseLZStockOrderStatus(c);
}
// The shown price type depends on three codes together: price type, time condition and volume
// condition.
QString priceType(bool credit, char p, char t, char v)
{
    return credit ? Util::parseLZCreditOrderPriceType(p, t, v) : Util::parseLZStockOrderPriceType(p, t, v);
}
QString exchangeName(bool credit, char c)
{
    return credit ? Util::parseLZCreditExchangeID(c) : Util::parseLZStockExchangeID(c);
}

// Row colour class of the order and trade tables: 1 grey for refused,
// invalid and cancelled orders, 3 blue for the sell side, 2 red otherwise.
int colourClass(bool credit, bool isOrder, char status, char dir)
{
    // Tested before the direction, so a cancelled or refused sell order is grey and not blue.
    // Trades skip the test: they pass isOrder false and a status of 0.
    if (isOrder && (status == '1' || status == '5' || status == '6' || status == '7'))
        return 1;
    // Direction codes counted as sells, one character each. A stock trade with direction '6' gives
    // 3 (blue); the same code on a credit account is not in the list and gives 2 (red).
    const char *sellSide = credit ? "1bjkmu" : "16bjkmu";
    // The zero check is needed because strchr also finds the terminating zero: an unset direction
    // would otherwise match and turn the row blue instead of red.
    return (dir != 0 && std::strchr(sellSide, dir)) ? 3 : 2;
}

// ---------------------------------------------------------------- orders

const ColumnSpec kOrderColumns[] = {
    {0, "委托日期", 90, kCentre, true},   {1, "委托时间", 90, kCentre, true},
    {2, "证券代码", 90, kCentre, true},   {3, "证券名称", 130, kCentre, true},
    {4, "买卖类别", 75, kCentre, true},   {5, "报单状态", 100, kCentre, true},
    {7, "报单类型", 100, kCentre, true},  {8, "委托价格", 65, kRight, true},
    {9, "委托数量", 65, kRight, true},    {10, "成交数量", 65, kRight, true},
    {11, "成交金额", 75, kRight, true},   {12, "客户号", 120, kCentre, true},
    {13, "股东号", 110, kCentre, true},   {14, "交易所", 65, kCentre, true},
    {6, "状态信息", 100, kCentre, false},
};

// Shared by stock and credit orders; credit selects the code parsers, the sell list and the form
// of the time's user value. The ids are those of kOrderColumns, where id 6 is listed last and
// hidden by default but still needs its case here.
QVariant orderCell(bool credit, int id, const CLZVDHistoryOrderEXField &o, UserData *ud, bool display)
{
    switch (id) {
    case 0:
        // The first column carries two things: the date as text and, as user value, the row's
        // colour class (1, 2 or 3). Anything reading this column's user value gets the colour and
        // not the date.
        return display ? textCell(text(o.OrderDate)) : QVariant(colourClass(credit, true, o.OrderStatus, o.Direction));
    case 1: {
        const QString whole = text(o.OrderTime);
        // Cuts the fraction of a second: "09:30:15.250" is shown as "09:30:15". A time without a
        // dot is kept whole.
        const int dot = whole.indexOf(QLatin1Char('.'));
        const QString shown = dot < 0 ? whole : whole.left(dot);
        // Only the credit set's user value keeps the fraction, so two credit orders within one
        // second still differ there. For stock orders the user value is the cut text.
        return textCell(display || !credit ? shown : whole);
    }
    case 2: return textCell(displayCode(ud, o.SecurityID, o.ExchangeID));
    case 3: return textCell(nameByCode(ud, o.SecurityID, o.ExchangeID));
    case 4: return codeCell(o.Direction, direction(credit, o.Direction), display);
    case 5: return codeCell(o.OrderStatus, orderStatus(credit, o.OrderStatus), display);
    case 6: return textCell(text(o.StatusMsg));
    // The text combines three codes, but the user value is built from PriceType alone; orders that
    // differ just in time or volume condition share the same user value.
    case 7: return codeCell(o.PriceType, priceType(credit, o.PriceType, o.TimeCondition, o.VolumeCondition), display);
    case 8: return fixedCell(o.LimitPrice, 3, display);
    case 9: return intCell(o.VolumeTotalOriginal, display);
    case 10: return intCell(o.VolumeTraded, display);
    case 11: return fixedCell(o.TradeAmount, 2, display);
    case 12: return textCell(text(o.CustomerID));
    case 13: return textCell(text(o.ShareholderID));
    case 14: return codeCell(o.ExchangeID, exchangeName(credit, o.ExchangeID), display);
    // An id without a case gives an invalid value, which the display getter turns into an empty
    // string. A column added to the table but not to the switch therefore shows blank cells and
    // raises no error. The other cell functions do the same.
    default: return QVariant();
    }
}

QVariant stockOrderCell(int id, const CLZVDHistoryOrderEXField &o, UserData *ud, bool display)
{
    return orderCell(false, id, o, ud, display);
}
// The credit record is handed on as the stock type, so it has to stay convertible to it. The row
// itself must still hold a pointer to the credit type, because recordOf compares the exact type.
QVariant creditOrderCell(int id, const CLZVDCreditHistoryOrderEXField &o, UserData *ud, bool display)
{
    return orderCell(true, id, o, ud, display);
}

// ---------------------------------------------------------------- trades

const ColumnSpec kTradeColumns[] = {
    {0, "成交日期", 90, kCentre, true},  {1, "成交时间", 90, kCentre, true}, {2, "证券代码", 90, kCentre, true},
    {3, "证券名称", 130, kCentre, true}, {4, "买卖类别", 75, kCentre, true}, {5, "成交价格", 65, kRight, true},
    {6, "成交数量", 65, kRight, true},   {8, "成交编号", 140, kRight, true}, {9, "客户号", 120, kCentre, true},
    {10, "股东号", 110, kCentre, true},  {11, "交易所", 65, kCentre, true},  {7, "实收佣金", 75, kRight, false},
};

// Shared by stock and credit trades in the same way as orderCell. Id 7, the commission, is listed
// last in kTradeColumns and hidden by default.
QVariant tradeCell(bool credit, int id, const CLZVDHistoryTradeEXField &t, UserData *ud, bool display)
{
    switch (id) {
    // As for orders, the user value is the colour class. A trade has no status, so the result is 2
    // or 3 and never the grey 1.
    case 0: return display ? textCell(text(t.TradeDate)) : QVariant(colourClass(credit, false, 0, t.Direction));
    // Unlike the order time, the text is passed through whole, with any fraction it carries.
    case 1: return textCell(text(t.TradeTime));
    case 2: return textCell(displayCode(ud, t.SecurityID, t.ExchangeID));
    case 3: return textCell(nameByCode(ud, t.SecurityID, t.ExchangeID));
    case 4: return codeCell(t.Direction, direction(credit, t.Direction), display);
    case 5: return fixedCell(t.Price, 3, display);
    case 6: return intCell(t.Volume, display);
    case 7: return fixedCell(t.Commission, 2, display);
    case 8: return textCell(text(t.TradeID));
    case 9: return textCell(text(t.CustomerID));
    case 10: return textCell(text(t.ShareholderID));
    case 11: return codeCell(t.ExchangeID, exchangeName(credit, t.ExchangeID), display);
    default: return QVariant();
    }
}

QVariant stockTradeCell(int id, const CLZVDHistoryTradeEXField &t, UserData *ud, bool display)
{
    return tradeCell(false, id, t, ud, display);
}
QVariant creditTradeCell(int id, const CLZVDCreditHistoryTradeEXField &t, UserData *ud, bool display)
{
    return tradeCell(true, id, t, ud, display);
}

// ---------------------------------------------------------------- deliveries

const ColumnSpec kDeliveryColumns[] = {
    {0, "成交日期", 90, kCentre, true},  {1, "成交时间", 90, kCentre, true},  {2, "证券代码", 90, kCentre, true},
    {3, "证券名称", 130, kCentre, true}, {4, "买卖类别", 75, kCentre, true},  {5, "成交价格", 65, kRight, true},
    {6, "成交数量", 65, kRight, true},   {7, "成交金额", 75, kRight, true},   {8, "实付金额", 75, kRight, true},
    {9, "开仓成本价", 75, kRight, true}, {10, "平仓盈亏", 75, kRight, true},  {11, "资金余额", 75, kRight, true},
    {12, "股份余额", 75, kRight, true},  {13, "实收佣金", 75, kRight, true},  {14, "印花税", 75, kRight, true},
    {15, "过户费", 75, kRight, true},    {16, "交易规费", 75, kRight, true},  {17, "流水号", 75, kCentre, true},
    {18, "客户号", 120, kCentre, true},  {19, "股东号", 110, kCentre, true},  {20, "交易所", 65, kCentre, true},
};

// The two serialCell overloads let deliveryCell be written once: the compiler picks this one where
// SerialNum is a character array and the other where it is an int. The text form has no separate
// user value, hence the unnamed flag.
template <size_t N>
QVariant serialCell(const char (&serial)[N], bool) { return textCell(text(serial)); }
// An int serial number goes through the integer helper, so display and user value are handled as
// for the volumes.
QVariant serialCell(int serial, bool display) { return intCell(serial, display); }

// The stock and credit records differ only in the serial number's type.
template <class Rec>
QVariant deliveryCell(int id, const Rec &d, UserData *, bool display)
{
    // Nothing here needs the account data, so that parameter is unnamed; it stays in the signature
    // because the set macro calls every cell function with the same four arguments.
    switch (id) {
    case 0: return textCell(text(d.TradeDate));
    case 1: return textCell(text(d.TradeTime));
    case 2: return textCell(text(d.SecurityID));
    // The name comes from the record itself and no store lookup is made, so it is present even
    // without account data.
    case 3: return textCell(text(d.SecurityName));
    // The trade kind and, at id 20, the exchange arrive as text in these records, so no code
    // parser and no credit flag are needed.
    case 4: return textCell(text(d.BSKind));
    case 5: return fixedCell(d.TradePrice, 3, display);
    case 6: return intCell(d.TradeVolume, display);
    case 7: return fixedCell(d.TradeAmount, 2, display);
    case 8: return fixedCell(d.ActualAmount, 2, display);
    case 9: return fixedCell(d.OpenCostPrice, 3, display);
    case 10: return fixedCell(d.CloseProfit, 2, display);
    case 11: return fixedCell(d.FundBalance, 2, display);
    case 12: return intCell(d.ShareBalance, display);
    case 13: return fixedCell(d.Commission, 2, display);
    case 14: return fixedCell(d.StampTax, 2, display);
    case 15: return fixedCell(d.TransferFee, 2, display);
    case 16: return fixedCell(d.ExchangeFee, 2, display);
    case 17: return serialCell(d.SerialNum, display);
    case 18: return textCell(text(d.CustomerID));
    case 19: return textCell(text(d.ShareholderID));
    case 20: return textCell(text(d.Exchange));
    default: return QVariant();
    }
}

// ---------------------------------------------------------------- capital

const ColumnSpec kStockCapitalColumns[] = {
    {0, "交易日", 90, kCentre, true},   {1, "总资产", 75, kRight, true},   {2, "客户资金", 75, kRight, true},
    {3, "总市值", 75, kRight, true},    {4, "当日盈亏", 75, kRight, true}, {5, "入金", 75, kRight, true},
    {6, "出金", 75, kRight, true},      {7, "未到期债券", 75, kRight, true}, {8, "基金市值", 75, kRight, true},
    {9, "OTC资产", 75, kRight, true},   {10, "客户号", 120, kCentre, true},
};

// Ids follow kStockCapitalColumns. They cannot be shared with the credit set, where the same
// number often means another field: id 5 is the deposit here and the customer's funds there.
QVariant stockCapitalCell(int id, const CLZVDHistoryCapitalField &c, UserData *, bool display)
{
    switch (id) {
    case 0: return textCell(text(c.TradingDay));
    case 1: return fixedCell(c.TotalAsset, 2, display);
    case 2: return fixedCell(c.CustomerFund, 2, display);
    case 3: return fixedCell(c.TotalMarketValue, 2, display);
    case 4: return fixedCell(c.DayProfit, 2, display);
    case 5: return fixedCell(c.Deposit, 2, display);
    case 6: return fixedCell(c.Withdraw, 2, display);
    case 7: return fixedCell(c.BondNotDue, 2, display);
    case 8: return fixedCell(c.FundMarketValue, 2, display);
    case 9: return fixedCell(c.OTCAsset, 2, display);
    case 10: return textCell(text(c.CustomerID));
    default: return QVariant();
    }
}

// The order of the entries is the order in which columns are added, while the id selects the case
// in creditCapitalCell. Here id 3 (net assets) stands before id 2 (total debt), so moving an entry
// is harmless but renumbering it needs the switch changed too.
const ColumnSpec kCreditCapitalColumns[] = {
    {0, "交易日", 90, kCentre, true}, {1, "总资产", 75, kRight, true},   {3, "净资产", 75, kRight, true},
    {2, "总负债", 75, kRight, true},  {4, "总利息", 75, kRight, true},   {5, "客户资金", 75, kRight, true},
    {6, "总市值", 75, kRight, true},  {7, "当日盈亏", 75, kRight, true}, {8, "入金", 75, kRight, true},
    {9, "出金", 75, kRight, true},    {10, "客户号", 120, kCentre, true},
};

// Has its own switch because credit capital adds total debt, net assets and interest, which shift
// the ids of the fields after them.
QVariant creditCapitalCell(int id, const CLZVDCreditHistoryCapitalField &c, UserData *, bool display)
{
    switch (id) {
    case 0: return textCell(text(c.TradingDay));
    case 1: return fixedCell(c.TotalAsset, 2, display);
    case 2: return fixedCell(c.TotalDebt, 2, display);
    case 3: return fixedCell(c.NetAsset, 2, display);
    case 4: return fixedCell(c.TotalInterest, 2, display);
    case 5: return fixedCell(c.CustomerFund, 2, display);
    case 6: return fixedCell(c.TotalMarketValue, 2, display);
    case 7: return fixedCell(c.DayProfit, 2, display);
    case 8: return fixedCell(c.Deposit, 2, display);
    case 9: return fixedCell(c.Withdraw, 2, display);
    case 10: return textCell(text(c.CustomerID));
    default: return QVariant();
    }
}

// ---------------------------------------------------------------- fund details

const ColumnSpec kFundDetailColumns[] = {
    {0, "交易日", 75, kCentre, true},  {1, "入账时间", 75, kCentre, true}, {2, "业务科目", 140, kRight, true},
    {3, "证券代码", 75, kRight, true}, {4, "证券名称", 100, kRight, true}, {5, "入金", 75, kRight, true},
    {6, "出金", 75, kRight, true},     {7, "资金余额", 75, kRight, true},  {8, "操作摘要", 300, kRight, true},
    {9, "流水号", 80, kRight, true},   {10, "客户号", 120, kRight, true},
};

// Used for both account kinds: no field here is decoded differently for credit, so there is no
// credit flag. The credit record has to stay convertible to the stock type in the parameter.
QVariant fundDetailCell(int id, const CLZVDHistoryFundDetailField &f, UserData *ud, bool display)
{
    switch (id) {
    case 0: return textCell(text(f.TradingDay));
    case 1: return textCell(text(f.PostTime));
    case 2: return textCell(text(f.BizSubject));
    case 3: return textCell(text(f.SecurityID));
    // The name is looked up for display alone. The user value is the security code, so it needs no
    // store call and is there even when the exchange text gives no name.
    case 4: return textCell(display ? nameByText(ud, f.SecurityID, f.Exchange) : text(f.SecurityID));
    case 5: return fixedCell(f.Deposit, 2, display);
    case 6: return fixedCell(f.Withdraw, 2, display);
    case 7: return fixedCell(f.FundBalance, 2, display);
    case 8: return textCell(text(f.Summary));
    case 9: return textCell(text(f.SerialNum));
    case 10: return textCell(text(f.CustomerID));
    default: return QVariant();
    }
}

// ---------------------------------------------------------------- positions

const ColumnSpec kPositionColumns[] = {
    {0, "交易日", 75, kCentre, true},    {1, "证券代码", 75, kRight, true},  {2, "证券名称", 100, kRight, true},
    {3, "持仓数量", 75, kRight, true},   {4, "持仓成本", 75, kRight, true},  {5, "持仓成本价", 75, kRight, true},
    {6, "开仓成本价", 75, kRight, true}, {7, "累计盈亏", 75, kRight, true},  {8, "客户号", 120, kRight, true},
    {9, "股东号", 110, kRight, true},    {10, "交易所", 65, kRight, true},
};

// Serves both account kinds, like fundDetailCell; the exchange is a text here and is shown as it
// came.
QVariant positionCell(int id, const CLZVDHistoryHoldField &h, UserData *ud, bool display)
{
    switch (id) {
    case 0: return textCell(text(h.TradingDay));
    case 1: return textCell(text(h.SecurityID));
    // Same split as in the fund details: the name for display, the code as user value.
    case 2: return textCell(display ? nameByText(ud, h.SecurityID, h.Exchange) : text(h.SecurityID));
    case 3: return intCell(h.Position, display);
    case 4: return fixedCell(h.PositionCost, 3, display);
    case 5:
        // Guards the division below: a closed position (0) would divide by zero, and a negative
        // one gives no meaningful unit cost. Such rows show "-" and have an invalid user value,
        // not a 0 that could pass for a real price.
        if (h.Position <= 0)
            return display ? QVariant(QStringLiteral("-")) : QVariant();
        // Average cost per share, worked out here because it is not taken from a field: a cost of
        // 1500 over 600 shares gives 2.5. The opening cost price at id 6 comes straight from the
        // record.
        return fixedCell(h.PositionCost / double(h.Position), 3, display);
    case 6: return fixedCell(h.OpenCostPrice, 3, display);
    case 7: return fixedCell(h.AccumProfit, 2, display);
    case 8: return textCell(text(h.CustomerID));
    case 9: return textCell(text(h.ShareholderID));
    case 10: return textCell(text(h.Exchange));
    default: return QVariant();
    }
}

// ---------------------------------------------------------------- profit

const ColumnSpec kProfitColumns[] = {
    {0, "证券代码", 90, kCentre, true}, {1, "证券名称", 130, kCentre, true}, {2, "期初市值", 65, kRight, true},
    {3, "期末市值", 65, kRight, true},  {4, "期初持仓", 65, kRight, true},   {5, "期末持仓", 65, kRight, true},
    {6, "开仓金额", 75, kRight, true},  {7, "平仓金额", 75, kRight, true},   {8, "盈亏", 75, kRight, true},
    {9, "客户号", 120, kCentre, true},  {10, "交易所", 65, kCentre, true},   {11, "结束日期", 90, kCentre, true},
};

// Shared by both profit sets; the credit flag matters only for the exchange name at id 10.
QVariant profitCell(bool credit, int id, const CLZVDHisShareProfitField &p, UserData *ud, bool display)
{
    switch (id) {
    case 0: return textCell(text(p.SecurityID));
    // The name is looked up for the user value as well, so here display and user value are both
    // the name, unlike in the position and fund detail sets.
    case 1: return textCell(nameByCode(ud, p.SecurityID, p.ExchangeID));
    case 2: return fixedCell(p.BeginMarketValue, 2, display);
    case 3: return fixedCell(p.EndMarketValue, 2, display);
    case 4: return intCell(p.BeginPosition, display);
    case 5: return intCell(p.EndPosition, display);
    case 6: return fixedCell(p.OpenAmount, 2, display);
    case 7: return fixedCell(p.CloseAmount, 2, display);
    case 8: return fixedCell(p.Profit, 2, display);
    case 9: return textCell(text(p.CustomerID));
    case 10: return codeCell(p.ExchangeID, exchangeName(credit, p.ExchangeID), display);
    case 11: return textCell(text(p.EndDate));
    default: return QVariant();
    }
}

QVariant stockProfitCell(int id, const CLZVDHisShareProfitField &p, UserData *ud, bool display)
{
    return profitCell(false, id, p, ud, display);
}
// Passes the credit record on as the stock type, on the same condition as creditOrderCell: it must
// remain convertible.
QVariant creditProfitCell(int id, const CLZVDCreditHisShareProfitField &p, UserData *ud, bool display)
{
    return profitCell(true, id, p, ud, display);
}

// ---------------------------------------------------------------- credit debts

const ColumnSpec kDebtColumns[] = {
    {1, "交易日期", 75, kCentre, true},  {0, "开仓日期", 75, kCentre, true},  {2, "证券代码", 75, kCentre, true},
    {3, "证券名称", 130, kCentre, true}, {4, "委托类型", 75, kCentre, true},  {5, "负债状态", 75, kCentre, true},
    {6, "负债数量", 65, kRight, true},   {7, "未还数量", 65, kRight, true},   {8, "负债金额", 65, kRight, true},
    {9, "未还金额", 65, kRight, true},   {11, "客户号", 100, kCentre, true},  {12, "股东号", 100, kCentre, true},
    {13, "交易所", 65, kCentre, true},
};

// Debt kind codes to translated text. The codes have gaps (5 is followed by 34), so a switch is
// used and not an indexed list. An unlisted code gives an empty text, while its number is still
// available as the user value in debtCell.
QString debtKindText(int kind)
{
    switch (kind) {
    case 1: return TableHeader::tr("买入");
    case 2: return TableHeader::tr("卖出");
    case 4: return TableHeader::tr("融资");
    case 5: return TableHeader::tr("融券");
    case 34: return TableHeader::tr("融资购回");
    case 35: return TableHeader::tr("融券购回");
    case 61: return TableHeader::tr("融资买入");
    case 62: return TableHeader::tr("卖券还款");
    case 63: return TableHeader::tr("买券还券");
    case 64: return TableHeader::tr("融券卖出");
    case 67: return TableHeader::tr("券源划入");
    case 68: return TableHeader::tr("券源划出");
    case 69: return TableHeader::tr("余券划转");
    case 70: return TableHeader::tr("还券划转");
    case 71: return TableHeader::tr("融资强平");
    case 72: return TableHeader::tr("融券强平");
    case 73: return TableHeader::tr("直接还款");
    default: return QString();
    }
}

// Just 0 (open) and 3 (settled) have a text; another status shows an empty cell but keeps its
// number as user value.
QString debtStatusText(int status)
{
    switch (status) {
    case 0: return TableHeader::tr("未了结");
    case 3: return TableHeader::tr("已了结");
    default: return QString();
    }
}

// Ids follow kDebtColumns, which has no id 10 and begins with id 1, the trading date, ahead of id
// 0, the opening date. Volumes and amounts are derived first because two columns each use them.
QVariant debtCell(int id, const CLZVDCreditHistoryDebtInfoField &d, UserData *ud, bool display)
{
    // Only financing purchases and short sales carry a debt volume.
    const bool hasVolume = d.DebtKind == 61 || d.DebtKind == 64;
    // A financing purchase (61) takes the financed volume; every other kind falls through to the
    // short volume. That value is meaningful for 64 only, so the cases using it must test
    // hasVolume first.
    const int volume = d.DebtKind == 61 ? d.FinanceVolume : d.ShortVolume;
    // The debt is principal plus interest: 10000 with 50 interest gives 10050. It applies to all
    // kinds, with no check like the one for volumes.
    const double amount = d.DebtAmount + d.DebtInterest;
    switch (id) {
    case 0: return textCell(text(d.OpenDate));
    case 1: return textCell(text(d.TradingDate));
    case 2: return textCell(displayCode(ud, d.SecurityID, d.ExchangeID));
    case 3: return textCell(nameByCode(ud, d.SecurityID, d.ExchangeID));
    // The user value is the numeric code, so it does not depend on the translation.
    case 4: return display ? QVariant(debtKindText(d.DebtKind)) : QVariant(d.DebtKind);
    case 5: return display ? QVariant(debtStatusText(d.DebtStatus)) : QVariant(d.DebtStatus);
    case 6:
        // A blank text and an invalid user value mark "does not apply", which a 0 would not tell
        // apart from a real volume of zero.
        if (!hasVolume)
            return display ? QVariant(QString()) : QVariant();
        return intCell(volume, display);
    case 7:
        if (!hasVolume)
            return display ? QVariant(QString()) : QVariant();
        // Still owed: a financing purchase of 1000 shares with 300 repaid gives 700.
        return intCell(volume - d.RepaidVolume, display);
    case 8: return fixedCell(amount, 2, display);
    // Repayments are taken off the sum including interest: 10050 with 4000 repaid leaves 6050.
    case 9: return fixedCell(amount - d.RepaidAmount, 2, display);
    case 11: return textCell(text(d.CustomerID));
    case 12: return textCell(text(d.ShareholderID));
    // Debts exist only in a credit set, so the credit parser is called directly.
    case 13: return codeCell(d.ExchangeID, Util::parseLZCreditExchangeID(d.ExchangeID), display);
    default: return QVariant();
    }
}

// A row holds exactly the set's record type; anything else is a programming
// error and throws std::bad_any_cast.
template <class Rec>
const Rec *recordOf(const std::any &row)
{
    // any_cast by value matches the exact pointer type: a row holding a const pointer, a base
    // type's pointer or nothing at all throws. A null pointer of the right type passes, and the
    // getters then give an empty string or an invalid value.
    return std::any_cast<Rec *>(row);
}

} // namespace

// The sets without a row colour give no user value in their first column:
// the history model reads that value as the colour class, and the column
// sorts by its text there anyway.
#define LAN_DEFINE_HISTORY_SET(Class, TableId, Columns, Record, cellFn, coloured)                          \
    Class::Class() : HistoryTableHeader(TableId)                                                           \
    {                                                                                                      \
        for (const ColumnSpec &c : Columns)                                                                \
            addColumn(c.id, TableHeader::tr(c.title), c.width, c.alignment, c.shown);                     \
    }                                                                                                      \
    QString Class::getColumnValueDisplayRole(int id, std::any row, UserData *userData)                     \
    {                                                                                                      \
        const Record *r = recordOf<Record>(row);                                                           \
        return r ? cellFn(id, *r, userData, true).toString() : QString();                                   \
    }                                                                                                      \
    QVariant Class::getColumnValueUserRole(int id, std::any row, UserData *userData)                       \
    {                                                                                                      \
        const Record *r = recordOf<Record>(row);                                                           \
        if (!r || (!(coloured) && id == Columns[0].id))                                                    \
            return QVariant();                                                                             \
        return cellFn(id, *r, userData, false);                                                            \
    }

// Each use defines a set's constructor and its two getters; the arguments must agree with each
// other, since the record type decides what the rows may hold and the column table must match the
// cell function's ids. The last argument is true for orders and trades, whose first column gives
// the colour class. For the others the user value is withheld for the id of the first table entry,
// which is not always 0: in the debt set it is id 1, so the opening date (id 0) keeps its user
// value.
LAN_DEFINE_HISTORY_SET(StockHistoryOrderTableHeader, TableHeaderId_StockHistoryOrder, kOrderColumns,
                       CLZVDHistoryOrderEXField, stockOrderCell, true)
LAN_DEFINE_HISTORY_SET(CreditHistoryOrderTableHeader, TableHeaderId_CreditHistoryOrder, kOrderColumns,
                       CLZVDCreditHistoryOrderEXField, creditOrderCell, true)
LAN_DEFINE_HISTORY_SET(StockHistoryTradeTableHeader, TableHeaderId_StockHistoryTrade, kTradeColumns,
                       CLZVDHistoryTradeEXField, stockTradeCell, true)
LAN_DEFINE_HISTORY_SET(CreditHistoryTradeTableHeader, TableHeaderId_CreditHistoryTrade, kTradeColumns,
                       CLZVDCreditHistoryTradeEXField, creditTradeCell, true)
LAN_DEFINE_HISTORY_SET(StockHistoryDeliveryTableHeader, TableHeaderId_StockHistoryDelivery, kDeliveryColumns,
                       CLZVDHistoryDeliveryField, deliveryCell<CLZVDHistoryDeliveryField>, false)
LAN_DEFINE_HISTORY_SET(CreditHistoryDeliveryTableHeader, TableHeaderId_CreditHistoryDelivery, kDeliveryColumns,
                       CLZVDCreditHistoryDeliveryField, deliveryCell<CLZVDCreditHistoryDeliveryField>, false)
LAN_DEFINE_HISTORY_SET(StockHistoryCapitalTableHeader, TableHeaderId_StockHistoryCapital, kStockCapitalColumns,
                       CLZVDHistoryCapitalField, stockCapitalCell, false)
LAN_DEFINE_HISTORY_SET(CreditHistoryCapitalTableHeader, TableHeaderId_CreditHistoryCapital, kCreditCapitalColumns,
                       CLZVDCreditHistoryCapitalField, creditCapitalCell, false)
LAN_DEFINE_HISTORY_SET(StockHistoryFundDetailTableHeader, TableHeaderId_StockHistoryFundDetail, kFundDetailColumns,
                       CLZVDHistoryFundDetailField, fundDetailCell, false)
LAN_DEFINE_HISTORY_SET(CreditHistoryFundDetailTableHeader, TableHeaderId_CreditHistoryFundDetail,
                       kFundDetailColumns, CLZVDCreditHistoryFundDetailField, fundDetailCell, false)
LAN_DEFINE_HISTORY_SET(StockHistoryPositionTableHeader, TableHeaderId_StockHistoryPosition, kPositionColumns,
                       CLZVDHistoryHoldField, positionCell, false)
LAN_DEFINE_HISTORY_SET(CreditHistoryPositionTableHeader, TableHeaderId_CreditHistoryPosition, kPositionColumns,
                       CLZVDCreditHistoryHoldField, positionCell, false)
LAN_DEFINE_HISTORY_SET(StockHistoryProfitTableHeader, TableHeaderId_StockHistoryProfit, kProfitColumns,
                       CLZVDHisShareProfitField, stockProfitCell, false)
LAN_DEFINE_HISTORY_SET(CreditHistoryProfitTableHeader, TableHeaderId_CreditHistoryProfit, kProfitColumns,
                       CLZVDCreditHisShareProfitField, creditProfitCell, false)
LAN_DEFINE_HISTORY_SET(CreditHistoryCreditDebtTableHeader, TableHeaderId_CreditHistoryDebt, kDebtColumns,
                       CLZVDCreditHistoryDebtInfoField, debtCell, false)

#undef LAN_DEFINE_HISTORY_SET

} // namespace LOZ_SC_Space
