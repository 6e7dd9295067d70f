/*
 * Builds the search initials of a name from a table of single initials and a list of characters
 * with several readings. The lookup data is prepared once during static initialization;
 * GetPinYinInitials then scans the name with the bitset and takes one of two paths. Without a
 * polyphonic character it returns one plain string with no bar; otherwise it gathers the candidate
 * letters per character and writes out every combination. The static objects depend on each other
 * in the order they are defined.
 */
#include "common/PinYinTranslator.h"

#include "common/HanziInitialsData.h"

#include <QMap>
#include <QVector>

#include <bitset>

namespace {

// Both ends are included, so the initials table needs 20902 entries, indexed by the distance from
// the first character.
constexpr ushort kFirstHanzi = 0x4E00;
constexpr ushort kLastHanzi = 0x9FA5;

const QString HanziInitialsTable = QString::fromLatin1(kHanziInitials);

// Characters with several readings and the initials of each, in order.
const char kPolyphones[] =
    "阿AE 艾AY 凹AW 拗AN 膀BP 旁BP 搒BP 磅BP 炮BP 堡BP 刨BP 暴BP 瀑BP 曝BP 陂BP 被BP "
    "夯BH 吡BP 箄BP 泌BM 秘BM 裨BP 辟BP 睥BP 扁BP 褊BP 便BP 缏BP 杓BS 骠BP 玢BF 屏BP "
    "绠BG 泊BP 埔BP 偲CS 参CS 篸CZ 掺CS 藏CZ 侧CZ 筴CJ 曾CZ 差CZ 喳CZ 查CZ 猹CZ 楂CZ "
    "槎CZ 刹SZ 咤CZ 柴CZ 茝CZ 单CDS 禅CS 长CZ 倘CT 惝CT 焯CZ 剿CJ 朝CZ 车CJ 乘CS 盛CS "
    "澄CD 坻CD 涌CY 种CZ 重CZ 仇CQ 帱CD 臭CX 助CZ 畜CX 俶CT 滀CX 欻CX 传CZ 幢CZ 椎CZ "
    "婼CR 茈CZ 伺CS 枞CZ 楤CS 卒CZ 趣CQ 攒CZ 粹CS 嗒DT 沓DT 汏DT 呔DT 骀DT 掸DS 石DS "
    "弹DT 澹DT 焘DT 提DT 翟DT 揥DT 阽DY 佃DT 钿DT 鸟DN 调DT 町DT 铤DT 侗DT 垌DT 恫DT "
    "峒DT 囤DT 恶EW 番FP 繁FP 仿FP 彷FP 冯FP 否FP 莩FP 夹JG 伽JG 呷GX 咖GK 轧GYZ 芥GJ "
    "扛GK 皋GH 镐GH 仡GY 纥GH 革GJ 鬲GL 蛤GH 合GH 硌GL 给GJ 哏GH 红GH 句GJ 枸GJ 贾GJ "
    "鹄GH 纶GL 矜GJQ 莞GW 柜GJ 桧GJ 鳜GJ 涡GW 行HX 巷HX 吓HX 会HK 浍HK 奇JQ 系JX 茄JQ "
    "葭JX 假JX 见JX 槛JK 降JQ 强JQ 缴JZ 校JX 楷JK 絜JX 解JX 圈JQ 卷JQ 踡JQ 阙JQ 噱JX "
    "浚JX 焌JQ 卡KQ 壳KQ 隗KW 乐LY 栎LY 泷LS 弄LN 率LS 蔓MW 汶MW 无MW 粘NZ 辗NZ 区QO "
    "栖QX 踦QY 蹊QX 圻QY 俟QS 契QX 荨QX 羬QX 纤QX 茜QX 覃QT 券QX 芍QS 燥SZ 厦SX 栅SZ "
    "汤ST 苕ST 折SZ 莘SX 省SX 属SZ 术SZ 庶SZ 宿SX 潭TX 陶TY 菀WY 圩WX 尾WY 尉WY 遗WY "
    "蔚WY 邪XY 荥XY 吁XY 拽YZ ";

// Splits each entry after its first UTF-16 unit: "单CDS" becomes key "单" with candidates "CDS". A
// character listed twice would keep its last entry.
QMap<QString, QString> buildPolyphones()
{
    QMap<QString, QString> map;
    const QStringList entries = QString::fromUtf8(kPolyphones).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &e : entries)
        map.insert(e.left(1), e.mid(1));
    return map;
}

