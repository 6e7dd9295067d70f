#pragma once
#include "common/LancoreExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace LOZ_SC_Space {

// Writes table rows as comma- or tab-separated text in GB18030 (GBK's bytes
// for every GBK character).
class LANCORE_EXPORT TableExport
{
public:
    // Tab for names ending in ".xls" (case-sensitive), comma otherwise.
    static QChar separatorFor(const QString &fileName);
    // One cell as written: text that a spreadsheet would run as a formula
    // (also behind leading tabs and line breaks) gets a leading apostrophe,
    // and a cell holding the separator, a quote or a line break is quoted
    // with inner quotes doubled.
    static QString encodeCell(const QString &cell, QChar separator);
    // A proposed file name made of outside data (an investor id, say) with
    // its path separators and parent-folder steps removed.
    static QString safeFileNamePart(QString text);
    // Whether encodeCell puts the apostrophe before this text.
    static bool needsFormulaGuard(const QString &cell);
    // A cell of a table as the user saw it, for a spreadsheet: the tables'
    // dash for no value ("-", "--", "--%") is written as shown, and digits a
    // spreadsheet would turn into another number (a leading zero, 12 or more
    // of them: order numbers, shareholder ids) as the text formula
    // ="digits"; everything else as encodeCell writes it.
    static QString encodeTableCell(const QString &cell, QChar separator);
    // The rows as write puts them into the file.
    static QByteArray encode(const QVector<QStringList> &rows, QChar separator);
    // Writes a shown table for a spreadsheet, its cells by encodeTableCell
    // and its separator by separatorFor, with CRLF line ends, replacing the
    // file only when all of it was written. On failure returns false with
    // the reason in error.
    static bool writeTable(const QString &fileName, const QVector<QStringList> &rows, QString *error);
    // Writes every row as encode puts it, replacing the file only when all
    // of it was written, for files whose format fixes the separator.
    static bool write(const QString &fileName, const QVector<QStringList> &rows, QChar separator, QString *error);
};

} // namespace LOZ_SC_Space
