#pragma once
// Public interface of the compound-condition engine library (ComboEngine):
// the records it exchanges with the terminal, the callback interface the
// terminal implements (ComboEngineSpi) and the engine object
// (ComboEngineApi) with its factory and version text. The engine is bound by
// path at run time; every operation is virtual, so callers link nothing of
// it. The task records hold standard strings and vectors: the engine, the
// base library and the desks are built with one toolchain.

#include "LZValueAddProApi.h"
#include "MiruLev1Api.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#if defined(_WIN32)
#define MYCOMBOENGINEAPI_EXPORT __declspec(dllexport)
#else
#define MYCOMBOENGINEAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYCOMBOENGINEAPI {

// ---------------------------------------------------------------- task records

// One numbered condition of a task. A blank record has ItemKind, Target and
// Period NUL and the other codes '0'.
struct CombCondConditionField {
    char ItemKind = 0;         // catalogue row: real time A..H, indicator M..P, price U..X
    char Target = 0;           // what is tested
    int32_t TargetDays = 0;    // days of the tested MA (item kind N)
    char Period = 0;           // 'A' real time, K-line periods 'B'..'J'
    char AdjustType = '0';     // '0' none, '1' forward, '2' backward
    char Compare = '0';
    char CompareRef = '0';
    int32_t IndexParam1 = 0;
    int32_t IndexParam2 = 0;
    int32_t IndexParam3 = 0;
    double Value1 = 0.0;
    char Unit1 = '0';          // '0' no value
    double Value2 = 0.0;
    char Unit2 = '0';
};

struct CombCondConditionSetField {
    int64_t MonitorStartTime = 0;   // 100-ns units since 1970-01-01 00:00:00 UTC
    int64_t MonitorEndTime = 0;
    std::vector<CombCondConditionField> Conditions;   // condition n of the expression is element n-1
    std::string Expression;         // "," and, "." or, brackets, condition numbers (GBK)
};

// One security of a task.
struct CombCondSubTaskField {
    int32_t MainTaskID = 0;
    int32_t SubTaskID = 0;
    std::string SecurityKey;        // security id, "_", exchange character
    std::string SecurityID;
    char ExchangeID = 0;
    char Direction = 0;
    int64_t TriggerTime = 0;
    double OrderAmount = 0.0;       // yuan to order when TargetVolume is 0
    int32_t TargetVolume = 0;
    int32_t TradedVolume = 0;
    char SubTaskStatus = '1';       // '1'..'7', see the engine's README
    char SubTriggerStatus = '1';    // '1' not fired, '2' fired, '3' fired (rejected), '4' all traded
    char AuxFlag = 0;
    int32_t InsertVolume = 0;
    int32_t PriceType = 0;          // CombCondPriceType
    char PriceFloatUnit = '0';      // '0' ticks, '1' percent
    double PriceFloatValue = 0.0;
    double LimitPrice = 0.0;        // price of type 12 (custom)
};

// One main task: a condition set, an order instruction and one sub task per
// security.
struct CombCondTaskField {
    int32_t MainTaskID = 0;
    std::string TaskName;           // GBK
    char TaskStatus = '1';          // '1' preprocessing, '2' waiting, '3' monitoring, '4' paused, '5' all fired, '6' stopped
    char TriggerStatus = '1';       // '1' none, '2' some, '3' all sub tasks fired
    int64_t CreateTime = 0;
    CombCondConditionSetField ConditionSet;
    char Direction = 0;
    int32_t PriceType = 0;
    char PriceFloatUnit = '0';
    double PriceFloatValue = 0.0;
    std::vector<CombCondSubTaskField> SubTasks;
};

// The order prices a task can ask for.
enum CombCondPriceType : int32_t {
    CCPT_Last = 0,
    CCPT_Ask1 = 1,
    CCPT_Bid1 = 2,
    CCPT_Market = 3,
    CCPT_Ask2 = 4,
    CCPT_Bid2 = 5,
    CCPT_Ask3 = 6,
    CCPT_Bid3 = 7,
    CCPT_Ask4 = 8,
    CCPT_Bid4 = 9,
    CCPT_Ask5 = 10,
    CCPT_Bid5 = 11,
    CCPT_Custom = 12,
    CCPT_PreClose = 13,
    CCPT_UpperLimit = 14,
    CCPT_LowerLimit = 15,
};

