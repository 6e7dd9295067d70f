#include "login/UserInactivityDetectDlg.h"

#include "account/FieldText.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "login/AutoLockTDSpi.h"
#include "shell/WindowManager.h"
#include "shell/Lanterm.h"

#include "ui_UserInactivityDetectDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QTimer>

#include <cstring>

namespace LOZ_SC_Space {

namespace {

constexpr int kCheckIntervalMs = 10000;
constexpr int kUnlockReenableOkMs = 2000;
constexpr int kMaxFrontBytes = 199;
const char kFlowPath[] = ".\\NULL";   // the unlock connection keeps no flow

QWidget *firstMainWindow()
{
    return WindowManager::instance()->getFirstMainWindow();
}

// The login record of any kind, filled as the account's own trader login
// fills it.
void fillLogin(MIRUKPL::ReqUserLoginBody &req, const QString &user, const QString &password,
               const QString &terminalInfo, bool withDynamicPassword)
{
    WindowManager *wm = WindowManager::instance();
    req = MIRUKPL::ReqUserLoginBody{};
    setFieldText(req.LogInAccount, user, 20);
    setFieldText(req.Password, password, 40);
    setFieldText(req.UserProductInfo, wm->getProductInfo());
    setFieldText(req.TerminalInfo, terminalInfo);
    if (withDynamicPassword)
        setFieldText(req.DynamicPassword, wm->GetDecodedDP());
    req.LogInAccountType = '0';
    req.AuthMode = '0';
}

void wipeSecrets(MIRUKPL::ReqUserLoginBody &req)
{
    std::memset(req.Password, 0, sizeof req.Password);
    std::memset(req.DynamicPassword, 0, sizeof req.DynamicPassword);
}

} // namespace

bool UserInactivityDetectDlg::isAllowedIdleMinutes(int minutes)
{
    switch (minutes) {
    case 0: case 1: case 5: case 10: case 30: case 60: case 120: case 180: case 240: return true;
    default: return false;
    }
}

UserInactivityDetectDlg::UserInactivityDetectDlg(int udid, QWidget *parent)
    : QDialog(parent), ui(new Ui_UserInactivityDetectDlg)
{
    account = UserDataManager::instance()->getUserData(udid);
    apiType = account ? int(account->getApiType()) : 0;
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("自动锁定(岚鸥舟)"));
    if (account) {
        userID = account->getLoginUserID();
        if (account->getIsTDLoginOnce())
            ui->lineEdit_UID_Account->setText(QLatin1Char('*') + userID.right(4));
    }
    ui->lineEdit_UID_Password->clear();
    ui->lineEdit_UID_Password->setFocus();
    ui->lineEdit_UID_Password->installEventFilter(this);
    timer = new QTimer(this);
    timer->setInterval(kCheckIntervalMs);
    connect(timer, &QTimer::timeout, this, &UserInactivityDetectDlg::slot_timer_timeout);
}

UserInactivityDetectDlg::~UserInactivityDetectDlg()
{
    qDebug() << "~UserInactivityDetectDlg";
    timer->stop();
    qApp->removeEventFilter(this);
    timer->deleteLater();
    releaseUnlockApi();
    delete ui;
}

void UserInactivityDetectDlg::logLine(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
}

// ---------------------------------------------------------------- idle monitoring

void UserInactivityDetectDlg::resetIdleLimit()
{
    WindowManager *wm = WindowManager::instance();
    if (!isAllowedIdleMinutes(wm->overtimeMinutes))
        wm->overtimeMinutes = 0;
    idleLimit = qint64(wm->overtimeMinutes) * 60;
    if (locked)
        return;   // monitoring comes back with the unlock
    stopIdleMonitoring();
    startIdleMonitoring();
}

void UserInactivityDetectDlg::startIdleMonitoring()
{
    if (idleLimit == 0)
        return;
    qApp->installEventFilter(this);
    active = true;
    lastActive = LanClock::now().toSecsSinceEpoch();
    timer->start();
    monitoring = true;
}

void UserInactivityDetectDlg::stopIdleMonitoring()
{
    timer->stop();
    qApp->removeEventFilter(this);
    monitoring = false;
}

bool UserInactivityDetectDlg::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::KeyPress)
        active = true;
    if (watched == ui->lineEdit_UID_Password && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_pushButton_UID_ok_clicked();
            return true;
        }
    }
    return false;
}

void UserInactivityDetectDlg::slot_timer_timeout()
{
    const qint64 now = LanClock::now().toSecsSinceEpoch();
    if (active) {
        lastActive = now;
    } else if (now - lastActive > idleLimit) {
        lock();
        return;
    }
    active = false;
}

// ---------------------------------------------------------------- lock and unlock

