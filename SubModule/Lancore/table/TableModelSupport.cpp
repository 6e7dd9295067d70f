/*
 * Compares the sort values of two cells, finds the account data for an id and builds the key of a
 * trade summary row. The comparison returns a negative, zero or positive number and picks its
 * method from the types of both values, falling back to their text.
 */
#include "table/myTableModel.h"

#include "common/Util.h"

#include <QDateTime>

#include "account/UserDataManager.h"

namespace LOZ_SC_Space {

UserData *tableModelUserData(int udID)
{
    if (UserDataManager *m = UserDataManager::instance())
        return m->getUserData(udID);
    return nullptr;
}

namespace {

bool isNumber(const QVariant &v)
{
    switch (int(v.type())) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isInteger(const QVariant &v)
{
    return isNumber(v) && v.type() != QVariant::Double && int(v.type()) != QMetaType::Float;
}

template <class N>
int cmp3(N a, N b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int tableCompareSortValues(const QVariant &a, const QVariant &b)
{
    if (isNumber(a) && isNumber(b)) {
        if (isInteger(a) && isInteger(b)) {
            // Values above 9223372036854775807 fit only the unsigned type, so one ULongLong is
            // enough to compare both as unsigned.
            if (a.type() == QVariant::ULongLong || b.type() == QVariant::ULongLong)
                return cmp3(a.toULongLong(), b.toULongLong());
            return cmp3(a.toLongLong(), b.toLongLong());
        }
        // A whole number against a fraction lands here, such as the integer 0 of cell::validPrice
        // against a price.
        return cmp3(a.toDouble(), b.toDouble());
    }
    if (a.type() == QVariant::String && b.type() == QVariant::String)
        return a.toString().compare(b.toString());
    if (a.type() == QVariant::DateTime && b.type() == QVariant::DateTime)
        return cmp3(a.toDateTime(), b.toDateTime());
    if (a.type() == QVariant::Date && b.type() == QVariant::Date)
        return cmp3(a.toDate(), b.toDate());
    if (a.type() == QVariant::Time && b.type() == QVariant::Time)
        return cmp3(a.toTime(), b.toTime());
    // Mixed kinds: numbers before text, then by text.
    if (isNumber(a) != isNumber(b))
        return isNumber(a) ? -1 : 1;
    // An invalid value reads as empty text, so it comes before non-empty text but, by the test
    // above, after numbers.
    return a.toString().compare(b.toString());
}

QString typedTradeSummaryKey(const QString &tableName, const char *securityID, char exchange, char side,
                             const char *shareholderID)
{
    // An option row holds its buys and sells together, so its key has no side; rows of the other
    // tables are kept apart by side.
    if (tableName == QLatin1String("THSOptionTradeSummary"))
        return Util::GetTradeSummaryKey(securityID, exchange, shareholderID);
    return Util::GetTradeSummaryKey(securityID, exchange, side, shareholderID);
}

} // namespace LOZ_SC_Space
