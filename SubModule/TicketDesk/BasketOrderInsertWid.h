#pragma once
// The basket order ticket: direction, basket, a price rule per side, how
// the order spreads over the basket and the monitoring window. It sends no
// order: the host reads the input when the order button signals. The
// account kinds supply the credit direction kinds and the platform codes.
#include "BasketOrderInsertWidForm.h"
#include "TicketControls.h"

#include "shell/ISubModuleWidBasketOrderInsert.h"

#include <QString>

class QButtonGroup;

namespace LOZ_SC_Space {

class UserData;

class BasketOrderInsertWid : public ISubModuleWidBasketOrderInsert
{
    Q_OBJECT
public:
    BasketOrderInsertWid(int udid, int subwinType, QWidget *parent);
    ~BasketOrderInsertWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void initContent() override;
    void reactivated() override;

    void setTipsText(QString text) override;
    std::unique_ptr<BasketOrderParamField> getBasketOrderParam() override;
    int getDirection() override;

    Ui_BasketOrderInsertWid &form() { return ui; }
    int currentBasketID() const { return currentBasket; }

protected:
    void customEvent(QEvent *event) override;

    virtual void vInitCreditTypeRows() = 0;
    virtual void vDirectionChanged(int id) = 0;
    virtual char vGetBuyDirectionCode() = 0;
    virtual char vGetSellDirectionCode() = 0;

    void emitParamChanged();

    UserData *userData = nullptr;
    int nApiType = 0;
    Ui_BasketOrderInsertWid ui;

protected slots:
    void slot_BasketSettingChanged(int BasketID);
    void slot_radiobtn_direction_idClicked(int id);
    void on_pushButton_basketOI_BasketSetting_clicked();
    void on_pushButton_basketOI_BuyFloat_PN_clicked();
    void on_pushButton_basketOI_SellFloat_PN_clicked();
    void on_pushButton_basketOI_BuyFloat_Unit_clicked();
    void on_pushButton_basketOI_SellFloat_Unit_clicked();
    void slot_comboBox_basketName_currentIndexChanged(int index);
    void slot_comboBox_basketOI_BasketDistributionMode_currentIndexChanged(int index);
    void on_pushButton_basketOI_bottom_reset_clicked();
    void on_pushButton_basketOI_bottom_Insert_clicked();

private:
    void loadBasketList();
    TicketControls::PriceFloat priceFloat(bool buy) const;

    int udid;
    int subwinType;
    const QString directionBuy = QStringLiteral("buy");
    const QString directionSell = QStringLiteral("sell");
    const QString directionNone;
    int currentBasket = -1;
    QButtonGroup *directionGroup = nullptr;
    bool initialised = false;
};

} // namespace LOZ_SC_Space
