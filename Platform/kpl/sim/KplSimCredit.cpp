#include "KplSimCredit.h"

#include "KplSimText.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <map>

namespace kplsim {
namespace credit {

namespace {

bool isOpen(const MIRUKPL::CreditDebtBody& b, char type)
{
    return b.DebtType == type && b.DebtStatus == '0';
}

bool isSecurity(const MIRUKPL::CreditDebtBody& b, const std::string& id, char ex)
{
    return b.ExchangeID == ex && text(b.SecurityID) == id;
}

double unpaidFinancing(const AccountState& a)
{
    double sum = 0;
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts)
        if (isOpen(b, '0'))
            sum += b.DebtAmount - b.RepaidAmount;
    return sum;
}

int unpaidShares(const AccountState& a, const std::string& id, char ex)
{
    int sum = 0;
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts)
        if (isOpen(b, '1') && isSecurity(b, id, ex))
            sum += b.DebtVolume - b.RepaidVolume;
    return sum;
}

const MIRUKPL::CreditDebtBody* findDebt(const AccountState& a, const std::string& debtNo)
{
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts)
        if (text(b.DebtNo) == debtNo)
            return &b;
    return nullptr;
}

// Whether an open debt owes nothing more: a financing debt its amount, a
// short debt its shares, and either its interest and fees.
bool owesNothing(const MIRUKPL::CreditDebtBody& b)
{
    if (b.DebtStatus != '0' || b.UnpaidInterestFee > 1e-6)
        return false;
    return b.DebtType == '0' ? b.RepaidAmount + 1e-6 >= b.DebtAmount : b.RepaidVolume >= b.DebtVolume;
}

// Settled: the shares a financing debt financed are the client's collateral.
void settle(MIRUKPL::CreditDebtBody& b)
{
    b.DebtStatus = '1';
    b.RepaidVolume = b.DebtVolume;
    b.UnpaidInterestFee = 0;
}

// Visits the named debt first, then every other in the order they opened.
template <class Visit>
void namedFirst(AccountState& a, const std::string& debtNo, Visit visit)
{
    std::vector<MIRUKPL::CreditDebtBody>& debts = a.credit.debts;
    if (!debtNo.empty())
        for (MIRUKPL::CreditDebtBody& b : debts)
            if (text(b.DebtNo) == debtNo)
                visit(b);
    for (MIRUKPL::CreditDebtBody& b : debts)
        if (debtNo.empty() || text(b.DebtNo) != debtNo)
            visit(b);
}

// The shares a financing debt still finances: what it bought, less those
// sold to repay it. Money repaid leaves them financed until the debt is
// settled; then they are collateral.
int financedShares(const MIRUKPL::CreditDebtBody& b)
{
    return isOpen(b, '0') ? std::max(0, b.DebtVolume - b.RepaidVolume) : 0;
}

int heldOf(const AccountState& a, const std::string& id, char ex)
{
    int volume = 0;
    for (const Position& p : a.view.positions)
        if (p.side == 'L' && p.securityId == id && p.exchange == ex)
            volume += heldVolume(p);
    return volume;
}

int lotDown(const SecurityRef& r, double volume)
{
    if (!(volume > 0))
        return 0;
    int v = volume >= r.maxVolume ? r.maxVolume : int(volume);
    if (r.lot > 1)
        v -= v % r.lot;
    return std::max(0, v);
}

} // namespace

