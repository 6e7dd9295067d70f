// Important notices, the announcement marquee, the account manager and the
// main-window registry with the auto-lock.
#include "TestSupport.h"
#include "mainwindow_fixture.h"

#include "common/LanClock.h"
#include "shell/AccountManagerWid.h"
#include "shell/AlertInfoPopupWid.h"
#include "shell/MarqueeLabel.h"
#include "shell/ProductInfo.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QTimer>
#include <QPaintEvent>
#include <QTest>

using namespace LOZ_SC_Space;
using namespace lantest;

namespace {

// Paints the shown marquee now, laying its copies out.
void paintNow(MarqueeLabel &m)
{
    // The wait is on the window, not the strip, so a strip that is a child of another widget works
    // too. An assertion that fails here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m.window()));
    m.repaint();
}

// ---- important notices

TEST(AlertHtml, NumbersTitlesTimesAndContentWithTitlesEscaped)
{
    // The fields are time, title and content. Title and time come out escaped, so "A&B <b>" is
    // printed as "A&amp;B &lt;b&gt;", while the content goes in as it is and its <br/> still
    // breaks the line.
    QVector<AlertInfoField> alerts(2);
    alerts[0] = {QStringLiteral("09:30"), QStringLiteral("停牌"), QStringLiteral("第一行<br/>第二行")};
    alerts[1] = {QStringLiteral("<i>"), QStringLiteral("A&B <b>"), QStringLiteral("x")};
    EXPECT_EQ(AlertInfoPopupWid::buildHtml(alerts),
              QStringLiteral("<br/><b>1. 停牌</b><br/>(09:30)<br/>第一行<br/>第二行<br/><br/>"
                             "<br/><b>2. A&amp;B &lt;b&gt;</b><br/>(&lt;i&gt;)<br/>x<br/><br/>"));
    // A notice with empty fields is not skipped: it keeps its number and the empty brackets for
    // the time.
    EXPECT_EQ(AlertInfoPopupWid::buildHtml(QVector<AlertInfoField>(1)), QStringLiteral("<br/><b>1. </b><br/>()<br/><br/><br/>"));
}

// Runs the program's start with one notice, a clock the test sets and a timer in the place of the
// user. The tests count how often the dialog opened over several starts.
class AlertTest : public MainWindowTest
{
protected:
    // The clock function reads this member at each call, so assigning it moves the program to
    // another day.
    QDateTime now = lantest::shanghaiTime(QDate(2026, 4, 13), QTime(9, 0));
    // Counts the dialogs answered since SetUp. restartProgram() leaves it alone, so the expected
    // numbers add up over the restarts.
    int shown = 0;
    // The state the "today only" box shall have when the dialog is closed.
    bool tick = false;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The function captures this fixture, which is why TearDown takes it out again before the
        // fixture is gone.
        LanClock::setNowFunction([this] { return now; });
        wm->vecAlertInfo = QVector<AlertInfoField>(1);
        wm->vecAlertInfo[0] = {QStringLiteral("09:00"), QStringLiteral("公告"), QStringLiteral("内容")};
    }
    void TearDown() override
    {
        LanClock::setNowFunction({});
        MainWindowTest::TearDown();
    }
    // Answers the notice dialog whenever it opens.
    void answerNotices(Lanterm *w)
    {
        // The tests read the count as soon as startOn() returns, so the dialog has to be answered
        // while a call in there is still handling events. A timer can do that. It belongs to the
        // window and ends with it.
        QTimer *t = new QTimer(w);
        QObject::connect(t, &QTimer::timeout, w, [this, w]() {
            // A tick may find no dialog, a hidden one or one of another kind. It then does nothing
            // and the next tick looks again.
            auto *dlg = w->findChild<FramelessFloatDlg *>();
            if (!dlg || !dlg->isVisible() || dlg->get_subwin_type() != Subwin_Type::AlertInfo)
                return;
            ++shown;
            auto *browser = child<QTextBrowser>(dlg, "textBrowser_alertinfo");
            EXPECT_FALSE(browser->openLinks());
            // click() toggles, so the box is clicked only when its state differs. With tick false
            // and the box still ticked from an earlier start, one click clears it; with both true
            // there is no click.
            if (tick != child<QCheckBox>(dlg, "checkBox_alertinfo_today")->isChecked())
                child<QCheckBox>(dlg, "checkBox_alertinfo_today")->click();
            child<QPushButton>(dlg, "pushButton_alertinfo_ok")->click();
        });
        t->start(1);
    }
    // A fresh start of the program on the given day, as far as notices go.
    Lanterm *startOn(const QDate &day, bool isMain = true)
    {
        // The day is set before the window is made, so whatever start-up reads from the clock is
        // already the new date.
        now = lantest::shanghaiTime(day, QTime(9, 0));
        // Accounts outlive restartProgram(). The first start adds one and later starts take it
        // again, so there is never a second account here.
        ShellStore *s = UserDataManager::instance()->vecUserData.isEmpty()
                            ? addAccount(ApiType_Stock)
                            : static_cast<ShellStore *>(UserDataManager::instance()->vecUserData.first());
        Lanterm *w = wm->createMainwindow(ApiType_Stock, s->getUserDataID(), isMain);
        w->show();
        // The timer must run before initWin(), because the notices may open inside that call and
        // wait there for an answer.
        answerNotices(w);
        w->initWin(true);
        wm->addMainwindow(w);
        return w;
    }
    void restartProgram()
    {
        // Deleting a window also takes it out of the registry, so the next start begins without
        // windows.
        for (Lanterm *w : wm->mainWindows.all())
            delete w;
        // The process does not really end, so the mark for this run is cleared by hand. The
        // settings are then read again, which leaves what was saved as the memory of the earlier
        // run.
        wm->bAlertInfoShownThisRun = false;
        wm->loadSettingSystemAll();
    }
};

