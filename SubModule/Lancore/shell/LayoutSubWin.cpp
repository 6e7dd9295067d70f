/*
 * Opens, places and closes the panes of one QMdiArea and keeps track of them by kind. A pane is a
 * FramelessSubWin inside a QMdiSubWindow: addSubWin builds the pair and closeSubWin takes it
 * apart, and both must keep the shared lists (windows, slots_, yieldedTo) in step. Hosts report
 * state changes back through setPosition, removePosition and paneStateChanging, so much of the
 * control runs from here into a host and back again. UpdateLayout adapts normal panes and
 * minimised stubs to a new area size, while UpdateSubwinInfo turns the open panes into the records
 * addSubWin can later restore.
 */
#include "shell/LayoutSubWin.h"

#include "common/Util.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/FramelessSubWin.h"
#include "shell/Lanterm.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace LOZ_SC_Space {

LayoutSubWin::LayoutSubWin(int accountId, QMdiArea *mdiArea, QObject *parent)
    : QObject(parent), enabled(mdiArea != nullptr), area(mdiArea), mainWindow(qobject_cast<Lanterm *>(parent)),
      udid(accountId)
{
    // An id without user data leaves userData null and apiType at ApiType_Unknown; value() does
    // not insert an entry for it.
    userData = UserDataManager::instance()->mpUserData.value(udid, nullptr);
    if (userData)
        apiType = userData->getApiType();
    initRowCol();
    if (area)
        area->installEventFilter(this);
}

LayoutSubWin::LayoutSubWin(QObject *parent) : QObject(parent), mainWindow(qobject_cast<Lanterm *>(parent))
{
}

