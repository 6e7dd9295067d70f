// The spot-stock query chain against a store whose trader wrapper only
// records what is asked of it.

#include "TestUserData.h"
#include "account/stock/KplStockInitProcess.h"
#include "recording_tdapi.h"
#include "stock_test_support.h"

#include <QSignalSpy>

using namespace LOZ_SC_Space;

namespace {

// Stands in for the real store at the points where the chain has to decide something. hasRate
// switches between a stored exchange rate and none, while judged and cleared keep what the chain
// called, so a test can check both the count and the argument.
class ChainStore : public lantest::TestUserData
{
public:
    MIRUSTOCKAPI::CMIRUMkplImcExchangeRateField rate{};
    bool hasRate = false;
    int judged = 0;
    QList<bool> cleared;

    // A null result means no rate is stored, and the chain then sends its exchangeRate query. The
    // returned address is that of a member, so it stays valid as long as the store.
    void *vGetImcExchangeRate() override { return hasRate ? &rate : nullptr; }
    bool JudgeAndReq() override
    {
        ++judged;
        return false;
    }
    // Notes the flag first and then runs the base version, so the data is really cleared and the
    // chain works on the same state as without the recording.
    void clearTDdata(bool isSameTradingDay) override
    {
        cleared.append(isSameTradingDay);
        UserData::clearTDdata(isSameTradingDay);
    }
    // Sets both flags together. With them on, the chain goes from the conditional orders straight
    // to hkPriceTick and asks for neither orders nor trades.
    void setResumeMode(bool on)
    {
        bTradesQueriedOnce = on;
        bReturnSinceQuery = on;
    }
};

// Starts the chain in SetUp, then plays the counter by emitting the store's own answer signals.
// Members are destroyed in reverse order, so the spy goes before the store it depends on through
// the chain.
class StockChainTest : public ::testing::Test
{
protected:
    stocktest::AppEnv env;
    ChainStore store;
    stocktest::RecordingTDApi *td = nullptr;
    KplStockInitProcess *chain = nullptr;
    std::unique_ptr<QSignalSpy> reports;

    void SetUp() override
    {
        td = new stocktest::RecordingTDApi(&store);
        store.setTDApi(td);
        store.setDefaultInvestor(QStringLiteral("100001"));
        chain = new KplStockInitProcess(&store);
        store.setInitProcess(chain);
        // The spy has to be attached before startInitProcess, or a report sent during the start
        // would be missed.
        reports = std::make_unique<QSignalSpy>(chain, &InitProcess::signal_update_LoginStatus);
        store.startInitProcess();
    }

    // Answers the step in flight with the id the chain recorded.
    template <class Signal>
    void finish(Signal signal)
    {
        // Reads the recorded id at the moment of emitting, because an answer with any other id is
        // ignored. Calls must therefore follow the order of the chain's steps.
        emit(store.*signal)(chain->getRecordedReqID());
    }

    // sameDay is handed on by the chain to clearTDdata. The default shareholder has to be set
    // before the shareholder step is finished, otherwise the run ends there with a failure report.
    void loginOk(bool sameDay = true)
    {
        emit store.signal_RspTDUserLogin(true, 0, QStringLiteral("交易登录成功"), sameDay);
        // The shareholder answer chooses a default shareholder.
        store.setDefaultShareholder('1', QStringLiteral("A001"));
    }

    // Joins the text and the number of each report, as in "获取股东号.../30000". The first argument,
    // the success flag, is left out, so tests that care about it read the spy directly.
    QStringList progress() const
    {
        QStringList out;
        for (const QList<QVariant> &r : *reports)
            out.append(r.at(1).toString() + QLatin1Char('/') + QString::number(r.at(2).toInt()));
        return out;
    }
};

} // namespace

TEST_F(StockChainTest, TheWholeChainInOrder)
{
    loginOk(false);
    finish(&UserData::signal_RspQryShareholderFinished);
    finish(&UserData::signal_RspQryTradingAccountFinished);
    finish(&UserData::signal_RspQryInvestorTradingFeeFinished);
    finish(&UserData::signal_RspQryTradingFeeFinished);
    finish(&UserData::signal_RspQryRationalFinished);
    finish(&UserData::signal_RspQryPositionFinished);
    finish(&UserData::signal_RspQryIPOInfoFinished);
    finish(&UserData::signal_RspQryBondPutbackInfoFinished);
    finish(&UserData::signal_RspQryTenderInfoFinished);
    finish(&UserData::signal_RspQryPrematurityRepoOrderFinished);
    finish(&UserData::signal_RspQryCondOrderFinished);
    finish(&UserData::signal_RspQryOrderFinished);
    finish(&UserData::signal_RspQryTradeFinished);
    finish(&UserData::signal_RspQryHKPriceTickInfoFinished);

    // The tender-offer and unexpired-repo queries are the wrapper's base
    // requests: they are numbered, but this wrapper does not record them.
    EXPECT_EQ(td->sent, (QStringList{"imcParams", "shareholder", "tradingAccount", "exchangeRate", "commission",
                                     "tradingFee", "rational", "position", "ipoQuota", "ipoInfo", "bondConversion",
                                     "bondPutback", "condOrder", "order", "trade", "hkPriceTick"}));
    // Fourteen answered steps give fourteen texts, then OK/0. imcParams, exchangeRate, ipoQuota
    // and bondConversion are sent along with other steps and have no text of their own. Today's
    // orders and trades carry 120000, the other steps 30000.
    EXPECT_EQ(progress(), (QStringList{"获取股东号.../30000", "获取资金信息.../30000", "获取佣金信息.../30000",
                                       "获取费率信息.../30000", "获取配股配债信息.../30000", "获取持仓.../30000",
                                       "获取新股信息.../30000", "获取债转股回售信息.../30000",
                                       "获取要约收购信息.../30000", "获取未到期逆回购.../30000",
                                       "获取条件单信息.../30000", "获取当日委托记录.../120000",
                                       "获取当日成交记录.../120000", "获取深港通信息.../30000", "OK/0"}));
    // One entry shows that the data was cleared once in the whole run, and its value is the false
    // given to loginOk.
    EXPECT_EQ(store.cleared, QList<bool>{false});
    EXPECT_FALSE(store.getIsNeedInitTD());
    EXPECT_FALSE(store.getIsInitProcess());
    EXPECT_TRUE(store.getIsAutoReReqLoginON());
    EXPECT_EQ(store.judged, 1);
    // Once complete, a later answer of the same kind starts nothing.
    const int sent = td->sent.size();
    emit store.signal_RspQryPositionFinished(chain->getRecordedReqID());
    emit store.signal_RspTDUserLogin(true, 0, QString(), true);
    EXPECT_EQ(td->sent.size(), sent);
}

