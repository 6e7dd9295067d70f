// The pages: what they show from the stored settings and what OK stores,
// writes and announces.
#include "settings_fixture.h"

#include "TypedNumbers.h"
#include "table/PriceBox.h"

#include <QLabel>
#include <QTableView>

using namespace LOZ_SC_Space;
using settingstest::SettingsStore;

namespace {

class SettingsPages : public settingstest::SettingsTest
{
protected:
    // Moves away from the page under test, so that the page found after a refusal must have been
    // chosen by OK.
    void showFirstPage()
    {
        QTableView *list = ui().tableView_settingsystemwid_list;
        list->setCurrentIndex(list->model()->index(0, 0));
    }
};

// A stored value that cannot be used is shown as its default and not cut to the nearest limit:
// volume 150 becomes 80, not 100, and scale 60 becomes 100, shown as 1.00. Showing a substitute
// does not count as a change. Once some control of the page is changed, the page is written as
// shown, which replaces the unusable values too.
TEST_F(SettingsPages, MainPageShowsUnusableValuesAsDefaultsAndSavesThemBack)
{
    useIni(QStringLiteral("[SS_MainWindow]\nscaleFactor=60\nsoundVolume=150\nHKtype=5\n"));
    SettingsStore *a = addAccount(ApiType_Stock);
    SettingsStore *b = addAccount(ApiType_Credit);
    QSignalSpy securitiesA(a, &UserData::signal_UpdateAllSecurity);
    QSignalSpy securitiesB(b, &UserData::signal_UpdateAllSecurity);
    QSignalSpy scale(wm, &WindowManager::signal_ScaleFactorChanged);
    open(a);
    EXPECT_EQ(ui().label_ss_mw_scalefactor_value->text(), QStringLiteral("1.00"));
    EXPECT_EQ(ui().horizontalSlider_ss_mw_sound_volume->value(), 80);
    EXPECT_EQ(ui().label_ss_mw_sound_volume->text(), QStringLiteral("80"));
    EXPECT_EQ(ui().comboBox_ss_mw_hk_shsz->currentText(), QStringLiteral("深港通"));
    EXPECT_FALSE(dialog->isPageModified(SettingSystemWid::PageMainWindow));

    // An unrelated check box is enough to have the page written; the three substituted values
    // below come along with it.
    ui().checkBox_ss_mw_CancelConfirm->setChecked(false);
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(stored("SS_MainWindow/scaleFactor").toInt(), 100);
    EXPECT_EQ(stored("SS_MainWindow/soundVolume").toInt(), 80);
    EXPECT_EQ(stored("SS_MainWindow/HKtype").toInt(), 2);
    EXPECT_FALSE(stored("SS_MainWindow/isCancelOrderConfirm").toBool());
    // Both accounts hear of the changed securities once, though the dialog was opened for the
    // first.
    EXPECT_EQ(securitiesA.count(), 1);
    EXPECT_EQ(securitiesB.count(), 1);
    EXPECT_EQ(a->completerRebuilds, 1);
    EXPECT_EQ(scale.count(), 1);
    EXPECT_EQ(wm->scaleFactor, 100);
}

// The preview must use what the controls show, since nothing is stored yet: the chosen sound is
// played at the slider's 40, before OK.
TEST_F(SettingsPages, MainPageSoundIsPreviewedAndAppliedOnOk)
{
    SettingsStore *s = addAccount(ApiType_Stock);
    QSignalSpy scale(wm, &WindowManager::signal_ScaleFactorChanged);
    open(s);
    ui().horizontalSlider_ss_mw_sound_volume->setValue(40);
    EXPECT_EQ(ui().label_ss_mw_sound_volume->text(), QStringLiteral("40"));
    QComboBox *sound = ui().comboBox_ss_mw_sound_wav;
    sound->setCurrentIndex(sound->findData(3));
    // One sound and not two: setting the slider by setValue changed the label but played nothing.
    ASSERT_EQ(played.size(), 1);
    EXPECT_EQ(played[0], qMakePair(QStringLiteral(":/sound/sound_chord.wav"), 40));
    // triggerAction emits actionTriggered as a user's step does, while setValue does not, so this
    // step is the one that plays the volume sound.
    ui().horizontalSlider_ss_mw_sound_volume->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(played.size(), 2);
    EXPECT_EQ(played[1].first, QStringLiteral(":/sound/sound_volume.wav"));

    EXPECT_TRUE(pressOk());
    EXPECT_EQ(wm->soundID, 3);
    EXPECT_EQ(stored("SS_MainWindow/soundID").toInt(), 3);
    EXPECT_EQ(wm->notificationSoundEffect()->source(), QUrl::fromLocalFile(":/sound/sound_chord.wav"));
    // The step has moved the slider on from 40, so the comparison takes the volume from wm.
    // QSoundEffect counts from 0 to 1, hence the division by 100.
    EXPECT_NEAR(wm->notificationSoundEffect()->volume(), wm->soundVolume / 100.0, 0.01);
    // A saved main page without a new scale must not announce one.
    EXPECT_EQ(scale.count(), 0);
}

// Each choice of the main page shows the value in force, for every
// account kind and either stored value, or is not offered where it does
// not apply; OK writes each offered choice as changed and leaves the
// others' keys as they were.
TEST_F(SettingsPages, MainPageChoicesShowTheValueInForceOrAreNotOffered)
{
    // One bit for each kind, so that shownFor can hold several: 3 is stock and credit, 7 is all
    // three.
    enum Kinds { Stock = 1, Credit = 2, Option = 4 };
    struct Choice
    {
        const char *row, *on, *off;
        const char *key;        // for the stock and credit kinds
        const char *optionKey;  // null: not offered to an option account
        int shownFor;
    };
    // The first row has a key of its own for option accounts, while the self-deal row uses one key
    // for all kinds. A null optionKey goes with a shownFor without the Option bit; the loop below
    // skips such a row before it would read the pointer.
    const Choice choices[] = {
        {"widget_ss_mw_PosCost", "radioButton_ss_mw_PosCost_TPC", "radioButton_ss_mw_PosCost_OPC", "isCalcUsingTPC_SC",
         "isCalcUsingTPC_O", Stock | Credit | Option},
        {"widget_ss_mw_SellOutProfitRate", "radioButton_ss_mw_SellOutProfitRate_Display",
         "radioButton_ss_mw_SellOutProfitRate_Hide", "isCalcProfitRateAfterSellOut_SC", nullptr, Stock | Credit},
        {"widget_ss_mw_CancelAllDir", "radioButton_ss_mw_CancelAllDir_onlyBS", "radioButton_ss_mw_CancelAllDir_all",
         "isCancelAllBtn_OnlyBS", nullptr, Stock | Credit},
        {"widget_ss_mw_SelfDeal", "radioButton_ss_mw_SelfDeal_on", "radioButton_ss_mw_SelfDeal_off", "isSelfDeal",
         "isSelfDeal", Stock | Credit | Option},
        {"widget_ss_mw_PosQuota", "radioButton_ss_mw_PosQuota_Normal", "radioButton_ss_mw_PosQuota_Special",
         "isPosQuotaTypeNormal", nullptr, Credit},
    };
    const std::pair<ApiType, int> kinds[] = {{ApiType_Stock, Stock}, {ApiType_Credit, Credit}, {ApiType_SOption, Option}};
    // The keys of all rows, including those a kind is not offered, since the test also checks that
    // those stay as they were.
    const QStringList keys{"isCalcUsingTPC_SC", "isCalcUsingTPC_O", "isCalcProfitRateAfterSellOut_SC",
                           "isCancelAllBtn_OnlyBS", "isSelfDeal", "isPosQuotaTypeNormal"};
    for (const auto &[type, kind] : kinds) {
        // Both values are tried because a control that ignored the file and showed its default
        // would pass with one of them.
        for (const bool value : {true, false}) {
            SCOPED_TRACE(QStringLiteral("kind %1, stored %2").arg(type).arg(value).toStdString());
            QString text = QStringLiteral("[SS_MainWindow]\n");
            for (const QString &key : keys)
                text += key + (value ? QStringLiteral("=true\n") : QStringLiteral("=false\n"));
            // This setting is a number and not a bool, so its two states are 0 and -1.
            text += value ? QStringLiteral("EMDtype=0\n") : QStringLiteral("EMDtype=-1\n");
            useIni(text);
            open(addAccount(type));
            const auto widget = [&](const char *name) { return dialog->findChild<QWidget *>(QLatin1String(name)); };
            const auto radio = [&](const char *name) { return dialog->findChild<QRadioButton *>(QLatin1String(name)); };
            QStringList offered;
            for (const Choice &c : choices) {
                const bool shown = c.shownFor & kind;
                // findChild returns null for an unknown name; stopping here keeps the calls below
                // from using a null widget.
                ASSERT_TRUE(widget(c.row) && radio(c.on) && radio(c.off)) << c.row;
                EXPECT_EQ(!widget(c.row)->isHidden(), shown) << c.row;
                if (!shown)
                    continue;
                EXPECT_EQ(radio(c.on)->isChecked(), value) << c.on;
                EXPECT_EQ(radio(c.off)->isChecked(), !value) << c.off;
                offered << QString::fromLatin1(kind == Option ? c.optionKey : c.key);
                // Picks the opposite button, so every offered key has to come out of OK reversed.
                radio(value ? c.off : c.on)->setChecked(true);
            }
            QComboBox *quotes = ui().comboBox_ss_mw_EMDtype;
            EXPECT_EQ(!widget("widget_ss_mw_EMD")->isHidden(), kind != Option);
            if (kind != Option)
                EXPECT_EQ(quotes->currentData().toInt(), value ? 0 : -1) << quotes->currentText().toStdString();

            EXPECT_TRUE(pressOk());
            // An offered key must be reversed and another must keep its value. For an option
            // account with true stored, isCalcUsingTPC_O and isSelfDeal become false and the other
            // four keys stay true. For a credit account isCalcUsingTPC_O is the one key that
            // stays.
            for (const QString &key : keys)
                EXPECT_EQ(stored(QStringLiteral("SS_MainWindow/") + key).toBool(), offered.contains(key) ? !value : value)
                    << key.toStdString();
        }
    }
}

// Unlike the settings kept in wm, this choice belongs to a single account, so the second account
// must still have none after OK.
TEST_F(SettingsPages, MainPageShareholderChoiceStaysWithItsAccount)
{
    SettingsStore *s = addAccount(ApiType_Stock);
    SettingsStore *other = addAccount(ApiType_Stock);
    s->setDefaultInvestor(QStringLiteral("123"));
    // The shareholder data are keyed by investor and then by a market character; '1' fills the box
    // tested here, and a market without an entry leaves its box empty.
    ShareholderAccountInfo &sh = s->getmpShareholderAll()[QStringLiteral("123")]['1'];
    sh.listShareholderID = QStringList{QStringLiteral("A1"), QStringLiteral("A2")};
    sh.strMainShareholderID = QStringLiteral("A2");
    s->getmpShareholderAll()[QStringLiteral("123")]['2'].listShareholderID = QStringList{QStringLiteral("0009")};
    s->setDefaultShareholder('1', QStringLiteral("A2"));
    s->setDefaultShareholder('2', QStringLiteral("0009"));
    open(s);
    QComboBox *box = ui().comboBox_ss_mw_shid_SH;
    EXPECT_EQ(box->itemText(0), QStringLiteral("A1"));
    // The mark for the main account is part of the text shown, not of the id. The box opens on
    // this entry because A2 was set as the default above.
    EXPECT_EQ(box->itemText(1), QStringLiteral("【主】A2"));
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(ui().comboBox_ss_mw_shid_BJ->count(), 0);
    box->setCurrentIndex(0);
    EXPECT_TRUE(pressOk());
    // The plain id is stored, without any text added for display.
    EXPECT_EQ(s->getDefaultShareholderID('1'), QStringLiteral("A1"));
    EXPECT_TRUE(other->getDefaultShareholderID('1').isEmpty());
}

// An interval that is not among the choices is shown as "no lock". With 15 in the file, OK leaves
// 0 there even though no control was touched, and the multi-instance key of the same section keeps
// its value.
TEST_F(SettingsPages, GeneralPageLockInterval)
{
    useIni(QStringLiteral("[SS_General]\novertimeMinutes=15\nis_allow_multiinstance=true\n"));
    open(addAccount(ApiType_Stock));
    EXPECT_EQ(ui().comboBox_settingsystemwid_overtime->currentText(), QStringLiteral("不锁屏"));
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(stored("SS_General/overtimeMinutes").toInt(), 0);
    EXPECT_TRUE(stored("SS_General/is_allow_multiinstance").toBool());

    // useIni replaces the whole file and loads it again, so the second half starts from 60 alone.
    useIni(QStringLiteral("[SS_General]\novertimeMinutes=60\n"));
    open(addAccount(ApiType_SOption));
    QComboBox *lock = ui().comboBox_settingsystemwid_overtime;
    EXPECT_EQ(lock->currentText(), QStringLiteral("1小时"));
    lock->setCurrentIndex(lock->findText(QStringLiteral("4小时")));
    EXPECT_TRUE(pressOk());
    // The choices are shown in hours but kept in minutes: 4 hours are 240.
    EXPECT_EQ(wm->overtimeMinutes, 240);
    EXPECT_EQ(stored("SS_General/overtimeMinutes").toInt(), 240);
}

// The checks must all pass before anything is stored. The check box set on another page makes this
// visible: after the refusal it is neither in wm nor in the file, and it does not have to be set
// again for the second OK.
TEST_F(SettingsPages, InvalidSplitRulesAreRefusedAndNothingIsWritten)
{
    open(addAccount(ApiType_Stock));
    // Starts from the strategy page, so that page 1 after the refusal is the work of OK.
    dialog->setCurrentPageStrategy();
    ui().checkBox_ss_cisc_ClearAfterOrder->setChecked(true);
    SplitOrderSettingWid *split = dialog->splitOrderSettingWid();
    ASSERT_TRUE(split);
    // Rule set 3 is the one written under SHKCmarket; the index agrees with the position in the
    // word list below and in wm->splitParams.
    const SplitCtrlSet &c = split->controls(3);
    c.on->setChecked(true);
    c.mode->setCurrentIndex(c.mode->findData(1));
    c.uppervol->setValue(100);
    // In this mode the decrease must stay below the upper volume: 100 against 100 is refused, 99
    // against 100 is taken further down.
    c.decreasevol->setValue(100);
    EXPECT_FALSE(pressOk());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("科创板市价的拆单参数有误，请重新输入")});
    EXPECT_EQ(dialog->currentPageId(), 1);
    // The split widget has pages of its own, so the dialog has to bring up both its own page and
    // the right one inside it.
    EXPECT_EQ(split->currentPage(), 1);
    EXPECT_TRUE(ini().isEmpty());
    EXPECT_FALSE(wm->ClearAfterOrder_ClassicInsert_SC);

    c.decreasevol->setValue(99);
    EXPECT_TRUE(pressOk());
    const char *const words[6] = {"NormalStock", "NormalBond", "SHKClimit", "SHKCmarket", "SZCYlimit", "SZCYmarket"};
    // One changed rule set has all six sections written.
    for (const char *w : words)
        EXPECT_TRUE(stored(QStringLiteral("SS_FI_SC_Split_%1/basevol").arg(QLatin1String(w))).isValid()) << w;
    EXPECT_TRUE(stored("SS_FI_SC_Split_SHKCmarket/enabled").toBool());
    EXPECT_EQ(stored("SS_FI_SC_Split_SHKCmarket/mode").toInt(), 1);
    EXPECT_EQ(stored("SS_FI_SC_Split_SHKCmarket/decreasingvol").toInt(), 99);
    EXPECT_EQ(wm->splitParams[3].uppervol, 100);
    // The rules sit on the flash page but count as a separate part: the page's own section is not
    // written for them.
    EXPECT_FALSE(stored("SS_FI_SC/isShowEstAmount").isValid());
}

