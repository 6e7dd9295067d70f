#include "shell/ProgramIni.h"

#include "shell/WindowManager.h"

#include <lanos/RegularFile.h>

#include <QDebug>
#include <QFile>

namespace LOZ_SC_Space {

namespace {

void logWarning(const QString &text)
{
    qWarning().noquote() << text;
    WindowManager::instance()->LogDetail(text, LogLevel::warn);
}

std::unique_ptr<QSettings> openIni(const QString &path, const char *codec)
{
    const lanos::FileState state =
        lanos::regularFileState(QFile::encodeName(path).toStdString(), size_t(kMaxProgramIniBytes));
    if (state != lanos::FileState::Regular && state != lanos::FileState::Missing) {
        logWarning(QStringLiteral("程序文件%1无法读取（%2），已按缺省设置处理，不会写入")
                       .arg(path, QString::fromLatin1(lanos::describe(state))));
        // Settings without a file: every key reads as missing and a save fails.
        auto none = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
        none->setIniCodec(codec);
        return none;
    }
    auto s = std::make_unique<QSettings>(path, QSettings::IniFormat);
    s->setIniCodec(codec);
    return s;
}

} // namespace

std::unique_ptr<QSettings> openProgramIni(const QString &relativePath, const char *codec)
{
    return openIni(WindowManager::programDirectory() + QLatin1Char('/') + relativePath, codec);
}

std::unique_ptr<QSettings> openSettingSystemIni()
{
    return openIni(WindowManager::getSettingSytemIniFilePath(), "UTF-8");
}

bool saveProgramIni(QSettings &settings, const QString &what)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    const QString file = settings.fileName().isEmpty() ? what : settings.fileName();
    logWarning(QStringLiteral("%1保存失败：%2").arg(what, file));
    return false;
}

} // namespace LOZ_SC_Space
