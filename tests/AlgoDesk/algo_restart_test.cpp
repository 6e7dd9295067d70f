// TWAP and POV tasks across a same-day restart on the simulated broker: a
// task trades part of its volume, the panel, the account store and its
// engines end as at the program's end, the counter starts afresh and takes
// its day back from the journal, and the account logs in again. The task
// comes back knowing what it traded, sends nothing before it is started and
// never trades past its total; its account alone sees it, and a number its
// day's orders carry is never given to a new task.
#include "StrategyMainWidKpl.h"
#include "StrategySimplifiedParamWid.h"
#include "algo_sim_store.h"
#include "algo_ticket.h"

#include "account/StrategyRecords.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "common/LanClock.h"
#include "shell/SubwinType.h"
#include "strategy/ServiceStrategyBase.h"
#include "strategy/TaskDay.h"
#include "strategy/TwapPovSpi.h"
#include "table/MyStandardTableModel.h"
#include "table/myTableModelInstances.h"
#include "SimLogin.h"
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

#include <atomic>
#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;

namespace {

std::atomic<int64_t> &g_clock = algotest::simClock();

// One login of an account with its algorithmic panel.
struct Session
{
    int id = 0;
    KplStockUserData *ud = nullptr;
    QWidget host;
    std::unique_ptr<StrategyMainWidKplStock> panel;
    algotest::StubTicket *ticket = nullptr;
    StrategySimplifiedParamWid *params = nullptr;

    MYSTRATEGYBASEAPI::TaskEngine *engine(int algorithm) const { return panel->engineOf(algorithm); }

    void openPanel()
    {
        panel = std::make_unique<StrategyMainWidKplStock>(id, 18, &host);
        ticket = new algotest::StubTicket(panel.get());
        params = new StrategySimplifiedParamWid(panel.get());
        panel->setQuickCreateInputs(ticket, params);
        panel->initContent();
        QCoreApplication::processEvents();
    }

    // The account's level-1 quote, as the market-data library delivers it.
    void quote(const char *security, char exchange, double price, int64_t volume = 1000000)
    {
        auto *q = new MIRULEV1API::CMIRUMkplMarketDataField{};
        std::strcpy(q->SecurityID, security);
        q->ExchangeID = exchange;
        q->LastPrice = q->AskPrice1 = price;
        q->BidPrice1 = price - 0.01;
        q->UpperLimitPrice = price * 1.1;
        q->LowerLimitPrice = price * 0.9;
        q->AskVolume1 = q->BidVolume1 = 100000;
        q->Volume = volume;
        const QByteArray t = QDateTime::fromMSecsSinceEpoch(g_clock.load() / 10000).toString(QStringLiteral("HH:mm:ss")).toLatin1();
        std::memcpy(q->UpdateTime, t.constData(), 8);
        ud->slot_RtnLev1MarketData(q);
    }

    // A TWAP task from the quick-create column: a buy over the minutes.
    void quickTwap(const char *security, char exchange, int volume, int minutes, int interval)
    {
        ticket->param.SecurityID = QLatin1String(security);
        ticket->param.ExchangeID = exchange;
        ticket->param.Direction = '0';
        ticket->param.PriceGear = 6;
        ticket->param.Volume = volume;
        params->twapPage().duration->setValue(minutes);
        params->twapPage().orderInterval->setValue(interval);
        ticket->clickOrder();
    }

    void checkAll()
    {
        for (int r = 0; r < panel->model()->rowCount(); ++r)
            panel->model()->setData(panel->model()->index(r, 0), Qt::Checked, Qt::CheckStateRole);
    }

    // Ends as at the program's end: the panel, then the account store with
    // its engines.
    void end()
    {
        panel.reset();
        if (ud)
            UserDataManager::instance()->deleteUserData(id);
        ud = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

int64_t dayTraded(UserData *ud, int number)
{
    int64_t traded = 0;
    for (const TaskDayOrder &o : dayTaskOrders(ud))
        if (o.number == number)
            traded += o.day.TradedVolume;
    return traded;
}

// What the counter's trades of the day hold of a security.
int64_t counterTrades(UserData *ud, const char *security)
{
    int64_t volume = 0;
    const auto *trades = static_cast<const StockTradeMap *>(ud->vGetTradeMap());
    for (const StockTradeField &t : *trades)
        if (t.tradeRecord && std::strcmp(t.tradeRecord->SecurityID, security) == 0)
            volume += t.tradeRecord->Volume;
    return volume;
}

bool ordersSentSinceCleared()
{
    for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
        if (r.name == "ReqOrderInsert")
            return true;
    return false;
}

class AlgoRestart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env.wm->setMsgBoxSeam(&seam);
        algotest::startClockAtTen();
        UserDataManager::registerStoreMaker(ApiType_Stock,
                                            [] { return static_cast<UserData *>(new algotest::ClockedStockUserData()); });
        restartCounter();
    }
    void TearDown() override
    {
        for (Session *s : {&first, &second, &other})
            s->end();
        UserDataManager::deleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LanClock::setNowFunction({});
        env.wm->setMsgBoxSeam(nullptr);
    }

