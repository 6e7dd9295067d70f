/*
 * Holds the order panel's widgets as bare pointers, null at first, so code that reaches through
 * the form has to run after setupUi. One tree serves several account types: the credit and option
 * panels show, hide and relabel parts of it rather than build their own. Some combo boxes are read
 * back by index or item data when an order is put together, which makes the order of their items
 * part of the contract with those panels.
 */
#pragma once
// The order entry panel's form: the fixed widget tree, built once by
// setupUi and labelled by retranslateUi. Widgets keep their object names,
// which the panel and its variants address.
#include "table/PriceBox.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace LOZ_SC_Space {

// There is no destructor, so dropping the form frees no widget, and a copy of it points at the
// same widgets as the original.
struct Ui_InsertWid
{
    QWidget *widget_insertwid_outline = nullptr;
    // Security and quote line.
    QWidget *widget_insertwid_marketinfo = nullptr;
    QWidget *widget_insertwid_markeinfo_left = nullptr;
    QWidget *widget_insertwid_commodity_ordertype = nullptr;
    QPushButton *pushButton_insertwid_select_commodity = nullptr;
    QWidget *widget_insertwid_selectSecurity = nullptr;
    QHBoxLayout *horizontalLayout_insertwid_selectSecurity = nullptr;
    QLineEdit *lineEdit_selectSecurity_blank = nullptr;
    QLabel *label_insertwid_securityname_sc = nullptr;
    QLabel *label_insertwid_securitystatus = nullptr;
    QPushButton *pushButton_insertwid_help = nullptr;
    QWidget *widget_insertwid_price_change = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_insertwid_md_lastprice = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_insertwid_md_changerate = nullptr;
    QLabel *label_8 = nullptr;
    QLabel *label_insertwid_md_upperlimit = nullptr;
    QLabel *label_6 = nullptr;
    QLabel *label_insertwid_md_lowerlimit = nullptr;
    QWidget *widget_insertwid_topright_blank = nullptr;
    QLabel *label = nullptr;
    // Option line.
    QWidget *widget_insertwid_commodity_offsetflag_blank = nullptr;
    QWidget *widget_insertwid_commodity_offsetflag = nullptr;
    QComboBox *comboBox_insertwid_select_month = nullptr;
    QLabel *label_insertwid_securityname_o = nullptr;
    QWidget *widget = nullptr;
    QPushButton *pushButton_insertwid_prev_price = nullptr;
    QPushButton *pushButton_insertwid_next_price = nullptr;
    // The option panel reads this by index: 0 picks the offset flag from the position held, 1
    // forces '0' and 2 forces '1'. Inserting or reordering items changes the flag that is sent
    // with orders.
    QComboBox *comboBox_insertwid_offsetflag = nullptr;
    QWidget *widget_insertwid_mid_blank = nullptr;
    QLabel *label_4 = nullptr;
    // Body.
    QWidget *widget_insertwid_insert = nullptr;
    QWidget *widget_insertwid_bottom_left = nullptr;
    QWidget *widget_insertwid_positionsummary = nullptr;
    QWidget *widget_insertwid_positionsummary1 = nullptr;
    // The credit panel sets stretch factors on this layout by position, items 0 to 4, so adding or
    // moving an item here shifts which widget gets which share of the width.
    QHBoxLayout *horizontalLayout_insertwid_positionsummary1 = nullptr;
    QLabel *label_insertwid_CC = nullptr;
    // Credit shows the current holding here. For options it is a net figure, long minus uncovered
    // short, and can therefore be negative.
    QLabel *label_insertwid_CC_value = nullptr;
    QLabel *label_insertwid_BDC = nullptr;
    // The meaning depends on the account type: the credit panel relabels the pair and shows the
    // available volume, while the option panel shows the covered short position as a negative
    // number.
    QLabel *label_insertwid_BDC_value = nullptr;
    QLabel *label_insertwid_BDKY = nullptr;
    // Number of contracts the available underlying shares can still cover. It is filled by the
    // option panel; the credit panel hides this label and its caption.
    QLabel *label_insertwid_BDKY_value = nullptr;
    QWidget *widget_insertwid_expandbtns = nullptr;
    QPushButton *pushButton_insertwid_submenu_right = nullptr;
    QPushButton *pushButton_insertwid_submenu_left = nullptr;
    // Hidden by the credit panel, which shrinks the summary to a fixed height of 22 to match.
    QWidget *widget_insertwid_positionsummary2 = nullptr;
    QLabel *label_insertwid_JMR = nullptr;
    // Volume bought according to the option trade summary; label_insertwid_JMC_value holds the
    // volume sold.
    QLabel *label_insertwid_JMR_value = nullptr;
    QLabel *label_insertwid_JMC = nullptr;
    QLabel *label_insertwid_JMC_value = nullptr;
    QLabel *label_insertwid_KYMR = nullptr;
    // Shows what a buy order could close, so the option panel takes it from the short position.
    // label_insertwid_KYMC_value is the mirror case and comes from the long one.
    QLabel *label_insertwid_KYMR_value = nullptr;
    QLabel *label_insertwid_KYMC = nullptr;
    QLabel *label_insertwid_KYMC_value = nullptr;
    QWidget *widget_insertwid_market = nullptr;
    QTableView *tableView_insertwid_market = nullptr;
    QWidget *widget_insertwid_orderpricetype = nullptr;
    QWidget *widget_insertwid_accounttype = nullptr;
    QLabel *label_insertwid_accounttype = nullptr;
    QWidget *widget_insertwid_HK_SHSZ = nullptr;
    QLabel *label_insertwid_HK_SHSZ = nullptr;
    QPushButton *pushButton_insertwid_HK_SHSZ = nullptr;
    // Index 0 means collateral trading and index 1 margin trading. The credit panel derives its
    // mode from this index alone and stores no copy of it; the option panel hides the box.
    QComboBox *comboBox_insertwid_creditdirection = nullptr;
    // The item data carries the price type code. The items on offer vary with the exchange, so the
    // index does not identify a price type.
    QComboBox *comboBox_insertwid_orderpricetype = nullptr;
    QPushButton *pushButton_insertwid_cancelAll = nullptr;
    QPushButton *pushButton_insertwid_cancelLast = nullptr;
    QWidget *widget_insertwid_buysell = nullptr;
    QPushButton *pushButton_insertwid_buy_limitprice = nullptr;
    QWidget *widget_insertwid_price_unit = nullptr;
    // Besides a value, the box reports through entryTaken whether it accepted what was typed. The
    // credit panel checks that before it asks for a maximum volume at a limit price.
    PriceBox *doubleSpinBox_insertwid_price = nullptr;
    QLabel *label_insertwid_priceunit = nullptr;
    QPushButton *pushButton_insertwid_sell_limitprice = nullptr;
    // Volume area of the option panel. It is the alternative to
    // widget_insertwid_volume_stockcredit: the option and credit panels each show one of the two
    // and hide the other.
    QWidget *widget_insertwid_volume_soption = nullptr;
    QLabel *label_insertwid_volumeoriginal = nullptr;
    PriceBox *spinBox_insertwid_soptionvolumeoriginal = nullptr;
    QLabel *label_insertwid_volumeoriginal_blank = nullptr;
    // When checked, option orders carry hedge flag '4' instead of '1', and the automatic offset
    // choice follows the order's direction without looking at the position.
    QCheckBox *checkBox_insertwid_covered = nullptr;
    QPushButton *pushButton_insertwid_addvolume_1 = nullptr;
    QPushButton *pushButton_insertwid_addvolume_5 = nullptr;
    QPushButton *pushButton_insertwid_addvolume_10 = nullptr;
    QPushButton *pushButton_insertwid_addvolume_20 = nullptr;
    QPushButton *pushButton_insertwid_addvolume_50 = nullptr;
    QPushButton *pushButton_insertwid_addvolume_0 = nullptr;
    QWidget *widget_insertwid_volume_stockcredit = nullptr;
    QWidget *widget_insertwid_maxbuy = nullptr;
    QLabel *label_insertwid_maxbuy_title = nullptr;
    QToolButton *toolButton_insertwid_maxbuy_title = nullptr;
    // In the credit panel this holds a number, a dash or an error word, with the reason for a
    // missing figure in the tooltip. It is display text, so don't parse it back as a volume.
    QLabel *label_insertwid_maxbuy = nullptr;
    QWidget *widget_insertwid_volume_unit = nullptr;
    PriceBox *spinBox_insertwid_volumeoriginal = nullptr;
    QLabel *label_insertwid_volumeunit = nullptr;
    QWidget *widget_insertwid_maxsell = nullptr;
    QLabel *label_insertwid_maxsell = nullptr;
    QToolButton *toolButton_insertwid_maxsell_title = nullptr;
    QLabel *label_insertwid_maxsell_title = nullptr;
    QWidget *widget_insertwid_amount = nullptr;
    QWidget *widget_insertwid_amount_left = nullptr;
    QLabel *label_insertwid_amounttitle = nullptr;
    QWidget *widget_insertwid_amount_middle = nullptr;
    PriceBox *doubleSpinBox_insertwid_amount = nullptr;
    QLabel *label_insertwid_amountunit = nullptr;
    QWidget *widget_insertwid_amount_right = nullptr;
    QPushButton *pushButton_insertwid_setting = nullptr;
    QWidget *widget_insertwid_blank = nullptr;
    QWidget *widget_insertwid_pulldown = nullptr;
    // Shown for option accounts and hidden for credit accounts.
    QWidget *widget_insertwid_pulldown_menu = nullptr;
    QPushButton *pushButton_insertwid_tradetracking = nullptr;
    QPushButton *pushButton_insertwid_autoseparate = nullptr;
    QPushButton *pushButton_insertwid_marketstatus = nullptr;
    QPushButton *pushButton_insertwid_submenu_down = nullptr;
    QPushButton *pushButton_insertwid_submenu_up = nullptr;
    QWidget *widget_insertwid_CJZZ = nullptr;
    QWidget *widget_insertwid_CJZZ_detail = nullptr;
    QRadioButton *radioButton = nullptr;
    QRadioButton *radioButton_2 = nullptr;
    QRadioButton *radioButton_3 = nullptr;
    QLabel *label_22 = nullptr;
    QWidget *widget_insertwid_ZDCD = nullptr;
    QWidget *widget_insertwid_ZDCD_ON = nullptr;
    QWidget *widget_insertwid_ZDCD_ordertype = nullptr;
    QRadioButton *radioButton_insertwid_ZDCD_limitprice = nullptr;
    QRadioButton *radioButton_insertwid_ZDCD_marketprice = nullptr;
    QLabel *label_insertwid_ZDCD_ONOFF = nullptr;
    QPushButton *pushButton_insertwid_ZDCD_Abort = nullptr;
    QPushButton *pushButton_insertwid_separate_defaultsetting = nullptr;
    QWidget *widget_insertwid_ZDCD_max = nullptr;
    QLabel *label_insertwid_ZDCD_title1 = nullptr;
    PriceBox *spinBox_insertwid_seperate_volume = nullptr;
    QLabel *label_24 = nullptr;
    QLabel *label_25 = nullptr;
    QWidget *widget_insertwid_ZDCD_random = nullptr;
    QLabel *label_26 = nullptr;
    PriceBox *spinBox_insertwid_random_uppderlimit = nullptr;
    QLabel *label_27 = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *label_28 = nullptr;
    PriceBox *spinBox_insertwid_random_lowerlimit = nullptr;
    QLabel *label_29 = nullptr;
    QWidget *widget_insertwid_ZDCD_sleep = nullptr;
    QLabel *label_30 = nullptr;
    PriceBox *spinBox_insertwid_sleep_ordervolume = nullptr;
    QLabel *label_31 = nullptr;
    PriceBox *doubleSpinBox_insertwid_sleep_interval = nullptr;
    QLabel *label_32 = nullptr;
    // Side panel.
    QWidget *widget_insertwid_expand = nullptr;
    QTabWidget *tabWidget_insertwid_position = nullptr;
    QWidget *tab_insertwid_MDdetail = nullptr;
    QTableView *tableView_insertwid_MDdetail = nullptr;
    QWidget *tab_insertwid_positionSummary = nullptr;
    QTableView *tableView_insertwid_positionSummary = nullptr;

    // The members above are null until this has run, so hiding, connecting or relabelling them
    // must come later.
    void setupUi(QWidget *InsertWid);
    void retranslateUi(QWidget *InsertWid);
};

} // namespace LOZ_SC_Space
