// The money and holdings orders move: what an order freezes and which
// position it moves, what a trade moves (its effects, a debt it opens, a
// fund's shares settled at their value), an order's trade and cancel
// records, and the matching of resting orders against the quote.

#include "KplSimTraderImpl.h"

#include "KplSimCredit.h"
#include "KplSimOption.h"
#include "KplSimText.h"

#include <QDate>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kplsim {

namespace {

bool isBuyLike(char dir)
{
    return dir == '0' || dir == 'i' || dir == 'l';
}

// Which position an order moves, and on which side: stock and credit hold
// long positions only; options hold long (rights) and short (obligations).
char positionSide(const SimOrder& so)
{
    return isOptionOrder(so) ? option::positionSide(so) : 'L';
}

void releaseFreeze(AccountState& a, SimOrder& so)
{
    if (so.frozenCash > 0 || so.frozenFee > 0) {
        a.view.funds.frozen -= so.frozenCash;
        a.view.funds.frozenFee -= so.frozenFee;
        a.view.funds.available += so.frozenCash + so.frozenFee;
        so.frozenCash = so.frozenFee = 0;
    }
    if (so.frozenPos > 0) {
        if (Position* p = orderPosition(a, so, false))
            p->historyFrozen = std::max(0, p->historyFrozen - so.frozenPos);
        so.frozenPos = 0;
    }
}

void addDebt(AccountState& a, const SimOrder& so, char type, double amount, int volume, double price)
{
    MIRUKPL::CreditDebtBody b{};
    put(b.InvestorID, a.view.investorId);
    b.ExchangeID = so.o.ExchangeID;
    std::memcpy(b.ShareholderID, so.o.ShareholderID, sizeof b.ShareholderID);
    std::memcpy(b.SecurityID, so.o.SecurityID, sizeof b.SecurityID);
    char no[21];
    std::snprintf(no, sizeof no, "D%s%04d", D().tradingDay.c_str(), int(a.credit.debts.size()) + 1);
    put(b.DebtNo, no);
    b.DebtType = type;
    b.DebtStatus = '0';
    b.CreditPositionType = so.o.CreditPositionType ? so.o.CreditPositionType : '0';
    put(b.AccountID, a.view.investorId);
    put(b.OpenDate, D().tradingDay);
    put(b.OpenTime, nowTime());
    put(b.EndDate, creditDueDate(D().tradingDay));
    b.DebtAmount = amount;
    b.DebtVolume = volume;
    b.OpenPrice = price;
    if (const double rate = a.credit.newDebtRate[type == '0' ? 0 : 1]; rate > 0)
        a.credit.debtRates[no] = rate;
    a.credit.debts.push_back(b);
}

void settleAtValueLocked(AccountState& a, const SimOrder& so, double amount, int shares)
{
    Funds& f = a.view.funds;
    const std::string id = text(so.o.SecurityID);
    const char dir = so.o.Direction;
    Position* p = findPosition(a, id, so.o.ExchangeID, 'L', true, text(so.o.ShareholderID));
    if (dir == '2' || dir == '8') {
        f.available -= amount;
        p->todayBought += shares;
        p->cost += amount;
        p->openCost += amount;
    } else {
        const int before = heldVolume(*p);
        p->history -= shares;
        p->todaySold += shares;
        if (before > 0)
            p->cost -= p->cost * shares / before;
        f.available += amount;
        credit::financeNoMoreThanHeld(a, id, so.o.ExchangeID);
    }
}

} // namespace

// The price an order is frozen and matched at: its limit, or for a market
// order the price limit on its side.
double matchPriceOf(const SimOrder& so, const SecurityRef& r)
{
    if (so.o.OrderPriceType == '2')
        return so.o.LimitPrice;
    const bool buySide = isOptionOrder(so) ? so.o.Direction == '0' : isBuyLike(so.o.Direction);
    return buySide ? r.upperLimit : r.lowerLimit;
}

// A reverse repo lends 100 yuan per unit at the order's rate.
double orderAmount(const SecurityRef& r, char direction, double price, int volume, Booking booking)
{
    return bookedMoney(direction == '6' ? 100.0 * volume : price * volume * multiplierOf(r), booking);
}

double tradeAmount(const SimTrade& t, const SecurityRef& r)
{
    return orderAmount(r, t.t.Direction, t.t.Price, t.t.Volume, t.booking);
}

