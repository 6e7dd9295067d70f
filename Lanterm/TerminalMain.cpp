#include "TerminalMain.h"

#include "CrashDump.h"
#include "DebugLog.h"
#include "DisplayCheck.h"
#include "ProcessCheck.h"
#include "QtTranslations.h"
#include "SingleInstance.h"
#include "TerminationWatch.h"
#include "WindowColormap.h"

#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "login/LoginDialogs.h"
#include "login/RiskWarningDlg.h"
#include "login/loginDlg.h"
#include "shell/LoginSeam.h"
#include "shell/MySplashScreen.h"
#include "shell/WindowManager.h"

#include "SimDorvaneService.h"

#include <lanos/Library.h>

#include <QApplication>
#include <QDataStream>
#include <QDebug>
#include <QDesktopWidget>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostAddress>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QStyleFactory>

#include <cstdio>
#include <memory>

using namespace LOZ_SC_Space;

const char kUpdaterCompanion[] = "PatchPilot";

namespace {

constexpr int kUpdaterWaitMs = 5000;
// The market-data service port the account stores connect to.
constexpr quint16 kSimDorvanePort = 9002;

struct StartSettings
{
    bool allowMultiInstance = false;
    bool autoUpdate = true;
};

// Read once, before the window manager exists.
StartSettings readStartSettings()
{
    QSettings ini(WindowManager::getSettingSytemIniFilePath(), QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    ini.beginGroup(QStringLiteral("SS_General"));
    StartSettings s;
    s.allowMultiInstance = ini.value(QStringLiteral("is_allow_multiinstance"), false).toBool();
    s.autoUpdate = ini.value(QStringLiteral("IsAutoUpdateAddr"), true).toBool();
    ini.endGroup();
    return s;
}

void showAlreadyRunning()
{
    QMessageBox box(QMessageBox::Warning, SingleInstance::runningTitle(), SingleInstance::runningText(),
                    QMessageBox::NoButton, QApplication::desktop());
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.addButton(QStringLiteral("确 定"), QMessageBox::AcceptRole);
    box.exec();
}

void showBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    // The crash report names files and quotes the program's state: as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// False when the user did not accept the warning.
bool passRiskWarning(const QString &programDir)
{
    const QString marker = programDir + QStringLiteral("/data/misc/rwdone.dat");
    if (QFileInfo::exists(marker))
        return true;
    RiskWarningDlg dlg;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    qDebug() << "ACCEPTED";
    if (!writeRiskWarningMarker(marker, QDateTime::currentDateTime().toMSecsSinceEpoch()))
        showBox(QMessageBox::Warning, QStringLiteral("提示"),
                QStringLiteral("错误：程序写权限受限\n请检查当前路径是否为系统路径"));
    return true;
}

std::unique_ptr<MySplashScreen> showSplash()
{
    auto splash = std::make_unique<MySplashScreen>(QPixmap(QStringLiteral(":/image/Startup_Bar.png")));
    splash->show();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        const int x = g.width() / 2 - splash->width() / 2;
        const int y = static_cast<int>(g.height() / 2.5 - splash->height() / 2);
        splash->move(x, y);
    }
    return splash;
}

// The updater refreshes the notice and address files read later on; one
// that hangs is ended after the wait.
void runUpdaterBeforeLogin(const QString &programDir)
{
    const QString updater = trustedUpdaterPath(programDir);
    if (updater.isEmpty())
        return;
    QProcess process;
    process.start(updater,
                  {QStringLiteral("-UPDATEADDRESS"), QStringLiteral("-UPDATEANNOUNCEMENT"),
                   QStringLiteral("-UPDATEALERTINFO"), QStringLiteral("-UPDATEFXRATE")},
                  QIODevice::ReadWrite);
    if (!process.waitForFinished(kUpdaterWaitMs) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(-1);
    }
}

void preloadPlatformLibraries()
{
    const auto loadAll = [](const char *folder, std::initializer_list<const char *> names) {
        gWM->setMyDllDirectory(QString::fromLatin1(folder));
        for (const char *name : names)
            lanos::Library(QFile::encodeName(gWM->engineLibraryPath(QString::fromLatin1(name))).toStdString()).load();
    };
    loadAll("\\data\\api\\kpl", {"traderapi", "credittraderapi", "xmdapi", "lzvalueaddproapi"});
    loadAll("\\data\\api\\emdapi", {"emdapi"});
    gWM->setMyDllDirectorySubModule();
}

// The simulated platform's market-data service, on the address the account
// stores use by default (LAN_DORVANE_SIM=0 leaves it off). A port already
// taken, by another service or terminal, is left to it; `refusal` says so,
// for the general log, which does not exist yet.
std::unique_ptr<dorvanesim::SimDorvaneService> startSimulatedMarketData(QString &refusal)
{
    if (qEnvironmentVariable("LAN_DORVANE_SIM") == QLatin1String("0"))
        return nullptr;
    auto service = std::make_unique<dorvanesim::SimDorvaneService>();
    QString error;
    if (!service->start(QHostAddress::LocalHost, kSimDorvanePort, &error)) {
        refusal = QStringLiteral("模拟行情服务未启动(端口%1): %2").arg(kSimDorvanePort).arg(error);
        return nullptr;
    }
    return service;
}

void initWindowManager()
{
    gWM->initSpdLogGeneral();
    gWM->initGlobalStyle();
    gWM->readAddressIni();
    gWM->readLastLoginInfoIni();
    gWM->initAnnouncement();
    gWM->initAlertInfo();
    gWM->initFXRate();
    gWM->loadSettingSystemAll();
    if (!gWM->detectHDSNInfo1() && !gWM->detectCDiskInfo())
        gWM->resetHDSerial();
}

// Every way out of the run after the window manager exists: no account
// store, and so no platform thread, outlives the event loop.
struct TerminalTeardown
{
    ~TerminalTeardown()
    {
        if (!gWM)
            return;
        UserDataManager::instance();
        UserDataManager::deleteInstance();
        gWM->deleteLoginDlg();
        WindowManager::deleteInstance();
        gWM = nullptr;
    }
};

void startUpdaterAfterExit(const QString &programDir)
{
    if (!gIsPostAutoUpdate || isProcessRunning(QString::fromLatin1(kUpdaterCompanion)))
        return;
    const QString updater = trustedUpdaterPath(programDir);
    if (!updater.isEmpty())
        QProcess::startDetached(updater, {QStringLiteral("-AUTOCHECKVERSION")}, programDir);
}

} // namespace

