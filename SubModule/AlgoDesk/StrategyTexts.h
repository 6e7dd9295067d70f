#pragma once
// Texts of the coded task parameters (price type, cancel type, execution
// mode, float unit, opposite depth), in the local 8-bit encoding of the
// strategy text table; Util::Str2QStr turns them into display text.
#include <string>

namespace LOZ_SC_Space {

std::string getPriceTypeText(int code, int language);
std::string getCancelTypeText(int code, int language);
std::string getIntervalModeText(int code, int language);
std::string getFloatUnitText(int code, int language);
std::string getOppoDepthText(int code, int language);

} // namespace LOZ_SC_Space
