/*
 * Holds the engine's state: the clock, the settings, the ID counters and the manager to which the
 * overrides forward. The clock is stored at construction but reaches the manager only in Init, so
 * a callback has to be registered before Init and Init has to come before any task call.
 */
#pragma once
// The engine object behind ClockEngineApi. Tests build it with a fake clock;
// the exported factory uses the system clock.

#include "ClockEngineApi.h"
#include "EngineApiBase.h"
#include "EngineTicks.h"
#include "MyClockEngineManager.h"

#include <memory>

namespace MYCLOCKENGINEAPI {

class ClockEngineApiImpl final : public lanengine::EngineApiBase<ClockEngineApi, ClockEngineSpi> {
public:
    explicit ClockEngineApiImpl(lanengine::TickClock clock = lanengine::systemTicks);
    virtual ~ClockEngineApiImpl();

    void Init() override;
    void SetLanguage(int language) override;
    int GetLanguage() override;
    void SetApiType(int apiType) override;
    void OnTDDataCleared(bool newDay) override;
    void OnUpdateAllSecurity() override;
    int GetNextMainTaskID() override;
    int GetNextSubTaskID() override;
    void AddMainTask(const std::vector<SchedOrdTaskField> &tasks) override;
    bool StartMainTasks(const std::vector<int> &mainTaskIDs) override;
    void PauseMainTasks(const std::vector<int> &mainTaskIDs) override;
    void StopMainTasks(const std::vector<int> &mainTaskIDs) override;
    void DeleteMainTasks(const std::vector<int> &mainTaskIDs) override;
    bool ModifySubTask(const SchedOrdSubTaskField &subTask) override;
    std::vector<SchedOrdTaskField> GetVecMainTask() override;
    SchedOrdTaskField GetOneMainTask(int mainTaskID) override;
    std::vector<SchedOrdSubTaskField> GetVecAllSubTask() override;
    void OnRtnMarketData(std::string securityKey) override;
    void OnRtnOrder(const SchedOrdOrderField *order) override;
    void CheckTimeTrigger() override;
    bool ConfirmOrderInsert(SchedOrdOrderField *order) override;
    void ReleaseOrder(const SchedOrdOrderField *order) override;

    int apiType() const { return m_apiType; }

private:
    lanengine::TickClock m_clock;
    // 0 or 1; SetLanguage maps every other value to 0.
    int m_language = 0;
    // Stored as SetApiType receives it, without a range check.
    int m_apiType = 1;
    // Plain counters: the engine is entered from one thread at a time.
    int m_mainTaskID = 0;
    // Counts separately from the main task IDs, so the first main task and the first subtask are
    // both given 1; an ID is unique only within its own kind.
    int m_subTaskID = 0;
    // Null until Init succeeds, which is why the forwarding methods test it first. Declared last,
    // it is destroyed before the other members.
    std::unique_ptr<MyClockEngineManager> m_manager;
};

} // namespace MYCLOCKENGINEAPI
