#pragma once

#include <QString>

#include <array>
#include <initializer_list>
#include <utility>

namespace LOZ_SC_Space {

// A code-character vocabulary built once: lookup is one index into an array
// of implicitly shared strings, so a table cell costs no allocation.
class CodeTable
{
public:
    CodeTable(std::initializer_list<std::pair<char, QString>> rows, QString fallback)
        : m_fallback(std::move(fallback))
    {
        for (const auto &r : rows) {
            m_text[static_cast<unsigned char>(r.first)] = r.second;
            m_has[static_cast<unsigned char>(r.first)] = true;
        }
    }

    const QString &operator()(char code) const
    {
        const unsigned char i = static_cast<unsigned char>(code);
        return m_has[i] ? m_text[i] : m_fallback;
    }

    const QString &fallback() const { return m_fallback; }

private:
    std::array<QString, 256> m_text;
    std::array<bool, 256> m_has{};
    QString m_fallback;
};

// A set of code characters, for the multi-member predicates.
class CodeSet
{
public:
    explicit CodeSet(const char *members)
    {
        for (const char *p = members; *p; ++p)
            m_in[static_cast<unsigned char>(*p)] = true;
    }
    bool contains(char code) const { return m_in[static_cast<unsigned char>(code)]; }

private:
    std::array<bool, 256> m_in{};
};

} // namespace LOZ_SC_Space
