// Sub-window hosts in the multi-window layout, and the layout file: its
// text, round trip and the restore rules.
#include "mainwindow_fixture.h"

#include "shell/ISubModuleWidInsert.h"
#include "shell/ProgramFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

#include <sys/stat.h>

using namespace LOZ_SC_Space;
using namespace lantest;

namespace {

// A saved main-window rectangle as shown: its size within the screen, but
// never below the least the window's bars and maximised pane need.
QRect onScreen(const QRect &saved, const QWidget *w)
{
    // The order of the two calls matters: boundedTo first cuts each side to the screen, then
    // expandedTo raises it to the minimum, so the minimum wins when it is larger than the screen.
    // A saved width of 1000 on an 800 wide screen with a minimum of 900 gives 900. The position is
    // passed through unchanged, so the helper suits records whose top left corner is already on
    // the screen.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    return QRect(saved.topLeft(), saved.size().boundedTo(screen).expandedTo(w->minimumSize()));
}

} // namespace

namespace {

// Cases that need no main window and no layout file: they drive LayoutSubWin directly over an area
// whose size they choose, so pixel positions can be stated as plain numbers.
class LayoutTest : public MainWindowTest
{
protected:
    // A layout over a bare area of the given size, for the grid geometry.
    struct Bare
    {
        // Held by value and parent of the area, so the area is destroyed with it. The raw pointers
        // below are good for as long as the Bare lives, which is why each case keeps the
        // unique_ptr in a local.
        QWidget top;
        QMdiArea *area = nullptr;
        LayoutSubWin *layout = nullptr;
    };
    // The account id matters as well as the size: layouts given the same id belong to the same
    // account, which the case with a strategy desk in another window relies on.
    std::unique_ptr<Bare> bareLayout(int udid, QSize size)
    {
        auto b = std::make_unique<Bare>();
        b->area = new QMdiArea(&b->top);
        // There is no Qt layout manager between the two widgets, so resizing the top window does
        // not resize the area. Both have to be given the size here, and again wherever a case
        // changes it.
        b->area->resize(size);
        b->top.resize(size);
        b->top.show();
        b->layout = new LayoutSubWin(udid, b->area, &b->top);
        return b;
    }
    // Position of the surrounding sub-window, not of the host widget inside it, relative to the
    // area's viewport.
    static QPoint at(FramelessSubWin *h) { return h->mdiSubWindow()->pos(); }
};

// Works out the slot grid from its edges: strips are 160 by 26, one column is 162 wide and one row
// 29 high. Slots run from left to right along the bottom and then go up a row.
TEST_F(LayoutTest, MinimisedWindowsFillTheGridFromTheBottomLeft)
{
    ShellStore *s = addAccount(ApiType_Stock);
    auto b = bareLayout(s->getUserDataID(), QSize(500, 400));
    const int kinds[] = {Subwin_Type::OrderDetail, Subwin_Type::TradeDetail, Subwin_Type::Position,
                         Subwin_Type::HistoryOrder};
    QVector<FramelessSubWin *> hosts;
    for (int k : kinds) {
        b->layout->addSubWin(Subwin_Type(k));
        hosts.append(b->layout->subWins(k).first());
    }
    // Three strips starting at 5, 167 and 329 end at 489, within the 500 of the area. A fourth
    // would start at 491 and end at 651, so it does not fit.
    EXPECT_EQ(b->layout->columns(), 3);
    // Slots are handed out in the order the windows are minimised, so this loop puts hosts[0] in
    // slot 0 and hosts[3] in slot 3.
    for (FramelessSubWin *h : hosts)
        h->update_SubwinState_ToolBar(SubwinMinimized);
    // The bottom row starts 29 above the lower edge: 400 - 29 = 371.
    EXPECT_EQ(at(hosts[0]), QPoint(5, 371));
    EXPECT_EQ(at(hosts[1]), QPoint(167, 371));
    EXPECT_EQ(at(hosts[2]), QPoint(329, 371));
    // Slot 3 wraps to the first column of the next row up: 371 - 29 = 342.
    EXPECT_EQ(at(hosts[3]), QPoint(5, 342));
    EXPECT_EQ(hosts[0]->mdiSubWindow()->size(), QSize(160, 26));

    // Back to normal frees slot 0 and returns to the old geometry.
    const QRect before(10, 10, 1008, 408);
    hosts[0]->update_SubwinState_ToolBar(SubwinNormal);
    // The default size of 1008 by 408 is larger than the 500 by 400 area, and it comes back as it
    // was, without being cut to the area.
    EXPECT_EQ(hosts[0]->mdiSubWindow()->geometry(), before);
    hosts[0]->update_SubwinState_ToolBar(SubwinMinimized);
    // Slots 1 to 3 are still taken, so the window goes back into the lowest free slot, not to the
    // one after the last, which would be at (167, 342).
    EXPECT_EQ(at(hosts[0]), QPoint(5, 371));
}

// Panes are scaled with the area, and neighbours must still share an edge after rounding. Checking
// edges, not just sizes, shows a one pixel gap or overlap.
TEST_F(LayoutTest, PanesKeepTheirShareOfTheAreaWhenTheWindowGrowsOrShrinks)
{
    ShellStore *s = addAccount(ApiType_Stock);
    auto b = bareLayout(s->getUserDataID(), QSize(1000, 600));
    // Lets the pending show and resize events arrive before the viewport is measured; the shares
    // below are built on that size.
    QCoreApplication::processEvents();
    b->layout->UpdateLayout();
    // Sub-windows are placed in the viewport, which can be smaller than the area widget by its
    // frame, so all expected values here are taken from the viewport.
    const QSize area = b->area->viewport()->size();
    // Two panes side by side, filling the area, as a saved layout has them.
    WinInfo left;
    left.WinState = SubwinNormal;
    left.Rect = QRect(0, 0, area.width() / 2, area.height());
    WinInfo right = left;
    // The right pane takes what is left over, not a second half, so an odd width leaves no gap:
    // 999 splits into 499 and 500.
    right.Rect = QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height());
    b->layout->addSubWin(Subwin_Type::OrderDetail, &left);
    b->layout->addSubWin(Subwin_Type::TradeDetail, &right);
    QMdiSubWindow *l = b->layout->subWins(Subwin_Type::OrderDetail).first()->mdiSubWindow();
    QMdiSubWindow *r = b->layout->subWins(Subwin_Type::TradeDetail).first()->mdiSubWindow();
    b->layout->UpdateLayout();

    // Grows, shrinks and returns to the first size, so rounding that added up from one resize to
    // the next would show in the last round.
    for (QSize size : {QSize(1600, 900), QSize(1300, 700), QSize(1600, 900)}) {
        b->area->resize(size);
        b->top.resize(size);
        QCoreApplication::processEvents();
        // Called outright after the events are handled, so the check does not depend on when a
        // resize would bring the new layout about.
        b->layout->UpdateLayout();
        const QSize now = b->area->viewport()->size();
        SCOPED_TRACE(now.width());
        EXPECT_EQ(l->geometry().left(), 0);
        // QRect::right() is the last column inside the rectangle, left + width - 1. A pane 800
        // wide at 0 has right() 799, and its neighbour has to start at 800. The same holds for
        // bottom() below.
        EXPECT_EQ(l->geometry().right() + 1, r->geometry().left()) << "no gap, no overlap";
        EXPECT_EQ(r->geometry().right() + 1, now.width()) << "no band at the right";
        EXPECT_EQ(l->geometry().bottom() + 1, now.height()) << "no band below";
        EXPECT_EQ(r->geometry().height(), l->geometry().height());
    }