bool LayoutSubWin::eventFilter(QObject *watched, QEvent *event)
{
    // An arrow or page key a desk's field leaves unused comes up to the area,
    // which would scroll every desk by a step under the pointer.
    if (watched == area && FramelessSubWin::isScrollKeyFromInside(area, event)) {
        // Accepting the event and returning true both matter: the area never sees the key, and Qt
        // does not pass it on to the area's parents.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

LayoutSubWin::~LayoutSubWin()
{
    qDebug() << "~LayoutSubWin()";
}

bool LayoutSubWin::hasOpenSubWin(int kind) const
{
    // value() gives an empty list for a kind never opened, so asking does not add an entry to
    // windows.
    return !windows.value(kind).isEmpty();
}

void LayoutSubWin::addSubWin(Subwin_Type kind, WinInfo *record)
{
    if (!enabled)
        return;
    // Every kind but the flash order has at most one pane here. Asking again makes a maximised
    // pane give way to the open one, unless they are the same, and focuses it; the record passed
    // in is then ignored.
    if (kind != Subwin_Type::FlashInsert && hasOpenSubWin(kind)) {
        FramelessSubWin *open = windows.value(kind).first();
        giveWay(open);
        open->setFocus();
        return;
    }
    if (WindowManager::instance()->CheckIsExistsTaskWid(udid, kind))
        return;

    // Before the host is built, which would start maximised in maximised mode.
    giveWay(nullptr);
    // The host joins windows before its state is set further down, because that step may close it
    // again and the check after it looks in this list. If a pane has just given way, the new host
    // is also one of those it waits for.
    auto *host = new FramelessSubWin(udid, kind, this, area);
    windows[kind].append(host);
    if (yielded)
        yieldedTo.append(host);
    auto *sub = new QMdiSubWindow(area);
    sub->setObjectName(QStringLiteral("Mdi_SubWindow"));

    if (kind == Subwin_Type::FlashInsert && record && record->Name.contains(QLatin1Char('|'))
        && record->Name.contains(QLatin1Char('_'))) {
        // "闪电下单|<security key>": the window starts on that security.
        const QString key = record->Name.section(QLatin1Char('|'), 1, 1);
        // The first test looked at the whole name, so the part after the bar is tested again:
        // "x|A_1" gives the key "A_1", while "x_y|z" passes the first test but gives "z", which is
        // ignored.
        if (!key.isEmpty() && key.contains(QLatin1Char('_')))
            host->setSecurityKey(key);
    }
    connect(sub, &QMdiSubWindow::windowStateChanged, host, &FramelessSubWin::slot_windowStateChanged);
    add_invisible_border(sub);
    // Undoes the four-pixel margin just set by add_invisible_border, so that a pane opened in
    // maximised mode reaches the edges of its sub-window.
    if (isMaximized && sub->layout())
        sub->layout()->setContentsMargins(0, 0, 0, 0);
    sub->setWidget(host);
    area->addSubWindow(sub, Qt::FramelessWindowHint);

    if (record && record->Rect.width() > 0 && record->Rect.height() > 0) {
        // The place it returns to from the maximised or minimised state. An
        // older file kept a minimised pane's strip instead, no larger than
        // one: that pane returns to its default place, as it did.
        const bool strip = record->Rect.width() <= minimisedWidth && record->Rect.height() <= minimisedHeight;
        // With stubs of 160 by 26, a minimised record of 160 by 26 counts as a strip and its place
        // is dropped, while one of 500 by 300 is applied. The geometry goes in before the state
        // changes below, as afterwards it would move the maximised or minimised pane instead.
        if (record->WinState == SubwinMaximized || (record->WinState == SubwinMinimized && !strip)) {
            sub->setGeometry(record->Rect);
            host->set_MdiSubWindow_MinMax();
        }
        host->update_SubwinState_ToolBar(Subwin_State(record->WinState));
        // A record in state 0 closes its window again.
        if (!windows.value(kind).contains(host))
            return;
        if (record->WinState != SubwinMinimized) {
            if (kind == Subwin_Type::FlashInsert) {
                // A flash order stays where it was saved, at its default size.
                sub->setGeometry(record->Rect);
                host->set_MdiSubWindow_MinMax();
                host->set_MdiSubWindow_DefaultSize();
            } else if (record->WinState == SubwinNormal) {
                sub->setGeometry(record->Rect);
                host->set_MdiSubWindow_MinMax();
            }
        }
    } else {
        host->update_SubwinState_ToolBar(SubwinNormal);
        host->set_MdiSubWindow_MinMax();
        host->set_MdiSubWindow_DefaultSize();
        // Panes without a usable record step down and right by ten pixels each: the first goes to
        // (10, 10), the third to (30, 30). closeSubWin takes one step back.
        ++cascadeCount;
        sub->move(10 * cascadeCount, 10 * cascadeCount);
    }
    sub->show();
    // Saved on another screen or for other fonts, or cascaded near an edge:
    // the window is put within the area, nothing under the status bar.
    host->fitToArea();
    host->reactivated();
}

void LayoutSubWin::closeSubWin(FramelessSubWin *host)
{
    if (!host)
        return;
    // Runs while the host is still valid, since removePosition reads the state of the hosts in the
    // slots. The host then leaves both lists before it is deleted, so that later loops over them
    // do not meet a dead pointer.
    removePosition();
    windows[host->get_subwin_type()].removeOne(host);
    yieldedTo.removeOne(host);
    // Runs from the host's own button: both go through the event loop.
    if (QMdiSubWindow *sub = host->mdiSubWindow()) {
        sub->close();
        if (area)
            area->removeSubWindow(sub);
        host->deleteLater();
        sub->deleteLater();
    } else {
        host->deleteLater();
    }
    // Panes opened from a record with a size did not raise the count, so closing more panes than
    // were cascaded must not take it below zero.
    if (cascadeCount > 0)
        --cascadeCount;
    // The last pane opened over the yielded one is gone, so that one is maximised again. This must
    // follow the removal from yieldedTo above, or the list would never be found empty.
    if (yielded && yieldedTo.isEmpty())
        yielded->update_SubwinState_ToolBar(SubwinMaximized);
}

void LayoutSubWin::UpdateSubwinInfo()
{
    if (!mainWindow || !area)
        return;
    QVector<WinInfo *> &records = mainWindow->subWinRecords();
    // The main window's list owns its records: they are deleted before the refill, so a pointer to
    // one must not be kept across this call.
    qDeleteAll(records);
    records.clear();
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        auto *host = qobject_cast<FramelessSubWin *>(sub->widget());
        if (!host)
            continue;
        qDebug() << host->getTitle();
        auto *record = new WinInfo;
        record->Name = host->getTitle();
        record->Rect = host->savedGeometry();
        record->IsActive = sub->isActiveWindow();
        // As the user arranged it, also while it gives way.
        record->WinState = host == yielded ? SubwinMaximized : host->getWubwinState();
        record->WinType = host->get_subwin_type();
        records.append(record);
    }
}

void LayoutSubWin::UpdateLayout()
{
    // The order counts: the column count must be brought up to date from the area's width before
    // the stubs are moved to their slots.
    followAreaSize();
    initRowCol();
    cascadeSubWindows(false);
}

namespace {
// Per pane: its share of the area as last placed here, and the geometry it
// was given then; a pane the user moved since gets its share anew.
const char kShareProperty[] = "lanAreaShare";
const char kPlacedProperty[] = "lanPlacedGeometry";
} // namespace

void LayoutSubWin::followAreaSize()
{
    if (!area || !area->isVisible())
        return;
    const QSize now = area->viewport()->size();
    if (now.isEmpty())
        return;
    QList<QMdiSubWindow *> panes;
    QRect together;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        auto *host = qobject_cast<FramelessSubWin *>(sub->widget());
        // Maximised and minimised panes are left out, by the host's state as well as by Qt's,
        // because their present geometry is not the one the user arranged.
        if (!host || host->getWubwinState() != SubwinNormal || sub->isMaximized() || sub->isMinimized())
            continue;
        panes.append(sub);
        together |= sub->geometry();
    }
    if (panes.isEmpty())
        return;
    QSize before = followedAreaSize;
    if (before.isEmpty()) {
        // The first panes of the window (a restored layout): laid out for an
        // area of other fonts and sizes; where they nearly fill the area,
        // or overrun it, they are made to fill it exactly.
        const QPoint far = together.bottomRight() + QPoint(1, 1);
        before = QSize(far.x() >= now.width() * 8 / 10 ? far.x() : now.width(),
                       far.y() >= now.height() * 8 / 10 ? far.y() : now.height());
    }
    followedAreaSize = now;
    if (before == now)
        return;
    for (QMdiSubWindow *sub : qAsConst(panes)) {
        const QRect g = sub->geometry();
        QRectF share = sub->property(kShareProperty).toRectF();
        // The stored share is used again as long as the pane still lies where it was put, so
        // rounding and size limits do not add up over many resizes. A pane at x 500, 500 wide, in
        // an area of 1000 has the share 0.5 to 1.0; at 1200 it goes to x 600 with width 600.
        if (share.isEmpty() || sub->property(kPlacedProperty).toRect() != g)
            share = QRectF(double(g.x()) / before.width(), double(g.y()) / before.height(),
                           double(g.width()) / before.width(), double(g.height()) / before.height());
        // Width is the rounded right edge less the rounded left edge, so neighbours still touch.
        // In an area 1001 wide, two halves become 0 to 501 and 501 to 1001, with no gap or
        // overlap.
        QRect placed(qRound(share.x() * now.width()), qRound(share.y() * now.height()),
                     qRound(share.right() * now.width()) - qRound(share.x() * now.width()),
                     qRound(share.bottom() * now.height()) - qRound(share.y() * now.height()));
        placed.setSize(placed.size().expandedTo(sub->minimumSize()).boundedTo(sub->maximumSize()));
        sub->setGeometry(placed);
        if (auto *host = qobject_cast<FramelessSubWin *>(sub->widget()))
            host->fitToArea();
        sub->setProperty(kShareProperty, share);
        // Stores the geometry the pane really got, after the size limits and fitToArea. Storing
        // the computed one would make an adjusted pane look as if the user had moved it.
        sub->setProperty(kPlacedProperty, sub->geometry());
    }
}

