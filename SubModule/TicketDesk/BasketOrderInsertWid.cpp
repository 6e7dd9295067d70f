/*
 * Runs the basket order ticket: it collects basket, direction, price choices, distribution mode
 * and monitoring times, and reports changes to its host by signals. initContent fills the boxes
 * and wires the slots, and has to run before the ticket is used. currentBasket holds the chosen
 * basket's ID and goes out with the list and parameter signals. A click on the order button checks
 * the input and then emits a signal without data; getBasketOrderParam reads the values from the
 * widgets on request. The window type decides which rows show and whether an amount may have fen.
 */
#include "BasketOrderInsertWid.h"

#include "TicketControls.h"

#include "account/BasketField.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/Lanterm.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>

namespace LOZ_SC_Space {

namespace {

// The price choices both sides offer, in this order.
const int kPriceChoices[] = {1, 2, 3, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12};

// The parameter each distribution mode asks for.
struct ModeParam
{
    // Also the field name given to the input box and the start of the message that refuses a zero.
    const char *label;
    const char *unit;
    // The upper end of the input range; the lower end is 0 for each mode.
    int largest;
    // The figure put in whenever the mode is chosen, replacing what was typed.
    int value;
};
// Row mode - 1 belongs to a mode, as modes count from 1: mode 4 reads row 3, a percentage that
// starts at 100.
const ModeParam kModeParams[8] = {
    {"委托金额", "元", 999999999, 10000}, {"篮子份数", "份", 99999, 1},   {"篮子份数", "份", 99999, 1},
    {"数量比例", "%", 99999, 100},        {"委托金额", "元", 999999999, 10000}, {"委托数量", "股", 9999999, 100},
    {"持仓比例", "%", 99999, 100},        {"可用比例", "%", 99999, 100},
};

// The modes whose figure is an amount of money (委托金额, 元).
bool isAmountMode(int mode)
{
    // Has to agree with the rows of kModeParams whose unit is 元, which are rows 0 and 4.
    return mode == 1 || mode == 5;
}

} // namespace

BasketOrderInsertWid::BasketOrderInsertWid(int udid, int subwinType, QWidget *parent)
    : ISubModuleWidBasketOrderInsert(parent), udid(udid), subwinType(subwinType)
{
    userData = UserDataManager::instance()->getUserData(udid);
    // Without an account the type is 0 and the ticket is still built.
    nApiType = userData ? userData->getApiType() : 0;
    ui.setupUi(this);
    QMetaObject::connectSlotsByName(this);
}

BasketOrderInsertWid::~BasketOrderInsertWid()
{
    qDebug() << "~BasketOrderInsertWid()";
}

void BasketOrderInsertWid::customEvent(QEvent *) {}

void BasketOrderInsertWid::reactivated() {}

bool BasketOrderInsertWid::eventFilter(QObject *watched, QEvent *event)
{
    // Only a look at the event: false is returned below, so the combo box still handles it itself.
    TicketControls::styleComboBoxEvent(watched, event);
    return false;
}

TicketControls::PriceFloat BasketOrderInsertWid::priceFloat(bool buy) const
{
    // Bundles one side's four float widgets, so that the TicketControls helpers serve buying and
    // selling alike. The order is sign button, ticks, percentage, unit button.
    if (buy)
        return {ui.pushButton_basketOI_BuyFloat_PN, ui.spinBox_basketOI_BuyFloat_Tick,
                ui.doubleSpinBox_basketOI_BuyFloat_Percentage, ui.pushButton_basketOI_BuyFloat_Unit};
    return {ui.pushButton_basketOI_SellFloat_PN, ui.spinBox_basketOI_SellFloat_Tick,
            ui.doubleSpinBox_basketOI_SellFloat_Percentage, ui.pushButton_basketOI_SellFloat_Unit};
}

void BasketOrderInsertWid::setTipsText(QString text)
{
    ui.label_basketOI_tips->setText(text);
}

void BasketOrderInsertWid::emitParamChanged()
{
    // Sent for changes of price choice, mode, figure and direction. The first calls in initContent
    // come before loadBasketList has set currentBasket.
    emit signalBasketParamChanged(currentBasket);
}

// ---------------------------------------------------------------- set-up

void BasketOrderInsertWid::initContent()
{
    // A second run would add each item twice and connect each signal twice.
    if (initialised)
        return;  // once
    initialised = true;
    // Both window types lose the combined buy-and-sell button, which leaves directions 1 and 2 to
    // click. Iceberg also hides prices and monitoring times, yet getBasketOrderParam still reads
    // those widgets, so their defaults below matter there too.
    if (subwinType == Subwin_Type::CompoundCondition) {
        ui.pushButton_baskOI_dir_buysell->hide();
    } else if (subwinType == Subwin_Type::Iceberg) {
        ui.pushButton_baskOI_dir_buysell->hide();
        ui.widget_basketOI_Price_BuySell->hide();
        ui.widget_basketOI_MonitorTime->hide();
    }

    for (QComboBox *box : {ui.comboBox_basketOI_BuyPriceGear, ui.comboBox_basketOI_SellPriceGear}) {
        // The code is kept as item data because position and code differ: code 0 sits at index 6
        // and code 6 at index 5. Read these boxes by currentData and select by findData.
        for (int code : kPriceChoices)
            box->addItem(Util::ParseOrderInsertPriceType(code), code);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { emitParamChanged(); });
    }

