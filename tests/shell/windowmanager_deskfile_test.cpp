// The desks' own files: what stands at their path is read only when it is a
// regular file within its cap, anything else is set aside and told once, and
// a write never goes through a link or out of the program folder.
#include "windowmanager_fixture.h"

#include "shell/ProgramFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sys/stat.h>

using namespace LOZ_SC_Space;

namespace {

class DeskFileTest : public lantest::WindowManagerTest
{
protected:
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        ASSERT_TRUE(outside.isValid());
        QDir().mkpath(path(QStringLiteral("data/strategy/stock")));
    }
    QString file() const { return path(QStringLiteral("data/strategy/stock/Desk.dat")); }
    QStringList keptAside() const
    {
        return QDir(QFileInfo(file()).path())
            .entryList({QStringLiteral("Desk.dat.unreadable-*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
    }
    static void writeAt(const QString &where, const QByteArray &bytes)
    {
        QFile f(where);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray bytesAt(const QString &where)
    {
        QFile f(where);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir outside;
};

} // namespace

TEST_F(DeskFileTest, WhatIsNoRegularFileWithinTheCapIsSetAsideAndToldOnce)
{
    const QString victim = outside.path() + QStringLiteral("/victim.dat");
    writeAt(victim, "precious");
    struct Case
    {
        const char *what;
        std::function<void()> make;
        const char *reason;
    };
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0); }, "不是普通文件"},
        {"link out of the folder", [&] { ASSERT_TRUE(QFile::link(victim, file())); }, "链接"},
        {"endless device", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file())); }, "链接"},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(file())); }, "不是普通文件"},
        {"over the cap", [&] { writeAt(file(), QByteArray(65, 'x')); }, "超过64 字节的上限"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &old : keptAside()) {
            const QString aside = QFileInfo(file()).path() + QLatin1Char('/') + old;
            if (!QFile::remove(aside))
                QDir(aside).removeRecursively();
        }
        seam.infos.clear();
        c.make();
        QByteArray bytes("untouched");
        EXPECT_EQ(readDeskFile(file(), 64, QStringLiteral("测试文件"), &bytes), DeskFileRead::SetAside);
        EXPECT_EQ(bytes, QByteArray("untouched"));
        EXPECT_FALSE(QFileInfo::exists(file()) || QFileInfo(file()).isSymLink());
        ASSERT_EQ(keptAside().size(), 1);
        // Told once the event loop runs, not from inside the desk's opening.
        EXPECT_TRUE(seam.infos.isEmpty());
        QCoreApplication::processEvents();
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_TRUE(seam.infos[0].text.startsWith(QStringLiteral("测试文件无法使用"))) << seam.infos[0].text.toStdString();
        EXPECT_TRUE(seam.infos[0].text.contains(QString::fromUtf8(c.reason))) << seam.infos[0].text.toStdString();
        EXPECT_TRUE(seam.infos[0].text.contains(keptAside().first()));
        // Its path is free: the next start reads nothing and says nothing.
        EXPECT_EQ(readDeskFile(file(), 64, QStringLiteral("测试文件"), &bytes), DeskFileRead::Missing);
        QCoreApplication::processEvents();
        EXPECT_EQ(seam.infos.size(), 1);
    }
    EXPECT_EQ(bytesAt(victim), QByteArray("precious"));

    writeAt(file(), QByteArray(64, 'x'));
    QByteArray bytes;
    EXPECT_EQ(readDeskFile(file(), 64, QStringLiteral("测试文件"), &bytes, QStringLiteral("10个任务")),
              DeskFileRead::Read);
    EXPECT_EQ(bytes, QByteArray(64, 'x'));
    writeAt(file(), QByteArray(65, 'x'));
    EXPECT_EQ(readDeskFile(file(), 64, QStringLiteral("测试文件"), &bytes, QStringLiteral("10个任务")),
              DeskFileRead::SetAside);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seam.infos.last().text.contains(QStringLiteral("超过10个任务的上限"))) << seam.infos.last().text.toStdString();
}

TEST_F(DeskFileTest, AWriteReplacesALinkAndNeverLeavesTheProgramFolder)
{
    const QString victim = outside.path() + QStringLiteral("/victim.dat");
    writeAt(victim, "precious");
    ASSERT_TRUE(QFile::link(victim, file()));
    QString why;
    ASSERT_TRUE(writeDeskFile(file(), "mine", &why)) << why.toStdString();
    EXPECT_EQ(bytesAt(victim), QByteArray("precious"));
    EXPECT_FALSE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(bytesAt(file()), QByteArray("mine"));

    // A dangling link makes no file where it points.
    const QString nowhere = outside.path() + QStringLiteral("/created.dat");
    QFile::remove(file());
    ASSERT_TRUE(QFile::link(nowhere, file()));
    ASSERT_TRUE(writeDeskFile(file(), "mine", &why));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(bytesAt(file()), QByteArray("mine"));

    // A folder of the path that leads out of the program folder is refused.
    ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("data/strategy/credit"))));
    EXPECT_FALSE(writeDeskFile(path(QStringLiteral("data/strategy/credit/Desk.dat")), "mine", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(outside.path() + QStringLiteral("/Desk.dat")));
}

TEST_F(DeskFileTest, AFileThatCannotBeSetAsideIsNeitherReadNorWrittenThisRun)
{
    writeAt(file(), "damaged");
    setDeskFileAside(file(), QStringLiteral("测试文件"), QStringLiteral("内容无效"),
                     outside.path() + QStringLiteral("/no/such/folder/Desk.dat.bad"));
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("也未能另存"))) << seam.infos[0].text.toStdString();

    QByteArray bytes;
    EXPECT_EQ(readDeskFile(file(), 64, QStringLiteral("测试文件"), &bytes), DeskFileRead::Missing);
    QString why;
    EXPECT_FALSE(writeDeskFile(file(), "defaults", &why));
    EXPECT_EQ(bytesAt(file()), QByteArray("damaged"));
    QCoreApplication::processEvents();
    EXPECT_EQ(seam.infos.size(), 1);
}

// A path counts as taken by whatever stands there, a dangling link too, so
// nothing is copied over it or through it.
TEST_F(DeskFileTest, APathIsTakenByAnythingStandingThere)
{
    EXPECT_FALSE(programPathTaken(file()));
    const QString nowhere = outside.path() + QStringLiteral("/missing");
    const struct
    {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"regular file", [&] { writeAt(file(), "x"); }},
        {"dangling link", [&] { ASSERT_TRUE(QFile::link(nowhere, file())); }},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0); }},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(file())); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_TRUE(programPathTaken(file()));
        EXPECT_FALSE(QFileInfo::exists(nowhere)) << "the link is not followed";
        ASSERT_TRUE(QFile::remove(file()) || QDir().rmdir(file()));
    }
}
