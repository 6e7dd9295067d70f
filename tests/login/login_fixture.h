#pragma once
// A login dialog test bench: the shipped address list in a temporary program
// folder, recording stores, scripted sub-dialogs and no process exit.
#include "login/LoginHooks.h"
#include "login/VerificationNumberLabel.h"
#include "login/loginDlg.h"

#include "login_fakes.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <climits>
#include <functional>

namespace logintest {

// The fronts of the simulated broker's address list.
inline const QString kFront1 = "tcp://127.0.0.1:17001";
inline const QString kFront2 = "tcp://127.0.0.1:17002";

class LoginTest : public lantest::WindowManagerTest
{
protected:
    QStringList calls;                       // what the stores sent
    QStringList dialogsRun;                  // object names of the sub-dialogs run
    std::function<int(QDialog *)> onDialog;  // answers them; rejected when unset
    int exitCode = INT_MIN;
    // Off: the stores are the ones this build registers (the real kinds).
    bool recordStores = true;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        UserDataManager::deleteInstance();
        if (recordStores)
            registerLoginStores(&calls);
        setModalDialogRunner([this](QDialog *d) {
            dialogsRun << d->objectName();
            return onDialog ? onDialog(d) : int(QDialog::Rejected);
        });
        setProcessExit([this](int code) { exitCode = code; });
        useAddressList(shippedAddressList());
        wm->isMultiNodeLoginConfirm = false;
    }
    void TearDown() override
    {
        setModalDialogRunner({});
        setProcessExit({});
        UserDataManager::deleteInstance();
        flushDeletes();
        lantest::registerTestStores();
        WindowManagerTest::TearDown();
    }

    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    static QByteArray shippedAddressList()
    {
        QFile f(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/addr/address.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An address list in the list's own layout (GBK); sections as given.
    void useAddressList(const QByteArray &gbk)
    {
        writeFile(QStringLiteral("data/addr/address.ini"), gbk);
        wm->readAddressIni();
    }
    void useAddressText(const QString &text) { useAddressList(QTextCodec::codecForName("GBK")->fromUnicode(text)); }

    // The stores the registry holds now.
    static QVector<UserData *> stores() { return UserDataManager::instance()->vecUserData; }
    static LoginStore *store(int udid) { return static_cast<LoginStore *>(UserDataManager::instance()->getUserData(udid)); }

    template <class W>
    static W *child(QWidget &dlg, const char *name)
    {
        return dlg.findChild<W *>(QString::fromLatin1(name));
    }
    // The code the verification label shows (drawn on its first paint).
    static QString verificationCode(QWidget &dlg)
    {
        for (QLabel *l : dlg.findChildren<QLabel *>()) {
            if (qstrcmp(l->metaObject()->className(), "VerificationNumberLabel") != 0)
                continue;
            auto *v = static_cast<VerificationNumberLabel *>(l);
            if (v->getVerificationCode().at(0).isNull())
                l->grab();
            return v->getVerificationCode();
        }
        return QString();
    }

    // Fills the form and presses the login button.
    void pressLogin(loginDlg &dlg, const QString &account, const QString &password, bool rightCode = true)
    {
        child<QLineEdit>(dlg, "lineEdit_login_account")->setText(account);
        child<QLineEdit>(dlg, "lineEdit_login_password")->setText(password);
        child<QLineEdit>(dlg, "lineedit_login_verification")->setText(rightCode ? verificationCode(dlg) : "0000x");
        child<QPushButton>(dlg, "pushButton_login")->click();
    }
    QStringList infoTexts() const
    {
        QStringList out;
        for (const auto &i : seam.infos)
            out << i.text;
        return out;
    }
};

} // namespace logintest
