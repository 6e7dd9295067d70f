// A grid task across a same-day restart on the simulated broker: it buys a
// level and moves its base, the grid service, its engine and the account
// store end as at the program's end, the counter starts afresh and takes
// its day back, and the account logs in again. The task comes back with the
// base it moved to and its day's counts, lists its orders and trades of the
// day, and started again it does not buy the level it already bought.
#include "ladder_sim_fixture.h"

#include "GridOrderWid.h"
#include "ServiceGridOrder.h"

#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "shell/SubwinType.h"
#include "table/MyStandardTableModel.h"

#include "KplSimControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;
using namespace MYLATTICEENGINEORDAPI;

namespace {

using namespace laddertest;

class LadderRestart : public LadderSim
{
protected:
    void TearDown() override
    {
        end();
        LadderSim::TearDown();
    }

    // The account logged in with its grid panel and service.
    void logInWithPanel()
    {
        ud = logIn();
        ASSERT_NE(ud, nullptr);
        panel = std::make_unique<GridOrderWidKplStock>(id, int(Subwin_Type::GridOrder), nullptr);
        service = panel->service();
        ASSERT_NE(service, nullptr);
        ASSERT_NE(service->engine(), nullptr);
    }

    // The grid panel, its service with the engine and the store go, as at
    // the program's end.
    void end()
    {
        panel.reset();
        service = nullptr;
        if (ud)
            UserDataManager::instance()->deleteUserData(id);
        ud = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The exchange order ids of the service's orders, as listed.
    QStringList listedOrders() const
    {
        QStringList ids;
        for (const GridOrdOrderField *o : service->orderRows())
            ids << QString::fromLatin1(o->OrderSysID);
        return ids;
    }

    // A new grid task of 000001 around 37.00, started.
    int startGridAround37()
    {
        GridOrdTaskField task;
        const int taskId = service->getNextTaskID();
        service->initDefaultTask(&task, taskId, QStringLiteral("000001_2"));
        gridAround37(task);
        service->AddTasks({task});
        EXPECT_TRUE(service->StartTasks({taskId}));
        EXPECT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '2'; }, kTimeoutMs));
        EXPECT_TRUE(lantest::waitFor([&] { return service->getLatestPrice(QStringLiteral("000001_2")) > 0; }, kTimeoutMs));
        return taskId;
    }

    // Ends as at the program's end and logs in again on a counter started
    // afresh, the quote where it was.
    void restart(double price)
    {
        end();
        ASSERT_NO_FATAL_FAILURE(startCounter());
        ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', price));
        ASSERT_NO_FATAL_FAILURE(logInWithPanel());
    }

    int buyTrades() const
    {
        int n = 0;
        for (const GridOrdTradeField *t : service->tradeRows())
            n += t->Direction == '0' ? 1 : 0;
        return n;
    }

    static bool ordersSent()
    {
        for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
            if (r.name == "ReqOrderInsert")
                return true;
        return false;
    }

    // What the counter's trades of the day hold of 000001.
    int64_t counterBought() const
    {
        int64_t volume = 0;
        for (const StockTradeField &t : *static_cast<const StockTradeMap *>(ud->vGetTradeMap()))
            if (t.tradeRecord && std::strcmp(t.tradeRecord->SecurityID, "000001") == 0 && t.tradeRecord->Direction == '0')
                volume += t.tradeRecord->Volume;
        return volume;
    }

    UserData *ud = nullptr;
    std::unique_ptr<GridOrderWidKplStock> panel;
    ServiceGridOrder *service = nullptr;
};

