#pragma once
// Plain records exchanged with the callers of the market-data service client.
// Texts are fixed NUL-terminated arrays; a copied text is cut to the array
// size less one byte, never inside a multibyte character.
#include <cstdint>

namespace DORVANEMDAPI {

// Requests, filled by the caller.
struct DorvaneReqUserLoginField
{
    char UserID[16];
    char Password[48];
};

struct DorvaneSpecificInstrumentField
{
    char InstrumentID[16];
    char ExchangeID;
};

struct DorvaneReqQryKDataField
{
    char InstrumentID[16];
    char ExchangeID;
    char KType;
    int64_t FromTime;
    int64_t ToTime;
};

struct DorvaneReqQryKDataByCountField
{
    char InstrumentID[16];
    char ExchangeID;
    char KType;
    int64_t FromTime;
    int32_t Count;
};

struct DorvaneReqQryTimeLineField
{
    char InstrumentID[16];
    char ExchangeID;
    int64_t FromTime;
    int64_t ToTime;
};

// Answers, filled by the socket worker.
struct DorvaneRspInfoField
{
    int32_t ErrorID;
    char ErrorMsg[32];
};

struct DorvaneRspUserLoginField
{
    char TradingDay[9];
    char LoginTime[18];
    char UserID[16];
    int32_t FrontID;
    int32_t SessionID;
};

struct DorvaneDepthMarketField
{
    char SecurityID[16];
    char ExchangeID;
    char SecurityName[41]; // GBK
    double LastPrice;
    char TradingDay[9];
    char UpdateTime[18];
};

struct DorvaneKDataField
{
    char InstrumentID[16];
    char ExchangeID;
    double lastPrice;
    int64_t volume;
    int64_t volumechange;
    int64_t openInterest;
    double updown;
    char updateTime[18];
    double updownper;
    char actionDay[9];
    double preSettlementPrice;
    double openPrice;
    double highestPrice;
    double lowestPrice;
    double upperlimitPrice;
    double lowerlimitPrice;
    double preClosePrice;
    double avgPrice;
    char tradingDay[9];
    double ma5;
    double ma10;
    double ma20;
    double ma60;
    double turnOver;
};

struct DorvaneRspQryKDataField
{
    char InstrumentID[16];
    char ExchangeID;
    char KType;
    int32_t FieldCount;
    DorvaneKDataField **Fields; // null when FieldCount < 1
};

struct DorvaneTimeLineField
{
    char InstrumentID[16];
    char ExchangeID;
    double LastPrice;
    int64_t VolumeChange;
    int64_t OpenInterest;
    double AvgPrice;
    char ActionDay[9];
    char UpdateTime[18];
    int64_t Volume;
};

struct DorvaneRspQryTimeLineField
{
    char InstrumentID[16];
    char ExchangeID;
    int32_t FieldCount;
    DorvaneTimeLineField **Fields; // null when FieldCount < 1
};

} // namespace DORVANEMDAPI
