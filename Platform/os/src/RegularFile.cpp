#include "lanos/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanos {

namespace {

void setError(std::string *error, const std::string &path, int err)
{
    if (error)
        *error = path + ": " + std::strerror(err);
}

FileState stateOfErrno(int err, Links links)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return FileState::Missing;
    case ELOOP:
        return links == Links::Refuse ? FileState::Link : FileState::Error;
    case ENXIO: // a FIFO without a reader, opened for writing
    case ENODEV:
        return FileState::NotRegular;
    default:
        return FileState::Error;
    }
}

// A regular file open at fd (O_NONBLOCK cleared), or -1 and fd closed.
int keepRegular(int fd, const std::string &path, FileState *state, std::string *error)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *state = FileState::NotRegular;
        if (error)
            *error = path + ": not a regular file";
        ::close(fd);
        return -1;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0)
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    *state = FileState::Regular;
    return fd;
}

} // namespace

FileState regularFileState(const std::string &path, size_t maxBytes, Links links)
{
    struct stat st{};
    const int rc = links == Links::Follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (rc != 0)
        return stateOfErrno(errno, Links::Follow);
    if (S_ISLNK(st.st_mode))
        return FileState::Link;
    if (!S_ISREG(st.st_mode))
        return FileState::NotRegular;
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
        return FileState::TooLarge;
    return FileState::Regular;
}

int openRegularFile(const std::string &path, int flags, mode_t mode, Links links, FileState *state,
                    std::string *error)
{
    FileState dummy = FileState::Error;
    FileState &out = state ? *state : dummy;
    flags |= O_NONBLOCK | O_CLOEXEC;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags, mode);
    if (fd < 0) {
        const int err = errno;
        out = stateOfErrno(err, links);
        setError(error, path, err);
        return -1;
    }
    // Regular files never block; later reads and writes behave as usual.
    return keepRegular(fd, path, &out, error);
}

namespace {

// Reads the regular file open at fd whole, within maxBytes; closes fd.
FileState readOpenFile(int fd, const std::string &path, size_t maxBytes, std::string *out, std::string *error)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        if (error)
            *error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
        return FileState::TooLarge;
    }
    std::string data;
    data.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // The file may grow while it is read: one byte past the bound tells.
    for (;;) {
        if (got == data.size()) {
            if (data.size() > maxBytes)
                break;
            data.resize(data.size() + 4096 > maxBytes + 1 ? maxBytes + 1 : data.size() + 4096);
        }
        const ssize_t n = ::read(fd, &data[got], data.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            setError(error, path, err);
            return FileState::Error;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        if (error)
            *error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
        return FileState::TooLarge;
    }
    data.resize(got);
    if (out)
        out->swap(data);
    return FileState::Regular;
}

bool writeAllBytes(int fd, const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

FileState readRegularFile(const std::string &path, size_t maxBytes, std::string *out, std::string *error,
                          Links links)
{
    FileState state = FileState::Error;
    const int fd = openRegularFile(path, O_RDONLY, 0, links, &state, error);
    if (fd < 0)
        return state;
    return readOpenFile(fd, path, maxBytes, out, error);
}

namespace {

int walkFolderBelow(const std::string &root, const std::string &relFolder, bool create, FileState *state,
                    std::string *element, std::string *error)
{
    FileState dummy = FileState::Error;
    FileState &out = state ? *state : dummy;
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        out = err == ENOENT ? FileState::Missing : err == ENOTDIR ? FileState::NotRegular : FileState::Error;
        if (element)
            *element = root;
        setError(error, root, err);
        return -1;
    }
    std::string walked = root;
    size_t pos = 0;
    while (pos < relFolder.size()) {
        size_t end = relFolder.find('/', pos);
        if (end == std::string::npos)
            end = relFolder.size();
        const std::string part = relFolder.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".")
            continue;
        walked += "/" + part;
        if (part == "..") {
            ::close(fd);
            out = FileState::Error;
            if (element)
                *element = walked;
            if (error)
                *error = walked + ": leaves the folder";
            return -1;
        }
        int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // A missing element is made inside the folder opened last, then
        // opened like any other: a link put there meanwhile is still refused.
        if (next < 0 && errno == ENOENT && create && (::mkdirat(fd, part.c_str(), 0777) == 0 || errno == EEXIST))
            next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int err = errno;
            struct stat st{};
            if (err == ENOENT) {
                out = FileState::Missing;
            } else if (::fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                // O_NOFOLLOW with O_DIRECTORY answers a link with ELOOP or ENOTDIR.
                out = S_ISLNK(st.st_mode) ? FileState::Link : S_ISDIR(st.st_mode) ? FileState::Error
                                                                                  : FileState::NotRegular;
            } else {
                out = err == ELOOP ? FileState::Link : err == ENOTDIR ? FileState::NotRegular : FileState::Error;
            }
            ::close(fd);
            if (element)
                *element = walked;
            setError(error, walked, err);
            return -1;
        }
        ::close(fd);
        fd = next;
    }
    out = FileState::Regular;
    return fd;
}

} // namespace

