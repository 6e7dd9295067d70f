#pragma once

#include "common/SubModuleFileNames.h"
#include "common/TableHeaderIds.h"

#include <QString>

namespace LOZ_SC_Space {

// Time of day ("hh:mm:ss", Asia/Shanghai) after which the daily full
// security query is due.
const QString QryAllSecTriggerTime = QStringLiteral("08:35:00");

} // namespace LOZ_SC_Space
