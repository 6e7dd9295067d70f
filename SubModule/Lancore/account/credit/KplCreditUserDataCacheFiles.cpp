// The credit account's security cache files under data/secinfo/credit/:
// "MySecInfo.dat" (the full list, binary) and "MySecInfo.txt" (a reduced
// text copy) in the security-cache format both account kinds share, and
// "MyBrokerCreditSecurity.dat" (the broker's eligible list).
//
// Writers run on threads of their own over copies taken on the GUI thread,
// hold the cache writers' lock of all accounts for their whole run and
// replace a file only once it is written whole. The store joins them before
// it goes. Readers trust nothing in a file: texts are cut to their field and
// terminated.

#include "account/credit/KplCreditUserData.h"

#include "account/credit/CreditFields.h"

#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

using credit::fieldText;

namespace {

// Records travel between this struct and the shared format's raw records by memcpy of the struct's
// size. Were the sizes to differ, a copy would run past its target or leave part of it unset, so
// the build stops instead.
static_assert(sizeof(CMIRUMkplSecurityField) == secinfocache::kPlatformRecordSize, "security record layout");

constexpr quint32 kBrokerMagic = 0x2CB293C6;
// Must agree with the offsets in packBroker and unpackBroker: the last slot starts at 76, which
// leaves it four bytes.
constexpr int kBrokerRecordSize = 80;

// Copies a text field into a file slot of `width` bytes: at most width - 1
// bytes, the rest zero.
template <size_t N>
void putText(char *slot, size_t width, const char (&field)[N])
{
    // Writes no terminator itself and relies on the caller having zeroed the slot. With a width of
    // 31 at most 30 bytes are copied, so the last byte stays zero.
    std::memcpy(slot, field, std::min(strnlen(field, N), std::min(width - 1, N - 1)));
}

// And back: at most what both hold, always terminated.
template <size_t N>
void getText(char (&field)[N], const char *slot, size_t width)
{
    // Clearing the whole field first supplies the terminator, and the copy never reaches the
    // field's last byte. The slot is searched for width - 1 bytes at most, so a slot without a
    // terminator is not read past its end.
    std::memset(field, 0, N);
    std::memcpy(field, slot, std::min(strnlen(slot, width - 1), N - 1));
}

// The number of bytes comes from the type of v, not from the layout. A field that changes its type
// changes the file format and may run into the next slot, so the offsets and the record size have
// to follow.
template <class T>
void putRaw(char *slot, const T &v)
{
    std::memcpy(slot, &v, sizeof v);
}

// Copied rather than read through a cast pointer, as a slot inside the file's bytes need not be
// aligned for T.
template <class T>
void getRaw(T &v, const char *slot)
{
    std::memcpy(&v, slot, sizeof v);
}

// The slots: one byte for the exchange, 31 for the security's code from offset 1, then the numbers
// from 32 on. The offsets are the file format, so a change here has to be made in unpackBroker
// too, and files already written would be read wrongly.
void packBroker(const CMIRUMkplBrokerCreditSecurityField &r, char *b)
{
    // Needed for each record: the caller reuses one buffer, putText relies on zeros behind its
    // text, and bytes that belong to no slot would otherwise carry remains of the record before.
    std::memset(b, 0, kBrokerRecordSize);
    b[0] = r.ExchangeID;
    putText(b + 1, 31, r.SecurityID);
    putRaw(b + 32, r.IsCollateral);
    putRaw(b + 36, r.IsShortSelling);
    putRaw(b + 40, r.IsFinancing);
    putRaw(b + 48, r.CollateralRatio);
    putRaw(b + 56, r.FinancingMarginRatio);
    putRaw(b + 64, r.ShortSellingMarginRatio);
    putRaw(b + 72, r.IsWhiteList);
    putRaw(b + 76, r.MaxExtendTimes);
}

// The mirror of packBroker, with the same offsets. It sets only the fields that the file holds, so
// the caller passes a zeroed record to have the others defined.
void unpackBroker(const char *b, CMIRUMkplBrokerCreditSecurityField &r)
{
    r.ExchangeID = b[0];
    getText(r.SecurityID, b + 1, 31);
    getRaw(r.IsCollateral, b + 32);
    getRaw(r.IsShortSelling, b + 36);
    getRaw(r.IsFinancing, b + 40);
    getRaw(r.CollateralRatio, b + 48);
    getRaw(r.FinancingMarginRatio, b + 56);
    getRaw(r.ShortSellingMarginRatio, b + 64);
    getRaw(r.IsWhiteList, b + 72);
    getRaw(r.MaxExtendTimes, b + 76);
}

void logLine(const QString &s) { credit::logInfo(s); }

} // namespace

