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

// Per slice (sorted by start time): each order in the last slice begun at
// its time, in the first slice when earlier or without a readable time.
template <class Slice>
std::vector<DayPart> dayBySlice(const std::vector<Slice> &slices,
                                const std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> &orders, int64_t now)
{
    std::vector<DayPart> parts(slices.size());
    if (slices.empty())
        return parts;
    for (const MYSTRATEGYBASEAPI::MyTaskDayOrderField &o : orders) {
        size_t slice = 0;
        int h = 0, m = 0, s = 0;
        if (parseTimeText(fieldText(o.InsertTime), h, m, s)) {
            const int64_t at = todayAt(now, h, m, s);
            while (slice + 1 < slices.size() && slices[slice + 1].StartTime <= at)
                ++slice;
        }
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

} // namespace lanengine