int openFolderBelow(const std::string &root, const std::string &relFolder, FileState *state, std::string *element,
                    std::string *error)
{
    return walkFolderBelow(root, relFolder, false, state, element, error);
}

int makeFolderBelow(const std::string &root, const std::string &relFolder, FileState *state, std::string *element,
                    std::string *error)
{
    return walkFolderBelow(root, relFolder, true, state, element, error);
}

namespace {

// The entry of an open folder opened for reading as a regular file (never
// through a link), or -1 with *state telling why.
int openRegularAt(int dirFd, const std::string &name, FileState *state, std::string *error)
{
    const int raw = ::openat(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (raw < 0) {
        const int err = errno;
        setError(error, name, err);
        *state = stateOfErrno(err, Links::Refuse);
        return -1;
    }
    return keepRegular(raw, name, state, error);
}

} // namespace

FileState readRegularFileAt(int dirFd, const std::string &name, size_t maxBytes, std::string *out,
                            std::string *error)
{
    FileState state = FileState::Error;
    const int fd = openRegularAt(dirFd, name, &state, error);
    if (fd < 0)
        return state;
    return readOpenFile(fd, name, maxBytes, out, error);
}

FileState readRegularFileStartAt(int dirFd, const std::string &name, size_t maxBytes, size_t count,
                                 std::string *out, size_t *size, std::string *error)
{
    FileState state = FileState::Error;
    size_t whole = 0;
    const int fd = openRegularFileAt(dirFd, name, maxBytes, &whole, &state, error);
    if (fd < 0)
        return state;
    std::string data;
    const bool read = readFileRange(fd, name, 0, count < whole ? count : whole, &data, error);
    ::close(fd);
    if (!read)
        return FileState::Error;
    if (out)
        out->swap(data);
    if (size)
        *size = whole;
    return FileState::Regular;
}

int openRegularFileAt(int dirFd, const std::string &name, size_t maxBytes, size_t *size, FileState *state,
                      std::string *error)
{
    const int fd = openRegularAt(dirFd, name, state, error);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        if (error)
            *error = name + ": larger than " + std::to_string(maxBytes) + " bytes";
        *state = FileState::TooLarge;
        return -1;
    }
    if (size)
        *size = static_cast<size_t>(st.st_size);
    return fd;
}

