#pragma once
// Completing a spot-stock account's security table with Hong Kong connect
// securities from Hong Kong depth quotes of the market-data service: one
// record under the Shanghai connect key and one under the Shenzhen connect
// key. The quote comes from a peer: it is used only when its id is a
// Hong Kong code (5 digits) and its price a real, effective price, and an
// existing record is never overwritten.

#include "common/LancoreExport.h"

namespace DORVANEMDAPI {
struct DorvaneDepthMarketField;
}

namespace LOZ_SC_Space {

class UserData;

// Whether the quote may describe a Hong Kong connect security.
LANCORE_EXPORT bool isUsableHKConnectQuote(const DORVANEMDAPI::DorvaneDepthMarketField &quote);

// Adds the missing ones of the two records to the store's security table,
// under its lock; returns how many were added. GUI thread only.
LANCORE_EXPORT int addHKConnectSecurities(UserData *store, const DORVANEMDAPI::DorvaneDepthMarketField &quote);

} // namespace LOZ_SC_Space
