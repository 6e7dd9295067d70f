#pragma once
// The answer routine the spot-stock store's handlers share: texts of one
// answer kind, the status step and the completion line.

#include "MiruStockTraderApi.h"
#include "LZValueAddProApi.h"

#include <QMap>
#include <QString>

#include <memory>

namespace LOZ_SC_Space {
namespace stockstore {

struct AnswerTexts
{
    const char *debugPrefix;
    const char *errorPrefix;   // null: the debug line only
    const char *completion;    // null: no completion line
};

struct Status
{
    int errorID = 0;
    QString msg;
};

// Reads and frees the status record; a non-zero error id is written to the
// debug output and the general log. No record: error 0, empty message.
template <class Rsp>
Status statusStep(std::unique_ptr<Rsp> &rsp, const AnswerTexts &t);
extern template Status statusStep(std::unique_ptr<MIRUSTOCKAPI::CMIRUMkplRspInfoField> &, const AnswerTexts &);
extern template Status statusStep(std::unique_ptr<LZVALUEADDPROAPI::CLZVDRspInfoField> &, const AnswerTexts &);

void completionLine(const AnswerTexts &t);

// Files a record under its key: a known key keeps its record's address (tables
// hold pointers to it) and takes the new content; a new key adopts the record.
template <class Record>
Record *fileRecord(QMap<QString, Record *> &map, const QString &key, std::unique_ptr<Record> &record)
{
    Record *&slot = map[key];
    if (slot) {
        *slot = *record;
        record.reset();
    } else {
        slot = record.release();
    }
    return slot;
}

inline QString money(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace stockstore
} // namespace LOZ_SC_Space
