/*
 * Adapts the base order ticket to credit accounts: the chosen side and the kind selected in that
 * side's combo box together give a one-character direction code. A side change swaps which kind
 * row is visible, and a kind change asks again for the maximum order volume. That inquiry reads
 * side and kind afresh, so no copy of them is kept here.
 */
#include "SingleOrderInsertWidKplCredit.h"

#include "shell/WindowManager.h"

#include <QComboBox>
#include <QDebug>

namespace LOZ_SC_Space {

SingleOrderInsertWidKplCredit::SingleOrderInsertWidKplCredit(int udid, int subwinType, QWidget *parent)
    : SingleOrderInsertWid(udid, subwinType, parent)
{
}

SingleOrderInsertWidKplCredit::~SingleOrderInsertWidKplCredit()
{
    qDebug() << "~SingleOrderInsertWidKplCredit()";
}

void SingleOrderInsertWidKplCredit::vInitCreditTypeRows()
{
    ui.widget_singleOI_CreditBuyType->hide();
    ui.widget_singleOI_CreditSellType->hide();
    QComboBox *buy = ui.comboBox_singleOI_CreditBuyType;
    QComboBox *sell = ui.comboBox_singleOI_CreditSellType;
    // Filled before the signals are connected, so filling sends no inquiries.
    TicketControls::fillCreditKinds(buy, sell);
    for (QComboBox *box : {buy, sell})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this](int) { vReqInquiryMaxOrderVolume(); });
}

void SingleOrderInsertWidKplCredit::vDirectionChanged(int direction)
{
    // A direction other than 1 or 2 leaves the rows as they are.
    if (direction != 1 && direction != 2)
        return;
    ui.widget_singleOI_CreditBuyType->setVisible(direction == 1);
    ui.widget_singleOI_CreditSellType->setVisible(direction == 2);
}

char SingleOrderInsertWidKplCredit::vGetBuyDirectionCode()
{
    return TicketControls::buyCode(ui.comboBox_singleOI_CreditBuyType);
}

char SingleOrderInsertWidKplCredit::vGetSellDirectionCode()
{
    return TicketControls::sellCode(ui.comboBox_singleOI_CreditSellType);
}

void SingleOrderInsertWidKplCredit::vReqInquiryMaxOrderVolume()
{
    const int direction = getDirection();
    const char code = direction == 1 ? vGetBuyDirectionCode() : direction == 2 ? vGetSellDirectionCode() : 0;
    // A short sale draws on the special quota when the normal one is not chosen.
    const bool special = direction == 2 && code == 'j' && !WindowManager::instance()->isPosQuotaTypeNormal.load();
    // The flag is '1' only for a sell with code 'j' while the normal quota is off; otherwise it is
    // the character '0', not a zero byte.
    sendMaxVolumeInquiry(code, special ? '1' : '0');
}

} // namespace LOZ_SC_Space
