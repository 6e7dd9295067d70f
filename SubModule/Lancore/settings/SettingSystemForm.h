#pragma once
// The widgets of the system settings dialog, built in code under the object
// names the rest of the terminal and its style sheet know them by.
#include <QtGlobal>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace LOZ_SC_Space {

class PriceBox;

// One split rule set of the option page.
struct OptionSplitControls
{
    QRadioButton *on = nullptr;
    QRadioButton *off = nullptr;
    PriceBox *threshold = nullptr;
    PriceBox *upper = nullptr;
    PriceBox *lower = nullptr;
    PriceBox *sleepvol = nullptr;
    PriceBox *interval = nullptr;
};

struct SettingSystemForm
{
    void setupUi(QWidget *dialog);

    // ---- frame
    QTableView *tableView_settingsystemwid_list = nullptr;
    QStackedWidget *stackedWidget_settingsystemwid_contents = nullptr;
    QWidget *pages[9] = {};
    QToolButton *toolButton_ss_reset = nullptr;
    QPushButton *pushButton_ss_confirm = nullptr;
    QPushButton *pushButton_ss_cancel = nullptr;

    // ---- main window page (0)
    QCheckBox *checkBox_ss_mw_InsertConfirm = nullptr;
    QCheckBox *checkBox_ss_mw_CancelConfirm = nullptr;
    QRadioButton *radioButton_ss_mw_PosCost_TPC = nullptr;
    QRadioButton *radioButton_ss_mw_PosCost_OPC = nullptr;
    QPushButton *pushButton_ss_mw_PostCost_help = nullptr;
    QWidget *widget_ss_mw_SellOutProfitRate = nullptr;
    QRadioButton *radioButton_ss_mw_SellOutProfitRate_Display = nullptr;
    QRadioButton *radioButton_ss_mw_SellOutProfitRate_Hide = nullptr;
    QPushButton *pushButton_ss_mw_SellOutProfitRate_help = nullptr;
    QWidget *widget_ss_mw_CancelAllDir = nullptr;
    QRadioButton *radioButton_ss_mw_CancelAllDir_onlyBS = nullptr;
    QRadioButton *radioButton_ss_mw_CancelAllDir_all = nullptr;
    QPushButton *pushButton_ss_mw_CancelAllDir_help = nullptr;
    QRadioButton *radioButton_ss_mw_SelfDeal_on = nullptr;
    QRadioButton *radioButton_ss_mw_SelfDeal_off = nullptr;
    QPushButton *pushButton_ss_mw_SelfDeal_help = nullptr;
    QWidget *widget_ss_mw_PosQuota = nullptr;
    QRadioButton *radioButton_ss_mw_PosQuota_Normal = nullptr;
    QRadioButton *radioButton_ss_mw_PosQuota_Special = nullptr;
    QWidget *widget_ss_mw_EMD = nullptr;
    QComboBox *comboBox_ss_mw_EMDtype = nullptr;
    QPushButton *pushButton_ss_mw_EMDtype_help = nullptr;
    QComboBox *comboBox_ss_mw_shid_SH = nullptr;
    QComboBox *comboBox_ss_mw_shid_SZ = nullptr;
    QComboBox *comboBox_ss_mw_shid_BJ = nullptr;
    QPushButton *pushButton_ss_mw_shid_help = nullptr;
    QWidget *widget_ss_mw_hk = nullptr;
    QComboBox *comboBox_ss_mw_hk_shsz = nullptr;
    QPushButton *pushButton_ss_mw_hk_shsz_help = nullptr;
    QCheckBox *checkBox_ss_mw_sound_type_trade = nullptr;
    QCheckBox *checkBox_ss_mw_sound_type_cancel = nullptr;
    QComboBox *comboBox_ss_mw_sound_wav = nullptr;
    QPushButton *pushButton_ss_mw_sound_wav = nullptr;
    QSlider *horizontalSlider_ss_mw_sound_volume = nullptr;
    QLabel *label_ss_mw_sound_volume = nullptr;
    QSlider *horizontalSlider_ss_mw_scalefactor = nullptr;
    QLabel *label_ss_mw_scalefactor_value = nullptr;

    // ---- flash order page for stock and credit (1)
    QComboBox *comboBox_ss_fisc_DefaultPrice = nullptr;
    QCheckBox *checkBox_ss_fisc_EstAmount = nullptr;
    QPushButton *pushButton_ss_EstAmount_help = nullptr;
    QCheckBox *checkBox_ss_fisc_EnableInsertAmount = nullptr;
    QComboBox *comboBox_ss_fisc_InsertAmountUnit = nullptr;
    QPushButton *pushButton_ss_InsertAmount_help = nullptr;
    QGroupBox *groupBox_ss_fisc_SplitOrderParam = nullptr;
    QVBoxLayout *verticalLayout_SplitOrderParam = nullptr;
    QLabel *label_SplitOrderSetting_blank1 = nullptr;

