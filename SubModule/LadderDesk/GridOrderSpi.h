#pragma once
// The grid engine's callback object of one account. Queries are answered on
// the caller's thread from the account store; notifications become signals
// and posted events for the account's grid service, from any thread.

#include "LadderDeskExport.h"

#include "LatticeEngineOrdApi.h"

#include <QEvent>
#include <QObject>
#include <QString>

#include <string>

namespace LOZ_SC_Space {

class UserData;

// Events the callback object posts to its grid service. The cancel record
// and the log line are handed over with the event: unless the receiver takes
// them, the event frees them. The order record stays the engine's.
class LADDERDESK_EXPORT MyEventGridOrdPushOrder : public QEvent
{
public:
    static constexpr int kType = 50013;
    explicit MyEventGridOrdPushOrder(MYLATTICEENGINEORDAPI::GridOrdOrderField *order)
        : QEvent(QEvent::Type(kType)), order(order)
    {
    }
    MYLATTICEENGINEORDAPI::GridOrdOrderField *order;
};

class LADDERDESK_EXPORT MyEventGridOrdPushCancel : public QEvent
{
public:
    static constexpr int kType = 50014;
    explicit MyEventGridOrdPushCancel(MYLATTICEENGINEORDAPI::GridOrdOrderActionField *cancel)
        : QEvent(QEvent::Type(kType)), cancel(cancel)
    {
    }
    ~MyEventGridOrdPushCancel() override;
    MYLATTICEENGINEORDAPI::GridOrdOrderActionField *take();

private:
    MYLATTICEENGINEORDAPI::GridOrdOrderActionField *cancel;
};

class LADDERDESK_EXPORT MyEventGridOrdLog : public QEvent
{
public:
    static constexpr int kType = 50015;
    explicit MyEventGridOrdLog(std::string *line) : QEvent(QEvent::Type(kType)), line(line) {}
    ~MyEventGridOrdLog() override;
    std::string *take();

private:
    std::string *line;
};

class LADDERDESK_EXPORT GridOrderSpi : public QObject, public MYLATTICEENGINEORDAPI::LatticeEngineOrdSpi
{
    Q_OBJECT
public:
    explicit GridOrderSpi(int accountId);
    ~GridOrderSpi() override;

    // The object that receives the posted events: the service that made this
    // callback object, set before the engine runs and never changed while it
    // does, so engine threads never read the account's service registry.
    void setReceiver(QObject *receiver) { m_receiver = receiver; }
    QObject *receiver() const { return m_receiver; }
    UserData *userData() const { return m_userData; }

    bool GridOrdGetMarketData(const std::string &securityKey, MYLATTICEENGINEORDAPI::MyGridOrdMarketData *out) override;
    bool GridOrdGetSecurityInfo(const std::string &securityKey, MYLATTICEENGINEORDAPI::MyGridOrdSecInfo *out) override;
    bool GridOrdGetPosition(const std::string &securityKey, MYLATTICEENGINEORDAPI::MyGridOrdPosition *out) override = 0;
    bool GridOrdGetAccountMoney(double *out) override = 0;
    std::string GridOrdGetFSOKey(int orderRef) override;
    void GridOrdReqSubscribeMD(const std::string &securityKey) override;
    void GridOrdRtnTaskAdded(int taskID) override;
    void GridOrdRtnTaskChanged(int taskID) override;
    void GridOrdRtnTaskDeleted() override;
    void RspText(const char *text) override;
    void RspLogInsert(const char *text) override;
    void RspMessageBox(const char *text) override;
    void RspPostMessage(int type, void *data) override;

signals:
    void signalRspMessageBox(QString str);
    void signalRtnTaskAdded(int taskID);
    void signalRtnTaskChanged(int taskID);
    void signalRtnTaskDeleted();
    void signalReqSubscribeMD(QString seckey);

protected:
    // The position of the exchange's default shareholder, from either kind's map.
    template <class PositionMap>
    bool positionFromMap(const std::string &securityKey, MYLATTICEENGINEORDAPI::MyGridOrdPosition *out);
    bool accountMoney(double *out);

    int m_accountId = -1;
    UserData *m_userData = nullptr;
    int m_apiType = 0;
    QObject *m_receiver = nullptr;
};

class LADDERDESK_EXPORT GridOrderSpiKplStock : public GridOrderSpi
{
    Q_OBJECT
public:
    explicit GridOrderSpiKplStock(int accountId);
    ~GridOrderSpiKplStock() override;
    bool GridOrdGetPosition(const std::string &securityKey, MYLATTICEENGINEORDAPI::MyGridOrdPosition *out) override;
    bool GridOrdGetAccountMoney(double *out) override;
};

class LADDERDESK_EXPORT GridOrderSpiKplCredit : public GridOrderSpi
{
    Q_OBJECT
public:
    explicit GridOrderSpiKplCredit(int accountId);
    ~GridOrderSpiKplCredit() override;
    bool GridOrdGetPosition(const std::string &securityKey, MYLATTICEENGINEORDAPI::MyGridOrdPosition *out) override;
    bool GridOrdGetAccountMoney(double *out) override;
};

} // namespace LOZ_SC_Space
