// The compound-condition service of a stock account, bound the way the
// account store binds it (the engine library from the program folder): task
// operations and signals, level-1 subscriptions, the engine's orders through
// the store's order functions, insert answers, order returns, trades (also
// before their order's return), cancels, the tables and a new trading day.

#include "../account/stock/recording_tdapi.h"
#include "../account/stock/stock_store_probe.h"

#include "account/UserDataManager.h"
#include "common/TableHeaderIds.h"
#include "strategy/CompCondEvents.h"
#include "strategy/ServiceCompCondKplStock.h"
#include "table/MyStandardTableModel.h"

#include "TestSupport.h"
#include "compcond_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

using namespace LOZ_SC_Space;
using namespace MYCOMBOENGINEAPI;
using stocktest::put;

namespace {

using stocktest::OrderRecorder;

class Store : public stocktest::StoreProbe
{
public:
    QMap<QString, MIRULEV1API::CMIRUMkplMarketDataField *> &quotes() { return mpLev1MarketData; }
};

CombCondTaskField lastAbove(int id, int subID, double level, int volume = 100)
{
    return compcondtest::lastAbove(id, subID, "600000_1", level, volume, CCPT_Last);
}

class CompCondService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString folder = env.tmp.path() + QStringLiteral("/data/api/compcond");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_COMBO_ENGINE_FILE), folder + QStringLiteral("/libComboEngine.so")));
        UserDataManager::registerStoreMaker(ApiType_Stock, [] { return new Store; });
        store = static_cast<Store *>(
            UserDataManager::instance()->getUserData(UserDataManager::instance()->createUserData(ApiType_Stock)));
        store->giveShareholders();
        store->setIsNeedInitTD(false);
        trader = new OrderRecorder(store);
        store->setTDApi(trader);
        store->initCompCondApi();
        service = store->getCompCondService();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UserDataManager::deleteInstance();
    }
    void quote(double last)
    {
        {
            // The engine reads the quote on its own thread, under the store's lock.
            UserData::StoreWriteLock lock(store, StoreLock::Quotes);
            writeQuote(last);
        }
        emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    }
    void writeQuote(double last)
    {
        auto *&q = store->quotes()[QStringLiteral("600000_1")];
        if (!q) {
            q = new MIRULEV1API::CMIRUMkplMarketDataField{};
            std::strcpy(q->SecurityID, "600000");
            q->ExchangeID = '1';
            std::strcpy(q->TradingDay, "20260615");
            std::strcpy(q->UpdateTime, "10:00:00");
            q->UpperLimitPrice = 11;
            q->LowerLimitPrice = 9;
            q->PreClosePrice = 10;
        }
        q->LastPrice = last;
        q->BidPrice1 = last - 0.01;
        q->AskPrice1 = last + 0.01;
    }
    // Starts a task that fires on the next quote and waits for its order.
    CompCondOrderField *fire(int id, double level = 10.0)
    {
        const int before = service->orders().size() + failedOrders;
        service->AddMainTasks({lastAbove(id, id * 10 + 1, level)});
        service->StartMainTasks({id});
        quote(level + 0.5);
        const bool sent = lantest::waitFor([&] { return service->orders().size() + failedOrders > before; }, 10000);
        EXPECT_TRUE(sent);
        return sent && service->orders().size() > 0 ? service->orders().last() : nullptr;
    }
    char subTrigger(int id) { return service->getOneMainTask(id).SubTasks.at(0).SubTriggerStatus; }

    stocktest::AppEnv env;
    Store *store = nullptr;
    OrderRecorder *trader = nullptr;
    ServiceCompCond *service = nullptr;
    int failedOrders = 0;
};

TEST_F(CompCondService, TheStoreBindsTheEngineAndItsService)
{
    ASSERT_NE(store->getCompCondApi(), nullptr);
    ASSERT_NE(store->getCompCondSpi(), nullptr);
    ASSERT_NE(store->getIndexManager(), nullptr);
    ASSERT_NE(dynamic_cast<ServiceCompCondKplStock *>(service), nullptr);
    EXPECT_EQ(service->engine(), store->getCompCondApi());
    EXPECT_EQ(store->getTableModelCompCondOrder()->getTableName(), TableHeaderId_CompCondStockOrder);
    EXPECT_EQ(store->getTableModelCompCondTrade()->getTableName(), TableHeaderId_CompCondStockTrade);
    store->initCompCondApi();
    EXPECT_EQ(store->getCompCondService(), service) << "bound once";
}

