#pragma once
#include <QRect>
#include <QString>
#include <QVector>

namespace LOZ_SC_Space {

// State of a sub-window; stored in layout files as its number.
enum Subwin_State : int {
    SubwinClosed = 0,
    SubwinMinimized = 1,
    SubwinNormal = 2,
    SubwinMaximized = 3,
};

// The layout record of one window: a main window with its sub-windows as
// children, or one sub-window.
struct WinInfo
{
    QString Name;       // a sub-window's title; a flash order's carries its security
    QRect Rect;
    bool IsMain = false;    // main-window record: the account's primary window
    bool IsActive = false;  // sub-window record: written, never read back
    int WinState = -1;      // Subwin_State
    int WinType = -1;       // Subwin_Type
    QVector<WinInfo> childs; // filled by the reader only
};

} // namespace LOZ_SC_Space
