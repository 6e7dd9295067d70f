// Both engines end to end on the simulated broker: a spot-stock account
// logs in, a TWAP task and a POV task run over a few minutes of fake clock
// with the account's own callbacks, their orders go through the store to
// the simulated counter, and the fills come back to the engines and the
// store. A small stand-in of the strategy panel routes orders, cancels and
// returns through the one task-engine interface.

#include "TaskEngineFakes.h"

#include "PaceEngineApiImpl.h"
#include "QuotaEngineApiImpl.h"

#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "account/stock/StockRecords.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "strategy/TaskEngines.h"
#include "strategy/TwapPovSpi.h"
#include "stock_test_support.h"

#include "KplSimControl.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <set>

using namespace LOZ_SC_Space;

namespace {

constexpr const char *kFront = "tcp://127.0.0.1:17001";

// What the strategy panel does with the engines' requests and the account's
// returns, on the GUI thread.
class DeskStandIn : public QObject
{
public:
    DeskStandIn(KplStockUserData *ud, MYSTRATEGYBASEAPI::TaskEngine *twap, MYSTRATEGYBASEAPI::TaskEngine *pov)
        : ud(ud)
    {
        engines[StrategyType::TWAP] = twap;
        engines[StrategyType::POV] = pov;
        connect(ud, &UserData::signal_StrategyPushOrder, this, &DeskStandIn::sendOrder);
        connect(ud, &UserData::signal_StrategyPushCancel, this, &DeskStandIn::sendCancel);
        connect(ud, &UserData::signal_RtnOrder, this, &DeskStandIn::orderReturned);
        connect(ud, &UserData::signal_RtnTrade, this, &DeskStandIn::traded);
        connect(ud, &UserData::signal_RtnLev1MarketData, this,
                [pov](QString key) { pov->OnRtnMarketData(key.toStdString()); });
    }

    std::map<std::string, int> typeOfKey;   // order key -> strategy type
    int sent = 0;
    int cancels = 0;
    // Orders the counter has answered for good, with what they traded.
    std::set<std::string> ended;
    int64_t endedTraded = 0;

private:
    void sendOrder(StrategyType type, MYSTRATEGYBASEAPI::MyOrderInsertInfo *info)
    {
        std::unique_ptr<MYSTRATEGYBASEAPI::MyOrderInsertInfo> owned(info);
        MYSTRATEGYBASEAPI::TaskEngine *engine = engines[type];
        MIRUSTOCKAPI::CMIRUMkplInputOrderField o{};
        o.ExchangeID = info->ExchangeID;
        stocktest::put(o.InvestorID, Util::QStr2str(ud->getDefaultInvestorID()).c_str());
        stocktest::put(o.ShareholderID, Util::QStr2str(ud->getDefaultShareholderID(info->ExchangeID)).c_str());
        stocktest::put(o.SecurityID, info->SecurityID);
        o.Direction = info->Direction;
        o.LimitPrice = info->LimitPrice;
        o.VolumeTotalOriginal = info->Volume;
        Util::SetExchangeOrderPriceType(ApiType_Stock, 0, o.OrderPriceType, o.TimeCondition, o.VolumeCondition);
        stocktest::put(o.SInfo, info->StrategyTag);
        o.IInfo = info->IInfo;
        int requestID = -1;
        // The order is filed with its engine before the counter can answer.
        const int front = ud->vGetFrontID();
        const int session = ud->vGetSessionID();
        const int result = ud->reqOrderInsert(&o, requestID, [&](int orderRef) {
            const std::string key = Util::getFSOKey(front, session, orderRef);
            typeOfKey[key] = type;
            engine->OnOrderSent(info->StrategyID, key, info->SliceIndex, info->StartCount);
        });
        if (result == 0)
            ++sent;
        else
            engine->AddOffsetNumber(info->StrategyID, info->SliceIndex, info->StartCount, info->Volume);
    }

