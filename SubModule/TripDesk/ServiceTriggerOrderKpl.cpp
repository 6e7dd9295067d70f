/*
 * Translates between the engine's order, cancel and trade records and the platform records of a
 * stock or credit account. Shared templates copy the fields, and the two service classes supply
 * the record and map types of their account kind. An insert writes front id, session id and order
 * reference back into the engine's order, and the key built from these three later ties returns
 * and trades to it. A return updates the order in place, while a trade yields a new record kept in
 * mapTrade.
 */
#include "ServiceTriggerOrderKpl.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/Util.h"

#include <climits>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYHUBENGINEAPI;

namespace {

// Copies at most N - 1 bytes and zeroes the rest, so the result is NUL-ended even when the source
// fills its array without a terminator; srcCapacity keeps strnlen inside that array. A 12-byte
// text going into a char[9] keeps its first 8 bytes. The cut is by bytes and can split a
// multi-byte character.
template <size_t N>
void copyText(char (&dst)[N], const char *src, size_t srcCapacity)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, src, std::min(strnlen(src, srcCapacity), N - 1));
}

template <size_t N>
void copyText(char (&dst)[N], const QString &src)
{
    const std::string bytes = Util::QStr2str(src);
    copyText(dst, bytes.c_str(), bytes.size() + 1);
}

// The stock and credit records share one layout in their own namespaces, so
// the steps are written once; the credit kind adds its quota type.
template <class InputOrder, class Extra>
int insertOrder(ServiceTriggerOrder &service, UserData *ud, MultiAlgoOrderField *o, Extra extra)
{
    if (!o)
        return -999;
    if (!ud)
        return -998;
    // The shareholder account depends on the order's exchange. Without one the order is refused
    // before anything is sent, with the same -999 as a null order, and the engine's record stays
    // untouched.
    const QString shareholder = ud->getDefaultShareholderID(o->ExchangeID);
    if (shareholder.isEmpty()) {
        service.writeLog(Util::ParseExchangeName(ud->getApiType(), o->ExchangeID)
                             + QStringLiteral("股东账号不存在, 报单发送失败"),
                         true, true);
        return -999;
    }
    InputOrder in;
    // Fields not assigned below go out as zero, OrderRef among them.
    std::memset(&in, 0, sizeof in);
    copyText(in.SecurityID, o->SecurityID, sizeof o->SecurityID);
    in.ExchangeID = o->ExchangeID;
    in.Direction = o->Direction;
    copyText(in.InvestorID, ud->getDefaultInvestorID());
    copyText(in.ShareholderID, shareholder);
    in.LimitPrice = o->Price;
    in.VolumeTotalOriginal = o->Volume;
    in.OrderPriceType = o->ExchPriceType;
    in.TimeCondition = o->ExchCondition1;
    in.VolumeCondition = o->ExchCondition2;
    in.Operway = '3';
    in.ForceCloseReason = '0';
    // Runs after the common fields, so the account kind may override one of them, but not SInfo
    // and IInfo, which are set next.
    extra(in);
    copyText(in.SInfo, o->Tag, sizeof o->Tag);
    in.IInfo = o->TagValue;
    int requestID = INT_MIN;
    const int r = ud->reqOrderInsert(&in, requestID);
    // The session keys are stored whatever r is. OrderRef is read only after the request because
    // it is zero until then. updateOrder looks the order up by the key made of these three.
    o->FrontID = ud->vGetFrontID();
    o->SessionID = ud->vGetSessionID();
    o->OrderRef = in.OrderRef;
    return r;
}

// Cancels by front id, session id and order reference.
template <class Order>
int cancelOrder(UserData *ud, const MultiAlgoCancelField *c)
{
    if (!c)
        return -999;
    if (!ud)
        return -998;
    Order p;
    // The order record is rebuilt from the engine's cancel record alone, with no lookup in the
    // account's order map.
    std::memset(&p, 0, sizeof p);
    p.ExchangeID = c->ExchangeID;
    copyText(p.SecurityID, c->SecurityID, sizeof c->SecurityID);
    p.Direction = c->Direction;
    p.LimitPrice = c->Price;
    p.VolumeTotalOriginal = c->Volume;
    p.OrderPriceType = c->ExchPriceType;
    p.TimeCondition = c->ExchCondition1;
    p.VolumeCondition = c->ExchCondition2;
    p.FrontID = c->FrontID;
    p.SessionID = c->SessionID;
    p.OrderRef = c->OrderRef;
    p.OrderStatus = c->OrderStatus;
    copyText(p.OrderSysID, c->OrderSysID, sizeof c->OrderSysID);
    return ud->reqOrderActionByOrderField(&p, true);
}

