// The strategy engines at 10, 1,000 and 10,000 tasks, each shipped library
// loaded by its path through its C entry points with a fake callback. Every
// figure stands beside a bare mutex and condition-variable hand-off between
// two threads, measured in the same loop: thread wake-ups cost 4 to 50 us
// on a loaded machine, so the ratios are what to compare.
//
//   Combo    compound conditions, one task a security: quote to order, CPU
//            per quote, and how long a burst of quotes holds the caller
//   Lattice  grid tasks, one a security: the same
//   Hub      multi-algorithm tasks: trigger to the first order, CPU per
//            trigger
//   Pace     TWAP tasks (two threads each, so 10 and 1,000 only): how long
//            starting all and releasing the engine hold the caller, and
//            start to the first order; on the program's clock moved to
//            10:00 Shanghai time, so at any hour
//
//   build/bench/bench_engine_scale
//   build/bench/bench_engine_scale --benchmark_filter=Combo

#include "scale_support.h"

#include "ComboEngineApi.h"
#include "HubEngineApi.h"
#include "LatticeEngineOrdApi.h"
#include "PaceEngineApi.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <random>

namespace {

using scale::BareHandOff;
using scale::nowNs;
using scale::Samples;
using scale::securityId;
using scale::Signal;

constexpr int kCpuQuotes = 1000;
// Large enough for a tail figure: about 20 of the 2,000 calls lie above the 99th percentile.
constexpr int kBurstQuotes = 2000;

// Until the signal has been quiet for a while: what a burst set going has
// been worked through.
void settle(Signal &signal, int quietMs = 30)
{
    // Returns after the first interval in which the count stood still, so the shortest wait is one
    // interval. Work that pauses for longer than quietMs ends the wait early, and a signal raised
    // without a break keeps it looping.
    uint64_t seen = signal.count();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
        const uint64_t now = signal.count();
        if (now == seen)
            return;
        seen = now;
    }
}

// Quotes that change nothing, quote(q) handing quote q over: the process's
// CPU per quote, one at a time until the engine took it in (`taken`), then
// a burst, timing how long each call holds the caller (the GUI thread).
template <class Quote>
void quoteCosts(benchmark::State &state, BareHandOff &bare, Signal &taken, Quote &&quote)
{
    scale::CpuPerEvent cpu;
    for (int q = 0; q < kCpuQuotes; ++q)
        cpu.sample(bare, [&] {
            // The target count is read before the quote goes out. Read afterwards, it could
            // already include this quote's signal, and the wait would be for one that never comes.
            const uint64_t expect = taken.count() + 1;
            quote(q);
            taken.waitFor(expect, "a quote taken in");
        });
    cpu.report(state);
    Samples held;
    // Nothing is waited for between these calls, so a sample holds the call alone, possibly with
    // earlier quotes still in work.
    for (int q = 0; q < kBurstQuotes; ++q) {
        const int64_t t0 = nowNs();
        quote(q);
        held.add(nowNs() - t0);
    }
    // Lets the burst run out before returning, since both callers release their engine next.
    settle(taken);
    state.counters["call_p99_us"] = held.percentileUs(0.99);
    state.counters["call_max_us"] = held.percentileUs(1.0);
}

int indexOfKey(const std::string &key)
{
    // Undoes securityId: atoi stops at the underscore, so "600012_1" gives 12. A key without
    // leading digits gives -600000, which the callers' range checks refuse.
    return std::atoi(key.c_str()) - 600000;
}

// ---------------------------------------------------------------- compound conditions

namespace cc = MYCOMBOENGINEAPI;

// Stands in for the host program: it answers the engine's questions with fixed data and turns its
// messages into signals. Prices are atomics and the waiting order sits behind a mutex, so the
// engine may call from a thread other than the benchmark's.
class ComboCaller final : public cc::ComboEngineSpi
{
public:
    explicit ComboCaller(int n)
        : m_last(size_t(n))
    {
        // 10.40 lies under the tasks' threshold of 10.50, so no condition holds until a trigger
        // raises the price.
        for (auto &p : m_last)
            p.store(10.40);
    }
    ~ComboCaller() override = default;

