#pragma once
// Helpers of the trader library contract tests: a thread-safe log of every
// callback the library made, and the broker reset to a small fixture.

#include "KplSimControl.h"
#include "KplSimSession.h"
#include "KplSimTrader.h"
#include "KplSimText.h"
#include "MiruKplRecords.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QTemporaryDir>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace tradertest {

struct Ev {
    std::string name;
    int requestId = 0;
    bool last = false;
    bool hasRecord = false;
    int errorId = 0;
    QString errorMsg;
    std::thread::id thread;
    std::vector<char> raw;   // copy of the record

    template <class T>
    const T& as() const
    {
        return *reinterpret_cast<const T*>(raw.data());
    }
};

class Log {
public:
    template <class T>
    void add(const char* name, const T* rec, const MIRUKPL::RspInfoBody* err, int id, bool last)
    {
        Ev e;
        e.name = name;
        e.requestId = id;
        e.last = last;
        e.hasRecord = rec != nullptr;
        if (err) {
            e.errorId = err->ErrorID;
            e.errorMsg = kplsim::fromGbk(err->ErrorMsg);
        }
        e.thread = std::this_thread::get_id();
        if (rec)
            e.raw.assign(reinterpret_cast<const char*>(rec), reinterpret_cast<const char*>(rec) + sizeof(T));
        std::lock_guard<std::mutex> g(m_mutex);
        m_events.push_back(std::move(e));
    }
    void mark(const char* name, int id = 0) { add<int>(name, nullptr, nullptr, id, true); }

    std::vector<Ev> events(const std::string& name = std::string()) const
    {
        std::lock_guard<std::mutex> g(m_mutex);
        std::vector<Ev> out;
        for (const Ev& e : m_events)
            if (name.empty() || e.name == name)
                out.push_back(e);
        return out;
    }
    std::vector<Ev> forRequest(int id) const
    {
        std::lock_guard<std::mutex> g(m_mutex);
        std::vector<Ev> out;
        for (const Ev& e : m_events)
            if (e.requestId == id && e.name.rfind("OnRsp", 0) == 0)
                out.push_back(e);
        return out;
    }
    size_t count(const std::string& name) const { return events(name).size(); }
    // Waits until a callback of the request id carries the last flag.
    bool waitAnswer(int id, int ms = 5000) const
    {
        return lantest::waitFor([&] {
            for (const Ev& e : forRequest(id))
                if (e.last)
                    return true;
            return false;
        }, ms);
    }
    bool waitCount(const std::string& name, size_t n, int ms = 5000) const
    {
        return lantest::waitFor([&] { return count(name) >= n; }, ms);
    }
    void clear()
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_events.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Ev> m_events;
};

// The records of a query's answer, sent as request id.
template <class Rec, class Qry, class Api>
std::vector<Rec> queryRecords(Log& log, Api* api, int (Api::*fn)(Qry*, int), int id, const char* name)
{
    Qry q{};
    EXPECT_EQ(0, (api->*fn)(&q, id));
    EXPECT_TRUE(log.waitAnswer(id));
    std::vector<Rec> out;
    for (const Ev& e : log.forRequest(id))
        if (e.name == name && e.hasRecord)
            out.push_back(e.as<Rec>());
    return out;
}

// A copy of the value with the value at a path ("accounts/0/funds/available":
// keys and places in lists) set, or removed when undefined; a place one past
// a list's end appends.
inline QJsonValue withAt(const QJsonValue& node, QStringList path, const QJsonValue& value)
{
    if (path.isEmpty())
        return value;
    const QString head = path.takeFirst();
    if (node.isArray()) {
        QJsonArray a = node.toArray();
        const int i = head.toInt();
        if (i == a.size())
            a.append(QJsonObject());
        a[i] = withAt(a[i], path, value);
        return a;
    }
    QJsonObject o = node.toObject();
    if (path.isEmpty() && value.isUndefined())
        o.remove(head);
    else
        o[head] = withAt(o.value(head), path, value);
    return o;
}

inline void resetBroker()
{
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath("Platform/kpl", "trader_broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    kplsim::Control::clearRequestLog();
    // Orders trade in continuous trading, whatever the hour the tests run at.
    kplsim::Control::setClockAt(10, 0);
}

// Writes the data to path and loads it as a counter started on it would;
// false with the reason.
inline bool loadData(const QJsonObject& data, const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = f.errorString();
        return false;
    }
    f.write(QJsonDocument(data).toJson());
    f.close();
    return kplsim::Control::useDataFile(path, error);
}

// The program's clock stopped at a Shanghai time of a date, the real time
// again once it goes.
struct Clock {
    void at(int y, int mo, int d, int h = 10, int mi = 0)
    {
        const qint64 ms = QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toMSecsSinceEpoch();
        kplsim::Control::setClock([ms] { return int64_t(ms); });
    }
    ~Clock() { kplsim::Control::setClock({}); }
};

// A counter process started afresh on the data (written to path), its walk
// stopped, on a day of the clock.
inline void startCounter(const QJsonObject& data, const QString& path, Clock& clock, int y, int mo, int d)
{
    QString error;
    ASSERT_TRUE(loadData(data, path, &error)) << error.toStdString();
    kplsim::Control::setQuoteInterval(0);
    clock.at(y, mo, d);
}

template <size_t N>
void fill(char (&dst)[N], const char* s)
{
    kplsim::put(dst, s);
}

// A limit order of the stock or credit library (Input is its order record).
template <class Input>
Input limitOrder(const char* security, char exchange, const char* shareholder, char direction, double price,
                 int volume, int orderRef)
{
    Input o{};
    o.ExchangeID = exchange;
    fill(o.ShareholderID, shareholder);
    fill(o.SecurityID, security);
    o.Direction = direction;
    o.LimitPrice = price;
    o.VolumeTotalOriginal = volume;
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    o.OrderRef = orderRef;
    return o;
}

// Entries of a flow folder a start's clean-up must tell apart: regular
// files, folders and links (to a file elsewhere), each removed or kept.
struct FolderEntry {
    enum Kind { Regular, Folder, Link };
    const char* name;
    Kind kind;
    bool removed;
};

// Makes the entries in the folder: regular files holding bytes, links to
// linkTarget (made first, outside the folder).
template <size_t N>
void makeEntries(const QString& folder, const FolderEntry (&entries)[N], const QString& linkTarget,
                 const QByteArray& bytes)
{
    {
        QFile f(linkTarget);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const FolderEntry& e : entries) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(e.name);
        if (e.kind == FolderEntry::Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (e.kind == FolderEntry::Link) {
            ASSERT_TRUE(QFile::link(linkTarget, path));
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
    }
}

// Each entry is gone or still there (as itself, a link not followed), and
// the links' target stays.
template <size_t N>
void expectCleanedUp(const QString& folder, const FolderEntry (&entries)[N], const QString& linkTarget)
{
    for (const FolderEntry& e : entries) {
        struct stat st{};
        const QByteArray path = (folder + QLatin1Char('/') + QLatin1String(e.name)).toLocal8Bit();
        EXPECT_EQ(e.removed, ::lstat(path.constData(), &st) != 0) << e.name;
    }
    EXPECT_TRUE(QFile::exists(linkTarget));
}

constexpr const char* kStockFront = "tcp://127.0.0.1:19001";
constexpr const char* kStockFront2 = "tcp://127.0.0.1:19002";
constexpr const char* kCreditFront = "tcp://127.0.0.1:19101";
constexpr const char* kOptionFront = "tcp://127.0.0.1:19201";

} // namespace tradertest
