#pragma once
// Logs an account store in on the simulated broker the way the login dialog
// does: the trader login once the front's connection answer is in, the query
// chain up to its "OK" and the day's security list, and, given a level-1
// front, that front's login.
#include "account/InitProcess.h"
#include "account/UserData.h"
#include "shell/NodeLineInfoField.h"

#include "TestSupport.h"

#include <QObject>
#include <QString>

namespace lantest {

struct SimLogin
{
    QString user;
    QString password;
    LOZ_SC_Space::NodeLineInfoField trader;
    QString level1Address;  // empty: no level-1 login
    int timeoutMs = 60000;
};

// A demo account of the simulated broker's default data on a trader front,
// and on the level-1 front when asked.
inline SimLogin demoLogin(const char *user, const char *password, const char *front, const char *node, bool level1)
{
    SimLogin l;
    l.user = QString::fromLatin1(user);
    l.password = QString::fromLatin1(password);
    l.trader.Address = QString::fromLatin1(front);
    l.trader.NodeID = QString::fromLatin1(node);
    l.trader.AddressAccount = 2;
    if (level1)
        l.level1Address = QStringLiteral("tcp://127.0.0.1:17501");
    return l;
}

// The stock demo account on the first trader front.
inline SimLogin stockDemoLogin(bool level1 = false)
{
    return demoLogin("100001", "111111", "tcp://127.0.0.1:17001", "1001", level1);
}

// The option demo account on the option front.
inline SimLogin optionDemoLogin(bool level1 = false)
{
    return demoLogin("300001", "444444", "tcp://127.0.0.1:17201", "3001", level1);
}

// Empty when every login finished; otherwise what went wrong.
inline QString logInOnSimulatedBroker(LOZ_SC_Space::UserData *ud, const SimLogin &l)
{
    using namespace LOZ_SC_Space;
    CurrentLoginInfoField info;
    info.UserID = l.user;
    info.TDNodeLines = {l.trader};
    if (!l.level1Address.isEmpty()) {
        info.MarketTypeUsing = 2;
        info.MDNodeLine.Address = l.level1Address;
    }
    ud->UpdateAllNodeInfo(info, l.trader);
    ud->setLoginUserID(l.user);
    ud->setLoginPW(l.password);

    bool sent = false, ok = false, level1 = l.level1Address.isEmpty();
    QString failure;
    QObject context;  // ends the connections below when the function returns
    QObject::connect(ud, &UserData::signal_RspGetConnectionInfoFinished, &context, [&] {
        if (!sent) {
            sent = true;
            ud->reqTDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
        }
    });
    QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, &context,
                     [&](bool success, QString text, int) {
                         if (!success)
                             failure = text.isEmpty() ? QStringLiteral("login refused") : text;
                         if (success && text == QLatin1String("OK")) {
                             ok = true;
                             ud->setIsTDLoginOnce(true);
                             ud->setIsInitProcess(false);
                             ud->startTimerOrderTrade();
                         }
                     });
    QObject::connect(ud, &UserData::signal_MDConnectionState, &context, [&](bool connected, int) {
        if (connected)
            ud->reqMDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
    });
    QObject::connect(ud, &UserData::signal_RspMDUserLogin, &context, [&](bool success, int, QString text) {
        level1 = success;
        if (!success)
            failure = text.isEmpty() ? QStringLiteral("level-1 login refused") : text;
    });
    ud->startInitProcess();
    ud->initTDApi();
    if (!l.level1Address.isEmpty())
        ud->initXMdApi();
    if (!waitFor([&] { return (ok && level1) || !failure.isEmpty(); }, l.timeoutMs))
        return QStringLiteral("login timed out");
    if (!failure.isEmpty())
        return failure;
    // The day's security list is asked for only after the "OK": a test that
    // types a code at once would race it on a loaded machine. An option
    // account has its contracts before the "OK".
    if (ud->getApiType() != ApiType_SOption && !waitFor([&] { return ud->getIsAllSecInfoQryFinishedOnce(); }, l.timeoutMs))
        return QStringLiteral("security list timed out");
    return QString();
}

} // namespace lantest
