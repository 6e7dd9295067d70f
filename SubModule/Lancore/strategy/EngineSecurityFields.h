#pragma once
// Parts of a security's record every engine's security-information answer
// carries alike.

#include "account/MySecurityInfo.h"

#include <cstring>

namespace LOZ_SC_Space {

// The security record's two limit prices, in its order.
inline void securityLimitPrices(const MySecurityInfo &si, double *upper, double *lower)
{
    std::memcpy(upper, si.rawBytes, sizeof(double));
    std::memcpy(lower, si.rawBytes + sizeof(double), sizeof(double));
}

// The security's fifteen kind flags, 1 or 0, in the engines' order.
inline void securityKindFlags(const MySecurityInfo &si, char (&out)[15])
{
    const bool flags[15] = {si.fromRightsIssue, si.fromBondConversion, si.fromBondPutback, si.isSHBond,
                            si.isSZBond,        si.isSHRepo,           si.isSZRepo,        si.isSHKCStock,
                            si.isSZCYStock,     si.isHKConnect,        si.isBJStock,       si.reservedFlag,
                            si.isREITS,         si.isSHFund,           si.isSZFund};
    for (int i = 0; i < 15; ++i)
        out[i] = flags[i] ? 1 : 0;
}

} // namespace LOZ_SC_Space
