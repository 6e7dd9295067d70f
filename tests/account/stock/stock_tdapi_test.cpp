// The stock trader wrapper over the simulated broker: refusals, request ids
// and order references, the repeat-cancel guard and its log lines.

#include "TestSupport.h"
#include "account/stock/KplStockUserData.h"
#include "account/stock/KplStockUserTDApi.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "stock_test_support.h"

#include "KplSimControl.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace LOZ_SC_Space;
using namespace MIRUSTOCKAPI;
using stocktest::put;

namespace {

// Drives KplStockUserTDApi through a real KplStockUserData store against the simulated broker,
// judging it by return codes, counters and log lines. SetUp builds a fresh store with one node and
// login data, and tests that need a live link call connectFront before sending. Many checks rest
// on two counters in the store: GetCurReqID only reads, while GetNextOrderRef draws a reference
// each time it is called. Cancel tests replace the terminal's clock through clockAt, and TearDown
// undoes that along with the flags it lists.
constexpr const char *kFront = "tcp://127.0.0.1:19001";

class StockTDApiTest : public ::testing::Test
{
protected:
    stocktest::AppEnv env;
    std::unique_ptr<KplStockUserData> store;
    // Plain pointer taken from the store in SetUp; the fixture never deletes it, and releaseTDApi
    // in TearDown ends its use.
    KplStockUserTDApi *api = nullptr;

    // The broker's data file must load before anything else: a failed ASSERT here keeps the test
    // body from running. Node and login data go into the store now because connectFront passes no
    // arguments and relies on what is already there.
    void SetUp() override
    {
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath("Platform/kpl", "trader_broker.json"), &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        store = std::make_unique<KplStockUserData>();
        store->initPostConstructor();
        NodeLineInfoField node;
        node.Address = QString::fromLatin1(kFront);
        // This node id reappears in the expected login log line, so the two must change together.
        node.NodeID = QStringLiteral("1001");
        CurrentLoginInfoField login;
        login.TDNodeLines = {node};
        store->UpdateAllNodeInfo(login, node);
        store->setLoginUserID(QStringLiteral("910001"));
        store->setLoginPW(QStringLiteral("pass01"));
        api = static_cast<KplStockUserTDApi *>(store->getTDApi());
    }
    void TearDown() override
    {
        // An empty function replaces the one clockAt installed, so a frozen time does not carry
        // over into the next test.
        LanClock::setNowFunction({});
        env.wm->isLogDebugON = false;
        env.wm->isSelfDeal = true;
        // Answers still on their way are delivered (and freed) first.
        store->releaseTDApi();
        // The predicate never holds, so the wait uses up its whole limit while the store still
        // exists; resetting the store first would leave late answers without their receiver.
        lantest::waitFor([] { return false; }, 50);
        store.reset();
    }

    // initTDApi alone does not mean the link is up, so this waits for the store to report the
    // connection before a test sends anything.
    void connectFront()
    {
        store->initTDApi();
        ASSERT_TRUE(lantest::waitFor([&] { return store->getIsTDConnected(); }));
    }

    static CMIRUMkplInputOrderField order()
    {
        // Zeroing leaves OrderRef at 0 and SelfTradeControl unset, so any value found there later
        // was written by the wrapper.
        CMIRUMkplInputOrderField o{};
        o.ExchangeID = '1';
        put(o.InvestorID, "910001");
        put(o.ShareholderID, "A91000100");
        put(o.SecurityID, "600100");
        o.Direction = '0';
        o.LimitPrice = 10.0;
        o.VolumeTotalOriginal = 100;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        return o;
    }

    // The record carries both ways of naming an order: the exchange's id S1, and the front,
    // session and reference 1, 7 and 5. Only the status varies, which lets a test pick whether a
    // cancel is still possible.
    static CMIRUMkplOrderField storedOrder(char status)
    {
        CMIRUMkplOrderField o{};
        o.ExchangeID = '1';
        put(o.SecurityID, "600100");
        put(o.OrderSysID, "S1");
        o.Direction = '0';
        o.LimitPrice = 10.0;
        o.VolumeTotalOriginal = 100;
        o.FrontID = 1;
        o.SessionID = 7;
        o.OrderRef = 5;
        o.OrderStatus = status;
        return o;
    }

    // Sets the terminal's clock to today at the given Shanghai time of day.
    static void clockAt(const QTime &t, int dayOffset = 0)
    {
        const QDateTime at = lantest::shanghaiTime(lantest::shanghaiToday().addDays(dayOffset), t);
        // The time is captured by value, so the clock stands still at that instant until clockAt
        // is called again.
        LanClock::setNowFunction([at] { return at; });
    }
};

} // namespace

