#pragma once
// Reading the fields of a task-file line: split at every ',' (no quoting),
// spaces trimmed, and numbers read whole with range checks, so that a field
// that is not a valid number is told apart instead of read as 0.

#include "EngineTicks.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace lanengine {
namespace fields {

// Fields of a line; a ',' at the very end makes no empty last field. Each
// field loses its leading and trailing spaces (0x20 only).
inline std::vector<std::string> splitFields(const std::string &line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < line.size()) {
        const size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    for (std::string &f : fields) {
        const size_t first = f.find_first_not_of(' ');
        if (first == std::string::npos) {
            f.clear();
            continue;
        }
        f = f.substr(first, f.find_last_not_of(' ') - first + 1);
    }
    return fields;
}

inline bool allDigits(const std::string &f)
{
    if (f.empty())
        return false;
    for (char c : f)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// An integer field: digits only, at most maxDigits of them.
inline bool integerField(const std::string &f, size_t maxDigits, int &out)
{
    if (!allDigits(f) || f.size() > maxDigits)
        return false;
    const long long v = std::strtoll(f.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return false;
    out = int(v);
    return true;
}

inline bool onlySpaceFrom(const char *end)
{
    for (; *end; ++end)
        if (!std::isspace(static_cast<unsigned char>(*end)))
            return false;
    return true;
}

// A whole decimal integer (optional sign) inside [lo, hi].
inline bool wholeInteger(const std::string &f, long long lo, long long hi, long long &out)
{
    if (f.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    const long long v = std::strtoll(f.c_str(), &end, 10);
    if (end == f.c_str() || errno == ERANGE || !onlySpaceFrom(end) || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// A whole finite decimal number.
inline bool wholeNumber(const std::string &f, double &out)
{
    if (f.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    const double v = std::strtod(f.c_str(), &end);
    if (end == f.c_str() || errno == ERANGE || !onlySpaceFrom(end) || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// hh:mm:ss from 00:00:00 to 23:59:59, the whole field.
inline bool timeField(const std::string &f, int &h, int &m, int &s)
{
    if (f.size() != 8 || !lanengine::parseTimeText(f, h, m, s))
        return false;
    return h <= 23 && m <= 59 && s <= 59;
}


} // namespace fields
} // namespace lanengine
