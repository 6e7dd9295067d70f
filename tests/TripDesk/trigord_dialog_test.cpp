// The trigger-order condition and execution dialog, the quote block's title
// row and the time-of-day texts of the monitoring window, on a test store.

#include "trigord_fixture.h"

#include "TrigOrd_ConditionWid.h"
#include "TrigOrd_MarketDataWid.h"
#include "table/PriceBox.h"

#include "TypedNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace trigordtest;

namespace {

// TimeStr2Int packs a time as HHMMSS plus three digits that are zero in these results: "09:30:00"
// gives 9*10000000 + 30*100000 = 93000000. Midnight is a valid 0, so failure has to be -1, and a
// caller must test for a negative value rather than for zero.
TEST(TrigOrdTime, TimeStr2IntTakesOnlyRealTimesOfDay)
{
    // The refused rows differ from a good time in one respect each: a missing leading zero, the
    // wrong separator, letters, an hour of 24, a minute or second of 60, a sign or blank in the
    // first place, or a ninth character. A lenient number parser would let several of them
    // through.
    const std::pair<const char *, int> cases[] = {
        {"09:30:00", 93000000}, {"14:57:00", 145700000}, {"00:00:00", 0},  {"23:59:59", 235959000},
        {"9:30:00", -1},        {"09-30-00", -1},        {"ab:cd:ef", -1}, {"24:00:00", -1},
        {"12:60:00", -1},       {"12:00:60", -1},        {"+9:30:00", -1}, {" 9:30:00", -1},
        {"09:30:000", -1},      {"", -1},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(TimeStr2Int(text), expected) << text;
}

// Holds one dialog built on the base fixture's store. Tests that need a clean start replace it
// through dlg.reset, and the helpers look widgets up in whatever dlg holds at that moment, so they
// work on the replacement too.
class TrigOrdDialog : public TrigOrdTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, because it provides the store that the next lines use. The
        // name goes in before the dialog is built, and the task title in the tests below is
        // expected to contain it.
        TrigOrdTest::SetUp();
        store->names.insert(QStringLiteral("600000_1"), QStringLiteral("浦发银行"));
        dlg.reset(TrigOrd_ConditionWid::create(store->getUserDataID(), 41, nullptr));
        // A fatal failure here makes the framework skip the test body, so the tests may use dlg
        // without checking it.
        ASSERT_NE(dlg, nullptr);
    }
    void TearDown() override
    {
        // The dialog was created for the store's user id, so it is destroyed while the base
        // fixture is still set up.
        dlg.reset();
        TrigOrdTest::TearDown();
    }
    // Finds a widget by object name and class together, so a widget that keeps its name but
    // changes its class is reported as missing as well. The check is not fatal: it records the
    // name and still returns the null pointer.
    template <class W>
    W *child(const char *name) const
    {
        W *w = dlg->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Asks for the widget's own hidden flag, because isVisible would be false for every child of a
    // dialog that has not been shown. A widget inside a hidden container still counts as shown
    // here, so the tests ask for the row widget that the dialog itself switches.
    bool shown(const char *name) const { return !child<QWidget>(name)->isHidden(); }
    QString text(const char *name) const { return child<QPushButton>(name)->text(); }
    // Selects by the item's stored code, not by its row. A code the list lacks makes findData
    // return -1, which clears the selection instead of leaving the old one.
    void select(const char *combo, const QVariant &data) const
    {
        QComboBox *box = child<QComboBox>(combo);
        box->setCurrentIndex(box->findData(data));
    }
    void spin(const char *name, int value) const { child<PriceBox>(name)->setValue(value); }
    // The message of the last information box, without its common head.
    QString lastReason() const
    {
        // No box at all gives an empty string, the same value that marks an accepted case in the
        // table of checks, so one comparison covers both outcomes.
        if (seam.infos.isEmpty())
            return QString();
        const QString head = QStringLiteral("参数错误请重新修改：\n");
        const QString t = seam.infos.last().text;
        // A message without the common head gets a marker in front, so it cannot match an expected
        // reason by accident.
        return t.startsWith(head) ? t.mid(head.size()) : QStringLiteral("<no head> ") + t;
    }
    // A window from 09:30 to 14:57 on 5000 lots, split at 2000 a slice.
    static TrigOrdConditionParamField condition()
    {
        // The times and the threshold come from the base fixture's window(); only the choice of
        // volume over amount is made here. That choice makes the dialog show 5000 in the lots box.
        TrigOrdConditionParamField c = window();
        c.IsByVolume = true;
        return c;
    }
    // Both volumes get the same number because the dialog hands a fixed split back with both
    // equal, so an untouched record can be compared directly. SplitVolume3 is not set here, and
    // the tests read it back as 10000.
    static MultiAlgoParamBasicSplitField fixedSplit(int volume = 2000)
    {
        MultiAlgoParamBasicSplitField s;
        s.SplitMode = MASM_Fixed;
        s.SplitVolume1 = s.SplitVolume2 = volume;
        return s;
    }
    // The direction decides which price rows the dialog shows: in these tests '1' is a sale, '0'
    // and 'i' are purchases, and '5' is neither and shows both rows. Id 7 differs from the 0
    // reported in template mode, so the two cannot be confused.
    static TrigOrdTaskField task(char direction, const MultiAlgoParamVariant &exec)
    {
        TrigOrdTaskField t;
        t.TaskID = 7;
        std::strcpy(t.SecurityKey, "600000_1");
        std::strcpy(t.SecurityID, "600000");
        t.ExchangeID = '1';
        t.Direction = direction;
        t.Volume = 1000;
        t.ConditionParam = condition();
        t.ExecParam = exec;
        return t;
    }

    // In dlg.reset(create(...)) the new dialog is built before the old one is deleted, so two
    // exist for a moment. References obtained from execParam() or conditionParam() end with the
    // old dialog and must be fetched again after a reset.
    std::unique_ptr<TrigOrd_ConditionWid> dlg;
};

TEST_F(TrigOrdDialog, TheFactoryBuildsItForStockAndCreditAccountsOnly)
{
    lantest::TestUserData credit(ApiType_Credit);
    lantest::TestUserData option(ApiType_SOption);
    // The factory finds the account by its id, so both have to be registered first. The option
    // account is registered too, which shows that its refusal comes from the account type and not
    // from an unknown id; -5 covers the unknown id.
    for (auto *ud : {&credit, &option})
        UserDataManager::instance()->mpUserData.insert(ud->getUserDataID(), ud);
    std::unique_ptr<TrigOrd_ConditionWid> forCredit(TrigOrd_ConditionWid::create(credit.getUserDataID(), 41, nullptr));
    EXPECT_NE(forCredit, nullptr);
    EXPECT_EQ(TrigOrd_ConditionWid::create(option.getUserDataID(), 41, nullptr), nullptr);
    EXPECT_EQ(TrigOrd_ConditionWid::create(-5, 41, nullptr), nullptr);
    // The map holds pointers to objects on this test's stack, so they must be taken out before the
    // test returns. The checks above are non-fatal, which means this loop is reached even when one
    // of them fails.
    for (auto *ud : {&credit, &option})
        UserDataManager::instance()->mpUserData.remove(ud->getUserDataID());
}

TEST_F(TrigOrdDialog, GenericModeShowsTheParametersWithoutPriceRows)
{
    // A security key is passed although the title must still read as generic: the mode follows
    // from the setter that was called, not from whether a key is present. The key still matters
    // for the unit labels checked below.
    dlg->setTemplateParam(condition(), fixedSplit(), QStringLiteral("600000_1"));
    EXPECT_EQ(dlg->mode(), TrigOrd_ConditionWid::TemplateMode);
    EXPECT_EQ(child<QLabel>("label_TOparam_taskname")->text(), QStringLiteral("(通用)"));
    EXPECT_FALSE(shown("widget_TOparam_buy"));
    EXPECT_FALSE(shown("widget_TOparam_sell"));
    EXPECT_TRUE(shown("pushButton_TOparam_saveTemplate"));
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_condtype")->currentText(), QStringLiteral("涨停板封单减少"));
    EXPECT_TRUE(child<QCheckBox>("checkBox_TOparam_ULVD_AutoStartStop_OnOff")->isChecked());
    EXPECT_EQ(child<QTimeEdit>("timeEdit_TOparam_ULVD_starttime")->time(), QTime(9, 30));
    EXPECT_EQ(child<QTimeEdit>("timeEdit_TOparam_ULVD_endtime")->time(), QTime(14, 57));
    EXPECT_TRUE(child<QCheckBox>("checkBox_TOparam_ULVD_NotUL")->isChecked());
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_ULVD_dec_volamt")->currentText(), QStringLiteral("封单数量"));
    EXPECT_EQ(child<PriceBox>("spinBox_TOparam_ULVD_dec_volume")->value(), 5000);
    EXPECT_EQ(child<QLabel>("label_TOparam_ULVD_dec_unit")->text(), QStringLiteral("手"));
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_split")->currentText(), QStringLiteral("固定数量"));
    EXPECT_EQ(child<PriceBox>("spinBox_TOparam_split_Fixed_vol")->value(), 2000);
    EXPECT_EQ(child<QLabel>("label_TOparam_split_Fixed_unit")->text(), QStringLiteral("股"));
    // Count, first and last item together pin the ends of the price list, so an entry added,
    // dropped or moved to either end shows up here.
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_buyprice")->count(), 15);
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_buyprice")->itemText(0), QStringLiteral("涨停价"));
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_buyprice")->itemText(14), QStringLiteral("市价"));

    // Confirming hands back what was shown, with the task id 0 in this mode.
    QSignalSpy ok(dlg.get(), &TrigOrd_ConditionWid::signalTOParamOK);
    // Two signals are watched because confirming does two things: one carries the parameters, the
    // other tells the surrounding window to close. Saving a template must leave the second count
    // at 1.
    QSignalSpy closeOk(dlg.get(), &ISubModuleDlg::signal_pushbutton_ok);
    child<QPushButton>("pushButton_TOparam_ok")->click();
    ASSERT_EQ(ok.size(), 1);
    EXPECT_EQ(closeOk.size(), 1);
    EXPECT_EQ(ok[0][0].toInt(), 0);
    const auto c = ok[0][1].value<TrigOrdConditionParamField>();
    EXPECT_STREQ(c.StartTime, "09:30:00");
    EXPECT_STREQ(c.EndTime, "14:57:00");
    EXPECT_TRUE(c.IsMonitorWindow);
    EXPECT_EQ(c.ConditionType, 1);
    EXPECT_TRUE(c.IsReopenTrigger);
    EXPECT_TRUE(c.IsByVolume);
    EXPECT_DOUBLE_EQ(c.Threshold, 5000);
    const auto exec = ok[0][2].value<MultiAlgoParamVariant>();
    // Stops the test unless the variant holds its first alternative, the basic split; std::get
    // would otherwise throw on the next line.
    ASSERT_EQ(exec.index(), 0u);
    const auto &s = std::get<MultiAlgoParamBasicSplitField>(exec);
    EXPECT_EQ(std::tuple(s.SplitMode, s.SplitVolume1, s.SplitVolume2, s.SplitVolume3), std::tuple(2, 2000, 2000, 10000));
    // The hidden rows come back as they show the record: last price on both.
    EXPECT_EQ(std::tuple(s.BuyPriceType, s.SellPriceType), std::tuple(0, 0));

    // Saving a template keeps the dialog open and says so.
    QSignalSpy saved(dlg.get(), &TrigOrd_ConditionWid::signalTOParamTemplateSaved);
    child<QPushButton>("pushButton_TOparam_saveTemplate")->click();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(closeOk.size(), 1);
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("参数已保存为模板"));