TEST_F(AlertTest, TodayOnlyKeepsTheNoticesClosedForTheRestOfTheDay)
{
    // The count goes 1 on the first start, stays 1 for a second window and for a restart on the
    // 13th, and becomes 2 on the 14th, when the saved date no longer matches.
    tick = true;
    startOn(QDate(2026, 4, 13));
    EXPECT_EQ(shown, 1);
    // Reads the file itself and not the settings in memory, as a restart depends on what was
    // written. The date is kept as yyyyMMdd.
    QSettings ini(path(QStringLiteral("data/config/SettingSystem.ini")), QSettings::IniFormat);
    EXPECT_TRUE(ini.value(QStringLiteral("Miscellaneous/bAlertInfoDisplayOnlyOnce")).toBool());
    EXPECT_EQ(ini.value(QStringLiteral("Miscellaneous/AlertInfoLastDate")).toString(), QStringLiteral("20260413"));
    EXPECT_TRUE(wm->bAlertInfoShownThisRun);

    // Later main windows of the run do not show them by themselves.
    startOn(QDate(2026, 4, 13));
    EXPECT_EQ(shown, 1);

    restartProgram();
    startOn(QDate(2026, 4, 13));
    EXPECT_EQ(shown, 1);

    restartProgram();
    startOn(QDate(2026, 4, 14));
    EXPECT_EQ(shown, 2);
}

// The first start ticks the box and the second showing clears it, so the restart on the same day
// opens the notices a third time.
TEST_F(AlertTest, UntickingMakesThemOpenAtEveryStart)
{
    tick = true;
    startOn(QDate(2026, 4, 13));
    tick = false;
    // The user's own request opens the notices although they were already shown in this run and
    // today's date is saved. The slot runs within this call, so the count can be read right after
    // it.
    QMetaObject::invokeMethod(wm->mainWindows.all().first(), "slot_action_PopupAlertInfo");
    EXPECT_EQ(shown, 2);
    restartProgram();
    startOn(QDate(2026, 4, 13));
    EXPECT_EQ(shown, 3);
    // A further window never opens them by itself.
    restartProgram();
    // Both other reasons to stay quiet are gone, as the run is new and the box is clear. What
    // holds the dialog back is that this is not a main window of the first kind (isMain is false).
    startOn(QDate(2026, 4, 13), false);
    EXPECT_EQ(shown, 3);
}

TEST_F(AlertTest, NoNoticesNoDialog)
{
    // With an empty list the mark for this run stays false too, so having had nothing to show does
    // not count as having shown it.
    wm->vecAlertInfo.clear();
    startOn(QDate(2026, 4, 13));
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(wm->bAlertInfoShownThisRun);
}

// ---- the marquee

