// The platform side of the grid service: the stock and credit records share
// one layout and differ only in their namespaces, so each step is written
// once for both kinds.
#include "ServiceGridOrder.h"
#include "GridTextFields.h"

#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/DayOrderNumbers.h"
#include "strategy/StrategyOrderLookup.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

namespace {

template <class InputOrder>
int insertOrder(UserData *ud, GridOrdOrderField *o, bool credit)
{
    // Sends one order of a task and returns the result of reqOrderInsert, or -999 when nothing
    // could be sent. InputOrder is the stock or credit request record; the fields used here must
    // have the same names in both.
    if (!o || !ud)
        return -999;
    const QString shareholder = ud->getDefaultShareholderID(o->ExchangeID);
    if (shareholder.isEmpty()) {
        WindowManager::instance()->LogStgy(Util::ParseExchangeName(ud->getApiType(), o->ExchangeID)
                                               + QStringLiteral("股东账号不存在, 报单发送失败"),
                                           LogType_GridOrd, LogLevel::warn);
        // The session numbers are filled in even though nothing was sent; OrderRef stays as the
        // caller left it.
        o->FrontID = ud->vGetFrontID();
        o->SessionID = ud->vGetSessionID();
        return -999;
    }
    InputOrder in;
    std::memset(&in, 0, sizeof in);
    gridtext::write(in.InvestorID, Util::QStr2str(ud->getDefaultInvestorID()));
    gridtext::write(in.ShareholderID, Util::QStr2str(shareholder));
    in.ExchangeID = o->ExchangeID;
    gridtext::write(in.SecurityID, o->SecurityID, sizeof o->SecurityID);
    in.Direction = o->Direction;
    in.LimitPrice = o->LimitPrice;
    in.VolumeTotalOriginal = o->Volume;
    in.OrderPriceType = o->OrderPriceType;
    in.TimeCondition = o->TimeCondition;
    in.VolumeCondition = o->VolumeCondition;
    in.Operway = '3';
    in.ForceCloseReason = '0';
    // This is a plain if, not if constexpr, so the line is compiled for both kinds and both record
    // types must have CreditPositionType. For stock it stays at the 0 set by memset.
    if (credit)
        in.CreditPositionType = '0';
    // The tag and the strategy number travel with the order. adoptDayOrders later finds the orders
    // of this service by exactly these two values in SInfo and IInfo.
    gridtext::write(in.SInfo, o->OrderTag, sizeof o->OrderTag);
    in.IInfo = o->StrategyID;
    int requestID = int(0x80000000u);
    const int r = ud->reqOrderInsert(&in, requestID);
    // OrderRef is read back from the request only after the call, since it was still 0 before it.
    // Front, session and reference together form the key under which updateOrder looks for the
    // copy, so all three have to be stored.
    o->FrontID = ud->vGetFrontID();
    o->SessionID = ud->vGetSessionID();
    o->OrderRef = in.OrderRef;
    return r;
}

template <class OrderRecord>
int cancelOrder(UserData *ud, const GridOrdOrderActionField *c)
{
    // Rebuilds an account order record from the cancel request, because reqOrderActionByOrderField
    // takes a whole order. Fields not copied stay 0 from the memset.
    if (!c || !ud)
        return -999;
    OrderRecord o;
    std::memset(&o, 0, sizeof o);
    o.ExchangeID = c->ExchangeID;
    gridtext::write(o.SecurityID, c->SecurityID, sizeof c->SecurityID);
    o.Direction = c->Direction;
    o.LimitPrice = c->LimitPrice;
    o.VolumeTotalOriginal = c->Volume;
    o.OrderPriceType = c->OrderPriceType;
    o.TimeCondition = c->TimeCondition;
    o.VolumeCondition = c->VolumeCondition;
    o.FrontID = c->FrontID;
    o.SessionID = c->SessionID;
    o.OrderRef = c->OrderRef;
    o.OrderStatus = c->OrderStatus;
    gridtext::write(o.OrderSysID, c->OrderSysID, sizeof c->OrderSysID);
    return ud->reqOrderActionByOrderField(&o, true);
}

template <class OrderMap>
std::string updateOrder(UserData *ud, const std::map<std::string, GridOrdOrderField *> &copies, const QString &orderKey)
{
    // Carries the progress of an account order over to the service's own copy and returns the key
    // of that copy. An empty string means that the account has no such order or that the service
    // holds no copy of it, and then nothing is changed.
    const auto *record = strategyorders::accountOrder<OrderMap>(ud, orderKey);
    if (!record)
        return std::string();
    const auto &p = *record;
    const std::string key = Util::getFSOKey(p.FrontID, p.SessionID, p.OrderRef);
    const auto found = copies.find(key);
    if (found == copies.end())
        return std::string();
    // Only what changes during the life of an order is copied; price, volume and direction stay as
    // they were when the copy was made.
    GridOrdOrderField &o = *found->second;
    o.VolumeTraded = p.VolumeTraded;
    o.Turnover = p.Turnover;
    o.VolumeCanceled = p.VolumeCanceled;
    o.OrderStatus = p.OrderStatus;
    gridtext::write(o.OrderSysID, p.OrderSysID, sizeof p.OrderSysID);
    gridtext::write(o.StatusMsg, p.StatusMsg, sizeof p.StatusMsg);
    return key;
}

// The map comes back untyped and is cast without a check, so this may be called only for a stock
// account. The record stays owned by the map, and the pointer must not be kept beyond it.
const MIRUSTOCKAPI::CMIRUMkplTradeField *stockTrade(UserData *ud, const QString &tradeKey)
{
    if (!ud || !ud->vGetTradeMap())
        return nullptr;
    const StockTradeMap &map = *static_cast<StockTradeMap *>(ud->vGetTradeMap());
    const auto it = map.constFind(tradeKey);
    return it == map.constEnd() ? nullptr : it->tradeRecord.get();
}

const MIRUCREDITAPI::CMIRUMkplTradeField *creditTrade(UserData *ud, const QString &tradeKey)
{
    if (!ud || !ud->vGetTradeMap())
        return nullptr;
    const CreditTradeMap &map = *static_cast<CreditTradeMap *>(ud->vGetTradeMap());
    const auto it = map.constFind(tradeKey);
    // Here the map value itself holds the record, whereas a stock entry has it in its tradeRecord
    // member.
    return it == map.constEnd() ? nullptr : it->get();
}

template <class TradeRecord>
std::string newTrade(const TradeRecord *p, const QString &tradeKey, const QMap<QString, std::string> &fsoKeys,
                     const std::map<std::string, GridOrdOrderField *> &copies,
                     QMap<QString, GridOrdTradeField *> &records, QString *orderSysID)
{
    // Records a trade if it belongs to one of the service's orders and returns the key of that
    // order. The way leads from the trade's OrderSysID through fsoKeys to the order key and from
    // there to the copy, which supplies the TaskID.
    if (!p)
        return std::string();
    const QString sysID = gridtext::read(p->OrderSysID);
    // Set before any lookup, so the caller learns the order number even when an empty string comes
    // back, for instance because the order's number is not in fsoKeys yet.
    if (orderSysID)
        *orderSysID = sysID;
    const std::string fso = fsoKeys.value(sysID);
    if (fso.empty())
        return std::string();
    const auto copy = copies.find(fso);
    // A trade key already recorded gives an empty result, so a trade reported twice is not counted
    // twice.
    if (copy == copies.end() || records.contains(tradeKey))
        return std::string();
    auto *t = new GridOrdTradeField;
    std::memset(t, 0, sizeof *t);
    t->TaskID = copy->second->TaskID;
    gridtext::write(t->TradeTime, p->TradeTime, sizeof p->TradeTime);
    t->ExchangeID = p->ExchangeID;
    gridtext::write(t->SecurityID, p->SecurityID, sizeof p->SecurityID);
    t->Direction = p->Direction;
    t->TradePrice = p->Price;
    t->TradeVolume = p->Volume;
    gridtext::write(t->TradeID, p->TradeID, sizeof p->TradeID);
    gridtext::write(t->OrderSysID, p->OrderSysID, sizeof p->OrderSysID);
    // From here on the map holds the only lasting pointer to the new record.
    records.insert(tradeKey, t);
    return fso;
}

// The day's trades of the account, as the account kind keeps them.
template <class TradeMap, class Visit>
void forEachTrade(UserData *ud, const Visit &visit)
{
    // The cast relies on the caller choosing TradeMap by account type. The visitor works while the
    // map is being iterated and must not change it.
    if (!ud || !ud->vGetTradeMap())
        return;
    const TradeMap &map = *static_cast<TradeMap *>(ud->vGetTradeMap());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        visit(it.key(), it.value());
}

template <size_t N>
bool sameText(const char (&field)[N], const char *text)
{
    // The length limit lets a field that fills all N bytes without a terminating zero be compared.
    // Shorter text has to match up to and including its end, so "AB" does not equal "ABC".
    return std::strncmp(field, text, N) == 0;
}

} // namespace

