#pragma once
// Public interface of the iceberg engine library (VeilEngine): a main task of
// one security, or of a basket with one sub task per security, is worked off
// in a stream of small child orders whose price follows the quote. The
// engine decides on four worker threads of its own when to place, how to
// price, how much to show and when to cancel; the caller sends the child
// orders and cancels and feeds the returns back. Bound by absolute path at
// run time through the C entry points at the end; every operation is
// virtual. Records carry std::string and std::vector, so caller and library
// are built with one compiler and one standard library.
//
// Texts are GBK; times of day are "hh:mm:ss" in local time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#if defined(_WIN32)
#define MYVEILENGINEAPI_EXPORT __declspec(dllexport)
#else
#define MYVEILENGINEAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYVEILENGINEAPI {

// Task states of main and sub tasks.
enum IcebergTaskState : char {
    IcebergStateInitial = '1',     // 初始状态: waiting for its automatic start time
    IcebergStateRunning = '2',     // 运行中
    IcebergStatePaused = '3',      // 暂停
    IcebergStateStopped = '4',     // 停止
    IcebergStateCompleted = '5',   // 全部完成
};

// Send states of a child order.
enum IcebergSendState : char {
    IcebergSendBuilt = '0',        // built by the engine, not yet sent
    IcebergSendSent = 'A',         // sent by the caller
    IcebergSendFailed = 'B',       // the caller's local send failed
    IcebergSendRejected = 'C',     // rejected by the broker's counter
};

// The parameter block of a task (96 bytes). A main task holds one, each sub
// task its own copy. Default-constructed it holds the engine's defaults.
struct IcebergParamField {
    char AutoStartTime[9] = {};    // "hh:mm:ss": the task starts by itself
    char AutoStopTime[9] = {};     // "hh:mm:ss": the task pauses by itself
    char IsTimed = 0;              // 1: the two times are in force
    int32_t BuyPriceType = 2;      // quote level of a buy: 0 last, 1 ask 1, 2 bid 1, 4..11 ask/bid 2..5
    int32_t BuyFloatUnit = 1;      // 0 price amount, 1 ticks, 2 percent of the level price
    double BuyFloatValue = 0;      // signed: positive raises the price
    int32_t SellPriceType = 1;
    int32_t SellFloatUnit = 1;
    double SellFloatValue = 0;
    int32_t MinLots = 1;           // as the user set them; not read by the decisions
    int32_t MaxLots = 1;
    int32_t MinOrderVolume = 0;    // child order bounds in units, set per sub task by the caller
    int32_t MaxOrderVolume = 0;
    int32_t IcebergMode = 0;       // 0: next child order once the live one ended; 1: once it traded PartialTradeRatio %
    int32_t PartialTradeRatio = 50;
    int32_t InsertInterval = 3;    // seconds after a sent child order before the next
    int32_t CancelInterval = 3;    // seconds after a sent child order before it may be cancelled
    int32_t MaxCancelCount = 0;    // the task pauses at this many cancelled orders; 0 no limit
    int32_t MaxRejectCount = 0;    // the task pauses at this many rejected orders; 0 no limit
};

// A main task. Default-constructed it is the record GetOneMainTask answers
// for an unknown id.
struct IcebergMainTaskField {
    int32_t MainTaskID = -1;
    char TaskName[64] = {};
    char Direction = 0;            // buy side '0' 'i' 'l', sell side '1' 'j' 'k'
    int32_t TotalVolume = 0;       // the sum of its sub tasks' volumes, set by the caller
    IcebergParamField Param;
    char State = IcebergStateInitial;   // derived from the sub tasks' states
    char CreateTime[9] = {};       // set by the caller
    char StartTime[9] = {};        // kept empty by the engine
    char EndTime[9] = {};          // kept empty by the engine
    int32_t TradeVolume = 0;       // from the trade returns of all sub tasks
    double TradeAmount = 0;
    int32_t SubTaskCount = 0;
    int32_t InitialCount = 0;      // sub tasks in each state
    int32_t RunningCount = 0;
    int32_t PausedCount = 0;
    int32_t StoppedCount = 0;
    int32_t CompletedCount = 0;
};

