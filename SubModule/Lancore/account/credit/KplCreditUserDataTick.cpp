// The display pump of the credit store and the reservation for orders this
// terminal sends. The handlers queue changed keys and count events; the
// refresh tick hands the keys to the table models in one batch, turns the
// counters into update signals and adapts its interval to the event rate.

#include "account/credit/KplCreditUserData.h"

#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "account/credit/CreditFields.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "table/MyStandardTableModel.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <any>
#include <mutex>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

namespace {

// Milliseconds. This is the interval for a quiet event rate, the fallback when the timer reports
// no positive interval, and the value an idle tick returns to.
constexpr int kBaseInterval = 300;
// More changed rows than this repaint the whole table once.
constexpr int kMaxKeyedRefresh = 200;

// Hands new rows and changed keys to a model: a layout change instead of
// per-row repaints when many rows changed.
void refreshModel(MyStandardTableModel *model, const QList<std::any> &rows, const QList<QString> &keys,
                  const QStringList &modified)
{
    // Callers empty their queues whether or not a table is attached, so keys do not pile up while
    // the model is null.
    if (!model)
        return;
    if (!rows.isEmpty())
        model->setInsertedDataSource(rows, keys);
    // Inserts have already gone in, so changes are applied to a model that knows the new rows. The
    // limit itself still goes row by row: 200 keys are repainted singly, 201 cause one layout
    // change.
    if (modified.size() > kMaxKeyedRefresh)
        model->setLayoutChanged(QAbstractItemModel::VerticalSortHint);
    else if (!modified.isEmpty())
        model->setModifiedDataSource(modified);
}

} // namespace

// Steers by rate, not by count, because the tick length varies. 30 events in 300 ms are 100 per
// second and give 2000 ms; 50 events in that longer tick are 25 per second and give 1000 ms; 10
// events in 1000 ms are 10 per second and lead back to 300 ms.
int KplCreditUserData::nextOrderTradeInterval(int events, int intervalMs)
{
    if (intervalMs <= 0)
        intervalMs = kBaseInterval;
    // The cast comes before the division, since 30 / 300 in integers would be 0. Both limits are
    // strict, so a rate of exactly 20 keeps the base interval.
    const double perSecond = double(events) / intervalMs * 1000.0;
    if (perSecond > 60)
        return 2000;
    if (perSecond > 20)
        return 1000;
    return kBaseInterval;
}

// ---------------------------------------------------------------- refresh tick

void KplCreditUserData::vslot_timeoutOrderTrade()
{
    // Leaving here keeps the counters and queued keys untouched, so a later tick that passes the
    // check still delivers them.
    if (credit::closing() || getIsNeedInitTD() || checkCounterDayRolled())
        return;
    // Asked once per tick and used twice: the order branch raises the query flags and the poll
    // block below can serve them in the same tick.
    const bool poll = CheckIsNeedAutoReqQry();
    // Read before any setInterval call, because the counted events piled up over this interval and
    // not over the next one.
    const int interval = timerOrderTrade->interval();
    if (orderEventCount != 0) {
        timerOrderTrade->setInterval(nextOrderTradeInterval(orderEventCount, interval));
        orderEventCount = 0;
        // The revocable map and both models are brought up to date before the signal, so a
        // directly connected slot reads the new state.
        rebuildRevocableOrders();
        flushTodayOrders();
        flushStrategyOrders();
        emit signal_updateOrderTrade();
        // Order events can move funds and positions, so both are marked for a fresh query.
        if (poll) {
            bNeedQryTradingAccount = true;
            bNeedQryPosition = true;
        }
    } else if (interval > kBaseInterval) {
        // One tick without order events ends the slowdown. The test above spares a timer that
        // already runs at the base interval from being set again.
        timerOrderTrade->setInterval(kBaseInterval);
    }

    if (poll) {
        // A re-query that is refused keeps its flag for the next tick.
        // The credit figures (net assets, debts, margin ratio) come with the funds.
        if (bNeedQryTradingAccount && nQryTradingAccountInFlight == 0 && reqQryTradingAccount() == 0) {
            bNeedQryTradingAccount = false;
            reqInquiryInvestorRealTimeCreditInfo();
        }
        // The flag falls only when no position query is in flight and the new one was accepted
        // with 0.
        if (bNeedQryPosition && nQryPositionInFlight == 0 && reqQryPosition() == 0)
            bNeedQryPosition = false;
    }

    if (tradeEventCount > 0) {
        flushTodayTrades();
        flushStrategyTrades();
        emit signal_updateTrade();
        tradeEventCount = 0;
    }
    // The counter is zeroed before the signal, so a change counted by a slot running inside the
    // emit survives for the next tick. The position block below does the same.
    if (tradingAccountChangeCount > 0) {
        tradingAccountChangeCount = 0;
        emit signal_updateTradingAccount();
    }
    if (positionChangeCount > 0) {
        positionChangeCount = 0;
        emit signal_updatePosition();
    }
}

