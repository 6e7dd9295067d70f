// The TWAP engine's surface: the library's entry points, set-up, the
// strategy manager with its ids and slices, and the slice calculation.

#include "pace_fixture.h"

#include <dlfcn.h>

using namespace pacetest;
using MYPACEENGINEAPI::TwapSliceCalcParamField;
using MYPACEENGINEAPI::TwapSliceCalcResultField;

namespace {

// Checks the engine through its public calls, first by loading the built library and creating an
// object from its exported factory, then on the fixture's engine. An engine without a callback
// ignores strategy operations, whereas the fixture registers one before Init, so ids and tasks
// work there. The manager tests add tasks and read back copies of their records and slices. The
// slice calculation tests need no task: they pass times, volumes and a mode and compare the
// resulting plan.
TEST(PaceEngineLibrary, ExportsItsFactoryAndVersionByPlainNames)
{
    expectStandaloneLibrary(LAN_PACE_ENGINE_FILE);
    void *lib = dlopen(LAN_PACE_ENGINE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Create = MYPACEENGINEAPI::PaceEngineApi *(*)();
    using Version = const char *(*)();
    auto create = reinterpret_cast<Create>(dlsym(lib, MYPACEENGINEAPI::kCreateTwapApiSymbol));
    auto version = reinterpret_cast<Version>(dlsym(lib, MYPACEENGINEAPI::kGetApiVersionSymbol));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), "TwapApi_v1.0.0_20230321");

    // A fresh object: no callback, so Init leaves every strategy operation inert.
    MYPACEENGINEAPI::PaceEngineApi *api = create();
    api->Init();
    EXPECT_EQ(api->GetNextStrategyID(), 0);
    api->AddStrategy(1, "SH600000", "");
    EXPECT_FALSE(api->IsStrategyExist(1));
    EXPECT_TRUE(api->GetVecStrategy().empty());
    EXPECT_EQ(api->GetLanguage(), 0);
    api->Release();
}

TEST_F(PaceTest, IdsCountFromOneAndLanguagesPickTheTexts)
{
    EXPECT_EQ(engine->GetNextStrategyID(), 1);
    EXPECT_EQ(engine->GetNextStrategyID(), 2);
    EXPECT_EQ(engine->GetNextStrategyID(), 3);

    // An unknown language falls back to 0, and the call returns the language now in force, not the
    // one asked for.
    EXPECT_EQ(engine->SetLanguage(5), 0);
    EXPECT_EQ(engine->GetLanguage(), 0);
    EXPECT_EQ(utf8(engine->GetPriceTypeName(0)), "最新价");
    EXPECT_EQ(utf8(engine->GetPriceTypeName(3)), "市价");
    EXPECT_EQ(utf8(engine->GetPriceTypeName(12)), "指定限价");
    engine->SetLanguage(1);
    EXPECT_EQ(engine->GetPriceTypeName(1), "AskPrice1");
    EXPECT_EQ(engine->GetPriceTypeName(11), "BidPrice5");
    // Price types run from 0 to 12. A number just outside either end gives an empty name instead
    // of reading beyond the table.
    EXPECT_EQ(engine->GetPriceTypeName(13), "");
    EXPECT_EQ(engine->GetPriceTypeName(-1), "");
}

TEST_F(PaceTest, SecurityCodesGiveTheirKeys)
{
    // The key is the code without its exchange letters, followed by the exchange's number; SZ and
    // SZH share the 2. A code of the wrong length or with unknown letters still makes a task, but
    // one with an empty key.
    const struct
    {
        const char *code;
        const char *key;
    } cases[] = {{"SH600000", "600000_1"}, {"SZ000001", "000001_2"}, {"BJ430047", "430047_4"},
                 {"SZH00001", "00001_2"},  {"SH60000", ""},          {"XX600000", ""}};
    int id = 0;
    for (const auto &c : cases) {
        engine->AddStrategy(++id, c.code, "");
        const auto r = engine->GetOneStrategy(id);
        EXPECT_STREQ(r.SecurityKey, c.key) << c.code;
        EXPECT_STREQ(r.SecurityCode, c.code);
        EXPECT_EQ(r.StrategyType, 1);
        EXPECT_EQ(r.ApiType, 1);
        EXPECT_EQ(r.CurrentRound, -1);
    }
    // Eight characters and the terminator fit exactly. The initial text is there to show whether a
    // call wrote anything: a known id replaces it, while an unknown one must leave it alone.
    char out[9] = "untouch";
    engine->GetStrategySecurityID(3, out);
    EXPECT_STREQ(out, "BJ430047");
    std::memcpy(out, "untouch", 8);
    engine->GetStrategySecurityID(99, out);
    EXPECT_STREQ(out, "untouch");
}