TEST_F(CompCondService, TaskOperationsSignalsAndSubscriptions)
{
    QSignalSpy added(service, &ServiceCompCond::signalRtnMainTaskAdded);
    QSignalSpy deleted(service, &ServiceCompCond::signalRtnMainTaskDeleted);
    const int id = service->getNextMainTaskID();
    EXPECT_GT(id, 0);
    service->AddMainTasks({lastAbove(id, 1, 50), lastAbove(id + 1, 2, 50)});
    EXPECT_TRUE(lantest::waitFor([&] { return added.count() == 2; }));
    EXPECT_EQ(service->getVecMainTask().size(), 2u);
    EXPECT_EQ(service->getVecAllSubTask().size(), 2u);
    EXPECT_TRUE(service->isExistsRunningTask()) << "a new task is preprocessing until started or paused";

    EXPECT_TRUE(service->StartMainTasks({id}));
    EXPECT_TRUE(service->StartMainTasks({id + 1}));
    EXPECT_EQ(store->level1Subscriptions().value(QStringLiteral("600000_1")), 1) << "one reference for both";
    EXPECT_TRUE(service->isExistsRunningTask());
    EXPECT_EQ(service->getOneMainTask(id).TaskStatus, '3');

    service->PauseMainTasks({id});
    service->slot_TimerUnsub_timeout();
    EXPECT_EQ(store->level1Subscriptions().value(QStringLiteral("600000_1")), 1) << "the other task still runs";
    service->PauseMainTasks({id + 1});
    service->slot_TimerUnsub_timeout();
    EXPECT_FALSE(store->level1Subscriptions().contains(QStringLiteral("600000_1")));
    EXPECT_FALSE(service->isExistsRunningTask());
    EXPECT_TRUE(service->getDisplayRTValue(id, 1).size() >= 3);

    EXPECT_TRUE(service->DeleteMainTasks({id, id + 1}));
    EXPECT_TRUE(lantest::waitFor([&] { return deleted.count() == 1; }));
    EXPECT_TRUE(service->getVecMainTask().empty());

    CompCondExpressionErrorField error;
    EXPECT_FALSE(service->CheckExpression("1(", {"1"}, &error));
    EXPECT_EQ(error.errorType, '6');
}

TEST_F(CompCondService, ANewTaskPassesOverTheNumbersTheDaysOrdersCarry)
{
    // The day's orders as the counter reports them at a login after a
    // restart: tasks 1, 2 and 5 of this desk, and orders of other desks or
    // with tags that name no task.
    const struct
    {
        const char *tag;
        int value;
    } day[] = {{"CC1_11", 1}, {"CC2_21", 2}, {"CC5_3", 5}, {"4", 4}, {"LObs", 3}, {"CC_1", 6}, {"CC07_1", 7}, {"CC8", 8}};
    for (const auto &d : day) {
        auto o = std::make_shared<MIRUSTOCKAPI::CMIRUMkplOrderField>();
        std::memset(o.get(), 0, sizeof *o);
        put(o->SInfo, d.tag);
        o->IInfo = d.value;
        StockOrderField row;
        row.orderRecord = o;
        store->orders().insert(QString::number(store->orders().size() + 1), row);
    }
    EXPECT_EQ(service->getNextMainTaskID(), 3);
    EXPECT_EQ(service->getNextMainTaskID(), 4);
    EXPECT_EQ(service->getNextMainTaskID(), 6);
    EXPECT_EQ(service->getNextMainTaskID(), 7);
}

