// The valley-peak grid: one decision per quote, and price paths that the
// grid trades through with every order filled at once.

#include "lattice_engine_fixture.h"

#include <cmath>
#include <functional>
#include <future>

namespace latticetest {
namespace {

// The orders pushed and not yet handled, as "S10.10x100 S10.10x100".
std::string orderText(GridBench &b)
{
    // Only pushes without a send result appear, because the text is built from unsent(). A test
    // that wants the orders of one quote must read it before it answers them.
    std::string out;
    for (const GridOrdOrderField *o : b.unsent()) {
        // Each order goes into its own small buffer, and snprintf cuts off anything longer than 63
        // characters instead of writing past the end. The separator is chosen by whether out is
        // still empty, so the text has no leading or trailing space and can be compared whole.
        char one[64];
        std::snprintf(one, sizeof one, "%s%c%.2fx%d", out.empty() ? "" : " ",
                      o->Direction == '0' || o->Direction == 'i' ? 'B' : 'S', o->LimitPrice, o->Volume);
        // Directions '0' and 'i' (the margin purchase) both print as B and every other code prints
        // as S. A row that expects "B9.90x100" therefore doesn't tell the two kinds of purchase
        // apart.
        out += one;
    }
    return out;
}

// One row of the decision table: how to alter the standard task and account, the quote to send,
// and what must hold afterwards. The rows are independent, since the test builds a new bench for
// each.
struct DecisionCase {
    const char *name;
    // Applied to the task from gridTask(1) before it is started, so the start already sees the
    // changed settings.
    std::function<void(GridOrdTaskField &)> task;
    // Changes positions or money in the fake caller, also before the start.
    std::function<void(FakeGridCaller &)> account;
    MyGridOrdMarketData quote;
    // An empty string is an expectation too: the quote must push nothing. Several orders are
    // joined by single spaces, in the order they were pushed.
    const char *orders;     // what the quote makes the task push
    // '2' is a running task, '3' a paused one and '4' a stopped one. Most refusals keep '2', so
    // the task goes on watching prices.
    char status;            // afterwards
    const char *reason;     // part of the one line logged for the quote, or null: nothing logged
    // The base price the task will take over if the batch trades. With base 10.00 and grid 0.10, a
    // quote of 10.34 has crossed 10.10, 10.20 and 10.30, so 10.30 is pending. With single-grid
    // base updates a fall to 9.70 leaves only 9.90 pending, although the order itself is priced
    // 9.70.
    double pending;         // PendingBasePrice afterwards; NaN: not looked at
};

// NaN is unequal to everything, itself included, so this marker has to be recognised with
// std::isnan and not with ==.
const double kAny = std::nan("");

// Stands for "keep the standard task"; anyAccount does the same for the account. A row always
// needs a callable here, because the test calls both without checking, and an empty std::function
// would throw.
auto none = [](GridOrdTaskField &) {};
auto anyAccount = [](FakeGridCaller &) {};

// Names the three prices for rows with ObservePriceType 0, where the bid or the ask decides and
// not the last price. In the row with last 9.85 and ask 9.90, the purchase is made at 9.90.
MyGridOrdMarketData book(double last, double bid, double ask)
{
    return quote(last, bid, ask);
}

// Replaces the usual price band of 9.00 to 11.00. The row that trades at 8.47 needs this as well,
// since that price lies below the usual band and the order would be refused for it.
MyGridOrdMarketData withLimits(double last, double lower, double upper)
{
    MyGridOrdMarketData q = quote(last);
    q.LowerLimitPrice = lower;
    q.UpperLimitPrice = upper;
    return q;
}

// The opening price is held in QuotePrice2. Set to 0 it keeps the task waiting even at 10.50, well
// past the first line at 10.10.
MyGridOrdMarketData withOpening(double last, double opening)
{
    MyGridOrdMarketData q = quote(last);
    q.QuotePrice2 = opening;
    return q;
}

// Base 10.00, grid 0.10 each way, 100 a grid, last price observed, 10000
// held, 1e7 in cash, tick 0.01 and lot 100, limits 9.00 to 11.00.
const DecisionCase kDecisions[] = {
    {"inside the grid", none, anyAccount, quote(10.05), "", '2', nullptr, kAny},
    {"one line up sells", none, anyAccount, quote(10.10), "S10.10x100", '2', nullptr, 10.10},
    {"one line down buys", none, anyAccount, quote(9.90), "B9.90x100", '2', nullptr, 9.90},
    {"gap of three lines, one grid", none, anyAccount, quote(10.34), "S10.30x100", '2', nullptr, 10.30},
    {"gap of three lines, every grid", [](GridOrdTaskField &t) { t.VolumeType = 1; }, anyAccount, quote(10.34),
     "S10.30x300", '2', nullptr, 10.30},
    {"gap of three lines, split per grid", [](GridOrdTaskField &t) { t.VolumeType = 2; }, anyAccount, quote(10.30),
     "S10.30x100 S10.30x100 S10.30x100", '2', nullptr, 10.30},
    {"gap down, single-grid base update", [](GridOrdTaskField &t) { t.BasePriceUpdateType = 1; }, anyAccount,
     quote(9.70), "B9.70x100", '2', nullptr, 9.90},
    {"no known volume type places nothing", [](GridOrdTaskField &t) { t.VolumeType = 3; }, anyAccount, quote(10.10),
     "", '2', nullptr, 10.10},
    {"the float widens the line", [](GridOrdTaskField &t) { t.RiseFloat = 0.02; }, anyAccount, quote(10.11), "", '2',
     nullptr, kAny},
    {"beyond the float, the order at the line plus float",
     [](GridOrdTaskField &t) { t.RiseFloat = 0.02; }, anyAccount, quote(10.12), "S10.12x100", '2', nullptr, 10.10},
    {"a concession of one tick on a sell", [](GridOrdTaskField &t) { t.QuoteOptimize = 1; }, anyAccount,
     quote(10.10), "S10.09x100", '2', nullptr, 10.10},
    {"a concession of one tick on a buy", [](GridOrdTaskField &t) { t.QuoteOptimize = 1; }, anyAccount, quote(9.90),
     "B9.91x100", '2', nullptr, 9.90},
    {"a percent concession", [](GridOrdTaskField &t) { t.QuoteOptimize = 0.3, t.QuoteOptimizeType = 2; },
     anyAccount, quote(10.10), "S10.07x100", '2', nullptr, 10.10},
    {"an unknown concession unit gives none",
     [](GridOrdTaskField &t) { t.QuoteOptimize = 1, t.QuoteOptimizeType = 7; }, anyAccount, quote(10.10),
     "S10.10x100", '2', nullptr, 10.10},
    {"opposite best: the bid decides a sale", [](GridOrdTaskField &t) { t.ObservePriceType = 0; }, anyAccount,
     book(10.12, 10.10, 10.13), "S10.10x100", '2', nullptr, 10.10},
    {"opposite best: the ask decides a purchase", [](GridOrdTaskField &t) { t.ObservePriceType = 0; }, anyAccount,
     book(9.85, 9.84, 9.90), "B9.90x100", '2', nullptr, 9.90},
    {"opposite best without a bid never sells", [](GridOrdTaskField &t) { t.ObservePriceType = 0; }, anyAccount,
     book(10.20, 0, 10.21), "", '2', nullptr, kAny},
    {"a book beyond both lines sells", [](GridOrdTaskField &t) { t.ObservePriceType = 0; }, anyAccount,
     book(10.00, 10.10, 9.90), "S10.10x100", '2', nullptr, 10.10},
    {"an unknown observed price never trades", [](GridOrdTaskField &t) { t.ObservePriceType = 4; }, anyAccount,
     quote(10.50), "", '2', nullptr, kAny},
    {"no last price yet: waits silently", none, anyAccount, quote(0), "", '2', nullptr, kAny},
    {"no opening price: waits silently", none, anyAccount, withOpening(10.50, 0), "", '2', nullptr, kAny},
    {"a grid placed in advance is refused", [](GridOrdTaskField &t) { t.TriggerType = 1; }, anyAccount,
     quote(10.10), "", '4', "无效的网格类型，当前只支持谷峰网格", kAny},
    {"both count limits reached stop the task",
     [](GridOrdTaskField &t) { t.MaxBuyCount = 2, t.BuyCount = 2, t.MaxSellCount = 3, t.SellCount = 3; },
     anyAccount, quote(10.10), "", '4', "买入笔数2/2和卖出笔数3/3均达到限制次数", kAny},
    {"the buy limit alone still sells", [](GridOrdTaskField &t) { t.MaxBuyCount = 1, t.BuyCount = 1; }, anyAccount,
     quote(10.10), "S10.10x100", '2', nullptr, 10.10},
    {"the buy limit refuses a purchase", [](GridOrdTaskField &t) { t.MaxBuyCount = 1, t.BuyCount = 1; }, anyAccount,
     quote(9.90), "", '2', "买入笔数达到最大买入笔数限制（1/1）", kAny},
    {"the sell limit refuses a sale", [](GridOrdTaskField &t) { t.MaxSellCount = 1, t.SellCount = 1; }, anyAccount,
     quote(10.10), "", '2', "卖出笔数达到最大卖出笔数限制（1 / 1）", kAny},
    {"above the range: pause", [](GridOrdTaskField &t) { t.UpperPrice = 10.50; }, anyAccount, quote(10.60), "",
     '3', "任务暂停。错误原因：600000_1最新价10.60高于范围上限价10.50", kAny},
    {"above the range: keep running, place nothing",
     [](GridOrdTaskField &t) { t.UpperPrice = 9.95, t.UpperPriceAction = 1, t.CustomBasePrice = 10.50; },
     anyAccount, quote(10.00), "", '2', "任务继续但不报卖单。错误原因：600000_1最新价10.00高于范围上限价9.95", kAny},
    {"above the range with another action: ignored", [](GridOrdTaskField &t) { t.UpperPrice = 10.05, t.UpperPriceAction = 2; },
     anyAccount, quote(10.10), "S10.10x100", '2', nullptr, 10.10},
    {"below the range: pause", [](GridOrdTaskField &t) { t.LowerPrice = 9.50; }, anyAccount, quote(9.40), "", '3',
     "600000_1最新价9.40低于范围下限价9.50", kAny},
    {"below the range: keep running, place nothing",
     [](GridOrdTaskField &t) { t.LowerPrice = 9.95, t.LowerPriceAction = 1; }, anyAccount, quote(9.90), "", '2',
     "任务继续但不报买单", kAny},
    {"no base price", [](GridOrdTaskField &t) { t.CustomBasePrice = 0; }, anyAccount, quote(10.10), "", '3',
     "实时基准价0.00无效", kAny},
    {"no grid step", [](GridOrdTaskField &t) { t.RiseAmplitude = 0; }, anyAccount, quote(10.10), "", '3',
     "网格参数无效,600000_1,上涨价差=0.00, 下跌价差=0.10", kAny},
    {"grid steps in ticks", [](GridOrdTaskField &t) { t.AmplitudeType = 1, t.RiseAmplitude = 5; }, anyAccount,
     quote(10.05), "S10.05x100", '2', nullptr, 10.05},
    {"nothing available to sell", none,
     [](FakeGridCaller &c) { c.positions[kKey] = position(0, 500); }, quote(10.10), "", '2', "持仓可用数量为0", kAny},
    {"no position at all", none, [](FakeGridCaller &c) { c.positions.clear(); }, quote(10.10), "", '2',
     "持仓可用数量为0", kAny},
    {"the kept position is reached", [](GridOrdTaskField &t) { t.MinPosition = 10000; }, anyAccount, quote(10.10),
     "", '2', "持仓当前数量10000已经小于等于保留底仓10000", kAny},
    {"a sale is cut to the kept position", [](GridOrdTaskField &t) { t.MinPosition = 9800, t.SellVolumePerGrid = 300; },
     anyAccount, quote(10.10), "S10.10x200", '2', nullptr, 10.10},
    {"a cut below one lot is refused", [](GridOrdTaskField &t) { t.MinPosition = 9950; }, anyAccount, quote(10.10),
     "", '2', "600000_1计划卖出数量50 小于单笔最小委托数量100", kAny},
    {"the maximum position is reached", [](GridOrdTaskField &t) { t.MaxPosition = 10000; }, anyAccount, quote(9.90),
     "", '2', "持仓当前数量10000已经大于等于最大持仓10000", kAny},
    {"a purchase is cut to the maximum position", [](GridOrdTaskField &t) { t.MaxPosition = 10050; }, anyAccount,
     quote(9.90), "", '2', "计划买入数量50 小于单笔最小委托数量100", kAny},
    {"too little money for one lot", none, [](FakeGridCaller &c) { c.money = 500; }, quote(9.90), "", '2',
     "资金预估可买数量50小于单笔最小数量100", kAny},
    // 847 / 8.47 is 99.99999999999999 as doubles.
    {"money that pays for the volume exactly buys it", [](GridOrdTaskField &t) { t.CustomBasePrice = 8.57; },
     [](FakeGridCaller &c) { c.money = 847; }, withLimits(8.47, 7.70, 9.40), "B8.47x100", '2', nullptr, 8.47},
    {"money for part of it buys whole lots", [](GridOrdTaskField &t) { t.VolumeType = 1; },
     [](FakeGridCaller &c) { c.money = 2000; }, quote(9.70), "B9.70x200", '2', nullptr, 9.70},
    {"a margin purchase is not held to the cash", [](GridOrdTaskField &t) { t.BuyDirection = 'i'; },
     [](FakeGridCaller &c) { c.money = 500; }, quote(9.90), "B9.90x100", '2', nullptr, 9.90},
    {"no money known refuses every purchase", [](GridOrdTaskField &t) { t.BuyDirection = 'i'; },
     [](FakeGridCaller &c) { c.hasMoney = false; }, quote(9.90), "", '2', "获取可用资金失败", kAny},
    {"a limit price outside the band is refused", none, anyAccount, withLimits(10.10, 9.00, 10.08), "", '2',
     "委托价格10.10超出涨跌停价范围[9.00,10.08]", 10.10},
    {"a market order is not held to the band", [](GridOrdTaskField &t) { t.PriceType = 1; }, anyAccount,
     withLimits(10.10, 9.00, 10.08), "S10.10x100", '2', nullptr, 10.10},
    {"a buy price below the band is refused", none, anyAccount, withLimits(9.90, 9.95, 11.00), "", '2',
     "委托价格9.90超出涨跌停价范围[9.95,11.00]", 9.90},
};

// Each row starts a task that cannot decide yet, then sends exactly one quote. Orders, status, log
// and pending base can thus be put down to that quote alone.
TEST(LatticeDecision, OneQuote)
{
    for (const DecisionCase &c : kDecisions) {
        SCOPED_TRACE(c.name);
        // A new bench for every row, so that changed positions, money, open batches and already
        // logged refusals don't carry over to the next.
        GridBench b;
        // Started on a quote without a price, so the start decides nothing.
        b.caller.quotes[kKey] = quote(0);
        GridOrdTaskField t = gridTask(1);
        // Both changes must come before startTask: the task is handed over there, and later edits
        // to the local t would not reach it.
        c.task(t);
        c.account(b.caller);
        b.startTask(t);
        // Stops here if the start already pushed something, as the comparison below would then mix
        // its orders with those of the quote.
        ASSERT_TRUE(b.unsent().empty());
        // Drops what the start logged. Without this the check for an empty log, and the look at
        // the first line, would see the start's messages.
        b.caller.clear();
        b.tick(c.quote);
        EXPECT_EQ(orderText(b), c.orders);
        const GridOrdTaskField after = b.task(1);
        EXPECT_EQ(after.Status, c.status);
        const std::vector<std::string> logged = b.caller.fileLogUtf8();
        if (c.reason) {
            // The reason comes first, in the log file and the user's log alike.
            ASSERT_FALSE(logged.empty());
            EXPECT_NE(logged.front().find(c.reason), std::string::npos) << logged.front();
            // rfind with position 0 can match only at the very beginning, so this checks that the
            // line starts with the task's prefix.
            EXPECT_EQ(logged.front().rfind("[#1] ", 0), 0u);
            const std::vector<std::string> user = b.caller.userLogUtf8();
            ASSERT_FALSE(user.empty());
            EXPECT_EQ(user.front(), logged.front());
        } else {
            EXPECT_TRUE(logged.empty()) << logged.front();
        }
        if (!std::isnan(c.pending)) {
            // A tolerance is needed because the line price comes from floating-point steps: 10.00
            // plus three times 0.10 need not be the same double as 10.30.
            EXPECT_NEAR(after.PendingBasePrice, c.pending, 1e-9);
        }
    }
}

// With BasePriceType 0 the base is taken from the market and not from the custom price. It must be
// fixed once at the start: neither a quote of 0 nor a later valid one may replace it.
TEST_F(LatticeEngineTest, AQuoteWithoutAPriceLeavesTheBaseAsItWas)
{
    GridOrdTaskField t = gridTask(1);
    t.BasePriceType = 0;
    startTask(t);
    tick(0);
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.00);   // from the start's quote
    EXPECT_EQ(task(1).LastPrice, 10.00);
    // 10.04 lies inside the grid, so no order is made; only the last price follows the quote.
    tick(10.04);
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.00);
    EXPECT_EQ(task(1).LastPrice, 10.04);
}

