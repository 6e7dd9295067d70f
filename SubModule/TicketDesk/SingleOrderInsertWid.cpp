/*
 * Runs the single order ticket: choosing a security, pricing it, estimating the largest volume and
 * checking the entries before the order button signals. The host sets gear lists and show flags
 * first, then calls initContent, which builds the form from them. A chosen security subscribes its
 * quotes; the first valid price asks for a volume estimate, and the answer may preset the volume.
 * currentKey, currentSecurity, quoteSnapshot, refPrice and pendingRequestID describe that one
 * security and have to be reset together. The ticket sends no order itself: getSingleOrderParam
 * hands out the input.
 */
#include "SingleOrderInsertWid.h"

#include "TicketControls.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include "MiruCreditTraderApi.h"
#include "MiruStockTraderApi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace LOZ_SC_Space {

namespace {

// Account changes lead to a new estimate at this pace at most, however often they arrive.
constexpr int kEstimateIntervalMs = 5000;
const QTime kScheduled(9, 30, 0);

// The codes a gear box offers: 15 and 21 take a price of their own.
bool takesCustomPrice(int gear)
{
    // For these codes the ticket shows the price box in place of the float row. The -1 of a box
    // without a current item gives false.
    return gear == 15 || gear == 21;
}

// Copies text into a fixed record field and ends it with a zero. Longer text is cut: a field of 8
// chars takes 7 bytes and the zero. N is taken from the array, so a plain pointer does not
// compile.
template <size_t N>
void putText(char (&field)[N], const QString &text)
{
    const QByteArray bytes = text.toLatin1().left(int(N) - 1);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    field[bytes.size()] = '\0';
}

} // namespace

// Makes the widgets only; the flags set by the host are not known yet, so the rest waits for
// initContent. Without user data the API type is 0.
SingleOrderInsertWid::SingleOrderInsertWid(int udid, int, QWidget *parent)
    : ISubModuleWidSingleOrderInsert(parent), udid(udid)
{
    userData = UserDataManager::instance()->getUserData(udid);
    nApiType = userData ? userData->getApiType() : 0;
    ui.setupUi(this);
    // Binds the on_..._clicked slots by object name, so it has to follow setupUi. The completer is
    // made later and is connected by hand.
    QMetaObject::connectSlotsByName(this);
    // An emptied price box steps from the latest price the quotes offer it.
    for (PriceBox *box : {ui.doubleSpinBox_singleOI_BuyCustomPrice, ui.doubleSpinBox_singleOI_SellCustomPrice})
        box->setStepOrigin([this] {
            // Evaluated when the user steps, so it follows a change of security. 0.0 means there
            // is no price to start from, as with a quote that is not live.
            return userData && userData->isLev1QuoteLive(currentKey) ? quoteSnapshot.LastPrice : 0.0;
        });
}

// The timer goes first so that no timeout reaches a half-destroyed ticket, and the quote
// subscription is given back, since nobody else knows this ticket holds it.
SingleOrderInsertWid::~SingleOrderInsertWid()
{
    qDebug() << "~SingleOrderInsertWid()";
    delete estimateTimer;
    estimateTimer = nullptr;
    releaseLev1();
}

void SingleOrderInsertWid::customEvent(QEvent *) {}

void SingleOrderInsertWid::reactivated() {}

bool SingleOrderInsertWid::eventFilter(QObject *watched, QEvent *event)
{
    TicketControls::styleComboBoxEvent(watched, event);
    // False lets the event go on to the box; the filter only watches it for styling.
    return false;
}

// Bundles one side's four float controls so that the TicketControls helpers serve both sides. The
// order has to match the members of PriceFloat.
TicketControls::PriceFloat SingleOrderInsertWid::priceFloat(bool buy) const
{
    if (buy)
        return {ui.pushButton_singleOI_BuyFloat_PN, ui.spinBox_singleOI_BuyFloat_Tick,
                ui.doubleSpinBox_singleOI_BuyFloat_Percentage, ui.pushButton_singleOI_BuyFloat_Unit};
    return {ui.pushButton_singleOI_SellFloat_PN, ui.spinBox_singleOI_SellFloat_Tick,
            ui.doubleSpinBox_singleOI_SellFloat_Percentage, ui.pushButton_singleOI_SellFloat_Unit};
}

// ---------------------------------------------------------------- configuration

void SingleOrderInsertWid::setStrategyTypeText(QString text) { strategyTypeText = std::move(text); }
// The lists have to be set before initContent, which copies them into the gear boxes once.
void SingleOrderInsertWid::setBuyPriceGearList(QList<int> codes) { buyGears = std::move(codes); }
void SingleOrderInsertWid::setSellPriceGearList(QList<int> codes) { sellGears = std::move(codes); }
// The show flags decide row visibility once, in initForm, but are read again by the reset, the
// checks and the read-out. They therefore have to be settled before initContent.
void SingleOrderInsertWid::setShowPrice(bool show) { showPrice = show; }
void SingleOrderInsertWid::setShowProportional(bool show) { showProportional = show; }
void SingleOrderInsertWid::setShowMonitorTime(bool show) { showMonitorTime = show; }
void SingleOrderInsertWid::setShowScheduledTime(bool show) { showScheduledTime = show; }
void SingleOrderInsertWid::setShowUpperLowerLimit(bool show) { showUpperLowerLimit = show; }

