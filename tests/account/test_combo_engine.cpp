// A stand-in engine library for the binding tests: the compound-condition
// engine's factory, its version text and an object that releases itself.

#include "ComboEngineApi.h"

namespace {

using namespace MYCOMBOENGINEAPI;

// Does nothing beyond satisfying the interface: calls that return a bool or a list give fixed
// values, and no task or callback object passed in is kept.
class Engine final : public ComboEngineApi
{
public:
    // Frees the object itself, so it must have been made with new and must not be used after this
    // call.
    void Release() override { delete this; }
    void Init() override {}
    int WriteLog(const char *) override { return 0; }
    void RegisterSpi(ComboEngineSpi *) override {}
    int GetLanguage() override { return 0; }
    int SetLanguage(int) override { return 0; }
    int Reserved6() override { return 0; }
    int Reserved7() override { return 0; }
    void OnTDDataCleared(bool) override {}
    void OnUpdateAllSecurity() override {}
    // Returns 1 on each call, so ids taken from here are not unique.
    int GetNextMainTaskID() override { return 1; }
    int GetNextSubTaskID() override { return 1; }
    // Rejects any expression and leaves the error field as the caller passed it.
    bool CheckExpression(std::string, std::list<std::string>, CompCondExpressionErrorField *, bool) override
    {
        return false;
    }
    void AddMainTasks(const std::vector<CombCondTaskField> &) override {}
    bool StartMainTasks(const std::vector<int> &) override { return true; }
    bool PauseMainTasks(const std::vector<int> &) override { return true; }
    bool StopMainTasks(const std::vector<int> &) override { return true; }
    bool DeleteMainTasks(const std::vector<int> &) override { return true; }
    // Stays empty even after AddMainTasks, which drops its argument.
    std::vector<CombCondTaskField> GetVecMainTask() override { return {}; }
    CombCondTaskField GetOneMainTask(int) override { return CombCondTaskField(); }
    std::vector<CombCondSubTaskField> GetVecAllSubTask() override { return {}; }
    std::vector<std::pair<std::string, std::string>> GetDisplayRTValue(int, int) override { return {}; }
    void OnRtnMarketData(std::string) override {}
    void OnRtnFundsFlowMarketData(std::string) override {}
    void OnRtnIndexMA(const CompCondIndexMAField &, int, bool) override {}
    void OnRtnIndexMACD(const CompCondIndexMACDField &, int, bool) override {}
    void OnRtnIndexKDJ(const CompCondIndexKDJField &, int, bool) override {}
    void OnRtnCCOrder(int, int) override {}
};

} // namespace

// Each call makes a new engine that the caller ends through Release. The definition stands outside
// the unnamed namespace because it belongs to a class the header declares.
MYCOMBOENGINEAPI::ComboEngineApi *MYCOMBOENGINEAPI::ComboEngineApi::CreateCompCondApi()
{
    return new Engine;
}

const char *MYCOMBOENGINEAPI::ComboEngineApi::GetApiVersion()
{
    return "CompCondApi_test";
}
