// The password change panel over a recording store, and the store's rule for
// adopting the new password.
#include "login/PasswordUpdateWid.h"

#include "login_fakes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace LOZ_SC_Space;
using logintest::LoginStore;

namespace {

// Runs each test on its own account, with calls collecting what the registered stores record. The
// fixture never deletes account: it points to an object obtained from UserDataManager, so it is
// usable only between SetUp and TearDown.
class PasswordChange : public lantest::WindowManagerTest
{
protected:
    QStringList calls;
    LoginStore *account = nullptr;
    int udid = -1;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        UserDataManager::deleteInstance();
        // Has to come before createUserData: the static_cast below is unchecked and relies on the
        // manager building a LoginStore for the new id.
        logintest::registerLoginStores(&calls);
        udid = UserDataManager::instance()->createUserData(ApiType_Stock);
        account = static_cast<LoginStore *>(UserDataManager::instance()->getUserData(udid));
        account->setLoginUserID("100001");
        account->setLoginPW("111111");
    }
    void TearDown() override
    {
        UserDataManager::deleteInstance();
        // No event loop runs here, so deletions queued with deleteLater are carried out by hand.
        // The null receiver means those of all objects, and they go before the other stores are
        // registered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lantest::registerTestStores();
        WindowManagerTest::TearDown();
    }
    // Gives null when no child has that name. Callers use the result unchecked, so a renamed field
    // crashes the test instead of failing it.
    static QLineEdit *edit(QWidget &w, const char *name) { return w.findChild<QLineEdit *>(name); }
    static void fill(QWidget &w, const QString &oldPw, const QString &newPw, const QString &again)
    {
        edit(w, "lineEdit_old_password")->setText(oldPw);
        edit(w, "lineEdit_new_password")->setText(newPw);
        edit(w, "lineEdit_new_password_check")->setText(again);
    }
    // Keeps the entries that contain the tag, so other recorded calls don't disturb the counts.
    QStringList sent() const { return calls.filter("td.password:"); }
};

} // namespace

TEST_F(PasswordChange, LocalChecksUseTheTrimmedTexts)
{
    PasswordUpdateWid w(udid);
    w.show();
    auto *ok = w.findChild<QPushButton *>("pushButton_passwordupdatewid_ok");
    struct Case
    {
        QString oldPw, newPw, again, message, focus;
    } cases[] = {
        {"", "222222", "222222", "输入密码不能为空!", "lineEdit_old_password"},
        {"   ", "222222", "222222", "输入密码不能为空!", "lineEdit_old_password"},   // spaces only are empty
        {"111111", " ", "222222", "输入密码不能为空!", "lineEdit_new_password"},
        {"111111", "222222", "", "输入密码不能为空!", "lineEdit_new_password_check"},
        {"111111", "222222", "222223", "两次输入的新密码不同!", "lineEdit_new_password"},
    };
    // All rows share one panel. Clearing the messages makes the size check count this row's alone,
    // while sent() must stay empty over the whole loop. The button must stay enabled too, or the
    // next row's click would do nothing.
    for (const Case &c : cases) {
        seam.infos.clear();
        fill(w, c.oldPw, c.newPw, c.again);
        ok->click();
        ASSERT_EQ(seam.infos.size(), 1) << c.message.toStdString();
        EXPECT_EQ(seam.infos[0].text, c.message);
        EXPECT_EQ(seam.infos[0].title, "提示");
        EXPECT_TRUE(logintest::focused(edit(w, c.focus.toLatin1().constData()))) << c.focus.toStdString();
        EXPECT_TRUE(sent().isEmpty());
        EXPECT_TRUE(ok->isEnabled());
    }
    // A new password typed with a trailing blank equals its repetition without.
    seam.infos.clear();
    fill(w, " 111111", "222222 ", "222222");
    ok->click();
    EXPECT_TRUE(seam.infos.isEmpty());
    // Both blanks are gone from the request: " 111111" went out as 111111 and "222222 " as 222222.
    // The leading 100001 is the user ID set in SetUp.
    EXPECT_EQ(sent(), QStringList{"td.password:100001,111111,222222"});
    EXPECT_GT(w.requestID(), 0);
    EXPECT_FALSE(ok->isEnabled());
    // Return in the repetition does nothing while the button waits.
    QTest::keyClick(edit(w, "lineEdit_new_password_check"), Qt::Key_Return);
    EXPECT_EQ(sent().size(), 1);
    // The test emits no answer of its own before this wait, and 3000 ms is only its upper limit.
    // The fields still hold the valid texts, so the next Return sends a second request.
    ASSERT_TRUE(lantest::waitFor([&] { return ok->isEnabled(); }, 3000));
    QTest::keyClick(edit(w, "lineEdit_new_password_check"), Qt::Key_Return);
    EXPECT_EQ(sent().size(), 2);
}

