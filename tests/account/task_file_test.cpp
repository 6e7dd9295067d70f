// The TWAP and POV task files: their exact bytes from the engines' tasks and
// slices, and what is written when there is nothing to write from.

#include "TestSupport.h"
#include "fake_strategy_engines.h"
#include "strategy/TaskDay.h"
#include "files_fixture.h"

#include <QDateTime>
#include <QPointer>
#include <QThread>

using namespace LOZ_SC_Space;
using namespace filestest;
using fakeengines::FakePovEngine;
using fakeengines::FakeTwapEngine;

namespace {

// Opens the store's engine pointers and its merger thread to the tests; the store owns whatever
// engines it is given.
class EngineStore : public lantest::TestUserData
{
public:
    using TestUserData::TestUserData;
    // Only overwrites the two pointers and releases nothing, so a caller that swaps an engine out
    // has to free the old one itself, as the test with a missing POV engine does.
    void setEngines(MYPACEENGINEAPI::PaceEngineApi *twap, MYQUOTAENGINEAPI::QuotaEngineApi *pov)
    {
        pTwapApi = twap;
        pPovApi = pov;
    }
    bool mergerRunning() const { return pThreadMDMerger && pThreadMDMerger->isRunning(); }
    QThread *mergerThread() const { return pThreadMDMerger; }
};

// An engine that, like a real one, may still read merged quotes while it
// is being released.
class ReadingTwapEngine final : public FakeTwapEngine
{
public:
    // Released while the store is being destroyed, so it watches the merger's
    // thread itself rather than calling into the half-destroyed store.
    explicit ReadingTwapEngine(QThread *merger, bool *mergerAlive) : merger(merger), mergerAlive(mergerAlive) {}
    // Looks at the merger first and passes the call on last, so no member is read after the base
    // class has done its release.
    void Release() override
    {
        *mergerAlive = merger && merger->isRunning();
        FakeTwapEngine::Release();
    }

private:
    // Turns null when the thread object is destroyed, so a merger already deleted counts as not
    // running instead of being reached through a dangling pointer.
    QPointer<QThread> merger;
    // Points at a variable of the test, which outlives the engine and the store and can be checked
    // once both are gone.
    bool *mergerAlive;
};

// A Shanghai time of day in the engines' 100-ns ticks.
int64_t ticks(int h, int m, int s)
{
    // A millisecond holds 10,000 ticks, so a second adds 10,000,000 and the half hour from 9:30 to
    // 10:00 adds 18,000,000,000. The count runs from the Unix epoch and needs 64 bits.
    return lantest::shanghaiTime(QDate(2026, 4, 13), QTime(h, m, s)).toMSecsSinceEpoch() * 10000;
}

// Only the times, the volume and the direction vary. The rest is fixed, so the expected rows share
// the run 1000,12,0,30,10.000,0,-2.000,9.500,10.500 and end in 2,60; a value changed here must be
// changed there too.
MYPACEENGINEAPI::TwapSliceField twapSlice(int64_t start, int64_t end, int64_t volume, char direction)
{
    MYPACEENGINEAPI::TwapSliceField s{};
    s.StartTime = start;
    s.EndTime = end;
    s.SliceVolume = volume;
    s.VolumePerOrder = 1000;
    s.PriceType = 12;
    s.CancelType = 0;
    s.CancelSeconds = 30;
    s.OrderPrice = 10;
    s.FloatMode = 0;
    s.FloatValue = -2;
    s.LowerPrice = 9.5;
    s.UpperPrice = 10.5;
    s.Direction = direction;
    s.ExecMode = 2;
    s.OrderInterval = 60;
    return s;
}

// Gives each test a credit store holding one fake engine of each kind. The store takes the engines
// over, and the raw pointers stay here only so that tests can add or clear tasks.
class TaskFileTest : public FilesTest
{
protected:
    EngineStore *engines = nullptr;
    FakeTwapEngine *twap = nullptr;
    FakePovEngine *pov = nullptr;