// ---------------------------------------------------------------- writers

KplCreditUserData::SecInfoSnapshot KplCreditUserData::secInfoSnapshot()
{
    // Gathers all that a writer needs, so that the thread never touches the store. The records
    // come from the list being queried, mpCreditSecurityQrying, and not from mpCreditSecurity,
    // which the readers below fill.
    SecInfoSnapshot s;
    s.path = getSecInfoDatFilePath();
    s.txtPath = getSecInfoTxtFilePath();
    s.header.date = strSecCacheDate;
    s.header.time = strSecCacheTime;
    s.header.group = strSecCacheGroupFlag;
    s.header.flag = ApiType_Credit;
    // Held over both the resize and the copying: the map must keep its size between them, or the
    // index would run past the records.
    StoreReadLock lock(this, StoreLock::Securities);
    s.records.resize(size_t(mpCreditSecurityQrying.size()));
    size_t i = 0;
    for (auto it = mpCreditSecurityQrying.constBegin(); it != mpCreditSecurityQrying.constEnd(); ++it, ++i)
        std::memcpy(s.records[i].data(), &it.value(), sizeof(CMIRUMkplSecurityField));
    // Taken from the records copied, so the count in the header agrees with what follows it. The
    // readers compare the two.
    s.header.count = int(s.records.size());
    return s;
}

void KplCreditUserData::writeSecInfoDatFile(const SecInfoSnapshot &s)
{
    secinfocache::saveFile(s.path, secinfocache::datBytes(s.header, s.records, secinfocache::kCreditFormat),
                           QStringLiteral("两融MySecInfo.dat"), s.header.count);
}

void KplCreditUserData::writeSecInfoTxtFile(const SecInfoSnapshot &s)
{
    // A list cut short by closing would only be rejected: the old file stays.
    QByteArray txt;
    if (secinfocache::txtBytes(s.header, s.records, txt, &credit::closing))
        secinfocache::saveFile(s.txtPath, txt, QStringLiteral("两融MySecInfo.txt"), s.header.count);
}

// One lock spans both files, so writers of two accounts cannot mix the binary list of one with the
// text of another. The two functions called take no lock themselves and rely on this one.
void KplCreditUserData::writeSecInfoFiles(const SecInfoSnapshot &s)
{
    QMutexLocker guard(&secinfocache::writerMutex());
    writeSecInfoDatFile(s);
    writeSecInfoTxtFile(s);
}

void KplCreditUserData::writeBrokerCreditSecurityFile(const BrokerSnapshot &s)
{
    QMutexLocker guard(&secinfocache::writerMutex());
    const int count = s.records.size();
    // The header text has four parts, date, group, record count and account kind, and the reader
    // refuses any other number of parts. Three records give "date|group|3|kind".
    QByteArray bytes = secinfocache::frameBytes(
        kBrokerMagic, s.header + QStringLiteral("|%1|%2").arg(count).arg(int(ApiType_Credit)), kBrokerRecordSize,
        count);
    char buf[kBrokerRecordSize];
    for (const CMIRUMkplBrokerCreditSecurityField &r : s.records) {
        packBroker(r, buf);
        bytes.append(buf, kBrokerRecordSize);
    }
    secinfocache::saveFile(s.path, bytes, QStringLiteral("两融MyBrokerCreditSecurity.dat"), count,
                           QStringLiteral("公司资格证券"));
}

// The snapshot is taken here, on the caller's thread, and moved into the body. The lambda captures
// no this, so the thread works on its own copy whatever happens to the store's maps meanwhile.
void KplCreditUserData::startSecInfoFileWriter()
{
    reapFinishedWriters();
    SecInfoSnapshot s = secInfoSnapshot();
    startWriter([s = std::move(s)] { writeSecInfoFiles(s); });
}

