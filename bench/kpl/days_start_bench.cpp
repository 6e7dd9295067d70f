// A start of the simulated counter after many journalled days: how long the
// demo account's login takes and how much memory it adds, in a process of
// its own; and what one value-added history query then costs. Not a Google
// Benchmark run: each start is one fresh process.
//
//   kpl_days_start_bench data <out.json> <holdings>     demo data, 100001 holding that many securities
//   kpl_days_start_bench prepare <folder> <data.json> <days> [<market copies folder>]
//   kpl_days_start_bench start <folder> <data.json> <days>
//   kpl_days_start_bench query <folder> <data.json> <days> capital|holds week|month|year
//   kpl_days_start_bench pages <data.json> <runs> <folder>:<days>...
//   kpl_days_start_bench all <folder> <data.json> <days>
//
// prepare trades one buy a day, a restart each day, weekdays from Monday
// 2027-01-04 on, and copies each day's market file aside when asked (what
// a counter that keeps them all leaves). start logs in on the next weekday
// and prints one line: the days, the login's time (and the process's CPU
// time over it) and the memory it added (the peak resident size over the
// login, less the size before it). query logs in as start does, then to
// the value-added service (its history file taken by a reference query
// first), and asks the first page of 200 of 历史资金 (capital) or 历史持仓
// (holds) of the last week, month or year before the trading day, as the
// terminal asks it; it prints the rows, the time until the page's last
// record (and the process's CPU time over it), the peak resident size over
// the query less the size before it, and the resident size after it less
// that before it. pages and all are described where they are defined.

#include "KplSimControl.h"
#include "LZValueAddProApi.h"
#include "MdVaControl.h"
#include "MiruStockTraderApi.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <time.h>

