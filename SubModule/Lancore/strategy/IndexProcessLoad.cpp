// The indicator worker's subscriptions and K-line loading.

#include "strategy/IndexProcess.h"

#include "common/Util.h"
#include "marketdata/MyDorvaneMDSpi.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/IndexCalcManager.h"

#include <QDebug>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace DORVANEMDAPI;

namespace {

// The service's character arrays have a fixed size and may be filled to the end without a
// terminator, so the length is bounded by the capacity.
QString text(const char *s, size_t capacity)
{
    return QString::fromLatin1(s, int(strnlen(s, capacity)));
}

bool digits(const QString &s, int from, int n)
{
    // An index past the end counts as a mismatch, so short strings give false instead of an access
    // out of range.
    for (int i = from; i < from + n; ++i)
        if (i >= s.size() || !s.at(i).isDigit())
            return false;
    return true;
}

// yyyyMMdd_hh:mm:ss
bool validBarKey(const QString &key)
{
    // The fixed width matters beyond parsing: bar keys are compared as strings and order the
    // series, and that matches time order just as long as each part keeps its digits.
    return key.size() == 17 && digits(key, 0, 8) && key.at(8) == QLatin1Char('_') && digits(key, 9, 2)
           && key.at(11) == QLatin1Char(':') && digits(key, 12, 2) && key.at(14) == QLatin1Char(':')
           && digits(key, 15, 2);
}

bool price(double v)
{
    // The finite test also rejects infinity, which would pass the comparison with zero.
    return std::isfinite(v) && v > 0;
}

// The bar's prices can be used: positive, the close between low and high.
bool validBar(const DorvaneKDataField &b)
{
    // Absorbs rounding noise, so a close that equals the high but differs in the last binary
    // digits does not cost the bar.
    constexpr double eps = 1e-9;
    return price(b.lastPrice) && price(b.highestPrice) && price(b.lowestPrice) && b.highestPrice + eps >= b.lowestPrice
           && b.lastPrice + eps >= b.lowestPrice && b.lastPrice <= b.highestPrice + eps;
}

// Key for lastSeriesAsk, which paces the repeated requests per security and period.
QString seriesTag(const QString &securityKey, char period)
{
    return securityKey + QLatin1Char('|') + QLatin1Char(period);
}

} // namespace

// ---------------------------------------------------------------- subscriptions

void IndexProcess::slot_SubscribeIndex(IndexSubField sub)
{
    const QString indexKey = MakeIndexKey(sub);
    // Must come before the dividend request, since RequestDividendsIfMissing looks for an adjusted
    // index among the subscriptions and would otherwise find no reason to ask. The keys form a
    // set, so subscribing twice has the effect of once.
    mapSubscriptions[sub.securityKey][sub.periodType].insert(indexKey);
    // A request in flight for at least as many bars serves this one too.
    const int wanted = GetNeededBarCount(sub, false);
    if (!IsSeriesCurrent(sub) && !RequestInFlight(sub.securityKey, sub.periodType, wanted))
        ReqKDataByCount(sub.securityKey, sub.periodType, endTime, -wanted);
    if (sub.adjustType != '0')
        RequestDividendsIfMissing(sub.securityKey, true);
}

// A single call ends the subscription, however often it was made. Emptied levels are erased from
// the inside out, so that walks over the subscriptions meet no period without indexes.
void IndexProcess::slot_UnsubscribeIndex(IndexSubField unsub)
{
    auto sec = mapSubscriptions.find(unsub.securityKey);
    if (sec == mapSubscriptions.end())
        return;
    auto per = sec->find(unsub.periodType);
    if (per == sec->end())
        return;
    per->remove(MakeIndexKey(unsub));
    if (per->isEmpty())
        sec->erase(per);
    if (sec->isEmpty())
        mapSubscriptions.erase(sec);
}