    void setLast(int i, double price) { m_last[size_t(i)].store(price); }
    // Passes ownership to the caller and leaves null behind, so the same order cannot be handed
    // out and deleted twice.
    cc::CompCondOrderField *takeOrder()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        cc::CompCondOrderField *o = m_order;
        m_order = nullptr;
        return o;
    }

    Signal fetched;   // the engine asked for a quote: it is evaluating it
    Signal ordered;

    MIRULEV1API::CMIRUMkplMarketDataField *CompCondGetMarketData(std::string key) override
    {
        const int i = indexOfKey(key);
        if (i < 0 || size_t(i) >= m_last.size())
            return nullptr;
        // The engine gets a pointer, so the record must outlive the call. One record per thread
        // keeps two asking threads from overwriting each other; the contents last until the same
        // thread asks again.
        thread_local MIRULEV1API::CMIRUMkplMarketDataField q;
        std::memset(&q, 0, sizeof q);
        std::strcpy(q.TradingDay, "20260615");
        std::strcpy(q.UpdateTime, "10:00:00");
        q.ExchangeID = '1';
        std::snprintf(q.SecurityID, sizeof q.SecurityID, "%d", 600000 + i);
        q.PreClosePrice = 10.0;
        q.UpperLimitPrice = 11.0;
        q.LowerLimitPrice = 9.0;
        // The price is read when the engine asks, not when the quote is announced, because
        // OnRtnMarketData carries just the key. A price must therefore be set before its quote is
        // announced.
        q.LastPrice = m_last[size_t(i)].load();
        q.BidPrice1 = q.LastPrice - 0.01;
        q.AskPrice1 = q.LastPrice + 0.01;
        // Raised once the record is filled. The count tells that the engine asked, not that it has
        // finished evaluating.
        fetched.raise();
        return &q;
    }
    LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *CompCondGetFundsFlowMarketData(std::string) override
    {
        return nullptr;
    }
    double CompCondGetCirculationStock(std::string) override { return 0; }
    double CompCondGetAverageTradedVolumePerMinuteLast5Days(std::string) override { return 0; }
    void CompCondGetSecurityKey(char *id, char exchange, int size, char *out) override
    {
        std::snprintf(out, size_t(size), "%s_%c", id, exchange);
    }
    bool CompCondGetSecurityInfo(const std::string &key, cc::MyCompCondSecInfo *info) override
    {
        std::memset(info, 0, sizeof *info);
        info->ExchangeID = '1';
        // The first six characters of the key are the code: "600012_1" gives "600012".
        std::snprintf(info->SecurityID, sizeof info->SecurityID, "%s", key.substr(0, 6).c_str());
        info->PriceTick = 0.01;
        info->VolumeUnit = 100;
        info->MaxLimitVolume = 1000000;
        info->UpperLimitPrice = 11.0;
        info->LowerLimitPrice = 9.0;
        return true;
    }
    void CompCondSubscribeIndex(const std::map<std::string, cc::CompCondSubIndexSet> &) override {}
    void CompCondUnSubscribeIndex(const std::map<std::string, cc::CompCondSubIndexSet> &) override {}
    void CompCondQryAdditionalData(const std::map<std::string, cc::CompCondRealTimeIndicator> &) override {}
    // The value is a pointer to a heap object that now belongs to this side, and the type tells
    // which class to delete it as. Orders are kept for takeOrder instead of being freed at once.
    void RspPostMessage(int type, uint64_t value) override
    {
        void *p = reinterpret_cast<void *>(uintptr_t(value));
        if (type == cc::CCMSG_Log) {
            delete static_cast<std::string *>(p);
        } else if (type == cc::CCMSG_Cancel) {
            delete static_cast<cc::CompCondOrderActionField *>(p);
        } else if (type == cc::CCMSG_Order) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // An order nobody took is freed when the next one arrives, so at most one is held.
                delete m_order;
                m_order = static_cast<cc::CompCondOrderField *>(p);
            }
            // Raised after the order is stored and the lock released, so a thread woken by it
            // finds the order at once and does not run into the mutex.
            ordered.raise();
        }
    }

private:
    std::vector<std::atomic<double>> m_last;
    std::mutex m_mutex;
    cc::CompCondOrderField *m_order = nullptr;
};

// One task, one security: buy 200 when the last price rises above 10.50.
cc::CombCondTaskField comboTask(int mainId, int subId, int i)
{
    cc::CombCondConditionField c;
    c.ItemKind = 'A';
    c.Target = 'F';
    c.Period = 'A';
    c.Compare = 'A';
    c.Value1 = 10.50;
    c.Unit1 = 'A';
    cc::CombCondTaskField t;
    t.MainTaskID = mainId;
    t.TaskName = "bench";
    t.ConditionSet.Conditions = {c};
    t.ConditionSet.Expression = "1";
    t.Direction = '0';
    t.PriceType = cc::CCPT_Ask1;
    cc::CombCondSubTaskField s;
    s.MainTaskID = mainId;
    // The main task id in the subtask must match the one above; both ids come back in the order,
    // and the re-arming step uses them to report and delete the task.
    s.SubTaskID = subId;
    s.SecurityID = securityId(i);
    s.SecurityKey = s.SecurityID + "_1";
    s.ExchangeID = '1';
    s.Direction = '0';
    s.TargetVolume = 200;
    s.PriceType = cc::CCPT_Ask1;
    t.SubTasks.push_back(s);
    return t;
}

