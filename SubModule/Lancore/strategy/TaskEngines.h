#pragma once
// The account's TWAP and POV engines behind the one task-engine interface
// the strategy panels use. An adapter asks the account store for its engine
// at every call, so it is safe to keep across the engines' binding and
// release: without an engine every operation answers its neutral default.

#include "common/LanTypes.h"
#include "common/LancoreExport.h"

#include "TaskEngine.h"

#include <memory>

namespace MYPACEENGINEAPI {
class PaceEngineApi;
}
namespace MYQUOTAENGINEAPI {
class QuotaEngineApi;
}

namespace LOZ_SC_Space {

class UserData;

// The adapter of the account's engine of one algorithm (TWAP or POV); null
// for any other strategy type.
LANCORE_EXPORT std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> makeTaskEngine(UserData *userData, StrategyType type);
// Adapters over one given engine object, which must outlive them.
LANCORE_EXPORT std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> makeTaskEngine(MYPACEENGINEAPI::PaceEngineApi *engine);
LANCORE_EXPORT std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> makeTaskEngine(MYQUOTAENGINEAPI::QuotaEngineApi *engine);

} // namespace LOZ_SC_Space
