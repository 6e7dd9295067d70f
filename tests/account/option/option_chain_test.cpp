// The option post-login query chain: its steps on the store's signals, and a
// whole login against the simulated broker with a test-made option account.

#include "option_store_fixture.h"

#include "account/InitProcess.h"
#include "table/MyStandardTableModel.h"
#include "table/OrderTableHeaders.h"

#include "KplSimControl.h"
#include "KplSimTrader.h"
#include "SimClock.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>

#include <cmath>
#include <cstring>

using namespace LOZ_SC_Space;
using namespace MIRUSPAPI;
using namespace optiontest;

namespace {

struct Progress
{
    bool success;
    QString text;
    int interval;
};

class OptionChain : public OptionStoreTest
{
protected:
    QList<Progress> progress;

    void SetUp() override
    {
        OptionStoreTest::SetUp();
        QObject::connect(store->getInitProcess(), &InitProcess::signal_update_LoginStatus, store,
                         [this](bool ok, QString text, int interval) { progress.append({ok, text, interval}); });
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Progress &p : progress)
            out.append(p.text);
        return out;
    }
};

TEST_F(OptionChain, FailuresAreReportedAndStopTheChain)
{
    store->startInitProcess();
    emit store->signal_RspTDUserLogin(false, 1, QStringLiteral("密码错误"), true);
    ASSERT_EQ(progress.size(), 1);
    EXPECT_FALSE(progress[0].success);
    EXPECT_EQ(progress[0].text, QStringLiteral("登录失败! 密码错误"));
    EXPECT_EQ(progress[0].interval, 30000);

    // A login, then a shareholder answer that names no shareholder.
    emit store->signal_RspTDUserLogin(true, 0, QString(), true);
    const int waited = store->getInitProcess()->getRecordedReqID();
    emit store->signal_RspQryShareholderFinished(waited);
    ASSERT_EQ(progress.size(), 3);
    EXPECT_EQ(progress[2].text, QStringLiteral("股东号账号不存在!"));
    EXPECT_FALSE(progress[2].success);
}

TEST_F(OptionChain, AChainNotStartedOrAStaleIdDoesNotMove)
{
    emit store->signal_RspTDUserLogin(true, 0, QString(), true);
    EXPECT_TRUE(progress.isEmpty());
    store->startInitProcess();
    emit store->signal_RspTDUserLogin(true, 0, QString(), true);
    answerShareholders(99);
    ASSERT_EQ(progress.size(), 1) << "the shareholder answer came under another id than the one awaited";
    emit store->signal_RspQryShareholderFinished(store->getInitProcess()->getRecordedReqID());
    EXPECT_EQ(progress.last().text, QStringLiteral("获取资金信息..."));
}

TEST_F(OptionChain, TheContractListStartsThePositionsStepAtAnyTime)
{
    store->startInitProcess();
    emit store->signal_UpdateAllSecurity();
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress[0].text, QStringLiteral("获取持仓信息..."));
    ASSERT_TRUE(lantest::waitFor([&] { return progress.size() == 2; }, 2000));
    EXPECT_EQ(progress[1].text, QStringLiteral("获取持仓..."));
    EXPECT_EQ(progress[1].interval, 30000);
}

// After a login whose trades were queried and a push since, a login again on
// the same day lets the private flow replay what was missed; a login on a
// later day queries that day's orders and trades.
TEST_F(OptionChain, ALoginOnALaterDayQueriesTheDaysOrdersAndTrades)
{
    // The chain from a login answer on this day to its step after positions.
    const auto logInOn = [&](const char *day) {
        progress.clear();
        store->setIsNeedInitTD(true);
        store->slot_RspTDUserLogin(make<CMIRUMkplSPRspUserLoginField>([&](auto &l) { std::strcpy(l.TradingDay, day); }),
                                   true, 0, QString());
        answerShareholders(store->getInitProcess()->getRecordedReqID());
        emit store->signal_RspQryTradingAccountFinished(store->getInitProcess()->getRecordedReqID());
        emit store->signal_UpdateAllSecurity();
        EXPECT_TRUE(lantest::waitFor([&] { return texts().contains(QStringLiteral("获取持仓...")); }, 2000));
        emit store->signal_RspQryPositionFinished(store->getInitProcess()->getRecordedReqID());
        return progress.isEmpty() ? QString() : progress.last().text;
    };
    store->startInitProcess();
    ASSERT_EQ(logInOn("20270104"), QStringLiteral("获取当日委托记录...")) << "the first login queries them";
    store->slot_RspQryOrder(nullptr, nullptr, store->getInitProcess()->getRecordedReqID(), true);
    store->slot_RspQryTrade(nullptr, nullptr, store->getInitProcess()->getRecordedReqID(), true);
    ASSERT_EQ(progress.last().text, QStringLiteral("OK"));
    store->slot_RtnOrder(order("1", '3'), false);
    EXPECT_EQ(logInOn("20270104"), QStringLiteral("OK")) << "the same day resumes";
    EXPECT_TRUE(orders().contains(QStringLiteral("1"))) << "and keeps the day's orders";
    store->slot_RtnOrder(order("2", '3'), false);
    EXPECT_EQ(logInOn("20270105"), QStringLiteral("获取当日委托记录...")) << "a later day queries again";
    EXPECT_TRUE(orders().isEmpty()) << "the day before's orders are none of the new day's";
}

