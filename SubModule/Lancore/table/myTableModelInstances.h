#pragma once
#include "table/myTableModel.h"

#include "MyStrategyBaseApi.h"

// Typed model instances built into the base library.
namespace LOZ_SC_Space {

template <>
struct TypedRowTraits<MYSTRATEGYBASEAPI::MyStrategyField> {
    static int strategyID(const MYSTRATEGYBASEAPI::MyStrategyField &row) { return row.StrategyID; }
};

extern template class LANCORE_EXPORT myTableModel<MYSTRATEGYBASEAPI::MyStrategyField>;
extern template class LANCORE_EXPORT MyStrategyExecModel<MYSTRATEGYBASEAPI::MyStrategyField>;

} // namespace LOZ_SC_Space
