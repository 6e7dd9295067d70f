#pragma once
// History and reference data behind the value-added library, read from a
// JSON file of its own (see MdVaControl::useHistoryFile). The file is
// checked whole when it is taken and whenever it changed, but only where
// each section of each account's and security's part lies is kept: a query
// reads and parses the one section it asks for, from the file as it is then.

#include "KplSimExport.h"

#include <QJsonArray>

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kplmdva {

class KPLSIM_EXPORT VaHistory {
public:
    static VaHistory &instance();

    // Checks path (empty: the default file) and takes it for the next
    // queries. On failure the file taken before stays and error tells why.
    bool load(const std::string &path, std::string *error = nullptr);
    std::string file() const;

    // What the file holds of one section ("orders", "dividends", ...) of a part.
    struct Section {
        bool listed = false;  // the part holds anything
        bool present = false; // it holds this section
        QJsonArray rows;
    };
    // The parts are an investor's (by investor id) or a security's
    // ("<code>_<exchange>").
    enum class Of { Account, Security };
    // A section of a part as the file holds it now. The first query takes
    // the default file when none was taken. False when the file cannot be
    // read or is damaged, with a reason short enough for an answer's text.
    bool section(Of of, const std::string &part, const std::string &name, Section *out,
                 std::string *error = nullptr);

    static std::string defaultFile();

    // Where a value lies in the file.
    struct Span {
        off_t offset = 0;
        size_t length = 0;
        char first = 0; // its first byte: a file rewritten in place shows
    };
    // Part name to its sections' spans.
    using Parts = std::unordered_map<std::string, std::unordered_map<std::string, Span>>;

private:
    // Tells a file replaced or rewritten since it was checked.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const Identity &o) const;
    };

    VaHistory() = default;
    static Identity identityOf(const struct stat &st);
    void takeLocked(const std::string &file, const struct stat &st, Parts &&accounts, Parts &&securities);

    mutable std::mutex mutex_;
    std::string file_;     // the file taken; empty until one was
    bool checked_ = false; // the parts below are those of file_ as identity_ tells
    Identity identity_;
    Parts accounts_, securities_;
    // The file found damaged as a whole, as it was then, and what was told.
    bool damaged_ = false;
    std::string damagedFile_;
    Identity damagedIdentity_;
    std::string damagedText_;
};

} // namespace kplmdva