// Tells whether the stored bars reach up to the last quote and are numerous enough for this index.
// Any doubt gives false, which makes the caller load the series again.
bool IndexProcess::IsSeriesCurrent(const IndexSubField &sub) const
{
    if (lastQuoteTime.size() != 17)
        return false;
    // The quote time has the same 17-character form as a bar key: eight characters for the day, a
    // separator and eight for the time.
    const QString quoteDate = lastQuoteTime.left(8);
    const QString quoteTime = lastQuoteTime.right(8);
    // Before the morning opening no series counts as current, so the bars are requested anew.
    if (quoteTime < QLatin1String("09:30:00"))
        return false;
    const auto sec = mapBars.constFind(sub.securityKey);
    if (sec == mapBars.constEnd())
        return false;
    const auto per = sec->constFind(sub.periodType);
    if (per == sec->constEnd())
        return false;
    const auto raw = per->constFind('0');
    if (raw == per->constEnd() || raw->isEmpty() || raw->lastKey().size() != 17)
        return false;
    if (raw->size() < GetNeededBarCount(sub))
        return false;
    const QString newest = raw->lastKey();
    // For these periods the newest bar must not lie before the start point that belongs to the
    // quote time. The remaining periods compare the day instead.
    if (sub.periodType == '0' || sub.periodType == '1' || sub.periodType == '2')
        return !(newest.right(8) < GetTimeStartPoint(quoteTime, sub.periodType));
    return newest.left(8) == quoteDate;
}

// The count matters because a shorter request under way would not bring enough bars for an index
// that needs more.
bool IndexProcess::RequestInFlight(const QString &securityKey, char period, int minCount) const
{
    for (const IndexKDataReq &r : mapKDataReqs)
        if (r.periodType == period && r.securityKey == securityKey && r.count >= minCount)
            return true;
    return false;
}

// One series serves all indexes of the period, so the largest need among them decides. The result
// is 0 when nothing is subscribed, which ReloadSeries takes as a reason to stop.
int IndexProcess::NeededForPeriod(const QString &securityKey, char period, bool capped) const
{
    int n = 0;
    for (const QString &indexKey : mapSubscriptions.value(securityKey).value(period)) {
        IndexSubField sub = ParseIndexKey(indexKey);
        sub.securityKey = securityKey;
        sub.periodType = period;
        n = std::max(n, GetNeededBarCount(sub, capped));
    }
    return n;
}

// Notes the request, logs it and passes it to the manager. Callers give a negative count to mean
// bars back from the end time, while the note keeps the absolute value, against which the answer
// is measured.
int IndexProcess::ReqKDataByCount(const QString &securityKey, char period, const QDateTime &end, int count)
{
    const int id = manager ? manager->NextRequestID() : 0;
    IndexKDataReq req;
    req.securityKey = securityKey;
    req.periodType = period;
    req.count = std::abs(count);
    // Registered before sending, because an answer whose request number is not found here is not
    // merged.
    mapKDataReqs.insert(id, req);
    // Stamped before the outcome is known, so a request that could not be sent also waits for the
    // retry interval in paced calls.
    lastSeriesAsk.insert(seriesTag(securityKey, period), nowMs());
    const QString line = QStringLiteral("ReqQryKDataByCount, securityKey=") + securityKey
                         + QStringLiteral(", periodType=") + QChar::fromLatin1(period) + QStringLiteral(", count=")
                         + QString::number(count);
    qDebug().noquote() << line;
    WindowManager::instance()->LogOutput(LogType_General, line, LogLevel::info);
    const int ret = manager ? manager->ReqQryKDataByCount(securityKey, period, end, count, id) : -2;
    // Not sent: nothing will answer it; the series is asked for again later.
    if (ret != 0)
        mapKDataReqs.remove(id);
    return ret;
}

