// The desks' own files: what stands at their path is read only when it is a
// regular file within its cap, anything else is set aside and told once, and
// a write never goes through a link or out of the program folder.
#include "windowmanager_fixture.h"

#include "account/SecInfoCache.h"
#include "shell/ProgramFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace LOZ_SC_Space;

namespace {

// Fixture for tests on one desk file, Desk.dat, in the stock folder of the program folder. The
// second temporary folder stands for a place outside the program folder, where links lead. User
// messages are collected in seam.infos and arrive there when the event loop runs, so a test calls
// processEvents before counting them. A missed call lets a message slip into the next count.
class DeskFileTest : public lantest::WindowManagerTest
{
protected:
    // The stock folder has to exist before a test body starts, because writeAt, mkfifo and
    // QFile::link create no parent folders.
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        // QTemporaryDir gives an empty path when it could not be created, and the tests would then
        // build names such as /victim.dat at the file system root.
        ASSERT_TRUE(outside.isValid());
        QDir().mkpath(path(QStringLiteral("data/strategy/stock")));
    }
    QString file() const { return path(QStringLiteral("data/strategy/stock/Desk.dat")); }
    // Lists the copies made under the default set-aside name. What is kept aside may itself be a
    // FIFO, a folder or a link to a device, and QDir leaves such special files and dangling links
    // out unless the System filter is set.
    QStringList keptAside() const
    {
        return QDir(QFileInfo(file()).path())
            .entryList({QStringLiteral("Desk.dat.unreadable-*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
    }
    // The return type must be void because ASSERT_ macros return from the function they stand in.
    // A failure here ends the helper, not the test that called it. QFile follows links, so a call
    // on a linked path would change the target.
    static void writeAt(const QString &where, const QByteArray &bytes)
    {
        QFile f(where);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A file that cannot be opened gives the same empty array as an empty file, so the tests
    // compare against content that is not empty. Reading follows links, hence the separate
    // isSymLink checks where a link should have been replaced.
    static QByteArray bytesAt(const QString &where)
    {
        QFile f(where);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // googletest builds a new fixture object for each test, so this folder starts out empty and is
    // deleted with its content afterwards.
    QTemporaryDir outside;
};

} // namespace

// Puts five unusable things at the same path in turn and expects the same course for each:
// SetAside, one copy, one delayed message, then Missing. The second part checks the edge of the
// cap, where 64 bytes are read and 65 are set aside.
TEST_F(DeskFileTest, WhatIsNoRegularFileWithinTheCapIsSetAsideAndToldOnce)
{
    const QString victim = outside.path() + QStringLiteral("/victim.dat");
    writeAt(victim, "precious");
    // One obstacle: make puts it at the desk file's path, which must be free by then, and reason
    // is a piece of text the user's message must contain.
    struct Case
    {
        const char *what;
        std::function<void()> make;
        const char *reason;
    };
    // Two of these would hang a reader that simply opened and read: opening a FIFO for reading
    // waits for a writer, and /dev/zero never reaches an end. The links are refused for being
    // links, whatever they point to. The last case is one byte over the cap of 64.
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0); }, "不是普通文件"},
        {"link out of the folder", [&] { ASSERT_TRUE(QFile::link(victim, file())); }, "链接"},
        {"endless device", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file())); }, "链接"},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(file())); }, "不是普通文件"},
        {"over the cap", [&] { writeAt(file(), QByteArray(65, 'x')); }, "超过64 字节的上限"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the copies of the previous case, so that the count of exactly one below belongs
        // to this case. QFile::remove takes files, links and FIFOs but not a folder, which needs
        // removeRecursively.
        for (const QString &old : keptAside()) {
            const QString aside = QFileInfo(file()).path() + QLatin1Char('/') + old;
            if (!QFile::remove(aside))
                QDir(aside).removeRecursively();
        }
        seam.infos.clear();
        c.make();
        // A marker value: a read that ends in SetAside or Missing must leave the caller's buffer
        // as it was.
        QByteArray bytes("untouched");
        EXPECT_EQ(readDeskFile(file(), 64, QStringLiteral("测试文件"), &bytes), DeskFileRead::SetAside);
        EXPECT_EQ(bytes, QByteArray("untouched"));
        // Both checks are needed, since exists() follows a link and returns false for a dangling
        // one, while isSymLink looks at the link itself.
        EXPECT_FALSE(QFileInfo::exists(file()) || QFileInfo(file()).isSymLink());
        ASSERT_EQ(keptAside().size(), 1);
        // Told once the event loop runs, not from inside the desk's opening.
        EXPECT_TRUE(seam.infos.isEmpty());
        // Delivers the queued message. The second call further down shows that the Missing result
        // queued nothing more.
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
    // Setting the link aside moved the link and left its target alone.
    EXPECT_EQ(bytesAt(victim), QByteArray("precious"));

    // Exactly at the cap, 64 of 64 bytes, the file is still read whole.
    writeAt(file(), QByteArray(64, 'x'));
    QByteArray bytes;
    // The optional last argument changes the wording of the limit, not the limit: the cap stays 64
    // bytes, but the message names 10个任务 where it would otherwise name the byte count.
    EXPECT_EQ(readDeskFile(file(), 64, QStringLiteral("测试文件"), &bytes, QStringLiteral("10个任务")),
              DeskFileRead::Read);
    EXPECT_EQ(bytes, QByteArray(64, 'x'));
    writeAt(file(), QByteArray(65, 'x'));
    EXPECT_EQ(readDeskFile(file(), 64, QStringLiteral("测试文件"), &bytes, QStringLiteral("10个任务")),
              DeskFileRead::SetAside);
    QCoreApplication::processEvents();
    // The message of the loop's last case is still in the list, so the newest entry is the one to
    // check. The same path was set aside twice and told twice, because a new file stood there the
    // second time.
    EXPECT_TRUE(seam.infos.last().text.contains(QStringLiteral("超过10个任务的上限"))) << seam.infos.last().text.toStdString();
}