// The quotes 10.10 and 10.12 both reach the sell line at 10.10 and are both refused for the same
// reason. The quote between them gives no signal, and that must not make the second refusal count
// as new.
TEST_F(LatticeEngineTest, ARefusalRepeatedOnEveryQuoteIsLoggedOnce)
{
    caller.positions[kKey] = position(0, 0);
    startTask(gridTask(1));
    caller.clear();
    tick(10.10);
    tick(10.05);   // no signal in between
    tick(10.12);
    EXPECT_EQ(caller.logged("持仓可用数量为0"), 1u);
    // Buying is not held back by the position.
    tick(9.90);
    // The refused sales left the base at 10.00, so the buy line is still at 9.90.
    EXPECT_EQ(orderText(*this), "B9.90x100");
}

TEST_F(LatticeEngineTest, QuotesThatComeWhileTheTaskIsBusyAreTakenInOnceAtTheNewest)
{
    startTask(gridTask(1));
    caller.clear();
    // The task's worker is held; three quotes arrive meanwhile.
    std::promise<void> letGo;
    // A shared_future can be copied, unlike a plain future, so the lambda that captures it stays
    // copyable too.
    std::shared_future<void> held = letGo.get_future().share();
    manager().PostTaskJob(1, [held] { held.wait(); });
    for (double last : {10.05, 10.02, 9.90}) {
        // The new price must be in place before the notification, because OnRtnMarketData passes
        // only the key and the price has to be looked up.
        caller.quotes[kKey] = quote(last);
        api->OnRtnMarketData(kKey);
    }
    // Has to come before idle(): as long as the job waits, the quote work behind it on the same
    // worker cannot run.
    letGo.set_value();
    idle();
    std::vector<std::string> taken;
    for (const std::string &t : caller.traces)
        if (t.find("LastPrice=") != std::string::npos)
            taken.push_back(t);
    // One trace, at 9.90, shows that 10.05 and 10.02 were never taken in separately.
    EXPECT_EQ(taken, (std::vector<std::string>{kKey + ", LastPrice=9.900000"}));
    EXPECT_EQ(orderText(*this), "B9.90x100");
    // Once the task is free again, the next quote is taken in on its own.
    tick(9.95);
    taken.clear();
    for (const std::string &t : caller.traces)
        if (t.find("LastPrice=") != std::string::npos)
            taken.push_back(t);
    // The traces were not cleared in between, so the count covers both rounds: one for the three
    // merged quotes and one for 9.95.
    EXPECT_EQ(taken.size(), 2u);
}