TEST_F(CompCondService, WithoutAnEngine)
{
    ServiceCompCondKplStock alone(UserData::globaluserdataID + 1000, nullptr);
    EXPECT_EQ(alone.getNextMainTaskID(), -1);
    EXPECT_EQ(alone.getNextSubTaskID(), -1);
    EXPECT_FALSE(alone.StartMainTasks({1}));
    EXPECT_FALSE(alone.PauseMainTasks({1}));
    EXPECT_FALSE(alone.DeleteMainTasks({1}));
    EXPECT_FALSE(alone.isExistsRunningTask());
    EXPECT_EQ(alone.getOneMainTask(1).MainTaskID, 0);
    EXPECT_TRUE(alone.getVecMainTask().empty());
    EXPECT_TRUE(alone.getDisplayRTValue(1, 1).empty());
    CompCondExpressionErrorField error;
    EXPECT_FALSE(alone.CheckExpression("1", {"1"}, &error));
}

TEST_F(CompCondService, AnEngineOrderIsSentAndFollowedThroughItsAnswersReturnsAndTrades)
{
    CompCondOrderField *o = fire(1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->LocalSendState, 'A');
    ASSERT_EQ(trader->inserts.size(), 1);
    const auto &in = trader->inserts[0];
    EXPECT_STREQ(in.InvestorID, "100001");
    EXPECT_STREQ(in.ShareholderID, "A001");
    EXPECT_STREQ(in.SecurityID, "600000");
    EXPECT_EQ(in.Direction, '0');
    EXPECT_DOUBLE_EQ(in.LimitPrice, 10.5);
    EXPECT_EQ(in.VolumeTotalOriginal, 100);
    EXPECT_EQ(in.OrderPriceType, '2');
    EXPECT_EQ(in.Operway, '3');
    EXPECT_EQ(in.ForceCloseReason, '0');
    EXPECT_STREQ(in.SInfo, "CC1_11");
    EXPECT_EQ(in.IInfo, 1);
    EXPECT_EQ(o->OrderRef, in.OrderRef);
    EXPECT_EQ(o->FrontID, store->vGetFrontID());

    // The order return fills the record; its trade joins the trade table.
    auto *ret = stocktest::makeOrder("S1", '3');
    ret->FrontID = o->FrontID;
    ret->SessionID = o->SessionID;
    ret->OrderRef = o->OrderRef;
    store->slot_RtnOrder(ret, false);
    EXPECT_STREQ(o->OrderSysID, "S1");
    EXPECT_EQ(o->OrderStatus, '3');
    auto *t = stocktest::makeTrade("T1", "S1", 100, 10.5);
    store->slot_RtnTrade(t, false);
    ASSERT_EQ(service->trades().size(), 1);
    EXPECT_EQ(service->trades()[0]->MainTaskID, 1);
    EXPECT_EQ(service->trades()[0]->SubTaskID, 11);
    EXPECT_STREQ(service->trades()[0]->TradeID, "T1");
    auto *done = stocktest::makeOrder("S1", '4');
    done->FrontID = o->FrontID;
    done->SessionID = o->SessionID;
    done->OrderRef = o->OrderRef;
    done->VolumeTraded = 100;
    done->Turnover = 1050;
    store->slot_RtnOrder(done, false);
    EXPECT_EQ(o->VolumeTraded, 100);
    EXPECT_EQ(subTrigger(1), '4') << "the engine heard it";

    // The tables take the rows in at the next refresh.
    service->slot_RefreshTableOrderTrade();
    EXPECT_EQ(store->getTableModelCompCondOrder()->rowCount(), 1);
    EXPECT_EQ(store->getTableModelCompCondTrade()->rowCount(), 1);

    // A trade of another order of the account is not the service's.
    store->slot_RtnTrade(stocktest::makeTrade("T9", "S9", 100, 10.5), false);
    EXPECT_EQ(service->trades().size(), 1);
}

TEST_F(CompCondService, ATradeBeforeItsOrderReturnIsKeptUntilTheReturnComes)
{
    CompCondOrderField *o = fire(2);
    ASSERT_NE(o, nullptr);
    store->slot_RtnTrade(stocktest::makeTrade("T2", "S2", 100, 10.5), false);
    EXPECT_TRUE(service->trades().isEmpty());
    auto *ret = stocktest::makeOrder("S2", '4');
    ret->FrontID = o->FrontID;
    ret->SessionID = o->SessionID;
    ret->OrderRef = o->OrderRef;
    ret->VolumeTraded = 100;
    store->slot_RtnOrder(ret, false);
    ASSERT_EQ(service->trades().size(), 1);
    EXPECT_EQ(service->trades()[0]->MainTaskID, 2);
}

