// Contract of the stock trader library over the simulated broker.

#include "trader_stock_fixture.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cmath>
#include <set>
#include <thread>

using namespace tradertest;

namespace {

using namespace MIRUSTOCKAPI;

// Takes one session through its states: connected, refused twice, logged in, refused again. The
// local log, spi and api hide the fixture's members of the same names, so this log holds the
// events of this session alone.
TEST_F(StockTrader, ConnectsInBackgroundAndLogsInOnLibraryThread)
{
    Log log;
    Recorder spi(log);
    CMIRUMkplTraderApi* api = open(log, spi);
    ASSERT_TRUE(log.waitCount("OnFrontConnected", 1));
    // Each event keeps the id of the thread its callback ran on. It must differ from the test's
    // thread, which does nothing but wait on the log.
    EXPECT_NE(std::this_thread::get_id(), log.events("OnFrontConnected")[0].thread);
    EXPECT_STRNE("", CMIRUMkplTraderApi::GetApiVersion());

    // Wrong password, unknown user: refused with a Chinese text, no record.
    for (const char* pw : {"wrong", ""}) {
        // Both refusals happen on one session, so a failed login has to leave it connected and
        // free to try again; the accepted login below depends on that.
        const Ev e = login(api, log, "910001", pw);
        EXPECT_FALSE(e.hasRecord);
        EXPECT_NE(0, e.errorId);
        EXPECT_EQ(QStringLiteral("用户不存在或密码错误"), e.errorMsg);
    }
    const Ev ok = login(api, log, "910001", "pass01");
    ASSERT_TRUE(ok.hasRecord);
    EXPECT_EQ(0, ok.errorId);
    const auto& rsp = ok.as<CMIRUMkplRspUserLoginField>();
    EXPECT_STREQ("20270104", rsp.TradingDay);
    // FrontID, SessionID and an order's reference together name the order in a cancel request, so
    // the login has to hand out usable values.
    EXPECT_EQ(1, rsp.FrontID);
    EXPECT_GT(rsp.SessionID, 0);
    EXPECT_STREQ("20270104", api->GetTradingDay());

    // A second login of the same session is refused with 256.
    const Ev again = login(api, log, "910001", "pass01");
    // The credentials are the same as in the accepted login, so the refusal can come from nothing
    // but the state of the session.
    EXPECT_EQ(MIRUKPL::kErrStockAlreadyLoggedIn, again.errorId);
    EXPECT_FALSE(again.hasRecord);
}

// Each row spoils one part of a login that would otherwise work: the kind of account, the node or
// the user. The error code tells which check refused it.
TEST_F(StockTrader, LoginOfOtherKindOrNodeIsRefused)
{
    struct Case {
        const char* front;
        const char* user;
        const char* pw;
        int error;
    } cases[] = {
        {kStockFront, "920001", "pass02", kplsim::kErrWrongKind},   // credit user on the stock library
        {kStockFront2, "910001", "pass01", kplsim::kErrWrongNode},  // node 1002 is not the account's
        {kStockFront, "999999", "pass01", kplsim::kErrUnknownUser},
    };
    for (const Case& c : cases) {
        Log log;
        Recorder spi(log);
        CMIRUMkplTraderApi* api = open(log, spi, c.front);
        const Ev e = login(api, log, c.user, c.pw);
        EXPECT_EQ(c.error, e.errorId) << c.user << " at " << c.front;
        EXPECT_FALSE(e.hasRecord);
        // The sessions share the fixture's flow folder, whose lock goes with a released session,
        // so each one ends before the next opens. Releasing here also happens while the row's Log
        // and Recorder still exist.
        release(api);
    }
}

TEST_F(StockTrader, QueriesAnswerOneRecordPerCallbackWithLastOnFinal)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());

    CMIRUMkplQryShareholderAccountField q{};
    // The zeroed query sets no filter and brings three accounts, one per callback, with the last
    // flag on the third alone.
    ASSERT_EQ(0, api->ReqQryShareholderAccount(&q, 501));
    ASSERT_TRUE(log.waitAnswer(501));
    const auto sh = log.forRequest(501);
    ASSERT_EQ(3u, sh.size());
    EXPECT_FALSE(sh[0].last);
    EXPECT_FALSE(sh[1].last);
    EXPECT_TRUE(sh[2].last);
    for (const Ev& e : sh) {
        EXPECT_TRUE(e.hasRecord);
        EXPECT_NE(std::this_thread::get_id(), e.thread);
    }
    EXPECT_EQ('1', sh[0].as<CMIRUMkplShareholderAccountField>().ExchangeID);

    // No orders yet: one callback, no record, last flag.
    CMIRUMkplQryOrderField qo{};
    ASSERT_EQ(0, api->ReqQryOrder(&qo, 502));
    ASSERT_TRUE(log.waitAnswer(502));
    const auto empty = log.forRequest(502);
    // An empty result is answered too, without a record and without an error; otherwise a caller
    // couldn't tell "nothing there" from "not answered yet".
    ASSERT_EQ(1u, empty.size());
    EXPECT_FALSE(empty[0].hasRecord);
    EXPECT_TRUE(empty[0].last);
    EXPECT_EQ(0, empty[0].errorId);

    // Reference data comes from the data file.
    CMIRUMkplQryIPOInfoField qi{};
    ASSERT_EQ(0, api->ReqQryIPOInfo(&qi, 503));
    ASSERT_TRUE(log.waitAnswer(503));
    ASSERT_EQ(1u, log.forRequest(503).size());
    EXPECT_STREQ("732100", log.forRequest(503)[0].as<CMIRUMkplIPOInfoField>().SecurityID);
    // The primary-market tables test these status bits of a new issue.
    EXPECT_EQ(int(MIRUKPL::kSecStatusRegistered), log.forRequest(503)[0].as<CMIRUMkplIPOInfoField>().SecurityStatus);

    CMIRUMkplQryRationalInfoField qr{};
    // This query and the next are in flight together. Their ids 504 and 505 sort the answers, so
    // it doesn't matter which comes first.
    ASSERT_EQ(0, api->ReqQryRationalInfo(&qr, 504));
    CMIRUMkplQryBondPutbackInfoField qb{};
    ASSERT_EQ(0, api->ReqQryBondPutbackInfo(&qb, 505));
    ASSERT_TRUE(log.waitAnswer(504) && log.waitAnswer(505));
    ASSERT_EQ(1u, log.forRequest(504).size());
    const auto rational = log.forRequest(504)[0].as<CMIRUMkplRationalInfoField>();
    EXPECT_STREQ("600100", rational.UnderlyingSecurityID);
    // Names arrive as GBK bytes and have to be converted before they can be compared with a
    // QString.
    EXPECT_EQ(QStringLiteral("测试银行"), kplsim::fromGbk(rational.UnderlyingSecurityName));
    ASSERT_EQ(1u, log.forRequest(505).size());
    const auto putback = log.forRequest(505)[0].as<CMIRUMkplBondPutbackInfoField>();
    EXPECT_STREQ("20260101", putback.CancelBeginDate);
    EXPECT_STREQ("20260110", putback.CancelEndDate);
}