    QSignalSpy cancel(dlg.get(), &ISubModuleDlg::signal_pushbutton_cancel);
    child<QPushButton>("pushButton_TOparam_cancel")->click();
    EXPECT_EQ(cancel.size(), 1);
    // The count is still 1 after a save and a cancel, so neither of them also sends the confirmed
    // parameters.
    EXPECT_EQ(ok.size(), 1);

    // Codes the lists do not offer come back as the items selected before.
    dlg.reset(TrigOrd_ConditionWid::create(store->getUserDataID(), 41, nullptr));
    MultiAlgoParamBasicSplitField unoffered = fixedSplit();
    // Neither code is in the lists, so the lookup finds nothing and the selection from before
    // stays: first ask for the buy row, first bid for the sell row. The record therefore comes
    // back changed, not with the codes that were put in.
    unoffered.BuyPriceType = MAPT_PreClose;
    unoffered.SellPriceType = MAPT_CageSellMin;
    dlg->setTemplateParam(condition(), unoffered, QString());
    // judgeParam both checks the widgets and, when it accepts them, writes them into the held
    // records. Reading execParam() before this call would return the record as it was given.
    ASSERT_TRUE(dlg->judgeParam());
    const auto &back = std::get<MultiAlgoParamBasicSplitField>(dlg->execParam());
    EXPECT_EQ(std::tuple(back.BuyPriceType, back.SellPriceType), std::tuple(int(MAPT_Ask1), int(MAPT_Bid1)));
}

