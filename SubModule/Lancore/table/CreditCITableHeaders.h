#pragma once
// Column sets of the margin variant of the quick buy/sell panel: financing
// debts, short-sale debts, short-sale security quotas and the stock
// positions of the position inquiry. A row is a pointer to the credit
// trader library's record, owned by the account store.

#include "common/LancoreExport.h"
#include "table/TableHeader.h"

namespace LOZ_SC_Space {

#define LAN_CREDIT_CI_VALUE_OPERATIONS                                                                       \
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;                      \
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;                        \
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;      \
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;

// Financing debts: a row is a MIRUCREDITAPI::CMIRUMkplCreditDebtField*.
class LANCORE_EXPORT CreditCIwidCreditBuyDebtTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditCIwidCreditBuyDebtTableHeader();

private:
    LAN_CREDIT_CI_VALUE_OPERATIONS
};

// Short-sale debts, the same columns with volumes in place of amounts.
class LANCORE_EXPORT CreditCIwidCreditSellDebtTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditCIwidCreditSellDebtTableHeader();

private:
    LAN_CREDIT_CI_VALUE_OPERATIONS
};

// Short-sale security quotas: a row is a
// MIRUCREDITAPI::CMIRUMkplCreditPositionQuotaField*.
class LANCORE_EXPORT CreditCIwidCreditSellQuotaTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditCIwidCreditSellQuotaTableHeader();

private:
    LAN_CREDIT_CI_VALUE_OPERATIONS
};

// Stock positions of the position inquiry: a row is a
// MIRUCREDITAPI::CMIRUMkplRspInquiryStockPositionField*.
class LANCORE_EXPORT CreditCIwidStockPositionTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditCIwidStockPositionTableHeader();

private:
    LAN_CREDIT_CI_VALUE_OPERATIONS
};

#undef LAN_CREDIT_CI_VALUE_OPERATIONS

} // namespace LOZ_SC_Space
