#include "shell/DiskInfoSource.h"
#include "shell/TerminalIdentity.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

using namespace LOZ_SC_Space;

namespace plugins_test {
IDiskInfoSource *makeFakeDisk(bool identify, const std::string &serial, bool volume, uint32_t volumeSerial);
}

namespace {

struct SerialCase
{
    const char *what;
    bool identify;          // serial delivered by IDENTIFY (else by the property reader)
    std::string serial;     // empty: no physical serial
    bool volume;
    uint32_t volumeSerial;
    std::string expected;   // value after the start-up chain
    bool physicalAccepted;
};

// The start-up chain: physical serial, else volume serial, else zeros.
std::string runChain(TerminalIdentity &id, bool *physicalAccepted)
{
    *physicalAccepted = id.detectHDSNInfo1();
    if (!*physicalAccepted && !id.detectCDiskInfo())
        id.resetHDSerial();
    return id.getHDSerial();
}

TEST(TerminalIdentity, DiskSerialChain)
{
    const std::string zeros39 = "0000_0000_0000_0000_0000_0000_0000_0001"; // 39 chars, almost all zeros
    const std::string forty = "ABCDEFGH0123456789abcdefghijklmnopqrstuv";
    const SerialCase cases[] = {
        {"plain serial", true, "WD-WCC4N1234567", true, 1, "WD-WCC4N1234567", true},
        {"zero placeholder rejected", false, zeros39, true, 0x0A1B2C3D, "a1b2c3d", false},
        {"short zero prefix accepted", false, "0000_0000_0000_00", true, 1, "0000_0000_0000_00", true},
        {"zero prefix with enough other digits", false, "0000_0000_0000_1234_5678_9ABC_DEF1_2345", true, 1,
         "00_0000_1234_5678_9ABC_DEF1_2345", true},
        {"zero share of exactly 90% rejected", false, "0000_0000_0000_0000_0000_0000_000ABC", true, 0x2A, "2a", false},
        {"zero share just under 90% accepted", false, "0000_0000_0000_0000_0000_0000_00ABCD", true, 1,
         "_0000_0000_0000_0000_0000_00ABCD", true},
        {"long serial keeps last 32", false, forty, true, 1, forty.substr(8), true},
        {"volume serial when no disk", false, "", true, 0xDEADBEEF, "deadbeef", false},
        {"zeros when nothing answers", false, "", false, 0, "00000000", false},
    };
    for (const SerialCase &c : cases) {
        std::unique_ptr<IDiskInfoSource> disk(
            plugins_test::makeFakeDisk(c.identify, c.serial, c.volume, c.volumeSerial));
        QStringList logged;
        TerminalIdentity id(nullptr, [&](const QString &l) { logged << l; });
        id.setDiskInfoSource(disk.get());
        bool accepted = false;
        EXPECT_EQ(runChain(id, &accepted), c.expected) << c.what;
        EXPECT_EQ(accepted, c.physicalAccepted) << c.what;
        EXPECT_LE(id.getHDSerial().size(), 32u) << c.what;
        ASSERT_FALSE(logged.isEmpty()) << c.what;
    }
}

TEST(TerminalIdentity, LogLinesShowOriginalAndKeptSerial)
{
    const std::string forty = "ABCDEFGH0123456789abcdefghijklmnopqrstuv";
    std::unique_ptr<IDiskInfoSource> disk(plugins_test::makeFakeDisk(false, forty, false, 0));
    QStringList logged;
    TerminalIdentity id(nullptr, [&](const QString &l) { logged << l; });
    id.setDiskInfoSource(disk.get());
    ASSERT_TRUE(id.detectHDSNInfo1());
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.first(), QStringLiteral("[detectHDSNInfo1] HDSOriginal:%1, _HDSerial:%2")
                                  .arg(QString::fromStdString(forty), QString::fromStdString(forty.substr(8))));

    const std::string zeros = "0000_0000_0000_0000_0000_0000_0000_0001";
    std::unique_ptr<IDiskInfoSource> zeroDisk(plugins_test::makeFakeDisk(false, zeros, false, 0));
    logged.clear();
    id.setDiskInfoSource(zeroDisk.get());
    EXPECT_FALSE(id.detectHDSNInfo1());
    EXPECT_EQ(id.getHDSerial(), "");
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.first(), "detectHDSNInfo1() ERROR, too many 0s, _HDSerial=" + QString::fromStdString(zeros));

    // A failed volume read keeps the value it had.
    logged.clear();
    id.resetHDSerial();
    EXPECT_FALSE(id.detectCDiskInfo());
    EXPECT_EQ(id.getHDSerial(), "00000000");
    EXPECT_EQ(logged.value(0), "[detectCDiskInfo] HDSOriginal:00000000, _HDSerial:00000000");
}

