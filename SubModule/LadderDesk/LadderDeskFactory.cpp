// The desk's entry points: the grid panel and its two dialogs, for stock and
// credit accounts.
#include "GridOrderWid.h"
#include "GridOrder_AddTaskWid.h"
#include "GridOrder_SettingWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/SubwinType.h"

using namespace LOZ_SC_Space;

namespace {

// Gives 0 for an id that has no account data, so the factories can go on to their kind test
// without touching a null store.
int accountKind(int udID)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    return store ? int(store->getApiType()) : 0;
}

} // namespace

// C linkage keeps the symbol name unmangled, so it can be looked up by name in the library. The
// panel has one class per account kind; any other kind gives null, which the caller must expect.
extern "C" LADDERDESK_EXPORT ISubModuleWid *CreateISubModuleWid_GridOrderWid(int udID, Subwin_Type type,
                                                                             QWidget *parent)
{
    switch (accountKind(udID)) {
    case ApiType_Stock: return new GridOrderWidKplStock(udID, int(type), parent);
    case ApiType_Credit: return new GridOrderWidKplCredit(udID, int(type), parent);
    default: return nullptr;
    }
}

// One dialog class serves both kinds, so the kind is only a gate here: an account that is neither
// stock nor credit gets null.
extern "C" LADDERDESK_EXPORT ISubModuleDlg *CreateISubModuleDlg_GridOrder_AddTaskWid(int udID, Subwin_Type type,
                                                                                    QWidget *parent)
{
    const int kind = accountKind(udID);
    if (kind != ApiType_Stock && kind != ApiType_Credit)
        return nullptr;
    return new GridOrder_AddTaskWid(udID, int(type), parent);
}

// Applies the same gate as the add-task dialog and passes the window type on as a plain int.
extern "C" LADDERDESK_EXPORT ISubModuleDlg *CreateISubModuleDlg_GridOrderSettingWid(int udID, Subwin_Type type,
                                                                                   QWidget *parent)
{
    const int kind = accountKind(udID);
    if (kind != ApiType_Stock && kind != ApiType_Credit)
        return nullptr;
    return new GridOrder_SettingWid(udID, int(type), parent);
}
