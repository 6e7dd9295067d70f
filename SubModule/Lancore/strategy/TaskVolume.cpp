#include "strategy/TaskVolume.h"

#include "account/MySecurityInfo.h"
#include "account/RealTimeAvlPosCalculator.h"
#include "account/UserData.h"
#include "common/Util.h"

namespace LOZ_SC_Space {

QString smallestOrderRefusal(UserData *store, const QString &securityKey, char direction, int volume)
{
    MySecurityInfo info;
    if (!store || securityKey.isEmpty() || !store->vGetMySecurityInfo(securityKey, info))
        return QString();
    const int minimum = info.volumeLimit[0];
    if (volume >= minimum)
        return QString();
    const QString refusal = QStringLiteral("委托数量%1小于最小单笔数量%2").arg(volume).arg(minimum);
    if (direction != '1' && direction != 'k')
        return refusal;
    const QString shareholder = store->getDefaultShareholderID(securityKey.at(securityKey.size() - 1).toLatin1());
    const int available =
        shareholder.isEmpty() ? 0 : store->GetEstAvailablePosition(Util::GetPositionKey(securityKey, shareholder));
    if (available <= 0 || available >= RealTimeAvlPosCalculator::kUnknownVolume)
        return refusal;
    if (volume >= available)
        return QString();
    return refusal + QStringLiteral("，零股只能一次卖出全部可用数量(%1)").arg(available);
}

} // namespace LOZ_SC_Space
