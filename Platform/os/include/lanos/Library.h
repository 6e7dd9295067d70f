#pragma once
// Loading shared libraries by absolute path only. A bare name would make the
// dynamic loader walk its search path, which could pick up a library planted
// outside the program folder, so such names are refused.
#include <mutex>
#include <string>

namespace lanos {

// A loaded library. The handle is deliberately never closed: desks and
// engines hand out objects whose code lives in the library until exit.
class Library
{
public:
    Library() = default;
    explicit Library(std::string absolutePath);

    void setFileName(std::string absolutePath);
    const std::string &fileName() const { return m_path; }

    // Loads the library; false with errorString() set on failure.
    bool load();
    bool isLoaded() const { return m_handle != nullptr; }
    // Address of an exported symbol, loading first when needed; null with
    // errorString() set on failure.
    void *resolve(const char *symbol);
    const std::string &errorString() const { return m_error; }

private:
    std::string m_path;
    void *m_handle = nullptr;
    std::string m_error;
};

// True for a path the loader may open: absolute, no "." or ".." segment.
bool isPlainAbsolutePath(const std::string &path);

// The library folder currently in force, the stand-in for the process-wide
// DLL search folder. Code that binds an engine switches it to the engine's
// folder, creates the engine and switches back. Thread-safe.
class LibraryDirectory
{
public:
    static void set(const std::string &absoluteDir);
    static void clear();
    static std::string get();
    // <folder>/lib<name>.so in the folder in force; empty when none is set.
    static std::string libraryPath(const std::string &name);

private:
    static std::mutex s_mutex;
    static std::string s_dir;
};

// File name of a library on this platform: lib<name>.so.
std::string libraryFileName(const std::string &name);

} // namespace lanos
