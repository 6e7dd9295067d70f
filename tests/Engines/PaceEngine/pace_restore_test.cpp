// A TWAP task restored on the day it traded: what the day's orders did is
// done for every later run, so the task never places past its total.

#include "pace_fixture.h"

#include <set>

using namespace pacetest;
using MYSTRATEGYBASEAPI::MyTaskDayOrderField;

namespace {

MyTaskDayOrderField dayOrder(const char *time, int64_t traded, int64_t working = 0, double price = 10.0)
{
    MyTaskDayOrderField o{};
    lanengine::putText(o.InsertTime, time);
    o.TradedVolume = traded;
    o.TradedAmount = double(traded) * price;
    o.WorkingVolume = working;
    return o;
}

// A day's order as the counter keeps it, its later returns told apart by it.
MyTaskDayOrderField recorded(const char *time, const MIRUSTOCKAPI::CMIRUMkplOrderField &o)
{
    MyTaskDayOrderField d = dayOrder(time, o.VolumeTraded, 0, o.LimitPrice);
    const char st = o.OrderStatus;
    if (st != '4' && st != '5' && st != '6' && st != '7')
        d.WorkingVolume = o.VolumeTotalOriginal - o.VolumeTraded - o.VolumeCanceled;
    d.Order = o;
    lanengine::putText(d.Order.SInfo, std::string("1"));
    lanengine::putText(d.Order.InsertTime, time);
    return d;
}

int64_t toPlace(PaceEngineApiImpl *engine, int id)
{
    int64_t total = 0;
    for (const TwapSliceField &s : engine->GetStrategySlices(id))
        total += s.VolumeToPlace;
    return total;
}

// 1000 in two slices: 500 in 10:00-11:00, 500 in 13:00-14:00.
const std::vector<SliceSpec> kTwoSlices = {{at(10, 0, 0), at(11, 0, 0), 500}, {at(13, 0, 0), at(14, 0, 0), 500}};

TEST_F(PaceTest, ARestoredTaskComesBackWithWhatItsDayDid)
{
    const struct
    {
        const char *name;
        std::vector<MyTaskDayOrderField> day;
        int status;
        int64_t traded;
        int64_t pending;
    } cases[] = {
        {"nothing traded: as the file made it", {}, 0, 0, 0},
        {"part traded: paused", {dayOrder("10:05:00", 100)}, -4, 100, 0},
        {"all traded: finished", {dayOrder("10:05:00", 500), dayOrder("13:05:00", 500)}, -2, 1000, 0},
        {"working orders hold their volume", {dayOrder("10:05:00", 300, 200)}, -4, 300, 200},
        {"the rest working: finished", {dayOrder("10:05:00", 500), dayOrder("13:01:00", 400, 100)}, -2, 900, 100},
        {"less than a lot left: finished", {dayOrder("10:05:00", 960)}, -2, 960, 0},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        addTask(++id, kTwoSlices);
        engine->RestoreStrategyDay(id, c.day);
        const auto record = engine->GetOneStrategy(id);
        EXPECT_EQ(record.Status, c.status);
        EXPECT_EQ(record.TradedVolume, c.traded);
        EXPECT_EQ(record.PendingVolume, c.pending);
        EXPECT_EQ(record.TotalVolume, 1000);
    }
    EXPECT_EQ(spi.orderCount(), 0u) << "a restore sends nothing";
    EXPECT_NEAR(engine->GetOneStrategy(2).AvgTradePrice, 10.0, 1e-9);
    EXPECT_EQ(engine->GetStrategySlices(2)[0].TradedVolume, 100) << "traded in the slice begun when it was placed";
    EXPECT_TRUE(spi.hasLog("[TWAP策略2]SH600000,恢复当日委托:已成交100,在途0,已暂停,启动后只执行余量"));
}

TEST_F(PaceTest, EveryRunOfARestoredTaskPlacesOnlyWhatItsDayLeft)
{
    clock.set(at(10, 30, 0));
    auto task = addTask(1, kTwoSlices);
    engine->RestoreStrategyDay(1, {dayOrder("10:05:00", 100, 200)});
    ASSERT_EQ(task->Status(), -4);

    // Resumed: the current slice places what neither trades nor working
    // orders hold, the afternoon slice its own volume.
    runByHand(task);
    auto slices = engine->GetStrategySlices(1);
    EXPECT_EQ(slices[0].VolumeToPlace, 200);
    EXPECT_EQ(slices[1].VolumeToPlace, 500);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 100);

