#pragma once
// Requests the engines build from the platform's records alike: the cancel
// record of an order and the cancel request handed to the terminal.
// Templates over the record types, so this header needs none of them.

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
    putText(c.OrderSysID, fieldText(o.OrderSysID));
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
    putText(r.OrderSysID, fieldText(o.OrderSysID));
    // The text field that follows the exchange code in the order record.
    putText(r.InvestorID, fieldText(o.InvestorID));
    putText(r.StrategyTag, std::to_string(strategyID));
    putText(r.SecurityID, fieldText(o.SecurityID));
    r.ExchangeID = o.ExchangeID;
    r.LimitPrice = o.LimitPrice;
    r.StrategyType = strategyType;
}

} // namespace lanengine
