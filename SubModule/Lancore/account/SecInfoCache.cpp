/*
 * Converts security records between the platform's memory layout and two cache formats, a binary
 * file of fixed-size records behind a framed header and a text file with one line per record. The
 * span table drives both directions of the binary form, and the platform integers it leaves out
 * are rebuilt on reading. The parsers tell an unreadable file from one whose record count differs
 * from its header; in the second case the parsed records are still handed over. Building and
 * parsing work on bytes in memory, and readFile and saveFile do the disk access separately.
 */
#include "account/SecInfoCache.h"

#include "common/Util.h"
#include <lanos/RegularFile.h>
#include "shell/LogLevel.h"
#include "shell/ProgramFile.h"
#include "shell/WindowManager.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMutex>

#include <algorithm>
#include <cstring>

namespace LOZ_SC_Space {
namespace secinfocache {

namespace {

// A cache holds some ten thousand records of 360 bytes; anything far
// larger is not one.
constexpr size_t kMaxFileBytes = 64u << 20;
// Fixes how the header string is encoded, whatever Qt the program is built with. Writer and reader
// must use the same number.
constexpr int kStreamVersion = 19;

// File offset, size and platform offset of every span the file keeps, and
// how much of it is the field proper: 0 for a text, which ends at its NUL.
struct Span
{
    int file, size, platform, field;
};
// File offsets run up to 360, platform offsets up to 424. Bytes in neither column, such as file
// bytes 238 to 239 or platform bytes 252 to 267, are gaps that the copy leaves at zero. Changing a
// row changes the file format for packing and unpacking alike.
constexpr Span kSpans[] = {
    {0, 9, 0, 0},        {9, 1, 9, 1},        {10, 31, 10, 0},     {41, 81, 41, 0},     {122, 81, 122, 0},
    {203, 31, 203, 0},   {234, 4, 234, 4},    {240, 4, 240, 4},    {244, 4, 244, 4},    {248, 4, 248, 4},
    {252, 4, 268, 4},    {256, 4, 272, 4},    {260, 4, 292, 4},    {264, 4, 296, 4},    {268, 4, 312, 4},
    {272, 8, 320, 8},    {280, 9, 328, 0},    {296, 8, 344, 8},    {304, 8, 352, 8},    {312, 16, 376, 16},
    {328, 8, 392, 4},    {336, 16, 400, 16},  {352, 8, 416, 8},
};

// Copies a span into a zeroed record: whole, or only its field proper (a
// text up to its NUL, which then ends it) when `fieldsOnly`.
void copySpan(const Span &s, char *to, const char *from, bool fieldsOnly)
{
    // A whole copy also carries whatever follows a text's NUL or a field's own bytes, as in the
    // row of size 8 with a field of 4. With fieldsOnly those bytes stay zero, so equal records
    // give equal file bytes. A text of size 31 then yields at most 30 bytes, which leaves the last
    // one as its NUL.
    if (!fieldsOnly)
        std::memcpy(to, from, size_t(s.size));
    else if (s.field == 0)
        std::memcpy(to, from, strnlen(from, size_t(s.size - 1)));
    else
        std::memcpy(to, from, size_t(s.field));
}

// Platform offsets of the fields named by role.
constexpr int kOffExchange = 9, kOffSecurityID = 10, kOffName = 41, kOffShortName = 122;
// Four single characters that sit side by side; the span table moves them as one block of 4 bytes.
constexpr int kOffCode1 = 234, kOffProduct = 235, kOffType = 236, kOffCode4 = 237;
constexpr int kOffA = 240, kOffB = 244, kOffC = 248, kOffD = 268, kOffE = 272, kOffTick = 320;

qint32 intAt(const char *record, int offset)
{
    // Copied bytewise because a char buffer promises no alignment for an integer. The value is in
    // the machine's own byte order, unlike the big-endian frame header.
    qint32 v;
    std::memcpy(&v, record + offset, sizeof v);
    return v;
}

void setInt(char *record, int offset, qint32 v)
{
    std::memcpy(record + offset, &v, sizeof v);
}

double doubleAt(const char *record, int offset)
{
    double v;
    std::memcpy(&v, record + offset, sizeof v);
    return v;
}

void setDouble(char *record, int offset, double v)
{
    std::memcpy(record + offset, &v, sizeof v);
}

QString textAt(const char *record, int offset, int size)
{
    // The length is bounded by the field size, so a field filled to its last byte without a NUL
    // does not read into its neighbour.
    return Util::Str2QStr(std::string(record + offset, strnlen(record + offset, size_t(size))));
}

// Puts GBK text into a field. Text that does not fit (too long, or with a
// NUL inside) is cut when `cut`, else refused.
bool setText(char *record, int offset, int size, const QString &text, bool cut)
{
    const std::string bytes = Util::QStr2str(text);
    // A length short of the full text means a NUL inside it. One byte is reserved for the
    // terminator: a field of 31 takes 30 bytes, while 31 bytes are refused or cut to 30.
    size_t n = strnlen(bytes.data(), bytes.size());
    if (n != bytes.size() || n >= size_t(size)) {
        if (!cut)
            return false;
        n = std::min(n, size_t(size - 1));
    }
    // Writes no NUL of its own, so the record must have been zeroed beforehand.
    std::memcpy(record + offset, bytes.data(), n);
    return true;
}

QString codeText(char c)
{
    // A zero code becomes an empty column, which parseTxt turns back into zero.
    return c ? QString(QChar::fromLatin1(c)) : QString();
}

// A name cannot carry the text file's separators.
QString lineSafe(QString text)
{
    // Replaced one for one by blanks. A bar left in would shift the columns after it, and a line
    // break would split the record in two.
    for (QChar &c : text)
        if (c == QLatin1Char('|') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return text;
}

void log(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
}

} // namespace

void packRecord(const char *platform, char *file, const Format &format)
{
    // Clears the gaps between the spans, so no leftover bytes of the caller's buffer reach the
    // file.
    std::memset(file, 0, kFileRecordSize);
    for (const Span &s : kSpans)
        copySpan(s, file + s.file, platform + s.platform, format.fieldsOnly);
}

// Reverses packRecord and then fills the eleven platform integers the file does not hold: six
// become 1 and five repeat a stored value. The copies must come after the span loop, since they
// read fields that the loop has just restored.
void unpackRecord(const char *file, char *platform, const Format &format)
{
    std::memset(platform, 0, kPlatformRecordSize);
    for (const Span &s : kSpans) {
        copySpan(s, platform + s.platform, file + s.file, format.fieldsOnly);
        if (s.field == 0)
            platform[s.platform + s.size - 1] = 0;
    }
    for (int offset : {252, 260, 276, 284, 300, 308})
        setInt(platform, offset, 1);
    // With kOffA 100, kOffB 5000 and kOffD 8000, offset 256 gets 5000, offsets 264 and 288 get
    // 100, and offset 280 gets 8000.
    setInt(platform, 256, intAt(platform, kOffB));
    setInt(platform, 264, intAt(platform, kOffA));
    setInt(platform, 288, intAt(platform, kOffA));
    setInt(platform, 280, intAt(platform, kOffD));
    setInt(platform, 304, intAt(platform, 292));
}

// Builds the part in front of the records: magic, version, then the header as a serialised
// QString. The records are not written here; their size and count merely reserve room for the
// caller to append them. The 16 bytes cover two 4-byte numbers and the string's 4-byte length, and
// each header character takes 2 more.
QByteArray frameBytes(quint32 magic, const QString &header, int recordSize, int recordCount)
{
    QByteArray bytes;
    bytes.reserve(16 + header.size() * 2 + recordSize * recordCount);
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::BigEndian);
        out << magic << kVersion;
        out.setVersion(kStreamVersion);
        out << header;
    }
    return bytes;
}

// Checks magic and version before reading the string, so a foreign file is rejected early. On
// success, offset is where the records begin and count is how many there are; on failure both are
// left alone.
bool parseFrame(const QByteArray &bytes, quint32 magic, int recordSize, QString &header, int &offset, int &count)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    quint32 m = 0;
    qint32 version = 0;
    in >> m >> version;
    if (in.status() != QDataStream::Ok || m != magic || version != kVersion)
        return false;
    in.setVersion(kStreamVersion);
    in >> header;
    if (in.status() != QDataStream::Ok)
        return false;
    // The stream position after the header marks the first record. If 720 bytes remain at a record
    // size of 360, the count is 2; 800 would leave 80 over and be refused. No remaining bytes at
    // all is a valid count of 0.
    const qint64 start = in.device()->pos();
    const qint64 rest = bytes.size() - start;
    // A torn last record means a torn file.
    if (rest % recordSize != 0)
        return false;
    offset = int(start);
    count = int(rest / recordSize);
    return true;
}

