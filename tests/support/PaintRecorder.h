#pragma once
// What a widget painted since the last reset, as an event filter on it: the
// union of its paint events' regions and how many came.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

namespace lantest {

struct PaintRecorder : QObject {
    QRegion painted;
    int paints = 0;
    void reset()
    {
        painted = QRegion();
        paints = 0;
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(e)->region();
            ++paints;
        }
        return false;
    }
};

} // namespace lantest
