#pragma once
// Changes the trading password of one logged-in account: old password, new
// password and its repetition, checked here and sent through the account's
// trader connection; the platform's answer is reported.
#include "common/LancoreExport.h"
#include "shell/ISubModuleDlg.h"

#include <QString>

class Ui_PasswordUpdateWid;

namespace LOZ_SC_Space {

class UserData;

class LANCORE_EXPORT PasswordUpdateWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    explicit PasswordUpdateWid(int udid, QWidget *parent = nullptr);
    ~PasswordUpdateWid() override;

    // The id of the last change request; -1 before one was sent.
    int requestID() const { return _requestID; }

public slots:
    void slot_OnRspUserPasswordUpdate(int error_id, QString error_msg, int requestID);

private slots:
    void on_pushButton_passwordupdatewid_reset_clicked();
    void on_pushButton_passwordupdatewid_ok_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void popup(const QString &text);

    int _udid = -1;
    UserData *_account = nullptr;
    int _apiType = 0;
    Ui_PasswordUpdateWid *ui;
    int _requestID = -1;
};

} // namespace LOZ_SC_Space
