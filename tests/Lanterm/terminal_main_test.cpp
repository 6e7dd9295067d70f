#include "terminal_fixture.h"

#include "TestSupport.h"

#include "DisplayCheck.h"

#include "account/StrategyRecords.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "login/VerificationNumberLabel.h"
#include "shell/ISubModuleWid.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "strategy/TaskEngines.h"
#include "table/PriceBox.h"
#include "login/loginDlg.h"

#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <csignal>

#include <sys/stat.h>

using namespace lanterm_test;
using namespace LOZ_SC_Space;

namespace {

const QString kRisk = QStringLiteral("RiskWarningDlg");
const QString kLogin = QStringLiteral("LOZ_SC_Space::loginDlg");
const QString kBox = QStringLiteral("QMessageBox");

// Another terminal (a child process) holding the key of a program folder.
struct OtherInstance
{
    explicit OtherInstance(const QString &key)
    {
        p.start(QStringLiteral(LAN_STARTUP_HELPER),
                {QStringLiteral("lock"), key, SingleInstance::defaultLockFolder()});
        EXPECT_TRUE(p.waitForReadyRead(30000));
        EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), QStringLiteral("LOCKED"));
    }
    ~OtherInstance()
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(30000);
        }
    }
    QProcess p;
};

void writeExecutable(const QString &path, const QByteArray &script)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script);
    f.close();
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

} // namespace

TEST_F(TerminalFixture, FirstStartAsksTheRiskWarningAndDecliningEndsWithoutMarker)
{
    EXPECT_EQ(start(), 0);
    ASSERT_EQ(driver.seen().size(), 1);
    EXPECT_EQ(driver.seen().first().className, kRisk);
    EXPECT_FALSE(QFile::exists(markerPath()));
}

TEST_F(TerminalFixture, StartsWithoutAnOpenGlStackUnlessTheUserAsksForOne)
{
    const QByteArray kVar = "QT_XCB_GL_INTEGRATION";
    const bool wasSet = qEnvironmentVariableIsSet(kVar.constData());
    const QByteArray was = qgetenv(kVar.constData());
    qunsetenv(kVar.constData());
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(qgetenv(kVar.constData()), QByteArray("none"));
    qputenv(kVar.constData(), "xcb_egl");
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(qgetenv(kVar.constData()), QByteArray("xcb_egl")) << "the user's choice stays";
    if (wasSet)
        qputenv(kVar.constData(), was);
    else
        qunsetenv(kVar.constData());
}

TEST_F(TerminalFixture, AcceptedRiskWarningWritesItsMarkerAndIsNotAskedAgain)
{
    driver.on(kRisk, [](QDialog *d) { d->accept(); });
    const qint64 before = QDateTime::currentDateTime().toMSecsSinceEpoch();
    EXPECT_EQ(start(), 0); // the login dialog is closed without a login
    const qint64 after = QDateTime::currentDateTime().toMSecsSinceEpoch();
    EXPECT_TRUE(driver.saw(kRisk));
    EXPECT_TRUE(driver.saw(kLogin));

    QFile marker(markerPath());
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    const QByteArray bytes = marker.readAll();
    ASSERT_GE(bytes.size(), 4);
    const quint32 count = (quint8(bytes[0]) << 24) | (quint8(bytes[1]) << 16) | (quint8(bytes[2]) << 8) | quint8(bytes[3]);
    ASSERT_EQ(int(count), bytes.size() - 4) << "a byte count, then UTF-16 big-endian digits";
    QString digits;
    for (int i = 4; i + 1 < bytes.size(); i += 2)
        digits += QChar(ushort((quint8(bytes[i]) << 8) | quint8(bytes[i + 1])));
    bool ok = false;
    const qint64 accepted = digits.toLongLong(&ok, 10);
    ASSERT_TRUE(ok) << digits.toStdString();
    EXPECT_GE(accepted, before);
    EXPECT_LE(accepted, after);

    driver = DialogDriver();
    EXPECT_EQ(start(), 0);
    EXPECT_FALSE(driver.saw(kRisk));
    EXPECT_TRUE(driver.saw(kLogin));
}

