// Orders and trades of the credit store, the refresh tick and the
// reservation for local orders.

#include "credit_test_support.h"

#include "table/MyStandardTableModel.h"

#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>
#include <thread>

using namespace credittest;
using namespace LOZ_SC_Space;

namespace {

// Hands the store records through its slots, as the adapter would, and reads the outcome from its
// maps, signals and table models. A slot updates the maps at once, but the models follow only on
// the refresh tick, so tests that look at rows call tick() first. SetUp() puts the store past its
// login chain, because the tick does nothing while that runs.
class CreditOrders : public CreditEnv
{
protected:
    std::unique_ptr<TestCreditStore> store;
    // Belongs with the store: fetched after the store is made and not to be used once it is reset.
    MyStandardTableModel *orderModel = nullptr;

    void SetUp() override
    {
        CreditEnv::SetUp();
        store = std::make_unique<TestCreditStore>();
        // The same investor and shareholder as in inputOrder(), so its records count as the
        // account's own. Tests of foreign records overwrite one of these fields.
        store->setDefaultInvestor(QStringLiteral("200001"));
        store->setDefaultShareholder('1', QStringLiteral("A002000012"));
        store->logIn();
        store->setIsNeedInitTD(false);
        orderModel = store->getTableModelTodayOrder();
    }
    void TearDown() override
    {
        store.reset();
        CreditEnv::TearDown();
    }

