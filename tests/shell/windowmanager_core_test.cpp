#include "windowmanager_fixture.h"

#include "shell/MainWindowList.h"
#include "shell/SoundOutput.h"
#include "shell/SubwinType.h"
#include "shell/TerminalIdentity.h"

#include <QDate>
#include <QSettings>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QScreen>
#include <QSoundEffect>
#include <QTextDocument>

#include <thread>

using namespace LOZ_SC_Space;

namespace {

class CoreTest : public lantest::WindowManagerTest
{
};

struct FakeWindow
{
    bool main;
    int udid;
    bool active = false;
    QVector<int> openKinds;
    bool getIsMain() const { return main; }
    int getUDID() const { return udid; }
    bool isActiveWindow() const { return active; }
    bool hasOpenSubWin(int kind) const { return openKinds.contains(kind); }
};

} // namespace

TEST_F(CoreTest, SingletonAndTexts)
{
    EXPECT_EQ(WindowManager::instance(), wm);
    EXPECT_EQ(wm->getVersion(), QStringLiteral("v1.2.6"));
    EXPECT_EQ(wm->getTitle(), QStringLiteral("岚鸥舟_v1.2.6"));
    EXPECT_EQ(wm->getUpdateDate(), QStringLiteral("20260413"));
    EXPECT_EQ(wm->getUpdateTime(), QStringLiteral("00:00:00"));
    EXPECT_EQ(wm->getProductInfo(), QStringLiteral("RVLOA1.1"));
    EXPECT_EQ(WindowManager::getSettingSytemIniFilePath(), path("data/config/SettingSystem.ini"));

    EXPECT_FALSE(wm->getReadyToQuit());
    wm->setReadyToQuit(true);
    EXPECT_TRUE(wm->getReadyToQuit());
    wm->setReadyToQuit(false);
    EXPECT_FALSE(wm->getReadyToQuit());
}

// Workers and platform callbacks ask whether the program quits while the GUI
// thread may be deleting the window manager: the answer never reaches for
// the instance, so none is made on their thread, and it is what the
// instance there is says (false while there is none).
TEST_F(CoreTest, WhetherTheProgramQuitsIsAskedWithoutTheInstance)
{
    auto askedOnAThread = [] {
        bool answer = true;
        std::thread worker([&answer] { answer = closing(); });
        worker.join();
        return answer;
    };
    wm->setReadyToQuit(true);
    EXPECT_TRUE(askedOnAThread());
    WindowManager::deleteInstance();
    wm = nullptr;
    EXPECT_FALSE(askedOnAThread());
    EXPECT_FALSE(WindowManager::exists());
    EXPECT_FALSE(WindowManager::instance()->getReadyToQuit());
}

TEST_F(CoreTest, LanguageSignalOnlyOnChange)
{
    QSignalSpy spy(wm, &WindowManager::signalUpdateLanguage);
    wm->updateLanguage(AppLanguage_Chinese);
    EXPECT_EQ(spy.count(), 0);
    wm->updateLanguage(AppLanguage_English);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(wm->getAppLanguage(), AppLanguage_English);
    wm->updateLanguage(AppLanguage_English);
    EXPECT_EQ(spy.count(), 1);

    QSignalSpy ids(wm, &WindowManager::signalUpdateInvestorIDList);
    wm->updateInvestorIDList();
    EXPECT_EQ(ids.count(), 1);
}

TEST_F(CoreTest, WindowPositionsCascadeAndRestart)
{
    QVector<QPoint> got;
    for (int i = 0; i < 11; ++i)
        got.append(wm->getNextWinPos());
    EXPECT_EQ(got[0], QPoint(28, 28));
    EXPECT_EQ(got[1], QPoint(56, 56));
    EXPECT_EQ(got[8], QPoint(252, 252));
    EXPECT_EQ(got[9], QPoint(28, 28));
    EXPECT_EQ(got[10], QPoint(56, 56));
}

