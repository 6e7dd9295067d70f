// The credit account's security cache files under data/secinfo/credit/:
// "MySecInfo.dat" (the full list, binary), "MySecInfo.txt" (a reduced text
// copy) and "MyBrokerCreditSecurity.dat" (the broker's eligible list).
//
// Writers run on threads of their own over copies taken on the GUI thread,
// hold the shared cache mutex for their whole run and replace a file only
// once it is written whole. The store joins them before it goes. Readers
// trust nothing in a file: texts are cut to their field and terminated.

#include "account/credit/KplCreditUserData.h"

#include "account/credit/CreditFields.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

using credit::fieldText;

namespace {

constexpr quint32 kSecInfoMagic = 0x2C7406F8;
constexpr quint32 kBrokerMagic = 0x2CB293C6;
constexpr qint32 kVersion = 1;
constexpr int kStreamVersion = 19;
constexpr int kSecRecordSize = 360;
constexpr int kBrokerRecordSize = 80;
// The largest cache the readers take (well above any exchange's list).
constexpr qint64 kMaxCacheBytes = 256LL * 1024 * 1024;

// Copies a text field into a file slot of `width` bytes: at most width - 1
// bytes, the rest zero.
template <size_t N>
void putText(char *slot, size_t width, const char (&field)[N])
{
    std::memcpy(slot, field, std::min(strnlen(field, N), std::min(width - 1, N - 1)));
}

// And back: at most what both hold, always terminated.
template <size_t N>
void getText(char (&field)[N], const char *slot, size_t width)
{
    std::memset(field, 0, N);
    std::memcpy(field, slot, std::min(strnlen(slot, width - 1), N - 1));
}

template <class T>
void putRaw(char *slot, const T &v)
{
    std::memcpy(slot, &v, sizeof v);
}

template <class T>
void getRaw(T &v, const char *slot)
{
    std::memcpy(&v, slot, sizeof v);
}

// The file layout of a security record (offsets of the "MySecInfo.dat" rows).
void packSecurity(const CMIRUMkplSecurityField &s, char *b)
{
    std::memset(b, 0, kSecRecordSize);
    putText(b + 0, 9, s.SecurityClass);
    b[9] = s.ExchangeID;
    putText(b + 10, 31, s.SecurityID);
    putText(b + 41, 81, s.SecurityName);
    putText(b + 122, 81, s.ShortSecurityName);
    putText(b + 203, 31, s.UnderlyingSecurityID);
    b[234] = s.MarketID;
    b[235] = s.ProductID;
    b[236] = s.SecurityType;
    b[237] = s.OrderUnit;
    putRaw(b + 240, s.BuyVolumeUnit);
    putRaw(b + 244, s.MaxLimitOrderBuyVolume);
    putRaw(b + 248, s.MinLimitOrderBuyVolume);
    putRaw(b + 252, s.MaxLimitOrderSellVolume);
    putRaw(b + 256, s.MinLimitOrderSellVolume);
    putRaw(b + 260, s.MaxFixPriceOrderBuyVolume);
    putRaw(b + 264, s.MinFixPriceOrderLotVolume);
    putRaw(b + 268, s.ExtraFlags);
    putRaw(b + 272, s.PriceTick);
    putText(b + 280, 9, s.ListDate);
    putRaw(b + 296, s.ParValue);
    putRaw(b + 304, s.SecurityStatus);
    putRaw(b + 312, s.UpperLimitPrice);
    putRaw(b + 320, s.LowerLimitPrice);
    putRaw(b + 328, s.PriceLimitType);
    putRaw(b + 336, s.PreClosePrice);
    putRaw(b + 344, s.PreIOPV);
    putRaw(b + 352, s.BondInterest);
}

CMIRUMkplSecurityField unpackSecurity(const char *b)
{
    CMIRUMkplSecurityField s{};
    getText(s.SecurityClass, b + 0, 9);
    s.ExchangeID = b[9];
    getText(s.SecurityID, b + 10, 31);
    getText(s.SecurityName, b + 41, 81);
    getText(s.ShortSecurityName, b + 122, 81);
    getText(s.UnderlyingSecurityID, b + 203, 31);
    s.MarketID = b[234];
    s.ProductID = b[235];
    s.SecurityType = b[236];
    s.OrderUnit = b[237];
    getRaw(s.BuyVolumeUnit, b + 240);
    getRaw(s.MaxLimitOrderBuyVolume, b + 244);
    getRaw(s.MinLimitOrderBuyVolume, b + 248);
    getRaw(s.MaxLimitOrderSellVolume, b + 252);
    getRaw(s.MinLimitOrderSellVolume, b + 256);
    getRaw(s.MaxFixPriceOrderBuyVolume, b + 260);
    getRaw(s.MinFixPriceOrderLotVolume, b + 264);
    getRaw(s.ExtraFlags, b + 268);
    getRaw(s.PriceTick, b + 272);
    getText(s.ListDate, b + 280, 9);
    getRaw(s.ParValue, b + 296);
    getRaw(s.SecurityStatus, b + 304);
    getRaw(s.UpperLimitPrice, b + 312);
    getRaw(s.LowerLimitPrice, b + 320);
    getRaw(s.PriceLimitType, b + 328);
    getRaw(s.PreClosePrice, b + 336);
    getRaw(s.PreIOPV, b + 344);
    getRaw(s.BondInterest, b + 352);
    // The per-order-kind fields the file does not carry.
    s.SellVolumeUnit = s.FixPriceVolumeUnit = 1;
    s.MinMarketOrderBuyVolume = s.MinMarketOrderSellVolume = 1;
    s.MaxMarketOrderBuyVolume = s.MaxLimitOrderBuyVolume;
    s.MaxMarketOrderSellVolume = s.MaxLimitOrderSellVolume;
    s.MinFixPriceOrderBuyVolume = s.MinFixPriceOrderSellVolume = s.BuyVolumeUnit;
    s.MaxFixPriceOrderVolume = s.MaxFixPriceOrderBuyVolume;
    return s;
}

void packBroker(const CMIRUMkplBrokerCreditSecurityField &r, char *b)
{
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

// Opens a cache for reading: a regular file of bounded size only.
bool openCache(QFile &f, QIODevice::OpenMode mode = QIODevice::ReadOnly)
{
    const QFileInfo info(f.fileName());
    if (!info.exists() || !info.isFile() || info.size() > kMaxCacheBytes)
        return false;
    return f.open(mode);
}

// Reads fixed-size records until the stream ends (a short rest zero-filled).
template <class Each>
int readRecords(QDataStream &in, int size, Each each)
{
    QByteArray buf(size, '\0');
    int n = 0;
    while (!in.atEnd()) {
        buf.fill('\0');
        const int got = in.readRawData(buf.data(), size);
        if (got <= 0)
            break;
        each(buf.constData());
        ++n;
    }
    return n;
}

void logLine(const QString &s) { credit::logInfo(s); }

// One binary cache file: magic, version, header line, then fixed-size
// records; `noun` names what the records are in the log lines.
template <typename Record, int RecordSize, typename Pack>
void writeRecordFile(const QString &path, const QString &fileName, const QString &noun, quint32 magic,
                     const QString &header, const QVector<Record> &records, Pack pack)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        logLine(QStringLiteral("尝试写文件：打开两融%1失败").arg(fileName));
        return;
    }
    logLine(QStringLiteral("两融%1文件已成功打开").arg(fileName));
    const int count = records.size();
    logLine(QStringLiteral("共计%1支%2准备写入两融%3文件中").arg(count).arg(noun, fileName));
    QDataStream out(&f);
    out << magic << kVersion;
    out.setVersion(kStreamVersion);
    out << (header + QStringLiteral("|%1|%2").arg(count).arg(int(ApiType_Credit)));
    char buf[RecordSize];
    for (const Record &r : records) {
        pack(r, buf);
        out.writeRawData(buf, RecordSize);
    }
    if (out.status() != QDataStream::Ok || !f.commit()) {
        logLine(QStringLiteral("两融%1文件写入失败：").arg(fileName) + f.errorString());
        return;
    }
    logLine(QStringLiteral("两融%1文件更新完毕").arg(fileName));
}

