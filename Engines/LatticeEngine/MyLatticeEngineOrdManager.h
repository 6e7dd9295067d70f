#pragma once
// The grid engine's centre: the task registry, the caches of security
// information, quotes, positions and money that the tasks read on their
// workers, the dispatch of quotes to running tasks, the automatic start and
// stop schedule, the worker pool, and the order records pushed and not yet
// reported sent.
//
// The registry, the key map and the schedule belong to the caller's thread;
// every cache has its own lock, and no lock is held while the callback
// object is called.

#include "EngineTicks.h"
#include "LatticeEngineOrdApi.h"
#include "MyGoScheduler.h"
#include "MyLatticeEngineOrd.h"
#include "MyLatticeEngineOrdThreadManager.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace MYLATTICEENGINEORDAPI {

class MyLatticeEngineOrdManager : public std::enable_shared_from_this<MyLatticeEngineOrdManager> {
public:
    MyLatticeEngineOrdManager(LatticeEngineOrdSpi &spi, lanengine::TickClock clock);
    ~MyLatticeEngineOrdManager();
    MyLatticeEngineOrdManager(const MyLatticeEngineOrdManager &) = delete;
    MyLatticeEngineOrdManager &operator=(const MyLatticeEngineOrdManager &) = delete;

    // Starts the four workers; throws std::system_error when a thread cannot
    // be created.
    void Start();
    // Stops the workers and joins them, on the caller's thread: call it
    // before letting go of the manager. Idempotent.
    void Shutdown();

    // The operations of LatticeEngineOrdApi, on the caller's thread.
    int GetNextTaskID();
    void AddTasks(const std::vector<GridOrdTaskField> &tasks);
    void ModifyTasks(const std::vector<GridOrdTaskField> &tasks);
    bool StartTask(int id);
    void PauseTasks(const std::vector<int> &ids);
    bool StopTasks(const std::vector<int> &ids);
    void DeleteTasks(const std::vector<int> &ids);
    std::vector<GridOrdTaskField> GetVecTask() const;
    GridOrdTaskField GetOneTask(int id) const;
    void OnTDDataCleared(bool isNewDay, const std::string &tradingDay);
    void OnMDConnectionState(const std::string &securityKey);
    void OnUpdateAllSecurity();
    void OnUpdatePosition();
    void OnUpdatePositionBySecurity(const std::string &text);
    void OnRtnMarketData(const std::string &securityKey);
    void OnOrderSent(int taskId, int localOrderNo);
    void OnRtnOrder(int taskId, const std::string &fsoKey, const GridOrdOrderField &order);
    void OnRtnTrade(int taskId, const GridOrdTradeField &trade);
    void CheckAutoStartStop();

    // Cache refreshes through the callback object, on the caller's thread.
    bool RefreshQuote(const std::string &securityKey);
    bool RefreshSecurity(const std::string &securityKey);
    bool RefreshPosition(const std::string &securityKey);
    bool RefreshAccountMoney();

    // Cache readers for the tasks, from any thread.
    bool GetSecurityInfo(const std::string &securityKey, MyGridOrdSecInfo &out) const;
    bool GetMarketData(const std::string &securityKey, MyGridOrdMarketData &out) const;
    bool GetPosition(const std::string &securityKey, MyGridOrdPosition &out) const;
    bool GetAvailableMoney(double &out) const;

    // For the tasks, from any thread.
    void PostTaskEvent(int taskId, GridJob job);
    void PostTaskJob(int taskId, GridJob job);
    LatticeEngineOrdSpi &Spi() const { return m_spi; }
    int64_t Now() const { return m_clock(); }
    int NextLocalOrderNo() { return m_localOrderNo.fetch_add(1) + 1; }
    // A pushed record stays here until its send is reported or the engine
    // ends; the caller may hold it until then.
    GridOrdOrderField *KeepPush(std::unique_ptr<GridOrdOrderField> order);
    std::unique_ptr<GridOrdOrderField> TakePush(int taskId, int localOrderNo);
    size_t PushesAwaitingSend() const;

    // Blocks until the workers have nothing left to do (tests).
    void WaitIdle();

private:
    std::shared_ptr<MyLatticeEngineOrd> Find(int id) const;
    void ScheduleAuto(const GridOrdTaskField &task);
    void CancelAuto(int id);

    LatticeEngineOrdSpi &m_spi;
    const lanengine::TickClock m_clock;
    std::atomic<int> m_taskIdCounter{0};
    std::atomic<int> m_localOrderNo{0};

    // Caller's thread only.
    std::unique_ptr<MyGoScheduler> m_schedule;
    std::map<int, std::shared_ptr<MyLatticeEngineOrd>> m_tasks;
    // key -> the tasks started on it, by id; a quote reaches them without a
    // search through every task.
    std::unordered_map<std::string, std::map<int, std::weak_ptr<MyLatticeEngineOrd>>> m_keyMap;

    std::shared_ptr<MyLatticeEngineOrdThreadManager> m_pool;

    mutable std::shared_mutex m_quoteLock;
    std::unordered_map<std::string, MyGridOrdMarketData> m_quotes;
    mutable std::shared_mutex m_securityLock;
    std::unordered_map<std::string, MyGridOrdSecInfo> m_securities;
    mutable std::shared_mutex m_positionLock;
    std::unordered_map<std::string, MyGridOrdPosition> m_positions;
    mutable std::shared_mutex m_moneyLock;
    std::unique_ptr<double> m_money;

    mutable std::mutex m_pushLock;
    std::unordered_map<int, std::unique_ptr<GridOrdOrderField>> m_pushes;   // LocalOrderNo -> record
};

} // namespace MYLATTICEENGINEORDAPI
