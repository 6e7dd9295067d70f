#pragma once
// Requests the engines build from the platform's records alike: the cancel
// record of an order, the cancel request handed to the terminal, and the
// quote field a price type names. Templates over the record types, so this
// header needs none of them.

#include "EngineText.h"

#include <string>

namespace lanengine {

// The platform's cancel record of an order: exchange, front, session,
// order reference, exchange order id and the cancel flag; the rest zero.
template <class Cancel, class Order>
void fillCancel(Cancel &c, const Order &o)
{
    c = Cancel{};
    c.ExchangeID = o.ExchangeID;
    c.FrontID = o.FrontID;
    c.SessionID = o.SessionID;
    c.OrderRef = o.OrderRef;
    copyText(c.OrderSysID, fieldText(o.OrderSysID));
    c.ActionFlag = '0';
}

// The cancel request an engine posts for the terminal to send.
template <class Request, class Order>
void fillCancelRequest(Request &r, const Order &o, int strategyID, int strategyType)
{
    r = Request{};
    r.FrontID = o.FrontID;
    r.SessionID = o.SessionID;
    r.OrderRef = o.OrderRef;
    copyText(r.OrderSysID, fieldText(o.OrderSysID));
    // The text field that follows the exchange code in the order record.
    copyText(r.InvestorID, fieldText(o.InvestorID));
    copyText(r.StrategyTag, std::to_string(strategyID));
    copyText(r.SecurityID, fieldText(o.SecurityID));
    r.ExchangeID = o.ExchangeID;
    r.LimitPrice = o.LimitPrice;
    r.StrategyType = strategyType;
}

// The quote price of price types 0 (last), 1/2 (ask/bid 1) and 4 to 11
// (ask/bid 2 to 5); 0 for any other type and for no quote.
template <class Quote>
double quotePriceOfType(const Quote *q, int priceType)
{
    if (!q)
        return 0.0;
    switch (priceType) {
    case 0: return q->LastPrice;
    case 1: return q->AskPrice1;
    case 2: return q->BidPrice1;
    case 4: return q->AskPrice2;
    case 5: return q->BidPrice2;
    case 6: return q->AskPrice3;
    case 7: return q->BidPrice3;
    case 8: return q->AskPrice4;
    case 9: return q->BidPrice4;
    case 10: return q->AskPrice5;
    case 11: return q->BidPrice5;
    default: return 0.0;
    }
}

} // namespace lanengine
