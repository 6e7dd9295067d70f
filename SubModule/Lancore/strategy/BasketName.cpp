/*
 * Walks through a basket name and returns a message for the first character that has to be
 * refused, or an empty string; an empty name passes, so callers test for that themselves.
 */
#include "strategy/BasketName.h"

#include <QTextCodec>

namespace LOZ_SC_Space {

QString basketNameProblem(const QString &name)
{
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QStringLiteral("篮子名称不能包含换行符等控制字符，请重新输入");
        // A surrogate pair is one character outside the basic plane.
        const int n = c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString one = name.mid(i, n);
        // Surrogates are refused whether paired or alone; a pair goes into the message whole, as
        // one character.
        if (c.isSurrogate() || !gbk->canEncode(one))
            return QStringLiteral("篮子名称中的字符【%1】无法保存，请重新输入").arg(one);
        i += n - 1;
    }
    return QString();
}

} // namespace LOZ_SC_Space
