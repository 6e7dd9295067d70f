#pragma once
// The price and volume rules of the grid core, and the engine's text
// building. Pure functions.

#include "TickPrice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace MYLATTICEENGINEORDAPI::grid {

constexpr double kEpsilon = 1e-6;

// A price the grid can work with: strictly between 1e-5 and 1e9.
inline bool IsValidPrice(double x)
{
    return x > 1e-5 && x < 1e9;
}

// With check false: a valid price. With check true: not below a set lower
// limit nor above a set upper limit (a limit of 0 is not set).
inline bool IsPriceInLimits(bool check, double price, double lower, double upper)
{
    if (!check)
        return IsValidPrice(price);
    if (lower > kEpsilon && price < lower - kEpsilon)
        return false;
    if (upper > kEpsilon && price > upper + kEpsilon)
        return false;
    return true;
}

// The nearest whole number of ticks (halves away from zero), at least one
// tick. Without a usable tick the value as it is.
inline double RoundToTick(double value, double tick)
{
    if (tick < kEpsilon || !lanengine::usableTick(tick))
        return value;
    int64_t n = 0;
    if (!lanengine::nearestTickCount(value, tick, n))
        return value;
    return std::max(lanengine::priceOfTicks(n, tick), lanengine::priceOfTicks(1, tick));
}

// The price one difference above (+1) or below (-1) price, on the tick
// grid and at least one tick; 0 for any other direction.
inline double GridLinePrice(int direction, double price, double difference, double tick)
{
    if (direction != -1 && direction != 1)
        return 0;
    const double x = price + direction * difference;
    if (tick < kEpsilon)
        return x;
    return RoundToTick(x, tick);
}

// The volume rounded down to whole lots, but not below the minimum; 0 for
// no volume or no minimum.
inline int32_t AdjustVolumeToLot(int64_t volume, int32_t lot, int32_t minimum)
{
    if (volume <= 0 || minimum <= 0)
        return 0;
    const int64_t r = lot > 0 ? volume - volume % lot : volume;
    return int32_t(std::min<int64_t>(std::max<int64_t>(r, minimum), INT32_MAX));
}

// The value in fixed notation with that many decimals (0 to 10).
inline std::string FormatPrice(double value, int decimals)
{
    char text[352];   // room for any finite double in fixed notation
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 10), value);
    return text;
}

// The GBK template with each "{}" replaced by the next value, in order. The
// values are copied as they are, never read as a template; a two-byte
// character is never taken for part of a "{}".
inline std::string fillText(const char *templ, std::initializer_list<std::string> values)
{
    std::string out;
    auto next = values.begin();
    for (const char *p = templ; *p;) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x81 && p[1]) {
            out.append(p, 2);
            p += 2;
        } else if (c == '{' && p[1] == '}' && next != values.end()) {
            out += *next++;
            p += 2;
        } else {
            out += *p++;
        }
    }
    return out;
}

} // namespace MYLATTICEENGINEORDAPI::grid
