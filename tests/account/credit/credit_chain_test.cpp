// The credit post-login query chain: the order of its queries, its progress
// texts through "OK", and the ways it stops or skips.

#include "credit_test_support.h"

#include "account/InitProcess.h"

#include <QSignalSpy>

#include <functional>
#include <map>

using namespace credittest;
using namespace LOZ_SC_Space;

namespace {

// Plays the counter for the store. startInitProcess() arms the chain, logIn() delivers the login
// answer, and each query then lands in store->fake.calls, where a test finds its request number
// and calls the matching slot. That slot makes the store send the next query or stop, and the
// progress spy records each step.
class CreditChain : public CreditEnv
{
protected:
    std::unique_ptr<TestCreditStore> store;
    // Each entry holds a success flag, the step's text and a number. The spy watches an object
    // reached through the store, so it is made after the store and destroyed before it.
    std::unique_ptr<QSignalSpy> progress;
    // Keyed by query name. A name that is not in the map counts as a query the chain does not wait
    // for.
    std::map<std::string, std::function<void(int)>> answer;

    void SetUp() override
    {
        CreditEnv::SetUp();
        store = std::make_unique<TestCreditStore>();
        put(store->tradingAccount().AccountID, "8200001");
        progress = std::make_unique<QSignalSpy>(store->getInitProcess(), &InitProcess::signal_update_LoginStatus);
        // The functions below keep this raw pointer, so they may be called only while the store
        // lives; SetUp() fills the map anew for each test.
        TestCreditStore *s = store.get();
        // The last answer of every awaited query, without records.
        answer = {
            {"ReqQryShareholderAccount",
             [s](int id) {
                 // This answer needs a record, because the chain stops without a shareholder. The
                 // record is handed to the slot and not freed here.
                 auto *sh = new CMIRUMkplShareholderAccountField{};
                 put(sh->InvestorID, "200001");
                 sh->ExchangeID = '1';
                 put(sh->ShareholderID, "A002000012");
                 sh->IsMain = 1;
                 s->slot_RspQryShareholderAccount(sh, nullptr, id, true);
             }},
            {"ReqQryTradingAccount", [s](int id) { s->slot_RspQryTradingAccount(nullptr, nullptr, id, true); }},
            {"ReqQryInvestorCreditInfo", [s](int id) { s->slot_RspQryInvestorCreditInfo(nullptr, nullptr, id, true); }},
            {"ReqQryInvestorCreditInterestRate",
             [s](int id) { s->slot_RspQryInvestorCreditInterestRate(nullptr, nullptr, id, true); }},
            {"ReqQryInvestorTradingFee", [s](int id) { s->slot_RspQryInvestorTradingFee(nullptr, nullptr, id, true); }},
            {"ReqQryTradingFee", [s](int id) { s->slot_RspQryTradingFee(nullptr, nullptr, id, true); }},
            {"ReqQryPosition", [s](int id) { s->slot_RspQryPosition(nullptr, nullptr, id, true); }},
            {"ReqQryIPOInfo", [s](int id) { s->slot_RspQryIPOInfo(nullptr, nullptr, id, true); }},
            {"ReqQryCreditTransfer", [s](int id) { s->slot_RspQryCreditTransfer(nullptr, nullptr, id, true); }},
            {"ReqQryFundTransferDetail", [s](int id) { s->slot_RspQryFundTransferDetail(nullptr, nullptr, id, true); }},
            {"ReqQryCreditDebt", [s](int id) { s->slot_RspQryCreditDebt(nullptr, nullptr, id, true); }},
            {"ReqQryConditionOrder", [s](int id) { s->slot_RspQryCondOrder(nullptr, nullptr, id, true); }},
            {"ReqQryOrder", [s](int id) { s->slot_RspQryOrder(nullptr, nullptr, id, true); }},
            {"ReqQryTrade", [s](int id) { s->slot_RspQryTrade(nullptr, nullptr, id, true); }},
        };
    }
    void TearDown() override
    {
        progress.reset();
        store.reset();
        CreditEnv::TearDown();
    }

    // Answers the newest awaited query until none is left; the awaited
    // queries in the order they went out.
    std::vector<std::string> runChain()
    {
        std::vector<std::string> awaited;
        // Answering a query makes the store append further calls, so the size is read again on
        // each pass. The loop ends when an answer brings no new call.
        for (size_t done = 0; done < store->fake.calls.size();) {
            // A copy, because the calls appended during the answer may move the stored elements.
            const FakeCreditApi::Call call = store->fake.calls[done++];
            const auto it = answer.find(call.name);
            if (it == answer.end())
                continue;   // sent without waiting
            // Noted before the answer is given, so the list keeps the order of sending.
            awaited.push_back(call.name);
            it->second(call.requestID);
        }
        return awaited;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &args : *progress)
            out.append(args[1].toString());
        return out;
    }
};

