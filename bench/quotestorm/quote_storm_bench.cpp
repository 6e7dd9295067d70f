// The quote path at market-open rates. The terminal runs in this process
// (offscreen): a spot-stock account logged in to the simulated broker, its
// main window shown with the order entry, order, trade and position desks
// open. The broker's data file is generated: 2,000 securities (1,000
// Shanghai, 1,000 Shenzhen) and one account holding 500 or 2,000 of them.
// A driver thread moves the held securities' quotes at a fixed rate.
//
// Each case prints, over its measuring window:
//   gui_cpu_pct        CPU time of the GUI thread, % of the window
//   late_p99_ms/max_ms how late a 5 ms timer on the GUI thread fired
//   age_p50/p99/max_ms from the driver's move to the store's signal for it
//   proc_cpu_pct       CPU time of the whole process, % of one core
//   driver_cpu_pct     of which the driver thread (the broker's own work)
//   driver_us_per_quote the driver thread's CPU time per quote it moved
//   delivered_per_s    quote signals the store emitted per second (held
//                      securities come as simplified level-1 quotes, the
//                      order entry's security also as a full one)
//   settle_ms          after the last move, until every held security's
//                      stored price is its last moved price
// The burst case moves 2,000 quotes at once and prints the GUI thread's CPU
// time until all of them are in the store (burst_gui_ms, burst_wall_ms).
//
// Run: build/bench/bench_quote_storm [--benchmark_filter=...]
// LAN_STORM_SECONDS sets the measuring window of the rate cases (default 4).
#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "dialog_driver.h"
#include "shell/ISubModuleWidInsert.h"
#include "shell/Lanterm.h"
#include "shell/LayoutSubWin.h"
#include "shell/MarqueeLabel.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"

#include "KplSimControl.h"
#include "MdVaControl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

using namespace LOZ_SC_Space;

namespace {

constexpr int kSecurities = 2000; // 600000.. on Shanghai, 000001.. on Shenzhen
constexpr int kPerExchange = kSecurities / 2;

using Clock = std::chrono::steady_clock;

// The steady clock is common to all threads, so a stamp taken on the driver thread can be
// subtracted from a time read on the GUI thread.
int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Measures the calling thread, so it has to be called on the thread in question: the GUI figures
// are read in the case itself, the driver's inside its lambda.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// User plus system time of all threads, in milliseconds. With several threads busy it can grow
// faster than the wall clock, so a percentage made from it may pass 100.
double processCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Index 123 gives 600123 on exchange 1; index 1123 gives 1123 - 1000 + 1 = 124, so 000124 on
// exchange 2. indexOfKey is the inverse and has to change together with this.
QString securityId(int index)
{
    return index < kPerExchange ? QStringLiteral("6%1").arg(index, 5, 10, QLatin1Char('0'))
                                : QStringLiteral("%1").arg(index - kPerExchange + 1, 6, 10, QLatin1Char('0'));
}
char exchangeOf(int index) { return index < kPerExchange ? '1' : '2'; }
// Spreads the previous closes from 5.00 to 40.52 in 97 steps. The broker's file and the driver's
// price walk both start from this value.
double preCloseOf(int index) { return 5.0 + (index % 97) * 0.37; }

// The index of a key "600123_1" / "000124_2"; -1 for another key.
int indexOfKey(const QString &key)
{
    // A key is six digits, an underscore and the exchange digit. This check also makes the fixed
    // positions read below valid.
    if (key.size() != 8 || key.at(6) != QLatin1Char('_'))
        return -1;
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        const int d = key.at(i).unicode() - '0';
        if (d < 0 || d > 9)
            return -1;
        n = n * 10 + d;
    }
    // The number must lie in the range securityId produces for that exchange: 600123_1 gives 123
    // and 000124_2 gives 1000 + 124 - 1 = 1123. The result can therefore index the per-security
    // arrays without a further upper check.
    if (key.at(7) == QLatin1Char('1'))
        return n >= 600000 && n < 600000 + kPerExchange ? n - 600000 : -1;
    if (key.at(7) == QLatin1Char('2'))
        return n >= 1 && n <= kPerExchange ? kPerExchange + n - 1 : -1;
    return -1;
}

