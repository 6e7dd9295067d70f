// The table area: one account table at a time behind a tab bar, its sort
// per table, the selected row kept across refills, export, and the row
// clicks handed to the variants.
#include "BuySellWid.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyItemDelegate.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"
#include "table/TableHeader.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QHeaderView>
#include <QItemDelegate>
#include <QMenu>
#include <QTabBar>

namespace LOZ_SC_Space {

void BuySellWid::slot_tabbar_switch_tabBarClicked(int index)
{
    if (!tableTabBar || index < 0 || index >= tableTabBar->count())
        return;
    const QString id = tableTabBar->tabData(index).toString();
    if (id == tableID)
        return;
    vShowRefreshButton(id);
    showTable(id);
    refreshTable(id);
    ui.tableView_bs_allinone->scrollToTop();
    vTabSwitched(index);
}

void BuySellWid::showTable(const QString &id)
{
    tableID = id;
    tableHeader = WindowManager::instance()->tableHeaders.value(id, nullptr);
    showColumns = tableHeader ? tableHeader->getShowColumns() : QList<ColProperty *>();
    if (tableModel) {
        tableModel->setTableName(id);
    } else {
        tableModel = new MyStandardTableModel(id, userDataID, this);
        proxyModel = new MySFProxyModel(this);
    }
    QStringList names;
    QList<int> alignments;
    DeskPanel::columnCaptions(showColumns, QStringLiteral("LastHiddenColumn（隐藏）"), &names, &alignments);
    // The previous table's rows are of another record kind: they go with
    // its columns, in one reset.
    tableModel->setDataSource({});
    tableModel->setHorizontalHeaderList(names);
    tableModel->setHeader(tableHeader, showColumns);
    tableModel->setAlignment(alignments);
    tableModel->resetDataSource();
    if (proxyModel->sourceModel() != tableModel)
        proxyModel->setSourceModel(tableModel);
    proxyModel->setSortRole(Qt::UserRole);
    proxyModel->setListColProperty(showColumns);
    QTableView *view = ui.tableView_bs_allinone;
    view->setModel(proxyModel);

    if (id == TableHeaderId_StockCIPosition || id == TableHeaderId_CreditCIPosition) {
        delete positionDelegate;
        positionDelegate = new PositionItemDelegate(id, this);
        view->setItemDelegate(positionDelegate);
        positionDelegate->UpdateColumn(showColumns);
    } else {
        if (!itemDelegate)
            itemDelegate = new QItemDelegate(this);
        view->setItemDelegate(itemDelegate);
    }
    for (int i = 0; i < showColumns.size(); ++i)
        view->setColumnWidth(i, showColumns.at(i)->width);
    DeskPanel::recordUserColumnWidths(view, [this](int column, int width) {
        if (column >= 0 && column < showColumns.size())
            showColumns.at(column)->width = width;
    });
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setStretchLastSection(false);
    const int n = names.size();
    for (int c = 0; c < n; ++c)
        view->setColumnHidden(c, c == n - 1);
    DeskPanel::fitColumnsToContent(view, 240, DeskPanel::userSizedColumns(showColumns));
}

QString BuySellWid::rowKey(const QModelIndex &index) const
{
    if (!proxyModel || !index.isValid())
        return QString();
    const int last = proxyModel->columnCount() - 1;
    return proxyModel->index(index.row(), last).data(Qt::UserRole).toString().trimmed();
}

QString BuySellWid::rowKeyText(const QModelIndex &index) const
{
    if (!proxyModel || !index.isValid())
        return QString();
    const int last = proxyModel->columnCount() - 1;
    return proxyModel->index(index.row(), last).data(Qt::DisplayRole).toString().trimmed();
}

QString BuySellWid::positionKeyFor(const QString &key) const
{
    if (key.isEmpty() || !userData)
        return QString();
    return Util::GetPositionKey(key, userData->getmpDefaultShareholder().value(mySecInfo.exchangeID));
}

void BuySellWid::refreshTable(const QString &id)
{
    if (!proxyModel)
        return;
    QTableView *view = ui.tableView_bs_allinone;
    const QModelIndex current = view->currentIndex();
    const QString key = current.isValid() ? rowKey(current) : QString();
    qDebug() << "currentRow = " << current.row() << ", currentKey = " << key;
    vUpdateTableModel(id);
    if (key.isEmpty())
        return;
    const int last = proxyModel->columnCount() - 1;
    for (int r = 0; r < proxyModel->rowCount(); ++r)
        if (proxyModel->index(r, last).data(Qt::UserRole).toString().trimmed() == key) {
            view->setCurrentIndex(proxyModel->index(r, 0));
            return;
        }
}

void BuySellWid::fillTable(const QList<std::any> &rows, std::vector<std::shared_ptr<const void>> keep,
                           Qt::SortOrder defaultOrder)
{
    if (!tableModel)
        return;
    tableModel->setDataSource(rows);
    tableModel->resetDataSource();
    // The rows the view showed until now are let go only after the reset.
    tableRecords.swap(keep);
    keep.clear();
    const int keyColumn = showColumns.size();
    int column = keyColumn;
    Qt::SortOrder order = defaultOrder;
    const auto saved = sortStates.constFind(tableID);
    if (saved != sortStates.constEnd() && saved->first >= 0) {
        column = saved->first;
        order = Qt::SortOrder(saved->second);
    }
    QTableView *view = ui.tableView_bs_allinone;
    view->sortByColumn(column, order);
    view->setColumnHidden(keyColumn, true);
}

void BuySellWid::slot_headersectionClicked(int logicalIndex)
{
    if (logicalIndex >= 0)
        sortStates.insert(tableID, qMakePair(logicalIndex,
                                             int(ui.tableView_bs_allinone->horizontalHeader()->sortIndicatorOrder())));
}

void BuySellWid::slot_tableView_bs_position_clicked(QModelIndex index)
{
    if (index.isValid() && !sending)
        vTableClicked(index);
}

void BuySellWid::slot_tableView_bs_position_doubleClicked(QModelIndex index)
{
    if (!index.isValid() || sending)
        return;
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    vTableDoubleClicked(index);
}

void BuySellWid::slot_tableview_context_menu(QPoint)
{
    if (!tableTabBar)
        return;
    tableMenu->clear();
    exportAction->setText(QStringLiteral("导出表格 [") + tableTabBar->tabText(tableTabBar->currentIndex()) +
                          QLatin1Char(']'));
    tableMenu->addAction(exportAction);
    tableMenu->move(QCursor::pos());
    tableMenu->show();
}

void BuySellWid::slot_tableView_export()
{
    if (!tableTabBar || tableTabBar->currentIndex() < 0)
        return;
    const QString base = tableTabBar->tabText(tableTabBar->currentIndex());
    QVector<QStringList> rows;
    // The key column is hidden, so it is left out; cells go through the
    // shell's writer, which keeps text from running as a formula.
    DeskPanel::appendViewRows(rows, ui.tableView_bs_allinone, Qt::UserRole + 1);
    WindowManager::instance()->exportToFile(base, rows, this);
}

void BuySellWid::slot_TDdatacleared(bool isSameTradingDay)
{
    if (!isSameTradingDay)
        refreshTable(tableID);
}

void BuySellWid::slot_UpdatePosition() { vUpdatePosition(); }
void BuySellWid::slot_updateAutoCalculate() { vUpdateAutoCalculate(); }

void BuySellWid::slot_UpdateOrderTrade()
{
    refreshOwnOrders();
    vUpdateOrderTrade();
}

} // namespace LOZ_SC_Space
