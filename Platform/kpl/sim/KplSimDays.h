#pragma once
// An investor's closed days kept in a flow folder
// ("history_<investor>_<day>.json"): each written at the day's roll, read
// by the history queries and by a later start. Beside the day's rows
// ("sections") a file keeps what a later start needs of the day: the number
// of the day's records it closed ("records"), and the prices the day's
// holdings were valued at as it began ("opens", the previous day's closes)
// and as it ended ("closes"), by security key. The file begins with a
// header a start reads alone, {"day":"<day>","records":<n>,"bytes":<b>,
// "crc":"<x>", then the rest of the object, b bytes; x is the CRC-32 of the
// whole file but x itself (eight hex digits). The rest begins with where
// each section lies, "index":{"crc":"<y>","at":{"<section>":[<offset>,
// <length>,"<z>"],..}}, the offset counted from the byte after the index's
// comma, z the CRC-32 of the section's array and y that of the "at" object,
// then how many rows each section holds, "counts":{"crc":"<w>","of":
// {"<section>":<rows>,..}}, w the CRC-32 of the "of" object: a start checks
// the header, the index and the counts, and a history query reads them and
// the sections of its page alone. A reader of the build before the counts
// passes over them (the offsets count them); a file of an earlier build has
// no counts, no index or no header, and is read by its sections or whole.
// The closes are kept once more in a small file of their own
// ("closes_<investor>_<day>.json", {"day":..,"closes":{..},"fund":..,
// "asset":..}, the last two what the day's capital row ended with), which a
// start reads where a roll needs the day's prices and which outlives a
// closed day's file that cannot be read: so a day whose file cannot be
// read, or a run of such days, is closed again from its journal at its own
// prices (its closes, its market file, the previous closes of the market
// file of the day the folder saw next or the opens that day's close kept).
// Internal to the simulated broker.

