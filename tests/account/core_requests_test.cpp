// The account store's request layer: the refusals every kind shares, the
// account's defaults, the once-a-day queries and the trader re-login.

#include "core_fixture.h"

#include <QSignalSpy>
#include <QTimer>

#include <thread>

using namespace LOZ_SC_Space;
using coretest::FakeTDApi;
using coretest::FakeXMdApi;

namespace {

class Requests : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        store = new coretest::Store(ApiType_Stock);
        td = new FakeTDApi(store);
        store->setTDApi(td);
        store->setDefaultInvestor(QStringLiteral("910001"));
    }
    void TearDown() override
    {
        wm->setReadyToQuit(false);
        wm->isDisableTrade = false;
        delete store;
        CoreTest::TearDown();
    }

    coretest::Store *store = nullptr;
    FakeTDApi *td = nullptr;
};

TEST_F(Requests, OrdersAreRefusedInOrderClosingNoWrapperMonitorOnly)
{
    int order = 0;
    int id = 77;

    wm->setReadyToQuit(true);
    wm->isDisableTrade = true;
    EXPECT_EQ(store->reqOrderInsert(&order, id), -999);
    wm->setReadyToQuit(false);
    EXPECT_EQ(store->reqOrderInsert(&order, id), -997);
    for (auto cancel : {std::function<int()>([&] { return store->reqOrderAction(&order, id); }),
                        std::function<int()>([&] { return store->reqOrderActionByOrderField(&order, id, true); }),
                        std::function<int()>([&] { return store->reqOrderActionByOrderField(&order, false); }),
                        std::function<int()>([&] { return store->reqOrderActionByOrderSysID("123", id); }),
                        std::function<int()>([&] { return store->reqCancelCreditTransferByField(&order, id); })})
        EXPECT_EQ(cancel(), -997);
    EXPECT_EQ(id, 77) << "nothing was assigned";
    EXPECT_TRUE(td->calls().isEmpty());
    EXPECT_TRUE(store->ordersInserted.isEmpty());

    wm->isDisableTrade = false;
    store->setTDApi(nullptr);
    EXPECT_EQ(store->reqOrderInsert(&order, id), -998);
    store->setTDApi(td);

    td->result = 12345;
    EXPECT_EQ(store->reqOrderInsert(&order, id), 12345);
    EXPECT_TRUE(store->ordersInserted.isEmpty()) << "a refused order is not booked";

    td->result = 0;
    EXPECT_EQ(store->reqOrderInsert(&order, id), 0);
    ASSERT_EQ(store->ordersInserted.size(), 1);
    EXPECT_EQ(store->ordersInserted[0].first, &order);
    EXPECT_EQ(store->ordersInserted[0].second, id);
}

TEST_F(Requests, OrdersFromWorkerThreadsGetDistinctIds)
{
    constexpr int perThread = 2000;
    std::vector<int> ids[2];
    auto send = [&](std::vector<int> &out) {
        int order = 0;
        for (int i = 0; i < perThread; ++i) {
            int id = -1;
            EXPECT_EQ(store->reqOrderInsert(&order, id), 0);
            out.push_back(id);
        }
    };
    std::thread a(send, std::ref(ids[0]));
    std::thread b(send, std::ref(ids[1]));
    a.join();
    b.join();
    QSet<int> all;
    for (const auto &v : ids)
        for (int id : v)
            all.insert(id);
    EXPECT_EQ(all.size(), 2 * perThread);
}

