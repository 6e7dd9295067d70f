#include "shell/TerminalIdentity.h"

#include "common/Util.h"
#include "shell/DiskInfoSource.h"
#include "shell/MasterHardDiskSerial.h"

#include <lanos/RegularFile.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace LOZ_SC_Space {

namespace {

// Upper bound of a credential file; anything larger is not ours.
constexpr qint64 kMaxCredentialFileSize = 4096;
constexpr unsigned char kFirst = 0x21;
constexpr unsigned char kLast = 0x7e;
constexpr int kSpan = kLast - kFirst + 1;

bool isCredentialChar(unsigned char c) { return c >= kFirst && c <= kLast; }

constexpr int kCheckLength = 16;

// Ties the credential to the key: under another key the file is refused.
QByteArray checkValue(const QByteArray &plain, const QString &keyText)
{
    return QMessageAuthenticationCode::hash(plain, keyText.toUtf8(), QCryptographicHash::Sha256)
        .toHex()
        .left(kCheckLength);
}

std::string lastChars(const std::string &s, size_t n)
{
    return s.size() > n ? s.substr(s.size() - n) : s;
}

} // namespace

TerminalIdentity::TerminalIdentity(ProgramFolderFn programFolder, LogFn logInfo)
    : m_programFolder(std::move(programFolder)), m_logInfo(std::move(logInfo))
{
}

TerminalIdentity::~TerminalIdentity() = default;

void TerminalIdentity::setProgramFolderFn(ProgramFolderFn fn) { m_programFolder = std::move(fn); }
void TerminalIdentity::setLogFn(LogFn fn) { m_logInfo = std::move(fn); }
void TerminalIdentity::setDiskInfoSource(IDiskInfoSource *source) { m_diskSource = source; }
void TerminalIdentity::setCredentialKeyText(const QString &keyText) { m_keyText = keyText; }

IDiskInfoSource *TerminalIdentity::diskSource()
{
    if (m_diskSource)
        return m_diskSource;
    if (!m_systemDisk)
        m_systemDisk = createSystemDiskInfoSource();
    return m_systemDisk.get();
}

void TerminalIdentity::keepLast32(const QString &step)
{
    const std::string original = hdSerial;
    hdSerial = lastChars(hdSerial, 32);
    report(QStringLiteral("[%1] HDSOriginal:%2, _HDSerial:%3")
               .arg(step, Util::Str2QStr(original), Util::Str2QStr(hdSerial)));
}

void TerminalIdentity::report(const QString &message) const
{
    qDebug().noquote() << message;
    if (m_logInfo)
        m_logInfo(message);
}

bool TerminalIdentity::detectHDSNInfo1()
{
    MasterHardDiskSerial reader(diskSource());
    std::vector<char> serial;
    bool firstReader = false;
    if (reader.GetSerialNo(serial, firstReader) != 0 || serial.empty())
        return false;
    hdSerial.assign(serial.begin(), serial.end());

    // Some drives report a placeholder of zeros; such a serial does not
    // tell computers apart.
    if (hdSerial.size() >= 30 && hdSerial.compare(0, 15, "0000_0000_0000_") == 0) {
        int zeros = 0;
        int alnum = 0;
        for (char c : hdSerial) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (std::isalpha(u) || std::isdigit(u))
                ++alnum;
            if (c == '0')
                ++zeros;
        }
        const double share = alnum > 0 ? double(zeros) / double(alnum) : 1.0;
        qDebug().noquote() << QStringLiteral("HDSNratioZero = ") + QStringLiteral("%1%").arg(share * 100.0);
        if (share > 0.899999) {
            report(QStringLiteral("detectHDSNInfo1() ERROR, too many 0s, _HDSerial=") + Util::Str2QStr(hdSerial));
            hdSerial.clear();
            return false;
        }
    }
    keepLast32(QStringLiteral("detectHDSNInfo1"));
    return true;
}

bool TerminalIdentity::detectCDiskInfo()
{
    uint32_t volumeSerial = 0;
    const bool ok = diskSource()->systemVolumeSerial(volumeSerial);
    if (ok)
        hdSerial = QString::number(volumeSerial, 16).toStdString();
    keepLast32(QStringLiteral("detectCDiskInfo"));
    return ok;
}

bool TerminalIdentity::detectHDSNInfo2WithAdminRights()
{
    MasterHardDiskSerial reader(diskSource());
    if (reader.GetSerialNoWithRights(0, hdSerial)) {
        keepLast32(QStringLiteral("detectHDSNInfo2WithAdminRights"));
        return true;
    }
    report(QStringLiteral("detectHDSNInfo2WithAdminRights() ERROR, _HDSerial=") + Util::Str2QStr(hdSerial));
    hdSerial.clear();
    return false;
}

void TerminalIdentity::resetHDSerial()
{
    hdSerial = "00000000";
}

