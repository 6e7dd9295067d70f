// The counter from one trading day to the next: what a roll carries, what
// the day's close leaves in the history, the money movements that make
// the fund flow, and the closed days' files of a flow folder (KplSimDays.h).

#include "KplSimCoreImpl.h"
#include "KplSimCredit.h"
#include "KplSimDataFile.h"
#include "KplSimDayFiles.h"
#include "KplSimDays.h"
#include "KplSimJournal.h"
#include "KplSimMarketDay.h"
#include "KplSimOption.h"
#include "KplSimText.h"

#include <lanos/RegularFile.h>

#include <MiruFlowAside.h>

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonArray>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kplsim {

namespace {

double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

QString exchangeText(char ex)
{
    switch (ex) {
    case '1': return QStringLiteral("SH");
    case '2': return QStringLiteral("SZ");
    case '3': return QStringLiteral("HK");
    case '4': return QStringLiteral("BJ");
    default: return QString();
    }
}

QString ch(char c)
{
    return c ? QString(QChar(c)) : QString();
}

bool buys(char direction)
{
    return direction == '0' || direction == 'i' || direction == 'l' || direction == '4';
}

QString bsKind(char direction, char move)
{
    if (move == kMoveDataEdit)
        return QStringLiteral("数据文件调整");
    if (move == kMoveFunds) {
        switch (direction) {
        case '7': return QStringLiteral("银行转存");
        case '6': return QStringLiteral("银行转取");
        case 'f': return QStringLiteral("直接还款");
        default: return QStringLiteral("资金划转");
        }
    }
    if (move == kMoveCollateral)
        return QStringLiteral("担保品划转");
    switch (direction) {
    case '0': return QStringLiteral("证券买入");
    case '1': return QStringLiteral("证券卖出");
    case 'i': return QStringLiteral("融资买入");
    case 'j': return QStringLiteral("融券卖出");
    case 'k': return QStringLiteral("卖券还款");
    case 'l': return QStringLiteral("买券还券");
    default: return QStringLiteral("证券交易");
    }
}

int calendarDays(const std::string& from, const std::string& to)
{
    // Read by hand: every roll counts days, and a parse by format asks the zone file.
    const QDate a = datafile::dayOf(QString::fromStdString(from));
    const QDate b = datafile::dayOf(QString::fromStdString(to));
    return a.isValid() && b.isValid() ? int(std::max<qint64>(0, a.daysTo(b))) : 0;
}

// How an order ended its day, in the history's status codes: refused by
// the counter '1', filled '4', part traded '5' and nothing traded '6' once
// cancelled or ended by the day (no order outlives its day).
char closedStatus(const SimOrder& so)
{
    if (isRefusedOrder(so))
        return '1';
    if (so.o.VolumeTraded >= so.o.VolumeTotalOriginal)
        return '4';
    return so.o.VolumeTraded > 0 ? '5' : '6';
}

// The value-added history's code of a settled debt (已了结); an open one is 0.
constexpr int kDebtSettled = 3;
// Earlier builds kept a settled debt's row with this code.
constexpr int kDebtSettledBefore = 1;

// What repayments paid of a debt's interest and fees: the history's
// 已还金额 holds it beside the amount repaid, as its 负债金额 the interest.
double repaidInterestAndFees(const MIRUKPL::CreditDebtBody& b)
{
    return std::max(0.0, cents(b.Interest + b.Fee - b.UnpaidInterestFee));
}

// A short debt that owes shares: the net assets value them at the price.
bool owesSharesAtClose(const MIRUKPL::CreditDebtBody& b)
{
    return b.DebtType == '1' && b.DebtStatus == '0' && b.DebtVolume > b.RepaidVolume;
}

bool endedByTheDay(const SimOrder& so)
{
    return !isRefusedOrder(so) && so.o.VolumeTotalOriginal - so.o.VolumeTraded - so.o.VolumeCanceled > 0;
}

// The day's rows by section, kept as one day: nothing of the days before
// is copied when another closes.
struct DayRows {
    std::map<std::string, QJsonArray> sections;
    void add(const char* section, const QJsonObject& row) { sections[section].append(row); }
    QJsonObject day() const
    {
        QJsonObject out;
        for (const auto& kv : sections)
            out.insert(QString::fromStdString(kv.first), kv.second);
        return out;
    }
};

// The days the folder keeps closes of for the investor.
std::set<std::string> historyDaysIn(const std::string& folder, const std::string& investorId)
{
    const std::vector<std::string> days = dayfile::days(folder, dayfile::Kind::History, investorId);
    return std::set<std::string>(days.begin(), days.end());
}

std::string closesName(const std::string& investorId, const std::string& day)
{
    return dayfile::name(dayfile::Kind::Closes, day, investorId);
}

// Figures of a close as a file keeps them: money within what the journal
// takes (a debt can make the assets negative), or none and the one missing.
std::optional<history::Close> closeFrom(const QJsonValue& fund, const QJsonValue& asset,
                                        history::Lacks* lacks = nullptr)
{
    constexpr double kMostMoney = 1e15;
    const auto money = [](const QJsonValue& v) {
        return v.isDouble() && std::isfinite(v.toDouble()) && std::fabs(v.toDouble()) <= kMostMoney;
    };
    const history::Lacks missing = !money(fund)    ? history::Lacks::Fund
                                 : !money(asset)   ? history::Lacks::Asset
                                                   : history::Lacks::Nothing;
    if (lacks)
        *lacks = missing;
    if (missing == history::Lacks::Nothing)
        return history::Close{fund.toDouble(), asset.toDouble()};
    return std::nullopt;
}

// What a day's close says it ended with, from its capital row.
std::optional<history::Close> closeOf(const QJsonObject& sections, history::Lacks* lacks = nullptr)
{
    const QJsonObject capital = sections.value("capital").toArray().at(0).toObject();
    return closeFrom(capital.value("CustomerFund"),
                     capital.contains("NetAsset") ? capital.value("NetAsset") : capital.value("TotalAsset"), lacks);
}

// The day's closes go first, in a file of their own (with what the day
// ended with): a closed day's file that later cannot be read still has its
// prices beside it, and a start rolls on a day without reading its rows.
bool writeHistory(const std::string& folder, const std::string& investorId, const std::string& day,
                  const QJsonObject& closed)
{
    std::string why;
    // With the day's record count: a closes file a failed write left from
    // an earlier close of the day is told apart.
    QJsonObject closes{{"day", QString::fromStdString(day)},
                       {"records", closed.value("records")},
                       {"closes", closed.value("closes")}};
    if (const std::optional<history::Close> c = closeOf(closed.value("sections").toObject())) {
        closes.insert("fund", c->fund);
        closes.insert("asset", c->asset);
    }
    if (!marketday::writeInFolder(folder, closesName(investorId, day),
                                  QJsonDocument(closes).toJson(QJsonDocument::Compact).toStdString(),
                                  history::kMaxBytes, &why))
        qWarning("closes of day %s of investor %s cannot be kept in %s (%s)", day.c_str(), investorId.c_str(),
                 folder.c_str(), why.c_str());
    const bool ok = marketday::writeInFolder(folder, history::fileName(investorId, day), history::fileBytes(closed),
                                             history::kMaxBytes, &why);
    if (!ok)
        qWarning("closed day %s of investor %s cannot be kept in %s (%s): it is kept in memory for this run",
                 day.c_str(), investorId.c_str(), folder.c_str(), why.c_str());
    return ok;
}

std::map<std::string, double> pricesOf(const QJsonObject& o)
{
    std::map<std::string, double> out;
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.value().isDouble() && std::isfinite(it.value().toDouble()) && it.value().toDouble() > 0)
            out[it.key().toStdString()] = it.value().toDouble();
    return out;
}

// The eight lower-case hex digits at `at` of text, as *v.
bool hexAt(const std::string& text, size_t at, uint32_t* v)
{
    *v = 0;
    for (size_t i = at; i < at + 8; ++i) {
        const char c = i < text.size() ? text[i] : 0;
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            return false;
        *v = *v << 4 | uint32_t(d);
    }
    return true;
}

// A closed day's header: {"day":"<8 digits>","records":<n>,"bytes":<b>,"crc":"<8 hex digits>",
// b the bytes after it, the checksum of the whole file but its own digits.
struct HeadFields {
    std::string day;
    int records = -1;
    size_t rest = 0;
    uint32_t crc = 0;
};

// The header's length at the start of bytes, or 0 when they begin with none.
size_t parseHead(const std::string& bytes, HeadFields* out)
{
    size_t p = 0;
    auto literal = [&](const char* text) {
        const size_t n = std::strlen(text);
        if (bytes.compare(p, n, text) != 0)
            return false;
        p += n;
        return true;
    };
    auto number = [&](size_t maxDigits, unsigned long long* v) {
        const size_t from = p;
        *v = 0;
        while (p < bytes.size() && p - from < maxDigits && bytes[p] >= '0' && bytes[p] <= '9')
            *v = *v * 10 + unsigned(bytes[p++] - '0');
        return p > from && (p == from + 1 || bytes[from] != '0');
    };
    auto hex = [&](uint32_t* v) {
        if (!hexAt(bytes, p, v))
            return false;
        p += 8;
        return true;
    };
    unsigned long long records = 0;
    unsigned long long rest = 0;
    if (!literal("{\"day\":\"") || bytes.size() < p + 8)
        return 0;
    out->day = bytes.substr(p, 8);
    p += 8;
    if (out->day.find_first_not_of("0123456789") != std::string::npos || !literal("\",\"records\":") ||
        !number(9, &records) || !literal(",\"bytes\":") || !number(9, &rest) || !literal(",\"crc\":\"") ||
        !hex(&out->crc) || !literal("\","))
        return 0;
    out->records = int(records);
    out->rest = size_t(rest);
    return p;
}

// The CRC-32 of a file whose header is headLength long: of every byte but
// the checksum's eight digits, which end two before the header does.
uint32_t checksum(const std::string& bytes, size_t headLength)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t digits = headLength - 10;
    return crc32(data + digits + 8, bytes.size() - digits - 8, crc32(data, digits));
}

