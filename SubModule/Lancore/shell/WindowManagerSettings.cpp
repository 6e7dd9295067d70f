// The settings file "data/config/SettingSystem.ini": loader, writers and the
// repair of the flash-order split rules.
#include "shell/WindowManager.h"

#include <QDir>
#include <QSettings>

namespace LOZ_SC_Space {

namespace {

const char *const kSplitWords[6] = {"NormalStock", "NormalBond", "SHKClimit", "SHKCmarket", "SZCYlimit", "SZCYmarket"};

// Built-in quantity and decrement of each class.
const int kSplitDefaults[6][2] = {
    {1000000, 100}, {1000000, 10}, {100000, 100}, {50000, 100}, {300000, 100}, {150000, 100},
};

std::unique_ptr<QSettings> openSettings()
{
    auto s = std::make_unique<QSettings>(WindowManager::getSettingSytemIniFilePath(), QSettings::IniFormat);
    s->setIniCodec("UTF-8");
    return s;
}

bool readBool(QSettings &s, const char *key, bool def)
{
    return s.value(QLatin1String(key), def).toBool();
}

int readInt(QSettings &s, const char *key, int def)
{
    return s.value(QLatin1String(key), def).toInt();
}

void write(QSettings &s, const char *key, const QVariant &v)
{
    s.setValue(QLatin1String(key), v);
}

void readOptionSplit(QSettings &s, const char *group, OptionSplitParam &p, int def)
{
    s.beginGroup(QLatin1String(group));
    p.enabled = readBool(s, "enabled", false);
    p.threshold = readInt(s, "threshold", def);
    p.upper = readInt(s, "upper", def);
    p.lower = readInt(s, "lower", def);
    p.sleepvolume = readInt(s, "sleepvolume", 1);
    p.sleepinterval = readInt(s, "sleepinterval", 1000);
    s.endGroup();
}

void writeOptionSplit(QSettings &s, const char *group, const OptionSplitParam &p)
{
    s.beginGroup(QLatin1String(group));
    write(s, "enabled", p.enabled);
    write(s, "threshold", p.threshold);
    write(s, "upper", p.upper);
    write(s, "lower", p.lower);
    write(s, "sleepvolume", p.sleepvolume);
    write(s, "sleepinterval", p.sleepinterval);
    s.endGroup();
}

} // namespace

QString WindowManager::getSettingSytemIniFilePath()
{
    return programDirectory() + QStringLiteral("/data/config/SettingSystem.ini");
}

void WindowManager::mkpath_Data_Config()
{
    QDir(programDirectory()).mkpath(QStringLiteral("data/config"));
}

FlashInsertSplitParam WindowManager::defaultSplitParam(int classIndex)
{
    FlashInsertSplitParam p;
    if (classIndex < 0 || classIndex > 5)
        return p;
    p.enabled = false;
    p.mode = 0;
    p.basevol = p.uppervol = p.lowervol = kSplitDefaults[classIndex][0];
    p.decreasingvol = kSplitDefaults[classIndex][1];
    return p;
}

bool WindowManager::judgeSplitParamValidity(int classIndex) const
{
    auto it = splitParams.constFind(classIndex);
    if (it == splitParams.constEnd())
        return false;
    const FlashInsertSplitParam &p = it.value();
    if (p.mode < 0 || p.mode > 2)
        return false;
    if (p.basevol < 1 || p.uppervol < 1)
        return false;
    if (p.mode == 1 && (p.decreasingvol < 1 || p.decreasingvol >= p.uppervol))
        return false;
    if (p.mode == 2 && (p.lowervol < 1 || p.lowervol > p.uppervol))
        return false;
    return true;
}

void WindowManager::modifySplitParam()
{
    for (int i = 0; i < 6; ++i) {
        if (!judgeSplitParamValidity(i))
            splitParams[i] = defaultSplitParam(i);
    }
}

void WindowManager::loadSettingSystemAll()
{
    mkpath_Data_Config();
    auto settings = openSettings();
    QSettings &s = *settings;

    s.beginGroup(QStringLiteral("SS_MainWindow"));
    isInsertOrderConfirm = readBool(s, "isInsertOrderConfirm", true);
    isCancelOrderConfirm = readBool(s, "isCancelOrderConfirm", true);
    isCalcUsingTPC_SC = readBool(s, "isCalcUsingTPC_SC", true);
    isCalcUsingTPC_O = readBool(s, "isCalcUsingTPC_O", false);
    isCalcProfitRateAfterSellOut_SC = readBool(s, "isCalcProfitRateAfterSellOut_SC", false);
    isCancelAllBtn_OnlyBS = readBool(s, "isCancelAllBtn_OnlyBS", true);
    isSelfDeal = readBool(s, "isSelfDeal", true);
    isPosQuotaTypeNormal = readBool(s, "isPosQuotaTypeNormal", true);
    isSoundTypeTrade = readBool(s, "isSoundTypeTrade", false);
    isSoundTypeCancel = readBool(s, "isSoundTypeCancel", false);
    soundID = readInt(s, "soundID", 1);
    soundVolume = readInt(s, "soundVolume", 80);
    scaleFactor = readInt(s, "scaleFactor", 100);
    HKtype = readInt(s, "HKtype", 2);
    EMDtype = readInt(s, "EMDtype", 0);
    s.endGroup();

    s.beginGroup(QStringLiteral("SS_FI_SC"));
    DefaultPriceGear_FlashInsert_SC = readInt(s, "DefaultPriceGear_FlashInsert_SC", 0);
    isShowEstAmount = readBool(s, "isShowEstAmount", true);
    isEnableInsertAmount = readBool(s, "isEnableInsertAmount", false);
    InsertAmountUnitType = readInt(s, "InsertAmountUnitType", 1);
    s.endGroup();

    for (int i = 0; i < 6; ++i) {
        s.beginGroup(QStringLiteral("SS_FI_SC_Split_") + QLatin1String(kSplitWords[i]));
        if (!s.childKeys().isEmpty()) {
            FlashInsertSplitParam &p = splitParams[i];
            p.enabled = readBool(s, "enabled", false);
            p.mode = readInt(s, "mode", 0);
            p.basevol = readInt(s, "basevol", 1000000);
            p.uppervol = readInt(s, "uppervol", 1000000);
            p.decreasingvol = readInt(s, "decreasingvol", 10000);
            p.lowervol = readInt(s, "lowervol", 1000000);
        }
        s.endGroup();
    }
    modifySplitParam();

    s.beginGroup(QStringLiteral("SS_FI_O"));
    DefaultPriceGear_FlashInsert_O = readInt(s, "DefaultPriceGear_FlashInsert_O", 0);
    DefaultVolume_O = readInt(s, "DefaultVolume_O", 1);
    SH_LimitPrice_Type = readInt(s, "SH_LimitPrice_Type", 0);
    SH_MarketPrice_Type = readInt(s, "SH_MarketPrice_Type", 0);
    SZ_LimitPrice_Type = readInt(s, "SZ_LimitPrice_Type", 0);
    SZ_MarketPrice_Type = readInt(s, "SZ_MarketPrice_Type", 0);
    s.endGroup();
    readOptionSplit(s, "SS_FI_O_Split_Limit", optionSplitLimit, 50);
    readOptionSplit(s, "SS_FI_O_Split_Market", optionSplitMarket, 10);

    s.beginGroup(QStringLiteral("SS_CI_SC"));
    DefaultPriceGear_ClassicInsert_SC = readInt(s, "DefaultPriceGear_ClassicInsert_SC", 0);
    ClearAfterOrder_ClassicInsert_SC = readBool(s, "ClearAfterOrder_ClassicInsert_SC", false);
    RecoverSecIDAfterSwitch_Classic_Insert_SC = readBool(s, "RecoverSecIDAfterSwitch_Classic_Insert_SC", true);
    s.endGroup();

    s.beginGroup(QStringLiteral("SS_Strategy_SC"));
    Strategy_SOI_isDisplay = readBool(s, "Strategy_SOI_isDisplay", false);
    Strategy_SOI_isDirectionBuy = readBool(s, "Strategy_SOI_isDirectionBuy", true);
    Strategy_SOI_MaxVolumeRatio = readInt(s, "Strategy_SOI_MaxVolumeRatio", 0);
    s.endGroup();

    s.beginGroup(QStringLiteral("SS_TrigOrd_SC"));
    TrigOrd_SOI_MaxVolumeRatio = readInt(s, "TrigOrd_SOI_MaxVolumeRatio", 0);
    s.endGroup();

    s.beginGroup(QStringLiteral("SS_CompCond_SC"));
    CC_isAutoStart = readBool(s, "CC_isAutoStart", true);
    CC_adjustpriceType = readInt(s, "CC_adjustpriceType", 1);
    CC_expupdateType = readInt(s, "CC_expupdateType", 1);
    s.endGroup();

    s.beginGroup(QStringLiteral("SS_SchedOrd_SC"));
    SchedOrd_isAutoStart_uigenerate = readBool(s, "SchedOrd_isAutoStart_uigenerate", true);
    SchedOrd_isAutoStart_import = readBool(s, "SchedOrd_isAutoStart_import", true);
    SchedOrd_isSendOrder_Expired = readBool(s, "SchedOrd_isSendOrder_Expired", false);
    SchedOrd_FlowRateControlMode_Enable = readBool(s, "SchedOrd_FlowRateControlMode_Enable", false);
    SchedOrd_FlowRateControl_Param_FromCounter = readBool(s, "SchedOrd_FlowRateControl_Param_FromCounter", true);
    SchedOrd_FlowRateControl_Param_CustomValue = readInt(s, "SchedOrd_FlowRateControl_Param_CustomValue", 5);
    s.endGroup();

    s.beginGroup(QStringLiteral("SS_Iceberg_SC"));
    Iceberg_isAutoStart = readBool(s, "Iceberg_isAutoStart", true);
    Iceberg_isComplete_AllTraded = readBool(s, "Iceberg_isComplete_AllTraded", true);
    s.endGroup();

    s.beginGroup(QStringLiteral("SS_General"));
    isLogDebugON = readBool(s, "isLogDebugON", false);
    isPostAutoUpdate = readBool(s, "isPostAutoUpdate", true);
    isDisableTrade = readBool(s, "isDisableTrade", false);
    isMultiNodeLoginConfirm = readBool(s, "isMultiNodeLoginConfirm", true);
    overtimeMinutes = readInt(s, "overtimeMinutes", 0);
    s.endGroup();

    s.beginGroup(QStringLiteral("SS_Login"));
    isAutoLoadLastUserID = readBool(s, "isAutoLoadLastUserID", true);
    isNodeManualMode = readBool(s, "isNodeManualMode", true);
    ISPFilter_ChinaTelecom = readBool(s, "ISPFilter_ChinaTelecom", true);
    ISPFilter_ChinaUnicom = readBool(s, "ISPFilter_ChinaUnicom", true);
    ISPFilter_ChinaMobile = readBool(s, "ISPFilter_ChinaMobile", true);
    s.endGroup();

    s.beginGroup(QStringLiteral("Miscellaneous"));
    isTestMode = readBool(s, "isTestMode", false);
    bAlertInfoDisplayOnlyOnce = readBool(s, "bAlertInfoDisplayOnlyOnce", false);
    AlertInfoLastDate = s.value(QStringLiteral("AlertInfoLastDate"), QString()).toString();
    s.endGroup();
}

void WindowManager::saveSettingSystemMainwindow()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_MainWindow"));
    write(*s, "isInsertOrderConfirm", isInsertOrderConfirm);
    write(*s, "isCancelOrderConfirm", isCancelOrderConfirm);
    write(*s, "isCalcUsingTPC_SC", isCalcUsingTPC_SC);
    write(*s, "isCalcUsingTPC_O", isCalcUsingTPC_O);
    write(*s, "isCalcProfitRateAfterSellOut_SC", isCalcProfitRateAfterSellOut_SC);
    write(*s, "isCancelAllBtn_OnlyBS", isCancelAllBtn_OnlyBS);
    write(*s, "isSelfDeal", isSelfDeal.load());
    write(*s, "isPosQuotaTypeNormal", isPosQuotaTypeNormal.load());
    write(*s, "isSoundTypeTrade", isSoundTypeTrade);
    write(*s, "isSoundTypeCancel", isSoundTypeCancel);
    write(*s, "soundID", soundID);
    write(*s, "soundVolume", soundVolume);
    write(*s, "scaleFactor", scaleFactor);
    write(*s, "HKtype", HKtype);
    write(*s, "EMDtype", EMDtype);
    s->endGroup();
}

