#pragma once
// One TWAP task: a security, a direction and time slices, run on an order
// thread and (in a normal run) a cancel thread of its own. The strategy owns
// both threads: a start has the engine's launcher create them, a stop lets
// them end on their own, a restart, a delete and the engine's release wake
// them and wait for them.

#include "PaceEngineApi.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

namespace MYPACEENGINEAPI {

class PaceEngineApiImpl;

using Quote = MIRULEV1API::CMIRUMkplMarketDataField;
// The stock and credit order and trade returns share these bodies.
using OrderRecord = MIRUKPL::OrderBody;
using TradeRecord = MIRUKPL::TradeBody;

class TwapStrategy : public std::enable_shared_from_this<TwapStrategy>
{
public:
    TwapStrategy(int id, PaceEngineApiImpl *api);
    ~TwapStrategy();
    TwapStrategy(const TwapStrategy &) = delete;
    TwapStrategy &operator=(const TwapStrategy &) = delete;

    // ---- set-up and queries (caller's thread)
    void SetSecurity(const std::string &code, const std::string &name);
    void UpdateEndTime();   // with m_slicesLock held exclusively
    MYSTRATEGYBASEAPI::MyStrategyField Record() const;
    std::vector<TwapSliceField> Slices() const;
    void AddSlice(const TwapSliceField &slice);
    void SetSlices(std::vector<TwapSliceField> slices);
    int64_t TotalVolume() const;
    int64_t TotalVolumeLocked() const;   // m_slicesLock held

    int Id() const { return m_id; }
    const std::string &SecurityCode() const { return m_securityCode; }
    const std::string &SecurityKey() const { return m_securityKey; }
    int Status() const { return m_status.load(); }
    char Direction() const { return m_direction.load(); }
    void SetDirection(char direction) { m_direction.store(direction); }
    void SetAdditional(bool additional) { m_additional.store(additional); }
    void SetMarketTime(const std::string &text);
    void SetPriceTick(double tick) { m_priceTick.store(tick); }

    // ---- lifecycle. Start, SetStatus, the status changes of the order
    // feedback and Retire may come from any thread: they run one at a time.
    void Start();
    void SetStatus(int status);
    // The program ends: see PaceEngineApi::StopStrategyAtExit.
    void StopAtExit();
    MYSTRATEGYBASEAPI::MyTaskRunState RunState() const;
    void CancelAllOrders();
    void WriteLog(const std::string &line, bool post);
    // Creates the threads of the run a start asked for, unless the run was
    // ended first; the engine's launcher calls it.
    void LaunchThreads();
    // Tells the threads of the current run to end, without waiting.
    void RequestQuit();
    // The end of a deleted strategy: its threads end and are waited for, and
    // it never starts again.
    void Retire();

    // ---- order feedback (Part of the caller's thread, except the two
    // worker-thread calls OnOrderSent and AddOffsetNumber)
    void OnOrderSent(const std::string &key, int sliceIndex, int64_t runNumber);
    void OnRtnOrder(OrderRecord *record);
    void OnRtnTrade(const TradeRecord *trade);
    void OnRspOrderInsert(int orderRef, int volume, int errorID, const char *errorText);
    void AddOffsetNumber(int64_t volume);
    bool IsEndTimePassed();
    // The day's orders of a task restored on the day it traded.
    // With the runs' state before the restart (null when not known).
    void RestoreDay(std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders,
                    const MYSTRATEGYBASEAPI::MyTaskRunState *state = nullptr);
    // A later return of one of them; false for any other order.
    bool OnDayOrderReturn(const std::string &key, int slice, const OrderRecord &record);
    bool IsDayOrder(const std::string &key) const;
    // An order of an earlier run of the day before the restore.
    bool IsPastRunOrder(const std::string &key) const;

    // ---- the steps of the threads; public so that tests can drive them
    // one at a time against a fake clock
    bool InitParams();
    void OrderTick();
    void AutoCancelTick();
    bool NextOrderVolume(int &volume);
    bool FetchQuote(Quote &out);
    bool CheckSlice();
    // Says once per midday break that the run waits for the afternoon.
    void NoteMiddayBreak();
    // True while no order may go out of the trading sessions: the run waits
    // for the next session of its window, saying so once, or ends, saying
    // why, when its window has none left.
    bool OutsideSession();
    bool IsPriceWithinBounds(const Quote &quote);
    bool CalcOrderPrice(const Quote &quote, double *price);
    double FloatPrice(int floatMode, double floatValue, double price);
    static double PriceOfType(const Quote *quote, int priceType);
    static std::string OrderKeyOf(const OrderRecord &record);

    // Test access to values the threads keep.
    int64_t OffsetNumber() const { return m_offsetNumber.load(); }
    void SetOffsetNumber(int64_t value) { m_offsetNumber.store(value); }
    int64_t SentVolume() const { return m_sentVolume.load(); }
    int64_t TradedVolume() const { return m_tradedVolume.load(); }
    int64_t PlannedVolume() const { return m_plannedVolume.load(); }
    int64_t StartCount() const { return m_startCount.load(); }
    int CurSlice() const { return m_curSlice.load(); }
    int64_t NextOrderBase() const { return m_nextOrderBase.load(); }
    int MinVolume() const { return m_minVolume.load(); }
    int LotSize() const { return m_lotSize.load(); }
    bool HasSecInfo() const { return m_secInfo != nullptr; }

private:
    // The smallest order, also before a start has read the security.
    int DayMinVolume() const;

