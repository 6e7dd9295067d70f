// A day taken back from its journal: the records replayed on a copy of the
// account up to the first one that breaks the day, the live orders frozen
// again as far as what is on file still covers them, and an earlier day
// rolled on to the next (carryDay) as a live roll does.

#include "KplSimTraderImpl.h"

#include "KplSimOption.h"
#include "KplSimText.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kplsim {

bool TraderEngine::startsAfresh(const std::string& investorId) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    const AccountState* a = d.account(investorId);
    return a && !a->restored && !a->carried && a->flow.empty();
}

void TraderEngine::carryDay(const std::string& investorId, const std::string& from, const std::string& to,
                            const std::map<std::string, double>& closingPrices, bool closedOnFile,
                            const history::Close* keptClose, bool valued)
{
    Core::Impl& d = D();
    Changes changes;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(investorId);
        if (!a || from >= to)
            return;
        d.rollAccountLocked(*a, from, to, closingPrices, closedOnFile, keptClose, valued);
        a->restored = false;
        a->carried = true;
        changes.emplace_back(investorId, AccountChange::Funds);
        changes.emplace_back(investorId, AccountChange::Positions);
    }
    d.dispatch({}, changes);
}

namespace {

// A day's records replayed on an account's copy, in the order they came.
struct DayReplay {
    AccountState day;
    int nextTransfer = 0;
    std::set<int> serials;
    std::map<std::string, SimOrder> last;   // latest return of each order
    std::vector<std::string> order;         // the orders in the order they came
    std::map<std::string, int> traded;
    std::map<std::string, double> turnover;
    std::set<std::string> tradeIds;
    std::string why;                        // why the replay stopped early

    // Replays events[0, limit); returns how many fit what is on file and
    // what came before them. A record that does not fit may have moved part
    // of the copy: only a replay that is not cut short is used.
    size_t run(Core::Impl& d, const FlowRecords& events, size_t limit)
    {
        size_t i = 0;
        for (; i < limit; ++i)
            if (!apply(d, events[i]))
                break;
        return i;
    }

    bool refuse(std::string text)
    {
        why = std::move(text);
        return false;
    }

    bool apply(Core::Impl& d, const FlowEvent& e)
    {
        if (!applyOne(d, e))
            return false;
        d.noteFundsLocked(day, e);
        return true;
    }

