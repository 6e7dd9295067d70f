#pragma once
// The security cache files "MySecInfo.dat" and "MySecInfo.txt" of the stock
// and margin accounts. Records are the trader library's 432-byte security
// record, handled here as raw bytes so both account kinds share one codec.
// The files are untrusted on reading: every length is checked, every text
// field ends with a NUL, and a file that does not add up is refused.

#include "common/LancoreExport.h"

#include <QString>

class QMutex;

#include <array>
#include <vector>

namespace LOZ_SC_Space {
namespace secinfocache {

constexpr int kPlatformRecordSize = 432;
constexpr int kFileRecordSize = 360;
constexpr quint32 kMagic = 0x1A1540E1;
constexpr qint32 kVersion = 1;

using PlatformRecord = std::array<char, kPlatformRecordSize>;

// What the account kinds' files differ in.
struct Format
{
    quint32 magic;   // of "MySecInfo.dat"
    // Records carry only their fields, every other byte 0 (texts end at
    // their NUL, the padding after the price-limit integer is dropped);
    // else the file keeps those spans as they lie in memory.
    bool fieldsOnly;
    // How the text reader takes lines the writers never write: the stock
    // reader takes the first line of three parts as the header, skips
    // shorter lines and refuses a file with an empty id, a text too long
    // for its field or a number that is none; the margin reader takes only
    // the first line as the header, ends at a shorter line and keeps what
    // it can (texts cut, such numbers 0, an empty id stored).
    bool lenientText;
};
constexpr Format kStockFormat{kMagic, false, false};
constexpr Format kCreditFormat{0x2C7406F8, true, true};

struct Header
{
    QString date;    // trading day at which the data's query started
    QString time;    // Shanghai time "hh:mm:ss" at which it started
    QString group;   // trader node group flag
    int count = 0;   // records the writer wrote
    int flag = 0;    // last header part: 1 for stock data, the account kind 2 for margin data
};

// The 360-byte file record of a platform record, and back (fields the file
// leaves out are rebuilt as the readers expect).
void packRecord(const char *platform, char *file, const Format &format);
void unpackRecord(const char *file, char *platform, const Format &format);

// Whole file contents.
LANCORE_EXPORT QByteArray datBytes(const Header &header, const std::vector<PlatformRecord> &records,
                                   const Format &format = kStockFormat);
// The text header is "date|record count|flag". False (nothing to save) when
// `stop` says so before the last record.
bool txtBytes(const Header &header, const std::vector<PlatformRecord> &records, QByteArray &out,
              bool (*stop)() = nullptr);

enum class ReadResult
{
    Ok,          // read, count agrees (or the header gives none)
    Unreadable,  // missing, not a regular file, too large, malformed
    CountDiffers // well-formed, but the header count disagrees
};

// Decodes a binary cache; `records` receives the records with a security id.
ReadResult parseDat(const QByteArray &bytes, Header &header, std::vector<PlatformRecord> &records,
                    const Format &format = kStockFormat);
// Decodes a text cache; header.count is taken from the header line and keeps
// what the caller put there when the file has none. CountDiffers leaves the
// decoded records in `records`.
ReadResult parseTxt(const QByteArray &bytes, Header &header, std::vector<PlatformRecord> &records,
                    const Format &format = kStockFormat);

// The frame of every binary cache: magic, version, then with the stream's
// version 19 a header text and fixed-size raw records to the end.
QByteArray frameBytes(quint32 magic, const QString &header, int recordSize, int recordCount);
// False when the magic or version differ, the header text cannot be read or
// the records do not fill the rest whole; else `offset` is where the records
// start in `bytes` and `count` how many there are.
bool parseFrame(const QByteArray &bytes, quint32 magic, int recordSize, QString &header, int &offset, int &count);

// Serialises the cache writers of all accounts.
QMutex &writerMutex();

// Reads a whole file of a bounded size; false when it is not a readable
// regular file.
bool readFile(const QString &path, QByteArray &bytes);
// Writes one cache file atomically with the log lines of the writers;
// `label` names it in them (for example "现货MySecInfo.dat"), `noun` what
// its records are. A failure is logged, and told once in the run for all
// the caches.
LANCORE_EXPORT void saveFile(const QString &path, const QByteArray &bytes, const QString &label, int count,
              const QString &noun = QStringLiteral("证券信息"));

} // namespace secinfocache
} // namespace LOZ_SC_Space