void Combo(benchmark::State &state)
{
    const int n = int(state.range(0));
    // Declared before the objects that take part in its calls, so it is destroyed after them;
    // create and api point into this library.
    lanos::Library library(COMBO_ENGINE_LIBRARY);
    auto create = scale::entryPoint<cc::ComboEngineApi *(*)()>(library, cc::kCreateCompCondApiSymbol);
    ComboCaller caller(n);
    cc::ComboEngineApi *api = create();
    // Registered before Init, so the engine has someone to call from its start. The caller must
    // live until Release.
    api->RegisterSpi(&caller);
    api->SetLanguage(0);
    api->Init();

    // The vectors share one index: security i has its key in keys[i] and its current task in
    // ids[i]. Re-arming replaces the id and leaves the key.
    std::vector<std::string> keys;
    std::vector<int> ids;
    std::vector<cc::CombCondTaskField> tasks;
    for (int i = 0; i < n; ++i) {
        keys.push_back(securityId(i) + "_1");
        ids.push_back(api->GetNextMainTaskID());
        tasks.push_back(comboTask(ids.back(), api->GetNextSubTaskID(), i));
    }
    api->AddMainTasks(tasks);
    tasks.clear();
    api->StartMainTasks(ids);
    // Starting the tasks makes the engine ask for their quotes. These questions must have died
    // down before the first sample, or they would run into its timing.
    settle(caller.fetched);

    // The price goes to 10.60, over the 10.50 threshold, before the clock is read, so the sample
    // runs from the quote call to the order signal and leaves the preparation out.
    const auto trigger = [&](int i) {
        const uint64_t expect = caller.ordered.count() + 1;
        caller.setLast(i, 10.60);
        const int64_t t0 = nowNs();
        api->OnRtnMarketData(keys[size_t(i)]);
        return caller.ordered.waitFor(expect, "compound-condition order") - t0;
    };
    // A new task on the security for the next round; the start's first
    // look at its quote is waited for.
    const auto rearm = [&](int i) {
        cc::CompCondOrderField *o = caller.takeOrder();
        // The outcome is written into the record first, because the report below passes the two
        // ids and no pointer. The record is deleted last, after the engine has been told and the
        // task removed.
        o->LocalSendState = 'B';
        api->OnRtnCCOrder(o->MainTaskID, o->SubTaskID);
        api->DeleteMainTasks({o->MainTaskID});
        delete o;
        // The price drops back before the new task starts. At 10.60 the task's first look would
        // already meet the condition and send an order outside any measurement.
        caller.setLast(i, 10.40);
        ids[size_t(i)] = api->GetNextMainTaskID();
        api->AddMainTasks({comboTask(ids[size_t(i)], api->GetNextSubTaskID(), i)});
        // Read just before the start, so that the wait is for a question that came after it.
        const uint64_t looked = caller.fetched.count() + 1;
        api->StartMainTasks({ids[size_t(i)]});
        caller.fetched.waitFor(looked, "compound-condition start");
    };
    BareHandOff bare;
    scale::ColdAndWarm latency;
    // The fixed seed gives the same sequence of securities in each run.
    std::mt19937 random(7);
    int next = 0;
    // Goes round the securities in order. Over 300 iterations, 10 tasks are visited 30 times each,
    // while of 10,000 tasks the first 300 are visited once.
    for (auto _ : state)
        latency.sample(bare, next++ % n, trigger, rearm);
    latency.report(state);

    // No order is expected from these quotes, so the engine's question for the price serves as the
    // sign that a quote was taken in.
    quoteCosts(state, bare, caller.fetched, [&](int) { api->OnRtnMarketData(keys[random() % size_t(n)]); });

    api->Release();
    // Frees an order still held once the engine is gone. With none held this deletes null, which
    // does nothing.
    delete caller.takeOrder();
}

// ---------------------------------------------------------------- grid

namespace go = MYLATTICEENGINEORDAPI;

// The host side of the grid engine. The quotes are plain records without a lock, which holds only
// while they are set and asked for on one thread; just the order pointer is guarded. Orders remain
// the engine's property, so this class never deletes one.
class GridCaller final : public go::LatticeEngineOrdSpi
{
public:
    explicit GridCaller(int n)
    {
        m_quotes.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            setQuote(i, 10.00);
    }