    // A counter started afresh: it takes the day back at the next login.
    void restartCounter()
    {
        ASSERT_NO_FATAL_FAILURE(algotest::startCounter());
        ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 37.00));
    }

    void logIn(Session &s, const char *user, const char *password)
    {
        algotest::logInStock(user, password, s.id, s.ud);
    }

    void writeTaskFile(const QString &path, const QByteArray &lines)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(lines);
    }

    // Moves the clock on in steps, giving every due order time to be placed
    // and answered, until done or the time is reached.
    void runUntil(Session &s, int64_t until, const std::function<bool()> &done,
                  const std::function<void()> &eachStep)
    {
        while (g_clock.load() < until && !done()) {
            g_clock += 10 * lanengine::kTicksPerSecond;
            eachStep();
            lantest::waitFor([] { return false; }, 150);
            lantest::waitFor([&] {
                for (int algorithm : {1, 2})
                    for (const auto &t : s.engine(algorithm)->GetVecStrategy())
                        if (t.Status == 1 && t.PendingVolume != 0)
                            return false;
                return true;
            }, 5000);
        }
    }

    // Ends the first session as at the program's end and logs the account in
    // again on a counter started afresh, at the given time; the session the
    // steps go on in.
    Session *restartAt(int hour, int minute)
    {
        first.end();
        restartCounter();
        g_clock = lanengine::todayAt(g_clock.load(), hour, minute, 0);
        logIn(second, "100001", "111111");
        second.openPanel();
        return &second;
    }

    // TWAP task 7 (1000 of 600000 from 10:00 to 10:10, 200 an order) of the
    // first session trades 400 and is paused.
    void twapTradesFourHundredAndPauses()
    {
        ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
        ASSERT_NO_FATAL_FAILURE(writeTaskFile(first.ud->getStgyTwapFilePath(),
                                              "TWAP,7,SH600000,10:00:00,10:10:00,1000,200,1,0,30,0.000,0,0.000,"
                                              "0.000,0.000,0,0,0\r\n"));
        first.openPanel();
        MYSTRATEGYBASEAPI::TaskEngine *twap = first.engine(1);
        const auto step = [&] { first.quote("600000", '1', 9.00); };
        const auto traded = [&] { return twap->GetOneStrategy(7).TradedVolume; };
        step();
        first.checkAll();
        first.panel->on_pushButton_strategymain_start_clicked();
        ASSERT_EQ(twap->GetStrategyStatus(7), 1);
        runUntil(first, lanengine::todayAt(g_clock.load(), 10, 2, 30), [&] { return traded() >= 400; }, step);
        ASSERT_TRUE(lantest::waitFor([&] { return traded() == 400; }, 20000));
        first.checkAll();
        first.panel->on_pushButton_strategymain_pause_clicked();
        ASSERT_EQ(twap->GetStrategyStatus(7), -4);
    }

    // Task 7 as above; with or without a restart it is resumed to 600,
    // stopped and started again. What the counter traded of 600000 then.
    void twapStoppedAndStartedAgain(bool restart, int64_t *counter)
    {
        ASSERT_NO_FATAL_FAILURE(twapTradesFourHundredAndPauses());
        Session *s = &first;
        const auto step = [&] { s->quote("600000", '1', 9.00); };
        const auto traded = [&] { return s->engine(1)->GetOneStrategy(7).TradedVolume; };

        if (restart) {
            s = restartAt(10, 3);
            ASSERT_TRUE(s->ud);
            ASSERT_EQ(s->engine(1)->GetStrategyStatus(7), -4);
            EXPECT_EQ(traded(), 400);
        } else {
            g_clock = lanengine::todayAt(g_clock.load(), 10, 3, 0);
        }
        // Resumed, it goes on from its 400.
        step();
        s->checkAll();
        s->panel->on_pushButton_strategymain_start_clicked();
        ASSERT_EQ(s->engine(1)->GetStrategyStatus(7), 1);
        EXPECT_EQ(traded(), 400);
        runUntil(*s, lanengine::todayAt(g_clock.load(), 10, 5, 0), [&] { return traded() >= 600; }, step);
        ASSERT_TRUE(lantest::waitFor([&] { return traded() == 600; }, 20000));
        s->checkAll();
        s->panel->on_pushButton_strategymain_stop_clicked();
        ASSERT_EQ(s->engine(1)->GetStrategyStatus(7), -3);

        // Started again: a fresh run, from 0 of its total.
        s->checkAll();
        s->panel->on_pushButton_strategymain_start_clicked();
        ASSERT_EQ(s->engine(1)->GetStrategyStatus(7), 1);
        EXPECT_EQ(traded(), 0);
        runUntil(*s, lanengine::todayAt(g_clock.load(), 10, 10, 30),
                 [&] { return s->engine(1)->GetStrategyStatus(7) == -2; }, step);
        ASSERT_TRUE(lantest::waitFor([&] { return s->engine(1)->GetStrategyStatus(7) == -2; }, 20000));
        EXPECT_EQ(traded(), 1000);
        ASSERT_TRUE(lantest::waitFor([&] { return counterTrades(s->ud, "600000") >= 1600; }, 20000));
        *counter = counterTrades(s->ud, "600000");
    }

    // POV task 3 (1000 of 600000 at 10% of the market) trades at least 400
    // and is paused; with or without a restart it is resumed to at least
    // 600, stopped and started again. What it had traded when stopped, and
    // what the counter traded of 600000 in the end.
    void povStoppedAndStartedAgain(bool restart, int64_t *atStop, int64_t *counter)
    {
        ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
        ASSERT_NO_FATAL_FAILURE(writeTaskFile(first.ud->getStgyPovFilePath(),
                                              "POV,3,SH600000,10:00:00,10:30:00,1000,0,1,0,30,0.000,1,10.00,1,0.000,"
                                              "0.000,0\r\n"));
        first.openPanel();
        Session *s = &first;
        int64_t market = 1000000;
        int64_t perStep = 2000;
        const auto step = [&] { s->quote("600000", '1', 9.00, market += perStep); };
        const auto task = [&] { return s->engine(2)->GetOneStrategy(3); };
        s->quote("600000", '1', 9.00, market);
        s->checkAll();
        s->panel->on_pushButton_strategymain_start_clicked();
        ASSERT_EQ(task().Status, 1);
        runUntil(*s, lanengine::todayAt(g_clock.load(), 10, 2, 0), [&] { return task().TradedVolume >= 400; }, step);
        ASSERT_TRUE(lantest::waitFor([&] { return task().TradedVolume >= 400; }, 20000));
        s->checkAll();
        s->panel->on_pushButton_strategymain_pause_clicked();
        ASSERT_TRUE(lantest::waitFor([&] { return task().PendingVolume == 0; }, 20000));
        const int64_t paused = task().TradedVolume;

        if (restart) {
            s = restartAt(10, 5);
            ASSERT_TRUE(s->ud);
            ASSERT_EQ(task().Status, -4);
            EXPECT_EQ(task().TradedVolume, paused);
        } else {
            g_clock = lanengine::todayAt(g_clock.load(), 10, 5, 0);
        }
        s->quote("600000", '1', 9.00, market += 50000);
        s->checkAll();
        s->panel->on_pushButton_strategymain_start_clicked();
        ASSERT_EQ(task().Status, 1);
        EXPECT_EQ(task().TradedVolume, paused);
        runUntil(*s, lanengine::todayAt(g_clock.load(), 10, 8, 0), [&] { return task().TradedVolume >= 600; }, step);
        ASSERT_TRUE(lantest::waitFor([&] { return task().TradedVolume >= 600; }, 20000));
        s->checkAll();
        s->panel->on_pushButton_strategymain_stop_clicked();
        ASSERT_EQ(task().Status, -3);
        ASSERT_TRUE(lantest::waitFor([&] { return task().PendingVolume == 0; }, 20000));
        *atStop = task().TradedVolume;
        ASSERT_LT(*atStop, 1000);

        // Started again: a fresh run, from 0 of its total.
        s->checkAll();
        s->panel->on_pushButton_strategymain_start_clicked();
        ASSERT_EQ(task().Status, 1);
        EXPECT_EQ(task().TradedVolume, 0);
        perStep = 100000;
        runUntil(*s, lanengine::todayAt(g_clock.load(), 10, 20, 0), [&] { return task().Status == -2; }, step);
        ASSERT_TRUE(lantest::waitFor([&] { return task().Status == -2; }, 20000));
        EXPECT_EQ(task().TradedVolume, 1000);
        ASSERT_TRUE(lantest::waitFor([&] { return counterTrades(s->ud, "600000") >= *atStop + 1000; }, 20000));
        *counter = counterTrades(s->ud, "600000");
    }

    stocktest::AppEnv env;
    lantest::RecordingSeam seam;
    Session first, second, other;
};

