#include "table/myTableModelInstances.h"

namespace LOZ_SC_Space {

template class myTableModel<SOptionPositionField *>;
template class myPositionModel<SOptionPositionField *>;
template class myTableModel<SOptionTradeSummaryField>;
template class myTradeSummaryModel<SOptionTradeSummaryField>;
template class myTableModel<MYSTRATEGYBASEAPI::MyStrategyField>;
template class MyStrategyExecModel<MYSTRATEGYBASEAPI::MyStrategyField>;

} // namespace LOZ_SC_Space
