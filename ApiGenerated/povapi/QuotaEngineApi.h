/*
 * Declares the two-way contract between a caller and a POV order engine that lives in its own
 * library. The caller obtains an engine object from the factory, hands it a callback object
 * through RegisterSpi, then passes in strategies, slices, order and trade reports and market-data
 * keys; the engine uses the callback object for quotes, order references, cancels and messages.
 * Calls in both directions go by vtable slot, so the order of the virtual declarations is part of
 * the binary contract. Slices cross the boundary as fixed-layout records whose offsets are checked
 * at compile time.
 */
#pragma once
// Public interface of the POV engine library (QuotaEngine). It follows the
// TWAP engine's interface slot for slot, with POV slices, and adds
// OnRtnMarketData. The engine is bound by path at run time; every operation
// is virtual.

#include "MiruCreditTraderApi.h"
#include "MiruLev1Api.h"
#include "MiruStockTraderApi.h"
#include "MyStrategyBaseApi.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#if defined(_WIN32)
// There is no import variant: a caller that finds the entry points by name at run time does not
// link against the library.
#define MYQUOTAENGINEAPI_EXPORT __declspec(dllexport)
#else
// Keeps the marked symbols in the dynamic symbol table even when the library is built with hidden
// visibility; a lookup by name needs them there.
#define MYQUOTAENGINEAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYQUOTAENGINEAPI {

// One POV time slice: the TWAP slice layout, with the order price used as
// the protective limit price. 192 bytes.
struct PovSliceField {
    // One second is 10,000,000 ticks, so 1970-01-02 00:00:00 UTC is 864,000,000,000.
    int64_t StartTime;          // 100-ns ticks since 1970-01-01 00:00:00 UTC
    int64_t EndTime;
    int64_t SliceVolume;        // 委托总量
    int32_t VolumePerOrder;
    // Not in ticks like the slice times: 5 here equals 50,000,000 ticks, so convert before adding
    // it to StartTime.
    int32_t OrderInterval;      // seconds
    int32_t ExecMode;
    int32_t PriceType;
    // Read together with CancelType, which selects automatic or manual cancelling.
    int32_t CancelSeconds;      // 0: manual cancelling
    double ProtectPrice;        // 保护限价; 0: none
    int32_t FloatMode;
    double FloatValue;
    double LowerPrice;
    double UpperPrice;
    int64_t OrderCount;
    int64_t NextOrderNo;
    // Seven padding bytes follow, because the 64-bit TradedVolume must start on a multiple of 8
    // (112).
    char Direction;
    int64_t TradedVolume;
    int32_t CancelType;         // 1 automatic after CancelSeconds, 2 manual
    int64_t VolumeToPlace;
    int32_t AddOrderInterval;
    int32_t AddCancelSeconds;
    int32_t AddPriceType;
    int32_t AddVolumePerOrder;
    int32_t MaxVolumePerOrder;
    char NoSellAtLimitUp;
    char NoBuyAtLimitDown;
    // These 8 bytes hold offsets 160 to 167. Without them Depth would move to 160 and the layout
    // check on it would fail.
    int32_t Reserved[2];
    int32_t Depth;              // order-book depth 1 to 5 of the opposite side
    // Already a percentage: 25.0 means 25%, not 0.25.
    double SweepRatio;          // percent
    // Ends at byte 188; four bytes of tail padding round the record up to 192, which is also the
    // stride inside a vector of slices.
    int32_t MaxSingleVolume;    // 单笔最大
};
// These checks turn a reordered, resized or inserted field into a build error instead of silently
// shifted data between caller and engine.
static_assert(sizeof(PovSliceField) == 192, "POV slice layout");
// CancelSeconds ends at 44, so this offset relies on doubles being aligned to 8. A target that
// aligns them to 4 would give 44 and fail here.
static_assert(offsetof(PovSliceField, ProtectPrice) == 48, "POV slice layout");
static_assert(offsetof(PovSliceField, Direction) == 104, "POV slice layout");
static_assert(offsetof(PovSliceField, CancelType) == 120, "POV slice layout");
static_assert(offsetof(PovSliceField, Depth) == 168, "POV slice layout");
static_assert(offsetof(PovSliceField, SweepRatio) == 176, "POV slice layout");
static_assert(offsetof(PovSliceField, MaxSingleVolume) == 184, "POV slice layout");

// Security data the callback fills; laid out and filled like the TWAP one.
struct MyPovSecInfo {
    // The record has no member initialisers, so a local one declared without braces holds
    // indeterminate values until something fills it.
    char ExchangeID;
    // Room for 30 characters and a terminating zero; with ExchangeID it fills the first 32 bytes.
    char SecurityID[31];
    char SecurityKind[4];
    int32_t VolumeUnit;
    int32_t MinOrderVolume;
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
    // Ends at byte 111, so one byte of tail padding makes the record 112 bytes.
    char KindFlags[15];
};