std::string hex8(uint32_t v)
{
    static const char digits[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, v >>= 4)
        out[size_t(i)] = digits[v & 15];
    return out;
}

QJsonObject pricesObject(const std::map<std::string, double>& prices)
{
    QJsonObject out;
    for (const auto& kv : prices)
        out.insert(QString::fromStdString(kv.first), kv.second);
    return out;
}

uint32_t crcOf(const std::string& bytes)
{
    return crc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string compact(const QJsonDocument& doc)
{
    return doc.toJson(QJsonDocument::Compact).toStdString();
}

// Whether text holds what at `at`.
bool holdsAt(const std::string& text, size_t at, const char* what)
{
    const size_t n = std::strlen(what);
    return at <= text.size() && text.compare(at, n, what) == 0;
}

// The rest of a closed day's file after its header: where each section
// lies, then the other members, then the sections; without the index
// where a section is no array of a plain name (none of ours).
std::string bodyOf(const QJsonObject& rest)
{
    const QJsonObject sections = rest.value("sections").toObject();
    bool indexed = rest.value("sections").isObject();
    for (auto it = sections.begin(); indexed && it != sections.end(); ++it) {
        const QString key = it.key();
        indexed = it.value().isArray() && !key.isEmpty() &&
                  std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 128 && c.isLetter(); });
    }
    if (!indexed)
        return compact(QJsonDocument(rest)).substr(1);
    // How many rows each section holds, after the index: a page of the
    // history reads the days its rows come from alone. A reader that does
    // not know the member goes by the index as before.
    std::string of = "{";
    for (auto it = sections.begin(); it != sections.end(); ++it)
        of += (it == sections.begin() ? "\"" : ",\"") + it.key().toStdString() + "\":" +
              std::to_string(it.value().toArray().size());
    of += "}";
    std::string tail = "\"counts\":{\"crc\":\"" + hex8(crcOf(of)) + "\",\"of\":" + of + "},";
    QJsonObject others = rest;
    others.remove(QStringLiteral("sections"));
    const std::string members = compact(QJsonDocument(others));
    tail += members.substr(1, members.size() - 2);
    tail += members.size() == 2 ? "\"sections\":{" : ",\"sections\":{";
    std::string at = "{";
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        const std::string name = it.key().toStdString();
        const std::string rows = compact(QJsonDocument(it.value().toArray()));
        if (it != sections.begin()) {
            tail += ',';
            at += ',';
        }
        tail += "\"" + name + "\":";
        at += "\"" + name + "\":[" + std::to_string(tail.size()) + "," + std::to_string(rows.size()) + ",\"" +
              hex8(crcOf(rows)) + "\"]";
        tail += rows;
    }
    tail += "}}";
    at += "}";
    return "\"index\":{\"crc\":\"" + hex8(crcOf(at)) + "\",\"at\":" + at + "}," + tail;
}

// Where a section lies in a closed day's file: from the first byte after
// the index, its length and checksum.
struct Place {
    size_t offset = 0;
    size_t length = 0;
    uint32_t crc = 0;
};

// What a file's start holds of a part: None where it has none, or where
// the start read does not hold it whole (a whole read tells then), Broken
// where it is not as written.
enum class Index { None, Ok, Broken };

// A member "<name>":{"crc":"<x>","<list>":{..}}, at `from`, x the CRC-32 of
// the list object: the list object into *list (its entries hold no brace:
// the first one closes it) and the place after the member's comma into
// *end.
Index checkedList(const std::string& start, size_t from, const char* name, const char* list, std::string* text,
                  size_t* end)
{
    const std::string lead = std::string("\"") + name + "\":{\"crc\":\"";
    if (!holdsAt(start, from, lead.c_str()))
        return Index::None;
    size_t p = from + lead.size();
    uint32_t crc = 0;
    const std::string opens = std::string("\",\"") + list + "\":{";
    if (!hexAt(start, p, &crc) || !holdsAt(start, p + 8, opens.c_str()))
        return Index::Broken;
    p += 8 + opens.size() - 1;
    const size_t close = start.find('}', p);
    if (close == std::string::npos)
        return Index::None;
    *text = start.substr(p, close + 1 - p);
    if (!holdsAt(start, close + 1, "},") || crcOf(*text) != crc)
        return Index::Broken;
    *end = close + 3;
    return Index::Ok;
}

// The index at `from` of a file of fileSize bytes whose start is read.
Index parseIndex(const std::string& start, size_t from, size_t fileSize, std::map<std::string, Place>* places,
                 size_t* base)
{
    std::string at;
    const Index index = checkedList(start, from, "index", "at", &at, base);
    if (index != Index::Ok)
        return index;
    QJsonParseError pe{};
    const QJsonObject entries = QJsonDocument::fromJson(QByteArray::fromStdString(at), &pe).object();
    if (pe.error != QJsonParseError::NoError)
        return Index::Broken;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonArray e = it.value().toArray();
        const double offset = e.at(0).toDouble(-1);
        const double length = e.at(1).toDouble(-1);
        const std::string digits = e.at(2).toString().toStdString();
        Place place;
        if (e.size() != 3 || offset < 0 || length < 0 || offset != std::floor(offset) ||
            length != std::floor(length) || digits.size() != 8 || !hexAt(digits, 0, &place.crc) ||
            *base + offset + length > double(fileSize))
            return Index::Broken;
        place.offset = size_t(offset);
        place.length = size_t(length);
        (*places)[it.key().toStdString()] = place;
    }
    return Index::Ok;
}

// The rows each section holds, as the member after the index says them at
// `from` ("counts":{"crc":"<w>","of":{"<section>":<rows>,..}}, w the CRC-32
// of the "of" object): None where the file has none (a file of the build
// before it), or where the start read does not hold it whole, Broken where
// it is not as written or names other sections than the index.
Index parseCounts(const std::string& start, size_t from, const std::map<std::string, Place>& places,
                  std::map<std::string, int>* rows)
{
    std::string of;
    size_t end = 0;
    const Index counts = checkedList(start, from, "counts", "of", &of, &end);
    if (counts != Index::Ok)
        return counts;
    // {"<letters>":<digits>,..}: the names the index gives.
    const size_t close = of.size() - 1;
    for (size_t p = 1; p < close;) {
        const size_t nameEnd = of.find('"', p + 1);
        if (of[p] != '"' || nameEnd == std::string::npos || nameEnd + 1 >= close || of[nameEnd + 1] != ':')
            return Index::Broken;
        const std::string name = of.substr(p + 1, nameEnd - p - 1);
        size_t q = nameEnd + 2;
        long long n = 0;
        const size_t digits = q;
        while (q < close && of[q] >= '0' && of[q] <= '9' && q - digits < 9)
            n = n * 10 + (of[q++] - '0');
        if (q == digits || (of[q] != ',' && of[q] != '}') || !places.count(name) || rows->count(name))
            return Index::Broken;
        (*rows)[name] = int(n);
        p = of[q] == ',' ? q + 1 : q;
    }
    return rows->size() == places.size() ? Index::Ok : Index::Broken;
}

// The start of a closed day's file a section's reader takes: the header,
// the index and the rows each section holds, whatever sections the day has.
constexpr size_t kIndexedHead = 4096;

// What the start of a closed day's file says of the rest: the header's
// fields, where each section lies from base on, and how many rows each
// holds (none for a file of the build before). The index None where the
// file has none (a file of an earlier build), Broken where the header or
// the index is not as written: *broken why.
struct Start {
    HeadFields head;
    size_t headLength = 0;
    std::map<std::string, Place> places;
    size_t base = 0;
    std::map<std::string, int> rows;
    bool counted = false;
};
Index parseStart(const std::string& start, size_t size, const std::string& day, Start* out, const char** broken)
{
    out->headLength = parseHead(start, &out->head);
    const Index index =
        out->headLength ? parseIndex(start, out->headLength, size, &out->places, &out->base) : Index::None;
    if (!out->headLength)
        return index;
    const Index counts = index == Index::Ok ? parseCounts(start, out->base, out->places, &out->rows) : Index::None;
    out->counted = counts == Index::Ok;
    *broken = out->head.day != day                              ? "not a close of the day"
            : size < out->headLength + out->head.rest           ? "shorter than written"
            : size > out->headLength + out->head.rest           ? "longer than written"
            : index == Index::Broken || counts == Index::Broken ? "its index is not as written"
                                                                : nullptr;
    return *broken ? Index::Broken : index;
}

} // namespace