TEST_F(AlgoRestart, ATwapTaskComesBackWithWhatItTradedAndNeverPassesItsTotal)
{
    // 1000 of 600000 from 10:00 to 10:10, 200 an order: one every two minutes.
    ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
    const QString file = first.ud->getStgyTwapFilePath();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/data/strategy/stock/100001/PaceEngine.csv"))) << file.toStdString();
    ASSERT_NO_FATAL_FAILURE(writeTaskFile(file, "TWAP,7,SH600000,10:00:00,10:10:00,1000,200,1,0,30,0.000,0,0.000,"
                                                "0.000,0.000,0,0,0\r\n"));
    first.openPanel();
    MYSTRATEGYBASEAPI::TaskEngine *twap = first.engine(1);
    ASSERT_EQ(twap->GetVecStrategy().size(), 1u);
    first.quote("600000", '1', 9.00);
    first.quote("000001", '2', 37.00);
    first.checkAll();
    first.panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(twap->GetStrategyStatus(7), 1);

    // A task made from the quick-create column takes the next number,
    // trades once and goes into the task file.
    first.quickTwap("000001", '2', 1000, 10, 120);
    ASSERT_EQ(twap->GetVecStrategy().size(), 2u);
    const int quick = twap->GetVecStrategy()[1].StrategyID;
    EXPECT_EQ(quick, 8);
    EXPECT_TRUE(first.ud->readStgyTaskFile(StrategyType::TWAP).join(QLatin1Char('\n')).contains(QStringLiteral("TWAP,8,SZ000001,")));

    const auto step = [&] {
        first.quote("600000", '1', 9.00);
        first.quote("000001", '2', 37.00);
    };
    runUntil(first, lanengine::todayAt(g_clock.load(), 10, 2, 30),
             [&] { return twap->GetOneStrategy(7).TradedVolume >= 400; }, step);
    ASSERT_TRUE(lantest::waitFor([&] {
        return twap->GetOneStrategy(7).TradedVolume == 400 && twap->GetOneStrategy(quick).TradedVolume > 0;
    }, 20000));
    first.checkAll();
    first.panel->on_pushButton_strategymain_pause_clicked();
    ASSERT_EQ(twap->GetStrategyStatus(7), -4);
    ASSERT_EQ(twap->GetStrategyStatus(quick), -4);
    ASSERT_TRUE(lantest::waitFor([&] { return twap->GetOneStrategy(quick).PendingVolume == 0; }, 20000));
    const int64_t quickTraded = twap->GetOneStrategy(quick).TradedVolume;
    // The quick task is in the task file with the other: the exit question
    // names neither.
    EXPECT_TRUE(ServiceStrategyBase::unrestoredTasksOf(first.id).isEmpty());

    // The program ends; the file is what the accounts of the kind used to
    // share, and the counter starts afresh.
    const QString shared = first.ud->getStgyDirPath() + QStringLiteral("/PaceEngine.csv");
    first.end();
    ASSERT_TRUE(QFile::rename(file, shared));
    ASSERT_NO_FATAL_FAILURE(restartCounter());
    g_clock = lanengine::todayAt(g_clock.load(), 10, 3, 0);

    // Another account logs in first: the shared file is not its own.
    ASSERT_NO_FATAL_FAILURE(logIn(other, "100002", "222222"));
    other.openPanel();
    EXPECT_TRUE(other.engine(1)->GetVecStrategy().empty());
    EXPECT_TRUE(other.engine(2)->GetVecStrategy().empty());
    EXPECT_TRUE(QFile::exists(shared));

    // The first account again: it takes its file over, and the task is
    // back paused with its 400, sending nothing.
    kplsim::Control::clearRequestLog();
    ASSERT_NO_FATAL_FAILURE(logIn(second, "100001", "111111"));
    EXPECT_EQ(dayTraded(second.ud, 7), 400);
    second.openPanel();
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_TRUE(QFile::exists(second.ud->getStgyTwapFilePath()));
    twap = second.engine(1);
    ASSERT_EQ(twap->GetVecStrategy().size(), 2u) << "the quick task comes back too";
    EXPECT_EQ(twap->GetStrategyStatus(7), -4);
    EXPECT_EQ(twap->GetOneStrategy(7).TradedVolume, 400);
    EXPECT_EQ(twap->GetStrategyStatus(quick), -4);
    EXPECT_EQ(twap->GetOneStrategy(quick).TradedVolume, quickTraded);
    for (int i = 0; i < 3; ++i) {
        g_clock += 10 * lanengine::kTicksPerSecond;
        second.quote("600000", '1', 9.00);
        lantest::waitFor([] { return false; }, 100);
    }
    EXPECT_FALSE(ordersSentSinceCleared()) << "nothing before the task is started";

    // Started again it places the 600 it has left, and ends done.
    second.checkAll();
    second.panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(twap->GetStrategyStatus(7), 1);
    runUntil(second, lanengine::todayAt(g_clock.load(), 10, 10, 30),
             [&] { return twap->GetStrategyStatus(7) == -2; }, [&] { second.quote("600000", '1', 9.00); });
    ASSERT_TRUE(lantest::waitFor([&] { return twap->GetStrategyStatus(7) == -2; }, 20000));
    EXPECT_EQ(twap->GetOneStrategy(7).TradedVolume, 1000);
    ASSERT_TRUE(lantest::waitFor([&] { return dayTraded(second.ud, 7) == 1000; }, 20000));
    EXPECT_EQ(counterTrades(second.ud, "600000"), 1000);

    // A new task never takes a number the day's orders carry.
    second.quote("000001", '2', 37.00);
    second.quickTwap("000001", '2', 100, 1, 10);
    ASSERT_EQ(twap->GetVecStrategy().size(), 3u);
    EXPECT_EQ(twap->GetVecStrategy()[2].StrategyID, 9);
    second.panel->stopAllTasks();
}

