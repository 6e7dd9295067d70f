#pragma once
// The indicator worker of an account, on a thread of its own: keeps one raw
// bar series per subscribed security and period, loaded from K-line answers
// and kept current by level-1 quotes, the forward- and backward-adjusted
// series beside it, and the running MA, MACD and KDJ states; after each
// refresh it publishes all results of a security and period as one batch.
// Every member is touched on the worker's thread only.

#include "common/LancoreExport.h"
#include "marketdata/DorvaneMDStruct.h"
#include "strategy/IndexRecords.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

namespace LOZ_SC_Space {

class IndexProcessHost;

class LANCORE_EXPORT IndexProcess : public QObject
{
    Q_OBJECT
public:
    IndexProcess(IndexProcessHost *manager, QObject *parent);
    ~IndexProcess() override;

    // Text form of a subscription without its security and period, and back.
    static QString MakeIndexKey(const IndexSubField &sub);
    static IndexSubField ParseIndexKey(const QString &key);
    // Bars a subscription needs; capped by what the server is known to hold.
    int GetNeededBarCount(const IndexSubField &sub, bool capped = true) const;
    // The start time of the bar a quote time belongs to.
    static QString GetTimeStartPoint(const QString &time, char period);
    int GetBarDistance(char period, const QString &quoteDateTime, const QString &newestBarKey) const;
    bool RefreshSecurity(const QString &securityKey);
    void UpdateAdjustedSeries(const QString &securityKey, char period);
    void CalcIndex(const QString &securityKey, char period, const IndexSubField &sub);
    void PublishIndexes(const QString &securityKey, char period);
    int GetCachedPriceDecimals(const QString &securityKey);
    static double RoundPrice(double price, int decimals);
    bool IsSeriesCurrent(const IndexSubField &sub) const;

    // Milliseconds of a monotonic clock for the pace of retries; tests set
    // their own.
    void setRetryClock(std::function<qint64()> nowMs) { retryClock = std::move(nowMs); }
    static constexpr qint64 RetryIntervalMs = 30000;

    // Read access for tests and diagnostics (worker's thread).
    const QMap<QString, QMap<char, QMap<char, QMap<QString, IndexBar *>>>> &bars() const { return mapBars; }
    const QMap<int, IndexKDataReq> &kDataRequests() const { return mapKDataReqs; }
    const QMap<QString, QMap<char, int>> &barCounts() const { return mapBarCounts; }
    const QMap<QString, QMap<char, QSet<QString>>> &subscriptions() const { return mapSubscriptions; }
    const QMap<QString, QVector<HistoryDividendField>> &dividends() const { return mapDividends; }
    const QMap<QString, QMap<char, QMap<QString, IndexMAState>>> &maStates() const { return mapMAStates; }
    const QMap<QString, QMap<char, QMap<QString, IndexMACDState>>> &macdStates() const { return mapMACDStates; }
    const QMap<QString, QMap<char, QMap<QString, IndexKDJState>>> &kdjStates() const { return mapKDJStates; }
    const QMap<char, QMap<QString, int>> &barSlots() const { return mapBarSlots; }
    QString lastQuote() const { return lastQuoteTime; }
    int publicationCounter() const { return pubCounter; }
    void setPublicationCounter(int v) { pubCounter = v; }
    const QMap<QString, QVector<double>> &adjustFactors() const { return mapAdjustFactors; }

signals:
    void signal_ReqQryDividendInfo(QString securityID, char exchangeID);
    void signal_RtnIndexMA(IndexMAField field, int pubRequestID, bool bIsLast);
    void signal_RtnIndexMACD(IndexMACDField field, int pubRequestID, bool bIsLast);
    void signal_RtnIndexKDJ(IndexKDJField field, int pubRequestID, bool bIsLast);

public slots:
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_StartIndexProcess();
    void slot_SubscribeIndex(IndexSubField sub);
    void slot_UnsubscribeIndex(IndexSubField unsub);
    void slot_RtnSimplifiedMarketData(SimplifiedMarketDataField md);
    void slot_RspHistoryDividendDataFinished(QString securityKey, QVector<HistoryDividendField> vec);
    void slot_DorvaneMdApi_OnFrontConncted();
    void slot_DorvaneMdApi_OnFrontDisconncted();
    void slog_DorvaneMdApi_OnRspUserLogin(int errorID, QString errorMsg, uint nRequestID);
    void slot_DorvaneMdApi_OnRspQryTimeLine(DORVANEMDAPI::DorvaneRspQryTimeLineField *pRspQryTimeLine, int errorID,
                                            QString errorMsg, uint nRequestID, bool bIsLast);
    void slot_DorvaneMdApi_OnRspQryKData(DORVANEMDAPI::DorvaneRspQryKDataField *pRspQryKData, int errorID,
                                         QString errorMsg, uint nRequestID, bool bIsLast);

private:
    using Series = QMap<QString, IndexBar *>;

    void InitBarSlots();
    int ReqKDataByCount(const QString &securityKey, char period, const QDateTime &end, int count);
    // Asks again for the series of a security and period that has none, or
    // too few bars, unless a request for it is in flight.
    void ReloadSeries(const QString &securityKey, char period, bool paced);
    void ReloadNotCurrent(bool paced);
    void RequestDividendsIfMissing(const QString &securityKey, bool paced);
    bool RequestInFlight(const QString &securityKey, char period, int minCount = 0) const;
    int NeededForPeriod(const QString &securityKey, char period, bool capped) const;
    Series *RawSeries(const QString &securityKey, char period);
    void ClearStatesOf(const QString &securityKey, char period);
    void FreeAllBars();
    void FreeTimeLines();
    bool RebuildNeeded(const QString &securityKey, char period, char adjust, const Series &raw, const Series &adj);
    int EffectiveDividendCount(const QString &securityKey, const Series &raw) const;
    qint64 nowMs() const;

    IndexProcessHost *manager = nullptr;
    QMap<char, QMap<QString, int>> mapBarSlots;
    QMap<QString, QVector<HistoryDividendField>> mapDividends;
    QMap<QString, QVector<DORVANEMDAPI::DorvaneTimeLineField *>> mapTimeLines;
    QMap<QString, QMap<char, QMap<char, Series>>> mapBars;
    QMap<int, IndexKDataReq> mapKDataReqs;
    QMap<QString, QMap<char, int>> mapBarCounts;
    QMap<QString, SimplifiedMarketDataField> mapQuotes;
    QMap<QString, QMap<char, QSet<QString>>> mapSubscriptions;
    QMap<QString, QMap<char, QMap<QString, IndexMAState>>> mapMAStates;
    QMap<QString, QMap<char, QMap<QString, IndexMACDState>>> mapMACDStates;
    QMap<QString, QMap<char, QMap<QString, IndexKDJState>>> mapKDJStates;
    QMap<QString, QMap<char, QString>> mapLastBarTime;
    QMap<QString, QVector<double>> mapAdjustFactors;
    QMap<QString, int> mapPriceDecimals;
    QDateTime endTime;
    QString lastQuoteTime;
    int pubCounter = 0;

    // Pace of the retries: when a series or a dividend history was last asked
    // for (security key + period, or security key).
    QMap<QString, qint64> lastSeriesAsk;
    QMap<QString, qint64> lastDividendAsk;
    // Dividends in effect when an adjusted series was last rebuilt
    // (security key + period + adjust type).
    QMap<QString, int> rebuiltWithDividends;
    std::function<qint64()> retryClock;
};

} // namespace LOZ_SC_Space
