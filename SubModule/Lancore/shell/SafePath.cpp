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

QString encodedFolderPart(const QString &id)
{
    constexpr int kMaxNameBytes = 255;
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    const QByteArray bytes = id.toUtf8();
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
            (c == '.' && i > 0)) {
            out += QLatin1Char(char(c));
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 15]);
        }
    }
    if (out.size() > kMaxNameBytes)
        return QString();
    return out;
}

QString accountFolderNameOf(const QString &user, const QString &node)
{
    if (!isSafeFolderName(user) || !isSafeFolderName(node))
        return QString();
    const QString name = encodedFolderPart(user) + QLatin1Char('_') + encodedFolderPart(node);
    return name.size() > 255 ? QString() : name;
}

} // namespace LOZ_SC_Space
