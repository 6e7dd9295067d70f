// What happens to a TWAP strategy's orders: the bookkeeping of placed
// orders, order returns with replenishing and the automatic pause, trades,
// counter refusals, offsets and the end-time check.

#include "TwapStrategy.h"

#include "PaceEngineApiImpl.h"

#include "EngineTicks.h"
#include "EngineText.h"

#include <algorithm>

using lanengine::formatTime;

namespace MYPACEENGINEAPI {

// Builds the key that ties a return to its placed order, for example 1_25_307 for front 1, session
// 25 and reference 307. OnRtnOrder finds the order only if OnOrderSent was given the same form.
std::string TwapStrategy::OrderKeyOf(const OrderRecord &record)
{
    return std::to_string(record.FrontID) + "_" + std::to_string(record.SessionID) + "_" +
           std::to_string(record.OrderRef);
}

void TwapStrategy::OnOrderSent(const std::string &key, int sliceIndex, int64_t runNumber)
{
    {
        std::unique_lock<std::shared_mutex> lock(m_orderSliceLock);
        m_orderSlice[key] = sliceIndex;
    }
    {
        std::lock_guard<std::mutex> lock(m_sendTimesMutex);
        m_sendTimes[key] = formatTime(m_api->now());
    }
    // The run is stored last and OnRtnOrder looks it up first, so a return that finds the run of a
    // newly sent order finds its slice as well.
    std::unique_lock<std::shared_mutex> lock(m_orderRunLock);
    m_orderRun[key] = runNumber;
}

// Works out from one return whether the order is still open, fully traded or ended with a
// remainder, and in the last case what becomes of that remainder. Returns for orders that
// OnOrderSent has not registered are ignored. The record may be changed: IInfo can be filled in
// before it is stored.
void TwapStrategy::OnRtnOrder(OrderRecord *record)
{
    if (!record)
        return;
    // Before the order maps' lock, as every command takes the two.
    std::lock_guard<std::recursive_mutex> command(m_commandMutex);
    const std::string key = OrderKeyOf(*record);
    int64_t run;
    int slice;
    {
        std::shared_lock<std::shared_mutex> lock(m_orderRunLock);
        const auto it = m_orderRun.find(key);
        if (it == m_orderRun.end())
            return;
        run = it->second;
    }
    {
        std::shared_lock<std::shared_mutex> lock(m_orderSliceLock);
        const auto it = m_orderSlice.find(key);
        if (it == m_orderSlice.end())
            return;
        slice = it->second;
    }
    // OnRtnTrade knows an order only by its OrderSysID and reaches the key through this map.
    const std::string sysID = lanengine::fieldText(record->OrderSysID);
    m_orderKeyOfSysId[sysID] = key;
    if (PaceEngineSpi *spi = m_api->spi())
        spi->TwapSaveOrderSysID(sysID, key, m_id);
    OnDayOrderReturn(key, slice, *record);

    std::lock_guard<std::recursive_mutex> lock(m_ordersMutex);
    // Needs m_ordersMutex held. It takes m_sendTimesMutex inside it, so code that needs both must
    // lock them in this order.
    const auto forgetOpen = [&] {
        m_openOrders[slice].erase(key);
        std::lock_guard<std::mutex> sendLock(m_sendTimesMutex);
        m_sendTimes.erase(key);
    };
    const char status = record->OrderStatus;
    // Tested before the status, so a fully traded order never reaches the handling of a remainder,
    // whatever its status says.
    if (record->VolumeTraded == record->VolumeTotalOriginal) {
        forgetOpen();
    } else if (status == '5' || status == '6' || status == '7') {
        if (!m_finishedOrders.insert(key).second)
            return;   // the platform repeats returns: one end is counted once
        forgetOpen();
        const int total = record->VolumeTotalOriginal;
        // For status 5 the traded part is derived from the cancelled volume: 1000 ordered and 400
        // cancelled means 600 traded and 400 untraded.
        const int traded = status == '5' ? total - record->VolumeCanceled : record->VolumeTraded;
        const int untraded = total - traded;
        int cancelType = 0;
        bool sliceValid;
        {
            // The index was noted when the order was sent, so it is checked against the present
            // slices. If it does not fit, cancelType stays 0 and the cancel rule below does not
            // apply.
            std::shared_lock<std::shared_mutex> slicesLock(m_slicesLock);
            sliceValid = slice >= 0 && size_t(slice) < m_slices.size();
            if (sliceValid)
                cancelType = m_slices[size_t(slice)].CancelType;
        }
        const bool additional = m_additional.load();
        if (sliceValid && cancelType != 0 && !additional) {
            WriteLog(Prefix() + LAN_GBK(",已撤单不补单,KEY") + key + LAN_GBK(",时间片") + std::to_string(slice + 1), true);
        } else if (run == m_startCount.load()) {
            // Only orders of the current run get here; the remainder of an earlier run's order is
            // neither replaced nor carried over. A lot of at least 1 keeps the rounding in
            // Replenish from dividing by zero. With a unit of 100 and a minimum volume of 200,
            // minimum is 200 and lot 100.
            int minimum = 100;
            int lot = 100;
            if (m_secInfo) {
                minimum = std::max(m_secInfo->VolumeUnit, m_secInfo->MinOrderVolume);
                lot = std::max(m_secInfo->VolumeUnit, 1);
            }
            if (untraded < minimum) {
                // Too little for an order of its own, so it is added to the offset: with a minimum
                // of 200, an untraded 150 raises it by 150.
                m_offsetNumber.fetch_add(untraded);
            } else if (status == '7') {
                m_offsetNumber.fetch_add(untraded);
                SetStatus(-5);
                const std::string text = lanengine::gbkCut(
                    lanengine::format(LAN_GBK("[TWAP策略%d]%s, 自动暂停：报单被交易所拒绝").c_str(), m_id,
                                      m_securityCode.c_str()),
                    500);
                MessageBox(text);
                WriteLog(text, true);
            } else {
                // Replenish copies IInfo to the replacement order. A value already set is passed
                // on unchanged, and a zero is first replaced by this order's RequestID.
                if (record->IInfo == 0)
                    record->IInfo = record->RequestID;
                if (!additional) {
                    int unplaced = 0;
                    if (!Replenish(record, slice, untraded, &unplaced, minimum, lot))
                        m_offsetNumber.fetch_add(unplaced);
                }
            }
        }
    } else {
        m_openOrders[slice][key] = *record;
    }
    m_allOrders[slice][key] = *record;
}

// Places a new order for the untraded part of an ended one. It returns true once the order is
// posted. On false, unplaced holds the volume the caller must add to the offset, and it is set
// only outside a trading session or when no price can be calculated.
bool TwapStrategy::Replenish(OrderRecord *record, int sliceIndex, int untraded, int *unplaced, int minimum, int lot)
{
    Quote quote;
    if (!FetchQuote(quote) || m_status.load() != 1)
        return false;
    if (!lanengine::inTradingSession(m_api->now())) {
        *unplaced = untraded;   // carried into the next order in a session
        return false;
    }
    // Rounds down to whole lots: 350 with a lot of 100 gives an order of 300, and the other 50
    // goes to the offset.
    const int volume = untraded / std::max(lot, 1) * std::max(lot, 1);
    if (volume < minimum)
        return false;
    m_offsetNumber.fetch_add(untraded - volume);

    auto *order = new MYSTRATEGYBASEAPI::MyOrderInsertInfo{};
    order->StrategyType = 1;
    order->StrategyID = m_id;
    order->StartCount = m_startCount.load();
    order->SliceIndex = sliceIndex;
    order->ExchangeID = record->ExchangeID;
    lanengine::putText(order->SecurityID, lanengine::fieldText(record->SecurityID));
    order->Direction = record->Direction;
    order->Volume = volume;
    order->MarketSnapshot = quote;
    double price = 0.0;
    // The odd part is already in the offset, so only the rounded volume is reported back. In the
    // example the caller adds 300 to the 50, and the full 350 is counted once. The order has not
    // been handed on yet and must be freed here.
    if (!CalcOrderPrice(quote, &price)) {
        *unplaced = volume;
        delete order;
        return false;
    }
    order->LimitPrice = price;
    lanengine::putText(order->StrategyTag, lanengine::fieldText(record->SInfo));
    order->IInfo = record->IInfo;
    int maxPerOrder = 0;
    {
        // The slice's values are copied under the lock, which is released before PostSplit runs.
        // If the slice is gone, the price type and the maximum stay 0.
        std::shared_lock<std::shared_mutex> lock(m_slicesLock);
        if (sliceIndex >= 0 && size_t(sliceIndex) < m_slices.size()) {
            const TwapSliceField &s = m_slices[size_t(sliceIndex)];
            maxPerOrder = s.MaxVolumePerOrder;
            order->PriceType = m_additional.load() ? s.AddPriceType : s.PriceType;
        }
    }
    PostSplit(order, maxPerOrder);
    return true;
}

// Adds a trade to the totals of the strategy and its slice, and completes the run once the volume
// left is below m_minVolume: with 9950 of 10000 traded and a minimum of 100, the 50 left end it. A
// trade whose OrderSysID no order return has brought yet is ignored.
void TwapStrategy::OnRtnTrade(const TradeRecord *trade)
{
    if (!trade)
        return;
    std::lock_guard<std::recursive_mutex> command(m_commandMutex);
    const auto sys = m_orderKeyOfSysId.find(lanengine::fieldText(trade->OrderSysID));
    if (sys == m_orderKeyOfSysId.end())
        return;
    // A restored order's trades are counted from its returns, an earlier
    // run's not at all.
    if (IsDayOrder(sys->second) || IsPastRunOrder(sys->second))
        return;
    int slice;
    {
        std::shared_lock<std::shared_mutex> lock(m_orderSliceLock);
        const auto it = m_orderSlice.find(sys->second);
        if (it == m_orderSlice.end())
            return;
        slice = it->second;
        // The load and the store are separate steps, and m_commandMutex keeps two trades from
        // mixing them. Trades of 100 at 10.00 and 300 at 10.20 give 4060 / 400, an average of
        // 10.15.
        const double amount = m_tradedAmount.load() + trade->Price * trade->Volume;
        m_tradedAmount.store(amount);
        const int64_t traded = m_tradedVolume.fetch_add(trade->Volume) + trade->Volume;
        if (traded > 0)
            m_avgPrice.store(amount / double(traded));
    }
    {
        std::unique_lock<std::shared_mutex> lock(m_slicesLock);
        if (slice >= 0 && size_t(slice) < m_slices.size())
            m_slices[size_t(slice)].TradedVolume += trade->Volume;
    }
    // Finishing once is enough: later trades of the same end change nothing.
    if (TotalVolume() - m_tradedVolume.load() < m_minVolume.load() && m_status.load() != -2)
        Complete();
}

void TwapStrategy::OnRspOrderInsert(int orderRef, int volume, int errorID, const char *errorText)
{
    PaceEngineSpi *spi = m_api->spi();
    if (!spi)
        return;
    // The response carries only the order reference, so the callback object supplies the key. A
    // key missing from m_orderSlice is not an order of this strategy and leaves the offset alone.
    const std::string key = spi->TwapGetFSOKey(orderRef);
    {
        std::shared_lock<std::shared_mutex> lock(m_orderSliceLock);
        if (m_orderSlice.find(key) == m_orderSlice.end())
            return;
    }
    m_offsetNumber.fetch_add(volume);
    WriteLog(Prefix() + LAN_GBK(",报单失败柜台拒绝(#") + std::to_string(errorID) + "," + (errorText ? errorText : "") +
                 ")",
             true);
}

void TwapStrategy::AddOffsetNumber(int64_t volume)
{
    // fetch_add returns the value before the addition, so adding volume again logs the result of
    // this very call even if another thread changes the offset meanwhile.
    const int64_t offset = m_offsetNumber.fetch_add(volume) + volume;
    WriteLog(Prefix() + LAN_GBK(",增加偏移量") + std::to_string(volume) + ",m_offsetNumber=" + std::to_string(offset),
             true);
}

// Not a pure query: it keeps only the time of day of m_endTime, moves it to the current day and
// stores it back. An end of 14:50:00 on an earlier day is thus compared as 14:50:00 today. The
// exact end moment does not yet count as passed.
bool TwapStrategy::IsEndTimePassed()
{
    const int64_t now = m_api->now();
    int h = 0, m = 0, s = 0;
    lanengine::parseTimeText(formatTime(m_endTime.load()), h, m, s);
    const int64_t end = lanengine::todayAt(now, h, m, s);
    m_endTime.store(end);
    return end < now;
}

} // namespace MYPACEENGINEAPI