    std::string Prefix() const;
    std::string StatusText(int status) const;
    // SetStatus without the command lock, for the strategy's own threads;
    // a reason replaces the status's own text in the log.
    void ChangeStatus(int status, const std::string &reason = std::string());
    // The task reached its total: it ends with that reason.
    void Complete();
    // Ends the threads of the current run and waits for them.
    void JoinThreads();
    bool IsDue(const TwapSliceField &slice, int64_t now) const;
    void OrderThreadMain();
    void CancelThreadMain();
    // Waits up to ms, or less when the run is being ended; false once it is.
    bool Sleep(int ms);
    bool Quitting();
    // Runs work that calls the engine's callback object or clock, unless the
    // engine has been released; false then, and the thread is to end.
    template <class Work>
    bool CallOut(Work &&work);
    void MessageBox(const std::string &text);
    // A start refused: the box opens with the task, as its log lines do
    // (two tasks of one security are told apart only by their numbers).
    void RefuseStart(const std::string &text);
    void Post(MYSTRATEGYBASEAPI::MyOrderInsertInfo *order);
    void PostSplit(MYSTRATEGYBASEAPI::MyOrderInsertInfo *order, int maxPerOrder);
    // Re-sends the untraded volume of a cancelled order (as its end counts
    // it: a partly traded, rest cancelled order by its cancelled volume).
    bool Replenish(OrderRecord *record, int sliceIndex, int untraded, int *unplaced, int minimum, int lot);

    PaceEngineApiImpl *const m_api;
    const int m_id;

    std::string m_securityCode;   // "SH600000"; set once by SetSecurity
    std::string m_securityKey;    // "600000_1"
    std::string m_name;

    mutable std::mutex m_textMutex;
    std::string m_marketTime;
    std::string m_statusTime;

    std::atomic<bool> m_additional{false};
    std::atomic<double> m_priceTick{0.0};
    std::atomic<int64_t> m_startCount{0};
    // The fresh run (a start that is no resume) its orders' tags carry.
    std::atomic<int64_t> m_runNumber{0};
    std::atomic<int64_t> m_stopSeq{0};
    std::atomic<int64_t> m_pauseSeq{0};
    std::atomic<int64_t> m_endTime{0};
    std::atomic<int> m_priceCheckState{0};
    std::atomic<int64_t> m_nextOrderBase{0};
    std::atomic<char> m_direction{0};
    std::atomic<int> m_curSlice{-1};
    // Replaced only while no thread of the strategy runs.
    std::unique_ptr<MyTwapSecInfo> m_secInfo;
    std::atomic<int> m_status{0};
    std::atomic<double> m_avgPrice{0.0};
    std::atomic<double> m_tradedAmount{0.0};
    std::atomic<int64_t> m_sentVolume{0};
    std::atomic<int64_t> m_offsetNumber{0};
    std::atomic<int64_t> m_plannedVolume{0};
    std::atomic<int64_t> m_tradedVolume{0};
    // The end of what the additional run places (traded volume at its start
    // plus what it may place); every order of the run stays below it.
    std::atomic<int64_t> m_addTarget{0};
    std::atomic<double> m_lastGoodPrice{0.0};
    std::atomic<bool> m_breakNoted{false};
    std::atomic<bool> m_sessionNoted{false};
    std::atomic<int> m_tickMs{100};
    std::atomic<int> m_minVolume{100};
    std::atomic<int> m_lotSize{100};

    // Slices, kept sorted by start time.
    std::vector<TwapSliceField> m_slices;
    mutable std::shared_mutex m_slicesLock;
    // The day's orders before the task was restored, with the place of each
    // whose later returns it follows; guarded by m_slicesLock. A fresh run
    // forgets them.
    std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> m_dayOrders;
    std::map<std::string, size_t> m_dayOrderOf;
    // The restored day's orders of earlier runs: still the task's (listed,
    // cancelled by a stop or start), never counted in its figures.
    std::set<std::string> m_pastRunOrders;

    // Order bookkeeping. Where both are held, m_ordersMutex is taken before
    // m_slicesLock.
    std::recursive_mutex m_ordersMutex;
    std::map<int, std::map<std::string, OrderRecord>> m_openOrders;   // slice -> key -> latest return
    std::map<int, std::map<std::string, OrderRecord>> m_allOrders;
    mutable std::shared_mutex m_orderSliceLock;
    std::map<std::string, int> m_orderSlice;
    mutable std::shared_mutex m_orderRunLock;
    std::map<std::string, int64_t> m_orderRun;
    std::mutex m_sendTimesMutex;
    std::map<std::string, std::string> m_sendTimes;
    std::map<std::string, std::string> m_orderKeyOfSysId;   // caller's thread only
    std::set<std::string> m_finishedOrders;                  // caller's thread only
    std::mutex m_cancelMutex;
    std::map<std::string, OrderRecord> m_cancelRequested;

    // Serialises the commands; the strategy's own threads never take it,
    // so a command may wait for them.
    std::recursive_mutex m_commandMutex;
    bool m_retired = false;   // under m_commandMutex

    // Threads of the current run.
    std::mutex m_runMutex;
    std::condition_variable m_runCv;
    bool m_quit = false;
    bool m_launchPending = false;   // started; the launcher has yet to create the threads
    bool m_launchCancel = false;    // the run has a cancel thread
    std::mutex m_joinMutex;         // one thread ends a run at a time
    std::thread m_orderThread;
    std::thread m_cancelThread;
};

} // namespace MYPACEENGINEAPI
