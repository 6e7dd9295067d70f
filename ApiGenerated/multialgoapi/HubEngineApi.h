#pragma once
// Public interface of the multi-algorithm engine library (HubEngine): main
// tasks of one security each that, once triggered with a quote, run their
// execution algorithm in a sub-engine and hand its orders, cancels and log
// lines to the caller from the engine's own thread. Bound by absolute path
// at run time through the C entry points at the end.
//
// The plain records are exchanged with a separately built caller, so their
// byte layouts (little-endian, x86-64) are part of the interface and
// asserted below. The parameter records are polymorphic and travel in a
// std::variant: caller and engine must be built by the same toolchain.
// Texts are NUL-terminated GBK.

#include "MyStrategyBaseApi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#if defined(_WIN32)
#define MYHUBENGINEAPI_EXPORT __declspec(dllexport)
#else
#define MYHUBENGINEAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYHUBENGINEAPI {

// Price types of the execution parameters (BuyPriceType, SellPriceType).
enum MultiAlgoPriceType : int32_t {
    MAPT_Last = 0,
    MAPT_Ask1 = 1,
    MAPT_Bid1 = 2,
    MAPT_Market = 3,
    MAPT_Ask2 = 4,
    MAPT_Bid2 = 5,
    MAPT_Ask3 = 6,
    MAPT_Bid3 = 7,
    MAPT_Ask4 = 8,
    MAPT_Bid4 = 9,
    MAPT_Ask5 = 10,
    MAPT_Bid5 = 11,
    MAPT_Custom = 12,
    MAPT_PreClose = 13,
    MAPT_UpperLimit = 14,
    MAPT_LowerLimit = 15,
    MAPT_CageBuyMax = 16,
    MAPT_CageSellMin = 17,
};

// Execution parameters common to every algorithm.
struct MultiAlgoParamBaseField {
    virtual ~MultiAlgoParamBaseField() = default;

    char Flag1 = 0;
    int32_t Value1 = 0;
    char StartTime[9] = {};
    char EndTime[9] = {};
    char Flag2 = 0;
    char Direction = 0;
    int32_t Volume = 0;
    int32_t AlgoType = 0;              // 0 basic split, 1 TWAP, 2 POV
    int32_t BuyPriceType = 0;          // MultiAlgoPriceType
    double BuyPrice = 0;               // type 12: the price; type 3: protective limit
    int32_t BuyPriceFloatType = 0;     // 0 ticks, 1 percent
    double BuyPriceFloat = 0;          // signed
    int32_t SellPriceType = 0;
    double SellPrice = 0;
    int32_t SellPriceFloatType = 0;
    double SellPriceFloat = 0;
};

// Split modes of the basic split.
enum MultiAlgoSplitMode : int32_t {
    MASM_NoSplit = 0,
    MASM_MaxMinusDeduction = 1,
    MASM_Fixed = 2,
    MASM_Decreasing = 3,
    MASM_Random = 4,
};

struct MultiAlgoParamBasicSplitField : MultiAlgoParamBaseField {
    ~MultiAlgoParamBasicSplitField() override = default;

    int32_t SplitMode = 0;             // MultiAlgoSplitMode
    int32_t SplitVolume1 = 1000000;    // fixed, first, or lower bound
    int32_t SplitVolume2 = 1000000;    // upper bound
    int32_t SplitVolume3 = 10000;      // deduction (1) or decrement (3)
    int32_t SplitExtra = 0;
};

struct MultiAlgoParamTWAPField : MultiAlgoParamBaseField {
    MultiAlgoParamTWAPField() { AlgoType = 1; }
    ~MultiAlgoParamTWAPField() override = default;

    int32_t Int1 = 0;
    int32_t Int2 = 0;
    int32_t Int3 = 0;
    int32_t Int4 = 0;
    double Value8a = 0;
    double Value8b = 0;
};

struct MultiAlgoParamPOVField : MultiAlgoParamBaseField {
    MultiAlgoParamPOVField() { AlgoType = 2; }
    ~MultiAlgoParamPOVField() override = default;

    int32_t Int1 = 0;
    int32_t Int2 = 0;
    int32_t Int3 = 0;
    int32_t Int4 = 0;
    int32_t Level = 0;                 // 1..5
    double Value8a = 0;
    double Value8b = 0;
    double Value8c = 0;
};

// Index 0 basic split, 1 TWAP, 2 POV.
using MultiAlgoParamVariant =
    std::variant<MultiAlgoParamBasicSplitField, MultiAlgoParamTWAPField, MultiAlgoParamPOVField>;