// Held by every credit cache writer for its whole run: the credit accounts
// of an installation share the files.
std::mutex &secInfoFileMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

// ---------------------------------------------------------------- writers

KplCreditUserData::SecInfoSnapshot KplCreditUserData::secInfoSnapshot()
{
    SecInfoSnapshot s;
    s.path = getSecInfoDatFilePath();
    s.txtPath = getSecInfoTxtFilePath();
    s.header = strSecCacheDate.trimmed() + QLatin1Char('|') + strSecCacheTime.trimmed() + QLatin1Char('|')
               + strSecCacheGroupFlag.trimmed();
    s.date = strSecCacheDate.trimmed();
    StoreReadLock lock(this, StoreLock::Securities);
    s.records = mpCreditSecurityQrying.values().toVector();
    return s;
}

void KplCreditUserData::writeSecInfoDatFile(const SecInfoSnapshot &s)
{
    writeRecordFile<CMIRUMkplSecurityField, kSecRecordSize>(s.path, QStringLiteral("MySecInfo.dat"),
                                                            QStringLiteral("证券信息"), kSecInfoMagic, s.header,
                                                            s.records, packSecurity);
}

void KplCreditUserData::writeSecInfoTxtFile(const SecInfoSnapshot &s)
{
    QDir().mkpath(QFileInfo(s.txtPath).absolutePath());
    QSaveFile f(s.txtPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        logLine(QStringLiteral("尝试写文件：打开两融MySecInfo.txt失败"));
        return;
    }
    logLine(QStringLiteral("两融MySecInfo.txt文件已成功打开"));
    const int count = s.records.size();
    logLine(QStringLiteral("共计%1支证券信息准备写入两融MySecInfo.txt文件中").arg(count));
    QTextStream out(&f);
    out.setCodec("UTF-8");
    for (int i = 0; i < count; ++i) {
        if (credit::closing()) {
            // A cut-short list would only be rejected: the old file stays.
            f.cancelWriting();
            return;
        }
        const CMIRUMkplSecurityField &r = s.records.at(i);
        if (i == 0)
            out << s.date << '|' << count << '|' << int(ApiType_Credit) << '\n';
        out << fieldText(r.SecurityID) << '|' << QChar::fromLatin1(r.ExchangeID) << '|'
            << fieldText(r.ShortSecurityName).trimmed() << '|' << QChar::fromLatin1(r.SecurityType) << '|'
            << (r.PriceTick == 0.01 ? '2' : '3') << '|' << r.BuyVolumeUnit << '|' << r.MinLimitOrderBuyVolume << '|'
            << r.MinLimitOrderSellVolume << '|' << r.MaxLimitOrderBuyVolume << '|' << r.MaxLimitOrderSellVolume
            << '|' << QChar::fromLatin1(r.MarketID) << '|' << QChar::fromLatin1(r.ProductID) << '|'
            << QChar::fromLatin1(r.OrderUnit);
        if (i + 1 < count)
            out << '\n';
    }
    out.flush();
    if (!f.commit()) {
        logLine(QStringLiteral("两融MySecInfo.txt文件写入失败：") + f.errorString());
        return;
    }
    logLine(QStringLiteral("两融MySecInfo.txt文件更新完毕"));
}

