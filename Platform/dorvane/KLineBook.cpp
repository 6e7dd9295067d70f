/*
 * Makes up price bars from seeded random walks around a live quote. dayBars walks back from the
 * previous close and appends today, minuteBars fills a day between its open and close, and group
 * folds neighbouring bars into longer ones; makeBars picks the chain for a period code and trims
 * the result. Nothing but the constant slot table is kept between calls, so the bars depend on the
 * security key, the quote and the count alone. Bars pass between these steps oldest first, which
 * group relies on.
 */
#include "KLineBook.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace dorvanesim {

namespace {

// Weeks and months are folded from these weekdays too, so 300 of them reach back about 60 weeks.
constexpr int kHistoryDays = 300;
constexpr int kIntradayDays = 3;

QDate dateOf(const std::string &day)
{
    return QDate::fromString(QString::fromStdString(day), QStringLiteral("yyyyMMdd"));
}

std::string text(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd")).toStdString();
}

double onTick(double price, double tick)
{
    if (tick <= 0)
        tick = 0.01;
    // The nearest multiple of the tick, but at least one tick: with 0.01, 10.037 becomes 10.04 and
    // 0.003 becomes 0.01.
    return std::max(tick, std::round(price / tick) * tick);
}

std::mt19937_64 rng(const std::string &securityKey, const std::string &day, int salt)
{
    // The salt keeps the day walk (1) and the minute walk (2) of one day apart. std::hash promises
    // equal results only within one run of the program.
    return std::mt19937_64(std::hash<std::string>()(securityKey + '|' + day + '|' + std::to_string(salt)));
}

// Each draw advances the generator, so adding or reordering draws changes the later values of that
// day.
double uniform(std::mt19937_64 &g, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(g);
}

// Start times of the one-minute session: 09:30..11:29, 13:00..15:00.
const std::vector<int> &minuteSlots()
{
    // Built once, on the first call: 120 morning and 121 afternoon slots, 241 in all.
    static const std::vector<int> slots = [] {
        std::vector<int> s;
        for (int m = 9 * 60 + 30; m <= 11 * 60 + 29; ++m)
            s.push_back(m);
        for (int m = 13 * 60; m <= 15 * 60; ++m)
            s.push_back(m);
        return s;
    }();
    return slots;
}

std::string hhmm(int minuteOfDay)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:00", minuteOfDay / 60, minuteOfDay % 60);
    return buf;
}

// The start of the 5- or 60-minute bar a one-minute slot belongs to.
int groupStart(int minute, char period)
{
    // 09:37 is minute 577 and goes to 575, 09:35. The closing 15:00 slot joins the 14:55 bar
    // instead of opening one of its own.
    if (period == '1')
        return minute >= 15 * 60 ? 14 * 60 + 55 : minute - minute % 5;
    if (minute < 10 * 60 + 30)
        return 9 * 60 + 30;
    if (minute < 13 * 60)
        return 10 * 60 + 30;
    if (minute < 14 * 60)
        return 13 * 60;
    return 14 * 60;
}

int minuteOf(const std::string &hhmmss)
{
    return std::stoi(hhmmss.substr(0, 2)) * 60 + std::stoi(hhmmss.substr(3, 2));
}

std::vector<KBar> dayBars(const std::string &key, const MarketNow &now)
{
    const QDate today = dateOf(now.tradingDay);
    const double base = now.preClose > 0 ? now.preClose : (now.last > 0 ? now.last : 10.0);
    // Empty when the trading day does not parse; today's bar is then left out as well, and the
    // result has no bars.
    std::vector<std::string> days = previousWeekdays(now.tradingDay, kHistoryDays);
    std::vector<KBar> bars(days.size());
    double close = base;
    // Backwards from yesterday, whose close is today's previous close.
    for (size_t i = 0; i < days.size(); ++i) {
        auto g = rng(key, days[i], 1);
        KBar &b = bars[i];
        b.tradingDay = days[i];
        b.updateTime = "15:00:00";
        b.close = onTick(close, now.tick);
        const double change = uniform(g, -0.025, 0.025);
        b.open = onTick(b.close / (1 + uniform(g, -0.015, 0.015)), now.tick);
        b.high = onTick(std::max(b.open, b.close) * (1 + uniform(g, 0, 0.012)), now.tick);
        b.low = onTick(std::min(b.open, b.close) * (1 - uniform(g, 0, 0.012)), now.tick);
        b.volume = int64_t(uniform(g, 2e5, 5e6));
        // The change is this day's move from the day before, so dividing undoes it: a close of
        // 10.00 with a change of 0.025 puts the earlier close at 9.756, rounded to 9.76 in the
        // next pass.
        close = b.close / (1 + change);
    }
    std::reverse(bars.begin(), bars.end());
    if (today.isValid()) {
        KBar t;
        t.tradingDay = now.tradingDay;
        t.updateTime = "15:00:00";
        const double last = now.last > 0 ? now.last : base;
        t.open = now.open > 0 ? now.open : last;
        t.close = last;
        // The quote's high and low may be zero or lag behind; taking in open and last keeps both
        // inside the bar's range, which the clamp in minuteBars needs.
        t.high = std::max({now.high > 0 ? now.high : last, t.open, last});
        t.low = std::min({now.low > 0 ? now.low : last, t.open, last});
        t.volume = now.volume;
        bars.push_back(t);
    }
    return bars;
}

