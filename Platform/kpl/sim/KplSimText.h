#pragma once
// Text helpers of the platform libraries: GBK conversion and bounded copies.

#include "KplSimExport.h"

#include <QString>

#include <cstddef>
#include <cstring>
#include <string>

namespace kplsim {

KPLSIM_EXPORT std::string toGbk(const QString& s);
KPLSIM_EXPORT QString fromGbk(const char* s);

// Bytes of GBK text that fit in max bytes without splitting a character:
// a lead byte (0x81..0xFE) takes the next byte with it.
inline size_t gbkFit(const char* gbk, size_t len, size_t max)
{
    size_t n = 0;
    while (n < len) {
        const size_t width = static_cast<unsigned char>(gbk[n]) >= 0x81 && n + 1 < len ? 2 : 1;
        if (n + width > max)
            break;
        n += width;
    }
    return n;
}

inline size_t gbkFit(const std::string& gbk, size_t max)
{
    return gbkFit(gbk.data(), gbk.size(), max);
}

// Copies src into a fixed text field of size bytes, cut to fit between
// characters, always NUL-terminated.
inline void putText(char* dst, size_t size, const char* src, size_t len)
{
    const size_t n = gbkFit(src, len, size - 1);
    std::memcpy(dst, src, n);
    std::memset(dst + n, 0, size - n);
}

inline void putText(char* dst, size_t size, const std::string& src)
{
    putText(dst, size, src.data(), src.size());
}

template <size_t N>
inline void put(char (&dst)[N], const std::string& src)
{
    putText(dst, N, src);
}

template <size_t N>
inline void put(char (&dst)[N], const char* src)
{
    putText(dst, N, src ? src : "", src ? std::strlen(src) : 0);
}

// A fixed text in GBK, converted once (text returns it; each call site has
// its own): the counter sends some with every order. Kept in a plain buffer
// that is never destroyed, since the market thread may still send one while
// the process's statics are going at exit.
template <class Text>
const char* fixedGbk(Text text)
{
    struct Buffer
    {
        char bytes[64];
    };
    static const Buffer gbk = [&text] {
        Buffer b{};
        putText(b.bytes, sizeof b.bytes, toGbk(text()));
        return b;
    }();
    return gbk.bytes;
}

// True when the field holds its terminating NUL inside its bounds.
template <size_t N>
inline bool terminated(const char (&field)[N])
{
    return std::memchr(field, 0, N) != nullptr;
}

// Text of a field already checked with terminated().
template <size_t N>
inline std::string text(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

} // namespace kplsim
