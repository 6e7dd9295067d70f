/*
 * Steers the simulated core by hand: it moves quotes, drops and restores fronts, shifts the clock
 * or trading day, and shapes how requests are answered. The price calls share one path: change the
 * security under the recursive lock d.m, match its resting orders, revalue accounts, copy the
 * quote out, then release the lock and dispatch the copies. Request settings and the request log
 * sit under a separate lock, cm, and front listeners under lm.
 */
#include "KplSimControl.h"

#include "KplSimCoreImpl.h"
#include "KplSimText.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace kplsim {

namespace {
Core::Impl& D()
{
    return Core::instance().impl();
}

// lm stays held during the callbacks and is not recursive, so a listener must not do anything that
// takes lm again on the same thread.
void notifyFront(const std::string& address, bool up)
{
    Core::Impl& d = D();
    std::lock_guard<std::mutex> g(d.lm);
    for (FrontListener* l : d.frontListeners)
        l->onFrontState(address, up);
}

// Returns false for an unknown address, and then nobody is told. Listeners are called even when
// the front was already in the requested state.
bool setFrontUp(const std::string& address, bool up)
{
    Core::Impl& d = D();
    bool found = false;
    {
        // The scope ends before the ports are synced and listeners run, so this function does not
        // hold d.m while calling them.
        std::lock_guard<std::recursive_mutex> g(d.m);
        for (FrontInfo& f : d.fronts)
            if (f.address == address) {
                f.up = up;
                found = true;
            }
    }
    if (found) {
        // A dropped front stops answering on its port before anyone is told.
        d.syncPorts();
        notifyFront(address, up);
    }
    return found;
}
} // namespace

bool Control::useDataFile(const QString& path, QString* error)
{
    return Core::instance().setDataFile(path, error);
}

bool Control::startWithDataFile(const QString& path, QString* error)
{
    // The result is kept so that the ports are synced whether or not the load succeeded.
    const bool loaded = D().start(path, error);
    D().syncPorts();
    return loaded;
}

void Control::reset()
{
    Core& c = Core::instance();
    c.setDataFile(c.dataFile());
    std::lock_guard<std::mutex> g(D().cm);
    D().requests.clear();
    D().delayNextMs = 0;
    // Zero can only mean no refusal here, because refuseNextRequest stores nothing but negative
    // codes.
    D().refuseNext = 0;
}

namespace {
// Moves one quote inside its limits and matches its resting orders; false
// for an unknown security. Under the broker's lock.
bool moveQuoteLocked(Core::Impl& d, const std::string& securityId, char exchange, double lastPrice,
                     int64_t askVolume, int64_t bidVolume, std::vector<Quote>& moved, std::vector<SecState*>& movedSecs,
                     std::vector<std::pair<std::string, AccountChange>>& changes)
{
    SecState* s = d.sec(securityId, exchange);
    if (!s)
        return false;
    s->setByControl = true;
    Quote& q = s->q;
    const double t = s->ref.priceTick;
    // Rounds to the nearest tick: with a tick of 0.01, 10.006 becomes 10.01. A tick of zero or
    // less would break the division, so the price is then taken as given.
    double p = t > 0 ? std::round(lastPrice / t) * t : lastPrice;
    // Clamping comes after rounding so the limits have the last word: with limits 9.00 and 11.00,
    // a request for 12.50 gives 11.00.
    p = std::min(std::max(p, q.lowerLimitPrice), q.upperLimitPrice);
    q.lastPrice = p;
    q.highPrice = std::max(q.highPrice, p);
    q.lowPrice = std::min(q.lowPrice, p);
    // The quote sits at the price on both sides: a buy at or above it and
    // a sell at or below it trade at once.
    for (int i = 0; i < 5; ++i) {
        // From 10.00 with a tick of 0.01, asks run 10.00 to 10.04 and bids 10.00 down to 9.96.
        // Levels that would pass a limit repeat the limit price.
        q.askPrice[i] = std::min(p + t * i, q.upperLimitPrice);
        q.bidPrice[i] = std::max(p - t * i, q.lowerLimitPrice);
        q.askVolume[i] = askVolume;
        q.bidVolume[i] = bidVolume;
    }
    if (q.iopv > 0)
        q.iopv = p;
    q.updateMs = nowMs();
    // The phase is worked out from the stored stamp, not a second clock reading, so the two cannot
    // disagree.
    q.tradingPhase = tradingPhaseAt(s->ref, q.updateMs);
    ++q.seq;
    if (!s->live.empty())
        d.matchLocked(*s, changes);
    // Copied after matching and after the sequence step, so the dispatched quote carries the new
    // number and anything matching changed in it.
    moved.push_back(q);
    movedSecs.push_back(s);
    return true;
}
} // namespace