    vInitCreditTypeRows();

    QComboBox *modes = ui.comboBox_basketOI_BasketDistributionMode;
    for (int mode = 1; mode <= 8; ++mode)
        modes->addItem(Util::ParseBasketDistributionMode(mode), mode);
    modes->setCurrentIndex(0);
    // Called by hand because the signal is connected just below; without it the figure's label and
    // range would not be set yet.
    slot_comboBox_basketOI_BasketDistributionMode_currentIndexChanged(0);
    connect(modes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BasketOrderInsertWid::slot_comboBox_basketOI_BasketDistributionMode_currentIndexChanged);
    // Every change of the text, taken or not: the host's figures follow it
    // and show nothing while the entry is not taken.
    connect(ui.spinBox_basketOI_Param, &PriceBox::entryChanged, this, [this] { emitParamChanged(); });

    directionGroup = new QButtonGroup(this);
    // The ids are the direction codes themselves: 1 buy, 2 sell, 0 both. Since 0 is a real choice,
    // "nothing checked" is -1.
    directionGroup->addButton(ui.pushButton_baskOI_dir_buy, 1);
    directionGroup->addButton(ui.pushButton_baskOI_dir_sell, 2);
    directionGroup->addButton(ui.pushButton_baskOI_dir_buysell, 0);
    connect(directionGroup, &QButtonGroup::idClicked, this, &BasketOrderInsertWid::slot_radiobtn_direction_idClicked);
    // idClicked answers to user clicks alone, so the starting direction has to go through the slot
    // directly.
    slot_radiobtn_direction_idClicked(1);

    // Loaded before the box is connected; loadBasketList announces the first basket itself.
    loadBasketList();
    connect(ui.comboBox_basketOI_basketName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BasketOrderInsertWid::slot_comboBox_basketName_currentIndexChanged);

    TicketControls::initialise(priceFloat(true), true);
    TicketControls::initialise(priceFloat(false), false);

    ui.comboBox_basketOI_BuyPriceGear->setCurrentIndex(ui.comboBox_basketOI_BuyPriceGear->findData(6));
    ui.comboBox_basketOI_SellPriceGear->setCurrentIndex(ui.comboBox_basketOI_SellPriceGear->findData(7));
    // Mode 3 sits at index 2, so this leaves index 0 and the connected slot sets the figure to 1
    // 份.
    modes->setCurrentIndex(modes->findData(3));
    ui.timeEdit_basketOI_StartTime->setTime(TicketControls::kMonitorStart);
    ui.timeEdit_basketOI_EndTime->setTime(TicketControls::kMonitorEnd);
    // Covers the combo boxes that exist at this point; one created later would get neither the
    // list view nor the event filter.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->setView(new QListView(box));
        box->installEventFilter(this);
    }
    connect(WindowManager::instance(), &WindowManager::signal_BasketSettingChanged, this,
            &BasketOrderInsertWid::slot_BasketSettingChanged);
}

// ---------------------------------------------------------------- baskets