    // A stop and a start again is a fresh run, as without a restart: it
    // counts from nothing and places the whole total from now on.
    engine->SetStrategyStatus(1, -3);
    runByHand(task);
    EXPECT_EQ(toPlace(engine, 1), 1000);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 0);
    EXPECT_EQ(engine->GetStrategySlices(1)[0].TradedVolume, 0);
    engine->SetStrategyStatus(1, -3);

    // A morning that traded more than its slice leaves the afternoon only
    // what the total still holds.
    auto more = addTask(2, kTwoSlices);
    engine->RestoreStrategyDay(2, {dayOrder("10:05:00", 800)});
    runByHand(more);
    slices = engine->GetStrategySlices(2);
    EXPECT_EQ(slices[0].VolumeToPlace, 0);
    EXPECT_EQ(slices[1].VolumeToPlace, 200);
    engine->SetStrategyStatus(2, -3);

    // The additional run too.
    auto extra = addTask(3, kTwoSlices);
    auto records = engine->GetStrategySlices(3);
    records[1].AddVolumePerOrder = 100;
    engine->SetSlices(3, records);
    engine->RestoreStrategyDay(3, {dayOrder("10:05:00", 600, 100)});
    engine->SetStrategyAdditional(3, true);
    runByHand(extra);
    EXPECT_EQ(engine->GetStrategySlices(3)[1].VolumeToPlace, 300);
    engine->SetStrategyStatus(3, -3);
}

TEST_F(PaceTest, ARestoredTaskThatPlacesItsRestNeverPassesItsTotal)
{
    clock.set(at(10, 30, 0));
    auto task = addTask(1, {{at(10, 0, 0), at(10, 40, 0), 1000, 100}});
    engine->RestoreStrategyDay(1, {dayOrder("10:01:00", 300), dayOrder("10:10:00", 0, 100)});
    runByHand(task);
    const auto placed = stepUntil(task, at(10, 41, 0), 5);
    int64_t volume = 0;
    for (const Placed &p : placed)
        volume += p.volume;
    EXPECT_EQ(volume, 600) << "1000 less 300 traded and 100 still working";
}

TEST_F(PaceTest, OnlyATaskThatHasNotRunTakesItsDay)
{
    clock.set(at(10, 30, 0));
    auto task = addTask(1, kTwoSlices);
    runByHand(task);
    engine->SetStrategyStatus(1, -4);
    engine->RestoreStrategyDay(1, {dayOrder("10:05:00", 400)});
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 0);
    EXPECT_EQ(task->Status(), -4);

    // Restored finished, a start is a fresh run of the whole total, as the
    // start of a finished task is without a restart.
    auto done = addTask(2, kTwoSlices);
    engine->RestoreStrategyDay(2, {dayOrder("10:05:00", 500), dayOrder("10:20:00", 450, 50)});
    ASSERT_EQ(engine->GetStrategyStatus(2), -2);
    runByHand(done);
    EXPECT_EQ(engine->GetStrategyStatus(2), 1);
    EXPECT_EQ(engine->GetOneStrategy(2).TradedVolume, 0);
    EXPECT_EQ(toPlace(engine, 2), 1000);
    engine->SetStrategyStatus(2, -3);
}

