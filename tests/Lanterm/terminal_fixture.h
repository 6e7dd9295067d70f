#pragma once
// A scratch copy of the built program folder and a driver that answers the
// modal dialogs a start shows, so that a whole start runs headless in the
// test's own process.
#include "SingleInstance.h"
#include "demo_login.h"
#include "dialog_driver.h"
#include "TerminalMain.h"

#include "common/LanClock.h"
#include "shell/WindowManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

namespace lanterm_test {

// A program folder of its own for one test: the built data, settings that
// let it run beside other tests and start no updater.
class TerminalFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("TZ")) {
            qputenv("TZ", "Asia/Shanghai");
            tzset();
        }
        ASSERT_TRUE(m_dir.isValid());
        program = m_dir.path();
        layOutProgramFolder(program);
        setStartSetting(QStringLiteral("is_allow_multiinstance"), true);
        setStartSetting(QStringLiteral("IsAutoUpdateAddr"), false);
        LOZ_SC_Space::WindowManager::setProgramDirectory(program);
    }
    void TearDown() override { LOZ_SC_Space::WindowManager::setProgramDirectory(QString()); }

    int start()
    {
        TerminalHooks hooks;
        hooks.applicationCreated = [this](QApplication &app) { driver.install(app); };
        int argc = 1;
        char name[] = "Lanterm";
        char *argv[] = {name, nullptr};
        return runTerminal(argc, argv, hooks);
    }

    QString markerPath() const { return program + QStringLiteral("/data/misc/rwdone.dat"); }
    QString credentialPath() const { return program + QStringLiteral("/data/misc/dm-LOZ.dat"); }
    QString instanceKey() const { return SingleInstance::keyFor(true, program); }

    void setStartSetting(const QString &key, const QVariant &value)
    {
        QSettings ini(program + QStringLiteral("/data/config/SettingSystem.ini"), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.setValue(QStringLiteral("SS_General/") + key, value);
    }
    void acceptRiskWarningBefore()
    {
        ASSERT_TRUE(writeRiskWarningMarker(markerPath(), 1));
    }

    DialogDriver driver;
    QString program;

private:
    QTemporaryDir m_dir;
};

// The program's clock started by the start setting for one scope, the real
// time again after it for the tests that follow.
struct ClockStartSetting
{
    explicit ClockStartSetting(const char *value) { qputenv(LOZ_SC_Space::LanClock::startVariable(), value); }
    ~ClockStartSetting()
    {
        qunsetenv(LOZ_SC_Space::LanClock::startVariable());
        LOZ_SC_Space::LanClock::applyStartSetting();
    }
};

// The demo stock account 100001 of the simulated broker on its line 17001 as
// the last login, and a driver that logs it in; loggedIn says whether the login went through.
inline void logInTheDemoStockAccount(const QString &program, DialogDriver &driver, bool &loggedIn)
{
    {
        QSettings last(program + QStringLiteral("/data/config/LastLoginInfo.ini"), QSettings::IniFormat);
        last.setIniCodec("UTF-8");
        last.setValue(QStringLiteral("LoginInfo/UserID"), QStringLiteral("100001"));
        last.setValue(QStringLiteral("LoginInfo/MarketTypeUsing"), 1);
        last.setValue(QStringLiteral("Stock/AccountUsing"), 1);
        last.setValue(QStringLiteral("Stock/TDActualAddr"), QStringList{QStringLiteral("tcp://127.0.0.1:17001")});
    }
    driver.on(QStringLiteral("LOZ_SC_Space::loginDlg"),
              [&loggedIn](QDialog *d) { loggedIn = answerDemoLogin(d); });
}

} // namespace lanterm_test
