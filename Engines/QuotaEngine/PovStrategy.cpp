// A POV task: start, status changes, the participation step and the
// feedback of its orders. The algorithm is told in the engine's README.

#include "PovStrategy.h"

#include "QuotaEngineApiImpl.h"

#include "EngineDay.h"
#include "EngineTicks.h"
#include "EngineLog.h"
#include "EngineOrders.h"
#include "QuoteLevel.h"
#include "EngineSecurity.h"
#include "EngineText.h"

#include <algorithm>
#include <cmath>

using lanengine::formatTime;
using lanengine::kTicksPerSecond;
using lanengine::price3;

namespace MYQUOTAENGINEAPI {

namespace {

// Prices up to this count as missing. It lies just below 0.001, so a price of 0.001 still counts
// as given; it also serves as the tolerance when the last price is compared with a day's limit.
constexpr double kPresent = 0.000999;
constexpr double kMargin = 0.000001;

bool present(double price)
{
    return price > kPresent;
}

// The quote field of a price type (last, ask and bid levels, previous close,
// the day's limits); 0 for any other.
double priceOfType(const Quote &q, int priceType)
{
    double price = 0.0;
    return lanengine::quoteLevel(priceType, q, q.PreClosePrice, price) ? price : 0.0;
}

// Level 1..5 of the side a buy or sell order takes from.
double oppositePrice(const Quote &q, bool buy, int level)
{
    // A buy takes from the asks, a sell from the bids. level indexes the arrays unchecked, so it
    // must be 1 to 5; PriceFor and CapByDepth clamp the slice's depth to that.
    const double asks[5] = {q.AskPrice1, q.AskPrice2, q.AskPrice3, q.AskPrice4, q.AskPrice5};
    const double bids[5] = {q.BidPrice1, q.BidPrice2, q.BidPrice3, q.BidPrice4, q.BidPrice5};
    return buy ? asks[level - 1] : bids[level - 1];
}

int64_t oppositeVolume(const Quote &q, bool buy, int level)
{
    const int64_t asks[5] = {q.AskVolume1, q.AskVolume2, q.AskVolume3, q.AskVolume4, q.AskVolume5};
    const int64_t bids[5] = {q.BidVolume1, q.BidVolume2, q.BidVolume3, q.BidVolume4, q.BidVolume5};
    return buy ? asks[level - 1] : bids[level - 1];
}

int64_t untradedOf(const OrderRecord &o)
{
    // Widened before subtracting and held at 0: 1000 ordered, 300 traded and 200 cancelled leave
    // 500.
    return std::max<int64_t>(0, int64_t(o.VolumeTotalOriginal) - o.VolumeTraded - o.VolumeCanceled);
}

} // namespace

PovStrategy::PovStrategy(int id, QuotaEngineApiImpl *api) : m_api(api), m_id(id) {}

std::string PovStrategy::Prefix() const
{
    return LAN_GBK("[POV策略") + std::to_string(m_id) + "]" + m_securityCode;
}

void PovStrategy::Log(const std::string &line, bool post)
{
    lanengine::writeLog(m_api->spi(), line, post, m_api->now());
}

void PovStrategy::MessageBox(const std::string &text)
{
    lanengine::messageBox(m_api->spi(), text);
}

void PovStrategy::RefuseStart(const std::string &why)
{
    // Two tasks of one security are told apart only by their numbers.
    const std::string text = Prefix() + "," + why;
    MessageBox(text);
    Log(text, true);
}

// ---------------------------------------------------------------- set-up

void PovStrategy::SetSecurity(const std::string &code, const std::string &name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_securityCode = code;
    m_securityKey = lanengine::securityKeyOfCode(code);
    m_name = name;
    LoadSecInfo();
}

// Called with m_mutex held. The answer goes into a copy of the defaults and replaces m_secInfo on
// success; after a failed query the earlier values stay. Until a query has succeeded, Lot,
// MinVolume and MaxVolume fall back to fixed numbers.
void PovStrategy::LoadSecInfo()
{
    QuotaEngineSpi *spi = m_api->spi();
    if (!spi)
        return;
    MyPovSecInfo info = QuotaEngineApiImpl::defaultSecInfo();
    if (spi->PovGetSecurityInfo(m_securityKey, &info))
        m_secInfo = std::make_unique<MyPovSecInfo>(info);
}

int PovStrategy::Lot() const
{
    return m_secInfo ? std::max(m_secInfo->VolumeUnit, 1) : 100;
}

// Price type 3 is the market order and has its own minimum. The result is not below one lot: with
// a unit of 100, a minimum of 1 gives 100 and one of 200 gives 200.
int PovStrategy::MinVolume(int priceType) const
{
    if (!m_secInfo)
        return 100;
    const int minimum = priceType == 3 ? m_secInfo->MinMarketOrderVolume : m_secInfo->MinOrderVolume;
    return std::max({m_secInfo->VolumeUnit, minimum, 1});
}

int PovStrategy::MaxVolume(int priceType) const
{
    if (!m_secInfo)
        return 1000000;
    const int maximum = priceType == 3 ? m_secInfo->MaxMarketOrderVolume : m_secInfo->MaxLimitOrderVolume;
    return maximum > 0 ? maximum : 1000000;
}

int64_t PovStrategy::TotalVolume() const
{
    int64_t total = 0;
    for (const PovSliceField &s : m_slices)
        total += s.SliceVolume;
    return total;
}

void PovStrategy::AddSlice(const PovSliceField &slice)
{
    std::vector<PovSliceField> slices = Slices();
    slices.push_back(slice);
    SetSlices(std::move(slices));
}

void PovStrategy::SetSlices(std::vector<PovSliceField> slices)
{
    // Other methods rely on the sorted order: TickSlices moves m_curSlice forward through it, and
    // m_slices.back() is taken as the last window. m_runs is rebuilt along with it, because the
    // two vectors are read by the same index.
    std::lock_guard<std::mutex> lock(m_mutex);
    std::stable_sort(slices.begin(), slices.end(),
                     [](const PovSliceField &a, const PovSliceField &b) { return a.StartTime < b.StartTime; });
    m_slices.swap(slices);
    // New slices begin afresh; a running task's current slice is found again.
    RunsFromDay();
    if (m_status.load() == 1 && !m_additional) {
        const int64_t now = m_api->now();
        m_curSlice = 0;
        while (size_t(m_curSlice) < m_slices.size() && m_slices[size_t(m_curSlice)].EndTime <= now)
            ++m_curSlice;
    }
}

std::vector<PovSliceField> PovStrategy::Slices()
{
    // Hands out a copy with the run figures filled in. Committed volume is what is traded plus
    // what is still working, so a slice of 1000 with 700 committed, 500 of it traded, shows 300
    // left to place.
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<PovSliceField> out = m_slices;
    for (size_t i = 0; i < out.size() && i < m_runs.size(); ++i) {
        const SliceRun &r = m_runs[i];
        out[i].TradedVolume = r.traded;
        out[i].VolumeToPlace = std::max<int64_t>(0, out[i].SliceVolume - r.committed);
        out[i].OrderCount = r.orders;
        out[i].NextOrderNo = r.orders + 1;
        out[i].MaxVolumePerOrder = MaxVolume(out[i].PriceType);
    }
    return out;
}

MYSTRATEGYBASEAPI::MyStrategyField PovStrategy::Record()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    MYSTRATEGYBASEAPI::MyStrategyField r{};
    r.Language = m_api->language();
    r.ApiType = m_api->apiType();
    r.StrategyType = 2;
    r.StrategyID = m_id;
    lanengine::putText(r.SecurityCode, m_securityCode);
    lanengine::putText(r.SecurityKey, m_securityKey);
    lanengine::putText(r.StrategyName, m_name);
    r.Status = m_status.load();
    lanengine::putText(r.StatusTime, m_statusTime);
    lanengine::putText(r.MarketDataTime, m_marketTime);
    r.AvgTradePrice = m_tradedVolume > 0 ? m_tradedAmount / double(m_tradedVolume) : 0.0;
    r.Direction = m_direction;
    r.IsAdditional = m_additional ? 1 : 0;
    r.TotalVolume = TotalVolume();
    r.TradedVolume = m_tradedVolume;
    // Pending is what is committed but not traded. The start of an additional run keeps the open
    // volume in m_addRun and sets the slices' figures to zero, so it is not counted twice.
    int64_t working = m_additional ? m_addRun.committed - m_addRun.traded : 0;
    for (const SliceRun &run : m_runs)
        working += run.committed - run.traded;
    r.PendingVolume = std::max<int64_t>(0, working);
    r.CurrentRound = m_curSlice < int(m_slices.size()) ? m_curSlice : -1;
    return r;
}