TEST_F(Requests, QueriesCarryTheDefaultsAndBothOverloadsSendTheSame)
{
    struct Case
    {
        const char *expected;
        std::function<int(int &)> withId;
        std::function<int()> without;
    };
    auto *s = store;
    const Case cases[] = {
        {"shareholder:", [s](int &r) { return s->reqQryShareholder(r); }, [s] { return s->reqQryShareholder(); }},
        {"order:910001", [s](int &r) { return s->reqQryOrder(r); }, [s] { return s->reqQryOrder(); }},
        {"trade:910001", [s](int &r) { return s->reqQryTrade(r); }, [s] { return s->reqQryTrade(); }},
        {"condOrder:910001", [s](int &r) { return s->reqQryCondOrder(r); }, [s] { return s->reqQryCondOrder(); }},
        {"investorTradingFee:910001", [s](int &r) { return s->reqQryInvestorTradingFee(r); },
         [s] { return s->reqQryInvestorTradingFee(); }},
        {"tradingFee", [s](int &r) { return s->reqQryTradingFee(r); }, [s] { return s->reqQryTradingFee(); }},
        {"hkPriceTick", [s](int &r) { return s->reqQryHKPriceTickInfo(r); },
         [s] { return s->reqQryHKPriceTickInfo(); }},
        {"security:49,0", [s](int &r) { return s->reqQrySecurity('1', 0, r); },
         [s] { return s->reqQrySecurity('1', 0); }},
        {"fundTransferDetail", [s](int &r) { return s->reqQryFundTransferDetail(r, 'x'); },
         [s] { return s->reqQryFundTransferDetail('7'); }},
        {"transfer:1,100,a,b,c,d", [s](int &r) { return s->reqTransferFund('1', 100, "a", "b", "c", "d", r); },
         [s] { return s->reqTransferFund('1', 100, "a", "b", "c", "d"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        td->clearCalls();
        int id = -1;
        EXPECT_EQ(c.withId(id), 0);
        EXPECT_EQ(id, store->GetCurReqID()) << "the caller holds the id the wrapper took";
        EXPECT_EQ(c.without(), 0);
        EXPECT_EQ(td->calls(), QStringList({c.expected, c.expected}));
    }

    wm->setReadyToQuit(true);
    td->clearCalls();
    for (const Case &c : cases) {
        int id = -1;
        EXPECT_EQ(c.withId(id), -999);
        EXPECT_EQ(c.without(), -999);
    }
    EXPECT_TRUE(td->calls().isEmpty());
    wm->setReadyToQuit(false);
    store->setTDApi(nullptr);
    for (const Case &c : cases)
        EXPECT_EQ(c.without(), -998);
    store->setTDApi(td);
}

TEST_F(Requests, FundsAndPositionQueriesCountWhatIsInFlight)
{
    store->setDefaultInvestor(QString());
    EXPECT_EQ(store->reqQryTradingAccount(), -997);
    EXPECT_EQ(store->tradingAccountInFlight(), 0);
    EXPECT_TRUE(td->calls().isEmpty());

    store->setDefaultInvestor(QStringLiteral("910001"));
    EXPECT_EQ(store->reqQryTradingAccount(), 0);
    EXPECT_EQ(store->reqQryPosition(), 0);
    EXPECT_EQ(store->tradingAccountInFlight(), 1);
    EXPECT_EQ(store->positionInFlight(), 1);
    td->result = -3;
    EXPECT_EQ(store->reqQryTradingAccount(), -3);
    EXPECT_EQ(store->reqQryPosition(), -3);
    EXPECT_EQ(store->tradingAccountInFlight(), 1);
    EXPECT_EQ(store->positionInFlight(), 1);
    EXPECT_EQ(td->calls().first(), QStringLiteral("tradingAccount:910001"));
}

TEST_F(Requests, DailyQueriesGoOutOncePerTradingDay)
{
    struct Case
    {
        std::function<void(const QString &)> record;
        std::function<int()> send;
    };
    auto *s = store;
    const Case cases[] = {
        {[s](const QString &d) { s->setETFFileDay(d); }, [s] { return s->reqQryETFFile(); }},
        {[s](const QString &d) { s->setIPONumberDay(d); }, [s] { return s->reqQryIPONumber(); }},
        {[s](const QString &d) { s->setIPOMatchDay(d); }, [s] { return s->reqQryIPOMatch(); }},
    };
    // The ETF file goes to the spot-stock platform object, which the fake
    // wrapper lacks (-999); what matters is whether it was refused here.
    for (const Case &c : cases) {
        store->tradingDay = QStringLiteral("20260413");
        c.record(QString());
        EXPECT_NE(c.send(), -997) << "no complete answer yet";
        c.record(QStringLiteral(" 20260413 "));
        EXPECT_EQ(c.send(), -997);
        store->tradingDay = QStringLiteral("20260414");
        EXPECT_NE(c.send(), -997) << "a new trading day";
        store->tradingDay.clear();
        EXPECT_NE(c.send(), -997) << "before the login answer";
    }
    EXPECT_EQ(td->calls().count(QStringLiteral("ipoNumber")), 3);
}

TEST_F(Requests, StockPositionInquiriesGoThroughTheSecurityAndTheShareholder)
{
    int id = -1;
    EXPECT_EQ(store->reqInquiryStockPosition(QStringLiteral("600000_1"), id), -997) << "unknown key";
    MySecurityInfo info;
    info.securityID = QStringLiteral("600000");
    info.exchangeID = '1';
    info.marketCode = '1';
    store->securities.insert(QStringLiteral("600000_1"), info);
    // Without a platform object the fake wrapper's base request answers -999.
    EXPECT_EQ(store->reqInquiryStockPosition(QStringLiteral("600000_1"), id), -999);
    EXPECT_EQ(store->reqInquiryStockPositionAll(), -999);
}

TEST_F(Requests, PasswordChangeKeepsTheNewPasswordOnlyWhenSent)
{
    int id = -1;
    store->setLoginUserID(QStringLiteral("910001"));
    td->result = -7;
    EXPECT_EQ(store->reqUserPasswordUpdate("old", "new1", id), -7);
    EXPECT_TRUE(store->pendingNewPassword().isEmpty());
    td->result = 0;
    EXPECT_EQ(store->reqUserPasswordUpdate("old", "new2", id), 0);
    EXPECT_EQ(store->pendingNewPassword(), QStringLiteral("new2"));
    EXPECT_EQ(td->calls().last(), QStringLiteral("password:910001,old,new2"));
}

TEST_F(Requests, CreditBookkeepingChangesOnlyOnSuccess)
{
    store->setNeedQryCreditDebt(2);
    EXPECT_EQ(store->reqQryCreditDebt(), -999) << "no credit platform object";
    EXPECT_EQ(store->needQryCreditDebt(), 2);

    auto *record = new MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField{};
    store->brokerSecurities().insert(QStringLiteral("600000_1"), record);
    store->collateral().insert(QStringLiteral("600000_1"));
    EXPECT_EQ(store->reqQryBrokerCreditSecurity(), -999);
    EXPECT_EQ(store->getCreditBrokerSecurity().size(), 1) << "kept when the query was not sent";
    EXPECT_EQ(store->getCBSCollateralList().size(), 1);
}

TEST_F(Requests, LogoutsMarkTheChainAndWaitBeforeSending)
{
    FakeXMdApi md(store);
    store->setXMdApi(&md);
    store->setLoginUserID(QStringLiteral("910001"));
    store->setIsNeedInitTD(false);
    QElapsedTimer clock;
    clock.start();
    store->reqTDUserLogout();
    EXPECT_GE(clock.elapsed(), 45);
    EXPECT_TRUE(store->getIsNeedInitTD());
    EXPECT_EQ(td->calls().last(), QStringLiteral("logout:910001"));
    store->reqMDUserLogout();
    EXPECT_EQ(md.calls.last(), QStringLiteral("logout:910001"));
    EXPECT_EQ(store->reqMDUserLogin("u", "p"), 0);
    EXPECT_EQ(store->ReqInquiryMarketDataMirror("600000", '1'), 0);
    store->setXMdApi(nullptr);
    EXPECT_EQ(store->reqMDUserLogin("u", "p"), -998);
    EXPECT_EQ(store->ReqInquiryMarketDataMirror("600000", '1'), -998);
}

TEST_F(Requests, TraderLoginCarriesTheTerminalInformation)
{
    store->terminalInfo = QStringLiteral("PC;IIP=NA;");
    EXPECT_EQ(store->reqTDUserLogin("910001", "pass01"), 0);
    EXPECT_EQ(td->calls().last(), QStringLiteral("login:910001,pass01,PC;IIP=NA;"));
    store->setTDApi(nullptr);
    EXPECT_EQ(store->reqTDUserLogin("910001", "pass01"), -998);
    store->setTDApi(td);
}

TEST_F(Requests, RefusedLoginsRetryWithAGrowingDelaySharedByTheKind)
{
    coretest::Store other(ApiType_Stock);
    store->applyTDReLoginRule(true, 0);
    EXPECT_EQ(coretest::Store::getTDReLoginDelay(ApiType_Stock), 0);

    // Before the first success nothing is retried.
    store->applyTDReLoginRule(false, 256);
    EXPECT_FALSE(store->reLoginTimer()->isActive());

    store->setIsTDLoginOnce(true);
    other.setIsTDLoginOnce(true);
    store->applyTDReLoginRule(false, 256);
    EXPECT_TRUE(store->reLoginTimer()->isActive());
    EXPECT_EQ(store->reLoginTimer()->interval(), 0);
    store->applyTDReLoginRule(false, 256);
    EXPECT_EQ(store->reLoginTimer()->interval(), 1000);
    other.applyTDReLoginRule(false, 256);
    EXPECT_EQ(other.reLoginTimer()->interval(), 2000) << "the delay is shared by the kind";
    for (int i = 0; i < 40; ++i)
        store->applyTDReLoginRule(false, 256);
    EXPECT_EQ(coretest::Store::getTDReLoginDelay(ApiType_Stock), 30000);
    store->applyTDReLoginRule(false, 61568);
    EXPECT_FALSE(store->reLoginTimer()->isActive());
    EXPECT_EQ(coretest::Store::getTDReLoginDelay(ApiType_Stock), 0) << "another code resets";

    coretest::Store credit(ApiType_Credit);
    credit.setIsTDLoginOnce(true);
    credit.applyTDReLoginRule(false, 61568);
    EXPECT_TRUE(credit.reLoginTimer()->isActive());
    EXPECT_EQ(coretest::Store::getTDReLoginDelay(ApiType_Credit), 1000);
    credit.applyTDReLoginRule(true, 0);
    EXPECT_FALSE(credit.reLoginTimer()->isActive());
    EXPECT_EQ(coretest::Store::getTDReLoginDelay(ApiType_Credit), 0);
}

TEST_F(Requests, TheReLoginTimerLogsAndLogsInAgainWithTheStoredCredentials)
{
    store->setLoginUserID(QStringLiteral("910001"));
    store->setLoginPW(QStringLiteral("pass01"));
    store->setIsTDLoginOnce(true);
    store->applyTDReLoginRule(true, 0);
    store->applyTDReLoginRule(false, 256);
    // The credentials in force when the deferred login runs are used.
    store->setLoginPW(QStringLiteral("pass02"));
    ASSERT_TRUE(lantest::waitFor([&] { return td->calls().contains(QStringLiteral("login:910001,pass02,PC;HD=NA;")); }));
    EXPECT_TRUE(logHas(QStringLiteral("玄枢TD登录失败后重新请求登录")));
    store->applyTDReLoginRule(true, 0);
}

} // namespace
