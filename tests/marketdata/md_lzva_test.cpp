// The value-added client and the store's hookup of it: the queue (paging
// under one request id, self-paging, refused sends, stray ends, the head
// time-out), address parsing, refusals and their exact log lines.
#include "md_support.h"

#include "marketdata/LZVAApi.h"

#include "LZValueAddProApi.h"

using namespace LOZ_SC_Space;
using namespace LZVALUEADDPROAPI;

namespace {

using mdtest::gFakeVa;
using mdtest::makeFakeVa;

// Points the client at a recording library in place of the real one. The factory and gFakeVa are
// global, so one client at a time is observed through fake, and each test must leave both as it
// found them.
class LZVATest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gFakeVa = &fake;
        LZVAApi::setVendorFactory(&makeFakeVa);
    }
    void TearDown() override
    {
        // Without this reset, a client created by a later test outside this fixture would still
        // get the recording library. The quit flag is cleared here as well because a test that
        // stops early on an ASSERT may have left it set.
        LZVAApi::setVendorFactory(nullptr);
        log.wm()->setReadyToQuit(false);
    }
    // A client of the store whose library is the recording one.
    void startClient(LZVAApi &api, mdtest::Store &store, const QString &address = QStringLiteral("127.0.0.1:6001"))
    {
        // The node must be stored before the client starts, because the initialisation thread
        // takes its address from the store.
        store.setNode("va", address, QStringLiteral("增值一"));
        api.startInitThread();
        // Initialisation runs on another thread, so the flag is read under the fake's mutex. If
        // the wait fails, the ASSERT leaves only this helper; the calling test goes on and fails
        // at its own checks.
        ASSERT_TRUE(lantest::waitFor([&] {
            std::lock_guard<std::mutex> lock(fake.mutex);
            return fake.inited;
        }));
        // Calls and log lines from starting up are thrown away, so tests can compare complete
        // lists. log.lines() returns the lines gathered since its last call, so calling it without
        // using the result empties the log.
        fake.calls.clear();
        log.lines();
    }

    mdtest::LogCapture log;
    mdtest::FakeVaApi fake;
};

} // namespace

TEST_F(LZVATest, AddressIsAHostAndAPortJoinedByOneColon)
{
    struct Case
    {
        const char *address;
        bool valid;
        const char *host;
        int port;
    };
    // Spaces around the host and the port are trimmed. An address without a colon or with two of
    // them is refused as a whole: no host or port is passed on, and the library is not
    // initialised.
    const Case cases[] = {
        {"10.1.1.1:6001", true, "10.1.1.1", 6001},
        {" 10.1.1.1 : 6001 ", true, "10.1.1.1", 6001},
        {"10.1.1.1", false, "", 0},
        {"10.1.1.1:6001:7", false, "", 0},
    };
    for (const Case &c : cases) {
        // Each case has its own recording library, since inited, host and port would otherwise
        // keep the values of the case before.
        mdtest::FakeVaApi lib;
        gFakeVa = &lib;
        mdtest::Store store;
        store.setNode("va", QString::fromLatin1(c.address), QStringLiteral("增值一"));
        log.lines();
        {
            LZVAApi api(&store);
            api.startInitThread();
            // Because Release waits for the thread, the fields of lib can be read below without
            // the mutex.
            api.Release();   // waits for the initialisation thread
        }
        EXPECT_EQ(lib.inited, c.valid) << c.address;
        EXPECT_EQ(lib.host, c.host) << c.address;
        EXPECT_EQ(lib.port, c.port) << c.address;
        const QStringList lines = log.lines();
        // The log line quotes the address as it was configured, before any trimming, and must
        // appear exactly for the refused addresses.
        const QString invalid = QStringLiteral("增值服务配置地址无效:增值一, ") + QString::fromLatin1(c.address);
        EXPECT_EQ(lines.contains(invalid), !c.valid) << c.address;
    }
    // The library of the last case is gone by now, so the global pointer must go back to the
    // fixture's own.
    gFakeVa = &fake;
}