// Covers two contracts: how the security query ends, which differs from the other queries, and
// where the fields of its record lie in memory.
TEST_F(StockTrader, SecurityQueryEndsWithClosingCallbackAndKeepsLayout)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    CMIRUMkplQrySecurityField q{};
    // Filters by exchange; the loop below checks that each record that comes back belongs to it.
    q.ExchangeID = '1';
    ASSERT_EQ(0, api->ReqQrySecurity(&q, 600));
    ASSERT_TRUE(log.waitAnswer(600));
    const auto ev = log.forRequest(600);
    ASSERT_EQ(7u, ev.size());   // six Shanghai securities, then the closing callback
    // Written as i + 1 < size so that an empty list would not wrap the unsigned size. The last
    // event is left out, as it is the closing callback.
    for (size_t i = 0; i + 1 < ev.size(); ++i) {
        EXPECT_TRUE(ev[i].hasRecord);
        EXPECT_FALSE(ev[i].last);
        EXPECT_EQ('1', ev[i].as<CMIRUMkplSecurityField>().ExchangeID);
    }
    EXPECT_FALSE(ev.back().hasRecord);
    EXPECT_TRUE(ev.back().last);

    const auto it = std::find_if(ev.begin(), ev.end(), [](const Ev& e) {
        // The closing callback has no record, so hasRecord is tested before as<> reads one.
        return e.hasRecord && std::string(e.as<CMIRUMkplSecurityField>().SecurityID) == "688100";
    });
    ASSERT_NE(ev.end(), it);
    const auto& star = it->as<CMIRUMkplSecurityField>();
    EXPECT_EQ('i', star.ProductID);
    EXPECT_EQ(200, star.BuyVolumeUnit);
    EXPECT_DOUBLE_EQ(0.01, star.PriceTick);
    EXPECT_EQ(uint64_t(0x2000000), star.SecurityStatus);
    EXPECT_EQ(QStringLiteral("测试科创"), kplsim::fromGbk(star.SecurityName));
    // The raw bytes sit where the cache files read them.
    const char* raw = reinterpret_cast<const char*>(&star);
    double tick = 0;
    // memcpy reads the value at a byte offset without alignment or aliasing trouble. The result
    // must equal PriceTick above, which ties the named field to its offset.
    std::memcpy(&tick, raw + 320, sizeof tick);
    EXPECT_DOUBLE_EQ(0.01, tick);
    // The previous close follows the limit prices' 16 bytes and the 8-byte field at 392.
    double preClose = 0;
    std::memcpy(&preClose, raw + 400, sizeof preClose);
    EXPECT_GT(preClose, 0.0);
    // Comparing the named field with the raw bytes catches a field that is added, removed or
    // moved: the code would still compile, but readers that go by offset would get other data.
    EXPECT_DOUBLE_EQ(star.PreClosePrice, preClose);
    int limited = 0;
    std::memcpy(&limited, raw + 392, sizeof limited);
    EXPECT_NE(0, limited);   // a STAR share trades within daily limits
    EXPECT_EQ('i', raw[235]);
    // Volume fields by offset as the cache files label them: (offset, the record's value).
    struct Volume {
        int offset;
        int expected;
    } volumes[] = {
        {240, star.BuyVolumeUnit},            // trading unit
        {244, star.MaxLimitOrderBuyVolume},   // first kind: maximum, then minimum
        {248, 200},
        {272, star.MinLimitOrderSellVolume},  // second kind: minimum
        {292, star.MaxLimitOrderBuyVolume},   // third kind: maximum, then minimum
        {296, 200},
    };
    // Each volume is read back as an int from its offset. Two rows expect the literal 200, the
    // others the value of a named field; a failure prints the offset.
    for (const Volume& v : volumes) {
        int got = 0;
        std::memcpy(&got, raw + v.offset, sizeof got);
        EXPECT_EQ(v.expected, got) << v.offset;
    }
}

// Shows which way this failure travels: on a connected session the call itself returns 0 and the
// error comes in the answer. Without a connection the call's return value reports it and no answer
// follows.
TEST_F(StockTrader, RequestBeforeLoginIsAnsweredNotLoggedIn)
{
    Log log;
    Recorder spi(log);
    CMIRUMkplTraderApi* api = open(log, spi);
    ASSERT_TRUE(log.waitCount("OnFrontConnected", 1));
    CMIRUMkplQryPositionField q{};
    ASSERT_EQ(0, api->ReqQryPosition(&q, 7));
    ASSERT_TRUE(log.waitAnswer(7));
    const auto ev = log.forRequest(7);
    // A query refused for lack of a login gets one answer, which carries the error in place of a
    // record.
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ(MIRUKPL::kErrNotLoggedIn, ev[0].errorId);
    EXPECT_EQ(QStringLiteral("用户尚未登录"), ev[0].errorMsg);
    EXPECT_FALSE(ev[0].hasRecord);
}

// Sends one bad order per row and checks that it is refused both ways, by the insert answer and by
// the error return, and that money and holdings stay as they were.
TEST_F(StockTrader, OrderChecksRefuseWithChineseTextAndChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    const auto before = account(api, log);
    const auto posBefore = position(api, log, "600100");

    // Each row aims at one rule. Buying 20000 at 10.00 needs 200000, twice what the account has;
    // selling 1100 exceeds the 1000 held; 11.01 and 8.99 miss the price band on either side.
    // Volume 0 is a multiple of the trading unit, so the range check has to catch it.
    struct Case {
        const char* sec;
        char ex;
        const char* shareholder;
        char dir;
        double price;
        int volume;
        int error;
        QString text;
    } cases[] = {
        {"600777", '1', "A91000100", '0', 10.0, 100, kplsim::kErrUnknownSecurity, QStringLiteral("证券代码不存在")},
        {"600100", '1', "A00000000", '0', 10.0, 100, kplsim::kErrShareholder, QStringLiteral("股东账号不存在或不属于该交易所")},
        {"600100", '1', "0191000100", '0', 10.0, 100, kplsim::kErrShareholder, QStringLiteral("股东账号不存在或不属于该交易所")},
        {"600999", '1', "A91000100", '0', 8.0, 100, kplsim::kErrNotTradable, QStringLiteral("该证券停牌，禁止交易")},
        {"600100", '1', "A91000100", '0', 11.01, 100, kplsim::kErrPriceLimit, QStringLiteral("委托价格超出涨跌停价格范围")},
        {"600100", '1', "A91000100", '0', 8.99, 100, kplsim::kErrPriceLimit, QStringLiteral("委托价格超出涨跌停价格范围")},
        {"600100", '1', "A91000100", '0', 10.005, 100, kplsim::kErrPriceTick, QStringLiteral("委托价格不是最小价格变动单位的整数倍")},
        {"600100", '1', "A91000100", '0', 10.0, 150, kplsim::kErrVolumeUnit, QStringLiteral("委托数量不是交易单位的整数倍")},
        {"600100", '1', "A91000100", '0', 10.0, 0, kplsim::kErrVolumeRange, QStringLiteral("委托数量超出允许范围")},
        {"600100", '1', "A91000100", '0', 10.0, 20000, kplsim::kErrFunds, QStringLiteral("可用资金不足")},
        {"600100", '1', "A91000100", '1', 10.0, 1100, kplsim::kErrPosition, QStringLiteral("可用持仓不足")},
        {"600100", '1', "A91000100", '1', 10.0, 150, kplsim::kErrVolumeUnit, QStringLiteral("卖出数量不是交易单位的整数倍（零股须一次卖出）")},
        {"600100", '1', "A91000100", 'i', 10.0, 100, kplsim::kErrDirection, QStringLiteral("不支持的买卖方向")},
    };
    for (const Case& c : cases) {
        const int id = order(api, c.sec, c.ex, c.shareholder, c.dir, c.price, c.volume);
        // c refers to an element of cases, so &c - cases is its index; with a copy the subtraction
        // would mean nothing. The log keeps the error returns of earlier rows, so row i waits for
        // i + 1 of them.
        ASSERT_TRUE(log.waitCount("OnErrRtnOrderInsert", size_t(&c - cases) + 1)) << c.sec;
        const auto ev = log.forRequest(id);
        // The error return has arrived by now and carries the same request id, yet forRequest
        // yields the insert answer alone; the error return is looked up by name below.
        ASSERT_EQ(1u, ev.size());
        EXPECT_EQ("OnRspOrderInsert", ev[0].name);
        EXPECT_EQ(c.error, ev[0].errorId) << c.sec << " " << c.price << " " << c.volume;
        EXPECT_EQ(c.text, ev[0].errorMsg);
        EXPECT_STREQ(c.sec, ev[0].as<CMIRUMkplInputOrderField>().SecurityID);   // echoed
        const auto err = log.events("OnErrRtnOrderInsert").back();
        EXPECT_EQ(id, err.requestId);
        EXPECT_EQ(c.error, err.errorId);
    }
    // A refused order produces no order return, not even one with a refused status.
    EXPECT_EQ(0u, log.count("OnRtnOrder"));
    const auto after = account(api, log);
    EXPECT_DOUBLE_EQ(before.UsefulMoney, after.UsefulMoney);
    EXPECT_DOUBLE_EQ(0.0, after.FrozenCash);
    // An order that froze money or shares before a later check refused it would show up in these
    // comparisons.
    EXPECT_EQ(posBefore.AvailablePosition, position(api, log, "600100").AvailablePosition);
}

