#include "marketdata/QuoteHandOver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>

namespace LOZ_SC_Space {

namespace {

QEvent::Type wakeType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

QuoteHandOver::QuoteHandOver(QObject *parent) : QObject(parent)
{
    wakeType();
}

QuoteHandOver::~QuoteHandOver() = default;

size_t QuoteHandOver::KeyHash::operator()(const Key &k) const
{
    // FNV-1a over the code up to its end and the exchange.
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof k.id && k.id[i]; ++i)
        h = (h ^ uint8_t(k.id[i])) * 1099511628211ull;
    h = (h ^ uint8_t(k.exchange)) * 1099511628211ull;
    return size_t(h);
}

bool QuoteHandOver::makeKey(const char *securityID, char exchange, Key &key)
{
    std::memset(&key, 0, sizeof key);
    key.exchange = exchange;
    if (!securityID)
        return false;
    for (size_t i = 0; i < sizeof key.id; ++i) {
        if (!securityID[i])
            return true;
        if (i + 1 == sizeof key.id)
            return false;
        key.id[i] = securityID[i];
    }
    return false;
}

QEvent *QuoteHandOver::wakeLocked()
{
    if (wakePending)
        return nullptr;
    wakePending = true;
    return new QEvent(wakeType());
}

void QuoteHandOver::afterPut(QEvent *wake)
{
    if (QThread::currentThread() == thread() && !draining) {
        delete wake;
        drainAndPace();
        return;
    }
    if (wake)
        QCoreApplication::postEvent(this, wake);
}

void QuoteHandOver::putInOrder(std::function<void()> what)
{
    QEvent *wake = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        Ordered o;
        o.cut.reserve(channels.size());
        for (const auto &c : channels)
            o.cut.push_back(c->filled());
        o.what = std::move(what);
        ordered.push_back(std::move(o));
        // Records put after this call must not replace those before it.
        ++generation;
        wake = wakeLocked();
    }
    afterPut(wake);
}

size_t QuoteHandOver::drain()
{
    if (draining)
        return 0;
    size_t n = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto &c : channels)
            n += c->take();
        handingOrdered.clear();
        std::swap(handingOrdered, ordered);
        n += handingOrdered.size();
        ++generation;
        if (n == 0)
            wakePending = false;
    }
    if (n == 0)
        return 0;
    draining = true;
    from.assign(channels.size(), 0);
    for (Ordered &o : handingOrdered) {
        for (size_t i = 0; i < channels.size(); ++i) {
            const size_t to = i < o.cut.size() ? o.cut[i] : from[i];
            channels[i]->deliver(from[i], to);
            from[i] = std::max(from[i], to);
        }
        if (o.what)
            o.what();
    }
    for (size_t i = 0; i < channels.size(); ++i)
        channels[i]->deliver(from[i], SIZE_MAX);
    handingOrdered.clear();
    draining = false;
    return n;
}

void QuoteHandOver::drainAndPace()
{
    // A batch handed over keeps the wake-up flag set while records stream
    // in: the timer takes the next one, and only a drain that finds nothing
    // lets producers post again.
    if (draining) {
        pacing.start(kIntervalMs, Qt::PreciseTimer, this);
        return;
    }
    if (drain() == 0)
        return;
    // A batch alone (the market at rest) needs no timer to look for a next
    // one that is not coming: the next record wakes the owner itself.
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    const bool streaming = now - lastBatchMs <= kStreamGapMs;
    lastBatchMs = now;
    if (!streaming) {
        std::lock_guard<std::mutex> lock(mutex);
        bool waiting = !ordered.empty();
        for (const auto &c : channels)
            waiting = waiting || c->filled() > 0;
        if (!waiting) {
            wakePending = false;
            return;
        }
    }
    pacing.start(kIntervalMs, Qt::PreciseTimer, this);
}

size_t QuoteHandOver::queued() const
{
    std::lock_guard<std::mutex> lock(mutex);
    size_t n = ordered.size();
    for (const auto &c : channels)
        n += c->filled();
    return n;
}

bool QuoteHandOver::event(QEvent *e)
{
    // A wake-up was made on a producer's thread under the lock; taking it
    // orders that before the look at the event (Qt's queue does too, unseen
    // by the thread checker).
    { std::lock_guard<std::mutex> lock(mutex); }
    if (e->type() == wakeType()) {
        drainAndPace();
        return true;
    }
    return QObject::event(e);
}

void QuoteHandOver::timerEvent(QTimerEvent *e)
{
    if (e->timerId() != pacing.timerId()) {
        QObject::timerEvent(e);
        return;
    }
    pacing.stop();
    drainAndPace();
}

} // namespace LOZ_SC_Space
