#pragma once
// The engine behind one api object: main tasks, sub tasks, the quote
// watchers, the caches of security data, positions and money, the schedule
// of timed events and the four workers. The api operations run on the
// caller's thread; a sub task's own work runs as jobs on its worker.
//
// Locks: the task lock guards the main task table, the sub task sets, the
// sub task table, the watchers and the tasks' committed states; the three
// cache locks guard their caches. None of them is held while another lock is
// taken or the callback object is called.

#include "EngineTicks.h"
#include "MyVeilEngine.h"
#include "MyVeilEngineThreadManager.h"
#include "MyVeilSchedule.h"
#include "VeilEngineApi.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace MYVEILENGINEAPI {

class MyVeilEngineManager : public std::enable_shared_from_this<MyVeilEngineManager> {
public:
    using Job = MyVeilEngineThreadManager::Job;

    MyVeilEngineManager(VeilEngineSpi &spi, lanengine::TickClock clock, std::optional<uint32_t> seed);
    ~MyVeilEngineManager();
    MyVeilEngineManager(const MyVeilEngineManager &) = delete;
    MyVeilEngineManager &operator=(const MyVeilEngineManager &) = delete;

    // Starts the workers; throws std::system_error when a thread cannot be made.
    void Start();
    // Stops taking jobs, lets the running ones finish and joins the workers.
    // No callback is made from the workers afterwards.
    void Shutdown();

    // The api operations.
    int GetNextMainTaskID() { return ++m_mainTaskCounter; }
    int GetNextSubTaskID() { return ++m_subTaskCounter; }
    void AddMainTask(const IcebergMainTaskField &mainTask, const std::vector<IcebergSubTaskField> &subTasks);
    void DeleteMainTasks(const std::vector<int> &ids);
    void DeleteSubTasks(const std::vector<int> &ids);
    void ModifyMainTaskParam(int id, const IcebergParamField &param);
    void ModifySubTaskParam(int id, const IcebergParamField &param);
    std::vector<IcebergMainTaskField> GetVecMainTask();
    IcebergMainTaskField GetOneMainTask(int id);
    std::vector<IcebergSubTaskField> GetVecSubTask(int mainTaskID);
    IcebergSubTaskField GetOneSubTask(int id);
    bool StartOneSubTask(int id);
    bool PauseOneSubTask(int id);
    bool StartSubTasks(const std::vector<int> &ids);
    void PauseSubTasks(const std::vector<int> &ids);
    bool StopSubTasks(const std::vector<int> &ids);
    bool StartMainTasks(const std::vector<int> &ids);
    bool PauseMainTasks(const std::vector<int> &ids);
    bool StopMainTasks(const std::vector<int> &ids);
    void OnRtnMarketData(const std::string &securityKey);
    void OnOrderSent(int subTaskID, const IcebergOrderField &order);
    void OnRtnOrder(int subTaskID, const std::string &fsoKey, const IcebergOrderField &order);
    void OnRtnTrade(int subTaskID, const IcebergTradeField &trade);
    void CheckAutoStartStop();
    void OnTDDataCleared(bool newTradingDay);
    void OnUpdateAllSecurity();
    void OnUpdateTradingAccount() { RefreshAccountMoney(); }
    void OnUpdatePosition();
    void OnUpdatePositionBySecurity(const std::string &positionKey);
    void SetCompleteAllTraded(bool completeAllTraded);

    // Cache refreshes from the callback object, on the caller's thread.
    bool RefreshSecurityInfo(const std::string &securityKey);
    bool RefreshPosition(const std::string &securityKey);
    bool RefreshAccountMoney();

    // What the tasks use.
    VeilEngineSpi &spi() { return m_spi; }
    int64_t now() const { return m_clock(); }
    int NextRequestID() { return ++m_requestCounter; }
    bool CompleteAllTraded() const { return m_completeAllTraded; }
    bool GetSecurityInfo(const std::string &securityKey, MyIcebergSecInfo &info) const;
    bool GetPosition(const std::string &securityKey, MyIcebergPosition &position) const;
    bool GetAccountMoney(double &money) const;
    MyVeilSchedule &schedule() { return m_schedule; }
    void PostKeyed(int subTaskID, Job job) { m_pool.PostKeyed(subTaskID, std::move(job)); }
    void PostQueued(int subTaskID, Job job) { m_pool.PostQueued(subTaskID, std::move(job)); }
    int RandomInt(int subTaskID, int lo, int hi);
    // Moves the task's committed state to target and its main task's counts
    // with it; notifies a change of the main task's state.
    void CommitState(MyVeilEngine &task, char target);
    char CommittedState(const MyVeilEngine &task) const;
    // A trade of one of the main task's sub tasks.
    void AddTradeToMainTask(int mainTaskID, int volume, double amount);
    // Engine time of today's "hh:mm:ss" in local time; false for a text that
    // is not a time of day.
    bool TodayAt(const std::string &timeOfDay, int64_t &ticks) const;

    // For tests.
    std::shared_ptr<MyVeilEngine> FindTask(int subTaskID) const;
    MyVeilEngineThreadManager &pool() { return m_pool; }

private:
    // Schedules the automatic start and stop of a timed sub task for today.
    void ScheduleAutoStartStop(int subTaskID, const IcebergParamField &param);
    void CancelAutoStartStop(int subTaskID);
    // A line of the automatic start and stop, always written and posted.
    void LogAutoEvent(MyVeilEngine &task, const std::string &line);
    std::vector<std::shared_ptr<MyVeilEngine>> TasksInIdOrder() const;
    std::vector<int> SubTaskIDsOf(const std::vector<int> &mainTaskIDs) const;
    std::vector<std::string> WatchedKeys() const;
    bool IsWatched(const std::string &securityKey) const;
    // Recounts a main task from its sub tasks' committed states; the task
    // lock is held. True when its state changed.
    bool RecountLocked(IcebergMainTaskField &mainTask, const std::unordered_set<int> &subTaskIDs);

    VeilEngineSpi &m_spi;
    const lanengine::TickClock m_clock;

    std::atomic<int> m_mainTaskCounter{0};
    std::atomic<int> m_subTaskCounter{0};
    std::atomic<int> m_requestCounter{0};
    std::atomic<bool> m_completeAllTraded{true};

    MyVeilSchedule m_schedule;

    mutable std::mutex m_taskLock;
    std::map<int, IcebergMainTaskField> m_mainTasks;
    std::unordered_map<int, std::unordered_set<int>> m_subTasksOfMain;
    std::map<int, std::shared_ptr<MyVeilEngine>> m_subTasks;
    std::unordered_map<std::string, std::unordered_set<int>> m_watchers;
    // Reused by the quote routing, which runs on the caller's thread only.
    std::vector<std::shared_ptr<MyVeilEngine>> m_routeScratch;

    mutable std::shared_mutex m_securityLock;
    std::unordered_map<std::string, MyIcebergSecInfo> m_securities;
    mutable std::shared_mutex m_positionLock;
    std::unordered_map<std::string, MyIcebergPosition> m_positions;
    mutable std::shared_mutex m_moneyLock;
    std::optional<double> m_money;

    // Last: destroyed first, so no worker outlives what the jobs use.
    MyVeilEngineThreadManager m_pool;
};

} // namespace MYVEILENGINEAPI