void WindowManager::saveSettingSystemFlashInsert_SC_Others()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_FI_SC"));
    write(*s, "DefaultPriceGear_FlashInsert_SC", DefaultPriceGear_FlashInsert_SC);
    write(*s, "isShowEstAmount", isShowEstAmount);
    write(*s, "isEnableInsertAmount", isEnableInsertAmount);
    write(*s, "InsertAmountUnitType", InsertAmountUnitType);
    s->endGroup();
}

void WindowManager::saveSettingSystemFlashInsert_SC_SplitParam()
{
    modifySplitParam();
    auto s = openSettings();
    for (int i = 0; i < 6; ++i) {
        const FlashInsertSplitParam &p = splitParams[i];
        s->beginGroup(QStringLiteral("SS_FI_SC_Split_") + QLatin1String(kSplitWords[i]));
        write(*s, "enabled", p.enabled);
        write(*s, "mode", p.mode);
        write(*s, "basevol", p.basevol);
        write(*s, "uppervol", p.uppervol);
        write(*s, "decreasingvol", p.decreasingvol);
        write(*s, "lowervol", p.lowervol);
        s->endGroup();
    }
}

void WindowManager::saveSettingSystemFlashInsert_O()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_FI_O"));
    write(*s, "DefaultPriceGear_FlashInsert_O", DefaultPriceGear_FlashInsert_O);
    write(*s, "DefaultVolume_O", DefaultVolume_O);
    write(*s, "SH_LimitPrice_Type", SH_LimitPrice_Type);
    write(*s, "SH_MarketPrice_Type", SH_MarketPrice_Type);
    write(*s, "SZ_LimitPrice_Type", SZ_LimitPrice_Type);
    write(*s, "SZ_MarketPrice_Type", SZ_MarketPrice_Type);
    s->endGroup();
    writeOptionSplit(*s, "SS_FI_O_Split_Limit", optionSplitLimit);
    writeOptionSplit(*s, "SS_FI_O_Split_Market", optionSplitMarket);
}

