/*
 * Gives each account kind its own settings dialog by overriding three hooks of the shared base:
 * the page list, the rows to hide and the page to open on. createSettingSystemWid picks the
 * subclass from the account's API type. A function run as the library loads hands that factory and
 * a page selector to DlgContentRegistry, so the dialogs are reached through the registry. The
 * option dialog also fills its own flash order page from WindowManager's values and then watches
 * those controls for changes.
 */
#include "settings/SettingSystemWidKinds.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/DlgContentRegistry.h"
#include "shell/WindowManager.h"
#include "table/PriceBox.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace LOZ_SC_Space {

namespace {
// Ids for setPageIds. Stock and credit share one list, so an id added here shows up in both
// dialogs; only 0 and 8 also appear in the option list below.
const QVector<int> kStockCreditPages{0, 1, 3, 4, 5, 6, 7, 8};
const QVector<int> kOptionPages{0, 2, 8};
} // namespace

SettingSystemWidKplStock::SettingSystemWidKplStock(int udid, QWidget *parent) : SettingSystemWid(udid, parent) {}

SettingSystemWidKplStock::~SettingSystemWidKplStock()
{
    qDebug() << "~SettingSystemWidKplStock()";
}

void SettingSystemWidKplStock::vInitPageList()
{
    setPageIds(kStockCreditPages);
}

void SettingSystemWidKplStock::vHideUnusedControls()
{
    ui.widget_ss_mw_PosQuota->hide();
}

void SettingSystemWidKplStock::vSetDefaultPage()
{
    selectPage(PageFlashInsertSC);
}

SettingSystemWidKplCredit::SettingSystemWidKplCredit(int udid, QWidget *parent) : SettingSystemWid(udid, parent) {}

SettingSystemWidKplCredit::~SettingSystemWidKplCredit()
{
    qDebug() << "~SettingSystemWidKplCredit()";
}

void SettingSystemWidKplCredit::vInitPageList()
{
    setPageIds(kStockCreditPages);
}

void SettingSystemWidKplCredit::vHideUnusedControls()
{
    ui.widget_ss_mw_hk->hide();
}

void SettingSystemWidKplCredit::vSetDefaultPage()
{
    selectPage(PageFlashInsertSC);
}

SettingSystemWidKplSOption::SettingSystemWidKplSOption(int udid, QWidget *parent) : SettingSystemWid(udid, parent)
{
    showOptionSplitSet(true);
}

SettingSystemWidKplSOption::~SettingSystemWidKplSOption()
{
    qDebug() << "~SettingSystemWidKplSOption()";
}

void SettingSystemWidKplSOption::vInitPageList()
{
    setPageIds(kOptionPages);
}

void SettingSystemWidKplSOption::vHideUnusedControls()
{
    ui.widget_ss_mw_PosQuota->hide();
    ui.widget_ss_mw_hk->hide();
    // Settings of the stock and credit panels only (an option position
    // shows no rate after a sell-out, its cancel-all takes every order,
    // the quick quotes serve the stock strategies): neither loaded nor
    // saved here, so not offered.
    ui.widget_ss_mw_SellOutProfitRate->hide();
    ui.widget_ss_mw_CancelAllDir->hide();
    ui.widget_ss_mw_EMD->hide();
    // Loading comes before connecting: the values set here reach controls nobody watches yet, so
    // filling the page does not mark it as changed. A later call of loadPageFlashInsert_O would
    // run through the connected controls.
    loadPageFlashInsert_O();
    connectPageFlashInsert_O();
}

void SettingSystemWidKplSOption::vSetDefaultPage()
{
    selectPage(PageFlashInsertO);
}

void SettingSystemWidKplSOption::loadPageFlashInsert_O()
{
    WindowManager *w = WindowManager::instance();
    QComboBox *gear = ui.comboBox_ss_fio_DefaultPrice;
    // findData gives -1 for a stored gear the list lacks; the entry whose data is 0 is chosen
    // then. If that entry is missing too, the index is -1 and the box shows no selection.
    const int i = gear->findData(w->DefaultPriceGear_FlashInsert_O);
    gear->setCurrentIndex(i < 0 ? gear->findData(0) : i);
    ui.spinBox_ss_fio_DefaultVolume->setValue(w->DefaultVolume_O);
    const auto load = [](const OptionSplitControls &o, const OptionSplitParam &p) {
        (p.enabled ? o.on : o.off)->setChecked(true);
        o.threshold->setValue(p.threshold);
        o.upper->setValue(p.upper);
        o.lower->setValue(p.lower);
        o.sleepvol->setValue(p.sleepvolume);
        // The stored interval is a thousand times the number shown: 1500 appears as 1.5. The
        // divisor is a double so that the fraction survives even when the stored value is an
        // integer.
        o.interval->setValue(p.sleepinterval / 1000.0);
    };
    load(ui.optionLimit, w->optionSplitLimit);
    load(ui.optionMarket, w->optionSplitMarket);
    // A stored index outside its list falls back to the first type.
    const auto select = [](QComboBox *box, int index) {
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
    };
    select(ui.comboBox_ssfi_o_dpt_SH_limitprice, w->SH_LimitPrice_Type);
    select(ui.comboBox_ssfi_o_dpt_SH_marketprice, w->SH_MarketPrice_Type);
    select(ui.comboBox_ssfi_o_dpt_SZ_limitprice, w->SZ_LimitPrice_Type);
    select(ui.comboBox_ssfi_o_dpt_SZ_marketprice, w->SZ_MarketPrice_Type);
}