TEST_F(LadderRestart, AGridTaskComesBackWithItsMovedBaseAndDoesNotBuyTheSameLevelAgain)
{
    ASSERT_NO_FATAL_FAILURE(logInWithPanel());
    GridOrdTaskField task;
    const int taskId = service->getNextTaskID();
    service->initDefaultTask(&task, taskId, QStringLiteral("000001_2"));
    gridAround37(task);
    service->AddTasks({task});
    ASSERT_TRUE(service->StartTasks({taskId}));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '2'; }, kTimeoutMs));
    EXPECT_TRUE(panel->detectStgyRunning()) << "a running grid task holds up the program's end";
    ASSERT_TRUE(lantest::waitFor([&] { return service->getLatestPrice(QStringLiteral("000001_2")) > 0; }, kTimeoutMs));
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.78));
    ASSERT_TRUE(lantest::waitFor([&] { return buyTrades() == 1; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).RealTimeBasePrice < 36.9; }, kTimeoutMs));
    EXPECT_NEAR(service->getOneTask(taskId).RealTimeBasePrice, 36.80, 1e-6);
    ASSERT_TRUE(service->PauseTasks({taskId}));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '3'; }, kTimeoutMs));
    EXPECT_FALSE(panel->detectStgyRunning());

    end();
    ASSERT_NO_FATAL_FAILURE(startCounter());
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.78));
    kplsim::Control::clearRequestLog();
    ASSERT_NO_FATAL_FAILURE(logInWithPanel());
    ASSERT_TRUE(lantest::waitFor([&] { return counterBought() == 100; }, kTimeoutMs));
    lantest::waitFor([] { return false; }, 1000);
    EXPECT_FALSE(ordersSent()) << "nothing before the task is started";
    const GridOrdTaskField back = service->getOneTask(taskId);
    ASSERT_EQ(back.TaskID, taskId);
    EXPECT_NEAR(back.RealTimeBasePrice, 36.80, 1e-6);
    EXPECT_EQ(back.TodayBuyTimes, 1);
    EXPECT_EQ(back.TodayBuyTradeVolume, 100);

    // Started again at the same price: the level is bought already.
    ASSERT_TRUE(service->StartTasks({taskId}));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '2'; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getLatestPrice(QStringLiteral("000001_2")) > 0; }, kTimeoutMs));
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.79));
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.78));
    lantest::waitFor([] { return false; }, 1500);
    EXPECT_EQ(buyTrades(), 1) << "the day's buy alone";
    EXPECT_EQ(service->getOneTask(taskId).TodayBuyTimes, 1);
    EXPECT_EQ(counterBought(), 100);

    // The next level down is the grid's next buy.
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.58));
    ASSERT_TRUE(lantest::waitFor([&] { return buyTrades() == 2; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return counterBought() == 200; }, kTimeoutMs));
    EXPECT_EQ(service->getOneTask(taskId).TodayBuyTimes, 2);
    service->StopTasks({taskId});
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '4'; }, kTimeoutMs));
}

