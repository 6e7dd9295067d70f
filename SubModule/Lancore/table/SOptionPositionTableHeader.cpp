#include "table/SOptionPositionTableHeader.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "shell/TableColumnRegistry.h"
#include "shell/WindowManager.h"
#include "table/TableCellValue.h"

namespace LOZ_SC_Space {

using MIRUSPAPI::CMIRUMkplSPPositionField;

namespace {

// Ids 0 and 1 are left-aligned, every other column right-aligned.
struct OptionColumn
{
    int id;
    const char *title;
    int width;
    bool shown;
};

const OptionColumn kByDirection[] = {
    {0, "合约代码", 100, true},       {1, "合约名称", 160, true},
    {2, "期权类型", 100, true},       {3, "持仓方向", 100, true},
    {17, "备兑属性", 100, true},      {4, "当前持仓", 100, true},
    {5, "可用持仓", 100, true},       {6, "成本均价", 100, true},
    {8, "最新价", 100, true},         {10, "持仓市值", 100, true},
    {11, "盈亏", 100, true},          {13, "占用保证金", 100, true},
    {9, "昨收盘价", 100, false},      {14, "客户号", 100, false},
    {15, "股东号", 100, false},       {16, "交易所", 100, false},
    {18, "昨日持仓", 100, false},     {19, "昨日持仓冻结", 100, false},
    {20, "今日买卖持仓", 100, false}, {21, "今日买卖持仓冻结", 100, false},
    {22, "冻结买入数量", 100, false}, {23, "冻结买入金额", 100, false},
    {24, "冻结卖出数量", 100, false}, {25, "冻结卖出金额", 100, false},
    {26, "开仓量", 100, false},       {27, "开仓金额", 100, false},
    {28, "平仓量", 100, false},       {29, "平仓金额", 100, false},
    {30, "冻结保证金", 100, false},   {31, "冻结资金", 100, false},
    {32, "冻结手续费", 100, false},   {33, "手续费", 100, false},
    {34, "资金差额", 100, false},     {35, "行权冻结数量", 100, false},
    {36, "行权冻结金额", 100, false}, {37, "昨非组合仓(盘中不变)", 100, false},
    {38, "总昨仓(盘中不变)", 100, false}, {39, "昨组合仓", 100, false},
    {40, "昨仓组合冻结", 100, false}, {41, "昨组合仓拆分冻结", 100, false},
    {42, "今组合仓", 100, false},     {43, "今仓组合冻结", 100, false},
    {44, "今组合仓拆分冻结", 100, false},
};

const OptionColumn kNet[] = {
    {0, "合约代码", 100, true},       {1, "合约名称", 160, true},
    {2, "期权类型", 100, true},       {15, "最新价", 100, true},
    {3, "净持仓量", 100, true},       {4, "估算今日损益", 100, true},
    {5, "可用买入数量", 100, true},   {6, "可用卖出数量", 100, true},
    {7, "冻结买入数量", 100, true},   {8, "冻结买入金额", 100, true},
    {9, "冻结卖出数量", 100, true},   {10, "冻结卖出金额", 100, true},
    {11, "当日买入均价", 100, true},  {12, "当日卖出均价", 100, true},
    {13, "当日买入数量", 100, true},  {14, "当日卖出数量", 100, true},
    {16, "昨收盘价", 100, false},     {17, "客户号", 100, false},
    {18, "股东号", 100, false},       {19, "交易所", 100, false},
    {20, "持仓盈亏", 100, false},     {21, "交易盈亏", 100, false},
    {22, "成本金额", 100, false},     {23, "开仓量", 100, false},
    {24, "开仓金额", 100, false},     {25, "平仓量", 100, false},
    {26, "平仓金额", 100, false},     {27, "占用保证金", 100, false},
    {28, "冻结保证金", 100, false},   {29, "冻结资金", 100, false},
    {30, "手续费", 100, false},       {31, "冻结手续费", 100, false},
    {32, "资金差额", 100, false},     {33, "行权冻结数量", 100, false},
    {34, "行权冻结金额", 100, false}, {35, "昨非组合仓(盘中不变)", 100, false},
    {36, "总昨仓(盘中不变)", 100, false},
};

[[maybe_unused]] const bool kSOptionPositionTableHeaderRegistered = [] {
    TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_SOptionBPosition,
                                                    [] { return new SOptionBPositionTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_SOptionNPosition,
                                                    [] { return new SOptionNPositionTableHeader(); });
    return true;
}();

const CMIRUMkplSPPositionField *recordOf(const SOptionPositionField *row)
{
    return row ? row->positionRecord.get() : nullptr;
}

// Q: the current position, combinations included.
int current(const CMIRUMkplSPPositionField &p)
{
    return p.HistoryPos + p.TodayPos + p.YdCombPosition + p.TdCombPosition;
}

// Yt: the total position at the start of the day.
int startOfDay(const CMIRUMkplSPPositionField &p)
{
    return current(p) + p.CloseVolume - p.OpenVolume;
}

// Co: the cost basis by the setting, negated for an obligation.
double costBasis(const CMIRUMkplSPPositionField &p)
{
    const double cost = WindowManager::instance()->isCalcUsingTPC_O ? p.TotalPosCost : p.OpenCost;
    return p.PosiDirection == '3' ? -cost : cost;
}

QVariant signedMoney(double v, bool display)
{
    return display ? QVariant(cell::plus(v, 2)) : QVariant(v);
}

// The three leading columns both tables share: contract, name, option type.
bool sharedValue(int id, const CMIRUMkplSPPositionField &p, const QString &key, UserData *ud, bool display,
                 QVariant &out)
{
    switch (id) {
    case 0: out = cell::local(p.SecurityID, display); return true;
    case 1: out = cell::text(ud->vTranslate2SecurityName(key), display); return true;
    case 2:
        out = display ? QVariant(ud->ParseOptionType(key)) : QVariant(ud->ParseIntOptionType(key));
        return true;
    default: return false;
    }
}

QVariant lastPriceOrRef(const SOptionPositionField &row, bool reference, int digits, bool display)
{
    return cell::validPrice(reference ? row.preClosePrice : row.lastPrice, digits, display);
}

} // namespace

// The value operations of an option position table whose last-price column
// carries the reference price as its second value.
#define LAN_OPTION_POSITION_OPERATIONS(Class, lastPriceId, referencePriceId)                                   \
    QString Class::getColumnValueDisplayRole(int id, std::any row, UserData *userData)                       \
    {                                                                                                          \
        return value(id, rowRecord<SOptionPositionField>(row), userData, true).toString();                     \
    }                                                                                                          \
    QVariant Class::getColumnValueUserRole(int id, std::any row, UserData *userData)                         \
    {                                                                                                          \
        return value(id, rowRecord<SOptionPositionField>(row), userData, false);                               \
    }                                                                                                          \
    QVariant Class::getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData)       \
    {                                                                                                          \
        if (offset == 2 && id == lastPriceId)                                                                  \
            return getColumnValueUserRole(referencePriceId, row, userData);                                    \
        return getColumnValueDisplayRole(id, row, userData);                                                   \
    }

