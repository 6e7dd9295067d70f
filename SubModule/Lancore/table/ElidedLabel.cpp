/*
 * Paints a label's text by hand, cut to the present width; shownText() decides both what is drawn
 * and whether hovering needs a tool tip.
 */
#include "table/ElidedLabel.h"

#include <QTextDocument>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <cmath>

namespace LOZ_SC_Space {

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent) {}

QSize ElidedLabel::minimumSizeHint() const
{
    // Without a reserved text the width is 0, so a layout may shrink the label below its text. An
    // advance of 57.2 with margin 2 and no contents margins gives 58 + 4 = 62.
    const QMargins m = contentsMargins();
    // Rounded up: the text drawn in it must fit whole.
    const int room = reserved.isEmpty() ? 0
                                        : int(std::ceil(QFontMetricsF(font()).horizontalAdvance(reserved))) +
                                              2 * margin() + m.left() + m.right();
    return QSize(room, QLabel::minimumSizeHint().height());
}

void ElidedLabel::setReservedText(const QString &text)
{
    reserved = text;
    // Layouts cache size hints, so the new minimum has to be announced.
    updateGeometry();
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

bool ElidedLabel::event(QEvent *event)
{
    // A tool tip set on the label itself takes precedence and is left to QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (shownText() != text())
            // Its text is painted as written: the tip shows it so too.
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text(), Qt::WhiteSpaceNormal), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // No mnemonic flag is passed, so an "&" is drawn as written.
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

} // namespace LOZ_SC_Space
