#include "KplSimMarketDay.h"

#include "KplSimCoreImpl.h"
#include "KplSimDayFiles.h"
#include "KplSimDays.h"
#include "KplSimText.h"

#include <lanos/RegularFile.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace kplsim {
namespace marketday {

namespace {

Core::Impl& D()
{
    return Core::instance().impl();
}

// The load of the data file and the day whose market was decided: taken
// back from the first session's folder that logs in, or left as it is.
// Guarded by the broker's lock.
uint64_t g_decidedGeneration = UINT64_MAX;
std::string g_decidedDay;

// Held through a whole save (taken before the broker's lock): one save at
// a time, and what each folder was last given, so an unmoved market is not
// written again.
std::mutex g_writtenMutex;
// Set as the process exits: a client's session thread that lives on writes
// no market, so the statics of a save can go under it.
bool g_savesStopped = false;

constexpr double kEps = 1e-6;
constexpr double kMaxPrice = 1e8;   // as the journal bounds its prices
constexpr double kMaxVolume = 1e15;
constexpr double kMaxAmount = 1e18;

bool finiteIn(double v, double lo, double hi)
{
    return std::isfinite(v) && v >= lo && v <= hi;
}

// A price of the day: positive, and inside the limits where they apply.
bool dayPrice(double p, const Quote& q)
{
    if (!finiteIn(p, 0, kMaxPrice) || p <= 0)
        return false;
    return !q.priceLimited || (p >= q.lowerLimitPrice - kEps && p <= q.upperLimitPrice + kEps);
}

bool sameNumber(const QJsonValue& v, double expected)
{
    return v.isDouble() && std::fabs(v.toDouble() - expected) <= kEps;
}

// One security of the file over the broker's quote, when every figure of it
// holds; false leaves the quote untouched.
bool takeBack(const QJsonObject& o, Quote& q)
{
    if (!sameNumber(o.value("pre"), q.preClosePrice) || !sameNumber(o.value("up"), q.upperLimitPrice) ||
        !sameNumber(o.value("lo"), q.lowerLimitPrice))
        return false;   // another day's or another file's security
    Quote n = q;
    n.lastPrice = o.value("last").toDouble(-1);
    n.openPrice = o.value("open").toDouble(-1);
    n.highPrice = o.value("high").toDouble(-1);
    n.lowPrice = o.value("low").toDouble(-1);
    const double volume = o.value("vol").toDouble(-1);
    n.turnover = o.value("turn").toDouble(-1);
    n.iopv = o.value("iopv").toDouble(0);
    for (double p : {n.lastPrice, n.openPrice, n.highPrice, n.lowPrice})
        if (!dayPrice(p, q))
            return false;
    if (n.lowPrice > n.highPrice + kEps || n.lastPrice < n.lowPrice - kEps || n.lastPrice > n.highPrice + kEps ||
        !finiteIn(volume, 0, kMaxVolume) || volume != std::floor(volume) || !finiteIn(n.turnover, 0, kMaxAmount) ||
        !finiteIn(n.iopv, 0, kMaxAmount))
        return false;
    n.volume = int64_t(volume);
    const char* sides[4] = {"bp", "bv", "ap", "av"};
    for (int side = 0; side < 4; ++side) {
        const QJsonArray a = o.value(sides[side]).toArray();
        if (a.size() != 5)
            return false;
        for (int i = 0; i < 5; ++i) {
            const double v = a.at(i).toDouble(-1);
            if (side % 2 == 0) {
                if (v != 0 && !dayPrice(v, q))
                    return false;
                (side == 0 ? n.bidPrice : n.askPrice)[i] = v;
            } else {
                if (!finiteIn(v, 0, kMaxVolume) || v != std::floor(v))
                    return false;
                (side == 1 ? n.bidVolume : n.askVolume)[i] = int64_t(v);
            }
        }
    }
    q = n;
    return true;
}

} // namespace

bool writeInFolder(const std::string& folder, const std::string& name, const std::string& bytes, size_t maxBytes,
                   std::string* why)
{
    if (bytes.size() > maxBytes) {
        if (why)
            *why = std::to_string(bytes.size()) + " bytes, more than the " + std::to_string(maxBytes) +
                   " a start reads";
        return false;
    }
    lanos::FileState state = lanos::FileState::Error;
    std::string error;
    const int fd = lanos::openFolderBelow(folder, std::string(), &state, nullptr, &error);
    const bool ok = fd >= 0 && lanos::replaceFileAt(fd, name, bytes, 0644, &error);
    if (fd >= 0)
        ::close(fd);
    if (!ok && why)
        *why = error.empty() ? lanos::describe(state) : error;
    return ok;
}

int readInFolder(const std::string& folder, const std::string& name, size_t maxBytes, std::string* bytes,
                 std::string* why)
{
    lanos::FileState state = lanos::FileState::Error;
    std::string error;
    const int fd = lanos::openFolderBelow(folder, std::string(), &state, nullptr, &error);
    if (fd >= 0) {
        state = lanos::readRegularFileAt(fd, name, maxBytes, bytes, &error);
        ::close(fd);
    }
    if (state != lanos::FileState::Regular && why)
        *why = error.empty() ? lanos::describe(state) : error;
    return int(state);
}

std::string fileName(const std::string& tradingDay)
{
    return dayfile::name(dayfile::Kind::Market, tradingDay);
}

namespace {

// The figures of one security a market file keeps, copied under the lock.
struct Kept {
    std::string id;
    char ex = 0;
    Quote q;
};

// The numbers of a security's entry, in the order it writes them.
constexpr int kFigures = 30;
using Figures = std::array<double, kFigures>;

Figures figuresOf(const Quote& q)
{
    Figures f{q.preClosePrice, q.upperLimitPrice, q.lowerLimitPrice, q.lastPrice, q.openPrice, q.highPrice,
              q.lowPrice, double(q.volume), q.turnover, q.iopv};
    for (int i = 0; i < 5; ++i) {
        f[size_t(10 + i)] = q.bidPrice[i];
        f[size_t(15 + i)] = double(q.bidVolume[i]);
        f[size_t(20 + i)] = q.askPrice[i];
        f[size_t(25 + i)] = double(q.askVolume[i]);
    }
    return f;
}

// Writes v where p points as the file writes numbers (at most kNumberChars
// characters) and returns the end.
constexpr size_t kNumberChars = 32;

char* putNumber(char* p, double v)
{
    if (!std::isfinite(v) || v == 0) {
        *p = '0';
        return p + 1;
    }
    // Prices and most amounts have at most four decimals: their digits read
    // back as the same number when n / 10^4 rounds to it (both the division
    // and the reading round the exact quotient to the nearest double).
    // Below 9e11, n is exact. Halves fail the check whatever way they round.
    if (std::fabs(v) < 9e11) {
        const double scaled = v * 10000;
        const int64_t n = int64_t(scaled + (scaled < 0 ? -0.5 : 0.5));
        if (double(n) / 10000 == v) {
            uint64_t magnitude = uint64_t(n < 0 ? -n : n);
            if (n < 0)
                *p++ = '-';
            unsigned fraction = unsigned(magnitude % 10000);
            p = std::to_chars(p, p + 20, magnitude / 10000).ptr;
            if (fraction) {
                *p++ = '.';
                char digits[4] = {char('0' + fraction / 1000), char('0' + fraction / 100 % 10),
                                  char('0' + fraction / 10 % 10), char('0' + fraction % 10)};
                int used = 4;
                while (digits[used - 1] == '0')
                    --used;
                std::memcpy(p, digits, size_t(used));
                p += used;
            }
            return p;
        }
    }
    return std::to_chars(p, p + kNumberChars, v).ptr;
}

// Volumes: whole numbers below 2^53 are their digits, as their doubles'.
char* putNumber(char* p, int64_t v)
{
    constexpr int64_t kExact = int64_t(1) << 53;
    if (v > -kExact && v < kExact)
        return std::to_chars(p, p + 21, v).ptr;
    return putNumber(p, double(v));
}

char* putRaw(char* p, const char* text)
{
    const size_t n = std::strlen(text);
    std::memcpy(p, text, n);
    return p + n;
}

// `,"key":` and the number.
template <class T>
char* putField(char* p, const char* key, T v)
{
    *p++ = ',';
    *p++ = '"';
    p = putRaw(p, key);
    *p++ = '"';
    *p++ = ':';
    return putNumber(p, v);
}

template <class T>
char* putList(char* p, const char* key, const T* v)
{
    *p++ = ',';
    *p++ = '"';
    p = putRaw(p, key);
    p = putRaw(p, "\":[");
    for (int i = 0; i < 5; ++i) {
        if (i)
            *p++ = ',';
        p = putNumber(p, v[i]);
    }
    *p++ = ']';
    return p;
}

// Ids and exchanges of the data file are plain text; anything a JSON
// string cannot hold as it is goes as an escape (at most six characters
// for each of the text's).
char* putText(char* p, const char* text, size_t size)
{
    *p++ = '"';
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\' || c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            p = putRaw(p, "\\u00");
            *p++ = hex[c >> 4];
            *p++ = hex[c & 15];
        } else {
            *p++ = char(c);
        }
    }
    *p++ = '"';
    return p;
}

