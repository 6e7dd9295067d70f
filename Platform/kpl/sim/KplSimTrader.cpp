#include "KplSimCoreImpl.h"
#include "KplSimCredit.h"
#include "KplSimOption.h"
#include "KplSimText.h"

#include <QCryptographicHash>
#include <QDate>
#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kplsim {

namespace {

using Changes = std::vector<std::pair<std::string, AccountChange>>;

Core::Impl& D()
{
    return Core::instance().impl();
}

// Requests begin in the program clock's trading day.
void followClock()
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    d.followClockLocked();
}

CheckResult fail(int id, const QString& msg)
{
    return refusal(id, msg);
}

bool isBuyLike(char dir)
{
    return dir == '0' || dir == 'i' || dir == 'l';
}

bool isRepo(const SecurityRef& r)
{
    return r.productId == '6' || r.productId == 'c';
}

bool isOptionOrder(const SimOrder& so)
{
    return so.kind == AccountKind::Option;
}

int remaining(const SimOrder& so)
{
    return so.o.VolumeTotalOriginal - so.o.VolumeTraded - so.o.VolumeCanceled;
}

int multiplierOf(const SecurityRef& r)
{
    return r.isOption ? r.multiplier : 1;
}

// Money and holdings stay inside these bounds, so sums stay finite and
// counts fit their fields.
constexpr double kMaxMoney = 1e13;
constexpr int64_t kMaxHolding = 2000000000;
constexpr int kMaxTransferVolume = 1000000000;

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
double orderAmount(const SecurityRef& r, char direction, double price, int volume)
{
    return direction == '6' ? 100.0 * volume : price * volume * multiplierOf(r);
}

struct MoneyFreeze {
    double cash = 0;
    double fee = 0;
};

// What an order that pays money freezes for volume at price: the amount
// and its fee; the margin when selling an option to open; nothing for
// margin buys and short sales, which their quotas cover.
MoneyFreeze moneyFreeze(const Core::Impl& d, const SecurityRef& r, const SimOrder& so, double price, int volume)
{
    const char dir = so.o.Direction;
    if (dir == 'i' || dir == 'j')
        return {};
    if (isOptionOrder(so) && dir == '1')
        return {option::isCovered(so) ? 0.0 : optionMargin(r, price, volume), 0};
    const double amount = orderAmount(r, dir, price, volume);
    return {amount, d.fee(r, dir, amount, volume)};
}

Position* findPosition(AccountState& a, const std::string& id, char ex, char side, bool create,
                       const std::string& shareholder, bool covered = false)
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
    return &a.view.positions.back();
}

// Which position an order moves, and on which side: stock and credit hold
// long positions only; options hold long (rights) and short (obligations).
char positionSide(const SimOrder& so)
{
    return isOptionOrder(so) ? option::positionSide(so) : 'L';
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

char stFilled(const SimOrder& so) { return isOptionOrder(so) ? '3' : '4'; }
char stPartial(const SimOrder& so) { return isOptionOrder(so) ? '2' : '3'; }
char stPartCancel(const SimOrder& so) { return isOptionOrder(so) ? '4' : '5'; }
char stCancelled(const SimOrder& so) { return isOptionOrder(so) ? '5' : '6'; }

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

// Open debts summed by kind (index 0 financing, 1 short selling).
struct DebtSums {
    int volume[2] = {0, 0};
    double amount[2] = {0, 0};
    double interestFee[2] = {0, 0};
};

template <class Pick>
DebtSums sumOpenDebts(const AccountState& a, Pick pick)
{
    DebtSums s;
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts) {
        if (b.DebtStatus != '0' || !pick(b))
            continue;
        const int k = b.DebtType == '0' ? 0 : 1;
        s.volume[k] += b.DebtVolume - b.RepaidVolume;
        s.amount[k] += b.DebtAmount - b.RepaidAmount;
        s.interestFee[k] += b.Interest + b.Fee;
    }
    return s;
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

// Shares leave a holding without a trade: what remains keeps its share of
// the cost, and the cost they take is returned.
double takeShares(Position& p, int volume, bool withOpenCost)
{
    const int held = heldVolume(p);
    const double part = held > 0 ? double(std::min(volume, held)) / held : 0;
    const double cost = p.cost * part;
    p.cost -= cost;
    if (withOpenCost)
        p.openCost -= p.openCost * part;
    p.history -= volume;
    if (heldVolume(p) <= 0)
        p.cost = p.openCost = 0;
    return cost;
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
    a.view.funds.fetchLimit = std::max(0.0, a.view.funds.available);
    a.credit.shortProceeds = std::max(0.0, a.credit.shortProceeds - it->second);
    a.credit.shortProceedsOf.erase(it);
}

// Moves money and holdings for a trade (no flow records).
// ETF creation and redemption and open-end fund business settle at the
// fund's value, without trading fees.
bool settlesAtValue(char dir) { return dir == '2' || dir == '3' || dir == '8' || dir == '9'; }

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
    }
    f.fetchLimit = std::max(0.0, f.available);
}

void applyTradeEffects(AccountState& a, SimOrder& so, const SecurityRef& ref, double px, int vol,
                       int restBefore)
{
    Core::Impl& d = D();
    const double amount = orderAmount(ref, so.o.Direction, px, vol);
    Funds& f = a.view.funds;
    if (settlesAtValue(so.o.Direction)) {
        settleAtValueLocked(a, so, amount, vol);
        return;
    }
    const double fee = d.fee(ref, so.o.Direction, amount, vol);
    // Release the share of the freeze that this fill used.
    if (restBefore > 0 && (so.frozenCash > 0 || so.frozenFee > 0)) {
        const double part = double(vol) / restBefore;
        const double cash = so.frozenCash * part;
        const double fz = so.frozenFee * part;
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
        option::applyTrade(f, *orderPosition(a, so, true), so, ref, amount, fee, vol);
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
        if (dir == 'k')
            net -= credit::repayFinancing(a, std::min(a.credit.financingDebt, net), text(so.o.SDebtNo));
        f.available += net;
    }
    f.fetchLimit = std::max(0.0, f.available);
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
    tb.Commission = d.fee(ref, so.o.Direction, orderAmount(ref, so.o.Direction, px, vol), vol);

    so.o.VolumeTraded += vol;
    so.o.Turnover += px * vol * multiplierOf(ref);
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
    te.trade = t;
    d.emitLocked(a, te);
    FlowEvent oe;
    oe.order = so;
    d.emitLocked(a, oe);
}

// Business that is not traded against the quote: subscriptions, conversions,
// put-backs, rights issues and tender offers. The order rests accepted at the
// exchange until it is cancelled or the day ends. Returns the reference
// section that lists the codes of the business, or null for trading.
const char* businessSection(char dir)
{
    switch (dir) {
    case '4': return "ipo";
    case 'f': return "rational";
    case 't': return "bondConversion";
    case 'u': case 'x': return "bondPutback";
    case 'E': case 'F': return "tender";
    case '2': case '3': return "etf";
    case '8': case '9': return "fund";
    default: return nullptr;
    }
}

using OrderRefKey = std::tuple<int, int, int>;

OrderRefKey refKey(const MIRUKPL::OrderBody& o)
{
    return OrderRefKey(o.FrontID, o.SessionID, o.OrderRef);
}

// A session's order reference names one order: a repeated one would let a
// cancel by reference hit the wrong order.
CheckResult admitLocked(const AccountState& a, const OrderRequest& req)
{
    if (!knownPriceType(req.kind, req.priceType))
        return fail(kErrPriceType, QStringLiteral("不支持的委托价格类型"));
    if (req.orderRef != 0 && a.orderRefs.count(OrderRefKey(req.frontId, req.sessionId, req.orderRef)))
        return fail(kErrDuplicateRef, QStringLiteral("报单引用重复"));
    return CheckResult{};
}

void keepOrderRef(AccountState& a, const MIRUKPL::OrderBody& o)
{
    if (o.OrderRef != 0)
        a.orderRefs.insert(refKey(o));
}

bool hasShareholder(const AccountState& a, const OrderRequest& req)
{
    for (const Shareholder& sh : a.view.shareholders)
        if (sh.exchange == req.exchange && sh.shareholderId == req.shareholderId)
            return true;
    return false;
}

// What an order record takes over from the request as asked.
void fillFromRequest(MIRUKPL::OrderBody& o, const OrderRequest& req)
{
    o.ExchangeID = req.exchange;
    put(o.InvestorID, req.investorId);
    put(o.ShareholderID, req.shareholderId);
    put(o.SecurityID, req.securityId);
    o.Direction = req.direction;
    o.OrderPriceType = req.priceType;
    o.TimeCondition = req.timeCondition;
    o.VolumeCondition = req.volumeCondition;
    o.LimitPrice = req.limitPrice;
    o.VolumeTotalOriginal = req.volume;
    o.FrontID = req.frontId;
    o.SessionID = req.sessionId;
    o.OrderRef = req.orderRef;
    o.OrderType = '0';
    o.Operway = '3';
    put(o.SInfo, req.sinfo);
    o.IInfo = req.iinfo;
    o.RequestID = req.requestId;
}

// A trading order as the request asks it, before the counter stamps it.
SimOrder orderFromRequest(const OrderRequest& req)
{
    SimOrder so;
    so.kind = req.kind;
    so.offsetFlag = req.offsetFlag;
    so.hedgeFlag = req.hedgeFlag;
    fillFromRequest(so.o, req);
    so.o.CreditPositionType = req.creditPositionType;
    put(so.o.SDebtNo, req.debtNo);
    so.o.LotType = req.lotType;
    return so;
}