TEST_F(StockTDApiTest, WhileClosingEveryRequestIsRefusedAndTakesNoIdOrReference)
{
    connectFront();
    env.wm->setReadyToQuit(true);
    const int idBefore = store->GetCurReqID();
    // This call itself draws a reference, which is why the check after the refusals expects one
    // more rather than the same number.
    const int refBefore = store->GetNextOrderRef();
    int id = -1;
    CMIRUMkplInputOrderField o = order();
    // Status '3' is not among the statuses refused as final, so the -999 for this cancel comes
    // from the closing state.
    CMIRUMkplOrderField stored = storedOrder('3');
    const std::vector<std::function<int()>> requests = {
        [&] { return api->reqUserLogin(QStringLiteral("910001"), QStringLiteral("pass01"), QString()); },
        [&] { return api->reqUserLogout(QStringLiteral("910001")); },
        [&] { return api->reqGetConnectionInfo(); },
        [&] { return api->reqQryPosition(QString(), id); },
        [&] { return api->reqQryOrder(QString(), id); },
        [&] { return api->reqOrderInsert(&o, id); },
        [&] { return api->reqOrderActionByOrderField(&stored, id, true); },
        [&] { return api->reqTransferFund('1', 1.0, QString(), QString(), QString(), QString(), id); },
        [&] { return api->reqUserPasswordUpdate(QStringLiteral("910001"), QStringLiteral("a"), QStringLiteral("b"), id); },
    };
    env.mark();
    for (const auto &request : requests)
        EXPECT_EQ(request(), -999);
    env.wm->setReadyToQuit(false);
    EXPECT_EQ(store->GetCurReqID(), idBefore);
    // If refBefore was 5, this draw must give 6; a 7 would mean that the refused order had used up
    // a reference.
    EXPECT_EQ(store->GetNextOrderRef(), refBefore + 1);
    EXPECT_EQ(o.OrderRef, 0);
    // The silence also tells the refusals apart: a transfer without a fund account returns -999
    // too, but writes a log line.
    EXPECT_TRUE(env.newLogLines().isEmpty());
}

// connectFront is left out on purpose. A query draws its id before the send fails, so the id is
// spent and handed back despite the -999, while a failed login leaves the counter alone.
TEST_F(StockTDApiTest, BeforeInitQueriesTakeAnIdAndLogButTheLoginTakesNone)
{
    env.mark();
    int id = -1;
    EXPECT_EQ(api->reqQryPosition(QStringLiteral("910001"), id), -999);
    EXPECT_EQ(id, store->GetCurReqID());
    EXPECT_GT(id, 0);
    const int after = store->GetCurReqID();
    store->setLoginUserID(QStringLiteral("9100011234567890ABCDEFGHI"));   // 25 characters
    EXPECT_EQ(api->reqUserLogin(store->getLoginUserID(), QStringLiteral("pass01"), QStringLiteral("PC;")), -999);
    EXPECT_EQ(store->GetCurReqID(), after);
    // The query writes one line and the login two, the request and then its failure. The user id
    // is cut to 20 characters in the log, so the 25-character id loses its tail EFGHI.
    EXPECT_EQ(env.newLogLines(),
              (QStringList{QStringLiteral("查询持仓请求发送失败!"),
                           QStringLiteral("请求TD账号登录:9100011234567890ABCD, RVLOA1.1, TerminalInfo: PC;, NodeID:1001, ret:-999"),
                           QStringLiteral("TD登录请求发送失败!")}));
}

TEST_F(StockTDApiTest, AnOrderTakesIdAndReferenceUnderTheLockAndMarksSelfTrade)
{
    connectFront();
    CMIRUMkplInputOrderField o = order();
    int id = -1;
    // Drawing a reference here fixes the base: the first order must get ref + 1 and the second ref
    // + 2, with no gap between them.
    const int ref = store->GetNextOrderRef();
    EXPECT_EQ(api->reqOrderInsert(&o, id), 0);
    EXPECT_EQ(id, store->GetCurReqID());
    EXPECT_EQ(o.OrderRef, ref + 1);
    EXPECT_EQ(o.SelfTradeControl, '1');

    // The flag is read for each order, so switching it off changes the very next one from '1' to
    // '0'.
    env.wm->isSelfDeal = false;
    CMIRUMkplInputOrderField o2 = order();
    EXPECT_EQ(api->reqOrderInsert(&o2, id), 0);
    EXPECT_EQ(o2.SelfTradeControl, '0');
    EXPECT_EQ(o2.OrderRef, ref + 2);
    EXPECT_EQ(api->reqOrderInsert(nullptr, id), -999);
}

