#pragma once
// The INI files below the program folder are all opened the same way: the
// path under the program folder and the file's own text encoding.
//
// A file is read only when it is a regular file of at most kMaxProgramIniBytes:
// a FIFO would block the program and a device such as /dev/zero never ends.
// Anything else, a link too, is logged, told once and left alone; its
// settings read as missing and a save to it fails and is logged.
#include <QSettings>

#include <memory>

namespace LOZ_SC_Space {

constexpr qint64 kMaxProgramIniBytes = 8 * 1024 * 1024;

// relativePath is below the program folder, e.g. "data/config/x.ini";
// codec is the file's encoding ("GBK" or "UTF-8"); name is the file as the
// user knows it (by default its file name), for the message that tells a
// file that cannot be read.
std::unique_ptr<QSettings> openProgramIni(const QString &relativePath, const char *codec,
                                          const QString &name = QString());

// "data/config/SettingSystem.ini" (UTF-8).
std::unique_ptr<QSettings> openSettingSystemIni();

enum class IniSaveFailure
{
    Told,        // once per file and run, in a message
    CallerTells, // the caller has a message of its own
};

// Writes the settings to their file now; false, with the failure and the
// file's path logged, when the file could not be written. what names the
// file for the user.
bool saveProgramIni(QSettings &settings, const QString &what, IniSaveFailure failure = IniSaveFailure::Told);

// Why a save to the path failed, as far as the path shows it.
QString saveFailureText(const QString &path);

} // namespace LOZ_SC_Space
