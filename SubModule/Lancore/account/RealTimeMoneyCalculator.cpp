/*
 * Maintains a base amount and a sum of money frozen by pending local orders, and publishes their
 * difference through an atomic that readers take without the mutex. An order return sets the base
 * and starts a one-second timer; while that return is younger than timeoutSec, account reports are
 * stored but not used as the base. Once it has aged out, the timer falls back to the last account
 * report, forgets the pending orders and stops itself. The map of frozen amounts and
 * estFrozenMoney describe the same orders and change together under the mutex.
 */
#include "account/RealTimeMoneyCalculator.h"

#include "account/EstimatorAge.h"
#include "common/LanClock.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace LOZ_SC_Space {

namespace {

int ageSeconds(const QTime &since)
{
    return estimatorAgeSeconds(since, LanClock::currentTime());
}

// The timer belongs to the GUI thread; an operation that runs elsewhere hands
// the start or stop over instead of touching it.
void runOnTimerThread(QTimer *timer, const char *method)
{
    // A direct call finishes before this function returns; a queued one takes effect when the
    // timer thread's event loop reaches it. The method is found by name, so it must be an
    // invokable method of QTimer such as start or stop.
    if (QThread::currentThread() == timer->thread())
        QMetaObject::invokeMethod(timer, method, Qt::DirectConnection);
    else
        QMetaObject::invokeMethod(timer, method, Qt::QueuedConnection);
}

} // namespace

RealTimeMoneyCalculator::RealTimeMoneyCalculator(QObject *parent) : QObject(parent)
{
    // Parented to this object, which deletes it, so the destructor has nothing to do. It is not
    // started here; the first order return does that.
    timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &RealTimeMoneyCalculator::slot_timer_timeout);
}

RealTimeMoneyCalculator::~RealTimeMoneyCalculator() = default;

void RealTimeMoneyCalculator::publish(const char *operation)
{
    // Call it after the base and the frozen sum have both reached their new values, since readers
    // see the stored result at once.
    estUsefulMoney.store(baseUsefulMoney - estFrozenMoney);
    if (isDebugLog)
        qDebug().noquote() << QStringLiteral("[RTMC] estUsefulMoney=%1, estFrozenMoney=%2 (%3)")
                                  .arg(estUsefulMoney.load(), 0, 'f', 2)
                                  .arg(estFrozenMoney, 0, 'f', 2)
                                  .arg(QLatin1String(operation));
}

// Holds back the amount of a new order at once. With a base of 10000 and an amount of 3000 the
// estimate becomes 7000.
void RealTimeMoneyCalculator::HandleLocalOrderInsertOK(const QString &orderKey, double amount)
{
    std::lock_guard<std::mutex> lock(mutex);
    mapOrderFrozenMoney[orderKey] = amount;
    estFrozenMoney += amount;
    publish("LocalOrderInsertOK");
}

void RealTimeMoneyCalculator::HandleRspOrderInsertError(const QString &orderKey)
{
    std::lock_guard<std::mutex> lock(mutex);
    // An order no longer in the map has already been settled by a return or a reset, so its amount
    // must not be given back again.
    const auto it = mapOrderFrozenMoney.find(orderKey);
    if (it == mapOrderFrozenMoney.end())
        return;
    estFrozenMoney -= it.value();
    mapOrderFrozenMoney.erase(it);
    publish("RspOrderInsertError");
}

// Takes the reported money as the new base and releases the order's own freeze before publishing
// once. With base 10000 and 3000 frozen, a return reporting 7000 gives 7000 - 0, so readers see no
// double deduction. Freezes of other pending orders stay; a return for an unknown order just moves
// the base.
void RealTimeMoneyCalculator::HandleRtnOrder(const QString &orderKey, double usefulMoney)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        baseUsefulMoney = usefulMoney;
        lastRtnOrderTime = LanClock::currentTime();
        const auto it = mapOrderFrozenMoney.find(orderKey);
        if (it != mapOrderFrozenMoney.end()) {
            estFrozenMoney -= it.value();
            mapOrderFrozenMoney.erase(it);
        }
        publish("RtnOrder");
    }
    // Starting a running timer would restart its interval, and returns arriving faster than once a
    // second could then put off the time-out check again and again. The mutex is already released
    // here.
    if (!timer->isActive())
        runOnTimerThread(timer, "start");
}

void RealTimeMoneyCalculator::HandleRtnTradingAccount(double usefulMoney)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Kept even when the report is not used now, because resetLocked takes its base from it.
    rtnUsefulMoneyByTA = usefulMoney;
    if (isDebugLog)
        qDebug().noquote() << QStringLiteral("[RTMC] rtnUsefulMoneyByTA = %1").arg(usefulMoney, 0, 'f', 2);
    // An order return younger than the time-out is the fresher base.
    if (ageSeconds(lastRtnOrderTime) < timeoutSec)
        return;
    baseUsefulMoney = usefulMoney;
    publish("RtnTradingAccount");
}

void RealTimeMoneyCalculator::ResetAll()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        resetLocked();
    }
    // Handed over after the lock is released, so the mutex is not held during the call into the
    // timer.
    runOnTimerThread(timer, "stop");
}

// Falls back to the last account report with nothing frozen. If that report said 9000 and 500 was
// still pending, the estimate becomes 9000. The mutex is not recursive, which is why ResetAll and
// the timer slot lock it first and this method does not.
void RealTimeMoneyCalculator::resetLocked()
{
    lastRtnOrderTime = QTime(0, 0, 0, 0);
    // Must go along with zeroing estFrozenMoney; otherwise a later error or return for an old
    // order would drive the sum negative.
    mapOrderFrozenMoney.clear();
    baseUsefulMoney = rtnUsefulMoneyByTA;
    estFrozenMoney = 0;
    estUsefulMoney.store(baseUsefulMoney);
    if (isDebugLog)
        qDebug().noquote() << QStringLiteral("[RTMC] ResetAll() estUsefulMoney=%1").arg(baseUsefulMoney, 0, 'f', 2);
}

// Checks once a second whether the last order return has aged out. Each new return renews
// lastRtnOrderTime, so the fallback waits until returns have been quiet for timeoutSec.
void RealTimeMoneyCalculator::slot_timer_timeout()
{
    bool reset = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const int age = ageSeconds(lastRtnOrderTime);
        if (isDebugLog)
            qDebug().noquote() << QStringLiteral("sec=%1").arg(age);
        if (age >= timeoutSec) {
            if (isDebugLog)
                qDebug().noquote() << QStringLiteral("[RTMC] timeout");
            resetLocked();
            reset = true;
        }
    }
    if (reset)
        timer->stop();
}

} // namespace LOZ_SC_Space
