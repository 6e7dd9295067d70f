#pragma once
// The buy/sell panel of a spot-stock account: buy, sell, batch orders,
// reverse repo, rights issues, bond conversion and put-back, and the Hong
// Kong connect buy and sells in whole lots and odd shares.
#include "BuySellWid.h"

#include "common/Util.h"

#include <QSet>

namespace MIRUSTOCKAPI {
struct CMIRUMkplInputOrderField;
}

namespace LOZ_SC_Space {

// What one press of the order button sends, read once before the first
// request so that nothing the user does meanwhile changes the pieces.
struct StockOrderInput
{
    QString securityID;
    QString securityKey;
    char exchange = 0;
    QString investorID;
    QString shareholderID;
    char direction = 0;
    int selection = 0;
    double price = 0;
    int total = 0;
    int single = 0;
    char lotType = 0;
};

class BuySellWidKplStock : public BuySellWid
{
    Q_OBJECT
public:
    BuySellWidKplStock(int userDataID, int subwinType, QWidget *parent);
    ~BuySellWidKplStock() override;

    // The operations, as the trees name them.
    QString opBuy, opSell, opBatch, opRepo, opRation, opConversion, opPutback, opHKBuy, opHKLotSell, opHKOddSell;
    const int batchBuy = 0;
    const int batchSell = 1;

    // Makes an operation current from code: the SH/SZ tree or the HK tree.
    void selectOperation(bool shsz, const QString &name);
    // The smallest volume of one order for a price-type selection.
    int minimumVolume(int selection) const;

    // ---- the base's operations
    void vInitTreeWidget() override;
    void vInitComboBoxDirection() override;
    void vInitConnect() override;
    void vInitTableHeader() override;
    int vCalcValidVolume(int volume) override;
    void vSetSecurityKey(QString key) override;
    bool vIsBatchBusiness() override { return business == opBatch; }
    bool vIsShowMaxVolume() override { return true; }
    bool vIsBuyBusiness() override;
    bool vIsSellBusiness() override;
    bool vIsLimitPriceType() override;
    void vDirectionChanged(int index) override;
    void vOrderTypeChanged(int index) override;
    void vDebtIDChanged(QString) override {}
    void vInputPriceChanged(double price) override;
    void vBusinessChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous) override;
    bool vGetMarketData(BuySellMDField &out) override;
    void vUpdateTradingAccount() override;
    void vUpdatePosition() override;
    void vUpdateAutoCalculate() override;
    void vUpdateOrderTrade() override;
    void vUpdateCurrentPosition() override;
    void vUpdateAllSecurity(bool force) override;
    void vShowRefreshButton(QString tableID) override;
    void vTabSwitched(int) override {}
    void vAllClicked() override;
    void vResetClicked() override;
    void vOrderInsert() override;
    void vRefreshDataClicked() override {}
    void vBatchClicked() override {}
    void vTableClicked(QModelIndex index) override;
    void vTableDoubleClicked(QModelIndex index) override;
    void vReqInquiryMaxOrderVolume() override;
    void vHKTypeChanged() override;
    void vUpdateTableModel(QString tableID) override;

public slots:
    void slot_Navigate2Ration(QString seckey);
    void slot_Navigate2Repo();

private:
    bool isHKOperation(const QString &name) const;
    bool isTradingOperation(const QString &name) const;
    bool isRightsLike() const;
    void showAvailableFunds();
    void reqInquiryMaxVolumeBuy();
    void reqInquiryMaxVolumeSell();
    void reqInquiryMaxVolumeRepo();
    void reqInquiry(char direction, int selection, bool sell);
    // Checks the inputs in their order; false after the message.
    bool checkInputs(const StockOrderInput &in);
    bool fillInputOrderField(MIRUSTOCKAPI::CMIRUMkplInputOrderField &record, const StockOrderInput &in, int volume);
    QString confirmationText(const StockOrderInput &in) const;
    char businessDirection() const;
    void loadRecord(const QString &key, const MySecurityInfo &record);

    MySecurityInfo underlyingSecInfo;
};

} // namespace LOZ_SC_Space
