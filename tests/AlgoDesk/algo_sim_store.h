#pragma once
// The spot-stock store of the desk's simulated-broker tests: its TWAP and
// POV engines run on one clock the test moves.
#include "account/stock/KplStockUserData.h"
#include "strategy/TwapPovSpi.h"

#include "PaceEngineApiImpl.h"
#include "QuotaEngineApiImpl.h"

#include <atomic>
#include <cstdint>

namespace algotest {

inline std::atomic<int64_t> &simClock()
{
    static std::atomic<int64_t> ticks{0};
    return ticks;
}

class ClockedStockUserData : public LOZ_SC_Space::KplStockUserData
{
public:
    // The engines and workers call the store's virtual look-ups: they stop
    // before this object stops being the clocked store.
    ~ClockedStockUserData() override { shutdownOwnedParts(); }

    void vInitStrategyApis() override
    {
        if (pTwapSpi)
            return;
        pTwapSpi = new LOZ_SC_Space::TwapSpi(getUserDataID());
        pPovSpi = new LOZ_SC_Space::PovSpi(getUserDataID());
        auto *twap = new MYPACEENGINEAPI::PaceEngineApiImpl([] { return simClock().load(); });
        auto *pov = new MYQUOTAENGINEAPI::QuotaEngineApiImpl([] { return simClock().load(); });
        twap->RegisterSpi(pTwapSpi->engineInterface());
        pov->RegisterSpi(pPovSpi->engineInterface());
        twap->SetApiType(LOZ_SC_Space::ApiType_Stock);
        pov->SetApiType(LOZ_SC_Space::ApiType_Stock);
        twap->Init();
        pov->Init();
        pTwapApi = twap;
        pPovApi = pov;
    }
};

} // namespace algotest
