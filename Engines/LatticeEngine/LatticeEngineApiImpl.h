/*
 * Declares the concrete engine: a thin layer that owns the task manager and the few settings that
 * exist apart from it. The shared base supplies the callback object that Init hands to the
 * manager. Calls made before Init find no manager and have no effect on tasks.
 */
#pragma once
// The engine object behind LatticeEngineOrdApi. Tests build it with a fake
// clock; the exported factory uses the system clock.

#include "EngineApiBase.h"
#include "EngineTicks.h"
#include "LatticeEngineOrdApi.h"
#include "MyLatticeEngineOrdManager.h"

#include <memory>

namespace MYLATTICEENGINEORDAPI {

class LatticeEngineOrdApiImpl final : public lanengine::EngineApiBase<LatticeEngineOrdApi, LatticeEngineOrdSpi> {
public:
    // The clock is a parameter so that a test can decide what time the tasks see.
    explicit LatticeEngineOrdApiImpl(lanengine::TickClock clock = lanengine::systemTicks);
    // Shuts the manager down first, which joins its workers.
    ~LatticeEngineOrdApiImpl() override;

    // May be called again: the previous manager is then replaced by a new one.
    void Init() override;
    int SetLanguage(int language) override;
    int GetLanguage() override;
    void SetApiType(int apiType) override;
    void OnTDDataCleared(bool isNewDay, std::string tradingDay) override;
    void OnMDConnectionState(std::string securityKey) override;
    void OnUpdateAllSecurity() override;
    void OnUpdateTradingAccount() override;
    void OnUpdatePosition() override;
    int GetNextTaskID() override;
    void AddTask(const std::vector<GridOrdTaskField> &tasks) override;
    void ModifyTask(const std::vector<GridOrdTaskField> &tasks) override;
    // True when at least one of the tasks was started.
    bool StartTasks(const std::vector<int> &ids) override;
    void PauseTasks(const std::vector<int> &ids) override;
    bool StopTasks(const std::vector<int> &ids) override;
    void DeleteTasks(const std::vector<int> &ids) override;
    std::vector<GridOrdTaskField> GetVecTask() override;
    GridOrdTaskField GetOneTask(int id) override;
    void OnRtnMarketData(std::string securityKey) override;
    void OnUpdatePositionBySecurity(std::string securityKey) override;
    void OnOrderSent(int taskId, int localOrderNo) override;
    void OnRtnOrder(int taskId, std::string fsoKey, const GridOrdOrderField *order) override;
    void OnRtnTrade(int taskId, const GridOrdTradeField *trade) override;
    void CheckAutoStartStop() override;

    // The value last given to SetApiType, stored unchecked.
    int apiType() const { return m_apiType; }
    // The manager, null before Init (tests).
    MyLatticeEngineOrdManager *manager() const { return m_manager.get(); }

private:
    // Joins the workers on this thread before the manager goes.
    void dropManager();

    // Kept for the object's whole life, because each Init passes it to a new manager.
    lanengine::TickClock m_clock;
    // 0 or 1; SetLanguage maps other values to 0.
    int m_language = 0;
    int m_apiType = 1;
    // Null before Init and after an Init whose workers could not start, so each use checks it
    // first.
    std::shared_ptr<MyLatticeEngineOrdManager> m_manager;
};

} // namespace MYLATTICEENGINEORDAPI
