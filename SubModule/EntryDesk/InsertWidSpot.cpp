// Operations the stock and credit panels share: quotes, volume texts, side
// tables, price types, validation and the split class.
#include "InsertWid.h"
#include "InsertWidSpot.h"

#include "account/UserData.h"
#include "common/Util.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>

namespace LOZ_SC_Space {

namespace {

// The order is fixed, because the rest of the code addresses these rows by number, for instance 3
// for the profit and 10 for the average sell price. Moving a title means changing spotShowPosition
// as well.
const char *const kPositionTitles[] = {"持仓", "可用", "市值", "盈亏", "盈亏率", "今买量",
                                       "今买金额", "今买均价", "今卖量", "今卖金额", "今卖均价"};
// Also addressed by row number. Rows 7 and 8 hold the quote limits, whose titles
// spotUpdatePriceLimitInfo rewrites at run time.
const char *const kMarketTitles[] = {"状态", "昨收", "最高", "最低", "总手", "金额", "实时净值", "报价上限", "报价下限"};

// Each row gets a title in column 0 and a placeholder in column 1, so setInfoValue finds an item
// to write to. The model takes ownership of the items.
void appendRows(QStandardItemModel *model, const char *const *titles, int count)
{
    for (int i = 0; i < count; ++i)
        model->appendRow({new QStandardItem(QString::fromUtf8(titles[i])), new QStandardItem(QStringLiteral("--"))});
}

QString priceOrDash(double price, int digits)
{
    return Util::JudgeEffectivePrice(price) ? QString::number(price, 'f', digits) : QStringLiteral("-");
}

} // namespace

// Writes the value column of one row. A missing model or a row past the end is ignored, but row
// must not be negative.
void InsertWid::setInfoValue(QStandardItemModel *model, int row, const QString &text, const QColor &colour)
{
    if (!model || row >= model->rowCount())
        return;
    QStandardItem *item = model->item(row, 1);
    item->setText(text);
    item->setForeground(colour);
}

// Copies the price fields and the depth, but neither turnover nor volume; spotGetLev1 adds those
// for its own records.
void InsertWid::copyLev1Record(const MIRULEV1API::CMIRUMkplMarketDataField &r, InsertMDInfo &out)
{
    out.status = r.TradingPhase;
    // The kind arrives as a character: '3' becomes 3, and anything outside '1' to '9' becomes 0,
    // meaning no warning.
    out.warningKind = (r.WarningKind >= '1' && r.WarningKind <= '9') ? r.WarningKind - '0' : 0;
    qstrncpy(out.updateTime, r.UpdateTime, sizeof out.updateTime);
    // The asks are listed from the fifth level down to the first and the bids from the first to
    // the fifth. The depth therefore reads from the highest ask to the lowest bid, with the best
    // ask at index 4 and the best bid at index 5.
    const double asks[5] = {r.AskPrice5, r.AskPrice4, r.AskPrice3, r.AskPrice2, r.AskPrice1};
    const qint64 askVolumes[5] = {r.AskVolume5, r.AskVolume4, r.AskVolume3, r.AskVolume2, r.AskVolume1};
    const double bids[5] = {r.BidPrice1, r.BidPrice2, r.BidPrice3, r.BidPrice4, r.BidPrice5};
    const qint64 bidVolumes[5] = {r.BidVolume1, r.BidVolume2, r.BidVolume3, r.BidVolume4, r.BidVolume5};
    for (int i = 0; i < 5; ++i) {
        out.depth[i] = {asks[i], askVolumes[i]};
        out.depth[5 + i] = {bids[i], bidVolumes[i]};
    }
    takePrice(out.lastPrice, r.LastPrice);
    takePrice(out.preClosePrice, r.PreClosePrice);
    takePrice(out.openPrice, r.OpenPrice);
    takePrice(out.closePrice, r.ClosePrice);
    takePrice(out.lowerLimitPrice, r.LowerLimitPrice);
    takePrice(out.upperLimitPrice, r.UpperLimitPrice);
    takePrice(out.highPrice, r.HighestPrice);
    takePrice(out.lowPrice, r.LowestPrice);
}

// Returns false and leaves out untouched if there is no record for the current security. The net
// value is taken over only when it is above zero, so otherwise out.iopv keeps what it held.
bool InsertWid::spotGetLev1(InsertMDInfo &out)
{
    const auto &map = pUserData->vGetLev1MarketDataMap();
    const MIRULEV1API::CMIRUMkplMarketDataField *r = map.value(currentKey, nullptr);
    if (!r)
        return false;
    copyLev1Record(*r, out);
    out.amount = r->Turnover;
    out.volume = r->Volume;
    const MIRULEV1API::CMIRUMkplIOPVField *iopv = pUserData->getLev1IOPV().value(currentKey, nullptr);
    if (iopv && iopv->IOPV > 1e-6)
        out.iopv = iopv->IOPV;
    return true;
}

// Turns a share count into the text shown for a quote level; zero or less gives an empty text.
// With plain set, the count is shown undivided, except for the two stock kinds handled first.
QString InsertWid::spotVolumeText(qint64 volume, bool plain) const
{
    if (volume <= 0)
        return QString();
    if (security.isSHKCStock || security.isBJStock) {
        if (volume < 100001) {
            // Hundreds with one decimal: 250 shares give 2.5. Dividing by 10, rounding and
            // dividing by 10 again rounds to one decimal, and the minimum of 0.1 keeps a tiny
            // volume such as 3 from showing as 0.0.
            const double x = std::max(double(std::llround(double(volume) / 10.0)) / 10.0, 0.1);
            return QString::number(x, 'f', 1);
        }
        return QString::number(std::llround(double(volume) / 100.0));
    }
    if (plain)
        return QString::number(volume);
    // A unit below 1 counts as 1.
    const qint64 unit = std::max(security.quantityDivisor, 1);
    // Rounds up, so a part of a unit counts as a whole one: 250 shares with a divisor of 100 show
    // as 3, and 1 share shows as 1 instead of 0.
    return QString::number((volume + unit - 1) / unit);
}

void InsertWid::spotInitInfoModels()
{
    appendRows(modelPositionInfo, kPositionTitles, 11);
    appendRows(modelMDInfo, kMarketTitles, 9);
}

// Puts the placeholders back but keeps the rows and their titles, so the row numbers used
// elsewhere remain valid.
void InsertWid::spotResetInfoModels()
{
    if (!modelPositionInfo || !modelMDInfo)
        return;
    for (QStandardItemModel *m : {modelMDInfo, modelPositionInfo})
        for (int r = 0; r < m->rowCount(); ++r)
            m->item(r, 1)->setText(QStringLiteral("--"));
}

void InsertWid::spotShowNoPosition()
{
    ui.label_insertwid_CC_value->setText(QStringLiteral("0"));
    ui.label_insertwid_BDC_value->setText(QStringLiteral("0"));
    if (modelPositionInfo)
        for (int r = 0; r < modelPositionInfo->rowCount(); ++r)
            setInfoValue(modelPositionInfo, r, QStringLiteral("--"));
}

// The labels and the rows for value and profit are refreshed on each call. The quantity and
// turnover rows change only with allRows, and the sellable maximum only with updateMaxSell, so
// callers can leave those figures alone.
void InsertWid::spotShowPosition(const SpotPosition &p, bool updateMaxSell, bool allRows)
{
    ui.label_insertwid_CC_value->setText(QString::number(p.current));
    ui.label_insertwid_BDC_value->setText(QString::number(p.available));
    if (updateMaxSell)
        ui.label_insertwid_maxsell->setText(QString::number(p.available));
    if (!modelPositionInfo)
        return;
    const QColor profitColour = Util::getUpdownForecolor(p.profit);
    if (allRows) {
        setInfoValue(modelPositionInfo, 0, QString::number(p.current));
        setInfoValue(modelPositionInfo, 1, QString::number(p.available));
        setInfoValue(modelPositionInfo, 5, QString::number(p.buyVolume));
        setInfoValue(modelPositionInfo, 6, QString::number(p.buyAmount, 'f', 2));
        setInfoValue(modelPositionInfo, 7, QString::number(p.buyAvgPrice, 'f', 3));
        setInfoValue(modelPositionInfo, 8, QString::number(p.sellVolume));
        setInfoValue(modelPositionInfo, 9, QString::number(p.sellAmount, 'f', 2));
        setInfoValue(modelPositionInfo, 10, QString::number(p.sellAvgPrice, 'f', 3));
    }
    setInfoValue(modelPositionInfo, 2, QString::number(p.marketValue, 'f', 2));
    setInfoValue(modelPositionInfo, 3, QString::number(p.profit, 'f', 2), profitColour);
    // The ratio is held as a fraction: 0.0523 is shown as 5.23%.
    setInfoValue(modelPositionInfo, 4, QString::number(p.profitRatio * 100, 'f', 2) + QLatin1Char('%'), profitColour);
}

void InsertWid::spotUpdateMarketInfo()
{
    // Nothing is computed while the side area is collapsed; expanding it triggers a refresh.
    if (!isExpanded || !modelMDInfo)
        return;
    const int digits = pUserData->vTranslate2Digits(currentKey);
    const double pre = md.preClosePrice;
    setInfoValue(modelMDInfo, 0, Util::ParseXMDSecurityStatus(md.status, false));
    setInfoValue(modelMDInfo, 1, priceOrDash(pre, digits));
    setInfoValue(modelMDInfo, 2, priceOrDash(md.highPrice, digits), Util::getPriceForecolor(md.highPrice, pre));
    setInfoValue(modelMDInfo, 3, priceOrDash(md.lowPrice, digits), Util::getPriceForecolor(md.lowPrice, pre));
    const int divisor = pUserData->GetMySecInfoDivisor(security);
    long long volume = md.volume;
    // Rounded up to whole units, so 250 with a divisor of 100 becomes 3. A divisor below 1 leaves
    // the raw volume and avoids a division by zero.
    if (divisor >= 1)
        volume = (md.volume + divisor - 1) / divisor;
    setInfoValue(modelMDInfo, 4, Util::ParseBigValue2Str(volume));
    setInfoValue(modelMDInfo, 5, Util::ParseBigValue2Str(md.amount));
    setInfoValue(modelMDInfo, 6, md.iopv > 1e-6 ? QString::number(md.iopv, 'f', 4) : QStringLiteral("-"));
    spotUpdatePriceLimitInfo();
}

// Fills the last two market rows. The row count is tested because the title items are used
// directly below, without the bounds check in setInfoValue.
void InsertWid::spotUpdatePriceLimitInfo()
{
    if (!isExpanded || !modelMDInfo || modelMDInfo->rowCount() < 9)
        return;
    const QColor black(0, 0, 0);
    // A price range is shown only for price type 0, the plain limit order; other types show
    // dashes.
    if (currentPriceType() != 0) {
        setInfoValue(modelMDInfo, 7, QStringLiteral("-"), black);
        setInfoValue(modelMDInfo, 8, QStringLiteral("-"), black);
        return;
    }
    double lower = 0, upper = 0;
    // Code 0 means that no range is available. Code 4 means the bounds are separate, an upper one
    // for buying and a lower one for selling, and the titles say so.
    const int code = pUserData->vCalcValidPriceRange(currentKey, lower, upper, false);
    if (code == 0) {
        setInfoValue(modelMDInfo, 7, QStringLiteral("-"), black);
        setInfoValue(modelMDInfo, 8, QStringLiteral("-"), black);
        return;
    }
    // The titles are set on every pass with a range, since the previous security may have left the
    // other wording behind.
    modelMDInfo->item(7, 0)->setText(code == 4 ? QStringLiteral("买价上限") : QStringLiteral("报价上限"));
    modelMDInfo->item(8, 0)->setText(code == 4 ? QStringLiteral("卖价下限") : QStringLiteral("报价下限"));
    const int digits = pUserData->vTranslate2Digits(currentKey);
    setInfoValue(modelMDInfo, 7, QString::number(upper, 'f', digits), Util::getPriceForecolor(upper, md.preClosePrice));
    setInfoValue(modelMDInfo, 8, QString::number(lower, 'f', digits), Util::getPriceForecolor(lower, md.preClosePrice));
}

// Returns the key under which trySplitStockOrder looks up its settings, or -1 for securities that
// are never split. Two stock kinds have separate classes for limit and market orders; for bonds
// and the remaining securities the price type makes no difference.
int InsertWid::spotSplitClass(bool marketPrice) const
{
    if (security.isHKConnect || isRepo())
        return -1;
    if (security.isSHKCStock)
        return marketPrice ? 3 : 2;
    if (security.isSZCYStock)
        return marketPrice ? 5 : 4;
    if (security.isSHBond || security.isSZBond)
        return 1;
    return 0;
}

// Runs the checks in order and stops at the first failure, with errorText holding the message for
// the user. errorText is not touched on success.
bool InsertWid::spotCheckOrderInput(QString &errorText, double price, int volume, bool priceNeeded, bool limitPrice)
{
    if (security.securityID.isEmpty()) {
        errorText = QStringLiteral("[闪电下单报单异常]无效的证券field");
        return false;
    }
    if (shareholderOfExchange().isEmpty()) {
        errorText = QStringLiteral("[闪电下单报单异常]") + Util::ParseExchangeName(ApiType(nApiType), security.exchangeID) +
                    QStringLiteral("股东账号不存在");
        return false;
    }
    const PriceBox *box = ui.doubleSpinBox_insertwid_price;
    // Zero and negative prices fail here, with a small tolerance for floating-point noise. Order
    // types that need no price skip this test.
    if (priceNeeded && price < 1e-6) {
        // The buttons send 0 for an entry the box could not take: it is named as typed.
        const QString refusal = priceEntryRefusal(box);
        errorText = QStringLiteral("[闪电下单报单异常]") +
                    (refusal.isEmpty() ? QStringLiteral("无效的委托价格") : refusal);
        return false;
    }
    // The decimals and the daily limits are checked only for limit prices, and only if
    // furtherInteger is not zero; otherwise the price passes without these tests.
    if (limitPrice && security.furtherInteger != 0) {
        const QString refusal = priceRefusal(price, box->decimals(), md.lowerLimitPrice, md.upperLimitPrice);
        if (!refusal.isEmpty()) {
            errorText = QStringLiteral("[闪电下单报单异常]") + refusal;
            return false;
        }
    }
    if (volume <= 0) {
        // A volume the box could not take is named as typed.
        const QString refusal = entryRefusal(volumeBox(), QStringLiteral("委托数量"));
        errorText = QStringLiteral("[闪电下单报单异常]") +
                    (refusal.isEmpty() ? QStringLiteral("无效的委托数量") : refusal);
        return false;
    }
    return true;
}

// Rebuilds the list for the current security. The number stored with each entry, not its position,
// identifies the type, because the position varies between exchanges: code 3 is the fourth entry
// for exchange '1' but the third for '2'.
void InsertWid::spotInitPriceTypeCombo(bool withHKConnect)
{
    QComboBox *box = ui.comboBox_insertwid_orderpricetype;
    // clear and the first addItem change the current index, which would run
    // slot_ordertype_currentIndexChanged on a half-built list. As the new selection is not
    // signalled either, callers must refresh whatever depends on it.
    const QSignalBlocker block(box);
    box->clear();
    auto add = [box](const char *text, int code) { box->addItem(QString::fromUtf8(text), code); };
    if (withHKConnect && security.isHKConnect) {
        add("增强限价", 9);
        add("竞价限价", 8);
    } else {
        // Code 0 is the value that the split class and the price limit rows test for, so it has to
        // stay with the plain limit price.
        add("限价", 0);
        switch (security.exchangeID) {
        case '1':
            add("五档剩余撤销", 1);
            add("五档剩余限价", 2);
            add("本方最优", 3);
            add("对手方最优", 4);
            if (security.isSHKCStock)
                add("盘后定价", 5);
            break;
        case '2':
            add("五档剩余撤销", 1);
            add("本方最优", 3);
            add("对手方最优", 4);
            add("成交剩余撤销", 6);
            add("全成交或撤销", 7);
            if (security.isSZCYStock)
                add("盘后定价", 5);
            break;
        case '4':
            add("五档剩余撤销", 1);
            add("五档剩余限价", 2);
            add("本方最优", 3);
            add("对手方最优", 4);
            break;
        // Other exchanges offer the plain limit price alone.
        default:
            break;
        }
    }
    box->setCurrentIndex(0);
}

} // namespace LOZ_SC_Space
