/*
 * Implements the helpers of Util that judge codes and numbers and turn them into text, colours or
 * decoded file contents. They share a few pieces: kEps is the tolerance of the price and change
 * comparisons, roundedText serves both ceiling and floor, and getPriceForecolor hands its
 * difference to getUpdownForecolor. File text follows a fixed sequence: a byte-order mark decides
 * first, then a strict UTF-8 check, and bytes that fail it are taken as GBK. The static tables
 * inside functions are built on first use and read from then on.
 */
#include "common/CodeTable.h"
#include "common/Util.h"
#include "account/MySecurityInfo.h"
#include "LotVolume.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTextCodec>

#include <array>
#include <cmath>

namespace LOZ_SC_Space {

namespace {

// Wide enough to absorb binary rounding error, as in 0.1 + 0.2 against 0.3, and narrow enough to
// keep prices 0.0001 apart distinct.
constexpr double kEps = 1e-6;

// Strict UTF-8 check of s[0..n): no overlong forms, no surrogates, nothing
// above U+10FFFF. Returns -1 when invalid, otherwise the number of bytes
// checked: a sequence cut off by the end of the buffer is left unchecked.
qint64 checkUtf8(const unsigned char *s, qint64 n)
{
    qint64 i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        unsigned int cp;
        // C0 and C1 are no lead bytes here because they could start nothing but overlong forms,
        // and F5 upwards would lie above U+10FFFF. The mask keeps the payload bits: E2 82 AC
        // builds 0x2, then 0x82, then 0x20AC.
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return -1;
        // Fewer than len bytes may remain. Those present are still checked, so a wrong
        // continuation byte is reported even in a cut-off sequence.
        const qint64 have = std::min<qint64>(len, n - i);
        for (int k = 1; k < have; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return -1;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Comes before the range checks because cp is not complete yet; the returned index is the
        // start of the unfinished sequence.
        if (have < len)
            return i;
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return -1;
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return -1;
        i += len;
    }
    return i;
}

// The codec a byte-order mark at the start names (3 UTF-8, 4 UTF-16LE,
// 5 UTF-16BE), 0 without one.
int markedCodec(const QByteArray &head)
{
    const auto *p = reinterpret_cast<const unsigned char *>(head.constData());
    const int n = head.size();
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return 3;
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE)
        return 4;
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF)
        return 5;
    return 0;
}

// Reads the file in chunks so that a large import is never held whole.
bool isValidUtf8File(QFile &file)
{
    QByteArray buf;
    for (;;) {
        const QByteArray chunk = file.read(1 << 20);
        if (chunk.isEmpty())
            return buf.isEmpty(); // a sequence cut off at the end is invalid
        buf += chunk;
        const qint64 done = checkUtf8(reinterpret_cast<const unsigned char *>(buf.constData()), buf.size());
        if (done < 0)
            return false;
        // Leaves the unfinished tail, three bytes at most, in front of the next chunk. With E2 82
        // ending one chunk and AC starting the next, the character is checked whole in the next
        // round.
        buf.remove(0, int(done));
    }
}

// ceil or floor of value at the given decimals; products that miss an integer
// only by binary rounding error count as that integer.
QString roundedText(double value, int decimals, bool up)
{
    decimals = qBound(0, decimals, 8);
    const double scale = std::pow(10.0, decimals);
    double x = value * scale;
    const double nearest = std::round(x);
    // 0.29 * 100 comes out just under 29 and floor would give 0.28; 1.1 * 100 comes out just over
    // 110 and ceil would give 1.11. Above 1 the tolerance grows with x, as the rounding error
    // does.
    if (std::fabs(x - nearest) <= 1e-9 * std::max(1.0, std::fabs(x)))
        x = nearest;
    const double r = (up ? std::ceil(x) : std::floor(x)) / scale + 0.0; // + 0.0 drops a -0
    return QString::number(r, 'f', decimals);
}

} // namespace

// ---- order states --------------------------------------------------------------