TEST_F(TerminalFixture, SecondStartOfAFolderIsRefusedAndTouchesNothing)
{
    OtherInstance running(instanceKey());
    EXPECT_EQ(start(), 0);
    ASSERT_EQ(driver.seen().size(), 1);
    const SeenDialog &box = driver.seen().first();
    EXPECT_EQ(box.className, kBox);
    EXPECT_EQ(box.title, QStringLiteral("岚鸥舟"));
    EXPECT_EQ(box.text, QStringLiteral(" <font size='4'>岚鸥舟客户端已经运行</font>"));
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("确 定")});
    EXPECT_FALSE(QFile::exists(markerPath()));
    EXPECT_FALSE(QDir(program + QStringLiteral("/logs")).exists()) << "no logger for a refused start";
}

TEST_F(TerminalFixture, StartAfterTheOwnerWasKilledIsNotRefused)
{
    {
        OtherInstance killed(instanceKey());
        killed.p.kill(); // SIGKILL: no chance to clean up
        ASSERT_TRUE(killed.p.waitForFinished(30000));
    }
    EXPECT_EQ(start(), 0);
    ASSERT_FALSE(driver.seen().isEmpty());
    EXPECT_EQ(driver.seen().first().className, kRisk);
}

TEST_F(TerminalFixture, UnusableCredentialFileStopsTheStart)
{
    struct Case
    {
        const char *name;
        QByteArray content; // null: no file
    };
    const Case cases[] = {{"missing", QByteArray()}, {"empty", QByteArray("")}, {"short", QByteArray("ABC")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        acceptRiskWarningBefore();
        QFile::remove(credentialPath());
        if (!c.content.isNull()) {
            QFile f(credentialPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
            f.close();
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        driver = DialogDriver();
        EXPECT_EQ(start(), 0);
        ASSERT_EQ(driver.seen().size(), 1);
        EXPECT_EQ(driver.seen().first().title, QStringLiteral("岚鸥舟整合版"));
        EXPECT_EQ(driver.seen().first().text, QStringLiteral("错误：岚鸥舟文件缺失，登录信息无效！"));
    }
}

TEST_F(TerminalFixture, LoginDialogOpensOnTheKindOfTheLastLogin)
{
    acceptRiskWarningBefore();
    struct Case
    {
        const char *marketType; // null: key missing
        ApiType expected;
    };
    const Case cases[] = {{"2", ApiType_Credit}, {"3", ApiType_SOption}, {nullptr, ApiType_Stock}, {"7", ApiType_Stock}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.marketType ? c.marketType : "missing");
        {
            QSettings last(program + QStringLiteral("/data/config/LastLoginInfo.ini"), QSettings::IniFormat);
            last.setIniCodec("UTF-8");
            if (c.marketType)
                last.setValue(QStringLiteral("LoginInfo/MarketTypeUsing"), QString::fromLatin1(c.marketType));
            else
                last.remove(QStringLiteral("LoginInfo/MarketTypeUsing"));
        }
        ApiType shown = ApiType(-1);
        driver = DialogDriver();
        driver.on(kLogin, [&shown](QDialog *d) {
            shown = static_cast<LOZ_SC_Space::loginDlg *>(d)->getApiType();
            d->reject();
        });
        EXPECT_EQ(start(), 0);
        EXPECT_EQ(shown, c.expected);
    }
}

// The market data's port held by another program: the terminal starts
// without its service, and the general log, which exists only after the
// service was tried, tells it, after the clock's note of the same start.
TEST_F(TerminalFixture, NotesOfTheStartBeforeTheGeneralLogReachIt)
{
    QTcpServer holder;
    // Another test's terminal may hold the port a moment; it could let it
    // go during this start, so the test waits to hold it itself.
    QElapsedTimer waited;
    waited.start();
    while (!holder.listen(QHostAddress::LocalHost, 9002) && waited.elapsed() < 60000)
        QThread::msleep(50);
    ASSERT_TRUE(holder.isListening()) << holder.errorString().toStdString();
    const ClockStartSetting clock("25:00");

    acceptRiskWarningBefore();
    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(driver.saw(kLogin)) << "the start went on without the service";
    const QStringList log = lantest::decodedLogLines(lantest::generalLogPath(program));
    const QStringList port = log.filter(QStringLiteral("模拟行情服务未启动(端口9002): "));
    ASSERT_EQ(port.size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(port.first().size(), port.first().indexOf(QStringLiteral(": ")) + 2) << "with the reason";
    const QStringList time = log.filter(QStringLiteral("不是上海时间"));
    ASSERT_EQ(time.size(), 1);
    EXPECT_LT(log.indexOf(time.first()), log.indexOf(port.first()));
}

TEST_F(TerminalFixture, UpdaterRunsBeforeTheLoginOnlyWhenAskedAndIsEndedWhenItHangs)
{
    acceptRiskWarningBefore();
    QFile::remove(credentialPath()); // end the start right after the updater
    const QString argsFile = program + QStringLiteral("/updater-args");
    writeExecutable(program + QStringLiteral("/PatchKit"),
                    "#!/bin/sh\necho \"$@\" > '" + argsFile.toUtf8() + "'\nexec sleep 60\n");

    EXPECT_EQ(start(), 0);
    EXPECT_FALSE(QFile::exists(argsFile)) << "IsAutoUpdateAddr is false";

    setStartSetting(QStringLiteral("IsAutoUpdateAddr"), true);
    driver = DialogDriver();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(start(), 0);
    EXPECT_LT(clock.elapsed(), 30000) << "a hanging updater does not hold the start";
    QFile args(argsFile);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().trimmed(), QByteArray("-UPDATEADDRESS -UPDATEANNOUNCEMENT -UPDATEALERTINFO -UPDATEFXRATE"));
    EXPECT_TRUE(driver.saw(kBox)) << "the start went on to the credential check";
}

TEST(TerminalUpdater, OnlyAnExecutableOnlyItsOwnerCanChangeIsStarted)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/PatchKit");
    EXPECT_TRUE(trustedUpdaterPath(dir.path()).isEmpty()) << "missing";

    struct Case
    {
        const char *name;
        mode_t mode;
        bool trusted;
    };
    const Case cases[] = {{"owner executable", 0700, true},
                          {"not executable", 0600, false},
                          {"group writable", 0770, false},
                          {"world writable", 0707, false},
                          {"others may run it", 0755, true}};
    writeExecutable(path, "#!/bin/sh\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        EXPECT_EQ(trustedUpdaterPath(dir.path()), c.trusted ? path : QString());
    }
    QFile::remove(path);
    QDir().mkpath(path);
    EXPECT_TRUE(trustedUpdaterPath(dir.path()).isEmpty()) << "a folder of that name";
}

// The built program itself, started from a scratch program folder: a crash
// leaves its report, and the next start tells the user about it.
TEST_F(TerminalFixture, CrashOfTheProgramLeavesAReportShownAtTheNextStart)
{
    const QString exe = program + QStringLiteral("/Lanterm");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_PROGRAM), exe));
    QFile::link(QStringLiteral(LAN_BIN_DIR "/libLancore.so"), program + QStringLiteral("/libLancore.so"));
    QFile::link(QStringLiteral(LAN_BIN_DIR "/liblanclock.so"), program + QStringLiteral("/liblanclock.so"));

    QProcess terminal;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    terminal.setProcessEnvironment(env);
    terminal.setWorkingDirectory(program);
    terminal.start(exe, QStringList());
    ASSERT_TRUE(terminal.waitForStarted(30000));

    // It holds its key from before the risk warning on; the handler is in
    // place long before.
    const SingleInstance probe(instanceKey());
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(probe.lockFilePath()) && clock.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(probe.lockFilePath()));

    ::kill(pid_t(terminal.processId()), SIGSEGV);
    ASSERT_TRUE(terminal.waitForFinished(30000));
    EXPECT_EQ(terminal.exitStatus(), QProcess::CrashExit);
    const QStringList reports = QDir(program + QStringLiteral("/dmp")).entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(QFileInfo(program + QStringLiteral("/dmp/") + reports.first()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              0);

    EXPECT_EQ(start(), 0);
    ASSERT_FALSE(driver.seen().isEmpty());
    EXPECT_EQ(driver.seen().first().title, QStringLiteral("程序崩溃"));
    EXPECT_TRUE(driver.seen().first().text.contains(QFileInfo(reports.first()).completeBaseName()));
    EXPECT_EQ(driver.seen().last().className, kRisk);
}

