#pragma once
// Base of the per-account strategy services that the strategy desks keep
// behind their panels (grid, scheduled orders, triggers, iceberg). A desk
// creates its service once per account and registers it with
// UserData::SetServiceStgy; the account store deletes it with itself
// unless it was deleted before.

#include "common/LancoreExport.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace LOZ_SC_Space {

class MyStandardTableModel;
class TableHeader;
class UserData;

class LANCORE_EXPORT ServiceStrategyBase : public QObject
{
    Q_OBJECT
public:
    ServiceStrategyBase(int udID, QObject *parent);
    ~ServiceStrategyBase() override;

    // The window kind (Subwin_Type) of the desk whose tasks the service
    // keeps; -1 for none.
    virtual int taskWindowKind() const;
    // True while tasks of the service run or are monitored.
    virtual bool detectStgyRunning();
    // Tasks that wait or are paused and will not come back when the program
    // or the account ends (they live only in memory): a short text each.
    virtual QStringList unrestoredTasks();
    // Tasks that wait or are paused and that their file does not hold
    // because it could not be written just now, although the program's end
    // writes it once more: they come back only if that write succeeds. The
    // file is written first, so only a failed write leaves any; whys gets
    // a line for each failure.
    virtual QStringList unsavedTasks(QStringList *whys);

    // Over every service of an account, whether or not a panel of its desk
    // is open: the window kinds with running tasks, and by window kind the
    // tasks that will not come back and those not saved yet. These hold up
    // or ask before the program's end and the account's log-out.
    static QSet<int> runningTaskKinds(int udID);
    static QMap<int, QStringList> unrestoredTasksOf(int udID);
    static QMap<int, QStringList> unsavedTasksOf(int udID, QStringList *whys);

    MyStandardTableModel *getModelOrder() const { return m_pModelOrder; }
    MyStandardTableModel *getModelTrade() const { return m_pModelTrade; }

    // Set by the subclass; the models are its Qt children.
    MyStandardTableModel *m_pModelOrder = nullptr;
    MyStandardTableModel *m_pModelTrade = nullptr;
    // Created by the subclass; not deleted by the base.
    TableHeader *m_pHeaderOrder = nullptr;
    TableHeader *m_pHeaderTrade = nullptr;
    int m_udID = -1;
    // Looked up once at construction; null for an unknown account.
    UserData *m_pUserData = nullptr;

protected:
    void customEvent(QEvent *event) override;

private:
    // The services alive, GUI thread only.
    static QList<ServiceStrategyBase *> &services();
};

} // namespace LOZ_SC_Space