// Gives an accepted order its system id and times; returns the id.
std::string stampAccepted(Core::Impl& d, MIRUKPL::OrderBody& o, char status, char submitStatus)
{
    char sys[21];
    std::snprintf(sys, sizeof sys, "%010d", d.nextOrderSys++);
    put(o.OrderSysID, sys);
    put(o.OrderLocalID, sys + 2);
    o.OrderStatus = status;
    o.OrderSubmitStatus = submitStatus;
    put(o.StatusMsg, fixedGbk([] { return QStringLiteral("交易所已接收"); }));
    put(o.TradingDay, d.tradingDay);
    put(o.InsertDate, d.tradingDay);
    put(o.InsertTime, nowTime());
    put(o.AcceptTime, nowTime());
    return sys;
}

// Files a new order (its id sys) with the account's day, copies it to *out
// and puts its return into the flow; its index among the orders.
size_t fileNewOrderLocked(Core::Impl& d, AccountState& a, const std::string& sys, const SimOrder& so, SimOrder* out)
{
    a.bySysId[sys] = a.orders.size();
    a.orders.push_back(so);
    if (out)
        *out = so;
    FlowEvent ev;
    ev.order = so;
    d.emitLocked(a, ev);
    return a.orders.size() - 1;
}

bool isOpenEndFund(char type)
{
    return std::strchr("ruwAWXZ124", type) != nullptr && type != 0;
}

// Every subscription unit of an accepted IPO order gets one allotted number,
// numbered on from the last of the day; the last digits decide which win.
void recordIpoNumbersLocked(Core::Impl& d, AccountState& a, const MIRUKPL::OrderBody& o, const QJsonObject& row)
{
    const int unit = std::max(1, row.value("unit").toInt(500));
    const int count = std::max(1, o.VolumeTotalOriginal / unit);
    long long first = 100000001;
    for (const auto& n : a.ipoNumbers)
        first = std::max(first, std::atoll(n.BeginNumber) + n.Volume);
    MIRUKPL::IPONumberResultBody n{};
    std::memcpy(n.SecurityID, o.SecurityID, sizeof n.SecurityID);
    n.ExchangeID = o.ExchangeID;
    std::memcpy(n.ShareholderID, o.ShareholderID, sizeof n.ShareholderID);
    put(n.Day, d.tradingDay);
    put(n.SecurityName, toGbk(row.value("name").toString()));
    put(n.BeginNumber, std::to_string(first));
    n.Volume = count;
    a.ipoNumbers.push_back(n);
    for (long long k = first; k < first + count; ++k) {
        if (k % 10 != 7)
            continue;
        MIRUKPL::IPOMatchNumberResultBody m{};
        std::memcpy(m.SecurityID, o.SecurityID, sizeof m.SecurityID);
        m.ExchangeID = o.ExchangeID;
        std::memcpy(m.ShareholderID, o.ShareholderID, sizeof m.ShareholderID);
        put(m.Day, d.tradingDay);
        put(m.SecurityName, toGbk(row.value("name").toString()));
        put(m.MatchNumber, std::to_string(k));
        m.Volume = unit;
        m.Price = row.value("price").toDouble();
        m.Amout = m.Price * unit;
        a.ipoMatches.push_back(m);
    }
}

// The first row of a reference section that lists the security; false when none does.
bool referenceRow(const Core::Impl& d, const char* section, const std::string& securityId, char exchange,
                  QJsonObject* row)
{
    for (const QJsonValue& v : d.root.value("reference").toObject().value(section).toArray()) {
        const QJsonObject o = v.toObject();
        if (o.value("id").toString().toStdString() == securityId &&
            o.value("ex").toString("1").toStdString() == std::string(1, exchange)) {
            *row = o;
            return true;
        }
    }
    return false;
}

// An issue takes whole subscription units within its bounds, and one
// subscription a day from an account.
CheckResult checkSubscriptionLocked(const AccountState& a, const OrderRequest& req, const QJsonObject& row)
{
    const int unit = std::max(1, row.value("unit").toInt(500));
    if (req.volume % unit != 0)
        return fail(kErrVolumeUnit, QStringLiteral("申购数量须为申购单位（%1）的整数倍").arg(unit));
    const int least = row.value("min").toInt(unit);
    const int most = row.value("max").toInt(0);
    if (req.volume < least)
        return fail(kErrVolumeRange, QStringLiteral("申购数量低于申购下限（%1）").arg(least));
    if (most > 0 && req.volume > most)
        return fail(kErrVolumeRange, QStringLiteral("申购数量超过申购上限（%1）").arg(most));
    for (const SimOrder& so : a.orders)
        if (so.o.Direction == '4' && so.o.ExchangeID == req.exchange && text(so.o.SecurityID) == req.securityId &&
            !isRefusedOrder(so))
            return fail(kErrRepeatedSubscription, QStringLiteral("该新股今日已申购，不能重复申购"));
    return CheckResult{};
}

CheckResult insertBusinessLocked(Core::Impl& d, AccountState& a, const OrderRequest& req, SimOrder* accepted,
                                 Changes& changes)
{
    QJsonObject row;
    bool known = referenceRow(d, businessSection(req.direction), req.securityId, req.exchange, &row);
    const SecState* fund = nullptr;
    if (req.direction == '8' || req.direction == '9') {
        fund = d.sec(req.securityId, req.exchange);
        known = fund && isOpenEndFund(fund->ref.securityType);
    }
    if (!known)
        return fail(kErrUnknownSecurity, QStringLiteral("证券代码不存在"));
    if (!hasShareholder(a, req))
        return fail(kErrShareholder, QStringLiteral("股东账号不存在或不属于该交易所"));
    if (req.volume <= 0 || req.volume > 100000000)
        return fail(kErrVolumeRange, QStringLiteral("委托数量超出允许范围"));
    const char dir = req.direction;
    if (dir == '4') {
        const CheckResult subscription = checkSubscriptionLocked(a, req, row);
        if (subscription.errorId)
            return subscription;
    }
    // Creation, redemption and fund business settle at once against the
    // fund's value; what they need must be there first.
    double nav = 0;
    if (dir == '2' || dir == '3') {
        const int unit = row.value("unit").toInt(1000000);
        if (unit <= 0 || req.volume % unit != 0)
            return fail(kErrVolumeRange, QStringLiteral("申赎份额须为最小申赎单位的整数倍"));
        nav = row.value("nav").toDouble(1.0);
    } else if (fund) {
        nav = fund->ref.preClose > 0 ? fund->ref.preClose : 1.0;
    }
    const double money = dir == '8' ? double(req.volume) : req.volume * nav;
    if ((dir == '2' || dir == '8') && a.view.funds.available + 1e-6 < money)
        return fail(kErrFunds, QStringLiteral("可用资金不足"));
    if (dir == '3' || dir == '9') {
        const Position* held = findPosition(a, req.securityId, req.exchange, 'L', false, "");
        if (!held || held->history - held->historyFrozen < req.volume)
            return fail(kErrPosition, QStringLiteral("可用份额不足"));
    }
    SimOrder so;
    so.kind = req.kind;
    MIRUKPL::OrderBody& o = so.o;
    fillFromRequest(o, req);
    const std::string sys = stampAccepted(d, o, '2', '1');
    const bool settle = settlesAtValue(dir);
    if (dir == '4')
        recordIpoNumbersLocked(d, a, o, row);
    reportFigures(a, so);
    o.UsefulMoney = a.view.funds.available;
    keepOrderRef(a, o);
    fileNewOrderLocked(d, a, sys, so, accepted);
    changes.emplace_back(req.investorId, AccountChange::Orders);
    if (settle) {
        // Filled at once: the fund's shares against its value.
        SimOrder& kept = a.orders.back();
        SecurityRef ref;
        if (fund)
            ref = fund->ref;
        else if (const SecState* listed = d.sec(req.securityId, req.exchange))
            ref = listed->ref;
        ref.securityId = req.securityId;
        ref.exchange = req.exchange;
        const int shares = dir == '8' ? int(std::floor(req.volume / nav + 1e-9)) : req.volume;
        if (dir == '8')
            kept.o.VolumeTotalOriginal = shares;   // the amount buys whole shares
        tradeLocked(a, kept, ref, nav, shares);
        if (accepted)
            *accepted = kept;
        changes.emplace_back(req.investorId, AccountChange::Trades);
        changes.emplace_back(req.investorId, AccountChange::Funds);
        changes.emplace_back(req.investorId, AccountChange::Positions);
    }
    return CheckResult{};
}