// A sub task: one security of a main task. Default-constructed it is the
// record GetOneSubTask answers for an unknown id.
struct IcebergSubTaskField {
    int32_t MainTaskID = -1;
    int32_t SubTaskID = -1;
    char SecurityKey[10] = {};     // security id + "_" + exchange character
    char SecurityID[7] = {};
    char ExchangeID = 0;
    char Direction = 0;
    int32_t TotalVolume = 0;
    IcebergParamField Param;
    char State = IcebergStateInitial;
    char CreateTime[9] = {};       // set by the caller
    char StartTime[9] = {};        // when it last started running
    char EndTime[9] = {};          // when it last paused, stopped or completed
    int32_t CancelCount = 0;       // child orders that ended cancelled today
    int32_t RejectCount = 0;       // child orders rejected today
    int32_t TradeVolume = 0;       // from the trade returns
    double TradeAmount = 0;
    int32_t OrderTradedVolume = 0; // from the order returns; complete at TotalVolume
    int32_t FinishedTradedVolume = 0;   // OrderTradedVolume when the last child order ended traded
    double Reserved = 0;
    char Remark[81] = {};          // last status text
};

// The quote of one security as the engine asks for it. A price below
// 0.000001 is no price.
struct IcebergMarketDataField {
    std::string SecurityKey;
    char QuoteText[9] = {};        // carried, not read
    double AuxPrice1 = 0;          // previous close; carried, not read
    double AuxPrice2 = 0;          // carried, not read
    double LastPrice = 0;
    double AskPrice1 = 0;
    double BidPrice1 = 0;
    double AskPrice2 = 0;
    double BidPrice2 = 0;
    double AskPrice3 = 0;
    double BidPrice3 = 0;
    double AskPrice4 = 0;
    double BidPrice4 = 0;
    double AskPrice5 = 0;
    double BidPrice5 = 0;
    double UpperLimitPrice = 0;    // 0: none
    double LowerLimitPrice = 0;
    double AuxPrice3 = 0;          // carried, not read
    int32_t QuoteSource = 0;       // 1 level-1, 2 enhanced
    int32_t UpdateCount1 = 0;      // carried into child orders
    int32_t UpdateCount2 = 0;
    char TradingPhase = 0;         // orders and cancels are decided only at '2' or 0
    int32_t AuxInt = 0;            // carried, not read
};

// A child order (272 bytes). The engine hands a copy to the caller with
// RspPostMessage(IcebergMsgOrder); the caller reports the send with
// OnOrderSent and every later state with OnRtnOrder.
struct IcebergOrderField {
    int32_t MainTaskID = 0;
    int32_t SubTaskID = 0;
    char ExchangeID = 0;
    char SecurityID[9] = {};
    char Direction = 0;
    double LimitPrice = 0;
    int32_t VolumeTotalOriginal = 0;
    char OrderPriceType = 0;       // '2'
    char TimeCondition = 0;        // '3'
    char VolumeCondition = 0;      // '1'
    int32_t VolumeTraded = 0;      // caller
    int32_t FrontID = 0;           // caller: with SessionID and OrderRef the FSO key
    int32_t SessionID = 0;         // caller
    int32_t OrderRef = 0;          // caller
    int32_t RequestID = 0;         // the engine's number of the child order, 1 up
    char StrategyTag[33] = {};     // "LOIb"
    int32_t SubTaskID2 = 0;
    double AskPrice1 = 0;          // the quote the order was decided on
    double LastPrice = 0;
    double BidPrice1 = 0;
    int32_t QuoteSource = 0;
    int32_t UpdateCount1 = 0;
    int32_t UpdateCount2 = 0;
    char InsertTime[9] = {};       // when the engine built it
    char OrderStatus = 0;          // caller: the platform's status, '4'..'7' final
    char SendState = IcebergSendBuilt;
    double ReturnPrice = 0;        // caller; not read
    int32_t VolumeCancelled = 0;   // caller; not read
    char ErrorText[81] = {};       // caller: why a send failed, or the order's status text
    char OrderSysID[21] = {};      // caller
};

// A trade of a child order (88 bytes), built by the caller.
struct IcebergTradeField {
    int32_t MainTaskID = 0;
    int32_t SubTaskID = 0;
    char TradeTime[9] = {};
    char ExchangeID = 0;
    char SecurityID[9] = {};
    char Direction = 0;
    double Price = 0;
    int32_t Volume = 0;
    char TradeID[21] = {};         // with OrderSysID identifies the trade
    char OrderSysID[21] = {};
};