namespace history {

namespace {

Read readOf(lanos::FileState state)
{
    return state == lanos::FileState::Missing ? Read::Missing
         : state == lanos::FileState::TooLarge ? Read::TooLarge
                                                : Read::Unreadable;
}

} // namespace

std::string fileName(const std::string& investorId, const std::string& day)
{
    return dayfile::name(dayfile::Kind::History, day, investorId);
}

namespace {

// A closed day's file read whole: what the header says of the rest holds
// before anything is parsed.
Read checkWhole(const std::string& bytes, const std::string& day, Kept* kept, QJsonObject* sections,
                std::string* why)
{
    HeadFields head;
    const size_t headLength = parseHead(bytes, &head);
    const char* broken = nullptr;
    if (headLength && head.day != day)
        broken = "not a close of the day";
    else if (headLength && bytes.size() != headLength + head.rest)
        broken = bytes.size() < headLength + head.rest ? "shorter than written" : "longer than written";
    else if (headLength && checksum(bytes, headLength) != head.crc)
        broken = "not as written: its checksum differs";
    if (broken) {
        if (why)
            *why = broken;
        return Read::Unreadable;
    }
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &pe);
    const QJsonObject root = doc.object();
    if (pe.error != QJsonParseError::NoError || !doc.isObject() || root.value("day").toString().toStdString() != day ||
        !root.value("sections").isObject() || (!headLength && root.contains("crc"))) {
        if (why)
            *why = pe.error != QJsonParseError::NoError ? pe.errorString().toStdString() : "not a close of the day";
        return Read::Unreadable;
    }
    if (kept) {
        const QJsonValue records = root.value("records");
        const QJsonObject rows = root.value("sections").toObject();
        kept->records = records.isDouble() ? std::max(0, records.toInt()) : -1;
        kept->opens = pricesOf(root.value("opens").toObject());
        kept->closes = pricesOf(root.value("closes").toObject());
        // The earliest builds kept no prices; their rows tell whether any were needed.
        kept->hasCloses = root.value("closes").isObject();
        kept->heldAny = !rows.value("holds").toArray().isEmpty() || !rows.value("debts").toArray().isEmpty();
        kept->close = closeOf(rows, &kept->lacks);
    }
    if (sections)
        *sections = root.value("sections").toObject();
    return Read::Ok;
}

// The section of a file open at fd whose start is read, by its index;
// None where it has none. Its rows checked against the count the file
// gives where it gives one.
Index readIndexed(int fd, const std::string& name, const Start& start, const std::string& section,
                  QJsonArray* rows, const char** broken, std::string* error)
{
    const auto place = start.places.find(section);
    if (place == start.places.end()) {
        *rows = QJsonArray();   // the day has no rows of it
        return Index::Ok;
    }
    std::string bytes;
    if (!lanos::readFileRange(fd, name, start.base + place->second.offset, place->second.length, &bytes, error))
        return Index::Broken;
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &pe);
    const auto counted = start.rows.find(section);
    *broken = bytes.size() != place->second.length ? "shorter than written"
            : crcOf(bytes) != place->second.crc    ? "not as written: a section's checksum differs"
            : !doc.isArray()                       ? "not a close of the day"
            : counted != start.rows.end() && counted->second != doc.array().size()
                ? "not as written: a section holds other rows than its count"
                : nullptr;
    if (*broken)
        return Index::Broken;
    *rows = doc.array();
    return Index::Ok;
}

// Who a file of a folder is as it stands: another file, or the same one
// changed (its status changes with every write, whatever time it is given
// after), is another.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;   // ns
    long long changed = 0;
    bool operator==(const FileId& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified == o.modified &&
               changed == o.changed;
    }
};
FileId idOf(const struct stat& st)
{
    const auto ns = [](const timespec& t) { return (long long)(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

// The rows each section of a closed day's file holds, kept for the file as
// it stands: later pages of the history count its rows without reading it.
// Of a file that gives no counts (an earlier build's) those of the
// sections read so far.
class RowCounts {
public:
    bool find(const std::string& path, const FileId& id, const std::string& section, int* rows)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        const auto it = m_files.find(path);
        if (it == m_files.end() || !(it->second.id == id))
            return false;
        const auto counted = it->second.rows.find(section);
        if (counted != it->second.rows.end())
            *rows = counted->second;
        else if (it->second.whole)
            *rows = 0;   // the day has no rows of it
        else
            return false;
        return true;
    }
    // whole: rows names every section the file has.
    void keep(const std::string& path, const FileId& id, const std::map<std::string, int>& rows, bool whole)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        // A bound on what the process keeps: a few hundred bytes a day.
        if (m_files.size() >= kMostFiles && !m_files.count(path))
            m_files.clear();
        File& f = m_files[path];
        if (!(f.id == id))
            f = File{id, {}, false};
        for (const auto& kv : rows)
            f.rows[kv.first] = kv.second;
        f.whole = f.whole || whole;
    }

private:
    static constexpr size_t kMostFiles = 100000;
    struct File {
        FileId id;
        std::map<std::string, int> rows;
        bool whole = false;
    };
    std::mutex m_mutex;
    std::map<std::string, File> m_files;
};

RowCounts& rowCounts()
{
    static RowCounts counts;
    return counts;
}

// A closed day's file of a folder opened and its start read: open while
// *out lives, with what its start says; Missing, TooLarge or
// Unreadable (*why) where it cannot be, Unreadable also where its header,
// index or counts are not as written. An earlier build's file without a
// header or an index is Ok, its start as far as it goes.
struct Opened {
    int fd = -1;
    size_t size = 0;
    FileId id;
    std::string path;
    Start start;
    Index index = Index::None;
    ~Opened()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
Read openDay(const std::string& folder, const std::string& name, const std::string& day, Opened* out,
             std::string* why)
{
    lanos::FileState state = lanos::FileState::Error;
    std::string error;
    const int dir = lanos::openFolderBelow(folder, std::string(), &state, nullptr, &error);
    if (dir >= 0) {
        out->fd = lanos::openRegularFileAt(dir, name, kMaxBytes, &out->size, &state, &error);
        ::close(dir);
    }
    struct stat st{};
    if (out->fd >= 0 && ::fstat(out->fd, &st) != 0) {
        error = std::string("cannot be looked at: ") + std::strerror(errno);
        state = lanos::FileState::Error;
        ::close(out->fd);
        out->fd = -1;
    }
    if (out->fd < 0) {
        if (why)
            *why = error.empty() ? lanos::describe(state) : error;
        return readOf(state);
    }
    out->id = idOf(st);
    out->path = folder + "/" + name;
    std::string start;
    const char* broken = nullptr;
    if (!lanos::readFileRange(out->fd, name, 0, std::min(out->size, kIndexedHead), &start, &error))
        broken = error.c_str();
    else
        out->index = parseStart(start, out->size, day, &out->start, &broken);
    if (broken) {
        if (why)
            *why = broken;
        return Read::Unreadable;
    }
    if (out->start.counted)
        rowCounts().keep(out->path, out->id, out->start.rows, true);
    return Read::Ok;
}

// The section of a closed day's file opened: by its index, or of an earlier
// build's file without one read whole, as it was.
Read sectionOf(const Opened& file, const std::string& name, const std::string& day, const std::string& section,
               QJsonArray* rows, std::string* why)
{
    std::string error;
    const char* broken = nullptr;
    if (file.index == Index::Ok) {
        if (readIndexed(file.fd, name, file.start, section, rows, &broken, &error) == Index::Ok)
            return Read::Ok;
        if (why)
            *why = broken ? broken : error;
        return Read::Unreadable;
    }
    std::string bytes;
    if (!lanos::readFileRange(file.fd, name, 0, file.size, &bytes, &error)) {
        if (why)
            *why = error;
        return Read::Unreadable;
    }
    QJsonObject sections;
    const Read read = checkWhole(bytes, day, nullptr, &sections, why);
    if (read == Read::Ok)
        *rows = sections.value(QString::fromStdString(section)).toArray();
    return read;
}

} // namespace

Read readNamed(const std::string& folder, const std::string& name, const std::string& day, Kept* kept,
               QJsonObject* sections, std::string* why)
{
    std::string bytes;
    std::string error;
    const auto state = lanos::FileState(marketday::readInFolder(folder, name, kMaxBytes, &bytes, &error));
    if (state != lanos::FileState::Regular) {
        if (why)
            *why = error;
        return readOf(state);
    }
    return checkWhole(bytes, day, kept, sections, why);
}

Read readSection(const std::string& folder, const std::string& investorId, const std::string& day,
                 const std::string& section, QJsonArray* rows, std::string* why)
{
    const std::string name = fileName(investorId, day);
    Opened file;
    Read read = openDay(folder, name, day, &file, why);
    if (read == Read::Ok)
        read = sectionOf(file, name, day, section, rows, why);
    if (read == Read::Ok && !file.start.counted)
        rowCounts().keep(file.path, file.id, {{section, rows->size()}}, false);
    return read;
}

Read sectionRows(const std::string& folder, const std::string& investorId, const std::string& day,
                 const std::string& section, int* rows, std::string* why)
{
    const std::string name = fileName(investorId, day);
    struct stat st{};
    const std::string path = folder + "/" + name;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && rowCounts().find(path, idOf(st), section, rows))
        return Read::Ok;
    Opened file;
    Read read = openDay(folder, name, day, &file, why);
    if (read == Read::Ok && file.start.counted) {
        const auto counted = file.start.rows.find(section);
        *rows = counted == file.start.rows.end() ? 0 : counted->second;
        return read;
    }
    QJsonArray all;
    if (read == Read::Ok)
        read = sectionOf(file, name, day, section, &all, why);
    if (read == Read::Ok) {
        *rows = all.size();
        rowCounts().keep(file.path, file.id, {{section, *rows}}, false);
    }
    return read;
}

Read read(const std::string& folder, const std::string& investorId, const std::string& day, Kept* kept,
          QJsonObject* sections, std::string* why)
{
    return readNamed(folder, fileName(investorId, day), day, kept, sections, why);
}

Read checkHead(const std::string& folder, const std::string& name, const std::string& day, Head* head,
               std::string* why)
{
    *head = Head();
    Opened file;
    const Read read = openDay(folder, name, day, &file, why);
    if (read != Read::Ok || !file.start.headLength)
        return read;   // without a header an earlier build's, or no close at all: a read tells
    head->found = true;
    head->records = file.start.head.records;
    return Read::Ok;
}

std::string fileBytes(const QJsonObject& closed)
{
    const std::string day = closed.value("day").toString().toStdString();
    QJsonObject rest = closed;
    rest.remove(QStringLiteral("day"));
    rest.remove(QStringLiteral("records"));
    const QJsonValue records = closed.value("records");
    if (rest.isEmpty() || day.size() != 8 || day.find_first_not_of("0123456789") != std::string::npos ||
        !records.isDouble() || records.toInt() < 0)
        return QJsonDocument(closed).toJson(QJsonDocument::Compact).toStdString();
    // The rest of the object: its members after the header's, then its end.
    const std::string body = bodyOf(rest);
    std::string out = "{\"day\":\"" + day + "\",\"records\":" + std::to_string(records.toInt()) +
                      ",\"bytes\":" + std::to_string(body.size()) + ",\"crc\":\"00000000\",";
    const size_t headLength = out.size();
    out += body;
    const std::string digits = hex8(checksum(out, headLength));
    out.replace(headLength - 10, 8, digits);
    return out;
}

