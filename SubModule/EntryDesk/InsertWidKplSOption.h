#pragma once
// The order entry panel of a stock-option account: option price types,
// the open/close decision with covered positions and the option tables.
#include "InsertWid.h"

namespace LOZ_SC_Space {

class InsertWidKplSOption : public InsertWid
{
    Q_OBJECT
public:
    InsertWidKplSOption(int udID, int subwinType, QWidget *parent);
    ~InsertWidKplSOption() override;

    void vInitAccountTypeWidgets() override;
    void vInitInfoModels() override;
    bool vGetLev1MarketData(InsertMDInfo &out) override;
    QString vFormatMDVolume(qint64 volume) override { return QString::number(volume); }
    QString vFormatOrderVolume(int volume) override { return QString::number(volume); }
    char vGetOffsetFlag(bool isBuy, int volume) override;
    void vResetInfoModels() override;
    void vUpdatePositionInfo() override;
    void vUpdateTradeSummaryInfo() override;
    void vUpdateMarketInfo() override;
    void vUpdatePriceLimitInfo() override {}
    void vUpdatePositionProfit() override;
    bool vGetSecurityInfo(QString key, MySecurityInfo &out) override;
    void vInitPriceTypeCombo() override;
    int vReqOrderInsert(QString &errorText, int priceType, double price, int volume, bool isBuy) override;
    void vUpdateMaxBuyVolume() override {}
    void vUpdateMaxSellVolume() override {}
    void vUpdateCreditMaxVolume() override {}
    void vUpdateRepoMaxVolume() override {}
    int vGetSplitClass(bool) override { return -1; }
    bool vCheckOrderInput(QString &errorText, int priceType, double price, int volume, bool isBuy) override;
    void vSwitchHKConnectChannel() override {}

    // The average cost text of long total l at cost lc against short total
    // s at cost sc, for a contract multiplier m.
    static QString averageCostText(double l, double lc, double s, double sc, int m);

private:
    void showProfitRow(int row, bool tradeProfit);
    // The contracts of the current call that the underlying's uncovered
    // shares can still cover (备兑可用); 0 for a put or an unknown contract.
    int coverableContracts() const;
};

} // namespace LOZ_SC_Space
