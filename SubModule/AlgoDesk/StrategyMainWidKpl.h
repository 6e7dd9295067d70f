#pragma once
// The spot-stock and credit variants of the algorithmic panel: they turn the
// engines' requests into the account kind's trader records and feed the
// account's returns back to the engine that placed the order.
#include "StrategyMainWid.h"

namespace LOZ_SC_Space {

struct StrategyKplOps;

class StrategyMainWidKplStock : public StrategyMainWid
{
    Q_OBJECT
public:
    StrategyMainWidKplStock(int udID, int subwinType, QWidget *parent);
    ~StrategyMainWidKplStock() override;

protected:
    bool vGetSecurityInfo(QString key, MySecurityInfo &info) override;
    int vReqOrderInsert(MYSTRATEGYBASEAPI::MyOrderInsertInfo *request) override;
    int vReqOrderAction(MYSTRATEGYBASEAPI::MyOrderActionInfo *request) override;
    bool vRspOrderInsert(std::string orderKey, int errorID, QString errorText) override;
    bool vRtnOrder(QString orderSysID, std::string &orderKey) override;
    bool vRtnTrade(QString tradeKey) override;
    bool vGetVolumeLimits(QString key, StgyVolumeLimits &limits) override;

private:
    friend struct StrategyKplOps;
};

class StrategyMainWidKplCredit : public StrategyMainWid
{
    Q_OBJECT
public:
    StrategyMainWidKplCredit(int udID, int subwinType, QWidget *parent);
    ~StrategyMainWidKplCredit() override;

protected:
    bool vGetSecurityInfo(QString key, MySecurityInfo &info) override;
    int vReqOrderInsert(MYSTRATEGYBASEAPI::MyOrderInsertInfo *request) override;
    int vReqOrderAction(MYSTRATEGYBASEAPI::MyOrderActionInfo *request) override;
    bool vRspOrderInsert(std::string orderKey, int errorID, QString errorText) override;
    bool vRtnOrder(QString orderSysID, std::string &orderKey) override;
    bool vRtnTrade(QString tradeKey) override;
    bool vGetVolumeLimits(QString key, StgyVolumeLimits &limits) override;

private:
    friend struct StrategyKplOps;
};

} // namespace LOZ_SC_Space
