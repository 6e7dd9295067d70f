/*
 * Supplies the position tables of stock and credit accounts with their columns and works out each
 * cell on demand. One constant array per account kind ties a column id to its title, layout and
 * Rule; the constructors pass the array to addColumn, and a hash built from the same array leads
 * from an id back to its Rule. A cell request goes through cellValue, which checks the row, into a
 * short-lived PositionFacts and then the single switch in ruleValue, which answers with either
 * display text or a sort value. Apart from the two hashes nothing computed outlives a call, so a
 * cell follows the row and the settings as they are when it is read.
 */
#include "table/PositionTableHeaders.h"

#include "account/UserData.h"
#include "shell/TableColumnRegistry.h"
#include "shell/WindowManager.h"
#include "table/AccountTableSupport.h"

#include <QHash>

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

namespace LOZ_SC_Space {

using namespace accounttable;

namespace {

// The bool exists only so that its initialiser runs during static initialisation. Makers are
// handed over, not headers, so no header is constructed at this point.
[[maybe_unused]] const bool kPositionTableHeadersRegistered = [] {
    // Each id here is also the name its header carries after construction; change the two
    // together.
    const QList<QPair<QString, TableColumnRegistry::HeaderMaker>> makers = {
        {QStringLiteral("THStockPosition"), [] { return new StockPositionTableHeader(); }},
        {QStringLiteral("THCreditPosition"), [] { return new CreditPositionTableHeader(); }},
        {QStringLiteral("THStockCIPosition"), [] { return new StockCIwidPositionTableHeader(); }},
        {QStringLiteral("THStockPRPosition"), [] { return new StockPurRedWidPositionTableHeader(); }},
        {QStringLiteral("THCreditCIPosition"), [] { return new CreditCIwidPositionTableHeader(); }},
        {QStringLiteral("THCreditPRPosition"), [] { return new CreditPurRedWidPositionTableHeader(); }},
    };
    for (const auto &m : makers)
        TableColumnRegistry::registerBuiltinTableHeader(m.first, m.second);
    return true;
}();

// What a column shows; the two tables number their columns differently.
enum class Rule {
    Code, Name, Position, Available, CostPrice, LastPrice, ProfitRatio, Profit, MarketValue, BuyVolume, SellVolume,
    BuyAmount, SellAmount, LoginAccount, CostAmount, Exchange, Shareholder, Investor, ReferencePrice, TodayProfit,
    // Credit only.
    FinancingPosition, FinancingAmount, FinancingInterest, ShortPosition, ShortAmount, ShortFees, YesterdayPosition,
    FrozenPosition, MarketValueShare, ClosingProfit,
};

// One column as declared. Array order is the order in which columns are added, while id is what
// cell requests carry, so rows may be moved but ids must stay unique within an array.
struct PositionColumn
{
    int id;
    // UTF-8 bytes, decoded with fromUtf8 when the column is added.
    const char *title;
    int width;
    Qt::Alignment alignment;
    bool shown;
    Rule rule;
};

// Ids 9 (last price) and 22 (previous close) are also written out in getColumnValueUserRoleOffset
// below; renumbering either here means changing it there.
const PositionColumn kStockColumns[] = {
    {0, "证券代码", 80, kLeft, true, Rule::Code},
    {1, "证券名称", 80, kLeft, true, Rule::Name},
    {5, "当前持仓", 100, kRight, true, Rule::Position},
    {6, "可卖数量", 100, kRight, true, Rule::Available},
    {7, "成本价", 100, kRight, true, Rule::CostPrice},
    {9, "最新价", 100, kRight, true, Rule::LastPrice},
    {10, "盈亏率", 100, kRight, true, Rule::ProfitRatio},
    {3, "盈亏", 100, kRight, true, Rule::Profit},
    {2, "证券市值", 120, kRight, true, Rule::MarketValue},
    {12, "买入量", 100, kRight, true, Rule::BuyVolume},
    {13, "卖出量", 100, kRight, true, Rule::SellVolume},
    {19, "买入金额", 100, kRight, true, Rule::BuyAmount},
    {20, "卖出金额", 100, kRight, true, Rule::SellAmount},
    {14, "账号", 120, kRight, false, Rule::LoginAccount},
    {16, "成本金额", 100, kRight, false, Rule::CostAmount},
    {17, "交易所", 100, kRight, false, Rule::Exchange},
    {18, "股东账号", 120, kRight, false, Rule::Shareholder},
    {21, "客户号", 120, kRight, false, Rule::Investor},
    {22, "昨收盘价", 120, kRight, false, Rule::ReferencePrice},
    {23, "当日盈亏(不含费)", 120, kRight, false, Rule::TodayProfit},
};

// An id means nothing without its table: 2 is the current position here but the market value in
// the stock array. Ids 7 and 16 are repeated in the credit getColumnValueUserRoleOffset.
const PositionColumn kCreditColumns[] = {
    {0, "证券代码", 80, kLeft, true, Rule::Code},
    {1, "证券名称", 80, kLeft, true, Rule::Name},
    {2, "当前持仓", 120, kRight, true, Rule::Position},
    {3, "可卖数量", 100, kRight, true, Rule::Available},
    {5, "成本价", 100, kRight, true, Rule::CostPrice},
    {7, "最新价", 100, kRight, true, Rule::LastPrice},
    {10, "盈亏率", 100, kRight, true, Rule::ProfitRatio},
    {8, "盈亏", 100, kRight, true, Rule::Profit},
    {4, "证券市值", 120, kRight, true, Rule::MarketValue},
    {23, "融资仓位", 100, kRight, true, Rule::FinancingPosition},
    {24, "融资金额", 100, kRight, true, Rule::FinancingAmount},
    {25, "融资利息", 100, kRight, true, Rule::FinancingInterest},
    {26, "融券仓位", 100, kRight, true, Rule::ShortPosition},
    {27, "融券金额", 100, kRight, true, Rule::ShortAmount},
    {28, "融券息费", 100, kRight, true, Rule::ShortFees},
    {12, "今买入量", 100, kRight, false, Rule::BuyVolume},
    {13, "今卖出量", 100, kRight, false, Rule::SellVolume},
    {14, "今买入金额", 100, kRight, false, Rule::BuyAmount},
    {15, "今卖出金额", 100, kRight, false, Rule::SellAmount},
    {16, "昨收盘价", 100, kRight, false, Rule::ReferencePrice},
    {17, "登录账号", 100, kRight, false, Rule::LoginAccount},
    {18, "客户号", 100, kRight, false, Rule::Investor},
    {21, "股东号", 100, kRight, false, Rule::Shareholder},
    {22, "交易所", 80, kRight, false, Rule::Exchange},
    {19, "股份昨余", 100, kRight, false, Rule::YesterdayPosition},
    {20, "冻结数量", 100, kRight, false, Rule::FrozenPosition},
    {32, "仓位占比", 100, kRight, false, Rule::MarketValueShare},
    {29, "持仓成本金额", 100, kRight, false, Rule::CostAmount},
    {31, "累计平仓盈亏", 100, kRight, false, Rule::ClosingProfit},
};

// N is deduced from the array, so a new column needs no count changed. With a repeated id the
// later entry would replace the earlier one, and both columns would show the same rule.
template <size_t N>
QHash<int, Rule> rulesOf(const PositionColumn (&columns)[N])
{
    QHash<int, Rule> rules;
    for (const PositionColumn &c : columns)
        rules.insert(c.id, c.rule);
    return rules;
}

const QHash<int, Rule> &stockRules()
{
    // Built on the first cell request and then shared by the stock table and its two variants.
    static const QHash<int, Rule> rules = rulesOf(kStockColumns);
    return rules;
}

const QHash<int, Rule> &creditRules()
{
    static const QHash<int, Rule> rules = rulesOf(kCreditColumns);
    return rules;
}

// The login account of the account's stored trader login answer.
template <class LoginField>
QVariant loginAccount(UserData *ud)
{
    // The cast checks nothing at run time, so LoginField has to be the login type of this
    // account's API; the callers pair it with the row type.
    const auto *login = static_cast<const LoginField *>(ud->vGetRspUserLogin());
    if (!login)
        return QVariant();
    return Util::char2QStr(login->LogInAccount);
}

// Everything the rules read of one row, computed once per call; the
// security key and what it looks up only for the rules that need them (a
// table reads every cell of its rows on each refresh).
template <class Row>
struct PositionFacts
{
    using Record = typename std::decay<decltype(*std::declval<Row>().positionRecord)>::type;
    // References into the caller's row, not copies: the object must not outlive the row, and
    // positionRecord must be non-null before construction.
    const Row &row;
    const Record &rec;
    UserData *ud;
    int P;
    double C;
    double L, R, V;
    bool validL, validR;

