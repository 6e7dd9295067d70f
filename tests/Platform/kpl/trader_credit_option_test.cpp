// Contract of the credit and stock-option trader libraries.

#include "MiruCreditTraderApi.h"
#include "trader_option_recorder.h"
#include "trader_test_support.h"

#include <map>

using namespace tradertest;

namespace MIRUCREDITAPI {
#include "trader_recorder.inc"

#include "trader_credit_recorder.inc"
}

namespace {

template <class Api, class Login>
Ev loginWith(Api* api, Log& log, const char* user, const char* pw, int id)
{
    EXPECT_TRUE(log.waitCount("OnFrontConnected", 1));
    Login req{};
    fill(req.LogInAccount, user);
    fill(req.Password, pw);
    EXPECT_EQ(0, api->ReqUserLogin(&req, id));
    EXPECT_TRUE(log.waitAnswer(id));
    return log.forRequest(id).back();
}

class CreditTrader : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetBroker();
        api = MIRUCREDITAPI::CMIRUMkplTraderApi::CreateMkplTraderApi(m_flow.path().toLocal8Bit().constData(), true, '0', "");
        api->RegisterSpi(&spi);
        api->RegisterFront(kCreditFront);
        api->SetPrivateFlowMode(2);
        api->Init();
        ASSERT_EQ(0, (loginWith<MIRUCREDITAPI::CMIRUMkplTraderApi, MIRUCREDITAPI::CMIRUMkplReqUserLoginField>(
                          api, log, "920001", "pass02", 1).errorId));
    }
    void TearDown() override { api->Release(); }

    // A credit transfer of 600100; the error of its answer.
    int transfer(char dir, int volume, const char* debtNo = "", const char* sec = "600100")
    {
        MIRUCREDITAPI::CMIRUMkplInputCreditTransferField t{};
        t.ExchangeID = '1';
        fill(t.SecurityID, sec);
        fill(t.ShareholderID, "A92000100");
        fill(t.OrderRefText, debtNo);
        t.TransferDirection = dir;
        t.Volume = volume;
        const int id = ++req;
        EXPECT_EQ(0, api->ReqCreditTransfer(&t, id));
        EXPECT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
        return log.forRequest(id).empty() ? -1 : log.forRequest(id)[0].errorId;
    }

    int order(char dir, const char* sec, double price, int volume, const char* debtNo = "")
    {
        auto o = limitOrder<MIRUCREDITAPI::CMIRUMkplInputOrderField>(sec, '1', "A92000100", dir, price, volume, ++ref);
        fill(o.SDebtNo, debtNo);
        const int id = ++req;
        EXPECT_EQ(0, api->ReqOrderInsert(&o, id));
        EXPECT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
        return id;
    }

    template <class Qry>
    std::vector<Ev> query(int (MIRUCREDITAPI::CMIRUMkplTraderApi::*fn)(Qry*, int))
    {
        Qry q{};
        const int id = ++req;
        EXPECT_EQ(0, (api->*fn)(&q, id));
        EXPECT_TRUE(log.waitAnswer(id));
        return log.forRequest(id);
    }

    QTemporaryDir m_flow;
    Log log;
    MIRUCREDITAPI::CreditRecorder spi{log};
    MIRUCREDITAPI::CMIRUMkplTraderApi* api = nullptr;
    int req = 10;
    int ref = 0;
};

TEST_F(CreditTrader, ReloginIsRefusedWithCreditCode)
{
    const Ev e = loginWith<MIRUCREDITAPI::CMIRUMkplTraderApi, MIRUCREDITAPI::CMIRUMkplReqUserLoginField>(
        api, log, "920001", "pass02", 2);
    EXPECT_EQ(MIRUKPL::kErrCreditAlreadyLoggedIn, e.errorId);
    EXPECT_FALSE(e.hasRecord);
}

