// Task lines of "PaceEngine.csv" and task imports: what is accepted, and the
// exact message of every refusal.

#include "pace_fixture.h"

#include "EngineImport.h"
#include "TestSupport.h"

#include <cstring>
#include <map>

using namespace pacetest;

namespace {

// Feeds single task lines to the engine and compares the counts, the stored slices and the wording
// of refusals. Expected texts are written in UTF-8, while the engine reads and answers in GBK, so
// lines are converted on the way in and messages on the way out. A task made by one line stays for
// the next within a test, which is why rows use separate ids unless they mean to extend or
// contradict an existing task. The last test calls the shared line reader with a small engine of
// its own that counts lookups.
const char *kHeader = "算法,策略号,策略名称,开始时间,结束时间,片内总量,每笔数量,价格类型,撤单类型,撤单时间(秒),报单价格,"
                      "优化方式,报价优化,价格下限,价格上限,买卖方向,执行模式,报单间隔";

class PaceImportTest : public PaceTest
{
protected:
    void SetUp() override
    {
        PaceTest::SetUp();
        spi.setSecInfo("000001_2", shareInfo());
        auto star = shareInfo();
        // This flag is the one difference from an ordinary share record. The board tests use it to
        // expect an order volume of 100 to be refused, because the minimum is 200.
        star.KindFlags[7] = 1;
        spi.setSecInfo("688001_1", star);
    }

