/*
 * Shows Qt's own tool tip under a field, then looks up its window among the top-level widgets to
 * let the mouse through it.
 */
#include "table/FieldTip.h"

#include <QApplication>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace LOZ_SC_Space {

void showFieldTip(QWidget *field, const QString &text)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                       Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text, field);
    if (QWidget *tip = shownFieldTip())
        if (QWindow *window = tip->windowHandle())
            window->setFlag(Qt::WindowTransparentForInput);
}

QWidget *shownFieldTip()
{
    // QTipLabel is a private class of Qt, so it is matched by name here.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

} // namespace LOZ_SC_Space