namespace {

using namespace MIRUSTOCKAPI;
using namespace LZVALUEADDPROAPI;

// Counts the callbacks raise and the bench waits on.
class Counts {
public:
    void wait(const int& counter, int target, int seconds = 30)
    {
        std::unique_lock<std::mutex> lk(m);
        cv.wait_for(lk, std::chrono::seconds(seconds), [&] { return counter >= target; });
    }

protected:
    void bump(int& counter)
    {
        std::lock_guard<std::mutex> g(m);
        ++counter;
        cv.notify_all();
    }
    std::mutex m;
    std::condition_variable cv;
};

class Waiter : public CMIRUMkplTraderSpi, public Counts {
public:
    void OnFrontConnected() override { bump(connected); }
    void OnRspUserLogin(CMIRUMkplRspUserLoginField*, CMIRUMkplRspInfoField* info, int, bool) override
    {
        if (info && info->ErrorID != 0)
            std::fprintf(stderr, "login refused: %d\n", info->ErrorID);
        bump(loggedIn);
    }
    void OnRtnTrade(CMIRUMkplTradeField*) override { bump(trades); }
    void OnRspOrderInsert(CMIRUMkplInputOrderField*, CMIRUMkplRspInfoField* info, int) override
    {
        if (info && info->ErrorID != 0) {
            std::fprintf(stderr, "order refused: %d\n", info->ErrorID);
            bump(trades);
        }
    }
    int connected = 0;
    int loggedIn = 0;
    int trades = 0;
};

template <size_t N>
void fill(char (&field)[N], const char* text)
{
    const size_t n = std::min(std::strlen(text), N - 1);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

QDate weekday(int index)   // the index-th weekday from Monday 2027-01-04
{
    QDate d(2027, 1, 4);
    for (int i = 0; i < index;) {
        d = d.addDays(1);
        if (d.dayOfWeek() <= 5)
            ++i;
    }
    return d;
}

void clockAt(const QDate& day)
{
    const int64_t ms = QDateTime(day, QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
    kplsim::Control::setClock([ms] { return ms; });
}

bool useData(const char* path)
{
    QString error;
    if (!kplsim::Control::useDataFile(QString::fromLocal8Bit(path), &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return false;
    }
    kplsim::Control::setQuoteInterval(0);
    return true;
}

struct Session {
    Waiter spi;
    CMIRUMkplTraderApi* api = nullptr;
    explicit Session(const char* folder)
    {
        api = CMIRUMkplTraderApi::CreateMkplTraderApi(folder, true, '0', "", false);
        api->RegisterSpi(&spi);
        api->RegisterFront("tcp://127.0.0.1:17001");
        api->SetPrivateFlowMode(1);
        api->Init();
        spi.wait(spi.connected, 1);
    }
    ~Session() { api->Release(); }
    void login()
    {
        CMIRUMkplReqUserLoginField req{};
        fill(req.LogInAccount, "100001");
        fill(req.Password, "111111");
        api->ReqUserLogin(&req, 1);
        spi.wait(spi.loggedIn, 1);
    }
};

// The process's CPU time: on a busy machine it tells the login's work
// apart from its waits (the disk, other processes).
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, std::strlen(key), key) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

int data(const char* out, int holdings)
{
    QFile in(QStringLiteral(LAN_DEMO_DATA));
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray securities = root.value("securities").toArray();
    QJsonObject like;   // the shape of an ordinary Shanghai share
    for (const auto& v : securities)
        if (v.toObject().value("id").toString() == QLatin1String("600000"))
            like = v.toObject();
    QJsonArray positions;
    for (int i = 0; i < holdings; ++i) {
        const QString id = QString::number(601000 + i);
        QJsonObject sec = like;
        sec.insert("id", id);
        sec.insert("name", QStringLiteral("样本%1").arg(i));
        sec.insert("preClose", 10.0 + i % 50);
        securities.append(sec);
        positions.append(QJsonObject{{"id", id}, {"ex", "1"}, {"volume", 1000}, {"cost", 9.5 + i % 50}});
    }
    root.insert("securities", securities);
    QJsonArray accounts = root.value("accounts").toArray();
    for (int i = 0; i < accounts.size(); ++i) {
        QJsonObject a = accounts[i].toObject();
        if (a.value("investorId").toString() != QLatin1String("100001"))
            continue;
        QJsonArray own = a.value("positions").toArray();
        const QJsonObject shape = own.isEmpty() ? QJsonObject() : own[0].toObject();
        for (const auto& v : positions) {
            QJsonObject p = shape;
            const QJsonObject given = v.toObject();
            for (auto it = given.begin(); it != given.end(); ++it)
                p.insert(it.key(), it.value());
            own.append(p);
        }
        a.insert("positions", own);
        accounts[i] = a;
    }
    root.insert("accounts", accounts);
    QFile o(QString::fromLocal8Bit(out));
    if (!o.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    o.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    return 0;
}

int prepare(const char* folder, const char* dataPath, int days, const char* copies)
{
    QDir().mkpath(QString::fromLocal8Bit(folder));
    if (copies)
        QDir().mkpath(QString::fromLocal8Bit(copies));
    for (int i = 0; i < days; ++i) {
        if (!useData(dataPath))
            return 1;
        const QDate day = weekday(i);
        clockAt(day);
        {
            Session s(folder);
            s.login();
            kplsim::Control::setQuote("600000", '1', 8.50, 1000000, 1000000);
            CMIRUMkplInputOrderField o{};
            fill(o.SecurityID, "600000");
            fill(o.ShareholderID, "A001000010");
            o.ExchangeID = '1';
            o.Direction = '0';
            o.OrderPriceType = '2';
            o.TimeCondition = '3';
            o.VolumeCondition = '1';
            o.LimitPrice = 8.50;
            o.VolumeTotalOriginal = 100;
            o.OrderRef = i + 1;
            s.api->ReqOrderInsert(&o, 2);
            s.spi.wait(s.spi.trades, 1);
        }
        if (copies) {
            const QString name = QStringLiteral("market_%1.json").arg(day.toString("yyyyMMdd"));
            QFile::remove(QString::fromLocal8Bit(copies) + "/" + name);
            QFile::copy(QString::fromLocal8Bit(folder) + "/" + name, QString::fromLocal8Bit(copies) + "/" + name);
        }
    }
    return 0;
}

int start(const char* folder, const char* dataPath, int days)
{
    if (!useData(dataPath))
        return 1;
    clockAt(weekday(days));
    Session s(folder);
    const long before = statusKb("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";   // the peak starts again here
    const double cpu0 = cpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    s.login();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpuMs() - cpu0;
    const long peak = statusKb("VmHWM:");
    std::printf("days %d  login %.0f ms (cpu %.0f ms)  memory +%.1f MB (peak %.1f MB)\n", days, ms, cpu,
                (peak - before) / 1024.0, peak / 1024.0);
    return 0;
}

// The value-added service's answers the query waits for.
class VaWaiter : public CLZValueAddProSpi, public Counts {
public:
    void OnFrontConnected() override { bump(connected); }
    void OnRspUserLogin(CLZVDRspUserLoginField*, CLZVDRspInfoField* info, int, bool) override
    {
        if (info && info->ErrorID != 0)
            std::fprintf(stderr, "value-added login refused: %d\n", info->ErrorID);
        bump(loggedIn);
    }
    void OnRspInquiryDividendData(CLZVDDividendDataField*, CLZVDRspInfoField*, int, bool, bool last) override
    {
        if (last)
            bump(answered);
    }
    void OnRspInquiryHistoryCapital(CLZVDHistoryCapitalField* p, CLZVDRspInfoField* info, int, bool pageLast,
                                    bool) override
    {
        row(p != nullptr, info, pageLast);
    }
    void OnRspInquiryHistoryHold(CLZVDHistoryHoldField* p, CLZVDRspInfoField* info, int, bool pageLast,
                                 bool last) override
    {
        row(p != nullptr, info, pageLast, last);
    }
    int connected = 0;
    int loggedIn = 0;
    int answered = 0;
    int rows = 0;
    bool totalLast = false;   // of the last answer

private:
    void row(bool some, CLZVDRspInfoField* info, bool pageLast, bool last = false)
    {
        if (info && info->ErrorID != 0)
            std::fprintf(stderr, "history query refused: %d\n", info->ErrorID);
        {
            std::lock_guard<std::mutex> g(m);
            rows += some ? 1 : 0;
            if (pageLast)
                totalLast = last;
        }
        if (pageLast)
            bump(answered);
    }
};

CLZVDQryDividendInfoField dividendsOf600000()
{
    CLZVDQryDividendInfoField dividends{};
    dividends.ExchangeID = '1';
    fill(dividends.SecurityID, "600000");
    dividends.PageNum = 1;
    return dividends;
}

// The value-added service logged in as 100001, its own history file taken
// (it is checked whole at its first query, by a reference query here).
CLZValueAddProApi* vaLogin(VaWaiter& spi)
{
    CLZValueAddProApi* api = CLZValueAddProApi::CreateInfoQryApi();
    api->RegisterFront("127.0.0.1", 17601);
    api->RegisterSpi(&spi);
    api->Init(true);
    spi.wait(spi.connected, 1);
    CLZVDReqUserLoginField login{};
    fill(login.UserID, "100001");
    fill(login.Password, "111111");
    login.AccountType = LZVD_ACCOUNT_STOCK;
    login.ClientType = '0';
    login.LoginFlag = '1';
    api->ReqUserLogin(&login, 1);
    spi.wait(spi.loggedIn, 1);
    CLZVDQryDividendInfoField dividends = dividendsOf600000();
    const int answered = spi.answered;
    if (const int rc = api->ReqInquiryDividendData(&dividends, 2))
        std::fprintf(stderr, "reference query refused: %d\n", rc);
    spi.wait(spi.answered, answered + 1);
    return api;
}

// A start on the weekday after `days` journalled days of the folder, logged
// in to the counter and to the value-added service; ok false where the data
// cannot be taken.
struct Started {
    Started(const char* folder, const char* dataPath, int days)
        : ok(useData(dataPath) && kplmdva::MdVaControl::useHistoryFile(LAN_VA_HISTORY)), today(weekday(days))
    {
        if (!ok)
            return;
        clockAt(today);
        kplmdva::MdVaControl::setToday(today.toString("yyyyMMdd").toStdString());
        trader = std::make_unique<Session>(folder);
        trader->login();
        api = vaLogin(spi);
    }
    ~Started()
    {
        if (api)
            api->Release();
    }
    const bool ok;
    const QDate today;
    std::unique_ptr<Session> trader;
    VaWaiter spi;
    CLZValueAddProApi* api = nullptr;
};

int query(const char* folder, const char* dataPath, int days, const std::string& section, const std::string& span)
{
    if ((section != "capital" && section != "holds") || (span != "week" && span != "month" && span != "year"))
        return 2;
    Started started(folder, dataPath, days);
    if (!started.ok)
        return 1;
    const QDate today = started.today;
    VaWaiter& spi = started.spi;
    CLZValueAddProApi* api = started.api;
    CLZVDQryDividendInfoField dividends = dividendsOf600000();

    const QDate from = span == "week" ? today.addDays(-7) : span == "month" ? today.addMonths(-1) : today.addYears(-1);
    CLZVDReqQryHistoryHoldField req{};
    fill(req.BeginDate, from.toString("yyyyMMdd").toLatin1().constData());
    fill(req.EndDate, today.addDays(-1).toString("yyyyMMdd").toLatin1().constData());
    req.QryFlag = '2';
    req.PageSize = 200;
    req.PageNum = 1;
    CLZVDReqQryHistoryCapitalField capital{};
    std::memcpy(capital.BeginDate, req.BeginDate, sizeof capital.BeginDate);
    std::memcpy(capital.EndDate, req.EndDate, sizeof capital.EndDate);
    capital.QryFlag = req.QryFlag;
    capital.PageSize = req.PageSize;
    capital.PageNum = req.PageNum;

    const long before = statusKb("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";
    const double cpu0 = cpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    if (section == "capital")
        api->ReqInquiryHistoryCapital(&capital, 3);
    else
        api->ReqInquiryHistoryHold(&req, 3);
    spi.wait(spi.answered, 2, 60);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpuMs() - cpu0;
    // The service answers in turn: once the next answer is in, the query
    // has let go of what it read.
    api->ReqInquiryDividendData(&dividends, 4);
    spi.wait(spi.answered, 3);
    const long peak = statusKb("VmHWM:");
    const long after = statusKb("VmRSS:");
    std::printf("days %d  %-7s %-5s rows %3d  query %.1f ms (cpu %.1f ms)  memory +%.1f MB peak, +%.1f MB after "
                "(%.1f MB)\n",
                days, section.c_str(), span.c_str(), spi.rows, ms, cpu, (peak - before) / 1024.0,
                (after - before) / 1024.0, after / 1024.0);
    return 0;
}

// One page of 历史持仓 of [begin, end], 200 rows, as the terminal asks it:
// the time until its last record, its rows and whether it ends the answer.
struct Page {
    double ms = 0;
    double cpu = 0;
    int rows = 0;
    bool last = false;
};

Page holdsPage(CLZValueAddProApi* api, VaWaiter& spi, const QDate& begin, const QDate& end, int pageNum,
               int pageSize = 200)
{
    CLZVDReqQryHistoryHoldField req{};
    fill(req.BeginDate, begin.toString("yyyyMMdd").toLatin1().constData());
    fill(req.EndDate, end.toString("yyyyMMdd").toLatin1().constData());
    req.QryFlag = '2';
    req.PageSize = pageSize;
    req.PageNum = pageNum;
    const int answered = spi.answered;
    const int rows = spi.rows;
    static int id = 100;
    const double cpu0 = cpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    api->ReqInquiryHistoryHold(&req, ++id);
    spi.wait(spi.answered, answered + 1, 300);
    Page p;
    p.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    p.cpu = cpuMs() - cpu0;
    p.rows = spi.rows - rows;
    p.last = spi.totalLast;
    return p;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// History pages over every closed day of a folder: for each folder (its
// closed days given after a colon) a start on the next weekday, then pages
// 1, the middle one and the last one of 历史持仓 over all its days, and
// page 1 over the last week beside them, each asked `runs` times in turn
// (medians printed), and the time of the first page 1 over all the days
// (the first query to count them). The number of pages follows from the
// rows of the first and the last day.
int pages(const char* dataPath, int runs, const std::vector<std::string>& folders)
{
    std::printf("%6s %7s %6s  %-22s %-22s %-22s %-22s %s\n", "days", "rows", "pages", "a week, page 1",
                "page 1", "middle page", "last page", "page 1 asked first");
    for (const std::string& arg : folders) {
        const size_t colon = arg.rfind(':');
        if (colon == std::string::npos)
            return 2;
        const int days = std::atoi(arg.c_str() + colon + 1);
        Started started(arg.substr(0, colon).c_str(), dataPath, days);
        if (!started.ok)
            return 1;
        const QDate today = started.today;
        VaWaiter& spi = started.spi;
        CLZValueAddProApi* api = started.api;
        const QDate first = weekday(0);
        const QDate last = weekday(days - 1);
        const int firstRows = holdsPage(api, spi, first, first, 1, LZVD_MAX_PAGE_SIZE).rows;
        const int lastRows = holdsPage(api, spi, last, last, 1, LZVD_MAX_PAGE_SIZE).rows;
        const long total = firstRows + long(days - 1) * lastRows;
        const int pageCount = int((total + 199) / 200);
        const struct {
            QDate begin;
            int page;
        } asked[] = {{today.addDays(-7), 1}, {first, 1}, {first, (pageCount + 1) / 2}, {first, pageCount}};
        std::vector<double> ms[4], cpu[4];
        Page seen[4];
        const Page cold = holdsPage(api, spi, asked[1].begin, last, 1);
        for (int run = 0; run < runs; ++run)
            for (int i = 0; i < 4; ++i) {
                seen[i] = holdsPage(api, spi, asked[i].begin, last, asked[i].page);
                ms[i].push_back(seen[i].ms);
                cpu[i].push_back(seen[i].cpu);
            }
        std::printf("%6d %7ld %6d ", days, total, pageCount);
        for (int i = 0; i < 4; ++i) {
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.1f ms (cpu %.1f) %d%s", median(ms[i]), median(cpu[i]), seen[i].rows,
                          seen[i].last ? "*" : "");
            std::printf(" %-22s", cell);
        }
        std::printf(" %.1f ms\n", cold.ms);
        if (!seen[3].last || seen[3].rows == 0)
            std::fprintf(stderr, "days %d: page %d is not the last page\n", days, pageCount);
    }
    std::printf("(rows of the page; * the last page of its answer)\n");
    return 0;
}

// Every page of 历史持仓 over a folder's closed days, 200 rows a page, one
// after the other as the terminal's 全部加载 asks them: the pages, the
// rows and the time in all.
int allPages(const char* folder, const char* dataPath, int days)
{
    Started started(folder, dataPath, days);
    if (!started.ok)
        return 1;
    VaWaiter& spi = started.spi;
    CLZValueAddProApi* api = started.api;
    long rows = 0;
    int page = 0;
    double slowest = 0;
    const double cpu0 = cpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    for (bool last = false; !last;) {
        const Page p = holdsPage(api, spi, weekday(0), weekday(days - 1), ++page);
        rows += p.rows;
        slowest = std::max(slowest, p.ms);
        last = p.last || p.rows == 0;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("days %d  all pages %d, rows %ld: %.0f ms (cpu %.0f ms), %.2f ms a page, slowest %.1f ms\n", days,
                page, rows, ms, cpuMs() - cpu0, ms / page, slowest);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "data" && argc == 4)
        return data(argv[2], std::atoi(argv[3]));
    if (mode == "prepare" && (argc == 5 || argc == 6))
        return prepare(argv[2], argv[3], std::atoi(argv[4]), argc == 6 ? argv[5] : nullptr);
    if (mode == "start" && argc == 5)
        return start(argv[2], argv[3], std::atoi(argv[4]));
    if (mode == "query" && argc == 7)
        return query(argv[2], argv[3], std::atoi(argv[4]), argv[5], argv[6]);
    if (mode == "pages" && argc >= 5)
        return pages(argv[2], std::atoi(argv[3]), std::vector<std::string>(argv + 4, argv + argc));
    if (mode == "all" && argc == 5)
        return allPages(argv[2], argv[3], std::atoi(argv[4]));
    std::fprintf(stderr, "usage: %s data <out.json> <holdings> | prepare <folder> <data.json> <days> [<copies>] | "
                         "start <folder> <data.json> <days> | "
                         "query <folder> <data.json> <days> capital|holds week|month|year | "
                         "pages <data.json> <runs> <folder>:<days>... | all <folder> <data.json> <days>\n",
                 argv[0]);
    return 2;
}
