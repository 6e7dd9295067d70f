// Order entry around the variants: the form's own slots, portions of the
// maximum volume, the inquiry throttle and its answer, the answer ledger of
// a send with the result texts, and the high-risk note.
#include "BuySellWid.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace LOZ_SC_Space {

// ---------------------------------------------------------------- form slots

void BuySellWid::slot_comboboxdirection_currentIndexChanged(int index)
{
    // The variant takes in the new direction first; the limit price is refreshed after it, so the
    // refresh works on the state the change left.
    vDirectionChanged(index);
    vUpdateLimitPrice();
}

void BuySellWid::slot_comboboxordertype_currentIndexChanged(int index)
{
    vOrderTypeChanged(index);
    vUpdateLimitPrice();
}

void BuySellWid::slot_inputprice_valueChanged(double val)
{
    // A price the box did not take gives no maximum, nor does a late answer
    // to an inquiry for an earlier price.
    if (!ui.doubleSpinBox_bs_price->entryTaken()) {
        // With the id at -1, slot_RspInquiryMaxOrderVolumeFinished finds no match for an inquiry
        // still under way and drops its answer.
        maxVolumeReqID = -1;
        if (vIsShowMaxVolume())
            ui.lineEdit_bs_maxvolume->clear();
        return;
    }
    vInputPriceChanged(val);
}

void BuySellWid::slot_volume_valueChanged(QString text)
{
    if (text.isEmpty()) {
        // Setting 0 alone would leave a figure in the box; the clear after it leaves the box
        // visibly empty with a value of 0.
        ui.spinBox_bs_volume->setValue(0);
        ui.spinBox_bs_volume->clear();
        return;
    }
    // A volume entered by hand is no longer a share of the maximum, so the portion choice goes.
    clearPortion();
    const PriceBox *box = ui.spinBox_bs_volume;
    if (box->entryTaken())
        ui.label_bs_volume_ZHCN->setText(Util::TranslateNum2Chinese(int(box->entryVolume())));
    else
        ui.label_bs_volume_ZHCN->clear();
}

void BuySellWid::slot_singlevolume_valueChanged(QString text)
{
    if (text.isEmpty()) {
        ui.spinBox_bs_singlevolume->setValue(0);
        ui.spinBox_bs_singlevolume->clear();
        return;
    }
    const PriceBox *box = ui.spinBox_bs_singlevolume;
    if (box->entryTaken())
        ui.label_bs_singlevolume_ZHCN->setText(Util::TranslateNum2Chinese(int(box->entryVolume())));
    else
        ui.label_bs_singlevolume_ZHCN->clear();
}

void BuySellWid::slot_moneyrepay_valueChanged(double) { clearPortion(); }

void BuySellWid::slot_checkBox_bs_assigndebt_stateChanged(int)
{
    // The state is not looked at: ticking and unticking both put the debt ID back to "-".
    ui.lineEdit_bs_debtID->setText(QStringLiteral("-"));
}

void BuySellWid::slot_lineEdit_bs_debtID_textChanged(QString text) { vDebtIDChanged(text); }

void BuySellWid::slot_radioButton_bs_HKtype_SH_toggled(bool)
{
    // A market switch matters only while a HK Connect security is current; with no security or no
    // account the variant is not called.
    if (!securityKey.isEmpty() && userData && userData->vIsHKConnectSecurity(securityKey))
        vHKTypeChanged();
}

void BuySellWid::slot_radioButton_bs_HKtype_SZ_toggled(bool)
{
    if (!securityKey.isEmpty() && userData && userData->vIsHKConnectSecurity(securityKey))
        vHKTypeChanged();
}

void BuySellWid::slot_UpdateAllSecurity() { vUpdateAllSecurity(true); }
void BuySellWid::slot_UpdateTradingAccount() { vUpdateTradingAccount(); }

// ---------------------------------------------------------------- portions

