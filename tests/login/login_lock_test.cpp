// The idle auto-lock over the simulated broker: idle limits read with an
// injected clock, the hidden and restored windows, and unlocking through a
// second trader session.
#include "login/LoginDialogs.h"
#include "login/UserInactivityDetectDlg.h"

#include "common/LanClock.h"
#include "login_fakes.h"

#include "KplSimControl.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace LOZ_SC_Space;
using logintest::LoginStore;

namespace {

const QString kFront = "tcp://127.0.0.1:17001";   // node 1001 of the shipped broker

class AutoLock : public lantest::WindowManagerTest
{
protected:
    QStringList calls;
    int udid = -1;
    qint64 offset = 0;   // seconds after the start of the test
    const QDateTime start = QDateTime(QDate(2026, 4, 13), QTime(10, 0, 0));

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        installLoginDialogs(); // the shell makes its auto-lock through the login subsystem
        QString error;
        ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"),
                                                 &error))
            << error.toStdString();
        kplsim::Control::setQuoteInterval(0);
        kplsim::Control::clearRequestLog();
        LanClock::setNowFunction([this] { return start.addSecs(offset); });
        UserDataManager::deleteInstance();
        logintest::registerLoginStores(&calls);
        udid = UserDataManager::instance()->createUserData(ApiType_Stock);
        setFront(kFront);
        LoginStore *s = store();
        s->setLoginUserID("100001");
        s->setIsTDLoginOnce(true);
    }
    void TearDown() override
    {
        kplsim::Control::restoreFront(kFront.toStdString());
        LanClock::setNowFunction({});
        WindowManagerTest::TearDown();   // deletes the lock dialog with the singleton
        UserDataManager::deleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lantest::registerTestStores();
    }
    LoginStore *store() const { return static_cast<LoginStore *>(UserDataManager::instance()->getUserData(udid)); }
    void setFront(const QString &address)
    {
        NodeLineInfoField td;
        td.Address = address;
        td.NodeID = "1001";
        store()->setTDNode(td);
    }
    UserInactivityDetectDlg *lockDialog() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<UserInactivityDetectDlg *>(w))
                return d;
        return nullptr;
    }
    // Runs `step` every 20 ms while the lock is up, until it returns true;
    // after 20 s the lock is ended so that a failing test cannot hang.
    void whileLocked(UserInactivityDetectDlg *d, std::function<bool()> step)
    {
        auto *driver = new QTimer(d);
        driver->setInterval(20);
        QObject::connect(driver, &QTimer::timeout, d, [driver, step] {
            if (step())
                driver->deleteLater();
        });
        driver->start();
        QTimer::singleShot(20000, d, [d] {
            if (d->isVisible()) {
                ADD_FAILURE() << "the lock did not end";
                d->done(QDialog::Rejected);
            }
        });
    }
    QString lastInfo() const { return seam.infos.isEmpty() ? QString() : seam.infos.last().text; }
};

} // namespace

TEST_F(AutoLock, IdleSettingChoosesTheLimit)
{
    struct Case
    {
        int minutes;
        qint64 limit;
        int kept;
    } cases[] = {{0, 0, 0}, {15, 0, 0}, {1, 60, 1}, {240, 14400, 240}, {-5, 0, 0}};
    wm->overtimeMinutes = 5;
    wm->initAutoLock(udid);
    UserInactivityDetectDlg *d = lockDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "自动锁定(岚鸥舟)");
    EXPECT_EQ(d->findChild<QLineEdit *>("lineEdit_UID_Account")->text(), "*0001");
    EXPECT_TRUE(d->isMonitoring());
    EXPECT_EQ(d->idleLimitSeconds(), 300);
    wm->initAutoLock(udid);   // only once
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<UserInactivityDetectDlg *>(w) != nullptr;
    EXPECT_EQ(count, 1);
    for (const Case &c : cases) {
        wm->overtimeMinutes = c.minutes;
        wm->updateOTsec();
        EXPECT_EQ(d->idleLimitSeconds(), c.limit) << c.minutes;
        EXPECT_EQ(wm->overtimeMinutes, c.kept) << c.minutes;
        EXPECT_EQ(d->isMonitoring(), c.limit != 0) << c.minutes;
    }
}

