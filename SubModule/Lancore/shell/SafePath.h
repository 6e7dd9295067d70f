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

// True for a name that can become one folder name below a data folder: not
// empty, not "." or "..", no separator, no control character, none of the
// characters a file name cannot hold (: * ? " < > |), no space or dot at
// its end and at most 255 bytes in the file system's encoding. Other characters, also non-ASCII ones, are allowed.
LANCORE_EXPORT bool isSafeFolderName(const QString &name);

} // namespace LOZ_SC_Space
