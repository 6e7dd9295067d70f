#pragma once
// The trigger-order panel (sub-window "条件触发单"): a security, direction
// and volume from the embedded order ticket become a trigger task of the
// account's trigger-order service with the current condition and execution
// parameters, which are summed up under the ticket and edited in a dialog.
// The task monitor fills the "任务执行" tab.

#include "TrigOrdRecords.h"

#include "shell/ISubModuleWid.h"

#include "HubEngineApi.h"

#include <QString>

class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QVBoxLayout;

namespace LOZ_SC_Space {

class ISubModuleWidSingleOrderInsert;
class ServiceTriggerOrder;
class TrigOrd_MarketDataWid;
class TrigOrd_TaskMonitorWid;
class UserData;

class TriggerOrderWid : public ISubModuleWid
{
    Q_OBJECT
public:
    TriggerOrderWid(int accountId, QWidget *parent);
    ~TriggerOrderWid() override;

    void initContent() override;
    void reactivated() override {}
    bool needExtraWidth() override { return false; }
    bool needExtraHeight() override { return false; }
    bool judgeCanClose() override;
    bool detectStgyRunning() override;
    void setScaleFactor(int percent) override;
    void subwinStateChanged(Qt::WindowStates) override {}
    void subwinMoved() override {}
    void setAdditionalParam(int, double) override {}

    ServiceTriggerOrder *service() const { return m_service; }
    ISubModuleWidSingleOrderInsert *singleTicket() const { return m_single; }
    TrigOrd_MarketDataWid *marketData() const { return m_marketData; }
    TrigOrd_TaskMonitorWid *monitor() const { return m_monitor; }
    QTabWidget *tabs() const { return m_tabs; }
    QTextBrowser *paramText() const { return m_paramText; }
    bool isContentReady() const { return m_contentReady; }

public slots:
    void slot_AutoFillSecurityKey(QString seckey);
    void slot_btngroup_SingleOrBasket_idClicked(int id);
    void slot_SingleOrderInsertBOIChanged(int boi);
    void slot_SingleOrderInsertSecChanged(QString seckey);
    void slot_SingleOrderInsertBtnClicked();
    void on_pushButton_trigord_param_setting_clicked();
    void slot_TOParamOK(int taskID, LOZ_SC_Space::TrigOrdConditionParamField cond,
                        MYHUBENGINEAPI::MultiAlgoParamVariant split);
    void slot_TOParamTemplateSaved(LOZ_SC_Space::TrigOrdConditionParamField cond,
                                   MYHUBENGINEAPI::MultiAlgoParamVariant split);

private:
    friend struct TriggerOrderWidTestAccess;

    void buildForm();
    void deferredBuild();
    void refreshSummary();
    void applyScale(double factor);
    // The ticket's security as a key, empty without a ticket or a security.
    QString ticketSecurityKey() const;

    int m_accountId = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;
    const int m_singleId = 0;
    const int m_basketId = 1;
    bool m_contentReady = false;
    QButtonGroup *m_modes = nullptr;
    ISubModuleWidSingleOrderInsert *m_single = nullptr;
    TrigOrd_MarketDataWid *m_marketData = nullptr;
    TrigOrd_TaskMonitorWid *m_monitor = nullptr;
    ServiceTriggerOrder *m_service = nullptr;

    QWidget *m_switchColumn = nullptr;
    QPushButton *m_singleButton = nullptr;
    QPushButton *m_basketButton = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_singlePage = nullptr;
    QWidget *m_basketPage = nullptr;
    QLabel *m_singleBlank = nullptr;
    QWidget *m_inputRegion = nullptr;
    QTextBrowser *m_paramText = nullptr;
    QPushButton *m_systemSetting = nullptr;
    QTabWidget *m_tabs = nullptr;
    QVBoxLayout *m_marketDataLayout = nullptr;
    QLabel *m_marketDataBlank = nullptr;
    QWidget *m_executionTab = nullptr;
    QLabel *m_executionBlank = nullptr;
};

class TriggerOrderWidKplStock : public TriggerOrderWid
{
    Q_OBJECT
public:
    using TriggerOrderWid::TriggerOrderWid;
    ~TriggerOrderWidKplStock() override;
};

class TriggerOrderWidKplCredit : public TriggerOrderWid
{
    Q_OBJECT
public:
    using TriggerOrderWid::TriggerOrderWid;
    ~TriggerOrderWidKplCredit() override;
};

// The panel of the account's kind; null for an unknown account or a kind
// other than stock and credit.
ISubModuleWid *createTriggerOrderWid(int accountId, QWidget *parent);

} // namespace LOZ_SC_Space
