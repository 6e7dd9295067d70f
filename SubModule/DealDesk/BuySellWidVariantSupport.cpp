// What the account-kind variants of the panel do alike: the split send of a
// batch, the cancel of an order row, the completer lists, the rights-issue
// codes and the quote copy for the ladder.
#include "BuySellWid.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"
#include "table/MyCompleterSecurityInfoField.h"

#include "MiruLev1Api.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace LOZ_SC_Space {

namespace {

void takePrice(double &target, double value)
{
    if (Util::JudgeEffectivePrice(value))
        target = value;
}

} // namespace

int BuySellWid::pieceCount(int total, int single)
{
    return single > 0 ? (total + single - 1) / single : 0;
}

bool BuySellWid::sendInPieces(int total, int single, void *record, const std::function<bool(int)> &fill)
{
    beginSend(pieceCount(total, single));
    setSending(true);
    int remaining = total;
    int sent = 0;
    while (remaining > 0) {
        const int piece = std::min(single, remaining);
        if (!fill(piece)) {
            resetLedger();
            setSending(false);
            return false;
        }
        sendOrder(record);
        if (++sent % 51 == 0)
            QCoreApplication::processEvents();
        remaining -= piece;
    }
    return true;
}

void BuySellWid::finishSend()
{
    QPushButton *button = ui.pushButton_bs_orderinsert;
    button->setEnabled(false);
    QTimer::singleShot(1000, this, [button] { button->setEnabled(true); });
    endSend();
}

void BuySellWid::cancelOrderOfRow(const QString &sysID, const char *securityID, char exchange, char direction,
                                  char status)
{
    if (!userData || !Util::JudgeRevocableOrder(ApiType(apiType), status))
        return;
    if (WindowManager::instance()->isCancelOrderConfirm) {
        const QString text = tr("证券代码：") + escaped(QString::fromLatin1(securityID)) + tr("<br>证券名称：") +
                             escaped(userData->Translate2SecurityName(securityID, exchange)) + tr("<br>委托方向：") +
                             Util::ParseDirection(ApiType(apiType), direction) + tr("<br>委托号：") +
                             escaped(sysID) + tr("<br>是否确认撤单？");
        if (!confirmBox(this, tr("撤单确认"), text, MsgBoxText::Markup))
            return;
    }
    int requestID = -1;
    const int code = userData->reqOrderActionByOrderSysID(sysID, requestID);
    // A cancel refused before it left is told, not dropped in silence.
    if (code != 0)
        infoBox(this, tr("报单发送失败（返回码 %1）").arg(code));
}

void BuySellWid::loadCompleterList(int group, MyCompleterSecurityInfoField *list, bool force, bool refreshable)
{
    if (!list || !completerEdit || (group == completerListId && !(force && refreshable)))
        return;
    completerListId = group;
    completerEdit->updateModel(list->displayTexts, list->searchTexts, list->securityKeys, list->widestText);
}

void BuySellWid::loadSubscriptionCode(const QString &key, const MySecurityInfo &record, MySecurityInfo &related)
{
    mySecInfo = record;
    securityKey = key;
    mdKey = Util::GetSecurityKey(record.codeText, record.exchangeID);
    related = emptySecurity();
    userData->vGetMySecurityInfo(mdKey, related);
    ui.label_bs_securityname->setText(record.name);
    ui.lineEdit_bs_rationprice->setText(QString::number(record.referenceValue, 'f', 3));
    ui.spinBox_bs_volume->setSingleStep(std::max(1, record.quantityDivisor));
    ui.spinBox_bs_singlevolume->setSingleStep(std::max(1, record.quantityDivisor));
    const QString unit = Util::ParseOrderUnitByProductID(ApiType(apiType), record.productID);
    for (QLabel *l : {ui.label_bs_volumeunit1, ui.label_bs_volumeunit2, ui.label_bs_volumeunit4})
        l->setText(unit);
    onLev1MarketData(mdKey);
    userData->ReqSubLev1(record.codeText, record.exchangeID);
    subscribedKey = mdKey;
}

bool BuySellWid::copyLevel1(BuySellMDField &out)
{
    if (!userData)
        return false;
    const MIRULEV1API::CMIRUMkplMarketDataField *found = userData->vGetLev1MarketDataMap().value(mdKey, nullptr);
    if (!found)
        return false;
    const MIRULEV1API::CMIRUMkplMarketDataField r = *found;
    out.status = r.TradingPhase;
    out.riskLevel = r.WarningKind >= '1' && r.WarningKind <= '9' ? r.WarningKind - '0' : 0;
    qstrncpy(out.updateTime, r.UpdateTime, sizeof out.updateTime);
    takePrice(out.lastPrice, r.LastPrice);
    takePrice(out.preClosePrice, r.PreClosePrice);
    takePrice(out.iopv, r.IOPV);
    takePrice(out.lowerLimitPrice, r.LowerLimitPrice);
    takePrice(out.upperLimitPrice, r.UpperLimitPrice);
    takePrice(out.highPrice, r.HighestPrice);
    takePrice(out.lowPrice, r.LowestPrice);
    takePrice(out.openPrice, r.OpenPrice);
    out.turnover = r.Turnover;
    out.volume = r.Volume;
    const double prices[10] = {r.AskPrice5, r.AskPrice4, r.AskPrice3, r.AskPrice2, r.AskPrice1,
                               r.BidPrice1, r.BidPrice2, r.BidPrice3, r.BidPrice4, r.BidPrice5};
    const qint64 volumes[10] = {r.AskVolume5, r.AskVolume4, r.AskVolume3, r.AskVolume2, r.AskVolume1,
                                r.BidVolume1, r.BidVolume2, r.BidVolume3, r.BidVolume4, r.BidVolume5};
    for (int i = 0; i < 10; ++i)
        out.levels[i] = {prices[i], volumes[i]};
    return true;
}

} // namespace LOZ_SC_Space
