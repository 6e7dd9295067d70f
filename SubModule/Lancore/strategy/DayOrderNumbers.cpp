/*
 * Collects the task numbers found in the day's orders and picks new numbers that avoid them.
 * Orders are visited through a map whose type follows from the account type, each order's tags are
 * parsed to a number, and the positive ones form the set that firstUnusedNumber() steps over.
 */
#include "strategy/DayOrderNumbers.h"

#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"

#include <cstring>

namespace LOZ_SC_Space {

namespace {

template <class OrderMap>
void visitOrders(const OrderMap *orders, const std::function<void(const MIRUKPL::OrderBody &)> &visit)
{
    if (!orders)
        return;
    for (auto it = orders->constBegin(); it != orders->constEnd(); ++it)
        if (const auto &o = it.value().orderRecord)
            visit(*o);
}

} // namespace

void forEachDayOrder(UserData *ud, const std::function<void(const MIRUKPL::OrderBody &)> &visit)
{
    if (!ud || !visit)
        return;
    // The account type decides which map type the pointer is cast to; a wrong pairing would read
    // the map as something it is not.
    if (ud->getApiType() == ApiType_Stock)
        visitOrders(static_cast<const StockOrderMap *>(ud->vGetOrderMap()), visit);
    else if (ud->getApiType() == ApiType_Credit)
        visitOrders(static_cast<const CreditOrderMap *>(ud->vGetOrderMap()), visit);
}

QSet<int> dayOrderNumbers(UserData *ud, const DayOrderNumber &number)
{
    QSet<int> out;
    if (!number)
        return out;
    forEachDayOrder(ud, [&](const MIRUKPL::OrderBody &o) {
        // SInfo is a fixed array that may be full without a terminator, so its length is bounded
        // by the array size.
        const int n = number(QByteArray(o.SInfo, int(strnlen(o.SInfo, sizeof o.SInfo))), o.IInfo);
        if (n > 0)
            out.insert(n);
    });
    return out;
}

int decimalTaskNumber(const QByteArray &digits)
{
    // Nine digits give at most 999999999, which fits an int, so the sum below cannot overflow.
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

int compCondOrderNumber(const QByteArray &tag, int)
{
    if (!tag.startsWith("CC"))
        return 0;
    // For "CC12_3" the underscore is at 4, the part after it is 3 and the result is 12. "CC12_"
    // and "CC_3" both give 0, since each part must be a valid number.
    const int underscore = tag.indexOf('_', 2);
    if (underscore < 0 || decimalTaskNumber(tag.mid(underscore + 1)) <= 0)
        return 0;
    return decimalTaskNumber(tag.mid(2, underscore - 2));
}

int firstUnusedNumber(const std::function<int()> &next, const QSet<int> &used)
{
    int id = next();
    // With 1 and 2 used and next() counting from 1, the calls give 1, 2 and 3, and 3 is returned.
    // The bound is enough as long as next() does not repeat itself; a result of 0 or less ends the
    // search and is returned.
    for (int i = 0; id > 0 && used.contains(id) && i < used.size(); ++i)
        id = next();
    return id;
}

} // namespace LOZ_SC_Space
