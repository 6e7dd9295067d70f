#pragma once
// Public interface of the basic split engine library (SliceEngine): split
// tasks, each one security, one direction and one total quantity, that on
// start cut the remaining quantity into a batch of orders handed over at
// once, then follow their send results and order reports. The engine has no
// thread: every operation and every callback runs on the caller's thread.
// Bound by absolute path at run time through the C entry points at the end.
//
// The records are exchanged with a separately built caller, so their byte
// layouts (little-endian, x86-64) are part of the interface and asserted
// below. Texts are NUL-terminated GBK.

#include "MyStrategyBaseApi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#if defined(_WIN32)
#define MYSLICEENGINEAPI_EXPORT __declspec(dllexport)
#else
#define MYSLICEENGINEAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYSLICEENGINEAPI {

// Task status (BasicSplitTaskField::TaskStatus).
enum BasicSplitTaskStatus : int32_t {
    BasicSplitAdded = 0,
    BasicSplitRunning = 1,
    BasicSplitFinished = -2,       // traded quantity reached the total
    BasicSplitStopped = -4,
};

// Split modes (BasicSplitParamField::SplitMode).
enum BasicSplitMode : int32_t {
    BasicSplitNoSplit = 0,
    BasicSplitMaxMinusOffset = 1,  // maximum order quantity less SplitOffset
    BasicSplitFixed = 2,           // SplitVolume each
    BasicSplitDecreasing = 3,      // SplitVolume first, each next SplitOffset less
    BasicSplitRandom = 4,          // RandomMinVolume..SplitVolume in trading units
};

// The parameters of a task; replaced whole by SetTaskExtra.
struct BasicSplitParamField {
    int32_t TotalVolume;
    int32_t PriceType;             // 0 last, 1 ask 1, 2 bid 1, 3 market, 4..11 ask/bid 2..5,
                                   // 12 custom, 13 pre-close, 14 upper, 15 lower limit
    double CustomPrice;            // price types 3 and 12
    int32_t FloatUnit;             // 0 price ticks, 1 percent
    double FloatValue;             // signed
    int32_t SplitMode;             // BasicSplitMode
    int32_t RandomMinVolume;       // mode 4: lower bound
    int32_t SplitVolume;           // mode 2: fixed, 3: first, 4: upper bound
    int32_t SplitOffset;           // mode 1: less than the maximum, 3: decrement
    char Reserved[8];
};

struct BasicSplitTaskField {
    int32_t TaskID;                // from GetNextTaskID
    char SecurityKey[10];          // security code + "_" + exchange character
    char SecurityID[7];
    char ExchangeID;
    char Direction;                // buy kinds '0' 'i' 'l', sell kinds '1' 'j' 'k'
    int32_t TaskStatus;            // BasicSplitTaskStatus; engine
    int32_t VolumeOnOrder;         // engine: built or working, not yet traded or cancelled
    int32_t TradedVolume;          // engine
    int32_t Reserved;
    double TradedAmount;           // engine
    BasicSplitParamField Param;
};

// Security data the callback fills. The engine zero-fills it first, except
// HasPriceLimit 1, PriceDigits 3 and VolumeDivisor -1, and keeps it whole.
struct MyBasicSplitSecInfo {
    char ExchangeID;
    char SecurityID[31];
    char KindCodes[4];
    int32_t VolumeUnit;            // at least 1
    int32_t MinOrderVolume;
    int32_t MaxLimitOrderVolume;
    int32_t MinMarketOrderVolume;
    int32_t MaxMarketOrderVolume;
    double PriceTick;
    double UpperLimitPrice;
    double LowerLimitPrice;
    int32_t HasPriceLimit;         // nonzero: daily price limits apply
    int32_t PriceDigits;
    int32_t VolumeDivisor;
    int32_t VolumeMultiplier;
    char KindFlags[15];
};