    // Caller's thread only, like the engine's questions.
    void setQuote(int i, double last)
    {
        go::MyGridOrdMarketData &q = m_quotes[size_t(i)];
        q.SecurityKey = securityId(i) + "_1";
        q.QuotePrice1 = 10.00;
        q.QuotePrice2 = 10.00;
        q.LastPrice = last;
        q.BidPrice1 = last;
        q.AskPrice1 = last;
        q.UpperLimitPrice = 11.00;
        q.LowerLimitPrice = 9.00;
        std::strcpy(q.UpdateTime, "10:00:00");
    }
    // The pointer is lent, not given: the caller fills in the outcome and must not delete it.
    go::GridOrdOrderField *takeOrder()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        go::GridOrdOrderField *o = m_order;
        m_order = nullptr;
        return o;
    }

    Signal changed;   // a task took a quote in (or changed otherwise)
    Signal ordered;

    bool GridOrdGetMarketData(const std::string &key, go::MyGridOrdMarketData *out) override
    {
        // A key outside the range is answered with false and leaves the output record untouched.
        const int i = indexOfKey(key);
        if (i < 0 || size_t(i) >= m_quotes.size())
            return false;
        *out = m_quotes[size_t(i)];
        return true;
    }
    bool GridOrdGetSecurityInfo(const std::string &key, go::MyGridOrdSecInfo *out) override
    {
        *out = go::MyGridOrdSecInfo{};
        out->ExchangeID = '1';
        std::snprintf(out->SecurityID, sizeof out->SecurityID, "%s", key.substr(0, 6).c_str());
        out->VolumeUnit = 100;
        out->MinVolume = 100;
        out->MaxVolume = 1000000;
        out->PriceTick = 0.01;
        out->HasPriceLimit = 1;
        out->DecimalDigits = 2;
        return true;
    }
    bool GridOrdGetPosition(const std::string &, go::MyGridOrdPosition *) override { return false; }
    // Far more than the roughly 1,000 that one order costs, 100 at about 10.00, so money does not
    // hold an order back.
    bool GridOrdGetAccountMoney(double *out) override
    {
        *out = 1e9;
        return true;
    }
    std::string GridOrdGetFSOKey(int) override { return std::string(); }
    void GridOrdReqSubscribeMD(const std::string &) override {}
    void GridOrdRtnTaskChanged(int) override { changed.raise(); }
    // Log texts and cancel records are freed here; an order is only remembered, which is why a
    // newer one may simply replace the pointer.
    void RspPostMessage(int type, void *data) override
    {
        if (type == go::GridOrdMsgLog) {
            delete static_cast<std::string *>(data);
        } else if (type == go::GridOrdMsgCancel) {
            delete static_cast<go::GridOrdOrderActionField *>(data);
        } else if (type == go::GridOrdMsgOrder) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_order = static_cast<go::GridOrdOrderField *>(data);   // the engine's
            }
            ordered.raise();
        }
    }

private:
    std::vector<go::MyGridOrdMarketData> m_quotes;
    std::mutex m_mutex;
    go::GridOrdOrderField *m_order = nullptr;
};

// A grid around 10.00 a tick of 0.10 wide, buying 100 below it.
go::GridOrdTaskField gridTask(int id, int i)
{
    go::GridOrdTaskField t;
    t.TaskID = id;
    const std::string code = securityId(i);
    std::snprintf(t.SecurityLabel, sizeof t.SecurityLabel, "SH%s", code.c_str());
    std::snprintf(t.SecurityKey, sizeof t.SecurityKey, "%s_1", code.c_str());
    std::snprintf(t.SecurityID, sizeof t.SecurityID, "%s", code.c_str());
    t.ExchangeID = '1';
    std::strcpy(t.StartTime, "00:00:00");
    std::strcpy(t.EndTime, "00:00:00");
    t.BasePriceType = 1;
    t.CustomBasePrice = 10.00;
    // Around the base of 10.00 the next lines are 9.90 and 10.10. The trigger's 9.85 passes the
    // lower one, while the 10.00 and 10.01 of the cost run stay between them.
    t.RiseAmplitude = 0.10;
    t.FallAmplitude = 0.10;
    t.AmplitudeType = 0;
    t.ObservePriceType = 1;
    t.QuoteOptimizeType = 1;
    t.BuyVolumePerGrid = 100;
    t.SellVolumePerGrid = 100;
    t.BuyDirection = '0';
    t.SellDirection = '1';
    t.Status = '4';
    return t;
}

