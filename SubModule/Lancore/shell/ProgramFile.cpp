#include "shell/ProgramFile.h"

#include "common/LanClock.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <lanos/RegularFile.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace LOZ_SC_Space {

namespace {

// A path split at the program folder: the folder below it ("data/x") and
// the file's name.
struct ProgramPath
{
    QString root;
    QString folder;
    QString name;
};

bool splitProgramPath(const QString &path, ProgramPath *out)
{
    if (path.isEmpty())
        return false;
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString dir = QDir::cleanPath(QFileInfo(WindowManager::programDirectory()).absoluteFilePath());
    for (const QString &root : {dir, QFileInfo(dir).canonicalFilePath()}) {
        if (root.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
            continue;
        const QString rel = file.mid(root.size() + 1);
        const int slash = rel.lastIndexOf(QLatin1Char('/'));
        out->root = root;
        out->folder = slash < 0 ? QString() : rel.left(slash);
        out->name = rel.mid(slash + 1);
        return !out->name.isEmpty() && out->name != QLatin1String("..");
    }
    return false;
}

std::atomic<ProgramFileChangeSeam> changeSeam{nullptr};

void changed(const QString &path)
{
    if (const ProgramFileChangeSeam seam = changeSeam.load(std::memory_order_relaxed))
        seam(path);
}

// A failed change of a program file: false, with the reason for the user.
bool failWith(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return false;
}

QString outsideProgramFolder(const QString &path)
{
    return QStringLiteral("%1不在程序文件夹内").arg(path);
}

// The file's folder, opened from the program folder down without following
// a link, so whatever is swapped on the way no read or write leaves it.
class ProgramFolder
{
public:
    // create: missing folders of the path are made on the way down.
    explicit ProgramFolder(const ProgramPath &p, bool create = false)
    {
        std::string element;
        std::string error;
        const std::string root = QFile::encodeName(p.root).toStdString();
        const std::string folder = QFile::encodeName(p.folder).toStdString();
        m_fd = create ? lanos::makeFolderBelow(root, folder, &m_state, &element, &error)
                      : lanos::openFolderBelow(root, folder, &m_state, &element, &error);
        const QString at = QFile::decodeName(element.c_str());
        switch (m_state) {
        case lanos::FileState::Regular: break;
        case lanos::FileState::Missing: m_why = QStringLiteral("文件夹%1不存在").arg(at); break;
        case lanos::FileState::Link: m_why = QStringLiteral("路径中的文件夹%1是一个链接").arg(at); break;
        case lanos::FileState::NotRegular: m_why = QStringLiteral("路径中的%1不是文件夹").arg(at); break;
        default:
            m_why = QStringLiteral("无法打开文件夹%1（%2）").arg(at, QString::fromLocal8Bit(error.c_str()));
            break;
        }
    }
    ~ProgramFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    int fd() const { return m_fd; }
    lanos::FileState state() const { return m_state; }
    const QString &why() const { return m_why; }

private:
    int m_fd = -1;
    lanos::FileState m_state = lanos::FileState::Error;
    QString m_why;
};

// How a read of a program file went. folderFault: a folder of its path is
// a link, no folder or cannot be opened (why tells).
struct ProgramFileOutcome
{
    lanos::FileState state = lanos::FileState::Error;
    bool folderFault = false;
    QString why;
    std::string error;
};

ProgramFileOutcome readWithoutLinks(const QString &path, qint64 maxBytes, QByteArray *bytes)
{
    ProgramFileOutcome r;
    std::string data;
    ProgramPath p;
    if (splitProgramPath(path, &p)) {
        const ProgramFolder folder(p);
        if (folder.fd() < 0) {
            r.state = folder.state();
            r.folderFault = folder.state() != lanos::FileState::Missing;
            r.why = folder.why();
            return r;
        }
        r.state = lanos::readRegularFileAt(folder.fd(), QFile::encodeName(p.name).toStdString(), size_t(maxBytes),
                                           &data, &r.error);
    } else {
        // Not a file of the program folder: only the link at the file itself
        // is refused.
        r.state = lanos::readRegularFile(QFile::encodeName(path).toStdString(), size_t(maxBytes), &data, &r.error,
                                         lanos::Links::Refuse);
    }
    if (r.state == lanos::FileState::Regular && bytes)
        *bytes = QByteArray::fromStdString(data);
    return r;
}

// Why a read failed, for the user. capText names the cap (by default in
// bytes).
QString readFaultText(const ProgramFileOutcome &r, qint64 maxBytes, const QString &capText = QString())
{
    if (r.folderFault)
        return r.why;
    switch (r.state) {
    case lanos::FileState::Link: return QStringLiteral("它是一个链接，不是普通文件");
    case lanos::FileState::NotRegular: return QStringLiteral("它不是普通文件");
    case lanos::FileState::TooLarge:
        return QStringLiteral("文件超过%1的上限").arg(capText.isEmpty() ? byteSizeText(maxBytes) : capText);
    default: return QStringLiteral("读取出错：%1").arg(QString::fromLocal8Bit(r.error.c_str()));
    }
}

// Why a write failed, for the user: the file by its own name (the system's
// text names the new file written beside it), the cause in words, then the
// system's text.
QString writeFaultText(const QString &file, int err, const std::string &system)
{
    QString cause;
    switch (err) {
    case 0: return QStringLiteral("写入%1出错：%2").arg(file, QString::fromLocal8Bit(system.c_str()));
    case ENOSPC: cause = QStringLiteral("磁盘空间已满"); break;
    case EDQUOT: cause = QStringLiteral("磁盘配额已用完"); break;
    case EACCES: cause = QStringLiteral("没有在该文件所在的文件夹中写入的权限"); break;
    case EPERM: cause = QStringLiteral("系统不允许修改该文件或其所在的文件夹"); break;
    case EROFS: cause = QStringLiteral("该文件所在的磁盘只能读取"); break;
    case EIO: cause = QStringLiteral("磁盘读写出错"); break;
    case EISDIR: cause = QStringLiteral("同名的文件夹占用了该文件名"); break;
    case EMFILE:
    case ENFILE: cause = QStringLiteral("打开的文件过多"); break;
    case EBUSY:
    case ETXTBSY: cause = QStringLiteral("该文件正被占用"); break;
    default: cause = QStringLiteral("系统未能写入"); break;
    }
    return QStringLiteral("写入%1出错：%2，系统提示：%3").arg(file, cause, QString::fromLocal8Bit(std::strerror(err)));
}

// fn(folder, name) within the file's folder opened as above; empty when it
// cannot be opened.
template <class Fn>
QString inFolderOf(const QString &path, Fn fn)
{
    ProgramPath p;
    if (!splitProgramPath(path, &p))
        return QString();
    const ProgramFolder folder(p);
    if (folder.fd() < 0)
        return QString();
    return fn(folder.fd(), p.name);
}

// Renames the entry to the first free one of the names, never over
// anything. The name taken, or empty.
QString renameToFree(const QString &path, const QStringList &names)
{
    return inFolderOf(path, [&](int folder, const QString &file) {
        const std::string from = QFile::encodeName(file).toStdString();
        const QString dir = QFileInfo(path).absolutePath() + QLatin1Char('/');
        for (const QString &name : names) {
            if (lanos::renameFreeAt(folder, from, QFile::encodeName(name).toStdString())) {
                changed(path);
                return dir + name;
            }
            if (errno != EEXIST)
                return QString();
        }
        return QString();
    });
}

// Free names for a kept copy: base, then base-2, base-3 ...
QStringList asideNames(const QString &base)
{
    QStringList names{base};
    for (int n = 2; n < 100; ++n)
        names << base + QLatin1Char('-') + QString::number(n);
    return names;
}

// The name a file set aside now takes beside itself, before "-2" ...
QString asideName(const QString &path)
{
    return QFileInfo(path).fileName() + QStringLiteral(".unreadable-")
           + LanClock::now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

// Writes bytes beside the file as a new file under the first free of the
// names, never over anything. Its path, or empty.
QString writeFreeCopy(const QString &path, const QStringList &names, const QByteArray &bytes)
{
    return inFolderOf(path, [&](int folder, const QString &) {
        std::vector<std::string> encoded;
        encoded.reserve(size_t(names.size()));
        for (const QString &name : names)
            encoded.push_back(QFile::encodeName(name).toStdString());
        const std::string taken = lanos::createFileAt(folder, encoded, bytes.toStdString(), 0644);
        if (taken.empty())
            return QString();
        const QString copy = QFileInfo(path).absolutePath() + QLatin1Char('/') + QFile::decodeName(taken.c_str());
        changed(copy);
        return copy;
    });
}

// A copy beside the file, named as keepProgramFileAside names one, that
// holds exactly bytes; empty when none does.
QString keptCopyOf(const QString &path, const QByteArray &bytes)
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    const QFileInfoList copies =
        folder.entryInfoList({file.fileName() + QStringLiteral(".unreadable-*")},
                             QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &copy : copies) {
        if (copy.size() != bytes.size())
            continue;
        QByteArray held;
        QString why;
        if (readProgramFile(copy.absoluteFilePath(), bytes.size(), &held, &why) == ProgramFileRead::Read
            && held == bytes)
            return copy.absoluteFilePath();
    }
    return QString();
}

// Desk files found unusable this run that could not be set aside, or whose
// folder cannot be used: they stay untouched until the next start, and the
// user was told once. And the desk files whose failed save was told.
QMutex keptLock;
QSet<QString> &keptDeskFiles()
{
    static QSet<QString> kept;
    return kept;
}
QSet<QString> &toldUnsaved()
{
    static QSet<QString> told;
    return told;
}

QString deskFileKey(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isKept(const QString &path)
{
    QMutexLocker lock(&keptLock);
    return keptDeskFiles().contains(deskFileKey(path));
}

void keepUntouched(const QString &path)
{
    QMutexLocker lock(&keptLock);
    keptDeskFiles().insert(deskFileKey(path));
}

// A message not shown yet. Its queued showing holds it; the list only
// refers to it, so one whose window manager is gone is gone with it.
struct WaitingMessage
{
    QString text;
    std::atomic<bool> shown{false};
};
QMutex waitingLock;
std::vector<std::weak_ptr<WaitingMessage>> &waitingMessages()
{
    static std::vector<std::weak_ptr<WaitingMessage>> waiting;
    return waiting;
}

void show(WaitingMessage &m, QWidget *parent)
{
    if (!m.shown.exchange(true) && WindowManager::exists())
        WindowManager::instance()->popupMsgBoxInfo(m.text, parent);
}

// Logged now, shown once the event loop runs: the desk may be opening
// inside a restore or a service's constructor. Any thread.
void tellUser(const QString &text)
{
    WindowManager *wm = WindowManager::instance();
    wm->LogDetail(text, LogLevel::warn);
    auto message = std::make_shared<WaitingMessage>();
    message->text = text;
    {
        QMutexLocker lock(&waitingLock);
        auto &waiting = waitingMessages();
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [](const std::weak_ptr<WaitingMessage> &w) {
                                         const auto m = w.lock();
                                         return !m || m->shown;
                                     }),
                      waiting.end());
        waiting.push_back(message);
    }
    QMetaObject::invokeMethod(
        wm, [message] { show(*message, nullptr); }, Qt::QueuedConnection);
}

// Once per key and run: true the first time.
bool firstTime(QSet<QString> &told, const QString &key)
{
    QMutexLocker lock(&keptLock);
    if (told.contains(key))
        return false;
    told.insert(key);
    return true;
}

QSet<QString> &toldUnread()
{
    static QSet<QString> told;
    return told;
}

} // namespace

