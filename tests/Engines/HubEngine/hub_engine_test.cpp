// The multi-algorithm engine on its own thread with the basic split engine:
// arming a task prepares its sub-engine task, so that a trigger only starts
// it and the order follows without a question to the terminal.

#include "EngineText.h"
#include "HubEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

using namespace MYHUBENGINEAPI;

// Plays the terminal for the hub engine: fixed answers, with the questions, log lines and orders
// kept for the test. The engine's calls fill the vectors under the mutex; the tests read them
// directly, once drain() or Release() has returned.
class FakeHubCaller final : public HubEngineSpi
{
public:
    ~FakeHubCaller() override
    {
        // Only orders are left to free here, as cancels are deleted on arrival.
        for (MultiAlgoOrderField *o : orders)
            delete o;
    }

    const char *MultiAlgoGetEngineDllPath(int type) override
    {
        // The pointer refers to slicePath's own buffer, so a test changes the path before Init and
        // not while the engine may use it.
        return type == MAET_BasicSplit ? slicePath.c_str() : "";
    }
    bool MultiAlgoGetSecurityInfo(const std::string &key, MyMultiAlgoSecInfo *info) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The first test counts these entries to tell when the engine asks.
        securityQuestions.push_back(key);
        // Fields not set below reach the engine as zero.
        std::memset(info, 0, sizeof *info);
        info->ExchangeID = '1';
        // The answer is the same whatever the key, so a test can tell securities apart by the
        // question only. The figures leave room for addTask's order: 300 is a multiple of 100 and
        // within the volume limits, and 10.05 lies between 9 and 11.
        std::strcpy(info->SecurityID, "600000");
        info->VolumeUnit = 100;
        info->MinLimitOrderVolume = 100;
        info->MaxLimitOrderVolume = 1000000;
        info->MinMarketOrderVolume = 100;
        info->MaxMarketOrderVolume = 1000000;
        info->PriceTick = 0.01;
        info->UpperLimitPrice = 11.0;
        info->LowerLimitPrice = 9.0;
        info->PriceLimitFlag = 1;
        return true;
    }
    void MultiAlgoRtnMainTaskAdded(int) override {}
    void MultiAlgoRtnMainTaskChanged(int) override {}
    void MultiAlgoRtnMainTaskDeleted() override {}
    void MultiAlgoRtnSubTaskAdded(int) override {}
    void MultiAlgoRtnSubTaskChanged(int) override {}
    void MultiAlgoRtnSubTaskDeleted() override {}
    void RspText(const char *) override {}
    void RspLogInsert(const char *text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        logLines.push_back(text);
    }
    void RspMessageBox(const char *) override {}
    void RspPostMessage(int type, void *data) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The receiver owns the data. An order is kept until the destructor because tests look
        // into it; a cancel is freed at once.
        if (type == MultiAlgoMsgOrder)
            orders.push_back(static_cast<MultiAlgoOrderField *>(data));
        else if (type == MultiAlgoMsgCancel)
            delete static_cast<MultiAlgoCancelField *>(data);
    }

    std::string slicePath = SLICE_ENGINE_LIBRARY;
    std::mutex mutex;
    std::vector<std::string> logLines;   // GBK, as the engine writes them
    std::vector<std::string> securityQuestions;
    std::vector<MultiAlgoOrderField *> orders;
};

// Adds a task with a single sub-task for the code on exchange '1' and returns its id. It is added
// but not armed; that takes StartMainTasks.
int addTask(hub::Engine &engine, const char *code)
{
    MultiAlgoParamBasicSplitField p;
    p.Direction = '0';
    p.Volume = 300;
    p.BuyPriceType = MAPT_Last;
    // Without splitting, the 300 go out as one order, which lets the test expect exactly one order
    // per trigger.
    p.SplitMode = MASM_NoSplit;
    MultiAlgoMainTaskField m;
    m.MainTaskID = engine.GetNextMainTaskID();
    m.Param = p;
    MultiAlgoSubTaskField s;
    s.MainTaskID = m.MainTaskID;
    s.SubTaskID = engine.GetNextSubTaskID();
    // "600000" becomes "600000_1", the key the engine later asks about.
    std::snprintf(s.SecurityKey, sizeof s.SecurityKey, "%s_1", code);
    std::snprintf(s.SecurityID, sizeof s.SecurityID, "%s", code);
    s.ExchangeID = '1';
    s.Param = p;
    EXPECT_EQ(engine.AddMainTask(m, {s}), 0);
    return m.MainTaskID;
}

