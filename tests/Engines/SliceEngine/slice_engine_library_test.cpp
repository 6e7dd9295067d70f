// The shipped library: loaded by absolute path as the multi-algorithm engine
// loads it, its C entry points and exported statics, and nothing of Qt.

#include "slice_engine_fixture.h"

#include <lanos/Library.h>

namespace slicetest {
namespace {

// Runs a whole split through the shipped binary, using nothing but the symbols it exports and the
// virtual interface.
TEST(SliceEngineLibrary, LoadsByAbsolutePathAndSplitsATask)
{
    const std::string path = SLICE_ENGINE_LIBRARY;
    ASSERT_NE(path.find("/data/api/basicsplit/libSliceEngine.so"), std::string::npos) << path;
    // Declared before the engine object is created, so the library stays loaded while code from it
    // runs.
    lanos::Library library(path);
    ASSERT_TRUE(library.load()) << library.errorString();

    auto version = reinterpret_cast<GetBasicSplitApiVersionFn>(library.resolve(kGetBasicSplitApiVersionSymbol));
    auto create = reinterpret_cast<CreateBasicSplitApiFn>(library.resolve(kCreateBasicSplitApiSymbol));
    ASSERT_TRUE(version && create) << library.errorString();
    EXPECT_STREQ(version(), "BasicSplitApi_v1.0.0_20250814");
    // The mangled name of the static C++ factory SliceEngineApi::CreateBasicSplitApi, for callers
    // that link to the class instead of the C symbol.
    EXPECT_NE(library.resolve("_ZN16MYSLICEENGINEAPI14SliceEngineApi19CreateBasicSplitApiEv"), nullptr);

    FakeSplitCaller caller;
    caller.securities["600000_1"] = security();
    SliceEngineApi *api = create();
    // The callback has to be registered before Init, since Init without one sets up no task
    // manager.
    api->RegisterSpi(&caller);
    api->SetApiType(1);
    api->Init();
    BasicSplitTaskField t{};
    t.TaskID = api->GetNextTaskID();
    std::strcpy(t.SecurityKey, "600000_1");
    std::strcpy(t.SecurityID, "600000");
    t.ExchangeID = '1';
    t.Direction = '1';
    t.Param = param(2, 250, 100);
    api->AddTask(&t);
    const MyMarketDataField q = quote();
    ASSERT_TRUE(api->StartTask(t.TaskID, &q));
    EXPECT_EQ(volumesOf(caller.orders), (std::vector<int32_t>{100, 100, 50}));
    // The engine runs on the real clock here, so the time itself can't be compared, just its
    // HH:MM:SS length.
    EXPECT_EQ(std::strlen(caller.orders[0]->InsertTimeText), 8u);
    api->Release();
}

TEST(SliceEngineLibrary, NeedsNoQt)
{
    enginetest::expectStandaloneLibrary(SLICE_ENGINE_LIBRARY);
}

} // namespace
} // namespace slicetest
