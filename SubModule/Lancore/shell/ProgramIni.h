#pragma once
// The INI files below the program folder are all opened the same way: the
// path under the program folder and the file's own text encoding.
#include <QSettings>

#include <memory>

namespace LOZ_SC_Space {

// relativePath is below the program folder, e.g. "data/config/x.ini";
// codec is the file's encoding ("GBK" or "UTF-8").
std::unique_ptr<QSettings> openProgramIni(const QString &relativePath, const char *codec);

// "data/config/SettingSystem.ini" (UTF-8).
std::unique_ptr<QSettings> openSettingSystemIni();

} // namespace LOZ_SC_Space
