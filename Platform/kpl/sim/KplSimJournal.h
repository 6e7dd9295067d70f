#pragma once
// The day's private flow of one investor kept in a flow folder
// ("private_<investor>_<day>.flow"), the file a restarted counter takes the
// day back from. Each investor has a journal of its own, so accounts that
// share a folder never touch each other's day. A journal of the older name
// ("private_<day>.flow") is taken over when its records are the investor's.
//
// Layout: a header (magic "KPLFLOW1", format version, record size, trading
// day), then framed records: payload length (u32), CRC-32 of the payload
// (u32), payload (one FlowEvent; an order return or a trade without the
// move part, as version 1 wrote them all). A reader therefore finds every
// record's end and sees a record cut short by a crash. Version 1 journals
// are read and continued.
//
// Writing: append() collects records in memory and flush() writes them in
// one go; the trader libraries flush before any of them reaches a client,
// so a crash of the process never loses a record a client has seen. The
// disk itself (fdatasync) takes them at a flush at least a second after the
// last sync and when the journal closes: a power failure can lose the last
// second of the day. A write that fails (a full disk) is taken back and
// its records wait in memory, in order, until a later flush writes them;
// meanwhile room() says Unwritable. close() lets go of what still waits:
// the counter keeps the day's flow (a closed day's too, until a session
// has it written), and a later session writes it from there. The bytes
// room() grants are set aside on the disk at once (fallocate, the file's
// size unchanged), a chunk ahead within the cap where the disk has it, so
// the records they were granted for find them when they come and one call
// serves many requests; close() gives back what was not used. A file
// system that sets nothing aside must at least have them free.
//
// Opening repairs what a crash or a stranger left:
// - a torn or refused tail is cut off (its bytes kept beside the journal as
//   "<name>.torn-<time>") and logged; new records follow the last good one;
// - a journal that is unreadable from its start, belongs to another
//   investor, or is not a regular file (a link, a FIFO) is set aside under a
//   new name ("<name>.unreadable-<time>") and a new one is started;
// - a journal larger than maxBytes() (more than a day writes and a login
//   can wait for) is set aside unread ("<name>.too-large-<time>");
// - the records from the first one the counter cannot take back as part of
//   one consistent day on are set aside by keepFirst()
//   ("<name>.inconsistent-<time>").
// A set-aside never replaces anything, and what cannot be set aside is not
// cut off or written behind: the journal is then left as it is and stays
// closed (the good records before a tail are still returned).
// Records are read in chunks: the file is never held whole in memory.
// What was set aside is kept in asides() for the login to tell the user;
// everything set aside while the folder's lock is held carries the time
// the lock was taken (stamp()), so the files of one start are found by it.
// The file is reached only as a regular file, never through a link.
//
// One writer per flow folder: lock() takes an exclusive lock on the folder
// for as long as a session is logged in with it.

#include "KplSimDayFiles.h"
#include "KplSimTrader.h"

#include <MiruFlowAside.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace kplsim {

// CRC-32 (IEEE) of the bytes, going on from the CRC of bytes before them:
// journal records and closed days' files carry theirs.
uint32_t crc32(const unsigned char* data, size_t size, uint32_t previous = 0);

// Shanghai's time by the program's clock as "yyyyMMdd-hhmmss", whatever the
// machine's zone: the stamp of a file set aside.
std::string stampNow();

class KPLSIM_EXPORT FlowJournal {
public:
    explicit FlowJournal(std::string folder);
    ~FlowJournal();
    FlowJournal(const FlowJournal&) = delete;
    FlowJournal& operator=(const FlowJournal&) = delete;

    // False when the folder is empty (no journal is kept).
    bool enabled() const { return !m_folder.empty(); }
    std::string pathFor(const std::string& tradingDay, const std::string& investorId) const;

    enum class Lock { Held, Busy, NoFolder };
    // Takes the folder's writer lock (idempotent). Busy while another
    // session holds it; NoFolder when the folder cannot be opened, which
    // leaves the session without a journal.
    Lock lock();
    void unlock();
    bool isLocked() const { return m_lockFd >= 0; }

    // Opens the day's journal (created when missing) and returns the
    // investor's records it holds, repaired as described above.
    FlowRecords open(const std::string& tradingDay, const std::string& investorId);
    // The last open() found its folder but could keep no journal in it
    // (the file could not be opened, or not again after it was set aside,
    // or what had to be set aside could not be moved), or the journal was
    // abandoned: the session takes no new work, as nothing would keep it.
    bool unopened() const { return m_unopened; }
    void close();
    // Closes the journal and leaves it unopened: it no longer follows the
    // counter's flow and must not be written behind.
    void abandon();
    // The earlier days (before tradingDay) the folder holds journals of,
    // oldest first.
    std::vector<std::string> daysBefore(const std::string& tradingDay, const std::string& investorId) const;
    // The latest day the folder holds a journal of that holds a record:
    // the day a closed day's records were last written to, which no start
    // may go before. Empty without one. A journal of no record (a login
    // alone) does not count; an entry named so that is no regular file or
    // names no real day is no journal, and is logged.
    std::string lastDay(const std::string& investorId) const;
    // Keeps the first count records of the open journal and moves the rest
    // into a file beside it, logged with the reason; the next record
    // follows the last one kept. False when the rest cannot be moved (the
    // journal is left as it was).
    bool keepFirst(int count, const std::string& why);

