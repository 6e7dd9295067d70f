// The desk's entry point: the buy/sell panel of the account's kind.
#include "BuySellWidKplCredit.h"
#include "BuySellWidKplStock.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

extern "C" Q_DECL_EXPORT ISubModuleWid *CreateISubModuleWid_BuySellWid(int udID, int subwinType, QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock:
        return new BuySellWidKplStock(udID, subwinType, parent);
    case ApiType_Credit:
        return new BuySellWidKplCredit(udID, subwinType, parent);
    default:
        return nullptr;
    }
}
