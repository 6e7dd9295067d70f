/*
 * Serves typed record rows to Qt table views and turns each cell request into a call on a
 * TableHeader. An owner sets columns, captions and alignments and puts the rows in with
 * resetTableModel; data() in one of the three derived models then passes the column's id and a row
 * pointer in a std::any to TableHeader::columnValue. Position models hold pointers to rows owned
 * elsewhere, while the summary and strategy models hold copies. The column after the last data
 * column carries the row's key. The base calls rowsReplaced, rowRemoved and rowsPermuted so that
 * state a derived model keeps per row stays in step.
 */
#pragma once
#include "common/LancoreExport.h"
#include "table/TableHeader.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <any>
#include <type_traits>
#include <utility>

namespace LOZ_SC_Space {

class UserData;

// Account store registered under udID, null when none.
LANCORE_EXPORT UserData *tableModelUserData(int udID);

// Three-way comparison of two sort values: numbers as numbers, text as text.
LANCORE_EXPORT int tableCompareSortValues(const QVariant &a, const QVariant &b);

// How the typed models read the few fields of a row record that they use
// themselves. The header that declares a record specialises it:
//  - position rows (T is a pointer):  static QString key(const T &row);
//                                      static bool hasRecord(const T &row);
//  - trade-summary rows:               static const char *securityID(const T &),
//                                      char exchange(const T &), char side(const T &),
//                                      const char *shareholderID(const T &)
//  - strategy task rows:               static int strategyID(const T &)
template <class T>
struct TypedRowTraits;

// Row stripes shared by the typed models; kept as variants so that a cell's
// background is a shared copy, not a new colour on the heap.
inline const QVariant &typedModelStripe(int row)
{
    // Built on the first call. The low bit of the row picks the stripe: rows 0 and 2 get the white
    // one, rows 1 and 3 the tinted one.
    static const QVariant stripes[2] = {QColor(255, 255, 255), QColor(254, 249, 228)};
    return stripes[row & 1];
}

// Abstract base of the typed record models: holds the rows, the column set
// and the captions; data() comes from the derived model.
template <class T>
class myTableModel : public QAbstractTableModel
{
public:
    // The store is looked up once, here, and may be null; the models hand it on to the column set
    // as it is.
    myTableModel(QString tableName, int udID, QObject *parent = nullptr)
        : QAbstractTableModel(parent), udID(udID), userData(tableModelUserData(udID)), tableName(std::move(tableName))
    {
    }
    ~myTableModel() override = default;

    // The header and the columns are borrowed, not owned. No signal goes out, so a view learns of
    // a new column set with the next reset.
    void setHheader(TableHeader *header, QList<ColProperty *> &columns)
    {
        tableHeader = header;
        showColumns = columns;
        showColumnIds.clear();
        showColumnIds.reserve(showColumns.size());
        // A null column keeps its place with id -1, so that position n means the same column in
        // showColumns and showColumnIds.
        for (ColProperty *c : qAsConst(showColumns))
            showColumnIds.append(c ? c->id : -1);
    }
    // The number of names is the model's column count. For the key column to exist there must be
    // one name more than data columns: with 5 data columns, 6 names make column 5 the key column.
    void setHheaderName(QStringList names) { hHeaderName = std::move(names); }
    void setVheaderName(QStringList names) { vHeaderName = std::move(names); }
    void setAlignment(QList<int> alignments) { alignment = std::move(alignments); }

    virtual void resetTableModel(QVector<T> &rows)
    {
        beginResetModel();
        // For pointer rows this copies the pointers, not the records, so the records must outlive
        // their stay in the model.
        rowData = rows;
        keyIndexValid = false;
        // Runs before endResetModel, because views read the model again as soon as the reset ends
        // and per-row state must fit the new rows by then.
        rowsReplaced();
        endResetModel();
    }

    void updateRowData(int row, T &record)
    {
        if (row < 0 || row >= rowData.size())
            return;
        rowData[row] = record;
        // The new record may carry another key, so the index is built again at the next lookup.
        keyIndexValid = false;
        // The empty role list tells views that every role of the row may have changed.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), QVector<int>());
    }

    // For rows that are read in place: their fields can change without the model hearing of it,
    // and the reset makes views read all cells again.
    void refreshModel()
    {
        beginResetModel();
        endResetModel();
    }

