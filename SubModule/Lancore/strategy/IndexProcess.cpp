// The indicator worker: its state, the session grids and live bars from
// quotes. K-line loading is in IndexProcessLoad.cpp, the indicators in
// IndexProcessCalc.cpp and the dividend adjustment in IndexProcessAdjust.cpp.

#include "strategy/IndexProcess.h"

#include "marketdata/MyDorvaneMDSpi.h"
#include "strategy/IndexCalcManager.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <climits>

namespace LOZ_SC_Space {

namespace {

// Codes '0', '1' and '2' are the periods that have a slot grid (steps of 60, 300 and 3600
// seconds). Periods '3', '4' and '5' are matched to a quote by date alone.
bool isIntraday(char period)
{
    return period == '0' || period == '1' || period == '2';
}

// Start times "hh:mm:ss" from first to last (both included), step seconds.
void addSlots(QMap<QString, int> &grid, int &ordinal, int first, int last, int step)
{
    // The ordinal comes in by reference and runs on from call to call, so the afternoon slots
    // continue the morning's numbering and the midday break leaves no gap.
    for (int t = first; t <= last; t += step)
        grid.insert(QStringLiteral("%1:%2:%3")
                        .arg(t / 3600, 2, 10, QLatin1Char('0'))
                        .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
                        .arg(t % 60, 2, 10, QLatin1Char('0')),
                    ordinal++);
}

constexpr int hms(int h, int m, int s)
{
    return h * 3600 + m * 60 + s;
}

// The slots of a grid in ordinal order.
QVector<QString> slotTimes(const QMap<QString, int> &grid)
{
    // Turns the grid round, so that a slot's position in the vector is its ordinal. This relies on
    // ordinals running from 0 without holes; one outside the range is skipped instead of written
    // out of bounds.
    QVector<QString> out(grid.size());
    for (auto it = grid.constBegin(); it != grid.constEnd(); ++it)
        if (it.value() >= 0 && it.value() < out.size())
            out[it.value()] = it.key();
    return out;
}

} // namespace

// The end time lies far in the future, so as the end of a K-line request it cuts off no existing
// bar.
IndexProcess::IndexProcess(IndexProcessHost *manager, QObject *parent)
    : QObject(parent), manager(manager),
      endTime(QDateTime(QDate(2099, 12, 31), QTime(17, 0, 0), Qt::LocalTime))
{
    // The timer is a function-level static, started by the first call and shared by every worker
    // that keeps this default clock. Only differences between its readings mean anything.
    retryClock = [] {
        static QElapsedTimer timer;
        static const bool started = (timer.start(), true);
        (void)started;
        return timer.elapsed();
    };
}

IndexProcess::~IndexProcess()
{
    FreeAllBars();
    FreeTimeLines();
}

qint64 IndexProcess::nowMs() const
{
    // An empty function passed to setRetryClock makes the time stand at 0 instead of throwing on
    // the call.
    return retryClock ? retryClock() : 0;
}

// The maps hold plain pointers and own the bars, raw and adjusted alike, so the bars must be
// deleted before the maps are cleared. Any Series or IndexBar pointer taken earlier is dangling
// afterwards.
void IndexProcess::FreeAllBars()
{
    for (auto &periods : mapBars)
        for (auto &adjusts : periods)
            for (Series &series : adjusts)
                qDeleteAll(series);
    mapBars.clear();
}

void IndexProcess::FreeTimeLines()
{
    for (auto &points : mapTimeLines)
        for (DORVANEMDAPI::DorvaneTimeLineField *p : points)
            delete p;
    mapTimeLines.clear();
}

// ---------------------------------------------------------------- keys

QString IndexProcess::MakeIndexKey(const IndexSubField &sub)
{
    // Adjust type '0', indicator 'A' and parameters 5, 0, 0 give "0_A_5_0_0". ParseIndexKey
    // depends on this order and on exactly five parts.
    return QStringLiteral("%1_%2_%3_%4_%5")
        .arg(QChar::fromLatin1(sub.adjustType))
        .arg(QChar::fromLatin1(sub.indicator))
        .arg(sub.param1)
        .arg(sub.param2)
        .arg(sub.param3);
}

// A malformed key comes back with indicator 0, which marks it as invalid. Security and period are
// not part of the text, so the caller has to fill them in, as RefreshSecurity does.
IndexSubField IndexProcess::ParseIndexKey(const QString &key)
{
    IndexSubField sub;
    sub.indicator = 0;
    const QStringList parts = key.split(QLatin1Char('_'));
    if (parts.size() != 5 || parts[0].size() != 1 || parts[1].size() != 1)
        return sub;
    sub.adjustType = parts[0].at(0).toLatin1();
    sub.indicator = parts[1].at(0).toLatin1();
    sub.param1 = parts[2].toInt();
    sub.param2 = parts[3].toInt();
    sub.param3 = parts[4].toInt();
    return sub;
}

// The multiples of 5 give the running averages of 'B' and 'C' a lead-in: param2 = 26 asks for 130
// bars under 'B', param1 = 9 for 45 under 'C'. An unknown indicator needs one bar.
int IndexProcess::GetNeededBarCount(const IndexSubField &sub, bool capped) const
{
    int n = 1;
    switch (sub.indicator) {
    case 'A': n = sub.param1; break;
    case 'B': n = 5 * sub.param2; break;
    case 'C': n = 5 * sub.param1; break;
    default: break;
    }
    // Without the cap, a security with a short history would fail the size check in
    // RefreshSecurity on each quote. If 130 bars are needed and 60 are known to exist, 60 are
    // enough. A count of 0 means not known and caps nothing.
    if (capped) {
        const int known = mapBarCounts.value(sub.securityKey).value(sub.periodType, 0);
        if (known > 0 && known < n)
            n = known;
    }
    return n;
}

// ---------------------------------------------------------------- start and day change

void IndexProcess::slot_StartIndexProcess()
{
    InitBarSlots();
}

// Ordinals run 0 to 240 for '0', 0 to 47 for '1' and 0 to 3 for '2'. Only the one-minute grid has
// a 15:00 slot. The slots must match the start times GetTimeStartPoint returns, because
// GetBarDistance looks those up here and rejects a quote whose start is absent.
void IndexProcess::InitBarSlots()
{
    mapBarSlots.clear();
    int ord = 0;
    QMap<QString, int> &one = mapBarSlots['0'];
    addSlots(one, ord, hms(9, 30, 0), hms(11, 29, 0), 60);
    addSlots(one, ord, hms(13, 0, 0), hms(15, 0, 0), 60);
    ord = 0;
    QMap<QString, int> &five = mapBarSlots['1'];
    addSlots(five, ord, hms(9, 30, 0), hms(11, 25, 0), 300);
    addSlots(five, ord, hms(13, 0, 0), hms(14, 55, 0), 300);
    ord = 0;
    QMap<QString, int> &hour = mapBarSlots['2'];
    addSlots(hour, ord, hms(9, 30, 0), hms(10, 30, 0), 3600);
    addSlots(hour, ord, hms(13, 0, 0), hms(14, 0, 0), 3600);
}

// On a new day everything derived from the old one goes before anything is requested, including
// the records of pending K-line requests, which would otherwise hold back the new ones. With the
// quotes gone too, RefreshSecurity does nothing for a security until its next quote arrives.
void IndexProcess::slot_TDdatacleared(bool isSameTradingDay)
{
    if (isSameTradingDay)
        return;
    mapDividends.clear();
    mapKDataReqs.clear();
    mapBarCounts.clear();
    mapQuotes.clear();
    mapLastBarTime.clear();
    FreeAllBars();
    mapMAStates.clear();
    mapMACDStates.clear();
    mapKDJStates.clear();
    mapPriceDecimals.clear();
    rebuiltWithDividends.clear();
    FreeTimeLines();
    // The subscriptions stay; their series and histories of the new day are
    // asked for at once, so running conditions keep their values.
    lastSeriesAsk.clear();
    // The ask times and the held-back queries are dropped first, so that the unpaced requests
    // below are not delayed by attempts from the previous day.
    lastDividendAsk.clear();
    if (manager)
        manager->ForgetHeldBackQueries();
    ReloadNotCurrent(false);
    for (auto it = mapSubscriptions.constBegin(); it != mapSubscriptions.constEnd(); ++it)
        RequestDividendsIfMissing(it.key(), false);
}

// ---------------------------------------------------------------- bar placement

QString IndexProcess::GetTimeStartPoint(const QString &time, char period)
{
    // Times are compared as text, which orders them correctly only in the fixed form hh:mm:ss. The
    // "00:00:00" returned before 09:30 is in no grid, so an intraday quote that early finds no
    // bar.
    static const QString zero = QStringLiteral("00:00:00");
    switch (period) {
    case '3':
    case '4':
    case '5': return zero;
    case '0':
        if (time < QLatin1String("09:30:00"))
            return zero;
        if (time < QLatin1String("11:30:00"))
            return time.left(6) + QStringLiteral("00");
        // Quotes during the midday break count towards the last morning bar; the other intraday
        // periods do the same with their own last morning slot.
        if (time < QLatin1String("13:00:00"))
            return QStringLiteral("11:29:00");
        if (time < QLatin1String("15:00:00"))
            return time.left(6) + QStringLiteral("00");
        return QStringLiteral("15:00:00");
    case '1': {
        auto fiveMinutes = [&time] {
            // The minute's last digit is rounded down to 0 or 5: "10:07:42" keeps "10:0", 7
            // becomes 5, and the result is "10:05:00".
            const QChar unit = time.size() > 4 ? time.at(4) : QLatin1Char('0');
            return time.left(4) + (unit < QLatin1Char('5') ? QLatin1Char('0') : QLatin1Char('5'))
                   + QStringLiteral(":00");
        };
        if (time < QLatin1String("09:30:00"))
            return zero;
        if (time < QLatin1String("11:30:00"))
            return fiveMinutes();
        if (time < QLatin1String("13:00:00"))
            return QStringLiteral("11:25:00");
        if (time < QLatin1String("15:00:00"))
            return fiveMinutes();
        return QStringLiteral("14:55:00");
    }
    // The hour bars start at 09:30, 10:30, 13:00 and 14:00, so they can't be found by cutting off
    // the minutes: 11:10 belongs to the 10:30 bar.
    case '2':
        if (time < QLatin1String("09:30:00"))
            return zero;
        if (time < QLatin1String("10:30:00"))
            return QStringLiteral("09:30:00");
        if (time < QLatin1String("13:00:00"))
            return QStringLiteral("10:30:00");
        if (time < QLatin1String("14:00:00"))
            return QStringLiteral("13:00:00");
        return QStringLiteral("14:00:00");
    default: return QString();
    }
}

// Tells how many bars the quote lies beyond the newest one: 0 updates that bar, a positive number
// is the count of bars to append, a negative one means an older slot of the same day. INT_MIN
// means the quote can't be placed. With a newest one-minute bar of 10:00 (ordinal 30), a quote at
// 10:02:15 (ordinal 32) gives 2.
int IndexProcess::GetBarDistance(char period, const QString &quoteDateTime, const QString &newestBarKey) const
{
    const QString quoteDate = quoteDateTime.left(8);
    const QString quoteTime = quoteDateTime.right(8);
    const QString barDate = newestBarKey.left(8);
    const QString barTime = newestBarKey.right(8);
    if (quoteTime < QLatin1String("09:30:00") || quoteTime > QLatin1String("15:30:00"))
        return INT_MIN;
    if (period == '3' || period == '4' || period == '5')
        return quoteDate == barDate ? 0 : INT_MIN;
    const QString start = GetTimeStartPoint(quoteTime, period);
    const auto grid = mapBarSlots.constFind(period);
    // Both times must be real slots, since value() would return 0 for a missing one and pass it
    // off as the day's first slot.
    if (grid == mapBarSlots.constEnd() || !grid->contains(start) || !grid->contains(barTime))
        return INT_MIN;
    const int quoteOrd = grid->value(start);
    if (barDate < quoteDate) {
        // A new trading day, however long the series has paused: its bars
        // run from the day's first slot and carry the quote's day.
        return quoteOrd + 1;
    }
    if (barDate > quoteDate)
        return INT_MIN;
    return quoteOrd - grid->value(barTime);
}

// ---------------------------------------------------------------- quotes

void IndexProcess::slot_RtnSimplifiedMarketData(SimplifiedMarketDataField md)
{
    const QString quoteTime = md.tradingDay + QLatin1Char('_') + md.updateTime;
    // Runs ahead of the subscription check, so quotes of unsubscribed securities move this time
    // forward too. A late quote does not move it back.
    if (lastQuoteTime.isEmpty()) {
        lastQuoteTime = quoteTime;
    } else {
        const QString date = lastQuoteTime.left(8);
        const QString time = lastQuoteTime.right(8);
        if (date < md.tradingDay || (date == md.tradingDay && time < md.updateTime))
            lastQuoteTime = quoteTime;
    }
    if (!mapSubscriptions.contains(md.securityKey))
        return;
    // Stored before the refresh, because RefreshSecurity reads the quote from this map and not
    // from an argument.
    mapQuotes.insert(md.securityKey, md);
    // Series or histories that failed to load are asked for again now and then.
    const auto periods = mapSubscriptions.value(md.securityKey);
    for (auto it = periods.constBegin(); it != periods.constEnd(); ++it)
        ReloadSeries(md.securityKey, it.key(), true);
    RequestDividendsIfMissing(md.securityKey, true);
    RefreshSecurity(md.securityKey);
}

// Looks up with find instead of operator[], so asking for a missing series does not create an
// empty one. The pointer leads into mapBars and holds only until that entry is removed.
IndexProcess::Series *IndexProcess::RawSeries(const QString &securityKey, char period)
{
    auto sec = mapBars.find(securityKey);
    if (sec == mapBars.end())
        return nullptr;
    auto per = sec->find(period);
    if (per == sec->end())
        return nullptr;
    auto raw = per->find('0');
    return raw == per->end() ? nullptr : &raw.value();
}

// False means the quote or the series was not fit for use; true means the periods were gone
// through, even if no bar changed.
bool IndexProcess::RefreshSecurity(const QString &securityKey)
{
    if (!mapSubscriptions.contains(securityKey) || !mapQuotes.contains(securityKey))
        return false;
    const SimplifiedMarketDataField quote = mapQuotes.value(securityKey);
    if (quote.tradingDay.size() != 8 || quote.updateTime.size() != 8)
        return false;
    if (quote.updateTime < QLatin1String("09:30:00") || quote.updateTime > QLatin1String("15:30:00"))
        return false;
    // A quote without a trade yet would write zero prices into the bars.
    if (!(quote.lastPrice > 0))
        return false;
    if (!mapBars.contains(securityKey))
        return false;
    const QString quoteDateTime = quote.tradingDay + QLatin1Char('_') + quote.updateTime;
    const QMap<char, QSet<QString>> periods = mapSubscriptions.value(securityKey);
    for (auto per = periods.constBegin(); per != periods.constEnd(); ++per) {
        const char period = per.key();
        bool changed = false;
        int reRequest = 0;
        // The indicators of a period share one raw series. Once the first has appended the missing
        // bars, the quote is at distance 0 for the next, which merely repeats the same price
        // update.
        for (const QString &indexKey : per.value()) {
            IndexSubField sub = ParseIndexKey(indexKey);
            sub.securityKey = securityKey;
            sub.periodType = period;
            const int needed = GetNeededBarCount(sub);
            Series *raw = RawSeries(securityKey, period);
            if (!raw || raw->isEmpty() || raw->size() < needed)
                continue;
            IndexBar *newest = raw->last();
            const int distance = GetBarDistance(period, quoteDateTime, raw->lastKey());
            if (isIntraday(period)) {
                if (distance < 0)
                    continue;
                // High and low are widened by the last price only, because the quote's own highest
                // and lowest cover the whole day and would be wrong for a single intraday bar.
                if (distance == 0) {
                    newest->closed = 0;
                    newest->fromServer = 0;
                    newest->close = quote.lastPrice;
                    newest->high = std::max(newest->high, quote.lastPrice);
                    newest->low = std::min(newest->low, quote.lastPrice);
                    changed = true;
                    continue;
                }
                const QString barDate = raw->lastKey().left(8);
                const bool newDay = barDate < quote.tradingDay;
                const QVector<QString> times = slotTimes(mapBarSlots.value(period));
                const QString quoteStart = GetTimeStartPoint(quote.updateTime, period);
                // On a new day filling starts at slot 0, otherwise at the slot after the newest
                // bar. A first quote at 09:32 has distance 3 and so fills slots 0, 1 and 2.
                const int first = newDay ? 0 : mapBarSlots.value(period).value(raw->lastKey().right(8)) + 1;
                const QString date = newDay ? quote.tradingDay : barDate;
                // Slots without a quote become flat bars at the last known close. With a newest
                // bar of 10:00 closing at 12.50 and a quote of 12.60 at 10:03, the bars 10:01 and
                // 10:02 are closed at 12.50 and 10:03 opens at 12.60.
                const double flat = newest->close;
                newest->closed = 1;
                for (int k = 0; k < distance && first + k < times.size(); ++k) {
                    const QString time = times[first + k];
                    const QString key = date + QLatin1Char('_') + time;
                    // A bar already under this key is reused; inserting a new one over it would
                    // lose the old pointer undeleted.
                    IndexBar *bar = raw->value(key);
                    if (!bar) {
                        bar = new IndexBar;
                        raw->insert(key, bar);
                    }
                    bar->key = key;
                    bar->fromServer = 0;
                    if (time == quoteStart) {
                        bar->close = bar->high = bar->low = quote.lastPrice;
                        bar->closed = 0;
                    } else {
                        bar->close = bar->high = bar->low = flat;
                        bar->closed = 1;
                    }
                }
                // The known count grows with the series. Left at its old value, it would keep
                // capping the needed bars at a length the series has outgrown.
                auto count = mapBarCounts.find(securityKey);
                if (count != mapBarCounts.end()) {
                    auto n = count->find(period);
                    if (n != count->end() && n.value() < raw->size())
                        n.value() = raw->size();
                }
                changed = true;
            } else if (distance == 0) {
                newest->closed = 0;
                newest->fromServer = 0;
                newest->close = quote.lastPrice;
                // This bar covers at least the whole day, so the day's extremes apply. A zero
                // means the quote carries none, and the last price stands in.
                newest->high = std::max(newest->high, quote.highestPrice > 0 ? quote.highestPrice : quote.lastPrice);
                newest->low = std::min(newest->low, quote.lowestPrice > 0 ? quote.lowestPrice : quote.lastPrice);
                changed = true;
            } else {
                // The time window was checked above, so the newest bar must bear another date
                // here. Such a bar is not built from quotes; the series is requested again with
                // the largest count any of the period's indicators needs.
                reRequest = std::max(reRequest, needed);
            }
        }
        // Done once after all indicators of the period, adjusted series first, so that the batch
        // is published from bars that already contain this quote.
        if (changed) {
            UpdateAdjustedSeries(securityKey, period);
            PublishIndexes(securityKey, period);
        }
        // One request of the new day's series at a time.
        if (reRequest > 0 && !RequestInFlight(securityKey, period))
            ReqKDataByCount(securityKey, period, endTime, -reRequest);
    }
    return true;
}

} // namespace LOZ_SC_Space
