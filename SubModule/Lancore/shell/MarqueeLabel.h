#pragma once
// The announcements scrolling right to left as a row of links in a main
// window's status bar: three copies of the text, one slot apart, recycled
// to the right end once a copy is a full slot out of view. The strip paints
// its own background, so a step shifts what is drawn and paints only the
// uncovered edge; the timer stops while the strip is hidden or its window
// minimised. The text keeps the speed of 2 pixels per step interval, but
// moves in steps at most five times a second: each move costs the terminal
// a wake-up and a pass of its repaint machinery, far more than the pixels
// it paints, and at ten a second the strip alone cost more than all else
// the terminal does at rest.
#include "common/LancoreExport.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <climits>

class QLabel;
class QTimer;

namespace LOZ_SC_Space {

class LANCORE_EXPORT MarqueeLabel : public QWidget
{
    Q_OBJECT
public:
    explicit MarqueeLabel(QWidget *parent = nullptr);

    // (title, link) pairs; a non-empty list scrolls every interval ms (at
    // least 10), an empty one stops.
    void setAnnouncementList(const QList<QPair<QString, QString>> &list, int intervalMs);

    QString linkText() const { return text; }
    int interval() const { return stepInterval; }
    // How often the text moves and by how many pixels.
    int tickInterval() const { return stepInterval * stepsPerTick; }
    int stepPixels() const { return step * stepsPerTick; }
    bool isScrolling() const;
    int labelX(int i) const { return positions[i]; }
    QLabel *label(int i) const { return labels[i]; }

public slots:
    void slot_timer_timeout();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kUnset = INT_MIN;

    // Places the labels (restart, recycle at most one, move).
    void layOut();
    // Starts the timer when there is something to scroll and someone to see it.
    void resume();
    bool canBeSeen() const;

    QTimer *timer;
    QLabel *labels[3];
    int step = 2;
    int positions[3] = {kUnset, kUnset, kUnset};
    int recycleLimit = kUnset;
    int stepInterval = 0;
    int stepsPerTick = 1;    // steps of the interval taken in one move
    QString text;
    QWidget *watchedWindow = nullptr;
};

} // namespace LOZ_SC_Space