TEST_F(StockChainTest, AnotherRequestIdOrAStoppedChainIsIgnored)
{
    loginOk();
    const int id = chain->getRecordedReqID();
    emit store.signal_RspQryShareholderFinished(id + 100);
    // The two requests are imcParams and shareholder, both sent on login. The answer with the
    // foreign id added nothing.
    EXPECT_EQ(td->sent.size(), 2);
    emit store.signal_RspQryShareholderFinished(id);
    EXPECT_EQ(td->sent.last(), QStringLiteral("tradingAccount"));

    store.stopInitProcess();   // logs out as well
    // Counted after the stop, so that a request made by stopping itself is not taken for a
    // reaction to the late answer.
    const int sent = td->sent.size();
    emit store.signal_RspQryTradingAccountFinished(chain->getRecordedReqID());
    EXPECT_EQ(td->sent.size(), sent);
}

TEST_F(StockChainTest, RefusedLoginAndMissingShareholderEndTheRun)
{
    emit store.signal_RspTDUserLogin(false, 1004, QStringLiteral("密码错误"), true);
    ASSERT_EQ(reports->size(), 1);
    EXPECT_EQ(reports->at(0), (QList<QVariant>{false, QStringLiteral("登录失败! 密码错误"), 30000}));
    EXPECT_TRUE(td->sent.isEmpty());

    // The chain is not started again here: a refused login leaves it listening, and a later
    // successful one carries on from the first query.
    emit store.signal_RspTDUserLogin(true, 0, QString(), true);   // no default shareholder this time
    env.mark();
    finish(&UserData::signal_RspQryShareholderFinished);
    EXPECT_EQ(reports->last(), (QList<QVariant>{false, QStringLiteral("股东号账号不存在!"), 30000}));
    // The shareholder query is still the last one, so the account's funds were not asked for after
    // the failure.
    EXPECT_EQ(td->sent.last(), QStringLiteral("shareholder"));
    EXPECT_EQ(env.newLogLines(), QStringList{QStringLiteral("查询股东账号失败，股东账号不存在！")});
}

TEST_F(StockChainTest, AStoredExchangeRateSkipsItsQueryAndResumeModeSkipsOrdersAndTrades)
{
    // The rate and the resume flags are set before the login, so each later decision of the chain
    // already sees them.
    store.hasRate = true;
    store.rate.MidPointRate = 0.00001;
    store.setResumeMode(true);
    loginOk();
    finish(&UserData::signal_RspQryShareholderFinished);
    finish(&UserData::signal_RspQryTradingAccountFinished);
    EXPECT_FALSE(td->sent.contains(QStringLiteral("exchangeRate")));
    // Runs through the answers from commission to conditional orders. The braced list compiles
    // because these signals share one signature; one with other parameters would need its own
    // finish call.
    for (auto s : {&UserData::signal_RspQryInvestorTradingFeeFinished, &UserData::signal_RspQryTradingFeeFinished,
                   &UserData::signal_RspQryRationalFinished, &UserData::signal_RspQryPositionFinished,
                   &UserData::signal_RspQryIPOInfoFinished, &UserData::signal_RspQryBondPutbackInfoFinished,
                   &UserData::signal_RspQryTenderInfoFinished, &UserData::signal_RspQryPrematurityRepoOrderFinished,
                   &UserData::signal_RspQryCondOrderFinished})
        finish(s);
    EXPECT_EQ(td->sent.last(), QStringLiteral("hkPriceTick"));
    EXPECT_FALSE(td->sent.contains(QStringLiteral("order")));
    EXPECT_EQ(progress().last(), QStringLiteral("获取深港通信息.../30000"));
    finish(&UserData::signal_RspQryHKPriceTickInfoFinished);
    EXPECT_EQ(progress().last(), QStringLiteral("OK/0"));
}
