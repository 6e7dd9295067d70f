#pragma once
// K-line history of the simulated market-data service: bars of every period
// made up for a security from the simulated broker's quote, the same bars
// whenever they are asked for on one trading day (a seeded walk per
// security and day), ending in today's bars at the live price.

#include <cstdint>
#include <string>
#include <vector>

namespace dorvanesim {

struct KBar
{
    std::string tradingDay;   // yyyyMMdd
    std::string updateTime;   // hh:mm:ss: the bar's start (intraday) or 15:00:00
    double open = 0;
    double close = 0;
    double high = 0;
    double low = 0;
    int64_t volume = 0;
};

// What the book needs of the market: the trading day, the time of day and
// the security's current quote.
struct MarketNow
{
    std::string tradingDay;    // yyyyMMdd
    int msOfDay = 0;           // local time of day of the latest quote
    double last = 0;
    double open = 0;
    double high = 0;
    double low = 0;
    double preClose = 0;
    double tick = 0.01;
    int64_t volume = 0;
};

// Bars of a period code ('0' 1 min, '1' 5 min, '2' 60 min, '3' day,
// '4' week, '5' month), oldest first; the newest count when count > 0.
std::vector<KBar> makeBars(const std::string &securityKey, char period, const MarketNow &now, size_t count);

// The weekdays before a day, newest first.
std::vector<std::string> previousWeekdays(const std::string &day, int n);

} // namespace dorvanesim
