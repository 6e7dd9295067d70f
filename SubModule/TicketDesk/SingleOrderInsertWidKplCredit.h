#pragma once
// The single order ticket of a credit account: a direction type per side
// (collateral or margin), and the position quota type in the estimate.
#include "SingleOrderInsertWid.h"

namespace LOZ_SC_Space {

class SingleOrderInsertWidKplCredit : public SingleOrderInsertWid
{
    Q_OBJECT
public:
    SingleOrderInsertWidKplCredit(int udid, int subwinType, QWidget *parent);
    ~SingleOrderInsertWidKplCredit() override;

protected:
    void vInitCreditTypeRows() override;
    void vDirectionChanged(int direction) override;
    char vGetBuyDirectionCode() override;
    char vGetSellDirectionCode() override;
    void vReqInquiryMaxOrderVolume() override;
};

} // namespace LOZ_SC_Space
