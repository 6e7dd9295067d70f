/*
 * Turns the engine's order and cancel records into platform requests, and the account's order and
 * trade records back into engine records. insertOrder writes front, session and order reference
 * into the engine's order; updateOrder looks an order up by a key of these three, and so does
 * newTrade while the exchange order id is not mapped. cancelOrder sends them again, with the
 * exchange order id that updateOrder copied in. The templates keep no state: the account and the
 * maps come from the caller.
 */
#pragma once
// The platform side of the compound-condition service, shared by the stock
// and credit variants: the two kinds' records have one layout and differ
// only in their namespaces, so the steps are written once here.

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/StrategyOrderLookup.h"

#include "ComboEngineApi.h"

#include <QString>

#include <cstring>
#include <map>
#include <string>

namespace LOZ_SC_Space {
namespace compcondkpl {

// Record text may fill its array with no terminator, so strnlen stops at srcCapacity. At most N -
// 1 bytes are copied over the zeroed target, which therefore always ends in a zero: 8 characters
// into a char[6] keep the first 5. src must not be null.
template <size_t N>
void copyText(char (&dst)[N], const char *src, size_t srcCapacity)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, src, std::min(strnlen(src, srcCapacity), N - 1));
}

// The string's own size is the bound here; the cut counts bytes, so a 10-byte string leaves 7 in a
// char[8].
template <size_t N>
void copyText(char (&dst)[N], const std::string &src)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, src.data(), std::min(src.size(), N - 1));
}

// Sends an engine order; 0 when the request went out.
template <class InputOrder>
int insertOrder(UserData *ud, MYCOMBOENGINEAPI::CompCondOrderField *o)
{
    if (!o)
        return -999;
    if (!ud)
        return -998;
    const QString shareholder = ud->getDefaultShareholderID(o->ExchangeID);
    if (shareholder.isEmpty()) {
        WindowManager::instance()->LogOutput(
            LogType_CompCond,
            Util::ParseExchangeName(ud->getApiType(), o->ExchangeID) + QStringLiteral("股东账号不存在, 报单发送失败"),
            LogLevel::warn);
        // Nothing was sent, yet the order gets the account's front and session as a sent one
        // would; its OrderRef stays as it came.
        o->FrontID = ud->vGetFrontID();
        o->SessionID = ud->vGetSessionID();
        return -999;
    }
    InputOrder in;
    // Fields that are not set below go out as zero instead of leftover stack bytes.
    std::memset(&in, 0, sizeof in);
    in.ExchangeID = o->ExchangeID;
    copyText(in.InvestorID, Util::QStr2str(ud->getDefaultInvestorID()));
    copyText(in.ShareholderID, Util::QStr2str(shareholder));
    copyText(in.SecurityID, o->SecurityID, sizeof o->SecurityID);
    in.Direction = o->Direction;
    in.LimitPrice = o->LimitPrice;
    in.VolumeTotalOriginal = o->VolumeTotalOriginal;
    in.OrderPriceType = o->OrderPriceType;
    in.TimeCondition = o->TimeCondition;
    in.VolumeCondition = o->VolumeCondition;
    in.Operway = '3';
    in.ForceCloseReason = '0';
    copyText(in.SInfo, o->SInfo, sizeof o->SInfo);
    in.IInfo = o->IInfo;
    int requestID = -1;
    const int r = ud->reqOrderInsert(&in, requestID);
    // These are taken whatever r is, and only after the call: in.OrderRef was zeroed and is not
    // set here, so another value can only come from reqOrderInsert. Read earlier, it would be 0
    // and updateOrder's key would not match.
    o->FrontID = ud->vGetFrontID();
    o->SessionID = ud->vGetSessionID();
    o->OrderRef = in.OrderRef;
    return r;
}