namespace {

Eligibility eligibilityOf(const QJsonObject& o)
{
    Eligibility e;
    e.financing = o.value("financing").toBool();
    e.shortSelling = o.value("shortSelling").toBool();
    e.positionQuota = e.shortSelling ? o.value("positionQuota").toInt(100000) : 0;
    e.specialPositionQuota = e.shortSelling ? std::max(0, o.value("specialPositionQuota").toInt(0)) : 0;
    e.collateralRatio = o.value("collateralRatio").toDouble(e.collateralRatio);
    e.financingRatio = o.value("financingRatio").toDouble(e.financingRatio);
    e.shortRatio = o.value("shortRatio").toDouble(e.shortRatio);
    return e;
}

// The broker's list of margin securities by "id_ex".
std::map<std::string, Eligibility> eligibleList(const Core::Impl& d)
{
    std::map<std::string, Eligibility> out;
    for (const QJsonValue& v : d.root.value("credit").toObject().value("eligible").toArray()) {
        const QJsonObject o = v.toObject();
        const char ex = o.value("ex").toString("1").at(0).toLatin1();
        out.emplace(secKey(o.value("id").toString().toStdString(), ex), eligibilityOf(o));   // the first row holds
    }
    return out;
}

Eligibility eligibilityIn(const std::map<std::string, Eligibility>& list, const std::string& id, char ex)
{
    const auto it = list.find(secKey(id, ex));
    return it == list.end() ? Eligibility{} : it->second;
}

// A security's latest price; without one on file, the fallback (the price
// a debt opened at).
double latestPrice(const Core::Impl& d, const std::string& id, char ex, double fallback)
{
    const auto it = d.secs.find(secKey(id, ex));
    return it != d.secs.end() && it->second.q.lastPrice > 0 ? it->second.q.lastPrice : fallback;
}

// The largest volume, in whole lots and at most upTo, that fits; fits
// holds for every volume below one it holds for.
template <class Fits>
int largestFitting(const SecurityRef& r, double upTo, Fits fits)
{
    const int unit = std::max(1, r.lot);
    int lo = 0, hi = lotDown(r, upTo) / unit;   // in lots
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid * unit))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo * unit;
}

// The price a margin order's margin is reckoned at: its limit, for a market
// order the upper price limit, the most it trades at today.
double marginPrice(const SecurityRef& r, char priceType, double limitPrice)
{
    return priceType == '2' ? limitPrice : r.upperLimit;
}

// What a margin buy or a short sale of volume at price would owe (the buy's
// amount and fee; the value of the shares sold) and the margin that takes.
struct OrderMargin {
    double debt = 0;
    double margin = 0;
};
OrderMargin orderMargin(const Core::Impl& d, const SecurityRef& r, const Eligibility& e, char direction,
                        double price, int volume)
{
    const double amount = fenHalfUp(price * volume);
    if (direction == 'i') {
        const double owed = amount + d.fee(r, direction, amount, volume);
        return {owed, owed * e.financingRatio};
    }
    return {amount, amount * e.shortRatio};
}

// Each live margin buy ('i') and short sale ('j') with what is left of it,
// at the price its margin is reckoned at.
template <class F>
void forEachLiveMarginOrder(const Core::Impl& d, const AccountState& a, F f)
{
    for (const SimOrder& so : a.orders) {
        const char dir = so.o.Direction;
        const int rest = so.o.VolumeTotalOriginal - so.o.VolumeTraded - so.o.VolumeCanceled;
        if ((dir != 'i' && dir != 'j') || rest <= 0)
            continue;
        const auto s = d.secs.find(secKey(text(so.o.SecurityID), so.o.ExchangeID));
        if (s != d.secs.end())
            f(dir, s->second.ref, marginPrice(s->second.ref, so.o.OrderPriceType, so.o.LimitPrice), rest);
    }
}

} // namespace

Eligibility eligibility(const Core::Impl& d, const std::string& securityId, char exchange)
{
    for (const QJsonValue& v : d.root.value("credit").toObject().value("eligible").toArray()) {
        const QJsonObject o = v.toObject();
        if (o.value("id").toString().toStdString() == securityId
            && o.value("ex").toString("1").at(0).toLatin1() == exchange)
            return eligibilityOf(o);
    }
    return Eligibility{};
}

