// The desks' own files: what stands at their path is read only when it is a
// regular file within its cap, anything else is set aside and told once, and
// a write never goes through a link or out of the program folder.
#include "windowmanager_fixture.h"

#include "shell/ProgramFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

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
    ASSERT_TRUE(writeDeskFile(file(), "mine", QStringLiteral("测试文件"), &why)) << why.toStdString();
    EXPECT_EQ(bytesAt(victim), QByteArray("precious"));
    EXPECT_FALSE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(bytesAt(file()), QByteArray("mine"));

    // A dangling link makes no file where it points.
    const QString nowhere = outside.path() + QStringLiteral("/created.dat");
    QFile::remove(file());
    ASSERT_TRUE(QFile::link(nowhere, file()));
    ASSERT_TRUE(writeDeskFile(file(), "mine", QStringLiteral("测试文件"), &why));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(bytesAt(file()), QByteArray("mine"));

    // A folder of the path that leads out of the program folder is refused.
    ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("data/strategy/credit"))));
    EXPECT_FALSE(writeDeskFile(path(QStringLiteral("data/strategy/credit/Desk.dat")), "mine", QStringLiteral("测试文件"), &why));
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
    EXPECT_FALSE(writeDeskFile(file(), "defaults", QStringLiteral("测试文件"), &why));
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

// A folder of the path that is a link is neither read through nor written
// through: the desk goes without the file, and the user hears of it once.
TEST_F(DeskFileTest, ALinkedFolderIsNeitherReadNorWrittenAndToldOnce)
{
    QDir().mkpath(outside.path() + QStringLiteral("/tasks"));
    const QString theirs = outside.path() + QStringLiteral("/tasks/Desk.dat");
    writeAt(theirs, "theirs");
    const QString account = path(QStringLiteral("data/strategy/stock/100001"));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/tasks"), account));
    const QString inAccount = account + QStringLiteral("/Desk.dat");

    QByteArray bytes("untouched");
    EXPECT_EQ(readDeskFile(inAccount, 64, QStringLiteral("测试文件"), &bytes), DeskFileRead::SetAside);
    EXPECT_EQ(bytes, QByteArray("untouched"));
    QString why;
    EXPECT_FALSE(writeDeskFile(inAccount, "mine", QStringLiteral("测试文件"), &why));
    EXPECT_EQ(readDeskFile(inAccount, 64, QStringLiteral("测试文件"), &bytes), DeskFileRead::Missing);
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 1);
    const QString told = seam.infos[0].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("测试文件无法使用"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("路径中的文件夹%1是一个链接").arg(account))) << told.toStdString();
    EXPECT_TRUE(told.contains(inAccount)) << told.toStdString();
    EXPECT_EQ(bytesAt(theirs), QByteArray("theirs"));
    EXPECT_EQ(QDir(outside.path() + QStringLiteral("/tasks")).entryList(QDir::Files), QStringList{"Desk.dat"});
    EXPECT_TRUE(QFileInfo(account).isSymLink()) << "the user's link stays for the user to mend";

    // The plain reader and writer follow the same rule.
    QString reason;
    EXPECT_EQ(readProgramFile(inAccount, 64, &bytes, &reason), ProgramFileRead::Unreadable);
    EXPECT_TRUE(reason.contains(QStringLiteral("链接"))) << reason.toStdString();
    EXPECT_FALSE(writeProgramFile(inAccount, "mine", &reason));
    EXPECT_TRUE(keepProgramFileAside(inAccount).isEmpty());
    EXPECT_EQ(bytesAt(theirs), QByteArray("theirs"));
}