TEST(Marquee, IntervalTextAndScrolling)
{
    MarqueeLabel m;
    m.resize(600, 20);
    // An interval of 5 is raised to the least one, 10. Scrolling is on as soon as there is a list,
    // even before the first show.
    m.setAnnouncementList({{QStringLiteral("A<b>"), QStringLiteral("https://a.example/1")}}, 5);
    EXPECT_EQ(m.interval(), 10);
    EXPECT_TRUE(m.isScrolling());
    // The title is put into the link unescaped, so markup in an announcement takes effect. Each
    // link is followed by three hard spaces that part it from the next.
    EXPECT_EQ(m.linkText(), QStringLiteral("<a href='https://a.example/1'>A<b></a>&nbsp;&nbsp;&nbsp;"));
    m.setAnnouncementList({{QStringLiteral("t"), QStringLiteral("https://a.example/2")}}, 50);
    EXPECT_EQ(m.interval(), 50);
    const int dx = m.stepPixels();

    m.show();
    paintNow(m);
    // A short text: slots half the widget apart.
    EXPECT_EQ(m.labelX(0), 0);
    // In a strip 600 wide the slots are 300, so the three copies start at 0, 300 and 600. The
    // third waits just beyond the right edge and comes into view with the first step.
    EXPECT_EQ(m.labelX(1), 300);
    EXPECT_EQ(m.labelX(2), 600);
    m.slot_timer_timeout();
    EXPECT_EQ(m.labelX(0), -dx);
    EXPECT_EQ(m.labelX(2), 600 - dx);

    // The events are sent straight to the strip, so the test does not depend on where the real
    // mouse is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&m, &enter);
    EXPECT_FALSE(m.isScrolling());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&m, &leave);
    EXPECT_TRUE(m.isScrolling());

    m.setAnnouncementList({}, 50);
    EXPECT_FALSE(m.isScrolling());
    // Leave restarts the strip only if it has something to show; an empty one stays still.
    QApplication::sendEvent(&m, &leave);
    EXPECT_FALSE(m.isScrolling());
}

TEST(Marquee, ACopyWrapsToTheRightEndOnceASlotOutOfView)
{
    MarqueeLabel m;
    m.resize(100, 20);
    m.setAnnouncementList({{QStringLiteral("t"), QStringLiteral("https://a.example")}}, 50);
    m.show();
    paintNow(m);
    const int slot = m.labelX(1);
    ASSERT_GT(slot, 0);
    // This makes one step more than fit into a slot. With a slot of 50 and steps of 2, 25 steps
    // bring copy 0 to -50 and the 26th takes it past its slot.
    for (int i = 0; i <= slot / m.stepPixels(); ++i)
        m.slot_timer_timeout();
    paintNow(m);
    // The wrapped copy stands one slot behind copy 2, which was the last. The order is then 1, 2,
    // 0 and the spacing is unchanged.
    EXPECT_EQ(m.labelX(0), m.labelX(2) + slot);
}

// Every interval (at least 10 ms) the text moves 2 pixels: the main window's
// 50 ms give 40 pixels a second in small steps that do not judder.
TEST(Marquee, MovesTwoPixelsEveryInterval)
{
    // Intervals below 10, negative ones included, become 10; from 10 upwards they are taken as
    // given.
    const struct {
        int interval;
        int tick;
    } cases[] = {{50, 50}, {10, 10}, {5, 10}, {-1, 10}, {250, 250}};
    for (const auto &c : cases) {
        MarqueeLabel m;
        m.resize(600, 20);
        m.setAnnouncementList({{QStringLiteral("t"), QStringLiteral("https://a.example")}}, c.interval);
        EXPECT_EQ(m.interval(), c.tick) << c.interval;
        // The timer itself is checked as well as the value the strip reports, since the timer sets
        // the real speed.
        EXPECT_EQ(m.findChild<QTimer *>()->interval(), c.tick) << c.interval;
        EXPECT_EQ(m.stepPixels(), 2);
        m.show();
        paintNow(m);
        const int x = m.labelX(1);
        m.slot_timer_timeout();
        EXPECT_EQ(m.labelX(1), x - 2) << c.interval;
    }
}

