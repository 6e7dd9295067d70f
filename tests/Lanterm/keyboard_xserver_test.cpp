// The terminal under a real X server (Xvfb) on the simulated broker, typed
// into with xdotool as a person types: every key goes through the server's
// keyboard (Shift pressed as a key of its own for ":"), clicks land where a
// user clicks, and the desks' own keys move the focus. The terminal runs in
// the test's process, so the test reads what it offers and saves.
#include "terminal_fixture.h"

#include "TestSupport.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>

#include <csignal>

#include <unistd.h>

using namespace lanterm_test;
using namespace LOZ_SC_Space;

namespace {

// An X server of the test's own on a display it picks; `why` says what
// kept one from starting.
class XServer
{
public:
    XServer()
    {
        log.open();
        for (const char *tool : {"Xvfb", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                why = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
                return;
            }
        }
        // The server writes the display it took once it takes connections;
        // what it says goes to a file, never a pipe that could fill. A shell
        // holds it and ends it when its input closes, so a test that ends
        // abruptly (a crash, ctest's time limit) leaves no server behind.
        server.setStandardErrorFile(log.fileName());
        server.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp </dev/null & x=$!; "
                                     "cat >/dev/null; kill $x 2>/dev/null; wait $x")});
        if (!server.waitForStarted(10000)) {
            why = QStringLiteral("Xvfb did not start: ") + server.errorString();
            return;
        }
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains('\n') && server.state() == QProcess::Running && clock.elapsed() < 30000) {
            server.waitForReadyRead(200);
            out += server.readAllStandardOutput();
        }
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (!ok) {
            QFile said(log.fileName());
            said.open(QIODevice::ReadOnly);
            why = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(said.readAll());
            return;
        }
        // Qt's X platform ends the process when it cannot connect: ask first.
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
            why = QStringLiteral("the X server of display :%1 took no connection: %2")
                      .arg(number)
                      .arg(QString::fromLocal8Bit(probe.readAllStandardError()).trimmed());
            return;
        }
        display = QStringLiteral(":%1").arg(number);
    }
    ~XServer()
    {
        if (server.state() == QProcess::NotRunning)
            return;
        server.closeWriteChannel();
        if (server.waitForFinished(10000))
            return;
        server.terminate();
        if (!server.waitForFinished(10000)) {
            server.kill();
            server.waitForFinished(10000);
        }
    }

    QString display;
    QString why;

private:
    QTemporaryFile log;
    QProcess server;
};

// The process's environment for the terminal's run, as it was again
// afterwards: Qt's X platform on the display, and no market-data service of
// its own (no desk typed into needs it, and another test waits for its port).
class OnDisplay
{
public:
    explicit OnDisplay(const QString &display)
    {
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LAN_DORVANE_SIM"}) {
            saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display.toLocal8Bit());
        qputenv("LAN_DORVANE_SIM", "0");
    }
    ~OnDisplay()
    {
        for (const Saved &s : saved) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

private:
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    QVector<Saved> saved;
};

// xdotool on the display, the terminal's event loop running until it ends.
bool xdotool(const QString &display, const QStringList &args)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("xdotool"), args);
    if (!run.waitForStarted(10000))
        return false;
    lantest::waitFor([&run] { return run.state() == QProcess::NotRunning; }, 30000);
    if (run.state() != QProcess::NotRunning) {
        run.kill();
        run.waitForFinished(5000);
        return false;
    }
    EXPECT_EQ(run.exitCode(), 0) << "xdotool " << args.join(QLatin1Char(' ')).toStdString() << ": "
                                 << run.readAllStandardError().constData();
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

// A visible widget of the class or object name, wherever it is shown.
template <class W = QWidget>
W *shown(const QString &objectName, const char *className = nullptr)
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (!w->isVisible() || (className && !w->inherits(className)))
            continue;
        if (objectName.isEmpty() || w->objectName() == objectName)
            if (auto *found = qobject_cast<W *>(w))
                return found;
    }
    return nullptr;
}

// The window of a widget active, as a click on it makes it.
bool activate(QWidget *widget)
{
    QWidget *window = widget->window();
    window->raise();
    window->activateWindow();
    return lantest::waitFor([window] { return QApplication::activeWindow() == window; }, 10000);
}

