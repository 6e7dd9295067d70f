#include "shell/SafePath.h"

namespace LOZ_SC_Space {

bool isSafePathElement(const QString &name)
{
    // NAME_MAX of the usual file systems; the allowed characters are one byte each.
    constexpr int kMaxNameBytes = 255;
    if (name.isEmpty() || name.size() > kMaxNameBytes || name == QLatin1String(".") || name == QLatin1String(".."))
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