    void tick()
    {
        // Calls the timer's slot directly, so no test waits for real time to pass.
        store->vslot_timeoutOrderTrade();
    }
    // Builds the order that an insert answer or insert error hands back. An empty sysID stands for
    // an order that never got a number from the counter. The record is new on each call and goes
    // to the slot, so the test does not free it.
    CMIRUMkplInputOrderField *inputOrder(const char *sysID, char direction) const
    {
        auto *o = new CMIRUMkplInputOrderField{};
        o->ExchangeID = '1';
        put(o->InvestorID, "200001");
        put(o->ShareholderID, "A002000012");
        put(o->SecurityID, "600022");
        put(o->OrderSysID, sysID);
        o->Direction = direction;
        o->LimitPrice = 10.5;
        o->VolumeTotalOriginal = 300;
        o->OrderRef = 9;
        return o;
    }
    // msg is taken as raw bytes, so Chinese texts are passed in GBK, as the counter sends them.
    CMIRUMkplRspInfoField *error(int id, const char *msg) const
    {
        auto *e = new CMIRUMkplRspInfoField{};
        e->ErrorID = id;
        put(e->ErrorMsg, msg);
        return e;
    }
};

TEST_F(CreditOrders, MixedReturnsEndWithEveryOrderAsARow)
{
    // A trade before its order, then the order; an order with two returns;
    // an order known only from the query; a locally refused order.
    store->slot_RtnTrade(tradeRecord("T1", "1001", "600022", 'i', 10.0, 100, "10:00:05"), false);
    // The trade alone opens an entry under its order number; the row has to wait for the order
    // itself.
    ASSERT_TRUE(store->orders().contains(QStringLiteral("1001")));
    tick();
    EXPECT_EQ(-1, orderModel->findRowByKey(QStringLiteral("1001")));   // nothing of the order yet

    store->slot_RtnOrder(orderRecord("1002", "600022", '0', '2'), false);
    store->slot_RtnOrder(orderRecord("1002", "600022", '0', '3'), false);
    // Makes 1002 a row before its next return, so the last tick has to update that row instead of
    // adding another.
    tick();
    store->slot_RtnOrder(orderRecord("1001", "600022", 'i', '4', "09:59:00"), false);
    store->slot_RtnOrder(orderRecord("1002", "600022", '0', '4'), false);
    store->slot_RspQryOrder(orderRecord("1003", "600022", 'k', '6'), nullptr, 8, true);
    store->slot_ErrRtnOrderInsert(inputOrder("", '1'), error(1, "x"), 3);
    tick();

    for (const QString &key : store->orders().keys()) {
        const CreditOrderField &row = store->orders()[key];
        ASSERT_TRUE(row.orderRecord) << key.toStdString();
        // The model is searched by the number inside the record, not by the map key. The order
        // refused without a number therefore needs one in its record too.
        const QString modelKey = QString::fromLatin1(row.orderRecord->OrderSysID);
        EXPECT_GE(orderModel->findRowByKey(modelKey), 0) << key.toStdString();
    }
    // 1001, 1002, 1003 and the refused order. The three returns of 1002 share one row.
    EXPECT_EQ(4, orderModel->rowCount());
    const CreditOrderField &filled = store->orders()[QStringLiteral("1001")];
    EXPECT_EQ('4', filled.orderRecord->OrderStatus);
    // The volume of the trade that came before the order must survive the order's arrival.
    EXPECT_EQ(100, filled.tradeVolume);
    EXPECT_GT(filled.seqNo, 0);
    // 09:59:00 is 32400 + 3540 = 35940 seconds after midnight.
    EXPECT_EQ(9 * 3600 + 59 * 60, filled.insertSeconds);
}

TEST_F(CreditOrders, InsertErrorReturnsBecomeRowsOfTheirOwn)
{
    // The same refusal twice makes two rows, since an empty order number gives nothing to match
    // them by. They are filed under "-1" and "-2".
    for (int i = 0; i < 2; ++i)
        store->slot_ErrRtnOrderInsert(inputOrder("", '1'), error(11007, "\xBF\xC9\xD3\xC3"), 1);   // 可用
    // Another investor's return is not filed.
    CMIRUMkplInputOrderField *other = inputOrder("", '1');
    put(other->InvestorID, "999999");
    store->slot_ErrRtnOrderInsert(other, nullptr, 1);
    // Takes its sequence number from the same counter as the refusals. It gets 3, which also shows
    // that the foreign return used none.
    store->slot_RtnOrder(orderRecord("1001", "600022", '0', '2'), false);

    const CreditOrderField &first = store->orders()[QStringLiteral("-1")];
    const CreditOrderField &second = store->orders()[QStringLiteral("-2")];
    EXPECT_EQ(1, first.seqNo);
    EXPECT_EQ(2, second.seqNo);
    EXPECT_EQ(3, store->orders()[QStringLiteral("1001")].seqNo);
    EXPECT_EQ(3, store->orders().size());
    EXPECT_TRUE(first.isLocalReject);
    EXPECT_TRUE(first.isQryRefreshable);
    EXPECT_EQ('6', first.orderRecord->OrderStatus);
    EXPECT_EQ('0', first.orderRecord->OrderSubmitStatus);
    // The whole 300 of the input order counts as cancelled, with nothing traded.
    EXPECT_EQ(300, first.orderRecord->VolumeCanceled);
    EXPECT_EQ(0, first.orderRecord->VolumeTraded);
    EXPECT_STREQ("\xBF\xC9\xD3\xC3", first.orderRecord->StatusMsg);
    EXPECT_EQ(3, first.orderRecord->FrontID);
}

TEST_F(CreditOrders, ARefusalUnderTheCountersNumberIsTheRowTheDaysOrdersReturnLater)
{
    // With a number from the counter, the refusal is filed under that number and not under a
    // negative local one.
    store->slot_ErrRtnOrderInsert(inputOrder("0000000005", '1'), error(11007, "\xBF\xC9\xD3\xC3"), 1);
    ASSERT_TRUE(store->orders().contains(QStringLiteral("0000000005")));
    EXPECT_TRUE(store->orders()[QStringLiteral("0000000005")].isLocalReject);

    // The day's orders after a restart: refused ones (never submitted, all
    // cancelled) read as refusals, a cancelled one does not.
    const auto dayRecord = [](const char *sysID, char submitStatus) {
        // All three records have status '6' and are fully cancelled. Only the submit status
        // differs, so that alone decides whether a row reads as a refusal.
        CMIRUMkplOrderField *o = orderRecord(sysID, "600022", '1', '6');
        o->OrderSubmitStatus = submitStatus;
        o->VolumeCanceled = o->VolumeTotalOriginal;
        return o;
    };
    store->slot_RspQryOrder(dayRecord("0000000005", '0'), nullptr, 8, false);
    store->slot_RspQryOrder(dayRecord("0000000006", '0'), nullptr, 8, false);
    store->slot_RspQryOrder(dayRecord("0000000007", '3'), nullptr, 8, true);
    tick();
    // 0000000005 came live and again from the query, yet the total is 3: numbers 5, 6 and 7.
    EXPECT_EQ(3, store->orders().size()) << "the refusal answered live is the same row";
    EXPECT_EQ(3, orderModel->rowCount());
    EXPECT_TRUE(store->orders()[QStringLiteral("0000000005")].isLocalReject);
    EXPECT_TRUE(store->orders()[QStringLiteral("0000000006")].isLocalReject);
    EXPECT_FALSE(store->orders()[QStringLiteral("0000000007")].isLocalReject);
}

TEST_F(CreditOrders, RepeatedAndReplayedOrderReturns)
{
    QSignalSpy rtn(store.get(), &UserData::signal_RtnOrder);
    store->slot_RtnOrder(orderRecord("1001", "600022", '0', '2'), false);
    tick();
    // Cleared so that the 2 below counts just the returns after the tick.
    store->orderEvents() = 0;
    store->slot_RtnOrder(orderRecord("1001", "600022", '0', '3'), false);
    store->slot_RtnOrder(orderRecord("1001", "600022", '0', '4'), false);
    // Two returns before a tick leave one key to refresh, while the event count and the signal
    // still register both.
    EXPECT_EQ(QStringList{QStringLiteral("1001")}, store->modifiedOrders());
    EXPECT_EQ(2, store->orderEvents());
    EXPECT_EQ(3, rtn.size());
    EXPECT_EQ('4', store->orders().first().orderRecord->OrderStatus);

    // A query replay of a live order is dropped...
    store->slot_RspQryOrder(orderRecord("1001", "600022", '0', '2'), nullptr, 5, false);
    EXPECT_EQ('4', store->orders().first().orderRecord->OrderStatus);
    EXPECT_EQ(3, rtn.size());
    // ... until a reconnect lets the query refresh it once.
    store->slot_TDFront_ConnectState(false, 1);
    // Puts the fake back in place after the disconnect and before the next answers.
    store->tdApi()->attach(&store->fake);
    store->slot_RspQryOrder(orderRecord("1001", "600022", '0', '5'), nullptr, 5, false);
    store->slot_RspQryOrder(orderRecord("1001", "600022", '0', '6'), nullptr, 5, true);
    // The first replay after the disconnect is taken and uses up the permission; the second, with
    // status '6', is dropped although it belongs to the same query.
    EXPECT_EQ('5', store->orders().first().orderRecord->OrderStatus);
}

TEST_F(CreditOrders, QueriedOrdersAreNumberedByInsertTimeAcrossExchanges)
{
    CMIRUMkplOrderField *b = orderRecord("B", "600022", '0', '2', "09:30:00");
    CMIRUMkplOrderField *a = orderRecord("A", "600022", '0', '2', "09:31:00");
    CMIRUMkplOrderField *c = orderRecord("C", "000001", '0', '2', "09:30:30");
    c->ExchangeID = '2';
    store->slot_RspQryOrder(b, nullptr, 4, false);
    store->slot_RspQryOrder(a, nullptr, 4, false);
    // The last answer sets off the numbering. Exchange '1' holds A (09:31:00) then B (09:30:00),
    // and exchange '2' holds C (09:30:30). C is earlier than A and goes first, then A, then B,
    // although B has the earliest time of all. The numbers start just above the smallest int.
    store->slot_RspQryOrder(c, nullptr, 4, true);
    // Each list is sorted by id first, so only its head competes.
    EXPECT_EQ(-2147483647, store->orders()[QStringLiteral("C")].seqNo);
    EXPECT_EQ(-2147483646, store->orders()[QStringLiteral("A")].seqNo);
    EXPECT_EQ(-2147483645, store->orders()[QStringLiteral("B")].seqNo);
    store->slot_RtnOrder(orderRecord("D", "600022", '0', '2'), false);
    // Pushed orders get positive numbers, so they come after the queried ones, whose numbers are
    // negative.
    EXPECT_GT(store->orders()[QStringLiteral("D")].seqNo, 0);
}

TEST_F(CreditOrders, TradesWhoseNumbersCannotBeSummedAreRefused)
{
    QSignalSpy rtn(store.get(), &UserData::signal_RtnTrade);
    store->slot_RtnTrade(tradeRecord("X1", "1001", "600022", 'i', std::nan(""), 100, "10:00:05"), false);
    store->slot_RtnTrade(tradeRecord("X2", "1001", "600022", 'i', 10.0, -100, "10:00:05"), false);
    store->slot_RtnTrade(tradeRecord("X3", "1001", "600022", 'i', HUGE_VAL, 100, "10:00:05"), false);
    // Price and volume are both finite here, but 1e308 * 100 exceeds the range of a double, so the
    // product has to be checked as well.
    store->slot_RtnTrade(tradeRecord("X4", "1001", "600022", 'i', 1e308, 100, "10:00:05"), false);   // amount inf
    EXPECT_EQ(rtn.size(), 0);
    EXPECT_TRUE(store->trades().isEmpty());
    // A refused trade must leave nothing behind, because a single NaN or infinity would stay in
    // the sums and averages it enters.
    EXPECT_TRUE(store->summaries().isEmpty());
    // Volumes past the range of an int add up.
    store->slot_RtnTrade(tradeRecord("T1", "1001", "600022", 'i', 1.0, INT_MAX, "10:00:05"), false);
    store->slot_RtnTrade(tradeRecord("T2", "1001", "600022", 'i', 1.0, INT_MAX, "10:00:06"), false);
    // The sum is 4294967294, which needs the 64-bit volume field.
    EXPECT_EQ(store->orders()[QStringLiteral("1001")].tradeVolume, 2 * qint64(INT_MAX));
}

TEST_F(CreditOrders, TradesFillOrderPositionAndSummary)
{
    QSignalSpy rtn(store.get(), &UserData::signal_RtnTrade);
    store->slot_RtnOrder(orderRecord("1001", "600022", 'i', '3'), false);
    store->slot_RtnTrade(tradeRecord("T1", "1001", "600022", 'i', 10.0, 100, "10:00:05"), false);
    // Arrives after T1 but was traded earlier, so the first and last trade times must follow the
    // trades' own times and not their arrival.
    store->slot_RtnTrade(tradeRecord("T2", "1001", "600022", 'i', 9.0, 100, "09:59:59"), false);
    store->slot_RtnTrade(tradeRecord("T3", "1001", "600022", 'i', 11.0, 200, "10:01:00"), false);
    // The query replays one of them: counted once.
    store->slot_RspQryTrade(tradeRecord("T3", "1001", "600022", 'i', 11.0, 200, "10:01:00"), nullptr, 6, true);
    // The replayed T3 emits no signal either, so listeners do not see the fill twice.
    EXPECT_EQ(3, rtn.size());

    const CreditOrderField &row = store->orders()[QStringLiteral("1001")];
    EXPECT_STREQ("09:59:59", row.firstTradeTime);
    EXPECT_STREQ("10:01:00", row.lastTradeTime);
    EXPECT_DOUBLE_EQ(11.0, row.lastTradePrice);
    EXPECT_EQ(400, row.tradeVolume);
    // 10 * 100 + 9 * 100 + 11 * 200 = 4100, and 4100 / 400 gives the average of 10.25.
    EXPECT_DOUBLE_EQ(4100.0, row.tradeAmount);
    EXPECT_DOUBLE_EQ(10.25, row.avgTradePrice);

    // Positions are keyed by security, exchange and shareholder, joined with underscores.
    const CreditPositionField &pos = store->positions()[QStringLiteral("600022_1_A002000012")];
    EXPECT_EQ(400, pos.todayBuyVolume);
    EXPECT_EQ(3, pos.buyTrades.size());
    EXPECT_TRUE(store->getIsNeedQryCreditDebt());

    // Buying to return shares adds to the buys but to neither trade list.
    store->slot_RtnTrade(tradeRecord("T4", "1002", "600022", 'l', 10.0, 100, "10:02:00"), false);
    // pos refers into the map, and T4 is for the same security, so the new total of 400 + 100
    // shows without another lookup.
    EXPECT_EQ(500, pos.todayBuyVolume);
    EXPECT_EQ(3, pos.buyTrades.size());
    EXPECT_TRUE(pos.sellTrades.isEmpty());

    // The summary key also holds the direction, so T4 with direction 'l' does not enter this sum
    // and the volume stays 400.
    const CreditTradeSummaryField &sum = store->summaries()[QStringLiteral("600022_1_i_A002000012")];
    EXPECT_EQ(400, sum.Volume);
    EXPECT_DOUBLE_EQ(10.25, sum.AvgPrice);
    EXPECT_EQ('i', sum.Direction);
    EXPECT_STREQ("200001", sum.InvestorID);
}

TEST_F(CreditOrders, AnswersWithoutRecordsAndAcceptedSubscriptions)
{
    QSignalSpy maxVolume(store.get(), &UserData::signal_RspInquiryMaxOrderVolumeFinished);
    // Without a record the signal still goes out, with an empty key, volume 0, the error code and
    // request number 12, so whoever asked gets an answer.
    store->slot_RspInquiryMaxOrderVolume(nullptr, error(11001, "x"), 12);
    ASSERT_EQ(1, maxVolume.size());
    EXPECT_EQ(QString(), maxVolume[0][0].toString());
    EXPECT_EQ(0, maxVolume[0][1].toInt());
    EXPECT_EQ(11001, maxVolume[0][2].toInt());
    EXPECT_EQ(12, maxVolume[0][4].toInt());
    EXPECT_TRUE(logHas(QStringLiteral("查询最大可买卖数量错误：错误代码:11001,错误消息:x")));

    // An insert answer without error and without detailed log writes nothing.
    QSignalSpy insert(store.get(), &UserData::signal_RspOrderInsert);
    // Counted after the volume error above has been logged, so only the insert answer could add a
    // line.
    const int lines = logLines().size();
    // An error record whose ErrorID is 0 counts as success.
    store->slot_RspOrderInsert(inputOrder("1009", 'i'), new CMIRUMkplRspInfoField{}, 21);
    ASSERT_EQ(1, insert.size());
    EXPECT_EQ(QStringLiteral("600022_1"), insert[0][0].toString());
    EXPECT_EQ(0, insert[0][2].toInt());
    EXPECT_EQ(QStringLiteral("1009"), insert[0][5].toString());
    EXPECT_EQ(lines, logLines().size());

    // Subscriptions count only for the default shareholder.
    CMIRUMkplOrderField *ipo = orderRecord("2001", "732001", '4', '2');
    CMIRUMkplOrderField *otherIpo = orderRecord("2002", "732002", '4', '2');
    put(otherIpo->ShareholderID, "A999");
    store->slot_RtnOrder(ipo, false);
    store->slot_RtnOrder(otherIpo, false);
    // Maps the security and exchange to the number of the subscription's order.
    EXPECT_EQ(QStringLiteral("2001"), store->getIPOInserted().value(QStringLiteral("732001_1")));
    EXPECT_FALSE(store->getIPOInserted().contains(QStringLiteral("732002_1")));
}

// ---------------------------------------------------------------- refresh tick

TEST_F(CreditOrders, TickIntervalFollowsTheEventRate)
{
    // The cases fit a rate per second, not a plain count: 7 events in 300 ms are about 23 a second
    // and lead to 1000, while 20 events in 1000 ms lead to 300. At 1000 ms, 25 events keep the
    // interval and 61 raise it to 2000.
    struct Case {
        int events, interval, next;
    } cases[] = {{25, 1000, 1000}, {61, 1000, 2000}, {20, 1000, 300}, {5, 300, 300}, {7, 300, 1000}};
    for (const Case &c : cases)
        EXPECT_EQ(c.next, KplCreditUserData::nextOrderTradeInterval(c.events, c.interval)) << c.events;

    QTimer *timer = store->orderTradeTimer();
    timer->setInterval(2000);
    tick();   // quiet after a busy spell
    // One quiet tick goes from 2000 straight to 300, without stopping at 1000.
    EXPECT_EQ(300, timer->interval());
    store->orderEvents() = 25;
    timer->setInterval(1000);
    tick();
    EXPECT_EQ(1000, timer->interval());
    // The tick uses up the count, so the next interval is judged by new events alone.
    EXPECT_EQ(0, store->orderEvents());

    // Nothing while the login chain runs.
    store->orderEvents() = 61;
    store->setIsNeedInitTD(true);
    tick();
    // The count is left as it was, so the events are not lost while the chain runs.
    EXPECT_EQ(61, store->orderEvents());
}

TEST_F(CreditOrders, ManyChangedRowsRepaintOnce)
{
    orderModel->setHorizontalHeaderList({QStringLiteral("a"), QStringLiteral("b")});
    // The two counts lie on either side of the limit: 200 changed rows are reported through
    // dataChanged, 201 through a single layoutChanged.
    for (int count : {200, 201}) {
        // Without this the second round would find the rows of the first and update them instead
        // of adding its own.
        store->clearTDdata(false);
        for (int i = 0; i < count; ++i)
            store->slot_RtnOrder(orderRecord(std::to_string(1000 + i).c_str(), "600022", '0', '2'), false);
        // Adds the rows. The spies are made later, so they see only the tick that handles the
        // changes.
        tick();
        for (int i = 0; i < count; ++i)
            store->slot_RtnOrder(orderRecord(std::to_string(1000 + i).c_str(), "600022", '0', '3'), false);
        QSignalSpy layout(orderModel, &QAbstractItemModel::layoutChanged);
        QSignalSpy changed(orderModel, &QAbstractItemModel::dataChanged);
        tick();
        EXPECT_EQ(count > 200 ? 1 : 0, layout.size()) << count;
        EXPECT_EQ(count > 200, changed.isEmpty()) << count;
    }
}

TEST_F(CreditOrders, PollModeRequeriesFundsOnceAtATime)
{
    store->setSimulatedNode();   // no pushes from such a node: the tick polls
    ASSERT_TRUE(store->CheckIsNeedAutoReqQry());
    // Acts as a funds query still under way, which must hold back the next one but not the
    // position query.
    store->pendingTradingAccountQueries() = 1;
    // Gives the tick something to poll for.
    store->orderEvents() = 1;
    tick();
    EXPECT_EQ(-1, store->fake.lastID("ReqQryTradingAccount"));
    EXPECT_NE(-1, store->fake.lastID("ReqQryPosition"));

    // The pending answer arrives: the next tick sends the query.
    store->slot_RspQryTradingAccount(nullptr, nullptr, 99, true);
    // The test adds no order event here; the query held back before goes out now that the pending
    // one is answered. The answer's number 99 was made up by the test, so its arrival is what
    // counts.
    tick();
    EXPECT_NE(-1, store->fake.lastID("ReqQryTradingAccount"));
    const size_t calls = store->fake.calls.size();
    tick();
    // With nothing new to show, a further tick sends no query at all.
    EXPECT_EQ(calls, store->fake.calls.size());
}

// The credit figures of the top bar (net assets, debts, margin ratio) follow
// a fill within the refresh cycle that shows its positions: a pushed or
// answered credit record is a change of the account's figures, and a
// polling line asks for it with the funds.
TEST_F(CreditOrders, CreditFiguresReachTheTopBarInTheRefreshCycle)
{
    QSignalSpy figures(store.get(), &UserData::signal_updateTradingAccount);
    auto *push = new LZVALUEADDPROAPI::CLZVDCreditInvestorRealTimeCreditInfoField{};
    put(push->InvestorID, "200001");
    push->NetAst = 1000;
    store->slot_LZVA_RtnCreditInvestorRealTimeCreditInfo(push);
    // The first tick reports the pushed record and the second has nothing new, so the count stays
    // at 1.
    tick();
    EXPECT_EQ(1, figures.size());
    tick();
    EXPECT_EQ(1, figures.size());

    store->setSimulatedNode();
    ASSERT_TRUE(store->CheckIsNeedAutoReqQry());
    // Only calls from this index on are examined, so earlier queries cannot satisfy the checks.
    const size_t before = store->fake.calls.size();
    store->orderEvents() = 1;
    tick();
    std::vector<std::string> sent;
    for (size_t i = before; i < store->fake.calls.size(); ++i)
        sent.push_back(store->fake.calls[i].name);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "ReqQryTradingAccount"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "ReqInquiryInvestorRealTimeCreditInfo"), sent.end());
    // Cleared so that the 1 below counts only the signal caused by the answer.
    figures.clear();
    // An answer with an all-zero record is still a change of the figures. It carries the number of
    // the query just sent.
    store->slot_RspQryInvestorRealTimeCreditInfo(new CMIRUMkplInvestorRealTimeCreditInfoField{}, nullptr,
                                                 store->fake.lastID("ReqInquiryInvestorRealTimeCreditInfo"), true);
    tick();
    EXPECT_EQ(1, figures.size());
}