TEST_F(CreditTrader, MarginBuyAndShortSellOpenDebtsWithinQuota)
{
    using namespace MIRUCREDITAPI;
    ASSERT_EQ(1u, query(&CMIRUMkplTraderApi::ReqQryCreditDebt).size());
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));

    struct Case {
        char dir;
        int volume;
        int error;
        char debtType;
    } cases[] = {
        {'j', 2500, kplsim::kErrPosition, 0},   // 25000 above the 20000 short quota
        {'j', 1000, 0, '1'},
        {'i', 20000, kplsim::kErrFunds, 0},     // 200000 above the 100000 financing quota
        {'i', 1000, 0, '0'},
    };
    size_t debts = 1;
    for (const Case& c : cases) {
        const int id = order(c.dir, "600100", 10.00, c.volume);
        EXPECT_EQ(c.error, log.forRequest(id)[0].errorId) << c.dir << c.volume;
        if (c.error)
            continue;
        ++debts;
        ASSERT_TRUE(log.waitCount("OnRtnTrade", debts - 1));
        const auto d = query(&CMIRUMkplTraderApi::ReqQryCreditDebt);
        ASSERT_EQ(debts, d.size());
        const auto& debt = d.back().as<CMIRUMkplCreditDebtField>();
        EXPECT_EQ(c.debtType, debt.DebtType);
        EXPECT_EQ(c.volume, debt.DebtVolume);
        EXPECT_STREQ("600100", debt.SecurityID);
    }
    const auto rt = query(&CMIRUMkplTraderApi::ReqInquiryInvestorRealTimeCreditInfo);
    ASSERT_EQ(1u, rt.size());
    const auto& info = rt[0].as<CMIRUMkplInvestorRealTimeCreditInfoField>();
    EXPECT_NEAR(10000.0 + 5.0 + 5000.0, info.FinancingDebt, 1e-6);
    EXPECT_NEAR(10000.0, info.ShortSellingDebt, 1e-6);
    EXPECT_EQ(8u, std::strlen(info.UpdateTime));

    // The credit information answer carries the debts' amounts beside the quotas.
    const auto ci = query(&CMIRUMkplTraderApi::ReqQryInvestorCreditInfo);
    ASSERT_EQ(1u, ci.size());
    const auto& credit = ci[0].as<CMIRUMkplInvestorCreditInfoField>();
    EXPECT_NEAR(info.FinancingDebt, credit.CreditBuyAmount, 1e-6);
    EXPECT_NEAR(10000.0, credit.CreditSellAmount, 1e-6);
    EXPECT_GT(std::strlen(credit.CreditRating), 0u);
    EXPECT_GT(std::strlen(credit.FundNormalPositionID), 0u);
}

TEST_F(CreditTrader, RepaymentOrdersSettleTheirDebts)
{
    using namespace MIRUCREDITAPI;
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    auto realTime = [&] {
        const auto rt = query(&CMIRUMkplTraderApi::ReqInquiryInvestorRealTimeCreditInfo);
        EXPECT_EQ(1u, rt.size());
        return rt.empty() ? CMIRUMkplInvestorRealTimeCreditInfoField{} : rt[0].as<CMIRUMkplInvestorRealTimeCreditInfoField>();
    };
    order('j', "600100", 10.00, 1000);   // owe 1000 shares
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    const double financing = realTime().FinancingDebt;   // 5000 from the data file

    struct Case {
        char dir;
        int volume;
        double financingAfter;
        double shortAfter;
    } cases[] = {
        {'k', 300, financing - (3000.0 - 5.0 - 1.5), 10000.0},   // sale proceeds net of fees repay financing
        {'l', 400, financing - (3000.0 - 5.0 - 1.5), 6000.0},    // bought shares go back to the lender
    };
    size_t trades = 1;
    for (const Case& c : cases) {
        const int id = order(c.dir, "600100", 10.00, c.volume);
        ASSERT_EQ(0, log.forRequest(id)[0].errorId) << c.dir;
        ASSERT_TRUE(log.waitCount("OnRtnTrade", ++trades));
        const auto info = realTime();
        EXPECT_NEAR(c.financingAfter, info.FinancingDebt, 1e-6) << c.dir;
        EXPECT_NEAR(c.shortAfter, info.ShortSellingDebt, 1e-6) << c.dir;
    }
    const auto debts = query(&CMIRUMkplTraderApi::ReqQryCreditDebt);
    const auto shortDebt = std::find_if(debts.begin(), debts.end(), [](const Ev& e) {
        return e.hasRecord && e.as<CMIRUMkplCreditDebtField>().DebtType == '1';
    });
    ASSERT_NE(debts.end(), shortDebt);
    const auto& sd = shortDebt->as<CMIRUMkplCreditDebtField>();
    EXPECT_EQ(400, sd.RepaidVolume);
    // The debt tables show what is still owed and when the debt was opened.
    EXPECT_EQ(600, sd.UnpaidVolume);
    EXPECT_NEAR(6000.0, sd.UnpaidAmount, 1e-6);
    EXPECT_EQ(8u, std::strlen(sd.OpenTime));
    EXPECT_EQ(8u, std::strlen(sd.EndDate));   // the due date the debt tables show
    EXPECT_STREQ("A92000100", sd.ShareholderID);
    for (const Ev& e : debts)
        if (e.hasRecord) {
            const auto& d = e.as<CMIRUMkplCreditDebtField>();
            EXPECT_EQ(d.DebtVolume - d.RepaidVolume, d.UnpaidVolume) << d.DebtNo;
            EXPECT_NEAR(d.DebtAmount - d.RepaidAmount, d.UnpaidAmount, 1e-6) << d.DebtNo;
            EXPECT_GT(std::strlen(d.AccountID), 0u) << d.DebtNo;
        }
}

