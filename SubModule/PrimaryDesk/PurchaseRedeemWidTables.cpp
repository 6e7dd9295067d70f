// The table under the tab bar: preparing a table id, switching tabs, the
// sort memory, the refills and the export.
#include "PurchaseRedeemWid.h"

#include "account/UserData.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/TableHeader.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

namespace LOZ_SC_Space {

// Sets up the tab bar and the one table view that all tables share. No model is attached yet;
// setCurrentTable does that for the table chosen.
void PurchaseRedeemWid::prepareTables()
{
    // The columns as the user left them, kept in the column file.
    for (const QString &id : vGetTableHeaderList())
        DeskPanel::sharedTableHeader(id, pUserData);
    pushButton_pr_hide_1->hide();
    // Deleting a null pointer does nothing, so this serves a first call as well as a later one.
    // The old bar's signal connections go with it.
    delete pTabBar;
    pTabBar = new QTabBar(this);
    pTabBar->setObjectName(QStringLiteral("tabBar_pr_switch"));
    horizontalLayout_bs_switch->addWidget(pTabBar);
    connect(pTabBar, &QTabBar::tabBarClicked, this, &PurchaseRedeemWid::slot_tabbar_switch_tabBarClicked);

    QTableView *v = tableView_pr_allinone;
    v->horizontalHeader()->setObjectName(QStringLiteral("prwid_allinone_hHeader"));
    v->horizontalHeader()->setFixedHeight(25);
    v->horizontalHeader()->setHighlightSections(false);
    v->verticalHeader()->setObjectName(QStringLiteral("prwid_allinone_vHeader"));
    v->verticalHeader()->setDefaultSectionSize(18);
    v->verticalHeader()->setHighlightSections(false);
    v->setFocusPolicy(Qt::NoFocus);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setMouseTracking(true);
    v->setAlternatingRowColors(false);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    v->setSortingEnabled(true);
    connect(v, &QTableView::clicked, this, &PurchaseRedeemWid::slot_tableView_pr_clicked);
    connect(v, &QTableView::doubleClicked, this, &PurchaseRedeemWid::slot_tableView_pr_doubleClicked);
    connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &PurchaseRedeemWid::slot_headersectionClicked);
    // Writes a changed width into the column's shared property, where setCurrentTable reads it
    // back the next time the table is shown. The bounds test leaves out the extra hidden column,
    // which has no entry in listShowColumns.
    DeskPanel::recordUserColumnWidths(v, [this](int column, int width) {
        if (column >= 0 && column < listShowColumns.size())
            listShowColumns.at(column)->width = width;
    });
}

// Gives the shared view the columns, titles and widths of another table. It fills in no rows; the
// caller follows with vUpdateTableView. An id without a header gives an empty column list.
void PurchaseRedeemWid::setCurrentTable(QString tableId)
{
    strCurrentTableId = tableId;
    pCurrentHeader = WindowManager::instance()->tableHeaders.value(tableId);
    listShowColumns = pCurrentHeader ? pCurrentHeader->getShowColumns() : QList<ColProperty *>();
    // One model and one proxy are made at the first call and reused for every table after it.
    if (!pTableModel) {
        pTableModel = new MyStandardTableModel(tableId, udID, this);
        pProxyModel = new MySFProxyModel(this);
    } else {
        // The last table's rows are of another record type.
        emptyRows();
        pTableModel->setTableName(tableId);
    }
    QStringList names;
    QList<int> alignments;
    DeskPanel::columnCaptions(listShowColumns, QStringLiteral("LastHiddenColumn（隐藏）"), &names, &alignments);
    pTableModel->setHorizontalHeaderList(names);
    pTableModel->setHeader(pCurrentHeader, listShowColumns);
    pTableModel->setAlignment(alignments);
    // Set once: setting the same source again would drop the proxy's own
    // connections to it.
    if (pProxyModel->sourceModel() != pTableModel)
        pProxyModel->setSourceModel(pTableModel);
    pProxyModel->setListColProperty(listShowColumns);
    tableView_pr_allinone->setModel(pProxyModel);
    // Sorting compares the values under Qt::UserRole, not the text shown in the cells.
    pProxyModel->setSortRole(Qt::UserRole);
    QHeaderView *h = tableView_pr_allinone->horizontalHeader();
    // A built width is never narrower than its title (one given for another
    // font would cut it at both ends); a width the user gave stays as given.
    h->ensurePolished();
    // A stored width of 60 under a title that needs 85 becomes 85, but stays 60 if the user chose
    // it.
    const QList<int> userSized = DeskPanel::userSizedColumns(listShowColumns);
    for (int c = 0; c < listShowColumns.size(); ++c) {
        const int width = listShowColumns.at(c)->width;
        tableView_pr_allinone->setColumnWidth(c, userSized.contains(c) ? width : qMax(width, h->sectionSizeHint(c)));
    }
    h->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    h->setStretchLastSection(false);
    // The last title belongs to the hidden key column. Hidden flags go by position, so a column
    // hidden for the last table may be a real one now: after a table of 8 columns, position 7 must
    // be shown again when the next has 12, and position 11 hidden.
    const int n = names.size();
    for (int c = 0; c < n - 1; ++c)
        tableView_pr_allinone->setColumnHidden(c, false);
    tableView_pr_allinone->setColumnHidden(n - 1, true);
    DeskPanel::fitColumnsToContent(tableView_pr_allinone, 240, userSized);
}