char PovStrategy::Direction()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_direction;
}

void PovStrategy::SetDirection(char direction)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_direction = direction;
}

void PovStrategy::SetAdditional(bool additional)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_additional = additional;
}

void PovStrategy::SetMarketTime(const std::string &text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_marketTime = text;
}

void PovStrategy::SetPriceTick(double tick)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_priceTick = tick;
}

bool PovStrategy::IsEndTimePassed()
{
    // Judged by time of day: the last slice's end is put on today's date, so the date stored in
    // the slice does not count. Without slices nothing has passed.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_slices.empty())
        return false;
    const int64_t now = m_api->now();
    int h = 0, m = 0, s = 0;
    lanengine::parseTimeText(formatTime(m_slices.back().EndTime), h, m, s);
    return lanengine::todayAt(now, h, m, s) < now;
}

void PovStrategy::MarkDeleted()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_deleted = true;
}

// ---------------------------------------------------------------- status

std::string PovStrategy::CompletedText() const
{
    return m_api->language() == 1 ? std::string("completed") : LAN_GBK("执行完成");
}

std::string PovStrategy::StatusText(int status) const
{
    const int key = lanengine::statusTextKey(status, m_additional);
    if (!key)
        return std::string();
    if (status == -2 && !m_slices.empty())
        return m_api->text(key) + formatTime(m_slices.back().EndTime);
    return m_api->text(key);
}

// Changes the status with m_mutex held and returns the orders to withdraw, which the caller passes
// to SendCancels after unlocking. The codes as used here: 0 not started, 1 running, -1 program
// exit, -2 ended, -3 stopped, -4 paused, -5 paused by itself after a refused order. A repeat that
// changes nothing returns an empty list.
PovStrategy::CancelList PovStrategy::SetStatusLocked(int status, const std::string &reason)
{
    const int current = m_status.load();
    if (status == -3 && (current == -3 || current == -2)) {
        Log(Prefix() + LAN_GBK("已经停止！"), true);
        return {};
    }
    // An end is told once: a finished task does not end again.
    if (status == -2 && current == -2)
        return {};
    if (status == -4 && current == -5) {
        Log(Prefix() + LAN_GBK("已经暂停！"), true);
        return {};
    }
    m_status.store(status);
    m_statusTime = formatTime(m_api->now());
    Log(lanengine::statusLine(Prefix(), status, m_pauseSeq, m_stopSeq, reason.empty() ? StatusText(status) : reason),
        true);
    // An auto-paused task keeps its orders; every other change withdraws them.
    return status == -5 ? CancelList() : OpenOrdersToCancel();
}

// Marks the orders and copies their latest returns, because the cancels are sent after the lock is
// gone and m_orders may have changed by then. Orders with a cancel already requested are included.
// In an additional run the exemption for cancel type 2 does not apply.
PovStrategy::CancelList PovStrategy::OpenOrdersToCancel()
{
    CancelList out;
    for (auto &entry : m_orders) {
        OrderInfo &o = entry.second;
        if (!o.open || o.finished)
            continue;
        // Slices cancelled by hand keep their orders; the others' go.
        if (!m_additional && o.slice >= 0 && size_t(o.slice) < m_slices.size() &&
            m_slices[size_t(o.slice)].CancelType == 2)
            continue;
        o.cancelRequested = true;
        out.push_back(o.last);
    }
    return out;
}

// Called without m_mutex: the callback is entered directly, and if it led back into the task on
// the same thread, the non-recursive mutex would deadlock.
void PovStrategy::SendCancels(const CancelList &cancels)
{
    QuotaEngineSpi *spi = m_api->spi();
    const int apiType = m_api->apiType();
    for (const OrderRecord &o : cancels) {
        int result = -99;
        if (apiType == 1) {
            MIRUSTOCKAPI::CMIRUMkplInputOrderActionField c;
            lanengine::fillCancel(c, o);
            if (spi)
                result = spi->PovReqStockOrderAction(&c);
        } else if (apiType == 2) {
            MIRUCREDITAPI::CMIRUMkplInputOrderActionField c;
            lanengine::fillCancel(c, o);
            if (spi)
                result = spi->PovReqCreditOrderAction(&c);
        } else {
            continue;
        }
        Log(Prefix() + LAN_GBK(",撤单,") + lanengine::fieldText(o.SecurityID) + "," + price3(o.LimitPrice) + "," +
                (result == 0 ? LAN_GBK("发送撤单成功,") : LAN_GBK("发送撤单失败,")) + std::to_string(o.OrderRef) +
                "," + lanengine::fieldText(o.OrderSysID),
            result != 0);
    }
}