TEST_F(CreditOrders, ReservationOfLocalOrders)
{
    CMIRUMkplSecurityField &s = store->addSecurity("600022", '1', '1');
    s.PriceLimitType = 1;
    // The market order below leaves LimitPrice at 0, so its amount can only come from this price.
    store->addQuote("600022", '1').UpperLimitPrice = 11.00;
    CMIRUMkplInputOrderField o{};
    o.ExchangeID = '1';
    put(o.SecurityID, "600022");
    o.Direction = '0';
    o.VolumeTotalOriginal = 1000;
    o.OrderPriceType = '1';   // a market order takes the upper limit
    double money = 0;
    ASSERT_TRUE(store->localOrderReservation(o, money));
    // 1000 * 11.00 = 11000, plus the fixed 0.1. No commission is filed yet, so none is added.
    EXPECT_DOUBLE_EQ(11000.1, money);

    // A sell takes fees and 0.1; the amount stays free.
    auto *commission = new CMIRUMkplInvestorTradingFeeField{};
    commission->RatioByAmt = 0.001;
    commission->FeeMin = 5;
    store->commissions().insert(Util::GetFeeKey("00000000", '1', 0, '1'), commission);
    o.Direction = '1';
    o.OrderPriceType = '2';
    o.LimitPrice = 10.0;
    ASSERT_TRUE(store->localOrderReservation(o, money));
    // 0.001 of 1000 * 10.0 is 10, which is above the minimum of 5, and 0.1 is added.
    EXPECT_DOUBLE_EQ(10.0 + 0.1, money);
    o.VolumeTotalOriginal = 100;   // below the minimum commission
    ASSERT_TRUE(store->localOrderReservation(o, money));
    // 0.001 of 100 * 10.0 is only 1, so the minimum of 5 applies, plus 0.1.
    EXPECT_DOUBLE_EQ(5.1, money);

    // These directions have no local reservation. The false result is the signal for that, so
    // callers must check it before using money.
    for (char direction : {'i', 'j', 'k', 'l'}) {
        o.Direction = direction;
        EXPECT_FALSE(store->localOrderReservation(o, money)) << direction;
    }
    o.Direction = '0';
    put(o.SecurityID, "600099");
    // A security the store does not know gives false as well, not a reservation of zero.
    EXPECT_FALSE(store->localOrderReservation(o, money));
}