    void sendCancel(StrategyType, MYSTRATEGYBASEAPI::MyOrderActionInfo *info)
    {
        std::unique_ptr<MYSTRATEGYBASEAPI::MyOrderActionInfo> owned(info);
        MIRUSTOCKAPI::CMIRUMkplInputOrderActionField c{};
        c.ExchangeID = info->ExchangeID;
        c.FrontID = info->FrontID;
        c.SessionID = info->SessionID;
        c.OrderRef = info->OrderRef;
        stocktest::put(c.OrderSysID, info->OrderSysID);
        c.ActionFlag = '0';
        int requestID = -1;
        if (ud->reqOrderAction(&c, requestID) == 0)
            ++cancels;
    }

    void orderReturned(QString sysID)
    {
        auto &orders = *static_cast<StockOrderMap *>(ud->vGetOrderMap());
        const auto it = orders.find(sysID);
        if (it == orders.end() || !it->orderRecord)
            return;
        MIRUSTOCKAPI::CMIRUMkplOrderField *o = it->orderRecord.get();
        const auto type = typeOfKey.find(Util::getFSOKey(o->FrontID, o->SessionID, o->OrderRef));
        if (type == typeOfKey.end())
            return;
        // All traded, cancelled in part or in full, or refused.
        if (o->OrderStatus >= '4' && o->OrderStatus <= '7' && ended.insert(type->first).second)
            endedTraded += o->VolumeTraded;
        engines[type->second]->OnRtnOrderStock(std::atoi(o->SInfo), o);
    }

    void traded(QString tradeKey)
    {
        auto &trades = *static_cast<StockTradeMap *>(ud->vGetTradeMap());
        const auto it = trades.find(tradeKey);
        if (it == trades.end() || !it->tradeRecord)
            return;
        MIRUSTOCKAPI::CMIRUMkplTradeField *t = it->tradeRecord.get();
        const auto key = ud->getOrderKey().find(QString::fromLatin1(t->OrderSysID));
        if (key == ud->getOrderKey().end())
            return;
        const auto type = typeOfKey.find(key->key);
        if (type != typeOfKey.end())
            engines[type->second]->OnRtnTradeStock(key->stgyID, t);
    }

