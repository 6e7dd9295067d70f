/*
 * Runs real main windows built by the window manager and lets a test steer both what they show and
 * what they are told. Figures and connection states go in through the store: it hands out pointers
 * to its own fields, so a test changes a field and then emits a store signal to make the window
 * read it again. Login questions are answered by a fake seam that also records what was asked. A
 * test adds an account first and opens a window for it second. Teardown goes the other way,
 * windows before accounts, so that no window outlives the account it shows.
 */
#pragma once
// Main windows over test stores in a temporary program folder: the stores'
// figures, fronts and investor ids are set by the test, desks are the test
// desk copied under the desk names the test installs, and every message box
// is answered by the recorder.
#include "windowmanager_fixture.h"

#include "TestUserData.h"
#include "account/UserDataManager.h"
#include "account/credit/CreditRecords.h"
#include "account/option/OptionRecords.h"
#include "account/stock/StockRecords.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/FramelessSubWin.h"
#include "shell/ISubModuleWid.h"
#include "shell/Lanterm.h"
#include "shell/LayoutSubWin.h"
#include "shell/LoginSeam.h"
#include "shell/MainWindowKinds.h"
#include "strategy/ServiceStrategyBase.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace lantest {

// A store whose records, fronts and investor ids the test sets.
class ShellStore : public TestUserData
{
public:
    using TestUserData::TestUserData;
    // The pointer may lead to the creditInfo member, which was never allocated on its own.
    // Clearing it here keeps the base destructor, which runs next, from finding it.
    ~ShellStore() override { pCreditRealTimeInvestorCreditInfo = nullptr; }

    MIRUSTOCKAPI::CMIRUMkplTradingAccountField stockAccount{};
    MIRUCREDITAPI::CMIRUMkplTradingAccountField creditAccount{};
    MIRUSPAPI::CMIRUMkplSPTradingAccountField optionAccount{};
    MIRUCREDITAPI::CMIRUMkplInvestorRealTimeCreditInfoField creditInfo{};
    LOZ_SC_Space::StockAutoCalcResult stockCalc;
    LOZ_SC_Space::CreditAutoCalcResult creditCalc;
    LOZ_SC_Space::SOptionAutoCalcResult optionCalc;
    // Both flags start false, so a new store answers null for its account and its valuation. The
    // records exist all the same and can be filled before the flag is set.
    bool hasAccount = false;
    bool hasCalc = false;

    // The caller gets an untyped pointer and must cast it to the record of the store's own kind; a
    // kind other than stock or credit gets the option record. The pointer leads to the member
    // itself, so later changes by the test show through it.
    void *vGetTradingAccount() override
    {
        if (!hasAccount)
            return nullptr;
        switch (getApiType()) {
        case LOZ_SC_Space::ApiType_Stock: return &stockAccount;
        case LOZ_SC_Space::ApiType_Credit: return &creditAccount;
        default: return &optionAccount;
        }
    }
    void *vGetAutoCalcResult() override
    {
        if (!hasCalc)
            return nullptr;
        switch (getApiType()) {
        case LOZ_SC_Space::ApiType_Stock: return &stockCalc;
        case LOZ_SC_Space::ApiType_Credit: return &creditCalc;
        default: return &optionCalc;
        }
    }
    // Replaces the list and emits nothing, so an open window's selector needs a rebuild, such as
    // wm->updateInvestorIDList(), to show it.
    void setMonitored(const QStringList &ids) { listMonitorAccount = ids; }
    void setFronts(const QString &td, const QString &md, const QString &va)
    {
        nodeTD.AddressName = td;
        nodeMD.AddressName = md;
        nodeLZVA.AddressName = va;
    }
    void setValueAdded(bool connected, bool loggedIn)
    {
        bIsLZVAConnected = connected;
        bIsLZVALoginNow = loggedIn;
    }
    void setRepo(double today, double unexpired)
    {
        dTodayRepoAmount = today;
        dPreRepoAmount = unexpired;
    }
    void setCreditInfo(bool present) { pCreditRealTimeInvestorCreditInfo = present ? &creditInfo : nullptr; }
};

// Answers the login subsystem's questions without dialogs.
class FakeLoginSeam : public LOZ_SC_Space::LoginSeam
{
public:
    // 1 lets the login go through; with 0 the shell destroys the dialog and opens no window.
    int execResult = 1;
    QList<int> udids;
    bool newWindow = false;
    QList<QPair<int, bool>> created; // (kind, isAddAccount)
    int destroyedDialogs = 0;
    QList<int> autoLocks;            // accounts an auto-lock was built for
    int autoLocksDestroyed = 0;
    int idleResets = 0;

