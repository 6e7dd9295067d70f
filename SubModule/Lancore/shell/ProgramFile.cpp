#include "shell/ProgramFile.h"

#include "shell/WindowManager.h"

#include <lanos/RegularFile.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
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

} // namespace

QString shippedLayoutPath(const QString &kind)
{
    return QDir(WindowManager::programDirectory()).filePath(QStringLiteral("data/layout/%1/WinLayout.json").arg(kind));
}

ProgramFileRead readProgramFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *why)
{
    std::string data;
    std::string error;
    const lanos::FileState state = lanos::readRegularFile(QFile::encodeName(path).toStdString(),
                                                          size_t(maxBytes), &data, &error, lanos::Links::Refuse);
    if (state == lanos::FileState::Missing)
        return ProgramFileRead::Missing;
    if (state != lanos::FileState::Regular) {
        if (why)
            *why = QString::fromLatin1(lanos::describe(state));
        return ProgramFileRead::Unreadable;
    }
    if (bytes)
        *bytes = QByteArray::fromStdString(data);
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

QString keepProgramFileAside(const QString &path)
{
    const QString base =
        path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (int n = 1; n < 100; ++n) {
        const QString aside = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        struct stat st {};
        if (::lstat(QFile::encodeName(aside).constData(), &st) == 0)
            continue;
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
            return aside;
        return QString();
    }
    return QString();
}

} // namespace LOZ_SC_Space
