#pragma once

// Small enumerations shared by every part of the terminal. They are plain
// int-backed enums so that stored numbers and switch statements work
// unchanged.

namespace LOZ_SC_Space {

// Account kind.
enum ApiType : int {
    ApiType_Unknown = 0,
    ApiType_Stock = 1,
    ApiType_Credit = 2,
    ApiType_SOption = 3,
};

// Stock and credit accounts share the spot market's rules and tables.
inline bool isStockOrCredit(ApiType t)
{
    return t == ApiType_Stock || t == ApiType_Credit;
}

// Strategy kind carried by strategy order and trade records; written
// StrategyType::TWAP and so on, and converts to int like the others.
enum StrategyType : int {
    None = 0,
    TWAP = 1,
    POV = 2,
    Grid = 3,
};

// Channel of the daily loggers; 3 and unknown values go to the general log.
enum LogType : int {
    LogType_General = 0,
    LogType_TWAP = 1,
    LogType_POV = 2,
    LogType_CompCond = 4,
    LogType_SchedOrd = 5,
    LogType_GridOrd = 6,
    LogType_Iceberg = 7,
    LogType_TrigOrd = 8,
};

} // namespace LOZ_SC_Space
