// The price ladder: price rows around the current price built from the
// level-1 depth, extended by ticks where the depth is empty, with the
// market volumes and the panel's own cancellable orders at each price.
#include "InsertWid.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "table/MyItemDelegate.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace LOZ_SC_Space {

namespace {

// Red stands for the bid side and rising prices, green for the ask side and falling prices, as is
// usual in mainland Chinese markets.
const QColor kBidBack(255, 230, 230);
const QColor kAskBack(230, 255, 230);
const QColor kLastText(220, 110, 0);
const QColor kLastBack(220, 220, 220);

// Prices in the ladder are compared as this text, so both sides of a comparison must use the same
// number of decimals.
QString priceText(double price, int decimals)
{
    return QString::number(price, 'f', decimals);
}

} // namespace

void InsertWid::initLadder()
{
    // Each start leads to one call of slot_changeback_color 100 ms later; starting it again while
    // it runs postpones that call.
    colorResetTimer = new QTimer(this);
    colorResetTimer->setSingleShot(true);
    colorResetTimer->setInterval(100);
    connect(colorResetTimer, &QTimer::timeout, this, &InsertWid::slot_changeback_color);

    // The column order is fixed: 0 own buys, 1 market bids, 2 price, 3 market asks, 4 own sells.
    // The other ladder methods address cells by these numbers. Rows come later from rebuildLadder.
    modelMarket = new QStandardItemModel(0, 5, this);
    modelMarket->setHorizontalHeaderLabels({QStringLiteral("自买单"), QStringLiteral("市场买"), QStringLiteral("价格"),
                                            QStringLiteral("市场卖"), QStringLiteral("自卖单")});
    QTableView *v = ui.tableView_insertwid_market;
    v->setModel(modelMarket);
    v->horizontalHeader()->setObjectName(QStringLiteral("insertwid_mkt_hHeader"));
    v->setItemDelegate(new MarketItemDelegate(v));
    v->setIconSize(QSize(10, 10));
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->horizontalHeader()->setMinimumSectionSize(30);
    v->horizontalHeader()->setFixedHeight(23);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height of 23 must agree with the header height above and with the rows * 23 + 2 in
    // resizeLadder, or rows would be cut off, since both scroll bars are switched off.
    v->verticalHeader()->setDefaultSectionSize(23);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setFocusPolicy(Qt::ClickFocus);
    v->setFixedHeight(115);
    connect(v, &QTableView::clicked, this, &InsertWid::slot_MDTable_clicked);
    connect(v, &QTableView::doubleClicked, this, &InsertWid::slot_MDTable_doubleclicked);
    v->installEventFilter(this);
    ui.widget_insertwid_market->setMinimumHeight(ladderLeastHeight());
    ui.widget_insertwid_market->installEventFilter(this);
}

void InsertWid::resizeLadder(int width, int height)
{
    QTableView *v = ui.tableView_insertwid_market;
    // Percentages that add up to 100. Truncation loses less than a pixel per column: a width of
    // 500 gives 95, 107, 95, 107 and 95.
    const double shares[5] = {19, 21.5, 19, 21.5, 19};
    for (int c = 0; c < 5; ++c)
        v->setColumnWidth(c, int(width * shares[c] / 100.0));
    const int rows = ladderRowsForHeight(height);
    // Column widths follow every resize, but the rows are rebuilt only when their number changes,
    // which spares the selection and the texts.
    if (rows == ladderRows)
        return;
    v->setFixedHeight(rows * 23 + 2);
    // ladderRows must be set before rebuildLadder reads it. Focus comes last because the rebuild
    // removes the row that was current.
    ladderRows = rows;
    rebuildLadder();
    refreshLadder();
    focusLadderMiddle();
}

void InsertWid::focusLadderMiddle()
{
    QTableView *v = ui.tableView_insertwid_market;
    v->setFocus();
    // With five price rows and the summary this picks row (6 - 1) / 2 = 2, the first row of the
    // bid half in refreshLadder.
    if (modelMarket && modelMarket->rowCount() > 0)
        v->setCurrentIndex(modelMarket->index((modelMarket->rowCount() - 1) / 2, 2));
}