// One security's entry of the file, in place of what `out` held.
void putEntry(std::string& out, const Kept& k)
{
    constexpr int kNumbers = 30;
    out.resize(k.id.size() * 6 + kNumbers * (kNumberChars + 8) + 64);
    const Quote& q = k.q;
    char* const begin = &out[0];
    char* p = putRaw(begin, "{\"id\":");
    p = putText(p, k.id.data(), k.id.size());
    p = putRaw(p, ",\"ex\":");
    p = putText(p, &k.ex, 1);
    p = putField(p, "pre", q.preClosePrice);
    p = putField(p, "up", q.upperLimitPrice);
    p = putField(p, "lo", q.lowerLimitPrice);
    p = putField(p, "last", q.lastPrice);
    p = putField(p, "open", q.openPrice);
    p = putField(p, "high", q.highPrice);
    p = putField(p, "low", q.lowPrice);
    p = putField(p, "vol", q.volume);
    p = putField(p, "turn", q.turnover);
    p = putField(p, "iopv", q.iopv);
    p = putList(p, "bp", q.bidPrice);
    p = putList(p, "bv", q.bidVolume);
    p = putList(p, "ap", q.askPrice);
    p = putList(p, "av", q.askVolume);
    *p++ = '}';
    out.resize(size_t(p - begin));
}