QSet<int> LayoutSubWin::CheckSubwinsTaskRunning()
{
    QSet<int> kinds;
    for (auto it = windows.constBegin(); it != windows.constEnd(); ++it) {
        for (FramelessSubWin *host : it.value()) {
            // One running pane is enough to report the kind, so its other panes are not asked.
            if (host->detectSubWinStgyRunning()) {
                kinds.insert(it.key());
                break;
            }
        }
    }
    return kinds;
}

QMap<int, QStringList> LayoutSubWin::CheckSubwinsUnrestoredTasks()
{
    QMap<int, QStringList> tasks;
    for (auto it = windows.constBegin(); it != windows.constEnd(); ++it) {
        for (FramelessSubWin *host : it.value()) {
            const QStringList lost = host->subWinUnrestoredTasks();
            if (!lost.isEmpty())
                tasks[it.key()] += lost;
        }
    }
    return tasks;
}

QString LayoutSubWin::unrestoredTasksText(const QMap<int, QStringList> &tasks, bool richText)
{
    QString text;
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
        const QString line = Util::ParseSubwinType(it.key()) + QStringLiteral("：") + it.value().join(QStringLiteral("，"));
        text += richText ? QStringLiteral("<br>&nbsp;&nbsp;-") + line.toHtmlEscaped() : QStringLiteral("\n\t-") + line;
    }
    return text;
}

