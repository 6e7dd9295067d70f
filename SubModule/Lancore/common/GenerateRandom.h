#pragma once

#include "common/LancoreExport.h"

#include <QObject>
#include <QVector>

namespace LOZ_SC_Space {

// Splits an order quantity into random slices for automatic order splitting.
class LANCORE_EXPORT GenerateRandom : public QObject
{
    Q_OBJECT
public:
    explicit GenerateRandom(QObject *parent = nullptr);
    ~GenerateRandom() override;

    // Appends slices that add up to total, each within [lower, upper] except
    // possibly the last (the rest). Needs 1 <= lower <= upper <= total;
    // otherwise nothing is appended.
    void CalcRandom(int total, int lower, int upper, QVector<int> &slices);
};

} // namespace LOZ_SC_Space
