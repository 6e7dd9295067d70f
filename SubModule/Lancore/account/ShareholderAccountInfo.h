#pragma once

#include <QString>
#include <QStringList>

namespace LOZ_SC_Space {

// The shareholder ids of one investor on one exchange.
struct ShareholderAccountInfo
{
    // In the order of the answer; duplicates are kept.
    QStringList listShareholderID;
    // The id the selection last chose; empty until chosen.
    QString strSelectedShareholderID;
    // The id whose record carried the main-account flag (the last such wins).
    QString strMainShareholderID;
};

} // namespace LOZ_SC_Space