// Two changed amount settings give one amount signal for the OK, not one for each. The spies hang
// on the account and not on the dialog, so their counts go on when the dialog is opened a second
// time.
TEST_F(SettingsPages, FlashPageAmountSettingsAndReset)
{
    useIni(QStringLiteral("[SS_FI_SC]\nDefaultPriceGear_FlashInsert_SC=44\nInsertAmountUnitType=9\n"));
    SettingsStore *s = addAccount(ApiType_Credit);
    QSignalSpy gear(s, &UserData::signal_FIDefaultPriceChanged);
    QSignalSpy amount(s, &UserData::signal_FIInsertAmountParamChanged);
    open(s);
    EXPECT_EQ(ui().comboBox_ss_fisc_DefaultPrice->currentText(), QStringLiteral("最新价"));
    EXPECT_EQ(ui().comboBox_ss_fisc_InsertAmountUnit->currentText(), QStringLiteral("元"));
    ui().checkBox_ss_fisc_EstAmount->setChecked(false);
    ui().checkBox_ss_fisc_EnableInsertAmount->setChecked(true);
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(amount.count(), 1);
    EXPECT_EQ(gear.count(), 1); // 44 was shown as "最新价" and stored as 0
    // The stored unit 9 is none of the choices; it was shown as the first unit and is written as
    // that unit's number, 1.
    EXPECT_EQ(stored("SS_FI_SC/InsertAmountUnitType").toInt(), 1);
    EXPECT_EQ(stored("SS_FI_SC/DefaultPriceGear_FlashInsert_SC").toInt(), 0);

    // A reset followed by OK still announces what changed.
    open(s);
    dialog->setCurrentPageFlashInsertSC();
    dialog->resetCurPageAction()->trigger();
    EXPECT_TRUE(wm->isEnableInsertAmount); // the reset alone stores nothing
    EXPECT_TRUE(pressOk());
    // The count includes the first OK, so 2 means one more signal from the reset values.
    EXPECT_EQ(amount.count(), 2);
    EXPECT_FALSE(wm->isEnableInsertAmount);
    EXPECT_TRUE(wm->isShowEstAmount);
}

