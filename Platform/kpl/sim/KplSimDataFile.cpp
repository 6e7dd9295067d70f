#include "KplSimDataFile.h"

#include "KplSimText.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace kplsim {
namespace datafile {

namespace {

enum class Type {
    Text,    // any text
    Code,    // a text of at most `max` bytes, not empty when required
    Char,    // one ASCII character (a code of the platform's tables)
    Choice,  // one of `choices`
    Number,  // a number within min..max (above min when aboveMin)
    Money,   // a number within min..max in whole fen
    Whole,   // a whole number within min..max
    Flag,    // true or false
    Day,     // yyyyMMdd, empty, or the word in `choices`
    Time,    // hh:mm:ss
    Hash,    // 64 hexadecimal digits (salted SHA-256)
    Object,  // an object of the kind `entry`
    List,    // an array of objects of the kind `entry`
    Codes,   // an array of codes of at most `max` bytes
};

enum Need { Optional, Required };

struct Entry;

struct Key {
    const char* name;
    Type type;
    Need need = Optional;
    double min = 0;
    double max = 0;
    bool aboveMin = false;
    const char* choices = nullptr;   // values separated by '|'
    const Entry* entry = nullptr;
    // The name and the choices as the file's texts, made once: an entry's
    // keys are looked up and compared for every entry of the file.
    QString text = QString::fromUtf8(name);
    QStringList values = choices ? QString::fromUtf8(choices).split(QLatin1Char('|')) : QStringList();
};

// How the refusals name an entry of a list: its prefix and id when it has
// one, else its place ("第3个账户").
struct Entry {
    const char* prefix;
    const char* idKey;
    const char* byPlace;             // "%1" is its place in the list, from 1
    std::vector<Key> keys;
    QString (*unnamed)(int index) = nullptr;   // a name by place other than byPlace
};

constexpr double kMaxWhole = 9007199254740991.0;   // every whole number a double holds exactly
const char* const kExchanges = "1|2|3|4";

Key text(const char* name, Need need = Optional) { return Key{name, Type::Text, need}; }
Key code(const char* name, int maxBytes, Need need = Optional) { return Key{name, Type::Code, need, 0, double(maxBytes)}; }
Key oneChar(const char* name) { return Key{name, Type::Char}; }
Key choice(const char* name, const char* values) { return Key{name, Type::Choice, Optional, 0, 0, false, values}; }
Key number(const char* name, double min, double max, Need need = Optional) { return Key{name, Type::Number, need, min, max}; }
Key aboveZero(const char* name, double max) { return Key{name, Type::Number, Optional, 0, max, true}; }
Key whole(const char* name, double min, double max, Need need = Optional) { return Key{name, Type::Whole, need, min, max}; }
Key money(const char* name, Need need = Optional) { return Key{name, Type::Money, need, 0, kMaxMoney}; }
Key flag(const char* name) { return Key{name, Type::Flag}; }
Key day(const char* name, const char* word = nullptr) { return Key{name, Type::Day, Optional, 0, 0, false, word}; }
Key timeOfDay(const char* name) { return Key{name, Type::Time}; }
Key hash(const char* name, Need need = Optional) { return Key{name, Type::Hash, need}; }
Key object(const char* name, const Entry& e) { return Key{name, Type::Object, Optional, 0, 0, false, nullptr, &e}; }
Key list(const char* name, const Entry& e) { return Key{name, Type::List, Optional, 0, 0, false, nullptr, &e}; }
Key codes(const char* name, int maxBytes) { return Key{name, Type::Codes, Optional, 0, double(maxBytes)}; }

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A debt without a number of its own is numbered by its place, as the
// counter numbers it.
QString debtByPlace(int index)
{
    return QStringLiteral("负债D%1").arg(index + 1, 8, 10, QLatin1Char('0'));
}

// ------------------------------------------------------------ the tables
// Built on first use: the broker loads its file while the statics of the
// libraries are still being set up.
const Entry& fileFormat()
{
    static const Entry kFees{"", nullptr, "", {
        number("commissionRate", 0, 1),
        number("commissionMin", 0, kMaxMoney),
        number("stampTaxRate", 0, 1),
        number("transferRate", 0, 1),
        number("optionFeePerContract", 0, kMaxMoney),
    }};

    static const Entry kFront{"前置", "address", "第%1个前置", {
        text("address", Required),
        choice("kind", "td|md|emd|va"),
        code("nodeId", 10),
    }};

    static const std::vector<Key> kSecurityKeys{
        code("id", 30, Required),
        choice("ex", kExchanges),
        text("name"),
        oneChar("product"),
        oneChar("type"),
        oneChar("market"),
        oneChar("unit"),
        aboveZero("tick", kMaxPrice),
        whole("lot", 1, 1000000),
        whole("max", 1, kMaxVolume),
        aboveZero("preClose", kMaxPrice),
        number("limitPct", 0, 100),
        aboveZero("upper", kMaxPrice),
        aboveZero("lower", kMaxPrice),
        whole("status", 0, kMaxWhole),
        flag("priceLimit"),
        whole("risk", 0, 3),
        flag("sealsLimitUp"),
    };

    static const Entry kSecurity{"证券", "id", "第%1个证券", kSecurityKeys};

    // An option contract is a security with the terms of its contract.
    static const Entry kOption{"期权合约", "id", "第%1个期权合约", kSecurityKeys + std::vector<Key>{
        code("underlying", 30, Required),
        choice("optType", "1|2"),
        number("strike", 0, kMaxPrice),
        whole("multiplier", 1, 1000000),
        day("expire"),
    }};

    static const Entry kShareholder{"股东账户", "id", "第%1个股东账户", {
        choice("ex", kExchanges),
        code("id", 10, Required),
        oneChar("market"),
        flag("main"),
    }};

    static const Entry kFunds{"", nullptr, "", {
        money("available"),
    }};

    static const Entry kPosition{"持仓", "id", "第%1个持仓", {
        code("id", 30, Required),
        choice("ex", kExchanges),
        whole("volume", 0, kMaxVolume, Required),
        number("cost", 0, kMaxPrice),
        choice("side", "L|S"),
    }};

    static const Entry kBank{"", nullptr, "", {
        text("account"),
        hash("passwordHash"),
        money("balance"),
    }};

    static const Entry kNormalCounter{"", nullptr, "", {
        money("available"),
    }};

    static const Entry kDebt{"负债", "debtNo", "", {
        code("id", 30, Required),
        choice("ex", kExchanges),
        choice("type", "0|1"),
        money("amount", Required),
        whole("volume", 0, kMaxVolume, Required),
        number("price", 0, kMaxPrice),
        money("interest"),
        number("rate", 0, 1),
        day("openDate"),
        timeOfDay("openTime"),
        day("endDate"),
        code("debtNo", 20),
    }, &debtByPlace};

    static const Entry kOrdinaryPosition{"普通账户持仓", "id", "第%1个普通账户持仓", {
        code("id", 30, Required),
        choice("ex", kExchanges),
        whole("volume", 0, kMaxVolume, Required),
        number("cost", 0, kMaxPrice),
    }};

    static const Entry kAccountCredit{"", nullptr, "", {
        money("cashQuota"),
        money("stockQuota"),
        number("cashRate", 0, 1),
        number("stockRate", 0, 1),
        list("debts", kDebt),
        list("ordinaryPositions", kOrdinaryPosition),
    }};

    static const Entry kAccount{"用户", "userId", "第%1个账户", {
        code("userId", 15, Required),
        code("investorId", 15, Required),
        text("salt"),
        hash("passwordHash", Required),
        whole("kind", 1, 3),
        text("name"),
        code("fundAccount", 20),
        code("department", 10),
        codes("nodeIds", 10),
        list("shareholders", kShareholder),
        object("funds", kFunds),
        list("positions", kPosition),
        object("bank", kBank),
        object("normalCounter", kNormalCounter),
        number("commissionRate", 0, 1),
        object("credit", kAccountCredit),
    }};

    static const Entry kEligible{"两融标的", "id", "第%1个两融标的", {
        code("id", 30, Required),
        choice("ex", kExchanges),
        flag("financing"),
        flag("shortSelling"),
        number("collateralRatio", 0, 1),
        number("financingRatio", 0, 10),
        number("shortRatio", 0, 10),
        whole("positionQuota", 0, kMaxVolume),
        whole("specialPositionQuota", 0, kMaxVolume),
        whole("maxExtend", 0, 99),
    }};

    static const Entry kCredit{"", nullptr, "", {
        money("cashQuota"),
        money("stockQuota"),
        list("eligible", kEligible),
    }};

    // Reference data: the rows of each list are named by their place.
    static const std::vector<Key> kIssueKeys{
        choice("ex", kExchanges),
        code("id", 30, Required),
        text("name"),
        number("price", 0, kMaxPrice),
        whole("min", 0, kMaxVolume),
        whole("max", 0, kMaxVolume),
        whole("unit", 1, kMaxVolume),
    };

    static const Entry kIpo{"", nullptr, "reference.ipo第%1项", kIssueKeys + std::vector<Key>{
        code("underlying", 30),
        text("underlyingName"),
        oneChar("product"),
        oneChar("type"),
        oneChar("issueMode"),
        number("minPrice", 0, kMaxPrice),
        number("maxPrice", 0, kMaxPrice),
        day("date", "today"),
        whole("status", 0, kMaxWhole),
    }};

    static const Entry kRational{"", nullptr, "reference.rational第%1项", kIssueKeys + std::vector<Key>{
        code("underlying", 30),
        text("underlyingName"),
        oneChar("product"),
        oneChar("type"),
        day("begin"),
        day("end"),
    }};

    static const Entry kBondConversion{"", nullptr, "reference.bondConversion第%1项", kIssueKeys + std::vector<Key>{
        code("underlying", 30),
        code("bond", 30),
        day("begin"),
        day("end"),
    }};

    static const Entry kBondPutback{"", nullptr, "reference.bondPutback第%1项", kIssueKeys + std::vector<Key>{
        code("bond", 30),
        day("begin"),
        day("end"),
        day("cancelBegin"),
        day("cancelEnd"),
    }};

    static const Entry kEtf{"", nullptr, "reference.etf第%1项", {
        choice("ex", kExchanges),
        code("id", 30, Required),
        text("name"),
        code("creRedId", 30),
        whole("unit", 1, kMaxVolume),
        number("estimateCash", -kMaxMoney, kMaxMoney),
        number("maxCashRatio", 0, 1),
        oneChar("creRedType"),
        number("navPerCU", 0, kMaxMoney),
        number("nav", 0, kMaxPrice),
        number("cash", -kMaxMoney, kMaxMoney),
    }};

    static const Entry kEtfBasket{"", nullptr, "reference.etfBasket第%1项", {
        choice("ex", kExchanges),
        code("etf", 30, Required),
        code("id", 30, Required),
        text("name"),
        choice("secEx", kExchanges),
        oneChar("market"),
        whole("volume", 0, kMaxVolume),
        oneChar("replace"),
        number("premium", 0, 10),
        number("creationAmount", 0, kMaxMoney),
        number("redemptionAmount", 0, kMaxMoney),
        oneChar("creRedType"),
    }};

    static const Entry kTender{"", nullptr, "reference.tender第%1项", {
        choice("ex", kExchanges),
        code("id", 30, Required),
        code("purchaser", 30),
        text("name"),
        code("underlying", 30),
        text("tender"),
        number("price", 0, kMaxPrice),
        day("begin"),
        day("end"),
    }};

    static const Entry kImcParams{"", nullptr, "reference.imcParams第%1项", {
        oneChar("market"),
        whole("open", 0, 1),
        number("threshold", 0, 1e15),
        number("posAmt", 0, 1e15),
        whole("status", 0, 9),
    }};

    static const Entry kImcRates{"", nullptr, "reference.imcRates第%1项", {
        oneChar("from"),
        oneChar("to"),
        number("bid", 0, 10000),
        number("offer", 0, 10000),
        number("mid", 0, 10000),
        oneChar("market"),
    }};

    static const Entry kHkPriceTicks{"", nullptr, "reference.hkPriceTicks第%1项", {
        oneChar("product"),
        oneChar("market"),
        oneChar("group"),
        whole("tickId", 0, 1000000),
        number("lower", 0, kMaxPrice),
        number("upper", 0, kMaxPrice),
        number("tick", 0, kMaxPrice),
    }};

    static const Entry kReference{"", nullptr, "", {
        list("ipo", kIpo),
        list("rational", kRational),
        list("bondConversion", kBondConversion),
        list("bondPutback", kBondPutback),
        list("etf", kEtf),
        list("etfBasket", kEtfBasket),
        list("tender", kTender),
        list("imcParams", kImcParams),
        list("imcRates", kImcRates),
        list("hkPriceTicks", kHkPriceTicks),
    }};

    static const Entry kFile{"", nullptr, "", {
        whole("seed", 0, kMaxWhole),
        day("tradingDay"),
        whole("quoteIntervalMs", 0, 3600000),
        object("fees", kFees),
        list("fronts", kFront),
        list("securities", kSecurity),
        list("options", kOption),
        list("accounts", kAccount),
        object("credit", kCredit),
        object("reference", kReference),
    }};
    return kFile;
}

// ------------------------------------------------------------ the check

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// "用户100009的" before a key of the entry; nothing at the top.
QString of(const QString& place)
{
    return place.isEmpty() ? QString() : place + QStringLiteral("的");
}

QString choicesText(const char* choices)
{
    const QStringList values = u(choices).split(QLatin1Char('|'));
    if (values.size() == 1)
        return values.front();
    return values.mid(0, values.size() - 1).join(QStringLiteral("、")) + QStringLiteral("或") + values.back();
}

QString rangeText(const Key& k)
{
    if (k.aboveMin)
        return QStringLiteral("必须大于%1且不超过%2").arg(numberText(k.min), numberText(k.max));
    return QStringLiteral("必须在%1到%2之间").arg(numberText(k.min), numberText(k.max));
}

// The text's size in GBK, which keeps ASCII as it is: most codes need no
// conversion to be measured.
size_t gbkSize(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0x80)
            return toGbk(s).size();
    return size_t(s.size());
}

bool isHex64(const QString& s)
{
    if (s.size() != 64)
        return false;
    for (const QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

// The number of count digits from at, or -1.
int digitsAt(const QString& s, int at, int count)
{
    int n = 0;
    for (int i = at; i < at + count; ++i) {
        if (i >= s.size() || s[i] < QLatin1Char('0') || s[i] > QLatin1Char('9'))
            return -1;
        n = n * 10 + (s[i].unicode() - '0');
    }
    return n;
}

// Calendar dates and clock times need no zone: read by hand, where parsing
// by a format builds a local date-time and asks the zone file each time.
bool isDay(const QString& s)
{
    return dayOf(s).isValid();
}

bool isTimeOfDay(const QString& s)
{
    return s.size() == 8 && s[2] == QLatin1Char(':') && s[5] == QLatin1Char(':') &&
           QTime::isValid(digitsAt(s, 0, 2), digitsAt(s, 3, 2), digitsAt(s, 6, 2));
}

void checkEntry(const QJsonObject& o, const Entry& e, const QString& place, const QString& path, const QString& at,
                Findings* found);

QString itemPlace(const Entry& e, const QJsonObject& o, int index, const QString& parent)
{
    QString name;
    if (e.idKey) {
        const QJsonValue id = o.value(u(e.idKey));
        if (id.isString() && !id.toString().isEmpty())
            name = u(e.prefix) + id.toString();
    }
    if (name.isEmpty())
        name = e.unnamed ? e.unnamed(index) : u(e.byPlace).arg(index + 1);
    return parent.isEmpty() ? name : of(parent) + name;
}

// The value's place in the file, "accounts/2/credit": how Findings knows
// the entry a fault was found in.
QString below(const QString& at, const QString& step)
{
    return at.isEmpty() ? step : at + QLatin1Char('/') + step;
}

// Whether a key no table knows may be `key` misspelt: the same but for
// case and one slip (a letter left out, added, changed or two swapped), or
// two in a key of six letters or more ("avaliable" for "available",
// "Ex" for "ex", not "cots" for "ex").
bool mayBeMisspelt(const QString& unknown, const QString& key)
{
    const int most = key.size() >= 6 ? 2 : 1;
    if (std::abs(unknown.size() - key.size()) > most)
        return false;
    const QString a = unknown.toLower();
    const QString b = key.toLower();
    // d[i][j]: the slips between the first i letters of a and the first j of b.
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (int i = 0; i <= a.size(); ++i)
        for (int j = 0; j <= b.size(); ++j) {
            if (i == 0 || j == 0) {
                d[i][j] = i + j;
                continue;
            }
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()] <= most;
}

// What is wrong with a value that is no list or object; empty when nothing is.
template <class Named>
QString valueFault(const QJsonValue& v, const Key& k, const Named& named)
{
    switch (k.type) {
    case Type::Text:
        if (!v.isString())
            return named() + QStringLiteral("不是文本");
        break;
    case Type::Code:
        if (!v.isString())
            return named() + QStringLiteral("不是文本");
        if (k.need == Required && v.toString().isEmpty())
            return named() + QStringLiteral("不能为空");
        if (gbkSize(v.toString()) > size_t(k.max))
            return named() + QStringLiteral("超过%1个字符").arg(int(k.max));
        break;
    case Type::Char: {
        const QString s = v.toString();
        if (!v.isString() || s.size() != 1 || s.at(0).unicode() < 0x21 || s.at(0).unicode() > 0x7e)
            return named() + QStringLiteral("不是单个字符");
        break;
    }
    case Type::Choice:
        if (!v.isString() || !k.values.contains(v.toString()))
            return named() + QStringLiteral("只能是") + choicesText(k.choices);
        break;
    case Type::Number:
    case Type::Money:
    case Type::Whole: {
        if (!v.isDouble())
            return named() + QStringLiteral("不是数字");
        const double d = v.toDouble();
        if (k.type == Type::Whole && d != std::floor(d))
            return named() + QStringLiteral("不是整数");
        // Money the counter keeps in fen: a part of one could never be paid.
        if (k.type == Type::Money && !wholeFen(d))
            return named() + QStringLiteral("不是以分计的金额（最多两位小数）");
        if (!(d >= k.min && d <= k.max) || (k.aboveMin && d <= k.min))
            return named() + rangeText(k);
        break;
    }
    case Type::Flag:
        if (!v.isBool())
            return named() + QStringLiteral("不是true或false");
        break;
    case Type::Day: {
        const QString s = v.toString();
        if (!v.isString() || !(s.isEmpty() || isDay(s) || (k.choices && s == u(k.choices))))
            return named() + QStringLiteral("不是yyyyMMdd格式的日期") +
                   (k.choices ? QStringLiteral("或") + u(k.choices) : QString());
        break;
    }
    case Type::Time: {
        const QString s = v.toString();
        if (!v.isString() || !isTimeOfDay(s))
            return named() + QStringLiteral("不是hh:mm:ss格式的时间");
        break;
    }
    case Type::Hash:
        if (!v.isString() || !isHex64(v.toString()))
            return named() + QStringLiteral("不是64位十六进制的散列值");
        break;
    case Type::Codes: {
        if (!v.isArray())
            return named() + QStringLiteral("不是数组");
        const QJsonArray items = v.toArray();
        for (int i = 0; i < items.size(); ++i) {
            if (!items[i].isString())
                return named() + QStringLiteral("的第%1项不是文本").arg(i + 1);
            if (gbkSize(items[i].toString()) > size_t(k.max))
                return named() + QStringLiteral("的第%1项超过%2个字符").arg(i + 1).arg(int(k.max));
        }
        break;
    }
    case Type::Object:
    case Type::List:
        break;
    }
    return QString();
}

// The key k of the object at `at` in the entry `place`, under path (the keys
// of the objects on the way into it, each followed by '.'): its name is
// written only for a refusal.
void checkValue(const QJsonValue& v, const Key& k, const QString& place, const QString& path, const QString& at,
                Findings* found)
{
    const auto named = [&] { return of(place) + path + k.text; };
    const QString value = below(at, k.text);
    switch (k.type) {
    case Type::Object:
        if (!v.isObject())
            found->add(named() + QStringLiteral("不是对象"), value);
        else
            checkEntry(v.toObject(), *k.entry, place, path + k.text + QLatin1Char('.'), value, found);
        return;
    case Type::List: {
        if (!v.isArray()) {
            found->add(named() + QStringLiteral("不是数组"), value);
            return;
        }
        const QJsonArray items = v.toArray();
        const QString& list = value;
        for (int i = 0; i < items.size(); ++i) {
            const QString item = below(list, QString::number(i));
            if (!items[i].isObject()) {
                found->add(named() + QStringLiteral("的第%1项不是对象").arg(i + 1), item);
                continue;
            }
            const QJsonObject o = items[i].toObject();
            checkEntry(o, *k.entry, itemPlace(*k.entry, o, i, place), QString(), item, found);
        }
        return;
    }
    default: {
        const QString why = valueFault(v, k, named);
        if (!why.isEmpty())
            found->add(why, value);
    }
    }
}

// The table's keys in its order, then any key it does not list: a misspelt
// key is told as the key it stands for, missing.
void checkEntry(const QJsonObject& o, const Entry& e, const QString& place, const QString& path, const QString& at,
                Findings* found)
{
    const auto owner = [&] { return place.isEmpty() ? QStringLiteral("数据文件") : place; };
    for (const Key& k : e.keys) {
        const QJsonValue v = o.value(k.text);
        if (v.isUndefined()) {
            if (k.need == Required)
                found->add(owner() + QStringLiteral("缺少") + path + k.text, below(at, k.text));
            continue;
        }
        checkValue(v, k, place, path, at, found);
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        bool known = false;
        for (const Key& k : e.keys)
            known = known || key == k.text;
        if (!known)
            found->addUnknownKey(owner() + QStringLiteral("有未知的键") + path + key, at, key);
    }
}

// Line and column of a byte of the file as an editor counts them: a
// column is a character, however many bytes of UTF-8 it takes.
std::pair<int, int> lineAndColumn(const QByteArray& data, int end)
{
    int line = 1;
    int column = 1;
    for (int i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

// ------------------------------------------------------------ repeated keys
// The parser keeps the last of a key given twice in one object, so the
// file's text is walked for them: a value the user sees in the file is
// never quietly replaced by another.

// A key of an object, or a place in an array (index from 0).
struct Step {
    QString key;
    int index = -1;
};

// The JSON string starting at data[*i] (its opening quote), decoded; *i
// moves past its closing quote. The text has parsed already.
QString readString(const QByteArray& data, int* i)
{
    QString out;
    int run = ++*i;
    const auto flush = [&](int end) { out += QString::fromUtf8(data.constData() + run, end - run); };
    while (*i < data.size() && data[*i] != '"') {
        if (data[*i] != '\\') {
            ++*i;
            continue;
        }
        flush(*i);
        const char e = *i + 1 < data.size() ? data[*i + 1] : 0;
        *i += 2;
        switch (e) {
        case 'b': out += QLatin1Char('\b'); break;
        case 'f': out += QLatin1Char('\f'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'u':
            out += QChar(ushort(data.mid(*i, 4).toUShort(nullptr, 16)));
            *i += 4;
            break;
        default: out += QLatin1Char(e); break;
        }
        run = *i;
    }
    flush(std::min(*i, int(data.size())));
    ++*i;
    return out;
}

// Past the JSON string starting at data[*i] (its opening quote), as
// readString moves.
void skipString(const QByteArray& data, int* i)
{
    ++*i;
    while (*i < data.size() && data[*i] != '"')
        *i += data[*i] == '\\' ? 2 : 1;
    ++*i;
}

// Each key given twice in one object, in the order of the text: the steps
// from the top to it (the key last) and the offset of its opening quote.
// fn(path, at) for each.
template <class Fn>
void eachRepeatedKey(const QByteArray& data, Fn fn)
{
    struct Frame {
        bool object;
        bool wantKey;
        std::set<QString> keys;
        Step step;   // where the value being read sits in this container
    };
    std::vector<Frame> frames;
    for (int i = 0; i < data.size();) {
        switch (data[i]) {
        case '{':
            frames.push_back({true, true, {}, {}});
            ++i;
            break;
        case '[':
            frames.push_back({false, false, {}, {QString(), 0}});
            ++i;
            break;
        case '}':
        case ']':
            if (!frames.empty())
                frames.pop_back();
            ++i;
            break;
        case ',':
            if (!frames.empty()) {
                Frame& f = frames.back();
                if (f.object)
                    f.wantKey = true;
                else
                    ++f.step.index;
            }
            ++i;
            break;
        case '"': {
            const int start = i;
            if (frames.empty() || !frames.back().object || !frames.back().wantKey) {
                skipString(data, &i);   // a value: only keys can repeat
                break;
            }
            const QString text = readString(data, &i);
            Frame& f = frames.back();
            f.wantKey = false;
            f.step.key = text;
            if (!f.keys.insert(text).second) {
                std::vector<Step> path;
                for (const Frame& g : frames)
                    path.push_back(g.step);
                fn(path, start);
            }
            break;
        }
        default:
            ++i;
        }
    }
}

// The refusal of a repeated key: its entry named as check() names it (an
// entry whose id is the key repeated by its place), the keys on the way
// into it, the key, and where it is.
QString repeatedKeyReason(const QJsonObject& root, const std::vector<Step>& path, const QByteArray& data, int at)
{
    const Entry* e = &fileFormat();
    QJsonValue v = root;
    QString place;
    QString keys;   // of the objects between the entry and the key
    QString parent;
    int index = -1;
    for (size_t s = 0; s + 1 < path.size(); ++s) {
        const Step& step = path[s];
        if (step.index >= 0) {
            if (keys.endsWith(QLatin1Char('.')))
                keys.chop(1);
            keys += QStringLiteral("第%1项.").arg(step.index + 1);
            v = v.toArray().at(step.index);
            continue;
        }
        const Key* k = nullptr;
        for (size_t j = 0; e && j < e->keys.size() && !k; ++j)
            if (e->keys[j].text == step.key)
                k = &e->keys[j];
        v = v.toObject().value(step.key);
        if (k && k->type == Type::List && s + 2 < path.size() && path[s + 1].index >= 0) {
            index = path[++s].index;
            v = v.toArray().at(index);
            parent = place;
            place = itemPlace(*k->entry, v.toObject(), index, parent);
            keys.clear();
            e = k->entry;
        } else {
            keys += step.key + QLatin1Char('.');
            e = k && k->type == Type::Object ? k->entry : nullptr;
        }
    }
    const QString& key = path.back().key;
    if (e && e->idKey && keys.isEmpty() && index >= 0 && key == u(e->idKey))
        place = itemPlace(*e, QJsonObject(), index, parent);
    const auto [line, column] = lineAndColumn(data, at);
    return (place.isEmpty() ? QStringLiteral("数据文件") : place) + QStringLiteral("有重复的键") + keys + key +
           QStringLiteral("（第%1行第%2列）").arg(line).arg(column);
}

QString parseErrorText(QJsonParseError::ParseError e)
{
    switch (e) {
    case QJsonParseError::UnterminatedObject: return QStringLiteral("对象没有结束（缺少}或逗号）");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("键后缺少冒号");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("数组没有结束（缺少]或逗号）");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("缺少逗号");
    case QJsonParseError::IllegalValue: return QStringLiteral("无效的值");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("文件在数字中结束");
    case QJsonParseError::IllegalNumber: return QStringLiteral("无效的数字");
    case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("无效的转义序列");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("无效的UTF-8文本");
    case QJsonParseError::UnterminatedString: return QStringLiteral("文本没有结束（缺少\"）");
    case QJsonParseError::MissingObject: return QStringLiteral("缺少对象");
    case QJsonParseError::DeepNesting: return QStringLiteral("嵌套过深");
    case QJsonParseError::DocumentTooLarge: return QStringLiteral("文件过大");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("结尾有多余的内容");
    default: return QStringLiteral("无法解析");
    }
}

} // namespace

QDate dayOf(const QString& s)
{
    const int year = digitsAt(s, 0, 4); // -1 would be a year before Christ
    if (s.size() != 8 || year <= 0)
        return QDate();
    return QDate(year, digitsAt(s, 4, 2), digitsAt(s, 6, 2));
}

QString numberText(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

bool parse(const std::string& bytes, QJsonObject* root, QString* reason)
{
    const QByteArray data = QByteArray::fromStdString(bytes);
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &pe);
    if (pe.error != QJsonParseError::NoError) {
        // The parser stops past the token it could not take and the blanks
        // after it: the place told is that token's first character.
        int end = std::max(0, std::min(pe.offset, data.size()));
        const auto blank = [&](int i) { return data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'; };
        if (pe.error == QJsonParseError::GarbageAtEnd) {
            // Stopped where the object ended: what follows is the fault.
            while (end < data.size() && blank(end))
                ++end;
        } else {
            while (end > 0 && blank(end - 1))
                --end;
            if (end > 0)
                --end;
        }
        while (end > 0 && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80)
            --end;
        const auto [line, column] = lineAndColumn(data, end);
        *reason = QStringLiteral("JSON格式错误，位于第%1行第%2列：%3").arg(line).arg(column).arg(parseErrorText(pe.error));
        return false;
    }
    if (!doc.isObject()) {
        *reason = QStringLiteral("顶层必须是JSON对象");
        return false;
    }
    *root = doc.object();
    return true;
}

void repeatedKeys(const std::string& bytes, const QJsonObject& root, Findings* found)
{
    const QByteArray data = QByteArray::fromRawData(bytes.data(), int(bytes.size()));
    // Only a listed one is placed by line and column, which counts the text to it.
    eachRepeatedKey(data, [&](const std::vector<Step>& path, int at) {
        found->add(found->full() ? QString() : repeatedKeyReason(root, path, data, at));
    });
}

void check(const QJsonObject& root, Findings* found)
{
    checkEntry(root, fileFormat(), QString(), QString(), QString(), found);
}

void Findings::add(const QString& fault, const QString& place)
{
    if (!full())
        m_listed.append(fault);
    ++m_count;
    if (!place.isEmpty())
        m_refused.insert(place);
}

void Findings::addUnknownKey(const QString& fault, const QString& entry, const QString& key)
{
    add(fault);
    m_unknownKeys[entry].append(key);
}

Reading Findings::read(const QString& place, const QJsonObject& o, const char* key) const
{
    if (m_count == 0)
        return Reading::Sure;
    const QString name = u(key);
    const QString at = below(place, name);
    if (m_refused.count(place) || m_refused.count(at))
        return Reading::Refused;
    if (!o.contains(name)) {
        const auto unknown = m_unknownKeys.find(place);
        if (unknown != m_unknownKeys.end())
            for (const QString& k : unknown->second)
                if (mayBeMisspelt(k, name))
                    return Reading::Unread;
    }
    return Reading::Sure;
}

namespace {

QString loginHead(bool unreadable)
{
    return unreadable ? QStringLiteral("模拟柜台数据文件无法读取") : QStringLiteral("模拟柜台数据文件无效");
}

// The faults a line each, then how many more were found, and whether more
// may follow once these are mended.
QString faultLines(const Findings& found)
{
    QString lines = found.listed().join(QLatin1Char('\n'));
    if (found.count() > found.listed().size())
        lines += QStringLiteral("\n另有%1处未列出").arg(found.count() - found.listed().size());
    if (found.more())
        lines += QStringLiteral("\n修改后可能还有其他错误");
    return lines;
}

bool oneLine(const Findings& found)
{
    return found.count() == 1 && !found.more();
}

// What the refusal says after the file is named: "：<fault>", or
// "，共4处错误：\n<one a line>" ("已发现" for "共" when more may follow).
QString faultsPart(const Findings& found)
{
    if (oneLine(found))
        return QStringLiteral("：") + found.listed().front();
    return (found.more() ? QStringLiteral("，已发现%1处错误：\n") : QStringLiteral("，共%1处错误：\n")).arg(found.count()) +
           faultLines(found);
}

} // namespace

QString refusalText(const QString& path, const Findings& found)
{
    return QStringLiteral("%1（%2）").arg(loginHead(false), path) + faultsPart(found);
}

QString loginText(const Findings& found, bool unreadable)
{
    return loginHead(unreadable) + faultsPart(found) +
           (oneLine(found) ? QStringLiteral("，请修改后重新启动") : QStringLiteral("\n请修改后重新启动"));
}

std::string loginNotice(const Findings& found, bool unreadable)
{
    constexpr size_t kMaxBytes = 80;   // the login answer's text field, its NUL aside
    const QString head = loginHead(unreadable) + faultsPart(found);
    for (const QString& whole : {loginText(found, unreadable), head}) {
        const std::string gbk = toGbk(whole);
        if (gbk.size() <= kMaxBytes)
            return gbk;
    }
    const std::string more = toGbk(QStringLiteral("…"));
    const std::string gbk = toGbk(head);
    return gbk.substr(0, gbkFit(gbk, kMaxBytes - more.size())) + more;
}

} // namespace datafile
} // namespace kplsim