void KplCreditUserData::writeSecInfoFiles(const SecInfoSnapshot &s)
{
    std::lock_guard<std::mutex> lock(secInfoFileMutex());
    writeSecInfoDatFile(s);
    writeSecInfoTxtFile(s);
}

void KplCreditUserData::writeBrokerCreditSecurityFile(const BrokerSnapshot &s)
{
    std::lock_guard<std::mutex> lock(secInfoFileMutex());
    writeRecordFile<CMIRUMkplBrokerCreditSecurityField, kBrokerRecordSize>(
        s.path, QStringLiteral("MyBrokerCreditSecurity.dat"), QStringLiteral("公司资格证券"), kBrokerMagic, s.header,
        s.records, packBroker);
}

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
    s.header = brokerSecCacheDate.trimmed() + QLatin1Char('|') + brokerSecCacheGroup.trimmed();
    s.records.reserve(mpCreditBrokerSecurity.size());
    for (const CMIRUMkplBrokerCreditSecurityField *r : qAsConst(mpCreditBrokerSecurity))
        if (r)
            s.records.append(*r);
    startWriter([s = std::move(s)] { writeBrokerCreditSecurityFile(s); });
}

void KplCreditUserData::startWriter(std::function<void()> body)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread t([body = std::move(body), done] {
        body();
        done->store(true);
    });
    cacheWriters.push_back({std::move(t), done});
}