bool writeRiskWarningMarker(const QString &path, qint64 acceptedMsecs)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_5_15); // stream version 19
    out << QString::number(acceptedMsecs, 10);
    return out.status() == QDataStream::Ok && file.commit();
}

int runTerminal(int &argc, char **argv, const TerminalHooks &hooks)
{
    installCrashDumpFilter();
    // Before anything reads the clock: the counter, the quotes and the
    // engines start together at the chosen time.
    const QString clockNote = LanClock::applyStartSetting();

    // Qt's X11 plug-in would otherwise load an OpenGL stack (tens of
    // megabytes and a slower start) that no widget of the terminal draws
    // with; a user who names an integration keeps it.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // Without a display Qt would abort in the application's constructor.
    const QByteArray noDisplay = missingDisplayAdvice(argc, argv);
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", noDisplay.constData());
        return 1;
    }
    const QByteArray displayName = displayNameFromArguments(argc, argv);
    QApplication app(argc, argv);
    installDefaultColormaps(app, displayName);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    if (hooks.applicationCreated)
        hooks.applicationCreated(app);

    // A termination request before the main windows cancels the dialog on
    // screen, so the start ends; once they are there it quits as the menu
    // does, without asking.
    bool terminated = false;
    const TerminationWatch termination([&terminated] {
        terminated = true;
        if (gWM)
            gWM->endOnTermination();
        else if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });

    const QString programDir = WindowManager::programDirectory();
    installQtChineseTranslations(app);
    const StartSettings settings = readStartSettings();

    SingleInstance instance(SingleInstance::keyFor(settings.allowMultiInstance, programDir));
    if (!instance.tryAcquire()) {
        showAlreadyRunning();
        return 0;
    }
    // Debug chatter goes to the debug log, not to the console; a refused
    // second start writes nothing.
    DebugLog::install(programDir + QStringLiteral("/logs"));
    struct DebugLogRelease
    {
        ~DebugLogRelease() { DebugLog::uninstall(); }
    } debugLogRelease;

    const QString crash = takeUnreportedCrashMessage(programDir);
    if (!crash.isEmpty())
        showBox(QMessageBox::Critical, QString::fromUtf8(kCrashBoxTitle), crash);

    // A request during the crash box: no warning is shown after it.
    if (terminated || !passRiskWarning(programDir) || terminated)
        return 0;

    std::unique_ptr<MySplashScreen> splash = showSplash();
    if (settings.autoUpdate)
        runUpdaterBeforeLogin(programDir);

    TerminalTeardown teardown;
    gWM = WindowManager::instance();
    if (terminated)
        return 0;
    installLoginDialogs();
    if (!gWM->GetDmLOZdat()) {
        showBox(QMessageBox::Warning, QStringLiteral("岚鸥舟整合版"),
                QStringLiteral("错误：岚鸥舟文件缺失，登录信息无效！"));
        return 0;
    }
    preloadPlatformLibraries();
    QString marketDataNote;
    const std::unique_ptr<dorvanesim::SimDorvaneService> marketData = startSimulatedMarketData(marketDataNote);
    initWindowManager();
    // What was noted before the general log existed.
    for (const QString &note : {clockNote, marketDataNote})
        if (!note.isEmpty())
            gWM->LogDetail(note);

    gWM->initLoginDlg(Util::ConvertTypeUsing2ApiType(gWM->lastLoginInfo.MarketTypeUsing), false);
    splash->finish(nullptr);
    splash.reset();
    loginDlg *login = gWM->getLoginDlg();
    if (!login || gWM->loginSeam()->execLoginDlg(login) != QDialog::Accepted)
        return 0;

    const QList<int> accounts = gWM->loginSeam()->getListUDID(login);
    const ApiType type = login->getApiType();
    gWM->deleteLoginDlg();
    if (!accounts.isEmpty()) {
        gWM->initMainWindow(type, accounts.first(), true);
        gWM->initAutoLock(accounts.first());
    }
    gWM->initNotificationSound();

    const int code = QApplication::exec();

    UserDataManager::instance();
    UserDataManager::deleteInstance();
    // A system going down starts nothing.
    if (!terminated)
        startUpdaterAfterExit(programDir);
    return code;
}
