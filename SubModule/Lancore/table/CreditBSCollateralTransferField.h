#pragma once
// One row of the margin account's batch collateral transfer list; the quick
// buy/sell panel builds and owns the rows.

#include <QString>

namespace LOZ_SC_Space {

struct CreditBSCollateralTransferField
{
    QString securityID;
    QString securityKey;     // code, "_", exchange character
    QString shareholderID;
    char direction = 0;      // 'a' normal to credit account, 'b' credit to normal account
    int maxVolume = 0;       // transferable when the row was built
    int volume = 0;          // to transfer, edited by the user
    QString result;          // outcome of the row's last request
};

} // namespace LOZ_SC_Space
