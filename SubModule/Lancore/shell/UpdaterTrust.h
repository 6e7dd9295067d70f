#pragma once
// The updater "PatchKit" beside the program is started only when it is a
// regular executable file that no one but its owner (or root) can change:
// at start-up, at exit and from the help menu alike.
#include "common/LancoreExport.h"

#include <QString>

namespace LOZ_SC_Space {

// "PatchKit"
LANCORE_EXPORT QString updaterProgramName();

// programDir + "/PatchKit" when it may be started; empty otherwise.
LANCORE_EXPORT QString trustedUpdaterPath(const QString &programDir);

} // namespace LOZ_SC_Space