    KplStockUserData *ud;
    std::map<int, MYSTRATEGYBASEAPI::TaskEngine *> engines;
};

class EnginesOnTheSimulatedBroker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(
            QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // Orders trade in continuous trading, whatever the hour the test runs at.
        kplsim::Control::setClockAt(10, 0);
        ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00, 10000000, 10000000));
        clock.set(lanengine::todayAt(lanengine::systemTicks(), 10, 0, 0));
        // The account's own time checks follow the fake clock too.
        LanClock::setNowFunction([this] {
            return QDateTime::fromMSecsSinceEpoch(clock.now() / lanengine::kTicksPerMs);
        });
        logIn();
    }
    void TearDown() override
    {
        desk.reset();
        if (twap)
            twap->Release();
        if (pov)
            pov->Release();
        delete twapSpi;
        delete povSpi;
        LanClock::setNowFunction({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UserDataManager::deleteInstance();
    }

    void logIn()
    {
        const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
        ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(ud, nullptr);
        NodeLineInfoField node;
        node.Address = QString::fromLatin1(kFront);
        node.NodeID = QStringLiteral("1001");
        node.AddressAccount = 2;
        CurrentLoginInfoField login;
        login.UserID = QStringLiteral("100001");
        login.TDNodeLines = {node};
        ud->UpdateAllNodeInfo(login, node);
        ud->setLoginUserID(QStringLiteral("100001"));
        ud->setLoginPW(QStringLiteral("111111"));
        bool loginSent = false;
        bool ok = false;
        bool failed = false;
        QString failure;
        QObject::connect(ud, &UserData::signal_RspGetConnectionInfoFinished, ud, [&, this] {
            if (!loginSent) {
                loginSent = true;
                ud->reqTDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
            }
        });
        QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud,
                         [&, this](bool success, QString text, int) {
                             if (!success) {
                                 failed = true;
                                 failure = text;
                             }
                             if (success && text == QLatin1String("OK")) {
                                 ok = true;
                                 ud->startTimerOrderTrade();
                             }
                         });
        ud->startInitProcess();
        ud->initTDApi();
        ASSERT_TRUE(lantest::waitFor([&] { return ok || failed; }, 60000));
        ASSERT_TRUE(ok) << failure.toStdString();
        QObject::disconnect(ud, &UserData::signal_RspGetConnectionInfoFinished, ud, nullptr);
        QObject::disconnect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud, nullptr);

        twapSpi = new TwapSpi(ud->getUserDataID());
        povSpi = new PovSpi(ud->getUserDataID());
        twap = new MYPACEENGINEAPI::PaceEngineApiImpl(clock.function());
        pov = new MYQUOTAENGINEAPI::QuotaEngineApiImpl(clock.function());
        twap->RegisterSpi(twapSpi->engineInterface());
        pov->RegisterSpi(povSpi->engineInterface());
        twap->SetApiType(ApiType_Stock);
        pov->SetApiType(ApiType_Stock);
        twap->Init();
        pov->Init();
        twapTasks = makeTaskEngine(twap);
        povTasks = makeTaskEngine(pov);
        desk = std::make_unique<DeskStandIn>(ud, twapTasks.get(), povTasks.get());
    }

    // The account's level-1 quote of 600036 as the market-data library
    // would deliver it; the counter's own quote stays at 50.00.
    void quote(int64_t volume)
    {
        auto *q = new MIRULEV1API::CMIRUMkplMarketDataField{};
        *q = enginetest::quoteOf("600036", '1', 50.00, 49.99, 50.00, 55.00, 45.00, volume);
        const std::string time = lanengine::formatTime(clock.now());
        std::memcpy(q->UpdateTime, time.data(), 8);
        ud->slot_RtnLev1MarketData(q);
    }

    int64_t storeTradedVolume() const
    {
        int64_t total = 0;
        for (const StockTradeField &t : *static_cast<StockTradeMap *>(ud->vGetTradeMap()))
            if (t.tradeRecord && std::string(t.tradeRecord->SecurityID) == "600036")
                total += t.tradeRecord->Volume;
        return total;
    }

    stocktest::AppEnv env;
    enginetest::ManualClock clock;
    KplStockUserData *ud = nullptr;
    TwapSpi *twapSpi = nullptr;
    PovSpi *povSpi = nullptr;
    MYPACEENGINEAPI::PaceEngineApiImpl *twap = nullptr;
    MYQUOTAENGINEAPI::QuotaEngineApiImpl *pov = nullptr;
    std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> twapTasks;
    std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> povTasks;
    std::unique_ptr<DeskStandIn> desk;
};