TEST_F(LZVATest, OneQueryInFlightAndHistoryLogLines)
{
    mdtest::Store store;
    LZVAApi api(&store);
    startClient(api, store);
    fake.results["ReqInquiryHistoryCapital"] = 0;
    int first = 0, second = 0;
    EXPECT_EQ(api.ReqInquiryHistoryCapital(QStringLiteral("ignored"), QStringLiteral("20260101"),
                                           QStringLiteral("20261231"), '2', QString(), 3, first),
              0);
    // The first query is still in flight, so this one is queued: it returns 0 and gets its request
    // id, but reaches the library only after the first has ended.
    EXPECT_EQ(api.ReqInquiryHistoryOrderEX(QString(), QStringLiteral("20260101"), QStringLiteral("20261231"), '2',
                                           QString(35, QLatin1Char('6')), 1, second),
              0);
    EXPECT_EQ(fake.ops(), std::vector<std::string>{"ReqInquiryHistoryCapital"});
    EXPECT_EQ(fake.calls[0].requestId, first);
    const auto &capital = fake.record<CLZVDReqQryHistoryCapitalField>(0);
    EXPECT_STREQ(capital.CustomerID, "");   // the account id stays out of the record
    EXPECT_STREQ(capital.BeginDate, "20260101");
    EXPECT_EQ(capital.QryFlag, '2');
    EXPECT_EQ(capital.PageSize, 200);
    // The page number comes from the caller, while the page size of 200 is set by the client.
    EXPECT_EQ(capital.PageNum, 3);
    // The queued order query has written no line yet; its log lines belong to the moment it is
    // sent.
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("现货历史资金查询请求:  第3页"),
                                        QStringLiteral("发送请求成功：现货历史资金查询请求。返回值: 0")}));
    EXPECT_TRUE(api.hasReqingTask());

    // An end for another id is logged and leaves the head alone: nothing is
    // sent again.
    api.slot_LZVA_OneReqFinished(second, true);
    EXPECT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("增值服务查询结束通知与在途查询不符，请求号: %1，在途请求号: %2")
                                           .arg(second)
                                           .arg(first)});

    // The end of the query in flight removes it and sends the next one from inside the same call,
    // so no waiting is needed before the check.
    api.slot_LZVA_OneReqFinished(first, true);
    ASSERT_EQ(fake.ops(), (std::vector<std::string>{"ReqInquiryHistoryCapital", "ReqInquiryHistoryOrderEX"}));
    // The security id of 35 characters was given at queueing time and is cut to the 30 that the
    // record holds.
    EXPECT_EQ(std::string(fake.record<CLZVDReqQryHistoryOrderEXField>(1).SecurityID), std::string(30, '6'));
    api.slot_LZVA_OneReqFinished(second, true);
    EXPECT_FALSE(api.hasReqingTask());
}

TEST_F(LZVATest, DividendPagesItselfUnderOneRequestId)
{
    mdtest::Store store;
    LZVAApi api(&store);
    startClient(api, store);
    int id = 0;
    EXPECT_EQ(api.ReqInquiryDividendData(QStringLiteral("600100"), '1', id), 0);
    // The second argument tells whether the whole result has arrived. For a dividend query, false
    // makes the client send the next page under the same id: the first false sends page 2, the
    // second sends page 3, and true ends the query. That gives three calls for three ends.
    api.slot_LZVA_OneReqFinished(id, false);
    api.slot_LZVA_OneReqFinished(id, false);
    api.slot_LZVA_OneReqFinished(id, true);
    ASSERT_EQ(fake.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fake.calls[size_t(i)].requestId, id);
        const auto &r = fake.record<CLZVDQryDividendInfoField>(size_t(i));
        EXPECT_EQ(r.PageNum, i + 1);
        // The caller passes no dates for a dividend query; the client fills in a fixed range and
        // repeats it on each page.
        EXPECT_STREQ(r.BeginDate, "19000101");
        EXPECT_STREQ(r.EndDate, "20990101");
        EXPECT_STREQ(r.SecurityID, "600100");
    }
    EXPECT_FALSE(api.hasReqingTask());

    // A history query ending without total-last is not continued.
    int h = 0;
    api.ReqInquiryHistoryHold(QString(), QString(), QString(), '2', QString(), 1, h);
    api.slot_LZVA_OneReqFinished(h, false);
    // There were three dividend calls, so a count of 4 means the history query went out once. Its
    // pages are asked for by the caller, and the end removes it from the queue even when more
    // pages exist.
    EXPECT_EQ(fake.calls.size(), 4u);
    EXPECT_FALSE(api.hasReqingTask());
}

