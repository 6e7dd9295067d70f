#pragma once
// The buy/sell panel of a margin account: collateral buying and selling,
// margin buying, short selling, batch orders, cash and security repayments,
// collateral transfers and their cancels, rights issues, bond conversion
// and put-back.
#include "BuySellWid.h"

#include <QSet>

namespace MIRUCREDITAPI {
struct CMIRUMkplInputOrderField;
}

namespace LOZ_SC_Space {

// What one press of the order button sends, read once before the first
// request so that nothing the user does meanwhile changes the pieces.
struct CreditOrderInput
{
    QString securityID;
    char exchange = 0;
    char direction = 0;
    int selection = 0;
    double price = 0;
    int total = 0;
    int single = 0;
    QString debtNo;
    char quotaType = '0';
};

class BuySellWidKplCredit : public BuySellWid
{
    Q_OBJECT
public:
    BuySellWidKplCredit(int userDataID, int subwinType, QWidget *parent);
    ~BuySellWidKplCredit() override;

    // The businesses, as the tree names them.
    QString opCollateralBuy, opCollateralSell, opMarginBuy, opShortSell, opBatch, opRepay, opCashRepay,
        opSellRepay, opReturn, opDirectReturn, opBuyReturn, opCollateralTransfer, opCancelTransfer, opRation,
        opConversion, opPutback, opExtension;
    // Batch kinds (item data of the direction list).
    const int batchBuy = 0;
    const int batchSell = 1;
    const int batchMarginBuy = 2;
    const int batchShortSell = 3;
    // Transfer directions of 担保品划转 (item data of the price-type list).
    const int transferIn = 0;
    const int transferOut = 1;

    int reqIdTransferFund = -1;
    int reqIdCreditTransfer = -1;
    int reqIdInquiryStockPosition = -1;
    int reqIdCancelCreditTransfer = -1;

    // ---- the base's operations
    void vInitTreeWidget() override;
    void vInitComboBoxDirection() override;
    void vInitConnect() override;
    void vInitTableHeader() override;
    int vCalcValidVolume(int volume) override;
    void vSetSecurityKey(QString key) override;
    bool vIsBatchBusiness() override { return business == opBatch; }
    bool vIsShowMaxVolume() override;
    bool vIsBuyBusiness() override;
    bool vIsSellBusiness() override;
    bool vIsLimitPriceType() override;
    void vDirectionChanged(int index) override;
    void vOrderTypeChanged(int index) override;
    void vDebtIDChanged(QString text) override;
    void vInputPriceChanged(double) override { vReqInquiryMaxOrderVolume(); }
    void vBusinessChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous) override;
    bool vGetMarketData(BuySellMDField &out) override;
    void vUpdateTradingAccount() override;
    void vUpdatePosition() override;
    void vUpdateAutoCalculate() override;
    void vUpdateOrderTrade() override;
    void vUpdateCurrentPosition() override;
    void vUpdateAllSecurity(bool force) override;
    void vShowRefreshButton(QString tableID) override;
    void vTabSwitched(int index) override;
    void vAllClicked() override;
    void vResetClicked() override;
    void vOrderInsert() override;
    void vRefreshDataClicked() override;
    void vBatchClicked() override;
    void vTableClicked(QModelIndex index) override;
    void vTableDoubleClicked(QModelIndex index) override;
    void vReqInquiryMaxOrderVolume() override;
    void vHKTypeChanged() override {}
    void vUpdateTableModel(QString tableID) override;

    void reqInquiryMaxBuyVolume();
    void reqInquiryMaxSellVolume();
    void updateNeedRepayMoney();
    void updateNeedReturnVolume();
    void updateTransferableVolume();
    void updateRemainCirculateAsset();
    void updateAvailableMoney();

public slots:
    void slot_Navigate2Ration(QString seckey);
    void slot_RspTransferFund(char dir, double amount, int errorID, QString errorMsg, int requestID);
    void slot_RspCreditTransfer(QString securitykey, int error_id, QString error_msg, QString ordersysid,
                                int requestID);
    void slot_RspCancelCreditTransfer(int error_id, QString error_msg, QString ordersysid, int requestID);
    void slot_RspQryCreditPositionQuotaFinished(int nRequestID);
    void slot_RspQryCreditDebtFinished(int nRequestID);
    void slot_RspFundTransferDetailFinished(int errorID, QString errorMsg, int requestID = -1);
    void slot_RspQryCreditTransferFinished(int nRequestID);
    void slot_updateCreditTransfer();
    void slot_RspInquiryStockPositionFinished(int nRequestID);
    void slot_updateInvestorRealTimeCreditInfo();
    void slot_radioButton_quotatype_toggled(bool toggled);

private:
    void clearForNewSecurity() override;
    bool isTradingBusiness(const QString &name) const;
    bool isRightsLike() const;
    bool isMarginBuyLike() const;
    bool isShortSellLike() const;
    bool debtDesignated() const;
    int selectedPriceType() const;
    int minimumVolume(int selection) const;
    char businessDirection() const;
    void reqInquiry(bool sell);
    void refuse(const QString &text, QWidget *focus);
    // The shareholder id of an exchange, or the message (logged and shown).
    bool shareholderOf(char exchange, QString &out);
    bool fillInputOrderField(MIRUCREDITAPI::CMIRUMkplInputOrderField &record, const CreditOrderInput &in, int volume);
    void sendCashRepayment();
    void sendCreditTransfer();
    void sendOrders();
    void repayFee();
    bool showExpiryTip();
    // The fee of the designated short-sell debt; false when none is due.
    bool feeOfDesignatedDebt(double &fee, QString &refusal) const;
    void selectSecurity(const QString &key, const MySecurityInfo &record);
    void fillPriceTypes();
    // Debts the account marked outdated (a repayment, a credit trade) are
    // asked again while the page shows them or a figure made from them.
    void requeryOutdatedDebts();

    MySecurityInfo underlyingSecInfo;
};

} // namespace LOZ_SC_Space