// Records that can't be read as sent are refused by the return value of the call. With no answer
// to wait for, the test relies on the request log to see the refusals.
TEST_F(StockTrader, MalformedRecordsAreRefusedWithoutAnswer)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    const auto before = account(api, log);

    CMIRUMkplInputOrderField o{};
    o.ExchangeID = '1';
    std::memset(o.SecurityID, '6', sizeof o.SecurityID);   // no terminating NUL
    fill(o.ShareholderID, "A91000100");
    o.Direction = '0';
    o.LimitPrice = 10.0;
    o.VolumeTotalOriginal = 100;
    o.OrderPriceType = '2';
    EXPECT_EQ(kplsim::kRetBadRecord, api->ReqOrderInsert(&o, 900));
    EXPECT_EQ(kplsim::kRetBadRecord, api->ReqOrderInsert(nullptr, 901));
    // Ends the text after six characters, so that the code is well formed and the NaN price is the
    // one thing left to refuse.
    o.SecurityID[6] = 0;
    o.LimitPrice = std::nan("");
    EXPECT_EQ(kplsim::kRetBadRecord, api->ReqOrderInsert(&o, 902));

    CMIRUMkplReqUserLoginField login{};
    std::memset(login.Password, 'x', sizeof login.Password);
    fill(login.LogInAccount, "910001");
    // The session is already logged in, but the result is the bad-record code and not the one for
    // a second login, so the record is checked before the session's state.
    EXPECT_EQ(kplsim::kRetBadRecord, api->ReqUserLogin(&login, 903));

    CMIRUMkplQryOrderField qo{};
    std::memset(qo.OrderSysID, '1', sizeof qo.OrderSysID);
    EXPECT_EQ(kplsim::kRetBadRecord, api->ReqQryOrder(&qo, 904));

    // The refusal and its reason are in the request log; nothing answered.
    const auto reqs = kplsim::Control::requestLog();
    int refused = 0;
    // The five refusals share one text, the null pointer and the NaN price included.
    for (const auto& r : reqs)
        if (r.result == kplsim::kRetBadRecord) {
            ++refused;
            EXPECT_EQ(QStringLiteral("请求记录的文本字段未以NUL结尾或超长，已拒绝").toStdString(), r.errorText);
        }
    EXPECT_EQ(5, refused);
    // This query makes a full round trip to the broker, which gives a wrongly sent answer to 900
    // to 904 time to arrive before the log is checked for them.
    const auto after = account(api, log);
    for (int id = 900; id <= 904; ++id)
        EXPECT_TRUE(log.forRequest(id).empty()) << id;
    EXPECT_DOUBLE_EQ(before.UsefulMoney, after.UsefulMoney);
}

// Follows one buy order from resting through a partial fill to a complete one, and compares money,
// frozen cash and position at each stage with sums worked out by hand.
TEST_F(StockTrader, OrderTradesWhenQuoteCrossesAndMovesFundsAndPosition)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    const auto before = account(api, log);

    // Below the ask: the order rests and freezes money.
    const int id = order(api, "600100", '1', "A91000100", '0', 9.90, 500, 41);
    // Order returns are counted over the whole test: the first reports the resting order, the
    // second the partial fill, the third the complete one.
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 1));
    const auto rsp = log.forRequest(id);
    ASSERT_EQ(1u, rsp.size());
    EXPECT_EQ(0, rsp[0].errorId);
    const std::string sys = rsp[0].as<CMIRUMkplInputOrderField>().OrderSysID;
    EXPECT_FALSE(sys.empty());
    const auto live = log.events("OnRtnOrder")[0].as<CMIRUMkplOrderField>();
    EXPECT_EQ('2', live.OrderStatus);
    EXPECT_EQ(41, live.OrderRef);
    EXPECT_EQ(sys, std::string(live.OrderSysID));
    EXPECT_STREQ("17", live.SInfo);
    EXPECT_EQ(id, live.RequestID);
    const double amount = 9.90 * 500;
    const double fee = 5.0;   // the minimum commission
    const auto frozen = account(api, log);
    // Usable money falls by 9.90 x 500 = 4950 plus the 5.00 fee, 4955 in all, while FrozenCash
    // shows the 4950 without the fee.
    EXPECT_NEAR(before.UsefulMoney - amount - fee, frozen.UsefulMoney, 1e-6);
    EXPECT_NEAR(amount, frozen.FrozenCash, 1e-6);

    // The quote comes down with 300 shares on offer: a partial fill at the quote.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.85, 300, 1000));
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 2));
    // The trade is counted without a wait of its own, so its return has to be delivered before the
    // order return that reports the partial fill.
    ASSERT_EQ(1u, log.count("OnRtnTrade"));
    const auto t1 = log.events("OnRtnTrade")[0].as<CMIRUMkplTradeField>();
    EXPECT_DOUBLE_EQ(9.85, t1.Price);
    EXPECT_EQ(300, t1.Volume);
    EXPECT_EQ(sys, std::string(t1.OrderSysID));
    EXPECT_EQ(41, t1.OrderRef);
    EXPECT_EQ('3', log.events("OnRtnOrder")[1].as<CMIRUMkplOrderField>().OrderStatus);

    // Enough volume: the rest fills.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.88, 10000, 10000));
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 3));
    const auto done = log.events("OnRtnOrder")[2].as<CMIRUMkplOrderField>();
    EXPECT_EQ('4', done.OrderStatus);
    EXPECT_EQ(500, done.VolumeTraded);

    const auto after = account(api, log);
    // 300 at 9.85 cost 2955 and 200 at 9.88 cost 1976. Each of the two trades pays the minimum
    // commission, so the total is 4941, and 14 of the 4955 held back is free again.
    const double paid = 9.85 * 300 + 9.88 * 200 + 2 * fee;
    EXPECT_NEAR(before.UsefulMoney - paid, after.UsefulMoney, 1e-6);
    EXPECT_NEAR(0.0, after.FrozenCash, 1e-6);
    const auto pos = position(api, log, "600100");
    EXPECT_EQ(500, pos.TodayBSPos);
    EXPECT_EQ(1000, pos.AvailablePosition);   // bought today cannot be sold today
    // The 1000 shares from the data file plus the 500 bought; the new ones count here but not as
    // available.
    EXPECT_EQ(1500, pos.CurrentPosition);

    // The day's orders and trades come back through the queries.
    EXPECT_EQ(1u, (query<CMIRUMkplQryOrderField, CMIRUMkplOrderField>(log, &CMIRUMkplTraderApi::ReqQryOrder, api, "OnRspQryOrder").size()));
    // The accounts fill the order query's integer field with its "no bound" value.
    CMIRUMkplQryOrderField unbounded{};
    unbounded.QryCount = MIRUKPL::kIntUnset;
    ASSERT_EQ(0, api->ReqQryOrder(&unbounded, 950));
    ASSERT_TRUE(log.waitAnswer(950));
    // The same single order as before has to come back, so the filler value is not taken as a
    // count to apply.
    ASSERT_EQ(1u, log.forRequest(950).size());
    EXPECT_TRUE(log.forRequest(950)[0].hasRecord);
    // One order, two trades: each partial fill keeps a record of its own.
    EXPECT_EQ(2u, (query<CMIRUMkplQryTradeField, CMIRUMkplTradeField>(log, &CMIRUMkplTraderApi::ReqQryTrade, api, "OnRspQryTrade").size()));

    // A sale dilutes the position cost; the open cost keeps what was paid.
    order(api, "600100", '1', "A91000100", '1', 9.80, 400, 42);
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 3));
    const auto sold = position(api, log, "600100");
    // 1500 held less the 400 sold, which come out of the 1000 that may be sold today.
    EXPECT_EQ(1100, sold.CurrentPosition);
    // The margin of 1.0 demands a real drop in cost, so that a rounding difference can't pass for
    // one.
    EXPECT_LT(sold.TotalPosCost, pos.TotalPosCost - 1.0);
    EXPECT_DOUBLE_EQ(pos.OpenPosCost, sold.OpenPosCost);
}