// Stores the starting direction, 1 for buy or 2 for sell, which initForm applies. Another value
// keeps the earlier setting.
void SingleOrderInsertWid::setDirection(int direction)
{
    if (direction == 1 || direction == 2)
        configuredDirection = direction;
}

// The share of the estimate that is preset as volume for a newly chosen security: 0.5 turns an
// estimate of 1000 into 500. 0 switches the preset off, and a negative ratio counts as 0.
void SingleOrderInsertWid::setMaxVolumeRatio(double ratio)
{
    maxVolumeRatio = ratio < 0 ? 0 : ratio;
}

void SingleOrderInsertWid::setTipsText(QString text)
{
    ui.label_singleOI_tips->setText(text);
}

// ---------------------------------------------------------------- set-up

void SingleOrderInsertWid::initContent()
{
    if (estimateTimer)
        return;  // once
    initForm();
    initUserDataConnections();
    // Created last, because its presence is the mark that set-up has been done.
    estimateTimer = new QTimer(this);
    estimateTimer->setInterval(kEstimateIntervalMs);
    connect(estimateTimer, &QTimer::timeout, this, &SingleOrderInsertWid::slot_timeout_reqinquirymaxordervolume);
    estimateTimer->start();
}

// The order matters: the gear boxes are filled before a direction is applied, as the direction
// decides which price rows show by reading the current gear.
void SingleOrderInsertWid::initForm()
{
    ui.widget_singleOI_Confirm->hide();
    ui.pushButton_singleOI_bottom_help->hide();
    ui.label_singleOI_tips->hide();
    ui.widget_singleOI_Price_BuySell->setVisible(showPrice);
    ui.widget_singleOI_Proportional->setVisible(showProportional);
    ui.widget_singleOI_MonitorTime->setVisible(showMonitorTime);
    ui.widget_singleOI_ScheduledTime->setVisible(showScheduledTime);
    if (showUpperLowerLimit) {
        ui.checkBox_singleOI_UpperLimit->setChecked(true);
        ui.checkBox_singleOI_LowerLimit->setChecked(true);
    } else {
        ui.widget_singleOI_UpperLowerLimit->hide();
    }
    initSecurityCompleter();
    initPriceGearComboBoxes();
    vInitCreditTypeRows();

    directionGroup = new QButtonGroup(this);
    directionGroup->setExclusive(true);
    directionGroup->addButton(ui.pushButton_singleOI_dir_buy, 1);
    directionGroup->addButton(ui.pushButton_singleOI_dir_sell, 2);
    connect(directionGroup, &QButtonGroup::idClicked, this, &SingleOrderInsertWid::slot_radiobtn_direction_idClicked);
    // idClicked comes from user clicks alone, so the starting direction is applied by a direct
    // call. It walks the button group, which must exist by now.
    slot_radiobtn_direction_idClicked(configuredDirection);

    TicketControls::initialise(priceFloat(true), true);
    TicketControls::initialise(priceFloat(false), false);
    // A list without the code leaves its box without a current item.
    ui.comboBox_singleOI_BuyPriceGear->setCurrentIndex(ui.comboBox_singleOI_BuyPriceGear->findData(6));
    // The gear slots are connected already, so a changed index also swaps the price rows of the
    // side in use.
    ui.comboBox_singleOI_SellPriceGear->setCurrentIndex(ui.comboBox_singleOI_SellPriceGear->findData(7));
    resetTimes();
    // Comes after the other steps so that it finds the boxes they made. The filter hands their
    // events to the combo box styling.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->setView(new QListView(box));
        box->installEventFilter(this);
    }
}

void SingleOrderInsertWid::initSecurityCompleter()
{
    if (completer)
        return;
    completer = new MyCompleterEdit(this);
    completer->setObjectName(QStringLiteral("myCompleterEdit"));
    // Position 0 puts the edit in front of whatever the form already has in that layout.
    ui.layout_singleOI_SecurityIDName->insertWidget(0, completer);
    completer->installEventFilter(this);
    completer->setFixedWidth(90);
    completer->setPlaceholderText(QStringLiteral("输入代码/名称"));
    ui.label_singleOI_SecurityName->clear();
    updateCompleterModel();
    connect(completer, &MyCompleterEdit::signalTextComplete, this,
            &SingleOrderInsertWid::slot_MyCompleterEdit_TextCompleted);
    // A typed change leaves no security chosen until one is picked again, so
    // the name, the estimate and the order button belong to the code shown.
    connect(completer, &QLineEdit::textEdited, this, &SingleOrderInsertWid::dropTypedOverSecurity);
}