    // One line through the engine; the message it added ("" when none).
    struct Result
    {
        // False when the line was skipped, as the header and an empty line are; true for a task
        // line whether it was accepted or refused. A skipped line therefore leaves good and bad at
        // zero.
        bool counted;
        int good;
        int bad;
        std::string message;
    };
    // The counts and the error text start empty on every call, so a result describes this line
    // alone. The line number is zero-based while messages count from one: the default of 1 appears
    // as 行#2 in the expected texts.
    Result import(const std::string &utf8Line, int lineNo = 1)
    {
        int good = 0, bad = 0;
        std::string errors;
        const bool counted = engine->ImportStrategyLine(lineNo, lanengine::utf8ToGbk(utf8Line), &good, &bad, &errors);
        return {counted, good, bad, utf8(errors)};
    }
    // Supplies the first five of the 18 columns, and rest supplies everything from the sixth on.
    // The default rest has 13 values for a full line; passing only 11 gives a 16-column line that
    // lacks the execution mode and the order interval. Direction is the eleventh value of rest.
    std::string row(const std::string &id, const std::string &code, const std::string &start, const std::string &end,
                    const std::string &rest = "10000,1000,1,0,10,0.000,0,0.000,0.000,0.000,0,0,0")
    {
        return "TWAP," + id + "," + code + "," + start + "," + end + "," + rest;
    }
};

// A task line's times are the exchange's on a machine in New York too: in
// the Shanghai session the task trades at once, before it the task waits.
TEST_F(PaceImportTest, ImportedTimesAreShanghaisInAnyZone)
{
    // Held until the end of the test, so that both reading the times and stepping the strategy
    // happen under the foreign zone.
    const lantest::ScopedZone newYork("America/New_York");
    int id = 10;
    for (const SessionCase &c : sessionCases()) {
        SCOPED_TRACE(c.name);
        // The check at the end of the loop counts orders, so those placed in an earlier case must
        // not carry over.
        spi.clear();
        clock.set(c.now);
        // Each case needs a new id. The same slice added twice to one task would be refused as an
        // overlap, and the import below would not report a good line.
        ++id;
        ASSERT_EQ(import(row(std::to_string(id), "SH600000", "09:30:00", "10:00:00")).good, 1);
        ASSERT_EQ(engine->GetStrategySlices(id).size(), 1u);
        EXPECT_EQ(engine->GetStrategySlices(id)[0].StartTime, at(9, 30, 0));
        auto s = engine->find(id);
        // No thread is started, so the one OrderTick that follows accounts for whatever order
        // appears. Whether it places one depends on the fake time alone.
        runByHand(s);
        s->OrderTick();
        EXPECT_EQ(spi.orderCount() > 0, c.inSession);
    }
}

TEST_F(PaceImportTest, TheHeaderIsSkippedAndAValidRowCreatesTheTask)
{
    EXPECT_FALSE(import(kHeader, 0).counted);
    EXPECT_FALSE(import("", 3).counted);
    // Line number 0 does not mean that a header must be there: a file may begin directly with a
    // task line.
    Result r = import(row("5", "SH600000", "09:30:00", "10:00:00"), 0);
    EXPECT_TRUE(r.counted);
    EXPECT_EQ(r.good, 1);
    EXPECT_EQ(r.bad, 0);
    EXPECT_EQ(r.message, "");
    // The tag is accepted in mixed case, and a second line with the same id adds a slice to the
    // task. Cancel type 2 lets the cancel time be 0, which type 0 would refuse. The other values
    // differ from the defaults, so a column read into the wrong field shows up below.
    r = import("Twap,5,SH600000,10:00:00,10:30:00,2000,500,12,2,0,10.5,1,0.5,9.5,11.5,0,2,30");
    EXPECT_EQ(r.good, 1) << r.message;

    const auto task = engine->GetOneStrategy(5);
    EXPECT_STREQ(task.SecurityCode, "SH600000");
    EXPECT_EQ(task.Direction, '0');
    const auto slices = engine->GetStrategySlices(5);
    ASSERT_EQ(slices.size(), 2u);
    const TwapSliceField &s = slices[1];
    EXPECT_EQ(s.StartTime, at(10, 0, 0));
    EXPECT_EQ(s.EndTime, at(10, 30, 0));
    EXPECT_EQ(s.SliceVolume, 2000);
    EXPECT_EQ(s.VolumePerOrder, 500);
    EXPECT_EQ(s.PriceType, 12);
    EXPECT_EQ(s.CancelType, 2);
    EXPECT_EQ(s.CancelSeconds, 3) << "raised to 3 by AddSlice";
    EXPECT_DOUBLE_EQ(s.OrderPrice, 10.5);
    EXPECT_EQ(s.FloatMode, 1);
    EXPECT_DOUBLE_EQ(s.FloatValue, 0.5);
    EXPECT_DOUBLE_EQ(s.LowerPrice, 9.5);
    EXPECT_DOUBLE_EQ(s.UpperPrice, 11.5);
    EXPECT_EQ(s.ExecMode, 2);
    EXPECT_EQ(s.OrderInterval, 30);
    // Imported ids are never handed out again.
    EXPECT_EQ(engine->GetNextStrategyID(), 6);
}

// The first line is skipped as the header only when it is one: this
// version's, a later one's (more names after its own), or the user's that
// stops early. Any other first line without the tag is a task line the
// engine refuses and names, as the lines after it, whatever it holds.
TEST_F(PaceImportTest, TheFirstLineIsTheHeaderOnlyWhenItIsOne)
{
    const std::string header = kHeader;
    struct Case
    {
        const char *what;
        std::string line;   // GBK
        const char *named;  // the first column the refusal quotes; none: the header
    };
    // Names are compared column by column for as far as the line goes. Extra names after the 18th,
    // blanks around a name and empty trailing cells are tolerated, but a differing name is not:
    // the header of another kind matches for five columns and fails at the sixth, 委托总量 against
    // 片内总量. It is then treated as a task line, and its first column is quoted.
    const Case cases[] = {
        {"this version's header", lanengine::utf8ToGbk(header), nullptr},
        {"with the run's state columns", lanengine::utf8ToGbk(header + ",状态日期,运行状态,启动次数,停止次数,暂停次数,执行轮次"), nullptr},
        {"a later version's", lanengine::utf8ToGbk(header + ",状态日期,运行状态,启动次数,停止次数,暂停次数,执行轮次,新的一列"), nullptr},
        {"the user's, stopping early", lanengine::utf8ToGbk("算法,策略号,策略名称"), nullptr},
        {"a spreadsheet's empty cells after it", lanengine::utf8ToGbk("算法, 策略号 ,,, "), nullptr},
        {"a task line of a damaged tag", "TWAB,1,SH600000,10:00:00,10:30:00,10000,1000,1,0,10,0.000,0,0.000,0.000,0.000,0,0,0",
         "TWAB"},
        {"a line cut at its start", "AP,1,SH600000,10:00:00,10:30:00,10000,1000,1,0,10,0.000,0,0.000,0.000,0.000,0,0,0", "AP"},
        {"a header cut at its start", lanengine::utf8ToGbk(header.substr(header.find(',') + 1)), "策略号"},
        {"a header of another kind", lanengine::utf8ToGbk("算法,策略号,策略名称,开始时间,结束时间,委托总量"), "算法"},
        {"a stray byte", "x", "x"},
        {"blanks", "   ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int good = 0, bad = 0;
        std::string errors;
        // Line number 0 is what makes the header rule apply; it is shown as 行#1 in the refusals.
        const bool counted = engine->ImportStrategyLine(0, c.line, &good, &bad, &errors);
        EXPECT_EQ(counted, c.named != nullptr);
        EXPECT_EQ(good, 0);
        EXPECT_EQ(bad, c.named ? 1 : 0);
        EXPECT_EQ(utf8(errors), c.named ? "[行#1导入失败] 第一列为" + std::string(c.named) + "(格式要求为\"TWAP\")"
                                        : std::string());
    }
    // Bytes of no text are refused too, quoted as they are.
    int good = 0, bad = 0;
    std::string errors;
    EXPECT_TRUE(engine->ImportStrategyLine(0, "\xff\xff\xff", &good, &bad, &errors));
    EXPECT_EQ(bad, 1);
    // Compared as raw bytes instead of through utf8(), because 0xFF cannot begin a GBK character
    // and a conversion would not return the bytes unchanged.
    EXPECT_EQ(errors, lanengine::utf8ToGbk("[行#1导入失败] 第一列为") + "\xff\xff\xff" +
                          lanengine::utf8ToGbk("(格式要求为\"TWAP\")"));
    EXPECT_TRUE(engine->GetVecStrategy().empty());
}

TEST_F(PaceImportTest, EveryRefusalExplainsItself)
{
    // The task has to exist beforehand, with a known code and direction and no slices. The rows
    // that contradict it rely on SH600000 and direction 1, and the final check relies on the empty
    // slice list.
    addTask(3, {});
    engine->SetStrategyDirection(3, '1');
    struct Case
    {
        std::string line;
        std::string message;
    };
    const std::string p = "[行#2导入失败] ";
    const std::string t3 = p + "TWAP策略号[3]";
    // The expected message also fixes which check comes first. The rows with a bad time keep the
    // default direction 0, which contradicts the task's 1, yet they are refused for the time.
    // Later rows end in direction 1 so that the fault under test is the one reported. 99999999999
    // stands for a number too large for a 32-bit integer.
    const Case cases[] = {
        {"POV,3,SH600000", p + "第一列为POV(格式要求为\"TWAP\")"},
        {"TWAP,0", p + "TWAP策略号[0]必须为正数"},
        {"TWAP,12345678,SH600000", p + "TWAP策略号[12345678]无效"},
        {"TWAP,-3,SH600000", p + "TWAP策略号[-3]无效"},
        {"TWAP,3", t3 + "该行字段数为2(格式要求为18列)"},
        {"TWAP,3,SH60000", t3 + "中的策略名称(SH60000)字段值无效。格式要求：长度8，例如SH600000,SZ000001,SZH00001"},
        {"TWAP,3,sh600000", t3 + "中的策略名称(sh600000)字段值无效。格式要求：前两位为交易所字母标识，例如SH600000,SZ000001,"
                                 "SZH00001"},
        {"TWAP,3,SZ000001", t3 + "中的策略名称(SZ000001)与现有(SH600000)不一致。请检查是否存在不同行中的策略号相同，策略名称不同"},
        {row("3", "SH600000", "9:30:00", "10:00:00"), t3 + "中的开始时间(9:30:00)字段值无效。格式要求：长度8，格式为hh:mm:ss"},
        {row("3", "SH600000", "\t09:30:00", "10:00:00"),
         t3 + "中的开始时间(\t09:30:00)字段值无效。格式要求：长度8，格式为hh:mm:ss"},
        {row("3", "SH600000", "09:30:00", "24:00:00"), t3 + "中的结束时间(24:00:00)字段值无效。格式要求：长度8，格式为hh:mm:ss"},
        {row("3", "SH600000", "10:00:00", "10:00:00"), t3 + "的开始时间晚于结束时间"},
        {row("3", "SH600000", "11:30:00", "13:00:00"), t3 + "的时间片不能设置为午休休市时间段"},
        {row("3", "SH600000", "12:00:00", "12:30:00"), t3 + "的时间片不能设置为午休休市时间段"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "1x,1000,1,0,10,0,0,0,0,0,1"), t3 + "的片内总量(1x)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,99999999999,1,0,10,0,0,0,0,0,1"),
         t3 + "的每笔数量(99999999999)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,012,0,10,0,0,0,0,0,1"), t3 + "的价格类型(012)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,13,0,10,0,0,0,0,0,1"), t3 + "的价格类型(13)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,3,10,0,0,0,0,0,1"), t3 + "的撤单类型(3)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,2,0,0,0,0,0,1"),
         t3 + "的撤单时间(2)字段为无效值。注：撤单间隔时间不允许小于3秒"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,123456,0,0,0,0,0,1"),
         t3 + "的撤单时间(123456)字段为无效值。注：撤单间隔时间不允许小于3秒"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,12,0,10,0,0,0,0,0,1"),
         t3 + "的报单价格(0)字段为无效值。注：价格类型为限价时，必须指定有效的报单价格"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,abc,0,0,0,0,1"), t3 + "的报单价格(abc)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,2,0,0,0,1"), t3 + "的优化方式(2)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,,0,0,0,1"), t3 + "的优化方式()字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,2"), t3 + "的买卖方向(2)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,j"), t3 + "的买卖方向(j)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,0"),
         t3 + "的买卖方向(0)与现有(1)不一致。请检查是否存在不同行中的策略号相同，买卖方向不同"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,1,3"), t3 + "的执行模式(3)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,1,99999999999"),
         t3 + "的执行模式(99999999999)字段为无效值"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,0,1,0,10,0,0,0,0,0,1"), t3 + "的每笔数量(0)不能小于等于0"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,20000,1,0,10,0,0,0,0,0,1"),
         t3 + "的每笔数量(20000)不能大于片内总量(10000)"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,1,1"), t3 + "的报单间隔(0)不能小于3秒"},
        {row("3", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,1,2,x"), t3 + "的报单间隔(x)字段为无效值"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const Result r = import(c.line);
        EXPECT_TRUE(r.counted);
        EXPECT_EQ(r.bad, 1);
        EXPECT_EQ(r.good, 0);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_TRUE(engine->GetStrategySlices(3).empty()) << "a failed line leaves no slice";
    EXPECT_TRUE(spi.hasLog(t3 + "的开始时间晚于结束时间"));
}

TEST_F(PaceImportTest, AcceptedVariants)
{
    // Several rows are near neighbours of refused ones. Price type 00 passes where 012 does not,
    // and a slice touching the midday break passes as long as part of it lies outside. The STAR
    // board row orders 100 at a time, which is allowed by interval (mode 1) but refused by volume.
    // The trailing comma makes an empty 19th column, which is ignored.
    const struct
    {
        const char *what;
        std::string line;
    } cases[] = {
        {"sixteen columns", row("1", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,0")},
        {"id with leading zeros", row("0000007", "SH600000", "09:30:00", "10:00:00")},
        {"spaces around a time", row("8", "SH600000", " 09:30:00 ", "10:00:00")},
        {"price type 00", row("9", "SH600000", "09:30:00", "10:00:00", "10000,1000,00,0,10,0,0,0,0,0,0")},
        {"direction 0x", row("10", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,0x")},
        {"manual cancel without interval", row("11", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,2,0,0,0,0,0,0,0")},
        {"ticks written with decimals", row("12", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,2.000,0,0,0")},
        {"across the break", row("13", "SH600000", "11:00:00", "13:30:00")},
        {"ends after the break", row("14", "SH600000", "12:00:00", "13:30:00")},
        {"starts at the break's end", row("15", "SH600000", "13:00:00", "14:00:00")},
        {"Shenzhen-Hong Kong limit price", row("16", "SZH00001", "09:30:00", "10:00:00", "10000,1000,12,0,10,1.5,0,0,0,0,0")},
        {"STAR board by interval", row("17", "SH688001", "09:30:00", "10:00:00", "10000,100,1,0,10,0,0,0,0,0,0,1,3")},
        {"trailing comma", row("18", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,0,0,0,")},
    };
    for (const auto &c : cases) {
        const Result r = import(c.line);
        EXPECT_EQ(r.good, 1) << c.what << ": " << r.message;
    }
    EXPECT_EQ(engine->GetStrategySlices(7).size(), 1u);
    EXPECT_DOUBLE_EQ(engine->GetStrategySlices(12)[0].FloatValue, 2.0);
    EXPECT_EQ(engine->GetStrategySlices(1)[0].ExecMode, 0);
    // The 16-column row has no interval, which reads as 0 and is raised to 3 when the slice is
    // stored. Under execution mode 1 the same missing value is refused instead.
    EXPECT_EQ(engine->GetStrategySlices(1)[0].OrderInterval, 3);
    // Slices of one task may touch, not overlap.
    EXPECT_EQ(import(row("1", "SH600000", "10:00:00", "10:30:00")).good, 1);
    // Task 1 now holds 09:30 to 10:00 and 10:00 to 10:30, so 09:45 to 10:15 cuts into both.
    EXPECT_EQ(import(row("1", "SH600000", "09:45:00", "10:15:00")).message,
              "[行#2导入失败] TWAP策略号[1]的时间片与该策略其他时间片有重叠");
}

TEST_F(PaceImportTest, BoardAndConnectRules)
{
    EXPECT_EQ(import(row("1", "SZH00001", "09:30:00", "10:00:00", "10000,1000,3,0,10,0,0,0,0,0,0")).message,
              "[行#2导入失败] TWAP策略号[1]的价格类型(3)字段为无效值。注：深港通目前只支持买一价、卖一价和最新价");
    EXPECT_EQ(import(row("2", "SH688001", "09:30:00", "10:00:00", "10000,100,1,0,10,0,0,0,0,0,0")).message,
              "[行#2导入失败] TWAP策略号[2]的每笔数量(100)不能小于[科创板200股]");
    // Unknown to the account: the code's board digits decide.
    EXPECT_EQ(import(row("3", "SH689009", "09:30:00", "10:00:00", "10000,100,1,0,10,0,0,0,0,0,0")).message,
              "[行#2导入失败] TWAP策略号[3]的每笔数量(100)不能小于[科创板200股]");
    EXPECT_FALSE(engine->IsStrategyExist(1)) << "a task made by a failed line goes again";
    engine->SetApiType(2);
    // Direction j is refused under API type 1, as the refusal table shows, and becomes valid once
    // the type is 2.
    EXPECT_EQ(import(row("4", "SH600000", "09:30:00", "10:00:00", "10000,1000,1,0,10,0,0,0,0,0,j")).good, 1);
}

TEST_F(PaceImportTest, MessagesOfSeveralLinesAreJoinedByOneNewline)
{
    // Shared by both calls on purpose: the engine adds to the counts and appends to the text
    // instead of overwriting them, so one set of variables can collect the outcome of a whole
    // file.
    int good = 0, bad = 0;
    std::string errors;
    engine->ImportStrategyLine(1, "TWAP,0", &good, &bad, &errors);
    engine->ImportStrategyLine(2, "X,1", &good, &bad, &errors);
    EXPECT_EQ(bad, 2);
    EXPECT_EQ(utf8(errors), "[行#2导入失败] TWAP策略号[0]必须为正数\n[行#3导入失败] 第一列为X(格式要求为\"TWAP\")");
    // Every message is also posted for display with its time.
    const auto posted = spi.postedLogs();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), "10:00:00[行#3导入失败] 第一列为X(格式要求为\"TWAP\")");
}

// The line reader the engines share reaches a task by its id alone (the
// engine below has no task list to go through): the ten-thousandth task
// costs a line as many lookups as the first, so a file loads in linear time.
TEST(TaskLineImport, ALineFindsItsTaskByIdWhateverTheNumberOfTasks)
{
    // Offers just the members the reader calls and no way to list the tasks, so a reader that
    // walked through them would not compile against it. The two read methods count themselves;
    // adding and deleting are not counted.
    struct ByIdOnly
    {
        std::map<int, MYSTRATEGYBASEAPI::MyStrategyField> tasks;
        int lookups = 0;
        bool IsStrategyExist(int id)
        {
            ++lookups;
            return tasks.count(id) > 0;
        }
        MYSTRATEGYBASEAPI::MyStrategyField GetOneStrategy(int id)
        {
            ++lookups;
            return tasks.at(id);
        }
        void AddStrategy(int id, const char *code, const char *)
        {
            MYSTRATEGYBASEAPI::MyStrategyField r{};
            r.StrategyID = id;
            // The record was zeroed and the copy stops one byte short of the array, so the code
            // stays terminated even when it is too long.
            std::strncpy(r.SecurityCode, code, sizeof r.SecurityCode - 1);
            tasks[id] = r;
        }
        void DeleteStrategy(int id) { tasks.erase(id); }
        void raiseNextId(int) {}
        void reportImportError(const std::string &, std::string *) {}
        // Accepts whatever it is given, so the short five-column lines used here pass and the test
        // measures the lookups alone.
        bool parseSliceFields(int, const std::vector<std::string> &, int, std::string *) { return true; }
    } engine;
    const auto line = [](int id) { return "TWAP," + std::to_string(id) + ",SH600000,10:00:00,10:30:00"; };
    const std::string header = lanengine::utf8ToGbk(kHeader);
    int good = 0, bad = 0;
    for (int round = 0; round < 2; ++round) {   // new tasks, then a second slice of each
        for (int id = 1; id <= 10000; ++id) {
            const int before = engine.lookups;
            ASSERT_TRUE(lanengine::importTaskLine(engine, "TWAP", header, id, line(id), &good, &bad, nullptr));
            // The bound is the same for task 1 and task 10000. Checking each line, not the total,
            // names the first one whose cost grows.
            ASSERT_LE(engine.lookups - before, 3) << "line of task " << id;
        }
    }
    EXPECT_EQ(good, 20000);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(engine.tasks.size(), 10000u);
}

} // namespace
