#pragma once
// The task numbers a desk's orders of the trading day carry. A desk's
// engine numbers its tasks from 1 again after a restart while the counter
// still reports the day's orders of the earlier tasks under their numbers:
// a new task passes over these, so an order never seems to belong to a
// task it was not sent for. GUI thread only: the store's orders live there.

#include "common/LancoreExport.h"

#include <QByteArray>
#include <QSet>

#include <functional>

namespace MIRUKPL {
struct OrderBody;
}

namespace LOZ_SC_Space {

class UserData;

// Each of the account's orders of the day, spot-stock and credit accounts;
// none for other kinds.
LANCORE_EXPORT void forEachDayOrder(UserData *ud, const std::function<void(const MIRUKPL::OrderBody &)> &visit);

// The task number of one order from its text tag (SInfo) and its integer
// tag (IInfo); 0 or less for an order of another desk.
using DayOrderNumber = std::function<int(const QByteArray &tag, int value)>;

// The numbers the account's orders of the day give, spot-stock and credit
// accounts; empty for other kinds or without orders.
LANCORE_EXPORT QSet<int> dayOrderNumbers(UserData *ud, const DayOrderNumber &number);

// A task number as the engines write it: decimal digits without a sign or
// leading zero, at most 9; 0 for anything else.
LANCORE_EXPORT int decimalTaskNumber(const QByteArray &digits);

// The compound-condition engine's tag "CC<task>_<sub task>".
LANCORE_EXPORT int compCondOrderNumber(const QByteArray &tag, int value);

// The first number next() gives that used does not hold; next() is asked
// at most once per used number more.
LANCORE_EXPORT int firstUnusedNumber(const std::function<int()> &next, const QSet<int> &used);

} // namespace LOZ_SC_Space
