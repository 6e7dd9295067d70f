#pragma once

namespace LOZ_SC_Space {

// Automatic split rule of the flash order entry for one security class.
struct FlashInsertSplitParam
{
    bool enabled = false;
    int mode = 0;          // 0 fixed, 1 decreasing, 2 random in range
    int basevol = 1000000; // orders of at least this quantity are split
    int uppervol = 1000000;
    int lowervol = 1000000;
    int decreasingvol = 10000;
};

using SplitParamField = FlashInsertSplitParam;

// Split rule of the stock-option order entry for one price kind.
struct OptionSplitParam
{
    bool enabled = false;
    int threshold = 0;
    int upper = 0;
    int lower = 0;
    int sleepvolume = 1;
    int sleepinterval = 1000;
};

} // namespace LOZ_SC_Space
