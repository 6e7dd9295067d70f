/*
 * Supplies the parts of the positions panel that differ between stock, credit and stock option
 * accounts: column headers, summary row and, for options, the choice between two views.
 * vInitTableHeader sets up the headers and, where wanted, the summary table; vUpdateSummaryValues
 * then fills that table from the store's valuation result and ends by refreshing the detail rows.
 * Summary cells are addressed by number, so the caption lists and the setSummaryCell calls must
 * change together. The store's results arrive as untyped or base pointers and are cast without a
 * check, so each class must be given an account of its own kind.
 */
#include "PositionWidKpl.h"

#include "account/option/KplSPSupport.h"
#include "common/TableHeaderIds.h"
#include "table/DeskPanelSupport.h"

#include <QCheckBox>
#include <QDebug>
#include <QStandardItemModel>

namespace LOZ_SC_Space {

namespace {

QString money(double v)
{
    return QString::number(v, 'f', 2);
}

// Two decimals, rounded down; the 1e-6 keeps 1234.5699999 at 1234.57.
QString floor2(double v)
{
    return Util::GetDoubleFloor(v + 1e-6, 2);
}

// A plus is added only above 1e-6, so zero stays unsigned and a negative keeps the minus from
// money. The test uses the unrounded value: 0.004 shows as "+0.00".
QString signedMoney(double v)
{
    return (v > 1e-6 ? QStringLiteral("+") : QString()) + money(v);
}

// Stock and credit: the shared, persisted header, or a private one for the
// embedded panes, whose widths are kept apart from the main table's.
TableHeader *kindDetailHeader(const QString &id, bool keepLayout, UserData *store, bool &owned)
{
    // This branch leaves owned as the caller had it; only a private header sets it.
    if (keepLayout)
        return DeskPanel::sharedTableHeader(id, store);
    TableHeader *header = DeskPanel::ownTableHeader(id);
    DeskPanel::initOwnColumns(header, store, embeddedPaneTableId(id));
    owned = header != nullptr;
    return header;
}

} // namespace

// ---------------------------------------------------------------- stock

PositionWidKplStock::PositionWidKplStock(int udID, Subwin_Type type, QWidget *parent)
    : PositionWidRows(udID, type, parent, TableHeaderId_StockPosition)
{
}

PositionWidKplStock::~PositionWidKplStock()
{
    qDebug() << "~PositionWidKplStock()";
}

// Stock has a single detail table, so there is no second view to switch the model to.
void PositionWidKplStock::vResetTableModel() {}

void PositionWidKplStock::vInitTableHeader()
{
    tableHeader = kindDetailHeader(TableHeaderId_StockPosition, keepColumnLayout, pUserData, ownsTableHeader);
    // Position in this list is the cell number: 0 is the row label, 1 total assets, 2 market
    // value, 3 available funds, 4 position profit, 5 to 7 the Hong Kong figures.
    if (showSummary)
        buildSummaryTable({QStringLiteral("合计"), QStringLiteral("总资产"), QStringLiteral("总市值"),
                           QStringLiteral("可用资金"), QStringLiteral("持仓盈亏"), QStringLiteral("港股市值(HKD)"),
                           QStringLiteral("港股市值(CNY)"), QStringLiteral("港股可用资金")},
                          60);
}

bool PositionWidKplStock::isOwnDetailTable(const QString &tableId) const
{
    return tableId == TableHeaderId_StockPosition;
}

void PositionWidKplStock::vUpdateSummaryValues()
{
    if (showSummary && summaryModel && pUserData) {
        // The funds the valuation took with the positions, as the main
        // window's figures do.
        const auto *calc = static_cast<const StockAutoCalcResult *>(pUserData->vGetAutoCalcResult());
        // Without a valuation the funds come from the trading account record, which may be missing
        // too; the sums below then count it as zero.
        const auto *account =
            calc ? &calc->funds
                 : static_cast<const MIRUSTOCKAPI::CMIRUMkplTradingAccountField *>(pUserData->vGetTradingAccount());
        if (calc) {
            setSummaryCell(2, money(calc->totalMarketValue));
            setSummaryCell(5, money(calc->hkMarketValue));
            setSummaryCell(6, money(calc->hkMarketValueCNY));
            setSummaryCell(4, money(calc->totalProfit), calc->totalProfit);
        } else {
            // Starts at 1 to keep the label. Cells 1, 3 and 7 are written again below, so the
            // dashes last only in those that need a valuation: 2, 4, 5 and 6.
            for (int c = 1; c < summaryModel->columnCount(); ++c)
                setSummaryCell(c, QStringLiteral("-"));
        }
        const double useful = account ? account->UsefulMoney : 0;
        const double hkUnsettled = account ? account->UnDeliveredMoney : 0;
        // Total assets are market value, available money, both repo amounts and the frozen and
        // undelivered sums. With a market value of 1000, 200 available, 50 in repo and 30 frozen
        // cash, the cell shows 1280.00. Without a valuation the market value counts as zero and
        // the repo amounts are read from the store.
        double total = calc ? calc->totalMarketValue : 0;
        total += useful;
        total += calc ? calc->todayRepoAmount : pUserData->getTodayRepoAmount();
        total += calc ? calc->preRepoAmount : pUserData->getPreRepoAmount();
        if (account) {
            total += account->FrozenCash;
            total += account->FrozenCommission;
            total += account->UnDeliveredMoney;
            total += account->UnDeliveredFrozenCash;
            total += account->UnDeliveredFrozenCommission;
        }
        setSummaryCell(1, money(total));
        // Rounded down where the other cells round to nearest: 1234.567 shows as 1234.56, not as
        // more money than there is.
        setSummaryCell(3, floor2(useful));
        setSummaryCell(7, floor2(hkUnsettled + useful));
    }
    // Outside the condition, because a pane without a summary row still needs its detail values
    // refreshed.
    repaintDetail();
}

// ---------------------------------------------------------------- credit

PositionWidKplCredit::PositionWidKplCredit(int udID, Subwin_Type type, QWidget *parent)
    : PositionWidRows(udID, type, parent, TableHeaderId_CreditPosition)
{
}

PositionWidKplCredit::~PositionWidKplCredit()
{
    qDebug() << "~PositionWidKplCredit()";
}

void PositionWidKplCredit::vResetTableModel() {}

void PositionWidKplCredit::vInitTableHeader()
{
    tableHeader = kindDetailHeader(TableHeaderId_CreditPosition, keepColumnLayout, pUserData, ownsTableHeader);
    if (showSummary)
        buildSummaryTable({QStringLiteral("合计"), QStringLiteral("净资产"), QStringLiteral("总市值"),
                           QStringLiteral("可用资金"), QStringLiteral("持仓盈亏")},
                          100);
}

bool PositionWidKplCredit::isOwnDetailTable(const QString &tableId) const
{
    return tableId == TableHeaderId_CreditPosition;
}

void PositionWidKplCredit::vUpdateSummaryValues()
{
    if (showSummary && summaryModel && pUserData) {
        const auto *calc = static_cast<const CreditAutoCalcResult *>(pUserData->vGetAutoCalcResult());
        if (calc) {
            setSummaryCell(4, money(calc->totalFloatProfit), calc->totalFloatProfit);
        } else {
            // Cells 1 to 3 are filled again below from other records, so only the profit in cell 4
            // stays a dash.
            for (int c = 1; c < summaryModel->columnCount(); ++c)
                setSummaryCell(c, QStringLiteral("-"));
        }
        const auto *credit = pUserData->getCreditRealTimeInvestorCreditInfo();
        const double netAssets = credit ? credit->NetAsset : 0;
        double marketValue = credit ? credit->SecurityMarketValue : 0;
        // The credit record's market value wins when it is above 1e-6. If the record is missing or
        // holds 0 while the valuation says 5300.5, the cell shows 5300.50; with neither it shows
        // 0.00.
        if (marketValue < 1e-6 && calc)
            marketValue = calc->totalMarketValue;
        const auto *account =
            static_cast<const MIRUCREDITAPI::CMIRUMkplTradingAccountField *>(pUserData->vGetTradingAccount());
        setSummaryCell(1, money(netAssets));
        setSummaryCell(2, money(marketValue));
        setSummaryCell(3, account ? floor2(account->UsefulMoney) : money(0));
    }
    repaintDetail();
}

// ---------------------------------------------------------------- stock option

PositionWidKplSOption::PositionWidKplSOption(int udID, Subwin_Type type, QWidget *parent)
    : PositionWidRows(udID, type, parent, TableHeaderId_SOptionBPosition)
{
}

PositionWidKplSOption::~PositionWidKplSOption()
{
    qDebug() << "~PositionWidKplSOption()";
}

// Both headers are fetched at once, because the net position box can switch views later and
// currentDetailHeader then only picks one. Both are the shared headers, whatever keepColumnLayout
// says.
void PositionWidKplSOption::vInitTableHeader()
{
    basicTableHeader = DeskPanel::sharedTableHeader(TableHeaderId_SOptionBPosition, pUserData);
    tableHeader = DeskPanel::sharedTableHeader(TableHeaderId_SOptionNPosition, pUserData);
    // vUpdateSummaryValues tests the same window type, so the two conditions must stay alike.
    if (subwinType == Subwin_Type::Position)
        buildSummaryTable({QStringLiteral("合计"), QStringLiteral("总市值(CNY)"), QStringLiteral("持仓盈亏"),
                           QStringLiteral("交易盈亏"), QStringLiteral("合计今日损益"), QStringLiteral("浮动盈亏"),
                           QStringLiteral("今日手续费")},
                          80);
}

// Must run after the box has changed, since the table id is read from it. resetModel drops the row
// copies and installs a new model, which then needs vUpdateTableColumns and vUpdateTableRows to
// fill it.
void PositionWidKplSOption::vResetTableModel()
{
    resetModel(ui.isNetPosition->isChecked() ? TableHeaderId_SOptionNPosition : TableHeaderId_SOptionBPosition);
}

// Both ids count as own, whichever view is showing.
bool PositionWidKplSOption::isOwnDetailTable(const QString &tableId) const
{
    return tableId == TableHeaderId_SOptionBPosition || tableId == TableHeaderId_SOptionNPosition;
}

TableHeader *PositionWidKplSOption::currentDetailHeader() const
{
    return ui.isNetPosition->isChecked() ? tableHeader : basicTableHeader;
}

// Returns the store's own map, not a copy. The map, the header and the row filter all follow the
// same box, so they have to switch together.
const PositionWidKplSOption::RowMap *PositionWidKplSOption::positionMap() const
{
    if (!pUserData)
        return nullptr;
    if (ui.isNetPosition->isChecked())
        return &pUserData->getPositionNet();
    return static_cast<const RowMap *>(pUserData->vGetPositionMap());
}

// The record is dereferenced unchecked; vUpdateTableRows skips rows without one before it asks.
// repaintDetail does not ask again, so a position that falls to zero stays in the table until the
// rows are rebuilt.
bool PositionWidKplSOption::isShownRow(const SOptionPositionField &row) const
{
    if (ui.isNetPosition->isChecked())
        return true;
    return kplsp::currentVolume(*row.positionRecord) != 0;
}

void PositionWidKplSOption::vUpdateSummaryValues()
{
    if (subwinType == Subwin_Type::Position && summaryModel && pUserData) {
        const auto *calc = static_cast<const SOptionAutoCalcResult *>(pUserData->vGetAutoCalcResult());
        if (calc) {
            // The day's trading profit is kept per contract on the net rows.
            double tradeProfit = 0;
            // Summed from the net rows in either view. Rows of 12.5 and -2.5 give 10; with a
            // position profit of 100, cell 4 shows "+110.00". qAsConst keeps the loop from
            // detaching the map.
            for (const SOptionPositionField &net : qAsConst(pUserData->getPositionNet()))
                tradeProfit += net.tradeProfit;
            const double positionProfit = calc->totalPositionProfit;
            setSummaryCell(1, signedMoney(calc->totalMarketValue));
            setSummaryCell(2, signedMoney(positionProfit), positionProfit);
            setSummaryCell(3, signedMoney(tradeProfit), tradeProfit);
            setSummaryCell(4, signedMoney(positionProfit + tradeProfit), positionProfit + tradeProfit);
            setSummaryCell(5, signedMoney(calc->totalProfit), calc->totalProfit);
            setSummaryCell(6, money(calc->totalFee));
        } else {
            // Nothing is written afterwards, so without a valuation all the value cells keep the
            // dash.
            for (int c = 1; c < summaryModel->columnCount(); ++c)
                setSummaryCell(c, QStringLiteral("-"));
        }
    }
    repaintDetail();
}

} // namespace LOZ_SC_Space
