#include "shell/MarqueeLabel.h"

#include "shell/WebLink.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace LOZ_SC_Space {

namespace {

// The shortest time between two moves of the text.
constexpr int kShortestTickMs = 200;

// One copy of the announcements, kept as a picture once drawn: every step
// repaints a sliver of it, and laying the rich text out again for each
// sliver was most of what an idle terminal spent.
class PictureLinkLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (drawingPicture || !pictureFits()) {
            QLabel::paintEvent(event);
            if (!drawingPicture && !redrawQueued && width() > 0 && height() > 0) {
                redrawQueued = true;
                QTimer::singleShot(0, this, [this] { drawPicture(); });
            }
            return;
        }
        QPainter painter(this);
        const QRect r = event->rect();
        const qreal dpr = picture.devicePixelRatio();
        painter.drawPixmap(r, picture, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    }

    void changeEvent(QEvent *event) override
    {
        // Font, palette or style: the picture no longer matches.
        picture = QPixmap();
        QLabel::changeEvent(event);
    }

private:
    bool pictureFits() const
    {
        return !picture.isNull() && pictureSize == size() && pictureText.isSharedWith(text());
    }

    void drawPicture()
    {
        redrawQueued = false;
        if (width() <= 0 || height() <= 0)
            return;
        drawingPicture = true;
        picture = grab();
        drawingPicture = false;
        pictureSize = size();
        pictureText = text();
    }

    QPixmap picture;
    QSize pictureSize;
    QString pictureText;
    bool drawingPicture = false;
    bool redrawQueued = false;
};

} // namespace

MarqueeLabel::MarqueeLabel(QWidget *parent) : QWidget(parent), timer(new QTimer(this))
{
    // Opaque: a step repaints this strip, not the window beneath it.
    setAutoFillBackground(true);
    for (QLabel *&l : labels) {
        l = new PictureLinkLabel(this);
        l->setTextFormat(Qt::RichText);
        // Only web links leave for the browser.
        l->setOpenExternalLinks(false);
        connect(l, &QLabel::linkActivated, this, [](const QString &link) { openWebLink(link); });
    }
    connect(timer, &QTimer::timeout, this, &MarqueeLabel::slot_timer_timeout);
}

bool MarqueeLabel::isScrolling() const
{
    return timer->isActive();
}

void MarqueeLabel::setAnnouncementList(const QList<QPair<QString, QString>> &list, int intervalMs)
{
    if (!list.isEmpty()) {
        stepInterval = qMax(intervalMs, 10);
        stepsPerTick = (kShortestTickMs + stepInterval - 1) / stepInterval;
        timer->start(tickInterval());
    } else {
        stepInterval = 0;
        timer->stop();
    }
    text.clear();
    for (const auto &entry : list)
        text += QStringLiteral("<a href='%1'>%2</a>&nbsp;&nbsp;&nbsp;").arg(entry.second, entry.first);
    for (QLabel *l : labels) {
        l->setText(text);
        l->adjustSize();
    }
    for (int &p : positions)
        p = kUnset;
    recycleLimit = kUnset;
}

bool MarqueeLabel::canBeSeen() const
{
    return isVisible() && !window()->isMinimized();
}

void MarqueeLabel::resume()
{
    if (stepInterval > 0 && canBeSeen() && !underMouse() && !timer->isActive())
        timer->start(tickInterval());
}

void MarqueeLabel::slot_timer_timeout()
{
    // Hidden or minimised: nothing to move until it shows again.
    if (!canBeSeen()) {
        timer->stop();
        return;
    }
    const int dx = stepPixels();
    if (positions[0] > kUnset + dx && positions[1] > kUnset + dx && positions[2] > kUnset + dx) {
        for (int &p : positions)
            p -= dx;
        // The strip is opaque: scrolling shifts the pixels already drawn and
        // the labels with them, and only the uncovered edge is painted.
        scroll(-dx, 0);
    }
    layOut();
}

void MarqueeLabel::paintEvent(QPaintEvent *)
{
    layOut();
}

void MarqueeLabel::layOut()
{
    const int slot = qMax(labels[0]->width(), width() / 2);
    if (recycleLimit == kUnset)
        recycleLimit = -slot;
    const int limit = recycleLimit;
    if (positions[0] == kUnset || positions[0] < limit - 40 || positions[1] < limit - 40 || positions[2] < limit - 40) {
        positions[0] = 0;
        positions[1] = slot;
        positions[2] = 2 * slot;
    } else if (positions[0] < limit) {
        positions[0] = positions[2] + slot;
    } else if (positions[1] < limit) {
        positions[1] = positions[0] + slot;
    } else if (positions[2] < limit) {
        positions[2] = positions[1] + slot;
    }
    // Only a label that is not where it belongs (laid out afresh or
    // recycled) is moved.
    for (int i = 0; i < 3; ++i)
        if (labels[i]->x() != positions[i])
            labels[i]->move(positions[i], 0);
}

void MarqueeLabel::showEvent(QShowEvent *event)
{
    for (QLabel *l : labels)
        l->setFixedHeight(height());
    QWidget::showEvent(event);
    // Restoring a minimised window may bring no show event here.
    if (window() != watchedWindow && window() != this) {
        if (watchedWindow)
            watchedWindow->removeEventFilter(this);
        watchedWindow = window();
        watchedWindow->installEventFilter(this);
    }
    resume();
}

void MarqueeLabel::hideEvent(QHideEvent *event)
{
    timer->stop();
    QWidget::hideEvent(event);
}

bool MarqueeLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow && event->type() == QEvent::WindowStateChange) {
        if (window()->isMinimized())
            timer->stop();
        else
            resume();
    }
    return QWidget::eventFilter(watched, event);
}

void MarqueeLabel::enterEvent(QEvent *)
{
    timer->stop();
}

void MarqueeLabel::leaveEvent(QEvent *)
{
    if (stepInterval > 0)
        timer->start(tickInterval());
}

} // namespace LOZ_SC_Space
