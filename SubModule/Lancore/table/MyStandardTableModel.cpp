/*
 * Serves table cells to Qt views from opaque rows, either all at once or, in the history model,
 * page by page. A view calls data(), which maps the view column to a column id and lets the
 * TableHeader compute the value from the stored row. Keys and ticks refer to rows by number, so
 * new rows set with setDataSource() need a resetDataSource() after them. Value changes are
 * announced by key through setModifiedDataSource(), between a start and a finish call to the
 * refresh observers. The history model shows views only the first populatedCount of its loaded
 * rows.
 */
#include "table/MyStandardTableModel.h"

#include "table/TableHeader.h"
#include "table/myTableModel.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace LOZ_SC_Space {

MyStandardTableModel::MyStandardTableModel(QString tableName, int udID, QObject *parent)
    : QAbstractTableModel(parent), udID(udID), userData(tableModelUserData(udID)), tableName(std::move(tableName))
{
}

TableRefreshObserver::~TableRefreshObserver() = default;

MyStandardTableModel::~MyStandardTableModel() = default;

// Null and repeated observers are ignored, so each one hears a refresh once. The list holds plain
// pointers it does not own: an observer has to remove itself before it is destroyed.
void MyStandardTableModel::addRefreshObserver(TableRefreshObserver *observer)
{
    if (observer && !refreshObservers.contains(observer))
        refreshObservers.append(observer);
}

void MyStandardTableModel::removeRefreshObserver(TableRefreshObserver *observer)
{
    refreshObservers.removeAll(observer);
}

// Makes attached views lay themselves out again. No row moves between the two signals, so
// persistent indexes need no update; the empty parent list stands for the whole model.
void MyStandardTableModel::setLayoutChanged(QAbstractItemModel::LayoutChangeHint hint)
{
    emit layoutAboutToBeChanged(QList<QPersistentModelIndex>(), hint);
    emit layoutChanged(QList<QPersistentModelIndex>(), hint);
}

// Unticks the header box as well as the rows, and works even while the check-box column is off.
// The notice covers all columns, so it also makes views read every visible cell again.
void MyStandardTableModel::clearAllCheckState()
{
    headerCheckState = Qt::Unchecked;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
    checkedRows.clear();
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows > 0 && cols > 0)
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
}

// Ticks are kept as row numbers, so ticking all enters 0 to rowCount() - 1. The header box has its
// own state, which stays as it is here.
void MyStandardTableModel::setAllCheckState(bool checked)
{
    if (isCheckboxEnabled <= 0)
        return;
    checkedRows.clear();
    const int rows = rowCount();
    if (checked) {
        checkedRows.reserve(rows);
        for (int r = 0; r < rows; ++r)
            checkedRows.insert(r);
    }
    // Only column 0 can hold a check box, so the notice is limited to that column and role.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {Qt::CheckStateRole});
}

// Swaps the rows without telling any view. Until resetDataSource() follows, views still work with
// the old row count, and the history model with its old populatedCount.
void MyStandardTableModel::setDataSource(QList<std::any> rows)
{
    rowData = std::move(rows);
}

void MyStandardTableModel::resetDataSource()
{
    // Keys and ticks are row numbers into the former rows and would point at unrelated ones. Rows
    // that came through setDataSource() therefore have no key, and findRowByKey() gives -1 for
    // them.
    keyRowMap.clear();
    checkedRows.clear();
    beginResetModel();
    endResetModel();
}

// Keeps the header and column pointers without owning them, so both must outlive their use here.
// The ids are copied into a flat list because data() needs one for each cell it computes.
void MyStandardTableModel::setHeader(TableHeader *header, QList<ColProperty *> &columns)
{
    tableHeader = header;
    showColumns = columns;
    showColumnIds.clear();
    showColumnIds.reserve(showColumns.size());
    // A null column still takes a slot, with id -1. Skipping it would shift the ids of all columns
    // after it.
    for (const ColProperty *c : qAsConst(showColumns))
        showColumnIds.append(c ? c->id : -1);
}