TEST_F(CreditOrders, StrategyRowsPointAtTheStrategyRecords)
{
    auto *record = new StrategyOrderField{};
    {
        // The record and its key in the set of new orders are entered under the same lock. The
        // inner block releases it before the tick.
        std::lock_guard<std::recursive_mutex> lock(store->getCS_Stgy_DetailedOrderInfo());
        store->getmpStrategyOrderInfo().insert("3_7_1", record);
        store->getQSetStgyOrderNew().insert(QStringLiteral("3_7_1"));
    }
    store->orderEvents() = 1;
    tick();
    MyStandardTableModel *model = store->getTableModelStgyOrder();
    ASSERT_EQ(1, model->rowCount());
    // The row holds the pointer itself and not a copy, so the record has to live as long as the
    // row.
    EXPECT_EQ(record, std::any_cast<StrategyOrderField *>(model->getDataSource().at(0)));
    EXPECT_EQ(0, model->findRowByKey(QStringLiteral("3_7_1")));
    // The tick empties the set, so the next one does not add the row again.
    EXPECT_TRUE(store->getQSetStgyOrderNew().isEmpty());
}

TEST_F(CreditOrders, OrdersFromAWorkerWhileTheTraderObjectIsReplaced)
{
    // The worker's orders go to whichever object is in place; none is
    // released while an order is inside it.
    FakeCreditApi other;
    // Set by the worker after its last order, so the main thread goes on swapping objects for as
    // long as orders are being sent.
    std::atomic<bool> done{false};
    std::atomic<int> sent{0};
    std::thread worker([&] {
        for (int i = 0; i < 300; ++i) {
            CMIRUMkplInputOrderField o{};
            o.ExchangeID = '1';
            put(o.SecurityID, "600022");
            o.Direction = 'i';
            o.VolumeTotalOriginal = 100;
            int requestID = -1;
            if (store->getTDApi()->reqOrderInsert(&o, requestID) == 0)
                ++sent;
        }
        done = true;
    });
    // Swaps the two fakes in turn without any pause, which makes it likely that a swap falls into
    // the middle of an order.
    for (int i = 0; !done; ++i)
        store->tdApi()->attach(i % 2 ? &store->fake : &other);
    // The call lists are read only after the worker has ended, so nothing is still writing to
    // them.
    worker.join();
    // other is a local and dies with this test, while the store lives until TearDown(), so the
    // store must not be left pointing at it.
    store->tdApi()->attach(&store->fake);
    // An order lost or delivered twice during a swap would break this equality.
    EXPECT_EQ(sent.load(), int(store->fake.calls.size() + other.calls.size()));
}

TEST_F(CreditOrders, OrdersFromAWorkerReserveOnTheGuiThread)
{
    // The reservation needs a known security; without one there would be no work to pass to the
    // GUI thread.
    store->addSecurity("600022", '1', '1');
    CMIRUMkplInputOrderField o{};
    o.ExchangeID = '1';
    put(o.SecurityID, "600022");
    o.Direction = '0';
    o.VolumeTotalOriginal = 100;
    o.OrderPriceType = '2';
    o.LimitPrice = 10.0;
    // A plain int is enough, because it is read only after join().
    int result = -1;
    std::thread worker([&] {
        int requestID = -1;
        result = store->reqOrderInsert(&o, requestID);
    });
    // The GUI thread blocks here without running its event loop. An order that waited for the
    // reservation would never return, so this also shows that it does not wait.
    worker.join();
    EXPECT_EQ(0, result);
    // The reservation's work waits for the GUI thread's event loop.
    QCoreApplication::processEvents();
    // The order is still the newest call after the queued work has run, so that work sent nothing
    // after it.
    EXPECT_EQ("ReqOrderInsert", store->fake.calls.back().name);
}

} // namespace
