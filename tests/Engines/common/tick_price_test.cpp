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

double textRounded(double price, int decimals)
{
    char text[352];
    std::snprintf(text, sizeof text, "%.*f", decimals, price);
    return std::strtod(text, nullptr);
}

int textDecimals(double tick)
{
    char text[352];
    std::snprintf(text, sizeof text, "%.10f", tick);
    const char *point = std::strchr(text, '.');
    if (!point)
        return 0;
    int decimals = int(std::strlen(point + 1));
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
    const double prices[] = {10.15, 10.150000000000002, 10.005, 10.0049999999, 2.675, 0.125, 0.375, -0.001,
                             -0.4, -2.5, 0.0, -0.0, 1e-12, 0.00049999, 123456.785, 9999999.995, 1e9, 1e12,
                             1.0 / 3.0, 7.0 * 0.01, 3 * 0.1, 1e300, -1e300, inf, -inf,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min()};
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
        for (int64_t n = -3000; n <= 300000; n += (n < 1000 ? 1 : 997)) {
            const double product = double(n) * tick;
            expectSame(textRounded(product, decimals), lanengine::priceOfTicks(n, tick), product, decimals);
        }
        for (int k = 0; k < 20000; ++k) {
            const double price = anyPrice(random);
            expectSame(textRounded(price, decimals), lanengine::roundToDecimals(price, decimals), price, decimals);
        }
    }
}

TEST(TickPrice, DecimalsFollowEachTickAskedFor)
{
    // The kept answer is for the last tick only: ticks in turn, repeated.
    const struct {
        double tick;
        int decimals;
    } cases[] = {{0.01, 2}, {0.01, 2}, {0.0005, 4}, {1, 0}, {0, 0}, {0.001, 3}, {0.01, 2}, {2.5, 1}, {1e-11, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(c.decimals, lanengine::tickDecimals(c.tick)) << c.tick;
}

} // namespace
