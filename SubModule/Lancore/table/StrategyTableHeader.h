#pragma once
// Column sets of the strategy tables: the orders and trades of the TWAP and
// POV strategies (rows: StrategyOrderField*, StrategyTradeField*), those of
// the compound-condition tasks (rows: the engine's CompCondOrderField*,
// CompCondTradeField*), and the algorithmic task list ("THStrategyExecution",
// rows: MyStrategyField*). The credit class of each pair differs from the
// stock class only in its table id.

#include "table/RowValueOperations.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT StockStgyOrderTableHeader : public TableHeader
{
public:
    StockStgyOrderTableHeader();

    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT CreditStgyOrderTableHeader : public TableHeader
{
public:
    CreditStgyOrderTableHeader();

    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT StockStgyTradeTableHeader : public TableHeader
{
public:
    StockStgyTradeTableHeader();

    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT CreditStgyTradeTableHeader : public TableHeader
{
public:
    CreditStgyTradeTableHeader();

    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT StockCompCondOrderTableHeader : public TableHeader
{
public:
    StockCompCondOrderTableHeader();

    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT CreditCompCondOrderTableHeader : public TableHeader
{
public:
    CreditCompCondOrderTableHeader();

    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT StockCompCondTradeTableHeader : public TableHeader
{
public:
    StockCompCondTradeTableHeader();

    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT CreditCompCondTradeTableHeader : public TableHeader
{
public:
    CreditCompCondTradeTableHeader();

    LAN_ROW_VALUE_OPERATIONS
};

class LANCORE_EXPORT StrategyTaskTableHeader : public TableHeader
{
public:
    StrategyTaskTableHeader();

    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
};

} // namespace LOZ_SC_Space
