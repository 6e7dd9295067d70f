/*
 * Gives tests direct access to a live stock store: a test builds a StoreProbe, drives it through
 * the store's own slots and reads the outcome back from its members. Accessors that return a
 * reference hand out the store's own state, so a write there changes what its next step sees, with
 * none of the work a slot does. giveShareholders goes through a slot, while addSecurity writes the
 * security map itself. makeOrder and makeTrade build heap records with matching defaults, which
 * the caller passes on to slot_RtnOrder and slot_RtnTrade.
 */
#pragma once
// A spot-stock store for tests: the real store, with its timer intervals and
// per-tick counters in reach, and helpers that feed it records.

#include "account/UserTDApi.h"
#include "account/UserXMdApi.h"
#include "account/stock/KplStockUserData.h"
#include "stock_test_support.h"

#include <QTimer>

namespace stocktest {

class StoreProbe : public LOZ_SC_Space::KplStockUserData
{
public:
    using KplStockUserData::KplStockUserData;
    // The worker threads call the store's virtual look-ups: they stop before
    // this object stops being a probe.
    ~StoreProbe() override { shutdownOwnedParts(); }

    int refreshInterval() const { return timerOrderTrade->interval(); }
    // On a running timer QTimer starts the new interval from this call, so a test can shorten the
    // wait without a stop and start.
    void setRefreshInterval(int ms) { timerOrderTrade->setInterval(ms); }
    int &orderEvents() { return orderEventCount; }
    bool reLoginTimerActive() const { return timerReLoginTD->isActive(); }
    int reLoginTimerInterval() const { return timerReLoginTD->interval(); }
    bool dailyTimerActive() const { return timerReqQryAllSec->isActive(); }
    void dailyTimerStart() { timerReqQryAllSec->start(); }
    QString loginTradingDay() const { return strLoginTradingDay; }
    QString loginTime() const { return strLoginTime; }
    double todayRepoAmount() const { return dTodayRepoAmount; }

    LOZ_SC_Space::StockSecurityMap &securities() { return mpStockSecurity; }
    LOZ_SC_Space::StockOrderMap &orders() { return mpStockOrder; }
    LOZ_SC_Space::StockTradeMap &trades() { return mpStockTrade; }
    LOZ_SC_Space::StockPositionMap &positions() { return mpStockPosition; }
    LOZ_SC_Space::StockTradeSummaryMap &summaries() { return mpStockTradeSummary; }
    QMap<QString, MIRULEV1API::CMIRUMkplSimplifyMarketDataField *> &simpleQuotes() { return mpSimpMarketData; }

    // Collaborators and members the store's own flows set.
    void setTDApi(LOZ_SC_Space::UserTDApi *api) // owned from here on
    {
        // release comes before the delete and needs a real object, hence the null test; delete
        // alone would accept null. The argument must not be the pointer already installed, because
        // that object is gone after the delete.
        if (pTDApi)
            pTDApi->release();
        delete pTDApi;
        pTDApi = api;
    }
    void setXMdApi(LOZ_SC_Space::UserXMdApi *api)   // owned from here on
    {
        delete pXMdApi;
        pXMdApi = api;
    }
    void setLoginTradingDay(const QString &day) { strLoginTradingDay = day; }
    // The trader line; `groupFlag` is the node id of a line of kind 2.
    void setTraderLine(const QString &groupFlag)
    {
        // A loopback address, so a connection attempt with this line stays on the test machine.
        nodeTD.Address = QStringLiteral("tcp://127.0.0.1:1");
        nodeTD.AddressAccount = 2;
        nodeTD.NodeID = groupFlag;
    }
    void setSecurityCache(const QString &date, const QString &time, const QString &group)
    {
        strSecCacheDate = date;
        strSecCacheTime = time;
        strSecCacheGroupFlag = group;
    }
    // Same order as the parameters of setSecurityCache, so a test can compare the list with what
    // it set.
    QStringList securityCache() const { return {strSecCacheDate, strSecCacheTime, strSecCacheGroupFlag}; }
    LOZ_SC_Space::StockSecurityMap &queryingSecurities() { return mpStockSecurityQrying; }
    QSet<QString> &valueAddedInvestors() { return stLZVAInvestor; }
    int &fundsChanges() { return tradingAccountChangeCount; }
    int &positionChanges() { return positionChangeCount; }
    int &positionQueriesInFlight() { return nQryPositionInFlight; }
    int &accountQueriesInFlight() { return nQryTradingAccountInFlight; }
    QString loginPassword() const { return strLoginPW; }
    QMap<QString, int> &level1Subscriptions() { return slLev1MD; }
    QMap<QString, int> &level1HKSubscriptions() { return slLev1MDHK; }
    QSet<QString> &positionSubscriptions() { return stLev1PosKeys; }
    QSet<QString> &positionHKSubscriptions() { return stLev1PosHK; }
    QMap<QString, int> &iopvSubscriptions() { return slLev1IOPV; }
    QSet<QString> &receivedQuotes() { return stLev1MDReceived; }