void InsertWid::rebuildLadder()
{
    if (!modelMarket)
        return;
    // The model deletes the removed items itself. The own-order maps are keyed by row number and
    // would point at wrong prices if they outlived the rows.
    modelMarket->removeRows(0, modelMarket->rowCount());
    ownBuyByRow.clear();
    ownSellByRow.clear();
    if (currentKey.isEmpty())
        return;
    // ladderRows also counts the header and the summary row, so 7 rows leave 5 for prices.
    const int priceRows = std::max(0, ladderRows - 2);
    for (int r = 0; r < priceRows; ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 5; ++c) {
            auto *it = new QStandardItem;
            // 0x82 is right-aligned and vertically centred; 0x84, used for the summary captions,
            // is centred both ways.
            it->setTextAlignment(Qt::Alignment(0x82));
            it->setBackground(c == 1 ? kBidBack : c == 3 ? kAskBack : QColor(Qt::white));
            items.append(it);
        }
        modelMarket->appendRow(items);
    }
    // The outer two cells are placeholders that updateOwnOrderColumns replaces with the totals of
    // the own orders; the middle three keep their captions.
    const QString summary[5] = {QStringLiteral("--"), QStringLiteral("委买数"), QStringLiteral("价格"),
                                QStringLiteral("委卖数"), QStringLiteral("--")};
    QList<QStandardItem *> items;
    for (int c = 0; c < 5; ++c) {
        auto *it = new QStandardItem(summary[c]);
        it->setTextAlignment(Qt::Alignment(c >= 1 && c <= 3 ? 0x84 : 0x82));
        it->setBackground(QColor(Qt::white));
        items.append(it);
    }
    modelMarket->appendRow(items);
}

