// The desk's entry point: the order entry panel of the account's kind.
#include "InsertWidKplCredit.h"
#include "InsertWidKplSOption.h"
#include "InsertWidKplStock.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

extern "C" Q_DECL_EXPORT ISubModuleWid *CreateISubModuleWid_InsertWid(int udID, int subwinType, QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock:
        return new InsertWidKplStock(udID, subwinType, parent);
    case ApiType_Credit:
        return new InsertWidKplCredit(udID, subwinType, parent);
    case ApiType_SOption:
        return new InsertWidKplSOption(udID, subwinType, parent);
    default:
        return nullptr;
    }
}