    // Row whose key column holds `key`, -1 when none.
    int findRowByKey(const QString &key) const
    {
        // The index is built at the first lookup after a change, so that a run of updates costs
        // one rebuild instead of one each.
        if (!keyIndexValid) {
            keyIndex.clear();
            keyIndex.reserve(rowData.size());
            for (int i = 0; i < rowData.size(); ++i) {
                const QString k = rowKey(i);
                // The first row with a key wins and empty keys are left out: with keys A, B, A in
                // rows 0 to 2, A finds row 0, and an empty key finds -1.
                if (!k.isEmpty() && !keyIndex.contains(k))
                    keyIndex.insert(k, i);
            }
            keyIndexValid = true;
        }
        return keyIndex.value(key, -1);
    }

    // Drops one row, so that an owner can free what the row points to.
    bool removeRowByKey(const QString &key)
    {
        const int row = findRowByKey(key);
        if (row < 0)
            return false;
        // Must come before the vector changes, since views and proxies still read the old row
        // numbers while handling it.
        beginRemoveRows(QModelIndex(), row, row);
        rowData.remove(row);
        // The hook follows the removal and precedes endRemoveRows, so that per-row state has the
        // same length as rowData when views look again.
        rowRemoved(row);
        keyIndexValid = false;
        endRemoveRows();
        return true;
    }

    const QVector<T> &getRowData() const { return rowData; }
    UserData *getUserData() const { return userData; }
    QString getTableName() const { return tableName; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A valid parent means a question about children of a cell; a flat table answers 0.
        return parent.isValid() ? 0 : rowData.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : hHeaderName.size();
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override = 0;

    bool setData(const QModelIndex &, const QVariant &, int = Qt::EditRole) override { return false; }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole || section < 0)
            return QVariant();
        if (orientation == Qt::Horizontal)
            return section < hHeaderName.size() ? QVariant(hHeaderName.at(section)) : QVariant();
        if (orientation == Qt::Vertical)
            return section < vHeaderName.size() ? QVariant(vHeaderName.at(section)) : QVariant();
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Tells views that they need not ask for child rows.
        return QAbstractTableModel::flags(index) | Qt::ItemNeverHasChildren;
    }

    // Stable sort by the user value of the column; rows without a value go
    // last in either order. Persistent indexes move with their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override
    {
        if (rowData.isEmpty())
            return;
        const int n = rowCount();
        QVector<std::pair<QVariant, int>> valued;
        QVector<int> empty;
        valued.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = data(index(i, column), Qt::UserRole);
            // An index with a column out of range is invalid and yields no value, so sorting by
            // column -1 puts all rows into this list and leaves the order as it was.
            if (column < 0 || column >= columnCount() || v.isNull())
                empty.append(i);
            else
                valued.append({std::move(v), i});
        }
        const bool asc = order == Qt::AscendingOrder;
        // Descending order swaps the arguments instead of reversing the result, so rows with equal
        // values keep their present order in both directions.
        std::stable_sort(valued.begin(), valued.end(), [asc](const auto &a, const auto &b) {
            return asc ? tableCompareSortValues(a.first, b.first) < 0 : tableCompareSortValues(b.first, a.first) < 0;
        });

        // Has to go out before rowData changes: views and proxies answer it by saving their state
        // in persistent indexes, which are remapped below.
        emit layoutAboutToBeChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::NoLayoutChangeHint);
        QVector<int> newToOld;
        newToOld.reserve(n);
        for (const auto &p : qAsConst(valued))
            newToOld.append(p.second);
        newToOld += empty;

        // The two maps are inverses. Values 30, 10, 20 in rows 0 to 2 sort ascending to newToOld
        // {1, 2, 0} and oldToNew {2, 0, 1}: old row 0 ends up as row 2.
        QVector<int> oldToNew(n);
        QVector<T> sorted;
        sorted.reserve(n);
        for (int i = 0; i < n; ++i) {
            sorted.append(rowData.at(newToOld.at(i)));
            oldToNew[newToOld.at(i)] = i;
        }
        rowData = sorted;
        // Per-row state has to move before layoutChanged, when views repaint from the new order.
        rowsPermuted(newToOld);
        keyIndexValid = false;

        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        // The two lists are paired by position, so an index that cannot be mapped still adds an
        // invalid entry to keep the lengths equal.
        for (const QModelIndex &idx : from) {
            if (idx.row() >= 0 && idx.row() < n)
                to.append(index(oldToNew.at(idx.row()), idx.column()));
            else
                to.append(QModelIndex());
        }
        changePersistentIndexList(from, to);
        emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::NoLayoutChangeHint);
    }