TEST_F(PaceTest, TheLaterReturnsOfItsDaysOrdersReachARestoredTask)
{
    clock.set(at(10, 30, 0));
    auto task = addTask(1, kTwoSlices);
    engine->RestoreStrategyDay(1, {recorded("10:05:00", orderReturn(1, '4', 300, 300)),
                                   recorded("10:20:00", orderReturn(2, '2', 200, 0)),
                                   recorded("10:25:00", orderReturn(3, '2', 100, 0))});
    ASSERT_EQ(task->Status(), -4);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 300);
    EXPECT_EQ(engine->GetOneStrategy(1).PendingVolume, 300);

    // A fill: its trade and its return, in either order and repeated, count once.
    auto trade = tradeOf(2, 10.0, 100);
    engine->OnRtnTradeStock(1, &trade);
    auto partly = orderReturn(2, '3', 200, 100);
    engine->OnRtnOrderStock(1, &partly);
    engine->OnRtnOrderStock(1, &partly);
    engine->OnRtnTradeStock(1, &trade);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 400);
    EXPECT_EQ(engine->GetStrategySlices(1)[0].TradedVolume, 400);

    // Resumed, the run places what neither trades nor the working 200 hold,
    // and a start withdraws what still works.
    runByHand(task);
    EXPECT_EQ(toPlace(engine, 1), 400);
    engine->SetStrategyStatus(1, -4);
    const std::vector<int> refs = spi.sentCancelRefs();
    EXPECT_EQ(std::set<int>(refs.begin(), refs.end()), (std::set<int>{2, 3}));

    // Running again, the ends of those orders give their untraded volume
    // back to the run, which places it with its next order.
    runByHand(task);
    EXPECT_EQ(toPlace(engine, 1), 400);
    auto rest = orderReturn(2, '5', 200, 100, 100);
    engine->OnRtnOrderStock(1, &rest);
    auto none = orderReturn(3, '6', 100, 0, 100);
    engine->OnRtnOrderStock(1, &none);
    engine->OnRtnOrderStock(1, &none);
    EXPECT_EQ(task->OffsetNumber(), 200);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 400);
    EXPECT_EQ(engine->GetOneStrategy(1).PendingVolume, 0);
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000,当日委托未成交部分退回100,KEY1_7_3"));
    const auto placed = stepUntil(task, at(14, 0, 30), 30);
    int64_t volume = 0;
    for (const Placed &p : placed)
        volume += p.volume;
    EXPECT_EQ(volume, 600) << "1000 less the 400 the day's orders traded";
    engine->SetStrategyStatus(1, -3);
}

// A day's order still working counts once, by the day's working volume,
// also in the runs that keep what open orders hold.
TEST_F(PaceTest, ADaysOrderStillWorkingHoldsItsVolumeOnce)
{
    clock.set(at(10, 30, 0));
    const struct
    {
        const char *name;
        bool additional;
    } cases[] = {{"the additional run", true}, {"resumed after an exchange's rejection paused it", false}};
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto task = addTask(++id, kTwoSlices);
        auto records = engine->GetStrategySlices(id);
        records[1].AddVolumePerOrder = 100;
        engine->SetSlices(id, records);
        const int ref = 10 * id;
        engine->RestoreStrategyDay(id, {recorded("10:05:00", orderReturn(ref + 1, '4', 300, 300)),
                                        recorded("10:20:00", orderReturn(ref + 2, '2', 200, 0))});
        ASSERT_EQ(task->Status(), -4);
        if (c.additional) {
            engine->SetStrategyAdditional(id, true);
        } else {
            runByHand(task);
            engine->SetStrategyStatus(id, -5);
        }
        runByHand(task);
        EXPECT_EQ(toPlace(engine, id), 500) << "1000 less the 300 traded and the 200 still working";
        engine->SetStrategyStatus(id, -3);
    }
}

TEST_F(PaceTest, AFreshRunOfARestoredTaskCountsFromNothingAndItsRunsCountOn)
{
    clock.set(at(10, 30, 0));
    auto task = addTask(1, kTwoSlices);
    engine->RestoreStrategyDay(1, {recorded("10:05:00", orderReturn(1, '4', 400, 400))});
    EXPECT_EQ(task->StartCount(), 1) << "the day's run";
    engine->SetStrategyStatus(1, -3);
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000第1次停止:手动停止"));

    engine->StartStrategy(1);
    ASSERT_EQ(engine->GetStrategyStatus(1), 1);
    ASSERT_TRUE(waitFor([&] { return spi.hasLog("[TWAP策略1]SH600000第2次启动！"); }));
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 0);
    EXPECT_EQ(toPlace(engine, 1), 1000);
    // A late fill of the day's order after the fresh start counts in the run,
    // as that of any earlier run's order does.
    auto trade = tradeOf(1, 10.0, 100);
    engine->OnRtnTradeStock(1, &trade);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 100);
    engine->SetStrategyStatus(1, -3);
}