void SettingSystemWidKplSOption::connectPageFlashInsert_O()
{
    markOnChange(PageFlashInsertO,
                 {ui.comboBox_ss_fio_DefaultPrice, ui.spinBox_ss_fio_DefaultVolume, ui.comboBox_ssfi_o_dpt_SH_limitprice,
                  ui.comboBox_ssfi_o_dpt_SH_marketprice, ui.comboBox_ssfi_o_dpt_SZ_limitprice,
                  ui.comboBox_ssfi_o_dpt_SZ_marketprice});
    // The limit and market sets have the same seven controls, so one loop watches both; a control
    // added to the set must be added to this list and to the load lambda above.
    for (const OptionSplitControls *o : {&ui.optionLimit, &ui.optionMarket})
        markOnChange(PageFlashInsertO, {o->on, o->off, o->threshold, o->upper, o->lower, o->sleepvol, o->interval});
    // These two buttons only choose which split page is shown and are not loaded as a setting, so
    // they are left out of markOnChange. toggled also fires for the button being unchecked, which
    // the test below ignores.
    for (QRadioButton *r : {ui.radioButton_ssfi_o_ordertype_limit, ui.radioButton_ssfi_o_ordertype_market})
        connect(r, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                switchSplitParamPage_O();
        });
}

// The stack must keep the limit page at index 0 and the market page at index 1. With neither
// button checked the page stays as it is.
void SettingSystemWidKplSOption::switchSplitParamPage_O()
{
    if (ui.radioButton_ssfi_o_ordertype_limit->isChecked())
        ui.stackedWidget_ssfi_o_split->setCurrentIndex(0);
    else if (ui.radioButton_ssfi_o_ordertype_market->isChecked())
        ui.stackedWidget_ssfi_o_split->setCurrentIndex(1);
}

SettingSystemWid *createSettingSystemWid(int udid, QWidget *parent)
{
    // An unknown udid yields null and is switched on as kind 0 instead of being dereferenced.
    // Callers must be ready for a null dialog; otherwise the given parent owns the new widget.
    UserData *u = UserDataManager::instance()->mpUserData.value(udid, nullptr);
    switch (u ? u->getApiType() : 0) {
    case ApiType_Stock:
        return new SettingSystemWidKplStock(udid, parent);
    case ApiType_Credit:
        return new SettingSystemWidKplCredit(udid, parent);
    case ApiType_SOption:
        return new SettingSystemWidKplSOption(udid, parent);
    default:
        return nullptr;
    }
}

namespace {
// Runs during static initialisation, when a QApplication need not exist yet. The lambdas look up
// accounts and build widgets only when they are called, so nothing of that kind may move into the
// function body itself.
void registerSettingSystemDialog()
{
    DlgContentRegistry::registerMaker(Subwin_Type::SettingSystem, [](int udid, Subwin_Type, QWidget *parent) {
        return static_cast<ISubModuleDlg *>(createSettingSystemWid(udid, parent));
    });
    DlgContentRegistry::setSettingPageSelector([](ISubModuleDlg *content, SettingSystemPage page) {
        // The registry passes content by its common interface. Null, or a panel that is not a
        // settings dialog, gives null here and the request is dropped.
        auto *dlg = dynamic_cast<SettingSystemWid *>(content);
        if (!dlg)
            return;
        // There is no default branch: a page value not listed leaves the dialog on its current
        // page.
        switch (page) {
        case SettingPageFlashInsertSC:
            dlg->setCurrentPageFlashInsertSC();
            break;
        case SettingPageStrategy:
            dlg->setCurrentPageStrategy();
            break;
        case SettingPageCompCond:
            dlg->setCurrentPageCompCond();
            break;
        case SettingPageSchedOrd:
            dlg->setCurrentPageSchedOrd();
            break;
        case SettingPageIceberg:
            dlg->setCurrentPageIceberg();
            break;
        }
    });
}
} // namespace

// The host finds the dialog through the registry from the library's load on.
Q_CONSTRUCTOR_FUNCTION(registerSettingSystemDialog)

} // namespace LOZ_SC_Space
