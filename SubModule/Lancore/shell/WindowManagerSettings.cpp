// The settings file "data/config/SettingSystem.ini": loader, writers and the
// repair of the flash-order split rules.
#include "shell/WindowManager.h"
#include "shell/ProgramFile.h"
#include "shell/ProgramIni.h"

#include <QDir>

#include <climits>
#include <functional>
#include <initializer_list>
#include <vector>

namespace LOZ_SC_Space {

namespace {

const char *const kSplitWords[6] = {"NormalStock", "NormalBond", "SHKClimit", "SHKCmarket", "SZCYlimit", "SZCYmarket"};

// Built-in quantity and decrement of each class.
const int kSplitDefaults[6][2] = {
    {1000000, 100}, {1000000, 10}, {100000, 100}, {50000, 100}, {300000, 100}, {150000, 100},
};

// One key of the file: the loader and the writer of its group both use it,
// so a key is spelt once.
struct KeySpec
{
    const char *name;
    QVariant def;
    std::function<QVariant(const WindowManager &)> get;
    std::function<void(WindowManager &, const QVariant &)> set;
    // Integer keys: a value outside [lo, hi] is not one the program can use
    // and falls back to the default.
    int lo = INT_MIN;
    int hi = INT_MAX;
};

struct GroupSpec
{
    const char *name;
    std::vector<KeySpec> keys;
};

// A key held in the member of the same name.
#define LAN_BOOL(member, def)                                                                  \
    KeySpec { #member, QVariant(bool(def)), [](const WindowManager &w) { return QVariant(bool(w.member)); }, \
              [](WindowManager &w, const QVariant &v) { w.member = v.toBool(); } }
#define LAN_INT(member, def) LAN_INT_IN(member, def, INT_MIN, INT_MAX)
#define LAN_INT_IN(member, def, lo, hi)                                                        \
    KeySpec { #member, QVariant(int(def)), [](const WindowManager &w) { return QVariant(int(w.member)); }, \
              [](WindowManager &w, const QVariant &v) { w.member = v.toInt(); }, lo, hi }
// A key held in a field of an option split rule.
#define LAN_OPT_BOOL(rule, field, def)                                                         \
    KeySpec { #field, QVariant(bool(def)), [](const WindowManager &w) { return QVariant(w.rule.field); }, \
              [](WindowManager &w, const QVariant &v) { w.rule.field = v.toBool(); } }
// Counts and intervals of a split rule are never negative.
#define LAN_OPT_INT(rule, field, def)                                                          \
    KeySpec { #field, QVariant(int(def)), [](const WindowManager &w) { return QVariant(w.rule.field); }, \
              [](WindowManager &w, const QVariant &v) { w.rule.field = v.toInt(); }, 0, INT_MAX }

const GroupSpec &mainWindowGroup()
{
    static const GroupSpec g{"SS_MainWindow",
                             {LAN_BOOL(isInsertOrderConfirm, true), LAN_BOOL(isCancelOrderConfirm, true),
                              LAN_BOOL(isCalcUsingTPC_SC, true), LAN_BOOL(isCalcUsingTPC_O, false),
                              LAN_BOOL(isCalcProfitRateAfterSellOut_SC, false), LAN_BOOL(isCancelAllBtn_OnlyBS, true),
                              LAN_BOOL(isSelfDeal, true), LAN_BOOL(isPosQuotaTypeNormal, true),
                              LAN_BOOL(isSoundTypeTrade, false), LAN_BOOL(isSoundTypeCancel, false),
                              LAN_INT(soundID, 1), LAN_INT_IN(soundVolume, 80, 0, 100),
                              LAN_INT_IN(scaleFactor, 100, 1, INT_MAX),
                              LAN_INT(HKtype, 2), LAN_INT(EMDtype, 0)}};
    return g;
}

const GroupSpec &flashInsertGroup()
{
    static const GroupSpec g{"SS_FI_SC",
                             {LAN_INT(DefaultPriceGear_FlashInsert_SC, 0), LAN_BOOL(isShowEstAmount, true),
                              LAN_BOOL(isEnableInsertAmount, false), LAN_INT(InsertAmountUnitType, 1)}};
    return g;
}

const GroupSpec &optionGroup()
{
    static const GroupSpec g{"SS_FI_O",
                             {LAN_INT(DefaultPriceGear_FlashInsert_O, 0), LAN_INT_IN(DefaultVolume_O, 1, 0, INT_MAX),
                              LAN_INT(SH_LimitPrice_Type, 0), LAN_INT(SH_MarketPrice_Type, 0),
                              LAN_INT(SZ_LimitPrice_Type, 0), LAN_INT(SZ_MarketPrice_Type, 0)}};
    return g;
}

const GroupSpec &optionLimitGroup()
{
    static const GroupSpec g{"SS_FI_O_Split_Limit",
                             {LAN_OPT_BOOL(optionSplitLimit, enabled, false), LAN_OPT_INT(optionSplitLimit, threshold, 50),
                              LAN_OPT_INT(optionSplitLimit, upper, 50), LAN_OPT_INT(optionSplitLimit, lower, 50),
                              LAN_OPT_INT(optionSplitLimit, sleepvolume, 1),
                              LAN_OPT_INT(optionSplitLimit, sleepinterval, 1000)}};
    return g;
}

const GroupSpec &optionMarketGroup()
{
    static const GroupSpec g{"SS_FI_O_Split_Market",
                             {LAN_OPT_BOOL(optionSplitMarket, enabled, false), LAN_OPT_INT(optionSplitMarket, threshold, 10),
                              LAN_OPT_INT(optionSplitMarket, upper, 10), LAN_OPT_INT(optionSplitMarket, lower, 10),
                              LAN_OPT_INT(optionSplitMarket, sleepvolume, 1),
                              LAN_OPT_INT(optionSplitMarket, sleepinterval, 1000)}};
    return g;
}

const GroupSpec &classicInsertGroup()
{
    static const GroupSpec g{"SS_CI_SC",
                             {LAN_INT(DefaultPriceGear_ClassicInsert_SC, 0), LAN_BOOL(ClearAfterOrder_ClassicInsert_SC, false),
                              LAN_BOOL(RecoverSecIDAfterSwitch_Classic_Insert_SC, true)}};
    return g;
}

const GroupSpec &strategyGroup()
{
    static const GroupSpec g{"SS_Strategy_SC",
                             {LAN_BOOL(Strategy_SOI_isDisplay, false), LAN_BOOL(Strategy_SOI_isDirectionBuy, true),
                              LAN_INT_IN(Strategy_SOI_MaxVolumeRatio, 0, 0, 100)}};
    return g;
}

const GroupSpec &trigOrdGroup()
{
    static const GroupSpec g{"SS_TrigOrd_SC", {LAN_INT_IN(TrigOrd_SOI_MaxVolumeRatio, 0, 0, 100)}};
    return g;
}

const GroupSpec &compCondGroup()
{
    static const GroupSpec g{"SS_CompCond_SC",
                             {LAN_BOOL(CC_isAutoStart, true), LAN_INT(CC_adjustpriceType, 1), LAN_INT(CC_expupdateType, 1)}};
    return g;
}

const GroupSpec &schedOrdGroup()
{
    static const GroupSpec g{"SS_SchedOrd_SC",
                             {LAN_BOOL(SchedOrd_isAutoStart_uigenerate, true), LAN_BOOL(SchedOrd_isAutoStart_import, true),
                              LAN_BOOL(SchedOrd_isSendOrder_Expired, false),
                              LAN_BOOL(SchedOrd_FlowRateControlMode_Enable, false),
                              LAN_BOOL(SchedOrd_FlowRateControl_Param_FromCounter, true),
                              LAN_INT_IN(SchedOrd_FlowRateControl_Param_CustomValue, 5, 1, INT_MAX)}};
    return g;
}

const GroupSpec &icebergGroup()
{
    static const GroupSpec g{"SS_Iceberg_SC",
                             {LAN_BOOL(Iceberg_isAutoStart, true), LAN_BOOL(Iceberg_isComplete_AllTraded, true)}};
    return g;
}

// The two start-up keys of this group are read by the program before the
// singleton exists and are never written here.
const GroupSpec &generalGroup()
{
    static const GroupSpec g{"SS_General",
                             {LAN_BOOL(isLogDebugON, false), LAN_BOOL(isPostAutoUpdate, true),
                              LAN_BOOL(isDisableTrade, false), LAN_BOOL(isMultiNodeLoginConfirm, true),
                              LAN_INT(overtimeMinutes, 0)}};
    return g;
}

const GroupSpec &loginGroup()
{
    static const GroupSpec g{"SS_Login",
                             {LAN_BOOL(isAutoLoadLastUserID, true), LAN_BOOL(isNodeManualMode, true),
                              LAN_BOOL(ISPFilter_ChinaTelecom, true), LAN_BOOL(ISPFilter_ChinaUnicom, true),
                              LAN_BOOL(ISPFilter_ChinaMobile, true)}};
    return g;
}

const GroupSpec &miscGroup()
{
    static const GroupSpec g{
        "Miscellaneous",
        {LAN_BOOL(isTestMode, false), LAN_BOOL(bAlertInfoDisplayOnlyOnce, false),
         KeySpec{"AlertInfoLastDate", QVariant(QString()),
                 [](const WindowManager &w) { return QVariant(w.AlertInfoLastDate); },
                 [](WindowManager &w, const QVariant &v) { w.AlertInfoLastDate = v.toString(); }}}};
    return g;
}

#undef LAN_BOOL
#undef LAN_INT
#undef LAN_INT_IN
#undef LAN_OPT_BOOL
#undef LAN_OPT_INT


void readGroup(QSettings &s, const GroupSpec &g, WindowManager &w)
{
    s.beginGroup(QLatin1String(g.name));
    for (const KeySpec &k : g.keys) {
        QVariant v = s.value(QLatin1String(k.name), k.def);
        if (k.def.type() == QVariant::Int && (v.toInt() < k.lo || v.toInt() > k.hi))
            v = k.def;
        k.set(w, v);
    }
    s.endGroup();
}

void writeGroup(QSettings &s, const GroupSpec &g, const WindowManager &w)
{
    s.beginGroup(QLatin1String(g.name));
    for (const KeySpec &k : g.keys)
        s.setValue(QLatin1String(k.name), k.get(w));
    s.endGroup();
}

const QString &settingsFileName()
{
    static const QString name = QStringLiteral("设置文件");
    return name;
}

// Opens the file, writes the groups and closes it. The settings dialog
// tells a failure in its own words.
bool saveGroups(std::initializer_list<const GroupSpec *> groups, const WindowManager &w)
{
    auto s = openSettingSystemIni();
    for (const GroupSpec *g : groups)
        writeGroup(*s, *g, w);
    return saveProgramIni(*s, settingsFileName(), IniSaveFailure::CallerTells);
}

int readInt(QSettings &s, const char *key, int def)
{
    return s.value(QLatin1String(key), def).toInt();
}

} // namespace

QString WindowManager::getSettingSytemIniFilePath()
{
    return programDirectory() + QStringLiteral("/data/config/SettingSystem.ini");
}

void WindowManager::mkpath_Data_Config()
{
    makeProgramFolder(programDirectory() + QStringLiteral("/data/config"));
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
    return it != splitParams.constEnd() && isSplitParamValid(it.value());
}

bool WindowManager::isSplitParamValid(const FlashInsertSplitParam &p)
{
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
    auto settings = openSettingSystemIni();
    QSettings &s = *settings;

    readGroup(s, mainWindowGroup(), *this);
    readGroup(s, flashInsertGroup(), *this);
    for (int i = 0; i < 6; ++i) {
        s.beginGroup(QStringLiteral("SS_FI_SC_Split_") + QLatin1String(kSplitWords[i]));
        if (!s.childKeys().isEmpty()) {
            FlashInsertSplitParam &p = splitParams[i];
            p.enabled = s.value(QStringLiteral("enabled"), false).toBool();
            p.mode = readInt(s, "mode", 0);
            p.basevol = readInt(s, "basevol", 1000000);
            p.uppervol = readInt(s, "uppervol", 1000000);
            p.decreasingvol = readInt(s, "decreasingvol", 10000);
            p.lowervol = readInt(s, "lowervol", 1000000);
        }
        s.endGroup();
    }
    modifySplitParam();
    for (const GroupSpec *g : {&optionGroup(), &optionLimitGroup(), &optionMarketGroup(), &classicInsertGroup(),
                               &strategyGroup(), &trigOrdGroup(), &compCondGroup(), &schedOrdGroup(),
                               &icebergGroup(), &generalGroup(), &loginGroup(), &miscGroup()})
        readGroup(s, *g, *this);
}

bool WindowManager::saveSettingSystemMainwindow()
{
    return saveGroups({&mainWindowGroup()}, *this);
}

bool WindowManager::saveSettingSystemFlashInsert_SC_Others()
{
    return saveGroups({&flashInsertGroup()}, *this);
}

bool WindowManager::saveSettingSystemFlashInsert_SC_SplitParam()
{
    modifySplitParam();
    auto s = openSettingSystemIni();
    for (int i = 0; i < 6; ++i) {
        const FlashInsertSplitParam &p = splitParams[i];
        s->beginGroup(QStringLiteral("SS_FI_SC_Split_") + QLatin1String(kSplitWords[i]));
        s->setValue(QStringLiteral("enabled"), p.enabled);
        s->setValue(QStringLiteral("mode"), p.mode);
        s->setValue(QStringLiteral("basevol"), p.basevol);
        s->setValue(QStringLiteral("uppervol"), p.uppervol);
        s->setValue(QStringLiteral("decreasingvol"), p.decreasingvol);
        s->setValue(QStringLiteral("lowervol"), p.lowervol);
        s->endGroup();
    }
    return saveProgramIni(*s, settingsFileName(), IniSaveFailure::CallerTells);
}

bool WindowManager::saveSettingSystemFlashInsert_O()
{
    return saveGroups({&optionGroup(), &optionLimitGroup(), &optionMarketGroup()}, *this);
}

bool WindowManager::saveSettingSystemClassicInsert_SC()
{
    return saveGroups({&classicInsertGroup()}, *this);
}

bool WindowManager::saveSettingSystemStrategy_SC()
{
    return saveGroups({&strategyGroup()}, *this);
}

bool WindowManager::saveSettingSystemCompCond_SC()
{
    return saveGroups({&compCondGroup()}, *this);
}

bool WindowManager::saveSettingSystemSchedOrd_SC()
{
    return saveGroups({&schedOrdGroup()}, *this);
}

bool WindowManager::saveSettingSystemIceberg_SC()
{
    return saveGroups({&icebergGroup()}, *this);
}

bool WindowManager::saveSettingSystemGeneral()
{
    return saveGroups({&generalGroup()}, *this);
}

bool WindowManager::saveSettingSystemLogin()
{
    return saveGroups({&loginGroup()}, *this);
}

} // namespace LOZ_SC_Space