TEST_F(AlgoRestart, APovTaskComesBackWithWhatItTradedAndNeverPassesItsTotal)
{
    // 1000 of 600000 at 10% of the market's volume.
    ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
    ASSERT_NO_FATAL_FAILURE(writeTaskFile(first.ud->getStgyPovFilePath(),
                                          "POV,3,SH600000,10:00:00,10:30:00,1000,0,1,0,30,0.000,1,10.00,1,0.000,"
                                          "0.000,0\r\n"));
    first.openPanel();
    MYSTRATEGYBASEAPI::TaskEngine *pov = first.engine(2);
    ASSERT_EQ(pov->GetVecStrategy().size(), 1u);
    int64_t market = 1000000;
    first.quote("600000", '1', 9.00, market);
    first.checkAll();
    first.panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(pov->GetStrategyStatus(3), 1);
    // The market trades 4000: the task's share is 400.
    runUntil(first, lanengine::todayAt(g_clock.load(), 10, 2, 0), [&] { return pov->GetOneStrategy(3).TradedVolume >= 400; },
             [&] { first.quote("600000", '1', 9.00, market += 2000); });
    ASSERT_TRUE(lantest::waitFor([&] { return pov->GetOneStrategy(3).TradedVolume >= 400; }, 20000));
    first.checkAll();
    first.panel->on_pushButton_strategymain_pause_clicked();
    ASSERT_EQ(pov->GetStrategyStatus(3), -4);
    ASSERT_TRUE(lantest::waitFor([&] { return pov->GetOneStrategy(3).PendingVolume == 0; }, 20000));
    const int64_t before = pov->GetOneStrategy(3).TradedVolume;
    ASSERT_GE(before, 400);
    ASSERT_LT(before, 1000);

    first.end();
    ASSERT_NO_FATAL_FAILURE(restartCounter());
    g_clock = lanengine::todayAt(g_clock.load(), 10, 5, 0);
    kplsim::Control::clearRequestLog();
    ASSERT_NO_FATAL_FAILURE(logIn(second, "100001", "111111"));
    second.openPanel();
    pov = second.engine(2);
    ASSERT_EQ(pov->GetVecStrategy().size(), 1u);
    EXPECT_EQ(pov->GetStrategyStatus(3), -4);
    EXPECT_EQ(pov->GetOneStrategy(3).TradedVolume, before);
    second.quote("600000", '1', 9.00, market += 50000);
    lantest::waitFor([] { return false; }, 300);
    EXPECT_FALSE(ordersSentSinceCleared()) << "nothing before the task is started";

    // The market trades far more than the task's total: it places its rest.
    second.checkAll();
    second.panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(pov->GetStrategyStatus(3), 1);
    runUntil(second, lanengine::todayAt(g_clock.load(), 10, 20, 0), [&] { return pov->GetStrategyStatus(3) == -2; },
             [&] { second.quote("600000", '1', 9.00, market += 100000); });
    ASSERT_TRUE(lantest::waitFor([&] { return pov->GetStrategyStatus(3) == -2; }, 20000));
    EXPECT_EQ(pov->GetOneStrategy(3).TradedVolume, 1000);
    ASSERT_TRUE(lantest::waitFor([&] { return dayTraded(second.ud, 3) == 1000; }, 20000));
    EXPECT_EQ(counterTrades(second.ud, "600000"), 1000);
}

