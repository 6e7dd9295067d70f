#pragma once
// What the trader engine's files share: the order, money and holding helpers
// the order checks (KplSimOrders.cpp), the trade effects and matching
// (KplSimTrades.cpp), the transfers (KplSimTransfers.cpp), a day taken back
// from its journal (KplSimDaysRestore.cpp) and the queries
// (KplSimQueries.cpp) all work with. Internal to the simulated broker; every
// function that takes the counter's state expects the core's lock held.

#include "KplSimCoreImpl.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace kplsim {

using Changes = std::vector<std::pair<std::string, AccountChange>>;

inline Core::Impl& D()
{
    return Core::instance().impl();
}

// Requests begin in the program clock's trading day (takes the lock).
inline void followClock()
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    d.followClockLocked();
}

inline CheckResult fail(int id, const QString& msg)
{
    return refusal(id, msg);
}

inline bool isOptionOrder(const SimOrder& so)
{
    return so.kind == AccountKind::Option;
}

inline int remaining(const SimOrder& so)
{
    return so.o.VolumeTotalOriginal - so.o.VolumeTraded - so.o.VolumeCanceled;
}

inline int multiplierOf(const SecurityRef& r)
{
    return r.isOption ? r.multiplier : 1;
}

// Order statuses of the kind: options number them apart.
inline char stFilled(const SimOrder& so) { return isOptionOrder(so) ? '3' : '4'; }
inline char stPartial(const SimOrder& so) { return isOptionOrder(so) ? '2' : '3'; }
inline char stPartCancel(const SimOrder& so) { return isOptionOrder(so) ? '4' : '5'; }
inline char stCancelled(const SimOrder& so) { return isOptionOrder(so) ? '5' : '6'; }

// ---- KplSimTrades.cpp: what orders freeze, what trades move

// The price an order is frozen and matched at: its limit, or for a market
// order the price limit on its side.
double matchPriceOf(const SimOrder& so, const SecurityRef& r);
// The money an order of volume at price moves (a reverse repo lends 100
// yuan per unit at the order's rate), in whole fen, halves up, as the
// exchanges settle a trade's amount; unrounded for an earlier build's trade.
double orderAmount(const SecurityRef& r, char direction, double price, int volume,
                   Booking booking = Booking::WholeFen);
// The money a trade moved, as it was booked.
double tradeAmount(const SimTrade& t, const SecurityRef& r);

struct MoneyFreeze {
    double cash = 0;
    double fee = 0;
};
// What an order that pays money freezes for volume at price: the amount
// and its fee; the margin when selling an option to open; nothing for
// margin buys and short sales, which their quotas cover.
MoneyFreeze moneyFreeze(const Core::Impl& d, const SecurityRef& r, const SimOrder& so, double price, int volume);
// What an order still freezes for rest of its volume: its share of the
// whole order's freeze, in whole fen, the same live and when a restart
// freezes a resting order again.
MoneyFreeze restFreeze(const Core::Impl& d, const SecurityRef& r, const SimOrder& so, int rest);

Position* findPosition(AccountState& a, const std::string& id, char ex, char side, bool create,
                       const std::string& shareholder, bool covered = false);
// The position an order moves (options: its side, covered or not).
Position* orderPosition(AccountState& a, const SimOrder& so, bool create);
// True when the order uses (freezes) a holding rather than money.
bool usesHolding(const SimOrder& so);
// What an order return reports besides the order itself: the money and the
// holding of the security available once the order has moved them.
void reportFigures(AccountState& a, SimOrder& so);
// Cancels what is left of the order, gives back its freeze and puts its
// return into the flow.
void cancelLocked(AccountState& a, SimOrder& so, const QString& why);
// Debts and lending quotas fall due six months after the day they start.
std::string creditDueDate(const std::string& day);
// The money of a security's short sales is held while it owes shares; once
// its short debts are settled what is left is the client's again.
void releaseShortProceeds(AccountState& a, const std::string& id, char ex);
// ETF creation and redemption and open-end fund business settle at the
// fund's value, without trading fees.
bool settlesAtValue(char dir);
// Moves money and holdings for a fill of vol at px (no flow records);
// restBefore is what was left of the order before it (0: no freeze to give back);
// booked, what a trade taken back from its record moved (null: what the
// counter's data and rates give now).
struct Booked {
    double amount = 0;
    double fee = 0;
};
void applyTradeEffects(AccountState& a, SimOrder& so, const SecurityRef& ref, double px, int vol, int restBefore,
                       const Booked* booked = nullptr);
// A fill of the order: its effects, then its trade and its return in the flow.
void tradeLocked(AccountState& a, SimOrder& so, const SecurityRef& ref, double px, int vol);

// ---- KplSimOrders.cpp: the order checks

// Business that is not traded against the quote: subscriptions, conversions,
// put-backs, rights issues and tender offers. The order rests accepted at the
// exchange until it is cancelled or the day ends. Returns the reference
// section that lists the codes of the business, or null for trading.
const char* businessSection(char dir);
// The order's reference among the day's, so a repeated one is refused.
void keepOrderRef(AccountState& a, const MIRUKPL::OrderBody& o);
// Every subscription unit of an accepted IPO order gets one allotted number,
// numbered on from the last of the day; the last digits decide which win.
void recordIpoNumbersLocked(Core::Impl& d, AccountState& a, const MIRUKPL::OrderBody& o, const QJsonObject& row);
// The first row of a reference section that lists the security; false when none does.
bool referenceRow(const Core::Impl& d, const char* section, const std::string& securityId, char exchange,
                  QJsonObject* row);

// ---- KplSimTransfers.cpp: moves without an order

// Moves collateral between the client's ordinary account and the credit
// account ('a' in, 'b' out), each holding keeping the cost of what it
// holds, or returns held shares against short-sell debts ('m', the named
// debt first). Refused, with nothing moved, when the shares are not there;
// *moved tells how many moved.
CheckResult moveCollateralLocked(Core::Impl& d, AccountState& a, const std::string& securityId, char exchange,
                                 const std::string& shareholderId, char direction, int volume,
                                 const std::string& debtNo, int* moved);
// Moves the money of a transfer (in, out, or a cash repayment of financing
// debts); refused, with nothing moved, when the money is not there.
CheckResult moveFundsLocked(AccountState& a, char dir, double amount, const std::string& debtNo);

} // namespace kplsim