// The pauses are typed in seconds and stored in whole milliseconds. As a double, 2.01 * 1000 is
// slightly below 2010, so cutting off the fraction would store 2009; the expected 2010 holds the
// code to rounding.
TEST_F(SettingsPages, OptionPageStoresPausesRoundedAndThresholdsWithoutSignal)
{
    SettingsStore *s = addAccount(ApiType_SOption);
    QSignalSpy gear(s, &UserData::signal_FIDefaultPriceChanged);
    useIni(QStringLiteral("[SS_FI_O]\nSZ_MarketPrice_Type=7\n"));
    open(s);
    EXPECT_EQ(ui().comboBox_ssfi_o_dpt_SZ_marketprice->currentIndex(), 0);
    ui().optionLimit.interval->setValue(0.5);
    ui().optionMarket.interval->setValue(2.01);
    ui().optionMarket.threshold->setValue(20);
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(stored("SS_FI_O_Split_Limit/sleepinterval").toInt(), 500);
    EXPECT_EQ(stored("SS_FI_O_Split_Market/sleepinterval").toInt(), 2010);
    EXPECT_EQ(stored("SS_FI_O_Split_Market/threshold").toInt(), 20);
    EXPECT_EQ(stored("SS_FI_O/SZ_MarketPrice_Type").toInt(), 0);
    // The page was changed and saved, but the price gear was not, and the gear signal speaks for
    // the gear alone.
    EXPECT_EQ(gear.count(), 0);
}