// ---- minimised grid

void LayoutSubWin::initRowCol()
{
    if (!area)
        return;
    // An area 1000 wide gives 990 / 162 = 6 columns. One too narrow for a single stub gives 0 and
    // falls back to 3, because slotPosition divides by this number.
    gridColumns = (area->width() - 10) / (gapH + minimisedWidth);
    if (gridColumns <= 0)
        gridColumns = 3;
}

QPoint LayoutSubWin::slotPosition(int i) const
{
    // Slots fill from the left, and rows stack upwards from the bottom. With 6 columns and a
    // height of 600, slot 7 is column 1 of the second row: x = 162 + 5 = 167, y = 600 - 2 * 29 =
    // 542.
    return QPoint((gapH + minimisedWidth) * (i % gridColumns) + 5,
                  area->height() - (gapV + minimisedHeight) * (i / gridColumns + 1));
}

void LayoutSubWin::setPosition(FramelessSubWin *host)
{
    if (!area || !host)
        return;
    // firstFreeSlot is the lowest empty slot, or the list's size when there is none. With slots A,
    // empty, C, empty the new host takes slot 1 and firstFreeSlot moves on to 3.
    const int i = firstFreeSlot;
    if (i == slots_.size()) {
        slots_.append(host);
        firstFreeSlot = slots_.size();
    } else {
        slots_[i] = host;
        const int nextFree = slots_.indexOf(nullptr);
        firstFreeSlot = nextFree >= 0 ? nextFree : slots_.size();
    }
    if (QMdiSubWindow *sub = host->mdiSubWindow())
        sub->move(slotPosition(i));
}

void LayoutSubWin::removePosition()
{
    for (int i = 0; i < slots_.size(); ++i) {
        FramelessSubWin *host = slots_.at(i);
        // The slot to free is found by state, not by host: it is the first whose host is no longer
        // minimised. A host therefore has to change its state before this is called, and one call
        // frees at most one slot.
        if (host && host->getWubwinState() != SubwinMinimized) {
            slots_[i] = nullptr;
            if (i < firstFreeSlot)
                firstFreeSlot = i;
            return;
        }
    }
}

