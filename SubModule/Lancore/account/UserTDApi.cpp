/*
 * Supplies what the trader wrappers share: one choice of lock, guarded swaps of the three platform
 * pointers, and a trading-day query on the first pointer that is set. Swaps and the query take the
 * same lock, so a pointer cannot change halfway through its use. The destructors of the two
 * market-data interfaces are defined here as well.
 */
#include "account/UserTDApi.h"

#include "account/UserData.h"
#include "account/UserEMdApi.h"
#include "account/UserXMdApi.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include "MiruCreditTraderApi.h"
#include "MiruSPTraderApi.h"
#include "MiruStockTraderApi.h"

#include <cstring>

namespace LOZ_SC_Space {

UserXMdApi::~UserXMdApi() = default;
UserEMdApi::~UserEMdApi() = default;

UserTDApi::UserTDApi(UserData *owner) : pOwner(owner) {}

UserTDApi::~UserTDApi() = default;

void UserTDApi::setFlowMode() {}

std::recursive_mutex &UserTDApi::traderLock() const
{
    return pOwner ? pOwner->getCS_InsertCancelOrder_OrderRef() : ownLock;
}

QString UserTDApi::counterTradingDay()
{
    std::lock_guard<std::recursive_mutex> lock(traderLock());
    const char *day = pStockTraderApi    ? pStockTraderApi->GetTradingDay()
                      : pCreditTraderApi ? pCreditTraderApi->GetTradingDay()
                      : pSOTraderApi     ? pSOTraderApi->GetTradingDay()
                                         : nullptr;
    // The text is copied into a QString before the guard lets go, so no swap can come between
    // fetching the pointer and copying.
    return day ? QString::fromLatin1(day).trimmed() : QString();
}

MIRUSTOCKAPI::CMIRUMkplTraderApi *UserTDApi::setStockTraderApi(MIRUSTOCKAPI::CMIRUMkplTraderApi *api)
{
    std::lock_guard<std::recursive_mutex> lock(traderLock());
    // After the swap the parameter holds the previous object, or null if none was set.
    std::swap(pStockTraderApi, api);
    return api;
}

MIRUCREDITAPI::CMIRUMkplTraderApi *UserTDApi::setCreditTraderApi(MIRUCREDITAPI::CMIRUMkplTraderApi *api)
{
    std::lock_guard<std::recursive_mutex> lock(traderLock());
    std::swap(pCreditTraderApi, api);
    return api;
}

MIRUSPAPI::CMIRUMkplSPTraderApi *UserTDApi::setSOTraderApi(MIRUSPAPI::CMIRUMkplSPTraderApi *api)
{
    std::lock_guard<std::recursive_mutex> lock(traderLock());
    std::swap(pSOTraderApi, api);
    return api;
}

} // namespace LOZ_SC_Space
