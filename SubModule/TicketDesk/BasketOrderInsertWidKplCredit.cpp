/*
 * Adds the credit account's direction kinds to the basket ticket: the kind boxes are filled once,
 * their rows follow the chosen direction, and the direction codes are read from them on request.
 */
#include "BasketOrderInsertWidKplCredit.h"

#include <QComboBox>
#include <QDebug>

namespace LOZ_SC_Space {

BasketOrderInsertWidKplCredit::BasketOrderInsertWidKplCredit(int udid, int subwinType, QWidget *parent)
    : BasketOrderInsertWid(udid, subwinType, parent)
{
}

BasketOrderInsertWidKplCredit::~BasketOrderInsertWidKplCredit()
{
    qDebug() << "~BasketOrderInsertWidKplCredit()";
}

void BasketOrderInsertWidKplCredit::vInitCreditTypeRows()
{
    ui.widget_basketOI_CreditBuyType->hide();
    ui.widget_basketOI_CreditSellType->hide();
    QComboBox *buy = ui.comboBox_basketOI_CreditBuyType;
    QComboBox *sell = ui.comboBox_basketOI_CreditSellType;
    // Filled before the connection below, so that the first item becoming current does not signal
    // a parameter change.
    TicketControls::fillCreditKinds(buy, sell);
    for (QComboBox *box : {buy, sell})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { emitParamChanged(); });
}

void BasketOrderInsertWidKplCredit::vDirectionChanged(int id)
{
    // Id 1 leaves the buy row, 2 the sell row and 0 both, as a rebalance needs a kind per side.
    // Other ids change nothing.
    if (id != 0 && id != 1 && id != 2)
        return;
    ui.widget_basketOI_CreditBuyType->setVisible(id != 2);
    ui.widget_basketOI_CreditSellType->setVisible(id != 1);
}

char BasketOrderInsertWidKplCredit::vGetBuyDirectionCode()
{
    return TicketControls::buyCode(ui.comboBox_basketOI_CreditBuyType);
}

char BasketOrderInsertWidKplCredit::vGetSellDirectionCode()
{
    return TicketControls::sellCode(ui.comboBox_basketOI_CreditSellType);
}

} // namespace LOZ_SC_Space