// Covers three ways a link could carry a write away: a link at the file's own name, a dangling
// link there, and a linked folder above it. The first two are replaced by a regular file, the
// third makes the write fail.
TEST_F(DeskFileTest, AWriteReplacesALinkAndNeverLeavesTheProgramFolder)
{
    const QString victim = outside.path() + QStringLiteral("/victim.dat");
    writeAt(victim, "precious");
    ASSERT_TRUE(QFile::link(victim, file()));
    QString why;
    // Success here means the name now holds a new regular file. Had the write opened the path in
    // place, the bytes would have landed in the victim file.
    ASSERT_TRUE(writeDeskFile(file(), "mine", QStringLiteral("测试文件"), &why)) << why.toStdString();
    EXPECT_EQ(bytesAt(victim), QByteArray("precious"));
    EXPECT_FALSE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(bytesAt(file()), QByteArray("mine"));

    // A dangling link makes no file where it points.
    const QString nowhere = outside.path() + QStringLiteral("/created.dat");
    // QFile::link fails when its name is already in use, so the file of the step above has to go
    // first.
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

// When the move aside fails, the path is remembered for the run: reads report Missing, so the
// caller carries on as if there were no file, and writes are refused. Without that second half the
// caller's defaults would overwrite the only copy of the damaged content.
TEST_F(DeskFileTest, AFileThatCannotBeSetAsideIsNeitherReadNorWrittenThisRun)
{
    writeAt(file(), "damaged");
    // The explicit target lies in a folder that does not exist, which forces the move to fail.
    setDeskFileAside(file(), QStringLiteral("测试文件"), QStringLiteral("内容无效"),
                     outside.path() + QStringLiteral("/no/such/folder/Desk.dat.bad"));
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("也未能另存"))) << seam.infos[0].text.toStdString();

    QByteArray bytes;
    // The file is still on disk. Missing is the answer for a path that is left alone, not a
    // statement about the disk.
    EXPECT_EQ(readDeskFile(file(), 64, QStringLiteral("测试文件"), &bytes), DeskFileRead::Missing);
    QString why;
    EXPECT_FALSE(writeDeskFile(file(), "defaults", QStringLiteral("测试文件"), &why));
    EXPECT_EQ(bytesAt(file()), QByteArray("damaged"));
    QCoreApplication::processEvents();
    // Neither the read nor the refused write adds to the one message about the failed move.
    EXPECT_EQ(seam.infos.size(), 1);
}

