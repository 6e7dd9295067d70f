#include "KplSimJournal.h"

#include "KplSimText.h"

#include <lanos/RegularFile.h>

#include <QDateTime>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kplsim {

static_assert(std::is_trivially_copyable<FlowEvent>::value, "flow records are stored raw");

namespace {

constexpr char kMagic[8] = {'K', 'P', 'L', 'F', 'L', 'O', 'W', '1'};
// Version 2 adds the records of money moved without an order; an order
// return or a trade is still written as in version 1, without the move part.
constexpr uint32_t kVersion = 2;
constexpr size_t kHeaderSize = 24;   // magic, version, record size, trading day
constexpr size_t kFrameSize = 8;     // length, CRC-32
constexpr size_t kOrderPayload = offsetof(FlowEvent, move);
constexpr size_t kMovePayload = sizeof(FlowEvent);
static_assert(kOrderPayload == 664, "order returns and trades keep the layout of version 1");
static_assert(FlowJournal::kReturnBytes == (long long)(kFrameSize + kOrderPayload) &&
                  FlowJournal::kMoveBytes == (long long)(kFrameSize + kMovePayload),
              "the room a record takes is its frame");
// Written records wait in memory at most this long before they reach the
// disk itself (fdatasync); the file has them before any client sees them.
constexpr auto kSyncInterval = std::chrono::seconds(1);
// What a day's journal may hold. An order return or a trade takes 672
// bytes; the login takes a journal back at about 230,000 records a second
// (one core of the build machine) and holds about 1.5 KB of memory a
// record, while the terminal's login waits 30 s for its answer. 256 MiB is
// some 400,000 records (130,000 orders with a trade and a fill each, far
// beyond a busy account's day), back in under two seconds and 600 MB.
constexpr long long kMaxJournalBytes = 256LL << 20;
// The room a journal sets aside on the disk at a time: some 130 orders
// that trade at once, so one call serves many requests.
constexpr long long kReserveChunk = 256LL << 10;

ssize_t writeCall(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int reserveCall(int fd, off_t offset, off_t length)
{
    return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
}

long long availableCall(int fd)
{
    struct statvfs st{};
    return ::fstatvfs(fd, &st) == 0 ? (long long)(st.f_bavail) * (long long)(st.f_frsize) : -1;
}

constexpr FlowJournal::FileCalls kRealCalls{writeCall, reserveCall, ::ftruncate, availableCall};
std::atomic<const FlowJournal::FileCalls*> g_fileCalls{nullptr};

const FlowJournal::FileCalls& fileCalls()
{
    const FlowJournal::FileCalls* calls = g_fileCalls;
    return calls ? *calls : kRealCalls;
}

// Bounds of the numbers a record may carry.
constexpr double kMaxPrice = 1e8;
constexpr double kMaxMoney = 1e15;
constexpr int kMaxVolume = 100000000;

} // namespace

// Eight bytes a step: the journal checks every record.
uint32_t crc32(const unsigned char* data, size_t size, uint32_t previous)
{
    static const auto table = [] {
        std::array<std::array<uint32_t, 256>, 8> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (size_t k = 1; k < 8; ++k)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        return t;
    }();
    uint32_t c = previous ^ 0xFFFFFFFFu;
    for (; size >= 8; data += 8, size -= 8) {
        const uint32_t lo = c ^ (uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                                 uint32_t(data[3]) << 24);
        c = table[7][lo & 0xFF] ^ table[6][(lo >> 8) & 0xFF] ^ table[5][(lo >> 16) & 0xFF] ^ table[4][lo >> 24] ^
            table[3][data[4]] ^ table[2][data[5]] ^ table[1][data[6]] ^ table[0][data[7]];
    }
    for (; size > 0; ++data, --size)
        c = table[0][(c ^ *data) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

void putU32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

uint32_t getU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string header(const std::string& day, uint32_t version = kVersion)
{
    unsigned char h[kHeaderSize] = {};
    std::memcpy(h, kMagic, sizeof kMagic);
    putU32(h + 8, version);
    putU32(h + 12, uint32_t(version == 1 ? kOrderPayload : kMovePayload));
    std::memcpy(h + 16, day.data(), std::min<size_t>(day.size(), 8));
    return std::string(reinterpret_cast<const char*>(h), kHeaderSize);
}

// Whether the bytes start with the header of a journal of the day, of
// this version or of version 1.
bool knownHeader(const std::string& bytes, const std::string& day)
{
    return bytes.size() >= kHeaderSize &&
           (bytes.compare(0, kHeaderSize, header(day)) == 0 || bytes.compare(0, kHeaderSize, header(day, 1)) == 0);
}

// Reads the framed record at p (left bytes there) into *ev: false when it
// is cut short, damaged or of a size no version writes (a journal of
// version 1 that was continued holds records of both sizes). *used tells
// how far it reached.
enum class Frame { Ok, Short, Damaged };
Frame readFrame(const unsigned char* p, size_t left, FlowEvent* ev, size_t* used)
{
    if (left < kFrameSize || left - kFrameSize < getU32(p))
        return Frame::Short;
    const uint32_t length = getU32(p);
    if ((length != kOrderPayload && length != kMovePayload) || crc32(p + kFrameSize, length) != getU32(p + 4))
        return Frame::Damaged;
    *ev = FlowEvent{};
    std::memcpy(static_cast<void*>(ev), p + kFrameSize, length);
    if (length == kOrderPayload)
        ev->move = 0;
    *used = kFrameSize + length;
    return Frame::Ok;
}

template <size_t N>
void cut(char (&field)[N])
{
    field[N - 1] = 0;
}

bool moneyOk(double v)
{
    return std::isfinite(v) && v >= 0 && v <= kMaxMoney;
}

bool priceOk(double v)
{
    return std::isfinite(v) && v >= 0 && v <= kMaxPrice;
}

bool volumeOk(int v)
{
    return v >= 0 && v <= kMaxVolume;
}

// Ids the counter hands out: a fixed number of digits after an optional
// letter, and a value that leaves room for the next one.
bool counterId(const char* text, char letter, size_t digits = 10)
{
    if (letter) {
        if (*text != letter)
            return false;
        ++text;
    }
    const size_t n = std::strlen(text);
    if (n != digits)
        return false;
    long long v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    return v < INT_MAX / 2;
}

// Fills *out from the start of the file as far as it goes; returns the bytes read.
size_t readFromStart(int fd, std::string* out)
{
    size_t got = 0;
    while (got < out->size()) {
        const ssize_t n = ::pread(fd, &(*out)[got], out->size() - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    return got;
}

// The first record of the journal file of the day at path (a regular file,
// no link followed): false when it has none whole.
bool firstRecord(const std::string& path, const std::string& tradingDay, FlowEvent* ev)
{
    lanos::FileState state = lanos::FileState::Error;
    const int fd = lanos::openRegularFile(path, O_RDONLY, 0, lanos::Links::Refuse, &state);
    if (fd < 0)
        return false;
    std::string first(kHeaderSize + kFrameSize + kMovePayload, '\0');
    first.resize(readFromStart(fd, &first));
    ::close(fd);
    size_t used = 0;
    return knownHeader(first, tradingDay) &&
           readFrame(reinterpret_cast<const unsigned char*>(first.data() + kHeaderSize), first.size() - kHeaderSize,
                     ev, &used) == Frame::Ok;
}

// A name beside path that is not taken yet, stamped with the time given
// (now when none is).
std::string freeName(const std::string& path, const char* what, const std::string& stamp)
{
    const std::string base = path + "." + what + "-" + (stamp.empty() ? stampNow() : stamp);
    std::string name = base;
    struct stat st{};
    for (int i = 1; ::lstat(name.c_str(), &st) == 0 && i < 1000; ++i)
        name = base + "-" + std::to_string(i);
    return name;
}

} // namespace

std::string stampNow()
{
    return QDateTime::fromMSecsSinceEpoch(shanghaiEpochMs(), Qt::UTC)
        .toString(QStringLiteral("yyyyMMdd-hhmmss"))
        .toStdString();
}

FlowJournal::FlowJournal(std::string folder)
    : m_folder(std::move(folder))
{
    while (!m_folder.empty() && m_folder.back() == '/')
        m_folder.pop_back();
}

FlowJournal::~FlowJournal()
{
    close();
    unlock();
}

std::string FlowJournal::pathFor(const std::string& tradingDay, const std::string& investorId) const
{
    return m_folder + "/" + dayfile::name(dayfile::Kind::Journal, tradingDay, investorId);
}

std::vector<std::string> FlowJournal::daysBefore(const std::string& tradingDay, const std::string& investorId) const
{
    // A journal of the older name may be the investor's: open() decides.
    std::vector<std::string> days = dayfile::days(m_folder, dayfile::Kind::Journal, investorId, true);
    days.erase(std::lower_bound(days.begin(), days.end(), tradingDay), days.end());
    return days;
}

std::string FlowJournal::lastDay(const std::string& investorId) const
{
    std::string last;
    for (const dayfile::Name& n : dayfile::list(m_folder)) {
        if (n.kind != dayfile::Kind::Journal || !dayfile::isInvestors(n, investorId, true))
            continue;
        const std::string name = dayfile::name(n);
        if (!n.realDay || !n.regular) {
            qWarning("flow journal %s/%s is %s: ignored", m_folder.c_str(), name.c_str(),
                     n.realDay ? "not a regular file" : "of no real day");
            continue;
        }
        if (n.day > last && holdsRecord(m_folder + "/" + name, n.day))
            last = n.day;
    }
    return last;
}

// A journal written before journals carried the investor's name is the
// investor's when its first record is: it takes the new name, and a journal
// of another investor stays where it is, untouched.
void FlowJournal::adoptOlderName(const std::string& tradingDay, const std::string& investorId,
                                 const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT)
        return;
    const std::string older = m_folder + "/" + dayfile::name(dayfile::Kind::Journal, tradingDay);
    FlowEvent ev;
    if (!firstRecord(older, tradingDay, &ev) || !plausible(ev, 1, tradingDay, investorId))
        return;
    if (::rename(older.c_str(), path.c_str()) == 0)
        qInfo("flow journal %s is investor %s's: renamed to %s", older.c_str(), investorId.c_str(), path.c_str());
    else
        qWarning("flow journal %s cannot be renamed to %s: %s", older.c_str(), path.c_str(), std::strerror(errno));
}

bool FlowJournal::holdsRecord(const std::string& path, const std::string& tradingDay)
{
    FlowEvent ev;
    return firstRecord(path, tradingDay, &ev);
}

FlowJournal::Lock FlowJournal::lock()
{
    if (m_lockFd >= 0)
        return Lock::Held;
    if (m_folder.empty())
        return Lock::NoFolder;
    const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Lock::NoFolder;
    // A lock on the folder itself: every session of the process or of
    // another process that opens the folder competes for it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Lock::Busy;
    }
    m_lockFd = fd;
    m_stamp = stampNow();
    return Lock::Held;
}

void FlowJournal::unlock()
{
    if (m_lockFd >= 0) {
        ::close(m_lockFd);   // releases the lock
        m_lockFd = -1;
    }
    m_stamp.clear();
}

void FlowJournal::close()
{
    if (m_fd >= 0) {
        if (!flush())
            qWarning("flow journal %s closes with %d records not written (%s): the counter keeps them for a later "
                     "request or login of this process to write",
                     m_path.c_str(), m_count - m_written, std::strerror(m_error));
        // The room set aside and not used goes back to the disk.
        if (m_reservedTo > m_end)
            truncateAt(m_end);
        if (m_unsynced && ::fdatasync(m_fd) != 0)
            qWarning("flow journal %s cannot be synced: %s", m_path.c_str(), std::strerror(errno));
        ::close(m_fd);
    }
    m_fd = -1;
    m_buffer.clear();
    m_unsynced = false;
    m_unopened = false;
    m_count = 0;
    m_written = 0;
    m_stalled = false;
    m_error = 0;
    m_reservedTo = 0;
    m_reserves = true;
    m_end = 0;
    m_day.clear();
    m_investor.clear();
    m_path.clear();
}

void FlowJournal::abandon()
{
    close();
    m_unopened = true;
}

std::string FlowJournal::setAside(const std::string& path, const char* why, const std::string& detail,
                                  Aside::Kind kind)
{
    const std::string aside = freeName(path, MIRUKPL::flowAside(kind).suffix, m_stamp);
    // Never over anything: a copy kept there earlier stays.
    if (lanos::renameFreeAt(AT_FDCWD, path, aside)) {
        qWarning("flow journal %s %s (%s): set aside as %s, a new journal is started", path.c_str(), why,
                 detail.c_str(), aside.c_str());
        return aside;
    }
    qWarning("flow journal %s %s (%s) and cannot be set aside: %s", path.c_str(), why, detail.c_str(),
             std::strerror(errno));
    return std::string();
}

int FlowJournal::openFile(const std::string& path)
{
    lanos::FileState state = lanos::FileState::Error;
    std::string error;
    const int flags = O_RDWR | O_APPEND | O_CREAT;
    int fd = -1;
    if (const auto seam = fileCalls().open) {
        fd = seam(path.c_str(), flags, 0600);
        if (fd < 0)
            error = std::strerror(errno);
    } else {
        fd = lanos::openRegularFile(path, flags, 0600, lanos::Links::Refuse, &state, &error);
    }
    if (fd < 0 && (state == lanos::FileState::Link || state == lanos::FileState::NotRegular)) {
        // Never write through a link or into a FIFO or device: move it out
        // of the way and start a regular file of our own.
        m_asides.push_back({Aside::Kind::Unreadable, setAside(path, "is not a regular file", lanos::describe(state)), 0});
        fd = lanos::openRegularFile(path, flags | O_EXCL, 0600, lanos::Links::Refuse, &state, &error);
    }
    if (fd < 0)
        qWarning("flow journal %s cannot be opened: %s", path.c_str(), error.c_str());
    return fd;
}

bool FlowJournal::plausible(FlowEvent& ev, int expectedSeq, const std::string& tradingDay,
                            const std::string& investorId)
{
    cut(ev.tradingDay);
    unsigned char flag = 0;
    std::memcpy(&flag, &ev.isTrade, 1);   // any byte from the file, read without trusting it
    if (flag > 1 || ev.seq != expectedSeq || tradingDay != ev.tradingDay)
        return false;
    ev.isTrade = flag != 0;
    int kind = 0;
    std::memcpy(&kind, &ev.order.kind, sizeof kind);
    if (kind < 1 || kind > 3)
        return false;
    if (ev.move) {
        if (ev.isTrade || (ev.move != kMoveFunds && ev.move != kMoveCollateral))
            return false;
        ev.order = SimOrder{};
        ev.order.kind = AccountKind(kind);
        ev.trade = SimTrade{};
        cut(ev.moveInvestorId);
        if (investorId != ev.moveInvestorId)
            return false;
        if (ev.move == kMoveFunds) {
            MIRUKPL::FundTransferDetailBody& f = ev.funds;
            cut(f.DepartmentID), cut(f.AccountID), cut(f.OperateDate), cut(f.OperateTime), cut(f.StatusMsg);
            cut(f.ExternalSerial), cut(f.SDebtNo), cut(f.BankAccountID), cut(f.ExternalNodeText);
            return f.TransferDirection != 0 && std::strchr("01234567cdf", f.TransferDirection) &&
                   f.FundSerial > 0 && f.FundSerial < INT_MAX / 2 && f.ApplySerial >= 0 &&
                   f.ApplySerial < INT_MAX / 2 && moneyOk(f.Amount) && f.Amount > 0 && tradingDay == f.OperateDate;
        }
        MIRUKPL::CreditTransferBody& c = ev.collateral;
        cut(c.OrderSysID), cut(c.InvestorID), cut(c.ShareholderID), cut(c.SecurityID), cut(c.StatusMsg);
        cut(c.OperateDate), cut(c.OperateTime), cut(c.CancelTime), cut(c.SDebtNo), cut(c.AccountID);
        return investorId == c.InvestorID && counterId(c.OrderSysID, 'C', 9) && c.TransferDirection != 0 &&
               std::strchr("abm", c.TransferDirection) && c.Volume > 0 && volumeOk(c.Volume) &&
               c.SessionID >= 0 && c.SessionID < INT_MAX / 2 && tradingDay == c.OperateDate;
    }
    if (ev.isTrade) {
        // A trade's record keeps what it booked in its order part; an
        // earlier build's leaves it empty, having booked the amount unrounded.
        const int bookedVolume = ev.order.o.VolumeTraded;
        const double bookedAmount = ev.order.o.Turnover;
        ev.order = SimOrder{};
        ev.order.kind = AccountKind(kind);
        ev.order.o.VolumeTraded = bookedVolume;
        ev.order.o.Turnover = bookedAmount;
        ev.trade.booking = bookedVolume == 0 ? Booking::Unrounded : Booking::WholeFen;
        ev.moveInvestorId[0] = 0;
        MIRUKPL::TradeBody& t = ev.trade.t;
        if (!volumeOk(bookedVolume) || !moneyOk(bookedAmount) || (bookedVolume == 0 && bookedAmount != 0))
            return false;
        cut(t.InvestorID), cut(t.ShareholderID), cut(t.SecurityID), cut(t.TradeID), cut(t.OrderSysID);
        cut(t.OrderLocalID), cut(t.TradeDate), cut(t.TradeTime), cut(t.SInfo);
        return investorId == t.InvestorID && counterId(t.TradeID, 'T') && counterId(t.OrderSysID, 0) &&
               knownDirection(AccountKind(kind), t.Direction) && priceOk(t.Price) && t.Volume > 0 &&
               volumeOk(t.Volume) && moneyOk(t.Commission) && t.SessionID >= 0 && t.SessionID < INT_MAX / 2 &&
               t.SequenceNo == ev.seq;
    }
    ev.trade = SimTrade{};
    ev.moveInvestorId[0] = 0;
    SimOrder& so = ev.order;
    MIRUKPL::OrderBody& o = so.o;
    cut(o.InvestorID), cut(o.ShareholderID), cut(o.SecurityID), cut(o.OrderSysID), cut(o.OrderLocalID);
    cut(o.StatusMsg), cut(o.TradingDay), cut(o.InsertDate), cut(o.InsertTime), cut(o.AcceptTime);
    cut(o.CancelTime), cut(o.SInfo), cut(o.SDebtNo);
    // Journals of earlier builds filed an option refusal with the stock
    // codes; it is the kind's own refusal (an option order in '0' never
    // ends in '6' otherwise).
    if (so.kind == AccountKind::Option && o.OrderSubmitStatus == kRefusedSubmitStatus &&
        o.OrderStatus == kRefusedStatus)
        o.OrderSubmitStatus = kOptionRefusedSubmitStatus;
    if (o.OrderSubmitStatus == refusedSubmitStatus(so.kind)) {
        // A refused order keeps the request as it came (codes and numbers
        // the counter did not take among them); nothing of it moved.
        return investorId == o.InvestorID && counterId(o.OrderSysID, 0) && isRefusedOrder(so) &&
               std::isfinite(o.LimitPrice) && o.VolumeCanceled == o.VolumeTotalOriginal && o.Turnover == 0 &&
               std::isfinite(o.UsefulMoney) && o.FrozenCash == 0 && o.FrozenCommission == 0 && so.frozenCash == 0 &&
               so.frozenFee == 0 && so.frozenPos == 0 && std::isfinite(so.matchPrice) && o.SessionID >= 0 &&
               o.SessionID < INT_MAX / 2 && o.SequenceNo == ev.seq;
    }
    const bool optionFlagsOk = so.kind != AccountKind::Option || so.offsetFlag == '0' || so.offsetFlag == '1';
    return investorId == o.InvestorID && counterId(o.OrderSysID, 0) && knownDirection(so.kind, o.Direction) &&
           knownPriceType(so.kind, o.OrderPriceType) && optionFlagsOk && priceOk(o.LimitPrice) &&
           o.VolumeTotalOriginal > 0 && volumeOk(o.VolumeTotalOriginal) && volumeOk(o.VolumeTraded) &&
           volumeOk(o.VolumeCanceled) &&
           int64_t(o.VolumeTraded) + o.VolumeCanceled <= o.VolumeTotalOriginal && moneyOk(o.Turnover) &&
           std::isfinite(o.UsefulMoney) && moneyOk(o.FrozenCash) && moneyOk(o.FrozenCommission) &&
           priceOk(so.matchPrice) && moneyOk(so.frozenCash) && moneyOk(so.frozenFee) && volumeOk(so.frozenPos) &&
           o.SessionID >= 0 && o.SessionID < INT_MAX / 2 && o.SequenceNo == ev.seq;
}

namespace {

// Copies the bytes of fd from `from` to its end into a new file beside
// path named for `what`; returns that name, empty when it cannot be made.
std::string copyTail(int fd, long long from, const std::string& path, const char* what, const std::string& stamp)
{
    const std::string name = freeName(path, what, stamp);
    lanos::FileState state = lanos::FileState::Error;
    const int out = lanos::openRegularFile(name, O_WRONLY | O_CREAT | O_EXCL, 0600, lanos::Links::Refuse, &state);
    if (out < 0)
        return std::string();
    std::vector<char> chunk(1 << 20);
    bool ok = true;
    for (off_t at = off_t(from);;) {
        const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, chunk.data() + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
        at += n;
    }
    // On the disk before the journal is cut.
    if (ok && ::fdatasync(out) != 0)
        ok = false;
    const int err = errno;
    ::close(out);
    if (ok)
        return name;
    ::unlink(name.c_str());
    errno = err;
    return std::string();
}

// Reads the records of a journal from its start in chunks, so that no more
// than one chunk of the file is held while the day is taken back.
class FrameReader {
public:
    // A chunk of at most the file's size: a day of few records is not read
    // through megabytes set to zero first.
    FrameReader(int fd, long long fileSize)
        : m_fd(fd), m_chunk(size_t(std::min<long long>(4 << 20, std::max<long long>(fileSize, kFrameSize + kMovePayload))))
    {
    }

    // The next record, or why there is none: Ok, Short at the end of the
    // bytes (nothing left is End), Damaged.
    enum class Next { Ok, End, Short, Damaged, Error };
    Next next(FlowEvent* ev)
    {
        if (!fill(kFrameSize))
            return m_failed ? Next::Error : m_have == m_at ? Next::End : Next::Short;
        const size_t length = getU32(reinterpret_cast<const unsigned char*>(m_chunk.data() + m_at));
        if (length != kOrderPayload && length != kMovePayload)
            return Next::Damaged;
        if (!fill(kFrameSize + length))
            return m_failed ? Next::Error : Next::Short;
        size_t used = 0;
        const Frame f = readFrame(reinterpret_cast<const unsigned char*>(m_chunk.data() + m_at), m_have - m_at, ev,
                                  &used);
        if (f != Frame::Ok)
            return f == Frame::Short ? Next::Short : Next::Damaged;
        m_at += used;
        m_offset += (long long)(used);
        return Next::Ok;
    }
    // File offset of the next record.
    long long offset() const { return m_offset; }
    void start(long long offset)
    {
        m_offset = m_fileAt = offset;
        m_at = m_have = 0;
    }

private:
    // At least n bytes from m_at in the chunk, unless the file ends first.
    bool fill(size_t n)
    {
        if (m_have - m_at >= n)
            return true;
        std::memmove(m_chunk.data(), m_chunk.data() + m_at, m_have - m_at);
        m_have -= m_at;
        m_at = 0;
        while (m_have < n) {
            const ssize_t got = ::pread(m_fd, m_chunk.data() + m_have, m_chunk.size() - m_have, off_t(m_fileAt));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                m_failed = true;
            if (got <= 0)
                return false;
            m_have += size_t(got);
            m_fileAt += got;
        }
        return true;
    }

    int m_fd;
    std::vector<char> m_chunk;
    size_t m_at = 0;      // next unread byte in the chunk
    size_t m_have = 0;    // bytes in the chunk
    long long m_fileAt = 0;   // file offset after the chunk's bytes
    long long m_offset = 0;   // file offset of m_at
    bool m_failed = false;
};

std::atomic<long long> g_maxJournalBytes{kMaxJournalBytes};

} // namespace

long long FlowJournal::maxBytes()
{
    return g_maxJournalBytes;
}

long long FlowJournal::setMaxBytes(long long bytes)
{
    return g_maxJournalBytes.exchange(bytes > 0 ? bytes : kMaxJournalBytes);
}

const FlowJournal::FileCalls* FlowJournal::setFileCalls(const FileCalls* calls)
{
    return g_fileCalls.exchange(calls);
}

FlowRecords FlowJournal::open(const std::string& tradingDay, const std::string& investorId)
{
    close();
    m_asides.clear();
    FlowRecords out;
    if (m_folder.empty())
        return out;
    // Until the file is ours to write.
    m_unopened = true;
    const std::string path = pathFor(tradingDay, investorId);
    adoptOlderName(tradingDay, investorId, path);
    int fd = openFile(path);
    if (fd < 0)
        return out;

    // A journal that could not be moved aside is neither read on nor
    // written: what follows would land behind what is not a day of ours.
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        qWarning("flow journal %s cannot be examined: %s", path.c_str(), std::strerror(errno));
        ::close(fd);
        return out;
    }
    long long size = st.st_size;
    if (size > g_maxJournalBytes) {
        // More than a day writes and a login can wait for: the counter
        // starts the day afresh and says where the file went.
        ::close(fd);
        const std::string aside = setAside(path, "is too large", std::to_string(size) + " bytes", Aside::Kind::TooLarge);
        m_asides.push_back({Aside::Kind::TooLarge, aside, 0});
        if (aside.empty() || (fd = openFile(path)) < 0)
            return out;
        size = 0;
    }

    const std::string head = header(tradingDay);
    long long pos = 0;
    std::string refused;   // why the records stop before the end
    if (size > 0) {
        std::string start(kHeaderSize, '\0');
        start.resize(readFromStart(fd, &start));
        // A journal of version 1 holds orders and trades only; what follows
        // them is written as version 2 writes it.
        if (!knownHeader(start, tradingDay)) {
            refused = "an unreadable start";
        } else {
            FrameReader reader(fd, size);
            reader.start(kHeaderSize);
            pos = kHeaderSize;
            FlowEvent ev;
            for (;;) {
                const FrameReader::Next n = reader.next(&ev);
                if (n == FrameReader::Next::End)
                    break;
                if (n != FrameReader::Next::Ok) {
                    refused = n == FrameReader::Next::Short   ? "a record cut short"
                            : n == FrameReader::Next::Damaged ? "a damaged record"
                                                              : std::string("a read error: ") + std::strerror(errno);
                    break;
                }
                if (!plausible(ev, int(out.size()) + 1, tradingDay, investorId)) {
                    refused = out.empty() ? "records of another account or refused values"
                                          : "a record with refused values";
                    break;
                }
                out.push_back(ev);
                pos = reader.offset();
            }
        }
    }

    if (!refused.empty() && out.empty()) {
        // Nothing of it can be used: keep it aside and start afresh.
        ::close(fd);
        const std::string aside = setAside(path, "holds no readable record", refused);
        m_asides.push_back({Aside::Kind::Unreadable, aside, 0});
        if (aside.empty() || (fd = openFile(path)) < 0)
            return out;
        pos = 0;
    } else if (!refused.empty()) {
        // Keep what is good; the rest goes beside the journal, so nothing is
        // lost, and the next record follows the last good one.
        const std::string torn = copyTail(fd, pos, path, MIRUKPL::flowAside(Aside::Kind::Torn).suffix, m_stamp);
        if (torn.empty() || fileCalls().truncate(fd, off_t(pos)) != 0) {
            // Only what is safe elsewhere is cut off. The good records are
            // taken back; the journal stays as it is and is not written.
            qWarning("flow journal %s: %s at byte %lld, and what follows cannot be moved aside (%s): the journal is "
                     "left as it is and not written this run",
                     path.c_str(), refused.c_str(), pos, std::strerror(errno));
            if (!torn.empty())
                ::unlink(torn.c_str());
            ::close(fd);
            m_asides.push_back({Aside::Kind::Torn, std::string(), int(out.size())});
            return out;
        }
        qWarning("flow journal %s: %s at byte %lld; %zu records kept, the %lld bytes after them moved to %s",
                 path.c_str(), refused.c_str(), pos, out.size(), size - pos, torn.c_str());
        m_asides.push_back({Aside::Kind::Torn, torn, int(out.size())});
    }

    m_fd = fd;
    m_unopened = false;
    m_day = tradingDay;
    m_investor = investorId;
    m_path = path;
    m_count = m_written = int(out.size());
    m_end = pos;
    m_lastSync = std::chrono::steady_clock::now();
    m_unsynced = false;
    // A header that cannot be written now waits with the records after it.
    if (m_end == 0) {
        m_buffer = head;
        flush();
    }
    return out;
}

bool FlowJournal::keepFirst(int count, const std::string& why)
{
    if (m_fd < 0 || count < 0 || count > m_count || !flush())
        return false;
    // Walk the frames of the records kept: only their lengths are read.
    long long at = kHeaderSize;
    for (int i = 0; i < count; ++i) {
        unsigned char frame[kFrameSize];
        if (::pread(m_fd, frame, kFrameSize, off_t(at)) != ssize_t(kFrameSize))
            return false;
        const uint32_t length = getU32(frame);
        at += (long long)(kFrameSize + length);
        // A file changed behind the journal's back is not cut by its numbers.
        if ((length != kOrderPayload && length != kMovePayload) || at > m_end)
            return false;
    }
    const std::string aside = copyTail(m_fd, at, m_path, MIRUKPL::flowAside(Aside::Kind::Inconsistent).suffix, m_stamp);
    if (aside.empty() || !truncateAt(at)) {
        qWarning("flow journal %s does not hold one consistent day (%s) and its records from %d on cannot be set "
                 "aside: %s",
                 m_path.c_str(), why.c_str(), count + 1, std::strerror(errno));
        return false;
    }
    qWarning("flow journal %s does not hold one consistent day (%s): %d records kept, the rest set aside as %s",
             m_path.c_str(), why.c_str(), count, aside.c_str());
    m_asides.push_back({Aside::Kind::Inconsistent, aside, count});
    m_count = m_written = count;
    m_end = at;
    m_unsynced = true;
    return true;
}

bool FlowJournal::writeAll(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = fileCalls().write(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool FlowJournal::truncateAt(long long length)
{
    if (fileCalls().truncate(m_fd, off_t(length)) != 0)
        return false;
    m_reservedTo = std::min(m_reservedTo, length);
    return true;
}

FlowJournal::Room FlowJournal::room(long long bytes)
{
    if (m_fd < 0)
        return m_unopened ? Room::Unwritable : Room::Ok;   // Ok: no journal is kept
    if (m_stalled && !flush())
        return Room::Unwritable;
    const long long need = m_end + (long long)(m_buffer.size()) + bytes;
    if (need > g_maxJournalBytes)
        return Room::Full;
    if (need <= m_reservedTo)
        return Room::Ok;
    int err = 0;
    if (m_reserves) {
        // The disk sets the room aside now, so what it was granted for is
        // never refused by a full disk later: a chunk ahead within the cap,
        // which many requests find, or on a disk without that much free
        // just what this one needs.
        for (long long to = std::min(g_maxJournalBytes.load(), (need / kReserveChunk + 1) * kReserveChunk);;
             to = need) {
            if (fileCalls().reserve(m_fd, off_t(m_end), off_t(to - m_end)) == 0) {
                m_reservedTo = to;
                m_error = 0;
                return Room::Ok;
            }
            err = errno;
            if (to == need || (err != ENOSPC && err != EDQUOT))
                break;
        }
        if (err == EOPNOTSUPP || err == ENOSYS || err == EINVAL) {
            qInfo("flow journal %s: the file system sets no room aside (%s)", m_path.c_str(), std::strerror(err));
            m_reserves = false;
            err = 0;
        }
    }
    if (!m_reserves) {
        // Free now at least; what takes it meanwhile shows at the write.
        const long long free = fileCalls().available(m_fd);
        if (free < 0 || free >= need - m_end) {
            m_error = 0;
            return Room::Ok;
        }
        err = ENOSPC;
    }
    if (m_error != err)
        qWarning("flow journal %s: no room for %lld bytes more (%s); no new order or transfer until there is",
                 m_path.c_str(), need - m_end, std::strerror(err));
    m_error = err;
    return Room::Unwritable;
}

bool FlowJournal::append(const FlowEvent& ev)
{
    if (m_fd < 0 || ev.seq != m_count + 1)
        return false;
    const size_t length = ev.move ? kMovePayload : kOrderPayload;
    const size_t at = m_buffer.size();
    m_buffer.resize(at + kFrameSize + length);
    auto* frame = reinterpret_cast<unsigned char*>(&m_buffer[at]);
    std::memcpy(frame + kFrameSize, &ev, length);
    putU32(frame, uint32_t(length));
    putU32(frame + 4, crc32(frame + kFrameSize, length));
    m_count = ev.seq;
    return true;
}

bool FlowJournal::flush()
{
    if (m_fd < 0)
        return false;
    if (m_buffer.empty())
        return true;
    // After a failed write the file ends where the last whole batch did.
    if (m_stalled && !truncateAt(m_end)) {
        m_error = errno;
        return false;
    }
    if (!writeAll(m_buffer.data(), m_buffer.size())) {
        const int err = errno;
        // Take a partial batch back: a later record must never follow it.
        const bool undone = truncateAt(m_end);
        if (!m_stalled)
            qWarning("flow journal %s: records %d to %d cannot be written (%s)%s; they wait in memory and the day "
                     "takes no new order or transfer until they are written",
                     m_path.c_str(), m_written + 1, m_count, std::strerror(err),
                     undone ? "" : " and the part written cannot be taken back yet");
        m_stalled = true;
        m_error = err;
        return false;
    }
    if (m_stalled)
        qWarning("flow journal %s: records %d to %d are written after all", m_path.c_str(), m_written + 1, m_count);
    m_stalled = false;
    m_error = 0;
    m_end += (long long)(m_buffer.size());
    m_written = m_count;
    m_buffer.clear();
    m_unsynced = true;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastSync >= kSyncInterval) {
        if (::fdatasync(m_fd) != 0)
            qWarning("flow journal %s cannot be synced: %s", m_path.c_str(), std::strerror(errno));
        m_lastSync = now;
        m_unsynced = false;
    }
    return true;
}

} // namespace kplsim
