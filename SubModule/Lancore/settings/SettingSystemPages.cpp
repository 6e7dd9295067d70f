// The pages of the system settings dialog: loading from WindowManager's
// settings, saving on OK and the reset values.
#include "settings/SettingSystemWid.h"

#include "table/PriceBox.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "settings/SplitOrderSettingWid.h"
#include "shell/WindowManager.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

const int kLockMinutes[9] = {0, 1, 5, 10, 30, 60, 120, 180, 240};

WindowManager *wm()
{
    return WindowManager::instance();
}

// Selects the item carrying the data; the fallback's item when none does.
void selectData(QComboBox *box, int data, int fallbackData)
{
    int i = box->findData(data);
    if (i < 0)
        i = box->findData(fallbackData);
    box->setCurrentIndex(i);
}

QString scaleText(int value)
{
    return QString::number(value / 100.0, 'f', 2);
}

QString lines(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out.join(QLatin1Char('\n'));
}

} // namespace

// ---------------------------------------------------------------- main window page

void SettingSystemWid::loadPageMainWindow()
{
    WindowManager *w = wm();
    const bool sc = isStockOrCredit();
    ui.checkBox_ss_mw_InsertConfirm->setChecked(w->isInsertOrderConfirm);
    ui.checkBox_ss_mw_CancelConfirm->setChecked(w->isCancelOrderConfirm);
    markOnChange(PageMainWindow, {ui.checkBox_ss_mw_InsertConfirm, ui.checkBox_ss_mw_CancelConfirm});

    const bool tpc = sc ? w->isCalcUsingTPC_SC : w->isCalcUsingTPC_O;
    (tpc ? ui.radioButton_ss_mw_PosCost_TPC : ui.radioButton_ss_mw_PosCost_OPC)->setChecked(true);
    markOnChange(PageMainWindow, {ui.radioButton_ss_mw_PosCost_TPC, ui.radioButton_ss_mw_PosCost_OPC});
    setHelp(ui.pushButton_ss_mw_PostCost_help,
            lines({"  摊薄成本：每次卖出后摊薄持仓成本价", "  开仓成本：仅买入时变化，卖出不影响"}));

    if (sc) {
        (w->isCalcProfitRateAfterSellOut_SC ? ui.radioButton_ss_mw_SellOutProfitRate_Display
                                            : ui.radioButton_ss_mw_SellOutProfitRate_Hide)
            ->setChecked(true);
        (w->isCancelAllBtn_OnlyBS ? ui.radioButton_ss_mw_CancelAllDir_onlyBS : ui.radioButton_ss_mw_CancelAllDir_all)
            ->setChecked(true);
    }
    markOnChange(PageMainWindow, {ui.radioButton_ss_mw_SellOutProfitRate_Display, ui.radioButton_ss_mw_SellOutProfitRate_Hide,
                                  ui.radioButton_ss_mw_CancelAllDir_onlyBS, ui.radioButton_ss_mw_CancelAllDir_all});
    setHelp(ui.pushButton_ss_mw_SellOutProfitRate_help, lines({"  清仓显示盈亏：清仓后盈亏率=盈亏/(当日卖出金额-盈亏)"}));
    setHelp(ui.pushButton_ss_mw_CancelAllDir_help,
            lines({"[全部撤单方向] 功能介绍：", " 作用于当日委托明细表格的\"全撤\"按钮",
                   " 仅买卖：仅对买入卖出、融买融卖、买还卖还方向的委托执行撤单",
                   " 全部方向：对所有方向的委托执行撤单（如配股配债、转股回售、申购赎回）"}));

    (w->isSelfDeal ? ui.radioButton_ss_mw_SelfDeal_on : ui.radioButton_ss_mw_SelfDeal_off)->setChecked(true);
    markOnChange(PageMainWindow, {ui.radioButton_ss_mw_SelfDeal_on, ui.radioButton_ss_mw_SelfDeal_off});
    setHelp(ui.pushButton_ss_mw_SelfDeal_help, lines({"[自成交控制] 功能介绍：", " 启用后对于可能导致自成交的委托会被拒单"}));

    (w->isPosQuotaTypeNormal ? ui.radioButton_ss_mw_PosQuota_Normal : ui.radioButton_ss_mw_PosQuota_Special)
        ->setChecked(true);
    markOnChange(PageMainWindow, {ui.radioButton_ss_mw_PosQuota_Normal, ui.radioButton_ss_mw_PosQuota_Special});

    if (sc) {
        ui.comboBox_ss_mw_EMDtype->clear();
        ui.comboBox_ss_mw_EMDtype->addItem(QStringLiteral("启用快速行情"), 0);
        ui.comboBox_ss_mw_EMDtype->addItem(QStringLiteral("禁用快速行情"), -1);
        const int i = ui.comboBox_ss_mw_EMDtype->findData(w->EMDtype);
        ui.comboBox_ss_mw_EMDtype->setCurrentIndex(i < 0 ? 0 : i);
        markOnChange(PageMainWindow, {ui.comboBox_ss_mw_EMDtype});
    }
    setHelp(ui.pushButton_ss_mw_EMDtype_help,
            lines({"[策略快速行情] 功能介绍：",
                   " 快速行情用于策略任务的运行（当前版本仅支持冰山算法，仅支持沪深股票品种）"}));

    ui.checkBox_ss_mw_sound_type_trade->setChecked(w->isSoundTypeTrade);
    ui.checkBox_ss_mw_sound_type_cancel->setChecked(w->isSoundTypeCancel);
    markOnChange(PageMainWindow, {ui.checkBox_ss_mw_sound_type_trade, ui.checkBox_ss_mw_sound_type_cancel});

    QComboBox *sound = ui.comboBox_ss_mw_sound_wav;
    sound->clear();
    for (auto it = w->mapNotificationSound.cbegin(); it != w->mapNotificationSound.cend(); ++it)
        sound->addItem(it.value().first, it.key());
    const int si = sound->findData(w->soundID);
    sound->setCurrentIndex(si < 0 ? 0 : si);
    connect(sound, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() {
        markPage(PageMainWindow);
        playSelectedSound();
    });

    QPushButton *play = ui.pushButton_ss_mw_sound_wav;
    play->setText(QString());
    play->setIcon(QIcon(QStringLiteral(":/image/sound_play.png")));
    play->setIconSize(QSize(20, 20));
    play->setFixedSize(23, 23);
    play->setCursor(Qt::PointingHandCursor);
    connect(play, &QPushButton::pressed, this, &SettingSystemWid::playSelectedSound);

    QSlider *volume = ui.horizontalSlider_ss_mw_sound_volume;
    volume->setValue(w->soundVolume >= 0 && w->soundVolume <= 100 ? w->soundVolume : 80);
    ui.label_ss_mw_sound_volume->setText(QString::number(volume->value()));
    connect(volume, &QSlider::valueChanged, this, [this](int v) {
        markPage(PageMainWindow);
        ui.label_ss_mw_sound_volume->setText(QString::number(v));
    });
    connect(volume, &QSlider::sliderReleased, this, &SettingSystemWid::playVolumeTestSound);
    connect(volume, &QSlider::actionTriggered, this, [this](int action) {
        if (action >= QAbstractSlider::SliderSingleStepAdd && action <= QAbstractSlider::SliderPageStepSub)
            playVolumeTestSound();
    });

    QSlider *scale = ui.horizontalSlider_ss_mw_scalefactor;
    scale->setValue(w->scaleFactor >= scale->minimum() && w->scaleFactor <= scale->maximum() ? w->scaleFactor : 100);
    ui.label_ss_mw_scalefactor_value->setText(scaleText(scale->value()));
    connect(scale, &QSlider::valueChanged, this, [this](int v) {
        markPage(PageMainWindow);
        ui.label_ss_mw_scalefactor_value->setText(scaleText(v));
    });

    setHelp(ui.pushButton_ss_mw_shid_help,
            lines({"[默认股东号] 功能介绍：", " 修改后仅当次登录期间生效，重启软件后恢复为主股东账号"}));
    if (userData) {
        loadShareholderList(ui.comboBox_ss_mw_shid_SH, userData->vGetExchangeIDSH());
        loadShareholderList(ui.comboBox_ss_mw_shid_SZ, userData->vGetExchangeIDSZ());
        loadShareholderList(ui.comboBox_ss_mw_shid_BJ, userData->vGetExchangeIDBJ());
    }

    if (apiType == ApiType_Stock) {
        QComboBox *hk = ui.comboBox_ss_mw_hk_shsz;
        hk->clear();
        hk->addItem(QStringLiteral("双通道"), 0);
        hk->addItem(QStringLiteral("沪港通"), 1);
        hk->addItem(QStringLiteral("深港通"), 2);
        const int i = hk->findData(w->HKtype);
        hk->setCurrentIndex(i < 0 ? 2 : i);
        markOnChange(PageMainWindow, {hk});
    }
    setHelp(ui.pushButton_ss_mw_hk_shsz_help,
            lines({"[默认港股通通道] 功能介绍：", " 选择双通道，输入港股代码同时出现沪港通和深港通候选项",
                   " 选择单个通道（沪/深港通）则只出现对应通道港股候选项"}));
}

