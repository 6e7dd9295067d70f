// The indicator worker's MA, MACD and KDJ: full computation after a load,
// incremental steps on every quote, and the batch publication.

#include "strategy/IndexProcess.h"

#include "common/Util.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace LOZ_SC_Space {

namespace {

// Exponential average with weight 2 / (n + 1) for the new value. With n = 12, a previous value of
// 10 and x = 11.3 the result is (11 * 10 + 22.6) / 13 = 10.2.
double ema(double previous, double x, int n)
{
    return ((n - 1) * previous + 2 * x) / (n + 1);
}

// Price in thousandths. A price of three decimals or fewer is its exact
// thousandths (8.11 * 1000 is 8109.999... in double); longer ones truncate.
int scaled(double price)
{
    const double x = price * 1000.0;
    const double near = std::round(x);
    // The tolerance has a fixed and a relative part, so the noise of large prices is covered too.
    // 8.11 gives 8110, while 8.1234 is 0.4 away from an integer and is cut to 8123.
    if (std::fabs(x - near) <= 1e-6 + std::fabs(x) * 1e-12)
        return int(near);
    return int(std::trunc(x));
}

// Computes the current values purely from the prev fields and the close, and leaves the prev
// fields alone. It can therefore run on every quote of the same bar without the average
// compounding.
void macdStep(IndexMACDState &s, double close)
{
    s.emaShort = ema(s.prevEmaShort, close, s.shortPeriod);
    s.emaLong = ema(s.prevEmaLong, close, s.longPeriod);
    s.dif = s.emaShort - s.emaLong;
    s.dea = ema(s.prevDea, s.dif, s.signalPeriod);
    s.macd = (s.dif - s.dea) * 2;
}

// Makes the current values the starting point for the next bar. It must run once per new bar,
// before macdStep; a second run for the same bar would count that bar twice.
void macdShift(IndexMACDState &s)
{
    s.prevEmaShort = s.emaShort;
    s.prevEmaLong = s.emaLong;
    s.prevDea = s.dea;
    s.prevMacd = s.macd;
}

// Computes RSV, K, D and J from the window and the prev fields, which it does not change, so a
// repeated call for the same bar starts from the same base.
void kdjValues(IndexKDJState &s, double close)
{
    const int highest = s.highSet.empty() ? 0 : *s.highSet.rbegin();
    const int lowest = s.lowSet.empty() ? 0 : *s.lowSet.begin();
    // A flat window would divide by zero, so RSV is set to 100 there. The comparison is exact
    // because the extremes are held as integers.
    if (highest == lowest)
        s.rsv = 100.0;
    else
        s.rsv = (close - lowest / 1000.0) / (highest / 1000.0 - lowest / 1000.0) * 100.0;
    // A close beyond the truncated window (more than three decimals) stays
    // within the bounds RSV has by definition.
    s.rsv = std::min(100.0, std::max(0.0, s.rsv));
    // With m1 = m2 = 3, prevK = prevD = 50 and RSV 80, K is (100 + 80) / 3 = 60, D is (100 + 60) /
    // 3 = 53.33 and J is 180 - 106.67 = 73.33.
    s.k = ((s.m1 - 1) * s.prevK + s.rsv) / s.m1;
    s.d = ((s.m2 - 1) * s.prevD + s.k) / s.m2;
    s.j = 3 * s.k - 2 * s.d;
}

// Adds a bar to the window of the last n highs and lows. The lists keep the order of arrival, so
// the oldest value can leave, and the multisets give the extremes without a scan; both must hold
// the same values.
void kdjPush(IndexKDJState &s, const IndexBar &bar)
{
    const int h = scaled(bar.high);
    const int l = scaled(bar.low);
    s.highs.append(h);
    s.highSet.insert(h);
    s.lows.append(l);
    s.lowSet.insert(l);
    while (s.highs.size() > s.n) {
        // Erasing through the iterator removes one occurrence. Erasing by value would drop every
        // equal high, although other bars in the window may still have it.
        s.highSet.erase(s.highSet.find(s.highs.takeFirst()));
    }
    while (s.lows.size() > s.n) {
        s.lowSet.erase(s.lowSet.find(s.lows.takeFirst()));
    }
}

// Replaces the newest int of a window and its multiset.
void replaceNewest(QList<int> &window, std::multiset<int> &set, int value)
{
    set.erase(set.find(window.last()));
    window.last() = value;
    set.insert(value);
}

// A zero or negative period has no meaning in the formulas.
bool usableParams(const IndexSubField &sub)
{
    switch (sub.indicator) {
    case 'A': return sub.param1 > 0;
    case 'B':
    case 'C': return sub.param1 > 0 && sub.param2 > 0 && sub.param3 > 0;
    default: return false;
    }
}

template <class States>
void removeState(States &states, const QString &securityKey, char period, const QString &key)
{
    auto sec = states.find(securityKey);
    if (sec == states.end())
        return;
    auto per = sec->find(period);
    if (per == sec->end())
        return;
    per->remove(key);
}

} // namespace