QString shippedLayoutPath(const QString &kind)
{
    return QDir(WindowManager::programDirectory()).filePath(QStringLiteral("data/layout/%1/WinLayout.json").arg(kind));
}

ProgramFileRead readProgramFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *why)
{
    const ProgramFileOutcome r = readWithoutLinks(path, maxBytes, bytes);
    if (r.state == lanos::FileState::Missing)
        return ProgramFileRead::Missing;
    if (r.state != lanos::FileState::Regular) {
        if (why)
            *why = readFaultText(r, maxBytes);
        return ProgramFileRead::Unreadable;
    }
    return ProgramFileRead::Read;
}

bool writeProgramFile(const QString &path, const QByteArray &bytes, QString *why)
{
    ProgramPath p;
    if (!splitProgramPath(path, &p))
        return failWith(why, outsideProgramFolder(path));
    // Created, written and renamed within the folder opened once: a folder
    // of the path swapped for a link meanwhile cannot carry the file out.
    const ProgramFolder folder(p);
    if (folder.fd() < 0)
        return failWith(why, folder.why());
    std::string error;
    int err = 0;
    if (!lanos::replaceFileAt(folder.fd(), QFile::encodeName(p.name).toStdString(), bytes.toStdString(), 0644,
                              &error, &err))
        return failWith(why, writeFaultText(p.name, err, error));
    changed(path);
    return true;
}