// Checks orders that may not rest: whatever doesn't trade at once is cancelled, so each row ends
// in a final status.
TEST_F(StockTrader, MarketAndAllOrNothingOrdersEndAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00, 300, 300));

    struct Case {
        char priceType, timeCondition, volumeCondition;
        double price;
        int volume;
        int traded;       // what trades at once
        char status;      // the last order return
    } cases[] = {
        {'1', '1', '1', 0.0, 500, 300, '5'},    // immediate-or-cancel at market: 300 trade, rest cancelled
        {'1', '1', '3', 0.0, 500, 0, '6'},      // fill-or-kill with 300 on offer: nothing trades
        {'2', '1', '3', 5.00, 300, 300, '4'},   // limit fill-or-kill that can fill
    };
    size_t returns = 0, trades = 0;
    for (const Case& c : cases) {
        // Set again for each row, because the first one uses up the 300 on offer and the later
        // rows count on finding them.
        ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00, 300, 300));
        CMIRUMkplInputOrderField o{};
        o.ExchangeID = '1';
        fill(o.ShareholderID, "A91000100");
        fill(o.SecurityID, "600200");
        o.Direction = '0';
        o.LimitPrice = c.price;
        o.VolumeTotalOriginal = c.volume;
        o.OrderPriceType = c.priceType;
        o.TimeCondition = c.timeCondition;
        o.VolumeCondition = c.volumeCondition;
        o.OrderRef = ++m_ref;
        ASSERT_EQ(0, api->ReqOrderInsert(&o, ++m_req));
        // An order that trades gives one return on acceptance and one for the fill, plus a third
        // if a remainder is cancelled; a killed order gives acceptance and cancellation. The rows
        // add 3, 2 and 2, so the log must reach 3, 5 and 7.
        returns += c.traded ? 2 + (c.traded < c.volume ? 1 : 0) : 2;
        trades += c.traded ? 1 : 0;
        ASSERT_TRUE(log.waitCount("OnRtnOrder", returns)) << c.priceType << c.volumeCondition;
        ASSERT_EQ(trades, log.count("OnRtnTrade"));
        const auto last = log.events("OnRtnOrder").back().as<CMIRUMkplOrderField>();
        EXPECT_EQ(c.status, last.OrderStatus);
        EXPECT_EQ(c.traded, last.VolumeTraded);
        // Nothing may stay open: 300 + 200 and 0 + 500 make the 500 ordered, 300 + 0 the 300.
        EXPECT_EQ(c.volume, last.VolumeTraded + last.VolumeCanceled);
    }
    EXPECT_NEAR(0.0, account(api, log).FrozenCash, 1e-6);
}

// A subscription is accepted like an order but moves no money, and a cancel of it is refused
// without touching the order or its numbers.
TEST_F(StockTrader, SubscriptionRestsAcceptedAndTheExchangeTakesNoCancelOfIt)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    const double money = account(api, log).UsefulMoney;

    const int bad = order(api, "732999", '1', "A91000100", '4', 12.5, 1000);
    ASSERT_TRUE(lantest::waitFor([&] { return !log.forRequest(bad).empty(); }));
    EXPECT_EQ(kplsim::kErrUnknownSecurity, log.forRequest(bad)[0].errorId);

    const int ok = order(api, "732100", '1', "A91000100", '4', 12.5, 1000, 61);
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 1));
    EXPECT_EQ(0, log.forRequest(ok)[0].errorId);
    EXPECT_EQ('2', log.events("OnRtnOrder")[0].as<CMIRUMkplOrderField>().OrderStatus);
    // 1000 shares at 12.5 would be 12500, but subscribing freezes none of it.
    EXPECT_DOUBLE_EQ(money, account(api, log).UsefulMoney);

    CMIRUMkplInputOrderActionField a{};
    a.ExchangeID = '1';
    // Names the order by the system id from its insert answer; the cancel test further down uses
    // front, session and reference instead.
    fill(a.OrderSysID, log.forRequest(ok)[0].as<CMIRUMkplInputOrderField>().OrderSysID);
    const int cancel = ++m_req;
    ASSERT_EQ(0, api->ReqOrderAction(&a, cancel));
    ASSERT_TRUE(log.waitCount("OnErrRtnOrderAction", 1));
    ASSERT_FALSE(log.forRequest(cancel).empty());
    EXPECT_EQ(kplsim::kErrNotCancellable, log.forRequest(cancel)[0].errorId);
    EXPECT_EQ(QStringLiteral("撤单失败：新股申购委托不能撤单"), log.forRequest(cancel)[0].errorMsg);
    EXPECT_EQ(1u, log.events("OnRtnOrder").size()) << "no cancelled return";
    int resting = 0;
    // Reads the broker's own list, as the client's log would not show a change whose return is
    // still on its way.
    for (const auto& o : kplsim::TraderEngine::instance().orders("910001"))
        if (std::strcmp(o.OrderSysID, a.OrderSysID) == 0) {
            EXPECT_EQ('2', o.OrderStatus);
            EXPECT_EQ(0, o.VolumeCanceled);
            ++resting;
        }
    // Proves that the loop found the order; with no match its checks would have been skipped
    // without a failure.
    EXPECT_EQ(1, resting);
    EXPECT_EQ(1u, kplsim::TraderEngine::instance().ipoNumbers("910001").size()) << "its numbers stay";
    EXPECT_DOUBLE_EQ(money, account(api, log).UsefulMoney);
}

// Several threads send through one api at the same time. Each order must get an answer, a return
// and a system id of its own, and the account must hold the exact sum of all freezes.
TEST_F(StockTrader, OrdersFromSeveralThreadsAreAllAnsweredOnce)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    const double start = account(api, log).UsefulMoney;
    constexpr int kThreads = 4, kEach = 50;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        // The pointer is copied by an init capture because api is a member and can't be captured
        // by name. t is copied too, as the loop changes it while the thread runs.
        senders.emplace_back([trader = api, t] {
            for (int i = 0; i < kEach; ++i) {
                CMIRUMkplInputOrderField o{};
                o.ExchangeID = '1';
                fill(o.ShareholderID, "A91000100");
                fill(o.SecurityID, "600200");
                o.Direction = '0';
                o.LimitPrice = 4.90;   // below the ask: every order rests
                o.VolumeTotalOriginal = 100;
                o.OrderPriceType = '2';
                o.TimeCondition = '3';
                o.VolumeCondition = '1';
                // References run from 1000 to 1049 in the first thread and from 4000 to 4049 in
                // the last, so no two orders share one; the request ids are spaced the same way.
                o.OrderRef = 1000 * (t + 1) + i;
                EXPECT_EQ(0, trader->ReqOrderInsert(&o, 10000 + 1000 * t + i));
            }
        });
    }
    // Joined before the log is read, so that all 200 requests have been sent and no thread
    // outlives the test body.
    for (std::thread& t : senders)
        t.join();
    ASSERT_TRUE(log.waitCount("OnRtnOrder", kThreads * kEach));
    // Sets drop duplicates, so a size of 200 proves that no system id or reference came twice.
    std::set<std::string> sysIds;
    std::set<int> refs;
    for (const Ev& e : log.events("OnRtnOrder")) {
        sysIds.insert(e.as<CMIRUMkplOrderField>().OrderSysID);
        refs.insert(e.as<CMIRUMkplOrderField>().OrderRef);
    }
    EXPECT_EQ(size_t(kThreads * kEach), sysIds.size());
    EXPECT_EQ(size_t(kThreads * kEach), refs.size());
    // Counted without a wait, so each insert answer has to reach the log before the return of its
    // order.
    EXPECT_EQ(size_t(kThreads * kEach), log.count("OnRspOrderInsert"));
    const auto acc = account(api, log);
    // Each order takes 490 plus the 5.00 minimum commission. 200 x 495 = 99000 still fits into the
    // account; more orders, or a higher price, would run into the funds check.
    EXPECT_NEAR(start - kThreads * kEach * (490.0 + 5.0), acc.UsefulMoney, 1e-3);
    EXPECT_NEAR(kThreads * kEach * 490.0, acc.FrozenCash, 1e-3);
}

