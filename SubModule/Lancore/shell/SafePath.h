#pragma once
// The check for path parts that come from outside input (user ids, node
// ids, module names) before they become folder or file names.
#include "common/LancoreExport.h"

#include <QString>

namespace LOZ_SC_Space {

// True for a name usable as one path element: only letters, digits, "_",
// "-" and ".", not "." or "..", and no longer than a file system takes
// (255 bytes).
LANCORE_EXPORT bool isSafePathElement(const QString &name);

} // namespace LOZ_SC_Space
