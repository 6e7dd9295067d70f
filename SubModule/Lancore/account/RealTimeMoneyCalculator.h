#pragma once
// Estimates the account's useful money between the platform's funds reports:
// a base value minus the money frozen by orders this terminal sent and the
// platform has not yet confirmed. Every operation is serialised by the
// estimator's mutex; the estimate itself is read without a lock.

#include "common/LancoreExport.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

#include <atomic>
#include <mutex>

class QTimer;

namespace LOZ_SC_Space {

class LANCORE_EXPORT RealTimeMoneyCalculator : public QObject
{
    Q_OBJECT
public:
    explicit RealTimeMoneyCalculator(QObject *parent = nullptr);
    ~RealTimeMoneyCalculator() override;

    void HandleLocalOrderInsertOK(const QString &orderKey, double amount);
    void HandleRspOrderInsertError(const QString &orderKey);
    void HandleRtnOrder(const QString &orderKey, double usefulMoney);
    void HandleRtnTradingAccount(double usefulMoney);
    void ResetAll();

    double getEstUsefulMoney() const { return estUsefulMoney.load(); }

public slots:
    void slot_timer_timeout();

private:
    // Both run with the mutex held.
    void publish(const char *operation);
    void resetLocked();

    QTime lastRtnOrderTime{0, 0, 0, 0};
    double rtnUsefulMoneyByTA = 0;
    double baseUsefulMoney = 0;
    double estFrozenMoney = 0;
    std::atomic<double> estUsefulMoney{0};
    QMap<QString, double> mapOrderFrozenMoney;
    QTimer *timer = nullptr;
    int timeoutSec = 5;
    bool isDebugLog = false;
    std::mutex mutex;
};

} // namespace LOZ_SC_Space
