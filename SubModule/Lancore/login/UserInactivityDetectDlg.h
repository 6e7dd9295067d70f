#pragma once
// The idle auto-lock: after the configured idle time every window of the
// terminal is hidden and this dialog asks for the trading password, which a
// short-lived second trader connection checks by a real login. The
// account's own connection keeps running meanwhile.
#include "common/LancoreExport.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <climits>

class QTimer;
class Ui_UserInactivityDetectDlg;

namespace MIRUSTOCKAPI {
class CMIRUMkplTraderApi;
}
namespace MIRUCREDITAPI {
class CMIRUMkplTraderApi;
}
namespace MIRUSPAPI {
class CMIRUMkplSPTraderApi;
}

namespace LOZ_SC_Space {

class UserData;
class AutoLockTDSpi;

class LANCORE_EXPORT UserInactivityDetectDlg : public QDialog
{
    Q_OBJECT
public:
    explicit UserInactivityDetectDlg(int udid, QWidget *parent = nullptr);
    ~UserInactivityDetectDlg() override;

    // Applies the idle minutes of the settings (0 turns monitoring off).
    void resetIdleLimit();

    // State, for the shell and tests.
    qint64 idleLimitSeconds() const { return idleLimit; }
    bool isMonitoring() const { return monitoring; }
    bool isLocked() const { return locked; }
    bool isUnlockConnected() const { return connected; }
    int unlockRequestID() const { return requestID; }

    // Minutes the idle setting may take; any other value means off.
    static bool isAllowedIdleMinutes(int minutes);

public slots:
    void slot_timer_timeout();
    void slot_FrontConnected();
    void slot_FrontDisconnected(int nReason);
    void slot_RspUserLogin(int errorID, QString errorMsg, int nRequestID);
    void slot_RspUserLogout(int errorID, QString errorMsg, int nRequestID);

private slots:
    void on_pushButton_UID_ok_clicked();
    void on_pushButton_UID_exit_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initUnlockApi();
    void releaseUnlockApi();
    int reqUnlockLogin(QString password);
    int reqUnlockLogout();
    void startIdleMonitoring();
    void stopIdleMonitoring();
    void lock();
    void hideTerminalWindows();
    void restoreTerminalWindows();
    void showLockMessage(const QString &text);
    bool fromCurrentConnection() const;
    void logLine(const QString &text);

    Ui_UserInactivityDetectDlg *ui;
    UserData *account = nullptr;
    int apiType = 0;
    QTimer *timer = nullptr;
    bool active = true;
    qint64 idleLimit = 0;
    qint64 lastActive = 0;
    MIRUSTOCKAPI::CMIRUMkplTraderApi *stockApi = nullptr;
    MIRUCREDITAPI::CMIRUMkplTraderApi *creditApi = nullptr;
    MIRUSPAPI::CMIRUMkplSPTraderApi *optionApi = nullptr;
    AutoLockTDSpi *spi = nullptr;
    int requestID = 0;
    bool connected = false;
    int disconnectReason = INT_MAX;
    QString userID;
    bool monitoring = false;
    bool locked = false;
    // The windows a lock hid, shown again by the unlock.
    QList<QPointer<QWidget>> hiddenWindows;
};

} // namespace LOZ_SC_Space