// An order to send (SliceMsgOrder). The engine owns it: valid until its
// task is deleted or replaced, or the trading day is cleared.
struct BasicSplitOrderField {
    int32_t TaskID;
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double LimitPrice;
    int32_t Volume;
    char OrderPriceType;           // '5' market, else '2'
    char TimeCondition;            // '1' market, else '3'
    char VolumeCondition;          // '1'
    char OrderTag[33];             // "LObs"
    int32_t TaskNo;                // the task id again
    int32_t FrontID;               // from OnOrderSent, down to OrderRef
    int32_t SessionID;
    int32_t OrderRef;
    int32_t OrderNo;               // pass to OnOrderSent
    char InsertTimeText[9];        // local "hh:mm:ss" when built
    MYSTRATEGYBASEAPI::MyMarketDataField MarketData;  // the trigger quote
    char OrderStatus;              // from OnOrderSent and OnRtnOrder
    char SendState;                // '0' built; 'A' sent, 'B' local failure, 'C' counter rejected
    int32_t VolumeTraded;          // from OnRtnOrder, down to VolumeCancelled
    double TradeAmount;
    int32_t VolumeCancelled;
    char Reserved[81];
    char OrderSysID[21];
};

// The send result of one order (OnOrderSent).
struct BasicSplitOrderSentField {
    int32_t FrontID;
    int32_t SessionID;
    int32_t OrderRef;
    char OrderStatus;
    char SendState;                // 'A' sent; anything else: not sent
};

// One order report (OnRtnOrder).
struct BasicSplitOrderRtnField {
    int32_t VolumeTraded;
    double TradeAmount;
    int32_t VolumeCancelled;
    char OrderStatus;
    char OrderSysID[21];
};

// A cancel of a working order (SliceMsgCancel); the receiver frees it.
struct BasicSplitCancelField {
    int32_t TaskID;
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double LimitPrice;
    int32_t Volume;
    char OrderPriceType;
    char TimeCondition;
    char VolumeCondition;
    int32_t FrontID;
    int32_t SessionID;
    int32_t OrderRef;
    char OrderStatus;
    char OrderSysID[21];
};

#define MYSLICEENGINEAPI_AT(record, field, offset) \
    static_assert(offsetof(record, field) == (offset), #record " layout")

static_assert(std::is_standard_layout<MYSTRATEGYBASEAPI::MyMarketDataField>::value, "plain record");
static_assert(sizeof(MYSTRATEGYBASEAPI::MyMarketDataField) == 264, "MyMarketDataField layout");

static_assert(sizeof(BasicSplitParamField) == 56, "BasicSplitParamField layout");
MYSLICEENGINEAPI_AT(BasicSplitParamField, PriceType, 4);
MYSLICEENGINEAPI_AT(BasicSplitParamField, CustomPrice, 8);
MYSLICEENGINEAPI_AT(BasicSplitParamField, FloatUnit, 16);
MYSLICEENGINEAPI_AT(BasicSplitParamField, FloatValue, 24);
MYSLICEENGINEAPI_AT(BasicSplitParamField, SplitMode, 32);
MYSLICEENGINEAPI_AT(BasicSplitParamField, RandomMinVolume, 36);
MYSLICEENGINEAPI_AT(BasicSplitParamField, SplitVolume, 40);
MYSLICEENGINEAPI_AT(BasicSplitParamField, SplitOffset, 44);
MYSLICEENGINEAPI_AT(BasicSplitParamField, Reserved, 48);

static_assert(sizeof(BasicSplitTaskField) == 104, "BasicSplitTaskField layout");
MYSLICEENGINEAPI_AT(BasicSplitTaskField, SecurityKey, 4);
MYSLICEENGINEAPI_AT(BasicSplitTaskField, SecurityID, 14);
MYSLICEENGINEAPI_AT(BasicSplitTaskField, ExchangeID, 21);
MYSLICEENGINEAPI_AT(BasicSplitTaskField, Direction, 22);
MYSLICEENGINEAPI_AT(BasicSplitTaskField, TaskStatus, 24);
MYSLICEENGINEAPI_AT(BasicSplitTaskField, VolumeOnOrder, 28);
MYSLICEENGINEAPI_AT(BasicSplitTaskField, TradedVolume, 32);
MYSLICEENGINEAPI_AT(BasicSplitTaskField, Reserved, 36);
MYSLICEENGINEAPI_AT(BasicSplitTaskField, TradedAmount, 40);
MYSLICEENGINEAPI_AT(BasicSplitTaskField, Param, 48);

static_assert(sizeof(MyBasicSplitSecInfo) == 112, "MyBasicSplitSecInfo layout");
MYSLICEENGINEAPI_AT(MyBasicSplitSecInfo, VolumeUnit, 36);
MYSLICEENGINEAPI_AT(MyBasicSplitSecInfo, MinOrderVolume, 40);
MYSLICEENGINEAPI_AT(MyBasicSplitSecInfo, MaxLimitOrderVolume, 44);
MYSLICEENGINEAPI_AT(MyBasicSplitSecInfo, MaxMarketOrderVolume, 52);
MYSLICEENGINEAPI_AT(MyBasicSplitSecInfo, PriceTick, 56);
MYSLICEENGINEAPI_AT(MyBasicSplitSecInfo, HasPriceLimit, 80);
MYSLICEENGINEAPI_AT(MyBasicSplitSecInfo, PriceDigits, 84);
MYSLICEENGINEAPI_AT(MyBasicSplitSecInfo, VolumeDivisor, 88);

static_assert(sizeof(BasicSplitOrderField) == 488, "BasicSplitOrderField layout");
MYSLICEENGINEAPI_AT(BasicSplitOrderField, ExchangeID, 4);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, SecurityID, 5);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, Direction, 14);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, LimitPrice, 16);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, Volume, 24);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, OrderPriceType, 28);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, TimeCondition, 29);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, VolumeCondition, 30);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, OrderTag, 31);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, TaskNo, 64);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, FrontID, 68);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, SessionID, 72);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, OrderRef, 76);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, OrderNo, 80);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, InsertTimeText, 84);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, MarketData, 96);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, OrderStatus, 360);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, SendState, 361);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, VolumeTraded, 364);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, TradeAmount, 368);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, VolumeCancelled, 376);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, Reserved, 380);
MYSLICEENGINEAPI_AT(BasicSplitOrderField, OrderSysID, 461);

