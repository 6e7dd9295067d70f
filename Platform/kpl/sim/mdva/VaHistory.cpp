/*
 * Answers queries from a JSON history file while keeping only an index of it in memory. Indexer
 * walks the whole file, has Qt's parser check the values, and notes where each section of an
 * account or security lies; section() then reads and parses just the bytes asked for. The index
 * belongs to one file identity, and a change of identity leads to a new index at the next query.
 * An index is installed only after the whole file has passed, so a failed load() leaves the former
 * one in use. mutex_ guards the index and the memory of a damaged file.
 */
#include "VaHistory.h"

#include "KplSimCore.h"

#include <lanos/RegularFile.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kplmdva {

namespace {

// Refuse absurd files before reading them into memory.
const size_t kMaxFileBytes = size_t(64) * 1024 * 1024;

// The order matters: faultText uses the value as an index into its causes array.
enum class Cause { Unreadable, TooLarge, Damaged };

struct Fault {
    Cause cause = Cause::Unreadable;
    std::string detail;
};

// "<cause>: <file>", and what was found where unless brief (an answer's
// text holds 80 bytes: the file's name only).
std::string faultText(const Fault &f, const std::string &file, bool brief)
{
    static const char *const causes[] = {"无法打开历史数据文件", "历史数据文件过大", "历史数据文件格式错误"};
    std::string text = causes[int(f.cause)];
    text += ": ";
    if (brief) {
        // Brief turns "/a/b/vahistory.json" into "vahistory.json"; a path without a slash is used
        // as it is.
        const size_t slash = file.rfind('/');
        text += slash == std::string::npos ? file : file.substr(slash + 1);
    } else {
        text += file;
        if (!f.detail.empty())
            text += " (" + f.detail + ")";
    }
    return text;
}

// Owns a file descriptor and closes it on every way out of a scope. It accepts -1 for a failed
// open, and cannot be copied because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool readAt(int fd, off_t offset, size_t length, QByteArray *out)
{
    out->resize(int(length));
    size_t done = 0;
    while (done < length) {
        // pread may deliver less than asked, so the loop goes on from done. A result of 0 means
        // the file ended early, for instance because it was shortened after its size was taken,
        // and counts as failure.
        const ssize_t n = ::pread(fd, out->data() + done, length - done, offset + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Finds where each section of each account's and security's part lies,
// checking every value with the JSON parser on the way (the whole file
// keeps the format), without building the document.
class Indexer {
public:
    // Keeps a pointer into the bytes, not a copy: the array must outlive the Indexer.
    explicit Indexer(const QByteArray &bytes) : s_(bytes.constData()), n_(size_t(bytes.size())) {}

    bool run(VaHistory::Parts *accounts, VaHistory::Parts *securities, std::string *detail)
    {
        detail_ = detail;
        // Steps over a UTF-8 byte order mark. Positions still count from the start of the file, so
        // the spans stay usable as file offsets.
        if (n_ >= 3 && s_[0] == '\xef' && s_[1] == '\xbb' && s_[2] == '\xbf')
            i_ = 3;
        space();
        const bool ok = members([&](const std::string &name) {
            VaHistory::Parts *parts = name == "accounts" ? accounts : name == "securities" ? securities : nullptr;
            if (parts)
                parts->clear(); // of a name given twice the last one counts, as the parser has it
            if (!parts || at() != '{')
                return value();
            return members([&](const std::string &part) {
                auto &sections = (*parts)[part];
                sections.clear();
                // A part that is no object is still checked, but is left without sections, which
                // section() reports as not listed.
                if (at() != '{')
                    return value();
                return members([&](const std::string &section) {
                    const size_t from = i_;
                    if (!value())
                        return false;
                    // In {"accounts":{"A1":{"x":[1]}}} the section x gets offset 23, length 3 and
                    // first byte '['. The first byte later helps to notice that the file has moved
                    // under the index.
                    sections[section] = VaHistory::Span{off_t(from), i_ - from, s_[from]};
                    return true;
                });
            });
        });
        if (!ok)
            return false;
        space();
        return i_ == n_ || fail(i_, QStringLiteral("多余的内容"));
    }

private:
    // Past the end this gives NUL, which matches none of the expected characters, so callers need
    // no bounds test of their own.
    char at() const { return i_ < n_ ? s_[i_] : '\0'; }

    void space()
    {
        while (i_ < n_ && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }

    bool fail(size_t where, const QString &why)
    {
        int line = 1;
        size_t lineStart = 0;
        for (size_t k = 0; k < where && k < n_; ++k) {
            if (s_[k] == '\n') {
                ++line;
                lineStart = k + 1;
            }
        }
        if (detail_)
            *detail_ = QStringLiteral("第%1行第%2列: %3").arg(line).arg(where - lineStart + 1).arg(why).toStdString();
        return false;
    }

    // Past the text at i_, escapes and all.
    bool skipText()
    {
        const size_t from = i_++;
        while (i_ < n_) {
            // Skipping the backslash with its follower keeps an escaped quote from ending the
            // text. A backslash as the last byte puts i_ one past n_, which ends the loop and
            // leads to the failure below.
            if (s_[i_] == '\\')
                i_ += 2;
            else if (s_[i_++] == '"')
                return true;
        }
        return fail(from, QStringLiteral("文本没有结束"));
    }

    // The extent of the value at i_ found by its brackets; the parser
    // then checks it whole.
    bool skipValue()
    {
        const char c = at();
        if (c == '"')
            return skipText();
        if (c == '{' || c == '[') {
            const size_t from = i_;
            // Both kinds of bracket share one count, so "[}" gets through here and is refused by
            // the parser. Texts are skipped whole, since brackets inside them must not count.
            int depth = 0;
            while (i_ < n_) {
                const char d = s_[i_];
                if (d == '"') {
                    if (!skipText())
                        return false;
                    continue;
                }
                ++i_;
                if (d == '{' || d == '[') {
                    ++depth;
                } else if ((d == '}' || d == ']') && --depth == 0) {
                    return true;
                }
            }
            return fail(from, QStringLiteral("括号没有结束"));
        }
        const size_t from = i_;
        // A NUL byte also ends the scan, because strchr finds the terminator of its own set.
        while (i_ < n_ && !std::strchr(",}] \t\r\n", s_[i_]))
            ++i_;
        return i_ > from || fail(from, QStringLiteral("缺少值"));
    }

    // Parses the text from..i_ as one value (the parser takes only arrays
    // and objects whole); fills *out when given.
    bool parsed(size_t from, QJsonValue *out = nullptr)
    {
        const QByteArray raw = QByteArray::fromRawData(s_ + from, int(i_ - from));
        // A bare value such as 12 is parsed as [12]. The added bracket shifts the parser's offsets
        // by one, which the error position takes back: offset 3 there is byte 2 of the value.
        const bool whole = s_[from] == '{' || s_[from] == '[';
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(whole ? raw : '[' + raw + ']', &error);
        if (error.error != QJsonParseError::NoError)
            return fail(from + size_t(std::max(0, error.offset - (whole ? 0 : 1))), error.errorString());
        if (out)
            *out = whole ? (doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array())) : doc.array().at(0);
        return true;
    }

    bool value()
    {
        // The extent must be known first: parsed takes its end from i_, which skipValue has moved
        // past the value.
        const size_t from = i_;
        return skipValue() && parsed(from);
    }

    // The members of the object at i_, each name handed to `each` with i_
    // at its value, which `each` goes past.
    template <class Each>
    bool members(Each each)
    {
        if (at() != '{')
            return fail(i_, QStringLiteral("应为对象"));
        ++i_;
        space();
        if (at() == '}') {
            ++i_;
            return true;
        }
        for (;;) {
            const size_t from = i_;
            QJsonValue name;
            if (at() != '"')
                return fail(i_, QStringLiteral("应为名称"));
            if (!skipText() || !parsed(from, &name))
                return false;
            space();
            if (at() != ':')
                return fail(i_, QStringLiteral("应为冒号"));
            ++i_;
            space();
            if (!each(name.toString().toStdString()))
                return false;
            space();
            if (at() == ',') {
                ++i_;
                space();
                // After a comma another name has to follow, so {"a":1,} fails at the closing
                // bracket.
                continue;
            }
            if (at() != '}')
                return fail(i_, QStringLiteral("应为逗号或右括号"));
            ++i_;
            return true;
        }
    }

    const char *s_;
    size_t n_;
    size_t i_ = 0;
    std::string *detail_ = nullptr;
};

} // namespace

bool VaHistory::Identity::operator==(const Identity &o) const
{
    // Device and inode help to tell a file put in place under the same name even when size and
    // time agree. A rewrite in place that keeps all of these passes as unchanged; section() looks
    // for that case itself.
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
}

namespace {

// The file open for reading and what it is now; -1 with the fault when it
// cannot be read.
int openHistory(const std::string &file, struct stat *st, Fault *fault)
{
    lanos::FileState state = lanos::FileState::Error;
    const int fd = lanos::openRegularFile(file, O_RDONLY, 0, lanos::Links::Follow, &state);
    if (fd < 0) {
        *fault = {Cause::Unreadable, lanos::describe(state)};
        return -1;
    }
    // Asked of the open descriptor, not of the path, so that size and identity belong to the very
    // file that will be read, even if the name is given to another one meanwhile.
    if (::fstat(fd, st) != 0) {
        ::close(fd);
        *fault = {Cause::Unreadable, lanos::describe(lanos::FileState::Error)};
        return -1;
    }
    // The limit also keeps the lengths within the int that QByteArray sizes are cast to.
    if (st->st_size < 0 || size_t(st->st_size) > kMaxFileBytes) {
        ::close(fd);
        *fault = {Cause::TooLarge, std::string()};
        return -1;
    }
    // The caller now owns the descriptor; the failures above have closed it themselves.
    return fd;
}

// Reads the whole file at fd and finds its parts.
bool indexHistory(int fd, off_t size, VaHistory::Parts *accounts, VaHistory::Parts *securities, Fault *fault)
{
    QByteArray bytes;
    if (!readAt(fd, 0, size_t(size), &bytes)) {
        *fault = {Cause::Unreadable, lanos::describe(lanos::FileState::Error)};
        return false;
    }
    // Set ahead, since a failure from here on is one of content. An empty file reads without error
    // and ends here as damaged, because no object starts it.
    fault->cause = Cause::Damaged;
    return Indexer(bytes).run(accounts, securities, &fault->detail);
}

} // namespace

VaHistory &VaHistory::instance()
{
    static VaHistory history;
    return history;
}

std::string VaHistory::defaultFile()
{
    // A variable that is set but empty counts as not set.
    if (const char *env = std::getenv("LAN_KPL_VA_DATA"); env && *env)
        return env;
    const QString dir = kplsim::simDataDir();
    if (!dir.isEmpty())
        return (dir + "/vahistory.json").toStdString();
    return "data/api/kpl/sim/vahistory.json";
}

bool VaHistory::load(const std::string &path, std::string *error)
{
    const std::string file = path.empty() ? defaultFile() : path;
    struct stat st {};
    Fault fault;
    Parts accounts, securities;
    const Descriptor fd(openHistory(file, &st, &fault));
    // Reading and indexing go on without the lock, so queries are served from the old index until
    // the new one is swapped in below.
    if (fd.get() < 0 || !indexHistory(fd.get(), st.st_size, &accounts, &securities, &fault)) {
        if (error)
            *error = faultText(fault, file, false);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    takeLocked(file, st, std::move(accounts), std::move(securities));
    return true;
}

void VaHistory::takeLocked(const std::string &file, const struct stat &st, Parts &&accounts, Parts &&securities)
{
    // The caller must hold mutex_: path, identity and both maps have to change together, or
    // offsets would be applied to the wrong file.
    file_ = file;
    identity_ = identityOf(st);
    accounts_ = std::move(accounts);
    securities_ = std::move(securities);
    checked_ = true;
    damaged_ = false;
}

VaHistory::Identity VaHistory::identityOf(const struct stat &st)
{
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

std::string VaHistory::file() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return file_;
}

bool VaHistory::section(Of of, const std::string &part, const std::string &name, Section *out, std::string *error)
{
    *out = Section();
    // Held through the file reads too, so the index cannot be exchanged between looking up a span
    // and using it. Queries therefore run one at a time.
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string file = file_.empty() ? defaultFile() : file_;
    struct stat st {};
    Fault fault;
    const auto fail = [&] {
        checked_ = false; // met again at the next query, which checks the file afresh
        if (error)
            *error = faultText(fault, file, true);
        return false;
    };
    // Damage the whole file showed: told again while it is unchanged, not
    // read whole for every query.
    const auto damaged = [&] {
        // An unreadable file is not remembered, as reading may succeed next time with the file
        // unchanged.
        if (fault.cause != Cause::Unreadable) {
            damaged_ = true;
            damagedFile_ = file;
            damagedIdentity_ = identityOf(st);
            damagedText_ = faultText(fault, file, true);
        }
        return fail();
    };
    const Descriptor fd(openHistory(file, &st, &fault));
    if (fd.get() < 0)
        return fail();
    // Once the file's identity differs, the remembered damage no longer applies and the file is
    // examined again.
    if (damaged_ && file == damagedFile_ && identityOf(st) == damagedIdentity_) {
        if (error)
            *error = damagedText_;
        return false;
    }
    const auto reindex = [&] {
        // Filled apart from the members, so a failed pass leaves the existing maps whole.
        Parts accounts, securities;
        if (!indexHistory(fd.get(), st.st_size, &accounts, &securities, &fault))
            return false;
        takeLocked(file, st, std::move(accounts), std::move(securities));
        return true;
    };
    // True once the index was built during this call. It allows one rebuild at most, so the loop
    // below runs no more than twice.
    bool fresh = false;
    if (!checked_ || !(identityOf(st) == identity_)) {
        if (!reindex())
            return damaged();
        fresh = true;
    }
    for (;;) {
        const Parts &parts = of == Of::Account ? accounts_ : securities_;
        const auto p = parts.find(part);
        // An unknown part is no error: the result is true with listed false. A known part lacking
        // this section gives listed true and present false.
        if (p == parts.end() || p->second.empty())
            return true;
        out->listed = true;
        const auto s = p->second.find(name);
        if (s == p->second.end())
            return true;
        out->present = true;
        QByteArray bytes;
        if (!readAt(fd.get(), s->second.offset, s->second.length, &bytes)) {
            fault = {Cause::Unreadable, std::string()};
            return fail();
        }
        QJsonParseError parseError{};
        // An object is parsed only to prove that the bytes still hold; array() of an object
        // document is empty, so it yields no rows. For other values just the first byte is
        // compared.
        const bool list = s->second.first == '[' || s->second.first == '{';
        const QJsonDocument doc = list && !bytes.isEmpty() && bytes.at(0) == s->second.first
                                      ? QJsonDocument::fromJson(bytes, &parseError)
                                      : QJsonDocument();
        if (bytes.isEmpty() || bytes.at(0) != s->second.first || parseError.error != QJsonParseError::NoError) {
            // Rewritten in place since it was checked, keeping its size and
            // time: checked afresh once, damaged if it still does not hold.
            *out = Section();
            if (!fresh) {
                fresh = true;
                // The rebuild replaces the maps and ends the life of p and s, so the lookup starts
                // over from the top.
                if (reindex())
                    continue;
                return damaged();
            }
            fault = {Cause::Damaged, std::string()};
            return damaged();
        }
        // A section that is no list has no rows.
        if (list)
            out->rows = doc.array();
        return true;
    }
}

} // namespace kplmdva