TEST_F(PaceTest, NoOrderLeavesOutsideTheTradingSessions)
{
    const struct
    {
        const char *name;
        int64_t now;
        SliceSpec slice;
        std::vector<std::string> times;   // empty: the task ends at once
    } cases[] = {
        {"after the close", at(15, 30, 0), {at(15, 30, 0), at(15, 33, 0), 1000, 200}, {}},
        {"long after the close", at(16, 0, 0), {at(16, 0, 0), at(16, 3, 0), 1000, 200}, {}},
        {"a window before the open", at(9, 0, 0), {at(9, 0, 0), at(9, 20, 0), 1000, 200}, {}},
        {"a window into the morning session", at(9, 0, 0), {at(9, 0, 0), at(9, 40, 0), 1000, 200},
         {"09:30:00", "09:32:00", "09:34:00", "09:36:00", "09:38:00"}},
        {"a window over the close", at(14, 58, 0), {at(14, 58, 0), at(15, 8, 0), 1000, 200},
         {"14:58:00"}},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        spi.clear();
        clock.set(c.now);
        auto s = addTask(++id, {c.slice});
        runByHand(s);
        const auto placed = stepUntil(s, c.slice.end + 30 * lanengine::kTicksPerSecond, 10);
        std::vector<std::string> times;
        for (const Placed &p : placed)
            times.push_back(p.time);
        EXPECT_EQ(times, c.times);
        EXPECT_EQ(engine->GetStrategyStatus(id), -2);
        if (c.times.empty() || c.slice.end > at(15, 0, 0)) {
            ASSERT_EQ(spi.boxes().size(), 1u);
            EXPECT_NE(spi.boxes()[0].find("委托时段内已无交易时间"), std::string::npos);
        } else {
            EXPECT_TRUE(spi.boxes().empty());
            EXPECT_TRUE(spi.hasLog("[TWAP策略" + std::to_string(id) + "]SH600000,非交易时段,等待09:30:00开市后报单"));
        }
    }
}

} // namespace

namespace {

MyTaskDayOrderField ofRun(MyTaskDayOrderField d, int run)
{
    lanengine::putText(d.Order.SInfo, "1~" + std::to_string(run));
    return d;
}

MYSTRATEGYBASEAPI::MyTaskRunState runState(int status, int64_t starts, int64_t stops, int64_t pauses, int64_t run)
{
    MYSTRATEGYBASEAPI::MyTaskRunState s{};
    s.Status = status;
    s.StartCount = starts;
    s.StopCount = stops;
    s.PauseCount = pauses;
    s.RunNumber = run;
    return s;
}

} // namespace

