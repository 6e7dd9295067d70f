// The stock-option store: look-ups, answers and returns, positions and values.

#include "option_store_fixture.h"

#include "account/InitProcess.h"
#include "table/MyStandardTableModel.h"
#include "table/TableHeader.h"

#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <iterator>

using namespace LOZ_SC_Space;
using namespace MIRUSPAPI;
using namespace optiontest;

namespace {

using OptionStore = OptionStoreTest;

TEST_F(OptionStore, TheRegistryMakesItForTheKind)
{
    const int id = UserDataManager::instance()->createUserData(ApiType_SOption);
    ASSERT_NE(id, -1);
    EXPECT_NE(dynamic_cast<KplSPUserData *>(UserDataManager::instance()->getUserData(id)), nullptr);
    UserDataManager::instance()->deleteUserData(id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(store->getApiType(), ApiType_SOption);
    EXPECT_TRUE(store->getIsNeedInitTD());
    EXPECT_TRUE(store->getTimerQryLock()->isActive());
    EXPECT_EQ(store->getTimerQryLock()->interval(), 500);
    EXPECT_NE(store->getTDApi(), nullptr);
    EXPECT_NE(store->getInitProcess(), nullptr);
}

TEST_F(OptionStore, LookUpsBeforeAnyAnswer)
{
    EXPECT_EQ(store->vGetVolumeMultiple(QStringLiteral("10000001_1")), 10000);
    EXPECT_EQ(store->vTranslate2Digits(QStringLiteral("anything")), 4);
    EXPECT_EQ(store->vTranslate2SecurityName(QStringLiteral("10000001_1")), QStringLiteral("-"));
    EXPECT_EQ(store->vGetFrontID(), -1);
    EXPECT_EQ(store->vGetSessionID(), -1);
    EXPECT_TRUE(store->vGetTradingDay().isEmpty());
    const OrderFlowLimits limits = store->vGetOrderFlowLimits();
    for (int v : limits.Limit)
        EXPECT_EQ(v, INT_MAX);
    EXPECT_NE(store->vGetRspUserLogin(), nullptr);
    EXPECT_NE(store->vGetTradingAccount(), nullptr);
    EXPECT_NE(store->vGetConnectionInfo(), nullptr);
    EXPECT_EQ(store->vGetAutoCalcResult(), nullptr);
    EXPECT_EQ(store->vGetIPOInfoMap(), nullptr);
    EXPECT_EQ(store->ParseOptionType(QStringLiteral("10000001_1")), QStringLiteral("-"));
    const std::pair<char, char> markets[] = {{'1', '1'}, {'3', '1'}, {'2', '2'}, {'6', '2'}, {'9', 0}, {'a', 0}};
    for (const auto &m : markets)
        EXPECT_EQ(store->vMarketID2ExchangeID(m.first), m.second) << m.first;
}

TEST_F(OptionStore, ContractsAreFiledTrimmedAndRefreshed)
{
    QSignalSpy updated(store, &UserData::signal_UpdateAllSecurity);
    // Whoever hears of the new contracts finds them in the search list.
    QStringList listedAtSignal;
    QObject::connect(store, &UserData::signal_UpdateAllSecurity, store,
                     [&] { listedAtSignal = store->getCompleterModelAll().securityKeys; });
    store->setQryingAllSecurity(true);
    store->slot_RspQrySecurity(contract("10000001", '1', 10000, 0.1), nullptr, 3, false);
    store->slot_RspQrySecurity(contract("10000002", '2', 5000, 0.05, "50ETF沽3月2700"), nullptr, 3, true);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_FALSE(store->getQryingAllSecurity());
    EXPECT_EQ(listedAtSignal, (QStringList{"10000001_1", "10000002_1"}));

    EXPECT_EQ(store->ParseOptionType(QStringLiteral("10000001_1")), QStringLiteral("认购"));
    EXPECT_EQ(store->ParseIntOptionType(QStringLiteral("10000001_1")), -1);
    EXPECT_EQ(store->ParseOptionType(QStringLiteral("10000002_1")), QStringLiteral("认沽"));
    EXPECT_EQ(store->ParseIntOptionType(QStringLiteral("10000002_1")), 1);
    EXPECT_EQ(store->vGetVolumeMultiple(QStringLiteral("10000002_1")), 5000);
    EXPECT_EQ(store->vTranslate2SecurityName(QStringLiteral("10000001_1")), QStringLiteral("沪50ETF购3月2700"));

    MySecurityInfo info;
    info.volumeLimit[4] = 77;
    ASSERT_TRUE(store->vGetMySecurityInfo(QStringLiteral("10000001_1"), info));
    EXPECT_EQ(info.securityID, QStringLiteral("10000001"));
    EXPECT_EQ(info.exchangeID, '1');
    EXPECT_EQ(info.count, 1);
    EXPECT_EQ(info.marketCode, '1');
    EXPECT_EQ(info.productID, 'd');
    EXPECT_EQ(info.securityType, '3');
    EXPECT_EQ(info.fourthCode, '3');
    EXPECT_DOUBLE_EQ(info.priceTick, 0.0001);
    EXPECT_EQ(info.volumeLimit[1], 100);
    EXPECT_EQ(info.volumeLimit[3], 50);
    EXPECT_EQ(info.volumeLimit[4], 77);
    EXPECT_EQ(info.furtherInteger, 1);
    EXPECT_FALSE(store->vGetMySecurityInfo(QStringLiteral("10000009_1"), info));

    // A later full query refreshes what the map holds.
    store->slot_RspQrySecurity(contract("10000001", '1', 10000, 0.12, "50ETF购3月2750"), nullptr, 9, true);
    EXPECT_EQ(store->vTranslate2SecurityName(QStringLiteral("10000001_1")), QStringLiteral("沪50ETF购3月2750"));
    EXPECT_DOUBLE_EQ(store->vGetPreClosePrice(QStringLiteral("10000001_1")), 0.12);

    const MyCompleterSecurityInfoField &list = store->getCompleterModelAll();
    ASSERT_EQ(list.securityKeys, (QStringList{"10000001_1", "10000002_1"}));
    EXPECT_EQ(list.displayTexts[0], QStringLiteral("10000001 50ETF购3月2750 上海"));
    EXPECT_TRUE(list.searchTexts[1].startsWith(QStringLiteral("10000002|50ETF沽3月2700|")));
    EXPECT_EQ(list.widestText, list.displayTexts[0]);
}

TEST_F(OptionStore, QuotesAreCleanedAndPricesFallBack)
{
    store->slot_RspQrySecurity(contract("10000001", '1', 10000, 0.1), nullptr, 3, true);
    const QString key = QStringLiteral("10000001_1");
    EXPECT_DOUBLE_EQ(store->vGetPreClosePrice(key), 0.1);
    EXPECT_DOUBLE_EQ(store->vGetNewestPriceSimp(key), 0);
    EXPECT_EQ(store->vGetMDTimeText(key), QStringLiteral("-"));

    QSignalSpy rtn(store, &UserData::signal_RtnSPMarketData);
    auto *q = quote("10000001", 1e7, 0);   // a price above 999999 is no price
    q->BidPrice1 = 0.0995;
    store->slot_RtnSPMarketData(q);
    ASSERT_EQ(rtn.count(), 1);
    EXPECT_EQ(rtn.at(0).at(0).toString(), key);
    const auto *stored = store->vGetLev1MarketDataMap().value(key);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->LastPrice, 0);
    EXPECT_DOUBLE_EQ(store->vGetNewestPriceLev1(key), 0.0995);
    EXPECT_DOUBLE_EQ(store->vGetPreClosePrice(key), 0.1);   // the contract's, the quote has none
    EXPECT_EQ(store->vGetMDTimeText(key), QStringLiteral("20270104 10:30:00"));

    // A second quote is copied over the first: its address stays.
    store->slot_RtnSPMarketData(quote("10000001", 0.11, 0.105));
    EXPECT_EQ(store->vGetLev1MarketDataMap().value(key), stored);
    EXPECT_DOUBLE_EQ(store->vGetNewestPriceSimp(key), 0.11);
    EXPECT_DOUBLE_EQ(store->vGetPreClosePrice(key), 0.105);

    // Neither price valid.
    EXPECT_DOUBLE_EQ(store->vGetPreClosePrice(QStringLiteral("10000009_1")), 0);
}

TEST_F(OptionStore, TerminalInformationParts)
{
    const auto connection = [](const char *outer, int port, const char *inner, const char *mac) {
        CMIRUMkplSPConnectionInfoField c{};
        std::strcpy(c.OuterIPAddress, outer);
        c.OuterPort = port;
        std::strcpy(c.InnerIPAddress, inner);
        std::strcpy(c.MacAddress, mac);
        return c;
    };
    const QString tail = QStringLiteral("VERINFO=LOA_v1.2.6_20260413_00:00:00;RVLOA1.1");
    const auto info = [&](const CMIRUMkplSPConnectionInfoField &c, const QString &serial) {
        return KplSPUserData::composeTerminalInfo(c, serial, QStringLiteral("v1.2.6"), QStringLiteral("20260413"),
                                                  QStringLiteral("00:00:00"), QStringLiteral("RVLOA1.1"));
    };
    EXPECT_EQ(info(connection("1.2.3.4", 8080, "10.0.0.1", "00-1A-2B-3C-4D-5E"), QString()),
              QStringLiteral("PC;IIP=1.2.3.4;IPORT=8080;LIP=10.0.0.1;MAC=001A2B3C4D5E;HD=NA;") + tail);
    EXPECT_EQ(info(connection("123.123.123.1234", 123456, "", ""), QStringLiteral("SERIAL")),
              QStringLiteral("PC;IIP=NA;IPORT=NA;LIP=NA;MAC=NA;HD=SERIAL;") + tail);
    const QString serial40 = QStringLiteral("0123456789") + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
    EXPECT_TRUE(info(CMIRUMkplSPConnectionInfoField{}, serial40)
                    .contains(QStringLiteral("HD=") + serial40.right(32) + QLatin1Char(';')));
    // Never filled: the zero port still prints.
    EXPECT_EQ(info(CMIRUMkplSPConnectionInfoField{}, QString()),
              QStringLiteral("PC;IIP=NA;IPORT=0;LIP=NA;MAC=NA;HD=NA;") + tail);

    // The store builds it from the connection answer it keeps; the answer
    // is what the login dialog waits for before the first trader login.
    QSignalSpy answered(store, &UserData::signal_RspGetConnectionInfoFinished);
    store->slot_RspGetConnectionInfo(make<CMIRUMkplSPConnectionInfoField>([](auto &c) {
                                         std::strcpy(c.OuterIPAddress, "1.2.3.4");
                                         c.OuterPort = 80;
                                     }),
                                     nullptr, 1);
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(answered.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(store->vGetTerminalInfo().startsWith(QStringLiteral("PC;IIP=1.2.3.4;IPORT=80;LIP=NA;MAC=NA;")));
    EXPECT_EQ(store->vGetOuterIPAddress(), QStringLiteral("1.2.3.4"));
}

TEST_F(OptionStore, NetRowsHoldLongMinusShort)
{
    answerShareholders();
    store->slot_RspQryPosition(position("10000001", '2', 1, 1, 8000), nullptr, 5, false);
    store->slot_RspQryPosition(position("10000001", '3', 3, 1, 6000), nullptr, 5, false);
    store->slot_RspQryPosition(position("10000002", '2', 0, 0, 0), nullptr, 5, true);
    ASSERT_EQ(positions().size(), 3);
    const SOptionPositionMap &net = store->getPositionNet();
    ASSERT_EQ(net.size(), 1) << "a row without any quantity stays out";
    const SOptionPositionField &row = net.first();
    EXPECT_EQ(row.positionKey, netKey("10000001"));
    ASSERT_TRUE(row.positionRecord);
    EXPECT_EQ(row.positionRecord->HistoryPos, 1 - 3);
    EXPECT_EQ(row.positionRecord->TodayPos, 1 - 1);
    EXPECT_DOUBLE_EQ(row.positionRecord->TotalPosCost, 14000);
    EXPECT_EQ(row.availableLongVolume, 2);
    EXPECT_EQ(row.closableShortVolume, 4);
    EXPECT_EQ(store->vGetAvailablePositionByKey(netKey("10000001")), -2);
    EXPECT_EQ(store->vGetAvailablePosition("10000001", '1'), -2);
    EXPECT_EQ(store->vGetAvailablePosition("10000001", '2'), 0) << "no Shenzhen shareholder";
    EXPECT_EQ(store->vGetAvailablePositionByKey(QStringLiteral("nothing")), 0);
}

TEST_F(OptionStore, TradesWhoseNumbersCannotBeSummedAreRefused)
{
    answerShareholders();
    store->slot_RtnTrade(trade("X1", "S1", '0', 1, std::nan("")), false);
    store->slot_RtnTrade(trade("X2", "S1", '0', 0, 0.1), false);
    store->slot_RtnTrade(trade("X3", "S1", '0', 1, -0.1), false);
    store->slot_RtnTrade(trade("X4", "S1", '0', 1, 1e308), false);   // the amount is infinite
    store->slot_RtnTrade(trade("X5", "S1", '0', 1, 2e9), false);     // x the multiplier, beyond any money figure
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_TRUE(summaries().isEmpty());
    store->slot_RtnTrade(trade("T1", "S1", '0', 1, 0.1), false);
    EXPECT_EQ(orders().value(QStringLiteral("S1")).tradeVolume, 1);
}

TEST_F(OptionStore, ClearingTheDayKeepsOrDropsTheDaysData)
{
    answerShareholders();
    store->slot_RtnTrade(trade("T1", "S1", '0', 1, 0.1), false);
    store->slot_RspQryPosition(position("10000001", '2', 1, 1, 8000), nullptr, 5, true);
    store->slot_RspQryFundTransferDetail(make<CMIRUMkplSPFundTransferDetailField>([](auto &d) { d.FundSerial = 7; }),
                                         nullptr, 6, true);
    QSignalSpy cleared(store, &UserData::signal_TDdatacleared);
    store->clearTDdata(true);
    EXPECT_EQ(orders().size(), 1);
    EXPECT_EQ(positions().size(), 1);
    EXPECT_EQ(static_cast<SOptionFundTransferDetailMap *>(store->vGetFundTransferDetailMap())->size(), 1);
    store->clearTDdata(false);
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_TRUE(positions().isEmpty());
    EXPECT_TRUE(store->getPositionNet().isEmpty());
    EXPECT_TRUE(summaries().isEmpty());
    EXPECT_TRUE(static_cast<SOptionFundTransferDetailMap *>(store->vGetFundTransferDetailMap())->isEmpty());
    ASSERT_EQ(cleared.count(), 2);
    EXPECT_TRUE(cleared.at(0).at(0).toBool());
    EXPECT_FALSE(cleared.at(1).at(0).toBool());
}

// ---------------------------------------------------------------- logins

CMIRUMkplSPRspUserLoginField *loginRecord(const char *day)
{
    return make<CMIRUMkplSPRspUserLoginField>([&](auto &l) {
        std::strcpy(l.TradingDay, day);
        l.FrontID = 3;
        l.SessionID = 9;
        l.MaxInsertPerSecond = 50;
        l.MaxCancelPerSecond = 40;
    });
}

TEST_F(OptionStore, RefusedLoginsAreRetriedWithAGrowingDelayAfterAFirstSuccess)
{
    QTimer *timer = store->getTimerReLoginTD();
    store->slot_RspTDUserLogin(nullptr, false, 61568, QStringLiteral("已登录"));
    EXPECT_FALSE(timer->isActive()) << "no retry before a first success";

    store->slot_RspTDUserLogin(loginRecord("20270104"), true, 0, QStringLiteral("交易登录成功"));
    EXPECT_EQ(store->vGetFrontID(), 3);
    EXPECT_EQ(store->vGetOrderFlowLimits().Limit[1], 40);
    EXPECT_EQ(store->vGetOrderFlowLimits().Limit[2], INT_MAX);
    for (int expected : {0, 1000, 2000}) {
        store->slot_RspTDUserLogin(nullptr, false, 61568, QStringLiteral("已登录"));
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), expected);
    }
    EXPECT_EQ(KplSPUserData::reloginDelayMs(), 3000);
    store->slot_RspTDUserLogin(nullptr, false, 1, QStringLiteral("密码错"));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(KplSPUserData::reloginDelayMs(), 0);
    EXPECT_TRUE(optiontest::logHas(tmp.path(), QStringLiteral("期权TD交易账号登录失败，错误提示：#1,密码错")));
}