// Asks for a series that is too short for its subscriptions, unless a request for it is already
// under way. Length is all that counts here; whether the bars are recent is the concern of
// ReloadNotCurrent.
void IndexProcess::ReloadSeries(const QString &securityKey, char period, bool paced)
{
    // The capped need decides whether anything is missing, while the request at the end asks for
    // the uncapped number.
    const int needed = NeededForPeriod(securityKey, period, true);
    if (needed <= 0)
        return;
    const Series *raw = RawSeries(securityKey, period);
    if (raw && !raw->isEmpty() && raw->size() >= needed)
        return;
    if (RequestInFlight(securityKey, period))
        return;
    const QString tag = seriesTag(securityKey, period);
    // A series that has not been asked for before has no stamp and passes at once.
    if (paced && lastSeriesAsk.contains(tag) && nowMs() - lastSeriesAsk.value(tag) < RetryIntervalMs)
        return;
    ReqKDataByCount(securityKey, period, endTime, -NeededForPeriod(securityKey, period, false));
}

void IndexProcess::ReloadNotCurrent(bool paced)
{
    for (auto sec = mapSubscriptions.constBegin(); sec != mapSubscriptions.constEnd(); ++sec) {
        for (auto per = sec->constBegin(); per != sec->constEnd(); ++per) {
            bool current = true;
            // A single index that is not current is enough to reload the period, but the period
            // gets one request, sized for its most demanding index.
            for (const QString &indexKey : per.value()) {
                IndexSubField sub = ParseIndexKey(indexKey);
                sub.securityKey = sec.key();
                sub.periodType = per.key();
                current = current && IsSeriesCurrent(sub);
            }
            const QString tag = seriesTag(sec.key(), per.key());
            if (current || RequestInFlight(sec.key(), per.key()))
                continue;
            if (paced && lastSeriesAsk.contains(tag) && nowMs() - lastSeriesAsk.value(tag) < RetryIntervalMs)
                continue;
            ReqKDataByCount(sec.key(), per.key(), endTime, -NeededForPeriod(sec.key(), per.key(), false));
        }
    }
}

// Asks once an adjusted index exists and the history is unknown. A stored empty history counts as
// known, so a security without dividends is not asked about again.
void IndexProcess::RequestDividendsIfMissing(const QString &securityKey, bool paced)
{
    if (mapDividends.contains(securityKey))
        return;
    bool adjusted = false;
    const auto periods = mapSubscriptions.value(securityKey);
    for (auto per = periods.constBegin(); per != periods.constEnd() && !adjusted; ++per)
        for (const QString &indexKey : per.value())
            adjusted = adjusted || ParseIndexKey(indexKey).adjustType != '0';
    if (!adjusted)
        return;
    if (paced && lastDividendAsk.contains(securityKey)
        && nowMs() - lastDividendAsk.value(securityKey) < RetryIntervalMs)
        return;
    QString id;
    char exchange = 0;
    // A key that cannot be split ends here, before the time stamp, since no request goes out.
    if (!Util::SplitSecurityKey(securityKey, id, exchange))
        return;
    lastDividendAsk.insert(securityKey, nowMs());
    emit signal_ReqQryDividendInfo(id, exchange);
}

// ---------------------------------------------------------------- the service connection

void IndexProcess::slot_DorvaneMdApi_OnFrontConncted()
{
    if (manager)
        manager->ReqUserLogin();
}

void IndexProcess::slot_DorvaneMdApi_OnFrontDisconncted() {}

// Reloads the series after a successful login. A failed one is just logged, as queries without a
// login would lead nowhere.
void IndexProcess::slog_DorvaneMdApi_OnRspUserLogin(int errorID, QString errorMsg, uint)
{
    if (errorID != 0) {
        WindowManager::instance()->LogOutput(
            LogType_General, QStringLiteral("[指标计算] 行情服务登录失败: %1 %2").arg(errorID).arg(errorMsg),
            LogLevel::info);
        return;
    }
    // Requests lost with the last connection, or never sent, go out again.
    if (manager)
        manager->ForgetHeldBackQueries();
    // Not paced: the stamps of earlier requests must not delay the reload after a new login.
    ReloadNotCurrent(false);
}

