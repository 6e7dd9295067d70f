// Start-up of the terminal, driven in this process from a scratch copy of
// the built program folder (headless):
//   StartToLoginDialog   time from the start to the login dialog shown
//   LoggedInMemory       resident memory once the demo stock account has
//                        logged in and its main window shows
#include "TerminalMain.h"

#include "login/VerificationNumberLabel.h"
#include "shell/WindowManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <ctime>
#include <functional>

namespace {

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + src.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else if (src.endsWith(QStringLiteral(".so")))
            QFile::link(src, dst);
        else
            QFile::copy(src, dst);
    }
}

// A program folder that starts past the risk warning, beside other runs.
struct ScratchProgram
{
    ScratchProgram()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        copyTree(QStringLiteral(LAN_BIN_DIR "/data"), dir.path() + QStringLiteral("/data"));
        copyTree(QStringLiteral(LAN_BIN_DIR "/image"), dir.path() + QStringLiteral("/image"));
        QFile::setPermissions(dir.path() + QStringLiteral("/data/misc/dm-LOZ.dat"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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

// Runs one start; `onTick` sees every modal dialog (or null) every 5 ms.
int runStart(const std::function<void(QWidget *)> &onTick)
{
    TerminalHooks hooks;
    hooks.applicationCreated = [onTick](QApplication &app) {
        auto *timer = new QTimer(&app);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [onTick] { onTick(QApplication::activeModalWidget()); });
        timer->start();
    };
    int argc = 1;
    char name[] = "Lanterm";
    char *argv[] = {name, nullptr};
    return runTerminal(argc, argv, hooks);
}

bool isLoginDialog(QWidget *w) { return w && w->inherits("LOZ_SC_Space::loginDlg"); }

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

void StartToLoginDialog(benchmark::State &state)
{
    ScratchProgram program;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 shown = -1;
        clock.start();
        runStart([&](QWidget *modal) {
            if (shown < 0 && isLoginDialog(modal) && modal->isVisible()) {
                shown = clock.nsecsElapsed();
                static_cast<QDialog *>(modal)->reject();
            }
        });
        state.SetIterationTime(double(shown) / 1e9);
    }
}
BENCHMARK(StartToLoginDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void LoggedInMemory(benchmark::State &state)
{
    ScratchProgram program;
    for (auto _ : state) {
        long kib = -1;
        bool loggingIn = false;
        runStart([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                for (QAbstractButton *b : box->buttons())
                    if (box->buttonRole(b) == QMessageBox::AcceptRole)
                        b->click();
                return;
            }
            if (isLoginDialog(modal) && !loggingIn) {
                loggingIn = true;
                modal->findChild<QLineEdit *>(QStringLiteral("lineEdit_login_account"))->setText(QStringLiteral("100001"));
                modal->findChild<QLineEdit *>(QStringLiteral("lineEdit_login_password"))->setText(QStringLiteral("111111"));
                QString code;
                for (QLabel *l : modal->findChildren<QLabel *>()) {
                    if (qstrcmp(l->metaObject()->className(), "VerificationNumberLabel") == 0) {
                        auto *v = static_cast<VerificationNumberLabel *>(l);
                        if (v->getVerificationCode().at(0).isNull())
                            l->grab();
                        code = v->getVerificationCode();
                    }
                }
                modal->findChild<QLineEdit *>(QStringLiteral("lineedit_login_verification"))->setText(code);
                modal->findChild<QPushButton *>(QStringLiteral("pushButton_login"))->click();
                return;
            }
            if (modal || kib >= 0)
                return;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->inherits("LOZ_SC_Space::Lanterm")) {
                    kib = residentKiB();
                    QTimer::singleShot(0, w, &QWidget::close);
                    return;
                }
            }
        });
        state.counters["resident_MiB"] = double(kib) / 1024.0;
    }
}
BENCHMARK(LoggedInMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
