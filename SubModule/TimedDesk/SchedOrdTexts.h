#pragma once
// Names and bounded text copies the scheduled order desk shares.

#include "common/Util.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <string>

namespace LOZ_SC_Space {

// The engine's price type names, codes 0 to 17; empty for any other code.
inline QString schedOrdPriceTypeName(int priceType)
{
    static const char *const names[18] = {"最新价", "卖一价", "买一价",   "市价",     "卖二价",     "买二价",
                                          "卖三价", "买三价", "卖四价",   "买四价",   "卖五价",     "买五价",
                                          "自定价", "昨收盘价", "涨停价", "跌停价",   "笼子买上限", "笼子卖下限"};
    return priceType >= 0 && priceType < 18 ? QString::fromUtf8(names[priceType]) : QString();
}

// A fixed text field: at most N - 1 bytes and a terminator.
template <size_t N>
void schedOrdCopyText(char (&dst)[N], const std::string &src)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, src.data(), std::min(src.size(), N - 1));
}

template <size_t N>
void schedOrdCopyText(char (&dst)[N], const char *src, size_t srcCapacity)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, src, std::min(strnlen(src, srcCapacity), N - 1));
}

// The text in the local 8-bit encoding, cut to whole characters within maxBytes.
inline std::string schedOrdCutText(QString text, size_t maxBytes)
{
    std::string bytes = Util::QStr2str(text);
    while (bytes.size() > maxBytes && !text.isEmpty()) {
        text.chop(1);
        bytes = Util::QStr2str(text);
    }
    return bytes;
}

} // namespace LOZ_SC_Space

namespace LOZ_SC_Space {

// The engine price type of an order-ticket price choice; 0 for any other.
inline int schedOrdPriceTypeOfChoice(int choice)
{
    switch (choice) {
    case 0: return 0;
    case 1: return 14;
    case 2: return 10;
    case 3: return 8;
    case 4: return 6;
    case 5: return 4;
    case 6: return 1;
    case 7: return 2;
    case 8: return 5;
    case 9: return 7;
    case 10: return 9;
    case 11: return 11;
    case 12: return 15;
    case 13: return 16;
    case 14: return 17;
    case 15: return 12;
    case 21: return 3;
    default: return 0;
    }
}

} // namespace LOZ_SC_Space
