/*
 * Edits the order parameters of one scheduled sub task in a dialog. The constructor only builds
 * the widgets; initContent then fills the lists, and setSubTaskField hands over the stored task, a
 * copy to write to and a changed flag. Loading fills the form from the stored task. OK checks the
 * entries, collects them into the copy, sets the flag and emits a signal, so the stored task
 * itself is never written here. The base class handles one side at a time through m_side, while
 * the stock and credit classes at the end supply the direction codes and the choice between them.
 */
#include "SchedOrd_ModifySubTaskParamWid.h"

#include "SchedOrdTexts.h"
#include "SchedOrdTime.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyTimeEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace LOZ_SC_Space {

using namespace MYCLOCKENGINEAPI;

namespace {

// The entries are choice codes in the order shown, not positions: position 5 holds choice 6.
// Choice 13, the upper cage price, is on this list only, and the sell list has choice 14, the
// lower cage price, in its place. Thus no order can get a cage price of the wrong side.
const QList<int> &buyChoices()
{
    static const QList<int> list{1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 13, 15, 21};
    return list;
}

const QList<int> &sellChoices()
{
    static const QList<int> list{1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 14, 15, 21};
    return list;
}

// Any code not listed here, 0 included, is treated as the buy side.
bool isSellSide(char d)
{
    return d == '1' || d == 'j' || d == 'k';
}

// Hands the widget back, so that it can be made, named and stored in one expression. The names
// matter beyond styling, as buildForm connects the slots by them.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A row widget with a horizontal layout.
QWidget *row(QWidget *parent, const char *name, QHBoxLayout **layout)
{
    auto *w = named(new QWidget(parent), name);
    *layout = new QHBoxLayout(w);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    return w;
}

// The choice selected in a side's list; -1 without an item.
int currentChoice(const QComboBox *box)
{
    // An empty selection has to be told apart from choice 0, as currentData().toInt() would give 0
    // for both.
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

// Searches the list for the choice that maps to the stored engine type, since the mapping itself
// runs only from choice to type. Type 16 on the buy list is found at choice 13, and type 0 at
// choice 0 in position 6.
void selectPriceType(QComboBox *box, int priceType)
{
    for (int i = 0; i < box->count(); ++i) {
        if (schedOrdPriceTypeOfChoice(box->itemData(i).toInt()) == priceType) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // A type that this side does not offer leaves the box empty instead of showing a wrong price
    // type.
    box->setCurrentIndex(-1);
}

} // namespace

SchedOrd_ModifySubTaskParamWid::SchedOrd_ModifySubTaskParamWid(int udID, QWidget *parent)
    : ISubModuleDlg(parent), m_udID(udID)
{
    // There may be no user data for the id; the form is built all the same, and loading a task
    // then leaves it at its defaults.
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
    buildForm();
}

SchedOrd_ModifySubTaskParamWid::~SchedOrd_ModifySubTaskParamWid()
{
    qDebug() << "~SchedOrd_ModifySubTaskParamWid()";
}

// Creates all widgets and puts them in place, but loads no values. Each side has its own set of
// price rows, and later code only shows and hides them.
void SchedOrd_ModifySubTaskParamWid::buildForm()
{
    setObjectName(QStringLiteral("SchedOrd_ModifySubTaskParamWid"));
    resize(396, 445);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = named(new QWidget(this), "widget_SchedOrd_ModifySubTask_outline");
    outer->addWidget(frame);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto *bg = named(new QWidget(frame), "widget_SO_MST_outline_background");
    frameLayout->addWidget(bg);
    auto *bgLayout = new QVBoxLayout(bg);
    bgLayout->setSpacing(5);
    bgLayout->setContentsMargins(10, 5, 10, 10);
    // Each call of row() points l at the layout of the new row, so the widgets of a row must be
    // added before the next row() call.
    QHBoxLayout *l = nullptr;

    ui.dirTop = row(bg, "widget_SO_MST_dir_top", &l);
    for (const auto &b : {std::make_pair("pushButton_SO_MST_dir_buy", "买 入"),
                          std::make_pair("pushButton_SO_MST_dir_sell", "卖 出")}) {
        auto *button = named(new QPushButton(tr(b.second), ui.dirTop), b.first);
        button->setCheckable(true);
        button->setFixedHeight(22);
        l->addWidget(button);
    }
    bgLayout->addWidget(ui.dirTop);

    auto *middle = named(new QWidget(bg), "widget_SO_MST_middle");
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    bgLayout->addWidget(middle);

    QWidget *secRow = row(middle, "widget_SO_MST_SecurityID_SecurityName", &l);
    l->addWidget(named(new QLabel(tr("证券代码"), secRow), "label_SO_MST_SecurityID_title"));
    auto *nameBox = named(new QWidget(secRow), "widget_SO_MST_SecurityName");
    auto *nameLayout = new QHBoxLayout(nameBox);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    ui.securityName = named(new QLabel(tr("证券名称"), nameBox), "label_SO_MST_SecurityName");
    ui.securityName->setAlignment(Qt::AlignCenter);
    // Names come from the counter: never markup.
    ui.securityName->setTextFormat(Qt::PlainText);
    nameLayout->addWidget(ui.securityName);
    l->addWidget(nameBox);
    middleLayout->addWidget(secRow);

    ui.creditBuyRow = row(middle, "widget_SO_MST_CreditBuyType", &l);
    l->addWidget(named(new QLabel(tr("方向类型"), ui.creditBuyRow), "label_SO_MST_CreditBuyType"));
    ui.creditBuyType = named(new QComboBox(ui.creditBuyRow), "comboBox_SO_MST_CreditBuyType");
    l->addWidget(ui.creditBuyType);
    middleLayout->addWidget(ui.creditBuyRow);
    ui.creditSellRow = row(middle, "widget_SO_MST_CreditSellType", &l);
    l->addWidget(named(new QLabel(tr("方向类型"), ui.creditSellRow), "label_SO_MST_CreditSellType"));
    ui.creditSellType = named(new QComboBox(ui.creditSellRow), "comboBox_SO_MST_CreditSellType");
    l->addWidget(ui.creditSellType);
    middleLayout->addWidget(ui.creditSellRow);

    auto *prices = named(new QWidget(middle), "widget_SO_MST_Price_BuySell");
    auto *pricesLayout = new QVBoxLayout(prices);
    pricesLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(prices);
    // Holds the object names and texts of one side, so that a single loop can build both. The
    // order of the members must match the initializers below, as the strings are assigned by
    // position.
    struct Side
    {
        const char *gearRow, *gearLabel, *gearText, *gearBox;
        const char *customRow, *customLabel, *customText, *customBox, *customUnit;
        const char *floatRow, *floatLabel, *floatText, *floatContent, *sign, *signText, *tick, *percent, *unit;
    };
    const Side sides[2] = {
        {"widget_SO_MST_BuyPriceGear", "label_SO_MST_BuyPriceGear", "买价类型", "comboBox_SO_MST_BuyPriceGear",
         "widget_SO_MST_BuyCustomPrice", "label_SO_MST_BuyCustomPrice", "买入价格", "doubleSpinBox_SO_MST_BuyCustomPrice",
         "label_SO_MST_BuyCustomPrice_Unit", "widget_SO_MST_BuyFloat", "label_SO_MST_BuyFloat", "买入浮动",
         "widget_SO_MST_BuyFloat_content", "pushButton_SO_MST_BuyFloat_PN", "向上", "spinBox_SO_MST_BuyFloat_Tick",
         "doubleSpinBox_SO_MST_BuyFloat_Percentage", "pushButton_SO_MST_BuyFloat_Unit"},
        {"widget_SO_MST_SellPriceGear", "label_SO_MST_SellPriceGear", "卖价类型", "comboBox_SO_MST_SellPriceGear",
         "widget_SO_MST_SellCustomPrice", "label_SO_MST_SellCustomPrice", "卖出价格",
         "doubleSpinBox_SO_MST_SellCustomPrice", "label_SO_MST_SellCustomPrice_Unit", "widget_SO_MST_SellFloat",
         "label_SO_MST_SellFloat", "卖出浮动", "widget_SO_MST_SellFloat_content", "pushButton_SO_MST_SellFloat_PN",
         "向下", "spinBox_SO_MST_SellFloat_Tick", "doubleSpinBox_SO_MST_SellFloat_Percentage",
         "pushButton_SO_MST_SellFloat_Unit"}};
    for (int i = 0; i < 2; ++i) {
        const Side &s = sides[i];
        const bool buy = i == 0;
        QWidget *gearRow = row(prices, s.gearRow, &l);
        l->addWidget(named(new QLabel(tr(s.gearText), gearRow), s.gearLabel));
        QComboBox *gear = named(new QComboBox(gearRow), s.gearBox);
        l->addWidget(gear);
        QWidget *customRow = row(prices, s.customRow, &l);
        l->addWidget(named(new QLabel(tr(s.customText), customRow), s.customLabel));
        // The three decimals are only a start; loading a task sets the decimals and the step of
        // its security.
        PriceBox *custom = named(new PriceBox(customRow), s.customBox);
        custom->setRange(0, 99999.999);
        custom->setDecimals(3);
        custom->setField(tr(s.customText));
        l->addWidget(custom);
        QLabel *customUnit = named(new QLabel(QStringLiteral("-"), customRow), s.customUnit);
        l->addWidget(customUnit);
        QWidget *floatRow = row(prices, s.floatRow, &l);
        l->addWidget(named(new QLabel(tr(s.floatText), floatRow), s.floatLabel));
        auto *floatContent = named(new QWidget(floatRow), s.floatContent);
        auto *fl = new QHBoxLayout(floatContent);
        fl->setSpacing(0);
        fl->setContentsMargins(0, 0, 0, 0);
        QPushButton *sign = named(new QPushButton(tr(s.signText), floatContent), s.sign);
        sign->setFixedSize(36, 20);
        sign->setCursor(Qt::PointingHandCursor);
        // The tick and the percent box share one place in the row. Both always exist, and
        // setFloatType shows the one that fits the unit. Neither takes a negative number, because
        // the sign is kept on the button before them.
        PriceBox *tick = named(new PriceBox(floatContent), s.tick);
        tick->setDecimals(0);
        tick->setRange(0, 99);
        tick->setButtonSymbols(QAbstractSpinBox::NoButtons);
        tick->setField(tr(s.floatText));
        PriceBox *percent = named(new PriceBox(floatContent), s.percent);
        percent->setRange(0, 99.99);
        percent->setDecimals(2);
        percent->setSingleStep(1);
        percent->setButtonSymbols(QAbstractSpinBox::NoButtons);
        percent->setField(tr(s.floatText));
        fl->addWidget(sign);
        fl->addWidget(tick);
        fl->addWidget(percent);
        l->addWidget(floatContent);
        QPushButton *unit = named(new QPushButton(tr("单位"), floatRow), s.unit);
        unit->setFixedSize(35, 20);
        l->addWidget(unit);
        (buy ? ui.buyGearRow : ui.sellGearRow) = gearRow;
        (buy ? ui.buyGear : ui.sellGear) = gear;
        (buy ? ui.buyCustomRow : ui.sellCustomRow) = customRow;
        (buy ? ui.buyCustomPrice : ui.sellCustomPrice) = custom;
        (buy ? ui.buyCustomUnit : ui.sellCustomUnit) = customUnit;
        (buy ? ui.buyFloatRow : ui.sellFloatRow) = floatRow;
        (buy ? ui.buySign : ui.sellSign) = sign;
        (buy ? ui.buyTick : ui.sellTick) = tick;
        (buy ? ui.buyPercent : ui.sellPercent) = percent;
        (buy ? ui.buyUnit : ui.sellUnit) = unit;
    }
    // The rows of both sides go into the same column. Since the rows of the other side are hidden,
    // the visible ones take the same place for a buy and a sell.
    for (QWidget *w : {ui.buyGearRow, ui.buyCustomRow, ui.buyFloatRow, ui.sellGearRow, ui.sellCustomRow,
                       ui.sellFloatRow})
        pricesLayout->addWidget(w);

    ui.maxVolumeRow = row(middle, "widget_SO_MST_MaxVolume", &l);
    ui.maxVolumeLabel = named(new QLabel(tr("参考可X"), ui.maxVolumeRow), "label_SO_MST_MaxVolume");
    l->addWidget(ui.maxVolumeLabel);
    auto *maxBox = named(new QWidget(ui.maxVolumeRow), "widget_SO_MST_MaxVolumeDisplay");
    auto *ml = new QHBoxLayout(maxBox);
    ml->setContentsMargins(0, 0, 0, 0);
    ui.maxVolume = named(new QLineEdit(maxBox), "lineEdit_SO_MST_MaxVolume");
    ui.maxVolume->setEnabled(false);
    auto *all = named(new QPushButton(tr("全部"), maxBox), "pushButton_SO_MST_MaxVolume_All");
    all->setFixedSize(45, 20);
    ui.maxVolumeUnit = named(new QLabel(QStringLiteral("-"), maxBox), "label_SO_MST_MaxVolume_Unit");
    ml->addWidget(ui.maxVolume);
    ml->addWidget(all);
    ml->addWidget(ui.maxVolumeUnit);
    l->addWidget(maxBox);
    middleLayout->addWidget(ui.maxVolumeRow);

    QWidget *volRow = row(middle, "widget_SO_MST_VolumeOriginal", &l);
    l->addWidget(named(new QLabel(tr("委托数量"), volRow), "label_SO_MST_VolumeOriginal"));
    ui.volume = named(new PriceBox(volRow), "spinBox_SO_MST_VolumeOriginal");
    ui.volume->setDecimals(0);
    // The same upper limit as for an imported volume. Zero can be entered here and is refused on
    // OK.
    ui.volume->setRange(0, 99999999);
    ui.volume->setField(tr("委托数量"));
    l->addWidget(ui.volume);
    ui.volumeUnit = named(new QLabel(QStringLiteral("-"), volRow), "label_SO_MST_VolumeOriginal_Unit");
    l->addWidget(ui.volumeUnit);
    middleLayout->addWidget(volRow);

    QWidget *timeRow = row(middle, "widget_SO_MST_ScheduledTime", &l);
    l->addWidget(named(new QLabel(tr("设定时间"), timeRow), "label_SO_MST_ScheduledTime"));
    ui.time = named(new MyTimeEdit(timeRow), "timeEdit_SO_MST_ScheduledTime");
    ui.time->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    ui.time->setButtonSymbols(QAbstractSpinBox::NoButtons);
    l->addWidget(ui.time);
    middleLayout->addWidget(timeRow);

    QWidget *limitRow = row(middle, "widget_SO_MST_UpperLowerLimit", &l);
    l->addWidget(named(new QLabel(tr("涨跌停板"), limitRow), "label_SO_MST_UpperLowerLimit"));
    auto *blank = named(new QLabel(limitRow), "label_SO_MST_UpperLowerLimit_blank");
    blank->setFixedWidth(5);
    l->addWidget(blank);
    ui.upperLimit = named(new QCheckBox(tr("涨停不卖"), limitRow), "checkBox_SO_MST_UpperLimit");
    ui.lowerLimit = named(new QCheckBox(tr("跌停不买"), limitRow), "checkBox_SO_MST_LowerLimit");
    l->addWidget(ui.upperLimit);
    l->addWidget(ui.lowerLimit);
    middleLayout->addWidget(limitRow);
    bgLayout->addStretch();

    auto *bottom = row(bg, "widget_SO_MST_bottom", &l);
    // From here on l belongs to the inner row, so the layout of the outer one is fetched from its
    // widget further down. The cast there holds because row() gives its widgets a QHBoxLayout.
    auto *btns = row(bottom, "widget_SO_MST_bottom_btns", &l);
    ui.help = named(new QPushButton(QStringLiteral("?"), btns), "pushButton_SO_MST_bottom_help");
    ui.help->setFixedSize(25, 25);
    ui.reset = named(new QPushButton(tr("恢 复"), btns), "pushButton_SO_MST_bottom_reset");
    ui.ok = named(new QPushButton(tr("确 认"), btns), "pushButton_SO_MST_bottom_OK");
    ui.cancel = named(new QPushButton(tr("取 消"), btns), "pushButton_SO_MST_bottom_Cancel");
    for (QPushButton *b : {ui.reset, ui.ok, ui.cancel})
        b->setFixedSize(60, 25);
    l->addWidget(ui.help);
    l->addWidget(ui.reset);
    l->addStretch();
    l->addWidget(ui.ok);
    l->addWidget(ui.cancel);
    auto *bottomLayout = static_cast<QHBoxLayout *>(bottom->layout());
    bottomLayout->addWidget(btns);
    bgLayout->addWidget(bottom);
    // Connects slots named on_<object>_<signal> to the children of that name. It must stay at the
    // end, as it finds only children that already exist, and renaming a button without its slot
    // would cut the connection without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void SchedOrd_ModifySubTaskParamWid::customEvent(QEvent *) {}

void SchedOrd_ModifySubTaskParamWid::slot_UpdateAllSecurity() {}

void SchedOrd_ModifySubTaskParamWid::on_pushButton_SO_MST_bottom_help_clicked() {}

bool SchedOrd_ModifySubTaskParamWid::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only lets the combo boxes restyle themselves on their events. The event still
    // goes to the base class, so nothing is swallowed here.
    if (auto *box = qobject_cast<QComboBox *>(watched))
        Util::setCustomComboBoxStyleSheet(event->type(), box);
    return ISubModuleDlg::eventFilter(watched, event);
}

void SchedOrd_ModifySubTaskParamWid::initPriceGearComboBox()
{
    for (auto pair : {std::make_pair(ui.buyGear, &buyChoices()), std::make_pair(ui.sellGear, &sellChoices())}) {
        // Clearing and filling a box moves its current index. The blocker keeps the gear slots
        // from running on a half-filled list and ends with each pass of the loop.
        const QSignalBlocker block(pair.first);
        pair.first->clear();
        for (int choice : *pair.second)
            pair.first->addItem(Util::ParseOrderInsertPriceType(choice), choice);
    }
    // The lists may be filled again, but a second connect would run the slots twice for each
    // change.
    if (!m_gearsBound) {
        m_gearsBound = true;
        connect(ui.buyGear, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &SchedOrd_ModifySubTaskParamWid::slot_BuyPriceGearChanged);
        connect(ui.sellGear, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &SchedOrd_ModifySubTaskParamWid::slot_SellPriceGearChanged);
    }
}

// The direction is stored as a property of the button, and the text only shows it. Loading and
// collecting go by the property, so both are to be changed through this method.
void SchedOrd_ModifySubTaskParamWid::setFloatSign(QPushButton *button, bool positive)
{
    button->setProperty(m_propPositive, positive);
    button->setText(positive ? tr("向上") : tr("向下"));
}

// Type 1 means ticks and type 2 percent. Both amounts are set to zero, as a number entered in one
// unit has no meaning in the other. A caller that wants to set an amount must therefore do it
// after this call.
void SchedOrd_ModifySubTaskParamWid::setFloatType(QPushButton *button, int type)
{
    button->setProperty(m_propFloatType, type);
    button->setText(Util::ParseOrderInsertPriceFloatType(type));
    const bool buy = button == ui.buyUnit;
    PriceBox *tick = buy ? ui.buyTick : ui.sellTick;
    PriceBox *percent = buy ? ui.buyPercent : ui.sellPercent;
    tick->setVisible(type == 1);
    percent->setVisible(type == 2);
    tick->setValue(0);
    percent->setValue(0);
}

// Has to run before a task is set, because the price lists are still empty until then and the
// default choices could not be found. It is not part of the constructor, since
// initDirectionTypeComboBox belongs to the derived class, which does not exist yet while the base
// is being constructed.
void SchedOrd_ModifySubTaskParamWid::initContent()
{
    ui.dirTop->hide();
    ui.maxVolumeRow->hide();
    ui.help->hide();
    ui.securityName->clear();
    initPriceGearComboBox();
    initDirectionTypeComboBox();
    ui.upperLimit->setChecked(true);
    ui.lowerLimit->setChecked(true);
    setFloatSign(ui.buySign, true);
    setFloatSign(ui.sellSign, false);
    setFloatType(ui.buyUnit, 1);
    setFloatType(ui.sellUnit, 1);
    // The defaults are looked up by their code, so they survive a change in the order of the list.
    // Choice 6 maps to engine type 1 and choice 7 to type 2, the first ask and the first bid
    // price.
    ui.buyGear->setCurrentIndex(ui.buyGear->findData(6));
    // The box signals only when its index really moves, so the slot is called directly to set the
    // rows in any case.
    slot_BuyPriceGearChanged(ui.buyGear->currentIndex());
    ui.sellGear->setCurrentIndex(ui.sellGear->findData(7));
    slot_SellPriceGearChanged(ui.sellGear->currentIndex());
    ui.time->setTime(QTime(9, 30, 0));
    // Covers every combo box in the dialog, those for the credit types included. Each box takes
    // over its new list view, and the filter sends its events to eventFilter.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->setView(new QListView(box));
        box->removeEventFilter(this);
        box->installEventFilter(this);
    }
}

void SchedOrd_ModifySubTaskParamWid::slot_BuyPriceGearChanged(int)
{
    const int c = currentChoice(ui.buyGear);
    // Choices 15 and 21 map to the engine types 12, custom price, and 3, market price. For these
    // two the price row replaces the float row.
    const bool custom = c == 15 || c == 21;
    // The test of m_side is needed because the boxes of both sides change during a reset. Without
    // it, a change in the buy box could bring up buy rows in a sell form.
    ui.buyCustomRow->setVisible(custom && m_side == 1);
    ui.buyFloatRow->setVisible(!custom && m_side == 1);
}

void SchedOrd_ModifySubTaskParamWid::slot_SellPriceGearChanged(int)
{
    const int c = currentChoice(ui.sellGear);
    const bool custom = c == 15 || c == 21;
    ui.sellCustomRow->setVisible(custom && m_side == 2);
    ui.sellFloatRow->setVisible(!custom && m_side == 2);
}

void SchedOrd_ModifySubTaskParamWid::switchPriceFloatSign(QPushButton *button)
{
    setFloatSign(button, !button->property(m_propPositive).toBool());
}

void SchedOrd_ModifySubTaskParamWid::switchPriceFloatType(QPushButton *button)
{
    // Switching the unit also clears the amount, as setFloatType zeroes both boxes.
    setFloatType(button, button->property(m_propFloatType).toInt() == 1 ? 2 : 1);
}

void SchedOrd_ModifySubTaskParamWid::on_pushButton_SO_MST_BuyFloat_PN_clicked()
{
    switchPriceFloatSign(ui.buySign);
}

void SchedOrd_ModifySubTaskParamWid::on_pushButton_SO_MST_SellFloat_PN_clicked()
{
    switchPriceFloatSign(ui.sellSign);
}

void SchedOrd_ModifySubTaskParamWid::on_pushButton_SO_MST_BuyFloat_Unit_clicked()
{
    switchPriceFloatType(ui.buyUnit);
}

void SchedOrd_ModifySubTaskParamWid::on_pushButton_SO_MST_SellFloat_Unit_clicked()
{
    switchPriceFloatType(ui.sellUnit);
}

// Keeps the pointers and not copies of what they point to. All three objects must outlive the use
// of the dialog: the stored task is read again on every reset, and the copy and the flag are
// written on OK.
void SchedOrd_ModifySubTaskParamWid::setSubTaskField(const SchedOrdSubTaskField *stored, SchedOrdSubTaskField *copy,
                                                     bool *changed)
{
    m_pStored = stored;
    m_pCopy = copy;
    m_pChanged = changed;
    resetSubTaskParam();
}

void SchedOrd_ModifySubTaskParamWid::on_pushButton_SO_MST_bottom_reset_clicked()
{
    resetSubTaskParam();
}

// Works in two steps: everything goes back to its default, then the stored task is loaded over it.
// If loading stops early, the form shows defaults and no values of a task edited before.
void SchedOrd_ModifySubTaskParamWid::resetSubTaskParam()
{
    ui.securityName->clear();
    m_securityKey.clear();
    m_secInfo = MySecurityInfo();
    // In a stock form these boxes have no items, so there is no entry to select.
    for (QComboBox *box : {ui.creditBuyType, ui.creditSellType})
        if (box->count() > 0)
            box->setCurrentIndex(0);
    ui.buyGear->setCurrentIndex(ui.buyGear->findData(6));
    ui.sellGear->setCurrentIndex(ui.sellGear->findData(7));
    for (PriceBox *box : {ui.buyCustomPrice, ui.sellCustomPrice})
        box->setValue(0);
    ui.buyCustomUnit->setText(QStringLiteral("-"));
    ui.sellCustomUnit->setText(QStringLiteral("-"));
    setFloatSign(ui.buySign, true);
    setFloatSign(ui.sellSign, true);
    for (QPushButton *unit : {ui.buyUnit, ui.sellUnit})
        if (unit->property(m_propFloatType).toInt() == 2)
            setFloatType(unit, 1);
    ui.buyTick->setValue(0);
    ui.sellTick->setValue(0);
    ui.buyPercent->setValue(0);
    ui.sellPercent->setValue(0);
    ui.maxVolume->clear();
    ui.volume->setValue(0);
    ui.volumeUnit->clear();
    ui.maxVolumeUnit->clear();
    ui.time->setTime(QTime(9, 30, 0));
    // Without a stored task the key is empty, and the load ends with the notice that the code was
    // not found.
    loadSubTaskParam(m_pStored ? QString::fromStdString(m_pStored->SecurityKey) : QString());
}

// Fills the form from m_pStored; the key passed in serves to look up the security. m_securityKey
// is set only after that lookup has succeeded, so an empty key means that no security is loaded.
void SchedOrd_ModifySubTaskParamWid::loadSubTaskParam(const QString &securityKey)
{
    ui.securityName->clear();
    for (PriceBox *box : {ui.buyCustomPrice, ui.sellCustomPrice})
        box->setValue(0);
    ui.buyCustomUnit->setText(QStringLiteral("-"));
    ui.sellCustomUnit->setText(QStringLiteral("-"));
    m_securityKey.clear();
    m_secInfo = MySecurityInfo();
    if (securityKey.size() < 3) {
        ui.securityName->setText(tr("找不到该代码！"));
        // The notice goes away after one second. The key is tested again at that time, because a
        // task loaded in the meantime has put its name into the same label. With this as the
        // context, the timer does not fire into a dialog that is already gone.
        QTimer::singleShot(1000, this, [this] {
            if (m_securityKey.isEmpty())
                ui.securityName->clear();
        });
        return;
    }
    // Ends without a notice, leaving the name and the prices cleared above.
    if (!m_pStored || !m_pUserData || !m_pUserData->vGetMySecurityInfo(securityKey, m_secInfo))
        return;
    const SchedOrdSubTaskField &s = *m_pStored;
    m_securityKey = securityKey;
    // The side must be set before updateDirectionWid and the gear slots, which all go by it.
    m_side = isSellSide(s.Direction) ? 2 : 1;
    updateDirectionWid();
    ui.securityName->setText(Util::Str2QStr(s.SecurityID) + QLatin1Char(' ')
                             + m_pUserData->vTranslate2SecurityName(securityKey) + QLatin1Char(' ')
                             + Util::ParseDirection(ApiType(m_apiType), s.Direction));
    const QString unitWord = Util::ParseOrderUnit(ApiType(m_apiType), m_secInfo.fourthCode);
    ui.volumeUnit->setText(unitWord);
    ui.maxVolumeUnit->setText(unitWord);
    // The decimals are set before the price, as a spin box rounds a value to the decimals it has
    // at that moment: with two decimals 1.234 would become 1.23 and would not come back.
    const int digits = m_pUserData->vTranslate2Digits(securityKey);
    for (PriceBox *box : {ui.buyCustomPrice, ui.sellCustomPrice}) {
        box->setDecimals(digits);
        box->setSingleStep(m_secInfo.priceTick);
    }
    const QString money = m_secInfo.isHKConnect ? tr("港元") : tr("元");
    ui.buyCustomUnit->setText(money);
    ui.sellCustomUnit->setText(money);
    // Keeps the step at 1 or more. A divisor of 100 gives steps of 100, while 0 would leave arrows
    // that do nothing.
    ui.volume->setSingleStep(std::max(1, m_secInfo.quantityDivisor));

    const bool buy = m_side == 1;
    QComboBox *gear = buy ? ui.buyGear : ui.sellGear;
    selectPriceType(gear, s.PriceType);
    (buy ? ui.buyCustomPrice : ui.sellCustomPrice)->setValue(s.CustomPrice);
    QPushButton *sign = buy ? ui.buySign : ui.sellSign;
    // The sign and the amount are split up: -3 sets the button to down and the box to 3. The small
    // tolerance makes zero, or a tiny rounding error below it, count as up.
    setFloatSign(sign, s.FloatValue > -0.000001);
    QPushButton *unit = buy ? ui.buyUnit : ui.sellUnit;
    // The unit comes before the amount, because changing the unit sets the amount to zero. The
    // change is made only when the button still shows the other unit.
    if (s.FloatUnit == '0') {
        if (unit->property(m_propFloatType).toInt() == 2)
            setFloatType(unit, 1);
        (buy ? ui.buyTick : ui.sellTick)->setValue(int(std::fabs(s.FloatValue)));
    } else if (s.FloatUnit == '1') {
        if (unit->property(m_propFloatType).toInt() == 1)
            setFloatType(unit, 2);
        (buy ? ui.buyPercent : ui.sellPercent)->setValue(std::fabs(s.FloatValue));
    }
    ui.volume->setValue(s.TargetVolume);
    // Only the time of day is shown; the date of the stored time is dropped, and collecting puts
    // the time on today's date.
    ui.time->setTime(schedtime::toShanghai(s.SetTime).time());
    ui.upperLimit->setChecked(s.NoSellAtLimitUp != 0);
    ui.lowerLimit->setChecked(s.NoBuyAtLimitDown != 0);
}

// Makes the visible rows fit m_side. The float row is shown first for the active side, and the
// gear slot called further down then decides whether the custom price row takes its place, so that
// call has to come after these lines.
void SchedOrd_ModifySubTaskParamWid::updateDirectionWid()
{
    const bool buy = m_side == 1;
    ui.buyGearRow->setVisible(buy);
    ui.buyFloatRow->setVisible(buy);
    ui.sellGearRow->setVisible(!buy);
    ui.sellFloatRow->setVisible(!buy);
    if (buy) {
        ui.sellCustomRow->hide();
        ui.maxVolumeLabel->setText(tr("参考可买"));
    } else {
        ui.buyCustomRow->hide();
        ui.maxVolumeLabel->setText(tr("参考可卖"));
    }
    ui.maxVolume->clear();
    if (buy)
        slot_BuyPriceGearChanged(ui.buyGear->currentIndex());
    else
        slot_SellPriceGearChanged(ui.sellGear->currentIndex());
    // The derived class decides whether a row for the credit type appears, and which entry it
    // selects.
    showDirectionTypeWid(m_side);
}

// Writes the visible side of the form into the copy. Fields that the form does not show keep what
// the caller put into the copy, apart from the two volume counts, which are set to zero.
void SchedOrd_ModifySubTaskParamWid::collectSubTaskParam()
{
    if (!m_pCopy)
        return;
    SchedOrdSubTaskField &c = *m_pCopy;
    const bool buy = m_side == 1;
    c.Direction = buy ? getBuyDirection() : getSellDirection();
    const int choice = currentChoice(buy ? ui.buyGear : ui.sellGear);
    // A box without a selection is stored as price type 0, the latest price.
    c.PriceType = schedOrdPriceTypeOfChoice(choice < 0 ? 0 : choice);
    c.CustomPrice = (buy ? ui.buyCustomPrice : ui.sellCustomPrice)->value();
    QPushButton *unit = buy ? ui.buyUnit : ui.sellUnit;
    double value = 0;
    if (unit->property(m_propFloatType).toInt() == 1) {
        c.FloatUnit = '0';
        value = (buy ? ui.buyTick : ui.sellTick)->value();
    } else {
        c.FloatUnit = '1';
        value = (buy ? ui.buyPercent : ui.sellPercent)->value();
    }
    // Joins the sign and the amount again, the reverse of loading: down with 3 ticks gives
    // FloatUnit '0' and FloatValue -3.
    c.FloatValue = (buy ? ui.buySign : ui.sellSign)->property(m_propPositive).toBool() ? value : -value;
    c.TargetVolume = ui.volume->value();
    c.OrderVolume = 0;
    c.TradedVolume = 0;
    // The time of day is placed on today's date, so a task stored on an earlier day gets a new
    // SetTime even when its time is left alone.
    c.SetTime = schedtime::todayTicks(ui.time->time());
    c.NoSellAtLimitUp = ui.upperLimit->isChecked() ? 1 : 0;
    c.NoBuyAtLimitDown = ui.lowerLimit->isChecked() ? 1 : 0;
}

// Runs the checks one by one and leaves at the first that fails, with a message. Nothing has been
// written or signalled by then, so the user can correct the entry and press OK again.
void SchedOrd_ModifySubTaskParamWid::on_pushButton_SO_MST_bottom_OK_clicked()
{
    WindowManager *wm = WindowManager::instance();
    // A number a box could not take is refused as typed, never read as the
    // box's last value.
    const QString typed = panelEntryRefusal(this);
    if (!typed.isEmpty()) {
        wm->popupMsgBoxInfo(typed, this, QString());
        return;
    }
    if (ui.volume->value() == 0) {
        wm->popupMsgBoxInfo(tr("委托数量不能为0，请重新输入"), this, QString());
        return;
    }
    // The panel's rule: a time already past is sent at once, only when the
    // settings allow expired orders.
    const QTime now = LanClock::currentTime();
    const QTime set = ui.time->time();
    // Both times are cut to whole seconds, and an equal second counts as past: 09:30:00 entered at
    // 09:30:00.400 is refused unless expired orders are allowed.
    if (QTime(set.hour(), set.minute(), set.second()) <= QTime(now.hour(), now.minute(), now.second())
        && !wm->SchedOrd_isSendOrder_Expired) {
        wm->popupMsgBoxInfo(tr("设定时间（%1）不能早于当前时间（%2），请重新输入。")
                                    .arg(set.toString(QStringLiteral("hh:mm:ss")), now.toString(QStringLiteral("hh:mm:ss")))
                                + QStringLiteral("\n\n") + tr("注：可在设置中修改对应配置项。"),
                            this, QString());
        return;
    }
    // The copy must be filled before the comparison below, which reads the new values from it.
    collectSubTaskParam();
    if (m_pChanged && m_pCopy && m_pStored) {
        // The comparison covers just the fields that the form can edit. The float gets a tolerance
        // because it has been split into sign and amount and joined again. If one of the three
        // pointers is null, the flag is left as it was.
        const SchedOrdSubTaskField &a = *m_pCopy;
        const SchedOrdSubTaskField &b = *m_pStored;
        *m_pChanged = a.Direction != b.Direction || a.PriceType != b.PriceType || a.CustomPrice != b.CustomPrice
                      || a.FloatUnit != b.FloatUnit || std::fabs(a.FloatValue - b.FloatValue) > 0.000001
                      || a.TargetVolume != b.TargetVolume || a.SetTime != b.SetTime
                      || a.NoSellAtLimitUp != b.NoSellAtLimitUp || a.NoBuyAtLimitDown != b.NoBuyAtLimitDown;
    }
    // Sent even when nothing was changed; a receiver has to look at the flag to tell the
    // difference.
    emit signal_pushbutton_ok();
}

void SchedOrd_ModifySubTaskParamWid::on_pushButton_SO_MST_bottom_Cancel_clicked()
{
    // Neither the copy nor the flag has been touched since the task was set, as only OK writes to
    // them.
    emit signal_pushbutton_cancel();
}

// ---------------------------------------------------------------- account kinds

SchedOrd_ModifySubTaskParamWidKplStock::SchedOrd_ModifySubTaskParamWidKplStock(int udID, QWidget *parent)
    : SchedOrd_ModifySubTaskParamWid(udID, parent)
{
}

SchedOrd_ModifySubTaskParamWidKplStock::~SchedOrd_ModifySubTaskParamWidKplStock()
{
    qDebug() << "~SchedOrd_ModifySubTaskParamWidKplStock()";
}

// A stock account has one way to buy and one to sell, so both type rows stay hidden and their
// boxes stay empty.
void SchedOrd_ModifySubTaskParamWidKplStock::initDirectionTypeComboBox()
{
    ui.creditBuyRow->hide();
    ui.creditSellRow->hide();
}

// Called on each change of side, and hides the rows for either side, so that the shared code needs
// no test for the account kind.
void SchedOrd_ModifySubTaskParamWidKplStock::showDirectionTypeWid(int)
{
    ui.creditBuyRow->hide();
    ui.creditSellRow->hide();
}

char SchedOrd_ModifySubTaskParamWidKplStock::getBuyDirection()
{
    return '0';
}

char SchedOrd_ModifySubTaskParamWidKplStock::getSellDirection()
{
    return '1';
}

SchedOrd_ModifySubTaskParamWidKplCredit::SchedOrd_ModifySubTaskParamWidKplCredit(int udID, QWidget *parent)
    : SchedOrd_ModifySubTaskParamWid(udID, parent)
{
}

SchedOrd_ModifySubTaskParamWidKplCredit::~SchedOrd_ModifySubTaskParamWidKplCredit()
{
    qDebug() << "~SchedOrd_ModifySubTaskParamWidKplCredit()";
}

// Each entry carries its own code as data, and all later lookups go by that code and not by
// position. The boxes are cleared first, so a second call does not double the entries.
void SchedOrd_ModifySubTaskParamWidKplCredit::initDirectionTypeComboBox()
{
    ui.creditBuyRow->hide();
    ui.creditSellRow->hide();
    ui.creditBuyType->clear();
    ui.creditSellType->clear();
    ui.creditBuyType->addItem(tr("担保品买入"), m_codeCollateralBuy);
    ui.creditBuyType->addItem(tr("融资买入"), m_codeMarginBuy);
    ui.creditSellType->addItem(tr("担保品卖出"), m_codeCollateralSell);
    ui.creditSellType->addItem(tr("融券卖出"), m_codeShortSell);
}

void SchedOrd_ModifySubTaskParamWidKplCredit::showDirectionTypeWid(int side)
{
    // Without a stored task the direction is 0, which matches none of the codes below, and the
    // selection stays as it is.
    const char d = m_pStored ? m_pStored->Direction : 0;
    if (side == 1) {
        ui.creditBuyRow->show();
        ui.creditSellRow->hide();
        // Selects the entry that belongs to the stored direction: '0' the collateral purchase and
        // 'i' the margin purchase. The sell branch does the same with '1' and 'j'.
        if (d == '0' || d == 'i')
            ui.creditBuyType->setCurrentIndex(ui.creditBuyType->findData(d == '0' ? m_codeCollateralBuy : m_codeMarginBuy));
    } else if (side == 2) {
        ui.creditSellRow->show();
        ui.creditBuyRow->hide();
        if (d == '1' || d == 'j')
            ui.creditSellType->setCurrentIndex(
                ui.creditSellType->findData(d == '1' ? m_codeCollateralSell : m_codeShortSell));
    }
}

// The reverse of showDirectionTypeWid: a stored 'i' selects the margin entry and is collected as
// 'i' again, if the user leaves it. Any other entry counts as the plain purchase '0'.
char SchedOrd_ModifySubTaskParamWidKplCredit::getBuyDirection()
{
    return ui.creditBuyType->currentData().toInt() == m_codeMarginBuy ? 'i' : '0';
}

// Only the short sale entry gives 'j'; everything else is the plain sale '1'.
char SchedOrd_ModifySubTaskParamWidKplCredit::getSellDirection()
{
    return ui.creditSellType->currentData().toInt() == m_codeShortSell ? 'j' : '1';
}

} // namespace LOZ_SC_Space