// Finds the return by its system id in the account's order map, then the engine's order by session
// keys. The result is that order's key, or an empty string when nothing was updated: no account or
// map, an unknown id, or an order outside the engine's table.
template <class OrderMap>
std::string updateOrder(UserData *ud, const QMap<std::string, MultiAlgoOrderField *> &orders,
                        const QString &orderSysID)
{
    if (!ud || !ud->vGetOrderMap())
        return std::string();
    // static_cast checks nothing here: OrderMap must be the map type of this account's kind, which
    // each class fixes in its vUpdateTOOrder.
    const OrderMap &map = *static_cast<OrderMap *>(ud->vGetOrderMap());
    const auto it = map.constFind(orderSysID);
    if (it == map.constEnd() || !it->orderRecord)
        return std::string();
    const auto &p = *it->orderRecord;
    const std::string key = Util::getFSOKey(p.FrontID, p.SessionID, p.OrderRef);
    MultiAlgoOrderField *o = orders.value(key, nullptr);
    if (!o)
        return std::string();
    // Once partly filled and cancelled, the rest of the order is what traded.
    o->TradeVolume = o->OrderStatus == '5' ? p.VolumeTotalOriginal - p.VolumeCanceled : p.VolumeTraded;
    o->TradeAmount = p.Turnover;
    o->OtherVolume = p.VolumeCanceled;
    o->OrderStatus = p.OrderStatus;
    copyText(o->OrderSysID, p.OrderSysID, sizeof p.OrderSysID);
    copyText(o->StatusMsg, p.StatusMsg, sizeof p.StatusMsg);
    return key;
}

// The engine's record of a new trade of one of its orders; null otherwise.
// A trade that arrives before its order's return is found by its session keys.
template <class Trade>
MultiAlgoTradeField *newTrade(const Trade *t, const QMap<std::string, MultiAlgoOrderField *> &orders,
                              const QMap<QString, std::string> &sysIDKeys, std::string &key)
{
    if (!t)
        return nullptr;
    const QString sysID = Util::Str2QStr(std::string(t->OrderSysID, strnlen(t->OrderSysID, sizeof t->OrderSysID)));
    key = sysIDKeys.value(sysID);
    // Front id and order reference both zero mean the trade carries no usable session keys, so no
    // key is built from them.
    if (key.empty() && (t->FrontID != 0 || t->OrderRef != 0))
        key = Util::getFSOKey(t->FrontID, t->SessionID, t->OrderRef);
    // key can be filled and still match no order, so callers must test the returned pointer and
    // not the key.
    const MultiAlgoOrderField *o = key.empty() ? nullptr : orders.value(key, nullptr);
    if (!o)
        return nullptr;
    // The caller takes ownership. The task ids come from the order; the other fields are the
    // trade's own.
    auto *r = new MultiAlgoTradeField{};
    r->MainTaskID = o->MainTaskID;
    r->SubTaskID = o->SubTaskID;
    copyText(r->TradeTime, t->TradeTime, sizeof t->TradeTime);
    r->ExchangeID = t->ExchangeID;
    copyText(r->SecurityID, t->SecurityID, sizeof t->SecurityID);
    r->Direction = t->Direction;
    r->Price = t->Price;
    r->Volume = t->Volume;
    copyText(r->TradeID, t->TradeID, sizeof t->TradeID);
    copyText(r->OrderSysID, t->OrderSysID, sizeof t->OrderSysID);
    return r;
}

} // namespace

ServiceTriggerOrder *ServiceTriggerOrder::ofAccount(int udID)
{
    UserData *ud = UserDataManager::instance()->getUserData(udID);
    if (!ud)
        return nullptr;
    // A registered service of another class comes back as null through qobject_cast and is not
    // replaced.
    if (ServiceStrategyBase *registered = ud->GetServiceStgy(ServiceKind))
        return qobject_cast<ServiceTriggerOrder *>(registered);
    // No parent: the service ends itself with its account.
    ServiceTriggerOrder *service = nullptr;
    if (ud->getApiType() == ApiType_Stock)
        service = new ServiceTriggerOrderKplStock(udID);
    else if (ud->getApiType() == ApiType_Credit)
        service = new ServiceTriggerOrderKplCredit(udID);
    if (!service)
        return nullptr;
    ud->SetServiceStgy(ServiceKind, service);
    return service;
}

