#pragma once
// Shared pieces of the order, trade and position column sets: the
// alignments their column tables name, and small text rules.

#include "common/Util.h"
#include "table/TableCellValue.h"

#include <QString>
#include <QVariant>

namespace LOZ_SC_Space {
namespace accounttable {

// The alignments of the cell values.
using cell::kCentre;
using cell::kLeft;
using cell::kRight;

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