// A cancel request (80 bytes), handed over with RspPostMessage(IcebergMsgCancel).
struct IcebergOrderActionField {
    int32_t MainTaskID = 0;
    int32_t SubTaskID = 0;
    char ExchangeID = 0;
    char SecurityID[9] = {};
    char Direction = 0;
    double LimitPrice = 0;
    int32_t VolumeTotalOriginal = 0;
    char OrderPriceType = 0;
    char TimeCondition = 0;
    char VolumeCondition = 0;
    int32_t FrontID = 0;
    int32_t SessionID = 0;
    int32_t OrderRef = 0;
    char OrderStatus = 0;
    char OrderSysID[21] = {};
};

// The static data of a security. Default-constructed it is the engine's
// stand-in for data it has not received.
struct MyIcebergSecInfo {
    char ExchangeID = 0;
    char SecurityID[31] = {};
    char KindCodes[4] = {};        // carried, not read
    int32_t VolumeUnit = 0;        // step of order volumes
    int32_t MinOrderVolume = 0;    // smallest order
    int32_t MaxOrderVolume = 0;    // not read
    double PriceTick = 0;
    double LimitPrice1 = 0;        // carried, not read
    double LimitPrice2 = 0;        // carried, not read
    int32_t PriceLimitFlag = 1;    // nonzero: prices are kept within the day's limits
    int32_t DecimalDigits = 3;
    int32_t Divisor = -1;
    int32_t Multiplier = -1;
    char KindFlags[15] = {};       // [7] set: a STAR-market security, volumes in lots of 100
};

// The position of one security.
struct MyIcebergPosition {
    char ExchangeID = 0;
    char SecurityID[31] = {};
    int32_t Position = 0;
    int32_t AvailablePosition = 0;
};

// The caller and the engine copy these records as raw bytes; the panels
// store the parameter block in a file.
static_assert(std::is_trivially_copyable<IcebergParamField>::value, "plain record");
static_assert(std::is_trivially_copyable<IcebergMainTaskField>::value, "plain record");
static_assert(std::is_trivially_copyable<IcebergSubTaskField>::value, "plain record");
static_assert(std::is_trivially_copyable<IcebergOrderField>::value, "plain record");
static_assert(std::is_trivially_copyable<IcebergTradeField>::value, "plain record");
static_assert(std::is_trivially_copyable<IcebergOrderActionField>::value, "plain record");
static_assert(std::is_trivially_copyable<MyIcebergSecInfo>::value, "plain record");
static_assert(std::is_trivially_copyable<MyIcebergPosition>::value, "plain record");
static_assert(std::is_standard_layout<IcebergOrderField>::value, "plain record");

static_assert(offsetof(IcebergParamField, IsTimed) == 18, "parameter block layout");
static_assert(offsetof(IcebergParamField, BuyPriceType) == 20, "parameter block layout");
static_assert(offsetof(IcebergParamField, BuyFloatValue) == 32, "parameter block layout");
static_assert(offsetof(IcebergParamField, SellFloatValue) == 48, "parameter block layout");
static_assert(offsetof(IcebergParamField, MinLots) == 56, "parameter block layout");
static_assert(offsetof(IcebergParamField, IcebergMode) == 72, "parameter block layout");
static_assert(offsetof(IcebergParamField, MaxRejectCount) == 92, "parameter block layout");
static_assert(sizeof(IcebergParamField) == 96, "parameter block layout");

static_assert(offsetof(IcebergMainTaskField, Direction) == 68, "main task layout");
static_assert(offsetof(IcebergMainTaskField, TotalVolume) == 72, "main task layout");
static_assert(offsetof(IcebergMainTaskField, Param) == 80, "main task layout");
static_assert(offsetof(IcebergMainTaskField, State) == 176, "main task layout");
static_assert(offsetof(IcebergMainTaskField, TradeVolume) == 204, "main task layout");
static_assert(offsetof(IcebergMainTaskField, TradeAmount) == 208, "main task layout");
static_assert(offsetof(IcebergMainTaskField, CompletedCount) == 236, "main task layout");
static_assert(sizeof(IcebergMainTaskField) == 240, "main task layout");