// What a copy of the strip shows, on the strip's background.
QImage copyImage(MarqueeLabel &m, int i)
{
    // A fixed pixel format lets the picture be compared with the one from plainLabelImage().
    const QImage whole = m.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = whole.devicePixelRatio();
    // Positions and sizes are in logical pixels, but the grabbed image is in device pixels. At a
    // ratio of 2, a copy at 300 is cut out from pixel 600 on.
    return whole.copy(QRect(QPoint(m.labelX(i), 0) * ratio, m.label(0)->size() * ratio));
}

// The text as a plain label draws it on the strip's background.
QImage plainLabelImage(const MarqueeLabel &m)
{
    QWidget holder;
    // The label takes its colours from its parent, so the strip's palette is set there.
    holder.setPalette(m.palette());
    auto *reference = new QLabel(&holder);
    reference->setTextFormat(Qt::RichText);
    reference->setText(m.linkText());
    // Both pictures must have the same size, or they would never compare equal.
    reference->resize(m.label(0)->size());
    const qreal ratio = m.devicePixelRatioF();
    QImage image(reference->size() * ratio, QImage::Format_ARGB32);
    // With the ratio set, the painter scales logical to device pixels, as it does when the strip
    // is grabbed.
    image.setDevicePixelRatio(ratio);
    image.fill(m.palette().color(m.backgroundRole()));
    // The flags leave out the window background, so the fill above provides it.
    reference->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The text is drawn once into the strip and painted from it: each copy must
// show the text as a plain label draws it, the new text right after a
// change, after steps too.
TEST(Marquee, ACopyShowsItsCurrentTextAsAPlainLabelWould)
{
    MarqueeLabel m;
    m.resize(600, 20);
    m.show();
    // The second title goes into the same strip, so a drawing left over from the first would show
    // up as a difference.
    for (const char *title : {"第一条公告", "第二条公告"}) {
        SCOPED_TRACE(title);
        m.setAnnouncementList({{QString::fromUtf8(title), QStringLiteral("https://a.example/1")}}, 50);
        paintNow(m);
        const QImage want = plainLabelImage(m);
        EXPECT_EQ(copyImage(m, 0), want);
        EXPECT_EQ(copyImage(m, 1), want);
        for (int i = 0; i < 5; ++i)
            m.slot_timer_timeout();
        QCoreApplication::processEvents();
        // Five steps of 2 pixels put copy 0 at -10, partly out of view. Copy 1 is still whole and
        // can be compared.
        EXPECT_EQ(copyImage(m, 1), want) << "after five steps";
        // Between two copies, the strip's background.
        const int gap = m.labelX(1) + m.label(0)->width() + 1;
        ASSERT_LT(gap, m.labelX(2));
        EXPECT_EQ(m.grab().toImage().pixelColor(gap, 10), m.palette().color(m.backgroundRole()));
    }
}

// A step moves no widget and repaints the strip alone, at once: nothing is
// left for later, and the window beneath it is not painted.
TEST(Marquee, AStepRepaintsTheStripAloneAndMovesNoWidget)
{
    // Installed on the application, this filter sees the events of all widgets, so a paint of the
    // window beneath or a move of a label is noticed. It returns false and lets the events
    // through.
    struct PaintLog : QObject
    {
        QList<QPair<QObject *, QRect>> painted;
        int moves = 0;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                painted.append({o, static_cast<QPaintEvent *>(e)->rect()});
            if (e->type() == QEvent::Move)
                ++moves;
            return false;
        }
    } log;
    QWidget window;
    window.resize(600, 40);
    auto *m = new MarqueeLabel(&window);
    m->setGeometry(0, 10, 600, 20);
    m->setAnnouncementList({{QStringLiteral("第一条公告"), QStringLiteral("https://a.example/1")}}, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Paints left from showing the window are dealt with before the filter goes in; otherwise they
    // would count towards the first step.
    QCoreApplication::processEvents();
    qApp->installEventFilter(&log);
    for (int i = 0; i < 3; ++i) {
        log.painted.clear();
        m->slot_timer_timeout();
        // Checked before events are handled again: the one paint must have happened inside the
        // step itself, not have been queued by it.
        ASSERT_EQ(log.painted.size(), 1) << "step " << i;
        EXPECT_EQ(log.painted[0].first, m);
        EXPECT_EQ(log.painted[0].second, m->rect()) << "step " << i;
        // A paint that was put off would arrive here and raise the count to 2.
        QCoreApplication::processEvents();
        EXPECT_EQ(log.painted.size(), 1) << "nothing more to paint after step " << i;
    }
    // Unlike the paints, the moves are not cleared between steps, so this covers all three.
    EXPECT_EQ(log.moves, 0);
    qApp->removeEventFilter(&log);
}

// Under the mouse the strip stands still and the labels stand over their
// copies, so a link can be clicked; the mouse gone, they hide again.
TEST(Marquee, TheLinksShowOverTheirCopiesWhileTheStripStandsStill)
{
    MarqueeLabel m;
    m.resize(600, 20);
    m.setAnnouncementList({{QStringLiteral("第一条公告"), QStringLiteral("https://a.example/1")}}, 50);
    m.show();
    paintNow(m);
    // Four steps bring the copies to places other than their first ones. Labels placed at the
    // starting slots would then fail the check below.
    for (int i = 0; i < 4; ++i)
        m.slot_timer_timeout();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(m.label(i)->isVisible()) << "hidden while the strip moves";
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&m, &enter);
    ASSERT_TRUE(m.linksShown());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m.label(i)->isVisible());
        EXPECT_EQ(m.label(i)->pos(), QPoint(m.labelX(i), 0));
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&m, &leave);
    EXPECT_FALSE(m.linksShown());
    EXPECT_FALSE(m.label(0)->isVisible());
    // The copies must be drawn again once the labels are hidden, or the strip would stay blank
    // where they stood.
    EXPECT_EQ(copyImage(m, 1), plainLabelImage(m)) << "the strip shows the text again";
}

