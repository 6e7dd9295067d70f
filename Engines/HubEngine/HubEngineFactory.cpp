// The library's entry points: the factory and the version text.

#include "HubEngine.h"

MYHUBENGINEAPI::HubEngineApi *MYHUBENGINEAPI::HubEngineApi::CreateMultiAlgoApi()
{
    return new hub::Engine;
}

const char *MYHUBENGINEAPI::HubEngineApi::GetApiVersion()
{
    return "MultiAlgoApi_v1.0.0_20250901";
}

extern "C" MYHUBENGINEAPI::HubEngineApi *CreateMultiAlgoApi()
{
    return MYHUBENGINEAPI::HubEngineApi::CreateMultiAlgoApi();
}

extern "C" const char *GetMultiAlgoApiVersion()
{
    return MYHUBENGINEAPI::HubEngineApi::GetApiVersion();
}
