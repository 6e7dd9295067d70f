#include "login/PasswordUpdateWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/WindowManager.h"

#include "ui_PasswordUpdateWid.h"

#include <QKeyEvent>
#include <QTimer>

namespace LOZ_SC_Space {

namespace {
constexpr int kReenableOkMs = 1000;

void focusAndSelect(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
}
} // namespace

PasswordUpdateWid::PasswordUpdateWid(int udid, QWidget *parent)
    : ISubModuleDlg(parent), _udid(udid), ui(new Ui_PasswordUpdateWid)
{
    _account = UserDataManager::instance()->getUserData(udid);
    _apiType = _account ? int(_account->getApiType()) : 0;
    ui->setupUi(this);
    setMouseTracking(true);
    ui->lineEdit_old_password->installEventFilter(this);
    ui->lineEdit_new_password->installEventFilter(this);
    ui->lineEdit_new_password_check->installEventFilter(this);
    if (_account)
        connect(_account, &UserData::signal_RspUserPasswordUpdate, this,
                &PasswordUpdateWid::slot_OnRspUserPasswordUpdate);
}

PasswordUpdateWid::~PasswordUpdateWid()
{
    delete ui;
}

void PasswordUpdateWid::showEvent(QShowEvent *event)
{
    ui->pushButton_passwordupdatewid_reset->setFocusPolicy(Qt::NoFocus);
    ui->pushButton_passwordupdatewid_ok->setFocusPolicy(Qt::NoFocus);
    setTabOrder(ui->lineEdit_old_password, ui->lineEdit_new_password);
    setTabOrder(ui->lineEdit_new_password, ui->lineEdit_new_password_check);
    setTabOrder(ui->lineEdit_new_password_check, ui->lineEdit_old_password);
    ui->lineEdit_old_password->setFocus();
    ISubModuleDlg::showEvent(event);
}

bool PasswordUpdateWid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return ISubModuleDlg::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool forward = enter || key == Qt::Key_Tab || key == Qt::Key_Down;
    if (watched == ui->lineEdit_old_password && forward) {
        focusAndSelect(ui->lineEdit_new_password);
        return true;
    }
    if (watched == ui->lineEdit_new_password) {
        if (key == Qt::Key_Up) {
            focusAndSelect(ui->lineEdit_old_password);
            return true;
        }
        if (forward) {
            focusAndSelect(ui->lineEdit_new_password_check);
            return true;
        }
    }
    if (watched == ui->lineEdit_new_password_check) {
        if (key == Qt::Key_Up) {
            focusAndSelect(ui->lineEdit_new_password);
            return true;
        }
        if (enter) {
            // Consumed also while the button waits, so no second request goes out.
            if (ui->pushButton_passwordupdatewid_ok->isEnabled())
                on_pushButton_passwordupdatewid_ok_clicked();
            return true;
        }
    }
    return ISubModuleDlg::eventFilter(watched, event);
}

void PasswordUpdateWid::on_pushButton_passwordupdatewid_reset_clicked()
{
    ui->lineEdit_old_password->clear();
    ui->lineEdit_new_password->clear();
    ui->lineEdit_new_password_check->clear();
    ui->lineEdit_old_password->setFocus();
}

void PasswordUpdateWid::on_pushButton_passwordupdatewid_ok_clicked()
{
    // The trimmed texts are what is sent, so they are what is checked.
    const QString oldPassword = ui->lineEdit_old_password->text().trimmed();
    const QString newPassword = ui->lineEdit_new_password->text().trimmed();
    const QString repeated = ui->lineEdit_new_password_check->text().trimmed();
    if (oldPassword.isEmpty() || newPassword.isEmpty() || repeated.isEmpty()) {
        popup(QStringLiteral("输入密码不能为空!"));
        if (oldPassword.isEmpty())
            ui->lineEdit_old_password->setFocus();
        else if (newPassword.isEmpty())
            ui->lineEdit_new_password->setFocus();
        else
            ui->lineEdit_new_password_check->setFocus();
        return;
    }
    if (newPassword != repeated) {
        popup(QStringLiteral("两次输入的新密码不同!"));
        focusAndSelect(ui->lineEdit_new_password);
        return;
    }
    ui->pushButton_passwordupdatewid_ok->setEnabled(false);
    QTimer::singleShot(kReenableOkMs, this, [this] { ui->pushButton_passwordupdatewid_ok->setEnabled(true); });
    _requestID = -1;
    if (_account)
        _account->reqUserPasswordUpdate(oldPassword, newPassword, _requestID);
}

void PasswordUpdateWid::slot_OnRspUserPasswordUpdate(int error_id, QString error_msg, int requestID)
{
    if (_requestID < 0 || requestID != _requestID)
        return;
    if (error_id == 0) {
        on_pushButton_passwordupdatewid_reset_clicked();
        popup(QStringLiteral("密码修改成功!"));
        return;
    }
    focusAndSelect(ui->lineEdit_old_password);
    popup(QStringLiteral("密码修改失败！\n错误信息：#%1, %2").arg(QString::number(error_id), error_msg));
}

void PasswordUpdateWid::popup(const QString &text)
{
    WindowManager::instance()->popupMsgBoxInfo(text, this, QString());
}

} // namespace LOZ_SC_Space