bool readCloses(const std::string& folder, const std::string& investorId, const std::string& day,
                std::map<std::string, double>* closes, std::optional<Close>* close, Lacks* lacks, int* records)
{
    std::string bytes;
    std::string why;
    const auto state =
        lanos::FileState(marketday::readInFolder(folder, closesName(investorId, day), kMaxBytes, &bytes, &why));
    if (state != lanos::FileState::Regular) {
        if (state != lanos::FileState::Missing)
            qWarning("closes of day %s of investor %s in %s cannot be read (%s)", day.c_str(), investorId.c_str(),
                     folder.c_str(), why.c_str());
        return false;
    }
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &pe);
    const QJsonObject root = doc.object();
    if (pe.error != QJsonParseError::NoError || root.value("day").toString().toStdString() != day ||
        !root.value("closes").isObject()) {
        qWarning("closes of day %s of investor %s in %s are no closes of the day", day.c_str(), investorId.c_str(),
                 folder.c_str());
        return false;
    }
    *closes = pricesOf(root.value("closes").toObject());
    *close = closeFrom(root.value("fund"), root.value("asset"), lacks);
    const QJsonValue count = root.value("records");
    *records = count.isDouble() && count.toDouble() >= 0 && count.toDouble() <= 1e9 ? count.toInt() : -1;
    return true;
}

bool writeOpening(const std::string& folder, const std::string& investorId, const std::string& day,
                  const Opening& opening)
{
    const QJsonObject root{{"day", QString::fromStdString(day)},
                           {"fund", opening.began.fund},
                           {"asset", opening.began.asset},
                           {"prices", pricesObject(opening.prices)}};
    std::string why;
    if (marketday::writeInFolder(folder, dayfile::name(dayfile::Kind::Opening, day, investorId),
                                 QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString(), kMaxBytes, &why))
        return true;
    qWarning("what day %s of investor %s began with cannot be kept in %s (%s): an edit of the data file before "
             "its close is not booked",
             day.c_str(), investorId.c_str(), folder.c_str(), why.c_str());
    return false;
}

namespace {

// A day file of the investor kept once a day as one JSON object, read into
// *root: Missing without one (where something else than a file stands at
// its name none is kept: its save tells), else as read() reads.
Read readKept(const std::string& folder, const std::string& investorId, dayfile::Kind kind, const std::string& day,
              QJsonObject* root, std::string* name)
{
    std::string bytes;
    std::string why;
    *name = dayfile::name(kind, day, investorId);
    const auto state = lanos::FileState(marketday::readInFolder(folder, *name, kMaxBytes, &bytes, &why));
    if (state != lanos::FileState::Regular) {
        if (state != lanos::FileState::Missing)
            qWarning("%s/%s cannot be read (%s)", folder.c_str(), name->c_str(), why.c_str());
        const bool none = state == lanos::FileState::NotRegular || state == lanos::FileState::Link;
        return none ? Read::Missing : readOf(state);
    }
    *root = QJsonDocument::fromJson(QByteArray::fromStdString(bytes)).object();
    if (root->value("day").toString().toStdString() != day)
        *root = QJsonObject();
    return Read::Ok;
}

} // namespace

Read readOpening(const std::string& folder, const std::string& investorId, const std::string& day, Opening* out)
{
    QJsonObject root;
    std::string name;
    const Read read = readKept(folder, investorId, dayfile::Kind::Opening, day, &root, &name);
    if (read != Read::Ok)
        return read;
    const std::optional<Close> began = closeFrom(root.value("fund"), root.value("asset"));
    if (!began || !root.value("prices").isObject()) {
        qWarning("%s/%s is not what the day began with", folder.c_str(), name.c_str());
        return Read::Unreadable;
    }
    out->began = *began;
    out->prices = pricesOf(root.value("prices").toObject());
    return Read::Ok;
}

Read readEntry(const std::string& folder, const std::string& investorId, const std::string& day, Entry* out)
{
    QJsonObject root;
    std::string name;
    const Read read = readKept(folder, investorId, dayfile::Kind::Entry, day, &root, &name);
    if (read != Read::Ok)
        return read;
    const QJsonObject first = root.value("first").toObject();
    const QJsonObject last = root.value("last").toObject();
    if (first.isEmpty() || last.isEmpty()) {
        qWarning("%s/%s is not the entry the day ran on", folder.c_str(), name.c_str());
        return Read::Unreadable;
    }
    out->first = first;
    out->last = last;
    return Read::Ok;
}

Read readEntryBefore(const std::string& folder, const std::string& investorId, const std::string& before,
                     std::string* day, Entry* out)
{
    const std::vector<std::string> days = dayfile::days(folder, dayfile::Kind::Entry, investorId);
    const auto after = std::lower_bound(days.begin(), days.end(), before);
    if (after == days.begin())
        return Read::Missing;
    *day = *std::prev(after);
    return readEntry(folder, investorId, *day, out);
}

bool keepEntry(const std::string& folder, const std::string& investorId, const std::string& day,
               const QJsonObject& entry)
{
    Entry kept;
    const Read read = readEntry(folder, investorId, day, &kept);
    if (read == Read::Ok && kept.last == entry)
        return true;
    if (read != Read::Ok && read != Read::Missing)
        return false;
    const QJsonObject root{{"day", QString::fromStdString(day)},
                           {"first", read == Read::Ok ? kept.first : entry},
                           {"last", entry}};
    std::string why;
    if (!marketday::writeInFolder(folder, dayfile::name(dayfile::Kind::Entry, day, investorId),
                                  QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString(), kMaxBytes, &why)) {
        qWarning("the entry day %s of investor %s runs on cannot be kept in %s (%s): an edit of the data file "
                 "before its close is booked on the day closed from it",
                 day.c_str(), investorId.c_str(), folder.c_str(), why.c_str());
        return false;
    }
    // Only the latest is read: the earlier days' go, regular files alone.
    lanos::FileState state = lanos::FileState::Error;
    const int fd = lanos::openFolderBelow(folder, std::string(), &state);
    for (const std::string& earlier : dayfile::days(folder, dayfile::Kind::Entry, investorId)) {
        const std::string name = dayfile::name(dayfile::Kind::Entry, earlier, investorId);
        struct stat st{};
        if (fd >= 0 && earlier < day && ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && ::unlinkat(fd, name.c_str(), 0) != 0)
            qWarning("%s/%s cannot be removed (%s)", folder.c_str(), name.c_str(), std::strerror(errno));
    }
    if (fd >= 0)
        ::close(fd);
    return true;
}

std::set<std::string> setAsideDays(const std::string& folder, const std::string& investorId)
{
    std::set<std::string> aside;
    std::set<std::string> kept;
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir)
        return aside;
    const MIRUKPL::FlowAside kinds[] = {MIRUKPL::FlowAside::Unreadable, MIRUKPL::FlowAside::TooLarge};
    while (const dirent* e = ::readdir(dir)) {
        // "<closed day's name>.<why>-<stamp>", or the closed day's name itself
        const std::string name = e->d_name;
        const size_t end = name.find(".json");
        dayfile::Name n;
        if (end == std::string::npos || !dayfile::parse(name.substr(0, end + 5), &n) ||
            n.kind != dayfile::Kind::History || !dayfile::isInvestors(n, investorId))
            continue;
        if (name.size() == end + 5) {
            kept.insert(n.day);
            continue;
        }
        for (const MIRUKPL::FlowAside kind : kinds) {
            const std::string mark = std::string(".") + MIRUKPL::flowAside(kind).suffix + "-";
            if (name.compare(end + 5, mark.size(), mark) == 0)
                aside.insert(n.day);
        }
    }
    ::closedir(dir);
    for (const std::string& day : kept)
        aside.erase(day);
    return aside;
}

std::string setAside(const std::string& folder, const std::string& investorId, const std::string& day,
                     const std::string& stamp, Read why)
{
    const std::string name = fileName(investorId, day);
    const MIRUKPL::FlowAside kind = why == Read::TooLarge ? MIRUKPL::FlowAside::TooLarge : MIRUKPL::FlowAside::Unreadable;
    const std::string base = name + "." + MIRUKPL::flowAside(kind).suffix + "-" + stamp;
    lanos::FileState state = lanos::FileState::Error;
    const int fd = lanos::openFolderBelow(folder, std::string(), &state);
    std::string aside;
    for (int i = 0; fd >= 0 && i < 1000; ++i) {
        const std::string candidate = i ? base + "-" + std::to_string(i) : base;
        if (lanos::renameFreeAt(fd, name, candidate)) {
            aside = candidate;
            break;
        }
        if (errno != EEXIST)
            break;
    }
    if (fd >= 0)
        ::close(fd);
    if (aside.empty())
        qWarning("closed day %s/%s cannot be read and cannot be set aside: %s", folder.c_str(), name.c_str(),
                 std::strerror(errno));
    else
        qWarning("closed day %s/%s cannot be read: set aside as %s, the day is closed again from its journal",
                 folder.c_str(), name.c_str(), aside.c_str());
    return aside;
}

} // namespace history

void Core::Impl::noteFundsLocked(AccountState& a, const FlowEvent& ev)
{
    const double balance = fundBalance(a);
    const double change = balance - a.fundSeen;
    if (std::fabs(change) < 0.005)
        return;
    a.fundSeen = balance;
    AccountState::FundLine line;
    line.seq = ev.seq;
    line.move = ev.move;
    line.change = change;
    line.balance = balance;
    if (ev.move == kMoveFunds) {
        line.direction = ev.funds.TransferDirection;
        std::memcpy(line.time, ev.funds.OperateTime, sizeof line.time);
    } else if (ev.move == kMoveCollateral) {
        line.direction = ev.collateral.TransferDirection;
        std::memcpy(line.securityId, ev.collateral.SecurityID, sizeof line.securityId);
        line.exchange = ev.collateral.ExchangeID;
        std::memcpy(line.time, ev.collateral.OperateTime, sizeof line.time);
    } else if (ev.isTrade) {
        line.direction = ev.trade.t.Direction;
        line.volume = ev.trade.t.Volume;
        std::memcpy(line.time, ev.trade.t.TradeTime, sizeof line.time);
        std::memcpy(line.securityId, ev.trade.t.SecurityID, sizeof line.securityId);
        line.exchange = ev.trade.t.ExchangeID;
    } else {
        line.direction = ev.order.o.Direction;
        std::memcpy(line.time, ev.order.o.InsertTime, sizeof line.time);
        std::memcpy(line.securityId, ev.order.o.SecurityID, sizeof line.securityId);
        line.exchange = ev.order.o.ExchangeID;
    }
    line.time[sizeof line.time - 1] = 0;
    line.securityId[sizeof line.securityId - 1] = 0;
    a.fundLines.push_back(line);
}

