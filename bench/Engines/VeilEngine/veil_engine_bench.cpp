// The iceberg engine's hot path: a quote change of a running task with a
// live child order, routed to its worker and judged there (a cancel and an
// insert decision, neither of which acts), and the price and volume
// calculations alone.

#include "VeilEngineApiImpl.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <mutex>

using namespace MYVEILENGINEAPI;

namespace {

// Times an iceberg engine in two ways: from a quote notice until the engine is idle again, and in
// its price and volume calculations called directly. QuietCaller answers the engine's queries from
// preset values and keeps the last order posted to it. RunningTask starts one subtask, takes that
// order and hands it back as sent, so both timed loops begin with an order already out.
class QuietCaller : public VeilEngineSpi {
public:
    IcebergMarketDataField quote;
    MyIcebergSecInfo security;
    IcebergOrderField order;
    std::mutex mutex;

    bool IcebergGetMarketData(const std::string &, IcebergMarketDataField &q) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        q = quote;
        return true;
    }
    bool IcebergGetSecurityInfo(const std::string &, MyIcebergSecInfo &info) override
    {
        info = security;
        return true;
    }
    bool IcebergGetPosition(const std::string &, MyIcebergPosition &) override { return false; }
    bool IcebergGetAccountMoney(double &money) override
    {
        // Ample for the whole task: 1000000 at 10.01 comes to 10.01 million, about a tenth of
        // this.
        money = 1e8;
        return true;
    }
    int IcebergGetEstAvailablePosition(const std::string &) override { return 1000000; }
    double IcebergGetEstUsefulMoney() override { return 1e8; }
    std::string IcebergGetFSOKey(int) override { return {}; }
    void IcebergReqSubscribeMD(const std::string &) override {}
    void IcebergRtnMainTaskAdded(int) override {}
    void IcebergRtnMainTaskChanged(int) override {}
    void IcebergRtnMainTaskDeleted() override {}
    void IcebergRtnSubTaskAdded(int) override {}
    void IcebergRtnSubTaskChanged(int) override {}
    void IcebergRtnSubTaskDeleted() override {}
    void RspText(const char *) override {}
    void RspLogInsert(const char *) override {}
    void RspMessageBox(const char *) override {}
    // The message's data is freed here, cast back from void first so that the right destructor
    // runs. An order is copied before its delete, because RunningTask reads it later.
    void RspPostMessage(int type, void *data) override
    {
        if (type == IcebergMsgOrder) {
            std::lock_guard<std::mutex> lock(mutex);
            order = *static_cast<IcebergOrderField *>(data);
            delete static_cast<IcebergOrderField *>(data);
        } else if (type == IcebergMsgCancel) {
            delete static_cast<IcebergOrderActionField *>(data);
        } else if (type == IcebergMsgLog) {
            delete static_cast<std::string *>(data);
        }
    }
};

struct RunningTask {
    QuietCaller caller;
    VeilEngineApiImpl *api;
    int subTaskID;

    RunningTask()
    {
        caller.quote.SecurityKey = "600000_1";
        caller.quote.LastPrice = 10.00;
        // Bid and ask lie one 0.01 tick either side of the last price. The values are set before
        // RegisterSpi, while no callback can read them yet.
        caller.quote.BidPrice1 = 9.99;
        caller.quote.AskPrice1 = 10.01;
        caller.quote.TradingPhase = '2';
        caller.security.PriceTick = 0.01;
        caller.security.MinOrderVolume = 100;
        caller.security.VolumeUnit = 100;
        api = new VeilEngineApiImpl([] { return int64_t(0); }, 1u);
        api->RegisterSpi(&caller);
        api->Init();
        IcebergSubTaskField s;
        s.MainTaskID = api->GetNextMainTaskID();
        s.SubTaskID = subTaskID = api->GetNextSubTaskID();
        std::strcpy(s.SecurityKey, "600000_1");
        std::strcpy(s.SecurityID, "600000");
        s.ExchangeID = '1';
        s.Direction = '0';
        s.TotalVolume = 1000000;
        s.Param.MinOrderVolume = 100;
        // At 500 an order at most, the total of 1000000 takes at least 2000 orders, so the first
        // one cannot complete the task.
        s.Param.MaxOrderVolume = 500;
        s.Param.InsertInterval = 0;   // the gates open at the next tick
        s.Param.CancelInterval = 0;
        IcebergMainTaskField m;
        m.MainTaskID = s.MainTaskID;
        api->AddMainTask(m, {s});
        api->StartSubTasks({subTaskID});
        // The order must have reached RspPostMessage before caller.order is copied below.
        api->waitIdle();
        // The child order is live, so every quote is judged and none acts.
        IcebergOrderField o = caller.order;
        o.SendState = IcebergSendSent;
        o.FrontID = 1;
        o.SessionID = 2;
        o.OrderRef = 3;
        api->OnOrderSent(subTaskID, o);
        api->CheckAutoStartStop();
        api->waitIdle();
    }
    // The body runs before the members are destroyed, so caller still exists while the engine is
    // released.
    ~RunningTask() { api->Release(); }
};

void BM_QuoteToDecision(benchmark::State &state)
{
    RunningTask t;
    for (auto _ : state) {
        t.api->OnRtnMarketData("600000_1");
        // Waiting inside the loop puts the worker's judgement into the measured time and keeps
        // quotes from piling up across iterations.
        t.api->waitIdle();
    }
}
BENCHMARK(BM_QuoteToDecision);

void BM_PriceAndVolume(benchmark::State &state)
{
    RunningTask t;
    // Looked up once, outside the loop, so that only the calculations are timed.
    const auto task = t.api->manager()->FindTask(t.subTaskID);
    const IcebergMarketDataField quote = t.caller.quote;
    for (auto _ : state) {
        const double price = task->CalcInsertPrice(quote);
        // The price feeds the volume, so keeping this one result keeps both calculations from
        // being optimised away.
        benchmark::DoNotOptimize(task->CalcInsertVolume(1000, price));
    }
}
BENCHMARK(BM_PriceAndVolume);

} // namespace

BENCHMARK_MAIN();
