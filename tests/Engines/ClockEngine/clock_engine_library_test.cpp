// The shipped library: loaded by absolute path like the terminal loads it,
// its C entry points and exported statics, and nothing of Qt inside.

#include "clock_engine_fixture.h"

#include <lanos/Library.h>

namespace clocktest {
namespace {

TEST(ClockEngineLibrary, LoadsByAbsolutePathAndRunsATask)
{
    const std::string path = CLOCK_ENGINE_LIBRARY;
    ASSERT_NE(path.find("/data/api/schedord/libClockEngine.so"), std::string::npos) << path;
    lanos::Library library(path);
    ASSERT_TRUE(library.load()) << library.errorString();

    auto version = reinterpret_cast<GetScheduledOrderApiVersionFn>(library.resolve(kGetScheduledOrderApiVersionSymbol));
    auto create = reinterpret_cast<CreateScheduledOrderApiFn>(library.resolve(kCreateScheduledOrderApiSymbol));
    ASSERT_TRUE(version && create) << library.errorString();
    EXPECT_STREQ(version(), "SchedOrdApi_v1.0.0_20240109");
    // The statics are exported as well, for callers that link the library.
    EXPECT_NE(library.resolve("_ZN16MYCLOCKENGINEAPI14ClockEngineApi13GetApiVersionEv"), nullptr);

    FakeScheduleCaller caller;
    caller.quotes["600000_1"] = quote();
    caller.securities["600000_1"] = security();
    caller.sendExpired = true;
    ClockEngineApi *api = create();
    api->RegisterSpi(&caller);
    api->SetLanguage(0);
    api->Init();
    SchedOrdSubTaskField s;
    s.MainTaskID = api->GetNextMainTaskID();
    s.SubTaskID = api->GetNextSubTaskID();
    s.SecurityKey = "600000_1";
    s.SecurityID = "600000";
    s.ExchangeID = '1';
    s.Direction = '0';
    s.TargetVolume = 100;
    s.SubTaskState = '1';
    s.SubTriggerState = '1';
    s.SetTime = 0;   // long past: sent at once on the system clock
    SchedOrdTaskField t;
    t.MainTaskID = s.MainTaskID;
    t.MainTaskState = '1';
    t.TriggerState = '1';
    t.SubTasks = {s};
    api->AddMainTask({t});
    EXPECT_TRUE(api->StartMainTasks({t.MainTaskID}));
    ASSERT_EQ(caller.orders.size(), 1u);
    EXPECT_GT(caller.orders[0]->BuildTime, enginetest::at(0, 0, 0));
    api->ReleaseOrder(caller.orders[0]);
    api->Release();
}

TEST(ClockEngineLibrary, NeedsNoQt)
{
    enginetest::expectStandaloneLibrary(CLOCK_ENGINE_LIBRARY);
}

} // namespace
} // namespace clocktest
