#pragma once
// The primary market panel of a spot-stock account (twelve businesses, ten
// tables) and of a credit account (the six IPO businesses, seven tables).
#include "PurchaseRedeemWid.h"

namespace LOZ_SC_Space {

class PRIMARYDESK_EXPORT PurchaseRedeemWidKplStock : public PurchaseRedeemWid
{
public:
    PurchaseRedeemWidKplStock(int accountId, int windowType, QWidget *parent);
    ~PurchaseRedeemWidKplStock() override;

    QStringList vGetBusinessList() override;
    QStringList vGetTableHeaderList() override;
    void vUpdateTableView(QString tableId) override;
    int vReqOrderInsert(PurRedOrderItem &item) override;
};

class PRIMARYDESK_EXPORT PurchaseRedeemWidKplCredit : public PurchaseRedeemWid
{
public:
    PurchaseRedeemWidKplCredit(int accountId, int windowType, QWidget *parent);
    ~PurchaseRedeemWidKplCredit() override;

    QStringList vGetBusinessList() override;
    QStringList vGetTableHeaderList() override;
    void vUpdateTableView(QString tableId) override;
    int vReqOrderInsert(PurRedOrderItem &item) override;
};

} // namespace LOZ_SC_Space