// Moves collateral between the client's ordinary account and the credit
// account ('a' in, 'b' out), each holding keeping the cost of what it
// holds, or returns held shares against short-sell debts ('m', the named
// debt first). Refused, with nothing moved, when the shares are not there;
// *moved tells how many moved.
CheckResult moveCollateralLocked(Core::Impl& d, AccountState& a, const std::string& securityId, char exchange,
                                 const std::string& shareholderId, char direction, int volume,
                                 const std::string& debtNo, int* moved)
{
    if (!d.sec(securityId, exchange))
        return fail(kErrUnknownSecurity, QStringLiteral("证券代码不存在"));
    if (direction != 'a' && direction != 'b' && direction != 'm')
        return fail(kErrDirection, QStringLiteral("不支持的划转方向"));
    if (volume <= 0)
        return fail(kErrVolumeRange, QStringLiteral("划转数量必须大于0"));
    if (volume > kMaxTransferVolume)
        return fail(kErrVolumeRange, QStringLiteral("划转数量超出允许范围"));
    const std::string key = secKey(securityId, exchange);
    Position* p = findPosition(a, securityId, exchange, 'L', false, shareholderId);
    auto ordinary = a.credit.ordinary.find(key);
    if (direction == 'b') {
        if (!p || p->history - p->historyFrozen < volume)
            return fail(kErrPosition, QStringLiteral("可用担保品数量不足"));
        if (ordinary != a.credit.ordinary.end() && int64_t(ordinary->second.volume) + volume > kMaxHolding)
            return fail(kErrVolumeRange, QStringLiteral("划转后持仓数量超出允许范围"));
        CreditState::Holding& h = a.credit.ordinary[key];
        h.cost += takeShares(*p, volume, true);
        h.volume += volume;
    } else if (direction == 'a') {
        if (ordinary == a.credit.ordinary.end() || ordinary->second.volume < volume)
            return fail(kErrPosition, QStringLiteral("普通账户可划转数量不足"));
        if (p && int64_t(p->history) + p->todayBought + volume > kMaxHolding)
            return fail(kErrVolumeRange, QStringLiteral("划转后持仓数量超出允许范围"));
        CreditState::Holding& h = ordinary->second;
        const double cost = h.cost * volume / h.volume;
        if (!p)
            p = findPosition(a, securityId, exchange, 'L', true, shareholderId);
        p->history += volume;
        p->cost += cost;
        p->openCost += cost;
        h.volume -= volume;
        h.cost -= cost;
        if (h.volume == 0)
            a.credit.ordinary.erase(ordinary);
    } else {
        // Shares held in the credit account go back against short-sell debts.
        if (!p || p->history - p->historyFrozen < volume)
            return fail(kErrPosition, QStringLiteral("可用持仓数量不足"));
        if (!credit::owesShares(a, securityId, exchange))
            return fail(kErrPosition, QStringLiteral("无对应的融券负债"));
        const int returned = credit::returnShares(a, securityId, exchange, volume, debtNo);
        if (returned <= 0)
            return fail(kErrPosition, QStringLiteral("指定负债无需还券"));
        takeShares(*p, returned, false);
        releaseShortProceeds(a, securityId, exchange);
        volume = returned;
    }
    *moved = volume;
    return CheckResult{};
}

// Keeps a move of money, debt or holdings without an order in the flow, so
// that the journal takes it and a restarted counter takes it back.
void emitMoveLocked(Core::Impl& d, AccountState& a, const MIRUKPL::FundTransferDetailBody* funds,
                    const MIRUKPL::CreditTransferBody* collateral)
{
    FlowEvent ev;
    ev.order.kind = a.view.kind;
    put(ev.moveInvestorId, a.view.investorId);
    if (funds) {
        ev.move = kMoveFunds;
        ev.funds = *funds;
    } else {
        ev.move = kMoveCollateral;
        ev.collateral = *collateral;
    }
    d.emitLocked(a, ev);
}

// Moves the money of a transfer (in, out, or a cash repayment of financing
// debts); refused, with nothing moved, when the money is not there.
CheckResult moveFundsLocked(AccountState& a, char dir, double amount, const std::string& debtNo)
{
    const bool option = a.view.kind == AccountKind::Option;
    // Money in or out of this counter; '6'/'7' swap meaning for options.
    int sign = 0;
    switch (dir) {
    case '0': case '2': case 'c': case '5': sign = 1; break;
    case '1': case '3': case 'd': case '4': case 'f': sign = -1; break;
    case '6': sign = option ? 1 : -1; break;
    case '7': sign = option ? -1 : 1; break;
    default:
        return fail(kErrTransfer, QStringLiteral("不支持的转账方向"));
    }
    Funds& f = a.view.funds;
    // The other side of the move: the bank ('6', '7') or the normal
    // counter ('2', '3') of a stock or credit account.
    double* other = nullptr;
    if (!option && (dir == '6' || dir == '7'))
        other = &a.bankBalance;
    else if (!option && (dir == '2' || dir == '3'))
        other = &a.normalAvailable;
    if (sign < 0 && amount > f.available + 1e-6)
        return fail(kErrFunds, QStringLiteral("可用资金不足，无法转出"));
    if (sign > 0 && (f.available + amount > kMaxMoney || f.deposit + amount > kMaxMoney))
        return fail(kErrTransfer, QStringLiteral("转入后资金余额超出允许范围"));
    if (other && sign > 0 && amount > *other + 1e-6)
        return fail(kErrFunds, dir == '7' ? QStringLiteral("银行余额不足") : QStringLiteral("普通柜台可用资金不足"));
    if (other && sign < 0 && *other + amount > kMaxMoney)
        return fail(kErrTransfer, QStringLiteral("转入后资金余额超出允许范围"));
    if (dir == 'f' && amount > a.credit.financingDebt + 1e-6)
        return fail(kErrTransfer, QStringLiteral("还款金额超过融资负债"));
    if (other)
        *other -= sign * amount;
    f.available += sign * amount;
    // A cash repayment pays a debt: the money stays the client's, it is
    // no withdrawal.
    if (sign > 0)
        f.deposit += amount;
    else if (dir != 'f')
        f.withdraw += amount;
    f.fetchLimit = std::max(0.0, f.available);
    if (dir == 'f')
        credit::repayFinancing(a, amount, debtNo);
    return CheckResult{};
}

} // namespace

bool knownDirection(AccountKind kind, char direction)
{
    switch (kind) {
    case AccountKind::Option:
        return direction == '0' || direction == '1';
    case AccountKind::Credit:
        if (direction == 'i' || direction == 'j' || direction == 'k' || direction == 'l')
            return true;
        break;
    case AccountKind::Stock:
        if (direction == '6')
            return true;
        break;
    }
    return direction == '0' || direction == '1' || businessSection(direction) != nullptr;
}

bool knownPriceType(AccountKind kind, char priceType)
{
    if (kind == AccountKind::Option)
        return priceType == '1' || priceType == '2' || priceType == '3' || priceType == 'G' || priceType == 'a';
    return priceType >= '1' && priceType <= '6';
}

long long recordsToCome(AccountKind kind, char direction, int rest, int lot)
{
    if (rest <= 0)
        return 0;
    if (kind != AccountKind::Option && businessSection(direction)) {
        if (settlesAtValue(direction))
            return 2;
        return direction == '4' ? 0 : 1;
    }
    // matchLocked: a fill short of the rest is a whole number of lots.
    const long long fills = lot > 1 ? (rest + (long long)(lot) - 1) / lot : rest;
    return 2 * fills + 1;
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

TraderEngine& TraderEngine::instance()
{
    static TraderEngine e;
    return e;
}

void TraderEngine::attach(const std::string& investorId, PrivateSink* sink)
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    if (AccountState* a = d.account(investorId))
        if (std::find(a->sinks.begin(), a->sinks.end(), sink) == a->sinks.end())
            a->sinks.push_back(sink);
}

void TraderEngine::detach(PrivateSink* sink)
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    for (auto& kv : d.accounts) {
        auto& v = kv.second->sinks;
        v.erase(std::remove(v.begin(), v.end(), sink), v.end());
    }
}

std::vector<FlowEvent> TraderEngine::flowAfter(const std::string& investorId, int afterSeq) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    std::vector<FlowEvent> out;
    const AccountState* a = d.account(investorId);
    if (!a || afterSeq < 0)
        return out;
    for (const FlowEvent& e : a->flow)
        if (e.seq > afterSeq)
            out.push_back(e);
    return out;
}

int TraderEngine::lastSeq(const std::string& investorId) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    const AccountState* a = d.account(investorId);
    return a ? int(a->flow.size()) : 0;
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
        applyTradeEffects(day, tmp, s->ref, t.Price, t.Volume, 0);
        if (day.view.funds.available < -1e-6)
            return refuse("trade " + text(t.TradeID) + " costs more than the money on file");
        traded[sys] += t.Volume;
        turnover[sys] += t.Price * t.Volume * multiplierOf(s->ref);
        day.trades.push_back(e.trade);
        return true;
    }
};

} // namespace

bool TraderEngine::startsAfresh(const std::string& investorId) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    const AccountState* a = d.account(investorId);
    return a && !a->restored && !a->carried && a->flow.empty();
}

void TraderEngine::carryDay(const std::string& investorId, const std::string& from, const std::string& to,
                            const std::map<std::string, double>& closingPrices, bool closedOnFile)
{
    Core::Impl& d = D();
    Changes changes;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(investorId);
        if (!a || from >= to)
            return;
        d.rollAccountLocked(*a, from, to, closingPrices, closedOnFile);
        a->restored = false;
        a->carried = true;
        changes.emplace_back(investorId, AccountChange::Funds);
        changes.emplace_back(investorId, AccountChange::Positions);
    }
    d.dispatch({}, changes);
}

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
} // namespace

TraderEngine::RestoreResult TraderEngine::restoreFlow(const std::string& investorId, FlowRecords& events,
                                                      const std::string& asDay, const std::string& rollTo,
                                                      const std::map<std::string, double>& closingPrices,
                                                      bool closedOnFile)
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
                const MoneyFreeze whole = moneyFreeze(d, s->ref, so, so.matchPrice, so.o.VolumeTotalOriginal);
                const double share = double(rest) / so.o.VolumeTotalOriginal;
                const double cash = whole.cash * share;
                const double fee = whole.fee * share;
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
        f.fetchLimit = std::max(0.0, f.available);
        for (const SimTrade& t : day.trades)
            d.nextTrade = std::max(d.nextTrade, std::atoi(t.t.TradeID + 1) + 1);
        d.nextOrderSys = nextOrderSys;
        d.nextSession = nextSession;
        d.nextTransfer = nextTransfer;

        day.restored = true;
        *a = std::move(day);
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
        d.refreshMarketValueLocked(*a);
        if (!rollTo.empty() && !asDay.empty() && asDay < rollTo) {
            // The cancels above are the start's own, made again by every
            // start: the earlier day closes as its journal holds it.
            a->flowOnFile = int(a->flow.size());
            d.rollAccountLocked(*a, asDay, rollTo, closingPrices, closedOnFile);
            a->restored = false;
            a->carried = true;
            result.carried = true;
        }
    }
    d.dispatch({}, changes);
    return result;
}

