// The real-time money and available-position estimators, on a clock the
// test moves by hand.

#include "TestSupport.h"
#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "common/LanClock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <thread>
#include <vector>

using namespace LOZ_SC_Space;

namespace {

// Puts both estimators on a hand-moved clock: LanClock asks the lambda set in SetUp, which reads
// now, so assigning now or calling advance changes the time at once and nothing has to sleep. The
// money and position tests then feed an estimator reported figures, local orders, order returns
// and refusals, and check the estimate after each step. Order keys tie these calls together, since
// a refusal carries a key but no amount. QTimer runs on real time and does not follow this clock,
// so the tests deliver its ticks themselves.
class EstimatorTest : public ::testing::Test
{
protected:
    QDateTime now = lantest::shanghaiTime(QDate(2026, 4, 13), QTime(10, 0, 0));

    void SetUp() override
    {
        // The lambda holds this, so it must be taken out again before the fixture dies; TearDown
        // does so by setting an empty function.
        LanClock::setNowFunction([this] { return now; });
    }
    void TearDown() override { LanClock::setNowFunction({}); }

    void advance(int seconds) { now = now.addSecs(seconds); }
};

// ---------------------------------------------------------------- money

class MoneyTest : public EstimatorTest
{
protected:
    // Built with the fixture, so its constructor runs before SetUp installs the hand clock.
    RealTimeMoneyCalculator money;

    // Needs a QTimer among the calculator's child objects, as the pointer found is used without a
    // null check.
    bool timerRunning() const { return money.findChild<QTimer *>()->isActive(); }
};

TEST_F(MoneyTest, ABuySentThenRefusedGivesTheWholeAmountBack)
{
    money.HandleRtnTradingAccount(50000);
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 50000);
    money.HandleLocalOrderInsertOK("1_2_3", 10000.1);
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 39999.9);
    money.HandleRspOrderInsertError("1_2_9");  // unknown key: nothing
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 39999.9);
    money.HandleRspOrderInsertError("1_2_3");
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 50000);
    money.HandleRspOrderInsertError("1_2_3");  // already given back
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 50000);
}

TEST_F(MoneyTest, TheFirstOrderReturnBecomesTheBaseAndDropsItsLocalAmount)
{
    money.HandleRtnTradingAccount(50000);
    money.HandleLocalOrderInsertOK("1_2_3", 10000.1);
    money.HandleLocalOrderInsertOK("1_2_4", 2000.1);
    // Neither an account report nor a local order starts the timer; the order return below does.
    EXPECT_FALSE(timerRunning());
    money.HandleRtnOrder("1_2_3", 40000);
    // The 40000 is taken as already containing order 1_2_3, so just 1_2_4 is still subtracted:
    // 37999.9. Keeping both local amounts would give 27999.8.
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 40000 - 2000.1);
    EXPECT_TRUE(timerRunning());
}

TEST_F(MoneyTest, AYoungOrderReturnOutranksTheTradingAccountUntilTheTimerResets)
{
    money.HandleRtnTradingAccount(50000);
    money.HandleLocalOrderInsertOK("1_2_3", 10000.1);
    money.HandleRtnOrder("1_2_3", 40000);
    advance(2);
    money.HandleLocalOrderInsertOK("1_2_4", 1000);  // sent after the return
    // Had this report become the base at once, the estimate would be 38500 - 1000 = 37500.
    money.HandleRtnTradingAccount(38500);           // 2 s after the return: kept aside
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 39000);  // 40000 - 1000

    advance(2);  // 4 s: the timer waits
    // Called directly, because moving the hand clock does not make the QTimer fire.
    money.slot_timer_timeout();
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 39000);
    EXPECT_TRUE(timerRunning());

    advance(1);  // 5 s: the reported money is the base, local amounts are dropped
    money.slot_timer_timeout();
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 38500);
    EXPECT_FALSE(timerRunning());
    money.HandleRspOrderInsertError("1_2_4");  // forgotten by the reset
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 38500);
}

TEST_F(MoneyTest, TheTimerTicksEverySecondAndStopsAfterItsReset)
{
    money.HandleRtnOrder("1_2_3", 100);
    QTimer *timer = money.findChild<QTimer *>();
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    advance(5);
    // Emitting the signal instead of calling the slot also checks that the timer is connected to
    // it; without the connection the timer would stay active.
    QMetaObject::invokeMethod(timer, "timeout");  // one tick
    EXPECT_FALSE(timer->isActive());
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 0) << "the base is the last trading account, none here";
}