// Rebuilds the map from all order rows rather than patching it: security key, then price text,
// then the list of orders at that price. Orders that were filled or cancelled drop out simply by
// not being added again.
void KplCreditUserData::rebuildRevocableOrders()
{
    RevocableOrders.clear();
    for (const CreditOrderField &row : qAsConst(mpCreditOrder)) {
        // A row may exist without an order record, for example when a trade arrived before its
        // order.
        const CMIRUMkplOrderField *o = row.orderRecord.get();
        if (!o || !Util::JudgeRevocableOrder(ApiType_Credit, o->OrderStatus))
            continue;
        const char d = o->Direction;
        if (d != '0' && d != '1' && d != 'i' && d != 'j' && d != 'k' && d != 'l')
            continue;
        CRevocableOrderField f;
        credit::copyField(f.OrderSysID, o->OrderSysID);
        // What is still open: 1000 ordered and 300 traded leave 700.
        f.nVolume = o->VolumeTotalOriginal - o->VolumeTraded;
        f.Direction = d;
        // Of the six directions let through above, '0', 'i' and 'l' count as buy, and '1', 'j' and
        // 'k' do not.
        f.bIsBuy = d != '1' && d != 'j' && d != 'k';
        f.bIsLimit = o->OrderPriceType == '2';
        // The price level is keyed by text with four decimals, so 10.5 is found under "10.5000".
        // Lookups must format the price the same way.
        RevocableOrders[Util::GetSecurityKey(credit::fieldText(o->SecurityID), o->ExchangeID)]
                       [QString::number(o->LimitPrice, 'f', 4)]
                           .append(f);
    }
}

void KplCreditUserData::flushTodayOrders()
{
    if (credit::closing() || (newOrderKeys.isEmpty() && modifiedOrderKeys.isEmpty()))
        return;
    MyStandardTableModel *model = pModelTodayOrder;
    QList<std::any> rows;
    QList<QString> keys;
    QStringList modified;
    // Appends to both lists in one step, which keeps rows and keys parallel. A key whose row is no
    // longer in the map adds nothing.
    const auto addRow = [&](const QString &key) {
        const auto it = mpCreditOrder.find(key);
        if (it == mpCreditOrder.end())
            return;
        // The model receives the address of the entry in mpCreditOrder, not a copy, so the entry
        // has to outlive its table row.
        rows.append(&it.value());
        keys.append(it->orderRecord ? credit::fieldText(it->orderRecord->OrderSysID) : QString());
    };
    for (const QString &key : qAsConst(newOrderKeys))
        addRow(key);
    for (const QString &key : qAsConst(modifiedOrderKeys)) {
        // A row the model has never had (one that an early trade made) is
        // added when its order return fills it.
        if (model && model->findRowByKey(key) < 0)
            addRow(key);
        else
            modified.append(key);
    }
    refreshModel(model, rows, keys, modified);
    queuedOrderKeys.clear();
    newOrderKeys.clear();
    modifiedOrderKeys.clear();
}

// Collects under the strategy lock and calls the model after releasing it, so table work does not
// hold up threads that file strategy orders.
void KplCreditUserData::flushStrategyOrders()
{
    if (credit::closing())
        return;
    QList<std::any> rows;
    QList<QString> keys;
    QStringList modified;
    {
        // The records belong to the strategy order map, which keeps them until
        // the day's data are cleared, after the model has let go of them.
        std::lock_guard<std::recursive_mutex> lock(getCS_Stgy_DetailedOrderInfo());
        if (QSetStgyOrderNew.isEmpty() && QSetStgyOrderModified.isEmpty())
            return;
        for (const QString &key : qAsConst(QSetStgyOrderNew)) {
            const auto it = mpStrategyOrderInfo.constFind(key.toStdString());
            if (it != mpStrategyOrderInfo.constEnd() && it.value()) {
                rows.append(it.value());
                keys.append(key);
            }
        }
        modified = QSetStgyOrderModified.values();
        // Emptied under the same lock that covered the reading, so a key queued by another thread
        // is either in this batch or waits for the next.
        QSetStgyOrderNew.clear();
        QSetStgyOrderModified.clear();
    }
    refreshModel(pModelStgyOrder, rows, keys, modified);
}

// Uses the model's row count as the read position: with 5 rows shown and 8 trades listed, entries
// 5, 6 and 7 are added. This relies on the list growing at its end and the model keeping one row
// per entry.
void KplCreditUserData::flushStrategyTrades()
{
    MyStandardTableModel *model = pModelStgyTrade;
    if (!model || model->rowCount() >= listStrategyTradeInfo.size())
        return;
    QList<std::any> rows;
    for (int i = model->rowCount(); i < listStrategyTradeInfo.size(); ++i)
        rows.append(listStrategyTradeInfo.at(i));
    model->setInsertedDataSource(rows);
}

void KplCreditUserData::flushTodayTrades()
{
    if (credit::closing() || newTradeKeys.isEmpty())
        return;
    QList<std::any> rows;
    for (const QString &key : qAsConst(newTradeKeys)) {
        // Only filed trades: an empty entry would hide the real trade later.
        const auto it = mpCreditTrade.find(key);
        // std::any remembers the exact type, so readers must cast back to this same pointer type.
        if (it != mpCreditTrade.end())
            rows.append(static_cast<CreditTradeField *>(&it.value()));
    }
    if (pModelTodayTrade && !rows.isEmpty())
        pModelTodayTrade->setInsertedDataSource(rows);
    newTradeKeys.clear();
}

