#pragma once
// The spot-stock store of the desk's simulated-broker tests: its TWAP and
// POV engines run on one clock the test moves.
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "common/LanClock.h"
#include "strategy/TwapPovSpi.h"
#include "SimLogin.h"

#include "EngineTicks.h"
#include "KplSimControl.h"

#include "PaceEngineApiImpl.h"
#include "QuotaEngineApiImpl.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

namespace algotest {

inline std::atomic<int64_t> &simClock()
{
    static std::atomic<int64_t> ticks{0};
    return ticks;
}

// The engines' clock and the terminal's at 10:00:00 today.
inline void startClockAtTen()
{
    simClock() = lanengine::todayAt(lanengine::systemTicks(), 10, 0, 0);
    LOZ_SC_Space::LanClock::setNowFunction([] { return QDateTime::fromMSecsSinceEpoch(simClock().load() / 10000); });
}

// The simulated counter started afresh with 600000 at 9.00: it takes its
// day back from the journal at the next login.
inline void startCounter()
{
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    // The counter reads the program's clock, which startClockAtTen() set: orders
    // trade in continuous trading, whatever the hour the test runs at.
    ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.00));
}

// A spot-stock account of the simulated broker logged in, the day's security
// list in: its number and store.
inline void logInStock(const char *user, const char *password, int &id, LOZ_SC_Space::KplStockUserData *&ud)
{
    using namespace LOZ_SC_Space;
    id = UserDataManager::instance()->createUserData(ApiType_Stock);
    ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
    ASSERT_NE(ud, nullptr);
    lantest::SimLogin login = lantest::stockDemoLogin();
    login.user = QLatin1String(user);
    login.password = QLatin1String(password);
    const QString failure = lantest::logInOnSimulatedBroker(ud, login);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_TRUE(lantest::waitFor([ud] { return ud->getIsAllSecInfoQryFinishedOnce(); }, 60000));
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