    // ---- flash order page for options (2)
    QComboBox *comboBox_ss_fio_DefaultPrice = nullptr;
    PriceBox *spinBox_ss_fio_DefaultVolume = nullptr;
    QRadioButton *radioButton_ssfi_o_ordertype_limit = nullptr;
    QRadioButton *radioButton_ssfi_o_ordertype_market = nullptr;
    QStackedWidget *stackedWidget_ssfi_o_split = nullptr;
    OptionSplitControls optionLimit;
    OptionSplitControls optionMarket;
    QComboBox *comboBox_ssfi_o_dpt_SH_limitprice = nullptr;
    QComboBox *comboBox_ssfi_o_dpt_SH_marketprice = nullptr;
    QComboBox *comboBox_ssfi_o_dpt_SZ_limitprice = nullptr;
    QComboBox *comboBox_ssfi_o_dpt_SZ_marketprice = nullptr;

    // ---- normal order page (3)
    QComboBox *comboBox_ss_cisc_DefaultPrice = nullptr;
    QCheckBox *checkBox_ss_cisc_ClearAfterOrder = nullptr;
    QCheckBox *checkBox_ss_cisc_RecoverSecIDAfterSwitch = nullptr;

    // ---- algorithmic trading page (4)
    QRadioButton *radioButton_ss_algo_quickcreate_on = nullptr;
    QRadioButton *radioButton_ss_algo_quickcreate_off = nullptr;
    QPushButton *pushButton_ss_algo_quickcreate_onoff_help = nullptr;
    QRadioButton *radioButton_ss_algo_quickcreate_direction_buy = nullptr;
    QRadioButton *radioButton_ss_algo_quickcreate_direction_sell = nullptr;
    PriceBox *spinBox_ss_algo_quickcreate_volumeproportion = nullptr;
    QPushButton *pushButton_ss_algo_quickcreate_volumeproportion_help = nullptr;

    // ---- compound condition page (5)
    QCheckBox *checkBox_ss_cc_AutoStart = nullptr;
    QRadioButton *radioButton_ss_cc_AdjustType_None = nullptr;
    QRadioButton *radioButton_ss_cc_AdjustType_Past = nullptr;
    QRadioButton *radioButton_ss_cc_AdjustType_Future = nullptr;
    QPushButton *pushButton_ss_cc_AdjustType_help = nullptr;
    QRadioButton *radioButton_ss_cc_Expression_Manual = nullptr;
    QRadioButton *radioButton_ss_cc_Expression_Auto_AND = nullptr;
    QRadioButton *radioButton_ss_cc_Expression_Auto_OR = nullptr;
    QPushButton *pushButton_ss_cc_Expression_help = nullptr;

    // ---- scheduled order page (6)
    QCheckBox *checkBox_ss_schedord_AutoStart_uigenerate = nullptr;
    QCheckBox *checkBox_ss_schedord_AutoStart_import = nullptr;
    QRadioButton *radioButton_ss_schedord_CheckTime_SendOrder = nullptr;
    QRadioButton *radioButton_ss_schedord_CheckTime_Fail = nullptr;
    QPushButton *pushButton_ss_schedord_CheckTime_help = nullptr;
    QCheckBox *checkBox_ss_schedord_FlowRateControl_Enable = nullptr;
    QPushButton *pushButton_ss_schedord_FlowRateControl_help = nullptr;
    QWidget *widget_ss_schedord_FlowRateControl_Param = nullptr;
    QRadioButton *radioButton_ss_schedord_FlowRateControl_Param_Counter = nullptr;
    QRadioButton *radioButton_ss_schedord_FlowRateControl_Param_CustomValue = nullptr;
    PriceBox *spinBox_ss_schedord_FlowRateControl_Param_CustomValue = nullptr;

    // ---- iceberg page (7)
    QRadioButton *radioButton_ss_iceberg_InitStatus_Start = nullptr;
    QRadioButton *radioButton_ss_iceberg_InitStatus_Pause = nullptr;
    QRadioButton *radioButton_ss_iceberg_Complete_AllTraded = nullptr;
    QRadioButton *radioButton_ss_iceberg_Complete_VolRemain = nullptr;
    QPushButton *pushButton_ss_iceberg_Complete_help = nullptr;

    // ---- general page (8)
    QComboBox *comboBox_settingsystemwid_overtime = nullptr;
    QCheckBox *checkBox_settingsystemwid_debug = nullptr;
    QCheckBox *checkBox_settingsystemwid_autoupdate_post = nullptr;
    QCheckBox *checkBox_settingsystemwid_DisableTrade = nullptr;
    QCheckBox *checkBox_settingsystemwid_MultiNodeConfirm = nullptr;
};

} // namespace LOZ_SC_Space
