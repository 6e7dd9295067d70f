#pragma once
// Cell values of the column sets that compute their text and their sort
// value in one place: each helper gives the display text (as a QVariant
// holding a QString) when `display` is set, and the sort value otherwise.
// Not exported; used by the table headers of the base library.

#include "common/Util.h"

#include <QString>
#include <QVariant>

#include <cstring>
#include <string>

namespace LOZ_SC_Space {
namespace cell {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// One column as a table declares it.
struct ColumnSpec
{
    int id;
    const char *title;   // UTF-8
    int width;
    Qt::Alignment alignment;
    bool shown;
};

// An integer shown as decimal text and sorted as the number.
template <class Int>
inline QVariant integer(Int v, bool display)
{
    return display ? QVariant(QString::number(v)) : QVariant::fromValue(v);
}

// A number with fixed decimals, sorted as the double.
inline QVariant fixed(double v, int decimals, bool display)
{
    return display ? QVariant(QString::number(v, 'f', decimals)) : QVariant(v);
}

// Six significant digits without trailing zeros, sorted as the double.
inline QVariant g6(double v, bool display)
{
    return display ? QVariant(QString::number(v, 'g', 6)) : QVariant(v);
}

// A ratio shown as a percentage with two decimals, sorted as stored.
inline QVariant percent(double ratio, bool display)
{
    return display ? QVariant(QString::number(ratio * 100, 'f', 2) + QLatin1Char('%')) : QVariant(ratio);
}

// A text sorted as itself.
inline QVariant text(const QString &s, bool)
{
    return QVariant(s);
}

// A GBK text field shown and sorted as its text.
inline QVariant local(const char *field, bool)
{
    return QVariant(Util::char2QStr(field));
}

// A field of ASCII digits, letters and dates: its bytes read as UTF-8, for
// the text and the sort value alike.
template <size_t N>
inline QVariant utf8(const char (&field)[N], bool)
{
    return QVariant(QString::fromUtf8(field, int(strnlen(field, N))));
}

// A GBK field shown as its text and sorted by its bytes read as UTF-8.
template <size_t N>
inline QVariant localShownUtf8Sorted(const char (&field)[N], bool display)
{
    return display ? QVariant(Util::char2QStr(field)) : utf8(field, false);
}

// The bytes of a fixed-size text field up to its terminator.
template <size_t N>
inline std::string bytes(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// An empty cell: no text, and an invalid sort value.
inline QVariant none(bool display)
{
    return display ? QVariant(QString()) : QVariant();
}

// A code shown through a code table and sorted by its character value.
inline QVariant code(char c, const QString &shown, bool display)
{
    return display ? QVariant(shown) : QVariant(int(c));
}

// "+" in front of a positive number; negative ones carry their own "-".
inline QString plus(double v, int decimals)
{
    if (v == 0)
        v = 0;   // no "-0.00"
    const QString s = QString::number(v, 'f', decimals);
    return v > 1e-6 ? QLatin1Char('+') + s : s;
}

inline QString plus(int v)
{
    return v > 0 ? QLatin1Char('+') + QString::number(v) : QString::number(v);
}

// A price with the security's decimals when it is a price; empty text and
// integer 0 otherwise.
inline QVariant validPrice(double v, int decimals, bool display)
{
    if (!Util::JudgeEffectivePrice(v))
        return display ? QVariant(QString()) : QVariant(0);
    return fixed(v, decimals, display);
}

} // namespace cell
} // namespace LOZ_SC_Space

// Defines the operations of LAN_ROW_VALUE_OPERATIONS for rows holding a
// Record*, from value(int id, const Record *, UserData *, bool display) and
// key(const Record &, int role). A missing record gives an empty text and
// invalid values; the key is asked for roles 0 and 256 only.
#define LAN_DEFINE_ROW_VALUE_OPERATIONS(Class, Record, value, key)                                           \
    QString Class::getColumnValueDisplayRole(int id, std::any row, UserData *userData)                       \
    {                                                                                                          \
        const Record *r = rowRecord<Record>(row);                                                              \
        return r ? value(id, r, userData, true).toString() : QString();                                        \
    }                                                                                                          \
    QVariant Class::getColumnValueUserRole(int id, std::any row, UserData *userData)                         \
    {                                                                                                          \
        const Record *r = rowRecord<Record>(row);                                                              \
        return r ? value(id, r, userData, false) : QVariant();                                                 \
    }                                                                                                          \
    QVariant Class::getHiddenColumnValue(int role, std::any row, UserData *)                                 \
    {                                                                                                          \
        const Record *r = rowRecord<Record>(row);                                                              \
        if (!r || (role != Qt::DisplayRole && role != Qt::UserRole))                                           \
            return QVariant();                                                                                 \
        return key(*r, role);                                                                                  \
    }

// Defines the constructor of a column set (its table id and its declared
// columns) and the operations of LAN_DEFINE_ROW_VALUE_OPERATIONS.
#define LAN_DEFINE_COLUMN_SET(Class, TableId, Columns, Record, value, key)                                  \
    Class::Class() : TableHeader(TableId)                                                                      \
    {                                                                                                          \
        for (const cell::ColumnSpec &c : Columns)                                                              \
            addColumn(c.id, QString::fromUtf8(c.title), c.width, c.alignment, c.shown);                       \
    }                                                                                                          \
    LAN_DEFINE_ROW_VALUE_OPERATIONS(Class, Record, value, key)