// Every case starts from the same accepted record and makes one edit, so the reason reported
// belongs to that edit. The dialog must refuse with the exact text and keep its records, or accept
// without any message.
TEST_F(TrigOrdDialog, ChecksNameTheFirstFaultAndChangeNothing)
{
    struct Case
    {
        const char *what;
        std::function<void()> edit;
        QString reason;   // empty: accepted
    };
    // The select calls use the stored split codes: 1 largest volume minus a number, 2 fixed, 3
    // decreasing, 4 random. A random range needs a lower bound above 0 and not above the upper
    // one: 5..5 passes, 6..5 and 0..5 do not. A zero is refused for modes 2 and 3 but accepted for
    // mode 1.
    const Case cases[] = {
        {"random 6..5", [&] { select("comboBox_TOparam_split", 4); spin("spinBox_TOparam_split_Random_vol1", 6);
                              spin("spinBox_TOparam_split_Random_vol2", 5); },
         QStringLiteral("拆分区间随机的最小最大数量(6,5)无效")},
        {"random 5..5", [&] { select("comboBox_TOparam_split", 4); spin("spinBox_TOparam_split_Random_vol1", 5);
                              spin("spinBox_TOparam_split_Random_vol2", 5); },
         QString()},
        {"random 0..5", [&] { select("comboBox_TOparam_split", 4); spin("spinBox_TOparam_split_Random_vol1", 0);
                              spin("spinBox_TOparam_split_Random_vol2", 5); },
         QStringLiteral("拆分区间随机的最小最大数量(0,5)无效")},
        {"fixed 0", [&] { select("comboBox_TOparam_split", 2); spin("spinBox_TOparam_split_Fixed_vol", 0); },
         QStringLiteral("拆分固定数量值(0)无效")},
        {"decreasing 0", [&] { select("comboBox_TOparam_split", 3); spin("spinBox_TOparam_split_Decreasing_vol1", 0); },
         QStringLiteral("拆分逐笔递减的初始数量值(0)无效")},
        {"max minus 0", [&] { select("comboBox_TOparam_split", 1); spin("spinBox_TOparam_split_MaxvolDec_vol", 0); },
         QString()},
        {"equal window", [&] { child<QTimeEdit>("timeEdit_TOparam_ULVD_endtime")->setTime(QTime(9, 30)); },
         QStringLiteral("开始时间(09:30:00)不能超过结束时间(09:30:00)")},
        {"equal times, no window", [&] {
             // These are the same equal times that the case before refuses. With the window
             // switched off they are not compared, so the record passes.
             child<QTimeEdit>("timeEdit_TOparam_ULVD_endtime")->setTime(QTime(9, 30));
             child<QCheckBox>("checkBox_TOparam_ULVD_AutoStartStop_OnOff")->setChecked(false); },
         QString()},
        {"no condition", [&] { child<QComboBox>("comboBox_TOparam_condtype")->setCurrentIndex(-1); },
         QStringLiteral("未选择触发条件类型")},
        {"no split", [&] { child<QComboBox>("comboBox_TOparam_split")->setCurrentIndex(-1); },
         QStringLiteral("未选择委托拆单类型")},
        {"no volume or amount", [&] { child<QComboBox>("comboBox_TOparam_ULVD_dec_volamt")->setCurrentIndex(-1); },
         QStringLiteral("未选择封单金额/数量类型")},
        {"0 lots", [&] { spin("spinBox_TOparam_ULVD_dec_volume", 0); }, QStringLiteral("封单数量(0手)必须大于0")},
        {"0 of 10,000 yuan", [&] {
             child<QComboBox>("comboBox_TOparam_ULVD_dec_volamt")->setCurrentIndex(1);
             child<PriceBox>("doubleSpinBox_TOparam_ULVD_dec_amount")->setValue(0); },
         QStringLiteral("封单金额(0万元)必须大于0")},
        {"1 lot", [&] { spin("spinBox_TOparam_ULVD_dec_volume", 1); }, QString()},
        // Texts a box cannot take are refused as typed, never read as its last value.
        {"1e3 lots", [&] { child<PriceBox>("spinBox_TOparam_ULVD_dec_volume")->lineEdit()->setText("1e3"); },
         QStringLiteral("封单数量“1e3”无效，请重新输入！")},
        {"an empty volume", [&] { child<PriceBox>("spinBox_TOparam_ULVD_dec_volume")->lineEdit()->clear(); },
         QStringLiteral("封单数量不能为空，请重新输入！")},
        {"fixed 1,000", [&] { child<PriceBox>("spinBox_TOparam_split_Fixed_vol")->lineEdit()->setText("1,000"); },
         QStringLiteral("固定每笔数量“1,000”无效，请重新输入！")},
        {"fixed 1.000 in a box without decimals",
         [&] { child<PriceBox>("spinBox_TOparam_split_Fixed_vol")->lineEdit()->setText("1.000"); },
         QStringLiteral("固定每笔数量“1.000”无效，请重新输入！")},
        {"a number beyond the box's range names the range",
         [&] { child<PriceBox>("spinBox_TOparam_split_Fixed_vol")->lineEdit()->setText("100000000"); },
         QStringLiteral("固定每笔数量须在0至99999999之间，请重新输入！")},
        {"a hidden box is not asked", [&] {
             // The bad text sits in the fixed box while the decreasing mode is chosen. Only boxes
             // in use are read, so a leftover in another mode's box must not block the user; the
             // decreasing box gets 100 to be valid itself.
             child<QComboBox>("comboBox_TOparam_split")->setCurrentIndex(3);
             child<PriceBox>("spinBox_TOparam_split_Fixed_vol")->lineEdit()->setText("1e3");
             spin("spinBox_TOparam_split_Decreasing_vol1", 100); },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dlg.reset(TrigOrd_ConditionWid::create(store->getUserDataID(), 41, nullptr));
        dlg->setTemplateParam(condition(), fixedSplit(), QStringLiteral("600000_1"));
        // Cleared after the setup and before the edit, so lastReason() can only return a message
        // raised by this case.
        seam.infos.clear();
        c.edit();
        const bool accepted = dlg->judgeParam();
        EXPECT_EQ(accepted, c.reason.isEmpty());
        EXPECT_EQ(lastReason(), c.reason);
        if (!accepted) {
            // The held records stay as they were given.
            EXPECT_EQ(std::get<MultiAlgoParamBasicSplitField>(dlg->execParam()).SplitVolume1, 2000);
            // One value from each record is checked, because a refusal must not leave one of them
            // updated and the other old. Several edits change just one record, and either of them
            // may be the faulty one.
            EXPECT_DOUBLE_EQ(dlg->conditionParam().Threshold, 5000);
        }
    }

    // The accepted range, the times kept without a window, and the fresh record.
    dlg.reset(TrigOrd_ConditionWid::create(store->getUserDataID(), 41, nullptr));
    dlg->setTemplateParam(condition(), fixedSplit(), QStringLiteral("600000_1"));
    select("comboBox_TOparam_split", 4);
    spin("spinBox_TOparam_split_Random_vol1", 5);
    spin("spinBox_TOparam_split_Random_vol2", 5);
    child<QCheckBox>("checkBox_TOparam_ULVD_AutoStartStop_OnOff")->setChecked(false);
    // The end now lies before the start, which an active window would refuse. Both times must
    // still be stored as typed, so that switching the window on again later does not lose them.
    child<QTimeEdit>("timeEdit_TOparam_ULVD_endtime")->setTime(QTime(9, 0));
    ASSERT_TRUE(dlg->judgeParam());
    const auto &s = std::get<MultiAlgoParamBasicSplitField>(dlg->execParam());
    EXPECT_EQ(std::tuple(s.SplitMode, s.SplitVolume1, s.SplitVolume2, s.SplitVolume3), std::tuple(4, 5, 5, 10000));
    const TrigOrdConditionParamField &c = dlg->conditionParam();
    EXPECT_FALSE(c.IsMonitorWindow);
    EXPECT_STREQ(c.StartTime, "09:30:00");
    EXPECT_STREQ(c.EndTime, "09:00:00");
    // Comparing fields says nothing about bytes that no field value covers, so the record is read
    // raw and chosen bytes must be zero. The offsets belong to the present layout of the struct:
    // adding, moving or resizing a field means choosing them anew.
    const auto *bytes = reinterpret_cast<const unsigned char *>(&c);
    for (size_t i : {size_t(19), size_t(26), size_t(27), size_t(44), size_t(47), size_t(56), size_t(79)})
        EXPECT_EQ(bytes[i], 0) << "byte " << i;
}

TEST_F(TrigOrdDialog, TaskModeShowsOnlyTheTaskSideAndChecksItsCustomPrice)
{
    // The sell side is set to a custom price of 0, a pair the dialog must display but not confirm.
    // Because the task is a sale, that is the price being judged.
    MultiAlgoParamBasicSplitField split = fixedSplit();
    split.SellPriceType = MAPT_Custom;
    split.SellPrice = 0;
    dlg->setTaskParam(task('1', split));
    EXPECT_EQ(dlg->mode(), TrigOrd_ConditionWid::TaskMode);
    EXPECT_EQ(dlg->taskID(), 7);
    EXPECT_EQ(child<QLabel>("label_TOparam_taskname")->text(), QStringLiteral("600000_浦发银行_沪  卖出1000股"));
    EXPECT_FALSE(shown("widget_TOparam_buy"));
    EXPECT_TRUE(shown("widget_TOparam_sell"));
    EXPECT_FALSE(shown("pushButton_TOparam_saveTemplate"));
    EXPECT_TRUE(shown("widget_TOparam_SellInputPrice"));
    EXPECT_FALSE(shown("widget_TOparam_SellFloat"));
    EXPECT_EQ(child<QLabel>("label_TOparam_SellInputPrice")->text(), QStringLiteral("自定义卖价"));

    QSignalSpy ok(dlg.get(), &TrigOrd_ConditionWid::signalTOParamOK);
    child<QPushButton>("pushButton_TOparam_ok")->click();
    // A refused confirmation sends no signal at all, so a receiver never sees parameters that
    // failed the check.
    EXPECT_EQ(ok.size(), 0);
    EXPECT_EQ(lastReason(), QStringLiteral("自定义卖出价格(0.000)无效"));

    // A zero protective price of a market order passes.
    select("comboBox_TOparam_sellprice", int(MAPT_Market));
    EXPECT_EQ(child<QLabel>("label_TOparam_SellInputPrice")->text(), QStringLiteral("卖出保护限价"));
    child<QPushButton>("pushButton_TOparam_ok")->click();
    ASSERT_EQ(ok.size(), 1);
    // The id of the task comes back with the parameters, unlike the 0 of template mode, so the
    // receiver can tell which task they belong to.
    EXPECT_EQ(ok[0][0].toInt(), 7);
    EXPECT_EQ(std::get<MultiAlgoParamBasicSplitField>(ok[0][2].value<MultiAlgoParamVariant>()).SellPriceType,
              int(MAPT_Market));

    // A buy-side task shows only its buy row; an unknown security empties the units.
    dlg.reset(TrigOrd_ConditionWid::create(store->getUserDataID(), 41, nullptr));
    TrigOrdTaskField buy = task('i', fixedSplit());
    // This key is not among the store's securities. The unit is derived from the security, so its
    // label must become empty rather than show a guessed one.
    std::strcpy(buy.SecurityKey, "688999_1");
    dlg->setTaskParam(buy);
    EXPECT_TRUE(shown("widget_TOparam_buy"));
    EXPECT_FALSE(shown("widget_TOparam_sell"));
    EXPECT_EQ(child<QLabel>("label_TOparam_split_Random_unit2")->text(), QString());
}

// An emptied 输入买价 or 输入卖价 counts its first step from the task's
// security's latest price by one tick of it, never from nothing; with no
// live quote it stays empty, as the order desks do.
TEST_F(TrigOrdDialog, AnEmptiedPriceStepsFromTheLatestPriceByATick)
{
    // The fund is a copy of a known security with just its id and price tick changed, so a
    // difference in the steps can only come from the tick. One step down from 2.5 must give 2.499,
    // where the first security moves from 10.00 to 9.990.
    MySecurityInfo fund = store->securities.value(QStringLiteral("600000_1"));
    fund.securityID = QStringLiteral("510050");
    fund.priceTick = 0.001;
    store->securities.insert(QStringLiteral("510050_1"), fund);
    store->quote(QStringLiteral("600000_1")).LastPrice = 10.00;
    store->quote(QStringLiteral("510050_1")).LastPrice = 2.5;
    store->quote(QStringLiteral("600036_1")).LastPrice = 30.00;
    // The stale quote still holds 30.00. If the dialog read the number without asking whether it
    // is current, the box would step to a price near 30 instead of staying empty.
    store->makeQuoteStale(QStringLiteral("600036_1"));   // kept from before: no price now
    // Two steps are checked because they start differently: the first counts from the latest
    // price, the second from what the box now holds. For a sale at 10.00 with Up that gives 10.010
    // and then 10.020, so a second step that went back to the quote would be noticed.
    const struct
    {
        char direction;
        const char *key, *box;
        Qt::Key key1;
        const char *first, *second;   // after the first step, after one more the same way
    } cases[] = {
        {'1', "600000_1", "doubleSpinBox_TOparam_SellInputPrice", Qt::Key_Up, "10.010", "10.020"},
        {'1', "600000_1", "doubleSpinBox_TOparam_SellInputPrice", Qt::Key_Down, "9.990", "9.980"},
        {'0', "600000_1", "doubleSpinBox_TOparam_BuyInputPrice", Qt::Key_Up, "10.010", "10.020"},
        {'0', "510050_1", "doubleSpinBox_TOparam_BuyInputPrice", Qt::Key_Down, "2.499", "2.498"},
        {'0', "600036_1", "doubleSpinBox_TOparam_BuyInputPrice", Qt::Key_Up, "", ""},
        {'1', "688999_1", "doubleSpinBox_TOparam_SellInputPrice", Qt::Key_Up, "", ""},   // unknown
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.box + (c.key1 == Qt::Key_Up ? " up" : " down"));
        dlg.reset(TrigOrd_ConditionWid::create(store->getUserDataID(), 41, nullptr));
        MultiAlgoParamBasicSplitField split = fixedSplit();
        // The price input is shown for a custom price, so both sides get that type and the same
        // record serves buy and sell rows of the table.
        split.BuyPriceType = split.SellPriceType = MAPT_Custom;
        TrigOrdTaskField t = task(c.direction, split);
        std::strcpy(t.SecurityKey, c.key);
        dlg->setTaskParam(t);
        PriceBox *box = child<PriceBox>(c.box);
        ASSERT_TRUE(box->isVisibleTo(dlg.get()));
        // The box needs an active window to take the focus. Focus arriving by Tab selects the
        // whole text, so a single Backspace empties it, and the assertion after it confirms that
        // before any step is made.
        lantest::showActive(box);
        box->setFocus(Qt::TabFocusReason);
        lantest::pressKey(box, Qt::Key_Backspace);
        ASSERT_EQ(box->text(), QString());
        lantest::pressKey(box, c.key1);
        EXPECT_EQ(box->text().toStdString(), c.first);
        lantest::pressKey(box, c.key1);
        EXPECT_EQ(box->text().toStdString(), c.second);
        // Typing must replace the stepped value rather than add to it. The text stays exactly as
        // typed, 9.87, without being padded to the three decimals that a step writes.
        lantest::typeByKeys(box, QStringLiteral("9.87"));
        EXPECT_EQ(box->text(), QStringLiteral("9.87")) << "typed over the step";
        // The next round builds its dialog before this one is deleted, so this one is taken off
        // the screen first.
        dlg->hide();
    }
}

