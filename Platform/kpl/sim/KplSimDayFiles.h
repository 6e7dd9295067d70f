#pragma once
// The names of the day files of a flow folder, made and read in this one
// place: an investor's journal of a day ("private_<investor>_<day>.flow";
// "private_<day>.flow" is the older name of one that names nobody), the
// market's day ("market_<day>.json") and an investor's closed day
// ("history_<investor>_<day>.json"). The investor is written as
// fileNamePart writes it, the day as eight digits.

#include "KplSimExport.h"

#include <string>
#include <vector>

namespace kplsim {

// The investor id as part of a file name: letters and digits as they are,
// anything else as %XX, so no id can name a place outside the folder.
KPLSIM_EXPORT std::string fileNamePart(const std::string& id);

namespace dayfile {

enum class Kind { Journal, Market, History };

struct Name {
    Kind kind = Kind::Journal;
    std::string investor;   // as fileNamePart writes it; empty: none (the market's, an older journal)
    std::string day;
};

// The name of the kind's file of the day: the investor's where the kind has
// one (a journal without an investor: the older name).
std::string name(Kind kind, const std::string& day, const std::string& investorId = std::string());
// Reads a name the counter gives a day file; false for any other.
bool parse(const std::string& fileName, Name* out);
// The day files the folder holds, by name (in no order).
std::vector<Name> list(const std::string& folder);
// The days the folder holds files of the kind of, oldest first, each once:
// the investor's (a kind without one: the folder's); with olderJournals a
// journal of the older name counts too (it may be the investor's).
std::vector<std::string> days(const std::string& folder, Kind kind, const std::string& investorId = std::string(),
                              bool olderJournals = false);

} // namespace dayfile
} // namespace kplsim
