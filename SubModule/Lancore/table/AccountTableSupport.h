#pragma once
// Shared pieces of the order, trade and position column sets: the
// alignments their column tables name, and small text rules.

#include "common/Util.h"

#include <QString>
#include <QVariant>

namespace LOZ_SC_Space {
namespace accounttable {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;    // 0x82
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;      // 0x81
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter; // 0x84

inline QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The text, or "-" when it is empty.
inline QString orDash(const char *text)
{
    return text[0] == '\0' ? QStringLiteral("-") : Util::char2QStr(text);
}

// A code character as the number the sort compares.
inline QVariant code(char c)
{
    return QVariant(int(c));
}

} // namespace accounttable
} // namespace LOZ_SC_Space
