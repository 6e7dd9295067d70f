// The desk's entry point: the primary market panel of a spot-stock or a
// credit account.
#include "PurchaseRedeemWidKpl.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

extern "C" PRIMARYDESK_EXPORT ISubModuleWid *CreateISubModuleWid_PurchaseRedeemWid(int accountId, int windowType,
                                                                                  QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(accountId);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock:
        return new PurchaseRedeemWidKplStock(accountId, windowType, parent);
    case ApiType_Credit:
        return new PurchaseRedeemWidKplCredit(accountId, windowType, parent);
    default:
        return nullptr;
    }
}
