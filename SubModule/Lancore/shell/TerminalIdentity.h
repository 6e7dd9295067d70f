#pragma once
// The two values that identify the terminal at every trading login: the
// disk serial and the stored credential of "data/misc/dm-LOZ.dat".
//
// WindowManager holds one TerminalIdentity (wired with its program folder,
// its general log and the credential key setting) and forwards:
//   detectHDSNInfo1, detectCDiskInfo, detectHDSNInfo2WithAdminRights,
//   resetHDSerial, GetDmLOZdat, GetDecodedDP, QxEncrypt_8, QxGenKey
//                                  -> the TerminalIdentity members of the same name
//   getHDSerial                    -> TerminalIdentity::getHDSerial
//   getDynamicPassword             -> TerminalIdentity::GetDecodedDP
// and sets the key with setCredentialKeyText(<setting>) before GetDmLOZdat.
// The key lives only in the setting: without it no credential is accepted.
//
// Credential file format. The file holds exactly `credentialLength` (8)
// bytes, printable ASCII 0x21..0x7E, then a check value of 16 lower-case
// hexadecimal digits, no terminator. The 8 bytes are the credential with its
// characters in reverse order, scrambled in place by QxEncrypt_8 with the
// key text; the check value is the start of the HMAC-SHA256 of the
// credential keyed with the key text's UTF-8 bytes, so a wrong key is
// refused instead of giving a wrong credential. QxGenKey(keyText) is the FNV-1a 32-bit hash of the key
// text's UTF-8 bytes, modulo 1000000, as a decimal text without padding
// (D, 1 to 6 digits). QxEncrypt_8 maps byte i, when it lies in 0x21..0x7E,
// to 0x21 + ((k_i - (b - 0x21)) mod 94) with k_i = (digit(D[i mod |D|]) * 7
// + i * 13 + 5) mod 94; other bytes stay. The map is its own inverse, so the
// same routine scrambles and unscrambles. The file must be readable by its
// owner only; the tool "lan_credfile" writes it that way.
#include "common/LancoreExport.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace LOZ_SC_Space {

class IDiskInfoSource;

class LANCORE_EXPORT TerminalIdentity
{
public:
    using ProgramFolderFn = std::function<QString()>;
    using LogFn = std::function<void(const QString &)>;

    explicit TerminalIdentity(ProgramFolderFn programFolder = ProgramFolderFn(), LogFn logInfo = LogFn());
    ~TerminalIdentity();

    void setProgramFolderFn(ProgramFolderFn fn);
    void setLogFn(LogFn fn);
    // Disk data comes from `source` (not owned) instead of the system.
    void setDiskInfoSource(IDiskInfoSource *source);
    void setCredentialKeyText(const QString &keyText);

    // Disk serial.
    bool detectHDSNInfo1();
    bool detectCDiskInfo();
    bool detectHDSNInfo2WithAdminRights();
    void resetHDSerial();
    std::string getHDSerial() const { return hdSerial; }

    // Credential.
    QString credentialFilePath() const;
    bool GetDmLOZdat();
    QString GetDecodedDP();
    static void QxEncrypt_8(char *buffer, int length, const QString &keyText);
    static QString QxGenKey(const QString &text);
    // The file content for `credential` under `keyText`; empty when the
    // credential is not 8 printable ASCII characters.
    static QByteArray encodeCredential(const QString &credential, const QString &keyText);
    // Writes such a file readable by its owner only; false with `error` set.
    static bool writeCredentialFile(const QString &path, const QString &credential, const QString &keyText,
                                    QString *error = nullptr);

    const qint64 credentialLength = 8;

private:
    IDiskInfoSource *diskSource();
    void report(const QString &message) const;
    // Keeps the last 32 characters of the serial and logs both values.
    void keepLast32(const QString &step);

    ProgramFolderFn m_programFolder;
    LogFn m_logInfo;
    IDiskInfoSource *m_diskSource = nullptr;
    std::unique_ptr<IDiskInfoSource> m_systemDisk;
    QString m_keyText;

    QString storedCredential;
    QString storedCredentialDate;
    std::string hdSerial;
};

} // namespace LOZ_SC_Space