TEST_F(CreditTrader, CreditReferenceQueriesAndCollateralTransfer)
{
    using namespace MIRUCREDITAPI;
    // Eligibility comes as integers (greater than 0 means eligible), in the
    // order collateral, short selling, financing.
    const auto broker = query(&CMIRUMkplTraderApi::ReqQryBrokerCreditSecurity);
    ASSERT_EQ(2u, broker.size());
    struct Eligible {
        const char* id;
        int collateral, shortSelling, financing;
    } eligible[] = {{"600100", 1, 1, 1}, {"600200", 1, 0, 1}};
    for (size_t i = 0; i < broker.size(); ++i) {
        const auto& b = broker[i].as<CMIRUMkplBrokerCreditSecurityField>();
        EXPECT_STREQ(eligible[i].id, b.SecurityID);
        EXPECT_EQ(eligible[i].collateral, b.IsCollateral) << b.SecurityID;
        EXPECT_EQ(eligible[i].shortSelling, b.IsShortSelling) << b.SecurityID;
        EXPECT_EQ(eligible[i].financing, b.IsFinancing) << b.SecurityID;
        EXPECT_DOUBLE_EQ(0.7, b.CollateralRatio);
        // The cache file copies the first 72 bytes: the three integers sit at 32, 36, 40.
        int raw[3];
        std::memcpy(raw, reinterpret_cast<const char*>(&b) + 32, sizeof raw);
        EXPECT_EQ(b.IsCollateral, raw[0]);
        EXPECT_EQ(b.IsShortSelling, raw[1]);
        EXPECT_EQ(b.IsFinancing, raw[2]);
    }
    // 600100's normal quota, then the special one the data sets aside.
    const auto quota = query(&CMIRUMkplTraderApi::ReqQryCreditPositionQuota);
    ASSERT_EQ(2u, quota.size());
    EXPECT_EQ('0', quota[0].as<CMIRUMkplCreditPositionQuotaField>().CreditPositionType);
    EXPECT_EQ(5000, quota[0].as<CMIRUMkplCreditPositionQuotaField>().TotalQuota);
    EXPECT_EQ(8u, std::strlen(quota[0].as<CMIRUMkplCreditPositionQuotaField>().EndDate));
    EXPECT_EQ('1', quota[1].as<CMIRUMkplCreditPositionQuotaField>().CreditPositionType);
    EXPECT_EQ(3000, quota[1].as<CMIRUMkplCreditPositionQuotaField>().TotalQuota);
    const auto none = query(&CMIRUMkplTraderApi::ReqQryCreditTransfer);
    ASSERT_EQ(1u, none.size());
    EXPECT_FALSE(none[0].hasRecord);
    EXPECT_TRUE(none[0].last);

    struct Case {
        char dir;
        int volume;
        int error;
    } cases[] = {{'b', 600, kplsim::kErrPosition}, {'b', 200, 0}, {'a', 100, 0}, {'x', 100, kplsim::kErrDirection}};
    size_t ok = 0;
    for (const Case& c : cases) {
        CMIRUMkplInputCreditTransferField t{};
        t.ExchangeID = '1';
        fill(t.SecurityID, "600100");
        fill(t.ShareholderID, "A92000100");
        t.TransferDirection = c.dir;
        t.Volume = c.volume;
        const int id = ++req;
        ASSERT_EQ(0, api->ReqCreditTransfer(&t, id));
        ASSERT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
        EXPECT_EQ(c.error, log.forRequest(id)[0].errorId) << c.dir << c.volume;
        if (!c.error)
            ++ok;
        ASSERT_TRUE(log.waitCount("OnRtnCreditTransfer", ok));
    }
    const auto transfers = query(&CMIRUMkplTraderApi::ReqQryCreditTransfer);
    ASSERT_EQ(ok, transfers.size());
    for (const Ev& e : transfers) {
        const auto& t = e.as<CMIRUMkplCreditTransferField>();
        EXPECT_EQ('3', t.TransferStatus);
        EXPECT_EQ(8u, std::strlen(t.OperateTime));   // the declaration time the tables show
        EXPECT_GT(std::strlen(t.AccountID), 0u);
        EXPECT_EQ(0, t.VolumeCanceled);
    }
}