// Appends rows and enters their keys, keys.at(i) belonging to rows.at(i). If the counts differ the
// whole batch is dropped, since the pairs could not be matched.
void MyStandardTableModel::setInsertedDataSource(QList<std::any> rows, QList<QString> keys)
{
    if (rows.isEmpty() || rows.size() != keys.size())
        return;
    // The old size is taken before appending because it is the first new row number. With 3 rows
    // held and 2 added, the notice covers rows 3 to 4 and the keys map to 3 and 4. A key already
    // present is moved to its new row.
    const int n = rowData.size();
    const int m = rows.size();
    beginInsertRows(QModelIndex(), n, n + m - 1);
    rowData.reserve(n + m);
    rowData.append(std::move(rows));
    keyRowMap.reserve(keyRowMap.size() + m);
    for (int i = 0; i < m; ++i)
        keyRowMap.insert(keys.at(i), n + i);
    endInsertRows();
}

// Appends rows without keys: they show up in views but cannot be found by findRowByKey() or
// refreshed by setModifiedDataSource().
void MyStandardTableModel::setInsertedDataSource(QList<std::any> rows)
{
    if (rows.isEmpty())
        return;
    const int n = rowData.size();
    beginInsertRows(QModelIndex(), n, n + rows.size() - 1);
    rowData.append(std::move(rows));
    endInsertRows();
}

// Announces that the rows of these keys have new values; it stores nothing itself. Unknown keys
// are skipped, and if none is known the observers are not called at all.
void MyStandardTableModel::setModifiedDataSource(QStringList keys)
{
    const int cols = columnCount();
    if (cols <= 0 || keys.isEmpty())
        return;
    QVector<int> rows;
    rows.reserve(keys.size());
    for (const QString &key : qAsConst(keys)) {
        const auto it = keyRowMap.constFind(key);
        if (it != keyRowMap.constEnd())
            rows.append(it.value());
    }
    if (rows.isEmpty())
        return;
    // One notification per run of adjacent rows.
    std::sort(rows.begin(), rows.end());
    // Two keys may map to one row. A repeated number would break the test for last + 1 below and
    // split a run in two.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Iterated as a const copy: shared, so no allocation, and an observer
    // that leaves during the loop does not disturb it.
    const QVector<TableRefreshObserver *> starting = refreshObservers;
    for (TableRefreshObserver *o : starting)
        o->tableRefreshStarted();
    int first = rows.first();
    int last = first;
    // Runs one step past the end so that the last run is sent too. Rows 2, 3 and 7 give two
    // notices: 2 to 3 when 7 breaks the run, then 7 to 7 at i == 3.
    for (int i = 1; i <= rows.size(); ++i) {
        if (i < rows.size() && rows.at(i) == last + 1) {
            last = rows.at(i);
            continue;
        }
        emit dataChanged(index(first, 0), index(last, cols - 1));
        if (i < rows.size())
            first = last = rows.at(i);
    }
    // An observer that went away meanwhile is no longer listed.
    const QVector<TableRefreshObserver *> finishing = refreshObservers;
    for (TableRefreshObserver *o : finishing)
        o->tableRefreshFinished();
}

int MyStandardTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Vertical header names, when set, decide the number of rows. It can then exceed the rows
    // held, which is why data() checks the row against rowData again.
    return vHeaderName.isEmpty() ? rowData.size() : vHeaderName.size();
}

int MyStandardTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : hHeaderName.size();
}

// Calls the virtual rowCount(), so in the history model a loaded row gets no valid index until it
// has been populated.
QModelIndex MyStandardTableModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || column >= columnCount()
        || row >= rowCount())
        return QModelIndex();
    return createIndex(row, column);
}