    // A pane the user moved keeps its new place as its share.
    l->setGeometry(100, 50, 400, 300);
    // Taken after the pane was moved and before the resize, as the base for the expected ratios.
    const QSize was = b->area->viewport()->size();
    // Just the area is resized this time; the top window keeps its size, since the panes are
    // measured against the area alone. The new viewport is read back below, as a frame would make
    // it differ from exactly twice the old one.
    b->area->resize(was * 2);
    QCoreApplication::processEvents();
    b->layout->UpdateLayout();
    const QSize now = b->area->viewport()->size();
    // One pixel of tolerance covers rounding to whole pixels. If the viewport went from 1600 to
    // 3200, a left edge of 100 would be expected at 200 and a width of 400 at 800.
    EXPECT_NEAR(l->geometry().left(), 100.0 * now.width() / was.width(), 1);
    EXPECT_NEAR(l->geometry().width(), 400.0 * now.width() / was.width(), 1);
}

// Uses the quick order window because several of that kind can be open in one layout, which a
// cascade needs.
TEST_F(LayoutTest, DefaultPlacesCascadeAndAClosedWindowGivesItsPlaceBack)
{
    installDesks({QStringLiteral("EntryDesk")});
    ShellStore *s = addAccount(ApiType_Stock);
    auto b = bareLayout(s->getUserDataID(), QSize(1200, 800));
    for (int i = 0; i < 3; ++i)
        b->layout->addSubWin(Subwin_Type::FlashInsert);
    const auto hosts = b->layout->subWins(Subwin_Type::FlashInsert);
    // ASSERT rather than EXPECT, since the lines below index the list and would read past its end
    // if a window were missing.
    ASSERT_EQ(hosts.size(), 3);
    // Each further window of the kind starts 10 pixels to the right of and below the one before.
    EXPECT_EQ(at(hosts[0]), QPoint(10, 10));
    EXPECT_EQ(at(hosts[1]), QPoint(20, 20));
    EXPECT_EQ(at(hosts[2]), QPoint(30, 30));
    EXPECT_EQ(hosts[0]->mdiSubWindow()->size(), QSize(360, 480));

    // A QPointer turns null when the host is destroyed, which is how the case tells removal from
    // the layout apart from deletion.
    QPointer<FramelessSubWin> closing = hosts[1];
    QTest::mouseClick(child(closing, "pushButton_subwin_close"), Qt::LeftButton);
    // The host is gone from the layout at once and deleted afterwards.
    EXPECT_EQ(b->layout->subWins(Subwin_Type::FlashInsert).size(), 2);
    // Deletion is deferred, so the host outlives its own button's click handler. It goes when
    // flushDeletes runs the pending deletions.
    EXPECT_TRUE(closing);
    flushDeletes();
    EXPECT_FALSE(closing);
    b->layout->addSubWin(Subwin_Type::FlashInsert);
    // With two windows left the new one is the third again and takes the third step, (30, 30). The
    // place follows how many are open, not the gap left at (20, 20).
    EXPECT_EQ(at(b->layout->subWins(Subwin_Type::FlashInsert).last()), QPoint(30, 30));
}

// Unlike quick order windows, an order table exists once per layout. A second request finds the
// open host and adds nothing.
TEST_F(LayoutTest, AnOpenKindIsFocusedNotOpenedAgain)
{
    ShellStore *s = addAccount(ApiType_Stock);
    auto b = bareLayout(s->getUserDataID(), QSize(1200, 800));
    b->layout->addSubWin(Subwin_Type::OrderDetail);
    FramelessSubWin *h = b->layout->subWins(Subwin_Type::OrderDetail).first();
    h->update_SubwinState_ToolBar(SubwinMinimized);
    b->layout->addSubWin(Subwin_Type::OrderDetail);
    EXPECT_EQ(b->layout->subWins(Subwin_Type::OrderDetail).size(), 1);
    // A request for an open kind does not bring it out of the minimised state either.
    EXPECT_EQ(h->getWubwinState(), SubwinMinimized);
    // Counts what the area itself holds, so an extra sub-window that the layout did not list would
    // be noticed too.
    EXPECT_EQ(b->area->subWindowList().size(), 1);
}

TEST_F(LayoutTest, HostTitlesLimitsAndClosing)
{
    installDesks({QStringLiteral("EntryDesk"), QStringLiteral("WorkingDesk"), QStringLiteral("CashDesk")});
    ShellStore *s = addAccount(ApiType_Stock);
    auto b = bareLayout(s->getUserDataID(), QSize(1200, 800));
    // The full screen geometry, not the available one: the height limits below are this height
    // less 10.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();

    b->layout->addSubWin(Subwin_Type::OrderDetail);
    FramelessSubWin *order = b->layout->subWins(Subwin_Type::OrderDetail).first();
    // The content widget reports through Qt properties what the host did to it on opening, here
    // that it was initialised and given a scale of 100.
    EXPECT_EQ(order->getSubWid()->property("initialised").toBool(), true);
    EXPECT_EQ(order->getSubWid()->property("scale").toInt(), 100);
    order->update_Title(QStringLiteral("委托明细(全部)"));
    // The bracketed part of the text handed over is left out of the title.
    EXPECT_EQ(order->getTitle(), QStringLiteral("委托明细"));
    EXPECT_EQ(order->mdiSubWindow()->minimumSize(), QSize(408, 308));
    EXPECT_EQ(order->mdiSubWindow()->maximumSize(), QSize(screen.width(), screen.height() - 10));

    // A panel that refuses keeps its window open and its state.
    order->getSubWid()->setProperty("refuseClose", true);
    QTest::mouseClick(child(order, "pushButton_subwin_close"), Qt::LeftButton);
    EXPECT_EQ(b->layout->subWins(Subwin_Type::OrderDetail).size(), 1);
    EXPECT_EQ(order->getWubwinState(), SubwinNormal);

    b->layout->addSubWin(Subwin_Type::FlashInsert);
    FramelessSubWin *flash = b->layout->subWins(Subwin_Type::FlashInsert).first();
    // The title is built as name, bar, key. The same text is stored as the pane's Name in the
    // layout file and split again on restore, so its form is part of the file format.
    flash->setSecurityKey(QStringLiteral("600000_1"));
    EXPECT_EQ(flash->getTitle(), QStringLiteral("闪电下单|600000_1"));
    EXPECT_FALSE(child(flash, "pushButton_subwin_max")->isEnabled());
    // The property is kept in step with the enabled state, so both have to change together.
    EXPECT_TRUE(child(flash, "pushButton_subwin_max")->property("is_disabled").toBool());
    flash->getSubWid()->setProperty("extraWidth", true);
    // Works the limits out again from the content's present state. With the extra width, minimum
    // and maximum width are both 510, so the window can be resized in height alone, from 280 up to
    // the screen height less 10.
    flash->set_MdiSubWindow_MinMax();
    EXPECT_EQ(flash->mdiSubWindow()->minimumSize(), QSize(510, 280));
    EXPECT_EQ(flash->mdiSubWindow()->maximumSize(), QSize(510, screen.height() - 10));

    b->layout->addSubWin(Subwin_Type::TransferFund);
    FramelessSubWin *transfer = b->layout->subWins(Subwin_Type::TransferFund).first();
    EXPECT_EQ(transfer->mdiSubWindow()->minimumSize(), QSize(828, 488));
    // Minimum and maximum are equal in both directions, so this window has a fixed size.
    EXPECT_EQ(transfer->mdiSubWindow()->maximumSize(), QSize(828, 488));

    // A kind without content: default size, no limits, no name.
    b->layout->addSubWin(Subwin_Type::TimeValue);
    FramelessSubWin *empty = b->layout->subWins(Subwin_Type::TimeValue).first();
    EXPECT_EQ(empty->mdiSubWindow()->size(), QSize(558, 558));
    // QSize(0, 0) is what Qt reports when no minimum was set.
    EXPECT_EQ(empty->mdiSubWindow()->minimumSize(), QSize(0, 0));
    // Qt compares a null and an empty QString as equal, so either would pass.
    EXPECT_EQ(empty->getTitle(), QString());
}