void KplCreditUserData::reapFinishedWriters()
{
    for (auto it = cacheWriters.begin(); it != cacheWriters.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = cacheWriters.erase(it);
        } else {
            ++it;
        }
    }
}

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
    QFile f(getSecInfoDatFilePath());
    if (!openCache(f))
        return false;
    QDataStream in(&f);
    quint32 magic = 0;
    qint32 version = 0;
    in >> magic;
    if (magic != kSecInfoMagic)
        return false;
    in >> version;
    if (version != kVersion)
        return false;
    in.setVersion(kStreamVersion);
    QString header;
    in >> header;
    const QStringList parts = header.split(QLatin1Char('|'));
    if (in.status() != QDataStream::Ok || parts.size() != 5)
        return false;
    const QString date = parts[0].trimmed(), time = parts[1].trimmed(), group = parts[2].trimmed();
    count = parts[3].toInt();
    const int kind = parts[4].toInt();
    int read = 0;
    {
        StoreWriteLock lock(this, StoreLock::Securities);
        read = readRecords(in, kSecRecordSize, [this](const char *b) {
            const CMIRUMkplSecurityField s = unpackSecurity(b);
            if (s.SecurityID[0] != 0)
                mpCreditSecurity.insert(Util::GetSecurityKey(fieldText(s.SecurityID), s.ExchangeID), s);
        });
    }
    if (count <= 0 || read == count) {
        logLine(QStringLiteral("读取两融stock.dat, %1, %2, %3条").arg(date, time).arg(count));
        const bool ours = kind == ApiType_Credit;
        strSecCacheDate = ours ? date : QString();
        strSecCacheTime = ours ? time : QString();
        strSecCacheGroupFlag = ours ? group : QString();
        return true;
    }
    strSecCacheDate.clear();
    strSecCacheTime.clear();
    strSecCacheGroupFlag.clear();
    StoreWriteLock lock(this, StoreLock::Securities);
    mpCreditSecurity.clear();
    return false;
}

