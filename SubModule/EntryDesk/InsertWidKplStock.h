/*
 * Declares the cash account's variant of InsertWid, which adds no fields of its own: its overrides
 * work on state inherited from the base class.
 */
#pragma once
// The order entry panel of a spot-stock (cash) account.
#include "InsertWid.h"

namespace LOZ_SC_Space {

// vUpdateMaxBuyVolume is not overridden, so the base version applies.
class InsertWidKplStock : public InsertWid
{
    Q_OBJECT
public:
    InsertWidKplStock(int udID, int subwinType, QWidget *parent);
    ~InsertWidKplStock() override;

    void vInitAccountTypeWidgets() override;
    void vInitInfoModels() override;
    bool vGetLev1MarketData(InsertMDInfo &out) override;
    QString vFormatMDVolume(qint64 volume) override;
    QString vFormatOrderVolume(int volume) override;
    void vResetInfoModels() override;
    void vUpdatePositionInfo() override;
    void vUpdateTradeSummaryInfo() override {}
    void vUpdateMarketInfo() override;
    void vUpdatePriceLimitInfo() override;
    void vUpdatePositionProfit() override;
    bool vGetSecurityInfo(QString key, MySecurityInfo &out) override;
    void vInitPriceTypeCombo() override;
    // Returns 0 once the request is handed over, -999 if no shareholder account exists, or else
    // the failing API result; errorText is filled in both failure cases.
    int vReqOrderInsert(QString &errorText, int priceType, double price, int volume, bool isBuy) override;
    void vUpdateSecurityTypeTip() override;
    // Leaves repo instruments to vUpdateRepoMaxVolume, as both write the same label.
    void vUpdateMaxSellVolume() override;
    void vUpdateCreditMaxVolume() override {}
    void vUpdateRepoMaxVolume() override;
    int vGetSplitClass(bool marketPrice) override;
    bool vCheckOrderInput(QString &errorText, int priceType, double price, int volume, bool isBuy) override;
    void vSwitchHKConnectChannel() override;
};

} // namespace LOZ_SC_Space
