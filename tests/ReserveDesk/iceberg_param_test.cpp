// The parameter dialog, the parameter texts and checks of the service, and
// the default parameter file.
#include "iceberg_fixture.h"

#include "IB_ParamSettingWid.h"
#include "table/PriceBox.h"

#include "TypedNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>
#include <QWheelEvent>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace LOZ_SC_Space;
using namespace MYVEILENGINEAPI;

namespace {

// Gives each test a new dialog from the create factory, bound to the fixture's store. Tests fill
// it with one of the load methods, work its child widgets by object name, and read the result from
// param() or from the OK signal.
class IcebergParamDialog : public icebergtest::IcebergFixture
{
protected:
    std::unique_ptr<IB_ParamSettingWid> dlg;

    void SetUp() override
    {
        IcebergFixture::SetUp();
        makeStore();
        dlg.reset(IB_ParamSettingWid::create(store->getUserDataID(), 39, nullptr));
        ASSERT_NE(dlg, nullptr);
    }
    void TearDown() override
    {
        // The dialog goes first because the base TearDown deletes the service and the stores
        // behind it.
        dlg.reset();
        IcebergFixture::TearDown();
    }
    template <class W>
    W *child(const char *name) const
    {
        W *w = dlg->findChild<W *>(QString::fromLatin1(name));
        // EXPECT is used since ASSERT needs a function returning void; the streamed name tells
        // which lookup failed.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *name) const { return child<QPushButton>(name)->text(); }
    // isHidden reports whether a widget was itself hidden, so it works on a dialog that has not
    // been shown, where isVisible would be false for every child. It does not notice a hidden
    // parent.
    bool shown(const char *name) const { return !child<QWidget>(name)->isHidden(); }
};

TEST_F(IcebergParamDialog, GeneralDefaultsShowAsTheBlockGives)
{
    dlg->loadGeneralParam(IcebergParamField());
    EXPECT_EQ(child<QComboBox>("comboBox_IBparam_buyprice")->currentText(), QStringLiteral("买一价"));
    EXPECT_EQ(child<QComboBox>("comboBox_IBparam_sellprice")->currentText(), QStringLiteral("卖一价"));
    EXPECT_EQ(child<QComboBox>("comboBox_IBparam_buyprice")->count(), 11);
    EXPECT_EQ(text("pushButton_IBparam_BuyFloat_PN"), QStringLiteral("向上"));
    EXPECT_EQ(text("pushButton_IBparam_SellFloat_PN"), QStringLiteral("向下"));
    EXPECT_EQ(text("pushButton_IBparam_BuyFloat_Unit"), QStringLiteral("tick"));
    // The float has one box per unit and the unit decides which is shown: with tick, the
    // whole-number box appears and the percentage box is hidden.
    EXPECT_TRUE(shown("spinBox_IBparam_BuyFloat_Tick"));
    EXPECT_FALSE(shown("doubleSpinBox_IBparam_BuyFloat_Percentage"));
    EXPECT_TRUE(child<QRadioButton>("radioButton_IBparam_mode_alltrade")->isChecked());
    EXPECT_EQ(child<PriceBox>("spinBox_IBparam_insertInterval")->value(), 3);
    EXPECT_FALSE(child<QCheckBox>("checkBox_IBparam_AutoStartStop_OnOff")->isChecked());
    // With the default IsTimed of 0 the time edits are disabled, so a test must tick the check box
    // before it types a time.
    EXPECT_FALSE(child<QTimeEdit>("timeEdit_IBparam_start")->isEnabled());
    EXPECT_EQ(child<QTimeEdit>("timeEdit_IBparam_start")->time(), QTime(0, 0));
    EXPECT_EQ(child<QLabel>("label_IBparam_header")->text(), QStringLiteral("通用"));
    EXPECT_TRUE(shown("pushButton_IBparam_saveTemplate"));

    // Confirming unchanged defaults gives the block back.
    QSignalSpy ok(dlg.get(), &IB_ParamSettingWid::signalIcebergParamOK);
    child<QPushButton>("pushButton_IBparam_ok")->click();
    ASSERT_EQ(ok.size(), 1);
    // The first signal argument is 1 for the general dialog and the third carries the collected
    // block, which is unpacked from its QVariant below.
    EXPECT_EQ(ok[0][0].toInt(), 1);
    const auto p = ok[0][2].value<IcebergParamField>();
    EXPECT_EQ(p.BuyPriceType, 2);
    EXPECT_EQ(p.SellPriceType, 1);
    EXPECT_EQ(p.InsertInterval, 3);
    EXPECT_EQ(p.IsTimed, 0);
    EXPECT_STREQ(p.AutoStartTime, "00:00:00");
}

// The execution window's times typed key by key as a keyboard sends them
// (Shift for ":"), with or without colons, are the times the block keeps.
TEST_F(IcebergParamDialog, TheWindowTypedKeyByKeyIsTheTimesKept)
{
    const struct
    {
        const char *start, *stop;
        const char *kept[2];
    } cases[] = {
        {"11:45:00", "14:59:59", {"11:45:00", "14:59:59"}},
        {"093000", "113000", {"09:30:00", "11:30:00"}},
        {"10:10:10", "13:25:10", {"10:10:10", "13:25:10"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.stop);
        // Reloading the default block unticks the window and puts the times back, so no case
        // inherits what the previous one typed.
        dlg->loadGeneralParam(IcebergParamField());
        child<QCheckBox>("checkBox_IBparam_AutoStartStop_OnOff")->setChecked(true);
        // The second case types no colons: 093000 has to end up as 09:30:00 in the block.
        lantest::typeTime(child<QTimeEdit>("timeEdit_IBparam_start"), QString::fromLatin1(c.start));
        lantest::typeTime(child<QTimeEdit>("timeEdit_IBparam_stop"), QString::fromLatin1(c.stop));
        ASSERT_TRUE(dlg->checkAndCollect());
        EXPECT_EQ(dlg->param().IsTimed, 1);
        EXPECT_STREQ(dlg->param().AutoStartTime, c.kept[0]);
        EXPECT_STREQ(dlg->param().AutoStopTime, c.kept[1]);
    }
}

TEST_F(IcebergParamDialog, TaskDialogsShowOnlyTheirSide)
{
    IcebergMainTaskField main;
    main.MainTaskID = 7;
    std::strcpy(main.TaskName, "600000_X");
    // Direction '0' selects the buy side here, and 'k' selects the sell side for the subtask
    // below.
    main.Direction = '0';
    dlg->loadMainTaskParam(main);
    EXPECT_EQ(dlg->dialogType(), 2);
    EXPECT_EQ(dlg->taskID(), 7);
    EXPECT_TRUE(dlg->headerText().startsWith(QStringLiteral("[#7]600000_X ")));
    EXPECT_TRUE(shown("comboBox_IBparam_buyprice"));
    // The parent is asked because the whole row is hidden through its container; the combo box's
    // own isHidden would not show that.
    EXPECT_TRUE(dlg->findChild<QComboBox *>(QStringLiteral("comboBox_IBparam_sellprice"))->parentWidget()->isHidden());
    EXPECT_FALSE(shown("pushButton_IBparam_saveTemplate"));

    // A second dialog, built directly instead of through create, so that the main task loaded
    // above cannot influence what the subtask shows.
    auto sub = std::make_unique<IB_ParamSettingWid>(store->getUserDataID(), nullptr);
    IcebergSubTaskField s;
    s.SubTaskID = 9;
    std::strcpy(s.SecurityKey, "600000_1");
    std::strcpy(s.SecurityID, "600000");
    s.ExchangeID = '1';
    s.Direction = 'k';
    s.TotalVolume = 300;
    sub->loadSubTaskParam(s);
    EXPECT_EQ(sub->taskID(), 9);
    // The subtask carries no name. The one in the header is found in the store's names under the
    // key 600000_1, which makeStore filled in.
    EXPECT_TRUE(sub->headerText().startsWith(QStringLiteral("600000_浦发银行_")));
    EXPECT_TRUE(sub->findChild<QComboBox *>(QStringLiteral("comboBox_IBparam_buyprice"))->parentWidget()->isHidden());
    EXPECT_FALSE(sub->findChild<QComboBox *>(QStringLiteral("comboBox_IBparam_sellprice"))->parentWidget()->isHidden());
}

// A volume or a float the box cannot take is refused as typed and nothing
// is handed on; a ticked limit's box is asked, an unticked one is not.
TEST_F(IcebergParamDialog, ANumberNotTakenIsRefusedAsTyped)
{
    struct Case
    {
        const char *box;
        const char *typed;
        const char *refusal;   // naming the field, and the range of a number outside it
    } cases[] = {
        {"spinBox_IBparam_minVolume", "1e3", "单笔最小数量“1e3”无效，请重新输入！"},
        {"spinBox_IBparam_maxVolume", "1,000", "单笔最大数量“1,000”无效，请重新输入！"},
        {"spinBox_IBparam_maxVolume", "100.5", "单笔最大数量“100.5”无效，请重新输入！"},
        {"spinBox_IBparam_minVolume", "-1", "单笔最小数量“-1”无效，请重新输入！"},
        {"spinBox_IBparam_minVolume", "0", "单笔最小数量须在1至999999999之间，请重新输入！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round starts from valid defaults, so the typed text is the one thing that can be
        // refused, and the messages are cleared so that the count below covers this round alone.
        dlg->loadGeneralParam(IcebergParamField());
        seam.infos.clear();
        // Setting the line edit's text puts the raw characters in, as typing would, where setValue
        // would pass a number. Text such as 1e3 is quoted back as invalid, while 0 is a readable
        // number and is refused with the permitted range.
        child<PriceBox>(c.box)->lineEdit()->setText(QString::fromLatin1(c.typed));
        QSignalSpy ok(dlg.get(), &IB_ParamSettingWid::signalIcebergParamOK);
        child<QPushButton>("pushButton_IBparam_ok")->click();
        // Both halves matter: no signal means that the caller got no block, and exactly one
        // message means that the user was told once.
        EXPECT_EQ(ok.size(), 0);
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(seam.infos[0].text, QStringLiteral("参数错误请重新修改：\n") + QString::fromUtf8(c.refusal));
    }
    dlg->loadGeneralParam(IcebergParamField());
    seam.infos.clear();
    // The same text 1e3 that was refused above now sits in a box whose limit is switched off, so
    // it must not stop the confirmation.
    child<QCheckBox>("checkBox_IBparam_maxCancel")->setChecked(false);
    child<PriceBox>("spinBox_IBparam_maxCancel")->lineEdit()->setText(QStringLiteral("1e3"));
    QSignalSpy ok(dlg.get(), &IB_ParamSettingWid::signalIcebergParamOK);
    child<QPushButton>("pushButton_IBparam_ok")->click();
    EXPECT_EQ(ok.size(), 1) << "an unticked limit is not asked";
}

TEST_F(IcebergParamDialog, RefusesInvalidEntriesWithTheFirstRule)
{
    struct Case
    {
        const char *what;
        std::function<void(IcebergParamField &)> set;
        QString message;
    };
    const Case cases[] = {
        {"equal times",
         [](IcebergParamField &p) {
             // The comparison is strict: a window whose start equals its stop is refused just like
             // a reversed one.
             p.IsTimed = 1;
             std::strcpy(p.AutoStartTime, "09:30:00");
             std::strcpy(p.AutoStopTime, "09:30:00");
         },
         QStringLiteral("开始时间(09:30:00)不能超过结束时间(09:30:00)")},
        {"minimum above maximum",
         [](IcebergParamField &p) {
             // Both values are valid by themselves, so 500 against 100 can break nothing but the
             // order of the two.
             p.MinLots = 500;
             p.MaxLots = 100;
         },
         QStringLiteral("单笔最小数量(500手)不能超过单笔最大数量(100手)")},
        {"cancel limit on with 0", [](IcebergParamField &p) { p.MaxCancelCount = 0; }, QString()},
    };
    for (const Case &c : cases) {
        seam.infos.clear();
        IcebergParamField p;
        c.set(p);
        dlg->loadGeneralParam(p);
        QSignalSpy ok(dlg.get(), &IB_ParamSettingWid::signalIcebergParamOK);
        child<QPushButton>("pushButton_IBparam_ok")->click();
        // An empty message marks a block that must be accepted. A cancel count of 0 loads as a
        // limit that is switched off, so OK goes through even though a ticked limit of 0 is
        // refused further down.
        if (c.message.isEmpty()) {
            EXPECT_EQ(ok.size(), 1) << c.what;
            continue;
        }
        EXPECT_EQ(ok.size(), 0) << c.what;
        ASSERT_EQ(seam.infos.size(), 1) << c.what;
        EXPECT_EQ(seam.infos[0].text, QStringLiteral("参数错误请重新修改：\n") + c.message) << c.what;
    }

    // The limits are refused only while their boxes are ticked.
    dlg->loadGeneralParam(IcebergParamField());
    // The box still holds 0 from the defaults; ticking it is what brings the rule into force.
    child<QCheckBox>("checkBox_IBparam_maxCancel")->setChecked(true);
    seam.infos.clear();
    EXPECT_FALSE(dlg->checkAndCollect());
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.endsWith(QStringLiteral("最大撤单次数(0次)必须大于0")));
    // The cancel limit is switched off again first, so that the reject count is the one broken
    // rule and its message is the one reported.
    child<QCheckBox>("checkBox_IBparam_maxCancel")->setChecked(false);
    child<QCheckBox>("checkBox_IBparam_maxReject")->setChecked(true);
    seam.infos.clear();
    EXPECT_FALSE(dlg->checkAndCollect());
    EXPECT_TRUE(seam.infos[0].text.endsWith(QStringLiteral("最大废单次数(0次)必须大于0")));

    // Unticked, equal times pass and are stored with the flag off.
    IcebergParamField p;
    // IsTimed keeps its default of 0, so the two times are carried through unchanged but not
    // compared.
    std::strcpy(p.AutoStartTime, "09:30:00");
    std::strcpy(p.AutoStopTime, "09:30:00");
    dlg->loadGeneralParam(p);
    EXPECT_TRUE(dlg->checkAndCollect());
    EXPECT_EQ(dlg->param().IsTimed, 0);
    EXPECT_STREQ(dlg->param().AutoStartTime, "09:30:00");
}

TEST_F(IcebergParamDialog, FloatsKeepTheirSignAndUnit)
{
    dlg->loadGeneralParam(IcebergParamField());
    // The buy float opens as up, so one press turns it down. The direction button and the box
    // together give the signed value: down with 3 is stored as -3.
    child<QPushButton>("pushButton_IBparam_BuyFloat_PN")->click();
    child<PriceBox>("spinBox_IBparam_BuyFloat_Tick")->setValue(3);
    // The sell float opens as down, the reverse of the buy side, so here one press makes it
    // positive and 0.5 is stored without a minus sign.
    child<QPushButton>("pushButton_IBparam_SellFloat_PN")->click();
    child<QPushButton>("pushButton_IBparam_SellFloat_Unit")->click();
    EXPECT_EQ(text("pushButton_IBparam_SellFloat_Unit"), QStringLiteral("%"));
    child<QDoubleSpinBox>("doubleSpinBox_IBparam_SellFloat_Percentage")->setValue(0.5);
    ASSERT_TRUE(dlg->checkAndCollect());
    EXPECT_EQ(dlg->param().BuyFloatValue, -3);
    // In the block, unit 1 stands for ticks, 2 for a percentage and 0 for a price amount.
    EXPECT_EQ(dlg->param().BuyFloatUnit, 1);
    EXPECT_DOUBLE_EQ(dlg->param().SellFloatValue, 0.5);
    EXPECT_EQ(dlg->param().SellFloatUnit, 2);

    // A unit press resets the value; pressing again returns to ticks with 0.
    child<QPushButton>("pushButton_IBparam_SellFloat_Unit")->click();
    EXPECT_EQ(text("pushButton_IBparam_SellFloat_Unit"), QStringLiteral("tick"));
    // The 0.5 entered as a percentage must not turn up as ticks, since the same number means
    // something else in another unit.
    EXPECT_EQ(child<PriceBox>("spinBox_IBparam_SellFloat_Tick")->value(), 0);

    // A stored price amount stays a price amount when confirmed unchanged.
    IcebergParamField yuan;
    // Unit 0 is not among the two that the presses above switch between. It comes from a loaded
    // block, and confirming must not turn it into ticks or a percentage.
    yuan.SellFloatUnit = 0;
    yuan.SellFloatValue = 0.05;
    dlg->loadGeneralParam(yuan);
    EXPECT_EQ(text("pushButton_IBparam_SellFloat_Unit"), QStringLiteral("元"));
    ASSERT_TRUE(dlg->checkAndCollect());
    EXPECT_EQ(dlg->param().SellFloatUnit, 0);
    EXPECT_DOUBLE_EQ(dlg->param().SellFloatValue, 0.05);

    // A stored sell float of 0 reopens as down.
    dlg->loadGeneralParam(IcebergParamField());
    // Zero has no sign from which a direction could be read, so the dialog falls back on the
    // side's default, which is down for a sale.
    EXPECT_EQ(text("pushButton_IBparam_SellFloat_PN"), QStringLiteral("向下"));
}

TEST_F(IcebergParamDialog, WheelChangesNoValueAndTemplateSaveKeepsTheDialog)
{
    dlg->loadGeneralParam(IcebergParamField());
    auto *box = child<PriceBox>("spinBox_IBparam_minVolume");
    // An angle delta of 120 is one notch of an ordinary wheel. The event is sent straight to the
    // widget and handled before sendEvent returns, so the values can be compared at once.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->value(), 1);
    auto *list = child<QComboBox>("comboBox_IBparam_buyprice");
    const int before = list->currentIndex();
    QCoreApplication::sendEvent(list, &wheel);
    EXPECT_EQ(list->currentIndex(), before);

    QSignalSpy saved(dlg.get(), &IB_ParamSettingWid::signalIcebergParamTemplateSaved);
    // This signal belongs to the ISubModuleDlg base and stands for the dialog being confirmed;
    // saving a template must not raise it.
    QSignalSpy closed(dlg.get(), &ISubModuleDlg::signal_pushbutton_ok);
    child<QPushButton>("pushButton_IBparam_saveTemplate")->click();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(infoTexts().value(0), QStringLiteral("参数已保存为模板"));
}

TEST_F(IcebergParamDialog, UnknownOrOptionAccountsGetNoDialog)
{
    // No store in this test has the id 9999, and create answers with null instead of a dialog
    // bound to nothing.
    EXPECT_EQ(IB_ParamSettingWid::create(9999, 39, nullptr), nullptr);
}

// ---------------------------------------------------------------- texts and checks

class IcebergParamTexts : public icebergtest::IcebergFixture
{
protected:
    void SetUp() override
    {
        IcebergFixture::SetUp();
        makeStore();
    }
};

TEST_F(IcebergParamTexts, TextFollowsTheBlock)
{
    ServiceIceberg *s = service();
    ASSERT_NE(s, nullptr);
    IcebergParamField p;
    // An empty security key gives quantities in lots. Equal minimum and maximum lots read as a
    // fixed quantity, a float of 0 reads as no price adjustment, and the two limits get no line
    // while they are off.
    EXPECT_EQ(s->getParamText(QString(), p),
              QStringLiteral("自动执行时段：已关闭\n买入价格类型：买一价 + 无价格优化\n卖出价格类型：卖一价 + 无价格优化\n"
                             "单笔委托数量：固定1手\n冰山触发模式：全部成交\n最小报单间隔：3秒\n最小撤单间隔：3秒\n"));
    p.IsTimed = 1;
    std::strcpy(p.AutoStartTime, "09:30:00");
    std::strcpy(p.AutoStopTime, "10:00:00");
    // The sign becomes a word and the number is printed without it: -2 ticks reads as down 2tick.
    // A percentage gets two decimals, so 0.5 reads as up 0.50%.
    p.BuyFloatValue = -2;
    p.SellFloatUnit = 2;
    p.SellFloatValue = 0.5;
    // The minimum stays at 1 lot, so the range is now open and the text changes from fixed to
    // random, 1 to 3 lots.
    p.MaxLots = 3;
    p.IcebergMode = 1;
    p.PartialTradeRatio = 40;
    p.MaxCancelCount = 5;
    p.MaxRejectCount = 2;
    EXPECT_EQ(s->getParamText(QString(), p),
              QStringLiteral("自动启动时间：09:30:00\n自动停止时间：10:00:00\n买入价格类型：买一价 + 向下2tick\n"
                             "卖出价格类型：卖一价 + 向上0.50%\n单笔委托数量：随机 1手~3手\n"
                             "冰山触发模式：部分成交 + 占比40%\n最小报单间隔：3秒\n最小撤单间隔：3秒\n"
                             "最大撤单次数：5次\n最大废单次数：2次\n"));
    // A tiny offset counts as none; a known security states volumes.
    IcebergParamField q;
    q.BuyFloatValue = 0.0000005;
    // With a known security the text takes the order volumes, not the lots, so 200 appears without
    // the lot unit.
    q.MinOrderVolume = q.MaxOrderVolume = 200;
    const QString text = s->getParamText(QStringLiteral("600000_1"), q);
    EXPECT_TRUE(text.contains(QStringLiteral("买一价 + 无价格优化\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("单笔委托数量：固定200")));
    EXPECT_FALSE(text.contains(QStringLiteral("手\n")));
}

TEST_F(IcebergParamTexts, CheckNamesTheFirstBrokenRule)
{
    ServiceIceberg *s = service();
    struct Case
    {
        std::function<void(IcebergParamField &)> set;
        QString text;
    } const cases[] = {
        {[](IcebergParamField &p) {
             p.IsTimed = 1;
             std::strcpy(p.AutoStartTime, "10:00:00");
             std::strcpy(p.AutoStopTime, "09:30:00");
         },
         QStringLiteral("开始时间(10:00:00)不能超过结束时间(09:30:00)")},
        {[](IcebergParamField &p) { p.MinLots = 0; }, QStringLiteral("单笔最小数量(0手)必须大于0")},
        {[](IcebergParamField &p) { p.MaxLots = 0; }, QStringLiteral("单笔最大数量(0手)必须大于0")},
        {[](IcebergParamField &p) { p.InsertInterval = 0; }, QStringLiteral("最小报单间隔(0秒)必须大于0")},
        {[](IcebergParamField &p) { p.CancelInterval = 0; }, QStringLiteral("最小撤单间隔(0秒)必须大于0")},
    };
    // Each case starts from a default block and breaks a single rule, so the message does not
    // depend on the order in which the rules are checked.
    for (const Case &c : cases) {
        IcebergParamField p;
        c.set(p);
        QString message;
        EXPECT_FALSE(s->checkParam(&p, message));
        // The service's opening words differ from the dialog's, so the two expected texts cannot
        // be shared between these tests.
        EXPECT_EQ(message, QStringLiteral("参数错误请修改：\n") + c.text);
    }
    IcebergParamField off;
    // The window is off, so this start time is not held against the stop time. A passing check
    // must also leave the caller's message as it was.
    std::strcpy(off.AutoStartTime, "10:00:00");
    QString untouched = QStringLiteral("x");
    EXPECT_TRUE(s->checkParam(&off, untouched));
    EXPECT_EQ(untouched, QStringLiteral("x"));
}

TEST_F(IcebergParamTexts, LotsBecomeVolumesPerSecurity)
{
    ServiceIceberg *s = service();
    // Starting from -1 makes an output that was not written stand out, as no conversion here
    // yields a negative volume.
    int lo = -1, hi = -1;
    // 600000 trades in units of 100, so 2 to 5 lots become 200 to 500.
    EXPECT_TRUE(s->convertLotsToUnits(QStringLiteral("600000_1"), 2, 5, lo, hi));
    EXPECT_EQ(lo, 200);
    EXPECT_EQ(hi, 500);
    // STAR: lots of 100, raised to the lot volume of 200.
    EXPECT_TRUE(s->convertLotsToUnits(QStringLiteral("688001_1"), 1, 3, lo, hi));
    EXPECT_EQ(lo, 200);
    EXPECT_EQ(hi, 300);
    // An unknown security returns false and also sets both outputs to 0, so the 200 and 300 left
    // from the call before cannot be mistaken for its result.
    EXPECT_FALSE(s->convertLotsToUnits(QStringLiteral("999999_1"), 1, 3, lo, hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
}

// ---------------------------------------------------------------- default parameter file

TEST_F(IcebergParamTexts, TemplateFileRoundTripsByteForByte)
{
    ServiceIceberg *s = service();
    IcebergParamField p;
    std::strcpy(p.AutoStartTime, "09:31:00");
    std::strcpy(p.AutoStopTime, "14:55:00");
    p.IsTimed = 1;
    p.BuyPriceType = 4;
    p.BuyFloatUnit = 2;
    p.BuyFloatValue = -0.25;
    p.SellPriceType = 0;
    p.SellFloatUnit = 0;
    p.SellFloatValue = 0.01;
    p.MinLots = 2;
    p.MaxLots = 7;
    // The volumes are set on purpose: they must be absent from the file and come back as 0 when it
    // is read.
    p.MinOrderVolume = 200;
    p.MaxOrderVolume = 700;
    p.IcebergMode = 1;
    p.PartialTradeRatio = 30;
    p.InsertInterval = 5;
    p.CancelInterval = 6;
    p.MaxCancelCount = 8;
    p.MaxRejectCount = 9;
    s->setDefaultParam(p);

    QFile f(s->defaultParamFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Eight leading bytes and a record of 88 make 96.
    ASSERT_EQ(bytes.size(), 96);
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("CF361BBA00000001"));
    // The record is the block's first 88 bytes, volumes left out.
    QByteArray expected(88, '\0');
    // The record is put together from three stretches of the block: 56 bytes from its start, 8 for
    // the two lot counts, and 24 from IcebergMode on, which gives 88. Reordering or resizing
    // fields in IcebergParamField therefore changes the file format and breaks this comparison.
    std::memcpy(expected.data(), &p, 56);
    std::memcpy(expected.data() + 56, &p.MinLots, 8);
    std::memcpy(expected.data() + 64, &p.IcebergMode, 24);
    // Byte 19 and bytes 28 to 31 must be zero in the file whatever the block holds there in
    // memory; otherwise equal parameters could give different files.
    std::memset(expected.data() + 19, 0, 1);
    std::memset(expected.data() + 28, 0, 4);
    EXPECT_EQ(bytes.mid(8), expected);

    // A new service of the kind reads it as its template and current block.
    delete store->GetServiceStgy(ServiceIceberg::ServiceNumber);
    // With the slot empty, service() has to make a new service, whose values can then come from
    // nowhere but the file.
    store->SetServiceStgy(ServiceIceberg::ServiceNumber, nullptr);
    ServiceIceberg *again = service();
    const IcebergParamField &r = again->getDefaultParam();
    EXPECT_STREQ(r.AutoStopTime, "14:55:00");
    EXPECT_EQ(r.BuyFloatValue, -0.25);
    EXPECT_EQ(r.MaxRejectCount, 9);
    // The 200 saved in the block above was not written, so a loaded template has no volume until
    // one is worked out for a security.
    EXPECT_EQ(r.MinOrderVolume, 0);
    EXPECT_EQ(r.MaxOrderVolume, 0);
    EXPECT_EQ(again->getCurrentParam()->SellFloatUnit, 0);
    EXPECT_EQ(again->getCurrentParam()->PartialTradeRatio, 30);

    // Written again it gives the same bytes.
    again->setDefaultParam(r);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST_F(IcebergParamTexts, TornOrForeignFilesAreRefused)
{
    ServiceIceberg *s = service();
    IcebergParamField saved;
    saved.InsertInterval = 11;
    s->setDefaultParam(saved);
    QFile f(s->defaultParamFilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();

    // Two cases are too short, one of them ending right after the leading bytes. The other two
    // keep the full 96 bytes and change the second or the first group of four, so length alone
    // cannot be the reason for refusing them.
    const QByteArray bad[] = {good.left(50), good.left(8), QByteArray::fromHex("CF361BBA00000002") + good.mid(8),
                              QByteArray::fromHex("00000000") + good.mid(4)};
    for (const QByteArray &bytes : bad) {
        // Opening for writing creates the file when it is gone, so a round does not depend on what
        // the previous refused read did with it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_FALSE(s->readDefaultParam());
    }
    // The block in memory stays what it was.
    EXPECT_EQ(s->getDefaultParam().InsertInterval, 11);
}

TEST_F(IcebergParamTexts, AnUnusableFileIsSetAsideOnceAndSavingNeverWritesThroughALink)
{
    ServiceIceberg *s = service();
    IcebergParamField saved;
    saved.InsertInterval = 11;
    s->setDefaultParam(saved);
    const QString file = s->defaultParamFilePath();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.dat"));
    {
        QFile v(victim);
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        // The file outside holds valid bytes, so if the link is refused it is for being a link and
        // not for its contents.
        v.write(good);
    }
    auto put = [&](const QByteArray &bytes) {
        // The QFile is local, so its destructor flushes and closes it before the service reads the
        // path.
        QFile out(file);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
    };
    struct Case
    {
        const char *what;
        std::function<bool()> make;
        const char *told;
    };
    // Every entry makes one kind of unusable file at the template's path and names a piece of the
    // message expected for it. The FIFO has no writer, and an ordinary blocking open for reading
    // would wait on it forever, so the kind of file must be settled before any read.
    const Case cases[] = {
        {"FIFO", [&] { return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0; }, "不是普通文件"},
        {"link out", [&] { return QFile::link(victim, file); }, "链接"},
        {"one byte more", [&] { return put(good + QByteArray(1, 0)); }, "超过96 字节的上限"},
        {"torn", [&] { return put(good.left(50)); }, "文件长度50字节，应为96字节"},
        {"foreign", [&] { return put(QByteArray::fromHex("00000000") + good.mid(4)); }, "文件头无法识别"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Messages arrive through the event loop. Draining it before the clear keeps a late one
        // from the previous round out of this round's count.
        QCoreApplication::processEvents();
        seam.infos.clear();
        // The name must be free, since mkfifo and QFile::link both fail on an existing one.
        // Removing a link takes away the link and not its target.
        QFile::remove(file);
        ASSERT_TRUE(c.make());
        EXPECT_FALSE(s->readDefaultParam());
        // exists follows a link and is false for a dangling one, so isSymLink is asked as well to
        // show that nothing is left under the name.
        EXPECT_FALSE(QFileInfo::exists(file) || QFileInfo(file).isSymLink()) << "set aside";
        // The notice is not there when readDefaultParam returns; one pass of the event loop
        // delivers it.
        QCoreApplication::processEvents();
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_TRUE(seam.infos[0].text.contains(QString::fromUtf8(c.told))) << seam.infos[0].text.toStdString();
        EXPECT_EQ(s->getDefaultParam().InsertInterval, 11);
    }

    // The last round left the path empty, so the link can be made again, this time to test saving
    // instead of reading.
    ASSERT_TRUE(QFile::link(victim, file));
    saved.InsertInterval = 12;
    s->setDefaultParam(saved);
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    // The file outside still has the bytes saved with an interval of 11. A save that followed the
    // link would have put 12 there.
    EXPECT_EQ(v.readAll(), good);
}

TEST_F(IcebergParamTexts, StockAndCreditKeepSeparateTemplates)
{
    ServiceIceberg *stock = service();
    IcebergParamField p;
    p.MaxLots = 42;
    stock->setDefaultParam(p);
    // makeStore registered a maker for credit stores as well, so a second store can stand beside
    // the stock one in the same UserDataManager.
    const int creditID = UserDataManager::instance()->createStoreOfKind(ApiType_Credit);
    UserDataManager::instance()->getUserData(creditID)->setLoginUserID(QStringLiteral("200001"));
    ServiceIceberg *credit = icebergServiceOf(creditID);
    ASSERT_NE(credit, nullptr);
    EXPECT_NE(credit->defaultParamFilePath(), stock->defaultParamFilePath());
    // The stock template holds 42; the credit service still shows the default of 1, so it has not
    // read the stock file.
    EXPECT_EQ(credit->getCurrentParam()->MaxLots, 1);
    // The fixture's TearDown clears the service of its own store alone, so the credit store's
    // service has to be deleted and its slot emptied here.
    UserData *ud = UserDataManager::instance()->getUserData(creditID);
    delete ud->GetServiceStgy(ServiceIceberg::ServiceNumber);
    ud->SetServiceStgy(ServiceIceberg::ServiceNumber, nullptr);
}

} // namespace
