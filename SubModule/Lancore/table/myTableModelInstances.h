#pragma once
#include "table/myTableModel.h"

#include "MyStrategyBaseApi.h"
#include "account/option/OptionRecords.h"

// Typed model instances built into the base library.
namespace LOZ_SC_Space {

template <>
struct TypedRowTraits<MYSTRATEGYBASEAPI::MyStrategyField> {
    static int strategyID(const MYSTRATEGYBASEAPI::MyStrategyField &row) { return row.StrategyID; }
};

// Option positions (by direction and net) and option trade summaries.
template <>
struct TypedRowTraits<SOptionPositionField *> {
    static QString key(SOptionPositionField *const &row) { return row->positionKey; }
    static bool hasRecord(SOptionPositionField *const &row) { return row->positionRecord != nullptr; }
};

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
extern template class LANCORE_EXPORT myTableModel<MYSTRATEGYBASEAPI::MyStrategyField>;
extern template class LANCORE_EXPORT MyStrategyExecModel<MYSTRATEGYBASEAPI::MyStrategyField>;

} // namespace LOZ_SC_Space
