#pragma once
// The rule every basket name meets, wherever it is entered or read: the
// basket file is GBK text split into fields with the blanks around them
// dropped, so a name that would not come back from it unchanged is refused
// with a message instead of being changed on the way.
#include "common/LancoreExport.h"

#include <QString>

namespace LOZ_SC_Space {

// Why the name cannot be a basket's name, for the user; empty when it can.
// Refused: an empty name, blanks at either end, control characters and
// characters the basket file cannot hold (outside GBK).
LANCORE_EXPORT QString basketNameProblem(const QString &name);

// The name without the blanks around it, as the file would give it back.
// Control characters stay, for the check above to refuse.
LANCORE_EXPORT QString trimBasketName(QString name);

} // namespace LOZ_SC_Space