// ---------------------------------------------------------------- by direction

SOptionBPositionTableHeader::SOptionBPositionTableHeader() : TableHeader(TableHeaderId_SOptionBPosition)
{
    for (const OptionColumn &c : kByDirection)
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.id <= 1 ? cell::kLeft : cell::kRight, c.shown);
}

QVariant SOptionBPositionTableHeader::value(int id, const SOptionPositionField *row, UserData *ud, bool display)
{
    const CMIRUMkplSPPositionField *rec = recordOf(row);
    if (!rec || !ud)
        return display ? QVariant(QString()) : QVariant();
    const CMIRUMkplSPPositionField &p = *rec;
    const QString key = Util::GetSecurityKey(p.SecurityID, p.ExchangeID);
    QVariant out;
    if (sharedValue(id, p, key, ud, display, out))
        return out;
    const int d = ud->vTranslate2Digits(key);
    using cell::fixed;
    using cell::integer;
    switch (id) {
    case 3:
        return display ? QVariant(Util::ParsePosiDirection(p.PosiDirection))
                       : QVariant(Util::ParseIntPosiDirection(p.PosiDirection));
    case 17: return cell::code(p.HedgeFlag, Util::ParseHedgeFlag(p.HedgeFlag), display);
    case 4: return integer(current(p), display);
    case 5: return integer(p.HistoryPos + p.TodayPos - p.HistoryPosFrozen - p.TodayPosFrozen, display);
    case 6: {
        const int q = current(p);
        const int m = ud->vGetVolumeMultiple(key);
        if (q < 1 || m < 1)
            return display ? QVariant(QString()) : QVariant(0);
        return fixed(costBasis(p) / q / m, d + 1, display);
    }
    case 8: return lastPriceOrRef(*row, false, d, display);
    case 9: return lastPriceOrRef(*row, true, d, display);
    case 10: return signedMoney(row->marketValue, display);
    case 11:
        if (!Util::JudgeEffectivePrice(row->lastPrice))
            return display ? QVariant(QString()) : QVariant(0);
        return signedMoney(row->floatProfit, display);
    case 13: return fixed(p.Margin, 2, display);
    case 14: return cell::local(p.InvestorID, display);
    case 15: return cell::local(p.ShareholderID, display);
    case 16: return cell::code(p.ExchangeID, Util::ParseExchangeName(ud->getApiType(), p.ExchangeID), display);
    case 18: return integer(p.HistoryPos, display);
    case 19: return integer(p.HistoryPosFrozen, display);
    case 20: return integer(p.TodayPos, display);
    case 21: return integer(p.TodayPosFrozen, display);
    case 22: return integer(p.FrozenBuyVolume, display);
    case 23: return fixed(p.FrozenBuyAmount, 2, display);
    case 24: return integer(p.FrozenSellVolume, display);
    case 25: return fixed(p.FrozenSellAmount, 2, display);
    case 26: return integer(p.OpenVolume, display);
    case 27: return fixed(p.OpenAmount, 2, display);
    case 28: return integer(p.CloseVolume, display);
    case 29: return fixed(p.CloseAmount, 2, display);
    case 30: return fixed(p.FrozenMargin, 2, display);
    case 31: return fixed(p.FrozenCash, 2, display);
    case 32: return fixed(p.FrozenCommission, 2, display);
    case 33: return fixed(p.Commission, 2, display);
    case 34: return fixed(p.CashDifference, 2, display);
    case 35: return integer(p.ExerciseFrozenVolume, display);
    case 36: return fixed(p.ExerciseFrozenAmount, 2, display);
    case 37: return integer(p.PrePosition, display);
    case 38: return integer(startOfDay(p), display);
    case 39: return integer(p.YdCombPosition, display);
    case 40: return integer(p.YdCombBuildFrozen, display);
    case 41: return integer(p.YdCombSplitFrozen, display);
    case 42: return integer(p.TdCombPosition, display);
    case 43: return integer(p.TdCombBuildFrozen, display);
    case 44: return integer(p.TdCombSplitFrozen, display);
    default: return display ? QVariant(QString()) : QVariant();
    }
}