    LOZ_SC_Space::loginDlg *createLoginDlg(LOZ_SC_Space::ApiType type, bool isAddAccount) override
    {
        created.append({int(type), isAddAccount});
        return token<LOZ_SC_Space::loginDlg>();
    }
    int execLoginDlg(LOZ_SC_Space::loginDlg *) override { return execResult; }
    QList<int> getListUDID(LOZ_SC_Space::loginDlg *) override { return udids; }
    bool getIsCreateNewWindow(LOZ_SC_Space::loginDlg *) override { return newWindow; }
    // Only counts, as no dialog was allocated. After a finished login the count must match
    // created.size().
    void destroyLoginDlg(LOZ_SC_Space::loginDlg *) override { ++destroyedDialogs; }
    LOZ_SC_Space::UserInactivityDetectDlg *createAutoLock(int udid) override
    {
        autoLocks.append(udid);
        return token<LOZ_SC_Space::UserInactivityDetectDlg>();
    }
    void resetIdleLimit(LOZ_SC_Space::UserInactivityDetectDlg *) override { ++idleResets; }
    void destroyAutoLock(LOZ_SC_Space::UserInactivityDetectDlg *) override { ++autoLocksDestroyed; }

private:
    // An opaque handle; the shell never looks inside the dialogs.
    template <class T>
    T *token()
    {
        // Each call yields the same address, so a handle is good for being non-null and nothing
        // else: dialogs are told apart by the recorded calls, not by pointer.
        return reinterpret_cast<T *>(&handle);
    }
    int handle = 0;
};

// An account's service whose task file could not be written.
class UnsavedTasks : public LOZ_SC_Space::ServiceStrategyBase
{
public:
    UnsavedTasks(int udID, QStringList tasks, QString why)
        : ServiceStrategyBase(udID, nullptr), m_tasks(std::move(tasks)), m_why(std::move(why))
    {
    }
    int taskWindowKind() const override { return LOZ_SC_Space::Subwin_Type::Strategy; }
    // The reason is appended once however many tasks there are: two tasks give two names but one
    // reason, so the lists do not run in parallel. A null whys asks for the names alone.
    QStringList unsavedTasks(QStringList *whys) override
    {
        if (whys)
            *whys << m_why;
        return m_tasks;
    }

private:
    QStringList m_tasks;
    QString m_why;
};

