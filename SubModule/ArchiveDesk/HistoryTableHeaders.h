/*
 * Declares the ids and column sets of the history tables, seven for stock accounts and eight for
 * credit accounts. One macro stamps out a class per set, so they all share the same shape: a
 * constructor and two overrides, one for a cell's text and one for its user value. Both overrides
 * are handed a column id and the row wrapped in std::any, and must unwrap the row before they can
 * read a field. The classes hold no fields of their own; what differs between them lies in the
 * bodies of those three members.
 */
#pragma once
// Column sets of the history tables. Each row holds a pointer to one record
// of the value-added service (the set's own record type); the order and
// trade sets also give the row's colour class as the user value of their
// date column.

#include "table/TableHeader.h"

#define ARCHIVEDESK_EXPORT __attribute__((visibility("default")))

namespace LOZ_SC_Space {

// A const at namespace scope has internal linkage, so each source file that includes this header
// builds its own copies. Compare ids by value, not by address, and keep every text distinct.
const QString TableHeaderId_StockHistoryOrder = QStringLiteral("THStockHistoryOrder");
const QString TableHeaderId_StockHistoryTrade = QStringLiteral("THStockHistoryTrade");
const QString TableHeaderId_StockHistoryDelivery = QStringLiteral("THStockHistoryDelivery");
const QString TableHeaderId_StockHistoryCapital = QStringLiteral("THStockHistoryCapital");
const QString TableHeaderId_StockHistoryFundDetail = QStringLiteral("THStockHistoryFundDetail");
const QString TableHeaderId_StockHistoryPosition = QStringLiteral("THStockHistoryPosition");
const QString TableHeaderId_StockHistoryProfit = QStringLiteral("THStockHistoryProfit");
const QString TableHeaderId_CreditHistoryOrder = QStringLiteral("THCreditHistoryOrder");
const QString TableHeaderId_CreditHistoryTrade = QStringLiteral("THCreditHistoryTrade");
const QString TableHeaderId_CreditHistoryDelivery = QStringLiteral("THCreditHistoryDelivery");
const QString TableHeaderId_CreditHistoryCapital = QStringLiteral("THCreditHistoryCapital");
const QString TableHeaderId_CreditHistoryFundDetail = QStringLiteral("THCreditHistoryFundDetail");
const QString TableHeaderId_CreditHistoryPosition = QStringLiteral("THCreditHistoryPosition");
const QString TableHeaderId_CreditHistoryProfit = QStringLiteral("THCreditHistoryProfit");
// The debt set exists for credit accounts alone. Its id says Debt while its class below says
// CreditDebt, so a search for one name misses the other.
const QString TableHeaderId_CreditHistoryDebt = QStringLiteral("THCreditHistoryDebt");

// Groups the history column sets; adds nothing to TableHeader.
class ARCHIVEDESK_EXPORT HistoryTableHeader : public TableHeader
{
public:
    using TableHeader::TableHeader;
};

// A std::any gives its content back only under the exact type that was stored: const T * and T *
// do not match. Code that fills the rows and the overrides that read them must therefore agree on
// the pointer type.
#define LAN_HISTORY_TABLE_HEADER(Class)                                                                    \
    class ARCHIVEDESK_EXPORT Class : public HistoryTableHeader                                             \
    {                                                                                                      \
    public:                                                                                                \
        Class();                                                                                           \
        QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;             \
        QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;               \
    };

// A new set needs a line here, an id above and definitions of its constructor and both overrides.
LAN_HISTORY_TABLE_HEADER(StockHistoryOrderTableHeader)
LAN_HISTORY_TABLE_HEADER(StockHistoryTradeTableHeader)
LAN_HISTORY_TABLE_HEADER(StockHistoryDeliveryTableHeader)
LAN_HISTORY_TABLE_HEADER(StockHistoryCapitalTableHeader)
LAN_HISTORY_TABLE_HEADER(StockHistoryFundDetailTableHeader)
LAN_HISTORY_TABLE_HEADER(StockHistoryPositionTableHeader)
LAN_HISTORY_TABLE_HEADER(StockHistoryProfitTableHeader)
LAN_HISTORY_TABLE_HEADER(CreditHistoryOrderTableHeader)
LAN_HISTORY_TABLE_HEADER(CreditHistoryTradeTableHeader)
LAN_HISTORY_TABLE_HEADER(CreditHistoryDeliveryTableHeader)
LAN_HISTORY_TABLE_HEADER(CreditHistoryCapitalTableHeader)
LAN_HISTORY_TABLE_HEADER(CreditHistoryFundDetailTableHeader)
LAN_HISTORY_TABLE_HEADER(CreditHistoryPositionTableHeader)
LAN_HISTORY_TABLE_HEADER(CreditHistoryProfitTableHeader)
LAN_HISTORY_TABLE_HEADER(CreditHistoryCreditDebtTableHeader)

#undef LAN_HISTORY_TABLE_HEADER

} // namespace LOZ_SC_Space