TEST_F(LatticeEngineTest, PercentGapsAreComputedOnceFromTheFirstBase)
{
    GridOrdTaskField t = gridTask(1);
    // Amplitudes are percentages here: 1 percent of the base 10.00 makes a gap of 0.10.
    t.AmplitudeType = 2;
    t.RiseAmplitude = 1;
    t.FallAmplitude = 1;
    startTask(t);
    EXPECT_NEAR(task(1).RiseGap, 0.10, 1e-12);
    tick(10.10);
    // Filling the sell settles its batch and moves the base to 10.10, the moment at which a gap
    // computed anew would show.
    fillAll();
    EXPECT_EQ(task(1).RealTimeBasePrice, 10.10);
    EXPECT_NEAR(task(1).RiseGap, 0.10, 1e-12);   // not 1% of 10.10
    // The new base 10.10 plus the kept gap 0.10 puts this quote exactly on the next line.
    tick(10.20);
    EXPECT_EQ(orderText(*this), "S10.20x100");
}

// 1.234 percent of 10.00 is 0.1234. The gap is rounded to the tick, 0.12, when the flag is 0 and
// kept as it is when the flag is 1.
TEST(LatticeDecision, HongKongGapsKeepTheirExactValue)
{
    for (char hk : {char(0), char(1)}) {
        SCOPED_TRACE(int(hk));
        GridBench b;
        b.caller.securities[kKey] = security(0.01, 100, hk);
        GridOrdTaskField t = gridTask(1);
        t.AmplitudeType = 2;
        t.RiseAmplitude = 1.234;
        t.FallAmplitude = 1.234;
        b.startTask(t);
        EXPECT_NEAR(b.task(1).RiseGap, hk ? 0.1234 : 0.12, 1e-12);
        // Past the line in both runs, whether that is 10.12 or 10.1234.
        b.tick(10.13);
        // The order price is on the tick grid either way.
        EXPECT_EQ(orderText(b), "S10.12x100");
    }
}