// The caller's side; the engine's events carry strategy type 2.
class QuotaEngineSpi {
public:
    /* 0*/ virtual bool PovIsAppRunning() = 0;
    /* 1*/ virtual int PovGetNextOrderRef() = 0;
    /* 2*/ virtual int PovReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *cancel) = 0;
    /* 3*/ virtual int PovReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *cancel) = 0;
    /* 4*/ virtual MIRULEV1API::CMIRUMkplMarketDataField *PovGetMarketData(std::string securityKey) = 0;
    /* 5*/ virtual void PovGetSecurityKey(const char *securityID, char exchangeID, int size, char *out) = 0;
    /* 6*/ virtual int PovGetEnvironmentType() = 0;
    /* 7*/ virtual bool PovGetSecurityInfo(const std::string &securityKey, MyPovSecInfo *info) = 0;
    /* 8*/ virtual std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *>
    PovGetPriceTickMap(char marketID, char securityType, char tickKind) = 0;
    /* 9*/ virtual std::string PovGetFSOKey(int orderRef) = 0;
    /*10*/ virtual void PovSaveOrderSysID(std::string orderSysID, std::string fsoKey, int strategyID) = 0;
    /*11*/ virtual bool PovIsNotLunchBreak() = 0;
    /*12*/ virtual void RspText(const char *text) = 0;
    /*13*/ virtual void RspLogInsert(const char *text) = 0;
    /*14*/ virtual void RspMessageBox(const char *text) = 0;
    /*15*/ virtual void RspPostMessage(int type, void *data) = 0;

protected:
    // Protected, so the engine side cannot delete the caller's object through this interface.
    // Being virtual, it takes vtable space too; declared last, it leaves callback slots 0 to 15
    // where they are.
    virtual ~QuotaEngineSpi() = default;
};

// Strings, vectors and maps cross this interface by value, so caller and library must be built
// with compatible compilers and the same standard library and runtime settings. Otherwise their
// layouts or heaps differ and a call can corrupt memory.
class MYQUOTAENGINEAPI_EXPORT QuotaEngineApi {
public:
    // As a C++ static its exported name is mangled, which is why a plain C twin exists for lookup
    // by name.
    static QuotaEngineApi *CreatePovApi();
    static const char *GetApiVersion();

    /* 0*/ virtual void Release() = 0;
    /* 1*/ virtual void Init() = 0;
    /* 2*/ virtual int Reserved() = 0;
    /* 3*/ virtual void RegisterSpi(QuotaEngineSpi *spi) = 0;
    /* 4*/ virtual int WriteLog(const char *text) = 0;
    /* 5*/ virtual int SetLanguage(int language) = 0;
    /* 6*/ virtual int GetLanguage() = 0;
    /* 7*/ virtual void SetApiType(int apiType) = 0;
    /* 8*/ virtual std::string GetPriceTypeName(int priceType) = 0;
    /* 9*/ virtual int GetNextStrategyID() = 0;
    /*10*/ virtual std::vector<MYSTRATEGYBASEAPI::MyStrategyField> GetVecStrategy() = 0;
    /*11*/ virtual std::vector<PovSliceField> GetStrategySlices(int strategyID) = 0;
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
    /*36*/ virtual void AddSlice(int strategyID, PovSliceField *slice) = 0;
    /*37*/ virtual void SetSlices(int strategyID, std::vector<PovSliceField> slices) = 0;
    /*38*/ virtual void OnRtnMarketData(std::string securityKey) = 0;
    // As PaceEngineApi::RestoreStrategyDay.
    /*39*/ virtual void RestoreStrategyDay(int strategyID,
                                           std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) = 0;
    // As the TWAP engine's operations of the same names.
    /*40*/ virtual MYSTRATEGYBASEAPI::MyTaskRunState GetStrategyRunState(int strategyID) = 0;
    /*41*/ virtual void RestoreStrategyRun(int strategyID, MYSTRATEGYBASEAPI::MyTaskRunState state,
                                           std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) = 0;
    /*42*/ virtual void StopStrategyAtExit(int strategyID) = 0;

protected:
    // Protected, so deleting through this pointer does not compile and Release is the operation
    // left for ending the engine. Non-virtual, so it adds no vtable entry.
    ~QuotaEngineApi() = default;
};

// Names of the library's plain C entry points, which the binding resolves:
// the same factory and version text as the two statics.
constexpr const char *kCreatePovApiSymbol = "CreatePovApi";
// Differs from the static's name, GetApiVersion. The text must match the extern "C" declaration
// letter for letter: a mismatch still compiles and shows only when the lookup fails at run time.
constexpr const char *kGetApiVersionSymbol = "GetPovApiVersion";

} // namespace MYQUOTAENGINEAPI

extern "C" {
// C linkage fixes the name but checks no types: the caller casts the looked-up address itself, so
// a changed signature here must be changed in that cast as well.
MYQUOTAENGINEAPI_EXPORT MYQUOTAENGINEAPI::QuotaEngineApi *CreatePovApi();
MYQUOTAENGINEAPI_EXPORT const char *GetPovApiVersion();
}
