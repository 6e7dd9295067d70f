/*
 * Gives the account code engines whose answers are fixed by the test. One template implements the
 * calls common to both engines, and the two classes at the end add what is particular to each. A
 * test fills an engine with addTask, and GetVecStrategy and GetStrategySlices hand copies back;
 * the binding calls append their names to one string, so their order can be compared as text. Most
 * other calls do nothing or return zero, false or an empty value. An engine ends through Release,
 * which deletes it, so it has to be created with new.
 */
#pragma once
// Stand-ins of the TWAP and POV engines for the account tests: they hold the
// tasks and slices a test gives them and note the binding calls. The POV one
// is also built into a stand-in engine library.

#include "PaceEngineApi.h"
#include "QuotaEngineApi.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace fakeengines {

// Slots 0 to 37, which both engines share, and the restore of a task's day.
template <class Api, class Spi, class Slice>
class FakeEngine : public Api
{
public:
    std::vector<MYSTRATEGYBASEAPI::MyStrategyField> tasks;
    // Slices by task id, kept apart from tasks; an id without an entry reads as no slices.
    std::map<int, std::vector<Slice>> slices;
    // Each entry ends in a semicolon, for example "Init;SetLanguage(1);".
    std::string calls;  // the binding calls, in order
    int language = 0;
    // Optional counter owned by the test. It lies outside the engine so that it can still be read
    // after Release, and it must outlive the engine.
    int *releases = nullptr;

    // Virtual because Release deletes through this base, and the derived engine must be destroyed
    // with it.
    virtual ~FakeEngine() = default;

    // Adding an id twice appends a second task but replaces the slices of the first.
    void addTask(int id, const char *code, std::vector<Slice> taskSlices)
    {
        MYSTRATEGYBASEAPI::MyStrategyField task{};
        task.StrategyID = id;
        // Copies no terminator: a shorter code is ended by the zeros the task was initialised
        // with, while one that fills the array has none. Longer codes are cut to the array's size.
        std::memcpy(task.SecurityCode, code, std::min(std::strlen(code), sizeof task.SecurityCode));
        tasks.push_back(task);
        slices[id] = std::move(taskSlices);
    }

    void Release() override
    {
        if (releases)
            ++*releases;
        // Nothing of the object may be touched after this, so the count is raised first.
        delete this;
    }
    void Init() override { calls += "Init;"; }
    int Reserved() override { return 0; }
    // A null spi is noted differently, so a test can tell unbinding from binding; the pointer
    // itself is not kept.
    void RegisterSpi(Spi *spi) override { calls += spi ? "RegisterSpi;" : "RegisterSpi(null);"; }
    int WriteLog(const char *) override { return 0; }
    int SetLanguage(int l) override
    {
        language = l;
        calls += "SetLanguage(" + std::to_string(l) + ");";
        return 0;
    }
    int GetLanguage() override { return language; }
    void SetApiType(int t) override { calls += "SetApiType(" + std::to_string(t) + ");"; }
    // Tests read the binding calls through here.
    std::string GetPriceTypeName(int) override { return calls; }
    int GetNextStrategyID() override { return 0; }
    std::vector<MYSTRATEGYBASEAPI::MyStrategyField> GetVecStrategy() override { return tasks; }
    std::vector<Slice> GetStrategySlices(int id) override
    {
        const auto it = slices.find(id);
        // Uses find rather than operator[], so asking for an unknown id does not add an empty
        // entry.
        return it == slices.end() ? std::vector<Slice>() : it->second;
    }
    bool IsStrategyExist(int) override { return false; }
    void StartStrategy(int) override {}
    void SetStrategyStatus(int, int) override {}
    bool IsAnyStrategyActive() override { return false; }
    bool IsStrategyEndTimePassed(int) override { return false; }
    MYSTRATEGYBASEAPI::MyStrategyField GetOneStrategy(int) override { return {}; }
    void GetStrategySecurityID(int, char *) override {}
    char GetStrategyDirection(int) override { return 0; }
    int GetStrategyStatus(int) override { return 0; }
    void SetStrategyDirection(int, char) override {}
    void SetStrategyAdditional(int, bool) override {}
    void SetStrategyText(int, const char *) override {}
    void SetStrategyPriceTick(int, double) override {}
    void AddOffsetNumber(int, int, int64_t, int64_t) override {}
    void OnOrderSent(int, std::string, int, int64_t) override {}
    void OnRtnOrderCredit(int, MIRUCREDITAPI::CMIRUMkplOrderField *) override {}
    void OnRtnOrderStock(int, MIRUSTOCKAPI::CMIRUMkplOrderField *) override {}
    void OnRtnTradeCredit(int, MIRUCREDITAPI::CMIRUMkplTradeField *) override {}
    void OnRtnTradeStock(int, MIRUSTOCKAPI::CMIRUMkplTradeField *) override {}
    void OnRspOrderInsert(int, int, int, int, const char *) override {}
    // Reports failure without writing to the output pointers, so callers must not read them.
    bool ImportStrategyLine(int, std::string, int *, int *, std::string *) override { return false; }
    void AddStrategy(int, const char *, const char *) override {}
    void DeleteStrategy(int) override {}
    // This and the other add, delete and slice calls leave tasks and slices as they are; they
    // change only through addTask or by direct access.
    void DeleteAllStrategy() override {}
    void AddSlice(int, Slice *) override {}
    void SetSlices(int, std::vector<Slice>) override {}
    void RestoreStrategyDay(int, std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField>) override {}
    MYSTRATEGYBASEAPI::MyTaskRunState GetStrategyRunState(int) override { return {}; }
    // Restored state is dropped, so GetStrategyRunState still returns an empty state afterwards.
    void RestoreStrategyRun(int, MYSTRATEGYBASEAPI::MyTaskRunState,
                            std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField>) override
    {
    }
    void StopStrategyAtExit(int) override {}
};

// Adds the two TWAP calculations, which compute nothing: the result is value-initialised, and the
// parameters passed by reference stay unchanged.
class FakeTwapEngine
    : public FakeEngine<MYPACEENGINEAPI::PaceEngineApi, MYPACEENGINEAPI::PaceEngineSpi, MYPACEENGINEAPI::TwapSliceField>
{
public:
    MYPACEENGINEAPI::TwapSliceCalcResultField CalcSliceParam(MYPACEENGINEAPI::TwapSliceCalcParamField &) override
    {
        return {};
    }
    int CalcEffectiveSeconds(int64_t &, int64_t &) override { return 0; }
};

// Adds the market data entry, which discards what it receives, so quotes never change this
// engine's tasks or slices.
class FakePovEngine final
    : public FakeEngine<MYQUOTAENGINEAPI::QuotaEngineApi, MYQUOTAENGINEAPI::QuotaEngineSpi,
                        MYQUOTAENGINEAPI::PovSliceField>
{
public:
    void OnRtnMarketData(std::string) override {}
};

} // namespace fakeengines
