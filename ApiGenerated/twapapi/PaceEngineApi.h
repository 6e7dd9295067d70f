#pragma once
// Public interface of the TWAP engine library (PaceEngine): one abstract api
// class with a static factory and a static version text, and the callback
// interface the caller implements. The engine is bound by path at run time;
// every operation is virtual, so callers link nothing of the engine.

#include "MiruCreditTraderApi.h"
#include "MiruLev1Api.h"
#include "MiruStockTraderApi.h"
#include "MyStrategyBaseApi.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#if defined(_WIN32)
#define MYPACEENGINEAPI_EXPORT __declspec(dllexport)
#else
#define MYPACEENGINEAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYPACEENGINEAPI {

// One time slice of a strategy. Callers zero-fill it before they set the
// fields they use; the engine's working fields stay zero on the way in.
struct TwapSliceField {
    int64_t StartTime;          // 100-ns ticks since 1970-01-01 00:00:00 UTC
    int64_t EndTime;
    int64_t SliceVolume;
    int32_t VolumePerOrder;
    int32_t OrderInterval;      // seconds
    int32_t ExecMode;           // 0 volume per order, 1 interval, 2 both
    int32_t PriceType;          // 0..12
    int32_t CancelSeconds;
    double OrderPrice;          // price of type 12; protective price of type 3
    int32_t FloatMode;          // 0 ticks, 1 percent
    double FloatValue;
    double LowerPrice;          // 0: no bound
    double UpperPrice;          // 0: no bound
    int64_t OrderCount;         // engine
    int64_t NextOrderNo;        // engine
    char Direction;
    int64_t TradedVolume;       // engine
    int32_t CancelType;         // 0 cancel and replenish, 1 cancel only, 2 manual
    int64_t VolumeToPlace;      // engine
    int32_t AddOrderInterval;   // one-click cancel-and-replenish run; 0 means 5
    int32_t AddCancelSeconds;
    int32_t AddPriceType;
    int32_t AddVolumePerOrder;
    int32_t MaxVolumePerOrder;  // engine
    char NoSellAtLimitUp;
    char NoBuyAtLimitDown;
    // Keeps the three POV fields at the offsets of the POV slice record, so
    // one record serves either engine. Always zero.
    int32_t Reserved[2];
    int32_t Depth;              // POV engine only
    double SweepRatio;          // POV engine only
    int32_t MaxSingleVolume;    // POV engine only
};
static_assert(sizeof(TwapSliceField) == 192, "slice layout shared with the POV engine");
static_assert(offsetof(TwapSliceField, Depth) == 168, "slice layout shared with the POV engine");
static_assert(offsetof(TwapSliceField, SweepRatio) == 176, "slice layout shared with the POV engine");
static_assert(offsetof(TwapSliceField, MaxSingleVolume) == 184, "slice layout shared with the POV engine");

// Security data the callback fills for a security key.
struct MyTwapSecInfo {
    char ExchangeID;
    char SecurityID[31];
    char SecurityKind[4];       // the four codes: market, product, type, fourth
    int32_t VolumeUnit;
    int32_t MinOrderVolume;
    int32_t MaxLimitOrderVolume;
    int32_t MinMarketOrderVolume;
    int32_t MaxMarketOrderVolume;
    double PriceTick;
    double UpperLimitPrice;
    double LowerLimitPrice;
    int32_t PriceLimitFlag;     // non-zero: daily price limits apply
    int32_t PriceDigits;
    int32_t VolumeDivisor;
    int32_t VolumeMultiplier;
    char KindFlags[15];
};

struct TwapSliceCalcParamField {
    char SecurityKey[10];
    int64_t StartTime;
    int64_t EndTime;
    int32_t ExecMode;
    bool IsLimitOrder;
    int64_t SliceVolume;
    int32_t VolumePerOrder;
    int32_t OrderInterval;
    bool WantMessage;
};