// Two conditions must both hold for a double click to maximise: the kind allows it, and the window
// is in the normal state. The case breaks them one at a time and then meets both.
TEST_F(LayoutTest, TitleDoubleClickMaximisesOnlyKindsThatMayInTheNormalState)
{
    installDesks({QStringLiteral("EntryDesk"), QStringLiteral("WorkingDesk")});
    ShellStore *s = addAccount(ApiType_Stock);
    auto b = bareLayout(s->getUserDataID(), QSize(1200, 800));
    // Connected before any window is added, so no emission is missed.
    QSignalSpy toolbar(b->layout, &LayoutSubWin::toggle_toolbar_btn);

    b->layout->addSubWin(Subwin_Type::FlashInsert);
    FramelessSubWin *flash = b->layout->subWins(Subwin_Type::FlashInsert).first();
    // Quick order windows have their maximise button disabled, and the title's double click must
    // not get round that.
    QTest::mouseDClick(child(flash, "widget_subwin_title"), Qt::LeftButton);
    EXPECT_EQ(flash->getWubwinState(), SubwinNormal);

    b->layout->addSubWin(Subwin_Type::OrderDetail);
    FramelessSubWin *order = b->layout->subWins(Subwin_Type::OrderDetail).first();
    order->update_SubwinState_ToolBar(SubwinMinimized);
    QTest::mouseDClick(child(order, "label_subwin_title"), Qt::LeftButton);
    // A minimised window stays as it is on a double click; it has to be brought back to normal
    // first.
    EXPECT_EQ(order->getWubwinState(), SubwinMinimized);

    order->update_SubwinState_ToolBar(SubwinNormal);
    QTest::mouseDClick(child(order, "label_subwin_title"), Qt::LeftButton);
    EXPECT_EQ(order->getWubwinState(), SubwinMaximized);
    EXPECT_TRUE(b->layout->get_is_maximized());
    // The host's own state and Qt's state of the sub-window are separate records, so both are
    // checked.
    EXPECT_TRUE(order->mdiSubWindow()->isMaximized());
    // Guards the call to last() below, which is not allowed on an empty list.
    ASSERT_FALSE(toolbar.isEmpty());
    EXPECT_TRUE(toolbar.last().first().toBool());

    // The tool bar's buttons act on the maximised window.
    b->area->setActiveSubWindow(order->mdiSubWindow());
    // The call names a state but no window, so the case first makes the order table the active
    // sub-window.
    b->layout->toolbar_Change_SubwinState(SubwinNormal);
    EXPECT_EQ(order->getWubwinState(), SubwinNormal);
    EXPECT_FALSE(b->layout->get_is_maximized());
    EXPECT_FALSE(toolbar.last().first().toBool());
}