MYSLICEENGINEAPI_AT(BasicSplitOrderSentField, SessionID, 4);
MYSLICEENGINEAPI_AT(BasicSplitOrderSentField, OrderRef, 8);
MYSLICEENGINEAPI_AT(BasicSplitOrderSentField, OrderStatus, 12);
MYSLICEENGINEAPI_AT(BasicSplitOrderSentField, SendState, 13);

MYSLICEENGINEAPI_AT(BasicSplitOrderRtnField, TradeAmount, 8);
MYSLICEENGINEAPI_AT(BasicSplitOrderRtnField, VolumeCancelled, 16);
MYSLICEENGINEAPI_AT(BasicSplitOrderRtnField, OrderStatus, 20);
MYSLICEENGINEAPI_AT(BasicSplitOrderRtnField, OrderSysID, 21);

static_assert(sizeof(BasicSplitCancelField) == 72, "BasicSplitCancelField layout");
MYSLICEENGINEAPI_AT(BasicSplitCancelField, ExchangeID, 4);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, SecurityID, 5);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, Direction, 14);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, LimitPrice, 16);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, Volume, 24);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, OrderPriceType, 28);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, TimeCondition, 29);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, VolumeCondition, 30);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, FrontID, 32);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, SessionID, 36);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, OrderRef, 40);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, OrderStatus, 44);
MYSLICEENGINEAPI_AT(BasicSplitCancelField, OrderSysID, 45);

#undef MYSLICEENGINEAPI_AT

static_assert(std::is_trivially_copyable<BasicSplitTaskField>::value &&
                  std::is_trivially_copyable<MyBasicSplitSecInfo>::value &&
                  std::is_trivially_copyable<BasicSplitOrderField>::value &&
                  std::is_trivially_copyable<BasicSplitCancelField>::value,
              "records are copied as raw bytes");

// Message types of SliceEngineSpi::RspPostMessage.
enum BasicSplitMessageType : int {
    SliceMsgLog = 2,               // std::string*: "hh:mm:ss" + text; the receiver deletes it
    SliceMsgOrder = 3,             // BasicSplitOrderField*: send it; the engine keeps it
    SliceMsgCancel = 4,            // BasicSplitCancelField*: send it; the receiver frees it
};

