#include "shell/ProgramFile.h"

#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <lanos/RegularFile.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LOZ_SC_Space {

namespace {

QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool isInside(const QString &canonicalDir, const QString &canonicalRoot)
{
    return !canonicalRoot.isEmpty() &&
           (canonicalDir == canonicalRoot || canonicalDir.startsWith(canonicalRoot + QLatin1Char('/')));
}

lanos::FileState readWithoutLinks(const QString &path, qint64 maxBytes, QByteArray *bytes, std::string *error)
{
    std::string data;
    const lanos::FileState state = lanos::readRegularFile(QFile::encodeName(path).toStdString(), size_t(maxBytes),
                                                          &data, error, lanos::Links::Refuse);
    if (state == lanos::FileState::Regular && bytes)
        *bytes = QByteArray::fromStdString(data);
    return state;
}

// Desk files found unusable this run that could not be set aside: they stay
// untouched until the next start, and the user was told once.
QMutex keptLock;
QSet<QString> &keptDeskFiles()
{
    static QSet<QString> kept;
    return kept;
}

bool isKept(const QString &path)
{
    QMutexLocker lock(&keptLock);
    return keptDeskFiles().contains(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString shippedLayoutPath(const QString &kind)
{
    return QDir(WindowManager::programDirectory()).filePath(QStringLiteral("data/layout/%1/WinLayout.json").arg(kind));
}

ProgramFileRead readProgramFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *why)
{
    std::string error;
    const lanos::FileState state = readWithoutLinks(path, maxBytes, bytes, &error);
    if (state == lanos::FileState::Missing)
        return ProgramFileRead::Missing;
    if (state != lanos::FileState::Regular) {
        if (why)
            *why = QString::fromLatin1(lanos::describe(state));
        return ProgramFileRead::Unreadable;
    }
    return ProgramFileRead::Read;
}

bool writeProgramFile(const QString &path, const QByteArray &bytes, QString *why)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no path"));
    const QFileInfo target(path);
    const QString dir = QFileInfo(target.absolutePath()).canonicalFilePath();
    const QString root = QFileInfo(WindowManager::programDirectory()).canonicalFilePath();
    if (!isInside(dir, root))
        return fail(QStringLiteral("the folder %1 is outside the program folder").arg(target.absolutePath()));

    // A file of our own beside the target, renamed over it: rename(2)
    // replaces whatever entry is there, a link included, without following it.
    QTemporaryFile temp(dir + QLatin1Char('/') + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return fail(temp.errorString());
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return fail(temp.errorString());
    if (::fsync(temp.handle()) != 0)
        return fail(errnoText(errno));
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(dir + QLatin1Char('/') + target.fileName());
    if (::rename(from.constData(), to.constData()) != 0)
        return fail(errnoText(errno));
    temp.setAutoRemove(false);
    return true;
}

QString byteSizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 字节").arg(bytes);
}

DeskFileRead readDeskFile(const QString &path, qint64 maxBytes, const QString &name, QByteArray *bytes,
                          const QString &capText)
{
    if (path.isEmpty() || isKept(path))
        return DeskFileRead::Missing;
    std::string error;
    switch (readWithoutLinks(path, maxBytes, bytes, &error)) {
    case lanos::FileState::Regular:
        return DeskFileRead::Read;
    case lanos::FileState::Missing:
        return DeskFileRead::Missing;
    case lanos::FileState::Link:
        setDeskFileAside(path, name, QStringLiteral("它是一个链接，不是普通文件"));
        break;
    case lanos::FileState::NotRegular:
        setDeskFileAside(path, name, QStringLiteral("它不是普通文件"));
        break;
    case lanos::FileState::TooLarge:
        setDeskFileAside(path, name,
                         QStringLiteral("文件超过%1的上限").arg(capText.isEmpty() ? byteSizeText(maxBytes) : capText));
        break;
    case lanos::FileState::Error:
        setDeskFileAside(path, name, QStringLiteral("读取出错：%1").arg(QString::fromLocal8Bit(error.c_str())));
        break;
    }
    return DeskFileRead::SetAside;
}

void setDeskFileAside(const QString &path, const QString &name, const QString &why, const QString &asidePath)
{
    QString aside;
    if (asidePath.isEmpty()) {
        aside = keepProgramFileAside(path);
    } else if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(asidePath).constData()) == 0) {
        aside = asidePath;
    }
    QString text;
    if (aside.isEmpty()) {
        {
            QMutexLocker lock(&keptLock);
            keptDeskFiles().insert(QFileInfo(path).absoluteFilePath());
        }
        text = QStringLiteral("%1无法使用（%2），也未能另存，本次不读取也不改写该文件：%3").arg(name, why, path);
    } else {
        text = QStringLiteral("%1无法使用（%2），原文件已另存为%3，本次不使用其中的内容。").arg(name, why, aside);
    }
    WindowManager *wm = WindowManager::instance();
    wm->LogDetail(text, LogLevel::warn);
    // Told once the event loop runs: the desk may be opening inside a restore
    // or a service's constructor.
    QMetaObject::invokeMethod(
        wm, [text] { WindowManager::instance()->popupMsgBoxInfo(text); }, Qt::QueuedConnection);
}

bool writeDeskFile(const QString &path, const QByteArray &bytes, QString *why)
{
    if (isKept(path)) {
        if (why)
            *why = QStringLiteral("该文件无法使用也未能另存，本次不改写");
        return false;
    }
    return writeProgramFile(path, bytes, why);
}

bool programPathTaken(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString keepProgramFileAside(const QString &path)
{
    const QString base =
        path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (int n = 1; n < 100; ++n) {
        const QString aside = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (programPathTaken(aside))
            continue;
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
            return aside;
        return QString();
    }
    return QString();
}

} // namespace LOZ_SC_Space
