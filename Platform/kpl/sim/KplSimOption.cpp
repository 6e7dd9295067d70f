#include "KplSimOption.h"

#include "KplSimText.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace kplsim {
namespace option {

namespace {

// The underlying position of an option account (a holding of a security
// that is no option).
bool isUnderlyingHolding(const Core::Impl& d, const Position& p)
{
    const auto it = d.secs.find(secKey(p.securityId, p.exchange));
    return p.side == 'L' && !p.covered && it != d.secs.end() && !it->second.ref.isOption;
}

bool isPut(const SecurityRef& r) { return r.optionType == '2'; }

// A normal model's premium of a contract whose moneyness is m (what it is
// in the money, negative out of it) at spread s: m N(m/s) + s n(m/s).
double normalPremium(double m, double s)
{
    if (!(s > 0))
        return std::max(m, 0.0);
    const double z = m / s;
    return m * 0.5 * std::erfc(-z / std::sqrt(2.0)) + s * std::exp(-0.5 * z * z) / 2.5066282746310002;
}

double moneyness(const SecurityRef& r, double u) { return isPut(r) ? r.strike - u : u - r.strike; }

} // namespace

double shortMargin(const SecurityRef& r, double u, double price, int volume)
{
    double perUnit;
    if (isPut(r)) {
        const double outOfTheMoney = std::max(u - r.strike, 0.0);
        perUnit = std::min(price + std::max(0.12 * u - outOfTheMoney, 0.07 * r.strike), r.strike);
    } else {
        const double outOfTheMoney = std::max(r.strike - u, 0.0);
        perUnit = price + std::max(0.12 * u - outOfTheMoney, 0.07 * u);
    }
    // A contract's margin in fen, halves up, whatever its unit (an adjusted
    // contract's 10265 too); the position holds that many contracts' worth.
    const double perContract = fenHalfUp(perUnit * r.multiplier);
    return perContract * volume;
}

double underlyingClose(const Core::Impl& d, const SecurityRef& r)
{
    const auto it = d.secs.find(secKey(r.underlying, r.exchange));
    return it == d.secs.end() ? 0.0 : it->second.ref.preClose;
}

void marginCarriedShorts(const Core::Impl& d, AccountState& a,
                         const std::function<double(const SecState&)>& previousClose)
{
    Funds& f = a.view.funds;
    const double before = f.margin;
    double held = 0;
    for (Position& p : a.view.positions) {
        // Looked up for the shorts alone: every roll of every account comes here.
        const auto it = p.side == 'S' && !p.covered ? d.secs.find(secKey(p.securityId, p.exchange)) : d.secs.end();
        if (it != d.secs.end() && it->second.ref.isOption) {
            const SecurityRef& r = it->second.ref;
            const auto u = d.secs.find(secKey(r.underlying, r.exchange));
            if (u != d.secs.end())
                p.margin = shortMargin(r, previousClose(u->second), previousClose(it->second),
                                       std::max(0, heldVolume(p)));
        }
        held += p.margin;
    }
    f.margin = held;
    f.available -= held - before;
}

Limits priceLimits(const SecurityRef& r, double u, double p)
{
    const double t = r.priceTick;
    const double k = r.strike;
    const double rise = isPut(r) ? std::max(0.005 * k, 0.10 * std::min(2 * k - u, u))
                                 : std::max(0.005 * u, 0.10 * std::min(2 * u - k, u));
    Limits l;
    // Both hold the previous settlement between them.
    l.upper = std::max(p, roundToTick(p + rise, t));
    l.lower = std::min(p, std::max(t, roundToTick(p - 0.10 * u, t)));
    return l;
}

double intrinsicValue(const SecurityRef& r, double u) { return std::max(moneyness(r, u), 0.0); }

double modelPremium(const SecurityRef& r, double underlyingClose, double u)
{
    // The spread that gives the previous close: the premium grows with it,
    // from the intrinsic value at none to about 0.4 of it at the money.
    const double m0 = moneyness(r, underlyingClose);
    double lo = 0;
    double hi = r.preClose <= normalPremium(m0, 0) ? 0 : std::max(r.preClose, r.priceTick) + std::fabs(m0);
    for (int i = 0; i < 64 && normalPremium(m0, hi) < r.preClose; ++i)
        hi *= 2;
    for (int i = 0; i < 60 && hi - lo > 1e-12; ++i) {
        const double mid = 0.5 * (lo + hi);
        (normalPremium(m0, mid) < r.preClose ? lo : hi) = mid;
    }
    return std::max(normalPremium(moneyness(r, u), hi), intrinsicValue(r, u));
}

Cover cover(const Core::Impl& d, const AccountState& a, const std::string& underlying, char exchange)
{
    Cover c;
    for (const Position& p : a.view.positions) {
        if (p.securityId == underlying && p.exchange == exchange && isUnderlyingHolding(d, p)) {
            c.held += std::max(0, heldVolume(p));
            continue;
        }
        const auto it = d.secs.find(secKey(p.securityId, p.exchange));
        if (p.covered && it != d.secs.end() && it->second.ref.underlying == underlying &&
            it->second.ref.exchange == exchange)
            c.locked += int64_t(std::max(0, heldVolume(p))) * it->second.ref.multiplier;
    }
    // Resting sell-opens lock their cover until they end: only the
    // contracts of the underlying rest in question.
    for (const auto& kv : d.secs) {
        const SecurityRef& r = kv.second.ref;
        if (!r.isOption || r.underlying != underlying || r.exchange != exchange)
            continue;
        for (const auto& l : kv.second.live) {
            if (l.first != &a || l.second >= a.orders.size())
                continue;
            const SimOrder& so = a.orders[l.second];
            const int rest = so.o.VolumeTotalOriginal - so.o.VolumeTraded - so.o.VolumeCanceled;
            if (rest > 0 && opensCoveredShort(so))
                c.lockedByOrders += int64_t(rest) * r.multiplier;
        }
    }
    c.locked += c.lockedByOrders;
    return c;
}

bool coverFits(const Core::Impl& d, const AccountState& a, const SecurityRef& r, int volume, int64_t also)
{
    return int64_t(volume) * r.multiplier + also <= cover(d, a, r.underlying, r.exchange).available();
}

CheckResult checkOrder(const Core::Impl& d, const AccountState& a, const SecurityRef& r, const OrderRequest& req)
{
    if (req.hedgeFlag != kCoveredHedge)
        return CheckResult{};
    const bool sellOpen = req.direction == '1' && req.offsetFlag == '0';
    const bool buyClose = req.direction == '0' && req.offsetFlag == '1';
    if (!sellOpen && !buyClose)
        return refusal(kErrDirection, QStringLiteral("备兑委托只能卖出开仓或买入平仓"));
    if (!sellOpen)
        return CheckResult{};
    if (r.optionType != '1')
        return refusal(kErrDirection, QStringLiteral("备兑开仓只限认购期权"));
    const Cover c = cover(d, a, r.underlying, r.exchange);
    const int64_t need = int64_t(req.volume) * r.multiplier;
    if (need > c.available())
        return refusal(kErrPosition, QStringLiteral("备兑可用不足：需标的%1共%2股，可用%3股")
                                        .arg(QString::fromStdString(r.underlying))
                                        .arg(need)
                                        .arg(std::max<int64_t>(0, c.available())));
    return CheckResult{};
}

char positionSide(const SimOrder& so)
{
    const bool buy = so.o.Direction == '0';
    const bool open = so.offsetFlag == '0';
    return (buy == open) ? 'L' : 'S';
}

void applyTrade(const Core::Impl& d, Funds& f, Position& p, SimOrder& so, const SecurityRef& ref, double amount,
                double fee, int vol)
{
    const char dir = so.o.Direction;
    f.available += (dir == '0' ? -amount : amount) - fee;
    if (so.offsetFlag == '0') {
        p.todayBought += vol;
        p.cost += amount;
        p.openCost += amount;
        if (dir == '1' && !p.covered) {
            // Sold to open: the exchange's margin at the day's previous
            // settlement stays held while the short is open, whatever it
            // traded at; a covered short's cover is the underlying it locks.
            const double margin = shortMargin(d, ref, vol);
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

void fillContract(const Core::Impl& d, const SecurityRef& r, MIRUKPL::SPSecurityBody& b)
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
    // The counter settles a contract at its close.
    b.PreSettlementPrice = r.preClose;
    b.MarginUnit = shortMargin(d, r, 1);
    put(b.ExpireDate, r.expireDate);
    put(b.ExerciseDate, r.expireDate);
    b.MinLimitOrderVolume = 1;
    b.MaxLimitOrderVolume = r.maxVolume;
    b.MinMarketOrderVolume = 1;
    b.MaxMarketOrderVolume = r.maxVolume;
    b.IsTrading = r.tradable ? '1' : '0';
}

std::string positionKey(const std::string& id, char exchange, char side, bool covered)
{
    return secKey(id, exchange) + side + (covered ? kCoveredHedge : '1');
}

std::map<std::string, double> openAmounts(const Core::Impl& d, const AccountState& a)
{
    std::map<std::string, double> out;
    for (const SimTrade& t : a.trades) {
        const auto it = d.secs.find(secKey(text(t.t.SecurityID), t.t.ExchangeID));
        if (t.offsetFlag != '0' || it == d.secs.end() || !it->second.ref.isOption)
            continue;
        const char side = t.t.Direction == '0' ? 'L' : 'S';
        out[positionKey(text(t.t.SecurityID), t.t.ExchangeID, side, t.hedgeFlag == kCoveredHedge)] +=
            bookedMoney(t.t.Price * t.t.Volume * it->second.ref.multiplier, t.booking);
    }
    return out;
}

namespace {
// Visits the underlying holdings of an option account with their cover and
// a record of who and what each is about.
template <class Body, class Fill>
std::vector<Body> underlyingRecords(const Core::Impl& d, const AccountState& a, Fill fill)
{
    std::vector<Body> out;
    for (const Position& p : a.view.positions) {
        if (!isUnderlyingHolding(d, p))
            continue;
        Body b{};
        put(b.InvestorID, a.view.investorId);
        b.ExchangeID = p.exchange;
        put(b.ShareholderID, p.shareholderId);
        put(b.SecurityID, p.securityId);
        fill(p, cover(d, a, p.securityId, p.exchange), b);
        out.push_back(b);
    }
    return out;
}
} // namespace

std::vector<MIRUKPL::SPLockPositionBody> lockPositions(const Core::Impl& d, const AccountState& a)
{
    return underlyingRecords<MIRUKPL::SPLockPositionBody>(
        d, a, [](const Position&, const Cover& c, MIRUKPL::SPLockPositionBody& b) {
            b.Volume = int(std::min<int64_t>(c.locked, INT32_MAX));
            b.FrozenVolume = int(std::min<int64_t>(c.lockedByOrders, INT32_MAX));
        });
}

std::vector<MIRUKPL::RspInquiryStockPositionBody> stockPositions(const Core::Impl& d, const AccountState& a)
{
    return underlyingRecords<MIRUKPL::RspInquiryStockPositionBody>(
        d, a, [&](const Position& p, const Cover& c, MIRUKPL::RspInquiryStockPositionBody& b) {
            const auto it = d.secs.find(secKey(p.securityId, p.exchange));
            b.MarketID = it != d.secs.end() ? it->second.ref.marketId : p.exchange;
            b.HistoryPos = p.history + p.todaySold;
            b.CurrentPosition = heldVolume(p);
            b.AvailablePosition = int(std::max<int64_t>(0, c.available()));
            b.PositionCost = p.cost;
        });
}

void fillPosition(const Position& p, const SecState& s, double openAmount, MIRUKPL::SPPositionBody& b)
{
    b.PosiDirection = p.side == 'S' ? '3' : '2';
    b.HedgeFlag = p.covered ? kCoveredHedge : '1';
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
        const double premium = bookedMoney(t.t.Price * t.t.Volume * s->ref.multiplier, t.booking);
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