TEST_F(CreditChain, QueriesGoOutInOrderUntilOK)
{
    // The chain has to be started before the login answer comes; the other way round the login
    // sends no query.
    store->startInitProcess();
    store->logIn();
    const std::vector<std::string> awaited = runChain();
    EXPECT_EQ((std::vector<std::string>{"ReqQryShareholderAccount", "ReqQryTradingAccount", "ReqQryInvestorCreditInfo",
                                        "ReqQryInvestorCreditInterestRate", "ReqQryInvestorTradingFee",
                                        "ReqQryTradingFee", "ReqQryPosition", "ReqQryIPOInfo", "ReqQryCreditTransfer",
                                        "ReqQryFundTransferDetail", "ReqQryCreditDebt", "ReqQryConditionOrder",
                                        "ReqQryOrder", "ReqQryTrade"}),
              awaited);
    // The queries sent along the way.
    const std::vector<std::string> all = store->fake.names();
    // Only their presence is checked, so these queries may move within the chain without failing
    // the test.
    for (const char *also : {"ReqInquiryInvestorRealTimeCreditInfo", "ReqQryInvestor", "ReqQryRationalInfo",
                             "ReqQryBondConversionInfo", "ReqQryBondPutbackInfo", "ReqQryIPOQuota"})
        EXPECT_NE(all.end(), std::find(all.begin(), all.end(), also)) << also;

    EXPECT_EQ((QStringList{"获取股东号...", "获取资金信息...", "获取投资者两融信息...", "获取两融利率信息...",
                           "获取佣金费率...", "获取交易费率...", "获取持仓...", "获取新股信息...", "获取信用划转记录...",
                           "获取资金划转记录...", "获取负债记录...", "获取条件单信息...", "获取当日委托记录...",
                           "获取当日成交记录...", "OK"}),
              texts());
    EXPECT_EQ(30000, progress->first()[2].toInt());
    // The entry before "OK" is the trade query's step: 15 texts in all, so index 13.
    EXPECT_EQ(120000, progress->at(progress->size() - 2)[2].toInt());
    EXPECT_EQ(0, progress->last()[2].toInt());
    EXPECT_TRUE(progress->last()[0].toBool());
    // Reaching "OK" also ends the initial state and turns the automatic repeat of the login on.
    EXPECT_FALSE(store->getIsNeedInitTD());
    EXPECT_TRUE(store->getIsAutoReReqLoginON());
    EXPECT_TRUE(logHas(QStringLiteral("初始化完成")));
}

TEST_F(CreditChain, MissingShareholderStopsTheChain)
{
    store->startInitProcess();
    store->logIn();
    // The request number is the awaited one and the answer is the last, so only the missing record
    // can stop the chain.
    store->slot_RspQryShareholderAccount(nullptr, nullptr, store->fake.lastID("ReqQryShareholderAccount"), true);
    // lastID() gives -1 for a query that was not sent.
    EXPECT_EQ(-1, store->fake.lastID("ReqQryTradingAccount"));
    // The two entries are the step's own text and then the failure, which keeps the step's 30000
    // instead of dropping to the 0 of "OK".
    ASSERT_EQ(2, progress->size());
    EXPECT_FALSE(progress->last()[0].toBool());
    EXPECT_EQ(QStringLiteral("股东号账号不存在!"), progress->last()[1].toString());
    EXPECT_EQ(30000, progress->last()[2].toInt());
}

TEST_F(CreditChain, ResumeSkipsOrdersAndTrades)
{
    // Has to come before the chain starts. With both parts resumed the awaited queries end at the
    // condition orders, leaving out ReqQryOrder and ReqQryTrade, and "OK" still follows.
    ASSERT_TRUE(store->resumeParts(true, true));
    store->startInitProcess();
    store->logIn();
    const std::vector<std::string> awaited = runChain();
    EXPECT_EQ("ReqQryConditionOrder", awaited.back());
    EXPECT_EQ(QStringLiteral("OK"), texts().last());
}

TEST_F(CreditChain, StaleAnswersAndAChainNotStarted)
{
    // Not started: a login answer moves nothing.
    store->logIn();
    EXPECT_TRUE(store->fake.calls.empty());

    store->startInitProcess();
    store->logIn();
    // Answers the first step by hand, which leaves the funds query as the awaited one.
    answer["ReqQryShareholderAccount"](store->fake.lastID("ReqQryShareholderAccount"));
    const int awaited = store->fake.lastID("ReqQryTradingAccount");
    // A number 100 above the awaited one must not advance the chain, even with the last-answer
    // flag set.
    store->slot_RspQryTradingAccount(nullptr, nullptr, awaited + 100, true);
    EXPECT_EQ(-1, store->fake.lastID("ReqQryInvestorCreditInfo"));
    // The right number still works afterwards, so the stale answer did not use up the step.
    store->slot_RspQryTradingAccount(nullptr, nullptr, awaited, true);
    EXPECT_NE(-1, store->fake.lastID("ReqQryInvestorCreditInfo"));
}

TEST_F(CreditChain, RefusedLoginIsReported)
{
    store->startInitProcess();
    store->slot_RspTDUserLogin(nullptr, false, 11013, QStringLiteral("密码错误"));
    ASSERT_EQ(1, progress->size());
    EXPECT_FALSE(progress->last()[0].toBool());
    // The counter's text is appended to the fixed prefix; the code 11013 does not appear in it.
    EXPECT_EQ(QStringLiteral("登录失败! 密码错误"), progress->last()[1].toString());
    EXPECT_TRUE(store->fake.calls.empty());
}

} // namespace
