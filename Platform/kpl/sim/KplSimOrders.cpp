// The order checks: what the counter takes of an order request, what it
// refuses (a refused order stays with the day as an order of its own), the
// business orders that do not trade against the quote (subscriptions,
// creations and redemptions, fund business), cancels, the largest volume an
// account can order, and the code tables of directions and price types.

#include "KplSimTraderImpl.h"

#include "KplSimCredit.h"
#include "KplSimOption.h"
#include "KplSimText.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace kplsim {

namespace {

bool isRepo(const SecurityRef& r)
{
    return r.productId == '6' || r.productId == 'c';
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

} // namespace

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

void keepOrderRef(AccountState& a, const MIRUKPL::OrderBody& o)
{
    if (o.OrderRef != 0)
        a.orderRefs.insert(refKey(o));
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
            // Live margin orders hold the quota they will use.
            if (dir == 'j') {
                if (amount > a->credit.stockQuota - credit::shortSaleAmount(*a) - credit::untradedDebt(d, *a, 'j') + 1e-6)
                    return fail(kErrPosition, QStringLiteral("融券额度不足"));
            } else if (dir == 'i') {
                if (amount + d.fee(r, dir, amount, req.volume)
                    > a->credit.cashQuota - a->credit.financingDebt - credit::untradedDebt(d, *a, 'i') + 1e-6)
                    return fail(kErrFunds, QStringLiteral("融资额度不足"));
            } else if (fr.cash + fr.fee > f.available + 1e-6) {
                return fail(kErrFunds, QStringLiteral("可用资金不足"));
            }
            so.frozenCash = fr.cash;
            so.frozenFee = fr.fee;
            f.available -= fr.cash + fr.fee;
            f.frozen += fr.cash;
            f.frozenFee += fr.fee;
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

} // namespace kplsim