// The common part of any alternative.
inline const MultiAlgoParamBaseField &paramBase(const MultiAlgoParamVariant &v)
{
    return std::visit([](const auto &p) -> const MultiAlgoParamBaseField & { return p; }, v);
}
inline MultiAlgoParamBaseField &paramBase(MultiAlgoParamVariant &v)
{
    return std::visit([](auto &p) -> MultiAlgoParamBaseField & { return p; }, v);
}

// Main task states (MultiAlgoMainTaskField::State).
enum MultiAlgoTaskState : char {
    MATS_Initial = '1',
    MATS_Running = '2',
    MATS_Paused = '3',
    MATS_Terminated = '4',
    MATS_AllDone = '5',
};

struct MultiAlgoMainTaskField {
    int32_t MainTaskID = 0;
    char Name[32] = {};
    MultiAlgoParamVariant Param;
    char State = MATS_Initial;
    int32_t TradeVolume = 0;
    double TradeAmount = 0;
};

struct MultiAlgoSubTaskField {
    int32_t MainTaskID = 0;
    int32_t SubTaskID = 0;
    char SecurityKey[10] = {};
    char SecurityID[7] = {};
    char ExchangeID = 0;
    MultiAlgoParamVariant Param;
    char State = MATS_Initial;
    int32_t TradeVolume = 0;
    double TradeAmount = 0;
};

// Security data the callback fills; cleared first.
struct MyMultiAlgoSecInfo {
    char ExchangeID;
    char SecurityID[31];
    char KindCodes[4];
    int32_t VolumeUnit;
    int32_t MinLimitOrderVolume;
    int32_t MaxLimitOrderVolume;
    int32_t MinMarketOrderVolume;
    int32_t MaxMarketOrderVolume;
    double PriceTick;
    double UpperLimitPrice;
    double LowerLimitPrice;
    int32_t PriceLimitFlag;
    int32_t PriceDigits;
    int32_t VolumeDivisor;
    int32_t VolumeMultiplier;
    char KindFlags[16];
};

// Send states of an order record.
enum MultiAlgoSendStatus : char {
    MASS_NotSent = '0',
    MASS_Sent = 'A',
    MASS_SendFailed = 'B',
    MASS_Rejected = 'C',
};

// An order of the engine (message 3). Allocated by the engine. After
// OnOrderSent with SendStatus 'A' the receiver owns it; with any other send
// status the engine frees it inside OnOrderSent.
struct MultiAlgoOrderField {
    int32_t MainTaskID;
    int32_t SubTaskID;
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double Price;
    int32_t Volume;
    char ExchPriceType;
    char ExchCondition1;
    char ExchCondition2;
    char Tag[33];
    int32_t TagValue;
    int32_t FrontID;                   // FrontID, SessionID, OrderRef: the FSO key
    int32_t SessionID;
    int32_t OrderRef;
    int32_t EngineOrderNo;
    char LocalTime[9];
    double MDPrice1;
    double MDPrice2;
    double MDPrice3;
    int32_t Info1;
    int32_t Info2;
    int32_t Info3;
    char OrderStatus;                  // the account's order status; 0 before any return
    char SendStatus;                   // MultiAlgoSendStatus
    int32_t TradeVolume;
    double TradeAmount;
    int32_t OtherVolume;               // cancelled volume
    char StatusMsg[81];
    char OrderSysID[21];
};

// A cancel of a sent order (message 4); the receiver frees it.
struct MultiAlgoCancelField {
    int32_t MainTaskID;
    int32_t SubTaskID;
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double Price;
    int32_t Volume;
    char ExchPriceType;
    char ExchCondition1;
    char ExchCondition2;
    int32_t FrontID;
    int32_t SessionID;
    int32_t OrderRef;
    char OrderStatus;
    char OrderSysID[21];
};

// A trade of an order of the engine; made and owned by the caller.
struct MultiAlgoTradeField {
    int32_t MainTaskID;
    int32_t SubTaskID;
    char TradeTime[9];
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double Price;
    int32_t Volume;
    char TradeID[21];
    char OrderSysID[21];
};

#define MYHUBENGINEAPI_AT(record, field, offset) \
    static_assert(offsetof(record, field) == (offset), #record " layout")

static_assert(sizeof(MyMultiAlgoSecInfo) == 112, "MyMultiAlgoSecInfo layout");
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, KindCodes, 32);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, VolumeUnit, 36);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, MaxMarketOrderVolume, 52);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, PriceTick, 56);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, UpperLimitPrice, 64);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, LowerLimitPrice, 72);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, PriceLimitFlag, 80);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, PriceDigits, 84);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, VolumeDivisor, 88);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, VolumeMultiplier, 92);
MYHUBENGINEAPI_AT(MyMultiAlgoSecInfo, KindFlags, 96);