bool Util::JudgeTradedOrder(ApiType apiType, char status)
{
    // Options number this state one lower than stock and credit. Change the three order predicates
    // together: for these kinds JudgeRevocableOrder excludes exactly the codes that the other two
    // accept.
    if (isStockOrCredit(apiType))
        return status == '4';
    if (apiType == ApiType_SOption)
        return status == '3';
    return false;
}

bool Util::JudgeCanceledRejectedOrder(ApiType apiType, char status)
{
    if (isStockOrCredit(apiType))
        return status >= '5' && status <= '7';
    if (apiType == ApiType_SOption)
        return status >= '4' && status <= '6';
    return false;
}

// Works by exclusion, so an unknown code counts as revocable. '7' is final for stock and credit
// but revocable for an option. Other account kinds give true here and false in the two predicates
// above.
bool Util::JudgeRevocableOrder(ApiType apiType, char status)
{
    if (isStockOrCredit(apiType))
        return !(status >= '4' && status <= '7');
    if (apiType == ApiType_SOption)
        return !(status >= '3' && status <= '6');
    return true;
}

// ---- prices and numbers ----------------------------------------------------------

bool Util::JudgeDoubleEquals(const double &a, const double &b)
{
    return std::fabs(a - b) < kEps;
}

// Rejects zero, negatives and values from 99999999.999 up. NaN is rejected too, since comparisons
// with it are false.
bool Util::JudgeEffectivePrice(const double &price)
{
    return price > kEps && price < 99999999.999;
}

qint64 Util::VolumeForAmount(double amount, double price, int lot, int multiplier)
{
    return lanengine::lotVolumeForAmount(amount, price, lot, multiplier);
}

// The order of the vector is the order of preference: {0, 12.5, 12.4} gives 12.5. With no
// effective price, or an empty vector, the result is 0, which JudgeEffectivePrice itself rejects.
double Util::getNewestPrice(const std::vector<double> &prices)
{
    for (double p : prices) {
        if (JudgeEffectivePrice(p))
            return p;
    }
    return 0;
}

// The order of the tests matters: isSHKCStock or isBJStock gives 100 even if a later flag is set
// too. The stored quantityDivisor applies when none of the five flags is set.
int Util::ParseSecDivisor(const MySecurityInfo &info)
{
    if (info.isSHKCStock || info.isBJStock)
        return 100;
    if (info.isSHRepo || info.isSHBond || info.isHKConnect)
        return 1;
    return info.quantityDivisor;
}

int Util::ParseSecMultiplier(const MySecurityInfo &info)
{
    return (info.isSHRepo || info.isSHBond) ? 10 : 1;
}

// Counts the tenfold steps until the value reaches 1, which is the position of the first non-zero
// decimal: 0.01 gives 2, 0.005 gives 3.
int Util::ParseDecimalDigits(const double &step)
{
    // Zero and negative steps have to leave here: multiplying them by ten never reaches 1, so the
    // loop below would not end.
    if (!std::isfinite(step) || step < -kEps || std::fabs(step) < kEps || step >= 0.999999)
        return 0;
    double s = step;
    int n = 0;
    while (s < 0.999999) {
        s *= 10;
        ++n;
    }
    return n;
}

