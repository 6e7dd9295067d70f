#include "strategy/DayOrderNumbers.h"

#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"

#include <cstring>

namespace LOZ_SC_Space {

namespace {

template <class OrderMap>
void collectNumbers(const OrderMap *orders, const DayOrderNumber &number, QSet<int> &out)
{
    if (!orders)
        return;
    for (auto it = orders->constBegin(); it != orders->constEnd(); ++it) {
        const auto &o = it.value().orderRecord;
        if (!o)
            continue;
        const int n = number(QByteArray(o->SInfo, int(strnlen(o->SInfo, sizeof o->SInfo))), o->IInfo);
        if (n > 0)
            out.insert(n);
    }
}

// Decimal digits without a sign or leading zero, at most 9; 0 otherwise.
int decimalNumber(const QByteArray &digits)
{
    if (digits.isEmpty() || digits.size() > 9 || digits.at(0) == '0')
        return 0;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

QSet<int> dayOrderNumbers(UserData *ud, const DayOrderNumber &number)
{
    QSet<int> out;
    if (!ud || !number)
        return out;
    if (ud->getApiType() == ApiType_Stock)
        collectNumbers(static_cast<const StockOrderMap *>(ud->vGetOrderMap()), number, out);
    else if (ud->getApiType() == ApiType_Credit)
        collectNumbers(static_cast<const CreditOrderMap *>(ud->vGetOrderMap()), number, out);
    return out;
}

int compCondOrderNumber(const QByteArray &tag, int)
{
    if (!tag.startsWith("CC"))
        return 0;
    const int underscore = tag.indexOf('_', 2);
    if (underscore < 0 || decimalNumber(tag.mid(underscore + 1)) <= 0)
        return 0;
    return decimalNumber(tag.mid(2, underscore - 2));
}

int firstUnusedNumber(const std::function<int()> &next, const QSet<int> &used)
{
    int id = next();
    for (int i = 0; id > 0 && used.contains(id) && i < used.size(); ++i)
        id = next();
    return id;
}

} // namespace LOZ_SC_Space
