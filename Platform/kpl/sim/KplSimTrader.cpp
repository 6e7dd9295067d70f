// The trader engine's own: the instance, the sessions attached to an
// account's private flow and its records by number, session and front
// ids, and password changes. Orders are checked in KplSimOrders.cpp, trades
// move money and holdings in KplSimTrades.cpp, transfers in
// KplSimTransfers.cpp, a journalled day comes back in KplSimDaysRestore.cpp
// and queries are answered in KplSimQueries.cpp.

#include "KplSimTraderImpl.h"

#include <QCryptographicHash>

#include <algorithm>

namespace kplsim {

TraderEngine& TraderEngine::instance()
{
    // Built on the first call, which C++ makes safe when several threads arrive at once. The
    // engine has no fields of its own: the state is in the core, under its lock.
    static TraderEngine e;
    return e;
}

void TraderEngine::attach(const std::string& investorId, PrivateSink* sink)
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    // An unknown investor is ignored, and a sink already listed is not added again, or it would
    // get each record twice.
    if (AccountState* a = d.account(investorId))
        if (std::find(a->sinks.begin(), a->sinks.end(), sink) == a->sinks.end())
            a->sinks.push_back(sink);
}

// The caller names no investor, so every account is searched. A second call finds nothing and does
// no harm, as when release() detaches and shutdown() does so again.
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
    // Without this test a negative number would return the whole flow, since records count from 1.
    if (!a || afterSeq < 0)
        return out;
    // With five records and afterSeq 3, records 4 and 5 are copied.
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
    // The size serves as the last number because a day's records count from 1 without gaps; 0
    // means an empty flow or an unknown investor.
    return a ? int(a->flow.size()) : 0;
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
    // Counts bytes, not characters, and comes after the old password has been checked.
    if (newPassword.size() < 6)
        return fail(kErrBadPassword, QStringLiteral("新密码长度不能少于6位"));
    // The account's salt stays the same; what is stored is the hex SHA-256 of salt followed by
    // password.
    a->passwordHash = QCryptographicHash::hash(QByteArray::fromStdString(a->salt + newPassword),
                                               QCryptographicHash::Sha256).toHex().toStdString();
    return CheckResult{};
}

int TraderEngine::nextSessionId()
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    // Read and raised under the lock, so two logins at once get different ids.
    return d.nextSession++;
}

int TraderEngine::frontIdOf(const std::string& address) const
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    // The id is the front's place in the list plus one: the third front is 3, leaving 0 for an
    // unlisted address.
    for (size_t i = 0; i < d.fronts.size(); ++i)
        if (d.fronts[i].address == address)
            return int(i) + 1;
    return 0;
}

} // namespace kplsim
