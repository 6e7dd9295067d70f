#include "shell/FramelessFloatDlg.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/AccountManagerWid.h"
#include "shell/AlertInfoPopupWid.h"
#include "shell/DlgContentRegistry.h"
#include "shell/FramelessForm.h"
#include "shell/FramelessWindow.h"
#include "shell/ISubModuleDlg.h"
#include "shell/Lanterm.h"
#include "shell/WindowManager.h"
#include "table/ColumnWid.h"
#include "ui_FramelessSubWin.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace LOZ_SC_Space {

FramelessFloatDlg::FramelessFloatDlg(int accountId, Subwin_Type dialogKind, Qt::WindowFlags flags, QWidget *parent)
    : QDialog(parent), ui(new Ui_FramelessSubWin), udid(accountId), kind(dialogKind)
{
    // The host's form serves the dialog too, under the dialog's own name.
    ui->setupUi(this);
    setObjectName(QStringLiteral("FramelessFloatDlg"));
    resize(773, 515);
    userData = UserDataManager::instance()->mpUserData.value(udid, nullptr);
    apiType = userData ? userData->getApiType() : 0;
    initStyle(kind);
    setWindowFlags(flags);
    resizer = new FramelessResizer(this, [this](QPoint p) { return hitTest(p); });
}

FramelessFloatDlg::~FramelessFloatDlg()
{
    qDebug() << "~FramelessFloatDlg() begin";
    delete content;
    content = nullptr;
    qDebug() << "~FramelessFloatDlg() end";
    delete ui;
}

ISubModuleDlg *FramelessFloatDlg::createContent()
{
    const SubwinKindInfo &info = SubwinKinds::info(kind);
    switch (kind) {
    case Subwin_Type::SettingSystem:
        // The settings class follows the account's kind; none for others.
        if (apiType < ApiType_Stock || apiType > ApiType_SOption)
            return nullptr;
        return DlgContentRegistry::make(kind, udid, this);
    case Subwin_Type::PasswordUpdate:
    case Subwin_Type::BasketAdd:
    case Subwin_Type::BasketSetting:
        return DlgContentRegistry::make(kind, udid, this);
    case Subwin_Type::SettingColumn:
        return new ColumnWid(this);
    case Subwin_Type::AccountManager:
        return new AccountManagerWid(this);
    case Subwin_Type::AlertInfo:
        return new AlertInfoPopupWid(this);
    default:
        if (!info.moduleName.isEmpty())
            return WindowManager::instance()->createSubModuleDlg(info.moduleName, info.factoryName, udid, kind, this);
        return nullptr;
    }
}

void FramelessFloatDlg::initStyle(Subwin_Type dialogKind)
{
    kind = dialogKind;
    set_mousetracking();
    ui->pushButton_subwin_min->hide();
    ui->pushButton_subwin_max->hide();
    ui->pushButton_subwin_normal->hide();
    ui->pushButton_subwin_close->show();

    const SubwinKindInfo &info = SubwinKinds::info(kind);
    setWindowTitle(WindowManager::instance()->windowTitleFor(info.title));
    if (info.host == SubwinHost::Dialog) {
        ui->label_subwin_title->setText(info.title);
        ui->label_subwin_subtitle->setText(QString());
        content = createContent();
        if (content)
            ui->gridLayout_subwin_content->addWidget(content);
        for (QPushButton *b : {ui->pushButton_subwin_min, ui->pushButton_subwin_max, ui->pushButton_subwin_normal}) {
            b->setEnabled(false);
            b->hide();
        }
        if (!info.resizable) {
            setFixedSize(info.defaultSize);
        } else {
            resize(info.defaultSize);
            setMinimumSize(info.minimumSize);
            if (info.maximumSize.isValid())
                setMaximumSize(info.maximumSize);
        }
        resizable = info.resizable && info.bordersResize;
        if (content) {
            if (info.closesOnOk)
                connect(content, &ISubModuleDlg::signal_pushbutton_ok, this, &FramelessFloatDlg::slot_closethisdlg);
            if (info.closesOnCancel)
                connect(content, &ISubModuleDlg::signal_pushbutton_cancel, this,
                        &FramelessFloatDlg::slot_closethisdlg);
        }
    }
    if (content) {
        content->initContent();
        content->setScaleFactor(WindowManager::instance()->scaleFactor);
    }
    ui->widget_subwin_title->installEventFilter(this);
    ui->label_subwin_title->installEventFilter(this);
    ui->label_subwin_subtitle->installEventFilter(this);
    ui->widget_frameless->installEventFilter(this);
    connect(this, &FramelessFloatDlg::ncActive, this, [this](bool active) {
        if (active)
            subwin_activated();
        else
            subwin_deactivated();
    });
    subwin_activated();
}

