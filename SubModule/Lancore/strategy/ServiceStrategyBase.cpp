/*
 * Keeps one list of the living strategy services and answers questions about an account by asking
 * its services in turn. The constructor adds a service and the destructor removes it. The static
 * queries skip other accounts and negative window kinds, then group the virtual answers by kind;
 * the base defaults report no tasks.
 */
#include "strategy/ServiceStrategyBase.h"

#include "account/UserDataManager.h"

#include <QDebug>

namespace LOZ_SC_Space {

namespace {

// By window kind, what tasksOf names of the account's services' tasks.
template <class TasksOf>
QMap<int, QStringList> tasksByKind(const QList<ServiceStrategyBase *> &services, int udID, TasksOf tasksOf)
{
    QMap<int, QStringList> tasks;
    for (ServiceStrategyBase *s : services) {
        if (s->m_udID != udID || s->taskWindowKind() < 0)
            continue;
        const QStringList named = tasksOf(s);
        // Services of one kind share an entry: lists of 1 and 2 texts become one of 3. Empty lists
        // add no entry, so an empty map means no tasks.
        if (!named.isEmpty())
            tasks[s->taskWindowKind()] += named;
    }
    return tasks;
}

} // namespace

ServiceStrategyBase::ServiceStrategyBase(int udID, QObject *parent) : QObject(parent), m_udID(udID)
{
    qDebug() << "ServiceStrategyBase()";
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    services().append(this);
}

ServiceStrategyBase::~ServiceStrategyBase()
{
    qDebug() << "~ServiceStrategyBase()";
    // The subclass part is already gone here, so the list must not keep the pointer.
    services().removeOne(this);
}

void ServiceStrategyBase::customEvent(QEvent *) {}

int ServiceStrategyBase::taskWindowKind() const { return -1; }
bool ServiceStrategyBase::detectStgyRunning() { return false; }
QStringList ServiceStrategyBase::unrestoredTasks() { return {}; }
QStringList ServiceStrategyBase::unsavedTasks(QStringList *) { return {}; }

QList<ServiceStrategyBase *> &ServiceStrategyBase::services()
{
    // Built on the first call, so it exists before any service is added.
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
    return tasksByKind(services(), udID, [](ServiceStrategyBase *s) { return s->unrestoredTasks(); });
}

QMap<int, QStringList> ServiceStrategyBase::unsavedTasksOf(int udID, QStringList *whys)
{
    // whys is passed on unchecked and may be null, so an override must test it. Overrides may also
    // write files, as ServiceTwapPov does.
    return tasksByKind(services(), udID, [whys](ServiceStrategyBase *s) { return s->unsavedTasks(whys); });
}

} // namespace LOZ_SC_Space