TEST(BasketIds, FirstFreeFromTwo)
{
    EXPECT_EQ(WindowManager::firstFreeBasketID({}), 2);
    EXPECT_EQ(WindowManager::firstFreeBasketID({2, 3, 5}), 4);
    EXPECT_EQ(WindowManager::firstFreeBasketID({1, -1, 0}), 2);
    EXPECT_TRUE(WindowManager::instance()->vecBasket.isEmpty());
    EXPECT_EQ(WindowManager::instance()->getNextBasketID(), 2);
}

TEST_F(CoreTest, FlowDirectoryOnlyForSafeFolderNames)
{
    const std::string credit = wm->getFlowDirectory(ApiType_Credit, QStringLiteral("A_B"));
    EXPECT_EQ(QString::fromStdString(credit), path("data/.flow/credit/A_B"));
    EXPECT_TRUE(QDir(path("data/.flow/credit/A_B")).exists());
    EXPECT_EQ(QString::fromStdString(wm->getFlowDirectory(ApiType_Stock, "u-1.n_2")), path("data/.flow/stock/u-1.n_2"));
    EXPECT_EQ(QString::fromStdString(wm->getFlowDirectory(ApiType_SOption, "x")), path("data/.flow/option/x"));

    // Unusual but harmless names make folders; what could leave the data
    // folder or break a file name does not.
    EXPECT_EQ(QString::fromStdString(wm->getFlowDirectory(ApiType_Stock, QStringLiteral("a b_N1"))),
              path("data/.flow/stock/a b_N1"));
    EXPECT_FALSE(wm->getFlowDirectory(ApiType_Stock, QStringLiteral("用户_N1")).empty());
    EXPECT_TRUE(QDir(path(QStringLiteral("data/.flow/stock/用户_N1"))).exists());
    const char *const bad[] = {"..", ".", "../../etc", "a/b", "a\\b", "", "a:b", "a*b", "a?b", "a|b",
                               "a\x01b", "a\tb", "trailing.", "trailing "};
    for (const char *name : bad) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(wm->getFlowDirectory(ApiType_Stock, QString::fromUtf8(name)).empty());
    }
    EXPECT_FALSE(QDir(path("etc")).exists());

    // Longer than a file system takes: refused, nothing made.
    EXPECT_TRUE(wm->getFlowDirectory(ApiType_Stock, QString(256, QLatin1Char('a'))).empty());
    EXPECT_FALSE(wm->getFlowDirectory(ApiType_Stock, QString(255, QLatin1Char('a'))).empty());
    // A folder that cannot be made is no flow folder.
    writeFile("data/.flow/option/y", QByteArray("a file in the way"));
    EXPECT_TRUE(wm->getFlowDirectory(ApiType_SOption, QStringLiteral("y")).empty());
}

TEST_F(CoreTest, MonitorOnlyRefusesWithItsMessage)
{
    QWidget parent;
    EXPECT_FALSE(wm->JudgeIsDisableTrade(&parent));
    EXPECT_TRUE(seam.infos.isEmpty());

    wm->isDisableTrade = true;
    EXPECT_TRUE(wm->JudgeIsDisableTrade());
    EXPECT_TRUE(wm->JudgeIsDisableTrade(&parent));
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].title, QStringLiteral("提示"));
    EXPECT_EQ(seam.infos[0].text, QStringLiteral("当前为监控版，禁止交易权限\n(可在通用设置中修改)"));
    EXPECT_TRUE(seam.infos[0].detail.isEmpty());
}

TEST_F(CoreTest, ConfirmMapsTheChosenButton)
{
    const struct { int answer; bool expected; } cases[] = {
        {QMessageBox::Yes, true}, {QMessageBox::No, false}, {QMessageBox::Cancel, false}, {0, false}};
    for (const auto &c : cases) {
        seam.confirmAnswer = c.answer;
        EXPECT_EQ(wm->popupMsgBoxConfirm("t", "q"), c.expected) << c.answer;
    }
    wm->popupMsgBoxInfo(QStringLiteral("文本"), nullptr, QStringLiteral("细节"));
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].title, QStringLiteral("提示"));
    EXPECT_EQ(seam.infos[0].detail, QStringLiteral("细节"));
}

