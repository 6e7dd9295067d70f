// The library's entry points: the factory and the version text.

#include "ComboEngine.h"

MYCOMBOENGINEAPI::ComboEngineApi *MYCOMBOENGINEAPI::ComboEngineApi::CreateCompCondApi()
{
    return new combo::Engine;
}

const char *MYCOMBOENGINEAPI::ComboEngineApi::GetApiVersion()
{
    return "CompCondApi_v1.0.0_20260601";
}
