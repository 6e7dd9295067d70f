// End to end on the simulated broker: a spot-stock account logs in, the
// algorithmic panel opens on it and reads the TWAP task file, a TWAP task is
// created from the quick-create column and started, and its slices fill on
// the counter: orders through the panel's worker, returns and trades fed
// back to the engine and kept once in the strategy tables; a quick TWAP is
// paced over its whole window, and a code of no security typed into the
// ticket creates nothing. The engines run on a clock the test moves.
#include "StrategyMainWidKpl.h"
#include "StrategySimplifiedParamWid.h"
#include "SimLogin.h"
#include "algo_sim_store.h"
#include "algo_ticket.h"

#include "account/InitProcess.h"
#include "account/StrategyRecords.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "strategy/TwapPovSpi.h"
#include "table/MyCompleterEdit.h"
#include "stock_test_support.h"
#include "windowmanager_fixture.h"

#include "EngineTicks.h"
#include "KplSimControl.h"
#include "PaceEngineApiImpl.h"
#include "QuotaEngineApiImpl.h"
#include "table/PriceBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;

namespace {

using algotest::ClockedStockUserData;

std::atomic<int64_t> &g_now = algotest::simClock();

int64_t traded(const QList<StrategyTradeField *> &trades)
{
    int64_t v = 0;
    for (const StrategyTradeField *t : trades)
        v += t->Volume;
    return v;
}

// A spot-stock account logged in on the simulated broker with its engines on
// the test clock, which starts at 10:00:00 today.
class AlgoSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env.wm->setMsgBoxSeam(&seam);
        algotest::startClockAtTen();
        ASSERT_NO_FATAL_FAILURE(algotest::startCounter());
        // The order ticket comes from its desk in the program folder, as in the terminal.
        QDir().mkpath(env.tmp.path() + QStringLiteral("/data/submodule"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libTicketDesk.so"),
                                env.tmp.path() + QStringLiteral("/data/submodule/libTicketDesk.so")));

        UserDataManager::registerStoreMaker(ApiType_Stock, [] { return static_cast<UserData *>(new ClockedStockUserData()); });
        id = UserDataManager::instance()->createUserData(ApiType_Stock);
        ud = dynamic_cast<ClockedStockUserData *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(ud, nullptr);
        const QString failure = lantest::logInOnSimulatedBroker(ud, lantest::stockDemoLogin());
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsAllSecInfoQryFinishedOnce(); }, 60000));
    }
    void TearDown() override
    {
        owned.reset();
        UserDataManager::deleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LanClock::setNowFunction({});
        env.wm->setMsgBoxSeam(nullptr);
    }

    // The panel with its quick-create inputs; a null ticket takes the order
    // ticket desk's own.
    StrategyMainWidKplStock &openPanel(ISubModuleWidSingleOrderInsert *ticket, StrategySimplifiedParamWid *params)
    {
        owned = std::make_unique<StrategyMainWidKplStock>(id, 18, &host);
        owned->setQuickCreateInputs(ticket, params);
        owned->initContent();
        QCoreApplication::processEvents();
        return *owned;
    }

    // The account's level-1 quote of 600000, as the market-data library would deliver it.
    void quote()
    {
        auto *q = new MIRULEV1API::CMIRUMkplMarketDataField{};
        std::strcpy(q->SecurityID, "600000");
        q->ExchangeID = '1';
        q->LastPrice = 9.00;
        q->AskPrice1 = 9.00;
        q->BidPrice1 = 8.99;
        q->UpperLimitPrice = 9.90;
        q->LowerLimitPrice = 8.10;
        q->AskVolume1 = q->BidVolume1 = 100000;
        const QByteArray t = QDateTime::fromMSecsSinceEpoch(g_now.load() / 10000).toString(QStringLiteral("HH:mm:ss")).toLatin1();
        std::memcpy(q->UpdateTime, t.constData(), 8);
        ud->slot_RtnLev1MarketData(q);
    }

    // A quick TWAP buying 600000 at the best ask, from the stand-in ticket.
    static void quickBuy(algotest::StubTicket *ticket, StrategySimplifiedParamWid *params, int volume, int minutes,
                         int interval)
    {
        ticket->param.SecurityID = QStringLiteral("600000");
        ticket->param.ExchangeID = '1';
        ticket->param.Direction = '0';
        ticket->param.PriceGear = 6;
        ticket->param.Volume = volume;
        params->twapPage().duration->setValue(minutes);
        params->twapPage().orderInterval->setValue(interval);
        ticket->clickOrder();
    }

    static int orderRequests()
    {
        int n = 0;
        for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
            n += r.name == "ReqOrderInsert" ? 1 : 0;
        return n;
    }

    stocktest::AppEnv env;
    lantest::RecordingSeam seam;
    int id = -1;
    ClockedStockUserData *ud = nullptr;
    QWidget host;
    std::unique_ptr<StrategyMainWidKplStock> owned;
};

