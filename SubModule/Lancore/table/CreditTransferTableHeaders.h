#pragma once
// Column sets of the margin variant of the quick buy/sell panel that list
// transfers: the credit transfer records (collateral transfers, security
// repayments and the cancel page share one column set), the cash repayment
// records and the batch collateral transfer list.

#include "common/LancoreExport.h"
#include "table/RowValueOperations.h"

namespace LOZ_SC_Space {

// Rows: MIRUCREDITAPI::CMIRUMkplCreditTransferField*. Registered only through
// its subclasses, which differ in their id alone.
class LANCORE_EXPORT CreditCIwidCreditTransferTableHeaderBase : public TableHeader
{
    Q_OBJECT
public:
    CreditCIwidCreditTransferTableHeaderBase();

protected:
    LAN_ROW_VALUE_OPERATIONS
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT CreditCIwidCollateralTransferRecordTableHeader : public CreditCIwidCreditTransferTableHeaderBase
{
    Q_OBJECT
public:
    CreditCIwidCollateralTransferRecordTableHeader();
};

class LANCORE_EXPORT CreditCIwidSecurityRepayRecordTableHeader : public CreditCIwidCreditTransferTableHeaderBase
{
    Q_OBJECT
public:
    CreditCIwidSecurityRepayRecordTableHeader();
};

class LANCORE_EXPORT CreditCIwidCancelCreditTransferRecordTableHeader : public CreditCIwidCreditTransferTableHeaderBase
{
    Q_OBJECT
public:
    CreditCIwidCancelCreditTransferRecordTableHeader();
};

// Rows: MIRUCREDITAPI::CMIRUMkplFundTransferDetailField*; exports its texts.
class LANCORE_EXPORT CreditCIwidMoneyRepayRecordTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditCIwidMoneyRepayRecordTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

// Rows: CreditBSCollateralTransferField*; exports its texts.
class LANCORE_EXPORT CreditCIwidCollateralTransferTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditCIwidCollateralTransferTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

} // namespace LOZ_SC_Space