// Verdict of an expression check: errorType 0 none, '1'..'9' the fault;
// position and length in characters of the checked text, -1 when none.
struct CompCondExpressionErrorField {
    char errorType = 0;
    int position = -1;
    int length = -1;
};

// ---------------------------------------------------------------- indicators

// One indicator a task needs: period 'A' real time, 'B' 1 min, 'C' 5 min,
// 'D' 15 min, 'E' 30 min, 'F' 60 min, 'G' 120 min, 'H' day, 'I' week,
// 'J' month; adjust '0', '1', '2'; indicator 'A' MA, 'B' MACD, 'C' KDJ.
struct CompCondSubIndexField {
    char Period = 0;
    char AdjustType = '0';
    char Indicator = 0;
    int32_t Param1 = 0;
    int32_t Param2 = 0;
    int32_t Param3 = 0;

    bool operator==(const CompCondSubIndexField &o) const
    {
        return Period == o.Period && AdjustType == o.AdjustType && Indicator == o.Indicator && Param1 == o.Param1
               && Param2 == o.Param2 && Param3 == o.Param3;
    }
    bool operator!=(const CompCondSubIndexField &o) const { return !(*this == o); }
    bool operator<(const CompCondSubIndexField &o) const
    {
        if (Period != o.Period)
            return Period < o.Period;
        if (AdjustType != o.AdjustType)
            return AdjustType < o.AdjustType;
        if (Indicator != o.Indicator)
            return Indicator < o.Indicator;
        if (Param1 != o.Param1)
            return Param1 < o.Param1;
        if (Param2 != o.Param2)
            return Param2 < o.Param2;
        return Param3 < o.Param3;
    }
};

struct CompCondSubIndexFieldHash {
    size_t operator()(const CompCondSubIndexField &f) const
    {
        size_t h = size_t(uint8_t(f.Period)) | size_t(uint8_t(f.AdjustType)) << 8 | size_t(uint8_t(f.Indicator)) << 16;
        h = h * 1000003u ^ size_t(uint32_t(f.Param1));
        h = h * 1000003u ^ size_t(uint32_t(f.Param2));
        h = h * 1000003u ^ size_t(uint32_t(f.Param3));
        return h;
    }
};

using CompCondSubIndexSet = std::unordered_set<CompCondSubIndexField, CompCondSubIndexFieldHash>;

// Figures a task needs besides quotes and indicators, as bits.
using CompCondRealTimeIndicator = int;
constexpr CompCondRealTimeIndicator CCRTI_CirculationStock = 1;   // circulating shares
constexpr CompCondRealTimeIndicator CCRTI_AvgVolumeLast5Days = 2; // five-day average volume per minute

// Results handed to the engine. Texts are NUL-terminated; the two times
// are the bar time "yyyyMMdd_hh:mm:ss" of the newest bar the value includes.
struct CompCondIndexHeadField {
    char UpdateTime[18];
    char BarTime[18];
    char SecurityKey[32];
    char Period;                     // engine period code
    CompCondSubIndexField SubIndex;
};

struct CompCondIndexMAField {
    CompCondIndexHeadField Head;
    double MA;
    double Close;                    // close of the newest bar
};

struct CompCondIndexMACDField {
    CompCondIndexHeadField Head;
    double DIF;
    double DEA;
    double MACD;                     // (DIF - DEA) * 2
    double PrevMACD;                 // of the previous bar
};

struct CompCondIndexKDJField {
    CompCondIndexHeadField Head;
    double RSV;
    double K;
    double D;
    double J;
    double PrevK;
    double PrevD;
};

// ---------------------------------------------------------------- orders and trades

