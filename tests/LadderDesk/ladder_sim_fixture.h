#pragma once
// The grid desk's simulated-broker tests: a program folder with the grid
// engine and the order, trade and position desks installed, the broker's
// default data with its random walk stopped and 000001 at 37.00.
#include "../account/stock/stock_test_support.h"
#include "SimClock.h"
#include "SimLogin.h"
#include "windowmanager_fixture.h"

#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"

#include "KplSimControl.h"
#include "LatticeEngineOrdApi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace laddertest {

constexpr int kTimeoutMs = 60000;

class LadderSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startCounter());
        env.wm->setMsgBoxSeam(&seam);
        const QString engines = env.tmp.path() + QStringLiteral("/data/api/gridord");
        ASSERT_TRUE(QDir().mkpath(engines));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_LATTICE_ENGINE_FILE), engines + QStringLiteral("/libLatticeEngine.so")));
        const QString desks = env.tmp.path() + QStringLiteral("/data/submodule");
        ASSERT_TRUE(QDir().mkpath(desks));
        for (const char *desk : {"libWorkingDesk.so", "libFillsDesk.so", "libHoldingsDesk.so"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/") + QLatin1String(desk),
                                    desks + QLatin1Char('/') + QLatin1String(desk)));
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LOZ_SC_Space::UserDataManager::deleteInstance();
    }

    // The counter started afresh: it takes its day back from the journal
    // at the next login.
    static void startCounter()
    {
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(
            QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // Orders trade in continuous trading, whatever the hour the test runs
        // at; the engine's automatic starts need the clock to run.
        lantest::runSimClockFrom(10, 0);
        ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 37.00));
    }

    // The stock demo account logged in to its trader and level-1 fronts, with
    // its security list (tasks are made from it).
    LOZ_SC_Space::KplStockUserData *logIn()
    {
        using namespace LOZ_SC_Space;
        id = UserDataManager::instance()->createUserData(ApiType_Stock);
        auto *ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
        if (!ud)
            return nullptr;
        bool securities = false;
        QObject context;
        QObject::connect(ud, &UserData::signal_UpdateAllSecurity, &context, [&] { securities = true; });
        const QString failure = lantest::logInOnSimulatedBroker(ud, lantest::stockDemoLogin(true));
        if (!failure.isEmpty()) {
            ADD_FAILURE() << failure.toStdString();
            return nullptr;
        }
        return lantest::waitFor([&] { return securities; }, kTimeoutMs) ? ud : nullptr;
    }

    // A grid on 000001 that buys 100 each 0.20 below a base of 37.00 and
    // sells 100 each 0.20 above, watching the last price.
    static void gridAround37(MYLATTICEENGINEORDAPI::GridOrdTaskField &task)
    {
        task.BasePriceType = 1;
        task.CustomBasePrice = 37.00;
        task.AmplitudeType = 0;
        task.RiseAmplitude = 0.20;
        task.FallAmplitude = 0.20;
        task.ObservePriceType = 1;
        task.QuoteOptimizeType = 0;
    }

    stocktest::AppEnv env;
    lantest::RecordingSeam seam;
    int id = -1;
};

} // namespace laddertest
