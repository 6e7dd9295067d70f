#include "table/myTableModelInstances.h"

namespace LOZ_SC_Space {

template class myTableModel<MYSTRATEGYBASEAPI::MyStrategyField>;
template class MyStrategyExecModel<MYSTRATEGYBASEAPI::MyStrategyField>;

} // namespace LOZ_SC_Space