void Lattice(benchmark::State &state)
{
    const int n = int(state.range(0));
    lanos::Library library(LATTICE_ENGINE_LIBRARY);
    auto create = scale::entryPoint<go::CreateGridOrderApiFn>(library, go::kCreateGridOrderApiSymbol);
    GridCaller caller(n);
    go::LatticeEngineOrdApi *api = create();
    api->RegisterSpi(&caller);
    api->SetLanguage(0);
    api->SetApiType(1);
    api->Init();

    std::vector<std::string> keys;
    std::vector<go::GridOrdTaskField> tasks;
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) {
        keys.push_back(securityId(i) + "_1");
        ids.push_back(api->GetNextTaskID());
        tasks.push_back(gridTask(ids.back(), i));
    }
    api->AddTask(tasks);
    api->StartTasks(ids);
    settle(caller.changed);
    // Gives each started task one quote at the base price, so that no task meets its first price
    // inside a measurement. The changes from the start have settled by then, and those from this
    // round settle next.
    for (const std::string &key : keys)
        api->OnRtnMarketData(key);
    settle(caller.changed);

    // The new price is stored before the clock is read, so the sample covers the quote call and
    // the way to the order signal.
    const auto trigger = [&](int i) {
        const uint64_t expect = caller.ordered.count() + 1;
        caller.setQuote(i, 9.85);
        const int64_t t0 = nowNs();
        api->OnRtnMarketData(keys[size_t(i)]);
        return caller.ordered.waitFor(expect, "grid order") - t0;
    };
    // Refused locally: the task waits for prices again. The change the
    // report makes and the one of a quote back at the base are waited for,
    // so nothing is left queued.
    const auto rearm = [&](int i) {
        go::GridOrdOrderField *o = caller.takeOrder();
        // Filled in before OnOrderSent, which passes just the task id and the local order number;
        // the outcome itself has to be in the record by then.
        o->LocalStatus = 'B';
        o->OrderStatus = 0;
        // Counted before both steps, so their two changes are included however quickly they come:
        // from 40, the wait is for 42.
        const uint64_t changes = caller.changed.count();
        api->OnOrderSent(o->TaskID, o->LocalOrderNo);
        caller.setQuote(i, 10.00);
        api->OnRtnMarketData(keys[size_t(i)]);
        caller.changed.waitFor(changes + 2, "grid quote after a refused send");
    };
    BareHandOff bare;
    scale::ColdAndWarm latency;
    std::mt19937 random(7);
    int next = 0;
    for (auto _ : state)
        latency.sample(bare, next++ % n, trigger, rearm);
    latency.report(state);

    // Odd quotes carry 10.01 and even ones 10.00, so the price keeps moving without reaching a
    // grid line and no order disturbs the figures.
    quoteCosts(state, bare, caller.changed, [&](int q) {
        const int i = int(random() % size_t(n));
        caller.setQuote(i, q % 2 ? 10.01 : 10.00);
        api->OnRtnMarketData(keys[size_t(i)]);
    });

    // Nothing is deleted after this, unlike in the compound-condition case, because the orders
    // belong to the engine.
    api->Release();
}

// ---------------------------------------------------------------- multi-algorithm

namespace ma = MYHUBENGINEAPI;

// The host side of the multi-algorithm engine. It has no quote to answer for, since the quote
// comes with StartExecution; its signals count added tasks, changed tasks and orders separately,
// because set-up, re-arming and trigger each wait for a different one.
class HubCaller final : public ma::HubEngineSpi
{
public:
    ma::MultiAlgoOrderField *takeOrder()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ma::MultiAlgoOrderField *o = m_order;
        m_order = nullptr;
        return o;
    }

    Signal added;
    Signal changed;
    Signal ordered;

    const char *MultiAlgoGetEngineDllPath(int type) override
    {
        // The engine asks here for the library of each algorithm type. The tasks in this benchmark
        // are basic splits, so that is the one type with a path.
        return type == ma::MAET_BasicSplit ? SLICE_ENGINE_LIBRARY : "";
    }
    bool MultiAlgoGetSecurityInfo(const std::string &key, ma::MyMultiAlgoSecInfo *info) override
    {
        std::memset(info, 0, sizeof *info);
        info->ExchangeID = '1';
        std::snprintf(info->SecurityID, sizeof info->SecurityID, "%s", key.substr(0, 6).c_str());
        info->VolumeUnit = 100;
        info->MinLimitOrderVolume = 100;
        info->MaxLimitOrderVolume = 1000000;
        info->MinMarketOrderVolume = 100;
        info->MaxMarketOrderVolume = 1000000;
        info->PriceTick = 0.01;
        info->UpperLimitPrice = 11.0;
        info->LowerLimitPrice = 9.0;
        info->PriceLimitFlag = 1;
        info->PriceDigits = 2;
        return true;
    }
    void MultiAlgoRtnMainTaskAdded(int) override { added.raise(); }
    void MultiAlgoRtnMainTaskChanged(int) override { changed.raise(); }
    void MultiAlgoRtnMainTaskDeleted() override {}
    void MultiAlgoRtnSubTaskAdded(int) override {}
    void MultiAlgoRtnSubTaskChanged(int) override {}
    void MultiAlgoRtnSubTaskDeleted() override {}
    void RspText(const char *) override {}
    void RspLogInsert(const char *) override {}
    void RspMessageBox(const char *) override {}
    void RspPostMessage(int type, void *data) override
    {
        if (type == ma::MultiAlgoMsgCancel) {
            delete static_cast<ma::MultiAlgoCancelField *>(data);
        } else if (type == ma::MultiAlgoMsgOrder) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Keeps the latest order only, without freeing an earlier one, so an order has to
                // be taken before the next trigger.
                m_order = static_cast<ma::MultiAlgoOrderField *>(data);
            }
            ordered.raise();
        }
    }

