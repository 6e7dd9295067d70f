// The desk's entry point: the positions panel of the account's kind.
#include "PositionWidKpl.h"

#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

// Returns null both when the id has no user data store and when the account kind is none of the
// three listed, so the caller must test the result. The panel is only constructed here;
// initContent() still has to be called on it.
extern "C" HOLDINGSDESK_EXPORT ISubModuleWid *CreateISubModuleWid_PositionWid(int udID, Subwin_Type type,
                                                                               QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock:
        return new PositionWidKplStock(udID, type, parent);
    case ApiType_Credit:
        return new PositionWidKplCredit(udID, type, parent);
    case ApiType_SOption:
        return new PositionWidKplSOption(udID, type, parent);
    default:
        return nullptr;
    }
}
