/*
 * Drives an indicator worker from a test without a market-data connection or a real host. The
 * worker asks FakeHost for K-lines, and FakeHost only notes the request and its id. The test then
 * builds a matching record with answer() and hands it over itself, so it decides when, and in
 * which order, answers and quotes arrive. quote() and sub() fill the two value types the worker
 * takes in, and Results listens to its three result signals. A Results object has to be connected
 * before the worker publishes, since earlier signals are lost to it.
 */
#pragma once
// Pieces of the indicator worker tests: a host that records the worker's
// requests, K-line answers built as the market-data client delivers them,
// quotes, and a collector of the published results.

#include "strategy/IndexCalcManager.h"
#include "strategy/IndexProcess.h"

#include "marketdata/DorvaneMDStruct.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <cstring>
#include <vector>

namespace indextest {

using namespace LOZ_SC_Space;

// The security and the trading day the indicator tests work on.
inline const QString kKey = QStringLiteral("600000_1");
// The form is yyyyMMdd, the same as the first eight characters of Bar::key, so a bar key of this
// day is kDay followed by an underscore and the time.
inline const QString kDay = QStringLiteral("20260615");

struct Request
{
    QString key;
    char period;
    int count;
    int id;
};

class FakeHost : public IndexProcessHost
{
public:
    int GetPriceDecimals(QString) override { return decimals; }
    int ReqQryKDataByCount(QString key, int period, QDateTime, int count, int id) override
    {
        // The period is narrowed to char so that it compares directly with the period characters
        // given to sub() and answer(). The request is recorded even when sendResult is set to a
        // failure code, so a test can also count refused attempts. The start time is dropped.
        requests.push_back({key, char(period), count, id});
        return sendResult;
    }
    int ReqUserLogin() override { return ++logins, 0; }
    // The counter is raised before it is returned, so the first id is 1.
    int NextRequestID() override { return ++lastID; }
    void ForgetHeldBackQueries() override { ++heldBackCleared; }

    int decimals = 2;
    int sendResult = 0;
    int lastID = 0;
    int logins = 0;
    int heldBackCleared = 0;
    std::vector<Request> requests;
};

struct Bar
{
    QString key;   // yyyyMMdd_hh:mm:ss
    double close;
    double high;
    double low;
};

// An answer record as the client's adapter hands it over (heap copies the
// receiver frees).
inline DORVANEMDAPI::DorvaneRspQryKDataField *answer(const char *id, char exchange, char period,
                                                      const std::vector<Bar> &bars)
{
    auto *r = new DORVANEMDAPI::DorvaneRspQryKDataField;
    // Zeroing first also terminates the strings: strncpy below copies at most size - 1 characters
    // and writes no terminator when the source fills that length.
    std::memset(r, 0, sizeof *r);
    std::strncpy(r->InstrumentID, id, sizeof r->InstrumentID - 1);
    r->ExchangeID = exchange;
    r->KType = period;
    r->FieldCount = int(bars.size());
    // No bars gives a null array together with a FieldCount of 0.
    r->Fields = bars.empty() ? nullptr : new DORVANEMDAPI::DorvaneKDataField *[bars.size()];
    for (size_t i = 0; i < bars.size(); ++i) {
        auto *b = new DORVANEMDAPI::DorvaneKDataField;
        std::memset(b, 0, sizeof *b);
        std::strncpy(b->InstrumentID, id, sizeof b->InstrumentID - 1);
        b->ExchangeID = exchange;
        // "20260615_09:31:00" splits into "20260615" and, past the underscore at index 8,
        // "09:31:00". Both byte arrays are named because constData() has to stay valid for the
        // copies below.
        const QByteArray day = bars[i].key.left(8).toLatin1();
        const QByteArray time = bars[i].key.mid(9).toLatin1();
        std::strncpy(b->tradingDay, day.constData(), sizeof b->tradingDay - 1);
        std::strncpy(b->updateTime, time.constData(), sizeof b->updateTime - 1);
        b->lastPrice = bars[i].close;
        b->highestPrice = bars[i].high;
        b->lowestPrice = bars[i].low;
        r->Fields[i] = b;
    }
    return r;
}

inline SimplifiedMarketDataField quote(const QString &key, const QString &day, const QString &time, double last,
                                       double high = 0, double low = 0)
{
    SimplifiedMarketDataField q;
    q.securityKey = key;
    q.tradingDay = day;
    q.updateTime = time;
    q.lastPrice = last;
    // A high or low that is not positive means "same as last": quote(key, day, time, 10.5) has
    // 10.5 for all three prices.
    q.highestPrice = high > 0 ? high : last;
    q.lowestPrice = low > 0 ? low : last;
    return q;
}

inline IndexSubField sub(const QString &key, char period, char adjust, char indicator, int p1, int p2 = 0,
                         int p3 = 0)
{
    IndexSubField s;
    s.securityKey = key;
    s.periodType = period;
    s.adjustType = adjust;
    s.indicator = indicator;
    s.param1 = p1;
    s.param2 = p2;
    s.param3 = p3;
    return s;
}

// What a worker published, batch by batch.
class Results : public QObject
{
public:
    explicit Results(IndexProcess &p)
    {
        // Passing this as the context ends the connection with the collector, so a worker that
        // outlives it does not call into a destroyed object.
        connect(&p, &IndexProcess::signal_RtnIndexMA, this, [this](IndexMAField f, int id, bool last) {
            ma.append(f);
            note(id, last);
        });
        connect(&p, &IndexProcess::signal_RtnIndexMACD, this, [this](IndexMACDField f, int id, bool last) {
            macd.append(f);
            note(id, last);
        });
        connect(&p, &IndexProcess::signal_RtnIndexKDJ, this, [this](IndexKDJField f, int id, bool last) {
            kdj.append(f);
            note(id, last);
        });
    }
    void clear()
    {
        ma.clear();
        macd.clear();
        kdj.clear();
        ids.clear();
        lasts.clear();
    }
    QVector<IndexMAField> ma;
    QVector<IndexMACDField> macd;
    QVector<IndexKDJField> kdj;
    // ids[i] and lasts[i] belong to the same emission, counted across the three kinds in arrival
    // order. The index matches ma, macd or kdj only while a single kind is published.
    QVector<int> ids;
    QVector<bool> lasts;

private:
    void note(int id, bool last)
    {
        ids.append(id);
        lasts.append(last);
    }
};

} // namespace indextest
