/*
 * Builds the basket ticket's widgets in one pass from top to bottom and keeps their pointers in
 * the form struct. The TicketControls helpers make the rows and standard controls, and setupUi
 * hands them the column layout and the layout of the row in hand. The buy and sell price rows come
 * from one loop over a table of member addresses, so the two sides cannot drift apart. setupUi
 * itself connects no signals and fills no lists, which leaves both to the ticket that owns the
 * form.
 */
#include "BasketOrderInsertWidForm.h"

#include "TicketControls.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

using namespace TicketControls;

// Must run once, before any member is read or slots are bound by name, because the pointers are
// null and the object names unset until then. The order of the calls is the order of the rows on
// screen.
void Ui_BasketOrderInsertWid::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("BasketOrderInsertWid"));
    form->setWindowTitle(QStringLiteral("BasketOrderInsertWid"));
    form->resize(396, 567);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(4);
    // Reused for the whole form: row() points it at the new row's layout, so a control must be
    // added before the next row() call or it lands in the wrong row.
    QHBoxLayout *r = nullptr;

    widget_basketOI_top = row(form, column, "widget_basketOI_top", &r);
    pushButton_baskOI_dir_buy = button(widget_basketOI_top, r, "pushButton_baskOI_dir_buy", "买 入");
    pushButton_baskOI_dir_sell = button(widget_basketOI_top, r, "pushButton_baskOI_dir_sell", "卖 出");
    pushButton_baskOI_dir_buysell = button(widget_basketOI_top, r, "pushButton_baskOI_dir_buysell", "调 仓");
    // Checkable alone does not make the three exclusive; that takes a button group, which this
    // form does not create.
    for (QPushButton *b : {pushButton_baskOI_dir_buy, pushButton_baskOI_dir_sell, pushButton_baskOI_dir_buysell}) {
        b->setCheckable(true);
        b->setFixedHeight(22);
    }

    widget_basketOI_basketName = row(form, column, "widget_basketOI_basketName", &r);
    label_basketOI_basketName = label(widget_basketOI_basketName, r, "label_basketOI_basketName", "篮子名称");
    comboBox_basketOI_basketName = combo(widget_basketOI_basketName, r, "comboBox_basketOI_basketName");
    pushButton_basketOI_BasketSetting = button(widget_basketOI_basketName, r, "pushButton_basketOI_BasketSetting", "管 理");
    pushButton_basketOI_BasketSetting->setFixedSize(40, 20);

    // The row containers are handed back as well as the boxes, so that an account kind can hide a
    // whole row with its label.
    creditKindRows(form, column, "basketOI", &widget_basketOI_CreditBuyType, &comboBox_basketOI_CreditBuyType,
                   &widget_basketOI_CreditSellType, &comboBox_basketOI_CreditSellType);
    QVBoxLayout *price = nullptr;
    widget_basketOI_Price_BuySell = section(form, column, "widget_basketOI_Price_BuySell", &price);
    QWidget *p = widget_basketOI_Price_BuySell;

    // Holds addresses of the form's members rather than their values, since the members are still
    // null here and the loop below writes through them.
    struct Side
    {
        QWidget **gearRow;
        QComboBox **gear;
        QWidget **floatRow;
        QPushButton **pn;
        PriceBox **tick;
        PriceBox **percent;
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
        *s.gear = gearRow(p, price, "basketOI", side, s.gearText, s.gearRow);
        // The helper returns the four float controls as one bundle; they are copied into separate
        // members so that slots and style rules can address them singly.
        const PriceFloat f = floatRow(p, price, "basketOI", side, s.floatText, "向上", s.floatRow);
        *s.pn = f.direction;
        *s.tick = f.tick;
        *s.percent = f.percent;
        *s.unit = f.unit;
    }

    widget_basketOI_BasketDistributionMode = row(form, column, "widget_basketOI_BasketDistributionMode", &r);
    label(widget_basketOI_BasketDistributionMode, r, "label_basketOI_BasketDistributionMode", "下单类型");
    comboBox_basketOI_BasketDistributionMode =
        combo(widget_basketOI_BasketDistributionMode, r, "comboBox_basketOI_BasketDistributionMode");

    widget_basketOI_Param = row(form, column, "widget_basketOI_Param", &r);
    label_basketOI_Param = label(widget_basketOI_Param, r, "label_basketOI_Param", "额外参数");
    // A PriceBox with 0 decimals serves as a whole-number entry, with the same typing rules as the
    // price boxes.
    spinBox_basketOI_Param = new PriceBox(widget_basketOI_Param);
    spinBox_basketOI_Param->setDecimals(0);
    spinBox_basketOI_Param->setObjectName(QStringLiteral("spinBox_basketOI_Param"));
    spinBox_basketOI_Param->setField(QStringLiteral("额外参数"));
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
    // The stretch takes the spare height, which keeps the rows packed at the top and the tips and
    // buttons at the foot when the window grows.
    column->addStretch(1);

    const Bottom foot = bottom(form, column, "basketOI");
    widget_basketOI_bottom = foot.bottom;
    label_basketOI_tips = foot.tips;
    widget_basketOI_bottom_btns = foot.buttons;
    pushButton_basketOI_bottom_reset = foot.reset;
    pushButton_basketOI_bottom_Insert = foot.insert;
}

} // namespace LOZ_SC_Space
