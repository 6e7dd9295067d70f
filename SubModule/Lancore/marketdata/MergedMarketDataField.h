#pragma once

#include "common/MetaTypeId.h"

#include <cstdint>
#include <memory>

namespace LOZ_SC_Space {

// One merged quote: the level-1 record with the enhanced record's fresher
// top-of-book values laid over it. The strategy engines' MyMarketDataField
// has the same members in the same order.
struct MergedMarketDataField
{
    char SecurityID[7];
    char ExchangeID;
    int32_t DataSource;          // 1 level-1 only; 2 enhanced values laid over
    int32_t Lev1UpdateTime;      // hhmmss * 1000 + milliseconds
    int32_t EnhancedUpdateTime;  // 0 until an enhanced record was laid over
    char TradingDay[9];
    double PreClosePrice;
    double RefPrice2;
    int64_t Volume;
    double Turnover;
    double LastPrice;
    double AskPrice5, AskPrice4, AskPrice3, AskPrice2, AskPrice1;
    double BidPrice1, BidPrice2, BidPrice3, BidPrice4, BidPrice5;
    int64_t AskVolume5, AskVolume4, AskVolume3, AskVolume2, AskVolume1;
    int64_t BidVolume1, BidVolume2, BidVolume3, BidVolume4, BidVolume5;
    double UpperLimitPrice;
    double LowerLimitPrice;
    double RefPrice3;
    char TradingPhase;
    int32_t Lev1Code;
};

} // namespace LOZ_SC_Space

LAN_DECLARE_METATYPE(std::shared_ptr<LOZ_SC_Space::MergedMarketDataField>)
