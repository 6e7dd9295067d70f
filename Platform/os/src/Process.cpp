#include "lanos/Process.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <memory>

#include <dirent.h>
#include <unistd.h>

namespace lanos {

namespace {

// The kernel keeps at most 15 bytes of a command name; one of 15 may be
// cut from a longer name, so only shorter ones are compared.
constexpr size_t kCommLength = 15;

bool sameName(const std::string &a, const std::string &b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                  return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
              });
}

std::string baseName(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first line of a small file, at most `limit` bytes.
std::string readHead(const std::string &path, size_t limit)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::string s(limit, '\0');
    in.read(&s[0], static_cast<std::streamsize>(limit));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

bool processHasName(const std::string &dir, const std::string &name)
{
    if (name.size() < kCommLength) {
        std::string comm = readHead(dir + "/comm", 64);
        if (!comm.empty() && comm.back() == '\n')
            comm.pop_back();
        if (sameName(comm, name))
            return true;
    }
    // argv[0] ends at the first NUL of the command line.
    const std::string cmdline = readHead(dir + "/cmdline", PATH_MAX);
    if (sameName(baseName(cmdline.substr(0, cmdline.find('\0'))), name))
        return true;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink((dir + "/exe").c_str(), buf, sizeof(buf) - 1);
    if (n > 0) {
        std::string exe(buf, static_cast<size_t>(n));
        static const std::string deleted = " (deleted)";
        if (exe.size() > deleted.size() && exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
            exe.resize(exe.size() - deleted.size());
        if (sameName(baseName(exe), name))
            return true;
    }
    return false;
}

} // namespace

bool isProcessRunning(const std::string &name, const std::string &procRoot)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return false;
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(procRoot.c_str()), ::closedir);
    if (!dir)
        return false;
    while (const dirent *e = ::readdir(dir.get())) {
        const std::string entry = e->d_name;
        if (entry.empty() || !std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // A process that ends during the scan simply has no names left.
        if (processHasName(procRoot + "/" + entry, name))
            return true;
    }
    return false;
}

} // namespace lanos
