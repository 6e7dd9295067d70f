// A stand-in engine library for the binding tests: the compound-condition
// engine's factory, its version text and an object that releases itself.

#include "ComboEngineApi.h"

namespace {

class Engine final : public MYCOMBOENGINEAPI::ComboEngineApi
{
public:
    void Release() override { delete this; }
    void Init() override {}
    int Reserved2() override { return 0; }
    void RegisterSpi(MYCOMBOENGINEAPI::ComboEngineSpi *) override {}
    int Reserved4() override { return 0; }
    int SetLanguage(int) override { return 0; }
    int Reserved6() override { return 0; }
    int Reserved7() override { return 0; }
};

} // namespace

MYCOMBOENGINEAPI::ComboEngineApi *MYCOMBOENGINEAPI::ComboEngineApi::CreateCompCondApi()
{
    return new Engine;
}

const char *MYCOMBOENGINEAPI::ComboEngineApi::GetApiVersion()
{
    return "CompCondApi_test";
}
