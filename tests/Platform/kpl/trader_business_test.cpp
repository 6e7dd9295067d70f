// Contract of the stock trader library for the businesses of the quick
// buy/sell panel: the maximum-volume inquiry by direction and lot type, the
// insert answer, rights issues, bond conversion and put-back, reverse repo
// and the two Hong Kong connect channels.
#include "trader_stock_fixture.h"

namespace tradertest {
namespace {

// Inquiries and inserts share one pattern: take a fresh request number, send, wait until the log
// holds the answer, then pick out that request's events. Since the log is filled by callbacks,
// reading it before the wait could miss the answer.
class StockBusiness : public StockTrader {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the data file replaced after it, so the login below
        // meets this suite's accounts and holdings.
        StockTrader::SetUp();
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath("Platform/kpl", "trader_business_broker.json"),
                                                 &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // A fatal assertion inside a helper only leaves that helper; this wrapper makes a failed
        // login end SetUp too, and the test body is then not run.
        ASSERT_NO_FATAL_FAILURE(logInDefault());
    }

    // The default lot type is the zero byte, not the character '0', which the Hong Kong cases use
    // for odd lots. Checks in here are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    Ev inquire(const char* sec, char ex, const char* shareholder, char dir, double price, char lotType = 0)
    {
        CMIRUMkplInquiryMaxOrderVolumeField q{};
        q.ExchangeID = ex;
        fill(q.SecurityID, sec);
        fill(q.ShareholderID, shareholder);
        q.Direction = dir;
        q.OrderPriceType = '2';
        q.TimeCondition = '3';
        q.VolumeCondition = '1';
        q.LimitPrice = price;
        q.LotType = lotType;
        const int id = ++m_req;
        EXPECT_EQ(0, api->ReqInquiryMaxOrderVolume(&q, id));
        EXPECT_TRUE(log.waitAnswer(id));
        const std::vector<Ev> ev = log.forRequest(id);
        // The request's last event is the result. With no event at all a blank one is returned,
        // which keeps back() off an empty list; the failed wait has already marked the test.
        return ev.empty() ? Ev{} : ev.back();
    }