// A login on the same trading day keeps what the day has built (the
// shareholders, the guard against a cancel repeated within 3 s, the flag of
// a complete contract list) and tells the panels nothing; only the trade
// summaries start again, from the trades held. A login on a later day starts
// all of it afresh and tells the panels so.
TEST_F(OptionChain, OnlyALoginOnALaterDayStartsTheDaysDataAfresh)
{
    QSignalSpy cleared(store, &UserData::signal_TDdatacleared);
    const auto logInOn = [&](const char *day) {
        store->setIsNeedInitTD(true);
        store->slot_RspTDUserLogin(make<CMIRUMkplSPRspUserLoginField>([&](auto &l) { std::strcpy(l.TradingDay, day); }),
                                   true, 0, QString());
    };
    const QString cancelled = QStringLiteral("1_1_7");
    const int now = 36000000;   // 10:00:00.000
    store->startInitProcess();
    logInOn("20270104");
    answerShareholders(store->getInitProcess()->getRecordedReqID());
    ASSERT_FALSE(store->getmpDefaultShareholder().isEmpty());
    store->setIsAllSecInfoQryFinishedOnce(true);
    store->SetLastCancelOrderTime(cancelled, now);
    store->slot_RtnTrade(trade("T1", "S1", '0', 2, 0.1), false);
    ASSERT_EQ(summaries().size(), 1);
    const QString summaryKey = summaries().firstKey();
    summaries()[summaryKey].BuyVolume = 99;   // a count the held trades do not make

    struct Case
    {
        const char *day;
        bool anotherDay;
    } cases[] = {{"20270104", false}, {"20270105", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day);
        cleared.clear();
        logInOn(c.day);
        if (c.anotherDay) {
            ASSERT_EQ(cleared.size(), 1);
            EXPECT_FALSE(cleared[0].at(0).toBool());
            EXPECT_TRUE(store->getmpDefaultShareholder().isEmpty());
            EXPECT_FALSE(store->getIsAllSecInfoQryFinishedOnce());
            EXPECT_TRUE(store->PreJudgeLastCancelOrderTime(cancelled, now + 500));
            EXPECT_TRUE(store->vGetTradeMap() && static_cast<SOptionTradeMap *>(store->vGetTradeMap())->isEmpty());
            EXPECT_TRUE(summaries().isEmpty());
        } else {
            EXPECT_TRUE(cleared.isEmpty()) << "the panels keep what they show";
            EXPECT_FALSE(store->getmpDefaultShareholder().isEmpty());
            EXPECT_TRUE(store->getIsAllSecInfoQryFinishedOnce());
            EXPECT_FALSE(store->PreJudgeLastCancelOrderTime(cancelled, now + 500)) << "a repeat is still refused";
            EXPECT_EQ(static_cast<SOptionTradeMap *>(store->vGetTradeMap())->size(), 1);
            ASSERT_EQ(summaries().size(), 1);
            EXPECT_EQ(summaries().value(summaryKey).BuyVolume, 2) << "made again from the trades held";
        }
        EXPECT_EQ(progress.last().text, QStringLiteral("获取股东号...")) << "the chain goes on either way";
    }
}