TEST_F(CompCondService, OnlyTradesThatMayStillBeTheServicesWait)
{
    CompCondOrderField *o = fire(9);
    ASSERT_NE(o, nullptr);
    const auto orderReturn = [&](const char *sysID, int front, int session, int ref) {
        auto *r = stocktest::makeOrder(sysID, '4');
        r->FrontID = front;
        r->SessionID = session;
        r->OrderRef = ref;
        r->VolumeTraded = 100;
        store->slot_RtnOrder(r, false);
    };
    // The account knows the order as another session's: its trade is dropped at once.
    orderReturn("S90", o->FrontID + 7, o->SessionID + 7, 777);
    store->slot_RtnTrade(stocktest::makeTrade("T90", "S90", 100, 10.5), false);
    EXPECT_EQ(service->pendingTradeCount(), 0);

    // An order not known yet: its trade waits, and goes once the order turns out another's.
    store->slot_RtnTrade(stocktest::makeTrade("T91", "S91", 100, 10.5), false);
    EXPECT_EQ(service->pendingTradeCount(), 1);
    orderReturn("S91", o->FrontID + 7, o->SessionID + 7, 778);
    EXPECT_EQ(service->pendingTradeCount(), 0);

    // The service's own order: the early trade is filed when its return comes.
    store->slot_RtnTrade(stocktest::makeTrade("T92", "S92", 100, 10.5), false);
    EXPECT_EQ(service->pendingTradeCount(), 1);
    orderReturn("S92", o->FrontID, o->SessionID, o->OrderRef);
    EXPECT_EQ(service->pendingTradeCount(), 0);
    ASSERT_EQ(service->trades().size(), 1);
    EXPECT_STREQ(service->trades()[0]->TradeID, "T92");
    EXPECT_EQ(service->trades()[0]->MainTaskID, 9);
}

TEST_F(CompCondService, AnOrderOfADeletedTaskIsNotSent)
{
    service->AddMainTasks({lastAbove(8, 81, 50)});
    service->StartMainTasks({8});
    service->DeleteMainTasks({8});
    ASSERT_TRUE(lantest::waitFor([&] { return service->getVecMainTask().empty(); }));

    // The engine decided the order before the delete; it arrives after.
    auto *late = new CompCondOrderField{};
    late->ExchangeID = '1';
    std::strcpy(late->SecurityID, "600000");
    late->Direction = '0';
    late->LimitPrice = 50.5;
    late->VolumeTotalOriginal = 100;
    late->MainTaskID = 8;
    late->SubTaskID = 81;
    MyCompCondEvent::post(service, new MyEventCompCondPushOrder(uint64_t(reinterpret_cast<uintptr_t>(late))));
    QCoreApplication::sendPostedEvents(service);
    EXPECT_TRUE(trader->inserts.isEmpty());
    EXPECT_TRUE(service->orders().isEmpty());
    EXPECT_EQ(late->LocalSendState, 'B');   // kept with the failed sends
}