// Nothing moves, and no timer runs, while nobody can see the strip.
TEST(Marquee, StopsWhileHiddenOrMinimisedAndGoesOnWhenSeenAgain)
{
    QWidget window;
    window.resize(600, 40);
    auto *m = new MarqueeLabel(&window);
    m->resize(600, 20);
    m->setAnnouncementList({{QStringLiteral("t"), QStringLiteral("https://a.example")}}, 50);
    window.show();
    paintNow(*m);
    ASSERT_TRUE(m->isScrolling());

    m->hide();
    EXPECT_FALSE(m->isScrolling());
    // The place is kept to show that a late step changes nothing while hidden, and that the strip
    // goes on from here without a jump.
    const int x = m->labelX(0);
    m->slot_timer_timeout();   // a step already on its way
    EXPECT_EQ(m->labelX(0), x);
    m->show();
    EXPECT_TRUE(m->isScrolling());
    m->slot_timer_timeout();
    const int dx = m->stepPixels();
    EXPECT_EQ(m->labelX(0), x - dx);

    // Minimising the window is a case apart from hide(): the strip itself has not been hidden, yet
    // it must stop as well.
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(m->isScrolling());
    m->slot_timer_timeout();
    EXPECT_EQ(m->labelX(0), x - dx);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(m->isScrolling());
}

class MarqueeWindowTest : public MainWindowTest
{
};

TEST_F(MarqueeWindowTest, TheWindowShowsDownloadedOrDefaultAnnouncements)
{
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *plain = openWindow(s);
    QString expected;
    // A pair holds the title first and the link second, while the markup needs the link first. The
    // entries are joined in list order into one text.
    for (const auto &a : ProductInfo::defaultAnnouncements())
        expected += QStringLiteral("<a href='%1'>%2</a>&nbsp;&nbsp;&nbsp;").arg(a.second, a.first);
    EXPECT_EQ(plain->findChild<MarqueeLabel *>()->linkText(), expected);
    EXPECT_EQ(plain->findChild<MarqueeLabel *>()->interval(), 50);

    // The list is set before the second window opens, as a window takes its announcements when it
    // is set up.
    wm->listAnnouncement = {{QStringLiteral("通知"), QStringLiteral("https://b.example")}};
    Lanterm *downloaded = openWindow(s, false);
    EXPECT_EQ(downloaded->findChild<MarqueeLabel *>()->linkText(),
              QStringLiteral("<a href='https://b.example'>通知</a>&nbsp;&nbsp;&nbsp;"));
}

// ---- the account manager

