// The valley-peak grid: on each quote of a running task without a batch in
// flight, sell when the observed price has risen a rise gap plus the rise
// float above the base price, buy when it has fallen a fall gap plus the
// fall float below it, within the task's limits.

#include "MyGoState.h"

#include "EngineText.h"
#include "GridPriceRules.h"
#include "LotVolume.h"
#include "LatticeEngineTexts.h"
#include "MyLatticeEngineOrd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace MYLATTICEENGINEORDAPI {

using namespace grid;
using lanengine::fieldText;

namespace {

std::string num(int64_t v)
{
    return std::to_string(v);
}

// The number of lines crossed, at least 1: n grows while the observed price
// is beyond line n + 1. Counted in closed form, so a tiny gap cannot make a
// long loop; the loop only settles the boundaries.
int64_t linesCrossed(double beyond, double gap)
{
    // beyond: how far the price is past base + float (sell) or below base
    // - float (buy), with the tolerance already applied.
    double estimate = std::floor(beyond / gap) - 1;
    // The start lies one line below the quotient, so rounding in the division cannot overshoot.
    // For beyond 0.35 and gap 0.1 the estimate is 3 - 1 = 2, and the upward loop settles on 3.
    if (!std::isfinite(estimate) || estimate < 1)
        estimate = 1;
    // The cap keeps the conversion to an integer in range.
    int64_t n = int64_t(std::min(estimate, 1e12));
    while (n > 1 && !(beyond > double(n) * gap))
        --n;
    while (beyond > double(n + 1) * gap && n < int64_t(1e12))
        ++n;
    return n;
}

// The concession on an order price, on the tick grid; none for an unknown
// unit.
double concession(const GridOrdTaskField &t, double orderPrice, double tick)
{
    // Written as a negation so that NaN also means no concession.
    if (!(t.QuoteOptimize > kEpsilon))
        return 0;
    double c = 0;
    // The setting is a price amount (0), a number of ticks (1) or a percentage of the order price
    // (2). For a price of 10 and a tick of 0.01, a setting of 3 gives 0.03 by ticks and 0.3 by
    // percentage.
    switch (t.QuoteOptimizeType) {
    case 0: c = t.QuoteOptimize; break;
    case 1: c = tick * t.QuoteOptimize; break;
    case 2: c = orderPrice * t.QuoteOptimize / 100; break;
    default: return 0;
    }
    // Rounding never goes below one tick, so with a tick of 0.01 a concession of 0.001 becomes
    // 0.01.
    return RoundToTick(c, tick);
}

int32_t clampVolume(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The batch entries of one side: one order, or one per line crossed.
std::vector<GridBatchEntry> batchEntries(int volumeType, double price, int32_t volume, int32_t perGrid, int64_t lines,
                                         int32_t minimum)
{
    std::vector<GridBatchEntry> batch;
    // Types 0 and 1 differ only in how the caller computed the volume. A type other than 0, 1 and
    // 2 yields no entries and so no order.
    if (volumeType == 0 || volumeType == 1) {
        batch.emplace_back(price, volume);
    } else if (volumeType == 2) {
        // A volume of 450 at 200 per grid with a minimum of 100 gives 200 and 200; the remaining
        // 50 is dropped. Since minimum is at least 1, each round uses up volume, so the loop ends
        // soon even for a huge number of lines.
        for (int64_t i = 0; i < lines; ++i) {
            const int32_t e = std::min(volume, perGrid);
            if (e < minimum)
                break;
            batch.emplace_back(price, e);
            volume -= e;
        }
    }
    return batch;
}

} // namespace

// Runs the checks from the task's settings down to the single order, and the first one that fails
// decides: unusable settings stop or pause the task, while a limit on one side only skips this
// quote. An order is sent only when a signal, a volume and a price have all passed.
std::unique_ptr<MyGoState> MyGoStateWaitForMD::HandleMarketData(const MyGridOrdMarketData &q)
{
    const auto task = m_task.lock();
    if (!task)
        return std::make_unique<MyGoStateStop>(std::weak_ptr<MyLatticeEngineOrd>());
    task->WriteTrace("MyGoStateWaitForMD::HandleMarketData()");
    // An unusable quote is dropped before anything is written to the record.
    if (!IsValidPrice(q.QuotePrice2) || !IsValidPrice(q.LastPrice))
        return nullptr;
    task->UpdateRecord([&q](GridOrdTaskField &r) { r.LastPrice = q.LastPrice; });

    // A copy taken after LastPrice was stored. The decisions below read this copy; changes have to
    // go through UpdateRecord to reach the task.
    const GridOrdTaskField t = task->Record();
    const std::string id = num(t.TaskID);
    const std::string key = fieldText(t.SecurityKey);
    auto reason = [&task](int number, const std::string &line) { task->WriteNumberedLog(number, line, true); };

    // Only trigger type 0 is carried out here; another type ends the task.
    if (t.TriggerType != 0) {
        reason(10, fillText(text::kReason10, {id}));
        DoStop();
        return Next<MyGoStateStop>();
    }
    MyGridOrdSecInfo sec{};
    // Tick, lot and price digits come from here, so the task cannot go on without it.
    if (!task->GetSecurityInfo(key, sec)) {
        reason(11, fillText(text::kReason11, {id, key}));
        DoStop();
        return Next<MyGoStateStop>();
    }
    MyGridOrdPosition pos{};
    // A failed lookup does not end the handling; it goes on with a freshly initialised position.
    if (!task->GetPosition(key, pos))
        pos = MyGridOrdPosition{};
    const int digits = sec.DecimalDigits;
    auto price = [digits](double v) { return FormatPrice(v, digits); };
    const double tick = sec.PriceTick;

    // Stops only when both counts have a limit and both have reached it. With one side used up the
    // other goes on trading, and a limit of 0 means none.
    if (t.MaxBuyCount > 0 && t.BuyCount >= t.MaxBuyCount && t.MaxSellCount > 0 && t.SellCount >= t.MaxSellCount) {
        reason(13, fillText(text::kReason13,
                            {id, key, num(t.BuyCount), num(t.MaxBuyCount), num(t.SellCount), num(t.MaxSellCount)}));
        DoStop();
        return Next<MyGoStateStop>();
    }

    // The price range.
    if (IsValidPrice(t.UpperPrice) && q.LastPrice > t.UpperPrice + kEpsilon) {
        // Action 0 pauses the task, action 1 keeps it running but skips the quote, and another
        // value lets the grid trade beyond the range. A price equal to the limit is still inside.
        if (t.UpperPriceAction == 0) {
            reason(14, fillText(text::kReason14Pause, {id, key, price(q.LastPrice), price(t.UpperPrice)}));
            DoPause();
            return Next<MyGoStatePause>();
        }
        if (t.UpperPriceAction == 1) {
            reason(14, fillText(text::kReason14Go, {id, key, price(q.LastPrice), price(t.UpperPrice)}));
            return nullptr;
        }
    }
    if (IsValidPrice(t.LowerPrice) && q.LastPrice < t.LowerPrice - kEpsilon) {
        if (t.LowerPriceAction == 0) {
            reason(15, fillText(text::kReason15Pause, {id, key, price(q.LastPrice), price(t.LowerPrice)}));
            DoPause();
            return Next<MyGoStatePause>();
        }
        if (t.LowerPriceAction == 1) {
            reason(15, fillText(text::kReason15Go, {id, key, price(q.LastPrice), price(t.LowerPrice)}));
            return nullptr;
        }
    }

    // The base price: kept, else the first one.
    double base = t.RealTimeBasePrice;
    // A base left by an earlier quote or trade wins over the setting. An unknown type leaves it
    // invalid, which pauses the task below.
    if (!IsValidPrice(base)) {
        if (t.BasePriceType == 0)
            base = q.LastPrice;
        else if (t.BasePriceType == 1)
            base = t.CustomBasePrice;
    }
    if (!IsValidPrice(base)) {
        reason(16, fillText(text::kReason16, {id, key, price(base)}));
        DoPause();
        return Next<MyGoStatePause>();
    }

    // The gaps: kept once computed, until a stop or a change of parameters.
    double riseGap = t.RiseGap, riseFloatGap = t.RiseFloatGap, fallGap = t.FallGap, fallFloatGap = t.FallFloatGap;
    bool computed = false;
    // The floats are not tested, because a float of zero is a valid setting.
    if (!(IsValidPrice(riseGap) && IsValidPrice(fallGap))) {
        double factor = 0;
        // Amplitudes are price amounts (0), ticks (1) or percentages of the base (2). With base 20
        // and type 2, an amplitude of 1 gives a gap of 0.2, which stays 0.2 when the base moves
        // later.
        switch (t.AmplitudeType) {
        case 0: factor = 1; computed = true; break;
        case 1: factor = tick; computed = true; break;
        case 2: factor = base / 100; computed = true; break;
        default: break;
        }
        if (computed) {
            riseGap = t.RiseAmplitude * factor;
            riseFloatGap = t.RiseFloat * factor;
            fallGap = t.FallAmplitude * factor;
            fallFloatGap = t.FallFloat * factor;
            if (!sec.IsHKConnect) {
                for (double *gap : {&riseGap, &riseFloatGap, &fallGap, &fallFloatGap}) {
                    // A float of zero must stay zero, and RoundToTick would raise it to a whole
                    // tick.
                    if (*gap > kEpsilon)
                        *gap = RoundToTick(*gap, tick);
                }
            }
        }
    }
    // Catches an unknown amplitude type as well as an amplitude of zero.
    if (!IsValidPrice(riseGap) || !IsValidPrice(fallGap)) {
        reason(17, fillText(text::kReason17, {id, key, price(riseGap), price(fallGap)}));
        DoPause();
        return Next<MyGoStatePause>();
    }

    // What the grid writes back with its decision.
    double pending = t.PendingBasePrice;
    // Returns that do not call this leave a newly chosen base and new gaps unsaved, and the next
    // quote derives them again.
    auto store = [&](bool withPending) {
        task->UpdateRecord([&](GridOrdTaskField &r) {
            r.RealTimeBasePrice = base;
            if (withPending)
                r.PendingBasePrice = pending;
            if (computed) {
                r.RiseGap = riseGap;
                r.RiseFloatGap = riseFloatGap;
                r.FallGap = fallGap;
                r.FallFloatGap = fallFloatGap;
            }
        });
        task->NotifyChanged();
    };

    // The signal; a quote beyond both lines sells.
    const double upper = base + riseGap + riseFloatGap;
    // With base 10, gaps of 0.1 and floats of 0.02 the lines are 10.12 and 9.88.
    const double lower = base - fallGap - fallFloatGap;
    double observedSell = 0;
    double observedBuy = 0;
    // Type 0 compares the best bid for a sell and the best ask for a buy, type 1 the last price
    // for both. A missing price stays 0 and gives no signal.
    if (t.ObservePriceType == 0) {
        observedSell = IsValidPrice(q.BidPrice1) ? q.BidPrice1 : 0;
        observedBuy = IsValidPrice(q.AskPrice1) ? q.AskPrice1 : 0;
    } else if (t.ObservePriceType == 1) {
        observedSell = observedBuy = q.LastPrice;
    }
    // The tolerance makes a price exactly on the line count as a signal despite rounding in the
    // sums.
    const bool sell = IsValidPrice(observedSell) && observedSell > upper - kEpsilon;
    const bool buy = !sell && IsValidPrice(observedBuy) && observedBuy < lower + kEpsilon;
    if (!sell && !buy) {
        // Saved without a signal too, so the first quote fixes the base and the gaps for those
        // that follow.
        store(false);
        return nullptr;
    }

    // At least 1, so a volume of 0 never passes the checks below.
    const int32_t minimum = std::max({sec.VolumeUnit, sec.MinVolume, int32_t(1)});
    std::vector<GridBatchEntry> batch;
    char direction = 0;
    if (sell) {
        if (t.MaxSellCount > 0 && t.SellCount >= t.MaxSellCount) {
            reason(20, fillText(text::kReason20, {id, key, num(t.SellCount), num(t.MaxSellCount)}));
            return nullptr;
        }
        if (pos.AvailablePosition <= 0) {
            reason(21, fillText(text::kReason21, {id, key}));
            return nullptr;
        }
        if (t.MinPosition > 0 && pos.CurrentPosition <= t.MinPosition) {
            reason(22, fillText(text::kReason22, {id, key, num(pos.CurrentPosition), num(t.MinPosition)}));
            return nullptr;
        }
        // The float is passed once, then whole gaps are counted. With base 10, gap 0.1, float 0.02
        // and a bid of 10.23 the price is 0.21 beyond, which makes two lines.
        const int64_t n = linesCrossed(observedSell - base - riseFloatGap + kEpsilon, riseGap);
        // In that example type 0 moves the base to 10.2, past both lines, and type 1 only to 10.1.
        // It takes effect when the batch has traded.
        if (t.BasePriceUpdateType == 0)
            pending = base + double(n) * riseGap;
        else if (t.BasePriceUpdateType == 1)
            pending = base + riseGap;
        // Type 0 sells one grid's volume however many lines were crossed; the others multiply by
        // the lines. The product is formed in 64 bits so that it cannot overflow.
        int64_t v = int64_t(t.SellVolumePerGrid) * (t.VolumeType != 0 ? n : 1);
        v = std::min<int64_t>(v, pos.AvailablePosition);
        const int64_t aboveMinimum = int64_t(pos.CurrentPosition) - t.MinPosition;
        // Keeps MinPosition in hand: with 1000 held and a minimum of 800, a sale of 400 shrinks to
        // 200.
        if (t.MinPosition > 0 && aboveMinimum > 0 && aboveMinimum < v)
            v = aboveMinimum;
        if (v < minimum) {
            reason(23, fillText(text::kReason23, {id, key, num(v), num(minimum)}));
            return nullptr;
        }
        // The order is priced from the outermost line crossed, not from the quote: 10.22 in the
        // example above.
        const double p0 = base + double(n) * riseGap + riseFloatGap;
        // A sell gives way downwards, so a concession of 0.01 turns 10.22 into 10.21.
        const double orderPrice = GridLinePrice(-1, p0, concession(t, p0, tick), tick);
        // Only price type 0 is held to the day's limits. Outside them the batch stays empty, but
        // the code still runs on to the store below.
        if (t.PriceType != 0 || IsPriceInLimits(sec.HasPriceLimit != 0, orderPrice, q.LowerLimitPrice, q.UpperLimitPrice))
            batch = batchEntries(t.VolumeType, orderPrice, clampVolume(v), t.SellVolumePerGrid, n, minimum);
        else
            reason(24, fillText(text::kReason24, {id, key, price(orderPrice), price(q.LowerLimitPrice),
                                                  price(q.UpperLimitPrice)}));
        direction = t.SellDirection;
    } else {
        if (t.MaxBuyCount > 0 && t.BuyCount >= t.MaxBuyCount) {
            reason(30, fillText(text::kReason30, {id, key, num(t.BuyCount), num(t.MaxBuyCount)}));
            return nullptr;
        }
        if (t.MaxPosition > 0 && pos.CurrentPosition >= t.MaxPosition) {
            reason(31, fillText(text::kReason31, {id, key, num(pos.CurrentPosition), num(t.MaxPosition)}));
            return nullptr;
        }
        // Mirrors the sell side: with base 10, gap 0.1, float 0.02 and an ask of 9.77 two lines
        // are crossed, and p0 becomes 9.78.
        const int64_t n = linesCrossed(base - fallFloatGap - observedBuy + kEpsilon, fallGap);
        if (t.BasePriceUpdateType == 0)
            pending = base - double(n) * fallGap;
        else if (t.BasePriceUpdateType == 1)
            pending = base - fallGap;
        int64_t v = int64_t(t.BuyVolumePerGrid) * (t.VolumeType != 0 ? n : 1);
        const int64_t room = int64_t(t.MaxPosition) - pos.CurrentPosition;
        // With 900 held and a maximum of 1000, a purchase of 400 is cut to 100.
        if (t.MaxPosition > 0 && room > 0)
            v = std::min(v, room);
        if (v < minimum) {
            reason(32, fillText(text::kReason32Plan, {id, key, num(v), num(minimum)}));
            return nullptr;
        }
        double money = 0;
        // Without a known balance no buy is attempted, whatever the direction code.
        if (!task->GetAvailableMoney(money)) {
            reason(33, fillText(text::kReason33, {id}));
            return nullptr;
        }
        const double p0 = base - double(n) * fallGap - fallFloatGap;
        // Counted in fen: money that pays for the volume exactly buys it all.
        const int64_t affordable = t.BuyDirection == '0' ? lanengine::lotVolumeForAmount(money, p0) : v;
        // Only direction '0' is limited by money; for the others affordable equals v and this is
        // skipped.
        if (affordable < v) {
            const int64_t a = std::min<int64_t>(affordable, INT32_MAX);
            if (a < minimum) {
                reason(32, fillText(text::kReason32Funds, {id, key, num(a), num(minimum)}));
                return nullptr;
            }
            // Rounds down to whole lots: 550 with a lot of 100 becomes 500. As a is at least the
            // minimum here, lifting the result to the minimum cannot exceed what the money buys.
            v = AdjustVolumeToLot(a, sec.VolumeUnit, minimum);
        }
        // A buy gives way upwards, by the concession in the other direction.
        const double orderPrice = GridLinePrice(+1, p0, concession(t, p0, tick), tick);
        if (t.PriceType != 0 || IsPriceInLimits(sec.HasPriceLimit != 0, orderPrice, q.LowerLimitPrice, q.UpperLimitPrice))
            batch = batchEntries(t.VolumeType, orderPrice, clampVolume(v), t.BuyVolumePerGrid, n, minimum);
        else
            reason(34, fillText(text::kReason24, {id, key, price(orderPrice), price(q.LowerLimitPrice),
                                                  price(q.UpperLimitPrice)}));
        direction = t.BuyDirection;
    }

    // Must come before the orders go out, because the end of the batch takes the new base from
    // PendingBasePrice in the record.
    store(true);
    // Reached with a price outside the limits or an unknown volume type; the task keeps waiting
    // for quotes.
    if (batch.empty())
        return nullptr;
    task->CreateOrderBatch(direction, t.PriceType, batch, q);
    // From here quotes are ignored until the batch is settled, so a second batch cannot start
    // beside this one.
    return Next<MyGoStateOrderLocalSending>();
}

} // namespace MYLATTICEENGINEORDAPI
