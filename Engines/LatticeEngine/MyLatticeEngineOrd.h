#pragma once
// One grid task: its record behind its own lock, its state machine, its
// order book, and what the states need of the manager. Commands come from
// the caller's thread and post events; the state machine runs only on the
// task's worker.
//
// Order records of a batch are owned by the manager from the push until the
// caller reports the send (OnOrderSent), so neither a new batch nor the end
// of the task can free a record the caller still holds; from then on the
// task owns them in its sent orders until the next trading day.

#include "LatticeEngineOrdApi.h"
#include "MyGoState.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace MYLATTICEENGINEORDAPI {

class MyLatticeEngineOrdManager;

// One order of a batch: price and volume.
using GridBatchEntry = std::pair<double, int32_t>;

class MyLatticeEngineOrd : public std::enable_shared_from_this<MyLatticeEngineOrd> {
public:
    MyLatticeEngineOrd(std::weak_ptr<MyLatticeEngineOrdManager> manager, int taskId);
    ~MyLatticeEngineOrd();
    MyLatticeEngineOrd(const MyLatticeEngineOrd &) = delete;
    MyLatticeEngineOrd &operator=(const MyLatticeEngineOrd &) = delete;

    int Id() const { return m_id; }
    // Takes the record in (a custom base price becomes the base price) and
    // starts stopped. Called once, by the manager.
    void Register(const GridOrdTaskField &task);

    // Record access. Writers must not call out while they hold the lock.
    void CopyRecord(GridOrdTaskField &out) const;
    GridOrdTaskField Record() const;
    template <class F>
    void UpdateRecord(F &&write)
    {
        std::unique_lock<std::shared_mutex> lock(m_recordLock);
        write(m_record);
    }
    std::string SecurityKey() const;
    char Status() const;

    // Commands, on the caller's thread.
    void Start();
    void Pause();
    void Stop();

    // Jobs. OnRtnMarketData posts; the rest run on the task's worker.
    void OnRtnMarketData(const std::string &securityKey);
    void ProcessMarketData(const std::string &securityKey);
    void ProcessOrderSent(bool sent);
    void ProcessOrderReturn(const std::string &fsoKey);
    void OnEventStartTask();
    void OnEventPauseTask();
    void OnEventStopTask();

    // The manager's caches; false when the manager is gone or has no entry.
    bool GetSecurityInfo(const std::string &securityKey, MyGridOrdSecInfo &out) const;
    bool GetMarketData(const std::string &securityKey, MyGridOrdMarketData &out) const;
    bool GetPosition(const std::string &securityKey, MyGridOrdPosition &out) const;
    bool GetAvailableMoney(double &out) const;

    // Writers; nothing happens when the manager is gone.
    void WriteTrace(const std::string &text) const;
    void WriteTrace(const char *text) const;
    void WriteStrategyLog(const std::string &text) const;   // at most 500 bytes
    void ShowMessage(const std::string &text) const;        // at most 500 bytes
    void PostLog(const std::string &text) const;            // "hh:mm:ss" + text
    // A numbered reason is written once while it repeats; number 0 always.
    void WriteNumberedLog(int number, const std::string &text, bool alsoPost);
    void NotifyChanged() const;
    void PostMessage(int type, void *data) const;
    void SetLastMessageNumber(int number) { m_lastMessageNumber.store(number, std::memory_order_relaxed); }
    int LastMessageNumber() const { return m_lastMessageNumber.load(std::memory_order_relaxed); }
    int64_t Now() const;

    // A new trading day (yyyymmdd text): the day's statistics and orders
    // start again and the task is paused. A text that is no number changes
    // nothing.
    void NewTradingDay(const std::string &tradingDay);
    std::string GetParamText() const;
    std::string GetRuntimeText() const;

    // The order path.
    void CreateOrderBatch(char direction, int priceType, const std::vector<GridBatchEntry> &batch,
                          const MyGridOrdMarketData &quote);
    void OnOrderSent(std::unique_ptr<GridOrdOrderField> order);
    void OnRtnOrder(const std::string &fsoKey, const GridOrdOrderField &order);
    void OnRtnTrade(const GridOrdTradeField &trade);
    void CancelWorkingOrders();
    void CancelOrder(const std::string &fsoKey);

    // The batch in flight.
    struct BatchState {
        bool finished = true;   // no order of it is working
        bool traded = false;
        bool rejected = false;
    };
    BatchState GetBatchState() const;
    bool IsBatchFinished() const { return GetBatchState().finished; }
    bool IsAnyOrderTraded() const { return GetBatchState().traded; }
    bool IsAnyOrderRejected() const { return GetBatchState().rejected; }
    // Sends awaited, or orders sent and not yet settled.
    enum class OpenBatch { None, Sending, Sent };
    OpenBatch GetOpenBatch() const;
    // The batch is settled.
    void ClearBatch();
    // A stop ends the batch: its working orders are cancelled, and an order
    // of it whose send is reported later is cancelled at once.
    void SetBatchAside();

    static std::string FsoKey(int32_t frontId, int32_t sessionId, int32_t orderRef);

private:
    std::shared_ptr<MyLatticeEngineOrdManager> Manager() const;
    void PostEvent(void (MyLatticeEngineOrd::*event)());
    template <class Job>
    void PostJob(Job job);   // job(MyLatticeEngineOrd &) on the task's worker
    void PushCancel(const GridOrdOrderField &order);

    const std::weak_ptr<MyLatticeEngineOrdManager> m_manager;
    const int m_id;
    // Touched by the task's worker only (and by Register before any job).
    std::unique_ptr<MyGoStateContext> m_context;

    mutable std::shared_mutex m_recordLock;
    GridOrdTaskField m_record;
    std::set<std::string> m_watchedKeys;

    mutable std::shared_mutex m_orderLock;
    // Guarded by m_orderLock. Pending and set-aside records belong to the
    // manager until their send is reported.
    std::map<int, GridOrdOrderField *> m_pending;          // LocalOrderNo -> record of the batch
    std::unordered_set<int> m_setAside;                    // LocalOrderNo of stopped batches
    std::unordered_map<std::string, std::unique_ptr<GridOrdOrderField>> m_sent;   // FSO key -> record
    std::set<std::string> m_batch;                         // FSO keys of the batch in flight

    // Caller's thread only.
    std::unordered_set<std::string> m_countedTrades;

    std::atomic<int> m_lastMessageNumber{0};
    // A quote job of the task waits on its worker.
    std::atomic<bool> m_quoteJobWaiting{false};
};

} // namespace MYLATTICEENGINEORDAPI
