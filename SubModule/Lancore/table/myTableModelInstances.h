/*
 * Binds the typed table models to the concrete row records of the spot-stock, option, credit and
 * strategy tables. Each TypedRowTraits specialisation tells a model where a record keeps its key
 * fields, and the extern template lines stop other translation units from generating the same
 * model code. A new row type needs its traits first, then its extern lines here and the matching
 * instantiations in the source file.
 */
#pragma once
#include "table/myTableModel.h"

#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"

#include "MyStrategyBaseApi.h"
#include "account/option/OptionRecords.h"

// Typed model instances built into the base library.
namespace LOZ_SC_Space {

template <>
struct TypedRowTraits<MYSTRATEGYBASEAPI::MyStrategyField> {
    // The model uses this id as the row's key, in decimal text for findRowByKey.
    static int strategyID(const MYSTRATEGYBASEAPI::MyStrategyField &row) { return row.StrategyID; }
};

// Spot-stock positions: rows point at the store's position rows.
template <>
struct TypedRowTraits<StockPositionField *> {
    // Reads through the pointer without a test; rowKey and data() in myPositionModel check for
    // null before they call it.
    static QString key(StockPositionField *const &row) { return row->positionKey; }
    static bool hasRecord(StockPositionField *const &row) { return row->positionRecord != nullptr; }
};

// Spot-stock trade summaries: rows are copies.
template <>
struct TypedRowTraits<StockTradeSummaryField> {
    // The summary model treats a row as empty when this id has fewer than three characters.
    static const char *securityID(const StockTradeSummaryField &row) { return row.SecurityID; }
    static char exchange(const StockTradeSummaryField &row) { return row.ExchangeID; }
    static char side(const StockTradeSummaryField &row) { return row.Direction; }
    static const char *shareholderID(const StockTradeSummaryField &row) { return row.ShareholderID; }
};

// The base model has its own line because an explicit instantiation of a derived class does not
// cover the members of its base.
extern template class LANCORE_EXPORT myTableModel<StockPositionField *>;
extern template class LANCORE_EXPORT myPositionModel<StockPositionField *>;
extern template class LANCORE_EXPORT myTableModel<StockTradeSummaryField>;
extern template class LANCORE_EXPORT myTradeSummaryModel<StockTradeSummaryField>;

// Option positions (by direction and net) and option trade summaries.
template <>
struct TypedRowTraits<SOptionPositionField *> {
    static QString key(SOptionPositionField *const &row) { return row->positionKey; }
    static bool hasRecord(SOptionPositionField *const &row) { return row->positionRecord != nullptr; }
};

// The side is a constant here, so it cannot tell two option rows apart; the id, the exchange and
// the shareholder remain to do so.
template <>
struct TypedRowTraits<SOptionTradeSummaryField> {
    static const char *securityID(const SOptionTradeSummaryField &row) { return row.SecurityID; }
    static char exchange(const SOptionTradeSummaryField &row) { return row.ExchangeID; }
    // Both sides share one row.
    static char side(const SOptionTradeSummaryField &) { return 0; }
    static const char *shareholderID(const SOptionTradeSummaryField &row) { return row.ShareholderID; }
};

extern template class LANCORE_EXPORT myTableModel<SOptionPositionField *>;
extern template class LANCORE_EXPORT myPositionModel<SOptionPositionField *>;
extern template class LANCORE_EXPORT myTableModel<SOptionTradeSummaryField>;
extern template class LANCORE_EXPORT myTradeSummaryModel<SOptionTradeSummaryField>;

// Credit positions and trade summaries, as the spot-stock ones.
template <>
struct TypedRowTraits<CreditPositionField *> {
    // As with the other position rows, the key text comes from the row itself, so it is available
    // even when the record pointer is null.
    static QString key(CreditPositionField *const &row) { return row->positionKey; }
    static bool hasRecord(CreditPositionField *const &row) { return row->positionRecord != nullptr; }
};

template <>
struct TypedRowTraits<CreditTradeSummaryField> {
    static const char *securityID(const CreditTradeSummaryField &row) { return row.SecurityID; }
    static char exchange(const CreditTradeSummaryField &row) { return row.ExchangeID; }
    static char side(const CreditTradeSummaryField &row) { return row.Direction; }
    static const char *shareholderID(const CreditTradeSummaryField &row) { return row.ShareholderID; }
};

extern template class LANCORE_EXPORT myTableModel<CreditPositionField *>;
extern template class LANCORE_EXPORT myPositionModel<CreditPositionField *>;
extern template class LANCORE_EXPORT myTableModel<CreditTradeSummaryField>;
extern template class LANCORE_EXPORT myTradeSummaryModel<CreditTradeSummaryField>;
extern template class LANCORE_EXPORT myTableModel<MYSTRATEGYBASEAPI::MyStrategyField>;
extern template class LANCORE_EXPORT MyStrategyExecModel<MYSTRATEGYBASEAPI::MyStrategyField>;

} // namespace LOZ_SC_Space