#include <QJsonArray>
#include <QJsonObject>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kplsim {
namespace history {

// The largest closed day's file read; a larger one is not one of ours.
constexpr size_t kMaxBytes = size_t(64) << 20;

std::string fileName(const std::string& investorId, const std::string& day);

// What a day's close says it ended with: the money (资金余额) and the
// figure the day's profit follows (总资产; a credit account's 净资产).
struct Close {
    double fund = 0;
    double asset = 0;
    // Whether the prices the day closed at are known: only then is an edit
    // of the data file booked against it (the days chain on it either way).
    bool priced = true;
};

// The figure of a close that is missing, where one is.
enum class Lacks { Nothing, Fund, Asset };

struct Kept {
    int records = -1;   // -1: a file of an earlier build, which did not count them
    std::map<std::string, double> opens;
    std::map<std::string, double> closes;
    bool hasCloses = false;       // the file names its closes (an empty list: nothing held)
    bool heldAny = true;          // the day ended holding or owing shares
    std::optional<Close> close;   // none where the day's money row lacks a figure (lacks)
    Lacks lacks = Lacks::Nothing;
};

enum class Read { Ok, Missing, TooLarge, Unreadable };
// Reads the investor's closed day: Ok only for a regular file of at most
// kMaxBytes (no link followed) that holds that day; its rows into sections
// and the rest into kept where given, why it cannot be read into why.
Read read(const std::string& folder, const std::string& investorId, const std::string& day, Kept* kept,
          QJsonObject* sections, std::string* why = nullptr);
// The same for the file of that name (an investor as its name writes it).
Read readNamed(const std::string& folder, const std::string& name, const std::string& day, Kept* kept,
               QJsonObject* sections, std::string* why = nullptr);

// One section of the investor's closed day, as a history query takes it:
// of a file with an index the header, the index and that section alone
// (the header's day and size, the index's and the section's checksums and
// the section's count of rows checked), of an earlier build's file the
// whole file. Ok, with the section's rows in *rows (none where the day has
// none), as read() is.
Read readSection(const std::string& folder, const std::string& investorId, const std::string& day,
                 const std::string& section, QJsonArray* rows, std::string* why = nullptr);
// How many rows that section holds: as the file's start says (its header,
// index and counts, checked as readSection checks them), remembered for
// the file as it stands so that later pages read nothing of it; of a file
// that says none (an earlier build's) by the section read, as readSection.
Read sectionRows(const std::string& folder, const std::string& investorId, const std::string& day,
                 const std::string& section, int* rows, std::string* why = nullptr);

// What a check of the file's start tells.
struct Head {
    bool found = false;   // false: a file of an earlier build, without a header
    int records = -1;
};
// Checks the closed day's file of that name by its start alone, the rest
// not read: Ok for a regular file of at most kMaxBytes (no link followed)
// whose header names the day and the size the file has and whose index
// (where each section lies, and how many rows each holds) is as written,
// and for one without a header (head->found false: only a read tells
// whether it holds the day) or without an index (an earlier build's).
Read checkHead(const std::string& folder, const std::string& name, const std::string& day, Head* head,
               std::string* why = nullptr);

// The file as it is written: the header, then the rest of closed (which
// holds "day", "records", "opens", "closes" and "sections").
std::string fileBytes(const QJsonObject& closed);

// The prices the investor's holdings closed the day at, from the day's
// closes file, what the day ended with where it says (else the figure it
// lacks), and the record count of the close it was written with (-1: not
// said): false without a readable one of that day.
bool readCloses(const std::string& folder, const std::string& investorId, const std::string& day,
                std::map<std::string, double>* closes, std::optional<Close>* close, Lacks* lacks, int* records);

// What the day an account opened from the data file began with, kept as
// it begins: what an edit of the data file before the day's first close is
// booked against. The money and 总资产 (净资产) as the data file gave them,
// and the prices its holdings were valued at.
struct Opening {
    Close began;
    std::map<std::string, double> prices;
};
// Kept once ("opening_<investor>_<day>.json"); false (logged) when it
// could not be written.
bool writeOpening(const std::string& folder, const std::string& investorId, const std::string& day,
                  const Opening& opening);
// Ok with the day's; Missing without one (nothing but a file is one), else
// it cannot be read (logged).
Read readOpening(const std::string& folder, const std::string& investorId, const std::string& day, Opening* out);

// The account's entry of the data file (its credentials left out) as the
// day's starts took it: its first start and its latest. A start on a later
// day closes the days not closed yet on the latest, as they ran, before it
// books what the data file changed since; where the day's opening is gone,
// what the day began with follows from the first.
struct Entry {
    QJsonObject first;
    QJsonObject last;
};
// Ok with the day's ("entry_<investor>_<day>.json"); Missing without one
// (nothing but a file is one), else it cannot be read (logged).
Read readEntry(const std::string& folder, const std::string& investorId, const std::string& day, Entry* out);
// The same of the latest day before `before` that has one, into *day.
Read readEntryBefore(const std::string& folder, const std::string& investorId, const std::string& before,
                     std::string* day, Entry* out);
// Keeps the entry as the day's latest (and, where the day has none yet,
// its first) and removes those of earlier days, which no start reads
// again; false (logged) when it cannot be kept. One that cannot be read
// is left as it is.
bool keepEntry(const std::string& folder, const std::string& investorId, const std::string& day,
               const QJsonObject& entry);

// The investor's days whose closed day's file was set aside and that have
// none now: a start closes them again and says so.
std::set<std::string> setAsideDays(const std::string& folder, const std::string& investorId);
// Moves a closed day's file that cannot be read out of the way, beside it
// under "<name>.unreadable-<stamp>" ("too-large" for one too large) and
// never over anything; the new name, empty when it could not be moved.
std::string setAside(const std::string& folder, const std::string& investorId, const std::string& day,
                     const std::string& stamp, Read why);

} // namespace history
} // namespace kplsim
