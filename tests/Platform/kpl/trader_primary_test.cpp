// Contract of the stock trader library for the primary market: IPO
// subscriptions with their allotted and winning numbers, ETF creation and
// redemption, open-end fund subscription and redemption, and tender offers.
#include "trader_stock_fixture.h"

namespace tradertest {
namespace {

// Runs its tests on the inherited session, logged in against a data file made for the primary
// market.
class StockPrimary : public StockTrader {
protected:
    void SetUp() override
    {
        // The base SetUp resets the broker, so it has to run before the data file is swapped in;
        // the login comes last, so that the session starts on the new data.
        StockTrader::SetUp();
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath("Platform/kpl", "trader_primary_broker.json"),
                                                 &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        ASSERT_NO_FATAL_FAILURE(logInDefault());
    }

    // Sends an order and returns its insert answer.
    Ev send(const char* sec, char ex, const char* shareholder, char dir, double price, int volume)
    {
        const int id = order(api, sec, ex, shareholder, dir, price, volume);
        EXPECT_TRUE(log.waitAnswer(id));
        // Picks the insert answer by name among the events of this request. The function returns a
        // value, so it can't use ASSERT: a missing answer marks the test as failed and the caller
        // gets a default Ev.
        for (const Ev& e : log.forRequest(id))
            if (e.name == "OnRspOrderInsert")
                return e;
        return Ev{};
    }
    // Queries the account anew on each call, so a value kept from before an order serves as the
    // baseline for the changes after it.
    double money() { return account(api, log).UsefulMoney; }
    // A security missing from the position answer reads as 0, since position() then returns a
    // zeroed record.
    int held(const char* sec) { return position(api, log, sec).CurrentPosition; }
};

TEST_F(StockPrimary, SubscriptionsGetAllottedNumbersAndSomeWin)
{
    const Ev first = send("732100", '1', "A91000100", '4', 12.5, 1000);
    ASSERT_EQ(0, first.errorId) << first.errorMsg.toStdString();
    EXPECT_FALSE(kplsim::text(first.as<CMIRUMkplInputOrderField>().OrderSysID).empty());
    const Ev second = send("370100", '2', "019100010", '4', 100.0, 100);
    ASSERT_EQ(0, second.errorId);
    // An unknown code or another exchange's shareholder is refused.
    EXPECT_NE(0, send("732199", '1', "A91000100", '4', 12.5, 1000).errorId);
    EXPECT_NE(0, send("370100", '2', "A91000100", '4', 100.0, 100).errorId);

    auto numbers = query<CMIRUMkplQryIPONumberResultField, CMIRUMkplIPONumberResultField>(
        log, &CMIRUMkplTraderApi::ReqQryIPONumberResult, api, "OnRspQryIPONumberResult");
    // Numbers run on across subscriptions: 1000 shares at one per 500 take 100000001 and
    // 100000002, so the second range starts at 100000003 and its 10 numbers end at 100000012.
    ASSERT_EQ(2u, numbers.size());
    EXPECT_EQ("100000001", kplsim::text(numbers[0].BeginNumber));
    EXPECT_EQ(2, numbers[0].Volume);   // one number per 500
    EXPECT_EQ("100000003", kplsim::text(numbers[1].BeginNumber));
    EXPECT_EQ(10, numbers[1].Volume);  // one number per 10
    EXPECT_EQ("019100010", kplsim::text(numbers[1].ShareholderID));

    auto matches = query<CMIRUMkplQryIPOMatchNumberResultField, CMIRUMkplIPOMatchNumberResultField>(
        log, &CMIRUMkplTraderApi::ReqQryIPOMatchNumberResult, api, "OnRspQryIPOMatchNumberResult");
    // The winning number 100000007 lies in the second range, 100000003 to 100000012. Its 10 units
    // at 100.0 make the amount of 1000.
    ASSERT_EQ(1u, matches.size());
    EXPECT_EQ("100000007", kplsim::text(matches[0].MatchNumber));
    EXPECT_EQ(10, matches[0].Volume);
    EXPECT_DOUBLE_EQ(1000.0, matches[0].Amout);

    // A new day starts without them.
    kplsim::Control::advanceTradingDay();
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((query<CMIRUMkplQryIPONumberResultField, CMIRUMkplIPONumberResultField>(
                     log, &CMIRUMkplTraderApi::ReqQryIPONumberResult, api, "OnRspQryIPONumberResult"))
                    .empty());
}

TEST_F(StockPrimary, CreationAndRedemptionMoveMoneyAndShares)
{
    const double before = money();
    const int etf = held("510050");
    const Ev created = send("510050", '1', "A91000100", '2', 0, 3000);
    ASSERT_EQ(0, created.errorId) << created.errorMsg.toStdString();
    // send() returns at the insert answer; the fill is reported by a return of its own, so it is
    // awaited before money and holding are read.
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    EXPECT_NEAR(before - 6000.0, money(), 1e-6);   // 3000 shares at 2.00
    EXPECT_EQ(etf + 3000, held("510050"));
    const auto filled = log.events("OnRtnOrder").back().as<CMIRUMkplOrderField>();
    EXPECT_EQ('4', filled.OrderStatus);
    EXPECT_EQ(3000, filled.VolumeTraded);
    // They fill without fees, and their trades say so: a trade's 手续费 is what it paid.
    EXPECT_EQ(0.0, log.events("OnRtnTrade").back().as<CMIRUMkplTradeField>().Commission);

    // Yesterday's shares can be redeemed, today's not yet.
    const Ev redeemed = send("510050", '1', "A91000100", '3', 0, 2000);
    ASSERT_EQ(0, redeemed.errorId) << redeemed.errorMsg.toStdString();
    // 6000 was paid for 3000 shares and 2000 of them at 2.00 bring back 4000, which leaves 2000
    // less than at the start.
    EXPECT_NEAR(before - 2000.0, money(), 1e-6);
    EXPECT_EQ(etf + 1000, held("510050"));
    // At least 1000 shares are still held here, yet the redemption is refused, because the shares
    // created above don't count as available for it.
    EXPECT_NE(0, send("510050", '1', "A91000100", '3', 0, 1000).errorId);

    struct Refusal {
        const char* what;
        char dir;
        int volume;
    } refusals[] = {{"not whole units", '2', 1500}, {"more money than there is", '2', 100000}};
    // At 2.00 a share, the second row would need 200000.
    for (const Refusal& r : refusals)
        EXPECT_NE(0, send("510050", '1', "A91000100", r.dir, 0, r.volume).errorId) << r.what;
}

TEST_F(StockPrimary, OpenEndFundsSubscribeByMoneyAndRedeemByShares)
{
    const double before = money();
    const Ev bought = send("519800", '1', "A91000100", '8', 0, 500);
    ASSERT_EQ(0, bought.errorId) << bought.errorMsg.toStdString();
    // With direction '8' the volume is an amount of money: 500 costs 500.00, whatever the price
    // field says.
    EXPECT_NEAR(before - 500.0, money(), 1e-6);
    EXPECT_EQ(500, held("519800"));

    const Ev sold = send("160105", '2', "019100010", '9', 0, 400);
    ASSERT_EQ(0, sold.errorId) << sold.errorMsg.toStdString();
    EXPECT_NEAR(before, money(), 1e-6);   // 400 shares at 1.25
    // Here the volume counts shares: 1000 were held at the start and 400 are gone, which is why
    // 700 more are refused below.
    EXPECT_EQ(600, held("160105"));
    // Both fills have to be logged before the loop, or it would check fewer commissions than there
    // are trades.
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 2));
    for (const auto& e : log.events("OnRtnTrade"))
        EXPECT_EQ(0.0, e.as<CMIRUMkplTradeField>().Commission) << "no fee, as no money paid one";
    EXPECT_NE(0, send("160105", '2', "019100010", '9', 0, 700).errorId);
    // A listed share is no fund.
    EXPECT_NE(0, send("600100", '1', "A91000100", '8', 0, 500).errorId);
}

TEST_F(StockPrimary, TenderOffersAreAcceptedAndWithdrawnUnderTheAcquirersCode)
{
    auto tenders = query<CMIRUMkplQryTenderInfoField, CMIRUMkplTenderInfoField>(
        log, &CMIRUMkplTraderApi::ReqQryTenderInfo, api, "OnRspQryTenderInfo");
    ASSERT_EQ(1u, tenders.size());
    EXPECT_EQ("990100", kplsim::text(tenders[0].PurchaserID));
    // The price argument carries the acquirer's code from the tender record, not a price. 'E' is
    // sent before 'F', so the latest order is the 'F' one.
    for (char dir : {'E', 'F'}) {
        const Ev e = send("706100", '1', "A91000100", dir, 990100, 100);
        ASSERT_EQ(0, e.errorId) << dir << ": " << e.errorMsg.toStdString();
        EXPECT_FALSE(kplsim::text(e.as<CMIRUMkplInputOrderField>().OrderSysID).empty());
    }
    const auto rested = log.events("OnRtnOrder").back().as<CMIRUMkplOrderField>();
    EXPECT_EQ('F', rested.Direction);
    EXPECT_DOUBLE_EQ(990100, rested.LimitPrice);
}

} // namespace
} // namespace tradertest