protected:
    // Text of the key column of a row, for the key index.
    virtual QString rowKey(int row) const = 0;
    // Per-row state of a derived model follows its row in a sort.
    virtual void rowsPermuted(const QVector<int> &newToOld) { Q_UNUSED(newToOld) }
    // Called when rowData has already lost the row; the argument is the number it had before.
    virtual void rowRemoved(int row) { Q_UNUSED(row) }
    virtual void rowsReplaced() {}

    bool isDataColumn(int column) const { return column >= 0 && column < showColumnIds.size(); }
    // Value of data column `column` for role 0, 256, 257 or 258, from the header.
    QVariant headerValue(int column, int role, const std::any &row) const
    {
        // The column must have passed isDataColumn, as at() does no range handling of its own.
        // Without a column set the cell is empty.
        return tableHeader ? tableHeader->columnValue(role, showColumnIds.at(column), row, userData) : QVariant();
    }
    // The key column lies directly after the data columns: with ids for columns 0 to 4, it is
    // column 5.
    bool isKeyColumn(int column) const { return column == showColumnIds.size(); }
    QVariant alignmentAt(int column) const
    {
        return (column >= 0 && column < alignment.size()) ? QVariant(alignment.at(column)) : QVariant();
    }

    int udID = 0;
    UserData *userData = nullptr;
    QString tableName;
    QStringList hHeaderName;
    QStringList vHeaderName;
    QList<int> alignment;
    QVector<T> rowData;
    TableHeader *tableHeader = nullptr;
    QList<ColProperty *> showColumns;
    QVector<int> showColumnIds;

private:
    // Mutable, because the const findRowByKey fills it on demand.
    mutable QHash<QString, int> keyIndex;
    mutable bool keyIndexValid = false;
};

// Position rows: pointers to the account store's rows, read in place.
template <class T>
class myPositionModel : public myTableModel<T>
{
    // data() compares a row with null and hands the pointer itself to the column set, which would
    // not work for rows held by value.
    static_assert(std::is_pointer<T>::value, "position rows are pointers");
    using Base = myTableModel<T>;
    using Traits = TypedRowTraits<T>;

public:
    using Base::Base;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || this->rowData.isEmpty())
            return QVariant();
        const int row = index.row();
        const int col = index.column();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::UserRole:
        case Qt::UserRole + 1:
        case Qt::UserRole + 2: {
            if (row >= this->rowData.size())
                return QVariant();
            T rec = this->rowData.at(row);
            // A null row or one whose record is missing shows blank cells, key column included,
            // but still keeps its place and stripe.
            if (!rec || !Traits::hasRecord(rec))
                return QVariant();
            if (this->isDataColumn(col))
                return this->headerValue(col, role, std::any(rec));
            if (this->isKeyColumn(col) && (role == Qt::DisplayRole || role == Qt::UserRole))
                return Traits::key(rec);
            return QVariant();
        }
        case Qt::TextAlignmentRole:
            return this->alignmentAt(col);
        case Qt::BackgroundRole:
            return typedModelStripe(row);
        default:
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        // Rows are numbered from 1 by position, whatever vHeaderName holds, so the numbers stay in
        // sequence after a sort.
        if (role == Qt::DisplayRole && orientation == Qt::Vertical && section >= 0)
            return section + 1;
        return Base::headerData(section, orientation, role);
    }

protected:
    // Does not ask hasRecord, so a row whose record is missing can still be found and removed by
    // its key although its cells are blank.
    QString rowKey(int row) const override
    {
        T rec = this->rowData.at(row);
        return rec ? Traits::key(rec) : QString();
    }
};

// Trade-summary rows: copies of the records.
template <class T>
class myTradeSummaryModel : public myTableModel<T>
{
    using Base = myTableModel<T>;
    using Traits = TypedRowTraits<T>;

public:
    using Base::Base;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || this->rowData.isEmpty())
            return QVariant();
        const int row = index.row();
        const int col = index.column();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::UserRole:
        case Qt::UserRole + 1: {
            if (row >= this->rowData.size())
                return QVariant();
            // The column set gets a plain T pointer to this local copy. Taking the address of the
            // stored row instead would put a const pointer into the std::any, which a cast to T *
            // does not match.
            T copy = this->rowData.at(row);
            if (!hasValue(copy))
                return QVariant();
            if (this->isDataColumn(col))
                return this->headerValue(col, role, std::any(&copy));
            if (this->isKeyColumn(col) && role != Qt::UserRole + 1)
                return summaryKey(copy);
            return QVariant();
        }
        case Qt::TextAlignmentRole:
            return this->alignmentAt(col);
        default:
            return QVariant();
        }
    }