// An empty string gives true, so a caller that needs a number has to test for emptiness as well. A
// sign, space or decimal point gives false.
bool Util::JudgeIsStringAllDigits(const std::string &text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// ---- market data and code sets -----------------------------------------------------

bool Util::JudgeMDStatusContinous(char status) { return status == '2' || status == '\0'; }
bool Util::JudgeMarketidSZHK(char marketID) { return marketID == '8'; }

bool Util::JudgeProductidSHBond(char productID) { return productID == '4'; }
bool Util::JudgeProductidSHFund(char productID) { return productID == '3'; }
bool Util::JudgeProductidSZBond(char productID) { return productID == 'a'; }
bool Util::JudgeProductidSZFund(char productID) { return productID == '9'; }

bool Util::JudgeProductidProtectMarketType(char productID)
{
    static constexpr CodeSet set("13ij");
    return set.contains(productID);
}

bool Util::JudgeSecTypeBJstock(char securityType) { return securityType == '['; }

// Case matters in these sets: 'A' is a member here and 'a' is not, while 'w' and 'W' both are.
bool Util::JudgeSecTypeOeFund(char securityType)
{
    static constexpr CodeSet set("ruwAWXZ124");
    return set.contains(securityType);
}

bool Util::JudgeSecTypeREITS(char securityType)
{
    static constexpr CodeSet set("~=");
    return set.contains(securityType);
}

// Holds the three codes of JudgeSecTypeSHKCstock and '@', '%' and '$' besides; a code added to the
// narrower set belongs here as well.
bool Util::JudgeSecTypeSHKC(char securityType)
{
    static constexpr CodeSet set("*^-@%$");
    return set.contains(securityType);
}

bool Util::JudgeSecTypeSHKCstock(char securityType)
{
    static constexpr CodeSet set("*^-");
    return set.contains(securityType);
}

bool Util::JudgeSecTypeSHRepo(char securityType) { return securityType == 'p'; }

bool Util::JudgeSecTypeSZCY(char securityType)
{
    static constexpr CodeSet set("IJQRS7lm");
    return set.contains(securityType);
}

// A subset of JudgeSecTypeSZCY, without 'J', 'R', 'S' and '7'.
bool Util::JudgeSecTypeSZCYstock(char securityType)
{
    static constexpr CodeSet set("IQlm");
    return set.contains(securityType);
}

bool Util::JudgeSecTypeSZHK(char securityType)
{
    static constexpr CodeSet set("89yz#");
    return set.contains(securityType);
}

bool Util::JudgeSecTypeSZRepo(char securityType) { return securityType == 'U'; }

// ---- number formatting -------------------------------------------------------------

QString Util::GetDoubleRound(const double &value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Util::GetSentPriceText(double price)
{
    // A negative zero equals 0 and is replaced, so no "-0" is written. The shortest form has just
    // the digits needed to read back the same double.
    return QString::number(price == 0 ? 0.0 : price, 'f', QLocale::FloatingPointShortest);
}

QString Util::GetDoubleCeil(const double &value, int decimals)
{
    return roundedText(value, decimals, true);
}

QString Util::GetDoubleFloor(const double &value, int decimals)
{
    return roundedText(value, decimals, false);
}

QString Util::ParseBigValue2Str(double amount)
{
    // The limits lie slightly below the round numbers, so a sum left just under 1e8 by rounding
    // still gets the larger unit. 123456789 gives "1.2亿", 12345 gives "1.2万", 12.34 gives "12.3".
    if (amount >= 99999999.99999)
        return QString::number(amount / 1e8, 'f', 1) + QStringLiteral("亿");
    if (amount >= 9999.9999)
        return QString::number(amount / 10000, 'f', 1) + QStringLiteral("万");
    if (amount <= 0)
        return QStringLiteral("-");
    return QString::number(amount, 'f', 1);
}

QString Util::ParseBigValue2Str(long long volume)
{
    const double v = double(volume);
    if (v >= 1e8)
        return QString::number(v / 1e8, 'f', 1) + QStringLiteral("亿");
    if (v >= 9999.9999)
        return QString::number(v / 10000, 'f', 1) + QStringLiteral("万");
    if (v <= 0)
        return QStringLiteral("-");
    return QString::number(volume);
}

QString Util::TranslateNum2Chinese(const int &value)
{
    static const QString digits[10] = {QString(), QStringLiteral("一"), QStringLiteral("二"),
                                       QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                       QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                                       QStringLiteral("九")};
    static const QString shi = QStringLiteral("十"), bai = QStringLiteral("百"),
                         qian = QStringLiteral("千"), wan = QStringLiteral("万"),
                         yi = QStringLiteral("亿"), ling = QStringLiteral("零");
    if (value < 0)
        return QString();
    const QString s = QString::number(value);
    const int c = s.size();
    // The four digits from the ten-thousands to the ten-millions place. For 100000000 they are 0,
    // so no 万 is written and the text is 一亿.
    const int wanGroup = (value / 10000) % 10000;
    QString out;
    for (int i = 0; i < c; ++i) {
        // The place counted from the right, 1 for the ones; it picks the unit in the switch below.
        const int n = c - i;
        const int d = s.at(i).unicode() - '0';
        out += digits[d];
        if (d == 0 && n > 1) {
            // A zero in this place still needs 亿 for the digit to its left: 1000000000 gives 一十亿.
            // Without the continue the switch would add it a second time.
            if (n == 9) {
                out += yi;
                continue;
            }
            // Writes 零 at the last zero of a run, when another digit follows: 105 gives 一百零五. At n
            // == 5 the 万 takes its place: 105000 gives 一十万五千.
            if (n != 5 && i + 1 < c && s.at(i + 1) != QLatin1Char('0'))
                out += ling;
        }
        switch (n) {
        case 12: case 8: case 4: if (d) out += qian; break;
        case 11: case 7: case 3: if (d) out += bai; break;
        case 10: case 6: case 2: if (d) out += shi; break;
        case 9: out += yi; break;
        case 5: if (wanGroup >= 1 && wanGroup <= 9999) out += wan; break;
        default: break;
        }
    }
    return out;
}

// "12.34" is padded to "12.3400" before comparing. Text without a point, with two points or with
// more than four decimals gives false, whatever its value.
bool Util::comparePrices(const QString &price, const QString &text)
{
    if (text.isEmpty() || !text.contains(QLatin1Char('.')))
        return false;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 2 || parts.at(1).size() > 4)
        return false;
    return parts.at(0) + QLatin1Char('.') + parts.at(1).leftJustified(4, QLatin1Char('0')) == price;
}

// ---- colours and style ---------------------------------------------------------------

QColor Util::getPriceForecolor(double price, double reference)
{
    // Without two effective prices the difference would mean nothing, so the text stays black.
    if (!JudgeEffectivePrice(price) || !JudgeEffectivePrice(reference))
        return QColor(0, 0, 0);
    return getUpdownForecolor(price - reference);
}

QColor Util::getUpdownForecolor(double change)
{
    if (change > kEps)
        return QColor(255, 0, 0);
    if (change < -kEps)
        return QColor(0, 150, 0);
    return QColor(0, 0, 0);
}

void Util::setCustomComboBoxStyleSheet(QEvent::Type type, QComboBox *box)
{
    static const QString orange = QStringLiteral(
        "QComboBox{\n\tborder: 1px solid #E45929;\n}\n"
        "QComboBox::drop-down{\n\tborder-left-color: #E45929;\n}\n"
        "QComboBox::down-arrow{\n\timage: url(:/image/combobox_arrow_hover.png);\n}\n");
    static const QString grey = QStringLiteral(
        "QComboBox{\n\tborder: 1px solid #A1ABB8;\n}\n"
        "QComboBox::drop-down{\n\tborder-left-color: #A1ABB8;\n}\n"
        "QComboBox::down-arrow{\n\timage: url(:/image/combobox_arrow.png);\n}\n");
    // The :on state applies while the list is open, so a box that loses focus to its own popup
    // keeps the orange frame until the list closes.
    static const QString openOrange = QStringLiteral(
        "QComboBox:on{\n\tborder: 1px solid #E45929;\n}\n"
        "QComboBox::drop-down:on{\n\tborder-left-color: #E45929;\n}\n"
        "QComboBox::down-arrow:on{\n\timage: url(:/image/combobox_arrow_hover.png);\n}\n");
    if (!box)
        return;
    const QString *sheet = nullptr;
    // Declared outside the switch because sheet points to it until the style is set.
    QString focusOut;
    switch (type) {
    case QEvent::HoverEnter:
    case QEvent::FocusIn:
        sheet = &orange;
        break;
    case QEvent::HoverLeave:
        sheet = &grey;
        break;
    case QEvent::FocusOut:
        focusOut = grey + openOrange;
        sheet = &focusOut;
        break;
    default:
        return;
    }
    // A style sheet resets the font; keep the one the box had.
    const QFont font = box->font();
    box->setStyleSheet(*sheet);
    box->setFont(font);
}

// ---- files and windows -------------------------------------------------------------------

int Util::GetFileCodec(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    // peek leaves the read position at the start, so the UTF-8 check below sees the file from its
    // first byte.
    const QByteArray head = file.peek(3);
    if (const int marked = markedCodec(head))
        return marked;
    return isValidUtf8File(file) ? 2 : 1;
}

int Util::GetBytesCodec(const QByteArray &bytes)
{
    if (const int marked = markedCodec(bytes))
        return marked;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    // Invalid bytes give -1 and a sequence cut off at the end gives less than the size; both lead
    // to 1. Empty or plain ASCII input gives 2.
    return checkUtf8(p, bytes.size()) == bytes.size() ? 2 : 1;
}

QString Util::DecodeFileText(const QByteArray &bytes)
{
    // By pointer and size: the QByteArray overloads end the text at its first
    // NUL, and a line of NULs (a crash's zeroed block) would hide every line
    // after it.
    switch (GetBytesCodec(bytes)) {
    case 2: return QString::fromUtf8(bytes.constData(), bytes.size());
    case 3: return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    case 4: return QTextCodec::codecForName("UTF-16LE")->toUnicode(bytes.mid(2));
    case 5: return QTextCodec::codecForName("UTF-16BE")->toUnicode(bytes.mid(2));
    default: return QTextCodec::codecForName("GBK")->toUnicode(bytes);
    }
}

QString Util::NulLineText()
{
    return QStringLiteral("该行含有空字符（NUL）");
}

QString Util::ParseSubwinType(int subwinType)
{
    static const QString unknown = QStringLiteral("未知窗口");
    // The position is the window number, so inserting or moving an entry renames the windows after
    // it. The empty entries at 36, 37 and 39 hold their places and read as unknown, which keeps
    // 冰山委托 at 38.
    static const std::array<QString, 41> names = {
        QStringLiteral("闪电下单"), QStringLiteral("委托表"), QStringLiteral("成交表"),
        QStringLiteral("原始持仓表(测试)"), QStringLiteral("持仓表"), QStringLiteral("选择合约"),
        QStringLiteral("系统设置"), QStringLiteral("快捷键设置"), QStringLiteral("栏目设置"),
        QStringLiteral("资金转账"), QStringLiteral("行权"), QStringLiteral("时间价值"),
        QStringLiteral("组合策略"), QStringLiteral("备兑锁定"), QStringLiteral("限仓限额"),
        QStringLiteral("密码修改"), QStringLiteral("构建组合的确认窗口"), QStringLiteral("账号管理"),
        QStringLiteral("算法交易"), QStringLiteral("策略设置"), QStringLiteral("添加策略"),
        QStringLiteral("策略一键撤单"), QStringLiteral("历史委托"), QStringLiteral("历史成交"),
        QStringLiteral("普通下单"), QStringLiteral("综合信息查询"), QStringLiteral("申购赎回"),
        QStringLiteral("操作日志记录"), QStringLiteral("新增篮子"), QStringLiteral("篮子设置"),
        QStringLiteral("篮子交易"), QStringLiteral("组合条件单"), QStringLiteral("指标参数"),
        QStringLiteral("定时委托"), QStringLiteral("修改任务参数"), QStringLiteral("网格单"),
        QString(), QString(), QStringLiteral("冰山委托"), QString(), QStringLiteral("条件触发单")};
    // The bounds are tested first because operator[] does not check them.
    if (subwinType < 0 || subwinType >= int(names.size()) || names[subwinType].isEmpty())
        return unknown;
    return names[subwinType];
}

} // namespace LOZ_SC_Space