// A maximised pane that gave way waits for every pane asked for over it, and
// is maximised again once they are all closed; the user changing it, or
// maximising another pane, ends the wait. Asking for its own kind, or for a
// kind another main window holds, leaves it maximised.
TEST_F(LayoutTest, AMaximisedPaneWaitsForThePanesAskedForOverItUntilTheUserChangesIt)
{
    installDesks({QStringLiteral("EntryDesk"), QStringLiteral("WorkingDesk"), QStringLiteral("FillsDesk"),
                  QStringLiteral("AlgoDesk")});
    ShellStore *s = addAccount(ApiType_Stock);
    // The strategy desk is open in another main window of the account.
    s->setIsAllSecInfoQryFinishedOnce(true);
    // The bare layouts below carry this account's id too, so for them the strategy desk is held by
    // another window and the request opens nothing in them.
    openWindow(s)->getLayout()->addSubWin(Subwin_Type::Strategy);
    using Layout = LayoutSubWin;
    // Flushing at once matters: afterwards the host is really gone and QPointers to it are null.
    auto close = [](FramelessSubWin *h) {
        h->update_SubwinState_ToolBar(SubwinClosed);
        flushDeletes();
    };
    // value() gives a null pointer for an index past the end, where operator[] would be an error.
    auto flash = [](Layout *l, int i) { return l->subWins(Subwin_Type::FlashInsert).value(i); };
    // One scenario: steps run while the pane is maximised, and the two states are what the pane
    // and the one behind it must have at the end. The deleted host counts as SubwinClosed.
    struct Case
    {
        const char *what;
        // The lambdas capture close and flash by reference, which holds because the table and the
        // loop live in the same function as both.
        std::function<void(Layout *, FramelessSubWin *pane, FramelessSubWin *behind)> steps;
        Subwin_State pane;
        Subwin_State behind;
    };
    const Case cases[] = {
        {"two quick orders over it, closed in turn",
         [&](Layout *l, FramelessSubWin *pane, FramelessSubWin *) {
             l->addSubWin(Subwin_Type::FlashInsert);
             l->addSubWin(Subwin_Type::FlashInsert);
             close(flash(l, 0));
             EXPECT_EQ(pane->getWubwinState(), SubwinNormal) << "the other is still open";
             // Index 0 again: once the first window is closed, the second one has moved up to the
             // front of the list.
             close(flash(l, 0));
         },
         SubwinMaximized, SubwinNormal},
        {"a pane behind it asked for, then closed",
         [&](Layout *l, FramelessSubWin *pane, FramelessSubWin *behind) {
             // This kind is already open, so no new host is made, yet asking for it still makes
             // the maximised pane give way so that it can be seen.
             l->addSubWin(Subwin_Type::TradeDetail);
             EXPECT_EQ(pane->getWubwinState(), SubwinNormal);
             close(behind);
         },
         SubwinMaximized, SubwinClosed},
        {"its own kind asked for",
         [](Layout *l, FramelessSubWin *, FramelessSubWin *) { l->addSubWin(Subwin_Type::OrderDetail); },
         SubwinMaximized, SubwinNormal},
        {"a strategy desk another window holds asked for",
         [](Layout *l, FramelessSubWin *, FramelessSubWin *) { l->addSubWin(Subwin_Type::Strategy); }, SubwinMaximized,
         SubwinNormal},
        {"minimised by the user while it waits",
         [&](Layout *l, FramelessSubWin *pane, FramelessSubWin *) {
             l->addSubWin(Subwin_Type::FlashInsert);
             // The user's choice replaces the wait, so closing the quick order window afterwards
             // must not maximise the pane again.
             pane->update_SubwinState_ToolBar(SubwinMinimized);
             close(flash(l, 0));
         },
         SubwinMinimized, SubwinNormal},
        {"another pane maximised and back while it waits",
         [&](Layout *l, FramelessSubWin *, FramelessSubWin *behind) {
             l->addSubWin(Subwin_Type::FlashInsert);
             behind->update_SubwinState_ToolBar(SubwinMaximized);
             // Putting the other pane back to normal does not revive the first pane's wait; it
             // ended when the other was maximised.
             behind->update_SubwinState_ToolBar(SubwinNormal);
             close(flash(l, 0));
         },
         SubwinNormal, SubwinNormal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh layout for each case, so that no wait left by one scenario can reach the next.
        auto b = bareLayout(s->getUserDataID(), QSize(1200, 800));
        b->layout->addSubWin(Subwin_Type::TradeDetail);
        b->layout->addSubWin(Subwin_Type::OrderDetail);
        // A QPointer, because one scenario closes this host and it is deleted before the checks.
        // No scenario closes the pane itself, so a plain pointer is enough there.
        QPointer<FramelessSubWin> behind = b->layout->subWins(Subwin_Type::TradeDetail).first();
        FramelessSubWin *pane = b->layout->subWins(Subwin_Type::OrderDetail).first();
        pane->update_SubwinState_ToolBar(SubwinMaximized);
        ASSERT_TRUE(b->layout->get_is_maximized());
        c.steps(b->layout, pane, behind);
        EXPECT_EQ(pane->getWubwinState(), c.pane);
        EXPECT_EQ(pane->mdiSubWindow()->isMaximized(), c.pane == SubwinMaximized);
        // A null pointer stands for a closed host, so the deleted one is not touched.
        EXPECT_EQ(behind ? behind->getWubwinState() : SubwinClosed, c.behind);
        // The layout's flag has to agree with the pane at the end: in none of the scenarios is the
        // other pane left maximised.
        EXPECT_EQ(b->layout->get_is_maximized(), c.pane == SubwinMaximized);
    }
}

// Sends a press, a move and a release to the title label. The window must follow by exactly the
// distance the mouse went.
TEST_F(LayoutTest, DraggingTheTitleMovesTheWindowInsideTheArea)
{
    ShellStore *s = addAccount(ApiType_Stock);
    auto b = bareLayout(s->getUserDataID(), QSize(1200, 800));
    b->layout->addSubWin(Subwin_Type::OrderDetail);
    FramelessSubWin *h = b->layout->subWins(Subwin_Type::OrderDetail).first();
    QWidget *title = child(h, "label_subwin_title");
    const QPoint press = title->rect().center();
    const QPoint start = at(h);
    QTest::mousePress(title, Qt::LeftButton, {}, press);
    // Built by hand so that it is a proper drag event: a move has no button of its own, but the
    // left one is reported as held. Local and global position describe the same point.
    QMouseEvent move(QEvent::MouseMove, press + QPoint(40, 25), title->mapToGlobal(press + QPoint(40, 25)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(title, &move);
    QTest::mouseRelease(title, Qt::LeftButton, {}, press + QPoint(40, 25));
    // The distance is counted from the press point, so the window does not jump to put its corner
    // under the mouse.
    EXPECT_EQ(at(h), start + QPoint(40, 25));
}

// Passes saved records straight to addSubWin, without a file, to show how each field is used when
// a pane is opened again.
TEST_F(LayoutTest, RecordsRestoreStateAndFlashOrderSecurity)
{
    installDesks({QStringLiteral("EntryDesk"), QStringLiteral("WorkingDesk"), QStringLiteral("FillsDesk")});
    ShellStore *s = addAccount(ApiType_Stock);
    auto b = bareLayout(s->getUserDataID(), QSize(1200, 800));

    WinInfo minimised;
    minimised.Rect = QRect(300, 300, 500, 400);
    minimised.WinState = SubwinMinimized;
    b->layout->addSubWin(Subwin_Type::OrderDetail, &minimised);
    FramelessSubWin *order = b->layout->subWins(Subwin_Type::OrderDetail).first();
    EXPECT_EQ(order->getWubwinState(), SubwinMinimized);
    // The saved rectangle does not place a minimised pane. It goes to slot 0 of the grid, at 800 -
    // 29 = 771 from the top.
    EXPECT_EQ(at(order), QPoint(5, 800 - 29));

    WinInfo flash;
    flash.Name = QStringLiteral("闪电下单|600000_1");
    flash.Rect = QRect(40, 50, 100, 100);
    flash.WinState = SubwinNormal;
    b->layout->addSubWin(Subwin_Type::FlashInsert, &flash);
    FramelessSubWin *f = b->layout->subWins(Subwin_Type::FlashInsert).first();
    // The part of the saved name after the bar becomes the security key again.
    EXPECT_EQ(f->getTitle(), QStringLiteral("闪电下单|600000_1"));
    // The saved position is kept, but the saved 100 by 100 is not: the window has its usual 360 by
    // 480.
    EXPECT_EQ(f->mdiSubWindow()->geometry(), QRect(40, 50, 360, 480));

    WinInfo plain;
    plain.Name = QStringLiteral("闪电下单");
    plain.Rect = QRect(0, 0, 0, 0);
    plain.WinState = SubwinNormal;
    b->layout->addSubWin(Subwin_Type::FlashInsert, &plain);
    // A name without a bar gives an empty key, and the title still ends in the bar.
    EXPECT_EQ(b->layout->subWins(Subwin_Type::FlashInsert).last()->getTitle(), QStringLiteral("闪电下单|"));

    WinInfo maximised;
    maximised.Rect = QRect(10, 10, 600, 400);
    maximised.WinState = SubwinMaximized;
    b->layout->addSubWin(Subwin_Type::TradeDetail, &maximised);
    FramelessSubWin *trade = b->layout->subWins(Subwin_Type::TradeDetail).first();
    EXPECT_EQ(trade->getWubwinState(), SubwinMaximized);
    EXPECT_TRUE(trade->mdiSubWindow()->isMaximized());
}

// ---- the layout file

class LayoutFileTest : public MainWindowTest
{
protected:
    // Asks the store for the path, so that the cases read and write the very file the account's
    // windows use.
    QString layoutFile(ShellStore *s) { return s->getSubWinJsonFilePath(); }
    // Returns void because ASSERT_TRUE can be used only in such functions; a failure leaves this
    // helper but not the calling test. The file is closed on return, so its text is on disk before
    // a window opens it.
    void writeLayout(ShellStore *s, const QString &json)
    {
        QFile f(layoutFile(s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json.toUtf8());
    }
};

// Fixes the text of the file line by line: tabs, order of the fields and line breaks. A change
// that still parses but moves the text fails here.
TEST_F(LayoutFileTest, FileTextKeepsItsLinesAndEscapesNames)
{
    installDesks({QStringLiteral("EntryDesk"), QStringLiteral("WorkingDesk")});
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    w->setGeometry(100, 120, 1000, 600);
    w->getLayout()->addSubWin(Subwin_Type::FlashInsert);
    // The key holds a double quote and a backslash, the two characters that would break the JSON
    // string if written unescaped.
    w->getLayout()->subWins(Subwin_Type::FlashInsert).first()->setSecurityKey(QStringLiteral("60\"00\\00_1"));
    w->getLayout()->addSubWin(Subwin_Type::OrderDetail);
    w->getLayout()->subWins(Subwin_Type::OrderDetail).first()->update_SubwinState_ToolBar(SubwinMinimized);
    w->getLayout()->UpdateSubwinInfo();

    // toJson gives one window's object, starting with a line break and without the enclosing
    // array. The brackets are added here, and the result splits into nine lines, two of them for
    // the two panes.
    const QStringList lines = (QLatin1Char('[') + w->toJson() + QStringLiteral("\n]")).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("["));
    EXPECT_EQ(lines[1], QStringLiteral("\t{"));
    // WinState is 1 for minimised, 2 for normal and 3 for maximised, for main windows and panes
    // alike.
    EXPECT_EQ(lines[2], QStringLiteral("\t\t\"Rect\":{\"x\":100,\"y\":120,\"width\":1000,\"height\":600},"
                                       "\"IsMain\":true,\"WinState\":2,"));
    EXPECT_EQ(lines[3], QStringLiteral("\t\t\"childs\":["));
    // The line is checked by its start and its end, leaving out the value of IsActive, which
    // depends on the window that has the focus.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("\t\t\t{\"Name\":\"闪电下单|60\\\"00\\\\00_1\",\"IsActive\":")));
    // The comma after the closing braces separates this pane from the next; there is none after
    // the last.
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral(",\"WinType\":0,\"WinState\":2,\"Rect\":{\"x\":10,\"y\":10,"
                                                 "\"width\":360,\"height\":480}},")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("\t\t\t{\"Name\":\"委托明细\",\"IsActive\":")));
    // The numbers of a minimised pane's rectangle are left open here;
    // AMinimisedPaneReturnsToItsPlaceAfterARestart covers them.
    EXPECT_TRUE(lines[5].contains(QStringLiteral(",\"WinType\":1,\"WinState\":1,\"Rect\":{")));
    EXPECT_EQ(lines[6], QStringLiteral("\t\t]"));
    EXPECT_EQ(lines[7], QStringLiteral("\t}"));
    EXPECT_EQ(lines[8], QStringLiteral("]"));
}

TEST_F(LayoutFileTest, AClosingWindowWritesItsRecordAndTheNextWindowRestoresIt)
{
    installDesks({QStringLiteral("EntryDesk"), QStringLiteral("WorkingDesk"), QStringLiteral("AlgoDesk")});
    ShellStore *s = addAccount(ApiType_Stock);
    openWindow(s);
    // With false the window is a further one of the account, and its record carries IsMain false.
    // The primary window opened above stays open throughout.
    QPointer<Lanterm> further = openWindow(s, false);
    further->setGeometry(60, 70, 1100, 650);
    further->getLayout()->addSubWin(Subwin_Type::FlashInsert);
    further->getLayout()->subWins(Subwin_Type::FlashInsert).first()->setSecurityKey(QStringLiteral("a\"b_1"));
    further->getLayout()->addSubWin(Subwin_Type::OrderDetail);
    further->close();
    flushDeletes();
    EXPECT_FALSE(further);
    // The closed window has also left the window manager's list.
    EXPECT_EQ(wm->mainWindows.all().size(), 1);

    const QVector<WinInfo *> records = Lanterm::LoadLayoutFromJson(layoutFile(s));
    // One record: the window that closed. The primary is still open and has added none.
    ASSERT_EQ(records.size(), 1);
    EXPECT_FALSE(records[0]->IsMain);
    EXPECT_EQ(records[0]->Rect, QRect(60, 70, 1100, 650));
    ASSERT_EQ(records[0]->childs.size(), 2);
    // The quote in the key has been through escaping and parsing and comes back unchanged.
    EXPECT_EQ(records[0]->childs[0].Name, QStringLiteral("闪电下单|a\"b_1"));
    EXPECT_EQ(records[0]->childs[1].WinType, int(Subwin_Type::OrderDetail));
    // The records are plain pointers and belong to the caller.
    qDeleteAll(records);

    // No stray temporary file beside it.
    EXPECT_EQ(QDir(QFileInfo(layoutFile(s)).path()).entryList(QDir::Files), QStringList{QStringLiteral("WinLayout.json")});
}

// A minimised pane keeps in the layout file the place it returns to: after
// a restart, restored, it is where the user had it, minimised from that
// place or from the maximised state. An older file kept the strip the pane
// showed instead: it loads, and the pane returns whole, at its default place.
TEST_F(LayoutFileTest, AMinimisedPaneReturnsToItsPlaceAfterARestart)
{
    installDesks({QStringLiteral("WorkingDesk")});
    ShellStore *s = addAccount(ApiType_Stock);
    const QRect place(60, 40, 600, 320);
    // Presses the pane's own restore button and gives back where it ends up. It uses EXPECT and an
    // early return, since ASSERT does not work in a function that returns a value; a missing pane
    // yields an empty rectangle.
    const auto restored = [&](Lanterm *w) {
        FramelessSubWin *pane = host(w, Subwin_Type::OrderDetail);
        EXPECT_TRUE(pane && pane->getWubwinState() == SubwinMinimized);
        if (!pane)
            return QRect();
        QTest::mouseClick(child<QPushButton>(pane, "pushButton_subwin_normal"), Qt::LeftButton);
        EXPECT_EQ(pane->getWubwinState(), SubwinNormal);
        return pane->mdiSubWindow()->geometry();
    };
    // Open beside, so that the primary window closes alone, writing its record.
    openWindow(s, false);
    // From the maximised state the geometry at the time of minimising fills the area, so the
    // pane's normal place has to be remembered separately. The second round tests that.
    for (const bool fromMaximised : {false, true}) {
        SCOPED_TRACE(fromMaximised ? "minimised from the maximised state" : "minimised from its place");
        // Otherwise the second round would start with the pane that the first one saved.
        QFile::remove(layoutFile(s));
        QPointer<Lanterm> w = openWindow(s);
        w->getLayout()->addSubWin(Subwin_Type::OrderDetail);
        FramelessSubWin *pane = host(w, Subwin_Type::OrderDetail);
        ASSERT_TRUE(pane);
        pane->mdiSubWindow()->setGeometry(place);
        if (fromMaximised)
            pane->update_SubwinState_ToolBar(SubwinMaximized);
        pane->update_SubwinState_ToolBar(SubwinMinimized);
        w->close();
        flushDeletes();
        ASSERT_FALSE(w);

        QPointer<Lanterm> again = openWindow(s);
        EXPECT_EQ(restored(again), place);
        again->close();
        flushDeletes();
    }

    // A record in the older form: state 1 with the 160 by 26 strip as its rectangle. Used as the
    // place to return to, it would give a pane no taller than its title strip.
    writeLayout(s, QStringLiteral("[{\"Rect\":{\"x\":30,\"y\":40,\"width\":1000,\"height\":500},\"IsMain\":true,"
                                  "\"WinState\":2,\"childs\":[{\"Name\":\"委托明细\",\"IsActive\":false,\"WinType\":1,"
                                  "\"WinState\":1,\"Rect\":{\"x\":5,\"y\":400,\"width\":160,\"height\":26}}]}]"));
    Lanterm *older = openWindow(s);
    const QRect back = restored(older);
    QMdiArea *area = older->findChild<QMdiArea *>(QStringLiteral("mdiArea_mainwindow_subwin"));
    EXPECT_GT(back.height(), older->getLayout()->minimisedSize().height());
    // expandedTo takes the larger value on each side, so a size equal to its own expansion is at
    // least the minimum in both directions.
    EXPECT_EQ(back.size(), back.size().expandedTo(host(older, Subwin_Type::OrderDetail)->mdiSubWindow()->minimumSize()));
    EXPECT_TRUE(area->viewport()->rect().contains(back));
}

// One file with a record for each rule: kinds that are not reopened, two maximised panes, a named
// quick order window, and a second record that is not for the primary window.
TEST_F(LayoutFileTest, RestoreRules)
{
    installDesks(allDesks());
    ShellStore *s = addAccount(ApiType_Stock);
    // Hides the fixture's child() within this test. The arg() calls are chained, so a name
    // containing a percent sign and a digit would itself be filled in; the names used here have
    // none.
    auto child = [](int type, int state, const QString &name = QString()) {
        return QStringLiteral("{\"Name\":\"%1\",\"IsActive\":false,\"WinType\":%2,\"WinState\":%3,"
                              "\"Rect\":{\"x\":20,\"y\":20,\"width\":500,\"height\":300}}")
            .arg(name)
            .arg(type)
            .arg(state);
    };
    // Each pair is WinType and WinState. Kinds 1 and 4 are both maximised, with kind 4 the later,
    // and kind 0 stands after it to show that the maximised pane is opened last all the same.
    const QString children = QStringList{child(3, 2), child(11, 2), child(35, 2), child(1, 3), child(2, 2),
                                         child(4, 3), child(0, 2, QStringLiteral("闪电下单|600000_1"))}
                                 .join(QLatin1Char(','));
    // Both texts are handed to a single arg() call, which replaces them in one pass, so nothing
    // inside the inserted records is taken for a placeholder.
    writeLayout(s, QStringLiteral("[{\"Rect\":{\"x\":30,\"y\":40,\"width\":1000,\"height\":500},\"IsMain\":true,"
                                  "\"WinState\":2,\"childs\":[%1]},"
                                  "{\"Rect\":{\"x\":0,\"y\":0,\"width\":900,\"height\":300},\"IsMain\":false,"
                                  "\"WinState\":2,\"childs\":[%2]}]")
                       .arg(children, child(26, 2)));
    Lanterm *w = openWindow(s);
    // The saved size within the screen, but never below the least the
    // window's bars and maximised pane need.
    EXPECT_EQ(w->geometry(), onScreen(QRect(30, 40, 1000, 500), w));
    // Kind 1 is dropped because a later record is maximised too; kind 26 belongs to the record of
    // a further window, which the primary does not take.
    for (int never : {3, 11, 35, 1, 26})
        EXPECT_FALSE(w->hasOpenSubWin(never)) << never;
    EXPECT_TRUE(w->hasOpenSubWin(Subwin_Type::TradeDetail));
    EXPECT_EQ(host(w, Subwin_Type::FlashInsert)->getTitle(), QStringLiteral("闪电下单|600000_1"));
    // Only the later maximised record opens, and last.
    ASSERT_TRUE(w->hasOpenSubWin(Subwin_Type::Position));
    EXPECT_EQ(host(w, Subwin_Type::Position)->getWubwinState(), SubwinMaximized);
    QMdiArea *area = w->findChild<QMdiArea *>(QStringLiteral("mdiArea_mainwindow_subwin"));
    // Creation order, not stacking order: the maximised pane was created after the quick order
    // window, though its record comes first.
    EXPECT_EQ(area->subWindowList(QMdiArea::CreationOrder).last(), host(w, Subwin_Type::Position)->mdiSubWindow());

    // Once the day's security list is in, strategy windows reopen too.
    s->setIsAllSecInfoQryFinishedOnce(true);
    // A further window takes the record with IsMain false, whose one pane is the grid order
    // window.
    Lanterm *second = openWindow(s, false);
    EXPECT_TRUE(second->hasOpenSubWin(Subwin_Type::GridOrder));
}

TEST_F(LayoutFileTest, OnlyPrimaryRecordsRestoreAndMaximisedOrOffScreenWindowsArePlaced)
{
    ShellStore *s = addAccount(ApiType_Stock);
    writeLayout(s, QStringLiteral("[{\"Rect\":{\"x\":5,\"y\":5,\"width\":950,\"height\":400},\"IsMain\":false,"
                                  "\"WinState\":3,\"childs\":[]}]"));
    // The file holds just a further window's record, so the primary takes neither its place nor
    // its maximised state.
    Lanterm *w = openWindow(s);
    EXPECT_NE(w->geometry(), QRect(5, 5, 950, 400));
    EXPECT_FALSE(w->isMaximized());

    writeLayout(s, QStringLiteral("[{\"Rect\":{\"x\":-5000,\"y\":5,\"width\":950,\"height\":400},\"IsMain\":true,"
                                  "\"WinState\":2,\"childs\":[]}]"));
    Lanterm *off = openWindow(s);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The saved rectangle runs from -5000 to -4051 and lies wholly off the screen, so position and
    // size are both replaced: 900 by 300, centred. On a free area of 1920 by 1080 at the origin
    // that is (510, 390).
    EXPECT_EQ(off->geometry(), QRect(area.x() + (area.width() - 900) / 2, area.y() + (area.height() - 300) / 2, 900, 300));

    writeLayout(s, QStringLiteral("[{\"Rect\":{\"x\":5,\"y\":5,\"width\":950,\"height\":400},\"IsMain\":true,"
                                  "\"WinState\":3,\"childs\":[]}]"));
    Lanterm *max = openWindow(s);
    EXPECT_TRUE(max->isMaximized());
    // isVisibleTo asks whether the button would show if the window did, so the answer does not
    // depend on the window being on the screen.
    EXPECT_TRUE(child(max, "pushButton_tool_normal")->isVisibleTo(max));
    EXPECT_FALSE(child(max, "pushButton_tool_max")->isVisibleTo(max));

    // A broken file restores nothing.
    writeLayout(s, QStringLiteral("[{\"Rect\":"));
    // Half a record is not used in part: text that does not parse gives an empty list.
    EXPECT_TRUE(Lanterm::LoadLayoutFromJson(layoutFile(s)).isEmpty());
}

// The template is looked up by the account's kind, here stock, and applies when the account has no
// layout file of its own.
TEST_F(LayoutFileTest, ANewAccountStartsFromItsKindsTemplate)
{
    writeUtf8(QStringLiteral("data/layout/stock/WinLayout.json"),
              QStringLiteral("[{\"Rect\":{\"x\":11,\"y\":12,\"width\":1001,\"height\":501},\"IsMain\":true,"
                             "\"WinState\":2,\"childs\":[{\"Name\":\"\",\"IsActive\":false,\"WinType\":27,"
                             "\"WinState\":2,\"Rect\":{\"x\":1,\"y\":1,\"width\":300,\"height\":300}}]}]"));
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    // Opening the window has already created the account's own file; it does not wait for the
    // first save.
    EXPECT_TRUE(QFile::exists(layoutFile(s)));
    EXPECT_EQ(w->geometry(), onScreen(QRect(11, 12, 1001, 501), w));
    EXPECT_TRUE(w->hasOpenSubWin(Subwin_Type::OperationLog));
}

} // namespace