// The built program in a program folder without a display: it says how to
// start it and ends with 1 before Qt could abort, so no crash report is left
// for the next start to tell.
TEST_F(TerminalFixture, WithoutADisplayTheProgramSaysHowToStartItAndLeavesNoCrashReport)
{
    const QString exe = program + QStringLiteral("/Lanterm");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_PROGRAM), exe));
    QFile::link(QStringLiteral(LAN_BIN_DIR "/libLancore.so"), program + QStringLiteral("/libLancore.so"));
    QFile::link(QStringLiteral(LAN_BIN_DIR "/liblanclock.so"), program + QStringLiteral("/liblanclock.so"));

    // No display at all, and one that names no server.
    for (const QString &display : {QString(), QStringLiteral(":4711")}) {
        QProcess terminal;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        terminal.setProcessEnvironment(env);
        terminal.setWorkingDirectory(program);
        terminal.start(exe, QStringList());
        ASSERT_TRUE(terminal.waitForFinished(60000)) << qPrintable(display);
        EXPECT_EQ(terminal.exitStatus(), QProcess::NormalExit) << qPrintable(display);
        EXPECT_EQ(terminal.exitCode(), 1) << qPrintable(display);
        const QByteArray said = terminal.readAllStandardError();
        EXPECT_TRUE(said.contains(noDisplayAdvice(QFile::encodeName(exe)) + '\n')) << said.constData();
        EXPECT_TRUE(QDir(program + QStringLiteral("/dmp")).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty())
            << qPrintable(display);
    }
    // Nor does the next start tell of an error.
    EXPECT_EQ(start(), 0);
    ASSERT_FALSE(driver.seen().isEmpty());
    EXPECT_EQ(driver.seen().first().className, kRisk);
}