bool anySpecialPositionQuota(const Core::Impl& d)
{
    for (const QJsonValue& v : d.root.value("credit").toObject().value("eligible").toArray()) {
        const QJsonObject o = v.toObject();
        if (o.value("shortSelling").toBool() && o.value("specialPositionQuota").toInt(0) > 0)
            return true;
    }
    return false;
}

QuotaUse quotaUse(const Core::Impl& d, const AccountState& a, const std::string& securityId, char exchange,
                  char positionType)
{
    const bool special = isSpecialQuota(positionType);
    const Eligibility e = eligibility(d, securityId, exchange);
    QuotaUse q;
    q.total = special ? e.specialPositionQuota : e.positionQuota;
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts)
        if (isOpen(b, '1') && isSecurity(b, securityId, exchange) && isSpecialQuota(b.CreditPositionType) == special)
            q.lent += b.DebtVolume - b.RepaidVolume;
    for (const SimOrder& so : a.orders)
        if (so.o.Direction == 'j' && so.o.ExchangeID == exchange && text(so.o.SecurityID) == securityId
            && isSpecialQuota(so.o.CreditPositionType) == special)
            q.frozen += std::max(0, so.o.VolumeTotalOriginal - so.o.VolumeTraded - so.o.VolumeCanceled);
    return q;
}

CheckResult checkOrder(const Core::Impl& d, const AccountState& a, const OrderRequest& req)
{
    const Eligibility e = eligibility(d, req.securityId, req.exchange);
    switch (req.direction) {
    case 'i':
        if (!e.financing)
            return refusal(kErrNotTradable, QStringLiteral("该证券不是融资标的证券"));
        break;
    case 'j':
        if (!e.shortSelling)
            return refusal(kErrNotTradable, QStringLiteral("该证券不是融券标的证券"));
        if (req.volume > quotaUse(d, a, req.securityId, req.exchange, req.creditPositionType).available())
            return refusal(kErrPosition, isSpecialQuota(req.creditPositionType) ? QStringLiteral("专项融券头寸不足")
                                                                                : QStringLiteral("融券头寸不足"));
        break;
    case 'k':
        if (unpaidFinancing(a) <= 1e-6)
            return refusal(kErrDirection, QStringLiteral("没有需要偿还的融资负债"));
        break;
    case 'l':
        if (req.volume > unpaidShares(a, req.securityId, req.exchange))
            return refusal(kErrPosition, QStringLiteral("买券还券数量超过融券负债"));
        break;
    default:
        return CheckResult{};
    }
    if (req.direction == 'i' || req.direction == 'j') {
        // The margin the order takes must be there: what the buy owes, or
        // the shares' value, times its margin ratio, within 可用保证金.
        const auto s = d.secs.find(secKey(req.securityId, req.exchange));
        if (s != d.secs.end()) {
            const SecurityRef& r = s->second.ref;
            const double need = orderMargin(d, r, e, req.direction, marginPrice(r, req.priceType, req.limitPrice),
                                            req.volume)
                                    .margin;
            const double available = figures(d, a).marginAvailable();
            if (need > available + 1e-6)
                return refusal(kErrFunds, QStringLiteral("可用保证金不足：需保证金%1元，可用保证金%2元")
                                              .arg(need, 0, 'f', 2)
                                              .arg(available, 0, 'f', 2));
        }
    }
    if ((req.direction == 'k' || req.direction == 'l') && !req.debtNo.empty()) {
        const MIRUKPL::CreditDebtBody* b = findDebt(a, req.debtNo);
        const bool fits = b && isOpen(*b, req.direction == 'k' ? '0' : '1')
                          && (req.direction == 'k' || isSecurity(*b, req.securityId, req.exchange));
        if (!fits)
            return refusal(kErrTransfer, QStringLiteral("指定负债不存在或已了结"));
        // Its shares all returned, it owes only money.
        if (req.direction == 'l' && b->RepaidVolume >= b->DebtVolume)
            return refusal(kErrTransfer, QStringLiteral("指定负债无需还券"));
    }
    return CheckResult{};
}

