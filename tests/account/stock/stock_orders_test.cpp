// Today's orders and trades of a spot-stock store: filing, placeholders,
// duplicates, numbering, rejections, the refresh tick and refused cancels.

#include "TestSupport.h"
#include "stock_store_probe.h"
#include "common/LanClock.h"
#include "table/MyStandardTableModel.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <climits>
#include <cmath>
#include <memory>

using namespace LOZ_SC_Space;
using namespace MIRUSTOCKAPI;
using stocktest::makeOrder;
using stocktest::makeTrade;
using stocktest::put;

namespace {

// Calls the store's slots directly, as pushes and query answers would, and checks both the filed
// records and the table model. The records passed in are made with new, and the tests neither free
// nor reuse them afterwards.
class StockOrdersTest : public ::testing::Test
{
protected:
    stocktest::AppEnv env;
    std::unique_ptr<stocktest::StoreProbe> store;
    MyStandardTableModel *orders = nullptr;

    // The store is taken out of its waiting state here, because while setIsNeedInitTD is true a
    // refresh tick flushes nothing and the table would stay empty.
    void SetUp() override
    {
        store = std::make_unique<stocktest::StoreProbe>();
        store->initPostConstructor();
        store->giveShareholders();
        store->setIsNeedInitTD(false);
        orders = store->getTableModelTodayOrder();
    }

    // Runs one refresh cycle by hand, so tests need not wait for a timer. Slots file their data at
    // once, but table rows are checked after a tick.
    void tick() { store->vslot_timeoutOrderTrade(); }

    // The account's funds and a holding of 600000, as the counter pushes them.
    static CMIRUMkplTradingAccountField *fundsReport(double useful)
    {
        auto *f = new CMIRUMkplTradingAccountField{};
        put(f->AccountID, "F001");
        f->UsefulMoney = useful;
        return f;
    }
    // The cost is 10.0 a share, the price of the trades in the valuation tests, so 10 shares cost
    // 100. Exchange, code and shareholder match the position key 600000_1_A001.
    static CMIRUMkplPositionField *positionReport(int volume)
    {
        auto *p = new CMIRUMkplPositionField{};
        p->ExchangeID = '1';
        put(p->SecurityID, "600000");
        put(p->ShareholderID, "A001");
        p->CurrentPosition = volume;
        p->OpenPosCost = p->TotalPosCost = volume * 10.0;
        return p;
    }
    // Delivers posted events and then runs the event loop once, so that work a slot has deferred
    // is done before a test counts signals.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Returns -1 while there is no result yet, a value none of the tests uses as funds, so a
    // missing valuation cannot pass for a real one.
    double valuedFunds() const
    {
        const auto *r = static_cast<const StockAutoCalcResult *>(store->vGetAutoCalcResult());
        return r ? r->funds.UsefulMoney : -1.0;
    }
};

} // namespace

// Follows one order from a trade that comes too early, through its return, to a query record after
// a reconnect.
TEST_F(StockOrdersTest, ATradeBeforeItsOrderShowsTheOrderOnceItsReturnArrives)
{
    store->slot_RtnTrade(makeTrade("T1", "S1", 100, 10.0), false);
    const StockOrderField &placeholder = store->orders().value(QStringLiteral("S1"));
    // The trade alone creates an order record, so its 100 * 10.0 = 1000.0 has a place to be added
    // up before the order is known.
    ASSERT_TRUE(placeholder.orderRecord);
    EXPECT_EQ(placeholder.rowCode, 0);
    EXPECT_DOUBLE_EQ(placeholder.tradeAmount, 1000.0);
    tick();
    EXPECT_EQ(orders->rowCount(), 0);   // not shown before its return

    store->slot_RtnOrder(makeOrder("S1", '0'), false);
    tick();
    ASSERT_EQ(orders->rowCount(), 1);
    EXPECT_EQ(orders->findRowByKey(QStringLiteral("S1")), 0);
    // The return fills in the order but must keep what the earlier trade added; starting the
    // amount afresh here would lose the 1000.0.
    EXPECT_DOUBLE_EQ(store->orders().value(QStringLiteral("S1")).tradeAmount, 1000.0);

    // A query record does not replace what a push filled, until a reconnect.
    auto *queried = makeOrder("S1", '3');
    store->slot_RspQryOrder(queried, nullptr, 9, false);
    // The query said '3' but the pushed '0' stays, since a query answer may be older than a push
    // that overtook it.
    EXPECT_EQ(store->orders().value(QStringLiteral("S1")).orderRecord->OrderStatus, '0');
    // After a connect the same query record is accepted, because pushes may have been missed while
    // the line was down.
    store->slot_TDFront_ConnectState(true, -1);
    store->slot_RspQryOrder(makeOrder("S1", '3'), nullptr, 9, true);
    EXPECT_EQ(store->orders().value(QStringLiteral("S1")).orderRecord->OrderStatus, '3');
}

