// The program folder as every build lays it out (the build's own layout step
// run on a scratch folder): the defaults come once, and a second build
// leaves what the user or the program changed there as it is.
#include "windowmanager_fixture.h"

#include <QDirIterator>
#include <QProcess>
#include <QSettings>

using namespace LOZ_SC_Space;

namespace {

const QString kDefaults = QStringLiteral(LAN_SOURCE_DIR "/Lanterm");

class ProgramFolderLayout : public lantest::WindowManagerTest
{
protected:
    // The layout step of the build, as the target program_data runs it.
    void layOut()
    {
        QProcess cmake;
        cmake.start(QStringLiteral(LAN_CMAKE_COMMAND),
                    {QStringLiteral("-DTO=") + tmp.path(), QStringLiteral("-P"), QStringLiteral(LAN_LAYOUT_SCRIPT)});
        ASSERT_TRUE(cmake.waitForFinished(60000));
        ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().constData();
    }

    static QByteArray shipped(const QString &rel)
    {
        QFile f(kDefaults + QLatin1Char('/') + rel);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Every default file, relative to the program folder.
    static QStringList defaults()
    {
        QStringList files;
        for (const QString &part : {QStringLiteral("data"), QStringLiteral("image")}) {
            QDirIterator it(kDefaults + QLatin1Char('/') + part, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next().mid(kDefaults.size() + 1);
        }
        files.sort();
        return files;
    }
};

} // namespace

TEST_F(ProgramFolderLayout, AFreshFolderGetsEveryDefaultAndTheFoldersTheProgramNeeds)
{
    ASSERT_NO_FATAL_FAILURE(layOut());
    const QStringList files = defaults();
    for (const char *f : {"data/config/SettingSystem.ini", "data/config/LastLoginInfo.ini", "data/addr/address.ini",
                          "data/api/kpl/sim/broker.json", "image/image.json"})
        EXPECT_TRUE(files.contains(QLatin1String(f))) << f;
    for (const QString &f : files) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_EQ(readFile(f), shipped(f));
    }
    for (const char *d : {"data/submodule", "data/api/kpl", "data/api/emdapi", "data/misc", "logs"})
        EXPECT_TRUE(QFileInfo(path(QLatin1String(d))).isDir()) << d;
}

// A setting saved through 系统设置 and one added by hand as the
// troubleshooting advice says, the last login and the address list, an
// edited broker.json: a second build keeps each as it was, and the program
// reads the setting back. A deleted default comes back; a link in a
// default's place stays a link, never written through.
TEST_F(ProgramFolderLayout, ASecondBuildLeavesWhatTheUserAndTheProgramChanged)
{
    ASSERT_NO_FATAL_FAILURE(layOut());
    wm->loadSettingSystemAll();
    ASSERT_TRUE(wm->isInsertOrderConfirm);
    wm->isInsertOrderConfirm = false;   // 报单弹窗确认 unticked
    ASSERT_TRUE(wm->saveSettingSystemMainwindow());
    {
        QSettings ini(path(QStringLiteral("data/config/SettingSystem.ini")), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.setValue(QStringLiteral("SS_General/is_allow_multiinstance"), true);
    }
    wm->readLastLoginInfoIni();
    wm->lastLoginInfo.UserID = QStringLiteral("100002");
    wm->writeLastLoginInfoIni();
    writeFile(QStringLiteral("data/addr/address.ini"), readFile(QStringLiteral("data/addr/address.ini")) + "\n; mine\n");
    writeFile(QStringLiteral("data/api/kpl/sim/broker.json"), "{\"accounts\": []}\n");
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("data/layout/stock/WinLayout.json"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("data/misc/fxrate.ini"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere/fxrate.ini")), path(QStringLiteral("data/misc/fxrate.ini"))));

    QMap<QString, QByteArray> before;
    for (const QString &f : defaults())
        before.insert(f, readFile(f));
    for (const char *f : {"data/config/SettingSystem.ini", "data/config/LastLoginInfo.ini", "data/addr/address.ini",
                          "data/api/kpl/sim/broker.json"})
        ASSERT_NE(before.value(QLatin1String(f)), shipped(QLatin1String(f))) << f << " changed before the build";

    ASSERT_NO_FATAL_FAILURE(layOut());
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (it.key() == QLatin1String("data/layout/stock/WinLayout.json"))
            EXPECT_EQ(readFile(it.key()), shipped(it.key())) << "deleted: the default is back";
        else if (it.key() == QLatin1String("data/misc/fxrate.ini"))
            EXPECT_TRUE(QFileInfo(path(it.key())).isSymLink());
        else
            EXPECT_EQ(readFile(it.key()), it.value());
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("nowhere/fxrate.ini"))));

    // The program reads back what it and the user saved.
    WindowManager::deleteInstance();
    wm = WindowManager::instance();
    wm->setMsgBoxSeam(&seam);
    wm->loadSettingSystemAll();
    EXPECT_FALSE(wm->isInsertOrderConfirm);
    QSettings ini(path(QStringLiteral("data/config/SettingSystem.ini")), QSettings::IniFormat);
    EXPECT_TRUE(ini.value(QStringLiteral("SS_General/is_allow_multiinstance")).toBool());
    wm->readLastLoginInfoIni();
    EXPECT_EQ(wm->lastLoginInfo.UserID, QStringLiteral("100002"));
}
