/*
 * Declares the common base of the panel and two variants for the account kinds, which differ in
 * the security list they create. The constructor makes the frame and initContent() queues the
 * rest; until isBuilt() is true, the accessors for the tickets, the list and the monitor can
 * return null. Child widgets belong to Qt's parent tree, while the service is registered with the
 * account and is not deleted by the panel.
 */
#pragma once
// The iceberg panel (sub-window "冰山委托"): a single security or a basket
// chosen in an embedded order ticket becomes an iceberg task of the
// account's iceberg service; the current parameters are shown under the
// ticket; the basket list and the task monitor fill the right side.

#include "shell/ISubModuleWid.h"

#include "VeilEngineApi.h"

#include <QString>

class QButtonGroup;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;

namespace LOZ_SC_Space {

class IB_SecurityListWid;
class IB_TaskMonitorWid;
class ISubModuleWidBasketOrderInsert;
class ISubModuleWidSingleOrderInsert;
class ServiceIceberg;
class UserData;

// Abstract because of createSecurityListWid(); createIcebergWid() picks the concrete class.
class IcebergWid : public ISubModuleWid
{
    Q_OBJECT
public:
    IcebergWid(int accountId, int subwinType, QWidget *parent);
    ~IcebergWid() override;

    void initContent() override;
    void reactivated() override {}
    bool needExtraWidth() override { return false; }
    bool needExtraHeight() override { return false; }
    // Shows a message box when it refuses, so it is more than a plain query.
    bool judgeCanClose() override;
    bool detectStgyRunning() override;
    void setScaleFactor(int percent) override;
    // Called from deferredBuild(), after construction is complete. It has to return a new list,
    // because the result is used without a null test.
    virtual IB_SecurityListWid *createSecurityListWid() = 0;

    ServiceIceberg *service() const { return m_service; }
    // Can stay null even after the build, when the ticket could not be created; the same holds for
    // basketTicket().
    ISubModuleWidSingleOrderInsert *singleTicket() const { return m_single; }
    ISubModuleWidBasketOrderInsert *basketTicket() const { return m_basket; }
    IB_SecurityListWid *securityList() const { return m_securityList; }
    IB_TaskMonitorWid *monitor() const { return m_monitor; }
    QTabWidget *tabs() const { return m_tabs; }
    QTextBrowser *paramText() const { return m_paramText; }
    bool isBuilt() const { return m_built; }
    int accountId() const { return m_accountId; }

public slots:
    void slot_RspMessageBox(QString str);
    void slot_BasketSettingChanged(int BasketID);
    void slot_btngroup_SingleOrBasket_idClicked(int id);
    void slot_SingleOrderInsertBtnClicked();
    void slot_BasketOrderInsertBtnClicked();
    void slot_BasketListChanged(int BasketID);
    void slot_BasketParamChanged(int BasketID);
    void slot_SecurityList_SelectionValueChanged();
    void on_pushButton_iceberg_systemsetting_clicked();
    void on_pushButton_iceberg_setting_clicked();
    // type and id are ignored; only param is used.
    void slot_IcebergParamOK(int type, int id, MYVEILENGINEAPI::IcebergParamField param);
    void slot_IcebergParamTemplateSaved(MYVEILENGINEAPI::IcebergParamField param);

private:
    friend struct IcebergWidTestAccess;
    void buildForm();
    void deferredBuild();
    void refreshParamText();
    void loadBaskets();
    void applyScale(double factor);

    int m_accountId = -1;
    // Not owned; null for an unknown account.
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;
    // The two mode ids serve both as button group ids and as the values the click slot tests.
    const int m_singleId = 0;
    const int m_basketId = 1;
    // Tells setScaleFactor() whether to rescale now or only to store the percentage for the end of
    // the build.
    bool m_fontsScaled = false;
    bool m_built = false;
    QButtonGroup *m_modes = nullptr;
    ISubModuleWidSingleOrderInsert *m_single = nullptr;
    ISubModuleWidBasketOrderInsert *m_basket = nullptr;
    IB_SecurityListWid *m_securityList = nullptr;
    IB_TaskMonitorWid *m_monitor = nullptr;
    // Not owned; null when the account is unknown or of an unsupported kind.
    ServiceIceberg *m_service = nullptr;
    // Keeps the title while the basket tab is out of the tab bar.
    QString m_basketTabTitle;

    QPushButton *m_singleButton = nullptr;
    QPushButton *m_basketButton = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_singlePage = nullptr;
    QWidget *m_basketPage = nullptr;
    QWidget *m_inputRegion = nullptr;
    QTextBrowser *m_paramText = nullptr;
    QTabWidget *m_tabs = nullptr;
    QWidget *m_basketTab = nullptr;
    QWidget *m_executionTab = nullptr;
};

class IcebergWidKplStock : public IcebergWid
{
    Q_OBJECT
public:
    IcebergWidKplStock(int accountId, int subwinType, QWidget *parent) : IcebergWid(accountId, subwinType, parent) {}
    ~IcebergWidKplStock() override;
    IB_SecurityListWid *createSecurityListWid() override;
};

class IcebergWidKplCredit : public IcebergWid
{
    Q_OBJECT
public:
    IcebergWidKplCredit(int accountId, int subwinType, QWidget *parent) : IcebergWid(accountId, subwinType, parent) {}
    ~IcebergWidKplCredit() override;
    IB_SecurityListWid *createSecurityListWid() override;
};

// The panel of the account's kind; null for an unknown account or a kind
// other than stock and credit.
ISubModuleWid *createIcebergWid(int accountId, int subwinType, QWidget *parent);

} // namespace LOZ_SC_Space
