/*
 * Assembles one task table and keeps its column numbering in one place. Column 0 holds the check
 * box, the shown columns follow from 1, and a hidden key column comes last at shown.size() + 1.
 * build must run once before anything else, then applyColumns, because keyColumn depends on the
 * shown list it loads. Ticks are written and read through the proxy, so batch work covers just the
 * rows that pass its filter.
 */
#include "CCTaskTableStack.h"

#include "table/MyHeaderViewWithCheckbox.h"
#include "table/TableHeader.h"
#include "table/DeskPanelSupport.h"
#include "account/UserDataManager.h"

#include <QHeaderView>

namespace LOZ_SC_Space {

// The widgets, model and delegate get owner or the view as parent, while proxyModel and columnSet
// are passed in by the caller and merely kept here.
void CCTaskTableStack::build(QWidget *owner, const QString &tableId, int accountID, MySFProxyModel *proxyModel,
                             TableHeader *columnSet, const QString &name)
{
    columns = columnSet;
    store = UserDataManager::instance()->getUserData(accountID);
    DeskPanel::initOwnColumns(columns, store);
    view = new MyTableViewCC(owner);
    view->setObjectName(QStringLiteral("tableview_CC_monitor") + name);
    header = new MyHeaderViewWithCheckbox(Qt::Horizontal, view);
    header->setObjectName(QStringLiteral("hHeader_CC_monitor") + name);
    header->setFixedHeight(23);
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    view->setHorizontalHeader(header);
    view->verticalHeader()->setObjectName(QStringLiteral("vHeader_CC_monitor") + name);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(23);
    view->verticalHeader()->setMinimumWidth(20);

    model = new MyTableModelCC(tableId, accountID, owner);
    model->setIsCheckboxEnabled(true);
    proxy = proxyModel;
    proxy->setSourceModel(model);
    proxy->setIsCheckboxEnabled(true);
    view->setModel(proxy);
    delegate = new MyItemDelegateCC(owner);
    view->setItemDelegate(delegate);

    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The hand cursor over buttons relies on move events that arrive without a pressed button.
    view->setMouseTracking(true);
    view->setSortingEnabled(true);
}

// Can be called again when the column choice changes: it reloads the list, renumbers the columns
// and sets the buttons anew.
void CCTaskTableStack::applyColumns(int directionId, const QMap<int, QVector<TableBtnInfo>> &buttonsById)
{
    shown = columns->getShowColumns();
    // The blank first name is for the check box column; the name added after the loop is for the
    // hidden key column. Names and alignments must stay equally long.
    QStringList names{QString()};
    QList<int> alignments{int(Qt::AlignCenter)};
    for (const ColProperty *c : shown) {
        names << c->name;
        alignments << int(c->alignment);
    }
    names << QStringLiteral("hiddenColumnm");
    alignments << int(Qt::AlignCenter);
    model->setHorizontalHeaderList(names);
    model->setHeader(columns, shown);
    model->setAlignment(alignments);
    proxy->setListColProperty(shown);
    if (proxy->sourceModel() != model)
        proxy->setSourceModel(model);
    // Sorts by the user role values and not by the displayed text.
    proxy->setSortRole(Qt::UserRole);
    proxy->resetModel();
    // The model's columns changed without a notice: map them afresh.
    proxy->invalidate();
    view->setModel(proxy);
    view->setItemDelegate(delegate);

    // Old button columns go first, as the same number may now belong to another property.
    view->clearBtnColumns();
    delegate->clearBtnColumns();
    delegate->setCheckBoxColumn(0);
    for (int i = 0; i < shown.size(); ++i) {
        const int column = i + 1;
        if (shown[i]->id == directionId)
            delegate->setDirectionColumn(column);
        const auto buttons = buttonsById.value(shown[i]->id);
        if (!buttons.isEmpty()) {
            view->setBtnColumn(column, buttons);
            delegate->setBtnColumn(column, buttons);
        }
    }
    header->setMinimumSectionSize(23);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    view->setColumnWidth(0, 23);
    // Shows the former key column again. Going from 5 to 8 shown columns moves the key from 6 to
    // 9, and column 6 would otherwise stay hidden.
    for (int c = 0; c <= keyColumn(); ++c)
        view->setColumnHidden(c, false);
    for (int i = 0; i < shown.size(); ++i)
        view->setColumnWidth(i + 1, shown[i]->width);
    DeskPanel::keepOwnColumnWidths(view, columns, store, 1);
    view->setColumnHidden(keyColumn(), true);
    view->sortByColumn(keyColumn(), Qt::AscendingOrder);
}

void CCTaskTableStack::replaceRows(QList<std::any> rows)
{
    model->setDataSource(std::move(rows));
    // A reset of the source drops the row marks and keeps every view and
    // proxy mapping in step with the new rows.
    model->resetDataSource();
    // The header tick is reset along with the rows, or it could claim a full selection of fresh
    // rows.
    model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
}

// Rows hidden by the filter keep their state.
void CCTaskTableStack::setAllChecked(bool checked)
{
    for (int r = 0; r < proxy->rowCount(); ++r)
        proxy->setData(proxy->index(r, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void CCTaskTableStack::updateHeaderCheckState()
{
    int checked = 0;
    int unchecked = 0;
    // Stops at the first mix of ticked and unticked rows, since more rows cannot change the
    // result. A partial row counts as ticked.
    for (int r = 0; r < proxy->rowCount() && !(checked && unchecked); ++r) {
        if (proxy->index(r, 0).data(Qt::CheckStateRole).toInt() != Qt::Unchecked)
            ++checked;
        else
            ++unchecked;
    }
    // An empty table leaves both counters at zero and so gives Unchecked.
    const Qt::CheckState state = checked && unchecked ? Qt::PartiallyChecked : checked ? Qt::Checked : Qt::Unchecked;
    proxy->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}

// Takes a proxy row, as found in the index of a button signal, not a source row.
QVariant CCTaskTableStack::keyOfViewRow(int proxyRow) const
{
    return proxy->index(proxyRow, keyColumn()).data(Qt::DisplayRole);
}

QList<QVariant> CCTaskTableStack::checkedKeys() const
{
    QList<QVariant> keys;
    for (int r = 0; r < proxy->rowCount(); ++r)
        if (proxy->index(r, 0).data(Qt::CheckStateRole).toInt() != Qt::Unchecked)
            keys << keyOfViewRow(r);
    return keys;
}

} // namespace LOZ_SC_Space