// A click of the pointer at a point of a widget, as a user clicks.
bool clickAt(const QString &display, QWidget *widget, const QPoint &at)
{
    const QPoint p = widget->mapToGlobal(at);
    return xdotool(display, {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                             QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool click(const QString &display, QWidget *widget)
{
    return clickAt(display, widget, widget->rect().center());
}

// Keys by their X names ("Down", "ctrl+a"), then text typed key by key.
bool keys(const QString &display, const QStringList &names)
{
    return xdotool(display, QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + names);
}

bool type(const QString &display, const QString &text)
{
    return xdotool(display, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

// The menu entry of the main window with the text, triggered as a click on it.
bool openFromMenu(QWidget *window, const QString &text)
{
    for (QAction *a : window->findChildren<QAction *>()) {
        if (a->text() == text) {
            a->trigger();
            return true;
        }
    }
    return false;
}

// Whether a table under `root` shows `text` in a column headed `header`.
bool tableShows(QWidget *root, const QString &header, const QString &text)
{
    for (QTableView *view : root->findChildren<QTableView *>()) {
        const QAbstractItemModel *m = view->model();
        if (!m)
            continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() != header)
                continue;
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, c).data().toString() == text)
                    return true;
        }
    }
    return false;
}

// Whether a socket of this process listens on the local TCP port.
bool listensHere(quint16 port)
{
    const QByteArray local = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    QSet<QByteArray> inodes;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        f.readLine();   // the heading
        for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine()) {
            // sl, local address, remote address, state (0A: listening), ..., inode tenth
            const QList<QByteArray> cols = line.simplified().split(' ');
            if (cols.size() > 9 && cols[1].endsWith(local) && cols[3] == "0A")
                inodes.insert("socket:[" + cols[9] + ']');
        }
    }
    for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const QByteArray path = QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd);
        if (::readlink(path.constData(), target, sizeof target - 1) > 0 && inodes.contains(QByteArray(target)))
            return true;
    }
    return false;
}

// The tool tip on screen, null when none.
QWidget *shownTip()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

class KeyboardUnderX : public TerminalFixture
{
protected:
    void SetUp() override
    {
        if (!x.why.isEmpty()) {
            const std::string said = "no X display server for the keyboard checks: " + x.why.toStdString() +
                                     " (tools/install-deps installs xvfb and xdotool)";
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << said;
            GTEST_SKIP() << said;
        }
        display = std::make_unique<OnDisplay>(x.display);
        TerminalFixture::SetUp();
    }
    void TearDown() override
    {
        TerminalFixture::TearDown();
        display.reset();
    }

    XServer x;
    std::unique_ptr<OnDisplay> display;
};

