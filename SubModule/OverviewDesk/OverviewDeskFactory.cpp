// The desk's entry point: the integrated information panel, for credit
// accounts only.
#include "IntegratedInfoWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

extern "C" OVERVIEWDESK_EXPORT ISubModuleWid *CreateISubModuleWid_IntegratedInfoWid(int accountId, Subwin_Type type,
                                                                                   QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(accountId);
    if (!store || store->getApiType() != ApiType_Credit)
        return nullptr;
    return new IntegratedInfoWid(accountId, type, parent);
}