TEST_F(LZVATest, RefusedSendLeavesTheQueueAndTheNextGoesOut)
{
    mdtest::Store store;
    LZVAApi api(&store);
    startClient(api, store);
    int a = 0, b = 0, c = 0;
    api.ReqInquiryHistoryCapital(QString(), QString(), QString(), '2', QString(), 1, a);
    // The refusal is arranged before the call, but the query still returns 0, because it waits
    // behind the first one and the library has not been asked yet.
    fake.results["ReqInquiryHistoryTradeEX"] = -2;
    EXPECT_EQ(api.ReqInquiryHistoryTradeEX(QString(), QString(), QString(), '2', QString(), 1, b), 0);   // queued
    api.ReqInquiryHistoryHold(QString(), QString(), QString(), '2', QString(), 1, c);
    log.lines();
    // This single call does three things in order: it removes a, tries b and drops it on -2, and
    // sends c. If the refused query stayed at the head, no end would ever come for it and the
    // queue would stand still.
    api.slot_LZVA_OneReqFinished(a, true);
    // The refused one is dropped with a log line and the next one is sent.
    EXPECT_EQ(fake.ops(), (std::vector<std::string>{"ReqInquiryHistoryCapital", "ReqInquiryHistoryTradeEX",
                                                    "ReqInquiryHistoryHold"}));
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("现货历史成交记录查询请求:  第1页"),
                                        QStringLiteral("发送请求失败：现货历史成交记录查询请求。返回值: -2"),
                                        QStringLiteral("增值服务查询发送失败，移出队列。请求号: %1，返回值: -2").arg(b),
                                        QStringLiteral("现货历史持仓查询请求:  第1页"),
                                        QStringLiteral("发送请求成功：现货历史持仓查询请求。返回值: 0")}));
    // A refused send made at once returns its code and keeps nothing.
    api.slot_LZVA_OneReqFinished(c, true);
    int d = 0;
    // The queue is empty now, so the send happens during the call and the caller gets the
    // library's -2 itself. Compare the queued case above, where the refusal could be seen only in
    // the log.
    EXPECT_EQ(api.ReqInquiryHistoryTradeEX(QString(), QString(), QString(), '2', QString(), 1, d), -2);
    EXPECT_FALSE(api.hasReqingTask());
}

TEST_F(LZVATest, AHeadThatNeverEndsTimesOut)
{
    mdtest::Store store;
    LZVAApi api(&store);
    startClient(api, store);
    // A short time-out keeps the test quick. No end is delivered for the first query, so only the
    // time-out can bring the second one out.
    api.setHeadTimeout(100);
    int a = 0, b = 0;
    api.ReqInquiryDividendData(QStringLiteral("600100"), '1', a);
    api.ReqQryHKshareEvent(QStringLiteral("00700"), b);
    ASSERT_TRUE(lantest::waitFor([&] { return fake.calls.size() == 2; }));
    EXPECT_EQ(fake.calls[1].op, "ReqQryHKshareEvent");
    EXPECT_TRUE(log.lines().contains(QStringLiteral("增值服务查询超时未结束，移出队列。请求号: %1").arg(a)));
    // The timed-out dividend query is not continued by a late end.
    api.slot_LZVA_OneReqFinished(b, true);
    // For a dividend query in flight, an end with false would send page 2. This id has left the
    // queue, so the count must stay at 2.
    api.slot_LZVA_OneReqFinished(a, false);
    EXPECT_EQ(fake.calls.size(), 2u);
}

