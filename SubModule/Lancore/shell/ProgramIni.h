#pragma once
// The INI files below the program folder are all opened the same way: the
// path under the program folder and the file's own text encoding.
//
// A file is read only when it is a regular file of at most kMaxProgramIniBytes:
// a FIFO would block the program and a device such as /dev/zero never ends.
// Anything else is logged and left alone; its settings read as missing and a
// save to it fails and is logged.
#include <QSettings>

#include <memory>

namespace LOZ_SC_Space {

constexpr qint64 kMaxProgramIniBytes = 8 * 1024 * 1024;

// relativePath is below the program folder, e.g. "data/config/x.ini";
// codec is the file's encoding ("GBK" or "UTF-8").
std::unique_ptr<QSettings> openProgramIni(const QString &relativePath, const char *codec);

// "data/config/SettingSystem.ini" (UTF-8).
std::unique_ptr<QSettings> openSettingSystemIni();

// Writes the settings to their file now; false, with the failure and the
// file's path logged, when the file could not be written.
bool saveProgramIni(QSettings &settings, const QString &what);

} // namespace LOZ_SC_Space
