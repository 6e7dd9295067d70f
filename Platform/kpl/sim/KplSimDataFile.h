#pragma once
// The format of the broker's data file (broker.json): every key each kind
// of entry may hold, with its type and allowed range, in one table per kind
// (KplSimDataFile.cpp), and the check of a file against them. A key no
// table lists is refused, so a misspelt one is never taken for its default.
// A new key is one line in the table of its kind, read where the entry is
// loaded (KplSimCore.cpp) and described in Platform/kpl/README.md.

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace kplsim {
namespace datafile {

// Bounds of the file's numbers: prices as the journal keeps them, money as
// the counter keeps balances, holdings as a position counts them.
constexpr double kMaxPrice = 1e8;
constexpr double kMaxMoney = 1e13;
constexpr double kMaxVolume = 2e9;

// Whether money is in whole fen, as the counter keeps it: within a
// millionth of one (what sums of fen leave), or the very double of a
// whole-fen amount where a millionth is below the double's precision.
inline bool wholeFen(double yuan)
{
    const double fen = std::round(yuan * 100);
    return std::fabs(yuan * 100 - fen) <= 1e-6 || fen / 100 == yuan;
}

// The file's bytes as a JSON object; false with the reason (a syntax error
// by line and column, as an editor counts them).
bool parse(const std::string& bytes, QJsonObject* root, QString* reason);

// How a check of what entries say together can read a key of an entry.
enum class Reading {
    Sure,      // as the file means it
    Refused,   // its value was refused: what the user puts there is checked then
    Unread,    // the file may hold its value under a key no table knows, misspelt
};

// What the checks of a file found wrong, for the user, in the order found:
// the first kMaxListed named, the rest counted; and where, so that a check
// of what an entry says with others reads only keys found sound.
class Findings {
public:
    static constexpr int kMaxListed = 10;

    // place: the refused value's place in the file,
    // "accounts/2/credit/debts/0/amount"; an entry's own for an entry that
    // is no object.
    void add(const QString& fault, const QString& place = QString());
    // A key no table knows, of the entry at entry.
    void addUnknownKey(const QString& fault, const QString& entry, const QString& key);
    bool full() const { return m_listed.size() >= kMaxListed; }
    bool empty() const { return m_count == 0; }
    int count() const { return m_count; }
    const QStringList& listed() const { return m_listed; }

    // How the key of the entry at place (o, the entry) can be read.
    Reading read(const QString& place, const QJsonObject& o, const char* key) const;
    // Whether a check that read what `reading` says can run: one that
    // cannot is passed over, and a value of the file it could not read
    // leaves more mistakes to follow once the ones told are mended.
    bool canCheck(Reading reading)
    {
        m_more = m_more || reading == Reading::Unread;
        return reading == Reading::Sure;
    }
    bool more() const { return m_more; }

private:
    QStringList m_listed;
    int m_count = 0;
    bool m_more = false;
    std::set<QString> m_refused;
    std::map<QString, QStringList> m_unknownKeys;   // by the entry's place
};

// The worse of two readings of what a check reads.
inline Reading worse(Reading a, Reading b)
{
    return a == Reading::Unread || b == Reading::Unread ? Reading::Unread
         : a == Reading::Refused || b == Reading::Refused ? Reading::Refused
                                                           : Reading::Sure;
}

// Every key given twice in one object of the file's text (which parsed:
// `root` is it), in the order of the text, named by its entry as check()
// names one, with its line and column.
void repeatedKeys(const std::string& bytes, const QJsonObject& root, Findings* found);

// Every break of the format (a key no table knows, a value of the wrong
// type or out of range, a required key missing), named by its place: the
// account's user id, the entry's code, or its place in the list.
void check(const QJsonObject& root, Findings* found);

// A yyyyMMdd calendar date read by hand (no zone is asked, as parsing by a
// format would each time); invalid when it is none.
QDate dayOf(const QString& s);

// A number as a refusal writes it: whole numbers without a fraction.
QString numberText(double v);

// The refusal of the file at path: "模拟柜台数据文件无效（<path>）：<fault>",
// of several faults "…，共4处错误：" and a line each (then "另有5处未列出");
// where a check could not run for what it could not read, "…，已发现4处错误："
// and a last line that more may follow.
QString refusalText(const QString& path, const Findings& found);

// What a trader login of a broker that refused its data file is told, the
// faults and the advice; unreadable: the file could not be read at all.
QString loginText(const Findings& found, bool unreadable);
// The same within the login answer's 80 bytes of GBK text: the advice is
// dropped first, then the faults cut at their end ("…").
std::string loginNotice(const Findings& found, bool unreadable);

} // namespace datafile
} // namespace kplsim