// Brings one index up to date. If its stored state can be resumed, it is advanced by the bars that
// came since; otherwise it is computed from the last bars of the series. The result stays in the
// state maps, from which PublishIndexes reads it.
void IndexProcess::CalcIndex(const QString &securityKey, char period, const IndexSubField &sub)
{
    const auto sec = mapBars.constFind(securityKey);
    if (sec == mapBars.constEnd())
        return;
    const auto per = sec->constFind(period);
    if (per == sec->constEnd())
        return;
    const auto ser = per->constFind(sub.adjustType);
    if (ser == per->constEnd())
        return;
    const Series &series = ser.value();
    const int h = series.size();
    const SimplifiedMarketDataField quote = mapQuotes.value(securityKey);
    const QString quoteTime = quote.tradingDay + QLatin1Char('_') + quote.updateTime;
    const QString key = MakeIndexKey(sub);
    // An average needs as many bars as its period, while MACD and KDJ need a first bar as seed and
    // at least one step after it.
    const int minimum = sub.indicator == 'A' ? sub.param1 : (sub.indicator == 'B' || sub.indicator == 'C') ? 2 : 1;
    const int needed = GetNeededBarCount(sub);
    if (!usableParams(sub) || h < minimum || h < needed || h == 0) {
        // PublishIndexes sends whatever the state maps hold, so an index that cannot be computed
        // must lose its state, or its old values would go out again.
        removeState(mapMAStates, securityKey, period, key);
        removeState(mapMACDStates, securityKey, period, key);
        removeState(mapKDJStates, securityKey, period, key);
        return;
    }
    const QString newestKey = series.lastKey();
    const IndexBar &newest = *series.last();

    // The bars after a given key, oldest first.
    auto barsAfter = [&series](const QString &from) {
        QList<const IndexBar *> out;
        // upperBound starts strictly after the given key, so the bar a state already contains is
        // not counted twice.
        for (auto it = series.upperBound(from); it != series.constEnd(); ++it)
            out.append(it.value());
        return out;
    };
    // The last count bars, oldest first.
    auto lastBars = [&series](int count) {
        QList<const IndexBar *> out;
        auto it = series.constEnd();
        while (it != series.constBegin() && out.size() < count) {
            --it;
            out.prepend(it.value());
        }
        return out;
    };

    switch (sub.indicator) {
    case 'A': {
        auto &states = mapMAStates[securityKey][period];
        auto found = states.find(key);
        // A state can be continued only if the bar it ended on is still in the series and its
        // window has the full length. If not, there is no point to step on from, and the full
        // computation below replaces it.
        if (found != states.end() && found->barTime.size() == 17 && series.contains(found->barTime)
            && found->window.size() == sub.param1) {
            IndexMAState &s = found.value();
            if (s.barTime == newestKey) {
                // The sum leaves out the newest close, so a quote within the same bar just
                // replaces the last window entry and the sum stays as it is.
                s.window.last() = newest.close;
            } else {
                for (const IndexBar *bar : barsAfter(s.barTime)) {
                    // The close that was newest joins the sum and the oldest leaves it. For three
                    // bars 10, 11, 12 the sum is 21; a new close of 13 makes it 21 + 12 - 10 = 23,
                    // and the average becomes (13 + 23) / 3 = 12. This must precede the change of
                    // the window, whose ends it reads.
                    s.sum += s.window.last() - s.window.first();
                    s.window.removeFirst();
                    s.window.append(bar->close);
                }
                s.barTime = newestKey;
            }
            s.newestClose = s.close = s.window.last();
            s.ma = (s.window.last() + s.sum) / s.n;
            s.quoteTime = quoteTime;
            return;
        }
        IndexMAState s;
        s.n = sub.param1;
        for (const IndexBar *bar : lastBars(sub.param1))
            s.window.append(bar->close);
        s.sum = 0;
        // Stops one short of the end to leave the newest close out, as the incremental branch
        // expects.
        for (int i = 0; i + 1 < s.window.size(); ++i)
            s.sum += s.window[i];
        s.ma = (s.window.last() + s.sum) / s.n;
        s.newestClose = s.close = s.window.last();
        s.quoteTime = quoteTime;
        s.barTime = newestKey;
        states.insert(key, s);
        return;
    }
    case 'B': {
        auto &states = mapMACDStates[securityKey][period];
        auto found = states.find(key);
        if (found != states.end() && found->barTime.size() == 17 && series.contains(found->barTime)) {
            IndexMACDState &s = found.value();
            if (s.barTime == newestKey) {
                // Same bar, new price: the step is repeated from the unchanged prev values and so
                // replaces the bar's earlier result.
                macdStep(s, newest.close);
            } else {
                for (const IndexBar *bar : barsAfter(s.barTime)) {
                    // The shift comes first, because the values of the bar that just ended are the
                    // base for the new one.
                    macdShift(s);
                    macdStep(s, bar->close);
                }
            }
            s.quoteTime = quoteTime;
            s.barTime = newestKey;
            s.newestClose = newest.close;
            return;
        }
        IndexMACDState s;
        s.shortPeriod = sub.param1;
        s.longPeriod = sub.param2;
        s.signalPeriod = sub.param3;
        const QList<const IndexBar *> bars = lastBars(needed);
        for (int i = 0; i < bars.size(); ++i) {
            const double close = bars[i]->close;
            if (i == 0) {
                // The first bar has no predecessor, so both averages start at its close and the
                // difference lines at zero. The steps that follow move away from this seed.
                s.emaShort = s.emaLong = close;
                s.dif = s.dea = s.macd = s.prevMacd = 0;
            } else {
                macdShift(s);
                macdStep(s, close);
            }
        }
        s.quoteTime = quoteTime;
        s.barTime = newestKey;
        s.newestClose = newest.close;
        states.insert(key, s);
        return;
    }
    case 'C': {
        auto &states = mapKDJStates[securityKey][period];
        auto found = states.find(key);
        if (found != states.end() && found->barTime.size() == 17 && series.contains(found->barTime)
            && !found->highs.isEmpty()) {
            IndexKDJState &s = found.value();
            if (s.barTime == newestKey) {
                // Must be read before newestClose is overwritten on the next line.
                const bool closeChanged = !Util::JudgeDoubleEquals(newest.close, s.newestClose);
                s.newestClose = newest.close;
                bool extreme = false;
                const int hi = scaled(newest.high);
                if (hi != s.highs.last()) {
                    // Compared while the set still lacks the new high. After the replacement the
                    // set would contain it, and it could no longer exceed the maximum. The low
                    // below follows the same order.
                    extreme = extreme || hi > *s.highSet.rbegin();
                    replaceNewest(s.highs, s.highSet, hi);
                }
                const int lo = scaled(newest.low);
                if (lo != s.lows.last()) {
                    extreme = extreme || lo < *s.lowSet.begin();
                    replaceNewest(s.lows, s.lowSet, lo);
                }
                // Without a changed close or a new extreme the values stand, and the state keeps
                // its earlier quoteTime as well.
                if (closeChanged || extreme) {
                    kdjValues(s, newest.close);
                    s.quoteTime = quoteTime;
                    s.barTime = newestKey;
                }
            } else {
                for (const IndexBar *bar : barsAfter(s.barTime)) {
                    // K and D of the bar that ended become the base of the next before the window
                    // moves on, the counterpart of macdShift.
                    s.prevK = s.k;
                    s.prevD = s.d;
                    kdjPush(s, *bar);
                    s.newestClose = bar->close;
                    kdjValues(s, bar->close);
                }
                s.quoteTime = quoteTime;
                s.barTime = newestKey;
            }
            return;
        }
        IndexKDJState s;
        // The window length and both smoothing factors have to be set before the first push, which
        // trims the window to n.
        s.n = sub.param1;
        s.m1 = sub.param2;
        s.m2 = sub.param3;
        const QList<const IndexBar *> bars = lastBars(needed);
        for (int i = 0; i < bars.size(); ++i) {
            kdjPush(s, *bars[i]);
            s.newestClose = bars[i]->close;
            if (i == 0) {
                const int highest = *s.highSet.rbegin();
                const int lowest = *s.lowSet.begin();
                s.rsv = highest == lowest ? 100.0
                                          : (bars[i]->close - lowest / 1000.0) / (highest / 1000.0 - lowest / 1000.0)
                                                * 100.0;
                s.rsv = std::min(100.0, std::max(0.0, s.rsv));
                // With no earlier K and D to smooth with, all three lines start at the first RSV.
                // For a high of 10, a low of 9 and a close of 9.5 that is 50.
                s.k = s.d = s.j = s.rsv;
            } else {
                s.prevK = s.k;
                s.prevD = s.d;
                kdjValues(s, bars[i]->close);
            }
        }
        s.quoteTime = quoteTime;
        s.barTime = newestKey;
        states.insert(key, s);
        return;
    }
    default: return;
    }
}