void BuySellWid::slot_radiobtn_portion_buttonPressed(int id)
{
    // The button is marked even when no security is chosen and no volume can be worked out.
    if (QAbstractButton *b = portionGroup->button(id))
        b->setChecked(true);
    if (securityKey.isEmpty())
        return;
    // The maximum is read back from the field's text, which may also hold the error message of a
    // failed inquiry. Such a text does not convert, counts as 0 and gives a volume of 0.
    const QString text = ui.lineEdit_bs_maxvolume->text();
    bool ok = false;
    int maximum = text.toInt(&ok);
    if (!ok || maximum < 0)
        maximum = 0;
    if (text.isEmpty() || text == QLatin1String("-") || maximum < 1) {
        ui.spinBox_bs_volume->setValue(0);
        return;
    }
    static const int parts[4] = {2, 3, 4, 5};
    // Ids 0 to 3 stand for a half, a third, a quarter and a fifth, cut down to whole units. A
    // maximum of 1000 with id 1 gives 333, which vCalcValidVolume then turns into the volume
    // entered. An unknown id gives a share of 0.
    const int share = id >= 0 && id < 4 ? int(double(maximum) * (1.0 / parts[id])) : 0;
    const int volume = vCalcValidVolume(share);
    {
        // Without the block, setting the volume could reach slot_volume_valueChanged, whose
        // clearPortion would drop the portion just chosen.
        const QSignalBlocker block(ui.spinBox_bs_volume);
        ui.spinBox_bs_volume->setValue(volume);
        ui.spinBox_bs_volume->setFocus();
        ui.spinBox_bs_volume->selectAll();
    }
    // The signals were blocked, so the Chinese reading of the volume has to be written here.
    ui.label_bs_volume_ZHCN->setText(Util::TranslateNum2Chinese(volume));
}

// ---------------------------------------------------------------- maximum volume

void BuySellWid::slot_timeout_reqinquirymaxordervolume()
{
    // The flag is not reset here: as long as it stays set, each timeout calls the variant again.
    if (inquiryPending)
        vReqInquiryMaxOrderVolume();
}

void BuySellWid::slot_RspInquiryMaxOrderVolumeFinished(QString key, int maxvolume, int errorID, QString errorMsg,
                                                       int requestID)
{
    // Only the answer to the latest inquiry for the current security counts. Negative ids are
    // refused separately, because maxVolumeReqID is -1 when no answer is wanted and an id of -1
    // would otherwise match.
    if (key != securityKey || requestID < 0 || requestID != maxVolumeReqID || !vIsShowMaxVolume())
        return;
    QLineEdit *e = ui.lineEdit_bs_maxvolume;
    if (errorID != 0) {
        e->setText(errorMsg);
        // The counter's text is shown as it is, never read as markup.
        e->setToolTip(Qt::convertFromPlainText(errorMsg, Qt::WhiteSpaceNormal));
    } else {
        e->setText(QString::number(maxvolume));
        e->setToolTip(QStringLiteral("正确"));
    }
}

// ---------------------------------------------------------------- the answer ledger

void BuySellWid::resetLedger()
{
    orderAnswers.clear();
    orderAnswersExpected = 0;
    orderRefusals = 0;
    firstRefusalCode = 0;
}

void BuySellWid::beginSend(int expected)
{
    // Emptying the ledger also cuts off the previous send: its late answers no longer find their
    // request ID.
    resetLedger();
    orderAnswersExpected = expected;
}

int BuySellWid::sendOrder(void *record)
{
    int requestID = -1;
    // Without an account the request counts as a local refusal with code -998.
    const int code = userData ? userData->reqOrderInsert(record, requestID) : -998;
    if (code == 0) {
        orderAnswers.insert(requestID, BuySellOrderAnswer());
        return 0;
    }
    // A refused request will get no answer, so one fewer is awaited. Of 3 requests with 1 refused,
    // 2 answers complete the send. Only the first refusal's code is kept for the message.
    --orderAnswersExpected;
    if (orderRefusals++ == 0)
        firstRefusalCode = code;
    return code;
}

void BuySellWid::setSending(bool on)
{
    sending = on;
    // The inputs, the trees and the tables stay still while a loop that
    // lets events through sends pieces of one order.
    ui.widget_bs_outline->setEnabled(!on);
}

void BuySellWid::endSend()
{
    // The lock must go first, as checkLedgerComplete returns at once while sending is set. The
    // check is needed here because all answers may have come during the loop, with none left to
    // trigger it.
    setSending(false);
    checkLedgerComplete();
}

void BuySellWid::slot_RspOrderInsert(QString, char, int errorID, QString errorMsg, int, QString ordersysID,
                                     int requestID)
{
    // Answers to requests outside the followed send are ignored.
    if (orderAnswers.isEmpty() || !orderAnswers.contains(requestID) || orderAnswersExpected == 0)
        return;
    BuySellOrderAnswer &entry = orderAnswers[requestID];
    // The first answer to a request stands; a repeated one changes nothing and triggers no second
    // summary.
    if (entry.errorID != BuySellOrderAnswer::kPending)
        return;
    entry.errorID = errorID;
    entry.errorMsg = errorMsg;
    entry.orderSysID = ordersysID;
    checkLedgerComplete();
}