TEST(MsgBoxBuild, ButtonsTextsAndShortcuts)
{
    std::unique_ptr<QMessageBox> confirm(QtMsgBoxSeam::buildConfirmBox(
        "t", "q",
        {{QMessageBox::Yes, {QStringLiteral("确 定[Y]"), QStringLiteral("y")}},
         {QMessageBox::No, {QStringLiteral("取 消[N]"), QStringLiteral("n")}}},
        nullptr));
    ASSERT_EQ(confirm->buttons().size(), 2);
    EXPECT_EQ(confirm->button(QMessageBox::Yes)->text(), QStringLiteral("确 定[Y]"));
    EXPECT_EQ(confirm->button(QMessageBox::Yes)->shortcut(), QKeySequence("y"));
    EXPECT_EQ(confirm->button(QMessageBox::No)->shortcut(), QKeySequence("n"));
    EXPECT_EQ(confirm->icon(), QMessageBox::Question);
    EXPECT_FALSE(confirm->windowFlags() & Qt::WindowContextHelpButtonHint);

    std::unique_ptr<QMessageBox> plain(QtMsgBoxSeam::buildInfoBox(nullptr, "t", "x", QString(), QMessageBox::Warning));
    ASSERT_EQ(plain->buttons().size(), 1);
    EXPECT_EQ(plain->buttons()[0]->text(), QStringLiteral("确 定"));
    EXPECT_EQ(plain->buttons()[0]->shortcut(), QKeySequence("y"));

    std::unique_ptr<QMessageBox> detailed(QtMsgBoxSeam::buildInfoBox(nullptr, "t", "x", "more", QMessageBox::Information));
    int actions = 0;
    for (QAbstractButton *b : detailed->buttons())
        actions += detailed->buttonRole(b) == QMessageBox::ActionRole;
    EXPECT_EQ(actions, 1) << "a details button only with a detailed text";
}