// A fresh run (a start after a stop) counts from nothing and places the
// whole total, a resumed run goes on from everything the task traded: the
// same with a restart between as without one.
TEST_F(AlgoRestart, AStoppedTwapTaskStartedAgainRunsAfreshWithoutARestart)
{
    int64_t counter = 0;
    ASSERT_NO_FATAL_FAILURE(twapStoppedAndStartedAgain(false, &counter));
    EXPECT_EQ(counter, 1600);
}

TEST_F(AlgoRestart, AStoppedTwapTaskStartedAgainRunsAfreshAfterARestart)
{
    int64_t counter = 0;
    ASSERT_NO_FATAL_FAILURE(twapStoppedAndStartedAgain(true, &counter));
    EXPECT_EQ(counter, 1600) << "600 of the runs before the stop and the fresh run's 1000";
}

TEST_F(AlgoRestart, AStoppedPovTaskStartedAgainRunsAfreshWithoutARestart)
{
    int64_t atStop = 0, counter = 0;
    ASSERT_NO_FATAL_FAILURE(povStoppedAndStartedAgain(false, &atStop, &counter));
    EXPECT_EQ(counter, atStop + 1000);
}

TEST_F(AlgoRestart, AStoppedPovTaskStartedAgainRunsAfreshAfterARestart)
{
    int64_t atStop = 0, counter = 0;
    ASSERT_NO_FATAL_FAILURE(povStoppedAndStartedAgain(true, &atStop, &counter));
    EXPECT_EQ(counter, atStop + 1000) << "what the runs before the stop traded and the fresh run's 1000";
}

// Orders the earlier run left working at the counter are the restored
// task's: their fills after the restart reach it, and it ends with exactly
// its total.
TEST_F(AlgoRestart, ARestoredTaskLearnsWhatBecameOfTheOrdersItLeftWorking)
{
    // 1000 of 600000 at a fixed 8.50 while the counter asks 9.00: they rest.
    ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
    ASSERT_NO_FATAL_FAILURE(writeTaskFile(first.ud->getStgyTwapFilePath(),
                                          "TWAP,7,SH600000,10:00:00,10:10:00,1000,200,12,0,30,8.500,0,0.000,"
                                          "0.000,0.000,0,0,0\r\n"));
    first.openPanel();
    first.quote("600000", '1', 9.00);
    first.checkAll();
    first.panel->on_pushButton_strategymain_start_clicked();
    MYSTRATEGYBASEAPI::TaskEngine *twap = first.engine(1);
    ASSERT_EQ(twap->GetStrategyStatus(7), 1);
    while (g_clock.load() < lanengine::todayAt(g_clock.load(), 10, 2, 30)) {
        g_clock += 10 * lanengine::kTicksPerSecond;
        first.quote("600000", '1', 9.00);
        lantest::waitFor([] { return false; }, 100);
    }
    ASSERT_TRUE(lantest::waitFor([&] { return twap->GetOneStrategy(7).PendingVolume == 400; }, 20000));
    EXPECT_EQ(twap->GetOneStrategy(7).TradedVolume, 0);

    // The program ends while they work, its cancels kept from the counter
    // by a lost connection.
    const std::string front = "tcp://127.0.0.1:17001";
    ASSERT_TRUE(kplsim::Control::dropFront(front));
    lantest::waitFor([] { return false; }, 200);
    first.end();
    ASSERT_TRUE(kplsim::Control::restoreFront(front));
    Session *s = restartAt(10, 3);
    ASSERT_TRUE(s->ud);
    twap = s->engine(1);
    ASSERT_EQ(twap->GetStrategyStatus(7), -4);
    EXPECT_EQ(twap->GetOneStrategy(7).PendingVolume, 400);

    // The counter's price comes down to them: they fill, and the paused task knows.
    ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 8.50));
    ASSERT_TRUE(lantest::waitFor([&] { return twap->GetOneStrategy(7).TradedVolume == 400; }, 20000))
        << twap->GetOneStrategy(7).TradedVolume;
    EXPECT_EQ(twap->GetOneStrategy(7).PendingVolume, 0);
    EXPECT_EQ(twap->GetStrategyStatus(7), -4);
    // Listed with the task's orders, as those this run sends are.
    int listed = 0;
    {
        std::lock_guard<std::recursive_mutex> l(s->ud->getCS_Stgy_ListStgyOrderInfo());
        for (const StrategyOrderField *o : s->ud->getlistStrategyOrderInfo())
            listed += o->StrategyID == 7 && o->StrategyType == 1 ? 1 : 0;
    }
    EXPECT_EQ(listed, 2);

    // Resumed, it places the 600 left, and the counter ends with the total.
    s->checkAll();
    s->panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(twap->GetStrategyStatus(7), 1);
    runUntil(*s, lanengine::todayAt(g_clock.load(), 10, 10, 30), [&] { return twap->GetStrategyStatus(7) == -2; },
             [&] { s->quote("600000", '1', 8.50); });
    ASSERT_TRUE(lantest::waitFor([&] { return twap->GetStrategyStatus(7) == -2; }, 20000));
    EXPECT_EQ(twap->GetOneStrategy(7).TradedVolume, 1000);
    ASSERT_TRUE(lantest::waitFor([&] { return counterTrades(s->ud, "600000") == 1000; }, 20000));
    lantest::waitFor([] { return false; }, 300);
    EXPECT_EQ(counterTrades(s->ud, "600000"), 1000);
}