    bool applyOne(Core::Impl& d, const FlowEvent& e)
    {
        if (e.move == kMoveFunds) {
            const MIRUKPL::FundTransferDetailBody& t = e.funds;
            const std::string serial = std::to_string(t.FundSerial);
            if (!serials.insert(t.FundSerial).second)
                return refuse("transfer " + serial + " twice");
            if (moveFundsLocked(day, t.TransferDirection, t.Amount, text(t.SDebtNo)).errorId)
                return refuse("transfer " + serial + " that the money on file does not cover");
            day.transfers.push_back(t);
            nextTransfer = std::max(nextTransfer, t.FundSerial + 1);
            return true;
        }
        if (e.move == kMoveCollateral) {
            const MIRUKPL::CreditTransferBody& t = e.collateral;
            const int serial = std::atoi(t.OrderSysID + 1);
            if (!serials.insert(serial).second)
                return refuse("transfer " + text(t.OrderSysID) + " twice");
            int moved = 0;
            const CheckResult c = moveCollateralLocked(d, day, text(t.SecurityID), t.ExchangeID, text(t.ShareholderID),
                                                       t.TransferDirection, t.Volume, text(t.SDebtNo), &moved);
            if (c.errorId || moved != t.Volume)
                return refuse("transfer " + text(t.OrderSysID) + " of shares or debts not on file");
            day.credit.transfers.push_back(t);
            nextTransfer = std::max(nextTransfer, serial + 1);
            return true;
        }
        if (!e.isTrade) {
            // An order return reports no more traded than its trades so far,
            // and no trade beyond what it did not cancel.
            const MIRUKPL::OrderBody& o = e.order.o;
            const std::string id = text(o.OrderSysID);
            const int sofar = traded[id];
            if (o.VolumeTraded > sofar)
                return refuse("order " + id + " traded more than its trades");
            if (int64_t(sofar) + o.VolumeCanceled > o.VolumeTotalOriginal)
                return refuse("trades of order " + id + " beyond its volume");
            if (!last.count(id))
                order.push_back(id);
            last[id] = e.order;
            return true;
        }
        // Every trade belongs to an order of the journal and a security on
        // file, and no trade is there twice.
        const MIRUKPL::TradeBody& t = e.trade.t;
        const std::string sys = text(t.OrderSysID);
        auto it = last.find(sys);
        if (it == last.end())
            return refuse("trade " + text(t.TradeID) + " of order " + sys + ", which is not in it");
        if (!tradeIds.insert(text(t.TradeID)).second)
            return refuse("trade " + text(t.TradeID) + " twice");
        const SimOrder& so = it->second;
        SecState* s = d.sec(text(t.SecurityID), t.ExchangeID);
        if (text(t.SecurityID) != text(so.o.SecurityID) || t.ExchangeID != so.o.ExchangeID ||
            t.Direction != so.o.Direction)
            return refuse("trade " + text(t.TradeID) + " that is not of its order " + sys);
        if (!s)
            return refuse("trade " + text(t.TradeID) + " of " + text(t.SecurityID) + ", no longer on file");
        if (int64_t(traded[sys]) + t.Volume > int64_t(so.o.VolumeTotalOriginal) - so.o.VolumeCanceled)
            return refuse("trades of order " + sys + " beyond its volume");
        SimOrder tmp = so;
        if (isOptionOrder(tmp) && option::opensCoveredShort(tmp) && !option::coverFits(d, day, s->ref, t.Volume))
            return refuse("trade " + text(t.TradeID) + " opens a covered short without its cover");
        if (usesHolding(tmp)) {
            const Position* p = orderPosition(day, tmp, false);
            const int held = !p ? 0 : isOptionOrder(tmp) ? heldVolume(*p) : p->history;
            if (t.Volume > held)
                return refuse("trade " + text(t.TradeID) + " sells more than was held");
        }
        // A trade moves again what its record says it moved, whatever the
        // rates and the contract's unit on file now (an adjustment since):
        // its fee and the amount it keeps, in whole fen. An earlier build's
        // record keeps no amount: its price and volume give it unrounded.
        Booked booked{tradeAmount(e.trade, s->ref), t.Commission};
        if (e.trade.booking == Booking::WholeFen) {
            booked.amount = e.order.o.Turnover;
            if (e.order.o.VolumeTraded != t.Volume || !(booked.amount > 0) || fenHalfUp(booked.amount) != booked.amount)
                return refuse("trade " + text(t.TradeID) + " of an amount that is not its own in whole fen");
        }
        const double amount = booked.amount;
        applyTradeEffects(day, tmp, s->ref, t.Price, t.Volume, 0, &booked);
        if (day.view.funds.available < -1e-6)
            return refuse("trade " + text(t.TradeID) + " costs more than the money on file");
        traded[sys] += t.Volume;
        turnover[sys] += amount;
        day.trades.push_back(e.trade);
        return true;
    }
};

} // namespace

namespace {
// The counter's day set to another for as long as a scope runs (m held).
struct DayAs {
    DayAs(Core::Impl& d, const std::string& day) : d(d), saved(d.tradingDay)
    {
        if (!day.empty())
            d.tradingDay = day;
    }
    ~DayAs() { d.tradingDay = saved; }
    Core::Impl& d;
    std::string saved;
};

// An earlier day's reference (previous closes and the limits that follow)
// in place of today's while its records are replayed (m held): the margins
// and freezes they make are those of that day.
class ReferenceAs {
public:
    ReferenceAs(Core::Impl& d, const std::map<std::string, double>& previousCloses)
    {
        // Underlyings first: a contract's limits follow from its underlying's.
        // Both maps go by the security's key: one walk through them side by side.
        for (const bool options : {false, true}) {
            auto p = previousCloses.begin();
            for (auto s = d.secs.begin(); s != d.secs.end() && p != previousCloses.end();) {
                if (p->first < s->first) {
                    ++p;
                } else if (s->first < p->first) {
                    ++s;
                } else {
                    SecurityRef& r = s->second.ref;
                    if (r.isOption == options) {
                        m_kept.push_back({&r, r.preClose, r.upperLimit, r.lowerLimit});
                        d.referenceAtLocked(s->second, p->second);
                    }
                    ++s;
                    ++p;
                }
            }
        }
    }
    ~ReferenceAs() { restore(); }
    void restore()
    {
        for (const Kept& k : m_kept) {
            k.ref->preClose = k.preClose;
            k.ref->upperLimit = k.upper;
            k.ref->lowerLimit = k.lower;
        }
        m_kept.clear();
    }

private:
    struct Kept {
        SecurityRef* ref;
        double preClose, upper, lower;
    };
    std::vector<Kept> m_kept;
};
} // namespace

