// The library's entry points: the api class's two statics and the plain C
// names the terminal binds them by.

#include "PaceEngineApiImpl.h"

namespace MYPACEENGINEAPI {

PaceEngineApi *PaceEngineApi::CreateTwapApi()
{
    return new PaceEngineApiImpl();
}

const char *PaceEngineApi::GetApiVersion()
{
    return "TwapApi_v1.0.0_20230321";
}

} // namespace MYPACEENGINEAPI

MYPACEENGINEAPI::PaceEngineApi *CreateTwapApi()
{
    return MYPACEENGINEAPI::PaceEngineApi::CreateTwapApi();
}

const char *GetTwapApiVersion()
{
    return MYPACEENGINEAPI::PaceEngineApi::GetApiVersion();
}
