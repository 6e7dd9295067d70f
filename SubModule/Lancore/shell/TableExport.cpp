#include "shell/TableExport.h"

#include <QSaveFile>
#include <QTextCodec>

namespace LOZ_SC_Space {

namespace {

// Only dashes, perhaps with a trailing "%".
bool isDashPlaceholder(const QString &cell)
{
    const QString t = cell.trimmed();
    int dashes = 0;
    while (dashes < t.size() && t.at(dashes) == '-')
        ++dashes;
    return dashes > 0 && (dashes == t.size() || (dashes + 1 == t.size() && t.at(dashes) == '%'));
}

// Only digits, which a spreadsheet would change: it drops leading zeros and
// shows more than 11 digits in exponent form.
bool isNumberLikeId(const QString &cell)
{
    if (cell.size() < 2)
        return false;
    for (const QChar c : cell)
        if (c < '0' || c > '9')
            return false;
    return cell.at(0) == '0' || cell.size() >= 12;
}

QString quoted(QString cell, QChar separator)
{
    const bool needsQuotes = cell.contains(separator) || cell.contains(QLatin1Char('"'))
        || cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return cell;
    cell.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QByteArray encodeRows(const QVector<QStringList> &rows, QChar sep, QString (*cellOf)(const QString &, QChar))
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
            line += cellOf(row.at(i), sep);
        }
        line += QLatin1String("\r\n");
        bytes += codec->fromUnicode(line);
    }
    return bytes;
}

bool writeBytes(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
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

} // namespace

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
    return quoted(needsFormulaGuard(cell) ? QLatin1Char('\'') + cell : cell, separator);
}

QString TableExport::encodeTableCell(const QString &cell, QChar separator)
{
    if (isDashPlaceholder(cell))
        return quoted(cell, separator);   // nothing there to run
    if (isNumberLikeId(cell))
        return quoted(QStringLiteral("=\"") + cell + QLatin1Char('"'), separator);
    return encodeCell(cell, separator);
}

QByteArray TableExport::encode(const QVector<QStringList> &rows, QChar sep)
{
    return encodeRows(rows, sep, &TableExport::encodeCell);
}

bool TableExport::writeTable(const QString &fileName, const QVector<QStringList> &rows, QString *error)
{
    return writeBytes(fileName, encodeRows(rows, separatorFor(fileName), &TableExport::encodeTableCell), error);
}

bool TableExport::write(const QString &fileName, const QVector<QStringList> &rows, QChar sep, QString *error)
{
    return writeBytes(fileName, encode(rows, sep), error);
}

} // namespace LOZ_SC_Space