// A save that fails is told with the file's name, its path and why, once
// per file and run; a later success says nothing.
TEST_F(DeskFileTest, AFailedSaveIsToldOncePerFile)
{
    const QString account = path(QStringLiteral("data/strategy/stock/100002"));
    ASSERT_TRUE(QFile::link(outside.path(), account));
    const QString a = account + QStringLiteral("/A.dat");
    const QString b = account + QStringLiteral("/B.dat");
    QString why;
    EXPECT_FALSE(writeDeskFile(a, "1", QStringLiteral("甲文件"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("链接"))) << why.toStdString();
    EXPECT_FALSE(writeDeskFile(a, "2", QStringLiteral("甲文件"), &why));
    EXPECT_FALSE(writeDeskFile(b, "1", QStringLiteral("乙文件"), &why));
    EXPECT_FALSE(writeDeskFile(path(QStringLiteral("data/no/such/C.dat")), "1", QStringLiteral("丙文件"), &why));
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 3);
    const struct
    {
        const char *name;
        QString path;
        const char *why;
    } told[] = {{"甲文件", a, "链接"}, {"乙文件", b, "链接"}, {"丙文件", path("data/no/such/C.dat"), "不存在"}};
    for (int i = 0; i < 3; ++i) {
        const QString text = seam.infos[i].text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(told[i].name) + QStringLiteral("保存失败"))) << text.toStdString();
        EXPECT_TRUE(text.contains(told[i].path)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(told[i].why))) << text.toStdString();
    }
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(QFile::remove(account));
    ASSERT_TRUE(QDir().mkpath(account));
    EXPECT_TRUE(writeDeskFile(a, "3", QStringLiteral("甲文件"), &why)) << why.toStdString();
    EXPECT_EQ(bytesAt(a), QByteArray("3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(seam.infos.size(), 3);
}

// While another thread swaps the account folder for a link out of the
// program folder and back, no write lands outside: each is made within the
// folder it opened, or refused.
TEST_F(DeskFileTest, AFolderSwappedForALinkDuringWritesCarriesNothingOut)
{
    const QString account = path(QStringLiteral("data/strategy/stock/100003"));
    const QString parked = account + QStringLiteral(".real");
    ASSERT_TRUE(QDir().mkpath(account));
    const QByteArray a = QFile::encodeName(account);
    const QByteArray p = QFile::encodeName(parked);
    const QByteArray out = QFile::encodeName(outside.path());
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        while (!stop.load()) {
            if (::rename(a.constData(), p.constData()) != 0)
                break;
            const bool linked = ::symlink(out.constData(), a.constData()) == 0;
            if (linked)
                ::unlink(a.constData());
            if (::rename(p.constData(), a.constData()) != 0 || !linked)
                break;
            ++swaps;
        }
    });
    int written = 0;
    // A bounded count of writes, and on until the folder has been swapped
    // often enough to matter.
    for (int i = 0; i < 100000 && (i < 3000 || swaps.load() < 200); ++i) {
        QString why;
        if (writeProgramFile(account + QStringLiteral("/Desk.dat"), QByteArray::number(i), &why))
            ++written;
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps.load(), 0);
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty());
    // Every file the writes left is the task file itself: no temporary copy.
    EXPECT_FALSE(QFileInfo(account).isSymLink());
    const QStringList left = QDir(account).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    EXPECT_TRUE(left.isEmpty() || left == QStringList{"Desk.dat"}) << left.join(',').toStdString();
    QString why;
    ASSERT_TRUE(writeProgramFile(account + QStringLiteral("/Desk.dat"), "last", &why)) << why.toStdString();
    EXPECT_EQ(bytesAt(account + QStringLiteral("/Desk.dat")), QByteArray("last"));
    (void)written;
}

// A set-aside copy is never replaced by the next one.
TEST_F(DeskFileTest, EverySetAsideNameIsFree)
{
    const QString bad = file() + QStringLiteral(".bad");
    for (const char *content : {"first", "second", "third"}) {
        writeAt(file(), content);
        setDeskFileAside(file(), QStringLiteral("测试文件"), QStringLiteral("内容无效"), bad);
    }
    EXPECT_EQ(bytesAt(bad), QByteArray("first"));
    EXPECT_EQ(bytesAt(bad + QStringLiteral("-2")), QByteArray("second"));
    EXPECT_EQ(bytesAt(bad + QStringLiteral("-3")), QByteArray("third"));
    for (const char *content : {"fourth", "fifth"}) {
        writeAt(file(), content);
        EXPECT_FALSE(keepProgramFileAside(file()).isEmpty());
    }
    EXPECT_EQ(keptAside().size(), 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 3);
    EXPECT_TRUE(seam.infos[2].text.contains(bad + QStringLiteral("-3"))) << seam.infos[2].text.toStdString();
}