// The bar reports -1 for a click beside the tabs, which the range test drops. A click on the table
// already shown is ignored, so it keeps its rows and scroll position.
void PurchaseRedeemWid::slot_tabbar_switch_tabBarClicked(int index)
{
    if (!pTabBar || index < 0 || index >= pTabBar->count())
        return;
    const QString t = pTabBar->tabData(index).toString();
    if (t == strCurrentTableId)
        return;
    updateButtonsForTable(t);
    // The columns must be in place before the rows, because setCurrentTable empties the model and
    // sets the id that the refill slots compare with.
    setCurrentTable(t);
    vUpdateTableView(t);
    tableView_pr_allinone->scrollToTop();
}

void PurchaseRedeemWid::slot_headersectionClicked(int logicalIndex)
{
    if (logicalIndex < 0)
        return;
    // Kept per table id, so each table returns with the sorting last clicked in it; showRows
    // applies it.
    mpSortMemory.insert(strCurrentTableId,
                        qMakePair(logicalIndex, int(tableView_pr_allinone->horizontalHeader()->sortIndicatorOrder())));
}

// The model lets go of its rows before the copies are cleared, as the rows point into rowCopies
// and would dangle the other way round.
void PurchaseRedeemWid::emptyRows()
{
    if (!pTableModel)
        return;
    pTableModel->setDataSource({});
    pTableModel->resetDataSource();
    rowCopies.clear();
}

// Replaces the table's content. The entries of rows point into copies, which the panel keeps for
// as long as the model shows them.
void PurchaseRedeemWid::showRows(const QString &tableId, QList<std::any> rows,
                                 std::vector<std::shared_ptr<void>> copies)
{
    if (!pTableModel)
        return;
    // Without a remembered click the rows are sorted upwards by the hidden last column. A memory
    // of column 3 with order 1 sorts by column 3 downwards.
    int column = pTableModel->columnCount() - 1;
    Qt::SortOrder order = Qt::AscendingOrder;
    const auto memory = mpSortMemory.constFind(tableId);
    if (memory != mpSortMemory.constEnd() && memory->first >= 0) {
        column = memory->first;
        order = Qt::SortOrder(memory->second);
    }
    pTableModel->setDataSource(rows);
    pTableModel->resetDataSource();
    // The old copies go only once the model no longer points at them.
    rowCopies.swap(copies);
    // Sorted again after each refill, so new data keeps the user's order. The former copies now
    // sit in the parameter and are freed on return.
    tableView_pr_allinone->sortByColumn(column, order);
    tableView_pr_allinone->setColumnHidden(pTableModel->columnCount() - 1, true);
}

// Rebuilds the table only if it is on screen. Others can be skipped, because clicking their tab
// fills them from the current data.
void PurchaseRedeemWid::refillIfCurrent(std::initializer_list<const char *> ids)
{
    for (const char *id : ids)
        if (strCurrentTableId == QLatin1String(id)) {
            vUpdateTableView(strCurrentTableId);
            return;
        }
}