// Held securities alternate between the exchanges.
std::vector<int> heldIndexes(int held)
{
    std::vector<int> out;
    // For 4 held this gives 0, 1000, 1, 1001. Indexes stay distinct and in range as long as held
    // does not exceed kSecurities.
    for (int i = 0; i < held; ++i)
        out.push_back((i % 2 == 0) ? i / 2 : kPerExchange + i / 2);
    return out;
}

// Builds the whole broker data set in memory as JSON. User id, front addresses and node ids have
// to agree with what logIn() sends, since the two are written out separately.
QByteArray brokerFile(int held)
{
    QJsonArray securities;
    for (int i = 0; i < kSecurities; ++i) {
        QJsonObject s;
        s[QStringLiteral("id")] = securityId(i);
        s[QStringLiteral("ex")] = QString(QChar::fromLatin1(exchangeOf(i)));
        s[QStringLiteral("name")] = QStringLiteral("压测%1").arg(i);
        s[QStringLiteral("product")] = QStringLiteral("1");
        s[QStringLiteral("type")] = QStringLiteral("a");
        s[QStringLiteral("market")] = QString(QChar::fromLatin1(exchangeOf(i)));
        s[QStringLiteral("unit")] = QStringLiteral("1");
        s[QStringLiteral("tick")] = 0.01;
        s[QStringLiteral("lot")] = 100;
        s[QStringLiteral("preClose")] = preCloseOf(i);
        s[QStringLiteral("limitPct")] = 0.1;
        s[QStringLiteral("status")] = 0;
        s[QStringLiteral("max")] = 1000000;
        securities.append(s);
    }
    QJsonArray positions;
    for (int i : heldIndexes(held)) {
        QJsonObject p;
        p[QStringLiteral("id")] = securityId(i);
        p[QStringLiteral("ex")] = QString(QChar::fromLatin1(exchangeOf(i)));
        p[QStringLiteral("volume")] = 1000;
        p[QStringLiteral("cost")] = preCloseOf(i) * 0.98;
        positions.append(p);
    }
    auto front = [](const char *address, const char *kind, const char *node) {
        QJsonObject f;
        f[QStringLiteral("address")] = QString::fromLatin1(address);
        f[QStringLiteral("kind")] = QString::fromLatin1(kind);
        f[QStringLiteral("nodeId")] = QString::fromLatin1(node);
        return f;
    };
    auto shareholder = [](const char *ex, const char *id, const char *market) {
        QJsonObject s;
        s[QStringLiteral("ex")] = QString::fromLatin1(ex);
        s[QStringLiteral("id")] = QString::fromLatin1(id);
        s[QStringLiteral("market")] = QString::fromLatin1(market);
        return s;
    };
    QJsonObject account;
    account[QStringLiteral("userId")] = QStringLiteral("880001");
    account[QStringLiteral("salt")] = QStringLiteral("benchsalt");
    // "bench1"
    account[QStringLiteral("passwordHash")] =
        QStringLiteral("85b917edd45f33801e5d44122b3eeaea5e92554919e5344d291b12f8e4add84f");
    account[QStringLiteral("kind")] = 1;
    account[QStringLiteral("investorId")] = QStringLiteral("880001");
    account[QStringLiteral("name")] = QStringLiteral("压测");
    account[QStringLiteral("fundAccount")] = QStringLiteral("8880001");
    account[QStringLiteral("department")] = QStringLiteral("0001");
    account[QStringLiteral("nodeIds")] = QJsonArray{QStringLiteral("1001")};
    account[QStringLiteral("shareholders")] =
        QJsonArray{shareholder("1", "A880001000", "1"), shareholder("2", "0188000100", "2")};
    account[QStringLiteral("funds")] = QJsonObject{{QStringLiteral("available"), 100000000.0}};
    account[QStringLiteral("positions")] = positions;

    QJsonObject root;
    root[QStringLiteral("seed")] = 7;
    // The local date, which main() has tied to Shanghai time before anything is built, so the
    // machine's own time zone does not shift the trading day.
    root[QStringLiteral("tradingDay")] = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    root[QStringLiteral("quoteIntervalMs")] = 0;
    root[QStringLiteral("fronts")] = QJsonArray{front("tcp://127.0.0.1:18101", "td", "1001"),
                                                front("tcp://127.0.0.1:18501", "md", "5001"),
                                                front("tcp://127.0.0.1:18701", "emd", "7001"),
                                                front("tcp://127.0.0.1:18702", "emd", "7002")};
    root[QStringLiteral("securities")] = securities;
    root[QStringLiteral("accounts")] = QJsonArray{account};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Runs a nested event loop, so timers and queued signals are handled on the GUI thread as in
// normal running. A plain sleep would block them and leave nothing to measure.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Checks done() between short bursts of event handling, and before looking at the clock, so a
// condition already met succeeds at once. processEvents does not wait for new events, so this
// polls without sleeping, and the polling is part of any GUI CPU time read across the call.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// How late a 5 ms timer fires, sampled while it runs.
class LatenessProbe
{
public:
    LatenessProbe()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const int64_t now = nowNs();
            // Lateness is the gap between two firings less the 5 ms interval: a gap of 12 ms
            // counts as 7 ms late, a shorter one than 5 ms as 0. The first firing after start()
            // has no predecessor and just sets the mark.
            if (last)
                samples.push_back(std::max<int64_t>(0, now - last - 5'000'000));
            last = now;
        });
    }
    void start()
    {
        samples.clear();
        // A 4 second window yields about 800 samples, so the vector does not reallocate while it
        // is being filled.
        samples.reserve(4096);
        last = 0;
        timer.start();
    }
    void stop() { timer.stop(); }
    double percentileMs(double p)
    {
        if (samples.empty())
            return 0;
        std::vector<int64_t> s = samples;
        std::sort(s.begin(), s.end());
        // With 800 samples, 0.99 picks index 792; 1.0 would pick 800 and is held to 799, the
        // maximum.
        return s[std::min(s.size() - 1, size_t(p * double(s.size())))] / 1e6;
    }

