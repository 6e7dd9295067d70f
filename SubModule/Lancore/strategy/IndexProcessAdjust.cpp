// The indicator worker's dividend adjustment: forward-adjusted series keep
// the newest prices as traded, backward-adjusted ones the oldest; both are
// derived from the raw series and the security's dividend history.

#include "strategy/IndexProcess.h"

#include "common/Util.h"
#include "strategy/IndexCalcManager.h"

#include <QDebug>

namespace LOZ_SC_Space {

namespace {

// Builds the key under which rebuiltWithDividends remembers a rebuild, so two periods or two
// adjustments of one security are tracked apart.
QString adjustTag(const QString &securityKey, char period, char adjust)
{
    return securityKey + QLatin1Char('|') + QLatin1Char(period) + QLatin1Char(adjust);
}

// Walks both sorted maps in lock step and compares keys, not prices. Two empty series count as
// different, so a caller that gets true may call last() on both.
bool sameKeys(const QMap<QString, IndexBar *> &a, const QMap<QString, IndexBar *> &b)
{
    if (a.isEmpty() || a.size() != b.size())
        return false;
    for (auto x = a.constBegin(), y = b.constBegin(); x != a.constEnd(); ++x, ++y)
        if (x.key() != y.key())
            return false;
    return true;
}

// Copies the values into a bar the target series owns itself. The pointer is not shared, because a
// rebuild deletes the adjusted bars and must leave the raw ones alive.
void copyBar(IndexBar &to, const IndexBar &from)
{
    to.key = from.key;
    to.close = from.close;
    to.high = from.high;
    to.low = from.low;
    to.closed = from.closed;
    to.fromServer = from.fromServer;
}

} // namespace

void IndexProcess::slot_RspHistoryDividendDataFinished(QString securityKey, QVector<HistoryDividendField> vec)
{
    qDebug().noquote() << "[HistoryDividendInfo] securityKey = " + securityKey + ", vec.size() = "
                              + QString::number(vec.size());
    // An empty vector is stored too: the key's presence means the history is known, and
    // UpdateAdjustedSeries and RequestDividendsIfMissing test just for that.
    mapDividends.insert(securityKey, vec);
    RefreshSecurity(securityKey);
}

// Zero stands for unknown here. A positive answer from the manager is cached, while the fallback
// of 3 is not, so a later call asks again once the real value may be available.
int IndexProcess::GetCachedPriceDecimals(const QString &securityKey)
{
    const int cached = mapPriceDecimals.value(securityKey, 0);
    if (cached > 0)
        return cached;
    const int asked = manager ? manager->GetPriceDecimals(securityKey) : 0;
    if (asked > 0) {
        mapPriceDecimals.insert(securityKey, asked);
        return asked;
    }
    return 3;
}

double IndexProcess::RoundPrice(double price, int decimals)
{
    return Util::GetDoubleRound(price, decimals).toDouble();
}

// Dividends in effect for a series: dated on or before its newest bar.
int IndexProcess::EffectiveDividendCount(const QString &securityKey, const Series &raw) const
{
    if (raw.isEmpty())
        return 0;
    // The first eight characters of a bar key are its yyyyMMdd day, so comparing the strings
    // orders them by date.
    const QString newestDate = raw.lastKey().left(8);
    int n = 0;
    for (const HistoryDividendField &d : mapDividends.value(securityKey))
        n += d.date <= newestDate ? 1 : 0;
    return n;
}

// Decides between a full rebuild and the cheap in-step update. The caller must have ruled out an
// empty raw series, because firstKey() and lastKey() are read from it.
bool IndexProcess::RebuildNeeded(const QString &securityKey, char period, char adjust, const Series &raw,
                                 const Series &adj)
{
    // With equal keys, a rebuild is due just when the number of effective dividends differs from
    // the one noted at the last rebuild. The default of -1 matches no count, so a series that was
    // never rebuilt gets its first rebuild.
    if (sameKeys(raw, adj))
        return rebuiltWithDividends.value(adjustTag(securityKey, period, adjust), -1)
               != EffectiveDividendCount(securityKey, raw);
    // A few bars more at the new end are added in step.
    const bool extendable = !adj.isEmpty() && adj.firstKey() == raw.firstKey() && adj.lastKey() < raw.lastKey()
                            && raw.size() - adj.size() >= 1 && raw.size() - adj.size() <= 4;
    if (!extendable)
        return true;
    // A dividend that came into effect with the new bars changes older prices.
    return rebuiltWithDividends.value(adjustTag(securityKey, period, adjust), -1)
           != EffectiveDividendCount(securityKey, raw);
}

// Brings the adjusted series of one period in line with the raw one. It does nothing until the
// security has bars, a subscription for the period and a known dividend history, even if that
// history is empty.
void IndexProcess::UpdateAdjustedSeries(const QString &securityKey, char period)
{
    auto sec = mapBars.find(securityKey);
    if (sec == mapBars.end() || !sec->contains(period))
        return;
    if (!mapSubscriptions.value(securityKey).contains(period) || !mapDividends.contains(securityKey))
        return;
    // Several indexes may share an adjustment; the set makes sure each one is processed once per
    // call.
    QSet<char> adjusts;
    for (const QString &indexKey : mapSubscriptions.value(securityKey).value(period))
        adjusts.insert(ParseIndexKey(indexKey).adjustType);
    QMap<char, Series> &bySeries = (*sec)[period];
    // Held as a separate map value, since bySeries[adjust] below may insert into the map that
    // holds the raw series. The bars behind the pointers are still the shared ones.
    const Series raw = bySeries.value('0');
    for (char adjust : adjusts) {
        if (adjust == '0')
            continue;
        Series &s = bySeries[adjust];
        if (period == '4' || period == '5') {
            // Week and month lines are never adjusted.
            if (sameKeys(raw, s)) {
                IndexBar &to = *s.last();
                const IndexBar &from = *raw.last();
                to.key = from.key;
                to.close = from.close;
                to.high = from.high;
                to.low = from.low;
            } else {
                for (auto it = raw.constBegin(); it != raw.constEnd(); ++it) {
                    IndexBar *bar = s.value(it.key());
                    if (!bar) {
                        bar = new IndexBar;
                        s.insert(it.key(), bar);
                    }
                    copyBar(*bar, *it.value());
                }
            }
            continue;
        }
        if (raw.isEmpty())
            continue;
        const int decimals = GetCachedPriceDecimals(securityKey);
        if (RebuildNeeded(securityKey, period, adjust, raw, s)) {
            // The map holds plain pointers, so the bars are deleted before the entries are
            // cleared.
            qDeleteAll(s);
            s.clear();
            const QVector<HistoryDividendField> dividends = mapDividends.value(securityKey);
            // f is the running product of share ratios and a the running cash part. Both start
            // neutral, so a bar that no dividend touches keeps its price apart from rounding.
            double f = 1.0;
            double a = 0.0;
            if (adjust == '1') {
                // Newest to oldest: every dividend dated after a bar's day
                // applies to it; dividends after the newest bar are not yet
                // in effect.
                const QString newestDate = raw.lastKey().left(8);
                // Both walks rely on the dividends being sorted by ascending date, as d moves in
                // one direction and does not return.
                int d = dividends.size() - 1;
                while (d >= 0 && dividends[d].date > newestDate)
                    --d;
                auto it = raw.constEnd();
                while (it != raw.constBegin()) {
                    --it;
                    const QString barDate = it.key().left(8);
                    while (d >= 0 && dividends[d].date > barDate) {
                        // f must grow before the cash is divided by it. With cash 1 and share
                        // ratio 0.5, f becomes 1.5 and a 0.6667, so an older close of 11.5 becomes
                        // 11.5 / 1.5 - 0.6667 = 7, the same as (11.5 - 1) / 1.5.
                        f *= 1.0 + dividends[d].shareRatio;
                        a += dividends[d].cashAmount / f;
                        --d;
                    }
                    auto *bar = new IndexBar;
                    copyBar(*bar, *it.value());
                    bar->close = RoundPrice(it.value()->close / f - a, decimals);
                    bar->high = RoundPrice(it.value()->high / f - a, decimals);
                    bar->low = RoundPrice(it.value()->low / f - a, decimals);
                    s.insert(it.key(), bar);
                }
            } else if (adjust == '2') {
                int d = 0;
                for (auto it = raw.constBegin(); it != raw.constEnd(); ++it) {
                    const QString barDate = it.key().left(8);
                    // A dividend applies from its own date onwards, hence the test for not later.
                    // Those dated before the first loaded bar are taken in at that bar.
                    while (d < dividends.size() && !(dividends[d].date > barDate)) {
                        // Here the order is reversed: the cash is weighted with the factor from
                        // before this dividend. With cash 1 and ratio 0.5, a is 1 and f is 1.5, so
                        // a later close of 7 becomes 7 * 1.5 + 1 = 11.5.
                        a += f * dividends[d].cashAmount;
                        f *= 1.0 + dividends[d].shareRatio;
                        ++d;
                    }
                    auto *bar = new IndexBar;
                    copyBar(*bar, *it.value());
                    bar->close = RoundPrice(it.value()->close * f + a, decimals);
                    bar->high = RoundPrice(it.value()->high * f + a, decimals);
                    bar->low = RoundPrice(it.value()->low * f + a, decimals);
                    s.insert(it.key(), bar);
                }
                // After the loop f and a are those of the newest bar, which is what the in-step
                // update needs to continue the series without walking the dividends again.
                mapAdjustFactors.insert(securityKey, QVector<double>{f, a});
            }
            // Noted after the rebuild so that RebuildNeeded can tell when a further dividend has
            // come into effect.
            rebuiltWithDividends.insert(adjustTag(securityKey, period, adjust),
                                        EffectiveDividendCount(securityKey, raw));
            continue;
        }
        // In step: the newest bar, and the few new ones before it.
        double f = 1.0;
        double a = 0.0;
        if (adjust == '2' && mapAdjustFactors.value(securityKey).size() == 2) {
            f = mapAdjustFactors.value(securityKey)[0];
            a = mapAdjustFactors.value(securityKey)[1];
        }
        auto it = raw.constEnd();
        bool first = true;
        while (it != raw.constBegin()) {
            --it;
            // The newest bar is refreshed even when it is already present, because its prices move
            // with the quotes. From there the walk goes back over missing bars and ends at the
            // first one the series already has.
            if (!first && s.contains(it.key()))
                break;
            first = false;
            IndexBar *bar = s.value(it.key());
            if (!bar) {
                bar = new IndexBar;
                s.insert(it.key(), bar);
            }
            copyBar(*bar, *it.value());
            if (adjust == '2') {
                bar->close = RoundPrice(it.value()->close * f + a, decimals);
                bar->high = RoundPrice(it.value()->high * f + a, decimals);
                bar->low = RoundPrice(it.value()->low * f + a, decimals);
            }
        }
    }
}

} // namespace LOZ_SC_Space