static CheckResult insertChecked(const OrderRequest& req, SimOrder* accepted)
{
    Core::Impl& d = D();
    Changes changes;
    CheckResult result;
    if (req.kind != AccountKind::Option && businessSection(req.direction)) {
        {
            std::lock_guard<std::recursive_mutex> g(d.m);
            AccountState* a = d.account(req.investorId);
            if (!a)
                return fail(kErrUnknownUser, QStringLiteral("投资者代码不存在"));
            result = admitLocked(*a, req);
            if (result.errorId)
                return result;
            result = insertBusinessLocked(d, *a, req, accepted, changes);
        }
        d.dispatch({}, changes);
        return result;
    }
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(req.investorId);
        if (!a)
            return fail(kErrUnknownUser, QStringLiteral("投资者代码不存在"));
        const CheckResult admitted = admitLocked(*a, req);
        if (admitted.errorId)
            return admitted;
        SecState* s = d.sec(req.securityId, req.exchange);
        const bool option = req.kind == AccountKind::Option;
        if (!s || s->ref.isOption != option)
            return fail(kErrUnknownSecurity, QStringLiteral("证券代码不存在"));
        const SecurityRef& r = s->ref;
        if (!hasShareholder(*a, req))
            return fail(kErrShareholder, QStringLiteral("股东账号不存在或不属于该交易所"));
        if (!r.tradable)
            return fail(kErrNotTradable, QStringLiteral("该证券停牌，禁止交易"));
        const char dir = req.direction;
        const bool dirOk = option ? (dir == '0' || dir == '1')
                         : req.kind == AccountKind::Credit
                             ? (dir == '0' || dir == '1' || dir == 'i' || dir == 'j' || dir == 'k' || dir == 'l')
                             : (dir == '0' || dir == '1' || (dir == '6' && isRepo(r)));
        if (!dirOk)
            return fail(kErrDirection, QStringLiteral("不支持的买卖方向"));
        if (option && req.offsetFlag != '0' && req.offsetFlag != '1')
            return fail(kErrDirection, QStringLiteral("不支持的开平标志"));
        if (req.volume <= 0 || req.volume > r.maxVolume)
            return fail(kErrVolumeRange, QStringLiteral("委托数量超出允许范围"));
        if (req.priceType == '2') {
            const double limit = req.limitPrice;
            if (!(limit > 0) || limit > r.upperLimit + 1e-9 || limit < r.lowerLimit - 1e-9)
                return fail(kErrPriceLimit, QStringLiteral("委托价格超出涨跌停价格范围"));
            const double ticks = limit / r.priceTick;
            if (std::fabs(ticks - std::round(ticks)) > 1e-6)
                return fail(kErrPriceTick, QStringLiteral("委托价格不是最小价格变动单位的整数倍"));
        }

        if (req.kind == AccountKind::Credit) {
            const CheckResult creditCheck = credit::checkOrder(d, *a, req);
            if (creditCheck.errorId)
                return creditCheck;
        }
        if (option) {
            const CheckResult optionCheck = option::checkOrder(d, *a, r, req);
            if (optionCheck.errorId)
                return optionCheck;
        }

        SimOrder so = orderFromRequest(req);
        MIRUKPL::OrderBody& o = so.o;
        const double price = matchPriceOf(so, r);

        Funds& f = a->view.funds;
        if (usesHolding(so)) {
            Position* p = orderPosition(*a, so, false);
            // Options close today's opens as well; stock sells yesterday's only.
            const int avail = !p ? 0 : option ? heldVolume(*p) - p->historyFrozen : p->history - p->historyFrozen;
            if (req.volume > avail)
                return fail(kErrPosition, QStringLiteral("可用持仓不足"));
            if (!option && req.lotType == '0') {
                // A Hong Kong odd-lot sell takes all the shares below one lot at once.
                if (r.lot <= 1 || req.volume != avail % r.lot)
                    return fail(kErrVolumeUnit, QStringLiteral("碎股卖出数量须为全部不足一手的持仓"));
            } else if (!option && req.lotType == '1' && r.lot > 1 && req.volume % r.lot != 0) {
                return fail(kErrVolumeUnit, QStringLiteral("整手卖出数量不是交易单位的整数倍"));
            } else if (!option && r.lot > 1 && req.volume % r.lot != 0 && req.volume != avail) {
                return fail(kErrVolumeUnit, QStringLiteral("卖出数量不是交易单位的整数倍（零股须一次卖出）"));
            }
            so.frozenPos = req.volume;
            p->historyFrozen += req.volume;
        } else {
            if (r.lot > 1 && req.volume % r.lot != 0)
                return fail(kErrVolumeUnit, QStringLiteral("委托数量不是交易单位的整数倍"));
            const double amount = orderAmount(r, dir, price, req.volume);
            const MoneyFreeze fr = moneyFreeze(d, r, so, price, req.volume);
            if (dir == 'j') {
                if (amount > a->credit.stockQuota - credit::shortSaleAmount(*a) + 1e-6)
                    return fail(kErrPosition, QStringLiteral("融券额度不足"));
            } else if (dir == 'i') {
                if (amount + d.fee(r, dir, amount, req.volume) > a->credit.cashQuota - a->credit.financingDebt + 1e-6)
                    return fail(kErrFunds, QStringLiteral("融资额度不足"));
            } else if (fr.cash + fr.fee > f.available + 1e-6) {
                return fail(kErrFunds, QStringLiteral("可用资金不足"));
            }
            so.frozenCash = fr.cash;
            so.frozenFee = fr.fee;
            f.available -= fr.cash + fr.fee;
            f.frozen += fr.cash;
            f.frozenFee += fr.fee;
            f.fetchLimit = std::max(0.0, f.available);
        }
        const std::string sys = stampAccepted(d, o, option ? '1' : '2', option ? '2' : '1');
        o.FrozenCash = so.frozenCash;
        o.FrozenCommission = so.frozenFee;
        so.matchPrice = price;
        reportFigures(*a, so);

        keepOrderRef(*a, o);
        s->live.emplace_back(a, fileNewOrderLocked(d, *a, sys, so, accepted));
        changes.emplace_back(req.investorId, AccountChange::Orders);
        changes.emplace_back(req.investorId, AccountChange::Funds);
        // A freeze of a holding changes what the position can sell.
        if (usesHolding(so))
            changes.emplace_back(req.investorId, AccountChange::Positions);
        d.matchLocked(*s, changes);
        d.refreshMarketValueLocked(*a);
    }
    d.dispatch({}, changes);
    return result;
}

namespace {

// An order the counter refused stays with the day as an order of its own:
// a number, the request as it came, nothing traded, all of it cancelled
// before it reached the exchange, and the reason. The journal keeps it, so
// a restarted counter answers it in the day's orders as before.
void recordRefusedLocked(Core::Impl& d, AccountState& a, const OrderRequest& req, const CheckResult& why,
                         SimOrder* out)
{
    SimOrder so = orderFromRequest(req);
    MIRUKPL::OrderBody& o = so.o;
    const std::string sys = stampAccepted(d, o, kRefusedStatus, refusedSubmitStatus(so.kind));
    put(o.StatusMsg, why.errorMsg);
    o.AcceptTime[0] = 0;
    put(o.CancelTime, nowTime());
    o.VolumeCanceled = o.VolumeTotalOriginal;
    reportFigures(a, so);
    fileNewOrderLocked(d, a, sys, so, out);
}

} // namespace

bool isRefusedOrder(const MIRUKPL::OrderBody& o, AccountKind kind)
{
    return o.OrderSubmitStatus == refusedSubmitStatus(kind) && o.OrderStatus == kRefusedStatus && o.VolumeTraded == 0;
}

CheckResult TraderEngine::insertOrder(const OrderRequest& req, SimOrder* accepted)
{
    followClock();
    const CheckResult result = insertChecked(req, accepted);
    if (!result.errorId || result.errorId == kErrUnknownUser)
        return result;
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    if (AccountState* a = d.account(req.investorId))
        recordRefusedLocked(d, *a, req, result, accepted);
    return result;
}

CheckResult TraderEngine::cancelOrder(const CancelRequest& req)
{
    followClock();
    Core::Impl& d = D();
    Changes changes{{req.investorId, AccountChange::Orders}, {req.investorId, AccountChange::Funds}};
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(req.investorId);
        if (!a)
            return fail(kErrUnknownUser, QStringLiteral("投资者代码不存在"));
        SimOrder* so = nullptr;
        if (!req.orderSysId.empty()) {
            auto it = a->bySysId.find(req.orderSysId);
            if (it != a->bySysId.end())
                so = &a->orders[it->second];
        } else {
            for (SimOrder& o : a->orders)
                if (!isRefusedOrder(o) && o.o.FrontID == req.frontId && o.o.SessionID == req.sessionId &&
                    o.o.OrderRef == req.orderRef && (req.exchange == 0 || o.o.ExchangeID == req.exchange)) {
                    so = &o;
                    break;
                }
        }
        if (!so)
            return fail(kErrOrderNotFound, QStringLiteral("撤单失败：找不到该笔委托"));
        if (remaining(*so) <= 0)
            return fail(kErrOrderFinished, QStringLiteral("撤单失败：该笔委托已全部成交或已撤销"));
        // The exchange takes no cancel of a new-share subscription: it stays
        // with its numbers, and the day's one subscription of the issue is not lost.
        if (!isOptionOrder(*so) && so->o.Direction == '4')
            return fail(kErrNotCancellable, QStringLiteral("撤单失败：新股申购委托不能撤单"));
        cancelLocked(*a, *so, QStringLiteral("已撤单"));
        if (usesHolding(*so))
            changes.emplace_back(req.investorId, AccountChange::Positions);
        if (SecState* s = d.sec(text(so->o.SecurityID), so->o.ExchangeID)) {
            s->live.erase(std::remove_if(s->live.begin(), s->live.end(),
                                         [](const std::pair<AccountState*, size_t>& e) {
                                             return remaining(e.first->orders[e.second]) <= 0;
                                         }),
                          s->live.end());
        }
    }
    d.dispatch({}, changes);
    return CheckResult{};
}

