// The day files' names of a flow folder: made, read and listed.

#include "KplSimDayFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace kplsim {

// A '_' in the id is itself escaped, so "a_1" becomes "a%5F1" and the '_' that name() puts before
// the day stays the only one between investor and day. '%' becomes "%25", so two different ids
// never share a name. Escaping goes by byte: a multibyte character gives one %XX for each of its
// bytes.
std::string fileNamePart(const std::string& id)
{
    // Upper case matters: isHexDigit() accepts no lower case, and isInvestors() compares the
    // escaped text as it stands.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte above 0x7F gives c >> 4 an index from 8 to 15, not a negative one.
    for (unsigned char c : id) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace dayfile {

namespace {

struct Shape {
    Kind kind;
    const char* prefix;
    const char* suffix;
};
// In the order of Kind, since shapeOf() indexes by the enum's value: a new kind takes the same
// position in both.
constexpr Shape kShapes[] = {
    {Kind::Journal, "private_", ".flow"},
    {Kind::Market, "market_", ".json"},
    {Kind::History, "history_", ".json"},
    {Kind::Closes, "closes_", ".json"},
    {Kind::Opening, "opening_", ".json"},
    {Kind::Entry, "entry_", ".json"},
};

const Shape& shapeOf(Kind kind)
{
    return kShapes[int(kind)];
}

bool isDay(const std::string& text)
{
    return text.size() == 8 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Eight digits that are a date: a month of the year, a day of the month.
bool isRealDay(const std::string& day)
{
    // std::stoi cannot throw here as long as the day has passed isDay(), which parse() checks
    // first.
    const int year = std::stoi(day.substr(0, 4));
    const int month = std::stoi(day.substr(4, 2));
    const int date = std::stoi(day.substr(6, 2));
    if (year < 1 || month < 1 || month > 12 || date < 1)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // "20230229" fails with 29 > 28 + 0, while "20240229" passes with 29 <= 28 + 1.
    return date <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// An investor id as fileNamePart writes it: letters and digits, anything
// else as %XX.
bool isNamePart(const std::string& part)
{
    if (part.empty())
        return false;
    for (size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '%') {
            // Both digits must lie within the part: "A%5" is refused, having only one after the
            // '%'.
            if (i + 2 >= part.size() || !isHexDigit(part[i + 1]) || !isHexDigit(part[i + 2]))
                return false;
            i += 2;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

bool endsWith(const std::string& text, const char* end)
{
    const size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

} // namespace

// Takes the investor as already escaped; escaping it again would turn "%5F" into "%255F".
std::string name(const Name& parsed)
{
    const Shape& s = shapeOf(parsed.kind);
    return s.prefix + (parsed.investor.empty() ? std::string() : parsed.investor + "_") + parsed.day + s.suffix;
}

std::string name(Kind kind, const std::string& day, const std::string& investorId)
{
    Name n;
    n.kind = kind;
    n.day = day;
    // An id given for the market's file is dropped, as parse() refuses a market name that has an
    // investor.
    if (kind != Kind::Market && !(kind == Kind::Journal && investorId.empty()))
        n.investor = fileNamePart(investorId);
    return name(n);
}

bool parse(const std::string& fileName, Name* out)
{
    for (const Shape& s : kShapes) {
        const size_t prefix = std::strlen(s.prefix);
        const size_t suffix = std::strlen(s.suffix);
        // The length check guarantees a middle of at least eight characters, so the subtraction
        // for the day cannot wrap around. The shortest journal name has 8 + 8 + 5 = 21.
        if (fileName.size() < prefix + 8 + suffix || fileName.compare(0, prefix, s.prefix) != 0 ||
            !endsWith(fileName, s.suffix))
            continue;
        // <prefix>[<investor>_]<day><suffix>
        const std::string middle = fileName.substr(prefix, fileName.size() - prefix - suffix);
        const std::string day = middle.substr(middle.size() - 8);
        // No later shape could match, as the prefixes all differ, so the search ends here.
        if (!isDay(day))
            return false;
        std::string investor;
        if (middle.size() > 8) {
            // The 9 is the day and the '_' before it: "A1_20240105" has 11 characters and leaves
            // "A1". A bare "_20240105" leaves an empty investor, which isNamePart() refuses.
            investor = middle.substr(0, middle.size() - 9);
            if (middle[middle.size() - 9] != '_' || !isNamePart(investor))
                return false;
        }
        // The market's names nobody; an investor's day always names its investor.
        const bool named = !investor.empty();
        if ((s.kind == Kind::Market && named) || (s.kind != Kind::Market && s.kind != Kind::Journal && !named))
            return false;
        // Digits that are no date still parse, with realDay false. `regular` is only a placeholder
        // until list() sets it; on failure *out stays untouched.
        if (out)
            *out = {s.kind, investor, day, isRealDay(day), true};
        return true;
    }
    return false;
}

std::vector<Name> list(const std::string& folder)
{
    std::vector<Name> out;
    // A folder that cannot be opened gives the same empty list as one without day files.
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir)
        return out;
    Name n;
    while (const dirent* e = ::readdir(dir)) {
        if (!parse(e->d_name, &n))
            continue;
        // The entry's type as the folder gives it; a stat only where it gives none.
        struct stat st{};
        // Neither way follows a symbolic link, so a link to a regular file is not regular; an
        // entry whose stat fails is not either.
        n.regular = e->d_type != DT_UNKNOWN
                        ? e->d_type == DT_REG
                        : ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
        out.push_back(n);
    }
    ::closedir(dir);
    return out;
}

bool isInvestors(const Name& name, const std::string& investorId, bool olderJournals)
{
    if (name.kind == Kind::Market)
        return true;
    // With an empty id the first comparison already matches older journals, whatever olderJournals
    // says.
    return name.investor == fileNamePart(investorId) ||
           (olderJournals && name.kind == Kind::Journal && name.investor.empty());
}

std::vector<std::string> days(const std::string& folder, Kind kind, const std::string& investorId,
                              bool olderJournals)
{
    std::vector<std::string> out;
    for (const Name& n : list(folder))
        if (n.kind == kind && n.realDay && isInvestors(n, investorId, olderJournals))
            out.push_back(n.day);
    // Eight-digit days sort as text in calendar order, and std::unique needs equal ones side by
    // side. With olderJournals, "private_20240105.flow" and "private_A1_20240105.flow" both give
    // the same day.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace dayfile
} // namespace kplsim