void UserInactivityDetectDlg::hideTerminalWindows()
{
    hiddenWindows.clear();
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        if (w == this || !w->isVisible())
            continue;
        const Qt::WindowType t = w->windowType();
        w->hide();
        // A popup or tip closes for good when hidden.
        if (t != Qt::Popup && t != Qt::ToolTip)
            hiddenWindows.append(w);
    }
}

void UserInactivityDetectDlg::restoreTerminalWindows()
{
    for (const QPointer<QWidget> &w : qAsConst(hiddenWindows))
        if (w)
            w->show();
    hiddenWindows.clear();
}

void UserInactivityDetectDlg::lock()
{
    stopIdleMonitoring();
    locked = true;
    hideTerminalWindows();
    logLine(QStringLiteral("超过闲置时间，自动锁定"));
    initUnlockApi();
    const int result = exec();
    if (result != QDialog::Accepted) {
        // The program is closing: the connection goes with the dialog.
        return;
    }
    reqUnlockLogout();
    releaseUnlockApi();
    restoreTerminalWindows();
    locked = false;
    startIdleMonitoring();
}

void UserInactivityDetectDlg::initUnlockApi()
{
    if (!account || apiType < 1 || apiType > 3)
        return;
    releaseUnlockApi();
    // A new connection starts unconnected, whatever the last one reported.
    connected = false;
    disconnectReason = INT_MAX;
    const QByteArray front = account->getTDAddress().toUtf8().left(kMaxFrontBytes);
    if (apiType == 1) {
        stockApi = MIRUSTOCKAPI::CMIRUMkplTraderApi::CreateMkplTraderApi(kFlowPath, true, '0', "", false);
        auto *s = new AutoLockKplStockTDSpi();
        spi = s;
        stockApi->RegisterSpi(s);
        stockApi->RegisterFront(front.constData());
    } else if (apiType == 2) {
        creditApi = MIRUCREDITAPI::CMIRUMkplTraderApi::CreateMkplTraderApi(kFlowPath, true, '0', "");
        auto *s = new AutoLockKplCreditTDSpi();
        spi = s;
        creditApi->RegisterSpi(s);
        creditApi->RegisterFront(front.constData());
    } else {
        optionApi = MIRUSPAPI::CMIRUMkplSPTraderApi::CreateMkplSPTraderApi(kFlowPath, true, '0', "");
        auto *s = new AutoLockKplSOptionTDSpi();
        spi = s;
        optionApi->RegisterSpi(s);
        optionApi->RegisterFront(front.constData());
    }
    connect(spi, &AutoLockTDSpi::signalFrontConnected, this, &UserInactivityDetectDlg::slot_FrontConnected);
    connect(spi, &AutoLockTDSpi::signalFrontDisconnected, this, &UserInactivityDetectDlg::slot_FrontDisconnected);
    connect(spi, &AutoLockTDSpi::signalRspUserLogin, this, &UserInactivityDetectDlg::slot_RspUserLogin);
    connect(spi, &AutoLockTDSpi::signalRspUserLogout, this, &UserInactivityDetectDlg::slot_RspUserLogout);
    if (stockApi)
        stockApi->Init();
    else if (creditApi)
        creditApi->Init();
    else
        optionApi->Init();
}

void UserInactivityDetectDlg::releaseUnlockApi()
{
    // Release joins the library's thread: no callback runs after it.
    if (stockApi)
        stockApi->Release();
    if (creditApi)
        creditApi->Release();
    if (optionApi)
        optionApi->Release();
    stockApi = nullptr;
    creditApi = nullptr;
    optionApi = nullptr;
    delete spi;
    spi = nullptr;
}

bool UserInactivityDetectDlg::fromCurrentConnection() const
{
    // Signals still queued from a released connection are not this one's.
    return spi && sender() == spi;
}

int UserInactivityDetectDlg::reqUnlockLogin(QString password)
{
    WindowManager *wm = WindowManager::instance();
    if (wm->getReadyToQuit())
        return -999;
    userID = userID.left(20);
    password = password.left(40);
    const QString terminalInfo = account ? account->vGetTerminalInfo() : QString();
    int result = -999;
    if (apiType == 1 && stockApi) {
        MIRUSTOCKAPI::CMIRUMkplReqUserLoginField req;
        fillLogin(req, userID, password, terminalInfo, true);
        result = stockApi->ReqUserLogin(&req, ++requestID);
        wipeSecrets(req);
    } else if (apiType == 2 && creditApi) {
        MIRUCREDITAPI::CMIRUMkplReqUserLoginField req;
        fillLogin(req, userID, password, terminalInfo, true);
        result = creditApi->ReqUserLogin(&req, ++requestID);
        wipeSecrets(req);
    } else if (apiType == 3 && optionApi) {
        MIRUSPAPI::CMIRUMkplSPReqUserLoginField req;
        fillLogin(req, userID, password, terminalInfo, false);
        result = optionApi->ReqUserLogin(&req, ++requestID);
        wipeSecrets(req);
    } else {
        return -999;
    }
    logLine(QStringLiteral("解锁TD登录请求: %1, %2, TerminalInfo: %3").arg(userID, wm->getProductInfo(), terminalInfo));
    if (result == 0)
        logLine(QStringLiteral("发送请求成功：解锁TD交易账号登录。返回值: 0"));
    else
        logLine(QStringLiteral("发送请求失败：解锁TD交易账号登录。返回值: %1").arg(result));
    return result;
}