namespace {
// A figure of every security, by key.
template <class Figure>
std::map<std::string, double> ofEverySecurity(Core::Impl& d, Figure figure)
{
    std::lock_guard<std::recursive_mutex> g(d.m);
    std::map<std::string, double> out;
    for (const auto& kv : d.secs)
        out.emplace_hint(out.end(), kv.first, figure(kv.second));
    return out;
}
} // namespace

std::map<std::string, double> TraderEngine::dataFileCloses() const
{
    return ofEverySecurity(D(), [](const SecState& s) { return s.fileClose; });
}

std::map<std::string, double> TraderEngine::previousCloses() const
{
    return ofEverySecurity(D(), [](const SecState& s) { return s.ref.preClose; });
}

TraderEngine::RestoreResult TraderEngine::restoreFlow(const std::string& investorId, FlowRecords& events,
                                                      const std::string& asDay, const std::string& rollTo,
                                                      const std::map<std::string, double>& closingPrices,
                                                      bool closedOnFile, const history::Close* keptClose,
                                                      bool valued, const std::map<std::string, double>& previousCloses)
{
    Core::Impl& d = D();
    RestoreResult result;
    Changes changes;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(investorId);
        if (!a || a->restored || !a->flow.empty() || events.empty())
            return result;
        const DayAs dayAs(d, asDay);
        ReferenceAs reference(d, previousCloses);
        // The account takes the day up to the first record that does not fit
        // what is on file and what came before it; a second replay then
        // builds the day from those records alone.
        auto replay = std::make_unique<DayReplay>();
        replay->day = *a;
        replay->nextTransfer = d.nextTransfer;
        size_t good = replay->run(d, events, events.size());
        if (good < events.size()) {
            result.ok = false;
            result.why = replay->why;
            result.kept = int(good);
            events.resize(good);
            if (good == 0)
                return result;   // nothing of it fits: the account starts from the data file
            replay = std::make_unique<DayReplay>();
            replay->day = *a;
            replay->nextTransfer = d.nextTransfer;
            good = replay->run(d, events, good);
            if (good < events.size()) {
                // A prefix that fits once fits again; anything else is a bug.
                qWarning("restoring investor %s: the day's first %zu records do not fit twice (%s)",
                         investorId.c_str(), events.size(), replay->why.c_str());
                result.kept = 0;
                events.clear();
                return result;
            }
        } else {
            result.kept = int(good);
        }
        AccountState& day = replay->day;
        std::map<std::string, SimOrder>& last = replay->last;
        const std::vector<std::string>& order = replay->order;
        std::map<std::string, int>& traded = replay->traded;
        std::map<std::string, double>& turnover = replay->turnover;
        const int nextTransfer = replay->nextTransfer;

        // Freezes and prices follow from the orders and the data file, as the
        // live session worked them out; what the file says of them is not used.
        for (auto& kv : last) {
            SimOrder& so = kv.second;
            so.frozenCash = so.frozenFee = 0;
            so.frozenPos = 0;
            if (const SecState* s = d.sec(text(so.o.SecurityID), so.o.ExchangeID))
                so.matchPrice = matchPriceOf(so, s->ref);
            const int volume = traded[kv.first];
            if (volume > so.o.VolumeTraded) {
                // Its last return was cut off with a torn tail: the trades tell.
                so.o.VolumeTraded = volume;
                so.o.Turnover = turnover[kv.first];
                so.o.OrderStatus = remaining(so) == 0 ? stFilled(so) : stPartial(so);
            }
        }

        // Live orders freeze again what they held, as far as it is still there.
        Funds& f = day.view.funds;
        std::vector<std::pair<size_t, QString>> noLongerFit;
        std::vector<std::pair<SecState*, size_t>> resting;
        std::map<std::string, int64_t> coverPromised;   // by underlying, to the live covered sell-opens
        int nextOrderSys = d.nextOrderSys;
        int nextSession = d.nextSession;
        for (const std::string& id : order) {
            SimOrder so = last[id];
            SecState* s = d.sec(text(so.o.SecurityID), so.o.ExchangeID);
            const int rest = remaining(so);
            // Subscriptions and the like rest at the exchange without a freeze.
            bool live = s && rest > 0 && (isOptionOrder(so) || !businessSection(so.o.Direction));
            if (live && usesHolding(so)) {
                Position* p = orderPosition(day, so, false);
                const int avail = !p ? 0 : isOptionOrder(so) ? heldVolume(*p) - p->historyFrozen
                                                             : p->history - p->historyFrozen;
                if (rest <= avail) {
                    p->historyFrozen += rest;
                    so.frozenPos = rest;
                } else {
                    noLongerFit.emplace_back(day.orders.size(), QStringLiteral("可用持仓不足，恢复时已撤单"));
                    live = false;
                }
            } else if (live && isOptionOrder(so) && option::opensCoveredShort(so)) {
                int64_t& promised = coverPromised[secKey(s->ref.underlying, s->ref.exchange)];
                if (option::coverFits(d, day, s->ref, rest, promised)) {
                    promised += int64_t(rest) * s->ref.multiplier;
                } else {
                    noLongerFit.emplace_back(day.orders.size(), QStringLiteral("备兑可用不足，恢复时已撤单"));
                    live = false;
                }
            } else if (live) {
                const MoneyFreeze freeze = restFreeze(d, s->ref, so, rest);
                const double cash = freeze.cash;
                const double fee = freeze.fee;
                if (cash + fee <= f.available + 1e-6) {
                    so.frozenCash = cash;
                    so.frozenFee = fee;
                    f.frozen += cash;
                    f.frozenFee += fee;
                    f.available = std::max(0.0, f.available - cash - fee);
                } else {
                    noLongerFit.emplace_back(day.orders.size(), QStringLiteral("可用资金不足，恢复时已撤单"));
                    live = false;
                }
            }
            const bool refused = isRefusedOrder(so);
            if (!refused)
                keepOrderRef(day, so.o);
            QJsonObject ipo;
            if (!refused && !isOptionOrder(so) && so.o.Direction == '4' &&
                referenceRow(d, "ipo", text(so.o.SecurityID), so.o.ExchangeID, &ipo))
                recordIpoNumbersLocked(d, day, so.o, ipo);
            day.bySysId[id] = day.orders.size();
            day.orders.push_back(so);
            if (live)
                resting.emplace_back(s, day.orders.size() - 1);
            nextOrderSys = std::max(nextOrderSys, std::atoi(so.o.OrderSysID) + 1);
            // Sessions of this process must not take the ids of the orders' sessions.
            nextSession = std::max(nextSession, so.o.SessionID + 1);
        }
        for (const SimTrade& t : day.trades)
            d.nextTrade = std::max(d.nextTrade, std::atoi(t.t.TradeID + 1) + 1);
        d.nextOrderSys = nextOrderSys;
        d.nextSession = nextSession;
        d.nextTransfer = nextTransfer;

        day.restored = true;
        *a = std::move(day);
        a->valuation.mark(AccountState::Valuation::Need::Places);
        // An earlier day's orders rest no more: the day rolls on under the
        // same lock, so nothing of today can match them.
        if (rollTo.empty())
            for (const auto& r : resting)
                r.first->live.emplace_back(a, r.second);
        // The records read are numbered from 1 on (the journal checked it):
        // they become the counter's flow as they are.
        a->flow = std::move(events);
        events = FlowRecords();
        a->flowOnFile = int(a->flow.size());
        // What no longer fits ends now, and says so in its return.
        for (const auto& n : noLongerFit) {
            SimOrder& so = a->orders[n.first];
            qWarning("restoring investor %s: order %s no longer fits and is cancelled", investorId.c_str(),
                     so.o.OrderSysID);
            cancelLocked(*a, so, n.second);
        }
        if (!noLongerFit.empty()) {
            changes.emplace_back(investorId, AccountChange::Orders);
            changes.emplace_back(investorId, AccountChange::Funds);
            changes.emplace_back(investorId, AccountChange::Positions);
        }
        // Today's reference again: the roll margins what the day carries on
        // at the next day's previous closes.
        reference.restore();
        const bool rolls = !rollTo.empty() && !asDay.empty() && asDay < rollTo;
        if (!rolls)
            d.refreshMarketValueLocked(*a);   // a roll values the account itself, where it is valued
        if (rolls) {
            // The cancels above are the start's own, made again by every
            // start: the earlier day closes as its journal holds it.
            a->flowOnFile = int(a->flow.size());
            d.rollAccountLocked(*a, asDay, rollTo, closingPrices, closedOnFile, keptClose, valued);
            a->restored = false;
            a->carried = true;
            result.carried = true;
        }
    }
    d.dispatch({}, changes);
    return result;
}

} // namespace kplsim
