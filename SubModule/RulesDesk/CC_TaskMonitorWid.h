#pragma once
// The "任务执行" page of the compound-condition panel: the main task table
// over tabs with the sub tasks, the tasks' orders and trades, the account's
// positions and the compound-condition log.
#include <QWidget>

class QTabWidget;

namespace LOZ_SC_Space {

class CC_TableMainTaskWid;
class CC_TableSubTaskWid;
class OperationLogWid;
class ServiceCompCond;
class UserData;

class CC_TaskMonitorWid : public QWidget
{
    Q_OBJECT
public:
    CC_TaskMonitorWid(int udID, ServiceCompCond *service, QWidget *parent = nullptr);

    CC_TableMainTaskWid *mainTable() const { return tableMainTask; }
    CC_TableSubTaskWid *subTable() const { return tableSubTask; }
    OperationLogWid *operationLog() const { return logWid; }
    QTabWidget *tabs() const { return tabTables; }

private:
    void buildForm();
    void initTables();

    int udID = 0;
    UserData *userData = nullptr;
    ServiceCompCond *service = nullptr;
    CC_TableMainTaskWid *tableMainTask = nullptr;
    CC_TableSubTaskWid *tableSubTask = nullptr;
    OperationLogWid *logWid = nullptr;
    QTabWidget *tabTables = nullptr;
};

} // namespace LOZ_SC_Space
