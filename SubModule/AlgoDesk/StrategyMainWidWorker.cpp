// The order and cancel worker: the one thread per panel that sends the
// engines' requests, cancels first, one request every 10 ms.
#include "StrategyMainWid.h"

#include "AlgoDeskSupport.h"

#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <chrono>

namespace LOZ_SC_Space {

namespace {

// The format itself contains a comma, so date and time become two separate fields in the
// comma-separated log lines.
QString logTime()
{
    return LanClock::now().toString(QStringLiteral("yyyyMMdd,HH:mm:ss"));
}

} // namespace

// Reports the stop flag and not the thread: after a stop request it is false at once, although the
// worker may still be sending the batch it took.
bool StrategyMainWid::workerRunning() const
{
    return !stopWorker.load();
}

// Counts waiting requests only. A batch the worker has already swapped out is not included, even
// while it is still being sent; the same holds for queuedCancels.
int StrategyMainWid::queuedOrders()
{
    std::lock_guard<std::mutex> lock(mtxOrderInsert);
    return orderQueue.size();
}

int StrategyMainWid::queuedCancels()
{
    std::lock_guard<std::mutex> lock(mtxOrderAction);
    return cancelQueue.size();
}

// Returns true only if this call got a stopped worker going again, and false if it was running or
// the thread could not be created. The stop flag and workerAlive are changed together under
// mtxWorker, so a leaving worker either sees the cleared flag or has already reported itself gone.
bool StrategyMainWid::startWorkerIfStopped()
{
    std::unique_lock<std::mutex> lock(mtxWorker);
    if (!stopWorker.load())
        return false;
    stopWorker = false;
    // A worker that has not left yet sees the cleared flag and goes on.
    if (workerAlive)
        return true;
    lock.unlock();
    // Assigning to a std::thread that is still joinable terminates the program, so the finished
    // one is joined first. The mutex is released meanwhile, because the old thread may still be
    // clearing its queue.
    if (worker.joinable())
        worker.join();
    lock.lock();
    workerAlive = true;
    try {
        worker = std::thread(&StrategyMainWid::threadOrderCancelInsert, this);
    } catch (const std::system_error &) {
        // Both flags are put back, so a later call can try again.
        workerAlive = false;
        stopWorker = true;
        return false;
    }
    return true;
}

void StrategyMainWid::sendCancelLogged(MYSTRATEGYBASEAPI::MyOrderActionInfo *c)
{
    const int ret = vReqOrderAction(c);
    QString line = logTime() + QLatin1Char(',');
    const QString tag = Util::char2QStr(c->StrategyTag, sizeof c->StrategyTag);
    if (!tag.isEmpty())
        line += QStringLiteral("[策略") + tag + QLatin1Char(']');
    line += QStringLiteral("撤单,");
    line += c->ExchangeID == '1' ? QStringLiteral("SH") : c->ExchangeID == '2' ? QStringLiteral("SZ")
                                                       : c->ExchangeID == '4' ? QStringLiteral("BJ") : QString();
    const QString code = Util::char2QStr(c->SecurityID, sizeof c->SecurityID);
    if (code.size() == 5)
        line += QLatin1Char('H');
    line += code + QLatin1Char(',') + cutPrice3(c->LimitPrice) + QLatin1Char(',');
    line += ret != 0 ? QStringLiteral("发送撤单失败,") : QStringLiteral("发送撤单成功,");
    line += QString::number(c->OrderRef) + QLatin1Char(',') + Util::char2QStr(c->OrderSysID, sizeof c->OrderSysID)
            + QLatin1Char('\n');
    WindowManager::instance()->LogStgy(line, Util::TransStgyType2LogType(StrategyType(c->StrategyType)));
}

// Each round sends the waiting cancels, then the waiting orders, and pauses 10 ms after each
// request. The worker owns the requests it takes and deletes them after sending.
void StrategyMainWid::threadOrderCancelInsert()
{
    WindowManager *wm = WindowManager::instance();
    wm->LogDetail(logTime() + QStringLiteral(",报单撤单线程Thread_OrderCancelInsert启动"));
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mtxWorker);
            if (stopWorker.load()) {
                workerAlive = false;
                break;
            }
        }
        QVector<MYSTRATEGYBASEAPI::MyOrderActionInfo *> cancels;
        {
            std::lock_guard<std::mutex> lock(mtxOrderAction);
            // Swapping keeps the lock short, so callers can queue while sending goes on. A cancel
            // queued during a batch of 5 orders may wait 50 ms or more.
            cancels.swap(cancelQueue);
        }
        for (MYSTRATEGYBASEAPI::MyOrderActionInfo *c : qAsConst(cancels)) {
            sendCancelLogged(c);
            delete c;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        QVector<MYSTRATEGYBASEAPI::MyOrderInsertInfo *> orders;
        {
            std::lock_guard<std::mutex> lock(mtxOrderInsert);
            orders.swap(orderQueue);
        }
        if (!orders.isEmpty()) {
            for (MYSTRATEGYBASEAPI::MyOrderInsertInfo *o : qAsConst(orders)) {
                vReqOrderInsert(o);
                delete o;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Skips the idle wait, so cancels that arrived during the batch go out next.
            continue;
        }
        std::unique_lock<std::mutex> lock(mtxWorker);
        // The predicate tests only the stop flag, so a stop can end the wait early, while new
        // requests are picked up after at most about 200 ms.
        cvWorker.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopWorker.load(); });
    }
    // Orders still queued are dropped unsent; queued cancels wait for the next worker.
    QVector<MYSTRATEGYBASEAPI::MyOrderInsertInfo *> dropped;
    {
        std::lock_guard<std::mutex> lock(mtxOrderInsert);
        dropped.swap(orderQueue);
    }
    qDeleteAll(dropped);
    wm->LogDetail(logTime() + QStringLiteral(",报单撤单线程Thread_OrderCancelInsert退出"));
}

} // namespace LOZ_SC_Space
