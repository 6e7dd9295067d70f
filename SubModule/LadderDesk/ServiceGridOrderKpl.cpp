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
#include "strategy/StrategyOrderLookup.h"

#include <cstring>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

namespace {

template <class InputOrder>
int insertOrder(UserData *ud, GridOrdOrderField *o, bool credit)
{
    if (!o || !ud)
        return -999;
    const QString shareholder = ud->getDefaultShareholderID(o->ExchangeID);
    if (shareholder.isEmpty()) {
        WindowManager::instance()->LogStgy(Util::ParseExchangeName(ud->getApiType(), o->ExchangeID)
                                               + QStringLiteral("股东账号不存在, 报单发送失败"),
                                           LogType_GridOrd, LogLevel::warn);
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
    if (credit)
        in.CreditPositionType = '0';
    gridtext::write(in.SInfo, o->OrderTag, sizeof o->OrderTag);
    in.IInfo = o->StrategyID;
    int requestID = int(0x80000000u);
    const int r = ud->reqOrderInsert(&in, requestID);
    o->FrontID = ud->vGetFrontID();
    o->SessionID = ud->vGetSessionID();
    o->OrderRef = in.OrderRef;
    return r;
}

template <class OrderRecord>
int cancelOrder(UserData *ud, const GridOrdOrderActionField *c)
{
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
    const auto *record = strategyorders::accountOrder<OrderMap>(ud, orderKey);
    if (!record)
        return std::string();
    const auto &p = *record;
    const std::string key = Util::getFSOKey(p.FrontID, p.SessionID, p.OrderRef);
    const auto found = copies.find(key);
    if (found == copies.end())
        return std::string();
    GridOrdOrderField &o = *found->second;
    o.VolumeTraded = p.VolumeTraded;
    o.Turnover = p.Turnover;
    o.VolumeCanceled = p.VolumeCanceled;
    o.OrderStatus = p.OrderStatus;
    gridtext::write(o.OrderSysID, p.OrderSysID, sizeof p.OrderSysID);
    gridtext::write(o.StatusMsg, p.StatusMsg, sizeof p.StatusMsg);
    return key;
}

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
    return it == map.constEnd() ? nullptr : it->get();
}

template <class TradeRecord>
std::string newTrade(const TradeRecord *p, const QString &tradeKey, const QMap<QString, std::string> &fsoKeys,
                     const std::map<std::string, GridOrdOrderField *> &copies,
                     QMap<QString, GridOrdTradeField *> &records, QString *orderSysID)
{
    if (!p)
        return std::string();
    const QString sysID = gridtext::read(p->OrderSysID);
    if (orderSysID)
        *orderSysID = sysID;
    const std::string fso = fsoKeys.value(sysID);
    if (fso.empty())
        return std::string();
    const auto copy = copies.find(fso);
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
    records.insert(tradeKey, t);
    return fso;
}

} // namespace

// ---------------------------------------------------------------- stock

ServiceGridOrderKplStock::ServiceGridOrderKplStock(int accountId, QObject *parent) : ServiceGridOrder(accountId, parent)
{
}

ServiceGridOrderKplStock::~ServiceGridOrderKplStock() = default;

int ServiceGridOrderKplStock::vReqGridOrdOrderInsert(GridOrdOrderField *order)
{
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
    return newTrade(creditTrade(m_pUserData, tradeKey), tradeKey, m_fsoKeyByOrderKey,
                    m_orderCopies, m_tradeRecords, orderSysID);
}

} // namespace LOZ_SC_Space