private:
    QTimer timer;
    int64_t last = 0;
    std::vector<int64_t> samples;
};

// The terminal, logged in, with its four desks open.
class Terminal
{
public:
    // held inside the initializers is the parameter. keys keeps the fixed order in which the
    // driver later goes round the securities.
    explicit Terminal(int held) : held(held), keys(heldIndexes(held))
    {
        lanterm_test::layOutProgramFolder(dir.path());
        QFile data(dir.path() + QStringLiteral("/storm_broker.json"));
        data.open(QIODevice::WriteOnly);
        data.write(brokerFile(held));
        // Closed before the broker reads it by name, since buffered bytes might otherwise not have
        // reached the file.
        data.close();
        QString err;
        if (!kplsim::Control::useDataFile(data.fileName(), &err))
            qFatal("broker data refused: %s", qPrintable(err));
        kplsim::Control::setQuoteInterval(0);
        kplmdva::MdVaControl::setPublishInterval(0);

        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(dir.path());
        wm = WindowManager::instance();
        wm->initSpdLogGeneral();
        wm->initGlobalStyle();
        wm->initAnnouncement();
        wm->loadSettingSystemAll();
        wm->isInsertOrderConfirm = false;
        wm->bAlertInfoShownThisRun = true;

        for (int i = 0; i < kSecurities; ++i)
            codes.push_back(securityId(i).toStdString());
        // Login comes before the quote handler is connected below, because logIn() ends by
        // removing all connections from the store to itself as receiver, and the handler is such a
        // connection.
        logIn();
        openDesks();
        // Indexed by security, not by position in keys. 0 means that no price has been sent yet,
        // which allArrived() treats as not arrived.
        lastSent = std::vector<double>(kSecurities, 0.0);
        // Atomics because the driver thread writes the stamps while the GUI thread reads them. A
        // plain array is used since a vector cannot move atomics when it resizes.
        sentAt = std::unique_ptr<std::atomic<int64_t>[]>(new std::atomic<int64_t>[kSecurities]);
        for (int i = 0; i < kSecurities; ++i)
            sentAt[i].store(0);
        // Room for about a million ages. At 50,000 quotes a second a 4 second window gives some
        // 200,000 for held securities, so growth does not disturb the measurement.
        ages.reserve(1 << 20);
        // Held securities come as simplified quotes, the order entry's as a
        // full one: both count.
        auto seen = [this](const QString &key) {
            // The handler is connected with the store as context, so it runs in the store's thread
            // even when the signal comes from another one. The counters it changes therefore need
            // no lock.
            ++delivered;
            if (burstOutstanding > 0) {
                const int i = indexOfKey(key);
                // A security is ticked off once, and when the store holds the last price sent for
                // it; an earlier quote of the same burst does not count. The tolerance is far
                // below the 0.01 price step.
                if (i >= 0 && !burstDone[size_t(i)] && std::abs(ud->vGetNewestPriceSimp(key) - lastSent[i]) < 1e-6) {
                    burstDone[size_t(i)] = true;
                    --burstOutstanding;
                }
            }
            if (!measuring)
                return;
            const int i = indexOfKey(key);
            if (i >= 0) {
                // The stamp is that of the security's latest move. 0 marks a security that has not
                // been moved, and it gives no age.
                const int64_t sent = sentAt[i].load(std::memory_order_relaxed);
                if (sent)
                    ages.push_back(float((nowNs() - sent) / 1e6));
            }
        };
        QObject::connect(ud, &UserData::signal_RtnSimpMarketData, ud, seen);
        QObject::connect(ud, &UserData::signal_RtnLev1MarketData, ud, seen);
        // Every held security has a first quote in the store.
        moveAll(1);
        if (!runUntil([this] { return allArrived(); }, 60000))
            qFatal("quotes did not arrive for every held security");
    }

