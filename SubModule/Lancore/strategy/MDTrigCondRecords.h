#pragma once

#include "common/MetaTypeId.h"

#include <cstdint>
#include <memory>

namespace LOZ_SC_Space {

// One market-data trigger subscription.
struct ReqSubMDTrigCondField
{
    int32_t RegisterID;     // 0 from the caller; set by the manager on acceptance
    char SecurityID[7];
    char ExchangeID;
    int32_t TimeStart;      // hhmmss * 1000 + milliseconds
    int32_t TimeEnd;        // same encoding, inclusive
    int32_t ConditionType;  // 1 limit-up sealed-order decrease
    uint8_t IsOnce;         // 1: removed after its first firing
    uint8_t ParamF[4];
    int32_t ParamI[4];
    double ParamD[4];
};

struct ReqUnsubMDTrigCondField
{
    int32_t RegisterID;
};

} // namespace LOZ_SC_Space

LAN_DECLARE_METATYPE(std::shared_ptr<LOZ_SC_Space::ReqSubMDTrigCondField>)
LAN_DECLARE_METATYPE(std::shared_ptr<LOZ_SC_Space::ReqUnsubMDTrigCondField>)
