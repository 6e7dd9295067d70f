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
