// When the scheduled-order engine fires a sub-task and what order it hands
// over: set times against the clock, expiry at start, missing quotes, the
// limit refusals, prices on the tick grid and the order record.

#include "clock_engine_fixture.h"

namespace clocktest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(ClockEngineTest, SubTaskFiresFromItsSetTimeOn)
{
    struct Case {
        const char *name;
        // The clock at the case's single timer check; the task itself is always started at 9:00.
        int64_t checkAt;
        bool fires;
    };
    const Case cases[] = {
        {"a tick before", at(9, 30, 0) - 1, false},
        {"at the set time", at(9, 30, 0), true},
        {"later", at(9, 31, 12), true},
        // The engine knows no sessions: a time in the lunch break fires too.
        {"in the lunch break", at(12, 0, 0), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the clock at or near 9:30. Without winding it back, the set time
        // could already be past at the start and the case would test the expiry rule instead.
        now = at(9, 0, 0);
        const int id = addTask({subTask(at(9, 30, 0))});
        api->StartMainTasks({id});
        // Orders pile up in the caller over the cases, so each case compares with the count just
        // before its own check.
        const size_t before = caller.orders.size();
        now = c.checkAt;
        api->CheckTimeTrigger();
        EXPECT_EQ(caller.orders.size(), before + (c.fires ? 1 : 0));
        const SchedOrdSubTaskField s = engineSub(id);
        EXPECT_EQ(s.SubTriggerState, c.fires ? '3' : '1');
        // The time recorded is that of the check and not the set time: the "later" case stores
        // 9:31:12, not 9:30:00.
        EXPECT_EQ(s.TriggeredTime, c.fires ? c.checkAt : 0);
        // The first case leaves its sub-task waiting. If its task stayed, the next case would fire
        // two orders and its count would be off by one.
        api->DeleteMainTasks({id});
    }
}

TEST_F(ClockEngineTest, LunchBreakSetTimeFiresWhenTheTimerReachesIt)
{
    const int id = addTask({subTask(at(12, 0, 0))});
    api->StartMainTasks({id});
    now = at(11, 59, 59);
    api->CheckTimeTrigger();
    EXPECT_TRUE(caller.orders.empty());
    // A timer seldom lands exactly on the set time. Here it comes 260 ms late, and BuildTime takes
    // that later moment.
    now = at(12, 0, 0, 260);
    api->CheckTimeTrigger();
    ASSERT_EQ(caller.orders.size(), 1u);
    EXPECT_EQ(caller.orders[0]->BuildTime, now);
}

TEST_F(ClockEngineTest, FiringLogsAndMovesTheMainTask)
{
    const int id = addTask({subTask(at(9, 30, 0)), subTask(at(10, 0, 0))});
    api->StartMainTasks({id});
    caller.clear();
    now = at(9, 30, 0);
    api->CheckTimeTrigger();
    // One of two sub-tasks has fired, so the trigger state is '2', partly fired, while the main
    // task stays at '2', running. It moves to '4' only when all have fired.
    EXPECT_EQ(api->GetOneMainTask(id).TriggerState, '2');
    EXPECT_EQ(api->GetOneMainTask(id).MainTaskState, '2');
    // Only the sub-task that fired is listed; the one waiting for 10:00 did not change.
    EXPECT_EQ(caller.events, (Strings{"changed 1", "sub 1: 1"}));
    EXPECT_EQ(caller.userLogUtf8(), (Strings{"09:30:00[#1] 600000_1到达设定时间(09:30:00), 准备发送报单",
                                             "09:30:00[#1] 状态改变。主任务状态:运行中，触发状态:部分触发(1/2)"}));
    // The order request goes to the log file only, between the two.
    EXPECT_EQ(caller.fileLogUtf8().at(0),
              "[#1] 准备发送报单请求。600000_1, 0, 10.000000, 100, 2_3_1, 09:30:00.000, 0_0_0, 0, 0, , 0, , ");
}

TEST_F(ClockEngineTest, SameSetTimeFiresAllInOnePass)
{
    const int id = addTask({subTask(at(9, 30, 0)), subTask(at(9, 30, 0)), subTask(at(9, 30, 0))});
    api->StartMainTasks({id});
    caller.clear();
    now = at(9, 30, 0);
    api->CheckTimeTrigger();
    const SchedOrdTaskField t = api->GetOneMainTask(id);
    EXPECT_EQ(t.MainTaskState, '4');
    EXPECT_EQ(t.TriggerState, '3');
    // One pass sends one pair of events naming all three sub-tasks, not a pair for each order.
    EXPECT_EQ(caller.events, (Strings{"changed 1", "sub 1: 1 2 3"}));
    EXPECT_EQ(caller.orders.size(), 3u);
    EXPECT_EQ(caller.userLogUtf8().back(), "09:30:00[#1] 状态改变。主任务状态:全部触发，触发状态:全部触发(3/3)");
}

TEST_F(ClockEngineTest, PastSetTimeAtStartFollowsTheExpirySetting)
{
    now = at(10, 0, 5);
    // The caller answers whether an expired sub-task may still be sent, and the engine follows
    // that answer at the start.
    caller.sendExpired = false;
    const int refused = addTask({subTask(at(9, 30, 0))});
    // No timer check follows: the start itself looks at the set times and settles those already
    // past.
    api->StartMainTasks({refused});
    EXPECT_TRUE(caller.orders.empty());
    SchedOrdSubTaskField s = engineSub(refused);
    // '3' means the sub-task is done, whether or not an order went out. The trigger state tells
    // the two apart: '2' for refused, '3' for handed over.
    EXPECT_EQ(s.SubTaskState, '3');
    EXPECT_EQ(s.SubTriggerState, '2');
    EXPECT_EQ(utf8(s.ErrorText), "启动时(10:00:05)，设定时间(09:30:00)已过期");
    EXPECT_EQ(caller.userLogUtf8().at(1),
              "10:00:05[#1] 600000_1到达设定时间(09:30:00), 启动时(10:00:05)，设定时间(09:30:00)已过期, 不发送报单");

    caller.sendExpired = true;
    // A new task is needed, because the refused sub-task is already finished and a restart would
    // not fire it.
    const int sent = addTask({subTask(at(9, 30, 0))});
    api->StartMainTasks({sent});
    ASSERT_EQ(caller.orders.size(), 1u);
    EXPECT_EQ(engineSub(sent).SubTriggerState, '3');
}

TEST_F(ClockEngineTest, MissingQuoteWaitsAtStartButNotOnTheTimer)
{
    caller.sendExpired = true;
    caller.quotes.clear();
    now = at(9, 31, 0);
    const int id = addTask({subTask(at(9, 30, 0))});
    api->StartMainTasks({id});
    // The start leaves the sub-task waiting when the quote is missing, even though its set time
    // has passed and expired orders are allowed.
    EXPECT_EQ(engineSub(id).SubTriggerState, '1');

    now = at(9, 31, 1);
    api->CheckTimeTrigger();
    const SchedOrdSubTaskField s = engineSub(id);
    // The timer gives no second chance: its first check without a quote ends the sub-task with no
    // order.
    EXPECT_EQ(s.SubTriggerState, '2');
    EXPECT_EQ(utf8(s.ErrorText), "行情数据获取失败");
    EXPECT_TRUE(caller.orders.empty());
}

TEST_F(ClockEngineTest, LimitRefusals)
{
    struct Case {
        const char *name;
        char direction;
        // Each flag guards one side only, which the last two known-security cases prove by setting
        // the flag of the opposite side.
        char noBuyAtLimitDown, noSellAtLimitUp;
        double ask1, bid1;
        // A security without daily limits cannot be at its limit, so 0 here turns the refusal off
        // even with the flag set.
        int hasPriceLimit;
        bool knownSecurity;
        const char *reason;   // null: the order is built
    };
    // The limits are 11 and 9. A buy is judged by the ask: 9.00 is refused, while 9.01 goes out
    // although the bid is 9.00. A sell with a bid of 11.00 is refused. The unknown security fails
    // at a normal price, because the flag needs the security record before any limit can be
    // judged.
    const Case cases[] = {
        {"buy at limit down", '0', 1, 0, 9.00, 8.99, 1, true, "跌停不买"},
        {"margin buy at limit down", 'i', 1, 0, 9.00, 8.99, 1, true, "跌停不买"},
        {"buy at limit down, no daily limits", '0', 1, 0, 9.00, 8.99, 0, true, nullptr},
        {"buy above limit down", '0', 1, 0, 9.01, 9.00, 1, true, nullptr},
        {"sell at limit up", '1', 0, 1, 11.01, 11.00, 1, true, "涨停不卖"},
        {"short sell at limit up", 'j', 0, 1, 11.01, 11.00, 1, true, "涨停不卖"},
        {"sell with only the buy-side flag, at limit down", '1', 1, 0, 9.00, 9.00, 1, true, nullptr},
        {"buy with only the sell-side flag, at limit up", '0', 0, 1, 11.00, 11.00, 1, true, nullptr},
        {"flag set, security unknown", '0', 1, 0, 10.00, 9.99, 1, false, "证券信息获取失败"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        caller.quotes["600000_1"].AskPrice1 = c.ask1;
        caller.quotes["600000_1"].BidPrice1 = c.bid1;
        if (c.knownSecurity)
            caller.securities["600000_1"] = security(0.01, c.hasPriceLimit);
        else
            caller.securities.clear();
        // The engine caches securities, so without this the case would still be judged by the
        // previous case's limit setting.
        api->OnUpdateAllSecurity();
        SchedOrdSubTaskField sub = subTask(at(9, 30, 0), c.direction);
        sub.NoBuyAtLimitDown = c.noBuyAtLimitDown;
        sub.NoSellAtLimitUp = c.noSellAtLimitUp;
        const size_t before = caller.orders.size();
        // Each case ends with its sub-task either sent or refused, so none is left waiting to fire
        // during the next one and no delete is needed.
        const int id = runAtHalfPastNine(sub);
        const SchedOrdSubTaskField s = engineSub(id);
        if (c.reason) {
            EXPECT_EQ(caller.orders.size(), before);
            EXPECT_EQ(s.SubTriggerState, '2');
            EXPECT_EQ(utf8(s.ErrorText), c.reason);
        } else {
            EXPECT_EQ(caller.orders.size(), before + 1);
            EXPECT_EQ(s.SubTriggerState, '3');
        }
    }
}

// One order priced from the standard quote (last 10.00, ask 10.01..10.05,
// bid 9.99..9.95, pre-close 9.90, limits 11 / 9).
struct PriceCase {
    const char *name;
    // Picks the base price. Types 3 and 12 do not float it: market orders take a limit or the
    // protective price, and 12 takes customPrice as it is.
    int priceType;
    // '0' counts floatValue in ticks and '1' in percent of the base price. From 10.00 with a tick
    // of 0.01, 2 ticks give 10.02 and 1.5 percent gives 10.15.
    char floatUnit;
    double floatValue;
    double tick;
    double last;
    // Serves two price types: the price itself for type 12, and the protective price for type 3,
    // where 0 means none was given.
    double customPrice;
    char direction;
    double expected;
    // Rows that stop after expected get these two defaults; only the market rows spell out '5' and
    // '1'.
    char orderPriceType = '2';
    char timeCondition = '3';
};

TEST_F(ClockEngineTest, OrderPrices)
{
    // Rounding counts in ticks: 0.3 percent on 10.00 is 10.03, or 200.6 ticks of 0.05, so 201
    // ticks and 10.05. A quarter percent is 10.025, exactly 200.5 ticks, and also goes up to
    // 10.05. With a tick of 0.02 the same 10.025 is 501.25 ticks and falls to 10.02. Twenty
    // percent up would be 12.00 and is clamped to 11.00. The market sell ignores its float of 5,
    // or it would stand at 9.05.
    const PriceCase cases[] = {
        {"last, two ticks up", 0, '0', 2, 0.01, 10.00, 0, '0', 10.02},
        {"last, 1.5 percent up", 0, '1', 1.5, 0.01, 10.00, 0, '0', 10.15},
        {"last, ticks down", 0, '0', -3, 0.01, 10.00, 0, '1', 9.97},
        {"ask 1", 1, '0', 0, 0.01, 10.00, 0, '0', 10.01},
        {"bid 1", 2, '0', 0, 0.01, 10.00, 0, '1', 9.99},
        {"ask 5", 10, '0', 0, 0.01, 10.00, 0, '0', 10.05},
        {"bid 5", 11, '0', 0, 0.01, 10.00, 0, '1', 9.95},
        {"pre-close", 13, '0', 0, 0.01, 10.00, 0, '0', 9.90},
        {"upper limit", 14, '0', 0, 0.01, 10.00, 0, '0', 11.00},
        {"lower limit", 15, '0', 0, 0.01, 10.00, 0, '1', 9.00},
        // A percent float lands on the tick grid, not on the tick's decimals.
        {"tick 0.05, percent float", 0, '1', 0.3, 0.05, 10.00, 0, '0', 10.05},
        {"tick 0.05, half a tick rounds away from zero", 0, '1', 0.25, 0.05, 10.00, 0, '0', 10.05},
        {"tick 0.02, percent float", 0, '1', 0.25, 0.02, 10.00, 0, '0', 10.02},
        {"tick 0.02, odd last price", 0, '0', 0, 0.02, 10.03, 0, '0', 10.04},
        {"tick 0.001", 0, '1', 1, 0.001, 10.123, 0, '0', 10.224},
        {"clamped to the upper limit", 0, '1', 20, 0.01, 10.00, 0, '0', 11.00},
        {"clamped to the lower limit", 0, '1', -20, 0.01, 10.00, 0, '1', 9.00},
        {"custom price, never rounded", 12, '0', 5, 0.01, 10.00, 10.005, '0', 10.005},
        {"market buy without a price", 3, '0', 5, 0.01, 10.00, 0, '0', 11.00, '5', '1'},
        {"market sell without a price", 3, '0', 5, 0.01, 10.00, 0, '1', 9.00, '5', '1'},
        {"market with a protective price", 3, '0', 0, 0.01, 10.00, 10.5, '0', 10.5, '5', '1'},
    };
    for (const PriceCase &c : cases) {
        SCOPED_TRACE(c.name);
        caller.securities["600000_1"] = security(c.tick);
        caller.quotes["600000_1"].LastPrice = c.last;
        // The tick size comes from the cached security record, so it must be refreshed before the
        // case is priced.
        api->OnUpdateAllSecurity();
        SchedOrdSubTaskField sub = subTask(at(9, 30, 0), c.direction);
        sub.PriceType = c.priceType;
        sub.FloatUnit = c.floatUnit;
        sub.FloatValue = c.floatValue;
        sub.CustomPrice = c.customPrice;
        const size_t before = caller.orders.size();
        const int id = runAtHalfPastNine(sub);
        // This has to be an ASSERT: without a new order, back() below would read an earlier case's
        // record, or an empty list.
        ASSERT_EQ(caller.orders.size(), before + 1) << utf8(engineSub(id).ErrorText);
        const SchedOrdOrderField &o = *caller.orders.back();
        EXPECT_DOUBLE_EQ(o.LimitPrice, c.expected);
        EXPECT_EQ(o.OrderPriceType, c.orderPriceType);
        EXPECT_EQ(o.TimeCondition, c.timeCondition);
    }
}

TEST_F(ClockEngineTest, CageBoundsFallBackToTheLastPrice)
{
    const int buy = [&] {
        SchedOrdSubTaskField s = subTask(at(9, 30, 0), '0');
        s.PriceType = 16;
        return addTask({s});
    }();
    const int sell = [&] {
        SchedOrdSubTaskField s = subTask(at(9, 30, 0), '1');
        s.PriceType = 17;
        return addTask({s});
    }();
    // Only the buy bound exists. The sell side has none on purpose, to show that a missing bound
    // falls back to the last price and does not refuse the order.
    caller.cageBuy["600000_1"] = 10.2;
    // The orders are expected in the order of the ids given here, so the buy is entry 0 and the
    // sell entry 1.
    api->StartMainTasks({buy, sell});
    now = at(9, 30, 0);
    api->CheckTimeTrigger();
    ASSERT_EQ(caller.orders.size(), 2u);
    EXPECT_DOUBLE_EQ(caller.orders[0]->LimitPrice, 10.2);
    EXPECT_DOUBLE_EQ(caller.orders[1]->LimitPrice, 10.00);   // no sell bound: last price
}

TEST_F(ClockEngineTest, EmptyQuoteLevelSendsNoOrder)
{
    // Floated and clamped, an empty ask would have become an order at the
    // lower limit.
    caller.quotes["600000_1"].AskPrice3 = 0;
    SchedOrdSubTaskField s = subTask(at(9, 30, 0), '1');
    // Type 6 reads the third ask level, the one just emptied. A price of 0 means the level does
    // not exist, and that is checked before the float of 1 is applied.
    s.PriceType = 6;
    s.FloatValue = 1;
    const int id = runAtHalfPastNine(s);
    EXPECT_TRUE(caller.orders.empty());
    EXPECT_EQ(engineSub(id).SubTriggerState, '2');
    EXPECT_EQ(utf8(engineSub(id).ErrorText), "行情中对应档位价格不存在");
}

TEST_F(ClockEngineTest, OrderRecordCarriesTheSubTask)
{
    caller.quotes["12345678_2"] = quote("12345678", '2');
    caller.securities["12345678_2"] = security(0.01, 1, '2');
    SchedOrdSubTaskField s = subTask(at(9, 30, 0), 'l', 1234);
    // The key finds the quote and the security, while SecurityID is what gets copied into the
    // order, so the two may differ as they do here.
    s.SecurityKey = "12345678_2";
    s.SecurityID = "123456789";   // one character too many for an order
    s.ExchangeID = '2';
    const int id = addTask({s});
    api->StartMainTasks({id});
    caller.clear();
    now = at(9, 30, 0, 123);
    api->CheckTimeTrigger();
    ASSERT_EQ(caller.orders.size(), 1u);
    const SchedOrdOrderField &o = *caller.orders[0];
    // The order's field holds eight characters and the terminator, so the ninth is cut off and the
    // text still ends properly.
    EXPECT_STREQ(o.SecurityID, "12345678");
    EXPECT_EQ(o.ExchangeID, '2');
    EXPECT_EQ(o.Direction, 'l');
    EXPECT_EQ(o.Volume, 1234);
    // Together with the price type and the time condition this makes up the 2_3_1 in the log line
    // below.
    EXPECT_EQ(o.VolumeCondition, '1');
    EXPECT_EQ(o.BuildTime, now);
    // Zero until the order has really gone in; at this point the record has only been built and
    // handed over.
    EXPECT_EQ(o.InsertTime, 0);
    EXPECT_EQ(o.OrderSeq, 1);
    EXPECT_EQ(o.MainTaskID, id);
    EXPECT_EQ(o.SubTaskID, s.SubTaskID);
    EXPECT_EQ(o.SendState, '0');
    // The zero character, since no return has arrived yet. The log line below prints it as an
    // empty field, followed by the send state 0.
    EXPECT_EQ(o.OrderStatus, 0);
    EXPECT_STREQ(o.OrderTag, "");
    EXPECT_EQ(o.OrderFlag, 0);
    EXPECT_STREQ(o.MarketData.SecurityID, "12345678");
    EXPECT_DOUBLE_EQ(o.MarketData.LastPrice, 10.00);
    EXPECT_EQ(caller.fileLogUtf8().at(0),
              "[#1] 准备发送报单请求。12345678_2, l, 10.000000, 1234, 2_3_1, 09:30:00.123, 0_0_0, 0, 0, , 0, , ");
    // Log and order messages only: never a cancel.
    for (int type : caller.postTypes)
        EXPECT_TRUE(type == SchedOrdMsgLog || type == SchedOrdMsgOrder) << type;
}

} // namespace
} // namespace clocktest
