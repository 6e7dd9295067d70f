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
    // The rows as write puts them into the file.
    static QByteArray encode(const QVector<QStringList> &rows, QChar separator);
    // Writes every row with CRLF line ends, replacing the file only when all
    // of it was written. On failure returns false with the reason in error.
    static bool write(const QString &fileName, const QVector<QStringList> &rows, QString *error);
    // The same with the separator given, for files whose format fixes it.
    static bool write(const QString &fileName, const QVector<QStringList> &rows, QChar separator, QString *error);
};

} // namespace LOZ_SC_Space
