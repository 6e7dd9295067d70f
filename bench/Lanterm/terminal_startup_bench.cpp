// Start-up of the terminal, driven in this process from a scratch copy of
// the built program folder (headless):
//   StartToLoginDialog   time from the start to the login dialog shown
//   LoggedInMemory       resident memory once the demo stock account has
//                        logged in and its main window shows
//   EveryDeskMemory      resident memory (now and at its peak) and the heap
//                        in use once that account has every desk of its
//                        menus open
//   IdleCpu              CPU share of a core of that terminal at rest in a
//                        continuous session, quotes moving, with the status
//                        bar's marquee scrolling, paused and hidden
#include "TerminalMain.h"
#include "demo_login.h"
#include "dialog_driver.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"

#include "shell/MarqueeLabel.h"
#include "shell/WindowManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

using lanterm_test::layOutProgramFolder;
using lanterm_test::DialogDriver;
using lanterm_test::answerDemoLogin;
using lanterm_test::shownMainWindow;
using LOZ_SC_Space::LanClock;
using LOZ_SC_Space::UserData;
using LOZ_SC_Space::UserDataManager;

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

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const char *field = "VmRSS")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

long residentKiB() { return statusKiB(); }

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
        driver.on(QStringLiteral("LOZ_SC_Space::loginDlg"), [](QDialog *login) { answerDemoLogin(login); });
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

// The entries of a main window's 交易, 综合 and 查询 menus, submenus' too.
QList<QAction *> deskEntries(QWidget *window)
{
    QList<QAction *> out;
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (!a->isSeparator())
                out << a;
        }
    };
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        for (QAction *a : bar->actions())
            if (a->menu() && QStringList{QStringLiteral("交易"), QStringLiteral("综合"), QStringLiteral("查询")}.contains(a->text()))
                walk(a->menu());
    return out;
}

// The demo stock account logged in, its security list in, then every entry
// of its trading, general and query menus triggered (a dialog such as the
// password change is closed again) and `settle` seconds (LAN_DESKS_SETTLE
// overrides) for the desks' queries: resident memory now and at its peak,
// and the heap in use.
void EveryDeskMemory(benchmark::State &state)
{
    ScratchProgram program;
    const int settle = qEnvironmentVariableIntValue("LAN_DESKS_SETTLE");
    const qint64 settleMs = (settle > 0 ? settle : int(state.range(0))) * 1000LL;
    for (auto _ : state) {
        long rss = -1, hwm = -1, loggedIn = -1;
        double heapMiB = -1;
        int entries = 0, panes = 0;
        QList<QPointer<QAction>> pending;
        bool started = false, busy = false;
        QElapsedTimer since;
        DialogDriver driver;
        driver.on(QStringLiteral("LOZ_SC_Space::loginDlg"), [](QDialog *login) { answerDemoLogin(login); });
        driver.idle = [&] {
            QWidget *w = shownMainWindow();
            if (busy || rss >= 0 || !w)
                return;
            busy = true; // a desk's build may run a loop that calls back here
            if (!started) {
                const auto &accounts = UserDataManager::instance()->vecUserData;
                if (!accounts.isEmpty() && accounts.first()->getIsAllSecInfoQryFinishedOnce()) {
                    loggedIn = residentKiB();
                    for (QAction *a : deskEntries(w))
                        pending << a;
                    entries = pending.size();
                    started = true;
                    since.start(); // no entry at all: measured at once, and refused below
                }
            } else if (!pending.isEmpty()) {
                // Outside the driver's tick, which cannot tick again to answer
                // a dialog the entry opens.
                if (QAction *a = pending.takeFirst())
                    QTimer::singleShot(0, a, &QAction::trigger);
                if (pending.isEmpty())
                    since.start();
            } else if (since.elapsed() >= settleMs) {
                panes = w->findChildren<QMdiSubWindow *>().size();
                rss = residentKiB();
                hwm = statusKiB("VmHWM");
                const struct mallinfo2 m = mallinfo2();
                heapMiB = double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
                QTimer::singleShot(0, w, &QWidget::close);
            }
            busy = false;
        };
        runStart(driver);
        std::printf("%d menu entries, %d panes open: resident %ld KiB (logged in %ld KiB), peak %ld KiB, heap in use %.1f MiB\n",
                    entries, panes, rss, loggedIn, hwm, heapMiB);
        if (rss < 0)
            state.SkipWithError("the terminal did not log in or did not open its desks");
        else if (entries == 0)
            state.SkipWithError("the main window's menus hold no desk entry");
        state.counters["resident_MiB"] = double(rss) / 1024.0;
        state.counters["peak_MiB"] = double(hwm) / 1024.0;
        state.counters["heap_MiB"] = heapMiB;
        state.counters["panes"] = panes;
    }
}
BENCHMARK(EveryDeskMemory)->Arg(10)->ArgName("settle_s")->Unit(benchmark::kMillisecond)->Iterations(1);