TEST_F(PasswordChange, AnswersOfThisRequestOnly)
{
    PasswordUpdateWid w(udid);
    w.show();
    fill(w, "111111", "222222", "222222");
    w.findChild<QPushButton *>("pushButton_passwordupdatewid_ok")->click();
    const int req = w.requestID();
    ASSERT_GT(req, 0);

    // Code 0 is a success, yet the panel must stay silent because the number belongs to another
    // request.
    emit account->signal_RspUserPasswordUpdate(0, QString(), req + 1);
    EXPECT_TRUE(seam.infos.isEmpty());

    // A refusal puts code and text into the message, here "#12, " and the server's words. It
    // leaves the request number valid, as the same number is answered again below.
    emit account->signal_RspUserPasswordUpdate(12, QStringLiteral("原密码错误"), req);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, "密码修改失败！\n错误信息：#12, 原密码错误");
    EXPECT_EQ(edit(w, "lineEdit_old_password")->text(), "111111");   // kept for another try
    EXPECT_TRUE(logintest::focused(edit(w, "lineEdit_old_password")));
    // The whole text is selected, so typing replaces the wrong password at once.
    EXPECT_EQ(edit(w, "lineEdit_old_password")->selectedText(), "111111");

    emit account->signal_RspUserPasswordUpdate(0, QString(), req);
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_EQ(seam.infos[1].text, "密码修改成功!");
    // Unlike the refusal, success empties all three fields.
    for (const char *name : {"lineEdit_old_password", "lineEdit_new_password", "lineEdit_new_password_check"})
        EXPECT_TRUE(edit(w, name)->text().isEmpty()) << name;
}

TEST_F(PasswordChange, KeysWalkTheFields)
{
    PasswordUpdateWid w(udid);
    w.show();
    QLineEdit *oldPw = edit(w, "lineEdit_old_password");
    QLineEdit *newPw = edit(w, "lineEdit_new_password");
    QLineEdit *again = edit(w, "lineEdit_new_password_check");
    EXPECT_TRUE(logintest::focused(oldPw));
    newPw->setText("abc");
    // Tab both moves on and selects what the next field holds, which is why "abc" was put there
    // first.
    QTest::keyClick(oldPw, Qt::Key_Tab);
    EXPECT_TRUE(logintest::focused(newPw));
    EXPECT_EQ(newPw->selectedText(), "abc");
    QTest::keyClick(newPw, Qt::Key_Down);
    EXPECT_TRUE(logintest::focused(again));
    QTest::keyClick(again, Qt::Key_Up);
    EXPECT_TRUE(logintest::focused(newPw));
    QTest::keyClick(newPw, Qt::Key_Up);
    EXPECT_TRUE(logintest::focused(oldPw));
    // Up in the first field is the field's own.
    QTest::keyClick(oldPw, Qt::Key_Up);
    EXPECT_TRUE(logintest::focused(oldPw));
    fill(w, "a", "b", "c");
    w.findChild<QPushButton *>("pushButton_passwordupdatewid_reset")->click();
    EXPECT_TRUE(oldPw->text().isEmpty() && newPw->text().isEmpty() && again->text().isEmpty());
    EXPECT_TRUE(logintest::focused(oldPw));
}

TEST_F(PasswordChange, TheStoreAdoptsTheNewPasswordOnlyOnItsSuccess)
{
    int req = -1;
    ASSERT_EQ(account->reqUserPasswordUpdate("111111", "222222", req), 0);
    ASSERT_GT(req, 0);
    // The number doesn't match, so the password stays and the request remains pending.
    account->adoptPasswordUpdate(0, req + 1);   // another request's answer
    EXPECT_EQ(account->getLoginPW(), "111111");
    // A refusal with the right number uses the request up. That is why the success after it, with
    // the same number, no longer changes 111111.
    account->adoptPasswordUpdate(16, req);      // refused
    EXPECT_EQ(account->getLoginPW(), "111111");
    account->adoptPasswordUpdate(0, req);       // nothing in flight any more
    EXPECT_EQ(account->getLoginPW(), "111111");

    // A new request fills req again, and its own success moves the password from 111111 to 333333.
    ASSERT_EQ(account->reqUserPasswordUpdate("111111", "333333", req), 0);
    account->adoptPasswordUpdate(0, req);
    EXPECT_EQ(account->getLoginPW(), "333333");

    // Not sent: nothing is in flight.
    account->td()->result = -1;
    // The failed send is passed on as -1 and leaves nothing pending, so a success for whatever req
    // now holds can't bring in 444444.
    ASSERT_EQ(account->reqUserPasswordUpdate("333333", "444444", req), -1);
    account->adoptPasswordUpdate(0, req);
    EXPECT_EQ(account->getLoginPW(), "333333");
}
