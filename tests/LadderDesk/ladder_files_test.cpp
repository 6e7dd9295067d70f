// The grid task file and the grid CSV rows: exact layouts, round trips,
// hostile input, and one task file per account.
#include "ladder_fixture.h"

#include "shell/ProgramFile.h"
#include "shell/WindowManager.h"

#include <QTemporaryDir>
#include <QTextCodec>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace LOZ_SC_Space;
using namespace MYLATTICEENGINEORDAPI;
using namespace laddertest;

namespace {

// Fixture for tests that put a task file where a service will look for it, open the service, and
// check the loaded list, the messages and the bytes on disk. The service loads in its constructor
// and saves in its destructor, so the inner blocks in the tests matter: closing one is what brings
// the file up to date. The simulated accounts are shared between tests, so a test that needs a
// clean folder takes a login of its own.
class LadderFiles : public ::testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs without the
    // accounts and an installed engine.
    void SetUp() override
    {
        ASSERT_TRUE(sim.ready());
        ASSERT_TRUE(installEngine(sim.tmp.path()));
    }

    // Keeps the order of getVecTask(), so comparing with a literal vector checks the order of the
    // tasks as well as which ones were loaded.
    static std::vector<int> ids(ServiceGridOrder &s)
    {
        std::vector<int> out;
        for (const GridOrdTaskField &t : s.getVecTask())
            out.push_back(t.TaskID);
        return out;
    }

    // QDataStream writes big-endian by default, so the two qint32 values give the same 8 bytes on
    // any host, magic first. The defaults make a header that loads; a test passes another magic or
    // version to get one that is refused.
    static QByteArray header(qint32 magic = ServiceGridOrder::kTaskFileMagic, qint32 version = 1)
    {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out << magic << version;
        return b;
    }

    // The record is the struct's memory as it stands, padding and host byte order included, unlike
    // the big-endian header. A change to a field's type or order in GridOrdTaskFileField therefore
    // changes the file format. The bytes are copied, so the result may outlive f.
    static QByteArray image(const GridOrdTaskFileField &f)
    {
        return QByteArray(reinterpret_cast<const char *>(&f), int(sizeof f));
    }

    // Uses the login id unchanged as the folder name, which fits the digit-only ids used with it.
    // An id with other characters gets an encoded folder, and the restart test below spells that
    // out itself.
    static QString filePath(UserData *ud)
    {
        return ud->getStgyDirPath() + QLatin1Char('/') + ud->getLoginUserID() + QStringLiteral("/GridOrder_Tasks.dat");
    }

    // One object for the whole run: messages collected in sim.seam.infos by one test are still
    // there in the next unless it clears them.
    lantest::SimAccounts &sim = lantest::SimAccounts::get();
};

// Pins the file layout to the byte: an 8-byte header and one 328-byte record per task, so two
// tasks make 8 + 2 * 328 = 664 bytes. Changing either size would make files already on users'
// disks unreadable.
TEST_F(LadderFiles, TaskFileHoldsTheHeaderAndOneImagePerTaskAndReadsBackUnchanged)
{
    const int id = offlineStore("910001");
    UserData *ud = store(id);
    // Both tasks are dated on the current trading day because loading resets the day's values of
    // an older task, and the file would then not come back unchanged.
    const int day = ud->vGetTradingDay().toInt();
    GridOrdTaskField a = task(3);
    GridOrdTaskField b = task(9, "000001", '2');
    a.UpdateDate = b.UpdateDate = a.CreateDate = b.CreateDate = day;
    a.TotalBuyTimes = 4;
    a.TotalBuyTradeAmount = 1234.5;
    a.RealTimeBasePrice = 8.52;
    b.BasePriceType = 1;
    b.CustomBasePrice = 37.17;
    // Copied out while the service lives, since the comparison below runs after it is gone. The
    // second record is checked against this copy, the first against the task that was passed in.
    std::vector<GridOrdTaskField> held;
    {
        ServiceGridOrderKplStock service(id, nullptr);
        ASSERT_NE(service.engine(), nullptr);
        EXPECT_EQ(service.taskFilePath(), filePath(ud));
        service.AddTasks({a, b});
        held = service.getVecTask();
    }
    // Read after the block has closed the service, when its destructor has saved the list.
    const QByteArray written = readAll(filePath(ud));
    ASSERT_EQ(written.size(), 8 + 2 * 328);
    // The magic and then version 1, both big-endian. The literal bytes are spelled out here so
    // that a changed constant fails the test, which comparing with header() would not show.
    EXPECT_EQ(written.left(8), QByteArray::fromHex("8f7c877600000001"));
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(written.mid(8, 328), image(ToTaskFileField(a)));
    EXPECT_EQ(written.mid(8 + 328, 328), image(ToTaskFileField(held[1])));

    {
        ServiceGridOrderKplStock again(id, nullptr);
        const std::vector<GridOrdTaskField> tasks = again.getVecTask();
        ASSERT_EQ(tasks.size(), 2u);
        EXPECT_EQ(tasks[0].Status, '4');
        EXPECT_EQ(tasks[0].TotalBuyTimes, 4);
        EXPECT_DOUBLE_EQ(tasks[0].RealTimeBasePrice, 8.52);
        EXPECT_DOUBLE_EQ(tasks[1].CustomBasePrice, 37.17);
    }
    // Opening and closing without a change must leave the file identical, so loading may not
    // quietly alter a task of today.
    EXPECT_EQ(readAll(filePath(ud)), written);
}

