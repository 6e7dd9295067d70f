#include "account/RealTimeAvlPosCalculator.h"

namespace LOZ_SC_Space {

RealTimeAvlPosCalculator::RealTimeAvlPosCalculator(QObject *parent) : QObject(parent) {}

RealTimeAvlPosCalculator::~RealTimeAvlPosCalculator() = default;

// The estimation arrives with the estimators; until then no position is known.
void RealTimeAvlPosCalculator::HandleSellLocalOrderInsertOK(const QString &, const QString &, int) {}
void RealTimeAvlPosCalculator::HandleRspOrderInsertError(const QString &) {}
void RealTimeAvlPosCalculator::HandleRtnOrder(const QString &, const QString &, int) {}
void RealTimeAvlPosCalculator::HandleRspRtnPosition(const QString &, int) {}
int RealTimeAvlPosCalculator::GetAvailablePosition(const QString &) { return 0; }
void RealTimeAvlPosCalculator::ResetAll() {}

} // namespace LOZ_SC_Space
