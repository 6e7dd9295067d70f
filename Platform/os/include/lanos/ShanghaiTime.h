#pragma once
// Shanghai wall-clock arithmetic for exchange times. Shanghai keeps UTC+8 all
// year (no daylight saving since 1991), so this is plain arithmetic and never
// depends on the machine's zone or its zone database.

#include <cstdint>

namespace lanos {
namespace shanghai {

constexpr int64_t kOffsetSeconds = 8 * 3600;
constexpr int64_t kSecondsPerDay = 86400;

struct WallTime
{
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

constexpr int64_t floorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
constexpr int64_t daysFromCivil(int year, int month, int day)
{
    const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    const int64_t era = floorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The Shanghai wall clock at a Unix time (whole seconds since 1970 UTC).
constexpr WallTime wallTime(int64_t unixSeconds)
{
    const int64_t local = unixSeconds + kOffsetSeconds;
    const int64_t days = floorDiv(local, kSecondsPerDay);
    const int64_t inDay = local - days * kSecondsPerDay;
    WallTime w;
    w.hour = int(inDay / 3600);
    w.minute = int(inDay / 60 % 60);
    w.second = int(inDay % 60);
    const int64_t z = days + 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    w.day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    w.month = int(mp < 10 ? mp + 3 : mp - 9);
    w.year = int(yearOfEra + era * 400 + (w.month <= 2 ? 1 : 0));
    return w;
}

// The Unix time of a Shanghai wall clock.
constexpr int64_t unixSeconds(int year, int month, int day, int hour, int minute, int second)
{
    return daysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second - kOffsetSeconds;
}

// The Unix time of the Shanghai midnight that starts the day of a Unix time.
constexpr int64_t midnightOf(int64_t unixSeconds)
{
    return floorDiv(unixSeconds + kOffsetSeconds, kSecondsPerDay) * kSecondsPerDay - kOffsetSeconds;
}

// Seconds since the Shanghai midnight of a Unix time.
constexpr int secondsOfDay(int64_t unixSeconds)
{
    return int(unixSeconds - midnightOf(unixSeconds));
}

static_assert(unixSeconds(1970, 1, 1, 8, 0, 0) == 0, "the epoch is 08:00 in Shanghai");
static_assert(wallTime(-1).day == 1 && wallTime(-1).hour == 7, "before the epoch");
static_assert(wallTime(unixSeconds(2024, 2, 29, 9, 30, 0)).day == 29, "leap day");

} // namespace shanghai
} // namespace lanos