// Joins five header fields with bars and appends the packed records. The count written is
// header.count as given, not the size of the vector, and parseDat later compares it with the
// records found.
QByteArray datBytes(const Header &header, const std::vector<PlatformRecord> &records, const Format &format)
{
    const QString text = QStringList{header.date.trimmed(), header.time.trimmed(), header.group.trimmed(),
                                     QString::number(header.count), QString::number(header.flag)}
                             .join(QLatin1Char('|'));
    QByteArray bytes = frameBytes(format.magic, text, kFileRecordSize, int(records.size()));
    char file[kFileRecordSize];
    for (const PlatformRecord &r : records) {
        packRecord(r.data(), file, format);
        bytes.append(file, kFileRecordSize);
    }
    return bytes;
}

// Writes one line of 13 columns per record, after a header line with date, number of records and
// flag. Here the count comes from the vector. An empty vector gives empty output without a header
// line. When stop returns true the result is false and out keeps its old content.
bool txtBytes(const Header &header, const std::vector<PlatformRecord> &records, QByteArray &out, bool (*stop)())
{
    QString text;
    for (size_t i = 0; i < records.size(); ++i) {
        if (stop && stop())
            return false;
        const char *r = records[i].data();
        if (i == 0)
            text += header.date.trimmed() + QLatin1Char('|') + QString::number(records.size()) + QLatin1Char('|') +
                    QString::number(header.flag) + QLatin1Char('\n');
        // The price tick is stored as a code: 0.01 becomes 2 and any other value 3, which parseTxt
        // reads back as 0.01 and 0.001.
        const bool cent = Util::JudgeDoubleEquals(doubleAt(r, kOffTick), 0.01);
        text += QStringList{textAt(r, kOffSecurityID, 31),
                            codeText(r[kOffExchange]),
                            lineSafe(textAt(r, kOffShortName, 81).trimmed()),
                            codeText(r[kOffType]),
                            cent ? QStringLiteral("2") : QStringLiteral("3"),
                            QString::number(intAt(r, kOffA)),
                            QString::number(intAt(r, kOffC)),
                            QString::number(intAt(r, kOffE)),
                            QString::number(intAt(r, kOffB)),
                            QString::number(intAt(r, kOffD)),
                            codeText(r[kOffCode1]),
                            codeText(r[kOffProduct]),
                            codeText(r[kOffCode4])}
                    .join(QLatin1Char('|'));
        // The last line gets no line break, so splitting the file again yields no empty line at
        // the end.
        if (i + 1 < records.size())
            text += QLatin1Char('\n');
    }
    out = text.toUtf8();
    return true;
}

