#pragma once
// The basket ticket of a spot-stock account: no direction kinds, buy '0'
// and sell '1'.
#include "BasketOrderInsertWid.h"

namespace LOZ_SC_Space {

class BasketOrderInsertWidKplStock : public BasketOrderInsertWid
{
    Q_OBJECT
public:
    BasketOrderInsertWidKplStock(int udid, int subwinType, QWidget *parent);
    ~BasketOrderInsertWidKplStock() override;

protected:
    void vInitCreditTypeRows() override;
    void vDirectionChanged(int id) override;
    char vGetBuyDirectionCode() override;
    char vGetSellDirectionCode() override;
};

} // namespace LOZ_SC_Space
