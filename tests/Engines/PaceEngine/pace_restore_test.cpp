// A TWAP task restored on the day it traded: what the day's orders did is
// done for every later run, so the task never places past its total.

#include "pace_fixture.h"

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

    // A stop and a fresh start do not forget the day either.
    engine->SetStrategyStatus(1, -3);
    runByHand(task);
    EXPECT_EQ(toPlace(engine, 1), 700);
    EXPECT_EQ(engine->GetOneStrategy(1).TradedVolume, 100);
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

    // With nothing left, a start finishes it and places nothing.
    addTask(2, kTwoSlices);
    engine->RestoreStrategyDay(2, {dayOrder("10:05:00", 500), dayOrder("10:20:00", 450, 50)});
    ASSERT_EQ(engine->GetStrategyStatus(2), -2);
    engine->StartStrategy(2);
    EXPECT_EQ(engine->GetStrategyStatus(2), -2);
    EXPECT_EQ(spi.orderCount(), 0u);
}

} // namespace
