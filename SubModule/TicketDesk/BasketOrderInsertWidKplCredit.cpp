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
    buy->clear();
    buy->addItem(QStringLiteral("担保品买入"), creditBuyCollateral);
    buy->addItem(QStringLiteral("融资买入"), creditBuyFinancing);
    sell->clear();
    sell->addItem(QStringLiteral("担保品卖出"), creditSellCollateral);
    sell->addItem(QStringLiteral("融券卖出"), creditSellShort);
    buy->setCurrentIndex(0);
    sell->setCurrentIndex(0);
    for (QComboBox *box : {buy, sell})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { emitParamChanged(); });
}

void BasketOrderInsertWidKplCredit::vDirectionChanged(int id)
{
    if (id != 0 && id != 1 && id != 2)
        return;
    ui.widget_basketOI_CreditBuyType->setVisible(id != 2);
    ui.widget_basketOI_CreditSellType->setVisible(id != 1);
}

char BasketOrderInsertWidKplCredit::vGetBuyDirectionCode()
{
    const int kind = ui.comboBox_basketOI_CreditBuyType->currentData().toInt();
    return kind == creditBuyCollateral ? '0' : kind == creditBuyFinancing ? 'i' : 0;
}

char BasketOrderInsertWidKplCredit::vGetSellDirectionCode()
{
    const int kind = ui.comboBox_basketOI_CreditSellType->currentData().toInt();
    return kind == creditSellCollateral ? '1' : kind == creditSellShort ? 'j' : 0;
}

} // namespace LOZ_SC_Space
