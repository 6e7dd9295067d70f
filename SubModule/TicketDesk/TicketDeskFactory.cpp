// The desk's entry points: the single order ticket and the basket ticket of
// the account's kind; spot-stock and credit accounts only.
#include "BasketOrderInsertWidKplCredit.h"
#include "BasketOrderInsertWidKplStock.h"
#include "SingleOrderInsertWidKplCredit.h"
#include "SingleOrderInsertWidKplStock.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

namespace {

// The ticket of the account's kind; null for an unknown account or another kind.
template <class Stock, class Credit>
ISubModuleWid *ticketFor(int udID, int subwinType, QWidget *parent)
{
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store)
        return nullptr;
    switch (store->getApiType()) {
    case ApiType_Stock:
        return new Stock(udID, subwinType, parent);
    case ApiType_Credit:
        return new Credit(udID, subwinType, parent);
    default:
        return nullptr;
    }
}

} // namespace

extern "C" Q_DECL_EXPORT ISubModuleWid *CreateISubModuleWid_SingleOrderInsertWid(int udID, int subwinType,
                                                                                 QWidget *parent)
{
    return ticketFor<SingleOrderInsertWidKplStock, SingleOrderInsertWidKplCredit>(udID, subwinType, parent);
}

extern "C" Q_DECL_EXPORT ISubModuleWid *CreateISubModuleWid_BasketOrderInsertWid(int udID, int subwinType,
                                                                                 QWidget *parent)
{
    return ticketFor<BasketOrderInsertWidKplStock, BasketOrderInsertWidKplCredit>(udID, subwinType, parent);
}
