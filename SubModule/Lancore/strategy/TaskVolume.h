#pragma once
// Whether a task's volume can ever trade: the exchanges take no order below
// a security's smallest one (its record's), except a sale of the whole
// available position, an odd lot that goes at once. A task desk refuses a
// task that never could before making it. GUI thread: it reads the store.
#include "common/LancoreExport.h"

#include <QString>

namespace LOZ_SC_Space {

class UserData;

// Why a task of the volume could never trade, "委托数量5小于最小单笔数量100"
// (for a sale with a larger available position also what an odd lot may
// be); empty when it can, or when the security is unknown (the desk's own
// check tells that). Sales paid from the position are directions '1' and 'k'.
LANCORE_EXPORT QString smallestOrderRefusal(UserData *store, const QString &securityKey, char direction, int volume);

} // namespace LOZ_SC_Space