// ---------------------------------------------------------------- reservation

void KplCreditUserData::vOrderInsertOK(void *order, const int &)
{
    if (credit::closing() || !order)
        return;
    const auto &in = *static_cast<const CMIRUMkplInputOrderField *>(order);
    // Plain buys and sells with a positive volume are reserved; other directions leave without a
    // reservation.
    if ((in.Direction != '0' && in.Direction != '1') || in.VolumeTotalOriginal <= 0)
        return;
    // The calculators are used on this object's own thread. From another thread the order is
    // copied by value into the queued call, since the caller's record may be gone when it runs.
    if (QThread::currentThread() == thread()) {
        reserveForLocalOrder(in);
        return;
    }
    // Sent from a worker: the estimate reads the GUI thread's data there.
    queueCall(this, [this, copy = in] { reserveForLocalOrder(copy); });
}

// Estimates the money an order ties up. It returns false, with money untouched, when the order
// kind, security or price gives no usable basis.
bool KplCreditUserData::localOrderReservation(const CMIRUMkplInputOrderField &order, double &money)
{
    const char direction = order.Direction;
    if ((direction != '0' && direction != '1') || order.VolumeTotalOriginal <= 0)
        return false;
    const QString securityKey = Util::GetSecurityKey(credit::fieldText(order.SecurityID), order.ExchangeID);
    MySecurityInfo info;
    if (!vGetMySecurityInfo(securityKey, info))
        return false;

    // Types '2' and '4' are taken at their own price. For others the upper limit price serves as
    // the highest cost, or else the newest price plus ten percent: 20.00 becomes 22.00.
    double price = order.LimitPrice;
    if (order.OrderPriceType != '2' && order.OrderPriceType != '4') {
        const MIRULEV1API::CMIRUMkplMarketDataField *md = mpLev1MarketData.value(securityKey, nullptr);
        const bool priceLimited = info.furtherInteger != 0;
        if (priceLimited && md && Util::JudgeEffectivePrice(md->UpperLimitPrice))
            price = md->UpperLimitPrice;
        else
            price = vGetNewestPriceLev1(securityKey) * 1.1;
    }
    if (!Util::JudgeEffectivePrice(price))
        return false;

    // The four fields filled in are the lookup input; the rates are read from the same objects
    // afterwards.
    MyInvestorTradingFeeQry commission;
    commission.SecurityID = info.securityID;
    commission.ExchangeID = info.exchangeID;
    commission.SecurityType = info.securityType;
    commission.Direction = direction;
    vGetInvestorTradingFee(commission);
    MyTradingFeeQry fees;
    fees.SecurityID = info.securityID;
    fees.ExchangeID = info.exchangeID;
    fees.SecurityType = info.securityType;
    fees.Direction = direction;
    vGetTradingFee(fees);

    const double amount = order.VolumeTotalOriginal * price;
    // The minimum applies to commission and the first two fee rates together. At a combined 0.0003
    // and a minimum of 5, an amount of 10000 yields 3 and is raised to 5.
    const double commissionAmount =
        std::max((fees.Fee[0] + fees.Fee[2] + commission.CommissionRatio) * amount, commission.MinCommission);
    const double otherFees = (fees.Fee[4] + fees.Fee[6] + fees.Fee[8]) * amount;
    // A buy ties up the amount plus costs, a sell just the costs. With the 5 above and no other
    // fees, the buy reserves 10005.1 and the sell 5.1.
    money = otherFees + commissionAmount + (direction == '0' ? amount : 0) + 0.1;
    return true;
}

void KplCreditUserData::reserveForLocalOrder(const CMIRUMkplInputOrderField &order)
{
    double money = 0;
    if (credit::closing() || !localOrderReservation(order, money))
        return;
    // Both values at -1 mean there is no session to build the order key from, so nothing is
    // reserved.
    const int front = vGetFrontID();
    const int session = vGetSessionID();
    if (front == -1 && session == -1)
        return;
    const QString orderKey = QString::fromStdString(Util::getFSOKey(front, session, order.OrderRef));
    // The order's own return came first: it already carries the counter's figures.
    if (returnedOrderKeys.contains(orderKey))
        return;
    pMoneyCalculator->HandleLocalOrderInsertOK(orderKey, money);
    // A sell also holds back its volume, filed per security and shareholder. The money above is
    // reserved for both directions.
    if (order.Direction == '1') {
        const QString securityKey = Util::GetSecurityKey(credit::fieldText(order.SecurityID), order.ExchangeID);
        pAvlPosCalculator->HandleSellLocalOrderInsertOK(
            orderKey, securityKey + QLatin1Char('_') + credit::fieldText(order.ShareholderID),
            order.VolumeTotalOriginal);
    }
}

} // namespace LOZ_SC_Space
