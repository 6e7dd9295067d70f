// The order side of a running TWAP strategy: the plan made at each start,
// the order step of the order thread with its volume, and the auto-cancel
// step of the cancel thread.

#include "TwapStrategy.h"

#include "PaceEngineApiImpl.h"

#include "EngineDay.h"
#include "EngineTicks.h"
#include "EngineOrders.h"
#include "EngineText.h"

#include <algorithm>
#include <climits>
#include <cmath>

using lanengine::format;
using lanengine::kTicksPerMs;
using lanengine::price3;

namespace MYPACEENGINEAPI {

namespace {

int64_t untradedOf(const OrderRecord &o)
{
    return std::max<int64_t>(0, int64_t(o.VolumeTotalOriginal) - o.VolumeTraded - o.VolumeCanceled);
}

int clampToInt(int64_t v)
{
    return int(std::min<int64_t>(std::max<int64_t>(v, INT_MIN), INT_MAX));
}

} // namespace

bool TwapStrategy::InitParams()
{
    PaceEngineSpi *spi = m_api->spi();
    if (!spi)
        return false;
    const int previous = m_status.load();
    const bool resume = previous == -4 || previous == -5;
    const bool additional = m_additional.load();

    // Orders left working keep their volume: an auto-paused run resumes
    // without cancelling them, and the additional run places only what no
    // open order holds. The orders before the slices, as the returns take them.
    const bool countOpen = previous == -5 || additional;
    std::unique_lock<std::recursive_mutex> orders(m_ordersMutex, std::defer_lock);
    if (countOpen)
        orders.lock();
    std::unique_lock<std::shared_mutex> lock(m_slicesLock);
    // A restored task's day before the restore is done for a resumed and an
    // additional run; a fresh run counts from nothing, as without a restore.
    // Its orders stay known to the task as those of an earlier run.
    if (!resume && !additional) {
        m_dayOrders.clear();
        m_dayOrderOf.clear();
    }

    // The day's orders are held by the day's working volume below.
    std::map<int, int64_t> openBySlice;
    int64_t openTotal = 0;
    if (countOpen) {
        for (const auto &slice : m_openOrders)
            for (const auto &entry : slice.second) {
                if (m_dayOrderOf.count(entry.first))
                    continue;
                openBySlice[slice.first] += untradedOf(entry.second);
                openTotal += untradedOf(entry.second);
            }
        orders.unlock();
    }
    const bool hasDay = !m_dayOrders.empty();
    const std::vector<lanengine::DayPart> day = lanengine::dayBySlice(m_slices, m_dayOrders, m_api->now());
    int64_t dayTraded = 0;
    double dayAmount = 0.0;
    for (const lanengine::DayPart &p : day) {
        dayTraded += p.traded;
        dayAmount += p.amount;
    }
    const int64_t dayWorking = lanengine::dayWorking(m_dayOrders);
    m_offsetNumber.store(0);
    if (resume || additional) {
        m_sentVolume.store(m_tradedVolume.load());
        m_plannedVolume.store(m_tradedVolume.load() + dayWorking);
    } else {
        m_sentVolume.store(dayTraded);
        m_tradedVolume.store(dayTraded);
        m_tradedAmount.store(dayAmount);
        m_avgPrice.store(dayTraded > 0 ? dayAmount / double(dayTraded) : 0.0);
        m_lastGoodPrice.store(0.0);
        m_curSlice.store(-1);
        m_plannedVolume.store(dayTraded + dayWorking);
    }
    m_tickMs.store(100);
    // What every slice from now on may still place: never past the task's
    // total with the day before the restore.
    int64_t dayLeft = std::max<int64_t>(0, TotalVolumeLocked() - m_tradedVolume.load() - dayWorking -
                                               (previous == -5 ? openTotal : 0));

    MyTwapSecInfo info = PaceEngineApiImpl::defaultSecInfo();
    if (spi->TwapGetSecurityInfo(m_securityKey, &info)) {
        m_secInfo = std::make_unique<MyTwapSecInfo>(info);
        m_minVolume.store(std::max(info.VolumeUnit, info.MinOrderVolume));
        m_lotSize.store(std::max(info.VolumeUnit, 1));
    }
    const int64_t now = m_api->now();
    const auto maxPerOrder = [this](int priceType) {
        if (!m_secInfo)
            return 1000000;
        return priceType == 3 ? m_secInfo->MaxMarketOrderVolume : m_secInfo->MaxLimitOrderVolume;
    };

    if (additional) {
        if (m_slices.empty()) {
            m_curSlice.store(-1);
            m_addTarget.store(m_tradedVolume.load());
            return true;
        }
        const size_t last = m_slices.size() - 1;
        TwapSliceField &s = m_slices[last];
        if (s.AddVolumePerOrder <= 0) {
            const std::string text = format(LAN_GBK("一键撤补每笔数量(%d)无效，要求大于0").c_str(), s.AddVolumePerOrder);
            RefuseStart(text);
            WriteLog(Prefix() + "," + text, true);
            return false;
        }
        m_curSlice.store(int(last));
        m_nextOrderBase.store(now);
        s.MaxVolumePerOrder = maxPerOrder(s.AddPriceType);
        int64_t total = 0;
        for (const TwapSliceField &x : m_slices)
            total += x.SliceVolume;
        s.VolumeToPlace = std::max<int64_t>(0, total - m_tradedVolume.load() - openTotal - dayWorking);
        // A remainder below one order's volume is still one order.
        s.OrderCount = std::max<int64_t>(1, s.VolumeToPlace / s.AddVolumePerOrder);
        s.NextOrderNo = 1;
        m_addTarget.store(m_tradedVolume.load() + s.VolumeToPlace);
        return true;
    }

    bool found = false;
    for (size_t i = 0; i < m_slices.size(); ++i) {
        TwapSliceField &s = m_slices[i];
        int64_t start = s.StartTime;
        int64_t end = s.EndTime;
        const int effective = m_api->CalcEffectiveSeconds(start, end);
        if (!found && s.EndTime > now) {
            found = true;
            m_curSlice.store(int(i));
            m_nextOrderBase.store(lanengine::notBeforeOpen(s.StartTime < now ? now : s.StartTime, s.EndTime));
        }
        if (resume) {
            s.VolumeToPlace = s.SliceVolume - s.TradedVolume - (previous == -5 ? openBySlice[int(i)] : 0);
            s.NextOrderNo = 1;
            if (s.VolumeToPlace <= 0 && !hasDay)
                return true;
        } else {
            s.TradedVolume = day[i].traded;
            s.VolumeToPlace = s.SliceVolume - day[i].traded;
            s.NextOrderNo = 1;
        }
        if (hasDay) {
            // Past slices are never placed; the current and later ones share
            // what is left.
            s.VolumeToPlace = std::max<int64_t>(0, s.VolumeToPlace - day[i].working);
            if (found && s.EndTime > now) {
                s.VolumeToPlace = std::min(s.VolumeToPlace, dayLeft);
                dayLeft -= s.VolumeToPlace;
            }
            if (s.VolumeToPlace < m_minVolume.load()) {
                s.VolumeToPlace = 0;
                s.OrderCount = 0;
                continue;
            }
        }

        const bool inside = s.StartTime <= now && now <= s.EndTime;
        TwapSliceCalcParamField param{};
        lanengine::putText(param.SecurityKey, m_securityKey);
        param.StartTime = lanengine::notBeforeOpen(inside ? now : s.StartTime, s.EndTime);
        param.EndTime = s.EndTime;
        param.ExecMode = s.ExecMode;
        param.IsLimitOrder = s.PriceType != 3;
        param.SliceVolume = s.VolumeToPlace;
        param.VolumePerOrder = hasDay ? int(std::min<int64_t>(s.VolumePerOrder, s.VolumeToPlace)) : s.VolumePerOrder;
        param.OrderInterval = s.OrderInterval;
        param.WantMessage = true;
        const TwapSliceCalcResultField result = m_api->CalcSliceParam(param);
        if (!result.Ok) {
            const std::string text = lanengine::fieldText(result.Message);
            RefuseStart(text);
            WriteLog(Prefix() + "," + text, true);
            return false;
        }
        s.VolumePerOrder = result.VolumePerOrder;
        s.OrderCount = result.OrderCount;
        s.OrderInterval = int(result.OrderInterval);

        const int minVolume = m_minVolume.load();
        const int sliceNo = int(i) + 1;
        if (s.SliceVolume < minVolume) {
            RefuseStart(format(m_api->text(2).c_str(), m_securityCode.c_str(), sliceNo, (long long)s.SliceVolume));
            WriteLog(Prefix() + LAN_GBK(",时间片总量设置错误,不可启动,") + std::to_string(s.SliceVolume), true);
            return false;
        }
        s.MaxVolumePerOrder = maxPerOrder(s.PriceType);
        if (s.VolumePerOrder < minVolume || s.VolumePerOrder > s.MaxVolumePerOrder) {
            RefuseStart(format(m_api->text(3).c_str(), m_securityCode.c_str(), sliceNo, s.VolumePerOrder));
            WriteLog(Prefix() + LAN_GBK(",时间片每笔委托数量(") + std::to_string(s.VolumePerOrder) +
                         LAN_GBK(")错误,不可启动,"),
                     true);
            return false;
        }
        if (s.ExecMode == 0 && inside) {
            const int64_t orders = s.SliceVolume / s.VolumePerOrder;
            const double secondsPerOrder = orders > 0 ? effective / double(orders) : double(effective);
            if (orders > 0 && secondsPerOrder < 0.2) {
                RefuseStart(format(m_api->text(4).c_str(), m_securityCode.c_str(), sliceNo));
                WriteLog(Prefix() + LAN_GBK(",时间片下单频率超过5笔每秒,") + std::to_string(s.VolumePerOrder) + "," +
                             std::to_string(s.SliceVolume) + "," + price3(secondsPerOrder),
                         true);
                return false;
            }
        }
        if ((s.ExecMode == 1 || s.ExecMode == 2) && s.OrderInterval < 3) {
            const std::string text = format(LAN_GBK("报单间隔(%d)无效，要求必须大于等于3秒").c_str(), s.OrderInterval);
            RefuseStart(text);
            WriteLog(Prefix() + "," + text, true);
            return false;
        }
    }
    return true;
}

bool TwapStrategy::NextOrderVolume(int &volume)
{
    std::shared_lock<std::shared_mutex> lock(m_slicesLock);
    const int cur = m_curSlice.load();
    if (m_slices.empty() || cur < 0 || size_t(cur) >= m_slices.size())
        return false;
    const TwapSliceField &s = m_slices[size_t(cur)];
    if (!m_additional.load()) {
        int64_t v = s.VolumePerOrder;
        if (s.NextOrderNo == s.OrderCount)
            v = s.VolumeToPlace - int64_t(s.VolumePerOrder) * (s.OrderCount - 1);
        const int64_t offset = m_offsetNumber.load();
        if (offset > 0) {
            const int lot = std::max(1, m_lotSize.load());
            const int64_t take = std::min<int64_t>(offset - offset % lot, 100000000);
            if (take >= m_minVolume.load()) {
                v += take;
                m_sentVolume.fetch_sub(take);
                m_offsetNumber.fetch_sub(take);
            }
        }
        volume = clampToInt(v);
    } else {
        int64_t v = s.AddVolumePerOrder;
        if (s.NextOrderNo == s.OrderCount)
            v = s.VolumeToPlace - int64_t(s.AddVolumePerOrder) * (s.OrderCount - 1);
        volume = clampToInt(v);
    }
    return true;
}

void TwapStrategy::OrderTick()
{
    const bool additional = m_additional.load();
    {
        std::shared_lock<std::shared_mutex> lock(m_slicesLock);
        const int cur = m_curSlice.load();
        if (m_slices.empty() || cur < 0 || size_t(cur) >= m_slices.size()) {
            lock.unlock();
            Sleep(500);
            return;
        }
    }
    // A window with no session time left ends before the break's wait is told.
    if (OutsideSession())
        return;
    if (!additional)
        NoteMiddayBreak();
    Quote quote;
    if (!FetchQuote(quote))
        return;
    if (!additional) {
        if (!CheckSlice() || !IsPriceWithinBounds(quote))
            return;
        if (!lanengine::inTradingSession(m_api->now()))
            return;   // the midday break: the plan has nothing due in it
    } else {
        if (TotalVolume() - m_tradedVolume.load() < m_minVolume.load())
            return;
        const int status = m_status.load();
        if (status == -4 || status == -5 || status == -3)
            return;
        int64_t nextNo;
        int interval;
        {
            std::shared_lock<std::shared_mutex> lock(m_slicesLock);
            const int cur = m_curSlice.load();
            if (cur < 0 || size_t(cur) >= m_slices.size())
                return;
            nextNo = m_slices[size_t(cur)].NextOrderNo;
            interval = m_slices[size_t(cur)].AddOrderInterval;
        }
        if (nextNo > 1) {
            const int64_t waitMs = interval == 0 ? 5000 : int64_t(interval) * 1000;
            const int64_t now = m_api->now();
            if (now < m_nextOrderBase.load() + waitMs * kTicksPerMs)
                return;
            m_nextOrderBase.store(now);
        }
    }

    int cur = m_curSlice.load();
    if (!additional) {
        std::shared_lock<std::shared_mutex> lock(m_slicesLock);
        if (cur >= 0 && size_t(cur) < m_slices.size()) {
            const TwapSliceField &s = m_slices[size_t(cur)];
            if (s.NextOrderNo == s.OrderCount)
                m_plannedVolume.fetch_add(s.VolumeToPlace - int64_t(s.VolumePerOrder) * (s.OrderCount - 1));
            else
                m_plannedVolume.fetch_add(s.VolumePerOrder);
        }
    }
    int volume = 0;
    if (!NextOrderVolume(volume))
        return;
    const auto moveOn = [this] {
        std::unique_lock<std::shared_mutex> lock(m_slicesLock);
        const int c = m_curSlice.load();
        if (c >= 0 && size_t(c) < m_slices.size())
            m_slices[size_t(c)].NextOrderNo += 1;
    };
    if (additional) {
        // Never more than the run may still place.
        const int64_t room = m_addTarget.load() - m_sentVolume.load();
        if (room <= 0)
            return;
        volume = int(std::min<int64_t>(volume, room));
    }
    if (volume <= 0) {
        moveOn();
        return;
    }

    auto *order = new MYSTRATEGYBASEAPI::MyOrderInsertInfo{};
    order->ExchangeID = quote.ExchangeID;
    lanengine::putText(order->SecurityID, lanengine::fieldText(quote.SecurityID));
    order->Direction = m_direction.load();
    order->Volume = volume;
    order->MarketSnapshot = quote;
    order->StrategyType = 1;
    order->StrategyID = m_id;
    order->SliceIndex = cur;
    order->StartCount = m_startCount.load();

    double price = 0.0;
    if (!CalcOrderPrice(quote, &price)) {
        if (!additional)
            m_offsetNumber.fetch_add(volume);
        moveOn();
        delete order;
        return;
    }
    m_sentVolume.fetch_add(volume);
    order->LimitPrice = price;
    lanengine::putText(order->StrategyTag, lanengine::runTag(m_id, "", m_runNumber.load()));
    int maxPerOrder = 0;
    {
        std::shared_lock<std::shared_mutex> lock(m_slicesLock);
        if (cur >= 0 && size_t(cur) < m_slices.size()) {
            const TwapSliceField &s = m_slices[size_t(cur)];
            order->PriceType = additional ? s.AddPriceType : s.PriceType;
            maxPerOrder = s.MaxVolumePerOrder;
        }
    }
    PostSplit(order, maxPerOrder);
    moveOn();
}

void TwapStrategy::AutoCancelTick()
{
    Quote quote;
    if (!FetchQuote(quote))
        return;
    const int apiType = m_api->apiType();
    if (apiType != 1 && apiType != 2)
        return;
    std::map<int, std::map<std::string, OrderRecord>> open;
    {
        std::lock_guard<std::recursive_mutex> lock(m_ordersMutex);
        open = m_openOrders;
    }
    std::map<std::string, std::string> sendTimes;
    {
        std::lock_guard<std::mutex> lock(m_sendTimesMutex);
        sendTimes = m_sendTimes;
    }
    if (open.empty())
        return;
    const bool additional = m_additional.load();
    const int64_t now = m_api->now();
    for (const auto &slice : open) {
        int cancelSeconds = 5;
        int priceType = -1;
        int floatMode = 0;
        double floatValue = 0.0;
        bool manual = false;
        {
            std::shared_lock<std::shared_mutex> lock(m_slicesLock);
            if (slice.first >= 0 && size_t(slice.first) < m_slices.size()) {
                const TwapSliceField &s = m_slices[size_t(slice.first)];
                manual = s.CancelType == 2 && !additional;
                cancelSeconds = additional ? s.AddCancelSeconds : s.CancelSeconds;
                priceType = additional ? s.AddPriceType : s.PriceType;
                floatMode = s.FloatMode;
                floatValue = s.FloatValue;
            }
        }
        if (manual)
            continue;
        for (const auto &entry : slice.second) {
            const OrderRecord &o = entry.second;
            const std::string key = OrderKeyOf(o);
            const auto sent = sendTimes.find(key);
            if (sent == sendTimes.end())
                continue;
            int h, m, sec;
            if (!lanengine::parseTimeText(sent->second, h, m, sec))
                continue;   // an unreadable send time: the order is left alone
            const int64_t age = lanengine::msBetween(lanengine::todayAt(now, h, m, sec), now);
            if (age <= int64_t(cancelSeconds) * 1000)
                continue;
            if (priceType == 12)
                break;
            if (priceType != 3) {
                const double wanted = FloatPrice(floatMode, floatValue, PriceOfType(&quote, priceType));
                if (std::fabs(o.LimitPrice - wanted) < 0.000001)
                    break;
            }
            {
                std::lock_guard<std::mutex> lock(m_cancelMutex);
                if (!m_cancelRequested.emplace(key, o).second)
                    continue;
            }
            auto *cancel = new MYSTRATEGYBASEAPI::MyOrderActionInfo;
            lanengine::fillCancelRequest(*cancel, o, m_id, 1);
            if (PaceEngineSpi *spi = m_api->spi())
                spi->RspPostMessage(4, cancel);
            else
                delete cancel;
        }
    }
}

} // namespace MYPACEENGINEAPI