TEST_F(AlgoSim, AQuickTwapTaskFillsItsSliceOnTheCounter)
{
    // A task file of the day before: the panel reads it when it opens.
    QFile file(ud->getStgyTwapFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TWAP,7,SH600000,13:00:00,13:30:00,1000,0,1,0,30,0.000,0,0.000,0.000,0.000,0,1,30\r\n");
    file.close();

    auto *ticket = new algotest::StubTicket(&host);
    auto *params = new StrategySimplifiedParamWid(&host);
    StrategyMainWidKplStock &panel = openPanel(ticket, params);
    MYSTRATEGYBASEAPI::TaskEngine *twap = panel.engineOf(1);
    ASSERT_EQ(twap->GetVecStrategy().size(), 1u);
    EXPECT_EQ(twap->GetVecStrategy()[0].StrategyID, 7);

    quote();

    // 600 shares over one minute, about an order every 10 s at the best ask.
    quickBuy(ticket, params, 600, 1, 10);
    const auto tasks = twap->GetVecStrategy();
    ASSERT_EQ(tasks.size(), 2u) << (seam.infos.isEmpty() ? std::string() : seam.infos.last().text.toStdString());
    const int task = tasks[1].StrategyID;
    ASSERT_EQ(twap->GetStrategyStatus(task), 1);
    EXPECT_TRUE(panel.workerRunning());

    // The clock moves 2 s at a time, once every order due by then is placed
    // and answered; the six orders are spread evenly over the slice.
    const int64_t start = g_now.load();
    const auto plan = twap->GetStrategySlices(task);
    ASSERT_EQ(plan.size(), 1u);
    ASSERT_EQ(plan[0].OrderCount, 6);
    const int64_t span = plan[0].EndTime - start;
    const auto placedAllDue = [&] {
        const auto slices = twap->GetStrategySlices(task);
        const int64_t due = std::min<int64_t>(6, (g_now.load() - start) * 6 / span + 1);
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
}

TEST_F(AlgoSim, AQuickTwapSpreadsItsOrdersOverItsWholeWindow)
{
    auto *ticket = new algotest::StubTicket(&host);
    auto *params = new StrategySimplifiedParamWid(&host);
    StrategyMainWidKplStock &panel = openPanel(ticket, params);
    MYSTRATEGYBASEAPI::TaskEngine *twap = panel.engineOf(1);
    quote();

    // 1000 in lots of 100 over 20 minutes, no closer than 30 s apart.
    quickBuy(ticket, params, 1000, 20, 30);
    ASSERT_EQ(twap->GetVecStrategy().size(), 1u)
        << (seam.infos.isEmpty() ? std::string() : seam.infos.last().text.toStdString());
    const int task = twap->GetVecStrategy()[0].StrategyID;
    ASSERT_EQ(twap->GetStrategyStatus(task), 1);
    const auto placed = [&] {
        const auto slices = twap->GetStrategySlices(task);
        return slices.empty() ? int64_t(-1) : slices[0].NextOrderNo - 1;
    };
    EXPECT_EQ(twap->GetStrategySlices(task)[0].OrderCount, 10);

    // Ten lots over 1201 s: one about every 120 s, the first at once.
    const int64_t start = g_now.load();
    const struct { int seconds; int64_t placed; } steps[] = {{0, 1}, {119, 1}, {121, 2}, {300, 3}, {600, 5}};
    for (const auto &step : steps) {
        g_now = start + step.seconds * lanengine::kTicksPerSecond;
        quote();
        ASSERT_TRUE(lantest::waitFor([&] { return placed() >= step.placed; }, 20000)) << step.seconds;
        lantest::waitFor([] { return false; }, 400);   // nothing more is due yet
        EXPECT_EQ(placed(), step.placed) << "at " << step.seconds << " s";
    }

    // By the end of the window every lot has gone out and filled.
    g_now = start + 1200 * lanengine::kTicksPerSecond;
    quote();
    ASSERT_TRUE(lantest::waitFor([&] { return twap->GetOneStrategy(task).TradedVolume == 1000; }, 20000))
        << twap->GetOneStrategy(task).TradedVolume;
    EXPECT_EQ(placed(), 10);
}

TEST_F(AlgoSim, ACodeOfNoSecurityTypedOverTheTicketsCreatesNothing)
{
    auto *params = new StrategySimplifiedParamWid(&host);
    StrategyMainWidKplStock &panel = openPanel(nullptr, params);
    ASSERT_TRUE(lantest::waitFor([&] { return panel.ticket() != nullptr; }));
    ISubModuleWidSingleOrderInsert *ticket = panel.ticket();
    auto *code = ticket->findChild<MyCompleterEdit *>(QStringLiteral("myCompleterEdit"));
    auto *name = ticket->findChild<QLabel *>(QStringLiteral("label_singleOI_SecurityName"));
    auto *volume = ticket->findChild<PriceBox *>(QStringLiteral("spinBox_singleOI_VolumeOriginal"));
    auto *order = ticket->findChild<QPushButton *>(QStringLiteral("pushButton_singleOI_bottom_Insert"));
    ASSERT_TRUE(code && name && volume && order);
    quote();
    MYSTRATEGYBASEAPI::TaskEngine *twap = panel.engineOf(1);

    // 600000 picked, then 999999 typed over it.
    QTest::keyClicks(code, QStringLiteral("600000"));
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_FALSE(name->text().isEmpty());
    volume->setValue(1000);
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("999999"));
    EXPECT_FALSE(code->isListDisplayed()) << "no empty list over the button";
    EXPECT_TRUE(code->isCodeUnknown());
    EXPECT_TRUE(name->text().isEmpty()) << "no name of another security";

    const int requests = orderRequests();
    seam.infos.clear();
    order->click();
    ASSERT_FALSE(seam.infos.isEmpty());
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("无效的证券代码，请重新输入"));
    EXPECT_TRUE(twap->GetVecStrategy().empty());
    lantest::waitFor([] { return false; }, 500);
    EXPECT_EQ(orderRequests(), requests);

    // Picked again, the same button makes the task of the code shown.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("600000"));
    QTest::keyClick(code, Qt::Key_Return);
    volume->setValue(1000);
    order->click();
    ASSERT_EQ(twap->GetVecStrategy().size(), 1u)
        << (seam.infos.isEmpty() ? std::string() : seam.infos.last().text.toStdString());
    EXPECT_STREQ(twap->GetVecStrategy()[0].SecurityCode, "SH600000");
}