// Reads what datBytes writes. The records are cleared first and the header is filled before its
// numbers are checked, so after Unreadable the header may already hold new values.
ReadResult parseDat(const QByteArray &bytes, Header &header, std::vector<PlatformRecord> &records,
                    const Format &format)
{
    records.clear();
    QString text;
    int offset = 0, n = 0;
    if (!parseFrame(bytes, format.magic, kFileRecordSize, text, offset, n))
        return ReadResult::Unreadable;
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    // Empty parts are kept in the split, so a blank date or group still counts and the five
    // positions do not move.
    if (parts.size() != 5)
        return ReadResult::Unreadable;
    bool countOk = false, flagOk = false;
    header.date = parts[0].trimmed();
    header.time = parts[1].trimmed();
    header.group = parts[2].trimmed();
    header.count = parts[3].toInt(&countOk);
    header.flag = parts[4].toInt(&flagOk);
    if (!countOk || !flagOk)
        return ReadResult::Unreadable;

    records.reserve(size_t(n));
    PlatformRecord platform;
    for (int i = 0; i < n; ++i) {
        unpackRecord(bytes.constData() + offset + i * kFileRecordSize, platform.data(), format);
        // A record without a security ID is dropped. The check at the end compares header.count
        // with n, the records in the file, so dropping one does not cause CountDiffers.
        if (platform[kOffSecurityID] != 0)
            records.push_back(platform);
    }
    // A count of zero or less in the header means there is nothing to compare with.
    return header.count <= 0 || header.count == n ? ReadResult::Ok : ReadResult::CountDiffers;
}