namespace {
// The bank's own password when the account has one on file, else the login
// password.
bool bankPasswordMatches(const AccountState& a, const std::string& password)
{
    const QByteArray h = QCryptographicHash::hash(QByteArray::fromStdString(a.salt + password),
                                                  QCryptographicHash::Sha256).toHex();
    const std::string& want = a.bankPasswordHash.empty() ? a.passwordHash : a.bankPasswordHash;
    return !password.empty() && h.toStdString() == want;
}
} // namespace

CheckResult TraderEngine::transferFund(const TransferRequest& req, MIRUKPL::TransferFundBody* out)
{
    followClock();
    Core::Impl& d = D();
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(req.investorId);
        if (!a)
            return fail(kErrUnknownUser, QStringLiteral("投资者代码不存在"));
        if (!(req.amount > 0) || !std::isfinite(req.amount))
            return fail(kErrTransfer, QStringLiteral("转账金额必须大于0"));
        if (req.amount > kMaxMoney)
            return fail(kErrTransfer, QStringLiteral("转账金额超出允许范围"));
        const bool option = a->view.kind == AccountKind::Option;
        const char dir = req.direction;
        if (!option && (dir == 'c' || dir == 'd') && req.externalNode.empty())
            return fail(kErrTransfer, QStringLiteral("外部节点号不能为空"));
        if (!option && dir == '7' && !bankPasswordMatches(*a, req.bankPassword))
            return fail(kErrBadPassword, QStringLiteral("银行密码错误"));
        const CheckResult moved = moveFundsLocked(*a, dir, req.amount, req.debtNo);
        if (moved.errorId)
            return moved;
        MIRUKPL::FundTransferDetailBody t{};
        put(t.DepartmentID, a->view.departmentId);
        put(t.AccountID, a->view.fundAccount);
        t.CurrencyID = '1';
        t.TransferDirection = dir;
        t.Amount = req.amount;
        t.TransferStatus = '1';
        t.FundSerial = d.nextTransfer++;
        t.ApplySerial = t.FundSerial;
        put(t.SDebtNo, req.debtNo);
        t.BankID = '3';
        put(t.BankAccountID, a->bankAccount);
        if (dir == 'c' || dir == 'd') {
            put(t.ExternalNodeText, req.externalNode);
            t.ExternalNodeID = std::atoi(req.externalNode.c_str());
        }
        if (dir == '6' || dir == '7' || dir == 'c' || dir == 'd')
            put(t.ExternalSerial, "X" + std::to_string(t.FundSerial));
        put(t.OperateDate, d.tradingDay);
        put(t.OperateTime, nowTime());
        put(t.StatusMsg, toGbk(QStringLiteral("转账成功")));
        a->transfers.push_back(t);
        emitMoveLocked(d, *a, &t, nullptr);
        if (out) {
            *out = MIRUKPL::TransferFundBody{};
            std::memcpy(out->DepartmentID, t.DepartmentID, sizeof out->DepartmentID);
            std::memcpy(out->AccountID, t.AccountID, sizeof out->AccountID);
            out->CurrencyID = '1';
            out->TransferDirection = dir;
            out->Amount = req.amount;
            out->TransferStatus = '1';
            std::memcpy(out->StatusMsg, t.StatusMsg, sizeof out->StatusMsg);
            out->FundSerial = t.FundSerial;
            out->ApplySerial = t.ApplySerial;
            std::memcpy(out->OperateDate, t.OperateDate, sizeof out->OperateDate);
            std::memcpy(out->OperateTime, t.OperateTime, sizeof out->OperateTime);
            out->BankID = t.BankID;
            std::memcpy(out->BankAccountID, t.BankAccountID, sizeof out->BankAccountID);
            out->ExternalNodeID = t.ExternalNodeID;
            std::memcpy(out->ExternalNodeText, t.ExternalNodeText, sizeof out->ExternalNodeText);
        }
    }
    d.dispatch({}, {{req.investorId, AccountChange::Funds}});
    return CheckResult{};
}

CheckResult TraderEngine::bankBalance(const std::string& investorId, const std::string& bankPassword,
                                      MIRUKPL::RspInquiryBankAccountFundBody* out) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    const AccountState* a = d.account(investorId);
    if (!a)
        return fail(kErrUnknownUser, QStringLiteral("投资者代码不存在"));
    if (!bankPasswordMatches(*a, bankPassword))
        return fail(kErrBadPassword, QStringLiteral("银行密码错误"));
    *out = MIRUKPL::RspInquiryBankAccountFundBody{};
    put(out->DepartmentID, a->view.departmentId);
    put(out->AccountID, a->view.fundAccount);
    out->CurrencyID = '1';
    out->BankID = '3';
    put(out->BankAccountID, a->bankAccount);
    out->Balance = a->bankBalance;
    return CheckResult{};
}

bool TraderEngine::normalCounterFunds(const std::string& investorId, MIRUKPL::RspInquiryJZFundBody* out) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    const AccountState* a = d.account(investorId);
    if (!a)
        return false;
    *out = MIRUKPL::RspInquiryJZFundBody{};
    put(out->DepartmentID, a->view.departmentId);
    put(out->AccountID, a->view.fundAccount);
    out->CurrencyID = '1';
    out->UsefulMoney = a->normalAvailable;
    out->FetchLimit = a->normalAvailable;
    return true;
}

CheckResult TraderEngine::maxOrderVolume(const OrderRequest& req, int* maxVolume)
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    *maxVolume = 0;
    AccountState* a = d.account(req.investorId);
    SecState* s = d.sec(req.securityId, req.exchange);
    if (!a)
        return fail(kErrUnknownUser, QStringLiteral("投资者代码不存在"));
    if (!s)
        return fail(kErrUnknownSecurity, QStringLiteral("证券代码不存在"));
    if (req.direction == '1' || req.direction == 'k') {
        int avail = 0;
        if (Position* p = findPosition(*a, req.securityId, req.exchange, 'L', false, ""))
            avail = p->history - p->historyFrozen;
        // Hong Kong connect sells: whole lots, or the odd shares below one lot.
        const int lot = std::max(1, s->ref.lot);
        if (req.lotType == '1')
            avail -= avail % lot;
        else if (req.lotType == '0')
            avail %= lot;
        *maxVolume = std::max(0, avail);
        return CheckResult{};
    }
    if (req.direction == '6') {
        if (!isRepo(s->ref))
            return fail(kErrDirection, QStringLiteral("不支持的买卖方向"));
        // A reverse repo lends 100 yuan a unit, its fee taken from the interest.
        const double units = std::floor(a->view.funds.available / 100.0);
        int v = units >= s->ref.maxVolume ? s->ref.maxVolume : units > 0 ? int(units) : 0;
        if (s->ref.lot > 1)
            v -= v % s->ref.lot;
        *maxVolume = std::max(0, v);
        return CheckResult{};
    }
    const double price = req.limitPrice > 0 ? req.limitPrice : s->ref.upperLimit;
    const int mult = multiplierOf(s->ref);
    if (price <= 0)
        return CheckResult{};
    if (a->view.kind == AccountKind::Credit) {
        const int v = credit::maxVolume(d, *a, *s, req, price);
        if (v >= 0) {
            *maxVolume = v;
            return CheckResult{};
        }
    }
    // In floating point first: a large balance over a small price would not fit an int.
    const double affordable = std::floor(a->view.funds.available / (price * mult * (1 + d.fees.commissionRate)));
    int v = affordable >= s->ref.maxVolume ? s->ref.maxVolume : affordable > 0 ? int(affordable) : 0;
    if (s->ref.lot > 1)
        v -= v % s->ref.lot;
    *maxVolume = std::max(0, v);
    return CheckResult{};
}

// A copy of something an account holds, taken under the core's lock; empty
// for an unknown investor.
template <class Get>
auto copyFromAccount(const std::string& investorId, Get get) -> std::decay_t<decltype(get(std::declval<AccountState&>()))>
{
    using R = std::decay_t<decltype(get(std::declval<AccountState&>()))>;
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    AccountState* a = d.account(investorId);
    return a ? R(get(*a)) : R{};
}

// Credit queries answer for credit accounts only.
enum class Needs { AnyAccount, CreditAccount };

static AccountState* accountFor(Core::Impl& d, const std::string& investorId, Needs needs)
{
    AccountState* a = d.account(investorId);
    if (!a || (needs == Needs::CreditAccount && a->view.kind != AccountKind::Credit))
        return nullptr;
    return a;
}

// Records built under the lock from one account; an unknown account answers none.
template <class Body, class Fill>
static std::vector<Body> listFromAccount(const std::string& investorId, Needs needs, Fill fill)
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    std::vector<Body> out;
    if (AccountState* a = accountFor(d, investorId, needs))
        fill(d, *a, out);
    return out;
}

