#pragma once
// The single order ticket's form: rows from top to bottom, each a container
// with a horizontal layout. Object names are fixed: the style sheet and the
// slots bound by name address them.
#include "table/PriceBox.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace LOZ_SC_Space {

struct Ui_SingleOrderInsertWid
{
    QWidget *widget_singleOI_top = nullptr;
    QPushButton *pushButton_singleOI_dir_buy = nullptr;
    QPushButton *pushButton_singleOI_dir_sell = nullptr;

    QWidget *widget_singleOI_SecurityID = nullptr;
    QLabel *label_singleOI_SecurityID = nullptr;
    QWidget *widget_singleOI_SecurityIDName = nullptr;
    QHBoxLayout *layout_singleOI_SecurityIDName = nullptr;
    QLabel *label_singleOI_SecurityName = nullptr;

    QWidget *widget_singleOI_CreditBuyType = nullptr;
    QLabel *label_singleOI_CreditBuyType = nullptr;
    QComboBox *comboBox_singleOI_CreditBuyType = nullptr;
    QWidget *widget_singleOI_CreditSellType = nullptr;
    QLabel *label_singleOI_CreditSellType = nullptr;
    QComboBox *comboBox_singleOI_CreditSellType = nullptr;

    QWidget *widget_singleOI_Price_BuySell = nullptr;
    QWidget *widget_singleOI_BuyPriceGear = nullptr;
    QComboBox *comboBox_singleOI_BuyPriceGear = nullptr;
    QWidget *widget_singleOI_BuyCustomPrice = nullptr;
    PriceBox *doubleSpinBox_singleOI_BuyCustomPrice = nullptr;
    QLabel *label_singleOI_BuyCustomPrice_Unit = nullptr;
    QWidget *widget_singleOI_BuyFloat = nullptr;
    QPushButton *pushButton_singleOI_BuyFloat_PN = nullptr;
    PriceBox *spinBox_singleOI_BuyFloat_Tick = nullptr;
    PriceBox *doubleSpinBox_singleOI_BuyFloat_Percentage = nullptr;
    QPushButton *pushButton_singleOI_BuyFloat_Unit = nullptr;
    QWidget *widget_singleOI_SellPriceGear = nullptr;
    QComboBox *comboBox_singleOI_SellPriceGear = nullptr;
    QWidget *widget_singleOI_SellCustomPrice = nullptr;
    PriceBox *doubleSpinBox_singleOI_SellCustomPrice = nullptr;
    QLabel *label_singleOI_SellCustomPrice_Unit = nullptr;
    QWidget *widget_singleOI_SellFloat = nullptr;
    QPushButton *pushButton_singleOI_SellFloat_PN = nullptr;
    PriceBox *spinBox_singleOI_SellFloat_Tick = nullptr;
    PriceBox *doubleSpinBox_singleOI_SellFloat_Percentage = nullptr;
    QPushButton *pushButton_singleOI_SellFloat_Unit = nullptr;

    QWidget *widget_singleOI_MaxVolume = nullptr;
    QLabel *label_singleOI_MaxVolume = nullptr;
    QLineEdit *lineEdit_singleOI_MaxVolume = nullptr;
    QPushButton *pushButton_singleOI_MaxVolume_All = nullptr;
    QLabel *label_singleOI_MaxVolume_Unit = nullptr;

    QWidget *widget_singleOI_Proportional = nullptr;
    QLabel *label_singleOI_Proportional = nullptr;
    QPushButton *pushButton_singleOI_Proportioanl_12 = nullptr;
    QPushButton *pushButton_singleOI_Proportioanl_13 = nullptr;
    QPushButton *pushButton_singleOI_Proportioanl_14 = nullptr;
    QPushButton *pushButton_singleOI_Proportioanl_15 = nullptr;

    QWidget *widget_singleOI_VolumeOriginal = nullptr;
    QLabel *label_singleOI_VolumeOriginal = nullptr;
    PriceBox *spinBox_singleOI_VolumeOriginal = nullptr;
    QLabel *label_singleOI_VolumeOriginal_Unit = nullptr;

    QWidget *widget_singleOI_Confirm = nullptr;
    QComboBox *comboBox_singleOI_Confirm = nullptr;

    QWidget *widget_singleOI_MonitorTime = nullptr;
    QTimeEdit *timeEdit_singleOI_StartTime = nullptr;
    QLabel *label_singleOI_MonitorTime_To = nullptr;
    QTimeEdit *timeEdit_singleOI_EndTime = nullptr;
    QWidget *widget_singleOI_ScheduledTime = nullptr;
    QTimeEdit *timeEdit_singleOI_ScheduledTime = nullptr;
    QWidget *widget_singleOI_UpperLowerLimit = nullptr;
    QCheckBox *checkBox_singleOI_UpperLimit = nullptr;
    QCheckBox *checkBox_singleOI_LowerLimit = nullptr;

    QWidget *widget_singleOI_bottom = nullptr;
    QLabel *label_singleOI_tips = nullptr;
    QWidget *widget_singleOI_bottom_btns = nullptr;
    QPushButton *pushButton_singleOI_bottom_help = nullptr;
    QPushButton *pushButton_singleOI_bottom_reset = nullptr;
    QPushButton *pushButton_singleOI_bottom_Insert = nullptr;

    void setupUi(QWidget *form);
};

} // namespace LOZ_SC_Space