TEST_F(EnginesOnTheSimulatedBroker, ATwapTaskAndAPovTaskTradeThroughTheStore)
{
    int64_t marketVolume = 5000000;
    quote(marketVolume);
    const int64_t tradedBefore = storeTradedVolume();
    const int64_t start = clock.now();
    const int64_t threeMinutes = 180 * lanengine::kTicksPerSecond;

    // TWAP: 600 shares in 6 orders over three minutes, at the best ask.
    MYSTRATEGYBASEAPI::TaskSliceField twapSlice{};
    twapSlice.StartTime = start;
    twapSlice.EndTime = start + threeMinutes;
    twapSlice.SliceVolume = 600;
    twapSlice.VolumePerOrder = 100;
    twapSlice.PriceType = 1;
    twapSlice.CancelSeconds = 60;
    twapSlice.Direction = '0';
    const int twapID = twapTasks->GetNextStrategyID();
    twapTasks->AddStrategy(twapID, "SH600036", "");
    twapTasks->SetStrategyDirection(twapID, '0');
    twapTasks->AddSlice(twapID, &twapSlice);
    twapTasks->SetStrategyPriceTick(twapID, 0.01);

    // POV: 20% of the market volume from now, at most 1500 shares.
    MYSTRATEGYBASEAPI::TaskSliceField povSlice{};
    povSlice.StartTime = start;
    povSlice.EndTime = start + threeMinutes;
    povSlice.SliceVolume = 1500;
    povSlice.PriceType = 1;
    povSlice.Depth = 1;
    povSlice.SweepRatio = 20.0;
    povSlice.OrderInterval = 3;
    povSlice.CancelType = 1;
    povSlice.CancelSeconds = 30;
    povSlice.Direction = '0';
    const int povID = povTasks->GetNextStrategyID();
    povTasks->AddStrategy(povID, "SH600036", "");
    povTasks->SetStrategyDirection(povID, '0');
    povTasks->SetSlices(povID, {povSlice});

    twapTasks->StartStrategy(twapID);
    povTasks->StartStrategy(povID);
    ASSERT_EQ(twapTasks->GetStrategyStatus(twapID), 1);
    ASSERT_EQ(povTasks->GetStrategyStatus(povID), 1);

    // The fake clock moves 2 s at a time, and only once the TWAP task has
    // placed every order due by then; the market trades 500 shares every 2 s.
    const auto finished = [&] {
        return twapTasks->GetStrategyStatus(twapID) == -2 && povTasks->GetStrategyStatus(povID) == -2;
    };
    const auto placedAllDue = [&] {
        const auto slices = twapTasks->GetStrategySlices(twapID);
        const int64_t due = std::min<int64_t>(6, (clock.now() - start) / (30 * lanengine::kTicksPerSecond) + 1);
        return twapTasks->GetStrategyStatus(twapID) != 1 || (!slices.empty() && slices[0].NextOrderNo - 1 >= due);
    };
    for (int step = 0; step < 200 && !finished(); ++step) {
        ASSERT_TRUE(lantest::waitFor(placedAllDue, 10000));
        clock.advanceSeconds(2);
        marketVolume += 500;
        quote(marketVolume);
        lantest::waitFor([] { return false; }, 10);
    }
    // A task may end at its end time with its last order still on the way:
    // its answer and fills come in after.
    ASSERT_TRUE(lantest::waitFor([&] {
        return finished() && desk->ended.size() == size_t(desk->sent) &&
               storeTradedVolume() - tradedBefore == desk->endedTraded;
    }));

    const auto twapTask = twapTasks->GetOneStrategy(twapID);
    EXPECT_EQ(twapTask.Status, -2);
    EXPECT_EQ(twapTask.TradedVolume, 600);
    EXPECT_NEAR(twapTask.AvgTradePrice, 50.00, 1e-9);
    EXPECT_EQ(twapTasks->GetStrategySlices(twapID)[0].TradedVolume, 600);
    const auto povTask = povTasks->GetOneStrategy(povID);
    EXPECT_EQ(povTask.Status, -2);
    EXPECT_EQ(povTask.TradedVolume, 1500);
    // The POV task never ran ahead of its share of the market.
    EXPECT_LE(povTask.TradedVolume, (marketVolume - 5000000) * 20 / 100);

    // Every order reached the counter and every fill reached the store.
    int inserts = 0;
    for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
        inserts += r.name == "ReqOrderInsert" && r.result == 0;
    EXPECT_GE(inserts, desk->sent);
    EXPECT_GE(desk->sent, 6 + 3);
    ASSERT_TRUE(lantest::waitFor([&] { return storeTradedVolume() == tradedBefore + 2100; }));
    // The store filed each engine's exchange order ids for its trades.
    int filed = 0;
    for (const KEYID &k : ud->getOrderKey())
        filed += k.stgyID == twapID || k.stgyID == povID;
    EXPECT_GE(filed, 7);
}

} // namespace