static_assert(sizeof(MultiAlgoOrderField) == 272, "MultiAlgoOrderField layout");
MYHUBENGINEAPI_AT(MultiAlgoOrderField, SubTaskID, 4);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, ExchangeID, 8);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, SecurityID, 9);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, Direction, 18);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, Price, 24);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, Volume, 32);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, ExchPriceType, 36);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, ExchCondition2, 38);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, Tag, 39);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, TagValue, 72);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, FrontID, 76);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, SessionID, 80);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, OrderRef, 84);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, EngineOrderNo, 88);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, LocalTime, 92);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, MDPrice1, 104);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, MDPrice3, 120);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, Info1, 128);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, Info3, 136);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, OrderStatus, 140);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, SendStatus, 141);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, TradeVolume, 144);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, TradeAmount, 152);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, OtherVolume, 160);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, StatusMsg, 164);
MYHUBENGINEAPI_AT(MultiAlgoOrderField, OrderSysID, 245);

static_assert(sizeof(MultiAlgoCancelField) == 80, "MultiAlgoCancelField layout");
MYHUBENGINEAPI_AT(MultiAlgoCancelField, ExchangeID, 8);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, SecurityID, 9);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, Direction, 18);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, Price, 24);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, Volume, 32);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, ExchPriceType, 36);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, FrontID, 40);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, SessionID, 44);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, OrderRef, 48);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, OrderStatus, 52);
MYHUBENGINEAPI_AT(MultiAlgoCancelField, OrderSysID, 53);

static_assert(sizeof(MultiAlgoTradeField) == 88, "MultiAlgoTradeField layout");
MYHUBENGINEAPI_AT(MultiAlgoTradeField, TradeTime, 8);
MYHUBENGINEAPI_AT(MultiAlgoTradeField, ExchangeID, 17);
MYHUBENGINEAPI_AT(MultiAlgoTradeField, SecurityID, 18);
MYHUBENGINEAPI_AT(MultiAlgoTradeField, Direction, 27);
MYHUBENGINEAPI_AT(MultiAlgoTradeField, Price, 32);
MYHUBENGINEAPI_AT(MultiAlgoTradeField, Volume, 40);
MYHUBENGINEAPI_AT(MultiAlgoTradeField, TradeID, 44);
MYHUBENGINEAPI_AT(MultiAlgoTradeField, OrderSysID, 65);

#undef MYHUBENGINEAPI_AT

static_assert(std::is_trivially_copyable<MyMultiAlgoSecInfo>::value &&
                  std::is_trivially_copyable<MultiAlgoOrderField>::value &&
                  std::is_trivially_copyable<MultiAlgoCancelField>::value &&
                  std::is_trivially_copyable<MultiAlgoTradeField>::value,
              "records are copied as raw bytes");

// Message types of HubEngineSpi::RspPostMessage.
enum MultiAlgoMessageType : int {
    MultiAlgoMsgLog = 2,               // std::string*: read during the call only
    MultiAlgoMsgOrder = 3,             // MultiAlgoOrderField*: send it, then OnOrderSent
    MultiAlgoMsgCancel = 4,            // MultiAlgoCancelField*: send it; the receiver frees it
};

// Sub-engine types of MultiAlgoGetEngineDllPath.
enum MultiAlgoEngineType : int {
    MAET_BasicSplit = 0,
    MAET_TWAP = 1,
    MAET_POV = 2,
    MAET_CompCond = 3,
    MAET_Scheduled = 4,
    MAET_Grid = 5,
    MAET_Iceberg = 6,
};