TEST_F(CreditTrader, CollateralMovesBetweenTheOrdinaryAndTheCreditAccount)
{
    using namespace MIRUCREDITAPI;
    auto ordinary = [&] {
        int volume = 0;
        for (const Ev& e : query(&CMIRUMkplTraderApi::ReqInquiryStockPosition))
            if (e.hasRecord) {
                const auto& p = e.as<CMIRUMkplRspInquiryStockPositionField>();
                EXPECT_STREQ("600100", p.SecurityID);
                EXPECT_STREQ("A92000100", p.ShareholderID);
                EXPECT_EQ(p.CurrentPosition, p.AvailablePosition);
                volume += p.AvailablePosition;
            }
        return volume;
    };
    auto credit = [&] {
        for (const Ev& e : query(&CMIRUMkplTraderApi::ReqQryPosition))
            if (e.hasRecord && std::strcmp(e.as<CMIRUMkplPositionField>().SecurityID, "600100") == 0)
                return e.as<CMIRUMkplPositionField>().HistoryPos;
        return 0;
    };
    ASSERT_EQ(300, ordinary());
    ASSERT_EQ(500, credit());
    struct Case {
        char dir;
        int volume, error, ordinary, credit;
    } cases[] = {
        {'a', 400, kplsim::kErrPosition, 300, 500},   // more than the ordinary account holds
        {'a', 300, 0, 0, 800},
        {'b', 200, 0, 200, 600},
        {'m', 100, kplsim::kErrPosition, 200, 600},   // no shares borrowed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error, transfer(c.dir, c.volume)) << c.dir << c.volume;
        EXPECT_EQ(c.ordinary, ordinary()) << c.dir << c.volume;
        EXPECT_EQ(c.credit, credit()) << c.dir << c.volume;
    }

    // Shares held go back against the short-sell debt they name.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    order('j', "600100", 10.00, 1000);
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    std::string shortDebt;
    for (const Ev& e : query(&CMIRUMkplTraderApi::ReqQryCreditDebt))
        if (e.hasRecord && e.as<CMIRUMkplCreditDebtField>().DebtType == '1')
            shortDebt = e.as<CMIRUMkplCreditDebtField>().DebtNo;
    ASSERT_FALSE(shortDebt.empty());
    EXPECT_EQ(0, transfer('m', 400, shortDebt.c_str()));
    EXPECT_EQ(200, credit());
    const auto debts = query(&CMIRUMkplTraderApi::ReqQryCreditDebt);
    const CMIRUMkplCreditDebtField* d = nullptr;
    for (const Ev& e : debts)
        if (e.hasRecord && shortDebt == e.as<CMIRUMkplCreditDebtField>().DebtNo)
            d = &e.as<CMIRUMkplCreditDebtField>();
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(400, d->RepaidVolume);
    EXPECT_EQ(600, d->UnpaidVolume);
    const auto transfers = query(&CMIRUMkplTraderApi::ReqQryCreditTransfer);
    ASSERT_EQ(3u, transfers.size());
    EXPECT_EQ('m', transfers.back().as<CMIRUMkplCreditTransferField>().TransferDirection);
    EXPECT_EQ(400, transfers.back().as<CMIRUMkplCreditTransferField>().Volume);
}

// ---------------------------------------------------------------- margin business of the counter

namespace {

const MIRUCREDITAPI::CMIRUMkplCreditDebtField* debtNo(const std::vector<Ev>& debts, const char* no)
{
    for (const Ev& e : debts)
        if (e.hasRecord && std::strcmp(e.as<MIRUCREDITAPI::CMIRUMkplCreditDebtField>().DebtNo, no) == 0)
            return &e.as<MIRUCREDITAPI::CMIRUMkplCreditDebtField>();
    return nullptr;
}

} // namespace

