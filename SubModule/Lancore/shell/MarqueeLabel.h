#pragma once
// The announcements scrolling right to left as a row of links in a main
// window's status bar: three copies of the text, one slot apart, recycled
// to the right end once a copy is a full slot out of view, 2 pixels a step.
// A step must cost little, twenty times a second: the text is drawn once
// into a picture, a step repaints the strip alone at once from it (the
// copies at their new places, the gaps in the background) and no widget
// moves. The three link labels show only while the strip stands still
// under the mouse, where their links can be clicked. The timer stops while
// the strip is hidden or its window minimised.
#include "common/LancoreExport.h"

#include <QList>
#include <QPair>
#include <QPixmap>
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
    int stepPixels() const { return step; }
    bool isScrolling() const;
    // Whether the link labels are shown (the strip stands under the mouse).
    bool linksShown() const { return showingLinks; }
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
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kUnset = INT_MIN;

    // Places the copies (restart, recycle at most one); whether one moved
    // other than by the step.
    bool layOut();
    // The picture of one copy on the strip's background, drawn when the
    // text, the size, the font or the colours changed.
    const QPixmap &stripPicture();
    // The labels in place over their copies while nothing moves.
    void showLinks(bool show);
    // Starts the timer when there is something to scroll and someone to see it.
    void resume();
    bool canBeSeen() const;

    QTimer *timer;
    QLabel *labels[3];
    int step = 2;
    int positions[3] = {kUnset, kUnset, kUnset};
    int recycleLimit = kUnset;
    int stepInterval = 0;
    QString text;
    QPixmap strip;
    bool showingLinks = false;
    QWidget *watchedWindow = nullptr;
};

} // namespace LOZ_SC_Space