// The upper limit may equal the lower but not fall below it: 5 with 6 is refused, 5 with 5 is
// saved.
TEST_F(SettingsPages, OptionSplitLimitsAreCheckedOnOk)
{
    useIni(QStringLiteral("[SS_FI_O_Split_Market]\nupper=0\nlower=0\n"));
    const QByteArray before = ini();
    open(addAccount(ApiType_SOption));
    // No split value can be zero.
    EXPECT_EQ(ui().optionMarket.upper->value(), 1);
    ui().optionMarket.upper->setValue(5);
    ui().optionMarket.lower->setValue(6);
    EXPECT_FALSE(pressOk());
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.startsWith(QStringLiteral("市价单"))) << seam.infos[0].text.toStdString();
    EXPECT_EQ(dialog->currentPageId(), 2);
    // The dialog opens on the limit set, so the refusal has to switch to the market set, where the
    // wrong value is.
    EXPECT_EQ(ui().stackedWidget_ssfi_o_split->currentIndex(), 1);
    EXPECT_EQ(ini(), before);
    ui().optionMarket.lower->setValue(5);
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(stored("SS_FI_O_Split_Market/lower").toInt(), 5);
}

// The test leaves the store's limits as they were constructed, and the page shows them as
// 2147483647, the largest 32-bit int. The same figure must appear in the button text and at the
// end of the help text.
TEST_F(SettingsPages, ScheduledOrderPageShowsTheCounterLimit)
{
    useIni(QStringLiteral("[SS_SchedOrd_SC]\nSchedOrd_FlowRateControlMode_Enable=true\n"
                          "SchedOrd_FlowRateControl_Param_FromCounter=false\nSchedOrd_FlowRateControl_Param_CustomValue=40\n"));
    open(addAccount(ApiType_Stock));
    EXPECT_EQ(ui().radioButton_ss_schedord_FlowRateControl_Param_Counter->text(),
              QStringLiteral("后台:每秒2147483647笔"));
    auto *help = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_ss_schedord_FlowRateControl_help"));
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->toolTip().endsWith(QStringLiteral("（每秒2147483647笔）")));
    // In milliseconds, so the long help text stays readable for a minute.
    EXPECT_EQ(help->toolTipDuration(), 60000);
    EXPECT_TRUE(ui().widget_ss_schedord_FlowRateControl_Param->isEnabled());
    // Switching the control off disables the parameter row but must not clear it: source and
    // custom value 40 are in the file after OK.
    ui().checkBox_ss_schedord_FlowRateControl_Enable->setChecked(false);
    EXPECT_FALSE(ui().widget_ss_schedord_FlowRateControl_Param->isEnabled());
    EXPECT_TRUE(pressOk());
    EXPECT_FALSE(stored("SS_SchedOrd_SC/SchedOrd_FlowRateControlMode_Enable").toBool());
    EXPECT_FALSE(stored("SS_SchedOrd_SC/SchedOrd_FlowRateControl_Param_FromCounter").toBool());
    EXPECT_EQ(stored("SS_SchedOrd_SC/SchedOrd_FlowRateControl_Param_CustomValue").toInt(), 40);
}

