#pragma once
// The trigger-order service of a stock and of a credit account: the platform
// records of the engine's orders and cancels, and the account's returns and
// trades copied back into the engine's records.

#include "ServiceTriggerOrder.h"

namespace LOZ_SC_Space {

class ServiceTriggerOrderKplStock : public ServiceTriggerOrder
{
    Q_OBJECT
public:
    explicit ServiceTriggerOrderKplStock(int udID, QObject *parent = nullptr);
    ~ServiceTriggerOrderKplStock() override;

protected:
    int vReqTrigOrdOrderInsert(MYHUBENGINEAPI::MultiAlgoOrderField *order) override;
    int vReqTrigOrdOrderAction(MYHUBENGINEAPI::MultiAlgoCancelField *cancel) override;
    std::string vUpdateTOOrder(QString ordersysID) override;
    std::string vNewTOTrade(QString tradeKey) override;
};

class ServiceTriggerOrderKplCredit : public ServiceTriggerOrder
{
    Q_OBJECT
public:
    explicit ServiceTriggerOrderKplCredit(int udID, QObject *parent = nullptr);
    ~ServiceTriggerOrderKplCredit() override;

protected:
    int vReqTrigOrdOrderInsert(MYHUBENGINEAPI::MultiAlgoOrderField *order) override;
    int vReqTrigOrdOrderAction(MYHUBENGINEAPI::MultiAlgoCancelField *cancel) override;
    std::string vUpdateTOOrder(QString ordersysID) override;
    std::string vNewTOTrade(QString tradeKey) override;
};

} // namespace LOZ_SC_Space