double moneyOwed(const AccountState& a)
{
    double sum = 0;
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts) {
        if (b.DebtStatus != '0')
            continue;
        sum += std::max(0.0, b.UnpaidInterestFee);
        if (b.DebtType == '0')
            sum += std::max(0.0, b.DebtAmount - b.RepaidAmount);
    }
    return sum;
}

double repayDebts(AccountState& a, double money, const std::string& debtNo, Repays which)
{
    double left = std::max(0.0, money);
    double amountRepaid = 0;
    const auto repays = [&](const MIRUKPL::CreditDebtBody& b) {
        return b.DebtStatus == '0' && (b.DebtType == '0' || (which == Repays::AllDebts && b.DebtType == '1'));
    };
    const auto interestAndFees = [&](MIRUKPL::CreditDebtBody& b) {
        const double r = std::min(left, std::max(0.0, b.UnpaidInterestFee));
        b.UnpaidInterestFee -= r;
        left -= r;
    };
    const auto amount = [&](MIRUKPL::CreditDebtBody& b) {
        if (b.DebtType != '0')
            return;
        const double r = std::min(left, std::max(0.0, b.DebtAmount - b.RepaidAmount));
        b.RepaidAmount += r;
        amountRepaid += r;
        left -= r;
    };
    std::vector<MIRUKPL::CreditDebtBody>& debts = a.credit.debts;
    MIRUKPL::CreditDebtBody* named = nullptr;
    if (!debtNo.empty())
        for (MIRUKPL::CreditDebtBody& b : debts)
            if (!named && repays(b) && text(b.DebtNo) == debtNo)
                named = &b;
    if (named) {
        interestAndFees(*named);
        amount(*named);
    }
    for (MIRUKPL::CreditDebtBody& b : debts)
        if (&b != named && repays(b))
            interestAndFees(b);
    for (MIRUKPL::CreditDebtBody& b : debts)
        if (&b != named && repays(b))
            amount(b);
    for (MIRUKPL::CreditDebtBody& b : debts)
        if (owesNothing(b))
            settle(b);
    a.credit.financingDebt = std::max(0.0, a.credit.financingDebt - amountRepaid);
    return std::max(0.0, money) - left;
}

double shortSaleAmount(const AccountState& a)
{
    double sum = 0;
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts)
        if (isOpen(b, '1'))
            sum += b.DebtAmount - b.RepaidAmount;
    return std::max(0.0, sum);
}

double shortDebtValue(const Core::Impl& d, const AccountState& a)
{
    double sum = 0;
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts)
        if (isOpen(b, '1'))
            sum += (b.DebtVolume - b.RepaidVolume) * latestPrice(d, text(b.SecurityID), b.ExchangeID, b.OpenPrice);
    return sum;
}

Shortfall debtsBeyondHolding(const AccountState& a)
{
    std::vector<Shortfall> sums;   // by security, in the order of their first debts
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts) {
        if (!isOpen(b, '0'))
            continue;
        auto s = std::find_if(sums.begin(), sums.end(), [&](const Shortfall& x) {
            return isSecurity(b, text(x.debt->SecurityID), x.debt->ExchangeID);
        });
        if (s == sums.end())
            s = sums.insert(sums.end(), Shortfall{&b});
        ++s->debts;
        s->owed += financedShares(b);
    }
    for (Shortfall& s : sums) {
        s.held = heldOf(a, text(s.debt->SecurityID), s.debt->ExchangeID);
        if (s.owed > double(s.held))
            return s;
    }
    return Shortfall{};
}

void sellFinancedShares(AccountState& a, const std::string& securityId, char exchange, int volume,
                        const std::string& debtNo)
{
    int left = std::max(0, volume);
    namedFirst(a, debtNo, [&](MIRUKPL::CreditDebtBody& b) {
        if (left <= 0 || !isOpen(b, '0') || !isSecurity(b, securityId, exchange))
            return;
        const int r = std::min(left, financedShares(b));
        b.RepaidVolume += r;
        left -= r;
    });
}