// A path counts as taken by whatever stands there, a dangling link too, so
// nothing is copied over it or through it.
TEST_F(DeskFileTest, APathIsTakenByAnythingStandingThere)
{
    // Starting from a free path shows that the answers below come from what each case puts there.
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
        // Creating or testing the link must not bring its target into being.
        EXPECT_FALSE(QFileInfo::exists(nowhere)) << "the link is not followed";
        // Frees the path for the next case, whose make would fail on a name in use. QFile::remove
        // handles the file, the link and the FIFO, and rmdir the empty folder.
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
    // From here on the account folder is a link, so Desk.dat below it resolves to the file holding
    // "theirs".
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/tasks"), account));
    const QString inAccount = account + QStringLiteral("/Desk.dat");

    QByteArray bytes("untouched");
    // SetAside is returned although nothing was moved: the result tells the caller that the file
    // is unusable and that the user will hear of it. The later read of the same path gives
    // Missing, since the path is by then left alone.
    EXPECT_EQ(readDeskFile(inAccount, 64, QStringLiteral("测试文件"), &bytes), DeskFileRead::SetAside);
    EXPECT_EQ(bytes, QByteArray("untouched"));
    QString why;
    // Refused without a second message, so the count below stays at one for two reads and a write.
    EXPECT_FALSE(writeDeskFile(inAccount, "mine", QStringLiteral("测试文件"), &why));
    EXPECT_EQ(readDeskFile(inAccount, 64, QStringLiteral("测试文件"), &bytes), DeskFileRead::Missing);
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 1);
    const QString told = seam.infos[0].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("测试文件无法使用"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("路径中的文件夹%1是一个链接").arg(account))) << told.toStdString();
    EXPECT_TRUE(told.contains(inAccount)) << told.toStdString();
    EXPECT_EQ(bytesAt(theirs), QByteArray("theirs"));
    // The outside folder still holds exactly one file, so neither a set-aside copy nor a temporary
    // file was made through the link.
    EXPECT_EQ(QDir(outside.path() + QStringLiteral("/tasks")).entryList(QDir::Files), QStringList{"Desk.dat"});
    EXPECT_TRUE(QFileInfo(account).isSymLink()) << "the user's link stays for the user to mend";

    // The plain reader and writer follow the same rule.
    QString reason;
    // These functions hand the reason back to their caller. An unusable path gives Unreadable
    // here, where the desk reader turns it into SetAside or Missing.
    EXPECT_EQ(readProgramFile(inAccount, 64, &bytes, &reason), ProgramFileRead::Unreadable);
    EXPECT_TRUE(reason.contains(QStringLiteral("链接"))) << reason.toStdString();
    EXPECT_FALSE(writeProgramFile(inAccount, "mine", &reason));
    // An empty name is how a failed set-aside is reported.
    EXPECT_TRUE(keepProgramFileAside(inAccount).isEmpty());
    EXPECT_FALSE(removeProgramFile(inAccount, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("链接"))) << reason.toStdString();
    EXPECT_EQ(bytesAt(theirs), QByteArray("theirs"));
}

// Removal works on the name itself. It succeeds on a file, on a name already free and on a link,
// whose target stays, and it refuses a path outside the program folder.
TEST_F(DeskFileTest, ARemovalTakesWhatStandsAtThePathNeverWhatALinkLeadsTo)
{
    QString why;
    writeAt(file(), "mine");
    EXPECT_TRUE(removeProgramFile(file(), &why)) << why.toStdString();
    EXPECT_FALSE(programPathTaken(file()));
    EXPECT_TRUE(removeProgramFile(file(), &why)) << "a file already gone counts as removed";

    const QString victim = outside.path() + QStringLiteral("/victim.dat");
    writeAt(victim, "precious");
    ASSERT_TRUE(QFile::link(victim, file()));
    EXPECT_TRUE(removeProgramFile(file(), &why)) << why.toStdString();
    EXPECT_FALSE(programPathTaken(file()));
    EXPECT_EQ(bytesAt(victim), QByteArray("precious"));

    // This names the victim directly, with no link involved, so the refusal rests on where the
    // path lies.
    EXPECT_FALSE(removeProgramFile(outside.path() + QStringLiteral("/victim.dat"), &why));
    EXPECT_EQ(bytesAt(victim), QByteArray("precious")) << "nothing outside the program folder";
}

