// The desk's entry point: the fund transfer panel of the account's kind.
#include "TransferFundWidKpl.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

// C linkage keeps the exported name unmangled. The panel comes back without its content:
// initContent() has still to be called.
extern "C" CASHDESK_EXPORT ISubModuleWid *CreateISubModuleWid_TransferFundWid(int udID, Subwin_Type type,
                                                                             QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    // Each account kind has its own panel class. Any other kind, like a udID without a store,
    // gives null.
    switch (store->getApiType()) {
    case ApiType_Stock:
        return new TransferFundWidKplStock(udID, type, parent);
    case ApiType_Credit:
        return new TransferFundWidKplCredit(udID, type, parent);
    default:
        return nullptr;
    }
}
