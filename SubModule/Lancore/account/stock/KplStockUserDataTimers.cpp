// The spot-stock store's timers: the order/trade refresh tick, whose interval
// follows the rate of order events, the position valuation, and the check
// whether the day's full security query is due.

#include "account/stock/KplStockUserData.h"

#include "common/LanClock.h"
#include "common/LanConstants.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QTimer>

#include <chrono>
#include <cmath>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

namespace {

constexpr int kFastInterval = 300;
constexpr int kBusyInterval = 1000;    // above 10 order events a second
constexpr int kBurstInterval = 2000;   // above 30
// Longest wait for funds and positions to be reported after a trade; a
// report that never comes does not freeze the figures.
constexpr qint64 kMaxValuationHoldMs = 5000;

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void KplStockUserData::vslot_timeoutOrderTrade()
{
    if (WindowManager::instance()->getReadyToQuit() || getIsNeedInitTD() || checkCounterDayRolled())
        return;
    ++refreshCycles;
    const bool need = CheckIsNeedAutoReqQry();
    const int interval = timerOrderTrade ? timerOrderTrade->interval() : kFastInterval;

    if (orderEventCount <= 0) {
        if (interval > kFastInterval && timerOrderTrade)
            timerOrderTrade->setInterval(kFastInterval);
    } else {
        const double rate = double(orderEventCount) / double(interval) * 1000.0;
        const int next = rate > 30 ? kBurstInterval : rate > 10 ? kBusyInterval : kFastInterval;
        if (timerOrderTrade && next != interval)
            timerOrderTrade->setInterval(next);
        orderEventCount = 0;
        updateRevocableOrders();
        updateTodayOrderModel();
        updateStgyOrderModel();
        emit signal_updateOrderTrade();
        if (need) {
            bNeedQryTradingAccount = true;
            bNeedQryPosition = true;
        }
    }

    if (need) {
        if (bNeedQryTradingAccount && nQryTradingAccountInFlight == 0 && reqQryTradingAccount() == 0)
            bNeedQryTradingAccount = false;
        if (bNeedQryPosition && nQryPositionInFlight == 0 && reqQryPosition() == 0)
            bNeedQryPosition = false;
    }

    if (tradeEventCount > 0) {
        updateTodayTradeModel();
        updateStgyTradeModel();
        emit signal_updateTrade();
        tradeEventCount = 0;
    }
    if (tradingAccountChangeCount > 0) {
        tradingAccountChangeCount = 0;
        emit signal_updateTradingAccount();
    }
    if (positionChangeCount > 0) {
        positionChangeCount = 0;
        emit signal_updatePosition();
    }
}

void KplStockUserData::vslot_timeoutAutoCalculate()
{
    if (!valuationHeld())
        valueAndPublish();
}

void KplStockUserData::valueAndPublish()
{
    holdSinceMs = 0;
    vAutoCalculate();
    emit signal_updateAutoCalculate();
}

bool KplStockUserData::valuationHeld()
{
    const bool queryOut = nQryTradingAccountInFlight > 0 || nQryPositionInFlight > 0;
    const bool tradeUnreported = fundsReportedAt < liveTradeCount || positionsReportedAt < liveTradeCount;
    if (!queryOut && !tradeUnreported) {
        holdSinceMs = 0;
        return false;
    }
    const qint64 now = steadyMs();
    if (holdSinceMs == 0)
        holdSinceMs = now;
    return now - holdSinceMs < kMaxValuationHoldMs;
}

void KplStockUserData::noteFundsReported()
{
    fundsReportedAt = liveTradeCount;
    fundsReportCycle = refreshCycles;
    scheduleValuation();
}

void KplStockUserData::notePositionsReported()
{
    positionsReportedAt = liveTradeCount;
    positionsReportCycle = refreshCycles;
    scheduleValuation();
}

void KplStockUserData::noteLiveTrade()
{
    ++liveTradeCount;
    if (refreshCycles - fundsReportCycle <= 1)
        fundsReportedAt = liveTradeCount;
    if (refreshCycles - positionsReportCycle <= 1)
        positionsReportedAt = liveTradeCount;
}

// Reports that arrive in one go (a push of funds and of several positions)
// are valued once, after the last of them.
void KplStockUserData::scheduleValuation()
{
    if (valuationScheduled)
        return;
    valuationScheduled = true;
    QTimer::singleShot(0, this, [this] {
        valuationScheduled = false;
        if (!WindowManager::instance()->getReadyToQuit() && !valuationHeld())
            valueAndPublish();
    });
}

void KplStockUserData::vslot_timeoutQryLiveData() {}

void KplStockUserData::vslot_timeoutReqQryAllSec()
{
    const QString now = LanClock::shanghaiTimeText();
    qDebug().noquote() << QStringLiteral("LOZ_SC_Space::KplStockUserData::vslot_timeoutReqQryAllSec, curtime=") + now;
    if (now < QryAllSecTriggerTime) {
        // Before the trigger time only a query that could not be sent is retried.
        if (allSecRetryPending)
            JudgeAndReq();
        return;
    }
    WindowManager::instance()->LogOutput(
        LogType_General, QStringLiteral("当前时间(%1)超过触发时间(%2)").arg(now, QryAllSecTriggerTime), LogLevel::info);
    JudgeAndReq();
}

// One entry's five values from its record and the newest price. Counted
// false for a position that does not count towards market value (a 5-digit
// Hong Kong code the account does not know yet is then named in missing).
KplStockUserData::PositionValue KplStockUserData::valuePosition(StockPositionField &p, QStringList *missing)
{
    PositionValue v;
    p.lastPrice = 0;
    p.preClosePrice = 0;
    p.marketValue = 0;
    p.floatProfit = 0;
    p.profitRatio = 0;
    if (!p.positionRecord)
        return v;
    const CMIRUMkplPositionField &rec = *p.positionRecord;
    const QString key = Util::GetSecurityKey(rec.SecurityID, rec.ExchangeID);
    if (!vIsMVSecurity(key)) {
        if (missing && key.size() == 7)
            missing->append(Util::char2QStr(rec.SecurityID));
        return v;
    }
    v.counted = true;
    v.hk = vIsHKConnectSecurity(key);
    double price = vGetNewestPriceSimp(key);
    const double pre = vGetPreClosePrice(key);
    if (!Util::JudgeEffectivePrice(price))
        price = pre;
    v.cost = WindowManager::instance()->isCalcUsingTPC_SC ? rec.TotalPosCost : rec.OpenPosCost;
    v.priced = Util::JudgeEffectivePrice(price);
    double ratio = 0;
    if (v.priced) {
        v.value = std::abs(double(rec.CurrentPosition)) * price;
        v.profit = v.value - v.cost;
        ratio = std::abs(v.cost) > 1e-6 ? v.profit / std::abs(v.cost) : 0;
    } else {
        v.value = v.cost;
    }
    v.previous = Util::JudgeEffectivePrice(pre) ? std::abs(double(rec.PrePosition)) * pre : v.cost;

    p.lastPrice = price;
    p.preClosePrice = pre;
    p.marketValue = v.value;
    p.floatProfit = v.profit;
    p.profitRatio = ratio;
    return v;
}

void KplStockUserData::vAutoCalculate()
{
    if (!pStockAutoCalcResult)
        pStockAutoCalcResult = new StockAutoCalcResult();
    StockAutoCalcResult &r = *pStockAutoCalcResult;
    r = StockAutoCalcResult();
    const double rate = getHKMidPointRate();
    QStringList missing;

    for (StockPositionField &p : mpStockPosition) {
        const PositionValue v = valuePosition(p, &missing);
        if (!v.counted)
            continue;
        if (v.hk) {
            r.hkMarketValue += v.value;
            r.hkMarketValueCNY += v.value * rate;
            if (v.priced) {
                r.hkProfit += v.profit;
                r.hkProfitCNY += v.value * rate - v.cost * rate;
            }
        } else {
            r.marketValue += v.value;
            r.profit += v.profit;
        }
        r.preMarketValue += v.previous * (v.hk ? rate : 1.0);
    }
    r.totalMarketValue = r.hkMarketValueCNY + r.marketValue;
    r.totalProfit = r.hkProfitCNY + r.profit;
    if (pStockTradingAccount)
        r.funds = *pStockTradingAccount;
    r.todayRepoAmount = getTodayRepoAmount();
    r.preRepoAmount = getPreRepoAmount();

    // Unknown Hong Kong codes are completed from the Dorvane service.
    if (!missing.isEmpty())
        subscribeClosedMarketSecurities(missing);
}

} // namespace LOZ_SC_Space
