#pragma once
// Column sets of the credit account overview: the account's debts, the
// broker's list of margin securities and the account's interest rates. A row
// is a pointer to the credit trader library's record, owned by the account
// store.

#include "common/LancoreExport.h"
#include "table/RowValueOperations.h"

namespace LOZ_SC_Space {

// Rows: MIRUCREDITAPI::CMIRUMkplCreditDebtField*.
class LANCORE_EXPORT CreditReqwidCreditDebtTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditReqwidCreditDebtTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
};

// Rows: MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField*.
class LANCORE_EXPORT CreditReqwidBrokerSecurityTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditReqwidBrokerSecurityTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
};

// Rows: MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField*; it exports
// its texts and has no key.
class LANCORE_EXPORT CreditReqwidInterestRateTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditReqwidInterestRateTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

} // namespace LOZ_SC_Space