TEST_F(StockTDApiTest, ACallerLearnsTheOrderReferenceBeforeThePlatformSeesTheOrder)
{
    connectFront();
    kplsim::Control::clearRequestLog();
    // Counts the inserts the broker has logged; each matching record adds one. Called inside the
    // hook, it shows how far the order had got at that moment.
    const auto insertsSent = [] {
        int n = 0;
        for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
            n += r.name == "ReqOrderInsert";
        return n;
    };
    CMIRUMkplInputOrderField o = order();
    int id = -1;
    std::vector<std::pair<int, int>> calls;   // reference, inserts the platform had seen
    // The hook has run by the time the call returns, so its result can be checked without waiting.
    // It must see 0 inserts, and the count is 1 only afterwards.
    EXPECT_EQ(store->reqOrderInsert(&o, id, [&](int ref) { calls.emplace_back(ref, insertsSent()); }), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, o.OrderRef);
    EXPECT_EQ(calls[0].second, 0);
    EXPECT_EQ(insertsSent(), 1);

    // The hook belongs to that one order.
    CMIRUMkplInputOrderField plain = order();
    EXPECT_EQ(store->reqOrderInsert(&plain, id), 0);
    EXPECT_EQ(calls.size(), 1u);
    // An order refused before a reference is drawn calls nothing.
    env.wm->setReadyToQuit(true);
    CMIRUMkplInputOrderField refused = order();
    EXPECT_EQ(store->reqOrderInsert(&refused, id, [&](int ref) { calls.emplace_back(ref, -1); }), -999);
    env.wm->setReadyToQuit(false);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(StockTDApiTest, OrderAndCancelLinesOnlyWithDetailedLogging)
{
    connectFront();
    CMIRUMkplInputOrderField o = order();
    int id = -1;
    env.mark();
    ASSERT_EQ(api->reqOrderInsert(&o, id), 0);
    EXPECT_TRUE(env.newLogLines().isEmpty());

    env.wm->isLogDebugON = true;
    env.mark();
    // Sending the same struct again overwrites its OrderRef, so the expected line is built after
    // the send and takes the reference from there.
    ASSERT_EQ(api->reqOrderInsert(&o, id), 0);
    const QString expected =
        QStringLiteral("[现货报单请求发送成功] 600100--,  委托价格:10.000,  委托数量:100, 方向:") +
        Util::ParseDirection(ApiType_Stock, '0') + QStringLiteral(", 类型:") +
        Util::ParseExchangeOrderPriceType(ApiType_Stock, '2', '3', '1', false) +
        QStringLiteral(", 报单引用:%1, 股东号:A91000100").arg(o.OrderRef);
    EXPECT_EQ(env.newLogLines(), QStringList{expected});

    env.mark();
    // Three different numbers show their order in the log: front 3, session 4 and reference 77
    // give 3_4_77. OrderSysID is empty, so the line ends right after its label.
    CMIRUMkplInputOrderActionField cancel{};
    cancel.ExchangeID = '1';
    cancel.FrontID = 3;
    cancel.SessionID = 4;
    cancel.OrderRef = 77;
    ASSERT_EQ(api->reqOrderAction(&cancel, id), 0);
    EXPECT_EQ(env.newLogLines(), QStringList{QStringLiteral("[现货撤单请求发送成功] FSO:3_4_77, OrderSysID:")});
}

TEST_F(StockTDApiTest, RepeatedCancelOfOneOrderWithinThreeSecondsIsRefused)
{
    connectFront();
    stocktest::DebugCapture debug;
    CMIRUMkplInputOrderActionField cancel{};
    cancel.ExchangeID = '1';
    cancel.FrontID = 1;
    cancel.SessionID = 7;
    cancel.OrderRef = 5;
    int id = -1;

    clockAt(QTime(10, 0, 0));
    ASSERT_EQ(api->reqOrderAction(&cancel, id), 0);
    const int idAfterFirst = store->GetCurReqID();

    // One second after the first cancel the repeat gets -997, its own code, and draws no request
    // id.
    clockAt(QTime(10, 0, 1));
    EXPECT_EQ(api->reqOrderAction(&cancel, id), -997);
    EXPECT_EQ(store->GetCurReqID(), idAfterFirst);
    EXPECT_TRUE(debug.contains(QStringLiteral("[现货撤单失败] 同笔订单重复撤单间隔过短, orderref:5, ordersysID:")));

    // This is 3.5 seconds after the accepted cancel but only 2.5 after the refused one. It passes
    // because a refused repeat does not restart the three-second wait.
    clockAt(QTime(10, 0, 3, 500));
    EXPECT_EQ(api->reqOrderAction(&cancel, id), 0);
}

TEST_F(StockTDApiTest, ACancelTheLibraryRefusesRecordsNoTimeAndMidnightDoesNotBlock)
{
    connectFront();
    CMIRUMkplInputOrderActionField cancel{};
    cancel.ExchangeID = '1';
    put(cancel.OrderSysID, "S7");
    int id = -1;
    clockAt(QTime(23, 59, 59, 500));
    // The library's own code -3 comes back unchanged, and the retry at the same frozen instant
    // goes through because only a sent cancel counts for the guard.
    kplsim::Control::refuseNextRequest(-3);
    EXPECT_EQ(api->reqOrderAction(&cancel, id), -3);
    EXPECT_EQ(api->reqOrderAction(&cancel, id), 0);   // not held back by the refused one
    // Only 1.2 seconds have passed, yet the recorded time of day 23:59:59.500 is later than
    // 00:00:00.700. The guard must let such a case through, or cancels would be blocked after
    // midnight.
    clockAt(QTime(0, 0, 0, 700), 1);
    EXPECT_EQ(api->reqOrderAction(&cancel, id), 0);   // recorded "later" than now: not refused
}

TEST_F(StockTDApiTest, CancelByExchangeIdUsesTheIdAsRepeatKey)
{
    connectFront();
    // With the clock frozen no time passes between the three cancels, so only the key decides.
    // Passing false keys on S1, passing true on front, session and reference, and neither blocks
    // the other.
    clockAt(QTime(10, 0, 0));
    CMIRUMkplOrderField o = storedOrder('3');
    int id = -1;
    EXPECT_EQ(api->reqOrderActionByOrderField(&o, id, false), 0);
    EXPECT_EQ(api->reqOrderActionByOrderField(&o, id, false), -997);   // the same id again
    EXPECT_EQ(api->reqOrderActionByOrderField(&o, id, true), 0);      // by reference: another key
}

// No connection is opened, since the status alone settles these refusals before anything is sent.
// Statuses '5' and '6' share one reason.
TEST_F(StockTDApiTest, OrdersThatCanNoLongerBeCancelledAreRefusedWithTheirReason)
{
    struct Case
    {
        char status;
        QString reason;
    };
    const Case cases[] = {
        {'4', QStringLiteral(", 错误原因：该笔委托已经成交无法重复撤单！")},
        {'5', QStringLiteral(", 错误原因：该笔委托已经撤单无法重复撤单！")},
        {'6', QStringLiteral(", 错误原因：该笔委托已经撤单无法重复撤单！")},
        {'7', QStringLiteral(", 错误原因：该笔委托为废单(交易所拒绝)无法撤单！")},
    };
    int id = -1;
    for (const Case &c : cases) {
        CMIRUMkplOrderField o = storedOrder(c.status);
        env.mark();
        EXPECT_EQ(api->reqOrderActionByOrderField(&o, id, true), -999) << c.status;
        EXPECT_EQ(env.newLogLines(),
                  QStringList{QStringLiteral("[现货撤单失败][S1] 600100_1_-,  委托价格:10.000,  委托数量:100, 方向:") +
                              Util::ParseDirection(ApiType_Stock, '0') + c.reason});
    }
    env.mark();
    // A missing stored order gives -997, whereas a missing cancel record gives -999; each writes
    // its own line.
    EXPECT_EQ(api->reqOrderActionByOrderField(nullptr, id, true), -997);
    EXPECT_EQ(api->reqOrderAction(nullptr, id), -999);
    EXPECT_EQ(env.newLogLines(), (QStringList{QStringLiteral("[现货撤单失败] 没有找到该笔委托"),
                                              QStringLiteral("[现货撤单失败] 撤单域为空")}));
    EXPECT_EQ(api->reqOrderActionByOrderSysID(QStringLiteral("NOPE"), id), -999);
}

TEST_F(StockTDApiTest, FundRequestsNeedAFundAccount)
{
    connectFront();
    int id = -1;
    const int before = store->GetCurReqID();
    env.mark();
    EXPECT_EQ(api->reqInquiryJZFund(id), -999);
    EXPECT_EQ(api->reqQryFundTransferDetail(id), -999);
    EXPECT_EQ(api->reqInquiryBankAccountFund(QStringLiteral("x")), -999);
    EXPECT_EQ(store->GetCurReqID(), before);
    EXPECT_EQ(api->reqTransferFund('1', 100.0, QString(), QString(), QString(), QString(), id), -999);
    // The mark was set before all four calls, so this also proves that the three inquiries were
    // refused silently and only the transfer explains itself.
    EXPECT_EQ(env.newLogLines(), QStringList{QStringLiteral("[现货资金转账请求发送失败]找不到有效的资金账号！")});
}