void BasketOrderInsertWid::loadBasketList()
{
    // Refills the box and keeps the chosen basket by ID, as its position may shift. With basket 5
    // chosen, a new list of 5 and 8 keeps 5 and sends nothing; a list of 8 alone falls back to 8
    // and announces it.
    QComboBox *box = ui.comboBox_basketOI_basketName;
    // Every way out of here lets the box report the user's choices again.
    const QSignalBlocker quiet(box);
    // Has to be read before clear() drops the items and their data.
    const int remembered = box->currentIndex() < 0 ? 0 : box->currentData().toInt();
    box->clear();
    for (const BasketField *basket : qAsConst(WindowManager::instance()->vecBasket))
        if (basket)
            box->addItem(basket->BasketName, basket->BasketID);
    const int again = box->findData(remembered);
    if (again >= 0) {
        box->setCurrentIndex(again);
        return;
    }
    // An empty list gives -1. Otherwise the box already stands on its first item, since adding to
    // an empty combo box selects it.
    currentBasket = box->count() > 0 ? box->itemData(box->currentIndex() < 0 ? 0 : box->currentIndex()).toInt() : -1;
    if (box->count() > 0 && box->currentIndex() < 0)
        box->setCurrentIndex(0);
    // The blocker silences the box, not this ticket, so the host still hears of the new basket.
    emit signalBasketListChanged(currentBasket);
}

void BasketOrderInsertWid::slot_BasketSettingChanged(int BasketID)
{
    qDebug() << "LOZ_SC_Space::BasketOrderInsertWid::slot_BasketSettingChanged" << ", BasketID = " << BasketID;
    // Zero or a negative ID asks for the whole list again; a change to one basket leaves the box
    // as it is.
    if (BasketID <= 0)
        loadBasketList();
}

void BasketOrderInsertWid::slot_comboBox_basketName_currentIndexChanged(int index)
{
    // -1 tells listeners that no basket is chosen.
    currentBasket = index < 0 ? -1 : ui.comboBox_basketOI_basketName->currentData().toInt();
    emit signalBasketListChanged(currentBasket);
}

void BasketOrderInsertWid::on_pushButton_basketOI_BasketSetting_clicked()
{
    // Does nothing unless the ticket sits in a Lanterm window that has a layout.
    auto *mainWindow = qobject_cast<Lanterm *>(window());
    if (!mainWindow || !mainWindow->getLayout())
        return;
    auto *dlg = new FramelessFloatDlg(udid, Subwin_Type::BasketSetting, Qt::Dialog | Qt::FramelessWindowHint, mainWindow);
    // Has to come before exec, which does not return until the dialog is closed.
    mainWindow->addModalDlg(dlg);
    dlg->exec();
}

// ---------------------------------------------------------------- direction, price, mode

void BasketOrderInsertWid::slot_radiobtn_direction_idClicked(int id)
{
    // Sets the buttons from the id, because initContent calls this slot without a click.
    for (QAbstractButton *b : directionGroup->buttons())
        b->setChecked(directionGroup->id(b) == id);
    const QString text = id == 1   ? QStringLiteral("买入")
                         : id == 2 ? QStringLiteral("卖出")
                         : id == 0 ? QStringLiteral("调仓")
                                   : QStringLiteral("-");
    TicketControls::styleOrderButton(ui.pushButton_basketOI_bottom_Insert, text,
                                     id == 1 ? directionBuy : id == 2 ? directionSell : directionNone);

    if (id == 0 || id == 1 || id == 2) {
        // Each side shows unless the other is chosen alone: id 1 shows the buy rows, id 2 the sell
        // rows, id 0 both.
        const bool buy = id != 2;
        const bool sell = id != 1;
        ui.widget_basketOI_BuyPriceGear->setVisible(buy);
        ui.widget_basketOI_BuyFloat->setVisible(buy);
        ui.widget_basketOI_SellPriceGear->setVisible(sell);
        ui.widget_basketOI_SellFloat->setVisible(sell);
    }
    // Runs once buttons and rows match the new direction, and before the host is told, so
    // listeners find the ticket already switched.
    vDirectionChanged(id);
    emitParamChanged();
    emit signalBasketOrderBOIChanged(id);
}

void BasketOrderInsertWid::on_pushButton_basketOI_BuyFloat_PN_clicked()
{
    TicketControls::toggleDirection(ui.pushButton_basketOI_BuyFloat_PN);
}

