// The login dialog's choice of server lines per account kind: built from the
// address list and the last login, refined by speed tests and by the node
// selection dialog.
#include "login/loginDlg.h"

#include "login/LoginHooks.h"
#include "login/MySpeedTest.h"
#include "login/NodeSelectorDlg.h"
#include "shell/WindowManager.h"

#include "ui_loginDlg.h"

namespace LOZ_SC_Space {

// Acts only when the checked button stands for a kind other than the current one, so clicking the
// chosen kind again keeps its stores and its pending speed test.
void loginDlg::slot_radioButtonApiType_clicked()
{
    const std::pair<QRadioButton *, int> buttons[] = {
        {ui->radioButton_stock, 1}, {ui->radioButton_credit, 2}, {ui->radioButton_stockoption, 3}};
    for (const auto &b : buttons) {
        if (b.first->isChecked() && b.second != _typeUsing) {
            HandleApiTypeChanged(b.second);
            return;
        }
    }
}

// The kind is set before ResetCurLoginInfo(), which reads it, and the old test is dropped before
// it too, because the reset may start a new test whose state has to survive.
void loginDlg::HandleApiTypeChanged(int typeUsing)
{
    deleteCreatedStores();
    _typeUsing = typeUsing;
    dropPendingSpeedTest();
    ResetCurLoginInfo();
    ui->label_login_response->setText(GetDisplayTDNodeLine());
}

void loginDlg::dropPendingSpeedTest()
{
    // With the id at -1, slot_RspSpeedTestResult() ignores whatever the old test still reports.
    _speedTestReqID = -1;
    _speedTestTypeUsing = -1;
    _mapSpeedTestNodes.clear();
}

// Makes sure that the current kind has a login info. Returns the number of addresses sent to a
// speed test, 0 when the info exists already or nothing needs testing, and -1 on failure. Keeping
// an existing info means that a choice of lines survives a switch to another kind and back.
int loginDlg::ResetCurLoginInfo()
{
    const int kind = _typeUsing;
    if (kind < 1 || kind > 3)
        return -1;
    if (_mapCurLoginInfo.contains(kind))
        return 0;
    WindowManager *wm = WindowManager::instance();
    const LoginLineCandidates candidates = CurrentLoginInfo::gather(kind, wm->tdNodeLines, wm->otherNodeLines);
    if (!candidates.completeFor(kind)) {
        popupMSG(QStringLiteral("前置地址配置文件校验失败，请联系支持人员获取帮助！"));
        exitProcess(-1);
        return -1;
    }
    _mapSpeedTestNodes.clear();
    QStringList addrs;
    _mapCurLoginInfo.insert(kind, CurrentLoginInfo::choose(kind, candidates, wm->lastLoginInfo, addrs,
                                                           _mapSpeedTestNodes));
    if (addrs.isEmpty())
        return 0;
    return ReqListSpeedTest(addrs) ? addrs.size() : -1;
}

bool loginDlg::ReqListSpeedTest(const QStringList &addrs)
{
    if (!_speedTestManager)
        return false;
    // Cleared before the request, so that no result of an earlier test matches while the new one
    // is being set up.
    _speedTestReqID = -1;
    // The kind is remembered with the test, because the latencies must go into the record they
    // were measured for.
    _speedTestTypeUsing = _typeUsing;
    return _speedTestManager->ReqSpeedTest(addrs, _speedTestReqID);
}

void loginDlg::slot_RspSpeedTestResult(QString addr, int latency, bool bFinished, int nReqID)
{
    // Only the pending test counts: a late result of an earlier one could
    // otherwise end the pending one early.
    if (_speedTestReqID < 0 || nReqID != _speedTestReqID)
        return;
    const auto it = _mapSpeedTestNodes.find(addr);
    // An address that is not in the map is passed over, but its bFinished still counts: the last
    // result ends the test whichever address it names.
    if (it != _mapSpeedTestNodes.end())
        it->latency = latency;
    if (bFinished) {
        // The latencies have to be applied first, since dropping the test clears both the map and
        // the kind they are applied with.
        UpdateCurLoginInfo();
        dropPendingSpeedTest();
    }
}

void loginDlg::UpdateCurLoginInfo()
{
    if (_speedTestTypeUsing == -1)
        return;
    CurrentLoginInfo::applyLatencies(_mapSpeedTestNodes, _mapCurLoginInfo[_speedTestTypeUsing]);
}

QString loginDlg::GetDisplayTDNodeLine() const
{
    return CurrentLoginInfo::displayTDNodeLine(_typeUsing, _mapCurLoginInfo.value(_typeUsing));
}

void loginDlg::openNodeSelector()
{
    WindowManager *wm = WindowManager::instance();
    QMap<int, QVector<NodeLineInfoField>> lines;
    const QMap<int, QVector<NodeLineInfoField>> td = wm->tdNodeLines.value(_typeUsing);
    lines.insert(AddInfo_BusinessType_TD, td.value(1) + td.value(2));
    // Counts through the enum values from XMD to EMD_SZ, so these must stay consecutive; kinds
    // without lines get no entry.
    for (int kind = AddInfo_BusinessType_XMD; kind <= AddInfo_BusinessType_EMD_SZ; ++kind)
        if (wm->otherNodeLines.contains(kind))
            lines.insert(kind, wm->otherNodeLines.value(kind));

    NodeSelectorDlg dlg(this);
    dlg.initNodeSelector(_typeUsing, lines, _mapCurLoginInfo.value(_typeUsing));
    // When the dialog is dismissed, the earlier choice stays and a running speed test may still
    // refine it.
    if (runModalDialog(&dlg) == QDialog::Accepted) {
        _mapCurLoginInfo.insert(_typeUsing, dlg.getCurSelected());
        // The user's choice stands: a test still running must not replace it.
        dropPendingSpeedTest();
    }
    ui->label_login_response->setText(GetDisplayTDNodeLine());
}

} // namespace LOZ_SC_Space