// One record built under the lock from one account; false, *out untouched, if unknown.
template <class Body, class Fill>
static bool recordFromAccount(const std::string& investorId, Needs needs, Body* out, Fill fill)
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    AccountState* a = accountFor(d, investorId, needs);
    if (!a)
        return false;
    Body b{};
    fill(d, *a, b);
    *out = b;
    return true;
}

std::vector<MIRUKPL::OrderBody> TraderEngine::orders(const std::string& investorId) const
{
    std::vector<MIRUKPL::OrderBody> out;
    for (const SimOrder& so : simOrders(investorId))
        out.push_back(so.o);
    return out;
}

std::vector<SimOrder> TraderEngine::simOrders(const std::string& investorId) const
{
    return copyFromAccount(investorId, [](AccountState& a) -> const std::vector<SimOrder>& { return a.orders; });
}

std::vector<SimTrade> TraderEngine::trades(const std::string& investorId) const
{
    return copyFromAccount(investorId, [](AccountState& a) -> const std::vector<SimTrade>& { return a.trades; });
}

std::vector<MIRUKPL::TradeBody> TraderEngine::tradeBodies(const std::string& investorId) const
{
    std::vector<MIRUKPL::TradeBody> out;
    for (const SimTrade& t : trades(investorId))
        out.push_back(t.t);
    return out;
}

// Who and what a position record is about (stock and option records alike).
template <class Body>
static void fillPositionKey(Body& b, const std::string& investorId, const Position& p)
{
    put(b.InvestorID, investorId);
    b.ExchangeID = p.exchange;
    put(b.ShareholderID, p.shareholderId);
    put(b.SecurityID, p.securityId);
}

// Yesterday's holding, which the day's trades do not change.
static int yesterdayPosition(const Position& p)
{
    return p.history + p.todaySold;
}

std::vector<MIRUKPL::PositionBody> TraderEngine::positions(const std::string& investorId) const
{
    return listFromAccount<MIRUKPL::PositionBody>(investorId, Needs::AnyAccount,
                                   [&](Core::Impl& d, AccountState& a, auto& out) {
        for (const Position& p : a.view.positions) {
            MIRUKPL::PositionBody b{};
            fillPositionKey(b, investorId, p);
            const SecState* s = d.sec(p.securityId, p.exchange);
            b.MarketID = s ? s->ref.marketId : p.exchange;
            put(b.AccountID, a.view.fundAccount);
            put(b.TradingDay, d.tradingDay);
            if (s)
                put(b.SecurityName, toGbk(QString::fromStdString(s->ref.name)));
            b.PrePosition = yesterdayPosition(p);
            b.TodayCommission = p.commission;
            b.HistoryPos = p.history;
            b.HistoryPosFrozen = p.historyFrozen;
            b.TodayBSPos = p.todayBought;
            b.AvailablePosition = p.history - p.historyFrozen;
            b.CurrentPosition = p.history + p.todayBought;
            b.TotalPosCost = p.cost;
            b.HistoryPosPrice = b.CurrentPosition > 0 ? p.cost / b.CurrentPosition : 0;
            b.OpenPosCost = p.openCost;
            b.LastPrice = s ? s->q.lastPrice : 0;
            b.MarketValue = b.LastPrice * b.CurrentPosition;
            b.FloatProfit = b.MarketValue - p.cost;
            b.TodayOpenVolume = p.todayBought;
            b.PreCostPrice = p.history + p.todaySold > 0 && b.CurrentPosition > 0 ? b.HistoryPosPrice : 0;
            const DebtSums debts = sumOpenDebts(a, [&](const MIRUKPL::CreditDebtBody& debt) {
                return debt.ExchangeID == p.exchange && text(debt.SecurityID) == p.securityId;
            });
            b.CreditBuyPos = debts.volume[0];
            b.CreditBuyAmount = debts.amount[0];
            b.CreditBuyInterestFee = debts.interestFee[0];
            b.CreditSellPos = debts.volume[1];
            b.CreditSellAmount = debts.amount[1];
            b.CreditSellInterestFee = debts.interestFee[1];
            out.push_back(b);
        }
    });
}

std::vector<MIRUKPL::SPPositionBody> TraderEngine::optionPositions(const std::string& investorId) const
{
    return listFromAccount<MIRUKPL::SPPositionBody>(investorId, Needs::AnyAccount,
                                   [&](Core::Impl& d, AccountState& a, auto& out) {
        const std::map<std::string, double> opened = option::openAmounts(d, a);
        for (const Position& p : a.view.positions) {
            const SecState* s = d.sec(p.securityId, p.exchange);
            if (!s || !s->ref.isOption)
                continue;
            MIRUKPL::SPPositionBody b{};
            fillPositionKey(b, investorId, p);
            const auto amount = opened.find(option::positionKey(p.securityId, p.exchange, p.side, p.covered));
            option::fillPosition(p, *s, amount == opened.end() ? 0.0 : amount->second, b);
            b.PrePosition = yesterdayPosition(p);
            out.push_back(b);
        }
    });
}

std::vector<MIRUKPL::SPLockPositionBody> TraderEngine::lockPositions(const std::string& investorId) const
{
    return listFromAccount<MIRUKPL::SPLockPositionBody>(
        investorId, Needs::AnyAccount,
        [](Core::Impl& d, AccountState& a, auto& out) { out = option::lockPositions(d, a); });
}

std::vector<MIRUKPL::RspInquiryStockPositionBody> TraderEngine::coverPositions(const std::string& investorId) const
{
    return listFromAccount<MIRUKPL::RspInquiryStockPositionBody>(
        investorId, Needs::AnyAccount,
        [](Core::Impl& d, AccountState& a, auto& out) { out = option::stockPositions(d, a); });
}

std::vector<MIRUKPL::ShareholderAccountBody> TraderEngine::shareholders(const std::string& investorId) const
{
    return listFromAccount<MIRUKPL::ShareholderAccountBody>(investorId, Needs::AnyAccount,
                                   [&](Core::Impl& d, AccountState& a, auto& out) {
        for (const Shareholder& sh : a.view.shareholders) {
            MIRUKPL::ShareholderAccountBody b{};
            put(b.InvestorID, investorId);
            b.ExchangeID = sh.exchange;
            put(b.ShareholderID, sh.shareholderId);
            b.MarketID = sh.marketId;
            b.ShareholderIDType = '0';
            b.IsMain = sh.isMain ? 1 : 0;
            out.push_back(b);
        }
    });
}

// The money fields the stock and option account records share.
template <class Body>
static void fillFunds(Core::Impl& d, AccountState& a, const std::string& investorId, Body& b)
{
    d.refreshMarketValueLocked(a);
    const Funds& f = a.view.funds;
    put(b.DepartmentID, a.view.departmentId);
    put(b.AccountID, a.view.fundAccount);
    b.CurrencyID = '1';
    put(b.InvestorID, investorId);
    b.BankID = '3';
    b.PreDeposit = f.preDeposit;
    b.UsefulMoney = f.available;
    b.FetchLimit = f.fetchLimit;
    b.Deposit = f.deposit;
    b.Withdraw = f.withdraw;
    b.FrozenCash = f.frozen;
    b.FrozenCommission = f.frozenFee;
    b.Commission = f.commission;
    b.MarketValue = f.marketValue;
    b.TotalAsset = f.available + f.frozen + f.frozenFee + f.margin + f.marketValue + a.credit.shortProceeds;
}

bool TraderEngine::tradingAccount(const std::string& investorId, MIRUKPL::TradingAccountBody* out) const
{
    return recordFromAccount(investorId, Needs::AnyAccount, out, [&](Core::Impl& d, AccountState& a, auto& b) {
        fillFunds(d, a, investorId, b);
        put(b.BankAccountID, a.bankAccount);
        b.CreditSellAmount = a.credit.shortProceeds;
        b.AccountType = a.view.kind == AccountKind::Credit ? '1' : '0';
    });
}

bool TraderEngine::tradingAccount(const std::string& investorId, MIRUKPL::CreditTradingAccountBody* out) const
{
    return recordFromAccount(investorId, Needs::AnyAccount, out, [&](Core::Impl& d, AccountState& a, auto& b) {
        fillFunds(d, a, investorId, b);
        b.AccountType = a.view.kind == AccountKind::Credit ? '1' : '0';
        // Short sales bring money that stays held until the debts are repaid;
        // no premiums are paid or received on a credit account.
        double today = 0;
        for (const SimTrade& t : a.trades)
            if (t.t.Direction == 'j')
                today += t.t.Price * t.t.Volume - t.t.Commission;
        b.CreditSellAmount = a.credit.shortProceeds;
        b.CreditSellOccupyAmount = a.credit.shortProceeds;
        b.CreditSellTodayOccupyAmount = std::min(today, a.credit.shortProceeds);
    });
}

bool TraderEngine::optionTradingAccount(const std::string& investorId,
                                        MIRUKPL::SPTradingAccountBody* out) const
{
    MIRUKPL::SPTradingAccountBody b{};
    if (!recordFromAccount(investorId, Needs::AnyAccount, &b, [&](Core::Impl& d, AccountState& a, auto& r) {
            fillFunds(d, a, investorId, r);
            option::addPremiums(d, a, r);
            // The positions' margins, kept with every fill: one state with the rest.
            r.CurrMargin = a.view.funds.margin;
        }))
        return false;
    option::setRisk(b);
    b.RealTimeUsefulMoney = b.UsefulMoney;
    *out = b;
    return true;
}

