/*
 * Files an account's trades under the strategy task whose order produced them and builds the rows
 * for the desk's list. One path takes a single trade: its OrderSysID finds a KEYID, whose key
 * leads to the strategy type and whose stgyID becomes the task number. The other path gathers the
 * day's trades, sorts them by time and sends each one through the first. Both rely on the store's
 * set of trade keys, so neither order of use adds a trade twice.
 */
#include "strategy/TaskTrades.h"

#include "account/FieldText.h"
#include "account/StrategyRecords.h"
#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/Util.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace LOZ_SC_Space {

namespace {

using DayTrade = std::pair<QString, const MIRUKPL::TradeBody *>;

// The pairs in out borrow their records from the store's map, so use them before that map changes.
// A null record is left out.
template <class TradeMap, class Record>
void collectTrades(const TradeMap *trades, Record record, std::vector<DayTrade> &out)
{
    if (!trades)
        return;
    for (auto it = trades->constBegin(); it != trades->constEnd(); ++it)
        if (const MIRUKPL::TradeBody *t = record(it.value()))
            out.emplace_back(it.key(), t);
}

} // namespace

bool listTaskTrade(UserData *ud, const QString &tradeKey, const MIRUKPL::TradeBody &trade, TaskTradeOwner *owner)
{
    if (!ud)
        return false;
    const auto k = ud->getOrderKey().constFind(Util::char2QStr(trade.OrderSysID, sizeof trade.OrderSysID));
    if (k == ud->getOrderKey().constEnd() || ud->getsetStrategyTradeKey().contains(tradeKey))
        return false;
    const KEYID keyID = k.value();
    // From here on the trade counts as listed: a second call with the same tradeKey returns false
    // above.
    ud->getsetStrategyTradeKey().insert(tradeKey);
    int type = 0;
    {
        std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_OrderStrategyType());
        const auto t = ud->getmpOrderStrategyType().constFind(keyID.key);
        if (t == ud->getmpOrderStrategyType().constEnd())
            return false;
        type = int(t.value());
    }
    // The row is handed to the store's list as a raw pointer and is not freed here.
    auto *row = new StrategyTradeField;
    std::memset(row, 0, sizeof *row);
    row->ExchangeID = trade.ExchangeID;
    setFieldText(row->SecurityID, Util::char2QStr(trade.SecurityID, sizeof trade.SecurityID));
    setFieldText(row->SecurityName, ud->Translate2SecurityName(trade.SecurityID, trade.ExchangeID));
    row->Direction = trade.Direction;
    row->Price = trade.Price;
    row->Volume = trade.Volume;
    setFieldText(row->TradeTime, Util::char2QStr(trade.TradeTime, sizeof trade.TradeTime));
    row->StrategyID = keyID.stgyID;
    row->StrategyType = type;
    setFieldText(row->TradeID, Util::char2QStr(trade.TradeID, sizeof trade.TradeID));
    setFieldText(row->OrderSysID, Util::char2QStr(trade.OrderSysID, sizeof trade.OrderSysID));
    ud->getlistStrategyTradeInfo().append(row);
    if (owner) {
        owner->task = keyID.stgyID;
        owner->type = type;
    }
    return true;
}

int listDayTaskTrades(UserData *ud)
{
    if (!ud || !ud->vGetTradeMap())
        return 0;
    std::vector<DayTrade> trades;
    // The map comes untyped, so the API type picks the cast; with any other type nothing is
    // collected and the result is 0.
    if (ud->getApiType() == ApiType_Stock)
        collectTrades(static_cast<const StockTradeMap *>(ud->vGetTradeMap()),
                      [](const StockTradeField &f) -> const MIRUKPL::TradeBody * { return f.tradeRecord.get(); },
                      trades);
    else if (ud->getApiType() == ApiType_Credit)
        collectTrades(static_cast<const CreditTradeMap *>(ud->vGetTradeMap()),
                      [](const CreditTradeField &f) -> const MIRUKPL::TradeBody * { return f.get(); }, trades);
    // The compare stops at the array's size, so a full field needs no terminator. "09:31:05" sorts
    // before "10:02:00", and equal times keep the map's order.
    std::stable_sort(trades.begin(), trades.end(), [](const DayTrade &a, const DayTrade &b) {
        return std::strncmp(a.second->TradeTime, b.second->TradeTime, sizeof a.second->TradeTime) < 0;
    });
    int listed = 0;
    for (const DayTrade &t : trades)
        listed += listTaskTrade(ud, t.first, *t.second) ? 1 : 0;
    return listed;
}

} // namespace LOZ_SC_Space