bool KplCreditUserData::vReadSecInfoTxtFile(int &count)
{
    QFile f(getSecInfoTxtFilePath());
    if (!openCache(f, QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    f.close();
    int read = 0;
    StoreWriteLock lock(this, StoreLock::Securities);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (!line.contains(QLatin1Char('|')))
            break;
        const QStringList p = line.split(QLatin1Char('|'));
        if (i == 0 && p.size() == 3) {
            count = p[1].toInt();
            continue;
        }
        if (p.size() < 3)
            break;
        CMIRUMkplSecurityField s{};
        const std::string code = p[0].trimmed().toStdString();
        std::memcpy(s.SecurityID, code.data(), std::min<size_t>(code.size(), 30));
        const QString ex = p[1].trimmed();
        s.ExchangeID = ex.isEmpty() ? 0 : ex.at(0).toLatin1();
        const std::string name = Util::QStr2str(p[2].trimmed());
        std::memcpy(s.SecurityName, name.data(), std::min<size_t>(name.size(), 80));
        std::memcpy(s.ShortSecurityName, name.data(), std::min<size_t>(name.size(), 80));
        const auto first = [](const QString &t) { return t.isEmpty() ? char(0) : t.at(0).toLatin1(); };
        if (p.size() > 4) {
            s.SecurityType = first(p[3]);
            s.PriceTick = p[4].trimmed() == QLatin1String("2") ? 0.01 : 0.001;
        }
        if (p.size() > 5)
            s.BuyVolumeUnit = p[5].toInt();
        if (p.size() > 6)
            s.MinLimitOrderBuyVolume = p[6].toInt();
        if (p.size() < 10) {
            s.MinLimitOrderSellVolume = s.MinLimitOrderBuyVolume;
            s.MaxLimitOrderBuyVolume = s.MaxLimitOrderSellVolume = 1000000;
        } else {
            s.MinLimitOrderSellVolume = p[7].toInt();
            s.MaxLimitOrderBuyVolume = p[8].toInt();
            s.MaxLimitOrderSellVolume = p[9].toInt();
        }
        if (p.size() > 10)
            s.MarketID = first(p[10]);
        if (p.size() > 11)
            s.ProductID = first(p[11]);
        if (p.size() > 12)
            s.OrderUnit = first(p[12]);
        mpCreditSecurity.insert(Util::GetSecurityKey(fieldText(s.SecurityID), s.ExchangeID), s);
        ++read;
    }
    if (count < 1 || read == count)
        return true;
    strSecCacheDate.clear();
    strSecCacheTime.clear();
    strSecCacheGroupFlag.clear();
    return false;
}

bool KplCreditUserData::vReadBrokerCreditSecurityFile(int &count)
{
    QFile f(getBrokerCreditSecurityDatFilePath());
    if (!openCache(f))
        return false;
    QDataStream in(&f);
    quint32 magic = 0;
    qint32 version = 0;
    in >> magic;
    if (magic != kBrokerMagic)
        return false;
    in >> version;
    if (version != kVersion)
        return false;
    in.setVersion(kStreamVersion);
    QString header;
    in >> header;
    const QStringList parts = header.split(QLatin1Char('|'));
    if (in.status() != QDataStream::Ok || parts.size() != 4)
        return false;
    const QString date = parts[0].trimmed(), group = parts[1].trimmed();
    count = parts[2].toInt();
    const int kind = parts[3].toInt();
    const int read = readRecords(in, kBrokerRecordSize, [this](const char *b) {
        auto *r = new CMIRUMkplBrokerCreditSecurityField{};
        unpackBroker(b, *r);
        if (r->SecurityID[0] == 0) {
            delete r;
            return;
        }
        const QString key = Util::GetSecurityKey(fieldText(r->SecurityID), r->ExchangeID);
        delete mpCreditBrokerSecurity.value(key);
        mpCreditBrokerSecurity.insert(key, r);
        // As for live answers: only a positive value admits a key.
        if (r->IsCollateral > 0)
            stCBSCollateral.insert(key);
        if (r->IsFinancing > 0)
            stCBSCreditBuy.insert(key);
        if (r->IsShortSelling > 0)
            stCBSCreditSell.insert(key);
    });
    if (count <= 0 || read == count) {
        logLine(QStringLiteral("读取两融broker.dat, %1, %2条").arg(date).arg(count));
        const bool ours = kind == ApiType_Credit;
        brokerSecCacheDate = ours ? date : QString();
        brokerSecCacheGroup = ours ? group : QString();
        return true;
    }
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