// What an order that pays money freezes for volume at price: the amount
// and its fee; the margin its fill will hold when selling an option to
// open (at the day's previous settlement, whatever its price); nothing for
// margin buys and short sales, which their quotas cover.
MoneyFreeze moneyFreeze(const Core::Impl& d, const SecurityRef& r, const SimOrder& so, double price, int volume)
{
    const char dir = so.o.Direction;
    if (dir == 'i' || dir == 'j')
        return {};
    if (isOptionOrder(so) && dir == '1')
        return {option::isCovered(so) ? 0.0 : option::shortMargin(d, r, volume), 0};
    const double amount = orderAmount(r, dir, price, volume);
    return {amount, d.fee(r, dir, amount, volume)};
}

MoneyFreeze restFreeze(const Core::Impl& d, const SecurityRef& r, const SimOrder& so, int rest)
{
    const MoneyFreeze whole = moneyFreeze(d, r, so, so.matchPrice, so.o.VolumeTotalOriginal);
    const double share = double(rest) / so.o.VolumeTotalOriginal;
    return {fenHalfUp(whole.cash * share), fenHalfUp(whole.fee * share)};
}

Position* findPosition(AccountState& a, const std::string& id, char ex, char side, bool create,
                       const std::string& shareholder, bool covered)
{
    for (Position& p : a.view.positions)
        if (p.securityId == id && p.exchange == ex && p.side == side && p.covered == covered)
            return &p;
    if (!create)
        return nullptr;
    Position p;
    p.securityId = id;
    p.exchange = ex;
    p.side = side;
    p.covered = covered;
    p.shareholderId = shareholder;
    a.view.positions.push_back(p);
    a.valuation.mark(AccountState::Valuation::Need::Places);
    return &a.view.positions.back();
}

// The position an order moves (options: its side, covered or not).
Position* orderPosition(AccountState& a, const SimOrder& so, bool create)
{
    return findPosition(a, text(so.o.SecurityID), so.o.ExchangeID, positionSide(so), create, text(so.o.ShareholderID),
                        isOptionOrder(so) && option::isCovered(so));
}

// True when the order uses (freezes) a holding rather than money.
bool usesHolding(const SimOrder& so)
{
    if (isOptionOrder(so))
        return so.offsetFlag != '0';
    return so.o.Direction == '1' || so.o.Direction == 'k';
}

// What an order return reports besides the order itself: the money and the
// holding of the security available once the order has moved them.
void reportFigures(AccountState& a, SimOrder& so)
{
    so.o.UsefulMoney = a.view.funds.available;
    if (const Position* p = orderPosition(a, so, false))
        so.o.AvailablePosition = (isOptionOrder(so) ? heldVolume(*p) : p->history) - p->historyFrozen;
}

void cancelLocked(AccountState& a, SimOrder& so, const QString& why)
{
    const int rest = remaining(so);
    if (rest <= 0)
        return;
    so.o.VolumeCanceled += rest;
    so.o.OrderStatus = so.o.VolumeTraded > 0 ? stPartCancel(so) : stCancelled(so);
    so.o.OrderSubmitStatus = isOptionOrder(so) ? '1' : '3';
    put(so.o.CancelTime, nowTime());
    put(so.o.StatusMsg, toGbk(why));
    releaseFreeze(a, so);
    reportFigures(a, so);
    FlowEvent ev;
    ev.order = so;
    D().emitLocked(a, ev);
}

// Debts and lending quotas fall due six months after the day they start.
std::string creditDueDate(const std::string& day)
{
    return QDate::fromString(QString::fromStdString(day), QStringLiteral("yyyyMMdd"))
        .addMonths(6)
        .toString(QStringLiteral("yyyyMMdd"))
        .toStdString();
}

// The money of a security's short sales is held while it owes shares; once
// its short debts are settled what is left is the client's again.
void releaseShortProceeds(AccountState& a, const std::string& id, char ex)
{
    if (credit::owesShares(a, id, ex))
        return;
    auto it = a.credit.shortProceedsOf.find(secKey(id, ex));
    if (it == a.credit.shortProceedsOf.end())
        return;
    a.view.funds.available += it->second;
    a.credit.shortProceeds = std::max(0.0, a.credit.shortProceeds - it->second);
    a.credit.shortProceedsOf.erase(it);
}

bool settlesAtValue(char dir)
{
    return dir == '2' || dir == '3' || dir == '8' || dir == '9';
}

