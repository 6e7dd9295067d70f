#pragma once
// Text for the strategy engines. The engines hand the terminal 8-bit GBK
// text (the callbacks decode it as GBK); their own sources are UTF-8, so a
// literal goes through LAN_GBK once per call site. Fixed-width record fields
// are filled by bounded copies that never split a GBK character.

#include <iconv.h>

#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace lanengine {

// Text from one encoding to another; a character the target lacks, or a
// broken sequence, becomes '?'.
inline std::string convertText(const char *to, const char *from, const std::string &text)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return text;
    std::string out;
    out.resize(text.size() * 3 + 4);   // enough for GBK to UTF-8, the wider way
    char *in = const_cast<char *>(text.data());
    size_t inLeft = text.size();
    char *dst = &out[0];
    size_t dstLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != size_t(-1))
            break;
        if (errno == E2BIG || dstLeft == 0)
            break;
        *dst++ = '?';
        --dstLeft;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

inline std::string utf8ToGbk(const std::string &utf8)
{
    return convertText("GBK", "UTF-8", utf8);
}

// For tests and readers of engine output.
inline std::string gbkToUtf8(const std::string &gbk)
{
    return convertText("UTF-8", "GBK", gbk);
}

// The longest prefix of a GBK text of at most maxBytes bytes that ends on a
// character boundary.
inline size_t gbkPrefixLength(const char *text, size_t length, size_t maxBytes)
{
    size_t i = 0;
    while (i < length) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t width = (c >= 0x81 && c <= 0xFE && i + 1 < length) ? 2 : 1;
        if (i + width > maxBytes)
            break;
        i += width;
    }
    return i;
}

inline std::string gbkCut(const std::string &text, size_t maxBytes)
{
    return text.substr(0, gbkPrefixLength(text.data(), text.size(), maxBytes));
}

// Fills a fixed text field: at most N - 1 bytes cut at a character
// boundary, the rest zero.
template <size_t N>
void copyText(char (&dst)[N], const char *src, size_t srcLength)
{
    std::memset(dst, 0, N);
    if (!src)
        return;
    std::memcpy(dst, src, gbkPrefixLength(src, srcLength, N - 1));
}

template <size_t N>
void copyText(char (&dst)[N], const std::string &src)
{
    copyText(dst, src.data(), src.size());
}

// The text of a fixed field of a record (it may lack its terminator).
template <size_t N>
std::string fieldText(const char (&src)[N])
{
    return std::string(src, strnlen(src, N));
}

// printf into a std::string.
inline std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
inline std::string format(const char *fmt, ...)
{
    char small[256];
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    if (size_t(n) < sizeof small) {
        out.assign(small, size_t(n));
    } else {
        out.resize(size_t(n) + 1);
        std::vsnprintf(&out[0], out.size(), fmt, again);
        out.resize(size_t(n));
    }
    va_end(again);
    return out;
}

// Prices in log lines: fixed notation, three decimals.
inline std::string price3(double value)
{
    return format("%.3f", value);
}

} // namespace lanengine

// A GBK copy of a UTF-8 literal, converted once per call site.
#define LAN_GBK(literal)                                                            \
    ([]() -> const std::string & {                                                  \
        static const std::string converted = ::lanengine::utf8ToGbk(literal);       \
        return converted;                                                           \
    }())