void SettingSystemWid::loadShareholderList(QComboBox *box, char exchange)
{
    box->clear();
    const ShareholderAccountInfo info =
        userData->getmpShareholderAll().value(userData->getDefaultInvestorID()).value(exchange);
    if (info.listShareholderID.isEmpty())
        return;
    for (const QString &id : info.listShareholderID)
        box->addItem(id == info.strMainShareholderID ? QStringLiteral("【主】") + id : id, id);
    const int i = box->findData(userData->getDefaultShareholderID(exchange));
    box->setCurrentIndex(i < 0 ? 0 : i);
    markOnChange(PageMainWindow, {box});
}

bool SettingSystemWid::savePageMainWindow()
{
    if (!pageModified[PageMainWindow])
        return true;
    WindowManager *w = wm();
    w->isInsertOrderConfirm = ui.checkBox_ss_mw_InsertConfirm->isChecked();
    w->isCancelOrderConfirm = ui.checkBox_ss_mw_CancelConfirm->isChecked();
    w->isSelfDeal = ui.radioButton_ss_mw_SelfDeal_on->isChecked();

    bool costChanged = false;
    if (isStockOrCredit()) {
        const bool tpc = ui.radioButton_ss_mw_PosCost_TPC->isChecked();
        const bool sellOut = ui.radioButton_ss_mw_SellOutProfitRate_Display->isChecked();
        costChanged = tpc != w->isCalcUsingTPC_SC || sellOut != w->isCalcProfitRateAfterSellOut_SC;
        w->isCalcUsingTPC_SC = tpc;
        w->isCalcProfitRateAfterSellOut_SC = sellOut;
        w->isCancelAllBtn_OnlyBS = ui.radioButton_ss_mw_CancelAllDir_onlyBS->isChecked();
    } else {
        const bool tpc = ui.radioButton_ss_mw_PosCost_TPC->isChecked();
        costChanged = tpc != w->isCalcUsingTPC_O;
        w->isCalcUsingTPC_O = tpc;
    }
    if (costChanged)
        forEachAccount([](UserData *u) { u->PosCostMethodChanged(); });

    const bool quotaNormal = ui.radioButton_ss_mw_PosQuota_Normal->isChecked();
    if (quotaNormal != w->isPosQuotaTypeNormal) {
        w->isPosQuotaTypeNormal = quotaNormal;
        forEachAccount([](UserData *u) { emit u->signal_PosQuotaTypeNormalChanged(); });
    }

    if (userData) {
        const QString sh = ui.comboBox_ss_mw_shid_SH->currentData().toString();
        const QString sz = ui.comboBox_ss_mw_shid_SZ->currentData().toString();
        const QString bj = ui.comboBox_ss_mw_shid_BJ->currentData().toString();
        if (sh != userData->getDefaultShareholderID(userData->vGetExchangeIDSH()) ||
            sz != userData->getDefaultShareholderID(userData->vGetExchangeIDSZ()) ||
            bj != userData->getDefaultShareholderID(userData->vGetExchangeIDBJ()))
            userData->SelectedShareholderIDChanged(sh, sz, bj);
    }

    if (apiType == ApiType_Stock) {
        const int hk = ui.comboBox_ss_mw_hk_shsz->currentData().toInt();
        if (hk != w->HKtype) {
            w->HKtype = hk;
            forEachAccount([](UserData *u) {
                u->vUpdateCompleterModels();
                emit u->signal_UpdateAllSecurity();
            });
        }
    }
    if (isStockOrCredit()) {
        const int emd = ui.comboBox_ss_mw_EMDtype->currentData().toInt();
        if (emd != w->EMDtype) {
            w->EMDtype = emd;
            const int interval = Util::ConvertEMDtype2Interval(emd);
            forEachAccount([interval](UserData *u) { emit u->signal_MDMerger_SetRefreshInterval(interval); });
        }
    }

    w->isSoundTypeTrade = ui.checkBox_ss_mw_sound_type_trade->isChecked();
    w->isSoundTypeCancel = ui.checkBox_ss_mw_sound_type_cancel->isChecked();
    w->soundID = ui.comboBox_ss_mw_sound_wav->currentData().toInt();
    w->soundVolume = ui.horizontalSlider_ss_mw_sound_volume->value();
    const int previousScale = w->scaleFactor;
    w->scaleFactor = ui.horizontalSlider_ss_mw_scalefactor->value();

    const bool written = w->saveSettingSystemMainwindow();
    w->setSoundProperty(w->soundID, w->soundVolume);
    if (w->scaleFactor != previousScale)
        emit w->signal_ScaleFactorChanged();
    return written;
}

void SettingSystemWid::resetPageMainWindow()
{
    ui.checkBox_ss_mw_InsertConfirm->setChecked(true);
    ui.checkBox_ss_mw_CancelConfirm->setChecked(true);
    ui.checkBox_ss_mw_sound_type_trade->setChecked(false);
    ui.checkBox_ss_mw_sound_type_cancel->setChecked(false);
    const int sound = ui.comboBox_ss_mw_sound_wav->findData(1);
    ui.comboBox_ss_mw_sound_wav->setCurrentIndex(sound < 0 ? 0 : sound);
    ui.horizontalSlider_ss_mw_sound_volume->setValue(80);
    if (isStockOrCredit()) {
        ui.radioButton_ss_mw_PosCost_TPC->setChecked(true);
        ui.radioButton_ss_mw_SellOutProfitRate_Hide->setChecked(true);
        ui.radioButton_ss_mw_CancelAllDir_onlyBS->setChecked(true);
    } else {
        ui.radioButton_ss_mw_PosCost_OPC->setChecked(true);
    }
    ui.radioButton_ss_mw_SelfDeal_on->setChecked(true);
    ui.radioButton_ss_mw_PosQuota_Normal->setChecked(true);
    ui.horizontalSlider_ss_mw_scalefactor->setValue(100);
    if (ui.comboBox_ss_mw_hk_shsz->count() > 0)
        selectData(ui.comboBox_ss_mw_hk_shsz, 2, ui.comboBox_ss_mw_hk_shsz->itemData(0).toInt());
    if (ui.comboBox_ss_mw_EMDtype->count() > 0)
        selectData(ui.comboBox_ss_mw_EMDtype, 0, ui.comboBox_ss_mw_EMDtype->itemData(0).toInt());
}

