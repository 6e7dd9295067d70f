#include "account/BasketName.h"

#include <QStringList>
#include <QTextCodec>

namespace LOZ_SC_Space {

namespace {

bool isControl(QChar c)
{
    const QChar::Category cat = c.category();
    return cat == QChar::Other_Control || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph;
}

// The character as the user can read it in a message: a control character
// by its code.
QString shown(const QString &ch)
{
    if (ch.size() == 1 && isControl(ch.at(0)))
        return QStringLiteral("U+%1").arg(ch.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return ch;
}

// Whether the text comes back unchanged from the basket file: written as
// GB18030 (the table writer's codec, which GBK text shares byte for byte),
// read back as GBK, and passed on as the store's GBK text.
bool survivesTheFile(const QString &text)
{
    static QTextCodec *const writer = QTextCodec::codecForName("GB18030");
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    return gbk->toUnicode(writer->fromUnicode(text)) == text && gbk->toUnicode(gbk->fromUnicode(text)) == text;
}

} // namespace

QString trimBasketName(QString name)
{
    const auto blank = [](QChar c) { return c.isSpace() && !isControl(c); };
    while (!name.isEmpty() && blank(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && blank(name.back()))
        name.chop(1);
    return name;
}

QString basketNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("请输入篮子名称");
    if (name.trimmed().isEmpty())
        return QStringLiteral("篮子名称不能只有空格");
    const auto blank = [](QChar c) { return c.isSpace() && !isControl(c); };
    if (blank(name.front()) || blank(name.back()))
        return QStringLiteral("篮子名称首尾不能有空格");
    // Character by character, a surrogate pair (an emoji) as one.
    QStringList controls, outside;
    for (int i = 0; i < name.size(); ++i) {
        const int len = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString ch = name.mid(i, len);
        i += len - 1;
        if (len == 1 && isControl(ch.at(0))) {
            if (!controls.contains(shown(ch)))
                controls << shown(ch);
        } else if (!survivesTheFile(ch) && !outside.contains(ch)) {
            outside << ch;
        }
    }
    if (!controls.isEmpty())
        return QStringLiteral("篮子名称不能含有控制字符（%1）").arg(controls.join(QLatin1Char(' ')));
    if (!outside.isEmpty())
        return QStringLiteral("篮子名称含有GBK编码以外的字符（%1），请换用其他字符").arg(outside.join(QLatin1Char(' ')));
    return QString();
}

} // namespace LOZ_SC_Space