private:
    std::mutex m_mutex;
    ma::MultiAlgoOrderField *m_order = nullptr;
};

void Hub(benchmark::State &state)
{
    const int n = int(state.range(0));
    lanos::Library library(HUB_ENGINE_LIBRARY);
    auto create = scale::entryPoint<ma::CreateMultiAlgoApiFn>(library, ma::kCreateMultiAlgoApiSymbol);
    HubCaller caller;
    ma::HubEngineApi *api = create();
    api->RegisterSpi(&caller);
    api->SetApiType(1);
    api->Init();

    std::vector<int> ids;
    // StartExecution takes a pointer into this vector. It is filled completely before the first
    // trigger, so no later push_back can move a quote the engine was given.
    std::vector<MYSTRATEGYBASEAPI::MyMarketDataField> quotes;
    for (int i = 0; i < n; ++i) {
        ma::MultiAlgoParamBasicSplitField p;
        p.Direction = '0';
        p.Volume = 100;
        p.BuyPriceType = ma::MAPT_Last;
        p.SellPriceType = ma::MAPT_Last;
        // Unsplit, with a volume of 100, which is one VolumeUnit: a run makes one order, and the
        // caller has room for one.
        p.SplitMode = ma::MASM_NoSplit;
        ma::MultiAlgoMainTaskField m;
        m.MainTaskID = api->GetNextMainTaskID();
        m.Param = p;
        ma::MultiAlgoSubTaskField s;
        s.MainTaskID = m.MainTaskID;
        s.SubTaskID = api->GetNextSubTaskID();
        const std::string code = securityId(i);
        std::snprintf(s.SecurityKey, sizeof s.SecurityKey, "%s_1", code.c_str());
        std::snprintf(s.SecurityID, sizeof s.SecurityID, "%s", code.c_str());
        s.ExchangeID = '1';
        s.Param = p;
        api->AddMainTask(m, {s});
        ids.push_back(m.MainTaskID);

        MYSTRATEGYBASEAPI::MyMarketDataField q;
        // Clears the whole record first, so the fields not set below are zero and not left over
        // from the stack.
        std::memset(&q, 0, sizeof q);
        std::snprintf(q.SecurityID, sizeof q.SecurityID, "%s", code.c_str());
        q.ExchangeID = '1';
        q.MDSource = 1;
        q.RefPrice1 = 10.0;
        q.LastPrice = 10.0;
        q.AskPrice1 = 10.01;
        q.BidPrice1 = 9.99;
        q.UpperLimitPrice = 11.0;
        q.LowerLimitPrice = 9.0;
        q.TradingPhase = '2';
        quotes.push_back(q);
    }
    api->StartMainTasks(ids);
    // The caller is new and its count starts at zero, so n is the total to wait for.
    caller.added.waitFor(uint64_t(n), "tasks added");

    // Shared by the two steps below: the trigger notes the count before its run and the re-arming
    // waits for two more. Changes raised before the re-arming begins are thus counted, but it must
    // follow a trigger of the same task.
    uint64_t changes = 0;
    const auto trigger = [&](int i) {
        const uint64_t expect = caller.ordered.count() + 1;
        changes = caller.changed.count();
        const int64_t t0 = nowNs();
        api->StartExecution(ids[size_t(i)], &quotes[size_t(i)]);
        return caller.ordered.waitFor(expect, "multi-algorithm order") - t0;
    };
    // Not sent, then paused: the task runs again on its next trigger.
    const auto rearm = [&](int i) {
        ma::MultiAlgoOrderField *o = caller.takeOrder();
        // The status must be in the record before OnOrderSent, and the record must not be touched
        // after it.
        o->SendStatus = ma::MASS_SendFailed;
        api->OnOrderSent(o);   // frees it
        api->PauseMainTasks({ids[size_t(i)]});
        caller.changed.waitFor(changes + 2, "multi-algorithm pause");
    };
    BareHandOff bare;
    scale::ColdAndWarm latency;
    int next = 0;
    for (auto _ : state)
        latency.sample(bare, next++ % n, trigger, rearm);
    latency.report(state);
    // CPU per trigger (its re-arming apart).
    scale::CpuPerEvent cpu;
    // Uses the trigger for its effect and drops the latency it returns. The counter runs on from
    // the timed loop, so the round through the tasks continues where that loop stopped.
    for (int q = 0; q < 500; ++q) {
        const int i = next++ % n;
        cpu.sample(bare, [&] { trigger(i); });
        // Outside the sampled call, so the CPU of reporting and pausing stays out of the figure,
        // yet the task is ready when its turn comes again.
        rearm(i);
    }
    cpu.report(state);
    api->Release();
}

