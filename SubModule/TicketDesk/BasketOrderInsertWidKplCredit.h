#pragma once
// The basket ticket of a credit account: a direction kind per side
// (collateral or margin) in the "方向类型" rows.
#include "BasketOrderInsertWid.h"

namespace LOZ_SC_Space {

class BasketOrderInsertWidKplCredit : public BasketOrderInsertWid
{
    Q_OBJECT
public:
    BasketOrderInsertWidKplCredit(int udid, int subwinType, QWidget *parent);
    ~BasketOrderInsertWidKplCredit() override;

protected:
    void vInitCreditTypeRows() override;
    void vDirectionChanged(int id) override;
    char vGetBuyDirectionCode() override;
    char vGetSellDirectionCode() override;
};

} // namespace LOZ_SC_Space