// A whole login against the simulated broker: every step, its progress and
// the store it leaves.
class OptionLogin : public OptionChain
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startCounter());
        OptionChain::SetUp();
        useLine();
    }
    static void startCounter()
    {
        QString error;
        ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath(QStringLiteral("account/option"),
                                                                      QStringLiteral("option_broker.json")),
                                                 &error))
            << error.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // Orders trade in continuous trading, whatever the hour the test runs at.
        kplsim::Control::setClockAt(10, 0);
    }
    void useLine(const QString &address = QStringLiteral("tcp://127.0.0.1:19201"),
                 const QString &user = QStringLiteral("939901"), const QString &password = QStringLiteral("opt-pass-1"))
    {
        CurrentLoginInfoField login;
        NodeLineInfoField td;
        td.Address = address;
        td.NodeID = QStringLiteral("3001");
        td.AddressType = 3;
        login.TDNodeLines.append(td);
        store->UpdateAllNodeInfo(login, td);
        store->setLoginUserID(user);
        store->setLoginPW(password);
    }
    // The terminal and its counter start again the same day: a new store
    // on the same program folder, the counter on its journal.
    void restart()
    {
        ASSERT_TRUE(UserDataManager::instance()->deleteUserData(storeID));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NO_FATAL_FAILURE(startCounter());
        progress.clear();
        storeID = UserDataManager::instance()->createStoreOfKind(ApiType_SOption);
        store = dynamic_cast<KplSPUserData *>(UserDataManager::instance()->getUserData(storeID));
        ASSERT_NE(store, nullptr);
        QObject::connect(store->getInitProcess(), &InitProcess::signal_update_LoginStatus, store,
                         [this](bool ok, QString text, int interval) { progress.append({ok, text, interval}); });
        useLine();
    }
    void TearDown() override
    {
        OptionChain::TearDown();
        kplsim::Control::reset();
    }
    // A limit order to open a Shanghai contract, on the account's Shanghai shareholder.
    static CMIRUMkplSPInputOrderField openOrder(const char *code, char direction, double price, int volume,
                                                const char *investor = kInvestor,
                                                const char *shareholder = kShareholderSH)
    {
        CMIRUMkplSPInputOrderField o{};
        o.ExchangeID = '1';
        std::strcpy(o.InvestorID, investor);
        std::strcpy(o.ShareholderID, shareholder);
        std::strcpy(o.SecurityID, code);
        o.Direction = direction;
        o.OffsetFlag = '0';
        o.HedgeFlag = '1';
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.LimitPrice = price;
        o.VolumeTotalOriginal = volume;
        return o;
    }
    void logIn()
    {
        store->initTDApi();
        ASSERT_TRUE(lantest::waitFor([&] { return store->getIsTDConnected(); }, 5000));
        store->startInitProcess();
        ASSERT_EQ(store->reqTDUserLogin(store->getLoginUserID(), store->getLoginPW()), 0);
        ASSERT_TRUE(lantest::waitFor([&] { return !progress.isEmpty() && (progress.last().text == "OK" ||
                                                                          !progress.last().success); },
                                     15000))
            << texts().join(QLatin1Char('|')).toStdString();
    }
};

TEST_F(OptionLogin, TheChainRunsToOK)
{
    logIn();
    ASSERT_EQ(texts(), (QStringList{"获取股东号...", "获取资金信息...", "获取期权合约信息...", "获取持仓信息...",
                                    "获取持仓...", "获取当日委托记录...", "获取当日成交记录...", "OK"}));
    const int intervals[] = {30000, 30000, 60000, 30000, 30000, 120000, 120000, 0};
    for (int i = 0; i < progress.size(); ++i) {
        EXPECT_TRUE(progress[i].success) << i;
        EXPECT_EQ(progress[i].interval, intervals[i]) << i;
    }
    EXPECT_FALSE(store->getIsNeedInitTD());
    EXPECT_FALSE(store->getIsInitProcess());
    EXPECT_TRUE(store->getIsAutoReReqLoginON());
    EXPECT_FALSE(store->getQryingAllSecurity());
    EXPECT_EQ(store->getDefaultInvestorID(), QStringLiteral("939901"));
    EXPECT_EQ(store->vGetFundAccountID(), QStringLiteral("8939901"));
    EXPECT_EQ(store->ParseOptionType(QStringLiteral("10000002_1")), QStringLiteral("认沽"));
    EXPECT_EQ(store->vGetTradingDay(), QStringLiteral("20270104"));
    // One long and two short positions; the call nets to 3 - 1.
    EXPECT_EQ(positions().size(), 3);
    EXPECT_EQ(store->vGetAvailablePositionByKey(netKey("10000001")), 2);
    EXPECT_EQ(store->vGetAvailablePositionByKey(netKey("10000002")), -2);

    // An order, its trade and the tick that shows them.
    CMIRUMkplSPInputOrderField o = openOrder("10000001", '0', 0.1, 2);
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1, 50, 50));
    int id = 0;
    ASSERT_EQ(store->reqOrderInsert(&o, id), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return !summaries().isEmpty(); }, 5000));
    const SOptionTradeSummaryField s = summaries().value(netKey("10000001"));
    EXPECT_EQ(s.BuyVolume, 2);
    EXPECT_NEAR(s.BuyAvgPrice, 0.1, 1e-9);
    EXPECT_TRUE(store->getIsResumeMode());
}

