#include "lanos/RegularFile.h"

#include <cerrno>
#include <cstring>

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
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out = FileState::NotRegular;
        if (error)
            *error = path + ": not a regular file";
        ::close(fd);
        return -1;
    }
    // Regular files never block; later reads and writes behave as usual.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0)
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    out = FileState::Regular;
    return fd;
}

FileState readRegularFile(const std::string &path, size_t maxBytes, std::string *out, std::string *error,
                          Links links)
{
    FileState state = FileState::Error;
    const int fd = openRegularFile(path, O_RDONLY, 0, links, &state, error);
    if (fd < 0)
        return state;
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