    // Windows go first, while the managers they were created through still exist. The temporary
    // folder is a member, so it is removed after this body has finished.
    ~Terminal()
    {
        for (Lanterm *w : wm->mainWindows.all())
            delete w;
        UserDataManager::deleteInstance();
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(QString());
    }

    // Moves every held security once (from this thread).
    void moveAll(int round)
    {
        for (int i : keys)
            add(i, round);
        send();
    }

    // Moves collected with add() go to the broker in one call, as a feed
    // delivers them.
    void add(int index, int round)
    {
        // A small walk inside the limits, never the same price twice running.
        const double price = std::round((preCloseOf(index) * (1.0 + 0.001 * (round % 40 - 20))) * 100.0) / 100.0 +
                             ((round & 1) ? 0.01 : 0.0);
        // Records the target that allArrived() and the burst check compare the store with. For
        // round 2 and a previous close of 5.00 it is 5.00 x 0.982 = 4.91. The walk runs from -2%
        // to about +1.9%, well inside the 10% limit.
        lastSent[index] = price;
        kplsim::Control::QuoteMove m;
        m.securityId = codes[size_t(index)];
        m.exchange = exchangeOf(index);
        m.lastPrice = price;
        batch.push_back(m);
        batchIndexes.push_back(index);
    }
    void send()
    {
        // Stamps are written before the hand-over, so a signal caused by this batch cannot find an
        // older stamp. Relaxed order is enough, as the value is just a time and guards no other
        // data.
        const int64_t now = nowNs();
        for (int i : batchIndexes)
            sentAt[i].store(now, std::memory_order_relaxed);
        kplsim::Control::setQuotes(batch);
        batch.clear();
        batchIndexes.clear();
    }

    bool allArrived()
    {
        // Looks at each held security's stored price, not at signals, so quotes that were merged
        // or skipped on the way do no harm as long as the last price got through.
        for (int i : keys) {
            const QString key = securityId(i) + QLatin1Char('_') + QLatin1Char(exchangeOf(i));
            const double stored = ud->vGetNewestPriceSimp(key);
            if (lastSent[i] == 0 || std::abs(stored - lastSent[i]) > 1e-6)
                return false;
        }
        return true;
    }