// A save that fails is told with the file's name, its path and why, once
// per file and run; a later success says nothing.
TEST_F(DeskFileTest, AFailedSaveIsToldOncePerFile)
{
    const QString account = path(QStringLiteral("data/strategy/stock/100002"));
    // Both A.dat and B.dat lie below this link, so their saves fail for the same reason while
    // still counting as two files.
    ASSERT_TRUE(QFile::link(outside.path(), account));
    const QString a = account + QStringLiteral("/A.dat");
    const QString b = account + QStringLiteral("/B.dat");
    QString why;
    EXPECT_FALSE(writeDeskFile(a, "1", QStringLiteral("甲文件"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("链接"))) << why.toStdString();
    // The second failure for the same file still returns false and merely goes untold. Four failed
    // writes thus give three messages: one for A, one for B and one for C.
    EXPECT_FALSE(writeDeskFile(a, "2", QStringLiteral("甲文件"), &why));
    EXPECT_FALSE(writeDeskFile(b, "1", QStringLiteral("乙文件"), &why));
    // A different cause: the folder is missing, and writeDeskFile does not create it, so the
    // message must say 不存在 and not speak of a link.
    EXPECT_FALSE(writeDeskFile(path(QStringLiteral("data/no/such/C.dat")), "1", QStringLiteral("丙文件"), &why));
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 3);
    // Expected messages in the order of each file's first failure.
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

    // QFile::remove deletes the link and not the folder behind it, after which a real folder takes
    // the name.
    ASSERT_TRUE(QFile::remove(account));
    ASSERT_TRUE(QDir().mkpath(account));
    // A failed save does not block the path for the run, unlike a file that could not be set
    // aside: once the folder is real, the same path can be written again.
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
    // The encoded names are made before the thread starts and outlive its join, as the system
    // calls in the thread use pointers into them.
    const QByteArray a = QFile::encodeName(account);
    const QByteArray p = QFile::encodeName(parked);
    const QByteArray out = QFile::encodeName(outside.path());
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    // One round parks the real folder, puts a link to the outside in its place, deletes the link
    // and moves the folder back. A writer that checks the path and then opens it by name could
    // pass the check in one state and open in the other.
    std::thread swapper([&] {
        while (!stop.load()) {
            if (::rename(a.constData(), p.constData()) != 0)
                break;
            const bool linked = ::symlink(out.constData(), a.constData()) == 0;
            if (linked)
                ::unlink(a.constData());
            // The folder is moved back before the failed link is considered, so a round that could
            // not make its link still tries to restore the folder before the thread ends.
            if (::rename(p.constData(), a.constData()) != 0 || !linked)
                break;
            // Counts finished rounds only, as each failure leaves the loop earlier.
            ++swaps;
        }
    });
    int written = 0;
    // A bounded count of writes, and on until the folder has been swapped
    // often enough to matter.
    for (int i = 0; i < 100000 && (i < 3000 || swaps.load() < 200); ++i) {
        QString why;
        // Both results are allowed, because a write that meets the link or the missing folder is
        // refused.
        if (writeProgramFile(account + QStringLiteral("/Desk.dat"), QByteArray::number(i), &why))
            ++written;
    }
    // The thread must be joined before anything can leave the test, since destroying a joinable
    // std::thread ends the process. That is why no ASSERT_ stands between its start and this join.
    // The checks below also need the folder to have come to rest.
    stop = true;
    swapper.join();
    // Without a single finished swap the race never took place and the checks below would prove
    // nothing.
    EXPECT_GT(swaps.load(), 0);
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty());
    // Every file the writes left is the task file itself: no temporary copy.
    EXPECT_FALSE(QFileInfo(account).isSymLink());
    const QStringList left = QDir(account).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // An empty folder is valid too, for the case that each write was refused.
    EXPECT_TRUE(left.isEmpty() || left == QStringList{"Desk.dat"}) << left.join(',').toStdString();
    QString why;
    // Once the swapping is over the folder is an ordinary one again, and a write to it has to
    // succeed.
    ASSERT_TRUE(writeProgramFile(account + QStringLiteral("/Desk.dat"), "last", &why)) << why.toStdString();
    EXPECT_EQ(bytesAt(account + QStringLiteral("/Desk.dat")), QByteArray("last"));
    (void)written;
}

