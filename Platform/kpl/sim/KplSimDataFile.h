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

#include <string>

namespace kplsim {
namespace datafile {

// Bounds of the file's numbers: prices as the journal keeps them, money as
// the counter keeps balances, holdings as a position counts them.
constexpr double kMaxPrice = 1e8;
constexpr double kMaxMoney = 1e13;
constexpr double kMaxVolume = 2e9;

// The file's bytes as a JSON object; false with the reason (a syntax error
// by line and column, as an editor counts them).
bool parse(const std::string& bytes, QJsonObject* root, QString* reason);

// The first key given twice in one object of the file's text (which
// parsed: `root` is it), named by its entry as check() names one, with its
// line and column; empty when none is.
QString repeatedKey(const std::string& bytes, const QJsonObject& root);

// The first entry that breaks the format (a key no table knows, a value of
// the wrong type or out of range, a required key missing), named by its
// place: the account's user id, the entry's code, or its place in the list.
// Empty when every entry keeps it.
QString check(const QJsonObject& root);

// A yyyyMMdd calendar date read by hand (no zone is asked, as parsing by a
// format would each time); invalid when it is none.
QDate dayOf(const QString& s);

// A number as a refusal writes it: whole numbers without a fraction.
QString numberText(double v);

// What a trader login of a broker that refused its data file is told, the
// reason and the advice; unreadable: the file could not be read at all.
QString loginText(const QString& reason, bool unreadable);
// The same within the login answer's 80 bytes of GBK text: the advice is
// dropped first, then the reason cut at its end ("…").
std::string loginNotice(const QString& reason, bool unreadable);

} // namespace datafile
} // namespace kplsim