const QMap<QString, QString> PolyphoneInitialsMap = buildPolyphones();

// Quick pre-check so that most characters skip the map.
std::bitset<0x10000> buildPolyphoneMarks()
{
    std::bitset<0x10000> marks;
    for (auto it = PolyphoneInitialsMap.cbegin(); it != PolyphoneInitialsMap.cend(); ++it)
        marks.set(it.key().at(0).unicode());
    return marks;
}

// Must stay below PolyphoneInitialsMap, which it reads while being built. One bit per 16-bit value
// means no QChar can fall outside it.
const std::bitset<0x10000> PolyphoneMarks = buildPolyphoneMarks();

} // namespace

PinYinTranslator::PinYinTranslator(QObject *parent) : QObject(parent) {}

QString PinYinTranslator::GetPinYinInitials(QString text)
{
    if (text.isEmpty())
        return QString();

    // The single initial of a character that is not polyphonic; NUL when the
    // character contributes nothing.
    auto initialOf = [](ushort u) -> QChar {
        if ((u >= 'a' && u <= 'z'))
            return QChar(ushort(u - 'a' + 'A'));
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            return QChar(u);
        // Full-width capitals lie 0xFEE0 above ASCII: U+FF21 becomes 0x41, "A".
        if (u >= 0xFF21 && u <= 0xFF3A)
            return QChar(ushort(u - 0xFEE0));
        if (u >= kFirstHanzi && u <= kLastHanzi)
            return HanziInitialsTable.at(u - kFirstHanzi);
        return QChar();
    };

    bool polyphonic = false;
    for (const QChar ch : qAsConst(text)) {
        if (PolyphoneMarks.test(ch.unicode())) {
            polyphonic = true;
            break;
        }
    }

    if (!polyphonic) {
        QString out;
        out.reserve(text.size());
        for (const QChar ch : qAsConst(text)) {
            const QChar c = initialOf(ch.unicode());
            if (!c.isNull())
                out += c;
        }
        return out;
    }

    // One entry per contributing character: its candidate initials.
    QVector<QString> choices;
    choices.reserve(text.size());
    for (const QChar ch : qAsConst(text)) {
        if (PolyphoneMarks.test(ch.unicode())) {
            choices.append(PolyphoneInitialsMap.value(QString(ch)).toUpper());
        } else {
            const QChar c = initialOf(ch.unicode());
            if (!c.isNull())
                choices.append(QString(c));
        }
    }

    // Every combination, counted like an odometer whose lowest digit is the
    // first character; the all-first-letters combination comes last.
    long long count = 1;
    // The product grows fast: ten characters with two readings each already give 1024
    // combinations.
    for (const QString &p : qAsConst(choices))
        count *= p.size();
    QVector<int> pos(choices.size(), 0);
    QString out;
    // Room for each combination plus its bar, capped at 1048576 characters; the string still grows
    // past that when needed.
    out.reserve(int(qMin<long long>(count * (choices.size() + 1), 1 << 20)));
    // Steps before it writes, so the starting position comes out at the very end. With candidates
    // "CDS", "A" and "CZ" the six results are DAC|SAC|CAZ|DAZ|SAZ|CAC|.
    for (long long n = 0; n < count; ++n) {
        for (int i = 0; i < choices.size(); ++i) {
            // A single candidate has nothing to turn, so the carry passes on to the next
            // character.
            if (choices[i].size() < 2)
                continue;
            if (pos[i] < choices[i].size() - 1) {
                ++pos[i];
                break;
            }
            pos[i] = 0;
        }
        for (int i = 0; i < choices.size(); ++i)
            out += choices[i].at(pos[i]);
        out += QLatin1Char('|');
    }
    return out;
}
