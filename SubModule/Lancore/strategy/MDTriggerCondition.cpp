#include "strategy/MDTriggerCondition.h"

#include "common/Util.h"

#include <QDebug>

#include <cstring>

namespace LOZ_SC_Space {

MDTriggerCondition::MDTriggerCondition(UserData *userData, MDTriggerConditionManager *manager,
                                       std::shared_ptr<ReqSubMDTrigCondField> subscription)
    : QObject(nullptr), m_pUserData(userData), m_pManager(manager), m_pSubscription(std::move(subscription))
{
    qDebug() << "MDTriggerCondition";
    if (m_pSubscription) {
        char id[sizeof(m_pSubscription->SecurityID) + 1] = {};
        std::memcpy(id, m_pSubscription->SecurityID, sizeof(m_pSubscription->SecurityID));
        m_securityKey = Util::GetSecurityKey(id, m_pSubscription->ExchangeID);
    }
}

MDTriggerCondition::~MDTriggerCondition()
{
    qDebug() << "~MDTriggerCondition";
}

} // namespace LOZ_SC_Space
