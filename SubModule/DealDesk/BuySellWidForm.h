/*
 * Declares a plain struct of widget pointers through which panel code reaches the controls that
 * setupUi creates. The pointers are grouped as they appear on screen: outline and pages, input
 * grid, quote tables and table area. Calling setupUi has to come before any use, as until then
 * they are all null.
 */
#pragma once
// The buy/sell panel's form: the fixed widget tree, built once by setupUi.
// Widgets keep their object names, which the panel and its variants address.
#include "table/PriceBox.h"

// Forward declarations are enough because the struct holds only pointers. A source file that calls
// into one of these widgets has to include its Qt header itself.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace LOZ_SC_Space {

class MyTableView;

// The struct owns nothing. The widgets belong to the panel through Qt's parent chain and are
// deleted with it, after which these pointers dangle; deleting one by hand also leaves its pointer
// stale.
struct Ui_BuySellWid
{
    QWidget *widget_bs_outline = nullptr;
    QTabWidget *tabWidget_bs_market = nullptr;
    QWidget *tab_bs_market_SHSZ = nullptr;
    QTreeWidget *treeWidget_bs_direction_SHSZ = nullptr;
    QWidget *tab_bs_market_HK = nullptr;
    QTreeWidget *treeWidget_bs_direction_HK = nullptr;
    QStackedWidget *stackedWidget_bs = nullptr;
    QWidget *page_bs_content = nullptr;
    QWidget *page_bs_additional = nullptr;
    // Receives the batch widget while the additional page is shown.
    QVBoxLayout *verticalLayout_bs_additional = nullptr;
    QLabel *label_bs_additional_blank = nullptr;
    QWidget *widget_bs_content = nullptr;
    QWidget *widget_bs_content_up = nullptr;

    // Input grid.
    QWidget *widget_bs_orderinsert = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label_bs_WTFX = nullptr;
    QComboBox *comboBox_bs_direction = nullptr;
    QLabel *label_bs_ZQDM = nullptr;
    QWidget *widget_bs_securityid_name = nullptr;
    QHBoxLayout *horizontalLayout_securityInfo = nullptr;
    QLabel *label_bs_securityname = nullptr;
    QLabel *label_bs_HKtype = nullptr;
    QWidget *widget_bs_HKtype = nullptr;
    QRadioButton *radioButton_bs_HKtype_SH = nullptr;
    QRadioButton *radioButton_bs_HKtype_SZ = nullptr;
    QLabel *label_bs_BJFS = nullptr;
    QComboBox *comboBox_bs_ordertype = nullptr;
    QLabel *label_bs_WTJG = nullptr;
    QWidget *widget_bs_price = nullptr;
    // Read through entryValue for the maximum-volume inquiry, which is not sent while the price is
    // practically zero.
    PriceBox *doubleSpinBox_bs_price = nullptr;
    QLineEdit *lineEdit_bs_rationprice = nullptr;
    QCheckBox *checkBox_bs_pricefollow = nullptr;
    QLabel *label_bs_priceunit = nullptr;
    QLabel *label_bs_TCLX = nullptr;
    QWidget *widget_bs_creditquotatype = nullptr;
    QRadioButton *radioButton_bs_quotatype_Normal = nullptr;
    QRadioButton *radioButton_bs_quotatype_Special = nullptr;
    QLabel *label_bs_KYZJ = nullptr;
    QLineEdit *lineEdit_bs_available = nullptr;
    QLabel *label_bs_SYLD = nullptr;
    QLineEdit *lineEdit_bs_remainCirculateAsset = nullptr;
    QLabel *label_bs_ZDKM = nullptr;
    QWidget *widget_bs_maxvolume = nullptr;
    // Shared by volumes and, for cash repayment, an amount of money; the current business decides
    // which.
    QLineEdit *lineEdit_bs_maxvolume = nullptr;
    QPushButton *pushButton_bs_all = nullptr;
    QLabel *label_bs_volumeunit1 = nullptr;
    QWidget *widget_bs_portion = nullptr;
    // The last digit is the denominator: this one is 1/2, the last of the four 1/5.
    QRadioButton *radioButton_bs_12 = nullptr;
    QRadioButton *radioButton_bs_13 = nullptr;
    QRadioButton *radioButton_bs_14 = nullptr;
    QRadioButton *radioButton_bs_15 = nullptr;
    QLabel *label_bs_WTSL = nullptr;
    PriceBox *spinBox_bs_volume = nullptr;
    QLabel *label_bs_volumeunit2 = nullptr;
    QLabel *label_bs_volume_ZHCN = nullptr;
    QLabel *label_bs_DBSL = nullptr;
    PriceBox *spinBox_bs_singlevolume = nullptr;
    QLabel *label_bs_volumeunit4 = nullptr;
    QLabel *label_bs_singlevolume_ZHCN = nullptr;
    QLabel *label_bs_HKJE = nullptr;
    PriceBox *doubleSpinBox_bs_moneyrepay = nullptr;
    QLabel *label_bs_volumeunit3 = nullptr;
    QLabel *label_bs_FZBH = nullptr;
    QWidget *widget_bs_debtID = nullptr;
    // Holds a debt number or "-"; it counts only while checkBox_bs_assigndebt is ticked.
    QLineEdit *lineEdit_bs_debtID = nullptr;
    QCheckBox *checkBox_bs_assigndebt = nullptr;
    QWidget *widget_bs_buttons = nullptr;
    QCheckBox *checkBox_bs_bothmoneyrepay = nullptr;
    QPushButton *pushButton_bs_batch = nullptr;
    QPushButton *pushButton_bs_reset = nullptr;
    QPushButton *pushButton_bs_orderinsert = nullptr;

    // Quote ladder.
    QWidget *widget_bs_marketdata = nullptr;
    QLabel *label_md_title_securityid = nullptr;
    QLabel *label_md_title_securityname = nullptr;
    QLabel *label_md_title_updatetime = nullptr;
    QTableWidget *tableWidget_md_ask = nullptr;
    QTableWidget *tableWidget_md_lastprice = nullptr;
    QTableWidget *tableWidget_md_bid = nullptr;
    QTableWidget *tableWidget_md_summary = nullptr;

    // Table area.
    QWidget *widget_bs_content_down = nullptr;
    // A layout, not a widget: it cannot be hidden itself, only the widgets placed in it can.
    QHBoxLayout *horizontalLayout_bs_switch = nullptr;
    QPushButton *pushButton_bs_hide_1 = nullptr;
    QPushButton *pushButton_bs_refreshdata = nullptr;
    QLabel *label_bs_cancelcredittransfer_tip = nullptr;
    MyTableView *tableView_bs_allinone = nullptr;

    // Takes the widget to fill, which must not be null, and assigns the members as it goes.
    void setupUi(QWidget *panel);
};

} // namespace LOZ_SC_Space