// The task bought and sold 100 and has a buy working at the counter when
// it is paused and the program ends. After the restart it lists the three
// orders and two trades of its day, in the monitor's tables too, without
// counting them into its figures again; the working buy's fill after the
// restart is listed and counted once.
TEST_F(LadderRestart, ARestoredGridTaskListsItsOrdersOfTheDayAndCountsOnlyTheirLaterFills)
{
    ASSERT_NO_FATAL_FAILURE(logInWithPanel());
    const int taskId = startGridAround37();
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.78));
    ASSERT_TRUE(lantest::waitFor([&] { return service->tradeRows().size() == 1; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).RealTimeBasePrice < 36.9; }, kTimeoutMs));
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 37.02));
    ASSERT_TRUE(lantest::waitFor([&] { return service->tradeRows().size() == 2; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).RealTimeBasePrice > 36.9; }, kTimeoutMs));
    // Nobody sells at the next buy's price: it waits at the counter.
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.78, 0));
    ASSERT_TRUE(lantest::waitFor([&] {
        return service->orderRows().size() == 3 && service->orderRows().last()->OrderSysID[0] != 0;
    }, kTimeoutMs));
    ASSERT_TRUE(service->PauseTasks({taskId}));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '3'; }, kTimeoutMs));
    const GridOrdTaskField before = service->getOneTask(taskId);
    EXPECT_EQ(before.TodayBuyTimes, 2);
    EXPECT_EQ(before.TodaySellTimes, 1);
    EXPECT_EQ(before.TodayBuyTradeVolume, 100);
    EXPECT_EQ(before.TodaySellTradeVolume, 100);
    const QStringList orders = listedOrders();

    ASSERT_NO_FATAL_FAILURE(restart(36.78));
    const GridOrdTaskField back = service->getOneTask(taskId);
    ASSERT_EQ(back.TaskID, taskId);
    EXPECT_EQ(back.Status, '4');
    EXPECT_EQ(listedOrders(), orders);
    for (const GridOrdOrderField *o : service->orderRows()) {
        EXPECT_EQ(o->TaskID, taskId);
        EXPECT_EQ(o->Volume, 100);
    }
    ASSERT_EQ(service->orderRows().size(), 3);
    EXPECT_EQ(service->orderRows()[0]->Direction, '0');
    EXPECT_EQ(service->orderRows()[0]->OrderStatus, '4');
    EXPECT_EQ(service->orderRows()[1]->Direction, '1');
    EXPECT_EQ(service->orderRows()[1]->OrderStatus, '4');
    EXPECT_EQ(service->orderRows()[2]->OrderStatus, '2') << "the buy still works";
    EXPECT_EQ(service->orderRows()[2]->VolumeTraded, 0);
    ASSERT_TRUE(lantest::waitFor([&] { return service->tradeRows().size() == 2; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] {
        return service->getModelOrder()->rowCount() == 3 && service->getModelTrade()->rowCount() == 2;
    }, kTimeoutMs));
    lantest::waitFor([] { return false; }, 1000);
    EXPECT_EQ(service->tradeRows().size(), 2);
    EXPECT_EQ(service->getOneTask(taskId).TodayBuyTradeVolume, 100) << "the day's trades are counted once";
    EXPECT_EQ(service->getOneTask(taskId).TodaySellTradeVolume, 100);
    EXPECT_EQ(service->getOneTask(taskId).TodayBuyTimes, 2);

    // The working buy fills now: its report and trade reach the task.
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.78, 100000));
    ASSERT_TRUE(lantest::waitFor([&] { return service->tradeRows().size() == 3; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return service->orderRows()[2]->OrderStatus == '4'; }, kTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).TodayBuyTradeVolume == 200; }, kTimeoutMs));
    lantest::waitFor([] { return false; }, 1000);
    EXPECT_EQ(service->getOneTask(taskId).TodayBuyTradeVolume, 200);
    EXPECT_EQ(service->getOneTask(taskId).TotalBuyTradeVolume, 200);
    EXPECT_EQ(counterBought(), 200);
}

// A task deleted after it traded is not in the task file: after a restart a
// new task passes over its number, and lists none of its orders.
TEST_F(LadderRestart, ANewTaskAfterARestartTakesNoNumberTheDaysGridOrdersCarry)
{
    ASSERT_NO_FATAL_FAILURE(logInWithPanel());
    const int taskId = startGridAround37();
    ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 36.78));
    ASSERT_TRUE(lantest::waitFor([&] { return service->tradeRows().size() == 1; }, kTimeoutMs));
    service->StopTasks({taskId});
    ASSERT_TRUE(lantest::waitFor([&] { return service->getOneTask(taskId).Status == '4'; }, kTimeoutMs));
    service->DeleteTasks({taskId});
    ASSERT_TRUE(lantest::waitFor([&] { return service->getVecTask().empty(); }, kTimeoutMs));

    ASSERT_NO_FATAL_FAILURE(restart(36.78));
    ASSERT_TRUE(lantest::waitFor([&] { return counterBought() == 100; }, kTimeoutMs));
    EXPECT_TRUE(service->getVecTask().empty());
    EXPECT_TRUE(service->orderRows().isEmpty());
    GridOrdTaskField task;
    const int next = service->getNextTaskID();
    EXPECT_GT(next, taskId);
    service->initDefaultTask(&task, next, QStringLiteral("000001_2"));
    service->AddTasks({task});
    ASSERT_EQ(service->getOneTask(next).TaskID, next);
    EXPECT_TRUE(service->orderRows().isEmpty());
}

} // namespace