void IndexProcess::slot_DorvaneMdApi_OnRspQryTimeLine(DorvaneRspQryTimeLineField *pRspQryTimeLine, int, QString,
                                                      uint, bool)
{
    if (!pRspQryTimeLine)
        return;
    const QString key = text(pRspQryTimeLine->InstrumentID, sizeof pRspQryTimeLine->InstrumentID) + QLatin1Char('_')
                        + QChar::fromLatin1(pRspQryTimeLine->ExchangeID);
    QVector<DorvaneTimeLineField *> &points = mapTimeLines[key];
    for (int i = 0; i < pRspQryTimeLine->FieldCount; ++i) {
        // The points change owner: the map keeps the pointer, and the record's slot is cleared so
        // that the record no longer refers to it when it is freed below.
        if (pRspQryTimeLine->Fields && pRspQryTimeLine->Fields[i]) {
            points.append(pRspQryTimeLine->Fields[i]);
            pRspQryTimeLine->Fields[i] = nullptr;
        }
    }
    freeDorvaneRecord(pRspQryTimeLine);
}

// Merges one part of an answer into the raw series. An answer may come in several parts; bars are
// stored as they arrive, while the request stays open and the dependent values wait until the part
// marked last. The record and its bars belong to this method.
void IndexProcess::slot_DorvaneMdApi_OnRspQryKData(DorvaneRspQryKDataField *pRspQryKData, int errorID, QString,
                                                   uint nRequestID, bool bIsLast)
{
    QString securityKey;
    char period = 0;
    if (pRspQryKData) {
        securityKey = Util::GetSecurityKey(text(pRspQryKData->InstrumentID, sizeof pRspQryKData->InstrumentID),
                                           pRspQryKData->ExchangeID);
        period = pRspQryKData->KType;
    }
    // Bars are taken only from the answer to a request in flight for this
    // very security and period.
    const auto pending = mapKDataReqs.constFind(int(nRequestID));
    // An answer must match the noted request in number, security and period and be free of error.
    // Otherwise its bars are left out, but the bookkeeping at the end still runs.
    const bool merge = pRspQryKData && errorID == 0 && !securityKey.isEmpty() && pending != mapKDataReqs.constEnd()
                       && pending->securityKey == securityKey && pending->periodType == period;
    if (pRspQryKData && !merge)
        qDebug().noquote() << "[IndexProcess] K-line answer not merged, reqID=" << nRequestID << ", key=" << securityKey
                           << ", errorID=" << errorID;
    if (merge && pRspQryKData->Fields) {
        const int count = pRspQryKData->FieldCount;
        for (int i = 0; i < count; ++i) {
            DorvaneKDataField *b = pRspQryKData->Fields[i];
            if (!b)
                continue;
            // The final bar of the final part is the one still forming; it is stored as not closed
            // further down.
            const bool lastOfAnswer = bIsLast && i == count - 1;
            const QString updateTime = text(b->updateTime, sizeof b->updateTime);
            QString barKey;
            // A short text is a bare time such as 09:31:00 and needs the trading day in front. A
            // longer one already starts with the day, and just its ninth character is replaced to
            // give the yyyyMMdd_hh:mm:ss form.
            if (updateTime.size() < 9) {
                barKey = text(b->tradingDay, sizeof b->tradingDay) + QLatin1Char('_') + updateTime;
            } else {
                barKey = updateTime;
                barKey[8] = QLatin1Char('_');
            }
            if (validBarKey(barKey) && validBar(*b)) {
                Series &raw = mapBars[securityKey][period]['0'];
                IndexBar *bar = raw.value(barKey);
                if (!bar) {
                    // The key of the bar stored before this one in the same answer, possibly in an
                    // earlier part. Empty for the first bar, in which case nothing is replaced.
                    const QString previous = mapLastBarTime.value(securityKey).value(period);
                    if (lastOfAnswer && (period == '4' || period == '5') && previous.size() == 17 && !raw.isEmpty()) {
                        // The provisional week or month bar, keyed by an
                        // earlier day than the bar that replaces it.
                        const QString newest = raw.lastKey();
                        // A bar lying between two neighbouring bars of the answer is one the
                        // service does not have. With the previous bar keyed on the 5th, a stored
                        // one on the 9th and the arriving one on the 10th, the 9th is dropped.
                        if (newest > previous && newest < barKey)
                            for (char adjust : {'0', '1', '2'}) {
                                Series &s = mapBars[securityKey][period][adjust];
                                // take() yields a null pointer where the series lacks the key, and
                                // deleting that does nothing. The adjusted series drop the bar
                                // too, so their keys stay in line with the raw ones.
                                delete s.take(newest);
                            }
                    }
                    bar = new IndexBar;
                    mapBars[securityKey][period]['0'].insert(barKey, bar);
                }
                mapLastBarTime[securityKey][period] = barKey;
                // An existing bar is overwritten in place, so a reload updates the series without
                // adding duplicates.
                bar->key = barKey;
                bar->close = b->lastPrice;
                bar->high = b->highestPrice;
                bar->low = b->lowestPrice;
                bar->closed = 1;
                bar->fromServer = 1;
                if (lastOfAnswer) {
                    bar->closed = 0;
                    // The answer is complete with this bar, so its key must not serve as the
                    // previous bar of a later answer.
                    mapLastBarTime[securityKey].remove(period);
                }
            } else {
                qDebug().noquote() << "[IndexProcess] unusable bar dropped:" << securityKey << barKey;
            }
            // Freed and cleared whether or not the bar was usable, so the record holds no dangling
            // pointer when it is freed itself.
            delete b;
            pRspQryKData->Fields[i] = nullptr;
        }
    }
    if (bIsLast) {
        if (pending != mapKDataReqs.constEnd()) {
            // Copied first, because removing the entry invalidates the iterator. The entry goes
            // even after an error, so that the series can be requested again.
            const IndexKDataReq req = pending.value();
            mapKDataReqs.remove(int(nRequestID));
            if (merge) {
                const Series *raw = RawSeries(securityKey, period);
                const int have = raw ? raw->size() : 0;
                // The series is still shorter than what was asked for, so its length is kept as
                // the number of bars obtainable. For example, 80 bars after a request for 200
                // store 80.
                if (have < req.count)
                    mapBarCounts[securityKey][period] = have;
            }
        }
        if (!securityKey.isEmpty()) {
            auto last = mapLastBarTime.find(securityKey);
            if (last != mapLastBarTime.end()) {
                // Cleared after a failed or unmatched answer as well, so the next one starts
                // without a previous bar.
                last->remove(period);
                if (last->isEmpty())
                    mapLastBarTime.erase(last);
            }
        }
        if (merge) {
            // Must come before the refresh. The answer may have changed bars behind the point a
            // state ended on, and CalcIndex would resume from that state without noticing; with
            // the state gone it computes from the bars.
            ClearStatesOf(securityKey, period);
            RefreshSecurity(securityKey);
        }
    }
    freeDorvaneRecord(pRspQryKData);
}

// Drops the stored results of one security and period for all three indicators, which forces a
// full computation next time. Other periods keep theirs.
void IndexProcess::ClearStatesOf(const QString &securityKey, char period)
{
    // Generic because the three maps hold different state types but share the same two levels.
    auto clear = [&](auto &states) {
        auto sec = states.find(securityKey);
        if (sec != states.end())
            sec->remove(period);
    };
    clear(mapMAStates);
    clear(mapMACDStates);
    clear(mapKDJStates);
}

} // namespace LOZ_SC_Space
