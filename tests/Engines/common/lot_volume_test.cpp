// The volume an amount pays for: whole lots, counted exactly, so that an
// amount paying for its lots to the fen buys every one of them.

#include "LotVolume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case
{
    double amount, price;
    int lot, multiplier;
    long long volume;
};

TEST(LotVolume, AnAmountBuysEveryWholeLotItPaysFor)
{
    const Case cases[] = {
        // Exact multiples of a lot's cost, one fen under, one fen over.
        {847.00, 8.47, 100, 1, 100},
        {846.99, 8.47, 100, 1, 0},
        {847.01, 8.47, 100, 1, 100},
        {1694.00, 8.47, 100, 1, 200},
        {1693.99, 8.47, 100, 1, 100},
        {1695.00, 8.47, 100, 1, 200},
        {548.00, 5.48, 100, 1, 100},
        {1096.00, 5.48, 100, 1, 200},
        {1095.99, 5.48, 100, 1, 100},
        {30.00, 0.30, 100, 1, 100},
        // A fund's price of three decimals: a lot costs tenths of a fen.
        {123.40, 1.234, 100, 1, 100},
        {123.39, 1.234, 100, 1, 0},
        {246.80, 1.234, 100, 1, 200},
        // Odd lots: a volume by the share, bonds by ten.
        {8470.00, 42.35, 1, 1, 200},
        {8469.99, 42.35, 1, 1, 199},
        {1001.00, 100.10, 10, 1, 10},
        {1000.99, 100.10, 10, 1, 0},
        // An option premium of four decimals times the contract's multiplier.
        {1234.00, 0.1234, 1, 10000, 1},
        {1233.99, 0.1234, 1, 10000, 0},
        {2468.00, 0.1234, 1, 10000, 2},
        // An amount in ten thousands, as the box's unit turns it into yuan.
        {0.0847 * 10000, 8.47, 100, 1, 100},
        {0.1694 * 10000, 8.47, 100, 1, 200},
        // Nothing to buy with, or nothing to divide by.
        {0, 8.47, 100, 1, 0},
        {-847, 8.47, 100, 1, 0},
        {847, 0, 100, 1, 0},
        {847, 0.00001, 100, 1, 0},
        {std::nan(""), 8.47, 100, 1, 0},
        {847, std::nan(""), 100, 1, 0},
        {847, 8.47, 0, 1, 0},
        {847, 8.47, 100, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lanengine::lotVolumeForAmount(c.amount, c.price, c.lot, c.multiplier), c.volume)
            << c.amount << " at " << c.price << ", lot " << c.lot << ", multiplier " << c.multiplier;
}

// The float quotient the desks used falls short exactly where the amount is
// a whole number of lots; every such amount up to a thousand lots buys them.
TEST(LotVolume, EveryExactMultipleOfALotsCostBuysThatManyLots)
{
    for (int fen : {847, 548, 1, 999, 1001, 3333}) {
        const double price = fen / 100.0;
        for (int lots = 1; lots <= 1000; ++lots) {
            const double amount = double(fen) * lots;   // a lot costs `fen` yuan
            ASSERT_EQ(lanengine::lotVolumeForAmount(amount, price, 100), 100LL * lots) << amount << " at " << price;
            ASSERT_EQ(lanengine::lotVolumeForAmount(amount - 0.01, price, 100), 100LL * (lots - 1))
                << amount - 0.01 << " at " << price;
        }
    }
}

// A sum beyond any account is still a volume of whole lots, never an overflow.
TEST(LotVolume, AHugeAmountStaysAWholeNumberOfLots)
{
    for (double amount : {1e13, 1e18, std::numeric_limits<double>::infinity()}) {
        const long long v = lanengine::lotVolumeForAmount(amount, 0.01, 100);
        EXPECT_GT(v, 0) << amount;
        EXPECT_EQ(v % 100, 0) << amount;
    }
}

} // namespace