TEST_F(OptionStore, TradingDayChangesAreReportedAndRefusalsKeepTheDay)
{
    QSignalSpy login(store, &UserData::signal_RspTDUserLogin);
    store->slot_RspTDUserLogin(loginRecord("20270104"), true, 0, QString());
    store->slot_RspTDUserLogin(loginRecord("20270104"), true, 0, QString());
    store->slot_RspTDUserLogin(nullptr, false, 1, QStringLiteral("x"));
    EXPECT_EQ(store->vGetTradingDay(), QStringLiteral("20270104"));
    store->slot_RspTDUserLogin(loginRecord("20270105"), true, 0, QString());
    ASSERT_EQ(login.count(), 4);
    EXPECT_TRUE(login.at(0).at(3).toBool()) << "the first login";
    EXPECT_TRUE(login.at(1).at(3).toBool()) << "the same day";
    EXPECT_FALSE(login.at(3).at(3).toBool()) << "a new day after a refusal";
}

// ---------------------------------------------------------------- orders and trades

TEST_F(OptionStore, TradesOfOneOrderAreValuedWithTheMultiplier)
{
    answerShareholders();
    store->slot_RspQrySecurity(contract("10000001", '1', 10000, 0.1), nullptr, 3, true);
    store->slot_RtnTrade(trade("T1", "S1", '0', 1, 0.1), false);
    store->slot_RtnTrade(trade("T2", "S1", '0', 1, 0.3), false);
    const SOptionTradeSummaryField s = summaries().value(netKey("10000001"));
    EXPECT_EQ(s.BuyVolume, 2);
    EXPECT_DOUBLE_EQ(s.BuyAmount, 4000);
    EXPECT_DOUBLE_EQ(s.BuyAvgPrice, 0.2);
    EXPECT_EQ(s.SellVolume, 0);
    EXPECT_STREQ(s.ShareholderID, kShareholderSH);
    const SOptionOrderField row = orders().value(QStringLiteral("S1"));
    EXPECT_EQ(row.tradeVolume, 2);
    EXPECT_DOUBLE_EQ(row.tradeAmount, 4000);
    EXPECT_DOUBLE_EQ(row.avgTradePrice, 0.2);
    EXPECT_FALSE(row.orderRecord) << "a trade before its order makes a row without record";

    // The same trade replayed by the query is counted once.
    store->slot_RspQryTrade(trade("T2", "S1", '0', 1, 0.3), nullptr, 8, true);
    EXPECT_EQ(summaries().value(netKey("10000001")).BuyVolume, 2);
    EXPECT_EQ(orders().value(QStringLiteral("S1")).tradeVolume, 2);
    EXPECT_EQ(static_cast<SOptionTradeMap *>(store->vGetTradeMap())->size(), 2);

    // Another investor's trade is not filed.
    auto *foreign = trade("T3", "S1", '0', 1, 0.3);
    std::strcpy(foreign->InvestorID, "1");
    store->slot_RtnTrade(foreign, false);
    EXPECT_EQ(static_cast<SOptionTradeMap *>(store->vGetTradeMap())->size(), 2);

    // The summary can be rebuilt from the trades the store holds.
    summaries().clear();
    store->rebuildTradeSummary();
    EXPECT_DOUBLE_EQ(summaries().value(netKey("10000001")).BuyAmount, 4000);
}