void applyTradeEffects(AccountState& a, SimOrder& so, const SecurityRef& ref, double px, int vol,
                       int restBefore, const Booked* booked)
{
    Core::Impl& d = D();
    const double amount = booked ? booked->amount : orderAmount(ref, so.o.Direction, px, vol);
    Funds& f = a.view.funds;
    if (settlesAtValue(so.o.Direction)) {
        settleAtValueLocked(a, so, amount, vol);
        return;
    }
    const double fee = booked ? booked->fee : d.fee(ref, so.o.Direction, amount, vol);
    // Release what the rest of the order no longer needs frozen.
    if (restBefore > 0 && (so.frozenCash > 0 || so.frozenFee > 0)) {
        const MoneyFreeze rest = restFreeze(d, ref, so, restBefore - vol);
        const double cash = so.frozenCash - std::min(so.frozenCash, rest.cash);
        const double fz = so.frozenFee - std::min(so.frozenFee, rest.fee);
        so.frozenCash -= cash;
        so.frozenFee -= fz;
        f.frozen -= cash;
        f.frozenFee -= fz;
        f.available += cash + fz;
    }
    f.commission += fee;
    const std::string id = text(so.o.SecurityID);
    const std::string sh = text(so.o.ShareholderID);
    const char dir = so.o.Direction;
    if (isOptionOrder(so)) {
        option::applyTrade(d, f, *orderPosition(a, so, true), so, ref, amount, fee, vol);
    } else if (dir == '0' || dir == 'i' || dir == 'l') {
        f.available -= amount + fee;
        if (dir == 'i') {
            // Financed: the counter lends the money.
            f.available += amount + fee;
            a.credit.financingDebt += amount + fee;
            addDebt(a, so, '0', amount + fee, vol, px);
        }
        if (dir == 'l') {
            // The short sales' money pays for the buy-back first, the rest
            // comes from the client's; what is left once the security owes
            // no more shares is released.
            auto held = a.credit.shortProceedsOf.find(secKey(id, so.o.ExchangeID));
            if (held != a.credit.shortProceedsOf.end()) {
                const double paid = std::min(held->second, amount + fee);
                held->second -= paid;
                a.credit.shortProceeds = std::max(0.0, a.credit.shortProceeds - paid);
                f.available += paid;
            }
            credit::returnShares(a, id, so.o.ExchangeID, vol, text(so.o.SDebtNo));
            releaseShortProceeds(a, id, so.o.ExchangeID);
        } else {
            Position* p = findPosition(a, id, so.o.ExchangeID, 'L', true, sh);
            p->todayBought += vol;
            p->cost += amount + fee;
            p->openCost += amount + fee;
        }
    } else if (dir == '6') {
        f.available -= amount + fee;
        a.repoLent += amount;
    } else if (dir == 'j') {
        a.credit.shortProceeds += amount - fee;
        a.credit.shortProceedsOf[secKey(id, so.o.ExchangeID)] += amount - fee;
        addDebt(a, so, '1', amount, vol, px);
    } else {
        Position* p = findPosition(a, id, so.o.ExchangeID, 'L', true, sh);
        // The shares that remain keep their cost: today's purchases count
        // as held as much as yesterday's.
        const int before = heldVolume(*p);
        p->history -= vol;
        p->historyFrozen = std::max(0, p->historyFrozen - vol);
        so.frozenPos = std::max(0, so.frozenPos - vol);
        p->todaySold += vol;
        if (before > 0)
            p->cost -= p->cost * vol / before;
        if (p->history + p->todayBought <= 0)
            p->openCost = 0;   // sold out: the next purchase opens afresh
        double net = amount - fee;
        if (dir == 'k') {
            // The shares sold leave their debts; the money pays what is owed.
            credit::sellFinancedShares(a, id, so.o.ExchangeID, vol, text(so.o.SDebtNo));
            net -= credit::repayDebts(a, net, text(so.o.SDebtNo), credit::Repays::Financing);
        }
        credit::financeNoMoreThanHeld(a, id, so.o.ExchangeID);
        f.available += net;
    }
    if (Position* held = orderPosition(a, so, false))
        held->commission += fee;
}

