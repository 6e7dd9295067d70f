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

struct Header
{
    QString date;    // trading day at which the data's query started
    QString time;    // Shanghai time "hh:mm:ss" at which it started
    QString group;   // trader node group flag
    int count = 0;   // records the writer wrote
    int flag = 0;    // 1: the three texts describe the data
};

// The 360-byte file record of a platform record, and back (fields the file
// leaves out are rebuilt as the readers expect).
void packRecord(const char *platform, char *file);
void unpackRecord(const char *file, char *platform);

// Whole file contents.
LANCORE_EXPORT QByteArray datBytes(const Header &header, const std::vector<PlatformRecord> &records);
// False (nothing to save) when `stop` says so before the last record.
bool txtBytes(const QString &date, const std::vector<PlatformRecord> &records, QByteArray &out,
              bool (*stop)() = nullptr);

enum class ReadResult
{
    Ok,          // read, count agrees (or the header gives none)
    Unreadable,  // missing, not a regular file, too large, malformed
    CountDiffers // well-formed, but the header count disagrees
};

// Decodes a binary cache; `records` receives the records with a security id.
ReadResult parseDat(const QByteArray &bytes, Header &header, std::vector<PlatformRecord> &records);
// Decodes a text cache; header.count is 0 when the file has no header line.
// CountDiffers leaves the decoded records in `records`.
ReadResult parseTxt(const QByteArray &bytes, Header &header, std::vector<PlatformRecord> &records);

// Serialises the cache writers of all accounts.
QMutex &writerMutex();

// Reads a whole file of a bounded size; false when it is not a readable
// regular file.
bool readFile(const QString &path, QByteArray &bytes);
// Writes one cache file atomically with the log lines of the writers;
// `label` names it in them (for example "现货MySecInfo.dat").
void saveFile(const QString &path, const QByteArray &bytes, const QString &label, int count);

} // namespace secinfocache
} // namespace LOZ_SC_Space
