/*
 * Builds a one-row tip in code, a text label and a small settings button, and hides it again after
 * a set time. setTipTextAutoHide fills the label and starts a single-shot timer whose timeout
 * hides the widget; showing and placing the tip are left to the owner. A click on the button is
 * passed on as a signal, so the owner decides what it opens. A press elsewhere on the tip hides it
 * and is replayed on the widget beneath.
 */
#include "InsertEstAmountPopupWid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

InsertEstAmountPopupWid::InsertEstAmountPopupWid(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("InsertEstAmountPopupWid"));
    resize(325, 43);
    setWindowTitle(QCoreApplication::translate("InsertEstAmountPopupWid", "InsertEstAmountPopupWid"));
    auto *outerLayout = new QVBoxLayout(this);
    outerLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_ieap_outline"));
    outerLayout->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout"));
    outlineLayout->setSpacing(0);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(outline);
    content->setObjectName(QStringLiteral("widget_ieap_content"));
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    outlineLayout->addWidget(content);
    auto *row = new QHBoxLayout(content);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(3, 1, 3, 1);
    auto *tip = new QWidget(content);
    tip->setObjectName(QStringLiteral("widget_ieap_tooltip"));
    tip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *tipLayout = new QHBoxLayout(tip);
    tipLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    tipLayout->setSpacing(6);
    tipLayout->setContentsMargins(0, 0, 0, 0);
    label_ieap_tooltip = new QLabel(tip);
    label_ieap_tooltip->setObjectName(QStringLiteral("label_ieap_tooltip"));
    label_ieap_tooltip->setText(QCoreApplication::translate("InsertEstAmountPopupWid", "提示文本"));
    tipLayout->addWidget(label_ieap_tooltip);
    row->addWidget(tip);
    row->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_ieap_setting = new QPushButton(content);
    pushButton_ieap_setting->setObjectName(QStringLiteral("pushButton_ieap_setting"));
    pushButton_ieap_setting->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pushButton_ieap_setting->setMinimumSize(16, 16);
    pushButton_ieap_setting->setMaximumSize(16, 16);
    pushButton_ieap_setting->setCursor(Qt::PointingHandCursor);
    pushButton_ieap_setting->setIcon(QIcon(QStringLiteral(":/image/setting.png")));
    row->addWidget(pushButton_ieap_setting);
    // connectSlotsByName finds on_pushButton_ieap_setting_clicked through the button's object
    // name, so it has to run after the children are named. Renaming the button or the slot alone
    // breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

InsertEstAmountPopupWid::~InsertEstAmountPopupWid() = default;

void InsertEstAmountPopupWid::setTipTextAutoHide(QString text, int msec)
{
    label_ieap_tooltip->setText(text);
    // The timer is made on first use and kept, so the timeout is connected once. Starting it while
    // it runs restarts the countdown: a second call 2 s into a 3 s wait gives the new text its
    // full 3 s.
    if (!timerAutoHide) {
        timerAutoHide = new QTimer(this);
        timerAutoHide->setSingleShot(true);
        connect(timerAutoHide, &QTimer::timeout, this, &InsertEstAmountPopupWid::slot_timerAutoHide_timeout);
    }
    timerAutoHide->start(msec);
}

QString InsertEstAmountPopupWid::tipText() const
{
    return label_ieap_tooltip->text();
}

void InsertEstAmountPopupWid::on_pushButton_ieap_setting_clicked()
{
    emit signal_pushButton_setting_clicked();
}

void InsertEstAmountPopupWid::slot_timerAutoHide_timeout()
{
    hide();
}

void InsertEstAmountPopupWid::mousePressEvent(QMouseEvent *event)
{
    // The position is read first and the tip hidden before the lookup, because widgetAt would
    // otherwise find the tip itself.
    const QPoint global = event->globalPos();
    hide();
    QWidget *under = QApplication::widgetAt(global);
    // With no widget of this application there, or a disabled one, the click is dropped and the
    // tip just stays hidden.
    if (!under || under->window() == this || !under->isEnabled())
        return;
    // The whole click at once: the release of this press still comes to the tip.
    const QPoint local = under->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(under, &press);
    // buttons() in a release lists what is still held, so the released button is masked out: a
    // left click with the right button down leaves the right one.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, event->button(), event->buttons() & ~event->button(),
                        event->modifiers());
    QApplication::sendEvent(under, &release);
}

} // namespace LOZ_SC_Space
