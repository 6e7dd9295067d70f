// Start-up of the terminal, driven in this process from a scratch copy of
// the built program folder (headless):
//   StartToLoginDialog   time from the start to the login dialog shown
//   LoggedInMemory       resident memory once the demo stock account has
//                        logged in and its main window shows
//   IdleCpu              CPU share of a core of that terminal at rest, with
//                        the status bar's marquee scrolling and paused
#include "TerminalMain.h"
#include "dialog_driver.h"

#include "login/VerificationNumberLabel.h"
#include "shell/MarqueeLabel.h"
#include "shell/WindowManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

using lanterm_test::layOutProgramFolder;
using lanterm_test::DialogDriver;

// A program folder that starts past the risk warning, beside other runs.
struct ScratchProgram
{
    ScratchProgram()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        layOutProgramFolder(dir.path());
        writeRiskWarningMarker(dir.path() + QStringLiteral("/data/misc/rwdone.dat"), 1);
        QSettings ini(dir.path() + QStringLiteral("/data/config/SettingSystem.ini"), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.setValue(QStringLiteral("SS_General/is_allow_multiinstance"), true);
        ini.setValue(QStringLiteral("SS_General/IsAutoUpdateAddr"), false);
        QSettings last(dir.path() + QStringLiteral("/data/config/LastLoginInfo.ini"), QSettings::IniFormat);
        last.setIniCodec("UTF-8");
        last.setValue(QStringLiteral("LoginInfo/MarketTypeUsing"), 1);
        last.setValue(QStringLiteral("Stock/TDActualAddr"), QStringList{QStringLiteral("tcp://127.0.0.1:17001")});
        LOZ_SC_Space::WindowManager::setProgramDirectory(dir.path());
    }
    QTemporaryDir dir;
};

// Runs one start with `driver` answering its dialogs (polled every
// millisecond, so a timing is late by at most that).
int runStart(DialogDriver &driver)
{
    TerminalHooks hooks;
    hooks.applicationCreated = [&driver](QApplication &app) { driver.install(app, 1); };
    int argc = 1;
    char name[] = "Lanterm";
    char *argv[] = {name, nullptr};
    return runTerminal(argc, argv, hooks);
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Answers the login dialog with the demo stock account and waits for it to
// close.
void logInDemoAccount(QDialog *login)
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
}

QWidget *shownMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("LOZ_SC_Space::Lanterm"))
            return w;
    return nullptr;
}

void StartToLoginDialog(benchmark::State &state)
{
    ScratchProgram program;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 shown = -1;
        DialogDriver driver;
        driver.on(QStringLiteral("LOZ_SC_Space::loginDlg"), [&](QDialog *login) {
            shown = clock.nsecsElapsed();
            login->reject();
        });
        clock.start();
        runStart(driver);
        state.SetIterationTime(double(shown) / 1e9);
    }
}
BENCHMARK(StartToLoginDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void LoggedInMemory(benchmark::State &state)
{
    ScratchProgram program;
    for (auto _ : state) {
        long kib = -1;
        DialogDriver driver;
        driver.on(QStringLiteral("LOZ_SC_Space::loginDlg"), logInDemoAccount);
        driver.idle = [&kib] {
            if (kib >= 0)
                return;
            if (QWidget *w = shownMainWindow()) {
                kib = residentKiB();
                QTimer::singleShot(0, w, &QWidget::close);
            }
        };
        runStart(driver);
        state.counters["resident_MiB"] = double(kib) / 1024.0;
    }
}
BENCHMARK(LoggedInMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// CPU time of the logged-in terminal at rest (all its threads), as a share
// of one core: with the status bar's marquee scrolling, then with it paused
// as under the mouse. Each is measured over `seconds` after the window has
// settled; the dialog driver's polling is held meanwhile.
void processCpuSeconds(double *out)
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    *out = double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double restShare(int ms)
{
    double before = 0, after = 0;
    QElapsedTimer wall;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    processCpuSeconds(&before);
    wall.start();
    loop.exec();
    processCpuSeconds(&after);
    return (after - before) / (wall.nsecsElapsed() / 1e9);
}

void IdleCpu(benchmark::State &state)
{
    ScratchProgram program;
    const int ms = int(state.range(0)) * 1000;
    for (auto _ : state) {
        double withMarquee = -1, paused = -1;
        bool done = false;
        DialogDriver driver;
        driver.on(QStringLiteral("LOZ_SC_Space::loginDlg"), logInDemoAccount);
        driver.idle = [&] {
            QWidget *w = shownMainWindow();
            if (done || !w)
                return;
            done = true;
            auto *marquee = w->findChild<LOZ_SC_Space::MarqueeLabel *>();
            // The driver's own polling is no part of the terminal at rest.
            QList<QTimer *> held;
            for (QTimer *t : qApp->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
                if (t->isActive() && t->interval() <= 10) {
                    t->stop();
                    held << t;
                }
            restShare(3000); // the log-in's queries and first paints settle
            withMarquee = restShare(ms);
            if (marquee) {
                QEvent enter(QEvent::Enter);
                QApplication::sendEvent(marquee, &enter);
            }
            paused = marquee && !marquee->isScrolling() ? restShare(ms) : -1;
            for (QTimer *t : qAsConst(held))
                t->start();
            QTimer::singleShot(0, w, &QWidget::close);
        };
        runStart(driver);
        state.counters["core_pct_marquee"] = withMarquee * 100;
        state.counters["core_pct_paused"] = paused * 100;
        std::printf("terminal at rest over %d s: %.2f%% of a core with the marquee, %.2f%% with it paused\n",
                    ms / 1000, withMarquee * 100, paused * 100);
    }
}
BENCHMARK(IdleCpu)->Arg(10)->ArgName("seconds")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