void SettingSystemWid::playSelectedSound()
{
    const int id = ui.comboBox_ss_mw_sound_wav->currentData().toInt();
    const auto it = wm()->mapNotificationSound.constFind(id);
    if (it != wm()->mapNotificationSound.constEnd())
        wm()->PlayOneSound(it.value().second, ui.horizontalSlider_ss_mw_sound_volume->value());
}

void SettingSystemWid::playVolumeTestSound()
{
    wm()->PlayOneSound(QStringLiteral(":/sound/sound_volume.wav"), ui.horizontalSlider_ss_mw_sound_volume->value());
}

// ---------------------------------------------------------------- flash order, stock and credit

namespace {
QMap<int, SplitParamField> builtInSplitParams()
{
    QMap<int, SplitParamField> m;
    for (int i = 0; i < 6; ++i)
        m.insert(i, WindowManager::defaultSplitParam(i));
    return m;
}
} // namespace

void SettingSystemWid::loadPageFlashInsert_SC()
{
    WindowManager *w = wm();
    selectData(ui.comboBox_ss_fisc_DefaultPrice, w->DefaultPriceGear_FlashInsert_SC, 0);
    markOnChange(PageFlashInsertSC, {ui.comboBox_ss_fisc_DefaultPrice});
    ui.checkBox_ss_fisc_EstAmount->setChecked(w->isShowEstAmount);
    markOnChange(PageFlashInsertSC, {ui.checkBox_ss_fisc_EstAmount});
    setHelp(ui.pushButton_ss_EstAmount_help,
            lines({"[预估金额] 功能介绍：", " 仅在未开启按委托金额报单功能时有效", "修改委托金额和数量时自动显示预估金额提示框"}));
    ui.checkBox_ss_fisc_EnableInsertAmount->setChecked(w->isEnableInsertAmount);
    markOnChange(PageFlashInsertSC, {ui.checkBox_ss_fisc_EnableInsertAmount});
    selectData(ui.comboBox_ss_fisc_InsertAmountUnit, w->InsertAmountUnitType, 1);
    markOnChange(PageFlashInsertSC, {ui.comboBox_ss_fisc_InsertAmountUnit});
    setHelp(ui.pushButton_ss_InsertAmount_help,
            lines({"[委托金额报单] 功能介绍：", " 开启后闪电下单将显示委托金额输入区域", "委托数量和金额修改其一将自动更新另一个"}));

    if (!splitWid)
        splitWid = new SplitOrderSettingWid(this);
    w->modifySplitParam();
    splitWid->setSplitParam(w->splitParams);
    ui.verticalLayout_SplitOrderParam->addWidget(splitWid);
}

bool SettingSystemWid::savePageFlashInsert_SC()
{
    if (!pageModified[PageFlashInsertSC])
        return true;
    WindowManager *w = wm();
    const int gear = ui.comboBox_ss_fisc_DefaultPrice->currentData().toInt();
    const bool gearChanged = gear != w->DefaultPriceGear_FlashInsert_SC;
    w->DefaultPriceGear_FlashInsert_SC = gear;
    const bool est = ui.checkBox_ss_fisc_EstAmount->isChecked();
    const bool byAmount = ui.checkBox_ss_fisc_EnableInsertAmount->isChecked();
    const int unit = ui.comboBox_ss_fisc_InsertAmountUnit->currentData().toInt();
    const bool amountChanged =
        est != w->isShowEstAmount || byAmount != w->isEnableInsertAmount || unit != w->InsertAmountUnitType;
    w->isShowEstAmount = est;
    w->isEnableInsertAmount = byAmount;
    w->InsertAmountUnitType = unit;
    if (gearChanged)
        forEachAccount([](UserData *u) { emit u->signal_FIDefaultPriceChanged(); });
    if (amountChanged)
        forEachAccount([](UserData *u) { emit u->signal_FIInsertAmountParamChanged(); });
    return w->saveSettingSystemFlashInsert_SC_Others();
}

bool SettingSystemWid::savePageFlashInsert_SC_SplitParam()
{
    if (splitWid)
        splitModified = !splitWid->getModifiedSplitParam().isEmpty();
    if (!splitModified)
        return true;
    WindowManager *w = wm();
    const QMap<int, SplitParamField> edited = splitWid->getModifiedSplitParam();
    for (auto it = edited.cbegin(); it != edited.cend(); ++it)
        if (w->splitParams.contains(it.key()))
            w->splitParams[it.key()] = it.value();
    return w->saveSettingSystemFlashInsert_SC_SplitParam();
}

