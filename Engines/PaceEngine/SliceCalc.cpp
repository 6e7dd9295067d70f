// How one time slice is traded: its trading seconds without the midday
// break, and its order count, per-order volume and interval.

#include "PaceEngineApiImpl.h"

#include "EngineTicks.h"
#include "EngineText.h"

#include <climits>

using lanengine::formatTime;
using lanengine::kTicksPerSecond;
using lanengine::todayAt;

namespace MYPACEENGINEAPI {

namespace {

// Gives signed whole seconds. The division cuts toward zero, so a gap of less than one second in
// either direction counts as 0.
int64_t secondsBetween(int64_t from, int64_t to)
{
    return (to - from) / kTicksPerSecond;
}

bool inBreak(const std::string &timeText)
{
    // Comparing the texts orders them by time only while they are zero-padded as HH:MM:SS. Both
    // limits count as inside the break.
    return timeText >= "11:30:00" && timeText <= "13:00:00";
}

} // namespace

// Takes off the part of the 11:30 to 13:00 break that the span covers. The break limits are built
// on the current day, so start and end are expected to lie on it too. For 11:00 to 14:00 this
// gives 10800 - 5400 = 5400 seconds, for 12:00 to 13:30 it gives 5400 - 3600 = 1800.
int PaceEngineApiImpl::CalcEffectiveSeconds(int64_t &start, int64_t &end)
{
    const int64_t now = this->now();
    const std::string startText = formatTime(start);
    const std::string endText = formatTime(end);
    int64_t lunch = 0;
    if (inBreak(startText))
        lunch = secondsBetween(start, todayAt(now, 13, 0, 0));
    else if (inBreak(endText))
        lunch = secondsBetween(todayAt(now, 11, 30, 0), end);
    else if (startText < "11:30:00" && endText > "13:00:00")
        lunch = secondsBetween(todayAt(now, 11, 30, 0), todayAt(now, 13, 0, 0));
    // A span wholly inside the break goes negative here, because the first branch takes off
    // everything up to 13:00: 12:00 to 12:30 gives 1800 - 3600, which is returned as 0.
    const int64_t seconds = secondsBetween(start, end) - lunch;
    if (seconds <= 0)
        return 0;
    return int(std::min<int64_t>(seconds, INT_MAX));
}

TwapSliceCalcResultField PaceEngineApiImpl::CalcSliceParam(TwapSliceCalcParamField &param)
{
    TwapSliceCalcResultField result{};
    // Clears whatever was filled in so far, so a refused result has Ok false and zero numbers. The
    // text is set only if the caller asked for it.
    const auto refuse = [&](const std::string &message) {
        result = TwapSliceCalcResultField{};
        if (param.WantMessage)
            lanengine::putText(result.Message, message);
        return result;
    };
    // The end must be at least one whole second after the start, since a smaller gap truncates to
    // 0 and is refused.
    if (!(secondsBetween(param.EndTime, param.StartTime) < 0))
        return refuse(LAN_GBK("结束时间必须晚于开始时间"));
    const int64_t effective = CalcEffectiveSeconds(param.StartTime, param.EndTime);
    const int64_t total = param.SliceVolume;
    if (total <= 0)
        return refuse(LAN_GBK("片内总量未设置"));
    const auto overTotal = [&] {
        return refuse(lanengine::format(LAN_GBK("每笔数量%d不能大于片内总量%lld").c_str(), param.VolumePerOrder,
                                        (long long)total));
    };

    switch (param.ExecMode) {
    case 0: {
        if (param.VolumePerOrder <= 0)
            return refuse(LAN_GBK("每笔数量值无效"));
        if (param.VolumePerOrder > total)
            return overTotal();
        // The volume per order is given and the interval follows from it. A total of 1000 at 300
        // per order makes 3 orders, and over 900 effective seconds one every 300 seconds. The
        // remaining 100 is not part of OrderCount.
        const int64_t n = total / param.VolumePerOrder;
        if (effective <= 0 || n <= 0)
            return refuse(LAN_GBK("预估笔数为0"));
        result.Ok = true;
        result.OrderCount = int(std::min<int64_t>(n, INT_MAX));
        result.VolumePerOrder = param.VolumePerOrder;
        result.OrderInterval = double(effective) / double(result.OrderCount);
        return result;
    }
    case 1: {
        if (param.OrderInterval < 3)
            return refuse(LAN_GBK("时间间隔值无效，要求大于等于3秒"));
        // Here the interval is given and the volume per order is worked out. Without a callback
        // object the unit and both minimums stay 0, so the floor is 0 and the rounding step 100.
        MyTwapSecInfo info = defaultSecInfo();
        int unit = 0, minLimit = 0, minMarket = 0;
        if (PaceEngineSpi *s = spi()) {
            const std::string key = lanengine::fieldText(param.SecurityKey);
            if (!s->TwapGetSecurityInfo(key, &info))
                return refuse(lanengine::format(LAN_GBK("未找到%s的证券信息").c_str(), key.c_str()));
            unit = info.VolumeUnit;
            minLimit = info.MinOrderVolume;
            minMarket = info.MinMarketOrderVolume;
        }
        const int m = param.IsLimitOrder ? minLimit : minMarket;
        const int64_t floor = unit > m ? unit : m;
        const int64_t step = unit > 0 ? unit : 100;
        if (effective <= 0)
            return refuse(LAN_GBK("预估笔数为0"));
        // The number of intervals that fit. It is at least 1, which keeps the division below from
        // dividing by zero when the interval is longer than the slice.
        int64_t k = int64_t(double(effective) / double(param.OrderInterval));
        if (k < 2)
            k = 1;
        int64_t q = total / k;
        // Rounds up to a full step, which can lower the order count. With a total of 10000, 600
        // seconds, an interval of 7 and unit and minimum of 100, k is 85 and q is 117, raised to
        // 200, so OrderCount becomes 50.
        if (q > floor) {
            if (q % step != 0)
                q += step - q % step;
        } else {
            q = floor;
        }
        if (q <= 0)
            return refuse(LAN_GBK("预估单笔数量为0"));
        result.Ok = true;
        result.VolumePerOrder = int(std::min<int64_t>(q, INT_MAX));
        result.OrderCount = int(std::min<int64_t>(total / q, INT_MAX));
        result.OrderInterval = param.OrderInterval;
        return result;
    }
    case 2: {
        if (param.VolumePerOrder <= 0)
            return refuse(LAN_GBK("单笔数量值无效，要求大于0"));
        if (param.VolumePerOrder > total)
            return overTotal();
        if (param.OrderInterval < 3)
            return refuse(LAN_GBK("报单间隔值无效，要求大于等于3秒"));
        const int64_t n = total / param.VolumePerOrder;
        // Each order is charged a full interval, the last one included: 3 orders at 10 seconds
        // need 30 effective seconds, and 29 are refused.
        const int64_t needed = n * int64_t(param.OrderInterval);
        if (needed > effective)
            return refuse(lanengine::format(
                LAN_GBK("预计报单时间共需%lld秒\r\n设定起止时间段共%lld秒(%s~%s)\r\n无法在设定起止时间段内完成").c_str(),
                (long long)needed, (long long)effective, formatTime(param.StartTime).c_str(),
                formatTime(param.EndTime).c_str()));
        result.Ok = true;
        result.OrderCount = int(std::min<int64_t>(n, INT_MAX));
        result.VolumePerOrder = param.VolumePerOrder;
        result.OrderInterval = param.OrderInterval;
        return result;
    }
    default:
        // Other modes are accepted with count, volume and interval left at 0.
        result.Ok = true;
        return result;
    }
}

} // namespace MYPACEENGINEAPI