TEST_F(LZVATest, KindsAndRefusals)
{
    mdtest::Store credit(ApiType_Credit);
    LZVAApi api(&credit);
    startClient(api, credit);
    int id = 0;
    api.ReqInquiryHistoryCapital(QString(), QString(), QString(), '2', QString(), 1, id);
    api.slot_LZVA_OneReqFinished(id, true);
    api.ReqQryCreditHistoryDebtInfo(QString(), QString(), QString(), '2', QString(), 1, id);
    api.slot_LZVA_OneReqFinished(id, true);
    api.ReqQryVATradingAccount(QString(50, QLatin1Char('8')));
    // For a credit account the client picks the credit form of a request where there is one, as
    // for the history capital and the trading account. The debt query goes out under its own name.
    EXPECT_EQ(fake.ops(), (std::vector<std::string>{"ReqCreditInquiryHistoryCapital", "ReqQryCreditHistoryDebtInfo",
                                                    "ReqCreditQryVATradingAccount"}));
    // The account id of 50 characters is cut to the 46 that the credit record holds.
    EXPECT_EQ(std::string(fake.record<CLZVDCreditQryTradingAccountField>(2).AccountID), std::string(46, '8'));
    EXPECT_EQ(api.SubscribeInvestorRealTimeCreditInfo(), 0);

    // Closing and option accounts: -999, nothing sent, nothing logged.
    log.lines();
    // Calls and log are emptied first, so the two checks at the end of the test cover all the
    // refusals in between.
    fake.calls.clear();
    log.wm()->setReadyToQuit(true);
    EXPECT_EQ(api.ReqQryInvestor(), -999);
    EXPECT_EQ(api.ReqUserLogin(QStringLiteral("c001"), QStringLiteral("pw")), -999);
    EXPECT_EQ(api.SubscribeFundsFlowMarketData(QStringLiteral("600100"), '1'), -999);
    // The flag is cleared before the next clients are made, so that the refusals below do not come
    // from closing.
    log.wm()->setReadyToQuit(false);
    mdtest::Store option(ApiType_SOption);
    LZVAApi optionApi(&option);
    EXPECT_EQ(optionApi.ReqQryInvestor(), -999);
    EXPECT_EQ(optionApi.ReqUserLogout(QStringLiteral("o")), -999);
    mdtest::Store stock;
    LZVAApi stockApi(&stock);
    EXPECT_EQ(stockApi.SubscribeInvestorRealTimeCreditInfo(), -999);   // credit only
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(LZVATest, LoginCutsItsFieldsAndNeverLogsThePassword)
{
    mdtest::Store store;
    LZVAApi api(&store);
    startClient(api, store);
    const QString password = QString(45, QLatin1Char('p'));
    // Overlong fields are cut and the login is still sent: 25 characters of the user id become 20
    // and 45 of the password become 40.
    EXPECT_EQ(api.ReqUserLogin(QString(25, QLatin1Char('u')), password), 0);
    ASSERT_EQ(fake.calls.size(), 1u);
    const auto &r = fake.record<CLZVDReqUserLoginField>(0);
    EXPECT_EQ(std::string(r.UserID), std::string(20, 'u'));
    EXPECT_EQ(std::string(r.Password), std::string(40, 'p'));
    EXPECT_EQ(r.AccountType, 'A');
    EXPECT_STREQ(r.ProductInfo, "RVLOA1.1");
    EXPECT_EQ(r.ClientType, '0');
    EXPECT_EQ(r.LoginFlag, '1');
    const QStringList lines = log.lines();
    // The log names the user as passed in, with all 25 characters, not the cut id from the record.
    EXPECT_EQ(lines, QStringList{QStringLiteral("发送请求成功：增值服务登录") + QString(25, QLatin1Char('u'))
                                 + QStringLiteral("，返回值: 0")});
    // Searching for three letters and not for the whole password also finds a cut or partly masked
    // one.
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("ppp")));
}