TEST_F(OptionStore, QueriedOrdersNeverOverwriteWhatARowHolds)
{
    store->slot_RtnOrder(order("S1", '1'), false);
    const auto *held = orders().value(QStringLiteral("S1")).orderRecord.get();
    store->slot_RspQryOrder(order("S1", '3'), nullptr, 7, true);
    EXPECT_EQ(orders().value(QStringLiteral("S1")).orderRecord->OrderStatus, '1');
    store->slot_RtnOrder(order("S1", '3'), false);
    EXPECT_EQ(orders().value(QStringLiteral("S1")).orderRecord->OrderStatus, '3');
    EXPECT_EQ(orders().value(QStringLiteral("S1")).orderRecord.get(), held) << "copied over, same address";

    // A query may fill a row that only a trade made.
    store->slot_RspQryOrder(order("S2", '2'), nullptr, 7, true);
    EXPECT_EQ(orders().value(QStringLiteral("S2")).orderRecord->OrderStatus, '2');
    EXPECT_EQ(orders().value(QStringLiteral("S2")).seqNo, 2);
}

TEST_F(OptionStore, InsertErrorsOfTheAccountBecomeNumberedRows)
{
    wm->isLogDebugON = true;
    answerShareholders();
    const auto input = [](const char *investor) {
        return make<CMIRUMkplSPInputOrderField>([&](auto &in) {
            std::strcpy(in.InvestorID, investor);
            std::strcpy(in.SecurityID, "10000001");
            in.ExchangeID = '1';
            in.Direction = '0';
            in.LimitPrice = 0.1;
            in.VolumeTotalOriginal = 3;
        });
    };
    store->slot_ErrRtnOrderInsert(input(kInvestor), status(100, "资金不足"), 5);
    store->slot_ErrRtnOrderInsert(input("someone"), status(100, "x"), 6);
    store->slot_ErrRtnOrderInsert(input(kInvestor), status(100, "资金不足"), 7);
    ASSERT_TRUE(orders().contains(QStringLiteral("-1")));
    ASSERT_TRUE(orders().contains(QStringLiteral("-2")));
    EXPECT_EQ(orders().size(), 2);
    const SOptionOrderField row = orders().value(QStringLiteral("-1"));
    EXPECT_TRUE(row.isLocalReject);
    EXPECT_EQ(row.orderRecord->OrderStatus, '6');
    EXPECT_EQ(row.orderRecord->OrderSubmitStatus, '5');
    EXPECT_EQ(Util::char2QStr(row.orderRecord->StatusMsg), QStringLiteral("资金不足"));
    EXPECT_TRUE(optiontest::logHas(tmp.path(), QStringLiteral("[X] 10000001-")));
    // The day's orders list them at the next tick, as the other accounts do.
    store->vslot_timeoutOrderTrade();
    EXPECT_EQ(store->getTableModelTodayOrder()->rowCount(), 2);
}