// On the shipped option line (kind 1, the value-added service serves no
// option account) one refresh cycle after a fill queries funds and
// positions again: the position row, the market value and the margin in
// use all show the new contract.
TEST_F(OptionLogin, OneRefreshAfterAFillShowsItInThePositionsAndTheAccountFigures)
{
    CurrentLoginInfoField login;
    NodeLineInfoField td;
    td.Address = QStringLiteral("tcp://127.0.0.1:19201");
    td.NodeID = QStringLiteral("3001");
    td.AddressType = 3;
    td.AddressAccount = 1;
    login.TDNodeLines.append(td);
    store->UpdateAllNodeInfo(login, td);
    logIn();
    ASSERT_EQ(progress.last().text, QStringLiteral("OK"));
    ASSERT_FALSE(store->CheckIsNeedAutoReqQry());

    // The test's store has no quote line: the counter's position records
    // carry the prices.
    ASSERT_TRUE(kplsim::Control::setQuote("10000002", '1', 0.05));
    store->vslot_timeoutAutoCalculate();
    const auto *values = static_cast<const SOptionAutoCalcResult *>(store->vGetAutoCalcResult());
    ASSERT_NE(values, nullptr);
    const double valueBefore = values->totalMarketValue;
    const auto *funds = static_cast<const CMIRUMkplSPTradingAccountField *>(store->vGetTradingAccount());
    ASSERT_NE(funds, nullptr);
    const double marginBefore = funds->CurrMargin;

    // 卖开仓 of one more put.
    CMIRUMkplSPInputOrderField o = openOrder("10000002", '1', 0.05, 1);
    int id = 0;
    ASSERT_EQ(store->reqOrderInsert(&o, id), 0);
    ASSERT_TRUE(lantest::waitFor([&] {
        for (const auto &row : orders())
            if (row.orderRecord && std::strcmp(row.orderRecord->SecurityID, "10000002") == 0
                && row.orderRecord->VolumeTraded == 1)
                return summaries().value(netKey("10000002")).SellVolume == 1;
        return false;
    }, 5000));

    // One refresh cycle, then only the answers it asked for.
    QSignalSpy fundsDone(store, &UserData::signal_RspQryTradingAccountFinished);
    QSignalSpy positionsDone(store, &UserData::signal_RspQryPositionFinished);
    QSignalSpy shown(store, &UserData::signal_updatePosition);
    QSignalSpy valued(store, &UserData::signal_updateAutoCalculate);
    store->vslot_timeoutOrderTrade();
    ASSERT_TRUE(lantest::waitFor([&] { return fundsDone.count() >= 1 && positionsDone.count() >= 1; }, 10000));
    EXPECT_GE(shown.count(), 1);
    EXPECT_GE(valued.count(), 1);
    int written = -1;
    for (const auto &row : positions())
        if (row.positionRecord && std::strcmp(row.positionRecord->SecurityID, "10000002") == 0
            && row.positionRecord->PosiDirection == '3')
            written = row.positionRecord->HistoryPos + row.positionRecord->TodayPos;
    EXPECT_EQ(written, 3);
    EXPECT_NEAR(values->totalMarketValue, valueBefore - 0.05 * 10000, 1e-6)
        << valueBefore << " " << values->totalMarketValue;
    EXPECT_GT(funds->CurrMargin, marginBefore);
}

