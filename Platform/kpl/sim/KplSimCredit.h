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
// sale needs an eligible security and a short sale the shares to borrow; a
// repayment needs a debt to repay, and the debt it names must be open.
CheckResult checkOrder(const Core::Impl& d, const AccountState& a, const OrderRequest& req);

// Repays financing debts with money, the named debt first and then the
// oldest; returns what was repaid.
double repayFinancing(AccountState& a, double money, const std::string& debtNo);

// Whether a short-sell debt of the security is open.
bool owesShares(const AccountState& a, const std::string& securityId, char exchange);

// Returns borrowed shares of a security, the named debt first; returns the
// volume returned and adds the debt amount they settled to *repaidAmount.
int returnShares(AccountState& a, const std::string& securityId, char exchange, int volume,
                 const std::string& debtNo, double* repaidAmount = nullptr);

// The largest volume of a margin buy, short sale (from the quota the
// request's position type names) or share return at price, or -1 for the
// other directions.
int maxVolume(const Core::Impl& d, const AccountState& a, const SecState& s, const OrderRequest& req,
              double price);

} // namespace credit
} // namespace kplsim