// A set-aside copy is never replaced by the next one.
TEST_F(DeskFileTest, EverySetAsideNameIsFree)
{
    const QString bad = file() + QStringLiteral(".bad");
    // The wanted name is the same in each round, and a number is added when it is taken: "first"
    // goes to .bad, "second" to .bad-2 and "third" to .bad-3. No round may replace an earlier
    // copy.
    for (const char *content : {"first", "second", "third"}) {
        writeAt(file(), content);
        setDeskFileAside(file(), QStringLiteral("测试文件"), QStringLiteral("内容无效"), bad);
    }
    EXPECT_EQ(bytesAt(bad), QByteArray("first"));
    EXPECT_EQ(bytesAt(bad + QStringLiteral("-2")), QByteArray("second"));
    EXPECT_EQ(bytesAt(bad + QStringLiteral("-3")), QByteArray("third"));
    // Called without a target, keepProgramFileAside picks a name of the .unreadable- kind and
    // returns it. Two calls close together must still yield two files.
    for (const char *content : {"fourth", "fifth"}) {
        writeAt(file(), content);
        EXPECT_FALSE(keepProgramFileAside(file()).isEmpty());
    }
    EXPECT_EQ(keptAside().size(), 2);
    QCoreApplication::processEvents();
    // Five files were set aside but three messages came: setDeskFileAside tells the user,
    // keepProgramFileAside leaves that to its caller.
    ASSERT_EQ(seam.infos.size(), 3);
    EXPECT_TRUE(seam.infos[2].text.contains(bad + QStringLiteral("-3"))) << seam.infos[2].text.toStdString();
}

// A file part of which is used: the content read is copied whole beside it
// (a free name each time, nothing else left there) before the usable part
// replaces it, so its name never lacks what the desk uses. Without a copy
// it is left as it is for the run.
TEST_F(DeskFileTest, APartlyUsableFileIsCopiedWholeBesideItBeforeItIsReplaced)
{
    // The why, used and details texts go into the user's message, original is the content to keep
    // a copy of, and usable is what the file shall hold afterwards.
    DeskFilePart part;
    part.why = QStringLiteral("其中1行无效");
    part.used = QStringLiteral("其余照常使用");
    part.details = QStringLiteral("第2行：x");
    for (const char *content : {"first", "second"}) {
        writeAt(file(), content);
        part.original = content;
        part.usable = QByteArray("usable ") + content;
        // Two steps in a fixed order: the copy first, then the replacement. If the copy fails, the
        // file must not be rewritten, or the unusable part would be lost.
        keepDeskFileWhole(file(), QStringLiteral("测试文件"), part);
        EXPECT_EQ(bytesAt(file()), part.usable);
    }
    const QString folder = QFileInfo(file()).path() + QLatin1Char('/');
    QStringList copies = keptAside();
    ASSERT_EQ(copies.size(), 2);
    // The order in which the two copies are listed is not relied on, so their contents are sorted
    // before comparing.
    QStringList contents{QString::fromLatin1(bytesAt(folder + copies[0])), QString::fromLatin1(bytesAt(folder + copies[1]))};
    contents.sort();
    EXPECT_EQ(contents, (QStringList{"first", "second"}));
    // Three entries are Desk.dat itself and its two copies.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 3)
        << "no temporary file left";
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 2);
    // Finds the copy of the first round by its content, because the first message has to name that
    // one.
    const QString first = folder + (bytesAt(folder + copies[0]) == "first" ? copies[0] : copies[1]);
    EXPECT_EQ(seam.infos[0].text,
              QStringLiteral("测试文件无法全部使用（其中1行无效），原文件已另存为%1，其余照常使用。\n第2行：x").arg(first));

    // Nothing usable to write: the file stays as it is, its copy beside it.
    writeAt(file(), "third");
    part.original = "third";
    // Empty usable content means there is nothing to write, and does not empty the file.
    part.usable.clear();
    keepDeskFileWhole(file(), QStringLiteral("测试文件"), part);
    EXPECT_EQ(bytesAt(file()), QByteArray("third"));
    EXPECT_EQ(keptAside().size(), 3);
    // Takes in this step's message now. Left waiting, it would arrive after the list is cleared
    // below and make the next count two.
    QCoreApplication::processEvents();

    // The copy made, the replace refused (a folder stands at the name):
    // the user hears that the original stays.
    const QString other = path(QStringLiteral("data/strategy/stock/Other.dat"));
    // A folder with something in it stands at the file's name, so the replacement fails while a
    // copy beside it can still be made. The copy is written from part.original, as there is no
    // file at the name to copy from.
    ASSERT_TRUE(QDir().mkpath(other + QStringLiteral("/inside")));
    part.original = "fourth";
    part.usable = "usable";
    seam.infos.clear();
    keepDeskFileWhole(other, QStringLiteral("乙文件"), part);
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 1);
    // The two checks enclose the reason for the failed replacement, which appears in brackets
    // between them, and show that the details still follow on a line of their own.
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("，其余照常使用；乙文件未能改写（"))) << seam.infos[0].text.toStdString();
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("），原文件仍在原处。\n第2行：x"))) << seam.infos[0].text.toStdString();

    // No copy can be made (its folder a link): neither written nor read this run.
    const QString account = path(QStringLiteral("data/strategy/credit"));
    // With the folder itself a link, the copy would land outside the program folder, so making it
    // is refused.
    ASSERT_TRUE(QFile::link(outside.path(), account));
    writeAt(outside.path() + QStringLiteral("/Desk.dat"), "theirs");
    const QString linked = account + QStringLiteral("/Desk.dat");
    part.original = "theirs";
    seam.infos.clear();
    keepDeskFileWhole(linked, QStringLiteral("丙文件"), part);
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.startsWith(QStringLiteral("丙文件无法全部使用（其中1行无效），也未能另存，其余照常使用，本次不改写该文件")))
        << seam.infos[0].text.toStdString();
    // The path is now left alone for the run, which is why the write after it fails and the
    // outside file keeps its content.
    EXPECT_TRUE(deskFileLeftAlone(linked));
    QString why;
    EXPECT_FALSE(writeDeskFile(linked, "mine", QStringLiteral("丙文件"), &why));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"Desk.dat"});
    EXPECT_EQ(bytesAt(outside.path() + QStringLiteral("/Desk.dat")), QByteArray("theirs"));
}