// What a client checks by hand on the positions: the cost of each row after
// opens and closes (a close takes its share of the cost, by the average
// method), its 盈亏 (a right: value - cost; an obligation: premium kept -
// value to buy it back), the total the summary row and the top bar show
// as 浮动盈亏, and covered sell-opens with and without their cover.
TEST_F(OptionLogin, CostsAndProfitsFollowEveryOpenAndCloseAndCoveredOpensNeedTheirCover)
{
    logIn();
    ASSERT_EQ(progress.last().text, QStringLiteral("OK"));
    // 939901 holds the call 10000001 long 3 (cost 0.08) and short 1 (0.09),
    // the put 10000002 short 2 (0.04), and 10,000 of 510050: the cover of
    // one contract. Multiplier 10,000.
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1000, 50, 50));
    ASSERT_TRUE(kplsim::Control::setQuote("10000002", '1', 0.0500, 50, 50));
    QSignalSpy answered(store, &UserData::signal_RspOrderInsert);
    auto send = [&](const char *code, char direction, char offset, char hedge, double price, int volume) {
        CMIRUMkplSPInputOrderField o{};
        o.ExchangeID = '1';
        std::strcpy(o.InvestorID, kInvestor);
        std::strcpy(o.ShareholderID, kShareholderSH);
        std::strcpy(o.SecurityID, code);
        o.Direction = direction;
        o.OffsetFlag = offset;
        o.HedgeFlag = hedge;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.LimitPrice = price;
        o.VolumeTotalOriginal = volume;
        const int before = answered.count();
        int id = 0;
        EXPECT_EQ(store->reqOrderInsert(&o, id), 0);
        EXPECT_TRUE(lantest::waitFor([&] { return answered.count() > before; }, 5000));
        return answered.count() > before ? answered.last().at(2).toInt() : -1;
    };
    // As 刷新 does: funds and positions queried again, then valued.
    auto refresh = [&] {
        QSignalSpy fundsDone(store, &UserData::signal_RspQryTradingAccountFinished);
        QSignalSpy positionsDone(store, &UserData::signal_RspQryPositionFinished);
        store->vslot_timeoutOrderTrade();
        ASSERT_EQ(store->reqQryTradingAccount(), 0);
        ASSERT_EQ(store->reqQryPosition(), 0);
        ASSERT_TRUE(lantest::waitFor([&] { return fundsDone.count() >= 1 && positionsDone.count() >= 1; }, 10000));
        store->vslot_timeoutAutoCalculate();
    };
    struct Row {
        const char *code;
        char direction;
        char hedge;
        int held;
        double cost;     // 持仓成本 and 开仓成本 alike
        double profit;   // 盈亏
    };
    auto check = [&](const char *step, std::initializer_list<Row> rows) {
        ASSERT_NO_FATAL_FAILURE(refresh());
        double total = 0;
        for (const Row &r : rows) {
            const SOptionPositionField row = positions().value(positionKey(r.code, r.direction, r.hedge));
            ASSERT_TRUE(row.positionRecord) << step << " " << r.code << r.direction;
            const CMIRUMkplSPPositionField &p = *row.positionRecord;
            EXPECT_EQ(p.HistoryPos + p.TodayPos, r.held) << step << " " << r.code << r.direction;
            EXPECT_NEAR(p.TotalPosCost, r.cost, 1e-6) << step << " " << r.code << r.direction;
            EXPECT_NEAR(p.OpenCost, r.cost, 1e-6) << step << " " << r.code << r.direction;
            EXPECT_NEAR(row.floatProfit, r.profit, 1e-6) << step << " " << r.code << r.direction;
            total += r.profit;
        }
        // The summary row's 浮动盈亏 and the top bar's are this one figure.
        const auto *values = static_cast<const SOptionAutoCalcResult *>(store->vGetAutoCalcResult());
        ASSERT_NE(values, nullptr);
        EXPECT_NEAR(values->totalProfit, total, 1e-6) << step;
    };

    check("as the day starts", {{"10000001", '2', '1', 3, 0.08 * 3 * 10000, 3 * 1000.0 - 2400.0},
                                {"10000001", '3', '1', 1, 900.0, 900.0 - 1000.0},
                                {"10000002", '3', '1', 2, 800.0, 800.0 - 2 * 500.0}});

    // The long side: 4 more bought at 0.10, then 3 sold, then the other 4.
    ASSERT_EQ(send("10000001", '0', '0', '1', 0.1, 4), 0);
    check("4 bought to open", {{"10000001", '2', '1', 7, 2400.0 + 4000.0, 7 * 1000.0 - 6400.0},
                               {"10000001", '3', '1', 1, 900.0, -100.0},
                               {"10000002", '3', '1', 2, 800.0, -200.0}});
    ASSERT_EQ(send("10000001", '1', '1', '1', 0.1, 3), 0);
    check("3 sold to close", {{"10000001", '2', '1', 4, 6400.0 * 4 / 7, 4 * 1000.0 - 6400.0 * 4 / 7},
                              {"10000001", '3', '1', 1, 900.0, -100.0},
                              {"10000002", '3', '1', 2, 800.0, -200.0}});
    ASSERT_EQ(send("10000001", '1', '1', '1', 0.1, 4), 0);
    check("the rest sold to close", {{"10000001", '2', '1', 0, 0, 0},
                                     {"10000001", '3', '1', 1, 900.0, -100.0},
                                     {"10000002", '3', '1', 2, 800.0, -200.0}});

    // The short side: 2 more sold at 0.05, then 1 bought back, then the other 3.
    ASSERT_EQ(send("10000002", '1', '0', '1', 0.05, 2), 0);
    check("2 sold to open", {{"10000001", '3', '1', 1, 900.0, -100.0},
                             {"10000002", '3', '1', 4, 800.0 + 1000.0, 1800.0 - 4 * 500.0}});
    ASSERT_EQ(send("10000002", '0', '1', '1', 0.05, 1), 0);
    check("1 bought to close", {{"10000001", '3', '1', 1, 900.0, -100.0},
                                {"10000002", '3', '1', 3, 1800.0 * 3 / 4, 1350.0 - 3 * 500.0}});
    ASSERT_EQ(send("10000002", '0', '1', '1', 0.05, 3), 0);
    check("the rest bought to close", {{"10000001", '3', '1', 1, 900.0, -100.0}, {"10000002", '3', '1', 0, 0, 0}});

    // Covered: one contract's cover is held, two are refused with what is
    // missing; a put is never covered; the covered short holds no margin.
    const double margin = static_cast<const CMIRUMkplSPTradingAccountField *>(store->vGetTradingAccount())->CurrMargin;
    // The store knows the cover as the counter counts it: the underlying's
    // shares no covered short locks yet.
    const QString underlying = QStringLiteral("510050_1");
    EXPECT_TRUE(lantest::waitFor([&] { return store->getCoverSharesAvailable(underlying) == 10000; }, 10000))
        << store->getCoverSharesAvailable(underlying);
    EXPECT_EQ(send("10000001", '1', '0', '4', 0.1, 2), kplsim::kErrPosition);
    EXPECT_EQ(answered.last().at(3).toString(), QStringLiteral("备兑可用不足：需标的510050共20000股，可用10000股"));
    // The refusal is one of the day's orders at once, under its number.
    const SOptionOrderField refusal = orders().value(answered.last().at(5).toString());
    ASSERT_TRUE(refusal.orderRecord);
    EXPECT_TRUE(refusal.isLocalReject);
    EXPECT_EQ(refusal.orderRecord->HedgeFlag, '4');
    store->vslot_timeoutOrderTrade();
    EXPECT_EQ(store->getTableModelTodayOrder()->rowCount(), orders().size());
    EXPECT_EQ(send("10000002", '1', '0', '4', 0.05, 1), kplsim::kErrDirection);
    ASSERT_EQ(send("10000001", '1', '0', '4', 0.1, 1), 0);
    check("1 covered sold to open", {{"10000001", '3', '1', 1, 900.0, -100.0}, {"10000001", '3', '4', 1, 1000.0, 0}});
    const auto *funds = static_cast<const CMIRUMkplSPTradingAccountField *>(store->vGetTradingAccount());
    EXPECT_NEAR(funds->CurrMargin, margin, 1e-6) << "a covered short holds no margin";
    EXPECT_DOUBLE_EQ(positions().value(positionKey("10000001", '3', '4')).positionRecord->Margin, 0.0);
    EXPECT_TRUE(lantest::waitFor([&] { return store->getCoverSharesAvailable(underlying) == 0; }, 10000))
        << "the short locks its cover: " << store->getCoverSharesAvailable(underlying);
    EXPECT_EQ(send("10000001", '1', '0', '4', 0.1, 1), kplsim::kErrPosition) << "the cover is locked";
    // Its close frees the cover for the next.
    ASSERT_EQ(send("10000001", '0', '1', '4', 0.1, 1), 0);
    ASSERT_NO_FATAL_FAILURE(refresh());
    EXPECT_TRUE(lantest::waitFor([&] { return store->getCoverSharesAvailable(underlying) == 10000; }, 10000))
        << store->getCoverSharesAvailable(underlying);
    EXPECT_EQ(send("10000001", '1', '0', '4', 0.1, 1), 0);
}

