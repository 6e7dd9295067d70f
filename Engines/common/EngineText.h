#pragma once
// Bounded copies of GBK text: a fixed field or buffer is never overrun, is
// always NUL-terminated, and a two-byte character is never cut in half.

#include <cstddef>
#include <cstring>
#include <string>

namespace lanengine {

// Bytes of the GBK text that fit in max bytes without splitting a character:
// a lead byte (0x81..0xFE) takes the next byte with it.
inline size_t gbkFit(const char *text, size_t len, size_t max)
{
    size_t n = 0;
    while (n < len) {
        const size_t width = static_cast<unsigned char>(text[n]) >= 0x81 && n + 1 < len ? 2 : 1;
        if (n + width > max)
            break;
        n += width;
    }
    return n;
}

inline std::string gbkCut(const std::string &text, size_t max)
{
    return text.substr(0, gbkFit(text.data(), text.size(), max));
}

// Copies at most maxChars bytes of the text into a field of N bytes, cut
// between characters; the rest of the field is zeroed.
template <size_t N>
inline void putText(char (&field)[N], const char *text, size_t len, size_t maxChars = N - 1)
{
    const size_t n = gbkFit(text, len, maxChars < N - 1 ? maxChars : N - 1);
    std::memcpy(field, text, n);
    std::memset(field + n, 0, N - n);
}

template <size_t N>
inline void putText(char (&field)[N], const std::string &text, size_t maxChars = N - 1)
{
    putText(field, text.data(), text.size(), maxChars);
}

// The text of a fixed field whose terminator may be missing.
template <size_t N>
inline std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

} // namespace lanengine