// The program's own files (column sets, last login, security caches, the
// settings) tell a failed save or read as the desk files do: once per file
// and run, with the file and why, and nothing written through a link.
TEST_F(DeskFileTest, EveryProgramFileThatCannotBeSavedIsToldOnce)
{
    const QString columns = path(QStringLiteral("data/layout/stock/TableHeader.json"));
    const QString cacheFolder = path(QStringLiteral("data/secinfo/stock"));
    // Here make builds the obstacle, save is the call under test, name is the start of the
    // message, and file and why must appear in it.
    struct Case
    {
        const char *what;
        std::function<void()> make;
        std::function<void()> save;
        const char *name;
        QString file;
        const char *why;
    };
    const Case cases[] = {
        {"column set in a linked folder",
         [&] {
             ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data/layout"))));
             ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("data/layout/stock"))));
         },
         // Not read through the folder either, so the save keeps the file.
         [&] { wm->saveColsToJson(ApiType_Stock, columns); }, "列配置文件无法读取", columns, "是一个链接"},
        {"last login below a file where its folder should be",
         [&] { writeAt(path(QStringLiteral("data/config")), "not a folder"); },
         [&] {
             wm->lastLoginInfo.UserID = QStringLiteral("100001");
             wm->writeLastLoginInfoIni();
         },
         "上次登录记录保存失败", path(QStringLiteral("data/config/LastLoginInfo.ini")), "不是文件夹"},
        // Two cache files, one message: a cache is rebuilt from the counter.
        {"security caches in a linked folder",
         [&] {
             ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data/secinfo"))));
             ASSERT_TRUE(QFile::link(outside.path(), cacheFolder));
         },
         [&] {
             // Two files saved twice make four failures. The one message names the file that
             // failed first, MySecInfo.dat.
             secinfocache::saveFile(cacheFolder + QStringLiteral("/MySecInfo.dat"), "dat", QStringLiteral("现货MySecInfo.dat"), 1);
             secinfocache::saveFile(cacheFolder + QStringLiteral("/MySecInfo.txt"), "txt", QStringLiteral("现货MySecInfo.txt"), 1);
         },
         "证券信息缓存文件保存失败", cacheFolder + QStringLiteral("/MySecInfo.dat"), "下次登录时将重新向柜台查询"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        seam.infos.clear();
        c.make();
        c.save();
        // The repeat is the point of the test: the same failure again must not add a message.
        c.save();
        QCoreApplication::processEvents();
        ASSERT_EQ(seam.infos.size(), 1);
        const QString text = seam.infos[0].text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.name))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.file)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.why))) << text.toStdString();
    }
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // The settings dialog tells its own failure: the layer adds no second box.
    seam.infos.clear();
    // The second case left a regular file at data/config, so the settings file below it cannot be
    // saved. The result false is the whole report, and no message may be queued.
    EXPECT_FALSE(wm->saveSettingSystemIceberg_SC());
    QCoreApplication::processEvents();
    EXPECT_TRUE(seam.infos.isEmpty());
}