class AccountManagerTest : public MainWindowTest
{
protected:
    // Flattens the tree into lines for comparison. A top row gives its text, the second column's
    // text and that column's user data; the rows below it are indented by two spaces and give two
    // texts.
    static QStringList rows(QStandardItemModel *m)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStandardItem *top = m->item(r, 0);
            out << top->text() + QLatin1Char('|') + m->item(r, 1)->text() + QLatin1Char('|')
                       + m->item(r, 1)->data(Qt::UserRole).toString();
            for (int c = 0; c < top->rowCount(); ++c)
                out << QStringLiteral("  ") + top->child(c, 0)->text() + QLatin1Char('|') + top->child(c, 1)->text();
        }
        return out;
    }
};

TEST_F(AccountManagerTest, TreeListsAccountsByKindWithTheirFronts)
{
    ShellStore *s = addAccount(ApiType_Stock, QStringLiteral("100001"));
    AccountManagerWid panel;
    // A kind without an account keeps its row, with -1 as its data and no fronts beneath it. A
    // logged-in one carries 1.
    EXPECT_EQ(rows(panel.getModel()),
              (QStringList{QStringLiteral("普通 (100001)|无上次登录信息|1"), QStringLiteral("  TD-交易前置| 交易一"),
                           QStringLiteral("  MD-行情前置| 行情一"), QStringLiteral("  LZ-增值前置| 查询一"),
                           QStringLiteral("两融 (未登录)||-1")}));
    // The first column holds other data than the one rows() prints: the kind of account under
    // UserRole and the account's id one role further on.
    EXPECT_EQ(panel.getModel()->item(0, 0)->data(Qt::UserRole + 1).toInt(), s->getUserDataID());
    EXPECT_EQ(panel.getModel()->item(1, 0)->data(Qt::UserRole).toInt(), int(ApiType_Credit));
    EXPECT_EQ(panel.getModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("  客户号"));

    // The registry's signals rebuild the same tree.
    addAccount(ApiType_Credit, QStringLiteral("200001"));
    wm->updateInvestorIDList();
    EXPECT_EQ(rows(panel.getModel()).last(), QStringLiteral("  LZ-增值前置| 查询一"));
    EXPECT_TRUE(rows(panel.getModel()).contains(QStringLiteral("两融 (200001)|无上次登录信息|1")));
}

TEST_F(AccountManagerTest, LogOutRefusals)
{
    installDesks(allDesks());
    ShellStore *a = addAccount(ApiType_Stock);
    a->setIsAllSecInfoQryFinishedOnce(true);
    Lanterm *w = openWindow(a);
    AccountManagerWid panel;

    // No account has this id, so the refusal comes before any other check.
    panel.slot_LogOut(999);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("无法登出：不存在已登录的账号"));

    // With a single account the logout is refused, whatever its tasks are doing.
    panel.slot_LogOut(a->getUserDataID());
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("无法登出，至少需要一个市场账号保持登录状态。"));

    // The second account gets the logout past the check for the last one, so that the running
    // tasks decide.
    addAccount(ApiType_Credit, QStringLiteral("200001"));
    w->getLayout()->addSubWin(Subwin_Type::Strategy);
    w->getLayout()->addSubWin(Subwin_Type::GridOrder);
    setRunning(w, Subwin_Type::Strategy, true);
    setRunning(w, Subwin_Type::GridOrder, true);
    panel.slot_LogOut(a->getUserDataID());
    EXPECT_EQ(seam.infos.last().text,
              QStringLiteral("该账号有任务仍在执行中无法登出，请先暂停或停止所有任务。\n\t-算法交易\n\t-网格单"));
    // Had the refused logout still queued a deletion, it would be carried out here and the account
    // would be missing below.
    flushDeletes();
    EXPECT_TRUE(UserDataManager::instance()->getUserData(a->getUserDataID()));
}