    // Returns only after the wait for the answer, so its result can go straight into answerOf;
    // after a plain order() the tests wait themselves.
    int orderWithLot(const char* sec, char ex, const char* shareholder, char dir, double price, int volume,
                     char lotType)
    {
        auto o = limitOrder<CMIRUMkplInputOrderField>(sec, ex, shareholder, dir, price, volume, ++m_ref);
        fill(o.InvestorID, "910001");
        o.LotType = lotType;
        const int id = ++m_req;
        EXPECT_EQ(0, api->ReqOrderInsert(&o, id));
        EXPECT_TRUE(log.waitAnswer(id));
        return id;
    }
    // Does not wait: it finds the first insert answer already logged for this request, passing
    // over its other events, and gives a blank event if there is none.
    Ev answerOf(int id) const
    {
        for (const Ev& e : log.forRequest(id))
            if (e.name == "OnRspOrderInsert")
                return e;
        return Ev{};
    }
};

// The expected volumes follow from cash or holdings. Buying 10000 shares at 10.00 would take all
// 100000 yuan and leave nothing for fees, so one lot less, 9900, remains. The 1250 Hong Kong
// shares split into two board lots, 1000, and an odd 250.
TEST_F(StockBusiness, MaximumVolumeByDirectionAndLotType)
{
    struct Case {
        const char* what;
        const char* sec;
        char ex;
        const char* shareholder;
        char dir;
        double price;
        char lot;
        int expected;
    } cases[] = {
        // 100000 yuan at 10.00 with fees, in lots of 100.
        {"buy", "600100", '1', "A91000100", '0', 10.00, 0, 9900},
        {"sell", "600100", '1', "A91000100", '1', 10.00, 0, 1000},
        // A reverse repo lends 100 yuan a unit: 1000 units, in lots of 1000.
        {"repo", "204001", '1', "A91000100", '6', 2.0, 0, 1000},
        {"repo shenzhen", "131810", '2', "019100010", '6', 2.0, 0, 1000},
        // 1250 shares of a board lot of 500.
        {"hk whole lots", "00700", '1', "A91000100", '1', 300.0, '1', 1000},
        {"hk odd lot", "00700", '1', "A91000100", '1', 300.0, '0', 250},
        {"hk other channel", "00700", '2', "019100010", '1', 300.0, '1', 0},
    };
    for (const Case& c : cases) {
        const Ev e = inquire(c.sec, c.ex, c.shareholder, c.dir, c.price, c.lot);
        // Having nothing to sell is not an error: the other channel's case must still bring error
        // 0 and a record, with volume 0.
        ASSERT_EQ(0, e.errorId) << c.what << ": " << e.errorMsg.toStdString();
        ASSERT_TRUE(e.hasRecord) << c.what;
        EXPECT_EQ(c.expected, e.as<CMIRUMkplRspInquiryMaxOrderVolumeField>().MaxVolume) << c.what;
    }
    // Unlike a maximum of zero, an unknown code brings an error and no record.
    const Ev unknown = inquire("999999", '1', "A91000100", '0', 10.0);
    EXPECT_NE(0, unknown.errorId);
    EXPECT_FALSE(unknown.hasRecord);
}

TEST_F(StockBusiness, TheInsertAnswerCarriesTheExchangeOrderIdOrTheReason)
{
    const int ok = order(api, "600100", '1', "A91000100", '0', 9.00, 100);
    ASSERT_TRUE(log.waitAnswer(ok));
    const Ev accepted = answerOf(ok);
    ASSERT_EQ(0, accepted.errorId);
    const std::string sysId = kplsim::text(accepted.as<CMIRUMkplInputOrderField>().OrderSysID);
    EXPECT_FALSE(sysId.empty());
    // The order's return is a separate callback from the insert answer, so it needs its own wait
    // before back() is taken; both must carry the same exchange order id.
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 1));
    EXPECT_EQ(sysId, kplsim::text(log.events("OnRtnOrder").back().as<CMIRUMkplOrderField>().OrderSysID));

    const int bad = order(api, "600100", '1', "A91000100", '0', 99.00, 100);
    ASSERT_TRUE(log.waitAnswer(bad));
    const Ev refused = answerOf(bad);
    EXPECT_NE(0, refused.errorId);
    EXPECT_FALSE(refused.errorMsg.isEmpty());
}

TEST_F(StockBusiness, RightsConversionAndPutbackRestAcceptedAndListTheirCodes)
{
    auto rational = query<CMIRUMkplQryRationalInfoField, CMIRUMkplRationalInfoField>(
        log, &CMIRUMkplTraderApi::ReqQryRationalInfo, api, "OnRspQryRationalInfo");
    // The sizes are asserted, not just expected, because the lines after index the first element.
    ASSERT_EQ(1u, rational.size());
    EXPECT_EQ("700100", kplsim::text(rational[0].SecurityID));
    EXPECT_EQ("600100", kplsim::text(rational[0].UnderlyingSecurityID));
    auto conversion = query<CMIRUMkplQryBondConversionInfoField, CMIRUMkplBondConversionInfoField>(
        log, &CMIRUMkplTraderApi::ReqQryBondConversionInfo, api, "OnRspQryBondConversionInfo");
    ASSERT_EQ(1u, conversion.size());
    EXPECT_EQ("110100", kplsim::text(conversion[0].BondSecurityID));
    EXPECT_DOUBLE_EQ(9.5, conversion[0].ConvertPrice);
    auto putback = query<CMIRUMkplQryBondPutbackInfoField, CMIRUMkplBondPutbackInfoField>(
        log, &CMIRUMkplTraderApi::ReqQryBondPutbackInfo, api, "OnRspQryBondPutbackInfo");
    ASSERT_EQ(1u, putback.size());

    struct Case {
        const char* sec;
        char dir;
        double price;
        // Each business is ordered under its own code: the conversion goes in as 191100, not as
        // the bond 110100 listed above, and at the listed price of 9.5.
        int volume;
    } cases[] = {{"700100", 'f', 7.0, 100}, {"191100", 't', 9.5, 10}, {"182100", 'u', 100.3, 10}};
    for (const Case& c : cases) {
        const int id = order(api, c.sec, '1', "A91000100", c.dir, c.price, c.volume);
        ASSERT_TRUE(log.waitAnswer(id));
        EXPECT_EQ(0, answerOf(id).errorId) << c.sec << ": " << answerOf(id).errorMsg.toStdString();
    }
    // A code the business does not know is refused.
    const int wrong = order(api, "600100", '1', "A91000100", 'f', 7.0, 100);
    // This order differs from the accepted 700100 one in its code alone: 600100 is the underlying
    // share.
    ASSERT_TRUE(log.waitAnswer(wrong));
    EXPECT_NE(0, answerOf(wrong).errorId);
}

