#pragma once
// Public interface of the scheduled-order engine library (ClockEngine): main
// tasks made of sub-tasks, each one order that is handed over when its set
// time of day has come. The engine has no thread and no timer: every
// operation and every callback runs on the caller's thread, and the caller
// drives the time check. Bound by absolute path at run time through the
// C entry points at the end; every operation is virtual.
//
// Times are engine time: signed 100-ns ticks since 1970-01-01 00:00 UTC.
// The engine's texts are GBK.

#include "MiruLev1Api.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#if defined(_WIN32)
#define MYCLOCKENGINEAPI_EXPORT __declspec(dllexport)
#else
#define MYCLOCKENGINEAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYCLOCKENGINEAPI {

// One sub-task: one order. Copied by value across the boundary.
struct SchedOrdSubTaskField {
    int32_t MainTaskID = 0;
    int32_t SubTaskID = 0;         // unique over all main tasks
    std::string SecurityKey;       // security id + "_" + exchange character
    std::string SecurityID;        // at most 8 characters reach the order
    char ExchangeID = 0;
    char Direction = 0;            // buy kinds '0' 'i' 'l', sell kinds '1' 'j' 'k'
    int64_t TriggeredTime = 0;     // when it fired
    int32_t TargetVolume = 0;
    int32_t TradedVolume = 0;      // from the order reports
    char SubTaskState = 0;         // '1' not started .. '6' stopped
    char SubTriggerState = 0;      // '1' not fired .. '6' fully traded
    char Reserved = 0;
    int32_t OrderVolume = 0;       // 0 until the first order report, then TargetVolume
    int32_t PriceType = 0;         // 0..17
    char FloatUnit = 0;            // '0' price ticks, '1' percent
    double FloatValue = 0;         // signed, added to the base price
    double CustomPrice = 0;        // price types 3 and 12
    int64_t ReservedValue = 0;
    int64_t SetTime = 0;           // when it is due
    int64_t ReservedTime = 0;
    char NoSellAtLimitUp = 0;      // 1: no sell-kind order while bid 1 is the upper limit
    char NoBuyAtLimitDown = 0;     // 1: no buy-kind order while ask 1 is the lower limit
    std::string ErrorText;         // why its order was not sent or was rejected
};

// One main task. The defaults are the record that GetOneMainTask answers for
// an unknown id.
struct SchedOrdTaskField {
    int32_t MainTaskID = -1;
    std::string TaskName;
    char MainTaskState = 0;        // '1' not started .. '5' stopped
    char TriggerState = 0;         // '1' none fired, '2' some, '3' all
    int64_t CreateTime = 0;
    int64_t EarliestSetTime = 0;
    int64_t LatestReservedTime = 0;
    char IsSameSetTime = 1;
    char IsSameReservedTime = 1;
    char CommonDirection = 0;      // 0 when the sub-tasks differ
    std::vector<SchedOrdSubTaskField> SubTasks;
};

// Security data the callback fills; the engine zero-fills it first. A record
// whose ExchangeID is 0 counts as unknown.
struct MySchedOrdSecInfo {
    char ExchangeID;
    char SecurityID[31];
    char KindCodes[4];
    int32_t VolumeLimit[3];        // not read by the engine
    double PriceTick;
    double RefPrices[2];           // not read by the engine
    int32_t HasPriceLimit;         // nonzero: limit checks and clamping apply
    int32_t VolumeDivisor;
    int32_t VolumeMultiplier;
    char KindFlags[15];            // not read by the engine
};

// One order request, built zero-filled by the engine. See ReleaseOrder for
// who frees it.
struct SchedOrdOrderField {
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double LimitPrice;             // refreshed by ConfirmOrderInsert
    int32_t Volume;
    char OrderPriceType;           // '5' market, else '2'
    char TimeCondition;            // '1' market, else '3'
    char VolumeCondition;          // '1'
    int64_t BuildTime;
    int64_t InsertTime;            // caller: when it sent the order
    char OrderTag[32];
    int32_t OrderFlag;
    int32_t FrontID;               // caller, from here down to OrderRef
    int32_t SessionID;
    int32_t OrderRef;
    int32_t OrderSeq;              // 1 for the first order of the trading day
    MIRULEV1API::CMIRUMkplMarketDataField MarketData;
    int32_t MainTaskID;
    int32_t SubTaskID;
    int32_t VolumeTraded;          // caller, from the latest order report
    double TradeAmount;            // caller
    int32_t VolumeCancelled;       // caller
    char OrderStatus;              // caller; 0 until a report arrives, '7' exchange rejected
    char SendState;                // '0' built; caller: 'A' sent, 'B' local failure, 'C' counter rejected
    char ErrorText[81];
    char OrderSysID[21];
};

