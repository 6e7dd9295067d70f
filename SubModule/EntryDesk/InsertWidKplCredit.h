/*
 * Declares the credit variant of the panel, which fills in the virtual steps of InsertWid and adds
 * the state needed to pair volume inquiries with their answers. The slots react to the direction
 * combo, the timer and signals from the user data object.
 */
#pragma once
// The order entry panel of a margin (credit) account: collateral trading
// and margin trading with the maximum-volume inquiry.
#include "InsertWid.h"

class QTimer;

namespace LOZ_SC_Space {

class InsertWidKplCredit : public InsertWid
{
    Q_OBJECT
public:
    InsertWidKplCredit(int udID, int subwinType, QWidget *parent);
    ~InsertWidKplCredit() override;

    void vInitAccountTypeWidgets() override;
    void vInitInfoModels() override;
    bool vGetLev1MarketData(InsertMDInfo &out) override;
    QString vFormatMDVolume(qint64 volume) override;
    QString vFormatOrderVolume(int volume) override;
    void vResetInfoModels() override;
    void vUpdatePositionInfo() override;
    // Intentionally empty, like vUpdateRepoMaxVolume and vSwitchHKConnectChannel: calls made
    // through the base class have no effect here.
    void vUpdateTradeSummaryInfo() override {}
    void vUpdateMarketInfo() override;
    void vUpdatePriceLimitInfo() override;
    void vUpdatePositionProfit() override;
    bool vGetSecurityInfo(QString key, MySecurityInfo &out) override;
    void vInitPriceTypeCombo() override;
    int vReqOrderInsert(QString &errorText, int priceType, double price, int volume, bool isBuy) override;
    void vSetDirectionTexts() override;
    void vUpdateMaxSellVolume() override;
    void vUpdateCreditMaxVolume() override;
    void vUpdateRepoMaxVolume() override {}
    int vGetSplitClass(bool marketPrice) override;
    bool vCheckOrderInput(QString &errorText, int priceType, double price, int volume, bool isBuy) override;
    void vSwitchHKConnectChannel() override {}

    // Gives read access to the ID that the response slot matches against; -1 means no inquiry is
    // being waited for.
    int buyInquiryRequestID() const { return maxBuyInquiryRequestID; }
    int sellInquiryRequestID() const { return maxSellInquiryRequestID; }
    QTimer *inquiryTimer() const { return maxVolumeInquiryTimer; }

public slots:
    void slot_timeout_reqinquirymaxordervolume();
    void slot_creditdirection_currentIndexChanged(int id);
    void slot_RspInquiryMaxOrderVolumeFinished(QString securitykey, int maxvolume, int error_id, QString error_msg,
                                               int nRequestID);
    void slot_RspInquiryMaxOrderVolumeFinished(QString securitykey, int maxvolume, int error_id, QString error_msg);
    void slot_PosQuotaTypeNormalChanged();
    void slot_updateInvestorRealTimeCreditInfo();

private:
    bool isMarginMode() const;

    // Null until vInitAccountTypeWidgets creates it, so callers of inquiryTimer may get null
    // before that.
    QTimer *maxVolumeInquiryTimer = nullptr;
    // Kept apart from the sell ID because both inquiries can be under way together and are
    // answered separately.
    int maxBuyInquiryRequestID = -1;
    int maxSellInquiryRequestID = -1;
};

} // namespace LOZ_SC_Space
