#pragma once
// Column sets of the primary-market panel: IPO information (four tables per
// account kind sharing one column set), IPO winning and allotted numbers,
// ETF definition files and baskets, and tender offers. A row holds a pointer
// to the trader library's record of the table (stock or credit library).

#include "table/RowValueOperations.h"

namespace LOZ_SC_Space {

// ---------------------------------------------------------------- spot stock

class LANCORE_EXPORT StockPurRedWidIPOTableHeaderBase : public TableHeader
{
public:
    StockPurRedWidIPOTableHeaderBase();

private:
    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT StockPurRedWidIPOStockInfoTableHeader : public StockPurRedWidIPOTableHeaderBase
{
public:
    StockPurRedWidIPOStockInfoTableHeader();
};

class LANCORE_EXPORT StockPurRedWidIPODebtInfoTableHeader : public StockPurRedWidIPOTableHeaderBase
{
public:
    StockPurRedWidIPODebtInfoTableHeader();
};

class LANCORE_EXPORT StockPurRedWidIPOAddIssueInfoTableHeader : public StockPurRedWidIPOTableHeaderBase
{
public:
    StockPurRedWidIPOAddIssueInfoTableHeader();
};

class LANCORE_EXPORT StockPurRedWidIPOBJInfoTableHeader : public StockPurRedWidIPOTableHeaderBase
{
public:
    StockPurRedWidIPOBJInfoTableHeader();
};

class LANCORE_EXPORT StockPurRedWidIPOMatchTableHeader : public TableHeader
{
public:
    StockPurRedWidIPOMatchTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT StockPurRedWidIPONumberTableHeader : public TableHeader
{
public:
    StockPurRedWidIPONumberTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT StockPurRedWidETFFileTableHeader : public TableHeader
{
public:
    StockPurRedWidETFFileTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT StockPurRedWidETFBasketTableHeader : public TableHeader
{
public:
    StockPurRedWidETFBasketTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT StockPurRedWidTenderInfoTableHeader : public TableHeader
{
public:
    StockPurRedWidTenderInfoTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

// ---------------------------------------------------------------- credit

class LANCORE_EXPORT CreditPurRedWidIPOTableHeaderBase : public TableHeader
{
public:
    CreditPurRedWidIPOTableHeaderBase();

private:
    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT CreditPurRedWidIPOStockInfoTableHeader : public CreditPurRedWidIPOTableHeaderBase
{
public:
    CreditPurRedWidIPOStockInfoTableHeader();
};

class LANCORE_EXPORT CreditPurRedWidIPODebtInfoTableHeader : public CreditPurRedWidIPOTableHeaderBase
{
public:
    CreditPurRedWidIPODebtInfoTableHeader();
};

class LANCORE_EXPORT CreditPurRedWidIPOAddIssueInfoTableHeader : public CreditPurRedWidIPOTableHeaderBase
{
public:
    CreditPurRedWidIPOAddIssueInfoTableHeader();
};

class LANCORE_EXPORT CreditPurRedWidIPOBJInfoTableHeader : public CreditPurRedWidIPOTableHeaderBase
{
public:
    CreditPurRedWidIPOBJInfoTableHeader();
};

class LANCORE_EXPORT CreditPurRedWidIPOMatchTableHeader : public TableHeader
{
public:
    CreditPurRedWidIPOMatchTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT CreditPurRedWidIPONumberTableHeader : public TableHeader
{
public:
    CreditPurRedWidIPONumberTableHeader();

private:
    LAN_ROW_VALUE_OPERATIONS
};

} // namespace LOZ_SC_Space
