/*
 * Works out the smallest order a security accepts and words the refusal of a task volume below it,
 * letting through a sale that covers the whole available position.
 */
#include "strategy/TaskVolume.h"

#include "account/MySecurityInfo.h"
#include "account/RealTimeAvlPosCalculator.h"
#include "account/UserData.h"
#include "common/Util.h"

#include <algorithm>

namespace LOZ_SC_Space {

QString belowSmallestOrderText(int64_t volume, int minimum, const QString &what)
{
    return what + QStringLiteral("%1小于最小单笔数量%2").arg(volume).arg(minimum);
}

int taskEngineSmallestOrder(int algorithm, int priceType, int lot, int smallestLimit, int smallestMarket)
{
    const int smallest = algorithm == 2 && priceType == 3 ? smallestMarket : smallestLimit;
    // With lot 100, smallest limit 1 and smallest market 200, a POV task at price type 3 gets 200
    // and a TWAP task 100. The 1 keeps the result positive when all are 0.
    return std::max({lot, smallest, 1});
}

QString smallestOrderRefusal(UserData *store, const QString &securityKey, char direction, int volume)
{
    MySecurityInfo info;
    if (!store || securityKey.isEmpty() || !store->vGetMySecurityInfo(securityKey, info))
        return QString();
    const int minimum = info.volumeLimit[0];
    if (volume >= minimum)
        return QString();
    const QString refusal = belowSmallestOrderText(volume, minimum);
    if (direction != '1' && direction != 'k')
        return refusal;
    const QString shareholder = store->getDefaultShareholderID(securityKey.at(securityKey.size() - 1).toLatin1());
    const int available =
        shareholder.isEmpty() ? 0 : store->GetEstAvailablePosition(Util::GetPositionKey(securityKey, shareholder));
    if (available <= 0 || available >= RealTimeAvlPosCalculator::kUnknownVolume)
        return refusal;
    // With minimum 100 and 30 available, selling 30 passes, while selling 5 is refused with the 30
    // named.
    if (volume >= available)
        return QString();
    return refusal + QStringLiteral("，零股只能一次卖出全部可用数量(%1)").arg(available);
}

} // namespace LOZ_SC_Space
