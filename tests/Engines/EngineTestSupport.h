#pragma once
// What the engine tests share: GBK text (the engines speak it), engine time
// of a Shanghai time of day, and the libraries an engine library needs.

#include <lanos/ShanghaiTime.h>

#include <QString>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {

inline QTextCodec *gbkCodec()
{
    static QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec;
}

// The GBK bytes of a UTF-8 text.
inline std::string gbk(const char *utf8)
{
    return gbkCodec()->fromUnicode(QString::fromUtf8(utf8)).toStdString();
}

// An engine text as UTF-8, for readable comparisons.
inline std::string utf8(const std::string &gbkText)
{
    return gbkCodec()->toUnicode(gbkText.data(), int(gbkText.size())).toStdString();
}

inline std::vector<std::string> utf8(const std::vector<std::string> &gbkTexts)
{
    std::vector<std::string> out;
    for (const std::string &t : gbkTexts)
        out.push_back(utf8(t));
    return out;
}

// Engine time (100-ns ticks since 1970) of a Shanghai time on 2024-01-09,
// whatever zone the test runs in.
inline int64_t at(int hour, int minute, int second, int millisecond = 0)
{
    return lanos::shanghai::unixSeconds(2024, 1, 9, hour, minute, second) * 10000000 + int64_t(millisecond) * 10000;
}

// An instant inside the Shanghai session and one before it, for the tests
// that prove a rule keeps the exchange's time on a machine in another zone.
struct SessionCase
{
    const char *name;
    int64_t now;
    bool inSession;
};
inline std::vector<SessionCase> sessionCases()
{
    return {{"inside the session", at(9, 45, 0), true}, {"before the session", at(8, 0, 0), false}};
}

// The DT_NEEDED names of a loaded library.
inline std::vector<std::string> neededLibraries(const std::string &path)
{
    std::vector<std::string> names;
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    link_map *map = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return names;
    const char *strings = nullptr;
    std::vector<ElfW(Xword)> offsets;
    for (const ElfW(Dyn) *d = map->l_ld; d->d_tag != DT_NULL; ++d) {
        if (d->d_tag == DT_STRTAB)
            strings = reinterpret_cast<const char *>(d->d_un.d_ptr);
        else if (d->d_tag == DT_NEEDED)
            offsets.push_back(d->d_un.d_val);
    }
    for (ElfW(Xword) offset : offsets)
        names.emplace_back(strings + offset);
    dlclose(handle);
    return names;
}

// An engine library is standard library only: nothing of Qt or of the
// terminal's own libraries among what it needs.
inline void expectStandaloneLibrary(const std::string &path)
{
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const std::vector<std::string> needed = neededLibraries(path);
    EXPECT_FALSE(needed.empty());
    for (const std::string &name : needed) {
        EXPECT_EQ(name.find("Qt"), std::string::npos) << name;
        EXPECT_EQ(name.find("Lancore"), std::string::npos) << name;
    }
    dlclose(handle);
}

// The book every engine test quotes: last 10.00, ask 10.01 .. 10.05, bid
// 9.99 .. 9.95, limits 11 / 9.
template <class Quote>
void fillBook(Quote &q)
{
    q.LastPrice = 10.00;
    q.AskPrice1 = 10.01, q.AskPrice2 = 10.02, q.AskPrice3 = 10.03, q.AskPrice4 = 10.04, q.AskPrice5 = 10.05;
    q.BidPrice1 = 9.99, q.BidPrice2 = 9.98, q.BidPrice3 = 9.97, q.BidPrice4 = 9.96, q.BidPrice5 = 9.95;
    q.UpperLimitPrice = 11.00;
    q.LowerLimitPrice = 9.00;
}

} // namespace enginetest
