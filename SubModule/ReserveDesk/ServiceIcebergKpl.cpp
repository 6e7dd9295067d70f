// The stock and credit variants of the iceberg service: the two kinds'
// platform records share one layout and differ in their namespaces.
#include "ServiceIceberg.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceCompCondKpl.h"

#include <cstring>
#include <memory>

namespace LOZ_SC_Space {

using namespace MYVEILENGINEAPI;

namespace {

using compcondkpl::copyText;

// Sends one iceberg order through the account and returns what reqOrderInsert returned, or -999
// when nothing was sent because an argument is null or the account has no shareholder id for the
// exchange. One body fills either namespace's input record, so each field named here must exist in
// both.
template <class InputOrder>
int insertOrder(UserData *ud, IcebergOrderField *o, bool credit)
{
    if (!o || !ud)
        return -999;
    // The shareholder id depends on the exchange, so it is looked up for each order. Without one,
    // a warning goes to the strategy log and the caller gets the same -999 as for a null argument.
    const QString shareholder = ud->getDefaultShareholderID(o->ExchangeID);
    if (shareholder.isEmpty()) {
        WindowManager::instance()->LogStgy(
            Util::ParseExchangeName(ud->getApiType(), o->ExchangeID) + QStringLiteral("股东账号不存在, 报单发送失败"),
            LogType_Iceberg, LogLevel::warn);
        return -999;
    }
    InputOrder in;
    // Fields that are not assigned below reach the platform as zero bytes instead of stack
    // contents.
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
    // An ordinary if, not if constexpr: the assignment is compiled for the stock record too, and
    // the flag merely keeps it from running there.
    if (credit)
        in.CreditPositionType = '0';
    copyText(in.SInfo, o->StrategyTag, sizeof o->StrategyTag);
    in.IInfo = o->SubTaskID2;
    int requestID = INT32_MIN;
    const int result = ud->reqOrderInsert(&in, requestID);
    // Written back whatever the result. Front, session and order reference are the three parts
    // from which orderKeyOf builds an order's key, so the order can be matched later. OrderRef has
    // to be read after the call: the record was zeroed, and only reqOrderInsert can have filled
    // it.
    o->FrontID = ud->vGetFrontID();
    o->SessionID = ud->vGetSessionID();
    o->OrderRef = in.OrderRef;
    return result;
}

// Asks the account to cancel an order; gives -999 for a null argument and otherwise the result of
// reqOrderActionByOrderField. The account's order map is not consulted: a temporary order record
// is rebuilt from the action's own fields, with both the front, session and reference triple and
// the OrderSysID.
template <class OrderRecord>
int cancelOrder(UserData *ud, const IcebergOrderActionField *k)
{
    if (!k || !ud)
        return -999;
    OrderRecord o;
    std::memset(&o, 0, sizeof o);
    o.ExchangeID = k->ExchangeID;
    copyText(o.SecurityID, k->SecurityID, sizeof k->SecurityID);
    o.OrderPriceType = k->OrderPriceType;
    o.TimeCondition = k->TimeCondition;
    o.VolumeCondition = k->VolumeCondition;
    o.Direction = k->Direction;
    o.LimitPrice = k->LimitPrice;
    o.VolumeTotalOriginal = k->VolumeTotalOriginal;
    o.FrontID = k->FrontID;
    o.SessionID = k->SessionID;
    o.OrderRef = k->OrderRef;
    copyText(o.OrderSysID, k->OrderSysID, sizeof k->OrderSysID);
    o.OrderStatus = k->OrderStatus;
    return ud->reqOrderActionByOrderField(&o, true);
}

// The FSO key of the account's order with this exchange order id, and its
// record; empty when the account does not have it.
template <class OrderMap>
std::string orderKeyOf(UserData *ud, const QString &orderSysID, const typename OrderMap::mapped_type **row)
{
    // The cast has no runtime check, so OrderMap must be the map type of this account's kind; the
    // stock and credit classes below each name their own.
    auto *map = static_cast<OrderMap *>(ud ? ud->vGetOrderMap() : nullptr);
    if (!map)
        return std::string();
    const auto it = map->constFind(orderSysID);
    if (it == map->constEnd() || !it->orderRecord)
        return std::string();
    // Points into the account's map, so it is to be used at once, before the map can change. When
    // the key comes back empty, *row has not been touched.
    if (row)
        *row = &it.value();
    const auto &p = *it->orderRecord;
    return Util::getFSOKey(p.FrontID, p.SessionID, p.OrderRef);
}

// A stock trade wraps the platform record in a struct, while a credit trade is itself the pointer.
// These overloads hide that difference so that newTrade can be written once; either may give null.
const MIRUSTOCKAPI::CMIRUMkplTradeField *tradeRecordOf(const StockTradeField &t) { return t.tradeRecord.get(); }
const MIRUCREDITAPI::CMIRUMkplTradeField *tradeRecordOf(const CreditTradeField &t) { return t.get(); }

} // namespace

// The update of a copy from the account's order, and the recording of a new
// trade, shared by both kinds.
template <class OrderMap, class TradeMap>
struct IcebergKplSteps
{
    // Finds the order by its exchange id, derives its key and refreshes the copy stored under that
    // key. The map is const but the orders it points to are not, so the copy changes in place.
    // Returns the key, or an empty string when the account lacks the order or no copy has that
    // key.
    static std::string updateOrder(UserData *ud, const std::map<std::string, IcebergOrderField *> &copies,
                                   const QString &orderSysID)
    {
        const typename OrderMap::mapped_type *row = nullptr;
        const std::string key = orderKeyOf<OrderMap>(ud, orderSysID, &row);
        const auto found = key.empty() ? copies.end() : copies.find(key);
        // Past this test the key is not empty, which means orderKeyOf has set row; that is why row
        // is dereferenced without a null check.
        if (found == copies.end())
            return std::string();
        IcebergOrderField &c = *found->second;
        const auto &p = *row->orderRecord;
        c.VolumeTraded = c.OrderStatus == '5' ? p.VolumeTotalOriginal - p.VolumeCanceled : p.VolumeTraded;
        // ReturnPrice takes the order's Turnover, an amount and not a price per unit.
        c.ReturnPrice = p.Turnover;
        c.VolumeCancelled = p.VolumeCanceled;
        c.OrderStatus = p.OrderStatus;
        copyText(c.OrderSysID, p.OrderSysID, sizeof p.OrderSysID);
        copyText(c.ErrorText, p.StatusMsg, sizeof p.StatusMsg);
        return key;
    }