// Runs on typing, not on text set by code. With no security chosen it does nothing, so the host
// hears of the loss once and not at each further key. The typed text itself stays.
void SingleOrderInsertWid::dropTypedOverSecurity()
{
    if (currentKey.isEmpty())
        return;
    clearSecurity();
    ui.lineEdit_singleOI_MaxVolume->clear();
    ui.lineEdit_singleOI_MaxVolume->setToolTip(QString());
    // A late answer for the dropped security would otherwise fill the emptied estimate.
    pendingRequestID = -1;
    emit signalSingleOrderSecChanged(QString());
}

void SingleOrderInsertWid::initPriceGearComboBoxes()
{
    for (int code : qAsConst(buyGears))
        ui.comboBox_singleOI_BuyPriceGear->addItem(Util::ParseOrderInsertPriceType(code), code);
    for (int code : qAsConst(sellGears))
        ui.comboBox_singleOI_SellPriceGear->addItem(Util::ParseOrderInsertPriceType(code), code);
    // Connected after the fill, because the first item added to an empty box becomes current and
    // would call the slot during set-up.
    connect(ui.comboBox_singleOI_BuyPriceGear, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SingleOrderInsertWid::slot_BuyPriceGearChanged);
    connect(ui.comboBox_singleOI_SellPriceGear, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SingleOrderInsertWid::slot_SellPriceGearChanged);
}

void SingleOrderInsertWid::initUserDataConnections()
{
    if (!userData)
        return;
    // The slot has two overloads; the one with the request id is needed to tell the current answer
    // from an outdated one.
    connect(userData, &UserData::signal_RspInquiryMaxOrderVolumeFinished, this,
            QOverload<QString, int, int, QString, int>::of(&SingleOrderInsertWid::slot_RspInquiryMaxOrderVolumeFinished));
    connect(userData, &UserData::signal_RtnLev1MarketData, this, &SingleOrderInsertWid::slot_RtnLev1MarketData);
    connect(userData, &UserData::signal_updateTradingAccount, this, &SingleOrderInsertWid::slot_UpdateTradingAccount);
    connect(userData, &UserData::signal_UpdateAllSecurity, this, &SingleOrderInsertWid::slot_UpdateAllSecurity);
    connect(userData, &UserData::signal_PosQuotaTypeNormalChanged, this,
            &SingleOrderInsertWid::slot_PosQuotaTypeNormalChanged);
}

// Does nothing until the completer exists, so a security list that arrives early is picked up by
// initSecurityCompleter.
void SingleOrderInsertWid::updateCompleterModel()
{
    if (completer && userData)
        completer->updateModel(userData->getCompleterModelAll());
}

// Touches just the rows in use; it serves both the set-up and the reset button.
void SingleOrderInsertWid::resetTimes()
{
    if (showMonitorTime) {
        ui.timeEdit_singleOI_StartTime->setTime(TicketControls::kMonitorStart);
        ui.timeEdit_singleOI_EndTime->setTime(TicketControls::kMonitorEnd);
    }
    if (showScheduledTime)
        ui.timeEdit_singleOI_ScheduledTime->setTime(kScheduled);
}

// ---------------------------------------------------------------- direction and price

void SingleOrderInsertWid::slot_radiobtn_direction_idClicked(int id)
{
    if (id != 1 && id != 2)
        return;
    // The buttons have to change first: priceGearChanged below asks getDirection, which reads the
    // checked button.
    for (QAbstractButton *b : directionGroup->buttons())
        b->setChecked(directionGroup->id(b) == id);
    TicketControls::styleOrderButton(ui.pushButton_singleOI_bottom_Insert,
                                     strategyTypeText + (id == 1 ? QStringLiteral("买入") : QStringLiteral("卖出")),
                                     id == 1 ? directionBuy : directionSell);

    const bool buy = id == 1;
    ui.widget_singleOI_BuyPriceGear->setVisible(buy);
    ui.widget_singleOI_BuyFloat->setVisible(buy);
    ui.widget_singleOI_SellPriceGear->setVisible(!buy);
    ui.widget_singleOI_SellFloat->setVisible(!buy);
    (buy ? ui.widget_singleOI_SellCustomPrice : ui.widget_singleOI_BuyCustomPrice)->hide();
    ui.label_singleOI_MaxVolume->setText(buy ? QStringLiteral("参考可买") : QStringLiteral("参考可卖"));
    // The old estimate was for the other direction and must not stay under the new label.
    ui.lineEdit_singleOI_MaxVolume->clear();
    ui.lineEdit_singleOI_MaxVolume->setToolTip(QString());
    // The rows of the chosen side were shown above without regard to its gear. This call settles
    // whether the custom price or the float row stays.
    priceGearChanged(buy);

    vDirectionChanged(id);
    vReqInquiryMaxOrderVolume();
    // Sent at the end, so that a listener reading the ticket finds the new direction in place.
    emit signalSingleOrderBOIChanged(id);
}

