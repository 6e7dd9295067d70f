#pragma once
// Bounds-checked access to text fields of request records (on top of the
// broker's text helpers). Nothing is ever read past a field's end.

#include "KplSimExport.h"
#include "KplSimText.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace kplmdva {

using kplsim::put;
using kplsim::terminated;
using kplsim::text;

// Length of a C text of at most maxLen characters; -1 when no NUL comes
// within maxLen + 1 bytes (over-long or unterminated) or text is null.
inline int boundedLength(const char *text, size_t maxLen)
{
    if (!text)
        return -1;
    const void *nul = std::memchr(text, '\0', maxLen + 1);
    return nul ? int(static_cast<const char *>(nul) - text) : -1;
}

// UTF-8 to GBK.
KPLSIM_EXPORT std::string toGbk(const char *utf8);

} // namespace kplmdva