void SettingSystemWid::resetPageFlashInsert_SC()
{
    selectData(ui.comboBox_ss_fisc_DefaultPrice, 0, 0);
    ui.checkBox_ss_fisc_EstAmount->setChecked(true);
    ui.checkBox_ss_fisc_EnableInsertAmount->setChecked(false);
    selectData(ui.comboBox_ss_fisc_InsertAmountUnit, 1, 1);
    if (splitWid)
        splitWid->resetSplitParam(builtInSplitParams());
}

// ---------------------------------------------------------------- flash order, options

bool SettingSystemWid::savePageFlashInsert_O()
{
    if (!pageModified[PageFlashInsertO])
        return true;
    WindowManager *w = wm();
    const int gear = ui.comboBox_ss_fio_DefaultPrice->currentData().toInt();
    const bool gearChanged = gear != w->DefaultPriceGear_FlashInsert_O;
    w->DefaultPriceGear_FlashInsert_O = gear;
    if (gearChanged)
        forEachAccount([](UserData *u) { emit u->signal_FIDefaultPriceChanged(); });
    w->DefaultVolume_O = qRound(ui.spinBox_ss_fio_DefaultVolume->value());
    const auto store = [](const OptionSplitControls &o, OptionSplitParam &p) {
        p.enabled = o.on->isChecked();
        p.threshold = qRound(o.threshold->value());
        p.upper = qRound(o.upper->value());
        p.lower = qRound(o.lower->value());
        p.sleepvolume = qRound(o.sleepvol->value());
        p.sleepinterval = qRound(o.interval->value() * 1000);
    };
    store(ui.optionLimit, w->optionSplitLimit);
    store(ui.optionMarket, w->optionSplitMarket);
    w->SH_LimitPrice_Type = ui.comboBox_ssfi_o_dpt_SH_limitprice->currentIndex();
    w->SH_MarketPrice_Type = ui.comboBox_ssfi_o_dpt_SH_marketprice->currentIndex();
    w->SZ_LimitPrice_Type = ui.comboBox_ssfi_o_dpt_SZ_limitprice->currentIndex();
    w->SZ_MarketPrice_Type = ui.comboBox_ssfi_o_dpt_SZ_marketprice->currentIndex();
    return w->saveSettingSystemFlashInsert_O();
}

void SettingSystemWid::resetPageFlashInsert_O()
{
    selectData(ui.comboBox_ss_fio_DefaultPrice, 0, 0);
    const auto reset = [](const OptionSplitControls &o, int n) {
        o.off->setChecked(true);
        o.threshold->setValue(n);
        o.upper->setValue(n);
        o.lower->setValue(n);
        o.sleepvol->setValue(1);
        o.interval->setValue(1.0);
    };
    reset(ui.optionLimit, 50);
    reset(ui.optionMarket, 10);
    for (QComboBox *box : {ui.comboBox_ssfi_o_dpt_SH_limitprice, ui.comboBox_ssfi_o_dpt_SH_marketprice,
                           ui.comboBox_ssfi_o_dpt_SZ_limitprice, ui.comboBox_ssfi_o_dpt_SZ_marketprice})
        box->setCurrentIndex(0);
}

// ---------------------------------------------------------------- normal order page

void SettingSystemWid::loadPageClassicInsert_SC()
{
    WindowManager *w = wm();
    selectData(ui.comboBox_ss_cisc_DefaultPrice, w->DefaultPriceGear_ClassicInsert_SC, 0);
    ui.checkBox_ss_cisc_ClearAfterOrder->setChecked(w->ClearAfterOrder_ClassicInsert_SC);
    ui.checkBox_ss_cisc_RecoverSecIDAfterSwitch->setChecked(w->RecoverSecIDAfterSwitch_Classic_Insert_SC);
    markOnChange(PageClassicInsertSC, {ui.comboBox_ss_cisc_DefaultPrice, ui.checkBox_ss_cisc_ClearAfterOrder,
                                       ui.checkBox_ss_cisc_RecoverSecIDAfterSwitch});
}

bool SettingSystemWid::savePageClassicInsert_SC()
{
    if (!pageModified[PageClassicInsertSC])
        return true;
    WindowManager *w = wm();
    w->DefaultPriceGear_ClassicInsert_SC = ui.comboBox_ss_cisc_DefaultPrice->currentData().toInt();
    w->ClearAfterOrder_ClassicInsert_SC = ui.checkBox_ss_cisc_ClearAfterOrder->isChecked();
    w->RecoverSecIDAfterSwitch_Classic_Insert_SC = ui.checkBox_ss_cisc_RecoverSecIDAfterSwitch->isChecked();
    return w->saveSettingSystemClassicInsert_SC();
}

// ---------------------------------------------------------------- strategy pages