TEST_F(AutoLock, LocksAfterTheLimitAndUnlocksWithTheTradingPassword)
{
    wm->initSpdLogGeneral();
    QWidget shown;
    shown.show();
    QWidget hidden;
    wm->overtimeMinutes = 1;
    wm->initAutoLock(udid);
    UserInactivityDetectDlg *d = lockDialog();
    ASSERT_TRUE(d);

    d->slot_timer_timeout();   // activity since the start: nothing
    offset = 60;
    d->slot_timer_timeout();   // idle for exactly the limit: still nothing
    EXPECT_FALSE(d->isLocked());
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&shown, &move);   // a mouse move anywhere counts
    offset = 120;
    d->slot_timer_timeout();
    offset = 180;
    d->slot_timer_timeout();
    EXPECT_FALSE(d->isLocked());

    QLineEdit *password = d->findChild<QLineEdit *>("lineEdit_UID_Password");
    QPushButton *ok = d->findChild<QPushButton *>("pushButton_UID_ok");
    int stage = 0;
    bool windowHiddenWhileLocked = false;
    whileLocked(d, [&] {
        switch (stage) {
        case 0:
            if (!d->isVisible() || !d->isUnlockConnected())
                return false;
            windowHiddenWhileLocked = !shown.isVisible();
            ok->click();   // empty
            EXPECT_EQ(lastInfo(), "密码无效，请重新输入");
            password->setText("000000");
            ok->click();
            EXPECT_TRUE(password->text().isEmpty());
            EXPECT_FALSE(ok->isEnabled());
            stage = 1;
            return false;
        case 1:
            if (!lastInfo().startsWith("解锁失败"))
                return false;
            EXPECT_TRUE(lastInfo().startsWith("解锁失败。(")) << lastInfo().toStdString();
            EXPECT_TRUE(ok->isEnabled());
            EXPECT_TRUE(d->isVisible());
            password->setText("111111");
            QTest::keyClick(password, Qt::Key_Return);
            return true;
        }
        return true;
    });
    offset = 241;   // idle for more than the limit since the activity seen at 120
    d->slot_timer_timeout();   // locks and returns once unlocked

    EXPECT_TRUE(windowHiddenWhileLocked);
    EXPECT_FALSE(d->isLocked());
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_TRUE(d->isMonitoring());

    int logins = 0, logouts = 0;
    for (const auto &r : kplsim::Control::requestLog()) {
        logins += r.name == "ReqUserLogin";
        logouts += r.name == "ReqUserLogout";
    }
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(logouts, 1);

    // The log tells of the lock and the unlock, never of the password.
    QString logged;
    QDirIterator it(path("logs"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray &line : f.readAll().split('\n')) {
            const int at = line.indexOf("] ");
            if (at >= 0)
                logged += QTextCodec::codecForName("GBK")->toUnicode(QByteArray::fromBase64(line.mid(at + 2).trimmed())) + '\n';
        }
    }
    EXPECT_TRUE(logged.contains("超过闲置时间，自动锁定"));
    EXPECT_TRUE(logged.contains("解锁TD登录请求: 100001"));
    EXPECT_TRUE(logged.contains("解锁成功"));
    EXPECT_FALSE(logged.contains("111111"));
    EXPECT_FALSE(logged.contains("000000"));
}

TEST_F(AutoLock, ANewLockStartsUnconnectedAndExitNeedsTheProgramToQuit)
{
    wm->overtimeMinutes = 1;
    wm->initAutoLock(udid);
    UserInactivityDetectDlg *d = lockDialog();
    QLineEdit *password = d->findChild<QLineEdit *>("lineEdit_UID_Password");
    QPushButton *ok = d->findChild<QPushButton *>("pushButton_UID_ok");

    // First lock: connected, unlocked.
    whileLocked(d, [&] {
        if (!d->isVisible() || !d->isUnlockConnected())
            return false;
        password->setText("111111");
        ok->click();
        return true;
    });
    d->slot_timer_timeout();   // takes the activity of the start
    offset = 1000;
    d->slot_timer_timeout();
    ASSERT_FALSE(d->isLocked());

    // Second lock on a front that is down: nothing may count as connected.
    kplsim::Control::dropFront(kFront.toStdString());
    QPushButton *exit = d->findChild<QPushButton *>("pushButton_UID_exit");
    int stage = 0;
    whileLocked(d, [&] {
        if (!d->isVisible())
            return false;
        if (stage == 0) {
            // Return works while the button still waits after the last unlock.
            password->setText("111111");
            QTest::keyClick(password, Qt::Key_Return);
            EXPECT_EQ(lastInfo(), "交易前置已断线，请稍后重试");
            EXPECT_FALSE(d->isUnlockConnected());
            // Escape and a refused exit leave the screen locked.
            QTest::keyClick(d, Qt::Key_Escape);
            exit->click();
            EXPECT_TRUE(d->isVisible());
            stage = 1;
            return false;
        }
        wm->setReadyToQuit(true);
        exit->click();
        return true;
    });
    d->slot_timer_timeout();
    offset = 2000;
    d->slot_timer_timeout();
    EXPECT_TRUE(d->isLocked());   // the program is closing
    EXPECT_FALSE(d->isMonitoring());
    EXPECT_FALSE(d->isVisible());
}

TEST_F(AutoLock, ALostFrontIsReportedWithItsReason)
{
    wm->overtimeMinutes = 1;
    wm->initAutoLock(udid);
    UserInactivityDetectDlg *d = lockDialog();
    QLineEdit *password = d->findChild<QLineEdit *>("lineEdit_UID_Password");
    QPushButton *ok = d->findChild<QPushButton *>("pushButton_UID_ok");
    int stage = 0;
    whileLocked(d, [&] {
        if (stage == 0) {
            if (!d->isVisible() || !d->isUnlockConnected())
                return false;
            kplsim::Control::dropFront(kFront.toStdString());
            stage = 1;
            return false;
        }
        if (stage == 1) {
            if (d->isUnlockConnected())
                return false;
            password->setText("111111");
            ok->click();
            EXPECT_TRUE(lastInfo().startsWith("交易前置已断线(")) << lastInfo().toStdString();
            EXPECT_TRUE(lastInfo().endsWith(")，请稍后重试"));
            kplsim::Control::restoreFront(kFront.toStdString());
            stage = 2;
            return false;
        }
        if (!d->isUnlockConnected())
            return false;
        ok->click();   // the password edit kept its text
        return true;
    });
    d->slot_timer_timeout();
    offset = 1000;
    d->slot_timer_timeout();
    EXPECT_FALSE(d->isLocked());
}
