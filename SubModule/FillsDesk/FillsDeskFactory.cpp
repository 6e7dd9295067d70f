// The desk's entry point: the trades panel of the account's kind.
#include "TradeWidKpl.h"

#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

// Returns null for an unknown account and for a kind without a trades panel, so the caller must
// check it. The new panel is still empty of data: initContent has to be called on it afterwards.
extern "C" FILLSDESK_EXPORT ISubModuleWid *CreateISubModuleWid_TradeWid(int udID, Subwin_Type type, QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock:
        return new TradeWidKplStock(udID, type, parent);
    case ApiType_Credit:
        return new TradeWidKplCredit(udID, type, parent);
    case ApiType_SOption:
        return new TradeWidKplSOption(udID, type, parent);
    default:
        return nullptr;
    }
}