TEST_F(OptionStore, TheDaysOrdersTellARefusalByTheOptionCodes)
{
    answerShareholders();
    // Replayed after a restart: every one ended as "废单" with nothing traded,
    // but only those never submitted were refused by the counter.
    const struct {
        const char *key;
        char submitStatus;
        char orderStatus;
        int traded;
        bool refused;
    } cases[] = {
        {"R1", '3', '6', 0, true},  // 报单已经被拒绝
        {"R2", '5', '6', 0, true},  // 未提交
        {"E1", '0', '6', 0, false}, // 已经提交: the exchange's 废单
        {"E2", '2', '6', 0, false}, // 已经接受
        {"C1", '0', '5', 0, false}, // 全撤
        {"T1", '3', '6', 1, false}, // something traded
    };
    for (const auto &c : cases) {
        auto *o = order(c.key, c.orderStatus, '1', 2, c.traded);
        o->OrderSubmitStatus = c.submitStatus;
        store->slot_RspQryOrder(o, nullptr, 7, &c == &cases[std::size(cases) - 1]);
    }
    for (const auto &c : cases) {
        const SOptionOrderField row = orders().value(QString::fromLatin1(c.key));
        ASSERT_TRUE(row.orderRecord) << c.key;
        EXPECT_EQ(row.isLocalReject, c.refused) << c.key;
    }
}