    // Members are initialised in declaration order, and later ones read earlier ones (P and C read
    // rec, validL reads L), so reordering the fields would read uninitialised values. C is the
    // cost basis for all rules: the total position cost or the open position cost, as the setting
    // says at this moment.
    PositionFacts(const Row &r, UserData *userData)
        : row(r), rec(*r.positionRecord), ud(userData), P(rec.CurrentPosition),
          C(WindowManager::instance()->isCalcUsingTPC_SC ? rec.TotalPosCost : rec.OpenPosCost), L(r.lastPrice),
          R(r.preClosePrice), V(r.marketValue), validL(Util::JudgeEffectivePrice(L)),
          validR(Util::JudgeEffectivePrice(R))
    {
    }

    // A null string marks the key as not yet built; the first rule that asks builds it and later
    // ones reuse it.
    const QString &key() const
    {
        if (keyText.isNull())
            keyText = Util::GetSecurityKey(rec.SecurityID, rec.ExchangeID);
        return keyText;
    }
    // Whether the security counts in the market value.
    bool mv() const
    {
        // Three states: -1 not asked yet, 0 no, 1 yes. The account is asked once per object even
        // if a rule checks several times.
        if (mvKnown < 0)
            mvKnown = ud->vIsMVSecurity(key()) ? 1 : 0;
        return mvKnown == 1;
    }
    // Takes the size of the position, so a negative count is valued like a positive one: P -100, L
    // 12 and C 1000 give 1200 - 1000 = 200.
    double absProfit() const { return std::abs(double(P)) * L - C; }
    int digits() const { return ud->vTranslate2Digits(key()); }

private:
    mutable QString keyText;
    mutable int mvKnown = -1;
};

// The profit ratio of a position closed today, or of a live one; nothing
// (the "-" cell) when it cannot be computed.
template <class Row>
bool profitRatio(const PositionFacts<Row> &f, double &ratio)
{
    if (!f.mv() || !f.validL)
        return false;
    // An open position is measured against the size of its cost: P 100, L 12 and C 1000 give (1200
    // - 1000) / 1000 * 100 = 20. The absolute value in the divisor keeps the sign of the profit
    // when the cost has gone negative.
    if (f.P != 0) {
        if (std::abs(f.C) <= 1e-6)
            return false;
        ratio = (f.P * f.L - f.C) / std::abs(f.C) * 100;
        return true;
    }
    // With nothing held, the cost left over is the negated result. Sold today for 1100 with C at
    // -100, the profit is 100, the divisor 1100 - 100 = 1000 and the ratio 10.
    const WindowManager *wm = WindowManager::instance();
    // The day's realised profit -C over the sell amount less that profit.
    const double divisor = f.row.todaySellAmount - (-f.C);
    // Both settings must be on, the one for ratios after selling out and the one for total
    // position cost. The last two tests keep out a result of zero and a division by almost zero.
    if (!wm->isCalcProfitRateAfterSellOut_SC || !wm->isCalcUsingTPC_SC || std::abs(f.C) <= 1e-6 ||
        std::abs(divisor) <= 1e-6)
        return false;
    ratio = (-f.C) / divisor * 100;
    return true;
}

// Sort counterpart of profitRatio: cells without a usable price or cost answer 0, so the column
// stays numeric.
template <class Row>
QVariant profitRatioSort(const PositionFacts<Row> &f)
{
    if (!f.mv() || !f.validL || std::abs(f.C) <= 1e-6)
        return 0;
    // A closed position whose ratio has no divisor sorts with the empty ones.
    if (f.P == 0 && std::abs(f.row.todaySellAmount + f.C) <= 1e-6)
        return 0;
    return f.absProfit() / std::abs(f.C) * 100;
}

// Share of this row in the account's total market value, in percent: 25000 of 200000 gives 12.50%.
// Without totals, or with a total of zero or less, there is no share: empty text, or 0 for
// sorting.
template <class Row>
QVariant marketValueShare(const PositionFacts<Row> &f, bool asText)
{
    const auto *totals = static_cast<const CreditAutoCalcResult *>(f.ud->vGetAutoCalcResult());
    if (!f.mv() || !totals || totals->totalMarketValue <= 1e-6)
        return asText ? QVariant(QString()) : QVariant(0);
    const double share = f.V * 100 / totals->totalMarketValue;
    return asText ? QVariant(fixed(share, 2) + QLatin1Char('%')) : QVariant(share);
}

// Text (asText) or sort value of one rule.
template <class Row, class LoginField>
QVariant ruleValue(Rule rule, const PositionFacts<Row> &f, bool isCredit, bool asText)
{
    const auto &rec = f.rec;
    // The sort value keeps full precision and its numeric type; rounding to the given decimals
    // happens only in the text. Returning text for both would make 100 sort before 20.
    const auto number = [asText](double v, int decimals) {
        return asText ? QVariant(fixed(v, decimals)) : QVariant(v);
    };
    const auto integer = [asText](int v) { return asText ? QVariant(QString::number(v)) : QVariant(v); };
    const auto text = [](const QString &t) { return QVariant(t); };
    // There is no default branch, so a compiler that warns about unhandled enumerators will point
    // out a Rule added without a case.
    switch (rule) {
    case Rule::Code: return text(f.ud->GetDisplaySecurityID(Util::char2QStr(rec.SecurityID), rec.ExchangeID));
    case Rule::Name: return text(f.ud->vTranslate2SecurityName(f.key()));
    case Rule::Position: return integer(f.P);
    case Rule::Available: return integer(rec.AvailablePosition);
    case Rule::CostPrice:
        // No holding means no price per unit, and the division below would be by zero. Otherwise C
        // 1050 over 100 units shows 10.5000.
        if (f.P == 0)
            return asText ? QVariant(QStringLiteral("-")) : QVariant(0);
        return number(f.C / std::abs(double(f.P)), 4);
    case Rule::LastPrice:
        // An unusable price leaves the cell empty instead of showing a misleading number. Valid
        // prices use the security's own number of decimals.
        if (!f.validL)
            return asText ? QVariant(QString()) : QVariant(0);
        return number(f.L, f.digits());
    case Rule::ReferencePrice:
        if (!f.validR)
            return asText ? QVariant(QString()) : QVariant(0);
        return number(f.R, f.digits());
    case Rule::MarketValue:
        if (!f.mv())
            return asText ? QVariant(QString()) : QVariant(0);
        return number(f.V, 2);
    case Rule::Profit:
        if (!f.mv() || !f.validL)
            return asText ? QVariant(QStringLiteral("-")) : QVariant(0);
        // The credit text takes the position's size and the stock text its signed count; for a
        // position of zero or more the two agree.
        if (asText)
            return fixed(isCredit ? f.absProfit() : f.P * f.L - f.C, 2);
        return f.absProfit();
    case Rule::ProfitRatio: {
        if (!asText)
            return profitRatioSort(f);
        double ratio = 0;
        return profitRatio(f, ratio) ? fixed(ratio, 2) + QLatin1Char('%') : QStringLiteral("-");
    }
    case Rule::TodayProfit: {
        if (!f.mv() || !f.validL)
            return asText ? QVariant(QStringLiteral("-")) : QVariant(0);
        // Cash from today's trades plus the present value, less yesterday's holding at the
        // previous close. Holding 100 from yesterday at 10, selling 40 for 440 and keeping 60 at
        // 11 gives 440 + 660 - 1000 = 100. Fees do not enter.
        const double today = (f.row.todaySellAmount - f.row.todayBuyAmount) + f.P * f.L - rec.PrePosition * f.R;
        return number(today, 2);
    }
    case Rule::BuyVolume: return integer(f.row.todayBuyVolume);
    case Rule::SellVolume: return integer(f.row.todaySellVolume);
    case Rule::BuyAmount: return number(f.row.todayBuyAmount, 2);
    case Rule::SellAmount: return number(f.row.todaySellAmount, 2);
    case Rule::CostAmount: return number(f.C, 3);
    case Rule::LoginAccount: {
        const QVariant account = loginAccount<LoginField>(f.ud);
        return asText ? QVariant(account.toString()) : account;
    }
    case Rule::Exchange:
        return asText ? QVariant(Util::ParseExchangeName(f.ud->getApiType(), rec.ExchangeID)) : code(rec.ExchangeID);
    case Rule::Shareholder: return text(Util::char2QStr(rec.ShareholderID));
    case Rule::Investor: return text(Util::char2QStr(rec.InvestorID));
    // The cases from here on serve columns that only the credit array lists, or mostly so. They
    // are still compiled for stock rows, so both record types must have every field named in this
    // switch.
    case Rule::FinancingPosition: return integer(rec.CreditBuyPos);
    case Rule::FinancingAmount: return number(rec.CreditBuyAmount, 2);
    case Rule::FinancingInterest: return number(rec.CreditBuyInterestFee, 2);
    case Rule::ShortPosition: return integer(rec.CreditSellPos);
    case Rule::ShortAmount: return number(rec.CreditSellAmount, 2);
    case Rule::ShortFees: return number(rec.CreditSellInterestFee, 2);
    case Rule::YesterdayPosition: return integer(rec.PrePosition);
    // Frozen units from earlier days and from today are added: 300 and 200 show as 500.
    case Rule::FrozenPosition: return integer(rec.HistoryPosFrozen + rec.TodayBSPosFrozen);
    case Rule::MarketValueShare: return marketValueShare(f, asText);
    case Rule::ClosingProfit: return number(rec.CloseProfit, 2);
    }
    return QVariant();
}

template <class Row>
const Row *positionRow(const std::any &row)
{
    // Also turns away a row whose positionRecord is unset, because PositionFacts dereferences it
    // without a check. Everything below reaches rows through here.
    const Row *r = TableHeader::rowRecord<Row>(row);
    return r && r->positionRecord ? r : nullptr;
}

template <class Row, class LoginField>
QVariant cellValue(const QHash<int, Rule> &rules, int id, const std::any &row, UserData *ud, bool isCredit,
                   bool asText)
{
    const Row *r = positionRow<Row>(row);
    const auto it = rules.constFind(id);
    // An unknown id, a missing row or a missing account ends here, before PositionFacts is built.
    // Text requests get an empty string and sort requests an invalid QVariant.
    if (!r || !ud || it == rules.constEnd())
        return asText ? QVariant(QString()) : QVariant();
    return ruleValue<Row, LoginField>(it.value(), PositionFacts<Row>(*r, ud), isCredit, asText);
}

// Extra values beside the sort value: offset 1 on the code column gives the spreadsheet form of
// the code, offset 2 on the last price column gives the previous close as a number. Any other
// combination falls back to the cell's text.
template <class Row, class LoginField>
QVariant offsetValue(const QHash<int, Rule> &rules, int offset, int id, const std::any &row, UserData *ud,
                     bool isCredit, int lastPriceId, int referenceId)
{
    if (offset == 1 && id == 0) {
        const Row *r = positionRow<Row>(row);
        if (!r || !ud)
            return QVariant();
        return Util::GetXlsSecurityID(ud->getApiType(), r->positionRecord->SecurityID, r->positionRecord->ExchangeID);
    }
    // The row is tested first so that a missing one falls through to the empty text below instead
    // of returning an invalid QVariant.
    if (offset == 2 && id == lastPriceId && positionRow<Row>(row))
        return cellValue<Row, LoginField>(rules, referenceId, row, ud, isCredit, false);
    return cellValue<Row, LoginField>(rules, id, row, ud, isCredit, true);
}

// Hidden value of the two base tables: the key stored in the row, the same for the display and
// user roles. Other roles get an invalid QVariant.
template <class Row>
QVariant positionKeyValue(int role, const std::any &row)
{
    const Row *r = positionRow<Row>(row);
    if (!r || (role != Qt::DisplayRole && role != Qt::UserRole))
        return QVariant();
    return r->positionKey;
}

// Hidden value of the variants: a key built from security and exchange ids, so it names the
// security and not the single position.
template <class Row>
QVariant securityKeyValue(int role, const std::any &row)
{
    const Row *r = positionRow<Row>(row);
    if (!r || (role != Qt::DisplayRole && role != Qt::UserRole))
        return QVariant();
    return Util::GetSecurityKey(r->positionRecord->SecurityID, r->positionRecord->ExchangeID);
}

// Walks the array in order and leaves the adding to a callback, since addColumn has to be called
// on the header under construction.
template <size_t N>
void declare(const PositionColumn (&columns)[N], const std::function<void(const PositionColumn &)> &add)
{
    for (const PositionColumn &c : columns)
        add(c);
}

// Overwrites widths already set, so it has to run after the base constructor has filled the
// columns.
void startNarrow(QList<ColProperty *> &columns)
{
    for (ColProperty *c : columns)
        c->width = 80;
}

using StockLogin = MIRUSTOCKAPI::CMIRUMkplRspUserLoginField;
using CreditLogin = MIRUCREDITAPI::CMIRUMkplRspUserLoginField;

} // namespace

// ---------------------------------------------------------------- stock

StockPositionTableHeader::StockPositionTableHeader() : TableHeader(QStringLiteral("THStockPosition"))
{
    declare(kStockColumns, [this](const PositionColumn &c) {
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.alignment, c.shown);
    });
}

