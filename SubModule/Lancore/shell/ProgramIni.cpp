/*
 * Opens INI files as QSettings and saves them, reporting what goes wrong. Both open functions only
 * build a path; openIni decides whether the file may be used and otherwise returns settings
 * without a file name. saveProgramIni recognises such refused settings by that empty name, so the
 * user, told at opening, isn't told again at saving. Callers own the returned object.
 */
#include "shell/ProgramIni.h"

#include "shell/ProgramFile.h"
#include "shell/WindowManager.h"

#include <lanos/RegularFile.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace LOZ_SC_Space {

namespace {

void logWarning(const QString &text)
{
    qWarning().noquote() << text;
    WindowManager::instance()->LogDetail(text, LogLevel::warn);
}

// Reached only when no folder is linked and the state is neither Regular nor Missing, so the
// default branch stands for the remaining failures to examine the file.
QString stateText(lanos::FileState state)
{
    switch (state) {
    case lanos::FileState::Link: return QStringLiteral("它是一个链接，不是普通文件");
    case lanos::FileState::NotRegular: return QStringLiteral("它不是普通文件");
    case lanos::FileState::TooLarge:
        return QStringLiteral("文件超过%1的上限").arg(byteSizeText(kMaxProgramIniBytes));
    default: return QStringLiteral("无法查看该文件");
    }
}

// The first folder of the path below the program folder that is a link,
// or empty.
QString linkedFolderOf(const QString &path)
{
    // Both paths are made absolute and cleaned because the comparison is plain text; the added "/"
    // keeps /opt/app2 from counting as below /opt/app.
    const QString root = QDir::cleanPath(QFileInfo(WindowManager::programDirectory()).absoluteFilePath());
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!file.startsWith(root + QLatin1Char('/')))
        return QString();
    QString at = root;
    const QStringList folders = file.mid(root.size() + 1).split(QLatin1Char('/'));
    // Stops before the last element, which regularFileState judges itself. With root /opt/app and
    // /opt/app/data/config/x.ini, it looks at /opt/app/data and then /opt/app/data/config.
    for (int i = 0; i + 1 < folders.size(); ++i) {
        at += QLatin1Char('/') + folders[i];
        if (QFileInfo(at).isSymLink())
            return at;
    }
    return QString();
}

std::unique_ptr<QSettings> openIni(const QString &path, const char *codec, const QString &name)
{
    // A link is not followed, at the file or at a folder of its path: the
    // settings would be read, and saved, anywhere.
    const QString linked = linkedFolderOf(path);
    const lanos::FileState state = lanos::regularFileState(QFile::encodeName(path).toStdString(),
                                                           size_t(kMaxProgramIniBytes), lanos::Links::Refuse);
    // Missing is accepted: QSettings then starts empty and creates the file at its first save.
    if (!linked.isEmpty() || (state != lanos::FileState::Regular && state != lanos::FileState::Missing)) {
        const QString reason =
            linked.isEmpty() ? stateText(state) : QStringLiteral("路径中的文件夹%1是一个链接").arg(linked);
        logWarning(QStringLiteral("程序文件%1无法读取（%2），已按缺省设置处理，不会写入").arg(path, reason));
        tellProgramFileUnread(path, name.isEmpty() ? QFileInfo(path).fileName() : name, reason,
                              QStringLiteral("本次按缺省设置处理，也不会写入该文件"));
        // Settings without a file: every key reads as missing and a save fails.
        auto none = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
        none->setIniCodec(codec);
        return none;
    }
    auto s = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Must come before the first key is accessed; Qt applies the codec as it reads the file.
    s->setIniCodec(codec);
    return s;
}

} // namespace

std::unique_ptr<QSettings> openProgramIni(const QString &relativePath, const char *codec, const QString &name)
{
    return openIni(WindowManager::programDirectory() + QLatin1Char('/') + relativePath, codec, name);
}

std::unique_ptr<QSettings> openSettingSystemIni()
{
    return openIni(WindowManager::getSettingSytemIniFilePath(), "UTF-8", QStringLiteral("设置文件"));
}

bool saveProgramIni(QSettings &settings, const QString &what, IniSaveFailure failure)
{
    // sync writes pending changes at once, so the status read next covers this save, not just
    // earlier operations.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    const QString file = settings.fileName().isEmpty() ? what : settings.fileName();
    logWarning(QStringLiteral("%1保存失败：%2").arg(what, file));
    // A file refused as it was opened has been told of already.
    if (failure == IniSaveFailure::Told && !settings.fileName().isEmpty())
        tellProgramFileUnsaved(settings.fileName(), what, saveFailureText(settings.fileName()));
    return false;
}

QString saveFailureText(const QString &path)
{
    // Looks at the path after the failure. The folder comes first, since a missing folder would
    // otherwise end in the general text below.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("文件夹%1不存在或不是文件夹").arg(folder.filePath());
    if (file.isDir())
        return QStringLiteral("该路径是一个文件夹");
    return QStringLiteral("无法写入，文件或其文件夹可能只读或已被占用");
}

} // namespace LOZ_SC_Space