// Covers three neighbouring pages in one OK: a substituted value that gets written, a control
// switched there and back, and the order of announcing and writing.
TEST_F(SettingsPages, StrategyPagesNormaliseAndAnnounce)
{
    useIni(QStringLiteral("[SS_CompCond_SC]\nCC_adjustpriceType=7\n\n[SS_Strategy_SC]\nStrategy_SOI_isDisplay=true\n"));
    SettingsStore *s = addAccount(ApiType_Stock);
    SettingsStore *other = addAccount(ApiType_Stock);
    // Listens at the second account, since the dialog is opened for the first.
    QSignalSpy adjust(other, &UserData::signal_CompCondAdjustTypeChanged);
    QSignalSpy strategy(wm, &WindowManager::signal_SettingChanged_Strategy);
    open(s);
    // The stored 7 is no known type, so the choice falls back to this button, which is written as
    // 1 below.
    EXPECT_TRUE(ui().radioButton_ss_cc_AdjustType_Past->isChecked());
    ui().checkBox_ss_cc_AutoStart->setChecked(false);
    // Toggled and back: the page is written and announced all the same.
    ui().radioButton_ss_algo_quickcreate_off->setChecked(true);
    ui().radioButton_ss_algo_quickcreate_on->setChecked(true);
    // The iceberg rule is announced before its section is written.
    bool writtenBefore = true;
    QObject::connect(s, &UserData::signal_IcebergCompleteChanged, s,
                     [&]() { writtenBefore = stored("SS_Iceberg_SC/Iceberg_isComplete_AllTraded").isValid(); });
    ui().radioButton_ss_iceberg_Complete_VolRemain->setChecked(true);
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(stored("SS_CompCond_SC/CC_adjustpriceType").toInt(), 1);
    EXPECT_FALSE(stored("SS_CompCond_SC/CC_isAutoStart").toBool());
    EXPECT_EQ(adjust.count(), 1);
    EXPECT_EQ(strategy.count(), 1);
    // Rewriting the strategy section must not lose the value that was loaded with it.
    EXPECT_TRUE(stored("SS_Strategy_SC/Strategy_SOI_isDisplay").toBool());
    EXPECT_FALSE(writtenBefore);
    EXPECT_FALSE(stored("SS_Iceberg_SC/Iceberg_isComplete_AllTraded").toBool());
}

