#pragma once
// Public interface of the grid engine library (LatticeEngine): valley-peak
// grid tasks that watch one security each, sell when the observed price has
// risen one grid step (plus a float) above a moving base price and buy when
// it has fallen one step below it, and hand every order they want to the
// caller. Tasks run on the engine's four worker threads; the caller drives
// everything else from one thread. Bound by absolute path at run time
// through the C entry points at the end; every operation is virtual.
//
// The records are fixed layouts shared with the caller's library: both sides
// must be built with the same compiler and standard library. Times are
// engine time: signed 100-ns ticks since 1970-01-01 00:00 UTC. The engine's
// texts are GBK.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#if defined(_WIN32)
#define MYLATTICEENGINEORDAPI_EXPORT __declspec(dllexport)
#else
#define MYLATTICEENGINEORDAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYLATTICEENGINEORDAPI {

// One grid task. Bytes 0 to 183 are the parameters the caller edits; from
// Status on the engine keeps the run-time state and statistics. A default
// record (TaskID -1) is what the engine answers for an unknown id.
struct GridOrdTaskField {
    GridOrdTaskField()
    {
        std::memset(static_cast<void *>(this), 0, sizeof *this);
        TaskID = -1;
        BuyDirection = '0';
        SellDirection = '1';
    }

    int32_t TaskID;               // positive; also the strategy id
    char SecurityLabel[10];       // "SH600000", "SZ000001", "BJ430047"
    char SecurityKey[10];         // "600000_1"
    char SecurityID[7];
    char ExchangeID;              // '1' Shanghai, '2' Shenzhen, '4' Beijing
    int32_t TriggerType;          // 0 price-crossing grid; 1 (orders in advance) is refused
    int32_t PriceType;            // 0 limit, 1 market
    char StartTime[9];            // "hh:mm:ss" of the automatic start
    char EndTime[9];              // "hh:mm:ss" of the automatic stop
    char IsAutoStartStop;         // nonzero: started and stopped at those times
    int32_t BasePriceType;        // first base price: 0 latest price, 1 CustomBasePrice
    double CustomBasePrice;
    double RiseAmplitude;         // > 0, unit AmplitudeType
    double FallAmplitude;         // > 0
    double RiseFloat;             // >= 0
    double FallFloat;             // >= 0
    int32_t AmplitudeType;        // 0 yuan, 1 ticks, 2 percent of the base price
    int32_t ObservePriceType;     // 0 opposite best price, 1 latest price
    double QuoteOptimize;         // price concession, 0 none
    int32_t QuoteOptimizeType;    // 0 yuan, 1 ticks, 2 percent of the order price
    int32_t VolumeType;           // 0 one grid, 1 every grid crossed, 2 as 1 split per grid
    int32_t BasePriceUpdateType;  // 0 farthest line crossed, 1 first line
    int32_t BuyVolumePerGrid;     // > 0
    int32_t SellVolumePerGrid;    // > 0
    char BuyDirection;            // '0' buy, 'i' margin buy
    char SellDirection;           // '1' sell, 'j' short sell
    int32_t MaxPosition;          // 0 no limit
    int32_t MinPosition;          // position kept; 0 no limit
    int32_t MaxBuyCount;          // buy orders per day; 0 no limit
    int32_t MaxSellCount;         // sell orders per day; 0 no limit
    double UpperPrice;            // price range; 0 no bound
    double LowerPrice;
    int32_t UpperPriceAction;     // above UpperPrice: 0 pause, 1 keep running but place nothing
    int32_t LowerPriceAction;     // below LowerPrice: 0 pause, 1 keep running but place nothing

    char Status;                  // '1' waiting for its start time, '2' running, '3' paused, '4' stopped
    int32_t CreateDate;           // yyyymmdd trading day
    int32_t UpdateDate;           // trading day the day's statistics belong to
    int64_t CreateTicks;
    int64_t StartTicks;           // last start
    int64_t StopTicks;            // last pause or stop
    uint16_t TradingDays;
    uint16_t TotalBuyTimes;       // buy orders sent, all days
    uint16_t TotalSellTimes;
    uint16_t TodayBuyTimes;       // on UpdateDate
    uint16_t TodaySellTimes;
    int32_t Reserved1;
    int32_t TotalBuyOrderVolume;
    int32_t TotalSellOrderVolume;
    int32_t TodayBuyOrderVolume;
    int32_t TodaySellOrderVolume;
    int32_t TotalBuyTradeVolume;
    int32_t TotalSellTradeVolume;
    int32_t TodayBuyTradeVolume;
    int32_t TodaySellTradeVolume;
    double ReservedAmount[4];
    double TotalBuyTradeAmount;
    double TotalSellTradeAmount;
    double TodayBuyTradeAmount;
    double TodaySellTradeAmount;
    int32_t SellCount;            // sell orders sent on UpdateDate, against MaxSellCount
    int32_t BuyCount;             // buy orders sent on UpdateDate, against MaxBuyCount
    double RealTimeBasePrice;     // the grid's centre line; 0 until set
    double LastPrice;             // latest price the grid evaluated
    char Reserved2[64];
    double RiseGap;               // the amplitudes and floats as price differences,
    double RiseFloatGap;          // computed at the first quote after a start or
    double FallGap;               // a change of the parameters
    double FallFloatGap;
    double PendingBasePrice;      // becomes RealTimeBasePrice once the batch trades
};

