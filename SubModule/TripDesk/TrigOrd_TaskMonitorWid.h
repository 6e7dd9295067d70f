#pragma once
// The monitoring region of the trigger-order panel: the task table above
// tabs with the account's positions, the trigger orders and trades and the
// trigger log. A click on a position asks the panel to take its security.

#include <QWidget>

class QTabWidget;

namespace LOZ_SC_Space {

class OperationLogWid;
class ServiceTriggerOrder;
class TrigOrd_TableTaskWid;

class TrigOrd_TaskMonitorWid : public QWidget
{
    Q_OBJECT
public:
    TrigOrd_TaskMonitorWid(int accountId, ServiceTriggerOrder *service, QWidget *parent);

    TrigOrd_TableTaskWid *taskTable() const { return m_taskTable; }
    OperationLogWid *logPanel() const { return m_log; }
    QTabWidget *tabs() const { return m_tabs; }

protected:
    void customEvent(QEvent *event) override;

private:
    void buildForm();
    void initSubWidgets();

    int m_accountId = -1;
    ServiceTriggerOrder *m_service = nullptr;
    TrigOrd_TableTaskWid *m_taskTable = nullptr;
    OperationLogWid *m_log = nullptr;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_top = nullptr;
    QWidget *m_pages[4] = {};
};

} // namespace LOZ_SC_Space