void PovStrategy::SetStatus(int status)
{
    CancelList cancels;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_deleted)
            return;
        cancels = SetStatusLocked(status);
    }
    SendCancels(cancels);
}

void PovStrategy::StopAtExit()
{
    CancelList cancels;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_deleted)
            return;
        // An auto-paused task kept its orders, so they are withdrawn here without touching its
        // status. A stop, pause or end through SetStatusLocked has withdrawn them already.
        const int current = m_status.load();
        if (current == 1)
            cancels = SetStatusLocked(-1, m_api->language() == 1 ? std::string("program exit") : LAN_GBK("程序退出"));
        else if (current == -5)
            cancels = OpenOrdersToCancel();
    }
    SendCancels(cancels);
}

MYSTRATEGYBASEAPI::MyTaskRunState PovStrategy::RunState()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    MYSTRATEGYBASEAPI::MyTaskRunState r{};
    r.Status = m_status.load();
    r.StartCount = m_startCount;
    r.StopCount = m_stopSeq;
    r.PauseCount = m_pauseSeq;
    r.RunNumber = m_runNumber;
    return r;
}

void PovStrategy::Start()
{
    CancelList cancels;
    {
        // Decides under one lock whether to refuse, to end at once, to resume after a pause or to
        // begin anew, as a fresh or an additional run. Refusals return before any run figure is
        // changed. Cancels of earlier orders are gathered here and sent after unlocking.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_deleted)
            return;
        QuotaEngineSpi *spi = m_api->spi();
        if (m_status.load() == 1) {
            Log(Prefix() + LAN_GBK("正在运行！"), true);
            return;
        }
        if (!spi || !spi->PovIsAppRunning()) {
            Log(Prefix() + LAN_GBK(",父窗口指针为空，不可启动策略！"), true);
            return;
        }
        if (m_slices.empty()) {
            RefuseStart(LAN_GBK("没有设置时间片,不可启动"));
            return;
        }
        LoadSecInfo();
        // A slice's total or largest order below the smallest order would
        // never place any: the task is refused, each field named as the task
        // file's header names it.
        for (size_t i = 0; i < m_slices.size(); ++i) {
            const PovSliceField &s = m_slices[i];
            if (m_additional && i + 1 < m_slices.size())
                continue;   // the additional run orders by the last slice only
            // With a minimum of 100, a slice total of 50 is refused, and so is a single-order
            // maximum of 50; a maximum of 0 means no limit and passes.
            const int minimum = MinVolume(m_additional ? s.AddPriceType : s.PriceType);
            std::string text;
            // The additional run places what the task has left, not a slice's total.
            if (!m_additional && s.SliceVolume < minimum)
                text = lanengine::format(LAN_GBK("时间片%d委托总量%lld小于最小单笔数量%d").c_str(), int(i) + 1,
                                         static_cast<long long>(s.SliceVolume), minimum);
            else if (s.MaxSingleVolume > 0 && s.MaxSingleVolume < minimum)
                text = lanengine::format(LAN_GBK("时间片%d单笔最大%d小于最小单笔数量%d").c_str(), int(i) + 1,
                                         s.MaxSingleVolume, minimum);
            else
                continue;
            RefuseStart(text + LAN_GBK(",不可启动"));
            return;
        }
        const int64_t now = m_api->now();
        const int previous = m_status.load();
        // Leaving either kind of pause keeps the traded figures; any other earlier status makes
        // the start a fresh or an additional run.
        const bool resume = previous == -4 || previous == -5;
        const PovSliceField &last = m_slices.back();
        bool finishNow = false;
        bool finishReason = false;   // it ends having reached its total
        if (m_additional) {
            if (last.AddVolumePerOrder <= 0) {
                RefuseStart(
                    lanengine::format(LAN_GBK("一键撤补每笔数量(%d)无效，要求大于0").c_str(), last.AddVolumePerOrder));
                return;
            }
            // A rest below the smallest order cannot be placed: 10000 planned and 9950 traded
            // leave 50, under a minimum of 100, so the task ends as completed.
            finishNow = TotalVolume() - m_tradedVolume < MinVolume(last.AddPriceType);
            finishReason = finishNow;
        } else {
            finishNow = lanengine::secondsOf(now) > lanengine::secondsOf(last.EndTime);
            if (!m_dayOrders.empty() && resume) {
                // A restored task with nothing left of its total is done.
                int64_t dayVolume = 0;
                double dayAmount = 0.0;
                DayTraded(dayVolume, dayAmount);
                // m_tradedVolume took over the day's trades at the restore and may have grown
                // since, so the larger of the two is used and not their sum. Volume still working
                // counts as used: 10000 planned, 7000 traded and 3000 working leave nothing.
                const bool nothingLeft = TotalVolume() - std::max(m_tradedVolume, dayVolume) -
                                             lanengine::dayWorking(m_dayOrders) <
                                         MinVolume(last.PriceType);
                finishReason = nothingLeft && !finishNow;
                finishNow = finishNow || nothingLeft;
            }
        }
        if (finishNow) {
            cancels = SetStatusLocked(-2, finishReason ? CompletedText() : std::string());
        } else {
            const int64_t run = m_startCount + 1;
            if (!resume && !m_additional) {
                // A fresh run counts from nothing, also after a restore; the
                // day's orders stay known as those of an earlier run.
                m_dayOrders.clear();
                m_dayOrderOf.clear();
                m_tradedVolume = 0;
                m_tradedAmount = 0.0;
                RunsFromDay();
            } else if (!resume) {
                // The additional run places what the task has not traded.
                RunsFromDay();
                for (SliceRun &r : m_runs)
                    r.committed = r.traded = 0;
            } else {
                const std::vector<lanengine::DayPart> day =
                    lanengine::dayBySlice(m_slices, m_dayOrders, m_api->now());
                for (size_t i = 0; i < m_runs.size(); ++i) {
                    SliceRun &r = m_runs[i];
                    // Rebuilt as traded plus working; the loop below adds the open orders that are
                    // not the day's: 300 traded and an order with 200 untraded make 500.
                    r.committed = r.traded + (i < day.size() ? day[i].working : 0);
                    // -1 makes the next quote restart the participation count, and 0 as the last
                    // order time lets the first order go without waiting for the interval.
                    r.baseVolume = -1;
                    r.lastOrderAt = 0;
                }
            }
            m_addRun = SliceRun();
            // Orders still working carry on in the new run when it resumes
            // (their ends give their volume back to it) and in the
            // additional run (which places only what they do not hold).
            int64_t openTotal = 0;
            for (auto &entry : m_orders) {
                OrderInfo &o = entry.second;
                // The day's orders are held by the day's working volume.
                if (!o.open || o.finished || !(resume || m_additional) || m_dayOrderOf.count(entry.first))
                    continue;
                const int64_t untraded = untradedOf(o.last);
                openTotal += untraded;
                // Moved to the new run, so that RunOf finds its figures; an order left in its old
                // run is recorded but no longer counted.
                o.run = run;
                if (!m_additional && o.slice >= 0 && size_t(o.slice) < m_runs.size())
                    m_runs[size_t(o.slice)].committed += untraded;
            }
            // What is committed already is not set against market volume counted from now on;
            // TickSlices subtracts this base.
            for (SliceRun &r : m_runs)
                r.committedBase = r.committed;
            if (m_additional) {
                // Open orders count as committed from the start: 10000 planned, 4000 traded and
                // 1000 open give a target of 6000 with 1000 committed, so 5000 may still be
                // placed. An order cancelled later lowers the committed volume, and its rest can
                // be placed again.
                m_addTarget = std::max<int64_t>(0, TotalVolume() - m_tradedVolume - lanengine::dayWorking(m_dayOrders));
                m_addRun.committed = openTotal;
            }
            m_curSlice = 0;
            while (size_t(m_curSlice) < m_slices.size() && m_slices[size_t(m_curSlice)].EndTime <= now)
                ++m_curSlice;
            m_startCount = run;
            // m_runNumber goes into the order tags and counts fresh runs; resumed and additional
            // runs keep it, while m_startCount rises with each start that gets this far.
            if (!m_additional && previous != -4 && previous != -5)
                ++m_runNumber;
            // The status lines show these counts, so the one belonging to the pause or stop just
            // left goes up. A start from 0 raises both; one after an end or a program exit raises
            // neither.
            if (previous == -5 || previous == -4) {
                ++m_pauseSeq;
            } else if (previous == -3) {
                ++m_stopSeq;
            } else if (previous == 0) {
                ++m_pauseSeq;
                ++m_stopSeq;
            }
            // After an auto-pause the orders kept then go on; from any other status those still
            // open are withdrawn, and their ends give the volume back to a run that took them
            // over.
            if (previous != -5)
                cancels = OpenOrdersToCancel();
            m_boundsState = 0;
            m_priceState = 0;
            m_status.store(1);
            Log(Prefix() + LAN_GBK("第") + std::to_string(m_startCount) + LAN_GBK("次启动！") +
                    (m_additional ? LAN_GBK("(一键撤补)") : std::string()),
                true);
        }
    }
    SendCancels(cancels);
}

