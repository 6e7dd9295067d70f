/*
 * Declares the concrete engine object, which adds a language, an API type and a manager to the
 * callback pointer, logging and Release() of its base. The expected order is RegisterSpi(),
 * Init(), the task and market calls, then Release().
 */
#pragma once
// The engine object behind VeilEngineApi: a thin forwarder to its manager.
// Tests build it with a fake clock and a fixed random seed; the exported
// factory uses the system clock and the system's random source.

#include "EngineApiBase.h"
#include "EngineTicks.h"
#include "MyVeilEngineManager.h"
#include "VeilEngineApi.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace MYVEILENGINEAPI {

// Release() in the base does "delete this", so an object ended that way must come from new. One
// built on the stack must simply go out of scope instead.
class VeilEngineApiImpl final : public lanengine::EngineApiBase<VeilEngineApi, VeilEngineSpi> {
public:
    explicit VeilEngineApiImpl(lanengine::TickClock clock = lanengine::systemTicks,
                               std::optional<uint32_t> seed = std::nullopt);
    virtual ~VeilEngineApiImpl();

    // May be called again; each successful call starts over with a new manager.
    void Init() override;
    void SetLanguage(int language) override;
    int GetLanguage() override;
    void SetApiType(int apiType) override;
    void OnTDDataCleared(bool newTradingDay) override;
    void OnMDConnectionState(std::string text) override;
    void OnUpdateAllSecurity() override;
    void OnUpdateTradingAccount() override;
    void OnUpdatePosition() override;
    int GetNextMainTaskID() override;
    void AddMainTask(const IcebergMainTaskField &mainTask, const std::vector<IcebergSubTaskField> &subTasks) override;
    void DeleteMainTasks(const std::vector<int> &mainTaskIDs) override;
    void ModifyMainTaskParam(int mainTaskID, const IcebergParamField &param) override;
    std::vector<IcebergMainTaskField> GetVecMainTask() override;
    IcebergMainTaskField GetOneMainTask(int mainTaskID) override;
    // False can mean that there is no manager or that the manager itself answered false; the
    // result does not tell which.
    bool StartMainTasks(const std::vector<int> &mainTaskIDs) override;
    bool PauseMainTasks(const std::vector<int> &mainTaskIDs) override;
    bool StopMainTasks(const std::vector<int> &mainTaskIDs) override;
    int GetNextSubTaskID() override;
    void DeleteSubTasks(const std::vector<int> &subTaskIDs) override;
    void ModifySubTaskParam(int subTaskID, const IcebergParamField &param) override;
    std::vector<IcebergSubTaskField> GetVecSubTask(int mainTaskID) override;
    IcebergSubTaskField GetOneSubTask(int subTaskID) override;
    bool StartSubTasks(const std::vector<int> &subTaskIDs) override;
    void PauseSubTasks(const std::vector<int> &subTaskIDs) override;
    bool StopSubTasks(const std::vector<int> &subTaskIDs) override;
    void OnRtnMarketData(std::string securityKey) override;
    void OnUpdatePositionBySecurity(std::string positionKey) override;
    void OnOrderSent(int subTaskID, const IcebergOrderField &order) override;
    void OnRtnOrder(int subTaskID, const std::string &fsoKey, const IcebergOrderField &order) override;
    void OnRtnTrade(int subTaskID, const std::string &key, const IcebergTradeField &trade) override;
    void CheckAutoStartStop() override;
    void SetCompleteAllTraded(bool completeAllTraded) override;

    int apiType() const { return m_apiType; }
    // For tests: the manager (null before Init) and a wait until the workers
    // have nothing left to do.
    MyVeilEngineManager *manager() const { return m_manager.get(); }
    // Returns at once without a manager. Never call it from a job: that job stays counted until it
    // returns, so the wait could not end.
    void waitIdle();

private:
    // Does nothing when there is no manager, so Init() and the destructor can both call it
    // unconditionally.
    void dropManager();

    // Clock and seed are fixed for the object's life, so every Init() builds its manager from the
    // same two values.
    const lanengine::TickClock m_clock;
    const std::optional<uint32_t> m_seed;
    // Holds 0 or 1 only, as SetLanguage() maps every other value to 0.
    int m_language = 0;
    int m_apiType = 1;
    // Null before Init() and after one whose start failed. A raw pointer from manager() must not
    // be kept across another Init(), which lets the old manager go.
    std::shared_ptr<MyVeilEngineManager> m_manager;
};

} // namespace MYVEILENGINEAPI