    // The shareholder answer that makes `investor` the default investor.
    void giveShareholders(const char *investor = "100001")
    {
        const struct
        {
            char ex;
            const char *id;
        } rows[] = {{'1', "A001"}, {'2', "0101"}, {'4', "0201"}};
        // The bound 3 and the test i == 2 both repeat the number of rows: a fourth row needs both
        // changed, or it is not sent and the third still ends the answer.
        for (int i = 0; i < 3; ++i) {
            auto *r = new MIRUSTOCKAPI::CMIRUMkplShareholderAccountField{};
            put(r->InvestorID, investor);
            r->ExchangeID = rows[i].ex;
            put(r->ShareholderID, rows[i].id);
            slot_RspQryShareholderAccount(r, nullptr, 1, i == 2);
        }
    }

    void addSecurity(const char *id, char exchange, double tick, char type = 'a', char market = '1',
                     const char *name = "测试证券", double preClose = 10.0)
    {
        MIRUSTOCKAPI::CMIRUMkplSecurityField s{};
        put(s.SecurityID, id);
        s.ExchangeID = exchange;
        // The UTF-8 literal goes through QString to Util::QStr2str, the same conversion the tests
        // use when they overwrite a name, so both ways give the same bytes.
        put(s.SecurityName, LOZ_SC_Space::Util::QStr2str(QString::fromUtf8(name)).c_str());
        put(s.ShortSecurityName, LOZ_SC_Space::Util::QStr2str(QString::fromUtf8(name)).c_str());
        s.PriceTick = tick;
        s.SecurityType = type;
        s.MarketID = market;
        s.PreClosePrice = preClose;
        // The key joins code and exchange: 600001 on '1' is found again as 600001_1.
        mpStockSecurity.insert(LOZ_SC_Space::Util::GetSecurityKey(id, exchange), s);
    }
};

inline MIRUSTOCKAPI::CMIRUMkplOrderField *makeOrder(const char *sysID, char status = '3', char exchange = '1',
                                                    const char *insertTime = "09:30:00",
                                                    const char *investor = "100001")
{
    // The braces zero the whole record, so a field not set below reads as zero or as empty text.
    auto *o = new MIRUSTOCKAPI::CMIRUMkplOrderField{};
    o->ExchangeID = exchange;
    put(o->InvestorID, investor);
    put(o->ShareholderID, "A001");
    put(o->SecurityID, "600000");
    put(o->OrderSysID, sysID);
    put(o->InsertTime, insertTime);
    o->Direction = '0';
    o->OrderPriceType = '2';
    o->LimitPrice = 10.0;
    o->VolumeTotalOriginal = 1000;
    o->OrderStatus = status;
    // The same pair as in StockStoreTest::loginAnswer, so the order carries the front and session
    // of that login.
    o->FrontID = 1;
    o->SessionID = 2;
    // Far above the order's own need, which is 1000 at 10.0, or 10000.
    o->UsefulMoney = 999999999999.0;
    o->AvailablePosition = 999999999;
    return o;
}

inline MIRUSTOCKAPI::CMIRUMkplTradeField *makeTrade(const char *tradeID, const char *sysID, int volume, double price,
                                                    const char *time = "09:31:00", char direction = '0',
                                                    const char *security = "600000", char exchange = '1')
{
    auto *t = new MIRUSTOCKAPI::CMIRUMkplTradeField{};
    t->ExchangeID = exchange;
    put(t->InvestorID, "100001");
    put(t->ShareholderID, "A001");
    put(t->SecurityID, security);
    put(t->TradeID, tradeID);
    // Ties the trade to its order: pass the sysID given to makeOrder, such as S1.
    put(t->OrderSysID, sysID);
    put(t->TradeTime, time);
    put(t->TradeDate, "20260413");
    t->Direction = direction;
    t->Price = price;
    t->Volume = volume;
    return t;
}

} // namespace stocktest
