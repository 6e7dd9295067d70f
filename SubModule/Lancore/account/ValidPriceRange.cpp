#include "account/ValidPriceRange.h"

#include "common/LanClock.h"
#include "common/Util.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace LOZ_SC_Space {

namespace {

bool inRange(const QTime &now, const QTime &from, const QTime &to)
{
    return now >= from && now <= to;
}

} // namespace

int calcValidPriceRange(char product, double tick, int priceLimitType,
                        const MIRULEV1API::CMIRUMkplMarketDataField &md, bool forceContinuous, double &lower,
                        double &upper)
{
    // Main-board stocks, ChiNext, STAR and Beijing shares.
    if (product != '1' && product != '7' && product != 'i' && product != 'j')
        return 0;

    const int decimals = tick > 0.009999 && tick < 0.099999 ? 2 : 3;
    const double factor = std::pow(10.0, decimals);
    const double step = tick > 1e-9 ? tick : 1.0 / factor;
    // The lower bound goes up and the upper bound down to a whole tick, so
    // neither leaves the range; a bound below one tick becomes one tick.
    const auto settle = [&](double lo, double up) {
        const double loTicks = std::ceil(lo / step - 1e-7);
        const double upTicks = std::floor(up / step + 1e-7);
        lower = std::max(std::round(loTicks * step * factor) / factor, tick);
        upper = std::max(std::round(upTicks * step * factor) / factor, tick);
    };
    const bool starOrBeijing = product == 'i' || product == 'j';
    const char phase = forceContinuous ? '2' : md.TradingPhase;
    // The auction windows are the exchange's, whatever the machine's zone.
    const QTime now = LanClock::shanghaiNow().time();

    if (phase == '1' || (phase == 0 && inRange(now, QTime(9, 15), QTime(9, 25)))) {
        if (starOrBeijing || priceLimitType != 0 || !Util::JudgeEffectivePrice(md.PreClosePrice))
            return 0;
        settle(product == '1' ? md.PreClosePrice * 0.5 : tick, md.PreClosePrice * 9.0);
        return 1;
    }
    if (phase == '4' || phase == '6' || phase == 'b' || (phase == 0 && inRange(now, QTime(14, 57), QTime(15, 0)))) {
        if (starOrBeijing || priceLimitType != 0)
            return 0;
        const double reference = Util::JudgeEffectivePrice(md.BidPrice1) ? md.BidPrice1 : md.LastPrice;
        // Without a price to centre on there is no range, not a range of one tick.
        if (!Util::JudgeEffectivePrice(reference))
            return 0;
        settle(reference * 0.9, reference * 1.1);
        return phase == '4' || phase == '6' ? 3 : 2;
    }
    if (phase == '9')
        return 0;

    const int ticks = product == 'i' ? 0 : 10;
    const double ratio = product == 'j' ? 0.05 : 0.02;
    const auto firstEffective = [](std::initializer_list<double> prices) {
        for (double p : prices)
            if (Util::JudgeEffectivePrice(p))
                return p;
        return 0.0;
    };
    const double buyRef = firstEffective({md.AskPrice1, md.BidPrice1, md.LastPrice, md.PreClosePrice});
    if (buyRef == 0.0)
        return 0;
    const double sellRef = firstEffective({md.BidPrice1, md.AskPrice1, md.LastPrice, md.PreClosePrice});
    settle(std::min(sellRef - ticks * tick, sellRef * (1 - ratio)), std::max(buyRef + ticks * tick, buyRef * (1 + ratio)));
    if (priceLimitType != 0) {
        lower = std::max(lower, md.LowerLimitPrice);
        upper = std::min(upper, md.UpperLimitPrice);
    }
    return 4;
}

} // namespace LOZ_SC_Space