void SettingSystemWid::loadPageStrategy_SC()
{
    WindowManager *w = wm();
    (w->Strategy_SOI_isDisplay ? ui.radioButton_ss_algo_quickcreate_on : ui.radioButton_ss_algo_quickcreate_off)
        ->setChecked(true);
    (w->Strategy_SOI_isDirectionBuy ? ui.radioButton_ss_algo_quickcreate_direction_buy
                                    : ui.radioButton_ss_algo_quickcreate_direction_sell)
        ->setChecked(true);
    ui.spinBox_ss_algo_quickcreate_volumeproportion->setValue(qBound(0, w->Strategy_SOI_MaxVolumeRatio, 100));
    markOnChange(PageStrategy, {ui.radioButton_ss_algo_quickcreate_on, ui.radioButton_ss_algo_quickcreate_off,
                                ui.radioButton_ss_algo_quickcreate_direction_buy,
                                ui.radioButton_ss_algo_quickcreate_direction_sell,
                                ui.spinBox_ss_algo_quickcreate_volumeproportion});
    setHelp(ui.pushButton_ss_algo_quickcreate_onoff_help,
            lines({" 启用后打开算法交易窗口时，默认显示左侧的'快速创建任务'功能区"}));
    setHelp(ui.pushButton_ss_algo_quickcreate_volumeproportion_help,
            lines({" 切换输入证券后，最大可买卖数量乘以该比例，自动填入委托数量"}));
}

bool SettingSystemWid::savePageStrategy_SC()
{
    if (!pageModified[PageStrategy])
        return true;
    WindowManager *w = wm();
    w->Strategy_SOI_isDisplay = ui.radioButton_ss_algo_quickcreate_on->isChecked();
    w->Strategy_SOI_isDirectionBuy = ui.radioButton_ss_algo_quickcreate_direction_buy->isChecked();
    w->Strategy_SOI_MaxVolumeRatio = qRound(ui.spinBox_ss_algo_quickcreate_volumeproportion->value());
    const bool written = w->saveSettingSystemStrategy_SC();
    emit w->signal_SettingChanged_Strategy();
    return written;
}

void SettingSystemWid::loadPageCompCond_SC()
{
    WindowManager *w = wm();
    ui.checkBox_ss_cc_AutoStart->setChecked(w->CC_isAutoStart);
    (w->CC_adjustpriceType == 0   ? ui.radioButton_ss_cc_AdjustType_None
     : w->CC_adjustpriceType == 2 ? ui.radioButton_ss_cc_AdjustType_Future
                                  : ui.radioButton_ss_cc_AdjustType_Past)
        ->setChecked(true);
    (w->CC_expupdateType == 1   ? ui.radioButton_ss_cc_Expression_Auto_AND
     : w->CC_expupdateType == 2 ? ui.radioButton_ss_cc_Expression_Auto_OR
                                : ui.radioButton_ss_cc_Expression_Manual)
        ->setChecked(true);
    markOnChange(PageCompCond, {ui.checkBox_ss_cc_AutoStart, ui.radioButton_ss_cc_AdjustType_None,
                                ui.radioButton_ss_cc_AdjustType_Past, ui.radioButton_ss_cc_AdjustType_Future,
                                ui.radioButton_ss_cc_Expression_Manual, ui.radioButton_ss_cc_Expression_Auto_AND,
                                ui.radioButton_ss_cc_Expression_Auto_OR});
    setHelp(ui.pushButton_ss_cc_AdjustType_help,
            lines({"  复权类型仅对1分钟、5分钟、60分钟、日线有效。周线和月线固定为不复权",
                   "  仅对指标类型的条件有效（MA、MACD、KDJ）", "  不会修改已经存在任务的复权类型"}));
    setHelp(ui.pushButton_ss_cc_Expression_help,
            lines({"  当选中条件表格中的条目新增/修改/删除后，下方的运算表达式", "  手动：不自动更新",
                   "  自动更新\"且\"：用\"且\"连接所有的选中条件形成表达式",
                   "  自动更新\"或\"：用\"或\"连接所有的选中条件形成表达式"}));
}

bool SettingSystemWid::savePageCompCond_SC()
{
    if (!pageModified[PageCompCond])
        return true;
    WindowManager *w = wm();
    const int adjustBefore = w->CC_adjustpriceType;
    w->CC_isAutoStart = ui.checkBox_ss_cc_AutoStart->isChecked();
    if (ui.radioButton_ss_cc_AdjustType_None->isChecked())
        w->CC_adjustpriceType = 0;
    else if (ui.radioButton_ss_cc_AdjustType_Past->isChecked())
        w->CC_adjustpriceType = 1;
    else if (ui.radioButton_ss_cc_AdjustType_Future->isChecked())
        w->CC_adjustpriceType = 2;
    if (ui.radioButton_ss_cc_Expression_Manual->isChecked())
        w->CC_expupdateType = 0;
    else if (ui.radioButton_ss_cc_Expression_Auto_AND->isChecked())
        w->CC_expupdateType = 1;
    else if (ui.radioButton_ss_cc_Expression_Auto_OR->isChecked())
        w->CC_expupdateType = 2;
    const bool written = w->saveSettingSystemCompCond_SC();
    if (w->CC_adjustpriceType != adjustBefore)
        forEachAccount([](UserData *u) { emit u->signal_CompCondAdjustTypeChanged(); });
    return written;
}