// A box reads its text as markup only where its writer says it wrote
// markup (escaping what it quotes); any other text is shown as written,
// whatever it holds: one that reads like the program's markup too.
TEST(MsgBoxBuild, AUsersTextIsShownAsWrittenAndTheProgramsMarkupAsMarkup)
{
    const struct {
        const char *what;
        QString text;
        MsgBoxText given;
        QString shown;   // what the reader sees
    } cases[] = {
        {"a key with a tag", QStringLiteral("用户100777有未知的键funds.<b>avail</b>"), MsgBoxText::Plain,
         QStringLiteral("用户100777有未知的键funds.<b>avail</b>")},
        {"a tag on a later line", QStringLiteral("共2处错误：\n用户1的键<b>a</b>\n用户2"), MsgBoxText::Plain,
         QStringLiteral("共2处错误：\n用户1的键<b>a</b>\n用户2")},
        {"a line break written by a user", QStringLiteral("第2行：第二列为a<br>b"), MsgBoxText::Plain,
         QStringLiteral("第2行：第二列为a<br>b")},
        {"an escaped tag written by a user", QStringLiteral("用户1有未知的键&lt;b&gt;"), MsgBoxText::Plain,
         QStringLiteral("用户1有未知的键&lt;b&gt;")},
        {"the larger font written by a user", QStringLiteral("<font size='4'>x</font>&amp;"), MsgBoxText::Plain,
         QStringLiteral("<font size='4'>x</font>&amp;")},
        {"an ampersand", QStringLiteral("证券A&B"), MsgBoxText::Plain, QStringLiteral("证券A&B")},
        {"a less-than sign", QStringLiteral("1 < 2"), MsgBoxText::Plain, QStringLiteral("1 < 2")},
        {"no markup at all", QStringLiteral("委托数量不能为0\n请重新输入"), MsgBoxText::Plain,
         QStringLiteral("委托数量不能为0\n请重新输入")},
        {"the program's lines with an escaped text", QStringLiteral("证券代码：600000<br>证券名称：&lt;b&gt;x&amp;y"),
         MsgBoxText::Markup, QStringLiteral("证券代码：600000\n证券名称：<b>x&y")},
        {"an escaped text and the program's line feed", QStringLiteral("无效的证券代码(&lt;b&gt;)\n请重新输入"),
         MsgBoxText::Markup, QStringLiteral("无效的证券代码(<b>)\n请重新输入")},
        {"the program's larger font", QStringLiteral("<font size='4'>是否确认退出程序？</font><br><br>任务"),
         MsgBoxText::Markup, QStringLiteral("是否确认退出程序？\n\n任务")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool markup = c.given == MsgBoxText::Markup;
        std::unique_ptr<QMessageBox> box(QtMsgBoxSeam::buildInfoBox(nullptr, "t", c.text, QString(),
                                                                    QMessageBox::Information, QStringLiteral("确 定"),
                                                                    c.given));
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->textFormat(), markup ? Qt::RichText : Qt::PlainText);
        QString shown = label->text();
        if (markup) {
            QTextDocument doc;
            doc.setHtml(label->text());
            shown = doc.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
        }
        EXPECT_EQ(shown.toStdString(), c.shown.toStdString());
        std::unique_ptr<QMessageBox> asked(QtMsgBoxSeam::buildConfirmBox("t", c.text, {}, nullptr, c.given));
        EXPECT_EQ(asked->textFormat(), markup ? Qt::RichText : Qt::PlainText);
    }
    // A box that is not told otherwise shows its text as written.
    std::unique_ptr<QMessageBox> unsaid(
        QtMsgBoxSeam::buildInfoBox(nullptr, "t", QStringLiteral("a<br>b"), QString(), QMessageBox::Information));
    EXPECT_EQ(unsaid->textFormat(), Qt::PlainText);
    std::unique_ptr<QMessageBox> unsaidQuestion(
        QtMsgBoxSeam::buildConfirmBox("t", QStringLiteral("&lt;b&gt;"), {}, nullptr));
    EXPECT_EQ(unsaidQuestion->textFormat(), Qt::PlainText);
    // The login's box is plain whatever its text holds, and larger.
    std::unique_ptr<QMessageBox> normal(
        QtMsgBoxSeam::buildInfoBox(nullptr, "t", QStringLiteral("a<br>b"), QString(), QMessageBox::Critical));
    std::unique_ptr<QMessageBox> login(QtMsgBoxSeam::buildInfoBox(nullptr, "t", QStringLiteral("a<br>b"), QString(),
                                                                  QMessageBox::Critical, QStringLiteral("确 定"),
                                                                  MsgBoxText::LargePlain));
    auto *large = login->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    EXPECT_EQ(large->textFormat(), Qt::PlainText);
    EXPECT_EQ(large->text(), QStringLiteral("a<br>b"));
    EXPECT_DOUBLE_EQ(large->font().pointSizeF(),
                     normal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->font().pointSizeF() * 1.2);
}