    // Builds the record of a trade that belongs to one of the copied orders; null means the trade
    // or its copy was not found. The caller owns the returned object. Use key only with a non-null
    // result, as it may already be filled when the copy lookup fails.
    static IcebergTradeField *newTrade(UserData *ud, const std::map<std::string, IcebergOrderField *> &copies,
                                       const QMap<QString, std::string> &sysIDKeys, const QString &tradeKey,
                                       std::string &key)
    {
        auto *trades = static_cast<TradeMap *>(ud ? ud->vGetTradeMap() : nullptr);
        if (!trades)
            return nullptr;
        const auto it = trades->constFind(tradeKey);
        if (it == trades->constEnd() || !tradeRecordOf(it.value()))
            return nullptr;
        const auto &t = *tradeRecordOf(it.value());
        const QString sysID = Util::char2QStr(t.OrderSysID, sizeof t.OrderSysID);
        key = sysIDKeys.value(sysID);
        // A trade may come before its order's return: the account's order
        // map knows the order then.
        if (key.empty())
            key = orderKeyOf<OrderMap>(ud, sysID, nullptr);
        const auto found = key.empty() ? copies.end() : copies.find(key);
        if (found == copies.end())
            return nullptr;
        auto *r = new IcebergTradeField;
        // The task ids come from the order's copy, the other fields from the platform's trade.
        r->MainTaskID = found->second->MainTaskID;
        r->SubTaskID = found->second->SubTaskID;
        copyText(r->TradeTime, t.TradeTime, sizeof t.TradeTime);
        r->ExchangeID = t.ExchangeID;
        copyText(r->SecurityID, t.SecurityID, sizeof t.SecurityID);
        r->Direction = t.Direction;
        r->Price = t.Price;
        r->Volume = t.Volume;
        copyText(r->TradeID, t.TradeID, sizeof t.TradeID);
        copyText(r->OrderSysID, t.OrderSysID, sizeof t.OrderSysID);
        return r;
    }
};

ServiceIcebergKplStock::ServiceIcebergKplStock(int udID, QObject *parent) : ServiceIceberg(udID, parent) {}

int ServiceIcebergKplStock::vReqIcebergOrderInsert(IcebergOrderField *order)
{
    return insertOrder<MIRUSTOCKAPI::CMIRUMkplInputOrderField>(m_pUserData, order, false);
}

int ServiceIcebergKplStock::vReqIcebergOrderAction(IcebergOrderActionField *cancel)
{
    return cancelOrder<MIRUSTOCKAPI::CMIRUMkplOrderField>(m_pUserData, cancel);
}

std::string ServiceIcebergKplStock::vUpdateIBOrder(QString orderSysID)
{
    return IcebergKplSteps<StockOrderMap, StockTradeMap>::updateOrder(m_pUserData, m_orderCopies, orderSysID);
}

std::string ServiceIcebergKplStock::vNewIBTrade(QString tradeKey)
{
    // A trade key that is already recorded yields an empty string and no second record.
    if (m_tradeRecords.contains(tradeKey))
        return std::string();
    std::string key;
    IcebergTradeField *r =
        IcebergKplSteps<StockOrderMap, StockTradeMap>::newTrade(m_pUserData, m_orderCopies, m_orderKeysBySysID, tradeKey, key);
    if (!r)
        return std::string();
    // Recorded only on success: a trade whose order is still unknown leaves no entry, so the same
    // key can be tried again later. From here the map holds the object newTrade allocated.
    m_tradeRecords.insert(tradeKey, r);
    return key;
}

ServiceIcebergKplCredit::ServiceIcebergKplCredit(int udID, QObject *parent) : ServiceIceberg(udID, parent) {}

int ServiceIcebergKplCredit::vReqIcebergOrderInsert(IcebergOrderField *order)
{
    return insertOrder<MIRUCREDITAPI::CMIRUMkplInputOrderField>(m_pUserData, order, true);
}

int ServiceIcebergKplCredit::vReqIcebergOrderAction(IcebergOrderActionField *cancel)
{
    return cancelOrder<MIRUCREDITAPI::CMIRUMkplOrderField>(m_pUserData, cancel);
}

std::string ServiceIcebergKplCredit::vUpdateIBOrder(QString orderSysID)
{
    return IcebergKplSteps<CreditOrderMap, CreditTradeMap>::updateOrder(m_pUserData, m_orderCopies, orderSysID);
}

std::string ServiceIcebergKplCredit::vNewIBTrade(QString tradeKey)
{
    // The test must stay ahead of the insertion, which would otherwise replace the stored pointer
    // and lose the earlier record.
    if (m_tradeRecords.contains(tradeKey))
        return std::string();
    std::string key;
    IcebergTradeField *r = IcebergKplSteps<CreditOrderMap, CreditTradeMap>::newTrade(m_pUserData, m_orderCopies,
                                                                                     m_orderKeysBySysID, tradeKey, key);
    if (!r)
        return std::string();
    m_tradeRecords.insert(tradeKey, r);
    return key;
}

} // namespace LOZ_SC_Space