// Three outcomes are told apart. A wrong magic or version, or records of which none is usable,
// sets the whole file aside as .bad. A file with at least one usable record loads those and drops
// the others, a cut-off last record included. A bare header is a valid empty list and is not set
// aside.
TEST_F(LadderFiles, HostileTaskFilesLoadOnlyTheSoundTasks)
{
    GridOrdTaskFileField good = ToTaskFileField(task(5));
    GridOrdTaskFileField noNul = ToTaskFileField(task(6));
    // Fills the label to its last byte, leaving no terminator, so reading it as a C string would
    // run on into the fields behind it.
    std::memset(noNul.SecurityLabel, 'S', sizeof noNul.SecurityLabel);
    GridOrdTaskFileField negative = ToTaskFileField(task(-7));
    GridOrdTaskFileField infinite = ToTaskFileField(task(8));
    // Infinity passes a plain "greater than zero" check, so amplitudes need a test for finite
    // values too.
    infinite.RiseAmplitude = std::numeric_limits<double>::infinity();
    GridOrdTaskFileField zeroVolume = ToTaskFileField(task(10));
    zeroVolume.BuyVolumePerGrid = 0;
    GridOrdTaskFileField letters = ToTaskFileField(task(11, "60000A"));
    GridOrdTaskFileField hugeVolume = ToTaskFileField(task(12));
    // One above the limit, the smallest volume that has to be refused for being too large.
    hugeVolume.SellVolumePerGrid = ServiceGridOrder::kMaxVolumePerGrid + 1;
    // The direction 'i' is a valid one on a credit account, so this record is refused for the kind
    // of account and not for a malformed value.
    GridOrdTaskField marginTask = task(13);
    marginTask.BuyDirection = 'i';
    GridOrdTaskFileField margin = ToTaskFileField(marginTask);   // the stores here are stock accounts

    // loaded lists the expected task ids in order; setAside tells whether a .bad copy with the
    // original bytes must exist.
    struct Case
    {
        const char *login;
        QByteArray bytes;
        std::vector<int> loaded;
        bool setAside;
    };
    const Case cases[] = {
        {"911001", header(0x12345678) + image(good), {}, true},
        {"911002", header(ServiceGridOrder::kTaskFileMagic, 2) + image(good), {}, true},
        {"911003", header() + image(good) + image(good).left(100), {5}, false},
        {"911004", header() + image(noNul) + image(good), {5}, false},
        {"911005", header() + image(negative) + image(infinite) + image(zeroVolume) + image(letters) + image(hugeVolume)
                       + image(margin) + image(good),
         {5}, false},
        {"911006", header(), {}, false},
        // Not one record usable: kept, not replaced by an empty list at close.
        {"911007", header() + image(negative) + image(margin) + image(hugeVolume), {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        const int id = offlineStore(c.login);
        const QString path = filePath(store(id));
        // The file has to be in place before the service is constructed, because that is when it
        // is read.
        ASSERT_TRUE(writeAll(path, c.bytes));
        // The service is still open while the checks run, so they show that the file is set aside
        // on loading and not at close.
        auto service = std::make_unique<ServiceGridOrderKplStock>(id, nullptr);
        EXPECT_EQ(ids(*service), c.loaded);
        EXPECT_EQ(QFile::exists(path + QStringLiteral(".bad")), c.setAside);
        if (c.setAside) {
            EXPECT_EQ(readAll(path + QStringLiteral(".bad")), c.bytes);
        }
    }
}

// The file holds a base that trading moved from 37.00 to 36.80 and one buy made that day. Dated
// today, both are kept. Dated 20200102, the base goes back to the custom 37.00 and the day's buy
// count to 0.
TEST_F(LadderFiles, ATaskOfTodayKeepsItsMovedBaseAndOneOfAnEarlierDayStartsFromItsCustomBase)
{
    const int id = offlineStore("911001");
    UserData *ud = store(id);
    const int today = ud->vGetTradingDay().toInt();
    const struct
    {
        int updateDate;
        double base;
        int buys;
    } cases[] = {{today, 36.80, 1}, {20200102, 37.00, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.updateDate);
        GridOrdTaskField t = task(4, "000001", '2');
        t.BasePriceType = 1;
        t.CustomBasePrice = 37.00;
        t.RealTimeBasePrice = 36.80;
        t.TodayBuyTimes = 1;
        t.TodayBuyTradeVolume = 100;
        t.CreateDate = t.UpdateDate = c.updateDate;
        // Replaces what the service of the previous pass saved when it closed, so the second case
        // does not start from the first one's result.
        ASSERT_TRUE(writeAll(filePath(ud), header() + image(ToTaskFileField(t))));
        ServiceGridOrderKplStock service(id, nullptr);
        const GridOrdTaskField back = service.getOneTask(4);
        // getOneTask() gives a task with id -1 when it finds none, so this stops the test before
        // default values are compared.
        ASSERT_EQ(back.TaskID, 4);
        EXPECT_DOUBLE_EQ(back.RealTimeBasePrice, c.base);
        EXPECT_EQ(back.TodayBuyTimes, c.buys);
    }
}

// Both services are open at the same time and both save when the block ends. If they shared a
// file, the one closed last would overwrite the other's task, and reopening would show the same id
// twice instead of 1 and 7.
TEST_F(LadderFiles, TwoAccountsOfOneKindKeepTheirOwnTasks)
{
    const int first = offlineStore("912001");
    const int second = offlineStore("912002");
    {
        ServiceGridOrderKplStock a(first, nullptr);
        ServiceGridOrderKplStock b(second, nullptr);
        a.AddTasks({task(1)});
        b.AddTasks({task(7, "000001", '2')});
    }
    ServiceGridOrderKplStock a(first, nullptr);
    ServiceGridOrderKplStock b(second, nullptr);
    EXPECT_EQ(ids(a), std::vector<int>{1});
    EXPECT_EQ(ids(b), std::vector<int>{7});
    EXPECT_NE(a.taskFilePath(), b.taskFilePath());
}

// Every id the login takes has a task folder of its own, named the same
// whatever the locale; a folder an earlier rule named is still the account's.
TEST_F(LadderFiles, EveryLoginIdKeepsItsTasksOverARestart)
{
    // login is UTF-8, and folder is the expected name on disk in plain ASCII.
    struct Case
    {
        const char *login;
        const char *folder;  // below data/strategy/stock
    };
    // Characters outside the plain set become one %XX for each UTF-8 byte: "@" gives %40, and
    // three Chinese characters of three bytes each give nine escapes. Working on UTF-8 bytes is
    // what keeps the name independent of the locale. Digits stay as they are.
    const Case cases[] = {
        {"trader@x", "trader%40x"},
        {"a b+c", "a%20b%2Bc"},
        {"\xe4\xba\xa4\xe6\x98\x93\xe5\x91\x98", "%E4%BA%A4%E6%98%93%E5%91%98"},
        {"912101", "912101"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const int id = offlineStore("0");
        // The login is changed before the service is constructed, since the service loads from the
        // folder that belongs to the login it finds.
        store(id)->setLoginUserID(QString::fromUtf8(c.login));
        const QString path =
            store(id)->getStgyDirPath() + QLatin1Char('/') + QLatin1String(c.folder) + QStringLiteral("/GridOrder_Tasks.dat");
        {
            ServiceGridOrderKplStock service(id, nullptr);
            EXPECT_EQ(service.taskFilePath(), path);
            service.AddTasks({task(1), task(2, "000001", '2')});
        }
        EXPECT_EQ(readAll(path).size(), 8 + 2 * 328);
        ServiceGridOrderKplStock again(id, nullptr);
        EXPECT_EQ(ids(again), (std::vector<int>{1, 2}));
    }

    // "old_id" was its own folder name before "_" was encoded.
    const int id = offlineStore("old_id");
    // A file already stands in the folder with the older name, so the service must go on using it.
    // Looking only in the encoded folder would make the account's tasks seem lost.
    const QString old = store(id)->getStgyDirPath() + QStringLiteral("/old_id/GridOrder_Tasks.dat");
    ASSERT_TRUE(writeAll(old, header() + image(ToTaskFileField(task(6)))));
    {
        ServiceGridOrderKplStock service(id, nullptr);
        EXPECT_EQ(service.taskFilePath(), old);
        EXPECT_EQ(ids(service), std::vector<int>{6});
        service.AddTasks({task(7)});
    }
    // The added task was saved beside the old one in the same file, 664 bytes for two tasks, and
    // no encoded folder appeared next to it.
    EXPECT_EQ(readAll(old).size(), 8 + 2 * 328);
    EXPECT_FALSE(QFileInfo::exists(store(id)->getStgyDirPath() + QStringLiteral("/old%5Fid")));
}

// A second unusable task file is kept beside the first, never over it.
TEST_F(LadderFiles, EveryUnusableTaskFileIsKeptUnderAFreeName)
{
    const int id = offlineStore("912201");
    const QString path = filePath(store(id));
    const QByteArray first = header(0x11111111) + image(ToTaskFileField(task(1)));
    const QByteArray second = header(0x22222222) + image(ToTaskFileField(task(2)));
    const QByteArray third = header(0x33333333);
    // On each pass the path holds a new unusable file while the names taken earlier are still in
    // use: the first becomes .bad, the second .bad-2 and the third .bad-3. The third has no
    // records at all and is still kept, as its magic is wrong.
    for (const QByteArray &bytes : {first, second, third}) {
        ASSERT_TRUE(writeAll(path, bytes));
        ServiceGridOrderKplStock service(id, nullptr);
        EXPECT_TRUE(service.getVecTask().empty());
    }
    EXPECT_EQ(readAll(path + QStringLiteral(".bad")), first);
    EXPECT_EQ(readAll(path + QStringLiteral(".bad-2")), second);
    EXPECT_EQ(readAll(path + QStringLiteral(".bad-3")), third);
    // The messages arrive through the event loop, so they have to be delivered before they are
    // counted. The list was not cleared at the start, which is why the count is a lower bound and
    // only the last message is examined.
    QCoreApplication::processEvents();
    ASSERT_GE(sim.seam.infos.size(), 3u);
    EXPECT_TRUE(sim.seam.infos.last().text.contains(path + QStringLiteral(".bad-3")))
        << sim.seam.infos.last().text.toStdString();
}

// With no engine the service shows an empty list although the file holds a task. Saving that list
// at close would wipe out the user's tasks, so the bytes must be the same afterwards.
TEST_F(LadderFiles, WithoutAnEngineTheTaskFileIsLeftAlone)
{
    QTemporaryDir elsewhere;
    // The program directory is a process-wide setting, so the old value is kept to be put back
    // after the service has closed.
    const QString home = WindowManager::programDirectory();
    WindowManager::setProgramDirectory(elsewhere.path());
    const int id = offlineStore("913001");
    const QString path = filePath(store(id));
    const QByteArray bytes = header() + image(ToTaskFileField(task(2)));
    ASSERT_TRUE(writeAll(path, bytes));
    {
        ServiceGridOrderKplStock service(id, nullptr);
        EXPECT_EQ(service.engine(), nullptr);
        EXPECT_TRUE(service.getVecTask().empty());
        // -1 stands for "no id" here and for "no such task" in the next check, so callers can tell
        // it from the positive ids of real tasks.
        EXPECT_EQ(service.getNextTaskID(), -1);
        EXPECT_EQ(service.getOneTask(2).TaskID, -1);
        EXPECT_FALSE(service.isExistsRunningTask());
    }
    WindowManager::setProgramDirectory(home);
    EXPECT_EQ(readAll(path), bytes);
}

// Four things that must not be read as a task file: a FIFO, a link to a valid file, a link to a
// missing one, and a file with too many tasks. In each case the obstacle is moved aside, the user
// is told once, and the next save creates an ordinary file at the path.
TEST_F(LadderFiles, WhatStandsAtTheTaskFilePathIsReadOnlyWhenItIsATaskFileAndNothingIsWrittenOutside)
{
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.dat"));
    const QByteArray precious = header() + image(ToTaskFileField(task(4)));
    ASSERT_TRUE(writeAll(victim, precious));
    const QString nowhere = outside.filePath(QStringLiteral("created.dat"));
    // One record above the limit: 10001 tasks with the limit at 10000. The records themselves are
    // meant to be usable, so the count is what gets the file refused.
    QByteArray tooMany = header();
    for (int i = 1; i <= ServiceGridOrder::kMaxTaskFileTasks + 1; ++i)
        tooMany += image(ToTaskFileField(task(i)));

    // make puts the obstacle at the given path; told is a piece of the message the user must then
    // see.
    struct Case
    {
        const char *login;
        std::function<bool(const QString &)> make;
        const char *told;
    };
    // Opening a FIFO for reading blocks until a writer comes, so the service has to look at the
    // kind of file before it opens it. The second link points to a file that does not exist, and a
    // save that followed it would create that file outside the account's folder.
    const Case cases[] = {
        {"914001", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }, "不是普通文件"},
        {"914002", [&](const QString &p) { return QFile::link(victim, p); }, "链接"},
        {"914003", [&](const QString &p) { return QFile::link(nowhere, p); }, "链接"},
        {"914004", [&](const QString &p) { return writeAll(p, tooMany); }, "超过10000个任务的上限"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        QCoreApplication::processEvents();   // what earlier tests had to tell
        sim.seam.infos.clear();
        const int id = offlineStore(c.login);
        const QString path = filePath(store(id));
        // Neither mkfifo nor QFile::link creates the parent folder.
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(c.make(path));
        {
            ServiceGridOrderKplStock service(id, nullptr);
            EXPECT_TRUE(service.getVecTask().empty());
            // QDir::System is needed because Qt leaves FIFOs and broken links out of a listing
            // without it, and two of the cases would then count 0.
            const QStringList aside =
                QDir(QFileInfo(path).path())
                    .entryList({QStringLiteral("GridOrder_Tasks.dat.unreadable-*")}, QDir::AllEntries | QDir::System);
            EXPECT_EQ(aside.size(), 1);
            QCoreApplication::processEvents();
            ASSERT_EQ(sim.seam.infos.size(), 1);
            EXPECT_TRUE(sim.seam.infos[0].text.contains(QString::fromUtf8(c.told))) << sim.seam.infos[0].text.toStdString();
            // Gives the service something to save at close, so that the checks below can see where
            // the save went.
            service.AddTasks({task(8)});
        }
        // The tasks of this run went to a file of the folder's own.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        const QByteArray written = readAll(path);
        ASSERT_EQ(written.size(), 8 + 328);
        EXPECT_EQ(written.left(8), header());
        EXPECT_EQ(written.mid(8, 4), image(ToTaskFileField(task(8))).left(4));
    }
    // The link's target still has its bytes and the missing target was not created, so no save
    // went through a link.
    EXPECT_EQ(readAll(victim), precious);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// An account folder made a link to a folder elsewhere: the tasks there are
// neither shown nor overwritten, and the user hears of it once.
TEST_F(LadderFiles, AnAccountFolderThatIsALinkIsNotUsedAndToldOnce)
{
    QTemporaryDir outside;
    const QByteArray theirs = header() + image(ToTaskFileField(task(4)));
    ASSERT_TRUE(writeAll(outside.filePath(QStringLiteral("GridOrder_Tasks.dat")), theirs));
    const int id = offlineStore("915001");
    const QString folder = store(id)->getStgyDirPath() + QStringLiteral("/915001");
    // The link stands for the folder and not the file, so the file inside looks ordinary. A check
    // of the last part of the path alone would miss it.
    ASSERT_TRUE(QFile::link(outside.path(), folder));
    QCoreApplication::processEvents();
    sim.seam.infos.clear();
    // Two services in a row meet the same link, but one message is expected for both. The task is
    // added so that each run also has something to save, which must not end up in the linked
    // folder.
    for (int run = 0; run < 2; ++run) {
        ServiceGridOrderKplStock service(id, nullptr);
        EXPECT_TRUE(service.getVecTask().empty());
        service.AddTasks({task(8)});
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(sim.seam.infos.size(), 1);
    const QString told = sim.seam.infos[0].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("网格单任务文件无法使用"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("是一个链接"))) << told.toStdString();
    EXPECT_EQ(readAll(outside.filePath(QStringLiteral("GridOrder_Tasks.dat"))), theirs);
    // Nothing else may appear there either, such as a set-aside copy or a half-written file.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"GridOrder_Tasks.dat"});
    // Removes the link itself and leaves the folder it points to.
    ASSERT_TRUE(QFile::remove(folder));
}

// The program's end saves the tasks while the event loop still runs, so a
// failure is shown; the service's destructor after it writes only what
// changed since.
TEST_F(LadderFiles, TheProgramsEndSavesTheTasksWhileAFailureCanStillBeShown)
{
    const int id = offlineStore("917001");
    UserData *ud = store(id);
    const QString file = filePath(ud);
    QCoreApplication::processEvents();
    {
        ServiceGridOrderKplStock service(id, nullptr);
        service.AddTasks({task(8)});
        // A folder with the file's name makes the save fail. mkpath would fail on an existing
        // file, so this also shows that AddTasks() has not written the list to disk yet.
        ASSERT_TRUE(QDir().mkpath(file));  // a folder where the file goes
        sim.seam.infos.clear();
        // The emit stands for the program's end. The failed save must leave the tasks marked as
        // unsaved, or the destructor would not try again.
        emit WindowManager::instance()->signal_SaveFilesBeforeQuit();
        showWaitingFileMessages();
        ASSERT_EQ(sim.seam.infos.size(), 1);
        const QString told = sim.seam.infos[0].text;
        EXPECT_TRUE(told.startsWith(QStringLiteral("网格单任务文件保存失败"))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(file)) << told.toStdString();
        // The last resort tries again once the path is free.
        ASSERT_TRUE(QDir(file).removeRecursively());
    }
    // The path was freed before the block ended, so this file comes from the destructor: one task,
    // 8 + 328 = 336 bytes.
    const QByteArray one = readAll(file);
    ASSERT_EQ(one.size(), 8 + 328);

    // Unchanged since, nothing is written a second time; changed, the
    // destructor saves it.
    for (bool changedAfterwards : {false, true}) {
        // Both passes start from the one-task file, save by signal, and then delete the file, so a
        // later write shows up as the file coming back. Unchanged, it stays away and reads as 0
        // bytes. With a second task added, the destructor writes 664 bytes.
        SCOPED_TRACE(changedAfterwards);
        ASSERT_TRUE(writeAll(file, one));
        {
            ServiceGridOrderKplStock service(id, nullptr);
            emit WindowManager::instance()->signal_SaveFilesBeforeQuit();
            ASSERT_EQ(readAll(file).size(), 8 + 328);
            ASSERT_TRUE(QFile::remove(file));
            if (changedAfterwards)
                service.AddTasks({task(9)});
        }
        EXPECT_EQ(readAll(file).size(), changedAfterwards ? 8 + 2 * 328 : 0);
    }
}

// ---------------------------------------------------------------- CSV rows

const char *const kExampleRow =
    "GRID_1,12,SH600000,00:00:00,00:00:00,0,0,0,0.000,1,5.000,0.000,5.000,0.000,0,1,0.000,0,0,100,100,0,1,0,0,0,0,0.000,0,0.000,0";

// Replaces fields of the example row by their index from 0, so the keys must lie in 0 to 30: {1,
// "-3"} turns "GRID_1,12,SH600000" into "GRID_1,-3,SH600000". A value with a comma in it would add
// a field and test the field count instead.
QString rowWith(const std::map<int, QString> &changes)
{
    QStringList f = QString::fromLatin1(kExampleRow).split(QLatin1Char(','));
    for (const auto &c : changes)
        f[c.first] = c.second;
    return f.join(QLatin1Char(','));
}

// The whole file is compared byte for byte, so kExampleRow is also the exact text that task(12)
// must give, down to the number of decimals.
TEST_F(LadderFiles, ExportWritesTheGbkHeaderAndOneCrLfRowPerTask)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Grid_1.csv"));
    ASSERT_TRUE(ServiceGridOrder::ExportTasksToCsv({task(12)}, path));
    // This local name hides the fixture's header(), which makes the header of the binary task
    // file.
    const QByteArray header = ServiceGridOrder::csvHeader();
    EXPECT_EQ(header.size(), 346);
    EXPECT_TRUE(QTextCodec::codecForName("GBK")->toUnicode(header).startsWith(QStringLiteral("算法,策略号,证券标的")));
    EXPECT_EQ(readAll(path), header + "\r\n" + kExampleRow + "\r\n");
    // Export does not create a missing folder; it reports failure.
    EXPECT_FALSE(ServiceGridOrder::ExportTasksToCsv({task(12)}, dir.filePath(QStringLiteral("missing/x.csv"))));
}

// Parameters survive the round trip, but the state of a run does not: the Status '2' and
// TotalBuyTimes 9 set below come back as '4' and 0, because an imported task starts afresh. Task
// 21 stays ahead of task 4, so file order is kept and nothing is sorted by id.
TEST_F(LadderFiles, ExportThenImportRestoresEveryParameterAndKeepsTheIds)
{
    GridOrdTaskField a = task(21);
    a.BasePriceType = 1;
    a.CustomBasePrice = 10.25;
    put(a.StartTime, "09:30:00");
    put(a.EndTime, "14:57:00");
    a.IsAutoStartStop = 1;
    a.AmplitudeType = 2;
    a.RiseAmplitude = 1.5;
    a.RiseFloat = 0.2;
    a.FallAmplitude = 2.5;
    a.FallFloat = 0.1;
    a.ObservePriceType = 1;
    a.PriceType = 1;
    a.QuoteOptimize = 0.01;
    a.QuoteOptimizeType = 0;
    a.VolumeType = 2;
    a.BasePriceUpdateType = 1;
    a.BuyDirection = 'i';
    a.SellDirection = 'j';
    a.MaxPosition = 5000;
    a.MinPosition = 100;
    a.MaxBuyCount = 3;
    a.MaxSellCount = 4;
    a.UpperPrice = 11.5;
    a.UpperPriceAction = 1;
    a.LowerPrice = 9.5;
    a.LowerPriceAction = 1;
    a.Status = '2';
    a.TotalBuyTimes = 9;
    const GridOrdTaskField b = task(4, "430047", '4');
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.csv"));
    ASSERT_TRUE(ServiceGridOrder::ExportTasksToCsv({a, b}, path));

    // A credit account is needed because task a uses the directions 'i' and 'j', which the import
    // refuses on a stock account.
    ServiceGridOrderKplCredit service(sim.credit->getUserDataID(), nullptr);
    std::vector<GridOrdTaskField> tasks;
    QString errors;
    int total = 0, ok = 0;
    ASSERT_TRUE(service.ImportTasksFromCsv(&tasks, path, &errors, &total, &ok)) << errors.toStdString();
    EXPECT_EQ(total, 2);
    EXPECT_EQ(ok, 2);
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_EQ(tasks.size(), 2u);
    // Comparing rows covers exactly the values the CSV carries. The status and the buy count
    // differ between the two tasks, yet the rows are equal, as neither has a column.
    EXPECT_EQ(ServiceGridOrder::csvRow(tasks[0]), ServiceGridOrder::csvRow(a));
    EXPECT_EQ(ServiceGridOrder::csvRow(tasks[1]), ServiceGridOrder::csvRow(b));
    EXPECT_STREQ(tasks[0].SecurityKey, "600000_1");
    EXPECT_STREQ(tasks[1].SecurityKey, "430047_4");
    EXPECT_EQ(tasks[1].ExchangeID, '4');
    EXPECT_EQ(tasks[0].IsAutoStartStop, 1);
    EXPECT_EQ(tasks[0].Status, '4');
    EXPECT_EQ(tasks[0].TotalBuyTimes, 0);

    const QString again = dir.filePath(QStringLiteral("again.csv"));
    ASSERT_TRUE(ServiceGridOrder::ExportTasksToCsv(tasks, again));
    // Exporting the imported tasks gives the same bytes, so repeated round trips do not drift
    // through rounding.
    EXPECT_EQ(readAll(again), readAll(path));
}

// Most rows change one field of a valid row, so the message can be tied to that field. The
// accepted ones mark the edges: spaces around the id are allowed but not before GRID_1, a
// lower-case "sz" is allowed, and a volume of 99999999 passes where 100000000 fails.
TEST_F(LadderFiles, EveryRowIsJudgedByItselfWithItsOwnMessage)
{
    struct Case
    {
        QString row;
        QString error;   // empty: accepted
    };
    const Case cases[] = {
        {QString(), QStringLiteral("[行#2导入失败] 该行内容为空")},
        {rowWith({{0, QStringLiteral("GRID_2")}}), QStringLiteral("算法标识GRID_2的版本号无效")},
        {rowWith({{0, QStringLiteral("grid_1")}}), QStringLiteral("算法标识要求以GRID_版本号开头")},
        {rowWith({{0, QStringLiteral("GRID_1_X")}}), QStringLiteral("算法标识要求以GRID_版本号开头")},
        {rowWith({{0, QStringLiteral(" GRID_1")}}), QStringLiteral("算法标识要求以GRID_版本号开头")},
        {QString::fromLatin1(kExampleRow) + QStringLiteral(",0"), QStringLiteral("实际字段数量：32。格式要求字段数量：31")},
        {rowWith({{1, QStringLiteral("-3")}}), QStringLiteral("策略号(-3)字段无效")},
        {rowWith({{1, QStringLiteral("abc")}}), QStringLiteral("策略号(abc)字段无效")},
        {rowWith({{2, QStringLiteral("SH60000")}}), QStringLiteral("证券标的(SH60000)字段无效。格式要求：长度8")},
        {rowWith({{2, QStringLiteral("HK600000")}}), QStringLiteral("证券标的(HK600000)字段无效。格式要求：前两位")},
        {rowWith({{2, QStringLiteral("SH60000A")}}), QStringLiteral("证券标的(SH60000A)字段无效")},
        {rowWith({{5, QStringLiteral("1")}}), QStringLiteral("触发方式(1)字段无效")},
        {rowWith({{7, QStringLiteral("1")}, {8, QStringLiteral("0")}}), QStringLiteral("初始基准价(0)字段无效")},
        {rowWith({{10, QStringLiteral("inf")}}), QStringLiteral("上涨网格幅度(inf)字段无效")},
        {rowWith({{12, QStringLiteral("nan")}}), QStringLiteral("下跌网格幅度(nan)字段无效")},
        {rowWith({{10, QStringLiteral("100000000")}}), QStringLiteral("上涨网格幅度(100000000)字段无效")},
        {rowWith({{19, QStringLiteral("0")}}), QStringLiteral("每格买入数量(0)字段无效")},
        {rowWith({{20, QStringLiteral("lots")}}), QStringLiteral("每格卖出数量(lots)字段无效")},
        {rowWith({{21, QStringLiteral("1")}}), QStringLiteral("买入方向(1)字段无效")},
        {rowWith({{22, QStringLiteral("0")}}), QStringLiteral("卖出方向(0)字段无效")},
        {rowWith({{27, QStringLiteral("inf")}}), QStringLiteral("上限价格(inf)字段无效")},
        {rowWith({{30, QStringLiteral("2")}}), QStringLiteral("低于下限价格处理类型(2)字段无效")},
        {rowWith({{2, QStringLiteral("sz000001")}, {1, QStringLiteral("40")}}), QString()},
        {rowWith({{1, QStringLiteral(" 41 ")}, {3, QStringLiteral("9:30:00")}, {4, QStringLiteral("15:00:00")}}), QString()},
        {rowWith({{1, QStringLiteral("42")}, {3, QStringLiteral("24:00:00")}, {4, QStringLiteral("15:00:00")}}), QString()},
        {rowWith({{1, QStringLiteral("43")}, {6, QStringLiteral("1.5")}}), QString()},
        // Values no user means, and margin directions on a stock account.
        {rowWith({{19, QStringLiteral("100000000")}}), QStringLiteral("每格买入数量(100000000)字段无效")},
        {rowWith({{20, QStringLiteral("2147483647")}}), QStringLiteral("每格卖出数量(2147483647)字段无效")},
        {rowWith({{1, QStringLiteral("44")}, {19, QStringLiteral("99999999")}}), QString()},
        {rowWith({{21, QStringLiteral("i")}}), QStringLiteral("买入方向(i)字段无效。格式要求：0为买入\n")},
        {rowWith({{22, QStringLiteral("j")}}), QStringLiteral("卖出方向(j)字段无效。格式要求：1为卖出\n")},
    };
    ServiceGridOrderKplStock service(sim.stock->getUserDataID(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        // A new set for each row, since most of them share the id 12 and would otherwise be
        // refused as duplicates.
        QSet<int> seen;
        GridOrdTaskField t;
        QString errors;
        const bool ok = service.ParseCsvRow(2, c.row, &seen, &t, &errors);
        EXPECT_EQ(ok, c.error.isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(errors.contains(c.error)) << errors.toStdString();
            EXPECT_TRUE(errors.endsWith(QLatin1Char('\n')));
        }
    }

    // From here one set is shared between calls, as in an import of a whole file, so the ids of
    // earlier rows count.
    QSet<int> seen;
    GridOrdTaskField t;
    QString errors;
    ASSERT_TRUE(service.ParseCsvRow(2, rowWith({{2, QStringLiteral("sz000001")}}), &seen, &t, &errors));
    EXPECT_EQ(t.ExchangeID, '2');
    EXPECT_STREQ(t.SecurityID, "000001");
    EXPECT_STREQ(t.SecurityKey, "000001_2");
    EXPECT_STREQ(t.SecurityLabel, "sz000001");
    // The id 12 was taken by the row before. Field 5 is wrong as well, and the duplicate must
    // still be reported.
    EXPECT_FALSE(service.ParseCsvRow(3, rowWith({{5, QStringLiteral("9")}}), &seen, &t, &errors));
    EXPECT_TRUE(errors.contains(QStringLiteral("[行#3导入失败] 策略号12重复存在（要求唯一）"))) << errors.toStdString();
    // A single-digit hour is padded to "09:30:00". With a start and an end time given, the task is
    // switched to start and stop by itself; there is no column for that flag.
    ASSERT_TRUE(service.ParseCsvRow(4, rowWith({{1, QStringLiteral("50")}, {3, QStringLiteral("9:30:00")},
                                                {4, QStringLiteral("15:00:00")}}),
                                    &seen, &t, &errors));
    EXPECT_STREQ(t.StartTime, "09:30:00");
    EXPECT_EQ(t.IsAutoStartStop, 1);
    // "24:00:00" is no time of day. The row is accepted, but the start becomes 00:00:00, which
    // counts as not set, so automatic start and stop stays off although an end time is given.
    ASSERT_TRUE(service.ParseCsvRow(5, rowWith({{1, QStringLiteral("51")}, {3, QStringLiteral("24:00:00")},
                                                {4, QStringLiteral("15:00:00")}}),
                                    &seen, &t, &errors));
    EXPECT_STREQ(t.StartTime, "00:00:00");
    EXPECT_EQ(t.IsAutoStartStop, 0);
}

TEST_F(LadderFiles, AFileCountsItsRowsAndAcceptsAFirstLineThatIsARow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    const QByteArray text = QByteArray(kExampleRow) + "\n\n" + rowWith({{1, QStringLiteral("13")}}).toLatin1() + "\r\n"
                            + ServiceGridOrder::csvHeader() + "\r\n" + rowWith({{1, QStringLiteral("12")}}).toLatin1() + "\n";
    ASSERT_TRUE(writeAll(path, text));
    ServiceGridOrderKplStock service(sim.stock->getUserDataID(), nullptr);
    std::vector<GridOrdTaskField> tasks;
    QString errors;
    int total = 0, ok = 0;
    // The import succeeds although three rows failed; the good rows are kept.
    EXPECT_TRUE(service.ImportTasksFromCsv(&tasks, path, &errors, &total, &ok));
    EXPECT_EQ(total, 5);
    EXPECT_EQ(ok, 2);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].TaskID, 12);
    EXPECT_EQ(tasks[1].TaskID, 13);
    EXPECT_EQ(errors.count(QLatin1Char('\n')), 3);
    EXPECT_TRUE(errors.contains(QStringLiteral("[行#2导入失败] 该行内容为空")));
    EXPECT_TRUE(errors.contains(QStringLiteral("[行#4导入失败] 算法标识要求以GRID_版本号开头")));
    EXPECT_TRUE(errors.contains(QStringLiteral("[行#5导入失败] 策略号12重复存在")));

    // Plain text reads as UTF-8: a line of NULs (a crash's zeroed block) is
    // a bad row of its own and hides none after it.
    const QString zeroed = dir.filePath(QStringLiteral("zeroed.csv"));
    ASSERT_TRUE(writeAll(zeroed, QByteArray(kExampleRow) + "\r\n" + QByteArray(512, '\0') + "\r\n"
                                     + rowWith({{1, QStringLiteral("13")}}).toLatin1() + "\r\n"));
    // Emptied by the test so that the size below can come only from the second file.
    tasks.clear();
    EXPECT_TRUE(service.ImportTasksFromCsv(&tasks, zeroed, &errors, &total, &ok));
    EXPECT_EQ(total, 3);
    EXPECT_EQ(ok, 2);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[1].TaskID, 13);
    EXPECT_TRUE(errors.startsWith(QStringLiteral("[行#2导入失败] "))) << errors.toStdString();

    const QString headerOnly = dir.filePath(QStringLiteral("header.csv"));
    ASSERT_TRUE(writeAll(headerOnly, ServiceGridOrder::csvHeader() + "\r\n"));
    // A header on the first line is skipped and not counted, so there is nothing to import: the
    // result is false without a message. The text and total of the previous call are gone too, so
    // the import resets its outputs itself.
    EXPECT_FALSE(service.ImportTasksFromCsv(&tasks, headerOnly, &errors, &total, &ok));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(total, 0);
    EXPECT_FALSE(service.ImportTasksFromCsv(&tasks, dir.filePath(QStringLiteral("none.csv")), &errors, &total, &ok));
    EXPECT_EQ(errors, QStringLiteral("文件打开错误，导入失败"));
    // Only a regular file is read: a FIFO would block the desk for ever.
    const QString fifo = dir.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The folder itself is tried as well as the FIFO; both are refused with a message that names
    // the path.
    for (const QString &picked : {fifo, dir.path()}) {
        EXPECT_FALSE(service.ImportTasksFromCsv(&tasks, picked, &errors, &total, &ok));
        EXPECT_EQ(errors, QStringLiteral("文件无法导入（它不是普通文件）：%1").arg(picked));
    }
}

} // namespace