namespace {
void fillSecurity(const SecState& s, MIRUKPL::SecurityBody& b)
{
    const SecurityRef& r = s.ref;
    b = MIRUKPL::SecurityBody{};
    put(b.SecurityClass, r.exchange == '1' ? "SSE" : r.exchange == '2' ? "SZSE" : r.exchange == '4' ? "BSE" : "HKEX");
    b.ExchangeID = r.exchange;
    put(b.SecurityID, r.securityId);
    const std::string gbk = toGbk(QString::fromStdString(r.name));
    put(b.SecurityName, gbk);
    put(b.ShortSecurityName, gbk);
    put(b.UnderlyingSecurityID, r.underlying);
    b.MarketID = r.marketId;
    b.ProductID = r.productId;
    b.SecurityType = r.securityType;
    b.OrderUnit = r.orderUnit;
    b.BuyVolumeUnit = r.lot;
    b.MaxLimitOrderBuyVolume = r.maxVolume;
    b.MinLimitOrderBuyVolume = r.lot;
    b.MinMarketOrderBuyVolume = r.lot;
    b.MaxMarketOrderBuyVolume = r.maxVolume;
    b.MinFixPriceOrderBuyVolume = r.lot;
    b.SellVolumeUnit = r.lot;
    b.MaxLimitOrderSellVolume = r.maxVolume;
    b.MinLimitOrderSellVolume = 1;
    b.MinMarketOrderSellVolume = 1;
    b.MaxMarketOrderSellVolume = r.maxVolume;
    b.MinFixPriceOrderSellVolume = 1;
    b.FixPriceVolumeUnit = r.lot;
    b.MaxFixPriceOrderBuyVolume = r.maxVolume;
    b.MinFixPriceOrderLotVolume = r.lot;
    b.MinFixPriceOrderVolume = 1;
    b.MaxFixPriceOrderVolume = r.maxVolume;
    b.FixPriceOrderFlag = 1;
    b.PriceTick = r.priceTick;
    b.ParValue = 1.0;
    b.SecurityStatus = r.status;
    b.UpperLimitPrice = r.upperLimit;
    b.LowerLimitPrice = r.lowerLimit;
    b.PriceLimitType = r.priceLimited ? 1 : 0;
    b.PreClosePrice = r.preClose;
}
} // namespace

std::vector<MIRUKPL::SecurityBody> TraderEngine::securities(char exchange, const std::string& securityId) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    std::vector<MIRUKPL::SecurityBody> out;
    for (const auto& kv : d.secs) {
        const SecState& s = kv.second;
        if (s.ref.isOption)
            continue;
        if (exchange && exchange != '0' && s.ref.exchange != exchange)
            continue;
        if (!securityId.empty() && s.ref.securityId != securityId)
            continue;
        out.emplace_back();
        fillSecurity(s, out.back());
    }
    return out;
}

std::vector<MIRUKPL::SPSecurityBody> TraderEngine::optionContracts(char exchange) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    std::vector<MIRUKPL::SPSecurityBody> out;
    for (const auto& kv : d.secs) {
        const SecurityRef& r = kv.second.ref;
        if (!r.isOption || (exchange && exchange != '0' && r.exchange != exchange))
            continue;
        MIRUKPL::SPSecurityBody b{};
        option::fillContract(r, b);
        out.push_back(b);
    }
    return out;
}

std::vector<MIRUKPL::FundTransferDetailBody> TraderEngine::transfers(const std::string& investorId) const
{
    return copyFromAccount(investorId, [](AccountState& a) -> const auto& { return a.transfers; });
}

std::vector<MIRUKPL::IPONumberResultBody> TraderEngine::ipoNumbers(const std::string& investorId) const
{
    return copyFromAccount(investorId, [](AccountState& a) -> const auto& { return a.ipoNumbers; });
}

std::vector<MIRUKPL::IPOMatchNumberResultBody> TraderEngine::ipoMatches(const std::string& investorId) const
{
    return copyFromAccount(investorId, [](AccountState& a) -> const auto& { return a.ipoMatches; });
}

namespace {
// Fee records under this security id are the default rates of their group.
constexpr const char* kDefaultFeeId = "00000000";

// The (exchange, product, security type) groups of the securities on file.
std::vector<std::array<char, 3>> feeGroups(const Core::Impl& d)
{
    std::vector<std::array<char, 3>> out;
    for (const auto& kv : d.secs) {
        const SecurityRef& r = kv.second.ref;
        const std::array<char, 3> g{r.exchange, r.productId, r.securityType};
        if (std::find(out.begin(), out.end(), g) == out.end())
            out.push_back(g);
    }
    return out;
}
} // namespace

std::vector<MIRUKPL::TradingFeeBody> TraderEngine::tradingFees() const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    std::vector<MIRUKPL::TradingFeeBody> out;
    for (const auto& grp : feeGroups(d)) {
        for (char dir : {'0', '1'}) {
            MIRUKPL::TradingFeeBody b{};
            put(b.SecurityID, kDefaultFeeId);
            b.ExchangeID = grp[0];
            b.ProductID = grp[1];
            b.SecurityType = grp[2];
            b.Direction = dir;
            b.BizClass = '0';
            const bool stock = grp[1] == '1' || grp[1] == '7' || grp[1] == 'i' || grp[1] == 'j';
            b.StampTaxRatioByAmt = stock && dir == '1' ? d.fees.stampTaxRate : 0;
            b.TransferRatioByAmt = stock && grp[0] == '1' ? d.fees.transferRate : 0;
            b.HandlingRatioByAmt = 0.0000341;
            b.RegulatoryRatioByAmt = 0.00002;
            out.push_back(b);
        }
    }
    return out;
}

std::vector<MIRUKPL::InvestorTradingFeeBody> TraderEngine::investorFees(const std::string& investorId) const
{
    return listFromAccount<MIRUKPL::InvestorTradingFeeBody>(investorId, Needs::AnyAccount,
                                   [&](Core::Impl& d, AccountState& a, auto& out) {
        for (const auto& grp : feeGroups(d)) {
            for (char dir : {'0', '1'}) {
                MIRUKPL::InvestorTradingFeeBody b{};
                put(b.InvestorID, investorId);
                put(b.SecurityID, kDefaultFeeId);
                b.ExchangeID = grp[0];
                b.ProductID = grp[1];
                b.SecurityType = grp[2];
                b.BizClass = '0';
                b.Direction = dir;
                if (grp[1] == 'd' && (grp[2] >= '1' && grp[2] <= '8')) {
                    b.FeeByVolume = d.fees.optionFeePerContract;   // options: per contract
                } else {
                    b.RatioByAmt = a.commissionRate;
                    b.FeeMin = d.fees.commissionMin;
                }
                out.push_back(b);
            }
        }
    });
}

bool TraderEngine::investor(const std::string& investorId, MIRUKPL::InvestorBody* out) const
{
    return recordFromAccount(investorId, Needs::AnyAccount, out, [&](Core::Impl& d, AccountState& a, auto& b) {
        put(b.InvestorID, investorId);
        put(b.InvestorName, toGbk(QString::fromStdString(a.view.investorName)));
        put(b.DepartmentID, a.view.departmentId);
        b.RiskLevel = '3';
    });
}

bool TraderEngine::creditInfo(const std::string& investorId, MIRUKPL::InvestorCreditInfoBody* out) const
{
    return recordFromAccount(investorId, Needs::CreditAccount, out, [&](Core::Impl& d, AccountState& a, auto& b) {
        put(b.InvestorID, investorId);
        put(b.CreditRating, "A");
        put(b.FundNormalPositionID, "P" + investorId);
        put(b.StockNormalPositionID, "P" + investorId);
        if (credit::anySpecialPositionQuota(d))
            put(b.StockSpecialPositionID, "S" + investorId);
        b.CashQuota = a.credit.cashQuota;
        b.StockQuota = a.credit.stockQuota;
        const DebtSums debts = sumOpenDebts(a, [](const MIRUKPL::CreditDebtBody&) { return true; });
        b.CreditBuyAmount = debts.amount[0];
        b.CreditBuyInterestFee = debts.interestFee[0];
        b.CreditSellAmount = debts.amount[1];
        b.CreditSellInterestFee = debts.interestFee[1];
        b.MaintenanceRatioWarn = 1.4;
        b.MaintenanceRatioCall = 1.3;
        b.MaintenanceRatioClose = 1.1;
        b.PlanType = '0';
        b.RiskLevel = '0';
        put(b.ContractNo, "HT" + investorId);
    });
}

bool TraderEngine::realTimeCreditInfo(const std::string& investorId,
                                      MIRUKPL::InvestorRealTimeCreditInfoBody* out) const
{
    return recordFromAccount(investorId, Needs::CreditAccount, out, [&](Core::Impl& d, AccountState& a, auto& b) {
        d.refreshMarketValueLocked(a);
        const Funds& f = a.view.funds;
        // Short debts owe shares: valued at the latest price, as the
        // holdings are, so a share returned changes no net worth.
        const credit::Figures c = credit::figures(d, a);
        put(b.InvestorID, investorId);
        b.TotalAsset = c.totalAsset();
        b.FinancingDebt = c.financingDebt;
        b.ShortSellingDebt = c.shortDebt;
        b.InterestFee = c.interestFee;
        b.TotalDebt = c.totalDebt();
        b.NetAsset = c.netAsset();
        b.SecurityMarketValue = c.securities;
        b.MaintenanceRatio = c.maintenanceRatio();
        b.PredictMaintenanceRatio = b.MaintenanceRatio;
        b.CollateralValue = c.collateral;
        b.CreditBuyMargin = c.financingMargin;
        b.CreditSellMargin = c.shortMargin;
        b.CreditBuyProfit = c.financingProfit;
        b.ConvertedCreditBuyProfit = c.financingProfitCounted;
        b.CreditSellProfit = c.shortProfit;
        b.ConvertedCreditSellProfit = c.shortProfitCounted;
        b.MarginAvailable = c.marginAvailable();
        b.PreDeposit = f.preDeposit;
        b.UsefulMoney = f.available;
        b.Deposit = f.deposit;
        b.Withdraw = f.withdraw;
        b.CreditSellMoney = a.credit.shortProceeds;
        b.TotalCirculateAsset = b.TotalAsset;
        b.RemainCirculateAsset = std::max(0.0, b.MarginAvailable);
        put(b.UpdateTime, nowTime());
    });
}

