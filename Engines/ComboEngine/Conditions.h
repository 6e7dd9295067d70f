#pragma once
// Evaluation of one condition item of a task against the data of one
// security: the latest quote, the figures (circulating shares, five-day
// average volume per minute) and the indicator values. The codes are those
// of CombCondConditionField; the README gives what each one tests.

#include "ComboEngineApi.h"

#include <string>
#include <vector>

namespace combo {

// Latest value of one subscribed indicator of a security.
struct IndexValue
{
    bool valid = false;
    std::string barTime;
    double ma = 0, close = 0;                          // MA
    double dif = 0, dea = 0, macd = 0, prevMacd = 0;   // MACD
    double rsv = 0, k = 0, d = 0, j = 0, prevK = 0, prevD = 0; // KDJ
};

// Memory of a price condition between quotes (crossings, extremes).
struct ConditionState
{
    bool seen = false;      // a price has been observed
    double prevPrice = 0;
    bool crossed = false;   // the first crossing happened
    double extreme = 0;     // lowest (rebound) or highest (pullback) since
    bool met = false;       // latched result of a crossing condition
};

struct Figures
{
    double floatShares = 0;         // 0 unknown
    double avgVolumePerMinute = 0;  // 0 unknown
};

// What a condition is evaluated against.
struct EvalInput
{
    const MIRULEV1API::CMIRUMkplMarketDataField *quote = nullptr;   // null: no quote yet
    Figures figures;
    // The value of an indicator of this security, null when none yet.
    const IndexValue *(*index)(const void *ctx, const MYCOMBOENGINEAPI::CompCondSubIndexField &) = nullptr;
    const void *indexCtx = nullptr;
};

struct ConditionResult
{
    bool known = false;     // the data to decide was there
    bool met = false;
    std::string value;      // what was observed, GBK
};

// The indicators and figures a condition needs.
std::vector<MYCOMBOENGINEAPI::CompCondSubIndexField> requiredIndexes(const MYCOMBOENGINEAPI::CombCondConditionField &c);
MYCOMBOENGINEAPI::CompCondRealTimeIndicator requiredFigures(const MYCOMBOENGINEAPI::CombCondConditionField &c);
// Whether the item kind is one this engine evaluates.
bool isKnownItem(const MYCOMBOENGINEAPI::CombCondConditionField &c);

ConditionResult evaluateCondition(const MYCOMBOENGINEAPI::CombCondConditionField &c, ConditionState &state,
                                  const EvalInput &in);

// Trading minutes from 09:30:00 to an update time "hh:mm:ss", the lunch
// break left out, between 1 and 240.
int tradingMinutes(const char *updateTime);

// Text of a number with the given decimals.
std::string fixed(double v, int decimals);

} // namespace combo
