#pragma once
// The trigger-order task of the desk and its trigger condition.

#include "HubEngineApi.h"

#include <QMetaType>

#include <cstddef>
#include <cstdint>

namespace LOZ_SC_Space {

// Trigger condition: a limit-up sealed order shrinking below a threshold
// inside a monitor window. Passed by value; 80 bytes.
struct TrigOrdConditionParamField
{
    char StartTime[9] = {};           // "hh:mm:ss"
    char EndTime[9] = {};
    bool IsMonitorWindow = true;      // false: watched at once after the start
    int32_t ConditionType = -1;       // 1 limit-up sealed order decrease
    bool IsReopenTrigger = false;     // also fires when the seal opens again
    bool IsByVolume = false;          // Threshold in lots, else in 10 000 yuan
    char Reserved1 = 0;
    char Reserved2 = 0;
    int32_t ReservedInt1 = 0;
    int32_t ReservedInt2 = 0;
    int32_t ReservedInt3 = 0;
    int32_t ReservedInt4 = 0;
    double Threshold = 0;
    double ReservedValue1 = 0;
    double ReservedValue2 = 0;
    double ReservedValue3 = 0;
};

static_assert(sizeof(TrigOrdConditionParamField) == 80, "TrigOrdConditionParamField layout");
static_assert(offsetof(TrigOrdConditionParamField, StartTime) == 0, "TrigOrdConditionParamField layout");
static_assert(offsetof(TrigOrdConditionParamField, EndTime) == 9, "TrigOrdConditionParamField layout");
static_assert(offsetof(TrigOrdConditionParamField, IsMonitorWindow) == 18, "TrigOrdConditionParamField layout");
static_assert(offsetof(TrigOrdConditionParamField, ConditionType) == 20, "TrigOrdConditionParamField layout");
static_assert(offsetof(TrigOrdConditionParamField, IsReopenTrigger) == 24, "TrigOrdConditionParamField layout");
static_assert(offsetof(TrigOrdConditionParamField, IsByVolume) == 25, "TrigOrdConditionParamField layout");
static_assert(offsetof(TrigOrdConditionParamField, ReservedInt1) == 28, "TrigOrdConditionParamField layout");
static_assert(offsetof(TrigOrdConditionParamField, Threshold) == 48, "TrigOrdConditionParamField layout");
static_assert(offsetof(TrigOrdConditionParamField, ReservedValue3) == 72, "TrigOrdConditionParamField layout");

// Trigger states (TrigOrdTaskField::MonitorStatus).
enum TrigOrdMonitorStatus : char {
    TOMS_Initial = '1',
    TOMS_Paused = '2',
    TOMS_WaitWindow = '3',
    TOMS_Monitoring = '4',
    TOMS_Triggered = '5',
};

struct TrigOrdTaskField
{
    int32_t TaskID = -1;
    int32_t SubReqID = -1;
    int32_t MainTaskID = -1;
    char CreateTime[9] = {};
    char SecurityKey[10] = {};
    char SecurityID[7] = {};
    char ExchangeID = 0;
    char Direction = 0;
    int32_t Volume = 0;
    TrigOrdConditionParamField ConditionParam;
    MYHUBENGINEAPI::MultiAlgoParamVariant ExecParam;
    char MonitorStatus = 0;
    char ExecStatus = 0;              // the engine main task's state '1'..'5', else 0
    int32_t TradeVolume = 0;
    double TradeAmount = 0;
    char TriggerTime[9] = {};
};

} // namespace LOZ_SC_Space

Q_DECLARE_METATYPE(LOZ_SC_Space::TrigOrdConditionParamField)
Q_DECLARE_METATYPE(MYHUBENGINEAPI::MultiAlgoParamVariant)