// The logged-in terminal at rest while the market moves: the program's
// clock starts inside the morning's continuous trading (at any hour of the
// machine's), the demo stock account logs in and nothing is touched. Over
// `seconds` (LAN_IDLE_SECONDS overrides) each, with the status bar's marquee
// scrolling, then paused as under the mouse, then hidden, it prints the
// process's CPU
// (all threads) and the GUI thread's as shares of one core, the quote
// signals the stores emitted and how many securities' prices changed (a run
// whose quotes did not move is an error), and what the GUI thread handled
// each second: timer events, paints, queued calls, wake-ups (voluntary
// context switches of every thread) and allocations. LAN_IDLE_DETAIL=1 also
// prints the busiest timers, painted widgets, events (type and receiver)
// and threads.
std::atomic<uint64_t> gAllocations{0};

// Counts what the GUI thread handles, and by whom when asked.
class RestProbe : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (detail)
            ++eventsBy[QStringLiteral("%1 to %2").arg(int(e->type())).arg(QLatin1String(o->metaObject()->className()))];
        switch (e->type()) {
        case QEvent::Timer:
            ++timers;
            if (detail)
                ++timersBy[describe(o)];
            break;
        case QEvent::Paint:
            ++paints;
            if (detail)
                ++paintsBy[describe(o)];
            break;
        case QEvent::MetaCall:
            ++queued;
            break;
        default:
            break;
        }
        return false;
    }

    static QString describe(QObject *o)
    {
        QString name = QString::fromLatin1(o->metaObject()->className());
        if (auto *t = qobject_cast<QTimer *>(o))
            name += QStringLiteral(" %1 ms").arg(t->interval());
        if (!o->objectName().isEmpty())
            name += QLatin1Char(' ') + o->objectName();
        if (o->parent())
            name += QStringLiteral(" in ") + QString::fromLatin1(o->parent()->metaObject()->className());
        return name;
    }

    static void printTop(const char *what, const QHash<QString, qint64> &counts, double seconds)
    {
        QVector<QPair<qint64, QString>> sorted;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            sorted.append({it.value(), it.key()});
        std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        std::printf("  %s per second:\n", what);
        for (int i = 0; i < sorted.size() && i < 12; ++i)
            std::printf("    %8.2f  %s\n", sorted[i].first / seconds, qPrintable(sorted[i].second));
    }

    bool detail = false;
    qint64 timers = 0, paints = 0, queued = 0;
    QHash<QString, qint64> timersBy, paintsBy, eventsBy;
};

struct RestFigures
{
    double corePct = -1, guiPct = 0;
    double quotesPerS = 0, timersPerS = 0, paintsPerS = 0, queuedPerS = 0, wakeupsPerS = 0, allocsPerS = 0;
    int pricesMoved = 0, securities = 0;
    QString from, to; // the program's clock
};

double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

long voluntarySwitches()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nvcsw;
}

// CPU ticks of each thread of the process, by thread id.
QMap<QString, QPair<QString, long>> threadTicks()
{
    QMap<QString, QPair<QString, long>> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(tid) + QStringLiteral("/stat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const int open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        // utime and stime are the 14th and 15th fields of the line.
        out[tid] = {QString::fromLatin1(stat.mid(open + 1, close - open - 1)),
                    fields[11].toLong() + fields[12].toLong()};
    }
    return out;
}

// The security keys the stores have quoted, and their last prices.
class QuoteWatch
{
public:
    void attach()
    {
        for (UserData *ud : UserDataManager::instance()->vecUserData) {
            auto seen = [this, ud](const QString &key) {
                ++quotes;
                if (!keys.contains(key))
                    keys.insert(key, ud);
            };
            QObject::connect(ud, &UserData::signal_RtnSimpMarketData, ud, seen);
            QObject::connect(ud, &UserData::signal_RtnLev1MarketData, ud, seen);
        }
    }
    QHash<QString, double> prices() const
    {
        QHash<QString, double> out;
        for (auto it = keys.begin(); it != keys.end(); ++it)
            out.insert(it.key(), it.value()->vGetNewestPriceSimp(it.key()));
        return out;
    }

    qint64 quotes = 0;
    QHash<QString, UserData *> keys;
};