// The caller's side, called synchronously on the caller's thread from inside
// the api operations; a callback must not call back into the engine.
class SliceEngineSpi {
public:
    // Fills the record; false when the security is unknown.
    /* 0*/ virtual bool BasicSplitGetSecurityInfo(const std::string &securityKey, MyBasicSplitSecInfo *info) = 0;
    /* 1*/ virtual void BasicSplitRtnTaskAdded(int taskID) = 0;
    /* 2*/ virtual void RspText(const char *text) = 0;
    // One log line, at most 500 bytes.
    /* 3*/ virtual void RspLogInsert(const char *text) = 0;
    // Keeps the slot; never called.
    /* 4*/ virtual void Reserved() {}
    // See BasicSplitMessageType.
    /* 5*/ virtual void RspPostMessage(int type, void *data) = 0;

protected:
    virtual ~SliceEngineSpi() = default;
};

class MYSLICEENGINEAPI_EXPORT SliceEngineApi {
public:
    // A new engine without callback object or task manager; the caller ends
    // it with Release().
    static SliceEngineApi *CreateBasicSplitApi();
    static const char *GetApiVersion();   // "BasicSplitApi_v1.0.0_20250814"

    /* 0*/ virtual void Release() = 0;
    // Creates a new task manager once a callback object is registered
    // (replacing an earlier one with all its tasks); every task operation
    // does nothing, or answers 0 or false, before.
    /* 1*/ virtual void Init() = 0;
    /* 2*/ virtual int Reserved() = 0;
    /* 3*/ virtual void RegisterSpi(SliceEngineSpi *spi) = 0;
    // Standard output, then RspText; never read as a format.
    /* 4*/ virtual void WriteLog(const char *text) = 0;
    /* 5*/ virtual void SetApiType(int apiType) = 0;
    // 1, 2, 3 ... (0 without a task manager).
    /* 6*/ virtual int GetNextTaskID() = 0;
    // Stores a copy with the progress fields reset and status 0; a task with
    // the same id is replaced.
    /* 7*/ virtual void AddTask(const BasicSplitTaskField *task) = 0;
    // Stops the task (cancels its working orders), then removes it.
    /* 8*/ virtual void DeleteTask(int taskID) = 0;
    /* 9*/ virtual void SetTaskExtra(int taskID, const BasicSplitParamField *param) = 0;
    /*10*/ virtual bool IsTaskExist(int taskID) = 0;
    // Splits what is neither traded nor on order and pushes the batch;
    // false, with a log line, when nothing was pushed.
    /*11*/ virtual bool StartTask(int taskID, const MYSTRATEGYBASEAPI::MyMarketDataField *triggerQuote) = 0;
    // Status -4 and a cancel for each working order; a finished task stays.
    /*12*/ virtual void StopTask(int taskID) = 0;
    // The send result of a pushed order, by its OrderNo.
    /*13*/ virtual void OnOrderSent(int taskID, int orderNo, const BasicSplitOrderSentField *sent) = 0;
    // An order report; orderKey is FrontID, SessionID and OrderRef in decimal
    // joined by "_".
    /*14*/ virtual void OnRtnOrder(int taskID, const std::string &orderKey, const BasicSplitOrderRtnField *rtn) = 0;
    // true: a new trading day; every order record is freed and unfinished
    // tasks stop.
    /*15*/ virtual void OnTDDataCleared(bool newDay) = 0;
    /*16*/ virtual void OnUpdateAllSecurity() = 0;

protected:
    // Ended through Release(), never deleted by the caller.
    ~SliceEngineApi() = default;
};

} // namespace MYSLICEENGINEAPI

// Unmangled entry points for binding by absolute path.
extern "C" {
MYSLICEENGINEAPI_EXPORT MYSLICEENGINEAPI::SliceEngineApi *CreateBasicSplitApi();
MYSLICEENGINEAPI_EXPORT const char *GetBasicSplitApiVersion();
}

namespace MYSLICEENGINEAPI {
using CreateBasicSplitApiFn = SliceEngineApi *(*)();
using GetBasicSplitApiVersionFn = const char *(*)();
constexpr const char *kCreateBasicSplitApiSymbol = "CreateBasicSplitApi";
constexpr const char *kGetBasicSplitApiVersionSymbol = "GetBasicSplitApiVersion";
} // namespace MYSLICEENGINEAPI
