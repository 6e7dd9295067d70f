#pragma once
// The scheduled-order engine's task manager: main tasks in the order they
// were added, the time check that fires their sub-tasks, the order requests
// handed to the caller and the returns applied to the sub-tasks. Single
// threaded: everything runs on the caller's thread.

#include "ClockEngineApi.h"
#include "EngineTicks.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace MYCLOCKENGINEAPI {

class MyClockEngineManager;

class MyClockEngineMainTask {
public:
    MyClockEngineMainTask(MyClockEngineManager &manager, const SchedOrdTaskField &task);

    const SchedOrdTaskField &record() const { return m_task; }
    int id() const { return m_task.MainTaskID; }
    SchedOrdSubTaskField *findSubTask(int subTaskID);

    void start();
    // Moves the task to mainState and every sub-task that has not fired to
    // subState (pause, stop).
    void changeState(char mainState, char subState);
    // Fires the sub-tasks that are due at now; starting marks the check that
    // a start runs.
    void checkTime(int64_t now, bool starting);
    bool modifySubTask(const SchedOrdSubTaskField &subTask);

    // The order record handed over for a sub-task, null when none (or it
    // was released).
    const SchedOrdOrderField *orderOf(int subTaskID) const;
    void forgetOrder(const SchedOrdOrderField *order);
    void applyReturn(const SchedOrdOrderField &order, SchedOrdSubTaskField &subTask);

private:
    bool refusedAtLimit(const SchedOrdSubTaskField &subTask, const MIRULEV1API::CMIRUMkplMarketDataField &quote,
                        std::string &reason);
    bool requestOrder(const SchedOrdSubTaskField &subTask, std::string &reason);
    void notifyChanged();

    MyClockEngineManager &m_manager;
    SchedOrdTaskField m_task;
    // Sub-task id to the record last handed over for it. The caller owns the
    // records; the engine reads only the record a call passes in.
    std::unordered_map<int, const SchedOrdOrderField *> m_orders;
};

class MyClockEngineManager {
public:
    MyClockEngineManager(ClockEngineSpi &spi, lanengine::TickClock clock);
    ~MyClockEngineManager();
    MyClockEngineManager(const MyClockEngineManager &) = delete;
    MyClockEngineManager &operator=(const MyClockEngineManager &) = delete;

    // The operations of ClockEngineApi.
    void addMainTasks(const std::vector<SchedOrdTaskField> &tasks);
    bool startMainTasks(const std::vector<int> &ids);
    void changeState(const std::vector<int> &ids, char mainState, char subState);
    void deleteMainTasks(const std::vector<int> &ids);
    bool modifySubTask(const SchedOrdSubTaskField &subTask);
    std::vector<SchedOrdTaskField> mainTasks() const;
    SchedOrdTaskField mainTask(int id) const;
    std::vector<SchedOrdSubTaskField> allSubTasks() const;
    void clearTradingDay();
    void refreshSecurities();
    void checkTimeTrigger();
    bool confirmOrderInsert(SchedOrdOrderField &order);
    void onRtnOrder(const SchedOrdOrderField &order);
    void releaseOrder(const SchedOrdOrderField *order);

    // What the main tasks share.
    ClockEngineSpi &spi() { return m_spi; }
    int64_t now() const { return m_clock(); }
    int nextOrderSeq() { return ++m_orderSeq; }
    // Cached; null when the callback does not know the security.
    const MySchedOrdSecInfo *securityInfo(const std::string &securityKey);
    // A copy of the key's current quote; false when there is none.
    bool marketData(const std::string &securityKey, MIRULEV1API::CMIRUMkplMarketDataField &out);
    // The order price of a sub-task from a quote; false with the reason.
    bool orderPrice(const SchedOrdSubTaskField &subTask, const MIRULEV1API::CMIRUMkplMarketDataField &quote,
                    double &price, std::string &reason);
    void logFile(const std::string &line);
    // The user-visible log: "hh:mm:ss" + line.
    void logUser(const std::string &line);
    // The log file and the user-visible log.
    void logBoth(const std::string &line);

private:
    MyClockEngineMainTask *find(int id) const;

    ClockEngineSpi &m_spi;
    lanengine::TickClock m_clock;
    int32_t m_orderSeq = 0;
    std::vector<std::unique_ptr<MyClockEngineMainTask>> m_tasks;
    std::unordered_map<int, MyClockEngineMainTask *> m_taskMap;
    std::unordered_map<std::string, std::unique_ptr<MySchedOrdSecInfo>> m_securities;
};

// "主任务状态:运行中，触发状态:部分触发(1/3)"
std::string mainTaskStatusText(const SchedOrdTaskField &task);
// "[#7] " for main task 7.
std::string taskTag(int mainTaskID);

} // namespace MYCLOCKENGINEAPI