void BasketOrderInsertWid::on_pushButton_basketOI_SellFloat_PN_clicked()
{
    TicketControls::toggleDirection(ui.pushButton_basketOI_SellFloat_PN);
}

void BasketOrderInsertWid::on_pushButton_basketOI_BuyFloat_Unit_clicked()
{
    // Changing the unit takes the side's whole set of widgets, whereas the sign toggle needs just
    // its own button.
    TicketControls::toggleUnit(priceFloat(true));
}

void BasketOrderInsertWid::on_pushButton_basketOI_SellFloat_Unit_clicked()
{
    TicketControls::toggleUnit(priceFloat(false));
}

void BasketOrderInsertWid::slot_comboBox_basketOI_BasketDistributionMode_currentIndexChanged(int index)
{
    QComboBox *modes = ui.comboBox_basketOI_BasketDistributionMode;
    // Index -1, which a reset passes through, becomes mode 0 and takes the branch without a table
    // row.
    const int mode = index < 0 ? 0 : modes->itemData(index).toInt();
    PriceBox *param = ui.spinBox_basketOI_Param;
    {
        // The mode's own change is announced once, below.
        const QSignalBlocker quiet(param);
        if (mode >= 1 && mode <= 8) {
            const ModeParam &m = kModeParams[mode - 1];
            ui.label_basketOI_Param->setText(QString::fromUtf8(m.label));
            param->setField(QString::fromUtf8(m.label));
            ui.label_basketOI_ParamUnit->setText(QString::fromUtf8(m.unit));
            // An amount is in yuan to the fen for the iceberg desk, which
            // works its volumes out of it; the compound conditions' engine
            // takes whole yuan, so there a typed fen is refused.
            const bool amount = isAmountMode(mode);
            param->setDecimals(amount ? 2 : 0);
            // In mode 1 the compound-condition ticket thus turns down 10000.50, while the iceberg
            // ticket takes it. The refusal reaches the user when the order button is clicked.
            param->setUnitDecimals(amount && subwinType != Subwin_Type::Iceberg ? 0 : -1);
            // Zero is within the range, so the click handler has to refuse it.
            param->setRange(0, m.largest);
            // Overwrites the typed figure: 250 typed in mode 4 becomes 10000 on a switch to mode
            // 5.
            param->setValue(m.value);
        } else {
            ui.label_basketOI_Param->clear();
            ui.label_basketOI_ParamUnit->clear();
            param->setField(QStringLiteral("额外参数"));
            param->setDecimals(0);
            param->setUnitDecimals(-1);
            param->setRange(0, 999999999);
            param->setValue(0);
        }
    }
    // Sent after label, range and value belong to the same mode, so a listener that reads the
    // ticket at once gets a consistent set.
    emitParamChanged();
}

// ---------------------------------------------------------------- buttons

void BasketOrderInsertWid::on_pushButton_basketOI_bottom_reset_clicked()
{
    // Boxes without items are skipped. The direction is not reset.
    for (QComboBox *box : {ui.comboBox_basketOI_basketName, ui.comboBox_basketOI_CreditBuyType,
                           ui.comboBox_basketOI_CreditSellType})
        if (box->count() > 0)
            box->setCurrentIndex(0);

    for (bool buy : {true, false}) {
        QComboBox *gear = buy ? ui.comboBox_basketOI_BuyPriceGear : ui.comboBox_basketOI_SellPriceGear;
        // The same defaults as in initContent, 6 for buying and 7 for selling; change them in both
        // places.
        gear->setCurrentIndex(gear->findData(buy ? 6 : 7));
        TicketControls::reset(priceFloat(buy), buy);
    }
    QComboBox *modes = ui.comboBox_basketOI_BasketDistributionMode;
    // Forces a change of index. If mode 3 were already selected, choosing it again would send no
    // signal and a typed 25 would stay; by way of -1 the slot runs and puts 1 back.
    modes->setCurrentIndex(-1);
    modes->setCurrentIndex(modes->findData(3));
    ui.timeEdit_basketOI_StartTime->setTime(TicketControls::kMonitorStart);
    ui.timeEdit_basketOI_EndTime->setTime(TicketControls::kMonitorEnd);
}

