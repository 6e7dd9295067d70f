#pragma once
// The monitoring half of the scheduled order panel: the main task table
// above tabs with the sub-tasks, the scheduled orders and trades, the
// positions and the scheduled-order log. Holds no data of its own.

#include <QWidget>

class QTabWidget;

namespace LOZ_SC_Space {

class OperationLogWid;
class SchedOrd_TableMainTaskWid;
class SchedOrd_TableSubTaskWid;
class ServiceScheduledOrder;
class UserData;

class SchedOrd_TaskMonitorWid : public QWidget
{
    Q_OBJECT
public:
    SchedOrd_TaskMonitorWid(int udID, ServiceScheduledOrder *service, QWidget *parent);
    ~SchedOrd_TaskMonitorWid() override;

    SchedOrd_TableMainTaskWid *mainTaskTable() const { return m_pTableMainTask; }
    SchedOrd_TableSubTaskWid *subTaskTable() const { return m_pTableSubTask; }
    OperationLogWid *logWid() const { return m_pLog; }
    QTabWidget *tabs() const { return m_tabs; }

private:
    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    ServiceScheduledOrder *m_pService = nullptr;
    QTabWidget *m_tabs = nullptr;
    SchedOrd_TableMainTaskWid *m_pTableMainTask = nullptr;
    SchedOrd_TableSubTaskWid *m_pTableSubTask = nullptr;
    OperationLogWid *m_pLog = nullptr;
};

} // namespace LOZ_SC_Space