// ---------------------------------------------------------------- the step

bool PovStrategy::FetchQuote(Quote &out)
{
    QuotaEngineSpi *spi = m_api->spi();
    if (!spi)
        return false;
    const Quote *quote = spi->PovGetMarketData(m_securityKey);
    if (!quote)
        return false;
    out = *quote;   // the callback's record may change with its next answer
    return true;
}

void PovStrategy::Tick()
{
    // A quick test without the lock; it is repeated under the lock after the quote is fetched,
    // because a stop or delete may come in between. The callbacks for the quote and the midday
    // break are made before locking.
    if (m_status.load() != 1)
        return;
    Quote quote;
    const bool haveQuote = FetchQuote(quote);
    // Orders rest over the midday break: no automatic cancel then.
    QuotaEngineSpi *spi = m_api->spi();
    const bool cancelAllowed = spi && spi->PovIsNotLunchBreak();
    CancelList cancels;
    std::string boxText;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_deleted || m_status.load() != 1 || !haveQuote)
            return;
        const int64_t now = m_api->now();
        m_marketTime = lanengine::fieldText(quote.UpdateTime);
        if (OutsideSession(now, cancels, boxText)) {
            // nothing is placed
        } else if (m_additional) {
            TickAdditional(quote, now);
        } else {
            TickSlices(quote, now, cancels);
        }
        if (m_status.load() == 1 && cancelAllowed)
            AutoCancel(now);
    }
    if (!boxText.empty())
        MessageBox(boxText);
    SendCancels(cancels);
}

bool PovStrategy::OutsideSession(int64_t now, CancelList &syncCancels, std::string &boxText)
{
    // Returns true when no order may go out now. It either waits, saying so once per wait, or ends
    // the task when its window holds no further session: at 11:45 a window until 14:00 waits for
    // 13:00, one until 12:30 ends.
    if (lanengine::inTradingSession(now)) {
        m_sessionNoted = false;
        return false;
    }
    if (m_slices.empty())
        return true;
    // The additional run has no window of its own: it may go on until the close.
    const int64_t end = m_additional ? lanengine::todayAt(now, 15, 0, 0) : m_slices.back().EndTime;
    if (lanengine::sessionTimeBetween(now, end)) {
        if (!m_sessionNoted) {
            m_sessionNoted = true;
            Log(Prefix() + LAN_GBK(",非交易时段,等待") + formatTime(lanengine::nextSessionStart(now)) +
                    LAN_GBK("开市后报单"),
                true);
        }
        return true;
    }
    boxText = Prefix() + LAN_GBK(",非交易时段,委托时段内已无交易时间(09:30-11:30,13:00-15:00),") +
              LAN_GBK("余下数量不报单,策略结束");
    Log(boxText, true);
    m_curSlice = int(m_slices.size());
    syncCancels = SetStatusLocked(-2);
    return true;
}

