// Decisions of a running TWAP strategy that depend on the clock and on the
// quote: the quote copy, the slice change with the order due rule, the price
// bounds and the order price.

#include "TwapStrategy.h"

#include "PaceEngineApiImpl.h"

#include "EngineTicks.h"
#include "QuoteLevel.h"
#include "EngineSecurity.h"
#include "EngineText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using lanengine::formatTime;
using lanengine::kTicksPerMs;
using lanengine::price3;

namespace MYPACEENGINEAPI {

namespace {

constexpr double kPresent = 0.000999;   // a price counts only above it
constexpr double kMargin = 0.000001;    // comparison margin of bounds and limits

// Suspect quotes in a row, shared by every strategy of the library.
std::atomic<int64_t> g_suspectQuotes{0};

bool present(double price)
{
    return price > kPresent;
}

} // namespace

bool TwapStrategy::FetchQuote(Quote &out)
{
    PaceEngineSpi *spi = m_api->spi();
    if (!spi)
        return false;
    // The callback's record may be overwritten by its next answer: the
    // strategy works on its own copy.
    const Quote *quote = spi->TwapGetMarketData(m_securityKey);
    if (!quote)
        return false;
    out = *quote;
    if (m_status.load() == 1)
        SetMarketTime(lanengine::fieldText(out.UpdateTime));
    return true;
}

bool TwapStrategy::IsDue(const TwapSliceField &s, int64_t now) const
{
    const int64_t n = s.NextOrderNo;
    const int64_t count = s.OrderCount;
    if (n > count)
        return false;
    const int64_t base = m_nextOrderBase.load();
    const std::string baseText = formatTime(base);
    const std::string endText = formatTime(s.EndTime);
    int64_t lunch = 0;
    if (baseText >= "11:30:00" && baseText <= "13:00:00")
        lunch = lanengine::msBetween(base, lanengine::todayAt(now, 13, 0, 0));
    else if (endText >= "11:30:00" && endText <= "13:00:00")
        lunch = lanengine::msBetween(lanengine::todayAt(now, 11, 30, 0), s.EndTime);
    else if (baseText < "11:30:00" && endText > "13:00:00")
        lunch = 5400000;
    int64_t offset;
    if (s.ExecMode == 0) {
        const int64_t step = count > 0 ? (lanengine::msBetween(base, s.EndTime) - lunch) / count : 0;
        offset = (n - 1) * step;
    } else {
        offset = (n - 1) * int64_t(s.OrderInterval) * 1000;
    }
    if (formatTime(now) >= "11:30:00" && lunch > 0)
        offset += lunch;
    return now >= base + offset * kTicksPerMs;
}

void TwapStrategy::NoteMiddayBreak()
{
    const std::string nowText = formatTime(m_api->now());
    if (nowText < "11:30:00" || nowText >= "13:00:00") {
        m_breakNoted.store(false);
        return;
    }
    if (m_breakNoted.exchange(true))
        return;
    {
        std::shared_lock<std::shared_mutex> lock(m_slicesLock);
        const int cur = m_curSlice.load();
        if (cur < 0 || size_t(cur) >= m_slices.size())
            return;
        if (m_slices[size_t(cur)].NextOrderNo > m_slices[size_t(cur)].OrderCount)
            return;   // nothing of the window is left to wait
    }
    WriteLog(Prefix() + LAN_GBK(",午间休市,等待13:00:00开市后报单"), true);
}

bool TwapStrategy::OutsideSession()
{
    const int64_t now = m_api->now();
    if (lanengine::inTradingSession(now)) {
        m_sessionNoted.store(false);
        return false;
    }
    const bool additional = m_additional.load();
    // Over the midday break the order plan waits on its own, says so, and
    // tells at the slice switch what a window ending in it left unplaced.
    const bool midday = lanengine::inMiddayBreak(now);
    // The additional run has no window of its own: it may go on until the close.
    const int64_t end = additional ? lanengine::todayAt(now, 15, 0, 0) : m_endTime.load();
    const bool sessionLeft = lanengine::sessionTimeBetween(now, end);
    if (midday && !additional && sessionLeft)
        return false;
    if (sessionLeft) {
        if (!midday && !m_sessionNoted.exchange(true))
            WriteLog(Prefix() + LAN_GBK(",非交易时段,等待") + formatTime(lanengine::nextSessionStart(now)) +
                         LAN_GBK("开市后报单"),
                     true);
        return true;
    }
    m_curSlice.store(-1);
    // A window that ends in the midday break ends with the morning session.
    const std::string text = Prefix() + (midday ? LAN_GBK(",午间休市,") : LAN_GBK(",非交易时段,")) +
                             LAN_GBK("委托时段内已无交易时间(09:30-11:30,13:00-15:00),") +
                             LAN_GBK("余下数量不报单,策略结束");
    MessageBox(text);
    WriteLog(text, true);
    ChangeStatus(-2);
    return true;
}

bool TwapStrategy::CheckSlice()
{
    const int64_t now = m_api->now();
    bool finished = false;
    bool due = false;
    {
        std::shared_lock<std::shared_mutex> lock(m_slicesLock);
        int cur = m_curSlice.load();
        if (m_slices.empty() || cur < 0 || size_t(cur) >= m_slices.size())
            return false;
        const std::string nowText = formatTime(now);
        if (nowText < formatTime(m_slices[size_t(cur)].StartTime))
            return false;
        const TwapSliceField &ending = m_slices[size_t(cur)];
        const std::string endText = formatTime(ending.EndTime);
        if (endText < nowText) {
            // A window that closed during the midday break while orders of it
            // were still waiting for the afternoon: those are not placed.
            if (endText >= "11:30:00" && endText <= "13:00:00" && ending.NextOrderNo <= ending.OrderCount) {
                const int64_t unplaced =
                    ending.VolumeToPlace - int64_t(ending.VolumePerOrder) * (ending.NextOrderNo - 1);
                WriteLog(Prefix() + LAN_GBK(",时间片") + std::to_string(cur + 1) + LAN_GBK("在午间休市期间结束,") +
                             std::to_string(ending.OrderCount - ending.NextOrderNo + 1) + LAN_GBK("笔未报,数量") +
                             std::to_string(std::max<int64_t>(0, unplaced)) + LAN_GBK(",不再报出"),
                         true);
            }
            std::string line = Prefix() + LAN_GBK(",当前时间片") + std::to_string(cur + 1) + LAN_GBK("结束,");
            if (size_t(cur + 1) < m_slices.size())
                line += LAN_GBK("准备切换至时间片") + std::to_string(cur + 2);
            line += LAN_GBK("剩余偏移量") + std::to_string(m_offsetNumber.load());
            WriteLog(line, true);
            ++cur;
            if (size_t(cur) >= m_slices.size()) {
                m_curSlice.store(-1);
                finished = true;
            } else {
                m_curSlice.store(cur);
                m_nextOrderBase.store(
                    lanengine::notBeforeOpen(m_slices[size_t(cur)].StartTime, m_slices[size_t(cur)].EndTime));
                if (PaceEngineSpi *spi = m_api->spi())
                    spi->RspPostMessage(2, reinterpret_cast<void *>(intptr_t(m_id)));
            }
        }
        if (!finished)
            due = IsDue(m_slices[size_t(cur)], now);
    }
    // The slice lock is released first: finishing reads the slices again.
    // The order thread changes the status without the command lock, which a
    // command holds while it waits for this thread.
    if (finished) {
        ChangeStatus(-2);
        return false;
    }
    return due;
}

bool TwapStrategy::IsPriceWithinBounds(const Quote &quote)
{
    const double last = quote.LastPrice;
    if (last < kPresent)
        return true;
    double lower = 0.0;
    double upper = 0.0;
    {
        std::shared_lock<std::shared_mutex> lock(m_slicesLock);
        const int cur = m_curSlice.load();
        if (cur >= 0 && size_t(cur) < m_slices.size()) {
            lower = m_slices[size_t(cur)].LowerPrice;
            upper = m_slices[size_t(cur)].UpperPrice;
        }
    }
    if (present(lower) && last < lower - kMargin) {
        if (m_priceCheckState.exchange(1) != 1)
            WriteLog(Prefix() + LAN_GBK(",行情最新价") + price3(last) + LAN_GBK("低于下限价格") + price3(lower) +
                         LAN_GBK(",不报单"),
                     true);
        return false;
    }
    if (present(upper) && last > upper + kMargin) {
        if (m_priceCheckState.exchange(1) != 1)
            WriteLog(Prefix() + LAN_GBK(",行情最新价") + price3(last) + LAN_GBK("高于上限价格") + price3(upper) +
                         LAN_GBK(",不报单"),
                     true);
        return false;
    }
    return true;
}

double TwapStrategy::PriceOfType(const Quote *q, int priceType)
{
    // Last, ask and bid levels only: a market or limit order takes no quote field.
    double price = 0.0;
    if (!q || priceType > 11 || !lanengine::quoteLevel(priceType, *q, 0.0, price))
        return 0.0;
    return price;
}

bool TwapStrategy::CalcOrderPrice(const Quote &q, double *price)
{
    std::shared_lock<std::shared_mutex> lock(m_slicesLock);
    const int cur = m_curSlice.load();
    if (m_slices.empty() || cur < 0 || size_t(cur) >= m_slices.size() || !price)
        return false;
    const TwapSliceField &s = m_slices[size_t(cur)];
    const int type = m_additional.load() ? s.AddPriceType : s.PriceType;
    if (q.SecurityID[0] == 0) {
        WriteLog(Prefix() + LAN_GBK(",暂无行情数据,等待中"), true);
        return false;
    }
    const double last = q.LastPrice;
    const double ask1 = q.AskPrice1;
    const double bid1 = q.BidPrice1;
    const double upper = q.UpperLimitPrice;
    const double lower = q.LowerLimitPrice;
    const std::string quoteText =
        price3(lower) + "," + price3(bid1) + "," + price3(last) + "," + price3(ask1) + "," + price3(upper);

    if (!present(last)) {
        if (!((type == 1 && present(ask1)) || (type == 2 && present(bid1)) || type == 12))
            return false;
    } else if (!present(ask1) && !present(bid1) && type != 0) {
        const int64_t suspect = g_suspectQuotes.fetch_add(1) + 1;
        const double lastGood = m_lastGoodPrice.load();
        if ((s.OrderCount - s.NextOrderNo <= 5 || suspect >= 3) && present(lastGood)) {
            WriteLog(Prefix() + LAN_GBK(",最新行情有误,距离结束不到5笔或连续3次异常,采用上次合理价") + price3(lastGood) +
                         LAN_GBK("报单;行情:") + quoteText + ";" + std::to_string(suspect) + "," +
                         std::to_string(s.NextOrderNo),
                     true);
            *price = lastGood;
            return true;
        }
        WriteLog(Prefix() + LAN_GBK(",行情数据有误,下一笔再报单") + "," + quoteText, true);
        return false;
    }

    const char direction = m_direction.load();
    if (m_secInfo && m_secInfo->PriceLimitFlag != 0) {
        if (present(lower) && std::fabs(last - lower) < kPresent && s.NoBuyAtLimitDown && lanengine::isBuyDirection(direction)) {
            if (m_priceCheckState.exchange(2) != 2)
                WriteLog(Prefix() + LAN_GBK(",已启用跌停不买,不报单,") + price3(last), true);
            return false;
        }
        if (present(upper) && std::fabs(upper - last) < kPresent && s.NoSellAtLimitUp && lanengine::isSellDirection(direction)) {
            if (m_priceCheckState.exchange(2) != 2)
                WriteLog(Prefix() + LAN_GBK(",已启用涨停不卖,不报单,") + price3(last), true);
            return false;
        }
    }

    double p = 0.0;
    if (type == 3) {
        p = s.OrderPrice;
        if (p < kMargin)
            p = lanengine::isBuyDirection(direction) ? upper : lanengine::isSellDirection(direction) ? lower : 0.0;
    } else {
        p = type == 12 ? s.OrderPrice : PriceOfType(&q, type);
        if (!present(p)) {
            if (m_priceCheckState.exchange(3) != 3)
                WriteLog(Prefix() + LAN_GBK(",限价单报单价格为零不报单,") + price3(p), true);
            return false;
        }
        if (type != 12)
            p = FloatPrice(s.FloatMode, s.FloatValue, p);
        if (present(upper) && p > upper + kMargin) {
            WriteLog(Prefix() + LAN_GBK(",拟委托价格") + price3(p) + LAN_GBK("大于涨停价") + price3(upper) +
                         LAN_GBK(",使用涨停价报单"),
                     true);
            p = upper;
        }
        if (present(lower) && p < lower - kMargin) {
            WriteLog(Prefix() + LAN_GBK(",拟委托价格") + price3(p) + LAN_GBK("小于跌停价") + price3(lower) +
                         LAN_GBK(",使用跌停价报单"),
                     true);
            p = lower;
        }
    }
    m_lastGoodPrice.store(p);
    g_suspectQuotes.store(0);
    m_priceCheckState.store(0);
    *price = p;
    return true;
}

double TwapStrategy::FloatPrice(int floatMode, double floatValue, double price)
{
    const int apiType = m_api->apiType();
    const double tick = m_priceTick.load();
    if (floatMode == 0 && apiType == 1) {
        if (m_securityCode.size() < 3 || m_securityCode[2] != 'H')
            return price + floatValue * tick;
        // Hong Kong connect prices move by the bands of the tick table.
        const int steps = int(floatValue);
        PaceEngineSpi *spi = m_api->spi();
        if (steps == 0 || !m_secInfo || !spi)
            return price;
        struct Band
        {
            double lower, upper, tick;
        };
        std::vector<Band> bands;
        for (const auto &entry : spi->TwapGetPriceTickMap(m_secInfo->SecurityKind[0], m_secInfo->SecurityKind[2], '1'))
            if (entry.second)
                bands.push_back({entry.second->PriceLower, entry.second->PriceUpper, entry.second->PriceTick});
        double p = price;
        for (int i = 0; i < std::abs(steps); ++i) {
            const Band *band = nullptr;
            for (const Band &b : bands) {
                const bool inside = steps > 0 ? (b.lower - kMargin < p && p < b.upper - kMargin)
                                              : (b.lower + kMargin < p && p < b.upper + kMargin);
                if (inside) {
                    band = &b;
                    break;
                }
            }
            if (!band)
                break;
            p += steps > 0 ? band->tick : -band->tick;
        }
        return p;
    }
    if (floatMode == 1 && (apiType == 1 || apiType == 2)) {
        // Decimals of the tick; without a usable tick, those of the security.
        int digits;
        if (tick > 0.0 && std::isfinite(tick))
            digits = int(std::trunc(std::round(-std::log10(tick) * 1e6) / 1e6));
        else
            digits = m_secInfo ? m_secInfo->PriceDigits : 3;
        digits = std::max(-6, std::min(digits, 8));
        const double scale = std::pow(10.0, digits);
        return std::round((price + price * floatValue / 100.0) * scale) / scale;
    }
    if (floatMode == 0 && apiType == 2)
        return price + floatValue * tick;
    return price;
}

} // namespace MYPACEENGINEAPI