TEST_F(OptionStore, QueryProgressIsReportedEveryFiveHundredRecords)
{
    answerShareholders();
    QSignalSpy progress(store, &UserData::signal_LoginStatus);
    for (int i = 1; i <= 1000; ++i)
        store->slot_RspQryOrder(order(QString::number(i).toLatin1().constData(), '2'), nullptr, 7, i == 1000);
    for (int i = 1; i <= 500; ++i)
        store->slot_RspQryTrade(trade(QString::number(i).toLatin1().constData(), "S", '0', 1, 0.1), nullptr, 8,
                                i == 500);
    ASSERT_EQ(progress.count(), 3);
    EXPECT_EQ(progress.at(0).at(1).toString(), QStringLiteral("获取委托:500条"));
    EXPECT_EQ(progress.at(1).at(1).toString(), QStringLiteral("获取委托:1000条"));
    EXPECT_EQ(progress.at(2).at(1).toString(), QStringLiteral("获取成交500条"));
    EXPECT_EQ(progress.at(0).at(2).toInt(), 20000);
    EXPECT_TRUE(store->getIsResumeMode() == false) << "no live return seen yet";
}

TEST_F(OptionStore, AnUnknownUserAnswerLogsOutAndFilesNothing)
{
    answerShareholders();
    store->setIsNeedInitTD(false);
    QSignalSpy finished(store, &UserData::signal_RspQryTradingAccountFinished);
    auto *account = make<CMIRUMkplSPTradingAccountField>([](auto &a) { std::strcpy(a.AccountID, "8939901"); });
    store->slot_RspQryTradingAccount(account, status(16417, "用户未登录"), 4, true);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(store->vGetFundAccountID().isEmpty());
    EXPECT_TRUE(store->getIsNeedInitTD()) << "the logout marks the chain as needed";

    store->slot_RspQryTradingAccount(make<CMIRUMkplSPTradingAccountField>([](auto &a) {
                                         std::strcpy(a.AccountID, "8939901");
                                         a.UsefulMoney = 1234.5;
                                     }),
                                     nullptr, 5, true);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(store->vGetFundAccountID(), QStringLiteral("8939901"));
    EXPECT_DOUBLE_EQ(store->vGetUsefulMoney(), 1234.5);
}

