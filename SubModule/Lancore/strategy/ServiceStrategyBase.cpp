#include "strategy/ServiceStrategyBase.h"

#include "account/UserDataManager.h"

#include <QDebug>

namespace LOZ_SC_Space {

ServiceStrategyBase::ServiceStrategyBase(int udID, QObject *parent) : QObject(parent), m_udID(udID)
{
    qDebug() << "ServiceStrategyBase()";
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    services().append(this);
}

ServiceStrategyBase::~ServiceStrategyBase()
{
    qDebug() << "~ServiceStrategyBase()";
    services().removeOne(this);
}

void ServiceStrategyBase::customEvent(QEvent *) {}

int ServiceStrategyBase::taskWindowKind() const { return -1; }
bool ServiceStrategyBase::detectStgyRunning() { return false; }
QStringList ServiceStrategyBase::unrestoredTasks() { return {}; }

QList<ServiceStrategyBase *> &ServiceStrategyBase::services()
{
    static QList<ServiceStrategyBase *> all;
    return all;
}

QSet<int> ServiceStrategyBase::runningTaskKinds(int udID)
{
    QSet<int> kinds;
    for (ServiceStrategyBase *s : services())
        if (s->m_udID == udID && s->taskWindowKind() >= 0 && s->detectStgyRunning())
            kinds.insert(s->taskWindowKind());
    return kinds;
}

QMap<int, QStringList> ServiceStrategyBase::unrestoredTasksOf(int udID)
{
    QMap<int, QStringList> tasks;
    for (ServiceStrategyBase *s : services()) {
        if (s->m_udID != udID || s->taskWindowKind() < 0)
            continue;
        const QStringList lost = s->unrestoredTasks();
        if (!lost.isEmpty())
            tasks[s->taskWindowKind()] += lost;
    }
    return tasks;
}

} // namespace LOZ_SC_Space