TEST_F(AccountManagerTest, LoggingOutAsksFirstWhenWaitingOrPausedTasksWouldBeLost)
{
    installDesks(allDesks());
    ShellStore *a = addAccount(ApiType_Stock);
    const int aId = a->getUserDataID();   // the account is gone after the logout
    a->setIsAllSecInfoQryFinishedOnce(true);
    addAccount(ApiType_Credit, QStringLiteral("200001"));
    Lanterm *w = openWindow(a);
    w->getLayout()->addSubWin(Subwin_Type::TriggerOrder);
    // The task is waiting and not running, so the logout is not refused but asks first.
    setUnrestored(w, Subwin_Type::TriggerOrder, {QStringLiteral("#3 600000_1(暂停)")});
    AccountManagerWid panel;

    seam.confirmAnswer = QMessageBox::No;
    panel.slot_LogOut(aId);
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_EQ(seam.confirms.last(),
              QStringLiteral("以下等待或暂停中的任务登出后不会恢复：\n\t-条件触发单：#3 600000_1(暂停)\n是否确认登出？"));
    flushDeletes();
    EXPECT_TRUE(UserDataManager::instance()->getUserData(aId));

    // Tasks a failed write left out of their file are told with its reason.
    {
        // The object lasts to the end of this block, so the final logout meets only the unrestored
        // trigger order.
        UnsavedTasks service(aId, {QStringLiteral("TWAP #8 SZ000001(暂停)")},
                             QStringLiteral("TWAP任务文件未能保存：写入出错：磁盘已满"));
        panel.slot_LogOut(aId);
        ASSERT_EQ(seam.confirms.size(), 2);
        // Both groups of lost tasks go into one question, each under its own heading, and the
        // refusal again keeps the account.
        EXPECT_EQ(seam.confirms.last(),
                  QStringLiteral("以下等待或暂停中的任务登出后不会恢复：\n\t-条件触发单：#3 600000_1(暂停)\n"
                                 "以下等待或暂停中的任务未能存入任务文件（TWAP任务文件未能保存：写入出错：磁盘已满），"
                                 "登出后不会恢复：\n\t-算法交易：TWAP #8 SZ000001(暂停)\n是否确认登出？"));
        flushDeletes();
        EXPECT_TRUE(UserDataManager::instance()->getUserData(aId));
    }

    seam.confirmAnswer = QMessageBox::Yes;
    panel.slot_LogOut(aId);
    // Several rounds, because carrying out one deletion may queue others.
    for (int i = 0; i < 3; ++i)
        flushDeletes();
    EXPECT_FALSE(UserDataManager::instance()->getUserData(aId));
}

TEST_F(AccountManagerTest, LoggingOutTheLastWindowsAccountOpensAnotherAndMovesTheAutoLock)
{
    ShellStore *a = addAccount(ApiType_Stock);
    ShellStore *b = addAccount(ApiType_Credit, QStringLiteral("200001"), QStringLiteral("222"));
    const int aId = a->getUserDataID();
    const int bId = b->getUserDataID();
    // The pointer turns null when the window is destroyed, which is how the end of the test can
    // tell.
    QPointer<Lanterm> w = openWindow(a);
    wm->initAutoLock(aId);
    ASSERT_EQ(login.autoLocks, QList<int>{aId});

    // The panel lives in its dialog over the window being closed.
    auto *dlg = new FramelessFloatDlg(aId, Subwin_Type::AccountManager, Qt::Dialog | Qt::FramelessWindowHint, w);
    w->addModalDlg(dlg);
    dlg->show();
    static_cast<AccountManagerWid *>(dlg->getSubWid())->slot_LogOut(aId);
    EXPECT_FALSE(w->isVisible());
    // The other account's window is already there while the old one waits to be deleted, so the
    // program is not left without a window.
    ASSERT_EQ(wm->getVecMainWindowsByUDID(bId).size(), 1);
    EXPECT_TRUE(wm->getVecMainWindowsByUDID(bId).first()->getIsMain());

    for (int i = 0; i < 3; ++i)
        flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_EQ(UserDataManager::instance()->mpUserData.value(aId), nullptr);
    EXPECT_EQ(login.autoLocksDestroyed, 1);
    // Moving the auto-lock means releasing the one for the first account and building a new one
    // for the second, in this order.
    EXPECT_EQ(login.autoLocks, (QList<int>{aId, bId}));
    EXPECT_EQ(wm->getAutoLockUDID(), bId);
}

