#pragma once
// The market's day kept beside a session's journal in its flow folder
// ("market_<trading day>.json"): every security's last price, open, high,
// low, volume, turnover and book, so a counter started again within the
// day continues the day's quotes (a seal at the limit stays sealed) rather
// than starting again from the previous close.
//
// Written whole and atomically (a new file renamed over the old one), read
// only as a regular file of bounded size, and trusted no further than it
// checks: a security the data file does not know, whose previous close or
// limits differ, or whose figures are out of range, is left as the data
// gives it.

#include "KplSimExport.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kplsim {
namespace marketday {

// The largest market file read; anything larger is not one of ours.
constexpr size_t kMaxBytes = size_t(4) << 20;

// The file of the day in the folder.
std::string fileName(const std::string& tradingDay);

constexpr uint64_t kAnyGeneration = UINT64_MAX;

// Appends a number as the file writes it: text that reads back as the same
// double (0 for one that is not finite).
KPLSIM_EXPORT void appendNumber(std::string& out, double v);

// The market's day now, as the file holds it, and its trading day (takes
// the broker's lock); empty when the data file was loaded again since the
// load generation given.
KPLSIM_EXPORT std::string snapshot(std::string* tradingDay = nullptr, uint64_t generation = kAnyGeneration);

// Takes the day back from bytes of a market file: the securities it names
// continue from it, the listeners are told. Once per load of the data file
// and trading day; a security the test control has set keeps its quote.
// The number of securities taken back.
KPLSIM_EXPORT int restore(const std::string& bytes);

// Writes the market's day into the folder, when it moved since the last
// write there and the data file is still the load of the generation given
// (a session saves only the market it logged in to); false (and logged)
// when it could not be written.
KPLSIM_EXPORT bool save(const std::string& folder, uint64_t generation = kAnyGeneration);
// At the process's exit: waits for a save under way and lets none begin,
// so the statics saves use can go while a client's session thread lives.
void stopSavesForExit();
// Removes from the folder what writes cut short by the end of the process
// left: the new files of a replace of a day's market file or of a closed
// day's file, never renamed over it (regular files only, of the names the
// counter gives). Call while the folder is held, so no write of it runs;
// the number removed.
KPLSIM_EXPORT int removeLeftovers(const std::string& folder);
// Reads the day's file of the folder, if any, and restores it.
KPLSIM_EXPORT int restoreFrom(const std::string& folder);

// A file of the folder written whole and atomically, or read as a regular
// file of at most maxBytes (no link followed); false or the state, with
// the reason in *why. What its reader would refuse (more than maxBytes) is
// not written.
KPLSIM_EXPORT bool writeInFolder(const std::string& folder, const std::string& name, const std::string& bytes,
                                 size_t maxBytes, std::string* why);
int readInFolder(const std::string& folder, const std::string& name, size_t maxBytes, std::string* bytes,
                 std::string* why);   // a lanos::FileState

// The days the folder holds market files of, oldest first.
std::vector<std::string> days(const std::string& folder);

// What an earlier day's market file holds for a start (closingPrices):
// the last prices and the previous closes the day began at.
struct ClosedMarket {
    std::string day;   // empty: none read
    std::map<std::string, double> closes;
    std::map<std::string, double> previousCloses;
};

// A start on a later day opens the market where the folder's last earlier
// day closed: each security of that file the data file knows takes its last
// price as the previous close (limits, the walk and the book from there).
// Once per load of the data file and trading day, and never over a day the
// counter itself rolled into; a quote the test control set stands. The
// number of securities opened so; into *read what the file held, for the
// start's roll of that day (a file is parsed once).
KPLSIM_EXPORT int reopenFrom(const std::string& folder, ClosedMarket* read = nullptr);

// Writes the market as the day ended at the counter's roll into the folder
// as that day's file; false when it could not be written (logged) or the
// counter no longer has that close.
KPLSIM_EXPORT bool saveClosed(const std::string& folder, const std::string& day);

// Removes the folder's market files that no start needs any more: of days
// before the last one ahead of `today` whose every journal in the folder
// has its close kept beside it (an investor's closed day's file).
KPLSIM_EXPORT void prune(const std::string& folder, const std::string& today);

// The last prices an earlier trading day's file of the folder holds, by
// security key, for the securities the data file knows: the day's close
// when a later start takes that day back. Empty without a readable file of
// that day; a price out of its day's range is left out. With
// previousCloses, the previous closes it holds too: what that day began at.
KPLSIM_EXPORT std::map<std::string, double> closingPrices(const std::string& folder, const std::string& tradingDay,
                                                          std::map<std::string, double>* previousCloses = nullptr);

} // namespace marketday
} // namespace kplsim
