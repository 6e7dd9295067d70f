#pragma once
// One iceberg sub task: its record, its child orders, and the decisions that
// place, price, size and cancel them. Commands and the caller's returns run
// on the caller's thread; the state entries, quote events and timers run as
// jobs on the task's worker.
//
// Locks: the order lock (child order containers) may be held while the
// record lock is taken, never the reverse. Neither is held while the
// callback object is called.

#include "MyIcebergState.h"
#include "VeilEngineApi.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace MYVEILENGINEAPI {

class MyVeilEngineManager;

// Log codes that keep a decision failing the same way on every quote from
// flooding the log.
enum IcebergLogCode : int {
    LogAlways = 0,
    LogNoSecurity = 11,
    LogBadLevel = 16,
    LogNoPosition = 21,
    LogCancelLimit = 27,
    LogRejectLimit = 28,
    LogNoMoney = 33,
    LogNoMarketData = 36,
    LogBadDirection = 38,
    LogBadPrice = 39,
    LogBelowMinimum = 40,
};

bool isBuySide(char direction);
bool isSellSide(char direction);
// "<FrontID>_<SessionID>_<OrderRef>"
std::string fsoKey(const IcebergOrderField &order);
const char *stateText(char state);

class MyVeilEngine : public std::enable_shared_from_this<MyVeilEngine> {
public:
    MyVeilEngine(std::weak_ptr<MyVeilEngineManager> manager, const IcebergSubTaskField &record);
    ~MyVeilEngine();
    MyVeilEngine(const MyVeilEngine &) = delete;
    MyVeilEngine &operator=(const MyVeilEngine &) = delete;

    // Gives the task its state holder; right after it is made.
    void InitStateHolder();

    int MainTaskID() const { return m_mainTaskID; }
    int SubTaskID() const { return m_subTaskID; }
    IcebergSubTaskField Record() const;
    std::string SecurityKey() const;
    char State() const;
    void SetParam(const IcebergParamField &param);

    // State commands, on the caller's thread.
    void Start();
    void Pause(bool force);
    void Stop();
    void Complete();
    void SwitchToInitial();

    // Quote events.
    void QueueMarketDataEvent(const std::string &securityKey);
    void OnEventMarketDataChanged(const std::string &securityKey);
    bool GetMarketData(const std::string &securityKey, IcebergMarketDataField &quote);

    // Price and volume of a child order.
    double CalcInsertPrice(const IcebergMarketDataField &quote);
    int CalcInsertVolume(int remaining, double price);
    bool IsPriceBeyond(double oldPrice, double newPrice) const;
    int RandomInt(int lo, int hi);
    bool GetSecurityInfo(const std::string &securityKey, MyIcebergSecInfo &info);

    // Insert side.
    void CheckAndInsertOrder();
    void JudgeAndInsertOrder(const IcebergMarketDataField &quote);
    void PushInsertOrders(char direction, const std::vector<std::pair<double, int>> &orders,
                          const IcebergMarketDataField &quote);
    bool JudgeCountLimits();
    bool JudgeTaskComplete();
    void ResetGates();

    // Cancel side.
    void JudgeAndCancelOrder(const IcebergMarketDataField &quote);
    void PushCancelOrder(const std::string &fsoKey);
    void CancelAllOrders();
    static bool IsOrderCancellable(char orderStatus, char sendState);

    // The caller's returns.
    void OnOrderSent(int subTaskID, const IcebergOrderField &result);
    void OnRtnOrder(int subTaskID, const std::string &fsoKey, const IcebergOrderField &order);
    void OnRtnTrade(const IcebergTradeField &trade);
    void OnInsertTimer();
    void OnCancelTimer();
    // A new trading day: the day's counts, orders and trade keys go, and the
    // task pauses unless it is complete.
    void ClearTradingDay();

    // Log lines and notifications.
    void WriteTaskLog(const std::string &text);
    void PostTaskLog(const std::string &text);
    void ShowMessageBox(const std::string &text);
    void PostToSpi(int type, void *data);
    void WriteLogOnce(int code, const std::string &text, bool post);
    void NotifySubTaskChanged();
    static std::string FormatFixed(double value, int decimals);
    std::string FormatParamLog() const;
    std::string FormatReturnLog() const;

    // Entry actions of the state jobs, on the worker.
    void EnterInitial();
    void EnterRunning();
    void EnterPaused();
    void EnterStopped();
    void EnterCompleted();

    std::atomic<int> nLastLogCode{0};
    std::atomic<char> bInsertGate{1};
    std::atomic<char> bCancelGate{1};
    std::atomic<char> bMarketDataQueued{0};
    std::atomic<int> nQueuedMarketData{0};

    // For tests: the number of child orders in each container.
    size_t PendingOrderCount() const;
    size_t LiveOrderCount() const;

private:
    friend class MyVeilEngineManager;

    // Commits the target state and queues its state job.
    void Command(char target);
    void RunStateJob(char target);
    // Paused, stopped or completed: the state, its end time, its line.
    void EnterEnd(char state, const char *line);
    // The jobs of the events that reach the state object of a running task.
    void HandleOrderReturnEvent(const std::string &fsoKey);
    void HandleInsertTimerEvent();
    void HandleCancelTimerEvent();
    // "[#<id>] <key>"
    std::string Prefix() const;
    // Sets Remark (cut at 80 bytes); true when it changed.
    bool SetRemark(const std::string &text);
    void WriteBoth(const std::string &text);

    const std::weak_ptr<MyVeilEngineManager> m_manager;
    const int m_mainTaskID;
    const int m_subTaskID;

    mutable std::shared_mutex m_recordLock;
    IcebergSubTaskField m_record;

    // The child orders; guarded by the order lock.
    mutable std::shared_mutex m_orderLock;
    std::unordered_map<int, std::unique_ptr<IcebergOrderField>> mapPendingOrder;
    std::unordered_map<std::string, std::unique_ptr<IcebergOrderField>> mapAllOrder;
    std::unordered_set<std::string> usetRevoFSOkey;
    // Live orders with a cancel on its way, and when it was asked for.
    std::unordered_map<std::string, int64_t> mapPendingCancel;

    // Trades already counted; touched only on the caller's thread.
    std::unordered_set<std::string> usetTradeKey;

    // The state commands aim at; kept by the manager under its task lock.
    char m_committedState;

    // Worker only.
    std::unique_ptr<MyIcebergStateHolder> m_holder;
};

} // namespace MYVEILENGINEAPI
