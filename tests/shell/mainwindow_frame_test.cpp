// The main window's frame: border hit tests and resizing, title-bar
// dragging, status lamps, the account selector and switching, and the
// per-kind summary figures.
#include "mainwindow_fixture.h"

#include "common/LanClock.h"
#include "shell/FramelessWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace LOZ_SC_Space;
using namespace lantest;

namespace {

// Left and top bands cover 0 to 3. The right band starts at 1316 - 3 = 1313 and still includes
// 1316 itself, one past the last pixel column; the bottom band starts at 700 - 3 = 697. Negative
// points hit nothing.
TEST(FramelessHitTest, MainWindowBandsOfA1316x700Window)
{
    struct Case
    {
        int x, y, code;
    };
    const Case cases[] = {
        {3, 300, HitLeft},          {4, 300, HitNone},         {1313, 300, HitRight},
        {1312, 300, HitNone},       {1316, 300, HitRight},     {1317, 300, HitNone},
        {600, 3, HitTop},           {600, 697, HitBottom},     {600, 696, HitNone},
        {3, 3, HitTopLeft},         {1313, 0, HitTopRight},    {0, 699, HitBottomLeft},
        {1315, 699, HitBottomRight}, {-1, 300, HitNone},       {600, -1, HitNone},
        {600, 300, HitNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FramelessHit::mainWindowCode(c.x, c.y, 1316, 700), c.code) << c.x << "," << c.y;
}

// One pixel wider than the main window's bands: 0 to 4 on the left, and 600 - 4 = 596 up to and
// including 600 on the right. The point 4,4 lies in both the left and the top band and must come
// back as the corner.
TEST(FramelessHitTest, DialogBandsAreFivePixelsWithCornersFirst)
{
    struct Case
    {
        int x, y, code;
    };
    const Case cases[] = {
        {4, 100, HitLeft},   {5, 100, HitNone},       {596, 100, HitRight}, {595, 100, HitNone},
        {600, 100, HitRight}, {601, 100, HitNone},    {300, 4, HitTop},     {300, 496, HitBottom},
        {4, 4, HitTopLeft},  {599, 0, HitTopRight},   {0, 499, HitBottomLeft}, {599, 499, HitBottomRight},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FramelessHit::dialogCode(c.x, c.y, 600, 500), c.code) << c.x << "," << c.y;
}

TEST(FramelessHitTest, ResizingKeepsTheOppositeBorderAndTheLimits)
{
    // The right edge lies at 100 + 400 = 500 and the lower edge at 100 + 300 = 400; left and top
    // drags must keep these in place.
    const QRect start(100, 100, 400, 300);
    const QSize min(300, 200), max(600, 350);
    EXPECT_EQ(FramelessHit::resized(start, HitRight, {50, 0}, min, max), QRect(100, 100, 450, 300));
    EXPECT_EQ(FramelessHit::resized(start, HitLeft, {50, 0}, min, max), QRect(150, 100, 350, 300));
    // A drag of 200 would leave a width of 200, below the minimum of 300, so the left border stops
    // at 500 - 300 = 200 instead of pushing the right one.
    EXPECT_EQ(FramelessHit::resized(start, HitLeft, {200, 0}, min, max), QRect(200, 100, 300, 300));
    // 900 by 800 is asked for and cut to the maximum of 600 by 350, with the top left corner
    // unmoved.
    EXPECT_EQ(FramelessHit::resized(start, HitBottomRight, {500, 500}, min, max), QRect(100, 100, 600, 350));
    EXPECT_EQ(FramelessHit::resized(start, HitTopLeft, {-20, 30}, min, max), QRect(80, 130, 420, 270));
}

class FrameTest : public MainWindowTest
{
};

TEST_F(FrameTest, BordersResizeTheWindowWhereTheSystemCannot)
{
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    ASSERT_TRUE(w);
    w->setGeometry(50, 50, 1200, 500);
    // The mouse events below go to the native window, so their points count from the window's
    // corner rather than from a child widget. The handle is null until the window has been created
    // natively.
    QWindow *native = w->windowHandle();
    ASSERT_TRUE(native);

    // Hovering the right band shows the resize cursor; the middle does not.
    QTest::mouseMove(native, QPoint(1198, 250));
    EXPECT_EQ(w->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(native, QPoint(500, 250));
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);

    // Dragging from 1198 to 1298 adds 100 to the width of 1200, and the left border stays at 50.
    QTest::mousePress(native, Qt::LeftButton, {}, QPoint(1198, 250));
    QTest::mouseMove(native, QPoint(1298, 250));
    QTest::mouseRelease(native, Qt::LeftButton, {}, QPoint(1298, 250));
    EXPECT_EQ(w->geometry(), QRect(50, 50, 1300, 500));

    // The minimum size holds when the left border is dragged too far.
    QTest::mousePress(native, Qt::LeftButton, {}, QPoint(1, 250));
    // Moving from 1 to 600 asks for a width of 1300 - 599 = 701, which is under the minimum, so
    // the border stops early.
    QTest::mouseMove(native, QPoint(600, 250));
    // The left border moved with the pointer: it is at 200 in the window now.
    // The minimum is 900 wide, or what the bars' labels need when more.
    QTest::mouseRelease(native, Qt::LeftButton, {}, QPoint(200, 250));
    const int narrowest = w->minimumWidth();
    EXPECT_GE(narrowest, 900);
    // The right edge must still be at 50 + 1300 = 1350. With a minimum of 900 the window starts at
    // 450, which puts the pointer, at 650 on the screen, at 200 inside it.
    EXPECT_EQ(w->geometry(), QRect(50 + 1300 - narrowest, 50, narrowest, 500));
}

TEST_F(FrameTest, MaximisedWindowAnswersNoHitAndDragRestoresPastSixteenPixels)
{
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    child<QPushButton>(w, "pushButton_tool_max")->click();
    // Exactly one of the two buttons shows at a time, so the pair tells whether the window counts
    // as maximised.
    EXPECT_TRUE(child(w, "pushButton_tool_normal")->isVisibleTo(w));
    EXPECT_FALSE(child(w, "pushButton_tool_max")->isVisibleTo(w));
    const QSize maximised = w->size();

    QWidget *title = child(w, "label_mainwindow_title");
    const QPoint press = title->rect().center();
    QTest::mousePress(title, Qt::LeftButton, {}, press);
    // Built by hand because a move has no button of its own: the held left button has to be given
    // in the buttons argument. The offsets add up to 10 + 5 = 15, one short of what restores the
    // window.
    QMouseEvent move1(QEvent::MouseMove, press + QPoint(10, 5), title->mapToGlobal(press + QPoint(10, 5)),
                      Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(title, &move1);
    EXPECT_EQ(w->size(), maximised);
    EXPECT_TRUE(child(w, "pushButton_tool_normal")->isVisibleTo(w));

    // 10 + 6 = 16 reaches the limit. The distance is counted from the press, not from the previous
    // move, which was only one pixel away.
    QMouseEvent move2(QEvent::MouseMove, press + QPoint(10, 6), title->mapToGlobal(press + QPoint(10, 6)),
                      Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(title, &move2);
    // Dragging out of the maximised state gives the minimum size, not the size the window had
    // before.
    EXPECT_EQ(w->size(), w->minimumSize());
    EXPECT_FALSE(child(w, "pushButton_tool_normal")->isVisibleTo(w));
    EXPECT_TRUE(child(w, "pushButton_tool_max")->isVisibleTo(w));
    QTest::mouseRelease(title, Qt::LeftButton, {}, press + QPoint(10, 6));
}

TEST_F(FrameTest, TitleDragMovesButNeverBelowTheOnlyScreen)
{
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    w->setGeometry(20, 20, 900, 300);
    QWidget *title = child(w, "widget_mainwindow_title");
    const QPoint press(400, 10);
    // One whole drag: press, move with the button held, release. The move's screen position is
    // that of the press plus the offset, and the window has to follow by the same amount, from
    // 20,20 to 50,60 for the first drag.
    auto drag = [&](QPoint by) {
        QMouseEvent p(QEvent::MouseButtonPress, press, title->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(title, &p);
        QMouseEvent m(QEvent::MouseMove, press + by, title->mapToGlobal(press) + by, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(title, &m);
        QMouseEvent r(QEvent::MouseButtonRelease, press + by, title->mapToGlobal(press) + by, Qt::LeftButton,
                      Qt::NoButton, {});
        QApplication::sendEvent(title, &r);
    };
    drag(QPoint(30, 40));
    EXPECT_EQ(w->pos(), QPoint(50, 60));

    // The limit is worked out from the primary screen alone, so the test insists that there is no
    // other.
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // The smallest offset that is refused: it would put the window's top 35 pixels above the lower
    // end of the available area. With an area from 0 to 800 and the window at 60 that is 800 - 35
    // - 60 = 705.
    const int tooLow = avail.y() + avail.height() - 35 - w->y();
    drag(QPoint(0, tooLow));
    // The refused drag leaves the window where it was; it is not moved part of the way to the
    // limit.
    EXPECT_EQ(w->pos(), QPoint(50, 60));
    drag(QPoint(0, tooLow - 1));
    EXPECT_EQ(w->pos(), QPoint(50, 60 + tooLow - 1));

    // A press below the title bar or with the right button starts nothing.
    QWidget *area = child(w, "mdiArea_mainwindow_subwin");
    // The events are sent to the window itself, with screen positions inside the MDI area. No drag
    // may have begun, so the move that follows with the left button held must change nothing.
    QMouseEvent below(QEvent::MouseButtonPress, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(w, &below);
    QMouseEvent m(QEvent::MouseMove, QPoint(50, 50), area->mapToGlobal(QPoint(50, 50)), Qt::NoButton, Qt::LeftButton,
                  {});
    QApplication::sendEvent(w, &m);
    EXPECT_EQ(w->pos(), QPoint(50, 60 + tooLow - 1));
}

TEST_F(FrameTest, LampsFollowTheStoreStateNotTheSignal)
{
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    // Asks isHidden() rather than isVisible(), which would also depend on the parents being shown.
    // It checks too that one icon of the pair is shown and the other hidden.
    auto lit = [w](const char *on, const char *off) {
        const bool a = !child(w, on)->isHidden();
        EXPECT_NE(a, !child(w, off)->isHidden());
        return a;
    };

    s->setIsTDConnected(true);
    s->setIsTDLoginNow(false);
    // The signal says disconnected while the store says connected, and the text must follow the
    // store.
    emit s->signal_TDConnectionState(false, 0);
    EXPECT_EQ(text(w, "label_statusbar_TD_msg"), QStringLiteral("交易已连(交易一)"));
    EXPECT_EQ(text(w, "label_statusbar_TD_login_msg"), QStringLiteral("未登录"));
    // The trading icon goes by the login and not by the connection: the line is up here, yet the
    // lamp is off. The next block has the two the other way round, with the line down and the lamp
    // on.
    EXPECT_FALSE(lit("label_statusbar_TD_icon_connect", "label_statusbar_TD_icon_disconnect"));

    s->setIsTDConnected(false);
    s->setIsTDLoginNow(true);
    emit s->signal_RspTDUserLogin(true, 0, QString(), true);
    EXPECT_EQ(text(w, "label_statusbar_TD_msg"), QStringLiteral("交易断线(交易一)"));
    EXPECT_EQ(text(w, "label_statusbar_TD_login_msg"), QStringLiteral("已登录"));
    EXPECT_TRUE(lit("label_statusbar_TD_icon_connect", "label_statusbar_TD_icon_disconnect"));

    // The market data icon goes by the connection. Each of the two signals again carries the
    // opposite of the store's state.
    s->setIsMDConnected(true);
    emit s->signal_MDConnectionState(false, 0);
    EXPECT_EQ(text(w, "label_statusbar_MD_msg"), QStringLiteral("行情已连(行情一)"));
    EXPECT_TRUE(lit("label_statusbar_MD_icon_connect", "label_statusbar_MD_icon_disconnect"));
    s->setIsMDConnected(false);
    emit s->signal_MDConnectionState(true, 0);
    EXPECT_EQ(text(w, "label_statusbar_MD_msg"), QStringLiteral("行情断线(行情一)"));
    EXPECT_FALSE(lit("label_statusbar_MD_icon_connect", "label_statusbar_MD_icon_disconnect"));

    s->setValueAdded(true, true);
    emit s->signal_LZVARspUserLogin(0, QString());
    EXPECT_EQ(text(w, "label_statusbar_LZVA_msg"), QStringLiteral("查询已连(查询一)"));
    EXPECT_EQ(text(w, "label_statusbar_LZVA_login_msg"), QStringLiteral("已登录"));
    EXPECT_FALSE(child(w, "widget_statusbar_LZVA")->isHidden());
}

TEST_F(FrameTest, SelectorListsEveryAccountAndKeepsItsChoiceOnRebuild)
{
    ShellStore *a = addAccount(ApiType_Stock, QStringLiteral("100001"), QStringLiteral("111"));
    a->setMonitored({QStringLiteral("111"), QStringLiteral("112")});
    ShellStore *b = addAccount(ApiType_Credit, QStringLiteral("200001"), QStringLiteral("222"));
    Lanterm *w = openWindow(a);
    auto *box = child<QComboBox>(w, "comboBox_mainwindow_account");
    // Two monitored ids of the first account plus one of the second.
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QStringLiteral("[普通 N1] 111"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("[普通 N1] 112"));
    EXPECT_EQ(box->itemText(2), QStringLiteral("[两融 N1] 222"));
    // The entry's data joins the account's id and the investor id with an underscore.
    EXPECT_EQ(box->itemData(2).toString(), QString::number(b->getUserDataID()) + QStringLiteral("_222"));
    // The window's own account with its default investor.
    EXPECT_EQ(box->currentIndex(), 0);

    {
        // Without the blocker the change of index would count as the user's choice and start a
        // switch of accounts.
        const QSignalBlocker block(box);
        box->setCurrentIndex(1);
    }
    const int windows = wm->mainWindows.all().size();
    wm->updateInvestorIDList();
    EXPECT_EQ(box->currentIndex(), 1);
    // A rebuild never switches accounts.
    EXPECT_EQ(wm->mainWindows.all().size(), windows);

    // The chosen entry gone: back to the window's own account.
    a->setMonitored({QStringLiteral("111")});
    // Investor 112 is no longer listed, so the earlier choice cannot be found again.
    wm->updateInvestorIDList();
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(wm->mainWindows.all().size(), windows);
}

TEST_F(FrameTest, SwitchingAccountsReplacesTheWindowUnlessTasksRun)
{
    installDesks({QStringLiteral("AlgoDesk")});
    ShellStore *a = addAccount(ApiType_Stock, QStringLiteral("100001"), QStringLiteral("111"));
    ShellStore *b = addAccount(ApiType_Credit, QStringLiteral("200001"), QStringLiteral("222"));
    // A QPointer turns null when the window is deleted, which is how the test sees the replacement
    // happen.
    QPointer<Lanterm> w = openWindow(a);
    w->getLayout()->addSubWin(Subwin_Type::Strategy);
    setRunning(w, Subwin_Type::Strategy, true);
    auto *box = child<QComboBox>(w, "comboBox_mainwindow_account");

    box->setCurrentIndex(1);
    // Carries out pending deletions, so a window wrongly scheduled to go would be gone before the
    // check.
    flushDeletes();
    ASSERT_TRUE(w);
    // With a task running the window stays and its selector springs back to its own account. The
    // chosen account gets a window of its own beside it, which is not a main one.
    EXPECT_EQ(box->currentIndex(), 0);
    ASSERT_EQ(wm->getVecMainWindowsByUDID(b->getUserDataID()).size(), 1);
    EXPECT_FALSE(wm->getVecMainWindowsByUDID(b->getUserDataID()).first()->getIsMain());

    // With nothing running the same choice closes the old window. The other account then has two
    // windows: the one opened above and the replacement.
    setRunning(w, Subwin_Type::Strategy, false);
    box->setCurrentIndex(1);
    flushDeletes();
    EXPECT_FALSE(w);
    const auto bWindows = wm->getVecMainWindowsByUDID(b->getUserDataID());
    ASSERT_EQ(bWindows.size(), 2);
    EXPECT_TRUE(wm->getVecMainWindowsByUDID(a->getUserDataID()).isEmpty());
}

TEST_F(FrameTest, LogInAccountOpensTheNewAccountThroughTheLoginSeam)
{
    ShellStore *a = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(a);

    // A login that is given up: the dialog is asked for as an added account and destroyed again,
    // and no window appears.
    login.execResult = 0;
    w->LogInAccount(ApiType_Credit);
    ASSERT_EQ(login.created.size(), 1);
    EXPECT_EQ(login.created.first(), qMakePair(int(ApiType_Credit), true));
    EXPECT_EQ(login.destroyedDialogs, 1);
    EXPECT_EQ(wm->mainWindows.all().size(), 1);

    // The account is registered by the test beforehand, because the seam only reports ids and
    // creates no store.
    ShellStore *b = addAccount(ApiType_Credit, QStringLiteral("200001"), QStringLiteral("222"));
    login.execResult = 1;
    login.udids = {b->getUserDataID()};
    login.newWindow = true;
    w->LogInAccount(ApiType_Credit);
    EXPECT_EQ(login.destroyedDialogs, 2);
    ASSERT_EQ(wm->getVecMainWindowsByUDID(b->getUserDataID()).size(), 1);
    flushDeletes();
    // The first window must survive next to the new one, since the login asked for a new window.
    EXPECT_EQ(wm->mainWindows.all().size(), 2);
}

// ---- summary figures

class SummaryTest : public MainWindowTest
{
protected:
    QDateTime now = QDateTime(QDate(2026, 4, 13), QTime(10, 0));
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // From here the shell's clock stands still unless later() moves it. The function holds a
        // pointer to this fixture, so TearDown clears it first, before anything else goes away.
        LanClock::setNowFunction([this] { return now; });
    }
    void TearDown() override
    {
        LanClock::setNowFunction({});
        MainWindowTest::TearDown();
    }
    void later(int ms) { now = now.addMSecs(ms); }
    // Reads the label's palette, so it reflects a colour set there.
    static QColor colour(Lanterm *w, const char *name)
    {
        return child(w, name)->palette().color(QPalette::WindowText);
    }
};

TEST_F(SummaryTest, StockFundsSwitchBetweenAvailableAndHongKongFunds)
{
    ShellStore *s = addAccount(ApiType_Stock);
    s->hasAccount = true;
    // Shown as 1234.56: the third decimal is cut off, not rounded. The Hong Kong figure adds the
    // undelivered money, 1234.567 + 100.005 = 1334.572, shown as 1334.57.
    s->stockAccount.UsefulMoney = 1234.567;
    s->stockAccount.UnDeliveredMoney = 100.005;
    Lanterm *w = openWindow(s);
    EXPECT_EQ(w->windowTitle(), wm->getTitle() + QStringLiteral("(普通)"));
    EXPECT_EQ(text(w, "label_mm_summary3_title"), QStringLiteral("可用资金:"));
    EXPECT_EQ(text(w, "label_mm_summary3_value"), QStringLiteral("1234.56"));
    EXPECT_TRUE(child(w, "widget_mm_summary6")->isVisibleTo(w));
    EXPECT_FALSE(child(w, "widget_mm_summary7")->isVisibleTo(w));

    QWidget *value = child(w, "label_mm_summary3_value");
    // The press alone must not switch the figure; the release does. The caption reacts to a click
    // as well as the value does.
    QTest::mousePress(value, Qt::LeftButton);
    EXPECT_EQ(text(w, "label_mm_summary3_title"), QStringLiteral("可用资金:"));
    QTest::mouseRelease(value, Qt::LeftButton);
    EXPECT_EQ(text(w, "label_mm_summary3_title"), QStringLiteral("港股可用:"));
    EXPECT_EQ(text(w, "label_mm_summary3_value"), QStringLiteral("1334.57"));
    QTest::mouseClick(child(w, "label_mm_summary3_title"), Qt::LeftButton);
    EXPECT_EQ(text(w, "label_mm_summary3_title"), QStringLiteral("可用资金:"));
    EXPECT_EQ(text(w, "label_mm_summary3_value"), QStringLiteral("1234.56"));
}

TEST_F(SummaryTest, StockTotalsProfitOfTheDayAndTooltip)
{
    ShellStore *s = addAccount(ApiType_Stock);
    s->hasAccount = s->hasCalc = true;
    // Total assets come to 200 market value + 1000 available + 50 frozen = 1250.
    MIRUSTOCKAPI::CMIRUMkplTradingAccountField &a = s->stockAccount;
    a.UsefulMoney = 1000;
    a.FrozenCash = 50;
    a.Commission = 5;
    a.PreDeposit = 1100;
    a.Deposit = 0;
    a.Withdraw = 0;
    s->stockCalc.totalMarketValue = 200;
    s->stockCalc.preMarketValue = 150;
    s->stockCalc.totalProfit = -3;
    // This is a copy, so it has to come after the fields are set. A later change to the account
    // does not reach the valuation.
    s->stockCalc.funds = a;   // the funds the valuation took with the positions
    s->setRepo(0, 0);
    Lanterm *w = openWindow(s);

    EXPECT_EQ(text(w, "label_mm_summary1_value"), QStringLiteral("1250.00"));
    EXPECT_EQ(text(w, "label_mm_summary2_value"), QStringLiteral("200.00"));
    EXPECT_EQ(text(w, "label_mm_summary4_value"), QStringLiteral("5.00"));
    EXPECT_EQ(text(w, "label_mm_summary5_value"), QStringLiteral("-3.00"));
    EXPECT_EQ(colour(w, "label_mm_summary5_value"), QColor(0, 150, 0));
    // 1250 - (1100 + 150) = 0: black.
    EXPECT_EQ(text(w, "label_mm_summary6_value"), QStringLiteral("0.00"));
    EXPECT_EQ(colour(w, "label_mm_summary6_value"), QColor(0, 0, 0));

    const QString tip = child(w, "pushButton_mainwindow_monitor_help")->toolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("  总资产 = 总市值 + 可用资金")));
    EXPECT_TRUE(tip.contains(QStringLiteral("\n  总市值：200.00\t\t可用资金：1000.00")));
    EXPECT_TRUE(tip.contains(QStringLiteral("\n  今逆回购：0.00    \t\t未到期逆回购：0.00")));
    // No Hong Kong connect value: the deposits line ends the tip.
    EXPECT_TRUE(tip.endsWith(QStringLiteral("\n  当日出金金额 = 0.00\t\t当日入金金额 = 0.00"))) << tip.toStdString();
    EXPECT_EQ(child(w, "pushButton_mainwindow_monitor_help")->toolTipDuration(), 60000);

    // A Hong Kong value other than zero adds its own lines to the tip. The signal used refreshes
    // at once, so the clock need not move.
    s->stockCalc.hkMarketValue = 1000;
    s->stockCalc.hkProfit = 12;
    emit s->signal_PosCostMethodChanged();
    const QString hkTip = child(w, "pushButton_mainwindow_monitor_help")->toolTip();
    EXPECT_TRUE(hkTip.contains(QStringLiteral("\n  港股通浮盈(HKD) = +12.00")));
    // The test sets no rate. The middle one is the mean of the other two: (0.8745 + 0.9285) / 2 =
    // 0.9015.
    EXPECT_TRUE(hkTip.endsWith(QStringLiteral("\n  汇率买入价 = 0.8745\t\t汇率卖出价 = 0.9285\t\t汇率中间价 = 0.9015")))
        << hkTip.toStdString();
}

TEST_F(SummaryTest, StockFiguresMoveOnlyWithTheValuationThatTookFundsAndPositionsTogether)
{
    ShellStore *s = addAccount(ApiType_Stock);
    s->hasAccount = s->hasCalc = true;
    s->stockAccount.UsefulMoney = 1000;
    s->stockCalc.funds = s->stockAccount;
    s->stockCalc.totalMarketValue = 200;
    s->setRepo(0, 0);
    Lanterm *w = openWindow(s);
    EXPECT_EQ(text(w, "label_mm_summary1_value"), QStringLiteral("1200.00"));

    // A buy of 100: the funds are reported first; the top bar stays whole.
    later(5000);
    s->stockAccount.UsefulMoney = 900;
    emit s->signal_updateTradingAccount();
    // Mixing the new funds with the old positions would show 900 + 200 = 1100 for a moment. The
    // clock was moved on first, so throttling cannot be what keeps the old figure.
    EXPECT_EQ(text(w, "label_mm_summary1_value"), QStringLiteral("1200.00"));
    EXPECT_EQ(text(w, "label_mm_summary3_value"), QStringLiteral("1000.00"));

    // The valuation with both: every figure moves at once.
    later(5000);
    s->stockCalc.funds = s->stockAccount;
    s->stockCalc.totalMarketValue = 300;
    emit s->signal_updateAutoCalculate();
    // 900 + 300 is again 1200: the purchase moved money into positions without changing the total.
    EXPECT_EQ(text(w, "label_mm_summary1_value"), QStringLiteral("1200.00"));
    EXPECT_EQ(text(w, "label_mm_summary2_value"), QStringLiteral("300.00"));
    EXPECT_EQ(text(w, "label_mm_summary3_value"), QStringLiteral("900.00"));
}

TEST_F(SummaryTest, AValuationInsideTheThrottledSecondStillShowsAfterIt)
{
    ShellStore *s = addAccount(ApiType_Stock);
    s->hasCalc = true;
    Lanterm *w = openWindow(s);
    later(5000);
    // This refresh is let through and starts the second in which the next one is held back.
    emit s->signal_updateAutoCalculate();
    s->stockCalc.totalMarketValue = 7;
    emit s->signal_updateAutoCalculate();   // within the second: held back
    EXPECT_NE(text(w, "label_mm_summary2_value"), QStringLiteral("7.00"));
    later(1001);
    // No further signal is emitted, so the window has to come back to the held value by itself
    // while waitFor lets events run.
    EXPECT_TRUE(lantest::waitFor([&] { return text(w, "label_mm_summary2_value") == QStringLiteral("7.00"); }, 5000));
}

TEST_F(SummaryTest, TheWindowNeverGetsTooNarrowForTheLabelsOfItsBars)
{
    ShellStore *s = addAccount(ApiType_Stock);
    s->hasAccount = s->hasCalc = true;
    // Long amounts make the labels need more room, which has to raise the window's minimum width.
    s->stockCalc.totalMarketValue = 123456789012.34;
    s->stockCalc.funds.UsefulMoney = 98765432109.87;
    s->setRepo(0, 0);
    Lanterm *w = openWindow(s);
    later(5000);
    emit s->signal_updateAutoCalculate();
    QCoreApplication::processEvents();
    // Far below the minimum on purpose; Qt raises the request to the minimum size.
    w->resize(200, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(w->width(), 900);
    EXPECT_GE(w->height(), 300);
    QStringList cut;
    // A label narrower than its minimum size hint has its text cut. The names are collected so
    // that a failure lists all such labels at once.
    for (QLabel *l : w->findChildren<QLabel *>()) {
        if (l->isVisibleTo(w) && !l->text().isEmpty() && l->width() < l->minimumSizeHint().width())
            cut << l->objectName();
    }
    EXPECT_EQ(cut, QStringList());
}

TEST_F(SummaryTest, ComputedValueRefreshesAreThrottledToOncePerSecond)
{
    ShellStore *s = addAccount(ApiType_Stock);
    s->hasCalc = true;
    Lanterm *w = openWindow(s);
    auto shown = [w] { return text(w, "label_mm_summary2_value"); };

    later(5000);
    s->stockCalc.totalMarketValue = 1;
    emit s->signal_updateAutoCalculate();
    EXPECT_EQ(shown(), QStringLiteral("1.00"));

    // Exactly 1000 milliseconds after the last refresh is still too early; one more, 1001, is
    // enough. No events are processed in between, so a delayed refresh cannot slip in.
    later(1000);
    s->stockCalc.totalMarketValue = 2;
    emit s->signal_updateAutoCalculate();
    EXPECT_EQ(shown(), QStringLiteral("1.00"));

    later(1);
    emit s->signal_updateAutoCalculate();
    EXPECT_EQ(shown(), QStringLiteral("2.00"));

    // A cost-method change right after a refresh still refreshes.
    s->stockCalc.totalMarketValue = 3;
    emit s->signal_PosCostMethodChanged();
    EXPECT_EQ(shown(), QStringLiteral("3.00"));

    // Nothing changes while the program quits.
    later(5000);
    // Uses the signal that gets past the throttle, so only the quitting state can be what keeps
    // the 3.
    wm->setReadyToQuit(true);
    s->stockCalc.totalMarketValue = 4;
    emit s->signal_PosCostMethodChanged();
    EXPECT_EQ(shown(), QStringLiteral("3.00"));
    wm->setReadyToQuit(false);
}

TEST_F(SummaryTest, CreditFigures)
{
    ShellStore *s = addAccount(ApiType_Credit);
    s->setCreditInfo(true);
    // The ratio is shown as a percentage, 1.5 as 150.00%.
    s->creditInfo.MaintenanceRatio = 1.5;
    s->creditInfo.NetAsset = 10;
    s->creditInfo.UsefulMoney = 7;
    s->hasCalc = true;
    // Sign and colour come from the amount before it is shortened to two decimals: 0.004 reads
    // +0.00 in red, and -0.004 further down reads -0.00 in green.
    s->creditCalc.totalFloatProfit = 0.004;
    Lanterm *w = openWindow(s);
    EXPECT_EQ(w->windowTitle(), wm->getTitle() + QStringLiteral("(两融)"));
    EXPECT_EQ(text(w, "label_mm_summary3_value"), QStringLiteral("150.00%"));
    EXPECT_EQ(text(w, "label_mm_summary5_value"), QStringLiteral("7.00"));
    EXPECT_EQ(text(w, "label_mm_summary7_value"), QStringLiteral("+0.00"));
    EXPECT_EQ(colour(w, "label_mm_summary7_value"), QColor(255, 0, 0));
    EXPECT_FALSE(child(w, "widget_mm_summary6")->isVisibleTo(w));

    // The trading account's available funds win over the credit record's.
    s->hasAccount = true;
    // 9 from the trading account replaces the 7 that was shown while the store had no account.
    s->creditAccount.UsefulMoney = 9;
    s->creditCalc.totalFloatProfit = -0.004;
    emit s->signal_PosCostMethodChanged();
    EXPECT_EQ(text(w, "label_mm_summary5_value"), QStringLiteral("9.00"));
    EXPECT_EQ(text(w, "label_mm_summary7_value"), QStringLiteral("-0.00"));
    EXPECT_EQ(colour(w, "label_mm_summary7_value"), QColor(0, 150, 0));

    // Without the credit record every amount reads 0.
    s->setCreditInfo(false);
    emit s->signal_PosCostMethodChanged();
    EXPECT_EQ(text(w, "label_mm_summary3_value"), QStringLiteral("0.00%"));
}

TEST_F(SummaryTest, StockOptionRiskDegreeAndTotalAssets)
{
    ShellStore *s = addAccount(ApiType_SOption);
    s->hasAccount = s->hasCalc = true;
    MIRUSPAPI::CMIRUMkplSPTradingAccountField &a = s->optionAccount;
    // Shown as 82.34%, with the level '1' worded as 警示 behind it.
    a.RiskDegree = 0.8234;
    a.RiskLevel = '1';
    a.PreDeposit = 1000;   // X
    a.CloseProfit = 10;    // Z
    a.Deposit = 100;
    a.Withdraw = 50;
    a.RoyaltyIn = 20;
    a.RoyaltyOut = 30;
    a.Commission = 5;
    // Total assets: 1000 + 10 + 100 - 50 + 20 - 30 - 5 = 1045 from the account, plus this 200,
    // gives 1245. Neither of the two profits below enters the sum.
    s->optionCalc.totalMarketValue = 200;
    s->optionCalc.totalPositionProfit = -135;
    s->optionCalc.totalProfit = -3850;
    Lanterm *w = openWindow(s);
    EXPECT_EQ(w->windowTitle(), wm->getTitle() + QStringLiteral("(股票期权)"));
    // No value-added line serves an option account: no lamp shows it failed.
    EXPECT_TRUE(child(w, "widget_statusbar_LZVA")->isHidden());
    emit s->signal_PosCostMethodChanged();
    EXPECT_EQ(text(w, "label_mm_summary6_value"), QStringLiteral("82.34% (警示)"));
    EXPECT_EQ(text(w, "label_mm_summary1_value"), QStringLiteral("1245.00"));
    // 浮动盈亏 is the positions' floating profit, as their summary row shows it.
    EXPECT_EQ(text(w, "label_mm_summary5_value"), QStringLiteral("-3850.00"));
    EXPECT_EQ(colour(w, "label_mm_summary5_value"), QColor(0, 150, 0));

    s->hasAccount = false;
    emit s->signal_PosCostMethodChanged();
    // Without an account the risk figure falls back to zero and carries no level.
    EXPECT_EQ(text(w, "label_mm_summary6_value"), QStringLiteral("0.00%"));
}

TEST_F(SummaryTest, OnlyTheThreeKindsGetAWindow)
{
    ShellStore *s = addAccount(ApiType_Stock);
    EXPECT_EQ(WindowManager::createMainwindow(ApiType(4), s->getUserDataID(), true), nullptr);
    EXPECT_EQ(WindowManager::createMainwindow(ApiType_Unknown, s->getUserDataID(), true), nullptr);
    // initMainWindow has to cope with the null that createMainwindow gives for such a kind and
    // must not put it in the list.
    wm->initMainWindow(ApiType(4), s->getUserDataID(), true);
    EXPECT_TRUE(wm->mainWindows.all().isEmpty());
}

} // namespace
