#pragma once
// The numbers of a trade the platform pushes or replays go into order,
// position and summary amounts for the rest of the day: a trade whose price
// is not finite and positive, or whose volume is not positive, is refused
// with a log line rather than summed.

#include <QString>

#include <cmath>

namespace LOZ_SC_Space {

inline bool isSummableTrade(double price, int volume)
{
    return std::isfinite(price) && price > 0 && volume > 0;
}

// The log line of a refused trade.
inline QString refusedTradeText(const QString &tradeID, const QString &orderSysID, double price, int volume)
{
    return QStringLiteral("成交记录数值异常，已拒收：成交编号%1，委托编号%2，成交价格%3，成交数量%4")
        .arg(tradeID, orderSysID, QString::number(price, 'g', 10), QString::number(volume));
}

} // namespace LOZ_SC_Space