// One trade of a scheduled order; built and kept by the caller.
struct SchedOrdTradeField {
    char TradeTime[9];
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double TradePrice;
    int32_t TradeVolume;
    char TradeID[21];
    char OrderSysID[21];
    int32_t MainTaskID;
    int32_t SubTaskID;
};

// Both sides zero-fill and copy these records as raw bytes.
static_assert(std::is_trivially_copyable<MySchedOrdSecInfo>::value, "plain record");
static_assert(std::is_trivially_copyable<SchedOrdOrderField>::value, "plain record");
static_assert(std::is_trivially_copyable<SchedOrdTradeField>::value, "plain record");
static_assert(std::is_standard_layout<SchedOrdOrderField>::value, "plain record");
static_assert(offsetof(SchedOrdOrderField, LimitPrice) == 16, "order record layout");
static_assert(offsetof(SchedOrdOrderField, MarketData) == 104, "order record layout");
static_assert(offsetof(SchedOrdOrderField, ErrorText) == 630, "order record layout");
static_assert(sizeof(SchedOrdOrderField) == 736, "order record layout");
static_assert(offsetof(MySchedOrdSecInfo, PriceTick) == 48, "security record layout");
static_assert(offsetof(MySchedOrdSecInfo, HasPriceLimit) == 72, "security record layout");
static_assert(sizeof(MySchedOrdSecInfo) == 104, "security record layout");
static_assert(sizeof(SchedOrdTradeField) == 88, "trade record layout");

// Message types of ClockEngineSpi::RspPostMessage.
enum SchedOrdMessageType : int {
    SchedOrdMsgLog = 2,            // std::string*: "hh:mm:ss" + text; the receiver deletes it
    SchedOrdMsgOrder = 3,          // SchedOrdOrderField*: see ReleaseOrder
    SchedOrdMsgCancel = 4,         // never sent by this engine
};

// The caller's side. Called synchronously from inside the api operations, on
// the caller's thread: a callback must not call back into the engine except
// through its own event loop.
class ClockEngineSpi {
public:
    // The account's current level-1 quote of the key, null when none. The
    // engine copies what it needs before it calls anything else.
    /* 0*/ virtual const MIRULEV1API::CMIRUMkplMarketDataField *SchedOrdGetMarketData(std::string securityKey) = 0;
    // Writes security id + "_" + exchange into the buffer; not called by the engine.
    /* 1*/ virtual void SchedOrdGetSecurityKey(const char *securityID, char exchangeID, int size, char *out) = 0;
    /* 2*/ virtual bool SchedOrdGetSecurityInfo(const std::string &securityKey, MySchedOrdSecInfo *info) = 0;
    // Price-cage bounds; 0 when there is none.
    /* 3*/ virtual double SchedOrdGetCageBuyLimitPrice(const std::string &securityKey) = 0;
    /* 4*/ virtual double SchedOrdGetCageSellLimitPrice(const std::string &securityKey) = 0;
    // Whether a sub-task already due when its main task starts is still sent.
    /* 5*/ virtual bool SchedOrdIsSendOrderExpired() = 0;
    // Notifications: re-read the tasks through the queries.
    /* 6*/ virtual void SchedOrdRtnMainTaskAdded(int mainTaskID) = 0;
    /* 7*/ virtual void SchedOrdRtnMainTaskChanged(int mainTaskID) = 0;
    /* 8*/ virtual void SchedOrdRtnSubTaskChanged(int mainTaskID, std::unordered_set<int> subTaskIDs) = 0;
    /* 9*/ virtual void SchedOrdRtnMainTaskDeleted() = 0;
    /*10*/ virtual void RspText(const char *text) = 0;
    // One line for the strategy log file, at most 499 bytes.
    /*11*/ virtual void RspLogInsert(const char *text) = 0;
    // Not called by the engine.
    /*12*/ virtual void RspMessageBox(const char *text) = 0;
    // See SchedOrdMessageType.
    /*13*/ virtual void RspPostMessage(int type, void *data) = 0;

protected:
    virtual ~ClockEngineSpi() = default;
};