// After the close a quick TWAP or POV task sends nothing: its window holds
// no session time, and it ends saying why.
TEST_F(AlgoSim, AQuickTaskAfterTheCloseSendsNothingAndSaysWhy)
{
    auto *ticket = new algotest::StubTicket(&host);
    auto *params = new StrategySimplifiedParamWid(&host);
    StrategyMainWidKplStock &panel = openPanel(ticket, params);
    const int64_t ten = g_now.load();
    const struct
    {
        const char *name;
        int hour, minute;
        int algorithm;
    } cases[] = {{"TWAP at 15:30", 15, 30, 1}, {"TWAP at 16:00", 16, 0, 1}, {"POV at 15:30", 15, 30, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g_now = lanengine::todayAt(ten, c.hour, c.minute, 0);
        quote();
        const int requests = orderRequests();
        seam.infos.clear();
        MYSTRATEGYBASEAPI::TaskEngine *engine = panel.engineOf(c.algorithm);
        const size_t before = engine->GetVecStrategy().size();
        params->algorithmBox()->setCurrentIndex(c.algorithm - 1);
        quickBuy(ticket, params, 1000, 3, 36);
        ASSERT_EQ(engine->GetVecStrategy().size(), before + 1)
            << (seam.infos.isEmpty() ? std::string() : seam.infos.last().text.toStdString());
        const int task = engine->GetVecStrategy().back().StrategyID;
        // Over its three minutes and beyond.
        for (int step = 0; step < 20 && engine->GetStrategyStatus(task) == 1; ++step) {
            g_now += 10 * lanengine::kTicksPerSecond;
            quote();
            lantest::waitFor([] { return false; }, 50);
        }
        ASSERT_TRUE(lantest::waitFor([&] { return engine->GetStrategyStatus(task) == -2; }, 20000));
        EXPECT_EQ(engine->GetOneStrategy(task).TradedVolume, 0);
        lantest::waitFor([] { return false; }, 300);
        EXPECT_EQ(orderRequests(), requests);
        ASSERT_TRUE(lantest::waitFor([&] { return !seam.infos.isEmpty(); }, 5000));
        EXPECT_TRUE(seam.infos.last().text.contains(QStringLiteral("委托时段内已无交易时间"))) << seam.infos.last().text.toStdString();
        // The box shows the whole text, as the log has it.
        EXPECT_TRUE(seam.infos.last().text.contains(QStringLiteral("余下数量不报单,策略结束")))
            << seam.infos.last().text.toStdString();
    }
}

} // namespace
