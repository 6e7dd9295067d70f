#pragma once
// Small helpers of the credit store for the platform's fixed-size fields and
// the general log. Records come from another library and may fill a text
// field to its end without a NUL, so every read is bounded by the field.

#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include "MiruCreditTraderApi.h"

#include <QDebug>
#include <QString>

#include <cstring>
#include <string>

namespace LOZ_SC_Space {
namespace credit {

// The field's bytes up to its first NUL or its end.
template <size_t N>
std::string fieldBytes(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// The field as text, decoded from GBK.
template <size_t N>
QString fieldText(const char (&field)[N])
{
    return Util::Str2QStr(fieldBytes(field));
}

// Copies at most maxBytes bytes of a text field into another, always
// leaving the destination terminated.
template <size_t N, size_t M>
void copyField(char (&dst)[N], const char (&src)[M], size_t maxBytes = N - 1)
{
    size_t n = strnlen(src, M);
    if (n > maxBytes)
        n = maxBytes;
    if (n > N - 1)
        n = N - 1;
    std::memset(dst, 0, N);
    std::memcpy(dst, src, n);
}

using LOZ_SC_Space::closing;

inline bool debugLogOn()
{
    return WindowManager::instance()->isLogDebugON.load();
}

inline void logInfo(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
}

inline void logWarn(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::warn);
}

// The error of an answer, taken from its status record, which is freed. A
// non-zero error goes to the debug output as "<handler> ERROR msg: ..." and
// to the general log as the prefix, the id, ",错误消息:" and the message.
struct AnswerError
{
    int id = 0;
    QString msg;
};

template <class Info>
AnswerError takeAnswerError(Info *info, const char *handler, const QString &logPrefix,
                            spdlog::level::level_enum level = LogLevel::info)
{
    AnswerError e;
    if (!info)
        return e;
    e.id = info->ErrorID;
    e.msg = fieldText(info->ErrorMsg);
    delete info;
    if (e.id != 0) {
        qDebug().noquote() << handler << " ERROR msg: " << e.msg;
        WindowManager::instance()->LogOutput(LogType_General,
                                             logPrefix + QString::number(e.id) + QStringLiteral(",错误消息:") + e.msg,
                                             level);
    }
    return e;
}

// Frees what a handler received while the application closes.
template <class... Records>
void dropAll(Records *...records)
{
    (delete records, ...);
}


// Keep-or-overwrite: a new key (or one without record) adopts the copy; a
// known key keeps its record's address and takes the copy's content, and the
// copy is freed. Returns the stored record.
template <class Map, class Record>
Record *keepOrOverwrite(Map &map, const typename Map::key_type &key, Record *copy)
{
    Record *&slot = map[key];
    if (slot) {
        *slot = *copy;
        delete copy;
    } else {
        slot = copy;
    }
    return slot;
}

// Creates a single record zero-filled when absent and copies `from` over it.
template <class Record>
Record *storeSingle(Record *&slot, const Record &from)
{
    if (!slot)
        slot = new Record{};
    *slot = from;
    return slot;
}

inline QString num(double v, int decimals) { return QString::number(v, 'f', decimals); }

} // namespace credit
} // namespace LOZ_SC_Space