// Sends trade T1 once as a push and once as a query answer. Both paths must recognise the same
// trade, or the order, the position and the summary would each show 200 instead of 100.
TEST_F(StockOrdersTest, TheSameTradeTwiceCountsOnce)
{
    QSignalSpy trades(store.get(), &UserData::signal_RtnTrade);
    store->slot_RtnTrade(makeTrade("T1", "S1", 100, 10.0), false);
    store->slot_RspQryTrade(makeTrade("T1", "S1", 100, 10.0), nullptr, 3, true);
    EXPECT_EQ(trades.count(), 1);
    EXPECT_EQ(store->orders().value(QStringLiteral("S1")).tradeVolume, 100);
    // The key is made of security code, exchange and shareholder, so the same security held under
    // two shareholders makes two positions.
    const StockPositionField &pos = store->positions().value(QStringLiteral("600000_1_A001"));
    EXPECT_EQ(pos.todayBuyVolume, 100);
    EXPECT_DOUBLE_EQ(pos.todayBuyAmount, 1000.0);
    EXPECT_EQ(store->summaries().size(), 1);
    EXPECT_EQ(store->summaries().first().Volume, 100);
}

// An order's, a position's and a summary's 成交金额 add up each trade's
// amount as the counter books it, in whole fen, halves up: 151 @ 1.005 is
// 151.76 (151.755) and 151 @ 2.751 is 415.40 (415.401), 567.16 together.
TEST_F(StockOrdersTest, TradedAmountsAddUpEachTradeInWholeFenAsTheCounterBooksIt)
{
    store->slot_RtnTrade(makeTrade("T1", "S1", 151, 1.005), false);
    // 1.005 has no exact binary form and is stored slightly below its decimal value, so the half
    // fen in 151.755 still has to round up to 151.76 and not fall to 151.75.
    EXPECT_DOUBLE_EQ(store->orders().value(QStringLiteral("S1")).tradeAmount, 151.76);
    store->slot_RtnTrade(makeTrade("T2", "S1", 151, 2.751), false);
    EXPECT_DOUBLE_EQ(store->orders().value(QStringLiteral("S1")).tradeAmount, 567.16);
    // Without rounding the sum would be 151.755 + 415.401 = 567.156. The three places must agree
    // on 567.16, as they all count the same two trades.
    EXPECT_DOUBLE_EQ(store->positions().value(QStringLiteral("600000_1_A001")).todayBuyAmount, 567.16);
    ASSERT_EQ(store->summaries().size(), 1);
    EXPECT_DOUBLE_EQ(store->summaries().first().Amount, 567.16);
}

