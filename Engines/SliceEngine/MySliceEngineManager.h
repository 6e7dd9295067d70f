#pragma once
// The basic split engine's task manager and tasks. Everything runs on the
// caller's thread; only the two id counters are atomic.

#include "EngineTicks.h"
#include "SliceEngineApi.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace MYSLICEENGINEAPI {

using MYSTRATEGYBASEAPI::MyMarketDataField;

// false once an order can no longer trade: not sent ('B', 'C') or in a final
// status ('4' ... '7').
bool IsOrderWorking(char sendState, char orderStatus);
// Uniform in low..high (low <= high) from one generator for the process.
int RandomIntInRange(int low, int high);

bool isBuyKind(char direction);
bool isSellKind(char direction);

// Cuts the remaining quantity into order quantities by the split mode.
// False with the reason when the parameters or the security data do not
// allow a split; true with no quantity for an unknown mode.
bool splitVolume(int64_t remaining, const BasicSplitParamField &param, const MyBasicSplitSecInfo *security,
                 std::vector<int32_t> &volumes, std::string &reason);
// The one price of a batch, from the trigger quote.
bool batchPrice(const BasicSplitTaskField &task, const MyMarketDataField &quote,
                const MyBasicSplitSecInfo *security, double &price, std::string &reason);

class MySliceEngineManager;

class MySliceEngine {
public:
    MySliceEngine(MySliceEngineManager &manager, const BasicSplitTaskField &task);
    ~MySliceEngine();
    MySliceEngine(const MySliceEngine &) = delete;
    MySliceEngine &operator=(const MySliceEngine &) = delete;

    const BasicSplitTaskField &record() const { return m_task; }
    std::string securityKey() const;
    void setParam(const BasicSplitParamField &param) { m_task.Param = param; }

    bool start(const MyMarketDataField *quote);
    void stop();
    void onOrderSent(int orderNo, const BasicSplitOrderSentField &sent);
    void onRtnOrder(const std::string &orderKey, const BasicSplitOrderRtnField &rtn);
    void clearTradingDay();

private:
    // Empty when the batch was pushed, else why nothing was.
    std::string runBatch(const MyMarketDataField &quote);
    void cancelWorkingOrders();
    void log(const std::string &text);

    MySliceEngineManager &m_manager;
    BasicSplitTaskField m_task;
    // The engine owns every order record it built; the caller may hold the
    // pointers until the task goes or the trading day is cleared.
    std::map<int, std::unique_ptr<BasicSplitOrderField>> m_waiting;                 // by OrderNo
    std::unordered_map<std::string, std::unique_ptr<BasicSplitOrderField>> m_sent;  // by order key
    std::set<std::string> m_working;                                                // keys that may still trade
    std::vector<std::unique_ptr<BasicSplitOrderField>> m_finished;                  // followed no further
};

class MySliceEngineManager {
public:
    MySliceEngineManager(SliceEngineSpi &spi, lanengine::TickClock clock);
    ~MySliceEngineManager();
    MySliceEngineManager(const MySliceEngineManager &) = delete;
    MySliceEngineManager &operator=(const MySliceEngineManager &) = delete;

    int nextTaskID() { return ++m_taskID; }
    int nextOrderNo() { return ++m_orderNo; }

    void addTask(const BasicSplitTaskField &task);
    void deleteTask(int taskID);
    MySliceEngine *find(int taskID) const;
    void clearTradingDay();
    void refreshSecurities();

    SliceEngineSpi &spi() { return m_spi; }
    const MyBasicSplitSecInfo *cachedSecurity(const std::string &securityKey) const;
    std::string timeOfDay() const;

private:
    void lookUpSecurity(const std::string &securityKey);

    SliceEngineSpi &m_spi;
    lanengine::TickClock m_clock;
    std::atomic<int32_t> m_taskID{0};
    std::atomic<int32_t> m_orderNo{0};
    std::map<int, std::unique_ptr<MySliceEngine>> m_tasks;
    std::unordered_map<std::string, std::set<int>> m_registrations;
    std::unordered_map<std::string, MyBasicSplitSecInfo> m_securities;
};

} // namespace MYSLICEENGINEAPI
