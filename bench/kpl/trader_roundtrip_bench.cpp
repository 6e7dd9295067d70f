// Order insert to trade return through the stock trader library.

#include "KplSimControl.h"
#include "KplSimText.h"
#include "MiruStockTraderApi.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>

namespace {

using namespace MIRUSTOCKAPI;

class Waiter : public CMIRUMkplTraderSpi {
public:
    void OnFrontConnected() override { bump(connected); }
    void OnRspUserLogin(CMIRUMkplRspUserLoginField* p, CMIRUMkplRspInfoField*, int, bool) override
    {
        if (p)
            bump(loggedIn);
    }
    void OnRtnTrade(CMIRUMkplTradeField*) override { bump(trades); }

    void wait(const int& counter, int target)
    {
        std::unique_lock<std::mutex> lk(m);
        cv.wait(lk, [&] { return counter >= target; });
    }
    int connected = 0;
    int loggedIn = 0;
    int trades = 0;

private:
    void bump(int& c)
    {
        {
            std::lock_guard<std::mutex> g(m);
            ++c;
        }
        cv.notify_all();
    }
    std::mutex m;
    std::condition_variable cv;
};

void BM_OrderInsertToTradeReturn(benchmark::State& state)
{
    QString err;
    if (!kplsim::Control::useDataFile(QStringLiteral(LAN_BENCH_DATA), &err)) {
        state.SkipWithError(err.toStdString().c_str());
        return;
    }
    kplsim::Control::setQuoteInterval(0);
    // Plenty on offer at 10.00: every buy at 10.00 trades at once.
    kplsim::Control::setQuote("600100", '1', 10.00, int64_t(1) << 50, int64_t(1) << 50);

    QTemporaryDir flow;
    Waiter spi;
    CMIRUMkplTraderApi* api = CMIRUMkplTraderApi::CreateMkplTraderApi(flow.path().toLocal8Bit().constData(),
                                                                      true, '0', "", false);
    api->RegisterSpi(&spi);
    api->RegisterFront("tcp://127.0.0.1:18001");
    api->SetPrivateFlowMode(2);
    api->Init();
    spi.wait(spi.connected, 1);
    CMIRUMkplReqUserLoginField login{};
    kplsim::put(login.LogInAccount, "880001");
    kplsim::put(login.Password, "bench1");
    api->ReqUserLogin(&login, 1);
    spi.wait(spi.loggedIn, 1);

    CMIRUMkplInputOrderField o{};
    o.ExchangeID = '1';
    kplsim::put(o.ShareholderID, "A880001000");
    kplsim::put(o.SecurityID, "600100");
    o.Direction = '0';
    o.LimitPrice = 10.00;
    o.VolumeTotalOriginal = 100;
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    int n = 0;
    for (auto _ : state) {
        o.OrderRef = ++n;
        api->ReqOrderInsert(&o, n + 1);
        spi.wait(spi.trades, n);
    }
    state.SetItemsProcessed(n);
    state.counters["round_trips_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    api->Release();
}
BENCHMARK(BM_OrderInsertToTradeReturn)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