void LayoutSubWin::cascadeSubWindows(bool)
{
    if (!area)
        return;
    for (int i = 0; i < slots_.size(); ++i) {
        FramelessSubWin *host = slots_.at(i);
        if (!host)
            continue;
        // Stubs keep their slot number and only move to where it now lies. Other slots are emptied
        // but not closed up, so the remaining stubs do not change order.
        if (host->getWubwinState() == SubwinMinimized) {
            if (QMdiSubWindow *sub = host->mdiSubWindow())
                sub->move(slotPosition(i));
        } else {
            slots_[i] = nullptr;
            if (i < firstFreeSlot)
                firstFreeSlot = i;
        }
    }
}

void LayoutSubWin::add_invisible_border(QMdiSubWindow *sub)
{
    if (sub->layout())
        sub->layout()->setContentsMargins(4, 4, 4, 4);
    QPalette p = sub->palette();
    // Alpha 0 makes the sub-window's own background, and with it the margin around the host, fully
    // transparent.
    p.setColor(QPalette::Window, QColor(0, 255, 0, 0));
    sub->setPalette(p);
}

// ---- maximised mode and the tool bar's state buttons

FramelessSubWin *LayoutSubWin::currentHost() const
{
    if (!area)
        return nullptr;
    QMdiSubWindow *sub = area->currentSubWindow();
    return sub ? qobject_cast<FramelessSubWin *>(sub->widget()) : nullptr;
}

FramelessSubWin *LayoutSubWin::maximisedHost() const
{
    for (const QVector<FramelessSubWin *> &hosts : windows) {
        for (FramelessSubWin *host : hosts) {
            if (host->getWubwinState() == SubwinMaximized)
                return host;
        }
    }
    return nullptr;
}

void LayoutSubWin::giveWay(FramelessSubWin *to)
{
    FramelessSubWin *pane = isMaximized ? maximisedHost() : nullptr;
    if (pane && pane != to) {
        // The state is changed before yielded is set: a change reported for a pane already held in
        // yielded makes paneStateChanging forget it.
        pane->update_SubwinState_ToolBar(SubwinNormal);
        yielded = pane;
        yieldedTo.clear();
    }
    if (yielded && to && !yieldedTo.contains(to))
        yieldedTo.append(to);
}

void LayoutSubWin::paneStateChanging(FramelessSubWin *host, Subwin_State to)
{
    // While a pane is yielded, maximising any pane or changing the yielded one ends the wait, so
    // closing the later panes no longer brings it back. Minimising or restoring another pane
    // leaves the wait in place.
    if (yielded && (to == SubwinMaximized || host == yielded.data())) {
        yielded = nullptr;
        yieldedTo.clear();
    }
}

void LayoutSubWin::toolbar_Change_SubwinState(Subwin_State state)
{
    if (!isMaximized)
        return;
    if (FramelessSubWin *host = currentHost())
        host->update_SubwinState_ToolBar(state);
}

void LayoutSubWin::set_is_maximized(bool b)
{
    isMaximized = b;
    emit toggle_toolbar_btn(b);
}

// ---- pass-throughs

#define LAN_HOTKEY(name)                                                                                               \
    void LayoutSubWin::name()                                                                                          \
    {                                                                                                                  \
        if (FramelessSubWin *host = currentHost())                                                                     \
            host->name();                                                                                              \
    }
// Each of these hands the key to the method of the same name on the area's current pane, and does
// nothing without one.
LAN_HOTKEY(HotkeyTrigger_Buy_MarketPrice)
LAN_HOTKEY(HotkeyTrigger_Sell_MarketPrice)
LAN_HOTKEY(HotkeyTrigger_Cancel_All)
LAN_HOTKEY(HotkeyTrigger_Cancel_BuyOrders)
LAN_HOTKEY(HotkeyTrigger_Cancel_SellOrders)
LAN_HOTKEY(HotkeyTrigger_Select_Commodity)
#undef LAN_HOTKEY

void LayoutSubWin::deactivateAll() {}
void LayoutSubWin::reactivateOne() {}
void LayoutSubWin::updateSeperateVar() {}

} // namespace LOZ_SC_Space