// A series of quotes for one task, with the orders of the whole path joined into one text and the
// base it must end on.
struct PathCase {
    const char *name;
    std::function<void(GridOrdTaskField &)> task;
    std::vector<double> prices;
    const char *orders;   // every order the path makes, all filled at once
    double base;          // the base price at the end
};

// In the last row, 9.65 buys one grid at 9.70 but moves the base only to 9.90. Then 9.80 is one
// line down and makes the base 9.80. At 10.00 two lines are crossed: the sale is priced 10.00, yet
// the base rises by a single grid to 9.90.
const PathCase kPaths[] = {
    {"up", none, {10.05, 10.10, 10.15, 10.20, 10.30}, "S10.10x100 S10.20x100 S10.30x100", 10.30},
    {"down", none, {9.95, 9.90, 9.80, 9.85, 9.70}, "B9.90x100 B9.80x100 B9.70x100", 9.70},
    {"whipsaw", none, {9.90, 10.00, 9.90, 10.00, 10.05, 9.95}, "B9.90x100 S10.00x100 B9.90x100 S10.00x100", 10.00},
    {"gap through three levels and back",
     [](GridOrdTaskField &t) { t.VolumeType = 1; },
     {9.65, 10.05},
     "B9.70x300 S10.00x300",
     10.00},
    {"gap with single-grid base updates",
     [](GridOrdTaskField &t) { t.BasePriceUpdateType = 1; },
     {9.65, 9.80, 10.00},
     "B9.70x100 B9.80x100 S10.00x100",
     9.90},
};

