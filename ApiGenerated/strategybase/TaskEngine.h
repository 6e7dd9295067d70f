#pragma once
// The one interface through which the strategy panels drive a task engine,
// whichever algorithm it runs: the TWAP engine and the POV engine each stand
// behind an adapter of their own, so no caller reaches one engine through
// the other's type.

#include "MiruCreditTraderApi.h"
#include "MiruStockTraderApi.h"
#include "MyStrategyBaseApi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace MYSTRATEGYBASEAPI {

// A time slice as both engines keep it (the TWAP slice layout). For a POV
// task OrderPrice holds the protective limit price and the last three
// fields count; the TWAP engine keeps them unchanged.
struct TaskSliceField {
    int64_t StartTime;          // 100-ns ticks since 1970-01-01 00:00:00 UTC
    int64_t EndTime;
    int64_t SliceVolume;
    int32_t VolumePerOrder;
    int32_t OrderInterval;
    int32_t ExecMode;
    int32_t PriceType;
    int32_t CancelSeconds;
    double OrderPrice;
    int32_t FloatMode;
    double FloatValue;
    double LowerPrice;
    double UpperPrice;
    int64_t OrderCount;
    int64_t NextOrderNo;
    char Direction;
    int64_t TradedVolume;
    int32_t CancelType;
    int64_t VolumeToPlace;
    int32_t AddOrderInterval;
    int32_t AddCancelSeconds;
    int32_t AddPriceType;
    int32_t AddVolumePerOrder;
    int32_t MaxVolumePerOrder;
    char NoSellAtLimitUp;
    char NoBuyAtLimitDown;
    int32_t Reserved[2];
    int32_t Depth;
    double SweepRatio;
    int32_t MaxSingleVolume;
};
static_assert(sizeof(TaskSliceField) == 192, "the slice layout both engines share");

class TaskEngine {
public:
    virtual ~TaskEngine() = default;

    // 1 TWAP, 2 POV: the strategy type of the engine's orders and tasks.
    virtual int strategyType() const = 0;
    // Whether the account has this engine bound; every other operation
    // answers its neutral default while it has not.
    virtual bool isBound() const = 0;

    virtual int GetLanguage() = 0;
    virtual std::string GetPriceTypeName(int priceType) = 0;
    virtual int GetNextStrategyID() = 0;
    virtual std::vector<MyStrategyField> GetVecStrategy() = 0;
    virtual std::vector<TaskSliceField> GetStrategySlices(int strategyID) = 0;
    virtual bool IsStrategyExist(int strategyID) = 0;
    virtual void StartStrategy(int strategyID) = 0;
    virtual void SetStrategyStatus(int strategyID, int status) = 0;
    virtual bool IsAnyStrategyActive() = 0;
    virtual bool IsStrategyEndTimePassed(int strategyID) = 0;
    virtual MyStrategyField GetOneStrategy(int strategyID) = 0;
    virtual void GetStrategySecurityID(int strategyID, char *out) = 0;
    virtual char GetStrategyDirection(int strategyID) = 0;
    virtual int GetStrategyStatus(int strategyID) = 0;
    virtual void SetStrategyDirection(int strategyID, char direction) = 0;
    virtual void SetStrategyAdditional(int strategyID, bool additional) = 0;
    virtual void SetStrategyText(int strategyID, const char *text) = 0;
    virtual void SetStrategyPriceTick(int strategyID, double tick) = 0;
    virtual void AddOffsetNumber(int strategyID, int sliceIndex, int64_t runNumber, int64_t volume) = 0;
    virtual void OnOrderSent(int strategyID, std::string fsoKey, int sliceIndex, int64_t runNumber) = 0;
    virtual void OnRtnOrderCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplOrderField *order) = 0;
    virtual void OnRtnOrderStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplOrderField *order) = 0;
    virtual void OnRtnTradeCredit(int strategyID, MIRUCREDITAPI::CMIRUMkplTradeField *trade) = 0;
    virtual void OnRtnTradeStock(int strategyID, MIRUSTOCKAPI::CMIRUMkplTradeField *trade) = 0;
    virtual void OnRspOrderInsert(int strategyID, int orderRef, int volume, int errorID, const char *errorMsg) = 0;
    virtual bool ImportStrategyLine(int lineNo, std::string line, int *goodLines, int *badLines,
                                    std::string *errors) = 0;
    virtual void AddStrategy(int strategyID, const char *securityCode, const char *name) = 0;
    virtual void DeleteStrategy(int strategyID) = 0;
    virtual void DeleteAllStrategy() = 0;
    virtual void AddSlice(int strategyID, TaskSliceField *slice) = 0;
    virtual void SetSlices(int strategyID, std::vector<TaskSliceField> slices) = 0;
    // A level-1 update of the account; engines that do not trade on quote
    // events ignore it.
    virtual void OnRtnMarketData(std::string securityKey) = 0;
    virtual void RestoreStrategyDay(int strategyID, std::vector<MyTaskDayOrderField> orders) = 0;
    virtual MyTaskRunState GetStrategyRunState(int strategyID) = 0;
    virtual void RestoreStrategyRun(int strategyID, MyTaskRunState state, std::vector<MyTaskDayOrderField> orders) = 0;
    virtual void StopStrategyAtExit(int strategyID) = 0;
};

} // namespace MYSTRATEGYBASEAPI
