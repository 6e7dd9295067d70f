// Closing a main window (alone, or ending the program) and the window's
// stack of modal dialogs.
#include "shell/Lanterm.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/LayoutSubWin.h"
#include "shell/ProgramFile.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceStrategyBase.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QTimer>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

// The message and a line "\n\t-<kind name>" per kind with running tasks.
QString runningTasksText(const QString &head, const QSet<int> &kinds)
{
    QList<int> sorted = kinds.values();
    std::sort(sorted.begin(), sorted.end());
    QString text = head;
    for (int kind : sorted)
        text += QStringLiteral("\n\t-") + Util::ParseSubwinType(kind);
    return text;
}

void mergeTasks(QMap<int, QStringList> &into, const QMap<int, QStringList> &tasks)
{
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it)
        into[it.key()] += it.value();
}

} // namespace

void Lanterm::closeEvent(QCloseEvent *event)
{
    if (isSettingUp) {
        isCloseDeferred = true;
        event->ignore();
        return;
    }
    WindowManager *wm = WindowManager::instance();
    // Asked to end (a system shutdown): nothing is asked and nothing holds.
    const bool ending = wm->isEndingOnTermination();
    const QSet<int> ownRunning = layout && !ending ? layout->CheckSubwinsTaskRunning() : QSet<int>();
    if (!ownRunning.isEmpty()) {
        wm->popupMsgBoxInfo(runningTasksText(QStringLiteral("有任务仍在执行中无法退出，请先暂停或停止所有任务。"), ownRunning),
                            this, QString());
        event->ignore();
        isQuitRequested = false;
        return;
    }
    if (wm->mainWindows.all().size() == 1)
        isQuitRequested = true;

    if (!isQuitRequested) {
        // A further window closes alone and silently.
        closeAllModalDlg();
        saveLayoutAndColumns();
        // A further window closing as the program ends: the loop that would
        // show a failed save's message is about to stop. At a termination
        // nobody is there to answer it; the log keeps it.
        if (wm->getReadyToQuit() && !ending)
            showWaitingFileMessages(this);
        disconnect(wm, &WindowManager::signalUpdateInvestorIDList, this, &Lanterm::slot_UpdateInvestorIDList);
        wm->mainWindows.remove(this);
        deleteLater();
        event->accept();
        return;
    }

    // The panels, and the accounts' strategy services also when no panel of
    // their desk is open: the program's end ends them all.
    QSet<int> running;
    QuitTasks tasks;
    for (Lanterm *w : wm->mainWindows.all()) {
        if (ending || !w || !w->layout)
            continue;
        running |= w->layout->CheckSubwinsTaskRunning();
        mergeTasks(tasks.unrestored, w->layout->CheckSubwinsUnrestoredTasks());
    }
    for (UserData *ud : UserDataManager::instance()->vecUserData) {
        if (ending || !ud)
            continue;
        running |= ServiceStrategyBase::runningTaskKinds(ud->getUserDataID());
    }
    if (!running.isEmpty()) {
        wm->popupMsgBoxInfo(
            runningTasksText(QStringLiteral("有任务仍在执行中无法退出程序，请先暂停或停止所有任务。"), running), this, QString());
        event->ignore();
        isQuitRequested = false;
        return;
    }
    for (UserData *ud : UserDataManager::instance()->vecUserData) {
        if (ending || !ud)
            continue;
        mergeTasks(tasks.unrestored, ServiceStrategyBase::unrestoredTasksOf(ud->getUserDataID()));
        mergeTasks(tasks.unsaved, ServiceStrategyBase::unsavedTasksOf(ud->getUserDataID(), &tasks.whys));
    }

    if (!ending && !continueToClose(tasks)) {
        wm->setReadyToQuit(false);
        event->ignore();
        isQuitRequested = false;
        return;
    }

    closeAllModalDlg();
    wm->setReadyToQuit(true);
    saveLayoutAndColumns();
    emit wm->signal_SaveFilesBeforeQuit();
    if (!ending)
        showWaitingFileMessages(this);
    // The others get their close events before this window leaves the
    // list, so each still closes alone and saves its own files.
    for (Lanterm *w : wm->mainWindows.all()) {
        if (w && w != this)
            QCoreApplication::postEvent(w, new QEvent(QEvent::Close));
    }
    disconnect(wm, &WindowManager::signalUpdateInvestorIDList, this, &Lanterm::slot_UpdateInvestorIDList);
    QTimer::singleShot(0, this, [this]() {
        leaveMainWindowList();
        deleteLater();
    });
    gIsPostAutoUpdate = wm->isPostAutoUpdate;
    wm->releaseSpdLog();
    event->accept();
}

bool Lanterm::writesLayoutOnClose() const
{
    // While the program quits, the account's primary window writes the
    // record the next start restores; a further window must not overwrite it.
    if (isMain || !WindowManager::instance()->getReadyToQuit())
        return true;
    for (Lanterm *w : WindowManager::instance()->mainWindows.all()) {
        if (w && w != this && w->udid == udid && w->isMain)
            return false;
    }
    return true;
}

void Lanterm::saveLayoutAndColumns()
{
    if (!userData)
        return;
    if (writesLayoutOnClose())
        SaveLayoutToJson(userData->getSubWinJsonFilePath());
    WindowManager::instance()->saveColsToJson(apiType, userData->getTableHeaderFilePath());
}

bool Lanterm::continueToClose(const QuitTasks &tasks)
{
    const MsgBoxButtons buttons{
        {QMessageBox::Ok, {QStringLiteral("确 定[Y]"), QCoreApplication::translate("Lanterm", "y")}},
        {QMessageBox::Cancel, {QStringLiteral("取 消[N]"), QCoreApplication::translate("Lanterm", "n")}},
    };
    QString text = QStringLiteral("<font size='4'>是否确认退出程序？</font>");
    if (!tasks.unrestored.isEmpty())
        text += QStringLiteral("<br><br>以下等待或暂停中的任务退出后不会恢复：")
                + LayoutSubWin::unrestoredTasksText(tasks.unrestored, true);
    // The quit writes their file once more: the question says so.
    if (!tasks.unsaved.isEmpty())
        text += QStringLiteral("<br><br>以下等待或暂停中的任务未能存入任务文件（%1），退出时将再保存一次，保存成功才会在下次启动时恢复：")
                    .arg(tasks.whys.join(QStringLiteral("；")).toHtmlEscaped())
                + LayoutSubWin::unrestoredTasksText(tasks.unsaved, true);
    const int answer = WindowManager::instance()->popupMsgBoxConfirmCustomButtons(
        QStringLiteral("岚鸥舟交易终端"), text, buttons, QApplication::desktop(), MsgBoxText::Markup);
    return answer == QMessageBox::Ok;
}

// ---- modal dialogs

void Lanterm::addModalDlg(FramelessFloatDlg *dlg)
{
    vecModalDlg.append(dlg);
}

void Lanterm::closeTopModalDlg()
{
    if (vecModalDlg.isEmpty())
        return;
    QPointer<FramelessFloatDlg> dlg = vecModalDlg.takeLast();
    if (dlg) {
        dlg->deleteLater();
        dlg->reject();
    }
}

void Lanterm::closeAllModalDlg()
{
    while (!vecModalDlg.isEmpty())
        closeTopModalDlg();
}

void Lanterm::closeModalDlg(FramelessFloatDlg *dlg)
{
    if (!dlg)
        return;
    const int at = vecModalDlg.lastIndexOf(dlg);
    if (at >= 0)
        vecModalDlg.remove(at);
    dlg->deleteLater();
    dlg->reject();
}

} // namespace LOZ_SC_Space