// The market under the broker's lock: only the copy is taken there; the
// text is made outside it, where the market does not wait. False for
// another load's market (not the session's day).
bool copyMarket(std::vector<Kept>* kept, std::string* day, uint64_t generation)
{
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    if (generation != kAnyGeneration && generation != d.generation.load())
        return false;
    *day = d.tradingDay;
    kept->clear();
    kept->reserve(d.secs.size());
    for (const auto& kv : d.secs)
        kept->push_back({kv.second.ref.securityId, kv.second.ref.exchange, kv.second.q});
    return true;
}

void putHead(std::string& out, const std::string& day)
{
    std::string text(day.size() * 6 + 2, '\0');
    text.resize(size_t(putText(&text[0], day.data(), day.size()) - &text[0]));
    out += "{\"day\":";
    out += text;
    out += ",\"quotes\":[";
}

// The saves' last file, entry by entry: a security that has not moved since
// is not written out again, and a market that has not moved not at all.
// Guarded by g_writtenMutex.
struct SavedMarket {
    struct Entry {
        std::string id;
        char ex = 0;
        Figures figures{};
        std::string text;
    };
    std::string day;
    std::vector<Entry> entries;
    std::string bytes;
    uint64_t version = 0;   // moves with every change of the bytes
    // The market copied for the save, reused: a save allocates little. A
    // member of a static made at load, so it goes after the exit's stop.
    std::vector<Kept> kept;
};
SavedMarket g_saved;
// The version of g_saved each folder was last given.
std::map<std::string, uint64_t> g_written;