TEST_F(CreditTrader, CreditOrdersNeedEligibleSecuritiesAndOpenDebts)
{
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00, 100000, 100000));
    ASSERT_TRUE(kplsim::Control::setQuote("600999", '1', 8.00, 100000, 100000));
    struct Case {
        char dir;
        const char* sec;
        double price;
        int volume;
        const char* debt;
        int error;
    } cases[] = {
        {'i', "600999", 8.00, 100, "", kplsim::kErrNotTradable},      // not a margin security
        {'j', "600200", 5.00, 100, "", kplsim::kErrNotTradable},      // financing only
        {'l', "600100", 10.00, 100, "", kplsim::kErrPosition},        // nothing borrowed to return
        {'k', "600100", 10.00, 100, "NOPE", kplsim::kErrTransfer},    // no such debt
        {'k', "600100", 10.00, 100, "D00000001", 0},                  // the data file's financing debt
    };
    for (const Case& c : cases) {
        const int id = order(c.dir, c.sec, c.price, c.volume, c.debt);
        EXPECT_EQ(c.error, log.forRequest(id)[0].errorId) << c.dir << c.sec;
    }
}

TEST_F(CreditTrader, ShortSalesMoveThePositionQuota)
{
    using namespace MIRUCREDITAPI;
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    // The normal quota; 600100 has a special one besides.
    auto quota = [&] {
        for (const Ev& e : query(&CMIRUMkplTraderApi::ReqQryCreditPositionQuota))
            if (e.hasRecord && e.as<CMIRUMkplCreditPositionQuotaField>().CreditPositionType == '0')
                return e.as<CMIRUMkplCreditPositionQuotaField>();
        ADD_FAILURE() << "no normal quota";
        return CMIRUMkplCreditPositionQuotaField{};
    };
    // A short sale above the bid rests: its shares are frozen.
    order('j', "600100", 11.00, 1500);
    CMIRUMkplCreditPositionQuotaField q = quota();
    EXPECT_EQ(1500, q.FrozenQuota);
    EXPECT_EQ(0, q.UsedQuota);
    EXPECT_EQ(3500, q.AvailableQuota);
    // It fills: the shares are lent out.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 11.00, 100000, 100000));
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    q = quota();
    EXPECT_EQ(0, q.FrozenQuota);
    EXPECT_EQ(1500, q.UsedQuota);
    // Buying shares back returns them.
    order('l', "600100", 11.00, 500);
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 2));
    q = quota();
    EXPECT_EQ(1000, q.UsedQuota);
    EXPECT_EQ(4000, q.AvailableQuota);
}

TEST_F(CreditTrader, ShortSalesDrawOnThePositionQuotaTheyName)
{
    using namespace MIRUCREDITAPI;
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    auto maxShort = [&](char quotaType) {
        CMIRUMkplInquiryMaxOrderVolumeField q{};
        q.ExchangeID = '1';
        fill(q.SecurityID, "600100");
        q.Direction = 'j';
        q.LimitPrice = 5.00;
        q.CreditPositionType = quotaType;
        const int id = ++req;
        EXPECT_EQ(0, api->ReqInquiryMaxOrderVolume(&q, id));
        EXPECT_TRUE(log.waitAnswer(id));
        const Ev e = log.forRequest(id)[0];
        return e.hasRecord ? e.as<CMIRUMkplRspInquiryMaxOrderVolumeField>().MaxVolume : -1;
    };
    auto quotas = [&] {
        std::map<char, CMIRUMkplCreditPositionQuotaField> out;
        for (const Ev& e : query(&CMIRUMkplTraderApi::ReqQryCreditPositionQuota))
            if (e.hasRecord)
                out[e.as<CMIRUMkplCreditPositionQuotaField>().CreditPositionType] =
                    e.as<CMIRUMkplCreditPositionQuotaField>();
        return out;
    };
    // 20000 of short quota at 5.00 allow 4000 shares: the normal position
    // (5000) allows them all, the special one (3000) fewer.
    EXPECT_EQ(4000, maxShort('0'));
    EXPECT_EQ(4000, maxShort(0));
    EXPECT_EQ(3000, maxShort('1'));
    auto q = quotas();
    ASSERT_EQ(2u, q.size());
    EXPECT_EQ(5000, q['0'].TotalQuota);
    EXPECT_EQ(3000, q['1'].TotalQuota);
    EXPECT_STREQ("S920001", q['1'].PositionID);
    const auto info = query(&CMIRUMkplTraderApi::ReqQryInvestorCreditInfo);
    ASSERT_TRUE(!info.empty() && info[0].hasRecord);
    EXPECT_STREQ("S920001", info[0].as<CMIRUMkplInvestorCreditInfoField>().StockSpecialPositionID);

    // A resting short sale on the special quota freezes that position
    // quota only; of the short quota's value it holds 1,000 x 11.00.
    auto shortSale = [&](int volume, char quotaType, double price = 11.00) {
        auto o = limitOrder<CMIRUMkplInputOrderField>("600100", '1', "A92000100", 'j', price, volume, ++ref);
        o.CreditPositionType = quotaType;
        const int id = ++req;
        EXPECT_EQ(0, api->ReqOrderInsert(&o, id));
        EXPECT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
        return log.forRequest(id)[0].errorId;
    };
    EXPECT_EQ(0, shortSale(1000, '1'));
    // 20,000.00 - 11,000.00 left: 1,800 at 5.00, fewer than either
    // position quota has left (2,000 and 5,000).
    EXPECT_EQ(1800, maxShort('1'));
    EXPECT_EQ(1800, maxShort('0'));
    q = quotas();
    EXPECT_EQ(1000, q['1'].FrozenQuota);
    EXPECT_EQ(2000, q['1'].AvailableQuota);
    EXPECT_EQ(0, q['0'].FrozenQuota);
    // More than the special quota has left is refused (2100 at 9.00, its
    // position checked before the value); the normal one still takes a
    // sale (700 x 11.00 within the 9,000.00 left).
    EXPECT_EQ(kplsim::kErrPosition, shortSale(2100, '1', 9.00));
    EXPECT_EQ(0, shortSale(700, '0'));
    q = quotas();
    EXPECT_EQ(700, q['0'].FrozenQuota);
    EXPECT_EQ(1000, q['1'].FrozenQuota);
}

