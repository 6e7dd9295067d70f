// Cash-account order placement: the checks in their order, the
// confirmation, one platform record per order and the split of a batch.
#include "BuySellWidKplStock.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include "MiruStockTraderApi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <cstring>

namespace LOZ_SC_Space {

// Turns one press of the order button into platform orders. vOrderInsert copies the form into a
// StockOrderInput, and checkInputs, confirmationText and fillInputOrderField then work from that
// copy, though they still read business to tell the operations apart. Checks come first, then the
// optional confirmation, then sending, either as one record or as the pieces of a batch.
// businessDirection supplies the direction code and gives 0 for an operation it does not know.
char BuySellWidKplStock::businessDirection() const
{
    if (business == opBuy || business == opHKBuy)
        return '0';
    if (business == opSell || business == opHKLotSell || business == opHKOddSell)
        return '1';
    if (business == opBatch)
        return direction == batchBuy ? '0' : direction == batchSell ? '1' : 0;
    if (business == opRepo)
        return '6';
    if (business == opRation)
        return 'f';
    if (business == opConversion)
        return 't';
    if (business == opPutback)
        return 'u';
    return 0;
}

// Stops at the first failure, so the user sees one message at a time, and the order of the tests
// decides which. The shareholder test comes last and moves no focus, since no field on the form
// can correct it.
bool BuySellWidKplStock::checkInputs(const StockOrderInput &in)
{
    // Returns false so that a check can report and leave in one statement. The text is selected as
    // well as focused, so the next keystroke replaces the refused value.
    auto refuse = [this](const QString &text, QWidget *focus) {
        WindowManager::instance()->popupMsgBoxInfo(text, this, QString());
        if (focus) {
            focus->setFocus();
            if (auto *edit = qobject_cast<QLineEdit *>(focus))
                edit->selectAll();
            else if (auto *box = qobject_cast<QAbstractSpinBox *>(focus))
                box->selectAll();
        }
        return false;
    };
    const bool batch = business == opBatch;
    if (in.securityKey.isEmpty())
        return refuse(tr("当前证券代码无效，请重新输入！"), completerEdit);
    // Rights-like orders skip both price tests because their price does not come from the price
    // box.
    if (!isRightsLike()) {
        // Refused before any confirmation, the box keeping what was typed.
        const QString price = priceBoxRefusal(in.selection);
        if (!price.isEmpty())
            return refuse(price, ui.doubleSpinBox_bs_price);
        // Compares with a small threshold instead of exact zero, because the price is a double: 0
        // is refused, 0.001 passes.
        if (in.price < 0.00001)
            return refuse(tr("委托价格无效，请重新输入！"), ui.doubleSpinBox_bs_price);
    }
    const QString typed = volumeBoxRefusal(batch);
    if (!typed.isEmpty())
        return refuse(typed, ui.spinBox_bs_volume);
    if (in.total <= 0)
        return refuse(tr("委托数量无效，请重新输入！"), ui.spinBox_bs_volume);
    if (batch) {
        if (in.single <= 0)
            return refuse(tr("单笔数量无效，请重新输入！"), ui.spinBox_bs_volume);
        if (in.single > in.total)
            return refuse(tr("单笔数量不能大于委托总数量，请重新输入！"), ui.spinBox_bs_volume);
        // The minimum applies only when the volume is really split. With a total of 50 and a
        // single volume of 50 there is one order, and this test is passed over.
        if (in.single < in.total && in.single < minimumVolume(in.selection))
            return refuse(tr("单笔数量不能小于最小交易量，请重新输入！"), ui.spinBox_bs_volume);
        // Counted in orders, not in integer quotients: 1005 by 10 is 101 orders.
        if (pieceCount(in.total, in.single) > 100)
            return refuse(tr("最多拆单笔数限制为100笔，请重新输入！"), ui.spinBox_bs_singlevolume);
    }
    if (!userData || !userData->getmpDefaultShareholder().contains(in.exchange)) {
        const QString text = tr("下单失败，股东账户不存在：") + Util::ParseExchangeName(ApiType(apiType), in.exchange);
        WindowManager::instance()->LogDetail(text, LogLevel::info);
        WindowManager::instance()->popupMsgBoxInfo(text, this, QString());
        return false;
    }
    return true;
}

// Builds one record for the given volume, which is the whole total for a single order and one
// piece for a batch. Returns false after its own message if the shareholder ID is empty.
bool BuySellWidKplStock::fillInputOrderField(MIRUSTOCKAPI::CMIRUMkplInputOrderField &record,
                                             const StockOrderInput &in, int volume)
{
    // The caller reuses one record for the pieces of a batch, so it is wiped each time; fields not
    // set below go out as zero.
    std::memset(&record, 0, sizeof record);
    // Differs from the test in checkInputs, which asks whether the exchange has an entry at all.
    // This one also catches an entry whose ID is empty.
    if (in.shareholderID.isEmpty()) {
        const QString text = tr("下单失败，股东账户不存在：") + Util::ParseExchangeName(ApiType(apiType), in.exchange);
        WindowManager::instance()->LogDetail(text, LogLevel::info);
        WindowManager::instance()->popupMsgBoxInfo(text, this, QString());
        return false;
    }
    record.ExchangeID = in.exchange;
    record.Direction = in.direction;
    record.LimitPrice = in.price;
    record.VolumeTotalOriginal = volume;
    record.ForceCloseReason = '0';
    record.Operway = '3';
    putFieldText(record.ShareholderID, in.shareholderID);
    putFieldText(record.SecurityID, in.securityID);
    putFieldText(record.InvestorID, in.investorID);
    Util::SetExchangeOrderPriceType(ApiType(apiType), in.selection, record.OrderPriceType, record.TimeCondition,
                                    record.VolumeCondition);
    record.LotType = in.lotType;
    return true;
}

// The text is shown as markup because of its line breaks, so the security ID and name are escaped
// to keep their characters from being read as tags. userData must not be null; vOrderInsert has
// checked it by then.
QString BuySellWidKplStock::confirmationText(const StockOrderInput &in) const
{
    QString text = tr("证券代码：") + escaped(in.securityID) + tr("<br>证券名称：") +
                   escaped(userData->vTranslate2SecurityName(in.securityKey)) + tr("<br>买卖方向：") +
                   Util::ParseDirection(ApiType(apiType), in.direction) + tr("<br>报单类别：") +
                   Util::ParseExchangeOrderPriceType(ApiType(apiType), in.selection) + tr("<br>委托价格：") +
                   Util::GetSentPriceText(in.price);
    if (business == opBatch)
        text += tr("<br>委托总量：") + QString::number(in.total) + tr("<br>单笔数量：") + QString::number(in.single);
    else
        text += tr("<br>委托数量：") + QString::number(in.total);
    return text + QStringLiteral("<br>");
}

void BuySellWidKplStock::vOrderInsert()
{
    // A press that arrives while sending is set is dropped without a message.
    if (!userData || sending)
        return;
    StockOrderInput in;
    in.securityKey = securityKey;
    in.securityID = mySecInfo.securityID;
    in.exchange = mySecInfo.exchangeID;
    in.investorID = userData->getDefaultInvestorID();
    // value() gives an empty ID for an exchange without an entry; checkInputs refuses that case
    // before anything is sent.
    in.shareholderID = userData->getmpDefaultShareholder().value(in.exchange);
    in.direction = businessDirection();
    if (isRightsLike()) {
        in.selection = 0;
        in.price = mySecInfo.referenceValue;
    } else {
        // The selection is the item's data, not its index, and falls back to 0 when nothing is
        // selected.
        in.selection = ui.comboBox_bs_ordertype->currentIndex() >= 0 ? ui.comboBox_bs_ordertype->currentData().toInt()
                                                                     : 0;
        in.price = ui.doubleSpinBox_bs_price->entryValue();
    }
    in.total = int(ui.spinBox_bs_volume->entryVolume());
    in.single = int(ui.spinBox_bs_singlevolume->entryVolume());
    // Character '0' and numeric 0 differ here: odd-share sells carry '0', while operations outside
    // Hong Kong leave the field as a zero byte.
    in.lotType = business == opHKBuy || business == opHKLotSell ? '1' : business == opHKOddSell ? '0' : 0;
    if (!checkInputs(in))
        return;

    const bool single = business == opBuy || business == opSell || business == opRepo || isRightsLike() ||
                        isHKOperation(business);
    const bool batch = business == opBatch;
    resetLedger();
    // An operation in neither group ends here, with the ledger reset but nothing confirmed or
    // sent.
    if (!single && !batch)
        return;
    if (WindowManager::instance()->isInsertOrderConfirm &&
        !confirmBox(this, tr("报单确认"), confirmationText(in), MsgBoxText::Markup))
        return;

    MIRUSTOCKAPI::CMIRUMkplInputOrderField record;
    if (single) {
        // Filled before beginSend, so a missing shareholder ID ends the press before a send has
        // been started.
        if (!fillInputOrderField(record, in, in.total))
            return;
        beginSend(1);
        // The callback refills the shared record for each piece, so it must stay alive for the
        // whole call. A false result leaves without finishSend.
        sendOrder(&record);
    } else if (!sendInPieces(in.total, in.single, &record,
                             [&](int piece) { return fillInputOrderField(record, in, piece); })) {
        return;
    }
    finishSend();
}

} // namespace LOZ_SC_Space
