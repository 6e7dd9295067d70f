/*
 * Fills the trades panel for stock, credit and stock option accounts through one template over the
 * kind's summary record. Each concrete class supplies its table ids and totals columns; the
 * template picks headers, lays out the shared view for detail or summary mode, and computes rows
 * and totals from the account's summary map. Both results are rebuilt in full on each trade
 * update, so no running sums have to be kept in step.
 */
#include "TradeWidKpl.h"

#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceStrategyBase.h"
#include "table/DeskPanelSupport.h"
#include "table/MyItemDelegate.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/TableHeader.h"

#include <QCheckBox>
#include <QDebug>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace LOZ_SC_Space {

namespace {

// Overloads choose the amount by record type. Option records hold buy and sell amounts separately,
// so both are added. Each instantiated record type needs an overload, even one without totals
// columns, because explicit instantiation compiles every member.
double summaryAmount(const StockTradeSummaryField &r) { return r.Amount; }
double summaryAmount(const CreditTradeSummaryField &r) { return r.Amount; }
double summaryAmount(const SOptionTradeSummaryField &r) { return r.BuyAmount + r.SellAmount; }

} // namespace

// The first totals column is the caption and has no sides. The others carry the side characters
// whose amounts vUpdateSummaryTotal adds to them.
template <class Summary>
TradeWidRows<Summary>::TradeWidRows(int udID, Subwin_Type type, QWidget *parent, TradeTableIds ids,
                                    QVector<TradeTotalsColumn> totals)
    : TradeWid(udID, type, parent), ids(std::move(ids)), totalsColumns(std::move(totals))
{
}

// Ignores the rate; the stock panel overrides this to convert amounts.
template <class Summary>
double TradeWidRows<Summary>::totalsAmount(const Summary &record, double) const
{
    return summaryAmount(record);
}

// Sets the table ids and headers for the window kind, and with them who owns the detail header:
// shared for TradeDetail, this panel's own for Strategy and CompoundCondition, the strategy
// service's for the rest. A kind not listed keeps empty ids and null headers, which vInitTableView
// takes as no columns.
template <class Summary>
void TradeWidRows<Summary>::vInitTableHeader()
{
    switch (subwinType) {
    case Subwin_Type::TradeDetail:
        detailTableId = ids.detail;
        summaryTableId = ids.summary;
        detailHeader = DeskPanel::sharedTableHeader(detailTableId, pUserData);
        summaryHeader = DeskPanel::sharedTableHeader(summaryTableId, pUserData);
        break;
    case Subwin_Type::Strategy:
    case Subwin_Type::CompoundCondition:
        detailTableId = subwinType == Subwin_Type::Strategy ? ids.strategy : ids.compCond;
        detailHeader = DeskPanel::ownTableHeader(detailTableId, pUserData);
        ownsDetailHeader = detailHeader != nullptr;
        break;
    case Subwin_Type::ScheduledOrder:
    case Subwin_Type::GridOrder:
    case Subwin_Type::Iceberg:
    case Subwin_Type::TriggerOrder: {
        detailTableId = subwinType == Subwin_Type::ScheduledOrder ? ids.scheduled
                        : subwinType == Subwin_Type::GridOrder    ? ids.grid
                        : subwinType == Subwin_Type::Iceberg      ? TableHeaderId_IcebergTrade
                                                                  : TableHeaderId_TrigOrdTrade;
        ServiceStrategyBase *service = DeskPanel::strategyService(pUserData, subwinType);
        // The header stays the service's property, so ownsDetailHeader remains false and the
        // destructor leaves it alone.
        detailHeader = service ? service->m_pHeaderTrade : nullptr;
        DeskPanel::initOwnColumns(detailHeader, pUserData);
        break;
    }
    default:
        break;
    }
}

template <class Summary>
void TradeWidRows<Summary>::vInitSummaryModel()
{
    if (showSummaryMode && !summaryModel)
        summaryModel = new SummaryModel(summaryTableId, udID, nullptr);
}

// An empty column list, as stock option accounts pass, clears showSummaryTotal. initContent then
// hides the box, and the export and update skip the totals.
template <class Summary>
void TradeWidRows<Summary>::vInitSummaryTotal()
{
    if (!showSummaryTotal)
        return;
    if (totalsColumns.isEmpty()) {
        showSummaryTotal = false;
        return;
    }
    QStringList titles;
    QVector<int> widths;
    for (const TradeTotalsColumn &c : qAsConst(totalsColumns)) {
        titles << c.title;
        widths << c.width;
    }
    totalsModel = DeskPanel::buildTotalsRow(ui.totals, this, titles, widths);
}