RestFigures measureRest(const char *what, int ms, RestProbe &probe, QuoteWatch &watch)
{
    RestFigures f;
    // Said when it starts, so that a profiler can be switched on for it.
    std::printf("measuring %s for %d s\n", what, ms / 1000);
    std::fflush(stdout);
    const QHash<QString, double> pricesBefore = watch.prices();
    const qint64 quotes0 = watch.quotes, timers0 = probe.timers, paints0 = probe.paints, queued0 = probe.queued;
    probe.timersBy.clear();
    probe.paintsBy.clear();
    probe.eventsBy.clear();
    const auto threads0 = threadTicks();
    const long switches0 = voluntarySwitches();
    const uint64_t allocs0 = gAllocations.load();
    f.from = LanClock::now().toString(QStringLiteral("hh:mm:ss"));
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const double proc0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), gui0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    wall.start();
    loop.exec();
    const double proc = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - proc0, gui = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - gui0;
    const double seconds = wall.nsecsElapsed() / 1e9;
    const uint64_t allocs = gAllocations.load() - allocs0;
    const long switches = voluntarySwitches() - switches0;
    f.to = LanClock::now().toString(QStringLiteral("hh:mm:ss"));
    f.corePct = 100 * proc / seconds;
    f.guiPct = 100 * gui / seconds;
    f.quotesPerS = (watch.quotes - quotes0) / seconds;
    f.timersPerS = (probe.timers - timers0) / seconds;
    f.paintsPerS = (probe.paints - paints0) / seconds;
    f.queuedPerS = (probe.queued - queued0) / seconds;
    f.wakeupsPerS = switches / seconds;
    f.allocsPerS = allocs / seconds;
    const QHash<QString, double> pricesAfter = watch.prices();
    f.securities = pricesAfter.size();
    for (auto it = pricesAfter.begin(); it != pricesAfter.end(); ++it)
        if (pricesBefore.value(it.key(), -1) != it.value())
            ++f.pricesMoved;
    if (probe.detail) {
        RestProbe::printTop("timer events", probe.timersBy, seconds);
        RestProbe::printTop("paints", probe.paintsBy, seconds);
        RestProbe::printTop("events (type to receiver)", probe.eventsBy, seconds);
        QHash<QString, qint64> byThread;
        const auto threads = threadTicks();
        for (auto it = threads.begin(); it != threads.end(); ++it)
            byThread[it.value().first] += it.value().second - threads0.value(it.key()).second;
        RestProbe::printTop("CPU ticks (1/100 s) of threads", byThread, seconds);
    }
    return f;
}

void printRest(const char *what, const RestFigures &f)
{
    std::printf("%s, %s-%s: %.2f%% of a core (GUI thread %.2f%%); %.1f quotes/s, %d of %d prices moved; "
                "per second %.1f timer events, %.1f paints, %.1f queued calls, %.1f wake-ups, %.0f allocations\n",
                what, qPrintable(f.from), qPrintable(f.to), f.corePct, f.guiPct, f.quotesPerS, f.pricesMoved,
                f.securities, f.timersPerS, f.paintsPerS, f.queuedPerS, f.wakeupsPerS, f.allocsPerS);
}

// Inside the session the measure runs in: 09:30-11:30 Shanghai time.
bool inMorningSession(const QString &hhmmss)
{
    return hhmmss >= QLatin1String("09:30:00") && hhmmss < QLatin1String("11:30:00");
}

void IdleCpu(benchmark::State &state)
{
    ScratchProgram program;
    // The clock starts in continuous trading whatever the machine's time.
    qputenv(LanClock::startVariable(), "10:15");
    const int seconds = qEnvironmentVariableIntValue("LAN_IDLE_SECONDS");
    const int ms = (seconds > 0 ? seconds : int(state.range(0))) * 1000;
    for (auto _ : state) {
        RestFigures withMarquee, paused, hidden;
        bool done = false;
        DialogDriver driver;
        RestProbe probe;
        probe.detail = qEnvironmentVariableIntValue("LAN_IDLE_DETAIL") > 0;
        QuoteWatch watch;
        driver.on(QStringLiteral("LOZ_SC_Space::loginDlg"), [](QDialog *login) { answerDemoLogin(login); });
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
            watch.attach();
            qApp->installEventFilter(&probe);
            measureRest("the settling", 10000, probe, watch); // the log-in's queries and first paints settle
            withMarquee = measureRest("marquee scrolling", ms, probe, watch);
            if (marquee) {
                QEvent enter(QEvent::Enter);
                QApplication::sendEvent(marquee, &enter);
            }
            if (marquee && !marquee->isScrolling())
                paused = measureRest("marquee paused", ms, probe, watch);
            if (marquee) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(marquee, &leave);
                marquee->hide();
            }
            if (marquee && !marquee->isScrolling())
                hidden = measureRest("marquee hidden", ms, probe, watch);
            qApp->removeEventFilter(&probe);
            for (QTimer *t : qAsConst(held))
                t->start();
            QTimer::singleShot(0, w, &QWidget::close);
        };
        runStart(driver);
        printRest("marquee scrolling", withMarquee);
        printRest("marquee paused", paused);
        printRest("marquee hidden", hidden);
        for (const RestFigures *f : {&withMarquee, &paused, &hidden}) {
            if (f->corePct < 0 || f->pricesMoved == 0 || !inMorningSession(f->from) || !inMorningSession(f->to)) {
                state.SkipWithError("the terminal did not log in, or its quotes did not move in the session");
                break;
            }
        }
        state.counters["core_pct_marquee"] = withMarquee.corePct;
        state.counters["core_pct_paused"] = paused.corePct;
        state.counters["core_pct_hidden"] = hidden.corePct;
        state.counters["gui_pct_marquee"] = withMarquee.guiPct;
        state.counters["quotes_per_s"] = withMarquee.quotesPerS;
        state.counters["prices_moved"] = withMarquee.pricesMoved;
        state.counters["wakeups_per_s"] = withMarquee.wakeupsPerS;
    }
}
BENCHMARK(IdleCpu)->Arg(60)->ArgName("seconds")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Every allocation of the process is counted (operator new comes here too).
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);

void *malloc(size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void *calloc(size_t count, size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void *realloc(void *p, size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

BENCHMARK_MAIN();