// Sends trades with unusable numbers and checks that they leave neither a signal nor a record, but
// one log line each.
TEST_F(StockOrdersTest, TradesWhoseNumbersCannotBeSummedAreRefused)
{
    QSignalSpy trades(store.get(), &UserData::signal_RtnTrade);
    // The last two cases have a valid price and volume, and it is the product that fails: 1e308 *
    // 100 overflows to infinity, while 1e12 * 100 = 1e14 is finite but still above what is
    // accepted as an amount.
    const struct
    {
        const char *name;
        double price;
        int volume;
    } refused[] = {{"NaN price", std::nan(""), 100},
                   {"infinite price", HUGE_VAL, 100},
                   {"zero price", 0.0, 100},
                   {"negative price", -1.0, 100},
                   {"zero volume", 10.0, 0},
                   {"negative volume", 10.0, -5},
                   {"finite price, infinite amount", 1e308, 100},
                   {"amount beyond any money figure", 1e12, 100}};
    int n = 0;
    env.mark();
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        // The counter gives each trade its own number, X1 to X8, so none can be dropped merely as
        // a duplicate. X7 is the seventh case, the one with the infinite amount, and the log check
        // below relies on that position.
        store->slot_RtnTrade(makeTrade(QString("X%1").arg(++n).toLatin1().constData(), "S1", c.volume, c.price), false);
    }
    EXPECT_EQ(trades.count(), 0);
    // Each one is told in the log, by its numbers.
    const QStringList lines = env.newLogLines().filter(QStringLiteral("成交记录数值异常，已拒收"));
    EXPECT_EQ(lines.size(), n) << env.newLogLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("成交编号X7，委托编号S1，成交价格1e+308，成交数量100")))
        << lines.join(QLatin1Char('\n')).toStdString();
    // A refused trade must not even leave the placeholder that a trade normally creates for an
    // unknown order.
    EXPECT_TRUE(store->orders().isEmpty());
    EXPECT_TRUE(store->summaries().isEmpty());

    // A sound trade still counts, and a later one of the same order too.
    store->slot_RtnTrade(makeTrade("T1", "S1", 100, 10.0), false);
    // T1 belongs to the same order S1 as the refused trades, so its 1000.0 also shows that nothing
    // of them was added to that order.
    EXPECT_EQ(trades.count(), 1);
    EXPECT_DOUBLE_EQ(store->orders().value(QStringLiteral("S1")).tradeAmount, 1000.0);
}

// Adds two trades of the largest int volume. The total, 4294967294, fits a qint64 but not an int.
TEST_F(StockOrdersTest, TradedVolumesAreSummedWithoutWrapping)
{
    store->slot_RtnTrade(makeTrade("T1", "S1", INT_MAX, 1.0), false);
    store->slot_RtnTrade(makeTrade("T2", "S1", INT_MAX, 1.0), false);
    // The conversion comes before the multiplication; 2 * INT_MAX in int would itself overflow.
    const qint64 twice = 2 * qint64(INT_MAX);
    EXPECT_EQ(store->orders().value(QStringLiteral("S1")).tradeVolume, twice);
    EXPECT_EQ(store->positions().value(QStringLiteral("600000_1_A001")).todayBuyVolume, twice);
    EXPECT_EQ(store->summaries().first().Volume, twice);
    // The average divides the summed amount by the summed volume, so a wrapped total in either
    // would show here as something other than 1.0.
    EXPECT_DOUBLE_EQ(store->orders().value(QStringLiteral("S1")).avgTradePrice, 1.0);
}

// Covers the amount of a repo trade, then the trade times and prices of an ordinary order.
TEST_F(StockOrdersTest, RepoTradesCountAHundredAUnit)
{
    store->addSecurity("204001", '1', 0.005, 'p');
    store->slot_RtnTrade(makeTrade("T1", "S1", 10, 2.5, "10:00:00", '6', "204001"), false);
    // The amount is 10 units * 100 = 1000.0. The price 2.5 does not enter it; taken as an ordinary
    // trade it would give 25.
    EXPECT_DOUBLE_EQ(store->orders().value(QStringLiteral("S1")).tradeAmount, 1000.0);
    EXPECT_DOUBLE_EQ(store->todayRepoAmount(), 1000.0);
    EXPECT_DOUBLE_EQ(store->summaries().first().Amount, 1000.0);

    // First and last trade times follow the trades whatever their order.
    store->slot_RtnTrade(makeTrade("T2", "S2", 100, 10.0, "10:05:00"), false);
    store->slot_RtnTrade(makeTrade("T3", "S2", 100, 11.0, "10:01:00"), false);
    store->slot_RtnTrade(makeTrade("T4", "S2", 100, 12.0, "10:09:00"), false);
    const StockOrderField &s2 = store->orders().value(QStringLiteral("S2"));
    // T3 arrives second but has the earliest time, so 10:01:00 has to replace the 10:00-range
    // value 10:05:00 set by T2. Taking the first arrival would be wrong.
    EXPECT_STREQ(s2.firstTradeTime, "10:01:00");
    EXPECT_STREQ(s2.lastTradeTime, "10:09:00");
    EXPECT_DOUBLE_EQ(s2.lastTradePrice, 12.0);
    // Weighted by volume: (1000 + 1100 + 1200) / 300 = 11.0.
    EXPECT_DOUBLE_EQ(s2.avgTradePrice, 11.0);
}