// ---------------------------------------------------------------- orders of the day

void ServiceGridOrder::adoptDayOrders()
{
    // Rebuilds the service's copies of orders and trades from what the account holds for the day.
    // It goes by the engine's task list, so the tasks have to be loaded first; with none there is
    // nothing to attach an order to.
    if (!m_api || !m_pUserData)
        return;
    std::map<int, GridOrdTaskField> tasks;
    for (const GridOrdTaskField &t : m_api->GetVecTask())
        tasks[t.TaskID] = t;
    if (tasks.empty())
        return;
    std::vector<GridOrdOrderField *> adopted;
    forEachDayOrder(m_pUserData, [&](const MIRUKPL::OrderBody &o) {
        if (!sameText(o.SInfo, kOrderTag))
            return;
        const auto task = tasks.find(o.IInfo);
        // Orders whose three numbers are all 0 are passed over, as they would all end up under one
        // and the same key.
        if (task == tasks.end() || (o.FrontID == 0 && o.SessionID == 0 && o.OrderRef == 0))
            return;
        const GridOrdTaskField &t = task->second;
        // The task number alone is not enough. The security must match too, for example 600000_1,
        // and the direction must be one the task uses; otherwise the order is left alone.
        const QString key = gridtext::read(o.SecurityID) + QLatin1Char('_') + QLatin1Char(o.ExchangeID);
        if (key != gridtext::read(t.SecurityKey) || (o.Direction != t.BuyDirection && o.Direction != t.SellDirection))
            return;
        const std::string fso = Util::getFSOKey(o.FrontID, o.SessionID, o.OrderRef);
        // An order that already has a copy keeps it, so running this again neither leaks a record
        // nor lists the order twice.
        if (m_orderCopies.count(fso))
            return;
        auto *copy = new GridOrdOrderField;
        std::memset(copy, 0, sizeof *copy);
        copy->TaskID = t.TaskID;
        copy->ExchangeID = o.ExchangeID;
        gridtext::write(copy->SecurityID, o.SecurityID, sizeof o.SecurityID);
        copy->Direction = o.Direction;
        copy->LimitPrice = o.LimitPrice;
        copy->Volume = o.VolumeTotalOriginal;
        copy->OrderPriceType = o.OrderPriceType;
        copy->TimeCondition = o.TimeCondition;
        copy->VolumeCondition = o.VolumeCondition;
        copy->VolumeTraded = o.VolumeTraded;
        copy->FrontID = o.FrontID;
        copy->SessionID = o.SessionID;
        copy->OrderRef = o.OrderRef;
        gridtext::write(copy->OrderTag, kOrderTag, std::strlen(kOrderTag));
        copy->StrategyID = t.TaskID;
        gridtext::write(copy->InsertTime, o.InsertTime, sizeof o.InsertTime);
        copy->OrderStatus = o.OrderStatus;
        copy->LocalStatus = 'A';
        copy->Turnover = o.Turnover;
        copy->VolumeCanceled = o.VolumeCanceled;
        gridtext::write(copy->StatusMsg, o.StatusMsg, sizeof o.StatusMsg);
        gridtext::write(copy->OrderSysID, o.OrderSysID, sizeof o.OrderSysID);
        m_orderCopies[fso] = copy;
        adopted.push_back(copy);
        const QString sysID = gridtext::read(copy->OrderSysID);
        if (!sysID.isEmpty()) {
            m_fsoKeyByOrderKey[sysID] = fso;
            // Starts as the whole traded volume of the order and is reduced below by each trade
            // taken over. An order without an OrderSysID gets no entry, as trades can be matched
            // only by that number.
            m_tradedBeforeAdoption[sysID] = std::max(0, o.VolumeTraded);
        }
    });
    if (adopted.empty())
        return;
    const auto sentOrder = [](const GridOrdOrderField *o) {
        // Times are compared as text, which follows the clock as long as they have a fixed width.
        // The three numbers settle the order among equal times.
        return std::make_tuple(std::string(o->InsertTime), o->FrontID, o->SessionID, o->OrderRef);
    };
    std::stable_sort(adopted.begin(), adopted.end(),
                     [&](const GridOrdOrderField *a, const GridOrdOrderField *b) { return sentOrder(a) < sentOrder(b); });
    for (GridOrdOrderField *o : adopted)
        m_orderRows.append(o);

    // Their trades the account has: listed, already in the task's figures.
    std::vector<GridOrdTradeField *> trades;
    const auto takeTrade = [&](const QString &tradeKey, const auto *record) {
        if (!record || newTrade(record, tradeKey, m_fsoKeyByOrderKey, m_orderCopies, m_tradeRecords, nullptr).empty())
            return;
        GridOrdTradeField *t = m_tradeRecords.value(tradeKey);
        trades.push_back(t);
        // Take an order with 500 traded and trade records of 300 at hand: 200 remain, the part
        // whose trades have not been seen yet. The find is needed because a trade may belong to a
        // copy made before this call, which need not have an entry.
        auto before = m_tradedBeforeAdoption.find(gridtext::read(t->OrderSysID));
        if (before != m_tradedBeforeAdoption.end())
            before.value() = std::max(0, before.value() - t->TradeVolume);
    };
    // The account type decides which map type the untyped pointer is cast to; for any other type
    // no trades are taken.
    if (m_pUserData->getApiType() == ApiType_Stock)
        forEachTrade<StockTradeMap>(m_pUserData, [&](const QString &k, const StockTradeField &f) {
            takeTrade(k, f.tradeRecord.get());
        });
    else if (m_pUserData->getApiType() == ApiType_Credit)
        forEachTrade<CreditTradeMap>(m_pUserData, [&](const QString &k, const CreditTradeField &f) { takeTrade(k, f.get()); });
    // The trades were gathered in map order, so they are put in time order before being listed.
    // Equal times keep the order in which they were visited.
    std::stable_sort(trades.begin(), trades.end(), [](const GridOrdTradeField *a, const GridOrdTradeField *b) {
        return std::strncmp(a->TradeTime, b->TradeTime, sizeof a->TradeTime) < 0;
    });
    for (GridOrdTradeField *t : trades)
        m_tradeRows.append(t);
}

