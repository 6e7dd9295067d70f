#pragma once
// The stock-option side of the simulated counter: the margin a short takes,
// which position an order moves, what a fill does to the money and the
// position, and the contract, position and account records the option
// library reports. Internal to the simulated broker; every function expects
// the core's lock to be held.

#include "KplSimCoreImpl.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kplsim {

namespace option {

// The exchange's margin of volume short contracts, with price the
// contract's previous settlement (合约前结算价; the counter settles a
// contract at its close, so its previous close) and u the underlying's
// previous close (标的前收盘价):
//   call  [price + max(12% x u - 认购期权虚值, 7% x u)] x 合约单位,
//         认购期权虚值 = max(strike - u, 0);
//   put   min{price + max(12% x u - 认沽期权虚值, 7% x strike), strike} x 合约单位,
//         认沽期权虚值 = max(u - strike, 0).
// Every short, opened during the day or carried (marginCarriedShorts),
// and every sell-open's freeze, hold it at the day's previous settlement.
double shortMargin(const SecurityRef& r, double underlyingClose, double price, int volume);

// The previous close of a contract's underlying (0 when it is not listed).
double underlyingClose(const Core::Impl& d, const SecurityRef& r);

// The margin of volume short contracts at the day's previous settlement,
// with the underlying's previous close of the day.
inline double shortMargin(const Core::Impl& d, const SecurityRef& r, int volume)
{
    return shortMargin(r, underlyingClose(d, r), r.preClose, volume);
}

// Margins the uncovered shorts an account holds as a day begins by the
// exchange's rule at that day's previous settlement and its underlying's
// previous close, both as previousClose gives them for a security. The
// available money gives or takes what the margin gains or loses, so the
// account's balance stays where it was.
void marginCarriedShorts(const Core::Impl& d, AccountState& a,
                         const std::function<double(const SecState&)>& previousClose);

// The exchange's price limits of a contract for a day, with p its previous
// settlement, u the underlying's previous close and K the strike, on the tick:
//   认购 涨停 = p + max(0.5% x u, 10% x min(2u - K, u))
//   认沽 涨停 = p + max(0.5% x K, 10% x min(2K - u, u))
//   跌停 = p - 10% x u, at least one tick.
struct Limits {
    double upper = 0;
    double lower = 0;
};
Limits priceLimits(const SecurityRef& r, double underlyingClose, double previousSettlement);

// What a contract's premium is worth with its underlying at u: a normal
// model whose spread prices the contract at its previous close with the
// underlying at its previous close. Never below the intrinsic value, so the
// premiums move with the underlying as a market's do.
double modelPremium(const SecurityRef& r, double underlyingClose, double u);

// The intrinsic value of a contract with its underlying at u.
double intrinsicValue(const SecurityRef& r, double u);

// An option order or trade for a covered short (备兑): its hedge flag.
constexpr char kCoveredHedge = '4';
inline bool isCovered(const SimOrder& so) { return so.hedgeFlag == kCoveredHedge; }
inline bool opensCoveredShort(const SimOrder& so)
{
    return isCovered(so) && so.o.Direction == '1' && so.offsetFlag == '0';
}

// The shares of an underlying an option account holds, and those locked as
// the cover of its covered shorts and of its resting covered sell-opens
// (contracts x multiplier). What is not locked covers new sell-opens.
struct Cover {
    int64_t held = 0;
    int64_t locked = 0;        // all of it, the resting sell-opens' included
    int64_t lockedByOrders = 0;
    int64_t available() const { return held - locked; }
};
Cover cover(const Core::Impl& d, const AccountState& a, const std::string& underlying, char exchange);

// What an option order must meet beyond the checks of every order: a
// covered order sells to open a call or buys to close a covered short, and
// a covered sell-open needs the cover of its contracts.
CheckResult checkOrder(const Core::Impl& d, const AccountState& a, const SecurityRef& r, const OrderRequest& req);

// Whether a covered sell-open of volume contracts finds its cover beside
// `also` shares already promised (a day taken back checks its orders so).
bool coverFits(const Core::Impl& d, const AccountState& a, const SecurityRef& r, int volume, int64_t also = 0);

// The position an option order moves: a buy to open or a sell to close
// the long one (rights), a sell to open or a buy to close the short one
// (obligations).
char positionSide(const SimOrder& so);

// Moves money and the position p (the order's side) for a fill of vol
// (amount: its price x vol x multiplier) with its fee. A short opened
// holds the margin at the day's previous settlement.
void applyTrade(const Core::Impl& d, Funds& f, Position& p, SimOrder& so, const SecurityRef& ref, double amount,
                double fee, int vol);

// The contract record of a security that is an option; its margin per
// contract (MarginUnit) is the exchange's at its previous settlement.
void fillContract(const Core::Impl& d, const SecurityRef& r, MIRUKPL::SPSecurityBody& b);

// The key of an option position (contract, side, covered or not).
std::string positionKey(const std::string& id, char exchange, char side, bool covered);

// The premiums of the day's opens by positionKey.
std::map<std::string, double> openAmounts(const Core::Impl& d, const AccountState& a);

// A position's record beyond who and what it is about and yesterday's
// holding, at the contract's latest price; openAmount: the premiums of its
// opens of the day.
void fillPosition(const Position& p, const SecState& s, double openAmount, MIRUKPL::SPPositionBody& b);

// The underlying securities an option account holds, with the shares
// locked as cover (备兑锁定) and those of them resting covered sell-opens
// lock; and the same holdings as stock positions, what is not locked
// available.
std::vector<MIRUKPL::SPLockPositionBody> lockPositions(const Core::Impl& d, const AccountState& a);
std::vector<MIRUKPL::RspInquiryStockPositionBody> stockPositions(const Core::Impl& d, const AccountState& a);

// The day's premiums of the account record (received and paid, opens and
// closes alike) and its close profit.
void addPremiums(Core::Impl& d, const AccountState& a, MIRUKPL::SPTradingAccountBody& b);

// The risk degree and level of an account record whose margin is filled in.
void setRisk(MIRUKPL::SPTradingAccountBody& b);

} // namespace option
} // namespace kplsim
