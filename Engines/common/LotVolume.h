#pragma once
// The volume an amount of money pays for: the largest whole number of lots
// whose cost does not pass it. Counted in integers, the amount to the fen
// and the price to the ten-thousandth of a yuan (an option premium has four
// decimals), so an amount that pays for whole lots exactly buys them all:
// as doubles 847 / 8.47 is 99.99999999999999, one lot short. Header only:
// the desks (through Lancore) and the engines share it.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lanengine {

// amount and price in yuan; lot the volume of one lot (1: any volume);
// multiplier the units one volume holds (an option contract's). 0 when any
// of them is not above 0.
inline int64_t lotVolumeForAmount(double amount, double price, int64_t lot = 1, int64_t multiplier = 1)
{
    if (!(amount > 0) || !(price > 0) || lot < 1 || multiplier < 1)
        return 0;
    // More than any account holds; its ten-thousandths still fit in 64 bits.
    constexpr double kMostAmount = 1e13;
    constexpr double kMostPrice = 1e9;
    const int64_t fen = std::llround(std::min(amount, kMostAmount) * 100);
    const int64_t priceUnits = std::llround(std::min(price, kMostPrice) * 10000);
    if (priceUnits <= 0)
        return 0;
    // Dividing one factor of the cost at a time floors as the whole product does.
    const int64_t units = fen * 100 / priceUnits / multiplier;
    return units / lot * lot;
}

} // namespace lanengine