// A sale holds back shares instead of money. Cancelling has to return them in full, and cancelling
// once more must change nothing.
TEST_F(StockTrader, SellFreezesPositionAndCancelReleasesIt)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    const auto before = account(api, log);

    order(api, "600100", '1', "A91000100", '1', 10.50, 400, 51);
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 1));
    // 1000 held less the 400 in the resting sale.
    EXPECT_EQ(600, position(api, log, "600100").AvailablePosition);

    // Cancel by order reference: the order ends cancelled and frees the shares.
    CMIRUMkplInputOrderActionField a{};
    a.ExchangeID = '1';
    a.FrontID = 1;
    // A reference is unique within its session only, so the cancel gives front, session and
    // reference together. The session id comes from the latest login answer.
    a.SessionID = log.events("OnRspUserLogin").back().as<CMIRUMkplRspUserLoginField>().SessionID;
    a.OrderRef = 51;
    a.ActionFlag = '0';
    ASSERT_EQ(0, api->ReqOrderAction(&a, 70));
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 2));
    const auto cancelled = log.events("OnRtnOrder")[1].as<CMIRUMkplOrderField>();
    EXPECT_EQ('6', cancelled.OrderStatus);
    EXPECT_EQ(400, cancelled.VolumeCanceled);
    EXPECT_EQ(1000, position(api, log, "600100").AvailablePosition);
    EXPECT_DOUBLE_EQ(before.UsefulMoney, account(api, log).UsefulMoney);

    // A second cancel of the finished order, and one of an unknown order,
    // are refused with an answer and an error return.
    struct Case {
        int orderRef;
        const char* sys;
        int error;
    } cases[] = {{51, "", kplsim::kErrOrderFinished}, {0, "0000099999", kplsim::kErrOrderNotFound}};
    int n = 0;
    for (const Case& c : cases) {
        // A copy of the first cancel, so front, session and action stay the same. The second row
        // sets the reference to 0 and names the order by a system id that doesn't exist.
        CMIRUMkplInputOrderActionField b = a;
        b.OrderRef = c.orderRef;
        fill(b.OrderSysID, c.sys);
        // n is raised here and then used as the number of error returns to wait for: id 71 waits
        // for one, id 72 for two.
        const int id = 71 + n++;
        ASSERT_EQ(0, api->ReqOrderAction(&b, id));
        ASSERT_TRUE(log.waitCount("OnErrRtnOrderAction", size_t(n)));
        const auto rsp = log.forRequest(id);
        ASSERT_EQ(1u, rsp.size());
        EXPECT_EQ("OnRspOrderAction", rsp[0].name);
        EXPECT_EQ(c.error, rsp[0].errorId);
        EXPECT_TRUE(rsp[0].errorMsg.startsWith(QStringLiteral("撤单失败")));
        EXPECT_EQ('3', log.events("OnErrRtnOrderAction").back().as<CMIRUMkplOrderActionField>().OrderActionStatus);
    }
    // Still the returns for acceptance and cancellation; the refused cancels added none.
    EXPECT_EQ(2u, log.count("OnRtnOrder"));
}

// Direction '6' takes money out of the account and '7' brings it in. The refused rows cover a bad
// account password, too large an amount and a negative one, and must leave the balance alone.
TEST_F(StockTrader, TransferChecksPasswordAndFunds)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    const double start = account(api, log).UsefulMoney;
    struct Case {
        char dir;
        double amount;
        const char* pw;
        int error;
        double change;
    } cases[] = {
        {'6', 1000.0, "bad", kplsim::kErrBadPassword, 0},
        {'6', 1e9, "pass01", kplsim::kErrFunds, 0},
        {'6', -5.0, "pass01", kplsim::kErrTransfer, 0},
        {'6', 1000.0, "pass01", 0, -1000.0},
        {'7', 250.5, "pass01", 0, 250.5},
    };
    // Carried from row to row, so a transfer booked wrongly in one row also fails the rows after
    // it. At the end it stands at start - 1000 + 250.5.
    double expected = start;
    int id = 80;
    for (const Case& c : cases) {
        CMIRUMkplInputTransferFundField t{};
        t.TransferDirection = c.dir;
        t.Amount = c.amount;
        fill(t.AccountPassword, c.pw);
        fill(t.BankPassword, "bankpw");
        ASSERT_EQ(0, api->ReqTransferFund(&t, ++id));
        // The lambda reads id by reference, which holds because the wait ends before the next row
        // raises it.
        ASSERT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
        const Ev rsp = log.forRequest(id)[0];
        EXPECT_EQ(c.error, rsp.errorId) << c.dir << " " << c.amount;
        EXPECT_STREQ("", rsp.as<CMIRUMkplInputTransferFundField>().AccountPassword);   // never echoed
        expected += c.change;
        EXPECT_NEAR(expected, account(api, log).UsefulMoney, 1e-6);
    }
    // Each accepted transfer: its new serial while processed, then its status.
    EXPECT_EQ(4u, log.count("OnRtnTransferFund"));

    // The day's transfers carry their serial numbers; bank transfers also the bank's.
    CMIRUMkplQryFundTransferDetailField qd{};
    ASSERT_EQ(0, api->ReqQryFundTransferDetail(&qd, 99));
    ASSERT_TRUE(log.waitAnswer(99));
    // The two accepted transfers; the three refused ones leave no entry.
    ASSERT_EQ(2u, log.forRequest(99).size());
    for (const Ev& e : log.forRequest(99)) {
        const auto& d = e.as<CMIRUMkplFundTransferDetailField>();
        EXPECT_GT(d.FundSerial, 0);
        EXPECT_EQ(d.FundSerial, d.ApplySerial);
        EXPECT_GT(std::strlen(d.ExternalSerial), 0u) << d.TransferDirection;
    }
}

