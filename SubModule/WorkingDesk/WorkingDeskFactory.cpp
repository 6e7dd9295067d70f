// The desk's entry point: the order panel of the account's kind.
#include "OrderWidKpl.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

// Returns null both for an unknown udID and for an account kind without a panel, so the caller
// must check and cannot tell the two apart. Otherwise it creates a new panel under the given
// parent.
extern "C" WORKINGDESK_EXPORT ISubModuleWid *CreateISubModuleWid_OrderWid(int udID, Subwin_Type type, QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock:
        return new OrderWidKplStock(udID, type, parent);
    case ApiType_Credit:
        return new OrderWidKplCredit(udID, type, parent);
    case ApiType_SOption:
        return new OrderWidKplSOption(udID, type, parent);
    default:
        return nullptr;
    }
}
