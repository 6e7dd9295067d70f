#include "shell/TableExport.h"

#include <QSaveFile>
#include <QTextCodec>

namespace LOZ_SC_Space {

QChar TableExport::separatorFor(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".xls")) ? QChar('\t') : QChar(',');
}

QString TableExport::safeFileNamePart(QString text)
{
    text.remove(QLatin1Char('/'));
    text.remove(QLatin1Char('\\'));
    text.remove(QStringLiteral(".."));
    return text;
}

bool TableExport::needsFormulaGuard(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    // Spreadsheets skip leading tabs and line breaks before they look for a
    // formula, so those do not hide one.
    int lead = 0;
    while (lead < cell.size() && (cell.at(lead) == '\t' || cell.at(lead) == '\r' || cell.at(lead) == '\n'))
        ++lead;
    if (lead == cell.size())
        return false;
    const QChar first = cell.at(lead);
    if (first != '=' && first != '+' && first != '-' && first != '@')
        return false;
    // Signed numbers, also with digit grouping or a percent sign, stay as they are.
    QString number = cell.trimmed();
    number.remove(QLatin1Char(','));
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool isNumber = false;
    number.toDouble(&isNumber);
    return !isNumber;
}

QString TableExport::encodeCell(const QString &cell, QChar separator)
{
    QString out = cell;
    if (needsFormulaGuard(out))
        out.prepend(QLatin1Char('\''));
    const bool needsQuotes = out.contains(separator) || out.contains(QLatin1Char('"'))
        || out.contains(QLatin1Char('\n')) || out.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return out;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

bool TableExport::write(const QString &fileName, const QVector<QStringList> &rows, QString *error)
{
    return write(fileName, rows, separatorFor(fileName), error);
}

QByteArray TableExport::encode(const QVector<QStringList> &rows, QChar sep)
{
    // GB18030 writes every GBK character with GBK's bytes and can also hold
    // the characters GBK cannot, which it would turn into "?".
    static QTextCodec *const codec = QTextCodec::codecForName("GB18030");
    QByteArray bytes;
    QString line;
    for (const QStringList &row : rows) {
        line.clear();
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += sep;
            line += encodeCell(row.at(i), sep);
        }
        line += QLatin1String("\r\n");
        bytes += codec->fromUnicode(line);
    }
    return bytes;
}

bool TableExport::write(const QString &fileName, const QVector<QStringList> &rows, QChar sep, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = encode(rows, sep);
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace LOZ_SC_Space
