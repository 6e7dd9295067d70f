#pragma once
// The day's orders of a task restored on the day it traded, as both the TWAP
// and the POV engine count them: each in the slice begun when the counter
// took it. Templates over the slice records, so this header needs none.

#include "EngineText.h"
#include "EngineTicks.h"
#include "MyStrategyBaseApi.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace lanengine {

struct DayPart
{
    int64_t traded = 0;
    double amount = 0.0;
    int64_t working = 0;
};

// The slice (sorted by start time) an order of the day belongs to: the last
// one begun at its time, the first when earlier or without a readable time.
template <class Slice>
size_t daySliceOf(const std::vector<Slice> &slices, const MYSTRATEGYBASEAPI::MyTaskDayOrderField &o, int64_t now)
{
    size_t slice = 0;
    int h = 0, m = 0, s = 0;
    if (parseTimeText(fieldText(o.InsertTime), h, m, s)) {
        const int64_t at = todayAt(now, h, m, s);
        while (slice + 1 < slices.size() && slices[slice + 1].StartTime <= at)
            ++slice;
    }
    return slice;
}

// Per slice: what the day's orders of each slice did.
template <class Slice>
std::vector<DayPart> dayBySlice(const std::vector<Slice> &slices,
                                const std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> &orders, int64_t now)
{
    std::vector<DayPart> parts(slices.size());
    if (slices.empty())
        return parts;
    for (const MYSTRATEGYBASEAPI::MyTaskDayOrderField &o : orders) {
        const size_t slice = daySliceOf(slices, o, now);
        parts[slice].traded += o.TradedVolume;
        parts[slice].amount += o.TradedAmount;
        parts[slice].working += o.WorkingVolume;
    }
    return parts;
}

// The orders' totals, with negative volumes taken as none.
inline DayPart dayTotals(std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> &orders)
{
    DayPart total;
    for (MYSTRATEGYBASEAPI::MyTaskDayOrderField &o : orders) {
        o.TradedVolume = std::max<int64_t>(0, o.TradedVolume);
        o.WorkingVolume = std::max<int64_t>(0, o.WorkingVolume);
        total.traded += o.TradedVolume;
        total.amount += o.TradedAmount;
        total.working += o.WorkingVolume;
    }
    return total;
}

// Whether the day's order carries the counter's record, so that its later
// returns can be told apart.
inline bool dayOrderKnown(const MYSTRATEGYBASEAPI::MyTaskDayOrderField &o)
{
    return o.Order.FrontID != 0 || o.Order.SessionID != 0 || o.Order.OrderRef != 0;
}

inline std::string dayOrderKey(const MIRUKPL::OrderBody &o)
{
    return std::to_string(o.FrontID) + "_" + std::to_string(o.SessionID) + "_" + std::to_string(o.OrderRef);
}

// What a later return of a day's order changed: the volume and amount it
// traded since, and the volume that its end gave back (no longer working
// and never traded).
struct DayReturn
{
    int64_t traded = 0;
    double amount = 0.0;
    int64_t freed = 0;
};

// Takes the return into the day's order. Returns carry running totals, so a
// repeated or late one changes nothing.
inline DayReturn takeDayReturn(MYSTRATEGYBASEAPI::MyTaskDayOrderField &d, const MIRUKPL::OrderBody &r)
{
    DayReturn out;
    const int64_t traded = std::max<int64_t>(0, r.VolumeTraded);
    if (traded > d.TradedVolume) {
        out.traded = traded - d.TradedVolume;
        // A return without its turnover is valued at the order's price.
        const double turnover = r.Turnover > 0.0 ? r.Turnover : d.TradedAmount + double(out.traded) * r.LimitPrice;
        out.amount = turnover - d.TradedAmount;
        d.TradedVolume = traded;
        d.TradedAmount = turnover;
    }
    const char st = r.OrderStatus;
    const bool ended = st == '4' || st == '5' || st == '6' || st == '7' || traded >= r.VolumeTotalOriginal;
    const int64_t working =
        ended ? 0 : std::max<int64_t>(0, int64_t(r.VolumeTotalOriginal) - traded - std::max(0, r.VolumeCanceled));
    if (working < d.WorkingVolume) {
        // What left the working volume without a trade.
        out.freed = std::max<int64_t>(0, d.WorkingVolume - working - out.traded);
        d.WorkingVolume = working;
    }
    d.Order = r;
    return out;
}

inline int64_t dayWorking(const std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> &orders)
{
    int64_t working = 0;
    for (const MYSTRATEGYBASEAPI::MyTaskDayOrderField &o : orders)
        working += o.WorkingVolume;
    return working;
}

