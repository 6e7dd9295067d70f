#include "StrategyParamBase.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "strategy/TaskEngines.h"

#include <QDebug>

namespace LOZ_SC_Space {

StrategyParamBase::StrategyParamBase(int udID, QWidget *parent) : QWidget(parent), m_udID(udID)
{
    m_userData = UserDataManager::instance()->getUserData(udID);
    m_apiType = m_userData ? int(m_userData->getApiType()) : 0;
    m_twapApi = makeTaskEngine(m_userData, StrategyType::TWAP);
    m_povApi = makeTaskEngine(m_userData, StrategyType::POV);
}

StrategyParamBase::~StrategyParamBase()
{
    qDebug() << "~StrategyParamBase()";
}

} // namespace LOZ_SC_Space