// The stored image of a task in "GridOrder_Tasks.dat": the fields of
// GridOrdTaskField without Status, StartTicks, StopTicks, Reserved1,
// LastPrice, Reserved2 and the gaps. Use ToTaskFileField / FromTaskFileField.
struct GridOrdTaskFileField {
    int32_t TaskID;
    char SecurityLabel[10];
    char SecurityKey[10];
    char SecurityID[7];
    char ExchangeID;
    int32_t TriggerType;
    int32_t PriceType;
    char StartTime[9];
    char EndTime[9];
    char IsAutoStartStop;
    int32_t BasePriceType;
    double CustomBasePrice;
    double RiseAmplitude;
    double FallAmplitude;
    double RiseFloat;
    double FallFloat;
    int32_t AmplitudeType;
    int32_t ObservePriceType;
    double QuoteOptimize;
    int32_t QuoteOptimizeType;
    int32_t VolumeType;
    int32_t BasePriceUpdateType;
    int32_t BuyVolumePerGrid;
    int32_t SellVolumePerGrid;
    char BuyDirection;
    char SellDirection;
    int32_t MaxPosition;
    int32_t MinPosition;
    int32_t MaxBuyCount;
    int32_t MaxSellCount;
    double UpperPrice;
    double LowerPrice;
    int32_t UpperPriceAction;
    int32_t LowerPriceAction;
    int32_t CreateDate;
    int32_t UpdateDate;
    int64_t CreateTicks;
    uint16_t TradingDays;
    uint16_t TotalBuyTimes;
    uint16_t TotalSellTimes;
    uint16_t TodayBuyTimes;
    uint16_t TodaySellTimes;
    int32_t TotalBuyOrderVolume;
    int32_t TotalSellOrderVolume;
    int32_t TodayBuyOrderVolume;
    int32_t TodaySellOrderVolume;
    int32_t TotalBuyTradeVolume;
    int32_t TotalSellTradeVolume;
    int32_t TodayBuyTradeVolume;
    int32_t TodaySellTradeVolume;
    double ReservedAmount[4];
    double TotalBuyTradeAmount;
    double TotalSellTradeAmount;
    double TodayBuyTradeAmount;
    double TodaySellTradeAmount;
    int32_t SellCount;
    int32_t BuyCount;
    double RealTimeBasePrice;
};

// One order of a task. The engine builds it; the caller writes the send
// result and, in its own copies, the order reports (see OnOrderSent).
struct GridOrdOrderField {
    int32_t TaskID;
    char ExchangeID;
    char SecurityID[9];
    char Direction;               // the task's BuyDirection or SellDirection
    double LimitPrice;
    int32_t Volume;
    char OrderPriceType;          // '2' limit, '5' market
    char TimeCondition;           // '3' limit, '1' market
    char VolumeCondition;         // '1'
    int32_t VolumeTraded;         // caller, from here to OrderRef
    int32_t FrontID;
    int32_t SessionID;
    int32_t OrderRef;
    int32_t LocalOrderNo;         // engine-wide, first order 1
    char OrderTag[33];            // "LOGrid"
    int32_t StrategyID;           // the task id
    double QuoteAskPrice1;        // the quote the order was made on
    double QuoteLastPrice;
    double QuoteBidPrice1;
    char InsertTime[9];           // "hh:mm:ss" local, when built
    char OrderStatus;             // caller: the account's status; 0 right after sending
    char LocalStatus;             // '0' built; caller: 'A' sent, 'B' not sent, 'C' refused by the counter
    double Turnover;              // caller, from here to OrderSysID
    int32_t VolumeCanceled;
    char StatusMsg[81];
    char OrderSysID[21];
};

