#include "strategy/ServiceStrategyBase.h"

#include "account/UserDataManager.h"

#include <QDebug>

namespace LOZ_SC_Space {

ServiceStrategyBase::ServiceStrategyBase(int udID, QObject *parent) : QObject(parent), m_udID(udID)
{
    qDebug() << "ServiceStrategyBase()";
    m_pUserData = UserDataManager::instance()->getUserData(udID);
}

ServiceStrategyBase::~ServiceStrategyBase()
{
    qDebug() << "~ServiceStrategyBase()";
}

void ServiceStrategyBase::customEvent(QEvent *) {}

} // namespace LOZ_SC_Space
