/*
 * Sends the engine's orders to the platform and copies the platform's order and trade records back
 * into the service's own, for stock and for credit accounts. The work sits in three templates, and
 * the two classes pick the record or map types of their account kind and build the tables. A sent
 * order gets its front, session and reference numbers from insertOrder, and updateOrder finds it
 * again by the key made of those three. Trades take another path: newTrade goes from the exchange
 * order number to that key and then to the order, whose task numbers it copies.
 */
#include "ServiceScheduledOrderKpl.h"

#include "SchedOrdTableHeaders.h"
#include "SchedOrdTexts.h"

#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "table/MyStandardTableModel.h"

#include <QDebug>

#include <cstring>

namespace LOZ_SC_Space {

using namespace MYCLOCKENGINEAPI;

namespace {

// The directions an account kind may send: a record from elsewhere never
// reaches the counter with a code its account cannot trade.
bool directionAllowed(ApiType kind, char direction)
{
    if (kind == ApiType_Stock)
        return direction == '0' || direction == '1';
    // Credit accounts take two codes more than stock accounts: 'i' passes here, while on a stock
    // account the same order is refused and logged by insertOrder.
    if (kind == ApiType_Credit)
        return direction == '0' || direction == '1' || direction == 'i' || direction == 'j';
    // An account of another kind may send nothing.
    return false;
}

// Returns -999 for an order refused here, otherwise the result of the account's request. A refused
// order keeps its old front, session and reference numbers, as these are written only after the
// request.
template <class InputOrder>
int insertOrder(UserData *ud, SchedOrdOrderField *o)
{
    if (!o || !ud)
        return -999;
    WindowManager *wm = WindowManager::instance();
    const QString shareholder = ud->getDefaultShareholderID(o->ExchangeID);
    if (shareholder.isEmpty()) {
        wm->LogStgy(Util::ParseExchangeName(ud->getApiType(), o->ExchangeID) + QStringLiteral("股东账号不存在, 报单发送失败"),
                    LogType_SchedOrd, LogLevel::warn);
        return -999;
    }
    if (!directionAllowed(ud->getApiType(), o->Direction)) {
        // The direction is logged as its character number, so '5' shows as 53 and an unprintable
        // code stays readable. The cast to uchar keeps codes above 127 from showing as negative.
        wm->LogStgy(QStringLiteral("[#%1][#%2]买卖方向(%3)不适用于该账户, 报单发送失败")
                        .arg(o->MainTaskID)
                        .arg(o->SubTaskID)
                        .arg(QString::number(uchar(o->Direction))),
                    LogType_SchedOrd, LogLevel::warn);
        return -999;
    }
    InputOrder in;
    // Fields not set below go out as zero, and OrderRef is 0 until the request is made.
    std::memset(&in, 0, sizeof in);
    schedOrdCopyText(in.InvestorID, Util::QStr2str(ud->getDefaultInvestorID()));
    schedOrdCopyText(in.ShareholderID, Util::QStr2str(shareholder));
    schedOrdCopyText(in.SecurityID, o->SecurityID, sizeof o->SecurityID);
    in.ExchangeID = o->ExchangeID;
    in.Direction = o->Direction;
    in.LimitPrice = o->LimitPrice;
    in.VolumeTotalOriginal = o->Volume;
    in.OrderPriceType = o->OrderPriceType;
    in.TimeCondition = o->TimeCondition;
    in.VolumeCondition = o->VolumeCondition;
    in.Operway = '3';
    in.ForceCloseReason = '0';
    schedOrdCopyText(in.SInfo, o->OrderTag, sizeof o->OrderTag);
    in.IInfo = o->OrderFlag;
    int requestID = -1;
    const int r = ud->reqOrderInsert(&in, requestID);
    // The reference is read back from the request only after the call; before it, the field still
    // holds the 0 from the memset. All three numbers are needed, because updateOrder matches
    // reports by them.
    o->FrontID = ud->vGetFrontID();
    o->SessionID = ud->vGetSessionID();
    o->OrderRef = in.OrderRef;
    return r;
}

// Returns the key of the updated order, or an empty string when the report is unknown or belongs
// to an order this service did not send. The cast below is unchecked, so OrderMap must be the very
// map type the account's store holds.
template <class OrderMap>
std::string updateOrder(UserData *ud, const std::map<std::string, SchedOrdOrderField *> &orders, const QString &sysID)
{
    if (!ud || !ud->vGetOrderMap())
        return std::string();
    const OrderMap &map = *static_cast<OrderMap *>(ud->vGetOrderMap());
    const auto it = map.constFind(sysID);
    if (it == map.constEnd() || !it->orderRecord)
        return std::string();
    const auto &p = *it->orderRecord;
    const std::string key = Util::getFSOKey(p.FrontID, p.SessionID, p.OrderRef);
    const auto found = orders.find(key);
    if (found == orders.end() || !found->second)
        return std::string();
    SchedOrdOrderField &o = *found->second;
    // Totals are overwritten, not added up, so a report that comes twice leaves the same figures.
    o.VolumeTraded = p.VolumeTraded;
    o.TradeAmount = p.Turnover;
    o.VolumeCancelled = p.VolumeCanceled;
    o.OrderStatus = p.OrderStatus;
    schedOrdCopyText(o.OrderSysID, p.OrderSysID, sizeof p.OrderSysID);
    schedOrdCopyText(o.ErrorText, p.StatusMsg, sizeof p.StatusMsg);
    return key;
}

// The two kinds keep their trade records differently.
inline const MIRUSTOCKAPI::CMIRUMkplTradeField *tradeRecord(const StockTradeField &f)
{
    return f.tradeRecord.get();
}

// A credit map entry is itself the smart pointer, a stock entry is a struct holding one. These
// overloads hide the difference from newTrade; the pointer is only borrowed.
inline const MIRUCREDITAPI::CMIRUMkplTradeField *tradeRecord(const CreditTradeField &f)
{
    return f.get();
}

// Returns a new record that the caller must free, or null when the trade is unknown or cannot be
// tied to a tracked order.
template <class TradeMap>
SchedOrdTradeField *newTrade(UserData *ud, const std::map<std::string, SchedOrdOrderField *> &orders,
                             const QMap<QString, std::string> &sysIDKeys, const QString &tradeKey, QString *orderSysID)
{
    if (!ud || !ud->vGetTradeMap())
        return nullptr;
    const TradeMap &map = *static_cast<TradeMap *>(ud->vGetTradeMap());
    const auto it = map.constFind(tradeKey);
    if (it == map.constEnd() || !tradeRecord(*it))
        return nullptr;
    const auto &t = *tradeRecord(*it);
    const QString sysID = QString::fromLatin1(t.OrderSysID, int(strnlen(t.OrderSysID, sizeof t.OrderSysID)));
    // Handed out before the order is looked up, so a caller that gets null because the order's
    // report is still to come knows which order number the trade waits for.
    if (orderSysID)
        *orderSysID = sysID;
    const auto mapped = sysIDKeys.constFind(sysID);
    if (mapped == sysIDKeys.constEnd())
        return nullptr;
    const auto found = orders.find(mapped.value());
    if (found == orders.end() || !found->second)
        return nullptr;
    auto *r = new SchedOrdTradeField{};
    r->MainTaskID = -1;
    r->SubTaskID = -1;
    schedOrdCopyText(r->TradeTime, t.TradeTime, sizeof t.TradeTime);
    r->ExchangeID = t.ExchangeID;
    schedOrdCopyText(r->SecurityID, t.SecurityID, sizeof t.SecurityID);
    r->Direction = t.Direction;
    r->TradePrice = t.Price;
    r->TradeVolume = t.Volume;
    schedOrdCopyText(r->TradeID, t.TradeID, sizeof t.TradeID);
    schedOrdCopyText(r->OrderSysID, t.OrderSysID, sizeof t.OrderSysID);
    // The task numbers come from the tracked order; the platform's trade record is not asked for
    // them.
    r->MainTaskID = found->second->MainTaskID;
    r->SubTaskID = found->second->SubTaskID;
    return r;
}

} // namespace

// Models and headers get the service as parent, so Qt frees them with it and the destructor has
// nothing to do. Only the order table has checkboxes.
ServiceScheduledOrderKplStock::ServiceScheduledOrderKplStock(int udID, QObject *parent)
    : ServiceScheduledOrder(udID, parent)
{
    m_pModelOrder = new MyStandardTableModel(TableHeaderId_SchedOrdStockOrder, udID, this);
    m_pModelOrder->setIsCheckboxEnabled(true);
    m_pModelTrade = new MyStandardTableModel(TableHeaderId_SchedOrdStockTrade, udID, this);
    m_pHeaderOrder = new StockSchedOrdOrderTableHeader();
    m_pHeaderOrder->setParent(this);
    m_pHeaderTrade = new StockSchedOrdTradeTableHeader();
    m_pHeaderTrade->setParent(this);
}

ServiceScheduledOrderKplStock::~ServiceScheduledOrderKplStock() = default;

int ServiceScheduledOrderKplStock::vReqSchedOrdOrderInsert(SchedOrdOrderField *order)
{
    return insertOrder<MIRUSTOCKAPI::CMIRUMkplInputOrderField>(m_pUserData, order);
}

std::string ServiceScheduledOrderKplStock::vUpdateSOOrder(QString ordersysID)
{
    return updateOrder<StockOrderMap>(m_pUserData, trackedOrders(), ordersysID);
}

SchedOrdTradeField *ServiceScheduledOrderKplStock::vNewSOTrade(QString tradeKey, QString *orderSysID)
{
    return newTrade<StockTradeMap>(m_pUserData, trackedOrders(), orderSysIDKeys(), tradeKey, orderSysID);
}

// Same set-up as for stock, but with the credit table numbers and headers, so the two kinds have
// their own columns.
ServiceScheduledOrderKplCredit::ServiceScheduledOrderKplCredit(int udID, QObject *parent)
    : ServiceScheduledOrder(udID, parent)
{
    m_pModelOrder = new MyStandardTableModel(TableHeaderId_SchedOrdCreditOrder, udID, this);
    m_pModelOrder->setIsCheckboxEnabled(true);
    m_pModelTrade = new MyStandardTableModel(TableHeaderId_SchedOrdCreditTrade, udID, this);
    m_pHeaderOrder = new CreditSchedOrdOrderTableHeader();
    m_pHeaderOrder->setParent(this);
    m_pHeaderTrade = new CreditSchedOrdTradeTableHeader();
    m_pHeaderTrade->setParent(this);
}

ServiceScheduledOrderKplCredit::~ServiceScheduledOrderKplCredit() = default;

int ServiceScheduledOrderKplCredit::vReqSchedOrdOrderInsert(SchedOrdOrderField *order)
{
    return insertOrder<MIRUCREDITAPI::CMIRUMkplInputOrderField>(m_pUserData, order);
}

std::string ServiceScheduledOrderKplCredit::vUpdateSOOrder(QString ordersysID)
{
    return updateOrder<CreditOrderMap>(m_pUserData, trackedOrders(), ordersysID);
}

SchedOrdTradeField *ServiceScheduledOrderKplCredit::vNewSOTrade(QString tradeKey, QString *orderSysID)
{
    // The map type also decides which tradeRecord overload newTrade uses.
    return newTrade<CreditTradeMap>(m_pUserData, trackedOrders(), orderSysIDKeys(), tradeKey, orderSysID);
}

} // namespace LOZ_SC_Space
