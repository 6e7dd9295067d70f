#pragma once
// One POV task: a security, a direction and time slices, each of which
// follows its share of the market volume traded since it began. The engine's
// worker thread calls Tick; the caller's threads change the status and feed
// back order returns, trades and refusals. One mutex guards the whole task;
// order and cancel requests are posted while it is held (posting never
// waits), synchronous cancels are sent after it is released.

#include "QuotaEngineApi.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace MYQUOTAENGINEAPI {

class QuotaEngineApiImpl;

using Quote = MIRULEV1API::CMIRUMkplMarketDataField;
using OrderRecord = MIRUKPL::OrderBody;
using TradeRecord = MIRUKPL::TradeBody;

class PovStrategy
{
public:
    PovStrategy(int id, QuotaEngineApiImpl *api);

    // ---- set-up and queries
    void SetSecurity(const std::string &code, const std::string &name);
    MYSTRATEGYBASEAPI::MyStrategyField Record();
    std::vector<PovSliceField> Slices();
    void AddSlice(const PovSliceField &slice);
    void SetSlices(std::vector<PovSliceField> slices);
    int Id() const { return m_id; }
    const std::string &SecurityCode() const { return m_securityCode; }
    const std::string &SecurityKey() const { return m_securityKey; }
    int Status() const { return m_status.load(); }
    char Direction();
    void SetDirection(char direction);
    void SetAdditional(bool additional);
    void SetMarketTime(const std::string &text);
    void SetPriceTick(double tick);
    bool IsEndTimePassed();

    // ---- lifecycle
    void Start();
    void SetStatus(int status);
    // The program ends: see PaceEngineApi::StopStrategyAtExit.
    void StopAtExit();
    MYSTRATEGYBASEAPI::MyTaskRunState RunState();
    // After this no request of the task leaves the engine.
    void MarkDeleted();

    // ---- the worker thread's step
    void Tick();

    // ---- order feedback
    void OnOrderSent(const std::string &key, int sliceIndex, int64_t runNumber);
    void OnRtnOrder(const OrderRecord *record);
    void OnRtnTrade(const TradeRecord *trade);
    void OnRspOrderInsert(int orderRef, int volume, int errorID, const char *errorText);
    void AddOffsetNumber(int sliceIndex, int64_t runNumber, int64_t volume);
    // The day's orders of a task restored on the day it traded.
    // With the runs' state before the restart (null when not known).
    void RestoreDay(std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders,
                    const MYSTRATEGYBASEAPI::MyTaskRunState *state = nullptr);

private:
    // What a slice has done in the current run.
    struct SliceRun
    {
        int64_t baseVolume = -1;   // market volume when the slice (or its resumption) began; -1 not yet seen
        int64_t committed = 0;     // volume of orders placed and not given back (working or traded)
        int64_t committedBase = 0; // committed when the participation count began
        int64_t traded = 0;
        int64_t lastOrderAt = 0;   // instant of the last order, 0 none
        int64_t orders = 0;
    };
    struct OrderInfo
    {
        int slice = -1;
        int64_t run = 0;
        int64_t sentAt = 0;
        bool seen = false;          // an order return has arrived
        bool open = false;
        bool finished = false;      // its end has been counted
        bool cancelRequested = false;
        OrderRecord last{};
    };
    using CancelList = std::vector<OrderRecord>;

    std::string Prefix() const;
    void Log(const std::string &line, bool post);
    void MessageBox(const std::string &text);
    // A start refused: the box reads as the log line, naming the task.
    void RefuseStart(const std::string &why);
    std::string StatusText(int status) const;
    std::string CompletedText() const;
    // Changes the status with the lock held; what must be cancelled is
    // returned for sending once the lock is released.
    // A reason replaces the status's own text in the log.
    CancelList SetStatusLocked(int status, const std::string &reason = std::string());
    void SendCancels(const CancelList &cancels);
    CancelList OpenOrdersToCancel();
    void PostCancel(const std::string &key, OrderInfo &order);
    bool FetchQuote(Quote &out);
    void LoadSecInfo();
    int MinVolume(int priceType) const;
    int MaxVolume(int priceType) const;
    int Lot() const;
    int64_t TotalVolume() const;
    bool PriceFor(const Quote &q, const PovSliceField &s, int priceType, double &price);
    int CapByDepth(const Quote &q, const PovSliceField &s, double price, int volume) const;
    bool Place(const Quote &q, const PovSliceField &s, SliceRun &run, int sliceIndex, int priceType, int volume,
               int64_t now);
    void AutoCancel(int64_t now);
    void TickSlices(const Quote &q, int64_t now, CancelList &syncCancels);
    void TickAdditional(const Quote &q, int64_t now);
    void CheckFinished(CancelList &syncCancels);
    // True while no order may go out of the trading sessions: the task waits
    // for the next session of its window, saying so once, or ends, saying
    // why, when its window has none left. With the lock held.
    bool OutsideSession(int64_t now, CancelList &syncCancels, std::string &boxText);
    SliceRun *RunOf(int sliceIndex, int64_t run);
    // Fresh runs of the slices with the day before the restore counted as
    // traded and committed (Engines/common/EngineDay.h).
    void RunsFromDay();
    void DayTraded(int64_t &volume, double &amount) const;
    // A later return of one of the day's orders, with the lock held.
    void TakeDayReturn(const std::string &key, const OrderInfo &order, CancelList &syncCancels);

    QuotaEngineApiImpl *const m_api;
    const int m_id;
    std::string m_securityCode;
    std::string m_securityKey;
    std::string m_name;

    std::mutex m_mutex;
    std::atomic<int> m_status{0};
    bool m_deleted = false;
    bool m_additional = false;
    char m_direction = 0;
    double m_priceTick = 0.0;
    std::string m_statusTime;
    std::string m_marketTime;
    int64_t m_startCount = 0;
    int64_t m_stopSeq = 0;
    int64_t m_pauseSeq = 0;
    // The fresh run (a start that is no resume) its orders' tags carry.
    int64_t m_runNumber = 0;
    std::unique_ptr<MyPovSecInfo> m_secInfo;

    std::vector<PovSliceField> m_slices;   // sorted by start time
    std::vector<SliceRun> m_runs;          // one per slice
    int m_curSlice = -1;
    // The additional run: what it may place, and what it has placed.
    SliceRun m_addRun;
    int64_t m_addTarget = 0;

    int64_t m_tradedVolume = 0;
    double m_tradedAmount = 0.0;
    int m_boundsState = 0;   // 1 while the last price is outside the slice's bounds (logged once)
    int m_priceState = 0;    // 1 while no usable price (logged once)
    bool m_sessionNoted = false;   // the wait for the next session is told

    // The day's orders before the task was restored, with the place of each
    // whose later returns it follows. A fresh run forgets them.
    std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> m_dayOrders;
    std::map<std::string, size_t> m_dayOrderOf;

    std::map<std::string, OrderInfo> m_orders;      // order key -> order
    std::map<std::string, std::string> m_keyOfSysId;
};

} // namespace MYQUOTAENGINEAPI
