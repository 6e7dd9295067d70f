// Order insert to trade return through the stock trader library, beside
// the same hand-over through a bare in-process queue: what the counter, its
// flow and its journal add to the threads' round trip.
//
// Each case reports round trips a second and the CPU time of the whole
// process per round trip (every thread: caller, session, counter).

#include "KplSimControl.h"
#include "KplSimText.h"
#include "MiruStockTraderApi.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <ctime>

namespace {

using namespace MIRUSTOCKAPI;

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Counters every case reports, from the loop's count and the process's CPU.
void report(benchmark::State& state, int n, double cpuSeconds)
{
    state.SetItemsProcessed(n);
    state.counters["round_trips_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["process_cpu_us_per_trip"] = n > 0 ? cpuSeconds * 1e6 / n : 0;
}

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

// Argument 1: the session keeps its journal in a flow folder; 0: no folder.
void BM_OrderInsertToTradeReturn(benchmark::State& state)
{
    QString err;
    if (!kplsim::Control::useDataFile(QStringLiteral(LAN_BENCH_DATA), &err)) {
        state.SkipWithError(err.toStdString().c_str());
        return;
    }
    kplsim::Control::setQuoteInterval(0);
    // In continuous trading, whatever the hour the benchmark runs at.
    kplsim::Control::setClockAt(10, 0);
    // Plenty on offer at 10.00: every buy at 10.00 trades at once.
    kplsim::Control::setQuote("600100", '1', 10.00, int64_t(1) << 50, int64_t(1) << 50);

    QTemporaryDir flow;
    const QByteArray folder = state.range(0) ? flow.path().toLocal8Bit() : QByteArray();
    Waiter spi;
    CMIRUMkplTraderApi* api = CMIRUMkplTraderApi::CreateMkplTraderApi(folder.constData(), true, '0', "", false);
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
    const double cpu = processCpuSeconds();
    for (auto _ : state) {
        o.OrderRef = ++n;
        api->ReqOrderInsert(&o, n + 1);
        spi.wait(spi.trades, n);
    }
    report(state, n, processCpuSeconds() - cpu);
    api->Release();
    kplsim::Control::setClock({});
}
BENCHMARK(BM_OrderInsertToTradeReturn)->ArgName("journal")->Arg(1)->Arg(0)->UseRealTime()->MinTime(2.0);

// The floor: a request handed to a thread of its own through a locked
// queue, as the library hands it to its session, and the answer handed back
// to the waiting caller, with nothing done in between.
void BM_BareQueueRoundTrip(benchmark::State& state)
{
    std::mutex m;
    std::condition_variable work;
    std::condition_variable done;
    std::deque<std::function<void()>> tasks;
    bool stop = false;
    int answered = 0;
    std::thread worker([&] {
        std::unique_lock<std::mutex> lk(m);
        while (true) {
            work.wait(lk, [&] { return stop || !tasks.empty(); });
            if (stop)
                return;
            std::function<void()> task = std::move(tasks.front());
            tasks.pop_front();
            lk.unlock();
            task();
            lk.lock();
        }
    });
    int n = 0;
    const double cpu = processCpuSeconds();
    for (auto _ : state) {
        ++n;
        {
            std::lock_guard<std::mutex> g(m);
            tasks.emplace_back([&] {
                {
                    std::lock_guard<std::mutex> a(m);
                    ++answered;
                }
                done.notify_all();
            });
        }
        work.notify_one();
        std::unique_lock<std::mutex> lk(m);
        done.wait(lk, [&] { return answered >= n; });
    }
    report(state, n, processCpuSeconds() - cpu);
    {
        std::lock_guard<std::mutex> g(m);
        stop = true;
    }
    work.notify_one();
    worker.join();
}
BENCHMARK(BM_BareQueueRoundTrip)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