// With what its runs were at the end, a restored task comes back in that
// status, counts on, and shows its latest run: the orders of an earlier
// run stay its own without counting in its figures.
TEST_F(PaceTest, ATaskRestoredWithItsRunsComesBackAsItWas)
{
    clock.set(at(10, 30, 0));
    // Run 1 traded 800 and was stopped; run 2 traded what each case says.
    const struct
    {
        const char *name;
        int saved;
        int64_t lastTraded;
        int64_t lastWorking;
        int status;
        const char *line;
    } cases[] = {
        {"stopped by hand", -3, 300, 0, -3, "第2轮已成交300,在途0,之前各轮委托1笔不计入,已停止,启动后重新执行全部数量"},
        {"finished after a fresh run", -2, 1000, 0, -2, "第2轮已成交1000,在途0,之前各轮委托1笔不计入,任务已完成"},
        {"paused", -4, 300, 100, -4, "第2轮已成交300,在途100,之前各轮委托1笔不计入,已暂停,启动后只执行余量"},
        {"auto-paused", -5, 300, 0, -5, "第2轮已成交300,在途0,之前各轮委托1笔不计入,已自动暂停,启动后只执行余量"},
        {"running when the program ended", 1, 300, 0, -4, "已暂停,启动后只执行余量"},
    };
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto task = addTask(++id, kTwoSlices);
        const int ref = 10 * id;
        const auto earlier = ofRun(recorded("10:05:00", orderReturn(ref + 1, '4', 800, 800)), 1);
        auto latest = ofRun(recorded("10:20:00", orderReturn(ref + 2, c.lastWorking ? '1' : '4',
                                                             int(c.lastTraded + c.lastWorking), int(c.lastTraded))),
                            2);
        engine->RestoreStrategyRun(id, runState(c.saved, 4, 2, 3, 2), {earlier, latest});
        const auto record = engine->GetOneStrategy(id);
        EXPECT_EQ(record.Status, c.status);
        EXPECT_EQ(record.TradedVolume, c.lastTraded);
        EXPECT_EQ(record.PendingVolume, c.lastWorking);
        const auto runs = engine->GetStrategyRunState(id);
        EXPECT_EQ(runs.StartCount, 4);
        EXPECT_EQ(runs.StopCount, 2);
        EXPECT_EQ(runs.PauseCount, 3);
        EXPECT_EQ(runs.RunNumber, 2);
        EXPECT_TRUE(spi.hasLog(c.line)) << c.line;
        // A late fill of the earlier run's order is the task's, not its run's.
        auto late = tradeOf(ref + 1, 10.0, 100);
        engine->OnRtnTradeStock(id, &late);
        EXPECT_EQ(engine->GetOneStrategy(id).TradedVolume, c.lastTraded);
    }
    EXPECT_EQ(spi.orderCount(), 0u) << "a restore sends nothing";

    // A state the day's orders have outrun (the program did not end as it
    // should): the newer run is the latest, and comes back paused.
    addTask(9, kTwoSlices);
    engine->RestoreStrategyRun(9, runState(-3, 2, 1, 1, 1),
                               {ofRun(recorded("10:05:00", orderReturn(91, '4', 800, 800)), 1),
                                ofRun(recorded("10:20:00", orderReturn(92, '4', 300, 300)), 2)});
    EXPECT_EQ(engine->GetStrategyStatus(9), -4);
    EXPECT_EQ(engine->GetOneStrategy(9).TradedVolume, 300);
    EXPECT_EQ(engine->GetStrategyRunState(9).RunNumber, 2);
    EXPECT_EQ(engine->GetStrategyRunState(9).StartCount, 3);

    // The stopped one starts a fresh run of its whole total as its fifth
    // start; the paused one resumes its latest run with what it has left.
    engine->StartStrategy(1);
    ASSERT_TRUE(waitFor([&] { return spi.hasLog("[TWAP策略1]SH600000第5次启动！"); }));
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 0);
    EXPECT_EQ(toPlace(engine, 1), 1000);
    EXPECT_EQ(engine->GetStrategyRunState(1).RunNumber, 3);
    ASSERT_TRUE(waitFor([&] { return spi.orderCount() > 0; }));
    EXPECT_STREQ(spi.orders().front().StrategyTag, "1~3") << "its orders carry the run";
    engine->SetStrategyStatus(1, -3);
    EXPECT_TRUE(spi.hasLog("[TWAP策略1]SH600000第3次停止:手动停止"));
    engine->StartStrategy(3);
    ASSERT_TRUE(waitFor([&] { return spi.hasLog("[TWAP策略3]SH600000第5次启动！"); }));
    EXPECT_EQ(engine->GetOneStrategy(3).TradedVolume, 300);
    EXPECT_EQ(toPlace(engine, 3), 600) << "1000 less the run's 300 traded and 100 working";
    EXPECT_EQ(engine->GetStrategyRunState(3).RunNumber, 2);
    engine->SetStrategyStatus(3, -3);
}

// Each end is told once with its reason: the end of the program stops a
// running task, and nothing ends a finished or stopped task again.
TEST_F(PaceTest, EveryEndIsToldOnceWithItsReason)
{
    auto running = addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    auto done = addTask(2, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    auto stopped = addTask(3, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    runByHand(running);
    runByHand(done);
    runByHand(stopped);
    // Task 2 reaches its total.
    engine->OnOrderSent(2, "1_7_21", 0, done->StartCount());
    auto o = orderReturn(21, '0', 1000, 1000);
    lanengine::putText(o.SInfo, std::string("2"));
    engine->OnRtnOrderStock(2, &o);
    auto fill = tradeOf(21, 10.0, 1000);
    engine->OnRtnTradeStock(2, &fill);
    ASSERT_EQ(done->Status(), -2);
    engine->SetStrategyStatus(3, -3);
    for (int id : {1, 2, 3})
        engine->StopStrategyAtExit(id);
    engine->StopStrategyAtExit(1);

    const auto count = [&](const std::string &text) {
        int n = 0;
        for (const std::string &l : spi.logs())
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("[TWAP策略1]SH600000第0次停止:程序退出"), 1);
    EXPECT_EQ(count("[TWAP策略2]SH600000第0次停止:执行完成"), 1);
    EXPECT_EQ(count("[TWAP策略3]SH600000第0次停止:手动停止"), 1);
    EXPECT_EQ(count("时间片结束"), 0);
    EXPECT_EQ(running->Status(), -1);
    EXPECT_EQ(done->Status(), -2);
    EXPECT_EQ(stopped->Status(), -3);
}
