// The shipped library: loaded by absolute path like the terminal loads it,
// its C entry points and exported statics, and nothing of Qt inside.

#include "lattice_engine_fixture.h"

#include <lanos/Library.h>

namespace latticetest {
namespace {

TEST(LatticeEngineLibrary, LoadsByAbsolutePathAndTrades)
{
    const std::string path = LATTICE_ENGINE_LIBRARY;
    ASSERT_NE(path.find("/data/api/gridord/libLatticeEngine.so"), std::string::npos) << path;
    lanos::Library library(path);
    ASSERT_TRUE(library.load()) << library.errorString();

    auto version = reinterpret_cast<GetGridOrderApiVersionFn>(library.resolve(kGetGridOrderApiVersionSymbol));
    auto create = reinterpret_cast<CreateGridOrderApiFn>(library.resolve(kCreateGridOrderApiSymbol));
    ASSERT_TRUE(version && create) << library.errorString();
    EXPECT_STREQ(version(), "GridOrdApi_v1.0.0_20240517");
    // The statics are exported as well, for callers that link the library.
    EXPECT_NE(library.resolve("_ZN21MYLATTICEENGINEORDAPI19LatticeEngineOrdApi13GetApiVersionEv"), nullptr);
    EXPECT_NE(library.resolve("_ZN21MYLATTICEENGINEORDAPI19LatticeEngineOrdApi18CreateGridOrderApiEv"), nullptr);

    FakeGridCaller caller;
    caller.securities[kKey] = security();
    caller.positions[kKey] = position(1000);
    caller.quotes[kKey] = quote(10.10);
    LatticeEngineOrdApi *api = create();
    api->RegisterSpi(&caller);
    api->SetLanguage(0);
    api->SetApiType(1);
    api->Init();
    const int id = api->GetNextTaskID();
    EXPECT_EQ(id, 1);
    api->AddTask({gridTask(id)});
    EXPECT_TRUE(api->StartTasks({id}));
    // The start runs on the task's worker; then a quote above the grid sells.
    for (int i = 0; i < 6000 && api->GetOneTask(id).Status != '2'; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    api->OnRtnMarketData(kKey);
    for (int i = 0; i < 6000; ++i) {
        {
            std::lock_guard<std::mutex> lock(caller.mutex);
            if (!caller.pushes.empty())
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    {
        std::lock_guard<std::mutex> lock(caller.mutex);
        ASSERT_EQ(caller.pushes.size(), 1u);
        EXPECT_EQ(caller.pushes[0]->LimitPrice, 10.10);
        EXPECT_EQ(caller.pushes[0]->Direction, '1');
    }
    api->Release();   // frees the unanswered push
}

TEST(LatticeEngineLibrary, NeedsNoQt)
{
    enginetest::expectStandaloneLibrary(LATTICE_ENGINE_LIBRARY);
}

} // namespace
} // namespace latticetest