TEST_F(StockBusiness, HongKongConnectTradesOnEitherChannelInItsLots)
{
    ASSERT_TRUE(kplsim::Control::setQuote("00700", '1', 300.0));
    ASSERT_TRUE(kplsim::Control::setQuote("00700", '2', 300.0));
    // A resting buy in whole lots on each channel.
    EXPECT_EQ(0, answerOf(orderWithLot("00700", '1', "A91000100", '0', 50.0, 500, '1')).errorId);
    EXPECT_EQ(0, answerOf(orderWithLot("00700", '2', "019100010", '0', 50.0, 500, '1')).errorId);
    // 250 is half a board lot of 500, so it cannot go as whole lots.
    EXPECT_NE(0, answerOf(orderWithLot("00700", '2', "019100010", '0', 50.0, 250, '1')).errorId);
    // Sells of the 1250 held on the Shanghai channel: the odd 250 at once,
    // or whole lots.
    EXPECT_NE(0, answerOf(orderWithLot("00700", '1', "A91000100", '1', 300.0, 100, '0')).errorId);
    // 750 is one and a half board lots, refused although 1250 are held.
    EXPECT_NE(0, answerOf(orderWithLot("00700", '1', "A91000100", '1', 300.0, 750, '1')).errorId);
    // This sell and the next use up the holding exactly, 250 + 1000 = 1250, so they also show that
    // the refused sells before them tied up no shares.
    EXPECT_EQ(0, answerOf(orderWithLot("00700", '1', "A91000100", '1', 300.0, 250, '0')).errorId);
    EXPECT_EQ(0, answerOf(orderWithLot("00700", '1', "A91000100", '1', 300.0, 1000, '1')).errorId);
}

TEST_F(StockBusiness, TheSecurityRecordFlagsPriceLimits)
{
    CMIRUMkplQrySecurityField q{};
    q.ExchangeID = '1';
    const int id = ++m_req;
    ASSERT_EQ(0, api->ReqQrySecurity(&q, id));
    ASSERT_TRUE(log.waitAnswer(id));
    int seen = 0;
    for (const Ev& e : log.forRequest(id)) {
        // Events without a record have no security to read.
        if (!e.hasRecord)
            continue;
        const auto& s = e.as<CMIRUMkplSecurityField>();
        if (kplsim::text(s.SecurityID) == "00700") {
            EXPECT_EQ(0, s.PriceLimitType);
            ++seen;
        } else if (kplsim::text(s.SecurityID) == "600100") {
            EXPECT_EQ(1, s.PriceLimitType);
            ++seen;
        }
    }
    // The checks above run only for records that arrive; this count fails the test if either
    // security is absent or comes twice.
    EXPECT_EQ(2, seen);
}

} // namespace
} // namespace tradertest