static_assert(offsetof(IcebergSubTaskField, SecurityKey) == 8, "sub task layout");
static_assert(offsetof(IcebergSubTaskField, SecurityID) == 18, "sub task layout");
static_assert(offsetof(IcebergSubTaskField, ExchangeID) == 25, "sub task layout");
static_assert(offsetof(IcebergSubTaskField, TotalVolume) == 28, "sub task layout");
static_assert(offsetof(IcebergSubTaskField, Param) == 32, "sub task layout");
static_assert(offsetof(IcebergSubTaskField, State) == 128, "sub task layout");
static_assert(offsetof(IcebergSubTaskField, CancelCount) == 156, "sub task layout");
static_assert(offsetof(IcebergSubTaskField, TradeAmount) == 168, "sub task layout");
static_assert(offsetof(IcebergSubTaskField, Reserved) == 184, "sub task layout");
static_assert(offsetof(IcebergSubTaskField, Remark) == 192, "sub task layout");
static_assert(sizeof(IcebergSubTaskField) == 280, "sub task layout");

static_assert(offsetof(IcebergOrderField, SecurityID) == 9, "order record layout");
static_assert(offsetof(IcebergOrderField, LimitPrice) == 24, "order record layout");
static_assert(offsetof(IcebergOrderField, OrderPriceType) == 36, "order record layout");
static_assert(offsetof(IcebergOrderField, VolumeTraded) == 40, "order record layout");
static_assert(offsetof(IcebergOrderField, RequestID) == 56, "order record layout");
static_assert(offsetof(IcebergOrderField, StrategyTag) == 60, "order record layout");
static_assert(offsetof(IcebergOrderField, SubTaskID2) == 96, "order record layout");
static_assert(offsetof(IcebergOrderField, AskPrice1) == 104, "order record layout");
static_assert(offsetof(IcebergOrderField, QuoteSource) == 128, "order record layout");
static_assert(offsetof(IcebergOrderField, InsertTime) == 140, "order record layout");
static_assert(offsetof(IcebergOrderField, OrderStatus) == 149, "order record layout");
static_assert(offsetof(IcebergOrderField, SendState) == 150, "order record layout");
static_assert(offsetof(IcebergOrderField, ReturnPrice) == 152, "order record layout");
static_assert(offsetof(IcebergOrderField, ErrorText) == 164, "order record layout");
static_assert(offsetof(IcebergOrderField, OrderSysID) == 245, "order record layout");
static_assert(sizeof(IcebergOrderField) == 272, "order record layout");

static_assert(offsetof(IcebergTradeField, TradeTime) == 8, "trade record layout");
static_assert(offsetof(IcebergTradeField, SecurityID) == 18, "trade record layout");
static_assert(offsetof(IcebergTradeField, Price) == 32, "trade record layout");
static_assert(offsetof(IcebergTradeField, Volume) == 40, "trade record layout");
static_assert(offsetof(IcebergTradeField, TradeID) == 44, "trade record layout");
static_assert(offsetof(IcebergTradeField, OrderSysID) == 65, "trade record layout");
static_assert(sizeof(IcebergTradeField) == 88, "trade record layout");

static_assert(offsetof(IcebergOrderActionField, LimitPrice) == 24, "cancel record layout");
static_assert(offsetof(IcebergOrderActionField, FrontID) == 40, "cancel record layout");
static_assert(offsetof(IcebergOrderActionField, OrderStatus) == 52, "cancel record layout");
static_assert(offsetof(IcebergOrderActionField, OrderSysID) == 53, "cancel record layout");
static_assert(sizeof(IcebergOrderActionField) == 80, "cancel record layout");

static_assert(offsetof(MyIcebergSecInfo, VolumeUnit) == 36, "security record layout");
static_assert(offsetof(MyIcebergSecInfo, PriceTick) == 48, "security record layout");
static_assert(offsetof(MyIcebergSecInfo, PriceLimitFlag) == 72, "security record layout");
static_assert(offsetof(MyIcebergSecInfo, KindFlags) == 88, "security record layout");
static_assert(sizeof(MyIcebergSecInfo) == 104, "security record layout");
static_assert(sizeof(MyIcebergPosition) == 40, "position record layout");

// What RspPostMessage hands over. Each is a new object that belongs to the
// receiver, which deletes it.
enum IcebergMessageType : int {
    IcebergMsgLog = 2,             // std::string*: "hh:mm:ss" + a task's log line
    IcebergMsgOrder = 3,           // IcebergOrderField*: a child order to send
    IcebergMsgCancel = 4,          // IcebergOrderActionField*: a child order to cancel
};