// A plain box keeps each of its lines one line where the screen has room,
// and wraps one longer than the box may grow.
TEST(MsgBoxBuild, APlainBoxKeepsEachLineWhole)
{
    const QString line = QStringLiteral("用户200777的负债D00000001的interest不是以分计的金额（最多两位小数）");
    const QString text = QStringLiteral("模拟柜台数据文件无效，共3处错误：\n") + line + QLatin1Char('\n') + line.left(20) +
                         QStringLiteral("\n请修改后重新启动");
    std::unique_ptr<QMessageBox> box(QtMsgBoxSeam::buildInfoBox(nullptr, "t", text, QString(), QMessageBox::Critical,
                                                                QStringLiteral("确 定"), MsgBoxText::LargePlain));
    box->show();
    QtMsgBoxSeam::keepLinesWhole(box.get());
    QCoreApplication::processEvents();
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics(label->font());
    ASSERT_GT(metrics.horizontalAdvance(line), 500) << "a line the box would wrap";
    for (const QString &l : text.split(QLatin1Char('\n')))
        EXPECT_LE(metrics.horizontalAdvance(l), label->contentsRect().width()) << l.toStdString();
    EXPECT_EQ(label->heightForWidth(label->contentsRect().width()), label->heightForWidth(QWIDGETSIZE_MAX));
    EXPECT_LE(box->height(), QApplication::primaryScreen()->availableGeometry().height());

    std::unique_ptr<QMessageBox> longer(QtMsgBoxSeam::buildInfoBox(nullptr, "t", line.repeated(8), QString(),
                                                                   QMessageBox::Information));
    longer->show();
    QtMsgBoxSeam::keepLinesWhole(longer.get());
    EXPECT_LE(longer->width(), QApplication::primaryScreen()->availableGeometry().width());
    longer->close();
    box->close();
}

TEST(MsgBoxBuild, CentringStaysOnScreen)
{
    const QRect screen(0, 0, 1920, 1040);
    struct Case { QPoint parent; QSize parentSize; bool moved; QPoint pos; };
    const Case cases[] = {
        {{100, 100}, {800, 600}, true, {100 + 400 - 150, 100 + 300 - 50}},
        {{-700, 100}, {800, 600}, false, {}},          // centre leaves on the left
        {{1000, 900}, {400, 200}, false, {}},          // 30 extra pixels pass the bottom
        {{1000, 860}, {400, 200}, true, {1050, 910}},  // bottom edge exactly inside
    };
    for (const Case &c : cases) {
        QPoint pos;
        EXPECT_EQ(QtMsgBoxSeam::centredPosition({300, 100}, c.parent, c.parentSize, screen, &pos), c.moved);
        if (c.moved) {
            EXPECT_EQ(pos, c.pos);
        }
    }
}

TEST(MainWindowRegistry, OrderCurrentAndTaskKinds)
{
    FakeWindow a{false, 7, false, {}}, b{true, 7, false, {}}, c{false, 8, false, {}};
    MainWindowList<FakeWindow> list;
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.current(), nullptr);
    list.add(&a);
    list.add(&b);
    list.add(nullptr);
    list.add(&c);
    EXPECT_EQ(list.all(), (QVector<FakeWindow *>{&b, &a, &c}));
    EXPECT_EQ(list.current(), &b);
    c.active = true;
    EXPECT_EQ(list.current(), &c);
    EXPECT_EQ(list.byAccount(7), (QVector<FakeWindow *>{&b, &a}));
    EXPECT_TRUE(list.byAccount(9).isEmpty());

    a.openKinds = {Subwin_Type::Strategy, Subwin_Type::FlashInsert};
    EXPECT_TRUE(list.hasTaskWindow(7, Subwin_Type::Strategy));
    EXPECT_FALSE(list.hasTaskWindow(8, Subwin_Type::Strategy)) << "another account";
    EXPECT_FALSE(list.hasTaskWindow(7, Subwin_Type::FlashInsert)) << "not a strategy kind";
    list.remove(&a);
    EXPECT_FALSE(list.hasTaskWindow(7, Subwin_Type::Strategy));
}

