// Reactions of the panel's controls: orders and cancels from the price
// ladder, the highlight reset, the refusal of an order, the amount input,
// the covered-call box and the default price.
#include "InsertWid.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>

namespace LOZ_SC_Space {

// Columns 1 and 3 of a price row place a buy or a sell order at that row's price, and column 2
// only copies the price. The last row is the summary and never orders. A click in columns 0 or 4
// still copies the price into the box but sends nothing.
void InsertWid::slot_MDTable_clicked(QModelIndex index)
{
    if (currentKey.isEmpty() || !modelMarket || !index.isValid())
        return;
    const int summary = modelMarket->rowCount() - 1;
    const int row = index.row();
    const int col = index.column();
    if (col == 2) {
        if (row == summary)
            return;
        const double p = modelMarket->item(row, 2)->text().toDouble();
        if (p > 1e-6)
            ui.doubleSpinBox_insertwid_price->setValue(p);
        return;
    }
    // Blank or non-numeric text converts to 0, so a row without a price ends here, before the
    // price box is touched.
    const double price = modelMarket->item(row, 2)->text().toDouble();
    if (price < 1e-6)
        return;
    ui.doubleSpinBox_insertwid_price->setValue(price);
    const int volume = currentVolume();
    if (volume <= 0)
        return;
    bool isBuy = false;
    if (row != summary && col == 1)
        isBuy = true;
    else if (row != summary && col == 3)
        isBuy = false;
    else
        return;
    modelMarket->item(row, col)->setBackground(QColor(228, 90, 43));
    // Restarting the timer gives a second click within the interval its full highlight time.
    colorResetTimer->stop();
    colorResetTimer->start();
    insertOrder(currentPriceType(), price, volume, isBuy);
}

void InsertWid::slot_changeback_color()
{
    if (!modelMarket)
        return;
    // The bound leaves out the summary row: with 7 rows, rows 0 to 5 are repainted.
    for (int r = 0; r + 1 < modelMarket->rowCount(); ++r) {
        modelMarket->item(r, 1)->setBackground(QColor(255, 230, 230));
        modelMarket->item(r, 3)->setBackground(QColor(230, 255, 230));
    }
}

void InsertWid::slot_MDTable_doubleclicked(QModelIndex index)
{
    WindowManager *wm = WindowManager::instance();
    if (wm->JudgeIsDisableTrade(this))
        return;
    if (currentKey.isEmpty() || !modelMarket || !index.isValid() || !pUserData)
        return;
    const int summary = modelMarket->rowCount() - 1;
    // This is a copy taken before the prompt, so own-order lists rebuilt while the user decides do
    // not change what gets cancelled. QMap::value yields an empty vector for a row without own
    // orders and adds no entry to the map.
    QVector<CRevocableOrderField> orders;
    if (index.column() == 0)
        orders = index.row() == summary ? vecOwnBuy : ownBuyByRow.value(index.row());
    else if (index.column() == 4)
        orders = index.row() == summary ? vecOwnSell : ownSellByRow.value(index.row());
    else
        return;
    if (orders.isEmpty())
        return;
    if (wm->isCancelOrderConfirm &&
        popupConfirm(QCoreApplication::translate("InsertWid", "撤单确认"),
                     QCoreApplication::translate("InsertWid", "是否确认撤单？")) != QMessageBox::Yes)
        return;
    for (const CRevocableOrderField &o : qAsConst(orders)) {
        int requestID = -1;
        pUserData->reqOrderActionByOrderSysID(QString::fromLatin1(o.OrderSysID), requestID);
    }
}

void InsertWid::slot_RspOrderInsert(QString securityKey, char, int errorID, QString errorMsg, int, QString,
                                    int requestID)
{
    // Only a failure that carries this panel's current request number, for the security still
    // shown, is reported. The codes are trimmed because padding on either side would otherwise
    // make equal codes differ.
    if (requestID != nInsertRequestID || errorID == 0 || securityKey.trimmed() != currentKey.trimmed() ||
        errorMsg.isEmpty())
        return;
    // The text is shown as markup for its line break, so the message is escaped and its own
    // special characters appear literally.
    popupInfo(QCoreApplication::translate("InsertWid", "报单错误原因：<br>") + QStringLiteral("[#") +
              QString::number(errorID) + QLatin1Char(']') + errorMsg.toHtmlEscaped(),
              MsgBoxText::Markup);
}

void InsertWid::slot_inputamount_valueChanged(double val)
{
    WindowManager *wm = WindowManager::instance();
    if (!wm->isEnableInsertAmount)
        return;
    const double price = ui.doubleSpinBox_insertwid_price->entryValue();
    int v = 0;
    if (price > 1e-6) {
        const double unit = wm->InsertAmountUnitType == 2 ? 10000.0 : wm->InsertAmountUnitType == 3 ? 100000000.0 : 1.0;
        const int step = volumeStep();
        const qint64 volume = Util::VolumeForAmount(unit * val, price, step, int(amountMultiplier()));
        // The cap is the largest multiple of the step that fits an int: with a step of 100 it is
        // 2147483647 - 47 = 2147483600, so capping cannot leave an odd lot. The step is a divisor
        // here and must not be 0.
        v = int(std::min<qint64>(volume, 2147483647 - 2147483647 % step));
        // An amount too small for one valid order gives 0 instead of a partial volume: with step
        // 100 and volumeLimit[0] of 200, a result of 100 becomes 0.
        if (v < std::max(step, security.volumeLimit[0]))
            v = 0;
    }
    PriceBox *box = volumeBox();
    // Keeps the computed volume from going out as a volume edit, whose handler could work back on
    // the amount.
    const QSignalBlocker block(box);
    box->setValue(v);
}

void InsertWid::slot_covered_enable(int state)
{
    QComboBox *box = ui.comboBox_insertwid_offsetflag;
    if (state > 0) {
        box->setItemText(0, QStringLiteral("备兑"));
        box->setCurrentIndex(0);
        box->setEnabled(false);
        // The filter is off while the box is locked on 备兑, and unticking puts it back.
        box->removeEventFilter(this);
    } else {
        box->setItemText(0, QStringLiteral("自动"));
        box->setCurrentIndex(0);
        box->setEnabled(true);
        box->installEventFilter(this);
    }
}

void InsertWid::slot_FIDefaultPriceChanged()
{
    applyDefaultPrice(true);
}

void InsertWid::applyDefaultPrice(bool force)
{
    if (!force && Util::JudgeEffectivePrice(ui.doubleSpinBox_insertwid_price->value()))
        return;
    // Offered: never written into a box the user is typing in.
    const double candidate = defaultPrice();
    if (Util::JudgeEffectivePrice(candidate))
        ui.doubleSpinBox_insertwid_price->offer(candidate);
}

double InsertWid::defaultPrice() const
{
    // A quote kept from before the security was last released is not a
    // price to start from: the first live quote fills the box.
    if (!pUserData || !pUserData->isLev1QuoteLive(currentKey))
        return 0;
    WindowManager *wm = WindowManager::instance();
    int gear = 0;
    if (nApiType == ApiType_Stock || nApiType == ApiType_Credit)
        gear = wm->DefaultPriceGear_FlashInsert_SC;
    else if (nApiType == ApiType_SOption)
        gear = wm->DefaultPriceGear_FlashInsert_O;
    const bool limits = security.furtherInteger != 0;
    if (gear == 1)
        return limits ? md.upperLimitPrice : md.lastPrice;
    // Gears 2 to 11 map to depth indices 0 to 9: gear 6 reads depth[4], the best ask, and gear 7
    // reads depth[5], the best bid. Any gear not handled here falls through to the last price.
    if (gear >= 2 && gear <= 11)
        return md.depth[gear - 2].price;
    if (gear == 12)
        return limits ? md.lowerLimitPrice : md.lastPrice;
    return md.lastPrice;
}

} // namespace LOZ_SC_Space