void BuySellWid::afterAnswers(bool clearForm)
{
    resetLedger();
    if (clearForm && WindowManager::instance()->ClearAfterOrder_ClassicInsert_SC)
        clearSecurity(true);
    if (completerEdit)
        completerEdit->setFocus();
}

void BuySellWid::checkLedgerComplete()
{
    // A loop that lets events through is still sending: its outcome is
    // known after the last piece (endSend).
    if (sending)
        return;
    int answered = 0, failed = 0;
    QString firstError;
    QList<int> ids = orderAnswers.keys();
    // The hash gives its keys in no fixed order; sorting makes the error shown that of the lowest
    // request ID with a message.
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        const BuySellOrderAnswer &a = orderAnswers.value(id);
        // One pending entry is enough to stop: the count then falls short of the ledger's size and
        // the check below returns.
        if (a.errorID == BuySellOrderAnswer::kPending)
            break;
        ++answered;
        if (a.errorID != 0) {
            ++failed;
            if (firstError.isEmpty() && !a.errorMsg.isEmpty())
                firstError = a.errorMsg;
        }
    }
    if (answered != orderAnswersExpected || answered != orderAnswers.size())
        return;
    // Nothing was sent or refused, as after a reset, so there is nothing to report.
    if (answered == 0 && orderRefusals == 0)
        return;
    const QString refusal = QStringLiteral("报单发送失败（返回码 %1）").arg(firstRefusalCode);
    if (answered == 0 && orderRefusals == 1) {
        // The ledger is emptied before the box opens, so a check made while it is open cannot
        // report the same send again. The form keeps its entries.
        resetLedger();
        infoBox(this, refusal);
        return;
    }
    if (answered == 1 && orderRefusals == 0) {
        // A copy is needed, since resetLedger destroys the entry before its texts are shown.
        const BuySellOrderAnswer a = orderAnswers.constBegin().value();
        if (a.errorID == 0) {
            resetLedger();
            infoBox(this, QStringLiteral("报单已发送，委托号：") + escaped(a.orderSysID), MsgBoxText::Markup);
            afterAnswers(true);
        } else {
            // A refused order leaves the form as it was, for correction.
            resetLedger();
            infoBox(this, QStringLiteral("报单已发送，错误原因：<br>[#") + QString::number(a.errorID) +
                              QLatin1Char(']') + escaped(a.errorMsg),
                    MsgBoxText::Markup);
        }
        return;
    }
    // Local refusals count as sent but not as successful. With 4 answers, 1 of them an error, and
    // 1 refusal, the box shows 5 sent and 3 successful.
    const int total = answered + orderRefusals;
    QString text = QStringLiteral("您的批量委托操作完成<br>") + QStringLiteral("发送笔数：") + QString::number(total) +
                   QStringLiteral("<br>") + QStringLiteral("成功笔数：") + QString::number(answered - failed) +
                   QStringLiteral("<br>");
    // An answer's own message goes before the local refusal text, which is used only when no
    // answer brought one.
    if (failed > 0 || orderRefusals > 0)
        text += QStringLiteral("错误信息：") + (firstError.isEmpty() ? refusal : escaped(firstError));
    resetLedger();
    infoBox(this, text, MsgBoxText::Markup);
    afterAnswers(true);
}

// ---------------------------------------------------------------- risk note

void BuySellWid::showRiskNote()
{
    if (!userData || mdField.riskLevel < 1 || mdField.riskLevel > 3 || userData->riskTipKeys.contains(mdKey))
        return;
    // The key is noted before the box opens, so a quote arriving meanwhile does not open a second
    // one. The set belongs to the account data, so the note comes once per security there.
    userData->riskTipKeys.insert(mdKey);
    WindowManager::instance()->popupMsgBoxInfo(
        QStringLiteral("风险提示：") + escaped(mySecInfo.securityID) + QLatin1Char('_') +
            escaped(userData->vTranslate2SecurityName(mdKey).trimmed()) + QStringLiteral("<br>") +
            Util::ParseXMDHWLevel(mdField.riskLevel) + QStringLiteral("，请谨慎交易"),
        this, QString(), MsgBoxText::Markup);
}

} // namespace LOZ_SC_Space