TEST(WindowKinds, TableRows)
{
    for (int t : {18, 31, 33, 35, 38, 40})
        EXPECT_TRUE(SubwinKinds::isStrategyKind(t)) << t;
    for (int t : {0, 1, 17, 19, 36, 42})
        EXPECT_FALSE(SubwinKinds::isStrategyKind(t)) << t;

    const QSize screen(1920, 1080);
    const SubwinKindInfo &flash = SubwinKinds::info(Subwin_Type::FlashInsert);
    EXPECT_EQ(flash.host, SubwinHost::SubWindow);
    EXPECT_EQ(flash.extraWidth, 150);
    EXPECT_FALSE(flash.mayMaximise);
    EXPECT_EQ(SubwinKindInfo::resolve(flash.maximumSize, screen), QSize(360, 1070));
    EXPECT_EQ(flash.factoryName, QStringLiteral("CreateISubModuleWid_InsertWid"));

    const SubwinKindInfo &transfer = SubwinKinds::info(Subwin_Type::TransferFund);
    EXPECT_EQ(transfer.defaultSize, QSize(828, 488));
    EXPECT_EQ(transfer.minimumSize, transfer.maximumSize);
    EXPECT_FALSE(transfer.mayMaximise);

    EXPECT_EQ(SubwinKindInfo::resolve(SubwinKinds::info(Subwin_Type::OrderDetail).maximumSize, screen), QSize(1920, 1070));
    EXPECT_EQ(SubwinKinds::info(Subwin_Type::GridOrder).title, QStringLiteral("网格交易"));
    EXPECT_EQ(SubwinKinds::info(Subwin_Type::HistoryProfit).moduleName, QStringLiteral("ArchiveDesk"));
    EXPECT_TRUE(SubwinKinds::info(Subwin_Type::OperationLog).moduleName.isEmpty());

    const SubwinKindInfo &timed = SubwinKinds::info(Subwin_Type::SOModifySubTaskParam);
    EXPECT_EQ(timed.host, SubwinHost::Dialog);
    EXPECT_TRUE(timed.resizable);
    EXPECT_EQ(timed.maximumSize, QSize(300, 350));
    EXPECT_FALSE(SubwinKinds::info(Subwin_Type::AccountManager).closesOnOk);
    EXPECT_TRUE(SubwinKinds::info(Subwin_Type::AccountManager).closesOnCancel);
    EXPECT_FALSE(SubwinKinds::info(Subwin_Type::AlertInfo).bordersResize);
    EXPECT_EQ(SubwinKinds::info(Subwin_Type::BasketTrade).host, SubwinHost::None);
    for (int t : {44, 50, 57, -1})
        EXPECT_FALSE(SubwinKinds::info(t).isValid()) << t;

    // The codes are stored in layout files under these names.
    const std::pair<Subwin_Type, int> codes[] = {
        {Subwin_Type::OrderDetail, 1},   {Subwin_Type::TradeDetail, 2},        {Subwin_Type::RawPosition, 3},
        {Subwin_Type::SettingHotkey, 7}, {Subwin_Type::LimitPosAmt, 14},       {Subwin_Type::AlertInfo, 42},
        {Subwin_Type::OrderAction, 43},  {Subwin_Type::HistoryCapital, 53},    {Subwin_Type::HistoryFundDetail, 54},
    };
    for (const auto &c : codes) {
        EXPECT_EQ(int(c.first), c.second);
        EXPECT_EQ(SubwinKinds::info(c.first).type, c.second);
    }
}

