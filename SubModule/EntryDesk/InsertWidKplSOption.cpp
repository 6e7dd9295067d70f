/*
 * Adapts the order panel to a stock option account, where a contract can be held long, short and
 * covered short at once. Position figures are put together from these three records, looked up by
 * a key of security, shareholder, direction and hedge flag. The results go to the summary labels
 * and to two table models whose rows are addressed by fixed numbers. Orders take their offset flag
 * from the combo or, in automatic mode, from the position that could be closed. vInitInfoModels
 * must fill the models before the update methods write to them.
 */
#include "InsertWidKplSOption.h"
#include "InsertWidSpot.h"

#include "account/option/OptionRecords.h"

#include "MiruSPTraderApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QStandardItemModel>

namespace LOZ_SC_Space {

namespace {

// The order defines the row numbers used throughout the class, for example 7 for the average cost
// and 8 and 9 for the profits. A title inserted in the middle would put values beside the wrong
// caption.
const char *const kOptionPositionTitles[] = {" 持仓", " 今买", " 今卖", " 可用买", " 可用卖",
                                       " 冻结买", " 冻结卖", " 平均成本", " 持仓盈亏", " 交易盈亏"};
// The same holds for vUpdateMarketInfo, which writes rows 0 to 10 in this order.
const char *const kOptionMarketTitles[] = {" 最新", " 涨跌", " 涨幅", " 昨收", " 今开", " 涨停",
                                     " 跌停", " 最高", " 最低", " 成交量", " 成交额"};

using OptionPosition = MIRUSPAPI::CMIRUMkplSPPositionField;

// Includes volume bound in combinations. With 3 from earlier days, 2 from today and 1 in each
// combination field the total is 7; a missing record counts as 0.
int totalOf(const OptionPosition *p)
{
    return p ? p->HistoryPos + p->TodayPos + p->YdCombPosition + p->TdCombPosition : 0;
}

// What can still be closed: combinations are left out and frozen volume is deducted. With 3 from
// earlier days, 2 from today and 1 frozen, 4 remain.
int availableOf(const OptionPosition *p)
{
    return p ? p->HistoryPos + p->TodayPos - p->HistoryPosFrozen - p->TodayPosFrozen : 0;
}

} // namespace

InsertWidKplSOption::InsertWidKplSOption(int udID, int subwinType, QWidget *parent) : InsertWid(udID, subwinType, parent)
{
}

InsertWidKplSOption::~InsertWidKplSOption()
{
    qDebug() << "~InsertWidKplSOption()";
}

void InsertWidKplSOption::vInitAccountTypeWidgets()
{
    ui.label_insertwid_accounttype->setText(QStringLiteral("股票期权账户"));
    ui.label_insertwid_accounttype->show();
    ui.widget_insertwid_HK_SHSZ->hide();
    ui.comboBox_insertwid_creditdirection->hide();
    ui.widget_insertwid_volume_stockcredit->hide();
    ui.widget_insertwid_pulldown_menu->show();
    ui.widget_insertwid_volume_soption->show();
    ui.widget_insertwid_positionsummary->show();
}

// Appends rows without clearing, so a second call would double the tables. Both models must exist
// already, and they take ownership of the new items.
void InsertWidKplSOption::vInitInfoModels()
{
    for (const char *t : kOptionPositionTitles)
        modelPositionInfo->appendRow({new QStandardItem(QString::fromUtf8(t)), new QStandardItem(QStringLiteral("--"))});
    for (const char *t : kOptionMarketTitles)
        modelMDInfo->appendRow({new QStandardItem(QString::fromUtf8(t)), new QStandardItem(QStringLiteral("--"))});
}

// Returns false without touching out when there is no record for the contract.
bool InsertWidKplSOption::vGetLev1MarketData(InsertMDInfo &out)
{
    const MIRULEV1API::CMIRUMkplMarketDataField *r = pUserData->vGetLev1MarketDataMap().value(currentKey, nullptr);
    if (!r)
        return false;
    copyLev1Record(*r, out);
    return true;
}

// Gives '0' to open or '1' to close. An index outside 0 to 2, such as -1 for no selection, gives
// the null character.
char InsertWidKplSOption::vGetOffsetFlag(bool isBuy, int volume)
{
    const int index = ui.comboBox_insertwid_offsetflag->currentIndex();
    if (index == 1)
        return '0';
    if (index == 2)
        return '1';
    if (index != 0)
        return 0;
    // A covered position is short by nature, so selling opens it and buying closes it; the record
    // needs no lookup.
    if (ui.checkBox_insertwid_covered->isChecked())
        return isBuy ? '1' : '0';
    auto *map = static_cast<SOptionPositionMap *>(pUserData->vGetPositionMap());
    if (!map)
        return '0';
    // An order closes the opposite side, hence a buy looks for the short record ('3') and a sell
    // for the long one ('2'), both with hedge flag '1'.
    const auto it = map->constFind(Util::GetPositionKey(currentKey, shareholderOfExchange(), isBuy ? '3' : '2', '1'));
    if (it == map->constEnd() || !it->positionRecord)
        return '0';
    const int available = availableOf(it->positionRecord.get());
    // The order is not split: with 5 available, a volume of 5 closes, while a volume of 6 opens in
    // full. The test for more than 0 keeps a volume of 0 from closing when nothing is held.
    return available > 0 && available >= volume ? '1' : '0';
}

// Volumes (rows 0 to 6) fall back to zero, while cost and profits (rows 7 to 9) show dashes
// because they are undefined without a position.
void InsertWidKplSOption::vResetInfoModels()
{
    if (modelPositionInfo)
        for (int r = 0; r < modelPositionInfo->rowCount(); ++r)
            setInfoValue(modelPositionInfo, r, r <= 6 ? QStringLiteral("0") : QStringLiteral("--"));
    for (QLabel *l : {ui.label_insertwid_CC_value, ui.label_insertwid_BDC_value, ui.label_insertwid_BDKY_value,
                      ui.label_insertwid_JMR_value, ui.label_insertwid_JMC_value, ui.label_insertwid_KYMR_value,
                      ui.label_insertwid_KYMC_value})
        l->setText(QStringLiteral("0"));
    // What the underlying covers needs no position of the contract.
    ui.label_insertwid_BDKY_value->setText(QString::number(coverableContracts()));
}

// Whole contracts only: 25000 available shares at a multiplier of 10000 cover 2, and the remainder
// is dropped. Without user data or a known contract the answer is 0.
int InsertWidKplSOption::coverableContracts() const
{
    auto *map = pUserData ? static_cast<SOptionSecurityMap *>(pUserData->vGetSecurityMap()) : nullptr;
    // The default iterator merely satisfies the conditional; the test for a null map comes first
    // below, so it is neither compared nor dereferenced.
    const auto it = map ? map->constFind(currentKey) : SOptionSecurityMap::const_iterator();
    // Only a call is written covered.
    if (!map || it == map->constEnd() || it->OptionsType != '1')
        return 0;
    // Guards the division below against a contract record without a usable multiplier.
    const int multiplier = it->VolumeMultiple;
    if (multiplier <= 0)
        return 0;
    const QString underlying = Util::GetSecurityKey(Util::char2QStr(it->UnderlyingSecurityID), it->ExchangeID);
    return pUserData->getCoverSharesAvailable(underlying) / multiplier;
}

// l and s are the long and short volumes, lc and sc their total costs, m the multiplier. The
// smaller side offsets the larger at average cost. Example: l 3, lc 3000, s 1, sc 800, m 1000
// gives (1000 - 800 + 2000) / (1000 * 2), shown as 1.1000. Equal sides leave no net volume to
// divide by and give dashes.
QString InsertWidKplSOption::averageCostText(double l, double lc, double s, double sc, int m)
{
    // Without a multiplier there is no cost per unit.
    if (m <= 0)
        return QStringLiteral("--");
    if (l > s)
        return QString::number((s * lc / l - sc + (l - s) * lc / l) / (m * (l - s)), 'f', 4);
    if (s > l)
        return QString::number((l * sc / s - lc + (s - l) * sc / s) / (m * (s - l)), 'f', 4);
    return QStringLiteral("--");
}

// Rebuilds the position figures from the three records. Without a shareholder account or user data
// the display stays as it was, whereas a contract without any of the records is reset.
void InsertWidKplSOption::vUpdatePositionInfo()
{
    const QString shareholder = shareholderOfExchange();
    if (shareholder.isEmpty() || !pUserData)
        return;
    auto *map = static_cast<SOptionPositionMap *>(pUserData->vGetPositionMap());
    // A null result covers a missing map, a missing row and a row without a record. The helpers
    // above treat it as zero.
    auto find = [&](char direction, char hedge) -> const OptionPosition * {
        if (!map)
            return nullptr;
        const auto it = map->constFind(Util::GetPositionKey(currentKey, shareholder, direction, hedge));
        return it == map->constEnd() ? nullptr : it->positionRecord.get();
    };
    const bool anyRow = map && (map->contains(Util::GetPositionKey(currentKey, shareholder, '2', '1')) ||
                                map->contains(Util::GetPositionKey(currentKey, shareholder, '3', '1')) ||
                                map->contains(Util::GetPositionKey(currentKey, shareholder, '3', '4')));
    if (!anyRow) {
        vResetInfoModels();
        return;
    }
    const OptionPosition *L = find('2', '1');
    const OptionPosition *S = find('3', '1');
    const OptionPosition *C = find('3', '4');
    // Covered shorts stay out of the net figure and appear separately as a negative number. With 5
    // long, 2 short and 1 covered, the net is 3 and the covered label reads -1.
    const QString net = QString::number(totalOf(L) - totalOf(S));
    ui.label_insertwid_CC_value->setText(net);
    setInfoValue(modelPositionInfo, 0, net);
    ui.label_insertwid_BDC_value->setText(QString::number(-(C ? C->HistoryPos + C->TodayPos : 0)));
    ui.label_insertwid_BDKY_value->setText(QString::number(coverableContracts()));
    // Crossed on purpose: buying closes shorts, so the volume available to buy comes from S and
    // the volume available to sell from L.
    ui.label_insertwid_KYMR_value->setText(QString::number(availableOf(S)));
    setInfoValue(modelPositionInfo, 3, QString::number(availableOf(S)));
    ui.label_insertwid_KYMC_value->setText(QString::number(availableOf(L)));
    setInfoValue(modelPositionInfo, 4, QString::number(availableOf(L)));
    setInfoValue(modelPositionInfo, 5, QString::number(S ? S->FrozenBuyVolume : 0));
    setInfoValue(modelPositionInfo, 6, QString::number(L ? L->FrozenSellVolume : 0));
    const double l = totalOf(L);
    const double lc = L ? L->TotalPosCost : 0;
    // For the average cost, unlike the net figure, covered shorts count as short volume and their
    // cost is added in. The example above gives s = 3.
    const double s = totalOf(S) + (C ? C->HistoryPos + C->TodayPos : 0);
    const double sc = (S ? S->TotalPosCost : 0) + (C ? C->TotalPosCost : 0);
    setInfoValue(modelPositionInfo, 7, averageCostText(l, lc, s, sc, pUserData->vGetVolumeMultiple(currentKey)));
    vUpdatePositionProfit();
}

// Writes one profit row from the net record, whose key has no direction or hedge flag. The caller
// must pair row and flag: 9 with true, 8 with false.
void InsertWidKplSOption::showProfitRow(int row, bool tradeProfit)
{
    const QString shareholder = shareholderOfExchange();
    if (shareholder.isEmpty() || !modelPositionInfo)
        return;
    const SOptionPositionMap &nets = pUserData->getPositionNet();
    const auto it = nets.constFind(Util::GetPositionKey(currentKey, shareholder));
    double reference = pUserData->vGetNewestPriceSimp(currentKey);
    // The price does not enter the profit; it decides whether a figure is shown at all. Without an
    // effective newest price the last price in the record is tried before falling back to dashes.
    if (!Util::JudgeEffectivePrice(reference) && it != nets.constEnd() && it->positionRecord)
        reference = it->positionRecord->LastPrice;
    if (it == nets.constEnd() || !Util::JudgeEffectivePrice(reference)) {
        setInfoValue(modelPositionInfo, row, QStringLiteral("--"));
        return;
    }
    const double profit = tradeProfit ? it->tradeProfit : it->positionProfit;
    // Positive values get a plus sign and negative ones bring their own: 12.5 becomes +12.50, -3
    // becomes -3.00, and exactly zero is a bare 0.
    QString text = profit == 0.0 ? QStringLiteral("0") : QString::number(profit, 'f', 2);
    if (profit > 0)
        text.prepend(QLatin1Char('+'));
    setInfoValue(modelPositionInfo, row, text, Util::getUpdownForecolor(profit));
}

void InsertWidKplSOption::vUpdatePositionProfit()
{
    showProfitRow(9, true);
    showProfitRow(8, false);
}

void InsertWidKplSOption::vUpdateTradeSummaryInfo()
{
    const QString shareholder = shareholderOfExchange();
    if (shareholder.isEmpty() || !pUserData)
        return;
    auto *map = static_cast<SOptionTradeSummaryMap *>(pUserData->vGetTradeSummaryMap());
    // A contract without trades has no summary row, and the zeros then overwrite the figures of
    // the contract shown before.
    int bought = 0, sold = 0;
    if (map) {
        const auto it = map->constFind(Util::GetPositionKey(currentKey, shareholder));
        if (it != map->constEnd()) {
            bought = it->BuyVolume;
            sold = it->SellVolume;
        }
    }
    setInfoValue(modelPositionInfo, 1, QString::number(bought));
    setInfoValue(modelPositionInfo, 2, QString::number(sold));
    ui.label_insertwid_JMR_value->setText(QString::number(bought));
    ui.label_insertwid_JMC_value->setText(QString::number(sold));
    // New trades also move the trade profit, so that row is refreshed along with the volumes.
    showProfitRow(9, true);
}

void InsertWidKplSOption::vUpdateMarketInfo()
{
    if (!modelMDInfo || !pUserData)
        return;
    const QColor black(0, 0, 0);
    const MIRULEV1API::CMIRUMkplMarketDataField *r = pUserData->vGetLev1MarketDataMap().value(currentKey, nullptr);
    if (!r) {
        // Blanks all rows, so that prices of the previous contract don't stay under the new one.
        for (int row = 0; row < modelMDInfo->rowCount(); ++row)
            setInfoValue(modelMDInfo, row, QStringLiteral("--"), black);
        return;
    }
    const int digits = pUserData->vTranslate2Digits(currentKey);
    const double pre = Util::JudgeEffectivePrice(r->PreClosePrice) ? r->PreClosePrice : 0;
    const double last = r->LastPrice;
    // Colours a price by comparison with the previous close; a price that is not effective gets a
    // neutral black dash.
    auto priceRow = [&](int row, double value) {
        if (Util::JudgeEffectivePrice(value))
            setInfoValue(modelMDInfo, row, QString::number(value, 'f', digits), Util::getPriceForecolor(value, pre));
        else
            setInfoValue(modelMDInfo, row, QStringLiteral("--"), black);
    };
    priceRow(0, last);
    // Both prices are needed. With a last price of 0.0550, a previous close of 0.0500 and four
    // digits, the rows show 0.0050 and 10.00%.
    if (Util::JudgeEffectivePrice(last) && Util::JudgeEffectivePrice(pre)) {
        const double change = last - pre;
        const QColor c = Util::getUpdownForecolor(change);
        setInfoValue(modelMDInfo, 1, QString::number(change, 'f', digits), c);
        setInfoValue(modelMDInfo, 2, QString::number(change / pre * 100, 'f', 2) + QLatin1Char('%'), c);
    } else {
        setInfoValue(modelMDInfo, 1, QStringLiteral("--"), black);
        setInfoValue(modelMDInfo, 2, QStringLiteral("--%"), black);
    }
    // Bypasses priceRow, so a missing previous close appears as a formatted zero and not as
    // dashes.
    setInfoValue(modelMDInfo, 3, QString::number(pre, 'f', digits), black);
    priceRow(4, r->OpenPrice);
    priceRow(5, r->UpperLimitPrice);
    priceRow(6, r->LowerLimitPrice);
    priceRow(7, r->HighestPrice);
    priceRow(8, r->LowestPrice);
    setInfoValue(modelMDInfo, 9, Util::ParseBigValue2Str(static_cast<long long>(r->Volume)) + QStringLiteral("张"), black);
    setInfoValue(modelMDInfo, 10, Util::ParseBigValue2Str(r->Turnover), black);
}

// Translates an option contract record into the panel's common security structure. On false, out
// is left unchanged.
bool InsertWidKplSOption::vGetSecurityInfo(QString key, MySecurityInfo &out)
{
    auto *map = pUserData ? static_cast<SOptionSecurityMap *>(pUserData->vGetSecurityMap()) : nullptr;
    if (!map)
        return false;
    const auto it = map->constFind(key);
    if (it == map->constEnd())
        return false;
    const MIRUSPAPI::CMIRUMkplSPSecurityField &c = it.value();
    out.securityID = Util::char2QStr(c.SecurityID);
    out.exchangeID = c.ExchangeID;
    out.count = 1;
    out.marketCode = c.MarketID;
    out.productID = c.ProductID;
    out.securityType = c.SecurityType;
    out.fourthCode = c.OrderUnit;
    out.priceTick = c.PriceTick;
    out.quantityDivisor = c.VolumeUnit;
    // The slots go by position: minimum and maximum for limit orders, then minimum and maximum for
    // market orders.
    out.volumeLimit[0] = c.MinLimitOrderVolume;
    out.volumeLimit[1] = c.MaxLimitOrderVolume;
    out.volumeLimit[2] = c.MinMarketOrderVolume;
    out.volumeLimit[3] = c.MaxMarketOrderVolume;
    return true;
}

void InsertWidKplSOption::vInitPriceTypeCombo()
{
    QComboBox *box = ui.comboBox_insertwid_orderpricetype;
    // Stops the box from signalling while it is emptied and refilled. It lasts to the end of the
    // method, so the final setCurrentIndex is silent too.
    const QSignalBlocker block(box);
    box->clear();
    // The code is stored as item data, since the same index means different things per exchange:
    // the fifth entry is code 4 on exchange '1' but code 5 on exchange '2'.
    auto add = [box](const char *text, int code) { box->addItem(QString::fromUtf8(text), code); };
    add("限价", 0);
    add("限价FOK", 1);
    add("市价FOK", 2);
    add("市价FAK", 3);
    if (security.exchangeID == '1') {
        add("市价剩余转限价", 4);
    } else if (security.exchangeID == '2') {
        add("最优五档FAK", 5);
        add("对手方最优", 6);
        add("本方最优", 7);
    }
    box->setCurrentIndex(0);
}

// Fills and sends one order; a nonzero result comes with errorText. The -999 for a missing
// shareholder account is returned before anything is sent.
int InsertWidKplSOption::vReqOrderInsert(QString &errorText, int priceType, double price, int volume, bool isBuy)
{
    MIRUSPAPI::CMIRUMkplSPInputOrderField order{};
    putText(order.SecurityID, security.securityID);
    order.Direction = isBuy ? '0' : '1';
    putText(order.InvestorID, pUserData->getDefaultInvestorID());
    order.ExchangeID = security.exchangeID;
    const QString shareholder = shareholderOfExchange();
    if (shareholder.isEmpty()) {
        errorText = Util::ParseExchangeName(ApiType(nApiType), security.exchangeID) + QStringLiteral("股东账号不存在");
        return -999;
    }
    putText(order.ShareholderID, shareholder);
    order.LimitPrice = price;
    order.VolumeTotalOriginal = volume;
    // Decided at the moment of sending, so automatic mode uses the position as it stands now.
    order.OffsetFlag = vGetOffsetFlag(isBuy, volume);
    // The same codes appear in the position keys: '4' marks covered records and '1' ordinary ones.
    order.HedgeFlag = ui.checkBox_insertwid_covered->isChecked() ? '4' : '1';
    char p = '2', t = '3', v = '1';
    Util::SetExchangeOrderPriceType(ApiType(nApiType), priceType, p, t, v);
    order.OrderPriceType = p;
    order.TimeCondition = t;
    order.VolumeCondition = v;
    nInsertRequestID = -1;
    const int result = pUserData->reqOrderInsert(&order, nInsertRequestID);
    if (result != 0)
        errorText = QStringLiteral("报单本地发送失败");
    return result;
}

bool InsertWidKplSOption::vCheckOrderInput(QString &errorText, int priceType, double price, int volume, bool)
{
    // Codes 0 and 1 are the two limit entries offered by vInitPriceTypeCombo. The remaining codes
    // are passed on as not being limit orders.
    const bool limitPrice = priceType == 0 || priceType == 1;
    return spotCheckOrderInput(errorText, price, volume, limitPrice, limitPrice);
}

} // namespace LOZ_SC_Space
