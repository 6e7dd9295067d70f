#pragma once
// The single order ticket of a spot-stock account: no credit types, buy
// '0' and sell '1'.
#include "SingleOrderInsertWid.h"

namespace LOZ_SC_Space {

class SingleOrderInsertWidKplStock : public SingleOrderInsertWid
{
    Q_OBJECT
public:
    SingleOrderInsertWidKplStock(int udid, int subwinType, QWidget *parent);
    ~SingleOrderInsertWidKplStock() override;

protected:
    void vInitCreditTypeRows() override;
    void vDirectionChanged(int direction) override;
    char vGetBuyDirectionCode() override;
    char vGetSellDirectionCode() override;
    void vReqInquiryMaxOrderVolume() override;
};

} // namespace LOZ_SC_Space