namespace {

// The account's TWAP task file as a user would import it, then the
// algorithmic desk opened on the window and its tasks checked and started.
void startTheTaskOfTheFile(QWidget *window, UserData *ud, const QByteArray &lines)
{
    QFile file(ud->getStgyTwapFilePath());
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(lines);
    file.close();
    ISubModuleWid *desk = gWM->createStrategyMainWid(ud->getUserDataID(), Subwin_Type(18), window);
    if (!desk)
        return;
    desk->initContent();
    // Out of the driver's own tick, so that it answers the start's question.
    QTimer::singleShot(0, desk, [desk] {
        for (const char *button : {"pushButton_strategymain_checkall", "pushButton_strategymain_start"})
            if (QPushButton *b = desk->findChild<QPushButton *>(QString::fromLatin1(button)))
                b->click();
    });
}

} // namespace

// A whole start in one process: the demo stock account logs in on the
// simulated broker, its main window shows, and a quit saves its files.
TEST_F(TerminalFixture, DemoAccountLogsInShowsItsMainWindowAndQuitsCleanly)
{
    acceptRiskWarningBefore();
    bool loggedIn = false;
    logInTheDemoStockAccount(program, driver, loggedIn);
    QString mainWindow;
    driver.idle = [&mainWindow] {
        if (!mainWindow.isEmpty())
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits("LOZ_SC_Space::Lanterm")) {
                mainWindow = QString::fromLatin1(w->metaObject()->className());
                QTimer::singleShot(500, w, &QWidget::close); // let the first data arrive
                return;
            }
        }
    };

    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(mainWindow, QStringLiteral("LOZ_SC_Space::LO_Stock_Mainwindow"));
    bool confirmed = false;
    for (const SeenDialog &d : driver.seen())
        confirmed |= d.text.contains(QStringLiteral("是否确认退出程序"));
    EXPECT_TRUE(confirmed) << "the quit was confirmed";

    // the shipped layout templates stay; the account's layout and the kind's
    // columns are written beside them
    QStringList saved;
    const QString layouts = program + QStringLiteral("/data/layout/");
    QDirIterator it(layouts, {QStringLiteral("WinLayout.json"), QStringLiteral("TableHeader.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        saved << it.next().mid(layouts.size());
    saved.sort();
    EXPECT_EQ(saved, (QStringList{QStringLiteral("credit/WinLayout.json"), QStringLiteral("option/WinLayout.json"),
                                  QStringLiteral("stock/100001_1001/WinLayout.json"),
                                  QStringLiteral("stock/TableHeader.json"), QStringLiteral("stock/WinLayout.json")}));

    // a first login restored the kind's shipped layout: positions, orders, trades
    QFile layout(layouts + QStringLiteral("stock/100001_1001/WinLayout.json"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    QStringList panes;
    const QJsonArray windows = QJsonDocument::fromJson(layout.readAll()).array();
    for (const QJsonValue &pane : windows.first().toObject().value(QStringLiteral("childs")).toArray())
        panes << QString::number(pane.toObject().value(QStringLiteral("WinType")).toInt());
    EXPECT_EQ(panes, (QStringList{QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2")}));
}

// The whole program on a machine in UTC, its clock started at a Shanghai
// session time by the start setting, on the simulated broker: a TWAP task of
// the next minutes, in the account's task file as a user would import it,
// starts from the algorithmic desk and sends its first slice to the counter.
TEST_F(TerminalFixture, OnAMachineInUtcATwapTaskOfTheShanghaiSessionSendsItsFirstSlice)
{
    struct RunEnvironment
    {
        RunEnvironment() : zone(qgetenv("TZ"))
        {
            qputenv("TZ", "UTC");
            tzset();
            qputenv(LanClock::startVariable(), "10:00:00");
        }
        ~RunEnvironment()
        {
            qputenv("TZ", zone);
            tzset();
            qunsetenv(LanClock::startVariable());
            LanClock::applyStartSetting(); // the real time again for the tests after
        }
        QByteArray zone;
    } environment;

    acceptRiskWarningBefore();
    bool loggedIn = false;
    logInTheDemoStockAccount(program, driver, loggedIn);
    enum class Step { WaitForWindow, Started, Done } step = Step::WaitForWindow;
    QString firstSentAt;
    QString clockAtStart;
    QElapsedTimer sinceWindow;
    driver.idle = [&] {
        QWidget *window = shownMainWindow();
        if (!window || step == Step::Done)
            return;
        if (!sinceWindow.isValid())
            sinceWindow.start();
        if (sinceWindow.elapsed() > 120000) { // nothing sent: end the run, the checks below tell
            step = Step::Done;
            QTimer::singleShot(0, window, &QWidget::close);
            return;
        }
        UserData *ud = UserDataManager::instance()->vecUserData.value(0);
        if (!ud)
            return;
        if (step == Step::WaitForWindow) {
            if (!ud->getIsAllSecInfoQryFinishedOnce())
                return;
            step = Step::Started;
            clockAtStart = LanClock::now().toString(QStringLiteral("hh:mm"));
            startTheTaskOfTheFile(window, ud,
                                  "TWAP,1,SH600000,10:00:00,10:10:00,1000,0,1,0,30,0.000,0,0.000,0.000,0.000,0,1,30\r\n");
            return;
        }
        std::lock_guard<std::recursive_mutex> lock(ud->getCS_Stgy_ListStgyOrderInfo());
        const QList<StrategyOrderField *> orders = ud->getlistStrategyOrderInfo();
        if (orders.isEmpty())
            return;
        firstSentAt = QString::fromLatin1(orders.first()->LocalSendTime);
        step = Step::Done;
        QTimer::singleShot(0, window, &QWidget::close);
    };

    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(loggedIn);
    EXPECT_TRUE(clockAtStart.startsWith(QStringLiteral("10:0"))) << "the clock started at the Shanghai time asked: "
                                                                 << clockAtStart.toStdString();
    EXPECT_TRUE(firstSentAt.startsWith(QStringLiteral("10:0"))) << "the first slice went out in the session: "
                                                                << firstSentAt.toStdString();
}

// A termination request (SIGTERM, as a system shutdown sends it) while a
// TWAP task runs ends the program as a confirmed quit would, with no question
// and nothing held by the task: the account's layout and task file are saved,
// the task's run in it, so that the next start brings it back paused.
TEST_F(TerminalFixture, ASigtermWhileATaskRunsSavesWhatAQuitSavesAndEndsTheProgram)
{
    const ClockStartSetting clock("10:00:00");

    acceptRiskWarningBefore();
    bool loggedIn = false;
    logInTheDemoStockAccount(program, driver, loggedIn);
    enum class Step { WaitForWindow, Started, Signalled } step = Step::WaitForWindow;
    QString taskFile;
    QElapsedTimer sinceWindow;
    driver.idle = [&] {
        QWidget *window = shownMainWindow();
        UserData *ud = UserDataManager::instance()->vecUserData.value(0);
        if (!window || !ud || step == Step::Signalled)
            return;
        if (!sinceWindow.isValid())
            sinceWindow.start();
        if (sinceWindow.elapsed() > 120000) { // the task never ran: end the run, the checks below tell
            step = Step::Signalled;
            ::raise(SIGTERM);
            return;
        }
        if (step == Step::WaitForWindow) {
            if (!ud->getIsAllSecInfoQryFinishedOnce())
                return;
            step = Step::Started;
            taskFile = ud->getStgyTwapFilePath();
            startTheTaskOfTheFile(window, ud,
                                  "TWAP,1,SH600000,10:00:00,10:30:00,1000,0,1,0,30,0.000,0,0.000,0.000,0.000,0,1,30\r\n");
            return;
        }
        std::lock_guard<std::recursive_mutex> lock(ud->getCS_Stgy_ListStgyOrderInfo());
        if (ud->getlistStrategyOrderInfo().isEmpty())
            return;
        // It trades: a quit would be refused now.
        step = Step::Signalled;
        ::raise(SIGTERM);
    };

    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(loggedIn);
    for (const SeenDialog &d : driver.seen()) {
        EXPECT_FALSE(d.text.contains(QStringLiteral("是否确认退出程序"))) << "no question";
        EXPECT_FALSE(d.text.contains(QStringLiteral("有任务仍在执行中"))) << "nothing held";
    }
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("/data/layout/stock/100001_1001/WinLayout.json")));
    EXPECT_TRUE(QFile::exists(program + QStringLiteral("/data/layout/stock/TableHeader.json")));

    // The task's line with its run: running when the program ended.
    QFile file(taskFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << taskFile.toStdString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    QByteArray task;
    for (const QByteArray &line : lines)
        if (line.startsWith("TWAP,1,"))
            task = line.trimmed();
    const QList<QByteArray> fields = task.split(',');
    ASSERT_EQ(fields.size(), 24) << task.constData();
    EXPECT_EQ(fields.at(19), QByteArray("1")) << "running";
    EXPECT_EQ(fields.at(20), QByteArray("1")) << "started once";
}

namespace {

// How the first run ends.
struct EndCase
{
    const char *name;
    int signal;   // 0: the menu's quit, its question answered
};

void PrintTo(const EndCase &c, std::ostream *os) { *os << c.name; }

// A task as an engine of the account holds it; StrategyID 0 when there is none.
MYSTRATEGYBASEAPI::MyStrategyField onlyTask(UserData *ud, StrategyType type)
{
    const std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> e = makeTaskEngine(ud, type);
    const std::vector<MYSTRATEGYBASEAPI::MyStrategyField> tasks = e ? e->GetVecStrategy() : std::vector<MYSTRATEGYBASEAPI::MyStrategyField>();
    return tasks.size() == 1 ? tasks.front() : MYSTRATEGYBASEAPI::MyStrategyField{};
}

// The quick-create column of the desk: 1000 of 600000 bought over 5
// minutes, an order every 30 s, by the algorithm (1 TWAP, 2 POV). False
// while the desk has no ticket yet.
bool quickBuy(ISubModuleWid *desk, int algorithm)
{
    auto *ticket = desk->findChild<ISubModuleWidSingleOrderInsert *>();
    auto *kind = desk->findChild<QComboBox *>(QStringLiteral("comboBox_strategymain_stgytype"));
    if (!ticket || !kind)
        return false;
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    if (auto *volume = ticket->findChild<PriceBox *>(QStringLiteral("spinBox_singleOI_VolumeOriginal")))
        volume->setValue(1000);
    kind->setCurrentIndex(kind->findData(algorithm));
    const QString page = algorithm == 1 ? QStringLiteral("TWAP") : QStringLiteral("POV");
    if (auto *d = desk->findChild<PriceBox *>(QStringLiteral("spinBox_strategymain_inputparam_%1_duration").arg(page)))
        d->setValue(5);
    if (auto *i = desk->findChild<PriceBox *>(QStringLiteral("spinBox_strategymain_inputparam_%1_orderinterval").arg(page)))
        i->setValue(30);
    if (QPushButton *order = ticket->findChild<QPushButton *>(QStringLiteral("pushButton_singleOI_bottom_Insert")))
        order->click();
    return true;
}

// The clock at a Shanghai session time, the interrupt and hang-up at their
// default action (as in a terminal), for the test's runs.
struct SessionSetting
{
    SessionSetting()
    {
        for (int i = 0; i < 2; ++i) {
            struct sigaction fallback {};
            fallback.sa_handler = SIG_DFL;
            ::sigaction(i == 0 ? SIGINT : SIGHUP, &fallback, &before[i]);
        }
    }
    ~SessionSetting()
    {
        ::sigaction(SIGINT, &before[0], nullptr);
        ::sigaction(SIGHUP, &before[1], nullptr);
        qunsetenv(LanClock::startVariable());
        LanClock::applyStartSetting(); // the real time again for the tests after
    }
    static void startAt(const char *time) { qputenv(LanClock::startVariable(), time); }
    struct sigaction before[2] {};
};

class TerminalEnds : public TerminalFixture, public ::testing::WithParamInterface<EndCase>
{
};

} // namespace

// In a fresh program folder (no task file yet) a quick TWAP and a quick POV
// made from the desk's quick-create column are kept whichever way the
// program ends: a termination (SIGTERM), an interrupt (Ctrl-C, SIGINT), a
// hang-up (the terminal closed, SIGHUP) while they run, or a quit with them
// paused. The next start brings both back paused with what they traded,
// and the quit question names neither.
TEST_P(TerminalEnds, QuickTasksOfAFreshFolderComeBackPausedWithTheirFigures)
{
    const EndCase c = GetParam();
    SessionSetting setting;
    SessionSetting::startAt("10:00:00");
    acceptRiskWarningBefore();
    bool loggedIn = false;
    logInTheDemoStockAccount(program, driver, loggedIn);
    enum class Step { WaitForWindow, MakeTwap, MakePov, Trading, Pausing, Ended } step = Step::WaitForWindow;
    ISubModuleWid *desk = nullptr;
    QString twapFile, povFile;
    MYSTRATEGYBASEAPI::MyStrategyField twapAtEnd{}, povAtEnd{};
    QElapsedTimer sinceWindow;
    driver.idle = [&] {
        QWidget *window = shownMainWindow();
        UserData *ud = UserDataManager::instance()->vecUserData.value(0);
        if (!window || !ud || step == Step::Ended)
            return;
        if (!sinceWindow.isValid())
            sinceWindow.start();
        const auto end = [&] {
            step = Step::Ended;
            twapAtEnd = onlyTask(ud, StrategyType::TWAP);
            povAtEnd = onlyTask(ud, StrategyType::POV);
            if (c.signal)
                ::raise(c.signal);
            else
                QTimer::singleShot(0, window, &QWidget::close);
        };
        if (sinceWindow.elapsed() > 120000) { // the tasks never got there: end, the checks below tell
            end();
            return;
        }
        const MYSTRATEGYBASEAPI::MyStrategyField twap = onlyTask(ud, StrategyType::TWAP);
        const MYSTRATEGYBASEAPI::MyStrategyField pov = onlyTask(ud, StrategyType::POV);
        switch (step) {
        case Step::WaitForWindow:
            if (!ud->getIsAllSecInfoQryFinishedOnce())
                return;
            twapFile = ud->getStgyTwapFilePath();
            povFile = ud->getStgyPovFilePath();
            EXPECT_FALSE(QFile::exists(twapFile) || QFile::exists(povFile)) << "a fresh folder";
            desk = gWM->createStrategyMainWid(ud->getUserDataID(), Subwin_Type(18), window);
            if (!desk) {
                end();
                return;
            }
            desk->initContent();
            step = Step::MakeTwap;
            return;
        case Step::MakeTwap:
            if (quickBuy(desk, 1))
                step = Step::MakePov;
            return;
        case Step::MakePov:
            if (twap.StrategyID != 0 && quickBuy(desk, 2))
                step = Step::Trading;
            return;
        case Step::Trading:
            // The TWAP's first order filled, nothing of either at the counter.
            if (pov.StrategyID == 0 || twap.TradedVolume == 0 || twap.PendingVolume != 0 || pov.PendingVolume != 0)
                return;
            if (c.signal) {
                end();
                return;
            }
            // A quit waits for no running task: both are paused first.
            step = Step::Pausing;
            QTimer::singleShot(0, desk, [desk] {
                for (const char *button : {"pushButton_strategymain_checkall", "pushButton_strategymain_pause"})
                    if (QPushButton *b = desk->findChild<QPushButton *>(QString::fromLatin1(button)))
                        b->click();
            });
            return;
        case Step::Pausing:
            if (twap.Status == -4 && pov.Status == -4 && twap.PendingVolume == 0 && pov.PendingVolume == 0)
                end();
            return;
        case Step::Ended:
            return;
        }
    };
    EXPECT_EQ(start(), 0);
    ASSERT_TRUE(loggedIn);
    ASSERT_EQ(step, Step::Ended);
    ASSERT_NE(twapAtEnd.StrategyID, 0) << "the quick TWAP was made";
    ASSERT_NE(povAtEnd.StrategyID, 0) << "the quick POV was made";
    EXPECT_GT(twapAtEnd.TradedVolume, 0);
    EXPECT_EQ(twapAtEnd.Status, c.signal ? 1 : -4);
    for (const SeenDialog &d : driver.seen())
        EXPECT_FALSE(d.text.contains(QStringLiteral("不会恢复"))) << d.text.toStdString();
    for (const QString &file : {twapFile, povFile})
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();

    // The next start, a minute later.
    SessionSetting::startAt("10:01:00");
    driver = DialogDriver();
    loggedIn = false;
    logInTheDemoStockAccount(program, driver, loggedIn);
    MYSTRATEGYBASEAPI::MyStrategyField twapBack{}, povBack{};
    bool opened = false;
    driver.idle = [&] {
        QWidget *window = shownMainWindow();
        UserData *ud = UserDataManager::instance()->vecUserData.value(0);
        if (!window || !ud || opened || !ud->getIsAllSecInfoQryFinishedOnce())
            return;
        opened = true;
        if (ISubModuleWid *d = gWM->createStrategyMainWid(ud->getUserDataID(), Subwin_Type(18), window))
            d->initContent();
        twapBack = onlyTask(ud, StrategyType::TWAP);
        povBack = onlyTask(ud, StrategyType::POV);
        QTimer::singleShot(0, window, &QWidget::close);
    };
    EXPECT_EQ(start(), 0);
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(twapBack.StrategyID, twapAtEnd.StrategyID);
    EXPECT_EQ(twapBack.Status, -4);
    EXPECT_EQ(twapBack.TradedVolume, twapAtEnd.TradedVolume);
    EXPECT_EQ(twapBack.TotalVolume, 1000);
    EXPECT_EQ(povBack.StrategyID, povAtEnd.StrategyID);
    EXPECT_EQ(povBack.Status, -4);
    EXPECT_EQ(povBack.TradedVolume, povAtEnd.TradedVolume);
    EXPECT_EQ(povBack.TotalVolume, 1000);
    for (const SeenDialog &d : driver.seen())
        EXPECT_FALSE(d.text.contains(QStringLiteral("不会恢复"))) << "nothing is lost at this quit either";
}

INSTANTIATE_TEST_SUITE_P(EachEnd, TerminalEnds,
                         ::testing::Values(EndCase{"Sigterm", SIGTERM}, EndCase{"Sigint", SIGINT},
                                           EndCase{"Sighup", SIGHUP}, EndCase{"Quit", 0}),
                         [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });
