// The quote ladder: five ask and five bid levels around the last price, a
// summary block and the price cage, the user's own cancellable orders per
// level, price tracking, and the cancel of a level's own orders.
#include "BuySellWid.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyTableView.h"

#include <QAction>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QToolTip>
#include <QCheckBox>

#include <climits>
#include <cmath>

namespace LOZ_SC_Space {

namespace {

const QColor kBlack(Qt::black);
const QColor kWhite(Qt::white);
const QColor kTrackedText(Qt::darkBlue);
const QColor kTrackedBack(Qt::lightGray);

QColor priceColour(double price, double reference)
{
    // Without a reference price, or when the two are equal within 1e-6, the text is black. The
    // tolerance keeps floating-point noise from colouring an unchanged price.
    if (reference < 1e-6 || std::fabs(price - reference) < 1e-6)
        return QColor(Qt::black);
    return price > reference ? QColor(Qt::red) : QColor(Qt::darkGreen);
}

QTableWidgetItem *cellOf(QTableWidget *t, int row, int col)
{
    QTableWidgetItem *it = t->item(row, col);
    // Creates the item on first use and hands it to the table, which owns it from then on. Callers
    // can therefore use the result without a null test, as long as row and column are within the
    // table.
    if (!it) {
        it = new QTableWidgetItem;
        t->setItem(row, col, it);
    }
    return it;
}

void setCell(QTableWidget *t, int row, int col, const QString &text)
{
    QTableWidgetItem *it = cellOf(t, row, col);
    // Quotes arrive often and mostly repeat the same text; skipping equal text avoids needless
    // change signals and repaints.
    if (it->text() != text)
        it->setText(text);
}

void setCell(QTableWidget *t, int row, int col, const QString &text, const QColor &colour)
{
    setCell(t, row, col, text);
    QTableWidgetItem *it = cellOf(t, row, col);
    // Compared first for the same reason as the text: most cells keep their colour from one quote
    // to the next.
    if (it->foreground().color() != colour)
        it->setForeground(colour);
}

QString priceText(double price, int decimals)
{
    // A price that does not count as effective shows as an empty cell, and the empty text later
    // reads back as 0.
    return Util::JudgeEffectivePrice(price) ? QString::number(price, 'f', decimals) : QString();
}

void labelLook(QTableWidgetItem *it, bool tracked)
{
    // Sets both states in full, so a call with false undoes an earlier highlight without having to
    // remember the old look.
    QFont f = it->font();
    f.setBold(tracked);
    it->setFont(f);
    it->setForeground(tracked ? kTrackedText : kBlack);
    it->setBackground(tracked ? kTrackedBack : kWhite);
}

} // namespace

QString BuySellWid::amountText(double value, int decimals)
{
    // Zero, tiny and negative values show as a bare 0 without decimals.
    if (value < 1e-5)
        return QStringLiteral("0");
    // The bound lies just under 10000 so that a value which would round up to 10000.00 moves to
    // the next unit. The decimals argument counts just here; the scaled forms have one decimal:
    // 12345 gives 1.2万 and 250000000 gives 2.5亿.
    if (value < 9999.9999)
        return QString::number(value, 'f', decimals);
    if (value < 99999999.9999)
        return QString::number(value / 10000.0, 'f', 1) + QStringLiteral("万");
    return QString::number(value / 100000000.0, 'f', 1) + QStringLiteral("亿");
}

QString BuySellWid::lotsText(double lots, bool starBoard)
{
    // Below 1000 lots these securities show two decimals, so 2.5 lots read 2.50. From 1000 on they
    // fall through to whole lots.
    if (starBoard && std::fabs(lots) < 1000) {
        if (lots > 0 && lots < 1e-6)
            return QStringLiteral("0.01");
        return QString::number(lots, 'f', 2);
    }
    // Part lots round up, so 2.1 becomes 3 and a small remainder does not vanish. Subtracting 1e-9
    // keeps a division result such as 3.0000000001 at 3.
    const double whole = std::ceil(lots - 1e-9);
    // A number beyond the int range is shown as nothing at all.
    if (whole > INT_MAX || whole < INT_MIN)
        return QString();
    return QString::number(qint64(whole));
}

int BuySellWid::quoteDivisor() const
{
    // Divides quoted volumes into lots. These two kinds use 100 whatever their quantityDivisor
    // says, the next group shows the quoted volume undivided, and the rest use their own divisor,
    // at least 1 to avoid a division by zero.
    if (mySecInfo.isSHKCStock || mySecInfo.isBJStock)
        return 100;
    if (mySecInfo.isSHRepo || mySecInfo.isSHBond || mySecInfo.isHKConnect)
        return 1;
    return std::max(1, mySecInfo.quantityDivisor);
}

int BuySellWid::ownOrderDivisor() const
{
    // Differs from quoteDivisor for isSHRepo and isSHBond: their own orders are divided by
    // quantityDivisor although their quoted volumes are not divided.
    if (mySecInfo.isSHKCStock || mySecInfo.isBJStock)
        return 100;
    if (mySecInfo.isHKConnect)
        return 1;
    return std::max(1, mySecInfo.quantityDivisor);
}

// ---------------------------------------------------------------- construction

void BuySellWid::initMarketData()
{
    ui.widget_bs_marketdata->setFixedWidth(mdWidth);
    // Rows as tall as the text in the font in use: the platform's fonts are
    // taller than the ones the book was laid out for.
    mdRowHeight = qMax(mdRowHeight, ui.tableWidget_md_ask->fontMetrics().height());
    // Column widths in percent, adding up to 100. Rounding down to whole pixels leaves a
    // remainder, which the stretched last column takes up.
    const int shares[5] = {13, 24, 17, 21, 25};
    struct Table
    {
        QTableWidget *t;
        int rows;
    };
    // Five levels need five rows; the sixth row in the ask and bid tables has no label and holds
    // the total of the user's own orders on that side.
    const Table tables[4] = {{ui.tableWidget_md_ask, 6},
                             {ui.tableWidget_md_lastprice, 1},
                             {ui.tableWidget_md_bid, 6},
                             {ui.tableWidget_md_summary, 5}};
    for (const Table &tb : tables) {
        QTableWidget *t = tb.t;
        t->setColumnCount(5);
        t->setRowCount(tb.rows);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The minimum first: a default below the font's minimum is raised to it,
        // and the taller rows would no longer fit the table's fixed height.
        t->verticalHeader()->setMinimumSectionSize(mdRowHeight);
        t->verticalHeader()->setDefaultSectionSize(mdRowHeight);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->horizontalHeader()->setStretchLastSection(true);
        t->setShowGrid(false);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setFocusPolicy(Qt::NoFocus);
        t->setSelectionMode(QAbstractItemView::NoSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The entered signal is emitted only with mouse tracking on, and the tooltip for own
        // orders depends on it.
        t->setMouseTracking(true);
        t->setFixedHeight(tb.rows * mdRowHeight + 2);
        for (int c = 0; c < 5; ++c)
            t->setColumnWidth(c, int(mdWidth * shares[c] / 100.0));
        // Fills in the items up front, so even cells without a value yet have one to format and
        // read.
        for (int r = 0; r < tb.rows; ++r)
            for (int c = 0; c < 5; ++c)
                cellOf(t, r, c);
        connect(t, &QTableWidget::clicked, this, &BuySellWid::slot_tablewidget_md_clicked);
        connect(t, &QTableWidget::entered, this, &BuySellWid::slot_tablewidget_md_entered);
        // Double clicks choose a tracked level or cancel orders, neither of which exists in the
        // summary.
        if (t != ui.tableWidget_md_summary)
            connect(t, &QTableWidget::doubleClicked, this, &BuySellWid::slot_tablewidget_md_doubleClicked);
    }
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    // Columns are label, price, own orders, volume and volume change. The same order is assumed by
    // fillMDRow, refreshOwnOrders and the click handlers.
    auto levelRow = [&](QTableWidget *t, int r, const QString &label) {
        cellOf(t, r, 0)->setText(label);
        cellOf(t, r, 1)->setTextAlignment(right);
        QTableWidgetItem *own = cellOf(t, r, 2);
        own->setText(QStringLiteral("─"));
        own->setTextAlignment(right);
        own->setForeground(kBlack);
        QFont bold = own->font();
        bold.setBold(true);
        own->setFont(bold);
        cellOf(t, r, 3)->setTextAlignment(right);
        cellOf(t, r, 3)->setForeground(QColor(Qt::darkYellow));
        cellOf(t, r, 4)->setTextAlignment(centre);
    };
    // Asks run from the fifth level down to the first and bids from the first to the fifth, so the
    // best prices lie next to the last price. The empty names mark the two total rows.
    const QStringList asks = {QString(), QStringLiteral("卖五"), QStringLiteral("卖四"), QStringLiteral("卖三"),
                              QStringLiteral("卖二"), QStringLiteral("卖一")};
    const QStringList bids = {QStringLiteral("买一"), QStringLiteral("买二"), QStringLiteral("买三"),
                              QStringLiteral("买四"), QStringLiteral("买五"), QString()};
    for (int r = 0; r < 6; ++r) {
        levelRow(ui.tableWidget_md_ask, r, asks.at(r));
        levelRow(ui.tableWidget_md_bid, r, bids.at(r));
    }
    QTableWidget *last = ui.tableWidget_md_lastprice;
    cellOf(last, 0, 0)->setText(QStringLiteral("最新"));
    cellOf(last, 0, 1)->setTextAlignment(right);
    cellOf(last, 0, 3)->setTextAlignment(right);
    cellOf(last, 0, 4)->setTextAlignment(centre);

    QTableWidget *sum = ui.tableWidget_md_summary;
    const QStringList left = {QStringLiteral("涨停"), QStringLiteral("最高"), QStringLiteral("今开"),
                              QStringLiteral("总额"), QStringLiteral("上限")};
    const QStringList rightLabels = {QStringLiteral("跌停"), QStringLiteral("最低"), QStringLiteral("昨收"),
                                     QStringLiteral("总量"), QStringLiteral("下限")};
    for (int r = 0; r < 5; ++r) {
        cellOf(sum, r, 0)->setText(left.at(r));
        cellOf(sum, r, 3)->setText(rightLabels.at(r));
        cellOf(sum, r, 1)->setTextAlignment(right);
        cellOf(sum, r, 3)->setTextAlignment(right);
        cellOf(sum, r, 2)->setTextAlignment(centre);
        cellOf(sum, r, 4)->setTextAlignment(centre);
    }
    cellOf(sum, 0, 2)->setTextAlignment(right);
    cellOf(sum, 0, 1)->setForeground(QColor(Qt::red));
    cellOf(sum, 0, 4)->setForeground(QColor(Qt::darkGreen));
    cellOf(sum, 3, 1)->setForeground(QColor(Qt::darkCyan));
    cellOf(sum, 3, 4)->setForeground(QColor(Qt::darkYellow));
    for (QTableWidget *t : {ui.tableWidget_md_ask, ui.tableWidget_md_lastprice, ui.tableWidget_md_bid})
        for (int r = 0; r < t->rowCount(); ++r)
            labelLook(cellOf(t, r, 0), false);
}

void BuySellWid::initMenus()
{
    mdMenu = new QMenu(this);
    // Owned by the panel and not by the menu, because slot_MenuRequested clears the menu each time
    // and QMenu::clear deletes actions that the menu owns.
    followAction = new QAction(QStringLiteral("价格跟踪"), this);
    unfollowAction = new QAction(QStringLiteral("取消价格跟踪"), this);
    for (QTableWidget *t : {ui.tableWidget_md_ask, ui.tableWidget_md_lastprice, ui.tableWidget_md_bid}) {
        // Without this policy Qt does not emit customContextMenuRequested for the table.
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this, &BuySellWid::slot_MenuRequested);
    }
    connect(followAction, &QAction::triggered, this, &BuySellWid::slot_MD_pricefollow_on);
    connect(unfollowAction, &QAction::triggered, this, &BuySellWid::slot_MD_pricefollow_off);

    tableMenu = new QMenu(ui.tableView_bs_allinone);
    exportAction = new QAction(QStringLiteral("导出表格[]"), ui.tableView_bs_allinone);
    connect(ui.tableView_bs_allinone, &QWidget::customContextMenuRequested, this,
            &BuySellWid::slot_tableview_context_menu);
    connect(exportAction, &QAction::triggered, this, &BuySellWid::slot_tableView_export);
}

// ---------------------------------------------------------------- quote update

double BuySellWid::gearPrice(int gear) const
{
    // Tracking gears count down the ladder: 1 to 5 are the asks from the fifth to the first, 6 is
    // the last price and 7 to 11 are the bids. Since 6 has no entry in levels, bids shift by two:
    // gear 7 reads levels[5], the first bid. Other numbers give 0.
    if (gear == 6)
        return mdField.lastPrice;
    if (gear >= 1 && gear <= 5)
        return mdField.levels.at(gear - 1).price;
    if (gear >= 7 && gear <= 11)
        return mdField.levels.at(gear - 2).price;
    return 0;
}

double BuySellWid::offeredPrice() const
{
    // A tracked level goes before the default setting and is not subject to the live-quote test
    // below.
    if (priceFollowGear >= 0)
        return gearPrice(priceFollowGear);
    // A quote kept from before the security was last released is not a
    // price to start from: the first live quote fills the box.
    if (!userData || mdKey.isEmpty() || !userData->isLev1QuoteLive(mdKey))
        return 0;
    // A furtherInteger of 0 means no limit prices apply, so the two limit gears then give 0, which
    // is not offered.
    const bool limits = mySecInfo.furtherInteger != 0;
    // The setting numbers its gears differently from tracking: 0 is the last price, 1 the upper
    // limit, 2 to 11 the ten levels and 12 the lower limit. A 6 here is levels[4], the first ask,
    // while tracking gear 6 is the last price.
    const int gear = WindowManager::instance()->DefaultPriceGear_ClassicInsert_SC;
    if (gear == 0)
        return mdField.lastPrice;
    if (gear == 1)
        return limits ? mdField.upperLimitPrice : 0;
    if (gear >= 2 && gear <= 11)
        return mdField.levels.at(gear - 2).price;
    if (gear == 12)
        return limits ? mdField.lowerLimitPrice : 0;
    return 0;
}

void BuySellWid::slot_RtnLev1MarketData(QString key)
{
    // The empty-key test is needed because with no security loaded mdKey is empty too and would
    // match.
    if (!key.isEmpty() && key == mdKey)
        onLev1MarketData(key);
}

void BuySellWid::onLev1MarketData(const QString &key)
{
    // Checked again because loadRecord calls this directly, not through the slot.
    if (key != mdKey || !userData)
        return;
    BuySellMDField fresh;
    // With no snapshot the ladder keeps what it shows.
    if (!vGetMarketData(fresh))
        return;
    // The previous quote is kept just long enough for fillMDRow to work out the volume changes.
    const BuySellMDField old = mdField;
    mdField = fresh;

    // Price input: offered, never written into a box the user is typing in.
    PriceBox *priceBox = ui.doubleSpinBox_bs_price;
    // A tracked box gets an offer with each quote; an untracked one just while it is empty or at
    // zero, so a chosen price is not moved by the market.
    if (priceFollowGear >= 0) {
        priceBox->offer(gearPrice(priceFollowGear));
    } else if (priceBox->text().isEmpty() || priceBox->value() <= 0) {
        const double p = offeredPrice();
        if (Util::JudgeEffectivePrice(p))
            priceBox->offer(p);
    }

    // Title.
    const QStringList parts = mdKey.split(QLatin1Char('_'));
    // The key must split into code and exchange; the exchange character chooses the prefix, unless
    // the security belongs to the Hong Kong connect.
    if (parts.size() == 2 && !parts.at(1).isEmpty()) {
        const QString prefix = userData->vIsHKConnectSecurity(mdKey)
                                   ? QStringLiteral("港")
                                   : Util::ParseAbbrExchangeName(ApiType(apiType), parts.at(1).at(0).toLatin1());
        ui.label_md_title_securityid->setText(prefix + parts.at(0));
    } else {
        ui.label_md_title_securityid->clear();
    }
    ui.label_md_title_securityname->setText(userData->vTranslate2SecurityName(mdKey));
    ui.label_md_title_updatetime->setText(Util::ParseXMDSecurityStatus(mdField.status, false) + QLatin1Char(' ') +
                                          QString::fromLatin1(mdField.updateTime));

    const int decimals = userData->vTranslate2Digits(mdKey);
    const int divisor = quoteDivisor();
    const bool star = mySecInfo.isSHKCStock;
    const double pre = mdField.preClosePrice;
    // Levels 0 to 4 go to ask rows 1 to 5, because row 0 holds the total. On the bid side below,
    // levels 5 to 9 start at row 0 and the total is in the last row.
    for (int i = 0; i < 5; ++i)
        fillMDRow(ui.tableWidget_md_ask, i + 1, mdField.levels.at(i), old.levels.at(i), pre, decimals, divisor, star);

    QTableWidget *last = ui.tableWidget_md_lastprice;
    setCell(last, 0, 1, priceText(mdField.lastPrice, decimals), priceColour(mdField.lastPrice, pre));
    // Both prices must be effective, as the percentage divides by the previous close. A last price
    // of 10.50 against 10.00 gives +0.50 and +5.00%.
    if (Util::JudgeEffectivePrice(mdField.lastPrice) && Util::JudgeEffectivePrice(pre)) {
        const double diff = mdField.lastPrice - pre;
        // A difference within 1e-5 is shown as a plain zero, which avoids a text such as -0.00.
        // Just the plus sign is added by hand; the number brings its own minus.
        const bool flat = std::fabs(diff) < 1e-5;
        const QString sign = !flat && diff > 0 ? QStringLiteral("+") : QString();
        const QColor colour = flat ? QColor(Qt::black) : diff > 0 ? QColor(Qt::red) : QColor(Qt::darkGreen);
        const double shown = flat ? 0.0 : diff;
        setCell(last, 0, 3, sign + QString::number(shown, 'f', decimals), colour);
        setCell(last, 0, 4, sign + QString::number(flat ? 0.0 : diff / pre * 100, 'f', 2) + QLatin1Char('%'), colour);
    } else {
        setCell(last, 0, 3, QString());
        setCell(last, 0, 4, QString());
    }
    for (int i = 0; i < 5; ++i)
        fillMDRow(ui.tableWidget_md_bid, i, mdField.levels.at(5 + i), old.levels.at(5 + i), pre, decimals, divisor,
                  star);

    // Summary.
    QTableWidget *sum = ui.tableWidget_md_summary;
    const bool limits = mySecInfo.furtherInteger != 0;
    // The percentage is rounded to a whole number because limit prices are themselves rounded:
    // 11.03 against 10.03 is 9.97 percent and shows as 10%.
    if (limits && Util::JudgeEffectivePrice(mdField.upperLimitPrice)) {
        setCell(sum, 0, 1, priceText(mdField.upperLimitPrice, decimals));
        setCell(sum, 0, 4, priceText(mdField.lowerLimitPrice, decimals));
        if (Util::JudgeEffectivePrice(pre))
            setCell(sum, 0, 2,
                    QString::number(qint64(std::floor((mdField.upperLimitPrice / pre - 1) * 100 + 0.5))) +
                        QLatin1Char('%'));
        else
            setCell(sum, 0, 2, QString());
    } else {
        // A dash converts to 0 when clicked, so slot_tablewidget_md_clicked enters no price from
        // it.
        setCell(sum, 0, 1, QStringLiteral("-"));
        setCell(sum, 0, 4, QStringLiteral("-"));
        setCell(sum, 0, 2, QString());
    }
    setCell(sum, 1, 1, priceText(mdField.highPrice, decimals), priceColour(mdField.highPrice, pre));
    setCell(sum, 1, 4, priceText(mdField.lowPrice, decimals), priceColour(mdField.lowPrice, pre));
    setCell(sum, 2, 1, priceText(mdField.openPrice, decimals), priceColour(mdField.openPrice, pre));
    setCell(sum, 2, 4, Util::JudgeEffectivePrice(pre) ? QString::number(pre, 'f', decimals) : QStringLiteral("-"));
    setCell(sum, 3, 1, amountText(mdField.turnover, 2));
    setCell(sum, 3, 4, amountText(double(mdField.volume), 0));

    // Both calls depend on the mdField stored above: the cage is coloured against its previous
    // close, and own orders are matched to its levels, which may have moved to other rows with
    // this quote.
    vUpdateLimitPrice();
    refreshOwnOrders();
    showRiskNote();
}

void BuySellWid::fillMDRow(QTableWidget *t, int row, const BuySellMDLevel &now, const BuySellMDLevel &old,
                           double preClose, int decimals, int divisor, bool starBoard)
{
    setCell(t, row, 1, priceText(now.price, decimals), priceColour(now.price, preClose));
    // A negative volume is treated as none.
    const double lots = double(std::max<qint64>(now.volume, 0)) / divisor;
    // A change makes sense just while the row still stands for the same price. From 5000 to 5600
    // with a divisor of 100 it is +6; if the price in the row has moved, the cell stays blank.
    const double change = std::fabs(now.price - old.price) <= 1e-6 ? lots - double(old.volume) / divisor : 0.0;
    setCell(t, row, 3, lotsText(lots, starBoard));
    // The change takes the format chosen for the level's own lots.
    const bool twoDecimals = starBoard && lots < 1000;
    auto format = [&](double v) {
        return twoDecimals ? QString::number(v, 'f', 2) : lotsText(v, false);
    };
    // Just the increase needs a sign added; a decrease already carries its minus.
    if (change > 1e-6)
        setCell(t, row, 4, QLatin1Char('+') + format(change), QColor(Qt::red));
    else if (change < -1e-6)
        setCell(t, row, 4, format(change), QColor(Qt::darkGreen));
    else
        setCell(t, row, 4, QString());
}

// ---------------------------------------------------------------- own orders

void BuySellWid::refreshOwnOrders()
{
    if (!userData)
        return;
    // Orders of the loaded security grouped by price text; with no security or no orders the map
    // is empty.
    const QMap<QString, QVector<CRevocableOrderField>> byPrice =
        securityKey.isEmpty() ? QMap<QString, QVector<CRevocableOrderField>>()
                              : userData->getRevocableOrders().value(securityKey);
    // hasOwnOrders allows one more pass after the last order has gone, which clears its numbers.
    // Further quotes then leave here at once.
    if (byPrice.isEmpty() && !hasOwnOrders)
        return;
    hasOwnOrders = !byPrice.isEmpty();
    if (mySecInfo.fromRightsIssue)
        return;
    // Rows are numbered through both tables: 0 to 5 are the ask rows and 6 to 11 the bid rows. The
    // tooltip and the double click look orders up under the same numbers.
    ownOrdersByRow.clear();
    qint64 counters[12] = {};
    for (auto it = byPrice.constBegin(); it != byPrice.constEnd(); ++it)
        for (const CRevocableOrderField &o : it.value()) {
            // The outer rows add up a whole side, sells in row 0 and buys in row 11, including
            // orders priced outside the ten levels. A double click there therefore cancels that
            // entire side.
            const int row = o.bIsBuy ? 11 : 0;
            counters[row] += o.nVolume;
            ownOrdersByRow[row].append(o);
        }
    const int decimals = userData->vTranslate2Digits(securityKey);
    for (int j = 0; j < 10; ++j) {
        const double price = mdField.levels.at(j).price;
        // An empty level has no price for an order to rest at.
        if (!Util::JudgeEffectivePrice(price))
            continue;
        // Order prices are kept as text, so the level is written with the security's decimals
        // before the two are compared.
        const QString levelText = QString::number(price, 'f', decimals);
        for (auto it = byPrice.constBegin(); it != byPrice.constEnd(); ++it) {
            if (!Util::comparePrices(it.key(), levelText))
                continue;
            for (const CRevocableOrderField &o : it.value()) {
                // Level j belongs to row j + 1, since row 0 is taken by the total: level 5, the
                // first bid, goes to row 6, which is row 0 of the bid table.
                counters[j + 1] += o.nVolume;
                ownOrdersByRow[j + 1].append(o);
            }
        }
    }
    const int divisor = ownOrderDivisor();
    for (int r = 0; r < 12; ++r) {
        QTableWidget *t = r < 6 ? ui.tableWidget_md_ask : ui.tableWidget_md_bid;
        // Part lots round up, so an order of 250 with a divisor of 100 shows 3 and one of 50 shows
        // 1 instead of 0. The dash means nothing to cancel.
        const QString text = counters[r] < 1 ? QStringLiteral("─")
                                             : QString::number(qint64(std::ceil(double(counters[r]) / divisor - 1e-9)));
        setCell(t, r % 6, 2, text);
    }
}

// ---------------------------------------------------------------- price cage

void BuySellWid::vUpdateLimitPrice()
{
    QTableWidget *sum = ui.tableWidget_md_summary;
    const bool buy = vIsBuyBusiness();
    const bool sell = vIsSellBusiness();
    // The cage limits the price of a limit order, so for other price types and other operations
    // its row is emptied; otherwise the bounds of an earlier choice would remain.
    if ((!buy && !sell) || !vIsLimitPriceType() || !userData) {
        setCell(sum, 4, 1, QString());
        setCell(sum, 4, 4, QString());
        return;
    }
    double lower = 0, upper = 0;
    const int rule = userData->vCalcValidPriceRange(securityKey, lower, upper, false);
    const double tick = mySecInfo.priceTick;
    // Two decimals for a tick from 0.01 to just under 0.1, otherwise three, as for 0.001. The
    // bounds are shifted slightly because a tick of 0.01 has no exact binary value.
    const int decimals = tick > 0.009999 && tick < 0.099999 ? 2 : 3;
    const double pre = mdField.preClosePrice;
    auto show = [&](int col, double price) {
        setCell(sum, 4, col, QString::number(price, 'f', decimals), priceColour(price, pre));
    };
    // The returned rule decides which bounds count: 1 to 3 use both, 4 uses the upper one for a
    // buy and the lower one for a sell, and other values use none. The unused cell is cleared
    // explicitly, since it may hold text from the other side.
    if (rule >= 1 && rule <= 3) {
        show(1, upper);
        show(4, lower);
    } else if (rule == 4 && buy) {
        show(1, upper);
        setCell(sum, 4, 4, QString());
    } else if (rule == 4 && sell) {
        show(4, lower);
        setCell(sum, 4, 1, QString());
    } else {
        setCell(sum, 4, 1, QString());
        setCell(sum, 4, 4, QString());
    }
}

// ---------------------------------------------------------------- price tracking

void BuySellWid::refreshPriceFollow()
{
    // Every label is reset first, so moving from one gear to another leaves a single highlight.
    for (QTableWidget *t : {ui.tableWidget_md_ask, ui.tableWidget_md_lastprice, ui.tableWidget_md_bid})
        for (int r = 0; r < t->rowCount(); ++r)
            labelLook(cellOf(t, r, 0), false);
    if (priceFollowGear < 0) {
        // setChecked can call the check box slot again. The gear has already been changed by then,
        // so that slot finds nothing to do and the two do not call each other endlessly; callers
        // must set priceFollowGear first.
        ui.checkBox_bs_pricefollow->setChecked(false);
        return;
    }
    ui.checkBox_bs_pricefollow->setChecked(true);
    QTableWidget *t = nullptr;
    int row = 0;
    // Turns the gear back into a table row: ask rows match their gear, and gear 7 is bid row 0.
    if (priceFollowGear <= 5) {
        t = ui.tableWidget_md_ask;
        row = priceFollowGear;
    } else if (priceFollowGear == 6) {
        t = ui.tableWidget_md_lastprice;
    } else if (priceFollowGear <= 12) {
        t = ui.tableWidget_md_bid;
        row = priceFollowGear - 7;
    }
    if (!t)
        return;
    labelLook(cellOf(t, row, 0), true);
    // Tracking chosen: the box follows the gear again.
    ui.doubleSpinBox_bs_price->forgetTyping();
    // Takes the price as displayed, so the box changes at once and does not wait for the next
    // quote.
    ui.doubleSpinBox_bs_price->offer(cellOf(t, row, 1)->text().toDouble());
}

void BuySellWid::slot_MenuRequested(QPoint pos)
{
    if (mdKey.isEmpty())
        return;
    auto *t = qobject_cast<QTableWidget *>(sender());
    if (!t)
        return;
    // A click below the last row gives -1 and opens no menu.
    const int row = t->indexAt(pos).row();
    if (row < 0)
        return;
    // The gear is stored now because the action fires later, when the clicked position is no
    // longer known.
    if (t == ui.tableWidget_md_ask)
        menuGear = row;
    else if (t == ui.tableWidget_md_lastprice)
        menuGear = 6;
    else if (t == ui.tableWidget_md_bid)
        menuGear = row + 7;
    else
        return;
    // Names the level in the entry, for example 跟踪"卖一"价, from the label in the clicked row.
    followAction->setText(QStringLiteral("跟踪\"") + cellOf(t, t == ui.tableWidget_md_lastprice ? 0 : row, 0)->text() +
                          QStringLiteral("价\""));
    mdMenu->clear();
    mdMenu->addAction(followAction);
    mdMenu->addAction(unfollowAction);
    mdMenu->move(QCursor::pos());
    mdMenu->show();
}

void BuySellWid::slot_MD_pricefollow_on()
{
    priceFollowGear = menuGear;
    refreshPriceFollow();
}

void BuySellWid::slot_MD_pricefollow_off()
{
    priceFollowGear = -1;
    refreshPriceFollow();
}

void BuySellWid::slot_checkBox_bs_pricefollow_stateChanged(int state)
{
    if (state == Qt::Checked) {
        // A tick by the user with no gear chosen starts with 6, the last price. If a gear is
        // already set, the tick came from refreshPriceFollow and the gear must stay.
        if (priceFollowGear < 0) {
            priceFollowGear = 6;
            refreshPriceFollow();
        }
    } else if (state == Qt::Unchecked) {
        if (priceFollowGear >= 0) {
            priceFollowGear = -1;
            refreshPriceFollow();
        }
    }
}

void BuySellWid::slot_tablewidget_md_clicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    auto *t = qobject_cast<QTableWidget *>(sender());
    if (!t)
        return;
    const int col = index.column();
    QString taken;
    if (t == ui.tableWidget_md_summary) {
        // This row holds turnover and volume, which must not end up in the price box.
        if (index.row() == 3)
            return;
        // A click on a label or on its value takes the same price; the middle column belongs to
        // neither half.
        if (col == 0 || col == 1)
            taken = cellOf(t, index.row(), 1)->text();
        else if (col == 3 || col == 4)
            taken = cellOf(t, index.row(), 4)->text();
    } else if (col == 0 || col == 1) {
        taken = cellOf(t, index.row(), 1)->text();
    }
    const double price = taken.toDouble();
    // Empty cells and dashes convert to 0 and are ignored. setValue is used and not offer, so the
    // clicked price also replaces one that was typed.
    if (price > 1e-6)
        ui.doubleSpinBox_bs_price->setValue(price);
}

void BuySellWid::slot_tablewidget_md_doubleClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    auto *t = qobject_cast<QTableWidget *>(sender());
    if (!t)
        return;
    const int col = index.column();
    const int row = index.row();
    if (col == 0 || col == 1) {
        // The total rows keep -1 here and leave the tracking as it is.
        int gear = -1;
        if (t == ui.tableWidget_md_ask && row >= 1 && row <= 5)
            gear = row;
        else if (t == ui.tableWidget_md_lastprice)
            gear = 6;
        else if (t == ui.tableWidget_md_bid && row >= 0 && row <= 4)
            gear = row + 7;
        // Works as a switch: a double click on 买三, bid row 2, tracks gear 9, and a second one
        // there ends the tracking.
        if (gear >= 0)
            priceFollowGear = priceFollowGear == gear ? -1 : gear;
        refreshPriceFollow();
        return;
    }
    if (col != 2 || (t != ui.tableWidget_md_ask && t != ui.tableWidget_md_bid))
        return;
    // Comes before the order lookup and the question, so a panel with trading disabled shows
    // neither.
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    // The same numbering as in refreshOwnOrders: bid rows follow the six ask rows.
    const int mapRow = t == ui.tableWidget_md_ask ? row : row + 6;
    const QVector<CRevocableOrderField> orders = ownOrdersByRow.value(mapRow);
    if (orders.isEmpty()) {
        infoBox(this, QStringLiteral("撤单失败\n该价格上不存在可撤的委托"));
        return;
    }
    QStringList ids;
    // The numbers are collected before the question is asked. Quotes arriving meanwhile may
    // rebuild ownOrdersByRow, but the cancel still applies to the orders that were there at the
    // double click.
    for (const CRevocableOrderField &o : orders)
        ids << QString::fromLatin1(o.OrderSysID);
    if (WindowManager::instance()->isCancelOrderConfirm &&
        !confirmBox(this, QStringLiteral("撤单确认"), QStringLiteral("是否确认撤单？")))
        return;
    QStringList refused;
    for (const QString &id : ids) {
        int requestID = -1;
        // A refused cancel does not stop the remaining ones; its code is collected for the message
        // at the end. -998 is used when there is no account object to send through.
        const int code = userData ? userData->reqOrderActionByOrderSysID(id, requestID) : -998;
        if (code != 0)
            refused << QStringLiteral("报单发送失败（返回码 %1）").arg(code);
    }
    // A cancel refused before it left is told, not dropped in silence.
    if (!refused.isEmpty())
        infoBox(this, refused.join(QLatin1Char('\n')));
}

void BuySellWid::slot_tablewidget_md_entered(QModelIndex index)
{
    // The tooltip of the cell just left must go, whichever cell is entered next.
    QToolTip::hideText();
    auto *t = qobject_cast<QTableWidget *>(sender());
    if (t == ui.tableWidget_md_lastprice || t == ui.tableWidget_md_summary || !t) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (index.isValid() && !securityKey.isEmpty() && index.column() == 2) {
        const int mapRow = t == ui.tableWidget_md_ask ? index.row() : index.row() + 6;
        // The hint appears just where a double click would find orders to cancel, total rows
        // included.
        if (!ownOrdersByRow.value(mapRow).isEmpty()) {
            QToolTip::showText(QCursor::pos() + QPoint(15, 0),
                               t == ui.tableWidget_md_ask ? QStringLiteral("双击撤卖单") : QStringLiteral("双击撤买单"));
            return;
        }
    }
    setCursor(Qt::ArrowCursor);
}

void BuySellWid::emptyLadder()
{
    for (QTableWidget *t : {ui.tableWidget_md_ask, ui.tableWidget_md_lastprice, ui.tableWidget_md_bid})
        for (int r = 0; r < t->rowCount(); ++r) {
            labelLook(cellOf(t, r, 0), false);
            // Starts at column 1 so the level names stay; they are written once in initMarketData
            // and not by later quotes.
            for (int c = 1; c < 5; ++c)
                setCell(t, r, c, QString());
        }
    QTableWidget *sum = ui.tableWidget_md_summary;
    for (int r = 0; r < sum->rowCount(); ++r) {
        setCell(sum, r, 1, QString());
        setCell(sum, r, 4, QString());
    }
    setCell(sum, 0, 2, QString());
    // Cleared with the cells, so a double click on the empty ladder cannot cancel orders of the
    // security shown before. mdField itself is not touched here.
    ownOrdersByRow.clear();
    hasOwnOrders = false;
}

} // namespace LOZ_SC_Space