// A record stores a float as one signed number, while the dialog shows a size and a direction
// button. For example, -0.25 appears as 0.25 with the button reading down, and confirming must
// join them to -0.25 again. Zero has no sign, so each side needs its own default direction.
TEST_F(TrigOrdDialog, FloatsShowTheirDirectionAndAZeroFloatReadsUpForBuyDownForSell)
{
    struct Case
    {
        double buy, sell;
        int buyType, sellType;
        QString buyText, sellText;
    };
    // Type 0 counts in ticks and type 1 in percent. The last row matters beyond the loop: the
    // clicks after it work on that dialog, with 1.5 percent for buying and -0.25 percent for
    // selling.
    const Case cases[] = {
        {0, 0, 0, 0, QStringLiteral("向上"), QStringLiteral("向下")},
        {-3, 2, 0, 0, QStringLiteral("向下"), QStringLiteral("向上")},
        {1.5, -0.25, 1, 1, QStringLiteral("向上"), QStringLiteral("向下")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.buy);
        dlg.reset(TrigOrd_ConditionWid::create(store->getUserDataID(), 41, nullptr));
        MultiAlgoParamBasicSplitField split = fixedSplit();
        split.BuyPriceType = MAPT_Bid1;
        split.BuyPriceFloatType = c.buyType;
        split.BuyPriceFloat = c.buy;
        split.SellPriceType = MAPT_Ask1;
        split.SellPriceFloatType = c.sellType;
        split.SellPriceFloat = c.sell;
        dlg->setTaskParam(task('5', split));   // neither side: both rows
        EXPECT_EQ(text("pushButton_TOparam_BuyFloat_PN"), c.buyText);
        EXPECT_EQ(text("pushButton_TOparam_SellFloat_PN"), c.sellText);
        EXPECT_EQ(text("pushButton_TOparam_BuyFloat_Unit"), c.buyType == 0 ? QStringLiteral("tick") : QStringLiteral("%"));
        EXPECT_EQ(shown("spinBox_TOparam_BuyFloat_Tick"), c.buyType == 0);
        EXPECT_EQ(shown("doubleSpinBox_TOparam_BuyFloat_Percentage"), c.buyType == 1);
        ASSERT_TRUE(dlg->judgeParam());
        const auto &s = std::get<MultiAlgoParamBasicSplitField>(dlg->execParam());
        EXPECT_DOUBLE_EQ(s.BuyPriceFloat, c.buy);
        EXPECT_DOUBLE_EQ(s.SellPriceFloat, c.sell);
        EXPECT_EQ(std::tuple(s.BuyPriceType, s.SellPriceType), std::tuple(int(MAPT_Bid1), int(MAPT_Ask1)));
    }

    // Switching a unit zeroes that row's float; the direction button only flips.
    child<QPushButton>("pushButton_TOparam_BuyFloat_Unit")->click();
    EXPECT_EQ(text("pushButton_TOparam_BuyFloat_Unit"), QStringLiteral("tick"));
    child<QPushButton>("pushButton_TOparam_SellFloat_PN")->click();
    EXPECT_EQ(text("pushButton_TOparam_SellFloat_PN"), QStringLiteral("向上"));
    ASSERT_TRUE(dlg->judgeParam());
    const auto &s = std::get<MultiAlgoParamBasicSplitField>(dlg->execParam());
    EXPECT_DOUBLE_EQ(s.BuyPriceFloat, 0);
    EXPECT_EQ(s.BuyPriceFloatType, 0);
    EXPECT_DOUBLE_EQ(s.SellPriceFloat, 0.25);
}