void InsertWid::refreshLadder()
{
    if (!modelMarket || currentKey.isEmpty())
        return;
    // Also builds the rows on the first refresh after a security is set, since rebuildLadder
    // leaves the table empty while there is no key. The expected count is the price rows plus one
    // summary row.
    if (modelMarket->rowCount() == 0 || modelMarket->rowCount() != std::max(0, ladderRows - 2) + 1)
        rebuildLadder();
    const QModelIndex remembered = ui.tableView_insertwid_market->currentIndex();
    const int D = security.isHKConnect ? 3 : Util::ParseDecimalDigits(security.priceTick);
    const double S = security.priceTick;

    // Read into a local first, so a failed fetch keeps the previous quote in md and leaves the
    // ladder as it was.
    InsertMDInfo fresh;
    if (!vGetLev1MarketData(fresh))
        return;
    md = fresh;

    // ---- the quote labels
    ui.label_insertwid_securitystatus->setText(Util::ParseXMDSecurityStatus(md.status, false) + QLatin1Char(' ') +
                                               QString::fromLatin1(md.updateTime));
    // When this is false the limit labels show "--" and the tick extension below is not bounded by
    // the price limits.
    const bool limits = security.furtherInteger != 0;
    // A style sheet set again re-polishes the label: only a change is set.
    auto setLabel = [](QLabel *l, const QString &text, const char *style) {
        l->setText(text);
        if (l->styleSheet() != QLatin1String(style))
            l->setStyleSheet(QString::fromLatin1(style));
    };
    if (limits && Util::JudgeEffectivePrice(md.lowerLimitPrice))
        setLabel(ui.label_insertwid_md_lowerlimit, priceText(md.lowerLimitPrice, D), "color: #009600;");
    else
        setLabel(ui.label_insertwid_md_lowerlimit, QStringLiteral("--"), "color: black;");
    if (limits && Util::JudgeEffectivePrice(md.upperLimitPrice))
        setLabel(ui.label_insertwid_md_upperlimit, priceText(md.upperLimitPrice, D), "color: red;");
    else
        setLabel(ui.label_insertwid_md_upperlimit, QStringLiteral("--"), "color: black;");
    const char *moveStyle = Util::JudgeDoubleEquals(md.lastPrice, md.preClosePrice) ? "color: black;"
                            : md.lastPrice > md.preClosePrice                      ? "color: red;"
                                                                                   : "color: #009600;";
    if (md.lastPrice > 0)
        setLabel(ui.label_insertwid_md_lastprice, priceText(md.lastPrice, D), moveStyle);
    else
        setLabel(ui.label_insertwid_md_lastprice, QStringLiteral("--"), "color: black;");
    // Both prices must be positive, which also prevents a division by zero. A last price of 10.50
    // against a previous close of 10.00 gives 5.00%.
    if (md.lastPrice > 0 && md.preClosePrice > 0)
        setLabel(ui.label_insertwid_md_changerate,
                 QString::number((md.lastPrice - md.preClosePrice) / md.preClosePrice * 100, 'f', 2) +
                     QLatin1Char('%'),
                 moveStyle);
    else
        setLabel(ui.label_insertwid_md_changerate, QStringLiteral("--"), "color: black;");
    const QFont font = ui.label_insertwid_md_lowerlimit->font();
    for (QLabel *l : {ui.label_insertwid_md_lastprice, ui.label_insertwid_md_changerate, ui.label_insertwid_md_upperlimit})
        if (l->font() != font)
            l->setFont(font);

    // ---- price rows
    const int priceRows = modelMarket->rowCount() - 1;
    // Rows above F are asks and rows from F on are bids. Five price rows give F = 2: two ask rows
    // and three bid rows.
    const int F = priceRows / 2;
    // Depth indexes 4 down to 0 hold the asks from the best outwards, and 5 up to 9 the bids.
    // Outside that range an empty level is returned, so a taller ladder goes on with ticks.
    auto depthAt = [this](int idx) { return idx >= 0 && idx < 10 ? md.depth[idx] : InsertMDLevel(); };
    auto setCell = [this](int r, int c, const QString &text) { modelMarket->item(r, c)->setText(text); };
    const bool continuous = md.status == '2';

    // Ask half, upwards from the best ask.
    double ref = Util::JudgeEffectivePrice(md.depth[5].price) ? md.depth[5].price : 0;
    // After one row that cannot be priced the rest of the half stays blank, as there is no price
    // left to count from.
    bool blanked = false;
    for (int n = F - 1; n >= 0; --n) {
        setCell(n, 1, QString());
        if (blanked) {
            setCell(n, 2, QString());
            setCell(n, 3, QString());
            continue;
        }
        // With F = 2, row 1 reads depth[4] and row 0 reads depth[3]. ref starts at the best bid,
        // so with no asks, a bid of 10.00 and a tick of 0.01, the rows show 10.01 and 10.02.
        const InsertMDLevel lv = depthAt(5 + n - F);
        if (Util::JudgeEffectivePrice(lv.price)) {
            setCell(n, 2, priceText(lv.price, D));
            setCell(n, 3, vFormatMDVolume(lv.volume));
            ref = lv.price;
        } else if (lv.volume > 0) {
            // A volume without a usable price is still shown, but it ends the half because no tick
            // can be added to it.
            setCell(n, 2, QString());
            setCell(n, 3, vFormatMDVolume(lv.volume));
            ref = 0;
            blanked = true;
        } else {
            // The Hong Kong tick depends on the price, so it is fetched again for each row from
            // the current ref.
            const double step = security.isHKConnect ? pUserData->calcHKPriceTick(currentKey, ref, true) : S;
            const double next = ref + step;
            // Prices are invented only in status '2'. ref must lie below the upper limit, so the
            // limit itself is the last price written: at 11.00, ref 10.99 still yields 11.00 and
            // the next row is blank. The 1e-6 absorbs rounding from the repeated additions.
            if (continuous && Util::JudgeEffectivePrice(ref) && step > 0 &&
                (!limits || ref <= md.upperLimitPrice - 1e-6) && Util::JudgeEffectivePrice(next)) {
                setCell(n, 2, priceText(next, D));
                setCell(n, 3, QString());
                ref = next;
            } else {
                setCell(n, 2, QString());
                setCell(n, 3, QString());
                blanked = true;
            }
        }
    }
    // Bid half, downwards from the best bid.
    ref = Util::JudgeEffectivePrice(md.depth[4].price) ? md.depth[4].price : 0;
    // Mirrors the ask half. ref starts at the best ask, so an empty bid side counts down from
    // there: an ask of 10.00 with tick 0.01 puts 9.99 in row F.
    blanked = false;
    for (int i = F; i < priceRows; ++i) {
        setCell(i, 3, QString());
        if (blanked) {
            setCell(i, 1, QString());
            setCell(i, 2, QString());
            continue;
        }
        const InsertMDLevel lv = depthAt(5 + i - F);
        if (Util::JudgeEffectivePrice(lv.price)) {
            setCell(i, 2, priceText(lv.price, D));
            setCell(i, 1, vFormatMDVolume(lv.volume));
            ref = lv.price;
        } else if (lv.volume > 0) {
            setCell(i, 2, QString());
            setCell(i, 1, vFormatMDVolume(lv.volume));
            ref = 0;
            blanked = true;
        } else {
            const double step = security.isHKConnect ? pUserData->calcHKPriceTick(currentKey, ref, false) : S;
            const double next = ref - step;
            // Here ref must lie above the lower limit, which makes that limit the last price the
            // extension can write.
            if (continuous && Util::JudgeEffectivePrice(ref) && step > 0 &&
                (!limits || ref >= md.lowerLimitPrice + 1e-6) && Util::JudgeEffectivePrice(next)) {
                setCell(i, 2, priceText(next, D));
                setCell(i, 1, QString());
                ref = next;
            } else {
                setCell(i, 1, QString());
                setCell(i, 2, QString());
                blanked = true;
            }
        }
    }

    // ---- colours of the price rows
    const QString lastText = md.lastPrice > 0 ? priceText(md.lastPrice, D) : QString();
    // Colours are set after both halves are filled because they depend on the final price texts.
    // An empty lastText, from a last price that is not positive, highlights no row.
    for (int r = 0; r < priceRows; ++r) {
        QStandardItem *cell = modelMarket->item(r, 2);
        const QString text = cell->text();
        if (text.isEmpty()) {
            cell->setBackground(QColor(Qt::white));
            continue;
        }
        const double p = text.toDouble();
        QColor colour(0, 0, 0);
        if (p > 0 && md.preClosePrice > 0) {
            // Equality with the previous close is judged on the rounded text, so tiny differences
            // in the doubles do not colour an unchanged price. Without a previous close the prices
            // stay black.
            const QString pre = priceText(md.preClosePrice, D);
            colour = text == pre ? QColor(0, 0, 0) : p > md.preClosePrice ? QColor(255, 0, 0) : QColor(0, 150, 0);
        }
        if (!lastText.isEmpty() && text == lastText) {
            cell->setForeground(kLastText);
            cell->setBackground(kLastBack);
        } else {
            cell->setForeground(colour);
            cell->setBackground(QColor(Qt::white));
        }
    }

    // Must follow the price rows, since own orders are matched to rows by the price text shown
    // there.
    updateOwnOrderColumns();
    applyDefaultPrice(false);
    if (remembered.isValid() && remembered.row() < modelMarket->rowCount() && remembered.column() < 5)
        ui.tableView_insertwid_market->setCurrentIndex(modelMarket->index(remembered.row(), remembered.column()));

    // The zero timer runs the popup from the event loop, after this refresh has returned. Keys in
    // riskTipKeys are skipped.
    if (md.warningKind >= 1 && md.warningKind <= 3 && !pUserData->riskTipKeys.contains(currentKey))
        QTimer::singleShot(0, this, &InsertWid::popupRiskTip);
}

