// How the basic split engine cuts a parent quantity into child orders (the
// five split modes) and prices a batch.

#include "slice_engine_fixture.h"

#include <set>

namespace slicetest {
namespace {

using Volumes = std::vector<int32_t>;

// One row of the split table. The quantity to split is given in remaining; the total inside param
// is 0 in every row and plays no part in the result.
struct SplitCase {
    const char *name;
    int64_t remaining;
    BasicSplitParamField param;
    Volumes expected;
    const char *reason = nullptr;   // set: the split is refused
};

// Takes its parameter by value, so the caller's copy keeps its price type. Type 3 makes the split
// use the market maximum per order.
BasicSplitParamField market(BasicSplitParamField p)
{
    p.PriceType = 3;
    return p;
}

// In the decreasing row each order is 300 smaller: 1000, 700, 400, 100. The next would be
// negative, so it is held at the minimum of 100 until the last 300 are placed. An unknown mode is
// not an error here: the split succeeds with no orders, and StartTask is what refuses an empty
// batch.
TEST(SliceEngineSplit, ParentQuantityToChildOrders)
{
    // Trading unit 100, orders of at least 100 and at most 1000 (market 500).
    const SplitCase cases[] = {
        {"no split", 2500, param(0, 0), {2500}},
        {"max less offset", 2500, param(1, 0, 0, 100), {900, 900, 700}},
        {"max less offset, one order's worth", 900, param(1, 0, 0, 100), {900}},
        {"max less offset, market maximum", 1200, market(param(1, 0, 0, 0)), {500, 500, 200}},
        {"fixed", 2500, param(2, 0, 1000), {1000, 1000, 500}},
        {"fixed, exactly one", 1000, param(2, 0, 1000), {1000}},
        {"fixed, less than one", 700, param(2, 0, 1000), {700}},
        {"fixed, not compared with the maximum", 2500, param(2, 0, 2000), {2000, 500}},
        {"decreasing down to the minimum", 2500, param(3, 0, 1000, 300), {1000, 700, 400, 100, 100, 100, 100}},
        {"decreasing, less than the first", 800, param(3, 0, 1000, 300), {800}},
        {"random, not above the upper bound", 450, param(4, 0, 450, 0, 150), {450}},
        {"unknown mode", 2500, param(9, 0), {}},
        {"offset at the maximum", 2500, param(1, 0, 0, 1000), {}, "参数中扣减数量无效(1000)"},
        {"negative offset", 2500, param(1, 0, 0, -1), {}, "参数中扣减数量无效(-1)"},
        {"fixed 0", 2500, param(2, 0, 0), {}, "参数中固定数量无效(0)"},
        {"first 0", 2500, param(3, 0, 0, 100), {}, "参数中第一笔初始数量无效(0)"},
        {"decrement at the maximum", 2500, param(3, 0, 1000, 1000), {}, "参数中递减数量无效(1000)"},
        {"random bounds reversed", 2500, param(4, 0, 100, 0, 500), {}, "参数中随机区间数量无效(500,100)"},
        {"random lower bound 0", 2500, param(4, 0, 100, 0, 0), {}, "参数中随机区间数量无效(0,100)"},
        {"nothing remaining", 0, param(0, 0), {}, "剩余数量不足(0)"},
        {"less than nothing remaining", -300, param(2, 0, 100), {}, "剩余数量不足(-300)"},
    };
    const MyBasicSplitSecInfo sec = security();
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        Volumes volumes;
        std::string reason;
        const bool ok = splitVolume(c.remaining, c.param, &sec, volumes, reason);
        EXPECT_EQ(ok, c.reason == nullptr);
        // Refused rows expect an empty list, so a failed split must not leave part of a batch
        // behind.
        EXPECT_EQ(volumes, c.expected);
        EXPECT_EQ(utf8(reason), c.reason ? c.reason : "");
    }
}

TEST(SliceEngineSplit, SecurityDataMustAllowAnOrder)
{
    Volumes volumes;
    std::string reason;
    EXPECT_FALSE(splitVolume(1000, param(0, 0), nullptr, volumes, reason));
    EXPECT_EQ(utf8(reason), "证券信息获取失败");
    // Zeroes one field per round: the unit, the limit maximum, then the market maximum. The last
    // applies to market orders, so that round also switches the price type.
    for (int field = 0; field < 3; ++field) {
        MyBasicSplitSecInfo sec = security();
        (field == 0 ? sec.VolumeUnit : field == 1 ? sec.MaxLimitOrderVolume : sec.MaxMarketOrderVolume) = 0;
        const BasicSplitParamField p = field == 2 ? market(param(0, 0)) : param(0, 0);
        EXPECT_FALSE(splitVolume(1000, p, &sec, volumes, reason)) << field;
        EXPECT_EQ(utf8(reason), "证券信息中的单笔规定最小最大数量无效");
    }
}

TEST(SliceEngineSplit, RandomOrdersAreWholeUnitsWithinTheRange)
{
    // Bounds 150 and 450 with unit 100: draws of 1 to 4 units.
    const MyBasicSplitSecInfo sec = security();
    std::set<int32_t> drawn;
    for (int run = 0; run < 200; ++run) {
        Volumes volumes;
        std::string reason;
        ASSERT_TRUE(splitVolume(5000, param(4, 0, 450, 0, 150), &sec, volumes, reason));
        // 5000 is above the upper bound of 450, so a single order can't cover it.
        ASSERT_GE(volumes.size(), 2u);
        EXPECT_EQ(std::accumulate(volumes.begin(), volumes.end(), int64_t(0)), 5000);
        // Stops before the last order, which takes whatever is left and is checked separately
        // below.
        for (size_t i = 0; i + 1 < volumes.size(); ++i) {
            EXPECT_EQ(volumes[i] % 100, 0) << volumes[i];
            EXPECT_GE(volumes[i], 100);
            EXPECT_LE(volumes[i], 400);
            drawn.insert(volumes[i]);
        }
        EXPECT_GE(volumes.back(), 1);
        EXPECT_LE(volumes.back(), 450);
    }
    // A drawn order is at most 400 and the last at most 450, so a run has at least 12 draws and
    // 200 runs at least 2400. With that many, a value missing from the set means the range is
    // wrong, not bad luck.
    EXPECT_EQ(drawn, (std::set<int32_t>{100, 200, 300, 400}));
}

TEST(SliceEngineSplit, RandomOrdersNeverExceedTheRemainder)
{
    // A minimum order above the range: each order is the minimum, but the
    // batch still adds up to the parent quantity.
    MyBasicSplitSecInfo sec = security();
    sec.MinOrderVolume = 1000;
    Volumes volumes;
    std::string reason;
    ASSERT_TRUE(splitVolume(1700, param(4, 0, 450, 0, 150), &sec, volumes, reason));
    // The first draw is raised to the minimum of 1000. The second would be raised too but is cut
    // to the 700 left, although that is below the minimum.
    EXPECT_EQ(volumes, (Volumes{1000, 700}));
}

// One row of the price table. The members from tick on have defaults for an ordinary buy with
// price limits, so a row names them just when it departs from that.
struct PriceCase {
    const char *name;
    int priceType;
    // 0 counts floatValue in ticks, 1 in percent of the base price.
    int floatUnit;
    double floatValue;
    double last;
    double expected;
    const char *reason = nullptr;
    double tick = 0.01;
    int hasPriceLimit = 1;
    double customPrice = 0;
    char direction = '0';
};

TEST(SliceEngineSplit, BatchPrices)
{
    // Prices are floated, rounded to the nearest tick and then held within the limits. With tick
    // 0.05, 10.00 plus 0.3 percent is 10.03 and becomes 10.05; 20 percent gives 12.00 and is cut
    // to 11.00. Market and custom prices skip the float: the market rows stay at the limits
    // despite a float of 5, and 10.005 is kept although it is off the grid.
    const PriceCase cases[] = {
        {"last, two ticks up", 0, 0, 2, 10.00, 10.02},
        {"last, 1.5 percent up", 0, 1, 1.5, 10.00, 10.15},
        {"off-grid last price", 0, 0, 0, 10.153, 10.15},
        {"tick 0.05, percent float", 0, 1, 0.3, 10.00, 10.05, nullptr, 0.05},
        {"tick 0.02, percent float", 0, 1, 0.25, 10.00, 10.02, nullptr, 0.02},
        {"ask 2", 4, 0, 0, 10.00, 10.02},
        {"bid 5", 11, 0, 0, 10.00, 9.95},
        {"pre-close", 13, 0, 0, 10.00, 9.90},
        {"upper limit", 14, 0, 0, 10.00, 11.00},
        {"clamped to the upper limit", 0, 1, 20, 10.00, 11.00},
        {"at least one tick", 0, 0, 0, 0.001, 0.01, nullptr, 0.01, 0},
        {"market buy at the upper limit", 3, 0, 5, 10.00, 11.00},
        {"market sell at the lower limit", 3, 0, 5, 10.00, 9.00, nullptr, 0.01, 1, 0, '1'},
        {"market without limits or price", 3, 0, 0, 10.00, 0, nullptr, 0.01, 0},
        {"custom price as given", 12, 0, 5, 10.00, 10.005, nullptr, 0.01, 1, 10.005},
        {"custom price missing", 12, 0, 0, 10.00, 0, "自定义委托价格无效(0.000)"},
        {"upper limit without limits", 14, 0, 0, 10.00, 0, "行情中对应档位价格不存在", 0.01, 0},
        {"empty level", 0, 0, 0, 0, 0, "行情中对应档位价格不存在"},
        {"cage bound is not a split price", 16, 0, 0, 10.00, 0, "不支持的委托价格类型(16)"},
        {"bad direction", 0, 0, 0, 10.00, 0, "委托方向无效(5)", 0.01, 1, 0, '5'},
    };
    for (const PriceCase &c : cases) {
        SCOPED_TRACE(c.name);
        BasicSplitTaskField task{};
        task.Direction = c.direction;
        task.Param.PriceType = c.priceType;
        task.Param.FloatUnit = c.floatUnit;
        task.Param.FloatValue = c.floatValue;
        task.Param.CustomPrice = c.customPrice;
        MyMarketDataField q = quote();
        q.LastPrice = c.last;
        const MyBasicSplitSecInfo sec = security(c.tick, c.hasPriceLimit);
        // Starts at a value no row expects, so the market row that succeeds with price 0 proves
        // that the function wrote it.
        double price = -1;
        std::string reason;
        const bool ok = batchPrice(task, q, &sec, price, reason);
        EXPECT_EQ(ok, c.reason == nullptr);
        // A refused row has no meaningful price; its expected value is a filler and the reason is
        // compared instead.
        if (ok)
            EXPECT_DOUBLE_EQ(price, c.expected);
        else
            EXPECT_EQ(utf8(reason), c.reason);
    }
}

} // namespace
} // namespace slicetest
