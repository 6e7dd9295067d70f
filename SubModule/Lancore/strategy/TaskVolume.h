#pragma once
// Whether a task's volume can ever trade: the exchanges take no order below
// a security's smallest one (its record's), except a sale of the whole
// available position, an odd lot that goes at once. A task desk refuses a
// task that never could before making it. GUI thread: it reads the store.
#include "common/LancoreExport.h"

#include <QString>

#include <cstdint>

namespace LOZ_SC_Space {

class UserData;

// The words every desk refuses a volume that could never trade with:
// "委托数量5小于最小单笔数量100"; what names the volume ("每笔数量", ...).
LANCORE_EXPORT QString belowSmallestOrderText(int64_t volume, int minimum,
                                              const QString &what = QStringLiteral("委托数量"));

// The smallest order a TWAP (algorithm 1) or POV (2) task's engine sends,
// as the engine counts it: the larger of the security's lot and its
// smallest order, for a POV task at the market (price type 3) the smallest
// market order, else (and always for TWAP) the smallest limit order. A
// volume below it never trades.
LANCORE_EXPORT int taskEngineSmallestOrder(int algorithm, int priceType, int lot, int smallestLimit,
                                           int smallestMarket);

// Why a task of the volume could never trade, "委托数量5小于最小单笔数量100"
// (for a sale with a larger available position also what an odd lot may
// be); empty when it can, or when the security is unknown (the desk's own
// check tells that). Sales paid from the position are directions '1' and 'k'.
LANCORE_EXPORT QString smallestOrderRefusal(UserData *store, const QString &securityKey, char direction, int volume);

} // namespace LOZ_SC_Space