// Two things are decided separately: AlgoType says whether the record's prices are taken over, and
// the kind of record held by the variant says whether there is a split to show. The two halves of
// the test vary the first of these.
TEST_F(TrigOrdDialog, OtherAlgorithmsOpenWithoutTheirSplitAndComeBackAsABasicSplit)
{
    MultiAlgoParamTWAPField twap;
    // Second ask is chosen because it differs from the dialog's initial first ask; if the price
    // were taken over by mistake, the check below would see it.
    twap.BuyPriceType = MAPT_Ask2;
    dlg->setTemplateParam(condition(), twap, QString());
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_split")->currentIndex(), 0) << "不拆单";
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_buyprice")->currentData().toInt(), int(MAPT_Ask1))
        << "none of the record's prices";
    QSignalSpy ok(dlg.get(), &TrigOrd_ConditionWid::signalTOParamOK);
    child<QPushButton>("pushButton_TOparam_ok")->click();
    ASSERT_EQ(ok.size(), 1);
    const auto exec = ok[0][2].value<MultiAlgoParamVariant>();
    ASSERT_EQ(exec.index(), 0u);
    EXPECT_EQ(paramBase(exec).AlgoType, 0);

    // With AlgoType 0 its prices show, but no split mode is chosen.
    dlg.reset(TrigOrd_ConditionWid::create(store->getUserDataID(), 41, nullptr));
    MultiAlgoParamPOVField pov;
    // Overwriting the type makes the dialog accept the prices, yet the record is still no basic
    // split. The split list is therefore left without a selection, and the user has to choose a
    // mode before the dialog can be confirmed.
    pov.AlgoType = 0;
    pov.BuyPriceType = MAPT_Ask2;
    dlg->setTemplateParam(condition(), pov, QString());
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_buyprice")->currentData().toInt(), int(MAPT_Ask2));
    EXPECT_EQ(child<QComboBox>("comboBox_TOparam_split")->currentIndex(), -1);
    EXPECT_FALSE(dlg->judgeParam());
    EXPECT_EQ(lastReason(), QStringLiteral("未选择委托拆单类型"));
}

