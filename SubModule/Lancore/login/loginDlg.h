#pragma once
// The login dialog: the account and password form, the choice of server
// lines per account kind (refined by speed tests and the node selection
// dialog) and the login itself, which creates one account store per chosen
// trading line and logs the lines in one after another, each followed by its
// store's initial query chain, under a time limit.
#include "common/LanTypes.h"
#include "common/LancoreExport.h"
#include "login/CurrentLoginInfo.h"
#include "shell/NodeLineInfoField.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>

class QAction;
class QTimer;
class Ui_loginDlg;
class VerificationNumberLabel;
class VirtualKeyboard;

namespace LOZ_SC_Space {

class MySpeedTestManager;
class UserData;
class UserDataManager;

// The login state of one node line (one created store).
struct NodeLoginStatus
{
    int udid = -1;
    QString nodeID;
    int status = 0;
    QString msg;
    bool isTDConnected = false;
    bool isRspConnectionInfo = false;
    bool isMDConnected = false;
    bool isLZVAConnected = false;
};

class LANCORE_EXPORT loginDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int LoginStatus_Init = 0;
    static constexpr int LoginStatus_Running = 1;
    static constexpr int LoginStatus_DoneSuccess = 2;
    static constexpr int LoginStatus_DoneFail = 3;

    explicit loginDlg(ApiType type = ApiType_Stock, bool isFromMainWindow = false, QWidget *parent = nullptr);
    ~loginDlg() override;

    // Results after exec() returned Accepted.
    QList<int> getListUDID() const;
    ApiType getApiType() const;
    bool getIsCreateNewWindow() const;

    // State for the caller and for tests.
    bool isLoginRunning() const { return _isLoginRunning; }
    int currentLoginUDID() const { return _curLoginUDID; }
    int typeUsing() const { return _typeUsing; }
    int speedTestReqID() const { return _speedTestReqID; }
    // The current login info of a kind (a default record when there is none).
    CurrentLoginInfoField currentLoginInfo(int kind) const { return _mapCurLoginInfo.value(kind); }
    bool hasCurrentLoginInfo(int kind) const { return _mapCurLoginInfo.contains(kind); }
    // The record of a store, or the default record (udid -1, message "OK").
    NodeLoginStatus loginStatus(int udid) const;

    // Cancels a login still running and deletes the stores it created
    // before the dialog closes without a login.
    void reject() override;

public slots:
    void slot_updateLoginStatus(bool is_success, QString msg, int interval);
    void slot_OverTimed();
    void slot_MDconnectionState(bool is_connected, int reason);
    void slot_TDconnectionState(bool is_connected, int reason);
    void slot_LZVAConnectionState(bool is_connected, int reason);
    void slot_RspGetConnectionInfoFinished(int nRequestID);
    void slot_radioButtonApiType_clicked();
    void slot_RspSpeedTestResult(QString addr, int latency, bool bFinished, int nReqID);

private slots:
    void on_pushButton_login_close_clicked();
    void on_pushButton_login_clicked();
    void on_pushButton_cancel_login_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Construction (dialog form).
    void initSpeedTestManager();
    void initStyle();
    void initRadioBtnApitype();
    void initTimer();
    void initConnection();
    void hideVK();
    void showImage();
    bool handleEditKey(QObject *watched, int key);

    // The login.
    void StartLoginUsingCurLoginInfo();
    void CreateSeveralUserData(ApiType type, const CurrentLoginInfoField &info);
    void loginProcess_start();
    void loginProcess_cancel();
    void loadSecInfoFromFile();
    void reqSingleTDUserLogin(int udid);
    void reqSingleXMDUserLogin(int udid);
    void reqSingleLZUserLogin(int udid);
    void popupMSG(const QString &text);
    void deleteCreatedStores();
    // The account id of a signal's sender when it is one of this login's
    // stores (or their query chains), else -1.
    int senderUDID() const;
    NodeLoginStatus *statusOf(int udid);
    void onNodeLineDone(int udid);
    void restoreForm();
    // After a failed attempt: a new code, and the stale one typed is gone.
    void drawNewVerificationCode();
    void logLine(const QString &text);

    // The current login info.
    int ResetCurLoginInfo();
    void UpdateCurLoginInfo();
    QString GetDisplayTDNodeLine() const;
    void HandleApiTypeChanged(int typeUsing);
    bool ReqListSpeedTest(const QStringList &addrs);
    void openNodeSelector();
    void dropPendingSpeedTest();

    Ui_loginDlg *ui;
    UserDataManager *_udManager = nullptr;
    QTimer *_loginTimer = nullptr;
    MySpeedTestManager *_speedTestManager = nullptr;
    int _typeUsing = 1;
    QMap<int, UserData *> _mapUserData;
    QMap<int, NodeLoginStatus> _mapLoginStatus;
    int _curLoginUDID = -1;
    QMap<int, CurrentLoginInfoField> _mapCurLoginInfo;
    QMap<QString, NodeLineLatencyField> _mapSpeedTestNodes;
    int _speedTestReqID = -1;
    int _speedTestTypeUsing = -1;
    bool _isFromMainWindow = false;
    int _shadowWidth = 9;
    bool _isDragging = false;
    QPoint _dragOffset{0, 0};
    // The login under way uses this copy of the current login info; it
    // becomes the last login when every line is done.
    CurrentLoginInfoField _loginInfoInUse;
    int _msgBoxDepth = 0;   // message boxes open (one nested modal loop each)
    bool _isLoginRunning = false;
    bool _isAccepted = false;
    VerificationNumberLabel *_vcLabel = nullptr;
    VirtualKeyboard *_virtualKeyboard = nullptr;
    QAction *_actionVK = nullptr;
};

} // namespace LOZ_SC_Space