// Drives the settings, last login and column set loaders over files they cannot use. Each must
// fall back to its defaults, tell the user once and refuse the save that follows, since saving
// defaults over an unread file would destroy what the user had in it.
TEST_F(DeskFileTest, EveryProgramFileThatCannotBeReadIsToldOnceAndLeftAlone)
{
    const QString settings = path(QStringLiteral("data/config/SettingSystem.ini"));
    const QString lastLogin = path(QStringLiteral("data/config/LastLoginInfo.ini"));
    const QString columns = path(QStringLiteral("data/layout/stock/TableHeader.json"));
    const QString linkedColumns = path(QStringLiteral("data/layout/credit/TableHeader.json"));
    const QString theirs = outside.path() + QStringLiteral("/theirs.ini");
    // A recognisable user name: if the link were followed, the login record would show "theirs"
    // and not an empty UserID.
    writeAt(theirs, "[LoginInfo]\nUserID=theirs\n");
    const QString theirColumns = outside.path() + QStringLiteral("/TableHeader.json");
    const QByteArray theirColumnText = "{\"THCreditOrder\":[{\"ID\":1, \"Name\":\"x\", \"Width\":9}]}";
    writeAt(theirColumns, theirColumnText);
    // The comma after the last array entry makes this invalid JSON, a typical slip of a hand edit.
    const QByteArray trailingComma = "{\n\t\"THStockOrder\":[\n\t\t{\"ID\":1, \"Name\":\"x\", \"Width\":9},\n\t]\n}";
    struct Case
    {
        const char *what;
        std::function<void()> make;
        // Reads, then a save that must leave the file as it is.
        std::function<void()> use;
        QString file;
        const char *text;
    };
    const Case cases[] = {
        {"settings that are a folder", [&] { ASSERT_TRUE(QDir().mkpath(settings)); },
         [&] {
             // A value that is not the default, so that 100 after the load proves the default was
             // set and not merely left in place.
             wm->scaleFactor = 7;
             wm->loadSettingSystemAll();
             EXPECT_EQ(wm->scaleFactor, 100);
             // The save after the failed read must write nothing and tell nothing, and the second
             // load must stay silent as well: three calls, one message.
             wm->saveSettingSystemMainwindow();
             wm->loadSettingSystemAll();
         },
         settings, "设置文件无法读取（它不是普通文件），本次按缺省设置处理，也不会写入该文件："},
        {"last login that is a link", [&] { ASSERT_TRUE(QFile::link(theirs, lastLogin)); },
         [&] {
             wm->readLastLoginInfoIni();
             EXPECT_TRUE(wm->lastLoginInfo.UserID.isEmpty());
             wm->lastLoginInfo.UserID = QStringLiteral("100001");
             wm->writeLastLoginInfoIni();
         },
         lastLogin, "上次登录记录无法读取（它是一个链接，不是普通文件），本次按缺省设置处理，也不会写入该文件："},
        {"column set a hand edit broke", [&] { writeAt(columns, trailingComma); },
         [&] {
             EXPECT_FALSE(wm->LoadColsFromJson(ApiType_Stock, columns));
             wm->saveColsToJson(ApiType_Stock, columns);
         },
         columns, "列配置文件无法读取（内容不是有效的JSON"},
        {"column set that is a link", [&] { ASSERT_TRUE(QFile::link(theirColumns, linkedColumns)); },
         [&] {
             EXPECT_FALSE(wm->LoadColsFromJson(ApiType_Credit, linkedColumns));
             wm->saveColsToJson(ApiType_Credit, linkedColumns);
         },
         linkedColumns, "列配置文件无法读取（它是一个链接，不是普通文件），本次使用默认的列设置，也不覆盖该文件："},
    };
    // The parent folders are real ones, so each case fails because of the file itself and not
    // because of its folder.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data/config"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data/layout/stock"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data/layout/credit"))));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        seam.infos.clear();
        c.make();
        c.use();
        QCoreApplication::processEvents();
        ASSERT_EQ(seam.infos.size(), 1);
        const QString text = seam.infos[0].text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.text))) << text.toStdString();
        // The path closes the message, after the text that gives the cause and what happens
        // instead.
        EXPECT_TRUE(text.endsWith(c.file)) << text.toStdString();
    }
    // After the saves, each obstacle must still be what it was: a folder, a link, the broken text,
    // and the link targets unchanged.
    EXPECT_TRUE(QFileInfo(settings).isDir());
    EXPECT_TRUE(QFileInfo(lastLogin).isSymLink());
    EXPECT_EQ(bytesAt(theirs), QByteArray("[LoginInfo]\nUserID=theirs\n"));
    EXPECT_EQ(bytesAt(columns), trailingComma);
    EXPECT_TRUE(QFileInfo(linkedColumns).isSymLink());
    EXPECT_EQ(bytesAt(theirColumns), theirColumnText);
}

