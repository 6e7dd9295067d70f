/*
 * Decides which outside ids may become folder names and builds account folder names from them.
 * accountFolderNameOf first applies isSafeFolderName to both ids, then encodes each with
 * encodedFolderPart and joins them with "_". olderAccountFolderNameOf starts from that result and
 * also checks that the unencoded name cannot belong to another account. Refusals are false or an
 * empty string, so callers must test for empty before using a name.
 */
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
    // Counts bytes, not characters: in UTF-8, 85 Chinese characters of 3 bytes fit exactly, and 86
    // make 258 and are refused.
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
        // "%" is encoded too, so the result can be decoded unambiguously: "a_b" gives "a%5Fb" and
        // "a%b" gives "a%25b". A leading "." becomes "%2E", so no part is "." or "..".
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
    // An id too long once encoded gives no part: refused, never "_<node>".
    const QString userPart = encodedFolderPart(user);
    const QString nodePart = encodedFolderPart(node);
    if (userPart.isEmpty() || nodePart.isEmpty())
        return QString();
    const QString name = userPart + QLatin1Char('_') + nodePart;
    // Two parts that each fit can still be too long together: 200 + 1 + 100 characters make 301.
    return name.size() > 255 ? QString() : name;
}

namespace {

// Whether the text is what encodedFolderPart gives for some id.
bool isEncodedFolderPart(const QString &part)
{
    QByteArray bytes;
    for (int i = 0; i < part.size(); ++i) {
        const ushort u = part.at(i).unicode();
        if (u != '%') {
            if (u > 0x7f)
                return false;
            bytes += char(u);
            continue;
        }
        if (i + 2 >= part.size())
            return false;
        bool ok = false;
        const int value = part.mid(i + 1, 2).toInt(&ok, 16);
        if (!ok)
            return false;
        bytes += char(value);
        i += 2;
    }
    // Encoding again catches spellings the encoder never produces: "%5f" in lower case, "%41" for
    // a plain "A", a bare "_", or bytes that aren't valid UTF-8.
    return encodedFolderPart(QString::fromUtf8(bytes)) == part;
}

} // namespace

QString olderAccountFolderNameOf(const QString &user, const QString &node)
{
    const QString name = accountFolderNameOf(user, node);
    if (name.isEmpty() || node.contains(QLatin1Char('_')))
        return QString();
    const QString older = user + QLatin1Char('_') + node;
    // User "a%5Fb" with node "1" gives "a%5Fb_1", which is the encoded name of user "a_b", so it
    // is refused.
    if (older == name || !isSafeFolderName(older) || (isEncodedFolderPart(user) && isEncodedFolderPart(node)))
        return QString();
    return older;
}

} // namespace LOZ_SC_Space
