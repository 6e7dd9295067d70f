/*
 * Converts UTF-8 text to GBK with iconv and keeps the results in a shared table behind a mutex.
 * Pure ASCII text skips both the lock and the table, as its bytes are the same in the two
 * encodings.
 */
#include "Gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include <mutex>
#include <unordered_map>

namespace combo {

namespace {

std::string convert(const std::string &utf8)
{
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return utf8;
    std::string out;
    out.reserve(utf8.size());
    char *in = const_cast<char *>(utf8.data());
    size_t inLeft = utf8.size();
    char buffer[256];
    while (inLeft > 0) {
        char *o = buffer;
        size_t outLeft = sizeof buffer;
        // E2BIG only means the 256-byte buffer is full: the part done is kept and the next round
        // goes on from the advanced input pointer.
        const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(buffer, size_t(o - buffer));
        if (r == size_t(-1) && errno != E2BIG) {
            // Skip one character the code page lacks (or a broken byte).
            out += '?';
            size_t skip = 1;
            const unsigned char c = static_cast<unsigned char>(*in);
            if (c >= 0xF0)
                skip = 4;
            else if (c >= 0xE0)
                skip = 3;
            else if (c >= 0xC0)
                skip = 2;
            // A character cut off at the end of the text must not move the pointer past it or wrap
            // inLeft around.
            skip = std::min(skip, inLeft);
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string gbk(const std::string &utf8)
{
    // Texts repeat; each is converted once.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::string> cache;
    bool ascii = true;
    for (char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return utf8;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(utf8);
    if (it != cache.end())
        return it->second;
    // Bounds the table. Results are returned by value, so clearing leaves no caller with a
    // dangling text.
    if (cache.size() > 4096)
        cache.clear();
    return cache.emplace(utf8, convert(utf8)).first->second;
}

} // namespace combo
