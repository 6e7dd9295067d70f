#pragma once

#include "common/MetaTypeId.h"

#include <QString>

namespace LOZ_SC_Space {

// One line of a strategy log, carried by value through the account store's
// log signals.
struct OperationLogField
{
    QString time;    // "hh:mm:ss"; lines without it are not shown
    QString second;  // left empty by every producer
    QString type;    // kind of source, e.g. "策略"
    QString summary; // e.g. "TWAP算法"
    QString detail;  // the message itself
};

} // namespace LOZ_SC_Space

LAN_DECLARE_METATYPE(LOZ_SC_Space::OperationLogField)
