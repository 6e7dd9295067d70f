#include "shell/TableExport.h"

#include <QSaveFile>
#include <QTextCodec>

namespace LOZ_SC_Space {

QChar TableExport::separatorFor(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".xls")) ? QChar('\t') : QChar(',');
}

QString TableExport::encodeCell(const QString &cell, QChar separator)
{
    QString out = cell;
    // Spreadsheets skip leading tabs and line breaks before they look for a
    // formula, so those do not hide one.
    int lead = 0;
    while (lead < out.size() && (out.at(lead) == '\t' || out.at(lead) == '\r' || out.at(lead) == '\n'))
        ++lead;
    if (lead < out.size()) {
        const QChar first = out.at(lead);
        if (first == '=' || first == '+' || first == '-' || first == '@') {
            // Signed numbers, also with digit grouping or a percent sign, stay as they are.
            QString number = out.trimmed();
            number.remove(QLatin1Char(','));
            if (number.endsWith(QLatin1Char('%')))
                number.chop(1);
            bool isNumber = false;
            number.toDouble(&isNumber);
            if (!isNumber)
                out.prepend(QLatin1Char('\''));
        }
    }
    const bool needsQuotes = out.contains(separator) || out.contains(QLatin1Char('"'))
        || out.contains(QLatin1Char('\n')) || out.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return out;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

bool TableExport::write(const QString &fileName, const QVector<QStringList> &rows, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // GB18030 writes every GBK character with GBK's bytes and can also hold
    // the characters GBK cannot, which it would turn into "?".
    static QTextCodec *const codec = QTextCodec::codecForName("GB18030");
    const QChar sep = separatorFor(fileName);
    QString line;
    for (const QStringList &row : rows) {
        line.clear();
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += sep;
            line += encodeCell(row.at(i), sep);
        }
        line += QLatin1String("\r\n");
        const QByteArray bytes = codec->fromUnicode(line);
        if (file.write(bytes) != bytes.size()) {
            if (error)
                *error = file.errorString();
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace LOZ_SC_Space