// ---------------------------------------------------------------- positions, ticks and values

TEST_F(OptionStore, ValuesOfALongAndAShortPosition)
{
    answerShareholders();
    // Price 0.5 from the records themselves (no quote), multiplier 10000.
    store->slot_RspQryPosition(position("10000001", '2', 1, 1, 8000, 0.5), nullptr, 5, false);
    store->slot_RspQryPosition(position("10000002", '3', 1, 1, 8000, 0.5), nullptr, 5, true);
    const SOptionPositionField longRow = positions().value(positionKey("10000001", '2'));
    const SOptionPositionField shortRow = positions().value(positionKey("10000002", '3'));
    EXPECT_DOUBLE_EQ(longRow.marketValue, 10000);
    EXPECT_DOUBLE_EQ(longRow.floatProfit, 2000);
    EXPECT_DOUBLE_EQ(shortRow.marketValue, -10000);
    // Premium received less what buying back costs now.
    EXPECT_DOUBLE_EQ(shortRow.floatProfit, -2000);
    EXPECT_DOUBLE_EQ(store->getPositionNet().value(netKey("10000002")).profitSum, -2000);

    auto *totals = static_cast<SOptionAutoCalcResult *>(store->vGetAutoCalcResult());
    ASSERT_NE(totals, nullptr);
    EXPECT_DOUBLE_EQ(totals->totalProfit, 0);
    EXPECT_DOUBLE_EQ(totals->totalMarketValue, 10000 + -10000);
    EXPECT_DOUBLE_EQ(totals->totalPositionProfit, 0) << "no quote, no position profit";

    wm->isCalcUsingTPC_O = true;
    positions()[positionKey("10000001", '2')].positionRecord->TotalPosCost = 9000;
    store->vAutoCalculate();
    EXPECT_DOUBLE_EQ(positions().value(positionKey("10000001", '2')).floatProfit, 1000);
    wm->isCalcUsingTPC_O = false;
}

