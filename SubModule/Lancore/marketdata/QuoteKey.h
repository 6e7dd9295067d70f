#pragma once
// The security key ("<code>_<exchange>") of a quote record, made once per
// security and thread and then shared: a steady stream of quotes builds no
// strings.
#include "common/LancoreExport.h"

#include <QString>

#include <cstddef>
#include <cstring>

namespace LOZ_SC_Space {

// `length` characters of `securityID` (the code field may lack its NUL).
LANCORE_EXPORT QString quoteKey(const char *securityID, size_t length, char exchange);

template <size_t N>
QString quoteKey(const char (&securityID)[N], char exchange)
{
    return quoteKey(securityID, strnlen(securityID, N), exchange);
}

} // namespace LOZ_SC_Space
