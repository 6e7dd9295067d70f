#include "KplSimOption.h"

#include "KplSimText.h"

#include <QString>

#include <algorithm>
#include <map>

namespace kplsim {
namespace option {

char positionSide(const SimOrder& so)
{
    const bool buy = so.o.Direction == '0';
    const bool open = so.offsetFlag == '0';
    return (buy == open) ? 'L' : 'S';
}

void applyTrade(Funds& f, Position& p, SimOrder& so, const SecurityRef& ref, double amount, double fee, int vol)
{
    const char dir = so.o.Direction;
    f.available += (dir == '0' ? -amount : amount) - fee;
    if (so.offsetFlag == '0') {
        p.todayBought += vol;
        p.cost += amount;
        p.openCost += amount;
        if (dir == '1') {
            // Sold to open: the margin stays held while the short is open.
            const double margin = optionMargin(ref, so.matchPrice, vol);
            f.available -= margin;
            f.margin += margin;
            p.margin += margin;
        }
    } else {
        const int open = heldVolume(p);
        if (p.side == 'S' && open > 0) {
            const double margin = p.margin * std::min(vol, open) / open;
            p.margin -= margin;
            f.margin -= margin;
            f.available += margin;
        }
        // The contracts that stay open keep their cost and their open cost,
        // as a stock holding does by the average method.
        if (open > 0) {
            const double part = double(std::min(vol, open)) / open;
            p.cost -= p.cost * part;
            p.openCost -= p.openCost * part;
        }
        // Options trade T+0: yesterday's holding closes first, then today's.
        const int fromHistory = std::min(vol, std::max(0, p.history));
        p.history -= fromHistory;
        p.todaySold += fromHistory;
        p.todayClosed += vol - fromHistory;
        p.closeAmount += amount;
        p.historyFrozen = std::max(0, p.historyFrozen - vol);
        so.frozenPos = std::max(0, so.frozenPos - vol);
    }
}

void fillContract(const SecurityRef& r, MIRUKPL::SPSecurityBody& b)
{
    b.ExchangeID = r.exchange;
    put(b.SecurityID, r.securityId);
    put(b.SecurityName, toGbk(QString::fromStdString(r.name)));
    put(b.ContractID, r.securityId);
    put(b.UnderlyingSecurityID, r.underlying);
    b.MarketID = r.marketId;
    b.ProductID = r.productId;
    b.SecurityType = r.securityType;
    b.OrderUnit = r.orderUnit;
    b.OptionsType = r.optionType;
    b.ExerciseType = '0';
    b.VolumeMultiple = r.multiplier;
    b.VolumeUnit = r.lot;
    b.PriceLimitType = 1;
    b.PreClosePrice = r.preClose;
    b.PriceTick = r.priceTick;
    b.StrikePrice = r.strike;
    b.UpperLimitPrice = r.upperLimit;
    b.LowerLimitPrice = r.lowerLimit;
    b.PreSettlementPrice = r.preClose;
    b.MarginUnit = (r.preClose + r.strike * 0.12) * r.multiplier;
    put(b.ExpireDate, r.expireDate);
    put(b.ExerciseDate, r.expireDate);
    b.MinLimitOrderVolume = 1;
    b.MaxLimitOrderVolume = r.maxVolume;
    b.MinMarketOrderVolume = 1;
    b.MaxMarketOrderVolume = r.maxVolume;
    b.IsTrading = r.tradable ? '1' : '0';
}

std::map<std::string, double> openAmounts(const Core::Impl& d, const AccountState& a)
{
    std::map<std::string, double> out;
    for (const SimTrade& t : a.trades) {
        const auto it = d.secs.find(secKey(text(t.t.SecurityID), t.t.ExchangeID));
        if (t.offsetFlag != '0' || it == d.secs.end() || !it->second.ref.isOption)
            continue;
        const char side = t.t.Direction == '0' ? 'L' : 'S';
        out[secKey(text(t.t.SecurityID), t.t.ExchangeID) + side] +=
            t.t.Price * t.t.Volume * it->second.ref.multiplier;
    }
    return out;
}

void fillPosition(const Position& p, const SecState& s, double openAmount, MIRUKPL::SPPositionBody& b)
{
    b.PosiDirection = p.side == 'S' ? '3' : '2';
    b.HedgeFlag = '1';
    b.HistoryPos = p.history;
    // One freeze counter: the history's share first, the rest on today's.
    b.HistoryPosFrozen = std::min(p.historyFrozen, std::max(0, p.history));
    b.TodayPos = p.todayBought - p.todayClosed;
    b.TodayPosFrozen = p.historyFrozen - b.HistoryPosFrozen;
    b.CurrentPosition = heldVolume(p);
    b.AvailablePosition = b.CurrentPosition - p.historyFrozen;
    b.TotalPosCost = p.cost;
    b.OpenCost = p.openCost;
    b.LastPrice = s.q.lastPrice;
    b.MarketValue = s.q.lastPrice * b.CurrentPosition * s.ref.multiplier;
    b.OpenVolume = p.todayBought;
    b.OpenAmount = openAmount;
    b.CloseVolume = p.todaySold + p.todayClosed;
    b.CloseAmount = p.closeAmount;
    b.Commission = p.commission;
    b.PositionProfit = (p.side == 'S' ? -1 : 1) * (b.MarketValue - p.cost);
    // What the account holds for the short, so that the positions add
    // up to the account's figure at every moment.
    if (p.side == 'S')
        b.Margin = p.margin;
}

void addPremiums(Core::Impl& d, const AccountState& a, MIRUKPL::SPTradingAccountBody& r)
{
    // The day's premiums, of opens and closes alike. With the day's
    // opening balance (margin held included), the money moved and
    // the fees they make the account's equity:
    //   PreDeposit + Deposit - Withdraw + RoyaltyIn - RoyaltyOut
    //   + CloseProfit - Commission + MarketValue = TotalAsset,
    // the one the risk degree is measured against. The premiums
    // carry the closes' gains and losses, so CloseProfit adds none.
    for (const SimTrade& t : a.trades) {
        const SecState* s = d.sec(text(t.t.SecurityID), t.t.ExchangeID);
        if (!s || !s->ref.isOption)
            continue;
        const double premium = t.t.Price * t.t.Volume * s->ref.multiplier;
        (t.t.Direction == '1' ? r.RoyaltyIn : r.RoyaltyOut) += premium;
    }
    r.CloseProfit = 0;
}

void setRisk(MIRUKPL::SPTradingAccountBody& b)
{
    b.RiskDegree = b.TotalAsset > 0 ? b.CurrMargin / b.TotalAsset : 0;
    b.RiskLevel = b.RiskDegree < 0.8 ? '0' : b.RiskDegree < 1.0 ? '1' : '2';
}

} // namespace option
} // namespace kplsim
