// Order prices on the tick grid: the quick rounding gives exactly what the
// price written with the tick's decimals and read back gives, the way every
// engine priced its orders before, halves and noisy products included.

#include "TickPrice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Compares the engines' quick rounding with a slow reference that prints a number and reads it
// back. One helper gives the reference price and another the reference count of decimals; results
// are compared byte by byte over chosen edge cases, multiples of ticks and random values. The
// random generators have fixed seeds, so a failing run can be repeated.
double textRounded(double price, int decimals)
{
    // Room for the longest case: 1e300 has 301 digits, and a sign, a point, 12 decimals and the
    // closing zero still fit.
    char text[352];
    std::snprintf(text, sizeof text, "%.*f", decimals, price);
    return std::strtod(text, nullptr);
}

int textDecimals(double tick)
{
    char text[352];
    std::snprintf(text, sizeof text, "%.10f", tick);
    const char *point = std::strchr(text, '.');
    // Infinity and NaN are written without a point and count as no decimals.
    if (!point)
        return 0;
    int decimals = int(std::strlen(point + 1));
    // Index 0 is the point itself, so point[decimals] is the last digit kept. For 0.0005 the text
    // 0.0005000000 goes from 10 down to 4.
    while (decimals > 0 && point[decimals] == '0')
        --decimals;
    return decimals;
}

// Bit for bit, so -0.0 and 0.0 differ and NaNs match.
void expectSame(double expected, double actual, double price, int decimals)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << price << " to " << decimals;
        return;
    }
    EXPECT_EQ(0, std::memcmp(&expected, &actual, sizeof expected))
        << "price " << price << " to " << decimals << " decimals: " << expected << " != " << actual;
}

TEST(TickPrice, RoundsAsTheWrittenPriceReadBack)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 0.125 is an exact half at two decimals, while 2.675 is stored slightly below one. -0.001 is
    // written as -0.00 and must read back as negative zero.
    const double prices[] = {10.15, 10.150000000000002, 10.005, 10.0049999999, 2.675, 0.125, 0.375, -0.001,
                             -0.4, -2.5, 0.0, -0.0, 1e-12, 0.00049999, 123456.785, 9999999.995, 1e9, 1e12,
                             1.0 / 3.0, 7.0 * 0.01, 3 * 0.1, 1e300, -1e300, inf, -inf,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
    // A precision of -1 counts as none given to printf, which then writes six decimals.
    for (double price : prices)
        for (int decimals = -1; decimals <= 12; ++decimals)
            expectSame(textRounded(price, decimals), lanengine::roundToDecimals(price, decimals), price, decimals);
}

TEST(TickPrice, TickMultiplesAndRandomPricesMatchTheText)
{
    const double ticks[] = {1, 0.5, 0.1, 0.05, 0.01, 0.005, 0.001, 0.0005, 0.0001, 0.00001, 1e-10, 0.25, 0.2};
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> anyPrice(-2000.0, 2000.0);
    for (double tick : ticks) {
        const int decimals = textDecimals(tick);
        EXPECT_EQ(decimals, lanengine::tickDecimals(tick)) << tick;
        // Steps by one up to 1000, then by 997 to reach large counts quickly.
        for (int64_t n = -3000; n <= 300000; n += (n < 1000 ? 1 : 997)) {
            // The raw product carries noise: 3 * 0.1 is slightly above 0.3, and rounding to the
            // tick's one decimal removes it.
            const double product = double(n) * tick;
            expectSame(textRounded(product, decimals), lanengine::priceOfTicks(n, tick), product, decimals);
        }
        for (int k = 0; k < 20000; ++k) {
            const double price = anyPrice(random);
            expectSame(textRounded(price, decimals), lanengine::roundToDecimals(price, decimals), price, decimals);
        }
    }
}

TEST(TickPrice, DecimalsAreTheTextsLessItsTrailingZeros)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Ten decimals are the limit: 1e-11 is written as all zeros and gives 0, while 6e-11 rounds up
    // in the tenth place and gives 10.
    const double ticks[] = {0.01, 0.0005, 1, 0, -0.0, 0.001, 2.5, 1e-11, 4e-11, 5e-11, 6e-11, 1.5e-10, 0.123456789012,
                            -0.05, 99.99, 1e5, 123456.0001, 1e12, 1e300, inf, -inf,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
    for (double tick : ticks)
        EXPECT_EQ(textDecimals(tick), lanengine::tickDecimals(tick)) << tick;
    std::mt19937_64 random(18122026);
    std::uniform_real_distribution<double> anyTick(0.0, 200.0);
    std::uniform_int_distribution<int> places(0, 12);
    for (int k = 0; k < 50000; ++k) {
        // Ticks written with a few decimals, as a security's are, and any.
        const double p = std::pow(10.0, places(random));
        // With p = 100, 123.456789 becomes 123.46. Up to 12 places are drawn, past the ten that
        // the text shows.
        const double written = std::round(anyTick(random) * p) / p;
        EXPECT_EQ(textDecimals(written), lanengine::tickDecimals(written)) << written;
        const double any = anyTick(random);
        EXPECT_EQ(textDecimals(any), lanengine::tickDecimals(any)) << any;
    }
}

} // namespace
