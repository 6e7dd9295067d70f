#pragma once

#include <QString>

namespace LOZ_SC_Space {

// The terminal's own record of one security, filled by the account store's
// look-ups from its security master data (and from rights-issue and bond
// conversion / putback records). Members follow the record's layout order.
struct MySecurityInfo {
    QString securityID;
    char exchangeID = 0;
    int count = 1;
    char marketCode = 0;   // code character 1 of the platform's security record
    char productID = 0;
    char securityType = 0;
    char fourthCode = 0;   // code character 4 of the platform's security record
    QString name;
    double referenceValue = 0;
    QString codeText;
    QString displayName;
    double priceTick = 0;
    int quantityDivisor = 1;   // what the divisor rule falls back to
    // The six volume limits, in the order the look-ups fill them.
    int volumeLimit[6] = {0, 0, 0, 0, 0, 0};
    int furtherInteger = 0;
    unsigned char rawBytes[16] = {};

    // Where a look-up got the record from.
    bool fromRightsIssue = false;
    bool fromBondConversion = false;
    bool fromBondPutback = false;

    // Kind flags, in the record's order.
    bool isSHBond = false;
    bool isSZBond = false;
    bool isSHRepo = false;
    bool isSZRepo = false;
    bool isSHKCStock = false;   // STAR board
    bool isSZCYStock = false;   // ChiNext
    bool isHKConnect = false;
    bool isBJStock = false;
    bool reservedFlag = false;  // set by none of the look-ups
    bool isREITS = false;
    bool isSHFund = false;
    bool isSZFund = false;
};

} // namespace LOZ_SC_Space
