#pragma once
// Reading the program's own files without trusting what stands at their
// path: a FIFO would block the reader for ever and a device such as
// /dev/zero never ends, so only regular files of a bounded size are read.
#include <cstddef>
#include <string>
#include <vector>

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

// Opens the folder relFolder ("a/b/c", or empty for root itself) below the
// folder root: root is opened as it is named, every element below it without
// following a link, so what is opened lies inside root whatever is swapped
// on the way. -1 when it cannot be: *state is Link (an element is a
// symbolic link), NotRegular (an element is no folder), Missing or Error,
// and *element names the element at fault.
int openFolderBelow(const std::string &root, const std::string &relFolder, FileState *state,
                    std::string *element = nullptr, std::string *error = nullptr);

// openFolderBelow, making every missing element below root on the way (as
// mkdir -p does, the mode left to the umask). An element that is a link is
// refused as there, so no folder is ever made outside root.
int makeFolderBelow(const std::string &root, const std::string &relFolder, FileState *state,
                    std::string *element = nullptr, std::string *error = nullptr);

// readRegularFile for the entry name of an open folder; a link there is
// never followed.
FileState readRegularFileAt(int dirFd, const std::string &name, size_t maxBytes, std::string *out,
                            std::string *error = nullptr);

// readRegularFileAt for the first `count` bytes of the entry alone (less
// when the file is shorter), *size the whole file's: a check of a file's
// head need not read the rest. TooLarge over maxBytes, nothing read.
FileState readRegularFileStartAt(int dirFd, const std::string &name, size_t maxBytes, size_t count,
                                 std::string *out, size_t *size, std::string *error = nullptr);

// The entry of an open folder opened for reading as a regular file of at
// most maxBytes, never through a link: the descriptor, with *size the
// file's, or -1 with *state telling why (TooLarge over maxBytes). For a
// reader that takes a few parts of one file as it stands.
int openRegularFileAt(int dirFd, const std::string &name, size_t maxBytes, size_t *size, FileState *state,
                      std::string *error = nullptr);

// The `count` bytes at `offset` of a file open at fd into *out (less where
// the file ends before); false with *error (named by name) when a read fails.
bool readFileRange(int fd, const std::string &name, size_t offset, size_t count, std::string *out,
                   std::string *error = nullptr);

// Replaces the entry name of an open folder with a regular file holding
// bytes (mode as for open(2)): written whole to a new file beside it, synced,
// then renamed over it, so a reader finds the old content or the new one and
// a link at the name is replaced, never written through. False, with
// *error and the errno in *errorNumber, when nothing was replaced.
bool replaceFileAt(int dirFd, const std::string &name, const std::string &bytes, mode_t mode,
                   std::string *error = nullptr, int *errorNumber = nullptr);

// The name a replaceFileAt writing the entry was to replace: the entry is
// the name, a point and six letters or digits, the new file a replace
// writes first, which a process that ended during the replace leaves
// behind. Empty when the entry is no such name.
std::string replacedBy(const std::string &entry);

// Removes from an open folder the new files of replaces of the entry name
// that a process ended during the write left: names as replacedBy reads
// them, each a regular file only its owner may read or write, as a replace
// makes it until it is whole. Anything else stays (a user's "<name>.bak",
// "<name>.1", or a copy readable by others). The names removed.
std::vector<std::string> removeReplaceLeftoversAt(int dirFd, const std::string &name);

// Writes bytes to a new regular file of an open folder (mode as for
// open(2)) under the first of names at which nothing stands, never over
// anything: written whole to a file beside them and synced first, so that a
// name holds all of it or nothing. The name taken, or empty with *error
// (errno EEXIST when every name was taken).
std::string createFileAt(int dirFd, const std::vector<std::string> &names, const std::string &bytes, mode_t mode,
                         std::string *error = nullptr);

// Renames the entry from of an open folder to the entry to of the same
// folder only when nothing stands at to (whatever from is; a link is renamed,
// not its target). False with errno EEXIST when to is taken.
bool renameFreeAt(int dirFd, const std::string &from, const std::string &to);

// A short English description of a state, for logs.
const char *describe(FileState state);

} // namespace lanos