// Importing more than the task file may hold would produce a file that the next start refuses as a
// whole, so the import stops at the same limit.
TEST_F(LadderFiles, AnImportTakesNoMoreTasksThanTheTaskFileKeeps)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.csv"));
    QByteArray text = ServiceGridOrder::csvHeader() + "\r\n";
    // Two rows too many, so the test sees that each refused row gets its own message and not just
    // the first.
    const int rows = ServiceGridOrder::kMaxTaskFileTasks + 2;
    // The ids differ from row to row, so none is refused as a duplicate before the limit is
    // reached.
    for (int i = 1; i <= rows; ++i)
        text += rowWith({{1, QString::number(i)}}).toLatin1() + "\r\n";
    ASSERT_TRUE(writeAll(path, text));
    ServiceGridOrderKplStock service(sim.stock->getUserDataID(), nullptr);
    std::vector<GridOrdTaskField> tasks;
    QString errors;
    int total = 0, ok = 0;
    EXPECT_TRUE(service.ImportTasksFromCsv(&tasks, path, &errors, &total, &ok));
    // Refused rows still count in the total: 10002 rows, of which 10000 are accepted.
    EXPECT_EQ(total, rows);
    EXPECT_EQ(ok, ServiceGridOrder::kMaxTaskFileTasks);
    EXPECT_EQ(tasks.size(), size_t(ServiceGridOrder::kMaxTaskFileTasks));
    EXPECT_EQ(errors, QStringLiteral("[行#10002导入失败] 任务数量超过10000个的上限\n[行#10003导入失败] 任务数量超过10000个的上限\n"));
}