// Follows money between three balances: the fast counter that trades, the bank and the normal
// counter. A fourth route leads to another node. All three balances are checked after each row.
TEST_F(StockTrader, TransfersMoveMoneyBetweenBankCountersAndNodes)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    int id = 200;
    // Waits for the request sent last, because it reads the shared id when called. A helper that
    // sends another request moves id on, so an answer has to be fetched before that.
    const auto answer = [&](const char* name) {
        EXPECT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); })) << name;
        const auto evs = log.forRequest(id);
        return evs.empty() ? Ev{} : evs[0];
    };
    const auto bank = [&](const char* pw) {
        CMIRUMkplInquiryBankAccountFundField q{};
        fill(q.BankPassword, pw);
        EXPECT_EQ(0, api->ReqInquiryBankAccountFund(&q, ++id));
        return answer("bank");
    };
    const auto normal = [&]() {
        CMIRUMkplInquiryJZFundField q{};
        EXPECT_EQ(0, api->ReqInquiryJZFund(&q, ++id));
        return answer("normal").as<CMIRUMkplRspInquiryJZFundField>().UsefulMoney;
    };
    // The bank checks its own password; the fixture's bank holds 50000.
    EXPECT_EQ(kplsim::kErrBadPassword, bank("pass01").errorId);
    // An empty password is refused as well and must not reveal a balance record.
    EXPECT_FALSE(bank("").hasRecord);
    const Ev ok = bank("bankpw");
    ASSERT_TRUE(ok.hasRecord);
    EXPECT_DOUBLE_EQ(50000.0, ok.as<CMIRUMkplRspInquiryBankAccountFundField>().Balance);
    EXPECT_STREQ("6222020200001234", ok.as<CMIRUMkplRspInquiryBankAccountFundField>().BankAccountID);
    EXPECT_DOUBLE_EQ(20000.0, normal());

    struct Case {
        char dir;
        double amount;
        const char* bankPassword;
        int node;
        int error;
        // fast is the change this row makes, while bankLeft and normalLeft are the balances after
        // it. The bank goes 50000, 49000, 49400 and the normal counter 20000, 15000, 17000; a
        // refused row repeats the values before it.
        double fast, bankLeft, normalLeft;
    } cases[] = {
        {'7', 1000.0, "pass01", 0, kplsim::kErrBadPassword, 0, 50000, 20000},
        {'7', 60000.0, "bankpw", 0, kplsim::kErrFunds, 0, 50000, 20000},
        {'7', 1000.0, "bankpw", 0, 0, 1000, 49000, 20000},
        {'6', 400.0, "", 0, 0, -400, 49400, 20000},
        {'2', 30000.0, "", 0, kplsim::kErrFunds, 0, 49400, 20000},
        {'2', 5000.0, "", 0, 0, 5000, 49400, 15000},
        {'3', 2000.0, "", 0, 0, -2000, 49400, 17000},
        {'c', 10.0, "", 0, kplsim::kErrTransfer, 0, 49400, 17000},
        {'d', 10.0, "", 1002, 0, -10, 49400, 17000},
    };
    double fast = account(api, log).UsefulMoney;
    // The baseline for the returns; each accepted row adds two, so evs[returns] is the first
    // return of the current row.
    size_t returns = log.count("OnRtnTransferFund");
    for (const Case& c : cases) {
        CMIRUMkplInputTransferFundField t{};
        t.TransferDirection = c.dir;
        t.Amount = c.amount;
        fill(t.AccountPassword, "pass01");
        fill(t.BankPassword, c.bankPassword);
        t.ExternalNodeID = c.node;
        ASSERT_EQ(0, api->ReqTransferFund(&t, ++id));
        const Ev rsp = answer("transfer");
        EXPECT_EQ(c.error, rsp.errorId) << c.dir << " " << c.amount;
        EXPECT_STREQ("", rsp.as<CMIRUMkplInputTransferFundField>().BankPassword);
        fast += c.fast;
        EXPECT_NEAR(fast, account(api, log).UsefulMoney, 1e-6) << c.dir;
        // normal() sends a request under the next id, so it may run only after the transfer's own
        // answer has been taken.
        EXPECT_NEAR(c.normalLeft, normal(), 1e-6) << c.dir;
        MIRUKPL::RspInquiryBankAccountFundBody b{};
        // Read from the engine and not through the api, so this check uses no request id and adds
        // nothing to the log.
        ASSERT_EQ(0, kplsim::TraderEngine::instance().bankBalance("910001", "bankpw", &b).errorId);
        EXPECT_NEAR(c.bankLeft, b.Balance, 1e-6) << c.dir;
        if (c.error == 0) {
            // A new serial while processed, then its final status.
            ASSERT_TRUE(log.waitCount("OnRtnTransferFund", returns + 2));
            const auto evs = log.events("OnRtnTransferFund");
            const auto& first = evs[returns].as<CMIRUMkplTransferFundField>();
            const auto& second = evs[returns + 1].as<CMIRUMkplTransferFundField>();
            EXPECT_EQ('0', first.TransferStatus);
            EXPECT_EQ('1', second.TransferStatus);
            // Both returns carry one serial, so a client updates the transfer it already knows
            // instead of adding a second.
            EXPECT_EQ(first.FundSerial, second.FundSerial);
            EXPECT_EQ(c.dir == 'd' ? 1002 : 0, second.ExternalNodeID);
            returns += 2;
        }
    }
    // Five rows are accepted, which makes ten returns; a refused transfer must not have added one.
    EXPECT_EQ(returns, log.count("OnRtnTransferFund"));
}

// Walks through the loss of a connection: the pending answer is dropped, new requests fail at the
// call, and after the reconnect a fresh login is needed.
TEST_F(StockTrader, DropAndRestoreFrontDisconnectsAndReconnects)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());

    // An answer still on its way is lost with the connection.
    CMIRUMkplQryTradingAccountField q{};
    kplsim::Control::delayNextRequest(300);
    ASSERT_EQ(0, api->ReqQryTradingAccount(&q, 90));
    ASSERT_TRUE(kplsim::Control::dropFront(kStockFront));
    ASSERT_TRUE(log.waitCount("OnFrontDisconnected", 1));
    // A disconnect answers no request; its event carries the reason in the field that holds the
    // request id elsewhere.
    EXPECT_EQ(kplsim::kReasonFrontDropped, log.events("OnFrontDisconnected")[0].requestId);
    EXPECT_EQ(kplsim::kRetNotConnected, api->ReqQryTradingAccount(&q, 91));
    // Sleeps past the 300 ms delay, so that the lost answer would have arrived by now if it had
    // survived the drop.
    QThread::msleep(400);
    EXPECT_TRUE(log.forRequest(90).empty());

    ASSERT_TRUE(kplsim::Control::restoreFront(kStockFront));
    // The log still holds the first connect, so the reconnect is the second. login() would be
    // content with the first one, hence the wait here.
    ASSERT_TRUE(log.waitCount("OnFrontConnected", 2));
    // The session was lost with the connection: log in again.
    const Ev e = login(api, log, "910001", "pass01");
    EXPECT_TRUE(e.hasRecord);
    EXPECT_EQ(0, e.errorId);
}

TEST_F(StockTrader, UnknownFrontNeverConnects)
{
    Log log;
    Recorder spi(log);
    CMIRUMkplTraderApi* api = open(log, spi, "tcp://127.0.0.1:1");
    // Expects the wait to time out, so this test takes the full 1.5 seconds whenever it passes.
    EXPECT_FALSE(log.waitCount("OnFrontConnected", 1, 1500));
    CMIRUMkplQryTradingAccountField q{};
    EXPECT_EQ(kplsim::kRetNotConnected, api->ReqQryTradingAccount(&q, 1));
}

// Checks the broker's controls that other tests rely on: each acts on one request, and the request
// after it runs as usual.
TEST_F(StockTrader, ControlRefusesOrDelaysTheNextRequest)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    CMIRUMkplQryTradingAccountField q{};

    kplsim::Control::refuseNextRequest(-7);
    EXPECT_EQ(-7, api->ReqQryTradingAccount(&q, 100));
    EXPECT_EQ(0, api->ReqQryTradingAccount(&q, 101));
    ASSERT_TRUE(log.waitAnswer(101));
    // A request refused at the call gets no answer, so id 100 is also missing from the order of
    // answers below.
    EXPECT_TRUE(log.forRequest(100).empty());

    // A delayed answer comes after a later, undelayed one.
    kplsim::Control::delayNextRequest(400);
    EXPECT_EQ(0, api->ReqQryTradingAccount(&q, 102));
    EXPECT_EQ(0, api->ReqQryTradingAccount(&q, 103));
    // Waiting for 102 is enough, as its delay makes it the last to arrive; 103 is sent after it
    // but answered first.
    ASSERT_TRUE(log.waitAnswer(102));
    std::vector<int> order;
    for (const Ev& e : log.events("OnRspQryTradingAccount"))
        order.push_back(e.requestId);
    EXPECT_EQ((std::vector<int>{101, 103, 102}), order);

    std::vector<std::string> names;
    // The request log keeps the order of sending, not of answering, and includes the refused call
    // with its result of -7. The ids below 100 belong to the login and are skipped.
    for (const auto& r : kplsim::Control::requestLog())
        if (r.requestId >= 100)
            names.push_back(r.name + ":" + std::to_string(r.result));
    EXPECT_EQ((std::vector<std::string>{"ReqQryTradingAccount:-7", "ReqQryTradingAccount:0",
                                        "ReqQryTradingAccount:0", "ReqQryTradingAccount:0"}),
              names);
}