void FramelessFloatDlg::initCombConfirmWid(QString) {}

void FramelessFloatDlg::update_Title(QString title)
{
    ui->label_subwin_title->setText(title);
}

void FramelessFloatDlg::slot_update_Subtitle(QString s)
{
    ui->label_subwin_subtitle->setText(s);
}

void FramelessFloatDlg::set_mousetracking()
{
    FramelessForm::trackMouse(this, ui);
}

void FramelessFloatDlg::subwin_activated()
{
    FramelessForm::setActivated(ui, true);
}

void FramelessFloatDlg::subwin_deactivated()
{
    FramelessForm::setActivated(ui, false);
}

// ---- closing

void FramelessFloatDlg::on_pushButton_subwin_close_clicked()
{
    // A dialog whose content failed to load still closes.
    if (content && !content->judgeCanClose())
        return;
    closeThisDialog();
}

void FramelessFloatDlg::slot_closethisdlg()
{
    closeThisDialog();
}

void FramelessFloatDlg::closeThisDialog()
{
    if (auto *mainWindow = qobject_cast<Lanterm *>(parentWidget())) {
        mainWindow->closeModalDlg(this);
        return;
    }
    deleteLater();
    reject();
}

void FramelessFloatDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        on_pushButton_subwin_close_clicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FramelessFloatDlg::closeEvent(QCloseEvent *event)
{
    // Only the close button and the content close the dialog.
    event->ignore();
}

// ---- frameless behaviour

int FramelessFloatDlg::hitTest(QPoint p) const
{
    if (!resizable || (windowState() & Qt::WindowMaximized))
        return HitNone;
    return FramelessHit::dialogCode(p.x(), p.y(), width(), height());
}

bool FramelessFloatDlg::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
#ifdef Q_OS_WIN
    if (eventType == "windows_generic_MSG" && static_cast<const MSG *>(message)->message == WM_NCACTIVATE) {
        emit ncActive(static_cast<const MSG *>(message)->wParam != 0);
        return false;
    }
#endif
    // Elsewhere activation arrives as a change event.
    return FramelessHit::answerNativeHitTest(eventType, message, result, this,
                                             [this](QPoint p) { return hitTest(p); });
}

void FramelessFloatDlg::changeEvent(QEvent *event)
{
#ifndef Q_OS_WIN
    if (event->type() == QEvent::ActivationChange)
        emit ncActive(isActiveWindow());
#endif
    QDialog::changeEvent(event);
}

bool FramelessFloatDlg::eventFilter(QObject *, QEvent *)
{
    return false;
}

void FramelessFloatDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragOffset = event->globalPos() - mapToGlobal(QPoint(0, 0));
    if (ui->widget_subwin_title->geometry().contains(event->pos()) && cursor().shape() == Qt::ArrowCursor)
        dragging = true;
}

void FramelessFloatDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging && event->buttons() != Qt::NoButton)
        move(event->globalPos() - dragOffset);
}

void FramelessFloatDlg::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

void FramelessFloatDlg::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
    QDialog::showEvent(event);
    resizer->attach();
}

} // namespace LOZ_SC_Space