TEST_F(CreditTrader, RepaymentsSettleTheDebtTheyName)
{
    using namespace MIRUCREDITAPI;
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    order('i', "600100", 10.00, 100);
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    auto debts = query(&CMIRUMkplTraderApi::ReqQryCreditDebt);
    ASSERT_EQ(2u, debts.size());
    const std::string margin = debts.back().as<CMIRUMkplCreditDebtField>().DebtNo;
    ASSERT_NE("D00000001", margin);

    // Sale proceeds go to the named debt, not to the older one.
    order('k', "600100", 10.00, 100, margin.c_str());
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 2));
    debts = query(&CMIRUMkplTraderApi::ReqQryCreditDebt);
    ASSERT_NE(nullptr, debtNo(debts, margin.c_str()));
    EXPECT_GT(debtNo(debts, margin.c_str())->RepaidAmount, 990.0);
    EXPECT_DOUBLE_EQ(0.0, debtNo(debts, "D00000001")->RepaidAmount);

    // A direct repayment names its debt too, and the debt moves with it.
    CMIRUMkplInputTransferFundField t{};
    t.TransferDirection = 'f';
    t.Amount = 100.0;
    fill(t.SDebtNo, "D00000001");
    const int id = ++req;
    ASSERT_EQ(0, api->ReqTransferFund(&t, id));
    ASSERT_TRUE(log.waitAnswer(id));
    EXPECT_EQ(0, log.forRequest(id)[0].errorId);
    debts = query(&CMIRUMkplTraderApi::ReqQryCreditDebt);
    EXPECT_DOUBLE_EQ(100.0, debtNo(debts, "D00000001")->RepaidAmount);
    EXPECT_DOUBLE_EQ(4900.0, debtNo(debts, "D00000001")->UnpaidAmount);
}

TEST_F(CreditTrader, MaximumVolumeFollowsTheCreditQuotas)
{
    using namespace MIRUCREDITAPI;
    struct Case {
        char dir;
        const char* sec;
        double price;
        int volume;
    } cases[] = {
        {'i', "600100", 10.00, 9400},   // (100000 quota - 5000 debt) / 10.0025, whole lots
        {'j', "600100", 10.00, 2000},   // 20000 short quota / 10
        {'j', "600200", 5.00, 0},       // not for short selling
        {'l', "600100", 10.00, 0},      // nothing borrowed
        {'k', "600100", 10.00, 500},    // the shares held
    };
    for (const Case& c : cases) {
        CMIRUMkplInquiryMaxOrderVolumeField q{};
        q.ExchangeID = '1';
        fill(q.SecurityID, c.sec);
        q.Direction = c.dir;
        q.LimitPrice = c.price;
        const int id = ++req;
        ASSERT_EQ(0, api->ReqInquiryMaxOrderVolume(&q, id));
        ASSERT_TRUE(log.waitAnswer(id));
        const Ev e = log.forRequest(id)[0];
        ASSERT_TRUE(e.hasRecord) << c.dir;
        EXPECT_EQ(c.volume, e.as<CMIRUMkplRspInquiryMaxOrderVolumeField>().MaxVolume) << c.dir << c.sec;
    }
}