// A flow folder remembers which returns its sessions have received. The test makes one order
// return that the folder has seen and one that it missed, then logs in with each flow mode and
// counts what is replayed.
TEST_F(StockTrader, ResumeReplaysOnlyWhatTheFlowFolderMissed)
{
    Log log1;
    Recorder spi1(log1);
    CMIRUMkplTraderApi* first = open(log1, spi1);
    ASSERT_TRUE(login(first, log1, "910001", "pass01").hasRecord);
    order(first, "600100", '1', "A91000100", '0', 9.90, 100, 1);
    ASSERT_TRUE(log1.waitCount("OnRtnOrder", 1));
    // Released before the second session trades, so that order 2 is the one return this folder
    // doesn't have.
    release(first);

    // While this folder's session is gone, another session trades.
    QTemporaryDir other;
    Log log2;
    Recorder spi2(log2);
    // Uses a folder of its own; in the first session's folder, order 2 would be journalled and
    // there would be nothing to resume.
    CMIRUMkplTraderApi* second = open(log2, spi2, kStockFront, 2, other.path());
    ASSERT_TRUE(login(second, log2, "910001", "pass01").hasRecord);
    order(second, "600100", '1', "A91000100", '0', 9.80, 200, 2);
    ASSERT_TRUE(log2.waitCount("OnRtnOrder", 1));
    EXPECT_EQ(0u, log2.count("OnRtnTrade"));

    struct Case {
        int mode;
        bool sameFolder;
        size_t orders;   // order returns replayed at login
    } cases[] = {
        {MIRUKPL::kFlowResume, true, 1},    // only the order of the other session
        {MIRUKPL::kFlowRestart, false, 2},  // everything of the day
        {MIRUKPL::kFlowQuick, true, 0},     // nothing old
    };
    for (const Case& c : cases) {
        // An empty folder for the restart row: both orders must come back although it holds no
        // journal, so they come from the broker.
        QTemporaryDir fresh;
        Log log;
        Recorder spi(log);
        CMIRUMkplTraderApi* api = open(log, spi, kStockFront, c.mode, c.sameFolder ? m_flow.path() : fresh.path());
        ASSERT_TRUE(login(api, log, "910001", "pass01").hasRecord);
        // No event marks the end of a replay, so a short sleep lets surplus returns arrive before
        // they are counted.
        QThread::msleep(200);
        ASSERT_EQ(c.orders, log.count("OnRtnOrder")) << "mode " << c.mode;
        if (c.orders == 1) {
            // Reference 2 is the order of the other session, so the replay brought the missed
            // return and not the one already known.
            EXPECT_EQ(2, log.events("OnRtnOrder")[0].as<CMIRUMkplOrderField>().OrderRef);
        }
        release(api);
    }
    // The folder's journal of the day holds what it received.
    EXPECT_TRUE(QFile::exists(m_flow.path() + "/private_910001_20270104.flow"));
}

// The broker forgets the day's order when it is reset, and a login with the old flow folder gives
// it back: order, trade and position are rebuilt from the journal.
TEST_F(StockTrader, JournalBringsTheDayBackAfterTheCounterRestarts)
{
    Log log1;
    Recorder spi1(log1);
    CMIRUMkplTraderApi* first = open(log1, spi1);
    ASSERT_TRUE(login(first, log1, "910001", "pass01").hasRecord);
    order(first, "600100", '1', "A91000100", '0', 9.90, 300, 5);
    ASSERT_TRUE(log1.waitCount("OnRtnOrder", 1));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.90, 100000, 100000));
    // Waits for the fill as well as the acceptance before the release, so that the journal ends
    // with the completed order.
    ASSERT_TRUE(log1.waitCount("OnRtnOrder", 2));
    release(first);

    // A new counter process: the broker starts from its data file again.
    resetBroker();
    Log log;
    Recorder spi(log);
    // Uses the same folder as the first session, which is what links the reset broker to the day's
    // history.
    CMIRUMkplTraderApi* api = open(log, spi, kStockFront, MIRUKPL::kFlowResume);
    ASSERT_TRUE(login(api, log, "910001", "pass01").hasRecord);
    const auto orders = query<CMIRUMkplQryOrderField, CMIRUMkplOrderField>(log, &CMIRUMkplTraderApi::ReqQryOrder, api, "OnRspQryOrder");
    ASSERT_EQ(1u, orders.size());
    EXPECT_EQ('4', orders[0].OrderStatus);
    EXPECT_EQ(1u, (query<CMIRUMkplQryTradeField, CMIRUMkplTradeField>(log, &CMIRUMkplTraderApi::ReqQryTrade, api, "OnRspQryTrade").size()));
    // The position has to follow from the restored trade, since the data file alone has no shares
    // bought today.
    EXPECT_EQ(300, position(api, log, "600100").TodayBSPos);
    EXPECT_EQ(0u, log.count("OnRtnOrder"));   // nothing was missed
}

// Puts bytes that don't belong there in place of an investor's journal. The login must still
// succeed, and no order may come out of them.
TEST_F(StockTrader, ForeignOrDamagedJournalIsIgnored)
{
    // A journal written by another investor's session in this folder.
    {
        Log log;
        Recorder spi(log);
        CMIRUMkplTraderApi* api = open(log, spi);
        // Another investor than the fixture's usual one, with a shareholder account to match, so
        // that the journal is well formed but names someone else.
        ASSERT_TRUE(login(api, log, "910002", "pass01b").hasRecord);
        CMIRUMkplInputOrderField o{};
        o.ExchangeID = '1';
        fill(o.ShareholderID, "A91000200");
        fill(o.SecurityID, "600200");
        o.Direction = '0';
        o.LimitPrice = 4.90;
        o.VolumeTotalOriginal = 100;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        ASSERT_EQ(0, api->ReqOrderInsert(&o, 5));
        ASSERT_TRUE(log.waitCount("OnRtnOrder", 1));
        release(api);
    }
    const QString foreignJournal = m_flow.path() + "/private_910002_20270104.flow";
    const QString journal = m_flow.path() + "/private_910001_20270104.flow";
    ASSERT_TRUE(QFile::exists(foreignJournal));
    QFile f(foreignJournal);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray foreign = f.readAll();
    f.close();

    // More than twice as long as the real journal and of odd length, so a reader has to cope with
    // content that goes on well past the first bytes.
    QByteArray noise(int(foreign.size()) * 2 + 7, '\xA7');
    noise[0] = 1;   // looks like a first sequence number, then garbage
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"another investor", foreign}, {"garbage", noise}};
    for (const Case& c : cases) {
        // Empties the broker of orders, so that one found after the login could have come from the
        // planted file alone.
        resetBroker();
        QFile w(journal);
        // Truncates, because the session of the row before used the same file name and could leave
        // bytes behind.
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(c.bytes);
        w.close();
        Log log;
        Recorder spi(log);
        CMIRUMkplTraderApi* api = open(log, spi, kStockFront, MIRUKPL::kFlowResume);
        ASSERT_TRUE(login(api, log, "910001", "pass01").hasRecord) << c.what;
        EXPECT_TRUE((query<CMIRUMkplQryOrderField, CMIRUMkplOrderField>(log, &CMIRUMkplTraderApi::ReqQryOrder, api, "OnRspQryOrder").empty()))
            << c.what;
        EXPECT_EQ(0u, log.count("OnRtnOrder")) << c.what;
        // Ends the session before the next row overwrites the journal it uses.
        release(api);
    }
}

// Leaves one order filled and one resting at the end of the day, then checks what the change of
// day does to shares, orders and frozen money.
TEST_F(StockTrader, NextTradingDaySettlesTodaysBuys)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    order(api, "600100", '1', "A91000100", '0', 10.00, 200, 9);
    order(api, "600100", '1', "A91000100", '0', 9.50, 100, 10);   // rests
    // Two returns for the order that fills, acceptance and fill, and one for the order that rests.
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 3));
    // Taken while the second order rests, so 9.50 x 100 + 5.00 = 955 is already missing from it;
    // that is the sum that must come back.
    const double moneyBefore = account(api, log).UsefulMoney;

    EXPECT_EQ("20270105", kplsim::Control::advanceTradingDay());
    const auto pos = position(api, log, "600100");
    // 1000 from before plus the 200 bought yesterday, which may now be sold.
    EXPECT_EQ(1200, pos.AvailablePosition);
    EXPECT_EQ(0, pos.TodayBSPos);
    EXPECT_EQ(0u, (query<CMIRUMkplQryOrderField, CMIRUMkplOrderField>(log, &CMIRUMkplTraderApi::ReqQryOrder, api, "OnRspQryOrder").size()));
    // The resting order's freeze came back.
    EXPECT_NEAR(moneyBefore + 9.50 * 100 + 5.0, account(api, log).UsefulMoney, 1e-6);
}

// Lending takes the money out for one day. It is booked as a trade but must not appear as a
// holding.
TEST_F(StockTrader, ReverseRepoLendsMoneyUntilTheNextDay)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    const double start = account(api, log).UsefulMoney;
    ASSERT_TRUE(kplsim::Control::setQuote("131810", '2', 2.100, 100000, 100000));

    // Lending at 1.8% meets the 2.1% bid: it trades at the bid rate.
    const int id = order(api, "131810", '2', "019100010", '6', 1.800, 100, 81);
    ASSERT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
    ASSERT_EQ(0, log.forRequest(id)[0].errorId) << log.forRequest(id)[0].errorMsg.toStdString();
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    const auto t = log.events("OnRtnTrade")[0].as<CMIRUMkplTradeField>();
    EXPECT_DOUBLE_EQ(2.100, t.Price);
    // One unit of volume stands for 100 in money, so a volume of 100 lends 10000; the price is a
    // rate and plays no part in the amount.
    const double lent = 100.0 * 100;
    EXPECT_NEAR(start - lent - t.Commission, account(api, log).UsefulMoney, 1e-6);
    EXPECT_EQ(0, position(api, log, "131810").CurrentPosition);

    kplsim::Control::advanceTradingDay();
    // The 10000 is back and the commission stays paid; no interest is added to the balance.
    EXPECT_NEAR(start - t.Commission, account(api, log).UsefulMoney, 1e-6);
}

