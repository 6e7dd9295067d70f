#pragma once
// A spot-stock and a credit account of the simulated broker's default data
// (and, when a test asks, its option account) logged in once for a whole
// test program, as the login dialog drives them,
// inside a window manager over a temporary program folder whose message
// boxes a recording seam answers. Desk tests build their panels on them.
#include "ProgramEnd.h"
#include "windowmanager_fixture.h"

#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "account/credit/KplCreditUserData.h"
#include "account/stock/KplStockUserData.h"
#include "account/RecordMetaTypes.h"
#include "shell/NodeLineInfoField.h"

#include "KplSimControl.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace lantest {

class SimAccounts
{
public:
    // The broker's default data and its test logins.
    static constexpr const char *kStockUser = "100001";
    static constexpr const char *kStockPassword = "111111";
    static constexpr const char *kCreditUser = "200001";
    static constexpr const char *kCreditPassword = "333333";
    static constexpr const char *kOptionUser = "300001";
    static constexpr const char *kOptionPassword = "444444";

    static SimAccounts &get()
    {
        static SimAccounts *accounts = [] {
            auto *a = new SimAccounts;
            // Logged out with their library threads stopped before the
            // application and the simulated broker go; the program folder
            // (desk copies included) goes with them.
            atProgramEnd([a] {
                a->release();
                a->tmp.remove();
            });
            return a;
        }();
        return *accounts;
    }