TEST(OptionTrader, LoginContractsAndBuyOpen)
{
    using namespace MIRUSPAPI;
    resetBroker();
    QTemporaryDir flow;
    Log log;
    OptionRecorder spi(log);
    CMIRUMkplSPTraderApi* api = CMIRUMkplSPTraderApi::CreateMkplSPTraderApi(flow.path().toLocal8Bit().constData(), true, '0', "");
    api->RegisterSpi(&spi);
    api->RegisterFront(kOptionFront);
    api->SetPrivateFlowMode(2);
    api->Init();
    EXPECT_EQ(0, (loginWith<CMIRUMkplSPTraderApi, CMIRUMkplSPReqUserLoginField>(api, log, "930001", "pass03", 1).errorId));
    EXPECT_EQ(MIRUKPL::kErrCreditAlreadyLoggedIn,
              (loginWith<CMIRUMkplSPTraderApi, CMIRUMkplSPReqUserLoginField>(api, log, "930001", "pass03", 2).errorId));

    CMIRUMkplSPQrySecurityField q{};
    q.ExchangeID = '1';
    ASSERT_EQ(0, api->ReqQrySecurity(&q, 3));
    ASSERT_TRUE(log.waitAnswer(3));
    ASSERT_EQ(1u, log.forRequest(3).size());
    const auto c = log.forRequest(3)[0].as<CMIRUMkplSPSecurityField>();
    EXPECT_STREQ("10000001", c.SecurityID);
    EXPECT_EQ(10000, c.VolumeMultiple);
    EXPECT_DOUBLE_EQ(2.7, c.StrikePrice);
    EXPECT_NE(std::this_thread::get_id(), log.forRequest(3)[0].thread);

    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1000, 50, 50));
    struct Case {
        char dir;
        char offset;
        int volume;
        int error;
    } cases[] = {{'0', '0', 2, 0}, {'1', '1', 3, kplsim::kErrPosition}, {'0', '2', 1, kplsim::kErrDirection}};
    int id = 10;
    for (const Case& k : cases) {
        CMIRUMkplSPInputOrderField o{};
        o.ExchangeID = '1';
        fill(o.ShareholderID, "A93000100");
        fill(o.SecurityID, "10000001");
        o.Direction = k.dir;
        o.OffsetFlag = k.offset;
        o.HedgeFlag = '1';
        o.LimitPrice = 0.1000;
        o.VolumeTotalOriginal = k.volume;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.OrderRef = id;
        ASSERT_EQ(0, api->ReqOrderInsert(&o, ++id));
        ASSERT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
        EXPECT_EQ(k.error, log.forRequest(id)[0].errorId) << k.dir << k.offset;
    }
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    ASSERT_TRUE(lantest::waitFor([&] {
        const auto o = log.events("OnRtnOrder");
        return !o.empty() && o.back().as<CMIRUMkplSPOrderField>().OrderStatus == '3';   // all traded
    }));
    EXPECT_EQ('0', log.events("OnRtnTrade")[0].as<CMIRUMkplSPTradeField>().OffsetFlag);

    CMIRUMkplSPQryPositionField qp{};
    ASSERT_EQ(0, api->ReqQryPosition(&qp, 50));
    ASSERT_TRUE(log.waitAnswer(50));
    ASSERT_EQ(1u, log.forRequest(50).size());
    const auto pos = log.forRequest(50)[0].as<CMIRUMkplSPPositionField>();
    EXPECT_EQ('2', pos.PosiDirection);
    EXPECT_EQ(2, pos.CurrentPosition);

    // The option window shows the real-time available money beside the risk degree.
    CMIRUMkplSPQryTradingAccountField qa{};
    ASSERT_EQ(0, api->ReqQryTradingAccount(&qa, 51));
    ASSERT_TRUE(log.waitAnswer(51));
    ASSERT_EQ(1u, log.forRequest(51).size());
    const auto funds = log.forRequest(51)[0].as<CMIRUMkplSPTradingAccountField>();
    EXPECT_GT(funds.UsefulMoney, 0.0);
    EXPECT_DOUBLE_EQ(funds.UsefulMoney, funds.RealTimeUsefulMoney);
    EXPECT_EQ('0', funds.RiskLevel);

    // A cancel names the contract; a contract id without its end is refused unsent.
    CMIRUMkplSPInputOrderActionField cancel{};
    cancel.ExchangeID = '1';
    cancel.ActionFlag = '0';
    fill(cancel.OrderSysID, "0000000001");
    std::memset(cancel.SecurityID, '1', sizeof cancel.SecurityID);
    EXPECT_EQ(kplsim::kRetBadRecord, api->ReqOrderAction(&cancel, 55));
    fill(cancel.SecurityID, "10000001");
    EXPECT_EQ(0, api->ReqOrderAction(&cancel, 56));

    // Exercise is not offered by the simulated counter: a clear refusal.
    CMIRUMkplSPInputExerciseField ex{};
    ASSERT_EQ(0, api->ReqExerciseInsert(&ex, 60));
    ASSERT_TRUE(lantest::waitFor([&] { return !log.forRequest(60).empty(); }));
    EXPECT_EQ(QStringLiteral("模拟柜台暂不支持该业务"), log.forRequest(60)[0].errorMsg);
    api->Release();
}

