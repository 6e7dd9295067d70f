// The records the trader libraries answer queries with, filled from the
// counter's accounts and securities under the broker's lock: orders, trades,
// positions, money, securities and contracts, fees, transfers, IPO numbers
// and the credit records (quotas, debts, rates, eligible securities).

#include "KplSimTraderImpl.h"

#include "KplSimCredit.h"
#include "KplSimOption.h"
#include "KplSimText.h"

#include <QJsonArray>

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

namespace kplsim {

namespace {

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
        s.interestFee[k] += b.UnpaidInterestFee;
    }
    return s;
}


} // namespace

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
    b.FetchLimit = f.withdrawable();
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
                today += bookedMoney(t.t.Price * t.t.Volume, t.booking) - t.t.Commission;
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
        option::fillContract(d, r, b);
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
        b.CreditBuyUntradeDebt = c.financingUntraded;
        b.CreditBuyFrozenMargin = c.financingFrozenMargin;
        b.CreditSellUntradeDebt = c.shortUntraded;
        b.CreditSellFrozenMargin = c.shortFrozenMargin;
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
        if (b.DebtStatus == '1')
            b.UnpaidInterestFee = 0;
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
        b.FrozenQuota = credit::untradedDebt(d, a, 'i');
        b.AvailableQuota = std::max(0.0, a.credit.cashQuota - a.credit.financingDebt - b.FrozenQuota);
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

} // namespace kplsim
