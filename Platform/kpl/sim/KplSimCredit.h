#pragma once
// The margin side of the simulated counter: which securities may be bought
// on margin or sold short, the short-sale position quota, the checks of
// credit orders, and the repayment of debts by money and by shares.
// Internal to the simulated broker; every function expects the core's
// lock to be held.

#include "KplSimCoreImpl.h"

#include <string>

namespace kplsim {
namespace credit {

// A security's credit eligibility from the data file.
struct Eligibility {
    bool financing = false;
    bool shortSelling = false;
    int positionQuota = 0;           // shares the counter can lend for short sales (普通头寸)
    int specialPositionQuota = 0;    // shares set aside for this client's short sales (专项头寸)
    double collateralRatio = 0.7;    // what a share held counts as collateral, of its value (折算率);
                                     // securities off the list count so too
    double financingRatio = 1.0;     // margin a financed amount takes (融资保证金比例)
    double shortRatio = 1.0;         // margin shares owed take, of their value (融券保证金比例)
};
Eligibility eligibility(const Core::Impl& d, const std::string& securityId, char exchange);
// Whether the data sets a special position quota aside for any security.
bool anySpecialPositionQuota(const Core::Impl& d);

// Whether a position-quota code names the special quota ('1'); any other
// code, none included, names the normal one.
inline bool isSpecialQuota(char positionType) { return positionType == '1'; }

// One short-sale position quota of a security, normal or special: the shares
// lent out are the open short debts taken from it, the frozen ones the live
// short sales drawing on it.
struct QuotaUse {
    int total = 0;
    int lent = 0;
    int frozen = 0;
    int available() const { return total - lent - frozen; }
};
QuotaUse quotaUse(const Core::Impl& d, const AccountState& a, const std::string& securityId, char exchange,
                  char positionType = '0');

// What a credit order must meet beyond a stock order: a margin buy or short
// sale needs an eligible security, the margin it takes within 可用保证金
// and a short sale the shares to borrow; a repayment needs a debt to
// repay, and the debt it names must be open.
CheckResult checkOrder(const Core::Impl& d, const AccountState& a, const OrderRequest& req);

// What the open debts owe in money: the interest and fees of each
// (UnpaidInterestFee) and what the financing debts still owe of their
// amount. A cash repayment takes up to this.
double moneyOwed(const AccountState& a);

// Which debts money repays: a sale to repay (卖券还款) the financing debts,
// a cash repayment (现金还款) the interest and fees of the short debts too.
enum class Repays { Financing, AllDebts };
// Repays debts with money in the order counters publish: the named debt
// first, its interest and fees, then what a financing debt still owes of
// its amount; then the other open debts in the order they opened, the
// interest and fees of all of them before any amount. Returns what was
// repaid, at most what is owed. A debt is settled once nothing of it is
// owed: a financing debt keeps its shares until then, then they are
// collateral; a short debt whose shares are all returned, once its
// interest and fees are paid.
double repayDebts(AccountState& a, double money, const std::string& debtNo, Repays which);

// Shares of a security sold to repay (卖券还款) leave the share counts of
// its financing debts, the named debt first and then the oldest.
void sellFinancedShares(AccountState& a, const std::string& securityId, char exchange, int volume,
                        const std::string& debtNo);
// After a holding fell (a sale, a transfer out): the financing debts of the
// security finance no more shares than are held, the oldest keeping theirs.
void financeNoMoreThanHeld(AccountState& a, const std::string& securityId, char exchange);

// The sale amount still unpaid of the open short debts: what they take of
// the short-sale quota. What they owe is the shares, valued at market.
double shortSaleAmount(const AccountState& a);

// The margin figures of an account at the latest prices. Every answer that
// reports assets, debts, their ratio or the margin available takes them
// from here, so they tell one story.
struct Figures {
    double available = 0;           // 可用资金
    double frozen = 0;              // money and fees frozen by live orders
    double shortProceeds = 0;       // money of short sales held until their debts are settled
    double securities = 0;          // held shares at the latest price
    double collateral = 0;          // held shares no financing debt counts, at the latest price x
                                    // their collateral ratio (担保品市值)
    double financingDebt = 0;       // unpaid financing
    double shortSales = 0;          // unpaid sale amounts of the short debts (融券卖出金额)
    double shortDebt = 0;           // shares owed x the latest price
    double interestFee = 0;         // interest and fees of the open debts
    double financingMargin = 0;     // unpaid financing x its margin ratio
    double shortMargin = 0;         // shares owed at market x their margin ratio
    double shortProfit = 0;         // unpaid sale amounts less the shares owed at market
    double shortProfitCounted = 0;  // the same with gains at the collateral ratio, losses in full
    double financedValue = 0;       // the financed shares still held, at the latest price
    double financingProfit = 0;     // the financed shares still held at market less the unpaid financing
    double financingProfitCounted = 0;  // the same with gains at the collateral ratio, losses in full
    double financingUntraded = 0;       // what live margin buys would owe (融资未成交负债)
    double financingFrozenMargin = 0;   // the margin they hold (融资未成交冻结保证金)
    double shortUntraded = 0;           // the value live short sales would sell (融券卖出未成交负债)
    double shortFrozenMargin = 0;       // the margin they hold (融券冻结保证金)

