/*
 * Builds a table from a view, a header with a check box, a model, a proxy and a delegate, and
 * keeps them in agreement. Column 0 holds the check boxes, the shown columns follow from 1, and a
 * hidden last column carries the key of the row. The constructor wires the parts, applyColumns
 * must then set the columns before rows are read by key, and setRows can replace the data at any
 * later time. Check marks travel both ways: the header sets the rows, and a click in a row works
 * out the header's state again.
 */
#include "SchedOrdTaskTable.h"

#include "table/MyHeaderViewWithCheckbox.h"
#include "table/TableHeader.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

SchedOrdTaskTable::SchedOrdTaskTable(int udID, const QString &tableId, const QString &objectPrefix,
                                     MySFProxyModel *proxyModel, QWidget *owner, QVBoxLayout *layout)
    : QObject(owner), proxy(proxyModel)
{
    view = new MyTableViewSO(owner);
    view->setObjectName(QStringLiteral("tableview_SO_monitor") + objectPrefix);
    hHeader = new MyHeaderViewWithCheckbox(Qt::Horizontal, view);
    hHeader->setObjectName(QStringLiteral("hHeader_SO_monitor") + objectPrefix);
    hHeader->setFixedHeight(RowHeight);
    hHeader->setHighlightSections(false);
    hHeader->setSectionsClickable(true);
    hHeader->setSortIndicatorShown(true);
    view->setHorizontalHeader(hHeader);
    QHeaderView *vHeader = view->verticalHeader();
    vHeader->setObjectName(QStringLiteral("vHeader_SO_monitor") + objectPrefix);
    vHeader->setSectionResizeMode(QHeaderView::Fixed);
    vHeader->setDefaultSectionSize(RowHeight);
    vHeader->setMinimumWidth(20);
    model = new MyTableModelSO(tableId, udID, owner);
    model->setIsCheckboxEnabled(true);
    // A view owns neither its model nor its delegate, so the owner widget becomes the parent of
    // the proxy here, as it is for the model and the delegate. They all go when the owner goes.
    proxy->setParent(owner);
    proxy->setSourceModel(model);
    proxy->setIsCheckboxEnabled(true);
    view->setModel(proxy);
    delegate = new MyItemDelegateSO(owner);
    view->setItemDelegate(delegate);
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setMouseTracking(true);
    view->setSortingEnabled(true);
    connect(hHeader, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &SchedOrdTaskTable::slotHeaderCheckStateChanged);
    connect(delegate, &MyItemDelegateSO::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &SchedOrdTaskTable::slotTableCheckStateChanged);
    layout->addWidget(view);
}

// Can be called again whenever the choice of columns changes; whatever an earlier call left behind
// is cleared or overwritten.
void SchedOrdTaskTable::applyColumns(TableHeader *header, const SchedOrdColumnButtons &buttons)
{
    shownColumns = header->getShowColumns();
    // The texts and alignments carry one entry more at each end than shownColumns, for the check
    // box and the hidden key. Five shown columns give seven entries, with the key at index 6. Both
    // lists must grow together, as they are matched by position.
    QStringList texts{QString()};
    QList<int> alignments{int(Qt::AlignCenter)};
    for (const ColProperty *c : qAsConst(shownColumns)) {
        texts.append(c->name);
        alignments.append(int(c->alignment));
    }
    texts.append(QStringLiteral("hiddenColumnm"));
    alignments.append(int(Qt::AlignCenter));
    model->setHorizontalHeaderList(texts);
    model->setHeader(header, shownColumns);
    model->setAlignment(alignments);
    proxy->setListColProperty(shownColumns);
    // The proxy keeps the source it was given: setting the same source again
    // would cut the proxy's own connections to it.
    if (proxy->sourceModel() != model)
        proxy->setSourceModel(model);
    proxy->setSortRole(Qt::UserRole);
    proxy->resetModel();
    view->setModel(proxy);
    view->setItemDelegate(delegate);
    // Button columns are kept by position, so old ones must go first, or buttons would be painted
    // over columns that have moved.
    view->clearBtnColumns();
    delegate->clearBtnColumns();
    delegate->setCheckboxColumn(0);
    for (int i = 0; i < shownColumns.size(); ++i) {
        // The check box takes column 0, so shown column i sits at i + 1.
        const int c = i + 1;
        const int id = shownColumns.at(i)->id;
        if (id == buttons.directionColumnId)
            delegate->setDirectionColumn(c);
        const auto b = buttons.buttons.constFind(id);
        if (b != buttons.buttons.constEnd()) {
            view->setBtnColumn(c, b.value());
            delegate->setBtnColumn(c, b.value());
        }
    }
    hHeader->setMinimumSectionSize(RowHeight);
    hHeader->setSectionResizeMode(0, QHeaderView::Fixed);
    view->setColumnWidth(0, RowHeight);
    // Every column is made visible first, because the one hidden by an earlier call may be an
    // ordinary column now that the count has changed.
    const int last = texts.size() - 1;
    for (int c = 0; c <= last; ++c)
        view->setColumnHidden(c, false);
    for (int i = 0; i < shownColumns.size(); ++i)
        view->setColumnWidth(i + 1, shownColumns.at(i)->width);
    view->setColumnHidden(last, true);
    // The rows start in the order of their hidden keys.
    view->sortByColumn(last, Qt::AscendingOrder);
}

void SchedOrdTaskTable::setRows(const QList<std::any> &rows)
{
    model->setDataSource(rows);
    model->resetDataSource();
    proxy->resetModel();
}

// Relies on the key being the last column, as applyColumns arranges it. The row is a proxy row, so
// it follows the sorting on screen.
QVariant SchedOrdTaskTable::keyOfRow(int proxyRow) const
{
    return proxy->index(proxyRow, proxy->columnCount() - 1).data(Qt::DisplayRole);
}

bool SchedOrdTaskTable::isRowChecked(int proxyRow) const
{
    return proxy->index(proxyRow, 0).data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
}

// Writes through the proxy, so rows that the proxy filters out keep their marks.
void SchedOrdTaskTable::slotHeaderCheckStateChanged(bool isChecked)
{
    for (int r = 0; r < proxy->rowCount(); ++r)
        proxy->setData(proxy->index(r, 0), isChecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void SchedOrdTaskTable::slotTableCheckStateChanged()
{
    int checked = 0, unchecked = 0;
    // The loop stops once both kinds have been seen, as further rows cannot change the result.
    for (int r = 0; r < proxy->rowCount() && !(checked > 0 && unchecked > 0); ++r)
        (isRowChecked(r) ? checked : unchecked)++;
    // Two checked rows and one unchecked row give the partial state. An empty table has no checked
    // row and so shows an unchecked header.
    const int state = checked > 0 && unchecked > 0 ? Qt::PartiallyChecked
                      : checked > 0 && unchecked == 0 ? Qt::Checked
                                                      : Qt::Unchecked;
    proxy->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}

} // namespace LOZ_SC_Space
