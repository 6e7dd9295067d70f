/*
 * Builds a small form with one name field and passes an accepted name on as a posted event. OK
 * trims the name, refuses an empty one or one the basket file cannot hold, and posts a
 * MyEventAddBasket to the widget set by setCallerWid. That call therefore has to come before the
 * user can click OK. Both buttons end in signal_pushbutton_cancel, so the host sees one signal
 * whichever way the form was finished.
 */
#include "strategy/BasketAddWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/WindowManager.h"
#include "account/BasketName.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

// Defined here and not in the header, which gives the virtual destructor, and with it the class's
// type information, one home; the receiver's dynamic_cast depends on that type.
MyEventAddBasket::~MyEventAddBasket() = default;

BasketAddWid::BasketAddWid(int udid, int, QWidget *parent) : ISubModuleDlg(parent), udid(udid)
{
    userData = UserDataManager::instance()->getUserData(udid);
    apiType = userData ? userData->getApiType() : 0;
    buildForm();
    // Connects the on_..._clicked slots to the buttons by object name, so it has to follow
    // buildForm. A button renamed without its slot would no longer be connected.
    QMetaObject::connectSlotsByName(this);
}

BasketAddWid::~BasketAddWid()
{
    // At exit the WindowManager may already be gone, so it is asked for only if it still exists.
    if (WindowManager::exists())
        WindowManager::instance()->LogDetail(QStringLiteral("~BasketAddWid()"));
}

void BasketAddWid::buildForm()
{
    setObjectName(QStringLiteral("BasketAddWid"));
    setWindowTitle(QStringLiteral("BasketAddWid"));
    resize(285, 96);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(5, 5, 5, 5);

    widget_basketadd_outline = new QWidget(this);
    widget_basketadd_outline->setObjectName(QStringLiteral("widget_basketadd_outline"));
    outer->addWidget(widget_basketadd_outline);
    auto *outline = new QVBoxLayout(widget_basketadd_outline);
    outline->setContentsMargins(0, 0, 0, 0);

    auto *content = new QWidget(widget_basketadd_outline);
    content->setObjectName(QStringLiteral("widget_basketadd_content"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    auto *input = new QWidget(content);
    input->setObjectName(QStringLiteral("widget_basketadd_inputregion"));
    auto *grid = new QGridLayout(input);
    grid->setHorizontalSpacing(15);
    label_basketadd_basketname = new QLabel(QStringLiteral("篮子名称"), input);
    label_basketadd_basketname->setObjectName(QStringLiteral("label_basketadd_basketname"));
    label_basketadd_basketname->setMaximumWidth(90);
    lineEdit_basketadd_basketname = new QLineEdit(input);
    lineEdit_basketadd_basketname->setObjectName(QStringLiteral("lineEdit_basketadd_basketname"));
    grid->addWidget(label_basketadd_basketname, 0, 0);
    grid->addWidget(lineEdit_basketadd_basketname, 0, 1);
    contentLayout->addWidget(input);
    contentLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outline->addWidget(content);

    auto *buttons = new QWidget(widget_basketadd_outline);
    buttons->setObjectName(QStringLiteral("widget_basketadd_btns"));
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_basketadd_ok = new QPushButton(QStringLiteral("确 定"), buttons);
    pushButton_basketadd_ok->setObjectName(QStringLiteral("pushButton_basketadd_ok"));
    pushButton_basketadd_cancel = new QPushButton(QStringLiteral("取 消"), buttons);
    pushButton_basketadd_cancel->setObjectName(QStringLiteral("pushButton_basketadd_cancel"));
    for (QPushButton *b : {pushButton_basketadd_ok, pushButton_basketadd_cancel}) {
        b->setFixedSize(70, 23);
        // Clicking a button does not take the keyboard focus out of the name field.
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    outline->addWidget(buttons);
}

void BasketAddWid::setCallerWid(QWidget *w)
{
    caller = w;
}

void BasketAddWid::on_pushButton_basketadd_ok_clicked()
{
    WindowManager *wm = WindowManager::instance();
    // Blanks around the name go, as the basket table does.
    const QString name = trimBasketName(lineEdit_basketadd_basketname->text());
    if (name.isEmpty()) {
        wm->popupMsgBoxInfo(this, QStringLiteral("添加"), QStringLiteral("请输入篮子名称"), QString(),
                            QMessageBox::Information);
        return;
    }
    // A name the basket file cannot hold would come back changed.
    const QString problem = basketNameProblem(name);
    if (!problem.isEmpty()) {
        wm->popupMsgBoxInfo(this, QStringLiteral("添加"), problem, QString(), QMessageBox::Information);
        return;
    }
    // caller is a QPointer and turns null if the receiver is destroyed while the form is open.
    // Posting hands the event to Qt, which deletes it after delivery; the receiver gets it from an
    // event loop, not inside this call.
    if (caller)
        QCoreApplication::postEvent(caller, new MyEventAddBasket(name), Qt::NormalEventPriority);
    // Reached only with an accepted name: a refusal above returns without the signal, so the user
    // can correct the text.
    emit signal_pushbutton_cancel();
}

void BasketAddWid::on_pushButton_basketadd_cancel_clicked()
{
    emit signal_pushbutton_cancel();
}

} // namespace LOZ_SC_Space
