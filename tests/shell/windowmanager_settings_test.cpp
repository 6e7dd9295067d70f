/*
 * Checks how the window manager reads its settings file into members and writes them back group by
 * group. A test places an ini file at kIni or leaves it out, calls loadSettingSystemAll and
 * compares the members; the writer tests change members, call save methods and read the result
 * with a separate QSettings. The split rules of the six order classes sit in splitParams by index,
 * and the tables kDefaultSplits and kClassNames follow the same order. The last tests put a pipe,
 * a device link or a plain file in the way and look for the logged warnings.
 */
#include "windowmanager_fixture.h"

#include <QSettings>

#include <functional>

#include <sys/stat.h>

using namespace LOZ_SC_Space;

namespace {

// Relative to the test's folder. The helpers that write files take it as it is, while QFile and
// QSettings need it passed through path() first.
const char *const kIni = "data/config/SettingSystem.ini";

// The expected split rule, filled by position, so the field order matters: {true, 2, 5000, 3000,
// 3000, 0} is mode 2 with basevol 5000, uppervol and lowervol 3000 and decreasingvol 0.
struct Split
{
    bool enabled;
    int mode, basevol, uppervol, lowervol, decreasingvol;
};

// EXPECT does not stop at the first difference, so one call reports each wrong field. The trace
// adds which rule was compared, as the line numbers are shared by the callers.
void expectSplit(const FlashInsertSplitParam &p, const Split &e, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(p.enabled, e.enabled);
    EXPECT_EQ(p.mode, e.mode);
    EXPECT_EQ(p.basevol, e.basevol);
    EXPECT_EQ(p.uppervol, e.uppervol);
    EXPECT_EQ(p.lowervol, e.lowervol);
    EXPECT_EQ(p.decreasingvol, e.decreasingvol);
}

// Built-in rule of each order class, in class order.
const Split kDefaultSplits[6] = {
    {false, 0, 1000000, 1000000, 1000000, 100}, {false, 0, 1000000, 1000000, 1000000, 10},
    {false, 0, 100000, 100000, 100000, 100},    {false, 0, 50000, 50000, 50000, 100},
    {false, 0, 300000, 300000, 300000, 100},    {false, 0, 150000, 150000, 150000, 100},
};
// The index is the one used in splitParams, and the name ends the group name in the file: index 3
// is stored under SS_FI_SC_Split_SHKCmarket. Reordering one of the tables alone would compare a
// class with the rule of another.
const char *const kClassNames[6] = {"NormalStock", "NormalBond", "SHKClimit", "SHKCmarket", "SZCYlimit", "SZCYmarket"};

class SettingsTest : public lantest::WindowManagerTest
{
};

} // namespace

