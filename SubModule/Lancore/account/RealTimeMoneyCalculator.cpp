#include "account/RealTimeMoneyCalculator.h"

#include <QTimer>

namespace LOZ_SC_Space {

RealTimeMoneyCalculator::RealTimeMoneyCalculator(QObject *parent) : QObject(parent)
{
    timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &RealTimeMoneyCalculator::slot_timer_timeout);
}

RealTimeMoneyCalculator::~RealTimeMoneyCalculator() = default;

// The estimation arrives with the estimators; until then the estimate stays
// at its base value.
void RealTimeMoneyCalculator::HandleLocalOrderInsertOK(const QString &, double) {}
void RealTimeMoneyCalculator::HandleRspOrderInsertError(const QString &) {}
void RealTimeMoneyCalculator::HandleRtnOrder(const QString &, double) {}
void RealTimeMoneyCalculator::HandleRtnTradingAccount(double) {}
void RealTimeMoneyCalculator::ResetAll() {}
void RealTimeMoneyCalculator::slot_timer_timeout() {}

} // namespace LOZ_SC_Space