// One order a task asks for (posted with type 3). The engine allocates it;
// from the hand-over on the terminal owns it, updates it in place on its own
// thread and tells the engine with OnRtnCCOrder on that same thread.
struct CompCondOrderField {
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double LimitPrice;
    int VolumeTotalOriginal;
    char OrderPriceType;
    char TimeCondition;
    char VolumeCondition;
    char LocalSendTime[9];     // shown as the time the order was sent
    char SInfo[32];            // tag text of the platform order
    int IInfo;                 // tag number of the platform order
    int FrontID;
    int SessionID;
    int OrderRef;
    double LastPrice;          // quote when the order was asked for
    double BidPrice[5];
    double AskPrice[5];
    int MainTaskID;
    int SubTaskID;
    int VolumeTraded;
    double Turnover;
    int VolumeCanceled;
    char OrderStatus;          // platform order status; 0 until reported
    char LocalSendState;       // '0' not sent, 'A' sent, 'B' send failed, 'C' rejected by the counter
    char StatusMsg[81];
    char OrderSysID[21];
};

// A cancel a task asks for (posted with type 4), allocated by the engine and
// freed by the terminal. The order is named by its FSO key parts; only an
// order the terminal sent for the engine is cancelled.
struct CompCondOrderActionField {
    int MainTaskID;
    int SubTaskID;
    int FrontID;
    int SessionID;
    int OrderRef;
    char ExchangeID;
    char SecurityID[9];
    char OrderSysID[21];
};

// One trade of such an order.
struct CompCondTradeField {
    char TradeTime[9];
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double Price;
    int Volume;
    char TradeID[21];
    char OrderSysID[21];
    int MainTaskID;            // -1 before it is set
    int SubTaskID;
};

// Security data the callback fills for a security key.
struct MyCompCondSecInfo {
    char ExchangeID;
    char SecurityID[31];
    char MarketCode;
    char ProductID;
    char SecurityType;
    char FourthCode;
    int32_t VolumeUnit;        // shares per trading unit
    int32_t MinLimitVolume;
    int32_t MaxLimitVolume;
    double PriceTick;
    double UpperLimitPrice;
    double LowerLimitPrice;
    int32_t PriceLimitFlag;    // non-zero: daily price limits apply
    int32_t VolumeDivisor;
    int32_t VolumeMultiplier;
    char KindFlags[15];
};

// Kinds of the messages the engine posts through RspPostMessage; value is a
// pointer to the heap payload, which the callback owns from then on.
constexpr int CCMSG_Log = 2;     // std::string "hh:mm:ss" + text (GBK)
constexpr int CCMSG_Order = 3;   // CompCondOrderField
constexpr int CCMSG_Cancel = 4;  // CompCondOrderActionField

// ---------------------------------------------------------------- callbacks

// The caller's side of the engine. The engine calls these from its own
// worker thread and from the thread that calls the engine.
class ComboEngineSpi {
public:
    // A copy of the key's latest level-1 quote, valid until this thread asks
    // for the same key again; null while there is none.
    /* 0*/ virtual MIRULEV1API::CMIRUMkplMarketDataField *CompCondGetMarketData(std::string securityKey) = 0;
    // A copy of the key's latest funds-flow quote, kept the same way.
    /* 1*/ virtual LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *
    CompCondGetFundsFlowMarketData(std::string securityKey) = 0;
    // 0 while unknown (the figure is then fetched; ask again later).
    /* 2*/ virtual double CompCondGetCirculationStock(std::string securityKey) = 0;
    /* 3*/ virtual double CompCondGetAverageTradedVolumePerMinuteLast5Days(std::string securityKey) = 0;
    // Writes id "_" exchange into out, at most size - 1 characters and a NUL.
    /* 4*/ virtual void CompCondGetSecurityKey(char *securityID, char exchangeID, int size, char *out) = 0;
    /* 5*/ virtual bool CompCondGetSecurityInfo(const std::string &securityKey, MyCompCondSecInfo *info) = 0;
    /* 6*/ virtual void CompCondSubscribeIndex(const std::map<std::string, CompCondSubIndexSet> &subs) = 0;
    /* 7*/ virtual void CompCondUnSubscribeIndex(const std::map<std::string, CompCondSubIndexSet> &subs) = 0;
    /* 8*/ virtual void CompCondQryAdditionalData(const std::map<std::string, CompCondRealTimeIndicator> &data) = 0;
    /* 9*/ virtual void CompCondRtnMainTaskAdded(int mainTaskID) {}
    /*10*/ virtual void CompCondRtnMainTaskChanged(int mainTaskID) {}
    /*11*/ virtual void CompCondRtnSubTaskChanged(int mainTaskID, std::unordered_set<int> subTaskIDs) {}
    /*12*/ virtual void CompCondRtnMainTaskDeleted() {}
    /*13*/ virtual void RspText(char *text) {}
    /*14*/ virtual void RspLogInsert(char *text) {}
    /*15*/ virtual void RspMessageBox(char *text) {}
    /*16*/ virtual void RspPostMessage(int type, uint64_t value) {}

protected:
    virtual ~ComboEngineSpi() = default;
};