// A cancel request for a working order; the receiver frees it.
struct GridOrdOrderActionField {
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

// One trade of a task's order, built by the caller from zero.
struct GridOrdTradeField {
    int32_t TaskID;
    char TradeTime[9];
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double TradePrice;
    int32_t TradeVolume;
    char TradeID[21];             // with OrderSysID, counted once
    char OrderSysID[21];
};

// The caller's answer to GridOrdGetSecurityInfo. The engine starts it from
// zero with DecimalDigits 3 and Divisor -1.
struct MyGridOrdSecInfo {
    char ExchangeID;
    char SecurityID[31];
    char KindCodes[4];            // not read by the engine
    int32_t VolumeUnit;           // lot
    int32_t MinVolume;
    int32_t MaxVolume;
    double PriceTick;
    double LimitPrices[2];        // not read by the engine
    int32_t HasPriceLimit;        // nonzero: limit prices must lie in the quote's band
    int32_t DecimalDigits;
    int32_t Divisor;
    int32_t Multiplier;
    char KindFlags[9];            // not read by the engine
    char IsHKConnect;             // nonzero: grid gaps are kept off the tick grid
    char MoreKindFlags[5];        // not read by the engine
};

// The caller's answer to GridOrdGetPosition.
struct MyGridOrdPosition {
    char ExchangeID;
    char SecurityID[31];
    int32_t AvailablePosition;    // sellable now
    int32_t CurrentPosition;      // held
};

// The caller's answer to GridOrdGetMarketData.
struct MyGridOrdMarketData {
    std::string SecurityKey;
    char QuoteText[9] = {};       // not used by the engine (the terminal puts the trading day)
    double QuotePrice1 = 0;       // not used by the engine (previous close)
    double QuotePrice2 = 0;       // the grid acts only while it is a valid price (opening price)
    double LastPrice = 0;
    double AskPrice1 = 0;
    double BidPrice1 = 0;
    double UpperLimitPrice = 0;
    double LowerLimitPrice = 0;
    double QuotePrice3 = 0;       // not used by the engine (close price)
    char UpdateTime[9] = {};      // "hh:mm:ss"
    char QuoteCode = 0;           // not used by the engine (trading phase)
    int32_t QuoteNumber = 0;      // not used by the engine
};

// Every record above has a fixed layout that both libraries rely on.
#define LATTICE_LAYOUT(type, field, offset) \
    static_assert(offsetof(type, field) == (offset), #type "::" #field " offset")

static_assert(sizeof(GridOrdTaskField) == 464, "task record size");
static_assert(std::is_standard_layout<GridOrdTaskField>::value, "plain record");
static_assert(std::is_trivially_copyable<GridOrdTaskField>::value, "plain record");
LATTICE_LAYOUT(GridOrdTaskField, TaskID, 0);
LATTICE_LAYOUT(GridOrdTaskField, SecurityLabel, 4);
LATTICE_LAYOUT(GridOrdTaskField, SecurityKey, 14);
LATTICE_LAYOUT(GridOrdTaskField, SecurityID, 24);
LATTICE_LAYOUT(GridOrdTaskField, ExchangeID, 31);
LATTICE_LAYOUT(GridOrdTaskField, TriggerType, 32);
LATTICE_LAYOUT(GridOrdTaskField, PriceType, 36);
LATTICE_LAYOUT(GridOrdTaskField, StartTime, 40);
LATTICE_LAYOUT(GridOrdTaskField, EndTime, 49);
LATTICE_LAYOUT(GridOrdTaskField, IsAutoStartStop, 58);
LATTICE_LAYOUT(GridOrdTaskField, BasePriceType, 60);
LATTICE_LAYOUT(GridOrdTaskField, CustomBasePrice, 64);
LATTICE_LAYOUT(GridOrdTaskField, RiseAmplitude, 72);
LATTICE_LAYOUT(GridOrdTaskField, FallAmplitude, 80);
LATTICE_LAYOUT(GridOrdTaskField, RiseFloat, 88);
LATTICE_LAYOUT(GridOrdTaskField, FallFloat, 96);
LATTICE_LAYOUT(GridOrdTaskField, AmplitudeType, 104);
LATTICE_LAYOUT(GridOrdTaskField, ObservePriceType, 108);
LATTICE_LAYOUT(GridOrdTaskField, QuoteOptimize, 112);
LATTICE_LAYOUT(GridOrdTaskField, QuoteOptimizeType, 120);
LATTICE_LAYOUT(GridOrdTaskField, VolumeType, 124);
LATTICE_LAYOUT(GridOrdTaskField, BasePriceUpdateType, 128);
LATTICE_LAYOUT(GridOrdTaskField, BuyVolumePerGrid, 132);
LATTICE_LAYOUT(GridOrdTaskField, SellVolumePerGrid, 136);
LATTICE_LAYOUT(GridOrdTaskField, BuyDirection, 140);
LATTICE_LAYOUT(GridOrdTaskField, SellDirection, 141);
LATTICE_LAYOUT(GridOrdTaskField, MaxPosition, 144);
LATTICE_LAYOUT(GridOrdTaskField, MinPosition, 148);
LATTICE_LAYOUT(GridOrdTaskField, MaxBuyCount, 152);
LATTICE_LAYOUT(GridOrdTaskField, MaxSellCount, 156);
LATTICE_LAYOUT(GridOrdTaskField, UpperPrice, 160);
LATTICE_LAYOUT(GridOrdTaskField, LowerPrice, 168);
LATTICE_LAYOUT(GridOrdTaskField, UpperPriceAction, 176);
LATTICE_LAYOUT(GridOrdTaskField, LowerPriceAction, 180);
LATTICE_LAYOUT(GridOrdTaskField, Status, 184);
LATTICE_LAYOUT(GridOrdTaskField, CreateDate, 188);
LATTICE_LAYOUT(GridOrdTaskField, UpdateDate, 192);
LATTICE_LAYOUT(GridOrdTaskField, CreateTicks, 200);
LATTICE_LAYOUT(GridOrdTaskField, StartTicks, 208);
LATTICE_LAYOUT(GridOrdTaskField, StopTicks, 216);
LATTICE_LAYOUT(GridOrdTaskField, TradingDays, 224);
LATTICE_LAYOUT(GridOrdTaskField, TotalBuyTimes, 226);
LATTICE_LAYOUT(GridOrdTaskField, TotalSellTimes, 228);
LATTICE_LAYOUT(GridOrdTaskField, TodayBuyTimes, 230);
LATTICE_LAYOUT(GridOrdTaskField, TodaySellTimes, 232);
LATTICE_LAYOUT(GridOrdTaskField, Reserved1, 236);
LATTICE_LAYOUT(GridOrdTaskField, TotalBuyOrderVolume, 240);
LATTICE_LAYOUT(GridOrdTaskField, TotalSellOrderVolume, 244);
LATTICE_LAYOUT(GridOrdTaskField, TodayBuyOrderVolume, 248);
LATTICE_LAYOUT(GridOrdTaskField, TodaySellOrderVolume, 252);
LATTICE_LAYOUT(GridOrdTaskField, TotalBuyTradeVolume, 256);
LATTICE_LAYOUT(GridOrdTaskField, TotalSellTradeVolume, 260);
LATTICE_LAYOUT(GridOrdTaskField, TodayBuyTradeVolume, 264);
LATTICE_LAYOUT(GridOrdTaskField, TodaySellTradeVolume, 268);
LATTICE_LAYOUT(GridOrdTaskField, ReservedAmount, 272);
LATTICE_LAYOUT(GridOrdTaskField, TotalBuyTradeAmount, 304);
LATTICE_LAYOUT(GridOrdTaskField, TotalSellTradeAmount, 312);
LATTICE_LAYOUT(GridOrdTaskField, TodayBuyTradeAmount, 320);
LATTICE_LAYOUT(GridOrdTaskField, TodaySellTradeAmount, 328);
LATTICE_LAYOUT(GridOrdTaskField, SellCount, 336);
LATTICE_LAYOUT(GridOrdTaskField, BuyCount, 340);
LATTICE_LAYOUT(GridOrdTaskField, RealTimeBasePrice, 344);
LATTICE_LAYOUT(GridOrdTaskField, LastPrice, 352);
LATTICE_LAYOUT(GridOrdTaskField, Reserved2, 360);
LATTICE_LAYOUT(GridOrdTaskField, RiseGap, 424);
LATTICE_LAYOUT(GridOrdTaskField, RiseFloatGap, 432);
LATTICE_LAYOUT(GridOrdTaskField, FallGap, 440);
LATTICE_LAYOUT(GridOrdTaskField, FallFloatGap, 448);
LATTICE_LAYOUT(GridOrdTaskField, PendingBasePrice, 456);

static_assert(sizeof(GridOrdTaskFileField) == 328, "task image size");
static_assert(std::is_trivial<GridOrdTaskFileField>::value, "plain record");
LATTICE_LAYOUT(GridOrdTaskFileField, TaskID, 0);
LATTICE_LAYOUT(GridOrdTaskFileField, SecurityLabel, 4);
LATTICE_LAYOUT(GridOrdTaskFileField, SecurityKey, 14);
LATTICE_LAYOUT(GridOrdTaskFileField, SecurityID, 24);
LATTICE_LAYOUT(GridOrdTaskFileField, ExchangeID, 31);
LATTICE_LAYOUT(GridOrdTaskFileField, TriggerType, 32);
LATTICE_LAYOUT(GridOrdTaskFileField, PriceType, 36);
LATTICE_LAYOUT(GridOrdTaskFileField, StartTime, 40);
LATTICE_LAYOUT(GridOrdTaskFileField, EndTime, 49);
LATTICE_LAYOUT(GridOrdTaskFileField, IsAutoStartStop, 58);
LATTICE_LAYOUT(GridOrdTaskFileField, BasePriceType, 60);
LATTICE_LAYOUT(GridOrdTaskFileField, CustomBasePrice, 64);
LATTICE_LAYOUT(GridOrdTaskFileField, RiseAmplitude, 72);
LATTICE_LAYOUT(GridOrdTaskFileField, FallAmplitude, 80);
LATTICE_LAYOUT(GridOrdTaskFileField, RiseFloat, 88);
LATTICE_LAYOUT(GridOrdTaskFileField, FallFloat, 96);
LATTICE_LAYOUT(GridOrdTaskFileField, AmplitudeType, 104);
LATTICE_LAYOUT(GridOrdTaskFileField, ObservePriceType, 108);
LATTICE_LAYOUT(GridOrdTaskFileField, QuoteOptimize, 112);
LATTICE_LAYOUT(GridOrdTaskFileField, QuoteOptimizeType, 120);
LATTICE_LAYOUT(GridOrdTaskFileField, VolumeType, 124);
LATTICE_LAYOUT(GridOrdTaskFileField, BasePriceUpdateType, 128);
LATTICE_LAYOUT(GridOrdTaskFileField, BuyVolumePerGrid, 132);
LATTICE_LAYOUT(GridOrdTaskFileField, SellVolumePerGrid, 136);
LATTICE_LAYOUT(GridOrdTaskFileField, BuyDirection, 140);
LATTICE_LAYOUT(GridOrdTaskFileField, SellDirection, 141);
LATTICE_LAYOUT(GridOrdTaskFileField, MaxPosition, 144);
LATTICE_LAYOUT(GridOrdTaskFileField, MinPosition, 148);
LATTICE_LAYOUT(GridOrdTaskFileField, MaxBuyCount, 152);
LATTICE_LAYOUT(GridOrdTaskFileField, MaxSellCount, 156);
LATTICE_LAYOUT(GridOrdTaskFileField, UpperPrice, 160);
LATTICE_LAYOUT(GridOrdTaskFileField, LowerPrice, 168);
LATTICE_LAYOUT(GridOrdTaskFileField, UpperPriceAction, 176);
LATTICE_LAYOUT(GridOrdTaskFileField, LowerPriceAction, 180);
LATTICE_LAYOUT(GridOrdTaskFileField, CreateDate, 184);
LATTICE_LAYOUT(GridOrdTaskFileField, UpdateDate, 188);
LATTICE_LAYOUT(GridOrdTaskFileField, CreateTicks, 192);
LATTICE_LAYOUT(GridOrdTaskFileField, TradingDays, 200);
LATTICE_LAYOUT(GridOrdTaskFileField, TotalBuyTimes, 202);
LATTICE_LAYOUT(GridOrdTaskFileField, TotalSellTimes, 204);
LATTICE_LAYOUT(GridOrdTaskFileField, TodayBuyTimes, 206);
LATTICE_LAYOUT(GridOrdTaskFileField, TodaySellTimes, 208);
LATTICE_LAYOUT(GridOrdTaskFileField, TotalBuyOrderVolume, 212);
LATTICE_LAYOUT(GridOrdTaskFileField, TotalSellOrderVolume, 216);
LATTICE_LAYOUT(GridOrdTaskFileField, TodayBuyOrderVolume, 220);
LATTICE_LAYOUT(GridOrdTaskFileField, TodaySellOrderVolume, 224);
LATTICE_LAYOUT(GridOrdTaskFileField, TotalBuyTradeVolume, 228);
LATTICE_LAYOUT(GridOrdTaskFileField, TotalSellTradeVolume, 232);
LATTICE_LAYOUT(GridOrdTaskFileField, TodayBuyTradeVolume, 236);
LATTICE_LAYOUT(GridOrdTaskFileField, TodaySellTradeVolume, 240);
LATTICE_LAYOUT(GridOrdTaskFileField, ReservedAmount, 248);
LATTICE_LAYOUT(GridOrdTaskFileField, TotalBuyTradeAmount, 280);
LATTICE_LAYOUT(GridOrdTaskFileField, TotalSellTradeAmount, 288);
LATTICE_LAYOUT(GridOrdTaskFileField, TodayBuyTradeAmount, 296);
LATTICE_LAYOUT(GridOrdTaskFileField, TodaySellTradeAmount, 304);
LATTICE_LAYOUT(GridOrdTaskFileField, SellCount, 312);
LATTICE_LAYOUT(GridOrdTaskFileField, BuyCount, 316);
LATTICE_LAYOUT(GridOrdTaskFileField, RealTimeBasePrice, 320);

static_assert(sizeof(GridOrdOrderField) == 256, "order record size");
static_assert(std::is_trivial<GridOrdOrderField>::value, "plain record");
LATTICE_LAYOUT(GridOrdOrderField, TaskID, 0);
LATTICE_LAYOUT(GridOrdOrderField, ExchangeID, 4);
LATTICE_LAYOUT(GridOrdOrderField, SecurityID, 5);
LATTICE_LAYOUT(GridOrdOrderField, Direction, 14);
LATTICE_LAYOUT(GridOrdOrderField, LimitPrice, 16);
LATTICE_LAYOUT(GridOrdOrderField, Volume, 24);
LATTICE_LAYOUT(GridOrdOrderField, OrderPriceType, 28);
LATTICE_LAYOUT(GridOrdOrderField, TimeCondition, 29);
LATTICE_LAYOUT(GridOrdOrderField, VolumeCondition, 30);
LATTICE_LAYOUT(GridOrdOrderField, VolumeTraded, 32);
LATTICE_LAYOUT(GridOrdOrderField, FrontID, 36);
LATTICE_LAYOUT(GridOrdOrderField, SessionID, 40);
LATTICE_LAYOUT(GridOrdOrderField, OrderRef, 44);
LATTICE_LAYOUT(GridOrdOrderField, LocalOrderNo, 48);
LATTICE_LAYOUT(GridOrdOrderField, OrderTag, 52);
LATTICE_LAYOUT(GridOrdOrderField, StrategyID, 88);
LATTICE_LAYOUT(GridOrdOrderField, QuoteAskPrice1, 96);
LATTICE_LAYOUT(GridOrdOrderField, QuoteLastPrice, 104);
LATTICE_LAYOUT(GridOrdOrderField, QuoteBidPrice1, 112);
LATTICE_LAYOUT(GridOrdOrderField, InsertTime, 120);
LATTICE_LAYOUT(GridOrdOrderField, OrderStatus, 129);
LATTICE_LAYOUT(GridOrdOrderField, LocalStatus, 130);
LATTICE_LAYOUT(GridOrdOrderField, Turnover, 136);
LATTICE_LAYOUT(GridOrdOrderField, VolumeCanceled, 144);
LATTICE_LAYOUT(GridOrdOrderField, StatusMsg, 148);
LATTICE_LAYOUT(GridOrdOrderField, OrderSysID, 229);

static_assert(sizeof(GridOrdOrderActionField) == 72, "cancel record size");
static_assert(std::is_trivial<GridOrdOrderActionField>::value, "plain record");
LATTICE_LAYOUT(GridOrdOrderActionField, TaskID, 0);
LATTICE_LAYOUT(GridOrdOrderActionField, ExchangeID, 4);
LATTICE_LAYOUT(GridOrdOrderActionField, SecurityID, 5);
LATTICE_LAYOUT(GridOrdOrderActionField, Direction, 14);
LATTICE_LAYOUT(GridOrdOrderActionField, LimitPrice, 16);
LATTICE_LAYOUT(GridOrdOrderActionField, Volume, 24);
LATTICE_LAYOUT(GridOrdOrderActionField, OrderPriceType, 28);
LATTICE_LAYOUT(GridOrdOrderActionField, TimeCondition, 29);
LATTICE_LAYOUT(GridOrdOrderActionField, VolumeCondition, 30);
LATTICE_LAYOUT(GridOrdOrderActionField, FrontID, 32);
LATTICE_LAYOUT(GridOrdOrderActionField, SessionID, 36);
LATTICE_LAYOUT(GridOrdOrderActionField, OrderRef, 40);
LATTICE_LAYOUT(GridOrdOrderActionField, OrderStatus, 44);
LATTICE_LAYOUT(GridOrdOrderActionField, OrderSysID, 45);

static_assert(sizeof(GridOrdTradeField) == 80, "trade record size");
static_assert(std::is_trivial<GridOrdTradeField>::value, "plain record");
LATTICE_LAYOUT(GridOrdTradeField, TaskID, 0);
LATTICE_LAYOUT(GridOrdTradeField, TradeTime, 4);
LATTICE_LAYOUT(GridOrdTradeField, ExchangeID, 13);
LATTICE_LAYOUT(GridOrdTradeField, SecurityID, 14);
LATTICE_LAYOUT(GridOrdTradeField, Direction, 23);
LATTICE_LAYOUT(GridOrdTradeField, TradePrice, 24);
LATTICE_LAYOUT(GridOrdTradeField, TradeVolume, 32);
LATTICE_LAYOUT(GridOrdTradeField, TradeID, 36);
LATTICE_LAYOUT(GridOrdTradeField, OrderSysID, 57);

static_assert(sizeof(MyGridOrdSecInfo) == 104, "security record size");
static_assert(std::is_trivial<MyGridOrdSecInfo>::value, "plain record");
LATTICE_LAYOUT(MyGridOrdSecInfo, ExchangeID, 0);
LATTICE_LAYOUT(MyGridOrdSecInfo, SecurityID, 1);
LATTICE_LAYOUT(MyGridOrdSecInfo, KindCodes, 32);
LATTICE_LAYOUT(MyGridOrdSecInfo, VolumeUnit, 36);
LATTICE_LAYOUT(MyGridOrdSecInfo, MinVolume, 40);
LATTICE_LAYOUT(MyGridOrdSecInfo, MaxVolume, 44);
LATTICE_LAYOUT(MyGridOrdSecInfo, PriceTick, 48);
LATTICE_LAYOUT(MyGridOrdSecInfo, LimitPrices, 56);
LATTICE_LAYOUT(MyGridOrdSecInfo, HasPriceLimit, 72);
LATTICE_LAYOUT(MyGridOrdSecInfo, DecimalDigits, 76);
LATTICE_LAYOUT(MyGridOrdSecInfo, Divisor, 80);
LATTICE_LAYOUT(MyGridOrdSecInfo, Multiplier, 84);
LATTICE_LAYOUT(MyGridOrdSecInfo, KindFlags, 88);
LATTICE_LAYOUT(MyGridOrdSecInfo, IsHKConnect, 97);
LATTICE_LAYOUT(MyGridOrdSecInfo, MoreKindFlags, 98);

static_assert(sizeof(MyGridOrdPosition) == 40, "position record size");
static_assert(std::is_trivial<MyGridOrdPosition>::value, "plain record");
LATTICE_LAYOUT(MyGridOrdPosition, ExchangeID, 0);
LATTICE_LAYOUT(MyGridOrdPosition, SecurityID, 1);
LATTICE_LAYOUT(MyGridOrdPosition, AvailablePosition, 32);
LATTICE_LAYOUT(MyGridOrdPosition, CurrentPosition, 36);

// The string member ties this record to one standard library: 32 bytes is
// libstdc++'s string of the C++11 ABI.
static_assert(sizeof(std::string) == 32, "the standard library both libraries share");
static_assert(sizeof(MyGridOrdMarketData) == 128, "quote record size");
static_assert(std::is_standard_layout<MyGridOrdMarketData>::value, "fixed layout");
LATTICE_LAYOUT(MyGridOrdMarketData, SecurityKey, 0);
LATTICE_LAYOUT(MyGridOrdMarketData, QuoteText, 32);
LATTICE_LAYOUT(MyGridOrdMarketData, QuotePrice1, 48);
LATTICE_LAYOUT(MyGridOrdMarketData, QuotePrice2, 56);
LATTICE_LAYOUT(MyGridOrdMarketData, LastPrice, 64);
LATTICE_LAYOUT(MyGridOrdMarketData, AskPrice1, 72);
LATTICE_LAYOUT(MyGridOrdMarketData, BidPrice1, 80);
LATTICE_LAYOUT(MyGridOrdMarketData, UpperLimitPrice, 88);
LATTICE_LAYOUT(MyGridOrdMarketData, LowerLimitPrice, 96);
LATTICE_LAYOUT(MyGridOrdMarketData, QuotePrice3, 104);
LATTICE_LAYOUT(MyGridOrdMarketData, UpdateTime, 112);
LATTICE_LAYOUT(MyGridOrdMarketData, QuoteCode, 121);
LATTICE_LAYOUT(MyGridOrdMarketData, QuoteNumber, 124);

#undef LATTICE_LAYOUT

// Order classes by the account's status codes ('3' partly traded, '4' all
// traded, '5' partly traded and cancelled, '6' cancelled, '7' rejected by
// the exchange) and the send state.
inline bool GridOrdIsOrderWorking(char localStatus, char orderStatus)
{
    if (localStatus == 'B' || localStatus == 'C')
        return false;
    return orderStatus != '4' && orderStatus != '5' && orderStatus != '6' && orderStatus != '7';
}

inline bool GridOrdIsOrderTraded(char orderStatus)
{
    return orderStatus == '3' || orderStatus == '4' || orderStatus == '5';
}

inline bool GridOrdIsOrderRejected(char orderStatus)
{
    return orderStatus == '7';
}

// The new-trading-day rule: one more trading day, the day's statistics
// belong to tradingDay and start again from zero.
inline void GridOrdApplyNewTradingDay(GridOrdTaskField &task, int32_t tradingDay)
{
    ++task.TradingDays;
    task.UpdateDate = tradingDay;
    task.TodayBuyTimes = task.TodaySellTimes = 0;
    task.TodayBuyOrderVolume = task.TodaySellOrderVolume = 0;
    task.TodayBuyTradeVolume = task.TodaySellTradeVolume = 0;
    task.ReservedAmount[2] = task.ReservedAmount[3] = 0;
    task.TodayBuyTradeAmount = task.TodaySellTradeAmount = 0;
    task.SellCount = task.BuyCount = 0;
}

namespace detail {
// Copies a text field into one of the same width; the copy always ends in
// a NUL, whatever the source holds.
template <size_t N>
inline void copyTextField(char (&to)[N], const char (&from)[N])
{
    size_t n = 0;
    while (n < N - 1 && from[n])
        ++n;
    std::memcpy(to, from, n);
    std::memset(to + n, 0, N - n);
}
} // namespace detail

// The stored image of a task, built from zero field by field.
inline GridOrdTaskFileField ToTaskFileField(const GridOrdTaskField &t)
{
    GridOrdTaskFileField f;
    std::memset(&f, 0, sizeof f);
    f.TaskID = t.TaskID;
    detail::copyTextField(f.SecurityLabel, t.SecurityLabel);
    detail::copyTextField(f.SecurityKey, t.SecurityKey);
    detail::copyTextField(f.SecurityID, t.SecurityID);
    f.ExchangeID = t.ExchangeID;
    f.TriggerType = t.TriggerType;
    f.PriceType = t.PriceType;
    detail::copyTextField(f.StartTime, t.StartTime);
    detail::copyTextField(f.EndTime, t.EndTime);
    f.IsAutoStartStop = t.IsAutoStartStop;
    f.BasePriceType = t.BasePriceType;
    f.CustomBasePrice = t.CustomBasePrice;
    f.RiseAmplitude = t.RiseAmplitude;
    f.FallAmplitude = t.FallAmplitude;
    f.RiseFloat = t.RiseFloat;
    f.FallFloat = t.FallFloat;
    f.AmplitudeType = t.AmplitudeType;
    f.ObservePriceType = t.ObservePriceType;
    f.QuoteOptimize = t.QuoteOptimize;
    f.QuoteOptimizeType = t.QuoteOptimizeType;
    f.VolumeType = t.VolumeType;
    f.BasePriceUpdateType = t.BasePriceUpdateType;
    f.BuyVolumePerGrid = t.BuyVolumePerGrid;
    f.SellVolumePerGrid = t.SellVolumePerGrid;
    f.BuyDirection = t.BuyDirection;
    f.SellDirection = t.SellDirection;
    f.MaxPosition = t.MaxPosition;
    f.MinPosition = t.MinPosition;
    f.MaxBuyCount = t.MaxBuyCount;
    f.MaxSellCount = t.MaxSellCount;
    f.UpperPrice = t.UpperPrice;
    f.LowerPrice = t.LowerPrice;
    f.UpperPriceAction = t.UpperPriceAction;
    f.LowerPriceAction = t.LowerPriceAction;
    f.CreateDate = t.CreateDate;
    f.UpdateDate = t.UpdateDate;
    f.CreateTicks = t.CreateTicks;
    f.TradingDays = t.TradingDays;
    f.TotalBuyTimes = t.TotalBuyTimes;
    f.TotalSellTimes = t.TotalSellTimes;
    f.TodayBuyTimes = t.TodayBuyTimes;
    f.TodaySellTimes = t.TodaySellTimes;
    f.TotalBuyOrderVolume = t.TotalBuyOrderVolume;
    f.TotalSellOrderVolume = t.TotalSellOrderVolume;
    f.TodayBuyOrderVolume = t.TodayBuyOrderVolume;
    f.TodaySellOrderVolume = t.TodaySellOrderVolume;
    f.TotalBuyTradeVolume = t.TotalBuyTradeVolume;
    f.TotalSellTradeVolume = t.TotalSellTradeVolume;
    f.TodayBuyTradeVolume = t.TodayBuyTradeVolume;
    f.TodaySellTradeVolume = t.TodaySellTradeVolume;
    std::memcpy(f.ReservedAmount, t.ReservedAmount, sizeof f.ReservedAmount);
    f.TotalBuyTradeAmount = t.TotalBuyTradeAmount;
    f.TotalSellTradeAmount = t.TotalSellTradeAmount;
    f.TodayBuyTradeAmount = t.TodayBuyTradeAmount;
    f.TodaySellTradeAmount = t.TodaySellTradeAmount;
    f.SellCount = t.SellCount;
    f.BuyCount = t.BuyCount;
    f.RealTimeBasePrice = t.RealTimeBasePrice;
    return f;
}

// A task read back from its stored image: stopped, every text terminated,
// the day's statistics restarted when the image belongs to another trading
// day. The image comes from a file anyone may have written: false (and out
// untouched) for a task id that is not positive.
inline bool FromTaskFileField(const GridOrdTaskFileField &f, int32_t currentTradingDay, GridOrdTaskField &out)
{
    if (f.TaskID <= 0)
        return false;
    GridOrdTaskField t;
    std::memset(static_cast<void *>(&t), 0, sizeof t);
    t.TaskID = f.TaskID;
    detail::copyTextField(t.SecurityLabel, f.SecurityLabel);
    detail::copyTextField(t.SecurityKey, f.SecurityKey);
    detail::copyTextField(t.SecurityID, f.SecurityID);
    t.ExchangeID = f.ExchangeID;
    t.TriggerType = f.TriggerType;
    t.PriceType = f.PriceType;
    detail::copyTextField(t.StartTime, f.StartTime);
    detail::copyTextField(t.EndTime, f.EndTime);
    t.IsAutoStartStop = f.IsAutoStartStop;
    t.BasePriceType = f.BasePriceType;
    t.CustomBasePrice = f.CustomBasePrice;
    t.RiseAmplitude = f.RiseAmplitude;
    t.FallAmplitude = f.FallAmplitude;
    t.RiseFloat = f.RiseFloat;
    t.FallFloat = f.FallFloat;
    t.AmplitudeType = f.AmplitudeType;
    t.ObservePriceType = f.ObservePriceType;
    t.QuoteOptimize = f.QuoteOptimize;
    t.QuoteOptimizeType = f.QuoteOptimizeType;
    t.VolumeType = f.VolumeType;
    t.BasePriceUpdateType = f.BasePriceUpdateType;
    t.BuyVolumePerGrid = f.BuyVolumePerGrid;
    t.SellVolumePerGrid = f.SellVolumePerGrid;
    t.BuyDirection = f.BuyDirection;
    t.SellDirection = f.SellDirection;
    t.MaxPosition = f.MaxPosition;
    t.MinPosition = f.MinPosition;
    t.MaxBuyCount = f.MaxBuyCount;
    t.MaxSellCount = f.MaxSellCount;
    t.UpperPrice = f.UpperPrice;
    t.LowerPrice = f.LowerPrice;
    t.UpperPriceAction = f.UpperPriceAction;
    t.LowerPriceAction = f.LowerPriceAction;
    t.Status = '4';
    t.CreateDate = f.CreateDate;
    t.UpdateDate = f.UpdateDate;
    t.CreateTicks = f.CreateTicks;
    t.TradingDays = f.TradingDays;
    t.TotalBuyTimes = f.TotalBuyTimes;
    t.TotalSellTimes = f.TotalSellTimes;
    t.TodayBuyTimes = f.TodayBuyTimes;
    t.TodaySellTimes = f.TodaySellTimes;
    t.TotalBuyOrderVolume = f.TotalBuyOrderVolume;
    t.TotalSellOrderVolume = f.TotalSellOrderVolume;
    t.TodayBuyOrderVolume = f.TodayBuyOrderVolume;
    t.TodaySellOrderVolume = f.TodaySellOrderVolume;
    t.TotalBuyTradeVolume = f.TotalBuyTradeVolume;
    t.TotalSellTradeVolume = f.TotalSellTradeVolume;
    t.TodayBuyTradeVolume = f.TodayBuyTradeVolume;
    t.TodaySellTradeVolume = f.TodaySellTradeVolume;
    std::memcpy(t.ReservedAmount, f.ReservedAmount, sizeof t.ReservedAmount);
    t.TotalBuyTradeAmount = f.TotalBuyTradeAmount;
    t.TotalSellTradeAmount = f.TotalSellTradeAmount;
    t.TodayBuyTradeAmount = f.TodayBuyTradeAmount;
    t.TodaySellTradeAmount = f.TodaySellTradeAmount;
    t.SellCount = f.SellCount;
    t.BuyCount = f.BuyCount;
    t.RealTimeBasePrice = f.RealTimeBasePrice;
    if (t.UpdateDate != currentTradingDay)
        GridOrdApplyNewTradingDay(t, currentTradingDay);
    out = t;
    return true;
}

// Message types of LatticeEngineOrdSpi::RspPostMessage.
enum GridOrdMessageType : int {
    GridOrdMsgLog = 2,            // std::string*: "hh:mm:ss" + text; the receiver deletes it
    GridOrdMsgOrder = 3,          // GridOrdOrderField*: the engine's, valid until OnOrderSent names it
    GridOrdMsgCancel = 4,         // GridOrdOrderActionField*: the receiver deletes it
};

// The caller's side. The queries (slots 0 to 5, GridOrdRtnTaskAdded and
// GridOrdRtnTaskDeleted) come only from inside an api operation, on the
// caller's thread. The notifications, texts and pushes also come from the
// engine's worker threads: hand them to your own thread without blocking,
// and never call back into the engine from them.
class LatticeEngineOrdSpi {
public:
    /* 0*/ virtual bool GridOrdGetMarketData(const std::string &securityKey, MyGridOrdMarketData *out) = 0;
    /* 1*/ virtual bool GridOrdGetSecurityInfo(const std::string &securityKey, MyGridOrdSecInfo *out) = 0;
    /* 2*/ virtual bool GridOrdGetPosition(const std::string &securityKey, MyGridOrdPosition *out) = 0;
    /* 3*/ virtual bool GridOrdGetAccountMoney(double *out) = 0;
    // "front_session_orderRef", empty without a session; not called by the engine.
    /* 4*/ virtual std::string GridOrdGetFSOKey(int orderRef) = 0;
    // Subscribe the security's level-1 quotes, so that OnRtnMarketData follows.
    /* 5*/ virtual void GridOrdReqSubscribeMD(const std::string &securityKey) = 0;
    // Notifications carry no data: read the tasks again.
    /* 6*/ virtual void GridOrdRtnTaskAdded(int /*taskId*/) {}
    /* 7*/ virtual void GridOrdRtnTaskChanged(int /*taskId*/) {}
    /* 8*/ virtual void GridOrdRtnTaskDeleted() {}
    // Debug traces, whole.
    /* 9*/ virtual void RspText(const char * /*text*/) {}
    // A line for the grid strategy log, at most 500 bytes.
    /*10*/ virtual void RspLogInsert(const char * /*text*/) {}
    // A message for the user, at most 500 bytes.
    /*11*/ virtual void RspMessageBox(const char * /*text*/) {}
    // See GridOrdMessageType.
    /*12*/ virtual void RspPostMessage(int /*type*/, void * /*data*/) {}

protected:
    ~LatticeEngineOrdSpi() = default;
};

class MYLATTICEENGINEORDAPI_EXPORT LatticeEngineOrdApi {
public:
    // A new engine without a callback object; the caller ends it with Release().
    static LatticeEngineOrdApi *CreateGridOrderApi();
    static const char *GetApiVersion();   // "GridOrdApi_v1.0.0_20240517"

    // Ends the engine: its workers are joined, its tasks and every order
    // record it pushed are freed. Posted pushes must not be used afterwards.
    /* 0*/ virtual void Release() = 0;
    // With a callback object registered: a new, empty engine (replacing any
    // earlier one with all its tasks). Before, every operation does nothing
    // and answers 0, false or empty.
    /* 1*/ virtual void Init() = 0;
    /* 2*/ virtual int Reserved() = 0;
    /* 3*/ virtual void RegisterSpi(LatticeEngineOrdSpi *spi) = 0;
    // Standard output, then RspText; never read as a format.
    /* 4*/ virtual void WriteLog(const char *text) = 0;
    /* 5*/ virtual int SetLanguage(int language) = 0;   // 0 Chinese, 1 English
    /* 6*/ virtual int GetLanguage() = 0;
    /* 7*/ virtual void SetApiType(int apiType) = 0;     // 1 stock, 2 credit, -1 other
    // The account's trading data were loaded again; isNewDay: a new trading
    // day (yyyymmdd text): every task restarts its day's statistics, forgets
    // its orders of the day and is paused.
    /* 8*/ virtual void OnTDDataCleared(bool isNewDay, std::string tradingDay) = 0;
    // Drops the cached quote of the key, or every cached quote for "".
    /* 9*/ virtual void OnMDConnectionState(std::string securityKey) = 0;
    /*10*/ virtual void OnUpdateAllSecurity() = 0;
    /*11*/ virtual void OnUpdateTradingAccount() = 0;
    /*12*/ virtual void OnUpdatePosition() = 0;
    // 1, 2, 3 ...; after AddTask, above the largest id added.
    /*13*/ virtual int GetNextTaskID() = 0;
    // Tasks with a positive id not yet known; others are skipped.
    /*14*/ virtual void AddTask(const std::vector<GridOrdTaskField> &tasks) = 0;
    // Replaces the parameters (bytes 0 to 183) of known tasks; unknown ones are added.
    /*15*/ virtual void ModifyTask(const std::vector<GridOrdTaskField> &tasks) = 0;
    // True when at least one id was known.
    /*16*/ virtual bool StartTasks(const std::vector<int> &ids) = 0;
    /*17*/ virtual void PauseTasks(const std::vector<int> &ids) = 0;
    /*18*/ virtual bool StopTasks(const std::vector<int> &ids) = 0;
    /*19*/ virtual void DeleteTasks(const std::vector<int> &ids) = 0;
    // Copies, in ascending task id.
    /*20*/ virtual std::vector<GridOrdTaskField> GetVecTask() = 0;
    // A copy, or the default record (TaskID -1) for an unknown id.
    /*21*/ virtual GridOrdTaskField GetOneTask(int id) = 0;
    /*22*/ virtual void OnRtnMarketData(std::string securityKey) = 0;
    /*23*/ virtual void OnUpdatePositionBySecurity(std::string securityKey) = 0;
    // The caller has tried to send the pushed order of that LocalOrderNo and
    // written the result into the pushed record (LocalStatus 'A' or 'B',
    // OrderStatus 0, FrontID, SessionID, OrderRef). The record is not valid
    // after this call.
    /*24*/ virtual void OnOrderSent(int taskId, int localOrderNo) = 0;
    // A report of a sent order under its "front_session_orderRef" key; the
    // engine copies the record (the caller's own copy of the order).
    /*25*/ virtual void OnRtnOrder(int taskId, std::string fsoKey, const GridOrdOrderField *order) = 0;
    /*26*/ virtual void OnRtnTrade(int taskId, const GridOrdTradeField *trade) = 0;
    // Call it from a timer (the grid panels use 1000 ms).
    /*27*/ virtual void CheckAutoStartStop() = 0;

protected:
    // Ended through Release(), never deleted by the caller.
    ~LatticeEngineOrdApi() = default;
};

} // namespace MYLATTICEENGINEORDAPI

// Unmangled entry points for binding by absolute path.
extern "C" {
MYLATTICEENGINEORDAPI_EXPORT MYLATTICEENGINEORDAPI::LatticeEngineOrdApi *CreateGridOrderApi();
MYLATTICEENGINEORDAPI_EXPORT const char *GetGridOrderApiVersion();
}

namespace MYLATTICEENGINEORDAPI {
using CreateGridOrderApiFn = LatticeEngineOrdApi *(*)();
using GetGridOrderApiVersionFn = const char *(*)();
constexpr const char *kCreateGridOrderApiSymbol = "CreateGridOrderApi";
constexpr const char *kGetGridOrderApiVersionSymbol = "GetGridOrderApiVersion";
} // namespace MYLATTICEENGINEORDAPI
