/*
 * Builds the multi-line description of one grid task from its record alone, without asking the
 * engine or the account. Coded fields are turned into words by pick, which indexes a list of
 * texts, and settings that are not in use are mostly left out. The lines are gathered in order,
 * parameters first and statistics after them, and joined at the end, so a new line is placed
 * simply by where it is appended.
 */
#include "GridTaskDetailText.h"

#include "common/LanTypes.h"
#include "common/Util.h"

#include <QStringList>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

namespace {

// The code is the index into the list: 1 in units gives "tick". A code outside the list gives an
// empty text, so an unknown value leaves a gap in its line but never reads past the end.
QString pick(int code, const QStringList &texts)
{
    return code >= 0 && code < texts.size() ? texts.at(code) : QString();
}

QString stateText(char s)
{
    switch (s) {
    case '1': return QStringLiteral("等待定时");
    case '2': return QStringLiteral("运行中");
    case '3': return QStringLiteral("暂停");
    case '4': return QStringLiteral("停止");
    default: return QString();
    }
}

template <size_t N>
QString text(const char (&f)[N])
{
    return Util::char2QStr(f, N);
}

// Uses Qt's general format, which drops trailing zeros: 5.0 becomes "5" and 0.25 stays "0.25".
QString general(double v)
{
    return QStringLiteral("%1").arg(v);
}

// Amounts get a fixed format, because the general one keeps six digits and would show 1234567.5 as
// 1.23457e+06.
QString amount(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

QString gridTaskDetailText(const GridOrdTaskField &t, int apiType)
{
    const QStringList units = {QStringLiteral("元"), QStringLiteral("tick"), QStringLiteral("%")};
    const QStringList actions = {QStringLiteral("立即暂停"), QStringLiteral("运行但不报单")};
    // This one unit serves the rise and fall amplitudes and their floats. The quote adjustment has
    // its own unit type and picks it separately.
    const QString unit = pick(t.AmplitudeType, units);
    QStringList lines;
    lines << QStringLiteral("网格任务：#%1 %2").arg(t.TaskID).arg(text(t.SecurityLabel));
    lines << QStringLiteral("当前状态：") + stateText(t.Status);
    // Credit accounts allow more directions than plain buy and sell, so only there is the pair
    // spelled out.
    if (apiType == ApiType_Credit)
        lines << QStringLiteral("买卖方向：") + Util::ParseDirection(ApiType_Credit, t.BuyDirection) + QStringLiteral(" / ")
                     + Util::ParseDirection(ApiType_Credit, t.SellDirection);
    lines << QStringLiteral("触发方式：%1").arg(pick(t.TriggerType, {QStringLiteral("到价触发"), QStringLiteral("预先挂单")}));
    lines << QStringLiteral("价格类型：%1").arg(pick(t.PriceType, {QStringLiteral("限价"), QStringLiteral("市价")}));
    if (t.IsAutoStartStop)
        lines << QStringLiteral("自动启动停止时间：%1 - %2").arg(text(t.StartTime), text(t.EndTime));
    else
        lines << QStringLiteral("自动启动停止时间：手动模式");
    lines << QStringLiteral("初始基准价类型：%1")
                 .arg(pick(t.BasePriceType, {QStringLiteral("行情最新价"), QStringLiteral("自定义价格")}));
    // The custom price counts only with base price type 1, so it is not shown for a task that
    // starts from the market price.
    if (t.BasePriceType == 1)
        lines << QStringLiteral("初始自定义基准价：%1").arg(t.CustomBasePrice);
    lines << QStringLiteral("观察价类型：%1").arg(pick(t.ObservePriceType, {QStringLiteral("对手一档价"), QStringLiteral("最新价")}));
    // The float is a suffix that vanishes at zero: amplitude 5 and float 2 in ticks give "5tick +
    // 2tick", without a float just "5tick".
    const QString riseFloat =
        t.RiseFloat > 0.000001 ? QStringLiteral(" + %1%2").arg(general(t.RiseFloat), unit) : QString();
    const QString fallFloat =
        t.FallFloat > 0.000001 ? QStringLiteral(" + %1%2").arg(general(t.FallFloat), unit) : QString();
    lines << QStringLiteral("上涨网格幅度和浮点：%1%2%3").arg(general(t.RiseAmplitude), unit, riseFloat);
    lines << QStringLiteral("下跌网格幅度和浮点：%1%2%3").arg(general(t.FallAmplitude), unit, fallFloat);
    // Tested by size, so a negative adjustment is shown as well and only one near zero reads as
    // none.
    if (std::fabs(t.QuoteOptimize) < 0.000001)
        lines << QStringLiteral("报价优化：无");
    else
        lines << QStringLiteral("报价优化：%1%2").arg(general(t.QuoteOptimize), pick(t.QuoteOptimizeType, units));
    lines << QStringLiteral("每格买入/卖出数量：%1 / %2").arg(t.BuyVolumePerGrid).arg(t.SellVolumePerGrid);
    // The four limits on position and count appear only when positive. A new task has them all at
    // 0 and so shows none of them.
    if (t.MaxPosition > 0)
        lines << QStringLiteral("最大持仓量：%1").arg(t.MaxPosition);
    if (t.MinPosition > 0)
        lines << QStringLiteral("最小持仓量：%1").arg(t.MinPosition);
    if (t.MaxBuyCount > 0)
        lines << QStringLiteral("最大买入笔数：%1").arg(t.MaxBuyCount);
    if (t.MaxSellCount > 0)
        lines << QStringLiteral("最大卖出笔数：%1").arg(t.MaxSellCount);
    if (t.UpperPrice > 0.000001)
        lines << QStringLiteral("上限价格：%1，超出后任务%2").arg(general(t.UpperPrice), pick(t.UpperPriceAction, actions));
    if (t.LowerPrice > 0.000001)
        lines << QStringLiteral("下限价格：%1，超出后任务").arg(t.LowerPrice) + pick(t.LowerPriceAction, actions);
    // The empty string becomes a blank line that sets the statistics apart from the parameters.
    lines << QString() << QStringLiteral("--- 任务统计信息 ---");
    lines << QStringLiteral("创建/修改日期：%1/%2").arg(t.CreateDate).arg(t.UpdateDate);
    lines << QStringLiteral("累计交易日：%1").arg(t.TradingDays);
    lines << QStringLiteral("累计买/卖次数：%1/%2").arg(t.TotalBuyTimes).arg(t.TotalSellTimes);
    lines << QStringLiteral("累计买/卖成交数量：%1/%2").arg(t.TotalBuyTradeVolume).arg(t.TotalSellTradeVolume);
    lines << QStringLiteral("累计买/卖成交金额：%1/%2").arg(amount(t.TotalBuyTradeAmount), amount(t.TotalSellTradeAmount));
    lines << QStringLiteral("当日买/卖次数：%1/%2").arg(t.TodayBuyTimes).arg(t.TodaySellTimes);
    lines << QStringLiteral("当日买/卖成交数量：%1/%2").arg(t.TodayBuyTradeVolume).arg(t.TodaySellTradeVolume);
    lines << QStringLiteral("当日买/卖成交金额：%1/%2").arg(amount(t.TodayBuyTradeAmount), amount(t.TodaySellTradeAmount));
    lines << QStringLiteral("实时基准价：%1").arg(t.RealTimeBasePrice);
    lines << QStringLiteral("最新价：%1").arg(t.LastPrice);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace LOZ_SC_Space