void WindowManager::saveSettingSystemClassicInsert_SC()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_CI_SC"));
    write(*s, "DefaultPriceGear_ClassicInsert_SC", DefaultPriceGear_ClassicInsert_SC);
    write(*s, "ClearAfterOrder_ClassicInsert_SC", ClearAfterOrder_ClassicInsert_SC);
    write(*s, "RecoverSecIDAfterSwitch_Classic_Insert_SC", RecoverSecIDAfterSwitch_Classic_Insert_SC);
    s->endGroup();
}

void WindowManager::saveSettingSystemStrategy_SC()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_Strategy_SC"));
    write(*s, "Strategy_SOI_isDisplay", Strategy_SOI_isDisplay);
    write(*s, "Strategy_SOI_isDirectionBuy", Strategy_SOI_isDirectionBuy);
    write(*s, "Strategy_SOI_MaxVolumeRatio", Strategy_SOI_MaxVolumeRatio);
    s->endGroup();
}

void WindowManager::saveSettingSystemCompCond_SC()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_CompCond_SC"));
    write(*s, "CC_isAutoStart", CC_isAutoStart);
    write(*s, "CC_adjustpriceType", CC_adjustpriceType);
    write(*s, "CC_expupdateType", CC_expupdateType);
    s->endGroup();
}