void KplCreditUserData::startBrokerFileWriter()
{
    reapFinishedWriters();
    BrokerSnapshot s;
    s.path = getBrokerCreditSecurityDatFilePath();
    // Trimmed here and again on reading, so padding in the stamp never makes two equal stamps
    // differ.
    s.header = brokerSecCacheDate.trimmed() + QLatin1Char('|') + brokerSecCacheGroup.trimmed();
    s.records.reserve(mpCreditBrokerSecurity.size());
    // Empty entries are left out, so the snapshot may hold fewer records than the map. The file's
    // count is therefore taken from the snapshot.
    for (const CMIRUMkplBrokerCreditSecurityField *r : qAsConst(mpCreditBrokerSecurity))
        if (r)
            s.records.append(*r);
    startWriter([s = std::move(s)] { writeBrokerCreditSecurityFile(s); });
}

// The flag is shared by the thread and its list entry, so it outlives whichever goes first. It is
// set after the body returns, which lets reapFinishedWriters join without a real wait. A body must
// let no exception out, as one that leaves a thread's function ends the program.
void KplCreditUserData::startWriter(std::function<void()> body)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread t([body = std::move(body), done] {
        body();
        done->store(true);
    });
    cacheWriters.push_back({std::move(t), done});
}

// Clears away finished threads before a new one starts, so the list does not grow with every save.
// A writer still at work is passed over, and the caller never waits for a file.
void KplCreditUserData::reapFinishedWriters()
{
    for (auto it = cacheWriters.begin(); it != cacheWriters.end();) {
        if (it->done->load()) {
            // The join has to come before the erase: destroying a std::thread that is still
            // joinable ends the program.
            it->thread.join();
            it = cacheWriters.erase(it);
        } else {
            ++it;
        }
    }
}

// Unlike the reaping above, this waits for writers still at work. It has to run before
// cacheWriters is destroyed, for the same reason as the join there.
void KplCreditUserData::joinCacheWriters()
{
    for (CacheWriter &w : cacheWriters)
        if (w.thread.joinable())
            w.thread.join();
    cacheWriters.clear();
}

// ---------------------------------------------------------------- readers

bool KplCreditUserData::vReadSecInfoDatFile(int &count)
{
    QByteArray bytes;
    // On a file that cannot be read or parsed the method leaves count, the stamp and the
    // securities as they were.
    if (!secinfocache::readFile(getSecInfoDatFilePath(), bytes))
        return false;
    secinfocache::Header header;
    std::vector<secinfocache::PlatformRecord> records;
    const secinfocache::ReadResult result =
        secinfocache::parseDat(bytes, header, records, secinfocache::kCreditFormat);
    if (result == secinfocache::ReadResult::Unreadable)
        return false;
    count = header.count;
    // A list whose length differs from its header is not used at all: the stamp is emptied and the
    // securities already in the store go too. The caller still gets the header's count along with
    // false.
    if (result == secinfocache::ReadResult::CountDiffers) {
        setSecCacheStamp();
        StoreWriteLock lock(this, StoreLock::Securities);
        mpCreditSecurity.clear();
        return false;
    }
    storeSecInfoRecords(records);
    logLine(QStringLiteral("读取两融stock.dat, %1, %2, %3条").arg(header.date, header.time).arg(header.count));
    // Records written under another kind of account stay loaded, but the stamp is emptied, so the
    // list does not pass for a dated one of this account kind.
    if (header.flag == ApiType_Credit)
        setSecCacheStamp(header.date, header.time, header.group);
    else
        setSecCacheStamp();
    return true;
}

