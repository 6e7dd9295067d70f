#pragma once
// Text for the strategy engines. The engines hand the terminal 8-bit GBK
// text (the callbacks decode it as GBK); their sources are UTF-8, so a
// literal goes through LAN_GBK once per call site. Bounded copies of GBK
// text: a fixed field or buffer is never overrun, is always NUL-terminated,
// and a two-byte character is never cut in half.

#include <iconv.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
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

// Whether a fixed field holds exactly this text, without copying it out.
template <size_t N>
inline bool fieldIs(const char (&field)[N], const std::string &text)
{
    const size_t length = strnlen(field, N);
    return length == text.size() && std::memcmp(field, text.data(), length) == 0;
}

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

inline std::string gbkToUtf8(const std::string &gbk)
{
    return convertText("UTF-8", "GBK", gbk);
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
