#pragma once
// The engine's texts are written in UTF-8 here and reach the terminal in its
// 8-bit code page, GBK.

#include <string>

namespace combo {

// GBK form of a UTF-8 text; characters GBK lacks become '?'.
std::string gbk(const std::string &utf8);

} // namespace combo
