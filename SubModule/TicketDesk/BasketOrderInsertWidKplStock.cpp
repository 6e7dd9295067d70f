/*
 * Fits the basket ticket to a stock account, which has fixed direction codes and no direction
 * kinds.
 */
#include "BasketOrderInsertWidKplStock.h"

#include <QDebug>

namespace LOZ_SC_Space {

BasketOrderInsertWidKplStock::BasketOrderInsertWidKplStock(int udid, int subwinType, QWidget *parent)
    : BasketOrderInsertWid(udid, subwinType, parent)
{
}

BasketOrderInsertWidKplStock::~BasketOrderInsertWidKplStock()
{
    qDebug() << "~BasketOrderInsertWidKplStock()";
}

// The kind boxes stay empty and unconnected. Hiding them once is enough, as vDirectionChanged does
// nothing here.
void BasketOrderInsertWidKplStock::vInitCreditTypeRows()
{
    ui.widget_basketOI_CreditBuyType->hide();
    ui.widget_basketOI_CreditSellType->hide();
}

void BasketOrderInsertWidKplStock::vDirectionChanged(int) {}

char BasketOrderInsertWidKplStock::vGetBuyDirectionCode()
{
    return '0';
}

char BasketOrderInsertWidKplStock::vGetSellDirectionCode()
{
    return '1';
}

} // namespace LOZ_SC_Space