// A linked folder on the way is not followed either, nor written through.
TEST_F(DeskFileTest, ASettingsFolderThatIsALinkIsNeitherReadNorWritten)
{
    const QString config = path(QStringLiteral("data/config"));
    // One text serves both files. Following the link would yield a scaleFactor of 150 and the user
    // "theirs", both different from the expected 100 and empty name.
    const QByteArray theirs = "[LoginInfo]\nUserID=theirs\n[SS_MainWindow]\nscaleFactor=150\n";
    for (const char *name : {"/LastLoginInfo.ini", "/SettingSystem.ini"})
        writeAt(outside.path() + QLatin1String(name), theirs);
    ASSERT_TRUE(QFile::link(outside.path(), config));
    wm->loadSettingSystemAll();
    EXPECT_EQ(wm->scaleFactor, 100);
    wm->readLastLoginInfoIni();
    EXPECT_TRUE(wm->lastLoginInfo.UserID.isEmpty());
    wm->lastLoginInfo.UserID = QStringLiteral("100001");
    wm->writeLastLoginInfoIni();
    // The settings are loaded a second time to show that the repeat adds no third message: one for
    // the settings, one for the last login.
    wm->loadSettingSystemAll();
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.infos.size(), 2);
    const QString why = QStringLiteral("无法读取（路径中的文件夹%1是一个链接）").arg(config);
    // The numbers 4 and 6 are the lengths in characters of the names 设置文件 and 上次登录记录. Cutting the
    // message to name plus cause compares its start exactly and leaves the rest open.
    EXPECT_EQ(seam.infos[0].text.left(4 + why.size()), QStringLiteral("设置文件") + why) << seam.infos[0].text.toStdString();
    EXPECT_EQ(seam.infos[1].text.left(6 + why.size()), QStringLiteral("上次登录记录") + why) << seam.infos[1].text.toStdString();
    for (const char *name : {"/LastLoginInfo.ini", "/SettingSystem.ini"})
        EXPECT_EQ(bytesAt(outside.path() + QLatin1String(name)), theirs) << name;
}

// The program's end saves after the event loop's last turn: what waits for
// it is shown at once, in order, and only once.
TEST_F(DeskFileTest, WaitingMessagesAreShownAtOnceWhenTheProgramEnds)
{
    const QString account = path(QStringLiteral("data/strategy/stock/100004"));
    ASSERT_TRUE(QFile::link(outside.path(), account));
    EXPECT_FALSE(writeDeskFile(account + QStringLiteral("/A.dat"), "1", QStringLiteral("甲文件")));
    EXPECT_FALSE(writeDeskFile(account + QStringLiteral("/B.dat"), "1", QStringLiteral("乙文件")));
    // No event loop has run since the two failed writes, so both messages are still waiting and
    // this call has to show them itself.
    showWaitingFileMessages();
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_TRUE(seam.infos[0].text.startsWith(QStringLiteral("甲文件保存失败")));
    EXPECT_TRUE(seam.infos[1].text.startsWith(QStringLiteral("乙文件保存失败")));
    // Neither the event loop, where the messages were due, nor a second direct call may show them
    // again.
    QCoreApplication::processEvents();
    showWaitingFileMessages();
    EXPECT_EQ(seam.infos.size(), 2);
}