TEST_F(AccountManagerTest, LogInButtonsRunTheMainWindowsLogin)
{
    ShellStore *a = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(a);
    auto *dlg = new FramelessFloatDlg(a->getUserDataID(), Subwin_Type::AccountManager,
                                      Qt::Dialog | Qt::FramelessWindowHint, w);
    w->addModalDlg(dlg);
    login.execResult = 0;
    auto *panel = static_cast<AccountManagerWid *>(dlg->getSubWid());
    panel->slot_actionKplCreditMNA_triggered(false);
    panel->slot_LogIn(ApiType_Stock);
    // Each button leads to one login of its own kind, recorded in the order of the calls.
    EXPECT_EQ(login.created, (QList<QPair<int, bool>>{{int(ApiType_Credit), true}, {int(ApiType_Stock), true}}));
}

// ---- the main-window registry and the auto-lock

class RegistryTest : public MainWindowTest
{
};

TEST_F(RegistryTest, PrimaryWindowsGoFirstAndFurtherOnesLast)
{
    ShellStore *a = addAccount(ApiType_Stock);
    ShellStore *b = addAccount(ApiType_Credit, QStringLiteral("200001"));
    Lanterm *a1 = openWindow(a);
    Lanterm *a2 = openWindow(a, false);
    Lanterm *b1 = openWindow(b);
    // a1 is alone at first, a2 is added behind it as a further window, and b1 as a primary one
    // goes to the front.
    EXPECT_EQ(wm->mainWindows.all(), (QVector<Lanterm *>{b1, a1, a2}));
    EXPECT_EQ(wm->getFirstMainWindow(), b1);
    EXPECT_EQ(wm->getVecMainWindowsByUDID(a->getUserDataID()), (QVector<Lanterm *>{a1, a2}));

    wm->HideAllMainWindow();
    EXPECT_FALSE(a1->isVisible() || a2->isVisible() || b1->isVisible());
    wm->ShowAllMainWindow();
    EXPECT_TRUE(a1->isVisible() && a2->isVisible() && b1->isVisible());

    // The window leaves the registry on its own when deleted, and the order of the others is kept.
    delete a2;
    EXPECT_EQ(wm->mainWindows.all(), (QVector<Lanterm *>{b1, a1}));
}

TEST_F(RegistryTest, TheAutoLockIsBuiltOnceAndReReadsItsLimit)
{
    ShellStore *a = addAccount(ApiType_Stock);
    ShellStore *b = addAccount(ApiType_Credit, QStringLiteral("200001"));
    wm->initAutoLock(a->getUserDataID());
    // With an auto-lock in place this second call does nothing: the lock stays with the first
    // account and the idle time is not reset again.
    wm->initAutoLock(b->getUserDataID());
    EXPECT_EQ(login.autoLocks, QList<int>{a->getUserDataID()});
    EXPECT_EQ(login.idleResets, 1);
    // Reading the limit again restarts the idle time but builds no new lock.
    wm->updateOTsec();
    EXPECT_EQ(login.idleResets, 2);
    // Logging out another account leaves it where it is.
    wm->moveAutoLockFrom(b->getUserDataID());
    EXPECT_EQ(wm->getAutoLockUDID(), a->getUserDataID());
    EXPECT_EQ(login.autoLocksDestroyed, 0);
}

TEST_F(RegistryTest, ReplacingTheLoginSeamReleasesTheDialogsItMade)
{
    ShellStore *a = addAccount(ApiType_Stock);
    wm->initAutoLock(a->getUserDataID());
    wm->initLoginDlg(ApiType_Credit, true);
    ASSERT_NE(wm->getLoginDlg(), nullptr);

    // This seam is local to the test, so the fixture's own must be put back before the end, or the
    // manager would keep a pointer to a destroyed object.
    FakeLoginSeam other;
    wm->setLoginSeam(&other);
    EXPECT_EQ(login.autoLocksDestroyed, 1);
    EXPECT_EQ(login.destroyedDialogs, 1);
    EXPECT_EQ(wm->getLoginDlg(), nullptr);
    // -1 stands for no account having the auto-lock, which lets the next initAutoLock() build one.
    EXPECT_EQ(wm->getAutoLockUDID(), -1);

    // The next auto-lock comes from the new seam and is released by it.
    wm->initAutoLock(a->getUserDataID());
    EXPECT_EQ(other.autoLocks, QList<int>{a->getUserDataID()});
    wm->setLoginSeam(&login);
    EXPECT_EQ(other.autoLocksDestroyed, 1);
    // The first seam released its lock when it was replaced and is not asked a second time.
    EXPECT_EQ(login.autoLocksDestroyed, 1);
}

} // namespace