bool Control::setQuote(const std::string& securityId, char exchange, double lastPrice,
                       int64_t askVolume, int64_t bidVolume)
{
    Core::Impl& d = D();
    std::vector<Quote> moved;
    std::vector<SecState*> movedSecs;
    std::vector<std::pair<std::string, AccountChange>> changes;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        if (!moveQuoteLocked(d, securityId, exchange, lastPrice, askVolume, bidVolume, moved, movedSecs, changes))
            return false;
        d.pricesMovedLocked(changes, movedSecs);
    }
    // Dispatch works from copies once this function's hold on d.m is gone.
    d.dispatch(moved, changes);
    return true;
}

int Control::setQuotes(const std::vector<QuoteMove>& moves)
{
    Core::Impl& d = D();
    std::vector<Quote> moved;
    std::vector<SecState*> movedSecs;
    std::vector<std::pair<std::string, AccountChange>> changes;
    int n = 0;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        moved.reserve(moves.size());
        movedSecs.reserve(moves.size());
        // Each success adds one and unknown securities are skipped. A security listed twice counts
        // twice and sends two quotes, the later move building on the earlier.
        for (const QuoteMove& m : moves)
            n += moveQuoteLocked(d, m.securityId, m.exchange, m.lastPrice, m.askVolume, m.bidVolume, moved,
                                 movedSecs, changes);
        // Accounts are valued once for the whole set.
        d.pricesMovedLocked(changes, movedSecs);
    }
    d.dispatch(moved, changes);
    return n;
}

bool Control::setSealedLimitUp(const std::string& securityId, char exchange, int64_t sealedVolume)
{
    if (sealedVolume < 0)
        return false;
    Core::Impl& d = D();
    std::vector<Quote> moved;
    std::vector<std::pair<std::string, AccountChange>> changes;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        SecState* s = d.sec(securityId, exchange);
        if (!s)
            return false;
        s->setByControl = true;
        Quote& q = s->q;
        const double t = s->ref.priceTick;
        q.lastPrice = q.upperLimitPrice;
        q.highPrice = q.upperLimitPrice;
        q.lowPrice = std::min(q.lowPrice, q.upperLimitPrice);
        for (int i = 0; i < 5; ++i) {
            // Nothing is offered at a sealed limit, so the ask side is emptied.
            q.askPrice[i] = 0;
            q.askVolume[i] = 0;
            q.bidPrice[i] = std::max(q.upperLimitPrice - t * i, q.lowerLimitPrice);
            // Only the best bid takes the caller's volume. With a limit of 11.00, a tick of 0.01
            // and 5000 sealed, the bids are 5000 at 11.00, then 100000 each at 10.99 to 10.96.
            q.bidVolume[i] = i == 0 ? sealedVolume : 100000;
        }
        if (q.iopv > 0)
            q.iopv = q.lastPrice;
        q.updateMs = nowMs();
        q.tradingPhase = tradingPhaseAt(s->ref, q.updateMs);
        ++q.seq;
        if (!s->live.empty())
            d.matchLocked(*s, changes);
        moved.push_back(q);
        d.pricesMovedLocked(changes, {s});
    }
    d.dispatch(moved, changes);
    return true;
}