// The caller's side. Called on the engine's thread and on the threads that
// call the engine; a callback must not call back into the engine.
class HubEngineSpi {
public:
    // Absolute path of a sub-engine library; "" for an unknown type. The
    // text stays valid as long as the callback object.
    /* 0*/ virtual const char *MultiAlgoGetEngineDllPath(int type) = 0;
    // Clears and fills the record; false, record untouched, when unknown.
    /* 1*/ virtual bool MultiAlgoGetSecurityInfo(const std::string &securityKey, MyMultiAlgoSecInfo *info) = 0;
    /* 2*/ virtual void MultiAlgoRtnMainTaskAdded(int mainTaskID) = 0;
    /* 3*/ virtual void MultiAlgoRtnMainTaskChanged(int mainTaskID) = 0;
    /* 4*/ virtual void MultiAlgoRtnMainTaskDeleted() = 0;
    /* 5*/ virtual void MultiAlgoRtnSubTaskAdded(int subTaskID) = 0;
    /* 6*/ virtual void MultiAlgoRtnSubTaskChanged(int subTaskID) = 0;
    /* 7*/ virtual void MultiAlgoRtnSubTaskDeleted() = 0;
    /* 8*/ virtual void RspText(const char *text) = 0;
    /* 9*/ virtual void RspLogInsert(const char *text) = 0;
    /*10*/ virtual void RspMessageBox(const char *text) = 0;
    // See MultiAlgoMessageType.
    /*11*/ virtual void RspPostMessage(int type, void *data) = 0;

protected:
    virtual ~HubEngineSpi() = default;
};

class MYHUBENGINEAPI_EXPORT HubEngineApi {
public:
    // A new engine; the caller ends it with Release().
    static HubEngineApi *CreateMultiAlgoApi();
    static const char *GetApiVersion();   // "MultiAlgoApi_v1.0.0_20250901"

    // Stops the engine's thread, ends its sub-engines and frees the engine.
    /* 0*/ virtual void Release() = 0;
    // Binds the sub-engines through the callback object and starts the
    // engine's thread; task operations do nothing before.
    /* 1*/ virtual void Init() = 0;
    /* 2*/ virtual int Reserved1() = 0;
    /* 3*/ virtual void RegisterSpi(HubEngineSpi *spi) = 0;
    /* 4*/ virtual void WriteLog(const char *text) = 0;
    /* 5*/ virtual void SetApiType(int apiType) = 0;
    // 1, 2, 3 ...
    /* 6*/ virtual int GetNextMainTaskID() = 0;
    /* 7*/ virtual int GetNextSubTaskID() = 0;
    // Stores the task with its one sub task; 0 added. TWAP and POV are
    // refused with a log line.
    /* 8*/ virtual int AddMainTask(const MultiAlgoMainTaskField &task,
                                   const std::vector<MultiAlgoSubTaskField> &subTasks) = 0;
    /* 9*/ virtual int ModifyMainTask(int mainTaskID, const MultiAlgoParamVariant &param) = 0;
    // Arms the tasks; a paused task that had run resumes with its quote.
    /*10*/ virtual int StartMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    // Runs the task's algorithm with the quote that triggered it; the
    // quote is copied during the call.
    /*11*/ virtual int StartExecution(int mainTaskID, const MYSTRATEGYBASEAPI::MyMarketDataField *quote) = 0;
    // Stops the running tasks: their working orders are cancelled.
    /*12*/ virtual int PauseMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    // The send result of a posted order (SendStatus, FSO key, StatusMsg).
    /*13*/ virtual void OnOrderSent(MultiAlgoOrderField *order) = 0;
    // A change of a sent order; read during the call only.
    /*14*/ virtual void OnRtnOrder(MultiAlgoOrderField *order) = 0;
    // A trade of a sent order; read during the call only.
    /*15*/ virtual void OnRtnTrade(MultiAlgoTradeField *trade) = 0;
    /*16*/ virtual int DeleteMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    // false, record untouched, for an unknown task.
    /*17*/ virtual bool GetOneMainTask(int mainTaskID, MultiAlgoMainTaskField *task) = 0;
    // true: a new trading day. Returns once the engine holds no reference
    // to any order or trade record of the caller.
    /*18*/ virtual void OnTDDataCleared(bool newDay) = 0;
    /*19*/ virtual void OnUpdateAllSecurity() = 0;

protected:
    // Ended through Release(), never deleted by the caller.
    ~HubEngineApi() = default;
};

} // namespace MYHUBENGINEAPI

// Unmangled entry points for binding by absolute path.
extern "C" {
MYHUBENGINEAPI_EXPORT MYHUBENGINEAPI::HubEngineApi *CreateMultiAlgoApi();
MYHUBENGINEAPI_EXPORT const char *GetMultiAlgoApiVersion();
}

namespace MYHUBENGINEAPI {
using CreateMultiAlgoApiFn = HubEngineApi *(*)();
using GetMultiAlgoApiVersionFn = const char *(*)();
constexpr const char *kCreateMultiAlgoApiSymbol = "CreateMultiAlgoApi";
constexpr const char *kGetMultiAlgoApiVersionSymbol = "GetMultiAlgoApiVersion";
} // namespace MYHUBENGINEAPI
