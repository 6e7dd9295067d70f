#pragma once
// Filling the platform's fixed text fields: GBK bytes, at most maxChars
// characters of the text and never more than the field holds, cut between
// characters; the rest of the field is zero.

#include "common/LancoreExport.h"

#include <QDateTime>
#include <QString>

#include <cstddef>

namespace LOZ_SC_Space {

LANCORE_EXPORT void copyFieldText(char *dst, size_t dstSize, const QString &text, int maxChars);

template <size_t N>
void setFieldText(char (&dst)[N], const QString &text, int maxChars = int(N) - 1)
{
    copyFieldText(dst, N, text, maxChars);
}

} // namespace LOZ_SC_Space

namespace LOZ_SC_Space {

// An order the counter refused before the exchange carries no insert time of
// its own; the refusal came at once, so its time is the order's: the time of
// day ("hh:mm:ss") and the date ("yyyyMMdd") of now.
template <class Order>
void stampRefusedOrder(Order &o, const QDateTime &now)
{
    setFieldText(o.InsertTime, now.time().toString(QStringLiteral("hh:mm:ss")));
    setFieldText(o.InsertDate, now.date().toString(QStringLiteral("yyyyMMdd")));
}

} // namespace LOZ_SC_Space