TEST_F(SettingsTest, MissingFileGivesEveryDefaultAndCreatesNoFile)
{
    // Spoil the constructor values so that only the loader can restore them.
    wm->isInsertOrderConfirm = false;
    wm->soundVolume = 1;
    wm->isPostAutoUpdate = false;
    wm->overtimeMinutes = 99;
    wm->optionSplitMarket.threshold = 1;

    wm->loadSettingSystemAll();

    EXPECT_TRUE(QDir(path("data/config")).exists());
    // Loading without a file must not write one, so a later program start still sees that nothing
    // was ever saved.
    EXPECT_FALSE(QFile::exists(path(kIni)));
    EXPECT_TRUE(wm->isInsertOrderConfirm);
    EXPECT_TRUE(wm->isCalcUsingTPC_SC);
    EXPECT_FALSE(wm->isCalcUsingTPC_O);
    EXPECT_TRUE(wm->isSelfDeal);
    EXPECT_EQ(wm->soundID, 1);
    EXPECT_EQ(wm->soundVolume, 80);
    EXPECT_EQ(wm->scaleFactor, 100);
    EXPECT_EQ(wm->HKtype, 2);
    EXPECT_EQ(wm->EMDtype, 0);
    EXPECT_EQ(wm->InsertAmountUnitType, 1);
    EXPECT_EQ(wm->DefaultVolume_O, 1);
    EXPECT_EQ(wm->CC_adjustpriceType, 1);
    EXPECT_EQ(wm->SchedOrd_FlowRateControl_Param_CustomValue, 5);
    EXPECT_TRUE(wm->RecoverSecIDAfterSwitch_Classic_Insert_SC);
    EXPECT_TRUE(wm->isPostAutoUpdate);
    EXPECT_FALSE(wm->getDetailedLog());
    EXPECT_FALSE(wm->JudgeIsDisableTrade());
    EXPECT_EQ(wm->overtimeMinutes, 0);
    EXPECT_TRUE(wm->isMultiNodeLoginConfirm);
    EXPECT_TRUE(wm->ISPFilter_ChinaMobile);
    EXPECT_FALSE(wm->isTestMode);
    EXPECT_TRUE(wm->AlertInfoLastDate.isEmpty());

    // The two option rules have different default thresholds, 50 and 10, so mixing up their groups
    // would show here.
    EXPECT_EQ(wm->optionSplitLimit.threshold, 50);
    EXPECT_EQ(wm->optionSplitLimit.lower, 50);
    EXPECT_EQ(wm->optionSplitMarket.threshold, 10);
    EXPECT_EQ(wm->optionSplitMarket.sleepinterval, 1000);

    // splitParams can be filled through operator[] after clear(), as a map can, so reading a
    // missing index might create it silently. The size check comes first to catch that.
    ASSERT_EQ(wm->splitParams.size(), 6);
    for (int i = 0; i < 6; ++i)
        expectSplit(wm->splitParams[i], kDefaultSplits[i], kClassNames[i]);
}

// A rule that fails its check is replaced as a whole by the built-in one, which is switched off,
// and not mended field by field. A key missing from a group that is present is another matter: it
// takes the group's own default, so index 1 gets decreasingvol 10000 where the built-in rule has
// 10.
TEST_F(SettingsTest, LoaderConvertsTextsAndRepairsInvalidSplitRules)
{
    copyFixture("settings_mixed.ini", kIni);
    wm->loadSettingSystemAll();

    EXPECT_TRUE(wm->getDetailedLog());
    EXPECT_FALSE(wm->isPostAutoUpdate);
    EXPECT_TRUE(wm->JudgeIsDisableTrade()) << "any text but empty, 0 or false is true";
    EXPECT_EQ(wm->overtimeMinutes, 0) << "a non-number reads as 0";
    EXPECT_FALSE(wm->isInsertOrderConfirm);
    EXPECT_FALSE(wm->isCancelOrderConfirm);
    EXPECT_FALSE(wm->isSelfDeal) << "case does not matter";
    EXPECT_EQ(wm->soundID, 4);
    EXPECT_EQ(wm->soundVolume, 35);
    EXPECT_EQ(wm->scaleFactor, 125);
    EXPECT_EQ(wm->HKtype, 1);
    EXPECT_EQ(wm->EMDtype, 3);
    EXPECT_EQ(wm->TrigOrd_SOI_MaxVolumeRatio, 40);
    EXPECT_TRUE(wm->isTestMode);
    EXPECT_TRUE(wm->bAlertInfoDisplayOnlyOnce);
    EXPECT_EQ(wm->AlertInfoLastDate, QStringLiteral("20260410"));
    EXPECT_TRUE(wm->optionSplitMarket.enabled);
    EXPECT_EQ(wm->optionSplitMarket.threshold, 20);
    EXPECT_EQ(wm->optionSplitMarket.upper, 10);

    // Absent group: built-in default.
    expectSplit(wm->splitParams[0], kDefaultSplits[0], "absent group");
    // Only "enabled": the other keys take the group defaults, valid in mode 0.
    expectSplit(wm->splitParams[1], {true, 0, 1000000, 1000000, 1000000, 10000}, "enabled only");
    // Mode 1 with decrement equal to the upper limit: invalid, default (off).
    expectSplit(wm->splitParams[2], kDefaultSplits[2], "mode 1 decrement == upper");
    // Mode 2 with lower equal to upper: valid and kept.
    expectSplit(wm->splitParams[3], {true, 2, 5000, 3000, 3000, 0}, "mode 2 lower == upper");
    // Mode 3: invalid.
    expectSplit(wm->splitParams[4], kDefaultSplits[4], "mode 3");
    // Trigger quantity 0: invalid.
    expectSplit(wm->splitParams[5], kDefaultSplits[5], "basevol 0");
}