TEST_F(OptionLogin, NoLogLineOrWrittenFileHoldsThePassword)
{
    // Every line the terminal can write, debug lines included.
    wm->setDetailedLog(true);
    wm->isLogDebugON = true;
    logIn();
    ASSERT_EQ(progress.last().text, QStringLiteral("OK"));
    wm->isLogDebugON = false;
    wm->setDetailedLog(false);

    // Every log line decoded, and the raw bytes of every file written
    // (logs, flow folders, account folders, settings).
    const QByteArray secret = "opt-pass-1";
    QStringList logged;
    QDirIterator it(tmp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(f.readAll().contains(secret)) << path.toStdString();
        if (!path.contains(QLatin1String("/logs/")))
            continue;
        logged += lantest::decodedLogLines(path);
    }
    // The login request itself was logged.
    EXPECT_FALSE(logged.filter(QLatin1String(kInvestor)).isEmpty()) << logged.join('\n').toStdString();
    for (const QString &line : logged)
        EXPECT_FALSE(line.contains(QLatin1String(secret))) << line.toStdString();
}

// An order the counter refuses is filed with the option codes: after a
// restart the day's orders show it as refused by the counter, with the
// reason, and not as an order the exchange voided.
TEST_F(OptionLogin, ACounterRefusalIsShownAsOneAfterARestart)
{
    logIn();
    ASSERT_EQ(progress.last().text, QStringLiteral("OK"));
    CMIRUMkplSPInputOrderField o = openOrder("10000001", '0', 0.1, 1);
    o.OrderPriceType = '4'; // no option price type
    QSignalSpy answered(store, &UserData::signal_RspOrderInsert);
    int id = 0;
    ASSERT_EQ(store->reqOrderInsert(&o, id), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return answered.count() == 1; }, 5000));
    EXPECT_NE(answered.first().at(2).toInt(), 0) << "refused";

    ASSERT_NO_FATAL_FAILURE(restart());
    logIn();
    ASSERT_EQ(progress.last().text, QStringLiteral("OK"));
    ASSERT_EQ(orders().size(), 1);
    const SOptionOrderField row = orders().first();
    ASSERT_TRUE(row.orderRecord);
    EXPECT_TRUE(row.isLocalReject);
    EXPECT_EQ(row.orderRecord->OrderSubmitStatus, '3');
    EXPECT_EQ(row.orderRecord->OrderStatus, '6');
    SOptionOrderTableHeader header;
    EXPECT_EQ(header.getColumnValueDisplayRole(11, std::any(&orders().first()), store),
              QStringLiteral("废单(柜台拒绝):不支持的委托价格类型"));
    EXPECT_EQ(header.getColumnValueDisplayRole(19, std::any(&orders().first()), store),
              QStringLiteral("报单已经被拒绝"));
}