int UserInactivityDetectDlg::reqUnlockLogout()
{
    if (WindowManager::instance()->getReadyToQuit())
        return -999;
    int result = -999;
    if (apiType == 1 && stockApi) {
        MIRUSTOCKAPI::CMIRUMkplUserLogoutField req{};
        setFieldText(req.LogInAccount, userID);
        result = stockApi->ReqUserLogout(&req, ++requestID);
    } else if (apiType == 2 && creditApi) {
        MIRUCREDITAPI::CMIRUMkplUserLogoutField req{};
        setFieldText(req.LogInAccount, userID);
        result = creditApi->ReqUserLogout(&req, ++requestID);
    } else if (apiType == 3 && optionApi) {
        MIRUSPAPI::CMIRUMkplSPUserLogoutField req{};
        setFieldText(req.LogInAccount, userID);
        result = optionApi->ReqUserLogout(&req, ++requestID);
    }
    logLine(QStringLiteral("发送请求：解锁TD交易账号登出。返回值:%1").arg(result));
    return result;
}

void UserInactivityDetectDlg::on_pushButton_UID_ok_clicked()
{
    const QString password = ui->lineEdit_UID_Password->text().trimmed();
    if (password.isEmpty()) {
        showLockMessage(QStringLiteral("密码无效，请重新输入"));
        return;
    }
    if (!connected) {
        QString text = QStringLiteral("交易前置已断线");
        if (disconnectReason != INT_MAX)
            text += QStringLiteral("(%1)").arg(disconnectReason);
        text += QStringLiteral("，请稍后重试");
        showLockMessage(text);
        return;
    }
    const int result = reqUnlockLogin(password);
    if (result != 0) {
        showLockMessage(QStringLiteral("本地失败(%1)，当前未连接，请稍后重试").arg(result));
        return;
    }
    ui->lineEdit_UID_Password->clear();
    ui->pushButton_UID_ok->setEnabled(false);
    QTimer::singleShot(kUnlockReenableOkMs, this, [this] { ui->pushButton_UID_ok->setEnabled(true); });
}

void UserInactivityDetectDlg::on_pushButton_UID_exit_clicked()
{
    close();
}

void UserInactivityDetectDlg::closeEvent(QCloseEvent *event)
{
    // The main window's own close asks the user whether to leave the program.
    if (QWidget *w = firstMainWindow())
        w->close();
    if (!WindowManager::instance()->getReadyToQuit()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void UserInactivityDetectDlg::keyPressEvent(QKeyEvent *event)
{
    // Escape does not end the lock.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------- unlock connection

void UserInactivityDetectDlg::slot_FrontConnected()
{
    if (!fromCurrentConnection())
        return;
    connected = true;
    qDebug() << "[UID] OnFrontConnected";
}

void UserInactivityDetectDlg::slot_FrontDisconnected(int nReason)
{
    if (!fromCurrentConnection())
        return;
    connected = false;
    disconnectReason = nReason;
    qDebug() << "[UID] OnFrontDisconnected: nReason=" << nReason;
}

void UserInactivityDetectDlg::slot_RspUserLogin(int errorID, QString errorMsg, int nRequestID)
{
    qDebug().noquote() << QStringLiteral("[UID] OnRspUserLogin: errorID=%1, errorMsg=%2, nRequestID=%3")
                              .arg(QString::number(errorID), errorMsg, QString::number(nRequestID));
    if (!fromCurrentConnection() || nRequestID != requestID)
        return;
    if (errorID == 0) {
        logLine(QStringLiteral("解锁成功"));
        accept();
        return;
    }
    const QString text = QStringLiteral("解锁失败。(%1,%2)").arg(errorID).arg(errorMsg);
    logLine(text);
    showLockMessage(text);
    ui->pushButton_UID_ok->setEnabled(true);
    ui->lineEdit_UID_Password->setFocus();
}

void UserInactivityDetectDlg::slot_RspUserLogout(int errorID, QString errorMsg, int nRequestID)
{
    qDebug().noquote() << QStringLiteral("[UID] OnRspUserLogout: errorID=%1, errorMsg=%2, nRequestID=%3")
                              .arg(QString::number(errorID), errorMsg, QString::number(nRequestID));
}

void UserInactivityDetectDlg::showLockMessage(const QString &text)
{
    WindowManager *wm = WindowManager::instance();
    wm->popupMsgBoxInfo(nullptr, wm->getTitle(), text, QString(), QMessageBox::Question);
}

} // namespace LOZ_SC_Space