// ---- layout files the program cannot trust

namespace {

// Cases in which the path of the layout file holds something other than a well formed file. In
// each of them the window must still open.
class UntrustedLayoutTest : public MainWindowTest
{
protected:
    ShellStore *store = nullptr;
    QString file;

    void SetUp() override
    {
        // The base set-up has to come first, as the account is added to what it prepares.
        MainWindowTest::SetUp();
        store = addAccount(LOZ_SC_Space::ApiType_Stock);
        file = store->getSubWinJsonFilePath();
    }
    // The kind's shipped layout: one order table.
    void shipTemplate()
    {
        // One pane and a rectangle unlike the default, so a test can tell this layout from a
        // window opened without one.
        installDesks({QStringLiteral("WorkingDesk")});
        writeUtf8(QStringLiteral("data/layout/stock/WinLayout.json"),
                  QStringLiteral("[{\"Rect\":{\"x\":11,\"y\":12,\"width\":950,\"height\":501},\"IsMain\":true,"
                                 "\"WinState\":2,\"childs\":[{\"Name\":\"\",\"IsActive\":false,\"WinType\":1,"
                                 "\"WinState\":2,\"Rect\":{\"x\":1,\"y\":1,\"width\":500,\"height\":300}}]}]"));
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        // Gives empty bytes when the file cannot be opened, which fails a comparison with the
        // non-empty contents the cases expect.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What lies beside the layout file, other than itself.
    QStringList keptAside() const
    {
        // QDir::System is needed for the named pipe, which QDir otherwise leaves out of its
        // listing, as it does a link whose target is gone.
        return QDir(QFileInfo(file).path())
            .entryList({QStringLiteral("WinLayout.json.unreadable-*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
    }
    // Closes a further window of the account, which writes the file.
    void saveThroughAFurtherWindow()
    {
        // Saves by closing a second window, so the window under test stays open.
        QPointer<Lanterm> further = openWindow(store, false);
        ASSERT_TRUE(further);
        further->close();
        flushDeletes();
        ASSERT_FALSE(further);
    }
    static void deleteWindows()
    {
        // The pointers are gathered before anything is deleted, since deleting windows changes the
        // list being walked. A QPointer turns null if a window goes along with another, and
        // deleting null does nothing.
        QList<QPointer<Lanterm>> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<Lanterm *>(w))
                windows.append(l);
        for (const QPointer<Lanterm> &w : windows)
            delete w.data();
        flushDeletes();
    }
};

} // namespace

// The link points to a well formed layout outside the data folder, so reading through it would
// show in the window's geometry and writing through it in the target's bytes.
TEST_F(UntrustedLayoutTest, ALinkIsNeitherReadNorWrittenThrough)
{
    QTemporaryDir outside;
    const QString victim = outside.path() + QStringLiteral("/victim.json");
    const QByteArray precious =
        "[{\"Rect\":{\"x\":1,\"y\":2,\"width\":950,\"height\":400},\"IsMain\":true,\"WinState\":2,\"childs\":[]}]";
    {
        // The inner scope closes the file, so its bytes are written before the link is made.
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(precious);
    }
    ASSERT_TRUE(QFile::link(victim, file));
    Lanterm *w = openWindow(store);
    EXPECT_NE(w->geometry(), QRect(1, 2, 950, 400)) << "a link is not followed";
    // The save has to replace the entry at the path, not write into what the entry points to.
    saveThroughAFurtherWindow();

    EXPECT_EQ(bytesOf(victim), precious);
    const QFileInfo now(file);
    EXPECT_FALSE(now.isSymLink());
    EXPECT_TRUE(now.isFile());
    // The link itself is kept aside, still pointing where it did.
    ASSERT_EQ(keptAside().size(), 1);
    // The target is read from the link kept aside, which shows that it was moved as a link and not
    // copied as a file.
    EXPECT_EQ(QFileInfo(QFileInfo(file).path() + QLatin1Char('/') + keptAside().first()).symLinkTarget(), victim);
}

TEST_F(UntrustedLayoutTest, AFileThatDoesNotParseIsKeptAsideAndTheShippedLayoutUsedTellingTheUserOnce)
{
    // Well formed by itself. Each case spoils it in one way, so a failure points to that one kind
    // of damage.
    const QByteArray good =
        "[{\"Rect\":{\"x\":30,\"y\":40,\"width\":950,\"height\":500},\"IsMain\":true,\"WinState\":2,\"childs\":[]}]";
    // The last case is still valid JSON, as trailing spaces are allowed; it is refused for its
    // length alone, being longer than kMaxLayoutFileBytes by the length of the good text.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"trailing comma", QByteArray(good).insert(good.size() - 1, ",")},
        {"GBK bytes", QByteArray(good).replace("\"childs\"", "\"\xb4\xb0\xbf\xda\"")},
        {"NUL padding", good + QByteArray(4096, '\0')},
        {"truncated", good.left(good.size() / 2)},
        {"over the bound", good + QByteArray(int(kMaxLayoutFileBytes), ' ')},
    };
    shipTemplate();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous round left, so the counts of kept files and messages below
        // start from zero.
        for (const QString &old : keptAside())
            QFile::remove(QFileInfo(file).path() + QLatin1Char('/') + old);
        seam.infos.clear();
        QFile::remove(file);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        Lanterm *w = openWindow(store);
        // The shipped layout, as for a new account.
        EXPECT_EQ(w->geometry(), onScreen(QRect(11, 12, 950, 501), w));
        EXPECT_TRUE(w->hasOpenSubWin(Subwin_Type::OrderDetail));
        ASSERT_EQ(keptAside().size(), 1);
        // The file kept aside has exactly the damaged bytes, so the user can still recover
        // something from it.
        EXPECT_EQ(bytesOf(QFileInfo(file).path() + QLatin1Char('/') + keptAside().first()), c.bytes);
        // Told once, after the window is set up.
        EXPECT_TRUE(seam.infos.isEmpty());
        // The message waits for the event loop, so it appears when events are processed and not
        // while the window is being opened.
        QCoreApplication::processEvents();
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_TRUE(seam.infos[0].text.contains(keptAside().first())) << seam.infos[0].text.toStdString();
        openWindow(store, false);
        QCoreApplication::processEvents();
        // A further window of the account does not repeat the message.
        EXPECT_EQ(seam.infos.size(), 1);
        deleteWindows();
    }
}

// Reading either entry would not fail but hang: opening a pipe without a writer blocks, and the
// zero device has no end. A fault here therefore shows as a test that does not finish.
TEST_F(UntrustedLayoutTest, FifoAndEndlessDeviceAreNotReadAndTheStartGoesOn)
{
    shipTemplate();
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    Lanterm *w = openWindow(store);
    EXPECT_EQ(w->geometry(), onScreen(QRect(11, 12, 950, 501), w));
    EXPECT_EQ(keptAside().size(), 1);
    deleteWindows();

    for (const QString &old : keptAside())
        QFile::remove(QFileInfo(file).path() + QLatin1Char('/') + old);
    // Opening the window put a file at this path again, and the link cannot be made while
    // something is there.
    QFile::remove(file);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file));
    w = openWindow(store);
    EXPECT_EQ(w->geometry(), onScreen(QRect(11, 12, 950, 501), w));
}