TEST_F(CoreTest, NotificationSoundSetup)
{
    wm->setSoundOutputProbe([](QString *) { return true; });   // as on a machine with sound
    EXPECT_EQ(wm->notificationSoundEffect(), nullptr);
    wm->PlayNotificationSound(); // nothing to play yet

    wm->soundID = 9;
    wm->soundVolume = 40;
    wm->initNotificationSound();
    EXPECT_EQ(wm->soundID, 1) << "an unknown id falls back to 1";
    ASSERT_EQ(wm->mapNotificationSound.size(), 7);
    EXPECT_EQ(wm->mapNotificationSound[3].first, QStringLiteral("音效3"));
    EXPECT_EQ(wm->mapNotificationSound[7].second, QStringLiteral(":/sound/sound_Windows Proximity Notification.wav"));
    QSoundEffect *effect = wm->notificationSoundEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->source(), QUrl::fromLocalFile(":/sound/sound_Speech Off.wav"));
    EXPECT_NEAR(effect->volume(), 0.4, 1e-6);
    wm->PlayNotificationSound(); // silent without an audio device, never fails

    wm->setSoundProperty(1, 70);
    EXPECT_EQ(wm->notificationSoundEffect(), effect) << "same sound keeps the effect";
    EXPECT_NEAR(effect->volume(), 0.7, 1e-6);

    wm->setSoundProperty(99, 10);
    EXPECT_NEAR(wm->notificationSoundEffect()->volume(), 0.7, 1e-6);

    wm->setSoundProperty(5, 20);
    ASSERT_NE(wm->notificationSoundEffect(), nullptr);
    EXPECT_EQ(wm->notificationSoundEffect()->source(), QUrl::fromLocalFile(":/sound/sound_Windows Notify Email.wav"));
    EXPECT_NEAR(wm->notificationSoundEffect()->volume(), 0.2, 1e-6);
    EXPECT_EQ(wm->soundID, 1) << "the stored setting is not changed";

    wm->PlayOneSound(QString(), 50);
    wm->PlayOneSound(QStringLiteral(":/sound/sound_chord.wav"), 50);

    // The sounds go with the window manager, also when no event loop runs any
    // more (as at the end of the program): none is left for process exit.
    QPointer<QSoundEffect> notification(wm->notificationSoundEffect());
    LOZ_SC_Space::WindowManager::deleteInstance();
    wm = nullptr;
    EXPECT_TRUE(notification.isNull());
}

// A machine without sound: the audio system is asked once, no sound object
// is made (each would print the audio system's failure again), and one line
// in the console and the general log says sound is off.
TEST_F(CoreTest, WithoutASoundDeviceNoSoundIsMadeAndOneLineSaysSo)
{
    wm->initSpdLogGeneral();
    int asked = 0;
    wm->setSoundOutputProbe([&asked](QString *why) {
        ++asked;
        *why = QStringLiteral("PulseAudioService: pa_context_connect() failed");
        return false;
    });
    lantest::WarningCatcher warnings;
    wm->soundID = 9;
    wm->initNotificationSound();
    EXPECT_EQ(wm->soundID, 1) << "the setting is still brought into range";
    wm->setSoundProperty(3, 50);
    wm->PlayOneSound(QStringLiteral(":/sound/sound_chord.wav"), 50);
    wm->PlayNotificationSound();
    wm->initNotificationSound();   // a second main window's start

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(wm->notificationSoundEffect(), nullptr);
    const QString line =
        QStringLiteral("提示音已关闭：本机没有可用的声音输出设备（PulseAudioService: pa_context_connect() failed）");
    EXPECT_EQ(warnings.lines, QStringList{line});
    EXPECT_EQ(lantest::decodedLogLines(lantest::generalLogPath(tmp.path())).filter(QStringLiteral("提示音")),
              QStringList{line});
}

// What the audio system says while it is asked is held back: folded into
// the caller's one line when the answer is no, passed on as it came when
// yes; other threads' messages pass meanwhile.
TEST(SoundOutput, MessagesOfTheQuestionAreHeldOnlyForItsThread)
{
    struct Case {
        bool answer;
        QString held;
        QStringList passed;
    } cases[] = {
        {false, QStringLiteral("first; second"), {QStringLiteral("other thread")}},
        {true, QString(), {QStringLiteral("other thread"), QStringLiteral("first"), QStringLiteral("second")}},
    };
    for (const Case &c : cases) {
        lantest::WarningCatcher warnings;
        QString held = QStringLiteral("stale");
        const bool ok = LOZ_SC_Space::callHoldingMessages(
            [&c] {
                qWarning("first");
                std::thread([] { qWarning("other thread"); }).join();
                qWarning("second");
                return c.answer;
            },
            &held);
        EXPECT_EQ(ok, c.answer);
        EXPECT_EQ(held, c.held) << c.answer;
        EXPECT_EQ(warnings.lines, c.passed) << c.answer;
        qWarning("after");
        EXPECT_EQ(warnings.lines.last(), QStringLiteral("after")) << "the handler before is back";
    }
}

