/*
 * Builds underscore-joined text keys for securities, positions, trades, fees and tenders, and
 * converts codes, times, server IDs and GBK text. The QString keys go through KeyBuilder, which
 * sets the separator; the order of the parts belongs to each key's format, so changing it breaks
 * matches with keys built elsewhere. The code switches give a set fallback for values they do not
 * list, and the text functions share one GBK codec. Delayms differs from the rest, as it runs the
 * Qt event loop while it waits.
 */
#include "common/Util.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextCodec>
#include <QThread>

#include <cmath>
#include <climits>
#include <cstring>

namespace LOZ_SC_Space {

namespace {

// The platform's 8-bit text is GBK on every system, whatever the locale.
QTextCodec *gbkCodec()
{
    // The lookup by name runs once, on first use; Qt owns the codec, so nothing here deletes it.
    static QTextCodec *const codec = QTextCodec::codecForName("GBK");
    return codec;
}

QString utf8Part(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// Builds a key of parts joined by "_" in one allocation. Identifier parts are
// ASCII in practice and are widened in place; other bytes go through UTF-8.
class KeyBuilder
{
public:
    // The size is only a capacity hint: a low guess costs another allocation, not a wrong key.
    explicit KeyBuilder(int expected) { m_key.reserve(expected); }

    KeyBuilder &id(const char *s)
    {
        // The separator is written before the null test, so later parts keep their place:
        // "600000", '1' and null give "600000_1_".
        separate();
        if (!s)
            return *this;
        // Looks for a byte of 0x80 or above. The cast matters because plain char may be signed,
        // and such bytes would then be negative and count as ASCII.
        const char *p = s;
        while (*p && static_cast<unsigned char>(*p) < 0x80)
            ++p;
        if (*p)
            m_key += QString::fromUtf8(s);
        else
            m_key.append(QLatin1String(s, int(p - s)));
        return *this;
    }
    KeyBuilder &text(const QString &s)
    {
        separate();
        m_key += s;
        return *this;
    }
    KeyBuilder &code(char c)
    {
        separate();
        // A '\0' code is appended like any other, so the key then holds a NUL character.
        m_key += QLatin1Char(c);
        return *this;
    }
    QString take() { return std::move(m_key); }

private:
    void separate()
    {
        // A flag decides this and not an empty m_key, because an empty first part must still be
        // followed by '_'.
        if (m_started)
            m_key += QLatin1Char('_');
        m_started = true;
    }
    QString m_key;
    bool m_started = false;
};

int len(const char *s)
{
    return s ? int(std::strlen(s)) : 0;
}

} // namespace

Util::Util() : QObject(nullptr) {}
Util::~Util() = default;

// ---- keys ----------------------------------------------------------------

QString Util::GetSecurityKey(const QString &securityID, char exchangeID)
{
    // An incomplete pair gives a null key and not a half key such as "_1" or "600000_".
    if (securityID.isEmpty() || exchangeID == '\0')
        return QString();
    return KeyBuilder(securityID.size() + 2).text(securityID).code(exchangeID).take();
}

QString Util::GetSecurityKey(const char *securityID, char exchangeID)
{
    if (!securityID || !*securityID || exchangeID == '\0')
        return QString();
    return KeyBuilder(len(securityID) + 2).id(securityID).code(exchangeID).take();
}

// Reverses GetSecurityKey. The key needs exactly one '_', at least five characters before it and
// one after: "600000_1" has pos 6 and size 8, and 8 - 6 - 1 = 1 passes. On false both outputs keep
// their old values.
bool Util::SplitSecurityKey(const QString &key, QString &securityID, char &exchangeID)
{
    const int pos = key.indexOf(QLatin1Char('_'));
    if (pos < 0 || key.indexOf(QLatin1Char('_'), pos + 1) >= 0)
        return false;
    if (pos < 5 || key.size() - pos - 1 != 1)
        return false;
    securityID = key.left(pos);
    exchangeID = key.at(pos + 1).toLatin1();
    return true;
}

QString Util::GetPositionKey(const char *securityID, char exchangeID, const char *shareholderID)
{
    return KeyBuilder(len(securityID) + len(shareholderID) + 4)
        .id(securityID).code(exchangeID).id(shareholderID).take();
}

// A securityKey such as "600000_1" already holds its separator, so the result equals that of the
// overload taking ID and exchange apart.
QString Util::GetPositionKey(const QString &securityKey, const QString &shareholderID)
{
    return KeyBuilder(securityKey.size() + shareholderID.size() + 1).text(securityKey).text(shareholderID).take();
}

QString Util::GetPositionKey(const char *securityID, char exchangeID, const char *shareholderID,
                             char posiDirection, char hedgeFlag)
{
    return KeyBuilder(len(securityID) + len(shareholderID) + 8)
        .id(securityID).code(exchangeID).id(shareholderID).code(posiDirection).code(hedgeFlag).take();
}

QString Util::GetPositionKey(const QString &securityKey, const QString &shareholderID,
                             char posiDirection, char hedgeFlag)
{
    return KeyBuilder(securityKey.size() + shareholderID.size() + 5)
        .text(securityKey).text(shareholderID).code(posiDirection).code(hedgeFlag).take();
}

QString Util::GetTradeKey(const char *tradeID, const char *orderSysID)
{
    return KeyBuilder(len(tradeID) + len(orderSysID) + 1).id(tradeID).id(orderSysID).take();
}

// Same layout as the three-part position key, so the text alone does not tell the two apart.
QString Util::GetTradeSummaryKey(const char *securityID, char exchangeID, const char *shareholderID)
{
    return KeyBuilder(len(securityID) + len(shareholderID) + 4)
        .id(securityID).code(exchangeID).id(shareholderID).take();
}

// The direction stands before the shareholder, whereas position keys put their extra codes after
// it.
QString Util::GetTradeSummaryKey(const char *securityID, char exchangeID, char direction,
                                 const char *shareholderID)
{
    return KeyBuilder(len(securityID) + len(shareholderID) + 6)
        .id(securityID).code(exchangeID).code(direction).id(shareholderID).take();
}

QString Util::GetFeeKey(const char *securityID, char exchangeID, char securityType, char direction)
{
    return KeyBuilder(len(securityID) + 6).id(securityID).code(exchangeID).code(securityType).code(direction).take();
}

QString Util::GetPriceTickKey(char a, char b, char c)
{
    return KeyBuilder(5).code(a).code(b).code(c).take();
}

QString Util::GetTenderInfoKey(const char *tenderCode, const char *offerNo, char exchangeID)
{
    return KeyBuilder(len(tenderCode) + len(offerNo) + 3).id(tenderCode).id(offerNo).code(exchangeID).take();
}

// The whole part of the price serves as the offer number: 123456.0 gives "123456".
QString Util::GetTenderInfoKeyFromOrder(const char *securityID, char exchangeID, double price)
{
    // A price outside int range would need 10 or more characters anyway.
    if (!std::isfinite(price))
        return QString();
    // The range test must come before the cast, since converting a double outside int range is
    // undefined. NaN has to be gone by then, as it would pass both comparisons.
    const double t = std::trunc(price);
    if (t < double(INT_MIN) || t > double(INT_MAX))
        return QString();
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%d", int(t));
    // The minus sign counts too, so nine digits pass when positive but only eight when negative.
    if (n < 1 || n > 9)
        return QString();
    return GetTenderInfoKey(securityID, buf, exchangeID);
}

std::string Util::getFSOKey(int frontID, int sessionID, int orderRef)
{
    std::string out = std::to_string(frontID);
    out += '_';
    out += std::to_string(sessionID);
    out += '_';
    out += std::to_string(orderRef);
    return out;
}

QString Util::GetXlsSecurityID(ApiType apiType, const char *securityID, char exchangeID)
{
    return utf8Part(securityID) + QLatin1Char('.') + ParseAbbrExchangeEnglishName(apiType, exchangeID);
}

// ---- code conversions ----------------------------------------------------

int Util::ConvertApiType2TypeUsing(ApiType apiType)
{
    return (apiType == 2 || apiType == 3) ? int(apiType) : 1;
}

ApiType Util::ConvertTypeUsing2ApiType(int typeUsing)
{
    return (typeUsing == 2 || typeUsing == 3) ? ApiType(typeUsing) : ApiType_Stock;
}

int Util::ConvertEMDtype2Interval(int emdType)
{
    switch (emdType) {
    case 0: return 0;
    case 1: return 200;
    case 2: return 500;
    case 3: return 1000;
    // -1 marks an unknown type, since 0 is the real answer for type 0.
    default: return -1;
    }
}

// The digits form one decimal number and the milliseconds fill the last three places: "09:30:01"
// with 500 gives 93001 * 1000 + 500 = 93001500. Results sort by time within a day, but subtracting
// them gives no duration.
int Util::ConvertXMDUpdateTimeToInt(std::string_view updateTime, int millisec)
{
    // Unsigned arithmetic: a malformed time wraps instead of overflowing.
    unsigned int value = 0;
    for (char c : updateTime) {
        if (c == '\0')
            break;
        if (c == ':')
            continue;
        value = value * 10u + unsigned(int(c) - int('0'));
    }
    return int(value * 1000u + unsigned(millisec));
}

// Each case groups codes that kParseSecurityType_sc labels alike for the two Hong Kong links:
// shares '0', bonds '1', warrants and basket warrants '2', trusts '3'.
char Util::TransHKSecType2PTID(char securityType)
{
    switch (securityType) {
    case '&': case 'y': return '0';
    case '(': case '8': return '1';
    case '}': case '#': case ')': case '9': return '2';
    case 'z': case '{': return '3';
    default: return '\0';
    }
}

LogType Util::TransStgyType2LogType(StrategyType type)
{
    switch (type) {
    case StrategyType::TWAP: return LogType_TWAP;
    case StrategyType::POV: return LogType_POV;
    default: return LogType_General;
    }
}

QString Util::ParseExchange(char exchangeID)
{
    switch (exchangeID) {
    case '1': return QStringLiteral("SSE");
    case '2': return QStringLiteral("SZSE");
    case '3': return QStringLiteral("HK");
    case '4': return QStringLiteral("BSE");
    default: return QStringLiteral("COMM");
    }
}

char Util::ParseExchange(const QString &word)
{
    const QString w = word.trimmed().toUpper();
    if (w == QLatin1String("SSE")) return '1';
    if (w == QLatin1String("SZSE")) return '2';
    if (w == QLatin1String("HK")) return '3';
    if (w == QLatin1String("BSE")) return '4';
    return '0';
}

// Returns the first run of digits worth more than zero: "A00B12" skips 00 and gives 12.
int Util::ExtractIntServerID(const char *text)
{
    if (!text)
        return 0;
    if (std::strcmp(text, "SZ") == 0)
        return 5;
    for (const char *p = text; *p;) {
        if (*p < '0' || *p > '9') {
            ++p;
            continue;
        }
        long long value = 0;
        // Capping after each digit keeps value within INT_MAX, so the next multiplication by 10
        // fits in long long however long the run is.
        for (; *p >= '0' && *p <= '9'; ++p)
            value = std::min<long long>(value * 10 + (*p - '0'), INT_MAX);
        if (value > 0)
            return int(value);
    }
    return 0;
}

int Util::ParseServerID(const QString &text)
{
    // Reads the digits right before the first '#': "A12#3" gives 12, "12A#" gives 0.
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash <= 0)
        return 0;
    int start = hash;
    // isDigit also accepts digits of other scripts, hence the ASCII limit.
    while (start > 0 && text.at(start - 1).isDigit() && text.at(start - 1).unicode() < 128)
        --start;
    if (start == hash)
        return 0;
    return text.mid(start, hash - start).toInt();
}

// ---- GBK text -------------------------------------------------------------

QString Util::char2QStr(const char *text)
{
    if (!text || !*text)
        return QString();
    return gbkCodec()->toUnicode(text, int(std::strlen(text)));
}

QString Util::char2QStr(const char *text, size_t fieldSize)
{
    if (!text || fieldSize == 0 || !*text)
        return QString();
    // A fixed-size field may be full to its last byte with no NUL, so fieldSize bounds the length.
    return gbkCodec()->toUnicode(text, int(strnlen(text, fieldSize)));
}

QString Util::Str2QStr(const std::string &text)
{
    return char2QStr(text.c_str());
}

std::string Util::QStr2str(const QString &text)
{
    const QByteArray bytes = gbkCodec()->fromUnicode(text);
    return std::string(bytes.constData()); // ends at the first NUL
}

void Util::TrimChar(char *text)
{
    if (!text)
        return;
    const size_t inLen = std::strlen(text);
    // Trimming decoded text also removes the ideographic space, which takes two bytes in GBK.
    const QByteArray out = gbkCodec()->fromUnicode(char2QStr(text).trimmed());
    // Never write past what the caller's buffer held.
    const size_t n = std::min(inLen, size_t(out.size()));
    std::memcpy(text, out.constData(), n);
    text[n] = '\0';
}

void Util::Delayms(int ms)
{
    // A monotonic deadline: a wait across midnight or a clock change still lasts ms.
    // Events are served once more after each sleep, so what fell due during
    // the interval is served even when the thread was held up past its end.
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Runs before the time test, so even an ms of 0 serves pending events once. Handlers run
        // inside this call and may change state the caller relies on.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (timer.elapsed() >= ms)
            break;
        QThread::msleep(1);
    }
}

} // namespace LOZ_SC_Space
