#include "BasketOrderInsertWidForm.h"

#include "TicketFormParts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

using namespace TicketForm;

void Ui_BasketOrderInsertWid::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("BasketOrderInsertWid"));
    form->setWindowTitle(QStringLiteral("BasketOrderInsertWid"));
    form->resize(396, 567);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(4);
    QHBoxLayout *r = nullptr;

    widget_basketOI_top = row(form, column, "widget_basketOI_top", &r);
    pushButton_baskOI_dir_buy = button(widget_basketOI_top, r, "pushButton_baskOI_dir_buy", "买 入");
    pushButton_baskOI_dir_sell = button(widget_basketOI_top, r, "pushButton_baskOI_dir_sell", "卖 出");
    pushButton_baskOI_dir_buysell = button(widget_basketOI_top, r, "pushButton_baskOI_dir_buysell", "调 仓");
    for (QPushButton *b : {pushButton_baskOI_dir_buy, pushButton_baskOI_dir_sell, pushButton_baskOI_dir_buysell}) {
        b->setCheckable(true);
        b->setFixedHeight(22);
    }

    widget_basketOI_basketName = row(form, column, "widget_basketOI_basketName", &r);
    label_basketOI_basketName = label(widget_basketOI_basketName, r, "label_basketOI_basketName", "篮子名称");
    comboBox_basketOI_basketName = combo(widget_basketOI_basketName, r, "comboBox_basketOI_basketName");
    pushButton_basketOI_BasketSetting = button(widget_basketOI_basketName, r, "pushButton_basketOI_BasketSetting", "管 理");
    pushButton_basketOI_BasketSetting->setFixedSize(40, 20);

    widget_basketOI_CreditBuyType = row(form, column, "widget_basketOI_CreditBuyType", &r);
    label(widget_basketOI_CreditBuyType, r, "label_basketOI_CreditBuyType", "方向类型");
    comboBox_basketOI_CreditBuyType = combo(widget_basketOI_CreditBuyType, r, "comboBox_basketOI_CreditBuyType");
    widget_basketOI_CreditSellType = row(form, column, "widget_basketOI_CreditSellType", &r);
    label(widget_basketOI_CreditSellType, r, "label_basketOI_CreditSellType", "方向类型");
    comboBox_basketOI_CreditSellType = combo(widget_basketOI_CreditSellType, r, "comboBox_basketOI_CreditSellType");

    widget_basketOI_Price_BuySell = new QWidget(form);
    widget_basketOI_Price_BuySell->setObjectName(QStringLiteral("widget_basketOI_Price_BuySell"));
    auto *price = new QVBoxLayout(widget_basketOI_Price_BuySell);
    price->setContentsMargins(0, 0, 0, 0);
    price->setSpacing(4);
    column->addWidget(widget_basketOI_Price_BuySell);
    QWidget *p = widget_basketOI_Price_BuySell;

    struct Side
    {
        QWidget **gearRow;
        QComboBox **gear;
        QWidget **floatRow;
        QPushButton **pn;
        QSpinBox **tick;
        QDoubleSpinBox **percent;
        QPushButton **unit;
        const char *prefix;
        const char *gearText;
        const char *floatText;
    };
    const Side sides[] = {
        {&widget_basketOI_BuyPriceGear, &comboBox_basketOI_BuyPriceGear, &widget_basketOI_BuyFloat,
         &pushButton_basketOI_BuyFloat_PN, &spinBox_basketOI_BuyFloat_Tick, &doubleSpinBox_basketOI_BuyFloat_Percentage,
         &pushButton_basketOI_BuyFloat_Unit, "Buy", "买入价格", "买入浮动"},
        {&widget_basketOI_SellPriceGear, &comboBox_basketOI_SellPriceGear, &widget_basketOI_SellFloat,
         &pushButton_basketOI_SellFloat_PN, &spinBox_basketOI_SellFloat_Tick,
         &doubleSpinBox_basketOI_SellFloat_Percentage, &pushButton_basketOI_SellFloat_Unit, "Sell", "卖出价格",
         "卖出浮动"},
    };
    for (const Side &s : sides) {
        const QByteArray side(s.prefix);
        *s.gearRow = row(p, price, "widget_basketOI_" + side + "PriceGear", &r);
        label(*s.gearRow, r, "label_basketOI_" + side + "PriceGear", s.gearText);
        *s.gear = combo(*s.gearRow, r, "comboBox_basketOI_" + side + "PriceGear");
        *s.floatRow = row(p, price, "widget_basketOI_" + side + "Float", &r);
        label(*s.floatRow, r, "label_basketOI_" + side + "Float", s.floatText);
        *s.pn = button(*s.floatRow, r, "pushButton_basketOI_" + side + "Float_PN", "向上");
        (*s.pn)->setFixedSize(36, 20);
        (*s.pn)->setCursor(Qt::PointingHandCursor);
        *s.tick = new QSpinBox(*s.floatRow);
        (*s.tick)->setObjectName(QString::fromLatin1("spinBox_basketOI_" + side + "Float_Tick"));
        (*s.tick)->setRange(0, 99);
        (*s.tick)->setButtonSymbols(QAbstractSpinBox::NoButtons);
        r->addWidget(*s.tick, 1);
        *s.percent = new QDoubleSpinBox(*s.floatRow);
        (*s.percent)->setObjectName(QString::fromLatin1("doubleSpinBox_basketOI_" + side + "Float_Percentage"));
        (*s.percent)->setDecimals(2);
        (*s.percent)->setRange(0, 99.99);
        (*s.percent)->setButtonSymbols(QAbstractSpinBox::NoButtons);
        r->addWidget(*s.percent, 1);
        *s.unit = button(*s.floatRow, r, "pushButton_basketOI_" + side + "Float_Unit", "单位");
        (*s.unit)->setFixedSize(35, 20);
    }

    widget_basketOI_BasketDistributionMode = row(form, column, "widget_basketOI_BasketDistributionMode", &r);
    label(widget_basketOI_BasketDistributionMode, r, "label_basketOI_BasketDistributionMode", "下单类型");
    comboBox_basketOI_BasketDistributionMode =
        combo(widget_basketOI_BasketDistributionMode, r, "comboBox_basketOI_BasketDistributionMode");

    widget_basketOI_Param = row(form, column, "widget_basketOI_Param", &r);
    label_basketOI_Param = label(widget_basketOI_Param, r, "label_basketOI_Param", "额外参数");
    spinBox_basketOI_Param = new QSpinBox(widget_basketOI_Param);
    spinBox_basketOI_Param->setObjectName(QStringLiteral("spinBox_basketOI_Param"));
    spinBox_basketOI_Param->setButtonSymbols(QAbstractSpinBox::NoButtons);
    r->addWidget(spinBox_basketOI_Param, 1);
    label_basketOI_ParamUnit = label(widget_basketOI_Param, r, "label_basketOI_ParamUnit", "-");

    widget_basketOI_MonitorTime = row(form, column, "widget_basketOI_MonitorTime", &r);
    label(widget_basketOI_MonitorTime, r, "label_basketOI_MonitorTime", "监控时间");
    timeEdit_basketOI_StartTime = timeEdit(widget_basketOI_MonitorTime, r, "timeEdit_basketOI_StartTime", "hh:mm");
    label(widget_basketOI_MonitorTime, r, "label", "至");
    timeEdit_basketOI_EndTime = timeEdit(widget_basketOI_MonitorTime, r, "timeEdit_basketOI_EndTime", "hh:mm");

    label_basketOI_blank1 = new QLabel(form);
    label_basketOI_blank1->setObjectName(QStringLiteral("label_basketOI_blank1"));
    label_basketOI_blank1->setFixedHeight(10);
    column->addWidget(label_basketOI_blank1);
    column->addStretch(1);

    widget_basketOI_bottom = new QWidget(form);
    widget_basketOI_bottom->setObjectName(QStringLiteral("widget_basketOI_bottom"));
    auto *bottom = new QVBoxLayout(widget_basketOI_bottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    label_basketOI_tips = new QLabel(QStringLiteral("标的数量:0  委托金额:0.00元"), widget_basketOI_bottom);
    label_basketOI_tips->setObjectName(QStringLiteral("label_basketOI_tips"));
    label_basketOI_tips->setAlignment(Qt::AlignCenter);
    bottom->addWidget(label_basketOI_tips);
    widget_basketOI_bottom_btns = row(widget_basketOI_bottom, bottom, "widget_basketOI_bottom_btns", &r);
    r->addStretch(1);
    pushButton_basketOI_bottom_reset = button(widget_basketOI_bottom_btns, r, "pushButton_basketOI_bottom_reset", "重 置");
    pushButton_basketOI_bottom_reset->setFixedSize(50, 25);
    pushButton_basketOI_bottom_Insert = button(widget_basketOI_bottom_btns, r, "pushButton_basketOI_bottom_Insert", "报 单");
    pushButton_basketOI_bottom_Insert->setFixedSize(80, 25);
    column->addWidget(widget_basketOI_bottom);
}

} // namespace LOZ_SC_Space
