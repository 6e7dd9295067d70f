#pragma once
// The single order ticket: security, direction, a price rule per direction,
// volume with a maximum-volume estimate, and the host's time and limit
// options. It sends no order: the host reads the input when the insert
// button signals. The account kinds supply the credit direction types, the
// platform direction codes and the estimate request.
#include "SingleOrderInsertWidForm.h"
#include "TicketControls.h"

#include "shell/ISubModuleWidSingleOrderInsert.h"

#include "account/MySecurityInfo.h"

#include "MiruLev1Api.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QTimer;

namespace LOZ_SC_Space {

class MyCompleterEdit;
class UserData;

class SingleOrderInsertWid : public ISubModuleWidSingleOrderInsert
{
    Q_OBJECT
public:
    SingleOrderInsertWid(int udid, int subwinType, QWidget *parent);
    ~SingleOrderInsertWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void initContent() override;
    void reactivated() override;

    void setStrategyTypeText(QString text) override;
    void setBuyPriceGearList(QList<int> codes) override;
    void setSellPriceGearList(QList<int> codes) override;
    void setShowPrice(bool show) override;
    void setShowProportional(bool show) override;
    void setShowMonitorTime(bool show) override;
    void setShowScheduledTime(bool show) override;
    void setShowUpperLowerLimit(bool show) override;
    void setDirection(int direction) override;
    void setMaxVolumeRatio(double ratio) override;
    void setTipsText(QString text) override;
    std::unique_ptr<SingleOrderParamField> getSingleOrderParam() override;
    int getDirection() override;
    void setSecurityKeyText(QString key) override;

    // For tests and hosts that look closer.
    Ui_SingleOrderInsertWid &form() { return ui; }
    MyCompleterEdit *securityEdit() const { return completer; }
    QString currentSecurityKey() const { return currentKey; }
    int pendingEstimateRequestID() const { return pendingRequestID; }
    double referencePrice() const { return refPrice; }

protected:
    void customEvent(QEvent *event) override;

    virtual void vInitCreditTypeRows() = 0;
    virtual void vDirectionChanged(int direction) = 0;
    virtual char vGetBuyDirectionCode() = 0;
    virtual char vGetSellDirectionCode() = 0;
    virtual void vReqInquiryMaxOrderVolume() = 0;

    // The request both kinds send: the checks and the record of the
    // estimate inquiry, with the direction code and, for a credit account,
    // the position quota type (0 leaves it empty).
    void sendMaxVolumeInquiry(char direction, char positionQuotaType);
    // The latest level-1 record of the current key into the snapshot; false
    // when the store has none.
    bool getLev1Snapshot();

    UserData *userData = nullptr;
    int nApiType = 0;
    Ui_SingleOrderInsertWid ui;

protected slots:
    void slot_radiobtn_direction_idClicked(int id);
    void slot_MyCompleterEdit_TextCompleted(QString securityKey);
    void slot_BuyPriceGearChanged(int index);
    void slot_SellPriceGearChanged(int index);
    void on_pushButton_singleOI_BuyFloat_PN_clicked();
    void on_pushButton_singleOI_SellFloat_PN_clicked();
    void on_pushButton_singleOI_BuyFloat_Unit_clicked();
    void on_pushButton_singleOI_SellFloat_Unit_clicked();
    void on_pushButton_singleOI_MaxVolume_All_clicked();
    void on_pushButton_singleOI_Proportioanl_12_clicked();
    void on_pushButton_singleOI_Proportioanl_13_clicked();
    void on_pushButton_singleOI_Proportioanl_14_clicked();
    void on_pushButton_singleOI_Proportioanl_15_clicked();
    void on_pushButton_singleOI_bottom_help_clicked();
    void on_pushButton_singleOI_bottom_reset_clicked();
    void on_pushButton_singleOI_bottom_Insert_clicked();
    void slot_timeout_reqinquirymaxordervolume();
    void slot_RspInquiryMaxOrderVolumeFinished(QString securitykey, int maxvolume, int error_id, QString error_msg,
                                               int requestID);
    void slot_RspInquiryMaxOrderVolumeFinished(QString securitykey, int maxvolume, int error_id, QString error_msg);
    void slot_RtnLev1MarketData(QString securityKey);
    void slot_UpdateTradingAccount();
    void slot_UpdateAllSecurity();
    void slot_PosQuotaTypeNormalChanged();

private:
    void initForm();
    void initUserDataConnections();
    void initSecurityCompleter();
    void initPriceGearComboBoxes();
    void updateCompleterModel();
    void setSecurity(const QString &key);
    // Back to no security: subscription released, name and prices emptied.
    void clearSecurity();
    void dropTypedOverSecurity();
    void updateLev1Quote(const QString &key);
    // The latest price into the custom price boxes the user leaves alone.
    void offerLatestPrice(double last);
    void applyVolumeProportion(double ratio);
    void releaseLev1();
    void resetTimes();
    // The gear handler of one side (true: buy).
    void priceGearChanged(bool buy);
    TicketControls::PriceFloat priceFloat(bool buy) const;
    // The current item's data of a gear box; -1 without a current item.
    static int currentGear(const QComboBox *box);
    int volumeUnit() const;
    int lowestVolume() const;

    int udid;
    const QString directionBuy = QStringLiteral("buy");
    const QString directionSell = QStringLiteral("sell");
    int configuredDirection = 1;
    double maxVolumeRatio = 0;
    QString strategyTypeText;
    QList<int> buyGears;
    QList<int> sellGears;
    bool showPrice = true;
    bool showProportional = true;
    bool showMonitorTime = true;
    bool showScheduledTime = true;
    bool showUpperLowerLimit = true;
    QString currentKey;
    MySecurityInfo currentSecurity;
    QString subscribedKey;
    MIRULEV1API::CMIRUMkplMarketDataField quoteSnapshot{};
    double refPrice = 0;
    int pendingRequestID = -1;
    bool applyRatio = true;
    QButtonGroup *directionGroup = nullptr;
    MyCompleterEdit *completer = nullptr;
    QTimer *estimateTimer = nullptr;
    bool accountChanged = false;
};

} // namespace LOZ_SC_Space