// ---------------------------------------------------------------- stock

ServiceGridOrderKplStock::ServiceGridOrderKplStock(int accountId, QObject *parent) : ServiceGridOrder(accountId, parent)
{
}

ServiceGridOrderKplStock::~ServiceGridOrderKplStock() = default;

int ServiceGridOrderKplStock::vReqGridOrdOrderInsert(GridOrdOrderField *order)
{
    // The stock class only selects the stock record types for the shared templates; m_pUserData
    // must therefore be a stock account.
    return insertOrder<MIRUSTOCKAPI::CMIRUMkplInputOrderField>(m_pUserData, order, false);
}

int ServiceGridOrderKplStock::vReqGridOrdOrderAction(GridOrdOrderActionField *cancel)
{
    return cancelOrder<MIRUSTOCKAPI::CMIRUMkplOrderField>(m_pUserData, cancel);
}

std::string ServiceGridOrderKplStock::vUpdateGOOrder(QString orderKey)
{
    return updateOrder<StockOrderMap>(m_pUserData, m_orderCopies, orderKey);
}

bool ServiceGridOrderKplStock::vIsForeignOrder(QString orderKey)
{
    return strategyorders::isForeignOrder<StockOrderMap>(m_pUserData, m_orderCopies, orderKey);
}

std::string ServiceGridOrderKplStock::vNewGOTrade(QString tradeKey, QString *orderSysID)
{
    // The lookup may return null for an unknown trade key, which newTrade answers with an empty
    // string, leaving orderSysID unset.
    return newTrade(stockTrade(m_pUserData, tradeKey), tradeKey, m_fsoKeyByOrderKey, m_orderCopies,
                    m_tradeRecords, orderSysID);
}

