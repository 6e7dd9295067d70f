#pragma once

// Plain records that the strategy engines and the terminal exchange by
// pointer. Every library is built from this one declaration: field order and
// widths are the interface. Text fields are NUL-terminated, ASCII or GBK.

#include "MiruKplRecords.h"
#include "MiruLev1Api.h"

#include <cstdint>

namespace MYSTRATEGYBASEAPI {

// Status of a task; the engines own the values.
enum class StrategyStatus : int32_t {
    Initial = 0,
    Running = 1,
    Stopped = -1,
    Finished = -2,
    ManualStop = -3,
    Paused = -4,
    AutoPaused = -5,
};

// One TWAP or POV task as the task tables show it.
struct MyStrategyField {
    int32_t Language;        // 0 Chinese, 1 English
    int32_t ApiType;         // 1 stock, 2 credit
    int32_t StrategyType;    // 1 TWAP, 2 POV
    int32_t StrategyID;      // unique within one engine
    char SecurityCode[20];   // exchange prefix and digits, e.g. "SH600000"
    char SecurityKey[10];    // security id + "_" + exchange character
    char StrategyName[100];
    int32_t Status;          // StrategyStatus
    char StatusTime[20];     // "hh:mm:ss" of the last status change
    double AvgTradePrice;    // meaningful while TradedVolume > 0
    char Direction;          // platform direction code
    char IsAdditional;       // 1 during a cancel-and-replenish run
    int64_t TotalVolume;
    int64_t ReservedVolume;
    int64_t TradedVolume;    // of the current run
    int64_t PendingVolume;   // issued in the current run less TradedVolume
    int32_t CurrentRound;    // time slice being executed, -1 before the first
    char MarketDataTime[20]; // update time of the last quote the task read
};

// One order of a task placed earlier in the trading day, as the counter
// reports it, handed to the task when it is restored on that day: a resumed
// or additional run counts it as done, and its later returns reach the task.
struct MyTaskDayOrderField {
    char InsertTime[9];      // "hh:mm:ss" the counter took the order
    int64_t TradedVolume;
    double TradedAmount;
    int64_t WorkingVolume;   // still working at the counter
    // The counter's record; all zero when only the figures above are known.
    MIRUKPL::OrderBody Order;
};

// What a task's runs of the day were, kept with the task across a restart
// on that day: the status it had, its start, stop and pause counts, and the
// number of its latest fresh run (a start that is no resume), which its
// orders carry in their tag after a "~" ("7~2", POV "7P~2").
struct MyTaskRunState {
    int32_t Status;          // StrategyStatus
    int64_t StartCount;
    int64_t StopCount;
    int64_t PauseCount;
    int64_t RunNumber;       // 0 when not known
};

// A strategy-side quote, field for field the merged quote of the terminal.
struct MyMarketDataField {
    char SecurityID[7];
    char ExchangeID;
    int32_t MDSource;        // 1 level-1 only, 2 best levels from the enhanced quote
    int32_t UpdateTimeL1;    // hhmmss * 1000 + ms
    int32_t UpdateTimeL2;    // same encoding, only when MDSource is 2
    char TradingDay[9];
    double RefPrice1;
    double RefPrice2;
    int64_t Volume;
    double Turnover;
    double LastPrice;
    double AskPrice5;
    double AskPrice4;
    double AskPrice3;
    double AskPrice2;
    double AskPrice1;
    double BidPrice1;
    double BidPrice2;
    double BidPrice3;
    double BidPrice4;
    double BidPrice5;
    int64_t AskVolume5;
    int64_t AskVolume4;
    int64_t AskVolume3;
    int64_t AskVolume2;
    int64_t AskVolume1;
    int64_t BidVolume1;
    int64_t BidVolume2;
    int64_t BidVolume3;
    int64_t BidVolume4;
    int64_t BidVolume5;
    double UpperLimitPrice;
    double LowerLimitPrice;
    double RefPrice3;
    char TradingPhase;       // '2' or 0: continuous trading
    int32_t ExtraValue;
};

// An order an engine asks the terminal to send (event 50001). Allocated by
// the engine, freed by the sender.
struct MyOrderInsertInfo {
    char ExchangeID;
    char SecurityID[31];
    char Direction;
    double LimitPrice;
    int32_t Volume;
    char StrategyTag[33];    // the strategy id as decimal text
    int32_t IInfo;           // 0 first order, else the value of the order it replaces
    MIRULEV1API::CMIRUMkplMarketDataField MarketSnapshot;
    int32_t StrategyType;
    int32_t StrategyID;
    int32_t SliceIndex;
    int64_t StartCount;
    int32_t PriceType;       // 3 market, 12 limit, others best-price levels
};

// A cancel an engine asks the terminal to send (event 50002).
struct MyOrderActionInfo {
    int32_t FrontID;
    int32_t SessionID;
    int32_t OrderRef;
    char OrderSysID[21];
    char InvestorID[16];
    char StrategyTag[33];
    char SecurityID[31];
    char ExchangeID;
    double LimitPrice;
    int32_t StrategyType;
};

} // namespace MYSTRATEGYBASEAPI