struct TwapSliceCalcResultField {
    bool Ok;
    int32_t OrderCount;
    int32_t VolumePerOrder;
    double OrderInterval;
    char Message[100];          // GBK
};

// The caller's side of the engine. The engine calls these from its strategy
// threads and from the caller's own thread.
class PaceEngineSpi {
public:
    /* 0*/ virtual bool TwapIsAppRunning() = 0;
    /* 1*/ virtual int TwapGetNextOrderRef() = 0;
    /* 2*/ virtual int TwapReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *cancel) = 0;
    /* 3*/ virtual int TwapReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *cancel) = 0;
    // A copy of the key's latest quote, valid until this thread asks for the
    // same key again; null while there is none.
    /* 4*/ virtual MIRULEV1API::CMIRUMkplMarketDataField *TwapGetMarketData(std::string securityKey) = 0;
    /* 5*/ virtual void TwapGetSecurityKey(const char *securityID, char exchangeID, int size, char *out) = 0;
    /* 6*/ virtual int TwapGetEnvironmentType() = 0;
    /* 7*/ virtual bool TwapGetSecurityInfo(const std::string &securityKey, MyTwapSecInfo *info) = 0;
    /* 8*/ virtual std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *>
    TwapGetPriceTickMap(char marketID, char securityType, char tickKind) = 0;
    /* 9*/ virtual std::string TwapGetFSOKey(int orderRef) = 0;
    /*10*/ virtual void TwapSaveOrderSysID(std::string orderSysID, std::string fsoKey, int strategyID) = 0;
    /*11*/ virtual bool TwapIsNotLunchBreak() = 0;
    /*12*/ virtual void RspText(const char *text) = 0;
    /*13*/ virtual void RspLogInsert(const char *text) = 0;
    /*14*/ virtual void RspMessageBox(const char *text) = 0;
    // 1 log line (heap std::string), 2 slice change (strategy id as the
    // pointer value), 3 order (heap MyOrderInsertInfo), 4 cancel (heap
    // MyOrderActionInfo); the callback owns every heap payload.
    /*15*/ virtual void RspPostMessage(int type, void *data) = 0;

protected:
    virtual ~PaceEngineSpi() = default;
};

class MYPACEENGINEAPI_EXPORT PaceEngineApi {
public:
    static PaceEngineApi *CreateTwapApi();
    static const char *GetApiVersion();   // "TwapApi_v1.0.0_20230321"

