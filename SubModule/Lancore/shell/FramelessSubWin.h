#pragma once
// The host of one desk panel inside a frameless sub-window of a main
// window's multi-document area: its own title bar with the state buttons,
// the kind's size limits, dragging inside the area, minimising into the
// layout's grid, and the activation and maximisation properties the style
// sheet reads.
#include "common/LancoreExport.h"
#include "shell/SubwinType.h"
#include "shell/WinInfo.h"

#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QScrollArea;
class Ui_FramelessSubWin;

namespace LOZ_SC_Space {

class ISubModuleWid;
class LayoutSubWin;
class Lanterm;
class UserData;

// Size limits of a sub-window kind; an absent kind reads as invalid sizes.
struct SubwinSizeInfo
{
    QSize defaultSize;
    QSize minimumSize;
    QSize maximumSize;
    int extraWidth = 0;
    int extraHeight = 0;
    bool mayMaximise = true;
};

class LANCORE_EXPORT FramelessSubWin : public QWidget
{
    Q_OBJECT
public:
    FramelessSubWin(int accountId, Subwin_Type kind, LayoutSubWin *layout, QMdiArea *area);
    ~FramelessSubWin() override;

    // The window's name in the layout file: the title up to its first "(",
    // for a flash order followed by "|" and the panel's security key.
    QString getTitle() const;
    Subwin_Type get_subwin_type() const { return kind; }
    Subwin_State getWubwinState() const { return state; }
    // The surrounding sub-window's geometry in the area.
    QRect geometry() const;
    // The geometry the layout file keeps: a maximised or minimised window's
    // is the one it returns to, so it comes back there after a restart.
    QRect savedGeometry() const;
    Lanterm *getMainWindow() const;
    QMdiSubWindow *mdiSubWindow() const;
    // The desk panel; null when the kind has none or its desk failed to load.
    ISubModuleWid *getSubWid() const { return panel; }

    void setSecurityKey(QString key);
    void setAdditionalParam(int param, double value);
    bool detectSubWinStgyRunning();
    QStringList subWinUnrestoredTasks();
    void reactivated();

    void subwin_activated();
    void subwin_deactivated();
    void update_Title(QString title);
    void update_Subtitle(QString subtitle);
    // 0 close, 1 minimise, 2 normal, 3 maximise.
    void update_SubwinState_ToolBar(Subwin_State state);
    void set_MdiSubWindow_MinMax();
    void set_MdiSubWindow_DefaultSize();
    // Limits and place follow the area's size: a window in the normal state
    // lies within the area, its panel scrolling where the area is smaller.
    void fitToArea();

    void updateSeperateVar();
    void HotkeyTrigger_Buy_MarketPrice();
    void HotkeyTrigger_Sell_MarketPrice();
    void HotkeyTrigger_Cancel_All();
    void HotkeyTrigger_Cancel_BuyOrders();
    void HotkeyTrigger_Cancel_SellOrders();
    void HotkeyTrigger_Select_Commodity();

    // The size record of a kind, as every host fills it.
    static SubwinSizeInfo sizeInfo(int kind, QSize primaryScreen);
    // A key a scroll area scrolls on (an arrow, page up or down) that a widget
    // inside it left unused. Scrolling on it would move the desks, or a desk's
    // content, under the pointer: the next click would land on another field.
    static bool isScrollKeyFromInside(const QWidget *scrollArea, const QEvent *event);

public slots:
    void slot_windowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    void on_pushButton_subwin_min_clicked();
    void on_pushButton_subwin_max_clicked();
    void on_pushButton_subwin_normal_clicked();
    void on_pushButton_subwin_close_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initDefaultSize();
    void initAllContent();
    void set_mousetracking();
    void setSubWinMargin(int margin);
    QSize extraSize() const;
    QSize minimumWithPanel(QMdiSubWindow *sub) const;
    // The area's room without scroll bars; invalid while it is not shown.
    QSize areaRoom() const;
    void keepInArea();
    // Raises the minimum to what the panel now needs.
    void fitMinimumToPanel();

    Subwin_State state = SubwinClosed;
    Ui_FramelessSubWin *ui;
    int udid;
    UserData *userData = nullptr;
    int apiType = 0;
    QRect geometryBeforeMinimise;
    QRect geometryBeforeMaximise;
    LayoutSubWin *layout = nullptr;
    ISubModuleWid *panel = nullptr;
    QScrollArea *panelScroll = nullptr; // holds the panel
    Subwin_Type kind;
    bool dragging = false;
    bool limitsPending = false; // the panel's new size limits are to be applied
    QPoint dragOffset;
    QPoint areaTopLeft;
    QPoint areaBottomRight;
    QMap<int, SubwinSizeInfo> sizes;
};

} // namespace LOZ_SC_Space
