/*
 * Works on the shared title-bar form: two helpers walk fixed lists of its widgets, one turning
 * mouse tracking on, the other switching a style property through the third helper.
 */
#include "shell/FramelessForm.h"

#include "ui_FramelessSubWin.h"

#include <QStyle>

namespace LOZ_SC_Space {
namespace FramelessForm {

void setStyleFlag(QWidget *w, const char *name, bool value)
{
    // Property selectors in a style sheet are evaluated when a widget is polished, so without the
    // unpolish and polish pair the new value would be stored but not shown.
    w->setProperty(name, value);
    w->style()->unpolish(w);
    w->style()->polish(w);
}

void trackMouse(QWidget *host, Ui_FramelessSubWin *ui)
{
    const QList<QWidget *> parts{host,
                                 ui->widget_frameless,
                                 ui->widget_subwin_title,
                                 ui->label_subwin_title,
                                 ui->label_subwin_subtitle,
                                 ui->pushButton_subwin_min,
                                 ui->pushButton_subwin_normal,
                                 ui->pushButton_subwin_max,
                                 ui->pushButton_subwin_close,
                                 ui->widget_subwin_content};
    // Child widgets do not inherit mouse tracking, so a part left out would report moves only
    // while a button is down.
    for (QWidget *w : parts)
        w->setMouseTracking(true);
}

void setActivated(Ui_FramelessSubWin *ui, bool activated)
{
    const QList<QWidget *> parts{ui->widget_subwin_title, ui->widget_subwin_content, ui->label_subwin_title,
                                 ui->label_subwin_subtitle};
    for (QWidget *w : parts)
        setStyleFlag(w, "is_activated", activated);
}

} // namespace FramelessForm
} // namespace LOZ_SC_Space