TEST_F(TrigOrdDialog, TheWheelChangesNoValue)
{
    dlg->setTemplateParam(condition(), fixedSplit(), QStringLiteral("600000_1"));
    // Builds one notch of upward wheel movement (120) and sends it straight to the widget, so the
    // result does not depend on focus, on the mouse position or on the dialog being shown.
    const auto wheel = [](QWidget *w) {
        QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &up);
    };
    // Unfiltered, the same wheel moves a spin box.
    QSpinBox plain;
    // This is the control: the plain box must go from 0 to 1. Without it the test would also pass
    // if the made-up event had no effect on any widget.
    plain.setRange(0, 100);
    wheel(&plain);
    ASSERT_EQ(plain.value(), 1);

    PriceBox *volume = child<PriceBox>("spinBox_TOparam_ULVD_dec_volume");
    QTimeEdit *start = child<QTimeEdit>("timeEdit_TOparam_ULVD_starttime");
    PriceBox *percent = child<PriceBox>("doubleSpinBox_TOparam_BuyFloat_Percentage");
    QComboBox *split = child<QComboBox>("comboBox_TOparam_split");
    QComboBox *price = child<QComboBox>("comboBox_TOparam_sellprice");
    // The element type is written out because the pointers are of different classes, and a braced
    // list of them would not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{volume, start, percent, split, price})
        wheel(w);
    EXPECT_EQ(volume->value(), 5000);
    EXPECT_EQ(start->time(), QTime(9, 30));
    EXPECT_DOUBLE_EQ(percent->value(), 0);
    EXPECT_EQ(split->currentData().toInt(), 2);
    EXPECT_EQ(price->currentData().toInt(), int(MAPT_Last));
}