bool KplCreditUserData::vReadSecInfoTxtFile(int &count)
{
    QByteArray bytes;
    if (!secinfocache::readFile(getSecInfoTxtFilePath(), bytes))
        return false;
    // Without a header line the count given is the one to match.
    secinfocache::Header header;
    // Given before parsing: if the caller passes 5000 and the text has no header line, 5000
    // records are expected. A header line in the file replaces that number, and count returns
    // whichever was used.
    header.count = count;
    std::vector<secinfocache::PlatformRecord> records;
    const secinfocache::ReadResult result =
        secinfocache::parseTxt(bytes, header, records, secinfocache::kCreditFormat);
    if (result == secinfocache::ReadResult::Unreadable)
        return false;
    count = header.count;
    // Other than the binary reader, this one files the records before it looks at the count, so a
    // list of the wrong length stays in the store and only the stamp is emptied. On success the
    // stamp is left untouched.
    storeSecInfoRecords(records);
    if (result == secinfocache::ReadResult::CountDiffers) {
        setSecCacheStamp();
        return false;
    }
    return true;
}

// Adds to the map without clearing it: securities not in the file stay, and of two records with
// one key the later wins. It takes the write lock itself, so callers must not hold it.
void KplCreditUserData::storeSecInfoRecords(const std::vector<secinfocache::PlatformRecord> &records)
{
    StoreWriteLock lock(this, StoreLock::Securities);
    for (const secinfocache::PlatformRecord &r : records) {
        CMIRUMkplSecurityField s;
        std::memcpy(&s, r.data(), sizeof s);
        mpCreditSecurity.insert(Util::GetSecurityKey(fieldText(s.SecurityID), s.ExchangeID), s);
    }
}

bool KplCreditUserData::vReadBrokerCreditSecurityFile(int &count)
{
    QByteArray bytes;
    if (!secinfocache::readFile(getBrokerCreditSecurityDatFilePath(), bytes))
        return false;
    QString header;
    int offset = 0, read = 0;
    if (!secinfocache::parseFrame(bytes, kBrokerMagic, kBrokerRecordSize, header, offset, read))
        return false;
    const QStringList parts = header.split(QLatin1Char('|'));
    // Checked before any record is filed, so a header of another shape leaves the store as it was.
    if (parts.size() != 4)
        return false;
    const QString date = parts[0].trimmed(), group = parts[1].trimmed();
    count = parts[2].toInt();
    const int kind = parts[3].toInt();
    for (int i = 0; i < read; ++i) {
        auto *r = new CMIRUMkplBrokerCreditSecurityField{};
        unpackBroker(bytes.constData() + offset + i * kBrokerRecordSize, *r);
        // A record without a code can have no key and is skipped, yet it still counts in read,
        // which is compared with the header's count below.
        if (r->SecurityID[0] == 0) {
            delete r;
            continue;
        }
        const QString key = Util::GetSecurityKey(fieldText(r->SecurityID), r->ExchangeID);
        // The map owns its records, so the one being replaced is freed first. For a new key
        // value() gives null, and deleting that does nothing.
        delete mpCreditBrokerSecurity.value(key);
        mpCreditBrokerSecurity.insert(key, r);
        // As for live answers: only a positive value admits a key.
        if (r->IsCollateral > 0)
            stCBSCollateral.insert(key);
        if (r->IsFinancing > 0)
            stCBSCreditBuy.insert(key);
        if (r->IsShortSelling > 0)
            stCBSCreditSell.insert(key);
    }
    // A header count of zero or less is not compared. Otherwise the numbers must agree: 3
    // announced and 3 read is accepted, 3 announced and 2 read leads to the clearing below.
    if (count <= 0 || read == count) {
        logLine(QStringLiteral("读取两融broker.dat, %1, %2条").arg(date).arg(count));
        // Records of another account kind are kept, but with date and group emptied they carry no
        // stamp.
        const bool ours = kind == ApiType_Credit;
        brokerSecCacheDate = ours ? date : QString();
        brokerSecCacheGroup = ours ? group : QString();
        return true;
    }
    // The records were filed while reading, so a wrong count has to undo them. This empties the
    // map and the three sets whole, including what was there before the call, so the sets never
    // name a security the map lacks.
    brokerSecCacheDate.clear();
    brokerSecCacheGroup.clear();
    qDeleteAll(mpCreditBrokerSecurity);
    mpCreditBrokerSecurity.clear();
    stCBSCollateral.clear();
    stCBSCreditBuy.clear();
    stCBSCreditSell.clear();
    return false;
}

} // namespace LOZ_SC_Space