TEST(LatticePath, EveryOrderFilledAtOnce)
{
    for (const PathCase &c : kPaths) {
        SCOPED_TRACE(c.name);
        GridBench b;
        GridOrdTaskField t = gridTask(1);
        c.task(t);
        b.startTask(t);
        std::string orders;
        for (double price : c.prices) {
            b.tick(price);
            // Read before fillAll(), which answers the pushes and so takes them out of the unsent
            // list.
            const std::string now = orderText(b);
            if (!now.empty())
                orders += (orders.empty() ? "" : " ") + now;
            // Filling after every quote settles the batch and moves the base. A batch left open
            // would keep the following quotes from making orders.
            b.fillAll();
        }
        EXPECT_EQ(orders, c.orders);
        EXPECT_NEAR(b.task(1).RealTimeBasePrice, c.base, 1e-9);
    }
}

// Checks the running totals over a longer path. The quotes 9.95, 9.84 and 9.75 fall between lines
// and trade nothing; the other eight each fill one order of 100.
TEST_F(LatticeEngineTest, BuysLowAndSellsHighThroughSeveralLevels)
{
    startTask(gridTask(1));
    // Down three levels, back up three, and once more down and up.
    for (double price : {9.95, 9.90, 9.84, 9.80, 9.70, 9.75, 9.80, 9.90, 10.00, 9.90, 10.00}) {
        tick(price);
        fillAll();
    }
    const GridOrdTaskField t = task(1);
    EXPECT_EQ(t.TotalBuyTimes, 4);
    EXPECT_EQ(t.TotalSellTimes, 4);
    EXPECT_EQ(t.TotalBuyTradeVolume, 400);
    EXPECT_EQ(t.TotalSellTradeVolume, 400);
    // Bought at 9.90, 9.80, 9.70, 9.90; sold at 9.80, 9.90, 10.00, 10.00.
    EXPECT_NEAR(t.TotalBuyTradeAmount, 100 * (9.90 + 9.80 + 9.70 + 9.90), 1e-6);
    EXPECT_NEAR(t.TotalSellTradeAmount, 100 * (9.80 + 9.90 + 10.00 + 10.00), 1e-6);
    // Four round trips, each sold one grid above its purchase: 4 x 100 x 0.10 = 40.
    EXPECT_NEAR(t.TotalSellTradeAmount - t.TotalBuyTradeAmount, 40.0, 1e-6);
    EXPECT_EQ(t.RealTimeBasePrice, 10.00);
    // The base goes from 9.90 to 10.00 twice, at the end of the first climb and again on the last
    // quote.
    EXPECT_EQ(caller.logged("更新实时基准价：9.90 -> 10.00"), 2u);
}

} // namespace
} // namespace latticetest
