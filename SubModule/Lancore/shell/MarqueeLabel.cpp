#include "shell/MarqueeLabel.h"

#include "shell/WebLink.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace LOZ_SC_Space {

MarqueeLabel::MarqueeLabel(QWidget *parent) : QWidget(parent), timer(new QTimer(this))
{
    // Opaque: the strip paints every pixel it has, so nothing beneath it is
    // painted again, and no background is filled under the copies first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (QLabel *&l : labels) {
        l = new QLabel(this);
        l->setTextFormat(Qt::RichText);
        // Only web links leave for the browser.
        l->setOpenExternalLinks(false);
        connect(l, &QLabel::linkActivated, this, [](const QString &link) { openWebLink(link); });
        l->hide();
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
        timer->start(stepInterval);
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
    strip = QPixmap();
    for (int &p : positions)
        p = kUnset;
    recycleLimit = kUnset;
    update();
}

bool MarqueeLabel::canBeSeen() const
{
    return isVisible() && !window()->isMinimized();
}

void MarqueeLabel::resume()
{
    if (stepInterval > 0 && canBeSeen() && !underMouse() && !timer->isActive())
        timer->start(stepInterval);
}

void MarqueeLabel::slot_timer_timeout()
{
    // Hidden or minimised: nothing to move until it shows again.
    if (!canBeSeen()) {
        timer->stop();
        return;
    }
    if (showingLinks)
        showLinks(false);
    if (positions[0] <= kUnset + step || positions[1] <= kUnset + step || positions[2] <= kUnset + step) {
        update();   // the next paint lays the copies out
        return;
    }
    for (int &p : positions)
        p -= step;
    layOut();
    // Painted at once, the strip alone: its picture copied at the new
    // places costs less than a blit of the pixels on screen and the
    // request it posts for the uncovered edge.
    repaint();
}

void MarqueeLabel::paintEvent(QPaintEvent *event)
{
    if (layOut() && event->rect() != rect()) {
        // Laid out afresh: what was shifted on screen no longer fits.
        update();
        return;
    }
    QPainter painter(this);
    const QColor background = palette().color(backgroundRole());
    const QPixmap &picture = stripPicture();
    const QRect r = event->rect();
    // The labels draw the copies while they show.
    if (showingLinks || picture.isNull()) {
        painter.fillRect(r, background);
        return;
    }
    // Left to right: each copy from its picture, the gaps between them in
    // the background.
    int xs[3] = {positions[0], positions[1], positions[2]};
    std::sort(std::begin(xs), std::end(xs));
    const int w = labels[0]->width();
    const int end = r.right() + 1;
    int at = r.left();
    for (int x : xs) {
        if (at >= end)
            break;
        if (x > at)
            painter.fillRect(QRect(at, 0, qMin(x, end) - at, height()), background);
        if (x < end && x + w > at)
            painter.drawPixmap(x, 0, picture);
        at = qMax(at, x + w);
    }
    if (at < end)
        painter.fillRect(QRect(at, 0, end - at, height()), background);
}

const QPixmap &MarqueeLabel::stripPicture()
{
    QLabel *l = labels[0];
    const qreal ratio = devicePixelRatioF();
    if (!strip.isNull() && strip.size() == l->size() * ratio && strip.devicePixelRatio() == ratio)
        return strip;
    strip = QPixmap();
    if (l->width() <= 0 || l->height() <= 0 || text.isEmpty())
        return strip;
    // Opaque, on the strip's own background, as the window's own pixels
    // are: painting it is a copy, and the text's edges are blended as the
    // labels blend them.
    QImage image(l->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(backgroundRole()));
    l->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    strip = QPixmap::fromImage(std::move(image));
    return strip;
}

bool MarqueeLabel::layOut()
{
    const int slot = qMax(labels[0]->width(), width() / 2);
    if (recycleLimit == kUnset)
        recycleLimit = -slot;
    const int limit = recycleLimit;
    bool moved = true;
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
    } else {
        moved = false;
    }
    if (showingLinks)
        for (int i = 0; i < 3; ++i)
            if (labels[i]->x() != positions[i])
                labels[i]->move(positions[i], 0);
    return moved;
}

void MarqueeLabel::showLinks(bool show)
{
    if (show == showingLinks)
        return;
    showingLinks = show;
    if (show)
        layOut();
    for (int i = 0; i < 3; ++i) {
        if (show)
            labels[i]->move(positions[i], 0);
        labels[i]->setVisible(show);
    }
    // The labels draw what the strip drew, in the same place; gone, the
    // strip draws it again.
    if (!show)
        update();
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

void MarqueeLabel::changeEvent(QEvent *event)
{
    // Another font lays the text out anew; other colours or another style
    // draw it anew.
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange)
        for (QLabel *l : labels)
            l->adjustSize();
    if (type == QEvent::FontChange || type == QEvent::PaletteChange || type == QEvent::StyleChange)
        strip = QPixmap();
    QWidget::changeEvent(event);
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
    showLinks(true);
}

void MarqueeLabel::leaveEvent(QEvent *)
{
    showLinks(false);
    if (stepInterval > 0)
        timer->start(stepInterval);
}

} // namespace LOZ_SC_Space