    // What the last open() or keepFirst() set aside.
    struct Aside {
        using Kind = MIRUKPL::FlowAside;
        Kind kind;
        std::string path;   // where it went; empty when it could not be moved
        int kept;           // records of the journal kept before it
    };
    const std::vector<Aside>& asides() const { return m_asides; }

    // The largest journal open() reads; tests lower it.
    static long long maxBytes();
    static long long setMaxBytes(long long bytes);   // returns the one before; 0 the default
    // What a record takes in the journal, framed: an order return or a
    // trade, and a move of money, debt or holdings.
    static constexpr long long kReturnBytes = 672;
    static constexpr long long kMoveBytes = static_cast<long long>(sizeof(FlowEvent)) + 8;

    // Whether the journal can take `bytes` more than it holds and waits to
    // write: Full when that passes the cap, Unwritable while written
    // records wait after a failed write (tried again first) or when the
    // disk cannot set the bytes aside (has them not free, where it sets
    // nothing aside) or none could be opened. Ok when no journal is kept
    // (no folder).
    enum class Room { Ok, Full, Unwritable };
    Room room(long long bytes);
    // The error of the write or reservation that failed last (0: none since).
    int writeError() const { return m_error; }
    bool isOpen() const { return m_fd >= 0; }
    const std::string& day() const { return m_day; }
    int count() const { return m_count; }
    // The records the file holds (count() less those waiting to be written).
    int written() const { return m_written; }
    // The time stamp of what is set aside while the lock is held.
    const std::string& stamp() const { return m_stamp; }

    // Adds the next record (seq must be count() + 1) to what the next
    // flush() writes.
    bool append(const FlowEvent& ev);
    // Writes what waits in memory: false when the write fails, which is
    // taken back (no later record lands out of step) and leaves the
    // records waiting for the next flush.
    bool flush();

    // The calls that take room on the disk. Tests stand a small file
    // system in for the real one; null gives the real calls back. Returns
    // the calls before (null: the real ones).
    struct FileCalls {
        ssize_t (*write)(int fd, const void* data, size_t size);
        // fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length)
        int (*reserve)(int fd, off_t offset, off_t length);
        int (*truncate)(int fd, off_t length);
        // The bytes free on the file's file system (-1 unknown).
        long long (*available)(int fd);
        // Opens the journal's file; null: the real open, which refuses links
        // and what is not a regular file.
        int (*open)(const char* path, int flags, mode_t mode) = nullptr;
    };
    static const FileCalls* setFileCalls(const FileCalls* calls);

    // Checks a record read back from a file: texts end inside their fields,
    // codes are known, numbers are finite, not negative and in range.
    static bool plausible(FlowEvent& ev, int expectedSeq, const std::string& tradingDay,
                          const std::string& investorId);

private:
    // Whether the file starts as a journal of the day with a whole record.
    static bool holdsRecord(const std::string& path, const std::string& tradingDay);
    int openFile(const std::string& path);
    void adoptOlderName(const std::string& tradingDay, const std::string& investorId, const std::string& path);
    // Moves path to a free name beside it; returns that name, empty when it
    // cannot be moved.
    std::string setAside(const std::string& path, const char* why, const std::string& detail,
                         Aside::Kind kind = Aside::Kind::Unreadable);
    bool writeAll(const char* data, size_t size);
    // Cuts the file at length; what was set aside beyond goes with it.
    bool truncateAt(long long length);

    std::string m_folder;
    int m_lockFd = -1;
    int m_fd = -1;
    std::string m_day;
    std::string m_investor;
    std::string m_path;
    int m_count = 0;
    long long m_end = 0;   // end of the last record written
    std::string m_buffer;  // framed records not written yet
    int m_written = 0;     // records in the file
    bool m_stalled = false;   // a write failed: m_buffer waits for the next flush
    int m_error = 0;
    long long m_reservedTo = 0;   // the disk holds the file's room up to here
    bool m_reserves = true;       // the file system sets room aside
    std::string m_stamp;
    std::chrono::steady_clock::time_point m_lastSync;
    bool m_unsynced = false;
    bool m_unopened = false;
    std::vector<Aside> m_asides;
};

} // namespace kplsim
