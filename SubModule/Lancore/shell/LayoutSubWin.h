#pragma once
// The sub-windows of one main window's multi-document area: opening (or
// focusing) a window of a kind, default and saved geometry, the grid of
// minimised title stubs along the bottom, the area's maximised mode, the
// records for the layout file and the kinds with running strategy tasks.
#include "common/LanTypes.h"
#include "common/LancoreExport.h"
#include "shell/SubwinType.h"
#include "shell/WinInfo.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QVector>

class QMdiArea;
class QMdiSubWindow;

namespace LOZ_SC_Space {

class FramelessSubWin;
class Lanterm;
class UserData;

class LANCORE_EXPORT LayoutSubWin : public QObject
{
    Q_OBJECT
public:
    LayoutSubWin(int accountId, QMdiArea *area, QObject *parent);
    // A layout without an area: every operation that needs one does nothing.
    explicit LayoutSubWin(QObject *parent);
    ~LayoutSubWin() override;

    // Opens a window of the kind, or focuses the open one (any number of
    // flash-order windows). A record gives the saved geometry and state.
    void addSubWin(Subwin_Type kind, WinInfo *record = nullptr);
    void closeSubWin(FramelessSubWin *host);
    // Refills the main window's sub-window records from the open windows.
    void UpdateSubwinInfo();
    void UpdateLayout();
    // The kinds whose panels report running strategy tasks.
    QSet<int> CheckSubwinsTaskRunning();
    // By kind, the waiting or paused tasks that will not come back.
    QMap<int, QStringList> CheckSubwinsUnrestoredTasks();
    // One line per kind, "-<kind name>：<task>，<task>", each on a line of
    // its own (rich text: "<br>" and the texts escaped).
    static QString unrestoredTasksText(const QMap<int, QStringList> &tasks, bool richText);

    // Minimised grid.
    void setPosition(FramelessSubWin *host);
    void removePosition();
    QSize minimisedSize() const { return QSize(minimisedWidth, minimisedHeight); }
    int columns() const { return gridColumns; }

    void toolbar_Change_SubwinState(Subwin_State state);
    bool get_is_maximized() const { return isMaximized; }
    void set_is_maximized(bool b);
    // A host's state is about to change (by its buttons, the tool bar's or a
    // record). A maximised pane that gave way to the panes opened over it no
    // longer waits to come back once the user changes it, or maximises another.
    void paneStateChanging(FramelessSubWin *host, Subwin_State to);
    Lanterm *getMainWindow() const { return mainWindow; }
    QMdiArea *getArea() const { return area; }
    int getUDID() const { return udid; }

    bool hasOpenSubWin(int kind) const;
    // The open windows of a kind, in opening order.
    QVector<FramelessSubWin *> subWins(int kind) const { return windows.value(kind); }

    void HotkeyTrigger_Buy_MarketPrice();
    void HotkeyTrigger_Sell_MarketPrice();
    void HotkeyTrigger_Cancel_All();
    void HotkeyTrigger_Cancel_BuyOrders();
    void HotkeyTrigger_Cancel_SellOrders();
    void HotkeyTrigger_Select_Commodity();
    void deactivateAll();
    void reactivateOne();
    void updateSeperateVar();

signals:
    void toggle_toolbar_btn(bool is_need_show);

protected:
    // Keeps the windows where they are on keys their fields leave unused.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initRowCol();
    // The panes in their normal state keep their share of the area when it
    // grows or shrinks with the main window.
    void followAreaSize();
    void cascadeSubWindows(bool);
    void add_invisible_border(QMdiSubWindow *sub);
    QPoint slotPosition(int index) const;
    FramelessSubWin *currentHost() const;
    FramelessSubWin *maximisedHost() const;
    // The maximised pane gives way to a pane asked for over it; it is
    // maximised again once every pane asked for since is closed.
    void giveWay(FramelessSubWin *to);

    bool enabled = false;
    QMap<int, QVector<FramelessSubWin *>> windows;
    int minimisedWidth = 160;
    int minimisedHeight = 26;
    QMdiArea *area = nullptr;
    bool isMaximized = false;
    Lanterm *mainWindow = nullptr;
    int udid = -1;
    UserData *userData = nullptr;
    int apiType = ApiType_Unknown;
    int gridColumns = 3;
    int cascadeCount = 0;
    int firstFreeSlot = 0;
    int gapH = 2;
    int gapV = 3;
    QVector<FramelessSubWin *> slots_;
    // The pane that gave way, kept in the layout file as maximised, and the
    // panes it waits for.
    QPointer<FramelessSubWin> yielded;
    QVector<FramelessSubWin *> yieldedTo;
    // The area size the panes' shares refer to; empty until the window has
    // panes in a visible area.
    QSize followedAreaSize;
};

} // namespace LOZ_SC_Space
