// The TWAP and POV task files. Until the writer is in place nothing is
// written.

#include "account/UserData.h"

namespace LOZ_SC_Space {

void UserData::writeStgyToFile(StrategyType, QString) {}

} // namespace LOZ_SC_Space