// Brings g_saved up to the market; false for another load's market.
bool refreshSaved(uint64_t generation)
{
    std::vector<Kept>& kept = g_saved.kept;
    std::string day;
    if (!copyMarket(&kept, &day, generation))
        return false;
    SavedMarket& s = g_saved;
    bool changed = day != s.day || kept.size() != s.entries.size();
    s.day = day;
    s.entries.resize(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        SavedMarket::Entry& e = s.entries[i];
        const Figures figures = figuresOf(kept[i].q);
        if (e.ex == kept[i].ex && e.id == kept[i].id &&
            std::memcmp(e.figures.data(), figures.data(), sizeof(double) * kFigures) == 0 && !e.text.empty())
            continue;
        e.id = kept[i].id;
        e.ex = kept[i].ex;
        e.figures = figures;
        putEntry(e.text, kept[i]);
        changed = true;
    }
    if (!changed && s.version != 0)
        return true;
    s.bytes.clear();
    putHead(s.bytes, s.day);
    for (size_t i = 0; i < s.entries.size(); ++i) {
        if (i)
            s.bytes += ',';
        s.bytes += s.entries[i].text;
    }
    s.bytes += "]}";
    ++s.version;
    return true;
}

} // namespace

void appendNumber(std::string& out, double v)
{
    char buf[kNumberChars];
    out.append(buf, putNumber(buf, v));
}

std::string snapshot(std::string* tradingDay, uint64_t generation)
{
    std::vector<Kept> kept;
    std::string day;
    if (!copyMarket(&kept, &day, generation))
        return std::string();
    std::string out;
    out.reserve(kept.size() * 330 + 64);
    putHead(out, day);
    std::string entry;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i)
            out += ',';
        putEntry(entry, kept[i]);
        out += entry;
    }
    out += "]}";
    if (tradingDay)
        *tradingDay = day;
    return out;
}

int restore(const std::string& bytes)
{
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &pe);
    Core::Impl& d = D();
    std::vector<Quote> moved;
    std::vector<std::pair<std::string, AccountChange>> changes;
    int taken = 0;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        d.followClockLocked();
        const uint64_t generation = d.generation.load();
        if (g_decidedGeneration == generation && g_decidedDay == d.tradingDay)
            return 0;
        g_decidedGeneration = generation;
        g_decidedDay = d.tradingDay;
        if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
            if (!bytes.empty())
                qWarning("market file of %s is no market file: the day's quotes start afresh", d.tradingDay.c_str());
            return 0;
        }
        const QJsonObject root = doc.object();
        if (root.value("day").toString().toStdString() != d.tradingDay)
            return 0;
        const int ms = nowMs();
        for (const QJsonValue& v : root.value("quotes").toArray()) {
            const QJsonObject o = v.toObject();
            const QString ex = o.value("ex").toString();
            if (ex.size() != 1)
                continue;
            SecState* s = d.sec(o.value("id").toString().toStdString(), ex.at(0).toLatin1());
            if (!s || s->setByControl || !takeBack(o, s->q))
                continue;
            s->q.updateMs = ms;
            s->q.tradingPhase = tradingPhaseAt(s->ref, ms);
            ++s->q.seq;
            ++taken;
            if (!s->live.empty())
                d.matchLocked(*s, changes);
            moved.push_back(s->q);
        }
        if (!moved.empty())
            d.pricesMovedLocked(changes);
    }
    d.dispatch(moved, changes);
    return taken;
}

bool save(const std::string& folder, uint64_t generation)
{
    if (folder.empty())
        return true;
    // One save at a time, snapshot and write together: a snapshot taken
    // earlier never lands over a later one.
    std::lock_guard<std::mutex> g(g_writtenMutex);
    if (g_savesStopped)
        return false;
    if (!refreshSaved(generation))
        return true;
    const std::string name = fileName(g_saved.day);
    {
        auto it = g_written.find(folder);
        if (it != g_written.end() && it->second == g_saved.version)
            return true;
    }
    std::string why;
    if (!writeInFolder(folder, name, g_saved.bytes, kMaxBytes, &why)) {
        qWarning("market file %s/%s cannot be written (%s): the day's quotes are kept in memory only",
                 folder.c_str(), name.c_str(), why.c_str());
        return false;
    }
    g_written[folder] = g_saved.version;
    return true;
}

void stopSavesForExit()
{
    std::lock_guard<std::mutex> g(g_writtenMutex);
    g_savesStopped = true;
}

