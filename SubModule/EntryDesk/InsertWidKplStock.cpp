/*
 * Adapts the order entry panel to a cash account by answering the hooks of InsertWid. Quotes,
 * price limits, price types and input checks are passed on to spot helpers, while position lookup,
 * order building, the repo estimate and the Hong Kong channel switch are worked out here. The
 * hooks share the inherited currentKey, security and pUserData, so these must describe the same
 * instrument when a hook runs. Repo instruments take their own path through order entry and the
 * sell limit.
 */
#include "InsertWidKplStock.h"
#include "InsertWidSpot.h"

#include "account/stock/StockRecords.h"

#include "MiruStockTraderApi.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

namespace LOZ_SC_Space {

InsertWidKplStock::InsertWidKplStock(int udID, int subwinType, QWidget *parent) : InsertWid(udID, subwinType, parent) {}

InsertWidKplStock::~InsertWidKplStock()
{
    qDebug() << "~InsertWidKplStock()";
}

void InsertWidKplStock::vInitAccountTypeWidgets()
{
    // The casts give the braced list one element type; with mixed widget pointer types the loop
    // would not compile. The HK_SHSZ widget is hidden only at the start, as vUpdateSecurityTypeTip
    // shows it again.
    for (QWidget *w : {static_cast<QWidget *>(ui.pushButton_insertwid_select_commodity), ui.widget_insertwid_HK_SHSZ,
                       static_cast<QWidget *>(ui.comboBox_insertwid_creditdirection), ui.widget_insertwid_pulldown_menu,
                       ui.widget_insertwid_volume_soption, ui.widget_insertwid_positionsummary2,
                       static_cast<QWidget *>(ui.label_insertwid_BDKY), static_cast<QWidget *>(ui.label_insertwid_BDKY_value)})
        w->hide();
    ui.label_insertwid_accounttype->setText(QStringLiteral("普通账户"));
    ui.label_insertwid_accounttype->show();
    ui.widget_insertwid_volume_stockcredit->show();
    ui.widget_insertwid_positionsummary->setFixedHeight(22);
    ui.label_insertwid_BDC->setText(QStringLiteral("可用:"));
    // The stretches add up to 100 and so read as percentages: the last slot gets half the row.
    const int stretches[5] = {10, 15, 10, 15, 50};
    for (int i = 0; i < 5; ++i)
        ui.horizontalLayout_insertwid_positionsummary1->setStretch(i, stretches[i]);
}

void InsertWidKplStock::vInitInfoModels()
{
    spotInitInfoModels();
}

bool InsertWidKplStock::vGetLev1MarketData(InsertMDInfo &out)
{
    return spotGetLev1(out);
}

QString InsertWidKplStock::vFormatMDVolume(qint64 volume)
{
    // The flag is also set for Shanghai repo and bonds here, but in vFormatOrderVolume only for HK
    // Connect, so quoted and own volumes can be formatted by different rules.
    return spotVolumeText(volume, security.isSHRepo || security.isSHBond || security.isHKConnect);
}

QString InsertWidKplStock::vFormatOrderVolume(int volume)
{
    return spotVolumeText(volume, security.isHKConnect);
}

void InsertWidKplStock::vResetInfoModels()
{
    spotResetInfoModels();
}

void InsertWidKplStock::vUpdatePositionInfo()
{
    const SpotPosition p = spotPositionOf<StockPositionMap>(pUserData, currentKey, shareholderOfExchange());
    if (!p.found) {
        spotShowNoPosition();
        return;
    }
    spotShowPosition(p, !isRepo(), isExpanded);
}

void InsertWidKplStock::vUpdateMarketInfo()
{
    spotUpdateMarketInfo();
}

void InsertWidKplStock::vUpdatePriceLimitInfo()
{
    spotUpdatePriceLimitInfo();
}

void InsertWidKplStock::vUpdatePositionProfit()
{
    // Unlike vUpdatePositionInfo, this leaves the display alone when no position is found, and it
    // passes false instead of isExpanded.
    const SpotPosition p = spotPositionOf<StockPositionMap>(pUserData, currentKey, shareholderOfExchange());
    if (p.found)
        spotShowPosition(p, !isRepo(), false);
}

bool InsertWidKplStock::vGetSecurityInfo(QString key, MySecurityInfo &out)
{
    return pUserData && pUserData->vGetMySecurityInfo(key, out);
}

void InsertWidKplStock::vInitPriceTypeCombo()
{
    spotInitPriceTypeCombo(true);
}

int InsertWidKplStock::vReqOrderInsert(QString &errorText, int priceType, double price, int volume, bool isBuy)
{
    MIRUSTOCKAPI::CMIRUMkplInputOrderField order{};
    const QString shareholder = shareholderOfExchange();
    // Stops before anything is sent; -999 marks this local refusal and nInsertRequestID keeps its
    // value.
    if (shareholder.isEmpty()) {
        errorText = Util::ParseExchangeName(ApiType(nApiType), security.exchangeID) + QStringLiteral("股东账号不存在");
        return -999;
    }
    char direction = isBuy ? '0' : '1';
    // Repo orders use direction codes '5' and '6' and force price type 0. This must come before
    // SetExchangeOrderPriceType, which takes the price type.
    if (isRepo()) {
        direction = isBuy ? '5' : '6';
        priceType = 0;
    }
    char p = '2', t = '3', v = '1';
    Util::SetExchangeOrderPriceType(ApiType(nApiType), priceType, p, t, v);
    fillSpotOrder(order, security.securityID, security.exchangeID, pUserData->getDefaultInvestorID(), shareholder,
                  direction, price, volume, p, t, v);
    // Board lot: the stock record's fixed lot code.
    order.LotType = '1';
    // Reset first, so that the id of an earlier order is not taken for this one.
    nInsertRequestID = -1;
    const int result = pUserData->reqOrderInsert(&order, nInsertRequestID);
    if (result != 0)
        errorText = QStringLiteral("报单本地发送失败");
    return result;
}

void InsertWidKplStock::vUpdateSecurityTypeTip()
{
    const char market = security.marketCode;
    // The account type label and the HK_SHSZ widget replace each other: market codes '8' and '9'
    // show the latter, other codes the former.
    if (market != '8' && market != '9') {
        ui.label_insertwid_accounttype->show();
        ui.widget_insertwid_HK_SHSZ->hide();
        return;
    }
    ui.label_insertwid_accounttype->hide();
    ui.widget_insertwid_HK_SHSZ->show();
    QString text;
    if (!security.isHKConnect)
        text = QStringLiteral("非港股通标的");
    else if (security.exchangeID == pUserData->vGetExchangeIDSH())
        text = QStringLiteral("沪港通");
    else if (security.exchangeID == pUserData->vGetExchangeIDSZ())
        text = QStringLiteral("深港通");
    if (!text.isEmpty())
        ui.label_insertwid_HK_SHSZ->setText(text);
}

void InsertWidKplStock::vUpdateMaxSellVolume()
{
    // For a repo the same label belongs to vUpdateRepoMaxVolume, which would otherwise be
    // overwritten here.
    if (isRepo())
        return;
    const QString shareholder = shareholderOfExchange();
    if (shareholder.isEmpty())
        return;
    const SpotPosition p = spotPositionOf<StockPositionMap>(pUserData, currentKey, shareholder);
    ui.label_insertwid_maxsell->setText(p.found ? QString::number(p.available) : QStringLiteral("0"));
}

void InsertWidKplStock::vUpdateRepoMaxVolume()
{
    if (currentKey.isEmpty() || !isRepo())
        return;
    const double money = pUserData->vGetUsefulMoney();
    if (money <= 0) {
        ui.label_insertwid_maxsell->setText(QStringLiteral("0"));
        return;
    }
    if (security.securityID.isEmpty())
        return;
    const int unit = security.quantityDivisor > 0 ? security.quantityDivisor : 100;
    // The smallest order is the larger of the step and the volume limit. A unit of 10 without a
    // limit gives max(10, 100) = 100.
    const int minimum = std::max(unit, security.volumeLimit[0] > 0 ? security.volumeLimit[0] : 100);
    double minCommission = 0, rate = 0, sumA = 0, sumB = 0;
    getCommissionParam('6', minCommission, rate);
    getFeeRateSums('6', sumA, sumB);
    // Rounds down to whole units and turns anything below the minimum into 0. With unit 10 and
    // minimum 100, 257.9 becomes 250 and 95 becomes 0.
    auto cut = [&](double value) {
        qint64 n = qint64(value);
        n -= n % unit;
        return n < minimum ? qint64(0) : n;
    };
    // Each unit of volume ties up 100 of money plus the proportional charges. With money 100000,
    // rate 0.001 and no other fees, 100000 / 100.1 = 999.0, cut to 990 for unit 10.
    qint64 volume = cut(money / ((sumA + sumB + 1 + rate) * 100));
    // If the minimum commission exceeds the proportional charge, it is taken off the money first,
    // and sumA and rate leave the divisor. In the example above the charge is 99, so a minimum of
    // 100 gives 99900 / 100 = 999, again cut to 990.
    if (volume > 0 && minCommission > double(volume) * 100 * (sumA + rate))
        volume = cut((money - minCommission) / ((sumB + 1) * 100));
    ui.label_insertwid_maxsell->setText(QString::number(volume));
}

int InsertWidKplStock::vGetSplitClass(bool marketPrice)
{
    return spotSplitClass(marketPrice);
}

bool InsertWidKplStock::vCheckOrderInput(QString &errorText, int priceType, double price, int volume, bool)
{
    // The side is not passed on, so buys and sells get the same check.
    return spotCheckOrderInput(errorText, price, volume, true, priceType == 0);
}

void InsertWidKplStock::vSwitchHKConnectChannel()
{
    if (currentKey.isEmpty() || !security.isHKConnect)
        return;
    const char sh = pUserData->vGetExchangeIDSH();
    const char sz = pUserData->vGetExchangeIDSZ();
    QString key = currentKey;
    // The last character of the key is the exchange id, so replacing it names the same security on
    // the other channel. The empty key was ruled out above, which keeps the index valid.
    if (security.exchangeID == sh)
        key[key.size() - 1] = QLatin1Char(sz);
    else if (security.exchangeID == sz)
        key[key.size() - 1] = QLatin1Char(sh);
    else
        return;
    setSecurityKey(key);
}

} // namespace LOZ_SC_Space