// The caller's side. The engine calls it on the caller's thread, inside the
// api operations, and on each of its four worker threads: up to five calls
// may run at once, so every operation must be safe for that. A callback
// must not call into the engine; hand such work to your own thread.
class VeilEngineSpi {
public:
    // The current quote of the key; false when there is none.
    /* 0*/ virtual bool IcebergGetMarketData(const std::string &securityKey, IcebergMarketDataField &quote) = 0;
    // False when the security is unknown.
    /* 1*/ virtual bool IcebergGetSecurityInfo(const std::string &securityKey, MyIcebergSecInfo &info) = 0;
    /* 2*/ virtual bool IcebergGetPosition(const std::string &securityKey, MyIcebergPosition &position) = 0;
    /* 3*/ virtual bool IcebergGetAccountMoney(double &money) = 0;
    // The volume of the security that can be sold now.
    /* 4*/ virtual int IcebergGetEstAvailablePosition(const std::string &securityKey) = 0;
    // The money that can be used now.
    /* 5*/ virtual double IcebergGetEstUsefulMoney() = 0;
    // Not called by the engine.
    /* 6*/ virtual std::string IcebergGetFSOKey(int orderRef) = 0;
    // Subscribe the key's quotes: a sub task on it was started.
    /* 7*/ virtual void IcebergReqSubscribeMD(const std::string &securityKey) = 0;
    // Notifications: re-read the records through the queries.
    /* 8*/ virtual void IcebergRtnMainTaskAdded(int mainTaskID) = 0;
    /* 9*/ virtual void IcebergRtnMainTaskChanged(int mainTaskID) = 0;
    /*10*/ virtual void IcebergRtnMainTaskDeleted() = 0;
    /*11*/ virtual void IcebergRtnSubTaskAdded(int subTaskID) = 0;
    /*12*/ virtual void IcebergRtnSubTaskChanged(int subTaskID) = 0;
    /*13*/ virtual void IcebergRtnSubTaskDeleted() = 0;
    // The text of WriteLog; valid during the call.
    /*14*/ virtual void RspText(const char *text) = 0;
    // One log line of a task, at most 500 bytes; valid during the call.
    /*15*/ virtual void RspLogInsert(const char *text) = 0;
    // A message for the user, at most 500 bytes; valid during the call.
    /*16*/ virtual void RspMessageBox(const char *text) = 0;
    // See IcebergMessageType.
    /*17*/ virtual void RspPostMessage(int type, void *data) = 0;

protected:
    virtual ~VeilEngineSpi() = default;
};

class MYVEILENGINEAPI_EXPORT VeilEngineApi {
public:
    // A new engine without callback object; the caller ends it with Release().
    static VeilEngineApi *CreateIcebergApi();
    static const char *GetApiVersion();   // "IcebergApi_v1.0.0_20241129"

