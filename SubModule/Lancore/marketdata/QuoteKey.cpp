#include "marketdata/QuoteKey.h"

#include "common/Util.h"

#include <string>
#include <unordered_map>

namespace LOZ_SC_Space {

namespace {

// A feed gone wrong must not grow the cache without end; past this many
// securities a key is built each time.
constexpr size_t kMaxCached = 1 << 16;

} // namespace

QString quoteKey(const char *securityID, size_t length, char exchange)
{
    thread_local std::unordered_map<std::string, QString> cache;
    // Codes are short: the lookup string stays in its own buffer.
    std::string code(securityID, length);
    code += exchange;
    const auto it = cache.find(code);
    if (it != cache.end())
        return it->second;
    code.pop_back();
    const QString key = Util::GetSecurityKey(code.c_str(), exchange);
    if (cache.size() < kMaxCached) {
        code += exchange;
        cache.emplace(std::move(code), key);
    }
    return key;
}

} // namespace LOZ_SC_Space