TEST_F(PaceTest, ADuplicateIdIsRefusedAndTheFirstTaskStays)
{
    engine->AddStrategy(7, "SH600000", "");
    engine->AddStrategy(7, "SZ000001", "");
    const auto all = engine->GetVecStrategy();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_STREQ(all[0].SecurityCode, "SH600000");
    EXPECT_TRUE(spi.hasLog("[TWAP策略7]策略号已存在，不可重复添加"));
}

TEST_F(PaceTest, SlicesAreKeptInStartOrderAndAddSliceRaisesShortIntervals)
{
    engine->AddStrategy(1, "SH600000", "");
    // The later slice is added first, so finding the morning one at index 0 below proves sorting
    // by start time and not insertion order.
    TwapSliceField afternoon = sliceOf({at(13, 0, 0), at(14, 0, 0), 1000});
    afternoon.OrderInterval = 1;
    afternoon.CancelSeconds = 0;
    engine->AddSlice(1, &afternoon);
    EXPECT_EQ(afternoon.OrderInterval, 3);   // the caller's record is changed too
    EXPECT_EQ(afternoon.CancelSeconds, 3);
    TwapSliceField morning = sliceOf({at(9, 30, 0), at(10, 0, 0), 500});
    engine->AddSlice(1, &morning);
    auto slices = engine->GetStrategySlices(1);
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0].StartTime, at(9, 30, 0));
    EXPECT_EQ(slices[1].StartTime, at(13, 0, 0));
    EXPECT_EQ(slices[1].OrderInterval, 3);
    EXPECT_EQ(engine->GetOneStrategy(1).TotalVolume, 1500);

    TwapSliceField raw = sliceOf({at(9, 30, 0), at(10, 0, 0), 500});
    raw.OrderInterval = 1;
    raw.CancelSeconds = 0;
    // SetSlices replaces the whole list, hence the single slice afterwards, and keeps short
    // intervals as given. The minimum of 3 is applied by AddSlice alone, so callers of SetSlices
    // must bring usable values.
    engine->SetSlices(1, {raw});
    slices = engine->GetStrategySlices(1);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].OrderInterval, 1);
    EXPECT_EQ(slices[0].CancelSeconds, 0);
}

TEST_F(PaceTest, UnknownIdsAnswerDefaultsAndChangeNothing)
{
    addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    const auto r = engine->GetOneStrategy(42);
    const MYSTRATEGYBASEAPI::MyStrategyField zero{};
    // Compares the whole record byte by byte, so a single field left set for an unknown id fails
    // the test.
    EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0);
    EXPECT_EQ(engine->GetStrategyStatus(42), 0);
    EXPECT_EQ(engine->GetStrategyDirection(42), 0);
    EXPECT_FALSE(engine->IsStrategyEndTimePassed(42));
    EXPECT_TRUE(engine->GetStrategySlices(42).empty());
    engine->StartStrategy(42);
    engine->SetStrategyStatus(42, -3);
    engine->DeleteStrategy(42);
    EXPECT_TRUE(engine->IsStrategyExist(1));
    engine->DeleteAllStrategy();
    EXPECT_FALSE(engine->IsStrategyExist(1));
    engine->DeleteAllStrategy();
    EXPECT_TRUE(engine->GetVecStrategy().empty());
}