// The algorithm trades panel (算法成交) lists after a restart the trades it
// listed before, once each and in their order, as 算法委托 lists the
// orders; a resumed run's trades join them once and still reach the task.
TEST_F(AlgoRestart, TheTradesPanelListsTheDaysTradesOfTheTasksAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(twapTradesFourHundredAndPauses());
    Session *s = &first;
    MYSTRATEGYBASEAPI::TaskEngine *twap = s->engine(1);
    const auto step = [&] { s->quote("600000", '1', 9.00); };
    // What the panel shows: its rows' trade numbers and volumes.
    const auto shown = [&] {
        QStringList rows;
        MyStandardTableModel *model = s->ud->getTableModelStgyTrade();
        const QList<StrategyTradeField *> &listed = s->ud->getlistStrategyTradeInfo();
        for (int r = 0; model && r < model->rowCount() && r < listed.size(); ++r)
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(QString::fromLatin1(listed.at(r)->TradeID))
                        .arg(listed.at(r)->StrategyID)
                        .arg(listed.at(r)->StrategyType)
                        .arg(listed.at(r)->Volume);
        return model && model->rowCount() == listed.size() ? rows : QStringList{QStringLiteral("not drawn yet")};
    };
    ASSERT_TRUE(lantest::waitFor([&] { return shown().size() == 2; }, 5000)) << shown().join(QLatin1Char('|')).toStdString();
    const QStringList before = shown();
    for (const QString &row : before)
        EXPECT_TRUE(row.endsWith(QStringLiteral(" 7 1 200"))) << row.toStdString();

    s = restartAt(10, 3);
    ASSERT_TRUE(s->ud);
    twap = s->engine(1);
    ASSERT_EQ(twap->GetStrategyStatus(7), -4);
    EXPECT_EQ(twap->GetOneStrategy(7).TradedVolume, 400);
    ASSERT_TRUE(lantest::waitFor([&] { return shown() == before; }, 5000)) << shown().join(QLatin1Char('|')).toStdString();

    // Resumed: its next trades are listed after them, once, and counted.
    step();
    s->checkAll();
    s->panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(twap->GetStrategyStatus(7), 1);
    runUntil(*s, lanengine::todayAt(g_clock.load(), 10, 5, 0), [&] { return twap->GetOneStrategy(7).TradedVolume >= 600; },
             step);
    ASSERT_TRUE(lantest::waitFor([&] { return twap->GetOneStrategy(7).TradedVolume == 600; }, 20000));
    s->panel->stopAllTasks();
    ASSERT_TRUE(lantest::waitFor([&] { return shown().size() == 3; }, 5000)) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown().mid(0, 2), before);
    EXPECT_TRUE(shown().at(2).endsWith(QStringLiteral(" 7 1 200"))) << shown().at(2).toStdString();
    EXPECT_FALSE(before.contains(shown().at(2)));
}

// A TWAP and a POV task of one number, security and direction (files of
// an earlier version): after a restart each knows only its own orders.
TEST_F(AlgoRestart, TheDaysOrdersGoBackToTheTaskOfTheirKind)
{
    ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
    ASSERT_NO_FATAL_FAILURE(writeTaskFile(first.ud->getStgyTwapFilePath(),
                                          "TWAP,5,SH600000,10:30:00,10:40:00,1000,200,1,0,30,0.000,0,0.000,"
                                          "0.000,0.000,0,0,0\r\n"));
    ASSERT_NO_FATAL_FAILURE(writeTaskFile(first.ud->getStgyPovFilePath(),
                                          "POV,5,SH600000,10:00:00,10:30:00,1000,0,1,0,30,0.000,1,10.00,1,0.000,"
                                          "0.000,0\r\n"));
    first.openPanel();
    ASSERT_EQ(first.engine(1)->GetVecStrategy().size(), 1u);
    ASSERT_EQ(first.engine(2)->GetVecStrategy().size(), 1u);
    int64_t market = 1000000;
    first.quote("600000", '1', 9.00, market);
    // Both start; only the POV task's window is open.
    first.checkAll();
    first.panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(first.engine(2)->GetStrategyStatus(5), 1);
    runUntil(first, lanengine::todayAt(g_clock.load(), 10, 2, 0),
             [&] { return first.engine(2)->GetOneStrategy(5).TradedVolume >= 400; },
             [&] { first.quote("600000", '1', 9.00, market += 2000); });
    ASSERT_TRUE(lantest::waitFor([&] { return first.engine(2)->GetOneStrategy(5).TradedVolume >= 400; }, 20000));
    first.checkAll();
    first.panel->on_pushButton_strategymain_pause_clicked();
    ASSERT_TRUE(lantest::waitFor([&] { return first.engine(2)->GetOneStrategy(5).PendingVolume == 0; }, 20000));
    const int64_t traded = first.engine(2)->GetOneStrategy(5).TradedVolume;
    EXPECT_EQ(first.engine(1)->GetOneStrategy(5).TradedVolume, 0);

    Session *s = restartAt(10, 5);
    ASSERT_TRUE(s->ud);
    EXPECT_EQ(s->engine(2)->GetStrategyStatus(5), -4);
    EXPECT_EQ(s->engine(2)->GetOneStrategy(5).TradedVolume, traded);
    // The TWAP task has no order today; paused with the other, it comes
    // back paused, its one start counted.
    EXPECT_EQ(s->engine(1)->GetStrategyStatus(5), -4);
    EXPECT_EQ(s->engine(1)->GetOneStrategy(5).TradedVolume, 0);
    EXPECT_EQ(s->engine(1)->GetStrategyRunState(5).StartCount, 1);
}

