#include "table/myTableModelInstances.h"

namespace LOZ_SC_Space {

template class myTableModel<StockPositionField *>;
template class myPositionModel<StockPositionField *>;
template class myTableModel<StockTradeSummaryField>;
template class myTradeSummaryModel<StockTradeSummaryField>;
template class myTableModel<MYSTRATEGYBASEAPI::MyStrategyField>;
template class MyStrategyExecModel<MYSTRATEGYBASEAPI::MyStrategyField>;

} // namespace LOZ_SC_Space
