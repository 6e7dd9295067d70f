// The library's entry points: the api class's two statics and the plain C
// names the terminal binds them by.

#include "QuotaEngineApiImpl.h"

namespace MYQUOTAENGINEAPI {

QuotaEngineApi *QuotaEngineApi::CreatePovApi()
{
    return new QuotaEngineApiImpl();
}

const char *QuotaEngineApi::GetApiVersion()
{
    return "PovApi_v1.0.0_20240601";
}

} // namespace MYQUOTAENGINEAPI

MYQUOTAENGINEAPI::QuotaEngineApi *CreatePovApi()
{
    return MYQUOTAENGINEAPI::QuotaEngineApi::CreatePovApi();
}

const char *GetPovApiVersion()
{
    return MYQUOTAENGINEAPI::QuotaEngineApi::GetApiVersion();
}
