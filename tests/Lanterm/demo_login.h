#pragma once
// The demo stock account's login as a user gives it, for the whole starts
// of the terminal that the tests and benchmarks drive.
#include "login/VerificationNumberLabel.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lanterm_test {

// Answers the login dialog with 100001 / 111111 and the code its picture
// shows, and waits for it to close: whether the login went through.
inline bool answerDemoLogin(QDialog *login)
{
    login->findChild<QLineEdit *>(QStringLiteral("lineEdit_login_account"))->setText(QStringLiteral("100001"));
    login->findChild<QLineEdit *>(QStringLiteral("lineEdit_login_password"))->setText(QStringLiteral("111111"));
    QString code;
    for (QLabel *l : login->findChildren<QLabel *>()) {
        if (qstrcmp(l->metaObject()->className(), "VerificationNumberLabel") == 0) {
            auto *v = static_cast<VerificationNumberLabel *>(l);
            if (v->getVerificationCode().at(0).isNull())
                l->grab(); // the code is drawn on the first paint
            code = v->getVerificationCode();
        }
    }
    login->findChild<QLineEdit *>(QStringLiteral("lineedit_login_verification"))->setText(code);
    login->findChild<QPushButton *>(QStringLiteral("pushButton_login"))->click();
    QElapsedTimer waited;
    waited.start();
    while (login->isVisible() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return login->result() == QDialog::Accepted;
}

// The main window on screen, the last shown; null before the login.
inline QWidget *shownMainWindow()
{
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("LOZ_SC_Space::Lanterm"))
            window = w;
    return window;
}

} // namespace lanterm_test