QString StockPositionTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    // cellValue answers text requests with a string in the QVariant, so toString only unwraps it;
    // a failed lookup arrives as an empty string.
    return cellValue<StockPositionField, StockLogin>(stockRules(), id, row, userData, false, true).toString();
}

QVariant StockPositionTableHeader::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    return cellValue<StockPositionField, StockLogin>(stockRules(), id, row, userData, false, false);
}

QVariant StockPositionTableHeader::getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData)
{
    // 9 and 22 are the stock ids of the last price and the previous close.
    return offsetValue<StockPositionField, StockLogin>(stockRules(), offset, id, row, userData, false, 9, 22);
}

QVariant StockPositionTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    return positionKeyValue<StockPositionField>(role, row);
}

StockCIwidPositionTableHeader::StockCIwidPositionTableHeader()
{
    // The base constructor has already run with THStockPosition; the name is replaced afterwards,
    // while the columns it added are kept.
    name = QStringLiteral("THStockCIPosition");
    startNarrow(columns);
}

QVariant StockCIwidPositionTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    // Replaces the base's position key, so code reading the hidden value of this table must expect
    // a security key.
    return securityKeyValue<StockPositionField>(role, row);
}

StockPurRedWidPositionTableHeader::StockPurRedWidPositionTableHeader()
{
    name = QStringLiteral("THStockPRPosition");
    startNarrow(columns);
}