void InsertWid::updateOwnOrderColumns()
{
    if (!modelMarket || !pUserData || currentKey.isEmpty() || modelMarket->rowCount() == 0)
        return;
    const QMap<QString, QVector<CRevocableOrderField>> byPrice = pUserData->getRevocableOrders().value(currentKey);
    // With no orders and none on display there is nothing to do. If some were shown before, one
    // more pass runs to clear their cells, and the flag then drops to false.
    if (byPrice.isEmpty() && !isOwnOrdersShown)
        return;
    isOwnOrdersShown = !byPrice.isEmpty();
    // Collected afresh on every pass, because a row may now stand for another price.
    ownBuyByRow.clear();
    ownSellByRow.clear();
    vecOwnBuy.clear();
    vecOwnSell.clear();
    const int rows = modelMarket->rowCount();
    const int summary = rows - 1;
    QVector<qint64> buy(rows, 0), sell(rows, 0);
    for (auto it = byPrice.constBegin(); it != byPrice.constEnd(); ++it) {
        // An order whose price is not on the ladder matches no row and counts only in the summary.
        // With 100 at a visible price and 200 at a hidden one, the row shows 100 and the summary
        // 300.
        for (int r = 0; r < summary; ++r) {
            const QString rowText = modelMarket->item(r, 2)->text();
            if (rowText.isEmpty() || !Util::comparePrices(it.key(), rowText))
                continue;
            for (const CRevocableOrderField &o : it.value()) {
                if (o.bIsBuy) {
                    buy[r] += o.nVolume;
                    ownBuyByRow[r].append(o);
                } else {
                    sell[r] += o.nVolume;
                    ownSellByRow[r].append(o);
                }
            }
        }
        // These lists and totals cover the orders at every price, while the maps above hold just
        // those on visible rows.
        for (const CRevocableOrderField &o : it.value()) {
            if (o.bIsBuy) {
                buy[summary] += o.nVolume;
                vecOwnBuy.append(o);
            } else {
                sell[summary] += o.nVolume;
                vecOwnSell.append(o);
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        // A zero total is left blank in a price row but shown as "--" in the summary, matching the
        // placeholders set by rebuildLadder.
        const QString none = r == summary ? QStringLiteral("--") : QString();
        const QPair<int, qint64> cols[2] = {{0, buy[r]}, {4, sell[r]}};
        for (const auto &c : cols) {
            QStandardItem *cell = modelMarket->item(r, c.first);
            if (c.second >= 1) {
                cell->setText(vFormatOrderVolume(int(c.second)));
                isOwnOrdersShown = true;
            } else {
                cell->setText(none);
            }
            cell->setTextAlignment(Qt::Alignment(0x82));
        }
    }
}

} // namespace LOZ_SC_Space