// Queried orders are sorted by insert time and, at the same time, by exchange, regardless of the
// order in which they arrive.
TEST_F(StockOrdersTest, QueriedOrdersAreNumberedInInsertOrderAcrossExchanges)
{
    store->slot_RspQryOrder(makeOrder("B1", '3', '4', "09:30:00"), nullptr, 5, false);
    store->slot_RspQryOrder(makeOrder("Z1", '3', '2', "09:30:00"), nullptr, 5, false);
    store->slot_RspQryOrder(makeOrder("H1", '3', '1', "09:30:00"), nullptr, 5, false);
    store->slot_RspQryOrder(makeOrder("H2", '3', '1', "09:31:00"), nullptr, 5, false);
    store->slot_RspQryOrder(makeOrder("Z0", '3', '2', "09:29:00"), nullptr, 5, true);
    const StockOrderMap &m = store->orders();
    // Queried orders are numbered upwards from the low end of int, which keeps them below the
    // pushed ones, whose numbers are positive.
    const int first = INT_MIN + 1;
    // Z0 arrives last but was inserted at 09:29:00, so it comes first. The three orders of
    // 09:30:00 follow by exchange '1', '2', '4', and H2 of 09:31:00 closes the list.
    EXPECT_EQ(m.value(QStringLiteral("Z0")).seqNo, first);
    EXPECT_EQ(m.value(QStringLiteral("H1")).seqNo, first + 1);
    EXPECT_EQ(m.value(QStringLiteral("Z1")).seqNo, first + 2);
    EXPECT_EQ(m.value(QStringLiteral("B1")).seqNo, first + 3);
    EXPECT_EQ(m.value(QStringLiteral("H2")).seqNo, first + 4);
    store->slot_RtnOrder(makeOrder("P1"), false);
    EXPECT_GT(m.value(QStringLiteral("P1")).seqNo, 0);   // pushes count up from the other end
}

// Turns a refused insert into an order the user can see, with the reason as its status text.
TEST_F(StockOrdersTest, ARejectionShowsAsAFullyCancelledOrderUnderANegativeKey)
{
    // No OrderSysID is filled in, so the store has no counter number to file the refusal under and
    // uses a key of its own, "-1".
    auto *in = new CMIRUMkplInputOrderField{};
    in->ExchangeID = '1';
    put(in->InvestorID, "100001");
    put(in->SecurityID, "600000");
    in->VolumeTotalOriginal = 300;
    in->Direction = '0';
    auto *err = new CMIRUMkplRspInfoField{};
    err->ErrorID = 1001;
    put(err->ErrorMsg, Util::QStr2str(QStringLiteral("可用资金不足")).c_str());
    // The input record carries no time, so the store takes it from LanClock. A fixed clock makes
    // the expected 10:15:30 and 20260413 exact.
    LanClock::setNowFunction([] { return lantest::shanghaiTime(QDate(2026, 4, 13), QTime(10, 15, 30)); });
    store->slot_ErrRtnOrderInsert(in, err);
    // The fixed clock is taken off before the first assertion: a failing ASSERT leaves the test at
    // once, and the setting would then remain for later tests.
    LanClock::setNowFunction(nullptr);

    const StockOrderField &e = store->orders().value(QStringLiteral("-1"));
    ASSERT_TRUE(e.orderRecord);
    EXPECT_TRUE(e.isLocalReject);
    EXPECT_EQ(e.orderRecord->OrderStatus, '6');
    // The whole ordered volume of 300 counts as cancelled, so nothing of the refused order appears
    // to be still open.
    EXPECT_EQ(e.orderRecord->VolumeCanceled, 300);
    EXPECT_EQ(Util::char2QStr(e.orderRecord->StatusMsg), QStringLiteral("可用资金不足"));
    // The refusal came at once: its time is the order's.
    EXPECT_STREQ(e.orderRecord->InsertTime, "10:15:30");
    EXPECT_STREQ(e.orderRecord->InsertDate, "20260413");
    tick();
    EXPECT_EQ(orders->rowCount(), 1);

    // Another investor's records are dropped.
    store->slot_RtnOrder(makeOrder("X1", '3', '1', "09:30:00", "999999"), false);
    EXPECT_FALSE(store->orders().contains(QStringLiteral("X1")));
}