TEST(TerminalIdentity, AdminRightsReaderEmptiesSerialOnFailure)
{
    std::unique_ptr<IDiskInfoSource> disk(plugins_test::makeFakeDisk(false, "", true, 5));
    TerminalIdentity id;
    id.setDiskInfoSource(disk.get());
    id.resetHDSerial();
    EXPECT_FALSE(id.detectHDSNInfo2WithAdminRights());
    EXPECT_EQ(id.getHDSerial(), "");
}

// ---- credential file -------------------------------------------------------

class CredentialFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/data/misc"));
        id = std::make_unique<TerminalIdentity>([this] { return dir.path(); });
        id->setCredentialKeyText("K3y-Text");
    }
    QString path() const { return dir.path() + "/data/misc/dm-LOZ.dat"; }
    void writeRaw(const QByteArray &bytes, QFileDevice::Permissions perms)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ASSERT_TRUE(QFile::setPermissions(path(), perms));
    }

    QTemporaryDir dir;
    std::unique_ptr<TerminalIdentity> id;
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
};

TEST_F(CredentialFile, WrittenFileIsOwnerOnlyAndDecodes)
{
    QString error;
    ASSERT_TRUE(TerminalIdentity::writeCredentialFile(path(), "Ab3$x9Z!", "K3y-Text", &error))
        << error.toStdString();
    EXPECT_EQ(QFileInfo(path()).permissions() & 0x0777 & ~0x0600, 0);
    EXPECT_EQ(QFileInfo(path()).permissions() & 0x0066, 0);
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray stored = f.readAll();
    EXPECT_EQ(stored.size(), 8 + 16);   // the scrambled credential, then its check value
    EXPECT_FALSE(stored.contains("Ab3$x9Z!")) << "stored scrambled, not in clear";
    EXPECT_FALSE(stored.contains("!Z9x$3bA"));

    ASSERT_TRUE(id->GetDmLOZdat());
    EXPECT_EQ(id->GetDecodedDP(), "Ab3$x9Z!");
    EXPECT_EQ(id->GetDecodedDP(), "Ab3$x9Z!") << "decoding leaves the stored value alone";
}

TEST_F(CredentialFile, RefusedFiles)
{
    const QByteArray good = TerminalIdentity::encodeCredential("Pass1234", "K3y-Text");
    ASSERT_EQ(good.size(), 24);
    QByteArray badCheck = good;
    badCheck[20] = badCheck[20] == '0' ? '1' : '0';
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QFileDevice::Permissions perms;
    };
    const Case cases[] = {
        {"empty", QByteArray(), ownerOnly},
        {"readable by others", good, ownerOnly | QFileDevice::ReadOther},
        {"readable by the group", good, ownerOnly | QFileDevice::ReadGroup},
        {"too short", good.left(7), ownerOnly},
        {"too long", good + "x", ownerOnly},
        {"zero byte inside", good.left(3) + QByteArray(1, '\0') + good.mid(4), ownerOnly},
        {"blank inside", good.left(3) + " " + good.mid(4), ownerOnly},
        {"not ASCII", good.left(7) + "\xC3" + good.mid(8), ownerOnly},
        {"huge", QByteArray(100000, 'a'), ownerOnly},
        {"without a check value", good.left(8), ownerOnly},
        {"check value altered", badCheck, ownerOnly},
        {"written under another key", TerminalIdentity::encodeCredential("Pass1234", "other key"), ownerOnly},
    };
    for (const Case &c : cases) {
        writeRaw(c.bytes, c.perms);
        EXPECT_FALSE(id->GetDmLOZdat()) << c.what;
        EXPECT_EQ(id->GetDecodedDP(), "") << c.what;
    }
    QFile::remove(path());
    EXPECT_FALSE(id->GetDmLOZdat()) << "missing";
    // A FIFO in its place is refused at once instead of blocking the start-up.
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(path()).constData(), 0600));
    EXPECT_FALSE(id->GetDmLOZdat()) << "FIFO";
}

QStringList *g_debugLines = nullptr;

void keepDebugLine(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    if (g_debugLines)
        *g_debugLines << msg;
}