protected:
    // Counts at most three characters, so the scan stops early: an id of two characters counts as
    // no value, one of three or more as a filled row.
    static bool hasValue(const T &rec) { return qstrnlen(Traits::securityID(rec), 3) >= 3; }

    QString summaryKey(const T &rec) const;

    QString rowKey(int row) const override
    {
        const T &rec = this->rowData.at(row);
        return hasValue(rec) ? summaryKey(rec) : QString();
    }
};

// Trade-summary key: three parts for the option table, else four.
LANCORE_EXPORT QString typedTradeSummaryKey(const QString &tableName, const char *securityID, char exchange,
                                            char side, const char *shareholderID);

// Defined down here because typedTradeSummaryKey has to be declared before this body names it.
template <class T>
QString myTradeSummaryModel<T>::summaryKey(const T &rec) const
{
    return typedTradeSummaryKey(this->tableName, Traits::securityID(rec), Traits::exchange(rec), Traits::side(rec),
                                Traits::shareholderID(rec));
}

// Strategy task rows: copies of the records plus one check mark per row.
// Marks travel with their rows when the model sorts.
template <class T>
class MyStrategyExecModel : public myTableModel<T>
{
    using Base = myTableModel<T>;
    using Traits = TypedRowTraits<T>;

public:
    using Base::Base;

    // Compared with the column's id, not its position, so the colouring follows the column when
    // the shown set is arranged differently.
    static constexpr int DirectionColumnId = 4;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || this->rowData.isEmpty())
            return QVariant();
        const int row = index.row();
        const int col = index.column();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::UserRole: {
            if (row >= this->rowData.size())
                return QVariant();
            T copy = this->rowData.at(row);
            if (this->isDataColumn(col))
                return this->headerValue(col, role, std::any(&copy));
            if (this->isKeyColumn(col)) {
                const int id = Traits::strategyID(copy);
                return role == Qt::DisplayRole ? QVariant(QString::number(id)) : QVariant(id);
            }
            return QVariant();
        }
        case Qt::TextAlignmentRole:
            return this->alignmentAt(col);
        case Qt::BackgroundRole:
            if (this->isDataColumn(col) && this->showColumnIds.at(col) == DirectionColumnId) {
                // Asks this same method for the shown text, so the colour follows what the user
                // reads. Buy is tested first; text with neither character falls through to the
                // stripe.
                const QString text = data(index, Qt::DisplayRole).toString();
                if (text.contains(QChar(0x4E70))) // buy
                    return QColor(255, 206, 206);
                if (text.contains(QChar(0x5356))) // sell
                    return QColor(203, 255, 185);
            }
            return typedModelStripe(row);
        case Qt::CheckStateRole:
            // The check box belongs to column 0 whichever data column stands there.
            if (col == 0 && row >= 0 && row < checkState.size())
                return int(checkState.at(row) ? Qt::Checked : Qt::Unchecked);
            return QVariant();
        default:
            return QVariant();
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::CheckStateRole) || index.column() != 0)
            return false;
        const int row = index.row();
        if (row < 0 || row >= checkState.size())
            return true;
        // Only the full Qt::Checked state sets the mark; a partial check or a value that is not a
        // number counts as unchecked.
        checkState[row] = value.toInt() == Qt::Checked;
        emit this->dataChanged(index, index, QVector<int>());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (index.isValid() && index.column() == 0)
            return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        return Base::flags(index);
    }

protected:
    QString rowKey(int row) const override { return QString::number(Traits::strategyID(this->rowData.at(row))); }

    void rowsPermuted(const QVector<int> &newToOld) override
    {
        // Marks that do not match the rows in number cannot be mapped and are left alone.
        if (checkState.size() != newToOld.size())
            return;
        QVector<bool> moved(newToOld.size());
        // With newToOld {1, 2, 0}, marks {set, clear, clear} become {clear, clear, set}: the mark
        // of old row 0 goes to row 2 with its row.
        for (int i = 0; i < newToOld.size(); ++i)
            moved[i] = checkState.at(newToOld.at(i));
        checkState = moved;
    }

    // A refresh clears every mark.
    void rowsReplaced() override { checkState.fill(false, this->rowData.size()); }

    void rowRemoved(int row) override
    {
        if (row >= 0 && row < checkState.size())
            checkState.remove(row);
    }

    // One entry per row, sized by rowsReplaced; a row is checkable by setData only within this
    // length.
    QVector<bool> checkState;
};

} // namespace LOZ_SC_Space
