// The option store's positions, timers and account values.

#include "account/option/KplSPUserData.h"

#include "account/TodayModelFlush.h"
#include "account/option/KplSPSupport.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MIRUSPAPI;
using namespace kplsp;

namespace {

// Formats one position record as a single debug line. Related counts share one label with a slash
// between them, so a yesterday volume of 5 with 2 frozen reads 5/2. The name is passed in because
// the record is only read here for its codes and figures.
QString positionLine(const CMIRUMkplSPPositionField &p, const QString &name)
{
    const auto n = [](int v) { return QString::number(v); };
    return QStringLiteral("期权合约:") + Util::char2QStr(p.SecurityID) + QLatin1Char('_') + QLatin1Char(p.ExchangeID)
           + QLatin1Char('_') + name + QStringLiteral(", 方向:") + Util::ParsePosiDirection(p.PosiDirection)
           + QStringLiteral(", 类型:") + Util::ParseHedgeFlag(p.HedgeFlag) + QStringLiteral(", 股东号:")
           + Util::char2QStr(p.ShareholderID) + QStringLiteral(", 最新价:") + QString::number(p.LastPrice, 'f', 3)
           + QStringLiteral(", 开仓成本:") + money(p.OpenCost) + QStringLiteral(", 持仓成本:") + money(p.TotalPosCost)
           + QStringLiteral(", 昨仓/冻:") + n(p.HistoryPos) + QLatin1Char('/') + n(p.HistoryPosFrozen)
           + QStringLiteral(", 今买卖/冻:") + n(p.TodayPos) + QLatin1Char('/') + n(p.TodayPosFrozen)
           + QStringLiteral(", 开/平仓量:") + n(p.OpenVolume) + QLatin1Char('/') + n(p.CloseVolume)
           + QStringLiteral(", 占用保证金:") + money(p.Margin) + QStringLiteral(", 冻结保证金:") + money(p.FrozenMargin)
           + QStringLiteral(", 手续费:") + money(p.Commission) + QStringLiteral(", 行权冻结量:")
           + n(p.ExerciseFrozenVolume) + QStringLiteral(", 行权冻结金额:") + money(p.ExerciseFrozenAmount)
           + QStringLiteral(", 昨仓不变:") + n(p.PrePosition) + QStringLiteral(", 昨组合仓:") + n(p.YdCombPosition)
           + QStringLiteral(", 今组合仓:") + n(p.TdCombPosition) + QStringLiteral(", 昨组合仓拆分冻结:")
           + n(p.YdCombSplitFrozen) + QStringLiteral(", 今组合仓拆分冻结:") + n(p.TdCombSplitFrozen)
           + QStringLiteral(", 昨仓构建组合冻结:") + n(p.YdCombBuildFrozen) + QStringLiteral(", 今仓构建组合冻结:")
           + n(p.TdCombBuildFrozen);
}

} // namespace

// ---------------------------------------------------------------- position answer

void KplSPUserData::slot_RspQryPosition(CMIRUMkplSPPositionField *record, CMIRUMkplSPRspInfoField *info,
                                        int requestID, bool last)
{
    // The slot owns both objects it is handed, so each way out has to free them or pass them on.
    // While closing, it touches no store state and sends nothing.
    if (closing()) {
        delete record;
        delete info;
        return;
    }
    if (record) {
        debugLine(positionLine(*record, Translate2SecurityName(record->SecurityID, record->ExchangeID)));
        // The key includes direction and hedge flag, so long and short holdings of one contract
        // get separate rows.
        const QString key = Util::GetPositionKey(record->SecurityID, record->ExchangeID, record->ShareholderID,
                                                 record->PosiDirection, record->HedgeFlag);
        // Code and exchange are copied out first because the record may be deleted below, before
        // they are used to subscribe.
        const QString code = Util::char2QStr(record->SecurityID);
        const char exchange = record->ExchangeID;
        SOptionPositionField &row = mpSOPosition[key];
        if (row.positionRecord) {
            // Panels hold the row's record: it keeps its address.
            *row.positionRecord = *record;
            delete record;
        } else {
            // A new row takes ownership of the record, so it must not be deleted on this branch.
            row.positionRecord.reset(record);
            row.positionKey = key;
        }
        subscribeSPMarketData(code, exchange);
        // Held: an order panel that looks away from it leaves its quotes on.
        stLev1PosKeys.insert(Util::GetSecurityKey(code, exchange));
    }
    reportError("slot_RspQryPosition", "查询持仓错误：错误代码:", info);
    delete info;
    // Records arrive one per call. The totals, signals and follow-up queries below wait for the
    // last one, so they see the complete set.
    if (!last)
        return;
    // The clamp keeps the count from going below zero. At -1 the test for 0 in
    // vslot_timeoutOrderTrade would fail and hold back its next position query.
    nQryPositionInFlight = std::max(0, nQryPositionInFlight - 1);
    log(QStringLiteral("持仓查询响应完毕，共%1条记录").arg(mpSOPosition.size()));
    emit signal_RspQryPositionFinished(requestID);
    // Net rows must be rebuilt before the valuation below, which writes its profit and market
    // value into them.
    rebuildNetPositions();
    emit signal_updatePosition();
    vslot_timeoutAutoCalculate();
    // The positions moved: so may the cover a covered short locks.
    int id = -1;
    // The id is kept only when the request returns 0, so a refused request leaves the previous
    // coverInquiryID in place.
    if (reqInquiryCoverStock(id) == 0)
        coverInquiryID = id;
}