// Options trade T+0: today's opens close the same day, and the position
// reports what was opened and closed.
TEST(OptionTrader, TodaysOpensCloseTheSameDay)
{
    using namespace MIRUSPAPI;
    resetBroker();
    QTemporaryDir flow;
    Log log;
    OptionRecorder spi(log);
    CMIRUMkplSPTraderApi* api = CMIRUMkplSPTraderApi::CreateMkplSPTraderApi(flow.path().toLocal8Bit().constData(), true, '0', "");
    api->RegisterSpi(&spi);
    api->RegisterFront(kOptionFront);
    api->SetPrivateFlowMode(2);
    api->Init();
    ASSERT_EQ(0, (loginWith<CMIRUMkplSPTraderApi, CMIRUMkplSPReqUserLoginField>(api, log, "930001", "pass03", 1).errorId));
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1000, 50, 50));
    const auto send = [&](char dir, char offset, int volume, int id) {
        CMIRUMkplSPInputOrderField o{};
        o.ExchangeID = '1';
        fill(o.ShareholderID, "A93000100");
        fill(o.SecurityID, "10000001");
        o.Direction = dir;
        o.OffsetFlag = offset;
        o.HedgeFlag = '1';
        o.LimitPrice = 0.1000;
        o.VolumeTotalOriginal = volume;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.OrderRef = id;
        EXPECT_EQ(0, api->ReqOrderInsert(&o, id));
        EXPECT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
        return log.forRequest(id)[0].errorId;
    };
    EXPECT_EQ(0, send('0', '0', 3, 10));
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    EXPECT_EQ(0, send('1', '1', 2, 11)) << "closing today's open is allowed";
    EXPECT_EQ(kplsim::kErrPosition, send('1', '1', 2, 12)) << "only one is left";
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 2));

    CMIRUMkplSPQryPositionField qp{};
    ASSERT_EQ(0, api->ReqQryPosition(&qp, 50));
    ASSERT_TRUE(log.waitAnswer(50));
    ASSERT_EQ(1u, log.forRequest(50).size());
    const auto pos = log.forRequest(50)[0].as<CMIRUMkplSPPositionField>();
    EXPECT_EQ(0, pos.HistoryPos);
    EXPECT_EQ(1, pos.TodayPos);
    EXPECT_EQ(1, pos.CurrentPosition);
    EXPECT_EQ(3, pos.OpenVolume);
    EXPECT_EQ(2, pos.CloseVolume);
    EXPECT_NEAR(2 * 0.1 * 10000, pos.CloseAmount, 1e-6);
    EXPECT_EQ(0, pos.PrePosition);
    EXPECT_EQ(1, pos.AvailablePosition);
    // The contract left open keeps its third of the cost and of the open
    // cost; the day's open amount stays.
    EXPECT_NEAR(0.1 * 10000, pos.TotalPosCost, 1e-6);
    EXPECT_NEAR(0.1 * 10000, pos.OpenCost, 1e-6);
    EXPECT_NEAR(3 * 0.1 * 10000, pos.OpenAmount, 1e-6);
    EXPECT_NEAR(pos.MarketValue - 0.1 * 10000, pos.PositionProfit, 1e-6);
    api->Release();
}

} // namespace
