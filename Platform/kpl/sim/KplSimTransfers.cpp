// Money and holdings moved without an order: fund transfers with the bank
// and the broker's normal counter, cash repayments of financing debts,
// collateral moved between a credit client's ordinary and credit accounts
// and shares returned against short debts, each kept as a record of the
// day's flow; the bank's balance and the normal counter's funds.

#include "KplSimTraderImpl.h"

#include "KplSimCredit.h"
#include "KplSimDataFile.h"
#include "KplSimText.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kplsim {

namespace {

// Money and holdings stay inside these bounds, so sums stay finite and
// counts fit their fields.
constexpr double kMaxMoney = 1e13;
constexpr int64_t kMaxHolding = 2000000000;
constexpr int kMaxTransferVolume = 1000000000;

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
        credit::financeNoMoreThanHeld(a, securityId, exchange);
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
        credit::financeNoMoreThanHeld(a, securityId, exchange);
        releaseShortProceeds(a, securityId, exchange);
        volume = returned;
    }
    *moved = volume;
    return CheckResult{};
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
    if (dir == 'f') {
        const double owed = credit::moneyOwed(a);
        if (amount > owed + 1e-6)
            return fail(kErrTransfer, QStringLiteral("还款金额超过应还金额%1元").arg(owed, 0, 'f', 2));
    }
    if (other)
        *other -= sign * amount;
    f.available += sign * amount;
    // A cash repayment pays a debt: the money stays the client's, it is
    // no withdrawal.
    if (sign > 0)
        f.deposit += amount;
    else if (dir != 'f')
        f.withdraw += amount;
    if (dir == 'f')
        credit::repayDebts(a, amount, debtNo, credit::Repays::AllDebts);
    return CheckResult{};
}

CheckResult TraderEngine::transferFund(const TransferRequest& req, MIRUKPL::TransferFundBody* out)
{
    followClock();
    Core::Impl& d = D();
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(req.investorId);
        if (!a)
            return fail(kErrUnknownUser, QStringLiteral("投资者代码不存在"));
        const char dir = req.direction;
        const QString what = dir == 'f' ? QStringLiteral("还款金额") : QStringLiteral("转账金额");
        if (!(req.amount > 0) || !std::isfinite(req.amount))
            return fail(kErrTransfer, what + QStringLiteral("必须大于0"));
        if (req.amount > kMaxMoney)
            return fail(kErrTransfer, QStringLiteral("转账金额超出允许范围"));
        // Money is kept in fen: a part of one could never be repaid, nor
        // would the flow chain by the fen.
        if (!datafile::wholeFen(req.amount))
            return fail(kErrTransfer, what + QStringLiteral("必须以分计"));
        // What moves is the whole number of fen the request names, never the
        // millionth of one its double may carry; none is no request.
        const double fen = std::round(req.amount * 100);
        if (fen < 1)
            return fail(kErrTransfer, what + QStringLiteral("必须大于0"));
        const double amount = fen / 100;
        // A repayment meant for a debt pays that one, open and the account's.
        if (dir == 'f' && !req.debtNo.empty()
            && std::none_of(a->credit.debts.begin(), a->credit.debts.end(), [&](const MIRUKPL::CreditDebtBody& b) {
                   return b.DebtStatus == '0' && text(b.DebtNo) == req.debtNo;
               }))
            return fail(kErrTransfer, QStringLiteral("指定负债不存在或已了结"));
        const bool option = a->view.kind == AccountKind::Option;
        if (!option && (dir == 'c' || dir == 'd') && req.externalNode.empty())
            return fail(kErrTransfer, QStringLiteral("外部节点号不能为空"));
        if (!option && dir == '7' && !bankPasswordMatches(*a, req.bankPassword))
            return fail(kErrBadPassword, QStringLiteral("银行密码错误"));
        const CheckResult moved = moveFundsLocked(*a, dir, amount, req.debtNo);
        if (moved.errorId)
            return moved;
        MIRUKPL::FundTransferDetailBody t{};
        put(t.DepartmentID, a->view.departmentId);
        put(t.AccountID, a->view.fundAccount);
        t.CurrencyID = '1';
        t.TransferDirection = dir;
        t.Amount = amount;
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
            out->Amount = amount;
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
    // A cash repayment moves what the positions' debts owe, and the shares
    // of a debt it settles: the position pushes follow it.
    Changes changes{{req.investorId, AccountChange::Funds}};
    if (req.direction == 'f')
        changes.emplace_back(req.investorId, AccountChange::Positions);
    d.dispatch({}, changes);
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

} // namespace kplsim
