// The grid service on a stock store of the test's own, with the built engine:
// its orders go to the trader, a trade that comes before its order's report
// is counted when the report comes, trades of the account's other orders
// are not kept waiting, a task's order of an earlier session is listed
// without its traded volume counted twice, and a task whose custom base
// lies outside the day's limits sends nothing however it was started.
#include "../account/stock/recording_tdapi.h"
#include "../account/stock/stock_store_probe.h"
#include "ladder_fixture.h"

#include "GridOrderSpi.h"
#include "ServiceGridOrder.h"

#include "account/UserDataManager.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>

using namespace LOZ_SC_Space;
using namespace MYLATTICEENGINEORDAPI;

namespace {

class GridService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(laddertest::installEngine(env.tmp.path()));
        UserDataManager::registerStoreMaker(ApiType_Stock, [] { return new stocktest::StoreProbe; });
        store = static_cast<stocktest::StoreProbe *>(
            UserDataManager::instance()->getUserData(UserDataManager::instance()->createUserData(ApiType_Stock)));
        ASSERT_NE(store, nullptr);
        store->giveShareholders();
        store->setIsNeedInitTD(false);
        trader = new stocktest::OrderRecorder(store);
        store->setTDApi(trader);
        service = new ServiceGridOrderKplStock(store->getUserDataID(), nullptr);
        ASSERT_NE(service->engine(), nullptr);
    }
    void TearDown() override
    {
        delete service;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UserDataManager::deleteInstance();
    }

    // An order of task 1 as the engine hands it over.
    void pushOrder(GridOrdOrderField &o)
    {
        std::memset(static_cast<void *>(&o), 0, sizeof o);
        o.TaskID = 1;
        o.ExchangeID = '1';
        laddertest::put(o.SecurityID, "600000");
        o.Direction = '0';
        o.LimitPrice = 10.0;
        o.Volume = 100;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.LocalOrderNo = 1;
        o.StrategyID = 1;
        MyEventGridOrdPushOrder event(&o);
        QCoreApplication::sendEvent(service, &event);
    }
    void orderReturn(const char *sysID, int front, int session, int ref)
    {
        auto *r = stocktest::makeOrder(sysID, '4');
        r->FrontID = front;
        r->SessionID = session;
        r->OrderRef = ref;
        r->VolumeTotalOriginal = 100;
        r->VolumeTraded = 100;
        store->slot_RtnOrder(r, false);
    }

    stocktest::AppEnv env;
    stocktest::StoreProbe *store = nullptr;
    stocktest::OrderRecorder *trader = nullptr;
    ServiceGridOrder *service = nullptr;
};

TEST_F(GridService, ATradeBeforeItsOrderReportIsCountedWhenTheReportComes)
{
    service->AddTasks({laddertest::task(1)});
    GridOrdOrderField order;
    pushOrder(order);
    ASSERT_EQ(trader->inserts.size(), 1);
    ASSERT_EQ(order.LocalStatus, 'A');
    ASSERT_EQ(service->orderRows().size(), 1);

    // The trade comes first: it waits for the report.
    store->slot_RtnTrade(stocktest::makeTrade("T1", "S1", 100, 10.0), false);
    EXPECT_TRUE(service->tradeRows().isEmpty());
    EXPECT_EQ(service->pendingTradeCount(), 1);

    // Trades of other orders of the account do not stay: one whose order the
    // account knows as another's is dropped at once, one whose order is not
    // known yet once that order turns out another's.
    orderReturn("S90", order.FrontID + 7, order.SessionID + 7, 777);
    store->slot_RtnTrade(stocktest::makeTrade("T90", "S90", 100, 10.0), false);
    EXPECT_EQ(service->pendingTradeCount(), 1);
    store->slot_RtnTrade(stocktest::makeTrade("T91", "S91", 100, 10.0), false);
    EXPECT_EQ(service->pendingTradeCount(), 2);
    orderReturn("S91", order.FrontID + 7, order.SessionID + 7, 778);
    EXPECT_EQ(service->pendingTradeCount(), 1);
    EXPECT_TRUE(service->tradeRows().isEmpty());

    // The report of the service's order: its early trade is counted, once.
    orderReturn("S1", order.FrontID, order.SessionID, order.OrderRef);
    EXPECT_EQ(service->pendingTradeCount(), 0);
    ASSERT_EQ(service->tradeRows().size(), 1);
    EXPECT_EQ(service->tradeRows().at(0)->TaskID, 1);
    EXPECT_EQ(service->tradeRows().at(0)->TradeVolume, 100);
    orderReturn("S1", order.FrontID, order.SessionID, order.OrderRef);
    EXPECT_EQ(service->tradeRows().size(), 1);
}