    const int held;
    const std::vector<int> keys;
    QTemporaryDir dir;
    WindowManager *wm = nullptr;
    // Obtained from UserDataManager in logIn() and not deleted through this pointer.
    KplStockUserData *ud = nullptr;
    std::vector<double> lastSent;
    std::unique_ptr<std::atomic<int64_t>[]> sentAt;
    std::vector<float> ages;
    int64_t delivered = 0;
    bool measuring = false;
    // Held securities whose last burst quote has not reached the store.
    int burstOutstanding = 0;
    std::vector<bool> burstDone;
    // Driver side.
    std::vector<std::string> codes;
    // add() and send() share these without a lock, so one thread at a time may use them. The cases
    // ensure this by joining the driver before the GUI thread goes on to use them.
    std::vector<kplsim::Control::QuoteMove> batch;
    std::vector<int> batchIndexes;

private:
    void logIn()
    {
        const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
        ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
        if (!ud)
            qFatal("no stock store");
        auto line = [](const char *address, const char *node, int kind) {
            NodeLineInfoField n;
            n.Address = QString::fromLatin1(address);
            n.NodeID = QString::fromLatin1(node);
            n.LineKind = kind;
            n.AddressAccount = 2;
            return n;
        };
        const NodeLineInfoField td = line("tcp://127.0.0.1:18101", "1001", 1);
        CurrentLoginInfoField login;
        login.UserID = QStringLiteral("880001");
        login.TDNodeLines = {td};
        login.MDNodeLine = line("tcp://127.0.0.1:18501", "5001", 2);
        login.EMDSHNodeLine = line("tcp://127.0.0.1:18701", "7001", 4);
        login.EMDSZNodeLine = line("tcp://127.0.0.1:18702", "7002", 5);
        ud->UpdateAllNodeInfo(login, td);
        ud->setLoginUserID(QStringLiteral("880001"));
        ud->setLoginPW(QStringLiteral("bench1"));
        // The handlers below capture these by reference, so their connections must be gone before
        // this function returns.
        bool sent = false, ok = false, failed = false, mdIn = false;
        QObject::connect(ud, &UserData::signal_RspGetConnectionInfoFinished, ud, [&] {
            // The signal may come more than once; the flag makes the trading login go out a single
            // time.
            if (!sent) {
                sent = true;
                ud->reqTDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
            }
        });
        QObject::connect(ud, &UserData::signal_MDConnectionState, ud, [&](bool up, int) {
            if (up)
                ud->reqMDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
        });
        QObject::connect(ud, &UserData::signal_RspMDUserLogin, ud, [&](bool success, int, QString) { mdIn = success; });
        QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud,
                         [&](bool success, QString text, int) {
                             // A failure sticks: a later success does not clear it. Success is
                             // recorded just for the final OK, while other texts are steps on the
                             // way.
                             failed |= !success;
                             if (success && text == QLatin1String("OK")) {
                                 ok = true;
                                 ud->startTimerOrderTrade();
                             }
                         });
        // Started after the handlers are connected, so that no early signal is missed.
        ud->startInitProcess();
        ud->initTDApi();
        ud->initXMdApi();
        ud->initEMdApi();
        // A reported failure ends the wait at once instead of running out the 120 seconds. The
        // second test then tells that ending from a successful one.
        if (!runUntil([&] { return (ok && mdIn) || failed; }, 120000) || failed)
            qFatal("login failed");
        QObject::disconnect(ud, nullptr, ud, nullptr);
        QObject::disconnect(ud->getInitProcess(), nullptr, ud, nullptr);
    }

    void openDesks()
    {
        Lanterm *w = WindowManager::createMainwindow(ApiType_Stock, ud->getUserDataID(), true);
        w->resize(1600, 900);
        w->show();
        w->initWin(false);
        wm->addMainwindow(w);
        for (Subwin_Type kind : {Subwin_Type::Position, Subwin_Type::OrderDetail, Subwin_Type::TradeDetail,
                                 Subwin_Type::FlashInsert})
            w->getLayout()->addSubWin(kind);
        // Gives the new windows time to handle their pending events before the order entry is
        // looked up.
        runFor(300);
        // The order entry shows the first held security.
        const int first = keys.front();
        const QString key = securityId(first) + QLatin1Char('_') + QLatin1Char(exchangeOf(first));
        bool found = false;
        for (ISubModuleWidInsert *entry : w->findChildren<ISubModuleWidInsert *>()) {
            entry->setSecurityKey(key);
            found = true;
        }
        if (!found)
            qFatal("the order entry desk did not open");
        runFor(300);
    }
};

std::unique_ptr<Terminal> gTerminal;

Terminal &terminal(int held)
{
    if (!gTerminal || gTerminal->held != held) {
        // The old terminal must be gone before the new one is built. With a plain assignment the
        // new one would be constructed first, and the old destructor would then delete the
        // managers it had just set up.
        gTerminal.reset();
        gTerminal = std::make_unique<Terminal>(held);
    }
    return *gTerminal;
}

int windowMs()
{
    const int s = qEnvironmentVariableIntValue("LAN_STORM_SECONDS");
    // An unset, non-numeric or negative value falls back to 4 seconds.
    return (s > 0 ? s : 4) * 1000;
}

