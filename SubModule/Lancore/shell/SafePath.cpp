#include "shell/SafePath.h"

#include <QFile>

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

bool isSafeFolderName(const QString &name)
{
    // NAME_MAX of the usual file systems counts the bytes of the name.
    constexpr int kMaxNameBytes = 255;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (QFile::encodeName(name).size() > kMaxNameBytes)
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    const QChar last = name.back();
    return last != QLatin1Char(' ') && last != QLatin1Char('.');
}

} // namespace LOZ_SC_Space