void PurchaseRedeemWid::slot_RspQryIPOInfoFinished(int)
{
    refillIfCurrent({"THStockPRIPOStockInfo", "THStockPRIPODebtInfo", "THStockPRAddIssueInfo", "THStockPRIPOBJInfo",
                     "THCreditPRIPOStockInfo", "THCreditPRIPODebtInfo", "THCreditPRAddIssueInfo",
                     "THCreditPRIPOBJInfo"});
}

void PurchaseRedeemWid::slot_RspQryIPONumberResultFinished(int)
{
    refillIfCurrent({"THStockPRIPONumber", "THCreditPRIPONumber"});
}

void PurchaseRedeemWid::slot_RspQryIPOMatchNumberResultFinished(int)
{
    refillIfCurrent({"THStockPRIPOMatch", "THCreditPRIPOMatch"});
}

void PurchaseRedeemWid::slot_RspQryETFFileFinished(int)
{
    if (strCurrentTableId != QLatin1String("THStockPRETFFile"))
        return;
    // The code completer is renewed together with the rows, and only while this table is on
    // screen.
    updateCompleterModel();
    vUpdateTableView(strCurrentTableId);
}

void PurchaseRedeemWid::slot_RspQryETFBasketFinished(int) { refillIfCurrent({"THStockPRETFBasket"}); }

void PurchaseRedeemWid::slot_RspQryTenderInfoFinished(int) { refillIfCurrent({"THStockPRTenderInfo"}); }

void PurchaseRedeemWid::slot_UpdatePosition() { refillIfCurrent({"THStockPRPosition", "THCreditPRPosition"}); }

void PurchaseRedeemWid::slot_TDdatacleared(bool isSameTradingDay)
{
    // The rows point at the panel's own copies, so nothing the store frees
    // is read; a new day's table is rebuilt from what the store holds.
    if (!isSameTradingDay && !strCurrentTableId.isEmpty())
        vUpdateTableView(strCurrentTableId);
}

// Makes the view read all cells of a position table again without rebuilding the rows. The empty
// role list stands for every role.
void PurchaseRedeemWid::slot_updateAutoCalculate()
{
    if (strCurrentTableId != QLatin1String("THStockPRPosition") &&
        strCurrentTableId != QLatin1String("THCreditPRPosition"))
        return;
    // With no rows the bottom-right index below would be invalid.
    if (!pTableModel || pTableModel->rowCount() < 1)
        return;
    emit pTableModel->dataChanged(pTableModel->index(0, 0),
                                  pTableModel->index(pTableModel->rowCount() - 1, pTableModel->columnCount() - 1), {});
}

QString PurchaseRedeemWid::currentTabTitle() const
{
    return pTabBar && pTabBar->currentIndex() >= 0 ? pTabBar->tabText(pTabBar->currentIndex()) : QString();
}

// The action's text is set at each opening, since it names the tab that is current then. The menu
// opens at the mouse cursor, and the position argument is not used.
void PurchaseRedeemWid::slot_tableview_context_menu(QPoint)
{
    pContextMenu->clear();
    pExportAction->setText(tr("导出表格 ") + QStringLiteral("[") + currentTabTitle() + QStringLiteral("]"));
    pContextMenu->addAction(pExportAction);
    pContextMenu->popup(QCursor::pos());
}

// Returns the titles as the first row and then the data, read through the view's model, so the
// order is the one on screen. The loops stop before the last column, which keeps the hidden key
// out: of 13 columns, 12 are exported. Without a model the result is empty.
QVector<QStringList> PurchaseRedeemWid::exportRows() const
{
    QVector<QStringList> rows;
    const QAbstractItemModel *m = tableView_pr_allinone->model();
    if (!m)
        return rows;
    const int n = m->columnCount();
    QStringList header;
    for (int c = 0; c < n - 1; ++c)
        header << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    rows << header;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList line;
        // The export has a role of its own, next to the one used for sorting.
        for (int c = 0; c < n - 1; ++c)
            line << m->index(r, c).data(Qt::UserRole + 1).toString();
        rows << line;
    }
    return rows;
}

void PurchaseRedeemWid::slot_tableView_export()
{
    if (!pTabBar || pTabBar->currentIndex() < 0)
        return;
    // An empty table still exports its title row.
    QVector<QStringList> rows = exportRows();
    // The shell's export quotes cells and disarms formula-like texts.
    WindowManager::instance()->exportToFile(currentTabTitle(), rows, this);
}

} // namespace LOZ_SC_Space