// Checks that a refusal is recognised both when it is answered live and when it comes back in the
// day's orders, without showing twice.
TEST_F(StockOrdersTest, AnOrderTheCounterRefusedComesBackFromTheDaysOrdersAsTheRefusalItWas)
{
    const QString reason = QStringLiteral("申购数量须为申购单位（500）的整数倍");
    // The refusal as answered: it names the counter's number of the order.
    auto *in = new CMIRUMkplInputOrderField{};
    in->ExchangeID = '1';
    put(in->InvestorID, "100001");
    put(in->SecurityID, "732000");
    put(in->OrderSysID, "0000000005");
    in->VolumeTotalOriginal = 700;
    in->Direction = '4';
    auto *err = new CMIRUMkplRspInfoField{};
    err->ErrorID = 11005;
    put(err->ErrorMsg, Util::QStr2str(reason).c_str());
    store->slot_ErrRtnOrderInsert(in, err);
    tick();
    ASSERT_EQ(orders->rowCount(), 1);
    // This refusal carries the counter's number, so it is filed under that number and not under a
    // negative key. That is what lets the later query record find it.
    EXPECT_TRUE(store->orders().value(QStringLiteral("0000000005")).isLocalReject);

    // The day's orders after a reconnect, or after a restart of the counter.
    const auto dayRecord = [&](const char *sysID, char submitStatus) {
        CMIRUMkplOrderField *o = makeOrder(sysID, '6');
        // Order status '6' and the reason text are the same in all three records, so the submit
        // status alone tells a refusal, '0', from a cancelled order, '3'.
        o->OrderSubmitStatus = submitStatus;
        o->VolumeCanceled = o->VolumeTotalOriginal;
        put(o->StatusMsg, Util::QStr2str(reason).c_str());
        return o;
    };
    // Without the reconnect a query record would not replace what is already filed under the
    // number.
    store->slot_TDFront_ConnectState(true, -1);
    store->slot_RspQryOrder(dayRecord("0000000005", '0'), nullptr, 7, false);
    store->slot_RspQryOrder(dayRecord("0000000006", '0'), nullptr, 7, false);
    store->slot_RspQryOrder(dayRecord("0000000008", '3'), nullptr, 7, true);   // cancelled, not refused
    tick();
    // Three and not four: 0000000005 is already in the table from the live answer, and the query
    // adds 0000000006 and 0000000008.
    EXPECT_EQ(orders->rowCount(), 3) << "the refusal answered live is the same row";
    const struct {
        const char *key;
        bool refused;
    } cases[] = {{"0000000005", true}, {"0000000006", true}, {"0000000008", false}};
    for (const auto &c : cases) {
        const StockOrderField &e = store->orders().value(QString::fromLatin1(c.key));
        ASSERT_TRUE(e.orderRecord) << c.key;
        EXPECT_EQ(e.isLocalReject, c.refused) << c.key;
        EXPECT_EQ(Util::char2QStr(e.orderRecord->StatusMsg), reason) << c.key;
    }
}

