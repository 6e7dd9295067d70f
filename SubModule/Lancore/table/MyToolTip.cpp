/*
 * Shows a given widget in a small frameless dialog beside a screen point until that dialog loses
 * activation. popupAt() builds and shows it, places it by placementOffset() and fixes its size;
 * from then on the dialog's filter on its own events decides when it ends. Closing also destroys
 * it, so a pointer kept by the caller is valid only while the pop-up is open.
 */
#include "table/MyToolTip.h"

#include "shell/WindowManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

void MyToolTip::Form::setupUi(QDialog *dlg)
{
    dlg->setObjectName(QStringLiteral("MyToolTip"));
    dlg->resize(118, 142);
    dlg->setWindowTitle(QCoreApplication::translate("MyToolTip", "MyToolTip"));
    verticalLayout_2 = new QVBoxLayout(dlg);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_mytooltip_outline = new QWidget(dlg);
    widget_mytooltip_outline->setObjectName(QStringLiteral("widget_mytooltip_outline"));
    verticalLayout_mytooltip_outline = new QVBoxLayout(widget_mytooltip_outline);
    verticalLayout_mytooltip_outline->setObjectName(QStringLiteral("verticalLayout_mytooltip_outline"));
    verticalLayout_mytooltip_outline->setSpacing(0);
    verticalLayout_mytooltip_outline->setContentsMargins(0, 0, 0, 0);
    label_tooltip_blank1 = new QLabel(widget_mytooltip_outline);
    label_tooltip_blank1->setObjectName(QStringLiteral("label_tooltip_blank1"));
    verticalLayout_mytooltip_outline->addWidget(label_tooltip_blank1);
    verticalLayout_2->addWidget(widget_mytooltip_outline);
}

MyToolTip::MyToolTip(QWidget *parent, QWidget *content)
    : QDialog(parent, Qt::WindowFlags())
{
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(WindowManager::instance()->windowTitleFor());
    setAttribute(Qt::WA_DeleteOnClose);
    if (content)
        this->content = content;
    // The placeholder label gives way to the content, which addWidget() reparents into the
    // outline; a null content leaves the outline with nothing visible.
    ui.label_tooltip_blank1->hide();
    if (content)
        ui.verticalLayout_mytooltip_outline->addWidget(content, 0);
    installEventFilter(this);
}

MyToolTip::~MyToolTip()
{
    if (content)
        content->deleteLater();
}

bool MyToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        // With WA_DeleteOnClose, close() only schedules the deletion, so the object and the event
        // can still be used below.
        close();
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QPoint MyToolTip::placementOffset(QPoint pos, QSize size, const QRect &avail)
{
    int dx = 10;
    // Each axis flips on its own: at x 1900, width 200 and a right edge of 1920, 2110 is too far,
    // so dx becomes -210 and the pop-up spans 1690 to 1890.
    if (pos.x() + 10 + size.width() > avail.x() + avail.width())
        dx = -(10 + size.width());
    int dy = 10;
    if (pos.y() + 10 + size.height() > avail.y() + avail.height())
        dy = -(10 + size.height());
    return QPoint(dx, dy);
}

MyToolTip *MyToolTip::popupAt(QPoint pos, QWidget *parent, QWidget *content, QSize size)
{
    auto *tip = new MyToolTip(parent, content);
    tip->show();
    QScreen *screen = tip->screen();
    const QRect avail = screen ? screen->availableGeometry() : QRect();
    if (screen)
        qDebug() << "screen name() = " << screen->name() << ", geometry() = " << screen->geometry();
    qDebug() << "pos before = " << pos;
    // The requested size is passed, since the dialog takes it only at setFixedSize() below.
    const QPoint after = pos + placementOffset(pos, size, avail);
    qDebug() << "pos after = " << after;
    tip->move(after);
    tip->setFixedSize(size);
    return tip;
}

} // namespace LOZ_SC_Space
