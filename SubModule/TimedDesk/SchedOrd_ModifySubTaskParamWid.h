#pragma once
// The dialog that edits one scheduled sub-task that has not fired: side kind
// (credit accounts), price choice, custom price or float, quantity, set time
// and the two limit guards. It edits the opener's copy and sets its changed
// flag; it never calls the engine.

#include "account/MySecurityInfo.h"
#include "table/PriceBox.h"
#include "shell/ISubModuleDlg.h"

#include "ClockEngineApi.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace LOZ_SC_Space {

class UserData;

class SchedOrd_ModifySubTaskParamWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    SchedOrd_ModifySubTaskParamWid(int udID, QWidget *parent);
    ~SchedOrd_ModifySubTaskParamWid() override;

    void initContent() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The stored record, the copy to write and the changed flag, all the
    // opener's; fills the form from the stored record.
    Q_INVOKABLE void setSubTaskField(const MYCLOCKENGINEAPI::SchedOrdSubTaskField *stored,
                                     MYCLOCKENGINEAPI::SchedOrdSubTaskField *copy, bool *changed);

    void resetSubTaskParam();
    void loadSubTaskParam(const QString &securityKey);
    int side() const { return m_side; }

public slots:
    void slot_BuyPriceGearChanged(int index);
    void slot_SellPriceGearChanged(int index);
    void on_pushButton_SO_MST_BuyFloat_PN_clicked();
    void on_pushButton_SO_MST_SellFloat_PN_clicked();
    void on_pushButton_SO_MST_BuyFloat_Unit_clicked();
    void on_pushButton_SO_MST_SellFloat_Unit_clicked();
    void on_pushButton_SO_MST_bottom_help_clicked();
    void on_pushButton_SO_MST_bottom_reset_clicked();
    void on_pushButton_SO_MST_bottom_OK_clicked();
    void on_pushButton_SO_MST_bottom_Cancel_clicked();
    void slot_UpdateAllSecurity();

protected:
    void customEvent(QEvent *event) override;

    virtual void initDirectionTypeComboBox() = 0;
    virtual void showDirectionTypeWid(int side) = 0;
    virtual char getBuyDirection() = 0;
    virtual char getSellDirection() = 0;

    struct Form
    {
        QWidget *dirTop = nullptr;
        QLabel *securityName = nullptr;
        QWidget *creditBuyRow = nullptr, *creditSellRow = nullptr;
        QComboBox *creditBuyType = nullptr, *creditSellType = nullptr;
        QWidget *buyGearRow = nullptr, *sellGearRow = nullptr;
        QComboBox *buyGear = nullptr, *sellGear = nullptr;
        QWidget *buyCustomRow = nullptr, *sellCustomRow = nullptr;
        PriceBox *buyCustomPrice = nullptr, *sellCustomPrice = nullptr;
        QLabel *buyCustomUnit = nullptr, *sellCustomUnit = nullptr;
        QWidget *buyFloatRow = nullptr, *sellFloatRow = nullptr;
        QPushButton *buySign = nullptr, *sellSign = nullptr;
        PriceBox *buyTick = nullptr, *sellTick = nullptr;
        PriceBox *buyPercent = nullptr, *sellPercent = nullptr;
        QPushButton *buyUnit = nullptr, *sellUnit = nullptr;
        QWidget *maxVolumeRow = nullptr;
        QLabel *maxVolumeLabel = nullptr;
        QLineEdit *maxVolume = nullptr;
        QLabel *maxVolumeUnit = nullptr;
        PriceBox *volume = nullptr;
        QLabel *volumeUnit = nullptr;
        QTimeEdit *time = nullptr;
        QCheckBox *upperLimit = nullptr, *lowerLimit = nullptr;
        QPushButton *help = nullptr, *reset = nullptr, *ok = nullptr, *cancel = nullptr;
    } ui;

    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;
    const MYCLOCKENGINEAPI::SchedOrdSubTaskField *m_pStored = nullptr;
    MYCLOCKENGINEAPI::SchedOrdSubTaskField *m_pCopy = nullptr;
    bool *m_pChanged = nullptr;
    int m_side = 1;
    const char *const m_propPositive = "IsPositive";
    const char *const m_propFloatType = "PriceFloatType";
    const int m_codeCollateralBuy = 1, m_codeMarginBuy = 2, m_codeCollateralSell = 4, m_codeShortSell = 5;
    QString m_securityKey;
    MySecurityInfo m_secInfo;

private:
    void buildForm();
    void initPriceGearComboBox();
    void updateDirectionWid();
    void collectSubTaskParam();
    void switchPriceFloatSign(QPushButton *button);
    void switchPriceFloatType(QPushButton *button);
    void setFloatSign(QPushButton *button, bool positive);
    void setFloatType(QPushButton *button, int type);
    bool m_gearsBound = false;
};

class SchedOrd_ModifySubTaskParamWidKplStock : public SchedOrd_ModifySubTaskParamWid
{
    Q_OBJECT
public:
    SchedOrd_ModifySubTaskParamWidKplStock(int udID, QWidget *parent);
    ~SchedOrd_ModifySubTaskParamWidKplStock() override;

protected:
    void initDirectionTypeComboBox() override;
    void showDirectionTypeWid(int side) override;
    char getBuyDirection() override;
    char getSellDirection() override;
};

class SchedOrd_ModifySubTaskParamWidKplCredit : public SchedOrd_ModifySubTaskParamWid
{
    Q_OBJECT
public:
    SchedOrd_ModifySubTaskParamWidKplCredit(int udID, QWidget *parent);
    ~SchedOrd_ModifySubTaskParamWidKplCredit() override;

protected:
    void initDirectionTypeComboBox() override;
    void showDirectionTypeWid(int side) override;
    char getBuyDirection() override;
    char getSellDirection() override;
};

} // namespace LOZ_SC_Space