// Changes a password on one session, checks on a new one that the old is refused and the new
// accepted, and then searches the request log for any of them.
TEST_F(StockTrader, PasswordChangeAndNoSecretsInRequestLog)
{
    Log log;
    Recorder spi(log);
    CMIRUMkplTraderApi* api = open(log, spi);
    ASSERT_TRUE(login(api, log, "910002", "pass01b").hasRecord);
    // The first row gives a wrong old password, the second a new one that is refused with the same
    // code; the last must still work after these two failures.
    struct Case {
        const char* oldPw;
        const char* newPw;
        int error;
    } cases[] = {{"nope", "newpass1", kplsim::kErrBadPassword},
                 {"pass01b", "123", kplsim::kErrBadPassword},
                 {"pass01b", "newpass1", 0}};
    int id = 300;
    for (const Case& c : cases) {
        CMIRUMkplUserPasswordUpdateField u{};
        fill(u.LogInAccount, "910002");
        fill(u.OldPassword, c.oldPw);
        fill(u.NewPassword, c.newPw);
        ASSERT_EQ(0, api->ReqUserPasswordUpdate(&u, ++id));
        ASSERT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
        const Ev e = log.forRequest(id)[0];
        EXPECT_EQ(c.error, e.errorId) << c.newPw;
        // The answer echoes the request with the new password blanked, in refused rows as well as
        // in the accepted one.
        EXPECT_STREQ("", e.as<CMIRUMkplUserPasswordUpdateField>().NewPassword);
    }
    release(api);
    // A new session is needed to try both passwords, since a session that is logged in refuses any
    // further login.
    Log log2;
    Recorder spi2(log2);
    CMIRUMkplTraderApi* api2 = open(log2, spi2);
    EXPECT_NE(0, login(api2, log2, "910002", "pass01b").errorId);
    EXPECT_EQ(0, login(api2, log2, "910002", "newpass1").errorId);

    for (const auto& r : kplsim::Control::requestLog()) {
        // Covers the rejected old password too, so a failed attempt may not leave it in the name,
        // user or error text either.
        for (const char* secret : {"pass01b", "newpass1", "nope"}) {
            EXPECT_EQ(std::string::npos, r.name.find(secret));
            EXPECT_EQ(std::string::npos, r.userId.find(secret));
            EXPECT_EQ(std::string::npos, r.errorText.find(secret));
        }
    }
}

// A Spi may release its library from inside a callback. The library thread
// ends after the callback and is joined before the broker core goes away at
// exit (ThreadSanitizer sees any access of it that outlives the core).
TEST_F(StockTrader, ReleaseFromInsideACallbackEndsCleanly)
{
    // Releases its own api from the login callback, on the library's thread. The answer is logged
    // by the base class first, while the record is still there to read.
    class Releasing : public Recorder {
    public:
        using Recorder::Recorder;
        CMIRUMkplTraderApi* api = nullptr;
        void OnRspUserLogin(CMIRUMkplRspUserLoginField* p, CMIRUMkplRspInfoField* e, int id, bool last) override
        {
            Recorder::OnRspUserLogin(p, e, id, last);
            api->Release();
            // Written after Release has returned, so the mark proves that the call didn't wait for
            // the very thread it runs on. The log belongs to the test and is still there.
            m_log.mark("released");
        }
    };
    Log own;
    Releasing releasing(own);
    const QByteArray dir = m_flow.path().toLocal8Bit();
    // Built by hand and not with open(), which would list the session in m_apis and have TearDown
    // release it once more.
    releasing.api = CMIRUMkplTraderApi::CreateMkplTraderApi(dir.constData(), true, '0', "", false);
    releasing.api->RegisterSpi(&releasing);
    releasing.api->RegisterFront(kStockFront);
    releasing.api->Init();
    ASSERT_TRUE(own.waitCount("OnFrontConnected", 1));
    CMIRUMkplReqUserLoginField req{};
    fill(req.LogInAccount, "910001");
    fill(req.Password, "pass01");
    ASSERT_EQ(0, releasing.api->ReqUserLogin(&req, 1));
    ASSERT_TRUE(own.waitCount("released", 1));

    // The folder's lock went with the released session.
    ASSERT_NO_FATAL_FAILURE(logInDefault());
}

} // namespace

namespace MIRUSTOCKAPI {
// Adds the answer to the maximum-volume inquiry to the recorder. It has no last flag of its own
// and is entered as last, because one callback is the whole answer.
class InquiryRecorder : public Recorder {
public:
    using Recorder::Recorder;
    void OnRspInquiryMaxOrderVolume(CMIRUMkplRspInquiryMaxOrderVolumeField* p, CMIRUMkplRspInfoField* e,
                                    int id) override
    {
        m_log.add("OnRspInquiryMaxOrderVolume", p, e, id, true);
    }
};
} // namespace MIRUSTOCKAPI

namespace {

// Asks how much could be bought or sold at a price, and checks that the answer follows free cash
// for a purchase and available shares for a sale.
TEST_F(StockTrader, MaximumVolumeFollowsFundsAndHoldings)
{
    using namespace MIRUSTOCKAPI;
    Log l;
    InquiryRecorder s(l);
    CMIRUMkplTraderApi* a = open(l, s);
    ASSERT_TRUE(login(a, l, "910001", "pass01").hasRecord);
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    // Returns the volume, or -1 when the answer has no record, so that a refusal can be told from
    // a true answer of 0. The error code is handed out when the caller passes a pointer for it.
    auto ask = [&](const char* sec, char dir, double price, int* error = nullptr) {
        CMIRUMkplInquiryMaxOrderVolumeField q{};
        q.ExchangeID = '1';
        fill(q.ShareholderID, "A91000100");
        fill(q.SecurityID, sec);
        q.Direction = dir;
        q.OrderPriceType = '2';
        q.TimeCondition = '3';
        q.VolumeCondition = '1';
        q.LimitPrice = price;
        const int id = ++m_req;
        EXPECT_EQ(0, a->ReqInquiryMaxOrderVolume(&q, id));
        EXPECT_TRUE(l.waitAnswer(id));
        const Ev e = l.forRequest(id)[0];
        if (error)
            *error = e.errorId;
        return e.hasRecord ? e.as<CMIRUMkplRspInquiryMaxOrderVolumeField>().MaxVolume : -1;
    };
    // 100000 over 10.00 plus commission, whole lots; the holding for a sale.
    EXPECT_EQ(9900, ask("600100", '0', 10.00));
    // 20000 shares at 5.00 would use up the 100000 and leave nothing for the commission, so the
    // answer drops by one lot of 100; the same happens to 10000 shares at 10.00.
    EXPECT_EQ(19900, ask("600100", '0', 5.00));
    EXPECT_EQ(1000, ask("600100", '1', 10.00));
    // A resting sale holds its shares back.
    order(a, "600100", '1', "A91000100", '1', 11.00, 300);
    // The sale at 11.00 stays above the bid of 10.00 and rests. Its return is awaited, so the 300
    // shares are held back before the next inquiry, which finds 700 of 1000.
    ASSERT_TRUE(l.waitCount("OnRtnOrder", 1));
    EXPECT_EQ(700, ask("600100", '1', 10.00));
    EXPECT_EQ(0, ask("600200", '1', 5.00));  // nothing held
    int error = 0;
    // An unknown code is refused instead of being answered with 0, and the code passed out says
    // why.
    EXPECT_EQ(-1, ask("699999", '0', 10.00, &error));
    EXPECT_EQ(kplsim::kErrUnknownSecurity, error);
}

} // namespace
