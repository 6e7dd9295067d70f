// Margin-account sending: cash repayments, collateral transfers and
// returns of securities, orders and batch orders with their checks and
// confirmations, the fee repayment after a return, and the cancels of
// orders and credit transfers by double click.
#include "BuySellWidKplCredit.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include "MiruCreditTraderApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cstring>

namespace LOZ_SC_Space {

namespace {

// A designated debt's text as the confirmations print it.
QString debtLine(const QString &debt)
{
    // Text shorter than four characters counts as no debt number and prints as unspecified. A real
    // one is escaped because the confirmations are shown as markup.
    return debt.size() < 4 ? QStringLiteral("未指定") : debt.toHtmlEscaped();
}

} // namespace

// Maps the current business to the direction code that goes into the order record and picks the
// wording of the confirmation. Zero means there is no order direction, as for cash repayment,
// direct return and collateral transfer, which do not pass through sendOrders().
char BuySellWidKplCredit::businessDirection() const
{
    if (business == opCollateralBuy)
        return '0';
    if (business == opCollateralSell)
        return '1';
    if (business == opMarginBuy)
        return 'i';
    if (business == opShortSell)
        return 'j';
    if (business == opSellRepay)
        return 'k';
    if (business == opBuyReturn)
        return 'l';
    if (business == opRation)
        return 'f';
    if (business == opConversion)
        return 't';
    if (business == opPutback)
        return 'u';
    if (business == opBatch) {
        // Indexed by the batch kind, so the order must follow batchBuy, batchSell, batchMarginBuy
        // and batchShortSell. Direction 2, for example, gives 'i', the same code as a single
        // margin buy. Values outside 0 to 3, such as an empty selection, give 0 instead of reading
        // past the table.
        static const char codes[4] = {'0', '1', 'i', 'j'};
        return direction >= 0 && direction < 4 ? codes[direction] : 0;
    }
    return 0;
}

// Shows the reason, then puts the cursor in the field at fault with its content selected, so that
// the next typing replaces it. The focus widget may be null, in which case the message is all that
// happens.
void BuySellWidKplCredit::refuse(const QString &text, QWidget *focus)
{
    infoBox(this, text);
    if (!focus)
        return;
    focus->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        edit->selectAll();
    else if (auto *box = qobject_cast<QAbstractSpinBox *>(focus))
        box->selectAll();
}

// A missing account object and an exchange without a shareholder id both end as an empty string
// and share one failure path. The message is already shown when this returns false, so callers
// just stop.
bool BuySellWidKplCredit::shareholderOf(char exchange, QString &out)
{
    out = userData ? userData->getmpDefaultShareholder().value(exchange) : QString();
    if (!out.isEmpty())
        return true;
    const QString text = tr("下单失败，股东账户不存在：") + Util::ParseExchangeName(ApiType(apiType), exchange);
    WindowManager::instance()->LogDetail(text, LogLevel::info);
    infoBox(this, text);
    return false;
}

// Builds one complete order from the values read at the press of the button; the volume is
// separate because a batch calls this again for each piece with a different one. On false the
// record is left zeroed and must not be sent.
bool BuySellWidKplCredit::fillInputOrderField(MIRUCREDITAPI::CMIRUMkplInputOrderField &record,
                                              const CreditOrderInput &in, int volume)
{
    // The same record is refilled for successive pieces, so clearing it first keeps bytes of the
    // previous order out and leaves the fields not set below at zero.
    std::memset(&record, 0, sizeof record);
    QString shareholder;
    // This also covers a null userData, which the lines below dereference without a check of their
    // own.
    if (!shareholderOf(in.exchange, shareholder))
        return false;
    record.ExchangeID = in.exchange;
    putFieldText(record.InvestorID, userData->getDefaultInvestorID());
    putFieldText(record.ShareholderID, shareholder);
    putFieldText(record.SecurityID, in.securityID);
    record.Direction = in.direction;
    record.LimitPrice = in.price;
    record.VolumeTotalOriginal = volume;
    // The one selection index decides price type, time condition and volume condition together, so
    // the three fields should not be set separately.
    Util::SetExchangeOrderPriceType(ApiType(apiType), in.selection, record.OrderPriceType, record.TimeCondition,
                                    record.VolumeCondition);
    record.Operway = '3';
    record.ForceCloseReason = '0';
    // Empty unless a debt was designated for a single order; batch orders go out without a debt
    // number.
    putFieldText(record.SDebtNo, in.debtNo);
    record.CreditPositionType = in.quotaType;
    return true;
}

void BuySellWidKplCredit::vOrderInsert()
{
    // A press while an earlier send is still running is dropped silently, which keeps one order
    // from going out twice.
    if (!userData || sending)
        return;
    // Cash repayment is the exception because it moves money and needs no security.
    if (securityKey.isEmpty() && business != opCashRepay) {
        refuse(tr("当前证券代码无效，请重新输入！"), completerEdit);
        return;
    }
    // The three senders do their own checks and confirmations. A business that matches none of the
    // branches sends nothing.
    if (business == opCashRepay)
        sendCashRepayment();
    else if (business == opDirectReturn || business == opCollateralTransfer)
        sendCreditTransfer();
    else if (business == opCollateralBuy || business == opCollateralSell || business == opMarginBuy ||
             business == opShortSell || business == opBatch || business == opSellRepay || business == opBuyReturn ||
             isRightsLike())
        sendOrders();
}

void BuySellWidKplCredit::sendCashRepayment()
{
    const PriceBox *box = ui.doubleSpinBox_bs_moneyrepay;
    // Refused as typed: "1e308" is not 1308, nor "-100" 100.
    if (!box->entryText().isEmpty() && !box->entryTaken()) {
        refuse(entryRefusal(box, tr("还款金额")), ui.doubleSpinBox_bs_moneyrepay);
        return;
    }
    const double amount = box->entryValue();
    // An empty box passes the check above and is left to this one, which also refuses zero.
    if (amount <= 0) {
        refuse(tr("划转金额无效，请重新输入！"), ui.doubleSpinBox_bs_moneyrepay);
        return;
    }
    const QString debt = ui.lineEdit_bs_debtID->text();
    // A debt must be picked from the table only while repayment to a designated debt is in force.
    if (debtDesignated() && debt.size() < 3) {
        infoBox(this, tr("请点击表格，选择待还款的指定负债！"));
        return;
    }
    if (WindowManager::instance()->isInsertOrderConfirm &&
        !confirmBox(this, tr("确认"),
                    tr("划转方向：现金还款") + tr("<br>划转金额：") + QString::number(amount, 'f', 2) +
                        tr("<br>负债编号：") + debtLine(debt) + QStringLiteral("<br>"), MsgBoxText::Markup))
        return;
    // Forgets the id of the previous request, so that a failed send does not leave the old one
    // behind to be matched with a later answer.
    reqIdTransferFund = -1;
    const int code = userData->reqTransferFund('f', amount, QString(), QString(), QString(), debt, reqIdTransferFund);
    if (code != 0)
        infoBox(this, tr("现金还款发送失败（返回码 %1）").arg(code));
}

// There are three outcomes: true with the fee set; false with an empty refusal when no fee
// repayment was asked for; false with a refusal text when it was asked for but the debt is unknown
// or has nothing left to pay. The fee is not written on false. The caller must have a valid
// userData.
bool BuySellWidKplCredit::feeOfDesignatedDebt(double &fee, QString &refusal) const
{
    const QString debt = ui.lineEdit_bs_debtID->text();
    if (!ui.checkBox_bs_bothmoneyrepay->isChecked() || !debtDesignated() || debt.size() <= 3)
        return false;
    const auto *d = userData->getCreditDebt().value(debt, nullptr);
    if (!d) {
        refusal = tr("未找到对应的融券负债信息！");
        return false;
    }
    // Amounts are doubles, so a tiny remainder counts as paid: 0.000004 is refused here, while
    // 0.01 goes out.
    if (d->UnpaidInterestFee < 0.00001) {
        refusal = tr("该融券负债的费用已还清！");
        return false;
    }
    fee = d->UnpaidInterestFee;
    return true;
}

// Runs after a return of securities has been sent. The refusal text is shown here and not by the
// senders, which use their own lookup just for the confirmation, so the user sees it once. The
// request id is not kept, and reqIdTransferFund stays as it was.
void BuySellWidKplCredit::repayFee()
{
    double fee = 0;
    QString refusal;
    if (feeOfDesignatedDebt(fee, refusal))
        userData->reqTransferFund('f', fee, QString(), QString(), QString(), ui.lineEdit_bs_debtID->text());
    else if (!refusal.isEmpty())
        infoBox(this, refusal);
}

// Serves both the direct return of borrowed securities and the collateral transfer; they share the
// volume checks and the request, and differ in the code, the debt number and the fee that may
// follow.
void BuySellWidKplCredit::sendCreditTransfer()
{
    const QString typed = entryRefusal(ui.spinBox_bs_volume, tr("数量"));
    if (!typed.isEmpty()) {
        refuse(typed, ui.spinBox_bs_volume);
        return;
    }
    const int volume = int(ui.spinBox_bs_volume->entryVolume());
    if (volume < 1) {
        refuse(tr("数量无效，请重新输入！"), ui.spinBox_bs_volume);
        return;
    }
    const bool giveBack = business == opDirectReturn;
    const QString debt = ui.lineEdit_bs_debtID->text();
    if (giveBack && debtDesignated() && debt.size() < 3) {
        infoBox(this, tr("请点击表格，选择待还券的指定负债！"));
        return;
    }
    // For a collateral transfer the price type list holds the transfer direction: transferOut (1)
    // gives 'b', and anything else, including transferIn (0), gives 'a'. A return ignores the list
    // and uses 'm'.
    const char code = giveBack ? 'm' : selectedPriceType() == transferOut ? 'b' : 'a';
    double fee = 0;
    QString feeRefusal;
    // Worked out before the confirmation so that the amount can be shown there.
    const bool withFee = giveBack && feeOfDesignatedDebt(fee, feeRefusal);
    if (WindowManager::instance()->isInsertOrderConfirm) {
        QString text = tr("证券代码：") + escaped(mySecInfo.securityID) + tr("<br>证券名称：") +
                       escaped(userData->vTranslate2SecurityName(securityKey)) +
                       (giveBack ? tr("<br>划转方向：现券还券")
                                 : code == 'a' ? tr("<br>划转方向：担保品转入") : tr("<br>划转方向：担保品转出")) +
                       tr("<br>划转数量：") + QString::number(volume);
        if (giveBack)
            text += tr("<br>负债编号：") + debtLine(debt);
        // The fee that goes out with the return is part of what is confirmed.
        if (withFee)
            text += tr("<br>一并还款：") + QString::number(fee, 'f', 2);
        if (!confirmBox(this, tr("确认"), text + QStringLiteral("<br>"), MsgBoxText::Markup))
            return;
    }
    reqIdCreditTransfer = -1;
    // The debt number goes along only with a return to a designated debt, so text left in the debt
    // field cannot attach itself to a collateral transfer.
    const int result = userData->reqCreditTransfer(mySecInfo.securityID, mySecInfo.exchangeID, code, volume,
                                                   giveBack && debtDesignated() ? debt : QString(),
                                                   reqIdCreditTransfer);
    // Leaving here also skips the fee repayment, so no fee is paid for a return that was not sent.
    if (result != 0) {
        infoBox(this, tr("划转发送失败（返回码 %1）").arg(result));
        return;
    }
    if (giveBack)
        repayFee();
}

// Reminds the user of the last return date of a short sale unless the reminder was switched off
// for the current trading day. Returns whether it was shown. Neither button cancels the order; the
// caller goes on in both cases.
bool BuySellWidKplCredit::showExpiryTip()
{
    const auto *login = static_cast<MIRUCREDITAPI::CMIRUMkplRspUserLoginField *>(userData->vGetRspUserLogin());
    const QString day = login ? Util::fieldText(login->TradingDay).trimmed() : QString();
    const QString seen = userData->getExpireDayTipsTradingDay().trimmed();
    // Both days must be known to suppress the tip. If the login carries no trading day, the tip
    // appears again even after it was switched off.
    if (!day.isEmpty() && !seen.isEmpty() && day == seen)
        return false;
    const MsgBoxButtons buttons{{QMessageBox::Ok, {tr("确 定"), QString()}},
                                {QMessageBox::YesToAll, {tr("本次登录不再提示"), QString()}}};
    const int chosen = WindowManager::instance()->popupMsgBoxConfirmCustomButtons(
        tr("特别提示"),
        tr("特别提示：融券卖出交易成交后该笔融券负债\n最后归还日为系统中所显示的该证券到期日期，\n"
           "请您交易后务必关注负债的最后归还日。\n"),
        buttons, this);
    if (chosen == QMessageBox::YesToAll) {
        userData->setExpireDayTipsTradingDay(day);
        WindowManager::instance()->LogDetail(
            tr("信用下单_") + securityKey + tr(": 已勾选 融券到期日提示的本次登录不再提示"), LogLevel::info);
    }
    return true;
}

// Works in a fixed order: read the inputs, check them, ask for confirmation, send. All refusals
// that depend on the inputs come before the confirmation, so the user is not asked to confirm an
// order that would then be turned down.
void BuySellWidKplCredit::sendOrders()
{
    if (business == opShortSell)
        showExpiryTip();
    const bool batch = business == opBatch;
    CreditOrderInput in;
    in.securityID = mySecInfo.securityID;
    in.exchange = mySecInfo.exchangeID;
    in.direction = businessDirection();
    // Rights issues, conversion and put-back take their price from the security's reference value;
    // the price type list and price box are not read for them.
    if (isRightsLike()) {
        in.selection = 0;
        in.price = mySecInfo.referenceValue;
    } else {
        // With nothing selected the index can be negative; it is raised to 0 so that a valid entry
        // reaches the price type functions.
        in.selection = std::max(0, selectedPriceType());
        in.price = ui.doubleSpinBox_bs_price->entryValue();
        // Refused before any confirmation, the box keeping what was typed.
        const QString refusal = priceBoxRefusal(in.selection);
        // A positive price is required for each price type in the list, not just for limit orders.
        if (!refusal.isEmpty() || in.price < 0.00001) {
            refuse(refusal.isEmpty() ? tr("委托价格无效，请重新输入！") : refusal, ui.doubleSpinBox_bs_price);
            return;
        }
    }
    // The numbers are taken first but not used until the box check below has accepted what was
    // typed.
    in.total = int(ui.spinBox_bs_volume->entryVolume());
    in.single = int(ui.spinBox_bs_singlevolume->entryVolume());
    const QString typed = volumeBoxRefusal(batch);
    if (!typed.isEmpty()) {
        refuse(typed, ui.spinBox_bs_volume);
        return;
    }
    if (in.total <= 0) {
        refuse(tr("委托数量无效，请重新输入！"), ui.spinBox_bs_volume);
        return;
    }
    if (batch) {
        // Must come before the piece count, which needs a positive piece size.
        if (in.single <= 0) {
            refuse(tr("单笔数量无效，请重新输入！"), ui.spinBox_bs_volume);
            return;
        }
        if (in.single > in.total) {
            refuse(tr("单笔数量不能大于委托总数量，请重新输入！"), ui.spinBox_bs_volume);
            return;
        }
        // A piece equal to the total is one plain order and skips this test. With a minimum of
        // 100, a total of 500 in pieces of 50 is refused here.
        if (in.single < in.total && in.single < minimumVolume(in.selection)) {
            refuse(tr("单笔数量不能小于最小交易量，请重新输入！"), ui.spinBox_bs_volume);
            return;
        }
        // Counted in orders, not in integer quotients: 1005 by 10 is 101 orders.
        if (pieceCount(in.total, in.single) > 100) {
            refuse(tr("最多拆单笔数限制为100笔，请重新输入！"), ui.spinBox_bs_singlevolume);
            return;
        }
    }
    const QString debt = ui.lineEdit_bs_debtID->text();
    if (debtDesignated() && debt.size() < 3) {
        infoBox(this, business == opBuyReturn ? tr("请点击表格，选择待还券的指定负债！")
                                              : tr("请点击表格，选择待还款的指定负债！"));
        return;
    }
    // Looked up again when the record is filled; asking here reports a missing shareholder before
    // the confirmation instead of after it.
    QString shareholder;
    if (!shareholderOf(in.exchange, shareholder))
        return;

    if (!batch) {
        in.debtNo = debtDesignated() ? debt : QString();
        // Buying back must match the kind of position the debt was opened with, so the type is
        // copied from the debt. Without a designated or known debt it stays at the default '0'.
        if (business == opBuyReturn) {
            if (const auto *d = userData->getCreditDebt().value(in.debtNo, nullptr))
                in.quotaType = d->CreditPositionType;
        }
    }
    // For short selling the radio button decides the type. This stands outside the batch test, so
    // it can apply to batch orders too.
    if (isShortSellLike())
        in.quotaType = ui.radioButton_bs_quotatype_Normal->isChecked() ? '0' : '1';

    double fee = 0;
    QString feeRefusal;
    const bool withFee = business == opBuyReturn && feeOfDesignatedDebt(fee, feeRefusal);
    if (WindowManager::instance()->isInsertOrderConfirm) {
        const QString word = business == opRation       ? tr("配售")
                             : business == opConversion ? tr("转股")
                             : business == opPutback    ? tr("回售")
                                                        : tr("证券");
        const QString name = isRightsLike() ? mySecInfo.name : userData->vTranslate2SecurityName(securityKey);
        // Keyed by the codes of businessDirection(); a code added there needs an entry here, or
        // the confirmation shows an empty direction.
        static const QMap<char, QString> lines{{'0', QStringLiteral("担保品买入")}, {'1', QStringLiteral("担保品卖出")},
                                               {'i', QStringLiteral("融资买入")},   {'j', QStringLiteral("融券卖出")},
                                               {'k', QStringLiteral("卖券还款")},   {'l', QStringLiteral("买券还券")},
                                               {'f', QStringLiteral("配股配债")},   {'t', QStringLiteral("债券转股")},
                                               {'u', QStringLiteral("债券回售")}};
        QString text = word + tr("代码：") + escaped(in.securityID) + QStringLiteral("<br>") + word + tr("名称：") +
                       escaped(name) + tr("<br>报单方向：") + lines.value(in.direction) +
                       (batch ? tr("(批量)") : QString()) + tr("<br>报单类型：") +
                       Util::ParseExchangeOrderPriceType(ApiType(apiType), in.selection) + tr("<br>委托价格：") +
                       Util::GetSentPriceText(in.price) + tr("<br>委托数量：") + QString::number(in.total);
        if (business == opBuyReturn || business == opSellRepay)
            text += tr("<br>负债编号：") + debtLine(debt);
        if (batch)
            text += tr("<br>单笔数量：") + QString::number(in.single);
        if (withFee)
            text += tr("<br>一并还款：") + QString::number(fee, 'f', 2);
        if (!confirmBox(this, tr("确认"), text + QStringLiteral("<br>"), MsgBoxText::Markup))
            return;
    }

    MIRUCREDITAPI::CMIRUMkplInputOrderField record;
    int firstResult = 0;
    if (!batch) {
        // Filled before beginSend(), so that a failure can return without leaving a started send
        // that finishSend() never closes.
        if (!fillInputOrderField(record, in, in.total))
            return;
        beginSend(1);
        firstResult = sendOrder(&record);
    } else if (!sendInPieces(in.total, in.single, &record,
                             [&](int piece) { return fillInputOrderField(record, in, piece); })) {
        return;
    }
    finishSend();
    // The fees go out only with a return that left.
    if (business == opBuyReturn && firstResult == 0)
        repayFee();
}

// ---------------------------------------------------------------- cancels

void BuySellWidKplCredit::vTableDoubleClicked(QModelIndex index)
{
    if (!userData)
        return;
    const QString key = rowKeyText(index);
    if (tableID == TableHeaderId_CreditCITodayRevocableOrder) {
        const auto *orders = static_cast<CreditOrderMap *>(userData->vGetOrderMap());
        // The default iterator is a placeholder for a missing map; the null test in the next
        // condition comes first, so it is never compared.
        const auto it = orders ? orders->constFind(key) : CreditOrderMap::const_iterator();
        if (!orders || it == orders->constEnd() || !it->orderRecord)
            return;
        // Taken as a copy, so the fields passed to the cancel do not depend on the map keeping its
        // record.
        const MIRUCREDITAPI::CMIRUMkplOrderField o = *it->orderRecord;
        cancelOrderOfRow(key, o.SecurityID, o.ExchangeID, o.Direction, o.OrderStatus);
    } else if (tableID == TableHeaderId_CreditCICancelCreditTransferRecord) {
        auto *transfer = key.isEmpty() ? nullptr : userData->getCreditCreditTransferDetail().value(key, nullptr);
        if (!transfer) {
            infoBox(this, tr("信用划转撤单失败，未找到有效的柜台委托号"));
            return;
        }
        // Cancels have their own confirmation setting, separate from the one for sending orders.
        if (WindowManager::instance()->isCancelOrderConfirm) {
            const QString text =
                tr("证券代码：") + escaped(Util::fieldText(transfer->SecurityID)) + tr("<br>证券名称：") +
                escaped(userData->Translate2SecurityName(transfer->SecurityID, transfer->ExchangeID)) +
                tr("<br>划转方向：") + Util::ParseDirection(ApiType(apiType), transfer->TransferDirection) +
                tr("<br>委托号：") + escaped(Util::fieldText(transfer->OrderSysID)) + tr("<br><br>是否确认撤单？");
            if (!confirmBox(this, tr("撤单确认"), text, MsgBoxText::Markup))
                return;
        }
        reqIdCancelCreditTransfer = -1;
        const int code = userData->reqCancelCreditTransferByField(transfer, reqIdCancelCreditTransfer);
        if (code != 0)
            infoBox(this, tr("撤销请求发送失败（返回码 %1）").arg(code));
    }
}

} // namespace LOZ_SC_Space