// Reads text lines of varying length, filling in defaults for columns a short line lacks. Strict
// parsing refuses the whole file on an empty ID, an oversized text or a bad number; lenient
// parsing cuts texts and lets a bad number count as 0. Of the header line just the count is taken
// over, so date and flag keep the caller's values.
ReadResult parseTxt(const QByteArray &bytes, Header &header, std::vector<PlatformRecord> &records,
                    const Format &format)
{
    const bool lenient = format.lenientText;
    records.clear();
    bool haveHeader = false;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The first line without a bar, an empty one included, ends the reading; lines after it
        // are ignored.
        if (!line.contains(QLatin1Char('|')))
            break;
        const QStringList p = line.split(QLatin1Char('|'), Qt::KeepEmptyParts);
        // A header and a shortest record both have three columns, so position decides: the first
        // such line is the header, in lenient mode only if it is the very first line. Later
        // three-column lines are records of ID, exchange and name.
        if (p.size() == 3 && !haveHeader && (!lenient || i == 0)) {
            haveHeader = true;
            bool ok = false;
            header.count = p[1].toInt(&ok);
            if (!ok && !lenient)
                return ReadResult::Unreadable;
            continue;
        }
        if (p.size() < 3) {
            if (lenient)
                break;
            continue;
        }
        // Starts zeroed, so the texts set below end in a NUL and fields without a column stay 0.
        PlatformRecord rec{};
        char *r = rec.data();
        const QString id = p[0].trimmed();
        const QString name = p[2].trimmed();
        if ((id.isEmpty() && !lenient) || !setText(r, kOffSecurityID, 31, id, lenient) ||
            !setText(r, kOffName, 81, name, lenient) || !setText(r, kOffShortName, 81, name, lenient))
            return ReadResult::Unreadable;
        const auto code = [&](int k) { return p[k].isEmpty() ? char(0) : char(p[k].at(0).toLatin1()); };
        const auto number = [&](int k, bool &ok) {
            bool one = false;
            const int v = p[k].toInt(&one);
            // One failed conversion keeps ok false for the rest of the line, so a single check
            // after all columns is enough.
            ok = ok && one;
            return v;
        };
        const QString exchange = p[1].trimmed();
        r[kOffExchange] = exchange.isEmpty() ? char(0) : char(exchange.at(0).toLatin1());
        // Stands for lines with fewer than five columns, which carry no tick code.
        double tick = 0.001;
        bool ok = true;
        if (p.size() > 4) {
            r[kOffType] = code(3);
            tick = p[4].toInt() == 2 ? 0.01 : 0.001;
        }
        setDouble(r, kOffTick, tick);
        if (p.size() > 5)
            setInt(r, kOffA, number(5, ok));
        if (p.size() > 6)
            setInt(r, kOffC, number(6, ok));
        // Short lines lack the last three limits: kOffE then repeats kOffC, and the other two
        // become 1000000. A line of seven columns with 100 and 1 at the end gives kOffA 100, kOffC
        // 1, kOffE 1, kOffB and kOffD 1000000. The columns do not follow the order of the offsets:
        // 5 to 9 are A, C, E, B, D, just as txtBytes writes them.
        if (p.size() < 10) {
            setInt(r, kOffE, intAt(r, kOffC));
            setInt(r, kOffB, 1000000);
            setInt(r, kOffD, 1000000);
        } else {
            setInt(r, kOffE, number(7, ok));
            setInt(r, kOffB, number(8, ok));
            setInt(r, kOffD, number(9, ok));
        }
        if (!ok && !lenient)
            return ReadResult::Unreadable;
        if (p.size() > 10)
            r[kOffCode1] = code(10);
        if (p.size() > 11)
            r[kOffProduct] = code(11);
        if (p.size() > 12)
            r[kOffCode4] = code(12);
        records.push_back(rec);
    }
    // A lenient header whose count did not parse leaves 0 here, which turns the comparison off.
    return header.count < 1 || header.count == int(records.size()) ? ReadResult::Ok : ReadResult::CountDiffers;
}

// One mutex for the whole process, created on first use. saveFile does not take it, so a caller
// that needs writes to run one at a time must hold it around the call.
QMutex &writerMutex()
{
    static QMutex mutex;
    return mutex;
}

// Returns false for any state other than Regular and then leaves bytes unchanged. The size limit
// of 64 MiB also keeps the length within the int that QByteArray is given.
bool readFile(const QString &path, QByteArray &bytes)
{
    std::string data;
    if (lanos::readRegularFile(QFile::encodeName(path).toStdString(), kMaxFileBytes, &data) !=
        lanos::FileState::Regular)
        return false;
    bytes = QByteArray(data.data(), int(data.size()));
    return true;
}

// Writes the finished bytes and reports through the log. It returns nothing, so a failed write
// does not reach the caller; label, count and noun serve the messages alone.
void saveFile(const QString &path, const QByteArray &bytes, const QString &label, int count, const QString &noun)
{
    // The folder has to exist before the file can be written into it.
    makeProgramFolder(QFileInfo(path).absolutePath());
    log(label + QStringLiteral("文件已成功打开"));
    log(QStringLiteral("共计%1支%2准备写入%3文件中").arg(count).arg(noun, label));
    // A regular file of the program folder, a link at the path replaced.
    QString why;
    if (!writeProgramFile(path, bytes, &why)) {
        log(QStringLiteral("写文件%1失败：").arg(label) + why);
        // Only a cache, rebuilt from the counter: one message in the run for
        // all of them.
        tellProgramFileUnsaved(path, QStringLiteral("证券信息缓存文件"), why,
                               QStringLiteral("下次登录时将重新向柜台查询证券信息"), QStringLiteral("证券信息缓存"));
        return;
    }
    log(label + QStringLiteral("文件更新完毕"));
}

} // namespace secinfocache
} // namespace LOZ_SC_Space