// ---------------------------------------------------------------- the store's side

TEST_F(LZVATest, StoreRefusesHistoryQueriesLocallyWithItsTexts)
{
    mdtest::Store store;
    store.setNode("va", QStringLiteral("127.0.0.1:6001"));
    store.initLZVAApi();
    ASSERT_TRUE(lantest::waitFor([&] {
        std::lock_guard<std::mutex> lock(fake.mutex);
        return fake.inited;
    }));
    log.lines();
    int id = 0;
    // The store checks the login state first: this query is refused before it reaches the client,
    // and the log line gives the login as the reason.
    EXPECT_EQ(store.ReqQryHistoryCapital(QString(), QString(), QString(), '2', QString(), 1, id), -999);
    store.setLZVALoggedIn(true);
    EXPECT_EQ(store.ReqQryLZVAInvestor(), 0);   // any value-added request blocks history queries
    // The investor query has had no end, so it is still in flight and the store refuses with its
    // second reason. Both refusals return -999 and differ only in their log lines, which is why
    // the first and the last line are compared.
    EXPECT_EQ(store.ReqQryHistoryCapital(QString(), QString(), QString(), '2', QString(), 1, id), -999);
    const QStringList lines = log.lines();
    EXPECT_EQ(lines.first(), QStringLiteral("历史资金查询请求: 本地拒绝（登录失败）"));
    EXPECT_EQ(lines.last(), QStringLiteral("历史资金查询请求: 本地拒绝（存在在途查询）"));

    // Funds flow reports the client's own refusal.
    fake.results["SubFundsFlow"] = -7;
    EXPECT_EQ(store.SubscribeFundsFlowMarketData(QStringLiteral("600100"), '1'), -7);
    fake.results["SubFundsFlow"] = 0;
    EXPECT_EQ(store.SubscribeFundsFlowMarketData(QStringLiteral("600100"), '1'), 0);
    // The recorded text starts with the security and the exchange that were passed in.
    EXPECT_EQ(fake.calls.back().bytes, "600100|1|1");
}

TEST_F(LZVATest, StoreLoginAnswersSubscribePushesAndRetryCodeTenWithAGrowingDelay)
{
    mdtest::Store store(ApiType_Credit);
    store.setNode("va", QStringLiteral("127.0.0.1:6001"));
    store.initLZVAApi();
    ASSERT_TRUE(lantest::waitFor([&] {
        std::lock_guard<std::mutex> lock(fake.mutex);
        return fake.inited;
    }));
    fake.calls.clear();
    // Plays a login answer with the given error code. Both records are newly allocated for each
    // answer, passed to the slot and not touched by the test afterwards.
    auto answer = [&](int code) {
        auto *info = new CLZVDRspInfoField{};
        info->ErrorID = code;
        auto *rec = new CLZVDRspUserLoginField{};
        std::strcpy(rec->UserID, "c001");
        store.slot_LZVA_RspUserLogin(rec, info, 1, true);
    };
    // Refused before any success: no retry.
    answer(10);
    EXPECT_FALSE(store.reLoginTimer()->isActive());

    // Code 0 marks the store as logged in and at once sends the subscriptions and the login record
    // query, in this order.
    answer(0);
    EXPECT_TRUE(store.getIsLZVALoginNow());
    EXPECT_EQ(fake.ops(), (std::vector<std::string>{"ReqCreditSubRtnPosition", "ReqCreditSubRtnTradingAccount",
                                                    "ReqSubInvestorRealTimeCreditInfo", "ReqQryNexarityLoginRecord"}));
    EXPECT_EQ(fake.record<CLZVDReqQryNexarityLoginRecordField>(3).QryType, 2);

    std::vector<int> delays;
    // Each further code 10 restarts the timer with 1000 more than the time before, starting from
    // 3000. It also takes back the logged-in state, which is checked after the loop.
    for (int i = 0; i < 3; ++i) {
        answer(10);
        ASSERT_TRUE(store.reLoginTimer()->isActive());
        delays.push_back(store.reLoginTimer()->interval());
    }
    EXPECT_EQ(delays, (std::vector<int>{3000, 4000, 5000}));
    EXPECT_FALSE(store.getIsLZVALoginNow());
    // Another error code stops the retries and resets the delay, so the next code 10 starts again
    // at 3000 and not at 6000.
    answer(11);
    EXPECT_FALSE(store.reLoginTimer()->isActive());
    answer(10);
    EXPECT_EQ(store.reLoginTimer()->interval(), 3000);
    // The timer must not fire a new login while the test is being torn down.
    store.reLoginTimer()->stop();
}

