#pragma once
// The compound-condition service of a stock account: its order and trade
// tables ("THCompCondStockOrder", "THCompCondStockTrade") and the platform
// records of its orders and cancels.

#include "strategy/ServiceCompCond.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT ServiceCompCondKplStock : public ServiceCompCond
{
    Q_OBJECT
public:
    ServiceCompCondKplStock(int udID, QObject *parent);
    ~ServiceCompCondKplStock() override;

private:
    int vReqCompCondOrderInsert(MYCOMBOENGINEAPI::CompCondOrderField *order) override;
    std::string vUpdateCCOrder(QString ordersysID) override;
    bool vIsForeignOrder(QString ordersysID) override;
    MYCOMBOENGINEAPI::CompCondTradeField *vNewCCTrade(QString tradeKey, QString *orderSysID) override;
    int vReqCompCondOrderAction(const MYCOMBOENGINEAPI::CompCondOrderField *order) override;
};

} // namespace LOZ_SC_Space