bool TraderEngine::creditInterestRate(const std::string& investorId,
                                      MIRUKPL::InvestorCreditInterestRateBody* out) const
{
    return recordFromAccount(investorId, Needs::CreditAccount, out, [&](Core::Impl& d, AccountState& a, auto& b) {
        put(b.InvestorID, investorId);
        b.CashInterestRate = a.credit.cashRate;
        b.StockInterestRate = a.credit.stockRate;
        b.SpecialCashInterestRate = a.credit.cashRate - 0.005;
        b.SpecialStockInterestRate = a.credit.stockRate - 0.005;
        b.CashPenaltyRate = 0.0005;
        b.StockPenaltyRate = 0.0005;
        b.PlanType = '0';
    });
}

std::vector<MIRUKPL::CreditDebtBody> TraderEngine::creditDebts(const std::string& investorId) const
{
    std::vector<MIRUKPL::CreditDebtBody> out =
        copyFromAccount(investorId, [](AccountState& a) -> const auto& { return a.credit.debts; });
    // What is still owed follows from the repayments; worked out once per answer.
    for (MIRUKPL::CreditDebtBody& b : out) {
        b.UnpaidVolume = std::max(0, b.DebtVolume - b.RepaidVolume);
        b.UnpaidAmount = std::max(0.0, b.DebtAmount - b.RepaidAmount);
        b.UnpaidInterestFee = b.DebtStatus == '1' ? 0 : b.Interest + b.Fee;
    }
    return out;
}

std::vector<MIRUKPL::CreditFundQuotaBody> TraderEngine::creditFundQuotas(const std::string& investorId) const
{
    return listFromAccount<MIRUKPL::CreditFundQuotaBody>(investorId, Needs::CreditAccount,
                                   [&](Core::Impl& d, AccountState& a, auto& out) {
        MIRUKPL::CreditFundQuotaBody b{};
        put(b.QuotaID, "F" + investorId);
        put(b.InvestorID, investorId);
        b.CreditPositionType = '0';
        b.TotalQuota = a.credit.cashQuota;
        b.UsedQuota = a.credit.financingDebt;
        b.AvailableQuota = std::max(0.0, a.credit.cashQuota - a.credit.financingDebt);
        out.push_back(b);
    });
}

std::vector<MIRUKPL::CreditPositionQuotaBody> TraderEngine::creditPositionQuotas(const std::string& investorId) const
{
    return listFromAccount<MIRUKPL::CreditPositionQuotaBody>(investorId, Needs::CreditAccount,
                                   [&](Core::Impl& d, AccountState& a, auto& out) {
        for (const QJsonValue& v : d.root.value("credit").toObject().value("eligible").toArray()) {
            const QJsonObject o = v.toObject();
            if (!o.value("shortSelling").toBool())
                continue;
            MIRUKPL::CreditPositionQuotaBody b{};
            put(b.InvestorID, investorId);
            b.ExchangeID = o.value("ex").toString("1").at(0).toLatin1();
            put(b.SecurityID, o.value("id").toString().toStdString());
            put(b.EndDate, creditDueDate(d.tradingDay));
            // The normal quota always, the special one where the data sets one aside.
            for (const char type : {'0', '1'}) {
                const credit::QuotaUse use = credit::quotaUse(d, a, text(b.SecurityID), b.ExchangeID, type);
                if (type == '1' && use.total <= 0)
                    continue;
                put(b.PositionID, (type == '1' ? "S" : "P") + investorId);
                b.CreditPositionType = type;
                b.TotalQuota = use.total;
                b.UsedQuota = use.lent;
                b.FrozenQuota = use.frozen;
                b.AvailableQuota = std::max(0, use.available());
                out.push_back(b);
            }
        }
    });
}

std::vector<MIRUKPL::BrokerCreditSecurityBody> TraderEngine::brokerCreditSecurities() const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    std::vector<MIRUKPL::BrokerCreditSecurityBody> out;
    for (const QJsonValue& v : d.root.value("credit").toObject().value("eligible").toArray()) {
        const QJsonObject o = v.toObject();
        MIRUKPL::BrokerCreditSecurityBody b{};
        b.ExchangeID = o.value("ex").toString("1").at(0).toLatin1();
        put(b.SecurityID, o.value("id").toString().toStdString());
        b.IsFinancing = o.value("financing").toBool() ? 1 : 0;
        b.IsShortSelling = o.value("shortSelling").toBool() ? 1 : 0;
        b.IsCollateral = 1;
        b.MaxExtendTimes = o.value("maxExtend").toInt(0);
        b.CollateralRatio = o.value("collateralRatio").toDouble(0.7);
        b.FinancingMarginRatio = o.value("financingRatio").toDouble(1.0);
        b.ShortSellingMarginRatio = o.value("shortRatio").toDouble(1.0);
        out.push_back(b);
    }
    return out;
}

CheckResult TraderEngine::creditTransfer(const std::string& investorId, const std::string& securityId,
                                         char exchange, const std::string& shareholderId, char direction,
                                         int volume, int frontId, int sessionId, int orderRef,
                                         MIRUKPL::CreditTransferBody* out, const std::string& debtNo)
{
    followClock();
    Core::Impl& d = D();
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(investorId);
        if (!a || a->view.kind != AccountKind::Credit)
            return fail(kErrUnknownUser, QStringLiteral("非信用账户，不能划转担保品"));
        const CheckResult moved = moveCollateralLocked(d, *a, securityId, exchange, shareholderId, direction,
                                                       volume, debtNo, &volume);
        if (moved.errorId)
            return moved;
        MIRUKPL::CreditTransferBody b{};
        put(b.InvestorID, investorId);
        b.ExchangeID = exchange;
        put(b.ShareholderID, shareholderId);
        put(b.SecurityID, securityId);
        b.TransferDirection = direction;
        b.Volume = volume;
        char sys[21];
        std::snprintf(sys, sizeof sys, "C%09d", d.nextTransfer++);
        put(b.OrderSysID, sys);
        b.FrontID = frontId;
        b.SessionID = sessionId;
        b.OrderRef = orderRef;
        b.TransferStatus = '3';
        b.SubmitStatus = '1';
        put(b.AccountID, investorId);
        put(b.StatusMsg, toGbk(QStringLiteral("交易所已接收")));
        put(b.OperateDate, d.tradingDay);
        put(b.OperateTime, nowTime());
        if (direction == 'm')
            put(b.SDebtNo, debtNo);
        a->credit.transfers.push_back(b);
        emitMoveLocked(d, *a, nullptr, &b);
        if (out)
            *out = b;
    }
    d.dispatch({}, {{investorId, AccountChange::Positions}, {investorId, AccountChange::Funds}});
    return CheckResult{};
}

std::vector<MIRUKPL::CreditTransferBody> TraderEngine::creditTransfers(const std::string& investorId) const
{
    return copyFromAccount(investorId, [](AccountState& a) -> const auto& { return a.credit.transfers; });
}

std::vector<MIRUKPL::RspInquiryStockPositionBody> TraderEngine::ordinaryPositions(const std::string& investorId) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    std::vector<MIRUKPL::RspInquiryStockPositionBody> out;
    AccountState* a = d.account(investorId);
    if (!a || a->view.kind != AccountKind::Credit)
        return out;
    for (const auto& [key, holding] : a->credit.ordinary) {
        const size_t cut = key.rfind('_');
        if (cut == std::string::npos || cut + 1 >= key.size())
            continue;
        MIRUKPL::RspInquiryStockPositionBody b{};
        put(b.InvestorID, investorId);
        put(b.SecurityID, key.substr(0, cut));
        b.ExchangeID = key[cut + 1];
        for (const Shareholder& sh : a->view.shareholders)
            if (sh.exchange == b.ExchangeID) {
                put(b.ShareholderID, sh.shareholderId);
                b.MarketID = sh.marketId;
                break;
            }
        b.HistoryPos = b.AvailablePosition = b.CurrentPosition = holding.volume;
        b.PositionCost = holding.cost;
        out.push_back(b);
    }
    return out;
}

CheckResult TraderEngine::updatePassword(const std::string& userId, const std::string& oldPassword,
                                         const std::string& newPassword)
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    auto it = d.userToInvestor.find(userId);
    AccountState* a = it == d.userToInvestor.end() ? nullptr : d.account(it->second);
    if (!a)
        return fail(kErrUnknownUser, QStringLiteral("用户不存在或密码错误"));
    const LoginCheck c = Core::instance().checkLogin(userId, oldPassword, a->view.kind);
    if (c.errorId)
        return fail(kErrBadPassword, QStringLiteral("原密码错误"));
    if (newPassword.size() < 6)
        return fail(kErrBadPassword, QStringLiteral("新密码长度不能少于6位"));
    a->passwordHash = QCryptographicHash::hash(QByteArray::fromStdString(a->salt + newPassword),
                                               QCryptographicHash::Sha256).toHex().toStdString();
    return CheckResult{};
}

int TraderEngine::nextSessionId()
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    return d.nextSession++;
}

int TraderEngine::frontIdOf(const std::string& address) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    for (size_t i = 0; i < d.fronts.size(); ++i)
        if (d.fronts[i].address == address)
            return int(i) + 1;
    return 0;
}

} // namespace kplsim
