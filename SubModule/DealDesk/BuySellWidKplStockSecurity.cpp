// The cash-account panel between the choice of a security and the order
// button: loading the security for the operation, the price types of its
// market, the Hong Kong connect channel, volume rounding, the batch
// direction, the maximum-volume inquiry and the funds shown.
#include "BuySellWidKplStock.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "table/MyCompleterEdit.h"

#include "MiruStockTraderApi.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cstring>

namespace LOZ_SC_Space {

// ---------------------------------------------------------------- predicates

bool BuySellWidKplStock::vIsBuyBusiness()
{
    // Covers the plain buy and the batch operation set to buy. Hong Kong buys and repo answer
    // false, which leaves the price cage row blank in vUpdateLimitPrice.
    return business == opBuy || (business == opBatch && direction == batchBuy);
}

bool BuySellWidKplStock::vIsSellBusiness()
{
    // Before a batch direction is chosen neither this nor vIsBuyBusiness holds, so callers must
    // not read "not a buy" as "a sell".
    return business == opSell || (business == opBatch && direction == batchSell);
}

bool BuySellWidKplStock::vIsLimitPriceType()
{
    // The index test matters: an empty box gives an invalid QVariant, whose toInt() is 0, and that
    // would pass for a limit order.
    return ui.comboBox_bs_ordertype->currentIndex() >= 0 && ui.comboBox_bs_ordertype->currentData().toInt() == 0;
}

// ---------------------------------------------------------------- volumes

int BuySellWidKplStock::minimumVolume(int selection) const
{
    // A divisor of 0 or 1 becomes 1, so the result is usable as a step of at least one.
    const int unit = mySecInfo.quantityDivisor < 2 ? 1 : mySecInfo.quantityDivisor;
    // 限价, 盘后定价 and the two Hong Kong limit kinds take the limit-order minimum.
    const bool limitLike = selection == 0 || selection == 5 || selection == 8 || selection == 9;
    // The larger of step and minimum wins: with a step of 100 and a limit minimum of 1 the answer
    // is 100.
    return std::max(unit, limitLike ? mySecInfo.volumeLimit[0] : mySecInfo.volumeLimit[2]);
}

int BuySellWidKplStock::vCalcValidVolume(int volume)
{
    // Guards the division below against a divisor of 0, as in the empty form before a security is
    // loaded.
    const int unit = mySecInfo.quantityDivisor < 2 ? 1 : mySecInfo.quantityDivisor;
    // Integer division drops the remainder: 250 with a step of 100 becomes 200.
    const int rounded = volume / unit * unit;
    const int selection = ui.comboBox_bs_ordertype->currentIndex() >= 0 ? ui.comboBox_bs_ordertype->currentData().toInt()
                                                                        : 0;
    // A volume that falls under the minimum after rounding counts as no volume. With a step of 100
    // and a minimum of 200, an input of 199 rounds to 100 and returns 0. With no price type in the
    // box the limit minimum applies.
    return rounded < minimumVolume(selection) ? 0 : rounded;
}

// ---------------------------------------------------------------- loading a security

void BuySellWidKplStock::vSetSecurityKey(QString key)
{
    if (!userData)
        return;
    // Clearing comes before the checks, so a key that is too short or not found does not leave the
    // previous security ready to order.
    clearForNewSecurity();
    // A key is the code, an underscore and the exchange character, so two characters or fewer
    // cannot name a security.
    if (key.size() <= 2) {
        ui.label_bs_securityname->setText(tr("找不到该代码！"));
        // The message goes after a second, but just if no security has been loaded meanwhile;
        // otherwise the timer would wipe that security's name. With this as context, Qt drops the
        // call when the panel is gone.
        QTimer::singleShot(1000, this, [this] {
            if (securityKey.isEmpty())
                ui.label_bs_securityname->setText(QString());
        });
        return;
    }
    MySecurityInfo record = emptySecurity();
    bool found = false;
    // These three operations look in their own lists with no fallback to the general one, so an
    // ordinary security code is not accepted there unless the list has it.
    if (business == opRation)
        found = userData->vGetRationalInfo(key, record);
    else if (business == opConversion)
        found = userData->vGetBondConversionInfo(key, record);
    else if (business == opPutback)
        found = userData->vGetBondPutbackInfo(key, record);
    else
        found = userData->vGetMySecurityInfo(key, record);
    if (!found)
        return;
    loadRecord(key, record);
}

void BuySellWidKplStock::loadRecord(const QString &key, const MySecurityInfo &record)
{
    // The record and both keys must be in place before onLev1MarketData runs further down: it
    // ignores a key other than mdKey and takes its divisors from mySecInfo.
    mySecInfo = record;
    securityKey = key;
    mdKey = key;
    // The record's origin and the current operation must agree; a flag without its operation takes
    // the ordinary path below.
    const bool rightsLike = (record.fromRightsIssue && business == opRation) ||
                            (record.fromBondConversion && business == opConversion) ||
                            (record.fromBondPutback && business == opPutback);
    if (rightsLike) {
        // The ladder shows the underlying security's quotes.
        loadSubscriptionCode(key, record, underlyingSecInfo);
        // These codes show a holding as their maximum, so no price types are loaded and no
        // maximum-volume inquiry is prepared.
        showAvailableFunds();
        vUpdateCurrentPosition();
        return;
    }

    ui.label_bs_securityname->setText(userData->vTranslate2SecurityName(key));
    PriceBox *price = ui.doubleSpinBox_bs_price;
    // Zero marks the box as unfilled: onLev1MarketData offers a default price when the value is
    // not above 0.
    price->setValue(0);
    price->forgetTyping();   // a new security: its default price comes in
    // Set before a price can be offered, because a spin box rounds to the decimals it has: 1.234
    // would become 1.23 at two.
    price->setDecimals(userData->vTranslate2Digits(key));
    price->setSingleStep(record.priceTick);
    ui.spinBox_bs_volume->setSingleStep(std::max(1, record.quantityDivisor));
    ui.spinBox_bs_singlevolume->setSingleStep(std::max(1, record.quantityDivisor));
    const QString unit = Util::ParseOrderUnit(ApiType(apiType), record.fourthCode);
    ui.label_bs_volumeunit1->setText(unit);
    ui.label_bs_volumeunit2->setText(unit);
    ui.label_bs_volumeunit4->setText(unit);

    QComboBox *types = ui.comboBox_bs_ordertype;
    // Entries of the previous market must go first, as addItem appends.
    types->clear();
    QList<QPair<QString, int>> items;
    // Tested before the exchanges because a connect record also carries the exchange of its
    // channel, which is compared further down.
    if (record.isHKConnect) {
        items = {{tr("增强限价单"), 9}, {tr("竞价限价单"), 8}};
    } else if (record.exchangeID == '1') {
        items = {{tr("限价"), 0}, {tr("五档剩余撤销"), 1}, {tr("五档剩余限价"), 2}, {tr("本方最优"), 3}, {tr("对手方最优"), 4}};
        if (record.isSHKCStock)
            items.append({tr("盘后定价"), 5});
    } else if (record.exchangeID == '2') {
        items = {{tr("限价"), 0},     {tr("五档剩余撤销"), 1}, {tr("本方最优"), 3},
                 {tr("对手方最优"), 4}, {tr("成交剩余撤销"), 6}, {tr("全成交或撤销"), 7}};
        if (record.isSZCYStock)
            items.append({tr("盘后定价"), 5});
    } else if (record.exchangeID == '4') {
        items = {{tr("限价"), 0}, {tr("五档剩余撤销"), 1}, {tr("五档剩余限价"), 2}, {tr("本方最优"), 3}, {tr("对手方最优"), 4}};
    }
    // The number stored with the item is what the rest of the panel reads. It differs from the
    // position: for exchange '2' the third entry holds 3.
    for (const auto &item : items)
        types->addItem(item.first, item.second);
    // An exchange without a branch above leaves the box empty, and an inquiry that depends on the
    // chosen type is then not sent.
    types->setCurrentIndex(0);
    price->setValue(0);

    if (business == opBatch) {
        PriceBox *single = ui.spinBox_bs_singlevolume;
        // A size per order that is already filled in survives the change of security; an empty or
        // zero one starts at one step.
        if (single->value() < 1 || single->text().isEmpty())
            single->setValue(std::max(1, record.quantityDivisor));
    }
    if (record.isHKConnect) {
        ui.label_bs_HKtype->show();
        ui.widget_bs_HKtype->show();
        // setChecked emits toggled. Blocked, the display of the record's channel is not mistaken
        // for the user switching it, which would reload the security from within its own loading.
        const QSignalBlocker sh(ui.radioButton_bs_HKtype_SH);
        const QSignalBlocker sz(ui.radioButton_bs_HKtype_SZ);
        if (record.exchangeID == userData->vGetExchangeIDSH())
            ui.radioButton_bs_HKtype_SH->setChecked(true);
        else if (record.exchangeID == userData->vGetExchangeIDSZ())
            ui.radioButton_bs_HKtype_SZ->setChecked(true);
    } else {
        ui.label_bs_HKtype->hide();
        ui.widget_bs_HKtype->hide();
    }
    // Draws a quote that is already held, if there is one, before the subscription brings the
    // next.
    onLev1MarketData(key);
    userData->ReqSubLev1(record.securityID, record.exchangeID);
    subscribedKey = key;
    showAvailableFunds();
    // The box is off for 100 ms and then takes the focus with its text selected, so typed digits
    // replace the offered price.
    price->setEnabled(false);
    QTimer::singleShot(100, this, [this] {
        ui.doubleSpinBox_bs_price->setEnabled(true);
        ui.doubleSpinBox_bs_price->setFocus();
        ui.doubleSpinBox_bs_price->selectAll();
    });
}

void BuySellWidKplStock::vHKTypeChanged()
{
    if (securityKey.isEmpty() || !userData || !userData->vIsHKConnectSecurity(securityKey))
        return;
    // The exchange is the last character of the key, so switching the channel means replacing that
    // character and loading the result as a new security. If the chosen button agrees with the
    // record, the same key is loaded again.
    QString key = securityKey;
    const char sh = userData->vGetExchangeIDSH();
    const char szCode = userData->vGetExchangeIDSZ();
    if (mySecInfo.exchangeID == sh && ui.radioButton_bs_HKtype_SZ->isChecked())
        key[key.size() - 1] = QLatin1Char(szCode);
    else if (mySecInfo.exchangeID == szCode && ui.radioButton_bs_HKtype_SH->isChecked())
        key[key.size() - 1] = QLatin1Char(sh);
    vSetSecurityKey(key);
}

// ---------------------------------------------------------------- direction and inputs

void BuySellWidKplStock::vDirectionChanged(int index)
{
    // -1 drops the direction when another operation is active or the box has lost its choice.
    if (business != opBatch || index < 0) {
        direction = -1;
        return;
    }
    // Stored before the inquiry, since later price and type changes pick their side from it.
    direction = ui.comboBox_bs_direction->currentData().toInt();
    if (direction == batchBuy) {
        ui.label_bs_WTJG->setText(tr("买入价格:"));
        ui.label_bs_ZDKM->setText(tr("最大可买:"));
        ui.label_bs_WTSL->setText(tr("买入数量:"));
        ui.pushButton_bs_orderinsert->setText(tr("批量买入"));
        setDirectionStyle(directionBuy);
        // The maximum on display belongs to the other side, so a new one is requested at once.
        // Without a security or a price reqInquiry sends nothing.
        reqInquiryMaxVolumeBuy();
    } else if (direction == batchSell) {
        ui.label_bs_WTJG->setText(tr("卖出价格:"));
        ui.label_bs_ZDKM->setText(tr("最大可卖:"));
        ui.label_bs_WTSL->setText(tr("卖出数量:"));
        ui.pushButton_bs_orderinsert->setText(tr("批量卖出"));
        setDirectionStyle(directionSell);
        reqInquiryMaxVolumeSell();
    }
}

void BuySellWidKplStock::vOrderTypeChanged(int) { vReqInquiryMaxOrderVolume(); }
void BuySellWidKplStock::vInputPriceChanged(double) { vReqInquiryMaxOrderVolume(); }

void BuySellWidKplStock::vReqInquiryMaxOrderVolume()
{
    // Whatever started this inquiry also settles the one that vUpdateTradingAccount left pending.
    inquiryPending = false;
    // Rights, conversion and put-back are missing on purpose of the display: their maximum is the
    // holding set by vUpdateCurrentPosition.
    if (business == opBuy || business == opHKBuy)
        reqInquiryMaxVolumeBuy();
    else if (business == opSell || business == opHKLotSell || business == opHKOddSell)
        reqInquiryMaxVolumeSell();
    else if (business == opBatch && direction == batchBuy)
        reqInquiryMaxVolumeBuy();
    else if (business == opBatch && direction == batchSell)
        reqInquiryMaxVolumeSell();
    else if (business == opRepo)
        reqInquiryMaxVolumeRepo();
}

void BuySellWidKplStock::reqInquiryMaxVolumeBuy() { reqInquiry('0', -1, false); }
void BuySellWidKplStock::reqInquiryMaxVolumeSell() { reqInquiry('1', -1, true); }
// Repo fixes the price type at 0 and so works without a choice in the box, unlike the two above.
void BuySellWidKplStock::reqInquiryMaxVolumeRepo() { reqInquiry('6', 0, false); }

// selection -1 takes the price type chosen in the form.
void BuySellWidKplStock::reqInquiry(char dir, int selection, bool sell)
{
    if (mySecInfo.securityID.isEmpty() || !userData)
        return;
    // The shareholder account depends on the exchange. A missing entry gives an empty string, and
    // fewer than four characters count as no account.
    const QString shareholder = userData->getmpDefaultShareholder().value(mySecInfo.exchangeID);
    if (shareholder.size() < 4)
        return;
    const double price = ui.doubleSpinBox_bs_price->entryValue();
    // Without a price there is no maximum to ask for. The sides differ just at the boundary:
    // exactly 0.00001 passes for a sell and not for a buy.
    if (sell ? price < 0.00001 : price <= 0.00001)
        return;
    if (selection < 0) {
        if (ui.comboBox_bs_ordertype->currentIndex() < 0)
            return;
        selection = ui.comboBox_bs_ordertype->currentData().toInt();
        if (selection < 0)
            return;
    }
    MIRUSTOCKAPI::CMIRUMkplInquiryMaxOrderVolumeField record;
    // Fields not set below, such as LotType outside the two Hong Kong sells, must be zero and not
    // leftover stack contents.
    std::memset(&record, 0, sizeof record);
    record.ExchangeID = mySecInfo.exchangeID;
    putFieldText(record.SecurityID, mySecInfo.securityID);
    putFieldText(record.ShareholderID, shareholder);
    record.Direction = dir;
    Util::SetExchangeOrderPriceType(ApiType(apiType), selection, record.OrderPriceType, record.TimeCondition,
                                    record.VolumeCondition);
    record.LimitPrice = price;
    if (business == opHKLotSell)
        record.LotType = '1';
    else if (business == opHKOddSell)
        record.LotType = '0';
    // Reset first, so the number of an earlier inquiry is not carried into this call.
    maxVolumeReqID = -1;
    userData->reqInquiryMaxOrderVolume(&record, maxVolumeReqID);
}

// ---------------------------------------------------------------- funds and buttons

void BuySellWidKplStock::showAvailableFunds()
{
    if (!userData)
        return;
    if (!userData->vGetTradingAccount()) {
        // A dash tells "no account data yet" apart from a real balance of 0.00.
        ui.lineEdit_bs_available->setText(QStringLiteral("-"));
        return;
    }
    const double money = business == opHKBuy ? userData->vGetUsefulMoneyTotal() : userData->vGetUsefulMoney();
    ui.lineEdit_bs_available->setText(QString::number(money, 'f', 2));
}

void BuySellWidKplStock::vUpdateTradingAccount()
{
    showAvailableFunds();
    // Funds are shown at once, but the inquiry is just marked, so a burst of account updates does
    // not send a request for each.
    inquiryPending = true;
}

void BuySellWidKplStock::vAllClicked()
{
    clearPortion();
    const QString text = ui.lineEdit_bs_maxvolume->text();
    // Text that is not a number, such as a dash, converts to 0 and so gives a volume of 0.
    const double value = text.isEmpty() ? 0 : text.toDouble();
    ui.spinBox_bs_volume->setValue(value > 0.0001 ? int(value) : 0);
    ui.spinBox_bs_volume->setFocus();
    ui.spinBox_bs_volume->selectAll();
}

void BuySellWidKplStock::vResetClicked()
{
    ui.lineEdit_bs_debtID->setText(QStringLiteral("-"));
    clearSecurity(true);
    if (completerEdit)
        completerEdit->setFocus();
}

} // namespace LOZ_SC_Space
