#pragma once
// The numbers of a trade the platform pushes or replays go into order,
// position and summary amounts for the rest of the day: a trade whose price
// is not finite and positive, whose volume is not positive, or whose amount
// (price x volume x multiplier) is beyond what a money figure holds, is
// refused with a log line rather than summed.

#include <QString>

#include <cmath>

namespace LOZ_SC_Space {

// The largest amount of one trade: the counter's bound of money, so that the
// day's sums stay finite and keep their cents.
constexpr double kMaxTradeAmount = 1e13;

inline bool isSummableTrade(double price, int volume, int multiplier = 1)
{
    if (!(std::isfinite(price) && price > 0 && volume > 0 && multiplier > 0))
        return false;
    const double amount = price * volume * multiplier;
    return std::isfinite(amount) && amount <= kMaxTradeAmount;
}

// A trade's amount as the counter books it: price x volume (x multiplier)
// in whole fen, halves up, as the exchanges settle it (151 x 2.751 is
// 415.40), so the tables' figures and their sums agree with the counter's.
inline double settledAmount(double price, int volume, int multiplier = 1)
{
    return std::floor(price * volume * multiplier * 100.0 + 0.5 + 1e-6) / 100.0;
}

// The log line of a refused trade.
inline QString refusedTradeText(const QString &tradeID, const QString &orderSysID, double price, int volume)
{
    return QStringLiteral("成交记录数值异常，已拒收：成交编号%1，委托编号%2，成交价格%3，成交数量%4")
        .arg(tradeID, orderSysID, QString::number(price, 'g', 10), QString::number(volume));
}

} // namespace LOZ_SC_Space
