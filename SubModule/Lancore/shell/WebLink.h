#pragma once
#include "common/LancoreExport.h"

#include <QString>

namespace LOZ_SC_Space {

// Links from downloaded notice files are opened by the desktop: only web
// addresses (http, https) are accepted.
LANCORE_EXPORT bool isWebLink(const QString &link);
// Opens a web link in the system browser; anything else is ignored (false).
LANCORE_EXPORT bool openWebLink(const QString &link);

} // namespace LOZ_SC_Space
