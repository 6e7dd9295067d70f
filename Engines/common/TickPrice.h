#pragma once
// Rounding an order price onto the security's price grid.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lanengine {

constexpr double kPriceEpsilon = 0.000001;

// Decimals of a tick: 0.01 gives 2, 0.0005 gives 4, 1 gives 0 (at most 10).
inline int tickDecimals(double tick)
{
    // What "%.10f" shows less its trailing zeros, in arithmetic: the tick in
    // units of 1e-10, rounded, and its trailing zeros counted. A tick the
    // arithmetic cannot round surely (near a half, huge, not finite) takes
    // the text's way.
    const double scaled = std::fabs(tick) * 1e10;
    if (scaled < 1e12) {
        const double fraction = scaled - std::floor(scaled);
        if (std::fabs(fraction - 0.5) > 1e-3) {
            auto units = static_cast<int64_t>(std::floor(scaled + 0.5));
            int decimals = 10;
            while (decimals > 0 && units % 10 == 0) {
                units /= 10;
                --decimals;
            }
            return decimals;
        }
    }
    char text[352];   // room for any finite double in fixed notation
    std::snprintf(text, sizeof text, "%.10f", tick);
    const char *point = std::strchr(text, '.');
    if (!point)
        return 0;
    int decimals = static_cast<int>(std::strlen(point + 1));
    while (decimals > 0 && point[decimals] == '0')
        --decimals;
    return decimals;
}

// The price written with that many decimals and read back, which leaves no
// binary noise (10.150000000000002) in an order price.
inline double roundToDecimals(double price, int decimals)
{
    // Away from a half the text's rounding is the nearest whole number of
    // units, and a whole number over a power of ten divides exactly as the
    // text is read back; only a near half (and a huge or odd value) takes
    // the text's way, which decides halves on the exact binary value.
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    if (decimals >= 0 && decimals <= 10) {
        const double scaled = price * kPowers[decimals];
        if (std::fabs(scaled) < 1e9) {
            const double fraction = std::fabs(scaled - std::trunc(scaled));
            if (std::fabs(fraction - 0.5) > 1e-6)
                return std::round(scaled) / kPowers[decimals];
        }
    }
    char text[352];   // room for any finite double in fixed notation
    std::snprintf(text, sizeof text, "%.*f", decimals, price);
    return std::strtod(text, nullptr);
}

// True when prices can be put on this tick's grid.
inline bool usableTick(double tick)
{
    return tick > kPriceEpsilon && std::isfinite(tick);
}

// The number of ticks nearest to the price, halves away from zero. A
// quotient within a millionth of a tick of a half counts as the half: 10.005
// is not exact in binary. False when the price is not finite or too far off
// the grid to count (more than 10^15 ticks).
inline bool nearestTickCount(double price, double tick, int64_t &count)
{
    const double q = price / tick;
    if (!std::isfinite(q) || std::fabs(q) > 1e15)
        return false;
    const double n = std::floor(std::fabs(q) + 0.5 + 1e-6);
    count = static_cast<int64_t>(q < 0 ? -n : n);
    return true;
}

// count ticks as a price, on the tick's decimals.
inline double priceOfTicks(int64_t count, double tick)
{
    return roundToDecimals(static_cast<double>(count) * tick, tickDecimals(tick));
}

} // namespace lanengine