int removeLeftovers(const std::string& folder)
{
    if (folder.empty())
        return 0;
    lanos::FileState state = lanos::FileState::Error;
    const int fd = lanos::openFolderBelow(folder, std::string(), &state);
    if (fd < 0)
        return 0;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return 0;
    }
    // Nothing of this process saves meanwhile; another one cannot hold the folder.
    std::lock_guard<std::mutex> g(g_writtenMutex);
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        // A market's or a closed day's name: the counter replaces those whole.
        dayfile::Name n;
        if (!dayfile::parse(lanos::replacedBy(e->d_name), &n) || n.kind == dayfile::Kind::Journal)
            continue;
        struct stat st{};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::unlinkat(fd, e->d_name, 0) == 0) {
            qInfo("%s/%s was left by a write cut short: removed", folder.c_str(), e->d_name);
            ++removed;
        }
    }
    ::closedir(dir);   // closes fd
    return removed;
}

int restoreFrom(const std::string& folder)
{
    if (folder.empty())
        return 0;
    std::string bytes;
    std::string day;
    {
        Core::Impl& d = D();
        std::lock_guard<std::recursive_mutex> g(d.m);
        d.followClockLocked();
        day = d.tradingDay;
    }
    std::string why;
    const auto state = lanos::FileState(readInFolder(folder, fileName(day), kMaxBytes, &bytes, &why));
    {
        // Whatever stands there now, the next save writes the market whole.
        std::lock_guard<std::mutex> g(g_writtenMutex);
        g_written.erase(folder);
    }
    if (state != lanos::FileState::Regular) {
        if (state != lanos::FileState::Missing)
            qWarning("market file %s/%s cannot be read (%s): the day's quotes start afresh", folder.c_str(),
                     fileName(day).c_str(), why.c_str());
        bytes.clear();
    }
    // Without a file the market is decided all the same: a later session's
    // folder does not take a running day back.
    return restore(bytes);
}

std::vector<std::string> days(const std::string& folder)
{
    return dayfile::days(folder, dayfile::Kind::Market);
}

int reopenFrom(const std::string& folder, ClosedMarket* read)
{
    Core::Impl& d = D();
    std::string today;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        d.followClockLocked();
        if (d.openedGeneration == d.generation.load() && d.openedDay == d.tradingDay)
            return 0;
        today = d.tradingDay;
    }
    std::string last;
    for (const std::string& day : days(folder))
        if (day < today)
            last = day;
    ClosedMarket market;
    if (!last.empty()) {
        market.day = last;
        market.closes = closingPrices(folder, last, &market.previousCloses);
    }
    const std::map<std::string, double>& closes = market.closes;
    if (read)
        *read = market;
    std::vector<Quote> moved;
    std::vector<std::pair<std::string, AccountChange>> changes;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        d.followClockLocked();
        if ((d.openedGeneration == d.generation.load() && d.openedDay == d.tradingDay) || d.tradingDay != today)
            return 0;
        // Decided, with a file or without: a later session's folder does not
        // move a day that has begun.
        d.openedGeneration = d.generation.load();
        d.openedDay = today;
        const int ms = nowMs();
        // Underlyings first: a contract's limits follow from its
        // underlying's previous close.
        for (const bool options : {false, true})
            for (const auto& kv : closes) {
                auto it = d.secs.find(kv.first);
                if (it == d.secs.end() || it->second.setByControl || it->second.ref.isOption != options)
                    continue;
                SecState& s = it->second;
                d.openDayAtLocked(s, kv.second);
                s.q.updateMs = ms;
                s.q.tradingPhase = tradingPhaseAt(s.ref, ms);
                ++s.q.seq;
                moved.push_back(s.q);
            }
        if (!moved.empty())
            d.pricesMovedLocked(changes);
    }
    d.dispatch(moved, changes);
    return int(moved.size());
}

bool saveClosed(const std::string& folder, const std::string& day)
{
    if (folder.empty())
        return true;
    // Not between a save's copy of the market before the roll and its write.
    std::lock_guard<std::mutex> saving(g_writtenMutex);
    if (g_savesStopped)
        return false;
    std::string bytes;
    {
        Core::Impl& d = D();
        std::lock_guard<std::recursive_mutex> g(d.m);
        auto it = d.closedMarkets.find(day);
        if (it == d.closedMarkets.end())
            return false;
        bytes = it->second;
    }
    std::string why;
    const bool ok = writeInFolder(folder, fileName(day), bytes, kMaxBytes, &why);
    if (!ok)
        qWarning("market file %s/%s cannot be written (%s): a later start opens at the data file's prices",
                 folder.c_str(), fileName(day).c_str(), why.c_str());
    return ok;
}