// One-minute bars of a day from its open to its close, up to a slot.
void minuteBars(const std::string &key, const KBar &day, size_t slotsWanted, double tick, std::vector<KBar> &out)
{
    const std::vector<int> &slots = minuteSlots();
    const size_t n = std::min(slotsWanted, slots.size());
    if (n == 0)
        return;
    auto g = rng(key, day.tradingDay, 2);
    double price = day.open;
    for (size_t i = 0; i < n; ++i) {
        // A walk pulled toward the day's close as the session goes.
        const double left = double(n - i);
        const double drift = (day.close - price) / left;
        // With 4 slots left, a price of 10.00 and a close of 10.40, the drift is 0.10 and the
        // noise at most 0.015 either way. The last slot takes the close itself, so today's minutes
        // end at the live price.
        const double next = i + 1 == n ? day.close
                                       : std::clamp(price + drift + uniform(g, -1, 1) * price * 0.0015, day.low,
                                                    day.high);
        KBar b;
        b.tradingDay = day.tradingDay;
        b.updateTime = hhmm(slots[i]);
        b.open = onTick(price, tick);
        b.close = onTick(next, tick);
        b.high = onTick(std::min(day.high, std::max(b.open, b.close) * (1 + uniform(g, 0, 0.001))), tick);
        b.low = onTick(std::max(day.low, std::min(b.open, b.close) * (1 - uniform(g, 0, 0.001))), tick);
        // The day's limits and the rounding can leave the high below the open or close, or the low
        // above them; this widens the bar again.
        b.high = std::max({b.high, b.open, b.close});
        b.low = std::min({b.low, b.open, b.close});
        b.volume = int64_t(uniform(g, 1e3, 5e4));
        out.push_back(b);
        // The unrounded price goes on, so rounding does not add up, and the next bar opens where
        // this one closed.
        price = next;
    }
}

// Slots of today's session passed at a time of day (the forming one
// included).
size_t slotsUpTo(int msOfDay)
{
    // 09:32:30 is minute 572 and gives 3 slots. It is 0 before 09:30, stays at 120 over the lunch
    // break and ends at 241.
    const int minute = msOfDay / 60000;
    size_t n = 0;
    for (int s : minuteSlots())
        if (s <= minute)
            ++n;
    return n;
}

std::vector<KBar> oneMinute(const std::string &key, const MarketNow &now)
{
    const std::vector<KBar> days = dayBars(key, now);
    std::vector<KBar> out;
    // Three past days and today: of 301 days, indexes 297 to 300.
    const size_t first = days.size() > size_t(kIntradayDays) + 1 ? days.size() - size_t(kIntradayDays) - 1 : 0;
    for (size_t i = first; i < days.size(); ++i) {
        const bool today = i + 1 == days.size();
        minuteBars(key, days[i], today ? slotsUpTo(now.msOfDay) : minuteSlots().size(), now.tick, out);
    }
    return out;
}

// Bars grouped under a key; the group's bar takes the key's fields.
template <class KeyOf>
std::vector<KBar> group(const std::vector<KBar> &in, KeyOf keyOf, bool keyByLast)
{
    std::vector<KBar> out;
    std::string current;
    for (const KBar &b : in) {
        const std::string k = keyOf(b);
        // Only neighbours are compared, so the input must be in time order. The first bar of a
        // group supplies its open; with keyByLast the group is dated by its last bar.
        if (out.empty() || k != current) {
            current = k;
            out.push_back(b);
            continue;
        }
        KBar &g = out.back();
        g.close = b.close;
        g.high = std::max(g.high, b.high);
        g.low = std::min(g.low, b.low);
        g.volume += b.volume;
        if (keyByLast) {
            g.tradingDay = b.tradingDay;
            g.updateTime = b.updateTime;
        }
    }
    return out;
}

} // namespace

std::vector<std::string> previousWeekdays(const std::string &day, int n)
{
    std::vector<std::string> out;
    QDate d = dateOf(day);
    if (!d.isValid())
        return out;
    // Monday is 1 and Sunday 7, so only weekends are skipped, not holidays. From a Monday the
    // first day found is the Friday before.
    while (int(out.size()) < n) {
        d = d.addDays(-1);
        if (d.dayOfWeek() <= 5)
            out.push_back(text(d));
    }
    return out;
}

std::vector<KBar> makeBars(const std::string &securityKey, char period, const MarketNow &now, size_t count)
{
    std::vector<KBar> bars;
    switch (period) {
    case '0': bars = oneMinute(securityKey, now); break;
    case '1':
    case '2': {
        bars = group(oneMinute(securityKey, now),
                     [period](const KBar &b) { return b.tradingDay + hhmm(groupStart(minuteOf(b.updateTime), period)); },
                     false);
        for (KBar &b : bars)
            b.updateTime = hhmm(groupStart(minuteOf(b.updateTime), period));
        break;
    }
    case '3': bars = dayBars(securityKey, now); break;
    case '4':
        bars = group(dayBars(securityKey, now),
                     [](const KBar &b) {
                         int year = 0;
                         // The year that belongs to the week, not the calendar year, so a week
                         // across New Year stays one bar.
                         const int week = dateOf(b.tradingDay).weekNumber(&year);
                         return std::to_string(year) + '-' + std::to_string(week);
                     },
                     true);
        break;
    case '5':
        bars = group(dayBars(securityKey, now), [](const KBar &b) { return b.tradingDay.substr(0, 6); }, true);
        break;
    default: break;
    }
    // Trimmed after grouping, so that count means finished bars of the period; 0 keeps them all.
    if (count > 0 && bars.size() > count)
        bars.erase(bars.begin(), bars.end() - long(count));
    return bars;
}

} // namespace dorvanesim
