#include "shell/SafePath.h"

namespace LOZ_SC_Space {

bool isSafePathElement(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '_' || u == '-' || u == '.';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace LOZ_SC_Space