TEST_F(PaceTest, ActiveMeansRunningOrPaused)
{
    // Task 1 stays at status 0 throughout, so the answer for each case depends on task 2 alone.
    addTask(1, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    addTask(2, {{at(10, 0, 0), at(10, 10, 0), 1000}});
    const struct
    {
        int status;
        bool active;
    } cases[] = {{0, false}, {-1, false}, {-2, false}, {-3, false}, {-4, true}, {-5, true}, {1, true}};
    for (const auto &c : cases) {
        engine->SetStrategyStatus(2, c.status);
        EXPECT_EQ(engine->IsAnyStrategyActive(), c.active) << c.status;
    }
}

// ---------------------------------------------------------------- slice calculation

TEST_F(PaceTest, EffectiveSecondsLeaveOutTheMiddayBreak)
{
    // Only time outside 11:30 to 13:00 counts. 10:00 to 12:00 gives the 5400 seconds up to 11:30,
    // 12:00 to 14:00 gives the 3600 after 13:00, and an end before the start gives 0 instead of a
    // negative number.
    const struct
    {
        int h1, m1, h2, m2;
        int seconds;
    } cases[] = {{9, 30, 11, 30, 7200}, {9, 30, 15, 0, 14400}, {11, 30, 13, 0, 0},  {12, 0, 14, 0, 3600},
                 {10, 0, 12, 0, 5400},  {13, 0, 14, 0, 3600},  {11, 0, 11, 30, 1800}, {14, 0, 13, 0, 0}};
    for (const auto &c : cases) {
        int64_t start = at(c.h1, c.m1, 0);
        int64_t end = at(c.h2, c.m2, 0);
        EXPECT_EQ(engine->CalcEffectiveSeconds(start, end), c.seconds)
            << c.h1 << ":" << c.m1 << "-" << c.h2 << ":" << c.m2;
    }
}

TEST_F(PaceTest, SliceParametersByExecutionMode)
{
    struct Case
    {
        const char *name;
        int mode;
        int64_t start, end, total;
        int perOrder, interval;
        bool ok;
        int count, volume;
        double seconds;
        const char *message;
    };
    // Mode 0 derives the interval from the volume: 10000 in orders of 3000 makes 3 whole orders,
    // and 3600 seconds over 3 is 1200. Mode 1 derives the volume from the interval: 60 orders of
    // 10000 / 60 = 166.7 are rounded up to 200, which leaves a count of 50. A total of 50 is
    // raised to 100, so its count is 0. Mode 2 takes both as given and checks that they fit: 10
    // orders at 400 seconds need 4000 of the 3600 available.
    const Case cases[] = {
        {"same second", 0, at(10, 0, 0), at(10, 0, 0), 10000, 1000, 0, false, 0, 0, 0, "结束时间必须晚于开始时间"},
        {"no total", 0, at(10, 0, 0), at(10, 0, 1), 0, 1000, 0, false, 0, 0, 0, "片内总量未设置"},
        {"by volume", 0, at(9, 30, 0), at(10, 30, 0), 10000, 1000, 0, true, 10, 1000, 360.0, ""},
        {"by volume 3000", 0, at(9, 30, 0), at(10, 30, 0), 10000, 3000, 0, true, 3, 3000, 1200.0, ""},
        {"volume over total", 0, at(9, 30, 0), at(10, 30, 0), 10000, 20000, 0, false, 0, 0, 0,
         "每笔数量20000不能大于片内总量10000"},
        {"no volume", 0, at(9, 30, 0), at(10, 30, 0), 10000, 0, 0, false, 0, 0, 0, "每笔数量值无效"},
        {"by interval", 1, at(9, 30, 0), at(10, 30, 0), 10000, 0, 60, true, 50, 200, 60.0, ""},
        {"interval below minimum", 1, at(9, 30, 0), at(10, 30, 0), 50, 0, 60, true, 0, 100, 60.0, ""},
        {"one order", 1, at(9, 30, 0), at(9, 30, 30), 1050, 0, 60, true, 0, 1100, 60.0, ""},
        {"short interval", 1, at(9, 30, 0), at(10, 30, 0), 10000, 0, 2, false, 0, 0, 0,
         "时间间隔值无效，要求大于等于3秒"},
        {"both too long", 2, at(10, 0, 0), at(11, 0, 0), 10000, 1000, 400, false, 0, 0, 0,
         "预计报单时间共需4000秒\r\n设定起止时间段共3600秒(10:00:00~11:00:00)\r\n无法在设定起止时间段内完成"},
        {"both fit", 2, at(10, 0, 0), at(11, 0, 0), 10000, 1000, 300, true, 10, 1000, 300.0, ""},
        {"unknown mode", 3, at(10, 0, 0), at(11, 0, 0), 10000, 1000, 300, true, 0, 0, 0.0, ""},
    };
    for (const Case &c : cases) {
        TwapSliceCalcParamField p{};
        std::strcpy(p.SecurityKey, "600000_1");
        p.StartTime = c.start;
        p.EndTime = c.end;
        p.ExecMode = c.mode;
        p.IsLimitOrder = true;
        p.SliceVolume = c.total;
        p.VolumePerOrder = c.perOrder;
        p.OrderInterval = c.interval;
        p.WantMessage = true;
        const TwapSliceCalcResultField r = engine->CalcSliceParam(p);
        EXPECT_EQ(r.Ok, c.ok) << c.name;
        EXPECT_EQ(r.OrderCount, c.count) << c.name;
        EXPECT_EQ(r.VolumePerOrder, c.volume) << c.name;
        EXPECT_DOUBLE_EQ(r.OrderInterval, c.seconds) << c.name;
        EXPECT_EQ(utf8(r.Message), c.message) << c.name;
    }
}

TEST_F(PaceTest, SliceParameterRefusalsCarryTheirMessageOnlyWhenAsked)
{
    TwapSliceCalcParamField p{};
    std::strcpy(p.SecurityKey, "688001_1");   // the callback does not know it
    p.StartTime = at(9, 30, 0);
    p.EndTime = at(10, 30, 0);
    p.ExecMode = 1;
    p.SliceVolume = 10000;
    p.OrderInterval = 60;
    p.WantMessage = true;
    EXPECT_EQ(utf8(engine->CalcSliceParam(p).Message), "未找到688001_1的证券信息");
    // Only this flag changes between the two calls. The refusal itself must stay, so a caller that
    // wants no text still has to look at Ok.
    p.WantMessage = false;
    const auto quiet = engine->CalcSliceParam(p);
    EXPECT_FALSE(quiet.Ok);
    EXPECT_STREQ(quiet.Message, "");
}

} // namespace