MYSTRATEGYBASEAPI::MyMarketDataField quote(const char *code)
{
    MYSTRATEGYBASEAPI::MyMarketDataField q;
    std::memset(&q, 0, sizeof q);
    std::strcpy(q.SecurityID, code);
    q.ExchangeID = '1';
    q.MDSource = 1;
    q.RefPrice1 = 10.0;
    // Last, bid, ask and reference price all differ, so an order at 10.05 can only have taken the
    // last price.
    q.LastPrice = 10.05;
    q.AskPrice1 = 10.06;
    q.BidPrice1 = 10.04;
    q.UpperLimitPrice = 11.0;
    q.LowerLimitPrice = 9.0;
    return q;
}

TEST(HubEngine, AnArmedTaskIsReadyForItsTriggerAndAnUnarmedOneStillRuns)
{
    FakeHubCaller caller;
    auto *engine = new hub::Engine;
    engine->RegisterSpi(&caller);
    engine->SetApiType(1);
    engine->Init();
    // Stops here if the split library did not load, as the checks below need its orders.
    ASSERT_TRUE(engine->hasSliceEngine());
    const int armed = addTask(*engine, "600000");
    const int unarmed = addTask(*engine, "600001");
    engine->StartMainTasks({armed});
    // The engine works on its own thread, so its queue is drained before each look at the caller's
    // records.
    engine->drain();
    // Exactly one question: neither adding the tasks nor arming the first one asks about 600001.
    EXPECT_EQ(caller.securityQuestions, (std::vector<std::string>{"600000_1"})) << "asked when armed";

    const MYSTRATEGYBASEAPI::MyMarketDataField q = quote("600000");
    engine->StartExecution(armed, &q);
    engine->drain();
    ASSERT_EQ(caller.orders.size(), 1u);
    EXPECT_EQ(caller.orders[0]->MainTaskID, armed);
    EXPECT_EQ(caller.orders[0]->Volume, 300);
    EXPECT_DOUBLE_EQ(caller.orders[0]->Price, 10.05);
    EXPECT_EQ(caller.securityQuestions.size(), 1u) << "the trigger asks nothing more";
    MultiAlgoMainTaskField t;
    ASSERT_TRUE(engine->GetOneMainTask(armed, &t));
    EXPECT_EQ(t.State, MATS_Running);

    const MYSTRATEGYBASEAPI::MyMarketDataField other = quote("600001");
    // Never armed, so its security question comes only now and raises the count from one to two.
    engine->StartExecution(unarmed, &other);
    engine->drain();
    ASSERT_EQ(caller.orders.size(), 2u);
    EXPECT_EQ(caller.orders[1]->MainTaskID, unarmed);
    EXPECT_EQ(caller.securityQuestions.size(), 2u);
    // Comes before the end of the scope, where the caller the engine holds a pointer to is
    // destroyed.
    engine->Release();
}

// A split engine that cannot be loaded is named whole in the engine's log,
// a path with Chinese characters and a space included.
TEST(HubEngine, ASplitEngineThatCannotBeLoadedIsNamedWholeInTheLog)
{
    FakeHubCaller caller;
    caller.slicePath = "/nonexistent/程序 文件夹/data/api/libSliceEngine.so";
    auto *engine = new hub::Engine;
    engine->RegisterSpi(&caller);
    engine->Init();
    EXPECT_FALSE(engine->hasSliceEngine());
    // Released before the log is read, so the single line expected below covers the engine's whole
    // life.
    engine->Release();
    ASSERT_EQ(caller.logLines.size(), 1u);
    // Compares the complete line after conversion from GBK, so a path cut at the space or garbled
    // in its Chinese part would fail.
    EXPECT_EQ(lanengine::gbkToUtf8(caller.logLines[0]), "基础拆单引擎加载失败: " + caller.slicePath);
}

} // namespace