// The monitor window typed key by key, as a person types it, with colons and
// without, hours and minutes from 10, is the condition's.
TEST_F(TrigOrdDialog, TheWindowTypedKeyByKeyIsTheConditions)
{
    dlg->setTemplateParam(condition(), fixedSplit(), QStringLiteral("600000_1"));
    // Real key events pass through the editor's sections, which setTime would skip. The second
    // time has no colons, so 144500 must be split into 14, 45 and 00 as the digits arrive.
    lantest::typeTime(child<QTimeEdit>("timeEdit_TOparam_ULVD_starttime"), QStringLiteral("10:15:30"));
    lantest::typeTime(child<QTimeEdit>("timeEdit_TOparam_ULVD_endtime"), QStringLiteral("144500"));
    ASSERT_TRUE(dlg->judgeParam()) << lastReason().toStdString();
    EXPECT_STREQ(dlg->conditionParam().StartTime, "10:15:30");
    EXPECT_STREQ(dlg->conditionParam().EndTime, "14:45:00");
}

TEST_F(TrigOrdDialog, TheQuoteBlockNamesTheTicketsSecurity)
{
    TrigOrd_MarketDataWid md(store->getUserDataID());
    auto *code = md.findChild<QLabel *>(QStringLiteral("label_md_title_securityid"));
    auto *name = md.findChild<QLabel *>(QStringLiteral("label_md_title_securityname"));
    auto *time = md.findChild<QLabel *>(QStringLiteral("label_md_title_updatetime"));
    // All three labels are dereferenced below, so a renamed one has to stop the test here.
    ASSERT_TRUE(code && name && time);
    md.setSecurityKey(QStringLiteral("600000_1"));
    EXPECT_EQ(code->text(), QStringLiteral("沪600000"));
    EXPECT_EQ(name->text(), QStringLiteral("浦发银行"));
    ASSERT_NE(md.securityInfo(), nullptr);
    EXPECT_EQ(md.securityInfo()->securityID, QStringLiteral("600000"));

    for (const QString &key : {QStringLiteral("688999_1"), QString()}) {
        // No quote arrives in this test, so a time is planted by hand; otherwise the label would
        // be empty anyway and the check could not tell whether the title row was cleared.
        time->setText(QStringLiteral("10:00:00"));
        md.setSecurityKey(key);
        EXPECT_EQ(code->text(), QString());
        EXPECT_EQ(name->text(), QString());
        EXPECT_EQ(time->text(), QString());
        // An unknown or empty key clears the texts but not the record, so a caller cannot take a
        // non-null securityInfo() as proof that the current key was found.
        EXPECT_EQ(md.securityInfo()->securityID, QStringLiteral("600000")) << "the last known record stays";
    }
    for (auto *t : md.findChildren<QTableWidget *>())
        EXPECT_EQ(std::pair(t->rowCount(), t->columnCount()), std::pair(0, 0)) << t->objectName().toStdString();
    // The loop above would pass without checking anything if no table were found, so the number of
    // tables is fixed as well.
    EXPECT_EQ(md.findChildren<QTableWidget *>().size(), 4);
}

} // namespace