void WindowManager::saveSettingSystemSchedOrd_SC()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_SchedOrd_SC"));
    write(*s, "SchedOrd_isAutoStart_uigenerate", SchedOrd_isAutoStart_uigenerate);
    write(*s, "SchedOrd_isAutoStart_import", SchedOrd_isAutoStart_import);
    write(*s, "SchedOrd_isSendOrder_Expired", SchedOrd_isSendOrder_Expired);
    write(*s, "SchedOrd_FlowRateControlMode_Enable", SchedOrd_FlowRateControlMode_Enable);
    write(*s, "SchedOrd_FlowRateControl_Param_FromCounter", SchedOrd_FlowRateControl_Param_FromCounter);
    write(*s, "SchedOrd_FlowRateControl_Param_CustomValue", SchedOrd_FlowRateControl_Param_CustomValue);
    s->endGroup();
}

void WindowManager::saveSettingSystemIceberg_SC()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_Iceberg_SC"));
    write(*s, "Iceberg_isAutoStart", Iceberg_isAutoStart);
    write(*s, "Iceberg_isComplete_AllTraded", Iceberg_isComplete_AllTraded);
    s->endGroup();
}

void WindowManager::saveSettingSystemGeneral()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_General"));
    write(*s, "isLogDebugON", isLogDebugON.load());
    write(*s, "isPostAutoUpdate", isPostAutoUpdate);
    write(*s, "isDisableTrade", isDisableTrade.load());
    write(*s, "isMultiNodeLoginConfirm", isMultiNodeLoginConfirm);
    write(*s, "overtimeMinutes", overtimeMinutes);
    s->endGroup();
}

void WindowManager::saveSettingSystemLogin()
{
    auto s = openSettings();
    s->beginGroup(QStringLiteral("SS_Login"));
    write(*s, "isAutoLoadLastUserID", isAutoLoadLastUserID);
    write(*s, "isNodeManualMode", isNodeManualMode);
    write(*s, "ISPFilter_ChinaTelecom", ISPFilter_ChinaTelecom);
    write(*s, "ISPFilter_ChinaUnicom", ISPFilter_ChinaUnicom);
    write(*s, "ISPFilter_ChinaMobile", ISPFilter_ChinaMobile);
    s->endGroup();
}

} // namespace LOZ_SC_Space