TEST_F(UntrustedLayoutTest, SavedGeometryIsFittedToTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // keepsDefault marks sizes that cannot be used at all, where the window keeps its default
    // size; the others are fitted to the screen.
    const struct
    {
        const char *what;
        QRect saved;
        bool keepsDefault;
    } cases[] = {
        {"largest int size", QRect(0, 0, INT_MAX, INT_MAX), false},
        {"20000 square", QRect(0, 0, 20000, 20000), false},
        {"reaches past the right", QRect(area.right() - 10, 0, 950, 400), false},
        {"no size", QRect(10, 10, 0, 0), true},
        {"negative size", QRect(10, 10, -500, -400), true},
    };
    // The size a window of the account has without a layout.
    const QSize defaultSize = openWindow(store)->size();
    deleteWindows();
    // Nothing saved by the measuring window may be left for the cases.
    QFile::remove(file);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The account's path is spelled out here and has to match the one the store gives, or the
        // window would not see the record.
        writeUtf8(QStringLiteral("data/layout/stock/100001_N1/WinLayout.json"),
                  QStringLiteral("[{\"Rect\":{\"x\":%1,\"y\":%2,\"width\":%3,\"height\":%4},\"IsMain\":true,"
                                 "\"WinState\":2,\"childs\":[]}]")
                      .arg(qint64(c.saved.x()))
                      .arg(qint64(c.saved.y()))
                      .arg(qint64(c.saved.width()))
                      .arg(qint64(c.saved.height())));
        Lanterm *w = openWindow(store);
        const QRect shown = w->geometry();
        if (c.keepsDefault) {
            EXPECT_EQ(shown.size(), defaultSize);
        } else {
            // On the screen and no larger than it, as far as the window's
            // minimum size lets it.
            EXPECT_TRUE(area.contains(shown.topLeft())) << shown.x() << "," << shown.y();
            // The same rule as in onScreen: cut to the screen, then raise to the minimum. On a
            // screen 1920 wide, 20000 becomes 1920 and 950 stays, if the minimum is no larger.
            EXPECT_EQ(shown.width(), std::max(std::min(c.saved.width(), area.width()), w->minimumWidth()));
            EXPECT_EQ(shown.height(), std::max(std::min(c.saved.height(), area.height()), w->minimumHeight()));
        }
        deleteWindows();
    }
}

