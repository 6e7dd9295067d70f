// Security cache files of a spot-stock account: read before the trader
// login, written after each completed full security query.

#include "account/stock/KplStockUserData.h"

#include "account/SecInfoCache.h"
#include "account/stock/KplStockSupport.h"
#include "common/Util.h"

#include <QMutexLocker>
#include <QThread>

#include <cstring>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

namespace {

// Records are copied byte for byte between the cache format and this struct. With unequal sizes
// the copies would overrun or leave fields unset, so the build stops instead.
static_assert(sizeof(CMIRUMkplSecurityField) == secinfocache::kPlatformRecordSize, "security record layout");

bool readyToQuit()
{
    return WindowManager::quitting();
}

} // namespace

// True means that every record was filed. On a differing count the result is false, yet count
// already holds the header's figure, so callers must look at the result first.
bool KplStockUserData::vReadSecInfoDatFile(int &count)
{
    count = 0;
    QByteArray bytes;
    if (!secinfocache::readFile(getSecInfoDatFilePath(), bytes))
        return false;
    secinfocache::Header header;
    std::vector<secinfocache::PlatformRecord> records;
    const secinfocache::ReadResult result = secinfocache::parseDat(bytes, header, records);
    if (result == secinfocache::ReadResult::Unreadable)
        return false;
    count = header.count;
    StoreWriteLock lock(this, StoreLock::Securities);
    // A count mismatch empties the whole map, including securities that were there before this
    // call, and passes no date, time or group to the stamp.
    if (result == secinfocache::ReadResult::CountDiffers) {
        setSecCacheStamp();
        mpStockSecurity.clear();
        return false;
    }
    for (const secinfocache::PlatformRecord &r : records) {
        CMIRUMkplSecurityField s;
        std::memcpy(&s, r.data(), sizeof s);
        // An equal key is replaced and keys absent from the file stay, since the map is not
        // cleared on this path.
        mpStockSecurity.insert(Util::GetSecurityKey(s.SecurityID, s.ExchangeID), s);
    }
    logLine(QStringLiteral("读取现货stock.dat, %1, %2, %3条").arg(header.date, header.time).arg(header.count));
    // startSecurityCacheWriter writes flag 1 with its stamp; with another flag the records are
    // still used, but without the header's date, time and group.
    if (header.flag == 1)
        setSecCacheStamp(header.date, header.time, header.group);
    else
        setSecCacheStamp();
    return true;
}

// Unlike the dat reader, this one files the records before it looks at the count. A mismatch
// therefore returns false with the records kept, and a full read leaves the stamp as it was.
bool KplStockUserData::vReadSecInfoTxtFile(int &count)
{
    count = 0;
    QByteArray bytes;
    if (!secinfocache::readFile(getSecInfoTxtFilePath(), bytes))
        return false;
    secinfocache::Header header;
    std::vector<secinfocache::PlatformRecord> records;
    const secinfocache::ReadResult result = secinfocache::parseTxt(bytes, header, records);
    if (result == secinfocache::ReadResult::Unreadable)
        return false;
    count = header.count;
    StoreWriteLock lock(this, StoreLock::Securities);
    for (const secinfocache::PlatformRecord &r : records) {
        CMIRUMkplSecurityField s;
        std::memcpy(&s, r.data(), sizeof s);
        mpStockSecurity.insert(Util::GetSecurityKey(s.SecurityID, s.ExchangeID), s);
    }
    if (result == secinfocache::ReadResult::CountDiffers) {
        setSecCacheStamp();
        return false;
    }
    return true;
}

void KplStockUserData::startSecurityCacheWriter()
{
    // The writer gets its own copy: the query map changes again with the
    // next full query, and the writer may run past this store's next steps.
    std::vector<secinfocache::PlatformRecord> records;
    {
        StoreReadLock lock(this, StoreLock::Securities);
        records.resize(size_t(mpStockSecurityQrying.size()));
        size_t i = 0;
        for (auto it = mpStockSecurityQrying.constBegin(); it != mpStockSecurityQrying.constEnd(); ++it, ++i)
            std::memcpy(records[i].data(), &it.value(), sizeof(CMIRUMkplSecurityField));
    }
    secinfocache::Header header;
    header.date = strSecCacheDate;
    header.time = strSecCacheTime;
    header.group = strSecCacheGroupFlag;
    header.count = int(records.size());
    header.flag = 1;
    const QString datPath = getSecInfoDatFilePath();
    const QString txtPath = getSecInfoTxtFilePath();

    // Waits for this store's previous writer, which blocks the caller until that one is done.
    // Without it the pointer below would be overwritten while its thread still runs.
    joinSecurityCacheWriter();
    // The lambda captures copies and not this, so the thread touches no member of the store.
    secCacheWriter = QThread::create([records = std::move(records), header, datPath, txtPath] {
        // The join covers this store's own writer; the shared mutex also keeps out other holders,
        // and it is held across both files.
        QMutexLocker guard(&secinfocache::writerMutex());
        secinfocache::saveFile(datPath, secinfocache::datBytes(header, records), QStringLiteral("现货MySecInfo.dat"),
                               header.count);
        QByteArray txt;
        if (secinfocache::txtBytes(header, records, txt, &readyToQuit))
            secinfocache::saveFile(txtPath, txt, QStringLiteral("现货MySecInfo.txt"), header.count);
    });
    secCacheWriter->start();
}

// Does nothing without a writer. The wait must precede the delete, because destroying a running
// QThread aborts the process; the null makes a repeated call harmless.
void KplStockUserData::joinSecurityCacheWriter()
{
    if (!secCacheWriter)
        return;
    secCacheWriter->wait();
    delete secCacheWriter;
    secCacheWriter = nullptr;
}

} // namespace LOZ_SC_Space