void tradeLocked(AccountState& a, SimOrder& so, const SecurityRef& ref, double px, int vol)
{
    Core::Impl& d = D();
    const int restBefore = remaining(so);
    applyTradeEffects(a, so, ref, px, vol, restBefore);

    SimTrade t;
    t.offsetFlag = so.offsetFlag;
    t.hedgeFlag = so.hedgeFlag;
    MIRUKPL::TradeBody& tb = t.t;
    tb.ExchangeID = so.o.ExchangeID;
    std::memcpy(tb.InvestorID, so.o.InvestorID, sizeof tb.InvestorID);
    std::memcpy(tb.ShareholderID, so.o.ShareholderID, sizeof tb.ShareholderID);
    std::memcpy(tb.SecurityID, so.o.SecurityID, sizeof tb.SecurityID);
    char tid[21];
    std::snprintf(tid, sizeof tid, "T%010d", d.nextTrade++);
    put(tb.TradeID, tid);
    tb.Direction = so.o.Direction;
    std::memcpy(tb.OrderSysID, so.o.OrderSysID, sizeof tb.OrderSysID);
    std::memcpy(tb.OrderLocalID, so.o.OrderLocalID, sizeof tb.OrderLocalID);
    tb.Price = px;
    tb.Volume = vol;
    put(tb.TradeDate, d.tradingDay);
    put(tb.TradeTime, nowTime());
    tb.TradingType = '0';
    tb.FrontID = so.o.FrontID;
    tb.SessionID = so.o.SessionID;
    tb.OrderRef = so.o.OrderRef;
    std::memcpy(tb.SInfo, so.o.SInfo, sizeof tb.SInfo);
    tb.IInfo = so.o.IInfo;
    const double amount = orderAmount(ref, so.o.Direction, px, vol);
    // Business settled at the fund's value pays no fee: its trade says so.
    tb.Commission = settlesAtValue(so.o.Direction) ? 0.0 : d.fee(ref, so.o.Direction, amount, vol);

    so.o.VolumeTraded += vol;
    so.o.Turnover += amount;
    so.o.OrderStatus = remaining(so) == 0 ? stFilled(so) : stPartial(so);
    put(so.o.StatusMsg, remaining(so) == 0 ? fixedGbk([] { return QStringLiteral("全部成交"); })
                                           : fixedGbk([] { return QStringLiteral("部分成交"); }));
    if (remaining(so) == 0)
        releaseFreeze(a, so);
    reportFigures(a, so);

    a.trades.push_back(t);
    FlowEvent te;
    te.isTrade = true;
    te.order.kind = so.kind;
    // The order part of a trade's record keeps what the trade booked, so a
    // journal holds its amount as it was and tells it from an earlier
    // build's trade, whose record leaves it empty.
    te.order.o.VolumeTraded = vol;
    te.order.o.Turnover = amount;
    te.trade = t;
    d.emitLocked(a, te);
    FlowEvent oe;
    oe.order = so;
    d.emitLocked(a, oe);
}

void Core::Impl::matchLocked(SecState& s, Changes& changes, bool closingCall)
{
    // Outside continuous trading orders wait, as at the exchange.
    if (!closingCall && tradingPhaseAt(s.ref, nowMs()) != '2')
        return;
    Quote& q = s.q;
    for (auto& entry : s.live) {
        AccountState& a = *entry.first;
        SimOrder& so = a.orders[entry.second];
        int rest = remaining(so);
        if (rest <= 0)
            continue;
        const bool buy = isBuyLike(so.o.Direction) || (isOptionOrder(so) && so.o.Direction == '0');
        const double px = buy ? q.askPrice[0] : q.bidPrice[0];
        int64_t& avail = buy ? q.askVolume[0] : q.bidVolume[0];
        const double limit = so.matchPrice;
        const bool crosses = px > 0 && (buy ? limit + 1e-9 >= px : limit - 1e-9 <= px);
        const bool fok = so.o.VolumeCondition == '3';
        const bool ioc = so.o.TimeCondition == '1';
        if (crosses && (!fok || avail >= rest)) {
            int fill = int(std::min<int64_t>(rest, avail));
            if (fill < rest && s.ref.lot > 1)
                fill -= fill % s.ref.lot;
            if (fill > 0) {
                tradeLocked(a, so, s.ref, px, fill);
                avail -= fill;
                q.volume += fill;
                q.turnover += px * fill * multiplierOf(s.ref);
                changes.emplace_back(a.view.investorId, AccountChange::Trades);
                changes.emplace_back(a.view.investorId, AccountChange::Positions);
                changes.emplace_back(a.view.investorId, AccountChange::Funds);
            }
        }
        if (ioc && remaining(so) > 0) {
            cancelLocked(a, so, QStringLiteral("即时成交剩余部分已撤销"));
            changes.emplace_back(a.view.investorId, AccountChange::Orders);
            changes.emplace_back(a.view.investorId, AccountChange::Funds);
            if (usesHolding(so))
                changes.emplace_back(a.view.investorId, AccountChange::Positions);
        }
    }
    s.live.erase(std::remove_if(s.live.begin(), s.live.end(),
                                [](const std::pair<AccountState*, size_t>& e) {
                                    return remaining(e.first->orders[e.second]) <= 0;
                                }),
                 s.live.end());
}

} // namespace kplsim