// How a task stands when the program ends.
enum class AtQuit { Running, Paused, Stopped, FinishedAfterAFreshRun, AutoPaused, Waiting };

struct StatusCase
{
    const char *name;
    int algorithm;     // 1 TWAP task 7, 2 POV task 3: 1000 of 600000
    AtQuit atQuit;
    int restored;      // the status it comes back in
};

void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.name; }

StrategyType toStrategyType(int algorithm) { return algorithm == 1 ? StrategyType::TWAP : StrategyType::POV; }

class AlgoRestartStatus : public AlgoRestart, public ::testing::WithParamInterface<StatusCase>
{
};

// A task taken to a status before the program ends comes back in it (one
// still active, running or waiting for its window, paused), with the
// figures of its latest run and its counts going on, and its next start
// places what the same start without the restart would: a resume its rest,
// a fresh run its whole total.
TEST_P(AlgoRestartStatus, ComesBackAsItWasAndItsNextStartPlacesWhatItWouldHave)
{
    const StatusCase c = GetParam();
    const bool twap = c.algorithm == 1;
    const int id = twap ? 7 : 3;
    const bool waiting = c.atQuit == AtQuit::Waiting;
    // A waiting task's window opens at 10:05, after the restart.
    const QByteArray window = waiting ? (twap ? "10:05:00,10:10:00" : "10:05:00,10:20:00")
                                      : (twap ? "10:00:00,10:10:00" : "10:00:00,10:30:00");
    ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
    if (twap)
        ASSERT_NO_FATAL_FAILURE(writeTaskFile(first.ud->getStgyTwapFilePath(),
                                              "TWAP,7,SH600000," + window
                                                  + ",1000,200,1,0,30,0.000,0,0.000,0.000,0.000,0,0,0\r\n"));
    else
        ASSERT_NO_FATAL_FAILURE(writeTaskFile(first.ud->getStgyPovFilePath(),
                                              "POV,3,SH600000," + window
                                                  + ",1000,0,1,0,30,0.000,1,10.00,1,0.000,0.000,0\r\n"));
    first.openPanel();
    Session *s = &first;
    int64_t market = 1000000;
    int64_t perStep = 2000;
    const auto step = [&] { s->quote("600000", '1', 9.00, twap ? 1000000 : market += perStep); };
    const auto task = [&] { return s->engine(c.algorithm)->GetOneStrategy(id); };
    const auto settled = [&] { return lantest::waitFor([&] { return task().PendingVolume == 0; }, 20000); };
    step();
    s->checkAll();
    s->panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(task().Status, 1);
    if (!waiting) {
        runUntil(*s, lanengine::todayAt(g_clock.load(), 10, 3, 0), [&] { return task().TradedVolume >= 400; }, step);
        ASSERT_TRUE(lantest::waitFor([&] { return task().TradedVolume >= 400; }, 20000));
        if (twap) {
            ASSERT_TRUE(lantest::waitFor([&] { return task().TradedVolume == 400; }, 20000));
        }
    }

    int64_t earlierRuns = 0;   // what the counter traded of runs before the latest
    switch (c.atQuit) {
    case AtQuit::Running:
    case AtQuit::Waiting:
        break;
    case AtQuit::Paused:
        s->checkAll();
        s->panel->on_pushButton_strategymain_pause_clicked();
        break;
    case AtQuit::AutoPaused:
        // As an exchange's rejection pauses it.
        ASSERT_TRUE(settled());
        s->engine(c.algorithm)->SetStrategyStatus(id, -5);
        break;
    case AtQuit::Stopped:
        s->checkAll();
        s->panel->on_pushButton_strategymain_stop_clicked();
        break;
    case AtQuit::FinishedAfterAFreshRun:
        s->checkAll();
        s->panel->on_pushButton_strategymain_stop_clicked();
        ASSERT_TRUE(settled());
        earlierRuns = task().TradedVolume;
        s->checkAll();
        s->panel->on_pushButton_strategymain_start_clicked();
        ASSERT_EQ(task().Status, 1);
        perStep = 100000;
        runUntil(*s, lanengine::todayAt(g_clock.load(), 10, 10, 30), [&] { return task().Status == -2; }, step);
        ASSERT_TRUE(lantest::waitFor([&] { return task().Status == -2; }, 20000));
        break;
    }
    ASSERT_TRUE(settled());
    const MYSTRATEGYBASEAPI::MyStrategyField before = task();
    const MYSTRATEGYBASEAPI::MyTaskRunState runs = s->engine(c.algorithm)->GetStrategyRunState(id);
    ASSERT_TRUE(lantest::waitFor([&] { return counterTrades(s->ud, "600000") == earlierRuns + before.TradedVolume; },
                                 20000));

    if (c.atQuit == AtQuit::Paused || c.atQuit == AtQuit::Stopped) {
        // Written at the click already: a program that ends otherwise than
        // it should still knows.
        const QStringList lines = s->ud->readStgyTaskFile(toStrategyType(c.algorithm));
        ASSERT_EQ(lines.size(), 2) << "the header and the task's line";
        EXPECT_EQ(lines[1].section(QLatin1Char(','), -5, -5).toInt(), before.Status) << lines[1].toStdString();
    }
    const QTime later = LanClock::now().time().addSecs(60);
    s = restartAt(later.hour(), later.minute());
    ASSERT_TRUE(s->ud);
    const MYSTRATEGYBASEAPI::MyStrategyField after = task();
    EXPECT_EQ(after.Status, c.restored);
    EXPECT_EQ(after.TradedVolume, before.TradedVolume) << "the latest run's figures";
    EXPECT_EQ(after.PendingVolume, 0);
    EXPECT_EQ(after.TotalVolume, 1000);
    const MYSTRATEGYBASEAPI::MyTaskRunState restored = s->engine(c.algorithm)->GetStrategyRunState(id);
    EXPECT_EQ(restored.StartCount, runs.StartCount) << "the log counts on";
    EXPECT_EQ(restored.StopCount, runs.StopCount);
    EXPECT_EQ(restored.PauseCount, runs.PauseCount);
    EXPECT_EQ(restored.RunNumber, runs.RunNumber);
    if (!waiting) {
        int listed = 0;
        std::lock_guard<std::recursive_mutex> l(s->ud->getCS_Stgy_ListStgyOrderInfo());
        for (const StrategyOrderField *o : s->ud->getlistStrategyOrderInfo())
            listed += o->StrategyID == id && o->StrategyType == c.algorithm ? 1 : 0;
        EXPECT_GT(listed, 0) << "the day's orders of every run stay listed";
    }
    if (c.atQuit == AtQuit::FinishedAfterAFreshRun) {
        EXPECT_EQ(after.TradedVolume, 1000);
        EXPECT_EQ(counterTrades(s->ud, "600000"), earlierRuns + 1000);
        return;
    }

    // Started again: a resume places the rest, a fresh run the whole total.
    // A task that waited for its window is no exception: nothing sends
    // before the start.
    if (waiting) {
        kplsim::Control::clearRequestLog();
        g_clock = lanengine::todayAt(g_clock.load(), 10, 5, 30);
        s->quote("600000", '1', 9.00, market += 50000);
        lantest::waitFor([] { return false; }, 300);
        EXPECT_FALSE(ordersSentSinceCleared()) << "its window open, it still waits for a start";
        EXPECT_EQ(task().Status, -4);
    }
    s->quote("600000", '1', 9.00, market += 50000);
    s->checkAll();
    s->panel->on_pushButton_strategymain_start_clicked();
    ASSERT_EQ(task().Status, 1);
    EXPECT_EQ(s->engine(c.algorithm)->GetStrategyRunState(id).StartCount, runs.StartCount + 1);
    const bool fresh = c.atQuit == AtQuit::Stopped;
    EXPECT_EQ(task().TradedVolume, fresh ? 0 : before.TradedVolume);
    perStep = 100000;
    runUntil(*s, lanengine::todayAt(g_clock.load(), 10, twap ? 10 : 20, 30), [&] { return task().Status == -2; },
             step);
    ASSERT_TRUE(lantest::waitFor([&] { return task().Status == -2; }, 20000));
    EXPECT_EQ(task().TradedVolume, 1000);
    const int64_t expected = fresh ? before.TradedVolume + 1000 : 1000;
    ASSERT_TRUE(lantest::waitFor([&] { return counterTrades(s->ud, "600000") >= expected; }, 20000));
    lantest::waitFor([] { return false; }, 300);
    EXPECT_EQ(counterTrades(s->ud, "600000"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EachStatus, AlgoRestartStatus,
    ::testing::Values(StatusCase{"TwapRunning", 1, AtQuit::Running, -4}, StatusCase{"TwapPaused", 1, AtQuit::Paused, -4},
                      StatusCase{"TwapStopped", 1, AtQuit::Stopped, -3},
                      StatusCase{"TwapFinishedAfterAFreshRun", 1, AtQuit::FinishedAfterAFreshRun, -2},
                      StatusCase{"TwapAutoPaused", 1, AtQuit::AutoPaused, -5},
                      StatusCase{"TwapWaiting", 1, AtQuit::Waiting, -4},
                      StatusCase{"PovRunning", 2, AtQuit::Running, -4}, StatusCase{"PovPaused", 2, AtQuit::Paused, -4},
                      StatusCase{"PovStopped", 2, AtQuit::Stopped, -3},
                      StatusCase{"PovFinishedAfterAFreshRun", 2, AtQuit::FinishedAfterAFreshRun, -2},
                      StatusCase{"PovAutoPaused", 2, AtQuit::AutoPaused, -5},
                      StatusCase{"PovWaiting", 2, AtQuit::Waiting, -4}),
    [](const ::testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.name); });

} // namespace