// ---------------------------------------------------------------- timers

void KplSPUserData::vslot_timeoutOrderTrade()
{
    // It runs during the login chain too (see below), so only a counter
    // that moved on to a later day stops it.
    if (closing() || checkCounterDayRolled())
        return;
    // Nothing pushes an option account's funds or positions (the value-added
    // service serves stock and credit accounts only), so after order activity
    // they are queried again on every line.
    const bool autoQuery = true;
    // Order events are handled in batches: however many arrived since the last tick, there is one
    // rebuild, one flush and one signal.
    if (orderEventCount > 0) {
        rebuildRevocableOrders();
        todaymodel::flushOrders(pModelTodayOrder, mpSOOrder, newOrderKeys, modifiedOrderKeys, queuedOrderKeys);
        emit signal_updateOrderTrade();
        orderEventCount = 0;
        if (autoQuery) {
            bNeedQryTradingAccount = true;
            bNeedQryPosition = true;
        }
    } else if (timerOrderTrade && timerOrderTrade->interval() > 300) {
        timerOrderTrade->setInterval(300);
    }
    if (autoQuery) {
        // The flag is cleared only once a request has been accepted. If a query is still in flight
        // or the request is refused, it stays set and the next tick tries again.
        if (bNeedQryTradingAccount && nQryTradingAccountInFlight == 0 && reqQryTradingAccount() == 0)
            bNeedQryTradingAccount = false;
        if (bNeedQryPosition && nQryPositionInFlight == 0 && reqQryPosition() == 0)
            bNeedQryPosition = false;
    }
    if (tradeEventCount > 0) {
        todaymodel::flushTrades(pModelTodayTrade, mpSOTrade, newTradeKeys);
        vAutoCalculate();
        emit signal_updateTrade();
        // Trades replayed during the login are valued until the chain ends.
        if (!bIsNeedInitTD)
            tradeEventCount = 0;
    }
}

// Rebuilds the whole index from the order store, grouped by security and then by price. Starting
// from empty drops orders that have since been filled or cancelled.
void KplSPUserData::rebuildRevocableOrders()
{
    RevocableOrders.clear();
    for (const SOptionOrderField &row : qAsConst(mpSOOrder)) {
        const CMIRUMkplSPOrderField *o = row.orderRecord.get();
        if (!o || !Util::JudgeRevocableOrder(eApiType, o->OrderStatus) || (o->Direction != '0' && o->Direction != '1'))
            continue;
        CRevocableOrderField r;
        std::memcpy(r.OrderSysID, o->OrderSysID, sizeof r.OrderSysID - 1);
        // Only the unfilled part can still be revoked: an order for 10 with 4 traded is listed
        // with 6.
        r.nVolume = o->VolumeTotalOriginal - o->VolumeTraded;
        r.Direction = o->Direction;
        r.bIsBuy = o->Direction != '1';
        r.bIsLimit = o->OrderPriceType == '2';
        // The inner key is the price as text with four decimals, so 0.05 is stored under "0.0500".
        // A lookup has to format its price the same way.
        RevocableOrders[Util::GetSecurityKey(o->SecurityID, o->ExchangeID)][QString::number(o->LimitPrice, 'f', 4)]
            .append(r);
    }
}

void KplSPUserData::slot_timeoutQryLock()
{
    // Several requests raised between two ticks collapse into one pair of queries, since the count
    // is reset to 0 rather than decremented.
    if (lockRequeryCount <= 0)
        return;
    reqQryLock();
    // Passing this as the context object cancels the delayed call if the store is destroyed within
    // the 300 ms.
    QTimer::singleShot(300, this, [this] { reqQryLockPosition(); });
    lockRequeryCount = 0;
}

void KplSPUserData::vslot_timeoutAutoCalculate()
{
    vAutoCalculate();
    emit signal_updateAutoCalculate();
}

void KplSPUserData::vslot_timeoutQryLiveData()
{
    reqQryTradingAccount();
}

// ---------------------------------------------------------------- account values

double KplSPUserData::newestPriceOrRecord(const QString &securityKey, double recordLastPrice)
{
    const double price = vGetNewestPriceSimp(securityKey);
    // The record's price is a fallback only when it is usable itself. If neither is, the unusable
    // newest price is returned, so callers must still check the result.
    if (!Util::JudgeEffectivePrice(price) && Util::JudgeEffectivePrice(recordLastPrice))
        return recordLastPrice;
    return price;
}

