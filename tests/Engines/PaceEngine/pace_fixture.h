#pragma once
// A TWAP engine on a fake clock and a recording callback, and helpers that
// build slices and step a strategy the way its threads would.

#include "TaskEngineFakes.h"

#include "PaceEngineApiImpl.h"
#include "TwapStrategy.h"

#include <gtest/gtest.h>

namespace pacetest {

using namespace enginetest;
using MYPACEENGINEAPI::PaceEngineApiImpl;
using MYPACEENGINEAPI::TwapSliceField;
using MYPACEENGINEAPI::TwapStrategy;

struct SliceSpec
{
    int64_t start;
    int64_t end;
    int64_t volume;
    int perOrder = 100;
    int priceType = 1;
    int cancelType = 0;
    int cancelSeconds = 10;
    int execMode = 0;
    int interval = 0;
};

inline TwapSliceField sliceOf(const SliceSpec &spec)
{
    TwapSliceField s{};
    s.StartTime = spec.start;
    s.EndTime = spec.end;
    s.SliceVolume = spec.volume;
    s.VolumePerOrder = spec.perOrder;
    s.PriceType = spec.priceType;
    s.CancelType = spec.cancelType;
    s.CancelSeconds = spec.cancelSeconds;
    s.ExecMode = spec.execMode;
    s.OrderInterval = spec.interval;
    s.Direction = '0';
    return s;
}

class PaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.set(at(10, 0, 0));
        engine = new PaceEngineApiImpl(clock.function());
        engine->RegisterSpi(&spi);
        engine->SetLanguage(0);
        engine->SetApiType(1);
        engine->Init();
        spi.setSecInfo("600000_1", shareInfo());
        spi.setQuote("600000_1", quoteOf("600000", '1', 10.00, 9.99, 10.01, 11.00, 9.00));
    }
    void TearDown() override { engine->Release(); }

    // A strategy of SH600000, buying, with the given slices.
    std::shared_ptr<TwapStrategy> addTask(int id, const std::vector<SliceSpec> &slices, char direction = '0',
                                          const char *code = "SH600000")
    {
        engine->AddStrategy(id, code, "");
        engine->SetStrategyDirection(id, direction);
        std::vector<TwapSliceField> records;
        for (const SliceSpec &s : slices)
            records.push_back(sliceOf(s));
        engine->SetSlices(id, records);
        engine->SetStrategyPriceTick(id, 0.01);
        return engine->find(id);
    }

    // Plans the run and marks it running without starting its threads, so
    // that a test steps it by hand.
    void runByHand(const std::shared_ptr<TwapStrategy> &s)
    {
        ASSERT_TRUE(s->InitParams());
        engine->SetStrategyStatus(s->Id(), 1);
    }

public:
    struct Placed
    {
        std::string time;
        int volume;
    };

protected:
    // One order step at every stepSeconds of fake time from now to until
    // (inclusive); the orders placed, with the time of their step.
    std::vector<Placed> stepUntil(const std::shared_ptr<TwapStrategy> &s, int64_t until, int stepSeconds)
    {
        std::vector<Placed> placed;
        for (int64_t t = clock.now(); t <= until && s->Status() == 1; t += stepSeconds * lanengine::kTicksPerSecond) {
            clock.set(t);
            const size_t before = spi.orderCount();
            s->OrderTick();
            const auto orders = spi.orders();
            for (size_t i = before; i < orders.size(); ++i)
                placed.push_back({lanengine::formatTime(t), orders[i].Volume});
        }
        return placed;
    }

    // An order of the strategy, sent and acknowledged by the exchange.
    void openOrder(int id, int orderRef, int slice, int64_t run, int volume, double price)
    {
        engine->OnOrderSent(id, "1_7_" + std::to_string(orderRef), slice, run);
        auto o = orderReturn(orderRef, '2', volume, 0, 0, price);
        lanengine::putText(o.SInfo, std::to_string(id));
        engine->OnRtnOrderStock(id, &o);
    }

    enginetest::ManualClock clock;
    FakeTwapSpi spi;
    PaceEngineApiImpl *engine = nullptr;
};

} // namespace pacetest