// In 闪电下单 the price box's Down key moves to the volume box, and "500"
// typed there is what the order's confirmation offers, not 500 beside the
// volume the box showed. In 定时委托 a 设定时间 of "11:45:00", typed with
// Shift for each ":" after a click at the box's left edge, is the time of
// the task made; the tip of an hour refused ("24") lies over the field
// below, and a click there reaches that field. The terminal holds no
// market-data port meanwhile.
TEST_F(KeyboardUnderX, TypedAtARealKeyboardTheDesksTakeWhatIsTyped)
{
    acceptRiskWarningBefore();
    const ClockStartSetting clock("10:00:00");   // a session time, before 11:45
    bool loggedIn = false;
    logInTheDemoStockAccount(program, driver, loggedIn);
    const QString on = x.display;
    QString volumeShown, offered, timeShown;
    bool taskSaved = false, running = false, done = false, portHeld = true, tipShown = false, clickThrough = false;
    QElapsedTimer sinceWindow;
    std::function<void()> scenario;
    driver.idle = [&] {
        QWidget *window = shownMainWindow();
        if (!window || running || done)
            return;
        if (!sinceWindow.isValid())
            sinceWindow.start();
        UserData *ud = UserDataManager::instance()->vecUserData.value(0);
        if ((!ud || !ud->getIsAllSecInfoQryFinishedOnce()) && sinceWindow.elapsed() < 60000)
            return;
        running = true;
        // Out of the driver's own tick: it goes on answering the dialogs the
        // keys bring up while the scenario waits for them.
        QTimer::singleShot(0, window, [&] { scenario(); });
    };
    scenario = [&] {
        QWidget *window = shownMainWindow();
        [&] {
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(openFromMenu(window, QStringLiteral("闪电下单")));
            QAbstractSpinBox *price = nullptr, *volume = nullptr;
            ASSERT_TRUE(lantest::waitFor([&] {
                price = shown<QAbstractSpinBox>(QStringLiteral("doubleSpinBox_insertwid_price"));
                volume = shown<QAbstractSpinBox>(QStringLiteral("spinBox_insertwid_volumeoriginal"));
                return price && volume;
            }));
            portHeld = listensHere(9002);
            QWidget *desk = price->window();
            ASSERT_TRUE(activate(desk));
            QWidget *code = nullptr;
            for (QWidget *w : desk->findChildren<QWidget *>())
                if (w->isVisible() && w->inherits("LOZ_SC_Space::MyCompleterEdit"))
                    code = w;
            ASSERT_NE(code, nullptr);
            ASSERT_TRUE(click(on, code));
            ASSERT_TRUE(keys(on, {QStringLiteral("ctrl+a")}));
            ASSERT_TRUE(type(on, QStringLiteral("600000")));
            ASSERT_TRUE(keys(on, {QStringLiteral("Return")}));
            ASSERT_TRUE(lantest::waitFor([&] { return !price->text().isEmpty() && price->isEnabled(); }))
                << "no price for 600000";
            ASSERT_TRUE(click(on, price));
            ASSERT_TRUE(keys(on, {QStringLiteral("Down")}));
            ASSERT_TRUE(type(on, QStringLiteral("500")));
            lantest::waitFor([&] { return volume->text() == QStringLiteral("500"); }, 10000);
            volumeShown = volume->text();
            QWidget *buy = desk->findChild<QWidget *>(QStringLiteral("pushButton_insertwid_buy_limitprice"));
            ASSERT_NE(buy, nullptr);
            const int seen = driver.seen().size();
            ASSERT_TRUE(click(on, buy));
            lantest::waitFor([&] {
                for (int i = seen; i < driver.seen().size(); ++i)
                    if (driver.seen().at(i).text.contains(QStringLiteral("委托数量：")))
                        offered = driver.seen().at(i).text;
                return !offered.isEmpty();
            }, 20000);

            ASSERT_TRUE(openFromMenu(window, QStringLiteral("定时交易")));
            QWidget *timed = nullptr;
            QTimeEdit *time = nullptr;
            ASSERT_TRUE(lantest::waitFor([&] {
                timed = shown(QString(), "LOZ_SC_Space::ScheduledOrderWid");
                time = timed ? timed->findChild<QTimeEdit *>(QStringLiteral("timeEdit_singleOI_ScheduledTime")) : nullptr;
                return time && time->isVisible();
            }));
            ASSERT_TRUE(activate(timed));
            QWidget *ticketCode = timed->findChild<QWidget *>(QStringLiteral("myCompleterEdit"));
            auto *ticketVolume = timed->findChild<QAbstractSpinBox *>(QStringLiteral("spinBox_singleOI_VolumeOriginal"));
            QWidget *insert = timed->findChild<QWidget *>(QStringLiteral("pushButton_singleOI_bottom_Insert"));
            ASSERT_TRUE(ticketCode && ticketVolume && insert);
            ASSERT_TRUE(click(on, ticketCode));
            ASSERT_TRUE(type(on, QStringLiteral("600000")));
            ASSERT_TRUE(keys(on, {QStringLiteral("Return")}));
            ASSERT_TRUE(click(on, ticketVolume));
            ASSERT_TRUE(keys(on, {QStringLiteral("ctrl+a")}));
            ASSERT_TRUE(type(on, QStringLiteral("100")));
            ASSERT_TRUE(clickAt(on, time, QPoint(1, time->height() / 2)));   // its left edge, before the hour
            ASSERT_TRUE(type(on, QStringLiteral("24")));
            QWidget *tip = nullptr;
            tipShown = lantest::waitFor([&] { return (tip = shownTip()) != nullptr; }, 5000);
            ASSERT_TRUE(tipShown) << "the hour 24 refused with a tip";
            QCheckBox *under = nullptr;
            QRect both;
            for (QCheckBox *box : timed->findChildren<QCheckBox *>()) {
                const QRect at = QRect(box->mapToGlobal(QPoint()), box->sizeHint()).intersected(tip->geometry());
                if (box->isVisible() && !at.isEmpty())
                    under = box, both = at;
            }
            ASSERT_NE(under, nullptr) << "a field under the tip";
            const bool checked = under->isChecked();
            ASSERT_TRUE(clickAt(on, under, under->mapFromGlobal(both.center())));
            clickThrough = lantest::waitFor([&] { return under->isChecked() != checked; }, 5000);
            ASSERT_TRUE(clickAt(on, time, QPoint(1, time->height() / 2)));
            ASSERT_TRUE(type(on, QStringLiteral("11:45:00")));
            lantest::waitFor([&] { return time->time() == QTime(11, 45, 0); }, 10000);
            timeShown = time->text();
            ASSERT_TRUE(click(on, insert));
            taskSaved = lantest::waitFor(
                [&] { return tableShows(timed, QStringLiteral("设定时间"), QStringLiteral("11:45:00")); }, 20000);
        }();
        done = true;
        // A termination request ends the run as a confirmed quit, the task
        // waiting for its time no hindrance.
        ::raise(SIGTERM);
    };

    QElapsedTimer run;
    run.start();
    start();
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(volumeShown.toStdString(), "500") << "the volume box after Down and 500";
    EXPECT_EQ(QRegularExpression(QStringLiteral("委托数量：(\\d+)")).match(offered).captured(1).toStdString(), "500")
        << offered.toStdString();
    EXPECT_EQ(timeShown.toStdString(), "11:45:00");
    EXPECT_TRUE(taskSaved) << "a task set for 11:45:00";
    EXPECT_TRUE(tipShown);
    EXPECT_TRUE(clickThrough) << "a click on the field under the tip reaches it";
    EXPECT_FALSE(portHeld) << "the market-data port is left to the test that waits for it";
    EXPECT_LT(run.elapsed(), 120000) << "the run stays cheap";
}

} // namespace
