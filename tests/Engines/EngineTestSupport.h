#pragma once
// What the engine tests share: GBK text (the engines speak it), engine time
// of a local time of day, and the libraries an engine library needs.

#include <QString>
#include <QTextCodec>

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <ctime>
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

// Engine time (100-ns ticks since 1970) of a local time on 2024-01-09; the
// tests run in Asia/Shanghai.
inline int64_t at(int hour, int minute, int second, int millisecond = 0)
{
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 9;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm)) * 10000000 + int64_t(millisecond) * 10000;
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

} // namespace enginetest