void SettingSystemWid::loadPageSchedOrd_SC()
{
    WindowManager *w = wm();
    ui.checkBox_ss_schedord_AutoStart_uigenerate->setChecked(w->SchedOrd_isAutoStart_uigenerate);
    ui.checkBox_ss_schedord_AutoStart_import->setChecked(w->SchedOrd_isAutoStart_import);
    (w->SchedOrd_isSendOrder_Expired ? ui.radioButton_ss_schedord_CheckTime_SendOrder
                                     : ui.radioButton_ss_schedord_CheckTime_Fail)
        ->setChecked(true);
    const QString limit = QString::number(userData ? userData->vGetOrderFlowLimits().Limit[0] : INT_MAX);
    ui.radioButton_ss_schedord_FlowRateControl_Param_Counter->setText(QStringLiteral("后台:每秒%1笔").arg(limit));
    setHelp(ui.pushButton_ss_schedord_CheckTime_help,
            lines({"  定时单任务启动时，如果当前时间已经超过了设定时间的对应操作：",
                   "  立即报单：启动后立即发送对应参数的报单",
                   "  不再报单：启动后该任务变为已触发状态(报单失败)，且不会再发送报单"}));
    setHelp(ui.pushButton_ss_schedord_FlowRateControl_help,
            lines({"  报单速度控制功能：定时单触发后本程序是否限制报单发送流速",
                   "  未启用：触发后立即发送报单，如果速度超过后台最大流控值会导致本地报单失败",
                   "  启用：触发后由本程序控制发送速度从而避免报单失败，实际报单时间会滞后于触发时间"}) +
                QStringLiteral("\n  也可设置自定义报单速度，要求不大于后台流控值（每秒%1笔）").arg(limit));
    ui.checkBox_ss_schedord_FlowRateControl_Enable->setChecked(w->SchedOrd_FlowRateControlMode_Enable);
    ui.widget_ss_schedord_FlowRateControl_Param->setEnabled(w->SchedOrd_FlowRateControlMode_Enable);
    connect(ui.checkBox_ss_schedord_FlowRateControl_Enable, &QCheckBox::toggled, this, [this](bool on) {
        markPage(PageSchedOrd);
        ui.widget_ss_schedord_FlowRateControl_Param->setEnabled(on);
    });
    (w->SchedOrd_FlowRateControl_Param_FromCounter ? ui.radioButton_ss_schedord_FlowRateControl_Param_Counter
                                                   : ui.radioButton_ss_schedord_FlowRateControl_Param_CustomValue)
        ->setChecked(true);
    ui.spinBox_ss_schedord_FlowRateControl_Param_CustomValue->setValue(w->SchedOrd_FlowRateControl_Param_CustomValue);
    markOnChange(PageSchedOrd, {ui.checkBox_ss_schedord_AutoStart_uigenerate, ui.checkBox_ss_schedord_AutoStart_import,
                                ui.radioButton_ss_schedord_CheckTime_SendOrder, ui.radioButton_ss_schedord_CheckTime_Fail,
                                ui.radioButton_ss_schedord_FlowRateControl_Param_Counter,
                                ui.radioButton_ss_schedord_FlowRateControl_Param_CustomValue,
                                ui.spinBox_ss_schedord_FlowRateControl_Param_CustomValue});
}

bool SettingSystemWid::savePageSchedOrd_SC()
{
    if (!pageModified[PageSchedOrd])
        return true;
    WindowManager *w = wm();
    w->SchedOrd_isAutoStart_uigenerate = ui.checkBox_ss_schedord_AutoStart_uigenerate->isChecked();
    w->SchedOrd_isAutoStart_import = ui.checkBox_ss_schedord_AutoStart_import->isChecked();
    w->SchedOrd_isSendOrder_Expired = ui.radioButton_ss_schedord_CheckTime_SendOrder->isChecked();
    w->SchedOrd_FlowRateControlMode_Enable = ui.checkBox_ss_schedord_FlowRateControl_Enable->isChecked();
    w->SchedOrd_FlowRateControl_Param_FromCounter = ui.radioButton_ss_schedord_FlowRateControl_Param_Counter->isChecked();
    // A box switched off keeps the last value it took.
    w->SchedOrd_FlowRateControl_Param_CustomValue =
        qRound(ui.spinBox_ss_schedord_FlowRateControl_Param_CustomValue->value());
    return w->saveSettingSystemSchedOrd_SC();
}

void SettingSystemWid::loadPageIceberg_SC()
{
    WindowManager *w = wm();
    (w->Iceberg_isAutoStart ? ui.radioButton_ss_iceberg_InitStatus_Start : ui.radioButton_ss_iceberg_InitStatus_Pause)
        ->setChecked(true);
    (w->Iceberg_isComplete_AllTraded ? ui.radioButton_ss_iceberg_Complete_AllTraded
                                     : ui.radioButton_ss_iceberg_Complete_VolRemain)
        ->setChecked(true);
    markOnChange(PageIceberg, {ui.radioButton_ss_iceberg_InitStatus_Start, ui.radioButton_ss_iceberg_InitStatus_Pause,
                               ui.radioButton_ss_iceberg_Complete_AllTraded, ui.radioButton_ss_iceberg_Complete_VolRemain});
    setHelp(ui.pushButton_ss_iceberg_Complete_help,
            lines({"  冰山算法子任务进入\"全部完成状态\"的判断条件：", "  全部成交：累计已成交数量等于任务的设定目标数量",
                   "  剩余零股：剩余数量已不足一手无法发送下一笔报单时（对于卖出方向，剩余数量等于可用数量时除外）"}));
}