    double totalAsset() const { return available + frozen + shortProceeds + securities; }
    double totalDebt() const { return financingDebt + shortDebt + interestFee; }
    double netAsset() const { return totalAsset() - totalDebt(); }
    // 维持担保比例: assets over debts, 0 without debts.
    double maintenanceRatio() const { return totalDebt() > 0 ? totalAsset() / totalDebt() : 0; }
    // 可用保证金: the cash (available money and the short sales' money held)
    // less the sale amounts of the shorts, the collateral and the counted
    // profit of the financed shares and of the shorts, less the margins the
    // debts take, what they cost and the margin live orders hold. Each share
    // held counts once, as collateral or as financed.
    double marginAvailable() const
    {
        return available + shortProceeds - shortSales + collateral + financingProfitCounted + shortProfitCounted -
               financingMargin - shortMargin - interestFee - financingFrozenMargin - shortFrozenMargin;
    }
};
Figures figures(const Core::Impl& d, const AccountState& a);
// What the live margin buys ('i') or short sales ('j') owe once filled
// (融资/融券未成交负债): that much of the quota is theirs while they rest.
double untradedDebt(const Core::Impl& d, const AccountState& a, char direction);

// What the open short debts owe at the latest prices (shares x last price).
double shortDebtValue(const Core::Impl& d, const AccountState& a);
// The shares the open financing debts still finance, at the latest prices.
double financedValue(const Core::Impl& d, const AccountState& a);

// A security whose open financing debts finance more shares than the
// account holds of it, in the order the debts opened.
struct Shortfall {
    const MIRUKPL::CreditDebtBody* debt = nullptr;   // its first open financing debt; null: every holding covers its debts
    int debts = 0;                                   // its open financing debts
    double owed = 0;                                 // the shares they finance, in all
    int64_t held = 0;                                // the shares the account holds
};
Shortfall debtsBeyondHolding(const AccountState& a);

// Whether an open short-sell debt of the security owes shares.
bool owesShares(const AccountState& a, const std::string& securityId, char exchange);

// Returns borrowed shares of a security, the named debt first; returns the
// volume returned and adds the debt amount they settled to *repaidAmount.
// A debt whose shares are all back is settled unless it still owes
// interest and fees: then it stays open, owing them and no shares.
int returnShares(AccountState& a, const std::string& securityId, char exchange, int volume,
                 const std::string& debtNo, double* repaidAmount = nullptr);

// The largest volume of a margin buy, short sale (from the quota the
// request's position type names; both within 可用保证金) or share return at
// price, or -1 for the other directions.
int maxVolume(const Core::Impl& d, const AccountState& a, const SecState& s, const OrderRequest& req,
              double price);

} // namespace credit
} // namespace kplsim