TEST_F(MoneyTest, AfterResetAllTheNextTradingAccountIsTheBaseAtOnce)
{
    money.HandleRtnOrder("1_2_3", 100);
    money.HandleLocalOrderInsertOK("1_2_4", 30);
    money.ResetAll();
    EXPECT_FALSE(timerRunning());
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 0);
    // No wait of 5 s is needed, since the reset also forgets the order return that would have kept
    // this report aside. The local 30 is gone too, or the result would be 747.
    money.HandleRtnTradingAccount(777);
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 777);
}

TEST_F(MoneyTest, AnOrderReturnJustBeforeMidnightStillAgesOut)
{
    now = lantest::shanghaiTime(QDate(2026, 4, 13), QTime(23, 59, 58));
    money.HandleRtnOrder("1_2_3", 100);
    // Three seconds on, but by time of day alone the difference would be -86397 s and the return
    // would never look old enough. The age has to include the date.
    now = lantest::shanghaiTime(QDate(2026, 4, 14), QTime(0, 0, 1));
    money.HandleRtnTradingAccount(200);
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 100) << "3 s old";
    now = lantest::shanghaiTime(QDate(2026, 4, 14), QTime(0, 0, 3));
    // At 5 s the account report itself takes over as the base, with no timer tick in between.
    money.HandleRtnTradingAccount(300);
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 300) << "5 s old";
}

TEST_F(MoneyTest, OrdersFromAWorkerThreadAndReturnsOnThisOneKeepTheSum)
{
    money.HandleRtnTradingAccount(1e6);
    std::atomic<bool> stop{false};
    // Checks no value; it keeps reads overlapping with the changes made by the other two threads.
    std::thread reader([&] {
        while (!stop)
            (void)money.getEstUsefulMoney();
    });
    std::thread sender([&] {
        for (int i = 0; i < 2000; ++i)
            money.HandleLocalOrderInsertOK(QStringLiteral("1_2_%1").arg(i), 1);
    });
    // Races with the sender on purpose: a refusal that comes before its order is an unknown key
    // and gives nothing back.
    for (int i = 0; i < 2000; i += 2)
        money.HandleRspOrderInsertError(QStringLiteral("1_2_%1").arg(i));
    sender.join();
    // With all orders now in, this pass gives back the even keys the first one missed, while those
    // already given back are ignored. Each even key so counts once, leaving the 1000 odd orders of
    // 1 each. Whole amounts keep the double sum exact in whatever order they are applied.
    for (int i = 0; i < 2000; i += 2)
        money.HandleRspOrderInsertError(QStringLiteral("1_2_%1").arg(i));
    // Must come before the join, or the reader would loop forever.
    stop = true;
    reader.join();
    EXPECT_DOUBLE_EQ(money.getEstUsefulMoney(), 1e6 - 1000);
}

// ---------------------------------------------------------------- positions

class PositionTest : public EstimatorTest
{
protected:
    RealTimeAvlPosCalculator pos;
    const QString key = QStringLiteral("600000_1_A123456789");
};

TEST_F(PositionTest, ASellIsTakenFromThePositionUntilItsFirstReturn)
{
    pos.HandleRspRtnPosition(key, 1000);
    pos.HandleSellLocalOrderInsertOK("1_2_3", key, 300);
    EXPECT_EQ(pos.GetAvailablePosition(key), 700);

    // The return reports 700 with the sell already taken off, so the local 300 is dropped;
    // subtracting it again would give 400.
    pos.HandleRtnOrder("1_2_3", key, 700);
    EXPECT_EQ(pos.GetAvailablePosition(key), 700);
    advance(4);
    pos.HandleRspRtnPosition(key, 1000);  // an older report does not override the order's
    EXPECT_EQ(pos.GetAvailablePosition(key), 700);
    // Nothing is called between moving the clock and reading, so the read itself must compare the
    // ages. The 1000 it falls back to is the report that was kept aside at 4 s.
    advance(1);
    EXPECT_EQ(pos.GetAvailablePosition(key), 1000) << "5 s on, the last position report counts";
    pos.HandleRspRtnPosition(key, 650);
    EXPECT_EQ(pos.GetAvailablePosition(key), 650);
}

