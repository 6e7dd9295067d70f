#pragma once
// Reading the program's own files without trusting what stands at their
// path: a FIFO would block the reader for ever and a device such as
// /dev/zero never ends, so only regular files of a bounded size are read.
#include <cstddef>
#include <string>

#include <sys/types.h>

namespace lanos {

enum class FileState
{
    Regular,    // a regular file within the bound
    Missing,    // nothing at the path (or a folder on the way is missing)
    NotRegular, // a FIFO, device, socket or folder
    TooLarge,   // a regular file over the bound
    Link,       // a symbolic link where links are refused
    Error,      // any other failure; see the error text
};

// Whether to follow a symbolic link at the path itself.
enum class Links
{
    Follow,
    Refuse,
};

// What stands at the path, without opening it (never blocks).
FileState regularFileState(const std::string &path, size_t maxBytes, Links links = Links::Follow);

// Opens the path with the open(2) flags (O_NONBLOCK and O_CLOEXEC are
// added; O_NOFOLLOW too when links are refused) and returns the descriptor
// only when it is a regular file; -1 otherwise, with *state telling why.
// O_NONBLOCK is cleared again on success.
int openRegularFile(const std::string &path, int flags, mode_t mode, Links links, FileState *state,
                    std::string *error = nullptr);

// Reads a whole regular file of at most maxBytes into *out.
FileState readRegularFile(const std::string &path, size_t maxBytes, std::string *out,
                          std::string *error = nullptr, Links links = Links::Follow);

// A short English description of a state, for logs.
const char *describe(FileState state);

} // namespace lanos