    /* 0*/ virtual void Release() = 0;
    /* 1*/ virtual void Init() = 0;
    /* 2*/ virtual int Reserved() = 0;
    /* 3*/ virtual void RegisterSpi(PaceEngineSpi *spi) = 0;
    /* 4*/ virtual int WriteLog(const char *text) = 0;
    /* 5*/ virtual int SetLanguage(int language) = 0;
    /* 6*/ virtual int GetLanguage() = 0;
    /* 7*/ virtual void SetApiType(int apiType) = 0;
    /* 8*/ virtual std::string GetPriceTypeName(int priceType) = 0;
    /* 9*/ virtual int GetNextStrategyID() = 0;
    /*10*/ virtual std::vector<MYSTRATEGYBASEAPI::MyStrategyField> GetVecStrategy() = 0;
    /*11*/ virtual std::vector<TwapSliceField> GetStrategySlices(int strategyID) = 0;
    /*12*/ virtual bool IsStrategyExist(int strategyID) = 0;
    /*13*/ virtual void StartStrategy(int strategyID) = 0;
    /*14*/ virtual void SetStrategyStatus(int strategyID, int status) = 0;
    /*15*/ virtual bool IsAnyStrategyActive() = 0;
    /*16*/ virtual bool IsStrategyEndTimePassed(int strategyID) = 0;
    /*17*/ virtual MYSTRATEGYBASEAPI::MyStrategyField GetOneStrategy(int strategyID) = 0;
    /*18*/ virtual void GetStrategySecurityID(int strategyID, char *out) = 0;
    /*19*/ virtual char GetStrategyDirection(int strategyID) = 0;
    /*20*/ virtual int GetStrategyStatus(int strategyID) = 0;
    /*21*/ virtual void SetStrategyDirection(int strategyID, char direction) = 0;
    /*22*/ virtual void SetStrategyAdditional(int strategyID, bool additional) = 0;
    /*23*/ virtual void SetStrategyText(int strategyID, const char *text) = 0;
    /*24*/ virtual void SetStrategyPriceTick(int strategyID, double tick) = 0;
    /*25*/ virtual void AddOffsetNumber(int strategyID, int sliceIndex, int64_t runNumber, int64_t volume) = 0;
    /*26*/ virtual void OnOrderSent(int strategyID, std::string fsoKey, int sliceIndex, int64_t runNumber) = 0;
    /*27*/ virtual void OnRtnOrderCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplOrderField *order) = 0;
    /*28*/ virtual void OnRtnOrderStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplOrderField *order) = 0;
    /*29*/ virtual void OnRtnTradeCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplTradeField *trade) = 0;
    /*30*/ virtual void OnRtnTradeStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplTradeField *trade) = 0;
    /*31*/ virtual void OnRspOrderInsert(int strategyID, int orderRef, int volume, int errorID,
                                         const char *errorMsg) = 0;
    /*32*/ virtual bool ImportStrategyLine(int lineNo, std::string line, int *goodLines, int *badLines,
                                           std::string *errors) = 0;
    /*33*/ virtual void AddStrategy(int strategyID, const char *securityCode, const char *name) = 0;
    /*34*/ virtual void DeleteStrategy(int strategyID) = 0;
    /*35*/ virtual void DeleteAllStrategy() = 0;
    /*36*/ virtual void AddSlice(int strategyID, TwapSliceField *slice) = 0;
    /*37*/ virtual void SetSlices(int strategyID, std::vector<TwapSliceField> slices) = 0;
    /*38*/ virtual TwapSliceCalcResultField CalcSliceParam(TwapSliceCalcParamField &param) = 0;
    /*39*/ virtual int CalcEffectiveSeconds(int64_t &start, int64_t &end) = 0;
    // A task restored on the day it traded takes the day's orders of its
    // number: what they traded and what still works is done for every later
    // run, and the task comes back paused, or finished when nothing is left.
    // Ignored by a task that has run since it was added.
    /*40*/ virtual void RestoreStrategyDay(int strategyID,
                                           std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) = 0;
    // The task's runs of the day, as a restore takes them back.
    /*41*/ virtual MYSTRATEGYBASEAPI::MyTaskRunState GetStrategyRunState(int strategyID) = 0;
    // As RestoreStrategyDay, with what the task's runs were before the
    // restart: it comes back in that status, counts on from those counts,
    // and its figures are those of its latest run; the orders of earlier
    // runs stay its orders without counting in them.
    /*42*/ virtual void RestoreStrategyRun(int strategyID, MYSTRATEGYBASEAPI::MyTaskRunState state,
                                           std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) = 0;
    // The program ends: a running task stops, saying so once; an
    // auto-paused one cancels what it left working. Others are left as
    // they are.
    /*43*/ virtual void StopStrategyAtExit(int strategyID) = 0;

protected:
    // Released through Release(), never deleted by the caller.
    ~PaceEngineApi() = default;
};

// Names of the library's plain C entry points, which the binding resolves:
// the same factory and version text as the two statics.
constexpr const char *kCreateTwapApiSymbol = "CreateTwapApi";
constexpr const char *kGetApiVersionSymbol = "GetTwapApiVersion";

} // namespace MYPACEENGINEAPI

extern "C" {
MYPACEENGINEAPI_EXPORT MYPACEENGINEAPI::PaceEngineApi *CreateTwapApi();
MYPACEENGINEAPI_EXPORT const char *GetTwapApiVersion();
}
