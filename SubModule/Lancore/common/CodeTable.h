#pragma once

#include "common/LanTypes.h"

#include <QString>

#include <array>
#include <initializer_list>
#include <utility>

// Tables that the lookups index are built before any other object of the
// library, so a lookup from another file's load-time code finds them ready;
// the lookups themselves then need no first-use guard.
#if defined(__GNUC__) || defined(__clang__)
#define LAN_EARLY_INIT __attribute__((init_priority(200)))
#else
#define LAN_EARLY_INIT
#endif

namespace LOZ_SC_Space {

// A code-character vocabulary: one flat array over every byte value, codes
// without a row holding the fallback. A lookup is one index and the texts are
// shared literals, so a table cell costs no allocation and no branch.
class CodeTable
{
public:
    CodeTable(std::initializer_list<std::pair<char, QString>> rows, const QString &fallback)
        : m_fallback(fallback)
    {
        m_text.fill(fallback);
        for (const auto &r : rows)
            m_text[static_cast<unsigned char>(r.first)] = r.second;
    }

    const QString &operator()(char code) const noexcept { return m_text[static_cast<unsigned char>(code)]; }

    const QString &fallback() const noexcept { return m_fallback; }

private:
    std::array<QString, 256> m_text;
    QString m_fallback;
};

// The vocabularies of one code field by account kind: slot 1 stock, 2
// credit, 3 stock option; slot 0 serves every other kind.
struct KindTables
{
    const CodeTable *kind[4];

    const QString &operator()(ApiType apiType, char code) const noexcept
    {
        const unsigned k = static_cast<unsigned>(apiType);
        return (*kind[k <= 3u ? k : 0u])(code);
    }
};

// A set of code characters, for the multi-member predicates; built at
// compile time.
class CodeSet
{
public:
    constexpr explicit CodeSet(const char *members)
    {
        for (const char *p = members; *p; ++p)
            m_in[static_cast<unsigned char>(*p)] = true;
    }
    constexpr bool contains(char code) const noexcept { return m_in[static_cast<unsigned char>(code)]; }

private:
    std::array<bool, 256> m_in{};
};

} // namespace LOZ_SC_Space