// ---------------------------------------------------------------- TWAP

namespace tw = MYPACEENGINEAPI;

// The host side of the TWAP engine. Each task has threads of its own, so many may call at once:
// the order numbers and first-order times are atomics, and the quote buffer is separate for each
// thread. Orders are freed on arrival once the time of a strategy's first one is noted.
class TwapCaller final : public tw::PaceEngineSpi
{
public:
    // Strategy ids run from 1 to n, so there is one slot more than tasks and slot 0 stays unused.
    explicit TwapCaller(int n)
        : firstOrderNs(size_t(n) + 1)
    {
    }

    // Called between two engines, after the old one is released and before the new one exists. The
    // signal's count is not reset, so the wait for first orders starts from the count of the
    // moment.
    void reset()
    {
        for (auto &t : firstOrderNs)
            t.store(0);
    }

    std::vector<std::atomic<int64_t>> firstOrderNs;   // by strategy id
    Signal firstOrders;

    bool TwapIsAppRunning() override { return true; }
    // The atomic increment gives threads that ask at the same time different numbers, starting at
    // 1.
    int TwapGetNextOrderRef() override { return ++m_orderRef; }
    int TwapReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *) override { return 0; }
    int TwapReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *) override { return 0; }
    MIRULEV1API::CMIRUMkplMarketDataField *TwapGetMarketData(std::string key) override
    {
        thread_local MIRULEV1API::CMIRUMkplMarketDataField q;
        std::memset(&q, 0, sizeof q);
        std::strcpy(q.TradingDay, "20260615");
        std::strcpy(q.UpdateTime, "10:00:00");
        q.ExchangeID = '1';
        std::snprintf(q.SecurityID, sizeof q.SecurityID, "%s", key.substr(0, 6).c_str());
        q.PreClosePrice = 10.0;
        q.LastPrice = 10.0;
        q.AskPrice1 = 10.01;
        q.BidPrice1 = 9.99;
        q.UpperLimitPrice = 11.0;
        q.LowerLimitPrice = 9.0;
        q.TradingPhase = '2';
        return &q;
    }
    void TwapGetSecurityKey(const char *id, char exchange, int size, char *out) override
    {
        std::snprintf(out, size_t(size), "%s_%c", id, exchange);
    }
    int TwapGetEnvironmentType() override { return 0; }
    bool TwapGetSecurityInfo(const std::string &key, tw::MyTwapSecInfo *info) override
    {
        info->ExchangeID = '1';
        std::snprintf(info->SecurityID, sizeof info->SecurityID, "%s", key.substr(0, 6).c_str());
        info->VolumeUnit = 100;
        info->MinOrderVolume = 100;
        info->MaxLimitOrderVolume = 1000000;
        info->MinMarketOrderVolume = 100;
        info->MaxMarketOrderVolume = 1000000;
        info->PriceTick = 0.01;
        info->UpperLimitPrice = 11.0;
        info->LowerLimitPrice = 9.0;
        info->PriceLimitFlag = 1;
        info->PriceDigits = 2;
        return true;
    }
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> TwapGetPriceTickMap(char, char, char) override
    {
        return {};
    }
    std::string TwapGetFSOKey(int) override { return std::string(); }
    void TwapSaveOrderSysID(std::string, std::string, int) override {}
    bool TwapIsNotLunchBreak() override { return true; }
    void RspText(const char *) override {}
    void RspLogInsert(const char *) override {}
    void RspMessageBox(const char *) override {}
    // The received objects belong to this side: type 1 carries a string, 3 an order and 4 an order
    // action, and each must be deleted as its own class.
    void RspPostMessage(int type, void *data) override
    {
        if (type == 1) {
            delete static_cast<std::string *>(data);
        } else if (type == 3) {
            auto *o = static_cast<MYSTRATEGYBASEAPI::MyOrderInsertInfo *>(data);
            const size_t id = size_t(o->StrategyID);
            int64_t none = 0;
            // The exchange succeeds only while the slot is still 0, so later orders of a strategy
            // neither move the time nor raise the signal. A failed exchange writes the old value
            // into none, which is why none is set afresh for each message. An id beyond the slots
            // is ignored.
            if (id < firstOrderNs.size() && firstOrderNs[id].compare_exchange_strong(none, nowNs()))
                firstOrders.raise();
            delete o;
        } else if (type == 4) {
            delete static_cast<MYSTRATEGYBASEAPI::MyOrderActionInfo *>(data);
        }
    }