// Takes a copy to sort, so the caller's samples keep their order. No samples give 0.
double percentile(std::vector<float> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Quotes at `rate` per second for the window (after a warm-up second).
void QuoteRate(benchmark::State &state)
{
    const int held = int(state.range(0));
    const int rate = int(state.range(1));
    Terminal &t = terminal(held);
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::atomic<double> driverCpu{0};
        std::atomic<int64_t> driverQuotes{0};
        std::atomic<int64_t> lastMoveNs{0};
        const int warmupMs = 1000;
        std::thread driver([&] {
            const double cpu0 = threadCpuMs();
            const auto start = Clock::now();
            int64_t sent = 0;
            // Round 1 was used by the constructor for the first quotes.
            int round = 2;
            size_t next = 0;
            while (!stop.load()) {
                const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                // The number owed is worked out from the time elapsed, not from the sleeps, so a
                // late wake-up is made up by a larger batch. At 50,000 a second, a pass after 0.5
                // ms sends about 25 quotes.
                const int64_t due = int64_t(elapsed * rate);
                while (sent < due) {
                    t.add(t.keys[next], round);
                    // The round advances when all held securities have moved once. With 500 held
                    // at 2,000 a second, each one moves every quarter of a second.
                    if (++next == t.keys.size()) {
                        next = 0;
                        ++round;
                    }
                    ++sent;
                }
                t.send();
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
            lastMoveNs.store(nowNs());
            driverCpu.store(threadCpuMs() - cpu0);
            driverQuotes.store(sent);
        });
        runFor(warmupMs);
        LatenessProbe probe;
        // Samples from an earlier case are dropped, but the reserved room stays. measuring is
        // still false during the warm-up, so no age is recorded then.
        t.ages.clear();
        t.measuring = true;
        const int64_t delivered0 = t.delivered;
        const double gui0 = threadCpuMs(), proc0 = processCpuMs();
        QElapsedTimer wall;
        wall.start();
        probe.start();
        runFor(windowMs());
        probe.stop();
        const double wallMs = double(wall.nsecsElapsed()) / 1e6;
        const double gui = threadCpuMs() - gui0, proc = processCpuMs() - proc0;
        const int64_t delivered = t.delivered - delivered0;
        t.measuring = false;
        stop.store(true);
        // The driver stores its results as its last act, so its totals are complete after this
        // join. It also makes lastSent fit to be read by allArrived().
        driver.join();
        QElapsedTimer settle;
        settle.start();
        const bool settled = runUntil([&] { return t.allArrived(); }, 10000);
        const double settleMs = double(nowNs() - lastMoveNs.load()) / 1e6;
        state.SetIterationTime(wallMs / 1e3);
        state.counters["gui_cpu_pct"] = 100.0 * gui / wallMs;
        state.counters["late_p99_ms"] = probe.percentileMs(0.99);
        state.counters["late_max_ms"] = probe.percentileMs(1.0);
        state.counters["age_p50_ms"] = percentile(t.ages, 0.5);
        state.counters["age_p99_ms"] = percentile(t.ages, 0.99);
        state.counters["age_max_ms"] = percentile(t.ages, 1.0);
        state.counters["proc_cpu_pct"] = 100.0 * proc / wallMs;
        // The driver's CPU time covers its whole life, warm-up included, so it is divided by the
        // longer span.
        state.counters["driver_cpu_pct"] = 100.0 * driverCpu.load() / (wallMs + warmupMs);
        // Milliseconds to microseconds: 250 ms for 250,000 quotes is 1 us each. The floor of 1
        // avoids a division by zero if no quote was sent.
        state.counters["driver_us_per_quote"] = 1e3 * driverCpu.load() / double(std::max<int64_t>(1, driverQuotes));
        state.counters["delivered_per_s"] = double(delivered) * 1e3 / wallMs;
        state.counters["settle_ms"] = settled ? settleMs : -1;
    }
}
BENCHMARK(QuoteRate)
    ->ArgNames({"held", "rate"})
    ->Args({500, 2000})
    ->Args({500, 10000})
    ->Args({500, 50000})
    ->Args({2000, 2000})
    ->Args({2000, 10000})
    ->Args({2000, 50000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// 2,000 quotes at once, spread over the held securities.
void QuoteBurst(benchmark::State &state)
{
    const int held = int(state.range(0));
    Terminal &t = terminal(held);
    int round = 100;
    for (auto _ : state) {
        runFor(500);
        const double gui0 = threadCpuMs();
        QElapsedTimer wall;
        wall.start();
        // One call: the feed hands the library 2,000 quotes at once (with
        // 500 held, four of each security, of which the last counts).
        std::thread driver([&] {
            // With 500 held, quotes 0 to 499 use round, the next 500 round + 1, up to round + 3.
            // lastSent keeps the price of the last one, which is what the handler waits for.
            for (int n = 0; n < 2000; ++n)
                t.add(t.keys[size_t(n) % t.keys.size()], round + n / int(t.keys.size()));
            t.burstDone.assign(kSecurities, false);
            // Set after add() has fixed the final prices and before send(), so the handler cannot
            // miss a quote. The GUI thread is blocked in join() meanwhile and does not touch these
            // fields.
            t.burstOutstanding = int(t.keys.size());
            t.send();
        });
        driver.join();
        const bool done = runUntil([&] { return t.burstOutstanding == 0; }, 10000);
        const double guiMs = threadCpuMs() - gui0;
        const double wallMs = double(wall.nsecsElapsed()) / 1e6;
        // After a timeout some are still outstanding; clearing the count stops late quotes from
        // being matched against this burst.
        t.burstOutstanding = 0;
        round += 10;
        state.SetIterationTime(wallMs / 1e3);
        state.counters["burst_gui_ms"] = done ? guiMs : -1;
        state.counters["burst_wall_ms"] = done ? wallMs : -1;
    }
}
BENCHMARK(QuoteBurst)->ArgNames({"held"})->Arg(500)->Arg(2000)->Iterations(5)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// Nothing moves: what the logged-in terminal costs at rest, with the status
// bar's marquee scrolling and then paused as under the mouse.
void Idle(benchmark::State &state)
{
    Terminal &t = terminal(int(state.range(0)));
    QList<MarqueeLabel *> marquees;
    for (Lanterm *w : t.wm->mainWindows.all())
        marquees += w->findChildren<MarqueeLabel *>();
    // Stands in for the mouse by delivering enter and leave events straight to each marquee.
    // sendEvent handles the event before it returns, so one on the stack is enough.
    const auto hover = [&](QEvent::Type type) {
        for (MarqueeLabel *m : qAsConst(marquees)) {
            QEvent e(type);
            QApplication::sendEvent(m, &e);
        }
    };
    for (auto _ : state) {
        runFor(1000);
        double gui0 = threadCpuMs(), proc0 = processCpuMs();
        QElapsedTimer wall;
        wall.start();
        runFor(windowMs());
        double wallMs = double(wall.nsecsElapsed()) / 1e6;
        state.SetIterationTime(wallMs / 1e3);
        const double gui = 100.0 * (threadCpuMs() - gui0) / wallMs;
        const double proc = 100.0 * (processCpuMs() - proc0) / wallMs;
        state.counters["gui_cpu_pct"] = gui;
        state.counters["proc_cpu_pct"] = proc;

        hover(QEvent::Enter);
        // New baselines are taken after the enter events were handled, so their cost is not part
        // of the paused window.
        gui0 = threadCpuMs(), proc0 = processCpuMs();
        wall.restart();
        runFor(windowMs());
        wallMs = double(wall.nsecsElapsed()) / 1e6;
        const double pausedGui = 100.0 * (threadCpuMs() - gui0) / wallMs;
        const double pausedProc = 100.0 * (processCpuMs() - proc0) / wallMs;
        hover(QEvent::Leave);
        state.counters["gui_cpu_pct_marquee_paused"] = pausedGui;
        state.counters["proc_cpu_pct_marquee_paused"] = pausedProc;
        std::printf("at rest: %.2f%% of a core (GUI thread %.2f%%) with the marquee, %.2f%% (%.2f%%) with it paused\n",
                    proc, gui, pausedProc, pausedGui);
    }
}
BENCHMARK(Idle)->ArgNames({"held"})->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set and applied before Qt or the broker asks for local time; the trading day in the broker's
    // file depends on it.
    qputenv("TZ", "Asia/Shanghai");
    tzset();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The terminal owns widgets, so it has to go while the application object still exists. Left
    // to static destruction, it would outlive app.
    gTerminal.reset();
    benchmark::Shutdown();
    return 0;
}