TEST_F(GridService, ATaskWhoseCustomBaseIsOutsideTheDaysLimitsSendsNothingAndIsStopped)
{
    store->addSecurity("600000", '1', 0.01);
    auto &security = store->securities()[QStringLiteral("600000_1")];
    security.UpperLimitPrice = 11.00;
    security.LowerLimitPrice = 9.00;
    GridOrdTaskField t = laddertest::task(1);
    t.BasePriceType = 1;
    t.CustomBasePrice = 50.00;
    service->AddTasks({t});
    QSignalSpy messages(service, &ServiceGridOrder::signalRspMessageBox);
    const QString line = QStringLiteral("网格单任务 [#1] SH600000 自定义初始基准价50.00不在当日涨跌停价范围9.00~11.00之内");

    // Orders of such a task are refused, with one message for the run.
    GridOrdOrderField first, second;
    pushOrder(first);
    pushOrder(second);
    EXPECT_TRUE(trader->inserts.isEmpty());
    EXPECT_EQ(first.LocalStatus, 'B');
    EXPECT_EQ(second.LocalStatus, 'B');
    EXPECT_TRUE(service->orderRows().isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), line + QStringLiteral("\n请修改参数后再启动"));
    ASSERT_FALSE(service->logLines().isEmpty());
    EXPECT_EQ(service->logLines().last().mid(8), line);

    // Started by the engine itself, as at its start time: stopped at once.
    service->engine()->StartTasks({1});
    ASSERT_TRUE(lantest::waitFor([&] { return messages.count() == 2; }, 20000));
    EXPECT_EQ(messages.at(1).at(0).toString(), messages.at(0).at(0).toString());
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(1).Status == '4'; }, 20000));
    EXPECT_TRUE(trader->inserts.isEmpty());
}

// After a restart the counter reports the day's orders again; the service
// comes up after the login. A grid order of a task it holds is its own; the
// volume it had traded is in the task's figures already (they come back
// with the task file), so only fills beyond it are counted.
TEST_F(GridService, ATasksOrderOfAnEarlierSessionIsListedAndOnlyItsLaterFillsAreCounted)
{
    store->setLoginUserID(QStringLiteral("100001"));
    service->AddTasks({laddertest::task(1), laddertest::task(2, "000001", '2')});
    delete service;
    service = nullptr;
    struct DayOrder
    {
        const char *sysID;
        const char *tag;
        int number;
        int ref;
    };
    // Task 1's order; a TWAP order with the same number; a grid order of a
    // task the service does not hold; one of task 2 on another security.
    for (const DayOrder &d : {DayOrder{"S1", "LOGrid", 1, 5}, DayOrder{"S2", "1", 1, 6}, DayOrder{"S3", "LOGrid", 3, 7},
                              DayOrder{"S4", "LOGrid", 2, 8}}) {
        auto *r = stocktest::makeOrder(d.sysID, '3');
        r->OrderRef = d.ref;
        r->VolumeTotalOriginal = 300;
        r->VolumeTraded = 100;
        r->Turnover = 1000;
        laddertest::put(r->SInfo, d.tag);
        r->IInfo = d.number;
        store->slot_RtnOrder(r, false);
    }
    service = new ServiceGridOrderKplStock(store->getUserDataID(), nullptr);
    ASSERT_EQ(service->getVecTask().size(), 2u);
    ASSERT_EQ(service->orderRows().size(), 1);
    const GridOrdOrderField *o = service->orderRows().at(0);
    EXPECT_EQ(o->TaskID, 1);
    EXPECT_STREQ(o->OrderSysID, "S1");
    EXPECT_EQ(o->OrderRef, 5);
    EXPECT_EQ(o->Volume, 300);
    EXPECT_EQ(o->VolumeTraded, 100);
    EXPECT_EQ(o->OrderStatus, '3');
    EXPECT_EQ(o->LocalStatus, 'A');
    EXPECT_STREQ(o->OrderTag, "LOGrid");

    // Its trade of before the restart: listed, not counted again.
    store->slot_RtnTrade(stocktest::makeTrade("T1", "S1", 100, 10.0), false);
    ASSERT_EQ(service->tradeRows().size(), 1);
    EXPECT_EQ(service->tradeRows().at(0)->TaskID, 1);
    lantest::waitFor([] { return false; }, 200);
    EXPECT_EQ(service->getOneTask(1).TodayBuyTradeVolume, 0);
    // A fill of now: counted.
    store->slot_RtnTrade(stocktest::makeTrade("T2", "S1", 200, 10.0, "10:01:00"), false);
    ASSERT_EQ(service->tradeRows().size(), 2);
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(1).TodayBuyTradeVolume == 200; }, 20000));
    // Trades of the orders that are not its own are not listed.
    store->slot_RtnTrade(stocktest::makeTrade("T3", "S2", 100, 10.0), false);
    store->slot_RtnTrade(stocktest::makeTrade("T4", "S4", 100, 10.0), false);
    EXPECT_EQ(service->tradeRows().size(), 2);
    EXPECT_EQ(service->pendingTradeCount(), 0);
    // The order's report reaches its row.
    auto *done = stocktest::makeOrder("S1", '4');
    done->OrderRef = 5;
    done->VolumeTotalOriginal = 300;
    done->VolumeTraded = 300;
    store->slot_RtnOrder(done, false);
    EXPECT_EQ(o->OrderStatus, '4');
    EXPECT_EQ(o->VolumeTraded, 300);
    lantest::waitFor([] { return false; }, 200);
    EXPECT_EQ(service->getOneTask(1).TodayBuyTradeVolume, 200);
    EXPECT_EQ(service->getOneTask(2).TodayBuyTradeVolume, 0);
}

} // namespace
