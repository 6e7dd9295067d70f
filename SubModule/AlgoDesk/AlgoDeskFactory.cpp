// The desk's entry points: the algorithmic panel of the account's kind and
// its dialogs. Only spot-stock and credit accounts are served.
#include "AddStrategyWid.h"
#include "StrategyAdditionalOrderWid.h"
#include "StrategyMainWidKpl.h"
#include "StrategySettingWid.h"


#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

namespace {

// Returns the account's kind when it is one the desk serves, and 0 both for an unknown account and
// for a kind outside the two. Every creator below relies on that one 0: the panel's switch falls
// to its default, and the dialogs test the result as a plain truth value.
int servedKind(int udID)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    const int kind = store ? int(store->getApiType()) : 0;
    return kind == ApiType_Stock || kind == ApiType_Credit ? kind : 0;
}

} // namespace

// Each kind has its own panel class, while the dialogs below use one class for both. The caller
// must be ready for a null pointer, which is the answer for an account that is not served.
extern "C" Q_DECL_EXPORT ISubModuleWid *CreateISubModuleWid_StrategyMainWid(int udID, int subwinType, QWidget *parent)
{
    switch (servedKind(udID)) {
    case ApiType_Stock:
        return new StrategyMainWidKplStock(udID, subwinType, parent);
    case ApiType_Credit:
        return new StrategyMainWidKplCredit(udID, subwinType, parent);
    default:
        return nullptr;
    }
}

extern "C" Q_DECL_EXPORT ISubModuleDlg *CreateISubModuleDlg_AddStrategyWid(int udID, int subwinType, QWidget *parent)
{
    return servedKind(udID) ? new AddStrategyWid(udID, subwinType, parent) : nullptr;
}

extern "C" Q_DECL_EXPORT ISubModuleDlg *CreateISubModuleDlg_StrategyAdditionalOrderWid(int udID, int subwinType,
                                                                                       QWidget *parent)
{
    return servedKind(udID) ? new StrategyAdditionalOrderWid(udID, subwinType, parent) : nullptr;
}


extern "C" Q_DECL_EXPORT ISubModuleDlg *CreateISubModuleDlg_StrategySettingWid(int udID, int subwinType, QWidget *parent)
{
    return servedKind(udID) ? new StrategySettingWid(udID, subwinType, parent) : nullptr;
}
