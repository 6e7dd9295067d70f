#pragma once
// How old a time stamp of the estimators is.

#include <QTime>

namespace LOZ_SC_Space {

// Whole seconds from `since` to `now` (both times of day). A stamp from
// before midnight seen after it counts across the day boundary, so a late
// order return still ages out instead of staying young for a day.
inline int estimatorAgeSeconds(const QTime &since, const QTime &now)
{
    int age = since.secsTo(now);
    if (age < 0)
        age += 24 * 3600;
    return age;
}

} // namespace LOZ_SC_Space
