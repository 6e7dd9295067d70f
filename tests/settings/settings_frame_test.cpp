// The dialog frame: page lists per account kind, entry points, OK, Cancel,
// resets, notifications to every account, write failures and scaling.
#include "settings_fixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTableView>

#include "shell/DlgContentRegistry.h"
#include "shell/FramelessFloatDlg.h"

using namespace LOZ_SC_Space;
using settingstest::SettingsStore;

namespace {

class SettingsFrame : public settingstest::SettingsTest
{
protected:
    // Reads the texts from the view's model, so the order checked is the order of the rows.
    QStringList listTexts()
    {
        QStringList out;
        QAbstractItemModel *m = ui().tableView_settingsystemwid_list->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    // Changes the current index as a click on the row would; the tests then look at which page
    // came up.
    void clickRow(int row)
    {
        QTableView *list = ui().tableView_settingsystemwid_list;
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    // Index in the page stack, which is not the row number in the list.
    int shownPage() { return ui().stackedWidget_settingsystemwid_contents->currentIndex(); }
};

// Rows and pages are numbered apart, because the stack holds pages that a kind does not list. For
// a stock account row 1 is page 1 but the last of its 8 rows, row 7, is page 8; for an option
// account row 1 is page 2 and row 2 is page 8.
TEST_F(SettingsFrame, EachAccountKindListsItsPages)
{
    const QStringList stockCredit{"主界面设置",   "闪电下单设置",   "普通下单设置", "算法交易设置",
                                  "组合条件单设置", "定时委托单设置", "冰山算法设置", "通用设置"};
    struct Case
    {
        ApiType type;
        QStringList texts;
        bool posQuotaShown, hkShown;
    } cases[] = {{ApiType_Stock, stockCredit, false, true},
                 {ApiType_Credit, stockCredit, true, false},
                 {ApiType_SOption, {"主界面设置", "闪电下单设置", "通用设置"}, false, false}};
    for (const Case &c : cases) {
        open(addAccount(c.type));
        EXPECT_EQ(listTexts(), c.texts) << c.type;
        // isHidden() tells whether the widget itself was hidden, even while the dialog is not on
        // screen; isVisible() would be false for a child of an unshown dialog in either case.
        EXPECT_EQ(!ui().widget_ss_mw_PosQuota->isHidden(), c.posQuotaShown) << c.type;
        EXPECT_EQ(!ui().widget_ss_mw_hk->isHidden(), c.hkShown) << c.type;
        EXPECT_EQ(shownPage(), 0);
        clickRow(1);
        EXPECT_EQ(shownPage(), c.type == ApiType_SOption ? 2 : 1) << c.type;
        clickRow(c.texts.size() - 1);
        EXPECT_EQ(shownPage(), 8);
    }
}

// Goes through the host window instead of createSettingSystemWid, so the class name proves which
// dialog the host picked for the account's kind. The class names are compared as the meta object
// gives them, namespace included.
TEST_F(SettingsFrame, TheHostOpensTheKindsDialogAsSystemSettings)
{
    struct Case
    {
        ApiType type;
        const char *className;
        int icebergEntryPage;
    } cases[] = {{ApiType_Stock, "LOZ_SC_Space::SettingSystemWidKplStock", 7},
                 {ApiType_Credit, "LOZ_SC_Space::SettingSystemWidKplCredit", 7},
                 {ApiType_SOption, "LOZ_SC_Space::SettingSystemWidKplSOption", 0}};
    for (const Case &c : cases) {
        SettingsStore *s = addAccount(c.type);
        FramelessFloatDlg host(s->getUserDataID(), Subwin_Type::SettingSystem, Qt::Dialog | Qt::FramelessWindowHint,
                               nullptr);
        auto *content = dynamic_cast<SettingSystemWid *>(host.getSubWid());
        ASSERT_TRUE(content) << c.className;
        EXPECT_STREQ(content->metaObject()->className(), c.className);
        EXPECT_EQ(host.findChild<QLabel *>(QStringLiteral("label_subwin_title"))->text(), QStringLiteral("系统设置"));
        EXPECT_EQ(host.size(), QSize(850, 540));
        EXPECT_EQ(host.minimumSize(), QSize(800, 400));
        // The page is asked for before the wait below, so the request has to work whether or not
        // the pages are loaded. The option dialog has no iceberg page in its list and stays on
        // page 0.
        DlgContentRegistry::selectSettingPage(content, SettingPageIceberg);
        EXPECT_EQ(content->currentPageId(), c.icebergEntryPage) << c.className;
        QSignalSpy loaded(content, &SettingSystemWid::signal_pagesLoaded);
        // Lets the loading finish while the host still exists; host and content go at the end of
        // the pass.
        EXPECT_TRUE(content->arePagesLoaded() || loaded.wait(5000));
    }
}

// The two radio buttons pick which of two control sets is on view: limit is index 0, market is
// index 1. They hold no stored value, which is why the page still counts as unmodified after both
// were switched.
TEST_F(SettingsFrame, OptionFlashPageStartsOnTheLimitSetAndSwitches)
{
    open(addAccount(ApiType_SOption));
    EXPECT_TRUE(ui().radioButton_ssfi_o_ordertype_limit->isChecked());
    EXPECT_EQ(ui().stackedWidget_ssfi_o_split->currentIndex(), 0);
    ui().radioButton_ssfi_o_ordertype_market->setChecked(true);
    EXPECT_EQ(ui().stackedWidget_ssfi_o_split->currentIndex(), 1);
    ui().radioButton_ssfi_o_ordertype_limit->setChecked(true);
    EXPECT_EQ(ui().stackedWidget_ssfi_o_split->currentIndex(), 0);
    // Choosing the set shown is no change of a setting.
    EXPECT_FALSE(dialog->isPageModified(SettingSystemWid::PageFlashInsertO));
}

// On the credit account the calls lead to pages 4 and 7. On the option account, which lists
// neither target page, the calls are ignored and page 0 stays.
TEST_F(SettingsFrame, EntryPointsSelectTheirPageOnStockAndCreditOnly)
{
    open(addAccount(ApiType_Credit));
    dialog->setCurrentPageStrategy();
    EXPECT_EQ(dialog->currentPageId(), 4);
    EXPECT_EQ(shownPage(), 4);
    dialog->setCurrentPageIceberg();
    EXPECT_EQ(shownPage(), 7);

    open(addAccount(ApiType_SOption));
    dialog->setCurrentPageStrategy();
    dialog->setCurrentPageFlashInsertSC();
    EXPECT_EQ(dialog->currentPageId(), 0);
    EXPECT_EQ(shownPage(), 0);
}

// The file is compared byte by byte, so even a rewrite with equal values in another order or
// layout would fail. The values 3 and 5 can be shown as they stand, so there is nothing for OK to
// normalise.
TEST_F(SettingsFrame, OkWithoutChangesLeavesTheFileAsItWas)
{
    useIni(QStringLiteral("[SS_MainWindow]\nsoundID=3\n\n[SS_FI_SC]\nDefaultPriceGear_FlashInsert_SC=5\n"
                          "\n[SS_General]\nis_allow_multiinstance=true\n"));
    const QByteArray before = ini();
    SettingsStore *s = addAccount(ApiType_Stock);
    QSignalSpy gear(s, &UserData::signal_FIDefaultPriceChanged);
    QSignalSpy strategy(wm, &WindowManager::signal_SettingChanged_Strategy);
    open(s);
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(ini(), before);
    EXPECT_EQ(gear.count(), 0);
    EXPECT_EQ(strategy.count(), 0);
}

// Builds the dialog by hand because open() would wait for the pages. OK is pressed twice to show
// that the presses are held as one request: nothing closes at first, then exactly one close
// follows the loading.
TEST_F(SettingsFrame, OkPressedWhileThePagesLoadWaitsForThem)
{
    SettingsStore *s = addAccount(ApiType_Stock);
    dialog.reset(createSettingSystemWid(s->getUserDataID(), nullptr));
    dialog->initContent();
    QSignalSpy closed(dialog.get(), &ISubModuleDlg::signal_pushbutton_ok);
    dialog->on_pushButton_ss_confirm_clicked();
    dialog->on_pushButton_ss_confirm_clicked();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_FALSE(ui().pushButton_ss_confirm->isEnabled());
    // This spy can be made after the presses, since the loading needs the event loop and that runs
    // first inside wait().
    QSignalSpy loaded(dialog.get(), &SettingSystemWid::signal_pagesLoaded);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(ui().pushButton_ss_confirm->isEnabled());
    // No control was changed, so the held OK closes without creating any content in the file.
    EXPECT_TRUE(ini().isEmpty());
}

// Follows one set of values through controls, memory and file. The file starts with settings that
// differ from the defaults, such as volume 30 against 80 and price gear 6 against 0, so that each
// of the three places can be told from the others after the reset.
TEST_F(SettingsFrame, ResetChangesOnlyTheControlsUntilOk)
{
    useIni(QStringLiteral("[SS_MainWindow]\nisInsertOrderConfirm=false\nsoundVolume=30\n\n"
                          "[SS_FI_O]\nDefaultPriceGear_FlashInsert_O=6\nDefaultVolume_O=7\n\n"
                          "[SS_FI_O_Split_Limit]\nenabled=true\nupper=20\n\n"
                          "[SS_General]\nisDisableTrade=true\n\n[SS_CI_SC]\nClearAfterOrder_ClassicInsert_SC=true\n"));
    const QByteArray before = ini();
    SettingsStore *s = addAccount(ApiType_SOption);
    open(s);
    dialog->resetAllPagesAction()->trigger();

    // The controls of the kind's pages show the defaults...
    EXPECT_TRUE(ui().checkBox_ss_mw_InsertConfirm->isChecked());
    EXPECT_EQ(ui().horizontalSlider_ss_mw_sound_volume->value(), 80);
    EXPECT_EQ(ui().comboBox_ss_fio_DefaultPrice->currentData().toInt(), 0);
    // The default volume is not part of the reset: 7 stays in the control here and is still 7 in
    // the file after OK.
    EXPECT_EQ(ui().spinBox_ss_fio_DefaultVolume->value(), 7);
    EXPECT_TRUE(ui().optionLimit.off->isChecked());
    EXPECT_EQ(ui().optionLimit.upper->value(), 50);
    EXPECT_FALSE(ui().checkBox_settingsystemwid_DisableTrade->isChecked());
    // ...pages the kind does not list stay, and memory and file keep their values.
    EXPECT_TRUE(ui().checkBox_ss_cisc_ClearAfterOrder->isChecked());
    EXPECT_FALSE(wm->isInsertOrderConfirm);
    EXPECT_EQ(wm->soundVolume, 30);
    EXPECT_EQ(wm->DefaultPriceGear_FlashInsert_O, 6);
    EXPECT_TRUE(wm->optionSplitLimit.enabled);
    EXPECT_TRUE(wm->isDisableTrade);
    // Taken together with the wm checks above, this shows that the reset alone touches neither
    // memory nor file.
    EXPECT_EQ(ini(), before);

    // Cancel undoes nothing because nothing was stored.
    dialog->on_pushButton_ss_cancel_clicked();
    EXPECT_EQ(wm->DefaultPriceGear_FlashInsert_O, 6);
    EXPECT_EQ(ini(), before);

    // Reset and OK store and write the defaults, and tell the accounts.
    open(s);
    // The spy starts after the first dialog was cancelled, so its one signal belongs to this OK,
    // which takes the gear from 6 to 0.
    QSignalSpy gear(s, &UserData::signal_FIDefaultPriceChanged);
    dialog->resetAllPagesAction()->trigger();
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(gear.count(), 1);
    EXPECT_TRUE(wm->isInsertOrderConfirm);
    EXPECT_EQ(stored("SS_MainWindow/soundVolume").toInt(), 80);
    EXPECT_EQ(stored("SS_FI_O/DefaultPriceGear_FlashInsert_O").toInt(), 0);
    EXPECT_EQ(stored("SS_FI_O/DefaultVolume_O").toInt(), 7);
    EXPECT_EQ(stored("SS_FI_O_Split_Limit/upper").toInt(), 50);
    EXPECT_FALSE(stored("SS_FI_O_Split_Limit/enabled").toBool());
    EXPECT_FALSE(stored("SS_General/isDisableTrade").toBool());
    // The option dialog does not list the normal order page, so resetting all pages and saving
    // leaves this key at true.
    EXPECT_TRUE(stored("SS_CI_SC/ClearAfterOrder_ClassicInsert_SC").toBool());
}

// A reset that finds the default values in place must not mark the page as modified, or OK would
// add the page's other keys to the file. The byte comparison at the end would show them.
TEST_F(SettingsFrame, ResetOfAPageAlreadyAtItsDefaultsWritesNothing)
{
    useIni(QStringLiteral("[SS_Iceberg_SC]\nIceberg_isAutoStart=true\n"));
    const QByteArray before = ini();
    open(addAccount(ApiType_Stock));
    dialog->setCurrentPageIceberg();
    dialog->resetCurPageAction()->trigger();
    EXPECT_FALSE(dialog->isPageModified(SettingSystemWid::PageIceberg));
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(ini(), before);
}

// The dialog belongs to account a, yet b must hear the changes too, because the settings live in
// wm and are shared. The amount spy is the counter-check: a changed price gear must not announce
// changed amount settings.
TEST_F(SettingsFrame, SettingNotificationsReachEveryAccount)
{
    SettingsStore *a = addAccount(ApiType_Stock);
    SettingsStore *b = addAccount(ApiType_Credit);
    QSignalSpy gearA(a, &UserData::signal_FIDefaultPriceChanged);
    QSignalSpy gearB(b, &UserData::signal_FIDefaultPriceChanged);
    QSignalSpy amountA(a, &UserData::signal_FIInsertAmountParamChanged);
    QSignalSpy icebergB(b, &UserData::signal_IcebergCompleteChanged);
    open(a);
    QComboBox *gear = ui().comboBox_ss_fisc_DefaultPrice;
    // The entry is looked up by its data, because position in the box and stored gear number need
    // not agree.
    gear->setCurrentIndex(gear->findData(7));
    ui().radioButton_ss_iceberg_Complete_VolRemain->setChecked(true);
    EXPECT_TRUE(pressOk());
    EXPECT_EQ(gearA.count(), 1);
    EXPECT_EQ(gearB.count(), 1);
    EXPECT_EQ(amountA.count(), 0);
    EXPECT_EQ(icebergB.count(), 1);
    EXPECT_EQ(wm->DefaultPriceGear_FlashInsert_SC, 7);
    EXPECT_EQ(stored("SS_FI_SC/DefaultPriceGear_FlashInsert_SC").toInt(), 7);
    EXPECT_FALSE(stored("SS_Iceberg_SC/Iceberg_isComplete_AllTraded").toBool());
    // Only the changed pages are written.
    EXPECT_FALSE(stored("SS_MainWindow/soundID").isValid());
    EXPECT_FALSE(stored("SS_FI_SC_Split_NormalStock/enabled").isValid());
}

// OK has two results here: the new value is in wm although the write failed, and the dialog does
// not ask to close. The size check is an ASSERT because the next line reads the first message.
TEST_F(SettingsFrame, AFileThatCannotBeWrittenIsReportedAndTheDialogStays)
{
    // A folder where the file should be: nothing, not even root, writes it.
    ASSERT_TRUE(QDir().mkpath(path(iniRel)));
    open(addAccount(ApiType_Stock));
    ui().checkBox_ss_cisc_ClearAfterOrder->setChecked(true);
    EXPECT_FALSE(pressOk());
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("无法写入设置文件"))) << seam.infos[0].text.toStdString();
    // In force for this run all the same.
    EXPECT_TRUE(wm->ClearAfterOrder_ClassicInsert_SC);
}

// The factor is a percentage of the original size and does not build on the size in force. A font
// of 9 points becomes 13.5 at 150 and 9 again at 100; multiplying the current size would leave it
// at 13.5. Events are processed after each call so that the new fonts have reached the label.
TEST_F(SettingsFrame, ScalingMultipliesEveryFont)
{
    open(addAccount(ApiType_Stock));
    QLabel *label = ui().label_ss_mw_sound_volume;
    const qreal before = label->font().pointSizeF();
    dialog->setScaleFactor(150);
    QCoreApplication::processEvents();
    EXPECT_NEAR(label->font().pointSizeF(), before * 1.5, 0.01);
    dialog->setScaleFactor(100);
    QCoreApplication::processEvents();
    EXPECT_NEAR(label->font().pointSizeF(), before, 0.01);
}

} // namespace
