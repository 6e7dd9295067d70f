#pragma once
// The text a double click on a grid task shows: its parameters, then its
// statistics and current prices.

#include "LadderDeskExport.h"

#include "LatticeEngineOrdApi.h"

#include <QString>

namespace LOZ_SC_Space {

LADDERDESK_EXPORT QString gridTaskDetailText(const MYLATTICEENGINEORDAPI::GridOrdTaskField &task, int apiType);

} // namespace LOZ_SC_Space