// Position and stored number differ in this box: the default price has the number 0 but stands at
// index 6. Code that stores the index would fail the first check after OK.
TEST_F(SettingsPages, NormalOrderPageDefaultsAndItsOddKey)
{
    open(addAccount(ApiType_Credit));
    EXPECT_EQ(ui().comboBox_ss_cisc_DefaultPrice->currentText(), QStringLiteral("最新价"));
    EXPECT_EQ(ui().comboBox_ss_cisc_DefaultPrice->currentIndex(), 6);
    EXPECT_FALSE(ui().checkBox_ss_cisc_ClearAfterOrder->isChecked());
    EXPECT_TRUE(ui().checkBox_ss_cisc_RecoverSecIDAfterSwitch->isChecked());
    // Switched on and off again, which leaves the values at their defaults but marks the page, so
    // OK writes them and the keys can be read back.
    ui().checkBox_ss_cisc_ClearAfterOrder->setChecked(true);
    ui().checkBox_ss_cisc_ClearAfterOrder->setChecked(false);
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(stored("SS_CI_SC/DefaultPriceGear_ClassicInsert_SC").toInt(), 0);
    EXPECT_FALSE(stored("SS_CI_SC/ClearAfterOrder_ClassicInsert_SC").toBool());
    // This key has an underscore between Classic and Insert that the other two lack. It has to
    // stay spelled this way, or values saved under it would no longer be found.
    EXPECT_TRUE(stored("SS_CI_SC/RecoverSecIDAfterSwitch_Classic_Insert_SC").toBool());

    useIni(QStringLiteral("[SS_CI_SC]\nDefaultPriceGear_ClassicInsert_SC=12\n"));
    open(addAccount(ApiType_Stock));
    EXPECT_EQ(ui().comboBox_ss_cisc_DefaultPrice->currentText(), QStringLiteral("跌停价"));
}

