#pragma once
// Records of the technical indicator service: subscriptions, the reduced
// quote, dividend history and the MA, MACD and KDJ results that cross from
// the indicator worker's thread by value, and the worker's own bar and
// running-state records. A missing value is -999999.9999 (INT_MIN for
// integers); default-constructed records carry these, never 0.
//
// Codes: period '0' 1 minute, '1' 5 minutes, '2' 60 minutes, '3' day,
// '4' week, '5' month; adjust '0' none, '1' forward, '2' backward;
// indicator 'A' MA, 'B' MACD, 'C' KDJ.

#include "common/LancoreExport.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <climits>
#include <set>

namespace LOZ_SC_Space {

constexpr double IndexMissingValue = -999999.9999;
constexpr int IndexMissingInt = INT_MIN;

struct IndexSubField
{
    QString securityKey;
    char periodType = '\0';
    char adjustType = '0';
    char indicator = '\0';
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;
};

struct SimplifiedMarketDataField
{
    QString tradingDay;     // yyyyMMdd
    QString updateTime;     // hh:mm:ss
    QString securityKey;
    double lastPrice = 0;
    double highestPrice = 0;
    double lowestPrice = 0;
    char mdStatus = 0;
};

struct HistoryDividendField
{
    QString securityKey;
    QString date;           // ex-date yyyyMMdd
    double cashAmount = 0;  // per share
    double shareRatio = 0;  // shares per share
};

// The head the three results share; adjustType precedes periodType here.
struct IndexResultHead
{
    QString quoteTime;      // trading day "_" update time of the latest quote
    QString barTime;        // key of the newest bar included
    QString securityKey;
    char adjustType = '0';
    char periodType = '\0';
    char indicator = '\0';
    int param1 = IndexMissingInt;
    int param2 = IndexMissingInt;
    int param3 = IndexMissingInt;
};

struct IndexMAField : IndexResultHead
{
    double ma = IndexMissingValue;
    double close = IndexMissingValue;
};

struct IndexMACDField : IndexResultHead
{
    double dif = IndexMissingValue;
    double dea = IndexMissingValue;
    double macd = IndexMissingValue;
    double prevMacd = IndexMissingValue;
};

struct IndexKDJField : IndexResultHead
{
    double rsv = IndexMissingValue;
    double k = IndexMissingValue;
    double d = IndexMissingValue;
    double j = IndexMissingValue;
    double prevK = IndexMissingValue;
    double prevD = IndexMissingValue;
};

// A K-line request in flight.
struct IndexKDataReq
{
    QString securityKey;
    int periodType = 0;
    int count = 0;          // bars asked for, positive
};

// One bar of a series.
struct IndexBar
{
    QString key;            // yyyyMMdd_hh:mm:ss
    double close = IndexMissingValue;
    double high = IndexMissingValue;
    double low = IndexMissingValue;
    char closed = 0;        // 1 finished, 0 still forming
    char fromServer = 0;    // 1 as delivered by a K-line answer
};

struct IndexMAState
{
    QString quoteTime;
    QString barTime;
    double newestClose = IndexMissingValue;
    int n = IndexMissingInt;
    QList<double> window;   // closes of the last N bars, oldest first
    double sum = IndexMissingValue;   // the window without its newest close
    double ma = IndexMissingValue;
    double close = IndexMissingValue;
};

struct IndexMACDState
{
    QString quoteTime;
    QString barTime;
    double newestClose = IndexMissingValue;
    int shortPeriod = IndexMissingInt;
    int longPeriod = IndexMissingInt;
    int signalPeriod = IndexMissingInt;
    double prevEmaShort = IndexMissingValue;
    double emaShort = IndexMissingValue;
    double prevEmaLong = IndexMissingValue;
    double emaLong = IndexMissingValue;
    double prevDea = IndexMissingValue;
    double dif = IndexMissingValue;
    double dea = IndexMissingValue;
    double macd = IndexMissingValue;
    double prevMacd = IndexMissingValue;
};

struct IndexKDJState
{
    QString quoteTime;
    QString barTime;
    double newestClose = IndexMissingValue;
    int n = IndexMissingInt;
    int m1 = IndexMissingInt;
    int m2 = IndexMissingInt;
    QList<int> highs;       // price x 1000, truncated, oldest first
    QList<int> lows;
    std::multiset<int> highSet;
    std::multiset<int> lowSet;
    double prevK = IndexMissingValue;
    double prevD = IndexMissingValue;
    double rsv = IndexMissingValue;
    double k = IndexMissingValue;
    double d = IndexMissingValue;
    double j = IndexMissingValue;
};

// Registers the records that cross threads under their names.
LANCORE_EXPORT void registerIndexMetaTypes();

} // namespace LOZ_SC_Space

Q_DECLARE_METATYPE(LOZ_SC_Space::IndexSubField)
Q_DECLARE_METATYPE(LOZ_SC_Space::SimplifiedMarketDataField)
Q_DECLARE_METATYPE(LOZ_SC_Space::HistoryDividendField)
Q_DECLARE_METATYPE(QVector<LOZ_SC_Space::HistoryDividendField>)
Q_DECLARE_METATYPE(LOZ_SC_Space::IndexMAField)
Q_DECLARE_METATYPE(LOZ_SC_Space::IndexMACDField)
Q_DECLARE_METATYPE(LOZ_SC_Space::IndexKDJField)
