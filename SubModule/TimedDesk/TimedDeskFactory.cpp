// The desk's entry points: the scheduled order panel and the modify sub-task
// dialog of the account's kind.
#include "SchedOrd_ModifySubTaskParamWid.h"
#include "ScheduledOrderWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

// Exported with C linkage, so the function can be looked up by its plain name. Returns null for an
// unknown account or one that is neither stock nor credit, so the caller must test the result.
extern "C" Q_DECL_EXPORT ISubModuleWid *CreateISubModuleWid_ScheduledOrderWid(int udID, int subwinType, QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock: return new ScheduledOrderWidKplStock(udID, subwinType, parent);
    case ApiType_Credit: return new ScheduledOrderWidKplCredit(udID, subwinType, parent);
    default: return nullptr;
    }
}

// The unnamed int is ignored; it keeps the parameter list in line with the panel's entry point
// above. Null comes back in the same cases.
extern "C" Q_DECL_EXPORT ISubModuleDlg *CreateISubModuleDlg_SOModifySubTaskParamWid(int udID, int, QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock: return new SchedOrd_ModifySubTaskParamWidKplStock(udID, parent);
    case ApiType_Credit: return new SchedOrd_ModifySubTaskParamWidKplCredit(udID, parent);
    default: return nullptr;
    }
}