// The demo option account of the default data, whose counter's trading day
// follows the program's clock, logged in on Friday 18 December 2026 at 14:00.
class OptionDayRoll : public OptionLogin
{
protected:
    static constexpr const char *kDemoInvestor = "300001";
    static constexpr const char *kDemoShareholderSH = "A003000013";

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(kplsim::Control::useDataFile(
            QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &error))
            << error.toStdString();
        kplsim::Control::setQuoteInterval(0);
        lantest::HandClock::startAt(QDate(2026, 12, 18), 14, 0);
        OptionChain::SetUp();
        useLine(QStringLiteral("tcp://127.0.0.1:17201"), QString::fromLatin1(kDemoInvestor), QStringLiteral("444444"));
    }
    void TearDown() override
    {
        OptionLogin::TearDown();
        kplsim::Control::setClockAt(10, 0);
    }
    void buyOpen(const char *code, double price, int volume)
    {
        CMIRUMkplSPInputOrderField o = openOrder(code, '0', price, volume, kDemoInvestor, kDemoShareholderSH);
        int id = 0;
        EXPECT_EQ(store->reqOrderInsert(&o, id), 0);
    }
    const CMIRUMkplSPTradingAccountField *funds() const
    {
        return static_cast<const CMIRUMkplSPTradingAccountField *>(store->vGetTradingAccount());
    }
    const SOptionTradeMap &trades() const { return *static_cast<const SOptionTradeMap *>(store->vGetTradeMap()); }
};

