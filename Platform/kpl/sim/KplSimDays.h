#pragma once
// An investor's closed days kept in a flow folder
// ("history_<investor>_<day>.json"): each written at the day's roll, read
// by the history queries and by a later start. Beside the day's rows
// ("sections") a file keeps what a later start needs of the day: the number
// of the day's records it closed ("records"), and the prices the day's
// holdings were valued at as it began ("opens", the previous day's closes)
// and as it ended ("closes"), by security key. So a day whose file cannot be
// read is closed again from its journal at its own prices: its market file,
// or the opens of the day after it. Internal to the simulated broker.

#include <QJsonObject>

#include <cstddef>
#include <map>
#include <optional>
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
};

struct Kept {
    int records = -1;   // -1: a file of an earlier build, which did not count them
    std::map<std::string, double> opens;
    std::map<std::string, double> closes;
    std::optional<Close> close;   // none where the file has no row of the day's money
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
// Moves a closed day's file that cannot be read out of the way, beside it
// under "<name>.unreadable-<stamp>" ("too-large" for one too large) and
// never over anything; the new name, empty when it could not be moved.
std::string setAside(const std::string& folder, const std::string& investorId, const std::string& day,
                     const std::string& stamp, Read why);

} // namespace history
} // namespace kplsim