private:
    std::atomic<int> m_orderRef{0};
};

void Pace(benchmark::State &state)
{
    const int n = int(state.range(0));
    // The slices are planned on the clock the engine reads, in a session.
    scale::startClockInSession();
    lanos::Library library(PACE_ENGINE_LIBRARY);
    auto create = scale::entryPoint<tw::PaceEngineApi *(*)()>(library, tw::kCreateTwapApiSymbol);
    TwapCaller caller(n);
    BareHandOff bare;
    Samples startCall, dueToOrder, bareLatency;
    std::vector<double> startTotalMs, releaseMs;
    // Each round builds an engine, starts all its tasks and releases it, because a start and a
    // release can be timed just once per engine.
    for (auto _ : state) {
        caller.reset();
        tw::PaceEngineApi *api = create();
        api->RegisterSpi(&caller);
        api->SetLanguage(0);
        api->SetApiType(1);
        api->Init();
        const int64_t now = scale::engineTicksNow();
        for (int id = 1; id <= n; ++id) {
            api->AddStrategy(id, ("SH" + securityId(id)).c_str(), "bench");
            api->SetStrategyDirection(id, '0');
            tw::TwapSliceField s{};
            // At 10,000,000 ticks a second, the slice opened a minute ago and closes in an hour.
            // The first order is therefore due as soon as the strategy starts, and the time to it
            // contains no planned waiting.
            s.StartTime = now - 60 * 10000000LL;
            s.EndTime = now + 3600 * 10000000LL;
            s.SliceVolume = 1000;
            // A slice of 1,000 in orders of 100 makes ten orders, of which only the first is
            // timed.
            s.VolumePerOrder = 100;
            s.PriceType = 0;
            s.CancelType = 1;
            s.CancelSeconds = 600;
            s.Direction = '0';
            api->SetSlices(id, {s});
            api->SetStrategyPriceTick(id, 0.01);
        }
        // The baseline is taken with the strategies added but not started, in the same round as
        // the figures it is compared with.
        for (int i = 0; i < 100; ++i) {
            scale::rest();
            bareLatency.add(bare.once());
        }

        // The signal counts on across the rounds. With 10 tasks, the third round starts from 20
        // and waits for 30.
        const uint64_t firsts = caller.firstOrders.count();
        std::vector<int64_t> startedAt(size_t(n) + 1);
        const int64_t t0 = nowNs();
        for (int id = 1; id <= n; ++id) {
            // Read before the call, because the first order can arrive before StartStrategy
            // returns. The same instant serves both the length of the call and the time to the
            // first order.
            const int64_t c = nowNs();
            api->StartStrategy(id);
            startedAt[size_t(id)] = c;
            startCall.add(nowNs() - c);
        }
        startTotalMs.push_back(double(nowNs() - t0) / 1e6);
        // After this each strategy has its first-order time, so the subtraction below never meets
        // a slot still at 0.
        caller.firstOrders.waitFor(firsts + uint64_t(n), "first TWAP orders");
        for (int id = 1; id <= n; ++id)
            dueToOrder.add(caller.firstOrderNs[size_t(id)].load() - startedAt[size_t(id)]);

        // The slices still have most of their hour to run, so this time covers stopping the
        // strategies as well as freeing them.
        const int64_t r0 = nowNs();
        api->Release();
        releaseMs.push_back(double(nowNs() - r0) / 1e6);
    }
    std::sort(startTotalMs.begin(), startTotalMs.end());
    std::sort(releaseMs.begin(), releaseMs.end());
    scale::reportLatency(state, "first_", dueToOrder, bareLatency);
    // The middle of the sorted values is the median: with three rounds, 3 / 2 gives index 1, the
    // second of them. One slow round does not shift it much.
    state.counters["start_all_ms"] = startTotalMs[startTotalMs.size() / 2];
    state.counters["start_call_p99_us"] = startCall.percentileUs(0.99);
    state.counters["release_ms"] = releaseMs[releaseMs.size() / 2];
}

// Each case sets its engine up outside the timed loop; the time Google
// Benchmark shows per iteration includes the set-up for the next round and
// is no figure of its own. The counters are.
BENCHMARK(Combo)->Arg(10)->Arg(1000)->Arg(10000)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Lattice)->Arg(10)->Arg(1000)->Arg(10000)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);
// More rounds than the other two engines get: 1,000 iterations visit each of 1,000 tasks once, but
// only a tenth of 10,000.
BENCHMARK(Hub)->Arg(10)->Arg(1000)->Arg(10000)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);
// Three rounds are enough to give a middle value, and each one is costly: at 1,000 tasks it starts
// and ends about 2,000 threads.
BENCHMARK(Pace)->Arg(10)->Arg(1000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
