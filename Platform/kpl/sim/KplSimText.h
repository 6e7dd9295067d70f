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

// Copies src into a fixed text field, cut to fit, always NUL-terminated.
template <size_t N>
inline void put(char (&dst)[N], const std::string& src)
{
    const size_t n = src.size() < N - 1 ? src.size() : N - 1;
    std::memcpy(dst, src.data(), n);
    std::memset(dst + n, 0, N - n);
}

template <size_t N>
inline void put(char (&dst)[N], const char* src)
{
    put(dst, std::string(src ? src : ""));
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