TEST_F(CoreTest, GlobalStyleComesFromTheResource)
{
    qApp->setStyleSheet(QString());
    wm->initGlobalStyle();
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("widget_subwin_content")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/image/Startup_Bar.png")));
    qApp->setStyleSheet(QString());
}

TEST_F(CoreTest, CredentialKeyComesFromTheSettingsFile)
{
    QDir().mkpath(path("data/misc"));
    ASSERT_TRUE(TerminalIdentity::writeCredentialFile(path("data/misc/dm-LOZ.dat"), "Ab3$efGh", "site-key"));

    // Without the setting there is no key, and no credential is accepted.
    EXPECT_FALSE(wm->GetDmLOZdat());
    EXPECT_TRUE(wm->getDynamicPassword().isEmpty());

    writeUtf8("data/config/SettingSystem.ini", QStringLiteral("[SS_General]\nCredentialKeyText=site-key\n"));
    ASSERT_TRUE(wm->GetDmLOZdat());
    EXPECT_EQ(wm->getDynamicPassword(), QStringLiteral("Ab3$efGh"));
    EXPECT_EQ(wm->GetDecodedDP(), QStringLiteral("Ab3$efGh"));

    // The loader and the writers leave the key alone.
    wm->loadSettingSystemAll();
    wm->saveSettingSystemGeneral();
    QSettings s(path("data/config/SettingSystem.ini"), QSettings::IniFormat);
    EXPECT_EQ(s.value("SS_General/CredentialKeyText").toString(), QStringLiteral("site-key"));
}

TEST_F(CoreTest, DeskLoadFailureGoesToTheGeneralLog)
{
    wm->initSpdLogGeneral();
    EXPECT_FALSE(wm->isSubModuleDllExists(QStringLiteral("EntryDesk")));
    EXPECT_EQ(wm->createInsertWid(1, Subwin_Type::FlashInsert, nullptr), nullptr);
    const QString log = path("logs/Detail_" + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bool found = false;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const int at = line.indexOf("] ");
        if (at < 0)
            continue;
        const QString text = QTextCodec::codecForName("GBK")->toUnicode(QByteArray::fromBase64(line.mid(at + 2).trimmed()));
        found = found || (text.startsWith(QStringLiteral("动态库EntryDesk")) && text.contains(QStringLiteral("加载失败")));
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(wm->tableHeaders.isEmpty());
}

TEST_F(CoreTest, LockScreenHidesModalWindowsAndRestoresAllButItself)
{
    QDialog ticket, lock, plain;
    ticket.setObjectName(QStringLiteral("ticketWindow"));
    lock.setObjectName(QStringLiteral("UserInactivityDetectDlgWindow"));
    ticket.setModal(true);
    lock.setModal(true);
    for (QDialog *d : {&ticket, &lock, &plain})
        d->show();

    wm->HideAllMainWindow();
    EXPECT_FALSE(ticket.isVisible());
    EXPECT_FALSE(lock.isVisible());
    EXPECT_TRUE(plain.isVisible()) << "only modal windows are hidden";

    lock.show(); // the lock dialog shows itself while locked
    wm->ShowAllMainWindow();
    EXPECT_TRUE(ticket.isVisible());
    EXPECT_TRUE(lock.isVisible()) << "left as it was";
    lock.hide();
    wm->ShowAllMainWindow();
    EXPECT_FALSE(lock.isVisible()) << "never shown again by the unlock";
}