TEST_F(UntrustedLayoutTest, UnknownKindsAreSkippedAndManyPanesCapped)
{
    installDesks({QStringLiteral("EntryDesk"), QStringLiteral("WorkingDesk")});
    QStringList children;
    // Two numbers that are no kind, and two real kinds that a layout does not reopen.
    for (int kind : {-1, 99, int(Subwin_Type::BasketAdd), int(Subwin_Type::SettingSystem)})
        children << QStringLiteral("{\"Name\":\"\",\"IsActive\":false,\"WinType\":%1,\"WinState\":2,"
                                   "\"Rect\":{\"x\":1,\"y\":1,\"width\":300,\"height\":300}}")
                        .arg(kind);
    // Placeholder %1 stands twice in the text, and one arg() call fills both, so x and y are equal
    // and run from 0 to 49.
    for (int i = 0; i < 200; ++i)
        children << QStringLiteral("{\"Name\":\"闪电下单|600000_1\",\"IsActive\":false,\"WinType\":0,\"WinState\":2,"
                                   "\"Rect\":{\"x\":%1,\"y\":%1,\"width\":360,\"height\":480}}")
                        .arg(i % 50);
    writeUtf8(QStringLiteral("data/layout/stock/100001_N1/WinLayout.json"),
              QStringLiteral("[{\"Rect\":{\"x\":0,\"y\":0,\"width\":950,\"height\":500},\"IsMain\":true,"
                             "\"WinState\":2,\"childs\":[%1]}]")
                  .arg(children.join(QLatin1Char(','))));
    // Started before the window opens, so that the lines about skipped kinds reach the log file
    // read below.
    wm->initSpdLogGeneral();
    Lanterm *w = openWindow(store);
    QMdiArea *area = w->findChild<QMdiArea *>(QStringLiteral("mdiArea_mainwindow_subwin"));
    // The cap counts panes that can be opened. The four refused records come first in the file and
    // use up none of the 30 places.
    EXPECT_EQ(area->subWindowList().size(), 30);
    EXPECT_EQ(w->getLayout()->subWins(Subwin_Type::FlashInsert).size(), 30);
    for (int kind : {int(Subwin_Type::BasketAdd), int(Subwin_Type::SettingSystem)})
        EXPECT_FALSE(w->hasOpenSubWin(kind)) << kind;
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 1);
    // Of 204 records, 200 can be restored and 30 are, which leaves the 170 in the message. The
    // four refused kinds are not in that number; they go to the log.
    EXPECT_EQ(seam.infos[0].text, QStringLiteral("窗口布局中的窗口过多，只恢复了前30个，其余170个未打开。"));
    const QString log = lantest::decodedLogLines(lantest::generalLogPath(tmp.path())).join(QLatin1Char('\n'));
    // The numbers of the four refused kinds as the log writes them, in the order of the records
    // above; 28 and 6 are the two real kinds.
    for (const char *kind : {"-1", "99", "28", "6"})
        EXPECT_TRUE(log.contains(QStringLiteral("窗口布局中的窗口类型%1无法恢复，已跳过").arg(QLatin1String(kind))))
            << kind;

    // What is saved back holds only what was open.
    saveThroughAFurtherWindow();
    // The file held 204 children before this save. One record is left, and the refused kinds were
    // not carried over into it.
    const QVector<WinInfo *> records = Lanterm::LoadLayoutFromJson(file);
    ASSERT_EQ(records.size(), 1);
    for (const WinInfo &c : records[0]->childs)
        EXPECT_EQ(c.WinType, int(Subwin_Type::FlashInsert));
    qDeleteAll(records);
}
