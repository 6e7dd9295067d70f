/*
 * Supplies the columns, display texts and sort values of the detail and summary tables for stock,
 * credit and option trades. Static initialisation registers a maker for each table id; a header
 * made that way declares its columns, and its getters unwrap the record from the std::any row and
 * let a cell function fill text and sort value together. The column id ties the declaration, the
 * case in the cell function and the saved layout to each other. A missing row or account gives
 * empty text and an invalid sort value.
 */
#include "table/TradeTableHeaders.h"

#include "account/TradeCheck.h"
#include "account/UserData.h"
#include "shell/TableColumnRegistry.h"
#include "table/AccountTableSupport.h"

#include <functional>

namespace LOZ_SC_Space {

using namespace accounttable;

namespace {

// The lambda runs during static initialisation for its side effect alone; the bool only holds the
// call. A maker returns a new header as a bare pointer without a QObject parent. The ids must
// equal those the constructors pass to TableHeader, where the name is also the table's key in the
// column file.
[[maybe_unused]] const bool kTradeTableHeadersRegistered = [] {
    TableColumnRegistry::registerBuiltinTableHeader(QStringLiteral("THStockTradeDetail"),
                                                    [] { return new StockTradeDetailTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(QStringLiteral("THCreditTradeDetail"),
                                                    [] { return new CreditTradeDetailTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(QStringLiteral("THStockTradeSummary"),
                                                    [] { return new StockTradeSummaryTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(QStringLiteral("THCreditTradeSummary"),
                                                    [] { return new CreditTradeSummaryTableHeader(); });
    TableColumnRegistry::registerTableHeaderMaker(QStringLiteral("THSOptionTradeDetail"),
                                                  [] { return new SOptionTradeDetailTableHeader(); });
    // typedTradeSummaryKey compares against this very id to leave the side out of the key, so a
    // new name here needs the same change there.
    TableColumnRegistry::registerTableHeaderMaker(QStringLiteral("THSOptionTradeSummary"),
                                                  [] { return new SOptionTradeSummaryTableHeader(); });
    return true;
}();

// The platform's trade record of a row; null for a missing row or record.
const MIRUSTOCKAPI::CMIRUMkplTradeField *tradeOf(const StockTradeField *row)
{
    return row ? row->tradeRecord.get() : nullptr;
}

// Credit and option rows are themselves shared pointers to the record, so this overload deduces
// the record type from the row. Null covers both a missing row and an empty pointer.
template <class Trade>
const Trade *tradeOf(const std::shared_ptr<Trade> *row)
{
    return row ? row->get() : nullptr;
}

// rowRecord yields null unless the std::any holds exactly a pointer to Row; the tradeOf overload
// for that row type then reaches the record. The deduced return type lets callers work with
// different record types.
template <class Row>
auto tradeRecord(const std::any &row)
{
    return tradeOf(TableHeader::rowRecord<Row>(row));
}

// Reverse and forward repos count 100 a unit, whatever the price.
template <class Trade>
double tradeAmount(const Trade &t)
{
    // Direction '5' with Volume 20 gives 2000 without reading Price. The factor 100.0 keeps the
    // product in floating point, so a large volume cannot overflow an integer.
    return (t.Direction == '5' || t.Direction == '6') ? t.Volume * 100.0 : settledAmount(t.Price, t.Volume);
}

// The stock and credit detail tables (the same columns).
template <class Trade>
void detailCell(int id, const Trade &t, UserData *ud, QString &text, QVariant &sort)
{
    // ud is used without a check, so calls have to come through tradeCell, which tests it first.
    // An id without a case leaves text empty and sort invalid.
    const ApiType kind = ud->getApiType();
    switch (id) {
    case 0: text = Util::char2QStr(t.TradeTime); sort = text; break;
    case 1: text = ud->GetDisplaySecurityID(Util::char2QStr(t.SecurityID), t.ExchangeID); sort = text; break;
    case 2: text = ud->Translate2SecurityName(t.SecurityID, t.ExchangeID); sort = text; break;
    // Coded columns are sorted by their code and not by the name shown, so the order does not
    // depend on the wording or on the ApiType.
    case 3: text = Util::ParseDirection(kind, t.Direction); sort = code(t.Direction); break;
    // The text is rounded to the security's own decimals while the sort value keeps the full
    // price: with two decimals, 10.121 and 10.124 both read 10.12 yet still sort apart.
    case 4: text = fixed(t.Price, ud->Translate2Digits(t.SecurityID, t.ExchangeID)); sort = t.Price; break;
    // Sorting on the number puts 900 before 1000; as text, "1000" would come first.
    case 5: text = QString::number(t.Volume); sort = t.Volume; break;
    case 6: text = fixed(tradeAmount(t), 2); sort = tradeAmount(t); break;
    case 7: text = Util::char2QStr(t.TradeID); sort = text; break;
    case 8: text = Util::char2QStr(t.InvestorID); sort = text; break;
    case 9: text = Util::char2QStr(t.ShareholderID); sort = text; break;
    case 10: text = Util::ParseExchangeName(kind, t.ExchangeID); sort = code(t.ExchangeID); break;
    case 11: text = Util::char2QStr(t.OrderSysID); sort = text; break;
    default: break;
    }
}

// Fills one cell of the option detail table. As in detailCell, ud must not be null and an unknown
// id leaves both results empty.
void optionDetailCell(int id, const MIRUSPAPI::CMIRUMkplSPTradeField &t, UserData *ud, QString &text, QVariant &sort)
{
    const ApiType kind = ud->getApiType();
    // The multiplier belongs to the contract, so it is looked up by a key of security and
    // exchange. The amount is worked out once here because column 8 needs it twice, as text and as
    // sort value.
    const double amount =
        settledAmount(t.Price, t.Volume, ud->vGetVolumeMultiple(Util::GetSecurityKey(t.SecurityID, t.ExchangeID)));
    switch (id) {
    case 0: text = Util::char2QStr(t.TradeTime); sort = text; break;
    case 1: text = Util::char2QStr(t.SecurityID); sort = text; break;
    case 2: text = ud->Translate2SecurityName(t.SecurityID, t.ExchangeID); sort = text; break;
    case 3: text = Util::ParseDirection(kind, t.Direction); sort = code(t.Direction); break;
    case 4: text = Util::ParseOffsetFlag(t.OffsetFlag); sort = code(t.OffsetFlag); break;
    case 5: text = Util::ParseHedgeFlag(t.HedgeFlag); sort = code(t.HedgeFlag); break;
    case 6: text = fixed(t.Price, ud->Translate2Digits(t.SecurityID, t.ExchangeID)); sort = t.Price; break;
    case 7: text = QString::number(t.Volume); sort = t.Volume; break;
    case 8: text = fixed(amount, 2); sort = amount; break;
    case 9: text = Util::char2QStr(t.TradeID); sort = text; break;
    case 10: text = Util::char2QStr(t.OrderSysID); sort = text; break;
    case 11: text = Util::char2QStr(t.InvestorID); sort = text; break;
    case 12: text = Util::char2QStr(t.ShareholderID); sort = text; break;
    case 13: text = Util::ParseExchangeName(kind, t.ExchangeID); sort = code(t.ExchangeID); break;
    default: break;
    }
}

// Unwraps the trade, lets cell fill both results and hands out those the caller asked for; a null
// pointer means not wanted. A missing trade or account returns early and leaves the outputs
// untouched, so callers start with an empty QString or an invalid QVariant.
template <class Row, class Cell>
void tradeCell(int id, const std::any &row, UserData *ud, Cell cell, QString *text, QVariant *sort)
{
    const auto *t = tradeRecord<Row>(row);
    if (!t || !ud)
        return;
    QString tx;
    QVariant s;
    cell(id, *t, ud, tx, s);
    if (text)
        *text = tx;
    if (sort)
        *sort = s;
}

// Gives the hidden key column of a detail row: a key made from the trade and order numbers for the
// display role, the trade time as text for the user role, and an invalid value otherwise. Unlike
// the visible cells, it needs no account data.
template <class Row>
QVariant hiddenTradeValue(int role, const std::any &row)
{
    const auto *t = tradeRecord<Row>(row);
    if (!t)
        return QVariant();
    if (role == Qt::DisplayRole)
        return Util::GetTradeKey(t->TradeID, t->OrderSysID);
    if (role == Qt::UserRole)
        return Util::char2QStr(t->TradeTime);
    return QVariant();
}

// addColumn is protected, so this free function cannot call it; the constructors pass a lambda
// that captures this and forwards to it. The order of the calls is the default order on screen, as
// initUserColumn walks the columns in the order they were added.
void addDetailColumns(const std::function<void(int, const char *, int, Qt::Alignment)> &add)
{
    // An id needs its case in detailCell, and saved layouts store it, so renumbering would make a
    // saved layout show a different column.
    add(0, "成交时间", 100, kRight);
    add(1, "证券代码", 100, kLeft);
    add(2, "证券名称", 100, kLeft);
    add(3, "委托方向", 80, kCentre);
    add(4, "成交价格", 100, kRight);
    add(5, "成交数量", 100, kRight);
    add(6, "成交金额", 100, kRight);
    add(7, "成交编号", 100, kRight);
    // Id 11 stands right after 7: position and id are independent, so a column can be placed
    // anywhere without renumbering the others.
    add(11, "委托编号", 150, kRight);
    add(8, "客户号", 120, kRight);
    add(9, "股东号", 120, kRight);
    add(10, "交易所", 80, kRight);
}

// Works like addDetailColumns, with ids of its own: the security code is 0 here but 1 in the
// detail tables, which is why the two export getters test different ids.
void addSummaryColumns(const std::function<void(int, const char *, int, Qt::Alignment)> &add)
{
    add(0, "证券代码", 100, kLeft);
    add(1, "证券名称", 100, kLeft);
    add(2, "委托方向", 80, kCentre);
    add(3, "平均成交价格", 100, kRight);
    add(4, "成交数量", 100, kRight);
    add(5, "成交金额", 100, kRight);
    add(6, "客户号", 120, kRight);
    add(7, "股东号", 120, kRight);
    add(8, "交易所", 80, kRight);
}

// The stock and credit summary tables (the same columns).
template <class Row>
void summaryCell(int id, const std::any &row, UserData *ud, QString *text, QVariant *sort)
{
    // A summary row holds its figures itself, so no trade record is unwrapped here.
    const Row *r = TableHeader::rowRecord<Row>(row);
    if (!r || !ud)
        return;
    const ApiType kind = ud->getApiType();
    QString t;
    QVariant s;
    switch (id) {
    case 0: t = ud->GetDisplaySecurityID(Util::char2QStr(r->SecurityID), r->ExchangeID); s = t; break;
    case 1: t = ud->Translate2SecurityName(r->SecurityID, r->ExchangeID); s = t; break;
    case 2: t = Util::ParseDirection(kind, r->Direction); s = code(r->Direction); break;
    // An average can fall between two price steps, so it gets one decimal more than the security's
    // prices: equal volumes at 10.01 and 10.02 average 10.015, which two decimals could not show.
    case 3: t = fixed(r->AvgPrice, ud->Translate2Digits(r->SecurityID, r->ExchangeID) + 1); s = r->AvgPrice; break;
    case 4: t = QString::number(r->Volume); s = r->Volume; break;
    case 5: t = fixed(r->Amount, 2); s = r->Amount; break;
    case 6: t = Util::char2QStr(r->InvestorID); s = t; break;
    case 7: t = Util::char2QStr(r->ShareholderID); s = t; break;
    case 8: t = Util::ParseExchangeName(kind, r->ExchangeID); s = code(r->ExchangeID); break;
    default: break;
    }
    if (text)
        *text = t;
    if (sort)
        *sort = s;
}

// Fills one cell of the option summary, where a row carries buys and sells side by side, so there
// is no direction column but two sets of average, volume and amount. As in summaryCell, a null
// pointer means that result is not wanted.
void optionSummaryCell(int id, const std::any &row, UserData *ud, QString *text, QVariant *sort)
{
    const SOptionTradeSummaryField *r = TableHeader::rowRecord<SOptionTradeSummaryField>(row);
    if (!r || !ud)
        return;
    const int d = ud->Translate2Digits(r->SecurityID, r->ExchangeID) + 1;
    QString t;
    QVariant s;
    switch (id) {
    case 0: t = Util::char2QStr(r->SecurityID); s = t; break;
    case 1: t = ud->Translate2SecurityName(r->SecurityID, r->ExchangeID); s = t; break;
    case 2: t = fixed(r->BuyAvgPrice, d); s = r->BuyAvgPrice; break;
    case 3: t = QString::number(r->BuyVolume); s = r->BuyVolume; break;
    case 4: t = fixed(r->BuyAmount, 2); s = r->BuyAmount; break;
    case 5: t = fixed(r->SellAvgPrice, d); s = r->SellAvgPrice; break;
    case 6: t = QString::number(r->SellVolume); s = r->SellVolume; break;
    case 7: t = fixed(r->SellAmount, 2); s = r->SellAmount; break;
    // Net figures are not stored but derived as buy minus sell: 30 bought and 50 sold give -20.
    // Text and sort value repeat the same expression and must be changed together.
    case 8: t = QString::number(r->BuyVolume - r->SellVolume); s = r->BuyVolume - r->SellVolume; break;
    case 9: t = fixed(r->BuyAmount - r->SellAmount, 2); s = r->BuyAmount - r->SellAmount; break;
    case 10: t = Util::char2QStr(r->InvestorID); s = t; break;
    case 11: t = Util::char2QStr(r->ShareholderID); s = t; break;
    case 12: t = Util::ParseExchangeName(ud->getApiType(), r->ExchangeID); s = code(r->ExchangeID); break;
    default: break;
    }
    if (text)
        *text = t;
    if (sort)
        *sort = s;
}

} // namespace

// ---------------------------------------------------------------- detail

#define LAN_DETAIL_HEADER(Class, TableId, Row)                                                                 \
    Class::Class() : TableHeader(QStringLiteral(TableId))                                                      \
    {                                                                                                          \
        addDetailColumns([this](int id, const char *title, int width, Qt::Alignment a) {                 \
            addColumn(id, QString::fromUtf8(title), width, a, true);                                           \
        });                                                                                                    \
    }                                                                                                          \
    QString Class::getColumnValueDisplayRole(int id, std::any row, UserData *userData)                        \
    {                                                                                                          \
        QString text;                                                                                          \
        tradeCell<Row>(id, row, userData, [](int i, const auto &t, UserData *u, QString &tx, QVariant &s) {   \
            detailCell(i, t, u, tx, s);                                                                        \
        }, &text, nullptr);                                                                                    \
        return text;                                                                                           \
    }                                                                                                          \
    QVariant Class::getColumnValueUserRole(int id, std::any row, UserData *userData)                          \
    {                                                                                                          \
        QVariant sort;                                                                                         \
        tradeCell<Row>(id, row, userData, [](int i, const auto &t, UserData *u, QString &tx, QVariant &s) {   \
            detailCell(i, t, u, tx, s);                                                                        \
        }, nullptr, &sort);                                                                                    \
        return sort;                                                                                           \
    }                                                                                                          \
    QVariant Class::getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData)        \
    {                                                                                                          \
        if (offset == 1 && id == 1) {                                                                          \
            const auto *t = tradeRecord<Row>(row);                                                             \
            if (!t || !userData)                                                                               \
                return QVariant();                                                                             \
            return Util::GetXlsSecurityID(userData->getApiType(), t->SecurityID, t->ExchangeID);              \
        }                                                                                                      \
        return getColumnValueDisplayRole(id, std::move(row), userData);                                       \
    }                                                                                                          \
    QVariant Class::getHiddenColumnValue(int role, std::any row, UserData *)                                  \
    {                                                                                                          \
        return hiddenTradeValue<Row>(role, row);                                                               \
    }

// Generates a detail header from class, table id and row type. Display and sort getters run the
// same cell code and keep one result each, so the two cannot drift apart. detailCell is a template
// and cannot be passed as an argument by name alone, hence the generic lambda around it. Offset 1
// on column 1 returns the code in the form made by GetXlsSecurityID, or an invalid value without
// trade or account; other requests get the display text.
LAN_DETAIL_HEADER(StockTradeDetailTableHeader, "THStockTradeDetail", StockTradeField)
LAN_DETAIL_HEADER(CreditTradeDetailTableHeader, "THCreditTradeDetail", CreditTradeField)

#undef LAN_DETAIL_HEADER

SOptionTradeDetailTableHeader::SOptionTradeDetailTableHeader() : TableHeader(QStringLiteral("THSOptionTradeDetail"))
{
    // These ids pair with the cases of optionDetailCell; a column added without a case would stay
    // blank and have an invalid sort value.
    addColumn(0, QStringLiteral("成交时间"), 100, kRight, true);
    addColumn(1, QStringLiteral("合约代码"), 100, kLeft, true);
    addColumn(2, QStringLiteral("合约名称"), 120, kLeft, true);
    addColumn(3, QStringLiteral("委托方向"), 80, kCentre, true);
    // Columns 4 and 5 have no counterpart in the stock and credit detail tables, so ids differ
    // from here on: the price is 6 here and 4 there.
    addColumn(4, QStringLiteral("开平标志"), 80, kCentre, true);
    addColumn(5, QStringLiteral("备兑属性"), 80, kCentre, true);
    addColumn(6, QStringLiteral("成交价格"), 100, kRight, true);
    addColumn(7, QStringLiteral("成交数量"), 100, kRight, true);
    addColumn(8, QStringLiteral("成交金额"), 100, kRight, true);
    addColumn(9, QStringLiteral("成交编号"), 100, kRight, true);
    addColumn(10, QStringLiteral("委托编号"), 150, kRight, true);
    addColumn(11, QStringLiteral("客户号"), 120, kRight, true);
    addColumn(12, QStringLiteral("股东号"), 120, kRight, true);
    addColumn(13, QStringLiteral("交易所"), 80, kRight, true);
}

// optionDetailCell is a plain function, so it is passed without a lambda. The nullptr asks
// tradeCell for the text alone.
QString SOptionTradeDetailTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    QString text;
    tradeCell<SOptionTradeField>(id, row, userData, optionDetailCell, &text, nullptr);
    return text;
}

QVariant SOptionTradeDetailTableHeader::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    QVariant sort;
    tradeCell<SOptionTradeField>(id, row, userData, optionDetailCell, nullptr, &sort);
    return sort;
}

QVariant SOptionTradeDetailTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    return hiddenTradeValue<SOptionTradeField>(role, row);
}

// ---------------------------------------------------------------- summary

#define LAN_SUMMARY_HEADER(Class, TableId, Row)                                                                \
    Class::Class() : TableHeader(QStringLiteral(TableId))                                                      \
    {                                                                                                          \
        addSummaryColumns([this](int id, const char *title, int width, Qt::Alignment a) {                      \
            addColumn(id, QString::fromUtf8(title), width, a, true);                                           \
        });                                                                                                    \
    }                                                                                                          \
    QString Class::getColumnValueDisplayRole(int id, std::any row, UserData *userData)                        \
    {                                                                                                          \
        QString text;                                                                                          \
        summaryCell<Row>(id, row, userData, &text, nullptr);                                                   \
        return text;                                                                                           \
    }                                                                                                          \
    QVariant Class::getColumnValueUserRole(int id, std::any row, UserData *userData)                          \
    {                                                                                                          \
        QVariant sort;                                                                                         \
        summaryCell<Row>(id, row, userData, nullptr, &sort);                                                   \
        return sort;                                                                                           \
    }                                                                                                          \
    QVariant Class::getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData)        \
    {                                                                                                          \
        if (offset == 1 && id == 0) {                                                                          \
            const Row *r = rowRecord<Row>(row);                                                                \
            if (!r || !userData)                                                                               \
                return QVariant();                                                                             \
            return Util::GetXlsSecurityID(userData->getApiType(), r->SecurityID, r->ExchangeID);              \
        }                                                                                                      \
        return getColumnValueDisplayRole(id, std::move(row), userData);                                       \
    }

// Generates a summary header much as the detail macro does, but hands the row to summaryCell,
// whose row type is spelled out, so no lambda is needed. Offset 1 on column 0 returns the
// GetXlsSecurityID form of the code, or an invalid value without row or account. No getter for the
// hidden key is generated.
LAN_SUMMARY_HEADER(StockTradeSummaryTableHeader, "THStockTradeSummary", StockTradeSummaryField)
LAN_SUMMARY_HEADER(CreditTradeSummaryTableHeader, "THCreditTradeSummary", CreditTradeSummaryField)

#undef LAN_SUMMARY_HEADER

SOptionTradeSummaryTableHeader::SOptionTradeSummaryTableHeader() : TableHeader(QStringLiteral("THSOptionTradeSummary"))
{
    // Ids 0 to 12 match the cases of optionSummaryCell. Buys take 2 to 4, sells 5 to 7, and the
    // net figures 8 and 9.
    addColumn(0, QStringLiteral("合约代码"), 100, kLeft, true);
    addColumn(1, QStringLiteral("合约名称"), 120, kLeft, true);
    addColumn(2, QStringLiteral("买入均价"), 100, kRight, true);
    addColumn(3, QStringLiteral("买入数量"), 100, kRight, true);
    addColumn(4, QStringLiteral("买入金额"), 100, kRight, true);
    addColumn(5, QStringLiteral("卖出均价"), 100, kRight, true);
    addColumn(6, QStringLiteral("卖出数量"), 100, kRight, true);
    addColumn(7, QStringLiteral("卖出金额"), 100, kRight, true);
    addColumn(8, QStringLiteral("净买入数量"), 100, kRight, true);
    addColumn(9, QStringLiteral("净买入金额"), 100, kRight, true);
    addColumn(10, QStringLiteral("客户号"), 120, kRight, true);
    addColumn(11, QStringLiteral("股东号"), 120, kRight, true);
    addColumn(12, QStringLiteral("交易所"), 80, kRight, true);
}

// optionSummaryCell writes only when row and userData are both present, so the empty string made
// here is the answer when one is missing.
QString SOptionTradeSummaryTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    QString text;
    optionSummaryCell(id, row, userData, &text, nullptr);
    return text;
}

// Averages, volumes and amounts come back as unrounded numbers, so the order does not depend on
// the decimals shown.
QVariant SOptionTradeSummaryTableHeader::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    QVariant sort;
    optionSummaryCell(id, row, userData, nullptr, &sort);
    return sort;
}

} // namespace LOZ_SC_Space