void PovStrategy::TickSlices(const Quote &q, int64_t now, CancelList &syncCancels)
{
    // Runs with m_mutex held, in a fixed order: leave ended slices, start the market count, check
    // the price bounds and the interval, then work out the volume. The count starts before the
    // bounds are checked, so what the market trades while the price is out of bounds still raises
    // the target.
    const int count = int(m_slices.size());
    while (m_curSlice >= 0 && m_curSlice < count &&
           lanengine::secondsOf(now) > lanengine::secondsOf(m_slices[size_t(m_curSlice)].EndTime)) {
        const int ended = m_curSlice;
        const SliceRun &r = m_runs[size_t(ended)];
        Log(Prefix() + LAN_GBK(",时间片") + std::to_string(ended + 1) + LAN_GBK("结束,成交") +
                std::to_string(r.traded) + "/" + std::to_string(m_slices[size_t(ended)].SliceVolume),
            true);
        // What an ended slice still has working is withdrawn, unless its
        // orders are cancelled by hand.
        if (m_slices[size_t(ended)].CancelType != 2)
            for (auto &entry : m_orders)
                if (entry.second.slice == ended && entry.second.run == m_startCount && entry.second.open &&
                    !entry.second.finished && !entry.second.cancelRequested)
                    PostCancel(entry.first, entry.second);
        ++m_curSlice;
        // The task number travels as the pointer's value, so there is no object behind it to read
        // or free.
        if (m_curSlice < count)
            if (QuotaEngineSpi *spi = m_api->spi())
                spi->RspPostMessage(2, reinterpret_cast<void *>(intptr_t(m_id)));
    }
    if (m_curSlice < 0 || m_curSlice >= count) {
        syncCancels = SetStatusLocked(-2);
        return;
    }
    const PovSliceField &s = m_slices[size_t(m_curSlice)];
    SliceRun &run = m_runs[size_t(m_curSlice)];
    if (now < s.StartTime)
        return;
    // The participation count starts with the first quote of the slice; a
    // cumulative volume that went back (a new day) starts it again.
    if (run.baseVolume < 0 || q.Volume < run.baseVolume) {
        run.baseVolume = q.Volume;
        run.committedBase = run.committed;
    }
    const double last = q.LastPrice;
    const bool belowLower = present(s.LowerPrice) && present(last) && last < s.LowerPrice - kMargin;
    const bool aboveUpper = present(s.UpperPrice) && present(last) && last > s.UpperPrice + kMargin;
    if (belowLower || aboveUpper) {
        if (m_boundsState != 1)
            Log(Prefix() + LAN_GBK(",行情最新价") + price3(last) +
                    (belowLower ? LAN_GBK("低于下限价格") + price3(s.LowerPrice)
                                : LAN_GBK("高于上限价格") + price3(s.UpperPrice)) +
                    LAN_GBK(",不报单"),
                true);
        m_boundsState = 1;
        return;
    }
    m_boundsState = 0;
    const int64_t interval = std::max(1, s.OrderInterval);
    if (run.lastOrderAt != 0 && now < run.lastOrderAt + interval * kTicksPerSecond)
        return;
    const double ratio = std::min(std::max(s.SweepRatio, 0.0), 100.0) / 100.0;
    const int64_t marketVolume = q.Volume - run.baseVolume;
    // With 50000 traded in the market since the base and a ratio of 20 percent, the target is
    // 10000, or the slice's volume if that is smaller.
    const int64_t target = std::min<int64_t>(s.SliceVolume, int64_t(std::floor(double(marketVolume) * ratio)));
    // Own volume since the base is set against the target, all of it against the slice: target
    // 5000, 3000 committed with 1000 of it before the base, and a slice volume of 8000 give a
    // shortfall of 3000 and room for 5000, so 3000 is wanted.
    const int64_t shortfall = target - (run.committed - run.committedBase);
    const int64_t room = s.SliceVolume - run.committed;
    int64_t want = std::min(shortfall, room);
    if (!m_dayOrders.empty()) {
        // With the day before the restore counted in, never past the total.
        int64_t committed = 0;
        for (const SliceRun &r : m_runs)
            committed += r.committed;
        want = std::min(want, TotalVolume() - committed);
    }
    if (s.MaxSingleVolume > 0)
        want = std::min<int64_t>(want, s.MaxSingleVolume);
    want = std::min<int64_t>(want, MaxVolume(s.PriceType));
    const int lot = Lot();
    // Rounded after the caps, which need not be whole lots: 3050 becomes 3000 with a lot of 100. A
    // zero or negative want ends at the test below, as the minimum is at least 1; what is not
    // placed stays in the shortfall for a later tick.
    want = want / lot * lot;
    if (want < MinVolume(s.PriceType))
        return;
    Place(q, s, run, m_curSlice, s.PriceType, int(want), now);
}

// Places portions at a fixed interval without regard to market volume, with the settings of the
// last slice. The target limits the last portion: 500 per order, a target of 1200 and 1000
// committed give 200.
void PovStrategy::TickAdditional(const Quote &q, int64_t now)
{
    if (m_slices.empty())
        return;
    const int lastIndex = int(m_slices.size()) - 1;
    const PovSliceField &s = m_slices.back();
    const int type = s.AddPriceType;
    const int64_t interval = s.AddOrderInterval > 0 ? s.AddOrderInterval : 5;
    if (m_addRun.lastOrderAt != 0 && now < m_addRun.lastOrderAt + interval * kTicksPerSecond)
        return;
    int64_t want = std::min<int64_t>(s.AddVolumePerOrder, m_addTarget - m_addRun.committed);
    if (s.MaxSingleVolume > 0)
        want = std::min<int64_t>(want, s.MaxSingleVolume);
    want = std::min<int64_t>(want, MaxVolume(type));
    const int lot = Lot();
    want = want / lot * lot;
    if (want < MinVolume(type))
        return;
    Place(q, s, m_addRun, lastIndex, type, int(want), now);
}

