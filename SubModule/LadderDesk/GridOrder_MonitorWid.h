#pragma once
// The lower part of the grid panel: the grid orders, their trades, the
// account's positions and the grid log, one tab each.

#include "LadderDeskExport.h"

#include <QWidget>

class QTabWidget;

namespace LOZ_SC_Space {

class ISubModuleWid;
class OperationLogWid;
class ServiceGridOrder;
class UserData;

class LADDERDESK_EXPORT GridOrder_MonitorWid : public QWidget
{
    Q_OBJECT
public:
    GridOrder_MonitorWid(int accountId, ServiceGridOrder *service, QWidget *parent);
    ~GridOrder_MonitorWid() override;

    QTabWidget *tabs() const { return m_tabs; }
    ISubModuleWid *orderPanel() const { return m_order; }
    ISubModuleWid *tradePanel() const { return m_trade; }
    OperationLogWid *logPanel() const { return m_log; }

private:
    int m_accountId = -1;
    ServiceGridOrder *m_service = nullptr;
    UserData *m_userData = nullptr;
    QTabWidget *m_tabs = nullptr;
    ISubModuleWid *m_order = nullptr;
    ISubModuleWid *m_trade = nullptr;
    ISubModuleWid *m_position = nullptr;
    OperationLogWid *m_log = nullptr;
};

} // namespace LOZ_SC_Space