// Works in two passes. The first values each position row and adds its floating profit to the
// matching net row; the second values the net rows and sums them into the account totals.
void KplSPUserData::vAutoCalculate()
{
    // These fields are built up with += below, so without the reset each run would add to the
    // previous one.
    for (SOptionPositionField &net : mpSOPositionNet) {
        net.tradeProfit = 0;
        net.positionProfit = 0;
        net.netMarketValue = 0;
        net.profitSum = 0;
    }
    const bool totalCost = wm()->isCalcUsingTPC_O;
    for (SOptionPositionField &row : mpSOPosition) {
        row.lastPrice = 0;
        row.marketValue = 0;
        row.floatProfit = 0;
        const CMIRUMkplSPPositionField *p = row.positionRecord.get();
        // A row with no record or no holdings keeps the zeros just set and adds nothing to its net
        // row.
        if (!p || !holdsAnything(*p))
            continue;
        const QString key = Util::GetSecurityKey(p->SecurityID, p->ExchangeID);
        const double price = newestPriceOrRecord(key, p->LastPrice);
        row.lastPrice = price;
        row.preClosePrice = vGetPreClosePrice(key);
        // For example, 2 contracts at 0.05 with a multiplier of 10000 are worth 1000.
        const double value = currentVolume(*p) * price * vGetVolumeMultiple(key);
        const double cost = totalCost ? p->TotalPosCost : p->OpenCost;
        if (p->PosiDirection == '3') {
            // An obligation is worth its premium received less what buying
            // it back costs now.
            row.marketValue = -value;
            // With 1200 received and a buy-back value of 1000, the profit is 200; it turns
            // negative once the value exceeds the premium.
            row.floatProfit = cost - std::fabs(value);
        } else {
            row.marketValue = value;
            row.floatProfit = value - cost;
        }
        // This key leaves out direction and hedge flag, so the rows of one contract under one
        // shareholder account all feed the same net row.
        const auto net = mpSOPositionNet.find(Util::GetPositionKey(p->SecurityID, p->ExchangeID, p->ShareholderID));
        if (net != mpSOPositionNet.end()) {
            net->lastPrice = row.lastPrice;
            net->preClosePrice = row.preClosePrice;
            net->profitSum += row.floatProfit;
        }
    }

    if (!pSOAutoCalcResult)
        pSOAutoCalcResult = new SOptionAutoCalcResult();
    SOptionAutoCalcResult &total = *pSOAutoCalcResult;
    // The result object is allocated once and then overwritten in place, so its address stays the
    // same while the totals restart from zero.
    total = SOptionAutoCalcResult();
    for (auto it = mpSOPositionNet.begin(); it != mpSOPositionNet.end(); ++it) {
        SOptionPositionField &net = it.value();
        const CMIRUMkplSPPositionField *m = net.positionRecord.get();
        if (!m)
            continue;
        const QString key = Util::GetSecurityKey(m->SecurityID, m->ExchangeID);
        const int multiplier = vGetVolumeMultiple(key);
        const double price = newestPriceOrRecord(key, m->LastPrice);
        const bool priced = Util::JudgeEffectivePrice(price);
        const auto summary = mpSOTradeSummary.constFind(it.key());
        if (summary != mpSOTradeSummary.constEnd()) {
            // Without a price the day's trades cannot be valued.
            if (priced)
                net.tradeProfit += ((price - summary->BuyAvgPrice) * summary->BuyVolume
                                    - (price - summary->SellAvgPrice) * summary->SellVolume)
                                   * multiplier;
            total.totalTradeVolume += summary->BuyVolume + summary->SellVolume;
        }
        // Undoes the day's trading to get the opening volume: 5 held now, with 2 closed and 3
        // opened today, means 4 at the start.
        const int startOfDay = currentVolume(*m) + m->CloseVolume - m->OpenVolume;
        double preClose = 0;
        {
            // The quote pointer is used only under the read lock. The one value needed is copied
            // out, so the lock is released before the arithmetic.
            StoreReadLock lock(this, StoreLock::Quotes);
            if (const MIRULEV1API::CMIRUMkplMarketDataField *q = mpLev1MarketData.value(key, nullptr))
                preClose = q->PreClosePrice;
        }
        // Both prices must be usable, otherwise a missing previous close of 0 would count the full
        // price as profit. With 4 held from the start, 0.12 against 0.10 and a multiplier of
        // 10000, it adds 800.
        if (priced && Util::JudgeEffectivePrice(preClose))
            net.positionProfit += (price - preClose) * startOfDay * multiplier;
        net.netMarketValue += currentVolume(*m) * price * multiplier;
        total.totalMarketValue += net.netMarketValue;
        total.totalPositionProfit += net.positionProfit;
        total.totalProfit += net.profitSum;
        total.totalFee += m->Commission;
    }
}

} // namespace LOZ_SC_Space
