/*
 * Turns task parameter codes into keys of the shared strategy text table; a code outside its range
 * yields an empty string without a lookup.
 */
#include "StrategyTexts.h"

#include "common/StrategyTextTable.h"

namespace LOZ_SC_Space {

namespace {

int priceTypeKey(int code)
{
    // The position is the code, so the order matters: code 3 gives key 16, and code 18 is past the
    // end and gives -1.
    static const int keys[] = {5, 10, 11, 16, 9, 12, 8, 13, 7, 14, 6, 15, 17, 56, 57, 58, 59, 60};
    return code >= 0 && code < int(sizeof keys / sizeof keys[0]) ? keys[code] : -1;
}

} // namespace

std::string getPriceTypeText(int code, int language)
{
    const int key = priceTypeKey(code);
    return key < 0 ? std::string() : getStrategyText(key, language);
}

std::string getCancelTypeText(int code, int language)
{
    // Codes 0 to 2 become keys 40 to 42.
    return code >= 0 && code <= 2 ? getStrategyText(40 + code, language) : std::string();
}

std::string getIntervalModeText(int code, int language)
{
    return code >= 0 && code <= 2 ? getStrategyText(81 + code, language) : std::string();
}

std::string getFloatUnitText(int code, int)
{
    return code == 0 ? std::string("tick") : code == 1 ? std::string("%") : std::string();
}

std::string getOppoDepthText(int code, int language)
{
    return code >= 1 && code <= 5 ? getStrategyText(50 + code, language) : std::string();
}

} // namespace LOZ_SC_Space