// Pins down what modifySplitParam accepts. The mode must be 0, 1 or 2 and uppervol above 0. Mode 1
// also needs a decrement from 1 to one below uppervol, so 9 passes and 11 fails with an upper
// limit of 10; mode 2 needs lowervol from 1 up to uppervol. Fields that a mode does not use may
// hold anything, even negative numbers.
TEST_F(SettingsTest, SplitValidityBoundaries)
{
    struct Case
    {
        const char *what;
        FlashInsertSplitParam p;
        bool valid;
    };
    const Case cases[] = {
        {"mode 0 ignores lower and decrement", {true, 0, 1, 1, -5, -5}, true},
        {"upper 0", {true, 0, 10, 0, 1, 1}, false},
        {"negative mode", {true, -1, 10, 10, 1, 1}, false},
        {"mode 1 decrement below upper", {true, 1, 10, 10, 0, 9}, true},
        {"mode 1 decrement 0", {true, 1, 10, 10, 5, 0}, false},
        {"mode 1 decrement above upper", {true, 1, 10, 10, 5, 11}, false},
        {"mode 2 lower 0", {true, 2, 10, 10, 0, 5}, false},
        {"mode 2 lower above upper", {true, 2, 10, 10, 11, 5}, false},
        {"mode 2 ignores decrement", {true, 2, 10, 10, 1, -3}, true},
        {"basevol below upper is allowed", {true, 0, 1, 500, 1, 1}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        wm->splitParams.clear();
        for (int i = 0; i < 6; ++i)
            wm->splitParams[i] = c.p;
        wm->modifySplitParam();
        // The same rule was put into all six classes, and one of them is looked at. The cases all
        // have enabled set while the built-in rule has it off, so a replaced rule cannot pass for
        // a kept one.
        const FlashInsertSplitParam &after = wm->splitParams[3];
        const bool kept = after.enabled == c.p.enabled && after.mode == c.p.mode && after.uppervol == c.p.uppervol
            && after.lowervol == c.p.lowervol && after.decreasingvol == c.p.decreasingvol;
        EXPECT_EQ(kept, c.valid);
    }
}

TEST_F(SettingsTest, WritersKeepForeignSectionsAndStartupKeys)
{
    copyFixture("settings_mixed.ini", kIni);
    // The save methods write what the members hold, so the load has to come first. Otherwise the
    // constructor's values would go over those of the file.
    wm->loadSettingSystemAll();
    wm->Iceberg_isAutoStart = false;
    wm->Iceberg_isComplete_AllTraded = false;
    wm->overtimeMinutes = 30;
    wm->isSelfDeal = true;
    wm->saveSettingSystemMainwindow();
    wm->saveSettingSystemFlashInsert_SC_Others();
    wm->saveSettingSystemFlashInsert_SC_SplitParam();
    wm->saveSettingSystemFlashInsert_O();
    wm->saveSettingSystemClassicInsert_SC();
    wm->saveSettingSystemStrategy_SC();
    wm->saveSettingSystemCompCond_SC();
    wm->saveSettingSystemSchedOrd_SC();
    wm->saveSettingSystemIceberg_SC();
    wm->saveSettingSystemGeneral();
    wm->saveSettingSystemLogin();

    // A second reader looks at what is really on disk. The codec has to be set before a value is
    // read, or the Chinese note in ForeignSection would be decoded wrongly.
    QSettings s(path(kIni), QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    // These keys were in the fixture file and must outlive the saves, even within a group that is
    // written: SS_General receives the new overtimeMinutes, yet is_allow_multiinstance stays.
    EXPECT_EQ(s.value("SS_General/is_allow_multiinstance").toString(), QStringLiteral("true"));
    EXPECT_EQ(s.value("SS_General/IsAutoUpdateAddr").toString(), QStringLiteral("false"));
    EXPECT_EQ(s.value("SS_TrigOrd_SC/TrigOrd_SOI_MaxVolumeRatio").toInt(), 40);
    EXPECT_EQ(s.value("ForeignSection/note").toString(), QStringLiteral("维持原样"));
    EXPECT_EQ(s.value("Miscellaneous/AlertInfoLastDate").toString(), QStringLiteral("20260410"));
    EXPECT_EQ(s.value("SS_MainWindow/isSelfDeal").toString(), QStringLiteral("true"));
    EXPECT_EQ(s.value("SS_General/overtimeMinutes").toString(), QStringLiteral("30"));
    EXPECT_EQ(s.value("SS_FI_SC_Split_SHKCmarket/mode").toInt(), 2);

    // The written values are in force after a restart.
    LOZ_SC_Space::WindowManager::deleteInstance();
    // The old object is gone, so wm must be fetched again, and the new instance needs the message
    // box seam as well.
    wm = LOZ_SC_Space::WindowManager::instance();
    wm->setMsgBoxSeam(&seam);
    wm->loadSettingSystemAll();
    EXPECT_FALSE(wm->Iceberg_isAutoStart);
    EXPECT_FALSE(wm->Iceberg_isComplete_AllTraded);
    EXPECT_EQ(wm->overtimeMinutes, 30);
    EXPECT_EQ(wm->soundID, 4);
}

// Saving applies the same check as loading and mends memory and file together. Rule 4 is in mode 1
// with a decrement of 10 equal to its upper limit, so its default of 300000 is stored in both
// places. Rule 0 is in mode 2 with a lower limit of 100 below its upper limit of 400, so it is
// written unchanged.
TEST_F(SettingsTest, SavingInvalidSplitRuleWritesItsDefault)
{
    wm->loadSettingSystemAll();
    wm->splitParams[4] = {true, 1, 10, 10, 1, 10}; // decrement == upper
    wm->splitParams[0] = {true, 2, 500, 400, 100, 1};
    wm->saveSettingSystemFlashInsert_SC_SplitParam();

    expectSplit(wm->splitParams[4], {false, 0, 300000, 300000, 300000, 100}, "in memory");
    QSettings s(path(kIni), QSettings::IniFormat);
    EXPECT_EQ(s.value("SS_FI_SC_Split_SZCYlimit/enabled").toString(), QStringLiteral("false"));
    EXPECT_EQ(s.value("SS_FI_SC_Split_SZCYlimit/basevol").toInt(), 300000);
    EXPECT_EQ(s.value("SS_FI_SC_Split_SZCYlimit/decreasingvol").toInt(), 100);
    EXPECT_EQ(s.value("SS_FI_SC_Split_NormalStock/mode").toInt(), 2);
    EXPECT_EQ(s.value("SS_FI_SC_Split_NormalStock/lowervol").toInt(), 100);
}

TEST_F(SettingsTest, ShippedDefaultFileMatchesBuiltInDefaults)
{
    // Flattens the settings into strings, with bools as 0 or 1, so that two loads can be compared
    // in one step. A new setting has to be added here too, or a difference between the shipped
    // file and the built-in default goes unnoticed.
    auto snapshot = [this]() {
        QStringList v;
        v << QString::number(wm->isInsertOrderConfirm) << QString::number(wm->isCancelOrderConfirm)
          << QString::number(wm->isCalcUsingTPC_SC) << QString::number(wm->isCalcUsingTPC_O)
          << QString::number(wm->isCalcProfitRateAfterSellOut_SC) << QString::number(wm->isCancelAllBtn_OnlyBS)
          << QString::number(wm->isSelfDeal) << QString::number(wm->isPosQuotaTypeNormal)
          << QString::number(wm->isSoundTypeTrade) << QString::number(wm->isSoundTypeCancel)
          << QString::number(wm->soundID) << QString::number(wm->soundVolume) << QString::number(wm->HKtype)
          << QString::number(wm->scaleFactor) << QString::number(wm->EMDtype)
          << QString::number(wm->DefaultPriceGear_FlashInsert_SC) << QString::number(wm->isShowEstAmount)
          << QString::number(wm->isEnableInsertAmount) << QString::number(wm->InsertAmountUnitType)
          << QString::number(wm->DefaultPriceGear_FlashInsert_O) << QString::number(wm->DefaultVolume_O)
          << QString::number(wm->SH_LimitPrice_Type) << QString::number(wm->SZ_MarketPrice_Type)
          << QString::number(wm->DefaultPriceGear_ClassicInsert_SC) << QString::number(wm->ClearAfterOrder_ClassicInsert_SC)
          << QString::number(wm->RecoverSecIDAfterSwitch_Classic_Insert_SC) << QString::number(wm->Strategy_SOI_isDisplay)
          << QString::number(wm->Strategy_SOI_isDirectionBuy) << QString::number(wm->Strategy_SOI_MaxVolumeRatio)
          << QString::number(wm->TrigOrd_SOI_MaxVolumeRatio) << QString::number(wm->CC_isAutoStart)
          << QString::number(wm->CC_adjustpriceType) << QString::number(wm->CC_expupdateType)
          << QString::number(wm->SchedOrd_isAutoStart_uigenerate) << QString::number(wm->SchedOrd_isAutoStart_import)
          << QString::number(wm->SchedOrd_isSendOrder_Expired) << QString::number(wm->SchedOrd_FlowRateControlMode_Enable)
          << QString::number(wm->SchedOrd_FlowRateControl_Param_FromCounter)
          << QString::number(wm->SchedOrd_FlowRateControl_Param_CustomValue) << QString::number(wm->Iceberg_isAutoStart)
          << QString::number(wm->Iceberg_isComplete_AllTraded) << QString::number(wm->isLogDebugON)
          << QString::number(wm->isPostAutoUpdate) << QString::number(wm->isDisableTrade)
          << QString::number(wm->overtimeMinutes) << QString::number(wm->isMultiNodeLoginConfirm)
          << QString::number(wm->isAutoLoadLastUserID) << QString::number(wm->isNodeManualMode)
          << QString::number(wm->ISPFilter_ChinaTelecom) << QString::number(wm->ISPFilter_ChinaUnicom)
          << QString::number(wm->ISPFilter_ChinaMobile) << QString::number(wm->isTestMode)
          << QString::number(wm->bAlertInfoDisplayOnlyOnce) << wm->AlertInfoLastDate;
        for (const OptionSplitParam &o : {wm->optionSplitLimit, wm->optionSplitMarket})
            v << QString("%1 %2 %3 %4 %5 %6").arg(o.enabled).arg(o.threshold).arg(o.upper).arg(o.lower)
                     .arg(o.sleepvolume).arg(o.sleepinterval);
        for (const FlashInsertSplitParam &p : wm->splitParams)
            v << QString("%1 %2 %3 %4 %5 %6").arg(p.enabled).arg(p.mode).arg(p.basevol).arg(p.uppervol)
                     .arg(p.lowervol).arg(p.decreasingvol);
        return v;
    };
    // No file exists yet, so this load yields the built-in defaults.
    wm->loadSettingSystemAll();
    const QStringList builtIn = snapshot();

    QFile shipped(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/config/SettingSystem.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile(kIni, shipped.readAll());
    // Loads into the same object, so the shipped file has to lead to the very state that the
    // missing file gave.
    wm->loadSettingSystemAll();
    EXPECT_EQ(snapshot(), builtIn);
}

// A number out of range is replaced by the default of its own key, not moved to the nearest bound:
// a soundVolume of -20 gives 80, not 0. Other keys of the group are judged separately.
TEST_F(SettingsTest, NumbersOutsideWhatTheProgramCanUseFallBackToTheDefaults)
{
    writeUtf8(kIni, QStringLiteral("[SS_MainWindow]\nscaleFactor=0\nsoundVolume=-20\n"
                                   "[SS_FI_O]\nDefaultVolume_O=-3\n"
                                   "[SS_FI_O_Split_Limit]\nupper=-1\nsleepinterval=-1000\nsleepvolume=-2\n"
                                   "[SS_Strategy_SC]\nStrategy_SOI_MaxVolumeRatio=-5\n"
                                   "[SS_SchedOrd_SC]\nSchedOrd_FlowRateControl_Param_CustomValue=0\n"));
    wm->loadSettingSystemAll();
    EXPECT_EQ(wm->scaleFactor, 100);
    EXPECT_EQ(wm->soundVolume, 80);
    EXPECT_EQ(wm->DefaultVolume_O, 1);
    EXPECT_EQ(wm->optionSplitLimit.upper, 50);
    EXPECT_EQ(wm->optionSplitLimit.sleepinterval, 1000);
    EXPECT_EQ(wm->optionSplitLimit.sleepvolume, 1);
    EXPECT_EQ(wm->Strategy_SOI_MaxVolumeRatio, 0);
    EXPECT_EQ(wm->SchedOrd_FlowRateControl_Param_CustomValue, 5);

    // These values sit on the border. A soundVolume of 100 and a DefaultVolume_O of 0 are
    // accepted, and both differ from their defaults of 80 and 1, so acceptance cannot be confused
    // with a fallback.
    writeUtf8(kIni, QStringLiteral("[SS_MainWindow]\nscaleFactor=-150\nsoundVolume=100\n"
                                   "[SS_FI_O]\nDefaultVolume_O=0\n"));
    wm->loadSettingSystemAll();
    EXPECT_EQ(wm->scaleFactor, 100);
    EXPECT_EQ(wm->soundVolume, 100);   // the ends of a range are values like any other
    EXPECT_EQ(wm->DefaultVolume_O, 0);
}

TEST_F(SettingsTest, ASpecialFileInPlaceOfTheSettingsIsNeitherReadNorReplaced)
{
    ASSERT_TRUE(QDir().mkpath(path("data/config")));
    struct Case
    {
        const char *what;
        std::function<bool(const QString &)> make;
    } cases[] = {
        {"FIFO", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"link to an endless device", [](const QString &p) { return QFile::link("/dev/zero", p); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the pipe or link of the previous case, since making the next one fails if the
        // name exists. For a link this removes the link itself, not its target.
        QFile::remove(path(kIni));
        ASSERT_TRUE(c.make(path(kIni)));
        // The value 7 is not the default, so finding 100 afterwards proves that the loader did set
        // the defaults and did not just return.
        wm->scaleFactor = 7;
        lantest::WarningCatcher warnings;
        // Neither blocks nor reads for ever: the loader returns with the defaults.
        wm->loadSettingSystemAll();
        EXPECT_EQ(wm->scaleFactor, 100);
        EXPECT_TRUE(warnings.saw(path(kIni)));
        // A save does not replace it and says so.
        wm->saveSettingSystemMainwindow();
        EXPECT_TRUE(warnings.saw(QStringLiteral("设置文件保存失败")));
        struct stat st{};
        // lstat looks at the name itself and does not follow a link. It would therefore notice a
        // link that a save had replaced with a regular file.
        ASSERT_EQ(0, ::lstat(QFile::encodeName(path(kIni)).constData(), &st));
        EXPECT_FALSE(S_ISREG(st.st_mode));
    }
}

TEST_F(SettingsTest, ASaveThatFailsIsLogged)
{
    // A file where the folder should be: nothing can be written below it.
    writeFile("data", QByteArray("not a folder"));
    lantest::WarningCatcher warnings;
    wm->saveSettingSystemIceberg_SC();
    EXPECT_TRUE(warnings.saw(QStringLiteral("设置文件保存失败")));
    // The login record has its own file writer and its own message, so its failure is checked
    // separately from that of the settings.
    wm->lastLoginInfo.UserID = QStringLiteral("100001");
    wm->writeLastLoginInfoIni();
    EXPECT_TRUE(warnings.saw(QStringLiteral("上次登录记录保存失败")));
}