TEST_F(PositionTest, ARefusedSellGivesItsVolumeBack)
{
    pos.HandleRspRtnPosition(key, 1000);
    pos.HandleSellLocalOrderInsertOK("1_2_3", key, 300);
    pos.HandleSellLocalOrderInsertOK("1_2_4", key, 100);
    EXPECT_EQ(pos.GetAvailablePosition(key), 600);
    pos.HandleRspOrderInsertError("1_2_3");
    EXPECT_EQ(pos.GetAvailablePosition(key), 900);
    pos.HandleRspOrderInsertError("1_2_3");
    // Neither a repeated refusal nor an unknown key may add volume; giving the 300 back twice
    // would show 1200.
    pos.HandleRspOrderInsertError("9_9_9");
    EXPECT_EQ(pos.GetAvailablePosition(key), 900);
}

TEST_F(PositionTest, AnUntrackedReturnForgetsEveryLocalSellOfThatPosition)
{
    const QString other = QStringLiteral("000001_2_0012345678");
    pos.HandleRspRtnPosition(key, 1000);
    pos.HandleRspRtnPosition(other, 500);
    pos.HandleSellLocalOrderInsertOK("1_2_3", key, 300);
    // The position key is passed with a blank on each side; the refusal of 1_2_4 further down must
    // still change nothing.
    pos.HandleSellLocalOrderInsertOK("1_2_4", QStringLiteral(" %1 ").arg(key), 100);
    pos.HandleSellLocalOrderInsertOK("1_2_5", other, 50);

    pos.HandleRtnOrder("7_7_7", key, 800);  // another session's order
    EXPECT_EQ(pos.GetAvailablePosition(key), 800);
    pos.HandleRtnOrder("1_2_3", key, 800);  // no longer tracked: frozen stays 0
    EXPECT_EQ(pos.GetAvailablePosition(key), 800);
    pos.HandleRspOrderInsertError("1_2_4");  // forgotten as well
    EXPECT_EQ(pos.GetAvailablePosition(key), 800);
    EXPECT_EQ(pos.GetAvailablePosition(other), 450) << "other positions keep their sells";
}

TEST_F(PositionTest, UnknownAndUnreportedPositions)
{
    EXPECT_EQ(pos.GetAvailablePosition(key), 0);
    pos.HandleSellLocalOrderInsertOK("1_2_3", key, 200);
    EXPECT_EQ(pos.GetAvailablePosition(key), -200) << "a sell before any report may go negative";
    // A report replaces the base but keeps the pending sell: 500 - 200 = 300.
    pos.HandleRspRtnPosition(key, 500);
    EXPECT_EQ(pos.GetAvailablePosition(key), 300);
}

TEST_F(PositionTest, ResetAllKeepsOnlyThePositionReports)
{
    pos.HandleRspRtnPosition(key, 1000);
    pos.HandleSellLocalOrderInsertOK("1_2_3", key, 300);
    // An untracked order's return, which makes 400 the current figure until the reset brings back
    // the reported 1000.
    pos.HandleRtnOrder("1_2_9", key, 400);
    pos.ResetAll();
    EXPECT_EQ(pos.GetAvailablePosition(key), 1000);
    pos.HandleRspOrderInsertError("1_2_3");
    EXPECT_EQ(pos.GetAvailablePosition(key), 1000);
}

// The reports repeat one base of 100000, so the interleaving cannot change the end result: 1000
// sells of 10 leave 90000. A report that wiped pending sells, or an update lost between the
// threads, would show as a larger figure.
TEST_F(PositionTest, SellsFromAWorkerThreadAndReportsOnThisOneAreSerialised)
{
    pos.HandleRspRtnPosition(key, 100000);
    std::thread sender([&] {
        for (int i = 0; i < 1000; ++i) {
            pos.HandleSellLocalOrderInsertOK(QStringLiteral("1_2_%1").arg(i), key, 10);
            (void)pos.GetAvailablePosition(key);
        }
    });
    for (int i = 0; i < 500; ++i)
        pos.HandleRspRtnPosition(key, 100000);
    // The sum is complete only once the sender has finished, so the join comes before the check.
    sender.join();
    EXPECT_EQ(pos.GetAvailablePosition(key), 100000 - 10000);
}

} // namespace