// The key of a service order whose account order changed; empty when none.
template <class OrderMap>
std::string updateOrder(UserData *ud, const std::map<std::string, MYCOMBOENGINEAPI::CompCondOrderField *> &orders,
                        const QString &orderSysID)
{
    const auto *record = strategyorders::accountOrder<OrderMap>(ud, orderSysID);
    if (!record)
        return std::string();
    const auto &p = *record;
    const std::string key = Util::getFSOKey(p.FrontID, p.SessionID, p.OrderRef);
    // An account order whose key is not in the map was not sent by this service; it gives an empty
    // key and changes nothing.
    const auto found = orders.find(key);
    if (found == orders.end())
        return std::string();
    MYCOMBOENGINEAPI::CompCondOrderField &o = *found->second;
    // The figures are assigned, not added, so handling the same return twice leaves the same
    // result.
    o.VolumeTraded = p.VolumeTraded;
    o.Turnover = p.Turnover;
    o.VolumeCanceled = p.VolumeCanceled;
    o.OrderStatus = p.OrderStatus;
    copyText(o.OrderSysID, p.OrderSysID, sizeof p.OrderSysID);
    copyText(o.StatusMsg, p.StatusMsg, sizeof p.StatusMsg);
    return key;
}

// A new trade of a service order, found through its exchange order id or
// its own session keys; null otherwise, with the exchange order id told.
template <class TradeRecord>
MYCOMBOENGINEAPI::CompCondTradeField *newTrade(const TradeRecord *t,
                                               const std::map<std::string, MYCOMBOENGINEAPI::CompCondOrderField *> &orders,
                                               const QMap<QString, std::string> &sysIDKeys, QString *orderSysID)
{
    if (!t)
        return nullptr;
    const QString sysID = QString::fromLatin1(t->OrderSysID, int(strnlen(t->OrderSysID, sizeof t->OrderSysID)));
    // Told before the order is looked up, so a caller that gets null can still keep the trade
    // under this id. For a null t it is left untouched.
    if (orderSysID)
        *orderSysID = sysID;
    const MYCOMBOENGINEAPI::CompCondOrderField *order = nullptr;
    const auto mapped = sysIDKeys.constFind(sysID);
    // The mapped id decides alone: if its key has no order, the session keys are not tried. They
    // serve only an unmapped id, and not when FrontID and OrderRef are both 0. With FrontID 0 and
    // OrderRef 12 the key is still looked up.
    if (mapped != sysIDKeys.constEnd()) {
        const auto it = orders.find(mapped.value());
        order = it == orders.end() ? nullptr : it->second;
    } else if (t->FrontID != 0 || t->OrderRef != 0) {
        const auto it = orders.find(Util::getFSOKey(t->FrontID, t->SessionID, t->OrderRef));
        order = it == orders.end() ? nullptr : it->second;
    }
    if (!order)
        return nullptr;
    // Allocated only once the order is found, so no null return leaves a record behind. The caller
    // owns the result.
    auto *r = new MYCOMBOENGINEAPI::CompCondTradeField{};
    copyText(r->TradeTime, t->TradeTime, sizeof t->TradeTime);
    r->ExchangeID = t->ExchangeID;
    copyText(r->SecurityID, t->SecurityID, sizeof t->SecurityID);
    r->Direction = t->Direction;
    r->Price = t->Price;
    r->Volume = t->Volume;
    copyText(r->TradeID, t->TradeID, sizeof t->TradeID);
    copyText(r->OrderSysID, t->OrderSysID, sizeof t->OrderSysID);
    // The task numbers come from the engine's order; they link the trade to its main task and
    // subtask.
    r->MainTaskID = order->MainTaskID;
    r->SubTaskID = order->SubTaskID;
    return r;
}

// Sends the cancel of a sent order; 0 when it went out.
template <class InputAction>
int cancelOrder(UserData *ud, const MYCOMBOENGINEAPI::CompCondOrderField *o)
{
    if (!ud || !o)
        return -998;
    InputAction a;
    std::memset(&a, 0, sizeof a);
    a.ExchangeID = o->ExchangeID;
    copyText(a.InvestorID, Util::QStr2str(ud->getDefaultInvestorID()));
    // The order is named by its session keys and by its exchange order id, which is still whatever
    // insertOrder left there if updateOrder has not yet run for it.
    a.FrontID = o->FrontID;
    a.SessionID = o->SessionID;
    a.OrderRef = o->OrderRef;
    copyText(a.OrderSysID, o->OrderSysID, sizeof o->OrderSysID);
    a.ActionFlag = '0';
    copyText(a.SecurityID, o->SecurityID, sizeof o->SecurityID);
    int requestID = -1;
    return ud->reqOrderAction(&a, requestID);
}

} // namespace compcondkpl
} // namespace LOZ_SC_Space
