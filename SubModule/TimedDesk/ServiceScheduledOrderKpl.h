#pragma once
// The scheduled order service of spot-stock and of credit accounts: the
// platform order request of an engine order, the order reports and trades
// of the account written back, and the service's order and trade tables.

#include "ServiceScheduledOrder.h"

namespace LOZ_SC_Space {

class ServiceScheduledOrderKplStock : public ServiceScheduledOrder
{
    Q_OBJECT
public:
    ServiceScheduledOrderKplStock(int udID, QObject *parent);
    ~ServiceScheduledOrderKplStock() override;

protected:
    int vReqSchedOrdOrderInsert(MYCLOCKENGINEAPI::SchedOrdOrderField *order) override;
    std::string vUpdateSOOrder(QString ordersysID) override;
    MYCLOCKENGINEAPI::SchedOrdTradeField *vNewSOTrade(QString tradeKey, QString *orderSysID) override;
};

class ServiceScheduledOrderKplCredit : public ServiceScheduledOrder
{
    Q_OBJECT
public:
    ServiceScheduledOrderKplCredit(int udID, QObject *parent);
    ~ServiceScheduledOrderKplCredit() override;

protected:
    int vReqSchedOrdOrderInsert(MYCLOCKENGINEAPI::SchedOrdOrderField *order) override;
    std::string vUpdateSOOrder(QString ordersysID) override;
    MYCLOCKENGINEAPI::SchedOrdTradeField *vNewSOTrade(QString tradeKey, QString *orderSysID) override;
};

} // namespace LOZ_SC_Space