void BasketOrderInsertWid::on_pushButton_basketOI_bottom_Insert_clicked()
{
    WindowManager *wm = WindowManager::instance();
    QComboBox *box = ui.comboBox_basketOI_basketName;
    const int id = box->currentIndex() < 0 ? 0 : box->currentData().toInt();
    bool found = false;
    // Looks the ID up in the shared list rather than trusting the box, whose entry may have
    // outlived its basket.
    for (const BasketField *basket : qAsConst(wm->vecBasket))
        if (basket && basket->BasketID == id) {
            found = true;
            break;
        }
    if (!found) {
        wm->popupMsgBoxInfo(QStringLiteral("未选中一个有效的篮子名称，请检查"), this, QString());
        return;
    }
    // A number a box could not take is refused as typed.
    QString typed = entryRefusal(ui.spinBox_basketOI_Param, ui.label_basketOI_Param->text());
    // The first refusal found is the one shown: the figure, then the buy float, then the sell
    // float.
    for (bool buy : {true, false})
        if (typed.isEmpty())
            typed = TicketControls::floatRefusal(priceFloat(buy));
    if (!typed.isEmpty()) {
        wm->popupMsgBoxInfo(typed, this, QString());
        return;
    }
    // Tested after the refusals, so text the box did not take gets its own message instead of the
    // one about zero.
    if (ui.spinBox_basketOI_Param->entryValue() == 0) {
        wm->popupMsgBoxInfo(ui.label_basketOI_Param->text() + QStringLiteral("不能为0，请重新输入"), this, QString());
        return;
    }
    emit signalBasketOrderInsertBtnClicked();
}

// ---------------------------------------------------------------- reading

int BasketOrderInsertWid::getDirection()
{
    // -1 before initContent has created the group, or when no button is checked.
    return directionGroup ? directionGroup->checkedId() : -1;
}

std::unique_ptr<BasketOrderParamField> BasketOrderInsertWid::getBasketOrderParam()
{
    // A fresh copy for each call, owned by the caller; later edits in the ticket do not reach it.
    auto p = std::make_unique<BasketOrderParamField>();
    p->direction = ui.pushButton_baskOI_dir_buy->isChecked()        ? 1
                   : ui.pushButton_baskOI_dir_sell->isChecked()     ? 2
                   : ui.pushButton_baskOI_dir_buysell->isChecked()  ? 0
                                                                     : -1;
    p->buyDirection = vGetBuyDirectionCode();
    p->sellDirection = vGetSellDirectionCode();
    QComboBox *basket = ui.comboBox_basketOI_basketName;
    // With no basket chosen, the ID and name keep the defaults of the struct.
    if (basket->currentIndex() >= 0) {
        p->basketID = basket->currentData().toInt();
        p->basketName = basket->currentText();
    }
    QComboBox *buyGear = ui.comboBox_basketOI_BuyPriceGear;
    QComboBox *sellGear = ui.comboBox_basketOI_SellPriceGear;
    // Here -1 means no selection, because 0 is a valid price code.
    p->buyPriceType = buyGear->currentIndex() < 0 ? -1 : buyGear->currentData().toInt();
    p->buyFloatType = TicketControls::unitOf(priceFloat(true));
    p->buyFloatValue = TicketControls::value(priceFloat(true));
    p->sellPriceType = sellGear->currentIndex() < 0 ? -1 : sellGear->currentData().toInt();
    p->sellFloatType = TicketControls::unitOf(priceFloat(false));
    p->sellFloatValue = TicketControls::value(priceFloat(false));
    QComboBox *modes = ui.comboBox_basketOI_BasketDistributionMode;
    p->distributionMode = modes->currentIndex() < 0 ? -1 : modes->currentData().toInt();
    // The largest range end, 999999999, fits a 32-bit int.
    p->distributionParam = int(ui.spinBox_basketOI_Param->entryVolume());
    // Keeps the decimals that the whole-number field above cannot hold, as with an iceberg amount
    // of 10000.50.
    p->distributionAmount = ui.spinBox_basketOI_Param->entryValue();
    // Times leave as milliseconds since midnight without a date: 09:30:00 becomes 34200000.
    p->monitorStartTime = ui.timeEdit_basketOI_StartTime->time().msecsSinceStartOfDay();
    p->monitorEndTime = ui.timeEdit_basketOI_EndTime->time().msecsSinceStartOfDay();
    return p;
}

} // namespace LOZ_SC_Space