// ---------------------------------------------------------------- the engine

class MYCOMBOENGINEAPI_EXPORT ComboEngineApi {
public:
    static ComboEngineApi *CreateCompCondApi();
    static const char *GetApiVersion();

    // Stops the engine's thread and destroys the object.
    /* 0*/ virtual void Release() = 0;
    /* 1*/ virtual void Init() = 0;
    /* 2*/ virtual int WriteLog(const char *text) = 0;
    /* 3*/ virtual void RegisterSpi(ComboEngineSpi *spi) = 0;
    /* 4*/ virtual int GetLanguage() = 0;
    /* 5*/ virtual int SetLanguage(int language) = 0;
    /* 6*/ virtual int Reserved6() = 0;
    /* 7*/ virtual int Reserved7() = 0;
    // A new trading day (true) drops the day's orders: their records are
    // freed by the caller right after this returns.
    /* 8*/ virtual void OnTDDataCleared(bool newTradingDay) = 0;
    /* 9*/ virtual void OnUpdateAllSecurity() = 0;
    /*10*/ virtual int GetNextMainTaskID() = 0;
    /*11*/ virtual int GetNextSubTaskID() = 0;
    // Checks an expression in its shown form ("且", "或", brackets, numbers;
    // GBK) against the condition numbers.
    /*12*/ virtual bool CheckExpression(std::string expression, std::list<std::string> numbers,
                                        CompCondExpressionErrorField *error, bool reserved) = 0;
    /*13*/ virtual void AddMainTasks(const std::vector<CombCondTaskField> &tasks) = 0;
    /*14*/ virtual bool StartMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*15*/ virtual bool PauseMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*16*/ virtual bool StopMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*17*/ virtual bool DeleteMainTasks(const std::vector<int> &mainTaskIDs) = 0;
    /*18*/ virtual std::vector<CombCondTaskField> GetVecMainTask() = 0;
    /*19*/ virtual CombCondTaskField GetOneMainTask(int mainTaskID) = 0;
    /*20*/ virtual std::vector<CombCondSubTaskField> GetVecAllSubTask() = 0;
    /*21*/ virtual std::vector<std::pair<std::string, std::string>> GetDisplayRTValue(int mainTaskID,
                                                                                      int subTaskID) = 0;
    /*22*/ virtual void OnRtnMarketData(std::string securityKey) = 0;
    /*23*/ virtual void OnRtnFundsFlowMarketData(std::string securityKey) = 0;
    /*24*/ virtual void OnRtnIndexMA(const CompCondIndexMAField &field, int pubID, bool isLast) = 0;
    /*25*/ virtual void OnRtnIndexMACD(const CompCondIndexMACDField &field, int pubID, bool isLast) = 0;
    /*26*/ virtual void OnRtnIndexKDJ(const CompCondIndexKDJField &field, int pubID, bool isLast) = 0;
    // An order of that sub task changed in place; called on the thread that
    // changed it.
    /*27*/ virtual void OnRtnCCOrder(int mainTaskID, int subTaskID) = 0;

protected:
    ~ComboEngineApi() = default;
};

constexpr const char *kCreateCompCondApiSymbol = "_ZN16MYCOMBOENGINEAPI14ComboEngineApi17CreateCompCondApiEv";
constexpr const char *kGetApiVersionSymbol = "_ZN16MYCOMBOENGINEAPI14ComboEngineApi13GetApiVersionEv";

} // namespace MYCOMBOENGINEAPI