// The log line of a restore.
inline std::string dayRestoredText(const DayPart &total, bool done)
{
    return LAN_GBK(",恢复当日委托:已成交") + std::to_string(total.traded) + LAN_GBK(",在途") +
           std::to_string(total.working) + (done ? LAN_GBK(",任务已完成") : LAN_GBK(",已暂停,启动后只执行余量"));
}

// The same for a task restored with its runs: what its latest run did and
// the status it comes back in.
inline std::string dayRestoredText(const DayPart &last, int status, int64_t runNumber, int64_t earlierOrders)
{
    std::string text = LAN_GBK(",恢复当日委托:第") + std::to_string(runNumber) + LAN_GBK("轮已成交") +
                       std::to_string(last.traded) + LAN_GBK(",在途") + std::to_string(last.working);
    if (earlierOrders > 0)
        text += LAN_GBK(",之前各轮委托") + std::to_string(earlierOrders) + LAN_GBK("笔不计入");
    switch (status) {
    case -2: return text + LAN_GBK(",任务已完成");
    case -1:
    case -3: return text + LAN_GBK(",已停止,启动后重新执行全部数量");
    case -5: return text + LAN_GBK(",已自动暂停,启动后只执行余量");
    default: return text + LAN_GBK(",已暂停,启动后只执行余量");
    }
}

// The order tag of a task's run: the number, the engine's suffix and, for a
// known run, "~" and the run number.
inline std::string runTag(int id, const char *suffix, int64_t run)
{
    std::string tag = std::to_string(id) + suffix;
    if (run > 0)
        tag += "~" + std::to_string(run);
    return tag;
}

// The run number an order's tag carries; 0 for a tag without one.
inline int64_t tagRun(const std::string &t)
{
    const size_t tilde = t.find('~');
    if (tilde == std::string::npos || tilde + 1 >= t.size() || t.size() - tilde > 10)
        return 0;
    int64_t run = 0;
    for (size_t i = tilde + 1; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return 0;
        run = run * 10 + (t[i] - '0');
    }
    return run;
}

inline int64_t dayOrderRun(const MYSTRATEGYBASEAPI::MyTaskDayOrderField &o)
{
    return tagRun(fieldText(o.Order.SInfo));
}

// A state older than the day's orders: they show a later fresh run, which
// counts as one more start and stop, and comes back paused.
inline MYSTRATEGYBASEAPI::MyTaskRunState staleRunState(const MYSTRATEGYBASEAPI::MyTaskRunState &saved,
                                                       int64_t newestRun)
{
    MYSTRATEGYBASEAPI::MyTaskRunState s = saved;
    s.Status = -4;
    s.StartCount = saved.StartCount + (newestRun - saved.RunNumber);
    s.StopCount = saved.StopCount + (newestRun - saved.RunNumber);
    s.RunNumber = newestRun;
    return s;
}

// The day's orders of a restored task split by run: `orders` keeps those of
// the latest run, which make the figures, and the earlier runs' are
// returned. A run newer than the saved state (the program did not end as it
// should) is the latest: `state` then points at `stale`, paused in it.
// Without a known run (0) the orders are left whole.
inline std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField>
splitLatestRun(std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> &orders,
               const MYSTRATEGYBASEAPI::MyTaskRunState *&state, MYSTRATEGYBASEAPI::MyTaskRunState &stale,
               int64_t &lastRun)
{
    lastRun = state && state->StartCount > 0 ? std::max<int64_t>(state->RunNumber, 1) : 0;
    std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> past;
    if (lastRun == 0)
        return past;
    int64_t newest = 0;
    for (const MYSTRATEGYBASEAPI::MyTaskDayOrderField &d : orders)
        newest = std::max(newest, dayOrderRun(d));
    if (newest > lastRun) {
        stale = staleRunState(*state, newest);
        state = &stale;
        lastRun = newest;
    }
    std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> last;
    for (MYSTRATEGYBASEAPI::MyTaskDayOrderField &d : orders)
        (std::max<int64_t>(dayOrderRun(d), 1) == lastRun ? last : past).push_back(d);
    orders.swap(last);
    return past;
}

// The status a task comes back in from the one it had at the end: a run the
// end cut short comes back paused, and a resumed run's task with nothing
// left comes back finished.
inline int restoredStatus(int saved, bool nothingLeft)
{
    switch (saved) {
    case -1:
    case -2:
    case -3: return saved;
    case -5: return nothingLeft ? -2 : -5;
    default: return nothingLeft ? -2 : -4;
    }
}

} // namespace lanengine
