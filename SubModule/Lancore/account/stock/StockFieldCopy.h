#pragma once
// Copying between the platform's fixed text fields: at most maxChars bytes
// of the source, never past its terminator or the destination's room; the
// rest of the destination is zero.

#include <algorithm>
#include <cstring>

namespace LOZ_SC_Space {

template <size_t N>
void copyField(char (&dst)[N], const char *src, size_t maxChars = N - 1)
{
    std::memset(dst, 0, N);
    const size_t n = strnlen(src, std::min(maxChars, N - 1));
    std::memcpy(dst, src, n);
}

} // namespace LOZ_SC_Space