class MYCLOCKENGINEAPI_EXPORT ClockEngineApi {
public:
    // A new engine; the caller ends it with Release().
    static ClockEngineApi *CreateScheduledOrderApi();
    static const char *GetApiVersion();   // "SchedOrdApi_v1.0.0_20240109"

    /* 0*/ virtual void Release() = 0;
    // Creates a new, empty task manager once a callback object is registered;
    // the task operations do nothing (and answer false or empty) before.
    /* 1*/ virtual void Init() = 0;
    /* 2*/ virtual int Reserved() = 0;
    /* 3*/ virtual void RegisterSpi(ClockEngineSpi *spi) = 0;
    // Standard output, then RspText; never read as a format.
    /* 4*/ virtual void WriteLog(const char *text) = 0;
    /* 5*/ virtual void SetLanguage(int language) = 0;   // 0 Chinese, 1 English
    /* 6*/ virtual int GetLanguage() = 0;
    /* 7*/ virtual void SetApiType(int apiType) = 0;
    // true: a new trading day; every main task is deleted. Free the order
    // records you hold first.
    /* 8*/ virtual void OnTDDataCleared(bool newDay) = 0;
    /* 9*/ virtual void OnUpdateAllSecurity() = 0;
    // Ids start at 1 and are never reset.
    /*10*/ virtual int GetNextMainTaskID() = 0;
    /*11*/ virtual int GetNextSubTaskID() = 0;
    /*12*/ virtual void AddMainTask(const std::vector<SchedOrdTaskField> &tasks) = 0;
    // True when at least one id was known.
    /*13*/ virtual bool StartMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*14*/ virtual void PauseMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*15*/ virtual void StopMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*16*/ virtual void DeleteMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    // Takes the parameters of a sub-task that has not fired (direction,
    // price type, custom price, float, target volume, set time and the two
    // limit flags); states, times and texts stay the engine's. False for an
    // unknown sub-task or one that has fired.
    /*17*/ virtual bool ModifySubTask(const SchedOrdSubTaskField &subTask) = 0;
    /*18*/ virtual std::vector<SchedOrdTaskField> GetVecMainTask() = 0;
    /*19*/ virtual SchedOrdTaskField GetOneMainTask(int mainTaskID) = 0;
    /*20*/ virtual std::vector<SchedOrdSubTaskField> GetVecAllSubTask() = 0;
    // No effect: the time check reads quotes when a sub-task is due.
    /*21*/ virtual void OnRtnMarketData(std::string securityKey) = 0;
    // The caller has written its send result or an order report into an
    // order record it holds; the engine applies it to the record's sub-task.
    // Ignored for a record the engine did not hand over for that sub-task,
    // or one already released.
    /*22*/ virtual void OnRtnOrder(const SchedOrdOrderField *order) = 0;
    // Runs the time check over all main tasks; call it from a timer.
    /*23*/ virtual void CheckTimeTrigger() = 0;
    // Right before sending: refreshes LimitPrice and MarketData from the
    // current quote. False with the reason in ErrorText when the order must
    // not be sent (the record untouched when its main task is gone).
    /*24*/ virtual bool ConfirmOrderInsert(SchedOrdOrderField *order) = 0;
    // An order record handed over with SchedOrdMsgOrder belongs to the
    // receiver, which frees it. Call this right before freeing it: the
    // engine forgets the pointer and never reads it again.
    /*25*/ virtual void ReleaseOrder(const SchedOrdOrderField *order) = 0;

protected:
    // Ended through Release(), never deleted by the caller.
    ~ClockEngineApi() = default;
};

} // namespace MYCLOCKENGINEAPI

// Unmangled entry points for binding by absolute path.
extern "C" {
MYCLOCKENGINEAPI_EXPORT MYCLOCKENGINEAPI::ClockEngineApi *CreateScheduledOrderApi();
MYCLOCKENGINEAPI_EXPORT const char *GetScheduledOrderApiVersion();
}

namespace MYCLOCKENGINEAPI {
using CreateScheduledOrderApiFn = ClockEngineApi *(*)();
using GetScheduledOrderApiVersionFn = const char *(*)();
constexpr const char *kCreateScheduledOrderApiSymbol = "CreateScheduledOrderApi";
constexpr const char *kGetScheduledOrderApiVersionSymbol = "GetScheduledOrderApiVersion";
} // namespace MYCLOCKENGINEAPI
