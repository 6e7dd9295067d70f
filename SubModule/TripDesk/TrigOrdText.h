#pragma once
// Copies of texts into the fixed 8-bit fields of the trigger-order records.

#include "common/Util.h"

#include <QString>

#include <cstring>
#include <string>

namespace LOZ_SC_Space {
namespace trigordtext {

// Bytes of a GBK text that fit in max without splitting a character.
inline size_t gbkFit(const std::string &text, size_t max)
{
    size_t n = 0;
    while (n < text.size()) {
        const size_t width = static_cast<unsigned char>(text[n]) >= 0x81 && n + 1 < text.size() ? 2 : 1;
        if (n + width > max)
            break;
        n += width;
    }
    return n;
}

// The text in the local code page, cut between characters to the field.
template <size_t N>
void putGbk(char (&field)[N], const QString &text)
{
    const std::string bytes = Util::QStr2str(text);
    const size_t n = gbkFit(bytes, N - 1);
    std::memcpy(field, bytes.data(), n);
    std::memset(field + n, 0, N - n);
}

template <size_t N>
void put(char (&field)[N], const QString &text)
{
    putGbk(field, text);
}

} // namespace trigordtext
} // namespace LOZ_SC_Space
