#include "SingleOrderInsertWidForm.h"

#include "TicketControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

using namespace TicketControls;

void Ui_SingleOrderInsertWid::setupUi(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("SingleOrderInsertWid"));
    form->resize(483, 545);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(4);

    QHBoxLayout *r = nullptr;
    widget_singleOI_top = row(form, column, "widget_singleOI_top", &r);
    pushButton_singleOI_dir_buy = button(widget_singleOI_top, r, "pushButton_singleOI_dir_buy", "买 入");
    pushButton_singleOI_dir_sell = button(widget_singleOI_top, r, "pushButton_singleOI_dir_sell", "卖 出");
    for (QPushButton *b : {pushButton_singleOI_dir_buy, pushButton_singleOI_dir_sell}) {
        b->setCheckable(true);
        b->setFixedHeight(22);
    }

    widget_singleOI_SecurityID = row(form, column, "widget_singleOI_SecurityID", &r);
    label_singleOI_SecurityID = label(widget_singleOI_SecurityID, r, "label_singleOI_SecurityID", "证券代码");
    widget_singleOI_SecurityIDName = new QWidget(widget_singleOI_SecurityID);
    widget_singleOI_SecurityIDName->setObjectName(QStringLiteral("widget_singleOI_SecurityIDName"));
    layout_singleOI_SecurityIDName = new QHBoxLayout(widget_singleOI_SecurityIDName);
    layout_singleOI_SecurityIDName->setContentsMargins(0, 0, 0, 0);
    label_singleOI_SecurityName =
        label(widget_singleOI_SecurityIDName, layout_singleOI_SecurityIDName, "label_singleOI_SecurityName", "证券名称");
    label_singleOI_SecurityName->setAlignment(Qt::AlignCenter);
    // Names come from the counter: never markup.
    label_singleOI_SecurityName->setTextFormat(Qt::PlainText);
    r->addWidget(widget_singleOI_SecurityIDName, 1);

    creditKindRows(form, column, "singleOI", &widget_singleOI_CreditBuyType, &comboBox_singleOI_CreditBuyType,
                   &widget_singleOI_CreditSellType, &comboBox_singleOI_CreditSellType);
    QVBoxLayout *price = nullptr;
    widget_singleOI_Price_BuySell = section(form, column, "widget_singleOI_Price_BuySell", &price);
    QWidget *p = widget_singleOI_Price_BuySell;

    struct Side
    {
        QWidget **gearRow;
        QComboBox **gear;
        QWidget **customRow;
        PriceBox **custom;
        QLabel **customUnit;
        QWidget **floatRow;
        QPushButton **pn;
        PriceBox **tick;
        PriceBox **percent;
        QPushButton **unit;
        const char *prefix;
        const char *gearText;
        const char *customText;
        const char *floatText;
        const char *pnText;
    };
    const Side sides[] = {
        {&widget_singleOI_BuyPriceGear, &comboBox_singleOI_BuyPriceGear, &widget_singleOI_BuyCustomPrice,
         &doubleSpinBox_singleOI_BuyCustomPrice, &label_singleOI_BuyCustomPrice_Unit, &widget_singleOI_BuyFloat,
         &pushButton_singleOI_BuyFloat_PN, &spinBox_singleOI_BuyFloat_Tick, &doubleSpinBox_singleOI_BuyFloat_Percentage,
         &pushButton_singleOI_BuyFloat_Unit, "Buy", "买价类型", "买入价格", "买入浮动", "向上"},
        {&widget_singleOI_SellPriceGear, &comboBox_singleOI_SellPriceGear, &widget_singleOI_SellCustomPrice,
         &doubleSpinBox_singleOI_SellCustomPrice, &label_singleOI_SellCustomPrice_Unit, &widget_singleOI_SellFloat,
         &pushButton_singleOI_SellFloat_PN, &spinBox_singleOI_SellFloat_Tick,
         &doubleSpinBox_singleOI_SellFloat_Percentage, &pushButton_singleOI_SellFloat_Unit, "Sell", "卖价类型",
         "卖出价格", "卖出浮动", "向下"},
    };
    for (const Side &s : sides) {
        const QByteArray side(s.prefix);
        *s.gear = gearRow(p, price, "singleOI", side, s.gearText, s.gearRow);

        *s.customRow = row(p, price, "widget_singleOI_" + side + "CustomPrice", &r);
        label(*s.customRow, r, "label_singleOI_" + side + "CustomPrice", s.customText);
        *s.custom = new PriceBox(*s.customRow);
        (*s.custom)->setObjectName(QString::fromLatin1("doubleSpinBox_singleOI_" + side + "CustomPrice"));
        (*s.custom)->setDecimals(3);
        (*s.custom)->setRange(0, 99999.999);
        (*s.custom)->setField(QStringLiteral("委托价格"));
        r->addWidget(*s.custom, 1);
        *s.customUnit = label(*s.customRow, r, "label_singleOI_" + side + "CustomPrice_Unit", "-");

        const PriceFloat f = floatRow(p, price, "singleOI", side, s.floatText, s.pnText, s.floatRow);
        *s.pn = f.direction;
        *s.tick = f.tick;
        *s.percent = f.percent;
        *s.unit = f.unit;
    }

    widget_singleOI_MaxVolume = row(form, column, "widget_singleOI_MaxVolume", &r);
    label_singleOI_MaxVolume = label(widget_singleOI_MaxVolume, r, "label_singleOI_MaxVolume", "参考可X");
    lineEdit_singleOI_MaxVolume = new QLineEdit(widget_singleOI_MaxVolume);
    lineEdit_singleOI_MaxVolume->setObjectName(QStringLiteral("lineEdit_singleOI_MaxVolume"));
    lineEdit_singleOI_MaxVolume->setEnabled(false);
    r->addWidget(lineEdit_singleOI_MaxVolume, 1);
    pushButton_singleOI_MaxVolume_All = button(widget_singleOI_MaxVolume, r, "pushButton_singleOI_MaxVolume_All", "全部");
    pushButton_singleOI_MaxVolume_All->setFixedSize(45, 20);
    label_singleOI_MaxVolume_Unit = label(widget_singleOI_MaxVolume, r, "label_singleOI_MaxVolume_Unit", "-");

    widget_singleOI_Proportional = row(form, column, "widget_singleOI_Proportional", &r);
    label_singleOI_Proportional = label(widget_singleOI_Proportional, r, "label_singleOI_Proportional", "数量比例");
    pushButton_singleOI_Proportioanl_12 = button(widget_singleOI_Proportional, r, "pushButton_singleOI_Proportioanl_12", "1/2");
    pushButton_singleOI_Proportioanl_13 = button(widget_singleOI_Proportional, r, "pushButton_singleOI_Proportioanl_13", "1/3");
    pushButton_singleOI_Proportioanl_14 = button(widget_singleOI_Proportional, r, "pushButton_singleOI_Proportioanl_14", "1/4");
    pushButton_singleOI_Proportioanl_15 = button(widget_singleOI_Proportional, r, "pushButton_singleOI_Proportioanl_15", "1/5");
    for (QPushButton *b : {pushButton_singleOI_Proportioanl_12, pushButton_singleOI_Proportioanl_13,
                           pushButton_singleOI_Proportioanl_14, pushButton_singleOI_Proportioanl_15})
        b->setFixedHeight(20);

    widget_singleOI_VolumeOriginal = row(form, column, "widget_singleOI_VolumeOriginal", &r);
    label_singleOI_VolumeOriginal = label(widget_singleOI_VolumeOriginal, r, "label_singleOI_VolumeOriginal", "委托数量");
    spinBox_singleOI_VolumeOriginal = new PriceBox(widget_singleOI_VolumeOriginal);
    spinBox_singleOI_VolumeOriginal->setDecimals(0);
    spinBox_singleOI_VolumeOriginal->setObjectName(QStringLiteral("spinBox_singleOI_VolumeOriginal"));
    spinBox_singleOI_VolumeOriginal->setRange(0, 99999999);
    spinBox_singleOI_VolumeOriginal->setField(QStringLiteral("委托数量"));
    r->addWidget(spinBox_singleOI_VolumeOriginal, 1);
    label_singleOI_VolumeOriginal_Unit = label(widget_singleOI_VolumeOriginal, r, "label_singleOI_VolumeOriginal_Unit", "-");

    widget_singleOI_Confirm = row(form, column, "widget_singleOI_Confirm", &r);
    label(widget_singleOI_Confirm, r, "label_singleOI_Confirm", "报单确认");
    comboBox_singleOI_Confirm = combo(widget_singleOI_Confirm, r, "comboBox_singleOI_Confirm");

    widget_singleOI_MonitorTime = row(form, column, "widget_singleOI_MonitorTime", &r);
    label(widget_singleOI_MonitorTime, r, "label_singleOI_MonitorTime", "监控时间");
    timeEdit_singleOI_StartTime = timeEdit(widget_singleOI_MonitorTime, r, "timeEdit_singleOI_StartTime", "hh:mm");
    label_singleOI_MonitorTime_To = label(widget_singleOI_MonitorTime, r, "label_singleOI_MonitorTime_To", "至");
    timeEdit_singleOI_EndTime = timeEdit(widget_singleOI_MonitorTime, r, "timeEdit_singleOI_EndTime", "hh:mm");

    widget_singleOI_ScheduledTime = row(form, column, "widget_singleOI_ScheduledTime", &r);
    label(widget_singleOI_ScheduledTime, r, "label_singleOI_ScheduledTime", "设定时间");
    timeEdit_singleOI_ScheduledTime =
        timeEdit(widget_singleOI_ScheduledTime, r, "timeEdit_singleOI_ScheduledTime", "hh:mm:ss");

    widget_singleOI_UpperLowerLimit = row(form, column, "widget_singleOI_UpperLowerLimit", &r);
    label(widget_singleOI_UpperLowerLimit, r, "label_singleOI_UpperLowerLimit", "涨跌停板");
    checkBox_singleOI_UpperLimit = new QCheckBox(QStringLiteral("涨停不卖"), widget_singleOI_UpperLowerLimit);
    checkBox_singleOI_UpperLimit->setObjectName(QStringLiteral("checkBox_singleOI_UpperLimit"));
    checkBox_singleOI_LowerLimit = new QCheckBox(QStringLiteral("跌停不买"), widget_singleOI_UpperLowerLimit);
    checkBox_singleOI_LowerLimit->setObjectName(QStringLiteral("checkBox_singleOI_LowerLimit"));
    r->addWidget(checkBox_singleOI_UpperLimit);
    r->addWidget(checkBox_singleOI_LowerLimit);
    r->addStretch(1);

    column->addStretch(1);
    const Bottom foot = bottom(form, column, "singleOI");
    widget_singleOI_bottom = foot.bottom;
    label_singleOI_tips = foot.tips;
    widget_singleOI_bottom_btns = foot.buttons;
    pushButton_singleOI_bottom_reset = foot.reset;
    pushButton_singleOI_bottom_Insert = foot.insert;
    pushButton_singleOI_bottom_help = new QPushButton(QStringLiteral("?"), foot.buttons);
    pushButton_singleOI_bottom_help->setObjectName(QStringLiteral("pushButton_singleOI_bottom_help"));
    pushButton_singleOI_bottom_help->setFocusPolicy(Qt::NoFocus);
    pushButton_singleOI_bottom_help->setFixedSize(25, 25);
    foot.buttonRow->insertWidget(0, pushButton_singleOI_bottom_help);
}

} // namespace LOZ_SC_Space