QVariant StockPurRedWidPositionTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    return securityKeyValue<StockPositionField>(role, row);
}

// ---------------------------------------------------------------- credit

CreditPositionTableHeader::CreditPositionTableHeader() : TableHeader(QStringLiteral("THCreditPosition"))
{
    declare(kCreditColumns, [this](const PositionColumn &c) {
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.alignment, c.shown);
    });
}

QString CreditPositionTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    // The first flag marks a credit row, the second asks for text; both are plain bools, so
    // swapping them would compile unnoticed.
    return cellValue<CreditPositionField, CreditLogin>(creditRules(), id, row, userData, true, true).toString();
}

QVariant CreditPositionTableHeader::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    return cellValue<CreditPositionField, CreditLogin>(creditRules(), id, row, userData, true, false);
}

QVariant CreditPositionTableHeader::getColumnValueUserRoleOffset(int offset, int id, std::any row,
                                                                 UserData *userData)
{
    // 7 and 16 are the credit ids of the last price and the previous close.
    return offsetValue<CreditPositionField, CreditLogin>(creditRules(), offset, id, row, userData, true, 7, 16);
}

QVariant CreditPositionTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    return positionKeyValue<CreditPositionField>(role, row);
}

CreditCIwidPositionTableHeader::CreditCIwidPositionTableHeader()
{
    // As in the stock variants, only the name and the starting widths differ from what the base
    // constructor set up.
    name = QStringLiteral("THCreditCIPosition");
    startNarrow(columns);
}

QVariant CreditCIwidPositionTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    return securityKeyValue<CreditPositionField>(role, row);
}

CreditPurRedWidPositionTableHeader::CreditPurRedWidPositionTableHeader()
{
    name = QStringLiteral("THCreditPRPosition");
    startNarrow(columns);
}

QVariant CreditPurRedWidPositionTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    return securityKeyValue<CreditPositionField>(role, row);
}

} // namespace LOZ_SC_Space