// Updates the subscribed indexes of one security and period, then sends the results as one
// numbered batch. The computing is finished before the first signal, since the size of the batch
// must be known by then.
void IndexProcess::PublishIndexes(const QString &securityKey, char period)
{
    const auto sec = mapSubscriptions.constFind(securityKey);
    if (sec == mapSubscriptions.constEnd() || !sec->contains(period))
        return;
    for (const QString &indexKey : sec->value(period)) {
        IndexSubField sub = ParseIndexKey(indexKey);
        // Security and period are set from the arguments, since the index key is parsed without
        // them.
        sub.securityKey = securityKey;
        sub.periodType = period;
        CalcIndex(securityKey, period, sub);
    }

    auto head = [&](IndexResultHead &r, const QString &quoteTime, const QString &barTime, const QString &key) {
        const IndexSubField sub = ParseIndexKey(key);
        r.quoteTime = quoteTime;
        r.barTime = barTime;
        r.securityKey = securityKey;
        r.periodType = period;
        r.adjustType = sub.adjustType;
        r.indicator = sub.indicator;
        r.param1 = sub.param1;
        r.param2 = sub.param2;
        r.param3 = sub.param3;
    };
    QVector<IndexMAField> mas;
    QVector<IndexMACDField> macds;
    QVector<IndexKDJField> kdjs;
    // Reading through value() creates no entry for an absent security or period; the loop then
    // simply runs over an empty map.
    const auto ma = mapMAStates.value(securityKey).value(period);
    for (auto it = ma.constBegin(); it != ma.constEnd(); ++it) {
        IndexMAField f;
        head(f, it->quoteTime, it->barTime, it.key());
        f.ma = it->ma;
        f.close = it->newestClose;
        mas.append(f);
    }
    const auto macd = mapMACDStates.value(securityKey).value(period);
    for (auto it = macd.constBegin(); it != macd.constEnd(); ++it) {
        IndexMACDField f;
        head(f, it->quoteTime, it->barTime, it.key());
        f.dif = it->dif;
        f.dea = it->dea;
        f.macd = it->macd;
        f.prevMacd = it->prevMacd;
        macds.append(f);
    }
    const auto kdj = mapKDJStates.value(securityKey).value(period);
    for (auto it = kdj.constBegin(); it != kdj.constEnd(); ++it) {
        IndexKDJField f;
        head(f, it->quoteTime, it->barTime, it.key());
        f.rsv = it->rsv;
        f.k = it->k;
        f.d = it->d;
        f.j = it->j;
        f.prevK = it->prevK;
        f.prevD = it->prevD;
        kdjs.append(f);
    }
    // The counter restarts at 1 before it would overflow. One value is shared by all signals of
    // the batch, so a receiver can group them; a batch without results uses up a number too.
    pubCounter = pubCounter == INT_MAX ? 1 : pubCounter + 1;
    const int total = mas.size() + macds.size() + kdjs.size();
    int sent = 0;
    // The sent count runs on through the three loops, so the last flag is true for one signal of
    // the whole batch. With two MA, one MACD and one KDJ the total is 4 and just the KDJ signal
    // carries it.
    for (const IndexMAField &f : mas)
        emit signal_RtnIndexMA(f, pubCounter, ++sent == total);
    for (const IndexMACDField &f : macds)
        emit signal_RtnIndexMACD(f, pubCounter, ++sent == total);
    for (const IndexKDJField &f : kdjs)
        emit signal_RtnIndexKDJ(f, pubCounter, ++sent == total);
}

} // namespace LOZ_SC_Space
