#pragma once
// Hands the login dialog and the idle auto-lock to the shell's window
// manager, for shells that create them through a seam instead of directly.
#include "common/LancoreExport.h"

namespace LOZ_SC_Space {

// Called once by the program at start-up, before the first login dialog.
// Does nothing where the window manager builds the dialogs itself.
LANCORE_EXPORT void installLoginDialogs();

} // namespace LOZ_SC_Space
