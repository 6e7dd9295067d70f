#pragma once
// The price that an order price-type code names in a quote. The codes are
// shared by the scheduled-order and split engines; both quote records carry
// the same price field names.

namespace lanengine {

// 0 last, 1 ask 1, 2 bid 1, 4 .. 11 ask and bid 2 to 5 in turn, 13 the
// previous close (passed in: the records name it differently), 14 upper and
// 15 lower limit. False for any other code.
template <class Quote>
bool quoteLevel(int priceType, const Quote &q, double previousClose, double &price)
{
    switch (priceType) {
    case 0: price = q.LastPrice; return true;
    case 1: price = q.AskPrice1; return true;
    case 2: price = q.BidPrice1; return true;
    case 4: price = q.AskPrice2; return true;
    case 5: price = q.BidPrice2; return true;
    case 6: price = q.AskPrice3; return true;
    case 7: price = q.BidPrice3; return true;
    case 8: price = q.AskPrice4; return true;
    case 9: price = q.BidPrice4; return true;
    case 10: price = q.AskPrice5; return true;
    case 11: price = q.BidPrice5; return true;
    case 13: price = previousClose; return true;
    case 14: price = q.UpperLimitPrice; return true;
    case 15: price = q.LowerLimitPrice; return true;
    default: return false;
    }
}

} // namespace lanengine