// With the check box on and 3 shown columns, view column 0 gives no data column, 1 to 3 give ids 0
// to 2 of the list, and 4 is past it. isData is needed besides the result because -1 is also the
// id of a null column.
int MyStandardTableModel::dataColumnId(int column, bool *isData) const
{
    const int p = column - isCheckboxEnabled;
    if (column >= isCheckboxEnabled && p < showColumnIds.size()) {
        *isData = true;
        return showColumnIds.at(p);
    }
    *isData = false;
    return -1;
}

QVariant MyStandardTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || rowData.isEmpty())
        return QVariant();
    const int col = index.column();
    const int row = index.row();
    switch (role) {
    case Qt::TextAlignmentRole:
        return (col >= 0 && col < alignment.size()) ? QVariant(alignment.at(col)) : QVariant();
    case Qt::CheckStateRole:
        if (col < isCheckboxEnabled)
            return int(checkedRows.contains(row) ? Qt::Checked : Qt::Unchecked);
        return QVariant();
    case Qt::DisplayRole:
    case Qt::UserRole:
    case Qt::UserRole + 1:
    case Qt::UserRole + 2: {
        if (row >= rowData.size() || !tableHeader)
            return QVariant();
        bool isData = false;
        const int id = dataColumnId(col, &isData);
        const std::any &rowValue = rowData.at(row);
        if (isData)
            return tableHeader->columnValue(role, id, rowValue, userData);
        // Not a shown column, but the last one: the hidden column, whose value is computed from
        // the whole row instead of a column id.
        if (col == columnCount() - 1)
            return tableHeader->getHiddenColumnValue(role, rowValue, userData);
        return QVariant();
    }
    default:
        return QVariant();
    }
}

bool MyStandardTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    if (role != Qt::CheckStateRole)
        return true;
    const int v = value.toInt();
    // A partial tick counts as a full one, because checkedRows only knows ticked or not.
    if (v == Qt::PartiallyChecked || v == Qt::Checked)
        checkedRows.insert(index.row());
    else
        checkedRows.remove(index.row());
    emit dataChanged(index, index);
    return true;
}

QVariant MyStandardTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Horizontal) {
            if (section >= 0 && section < hHeaderName.size())
                return hHeaderName.at(section);
        } else if (isCustomVertialHeader) {
            if (section >= 0 && section < vHeaderName.size())
                return vHeaderName.at(section);
        } else if (section >= 0 && section < rowData.size()) {
            return QString::number(section + 1);
        }
    } else if (role == Qt::CheckStateRole) {
        if (orientation == Qt::Horizontal && section == 0 && isCheckboxEnabled > 0)
            return headerCheckState;
    } else {
        return QVariant();
    }
    // Reached when no case above gave a value, such as a section beyond the names. The base class
    // then numbers the section from 1 for the display role.
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Stores and announces the state of the header box only. Ticking the rows to match is a separate
// call to setAllCheckState().
bool MyStandardTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::CheckStateRole && isCheckboxEnabled > 0) {
        headerCheckState = value.toInt();
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        return true;
    }
    return QAbstractTableModel::setHeaderData(section, orientation, value, role);
}

Qt::ItemFlags MyStandardTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    // Tested before colsEditable, so the check-box column never becomes editable even if 0 is
    // listed there.
    if (index.column() == 0 && isCheckboxEnabled > 0)
        return f | Qt::ItemIsUserCheckable;
    if (colsEditable.contains(index.column()))
        return f | Qt::ItemIsEditable;
    return f;
}

void MyStandardTableModel::sort(int column, Qt::SortOrder order)
{
    // Rows keep their order; the proxy sorts.
    QAbstractTableModel::sort(column, order);
}

// ---- myHistoryModel ----

myHistoryModel::myHistoryModel(QString tableName, int udID, QObject *parent)
    : MyStandardTableModel(std::move(tableName), udID, parent)
{
}