// Connects the view to the model of the current mode and applies its columns. It runs at start, on
// a mode change and after the column chooser, so each step must bear repeating.
template <class Summary>
void TradeWidRows<Summary>::vInitTableView()
{
    const bool summary = isSummaryMode();
    TableHeader *header = summary ? summaryHeader : detailHeader;
    showColumns = header ? header->getShowColumns() : QList<ColProperty *>();
    QStringList names;
    QList<int> aligns;
    DeskPanel::columnCaptions(showColumns, QStringLiteral("hiddenColumn"), &names, &aligns);

    // Raised before the first change to the view and lowered at the very end. An early return in
    // between would leave the resize slot deaf to the user.
    applyingColumns = true;
    if (summary && summaryModel) {
        summaryModel->setHheader(header, showColumns);
        summaryModel->setHheaderName(names);
        summaryModel->setAlignment(aligns);
        ui.detail->setModel(summaryModel);
    } else {
        if (model) {
            model->setHorizontalHeaderList(names);
            if (header)
                model->setHeader(header, showColumns);
            model->setAlignment(aligns);
        }
        proxy->setListColProperty(showColumns);
        // Setting the same source again would needlessly reset the proxy and with it the view's
        // state.
        if (proxy->sourceModel() != model)
            proxy->setSourceModel(model);
        proxy->setSortRole(Qt::UserRole);
        ui.detail->setModel(proxy);
    }
    ui.detail->setItemDelegate(delegate);
    delegate->UpdateColumn(showColumns);
    if (summary && summaryModel)
        summaryModel->refreshModel();

    QHeaderView *h = ui.detail->horizontalHeader();
    // The view may have no model or fewer columns than the header lists, so the count bounds every
    // column loop below.
    const int count = ui.detail->model() ? ui.detail->model()->columnCount() : 0;
    for (int i = 0; i < showColumns.size() && i < count; ++i)
        ui.detail->setColumnWidth(i, showColumns.at(i)->width);
    // The account's own trade tables record their widths themselves.
    if (header && !isOwnTradeTable(header->getName()))
        DeskPanel::keepOwnColumnWidths(ui.detail, header, pUserData);
    DeskPanel::fitColumnsToContent(ui.detail, 240, DeskPanel::userSizedColumns(showColumns));
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setStretchLastSection(false);
    // A column hidden as the last of one layout may be an ordinary one in the next: with 10
    // columns index 9 is hidden, with 15 it must show again.
    for (int c = 0; c + 1 < count; ++c)
        ui.detail->setColumnHidden(c, false);
    if (count > 0) {
        // The last column serves for ordering and is not shown: ascending for the summary,
        // descending for the detail rows.
        ui.detail->setColumnHidden(count - 1, true);
        // The view's own sorting stays as it is: off until the first summary
        // rebuild, so this only orders the rows.
        ui.detail->sortByColumn(count - 1, summary ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    applyingColumns = false;
}

// Rebuilds the summary rows from the whole map, and does nothing while the program quits or
// outside summary mode. A missing map gives an empty table.
template <class Summary>
void TradeWidRows<Summary>::vUpdateTradeSummary()
{
    if (WindowManager::instance()->getReadyToQuit() || !isSummaryMode() || !summaryModel)
        return;
    const QString filter = ui.commodityFilter->text().trimmed();
    ui.detail->setSortingEnabled(false);
    summaryRows.clear();
    if (const SummaryMap *map = summaryMap()) {
        summaryRows.reserve(map->size());
        for (const Summary &record : *map) {
            // Records whose security ID has two characters or fewer are left out. The length is
            // bounded by the field size, so a field filled without a terminator is not read past
            // its end.
            if (qstrnlen(record.SecurityID, sizeof(record.SecurityID)) <= 2)
                continue;
            // The filter matches from the start of the ID: "600" keeps 600000 and drops 000600.
            if (!filter.isEmpty() && !Util::char2QStr(record.SecurityID).startsWith(filter))
                continue;
            summaryRows.append(record);
        }
    }
    summaryModel->resetTableModel(summaryRows);
    QStringList numbers;
    numbers.reserve(summaryRows.size());
    for (int i = 1; i <= summaryRows.size(); ++i)
        numbers << QString::number(i);
    summaryModel->setVheaderName(numbers);
    // Switching sorting on sorts at once by the header's current column, so the new rows appear in
    // the chosen order.
    ui.detail->setSortingEnabled(true);
}

// Sums over all records of the map; the code filter has no influence. Without a map the sums stay
// 0 and the cells show 0.00.
template <class Summary>
void TradeWidRows<Summary>::vUpdateSummaryTotal()
{
    if (!showSummaryTotal || !totalsModel)
        return;
    QVector<double> sums(totalsColumns.size(), 0.0);
    // The rate is 1 when the kind needs none or there is no account, which leaves amounts
    // unchanged.
    const double rate = needsHKRate() && pUserData ? pUserData->getHKMidPointRate() : 1.0;
    if (const SummaryMap *map = summaryMap()) {
        for (const Summary &record : *map) {
            const char side = TypedRowTraits<Summary>::side(record);
            for (int c = 1; c < totalsColumns.size(); ++c) {
                // A record counts in the first column that lists its side and, through the break,
                // in no second one. A credit record with side 'k' goes to the last column; a zero
                // or unlisted side is counted nowhere.
                if (side && totalsColumns.at(c).sides.contains(QLatin1Char(side))) {
                    sums[c] += totalsAmount(record, rate);
                    break;
                }
            }
        }
    }
    for (int c = 1; c < totalsColumns.size(); ++c)
        if (QStandardItem *item = totalsModel->item(0, c))
            item->setText(QString::number(sums.at(c), 'f', 2));
}

template <class Summary>
void TradeWidRows<Summary>::vUpdateTrade()
{
    vUpdateTradeSummary();
    vUpdateSummaryTotal();
}

// The template bodies are in this source file, so each record type used by a panel must be
// instantiated here or linking fails.
template class TradeWidRows<StockTradeSummaryField>;
template class TradeWidRows<CreditTradeSummaryField>;
template class TradeWidRows<SOptionTradeSummaryField>;

// ---------------------------------------------------------------- stock

TradeWidKplStock::TradeWidKplStock(int udID, Subwin_Type type, QWidget *parent)
    : TradeWidRows(udID, type, parent,
                   {TableHeaderId_StockTradeDetail, TableHeaderId_StockTradeSummary, TableHeaderId_StrategyStockTrade,
                    TableHeaderId_CompCondStockTrade, TableHeaderId_SchedOrdStockTrade,
                    TableHeaderId_GridOrdStockTrade},
                   {{QStringLiteral("合计"), 100, QString()},
                    {QStringLiteral("总买入金额"), 120, QStringLiteral("0")},
                    {QStringLiteral("总卖出金额"), 120, QStringLiteral("1")},
                    {QStringLiteral("当日逆回购金额"), 120, QStringLiteral("6")}})
{
}

TradeWidKplStock::~TradeWidKplStock()
{
    qDebug() << "~TradeWidKplStock()";
}

double TradeWidKplStock::totalsAmount(const StockTradeSummaryField &record, double hkRate) const
{
    if ((record.Direction == '0' || record.Direction == '1') && pUserData
        && pUserData->vIsHKConnectSecurity(Util::GetSecurityKey(record.SecurityID, record.ExchangeID)))
        return record.Amount * hkRate;
    return record.Amount;
}

// ---------------------------------------------------------------- credit

TradeWidKplCredit::TradeWidKplCredit(int udID, Subwin_Type type, QWidget *parent)
    : TradeWidRows(udID, type, parent,
                   {TableHeaderId_CreditTradeDetail, TableHeaderId_CreditTradeSummary,
                    TableHeaderId_StrategyCreditTrade, TableHeaderId_CompCondCreditTrade,
                    TableHeaderId_SchedOrdCreditTrade, TableHeaderId_GridOrdCreditTrade},
                   {{QStringLiteral("合计"), 100, QString()},
                    {QStringLiteral("担保品买入金额"), 140, QStringLiteral("0")},
                    {QStringLiteral("担保品卖出金额"), 140, QStringLiteral("1")},
                    {QStringLiteral("融资买入金额"), 140, QStringLiteral("i")},
                    {QStringLiteral("融券卖出金额"), 140, QStringLiteral("j")},
                    {QStringLiteral("买券还券金额"), 140, QStringLiteral("l")},
                    {QStringLiteral("卖券还款金额"), 140, QStringLiteral("k")}})
{
}

TradeWidKplCredit::~TradeWidKplCredit()
{
    qDebug() << "~TradeWidKplCredit()";
}

// ---------------------------------------------------------------- stock option

TradeWidKplSOption::TradeWidKplSOption(int udID, Subwin_Type type, QWidget *parent)
    : TradeWidRows(udID, type, parent,
                   {TableHeaderId_SOptionTradeDetail, TableHeaderId_SOptionTradeSummary, QString(), QString(), QString(),
                    QString()},
                   {})
{
    // Made before initContent, whose null check therefore keeps it. The base destructor deletes
    // it, so this class must not.
    delegate = new TradeItemDelegate(TableHeaderId_SOptionTradeDetail, nullptr);
    ui.detail->setItemDelegate(delegate);
}

TradeWidKplSOption::~TradeWidKplSOption()
{
    qDebug() << "~TradeWidKplSOption()";
}

} // namespace LOZ_SC_Space
