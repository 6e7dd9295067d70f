#include "common/GenerateRandom.h"

#include "common/LanClock.h"

#include <QtGlobal>

namespace LOZ_SC_Space {

GenerateRandom::GenerateRandom(QObject *parent) : QObject(parent) {}
GenerateRandom::~GenerateRandom() = default;

void GenerateRandom::CalcRandom(int total, int lower, int upper, QVector<int> &slices)
{
    // Outside the contract the loop below might never end.
    if (lower < 1 || lower > upper || upper > total)
        return;

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    // Seeded by the second of the day: equal calls within one second split alike.
    qsrand(uint(QTime(0, 0).secsTo(LanClock::currentTime())));
    const int span = upper - lower;
    int sum = 0;
    int remaining = total;
    for (;;) {
        const int r = qrand();
        const double bonus = (double(remaining) / double(total)) * 0.5 * double(span);
        int slice = int(double(lower + r % (span + 1)) + bonus);
        if (slice > upper)
            slice = upper;
        slices.append(slice);
        sum += slice;
        remaining = total - sum;
        if (remaining > 0 && remaining <= upper) {
            slices.append(remaining);
            return;
        }
        if (sum == total)
            return;
    }
QT_WARNING_POP
}

} // namespace LOZ_SC_Space
