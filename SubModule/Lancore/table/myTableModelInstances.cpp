/*
 * Puts the compiled code of the typed table models into this library, once per row type; each line
 * pairs with an extern template line in the header, and a type listed there but not here would
 * leave users of its model with unresolved symbols.
 */
#include "table/myTableModelInstances.h"

namespace LOZ_SC_Space {

template class myTableModel<StockPositionField *>;
template class myPositionModel<StockPositionField *>;
template class myTableModel<StockTradeSummaryField>;
template class myTradeSummaryModel<StockTradeSummaryField>;
template class myTableModel<SOptionPositionField *>;
template class myPositionModel<SOptionPositionField *>;
template class myTableModel<SOptionTradeSummaryField>;
template class myTradeSummaryModel<SOptionTradeSummaryField>;
template class myTableModel<CreditPositionField *>;
template class myPositionModel<CreditPositionField *>;
template class myTableModel<CreditTradeSummaryField>;
template class myTradeSummaryModel<CreditTradeSummaryField>;
template class myTableModel<MYSTRATEGYBASEAPI::MyStrategyField>;
template class MyStrategyExecModel<MYSTRATEGYBASEAPI::MyStrategyField>;

} // namespace LOZ_SC_Space
