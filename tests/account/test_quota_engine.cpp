// A stand-in POV engine library for the binding tests: the engine's factory,
// its version text and an engine that notes the binding calls.

#include "fake_strategy_engines.h"

MYQUOTAENGINEAPI::QuotaEngineApi *MYQUOTAENGINEAPI::QuotaEngineApi::CreatePovApi()
{
    return new fakeengines::FakePovEngine;
}

const char *MYQUOTAENGINEAPI::QuotaEngineApi::GetApiVersion()
{
    return "PovApi_test";
}

// The plain C entry points the binding resolves.
MYQUOTAENGINEAPI::QuotaEngineApi *CreatePovApi()
{
    return MYQUOTAENGINEAPI::QuotaEngineApi::CreatePovApi();
}

const char *GetPovApiVersion()
{
    return MYQUOTAENGINEAPI::QuotaEngineApi::GetApiVersion();
}