double Core::Impl::dayAssetLocked(AccountState& a)
{
    if (a.view.kind == AccountKind::Credit)
        return cents(credit::figures(*this, a).netAsset());
    return cents(fundBalance(a) + a.view.funds.marketValue);
}

void Core::Impl::beginDayLocked(AccountState& a)
{
    refreshMarketValueLocked(a);
    a.fundLines.clear();
    a.fundSeen = fundBalance(a);
    a.beginAsset = dayAssetLocked(a);
    a.begin.clear();
    for (const Position& p : a.view.positions) {
        const SecState* s = sec(p.securityId, p.exchange);
        AccountState::Begin& b = a.begin[secKey(p.securityId, p.exchange)];
        b.volume += heldVolume(p);
        b.value += s ? heldVolume(p) * s->q.lastPrice * (s->ref.isOption ? s->ref.multiplier : 1) : 0;
        b.price = s ? s->q.lastPrice : 0;
    }
    a.beginOwed.clear();
    for (const MIRUKPL::CreditDebtBody& d : a.credit.debts)
        if (owesSharesAtClose(d))
            if (const SecState* s = sec(text(d.SecurityID), d.ExchangeID))
                a.beginOwed[secKey(text(d.SecurityID), d.ExchangeID)] = s->q.lastPrice;
}

double Core::Impl::closeDayLocked(AccountState& a, const std::string& day, bool closedOnFile)
{
    refreshMarketValueLocked(a);
    if (closedOnFile)
        return dayAssetLocked(a);   // what the next day begins with
    const QString d = QString::fromStdString(day);
    const QString customer = QString::fromStdString(a.view.investorId);
    DayRows h;
    const bool isCredit = a.view.kind == AccountKind::Credit;

    for (const SimOrder& so : a.orders) {
        const MIRUKPL::OrderBody& o = so.o;
        h.add("orders", QJsonObject{
            {"CustomerID", customer}, {"SecurityID", QString::fromStdString(text(o.SecurityID))},
            {"PriceType", ch(o.OrderPriceType)}, {"Direction", ch(o.Direction)}, {"LimitPrice", o.LimitPrice},
            {"VolumeTotalOriginal", o.VolumeTotalOriginal}, {"TimeCondition", ch(o.TimeCondition)},
            {"VolumeCondition", ch(o.VolumeCondition)}, {"ExchangeID", ch(o.ExchangeID)},
            {"ShareholderID", QString::fromStdString(text(o.ShareholderID))}, {"OrderStatus", ch(closedStatus(so))},
            {"VolumeTraded", o.VolumeTraded}, {"OrderDate", d},
            {"OrderTime", QString::fromStdString(text(o.InsertTime))},
            {"StatusMsg", endedByTheDay(so) ? QStringLiteral("日终撤单") : fromGbk(o.StatusMsg)},
            {"TradeAmount", o.Turnover}, {"OrderSysID", QString::fromStdString(text(o.OrderSysID))}});
    }

    // Balances after each movement, by the record that made it. A trade
    // that moves no money (a short sale, whose money is held apart) leaves
    // the balance of the movement before it, or the one the day began with.
    std::map<int, const AccountState::FundLine*> lineOf;
    for (const AccountState::FundLine& l : a.fundLines)
        lineOf[l.seq] = &l;
    const double dayBegan =
        a.fundLines.empty() ? fundBalance(a) : a.fundLines.front().balance - a.fundLines.front().change;
    const auto balanceBefore = [&](int seq) {
        const auto it = lineOf.lower_bound(seq);
        return it == lineOf.begin() ? dayBegan : std::prev(it)->second->balance;
    };
    std::map<std::string, int> shares;
    for (const auto& kv : a.begin)
        shares[kv.first] = kv.second.volume;
    std::map<std::string, double> bought, sold;
    int serial = 0;
    for (const FlowEvent& ev : a.flow) {
        if (!ev.isTrade)
            continue;
        const MIRUKPL::TradeBody& t = ev.trade.t;
        const std::string id = text(t.SecurityID);
        const std::string key = secKey(id, t.ExchangeID);
        const SecState* s = sec(id, t.ExchangeID);
        // What the trade's record keeps it moved, whatever a contract's unit
        // on file since; an earlier build's record keeps none.
        const double amount = ev.trade.booking == Booking::WholeFen
                                  ? ev.order.o.Turnover
                                  : t.Price * t.Volume * (s && s->ref.isOption ? s->ref.multiplier : 1);
        const bool buy = buys(t.Direction);
        (buy ? bought : sold)[key] += amount;
        shares[key] += buy ? t.Volume : -t.Volume;
        h.add("trades", QJsonObject{
            {"CustomerID", customer}, {"SecurityID", QString::fromStdString(id)}, {"ExchangeID", ch(t.ExchangeID)},
            {"TradeID", QString::fromStdString(text(t.TradeID))}, {"Direction", ch(t.Direction)},
            {"ShareholderID", QString::fromStdString(text(t.ShareholderID))}, {"Price", t.Price},
            {"Volume", t.Volume}, {"TradeDate", d}, {"TradeTime", QString::fromStdString(text(t.TradeTime))},
            {"Commission", t.Commission}, {"OrderSysID", QString::fromStdString(text(t.OrderSysID))}});
        // The movement of money a trade made is told with the trade or the
        // order return that follows it.
        const AccountState::FundLine* line = nullptr;
        for (int seq = ev.seq; seq <= ev.seq + 1 && !line; ++seq)
            if (auto it = lineOf.find(seq); it != lineOf.end())
                line = it->second;
        ++serial;
        const QString serialText = d + QString::number(serial).rightJustified(5, QChar('0'));
        // Each fee in its own column; the commission is what the trade's
        // fee leaves, so the columns add up to what it was charged.
        TradeFees parts;
        if (s)
            parts = tradeFees(s->ref, t.Direction, amount, t.Volume, ev.trade.booking);
        parts.commission = cents(t.Commission - parts.stampTax - parts.transferFee - parts.exchangeFee);
        h.add("deliveries", QJsonObject{
            {"CustomerID", customer}, {"TradeDate", d}, {"TradeTime", QString::fromStdString(text(t.TradeTime))},
            {"SecurityID", QString::fromStdString(id)},
            {"SecurityName", s ? QString::fromStdString(s->ref.name) : QString()},
            {"Exchange", exchangeText(t.ExchangeID)}, {"BSKind", bsKind(t.Direction, 0)},
            {"ActualAmount", line ? cents(line->change) : 0.0}, {"TradeAmount", amount}, {"TradeVolume", t.Volume},
            {"TradePrice", t.Price}, {"Commission", parts.commission}, {"StampTax", parts.stampTax},
            {"TransferFee", parts.transferFee}, {"ExchangeFee", parts.exchangeFee},
            {"SerialNum", isCredit ? QJsonValue(serial) : QJsonValue(serialText)},
            {"ShareholderID", QString::fromStdString(text(t.ShareholderID))},
            {"ShareBalance", shares[key]}, {"FundBalance", cents(line ? line->balance : balanceBefore(ev.seq))}});
    }

    int fundSerial = 0;
    for (const AccountState::FundLine& l : a.fundLines) {
        const QString subject = bsKind(l.direction, l.move);
        const SecState* s = l.securityId[0] ? sec(l.securityId, l.exchange) : nullptr;
        QString summary = subject;
        if (s)
            summary += QLatin1Char(' ') + QString::fromStdString(s->ref.name);
        if (l.volume > 0)
            summary += QLatin1Char(' ') + QString::number(l.volume) + QStringLiteral("股");
        if (l.move == kMoveDataEdit)
            summary += l.value != 0 ? QStringLiteral(" 持仓和负债按前收盘价%1%2元")
                                          .arg(l.value > 0 ? QStringLiteral("增加") : QStringLiteral("减少"))
                                          .arg(std::fabs(l.value), 0, 'f', 2)
                                    : QStringLiteral(" 资金%1%2元")
                                          .arg(l.change > 0 ? QStringLiteral("增加") : QStringLiteral("减少"))
                                          .arg(std::fabs(l.change), 0, 'f', 2);
        h.add("fundDetails", QJsonObject{
            {"SerialNum", d + QString::number(++fundSerial).rightJustified(5, QChar('0'))}, {"TradingDay", d},
            {"PostTime", QString::fromLatin1(l.time)}, {"CustomerID", customer}, {"BizSubject", subject},
            {"Deposit", l.change > 0 ? cents(l.change) : 0.0}, {"Withdraw", l.change < 0 ? cents(-l.change) : 0.0},
            {"FundBalance", cents(l.balance)}, {"Summary", summary}, {"Exchange", exchangeText(l.exchange)},
            {"SecurityID", QString::fromLatin1(l.securityId)}});
    }

    std::map<std::string, std::pair<int, double>> endOf;   // volume and value at the close
    for (const Position& p : a.view.positions) {
        const int held = heldVolume(p);
        const SecState* s = sec(p.securityId, p.exchange);
        const double value = s ? held * s->q.lastPrice * (s->ref.isOption ? s->ref.multiplier : 1) : 0;
        auto& end = endOf[secKey(p.securityId, p.exchange)];
        end.first += held;
        end.second += value;
        if (held <= 0)
            continue;
        h.add("holds", QJsonObject{
            {"TradingDay", d}, {"CustomerID", customer}, {"ShareholderID", QString::fromStdString(p.shareholderId)},
            {"Exchange", exchangeText(p.exchange)}, {"SecurityID", QString::fromStdString(p.securityId)},
            {"Position", held}, {"PositionCost", cents(p.cost)}, {"AccumProfit", cents(value - p.cost)},
            {"OpenCostPrice", p.cost / held}});
    }

    // Profit of each security held or traded in the day.
    std::set<std::string> keys;
    for (const auto& kv : a.begin)
        keys.insert(kv.first);
    for (const auto& kv : endOf)
        keys.insert(kv.first);
    for (const auto& kv : bought)
        keys.insert(kv.first);
    for (const auto& kv : sold)
        keys.insert(kv.first);
    for (const std::string& key : keys) {
        const size_t cut = key.rfind('_');
        const AccountState::Begin b = a.begin.count(key) ? a.begin.at(key) : AccountState::Begin{};
        const std::pair<int, double> e = endOf.count(key) ? endOf.at(key) : std::pair<int, double>{0, 0.0};
        const double open = bought.count(key) ? bought.at(key) : 0.0;
        const double close = sold.count(key) ? sold.at(key) : 0.0;
        h.add("profits", QJsonObject{
            {"CustomerID", customer}, {"ExchangeID", QString::fromStdString(key.substr(cut + 1))},
            {"SecurityID", QString::fromStdString(key.substr(0, cut))}, {"BeginMarketValue", cents(b.value)},
            {"EndMarketValue", cents(e.second)}, {"OpenAmount", cents(open)}, {"CloseAmount", cents(close)},
            {"Profit", cents(e.second - b.value - open + close)}, {"EndDate", d}, {"BeginPosition", b.volume},
            {"EndPosition", e.first}});
    }

    // The day's profit is what its assets (a credit account: its net
    // assets) gained since the previous close, less the money moved in and
    // plus the money moved out (and what an edit of the data file brought
    // or took); to the cent, so the days chain.
    const Funds& f = a.view.funds;
    const double money = fundBalance(a);
    const double closing = dayAssetLocked(a);
    const double in = cents(f.deposit) + cents(a.editedIn);
    const double out = cents(f.withdraw) + cents(a.editedOut);
    QJsonObject capital{{"TradingDay", d}, {"CustomerID", customer}, {"CustomerFund", cents(money)},
                        {"Deposit", in}, {"Withdraw", out}, {"DayProfit", cents(closing - a.beginAsset - in + out)}};
    if (isCredit) {
        const credit::Figures c = credit::figures(*this, a);
        capital.insert("TotalAsset", cents(c.totalAsset()));
        capital.insert("TotalMarketValue", cents(c.securities));
        capital.insert("TotalDebt", cents(c.totalDebt()));
        capital.insert("NetAsset", cents(c.netAsset()));
        capital.insert("TotalInterest", cents(c.interestFee));
    } else {
        capital.insert("TotalAsset", closing);
        capital.insert("TotalMarketValue", cents(f.marketValue));
    }
    h.add("capital", capital);

    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts) {
        const bool financing = b.DebtType == '0';
        h.add("debts", QJsonObject{
            {"TradingDate", d}, {"CustomerID", customer}, {"OpenDate", QString::fromStdString(text(b.OpenDate))},
            {"DebtKind", financing ? 61 : 64}, {"ExchangeID", ch(b.ExchangeID)},
            {"ShareholderID", QString::fromStdString(text(b.ShareholderID))},
            {"SecurityID", QString::fromStdString(text(b.SecurityID))},
            {"FinanceVolume", financing ? b.DebtVolume : 0}, {"ShortVolume", financing ? 0 : b.DebtVolume},
            {"DebtAmount", b.DebtAmount}, {"DebtInterest", cents(b.Interest + b.Fee)},
            {"RepaidAmount", b.RepaidAmount + repaidInterestAndFees(b)}, {"RepaidVolume", b.RepaidVolume},
            {"DebtStatus", b.DebtStatus == '1' ? kDebtSettled : 0}});
    }
    // The day as its file keeps it: beside its rows the records it closed
    // and the prices it began and ended at, what a start needs to close it
    // again at its own prices.
    std::map<std::string, double> opens;
    std::map<std::string, double> closes;
    for (const auto& kv : a.begin)
        if (kv.second.volume > 0 && kv.second.price > 0)
            opens[kv.first] = kv.second.price;
    for (const auto& kv : a.beginOwed)
        if (kv.second > 0)
            opens.emplace(kv.first, kv.second);
    for (const Position& p : a.view.positions)
        if (const SecState* s = sec(p.securityId, p.exchange); s && heldVolume(p) > 0) {
            closes[secKey(p.securityId, p.exchange)] = s->q.lastPrice;
            // A contract's margin on the next day follows its underlying's close too.
            if (const SecState* u = s->ref.isOption ? sec(s->ref.underlying, s->ref.exchange) : nullptr)
                closes[secKey(u->ref.securityId, u->ref.exchange)] = u->q.lastPrice;
        }
    for (const MIRUKPL::CreditDebtBody& b : a.credit.debts)
        if (const SecState* s = owesSharesAtClose(b) ? sec(text(b.SecurityID), b.ExchangeID) : nullptr)
            closes[secKey(text(b.SecurityID), b.ExchangeID)] = s->q.lastPrice;
    // A short the next day opens is margined at its underlying's close of
    // this day: a later start takes that day back at it.
    if (a.view.kind == AccountKind::Option) {
        const SecState* last = nullptr;   // a chain's contracts follow one another
        for (const auto& kv : secs) {
            const SecurityRef& r = kv.second.ref;
            const SecState* u = r.isOption ? sec(r.underlying, r.exchange) : nullptr;
            if (u && u != last)
                closes[secKey(u->ref.securityId, u->ref.exchange)] = u->q.lastPrice;
            last = u ? u : last;
        }
    }
    const QJsonObject rows{{"day", d}, {"records", int(a.flow.size())}, {"opens", pricesObject(opens)},
                           {"closes", pricesObject(closes)}, {"sections", h.day()}};
    if (!a.historyFolder.empty() && (!a.closedWaiting.empty() || a.flowOnFile < int(a.flow.size()))) {
        // The folder's journal may not hold the whole day yet: its records
        // stay with the counter until a session has written them, and the
        // close waits for them (closedDayJournalled).
        a.closedWaiting[day] = std::move(a.flow);
        a.flow.clear();
        a.historyDays[day] = rows;
    } else if (a.historyFolder.empty() || !writeHistory(a.historyFolder, a.view.investorId, day, rows)) {
        a.historyDays[day] = rows;
    } else {
        a.historyDays.erase(day);
    }
    return closing;
}

