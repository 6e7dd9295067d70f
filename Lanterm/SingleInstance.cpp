#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kBaseKey[] = "LO_SCO_Client";

// A key that is a plain name names its file; any other (a folder path)
// is named by its hash.
QString lockFileName(const QString &key)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]{1,100}$"));
    if (plain.match(key).hasMatch() && key != QLatin1String(".") && key != QLatin1String(".."))
        return key + QStringLiteral(".lock");
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QLatin1String(kBaseKey) + QLatin1Char('-') + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

// A starting owner writes its process id right after it creates the file.
constexpr int kOwnerWriteGraceMs = 250;

// An owner that died between creating the lock file and writing its process
// id into it leaves a file QLockFile never takes for stale, so the key would
// be held for good. No live process holds a lock on such a file; when it
// still names no owner after a starting one would have written its id, it
// is removed. True when the file is gone.
bool removeOwnerlessLockFile(QLockFile &lock, const QString &path)
{
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app))
        return false;   // it names its owner: QLockFile has judged it
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT;
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        QThread::msleep(kOwnerWriteGraceMs);
        struct stat st {};
        if (!lock.getLockInfo(&pid, &host, &app) && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            removed = ::unlink(name.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

} // namespace

QString SingleInstance::keyFor(bool allowMultiInstance, const QString &programDir)
{
    return allowMultiInstance ? programDir + QLatin1String(kBaseKey) : QString::fromLatin1(kBaseKey);
}

QString SingleInstance::defaultLockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

SingleInstance::SingleInstance(const QString &key, const QString &lockFolder)
    : m_path(QDir(lockFolder).filePath(lockFileName(key))), m_lock(std::make_unique<QLockFile>(m_path))
{
    // A live owner keeps its lock however long it runs; only a dead owner's
    // lock is stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    if (m_lock->isLocked())
        return true;
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError && removeOwnerlessLockFile(*m_lock, m_path)
        && m_lock->tryLock(0))
        return true;
    return m_lock->error() != QLockFile::LockFailedError;
}

bool SingleInstance::isAcquired() const
{
    return m_lock->isLocked();
}

QString SingleInstance::runningTitle()
{
    return QStringLiteral("岚鸥舟");
}

QString SingleInstance::runningText()
{
    return QStringLiteral(" <font size='4'>岚鸥舟客户端已经运行</font>");
}
