#pragma once
// The grid panel of an account: the task table above the task monitor. The
// first panel of an account creates the account's grid service, which stays
// with the account store when the panel closes.

#include "LadderDeskExport.h"

#include "shell/ISubModuleWid.h"

#include <QPointer>

class QLabel;
class QSplitter;
class QVBoxLayout;

namespace LOZ_SC_Space {

class GridOrder_MonitorWid;
class GridOrder_TableTaskWid;
class ServiceGridOrder;
class UserData;

// The service number of the grid service in the account store.
constexpr int kGridServiceNumber = 6;

class LADDERDESK_EXPORT GridOrderWid : public ISubModuleWid
{
    Q_OBJECT
public:
    GridOrderWid(int accountId, int subwinType, QWidget *parent);
    ~GridOrderWid() override;

    // The account's grid service, created and registered when it is missing;
    // null for an account that is neither stock nor credit.
    static ServiceGridOrder *serviceOf(UserData *store, int accountId);

    void initContent() override;
    void reactivated() override {}
    bool needExtraWidth() override { return false; }
    bool needExtraHeight() override { return false; }
    bool judgeCanClose() override;
    bool detectStgyRunning() override;
    void setScaleFactor(int percent) override;

    ServiceGridOrder *service() const { return m_service; }
    GridOrder_TableTaskWid *taskTable() const { return m_taskTable; }
    GridOrder_MonitorWid *monitor() const { return m_monitor; }

public slots:
    void slotRspMessageBox(QString str);

private:
    void buildContent();
    void scaleFonts(double factor);

    int m_accountId = -1;
    UserData *m_userData = nullptr;
    int m_apiType = 0;
    ServiceGridOrder *m_service = nullptr;
    bool m_fontsScaled = false;
    GridOrder_TableTaskWid *m_taskTable = nullptr;
    GridOrder_MonitorWid *m_monitor = nullptr;
    QVBoxLayout *m_topLayout = nullptr;
    QVBoxLayout *m_bottomLayout = nullptr;
    QLabel *m_topBlank = nullptr;
    QLabel *m_bottomBlank = nullptr;
};

class LADDERDESK_EXPORT GridOrderWidKplStock : public GridOrderWid
{
    Q_OBJECT
public:
    GridOrderWidKplStock(int accountId, int subwinType, QWidget *parent);
    ~GridOrderWidKplStock() override;
};

class LADDERDESK_EXPORT GridOrderWidKplCredit : public GridOrderWid
{
    Q_OBJECT
public:
    GridOrderWidKplCredit(int accountId, int subwinType, QWidget *parent);
    ~GridOrderWidKplCredit() override;
};

} // namespace LOZ_SC_Space