    // Stops the engine: no job starts any more, running ones finish, the
    // four workers are joined, and the object is destroyed. No callback is
    // made after it returns.
    /* 0*/ virtual void Release() = 0;
    // With a callback object registered: a new, empty engine with its four
    // workers (an earlier one is stopped first). Without one: nothing, and
    // every other operation stays without effect.
    /* 1*/ virtual void Init() = 0;
    /* 2*/ virtual int Reserved() = 0;
    /* 3*/ virtual void RegisterSpi(VeilEngineSpi *spi) = 0;
    // Standard output, then RspText; never read as a format.
    /* 4*/ virtual void WriteLog(const char *text) = 0;
    /* 5*/ virtual void SetLanguage(int language) = 0;   // 0 Chinese, 1 English
    /* 6*/ virtual int GetLanguage() = 0;
    /* 7*/ virtual void SetApiType(int apiType) = 0;     // 1 stock, 2 credit, -1 other
    // true: a new trading day. Counts, live orders and timers of the day
    // are cleared and every task that is not complete is paused.
    /* 8*/ virtual void OnTDDataCleared(bool newTradingDay) = 0;
    /* 9*/ virtual void OnMDConnectionState(std::string text) = 0;
    // The account's securities were reloaded.
    /*10*/ virtual void OnUpdateAllSecurity() = 0;
    /*11*/ virtual void OnUpdateTradingAccount() = 0;
    /*12*/ virtual void OnUpdatePosition() = 0;
    // 1, 2, 3 ... for the life of the engine; 0 before Init.
    /*13*/ virtual int GetNextMainTaskID() = 0;
    // Sub task ids from GetNextSubTaskID; sub task states '1'.
    /*14*/ virtual void AddMainTask(const IcebergMainTaskField &mainTask, const std::vector<IcebergSubTaskField> &subTasks) = 0;
    // Stops and removes the main tasks with their sub tasks.
    /*15*/ virtual void DeleteMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    // The main task's own block; its sub tasks keep theirs.
    /*16*/ virtual void ModifyMainTaskParam(int mainTaskID, const IcebergParamField &param) = 0;
    /*17*/ virtual std::vector<IcebergMainTaskField> GetVecMainTask() = 0;
    /*18*/ virtual IcebergMainTaskField GetOneMainTask(int mainTaskID) = 0;
    // True when at least one sub task was there to act on.
    /*19*/ virtual bool StartMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*20*/ virtual bool PauseMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*21*/ virtual bool StopMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*22*/ virtual int GetNextSubTaskID() = 0;
    /*23*/ virtual void DeleteSubTasks(const std::vector<int> &subTaskIDs) = 0;
    // Reschedules the automatic start and stop when their setting changed.
    /*24*/ virtual void ModifySubTaskParam(int subTaskID, const IcebergParamField &param) = 0;
    // The sub tasks of a main task; every sub task for 0 or below.
    /*25*/ virtual std::vector<IcebergSubTaskField> GetVecSubTask(int mainTaskID) = 0;
    /*26*/ virtual IcebergSubTaskField GetOneSubTask(int subTaskID) = 0;
    // Starts the sub tasks (or makes them wait for their start time) and
    // asks for their quotes; true when at least one id exists.
    /*27*/ virtual bool StartSubTasks(const std::vector<int> &subTaskIDs) = 0;
    // A complete sub task stays complete.
    /*28*/ virtual void PauseSubTasks(const std::vector<int> &subTaskIDs) = 0;
    /*29*/ virtual bool StopSubTasks(const std::vector<int> &subTaskIDs) = 0;
    // The key's quote changed; call it for every change, the engine folds them.
    /*30*/ virtual void OnRtnMarketData(std::string securityKey) = 0;
    // The position of "<security key>_<shareholder account>" changed.
    /*31*/ virtual void OnUpdatePositionBySecurity(std::string positionKey) = 0;
    // The caller has handled a child order handed over with IcebergMsgOrder:
    // order is its copy with the send result written in. Read: RequestID,
    // SendState ('A' sent; anything else failed), FrontID, SessionID,
    // OrderRef and ErrorText.
    /*32*/ virtual void OnOrderSent(int subTaskID, const IcebergOrderField &order) = 0;
    // An order return of a child order, keyed by its FSO key
    // ("<FrontID>_<SessionID>_<OrderRef>"); also for a counter rejection
    // (SendState 'C').
    /*33*/ virtual void OnRtnOrder(int subTaskID, const std::string &fsoKey, const IcebergOrderField &order) = 0;
    // A trade of a child order; a trade seen twice counts once.
    /*34*/ virtual void OnRtnTrade(int subTaskID, const std::string &key, const IcebergTradeField &trade) = 0;
    // The caller's timer tick (every 500 ms): due automatic starts and
    // stops, and the re-opening of the order and cancel pauses.
    /*35*/ virtual void CheckAutoStartStop() = 0;
    // On: a sub task completes only when everything has traded. Off: also
    // when what remains is less than the smallest order.
    /*36*/ virtual void SetCompleteAllTraded(bool completeAllTraded) = 0;

protected:
    // Ended through Release(), never deleted by the caller.
    ~VeilEngineApi() = default;
};

} // namespace MYVEILENGINEAPI

// Unmangled entry points for binding by absolute path.
extern "C" {
MYVEILENGINEAPI_EXPORT MYVEILENGINEAPI::VeilEngineApi *CreateIcebergApi();
MYVEILENGINEAPI_EXPORT const char *GetIcebergApiVersion();
}

namespace MYVEILENGINEAPI {
using CreateIcebergApiFn = VeilEngineApi *(*)();
using GetIcebergApiVersionFn = const char *(*)();
constexpr const char *kCreateIcebergApiSymbol = "CreateIcebergApi";
constexpr const char *kGetIcebergApiVersionSymbol = "GetIcebergApiVersion";
} // namespace MYVEILENGINEAPI
