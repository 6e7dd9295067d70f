#pragma once
// How a strategy service tells, from an exchange order id, whether an order
// of the account is one it sent: shared by the services that keep trades
// which came before their order's return.

#include "account/UserData.h"
#include "common/Util.h"

#include <QString>

#include <map>
#include <string>
#include <utility>

namespace LOZ_SC_Space {
namespace strategyorders {

// The account's order record of an exchange order id; null when the account
// does not know that order (yet). OrderMap is the account kind's order map.
template <class OrderMap>
auto accountOrder(UserData *ud, const QString &orderSysID) -> decltype(std::declval<OrderMap>().first().orderRecord.get())
{
    if (!ud || !ud->vGetOrderMap())
        return nullptr;
    const OrderMap &map = *static_cast<OrderMap *>(ud->vGetOrderMap());
    const auto it = map.constFind(orderSysID);
    return it == map.constEnd() ? nullptr : it->orderRecord.get();
}

// Whether the account knows the order of an exchange order id and it is not
// one of `own` (the service's orders by session key): then none of its
// trades can be the service's. The row an early trade makes for its order
// carries no session keys yet and tells nothing.
template <class OrderMap, class Own>
bool isForeignOrder(UserData *ud, const std::map<std::string, Own> &own, const QString &orderSysID)
{
    const auto *p = accountOrder<OrderMap>(ud, orderSysID);
    if (!p || (p->FrontID == 0 && p->SessionID == 0 && p->OrderRef == 0))
        return false;
    return own.find(Util::getFSOKey(p->FrontID, p->SessionID, p->OrderRef)) == own.end();
}

} // namespace strategyorders
} // namespace LOZ_SC_Space
