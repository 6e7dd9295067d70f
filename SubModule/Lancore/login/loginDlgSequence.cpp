// The login: input checks, account rules, one store per chosen trading line,
// and the event-driven login of the lines one after another.
#include "login/loginDlg.h"

#include "account/InitProcess.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "login/LoginHooks.h"
#include "login/NodeConfirmDlg.h"
#include "login/VerificationNumberLabel.h"
#include "shell/ProgramFile.h"
#include "shell/ProgramIni.h"
#include "shell/SafePath.h"
#include "shell/WindowManager.h"

#include "ui_loginDlg.h"

#include <QCoreApplication>
#include <QTimer>

namespace LOZ_SC_Space {

namespace {

// How long the cancelling message stays before restoreForm() opens the form again.
constexpr int kRestoreFormMs = 1500;
// The message that ends a store's query chain. A success with any other text is only progress, see
// slot_updateLoginStatus().
const QString kChainDone = QStringLiteral("OK");

// The trading lines a login with info uses: the live lines, or the one
// simulated line; none for any other environment.
QVector<NodeLineInfoField> tradingLinesOf(const CurrentLoginInfoField &info)
{
    QVector<NodeLineInfoField> lines;
    if (info.AccountUsing == 1) {
        for (const NodeLineInfoField &l : info.TDNodeLines)
            if (!l.Address.isEmpty())
                lines.append(l);
    } else if (info.AccountUsing == 2 && !info.SimTDNodeLine.Address.isEmpty()) {
        lines.append(info.SimTDNodeLine);
    }
    return lines;
}

} // namespace

void loginDlg::logLine(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
}

// Returns only after the user has closed the box. A login can fail or time out meanwhile, so a
// pointer from statusOf() must not be used across this call. The depth tells slot_OverTimed() that
// a box is already open.
void loginDlg::popupMSG(const QString &text)
{
    // The box runs a nested modal loop: signals and the timer go on meanwhile.
    ++_msgBoxDepth;
    // The text quotes what users wrote (an account, a node, the broker's
    // data file): shown as written, a line each where it has several.
    WindowManager *wm = WindowManager::instance();
    wm->popupMsgBoxInfo(nullptr, wm->getTitle(), text, QString(), QMessageBox::Critical, QStringLiteral("确 定"),
                        MsgBoxText::LargePlain);
    --_msgBoxDepth;
}

NodeLoginStatus loginDlg::loginStatus(int udid) const
{
    const auto it = _mapLoginStatus.constFind(udid);
    if (it != _mapLoginStatus.constEnd())
        return it.value();
    NodeLoginStatus none;
    none.msg = kChainDone;
    return none;
}

// The pointer leads into _mapLoginStatus and is dead after deleteCreatedStores(), and so after
// loginProcess_cancel(). An unknown id, such as the -1 of senderUDID(), gives null.
NodeLoginStatus *loginDlg::statusOf(int udid)
{
    const auto it = _mapLoginStatus.find(udid);
    return it == _mapLoginStatus.end() ? nullptr : &it.value();
}

// Works only inside a slot called by a signal, as sender() is null otherwise. Comparing the object
// with the map entry as well as its id keeps out a store that is not of this login but carries a
// matching number.
int loginDlg::senderUDID() const
{
    QObject *s = sender();
    if (auto *ud = qobject_cast<UserData *>(s)) {
        const int id = ud->getUserDataID();
        return _mapUserData.value(id) == ud ? id : -1;
    }
    if (auto *chain = qobject_cast<InitProcess *>(s)) {
        const int id = chain->getUDID();
        UserData *ud = _mapUserData.value(id);
        return ud && ud->getInitProcess() == chain ? id : -1;
    }
    return -1;
}

// ---------------------------------------------------------------- buttons

void loginDlg::on_pushButton_login_clicked()
{
    const QString account = ui->lineEdit_login_account->text().trimmed();
    logLine(QStringLiteral("点击登录按钮:%1").arg(account));
    hideVK();
    const QString password = ui->lineEdit_login_password->text();
    const QString code = ui->lineedit_login_verification->text();
    if (account.isEmpty()) {
        popupMSG(QStringLiteral("输入的账号不能为空！"));
        return;
    }
    if (password.isEmpty()) {
        popupMSG(QStringLiteral("输入的密码不能为空！"));
        return;
    }
    // Compared exactly as typed, without trimming. A wrong code is replaced before the box opens,
    // so the old one is void at once; an empty account or password leaves the code as it is.
    if (code != _vcLabel->getVerificationCode()) {
        drawNewVerificationCode();
        popupMSG(QStringLiteral("验证码错误！"));
        return;
    }
    StartLoginUsingCurLoginInfo();
}

void loginDlg::on_pushButton_cancel_login_clicked()
{
    logLine(QStringLiteral("点击取消登录按钮:%1").arg(ui->lineEdit_login_account->text()));
    hideVK();
    loginProcess_cancel();
}

void loginDlg::on_pushButton_login_close_clicked()
{
    hideVK();
    reject();
}

// Also reached by the Escape key, which QDialog turns into reject(). The cancel comes first, so
// that no login goes on behind a closed dialog.
void loginDlg::reject()
{
    if (_isLoginRunning)
        loginProcess_cancel();
    QDialog::reject();
}

// ---------------------------------------------------------------- start

void loginDlg::StartLoginUsingCurLoginInfo()
{
    const QString account = ui->lineEdit_login_account->text().trimmed();
    // A copy: the lines dropped by the confirmation below are left out of this login only, and the
    // stored choice for the kind stays whole.
    CurrentLoginInfoField info = _mapCurLoginInfo.value(_typeUsing);
    info.UserID = account;
    WindowManager *wm = WindowManager::instance();

    if (tradingLinesOf(info).isEmpty()) {
        popupMSG(QStringLiteral("尚未选择交易线路，请在“通讯设置”中选择后重新登录！"));
        return;
    }

    if (wm->isMultiNodeLoginConfirm && info.AccountUsing == 1 && info.TDNodeLines.size() > 1) {
        QMap<QString, QString> candidates;
        // Keyed by node, so several lines of one node appear as a single candidate, under the name
        // of the last.
        for (const NodeLineInfoField &l : qAsConst(info.TDNodeLines))
            candidates.insert(l.NodeID, l.AddressName);
        NodeConfirmDlg confirm(this);
        confirm.setCandidateNodes(candidates);
        if (runModalDialog(&confirm) != QDialog::Accepted)
            return;
        ui->label_login_response->setText(QStringLiteral("登录准备中..."));
        QCoreApplication::processEvents();
        if (confirm.isDisableConfirmChecked()) {
            // The question is off for the rest of this run even when saving fails; the user is
            // then told that the setting was not written.
            wm->isMultiNodeLoginConfirm = false;
            if (!wm->saveSettingSystemGeneral())
                tellProgramFileUnsaved(WindowManager::getSettingSytemIniFilePath(), QStringLiteral("设置文件"),
                                       saveFailureText(WindowManager::getSettingSytemIniFilePath()));
        }
        // One line per selected node: the first of each.
        const QStringList selected = confirm.getSelectedNodeIDs();
        QVector<NodeLineInfoField> kept;
        QSet<QString> seen;
        for (const NodeLineInfoField &l : qAsConst(info.TDNodeLines)) {
            // With lines a and b of node 1, line c of node 2 and both nodes selected, a and c are
            // kept: b is passed over because node 1 has been seen.
            if (selected.contains(l.NodeID) && !seen.contains(l.NodeID)) {
                kept.append(l);
                seen.insert(l.NodeID);
            }
        }
        info.TDNodeLines = kept;
    }

    // Taken again because the confirmation may have shortened the list; the checks below must
    // cover the very lines that get a store.
    const QVector<NodeLineInfoField> lines = tradingLinesOf(info);
    // The account's folders are named "<account>_<node>": a name no folder
    // can have would only end in the login timeout.
    for (const NodeLineInfoField &l : lines) {
        if (!accountFolderNameOf(account, l.NodeID).isEmpty())
            continue;
        // The folder name is made of two parts, so the message has to name the one at fault: the
        // node when the account alone would do, else the account.
        if (isSafeFolderName(account) && !isSafeFolderName(l.NodeID))
            popupMSG(QStringLiteral("节点编号%1不能用作文件夹名称，请选择其他节点！").arg(l.NodeID));
        else
            popupMSG(QStringLiteral("账号含有控制字符、文件夹名称不能有的字符或过长，请检查后重新输入！"));
        return;
    }
    // Among the stores of one kind only one account may be logged in, and each node only once.
    // With account 1001 on node 1, account 1002 is refused, 1001 on node 1 is refused as a repeat,
    // and 1001 on node 2 goes ahead. Stores of other kinds do not count.
    for (UserData *ud : qAsConst(_udManager->vecUserData)) {
        if (!ud || Util::ConvertApiType2TypeUsing(ud->getApiType()) != _typeUsing)
            continue;
        if (ud->getLoginUserID() != account) {
            popupMSG(QStringLiteral("%1账号%2禁止登录\n禁止多账号登录：\n存在已登录账号%3(%4)")
                         .arg(Util::ParseApiTypeCN(ud->getApiType()), account, ud->getLoginUserID(),
                              ud->getTDNodeID()));
            return;
        }
        for (const NodeLineInfoField &l : lines) {
            if (l.NodeID == ud->getTDNodeID()) {
                popupMSG(QStringLiteral("%1账号%2(%3)已经登录，禁止重复登录")
                             .arg(Util::ParseApiTypeCN(ud->getApiType()), account, l.NodeID));
                return;
            }
        }
    }

    ui->label_login_response->setText(QStringLiteral("程序初始化..."));
    QCoreApplication::processEvents();
    // Kept apart from the current info, because this is what onNodeLineDone() saves as the last
    // login, including the account and the confirmed lines.
    _loginInfoInUse = info;
    CreateSeveralUserData(Util::ConvertTypeUsing2ApiType(_typeUsing), info);
    if (_mapUserData.isEmpty()) {
        popupMSG(QStringLiteral("账户初始化失败，无法登录！"));
        ui->label_login_response->setText(GetDisplayTDNodeLine());
        return;
    }
    // Sets the running flag, without which the connection slots would only record their state and
    // send no request.
    loginProcess_start();
    if (NodeLoginStatus *s = statusOf(_curLoginUDID))
        s->status = LoginStatus_Running;

    // Processing events lets the label appear before the files are read, which holds up the event
    // loop. It also delivers connection signals, so the login may advance or fail in here.
    ui->label_login_response->setText(QStringLiteral("加载本地数据..."));
    QCoreApplication::processEvents();
    loadSecInfoFromFile();

    // The login may have ended while events were processed.
    if (!_isLoginRunning)
        return;
    ui->label_login_response->setText(QStringLiteral("正在连接服务器..."));
    _loginTimer->start();
}

void loginDlg::CreateSeveralUserData(ApiType type, const CurrentLoginInfoField &info)
{
    deleteCreatedStores();
    const QString account = ui->lineEdit_login_account->text().trimmed();
    const QString password = ui->lineEdit_login_password->text().trimmed();
    for (const NodeLineInfoField &line : tradingLinesOf(info)) {
        const int id = _udManager->createUserData(type);
        // A store that cannot be made ends the loop but keeps those made before; the caller gives
        // up only when there is none at all.
        if (id == -1)
            break;
        UserData *ud = _udManager->getUserData(id);
        if (!ud)
            break;
        // senderUDID() looks stores up in this map, so a signal sent before the entry exists would
        // be taken for a stranger's and dropped.
        _mapUserData.insert(id, ud);
        ud->setLoginUserID(account);
        ud->setLoginPW(password);
        connect(ud, &UserData::signal_TDConnectionState, this, &loginDlg::slot_TDconnectionState);
        connect(ud, &UserData::signal_MDConnectionState, this, &loginDlg::slot_MDconnectionState);
        connect(ud, &UserData::signal_LZVAConnectionState, this, &loginDlg::slot_LZVAConnectionState);
        connect(ud, &UserData::signal_RspGetConnectionInfoFinished, this, &loginDlg::slot_RspGetConnectionInfoFinished);
        if (InitProcess *chain = ud->getInitProcess())
            connect(chain, &InitProcess::signal_update_LoginStatus, this, &loginDlg::slot_updateLoginStatus);
        ud->UpdateAllNodeInfo(info, line);
        NodeLoginStatus s;
        s.udid = id;
        s.nodeID = ud->getTDNodeID();
        _mapLoginStatus.insert(id, s);
        // The interfaces are started last, after the connections, the node data and the status
        // record are in place, so that even an early connection signal finds its record.
        ud->initTDApi();
        ud->initXMdApi();
        ud->initLZVAApi();
        ud->initEMdApi();
    }
    // The lowest id goes first; onNodeLineDone() goes on through the others in ascending order.
    _curLoginUDID = _mapUserData.isEmpty() ? -1 : _mapUserData.firstKey();
}

// Disconnects each store and its chain before deletion, so that no late signal reaches the slots,
// then forgets the status records. _curLoginUDID is left alone: loginProcess_cancel() resets it
// itself, and CreateSeveralUserData() sets it anew.
void loginDlg::deleteCreatedStores()
{
    const QList<int> ids = _mapUserData.keys();
    for (int id : ids) {
        if (UserData *ud = _mapUserData.value(id)) {
            disconnect(ud, nullptr, this, nullptr);
            if (InitProcess *chain = ud->getInitProcess())
                disconnect(chain, nullptr, this, nullptr);
        }
        _udManager->deleteUserData(id);
    }
    _mapUserData.clear();
    _mapLoginStatus.clear();
}

void loginDlg::loginProcess_start()
{
    // Raised before the chains start, so that an answer they give at once is already treated as
    // part of a running login.
    _isLoginRunning = true;
    for (UserData *ud : qAsConst(_mapUserData))
        ud->startInitProcess();
    ui->lineEdit_login_account->setEnabled(false);
    ui->lineEdit_login_password->setEnabled(false);
    ui->lineedit_login_verification->setEnabled(false);
    ui->widget_loginbtn->hide();
    ui->pushButton_login->setEnabled(false);
    ui->checkBox_newWindow->setEnabled(false);
    ui->pushButton_cancel_login->show();
    ui->pushButton_cancel_login->setEnabled(true);
    ui->label_login_Address->setEnabled(false);
    for (QRadioButton *b : {ui->radioButton_stock, ui->radioButton_credit, ui->radioButton_stockoption})
        b->setEnabled(false);
}

void loginDlg::loginProcess_cancel()
{
    // Lowered before anything is stopped, so that the slots take no new step while the chains and
    // stores go away.
    _isLoginRunning = false;
    _loginTimer->stop();
    for (UserData *ud : qAsConst(_mapUserData))
        ud->stopInitProcess();
    ui->pushButton_cancel_login->setEnabled(false);
    drawNewVerificationCode();
    deleteCreatedStores();
    _curLoginUDID = -1;
    dropPendingSpeedTest();
    ui->label_login_response->setText(QStringLiteral("正在取消登录中..."));
    // The delay keeps the message readable and the form locked for a moment. With the dialog as
    // context object, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(kRestoreFormMs, this, &loginDlg::restoreForm);
}

void loginDlg::drawNewVerificationCode()
{
    _vcLabel->slot_reflushVerification();
    ui->lineedit_login_verification->clear();
}

void loginDlg::restoreForm()
{
    if (_isLoginRunning)
        return;   // a new login started meanwhile
    ui->pushButton_cancel_login->hide();
    ui->lineEdit_login_account->setEnabled(true);
    ui->lineEdit_login_password->setEnabled(true);
    ui->lineedit_login_verification->setEnabled(true);
    ui->widget_loginbtn->show();
    ui->pushButton_login->setEnabled(true);
    ui->checkBox_newWindow->setEnabled(true);
    ui->label_login_Address->setEnabled(true);
    ui->label_login_response->setText(GetDisplayTDNodeLine());
    for (QRadioButton *b : {ui->radioButton_stock, ui->radioButton_credit, ui->radioButton_stockoption})
        b->setEnabled(!_isFromMainWindow);
}

// Fills the stores from local cache files. A missing or bad file is only logged and never stops
// the login; kinds other than stock and credit are skipped.
void loginDlg::loadSecInfoFromFile()
{
    for (UserData *ud : qAsConst(_mapUserData)) {
        const ApiType type = ud->getApiType();
        if (type != ApiType_Stock && type != ApiType_Credit)
            continue;
        int count = 0;
        bool loaded = ud->vReadSecInfoDatFile(count);
        if (!loaded) {
            logLine(QStringLiteral("MySecInfo.dat不存在或格式有误"));
            // The text file is a fallback, tried only when the .dat file could not be read.
            loaded = ud->vReadSecInfoTxtFile(count);
            if (!loaded)
                logLine(QStringLiteral("MySecInfo.txt不存在或格式有误"));
        }
        if (loaded) {
            ud->vUpdateCompleterModels();
            logLine(Util::ParseApiTypeCN(type) + QStringLiteral("证券信息缓存文件加载完成，共计") +
                    QString::number(count) + QStringLiteral("条"));
        }
        // Credit accounts need a second list, read whether or not the first one was loaded; the
        // count is reset so that it does not carry over.
        if (type == ApiType_Credit) {
            count = 0;
            if (ud->vReadBrokerCreditSecurityFile(count))
                logLine(QStringLiteral("两融公司资格证券缓存文件加载完成，共计") + QString::number(count) +
                        QStringLiteral("条"));
            else
                logLine(QStringLiteral("MyBrokerCreditSecurity.dat不存在或格式有误"));
        }
    }
}

// ---------------------------------------------------------------- per-store requests

void loginDlg::reqSingleTDUserLogin(int udid)
{
    UserData *ud = _mapUserData.value(udid);
    if (!ud)
        return;
    ud->reqTDUserLogin(ui->lineEdit_login_account->text().trimmed(), ui->lineEdit_login_password->text().trimmed());
    ui->label_login_response->setText(QStringLiteral("交易账号登录中..."));
    // Restarted with each request, so that the limit applies to a step and not to the login of all
    // lines together.
    _loginTimer->start();
}

void loginDlg::reqSingleXMDUserLogin(int udid)
{
    UserData *ud = _mapUserData.value(udid);
    if (!ud)
        return;
    ud->reqMDUserLogin(ui->lineEdit_login_account->text().trimmed(), ui->lineEdit_login_password->text().trimmed());
    _loginTimer->start();
}

void loginDlg::reqSingleLZUserLogin(int udid)
{
    UserData *ud = _mapUserData.value(udid);
    if (!ud)
        return;
    // Leaves the timer alone: this login runs beside the trading login, whose time limit goes on.
    ud->ReqVAUserLogin(ui->lineEdit_login_account->text().trimmed(), ui->lineEdit_login_password->text().trimmed());
}

// ---------------------------------------------------------------- events of the node lines

void loginDlg::slot_TDconnectionState(bool is_connected, int)
{
    const int id = senderUDID();
    NodeLoginStatus *s = statusOf(id);
    if (!s)
        return;
    s->isTDConnected = is_connected;
    if (is_connected)
        return;   // the store asks for the connection information itself
    // A line that comes back has to get its connection information again before it may log in.
    s->isRspConnectionInfo = false;
    s->msg = QStringLiteral("[%1]交易线路断开").arg(s->nodeID);
    if (!_isLoginRunning)
        return;
    s->status = LoginStatus_DoneFail;
    // Copied because the cancel below clears the status map, after which s points to nothing.
    const QString node = s->nodeID;
    loginProcess_cancel();
    popupMSG(QStringLiteral("[%1]交易线路已断开，停止登录").arg(node));
}

void loginDlg::slot_RspGetConnectionInfoFinished(int)
{
    const int id = senderUDID();
    NodeLoginStatus *s = statusOf(id);
    if (!s)
        return;
    // Recorded for every line, also one whose turn has not come: onNodeLineDone() reads it later
    // to decide whether that line can log in at once.
    s->isRspConnectionInfo = true;
    if (!_isLoginRunning || id != _curLoginUDID)
        return;
    // Read before the request, so that s is not used after a call that may change the records.
    const bool lzva = s->isLZVAConnected;
    reqSingleTDUserLogin(id);
    if (lzva)
        reqSingleLZUserLogin(id);
}

void loginDlg::slot_LZVAConnectionState(bool is_connected, int)
{
    const int id = senderUDID();
    NodeLoginStatus *s = statusOf(id);
    if (!s)
        return;
    s->isLZVAConnected = is_connected;
    // Needs both the connection and the connection information. Whichever comes second sends the
    // login: this slot, or slot_RspGetConnectionInfoFinished().
    if (is_connected && _isLoginRunning && id == _curLoginUDID && s->isRspConnectionInfo)
        reqSingleLZUserLogin(id);
}

void loginDlg::slot_MDconnectionState(bool is_connected, int)
{
    const int id = senderUDID();
    NodeLoginStatus *s = statusOf(id);
    if (!s)
        return;
    s->isMDConnected = is_connected;
    // Unlike the trading login, this one waits only for its own connection and not for the
    // connection information.
    if (is_connected && _isLoginRunning && id == _curLoginUDID)
        reqSingleXMDUserLogin(id);
}

void loginDlg::slot_updateLoginStatus(bool is_success, QString msg, int interval)
{
    const int id = senderUDID();
    NodeLoginStatus *s = statusOf(id);
    if (!s)
        return;
    const QString text = QStringLiteral("[%1]%2").arg(s->nodeID, msg);
    // Three cases follow: progress shows its text and restarts the timer, "OK" finishes the line,
    // and a failure ends the whole login, including lines that are already in.
    if (is_success && msg != kChainDone) {
        if (!_isLoginRunning)
            return;
        ui->label_login_response->setText(text);
        // The sender sets the time for its next step. QTimer keeps this interval, so a later
        // start() without an argument uses it too.
        _loginTimer->start(interval);
        return;
    }
    if (is_success) {
        s->status = LoginStatus_DoneSuccess;
        if (_isLoginRunning)
            onNodeLineDone(id);
        return;
    }
    s->status = LoginStatus_DoneFail;
    if (!_isLoginRunning)
        return;
    // The cancel writes its own message into the label, so the answer has to be set after it. The
    // text was built earlier because s is gone by now. For "[3]a" followed by a second line, the
    // label shows "[3]a" and the box both lines.
    loginProcess_cancel();
    // The status line takes the answer's first line; the box gives it whole.
    ui->label_login_response->setText(text.section(QLatin1Char('\n'), 0, 0));
    popupMSG(text);
}

// Closes the finished line, then passes the turn to the first line that is not done, or accepts
// the dialog when none is left. With stores 4, 5 and 6, the end of 4 starts 5, and the end of 6
// completes the login.
void loginDlg::onNodeLineDone(int udid)
{
    UserData *ud = _mapUserData.value(udid);
    const QString node = _mapLoginStatus.value(udid).nodeID;
    if (ud)
        ud->startTimerOrderTrade();
    ui->label_login_response->setText(QStringLiteral("[%1]登录成功！").arg(node));
    _loginTimer->stop();
    if (ud) {
        ud->setIsTDLoginOnce(true);
        ud->setIsInitProcess(false);
    }
    for (auto it = _mapLoginStatus.begin(); it != _mapLoginStatus.end(); ++it) {
        if (it->status == LoginStatus_DoneSuccess)
            continue;
        it->status = LoginStatus_Running;
        const int next = it.key();
        // Set before the requests and also when none can be sent yet: the connection slots compare
        // with it, and send the login themselves once the missing connection arrives.
        _curLoginUDID = next;
        // A copy, so that the decisions below rest on one state, whatever the requests do to the
        // records.
        const NodeLoginStatus s = it.value();
        if (s.isTDConnected && s.isRspConnectionInfo) {
            reqSingleTDUserLogin(next);
            if (s.isLZVAConnected)
                reqSingleLZUserLogin(next);
        }
        if (s.isMDConnected)
            reqSingleXMDUserLogin(next);
        return;
    }

    // Every line is in: the stores now belong to the program.
    _isLoginRunning = false;
    // Tells the destructor to leave the stores alone. _mapUserData is not cleared, because the
    // caller still reads the ids through getListUDID().
    _isAccepted = true;
    for (UserData *store : qAsConst(_mapUserData)) {
        // The stores outlive the dialog, so their later signals must no longer reach its login
        // slots.
        disconnect(store, nullptr, this, nullptr);
        if (InitProcess *chain = store->getInitProcess())
            disconnect(chain, nullptr, this, nullptr);
    }
    WindowManager *wm = WindowManager::instance();
    // Saved only here, with every line in, so a failed or cancelled login leaves the last login
    // unchanged.
    wm->UpdateLastLoginInfo(_loginInfoInUse, _isFromMainWindow);
    wm->writeLastLoginInfoIni();
    accept();
}

void loginDlg::slot_OverTimed()
{
    if (!_isLoginRunning)
        return;
    loginProcess_cancel();
    // An open box means that the user is already being told something; the login is still
    // cancelled, but no second box is put on top.
    if (_msgBoxDepth == 0)
        popupMSG(QStringLiteral("登录超时，请重新尝试！"));
}

} // namespace LOZ_SC_Space