TEST_F(CredentialFile, DebugMessageOfEachRefusal)
{
    // The checks run in the file's order: the size comes before the
    // permissions, so an empty file reads as empty however it is shared.
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QFileDevice::Permissions perms;
        QString message;
    };
    const QFileDevice::Permissions shared = ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const Case cases[] = {
        {"empty, owner only", QByteArray(), ownerOnly, "dm_LOZ.dat size() is 0"},
        {"empty, readable by all", QByteArray(), shared, "dm_LOZ.dat size() is 0"},
        {"readable by all", TerminalIdentity::encodeCredential("Pass1234", "K3y-Text"), shared,
         "dm-LOZ.dat must be readable by its owner only"},
    };
    QStringList lines;
    g_debugLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(keepDebugLine);
    for (const Case &c : cases) {
        writeRaw(c.bytes, c.perms);
        lines.clear();
        EXPECT_FALSE(id->GetDmLOZdat()) << c.what;
        EXPECT_EQ(lines, QStringList{c.message}) << c.what;
    }
    QFile::remove(path());
    lines.clear();
    EXPECT_FALSE(id->GetDmLOZdat());
    EXPECT_EQ(lines, QStringList{"couldn't open dm-LOZ.dat"});
    qInstallMessageHandler(previous);
    g_debugLines = nullptr;
}

TEST_F(CredentialFile, KeyComesFromTheSetting)
{
    ASSERT_TRUE(TerminalIdentity::writeCredentialFile(path(), "Pass1234", "K3y-Text"));
    ASSERT_TRUE(id->GetDmLOZdat());
    EXPECT_EQ(id->GetDecodedDP(), "Pass1234");
    id->setCredentialKeyText("another");
    EXPECT_NE(id->GetDecodedDP(), "Pass1234");
    // Read under the wrong key, the file is refused rather than decoded wrongly.
    EXPECT_FALSE(id->GetDmLOZdat());
}

TEST(CredentialFormat, ScramblingIsItsOwnInverseAndKeyed)
{
    const QString keys[] = {"LOZ26KEY", "K3y-Text", "", "岚鸥舟"};
    const QByteArray plains[] = {"Pass1234", "!!!!!!!!", "~~~~~~~~", "a\x01" "b c\xff" "d"};
    for (const QString &key : keys) {
        const QString k = TerminalIdentity::QxGenKey(key);
        EXPECT_GE(k.size(), 1);
        EXPECT_LE(k.size(), 6);
        bool ok = false;
        k.toUInt(&ok);
        EXPECT_TRUE(ok) << k.toStdString();
        for (const QByteArray &plain : plains) {
            QByteArray buf = plain;
            TerminalIdentity::QxEncrypt_8(buf.data(), buf.size(), key);
            for (int i = 0; i < buf.size(); ++i) {
                const uchar p = uchar(plain[i]);
                if (p < 0x21 || p > 0x7e)
                    EXPECT_EQ(uchar(buf[i]), p) << "bytes outside the alphabet stay";
                else
                    EXPECT_TRUE(uchar(buf[i]) >= 0x21 && uchar(buf[i]) <= 0x7e);
            }
            TerminalIdentity::QxEncrypt_8(buf.data(), buf.size(), key);
            EXPECT_EQ(buf, plain);
        }
    }
    EXPECT_NE(TerminalIdentity::encodeCredential("Pass1234", "a"), TerminalIdentity::encodeCredential("Pass1234", "b"));
    EXPECT_TRUE(TerminalIdentity::encodeCredential("Pass123", "a").isEmpty());
    EXPECT_TRUE(TerminalIdentity::encodeCredential("Pass 234", "a").isEmpty());
    EXPECT_TRUE(TerminalIdentity::encodeCredential("Pass12中4", "a").isEmpty());
}

TEST(CredentialFormat, DefaultProgramDataDecodesWithTheShippedKeySetting)
{
    const QString bin = QStringLiteral(LAN_BIN_DIR);
    const QString file = bin + "/data/misc/dm-LOZ.dat";
    if (bin.isEmpty() || !QFile::exists(file))
        GTEST_SKIP() << "program data not laid out";
    TerminalIdentity id([bin] { return bin; });
    // Without the key setting nothing is accepted: the program holds no key.
    EXPECT_FALSE(id.GetDmLOZdat());
    QSettings s(bin + "/data/config/SettingSystem.ini", QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    id.setCredentialKeyText(s.value(QStringLiteral("SS_General/CredentialKeyText")).toString());
    ASSERT_TRUE(id.GetDmLOZdat());
    EXPECT_EQ(id.GetDecodedDP().size(), 8);
}

} // namespace