namespace {

// Prices that stand in for the quotes while an account closes or begins a
// day (the lock is held throughout: nobody sees them); restore puts the
// quotes back and tells whether any was replaced.
struct StandInPrices {
    std::vector<std::pair<SecState*, double>> kept;
    void set(SecState& s, double price)
    {
        kept.emplace_back(&s, s.q.lastPrice);
        s.q.lastPrice = price;
    }
    bool restore()
    {
        for (const auto& k : kept)
            k.first->q.lastPrice = k.second;
        return !kept.empty();
    }
};

} // namespace

void Core::Impl::rollAccountLocked(AccountState& a, const std::string& from, const std::string& to,
                                   const std::map<std::string, double>& closingPrices, bool closedOnFile,
                                   const history::Close* keptClose, bool valued)
{
    valued = valued || !closedOnFile;
    // The day's own last prices stand in for the quotes while it closes and
    // the next day begins, then the account is valued at today's market again.
    StandInPrices standIn;
    for (const auto& kv : closingPrices) {
        auto it = secs.find(kv.first);
        if (it != secs.end())
            standIn.set(it->second, kv.second);
    }
    const double closing = valued ? closeDayLocked(a, from, closedOnFile) : 0;
    const double money = fundBalance(a);   // a roll moves none of it
    // Interest of the debts whose rate is known, for every calendar day
    // to the new one (a year of 360 days, as the counter reckons it).
    const int days = calendarDays(from, to);
    for (MIRUKPL::CreditDebtBody& b : a.credit.debts) {
        auto it = a.credit.debtRates.find(text(b.DebtNo));
        if (b.DebtStatus != '0' || it == a.credit.debtRates.end() || days <= 0)
            continue;
        const double unpaid = std::max(0.0, b.DebtAmount - b.RepaidAmount);
        const double before = b.Interest;
        b.Interest = cents(b.Interest + unpaid * it->second / 360.0 * days);
        b.UnpaidInterestFee += b.Interest - before;
    }
    for (auto& kv : secs) {
        auto& live = kv.second.live;
        live.erase(std::remove_if(live.begin(), live.end(),
                                  [&a](const std::pair<AccountState*, size_t>& l) { return l.first == &a; }),
                   live.end());
    }
    for (SimOrder& so : a.orders) {
        // Live orders end with the day; give back what they froze.
        if (so.frozenCash > 0 || so.frozenFee > 0) {
            a.view.funds.available += so.frozenCash + so.frozenFee;
            so.frozenCash = so.frozenFee = 0;
        }
    }
    a.view.funds.frozen = a.view.funds.frozenFee = 0;
    a.view.funds.available += a.repoLent;   // reverse repos come back
    a.repoLent = 0;
    for (Position& p : a.view.positions) {
        p.history = heldVolume(p);
        p.todayBought = p.todaySold = p.todayClosed = 0;
        p.closeAmount = 0;
        p.commission = 0;
        p.historyFrozen = 0;
    }
    a.view.positions.erase(std::remove_if(a.view.positions.begin(), a.view.positions.end(),
                                          [](const Position& p) { return p.history <= 0; }),
                           a.view.positions.end());
    a.valuation.mark(AccountState::Valuation::Need::Places);
    // Shorts carried on hold the margin at the new day's previous
    // settlement: the closes it begins at, or those its market opened at
    // already (a start on that day decided them).
    const bool opened = openedGeneration == generation.load() && openedDay == to;
    option::marginCarriedShorts(*this, a, [opened](const SecState& s) {
        return opened ? s.ref.preClose : openingClose(s.ref, s.q.lastPrice);
    });
    a.view.funds.preDeposit = a.view.funds.available + a.view.funds.margin;
    a.view.funds.deposit = a.view.funds.withdraw = a.view.funds.commission = 0;
    a.editedIn = a.editedOut = 0;
    a.orders.clear();
    a.bySysId.clear();
    a.orderRefs.clear();
    a.trades.clear();
    a.flow.clear();
    a.flowOnFile = 0;
    a.transfers.clear();
    a.credit.transfers.clear();
    a.ipoNumbers.clear();
    a.ipoMatches.clear();
    if (valued) {
        beginDayLocked(a);
    } else {
        a.fundLines.clear();
        a.fundSeen = fundBalance(a);
        a.begin.clear();
        a.beginOwed.clear();
    }
    // The interest the roll added is the new day's loss: it begins at the
    // close, not after it.
    a.beginAsset = closing;
    // Without the prices the day closed at, what an edit changed of its
    // close cannot be valued: the day still begins where the kept close says.
    if (keptClose && valued && keptClose->priced)
        bookDataEditLocked(a, closing, money, *keptClose);
    else if (keptClose && valued)
        a.beginAsset = keptClose->asset;
    if (standIn.restore())
        refreshMarketValueLocked(a);
}

