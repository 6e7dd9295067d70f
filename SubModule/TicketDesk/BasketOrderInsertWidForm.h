/*
 * Holds the pointers to the basket ticket's controls in the order they stand on screen, and
 * declares the one method that creates them. Ticket classes reach the controls through these
 * members, and hide or show a part of the form through its row container.
 */
#pragma once
// The basket ticket's form: one column of rows, each a container with a
// horizontal layout, label on the left. Object names are fixed: the style
// sheet and the slots bound by name address them.
#include "table/PriceBox.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace LOZ_SC_Space {

// The pointers do not own anything: the widgets belong to the form's Qt parent tree and die with
// it. They are null until setupUi has run.
struct Ui_BasketOrderInsertWid
{
    QWidget *widget_basketOI_top = nullptr;
    QPushButton *pushButton_baskOI_dir_buy = nullptr;
    QPushButton *pushButton_baskOI_dir_sell = nullptr;
    QPushButton *pushButton_baskOI_dir_buysell = nullptr;

    QWidget *widget_basketOI_basketName = nullptr;
    QLabel *label_basketOI_basketName = nullptr;
    QComboBox *comboBox_basketOI_basketName = nullptr;
    QPushButton *pushButton_basketOI_BasketSetting = nullptr;

    // Both sides have a direction kind row in every ticket; a stock account hides the two, a
    // credit account shows them by direction.
    QWidget *widget_basketOI_CreditBuyType = nullptr;
    QComboBox *comboBox_basketOI_CreditBuyType = nullptr;
    QWidget *widget_basketOI_CreditSellType = nullptr;
    QComboBox *comboBox_basketOI_CreditSellType = nullptr;

    QWidget *widget_basketOI_Price_BuySell = nullptr;
    QWidget *widget_basketOI_BuyPriceGear = nullptr;
    QComboBox *comboBox_basketOI_BuyPriceGear = nullptr;
    QWidget *widget_basketOI_BuyFloat = nullptr;
    QPushButton *pushButton_basketOI_BuyFloat_PN = nullptr;
    // Two entries for the same float, one in ticks and one in percent; the unit button next to
    // them tells which one counts.
    PriceBox *spinBox_basketOI_BuyFloat_Tick = nullptr;
    PriceBox *doubleSpinBox_basketOI_BuyFloat_Percentage = nullptr;
    QPushButton *pushButton_basketOI_BuyFloat_Unit = nullptr;
    QWidget *widget_basketOI_SellPriceGear = nullptr;
    QComboBox *comboBox_basketOI_SellPriceGear = nullptr;
    QWidget *widget_basketOI_SellFloat = nullptr;
    QPushButton *pushButton_basketOI_SellFloat_PN = nullptr;
    PriceBox *spinBox_basketOI_SellFloat_Tick = nullptr;
    PriceBox *doubleSpinBox_basketOI_SellFloat_Percentage = nullptr;
    QPushButton *pushButton_basketOI_SellFloat_Unit = nullptr;

    QWidget *widget_basketOI_BasketDistributionMode = nullptr;
    QComboBox *comboBox_basketOI_BasketDistributionMode = nullptr;
    QWidget *widget_basketOI_Param = nullptr;
    QLabel *label_basketOI_Param = nullptr;
    PriceBox *spinBox_basketOI_Param = nullptr;
    QLabel *label_basketOI_ParamUnit = nullptr;

    QWidget *widget_basketOI_MonitorTime = nullptr;
    QTimeEdit *timeEdit_basketOI_StartTime = nullptr;
    QTimeEdit *timeEdit_basketOI_EndTime = nullptr;

    QLabel *label_basketOI_blank1 = nullptr;
    QWidget *widget_basketOI_bottom = nullptr;
    QLabel *label_basketOI_tips = nullptr;
    QWidget *widget_basketOI_bottom_btns = nullptr;
    QPushButton *pushButton_basketOI_bottom_reset = nullptr;
    QPushButton *pushButton_basketOI_bottom_Insert = nullptr;

    // The given widget becomes the parent of the rows and must not have a layout yet.
    void setupUi(QWidget *form);
};

} // namespace LOZ_SC_Space
