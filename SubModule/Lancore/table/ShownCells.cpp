/*
 * Caches the values a model's cells returned for the roles that make up their look, and turns a
 * plain "refresh everything" call into change notices for the cells that differ. The constructor
 * wires the model's signals to forget(), which only clears a flag; the next refresh() then
 * rebuilds the cache and announces the whole table. Between such resets, refresh() compares only
 * the visible rows.
 */
#include "table/ShownCells.h"

#include <QAbstractItemModel>

namespace LOZ_SC_Space {

namespace {

// Exact for numbers: a value that moved by a hair may change its colour.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // QVariant's own comparison may convert between types, so text "1" and number 1 could pass as
    // equal.
    if (a.userType() != b.userType())
        return false;
    if (a.userType() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    return a == b;
}

} // namespace

ShownCells::ShownCells(QAbstractItemModel *model, RolesOf roles, QObject *parent)
    : QObject(parent), model(model), rolesOf(std::move(roles))
{
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &ShownCells::forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ShownCells::forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ShownCells::forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ShownCells::forget);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ShownCells::forget);
    connect(model, &QAbstractItemModel::columnsInserted, this, &ShownCells::forget);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &ShownCells::forget);
    connect(model, &QAbstractItemModel::columnsMoved, this, &ShownCells::forget);
    // The views repainted what another notice named, at values kept nowhere here.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] {
        // The notices refresh() emits arrive here synchronously; without the flag each would
        // discard the cache being filled.
        if (!telling)
            forget();
    });
}

void ShownCells::refresh()
{
    if (!model)
        return;
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    // index(0, 0) would be invalid in an empty table, and the next filled one must be told whole.
    if (rows == 0 || columns == 0) {
        known = false;
        return;
    }
    columnRoles.resize(columns);
    int perCell = 0;
    for (int c = 0; c < columns; ++c) {
        columnRoles[c] = rolesOf(c);
        // Each cell gets as many slots as the longest role list needs, so offsets stay a plain
        // product; shorter lists leave slots unused.
        perCell = qMax(perCell, columnRoles.at(c).size());
    }
    const bool all = !known || rows != keptRows || columns != keptColumns || perCell != keptPerCell;
    if (all)
        kept.fill(QVariant(), rows * columns * perCell);
    int from = 0;
    int to = rows - 1;
    if (rowsShown) {
        const std::pair<int, int> shown = rowsShown();
        from = qMax(0, shown.first);
        to = qMin(rows - 1, shown.second);
    }
    telling = true;
    // Rows not read last time may show values kept nowhere: told whole.
    int freshFrom = -1;
    int freshTo = -1;
    for (int r = from; r <= to; ++r) {
        // With rows 10 to 20 read last time and 15 to 25 now, rows 21 to 25 are fresh.
        const bool fresh = !all && (r < keptFrom || r > keptTo);
        if (fresh) {
            freshFrom = freshFrom < 0 ? r : freshFrom;
            freshTo = r;
        }
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model->index(r, c);
            // With 5 columns and 2 slots a cell, row 2, column 3 starts at (2 * 5 + 3) * 2 = 26.
            QVariant *cell = kept.data() + (r * columns + c) * perCell;
            const QVector<int> &roles = columnRoles.at(c);
            bool changed = false;
            for (int i = 0; i < roles.size(); ++i) {
                QVariant now = index.data(roles.at(i));
                if (!sameValue(now, cell[i])) {
                    cell[i] = std::move(now);
                    changed = true;
                }
            }
            // One notice a cell: a view repaints a range of several whole.
            if (changed && !all && !fresh)
                emit model->dataChanged(index, index);
        }
    }
    // Covers rows outside the visible range too, though their slots are still empty.
    if (all)
        emit model->dataChanged(model->index(0, 0), model->index(rows - 1, columns - 1));
    else if (freshFrom >= 0)
        emit model->dataChanged(model->index(freshFrom, 0), model->index(freshTo, columns - 1));
    telling = false;
    // An empty range (from > to) makes every row fresh next time.
    keptFrom = from;
    keptTo = to;
    keptRows = rows;
    keptColumns = columns;
    keptPerCell = perCell;
    known = true;
}

} // namespace LOZ_SC_Space