void Core::Impl::bookDataEditLocked(AccountState& a, double closing, double money, const history::Close& kept)
{
    const double moneyIn = cents(cents(money) - kept.fund);
    const double valueIn = cents(cents(closing - kept.asset) - moneyIn);
    if (std::fabs(moneyIn) < 0.005 && std::fabs(valueIn) < 0.005)
        return;
    a.beginAsset = kept.asset;
    AccountState::FundLine line;
    line.move = kMoveDataEdit;
    std::memcpy(line.time, "00:00:00", sizeof line.time);
    line.balance = fundBalance(a);
    Funds& f = a.view.funds;
    if (std::fabs(moneyIn) >= 0.005) {
        (moneyIn > 0 ? f.deposit : f.withdraw) += std::fabs(moneyIn);
        f.preDeposit -= moneyIn;
        line.change = moneyIn;
        a.fundLines.push_back(line);
        line.change = 0;
    }
    if (std::fabs(valueIn) >= 0.005) {
        (valueIn > 0 ? a.editedIn : a.editedOut) += std::fabs(valueIn);
        line.value = valueIn;
        a.fundLines.push_back(line);
    }
}

namespace {

// The quotes at the prices a day began at: those kept as it began first,
// then its previous closes given, else those the market opened at.
void standAtOpening(Core::Impl& d, StandInPrices& standIn, const std::map<std::string, double>& kept,
                    const std::map<std::string, double>& previousCloses)
{
    for (auto& kv : d.secs) {
        const auto k = kept.find(kv.first);
        const auto given = previousCloses.find(kv.first);
        standIn.set(kv.second, k != kept.end()                 ? k->second
                               : given != previousCloses.end() ? given->second
                                                               : kv.second.q.preClosePrice);
    }
}

void bookOpeningEditLocked(Core::Impl& d, AccountState& a, const history::Opening& opened,
                           const std::map<std::string, double>& previousCloses)
{
    // Valued as the day was valued as it began.
    StandInPrices standIn;
    standAtOpening(d, standIn, opened.prices, previousCloses);
    d.refreshMarketValueLocked(a);
    d.bookDataEditLocked(a, d.dayAssetLocked(a), fundBalance(a), opened.began);
    standIn.restore();
    d.refreshMarketValueLocked(a);
}

// An account built from an entry of the data file begins its day at those
// prices, as it began from the file.
void beginAtLocked(Core::Impl& d, AccountState& a, const std::map<std::string, double>& prices)
{
    StandInPrices standIn;
    standAtOpening(d, standIn, prices, {});
    d.beginDayLocked(a);
    standIn.restore();
    d.refreshMarketValueLocked(a);
}

// What the account's day began with, as its opening keeps it.
history::Opening openingFigures(const AccountState& a)
{
    history::Opening out;
    out.began = history::Close{cents(fundBalance(a)), a.beginAsset};
    for (const auto& kv : a.begin)
        if (kv.second.volume > 0 && kv.second.price > 0)
            out.prices[kv.first] = kv.second.price;
    for (const auto& kv : a.beginOwed)
        if (kv.second > 0)
            out.prices.emplace(kv.first, kv.second);
    return out;
}

} // namespace

bool TraderEngine::beginUntouchedDay(const std::string& investorId, const history::Opening* opened)
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::recursive_mutex> g(d.m);
    AccountState* a = d.account(investorId);
    if (!a || a->restored || a->carried || !a->flow.empty())
        return false;
    // It begins at the previous closes, however the quotes moved before its
    // first login (a terminal left running past midnight), as a day taken
    // back at a start begins.
    StandInPrices standIn;
    for (auto& kv : d.secs)
        standIn.set(kv.second, kv.second.q.preClosePrice);
    // Its shorts too, whatever previous closes the day opened at.
    option::marginCarriedShorts(d, *a, [](const SecState& s) { return s.ref.preClose; });
    d.beginDayLocked(*a);
    if (standIn.restore())
        d.refreshMarketValueLocked(*a);
    if (opened)
        bookOpeningEditLocked(d, *a, *opened, {});
    return true;
}

void TraderEngine::bookOpeningEdit(const std::string& investorId, const history::Opening& opened,
                                   const std::map<std::string, double>& previousCloses)
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::recursive_mutex> g(d.m);
    if (AccountState* a = d.account(investorId))
        bookOpeningEditLocked(d, *a, opened, previousCloses);
}

bool TraderEngine::dayOpening(const std::string& investorId, history::Opening* out) const
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::recursive_mutex> g(d.m);
    const AccountState* a = d.account(investorId);
    if (!a || !a->flow.empty())
        return false;
    *out = openingFigures(*a);
    return true;
}

QJsonObject TraderEngine::dataEntry(const std::string& investorId) const
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::recursive_mutex> g(d.m);
    return d.keptEntryLocked(investorId);
}

bool TraderEngine::openingOf(const std::string& investorId, const QJsonObject& entry,
                             const std::map<std::string, double>& prices, history::Opening* out)
{
    Core::Impl& d = Core::instance().impl();
    std::unique_ptr<AccountState> a = d.accountFromEntry(investorId, entry);
    if (!a)
        return false;
    std::lock_guard<std::recursive_mutex> g(d.m);
    beginAtLocked(d, *a, prices);
    *out = openingFigures(*a);
    return true;
}

bool TraderEngine::takeEntry(const std::string& investorId, const QJsonObject& entry,
                             const std::map<std::string, double>& prices)
{
    Core::Impl& d = Core::instance().impl();
    std::unique_ptr<AccountState> built = d.accountFromEntry(investorId, entry);
    if (!built)
        return false;
    std::lock_guard<std::recursive_mutex> g(d.m);
    AccountState* a = d.account(investorId);
    if (!a || a->restored || a->carried || !a->flow.empty() || d.heldBack.count(investorId))
        return false;
    built->sinks = a->sinks;
    built->historyDays = a->historyDays;
    built->closedWaiting = a->closedWaiting;
    // The days it closes stay here until the start knows they ran on it.
    built->historyFolder.clear();
    beginAtLocked(d, *built, prices);
    d.heldBack[investorId] = std::make_unique<AccountState>(std::move(*a));
    *a = std::move(*built);
    return true;
}

std::map<std::string, history::Close> TraderEngine::leaveEntry(const std::string& investorId, bool keep)
{
    Core::Impl& d = Core::instance().impl();
    std::map<std::string, QJsonObject> closedNow;
    std::string folder;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(investorId);
        const auto held = d.heldBack.find(investorId);
        if (!a || held == d.heldBack.end())
            return {};
        std::unique_ptr<AccountState> today = std::move(held->second);
        d.heldBack.erase(held);
        for (const auto& kv : a->historyDays)
            if (!today->historyDays.count(kv.first))
                closedNow.insert(kv);
        // No order of the earlier days rests: the account is its own again.
        *a = std::move(*today);
        a->valuation.mark(AccountState::Valuation::Need::Places);
        if (!keep)
            return {};
        folder = a->historyFolder;
        for (const auto& kv : closedNow)
            a->historyDays[kv.first] = kv.second;
    }
    std::map<std::string, history::Close> out;
    for (const auto& kv : closedNow) {
        if (const std::optional<history::Close> c = closeOf(kv.second.value("sections").toObject()))
            out[kv.first] = *c;
        // Written outside the lock, as a roll's close is.
        if (folder.empty() || !writeHistory(folder, investorId, kv.first, kv.second))
            continue;
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(investorId);
        if (a && a->historyFolder == folder)
            a->historyDays.erase(kv.first);
    }
    return out;
}

std::set<std::string> TraderEngine::keepHistoryIn(const std::string& investorId, const std::string& folder)
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::recursive_mutex> g(d.m);
    AccountState* a = d.account(investorId);
    if (!a)
        return {};
    a->historyFolder = folder;
    return historyDaysIn(folder, investorId);
}

bool TraderEngine::closedDayWaiting(const std::string& investorId, std::string* day, int* records) const
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::recursive_mutex> g(d.m);
    const AccountState* a = d.account(investorId);
    if (!a || a->closedWaiting.empty())
        return false;
    *day = a->closedWaiting.begin()->first;
    *records = int(a->closedWaiting.begin()->second.size());
    return true;
}

std::vector<FlowEvent> TraderEngine::closedDayFlow(const std::string& investorId, const std::string& day,
                                                   int afterSeq) const
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::recursive_mutex> g(d.m);
    const AccountState* a = d.account(investorId);
    const auto it = a ? a->closedWaiting.find(day) : std::map<std::string, FlowRecords>::const_iterator();
    if (!a || it == a->closedWaiting.end())
        return {};
    // The day's records are numbered from 1 on, in order.
    const FlowRecords& flow = it->second;
    return std::vector<FlowEvent>(flow.begin() + std::min<size_t>(std::max(afterSeq, 0), flow.size()), flow.end());
}

