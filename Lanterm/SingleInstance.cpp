#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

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