bool Control::setRiskLevel(const std::string& securityId, char exchange, int level)
{
    if (level < 0 || level > 3)
        return false;
    Core::Impl& d = D();
    std::vector<Quote> moved;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        SecState* s = d.sec(securityId, exchange);
        if (!s)
            return false;
        s->ref.riskLevel = level;
        // The range check above keeps this a single digit: level 2 becomes '2'.
        s->q.warningKind = char('0' + level);
        s->q.updateMs = nowMs();
        s->q.tradingPhase = tradingPhaseAt(s->ref, s->q.updateMs);
        ++s->q.seq;
        moved.push_back(s->q);
    }
    // No price moved, so there is no matching or revaluation and the account changes are empty.
    d.dispatch(moved, {});
    return true;
}

bool Control::addMarketVolume(const std::string& securityId, char exchange, int64_t volume)
{
    if (volume <= 0)
        return false;
    Core::Impl& d = D();
    std::vector<Quote> moved;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        SecState* s = d.sec(securityId, exchange);
        if (!s)
            return false;
        s->setByControl = true;
        Quote& q = s->q;
        q.volume += volume;
        // Option volume is scaled by the contract multiplier: 10 at 0.05 with a multiplier of
        // 10000 adds 5000, while 1000 of a non-option at 2.50 adds 2500. The last price stays put,
        // so resting orders are not matched here.
        q.turnover += double(volume) * q.lastPrice * (s->ref.isOption ? s->ref.multiplier : 1);
        q.updateMs = nowMs();
        q.tradingPhase = tradingPhaseAt(s->ref, q.updateMs);
        ++q.seq;
        moved.push_back(q);
    }
    d.dispatch(moved, {});
    return true;
}

void Control::setQuoteInterval(int ms)
{
    Core::instance().setQuoteInterval(ms);
}

void Control::setClock(std::function<int64_t()> shanghaiMs)
{
    // The clock is swapped before the tick below, which has to see the new time.
    replaceClock(std::move(shanghaiMs));
    // The quotes take the new time and its phase at once, and what waited
    // for the open matches.
    Core::Impl& d = D();
    std::vector<Quote> moved;
    std::vector<std::pair<std::string, AccountChange>> changes;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        d.tickLocked(moved, changes, false, true);
    }
    d.dispatch(moved, changes);
}

void Control::setClockAt(int hour, int minute, int second)
{
    QDate day = QDate::fromString(QString::fromStdString(Core::instance().tradingDay()), QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        day = QDate(2000, 1, 3);
    // Milliseconds since the epoch in local wall time, with no zone offset applied. One day after
    // the epoch at 09:30:00 gives (86400 + 34200) * 1000 = 120600000.
    const int64_t at = (QDate(1970, 1, 1).daysTo(day) * 86400LL + (hour * 60LL + minute) * 60 + second) * 1000;
    // The clock is frozen: it returns this same instant until it is replaced.
    setClock([at] { return at; });
}

bool Control::dropFront(const std::string& address)
{
    return setFrontUp(address, false);
}

bool Control::restoreFront(const std::string& address)
{
    return setFrontUp(address, true);
}

void Control::delayNextRequest(int delayMs)
{
    std::lock_guard<std::mutex> g(D().cm);
    D().delayNextMs = delayMs;
}

void Control::refuseNextRequest(int errorCode)
{
    std::lock_guard<std::mutex> g(D().cm);
    // Zero and positive codes become -3, so the stored value always differs from the idle zero: 5
    // gives -3, while -7 stays -7.
    D().refuseNext = errorCode < 0 ? errorCode : -3;
}

std::string Control::advanceTradingDay()
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    d.followClockLocked();
    QDate day = QDate::fromString(QString::fromStdString(d.tradingDay), "yyyyMMdd").addDays(1);
    // Only weekends are skipped, so a Friday advances to Monday.
    while (day.dayOfWeek() > 5)
        day = day.addDays(1);
    d.startDayLocked(day.toString("yyyyMMdd").toStdString());
    return d.tradingDay;
}

std::vector<RequestRecord> Control::requestLog()
{
    std::lock_guard<std::mutex> g(D().cm);
    // The copy is made before the lock is released, so the caller can read it freely while new
    // requests arrive.
    return D().requests;
}

void Control::clearRequestLog()
{
    std::lock_guard<std::mutex> g(D().cm);
    D().requests.clear();
}

} // namespace kplsim
