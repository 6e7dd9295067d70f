/*
 * Turns the one-character codes of compound conditions and tasks into display text, builds default
 * conditions and reads the condition numbers out of expressions. The lookups in the unnamed
 * namespace return QString; exported CCParse functions convert them to std::string, while
 * CCParseCondition joins them into the one-line text of a condition. CCTaskConditionDetail sits on
 * top: CCExpressionNumbers tells it which conditions are in use, and CCParseCondition,
 * CCShownExpression and CCFormatTime supply its parts. Nothing here keeps state between calls, so
 * the functions can be called in any order.
 */
#include "CCConditionVocabulary.h"

#include "common/LanClock.h"
#include "common/Util.h"

#include <QCoreApplication>
#include <QDateTime>

namespace LOZ_SC_Space {

namespace {

// Free functions have no class tr(), so the translation context is fixed here. The code lookups
// below return their literals directly and do not pass through it.
QString tr(const char *text) { return QCoreApplication::translate("CCConditionVocabulary", text); }

// Codes are case-sensitive: 'A' to 'K' run from the fifth ask down to the fifth bid with the last
// price 'F' in the middle, while 'a' to 'd' are price movements. An unknown code shows as "-".
QString targetText(char code)
{
    switch (code) {
    case 'A': return QStringLiteral("卖五价");
    case 'B': return QStringLiteral("卖四价");
    case 'C': return QStringLiteral("卖三价");
    case 'D': return QStringLiteral("卖二价");
    case 'E': return QStringLiteral("卖一价");
    case 'F': return QStringLiteral("最新价");
    case 'G': return QStringLiteral("买一价");
    case 'H': return QStringLiteral("买二价");
    case 'I': return QStringLiteral("买三价");
    case 'J': return QStringLiteral("买四价");
    case 'K': return QStringLiteral("买五价");
    case 'L': return QStringLiteral("涨跌幅");
    case 'M': return QStringLiteral("成交量");
    case 'N': return QStringLiteral("成交金额");
    case 'O': return QStringLiteral("换手率");
    case 'P': return QStringLiteral("振幅");
    case 'Q': return QStringLiteral("量比");
    case 'R': return QStringLiteral("主力净流入");
    case 'U': return QStringLiteral("MA");
    case 'V': return QStringLiteral("MACD");
    case 'W': return QStringLiteral("KDJ");
    case 'a': return QStringLiteral("价格上穿");
    case 'b': return QStringLiteral("价格下破");
    case 'c': return QStringLiteral("价格反弹");
    case 'd': return QStringLiteral("价格回落");
    default: return QStringLiteral("-");
    }
}

QString periodText(char code)
{
    switch (code) {
    case 'A': return QStringLiteral("即时");
    case 'B': return QStringLiteral("1分钟");
    case 'C': return QStringLiteral("5分钟");
    case 'D': return QStringLiteral("15分钟");
    case 'E': return QStringLiteral("30分钟");
    case 'F': return QStringLiteral("60分钟");
    case 'G': return QStringLiteral("120分钟");
    case 'H': return QStringLiteral("日线");
    case 'I': return QStringLiteral("周线");
    case 'J': return QStringLiteral("月线");
    default: return QStringLiteral("-");
    }
}

// Several codes share a text, such as 'A' and 'c', so a text cannot be turned back into its code.
// '0' would give "-" here; CCParseCondition tests for it first and leaves the comparison out.
QString compareText(char code)
{
    switch (code) {
    case 'A': case 'c': return QStringLiteral("大于");
    case 'B': case 'd': return QStringLiteral("小于");
    case 'C': return QStringLiteral("大于等于");
    case 'D': return QStringLiteral("小于等于");
    case 'E': return QStringLiteral("等于涨停");
    case 'F': return QStringLiteral("等于跌停");
    case 'G': return QStringLiteral("放量");
    case 'H': return QStringLiteral("缩量");
    case 'I': return QStringLiteral("大于均价");
    case 'J': return QStringLiteral("小于均价");
    case 'e': return QStringLiteral("任意");
    case 'f': return QStringLiteral("零轴上");
    case 'g': return QStringLiteral("零轴下");
    case '1': case 'a': return QStringLiteral("上穿");
    case '2': case 'b': return QStringLiteral("下破");
    default: return QStringLiteral("-");
    }
}

QString indexText(char code)
{
    switch (code) {
    // '0' stands for no reference and is empty, unlike an unknown code, which shows as "-".
    case '0': return QString();
    case 'A': return QStringLiteral("MA");
    case 'B': return QStringLiteral("MA5");
    case 'C': return QStringLiteral("MA10");
    case 'D': return QStringLiteral("MA20");
    case 'E': return QStringLiteral("MA30");
    case 'F': return QStringLiteral("MA60");
    case 'G': return QStringLiteral("MA120");
    case 'H': return QStringLiteral("MA180");
    case 'I': return QStringLiteral("金叉");
    case 'J': return QStringLiteral("死叉");
    case 'M': return QStringLiteral("后上穿");
    case 'N': return QStringLiteral("后下破");
    default: return QStringLiteral("-");
    }
}

QString unitText(char code)
{
    switch (code) {
    case 'A': return QStringLiteral("元");
    case 'B': return QStringLiteral("万元");
    case 'C': return QStringLiteral("亿元");
    case 'D': return QStringLiteral("手");
    case 'E': return QStringLiteral("万手");
    case 'F': return QStringLiteral("倍");
    case 'G': return QStringLiteral("%");
    // Empty and not "-", so that a value with an unlisted unit is shown as the bare number.
    default: return QString();
    }
}

QString priceTypeText(int code)
{
    static const char *const texts[] = {"最新价", "卖一价", "买一价", "市价",   "卖二价", "买二价",   "卖三价", "买三价",
                                        "卖四价", "买四价", "卖五价", "买五价", "自定价", "昨收盘价", "涨停价", "跌停价"};
    // The code is an index into the table, for example 12 gives "自定价". The bound 16 is the table's
    // length and must change with it; codes outside the range give an empty text.
    return code >= 0 && code < 16 ? QString::fromUtf8(texts[code]) : QString();
}

// Starts with the separating space, so callers can join the parts directly. Six significant digits
// are kept and trailing zeros dropped: 12.50 with unit 'G' gives " 12.5%", while 1234567 switches
// to the exponent form 1.23457e+06.
QString valueText(double value, char unit)
{
    return QLatin1Char(' ') + QString::number(value, 'g', 6) + unitText(unit);
}

} // namespace

std::string CCParseTarget(char code) { return Util::QStr2str(targetText(code)); }
std::string CCParsePeriod(char code) { return Util::QStr2str(periodText(code)); }
std::string CCParseCompare(char code) { return Util::QStr2str(compareText(code)); }
std::string CCParseIndex(char code) { return Util::QStr2str(indexText(code)); }
std::string CCParseUnit(char code) { return Util::QStr2str(unitText(code)); }
std::string CCParsePriceType(int code) { return Util::QStr2str(priceTypeText(code)); }

QString CCParseAdjustType(char code)
{
    switch (code) {
    case '0': return QStringLiteral("不复权");
    case '1': return QStringLiteral("前复权");
    case '2': return QStringLiteral("后复权");
    default: return QString();
    }
}

// Settings other than 0 and 2, negative ones included, fall back to '1', forward adjustment.
char CCAdjustTypeCode(int setting)
{
    if (setting == 0)
        return '0';
    if (setting == 2)
        return '2';
    return '1';
}

char CCAdjustTypeFor(const CombCondConditionField &condition, int setting)
{
    if (condition.Period == 'I' || condition.Period == 'J')
        return '0';
    return CCAdjustTypeCode(setting);
}

// Builds each part with its own leading space, or empty when its code says there is none, then
// joins them in an order that depends on the item kind. Kind 'N' with target 'U', 5 days, period
// 'H', compare 'c', reference 'A' with 10, value 2 in unit 'G' and adjustment '1' reads "MA5 日线 大于
// MA10 2% (前复权)".
QString CCParseCondition(const CombCondConditionField &c)
{
    QString target = targetText(c.Target);
    if (c.ItemKind == 'N')
        target += QString::number(c.TargetDays);
    const QString period = c.Period != 'A' ? QLatin1Char(' ') + periodText(c.Period) : QString();
    const QString compare = c.Compare != '0' ? QLatin1Char(' ') + compareText(c.Compare) : QString();
    QString reference;
    if (c.CompareRef != '0') {
        reference = QLatin1Char(' ') + indexText(c.CompareRef);
        // Only the kinds with free parameters print them: 'N' appends the days of the second
        // average, 'O' and 'P' a triple such as "(12,26,9)". Other kinds leave them out, so
        // reference 'B' stays "MA5" even though IndexParam1 is also 5.
        if (c.ItemKind == 'N')
            reference += QString::number(c.IndexParam1);
        else if (c.ItemKind == 'O' || c.ItemKind == 'P')
            reference += QStringLiteral("(%1,%2,%3)").arg(c.IndexParam1).arg(c.IndexParam2).arg(c.IndexParam3);
    }
    const QString value1 = c.Unit1 != '0' ? valueText(c.Value1, c.Unit1) : QString();
    const QString value2 = c.Unit2 != '0' ? valueText(c.Value2, c.Unit2) : QString();
    QString adjust;
    if (c.Period != 'A') {
        // Repeats the weekly and monthly rule of CCAdjustTypeFor, so such a condition reads as
        // unadjusted whatever code it carries. Keep the two in step.
        const char code = (c.Period == 'I' || c.Period == 'J') ? '0' : c.AdjustType;
        adjust = QStringLiteral(" (") + CCParseAdjustType(code) + QLatin1Char(')');
    }
    // Price conditions name two steps, so the first value stands before the reference and the
    // second after it: kind 'W' with 10 and 11 in unit 'A' reads "价格反弹 下破 10元 后上穿 11元". Period and
    // adjustment are left out.
    if (c.ItemKind >= 'U' && c.ItemKind <= 'X')
        return target + compare + value1 + reference + value2;
    return target + period + compare + reference + value1 + adjust;
}

// Sets only the fields that matter to the kind; the others stay as CombCondConditionField
// initialises them. An unknown kind gets nothing but its ItemKind. AdjustType is not chosen here,
// not even for the daily rows.
CombCondConditionField CCDefaultCondition(char k)
{
    CombCondConditionField c;
    c.ItemKind = k;
    // The real-time rows differ only in target, comparison and unit; period 'A' also keeps the
    // period and adjustment out of their text.
    const auto realTime = [&c](char target, char compare, char unit) {
        c.Target = target;
        c.Period = 'A';
        c.Compare = compare;
        c.Unit1 = unit;
    };
    switch (k) {
    case 'A': realTime('F', 'A', 'A'); break;
    case 'B': realTime('F', 'I', 'G'); break;
    case 'C': realTime('L', 'A', 'G'); break;
    case 'D': realTime('M', 'A', 'E'); break;
    case 'E': realTime('N', 'A', 'C'); break;
    case 'G': realTime('P', 'A', 'G'); break;
    case 'F': realTime('O', 'A', 'G'); break;
    case 'H': realTime('Q', 'A', 'H'); break;
    case 'M':
        c.Target = 'F';
        c.Period = 'H';
        c.Compare = 'c';
        c.CompareRef = 'B';
        c.IndexParam1 = 5;
        c.Unit1 = 'G';
        break;
    case 'N':
        c.Target = 'U';
        c.TargetDays = 5;
        c.Period = 'H';
        c.Compare = 'c';
        c.CompareRef = 'A';
        c.IndexParam1 = 10;
        c.Unit1 = 'G';
        break;
    case 'O':
        c.Target = 'V';
        c.Period = 'H';
        c.Compare = 'e';
        c.CompareRef = 'I';
        c.IndexParam1 = 12;
        c.IndexParam2 = 26;
        c.IndexParam3 = 9;
        break;
    case 'P':
        c.Target = 'W';
        c.Period = 'H';
        c.CompareRef = 'I';
        c.IndexParam1 = 9;
        c.IndexParam2 = 3;
        c.IndexParam3 = 3;
        break;
    case 'U': c.Target = 'a'; c.Period = 'A'; c.Compare = '1'; c.Unit1 = 'A'; break;
    case 'V': c.Target = 'b'; c.Period = 'A'; c.Compare = '2'; c.Unit1 = 'A'; break;
    case 'W': c.Target = 'c'; c.Period = 'A'; c.Compare = '2'; c.CompareRef = 'M'; c.Unit1 = 'A'; c.Unit2 = 'A'; break;
    case 'X': c.Target = 'd'; c.Period = 'A'; c.Compare = '1'; c.CompareRef = 'N'; c.Unit1 = 'A'; c.Unit2 = 'A'; break;
    default: break;
    }
    return c;
}

int64_t CCTimePointOfDay(const QTime &time)
{
    return LanClock::todayTicks(time);
}

std::string CCFormatTime(int64_t timePoint)
{
    return LanClock::timeText(timePoint).toStdString();
}

QString CCTaskStatusText(char code)
{
    switch (code) {
    case '1': return QStringLiteral("预处理中");
    case '2': return QStringLiteral("等待");
    case '3': return QStringLiteral("监控中");
    case '4': return QStringLiteral("暂停");
    case '5': return QStringLiteral("全部触发");
    case '6': return QStringLiteral("停止");
    default: return QString();
    }
}

QString CCTriggerStatusText(char code)
{
    switch (code) {
    case '1': return QStringLiteral("未触发");
    case '2': return QStringLiteral("部分触发");
    case '3': return QStringLiteral("全部触发");
    default: return QString();
    }
}

// Sub tasks have their own numbering from '4' on: '4' is paused for a task but triggered for a sub
// task, and '6' is stopped for a task but paused for a sub task. The two lookups must not be
// swapped.
QString CCSubTaskStatusText(char code)
{
    switch (code) {
    case '1': return QStringLiteral("预处理中");
    case '2': return QStringLiteral("等待");
    case '3': return QStringLiteral("监控中");
    case '4': return QStringLiteral("已触发");
    case '5': return QStringLiteral("已完成");
    case '6': return QStringLiteral("暂停");
    case '7': return QStringLiteral("停止");
    default: return QString();
    }
}

QString CCSubTriggerStatusText(char code)
{
    switch (code) {
    case '1': return QStringLiteral("未触发");
    case '2': return QStringLiteral("已经触发");
    case '3': return QStringLiteral("已触发(废单)");
    case '4': return QStringLiteral("全部成交");
    default: return QString();
    }
}

// In the stored form a comma means "and" and a full stop means "or": "1,2.3" is shown as "1且2或3".
QString CCShownExpression(const std::string &stored)
{
    QString text = Util::Str2QStr(stored);
    text.replace(QLatin1Char(','), tr("且"));
    text.replace(QLatin1Char('.'), tr("或"));
    return text;
}

// Collects each run of digits as one number and treats any other character as a separator, so
// "1,12.3" gives 1, 12 and 3. Repeated numbers collapse in the set, and an empty expression gives
// an empty set.
QSet<int> CCExpressionNumbers(const std::string &expression)
{
    QSet<int> numbers;
    int value = 0;
    int digits = 0;
    for (const char ch : expression) {
        if (ch >= '0' && ch <= '9') {
            // Runs too long for a condition number are kept out.
            if (digits < 9)
                value = value * 10 + (ch - '0');
            // Counted past nine although the value stops growing, so that a run of ten or more
            // digits is recognised and dropped whole. Nine digits reach at most 999999999, which
            // fits an int.
            ++digits;
            continue;
        }
        if (digits > 0 && digits < 10)
            numbers.insert(value);
        value = 0;
        digits = 0;
    }
    // A run that ends the text has no separator after it to store it, as with the 3 in "1,3".
    if (digits > 0 && digits < 10)
        numbers.insert(value);
    return numbers;
}

QString CCTaskConditionDetail(const CombCondTaskField &task)
{
    const auto &set = task.ConditionSet;
    QString text = QStringLiteral("\n") + tr("已选条件：\n");
    const QSet<int> numbers = CCExpressionNumbers(set.Expression);
    // Expression numbers count from 1, so number i is Conditions[i - 1]. Walking the list and not
    // the unordered set gives ascending lines, and numbers beyond the list are passed over. Single
    // digits get an extra space to line up with two-digit ones.
    for (int i = 1; i <= int(set.Conditions.size()); ++i) {
        if (!numbers.contains(i))
            continue;
        text += QStringLiteral(" %1:").arg(i) + (i < 10 ? QStringLiteral(" ") : QString())
                + CCParseCondition(set.Conditions[size_t(i - 1)]) + QLatin1Char('\n');
    }
    text += QStringLiteral("\n") + tr("条件运算表达式：\n ") + CCShownExpression(set.Expression) + QLatin1Char('\n');
    text += QStringLiteral("\n") + tr("监控时间范围：\n ") + QString::fromStdString(CCFormatTime(set.MonitorStartTime))
            + QStringLiteral(" - ") + QString::fromStdString(CCFormatTime(set.MonitorEndTime));
    return text;
}

// Expects a task status, not a sub-task or trigger status; paused, fully triggered, stopped and
// unknown codes all give false.
bool CCIsRunningStatus(char taskStatus) { return taskStatus == '1' || taskStatus == '2' || taskStatus == '3'; }

} // namespace LOZ_SC_Space