class MainWindowTest : public WindowManagerTest
{
protected:
    FakeLoginSeam login;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        // Qt would otherwise ask the application to quit once a test closes its last window, while
        // later tests still need the event loop.
        qApp->setQuitOnLastWindowClosed(false);
        using namespace LOZ_SC_Space;
        // createUserData builds its stores through these makers, which is what makes the cast to
        // ShellStore in addAccount valid.
        for (ApiType t : {ApiType_Stock, ApiType_Credit, ApiType_SOption})
            UserDataManager::registerStoreMaker(t, [t] { return new ShellStore(t); });
        wm->setLoginSeam(&login);
    }

    // The seam stays in place until the windows and their deferred deletions are done, so whatever
    // they still ask is answered by the fake. It must be unset before the fixture ends, because
    // login is a member of it.
    void TearDown() override
    {
        using namespace LOZ_SC_Space;
        closeDialogs();
        // Deleting a window deletes the top-level pop-ups it owns too.
        QList<QPointer<Lanterm>> windows;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *l = qobject_cast<Lanterm *>(w))
                windows.append(l);
        }
        // A window that went down with another one leaves a null QPointer, and deleting null does
        // nothing, so no window is deleted twice.
        for (const QPointer<Lanterm> &w : windows)
            delete w.data();
        flushDeletes();
        wm->setLoginSeam(nullptr);
        UserDataManager::deleteInstance();
        flushDeletes();
        WindowManagerTest::TearDown();
    }

    // Deletes rather than closes, so a dialog's own closeEvent does not run. The list is taken
    // first because deleting changes the set of top-level widgets.
    static void closeDialogs()
    {
        QList<QPointer<LOZ_SC_Space::FramelessFloatDlg>> dialogs;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<LOZ_SC_Space::FramelessFloatDlg *>(w))
                dialogs.append(d);
        }
        for (const auto &d : dialogs)
            delete d.data();
    }

    // processEvents() alone does not carry out deleteLater() calls made outside an event loop, so
    // these are sent by name. The second pass catches objects whose deletion was requested while
    // the first pass and the ordinary events ran.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A registered account of the kind (option stores are put in by hand:
    // the registry of this build creates none).
    ShellStore *addAccount(LOZ_SC_Space::ApiType type, const QString &user = QStringLiteral("100001"),
                           const QString &investor = QStringLiteral("123"))
    {
        using namespace LOZ_SC_Space;
        UserDataManager *m = UserDataManager::instance();
        ShellStore *s = nullptr;
        if (type == ApiType_SOption) {
            s = new ShellStore(type);
            // Both containers get the same store; filling one alone would leave the manager's list
            // and its id map in disagreement.
            m->vecUserData.append(s);
            m->mpUserData.insert(s->getUserDataID(), s);
        } else {
            s = static_cast<ShellStore *>(m->getUserData(m->createUserData(type)));
        }
        s->setLoginUserID(user);
        s->setTDNodeID(QStringLiteral("N1"));
        s->setDefaultInvestor(investor);
        // The default investor is also the one monitored id, so the selector has an entry for it,
        // such as "[普通 N1] 123".
        s->setMonitored({investor});
        s->setFronts(QStringLiteral("交易一"), QStringLiteral("行情一"), QStringLiteral("查询一"));
        return s;
    }

    // A main window as WindowManager builds it for the account.
    LOZ_SC_Space::Lanterm *openWindow(ShellStore *s, bool isMain = true)
    {
        // The new window is found by comparing the lists before and after. Null means that none
        // was added, as for a kind without a window.
        const auto before = wm->mainWindows.all();
        wm->initMainWindow(LOZ_SC_Space::ApiType(s->getApiType()), s->getUserDataID(), isMain);
        for (auto *w : wm->mainWindows.all()) {
            if (!before.contains(w))
                return w;
        }
        return nullptr;
    }

    // The test desk under each of the names (data/submodule/lib<Name>.so).
    void installDesks(const QStringList &names)
    {
        // Must run before a desk is opened. AlgoDesk becomes data/submodule/libAlgoDesk.so, a link
        // to the one test library that stands behind all the names.
        QDir().mkpath(path(QStringLiteral("data/submodule")));
        for (const QString &n : names)
            QFile::link(QStringLiteral(LAN_SHELL_TEST_DESK_FILE),
                        path(QStringLiteral("data/submodule/lib%1.so").arg(n)));
    }
    static QStringList allDesks()
    {
        return {QStringLiteral("AlgoDesk"),   QStringLiteral("LadderDesk"),   QStringLiteral("TimedDesk"),
                QStringLiteral("RulesDesk"),  QStringLiteral("TripDesk"),     QStringLiteral("DealDesk"),
                QStringLiteral("ReserveDesk"), QStringLiteral("EntryDesk"),   QStringLiteral("ArchiveDesk"),
                QStringLiteral("TicketDesk"), QStringLiteral("PrimaryDesk"),  QStringLiteral("WorkingDesk"),
                QStringLiteral("HoldingsDesk"), QStringLiteral("FillsDesk"),  QStringLiteral("CashDesk"),
                QStringLiteral("OverviewDesk"), QStringLiteral("AmendDesk")};
    }

    template <class T = QWidget>
    static T *child(QObject *w, const char *name)
    {
        // Searches all descendants, and gives null unless both name and type match; text() needs
        // the label to exist.
        return w->findChild<T *>(QLatin1String(name));
    }
    static QString text(QObject *w, const char *name) { return child<QLabel>(w, name)->text(); }

    // The menu bar's entry at the end of a path of captions; null when any is missing.
    static QAction *menuAction(LOZ_SC_Space::Lanterm *w, const QStringList &path)
    {
        QList<QAction *> level = child<QMenuBar>(w, "menuBar_left")->actions();
        QAction *found = nullptr;
        // Each caption must equal the action's text exactly, and the last match on a level wins.
        // An empty path gives null.
        for (const QString &name : path) {
            found = nullptr;
            for (QAction *a : level) {
                if (a->text() == name)
                    found = a;
            }
            if (!found)
                return nullptr;
            if (found->menu())
                level = found->menu()->actions();
        }
        return found;
    }

    static LOZ_SC_Space::FramelessSubWin *host(LOZ_SC_Space::Lanterm *w, int kind, int i = 0)
    {
        const auto hosts = w->getLayout()->subWins(kind);
        return i < hosts.size() ? hosts.at(i) : nullptr;
    }
    // The desk of that kind must already be open, since host() answers null otherwise. The state
    // travels as a dynamic property on the desk's widget.
    static void setRunning(LOZ_SC_Space::Lanterm *w, int kind, bool running)
    {
        host(w, kind)->getSubWid()->setProperty("running", running);
    }
    static void setUnrestored(LOZ_SC_Space::Lanterm *w, int kind, const QStringList &tasks)
    {
        host(w, kind)->getSubWid()->setProperty("unrestored", tasks);
    }
};

} // namespace lantest
