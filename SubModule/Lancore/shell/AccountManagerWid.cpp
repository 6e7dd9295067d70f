/*
 * Lists the stock and credit accounts in a tree and lets the user log further ones in or out.
 * refresh rebuilds the whole tree from UserDataManager and runs again whenever WindowManager
 * reports a change; kind and account id travel in the items' data roles. Signals from the item
 * delegate and the login menu end in slot_LogIn or slot_LogOut. Logging out first passes its
 * refusals and a possible confirmation, then closes the account's windows and deletes its data
 * last, from a timer.
 */
#include "shell/AccountManagerWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/LayoutSubWin.h"
#include "shell/Lanterm.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceStrategyBase.h"
#include "table/AccountManagerItemDelegate.h"
#include "ui_AccountManagerWid.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>

namespace LOZ_SC_Space {

AccountManagerWid::AccountManagerWid(QWidget *parent) : ISubModuleDlg(parent), ui(new Ui_AccountManagerWid)
{
    ui->setupUi(this);

    auto *menu = new QMenu(ui->toolButton_accountmanager_addsubaccount);
    QAction *stock = menu->addAction(QStringLiteral("普通账号登录"));
    QAction *credit = menu->addAction(QStringLiteral("两融账号登录"));
    connect(stock, &QAction::triggered, this, &AccountManagerWid::slot_actionKplStockMNA_triggered);
    connect(credit, &QAction::triggered, this, &AccountManagerWid::slot_actionKplCreditMNA_triggered);
    // setMenu does not take ownership; the menu is deleted with the tool button, which is its
    // parent.
    ui->toolButton_accountmanager_addsubaccount->setMenu(menu);

    QTreeView *tree = ui->treeView_accountmanager;
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    delegate = new AccountManagerItemDelegate(this);
    tree->setItemDelegate(delegate);
    connect(delegate, &AccountManagerItemDelegate::signalAccountManagerLogIn, this, &AccountManagerWid::slot_LogIn);
    connect(delegate, &AccountManagerItemDelegate::signalAccountManagerLogOut, this, &AccountManagerWid::slot_LogOut);
    // A view does not own its model, so the tree is made the parent. The member pointer is
    // therefore valid only as long as the tree is.
    model = new QStandardItemModel(tree);
    model->setHorizontalHeaderLabels({QStringLiteral("  客户号"), QStringLiteral("  信息")});
    tree->setModel(model);
    tree->setColumnWidth(0, 150);
    tree->header()->setObjectName(QStringLiteral("accountmanagerwid_hHeader"));

    WindowManager *wm = WindowManager::instance();
    connect(wm, &WindowManager::signalUpdateInvestorIDList, this, &AccountManagerWid::refresh);
    connect(wm, &WindowManager::signalUpdateLastLoginRecord, this, &AccountManagerWid::refresh);
    // Accounts logged in before the panel was opened send no new signal, so the first fill has to
    // be asked for.
    refresh();
}

AccountManagerWid::~AccountManagerWid()
{
    delete ui;
}

void AccountManagerWid::refresh()
{
    // Grouping by kind keeps the accounts of one kind in registry order. The registry's vector may
    // hold null entries, which are skipped.
    QMap<int, QVector<UserData *>> byKind;
    for (UserData *ud : UserDataManager::instance()->vecUserData) {
        if (ud)
            byKind[ud->getApiType()].append(ud);
    }
    model->removeRows(0, model->rowCount());

    // The fixed list sets the order of the rows and limits the tree to these two kinds; accounts
    // of another kind are grouped above but get no row.
    for (int kind : {int(ApiType_Stock), int(ApiType_Credit)}) {
        const QString kindText = Util::ParseApiTypeCN(ApiType(kind));
        const QVector<UserData *> accounts = byKind.value(kind);
        if (accounts.isEmpty()) {
            auto *name = new QStandardItem(kindText + QStringLiteral(" (未登录)"));
            // Column 0 carries the kind in UserRole and the account id in the role after it, with
            // -1 for no account. Column 1 carries -1 or 1 for logged out or in. The branch below
            // must fill the same roles.
            name->setData(kind, Qt::UserRole);
            name->setData(-1, Qt::UserRole + 1);
            auto *info = new QStandardItem(QString());
            info->setData(-1, Qt::UserRole);
            model->appendRow({name, info});
            continue;
        }
        for (UserData *ud : accounts) {
            auto *name = new QStandardItem(kindText + QStringLiteral(" (") + ud->getLoginUserID() + QLatin1Char(')'));
            name->setData(kind, Qt::UserRole);
            name->setData(ud->getUserDataID(), Qt::UserRole + 1);
            auto *info = new QStandardItem(ud->getLZVAlastloginrecord());
            info->setData(1, Qt::UserRole);
            const QList<QPair<QString, QString>> fronts = {
                {QStringLiteral("TD-交易前置"), ud->getTDName()},
                {QStringLiteral("MD-行情前置"), ud->getXMDName()},
                {QStringLiteral("LZ-增值前置"), ud->getLZVAName()},
            };
            // The three front rows hang under the column 0 item, as a tree view shows the children
            // of the first column only.
            for (const auto &front : fronts)
                name->appendRow({new QStandardItem(front.first), new QStandardItem(QLatin1Char(' ') + front.second)});
            model->appendRow({name, info});
        }
    }
    // Removing the rows also dropped their expanded state, so it is restored for the whole tree
    // after each rebuild.
    ui->treeView_accountmanager->expandAll();
}

void AccountManagerWid::on_pushButton_accountmanager_refresh_clicked()
{
    refresh();
}

void AccountManagerWid::on_pushButton_accountmanager_close_clicked()
{
    emit signal_pushbutton_cancel();
}

// window() is the top-level widget holding this panel, and the main window is expected to be its
// parent. The result is null when that window has no parent or one of another class; a login
// request then does nothing.
Lanterm *AccountManagerWid::mainWindow() const
{
    QWidget *top = window();
    return top ? qobject_cast<Lanterm *>(top->parentWidget()) : nullptr;
}

void AccountManagerWid::slot_LogIn(int markettype)
{
    if (Lanterm *w = mainWindow())
        w->LogInAccount(ApiType(markettype));
}

void AccountManagerWid::slot_actionKplStockMNA_triggered(bool)
{
    slot_LogIn(ApiType_Stock);
}

void AccountManagerWid::slot_actionKplCreditMNA_triggered(bool)
{
    slot_LogIn(ApiType_Credit);
}

void AccountManagerWid::slot_LogOut(int udid)
{
    qDebug() << "slot_LogOut: UDID=" << udid;
    WindowManager *wm = WindowManager::instance();
    UserDataManager *registry = UserDataManager::instance();
    // The row clicked may be out of date, so the account is looked up again and the tree is
    // rebuilt if it has gone.
    if (!registry->getUserData(udid)) {
        wm->popupMsgBoxInfo(QStringLiteral("无法登出：不存在已登录的账号"), this, QString());
        refresh();
        return;
    }
    if (registry->vecUserData.size() == 1) {
        wm->popupMsgBoxInfo(QStringLiteral("无法登出，至少需要一个市场账号保持登录状态。"), this, QString());
        refresh();
        return;
    }
    // The account's panels, and its strategy services also when no panel of
    // their desk is open: the log-out ends them all.
    const QVector<Lanterm *> windows = wm->getVecMainWindowsByUDID(udid);
    QSet<int> running = ServiceStrategyBase::runningTaskKinds(udid);
    QMap<int, QStringList> unrestored = ServiceStrategyBase::unrestoredTasksOf(udid);
    for (Lanterm *w : windows) {
        if (!w || !w->getLayout())
            continue;
        // The same kind may be reported by the services and by several windows. The set keeps it
        // once, while the texts of unrestored tasks are appended, so two windows with one such
        // task each give two entries under that kind.
        running |= w->getLayout()->CheckSubwinsTaskRunning();
        const QMap<int, QStringList> lost = w->getLayout()->CheckSubwinsUnrestoredTasks();
        for (auto it = lost.constBegin(); it != lost.constEnd(); ++it)
            unrestored[it.key()] += it.value();
    }
    // Running tasks refuse the log-out before unsavedTasksOf is called, so this exit leaves the
    // account and its windows as they were.
    if (!running.isEmpty()) {
        QList<int> kinds = running.values();
        // A set has no fixed order; sorting keeps the kinds in the same order each time the
        // message is shown.
        std::sort(kinds.begin(), kinds.end());
        QString text = QStringLiteral("该账号有任务仍在执行中无法登出，请先暂停或停止所有任务。");
        for (int kind : kinds)
            text += QStringLiteral("\n\t-") + Util::ParseSubwinType(kind);
        wm->popupMsgBoxInfo(text, this, QString());
        return;
    }
    // The tasks' file is written now; what that write cannot store is lost
    // with the account (an open algorithmic panel tries once more as it
    // closes), told with the write's reason.
    QStringList whys;
    const QMap<int, QStringList> unsaved = ServiceStrategyBase::unsavedTasksOf(udid, &whys);
    QString lost;
    if (!unrestored.isEmpty())
        lost += QStringLiteral("以下等待或暂停中的任务登出后不会恢复：") + LayoutSubWin::unrestoredTasksText(unrestored, false)
                + QLatin1Char('\n');
    if (!unsaved.isEmpty())
        lost += QStringLiteral("以下等待或暂停中的任务未能存入任务文件（%1），登出后不会恢复：")
                    .arg(whys.join(QStringLiteral("；")))
                + LayoutSubWin::unrestoredTasksText(unsaved, false) + QLatin1Char('\n');
    // The question is asked only when something would be lost; otherwise the log-out goes ahead
    // without one. Declining keeps the account logged in, though the tasks' file has been written
    // by then.
    if (!lost.isEmpty()
        && !wm->popupMsgBoxConfirm(QStringLiteral("登出账号"), lost + QStringLiteral("是否确认登出？"), this)) {
        refresh();
        return;
    }
    // Equal counts mean every main window belongs to this account: with 2 of 2 a new one is
    // opened, with 2 of 3 one remains anyway. The list was taken earlier, so the new window is not
    // among those closed below.
    if (windows.size() == wm->mainWindows.all().size()) {
        // Some main window must stay: open one for another account first.
        int other = -1;
        for (UserData *ud : registry->vecUserData) {
            if (ud && ud->getUserDataID() != udid) {
                other = ud->getUserDataID();
                break;
            }
        }
        if (other != -1)
            wm->initMainWindow(ApiType(registry->getUserData(other)->getApiType()), other, true);
    }
    for (Lanterm *w : windows) {
        // Hiding takes effect at once, while the close event waits for the event loop. The slot
        // can thus finish before a window that may hold this panel starts to close.
        w->setVisible(false);
        QCoreApplication::postEvent(w, new QEvent(QEvent::Close));
    }
    // The store goes after the closing windows have handled their events.
    // The dialog of this panel may close with them, so the deletion must not
    // depend on the panel.
    QPointer<AccountManagerWid> self(this);
    // With wm as context the timer still fires after the panel is gone. The lambda holds udid by
    // value and reaches the panel only through the QPointer, which turns null when the panel is
    // deleted.
    QTimer::singleShot(0, wm, [udid, self]() {
        qDebug() << "singleShot udID = " << udid;
        // Moves the auto lock off this account while its data still exists; the deletion must stay
        // after it.
        WindowManager::instance()->moveAutoLockFrom(udid);
        UserDataManager::instance()->deleteUserData(udid);
        if (self)
            self->refresh();
    });
}

} // namespace LOZ_SC_Space