bool PovStrategy::PriceFor(const Quote &q, const PovSliceField &s, int priceType, double &price)
{
    // Gives false when nothing may be placed, with price left unset; Place then stops before
    // booking anything. m_priceState keeps the last reason, so it is logged once until a price is
    // found or the reason changes.
    const bool buy = lanengine::isBuyDirection(m_direction);
    const bool sell = lanengine::isSellDirection(m_direction);
    const double upper = q.UpperLimitPrice;
    const double lower = q.LowerLimitPrice;
    const double last = q.LastPrice;
    if (m_secInfo && m_secInfo->PriceLimitFlag != 0) {
        const bool limitDown = present(lower) && std::fabs(last - lower) < kPresent;
        const bool limitUp = present(upper) && std::fabs(upper - last) < kPresent;
        // The two switches apply when the security has price limits and the last price stands at
        // one, within kPresent: a buy at limit down, a sell at limit up.
        if ((buy && limitDown && s.NoBuyAtLimitDown) || (sell && limitUp && s.NoSellAtLimitUp)) {
            if (m_priceState != 2)
                Log(Prefix() + (buy ? LAN_GBK(",已启用跌停不买,不报单,") : LAN_GBK(",已启用涨停不卖,不报单,")) +
                        price3(last),
                    true);
            m_priceState = 2;
            return false;
        }
    }
    const int depth = std::min(std::max(s.Depth, 1), 5);
    double p = 0.0;
    if (priceType == 3) {
        // A market order is protected by the slice's limit price, else it
        // sweeps no deeper than the slice's depth.
        if (s.ProtectPrice > kMargin) {
            p = s.ProtectPrice;
        } else if (buy || sell) {
            // Goes from the deepest level toward the best and takes the first with a price: depth
            // 5 with three asks filled gives the third. If the side is empty, a buy falls back to
            // the day's upper limit and a sell to the lower.
            for (int level = depth; level >= 1 && !present(p); --level)
                p = oppositePrice(q, buy, level);
            if (!present(p))
                p = buy ? upper : lower;
        }
    } else {
        p = priceOfType(q, priceType);
        // The level at the slice's depth bounds a limit order too: a buy at 10.05 with depth 2 and
        // a second ask of 10.02 goes out at 10.02. If that level is empty there is no bound.
        const double bound = (buy || sell) ? oppositePrice(q, buy, depth) : 0.0;
        if (present(bound) && ((buy && p > bound + kMargin) || (sell && p < bound - kMargin)))
            p = bound;
    }
    if (present(upper) && p > upper + kMargin)
        p = upper;
    if (present(lower) && p < lower - kMargin)
        p = lower;
    if (!present(p)) {
        if (m_priceState != 1)
            Log(Prefix() + LAN_GBK(",报单价格为零,不报单,") + price3(p), true);
        m_priceState = 1;
        return false;
    }
    m_priceState = 0;
    price = p;
    return true;
}

int PovStrategy::CapByDepth(const Quote &q, const PovSliceField &s, double price, int volume) const
{
    // Limits an order that would trade at once to the volume shown at levels it can reach. With
    // depth 5, a buy at 10.02 against asks of 300 at 10.00, 500 at 10.01 and 900 at 10.03 is cut
    // to 800; if no volume is shown, it keeps its size.
    const bool buy = lanengine::isBuyDirection(m_direction);
    const bool sell = lanengine::isSellDirection(m_direction);
    if (!buy && !sell)
        return volume;
    const double best = oppositePrice(q, buy, 1);
    const bool crosses = present(best) && (buy ? price >= best - kMargin : price <= best + kMargin);
    if (!crosses)
        return volume;   // a resting order takes nothing from the book
    const int depth = std::min(std::max(s.Depth, 1), 5);
    int64_t visible = 0;
    for (int level = 1; level <= depth; ++level) {
        const double p = oppositePrice(q, buy, level);
        if (present(p) && (buy ? p <= price + kMargin : p >= price - kMargin))
            visible += std::max<int64_t>(0, oppositeVolume(q, buy, level));
    }
    return visible > 0 ? int(std::min<int64_t>(volume, visible)) : volume;
}

bool PovStrategy::Place(const Quote &q, const PovSliceField &s, SliceRun &run, int sliceIndex, int priceType,
                        int volume, int64_t now)
{
    // Settles price and size first and books the order last, so a false return leaves the run's
    // figures and its interval untouched and the next tick may try again.
    double price = 0.0;
    if (!PriceFor(q, s, priceType, price))
        return false;
    const int lot = Lot();
    volume = CapByDepth(q, s, price, volume) / lot * lot;
    if (volume < MinVolume(priceType))
        return false;
    QuotaEngineSpi *spi = m_api->spi();
    if (!spi)
        return false;
    auto *order = new MYSTRATEGYBASEAPI::MyOrderInsertInfo{};
    order->ExchangeID = q.ExchangeID;
    lanengine::putText(order->SecurityID, lanengine::fieldText(q.SecurityID));
    order->Direction = m_direction;
    order->LimitPrice = price;
    order->Volume = volume;
    // The "P" tells the day's orders of a POV task from a TWAP task's of the
    // same number after a restart.
    lanengine::putText(order->StrategyTag, lanengine::runTag(m_id, "P", m_runNumber));
    order->MarketSnapshot = q;
    order->StrategyType = 2;
    order->StrategyID = m_id;
    order->SliceIndex = sliceIndex;
    order->StartCount = m_startCount;
    order->PriceType = priceType;
    // Booked before the order is sent, so the next tick does not place the same volume again.
    // AddOffsetNumber, OnRspOrderInsert or the order's end gives back what did not trade.
    run.committed += volume;
    run.orders += 1;
    run.lastOrderAt = now;
    Log(Prefix() + LAN_GBK(",时间片") + std::to_string(sliceIndex + 1) + LAN_GBK(",委托") + std::to_string(volume) +
            "@" + price3(price) + LAN_GBK(",市场成交量") + std::to_string(run.baseVolume >= 0 ? q.Volume - run.baseVolume : 0),
        false);
    spi->RspPostMessage(3, order);
    return true;
}

void PovStrategy::PostCancel(const std::string &, OrderInfo &o)
{
    // Posts the cancel as a message where SendCancels calls the order action directly, and is used
    // with m_mutex held. An order without a return yet has nothing to fill the request from; it is
    // left unmarked and can be tried again.
    QuotaEngineSpi *spi = m_api->spi();
    if (!spi || !o.seen)
        return;
    o.cancelRequested = true;
    auto *cancel = new MYSTRATEGYBASEAPI::MyOrderActionInfo;
    lanengine::fillCancelRequest(*cancel, o.last, m_id, 2);
    spi->RspPostMessage(4, cancel);
}

void PovStrategy::AutoCancel(int64_t now)
{
    for (auto &entry : m_orders) {
        OrderInfo &o = entry.second;
        if (!o.open || o.finished || o.cancelRequested || o.run != m_startCount)
            continue;
        int seconds = 0;
        if (m_additional) {
            seconds = m_slices.empty() ? 0 : m_slices.back().AddCancelSeconds;
        } else if (o.slice >= 0 && size_t(o.slice) < m_slices.size()) {
            const PovSliceField &s = m_slices[size_t(o.slice)];
            seconds = s.CancelType == 2 ? 0 : s.CancelSeconds;
        }
        if (seconds > 0 && now - o.sentAt > int64_t(seconds) * kTicksPerSecond)
            PostCancel(entry.first, o);
    }
}