void SingleOrderInsertWid::slot_BuyPriceGearChanged(int)
{
    priceGearChanged(true);
}

void SingleOrderInsertWid::slot_SellPriceGearChanged(int)
{
    priceGearChanged(false);
}

// The side not in use is left alone. The reset button moves both gear boxes, and without this
// check the hidden side's rows would appear. For the side in use, gear 15 shows the price box and
// hides the float row, and gear 6 does the reverse.
void SingleOrderInsertWid::priceGearChanged(bool buy)
{
    if (!showPrice || getDirection() != (buy ? 1 : 2))
        return;
    const bool custom =
        takesCustomPrice(currentGear(buy ? ui.comboBox_singleOI_BuyPriceGear : ui.comboBox_singleOI_SellPriceGear));
    (buy ? ui.widget_singleOI_BuyCustomPrice : ui.widget_singleOI_SellCustomPrice)->setVisible(custom);
    (buy ? ui.widget_singleOI_BuyFloat : ui.widget_singleOI_SellFloat)->setVisible(!custom);
}

// An empty selection would read as 0 through toInt, which is a gear code of its own, so it is
// reported as -1.
int SingleOrderInsertWid::currentGear(const QComboBox *box)
{
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

void SingleOrderInsertWid::on_pushButton_singleOI_BuyFloat_PN_clicked()
{
    TicketControls::toggleDirection(ui.pushButton_singleOI_BuyFloat_PN);
}

void SingleOrderInsertWid::on_pushButton_singleOI_SellFloat_PN_clicked()
{
    TicketControls::toggleDirection(ui.pushButton_singleOI_SellFloat_PN);
}

void SingleOrderInsertWid::on_pushButton_singleOI_BuyFloat_Unit_clicked()
{
    TicketControls::toggleUnit(priceFloat(true));
}

void SingleOrderInsertWid::on_pushButton_singleOI_SellFloat_Unit_clicked()
{
    TicketControls::toggleUnit(priceFloat(false));
}

// ---------------------------------------------------------------- security

void SingleOrderInsertWid::slot_MyCompleterEdit_TextCompleted(QString securityKey)
{
    if (!securityKey.isEmpty())
        setSecurity(securityKey);
}

// Gives back the one subscription the ticket holds. The key is cleared afterwards, so a second
// call, as from the destructor after a reset, does nothing.
void SingleOrderInsertWid::releaseLev1()
{
    if (subscribedKey.isEmpty())
        return;
    if (userData)
        userData->ReqUnsubLev1(subscribedKey);
    subscribedKey.clear();
}

// Forgets the security and what was derived from it, but leaves the completer's text, the estimate
// and the volume to the caller. It does not signal either.
void SingleOrderInsertWid::clearSecurity()
{
    releaseLev1();
    ui.label_singleOI_SecurityName->clear();
    for (PriceBox *box : {ui.doubleSpinBox_singleOI_BuyCustomPrice, ui.doubleSpinBox_singleOI_SellCustomPrice}) {
        box->setValue(0);
        box->forgetTyping();   // the next security's price comes in
    }
    ui.label_singleOI_BuyCustomPrice_Unit->setText(QStringLiteral("-"));
    ui.label_singleOI_SellCustomPrice_Unit->setText(QStringLiteral("-"));
    currentKey.clear();
    currentSecurity = MySecurityInfo();
    quoteSnapshot = MIRULEV1API::CMIRUMkplMarketDataField{};
    // 0 stands for no valid price seen yet, which makes the next valid quote ask for an estimate.
    refPrice = 0;
}

// Switches the ticket to a new security. The old one is dropped first, so a key that is too short
// or cannot be looked up leaves no security chosen and the order button refuses.
void SingleOrderInsertWid::setSecurity(const QString &key)
{
    clearSecurity();

    if (key.size() < 3) {
        ui.label_singleOI_SecurityName->setText(QStringLiteral("找不到该代码！"));
        QTimer::singleShot(1000, this, [this] {
            // A security chosen within that second keeps its name. With this as context, the timer
            // does not fire into a destroyed ticket.
            if (currentKey.isEmpty())
                ui.label_singleOI_SecurityName->clear();
        });
        return;
    }
    MySecurityInfo info;
    if (!userData || !userData->vGetMySecurityInfo(key, info))
        return;
    currentSecurity = info;
    currentKey = key;
    ui.label_singleOI_SecurityName->setText(userData->vTranslate2SecurityName(key));
    const QString unit = Util::ParseOrderUnit(ApiType(nApiType), currentSecurity.fourthCode);
    ui.label_singleOI_MaxVolume_Unit->setText(unit);
    ui.label_singleOI_VolumeOriginal_Unit->setText(unit);
    // Decimals and step have to be set before updateLev1Quote offers a price, because a spin box
    // rounds to the decimals it has at that moment: 1.234 becomes 1.23 with two.
    const int digits = userData->vTranslate2Digits(key);
    for (QDoubleSpinBox *box : {ui.doubleSpinBox_singleOI_BuyCustomPrice, ui.doubleSpinBox_singleOI_SellCustomPrice}) {
        box->setDecimals(digits);
        box->setSingleStep(currentSecurity.priceTick);
    }
    const QString currency = userData->vIsHKConnectSecurity(key) ? QStringLiteral("港元") : QStringLiteral("元");
    ui.label_singleOI_BuyCustomPrice_Unit->setText(currency);
    ui.label_singleOI_SellCustomPrice_Unit->setText(currency);
    // Starts at the smallest order: a divisor of 100 without a higher limit gives 100 in steps of
    // 100, a divisor of 1 with a limit of 200 gives 200 in steps of 1.
    ui.spinBox_singleOI_VolumeOriginal->setValue(lowestVolume());
    ui.spinBox_singleOI_VolumeOriginal->setSingleStep(volumeUnit());
    ui.lineEdit_singleOI_MaxVolume->clear();
    ui.lineEdit_singleOI_MaxVolume->setToolTip(QString());
    // These two come before updateLev1Quote, which can already send an inquiry from a quote at
    // hand; resetting the id later would discard its answer.
    applyRatio = true;
    pendingRequestID = -1;
    updateLev1Quote(key);
    userData->ReqSubLev1(currentSecurity.securityID, currentSecurity.exchangeID);
    // Kept apart from currentKey, so that the subscription can be given back whatever happens to
    // the chosen key.
    subscribedKey = Util::GetSecurityKey(currentSecurity.securityID, currentSecurity.exchangeID);
    emit signalSingleOrderSecChanged(key);
}

// Lets the host choose a security by a key of code, underscore and a one-character exchange.
// 600000_1 passes; a code of four characters or a key without underscore is ignored and the ticket
// stays as it was.
void SingleOrderInsertWid::setSecurityKeyText(QString key)
{
    if (!completer)
        return;  // before initContent there is no edit to fill
    const QStringList parts = key.split(QLatin1Char('_'));
    if (parts.size() != 2 || parts.at(0).size() <= 4 || parts.at(1).size() != 1)
        return;
    {
        // Blocked just while the text is set, so that filling the edit does not set off its own
        // slots. setSecurity runs after the block has ended.
        const QSignalBlocker quiet(completer);
        completer->setText(parts.at(0));
    }
    setSecurity(key);
}

// At least 1, also for an empty security, because applyVolumeProportion divides by it.
int SingleOrderInsertWid::volumeUnit() const
{
    return currentSecurity.quantityDivisor > 1 ? currentSecurity.quantityDivisor : 1;
}

// The larger of trading unit and lower volume limit. It can be 0 when no security is chosen,
// unlike volumeUnit.
int SingleOrderInsertWid::lowestVolume() const
{
    return std::max(currentSecurity.quantityDivisor, currentSecurity.volumeLimit[0]);
}

void SingleOrderInsertWid::slot_UpdateAllSecurity()
{
    updateCompleterModel();
}

// ---------------------------------------------------------------- estimate

bool SingleOrderInsertWid::getLev1Snapshot()
{
    if (!userData || currentKey.isEmpty())
        return false;
    const MIRULEV1API::CMIRUMkplMarketDataField *record = userData->vGetLev1MarketDataMap().value(currentKey, nullptr);
    if (!record)
        return false;
    // A copy, so that later reads do not depend on the record in the map. When there is no record
    // the former snapshot stays, so callers have to look at the result.
    quoteSnapshot = *record;
    return true;
}

// Asks for an estimate when the price becomes valid, not at each quote. With prices 0, 10.00,
// 10.05, 0, 10.10 it asks at 10.00 and at 10.10, since the invalid price in between clears
// refPrice.
void SingleOrderInsertWid::updateLev1Quote(const QString &key)
{
    if (key != currentKey || !getLev1Snapshot())
        return;
    const double last = quoteSnapshot.LastPrice;
    offerLatestPrice(last);
    if (!Util::JudgeEffectivePrice(last)) {
        refPrice = 0;  // the next valid price asks again
    } else if (!Util::JudgeEffectivePrice(refPrice)) {
        refPrice = last;
        vReqInquiryMaxOrderVolume();
    }
}

void SingleOrderInsertWid::offerLatestPrice(double last)
{
    // A box the user has not typed in since the security was chosen follows
    // the latest price; one typed in, emptied or stepped keeps the user's
    // (offer() never writes into it). A quote kept from before the
    // subscription is no price to start from.
    if (!Util::JudgeEffectivePrice(last) || !userData || !userData->isLev1QuoteLive(currentKey))
        return;
    for (PriceBox *box : {ui.doubleSpinBox_singleOI_BuyCustomPrice, ui.doubleSpinBox_singleOI_SellCustomPrice})
        box->offer(last);
}

void SingleOrderInsertWid::slot_RtnLev1MarketData(QString securityKey)
{
    // The signal names the security it is for; quotes of others are dropped here.
    if (!currentKey.isEmpty() && securityKey == currentKey)
        updateLev1Quote(securityKey);
}

void SingleOrderInsertWid::slot_UpdateTradingAccount()
{
    // Just a mark. The timer turns any number of updates between two ticks into one inquiry.
    accountChanged = true;
}

void SingleOrderInsertWid::slot_timeout_reqinquirymaxordervolume()
{
    if (accountChanged)
        vReqInquiryMaxOrderVolume();
}

void SingleOrderInsertWid::slot_PosQuotaTypeNormalChanged()
{
    vReqInquiryMaxOrderVolume();
}

// Builds the volume inquiry for the chosen security at its latest price. It returns silently
// without a security, a shareholder number of at least 4 characters for its exchange, or a valid
// price; the estimate box then keeps its content.
void SingleOrderInsertWid::sendMaxVolumeInquiry(char direction, char positionQuotaType)
{
    accountChanged = false;
    if (!userData || currentSecurity.securityID.isEmpty())
        return;
    const QString shareholder = userData->getmpDefaultShareholder().value(currentSecurity.exchangeID);
    if (shareholder.size() < 4)
        return;
    if (!getLev1Snapshot() || !Util::JudgeEffectivePrice(quoteSnapshot.LastPrice))
        return;
    // The stock and credit records share one layout.
    MIRUSTOCKAPI::CMIRUMkplInquiryMaxOrderVolumeField stockRecord{};
    MIRUCREDITAPI::CMIRUMkplInquiryMaxOrderVolumeField creditRecord{};
    const bool credit = nApiType == ApiType_Credit;
    // Both records are zeroed, and the common part is filled through one reference to whichever is
    // sent. The call below passes the full record, not this base part.
    MIRUKPL::InquiryMaxOrderVolumeBody &q = credit ? static_cast<MIRUKPL::InquiryMaxOrderVolumeBody &>(creditRecord)
                                                   : static_cast<MIRUKPL::InquiryMaxOrderVolumeBody &>(stockRecord);
    q.ExchangeID = currentSecurity.exchangeID;
    putText(q.SecurityID, currentSecurity.securityID);
    putText(q.ShareholderID, shareholder);
    q.Direction = direction;
    Util::SetExchangeOrderPriceType(ApiType(nApiType), 0, q.OrderPriceType, q.TimeCondition, q.VolumeCondition);
    q.LimitPrice = quoteSnapshot.LastPrice;
    if (credit)
        q.CreditPositionType = positionQuotaType;
    // With -1 in place, the answer to an earlier inquiry is no longer accepted.
    pendingRequestID = -1;
    userData->reqInquiryMaxOrderVolume(credit ? static_cast<void *>(&creditRecord) : static_cast<void *>(&stockRecord),
                                       pendingRequestID);
}

void SingleOrderInsertWid::slot_RspInquiryMaxOrderVolumeFinished(QString, int maxvolume, int error_id,
                                                                 QString error_msg, int requestID)
{
    // No answer is pending without a request sent since the last reset.
    if (pendingRequestID < 0 || requestID != pendingRequestID)
        return;
    if (error_id != 0) {
        // The error text takes the number's place. applyVolumeProportion reads text that is no
        // number as 0, and applyRatio stays set, so the next good answer can still preset the
        // volume.
        ui.lineEdit_singleOI_MaxVolume->setText(error_msg);
        ui.lineEdit_singleOI_MaxVolume->setToolTip(error_msg);
        return;
    }
    ui.lineEdit_singleOI_MaxVolume->setText(QString::number(maxvolume));
    ui.lineEdit_singleOI_MaxVolume->setToolTip(QStringLiteral("正确"));
    // The preset happens once per chosen security. Later estimates update the display but leave a
    // volume the user has entered alone.
    if (applyRatio) {
        if (maxVolumeRatio > 1e-6)
            applyVolumeProportion(maxVolumeRatio);
        applyRatio = false;
    }
}

void SingleOrderInsertWid::slot_RspInquiryMaxOrderVolumeFinished(QString securitykey, int maxvolume, int error_id,
                                                                 QString error_msg)
{
    // Without a request id an answer cannot be matched. -1 equals no pending id, so the full
    // overload drops it.
    slot_RspInquiryMaxOrderVolumeFinished(securitykey, maxvolume, error_id, error_msg, -1);
}

// Sets the volume to a share of the shown estimate, rounded down to whole trading units. With a
// unit of 100, a third of 1000 gives 333 and then 300, while a quarter of 300 gives 75, which is
// below the lowest volume and becomes 0. An empty estimate also gives 0.
void SingleOrderInsertWid::applyVolumeProportion(double ratio)
{
    const QString text = ui.lineEdit_singleOI_MaxVolume->text();
    int volume = 0;
    if (ratio > 1e-6 && !text.isEmpty()) {
        if (Util::JudgeDoubleEquals(ratio, 1.0)) {
            // The full estimate is not rounded, so an odd remainder is kept: 1050 stays 1050,
            // where half of it would go from 525 to 500.
            volume = text.toInt();
        } else {
            const long long estimate = static_cast<long long>(text.toInt() * ratio);
            const int step = volumeUnit();
            volume = estimate < lowestVolume() ? 0 : int(estimate - estimate % step);
        }
    }
    ui.spinBox_singleOI_VolumeOriginal->setValue(volume);
}

// These buttons work from the text of the estimate box and send no inquiry, so they set 0 while it
// is empty.
void SingleOrderInsertWid::on_pushButton_singleOI_MaxVolume_All_clicked() { applyVolumeProportion(1); }
void SingleOrderInsertWid::on_pushButton_singleOI_Proportioanl_12_clicked() { applyVolumeProportion(0.5); }
void SingleOrderInsertWid::on_pushButton_singleOI_Proportioanl_13_clicked() { applyVolumeProportion(0.3333333333333333); }
void SingleOrderInsertWid::on_pushButton_singleOI_Proportioanl_14_clicked() { applyVolumeProportion(0.25); }
void SingleOrderInsertWid::on_pushButton_singleOI_Proportioanl_15_clicked() { applyVolumeProportion(0.2); }

// ---------------------------------------------------------------- buttons

void SingleOrderInsertWid::on_pushButton_singleOI_bottom_help_clicked() {}

// Returns the entries to their starting values and drops the security, but keeps the chosen
// direction.
void SingleOrderInsertWid::on_pushButton_singleOI_bottom_reset_clicked()
{
    releaseLev1();
    if (completer)
        completer->clear();
    ui.label_singleOI_SecurityName->clear();
    currentKey.clear();
    currentSecurity = MySecurityInfo();
    quoteSnapshot = MIRULEV1API::CMIRUMkplMarketDataField{};
    refPrice = 0;
    // An answer to a request sent before the reset must not fill the cleared form.
    pendingRequestID = -1;
    // The boxes are empty for an account without direction kinds, and then there is nothing to
    // select.
    for (QComboBox *box : {ui.comboBox_singleOI_CreditBuyType, ui.comboBox_singleOI_CreditSellType})
        if (box->count() > 0)
            box->setCurrentIndex(0);

    // Both sides are reset, also the hidden one, so that a later change of direction does not
    // bring back old entries.
    for (bool buy : {true, false}) {
        QComboBox *gear = buy ? ui.comboBox_singleOI_BuyPriceGear : ui.comboBox_singleOI_SellPriceGear;
        if (gear->count() > 0)
            gear->setCurrentIndex(gear->findData(buy ? 6 : 7));
        PriceBox *custom = buy ? ui.doubleSpinBox_singleOI_BuyCustomPrice : ui.doubleSpinBox_singleOI_SellCustomPrice;
        custom->setValue(0);
        // Lets the latest price of the next security fill the box again, which typing had stopped.
        custom->forgetTyping();
        (buy ? ui.label_singleOI_BuyCustomPrice_Unit : ui.label_singleOI_SellCustomPrice_Unit)->setText(QStringLiteral("-"));
        TicketControls::reset(priceFloat(buy), buy);
    }
    ui.label_singleOI_MaxVolume->setText(getDirection() == 2 ? QStringLiteral("参考可卖") : QStringLiteral("参考可买"));
    ui.lineEdit_singleOI_MaxVolume->clear();
    ui.lineEdit_singleOI_MaxVolume->setToolTip(QString());
    ui.spinBox_singleOI_VolumeOriginal->setValue(0);
    ui.label_singleOI_MaxVolume_Unit->clear();
    ui.label_singleOI_VolumeOriginal_Unit->clear();
    resetTimes();
    if (showUpperLowerLimit) {
        ui.checkBox_singleOI_UpperLimit->setChecked(true);
        ui.checkBox_singleOI_LowerLimit->setChecked(true);
    }
    // The empty key tells the host that no security is chosen.
    emit signalSingleOrderSecChanged(QString());
}

// Checks the entries one after another; the first refusal is shown in a message box and ends the
// click. The signal goes out when nothing was refused.
void SingleOrderInsertWid::on_pushButton_singleOI_bottom_Insert_clicked()
{
    WindowManager *wm = WindowManager::instance();
    if (currentKey.isEmpty()) {
        wm->popupMsgBoxInfo(QStringLiteral("无效的证券代码，请重新输入"), this, QString());
        return;
    }
    // Comes before the test for 0, so that an entry refused for another reason gets its own
    // message.
    const QString typedVolume = entryRefusal(ui.spinBox_singleOI_VolumeOriginal, QStringLiteral("委托数量"));
    if (!typedVolume.isEmpty()) {
        wm->popupMsgBoxInfo(typedVolume, this, QString());
        return;
    }
    if (ui.spinBox_singleOI_VolumeOriginal->entryVolume() == 0) {
        wm->popupMsgBoxInfo(QStringLiteral("委托数量不能为0，请重新输入"), this, QString());
        return;
    }
    // A gear box without a current item must not read as the latest price.
    const int direction = getDirection();
    if (showPrice && (direction == 1 || direction == 2)
        && currentGear(direction == 1 ? ui.comboBox_singleOI_BuyPriceGear : ui.comboBox_singleOI_SellPriceGear) < 0) {
        wm->popupMsgBoxInfo(QStringLiteral("未选择价格类型，请重新选择"), this, QString());
        return;
    }
    if (showPrice && (direction == 1 || direction == 2)) {
        const bool buy = direction == 1;
        const int gear = currentGear(buy ? ui.comboBox_singleOI_BuyPriceGear : ui.comboBox_singleOI_SellPriceGear);
        const PriceBox *box = buy ? ui.doubleSpinBox_singleOI_BuyCustomPrice : ui.doubleSpinBox_singleOI_SellCustomPrice;
        // The typed price counts for gears 15 and 21 alone, so an entry left in the box does not
        // block another gear.
        QString refusal = takesCustomPrice(gear) ? priceEntryRefusal(box) : QString();
        // getLev1Snapshot stands last in the condition and refreshes the snapshot whose limits are
        // read next. Without a quote record the limit check is left out.
        if (refusal.isEmpty() && gear == 15 && currentSecurity.furtherInteger != 0 && getLev1Snapshot())
            refusal = priceRefusal(box->entryValue(), box->decimals(), quoteSnapshot.LowerLimitPrice,
                                   quoteSnapshot.UpperLimitPrice);
        if (refusal.isEmpty())
            refusal = TicketControls::floatRefusal(priceFloat(buy));
        if (!refusal.isEmpty()) {
            wm->popupMsgBoxInfo(refusal, this, QString());
            return;
        }
    }
    emit signalSingleOrderInsertBtnClicked();
}

// ---------------------------------------------------------------- reading

int SingleOrderInsertWid::getDirection()
{
    // 1 is buy, 2 is sell. -1 means that initContent has not run or no button is checked, so
    // callers test for 1 and 2.
    return directionGroup ? directionGroup->checkedId() : -1;
}

// Collects the input into a new object that the caller owns. It checks nothing, as that is done
// before the order button signals. Fields of parts not in use keep the defaults of the struct.
std::unique_ptr<SingleOrderParamField> SingleOrderInsertWid::getSingleOrderParam()
{
    auto p = std::make_unique<SingleOrderParamField>();
    p->SecurityID = currentSecurity.securityID;
    p->ExchangeID = currentSecurity.exchangeID;
    // The two-argument arg() fills both places in one pass, so a percent sign within a name is not
    // taken for a placeholder.
    if (userData)
        p->DisplayText = QStringLiteral("%1_%2").arg(
            userData->GetDisplaySecurityID(currentSecurity.securityID, currentSecurity.exchangeID),
            userData->Translate2SecurityName(currentSecurity.securityID, currentSecurity.exchangeID));
    const int direction = getDirection();
    if (direction == 1 || direction == 2) {
        const bool buy = direction == 1;
        p->Direction = buy ? vGetBuyDirectionCode() : vGetSellDirectionCode();
        p->PriceGear = currentGear(buy ? ui.comboBox_singleOI_BuyPriceGear : ui.comboBox_singleOI_SellPriceGear);
        p->CustomPrice =
            (buy ? ui.doubleSpinBox_singleOI_BuyCustomPrice : ui.doubleSpinBox_singleOI_SellCustomPrice)->entryValue();
        p->FloatType = TicketControls::unitOf(priceFloat(buy));
        p->FloatValue = TicketControls::value(priceFloat(buy));
    }
    p->Volume = int(ui.spinBox_singleOI_VolumeOriginal->entryVolume());
    if (showMonitorTime) {
        // Times are milliseconds since midnight: 9:30 is 34200000.
        p->StartTime = ui.timeEdit_singleOI_StartTime->time().msecsSinceStartOfDay();
        p->EndTime = ui.timeEdit_singleOI_EndTime->time().msecsSinceStartOfDay();
    }
    // A scheduled order has a single moment, so start and end are equal. If the monitor row is
    // shown too, the scheduled time replaces its window.
    if (showScheduledTime) {
        p->StartTime = ui.timeEdit_singleOI_ScheduledTime->time().msecsSinceStartOfDay();
        p->EndTime = p->StartTime;
    }
    if (showUpperLowerLimit) {
        p->NoSellAtLimitUp = ui.checkBox_singleOI_UpperLimit->isChecked();
        p->NoBuyAtLimitDown = ui.checkBox_singleOI_LowerLimit->isChecked();
    }
    return p;
}

} // namespace LOZ_SC_Space
