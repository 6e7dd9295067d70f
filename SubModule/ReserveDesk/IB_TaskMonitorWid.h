#pragma once
// The lower half of the iceberg panel: the main task table above five tabs
// (sub tasks, the strategy's orders and trades, positions, messages).

#include <QWidget>

class QSplitter;
class QTabWidget;

namespace LOZ_SC_Space {

class IB_TableMainTaskWid;
class IB_TableSubTaskWid;
class OperationLogWid;
class ServiceIceberg;
class UserData;

class IB_TaskMonitorWid : public QWidget
{
    Q_OBJECT
public:
    IB_TaskMonitorWid(int accountId, ServiceIceberg *service, QWidget *parent);

    IB_TableMainTaskWid *mainTaskTable() const { return m_mainTable; }
    IB_TableSubTaskWid *subTaskTable() const { return m_subTable; }
    OperationLogWid *logPanel() const { return m_log; }
    QTabWidget *tabs() const { return m_tabs; }

private:
    void initMonitorWidgets();

    int m_accountId = -1;
    UserData *m_pUserData = nullptr;
    ServiceIceberg *m_service = nullptr;
    IB_TableMainTaskWid *m_mainTable = nullptr;
    IB_TableSubTaskWid *m_subTable = nullptr;
    OperationLogWid *m_log = nullptr;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_top = nullptr;
    QWidget *m_pages[5] = {};
};

} // namespace LOZ_SC_Space