// Types raw text instead of calling setValue, so the reading of the number is tested and not just
// the result. In each locale an entry is either saved as the number shown or refused with its text
// untouched; it must not be saved as some other number.
TEST_F(SettingsPages, ATypedSplitVolumeIsSavedAsShownOrRefusedAsTypedInEveryLocale)
{
    for (const char *name : lantest::kLocales) {
        SCOPED_TRACE(name);
        lantest::LocaleScope scope(name);
        // With the lower limit at 1, any accepted upper value from 1 to 99 satisfies the rule
        // between the two limits, so a refusal can come from the typed text alone.
        useIni(QStringLiteral("[SS_FI_O_Split_Limit]\nupper=50\nlower=1\n"));
        open(addAccount(ApiType_SOption));
        PriceBox *box = ui().optionLimit.upper;
        for (const lantest::TypedNumber &c : lantest::kTypedNumbers) {
            SCOPED_TRACE(c.typed);
            const QString typed = QString::fromUtf8(c.typed);
            // The market set shown, so a refusal has to bring the limit set back.
            showFirstPage();
            ui().radioButton_ssfi_o_ordertype_market->setChecked(true);
            box->lineEdit()->setText(typed);
            seam.infos.clear();
            // Read again for each entry, because an accepted one has changed the file.
            const QByteArray before = ini();
            if (lantest::takesWhole(c, 1, 99)) {
                ASSERT_TRUE(pressOk()) << messages().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(stored("SS_FI_O_Split_Limit/upper").toInt(), int(c.value));
                EXPECT_EQ(wm->optionSplitLimit.upper, int(c.value));
                // Pressing OK emits the signal but does not destroy the dialog here, so the same
                // dialog takes the next entry.
                continue;
            }
            EXPECT_FALSE(pressOk());
            // Exactly one message, naming the box and its range of 1 to 99.
            EXPECT_EQ(messages(), QStringList(lantest::refusalOfWhole(c, QStringLiteral("限价单的单笔上限"), 1, 99)));
            EXPECT_EQ(ini(), before) << "nothing saved";
            EXPECT_EQ(dialog->currentPageId(), int(SettingSystemWid::PageFlashInsertO));
            EXPECT_EQ(ui().stackedWidget_ssfi_o_split->currentIndex(), 0);
            EXPECT_EQ(box->lineEdit()->text(), typed) << "kept as typed";
        }
        // Clears up as TearDown does, dialog before accounts, while the locale of this pass is
        // still set. The next pass gets a new manager from addAccount.
        dialog.reset();
        UserDataManager::deleteInstance();
    }
}