    void SetUp() override
    {
        FilesTest::SetUp();
        engines = new EngineStore(ApiType_Credit);
        twap = new FakeTwapEngine;
        pov = new FakePovEngine;
        engines->setEngines(twap, pov);
    }
    void TearDown() override
    {
        delete engines;  // releases both engines
        FilesTest::TearDown();
    }
};

TEST_F(TaskFileTest, TwapTasksAreWrittenOneRowPerSliceByteForByte)
{
    // The volumes cover an ordinary number, one beyond 32 bits and zero: the large one is written
    // out in full, and the zero slice still gets its row. The direction is written as the
    // character itself, so 'i' appears as i.
    twap->addTask(1, "SH600000",
                  {twapSlice(ticks(9, 30, 0), ticks(10, 0, 0), 10000, '1'),
                   twapSlice(ticks(10, 0, 0), ticks(10, 30, 0), 5000000000LL, 'i'),
                   twapSlice(ticks(13, 0, 0), ticks(14, 56, 59), 0, '0')});
    // A task without slices adds no row, so number 7 appears nowhere in the expected bytes.
    twap->addTask(7, "SZ000001", {});
    const QString file = path(QStringLiteral("PaceEngine.csv"));
    engines->writeStgyToFile(StrategyType::TWAP, file);
    EXPECT_EQ(readAll(file),
              gbk(QStringLiteral("算法,策略号,策略名称,开始时间,结束时间,片内总量,每笔数量,价格类型,撤单类型,撤单时间(秒),"
                                 "报单价格,优化方式,报价优化,价格下限,价格上限,买卖方向,执行模式,报单间隔\r\n"
                                 "TWAP,1,SH600000,09:30:00,10:00:00,10000,1000,12,0,30,10.000,0,-2.000,9.500,10.500,1,2,60\r\n"
                                 "TWAP,1,SH600000,10:00:00,10:30:00,5000000000,1000,12,0,30,10.000,0,-2.000,9.500,10.500,i,2,60\r\n"
                                 "TWAP,1,SH600000,13:00:00,14:56:59,0,1000,12,0,30,10.000,0,-2.000,9.500,10.500,0,2,60\r\n")));
}

TEST_F(TaskFileTest, PovTasksAreWrittenWithThePovColumns)
{
    // Zeroed first, because this slice never sets its price limits and its row must show them as
    // 0.000.
    MYQUOTAENGINEAPI::PovSliceField s{};
    s.StartTime = ticks(9, 30, 0);
    s.EndTime = ticks(11, 30, 0);
    s.SliceVolume = 20000;
    s.VolumePerOrder = 999;   // not a POV column
    s.MaxSingleVolume = 500;
    s.PriceType = 3;
    s.CancelType = 1;
    s.CancelSeconds = 10;
    s.ProtectPrice = 25.5;
    s.FloatMode = 1;          // not a POV column
    s.Depth = 2;
    s.SweepRatio = 12.5;
    s.OrderInterval = 5;
    s.ExecMode = 1;           // not a POV column
    s.Direction = '0';
    MYQUOTAENGINEAPI::PovSliceField t = s;
    // The ratio is rounded to two decimals, so 33.336 becomes 33.34, while prices keep three and
    // 24.1 becomes 24.100.
    t.SweepRatio = 33.336;
    t.LowerPrice = 24.1;
    t.UpperPrice = 26.9;
    t.Direction = '1';
    pov->addTask(3, "SH688001", {s, t});
    const QString file = path(QStringLiteral("QuotaEngine.csv"));
    ASSERT_TRUE(engines->writeStgyToFile(StrategyType::POV, file, nullptr));
    EXPECT_EQ(readAll(file),
              gbk(QStringLiteral("算法,策略号,策略名称,开始时间,结束时间,委托总量,单笔最大,价格类型,撤单类型,撤单时间(秒),"
                                 "保护限价,盘口深度,扫盘比例(%),委托间隔(秒),价格下限,价格上限,买卖方向\r\n"
                                 "POV,3,SH688001,09:30:00,11:30:00,20000,500,3,1,10,25.500,2,12.50,5,0.000,0.000,0\r\n"
                                 "POV,3,SH688001,09:30:00,11:30:00,20000,500,3,1,10,25.500,2,33.34,5,24.100,26.900,1\r\n")));
}

TEST_F(TaskFileTest, TaskNamesStayInTheirFieldAndAreGuardedLikeExportedCells)
{
    MYPACEENGINEAPI::TwapSliceField s = twapSlice(ticks(9, 30, 0), ticks(10, 0, 0), 100, '0');
    // A spreadsheet would take a cell starting with "=" as a formula, so the row is expected with
    // an apostrophe in front of the name.
    twap->addTask(1, "=cmd|' /C calc'!A0", {s});
    twap->addTask(2, "AAAAAAAAAAAAAAAAAAAAAAAA", {s});  // fills the whole field, no terminator
    const QString file = path(QStringLiteral("PaceEngine.csv"));
    engines->writeStgyToFile(StrategyType::TWAP, file);
    const QList<QByteArray> lines = readAll(file).split('\n');
    // The header, two rows and the empty piece after the last line end make four.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("TWAP,1,'=cmd|' /C calc'!A0,09:30:00,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("TWAP,2,AAAAAAAAAAAAAAAAAAAA,09:30:00,")) << lines[2].toStdString();
}

TEST_F(TaskFileTest, NothingIsWrittenWithoutAPathAKindOrAnEngine)
{
    twap->addTask(1, "SH600000", {twapSlice(ticks(9, 30, 0), ticks(10, 0, 0), 100, '0')});
    const QString file = path(QStringLiteral("QuotaEngine.csv"));
    ASSERT_TRUE(writeAll(file, "old tasks"));
    // Filled beforehand, so the check below proves that the call cleared it. False with an empty
    // text means there was nothing to write, while a failed write gives a reason.
    QString error = QStringLiteral("x");

    engines->writeStgyToFile(StrategyType::TWAP, QString());
    EXPECT_FALSE(engines->writeStgyToFile(StrategyType::Grid, file, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(engines->writeStgyToFile(StrategyType::None, file, &error));
    EXPECT_EQ(readAll(file), QByteArray("old tasks"));

    // The store lets go of the engine before it is deleted, so it never holds a pointer to a freed
    // object.
    engines->setEngines(twap, nullptr);
    delete pov;  // the store no longer holds it
    pov = nullptr;
    engines->writeStgyToFile(StrategyType::POV, file);
    EXPECT_EQ(readAll(file), QByteArray("old tasks")) << "a kind without its engine leaves the file";

    // An engine without tasks writes the header alone.
    lantest::TestUserData bare(ApiType_Stock);
    // No engine was set on this store, so not even a header is written.
    bare.writeStgyToFile(StrategyType::TWAP, path(QStringLiteral("none.csv")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.csv"))));
    twap->tasks.clear();
    engines->writeStgyToFile(StrategyType::TWAP, file);
    EXPECT_TRUE(readAll(file).startsWith(gbk(QStringLiteral("算法,策略号,"))));
    // A single line end shows that the header replaced the old text completely.
    EXPECT_EQ(readAll(file).count('\n'), 1);
}

TEST_F(TaskFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    twap->addTask(1, "SH600000", {twapSlice(ticks(9, 30, 0), ticks(10, 0, 0), 100, '0')});
    // A plain file stands where the path needs a folder, so the task file cannot be created below
    // it.
    const QString blocker = path(QStringLiteral("file"));
    ASSERT_TRUE(writeAll(blocker, "old"));
    QString error;
    EXPECT_FALSE(engines->writeStgyToFile(StrategyType::TWAP, blocker + QStringLiteral("/PaceEngine.csv"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(blocker), QByteArray("old"));
}

} // namespace

TEST_F(TaskFileTest, EnginesAreReleasedWhileTheMergerTheyReadFromStillRuns)
{
    auto *store = new EngineStore(ApiType_Stock);
    // The flag tells something about the order of destruction only if the merger runs beforehand.
    ASSERT_TRUE(store->mergerRunning());
    // Starts false, so the test also fails if the engine is never released.
    bool mergerAlive = false;
    store->setEngines(new ReadingTwapEngine(store->mergerThread(), &mergerAlive), nullptr);
    delete store;
    EXPECT_TRUE(mergerAlive);
}

// A task line's run state is taken only with counts an order's tag can
// carry: a run number past nine digits names no run of the day's orders,
// and the task, finding none of its orders, would place its whole total again.
TEST(TaskRunState, IsTakenOnlyWithCountsAndARunOfAtMostNineDigits)
{
    // These are the eighteen columns of a TWAP row; the loop appends the day and the five counts.
    const QString task = QStringLiteral("TWAP,7,SH600000,10:00:00,10:10:00,1000,200,1,0,30,0.000,0,0.000,0.000,0.000,0,0,0");
    const QDate day(2026, 4, 13);
    const struct {
        const char *state;   // status, start, stop, pause, run
        bool taken;
    } cases[] = {
        {"-1,3,2,1,2", true},
        {"-1,999999999,999999999,999999999,999999999", true},
        {"-1,3,2,1,1000000000", false},
        {"-1,1000000000,2,1,2", false},
        {"-1,3,1000000000,1,2", false},
        {"-1,3,2,1000000000,2", false},
        {"-1,3,2,1,-2", false},
        {"-1,3,2,1,99999999999999999999", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        // New for each case, since task 7 taken in an earlier case would make a refused one look
        // accepted.
        TaskRunStates states;
        const QString line = task + QStringLiteral(",20260413,") + QLatin1String(c.state);
        EXPECT_EQ(task, takeTaskRunState(line, 1, day, &states)) << "the task's own columns stay";
        // The key 7 is the task number from the second column. Nine digits pass and 1000000000
        // with its ten does not; -1 is accepted as a status, but -2 is refused as a run.
        EXPECT_EQ(c.taken, states.contains(7));
    }
}