// Friday afternoon a call bought and a buy resting below the market; then
// the clock passes midnight into Monday's trading day and buys reach the
// counter before the store next looks at the day. The store logs in again:
// the day's lists hold just Monday's orders, each with its freeze, nothing
// of Friday's trading is left, and the figures bound to the day start again.
TEST_F(OptionDayRoll, ALiveRollPastMidnightStartsTheDaysFiguresAndListsAfresh)
{
    logIn();
    ASSERT_EQ(progress.last().text, QStringLiteral("OK"));
    ASSERT_EQ(store->vGetTradingDay(), QStringLiteral("20261218"));
    store->startTimerOrderTrade();
    const QString call = QStringLiteral("10000001");
    const QString netRow = Util::GetPositionKey("10000001", '1', kDemoShareholderSH);
    const QString longRow = Util::GetPositionKey("10000001", '1', kDemoShareholderSH, '2', '1');
    const auto values = [&] { return static_cast<const SOptionAutoCalcResult *>(store->vGetAutoCalcResult()); };

    // ---- Friday: 2 contracts bought at the ask, 1 resting below it.
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.80, 50, 50));
    buyOpen("10000001", 0.80, 2);
    buyOpen("10000001", 0.70, 1);
    ASSERT_TRUE(lantest::waitFor([&] {
        return orders().size() == 2 && summaries().value(netRow).BuyVolume == 2 && funds()->RoyaltyOut > 0 &&
               positions().value(longRow).positionRecord && positions().value(longRow).positionRecord->TodayPos == 2 &&
               store->vGetAutoCalcResult() && values()->totalTradeVolume == 2;
    }, 10000));
    MyStandardTableModel *orderModel = store->getTableModelTodayOrder();
    MyStandardTableModel *tradeModel = store->getTableModelTodayTrade();
    ASSERT_TRUE(lantest::waitFor([&] { return tradeModel->rowCount() == 1; }));
    const int heldBefore = positions().value(longRow).positionRecord->HistoryPos;
    // Friday closes with 510050 at 5.60 and the file's short 10000006 (K 5.00, 5 contracts) at 0.70.
    ASSERT_EQ(kplsim::Control::setQuotes({{"510050", '1', 5.60}, {"10000006", '1', 0.70}}), 2);

    // ---- Midnight passes; the buys reach the counter on Monday's day.
    QSignalSpy cleared(store, &UserData::signal_TDdatacleared);
    progress.clear();
    lantest::HandClock::moveTo(QDate(2026, 12, 19), 0, 5);
    constexpr int kAfterMidnight = 5;
    for (int i = 0; i < kAfterMidnight; ++i)
        buyOpen("10000001", 0.75, 1 + i);
    ASSERT_TRUE(lantest::waitFor([&] { return !progress.isEmpty() && progress.last().text == QStringLiteral("OK"); },
                                 20000))
        << "the store logs in again on the new day: " << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(store->vGetTradingDay(), QStringLiteral("20261221")) << "the Saturday after a Friday is Monday's day";
    bool anotherDay = false;
    for (const QList<QVariant> &c : cleared)
        anotherDay = anotherDay || !c.at(0).toBool();
    EXPECT_TRUE(anotherDay) << "the day's lists start afresh";

    // The day's orders: Monday's only, each listed with what it holds.
    const auto frozenOfOrders = [&] {
        double sum = 0;
        for (const SOptionOrderField &o : orders())
            sum += o.orderRecord ? o.orderRecord->FrozenCash : 0;
        return sum;
    };
    ASSERT_EQ(store->reqQryTradingAccount(), 0);
    ASSERT_TRUE(lantest::waitFor([&] {
        return orders().size() == kAfterMidnight && orderModel->rowCount() == kAfterMidnight &&
               std::fabs(funds()->FrozenCash - frozenOfOrders()) < 0.005;
    }, 10000)) << orders().size() << " orders, " << orderModel->rowCount() << " rows, " << funds()->FrozenCash
               << " frozen against " << frozenOfOrders();
    const int multiplier = store->vGetVolumeMultiple(call + QStringLiteral("_1"));
    ASSERT_EQ(multiplier, 10000);
    for (auto it = orders().constBegin(); it != orders().constEnd(); ++it) {
        ASSERT_TRUE(it->orderRecord) << it.key().toStdString();
        const CMIRUMkplSPOrderField &o = *it->orderRecord;
        EXPECT_GE(orderModel->findRowByKey(it.key()), 0) << it.key().toStdString();
        EXPECT_STREQ(o.TradingDay, "20261221") << it.key().toStdString();
        EXPECT_EQ(o.VolumeTraded, 0) << "no trading before the open";
        // A buy to open holds its premium: price x contracts x the multiplier.
        EXPECT_GE(o.FrozenCash + 1e-6, o.LimitPrice * o.VolumeTotalOriginal * multiplier) << it.key().toStdString();
    }

    // Friday's trade is in no list of Monday, and what the day counts starts
    // at nothing: the trade summary, the traded volume, the premiums and fees
    // (the counter's day figures); Friday's contracts are held from before.
    EXPECT_TRUE(trades().isEmpty());
    EXPECT_EQ(tradeModel->rowCount(), 0);
    EXPECT_TRUE(summaries().isEmpty());
    ASSERT_TRUE(lantest::waitFor([&] { return values()->totalTradeVolume == 0; }));
    EXPECT_NEAR(funds()->RoyaltyOut, 0, 1e-9);
    EXPECT_NEAR(funds()->RoyaltyIn, 0, 1e-9);
    EXPECT_NEAR(funds()->Commission, 0, 1e-9);
    ASSERT_TRUE(positions().value(longRow).positionRecord);
    const CMIRUMkplSPPositionField &held = *positions().value(longRow).positionRecord;
    EXPECT_EQ(held.TodayPos, 0);
    EXPECT_EQ(held.OpenVolume, 0);
    EXPECT_EQ(held.HistoryPos, heldBefore + 2);

    // The short carried into Monday holds the exchange's margin at Monday's
    // previous settlement and 510050's previous close, in the account's
    // figure the top bar shows and in its position row:
    // [0.70 + max(12% x 5.60 - 0, 7% x 5.60)] x 5 x 10,000 = 68,600.00.
    const QString shortRow = Util::GetPositionKey("10000006", '1', kDemoShareholderSH, '3', '1');
    ASSERT_TRUE(positions().value(shortRow).positionRecord);
    EXPECT_NEAR(positions().value(shortRow).positionRecord->Margin, 68600.00, 1e-6);
    EXPECT_NEAR(funds()->CurrMargin, 68600.00, 1e-6);
}

} // namespace
