// The records shared with the grid panels, their stored image, and the
// price and volume rules of the grid.

#include "lattice_engine_fixture.h"

#include "EngineText.h"
#include "GridPriceRules.h"
#include "LatticeEngineTexts.h"

#include <cmath>

namespace latticetest {
namespace {

using namespace MYLATTICEENGINEORDAPI::grid;

TEST(LatticeRecords, DefaultTaskIsZeroButItsIdAndDirections)
{
    const GridOrdTaskField t;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&t);
    for (size_t i = 0; i < sizeof t; ++i) {
        if (i < 4 || i == offsetof(GridOrdTaskField, BuyDirection) || i == offsetof(GridOrdTaskField, SellDirection))
            continue;
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
    EXPECT_EQ(t.TaskID, -1);
    EXPECT_EQ(t.BuyDirection, '0');
    EXPECT_EQ(t.SellDirection, '1');
    EXPECT_EQ(t.Status, 0);
}

// A task with every stored field set to something of its own.
GridOrdTaskField everyFieldSet()
{
    GridOrdTaskField t = gridTask(7);
    std::strcpy(t.SecurityLabel, "SH600000");
    std::strcpy(t.StartTime, "09:30:00");
    std::strcpy(t.EndTime, "14:55:00");
    t.TriggerType = 0, t.PriceType = 1, t.IsAutoStartStop = 1, t.BasePriceType = 1;
    t.CustomBasePrice = 10.123456789, t.RiseAmplitude = 0.1, t.FallAmplitude = 0.2, t.RiseFloat = 0.01;
    t.FallFloat = 0.02, t.AmplitudeType = 2, t.ObservePriceType = 0, t.QuoteOptimize = 1.5, t.QuoteOptimizeType = 2;
    t.VolumeType = 2, t.BasePriceUpdateType = 1, t.BuyVolumePerGrid = 300, t.SellVolumePerGrid = 400;
    t.BuyDirection = 'i', t.SellDirection = 'j', t.MaxPosition = 9000, t.MinPosition = 100, t.MaxBuyCount = 5;
    t.MaxSellCount = 6, t.UpperPrice = 12.5, t.LowerPrice = 8.5, t.UpperPriceAction = 1, t.LowerPriceAction = 2;
    t.Status = '2', t.CreateDate = 20240105, t.UpdateDate = 20240108, t.CreateTicks = 17047000000000000;
    t.StartTicks = 11, t.StopTicks = 12, t.TradingDays = 3, t.TotalBuyTimes = 21, t.TotalSellTimes = 22;
    t.TodayBuyTimes = 2, t.TodaySellTimes = 3, t.TotalBuyOrderVolume = 2100, t.TotalSellOrderVolume = 2200;
    t.TodayBuyOrderVolume = 200, t.TodaySellOrderVolume = 300, t.TotalBuyTradeVolume = 2000;
    t.TotalSellTradeVolume = 1900, t.TodayBuyTradeVolume = 100, t.TodaySellTradeVolume = 200;
    t.ReservedAmount[0] = 1, t.ReservedAmount[1] = 2, t.ReservedAmount[2] = 3, t.ReservedAmount[3] = 4;
    t.TotalBuyTradeAmount = 20000.5, t.TotalSellTradeAmount = 19500.25, t.TodayBuyTradeAmount = 1000.5;
    t.TodaySellTradeAmount = 2020.75, t.SellCount = 3, t.BuyCount = 2, t.RealTimeBasePrice = 10.2;
    t.LastPrice = 10.25, t.RiseGap = 0.1, t.RiseFloatGap = 0.01, t.FallGap = 0.2, t.FallFloatGap = 0.02;
    t.PendingBasePrice = 10.3;
    return t;
}

TEST(LatticeRecords, StoredImageKeepsEveryStoredFieldAndRestartsStopped)
{
    const GridOrdTaskField t = everyFieldSet();
    const GridOrdTaskFileField image = ToTaskFileField(t);
    GridOrdTaskField back;
    ASSERT_TRUE(FromTaskFileField(image, t.UpdateDate, back));

    // Everything up to the status, and the stored run-time fields, bit for bit.
    EXPECT_EQ(std::memcmp(&back, &t, offsetof(GridOrdTaskField, Status)), 0);
    EXPECT_EQ(back.Status, '4');
    EXPECT_EQ(back.CreateDate, t.CreateDate);
    EXPECT_EQ(back.UpdateDate, t.UpdateDate);
    EXPECT_EQ(back.CreateTicks, t.CreateTicks);
    EXPECT_EQ(std::memcmp(&back.TradingDays, &t.TradingDays, 10), 0);   // the five counts
    EXPECT_EQ(std::memcmp(&back.TotalBuyOrderVolume, &t.TotalBuyOrderVolume,
                          offsetof(GridOrdTaskField, LastPrice) - offsetof(GridOrdTaskField, TotalBuyOrderVolume)),
              0);
    // What the image leaves out comes back zero.
    EXPECT_EQ(back.StartTicks, 0);
    EXPECT_EQ(back.StopTicks, 0);
    EXPECT_EQ(back.LastPrice, 0);
    EXPECT_EQ(back.RiseGap, 0);
    EXPECT_EQ(back.RiseFloatGap, 0);
    EXPECT_EQ(back.FallGap, 0);
    EXPECT_EQ(back.FallFloatGap, 0);
    EXPECT_EQ(back.PendingBasePrice, 0);

    // The image's own bytes, where the layout puts them.
    const char *raw = reinterpret_cast<const char *>(&image);
    int32_t updateDate = 0;
    double base = 0;
    std::memcpy(&updateDate, raw + 188, 4);
    std::memcpy(&base, raw + 320, 8);
    EXPECT_EQ(updateDate, 20240108);
    EXPECT_EQ(base, 10.2);
    EXPECT_EQ(raw[59], 0);   // padding zero
}

TEST(LatticeRecords, ImageOfAnEarlierDayStartsTheNewDaysStatistics)
{
    const GridOrdTaskField t = everyFieldSet();
    GridOrdTaskField back;
    ASSERT_TRUE(FromTaskFileField(ToTaskFileField(t), 20240109, back));
    EXPECT_EQ(back.TradingDays, t.TradingDays + 1);
    EXPECT_EQ(back.UpdateDate, 20240109);
    for (double v : {double(back.TodayBuyTimes), double(back.TodaySellTimes), double(back.TodayBuyOrderVolume),
                     double(back.TodaySellOrderVolume), double(back.TodayBuyTradeVolume),
                     double(back.TodaySellTradeVolume), back.ReservedAmount[2], back.ReservedAmount[3],
                     back.TodayBuyTradeAmount, back.TodaySellTradeAmount, double(back.SellCount),
                     double(back.BuyCount)})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(back.TotalBuyTimes, t.TotalBuyTimes);
    EXPECT_EQ(back.TotalSellTradeAmount, t.TotalSellTradeAmount);
    EXPECT_EQ(back.ReservedAmount[1], t.ReservedAmount[1]);
    EXPECT_EQ(back.CreateDate, t.CreateDate);
    EXPECT_EQ(back.CreateTicks, t.CreateTicks);
}

TEST(LatticeRecords, ImageFromAnyoneIsBoundedAndNeedsAPositiveId)
{
    GridOrdTaskFileField image = ToTaskFileField(everyFieldSet());
    std::memset(image.SecurityKey, 'X', sizeof image.SecurityKey);   // no terminator
    std::memset(image.EndTime, '9', sizeof image.EndTime);
    GridOrdTaskField back;
    ASSERT_TRUE(FromTaskFileField(image, 20240108, back));
    EXPECT_EQ(std::string(back.SecurityKey), "XXXXXXXXX");
    EXPECT_EQ(std::string(back.EndTime), "99999999");
    EXPECT_EQ(back.BuyVolumePerGrid, 300);   // the fields after them are intact

    for (int32_t id : {0, -1, -7}) {
        image.TaskID = id;
        GridOrdTaskField untouched = gridTask(5);
        EXPECT_FALSE(FromTaskFileField(image, 20240108, untouched)) << id;
        EXPECT_EQ(untouched.TaskID, 5);
    }
}

TEST(LatticeRecords, TextFieldsTakeTheirWidthLessOne)
{
    GridOrdTaskField t = gridTask(1);
    lanengine::putText(t.SecurityLabel, std::string("SH6000001"));
    EXPECT_STREQ(t.SecurityLabel, "SH6000001");
    lanengine::putText(t.SecurityLabel, std::string("SH60000012"));
    EXPECT_STREQ(t.SecurityLabel, "SH6000001");
}

TEST(LatticeRecords, OrderClassesFollowSendStateAndStatus)
{
    struct Case {
        char local, status;
        bool working, traded, rejected;
    } cases[] = {
        {'A', '3', true, true, false},  {'A', '5', false, true, false}, {'A', '4', false, true, false},
        {'A', 0, true, false, false},   {'A', '6', false, false, false}, {'A', '7', false, false, true},
        {'C', '3', false, true, false}, {'C', 0, false, false, false},   {'B', 0, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.local) + "/" + std::string(1, c.status ? c.status : '-'));
        EXPECT_EQ(GridOrdIsOrderWorking(c.local, c.status), c.working);
        EXPECT_EQ(GridOrdIsOrderTraded(c.status), c.traded);
        EXPECT_EQ(GridOrdIsOrderRejected(c.status), c.rejected);
    }
}

TEST(LatticeRules, PricesTicksAndLots)
{
    EXPECT_FALSE(IsValidPrice(0));
    EXPECT_FALSE(IsValidPrice(1e-5));
    EXPECT_TRUE(IsValidPrice(2e-5));
    EXPECT_FALSE(IsValidPrice(1e9));
    EXPECT_FALSE(IsValidPrice(std::nan("")));

    EXPECT_TRUE(IsPriceInLimits(true, 0, 0, 0));   // no limits set
    EXPECT_FALSE(IsPriceInLimits(false, 0, 0, 0));
    EXPECT_FALSE(IsPriceInLimits(true, 8.99, 9, 11));
    EXPECT_TRUE(IsPriceInLimits(true, 9.0000005, 9, 11));
    EXPECT_FALSE(IsPriceInLimits(true, 11.01, 9, 11));
    EXPECT_TRUE(IsPriceInLimits(false, 11.01, 9, 11));

    struct Round {
        double value, tick, expected;
    } rounds[] = {
        {0.1, 0.01, 0.10}, {0.104, 0.01, 0.10}, {10.005, 0.01, 10.01},   // a half goes up
        {0.001, 0.01, 0.01},                                             // at least one tick
        {0.3, 0.1, 0.3},   {0.123, 0, 0.123},                            // no tick: as it is
    };
    for (const Round &r : rounds)
        EXPECT_EQ(RoundToTick(r.value, r.tick), r.expected) << r.value << " on " << r.tick;

    EXPECT_EQ(GridLinePrice(-1, 10.10, 0.02, 0.01), 10.08);
    EXPECT_EQ(GridLinePrice(+1, 9.90, 0.02, 0.01), 9.92);
    EXPECT_EQ(GridLinePrice(+1, 9.9049, 0, 0.01), 9.90);
    EXPECT_EQ(GridLinePrice(-1, 0.01, 0.05, 0.01), 0.01);   // never below one tick
    EXPECT_EQ(GridLinePrice(0, 10, 1, 0.01), 0);

    EXPECT_EQ(AdjustVolumeToLot(2550, 100, 100), 2500);
    EXPECT_EQ(AdjustVolumeToLot(50, 100, 100), 100);
    EXPECT_EQ(AdjustVolumeToLot(0, 100, 100), 0);
    EXPECT_EQ(AdjustVolumeToLot(250, 0, 1), 250);   // no lot: as it is
}

TEST(LatticeRules, ValuesAreNeverReadAsATemplate)
{
    // 0x7b ('{') is also a GBK trail byte.
    const std::string gbkWithBrace = "\x81\x7b}";
    EXPECT_EQ(fillText(gbkWithBrace.c_str(), {"X"}), gbkWithBrace);
    EXPECT_EQ(fillText("[#{}] {}", {"7", "{}%s"}), "[#7] {}%s");
    EXPECT_EQ(utf8(fillText(text::kReason30, {"3", kKey, "5", "5"})),
              "[#3] 无法买入。600000_1买入笔数达到最大买入笔数限制（5/5）");
    EXPECT_EQ(utf8(fillText(text::kReason20, {"3", kKey, "5", "5"})),
              "[#3] 无法卖出。600000_1卖出笔数达到最大卖出笔数限制（5 / 5）");
}

} // namespace
} // namespace latticetest