void PovStrategy::CheckFinished(CancelList &syncCancels)
{
    if (m_status.load() != 1 || m_slices.empty())
        return;
    // Done means that the rest is below the smallest order, not that it is zero. The end withdraws
    // orders still open, and the caller sends those cancels.
    const int type = m_additional ? m_slices.back().AddPriceType : m_slices.back().PriceType;
    if (TotalVolume() - m_tradedVolume < MinVolume(type))
        syncCancels = SetStatusLocked(-2, CompletedText());
}

// Finds the figures a change in volume belongs to; null tells the caller to change nothing. The
// pointer goes stale when m_runs is assigned anew, so it must be used under the same lock.
PovStrategy::SliceRun *PovStrategy::RunOf(int sliceIndex, int64_t run)
{
    if (run != m_startCount)
        return nullptr;   // orders of an earlier run are only recorded
    if (m_additional)
        return &m_addRun;
    if (sliceIndex >= 0 && size_t(sliceIndex) < m_runs.size())
        return &m_runs[size_t(sliceIndex)];
    return nullptr;
}

// ---------------------------------------------------------------- the day before a restore

void PovStrategy::RunsFromDay()
{
    m_runs.assign(m_slices.size(), SliceRun());
    const std::vector<lanengine::DayPart> day = lanengine::dayBySlice(m_slices, m_dayOrders, m_api->now());
    for (size_t i = 0; i < m_runs.size(); ++i) {
        m_runs[i].traded = day[i].traded;
        // Working volume may still trade, so it counts as committed: 600 traded and 200 working
        // give 800.
        m_runs[i].committed = day[i].traded + day[i].working;
    }
}

void PovStrategy::DayTraded(int64_t &volume, double &amount) const
{
    volume = 0;
    amount = 0.0;
    for (const MYSTRATEGYBASEAPI::MyTaskDayOrderField &o : m_dayOrders) {
        volume += o.TradedVolume;
        amount += o.TradedAmount;
    }
}

void PovStrategy::RestoreDay(std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders,
                             const MYSTRATEGYBASEAPI::MyTaskRunState *state)
{
    // Takes the day's orders over before the first start. The figures are set first, then the
    // orders are adopted into m_orders, and the counts and the status come last, chosen by whether
    // the runs before the restart are known.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only a task that has not run since it was added: a running one knows
    // its own orders.
    if (m_deleted || m_startCount != 0 || m_status.load() != 0)
        return;
    // With its runs known, the figures are those of the latest run; the
    // orders of earlier runs stay the task's without counting in them.
    int64_t lastRun = 0;
    MYSTRATEGYBASEAPI::MyTaskRunState stale{};
    const std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> past =
        lanengine::splitLatestRun(orders, state, stale, lastRun);
    const lanengine::DayPart total = lanengine::dayTotals(orders);
    if (lastRun == 0 && total.traded + total.working <= 0)
        return;
    m_dayOrders = std::move(orders);
    m_tradedVolume = total.traded;
    m_tradedAmount = total.amount;
    RunsFromDay();
    // The orders of the earlier run are the task's own: their returns reach
    // it, and a stop or a new start cancels those still working. They belong
    // to run 0, which no start of this task ever has, so only the latest
    // run's count in its figures.
    const int64_t now = m_api->now();
    // Enters one order as if it had been sent and returned already. The key must equal the one
    // OnRtnOrder builds, or later returns would not find the order.
    const auto adopt = [&](const MYSTRATEGYBASEAPI::MyTaskDayOrderField &d) -> std::string {
        const std::string key = lanengine::dayOrderKey(d.Order);
        OrderInfo &o = m_orders[key];
        o.slice = m_slices.empty() ? 0 : int(lanengine::daySliceOf(m_slices, d, now));
        o.run = 0;
        int h = 0, mi = 0, se = 0;
        o.sentAt = lanengine::parseTimeText(lanengine::fieldText(d.InsertTime), h, mi, se)
                       ? lanengine::todayAt(now, h, mi, se)
                       : now;
        o.seen = true;
        o.open = d.WorkingVolume > 0;
        o.finished = !o.open;
        o.last = d.Order;
        const std::string sysID = lanengine::fieldText(d.Order.OrderSysID);
        if (!sysID.empty())
            m_keyOfSysId[sysID] = key;
        return key;
    };
    // The map keeps positions in m_dayOrders, so that vector must not be reordered while the map
    // is in use. Orders of earlier runs are adopted without an entry, and TakeDayReturn passes
    // them over.
    for (size_t i = 0; i < m_dayOrders.size(); ++i)
        if (lanengine::dayOrderKnown(m_dayOrders[i]))
            m_dayOrderOf[adopt(m_dayOrders[i])] = i;
    for (const MYSTRATEGYBASEAPI::MyTaskDayOrderField &d : past)
        if (lanengine::dayOrderKnown(d))
            adopt(d);
    const int type = m_slices.empty() ? 0 : m_slices.back().PriceType;
    const bool done = TotalVolume() - total.traded - total.working < MinVolume(type);
    int status;
    // state is dereferenced in this branch alone, so lastRun above 0 must mean that it is not
    // null.
    if (lastRun > 0) {
        // It ran today: its counts go on from the day's.
        m_startCount = state->StartCount;
        m_stopSeq = std::max<int64_t>(state->StopCount, 1);
        m_pauseSeq = std::max<int64_t>(state->PauseCount, 1);
        m_runNumber = lastRun;
        status = lanengine::restoredStatus(state->Status, done);
    } else {
        // The task ran at least once today: its run and stop counts go on.
        m_startCount = 1;
        m_stopSeq = 1;
        m_pauseSeq = 1;
        m_runNumber = 1;
        // Paused, so that the next start resumes and counts the day's trades; a fresh start would
        // drop them.
        status = done ? -2 : -4;
    }
    // Stored directly: SetStatusLocked would gather the day's working orders for cancelling.
    m_status.store(status);
    m_statusTime = formatTime(m_api->now());
    Log(Prefix() + (lastRun > 0 ? lanengine::dayRestoredText(total, status, lastRun, int64_t(past.size()))
                                : lanengine::dayRestoredText(total, done)),
        true);
}

// ---------------------------------------------------------------- feedback

void PovStrategy::OnOrderSent(const std::string &key, int sliceIndex, int64_t runNumber)
{
    // Must come before the order's first return, because OnRtnOrder passes over keys it does not
    // know. The time taken here is what AutoCancel measures from.
    std::lock_guard<std::mutex> lock(m_mutex);
    OrderInfo &o = m_orders[key];
    o.slice = sliceIndex;
    o.run = runNumber;
    o.sentAt = m_api->now();
}