// Above 200 changed orders, the table is refreshed in one go, which spares the views a separate
// update for each row.
TEST_F(StockOrdersTest, MoreThan200ChangedOrdersRefreshTheTableAsOneLayoutChange)
{
    for (int i = 0; i < 201; ++i)
        store->slot_RtnOrder(makeOrder(QByteArray::number(i).constData()), false);
    tick();
    ASSERT_EQ(orders->rowCount(), 201);
    // The spies are created after the first tick, so the signals from inserting the 201 rows are
    // not counted.
    QSignalSpy layout(orders, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(orders, &QAbstractItemModel::dataChanged);
    // The same 201 keys with another status: rows change but none is added, which is the case that
    // would otherwise emit dataChanged.
    for (int i = 0; i < 201; ++i)
        store->slot_RtnOrder(makeOrder(QByteArray::number(i).constData(), '5'), false);
    tick();
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(changed.count(), 0);
}

// The tick picks the next interval from the number of order events: 31 give 2000, 11 give 1000,
// and 10 or fewer give 300, so a busy store refreshes less often.
TEST_F(StockOrdersTest, TheRefreshIntervalFollowsTheRateOfOrderEvents)
{
    struct Case
    {
        int events;
        int interval;
    };
    for (const Case &c : {Case{31, 2000}, Case{11, 1000}, Case{10, 300}, Case{0, 300}}) {
        // Each case starts from 1000, so neither 2000 nor 300 can be left over from the case
        // before.
        store->setRefreshInterval(1000);
        store->orderEvents() = c.events;
        tick();
        EXPECT_EQ(store->refreshInterval(), c.interval) << c.events;
    }
    // Waiting for the login's queries: nothing is flushed, the count grows.
    store->setIsNeedInitTD(true);
    store->slot_RtnOrder(makeOrder("W1"), false);
    tick();
    // The last case left the count at 0 and W1 makes it 1. A tick that waits must keep it, so the
    // flush after the queries still knows there is something to show.
    EXPECT_EQ(store->orderEvents(), 1);
    EXPECT_EQ(orders->rowCount(), 0);
}

TEST_F(StockOrdersTest, ARefusedCancelReachesTheUser)
{
    // The order has to be filed first. The action record below names no security, so the
    // "600000_1" in the signal can come only from the order found by its number S1.
    store->slot_RtnOrder(makeOrder("S1"), false);
    QSignalSpy refused(store.get(), &UserData::signal_RspOrderAction);
    auto *action = new CMIRUMkplInputOrderActionField{};
    action->ExchangeID = '1';
    action->FrontID = 1;
    action->SessionID = 2;
    action->OrderRef = 0;
    put(action->OrderSysID, "S1");
    auto *err = new CMIRUMkplRspInfoField{};
    err->ErrorID = 1103;
    put(err->ErrorMsg, Util::QStr2str(QStringLiteral("委托已成交，不能撤单")).c_str());
    store->slot_RspOrderAction(action, err, 7);
    ASSERT_EQ(refused.count(), 1);
    // The signal carries the security key, the error number, the text and the order number. The
    // request id 7 is not passed on.
    EXPECT_EQ(refused.at(0), (QList<QVariant>{QStringLiteral("600000_1"), 1103,
                                              QStringLiteral("委托已成交，不能撤单"), QStringLiteral("S1")}));
}

// Two subscriptions that differ in code and shareholder; the one of A999 must not be recorded.
TEST_F(StockOrdersTest, AnIPOSubscriptionIsRecordedForTheDefaultShareholderOnly)
{
    auto *mine = makeOrder("I1", '2');
    mine->Direction = '4';
    put(mine->SecurityID, "732001");
    store->slot_RtnOrder(mine, false);
    auto *other = makeOrder("I2", '2');
    other->Direction = '4';
    put(other->SecurityID, "732002");
    put(other->ShareholderID, "A999");
    store->slot_RtnOrder(other, false);
    // The key holds code and exchange but no shareholder, so an entry made for another shareholder
    // would read as if the default one had already subscribed.
    EXPECT_EQ(store->getIPOInserted().value(QStringLiteral("732001_1")), QStringLiteral("I1"));
    EXPECT_FALSE(store->getIPOInserted().contains(QStringLiteral("732002_1")));
}

// After a fill, funds and positions are reported separately. Valuing new funds with old positions
// would count the money spent as lost, so the valuation is held until both have come.
TEST_F(StockOrdersTest, TheValuationWaitsAfterATradeUntilFundsAndPositionsAreBothReported)
{
    QSignalSpy valued(store.get(), &UserData::signal_updateAutoCalculate);

    // Before any trade, a report is valued at once.
    store->slot_RspQryTradingAccount(fundsReport(1000), nullptr, 1, true);
    settle();
    ASSERT_EQ(valued.count(), 1);
    EXPECT_DOUBLE_EQ(valuedFunds(), 1000);

    // A fill: the funds come first; the figures keep the last whole moment,
    // the three-second round included.
    store->slot_RtnTrade(makeTrade("T1", "S1", 10, 10.0), false);
    store->slot_RspQryTradingAccount(fundsReport(900), nullptr, 2, true);
    settle();
    store->vslot_timeoutAutoCalculate();
    // Still 1 after both the report and the timed round, and the funds still read 1000 and not
    // 900: the hold applies to both ways of starting a valuation.
    EXPECT_EQ(valued.count(), 1);
    EXPECT_DOUBLE_EQ(valuedFunds(), 1000);

    // The positions follow: one valuation of both, at once.
    store->slot_RspQryPosition(positionReport(10), nullptr, 3, true);
    settle();
    // The second report releases the hold and gives one valuation, not one for each report.
    EXPECT_EQ(valued.count(), 2);
    EXPECT_DOUBLE_EQ(valuedFunds(), 900);
    store->vslot_timeoutAutoCalculate();
    EXPECT_EQ(valued.count(), 3);

    // A replayed trade (a query answer) changes nothing already reported.
    store->slot_RspQryTrade(makeTrade("T2", "S1", 10, 10.0), nullptr, 4, true);
    store->vslot_timeoutAutoCalculate();
    // T2 comes as a query answer and starts no hold, so the timed round values at once. Holding
    // here would wait for reports that no new fill is going to cause.
    EXPECT_EQ(valued.count(), 4);
}

// The reports of a fill and the fill itself come by different lines: the
// funds and positions a counter pushed just before the trade arrived count
// for it, so the figures follow the trade at once instead of waiting for
// the hold to run out; reports older than the last refresh cycle do not.
TEST_F(StockOrdersTest, ReportsOfThisOrTheLastRefreshCycleCountForATradeThatFollowsThem)
{
    QSignalSpy valued(store.get(), &UserData::signal_updateAutoCalculate);

    // Both reports, then their trade, in one cycle; then a trade in the next
    // cycle after reports of the cycle before.
    struct Step
    {
        const char *name;
        // Zero and one cycle still let the reports count for the trade; two make them too old, and
        // the trade starts a hold.
        int cyclesBetween;   // refresh cycles between the reports and the trade
        bool held;
    } steps[] = {{"same cycle", 0, false}, {"next cycle", 1, false}, {"two cycles later", 2, true}};
    double useful = 1000;
    int volume = 0;
    int trade = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // Each step takes 100 from the funds and adds 10 shares, matching one trade of 10 at 10.0.
        // The funds run 900, 800, 700, so a result left from an earlier step cannot pass.
        useful -= 100;
        volume += 10;
        store->slot_RspQryTradingAccount(fundsReport(useful), nullptr, 1, true);
        store->slot_RspQryPosition(positionReport(volume), nullptr, 2, true);
        settle();
        for (int i = 0; i < s.cyclesBetween; ++i)
            tick();
        EXPECT_DOUBLE_EQ(valuedFunds(), useful);
        // Taken after the reports were valued, so the difference below comes from the trade and
        // the timed round alone.
        const int before = valued.count();
        // A new number for each step: a repeated one would be taken for the same trade and
        // ignored, and the held case could not arise.
        const std::string id = "T" + std::to_string(++trade);
        store->slot_RtnTrade(makeTrade(id.c_str(), "S1", 10, 10.0), false);
        settle();
        store->vslot_timeoutAutoCalculate();
        // A held trade leaves the count as it was even after the timed round; otherwise the two
        // together add exactly one valuation.
        EXPECT_EQ(valued.count(), s.held ? before : before + 1);
        if (s.held) {
            // The next report of both lets it go.
            store->slot_RspQryTradingAccount(fundsReport(useful), nullptr, 3, true);
            store->slot_RspQryPosition(positionReport(volume), nullptr, 4, true);
            settle();
            // The figures are the same as before the trade, yet the pair of new reports is enough
            // to release the hold, again with a single valuation.
            EXPECT_EQ(valued.count(), before + 1);
        }
    }
}
