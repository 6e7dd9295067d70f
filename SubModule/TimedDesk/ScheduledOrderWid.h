/*
 * Declares a base panel that holds the account id, the service, the ticket and the monitor, and
 * two variants derived from it. The shell drives the panel through the overridden virtual
 * functions, while the private build and scale steps fill in the widgets. The pointers start as
 * null, so code that runs before those steps has to allow for that.
 */
#pragma once
// The scheduled order panel of one account: an order ticket that makes one
// scheduled task per click, and the task monitor. It makes sure the account
// has its scheduled order service; the service and its tasks outlive it.

#include "shell/ISubModuleWid.h"

class QLabel;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace LOZ_SC_Space {

class ISubModuleWidSingleOrderInsert;
class SchedOrd_TaskMonitorWid;
class ServiceScheduledOrder;
class UserData;

class ScheduledOrderWid : public ISubModuleWid
{
    Q_OBJECT
public:
    ScheduledOrderWid(int udID, int subwinType, QWidget *parent);
    ~ScheduledOrderWid() override;

    void initContent() override;
    void reactivated() override;
    bool needExtraWidth() override;
    bool needExtraHeight() override;
    bool judgeCanClose() override;
    bool detectStgyRunning() override;
    void setScaleFactor(int percent) override;
    void subwinStateChanged(Qt::WindowStates states) override;
    void subwinMoved() override;
    void setAdditionalParam(int param, double value) override;

    // These hand out the panel's own pointers, with no transfer of ownership. Each can be null as
    // long as the member behind it has not been set, so test the result before use.
    ServiceScheduledOrder *service() const { return m_pService; }
    SchedOrd_TaskMonitorWid *monitor() const { return m_pMonitor; }
    ISubModuleWidSingleOrderInsert *ticket() const { return m_pTicket; }
    QTabWidget *tabs() const { return m_tabs; }

public slots:
    void slot_SingleOrderInsertBtnClicked();

private:
    void buildForm();
    void deferredBuild();
    void embedTicket();
    void applyScale();

    int m_scalePercent = 100;
    // No account yet: -1 keeps the unset state apart from an id of 0.
    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;
    bool m_scaleApplied = false;
    ServiceScheduledOrder *m_pService = nullptr;
    SchedOrd_TaskMonitorWid *m_pMonitor = nullptr;
    ISubModuleWidSingleOrderInsert *m_pTicket = nullptr;

    QWidget *m_singleBasket = nullptr;
    QWidget *m_inputRegion = nullptr;
    QVBoxLayout *m_singleLayout = nullptr;
    QLabel *m_singleBlank = nullptr;
    QLabel *m_basketBlank = nullptr;
    QTabWidget *m_tabs = nullptr;
    QVBoxLayout *m_executionLayout = nullptr;
    QLabel *m_executionBlank = nullptr;
    QWidget *m_settingParam = nullptr;
    QWidget *m_settingSecurity = nullptr;
};

// Adds just a constructor and a destructor; all other behaviour comes from the base, so a change
// there reaches this panel and the credit one below.
class ScheduledOrderWidKplStock : public ScheduledOrderWid
{
    Q_OBJECT
public:
    ScheduledOrderWidKplStock(int udID, int subwinType, QWidget *parent);
    ~ScheduledOrderWidKplStock() override;
};

class ScheduledOrderWidKplCredit : public ScheduledOrderWid
{
    Q_OBJECT
public:
    ScheduledOrderWidKplCredit(int udID, int subwinType, QWidget *parent);
    ~ScheduledOrderWidKplCredit() override;
};

} // namespace LOZ_SC_Space
