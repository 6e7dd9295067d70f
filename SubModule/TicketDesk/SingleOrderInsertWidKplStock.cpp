/*
 * Adapts the base order ticket to accounts without credit kinds: both kind rows stay hidden and
 * the side alone fixes the direction code.
 */
#include "SingleOrderInsertWidKplStock.h"

#include <QComboBox>
#include <QDebug>

namespace LOZ_SC_Space {

SingleOrderInsertWidKplStock::SingleOrderInsertWidKplStock(int udid, int subwinType, QWidget *parent)
    : SingleOrderInsertWid(udid, subwinType, parent)
{
}

SingleOrderInsertWidKplStock::~SingleOrderInsertWidKplStock()
{
    qDebug() << "~SingleOrderInsertWidKplStock()";
}

void SingleOrderInsertWidKplStock::vInitCreditTypeRows()
{
    ui.widget_singleOI_CreditBuyType->hide();
    ui.widget_singleOI_CreditSellType->hide();
}

// Hides the rows again on a side change, whatever the new side is.
void SingleOrderInsertWidKplStock::vDirectionChanged(int)
{
    ui.widget_singleOI_CreditBuyType->hide();
    ui.widget_singleOI_CreditSellType->hide();
}

char SingleOrderInsertWidKplStock::vGetBuyDirectionCode()
{
    return '0';
}

char SingleOrderInsertWidKplStock::vGetSellDirectionCode()
{
    return '1';
}

void SingleOrderInsertWidKplStock::vReqInquiryMaxOrderVolume()
{
    const int direction = getDirection();
    // Side 1 sends '0', side 2 sends '1', any other a zero byte. The last argument is numeric 0,
    // where the credit ticket passes a character.
    sendMaxVolumeInquiry(direction == 1 ? '0' : direction == 2 ? '1' : 0, 0);
}

} // namespace LOZ_SC_Space