void financeNoMoreThanHeld(AccountState& a, const std::string& securityId, char exchange)
{
    int held = -1;   // read at the first debt of the security
    // The oldest debts keep their shares first, as the figures count them.
    for (MIRUKPL::CreditDebtBody& b : a.credit.debts) {
        if (!isOpen(b, '0') || !isSecurity(b, securityId, exchange))
            continue;
        if (held < 0)
            held = heldOf(a, securityId, exchange);
        const int kept = std::min(financedShares(b), std::max(0, held));
        b.RepaidVolume += financedShares(b) - kept;
        held -= kept;
    }
}

double financedValue(const Core::Impl& d, const AccountState& a)
{
    double sum = 0;
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts)
        if (isOpen(b, '0'))
            sum += financedShares(b) * latestPrice(d, text(b.SecurityID), b.ExchangeID, b.OpenPrice);
    return sum;
}

Figures figures(const Core::Impl& d, const AccountState& a)
{
    const std::map<std::string, Eligibility> list = eligibleList(d);
    const Funds& funds = a.view.funds;
    Figures f;
    f.available = funds.available;
    f.frozen = funds.frozen + funds.frozenFee;
    f.shortProceeds = a.credit.shortProceeds;
    // Each share held counts once: the financing debts of its security take
    // theirs first, in the order they opened, and the rest is collateral.
    struct Held {
        double price = 0;
        double ratio = 0;
        int free = 0;         // shares no financing debt counts
    };
    std::map<std::string, Held> held;
    for (const Position& p : a.view.positions) {
        const int volume = heldVolume(p);
        if (p.side != 'L' || volume <= 0)
            continue;
        Held& h = held[secKey(p.securityId, p.exchange)];
        h.price = latestPrice(d, p.securityId, p.exchange, 0.0);
        h.ratio = eligibilityIn(list, p.securityId, p.exchange).collateralRatio;
        h.free += volume;
        f.securities += volume * h.price;
    }
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts) {
        if (b.DebtStatus != '0')
            continue;
        const Eligibility e = eligibilityIn(list, text(b.SecurityID), b.ExchangeID);
        const double unpaid = b.DebtAmount - b.RepaidAmount;
        const double price = latestPrice(d, text(b.SecurityID), b.ExchangeID, b.OpenPrice);
        f.interestFee += b.UnpaidInterestFee;
        if (b.DebtType == '0') {
            f.financingDebt += unpaid;
            f.financingMargin += unpaid * e.financingRatio;
            // The shares the debt bought and still finances, at market,
            // against what it still owes: a gain counts at the collateral
            // ratio, a loss in full.
            int shares = 0;
            auto h = held.find(secKey(text(b.SecurityID), b.ExchangeID));
            if (h != held.end()) {
                shares = std::min(financedShares(b), h->second.free);
                h->second.free -= shares;
            }
            const double value = shares * price;
            const double profit = value - unpaid;
            f.financedValue += value;
            f.financingProfit += profit;
            f.financingProfitCounted += profit > 0 ? profit * e.collateralRatio : profit;
            continue;
        }
        const double owed = (b.DebtVolume - b.RepaidVolume) * price;
        const double profit = unpaid - owed;
        f.shortSales += unpaid;
        f.shortDebt += owed;
        f.shortMargin += owed * e.shortRatio;
        f.shortProfit += profit;
        f.shortProfitCounted += profit > 0 ? profit * e.collateralRatio : profit;
    }
    for (const auto& kv : held)
        f.collateral += kv.second.free * kv.second.price * kv.second.ratio;
    // Live margin buys and short sales hold the margin they will take.
    forEachLiveMarginOrder(d, a, [&](char dir, const SecurityRef& r, double price, int rest) {
        const OrderMargin m = orderMargin(d, r, eligibilityIn(list, r.securityId, r.exchange), dir, price, rest);
        (dir == 'i' ? f.financingUntraded : f.shortUntraded) += m.debt;
        (dir == 'i' ? f.financingFrozenMargin : f.shortFrozenMargin) += m.margin;
    });
    return f;
}