    // Logs both accounts in once; false when either login fails.
    bool ready()
    {
        if (stock && credit)
            return true;
        if (failed)
            return false;
        failed = true;
        QString err;
        if (!kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
            return false;
        kplsim::Control::setQuoteInterval(0);
        // Orders trade in continuous trading, whatever the hour the test runs at.
        kplsim::Control::setClockAt(10, 0);
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(tmp.path());
        wm = LOZ_SC_Space::WindowManager::instance();
        wm->setMsgBoxSeam(&seam);
        LOZ_SC_Space::registerRecordMetaTypes();
        LOZ_SC_Space::KplCreditUserData::registerStore();
        stock = logIn(LOZ_SC_Space::ApiType_Stock, kStockUser, kStockPassword, "tcp://127.0.0.1:17001", "1001");
        credit = logIn(LOZ_SC_Space::ApiType_Credit, kCreditUser, kCreditPassword, "tcp://127.0.0.1:17101", "2001");
        failed = !(stock && credit);
        return !failed;
    }

    // Logs the option account in as well, once; false when that fails.
    bool optionReady()
    {
        if (option)
            return true;
        if (optionFailed || !ready())
            return false;
        option = logIn(LOZ_SC_Space::ApiType_SOption, kOptionUser, kOptionPassword, "tcp://127.0.0.1:17201", "3001");
        optionFailed = !option;
        return !optionFailed;
    }

    // Connects an account to the simulated value-added front and logs it in
    // there, as the login dialog does after the trader login.
    bool logInValueAdded(LOZ_SC_Space::UserData *ud)
    {
        if (!ud)
            return false;
        if (ud->getIsLZVALoginNow())
            return true;
        if (!ud->getIsLZVAConnected()) {
            ud->initLZVAApi();
            if (!waitFor([ud] { return ud->getIsLZVAConnected(); }, 60000))
                return false;
        }
        if (ud->ReqVAUserLogin(ud->getLoginUserID(), ud->getLoginPW()) != 0)
            return false;
        return waitFor([ud] { return ud->getIsLZVALoginNow(); }, 60000);
    }

    // Copies a desk into the program folder's desk folder, as installed.
    bool installDesk(const QString &library)
    {
        const QString dir = tmp.path() + QStringLiteral("/data/submodule");
        QDir().mkpath(dir);
        const QString target = dir + QLatin1Char('/') + library;
        return QFile::exists(target) || QFile::copy(QStringLiteral(LAN_DESK_DIR "/") + library, target);
    }

    QTemporaryDir tmp;
    RecordingSeam seam;
    LOZ_SC_Space::WindowManager *wm = nullptr;
    LOZ_SC_Space::UserData *stock = nullptr;
    LOZ_SC_Space::UserData *credit = nullptr;
    LOZ_SC_Space::UserData *option = nullptr;

private:
    SimAccounts() = default;

    void release()
    {
        for (LOZ_SC_Space::UserData **ud : {&stock, &credit, &option}) {
            if (*ud)
                LOZ_SC_Space::UserDataManager::instance()->deleteUserData((*ud)->getUserDataID());
            *ud = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    LOZ_SC_Space::UserData *logIn(LOZ_SC_Space::ApiType kind, const char *user, const char *password,
                                  const char *front, const char *nodeId)
    {
        using namespace LOZ_SC_Space;
        const int id = UserDataManager::instance()->createUserData(kind);
        UserData *ud = UserDataManager::instance()->getUserData(id);
        if (!ud)
            return nullptr;
        CurrentLoginInfoField login;
        login.UserID = QString::fromLatin1(user);
        login.MarketTypeUsing = kind;
        NodeLineInfoField node;
        node.AddressType = kind;
        node.Address = QString::fromLatin1(front);
        node.NodeID = QString::fromLatin1(nodeId);
        node.AddressAccount = 2;
        login.TDNodeLines = {node};
        // Used only once a test connects the value-added service.
        login.LZNodeLine.Address = QStringLiteral("127.0.0.1:17601");
        ud->UpdateAllNodeInfo(login, node);
        ud->setLoginUserID(QString::fromLatin1(user));
        ud->setLoginPW(QString::fromLatin1(password));
        bool sent = false, ok = false, refused = false;
        auto ask = QObject::connect(ud, &UserData::signal_RspGetConnectionInfoFinished, ud, [ud, &sent] {
            if (!sent) {
                sent = true;
                ud->reqTDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
            }
        });
        auto c = QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud,
                                  [ud, &ok, &refused](bool success, QString text, int) {
                                      refused |= !success;
                                      if (success && text == QLatin1String("OK")) {
                                          ok = true;
                                          ud->setIsTDLoginOnce(true);
                                          ud->setIsInitProcess(false);
                                          ud->startTimerOrderTrade();
                                      }
                                  });
        ud->startInitProcess();
        ud->initTDApi();
        const bool done = waitFor([&] { return ok || refused; }, 60000);
        QObject::disconnect(c);
        QObject::disconnect(ask);
        if (!done || !ok)
            return nullptr;
        // The stock and credit accounts ask for the day's security list only
        // after the "OK": a code a test types at once must be known.
        if (kind == ApiType_SOption)
            return ud;
        return waitFor([ud] { return ud->getIsAllSecInfoQryFinishedOnce(); }, 60000) ? ud : nullptr;
    }

    bool failed = false;
    bool optionFailed = false;
};

// The account kind's column file as a test found it, put back when the test
// ends (and read again at the next use), for tests that save columns as
// the program's end does.
class ColumnFileKept
{
public:
    ColumnFileKept(LOZ_SC_Space::WindowManager *wm, LOZ_SC_Space::UserData *store)
        : wm(wm), kind(store->getApiType()), file(store->getTableHeaderFilePath())
    {
        had = file.exists() && file.open(QIODevice::ReadOnly);
        if (had) {
            before = file.readAll();
            file.close();
        }
    }
    ~ColumnFileKept()
    {
        if (had && file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(before);
            file.close();
        } else if (!had) {
            file.remove();
        }
        wm->colsConfigLoaded[kind] = false;
    }
    // What the program's end writes, as the file then holds it.
    QByteArray saveAndRead()
    {
        wm->saveColsToJson(LOZ_SC_Space::ApiType(kind), file.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray bytes = file.readAll();
        file.close();
        return bytes;
    }

private:
    LOZ_SC_Space::WindowManager *wm;
    int kind;
    QFile file;
    bool had = false;
    QByteArray before;
};

} // namespace lantest
