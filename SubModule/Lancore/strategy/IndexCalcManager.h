#pragma once
// The technical indicator service of one account: owns the indicator worker
// (IndexProcess) and its thread, and a market-data service client of its own
// through which the worker loads K-lines. Subscriptions come from the
// compound-condition engine's callback; level-1 quotes, dividend answers and
// trading-day resets from the account store; MA, MACD and KDJ results go to
// the compound-condition service. Lives on the GUI thread.

#include "common/LancoreExport.h"
#include "strategy/IndexRecords.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <mutex>

class QThread;

namespace DORVANEMDAPI {
class DorvaneMDApi;
struct DorvaneTimings;
} // namespace DORVANEMDAPI

namespace LOZ_SC_Space {

class UserData;
class IndexProcess;
class MyDorvaneMDSpi;

// What the indicator worker asks of its service, on the worker's thread.
class LANCORE_EXPORT IndexProcessHost
{
public:
    virtual ~IndexProcessHost();
    // Decimals of the security's price tick; 3 when unknown.
    virtual int GetPriceDecimals(QString securityKey) = 0;
    // 0 sent; -1 not sent; -2 no client; -999 malformed key.
    virtual int ReqQryKDataByCount(QString securityKey, int periodType, QDateTime end, int count, int requestID) = 0;
    virtual int ReqUserLogin() = 0;
    // The next request id: 1..INT_MAX, then 1 again.
    virtual int NextRequestID() = 0;
    // A new session or trading day: queries held back from before may go
    // out again at once.
    virtual void ForgetHeldBackQueries() {}
};

class LANCORE_EXPORT IndexCalcManager : public QObject, public IndexProcessHost
{
    Q_OBJECT
public:
    IndexCalcManager(int udID, QObject *parent);
    ~IndexCalcManager() override;

    // From the compound-condition engine's callback (any thread).
    int SubscribeIndex(QString securityKey, QVector<IndexSubField> subs);
    int UnsubscribeIndex(QString securityKey, QVector<IndexSubField> subs);

    // IndexProcessHost, called on the worker's thread.
    int GetPriceDecimals(QString securityKey) override;
    int ReqQryKDataByCount(QString securityKey, int periodType, QDateTime end, int count, int requestID) override;
    int ReqUserLogin() override;
    int NextRequestID() override;
    void ForgetHeldBackQueries() override;

    // The other queries of the client; nothing in the terminal calls them.
    int ReqQryKDataByCount(QString securityKey, int periodType, QDateTime end, int count);
    int ReqQryKDataByCount(QString securityID, char exchange, int periodType, QDateTime end, int count,
                           int requestID);
    int ReqQryKData(QString securityKey, int periodType, QDateTime start, QDateTime end);
    int ReqQryKData(QString securityID, char exchange, int periodType, QDateTime start, QDateTime end);
    int ReqQryTimeLine(QString securityKey, QDateTime start, QDateTime end);
    int ReqQryTimeLine(QString securityID, char exchange, QDateTime start, QDateTime end);

    IndexProcess *worker() const { return indexProcess; }
    const QMap<int, QString> &dividendRequests() const { return mapDividendReqs; }
    // Client intervals for the next manager (tests shorten them).
    static void setClientTimings(const DORVANEMDAPI::DorvaneTimings &timings);
    // Sets the request counter (tests of its wrap).
    void setRequestCounter(int value) { requestID = value; }

signals:
    void signal_StartIndexProcess();
    void signal_SubscribeIndex(IndexSubField sub);
    void signal_UnsubscribeIndex(IndexSubField unsub);
    void signal_RtnSimplifiedMarketData(SimplifiedMarketDataField field);
    void signal_RspHistoryDividendDataFinished(QString securityKey, QVector<HistoryDividendField> vec);
    // The record lives only during the emission; connect directly and copy.
    void signal_RtnIndexMA(IndexMAField *field, int pubRequestID, bool bIsLast);
    void signal_RtnIndexMACD(IndexMACDField *field, int pubRequestID, bool bIsLast);
    void signal_RtnIndexKDJ(IndexKDJField *field, int pubRequestID, bool bIsLast);

public slots:
    void slot_LZVAConnectionState(bool isConnected, int reason);
    void slot_RtnLev1MarketData(QString securitykey);
    void slot_ReqQryDividendInfo(QString securityID, char exchangeID);
    void slot_OnRspInquiryDividendDataFinished(int errorID, int nRequestID);
    void slot_RtnIndexMA(IndexMAField field, int pubGroupID, bool bIsLast);
    void slot_RtnIndexMACD(IndexMACDField field, int pubGroupID, bool bIsLast);
    void slot_RtnIndexKDJ(IndexKDJField field, int pubGroupID, bool bIsLast);

private:
    void initIndexProcess();
    void initDorvaneMdApi();
    // Runs a request on the client, under its lock; -2 without one.
    template <class Send>
    int withClient(Send send);
    // The same for a request named by its security key; -999 when the key
    // does not split into an id of 4 or more characters and an exchange.
    template <class Send>
    int withKey(const QString &securityKey, Send send);

    int udID = 0;
    UserData *userData = nullptr;
    IndexProcess *indexProcess = nullptr;
    QThread *indexThread = nullptr;
    DORVANEMDAPI::DorvaneMDApi *dorvaneMdApi = nullptr;
    MyDorvaneMDSpi *dorvaneMdSpi = nullptr;
    std::atomic<int> requestID{0};
    QMap<int, QString> mapDividendReqs;
    // The client is driven by the worker; its release on the GUI thread
    // must not meet a request halfway.
    std::mutex clientMutex;
};

} // namespace LOZ_SC_Space
