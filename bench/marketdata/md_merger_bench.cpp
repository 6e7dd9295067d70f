// The quote merger: merged quotes per second from level-1 and enhanced
// streams of 1,000 securities, and a reader's lookup while the merger writes.
#include "marketdata/MDMerger.h"

#include "TestUserData.h"

#include "MiruLev1Api.h"
#include "VaEMdApi.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace LOZ_SC_Space;
using MIRULEV1API::CMIRUMkplMarketDataField;
using VAEMDAPI::VaEnhancedMarketDataField;

namespace {

// Odd indexes become exchange 1 and even ones exchange 2, so each exchange gets 500 securities.
constexpr int Securities = 1000;

// The merger is built on a raw pointer to the store. Members are destroyed in reverse order, so
// declaring store first keeps it alive until the merger is gone.
struct Feed
{
    std::unique_ptr<lantest::TestUserData> store;
    std::unique_ptr<MDMerger> merger;
    std::vector<std::string> ids;
    std::vector<std::string> keys;
    int tick = 0;

    Feed()
    {
        store = std::make_unique<lantest::TestUserData>();
        merger = std::make_unique<MDMerger>(store.get());
        for (int i = 0; i < Securities; ++i) {
            char id[8];
            // Index 1 gives 600001 and key 600001_1; index 2 gives 000003 and key 000003_2. Six
            // digits and the terminator fit the 8 bytes.
            std::snprintf(id, sizeof id, "%06d", i % 2 ? 600000 + i : i + 1);
            ids.push_back(id);
            keys.push_back(std::string(id) + (i % 2 ? "_1" : "_2"));
            // Each key is announced to the merger here, before round() delivers its first record.
            merger->slot_ReqSubLev1xmdLocalOK(QString::fromStdString(keys.back()));
        }
    }

    // One level-1 and one enhanced record per security, newer each round.
    void round()
    {
        ++tick;
        const int hhmmss = 93000 + (tick % 60) + (tick / 60 % 60) * 100;
        char time[9];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100);
        for (int i = 0; i < Securities; ++i) {
            const char exchange = i % 2 ? '1' : '2';
            auto *l = new CMIRUMkplMarketDataField;
            // Fields not set below stay zero. The id is copied as six bare characters, without a
            // terminator of its own.
            std::memset(l, 0, sizeof *l);
            std::memcpy(l->SecurityID, ids[size_t(i)].data(), 6);
            l->ExchangeID = exchange;
            std::memcpy(l->UpdateTime, time, 9);
            l->Volume = tick * 100;
            l->LastPrice = 10 + i * 0.01;
            merger->slot_OnRtnLev1MD(l);
            auto *e = new VaEnhancedMarketDataField;
            std::memset(e, 0, sizeof *e);
            std::memcpy(e->SecurityID, ids[size_t(i)].data(), 6);
            e->ExchangeID = exchange;
            e->UpdateTime = hhmmss * 1000 + 500;
            // The enhanced record is ahead of the level-1 record of the same round: in round 1 its
            // volume is 150 against 100, and its price is one cent higher.
            e->Volume = tick * 100 + 50;
            e->LastPrice = l->LastPrice + 0.01;
            merger->slot_OnRtnEnhancedMD(e);
        }
    }
};

// Immediate mode: every arriving record is merged and published.
void BM_MergeImmediate(benchmark::State &state)
{
    Feed feed;
    for (auto _ : state)
        feed.round();
    // A round delivers two records per security, so one iteration counts as 2,000 items.
    state.SetItemsProcessed(state.iterations() * Securities * 2);
    state.counters["merged/s"] =
        benchmark::Counter(double(state.iterations()) * Securities * 2, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MergeImmediate)->Unit(benchmark::kMillisecond);

// Timed mode: a round of both streams, then one tick merges every key.
void BM_MergeTimedTick(benchmark::State &state)
{
    Feed feed;
    feed.merger->slot_SetRefreshInterval(200);
    for (auto _ : state) {
        feed.round();
        // The tick is called by hand: no event loop runs in this program, so a timer would have no
        // chance to fire between rounds.
        feed.merger->slot_TimeOut();
    }
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations()) * Securities * 2, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MergeTimedTick)->Unit(benchmark::kMillisecond);

// A reader's lookup while another thread merges without pause.
void BM_LookupWhileMerging(benchmark::State &state)
{
    Feed feed;
    // One full round before the writer starts, so that both records of each key have been
    // delivered before the first lookup.
    feed.round();
    std::atomic<bool> stop{false};
    // The writer alone calls round() from here on. The reader shares just the merger and the keys,
    // and the keys do not change after construction.
    std::thread writer([&] {
        while (!stop.load())
            feed.round();
    });
    MergedMarketDataField out;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(feed.merger->getMergedMarketData(feed.keys[i], out));
        i = (i + 1) % feed.keys.size();
    }
    stop = true;
    // The thread uses feed by reference, so it has to be joined before feed goes out of scope.
    writer.join();
}
// Wall time, because a lookup that waits for the writer uses no CPU while it waits and would look
// cheaper than it is.
BENCHMARK(BM_LookupWhileMerging)->Threads(1)->UseRealTime();

// The same lookup with nobody writing.
void BM_LookupIdle(benchmark::State &state)
{
    Feed feed;
    feed.round();
    MergedMarketDataField out;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(feed.merger->getMergedMarketData(feed.keys[i], out));
        i = (i + 1) % feed.keys.size();
    }
}
BENCHMARK(BM_LookupIdle);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first; it lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