bool SettingSystemWid::savePageIceberg_SC()
{
    if (!pageModified[PageIceberg])
        return true;
    WindowManager *w = wm();
    const bool completeBefore = w->Iceberg_isComplete_AllTraded;
    w->Iceberg_isAutoStart = ui.radioButton_ss_iceberg_InitStatus_Start->isChecked();
    w->Iceberg_isComplete_AllTraded = ui.radioButton_ss_iceberg_Complete_AllTraded->isChecked();
    if (w->Iceberg_isComplete_AllTraded != completeBefore)
        forEachAccount([](UserData *u) { emit u->signal_IcebergCompleteChanged(); });
    return w->saveSettingSystemIceberg_SC();
}

void SettingSystemWid::resetStrategyPage(int pageId)
{
    switch (pageId) {
    case PageStrategy:
        ui.radioButton_ss_algo_quickcreate_off->setChecked(true);
        ui.radioButton_ss_algo_quickcreate_direction_buy->setChecked(true);
        ui.spinBox_ss_algo_quickcreate_volumeproportion->setValue(0);
        break;
    case PageCompCond:
        ui.checkBox_ss_cc_AutoStart->setChecked(true);
        ui.radioButton_ss_cc_AdjustType_Past->setChecked(true);
        ui.radioButton_ss_cc_Expression_Auto_AND->setChecked(true);
        break;
    case PageSchedOrd:
        ui.checkBox_ss_schedord_AutoStart_uigenerate->setChecked(true);
        ui.checkBox_ss_schedord_AutoStart_import->setChecked(true);
        ui.radioButton_ss_schedord_CheckTime_Fail->setChecked(true);
        ui.checkBox_ss_schedord_FlowRateControl_Enable->setChecked(false);
        ui.radioButton_ss_schedord_FlowRateControl_Param_Counter->setChecked(true);
        ui.spinBox_ss_schedord_FlowRateControl_Param_CustomValue->setValue(5);
        break;
    case PageIceberg:
        ui.radioButton_ss_iceberg_InitStatus_Start->setChecked(true);
        ui.radioButton_ss_iceberg_Complete_AllTraded->setChecked(true);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- general page

void SettingSystemWid::loadPageGeneral()
{
    WindowManager *w = wm();
    int position = -1;
    for (int i = 0; i < 9; ++i)
        if (kLockMinutes[i] == w->overtimeMinutes)
            position = i;
    if (position < 0) {
        // Not an interval the lock offers: locking is off, as the auto-lock
        // itself would take it.
        w->overtimeMinutes = 0;
        position = 0;
        markPage(PageGeneral);
    }
    selectData(ui.comboBox_settingsystemwid_overtime, position, 0);
    ui.checkBox_settingsystemwid_debug->setChecked(w->isLogDebugON);
    ui.checkBox_settingsystemwid_autoupdate_post->setChecked(w->isPostAutoUpdate);
    ui.checkBox_settingsystemwid_DisableTrade->setChecked(w->isDisableTrade);
    ui.checkBox_settingsystemwid_MultiNodeConfirm->setChecked(w->isMultiNodeLoginConfirm);
    markOnChange(PageGeneral, {ui.comboBox_settingsystemwid_overtime, ui.checkBox_settingsystemwid_debug,
                               ui.checkBox_settingsystemwid_autoupdate_post, ui.checkBox_settingsystemwid_DisableTrade,
                               ui.checkBox_settingsystemwid_MultiNodeConfirm});
}

bool SettingSystemWid::savePageGeneral()
{
    if (!pageModified[PageGeneral])
        return true;
    WindowManager *w = wm();
    const QVariant data = ui.comboBox_settingsystemwid_overtime->currentData();
    const int position = data.isValid() ? data.toInt() : -1;
    w->overtimeMinutes = position >= 0 && position < 9 ? kLockMinutes[position] : 0;
    w->updateOTsec();
    w->isLogDebugON = ui.checkBox_settingsystemwid_debug->isChecked();
    w->isPostAutoUpdate = ui.checkBox_settingsystemwid_autoupdate_post->isChecked();
    w->isDisableTrade = ui.checkBox_settingsystemwid_DisableTrade->isChecked();
    w->isMultiNodeLoginConfirm = ui.checkBox_settingsystemwid_MultiNodeConfirm->isChecked();
    return w->saveSettingSystemGeneral();
}

void SettingSystemWid::resetPageGeneral()
{
    ui.comboBox_settingsystemwid_overtime->setCurrentIndex(0);
    ui.checkBox_settingsystemwid_debug->setChecked(false);
    ui.checkBox_settingsystemwid_autoupdate_post->setChecked(true);
    ui.checkBox_settingsystemwid_DisableTrade->setChecked(false);
    ui.checkBox_settingsystemwid_MultiNodeConfirm->setChecked(true);
}

} // namespace LOZ_SC_Space