LAN_OPTION_POSITION_OPERATIONS(SOptionBPositionTableHeader, 8, 9)

// ---------------------------------------------------------------- net

SOptionNPositionTableHeader::SOptionNPositionTableHeader() : TableHeader(TableHeaderId_SOptionNPosition)
{
    for (const OptionColumn &c : kNet)
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.id <= 1 ? cell::kLeft : cell::kRight, c.shown);
}

QVariant SOptionNPositionTableHeader::value(int id, const SOptionPositionField *row, UserData *ud, bool display)
{
    const CMIRUMkplSPPositionField *rec = recordOf(row);
    if (!rec || !ud)
        return display ? QVariant(QString()) : QVariant();
    const CMIRUMkplSPPositionField &p = *rec;
    const QString key = Util::GetSecurityKey(p.SecurityID, p.ExchangeID);
    QVariant out;
    if (sharedValue(id, p, key, ud, display, out))
        return out;
    const int d = ud->vTranslate2Digits(key);
    using cell::fixed;
    using cell::integer;
    // The day's trade summary of the contract and shareholder, zeros without one.
    const auto summary = [&]() -> SOptionTradeSummaryField {
        const auto *map = static_cast<const SOptionTradeSummaryMap *>(ud->vGetTradeSummaryMap());
        return map ? map->value(Util::GetPositionKey(p.SecurityID, p.ExchangeID, p.ShareholderID))
                   : SOptionTradeSummaryField();
    };
    switch (id) {
    case 15: return lastPriceOrRef(*row, false, d, display);
    case 16: return lastPriceOrRef(*row, true, d, display);
    case 3: return display ? QVariant(cell::plus(current(p))) : QVariant(current(p));
    case 4: return signedMoney(row->positionProfit + row->tradeProfit, display);
    case 5: return integer(row->closableShortVolume, display);
    case 6: return integer(row->availableLongVolume, display);
    case 7: return integer(row->frozenBuyVolume, display);
    case 8: return fixed(row->frozenBuyAmount, 2, display);
    case 9: return integer(row->frozenSellVolume, display);
    case 10: return fixed(row->frozenSellAmount, 2, display);
    case 11: return fixed(summary().BuyAvgPrice, d + 1, display);
    case 12: return fixed(summary().SellAvgPrice, d + 1, display);
    case 13: return integer(summary().BuyVolume, display);
    case 14: return integer(summary().SellVolume, display);
    case 17: return cell::local(p.InvestorID, display);
    case 18: return cell::local(p.ShareholderID, display);
    case 19: return cell::code(p.ExchangeID, Util::ParseExchangeName(ud->getApiType(), p.ExchangeID), display);
    case 20: return signedMoney(row->positionProfit, display);
    case 21: return signedMoney(row->tradeProfit, display);
    case 22: return fixed(costBasis(p), 2, display);
    case 23: return integer(p.OpenVolume, display);
    case 24: return fixed(p.OpenAmount, 2, display);
    case 25: return integer(p.CloseVolume, display);
    case 26: return fixed(p.CloseAmount, 2, display);
    case 27: return fixed(p.Margin, 2, display);
    case 28: return fixed(p.FrozenMargin, 2, display);
    case 29: return fixed(p.FrozenCash, 2, display);
    case 30: return fixed(p.Commission, 2, display);
    case 31: return fixed(p.FrozenCommission, 2, display);
    case 32: return fixed(p.CashDifference, 2, display);
    case 33: return integer(p.ExerciseFrozenVolume, display);
    case 34: return fixed(p.ExerciseFrozenAmount, 2, display);
    case 35: return display ? QVariant(cell::plus(p.PrePosition)) : QVariant(p.PrePosition);
    case 36: return display ? QVariant(cell::plus(startOfDay(p))) : QVariant(startOfDay(p));
    default: return display ? QVariant(QString()) : QVariant();
    }
}

LAN_OPTION_POSITION_OPERATIONS(SOptionNPositionTableHeader, 15, 16)

} // namespace LOZ_SC_Space
