// The order form's buttons and the answers to the panel's orders.
#include "PurchaseRedeemWid.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"
#include "table/MySFProxyModel.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <cmath>

namespace LOZ_SC_Space {

namespace {

// How long an order button stays disabled after a send, in milliseconds; both the single order and
// the batch use it.
constexpr int kOrderLockMs = 2000;
constexpr int kRefreshLockMs = 5000;

} // namespace

bool PurchaseRedeemWid::popupConfirm(QString title, QString text, MsgBoxText shown)
{
    return WindowManager::instance()->popupMsgBoxConfirm(title, text, this, shown);
}

// Callers that pass MsgBoxText::Markup build the text with line-break tags, so they escape names
// and error messages before joining them in.
void PurchaseRedeemWid::popupInfo(QString text, MsgBoxText shown)
{
    WindowManager::instance()->popupMsgBoxInfo(text, this, QString(), shown);
}

// The button comes back by time alone, not when an answer arrives. With this as the timer's
// context, the callback is dropped if the panel is destroyed first, so the captured pointer is not
// used after that.
void PurchaseRedeemWid::lockButton(QPushButton *button, int ms)
{
    button->setEnabled(false);
    QTimer::singleShot(ms, this, [button] { button->setEnabled(true); });
}

// Brings the form back to having no security chosen. Pass false to keep what stands in the code
// box. The emptied strCurrentSecurityKey is what makes the order button refuse until a security is
// chosen again.
void PurchaseRedeemWid::resetForm(bool clearCode)
{
    if (clearCode && pCodeEdit)
        pCodeEdit->clear();
    lineEdit_pr_securityname->clear();
    {
        // Blocked so that setting 0 does not run the handlers of a price change. The clear that
        // follows leaves the box blank instead of showing a zero.
        const QSignalBlocker block(doubleSpinBox_pr_price);
        doubleSpinBox_pr_price->setValue(0);
        doubleSpinBox_pr_price->clear();
    }
    lineEdit_pr_fixedprice->setText(QString());
    lineEdit_pr_usefulmoney->clear();
    lineEdit_pr_maxvolume->clear();
    {
        const QSignalBlocker block(spinBox_pr_volume);
        spinBox_pr_volume->setValue(0);
        spinBox_pr_volume->clear();
    }
    spinBox_pr_volume->setSingleStep(1);
    doubleSpinBox_pr_price->hide();
    lineEdit_pr_fixedprice->show();
    strCurrentSecurityKey.clear();
    curSecInfo = MyPurRedSecInfo();
}

void PurchaseRedeemWid::on_pushButton_pr_reset_clicked()
{
    resetForm(true);
    if (pCodeEdit)
        pCodeEdit->setFocus(Qt::OtherFocusReason);
}

// Copies the shown maximum into the volume box, rounded down to a whole number: "1200.7" gives
// 1200. An empty text, one that is no number, or a value up to 0.0001 gives 0.
void PurchaseRedeemWid::on_pushButton_pr_all_clicked()
{
    const QString text = lineEdit_pr_maxvolume->text();
    const double value = text.isEmpty() ? 0 : text.toDouble();
    const double volume = value > 0.0001 ? value : 0;
    spinBox_pr_volume->setValue(int(std::floor(volume)));
    spinBox_pr_volume->setFocus(Qt::OtherFocusReason);
    spinBox_pr_volume->selectAll();
}

// The largest volume the account may subscribe for the issue behind key. The batch subscription
// reads 0 or less as not enough quota and leaves that row out.
int PurchaseRedeemWid::getIPOMaxVolume(QString key)
{
    MyPurRedSecInfo info;
    if (pUserData)
        pUserData->vGetIPOInfo(key, info);
    if (info.IssueMode == '1' || info.ExchangeID == '4')
        return 0;
    // These products are also capped by the account's quota: with Int2 at 10000 and a quota of
    // 3000 the result is 3000. The quota stays 0 without user data or on an exchange other than
    // '1' and '2', so the result is then never above 0. Other products return Int2 uncapped.
    if (info.ProductID == '1' || info.ProductID == '7' || info.ProductID == 'i') {
        int quota = 0;
        if (pUserData) {
            if (info.ExchangeID == '1')
                quota = pUserData->getIPOQuotaMaxVolume(info.ProductID == 'i' ? 2 : 1);
            else if (info.ExchangeID == '2')
                quota = pUserData->getIPOQuotaMaxVolume(3);
        }
        return std::min(info.Int2, quota);
    }
    return info.Int2;
}

// Also false when there is no user data or the security is not found, so false does not prove that
// the key is some other kind of security.
bool PurchaseRedeemWid::isOpenEndFund(QString key)
{
    MyPurRedSecInfo info;
    if (!pUserData || !pUserData->vGetSecurityBriefInfo(key, info))
        return false;
    return Util::JudgeSecTypeOeFund(info.SecurityType);
}

// Builds one order from the form, asks for confirmation and sends it. Each check returns before
// the pending state is touched, so a refused entry leaves the tracking of earlier orders as it
// was.
void PurchaseRedeemWid::on_pushButton_pr_orderinsert_clicked()
{
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    if (strCurrentSecurityKey.isEmpty()) {
        popupInfo(tr("当前证券代码无效，请重新输入！"));
        if (pCodeEdit) {
            pCodeEdit->setFocus(Qt::OtherFocusReason);
            pCodeEdit->selectAll();
        }
        return;
    }
    const QString b = strCurrentBusiness;
    PurRedOrderItem item;
    item.SecurityID = curSecInfo.Code;
    item.ExchangeID = curSecInfo.ExchangeID;
    const bool ipo = isIPOBusiness(b);
    if (ipo) {
        item.Direction = '4';
        // Only this business with IssueMode '4' reads the price from the spin box; every other
        // subscription takes the fixed price shown in the line edit.
        const bool typedPrice = b == strIPOBJ && curSecInfo.IssueMode == '4';
        // Refused as typed, never read as another price.
        const QString refusal = typedPrice ? entryRefusal(doubleSpinBox_pr_price, doubleSpinBox_pr_price->field()) : QString();
        if (!refusal.isEmpty()) {
            popupInfo(refusal);
            return;
        }
        item.Price = typedPrice ? doubleSpinBox_pr_price->entryValue() : lineEdit_pr_fixedprice->text().toDouble();
        if (typedPrice && item.Price <= 0) {
            popupInfo(tr("委托价格无效，请重新输入"));
            return;
        }
    } else if (b == strETFPurchase) {
        item.Direction = '2';
    } else if (b == strETFRedeem) {
        item.Direction = '3';
    } else if (b == strFundPurchase) {
        item.Direction = '8';
    } else if (b == strFundRedeem) {
        item.Direction = '9';
    } else if (b == strTenderAccept) {
        item.Direction = 'E';
    } else if (b == strTenderRelieve) {
        item.Direction = 'F';
    } else {
        // A business with no direction of its own sends nothing and shows no message.
        return;
    }
    // Checked before entryVolume is read, so that a text the box could not take is reported and
    // not turned into a number.
    const QString typedVolume = entryRefusal(spinBox_pr_volume, spinBox_pr_volume->field());
    if (!typedVolume.isEmpty()) {
        popupInfo(typedVolume);
        return;
    }
    item.Volume = int(spinBox_pr_volume->entryVolume());
    // Real-time money-market funds are subscribed in hundreds.
    if (item.Direction == '8' && curSecInfo.SecurityType == 'w')
        item.Volume *= 100;
    // Tested after the conversion above, where an entry of 5 has become 500 for those funds, so
    // item.Volume is now the amount that is confirmed and sent.
    if (item.Volume <= 0) {
        popupInfo(tr("委托数量无效，请重新输入"));
        return;
    }
    // Tender orders carry the acquirer code, read as a number, in the price field. The
    // confirmation therefore shows that code beside the name and prints no price line, which is
    // kept for subscriptions.
    const bool tender = item.Direction == 'E' || item.Direction == 'F';
    if (tender)
        item.Price = curSecInfo.AcquirerCode.toDouble();
    if (pUserData)
        item.ShareholderID = pUserData->getmpDefaultShareholder().value(item.ExchangeID);
    // Also catches missing user data, as the id then stays empty. The code below relies on this
    // when it uses pUserData without another test.
    if (item.ShareholderID.isEmpty()) {
        popupInfo(tr("报单失败，股东账户不存在：") + Util::ParseExchangeName(ApiType(nApiType), item.ExchangeID));
        return;
    }
    // Names come from the counter and go into rich text.
    const QString name = (tender ? curSecInfo.AcquirerCode + QLatin1Char(' ') + curSecInfo.Name
                                 : pUserData->Translate2SecurityName(item.SecurityID, item.ExchangeID))
                             .toHtmlEscaped();
    QString text = tr("代码：") + item.SecurityID.toHtmlEscaped() + QStringLiteral("<br>") + tr("名称：") + name +
                   QStringLiteral("<br>") + tr("委托方向：") + Util::ParseDirection(ApiType(nApiType), item.Direction);
    if (ipo)
        text += QStringLiteral("<br>") + tr("申购价格：") + Util::GetSentPriceText(item.Price);
    text += QStringLiteral("<br>") + tr("委托数量：") + QString::number(item.Volume) + QStringLiteral("<br>");
    if (!popupConfirm(tr("确认框"), text, MsgBoxText::Markup))
        return;
    // Forgets the orders of an earlier send. A late answer to one of them no longer finds its
    // request id in slot_RspOrderInsert and is ignored.
    mpPendingOrders.clear();
    batchItems.clear();
    bBatchPending = false;
    // The item goes in by reference and its RequestID is read only after the call, so the pending
    // entry can't be made earlier. A non-zero return means that no answer is waited for.
    const int ret = vReqOrderInsert(item);
    if (ret == 0)
        mpPendingOrders.insert(item.RequestID, item);
    lockButton(pushButton_pr_orderinsert, kOrderLockMs);
    if (ret != 0)
        popupInfo(tr("报单发送失败（返回码 %1）").arg(ret));
}

// Subscribes to every eligible issue in the current table with one confirmation. The list is built
// from the rows on screen, then the orders are sent one by one and reported together by
// showBatchSummaryWhenAnswered.
void PurchaseRedeemWid::on_pushButton_pr_allinsert_clicked()
{
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    static const QStringList ids{QStringLiteral("THStockPRIPOStockInfo"), QStringLiteral("THStockPRIPODebtInfo"),
                                 QStringLiteral("THCreditPRIPOStockInfo"), QStringLiteral("THCreditPRIPODebtInfo")};
    if ((strCurrentBusiness != strIPOStock && strCurrentBusiness != strIPODebt) || !ids.contains(strCurrentTableId))
        return;
    if (!pProxyModel || pProxyModel->rowCount() == 0 || !pUserData) {
        popupInfo(tr("不存在可申购的证券"));
        return;
    }
    const QMap<char, QString> shareholders = pUserData->getmpDefaultShareholder();
    QString text = tr("待申购的列表：") + QStringLiteral("<br>");
    QVector<QPair<QString, int>> batch;
    // The last column, hidden in the view, holds the security key.
    const int keyColumn = pProxyModel->columnCount() - 1;
    for (int row = 0; row < pProxyModel->rowCount(); ++row) {
        const QString key = pProxyModel->index(row, keyColumn).data(Qt::DisplayRole).toString();
        const QStringList parts = key.split(QLatin1Char('_'));
        // The key is a code and a one-character exchange joined by an underscore: "123456_1" gives
        // '1'. Any other shape gives 0 as the exchange for the shareholder lookup.
        const char exchange = parts.size() == 2 && parts.at(1).size() == 1 ? parts.at(1).at(0).toLatin1() : 0;
        const int volume = getIPOMaxVolume(key);
        text += QStringLiteral("(") + QString::number(row + 1) + QStringLiteral(") ") +
                pUserData->vTranslate2SecurityName(key).toHtmlEscaped() + tr(", 待申购数：") +
                QString::number(volume);
        // Every row is listed in the confirmation with its reason if it is left out, but only rows
        // with a shareholder id and a volume of at least 1 join the batch.
        if (shareholders.value(exchange).isEmpty())
            text += tr("(股东号不存在)");
        else if (volume < 1)
            text += tr(" (额度不足)");
        else
            batch.append(qMakePair(key, volume));
        text += QStringLiteral("<br>");
    }
    text += QStringLiteral("<br>") + tr("是否确认一键申购？");
    if (!popupConfirm(tr("一键申购"), text, MsgBoxText::Markup))
        return;
    mpPendingOrders.clear();
    batchItems.clear();
    // Set before the first send, because slot_RspOrderInsert chooses between the single and the
    // batch handling by this flag.
    bBatchPending = true;
    for (const auto &pair : qAsConst(batch)) {
        MyPurRedSecInfo info;
        // The issue is read again after the confirmation, and one that can no longer be found is
        // skipped. The volume stays the one the user confirmed.
        if (!pUserData->vGetIPOInfo(pair.first, info))
            continue;
        PurRedOrderItem item;
        item.ShareholderID = shareholders.value(info.ExchangeID);
        item.SecurityID = info.Code;
        item.ExchangeID = info.ExchangeID;
        item.Direction = '4';
        item.Price = info.Price;
        item.Volume = pair.second;
        const int ret = vReqOrderInsert(item);
        if (ret == 0) {
            mpPendingOrders.insert(item.RequestID, item);
        } else {
            // A refused piece never gets an answer: it is reported with the
            // batch's summary.
            item.AnswerErrorID = ret;
            item.AnswerErrorMsg = tr("报单发送失败（返回码 %1）").arg(ret);
        }
        // A second copy, separate from the one in mpPendingOrders. Answers are written only to the
        // pending copy, and the summary brings the two together by RequestID.
        batchItems.append(item);
    }
    lockButton(pushButton_pr_allinsert, kOrderLockMs);
    // Every piece may have been refused, or answered while the loop ran.
    showBatchSummaryWhenAnswered();
}

// Sends the query that belongs to the table on screen. The rows change later, when the matching
// finished slot refills the table. A table named in none of the lists sends no query, yet the
// button is locked all the same.
void PurchaseRedeemWid::on_pushButton_pr_refresh_clicked()
{
    lockButton(pushButton_pr_refresh, kRefreshLockMs);
    if (!pUserData)
        return;
    const QString t = strCurrentTableId;
    const auto is = [&t](std::initializer_list<const char *> ids) {
        for (const char *id : ids)
            if (t == QLatin1String(id))
                return true;
        return false;
    };
    int req = -1;
    if (is({"THStockPRIPONumber", "THCreditPRIPONumber"})) {
        pUserData->reqQryIPONumber(req);
    } else if (is({"THStockPRIPOMatch", "THCreditPRIPOMatch"})) {
        pUserData->reqQryIPOMatch(req);
    } else if (is({"THStockPRETFFile"})) {
        pUserData->reqQryETFFile(req);
    } else if (is({"THStockPRIPOStockInfo", "THStockPRIPODebtInfo", "THStockPRAddIssueInfo", "THStockPRIPOBJInfo",
                   "THCreditPRIPOStockInfo", "THCreditPRIPODebtInfo", "THCreditPRAddIssueInfo",
                   "THCreditPRIPOBJInfo"})) {
        pUserData->reqQryIPOQuota();
        pUserData->reqQryIPOInfo();
    }
}

// Answers are matched by request id alone, so one that this panel is not waiting for is ignored.
void PurchaseRedeemWid::slot_RspOrderInsert(QString, char, int errorID, QString errorMsg, int, QString,
                                            int requestID)
{
    auto it = mpPendingOrders.find(requestID);
    if (it == mpPendingOrders.end())
        return;
    // A single order expects one answer, so its entry is dropped at once. Failure shows the error,
    // success only moves the focus back to the code box.
    if (!bBatchPending) {
        mpPendingOrders.clear();
        if (errorID != 0)
            popupInfo(tr("请求发送失败，错误原因：<br>") + QStringLiteral("[#") + QString::number(errorID) +
                      QStringLiteral("]") + errorMsg.toHtmlEscaped(),
                      MsgBoxText::Markup);
        else if (pCodeEdit)
            pCodeEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The batch entry is kept after its answer, since the summary still reads the result from it.
    it->AnswerErrorID = errorID;
    it->AnswerErrorMsg = errorMsg;
    showBatchSummaryWhenAnswered();
}

void PurchaseRedeemWid::showBatchSummaryWhenAnswered()
{
    if (!bBatchPending)
        return;
    // Reached when no row qualified or no issue could be read again: the batch ends without a
    // summary.
    if (batchItems.isEmpty()) {
        bBatchPending = false;
        return;
    }
    // INT_MIN stands for no answer yet, and one such entry holds the summary back. Orders refused
    // at sending were never put in this map: with three orders and one refused, the summary comes
    // with the second answer.
    for (const PurRedOrderItem &item : qAsConst(mpPendingOrders))
        if (item.AnswerErrorID == INT_MIN)
            return;
    QString summary = tr("一键申购结果：<br><br>");
    for (PurRedOrderItem item : qAsConst(batchItems)) {
        // This copy was made at sending, so the answered one is fetched from the pending map. A
        // refused order already carries its return code and is used as it is.
        if (item.AnswerErrorID == INT_MIN)
            item = mpPendingOrders.value(item.RequestID, item);
        summary += QStringLiteral("【");
        if (item.AnswerErrorID != 0)
            summary += tr("请求发送失败：") + QString::number(item.AnswerErrorID) + QStringLiteral(", ") +
                       item.AnswerErrorMsg.toHtmlEscaped();
        else
            summary += tr("请求发送成功。");
        summary += QStringLiteral("】") + item.SecurityID.toHtmlEscaped() + QStringLiteral("_") +
                   pUserData->Translate2SecurityName(item.SecurityID, item.ExchangeID).toHtmlEscaped() +
                   QStringLiteral(", ") +
                   Util::ParseDirection(ApiType(nApiType), item.Direction) + tr(", 价格:") +
                   QString::number(item.Price, 'f', 3) + tr(", 数量:") + QString::number(item.Volume) +
                   tr("。<br>");
    }
    // Emptied before the message box opens, so an answer that comes in while it is open finds no
    // entry and can't start a second summary.
    bBatchPending = false;
    mpPendingOrders.clear();
    batchItems.clear();
    if (pCodeEdit)
        pCodeEdit->setFocus(Qt::OtherFocusReason);
    WindowManager::instance()->popupMsgBoxInfo(summary, this, QString(), MsgBoxText::Markup);
}

} // namespace LOZ_SC_Space
