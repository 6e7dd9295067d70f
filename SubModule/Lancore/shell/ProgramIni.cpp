#include "shell/ProgramIni.h"

#include "shell/WindowManager.h"

namespace LOZ_SC_Space {

namespace {

std::unique_ptr<QSettings> openIni(const QString &path, const char *codec)
{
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

} // namespace LOZ_SC_Space