TEST_F(LZVATest, StoreFilesDividendPagesEquityAndFundsFlowInPlace)
{
    mdtest::Store store;
    QObject ctx;
    std::vector<std::pair<int, bool>> ends;
    int finished = 0;
    QObject::connect(&store, &UserData::signal_LZVA_OneReqFinished, &ctx,
                     [&](int id, bool total) { ends.emplace_back(id, total); });
    QObject::connect(&store, &UserData::signal_LZVA_OnRspInquiryDividendDataFinished, &ctx,
                     [&](int, int) { ++finished; });
    // Each page carries one record and is the last packet of its own answer; only the third is
    // also the last of the whole result. Every page must therefore report an end, with true on the
    // third, while the finished signal comes once.
    for (int page = 1; page <= 3; ++page) {
        auto *d = new CLZVDDividendDataField{};
        std::strcpy(d->SecurityID, "600100");
        d->ExchangeID = '1';
        std::snprintf(d->ExDividendDate, sizeof d->ExDividendDate, "2026010%d", page);
        store.slot_LZVA_OnRspInquiryDividendData(d, new CLZVDRspInfoField{}, 9, true, page == 3);
    }
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{9, false}, {9, false}, {9, true}}));
    EXPECT_EQ(finished, 1);
    // The pages add up under one key made of the security, an underscore and the exchange, so a
    // later page does not replace an earlier one.
    EXPECT_EQ(store.getDividendData().value(QStringLiteral("600100_1")).size(), 3);

    // An equity answer without records still gives the security a float share.
    store.equityRequests().insert(12, QStringLiteral("600100_1"));
    store.slot_LZVA_OnRspInquiryEquityStructureData(nullptr, new CLZVDRspInfoField{}, 12, true, true);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(store.floatShares().value(QStringLiteral("600100_1"), -1), 0.0);
    auto *eq = new CLZVDEquityStructureDataField{};
    std::strcpy(eq->SecurityID, "000100");
    eq->ExchangeID = '2';
    eq->FloatShares = 1.5;
    store.slot_LZVA_OnRspInquiryEquityStructureData(eq, nullptr, 13, true, true);
    // The store keeps the float shares multiplied by 10000, so 1.5 becomes 15000. Request 13 was
    // not registered; here the key comes from the record itself.
    EXPECT_EQ(store.floatShares().value(QStringLiteral("000100_2")), 15000.0);

    auto *f1 = new CLZVDFundsFlowMarketDataField{};
    std::strcpy(f1->SecurityID, "600100");
    f1->ExchangeID = '1';
    f1->LargeInflow = 1;
    store.slot_LZVA_RtnFundsFlowMarketData(f1);
    // The second record is a copy of the first with the same key, so it must update the existing
    // entry and not add a new one. The test uses f1 again afterwards, which works because the
    // store keeps that object; f2 is not touched after the call.
    auto *f2 = new CLZVDFundsFlowMarketDataField(*f1);
    f2->LargeInflow = 2;
    store.slot_LZVA_RtnFundsFlowMarketData(f2);
    // The first record keeps its address; its contents are the newest.
    EXPECT_EQ(store.getFundsFlowMD().value(QStringLiteral("600100_1")), f1);
    EXPECT_EQ(f1->LargeInflow, 2);
}