TEST_F(OptionStore, NetValuesUseTheDaysTradesAndTheQuote)
{
    answerShareholders();
    store->slot_RspQrySecurity(contract("10000001", '1', 10000, 0.1), nullptr, 3, true);
    store->slot_RtnTrade(trade("T1", "S1", '0', 2, 0.1), false);
    store->slot_RtnSPMarketData(quote("10000001", 0.12, 0.1));
    store->slot_RspQryPosition(position("10000001", '2', 1, 2, 2000), nullptr, 5, true);
    const SOptionPositionField net = store->getPositionNet().value(netKey("10000001"));
    // Trades: (0.12 - 0.1) * 2 * 10000; the one contract held since yesterday
    // (3 now, 2 opened today): (0.12 - 0.1) * 1 * 10000.
    EXPECT_NEAR(net.tradeProfit, 400, 1e-6);
    EXPECT_NEAR(net.positionProfit, 200, 1e-6);
    EXPECT_NEAR(net.netMarketValue, 3600, 1e-6);
    EXPECT_DOUBLE_EQ(net.lastPrice, 0.12);
    EXPECT_DOUBLE_EQ(net.preClosePrice, 0.1);
    const auto *totals = static_cast<SOptionAutoCalcResult *>(store->vGetAutoCalcResult());
    EXPECT_EQ(totals->totalTradeVolume, 2);
}

TEST_F(OptionStore, TheLastPositionAnswerRebuildsEvenWithoutARecord)
{
    answerShareholders();
    store->slot_RspQryPosition(position("10000001", '2', 1, 0, 1000), nullptr, 5, true);
    const auto *first = positions().value(positionKey("10000001", '2')).positionRecord.get();
    QSignalSpy updated(store, &UserData::signal_updatePosition);
    QSignalSpy values(store, &UserData::signal_updateAutoCalculate);
    QSignalSpy finished(store, &UserData::signal_RspQryPositionFinished);
    store->slot_RspQryPosition(position("10000001", '2', 4, 0, 1000), nullptr, 6, false);
    EXPECT_EQ(positions().value(positionKey("10000001", '2')).positionRecord.get(), first);
    EXPECT_EQ(updated.count(), 0);
    store->slot_RspQryPosition(nullptr, status(1, "busy"), 6, true);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(values.count(), 1);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 6);
    EXPECT_EQ(store->vGetAvailablePositionByKey(netKey("10000001")), 4);
}

TEST_F(OptionStore, RefreshTickWithoutAutomaticQueries)
{
    answerShareholders();
    store->setIsNeedInitTD(false);
    store->slot_RtnOrder(order("S1", '1'), false);
    store->slot_RtnOrder(order("S2", '3'), false);
    QSignalSpy orderTrade(store, &UserData::signal_updateOrderTrade);
    QTimer *timer = store->getTimerOrderTrade();
    ASSERT_FALSE(store->CheckIsNeedAutoReqQry());
    store->vslot_timeoutOrderTrade();
    EXPECT_EQ(orderTrade.count(), 1);
    const auto revocable = store->getRevocableOrders();
    ASSERT_EQ(revocable.size(), 1);
    const QVector<CRevocableOrderField> atPrice = revocable.value(QStringLiteral("10000001_1")).value(
        QStringLiteral("0.1000"));
    ASSERT_EQ(atPrice.size(), 1) << "the traded order is not revocable";
    EXPECT_STREQ(atPrice[0].OrderSysID, "S1");
    EXPECT_TRUE(atPrice[0].bIsBuy);
    EXPECT_TRUE(atPrice[0].bIsLimit);
    EXPECT_EQ(atPrice[0].nVolume, 2);

    timer->setInterval(2000);
    store->vslot_timeoutOrderTrade();
    EXPECT_EQ(orderTrade.count(), 1);
    EXPECT_EQ(timer->interval(), 300);
}

