#pragma once
// The engine object behind SliceEngineApi. Tests build it with a fake clock;
// the exported factory uses the system clock.

#include "EngineApiBase.h"
#include "EngineTicks.h"
#include "MySliceEngineManager.h"
#include "SliceEngineApi.h"

#include <memory>

namespace MYSLICEENGINEAPI {

class SliceEngineApiImpl final : public lanengine::EngineApiBase<SliceEngineApi, SliceEngineSpi> {
public:
    explicit SliceEngineApiImpl(lanengine::TickClock clock = lanengine::systemTicks);
    virtual ~SliceEngineApiImpl();

    void Init() override;
    void SetApiType(int apiType) override;
    int GetNextTaskID() override;
    void AddTask(const BasicSplitTaskField *task) override;
    void DeleteTask(int taskID) override;
    void SetTaskExtra(int taskID, const BasicSplitParamField *param) override;
    bool IsTaskExist(int taskID) override;
    bool StartTask(int taskID, const MyMarketDataField *triggerQuote) override;
    void StopTask(int taskID) override;
    void OnOrderSent(int taskID, int orderNo, const BasicSplitOrderSentField *sent) override;
    void OnRtnOrder(int taskID, const std::string &orderKey, const BasicSplitOrderRtnField *rtn) override;
    void OnTDDataCleared(bool newDay) override;
    void OnUpdateAllSecurity() override;

    int apiType() const { return m_apiType; }
    // The task's record as the engine keeps it; null for an unknown id.
    const BasicSplitTaskField *task(int taskID) const;

private:
    MySliceEngine *find(int taskID) const;

    lanengine::TickClock m_clock;
    int m_apiType = 1;
    // The only owning reference; the tasks point back without owning it.
    std::shared_ptr<MySliceEngineManager> m_manager;
};

} // namespace MYSLICEENGINEAPI