void prune(const std::string& folder, const std::string& today)
{
    std::vector<std::string> earlier;
    for (const std::string& day : days(folder))
        if (day < today)
            earlier.push_back(day);
    if (earlier.size() < 2)
        return;
    earlier.pop_back();   // the previous closes of today
    // Every journal of a day needs its close kept, and reading back, before
    // its market goes: a close that cannot be read is made again at the
    // day's own prices. A journal of the older name ("private_<day>.flow")
    // names nobody: its day stays.
    const std::set<std::string> candidates(earlier.begin(), earlier.end());
    const std::vector<dayfile::Name> files = dayfile::list(folder);
    std::set<std::pair<std::string, std::string>> closed;   // (investor, day)
    for (const dayfile::Name& n : files) {
        if (n.kind != dayfile::Kind::History || !candidates.count(n.day))
            continue;
        // A header that holds tells it; a file of an earlier build is read whole.
        history::Head head;
        const std::string name = dayfile::name(n);
        if (history::checkHead(folder, name, n.day, &head) == history::Read::Ok &&
            (head.found || history::readNamed(folder, name, n.day, nullptr, nullptr) == history::Read::Ok))
            closed.emplace(n.investor, n.day);
    }
    std::set<std::string> needed;
    for (const dayfile::Name& n : files)
        if (n.kind == dayfile::Kind::Journal && (n.investor.empty() || !closed.count({n.investor, n.day})))
            needed.insert(n.day);
    for (const std::string& day : earlier) {
        if (needed.count(day))
            continue;
        const std::string path = folder + "/" + fileName(day);
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            qWarning("market file %s cannot be removed (%s)", path.c_str(), std::strerror(errno));
    }
}

std::map<std::string, double> closingPrices(const std::string& folder, const std::string& tradingDay,
                                            std::map<std::string, double>* previousCloses)
{
    std::map<std::string, double> out;
    if (folder.empty() || tradingDay.empty())
        return out;
    std::string bytes;
    std::string why;
    const auto state = lanos::FileState(readInFolder(folder, fileName(tradingDay), kMaxBytes, &bytes, &why));
    if (state != lanos::FileState::Regular) {
        if (state != lanos::FileState::Missing)
            qWarning("market file %s/%s cannot be read (%s): the day closes at the prices of this start",
                     folder.c_str(), fileName(tradingDay).c_str(), why.c_str());
        return out;
    }
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject() ||
        doc.object().value("day").toString().toStdString() != tradingDay)
        return out;
    Core::Impl& d = D();
    std::lock_guard<std::recursive_mutex> g(d.m);
    // Keys by QLatin1String: a start reads every quote of every day it closes again.
    for (const QJsonValue& v : doc.object().value("quotes").toArray()) {
        const QJsonObject o = v.toObject();
        const QString ex = o.value(QLatin1String("ex")).toString();
        if (ex.size() != 1)
            continue;
        std::string key = secKey(o.value(QLatin1String("id")).toString().toStdString(), ex.at(0).toLatin1());
        if (!d.secs.count(key))
            continue;
        const double last = o.value(QLatin1String("last")).toDouble(-1);
        const double low = o.value(QLatin1String("low")).toDouble(-1);
        const double high = o.value(QLatin1String("high")).toDouble(-1);
        const double up = o.value(QLatin1String("up")).toDouble(0);
        const double lo = o.value(QLatin1String("lo")).toDouble(0);
        if (previousCloses) {
            const double pre = o.value(QLatin1String("pre")).toDouble(-1);
            if (finiteIn(pre, kEps, kMaxPrice))
                (*previousCloses)[key] = pre;
        }
        if (!finiteIn(last, kEps, kMaxPrice) || !finiteIn(low, 0, kMaxPrice) || !finiteIn(high, 0, kMaxPrice) ||
            last < low - kEps || last > high + kEps || !finiteIn(up, 0, kMaxPrice) || !finiteIn(lo, 0, kMaxPrice) ||
            (up > 0 && (last > up + kEps || last < lo - kEps)))
            continue;
        out[std::move(key)] = last;
    }
    return out;
}

} // namespace marketday
} // namespace kplsim
