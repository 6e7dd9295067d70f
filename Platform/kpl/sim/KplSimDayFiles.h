#pragma once
// The names of the day files of a flow folder, made and read in this one
// place: an investor's journal of a day ("private_<investor>_<day>.flow";
// "private_<day>.flow" is the older name of one that names nobody), the
// market's day ("market_<day>.json"), an investor's closed day
// ("history_<investor>_<day>.json"), the prices it closed at
// ("closes_<investor>_<day>.json"), what the day the account opened
// from the data file began with ("opening_<investor>_<day>.json") and the
// account's entry of the data file the day ran on
// ("entry_<investor>_<day>.json"). The investor is written as
// fileNamePart writes it, the day as eight digits.

#include "KplSimExport.h"

#include <string>
#include <vector>

namespace kplsim {

// The investor id as part of a file name: letters and digits as they are,
// anything else as %XX, so no id can name a place outside the folder.
KPLSIM_EXPORT std::string fileNamePart(const std::string& id);

namespace dayfile {

enum class Kind { Journal, Market, History, Closes, Opening, Entry };

struct Name {
    Kind kind = Kind::Journal;
    std::string investor;   // as fileNamePart writes it; empty: none (the market's, an older journal)
    std::string day;
    bool realDay = true;    // a date of the calendar (eight digits that are none name nothing of ours)
    bool regular = true;    // list(): a regular file, not a link, folder or FIFO
};

// The name of the kind's file of the day: the investor's where the kind has
// one (a journal without an investor: the older name).
std::string name(Kind kind, const std::string& day, const std::string& investorId = std::string());
// The name of the entry parse() read.
std::string name(const Name& parsed);
// Reads a name the counter gives a day file; false for any other.
bool parse(const std::string& fileName, Name* out);
// The entries of the folder named as day files are (in no order).
std::vector<Name> list(const std::string& folder);
// The real days the folder holds files of the kind of, oldest first, each
// once: the investor's (a kind without one: the folder's); with
// olderJournals a journal of the older name counts too (it may be the
// investor's). Entries that are no regular file count too: their readers
// set them aside.
std::vector<std::string> days(const std::string& folder, Kind kind, const std::string& investorId = std::string(),
                              bool olderJournals = false);
// Whether the entry of the folder named so is the investor's (or, a
// journal of the older name, may be).
bool isInvestors(const Name& name, const std::string& investorId, bool olderJournals = false);

} // namespace dayfile
} // namespace kplsim