// ---------------------------------------------------------------- credit

ServiceGridOrderKplCredit::ServiceGridOrderKplCredit(int accountId, QObject *parent)
    : ServiceGridOrder(accountId, parent)
{
}

ServiceGridOrderKplCredit::~ServiceGridOrderKplCredit() = default;

int ServiceGridOrderKplCredit::vReqGridOrdOrderInsert(GridOrdOrderField *order)
{
    // The true makes insertOrder fill CreditPositionType, which is the one difference in content
    // from a stock order.
    return insertOrder<MIRUCREDITAPI::CMIRUMkplInputOrderField>(m_pUserData, order, true);
}

int ServiceGridOrderKplCredit::vReqGridOrdOrderAction(GridOrdOrderActionField *cancel)
{
    return cancelOrder<MIRUCREDITAPI::CMIRUMkplOrderField>(m_pUserData, cancel);
}

std::string ServiceGridOrderKplCredit::vUpdateGOOrder(QString orderKey)
{
    return updateOrder<CreditOrderMap>(m_pUserData, m_orderCopies, orderKey);
}

bool ServiceGridOrderKplCredit::vIsForeignOrder(QString orderKey)
{
    return strategyorders::isForeignOrder<CreditOrderMap>(m_pUserData, m_orderCopies, orderKey);
}

std::string ServiceGridOrderKplCredit::vNewGOTrade(QString tradeKey, QString *orderSysID)
{
    // Same path as for stock, but the trade comes from the credit map, so the account behind
    // m_pUserData has to be a credit one.
    return newTrade(creditTrade(m_pUserData, tradeKey), tradeKey, m_fsoKeyByOrderKey,
                    m_orderCopies, m_tradeRecords, orderSysID);
}

} // namespace LOZ_SC_Space
