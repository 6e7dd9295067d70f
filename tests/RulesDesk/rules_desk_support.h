#pragma once
// The desk's panels on the simulated broker: the spot-stock and credit
// accounts of SimAccounts, the desks the panel embeds and the
// compound-condition engine installed in the program folder, and the
// level-1 feed of the stock account logged in once.
#include "SimAccounts.h"

#include "account/BasketField.h"
#include "account/UserDataManager.h"
#include "shell/NodeLineInfoField.h"
#include "strategy/ServiceCompCond.h"

#include "KplSimControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rulestest {

using namespace LOZ_SC_Space;
using lantest::SimAccounts;

inline bool installEngine(SimAccounts &sim)
{
    const QString folder = sim.tmp.path() + QStringLiteral("/data/api/compcond");
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/libComboEngine.so");
    return QFile::exists(target) || QFile::copy(QStringLiteral(LAN_COMBO_ENGINE_FILE), target);
}

// Everything a panel of the desk needs, once per program.
inline bool deskReady()
{
    SimAccounts &sim = SimAccounts::get();
    if (!sim.ready() || !installEngine(sim))
        return false;
    for (const char *desk : {"libTicketDesk.so", "libWorkingDesk.so", "libFillsDesk.so", "libHoldingsDesk.so",
                             "libRulesDesk.so"})
        if (!sim.installDesk(QString::fromLatin1(desk)))
            return false;
    for (UserData *ud : {sim.stock, sim.credit}) {
        ud->initCompCondApi();
        if (!ud->getCompCondService() || !ud->getCompCondApi())
            return false;
    }
    return true;
}

// Logs the stock account's level-1 feed in, once.
inline bool stockQuotesReady()
{
    static bool done = false;
    if (done)
        return true;
    UserData *ud = SimAccounts::get().stock;
    CurrentLoginInfoField login;
    login.UserID = QString::fromLatin1(SimAccounts::kStockUser);
    login.MarketTypeUsing = ApiType_Stock;
    NodeLineInfoField td;
    td.AddressType = ApiType_Stock;
    td.Address = QStringLiteral("tcp://127.0.0.1:17001");
    td.NodeID = QStringLiteral("1001");
    td.AddressAccount = 2;
    login.TDNodeLines = {td};
    login.MDNodeLine.Address = QStringLiteral("tcp://127.0.0.1:17501");
    login.MDNodeLine.NodeID = QStringLiteral("5001");
    ud->UpdateAllNodeInfo(login, td);
    bool loggedIn = false;
    auto c1 = QObject::connect(ud, &UserData::signal_MDConnectionState, ud, [ud](bool connected, int) {
        if (connected)
            ud->reqMDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
    });
    auto c2 = QObject::connect(ud, &UserData::signal_RspMDUserLogin, ud,
                               [&loggedIn](bool ok, int, QString) { loggedIn = loggedIn || ok; });
    ud->initXMdApi();
    done = lantest::waitFor([&] { return loggedIn; }, 60000);
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    return done;
}

// A basket of the application's list, replacing one of the same id.
inline BasketField *addBasket(int id, const QString &name,
                              const QList<std::tuple<const char *, char, int, int, int>> &securities)
{
    auto &baskets = WindowManager::instance()->vecBasket;
    for (int i = 0; i < baskets.size(); ++i)
        if (baskets[i]->BasketID == id)
            delete baskets.takeAt(i--);
    auto *b = new BasketField;
    b->BasketID = id;
    b->BasketName = name;
    for (const auto &[code, exchange, amount, volume, weight] : securities) {
        auto *s = new BasketSecurityField;
        s->SecurityID = QString::fromLatin1(code);
        s->ExchangeID = exchange;
        s->OrderAmount = amount;
        s->OrderVolume = volume;
        s->FundWeight = weight;
        b->securities.append(s);
    }
    baskets.append(b);
    return b;
}

// A desk test: the accounts ready, the message seam cleared and answering
// yes, the settings at their defaults, a shown host widget.
class DeskTest : public ::testing::Test
{
protected:
    SimAccounts &sim = SimAccounts::get();
    ServiceCompCond *service = nullptr;
    QWidget host;

    void SetUp() override
    {
        ASSERT_TRUE(deskReady());
        service = sim.stock->getCompCondService();
        sim.seam.infos.clear();
        sim.seam.confirms.clear();
        sim.seam.confirmAnswer = QMessageBox::Yes;
        sim.wm->CC_isAutoStart = true;
        sim.wm->CC_expupdateType = 1;
        sim.wm->CC_adjustpriceType = 1;
        host.resize(1100, 700);
        host.show();
    }
    QString lastInfo() const { return sim.seam.infos.isEmpty() ? QString() : sim.seam.infos.last().text; }
};

// Lets queued task notices and deferred deletions run.
inline void settle(int ms = 50)
{
    lantest::waitFor([] { return false; }, ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace rulestest
