/*
 * Supplies the stock account's record and map types to the shared platform steps, and creates the
 * order and trade table models. Orders, keys and the account pointer are inherited state, so the
 * overrides hold none of their own.
 */
#include "strategy/ServiceCompCondKplStock.h"

#include "account/stock/StockRecords.h"
#include "common/TableHeaderIds.h"
#include "strategy/ServiceCompCondKpl.h"
#include "table/MyStandardTableModel.h"

namespace LOZ_SC_Space {

ServiceCompCondKplStock::ServiceCompCondKplStock(int udID, QObject *parent) : ServiceCompCond(udID, parent)
{
    m_pModelOrder = new MyStandardTableModel(TableHeaderId_CompCondStockOrder, udID, this);
    m_pModelOrder->setIsCheckboxEnabled(true);
    m_pModelTrade = new MyStandardTableModel(TableHeaderId_CompCondStockTrade, udID, this);
}

ServiceCompCondKplStock::~ServiceCompCondKplStock() = default;

int ServiceCompCondKplStock::vReqCompCondOrderInsert(MYCOMBOENGINEAPI::CompCondOrderField *order)
{
    // No check is needed before the call: insertOrder itself answers a null order with -999 and a
    // null account with -998.
    return compcondkpl::insertOrder<MIRUSTOCKAPI::CMIRUMkplInputOrderField>(m_pUserData, order);
}

std::string ServiceCompCondKplStock::vUpdateCCOrder(QString ordersysID)
{
    return compcondkpl::updateOrder<StockOrderMap>(m_pUserData, m_mapOrders, ordersysID);
}

bool ServiceCompCondKplStock::vIsForeignOrder(QString ordersysID)
{
    return strategyorders::isForeignOrder<StockOrderMap>(m_pUserData, m_mapOrders, ordersysID);
}

MYCOMBOENGINEAPI::CompCondTradeField *ServiceCompCondKplStock::vNewCCTrade(QString tradeKey, QString *orderSysID)
{
    if (!m_pUserData || !m_pUserData->vGetTradeMap())
        return nullptr;
    const StockTradeMap &map = *static_cast<StockTradeMap *>(m_pUserData->vGetTradeMap());
    const auto it = map.constFind(tradeKey);
    // An unknown trade key returns before newTrade, so orderSysID stays unset; it is filled only
    // when the trade is found.
    if (it == map.constEnd())
        return nullptr;
    // A stock map entry wraps its record in tradeRecord, whereas a credit entry is itself the
    // pointer.
    return compcondkpl::newTrade(it->tradeRecord.get(), m_mapOrders, m_mapOrderSysIDKey, orderSysID);
}

int ServiceCompCondKplStock::vReqCompCondOrderAction(const MYCOMBOENGINEAPI::CompCondOrderField *order)
{
    return compcondkpl::cancelOrder<MIRUSTOCKAPI::CMIRUMkplInputOrderActionField>(m_pUserData, order);
}

} // namespace LOZ_SC_Space