int myHistoryModel::rowCount(const QModelIndex &parent) const
{
    // Counts the rows handed out so far, not those loaded, and takes no account of vertical header
    // names.
    return parent.isValid() ? 0 : populatedCount;
}

QVariant myHistoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || rowData.isEmpty())
        return QVariant();
    const int col = index.column();
    const int row = index.row();
    switch (role) {
    case Qt::TextAlignmentRole:
        return (col >= 0 && col < alignment.size()) ? QVariant(alignment.at(col)) : QVariant();
    case Qt::ForegroundRole: {
        // A table without colour classes gives no value: no colour.
        const QVariant colourClass = data(this->index(row, 0), Qt::UserRole + 1);
        if (!colourClass.isValid())
            return QVariant();
        switch (colourClass.toInt()) {
        case 0:
            return QColor(Qt::black);
        case 1:
            return QColor::fromRgb(100, 100, 100, 255);
        case 2:
            return QColor(Qt::red);
        case 3:
            return QColor(Qt::blue);
        default:
            return QVariant();
        }
    }
    // Only column 0 carries the colour class, and ForegroundRole reads it from there for every
    // cell, so a whole row has one colour. With the check box on, column 0 is no data column and
    // the row gets no colour.
    case Qt::UserRole + 1: {
        if (col != 0 || row >= rowData.size() || !tableHeader)
            return QVariant();
        bool isData = false;
        const int id = dataColumnId(col, &isData);
        return isData ? tableHeader->getColumnValueUserRole(id, rowData.at(row), userData) : QVariant();
    }
    case Qt::DisplayRole:
    case Qt::UserRole: {
        if (row >= rowData.size() || !tableHeader)
            return QVariant();
        bool isData = false;
        const int id = dataColumnId(col, &isData);
        if (!isData)
            return QVariant();
        // In column 0 the header's user value is the colour class, served under UserRole + 1, so
        // UserRole falls through to the display value there.
        if (role == Qt::UserRole && col != 0)
            return tableHeader->getColumnValueUserRole(id, rowData.at(row), userData);
        return tableHeader->getColumnValueDisplayRole(id, rowData.at(row), userData);
    }
    default:
        return QVariant();
    }
}

bool myHistoryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && populatedCount < rowData.size();
}

void myHistoryModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    loadMoreRows(true);
}

void myHistoryModel::loadNextPage()
{
    loadMoreRows(false);
}

void myHistoryModel::loadRows(int count)
{
    loadMoreRows(false, count);
}

// Does nothing, so that a sort request from a view leaves the loaded order, on which paging
// depends, untouched.
void myHistoryModel::sort(int column, Qt::SortOrder order)
{
    Q_UNUSED(column)
    Q_UNUSED(order)
}

void myHistoryModel::resetDataSource()
{
    // The loaded rows stay held, but views start again from none and get them back page by page.
    populatedCount = 0;
    beginResetModel();
    endResetModel();
}

// Hands out the next rows, at most count of them. With 250 loaded, 200 populated and a count of
// 100, 50 remain, so rows 200 to 249 are inserted and populatedCount becomes 250.
void myHistoryModel::loadMoreRows(bool isFetchMore, int count)
{
    // A view may ask for more while it hears of the rows being added.
    if (loading)
        return;
    const QScopedValueRollback<bool> guard(loading, true);
    const int remaining = rowData.size() - populatedCount;
    const int n = std::min(remaining, count);
    if (n > 0) {
        beginInsertRows(QModelIndex(), populatedCount, populatedCount + n - 1);
        // Must change between the begin and end calls, since views read rowCount() when the
        // insertion ends.
        populatedCount += n;
        endInsertRows();
    }
    // Sent even when nothing was left to add, so a listener hears of every completed request. The
    // guard still holds here: a slot that asks for another page at once is ignored.
    emit numberPopulated(isFetchMore, populatedCount);
}

} // namespace LOZ_SC_Space
