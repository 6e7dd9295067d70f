/*
 * Adapts the order panel to a credit account, where the credit direction combo switches between
 * collateral trading (index 0) and margin trading (index 1). Market data and most display work go
 * to the shared spot helpers. In margin mode the maximum volumes come from asynchronous inquiries:
 * vUpdateCreditMaxVolume sends one for buying and one for selling, and the response slot matches
 * answers by security key and request ID. Changes in funds only set a flag, which a ten-second
 * timer turns into a new inquiry. vInitAccountTypeWidgets has to run first, as it creates the
 * timer and makes the connections.
 */
#include "InsertWidKplCredit.h"
#include "InsertWidSpot.h"

#include "account/credit/CreditRecords.h"
#include "shell/WindowManager.h"

#include "MiruCreditTraderApi.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

namespace LOZ_SC_Space {

InsertWidKplCredit::InsertWidKplCredit(int udID, int subwinType, QWidget *parent) : InsertWid(udID, subwinType, parent)
{
}

// The timer is also a child of this object. Deleting it here is sound because a QObject leaves its
// parent's child list when destroyed, so the parent does not delete it again.
InsertWidKplCredit::~InsertWidKplCredit()
{
    qDebug() << "~InsertWidKplCredit()";
    if (maxVolumeInquiryTimer)
        maxVolumeInquiryTimer->stop();
    delete maxVolumeInquiryTimer;
    maxVolumeInquiryTimer = nullptr;
}

// Reads the combo at the moment of the call, so callers follow a switch of direction at once. An
// empty combo has index -1 and counts as not margin.
bool InsertWidKplCredit::isMarginMode() const
{
    return ui.comboBox_insertwid_creditdirection->currentIndex() == 1;
}

// Meant to run once per panel: a second call would create another timer and connect the slots
// twice, so that one change of direction would be handled two times.
void InsertWidKplCredit::vInitAccountTypeWidgets()
{
    maxVolumeInquiryTimer = new QTimer(this);
    maxVolumeInquiryTimer->setInterval(10000);
    maxVolumeInquiryTimer->start();
    connect(maxVolumeInquiryTimer, &QTimer::timeout, this, &InsertWidKplCredit::slot_timeout_reqinquirymaxordervolume);

    // The casts give the braced list a single element type; with labels and buttons mixed in, the
    // compiler could not deduce one for the loop.
    for (QWidget *w : {static_cast<QWidget *>(ui.pushButton_insertwid_select_commodity),
                       static_cast<QWidget *>(ui.label_insertwid_accounttype), ui.widget_insertwid_HK_SHSZ,
                       ui.widget_insertwid_pulldown_menu, ui.widget_insertwid_volume_soption,
                       ui.widget_insertwid_positionsummary2, static_cast<QWidget *>(ui.label_insertwid_BDKY),
                       static_cast<QWidget *>(ui.label_insertwid_BDKY_value)})
        w->hide();
    ui.comboBox_insertwid_creditdirection->show();
    ui.widget_insertwid_volume_stockcredit->show();
    ui.widget_insertwid_positionsummary->setFixedHeight(22);
    ui.label_insertwid_BDC->setText(QStringLiteral("可用:"));
    // The factors add up to 100, so they read as percentages: two pairs of 10 and 15, with the
    // fifth item taking the remaining half.
    const int stretches[5] = {10, 15, 10, 15, 50};
    for (int i = 0; i < 5; ++i)
        ui.horizontalLayout_insertwid_positionsummary1->setStretch(i, stretches[i]);

    connect(ui.comboBox_insertwid_creditdirection, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InsertWidKplCredit::slot_creditdirection_currentIndexChanged);
    // Called directly because a combo that already stands at index 0 emits no change signal, and
    // the captions and volumes would otherwise stay unset at the start.
    slot_creditdirection_currentIndexChanged(0);

    if (pUserData) {
        // The slot is overloaded, so QOverload names the five-argument form. That form carries the
        // request ID, without which a buy answer could not be told from a sell answer.
        connect(pUserData, &UserData::signal_RspInquiryMaxOrderVolumeFinished, this,
                QOverload<QString, int, int, QString, int>::of(&InsertWidKplCredit::slot_RspInquiryMaxOrderVolumeFinished));
        connect(pUserData, &UserData::signal_PosQuotaTypeNormalChanged, this,
                &InsertWidKplCredit::slot_PosQuotaTypeNormalChanged);
    }
}

void InsertWidKplCredit::vInitInfoModels()
{
    spotInitInfoModels();
}

bool InsertWidKplCredit::vGetLev1MarketData(InsertMDInfo &out)
{
    // Rejected prices keep the values the panel had.
    out = md;
    return spotGetLev1(out);
}

// Market volume follows security.isSHBond, whereas vFormatOrderVolume passes false whatever the
// security is.
QString InsertWidKplCredit::vFormatMDVolume(qint64 volume)
{
    return spotVolumeText(volume, security.isSHBond);
}

QString InsertWidKplCredit::vFormatOrderVolume(int volume)
{
    return spotVolumeText(volume, false);
}

void InsertWidKplCredit::vResetInfoModels()
{
    spotResetInfoModels();
}

// The two summary labels are refreshed on each call that finds a position. The detailed rows are
// filled just while the panel is expanded.
void InsertWidKplCredit::vUpdatePositionInfo()
{
    const SpotPosition p = spotPositionOf<CreditPositionMap>(pUserData, currentKey, shareholderOfExchange());
    if (!p.found) {
        spotShowNoPosition();
        return;
    }
    ui.label_insertwid_CC_value->setText(QString::number(p.current));
    ui.label_insertwid_BDC_value->setText(QString::number(p.available));
    if (isExpanded)
        spotShowPosition(p, false, true);
}

void InsertWidKplCredit::vUpdateMarketInfo()
{
    spotUpdateMarketInfo();
}

void InsertWidKplCredit::vUpdatePriceLimitInfo()
{
    spotUpdatePriceLimitInfo();
}

// If no position is found the rows keep what they had; clearing them is left to
// vUpdatePositionInfo.
void InsertWidKplCredit::vUpdatePositionProfit()
{
    if (!modelPositionInfo)
        return;
    const SpotPosition p = spotPositionOf<CreditPositionMap>(pUserData, currentKey, shareholderOfExchange());
    if (p.found)
        spotShowPosition(p, !isMarginMode() && !isRepo(), false);
}

bool InsertWidKplCredit::vGetSecurityInfo(QString key, MySecurityInfo &out)
{
    return pUserData && pUserData->vGetMySecurityInfo(key, out);
}

void InsertWidKplCredit::vInitPriceTypeCombo()
{
    spotInitPriceTypeCombo(false);
}

// Returns 0 once the order has been handed over, and otherwise a nonzero code with errorText set.
// Needs pUserData. The -999 comes back before any request is made, so no order is out in that
// case.
int InsertWidKplCredit::vReqOrderInsert(QString &errorText, int priceType, double price, int volume, bool isBuy)
{
    MIRUCREDITAPI::CMIRUMkplInputOrderField order{};
    char direction = isBuy ? '0' : '1';
    // Margin mode replaces both direction codes: a buy goes out as 'i' instead of '0', a sell as
    // 'j' instead of '1'. vUpdateCreditMaxVolume inquires with the same two codes, so the figures
    // shown match the orders sent.
    if (isMarginMode())
        direction = isBuy ? 'i' : 'j';
    const QString shareholder = shareholderOfExchange();
    if (shareholder.isEmpty()) {
        errorText = Util::ParseExchangeName(ApiType(nApiType), security.exchangeID) + QStringLiteral("股东账号不存在");
        return -999;
    }
    char p = '2', t = '3', v = '1';
    Util::SetExchangeOrderPriceType(ApiType(nApiType), priceType, p, t, v);
    fillSpotOrder(order, security.securityID, security.exchangeID, pUserData->getDefaultInvestorID(), shareholder,
                  direction, price, volume, p, t, v);
    // Drops the ID of the previous order, so it can't be taken for this one if the send fails.
    nInsertRequestID = -1;
    const int result = pUserData->reqOrderInsert(&order, nInsertRequestID);
    if (result != 0)
        errorText = QStringLiteral("报单本地发送失败");
    return result;
}

// Sets the same button captions as slot_creditdirection_currentIndexChanged, so a change of
// wording has to be made in both. An index other than 0 or 1 leaves the captions as they are.
void InsertWidKplCredit::vSetDirectionTexts()
{
    const int index = ui.comboBox_insertwid_creditdirection->currentIndex();
    if (index == 0) {
        ui.pushButton_insertwid_buy_limitprice->setText(QStringLiteral("担保品买"));
        ui.pushButton_insertwid_sell_limitprice->setText(QStringLiteral("担保品卖"));
    } else if (index == 1) {
        ui.pushButton_insertwid_buy_limitprice->setText(QStringLiteral("融资买入"));
        ui.pushButton_insertwid_sell_limitprice->setText(QStringLiteral("融券卖出"));
    }
}

void InsertWidKplCredit::slot_creditdirection_currentIndexChanged(int id)
{
    // Old figures are wiped first, since they belong to the other mode. Clearing the tooltip
    // matters as well: the reason for a margin error would otherwise hang on a collateral figure.
    for (QLabel *l : {ui.label_insertwid_maxbuy, ui.label_insertwid_maxsell}) {
        l->setText(QStringLiteral("-"));
        l->setToolTip(QString());
    }
    if (id == 0) {
        ui.pushButton_insertwid_buy_limitprice->setText(QStringLiteral("担保品买"));
        ui.pushButton_insertwid_sell_limitprice->setText(QStringLiteral("担保品卖"));
        ui.label_insertwid_maxbuy_title->setText(QStringLiteral("可买"));
        ui.label_insertwid_maxsell_title->setText(QStringLiteral("可卖"));
        vUpdateMaxBuyVolume();
        vUpdateMaxSellVolume();
    } else if (id == 1) {
        ui.pushButton_insertwid_buy_limitprice->setText(QStringLiteral("融资买入"));
        ui.pushButton_insertwid_sell_limitprice->setText(QStringLiteral("融券卖出"));
        ui.label_insertwid_maxbuy_title->setText(QStringLiteral("可融买"));
        ui.label_insertwid_maxsell_title->setText(QStringLiteral("可融卖"));
        vUpdateCreditMaxVolume();
    }
}

// In collateral mode the sell limit is simply the available position, or 0 without one. Margin
// mode returns early so that the inquired figure is not overwritten.
void InsertWidKplCredit::vUpdateMaxSellVolume()
{
    if (isRepo() || isMarginMode())
        return;
    const QString shareholder = shareholderOfExchange();
    if (shareholder.isEmpty())
        return;
    const SpotPosition p = spotPositionOf<CreditPositionMap>(pUserData, currentKey, shareholder);
    ui.label_insertwid_maxsell->setText(p.found ? QString::number(p.available) : QStringLiteral("0"));
}

namespace {

// Copies the values shared by both inquiries. The caller passes a zeroed struct, so fields not set
// here go out as zero. The quota type must fit the position ID checked beforehand: '0' for normal,
// '1' for special.
void fillInquiry(MIRUKPL::InquiryMaxOrderVolumeBody &q, const MySecurityInfo &s, const QString &investor,
                 const QString &shareholder, char direction, char p, char t, char v, double price, char quotaType)
{
    q.ExchangeID = s.exchangeID;
    putText(q.SecurityID, s.securityID);
    putText(q.InvestorID, investor);
    putText(q.ShareholderID, shareholder);
    q.Direction = direction;
    q.OrderPriceType = p;
    q.TimeCondition = t;
    q.VolumeCondition = v;
    q.LimitPrice = price;
    q.CreditPositionType = quotaType;
}

} // namespace

// Runs the buy and sell halves independently: a missing position ID or an ineligible security on
// one side does not hold back the inquiry for the other. The labels get their numbers later, in
// the response slot.
void InsertWidKplCredit::vUpdateCreditMaxVolume()
{
    // Cleared before the early returns, so a run that ends without an inquiry also uses up the
    // change and the timer stays quiet until the next one.
    isFundsChanged = false;
    QLabel *buy = ui.label_insertwid_maxbuy;
    QLabel *sell = ui.label_insertwid_maxsell;
    if (currentKey.isEmpty() || isRepo()) {
        buy->setText(QStringLiteral("-"));
        sell->setText(QStringLiteral("-"));
        return;
    }
    // In collateral mode the labels belong to vUpdateMaxBuyVolume and vUpdateMaxSellVolume, so
    // they are left untouched here.
    if (!isMarginMode() || !pUserData)
        return;
    const int priceType = currentPriceType();
    // A price the box did not take gives no figure at all (a market order
    // needs none).
    if (priceType != 5 && !ui.doubleSpinBox_insertwid_price->entryTaken()) {
        maxBuyInquiryRequestID = -1;   // nor a late answer for the price before
        maxSellInquiryRequestID = -1;
        buy->clear();
        sell->clear();
        return;
    }
    const double price = ui.doubleSpinBox_insertwid_price->entryValue();
    // Price type 5 gives a dash whatever the box holds. For type 0 a price below 0.000001, such as
    // 0, counts as not entered. Other types continue to the inquiry even at price 0.
    if (priceType == 5 || (priceType == 0 && price < 0.000001)) {
        buy->setText(QStringLiteral("-"));
        sell->setText(QStringLiteral("-"));
        return;
    }
    char p = '2', t = '3', v = '1';
    Util::SetExchangeOrderPriceType(ApiType(nApiType), priceType, p, t, v);
    const QSet<QString> buyList = pUserData->getCBSCreditBuyList();
    const QSet<QString> sellList = pUserData->getCBSCreditSellList();
    const MIRUCREDITAPI::CMIRUMkplInvestorCreditInfoField *info = pUserData->getCreditInvestorCreditInfo();
    const QString investor = pUserData->getDefaultInvestorID();
    const QString shareholder = shareholderOfExchange();

    // A first character of '\0' is an empty ID. Buying is checked against the normal funds
    // position whatever the quota setting, and its inquiry accordingly uses '0'.
    if (!info || info->FundNormalPositionID[0] == '\0') {
        buy->setText(QStringLiteral("错误"));
        // An empty list means no restriction. With a list of two keys, a third security gets the
        // dash, while with no list at all it would be inquired.
        buy->setToolTip(QStringLiteral("普通融资头寸不存在"));
    } else if (!buyList.isEmpty() && !buyList.contains(currentKey)) {
        buy->setText(QStringLiteral("-"));
        buy->setToolTip(QStringLiteral("该证券不是融资标的"));
    } else {
        // Forgets the previous inquiry before the new one goes out, so an answer to an earlier
        // price no longer matches. The response slot compares against the ID that the request
        // leaves here.
        maxBuyInquiryRequestID = -1;
        MIRUCREDITAPI::CMIRUMkplInquiryMaxOrderVolumeField q{};
        fillInquiry(q, security, investor, shareholder, 'i', p, t, v, price, '0');
        pUserData->reqInquiryMaxOrderVolume(&q, maxBuyInquiryRequestID);
    }

    // Read once into a local, because the shared setting may change in between. The position ID,
    // the error text and the quota code then agree with each other.
    const bool normal = WindowManager::instance()->isPosQuotaTypeNormal.load();
    const char *positionID = info ? (normal ? info->StockNormalPositionID : info->StockSpecialPositionID) : nullptr;
    if (!positionID || positionID[0] == '\0') {
        sell->setText(QStringLiteral("错误"));
        sell->setToolTip((normal ? QStringLiteral("普通") : QStringLiteral("专项")) + QStringLiteral("融券头寸不存在"));
    } else if (!sellList.isEmpty() && !sellList.contains(currentKey)) {
        sell->setText(QStringLiteral("-"));
        sell->setToolTip(QStringLiteral("该证券不是融券标的"));
    } else {
        maxSellInquiryRequestID = -1;
        MIRUCREDITAPI::CMIRUMkplInquiryMaxOrderVolumeField q{};
        fillInquiry(q, security, investor, shareholder, 'j', p, t, v, price, normal ? '0' : '1');
        pUserData->reqInquiryMaxOrderVolume(&q, maxSellInquiryRequestID);
    }
}

// Example: with 7 as the buy ID and 8 as the sell ID, answer 8 fills the sell label, and a late
// answer 6 matches neither and is dropped.
void InsertWidKplCredit::slot_RspInquiryMaxOrderVolumeFinished(QString securitykey, int maxvolume, int error_id,
                                                               QString error_msg, int nRequestID)
{
    // The user may have moved to another security while the inquiry was under way, and its figure
    // must not appear under the new one.
    if (securitykey != currentKey)
        return;
    QLabel *target = nullptr;
    if (nRequestID == maxBuyInquiryRequestID)
        target = ui.label_insertwid_maxbuy;
    else if (nRequestID == maxSellInquiryRequestID)
        target = ui.label_insertwid_maxsell;
    if (!target)
        return;
    if (error_id != 0) {
        target->setText(QStringLiteral("错误"));
        target->setToolTip(error_msg);
    } else {
        target->setText(QString::number(maxvolume));
        // Removes the reason left by an earlier failure, which would contradict the number now
        // shown.
        target->setToolTip(QString());
    }
}

void InsertWidKplCredit::slot_RspInquiryMaxOrderVolumeFinished(QString securitykey, int maxvolume, int error_id,
                                                               QString error_msg)
{
    slot_RspInquiryMaxOrderVolumeFinished(securitykey, maxvolume, error_id, error_msg, -1);
}

// Limits the inquiries caused by funds updates: thirty updates within one interval lead to a
// single run at the next tick.
void InsertWidKplCredit::slot_timeout_reqinquirymaxordervolume()
{
    if (isFundsChanged)
        vUpdateCreditMaxVolume();
}

// The quota type decides which stock position the sell inquiry uses, so the figure is stale at
// once and is not left to the timer.
void InsertWidKplCredit::slot_PosQuotaTypeNormalChanged()
{
    if (isMarginMode())
        vUpdateCreditMaxVolume();
}

// Marks the figures as stale without sending anything, which keeps frequent updates cheap.
void InsertWidKplCredit::slot_updateInvestorRealTimeCreditInfo()
{
    isFundsChanged = true;
}

int InsertWidKplCredit::vGetSplitClass(bool marketPrice)
{
    return spotSplitClass(marketPrice);
}

// The last flag is true for price type 0 alone, while the one before it is true for all price
// types.
bool InsertWidKplCredit::vCheckOrderInput(QString &errorText, int priceType, double price, int volume, bool)
{
    return spotCheckOrderInput(errorText, price, volume, true, priceType == 0);
}

} // namespace LOZ_SC_Space
