// The shipped library: loaded by absolute path like the terminal loads it,
// its C entry points and exported statics, a child order through its own
// workers on the system clock, and nothing of Qt inside.

#include "veil_engine_fixture.h"

#include <lanos/Library.h>

namespace veiltest {
namespace {

TEST(VeilEngineLibrary, LoadsByAbsolutePathAndRunsATask)
{
    const std::string path = VEIL_ENGINE_LIBRARY;
    ASSERT_NE(path.find("/data/api/iceberg/libVeilEngine.so"), std::string::npos) << path;
    lanos::Library library(path);
    ASSERT_TRUE(library.load()) << library.errorString();

    auto version = reinterpret_cast<GetIcebergApiVersionFn>(library.resolve(kGetIcebergApiVersionSymbol));
    auto create = reinterpret_cast<CreateIcebergApiFn>(library.resolve(kCreateIcebergApiSymbol));
    ASSERT_TRUE(version && create) << library.errorString();
    EXPECT_STREQ(version(), "IcebergApi_v1.0.0_20241129");
    // The statics are exported as well, for callers that link the library.
    EXPECT_NE(library.resolve("_ZN15MYVEILENGINEAPI13VeilEngineApi13GetApiVersionEv"), nullptr);
    EXPECT_NE(library.resolve("_ZN15MYVEILENGINEAPI13VeilEngineApi16CreateIcebergApiEv"), nullptr);

    FakeIcebergCaller caller;
    caller.setQuote("600000_1", book());
    caller.securities["600000_1"] = mainBoard();
    VeilEngineApi *api = create();
    api->RegisterSpi(&caller);
    api->SetLanguage(0);
    api->SetApiType(1);
    api->Init();
    api->SetCompleteAllTraded(true);

    IcebergSubTaskField s;
    s.MainTaskID = api->GetNextMainTaskID();
    s.SubTaskID = api->GetNextSubTaskID();
    std::strcpy(s.SecurityKey, "600000_1");
    std::strcpy(s.SecurityID, "600000");
    s.ExchangeID = '1';
    s.Direction = '0';
    s.TotalVolume = 100;
    s.Param = params();
    IcebergMainTaskField m;
    m.MainTaskID = s.MainTaskID;
    m.Direction = '0';
    m.TotalVolume = 100;
    api->AddMainTask(m, {s});
    ASSERT_TRUE(api->StartMainTasks({m.MainTaskID}));
    ASSERT_TRUE(caller.waitForOrders(1));

    IcebergOrderField o = caller.order(0);
    EXPECT_DOUBLE_EQ(o.LimitPrice, 9.99);
    o.SendState = 'A';
    o.FrontID = 1;
    o.SessionID = 2;
    o.OrderRef = 3;
    api->OnOrderSent(o.SubTaskID, o);
    o.OrderStatus = '4';
    o.VolumeTraded = 100;
    api->OnRtnOrder(o.SubTaskID, "1_2_3", o);
    // The completion is decided on this thread; its state entry follows on a worker.
    EXPECT_EQ(api->GetOneMainTask(m.MainTaskID).State, '5');
    api->Release();
    caller.released = true;
    EXPECT_EQ(caller.lateCallbacks.load(), 0);
}

TEST(VeilEngineLibrary, NeedsNoQt)
{
    enginetest::expectStandaloneLibrary(VEIL_ENGINE_LIBRARY);
}

} // namespace
} // namespace veiltest
