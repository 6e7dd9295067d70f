// The desk's entry points: the compound-condition panel of the account's
// kind and the indicator parameter dialog.
#include "CC_ModifyIndexParamWid.h"
#include "CompoundConditionWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

extern "C" RULESDESK_EXPORT ISubModuleWid *CreateISubModuleWid_CompoundConditionWid(int udID, int type,
                                                                                   QWidget *parent)
{
    // An unknown account gives nullptr, and so does an API type other than stock or credit; the
    // caller has to check the result before using it.
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock: return new CompoundConditionWidKplStock(udID, type, parent);
    case ApiType_Credit: return new CompoundConditionWidKplCredit(udID, type, parent);
    default: return nullptr;
    }
}

// The second argument is ignored; it keeps the parameter list the same as the panel's entry point.
extern "C" RULESDESK_EXPORT ISubModuleDlg *CreateISubModuleDlg_CCModifyIndexParamWid(int udID, int, QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    // The null test comes first, so getApiType is not called without an account.
    if (!store || (store->getApiType() != ApiType_Stock && store->getApiType() != ApiType_Credit))
        return nullptr;
    return new CC_ModifyIndexParamWid(udID, parent);
}
