// End to end on the simulated broker: a spot-stock account logs in, the
// algorithmic panel opens on it and reads the TWAP task file, a TWAP task is
// created from the quick-create column and started, and its slices fill on
// the counter: orders through the panel's worker, returns and trades fed
// back to the engine and kept once in the strategy tables. The engines run
// on a clock the test moves.
#include "TestSupport.h"
#include "StrategyMainWidKpl.h"
#include "StrategySimplifiedParamWid.h"
#include "algo_ticket.h"

#include "account/InitProcess.h"
#include "account/StrategyRecords.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "strategy/TwapPovSpi.h"
#include "stock_test_support.h"
#include "windowmanager_fixture.h"

#include "EngineTicks.h"
#include "KplSimControl.h"
#include "PaceEngineApiImpl.h"
#include "QuotaEngineApiImpl.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSpinBox>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;

namespace {

std::atomic<int64_t> g_now{0};

// The spot-stock store with its engines on the test clock.
class ClockedStockUserData : public KplStockUserData
{
public:
    // The engines and workers call the store's virtual look-ups: they stop
    // before this object stops being the clocked store.
    ~ClockedStockUserData() override { shutdownOwnedParts(); }

    void vInitStrategyApis() override
    {
        if (pTwapSpi)
            return;
        pTwapSpi = new TwapSpi(getUserDataID());
        pPovSpi = new PovSpi(getUserDataID());
        auto *twap = new MYPACEENGINEAPI::PaceEngineApiImpl([] { return g_now.load(); });
        auto *pov = new MYQUOTAENGINEAPI::QuotaEngineApiImpl([] { return g_now.load(); });
        twap->RegisterSpi(pTwapSpi->engineInterface());
        pov->RegisterSpi(pPovSpi->engineInterface());
        twap->SetApiType(ApiType_Stock);
        pov->SetApiType(ApiType_Stock);
        twap->Init();
        pov->Init();
        pTwapApi = twap;
        pPovApi = pov;
    }
};

int64_t traded(const QList<StrategyTradeField *> &trades)
{
    int64_t v = 0;
    for (const StrategyTradeField *t : trades)
        v += t->Volume;
    return v;
}

TEST(AlgoDeskOnTheSimulatedBroker, AQuickTwapTaskFillsItsSliceOnTheCounter)
{
    stocktest::AppEnv env;
    lantest::RecordingSeam seam;
    env.wm->setMsgBoxSeam(&seam);
    g_now = lanengine::todayAt(lanengine::systemTicks(), 10, 0, 0);
    LanClock::setNowFunction([] { return QDateTime::fromMSecsSinceEpoch(g_now.load() / 10000); });
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    // Orders trade in continuous trading, whatever the hour the test runs at.
    kplsim::Control::setClockAt(10, 0);
    ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.00));

    UserDataManager::registerStoreMaker(ApiType_Stock, [] { return static_cast<UserData *>(new ClockedStockUserData()); });
    const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
    auto *ud = dynamic_cast<ClockedStockUserData *>(UserDataManager::instance()->getUserData(id));
    ASSERT_NE(ud, nullptr);
    NodeLineInfoField node;
    node.Address = QStringLiteral("tcp://127.0.0.1:17001");
    node.NodeID = QStringLiteral("1001");
    node.AddressAccount = 2;
    CurrentLoginInfoField login;
    login.UserID = QStringLiteral("100001");
    login.TDNodeLines = {node};
    ud->UpdateAllNodeInfo(login, node);
    ud->setLoginUserID(QStringLiteral("100001"));
    ud->setLoginPW(QStringLiteral("111111"));
    bool sent = false, ok = false, failed = false;
    QObject::connect(ud, &UserData::signal_RspGetConnectionInfoFinished, ud, [&] {
        if (!sent) {
            sent = true;
            ud->reqTDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
        }
    });
    QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud,
                     [&](bool success, QString text, int) {
                         failed |= !success;
                         if (success && text == QLatin1String("OK")) {
                             ok = true;
                             ud->startTimerOrderTrade();
                         }
                     });
    ud->startInitProcess();
    ud->initTDApi();
    ASSERT_TRUE(lantest::waitFor([&] { return ok || failed; }, 60000));
    ASSERT_FALSE(failed);
    ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsAllSecInfoQryFinishedOnce(); }, 60000));

    // A task file of the day before: the panel reads it when it opens.
    QFile file(ud->getStgyTwapFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TWAP,7,SH600000,13:00:00,13:30:00,1000,0,1,0,30,0.000,0,0.000,0.000,0.000,0,1,30\r\n");
    file.close();

    QWidget host;
    auto owned = std::make_unique<StrategyMainWidKplStock>(id, 18, &host);
    StrategyMainWidKplStock &panel = *owned;
    auto *ticket = new algotest::StubTicket(&panel);
    auto *params = new StrategySimplifiedParamWid(&panel);
    panel.setQuickCreateInputs(ticket, params);
    panel.initContent();
    QCoreApplication::processEvents();
    MYSTRATEGYBASEAPI::TaskEngine *twap = panel.engineOf(1);
    ASSERT_EQ(twap->GetVecStrategy().size(), 1u);
    EXPECT_EQ(twap->GetVecStrategy()[0].StrategyID, 7);

    // The account's level-1 quote, as the market-data library would deliver it.
    auto quote = [&] {
        auto *q = new MIRULEV1API::CMIRUMkplMarketDataField{};
        std::strcpy(q->SecurityID, "600000");
        q->ExchangeID = '1';
        q->LastPrice = 9.00;
        q->AskPrice1 = 9.00;
        q->BidPrice1 = 8.99;
        q->UpperLimitPrice = 9.90;
        q->LowerLimitPrice = 8.10;
        q->AskVolume1 = q->BidVolume1 = 100000;
        const QByteArray t = LanClock::timeText(g_now.load()).toLatin1();
        std::memcpy(q->UpdateTime, t.constData(), 8);
        ud->slot_RtnLev1MarketData(q);
    };
    quote();

    // 600 shares over one minute, an order every 10 s at the best ask.
    ticket->param.SecurityID = QStringLiteral("600000");
    ticket->param.ExchangeID = '1';
    ticket->param.Direction = '0';
    ticket->param.PriceGear = 6;
    ticket->param.Volume = 600;
    params->twapPage().duration->setValue(1);
    params->twapPage().orderInterval->setValue(10);
    ticket->clickOrder();
    const auto tasks = twap->GetVecStrategy();
    ASSERT_EQ(tasks.size(), 2u) << (seam.infos.isEmpty() ? std::string() : seam.infos.last().text.toStdString());
    const int task = tasks[1].StrategyID;
    ASSERT_EQ(twap->GetStrategyStatus(task), 1);
    EXPECT_TRUE(panel.workerRunning());

    // The clock moves 2 s at a time, once every order due by then is placed
    // and answered.
    const int64_t start = g_now.load();
    const auto placedAllDue = [&] {
        const auto slices = twap->GetStrategySlices(task);
        const int64_t due = std::min<int64_t>(6, (g_now.load() - start) / (10 * lanengine::kTicksPerSecond) + 1);
        return twap->GetStrategyStatus(task) != 1 || (!slices.empty() && slices[0].NextOrderNo - 1 >= due);
    };
    for (int step = 0; step < 40 && twap->GetOneStrategy(task).TradedVolume < 600; ++step) {
        ASSERT_TRUE(lantest::waitFor(placedAllDue, 20000));
        lantest::waitFor([&] { return twap->GetOneStrategy(task).PendingVolume == 0; }, 5000);
        g_now += 2 * lanengine::kTicksPerSecond;
        quote();
        lantest::waitFor([] { return false; }, 20);
    }
    ASSERT_TRUE(lantest::waitFor([&] { return twap->GetOneStrategy(task).TradedVolume == 600; }, 10000));
    ASSERT_TRUE(lantest::waitFor([&] { return traded(ud->getlistStrategyTradeInfo()) == 600; }, 10000));

    // Every order sits in the strategy order table with its counter state,
    // and every trade is stored once.
    QList<StrategyOrderField *> orders;
    {
        std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_ListStgyOrderInfo());
        orders = ud->getlistStrategyOrderInfo();
    }
    ASSERT_FALSE(orders.isEmpty());
    for (const StrategyOrderField *o : orders) {
        EXPECT_EQ(o->StrategyID, task);
        EXPECT_EQ(o->StrategyType, 1);
        EXPECT_EQ(o->LocalState, 1);
    }
    EXPECT_EQ(ud->getsetStrategyTradeKey().size(), ud->getlistStrategyTradeInfo().size());
    owned.reset();
    UserDataManager::deleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LanClock::setNowFunction({});
    env.wm->setMsgBoxSeam(nullptr);
}

} // namespace
