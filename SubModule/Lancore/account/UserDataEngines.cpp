// Binding and release of the account's TWAP and POV engines.

#include "account/UserData.h"

#include "account/EngineBinding.h"
#include "shell/WindowManager.h"
#include "strategy/TwapPovSpi.h"

#include "PaceEngineApi.h"
#include "QuotaEngineApi.h"

namespace LOZ_SC_Space {

void UserData::bindTwapPovEngines(int apiType)
{
    WindowManager *wm = WindowManager::instance();
    if (!pTwapSpi) {
        wm->setMyDllDirectory(QStringLiteral("\\data\\api\\twap"));
        pTwapSpi = new TwapSpi(getUserDataID());
        pTwapApi = createStrategyEngine<MYPACEENGINEAPI::PaceEngineApi>(
            QStringLiteral("PaceEngine"), MYPACEENGINEAPI::kCreateTwapApiSymbol, MYPACEENGINEAPI::kGetApiVersionSymbol,
            pTwapSpi->engineInterface(), apiType);
    }
    if (!pPovSpi) {
        wm->setMyDllDirectory(QStringLiteral("\\data\\api\\pov"));
        pPovSpi = new PovSpi(getUserDataID());
        pPovApi = createStrategyEngine<MYQUOTAENGINEAPI::QuotaEngineApi>(
            QStringLiteral("QuotaEngine"), MYQUOTAENGINEAPI::kCreatePovApiSymbol,
            MYQUOTAENGINEAPI::kGetApiVersionSymbol, pPovSpi->engineInterface(), apiType);
    }
    wm->setMyDllDirectorySubModule();
}

void UserData::releaseTwapPovEngines()
{
    if (pTwapApi) {
        pTwapApi->Release();
        pTwapApi = nullptr;
    }
    if (pPovApi) {
        pPovApi->Release();
        pPovApi = nullptr;
    }
}

} // namespace LOZ_SC_Space
