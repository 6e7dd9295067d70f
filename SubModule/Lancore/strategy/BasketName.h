#pragma once
// What a basket name must meet to come back from the basket file as it was
// typed: the file is GBK text, one record a line.
#include "common/LancoreExport.h"

#include <QString>

namespace LOZ_SC_Space {

// Why the name cannot be kept, as a message for the user; empty when it can.
// Refused are control characters (line breaks and tabs among them) and
// characters that GBK cannot hold. A "," is fine: the file quotes it.
LANCORE_EXPORT QString basketNameProblem(const QString &name);

} // namespace LOZ_SC_Space
