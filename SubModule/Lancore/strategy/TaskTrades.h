#pragma once
// The trades the algorithm desk lists (算法成交): a trade of the account
// whose order a TWAP or POV task sent, or a restore adopted as a task's,
// is listed once under that task. GUI thread only: the store's trades and
// the desk's order keys live there.

#include "common/LancoreExport.h"

#include <QString>

namespace MIRUKPL {
struct TradeBody;
}

namespace LOZ_SC_Space {

class UserData;

struct TaskTradeOwner
{
    int task = 0;   // the task number
    int type = 0;   // its StrategyType
};

// Lists the trade under the task its order belongs to, with the owner in
// *owner; false, listing nothing, for a trade listed before or one of an
// order no task sent.
LANCORE_EXPORT bool listTaskTrade(UserData *ud, const QString &tradeKey, const MIRUKPL::TradeBody &trade,
                                  TaskTradeOwner *owner = nullptr);

// Lists the account's trades of the day whose orders are the tasks', in
// the order they traded: those of the orders a restore adopted come back
// to the list they were in before the program ended. How many it listed.
LANCORE_EXPORT int listDayTaskTrades(UserData *ud);

} // namespace LOZ_SC_Space