void TraderEngine::closedDayJournalled(const std::string& investorId, const std::string& day)
{
    Core::Impl& d = Core::instance().impl();
    std::string folder;
    QJsonObject rows;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        AccountState* a = d.account(investorId);
        if (!a || a->closedWaiting.empty() || a->closedWaiting.begin()->first != day)
            return;
        a->closedWaiting.erase(a->closedWaiting.begin());
        auto it = a->historyDays.find(day);
        if (it == a->historyDays.end() || a->historyFolder.empty())
            return;
        folder = a->historyFolder;
        rows = it->second;
    }
    // Written outside the lock: the market does not wait for the disk.
    if (!writeHistory(folder, investorId, day, rows))
        return;
    std::lock_guard<std::recursive_mutex> g(d.m);
    AccountState* a = d.account(investorId);
    if (a && a->historyFolder == folder)
        a->historyDays.erase(day);
}

void TraderEngine::noteJournalled(const std::string& investorId, const std::string& day, int records)
{
    Core::Impl& d = Core::instance().impl();
    std::lock_guard<std::recursive_mutex> g(d.m);
    AccountState* a = d.account(investorId);
    if (a && day == d.tradingDay)
        a->flowOnFile = records;
}

namespace {

// A closed day's rows of a section as the history answers them: a settled
// debt an earlier build kept as 1 reads as settled.
QJsonArray answered(const QString& section, QJsonArray rows)
{
    if (section != QLatin1String("debts"))
        return rows;
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value("DebtStatus").toInt() == kDebtSettledBefore) {
            row.insert("DebtStatus", kDebtSettled);
            rows.replace(i, row);
        }
    }
    return rows;
}

// The investor's closed days within [begin, end] (empty: no bound): those
// the counter holds, and the days of its folder's files. A day not closed
// yet (the counter's, or a later one a start on it closed) is none. False
// for an unknown investor.
struct ClosedDayList {
    std::string folder;
    std::map<std::string, QJsonObject> held;
    std::set<std::string> days;   // oldest first
};
bool listClosedDays(Core::Impl& d, const std::string& investorId, const std::string& begin, const std::string& end,
                    ClosedDayList* out)
{
    const auto within = [&](const std::string& day) {
        return (begin.empty() || day >= begin) && (end.empty() || day <= end);
    };
    std::string today;
    {
        std::lock_guard<std::recursive_mutex> g(d.m);
        auto it = d.accounts.find(investorId);
        if (it == d.accounts.end())
            return false;
        out->folder = it->second->historyFolder;
        for (const auto& kv : it->second->historyDays)
            if (within(kv.first))
                out->held.insert(kv);
        today = d.tradingDay;
    }
    for (const auto& kv : out->held)
        out->days.insert(kv.first);
    for (const std::string& day : historyDaysIn(out->folder, investorId))
        if (within(day) && day < today)
            out->days.insert(day);
    return true;
}

// The days whose file a history query found it could not read and set
// aside, by folder and investor: every later query of them says so, until
// a start closes them again (their file is there again).
class UnreadDays {
public:
    void add(const std::string& folder, const std::string& investorId, const std::string& day)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_days[{folder, investorId}].insert(day);
    }
    // Those of [begin, end] that have no file now.
    std::vector<std::string> within(const std::string& folder, const std::string& investorId,
                                    const std::string& begin, const std::string& end, const std::set<std::string>& kept)
    {
        std::lock_guard<std::mutex> g(m_mutex);
        std::vector<std::string> out;
        const auto it = m_days.find({folder, investorId});
        for (const std::string& day : it == m_days.end() ? std::set<std::string>() : it->second)
            if ((begin.empty() || day >= begin) && (end.empty() || day <= end) && !kept.count(day))
                out.push_back(day);
        return out;
    }

private:
    std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, std::set<std::string>> m_days;
};

UnreadDays& unreadDays()
{
    static UnreadDays days;
    return days;
}

// A closed day's file a query found it cannot read: set aside, and its day
// closed again by the next start.
void setAsideUnread(const std::string& folder, const std::string& investorId, const std::string& day,
                    history::Read read, const std::string& why)
{
    // A start checks a file it does not use by its header and index alone:
    // one damaged within is met here.
    qWarning("closed day %s of investor %s in %s cannot be read (%s): the history goes without it", day.c_str(),
             investorId.c_str(), folder.c_str(), why.c_str());
    history::setAside(folder, investorId, day, stampNow(), read);
    unreadDays().add(folder, investorId, day);
}

// The investor's closed days within [begin, end] (empty: no bound), oldest
// first: each the counter holds as memory(day, closed), each of the flow
// folder as file(folder, day, &why) read outside the lock. A file that
// cannot be read is set aside.
template <class Memory, class File>
void walkClosedDays(Core::Impl& d, const std::string& investorId, const std::string& begin, const std::string& end,
                    Memory memory, File file)
{
    ClosedDayList list;
    if (!listClosedDays(d, investorId, begin, end, &list))
        return;
    for (const std::string& day : list.days) {
        if (const auto it = list.held.find(day); it != list.held.end()) {
            memory(day, it->second);
            continue;
        }
        std::string why;
        const history::Read read = file(list.folder, day, &why);
        if (read != history::Read::Ok && read != history::Read::Missing)
            setAsideUnread(list.folder, investorId, day, read, why);
    }
}

} // namespace

QJsonObject Core::journalledHistory(const std::string& investorId) const
{
    std::map<QString, QJsonArray> sections;
    const auto add = [&](const QJsonObject& day) {
        for (auto it = day.begin(); it != day.end(); ++it) {
            QJsonArray& rows = sections[it.key()];
            for (const auto& row : answered(it.key(), it.value().toArray()))
                rows.append(row);
        }
    };
    walkClosedDays(
        *d, investorId, std::string(), std::string(),
        [&](const std::string&, const QJsonObject& closed) { add(closed.value("sections").toObject()); },
        [&](const std::string& folder, const std::string& day, std::string* why) {
            QJsonObject rows;
            const history::Read read = history::read(folder, investorId, day, nullptr, &rows, why);
            if (read == history::Read::Ok)
                add(rows);
            return read;
        });
    QJsonObject out;
    for (const auto& kv : sections)
        out.insert(kv.first, kv.second);
    return out;
}

void Core::journalledSection(const std::string& investorId, const std::string& section, const std::string& begin,
                             const std::string& end,
                             const std::function<void(const std::string& day, const QJsonArray& rows)>& visit) const
{
    const QString name = QString::fromStdString(section);
    walkClosedDays(
        *d, investorId, begin, end,
        [&](const std::string& day, const QJsonObject& closed) {
            visit(day, answered(name, closed.value("sections").toObject().value(name).toArray()));
        },
        [&](const std::string& folder, const std::string& day, std::string* why) {
            QJsonArray rows;
            const history::Read read = history::readSection(folder, investorId, day, section, &rows, why);
            if (read == history::Read::Ok)
                visit(day, answered(name, rows));
            return read;
        });
}

Core::ClosedPage Core::journalledPage(const std::string& investorId, const std::string& section,
                                      const std::string& begin, const std::string& end,
                                      const std::function<bool(const QJsonObject&)>& filter,
                                      const std::function<RowSpan(const std::set<std::string>& days)>& span,
                                      const std::function<void(const QJsonValue& row)>& take) const
{
    ClosedPage out;
    ClosedDayList list;
    if (!listClosedDays(*d, investorId, begin, end, &list))
        return out;
    const QString name = QString::fromStdString(section);
    // What a read of the day's file gives; false, the day set aside and
    // named, where it cannot be read.
    const auto fromFile = [&](const std::string& day, const auto& read) {
        std::string why;
        const history::Read r = read(&why);
        if (r == history::Read::Ok)
            return true;
        if (r != history::Read::Missing)
            setAsideUnread(list.folder, investorId, day, r, why);
        out.unreadable.push_back(day);
        return false;
    };
    // Each day's rows, counted by its file's start where they need no filter.
    std::map<std::string, int> counts;
    for (const std::string& day : filter ? std::set<std::string>() : list.days) {
        const auto held = list.held.find(day);
        int rows = 0;
        if (held != list.held.end())
            rows = held->second.value("sections").toObject().value(name).toArray().size();
        else if (!fromFile(day, [&](std::string* why) {
                     return history::sectionRows(list.folder, investorId, day, section, &rows, why);
                 }))
            continue;
        counts[day] = rows;
    }
    std::set<std::string> covered = list.days;
    for (const std::string& day : out.unreadable)
        covered.erase(day);
    const RowSpan page = span(covered);
    size_t at = 0;   // the rows of the days before
    for (const std::string& day : covered) {
        const auto counted = counts.find(day);
        if (counted != counts.end() && (at >= page.end || at + size_t(counted->second) <= page.first)) {
            at += size_t(counted->second);
            continue;
        }
        QJsonArray rows;
        if (const auto held = list.held.find(day); held != list.held.end())
            rows = held->second.value("sections").toObject().value(name).toArray();
        else if (!fromFile(day, [&](std::string* why) {
                     return history::readSection(list.folder, investorId, day, section, &rows, why);
                 }))
            continue;
        for (const QJsonValue& row : answered(name, rows)) {
            if (filter && !filter(row.toObject()))
                continue;
            if (at >= page.first && at < page.end)
                take(row);
            ++at;
        }
    }
    out.total = at;
    for (const std::string& day : unreadDays().within(list.folder, investorId, begin, end, list.days))
        if (std::find(out.unreadable.begin(), out.unreadable.end(), day) == out.unreadable.end())
            out.unreadable.push_back(day);
    std::sort(out.unreadable.begin(), out.unreadable.end());
    return out;
}

} // namespace kplsim