int removeReplaceLeftovers(const QString &path)
{
    ProgramPath p;
    if (!splitProgramPath(path, &p))
        return 0;
    const ProgramFolder folder(p);
    if (folder.fd() < 0)
        return 0;
    const std::vector<std::string> removed =
        lanos::removeReplaceLeftoversAt(folder.fd(), QFile::encodeName(p.name).toStdString());
    const QString dir = QFileInfo(path).path();
    for (const std::string &name : removed) {
        const QString leftover = dir + QLatin1Char('/') + QFile::decodeName(name.c_str());
        changed(leftover);
        WindowManager::instance()->LogDetail(
            QStringLiteral("%1是写入%2时程序中止留下的临时文件，已删除").arg(leftover, p.name), LogLevel::info);
    }
    return int(removed.size());
}

bool makeProgramFolder(const QString &path, QString *why)
{
    ProgramPath p;
    if (!splitProgramPath(path, &p))
        return failWith(why, outsideProgramFolder(path));
    p.folder = p.folder.isEmpty() ? p.name : p.folder + QLatin1Char('/') + p.name;
    const ProgramFolder folder(p, true);
    return folder.fd() >= 0 || failWith(why, folder.why());
}

bool removeProgramFile(const QString &path, QString *why)
{
    ProgramPath p;
    if (!splitProgramPath(path, &p))
        return failWith(why, outsideProgramFolder(path));
    const ProgramFolder folder(p);
    if (folder.fd() < 0)
        return folder.state() == lanos::FileState::Missing || failWith(why, folder.why());
    if (::unlinkat(folder.fd(), QFile::encodeName(p.name).constData(), 0) == 0)
        changed(path);
    else if (errno != ENOENT)
        return failWith(why, QStringLiteral("删除出错：%1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

void setProgramFileChangeSeam(ProgramFileChangeSeam seam)
{
    changeSeam.store(seam);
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
    const ProgramFileOutcome r = readWithoutLinks(path, maxBytes, bytes);
    if (r.folderFault) {
        // Neither read nor written through it: the folder is the user's to mend.
        keepUntouched(path);
        tellUser(QStringLiteral("%1无法使用（%2），本次不读取也不改写该文件：%3").arg(name, r.why, path));
        return DeskFileRead::SetAside;
    }
    switch (r.state) {
    case lanos::FileState::Regular:
        return DeskFileRead::Read;
    case lanos::FileState::Missing:
        return DeskFileRead::Missing;
    default:
        setDeskFileAside(path, name, readFaultText(r, maxBytes, capText));
        return DeskFileRead::SetAside;
    }
}

void setDeskFileAside(const QString &path, const QString &name, const QString &why, const QString &asidePath,
                      const QString &details)
{
    QString aside;
    if (asidePath.isEmpty()) {
        aside = keepProgramFileAside(path);
    } else if (QFileInfo(asidePath).absolutePath() == QFileInfo(path).absolutePath()) {
        // Beside it under a free name: an earlier copy is never replaced.
        aside = renameToFree(path, asideNames(QFileInfo(asidePath).fileName()));
    }
    QString text;
    if (aside.isEmpty()) {
        keepUntouched(path);
        text = QStringLiteral("%1无法使用（%2），也未能另存，本次不读取也不改写该文件：%3").arg(name, why, path);
    } else {
        text = QStringLiteral("%1无法使用（%2），原文件已另存为%3，本次不使用其中的内容。").arg(name, why, aside);
    }
    if (!details.isEmpty())
        text += QLatin1Char('\n') + details;
    tellUser(text);
}

void keepDeskFileWhole(const QString &path, const QString &name, const DeskFilePart &part)
{
    // A start after one that ended before its next write finds the same
    // content: kept and told then, it is neither copied nor told again.
    QString copy = keptCopyOf(path, part.original);
    const bool keptBefore = !copy.isEmpty();
    // Copied, not renamed: the file's name holds the content in use at
    // every moment, the original until the usable part has replaced it.
    if (!keptBefore)
        copy = writeFreeCopy(path, asideNames(asideName(path)), part.original);
    QString text;
    if (copy.isEmpty()) {
        keepUntouched(path);
        text = QStringLiteral("%1无法全部使用（%2），也未能另存，%3，本次不改写该文件：%4").arg(name, part.why, part.used, path);
    } else {
        QString why;
        if (!part.usable.isEmpty() && !writeProgramFile(path, part.usable, &why)) {
            text = QStringLiteral("%1无法全部使用（%2），原文件已另存为%3，%4；%1未能改写（%5），原文件仍在原处。")
                       .arg(name, part.why, copy, part.used, why);
        } else if (keptBefore) {
            WindowManager::instance()->LogDetail(
                QStringLiteral("%1（%2）与已另存的%3相同，%4。").arg(name, part.why, copy, part.used), LogLevel::info);
            return;
        } else {
            text = QStringLiteral("%1无法全部使用（%2），原文件已另存为%3，%4。").arg(name, part.why, copy, part.used);
        }
    }
    if (!part.details.isEmpty())
        text += QLatin1Char('\n') + part.details;
    tellUser(text);
}

bool deskFileLeftAlone(const QString &path)
{
    return isKept(path);
}

bool writeDeskFile(const QString &path, const QByteArray &bytes, const QString &name, QString *why)
{
    if (isKept(path)) {
        if (why)
            *why = QStringLiteral("该文件无法使用也未能另存，本次不改写");
        return false;
    }
    QString reason;
    if (writeProgramFile(path, bytes, &reason))
        return true;
    if (why)
        *why = reason;
    tellProgramFileUnsaved(path, name, reason);
    return false;
}

void tellProgramFileUnsaved(const QString &path, const QString &name, const QString &why, const QString &consequence,
                            const QString &onceKey)
{
    const QString text = QStringLiteral("%1保存失败（%2），%3：%4")
                             .arg(name, why, consequence.isEmpty() ? QStringLiteral("所作的修改未能存入文件") : consequence,
                                  path);
    if (firstTime(toldUnsaved(), onceKey.isEmpty() ? deskFileKey(path) : onceKey))
        tellUser(text);
    else
        WindowManager::instance()->LogDetail(text, LogLevel::warn);
}

void tellProgramFileUnread(const QString &path, const QString &name, const QString &why, const QString &consequence)
{
    const QString text = QStringLiteral("%1无法读取（%2），%3：%4").arg(name, why, consequence, path);
    if (firstTime(toldUnread(), deskFileKey(path)))
        tellUser(text);
    else
        WindowManager::instance()->LogDetail(text, LogLevel::warn);
}

void showWaitingFileMessages(QWidget *parent)
{
    std::vector<std::shared_ptr<WaitingMessage>> now;
    {
        QMutexLocker lock(&waitingLock);
        for (const std::weak_ptr<WaitingMessage> &w : waitingMessages())
            if (auto m = w.lock())
                now.push_back(std::move(m));
        waitingMessages().clear();
    }
    for (const auto &m : now)
        show(*m, parent);
}

bool readPickedFile(const QString &path, QByteArray *bytes, QString *why, qint64 maxBytes)
{
    std::string data;
    std::string error;
    const lanos::FileState state = lanos::readRegularFile(QFile::encodeName(path).toStdString(), size_t(maxBytes),
                                                          &data, &error, lanos::Links::Follow);
    QString reason;
    switch (state) {
    case lanos::FileState::Regular:
        if (bytes)
            *bytes = QByteArray::fromStdString(data);
        return true;
    case lanos::FileState::Missing: reason = QStringLiteral("文件不存在"); break;
    case lanos::FileState::NotRegular:
    case lanos::FileState::Link: reason = QStringLiteral("它不是普通文件"); break;
    case lanos::FileState::TooLarge: reason = QStringLiteral("文件超过%1的上限").arg(byteSizeText(maxBytes)); break;
    case lanos::FileState::Error:
        reason = QStringLiteral("读取出错：%1").arg(QString::fromLocal8Bit(error.c_str()));
        break;
    }
    if (why)
        *why = reason;
    return false;
}

bool programPathTaken(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString keepProgramFileAside(const QString &path)
{
    return renameToFree(path, asideNames(asideName(path)));
}

} // namespace LOZ_SC_Space
