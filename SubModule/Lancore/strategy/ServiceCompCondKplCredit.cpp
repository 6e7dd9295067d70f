/*
 * Binds the shared platform steps to the credit account's record and map types. Each override
 * hands the inherited account pointer, and the order maps where needed, to a template, which does
 * the work; this class adds only its two table models.
 */
#include "strategy/ServiceCompCondKplCredit.h"

#include "account/credit/CreditRecords.h"
#include "common/TableHeaderIds.h"
#include "strategy/ServiceCompCondKpl.h"
#include "table/MyStandardTableModel.h"

namespace LOZ_SC_Space {

ServiceCompCondKplCredit::ServiceCompCondKplCredit(int udID, QObject *parent) : ServiceCompCond(udID, parent)
{
    m_pModelOrder = new MyStandardTableModel(TableHeaderId_CompCondCreditOrder, udID, this);
    m_pModelOrder->setIsCheckboxEnabled(true);
    m_pModelTrade = new MyStandardTableModel(TableHeaderId_CompCondCreditTrade, udID, this);
}

ServiceCompCondKplCredit::~ServiceCompCondKplCredit() = default;

int ServiceCompCondKplCredit::vReqCompCondOrderInsert(MYCOMBOENGINEAPI::CompCondOrderField *order)
{
    return compcondkpl::insertOrder<MIRUCREDITAPI::CMIRUMkplInputOrderField>(m_pUserData, order);
}

std::string ServiceCompCondKplCredit::vUpdateCCOrder(QString ordersysID)
{
    // The map is passed as const, but the order it points to is updated in place.
    return compcondkpl::updateOrder<CreditOrderMap>(m_pUserData, m_mapOrders, ordersysID);
}

bool ServiceCompCondKplCredit::vIsForeignOrder(QString ordersysID)
{
    return strategyorders::isForeignOrder<CreditOrderMap>(m_pUserData, m_mapOrders, ordersysID);
}

MYCOMBOENGINEAPI::CompCondTradeField *ServiceCompCondKplCredit::vNewCCTrade(QString tradeKey, QString *orderSysID)
{
    if (!m_pUserData || !m_pUserData->vGetTradeMap())
        return nullptr;
    // The account returns its trade map untyped, so this cast must name the type that a credit
    // account really stores; the compiler cannot check it.
    const CreditTradeMap &map = *static_cast<CreditTradeMap *>(m_pUserData->vGetTradeMap());
    const auto it = map.constFind(tradeKey);
    if (it == map.constEnd())
        return nullptr;
    // The record stays with the map; newTrade copies what it needs into a new one.
    return compcondkpl::newTrade(it->get(), m_mapOrders, m_mapOrderSysIDKey, orderSysID);
}

int ServiceCompCondKplCredit::vReqCompCondOrderAction(const MYCOMBOENGINEAPI::CompCondOrderField *order)
{
    return compcondkpl::cancelOrder<MIRUCREDITAPI::CMIRUMkplInputOrderActionField>(m_pUserData, order);
}

} // namespace LOZ_SC_Space