// The day's order and trade models the panels show: filled by the refresh
// tick, a row per order however often it changes, a trade that comes before
// its order shown at once and its order once the order arrives.
TEST_F(OptionStore, TheTickShowsTheDaysOrdersAndTrades)
{
    MyStandardTableModel *orderModel = store->getTableModelTodayOrder();
    MyStandardTableModel *tradeModel = store->getTableModelTodayTrade();
    ASSERT_TRUE(orderModel && tradeModel);
    EXPECT_EQ(orderModel->getTableName(), QStringLiteral("THSOptionOrder"));
    EXPECT_EQ(tradeModel->getTableName(), QStringLiteral("THSOptionTradeDetail"));
    EXPECT_EQ(orderModel->parent(), store);
    store->initPostConstructor();
    EXPECT_EQ(store->getTableModelTodayOrder(), orderModel) << "made once";

    answerShareholders();
    store->setIsNeedInitTD(false);
    store->slot_RtnTrade(trade("T1", "S1", '0', 1, 0.1), false);
    store->vslot_timeoutOrderTrade();
    EXPECT_EQ(tradeModel->rowCount(), 1);
    EXPECT_EQ(orderModel->rowCount(), 0) << "no order record yet";

    store->slot_RtnOrder(order("S1", '3', '1', 1, 1), false);
    store->slot_RtnOrder(order("S2", '1'), false);
    store->slot_RtnOrder(order("S2", '2', '1', 2, 1), false);
    store->vslot_timeoutOrderTrade();
    EXPECT_EQ(orderModel->rowCount(), 2);
    EXPECT_GE(orderModel->findRowByKey(QStringLiteral("S1")), 0);
    EXPECT_GE(orderModel->findRowByKey(QStringLiteral("S2")), 0);

    store->slot_RtnTrade(trade("T2", "S2", '0', 1, 0.1), false);
    store->slot_RtnOrder(order("S2", '3', '1', 2, 2), false);
    store->vslot_timeoutOrderTrade();
    EXPECT_EQ(orderModel->rowCount(), 2);
    EXPECT_EQ(tradeModel->rowCount(), 2);
    // The rows point into the store's maps and show what they hold.
    const std::any row = orderModel->getDataSource().value(orderModel->findRowByKey(QStringLiteral("S2")));
    ASSERT_TRUE(TableHeader::rowRecord<SOptionOrderField>(row));
    EXPECT_EQ(TableHeader::rowRecord<SOptionOrderField>(row)->orderRecord->OrderStatus, '3');

    store->clearTDdata(false);
    EXPECT_EQ(orderModel->rowCount(), 0);
    EXPECT_EQ(tradeModel->rowCount(), 0);
}

TEST_F(OptionStore, TradesDuringTheChainAreValuedUntilItEnds)
{
    answerShareholders();
    ASSERT_TRUE(store->getIsNeedInitTD());
    QSignalSpy trades(store, &UserData::signal_updateTrade);
    store->slot_RtnTrade(trade("T1", "S1", '0', 1, 0.1), false);
    store->vslot_timeoutOrderTrade();
    store->vslot_timeoutOrderTrade();
    EXPECT_EQ(trades.count(), 2);
    store->setIsNeedInitTD(false);
    store->vslot_timeoutOrderTrade();
    store->vslot_timeoutOrderTrade();
    EXPECT_EQ(trades.count(), 3);
}

TEST_F(OptionStore, CoveredReturnsAfterTheChainAskForTheLocks)
{
    answerShareholders();
    store->slot_RtnOrder(order("S1", '1', '4'), false);
    EXPECT_EQ(store->getLockRequeryCount(), 0) << "still in the chain";
    store->setIsNeedInitTD(false);
    store->slot_RtnOrder(order("S2", '1', '4'), false);
    store->slot_RtnOrder(order("S3", '1', '1'), false);
    EXPECT_EQ(store->getLockRequeryCount(), 1);
    store->slot_timeoutQryLock();
    EXPECT_EQ(store->getLockRequeryCount(), 0);
}

TEST_F(OptionStore, AnswersAreFreedWhileClosing)
{
    wm->setReadyToQuit(true);
    QSignalSpy any(store, &UserData::signal_RspQryTradingAccountFinished);
    store->slot_RspQryTradingAccount(make<CMIRUMkplSPTradingAccountField>([](auto &) {}), status(0), 1, true);
    store->slot_RtnTrade(trade("T1", "S1", '0', 1, 0.1), false);
    store->slot_RtnOrder(order("S1", '1'), false);
    store->slot_RspQryPosition(position("10000001", '2', 1, 0, 1), nullptr, 1, true);
    wm->setReadyToQuit(false);
    EXPECT_EQ(any.count(), 0);
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_TRUE(positions().isEmpty());
}

} // namespace