bool readFileRange(int fd, const std::string &name, size_t offset, size_t count, std::string *out,
                   std::string *error)
{
    std::string data(count, '\0');
    size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = ::pread(fd, &data[got], data.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            setError(error, name, errno);
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    data.resize(got);
    out->swap(data);
    return true;
}

namespace {
// The new file of a replace is the name, a point and this many of these.
const char kTempLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kTempLength = 6;
} // namespace

std::string replacedBy(const std::string &entry)
{
    if (entry.size() < kTempLength + 2 || entry[entry.size() - kTempLength - 1] != '.')
        return std::string();
    for (size_t i = entry.size() - kTempLength; i < entry.size(); ++i)
        if (!std::strchr(kTempLetters, entry[i]) || entry[i] == 0)
            return std::string();
    return entry.substr(0, entry.size() - kTempLength - 1);
}

std::vector<std::string> removeReplaceLeftoversAt(int dirFd, const std::string &name)
{
    std::vector<std::string> removed;
    // A descriptor of its own: closedir closes the one it reads.
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return removed;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return removed;
    }
    std::vector<std::string> candidates;
    while (const dirent *e = ::readdir(dir))
        if (replacedBy(e->d_name) == name)
            candidates.emplace_back(e->d_name);
    ::closedir(dir);
    for (const std::string &entry : candidates) {
        struct stat st{};
        if (::fstatat(dirFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            (st.st_mode & 07777 & ~mode_t(0600)) != 0)
            continue;
        if (::unlinkat(dirFd, entry.c_str(), 0) == 0)
            removed.push_back(entry);
    }
    return removed;
}

namespace {
// A new file beside the entry name, holding bytes, synced and with the mode:
// its descriptor, its name in *temp; -1 (and nothing left) on failure, the
// errno in *err.
int writeBeside(int dirFd, const std::string &name, const std::string &bytes, mode_t mode, std::string *temp,
                std::string *error, int *err)
{
    std::random_device seed;
    std::minstd_rand pick(seed());
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        *temp = name + ".";
        for (size_t i = 0; i < kTempLength; ++i)
            *temp += kTempLetters[pick() % (sizeof kTempLetters - 1)];
        fd = ::openat(dirFd, temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            *err = errno;
            setError(error, *temp, *err);
            return -1;
        }
    }
    if (fd < 0) {
        *err = EEXIST;
        setError(error, *temp, EEXIST);
        return -1;
    }
    if (!writeAllBytes(fd, bytes) || ::fsync(fd) != 0 || ::fchmod(fd, mode) != 0) {
        *err = errno;
        ::close(fd);
        ::unlinkat(dirFd, temp->c_str(), 0);
        setError(error, name, *err);
        return -1;
    }
    return fd;
}
} // namespace

bool replaceFileAt(int dirFd, const std::string &name, const std::string &bytes, mode_t mode, std::string *error,
                   int *errorNumber)
{
    int err = 0;
    std::string temp;
    const int fd = writeBeside(dirFd, name, bytes, mode, &temp, error, &err);
    if (fd >= 0) {
        if (::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) == 0) {
            ::close(fd);
            return true;
        }
        err = errno;
        ::close(fd);
        ::unlinkat(dirFd, temp.c_str(), 0);
        setError(error, name, err);
    }
    if (errorNumber)
        *errorNumber = err;
    return false;
}

std::string createFileAt(int dirFd, const std::vector<std::string> &names, const std::string &bytes, mode_t mode,
                         std::string *error)
{
    if (names.empty())
        return std::string();
    std::string temp;
    int written = 0;
    const int fd = writeBeside(dirFd, names.front(), bytes, mode, &temp, error, &written);
    if (fd < 0)
        return std::string();
    ::close(fd);
    for (const std::string &name : names) {
        if (renameFreeAt(dirFd, temp, name))
            return name;
        if (errno != EEXIST)
            break;
    }
    const int err = errno;
    ::unlinkat(dirFd, temp.c_str(), 0);
    setError(error, names.front(), err);
    return std::string();
}

bool renameFreeAt(int dirFd, const std::string &from, const std::string &to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(dirFd, from.c_str(), dirFd, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without the no-replace rename: look first.
    struct stat st{};
    if (::fstatat(dirFd, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::renameat(dirFd, from.c_str(), dirFd, to.c_str()) == 0;
}

const char *describe(FileState state)
{
    switch (state) {
    case FileState::Regular: return "regular file";
    case FileState::Missing: return "missing";
    case FileState::NotRegular: return "not a regular file";
    case FileState::TooLarge: return "too large";
    case FileState::Link: return "a symbolic link";
    case FileState::Error: return "unreadable";
    }
    return "unreadable";
}

} // namespace lanos
