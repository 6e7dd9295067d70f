#pragma once
// What a trader library sets aside in an account's flow folder when it
// opens the day's journal, and how the login answer words it. A file set
// aside keeps the journal's name with ".<suffix>-<yyyyMMdd-hhmmss>" (and
// "-<n>" when that name was taken) added; the login answer says
// "<what><savedAs><file name>". The library writes these names and words,
// the terminal reads them back to list the files a notice cannot name.
// Texts are UTF-8.

#include <cstring>

namespace MIRUKPL {

enum class FlowAside { TooLarge, Unreadable, Torn, Inconsistent };

struct FlowAsideKind {
    FlowAside kind;
    const char* suffix;    // after the journal's name and a dot
    const char* what;      // what befell the journal
    const char* savedAs;   // then the file's name
};

constexpr FlowAsideKind kFlowAsides[] = {
    {FlowAside::TooLarge, "too-large", "流水文件过大,", "已另存为"},
    {FlowAside::Unreadable, "unreadable", "流水无法读取,", "已另存为"},
    {FlowAside::Torn, "torn", "流水末尾损坏,", "已另存为"},
    {FlowAside::Inconsistent, "inconsistent", "流水与账不符,余下", "另存为"},
};

static_assert(kFlowAsides[0].kind == FlowAside::TooLarge && kFlowAsides[1].kind == FlowAside::Unreadable &&
                  kFlowAsides[2].kind == FlowAside::Torn && kFlowAsides[3].kind == FlowAside::Inconsistent,
              "kinds are listed in their order");

constexpr const FlowAsideKind& flowAside(FlowAside kind)
{
    return kFlowAsides[static_cast<int>(kind)];
}

// The kind a suffix names; null for none.
inline const FlowAsideKind* flowAsideBySuffix(const char* suffix)
{
    for (const FlowAsideKind& k : kFlowAsides)
        if (std::strcmp(k.suffix, suffix) == 0)
            return &k;
    return nullptr;
}

} // namespace MIRUKPL