// ---------------------------------------------------------------- stock

ServiceTriggerOrderKplStock::ServiceTriggerOrderKplStock(int udID, QObject *parent) : ServiceTriggerOrder(udID, parent) {}

ServiceTriggerOrderKplStock::~ServiceTriggerOrderKplStock() = default;

int ServiceTriggerOrderKplStock::vReqTrigOrdOrderInsert(MultiAlgoOrderField *order)
{
    // The stock record needs nothing beyond the common fields, so the extra step is empty.
    return insertOrder<MIRUSTOCKAPI::CMIRUMkplInputOrderField>(*this, m_pUserData, order, [](auto &) {});
}

int ServiceTriggerOrderKplStock::vReqTrigOrdOrderAction(MultiAlgoCancelField *cancel)
{
    return cancelOrder<MIRUSTOCKAPI::CMIRUMkplOrderField>(m_pUserData, cancel);
}

std::string ServiceTriggerOrderKplStock::vUpdateTOOrder(QString ordersysID)
{
    return updateOrder<StockOrderMap>(m_pUserData, mapOrder, ordersysID);
}

std::string ServiceTriggerOrderKplStock::vNewTOTrade(QString tradeKey)
{
    // A trade already in mapTrade ends here, so a repeated notice makes no second record.
    if (!m_pUserData || !m_pUserData->vGetTradeMap() || mapTrade.value(tradeKey, nullptr))
        return std::string();
    const StockTradeMap &map = *static_cast<StockTradeMap *>(m_pUserData->vGetTradeMap());
    const auto it = map.constFind(tradeKey);
    if (it == map.constEnd())
        return std::string();
    std::string key;
    MultiAlgoTradeField *t = newTrade(it->tradeRecord.get(), mapOrder, mapOrderSysIDKey, key);
    if (!t)
        return std::string();
    // Reached only for trades of the engine's own orders. A rejected trade leaves no mark in
    // mapTrade, so a later call with the same key tries it again. listTrade is not touched here.
    mapTrade.insert(tradeKey, t);
    return key;
}

// ---------------------------------------------------------------- credit

ServiceTriggerOrderKplCredit::ServiceTriggerOrderKplCredit(int udID, QObject *parent)
    : ServiceTriggerOrder(udID, parent)
{
}

ServiceTriggerOrderKplCredit::~ServiceTriggerOrderKplCredit() = default;

int ServiceTriggerOrderKplCredit::vReqTrigOrdOrderInsert(MultiAlgoOrderField *order)
{
    // Always the normal quota, whatever the short-sale setting says.
    return insertOrder<MIRUCREDITAPI::CMIRUMkplInputOrderField>(*this, m_pUserData, order,
                                                               [](auto &in) { in.CreditPositionType = '0'; });
}

int ServiceTriggerOrderKplCredit::vReqTrigOrdOrderAction(MultiAlgoCancelField *cancel)
{
    return cancelOrder<MIRUCREDITAPI::CMIRUMkplOrderField>(m_pUserData, cancel);
}

std::string ServiceTriggerOrderKplCredit::vUpdateTOOrder(QString ordersysID)
{
    return updateOrder<CreditOrderMap>(m_pUserData, mapOrder, ordersysID);
}

std::string ServiceTriggerOrderKplCredit::vNewTOTrade(QString tradeKey)
{
    if (!m_pUserData || !m_pUserData->vGetTradeMap() || mapTrade.value(tradeKey, nullptr))
        return std::string();
    const CreditTradeMap &map = *static_cast<CreditTradeMap *>(m_pUserData->vGetTradeMap());
    const auto it = map.constFind(tradeKey);
    if (it == map.constEnd())
        return std::string();
    std::string key;
    // The credit map stores the trade pointer directly, where the stock map holds it in
    // tradeRecord.
    MultiAlgoTradeField *t = newTrade(it->get(), mapOrder, mapOrderSysIDKey, key);
    if (!t)
        return std::string();
    mapTrade.insert(tradeKey, t);
    return key;
}

} // namespace LOZ_SC_Space
