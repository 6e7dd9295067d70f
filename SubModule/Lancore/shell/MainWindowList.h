#pragma once
#include "shell/SubwinType.h"

#include <QVector>

namespace LOZ_SC_Space {

// The open main windows in registry order. W is the main-window class; the
// operations that look into a window need from it: getIsMain(), getUDID(),
// isActiveWindow() and hasOpenSubWin(int kind).
template <class W>
class MainWindowList
{
public:
    // Primary windows go to the front, the others to the back.
    void add(W *win)
    {
        if (!win)
            return;
        if (win->getIsMain())
            windows.prepend(win);
        else
            windows.append(win);
    }
    void remove(W *win) { windows.removeAll(win); }

    W *first() const { return windows.isEmpty() ? nullptr : windows.first(); }

    // The first active window, else the first one.
    W *current() const
    {
        for (W *w : windows) {
            if (w->isActiveWindow())
                return w;
        }
        return first();
    }

    QVector<W *> byAccount(int udid) const
    {
        QVector<W *> out;
        for (W *w : windows) {
            if (w->getUDID() == udid)
                out.append(w);
        }
        return out;
    }

    // Whether a strategy task window of that kind is open for the account in
    // any of its main windows; other kinds never count.
    bool hasTaskWindow(int udid, int kind) const
    {
        if (!SubwinKinds::isStrategyKind(kind))
            return false;
        for (W *w : windows) {
            if (w->getUDID() == udid && w->hasOpenSubWin(kind))
                return true;
        }
        return false;
    }

    const QVector<W *> &all() const { return windows; }

private:
    QVector<W *> windows;
};

} // namespace LOZ_SC_Space
