#include "lanos/Library.h"

#include <dlfcn.h>

namespace lanos {

Library::Library(std::string absolutePath) : m_path(std::move(absolutePath)) {}

void Library::setFileName(std::string absolutePath)
{
    m_path = std::move(absolutePath);
    m_handle = nullptr;
    m_error.clear();
}

bool isPlainAbsolutePath(const std::string &path)
{
    if (path.empty() || path.front() != '/')
        return false;
    size_t start = 1;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string seg = path.substr(start, end - start);
        if (seg == "." || seg == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool Library::load()
{
    if (m_handle)
        return true;
    if (!isPlainAbsolutePath(m_path)) {
        m_error = "refusing to load a library without an absolute path: " + m_path;
        return false;
    }
    dlerror();
    m_handle = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *e = dlerror();
        m_error = e ? e : ("cannot load " + m_path);
        return false;
    }
    m_error.clear();
    return true;
}

void *Library::resolve(const char *symbol)
{
    if (!load())
        return nullptr;
    if (!symbol || !*symbol) {
        m_error = "empty symbol name";
        return nullptr;
    }
    dlerror();
    void *p = dlsym(m_handle, symbol);
    const char *e = dlerror();
    if (e || !p) {
        m_error = e ? e : (std::string("undefined symbol: ") + symbol);
        return nullptr;
    }
    m_error.clear();
    return p;
}

std::mutex LibraryDirectory::s_mutex;
std::string LibraryDirectory::s_dir;

void LibraryDirectory::set(const std::string &absoluteDir)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_dir = absoluteDir;
    while (s_dir.size() > 1 && s_dir.back() == '/')
        s_dir.pop_back();
}

void LibraryDirectory::clear()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_dir.clear();
}

std::string LibraryDirectory::get()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_dir;
}

std::string libraryFileName(const std::string &name)
{
    return "lib" + name + ".so";
}

std::string LibraryDirectory::libraryPath(const std::string &name)
{
    const std::string dir = get();
    if (dir.empty() || name.empty() || name.find('/') != std::string::npos)
        return std::string();
    return dir + "/" + libraryFileName(name);
}

} // namespace lanos