QString TerminalIdentity::credentialFilePath() const
{
    QString dir = m_programFolder ? m_programFolder() : QString();
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(dir) + QStringLiteral("/data/misc/dm-LOZ.dat");
}

bool TerminalIdentity::GetDmLOZdat()
{
    if (m_keyText.isEmpty()) {
        qDebug() << "no credential key setting";
        return false;
    }
    const QString path = credentialFilePath();
    // Only a regular file: a FIFO in its place would block the start-up.
    lanos::FileState state = lanos::FileState::Error;
    const int fd = lanos::openRegularFile(QFile::encodeName(path).toStdString(), O_RDONLY, 0, lanos::Links::Follow,
                                          &state);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        qDebug() << "couldn't open dm-LOZ.dat";
        return false;
    }
    const qint64 size = file.size();
    if (size <= 0) {
        qDebug() << "dm_LOZ.dat size() is 0";
        return false;
    }
    // A credential others can read is no longer the owner's secret.
    const QFileDevice::Permissions perms = QFileInfo(path).permissions();
    if (perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) {
        qDebug() << "dm-LOZ.dat must be readable by its owner only";
        return false;
    }
    if (size > kMaxCredentialFileSize) {
        qDebug() << "dm-LOZ.dat is too large";
        return false;
    }
    QByteArray buffer(int(size) + 1, '\0');
    if (file.read(buffer.data(), size) < size)
        return false;
    const QByteArray content(buffer.constData());
    storedCredential = QString::fromLatin1(content.left(int(credentialLength)));
    const QString decoded = content.size() == credentialLength + kCheckLength ? GetDecodedDP() : QString();
    if (decoded.isEmpty() || checkValue(decoded.toLatin1(), m_keyText) != content.mid(int(credentialLength))) {
        qDebug() << "dm-LOZ.dat holds no valid credential";
        storedCredential.clear();
        return false;
    }
    // After the trial decoding, which leaves the key text here.
    storedCredentialDate = QFileInfo(path).lastModified().toString(QStringLiteral("yyyyMMdd"));
    return true;
}

QString TerminalIdentity::GetDecodedDP()
{
    const int len = int(credentialLength);
    QByteArray buffer(len + 1, '\0');
    const QByteArray stored = storedCredential.toLatin1();
    std::memcpy(buffer.data(), stored.constData(), size_t(std::min(len, stored.size())));

    storedCredentialDate = m_keyText;
    QxEncrypt_8(buffer.data(), len, m_keyText);

    const int n = int(std::strlen(buffer.constData()));
    std::reverse(buffer.data(), buffer.data() + n);
    if (n != len)
        return QString();
    for (int i = 0; i < n; ++i)
        if (!isCredentialChar(static_cast<unsigned char>(buffer[i])))
            return QString();
    return QString::fromLatin1(buffer.constData(), n);
}

QString TerminalIdentity::QxGenKey(const QString &text)
{
    uint32_t h = 2166136261u;
    for (const char c : text.toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return QString::number(h % 1000000u);
}

void TerminalIdentity::QxEncrypt_8(char *buffer, int length, const QString &keyText)
{
    if (!buffer || length <= 0)
        return;
    const QByteArray key = QxGenKey(keyText).toLatin1();
    // Each byte depends only on itself and its position: done in place.
    for (int i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(buffer[i]);
        if (!isCredentialChar(b))
            continue;
        const int k = ((key[i % key.size()] - '0') * 7 + i * 13 + 5) % kSpan;
        const int x = b - kFirst;
        buffer[i] = static_cast<char>(kFirst + ((k - x) % kSpan + kSpan) % kSpan);
    }
}

QByteArray TerminalIdentity::encodeCredential(const QString &credential, const QString &keyText)
{
    const QByteArray plain = credential.toLatin1();
    if (plain.size() != 8 || QString::fromLatin1(plain) != credential)
        return QByteArray();
    for (const char c : plain)
        if (!isCredentialChar(static_cast<unsigned char>(c)))
            return QByteArray();
    QByteArray out(plain);
    std::reverse(out.begin(), out.end());
    QxEncrypt_8(out.data(), out.size(), keyText);
    return out + checkValue(plain, keyText);
}

bool TerminalIdentity::writeCredentialFile(const QString &path, const QString &credential, const QString &keyText,
                                           QString *error)
{
    const QByteArray content = encodeCredential(credential, keyText);
    if (content.isEmpty()) {
        if (error)
            *error = QStringLiteral("the credential must be 8 printable ASCII characters");
        return false;
    }
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    out.setPermissions(ownerOnly);
    if (out.write(content) != content.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    if (!QFile::setPermissions(path, ownerOnly)) {
        if (error)
            *error = QStringLiteral("cannot restrict the permissions of ") + path;
        return false;
    }
    return true;
}

} // namespace LOZ_SC_Space
