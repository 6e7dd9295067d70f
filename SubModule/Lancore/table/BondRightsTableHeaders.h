#pragma once
// Column sets of the quick buy/sell panel's pages for converting bonds into
// shares, putting bonds back to their issuer and subscribing to rights
// issues, each in a stock and a credit twin. A row is a pointer to the
// trader library's record of the account's kind, owned by the account store.

#include "common/LancoreExport.h"
#include "table/RowValueOperations.h"

namespace LOZ_SC_Space {

#define LAN_BOND_RIGHTS_TABLE(Class)                                                                           \
    class LANCORE_EXPORT Class : public TableHeader                                                            \
    {                                                                                                          \
        Q_OBJECT                                                                                               \
    public:                                                                                                    \
        Class();                                                                                               \
                                                                                                               \
    private:                                                                                                   \
        LAN_ROW_VALUE_OPERATIONS                                                                               \
        QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override; \
    };

// Rows: CMIRUMkplBondConversionInfoField* of the stock or the credit library.
LAN_BOND_RIGHTS_TABLE(StockCIwidBondConversionInfoTableHeader)
LAN_BOND_RIGHTS_TABLE(CreditCIwidBondConversionInfoTableHeader)
// Rows: CMIRUMkplBondPutbackInfoField*.
LAN_BOND_RIGHTS_TABLE(StockCIwidBondPutbackInfoTableHeader)
LAN_BOND_RIGHTS_TABLE(CreditCIwidBondPutbackInfoTableHeader)
// Rows: CMIRUMkplRationalInfoField*.
LAN_BOND_RIGHTS_TABLE(StockCIwidRationalInfoTableHeader)
LAN_BOND_RIGHTS_TABLE(CreditCIwidRationalInfoTableHeader)

#undef LAN_BOND_RIGHTS_TABLE

} // namespace LOZ_SC_Space