// Takes a number in exponent form, an empty box, a value just above the range and a number with a
// comma. Each needs its own message and has to bring up the page of its box.
TEST_F(SettingsPages, EveryCountBoxRefusesAnEntryItCannotTakeExceptWhenSwitchedOff)
{
    useIni(QStringLiteral("[SS_SchedOrd_SC]\nSchedOrd_FlowRateControlMode_Enable=true\n"
                          "SchedOrd_FlowRateControl_Param_FromCounter=false\nSchedOrd_FlowRateControl_Param_CustomValue=40\n"));
    open(addAccount(ApiType_Stock));
    // Read once: no refused entry may change the file, so the same bytes are expected after every
    // case.
    const QByteArray before = ini();
    struct Case {
        PriceBox *box;
        const char *typed;
        int page;
        const char *message;
    } cases[] = {
        {ui().spinBox_ss_algo_quickcreate_volumeproportion, "1e2", SettingSystemWid::PageStrategy,
         "数量比例“1e2”无效，请重新输入！"},
        {ui().spinBox_ss_algo_quickcreate_volumeproportion, "", SettingSystemWid::PageStrategy, "数量比例不能为空，请重新输入！"},
        {ui().spinBox_ss_algo_quickcreate_volumeproportion, "101", SettingSystemWid::PageStrategy,
         "数量比例须在0至100之间，请重新输入！"},
        {ui().spinBox_ss_schedord_FlowRateControl_Param_CustomValue, "3,0", SettingSystemWid::PageSchedOrd,
         "自定报单速度“3,0”无效，请重新输入！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString was = c.box->lineEdit()->text();
        showFirstPage();
        c.box->lineEdit()->setText(QString::fromUtf8(c.typed));
        seam.infos.clear();
        EXPECT_FALSE(pressOk());
        EXPECT_EQ(messages(), QStringList(QString::fromUtf8(c.message)));
        EXPECT_EQ(dialog->currentPageId(), c.page);
        EXPECT_EQ(ini(), before);
        // Puts the valid text back, since otherwise the next case could be refused because of this
        // box.
        c.box->lineEdit()->setText(was);
    }
    // With the rate control off its box is not offered; the stored rate stays.
    ui().spinBox_ss_schedord_FlowRateControl_Param_CustomValue->lineEdit()->setText(QStringLiteral("1e3"));
    // The text 1e3 typed above would be refused with the control on, as 1e2 was in its box.
    // Switched off, it is neither checked nor saved, and the number written is the 40 from before.
    ui().checkBox_ss_schedord_FlowRateControl_Enable->setChecked(false);
    seam.infos.clear();
    EXPECT_TRUE(pressOk()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(stored("SS_SchedOrd_SC/SchedOrd_FlowRateControlMode_Enable").toBool());
    EXPECT_EQ(stored("SS_SchedOrd_SC/SchedOrd_FlowRateControl_Param_CustomValue").toInt(), 40);
}

} // namespace