double untradedDebt(const Core::Impl& d, const AccountState& a, char direction)
{
    double sum = 0;
    forEachLiveMarginOrder(d, a, [&](char dir, const SecurityRef& r, double price, int rest) {
        if (dir == direction)
            sum += orderMargin(d, r, Eligibility{}, dir, price, rest).debt;
    });
    return sum;
}

bool owesShares(const AccountState& a, const std::string& securityId, char exchange)
{
    return unpaidShares(a, securityId, exchange) > 0;
}

int returnShares(AccountState& a, const std::string& securityId, char exchange, int volume,
                 const std::string& debtNo, double* repaidAmount)
{
    int left = std::max(0, volume);
    namedFirst(a, debtNo, [&](MIRUKPL::CreditDebtBody& b) {
        if (left <= 0 || !isOpen(b, '1') || !isSecurity(b, securityId, exchange))
            return;
        const int r = std::min(left, b.DebtVolume - b.RepaidVolume);
        if (r <= 0)
            return;
        b.RepaidVolume += r;
        const bool last = b.RepaidVolume >= b.DebtVolume;
        // The last shares settle what is left of the amount.
        const double amount = last ? b.DebtAmount - b.RepaidAmount : b.DebtAmount * r / b.DebtVolume;
        b.RepaidAmount = last ? b.DebtAmount : b.RepaidAmount + amount;
        if (repaidAmount)
            *repaidAmount += amount;
        left -= r;
        // Interest and fees still owed keep it open, owing no shares, until
        // money pays them.
        if (owesNothing(b))
            settle(b);
    });
    return std::max(0, volume) - left;
}

int maxVolume(const Core::Impl& d, const AccountState& a, const SecState& s, const OrderRequest& req,
              double price)
{
    const SecurityRef& r = s.ref;
    const Eligibility e = eligibility(d, r.securityId, r.exchange);
    const double perShare = price * (1 + d.fees.commissionRate);
    // Margin orders are checked at the price their margin is reckoned at; an
    // inquiry that names no price type is one at its price.
    const double atMargin = req.priceType ? marginPrice(r, req.priceType, price) : price;
    const Figures f = figures(d, a);
    const double marginLeft = f.marginAvailable();
    switch (req.direction) {
    case 'i': {
        if (!e.financing)
            return 0;
        const double quotaLeft = a.credit.cashQuota - a.credit.financingDebt - f.financingUntraded;
        // The commission's minimum makes a small buy dearer than its rate:
        // the largest volume whose amount and fee fit both.
        return largestFitting(r, std::floor(quotaLeft / (atMargin * (1 + d.fees.commissionRate))), [&](int v) {
            const OrderMargin m = orderMargin(d, r, e, 'i', atMargin, v);
            return m.debt <= quotaLeft + 1e-6 && m.margin <= marginLeft + 1e-6;
        });
    }
    case 'j':
        if (!e.shortSelling)
            return 0;
        return largestFitting(
            r,
            std::min(std::floor((a.credit.stockQuota - shortSaleAmount(a) - f.shortUntraded) / price),
                     double(quotaUse(d, a, r.securityId, r.exchange, req.creditPositionType).available())),
            [&](int v) { return orderMargin(d, r, e, 'j', atMargin, v).margin <= marginLeft + 1e-6; });
    case 'l':
        return lotDown(r, std::min(std::floor(a.view.funds.available / perShare),
                                   double(unpaidShares(a, r.securityId, r.exchange))));
    default:
        return -1;
    }
}

} // namespace credit
} // namespace kplsim