void PovStrategy::OnRtnOrder(const OrderRecord *record)
{
    // Stores the return, books the change of a restored order, then settles by volume and status
    // whether the order is open. Volume goes back when an order ends with a rest. The pause box,
    // the saving of the system number and the day's cancels wait until the lock is released.
    if (!record)
        return;
    const std::string key = std::to_string(record->FrontID) + "_" + std::to_string(record->SessionID) + "_" +
                            std::to_string(record->OrderRef);
    const std::string sysID = lanengine::fieldText(record->OrderSysID);
    std::string pauseText;
    CancelList dayCancels;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_orders.find(key);
        if (it == m_orders.end())
            return;
        OrderInfo &o = it->second;
        o.seen = true;
        o.last = *record;
        if (!sysID.empty())
            m_keyOfSysId[sysID] = key;
        TakeDayReturn(key, o, dayCancels);
        const char status = record->OrderStatus;
        const int total = record->VolumeTotalOriginal;
        if (record->VolumeTraded == total) {
            o.open = false;
        } else if (status == '5' || status == '6' || status == '7') {
            o.open = false;
            // A repeated final return, or one after OnRspOrderInsert has ended the order, must not
            // give the volume back twice.
            if (!o.finished) {
                o.finished = true;
                // Status 5 is counted by its cancelled volume: 1000 ordered and 400 cancelled
                // count as 600 traded, and 400 go back, whatever VolumeTraded says at that moment.
                const int traded = status == '5' ? total - record->VolumeCanceled : record->VolumeTraded;
                const int untraded = total - traded;
                // Null for a restored day's order, which belongs to run 0; TakeDayReturn has
                // booked its freed volume already.
                if (SliceRun *run = RunOf(o.slice, o.run))
                    run->committed -= untraded;
                const int type = m_slices.empty() ? 0 : m_slices.back().PriceType;
                // Status 7, a refusal, pauses the task so that the next ticks do not send more of
                // the same. A rest too small to be placed, an order of another run or a task no
                // longer running does not pause it. The returned list is empty for -5.
                if (status == '7' && untraded >= MinVolume(type) && o.run == m_startCount && m_status.load() == 1) {
                    SetStatusLocked(-5);
                    pauseText = lanengine::format(LAN_GBK("[POV策略%d]%s, 自动暂停：报单被交易所拒绝").c_str(), m_id,
                                                  m_securityCode.c_str());
                }
            }
        } else {
            o.open = true;
            // An order that turns up working after its task was stopped or
            // paused is withdrawn as well.
            const int st = m_status.load();
            if (st != 1 && st != -5 && o.run == m_startCount && !o.cancelRequested)
                PostCancel(key, o);
        }
    }
    if (!sysID.empty())
        if (QuotaEngineSpi *spi = m_api->spi())
            spi->PovSaveOrderSysID(sysID, key, m_id);
    if (!pauseText.empty()) {
        MessageBox(pauseText);
        Log(pauseText, true);
    }
    SendCancels(dayCancels);
}

void PovStrategy::TakeDayReturn(const std::string &key, const OrderInfo &order, CancelList &syncCancels)
{
    // Acts on orders listed in m_dayOrderOf and does nothing for others, whose trades OnRtnTrade
    // counts.
    const auto it = m_dayOrderOf.find(key);
    if (it == m_dayOrderOf.end() || it->second >= m_dayOrders.size())
        return;
    // Counted from the order's running totals, not from its trades: a trade
    // the restore already saw is never counted twice.
    const lanengine::DayReturn change = lanengine::takeDayReturn(m_dayOrders[it->second], order.last);
    m_tradedVolume += change.traded;
    m_tradedAmount += change.amount;
    if (order.slice >= 0 && size_t(order.slice) < m_runs.size()) {
        SliceRun &r = m_runs[size_t(order.slice)];
        r.traded += change.traded;
        // The volume the order no longer holds is the slice's again.
        r.committed -= change.freed;
    }
    // Start took the day's working volume off the target, so what such an order frees is added to
    // it.
    if (change.freed > 0 && m_status.load() == 1 && m_additional)
        m_addTarget += change.freed;
    if (change.freed > 0)
        Log(Prefix() + LAN_GBK(",当日委托未成交部分退回") + std::to_string(change.freed) + ",KEY" + key, true);
    if (change.traded > 0)
        CheckFinished(syncCancels);
}

void PovStrategy::OnRtnTrade(const TradeRecord *trade)
{
    if (!trade)
        return;
    CancelList cancels;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The way goes from the trade's system number to the key and on to the order. Restored day
        // orders carry run 0 and stop at the run check; their trades are counted in TakeDayReturn,
        // and counting them here too would double them.
        const auto sys = m_keyOfSysId.find(lanengine::fieldText(trade->OrderSysID));
        if (sys == m_keyOfSysId.end())
            return;
        const auto it = m_orders.find(sys->second);
        if (it == m_orders.end() || it->second.run != m_startCount)
            return;
        if (SliceRun *run = RunOf(it->second.slice, it->second.run))
            run->traded += trade->Volume;
        m_tradedVolume += trade->Volume;
        m_tradedAmount += trade->Price * trade->Volume;
        CheckFinished(cancels);
    }
    SendCancels(cancels);
}

void PovStrategy::OnRspOrderInsert(int orderRef, int volume, int errorID, const char *errorText)
{
    QuotaEngineSpi *spi = m_api->spi();
    if (!spi)
        return;
    const std::string key = spi->PovGetFSOKey(orderRef);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_orders.find(key);
        if (it == m_orders.end() || it->second.finished)
            return;
        it->second.finished = true;
        it->second.open = false;
        if (SliceRun *run = RunOf(it->second.slice, it->second.run))
            run->committed -= volume;
    }
    Log(Prefix() + LAN_GBK(",报单失败柜台拒绝(#") + std::to_string(errorID) + "," + (errorText ? errorText : "") + ")",
        true);
}

void PovStrategy::AddOffsetNumber(int sliceIndex, int64_t runNumber, int64_t volume)
{
    {
        // For volume booked in Place that did not go out as an order: after booking 500 and
        // returning 200, 300 stay committed. With another run number RunOf gives null, as that
        // run's figures are no longer in use.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (SliceRun *run = RunOf(sliceIndex, runNumber))
            run->committed -= volume;
    }
    Log(Prefix() + LAN_GBK(",未发出委托,退回数量") + std::to_string(volume), true);
}

} // namespace MYQUOTAENGINEAPI