TEST_F(CompCondService, RejectionsFailuresAndCancels)
{
    // A counter rejection of the insert.
    CompCondOrderField *o = fire(3);
    ASSERT_NE(o, nullptr);
    emit store->signal_RspOrderInsert(QStringLiteral("600000_1"), '0', 0, QString(), o->OrderRef, QString(), 1);
    EXPECT_EQ(o->LocalSendState, 'A') << "an answer without error changes nothing";
    emit store->signal_RspOrderInsert(QStringLiteral("600000_1"), '0', 11004, QStringLiteral("可用资金不足"),
                                      o->OrderRef, QString(), 1);
    EXPECT_EQ(o->OrderStatus, '6');
    EXPECT_EQ(o->LocalSendState, 'C');
    EXPECT_EQ(Util::char2QStr(o->StatusMsg), QStringLiteral("可用资金不足"));
    EXPECT_EQ(subTrigger(3), '3');

    // A send the store refuses is not stored; the engine still hears of it.
    trader->insertResult = -5;
    const int sent = service->orders().size();
    service->AddMainTasks({lastAbove(4, 41, 20)});
    service->StartMainTasks({4});
    quote(20.5);
    ASSERT_TRUE(lantest::waitFor([&] { return subTrigger(4) == '3'; }, 10000));
    EXPECT_EQ(service->orders().size(), sent);
    trader->insertResult = 0;

    // Deleting a task with a working order cancels it at the counter.
    CompCondOrderField *w = fire(5, 30);
    ASSERT_NE(w, nullptr);
    auto *ret = stocktest::makeOrder("S5", '3');
    ret->FrontID = w->FrontID;
    ret->SessionID = w->SessionID;
    ret->OrderRef = w->OrderRef;
    store->slot_RtnOrder(ret, false);
    service->DeleteMainTasks({5});
    ASSERT_TRUE(lantest::waitFor([&] { return !trader->cancels.isEmpty(); }));
    EXPECT_EQ(trader->cancels[0].OrderRef, w->OrderRef);
    EXPECT_STREQ(trader->cancels[0].OrderSysID, "S5");
    EXPECT_EQ(trader->cancels[0].ActionFlag, '0');

    // A cancel of an order the service did not send is refused.
    auto *stranger = new CompCondOrderActionField{};
    stranger->OrderRef = 99999;
    MyCompCondEvent::post(service, new MyEventCompCondPushCancel(uint64_t(reinterpret_cast<uintptr_t>(stranger))));
    QCoreApplication::sendPostedEvents(service);
    EXPECT_EQ(trader->cancels.size(), 1);
}

TEST_F(CompCondService, ANewTradingDayEmptiesTheTablesAndTheLogKeepsItsLines)
{
    CompCondOrderField *o = fire(6);
    ASSERT_NE(o, nullptr);
    service->slot_RefreshTableOrderTrade();
    ASSERT_EQ(store->getTableModelCompCondOrder()->rowCount(), 1);
    ASSERT_FALSE(service->logLines().isEmpty());

    QList<OperationLogField> replayed;
    QObject::connect(store, &UserData::signal_updateLogCompCond, store,
                     [&](OperationLogField f) { replayed.append(f); });
    service->RestoreOpLog();
    EXPECT_EQ(replayed.size(), service->logLines().size());
    EXPECT_EQ(replayed[0].time.size(), 8);

    store->announceTDdatacleared(true);
    EXPECT_EQ(service->orders().size(), 1) << "the same day keeps everything";
    store->announceTDdatacleared(false);
    EXPECT_TRUE(service->orders().isEmpty());
    EXPECT_TRUE(service->logLines().isEmpty());
    EXPECT_EQ(store->getTableModelCompCondOrder()->rowCount(), 0);
    // The tasks stay; a new one orders again from the first row.
    fire(7);
    service->slot_RefreshTableOrderTrade();
    EXPECT_EQ(store->getTableModelCompCondOrder()->rowCount(), 1);
}

TEST(CompCondCodes, IndexCodesBecomeEngineCodes)
{
    const char periods[][2] = {{'0', 'B'}, {'1', 'C'}, {'2', 'F'}, {'3', 'H'}, {'4', 'I'}, {'5', 'J'}, {'9', 0}};
    for (const auto &p : periods)
        EXPECT_EQ(ServiceCompCond::ConvertToCCPeriodType(p[0]), p[1]) << p[0];
    EXPECT_EQ(ServiceCompCond::ConvertToCCAdjustType('0'), '0');
    EXPECT_EQ(ServiceCompCond::ConvertToCCAdjustType('2'), '2');
    EXPECT_EQ(ServiceCompCond::ConvertToCCAdjustType('7'), '1');
    EXPECT_EQ(ServiceCompCond::ConvertToCCSubIndexType('C'), 'C');
    EXPECT_EQ(ServiceCompCond::ConvertToCCSubIndexType('D'), 0);
}

} // namespace
